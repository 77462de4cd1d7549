#pragma once

// Numbers and lengths as a user types them into a field, and the texts a field is filled with
// so that what the program writes reads back as the same value. A number is written with the
// decimal sign of the program's language ("48,33" in German), the other sign only as a
// thousands separator; where inches are the unit a length may also be a whole and a fraction,
// as shops write them ("97 1/2", "97-1/2"). A text that is neither is refused with the reason,
// never read as something else (a dropped separator, a zero).
//
// Reports, exports and stored files keep their locale-free texts (NumberText.h): only what a
// user edits follows the language.

#include "base/Result.h"
#include "base/text/ValueFormatter.h"

#include <QtCore/QString>

#include <string>
#include <string_view>

namespace Tqn {

// The decimal sign of the program's language, '.' or ','; '.' until the program sets it at
// start-up. Anything but ',' is stored as '.'. Safe to read from any thread.
char typedDecimalSign();
void setTypedDecimalSign(char sign);

// A number as parseTypedNumber reads it, or the reason it is none, which says how the
// language writes a number.
Result<double> readTypedNumber(std::string_view text, char decimalSign);

// Inches as a shop types them: a number ("97.5", with the decimal sign), a whole and a
// fraction apart by blanks or by a hyphen with no blank beside it ("97 1/2", "97-1/2"), or a
// fraction alone ("1/2"), each with an optional sign before it and an optional inch mark after
// it ("97 1/2\""), blanks around. A hyphen with a blank beside it ("100 - 3/4") is refused: it
// is a subtraction. The fraction after a whole is less than one; its lower number is above zero.
Result<double> readTypedInches(std::string_view text, char decimalSign);

// A length typed in the display unit of the index, in millimetres: in inches (the unit's
// factor is 25.4) as readTypedInches reads it, in any other unit as readTypedNumber.
Result<double> readTypedLength(std::string_view text, int unitIndex, char decimalSign);

// The number in fixed notation with the decimals, its decimal point written as the sign.
std::string formatTypedNumber(double value, int decimals, char decimalSign);

// A field's text for a value of the type, which parseTypedValue reads back: the number of
// formatNumberString without its unit, the decimal point written as the sign (a small length
// in fractional inches as "97 1/2", "-97 1/2" when negative); the other types as
// formatNumberString writes them.
std::string formatTypedValue(int type, const Value& value, const ValueFormatter& f, char decimalSign);

// A field's text as a value of the type: the numbers of formatNumberString's types as
// readTypedNumber reads them (a small length in imperial units as readTypedInches), times the
// type's factor; the other types as parseNumber. A text that is no value gives an empty value.
Value parseTypedValue(std::string_view text, int type, const ValueFormatter& f, char decimalSign);

// A locale-free number text (a formatter's "48.33", a length's "2000.0") as a field shows it:
// its decimal point written as the sign, so that the field reads it back.
QString typedNumberText(const QString& localeFree, char decimalSign);

} // namespace Tqn
