#pragma once
// The pieces the slab creator's pages share: the blue tool column with its checkable
// 32-pixel tool buttons, the instruction icon and the page titles.

#include <QtCore/QString>

class QFrame;
class QLabel;
class QPushButton;
class QWidget;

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

} // namespace SlabInventoryModule
