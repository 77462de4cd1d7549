#pragma once

// Installing a measuring configuration for the field application: the files of the one
// installed before are taken out of the field application's data folder, the new one's tree is
// copied in, and the field application's settings name its definition files. The workshop
// program does it before it starts the field program; the field program does it itself on its
// first start without one, from the same folders beside the programs.
//
// Taking out is careful with the user's work: a file is removed only while it still is the
// file that was shipped; one the user changed stays, and is listed.

#include <QtCore/QString>
#include <QtCore/QStringList>

class QSettings;

namespace Tqn {

struct ConfigurationInstallResult {
    bool ok = false;
    QStringList kept; // installed files left in place because they differ from the shipped ones
};

// The folder beside the programs that holds one subfolder per configuration, and the first
// configuration's subfolder, the one a device starts with.
inline constexpr char kConfigurationSourceFolder[] = "Settings";
inline constexpr char kStandardConfiguration[] = "Standard";

// Removes from destination every file that is identical to the file of the same relative path
// in source, walking folders present in both (never through symbolic links). False when a
// removal failed; it goes on after a failure.
bool removeInstalledFiles(const QString& source, const QString& destination, QStringList* kept);
// Copies source's tree into destination, making folders as needed. A file that exists already
// is not replaced and makes the result false; it goes on after a failure.
bool copyConfigurationTree(const QString& source, const QString& destination);

// Installs the configuration folder newSource into destination over the one installed from
// oldSource (whose files, where still as shipped, are taken out first when destination exists),
// then names the new folder's definition files in `field`, the field application's settings,
// and writes them out. A failed step leaves what was done; ok once the settings are written.
ConfigurationInstallResult installConfigurationFolder(
    const QString& oldSource, const QString& newSource, const QString& destination, QSettings& field);

} // namespace Tqn
