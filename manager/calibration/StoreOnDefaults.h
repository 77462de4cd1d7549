#pragma once
// The question before a calibration is stored over one the arm cannot read: while the host
// measures with the built-in defaults (the device's file damaged or missing and no factory
// calibration that reads), a store writes those defaults, with the change made, as the arm's
// calibration, and the points measured with it would be wrong. The procedures that calibrate the
// arm as a whole mend it and do not ask.

class QWidget;

namespace Tqn::Ipc {
class ServiceProxies;
}

namespace Manager {

// True when the store may go on: the arm's calibration reads (or stands in from the factory), the
// host cannot tell, or the user answers Yes.
bool mayStoreOverUnreadableCalibration(QWidget* parent, Tqn::Ipc::ServiceProxies* services);

} // namespace Manager
