#pragma once

// Installing a measuring configuration for the field application: the files of the one
// installed before are taken out of the field application's data folder, the new one's tree is
// copied in, and the field application's settings name its definition files.
//
// Taking out is careful with the user's work: a file is removed only while it still is the
// file that was shipped; one the user changed stays, and is listed.

#include <QtCore/QString>
#include <QtCore/QStringList>

namespace TracelonModule {

struct InstallResult {
    bool ok = false;
    QStringList kept; // installed files left in place because they differ from the shipped ones
};

// Removes from destination every file that is identical to the file of the same relative path
// in source, walking folders present in both (never through symbolic links). False when a
// removal failed; it goes on after a failure.
bool removeInstalledFiles(const QString& source, const QString& destination, QStringList* kept);
// Copies source's tree into destination, making folders as needed. A file that exists already
// is not replaced and makes the result false; it goes on after a failure.
bool copyConfigurationTree(const QString& source, const QString& destination);

// Installs configuration newIndex (0 to 3; others count as 0) over oldIndex (4: none yet) from
// sourceRoot (the folder "Settings" beside the program: one subfolder per configuration) into
// destination (the field application's data folder), and writes the field application's
// settings (organisation "Dravik", application "Tracelon"). A failed step leaves what was done.
InstallResult installConfiguration(int oldIndex, int newIndex, const QString& sourceRoot, const QString& destination);

} // namespace TracelonModule
