#pragma once

// Texts of tube lengths and angles as the master-data editor and the tube-check screens show
// them. Raw texts are for editing and copying: every digit a double carries, so that a copied
// value reads back as the same number. Both never depend on the process locale.

#include <QtCore/QString>

namespace TqnSD {

// mm in the current display unit: 'g' with 16 significant digits (raw), or fixed with the
// decimals of the unit (1 for mm, 2 for cm, 3 for inches (index 3), 4 for every other index).
// The unset value gives "0" (raw) or an empty text; a value that comes out as zero has no sign.
QString formatTubeLength(double mm, bool raw);
// Radians in degrees: 'g' with 16 significant digits (raw), or fixed with 2 decimals; the
// unset value as for lengths.
QString formatTubeAngle(double radians, bool raw);

} // namespace TqnSD
