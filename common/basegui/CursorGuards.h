#pragma once
// Guards for the application's override cursor. A long operation shows the wait cursor for
// exactly as long as its guard lives, however it ends; a message box shown in the middle of
// it takes every override cursor away and gives them back afterwards, so that the user sees
// the normal arrow while answering. GUI thread only: the override cursor is application-wide.

#include <vector>

#include <QtGui/QCursor>

namespace Tqn {

class WaitCursorGuard {
public:
    WaitCursorGuard();
    ~WaitCursorGuard();
    WaitCursorGuard(const WaitCursorGuard&) = delete;
    WaitCursorGuard& operator=(const WaitCursorGuard&) = delete;

    // Pops the wait cursor pushed by this guard; a second call does nothing.
    void release();

private:
    bool m_pushed = false;
};

// The touch kit's name for the same guard: acquired at construction, undone by one release.
using OverrideCursorGuard = WaitCursorGuard;

class OverrideCursorStack {
public:
    OverrideCursorStack() = default;
    OverrideCursorStack(OverrideCursorStack&& other) noexcept;
    OverrideCursorStack& operator=(OverrideCursorStack&& other) noexcept;
    OverrideCursorStack(const OverrideCursorStack&) = delete;
    OverrideCursorStack& operator=(const OverrideCursorStack&) = delete;
    ~OverrideCursorStack();

    // Pushes the kept cursors back in the order they were taken (the former top first) and
    // forgets them, so a second call or the destructor does nothing more.
    void restore();

    int size() const { return static_cast<int>(m_cursors.size()); }

private:
    friend OverrideCursorStack saveOverrideCursors();
    std::vector<QCursor> m_cursors; // the top first
};

// Pops every override cursor the application has and keeps a copy of each.
OverrideCursorStack saveOverrideCursors();

} // namespace Tqn
