#pragma once
// The three drawing tools used last, most recent first, which the Select tool offers in its
// context menu on empty space.

#include <QtCore/QObject>
#include <QtCore/QPoint>

#include <vector>

class QAction;
class QWidget;

namespace DrawingModule {

class LastUsedActions : public QObject {
    Q_OBJECT
public:
    static constexpr size_t kMaxActions = 3;

    LastUsedActions();
    // The actions are not owned.
    const std::vector<QAction*>& actions() const { return m_actions; }
    void add(QAction* action);
    // A popup menu of the actions at the point (widget coordinates); nothing when empty.
    void showMenu(QWidget* widget, QPoint point);

public slots:
    void addSender();

private:
    std::vector<QAction*> m_actions;
};

} // namespace DrawingModule
