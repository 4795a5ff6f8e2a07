#include "platform/ui/private/IconHandle.h"

#include <QByteArray>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>
#include <map>

#include "platform/ui/private/Resources.h"

namespace {

QIcon RenderGroup(const IconGroup& group)
{
    QSvgRenderer renderer(QByteArray(group.svg.data(), static_cast<qsizetype>(group.svg.size())));
    QIcon icon;
    for (const int size : group.sizes) {
        QPixmap image(size, size);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        renderer.render(&painter);
        painter.end();
        icon.addPixmap(image);
    }
    return icon;
}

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
    auto* handle = new IconHandle{RenderGroup(*group)};
    loaded.emplace(iconGroupId, handle);
    return handle;
}
