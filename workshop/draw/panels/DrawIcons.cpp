/*
 * Finds the picture for a file name in two steps: the resource icon first, and a drawn tile when
 * that icon is null. drawIcon keeps each result in a hash that lives as long as the program and is
 * shared by its callers, while drawPixmap looks the name up again on each call.
 */
#include "workshop/draw/panels/DrawIcons.h"

#include "icons/Icons.h"

#include <QtCore/QHash>
#include <QtCore/QRegularExpression>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

namespace DrawingModule {

namespace {

// For a name the resources lack: a rounded tile with the initials of the file's words
// ("draw_line" gives "DL"), in a colour chosen by the name so that neighbouring buttons differ.
QPixmap drawnPixmap(const QString& fileName, int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QString stem = fileName.section(QLatin1Char('.'), 0, 0);
    QString initials;
    // word.at(0) needs at least one character, so empty parts are skipped: "draw__line" still
    // gives "DL".
    for (const QString& word : stem.split(QRegularExpression(QStringLiteral("[_\\-]")), Qt::SkipEmptyParts))
        initials += word.at(0).toUpper();
    initials = initials.left(2);
    const uint hue = qHash(stem) % 360u;
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // Inset by one pixel so that the border is not cut at the pixmap's edge.
    const QRectF r(1.0, 1.0, size - 2.0, size - 2.0);
    p.setPen(QPen(QColor::fromHsv(static_cast<int>(hue), 160, 120), 1.0));
    p.setBrush(QColor::fromHsv(static_cast<int>(hue), 40, 250));
    p.drawRoundedRect(r, size / 6.0, size / 6.0);
    QFont font = p.font();
    // Two fifths of the tile in whole pixels: 6 at size 16, 9 at 24, 12 at 32.
    font.setPixelSize(std::max(6, size * 2 / 5));
    font.setBold(true);
    p.setFont(font);
    p.setPen(QColor::fromHsv(static_cast<int>(hue), 200, 90));
    p.drawText(r, Qt::AlignCenter, initials);
    return pixmap;
}

} // namespace

QPixmap drawPixmap(const QString& fileName, int size)
{
    const QIcon icon = Tqn::Icons::icon(fileName);
    if (!icon.isNull())
        return icon.pixmap(QSize(size, size));
    return drawnPixmap(fileName, size);
}

QIcon drawIcon(const QString& fileName)
{
    static QHash<QString, QIcon> made;
    const auto it = made.constFind(fileName);
    if (it != made.constEnd())
        return *it;
    QIcon icon = Tqn::Icons::icon(fileName);
    if (icon.isNull()) {
        // QIcon scales a pixmap down but not up, so the tile is drawn at several sizes.
        icon.addPixmap(drawnPixmap(fileName, 16));
        icon.addPixmap(drawnPixmap(fileName, 24));
        icon.addPixmap(drawnPixmap(fileName, 32));
    }
    made.insert(fileName, icon);
    return icon;
}

} // namespace DrawingModule
