#pragma once
// The reports the quality-check commands open: the commands lie below the transfer library that
// holds the report dialogs, so the window hands them over.

#include <vector>

class QString;
class QWidget;

namespace Tqn::Ipc {
class ServiceProxies;
}
namespace Ulv {
class Vec3;
}

namespace FieldShell {

// The relative-position report of the measured points (millimetres, measurement coordinates,
// two per section in pick order): evaluated, laid out and run modally over parent.
void runRelativePositionReport(
    Tqn::Ipc::ServiceProxies* services, const QString& title, QWidget* parent, const std::vector<Ulv::Vec3>& points);

} // namespace FieldShell
