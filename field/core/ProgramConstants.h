#pragma once

// The field program's identity and its fixed names: the folders of the device's data tree, the
// file-name extensions, the name and time formats. Each is spelled once here and used by name;
// they are literals, so nothing is built before main runs.

#include <QtCore/QLatin1StringView>
#include <QtCore/QString>

namespace FieldCore::Program {

// The organisation and the program's own name are those of the settings store,
// Tqn::FieldAppKeys. The version and release texts; the registration run sends both, the window shows them
// joined by one blank.
inline constexpr char kVersion[] = "4.2.4-3";
inline constexpr char kRelease[] = "(2021-04-14)";

inline QString versionText()
{
    return QLatin1StringView(kVersion) + QLatin1Char(' ') + QLatin1StringView(kRelease);
}

// Folders below the project folder of the device.
inline constexpr QLatin1StringView kNewFolder("new");
inline constexpr QLatin1StringView kInTransferFolder("inTransfer");
inline constexpr QLatin1StringView kUserDataFolder("userData");
// Folders and files below the settings folder.
inline constexpr QLatin1StringView kAttrDefFolder("attrDef");
inline constexpr QLatin1StringView kPdfDefFolder("pdfDef");
inline constexpr QLatin1StringView kLibraryFolder("libs");
inline constexpr QLatin1StringView kConfigFolder("config");
inline constexpr QLatin1StringView kLayerPropsFolder("layerProps");
inline constexpr QLatin1StringView kCamDxfConfigFolder("camDxfConfig");
inline constexpr QLatin1StringView kDefaultInfoFile("defaultCustomInfo.ini");

// File-name extensions, with the leading dot.
inline constexpr QLatin1StringView kCsvExtension(".csv");
inline constexpr QLatin1StringView kProjectInfoExtension(".tqpa");
inline constexpr QLatin1StringView kLayerPropsExtension(".layprops");
inline constexpr QLatin1StringView kTextProfileExtension(".txtpro8");
inline constexpr QLatin1StringView kCamDxfConfigExtension(".camDxfCfg");
// The project information file of a project folder: "info" and its extension.
inline QString projectInfoFileName()
{
    return QLatin1StringView("info") + kProjectInfoExtension;
}

// The folder a transfer makes at the top of its target before the project folders.
inline constexpr QLatin1StringView kTransferTopFolder("Tracelon");
// "#D" of a new file name: month first unless the host's European date setting is on.
inline constexpr QLatin1StringView kUsDateFormat("MM-dd-yyyy");
inline constexpr QLatin1StringView kEuDateFormat("dd-MM-yyyy");
// "#T" of a new file name.
inline constexpr QLatin1StringView kTimeFormat("hh.mm.ss");
// The attribute name of a tube's bend radius, numbered from 0.
inline constexpr QLatin1StringView kTubeBendRadiusPattern("tube bend radius %1");

} // namespace FieldCore::Program
