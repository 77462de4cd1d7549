/*
 * Judges the text of a number field by one rule, typedNumberState, which the validator and the
 * spin box both call with a decimal sign fixed at construction. The spin box adds its range to
 * that rule and uses the same sign to turn text into a number and back.
 */
#include "workshop/quote/TypedNumbers.h"

#include "base/text/TypedText.h"

namespace QuoteModule {

QValidator::State typedNumberState(const QString& input, char decimalSign)
{
    if (Tqn::readTypedNumber(input.toStdString(), decimalSign))
        return QValidator::Acceptable;
    // Only the characters are tested, not their order, so "1,,2" and an empty text stay
    // Intermediate while "1a" is Invalid.
    for (const QChar c : input) {
        if ((c < QLatin1Char('0') || c > QLatin1Char('9')) && c != QLatin1Char('.') && c != QLatin1Char(',')
            && c != QLatin1Char('-') && c != QLatin1Char('+') && c != QLatin1Char(' '))
            return QValidator::Invalid;
    }
    return QValidator::Intermediate;
}

TypedNumberValidator::TypedNumberValidator(char decimalSign, QObject* parent)
    : QValidator(parent)
    , m_decimalSign(decimalSign)
{
}

QValidator::State TypedNumberValidator::validate(QString& input, int& /*pos*/) const
{
    return typedNumberState(input, m_decimalSign);
}

TypedDoubleSpinBox::TypedDoubleSpinBox(QWidget* parent)
    : QDoubleSpinBox(parent)
    , m_decimalSign(Tqn::typedDecimalSign())
{
}

QValidator::State TypedDoubleSpinBox::validate(QString& input, int& /*pos*/) const
{
    const QValidator::State state = typedNumberState(input, m_decimalSign);
    if (state != QValidator::Acceptable)
        return state;
    const double value = *Tqn::readTypedNumber(input.toStdString(), m_decimalSign);
    // A number out of range stays Intermediate: with a minimum of 10, the "4" on the way to "48"
    // must remain typable.
    return value >= minimum() && value <= maximum() ? QValidator::Acceptable : QValidator::Intermediate;
}

void TypedDoubleSpinBox::fixup(QString& /*input*/) const { }

double TypedDoubleSpinBox::valueFromText(const QString& text) const
{
    // Text that is no number yields the box's present value.
    return Tqn::readTypedNumber(text.toStdString(), m_decimalSign).valueOr(value());
}

QString TypedDoubleSpinBox::textFromValue(double number) const
{
    return QString::fromStdString(Tqn::formatTypedNumber(number, decimals(), m_decimalSign));
}

} // namespace QuoteModule
