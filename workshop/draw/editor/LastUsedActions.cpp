/*
 * Keeps a short list of actions without duplicates, newest first, and shows it as a popup menu.
 * Triggered actions can report themselves through the sender slot, which feeds the same add step.
 */
#include "workshop/draw/editor/LastUsedActions.h"

#include <QtGui/QAction>
#include <QtWidgets/QMenu>
#include <QtWidgets/QWidget>

#include <algorithm>

namespace DrawingModule {

LastUsedActions::LastUsedActions()
{
    m_actions.reserve(kMaxActions);
}

void LastUsedActions::add(QAction* action)
{
    if (action == nullptr)
        return;
    // From A, B, C, adding B gives B, A, C, while adding D drops C and gives D, A, B.
    const auto at = std::find(m_actions.begin(), m_actions.end(), action);
    if (at != m_actions.end())
        m_actions.erase(at);
    else if (m_actions.size() >= kMaxActions)
        m_actions.pop_back();
    m_actions.insert(m_actions.begin(), action);
}

void LastUsedActions::addSender()
{
    add(qobject_cast<QAction*>(sender()));
}

void LastUsedActions::showMenu(QWidget* widget, QPoint point)
{
    if (m_actions.empty())
        return;
    QMenu menu(widget);
    for (QAction* action : m_actions)
        menu.addAction(action);
    menu.exec(widget->mapToGlobal(point));
}

} // namespace DrawingModule
