#pragma once
// What the field program's start-up and main window call but do not decide themselves: points at
// which a test (or a later part of the program) joins the run. An empty hook is skipped, or does
// what its comment says.

#include "kit/BlueToothPen.h"

#include <QtCore/QString>

#include <functional>
#include <memory>

namespace Kit {
class DisclaimerDlg;
}

namespace FieldShell {

class Tracelon8_3D;

struct FieldHooks {
    // Once the main window is shown, before the event loop runs.
    std::function<void(Tracelon8_3D& window)> mainWindowShown;
    // Inside every page switch of the window, after the page is shown.
    std::function<void(int page)> pageShown;
    // Runs the end-user agreement in place of its own modal loop; the dialog's result code.
    std::function<int(Kit::DisclaimerDlg& dialog)> runDisclaimer;
    // Ends the program's event loop with the code; empty: the application's own exit.
    std::function<void(int code)> quit;
    // Offers to save the open measurement before it goes; false when the user cancelled.
    // Empty: nothing to save.
    std::function<bool(Tracelon8_3D& window)> saveIfModified;
    // A key that acts as a button of the arm's remote control (F1, F3, F4, F7); true when a
    // measuring controller took it. Empty: no controller.
    std::function<bool(Tracelon8_3D& window, int remoteKey)> remoteKey;
    // Links the measuring pen's extras (inverted tip, smart pen, laser) while measuring; false
    // when the pen must not be used. Empty: nothing to link.
    std::function<bool(Tracelon8_3D& window)> linkPen;
    // The smart pen's sockets and the lookup of its pairing; empty: the BlueZ adapter and the
    // host's device list.
    std::shared_ptr<Kit::BlueToothSocketFactory> penSockets;
    Kit::PenPairing penPairing;
    // The folder of the configurations a first start installs from (one subfolder each); empty:
    // "Settings" beside the program.
    QString configurationSource;
};

} // namespace FieldShell
