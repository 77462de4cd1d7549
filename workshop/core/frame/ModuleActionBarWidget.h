#pragma once

// The bar of large tool buttons at the top of a module frame.

#include <QtWidgets/QWidget>

class QAction;
class QHBoxLayout;
class QToolButton;

namespace Workshop {

class ModuleActionBarWidget : public QWidget {
    Q_OBJECT
public:
    explicit ModuleActionBarWidget(QWidget* parent = nullptr);

    QToolButton* addAction(QAction* action);
    void addSeparator();
    void addStretch();
    // Removes and deletes every item and its widget.
    void clear();

private:
    QHBoxLayout* m_layout;
};

} // namespace Workshop
