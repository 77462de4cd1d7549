#pragma once
// Numbers in the Library module's fields and CSV files as the program's language writes them:
// "329,90" in German, "329.90" in English. A field shows its number with the language's
// decimal sign and reads what is typed with it; the other sign is taken only as a thousands
// separator between groups of three ("1.089,00"), and anything else with a separator in it is
// no number, never one with a separator dropped. What the library stores stays locale-free.

#include <QtCore/QMap>
#include <QtCore/QString>
#include <QtCore/QVariant>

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

// Why a typed text is no number: how the language writes one.
QString typedNumberHint(char decimalSign);

// Whether the refusal of a typed number is helped by saying how the language writes one: the
// text holds a "." or a "," and yet is no number as the language writes it, so the other
// decimal sign is the likely slip. A text without either ("abc", "nan") and a number refused
// for another reason (a whole number given decimals, a length below 0) get no hint.
bool wantsDecimalSignHint(const QString& typed, char decimalSign);
// The refusal, followed by typedNumberHint where wantsDecimalSignHint holds for the text.
QString withDecimalSignHint(const QString& refusal, const QString& typed, char decimalSign);

// The form's values as Tqn::FieldsWidget::validate reads them (numbers as the language writes
// them); at a refusal, empty with the message, followed by typedNumberHint where the field it
// names (which validate focuses) is a number field whose text wantsDecimalSignHint.
QMap<int, QVariant> validateWithNumberHint(Tqn::FieldsWidget& form, QString& message, char decimalSign);

} // namespace LibraryModule
