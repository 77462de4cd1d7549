/*
 * Ties the reading of typed numbers and the CSV delimiter to the decimal sign, and explains a
 * refused number where the sign is the likely slip. wantsDecimalSignHint() judges the text,
 * withDecimalSignHint() appends the explanation, and validateWithNumberHint() applies both to the
 * field a form has refused. A sign other than ',' is treated as '.' by the delimiter and the hint
 * text.
 */
#include "workshop/library/LibraryNumbers.h"

#include "base/text/NumberText.h"
#include "base/text/ValueFormatter.h"
#include "widgets/db/PropertyValues.h"
#include "widgets/forms/FieldsWidget.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QLineEdit>

namespace LibraryModule {

namespace PT = Tqn::PropertyType;

char csvDelimiterFor(char decimalSign)
{
    return decimalSign == ',' ? ';' : ',';
}

bool isTypedNumberType(int type)
{
    return type == PT::Integer || Tqn::isRealPropertyType(type);
}

bool isPriceType(int type)
{
    return type == PT::Price || type == PT::PricePerLength || type == PT::PricePerArea;
}

QString typedNumberHint(char decimalSign)
{
    return decimalSign == ',' ? QCoreApplication::translate(
               "LibraryModule::Numbers", "Write the number with \",\" as the decimal sign, for example 1.234,50.")
                              : QCoreApplication::translate("LibraryModule::Numbers",
                                  "Write the number with \".\" as the decimal sign, for example 1,234.50.");
}

bool wantsDecimalSignHint(const QString& typed, char decimalSign)
{
    // With ',' as the sign, "329.90" has a separator but does not parse, so it gets the hint;
    // "1.089,00" parses and gets none.
    return (typed.contains(u'.') || typed.contains(u','))
        && !Tqn::parseTypedNumber(typed.toStdString(), decimalSign).has_value();
}

QString withDecimalSignHint(const QString& refusal, const QString& typed, char decimalSign)
{
    return wantsDecimalSignHint(typed, decimalSign) ? refusal + u' ' + typedNumberHint(decimalSign) : refusal;
}

QMap<int, QVariant> validateWithNumberHint(Tqn::FieldsWidget& form, QString& message, char decimalSign)
{
    QMap<int, QVariant> values = form.validate(message, true);
    if (message.isEmpty())
        return values;
    for (const Tqn::FieldsWidget::Row& row : form.rows()) {
        // The refused field is recognised by having the form's focus, so this must run before
        // anything moves the focus.
        if (!row.info || !isTypedNumberType(row.info->type) || row.widget == nullptr
            || row.widget != form.focusWidget())
            continue;
        // A number field that is no line edit keeps the plain refusal.
        if (const auto* edit = qobject_cast<const QLineEdit*>(row.widget))
            message = withDecimalSignHint(message, edit->text(), decimalSign);
    }
    return values;
}

} // namespace LibraryModule
