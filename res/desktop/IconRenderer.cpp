// icon_renderer SVG SIDE PNG: draws a square SVG drawing as a SIDE x SIDE picture, for the
// icon theme's fixed sizes. The build runs it on the program's icon, with Qt's own SVG
// renderer, so the pictures are the drawing the program's windows show.

#include <QByteArray>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QString>
#include <QSvgRenderer>
#include <charconv>
#include <cstdio>
#include <optional>
#include <string_view>

namespace {

// A drawing for an icon is a few kilobytes; anything past this is not one.
constexpr qint64 kMaxSvgBytes = 1 << 20;
// The largest size an icon theme lists is 512; twice that leaves room.
constexpr int kMaxSide = 1024;

int Fail(const char* path, const QString& why)
{
    std::fprintf(stderr, "icon_renderer: %s: %s\n", path, why.toLocal8Bit().constData());
    return 1;
}

std::optional<int> ParseSide(std::string_view text)
{
    int side = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), side);
    if (error != std::errc() || end != text.data() + text.size() || side < 1 || side > kMaxSide) {
        return std::nullopt;
    }
    return side;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fputs("usage: icon_renderer SVG SIDE PNG\n", stderr);
        return 2;
    }
    const char* svgPath = argv[1];
    const char* pngPath = argv[3];
    const std::optional<int> side = ParseSide(argv[2]);
    if (!side) {
        std::fprintf(stderr, "icon_renderer: the side \"%s\" is not a whole number from 1 to %d\n",
                     argv[2], kMaxSide);
        return 2;
    }

    QFile svgFile(QString::fromLocal8Bit(svgPath));
    if (!svgFile.open(QIODevice::ReadOnly)) {
        return Fail(svgPath, svgFile.errorString());
    }
    const QByteArray svg = svgFile.read(kMaxSvgBytes + 1);
    if (svg.size() > kMaxSvgBytes) {
        return Fail(svgPath, QStringLiteral("larger than %1 bytes").arg(kMaxSvgBytes));
    }
    // A drawing's text needs the font database, which needs an application; the build
    // has no display, so it is one of Qt's offscreen platform.
    int qtArgc = 3;
    char platformOption[] = "-platform";
    char platformName[] = "offscreen";
    char* qtArgv[] = {argv[0], platformOption, platformName, nullptr};
    const QGuiApplication application(qtArgc, qtArgv);
    QSvgRenderer renderer(svg);
    if (!renderer.isValid()) {
        return Fail(svgPath, QStringLiteral("not an SVG drawing Qt can read"));
    }
    // An icon theme's pictures are square; a drawing that is not would come out squashed.
    const QSize drawn = renderer.defaultSize();
    if (drawn.width() != drawn.height()) {
        return Fail(svgPath, QStringLiteral("the drawing is %1 x %2, not square")
                                 .arg(drawn.width())
                                 .arg(drawn.height()));
    }

    QImage picture(*side, *side, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    renderer.render(&painter, QRectF(0, 0, *side, *side));
    painter.end();

    // Written whole or not at all, so that a failed run leaves no picture for the build to
    // take as made.
    QSaveFile png(QString::fromLocal8Bit(pngPath));
    if (!png.open(QIODevice::WriteOnly) || !picture.save(&png, "PNG") || !png.commit()) {
        return Fail(pngPath, png.errorString());
    }
    return 0;
}
