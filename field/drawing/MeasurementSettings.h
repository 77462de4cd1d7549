#pragma once
// Typed access to the measuring defaults and to the name of the current information
// configuration, all at the root of the application's settings. Every call opens the settings,
// reads or writes one key and closes them again: nothing is cached, so a value another page
// stored is seen at once.

#include <QtCore/QString>

namespace FieldDrawing {

// The interpolation tolerance in millimetres; 0.5 when none is stored.
double defaultInterpolationTolerance();
void setDefaultInterpolationTolerance(double mm);

// The largest radius a fitted arc may have, in millimetres; 9999.9 when none is stored. A stored
// value below kMinArcRadius reads as kMinArcRadius (one that is not finite as the default), so
// that arc fitting never runs with a radius it cannot use.
inline constexpr double kMinArcRadius = 0.1;
inline constexpr double kDefaultMaxArcRadius = 9999.9;
double maxArcRadius();
void setMaxArcRadius(double mm);

// Whether the layer property list applies to new layers while measuring; true when unset.
bool applyLayerPropertyInMsr();
// The name of the last layer property list; empty when unset.
QString lastLayerProperty();

// The name under which the main window keeps a configuration the workshop program handed over.
inline constexpr char kExternalInfoConfig[] = "ExternalInfoConfig";
// The suffix of configuration files, never part of a name.
inline constexpr char kInfoConfigSuffix[] = ".iconf";

// "ExternalInfoConfig" while the hand-over flag is set; otherwise the stored name with a
// trailing ".iconf" (exact case) removed, empty when none is stored.
QString infoConfigurationName();
// Stores the name unchanged.
void setInfoConfigurationName(const QString& name);

// Set by the main window once it has stored a configuration the workshop program handed over;
// it holds for the rest of the process. The reset is for tests.
bool externalInfoConfigLoaded();
void setExternalInfoConfigLoaded(bool loaded);

} // namespace FieldDrawing
