#pragma once
// Numbers in the Library module's fields and CSV files as the program's language writes them:
// "329,90" in German, "329.90" in English. A field shows its number with the language's
// decimal sign and reads what is typed with it; the other sign is taken only as a thousands
// separator between groups of three ("1.089,00"), and anything else with a separator in it is
// no number, never one with a separator dropped. What the library stores stays locale-free.

#include <QtCore/QString>

#include <optional>
#include <string>

namespace Tqn {
class FieldsWidget;
}

namespace LibraryModule {

// The delimiter a CSV file of that language uses: ';' beside a decimal comma, ',' beside a
// decimal point (the comma is then free).
char csvDelimiterFor(char decimalSign);

// Whether the library reads a field of the type as a number.
bool isTypedNumberType(int type);
// Whether the type is one of the prices (per item, per length, per area).
bool isPriceType(int type);

// The typed text of a number field in the locale-free form the value formatter reads: a number
// as the language writes it becomes its plain digits ("1.089,00" gives "1089"); a text without
// either sign is left to the formatter (a whole number, an inch fraction such as "97 1/2");
// a text with a sign the language does not put there gives none.
std::optional<std::string> localeFreeNumberText(const std::string& typed, char decimalSign);
std::optional<QString> localeFreeNumberText(const QString& typed, char decimalSign);

// A locale-free number text (the formatter's "312.45") as the language writes it.
QString typedForm(const QString& localeFree, char decimalSign);

// Why a typed text is no number: how the language writes one.
QString typedNumberHint(char decimalSign);

// Whether the refusal of a typed number is helped by saying how the language writes one: the
// text holds a "." or a "," and yet is no number as the language writes it, so the other
// decimal sign is the likely slip. A text without either ("abc", "nan") and a number refused
// for another reason (a whole number given decimals, a length below 0) get no hint.
bool wantsDecimalSignHint(const QString& typed, char decimalSign);

// Whether every number field of a form (which reads and shows them as the language writes
// them) holds a number: none when every field does, else the message that names the first one
// that does not and says how to write it, which is then focused with its text selected.
std::optional<QString> checkTypedNumbers(Tqn::FieldsWidget& form, char decimalSign);

} // namespace LibraryModule
