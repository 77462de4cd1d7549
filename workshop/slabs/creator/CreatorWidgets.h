#pragma once
// The pieces the slab creator's pages share: the blue tool column with its checkable
// 32-pixel tool buttons, the instruction icon and the page titles.

#include <QtCore/QString>

class QFrame;
class QGridLayout;
class QLabel;
class QPushButton;
class QWidget;

namespace Tqn {
class Shapes2DWidget;
class Shapes2DZoomWidget;
} // namespace Tqn

namespace SlabInventoryModule {

// A styled panel in the tool column's colour with a vertical layout.
QFrame* makeToolFrame(QWidget* parent);
// A checkable, auto-exclusive button with a 32 x 32 icon.
QPushButton* makeToolButton(
    QWidget* parent, const char* objectName, const char* icon, const QString& toolTip, const QString& whatsThis);
// The arrow before a tool's instruction.
QLabel* makeInstructionIcon(QWidget* parent);
// A heading at 14 points, normal weight.
QLabel* makeTitleLabel(const QString& text, QWidget* parent);

// The drawing area of a page: the tool column on the left, the instruction line with the zoom
// bar above the slab view. The zoom bar reads its settings from its group in "Slab Creator"
// and shows no grid button: the slab views never show a grid.
struct SlabToolView {
    QGridLayout* grid = nullptr;
    QFrame* tools = nullptr;
    QLabel* info = nullptr;
    Tqn::Shapes2DZoomWidget* zoom = nullptr;
    Tqn::Shapes2DWidget* view = nullptr;

    // Below the tools added before.
    void addTool(QPushButton* button) const;
};
SlabToolView buildSlabToolView(QWidget* container, const char* settingsGroup);
void saveZoomSettings(const Tqn::Shapes2DZoomWidget& zoom, const char* settingsGroup);

} // namespace SlabInventoryModule
