#pragma once

// The settings keys of the Measure module: its group and keys, and the device host's folders.
// The field application's settings that an installed measuring configuration writes are named
// by base/text/FieldAppKeys.h.

namespace Workshop::Keys::Measure {

inline constexpr char kGroupTracelon[] = "Tracelon";
inline constexpr char kTracelonConfig[] = "TracelonConfig";
inline constexpr char kTracelonConfigOld[] = "TracelonConfigOld";
inline constexpr char kAddProjectDir[] = "AddProjectDir";
inline constexpr char kHostProjectDir[] = "ProjectDir";
// The measuring configuration's data folder of the field application.
inline constexpr char kSettingsDir[] = "SettingsDir";
// The device import in group "Tracelon": the FTP login (password in protected form) and port,
// and where discovery probes go and answers arrive.
inline constexpr char kImportFtpUser[] = "FtpUser";
inline constexpr char kImportFtpPassword[] = "FtpPassword";
inline constexpr char kImportFtpPort[] = "FtpPort";
inline constexpr char kImportDiscoveryAddress[] = "DiscoveryAddress";
inline constexpr char kImportDiscoveryPort[] = "DiscoveryPort";
inline constexpr char kImportDiscoveryReplyPort[] = "DiscoveryReplyPort";

} // namespace Workshop::Keys::Measure
