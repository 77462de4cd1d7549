#pragma once

// Installing a measuring configuration for the field application by its index (Standard,
// StoneCT, GlassCT, TubeCheck) from the folders beside the program: the shared installer
// (base/files/ConfigurationInstall.h), which the field program's own first start uses too.

#include "base/files/ConfigurationInstall.h"

#include <QtCore/QString>

namespace TracelonModule {

using InstallResult = Tqn::ConfigurationInstallResult;
using Tqn::copyConfigurationTree;
using Tqn::removeInstalledFiles;

// Installs configuration newIndex (0 to 3; others count as 0) over oldIndex (4: none yet) from
// sourceRoot (the folder "Settings" beside the program: one subfolder per configuration) into
// destination (the field application's data folder), and writes the field application's
// settings (organisation "Dravik", application "Tracelon"). A failed step leaves what was done.
InstallResult installConfiguration(int oldIndex, int newIndex, const QString& sourceRoot, const QString& destination);

} // namespace TracelonModule
