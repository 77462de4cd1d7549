#pragma once
// Forward declarations of the device manager.

namespace Manager {

class AboutFrame;
class AppTableCombo;
class AppTableFrame;
class AppTableModel;
class ManagerStyle;
class PendingPage;
class TracelonConfig;
struct ManagerHooks;

} // namespace Manager
