/*
 * Asks, before a calibration store, whether the built-in defaults may become the arm's
 * calibration, and hands the caller the answer as a plain go or stop.
 */
#include "manager/calibration/StoreOnDefaults.h"

#include "client/Proxies.h"
#include "ipc/MessageIds.h"
#include "kit/IndexDlg.h"
#include "kit/MsgBox.h"

#include <QtCore/QCoreApplication>

#include <optional>

namespace Manager {

namespace {

QString storeText(const char* text)
{
    return QCoreApplication::translate("StoreOnDefaults", text);
}

} // namespace

bool mayStoreOverUnreadableCalibration(QWidget* parent, Tqn::Ipc::ServiceProxies* services)
{
    const std::optional<Tqn::Ipc::CalibrationFileReport> report = Kit::IndexDlg::calibrationFileReport(services);
    // The optional is tested before it is read, so an empty report lets the store go on without a
    // question.
    if (!report || report->state != Tqn::Ipc::CalibrationFileState::DefaultsInUse)
        return true;
    // No is both the default and the Escape button, so a stray Enter or Escape stops the store.
    const int answer = Kit::MsgBox::warning(parent, storeText("Calibration Unreadable"),
        storeText("The arm's calibration cannot be read: the arm measures with the built-in defaults.\nStoring now "
                  "makes these defaults, with your change, the arm's calibration, and the points measured with it "
                  "would be wrong. Load a calibration or calibrate the arm instead.\nStore anyway?"),
        Kit::MsgBox::Yes, Kit::MsgBox::No | Kit::MsgBox::Default | Kit::MsgBox::Escape);
    return answer == Kit::MsgBox::Yes;
}

} // namespace Manager
