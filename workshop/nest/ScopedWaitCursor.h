#pragma once
// The wait cursor for as long as the guard lives or until released, so that a thrown error or
// an early return restores the cursor too.

#include <QtGui/QGuiApplication>

namespace NestingModule {

class ScopedWaitCursor {
public:
    ScopedWaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~ScopedWaitCursor() { release(); }
    void release()
    {
        if (m_on)
            QGuiApplication::restoreOverrideCursor();
        m_on = false;
    }
    ScopedWaitCursor(const ScopedWaitCursor&) = delete;
    ScopedWaitCursor& operator=(const ScopedWaitCursor&) = delete;

private:
    bool m_on = true;
};

} // namespace NestingModule
