#pragma once
// Forward declarations of the software packages: their records, the list model, the package
// manager and rebooter interfaces, and the Update page.

namespace UlvRpm {
class Package;
class PackageList;
struct Capability;
struct CapabilityList;
struct FileList;
} // namespace UlvRpm

namespace Manager {
class PackageListModel;
class PackageManager;
class Rebooter;
class UpdateFrame;
class UsbUpdateDlg;
} // namespace Manager
