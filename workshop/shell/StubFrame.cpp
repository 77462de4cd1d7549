/*
 * Builds placeholder pages for modules and picks module icons. Both frame constructors work alike:
 * moduleIcon chooses the icon in the initialiser list, then buildStubPage fills the frame with its
 * labels. moduleIcon prefers a drawn picture from the table and falls back on moduleInitialIcon,
 * which paints the title's first letter.
 */
#include "workshop/shell/StubFrame.h"

#include "icons/Icons.h"
#include "workshop/core/display/Theme.h"
#include "workshop/core/settings/Keys.h"

#include <QtGui/QPainter>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

namespace Workshop {

namespace {

void buildStubPage(QFrame* frame, const QString& title, const QString& description)
{
    frame->setWindowTitle(title);
    // Without this a child widget does not paint its own background, and the Window colour set
    // below would not show.
    frame->setAutoFillBackground(true);
    QPalette palette = frame->palette();
    palette.setColor(QPalette::Window, QColor(0xf4, 0xf6, 0xfa));
    frame->setPalette(palette);
    auto* layout = new QVBoxLayout(frame);
    // This stretch and the one at the end share the spare height, which keeps the three labels in
    // the middle.
    layout->addStretch();
    auto* heading = new QLabel(title, frame);
    heading->setAlignment(Qt::AlignCenter);
    // The theme is read once, here: a theme applied later does not recolour an existing page.
    const QColor headingColour = theme().titleColor.isValid() ? theme().titleColor : QColor(0x1b, 0x7a, 0xba);
    heading->setStyleSheet(
        QStringLiteral("QLabel { color: ") + headingColour.name() + QStringLiteral("; font: bold 28px; }"));
    layout->addWidget(heading);
    auto* text = new QLabel(description, frame);
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    text->setStyleSheet(QStringLiteral("QLabel { color: #333333; font: 15px; }"));
    layout->addWidget(text);
    auto* note = new QLabel(QObject::tr("This module is not part of this build yet."), frame);
    note->setAlignment(Qt::AlignCenter);
    note->setStyleSheet(QStringLiteral("QLabel { color: #777777; font: italic 13px; }"));
    layout->addWidget(note);
    layout->addStretch();
}

// The drawn picture of each module whose page may still be a stand-in.
struct ModulePicture {
    const char* module;
    const char* picture;
};

constexpr ModulePicture kModulePictures[] = {
    { Keys::kModuleExplorer, ":/images/module_explorer.png" },
    { Keys::kModuleNest, ":/images/module_nest.png" },
    { Keys::kModuleQuote, ":/images/module_quote.png" },
    { Keys::kModuleLibrary, ":/images/module_library.png" },
    { Keys::kModuleSlabCreator, ":/images/module_slab_stock.png" },
};

} // namespace

QIcon moduleIcon(const QString& moduleName, const QString& title, const QColor& colour)
{
    for (const ModulePicture& entry : kModulePictures) {
        const QString picture = QString::fromLatin1(entry.picture);
        if (moduleName == QLatin1String(entry.module) && Tqn::Icons::exists(picture))
            return Tqn::Icons::icon(picture);
    }
    return moduleInitialIcon(title, colour);
}

QIcon moduleInitialIcon(const QString& title, const QColor& colour)
{
    QPixmap pixmap(64, 64);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::white, 3));
    painter.setBrush(colour);
    // Half of the 3 pixel pen falls outside the ellipse, so the ring spans 1.5 to 62.5 and fits
    // the 64 pixel square unclipped.
    painter.drawEllipse(QRectF(3, 3, 58, 58));
    QFont font = painter.font();
    font.setPixelSize(30);
    font.setBold(true);
    painter.setFont(font);
    // "Nest" gives N; an empty title leaves a plain disc.
    painter.drawText(pixmap.rect(), Qt::AlignCenter, title.left(1).toUpper());
    // The painter must let go of the pixmap before it is copied into the icon.
    painter.end();
    return QIcon(pixmap);
}

StubFrame::StubFrame(
    const QString& moduleName, const QString& title, const QString& description, const QColor& colour, QWidget* parent)
    : ModuleFrame(parent)
    , m_icon(moduleIcon(moduleName, title, colour))
{
    buildStubPage(this, title, description);
}

// settingsGroup also serves as the module name in the picture lookup, so only a group equal to a
// table entry can get a drawn icon.
StubFileFrame::StubFileFrame(const QString& settingsGroup, const QString& title, const QString& description,
    const QColor& colour, QWidget* parent)
    : FileModuleFrame(settingsGroup, parent)
    , m_icon(moduleIcon(settingsGroup, title, colour))
{
    buildStubPage(this, title, description);
}

// False for every path, with the bytes left unread; openFile answers the same.
bool StubFileFrame::importFile(const ExplorerPath& path, const QByteArray& bytes)
{
    Q_UNUSED(path);
    Q_UNUSED(bytes);
    return false;
}

bool StubFileFrame::openFile(const ExplorerPath& path, const QByteArray& bytes)
{
    Q_UNUSED(path);
    Q_UNUSED(bytes);
    return false;
}

} // namespace Workshop
