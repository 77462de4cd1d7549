#include "workshop/library/LibraryNumbers.h"

#include "base/text/NumberText.h"
#include "base/text/ValueFormatter.h"
#include "widgets/forms/FieldsWidget.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QLineEdit>

namespace LibraryModule {

namespace {

namespace PT = Tqn::PropertyType;

bool isNumberBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// The number fields of a form that the user types into.
template <typename Visit> void forEachNumberEdit(Tqn::FieldsWidget& form, Visit visit)
{
    for (const Tqn::FieldsWidget::Row& row : form.rows()) {
        if (!row.info || !row.info->isEditable || !isTypedNumberType(row.info->type))
            continue;
        if (auto* edit = qobject_cast<QLineEdit*>(row.widget)) {
            if (!visit(row, *edit))
                return;
        }
    }
}

} // namespace

char csvDelimiterFor(char decimalSign)
{
    return decimalSign == ',' ? ';' : ',';
}

bool isTypedNumberType(int type)
{
    switch (type) {
    case PT::Integer:
    case PT::Number:
    case PT::Price:
    case PT::PricePerLength:
    case PT::PricePerArea:
    case PT::Length:
    case PT::Area:
    case PT::Angle:
    case PT::LargeLength:
    case PT::LargeArea:
    case PT::Resolution:
        return true;
    default:
        return false;
    }
}

bool isPriceType(int type)
{
    return type == PT::Price || type == PT::PricePerLength || type == PT::PricePerArea;
}

std::optional<std::string> localeFreeNumberText(const std::string& typed, char decimalSign)
{
    size_t begin = 0;
    size_t end = typed.size();
    while (begin < end && isNumberBlank(typed[begin]))
        ++begin;
    while (end > begin && isNumberBlank(typed[end - 1]))
        --end;
    const std::string text = typed.substr(begin, end - begin);
    if (text.find_first_of(".,") == std::string::npos)
        return text;
    if (!Tqn::parseTypedNumber(text, decimalSign))
        return std::nullopt;
    // What the reader took: the group signs go, the decimal sign becomes the point.
    const char groupSign = decimalSign == ',' ? '.' : ',';
    std::string plain;
    plain.reserve(text.size());
    for (const char c : text) {
        if (c == groupSign)
            continue;
        plain.push_back(c == decimalSign ? '.' : c);
    }
    return plain;
}

std::optional<QString> localeFreeNumberText(const QString& typed, char decimalSign)
{
    const std::optional<std::string> plain = localeFreeNumberText(typed.toStdString(), decimalSign);
    if (!plain)
        return std::nullopt;
    return QString::fromStdString(*plain);
}

QString typedForm(const QString& localeFree, char decimalSign)
{
    if (decimalSign != ',')
        return localeFree;
    QString text = localeFree;
    text.replace(u'.', u',');
    return text;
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
    return (typed.contains(u'.') || typed.contains(u','))
        && !Tqn::parseTypedNumber(typed.toStdString(), decimalSign).has_value();
}

std::optional<QString> checkTypedNumbers(Tqn::FieldsWidget& form, char decimalSign)
{
    std::optional<QString> refusal;
    forEachNumberEdit(form, [&](const Tqn::FieldsWidget::Row& row, QLineEdit& edit) {
        if (localeFreeNumberText(edit.text(), decimalSign))
            return true;
        refusal
            = QCoreApplication::translate("LibraryModule::Numbers", "The field '%1' must be a number.").arg(row.name)
            + u' ' + typedNumberHint(decimalSign);
        edit.selectAll();
        edit.setFocus();
        return false;
    });
    return refusal;
}

} // namespace LibraryModule
