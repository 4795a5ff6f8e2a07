#include "platform/ui/private/IconHandle.h"

#include <QApplication>
#include <QBuffer>
#include <QIconEngine>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>
#include <map>

#include "platform/ui/private/Resources.h"

namespace {

// Draws the group's SVG at the size asked, when it is first asked: a window is shown
// before anything draws its icon, and most of the group's sizes are never drawn at all.
// The SVG is read by Qt's image plugin for it, so that the SVG renderer is loaded only
// when an icon is drawn, not at every start.
class SvgGroupEngine : public QIconEngine
{
public:
    explicit SvgGroupEngine(const IconGroup& group) : m_group(group) {}

    QIconEngine* clone() const override { return new SvgGroupEngine(m_group); }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        QList<QSize> sizes;
        for (const int side : m_group.sizes) {
            sizes.push_back(QSize(side, side));
        }
        return sizes;
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override
    {
        if (size.isEmpty()) {
            return {};
        }
        auto drawn = m_drawn.find(size);
        if (drawn == m_drawn.end()) {
            drawn = m_drawn.emplace(size, Draw(size)).first;
        }
        if (mode == QIcon::Normal) {
            return drawn->second;
        }
        const QStyleOption option;
        return QApplication::style()->generatedIconPixmap(mode, drawn->second, &option);
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
    }

private:
    struct BySide
    {
        bool operator()(const QSize& a, const QSize& b) const
        {
            return a.width() != b.width() ? a.width() < b.width() : a.height() < b.height();
        }
    };

    QPixmap Draw(const QSize& size) const
    {
        QByteArray svg =
            QByteArray::fromRawData(m_group.svg.data(), static_cast<qsizetype>(m_group.svg.size()));
        QBuffer device(&svg);
        QImageReader reader(&device, "svg");
        reader.setScaledSize(size);
        QImage image = reader.read();
        if (image.isNull()) {
            image = QImage(size, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
        }
        return QPixmap::fromImage(std::move(image));
    }

    const IconGroup& m_group;
    std::map<QSize, QPixmap, BySide> m_drawn;
};

}  // namespace

HICON IconFromGroup(int iconGroupId)
{
    // Icons are never released, as with icons loaded from a program's resources.
    static auto& loaded = *new std::map<int, IconHandle*>;
    if (auto found = loaded.find(iconGroupId); found != loaded.end()) {
        return found->second;
    }
    const IconGroup* group = FindIconGroup(iconGroupId);
    if (!group) {
        return nullptr;
    }
    auto* handle = new IconHandle{QIcon(new SvgGroupEngine(*group))};
    loaded.emplace(iconGroupId, handle);
    return handle;
}
