#pragma once
// Who the device manager is: the names of its settings store, its version, the name it registers
// under with the device host, and the constant texts that its pages and dialogs share.

#include <QtCore/QString>

namespace Manager::Identity {

inline constexpr char kOrganisation[] = "Dravik";
inline constexpr char kApplication[] = "TracelonConfig";
inline constexpr char kRegistrationName[] = "Manager";
inline constexpr char kVersionNumber[] = "4.2.4-3";
inline constexpr char kBuildDate[] = "(2021-04-14)";
// The supplier the settings name when they name none.
inline constexpr char kDefaultSupplier[] = "Dravik";

// The suffix of pen firmware files.
inline constexpr char kFirmwareSuffix[] = "hex";

// The version number and the build date joined by one blank.
QString applicationVersion();

} // namespace Manager::Identity
