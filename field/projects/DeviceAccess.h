#pragma once
// What the new-measurement pages ask the device for, as functions so that a test can stand in
// for the device host. An empty function is a device that is not there.

#include <cstdint>
#include <functional>
#include <memory>

namespace Tqn::Ipc {
class ServiceProxies;
}
namespace TqnSD {
class MsrCalib;
}

namespace FieldProjects {

struct DeviceAccess {
    // The calibration fetched afresh after the device flags were cleared: serial number, pens.
    std::function<std::shared_ptr<TqnSD::MsrCalib>()> calibration;
    // The pen in use, -1 when unknown.
    std::function<int32_t()> currentPenIndex;
    // Makes the pen the device's current one.
    std::function<bool(int32_t)> selectPen;
    // Dates in the European form (day first).
    std::function<bool()> euDateFormat;
};

// Through the device host's services; null gives a device that is not there.
DeviceAccess deviceAccessOf(Tqn::Ipc::ServiceProxies* proxies);

} // namespace FieldProjects
