#pragma once

// The bar of large tool buttons at the top of a module frame.

#include <QtWidgets/QWidget>

#include <initializer_list>

class QAction;
class QHBoxLayout;
class QToolButton;

namespace Workshop {

class ModuleActionBarWidget : public QWidget {
    Q_OBJECT
public:
    explicit ModuleActionBarWidget(QWidget* parent = nullptr);

    QToolButton* addAction(QAction* action);
    // A button whose click triggers action and whose arrow opens a menu of the others (Save
    // with its Save As).
    QToolButton* addActionWithMenu(QAction* action, std::initializer_list<QAction*> menu);
    void addSeparator();
    void addStretch();
    // The bar's own row, for a frame that places a layout of its own between the buttons.
    QHBoxLayout* boxLayout() const { return m_layout; }
    // Removes and deletes every item and its widget; a layout placed in the row goes, but the
    // widgets in it stay with their owner (the Draw frame keeps its 3D-view button).
    void clear();

private:
    QHBoxLayout* m_layout;
};

} // namespace Workshop
