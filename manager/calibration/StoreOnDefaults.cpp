#include "manager/calibration/StoreOnDefaults.h"

#include "client/Proxies.h"
#include "client/ServiceProxies.h"
#include "ipc/MessageIds.h"
#include "kit/MsgBox.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QLoggingCategory>

#include <stdexcept>

namespace Manager {

namespace {

Q_LOGGING_CATEGORY(lcStoreOnDefaults, "tracelon.manager.calibration")

QString storeText(const char* text)
{
    return QCoreApplication::translate("StoreOnDefaults", text);
}

} // namespace

bool mayStoreOverUnreadableCalibration(QWidget* parent, Tqn::Ipc::ServiceProxies* services)
{
    if (!services || !services->encoders)
        return true;
    Tqn::Ipc::CalibrationFileReport report;
    try {
        report = services->encoders->calibrationFileReport();
    }
    catch (const std::runtime_error& e) {
        // A host of an older kind does not know the question: it has nothing to tell.
        qCWarning(lcStoreOnDefaults) << "calibration state not known:" << e.what();
        return true;
    }
    if (report.state != Tqn::Ipc::CalibrationFileState::DefaultsInUse)
        return true;
    const int answer = Kit::MsgBox::warning(parent, storeText("Calibration Unreadable"),
        storeText("The arm's calibration cannot be read: the arm measures with the built-in defaults.\nStoring now "
                  "makes these defaults, with your change, the arm's calibration, and the points measured with it "
                  "would be wrong. Load a calibration or calibrate the arm instead.\nStore anyway?"),
        Kit::MsgBox::Yes, Kit::MsgBox::No | Kit::MsgBox::Default | Kit::MsgBox::Escape);
    return answer == Kit::MsgBox::Yes;
}

} // namespace Manager
