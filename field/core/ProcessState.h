#pragma once
// What the field program keeps process-wide: the service proxies the main window was built with
// (commands and frames read them; the device's folders are asked for through them) and where the
// device's project and settings folders are asked for. The window sets them up and clears them
// when it goes; tests set their own and reset everything with resetProcessState. Picks reach the
// window's layer filter through the command stack, not through here.

#include <QtCore/QString>

#include <functional>

namespace Tqn::Ipc {
class ServiceProxies;
}

namespace FieldCore {

Tqn::Ipc::ServiceProxies* programServices();
void setProgramServices(Tqn::Ipc::ServiceProxies* services);

// The two base folders of the device; each is asked again on every use, nothing is cached.
// Unset, they come from the device host through the program's services (the host's errors pass
// through; without services "Not connected").
struct DeviceBaseFolders {
    std::function<QString()> projectDir;
    std::function<QString()> settingsDir;
};
void setDeviceBaseFolders(DeviceBaseFolders folders);
QString deviceProjectDir();
// True once the project folder can be asked for: set here, or services to ask the host.
bool hasDeviceFolders();
QString deviceSettingsDir();
// The settings folder of a host's answer: the folder it names, or, when it names none (a device
// host that no workshop program has set up), the field program's own data folder, the one the
// workshop program names for it ("Tracelon" in the organisation's data folder), so that the
// settings never land in whatever folder the program was started from. The service client's
// Tqn::Ipc::settingsFolderNamed, which the device manager asks too.
QString settingsFolderNamed(const QString& hostAnswer);

void resetProcessState();

} // namespace FieldCore
