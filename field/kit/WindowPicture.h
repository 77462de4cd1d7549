#pragma once
// A picture of a device program's window once it has settled, for looking at a run without a
// screen: TRACELON_SCREENSHOT names the PNG to write; with TRACELON_SCREENSHOT_CLICK naming
// buttons of the window (separated by commas), they are pressed one after the other first. A
// modal dialog open when the picture is taken is saved beside it as "<name>-modal.png".

class QWidget;

namespace Kit {

// Does nothing unless TRACELON_SCREENSHOT is set; the window must outlive the event loop run.
void pictureWindowIfAsked(QWidget& window);

} // namespace Kit
