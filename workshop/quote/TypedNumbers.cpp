#include "workshop/quote/TypedNumbers.h"

#include "base/text/NumberText.h"
#include "workshop/core/settings/HostSettings.h"

namespace QuoteModule {

namespace {

// The locale of the language a stored name ("Deutsch", "English") names: its own name for
// itself or its English one; the C locale when no language has that name.
QLocale localeOfLanguage(const QString& name)
{
    for (int l = QLocale::C + 1; l <= QLocale::LastLanguage; ++l) {
        const auto language = static_cast<QLocale::Language>(l);
        const QLocale locale(language);
        if (locale.language() != language)
            continue;
        if (locale.nativeLanguageName().compare(name, Qt::CaseInsensitive) == 0
            || QLocale::languageToString(language).compare(name, Qt::CaseInsensitive) == 0)
            return locale;
    }
    return QLocale::c();
}

QLocale programLocale()
{
    // Looked up once per language name: the name only changes in the settings.
    thread_local QString name;
    thread_local QLocale locale = QLocale::c();
    const QString language = Workshop::hostLanguage();
    if (language != name) {
        name = language;
        locale = localeOfLanguage(language);
    }
    return locale;
}

} // namespace

QValidator::State typedNumberState(const QString& input, char decimalSign)
{
    if (readTypedNumber(input, decimalSign))
        return QValidator::Acceptable;
    for (const QChar c : input) {
        if ((c < QLatin1Char('0') || c > QLatin1Char('9')) && c != QLatin1Char('.') && c != QLatin1Char(',')
            && c != QLatin1Char('-') && c != QLatin1Char('+') && c != QLatin1Char(' '))
            return QValidator::Invalid;
    }
    return QValidator::Intermediate;
}

char programDecimalSign()
{
    const QString point = programLocale().decimalPoint();
    return point == QStringLiteral(",") ? ',' : '.';
}

std::optional<double> readTypedNumber(const QString& text, char decimalSign)
{
    return Tqn::parseTypedNumber(text.toStdString(), decimalSign);
}

QString typedForm(const QString& localeFree, char decimalSign)
{
    QString text = localeFree;
    if (decimalSign == ',')
        text.replace(QLatin1Char('.'), QLatin1Char(','));
    return text;
}

QString typedFixed(double value, int decimals, char decimalSign)
{
    return typedForm(QString::fromStdString(Tqn::formatFixed(value, decimals)), decimalSign);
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
    , m_decimalSign(programDecimalSign())
{
}

QValidator::State TypedDoubleSpinBox::validate(QString& input, int& /*pos*/) const
{
    const QValidator::State state = typedNumberState(input, m_decimalSign);
    if (state != QValidator::Acceptable)
        return state;
    const double value = *readTypedNumber(input, m_decimalSign);
    return value >= minimum() && value <= maximum() ? QValidator::Acceptable : QValidator::Intermediate;
}

void TypedDoubleSpinBox::fixup(QString& /*input*/) const { }

double TypedDoubleSpinBox::valueFromText(const QString& text) const
{
    return readTypedNumber(text, m_decimalSign).value_or(value());
}

QString TypedDoubleSpinBox::textFromValue(double number) const
{
    return typedFixed(number, decimals(), m_decimalSign);
}

} // namespace QuoteModule
