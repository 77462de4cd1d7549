/*
 * Binds each device question to a call on the host's services; the functions keep the plain
 * pointer, so the proxies must outlive every copy of the result.
 */
#include "projects/DeviceAccess.h"

#include "client/Proxies.h"
#include "client/ServiceProxies.h"

namespace FieldProjects {

DeviceAccess deviceAccessOf(Tqn::Ipc::ServiceProxies* proxies)
{
    if (proxies == nullptr)
        return {};
    DeviceAccess device;
    // The load follows the clearing whatever that call returned.
    device.calibration = [proxies]() -> std::shared_ptr<TqnSD::MsrCalib> {
        (void)proxies->encoders->clearDeviceFlags();
        return proxies->encoders->loadCalibration(false);
    };
    device.currentPenIndex = [proxies] { return proxies->encoders->selectedPointer(); };
    device.selectPen = [proxies](int32_t pen) { return proxies->encoders->setPointerSelection(pen); };
    device.euDateFormat = [proxies] { return proxies->settings->getEuDateFormat(); };
    return device;
}

} // namespace FieldProjects
