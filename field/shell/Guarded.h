#pragma once
// Runs a window slot's work at the slot's boundary: Qt carries no exception through its own
// frames, so one stops here, is kept for the start-up to show and ends the event loop with
// exit code 1, as one escaping an event handler does.

#include "kit/TracelonApp.h"

namespace FieldShell {

template <class F> bool guarded(F&& work)
{
    try {
        work();
        return true;
    }
    catch (...) {
        Kit::TracelonApplication::TracelonApp::captureCurrentException();
        return false;
    }
}

} // namespace FieldShell
