#pragma once
// What the field program's start-up calls but does not decide itself: points at which a test
// (or a later part of the program) joins the run. An empty hook is skipped.

#include <functional>

namespace FieldShell {

class Tracelon8_3D;

struct FieldHooks {
    // Once the main window is shown, before the event loop runs.
    std::function<void(Tracelon8_3D& window)> mainWindowShown;
    // Inside every page switch of the window, after the page is shown.
    std::function<void(int page)> pageShown;
};

} // namespace FieldShell
