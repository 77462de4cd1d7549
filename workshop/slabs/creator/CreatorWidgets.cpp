/*
 * Builds the widgets that the creator's pages have in common and wires the zoom bar to the slab
 * view. buildSlabToolView assembles the whole drawing area and returns plain pointers to its
 * parts; the widgets belong to their Qt parents. Callers then create tool buttons with parts.tools
 * as parent and append them with addTool. The settings group given here must also be given to
 * saveZoomSettings, or the saved zoom settings are not the ones read next time.
 */
#include "workshop/slabs/creator/CreatorWidgets.h"

#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include "icons/Icons.h"
#include "workshop/slabs/SlabModuleSettings.h"
#include "workshop/widgets/Shapes2DWidget.h"
#include "workshop/widgets/Shapes2DZoomWidget.h"
#include "workshop/widgets/Shapes2DZoomWidgetForm.h"

namespace SlabInventoryModule {

QFrame* makeToolFrame(QWidget* parent)
{
    auto* frame = new QFrame(parent);
    frame->setObjectName(QStringLiteral("toolFrame"));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    frame->setStyleSheet(QStringLiteral("QFrame { background-color: rgb(214, 219, 233); }"));
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(2, 2, 2, 2);
    // The stretch stays the last item and pushes the tools to the top; addTool counts on it.
    layout->addStretch();
    return frame;
}

QPushButton* makeToolButton(
    QWidget* parent, const char* objectName, const char* icon, const QString& toolTip, const QString& whatsThis)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(QLatin1String(objectName));
    button->setIcon(Tqn::Icons::icon(QString::fromLatin1(icon)));
    button->setIconSize(QSize(32, 32));
    button->setCheckable(true);
    // Auto-exclusion works among buttons with the same parent, so the tools of one page must share
    // their parent to switch each other off.
    button->setAutoExclusive(true);
    button->setToolTip(toolTip);
    button->setWhatsThis(whatsThis);
    return button;
}

QLabel* makeInstructionIcon(QWidget* parent)
{
    auto* icon = new QLabel(parent);
    icon->setObjectName(QStringLiteral("infoIconLabel"));
    icon->setMaximumSize(24, 24);
    icon->setPixmap(Tqn::Icons::icon(QStringLiteral(":/images/arrow_right.png")).pixmap(24, 24));
    return icon;
}

QLabel* makeTitleLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QStringLiteral("titleLabel"));
    QFont font = label->font();
    font.setPointSize(14);
    font.setBold(false);
    label->setFont(font);
    return label;
}

void SlabToolView::addTool(QPushButton* button) const
{
    // The cast holds because makeToolFrame gives the frame a QVBoxLayout. Inserting at count - 1
    // keeps the stretch at the end: the first tool finds a count of 1 and goes to 0, the second
    // finds 2 and goes to 1.
    auto* column = static_cast<QVBoxLayout*>(tools->layout());
    column->insertWidget(column->count() - 1, button);
}

SlabToolView buildSlabToolView(QWidget* container, const char* settingsGroup)
{
    SlabToolView parts;
    // Becomes the container's layout, so the container must not have one yet.
    parts.grid = new QGridLayout(container);
    parts.grid->setContentsMargins(0, 0, 0, 0);
    parts.grid->setSpacing(0);
    parts.tools = makeToolFrame(container);
    parts.grid->addWidget(parts.tools, 0, 0, 2, 1);
    auto* infoRow = new QHBoxLayout;
    infoRow->setSpacing(6);
    infoRow->setContentsMargins(6, 6, 6, 6);
    infoRow->addWidget(makeInstructionIcon(container));
    parts.info = new QLabel(container);
    parts.info->setObjectName(QStringLiteral("infoLabel"));
    parts.info->setWordWrap(true);
    infoRow->addWidget(parts.info, 1);
    parts.zoom = new Tqn::Shapes2DZoomWidget(container);
    parts.zoom->setObjectName(QStringLiteral("zoomWidget"));
    infoRow->addWidget(parts.zoom);
    parts.grid->addLayout(infoRow, 0, 1);
    parts.view = new Tqn::Shapes2DWidget(container);
    parts.view->setObjectName(QStringLiteral("drawingWidget"));
    parts.view->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // A click gives the view the keyboard focus. Keys it leaves unhandled go on to its parents,
    // which is how the pages get to see Escape.
    parts.view->setFocusPolicy(Qt::ClickFocus);
    parts.grid->addWidget(parts.view, 1, 1);
    parts.grid->setRowStretch(1, 1);
    parts.grid->setColumnStretch(1, 1);

    parts.zoom->setView(parts.view);
    SlabInventorySettings settings;
    settings.beginGroup(QString::fromLatin1(settingsGroup));
    parts.zoom->loadSettings(settings);
    parts.zoom->form().showGridButton->hide();
    // Set after the stored settings are loaded, so the grid is off whatever they contain.
    parts.view->setShowGrid(false);
    return parts;
}

void saveZoomSettings(const Tqn::Shapes2DZoomWidget& zoom, const char* settingsGroup)
{
    SlabInventorySettings settings;
    settings.beginGroup(QString::fromLatin1(settingsGroup));
    zoom.saveSettings(settings);
}

} // namespace SlabInventoryModule
