#include "basegui/CursorGuards.h"

#include <utility>

#include <QtGui/QGuiApplication>

namespace Tqn {

WaitCursorGuard::WaitCursorGuard()
{
    // Without an application object there is no cursor to change; the guard then does nothing
    // rather than crash, so that model code run from a tool or a test can use it freely.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        m_pushed = true;
    }
}

WaitCursorGuard::~WaitCursorGuard()
{
    release();
}

void WaitCursorGuard::release()
{
    if (!m_pushed)
        return;
    m_pushed = false;
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        QGuiApplication::restoreOverrideCursor();
}

OverrideCursorStack::OverrideCursorStack(OverrideCursorStack&& other) noexcept
    : m_cursors(std::exchange(other.m_cursors, {}))
{
}

OverrideCursorStack& OverrideCursorStack::operator=(OverrideCursorStack&& other) noexcept
{
    if (this != &other) {
        restore();
        m_cursors = std::exchange(other.m_cursors, {});
    }
    return *this;
}

OverrideCursorStack::~OverrideCursorStack()
{
    restore();
}

void OverrideCursorStack::restore()
{
    std::vector<QCursor> cursors = std::exchange(m_cursors, {});
    if (cursors.empty() || !qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return;
    for (const QCursor& cursor : cursors)
        QGuiApplication::setOverrideCursor(cursor);
}

OverrideCursorStack saveOverrideCursors()
{
    OverrideCursorStack saved;
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return saved;
    // Each pop uncovers the next one down; the loop is bounded by the stack Qt keeps, and the
    // guard against a cursor that does not go away keeps a misbehaving platform from hanging us.
    for (int guard = 0; guard < 10000; ++guard) {
        const QCursor* top = QGuiApplication::overrideCursor();
        if (!top)
            break;
        saved.m_cursors.push_back(*top);
        QGuiApplication::restoreOverrideCursor();
    }
    return saved;
}

} // namespace Tqn
