#include "core/ProcessState.h"

#include "client/Proxies.h"
#include "client/ServiceProxies.h"
#include "client/SettingsFolder.h"

#include <stdexcept>

namespace FieldCore {

namespace {
namespace process_state {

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

Tqn::Ipc::ServiceProxies* programServices()
{
    return state().services;
}

void setProgramServices(Tqn::Ipc::ServiceProxies* services)
{
    state().services = services;
}

bool hasDeviceFolders()
{
    return state().folders.projectDir || (state().services && state().services->settings);
}

void setDeviceBaseFolders(DeviceBaseFolders folders)
{
    state().folders = std::move(folders);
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
