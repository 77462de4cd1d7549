#pragma once

// Length units of the display and the configured currency. Stored lengths are
// always millimetres; the unit index only decides how they are shown and typed.
//
// Unit index 0..7: mm, cm, m, inch, ft, inch, ft, ft. The foot is 12 x 25.4
// computed in double arithmetic, 304.79999999999995 mm, one ulp below the
// double nearest to 304.8, so that feet entered and shown agree with files
// written earlier.

#include <QtCore/QString>

namespace Tqn {

inline constexpr double kMmPerInch = 25.4;
inline constexpr double kMmPerFoot = 12.0 * 25.4; // == 304.79999999999995
inline constexpr int kUnitCount = 8;
// The indices from here on are inches and feet.
inline constexpr int kFirstImperialUnit = 3;

// The current unit index, 0 at start; the application sets it from its
// settings. A value outside 0..7 is stored as 0. Safe to read from any thread.
int currentUnitIndex();
void setCurrentUnitIndex(int index);

// Millimetres per unit; 1 for an index outside the table.
double unitFactor(int index);
// Decimals of texts and rounding step (in the unit) of an index; 4 and 0.0001
// outside the table.
int unitDecimals(int index);
double unitRoundingStep(int index);

// mm in the current unit.
double toDisplayUnit(double mm);

// value rounded to a multiple of |step|, halves toward zero. A value so large
// that |value| x 1e-16 exceeds |step| (and a zero step) returns it unchanged.
double roundToStep(double value, double step);

// mm in the current unit, rounded to that unit's step.
double roundToUnit(double mm);

// The names the touch kit uses for the same table. unitToMm is unitFactor; toUnits is
// toDisplayUnit (not rounded); unitsToMm turns a value typed in the current unit into mm,
// rounded to the unit's step first so that what is stored is what the user saw.
double unitToMm(int index);
double toUnits(double mm);
double unitsToMm(double value);

// Short names ("mm", "inch", ...), translated in the context "Units".
QString unitName(int index);
QString currentUnitName();
// Short name followed by the superscript two.
QString areaUnitName(int index);
QString squaredUnitName(int index); // the same as areaUnitName
QString unitLongName(int index);
QString currentUnitLongName();

// mm / factor (or mm^2 / factor^2 when squared) in fixed notation with the
// unit's decimals, no unit. Never depends on the process locale.
QString formatLengthIn(double mm, int index, bool squared = false);
QString formatLength(double mm);
// The text of a number without the sign of a value that shows as zero ("-0.0", "-0.00" become
// "0.0", "0.00"): a value that rounds to nothing has no side worth a sign in a table or on a page.
QString withoutSignOfZero(QString text);
// The number, a blank and the short name.
QString formatLengthWithUnit(double mm, int index);
// The squared number, a blank and the area name.
QString formatArea(double mm2, int index);

// Built-in currency table: 38 ISO codes, index 0..37 ("AUD", "GBP", "EUR", ...,
// 5 is "USD"); a null text outside. The currency names and the chooser live in
// the widget library.
inline constexpr int kCurrencyCount = 38;
QString currencyCode(int index);
// The currency's display name, translated in the context "Currencies"; a null
// text outside 0..37. Codes, not names, go into texts and exports.
QString currencyName(int index);

// The configured currency index, set by the application at start-up; 38 or
// more (or a negative value) becomes 5. Safe to read from any thread.
int currentCurrencyIndex();
void setCurrentCurrencyIndex(int index);
QString currentCurrencyCode();

} // namespace Tqn
