#include "core/ProcessState.h"

#include "client/Proxies.h"
#include "client/ServiceProxies.h"
#include "client/SettingsFolder.h"
#include "core/DeviceFolders.h"
#include "kit/BrowseDlg.h"

#include <QtCore/QLoggingCategory>

#include <exception>
#include <stdexcept>

namespace FieldCore {

namespace {
namespace process_state {

Q_LOGGING_CATEGORY(lcProcessState, "tracelon.process")

// GUI thread only, like everything the window owns.
struct State {
    Tqn::Ipc::ServiceProxies* services = nullptr;
    DeviceBaseFolders folders;
};

State& state()
{
    static State s;
    return s;
}

Tqn::Ipc::Settings& hostSettings()
{
    Tqn::Ipc::ServiceProxies* services = state().services;
    if (!services || !services->settings)
        throw std::runtime_error("Not connected");
    return *services->settings;
}

} // namespace process_state
} // namespace

using process_state::state;

namespace {
namespace process_state {

// The file choices start where the device keeps the program's files: the project folder for
// opening, the export folder for saving. A host that does not answer leaves them to the dialog.
void offerDeviceFolders()
{
    Kit::BrowseDlg::setDeviceFolders([](bool save) -> QString {
        if (!hasDeviceFolders())
            return QString();
        try {
            return save ? userDataDir() : deviceProjectDir();
        }
        catch (const std::exception& e) {
            qCInfo(lcProcessState) << "no device folder to browse from:" << e.what();
            return QString();
        }
    });
}

} // namespace process_state
} // namespace

Tqn::Ipc::ServiceProxies* programServices()
{
    return state().services;
}

void setProgramServices(Tqn::Ipc::ServiceProxies* services)
{
    state().services = services;
    process_state::offerDeviceFolders();
}

bool hasDeviceFolders()
{
    return state().folders.projectDir || (state().services && state().services->settings);
}

void setDeviceBaseFolders(DeviceBaseFolders folders)
{
    state().folders = std::move(folders);
    process_state::offerDeviceFolders();
}

QString deviceProjectDir()
{
    if (state().folders.projectDir)
        return state().folders.projectDir();
    return process_state::hostSettings().getProjectDir();
}

QString deviceSettingsDir()
{
    if (state().folders.settingsDir)
        return state().folders.settingsDir();
    return settingsFolderNamed(process_state::hostSettings().getSettingsDir());
}

QString settingsFolderNamed(const QString& hostAnswer)
{
    return Tqn::Ipc::settingsFolderNamed(hostAnswer);
}

void resetProcessState()
{
    state() = process_state::State {};
}

} // namespace FieldCore
