#include "icons/Icons.h"

#include <QtCore/QFile>
#include <QtGui/QPixmap>

namespace Tqn::Icons {

namespace {

// Qt draws an SVG icon through a plugin of its SVG module; where that plugin is not installed
// the icon comes out empty, and the rendered PNGs serve instead.
bool drawingsRender(const QIcon& drawing)
{
    static const bool renders = !drawing.pixmap(QSize(16, 16)).isNull();
    return renders;
}

} // namespace

QString resourcePath(const QString& name)
{
    if (name.startsWith(QLatin1Char(':')))
        return name;
    return QStringLiteral(":/images/") + name;
}

QString drawingPath(const QString& name)
{
    const QString path = resourcePath(name);
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return (dot > slash ? path.left(dot) : path) + QStringLiteral(".svg");
}

bool exists(const QString& name)
{
    return QFile::exists(resourcePath(name));
}

QIcon icon(const QString& name)
{
    const QString drawing = drawingPath(name);
    if (QFile::exists(drawing)) {
        QIcon drawn(drawing);
        if (drawingsRender(drawn))
            return drawn;
    }
    const QString path = resourcePath(name);
    if (QFile::exists(path))
        return QIcon(path);
    return {};
}

QIcon windowIcon(const QString& name)
{
    const QIcon source = icon(name);
    QIcon fixed;
    if (source.isNull())
        return fixed;
    for (int size : { 16, 22, 24, 32, 48, 64, 128, 256 })
        fixed.addPixmap(source.pixmap(QSize(size, size), 1.0));
    return fixed;
}

} // namespace Tqn::Icons
