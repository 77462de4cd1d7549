#pragma once

// The settings keys and group names that only the workshop shell uses: start-up, the main
// window, the help window, the software update and the first start's flags.

#include "workshop/core/settings/Keys.h"

namespace Workshop::Keys::Shell {

// Start-up, top level.
inline constexpr char kInitLanguage[] = "InitLanguage";
inline constexpr char kInitBasicSettings[] = "InitBasicSettings";
inline constexpr char kColorTheme[] = "ColorTheme";
// The web address the logo button opens; empty: the button opens nothing.
inline constexpr char kMakerWebAddress[] = "MakerWebAddress";

// Main window, top level.
inline constexpr char kMainGeometry[] = "MainGeometry";
inline constexpr char kMainState[] = "MainState";
inline constexpr char kInitData[] = "InitData";
inline constexpr char kHasShownWelcome[] = "HasShownWelcome";
inline constexpr char kHasFlashedHelp[] = "HasFlashedHelp";
inline constexpr char kModuleFirstShown[] = "ModuleFirstShown";

// The help window, in the grouped form (its splitter under the shared "SplitterSizes").
inline constexpr char kHelpDialog[] = "HelpDialog";
inline constexpr char kHelpGeometry[] = "Geometry";
inline constexpr char kShowContents[] = "ShowContents";

// The slab creator's group (the module's name) and its inventory frame, whose database folder
// the first start fills.
inline constexpr auto& kGroupSlabCreator = Keys::kModuleSlabCreator;
inline constexpr char kSlabInventoryFrame[] = "SlabInventoryFrame";

// Software update, in the group "ServerConnection", and the first start's licence flag (top level).
inline constexpr char kGroupServerConnection[] = "ServerConnection";
inline constexpr char kUpdateServerDomain[] = "UpdateServerDomain";
inline constexpr char kLastNotifiedVersion[] = "LastNotifiedVersion";
inline constexpr char kSerialNumber[] = "SerialNumber";
// PEM text of the certificates the update server's chain must lead to.
inline constexpr char kUpdateServerCertificates[] = "UpdateServerCertificates";
inline constexpr char kShowDisclaimer[] = "ShowDisclaimer";

} // namespace Workshop::Keys::Shell
