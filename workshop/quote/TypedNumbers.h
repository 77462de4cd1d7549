#pragma once
// Numbers in the Quote module's fields as the program's language writes them: "48,33" in
// German, "48.33" in English. A field shows its number with the language's decimal sign and
// reads what is typed with it; the other sign is taken only as a thousands separator between
// groups of three ("1.234,50"), and anything else is no number, never a number with a
// separator dropped. Texts in files and tables stay locale-free. The numbers are read and
// written by base/text/TypedText.h; here are the field's parts that Qt asks for.

#include <QtCore/QString>
#include <QtGui/QValidator>
#include <QtWidgets/QDoubleSpinBox>

namespace QuoteModule {

// A number (Acceptable), what may become one while it is typed (Intermediate), or text that
// never will (Invalid).
QValidator::State typedNumberState(const QString& input, char decimalSign);

// Lets through what may become a number while it is typed (digits, the two signs, a leading
// minus, blanks): the field's owner reads it on leaving the field or on OK and refuses it
// there with its own words. Nothing is fixed up on the way, so no separator is dropped.
class TypedNumberValidator : public QValidator {
    Q_OBJECT
public:
    TypedNumberValidator(char decimalSign, QObject* parent);
    State validate(QString& input, int& pos) const override;

private:
    char m_decimalSign;
};

// A spin box of a number in the program's language: shown with its decimal sign and read as
// Tqn::readTypedNumber reads it, so that a separator where the language would not put one makes no
// number (Qt's own box drops it: "0,935" in English would be a rate of 935).
class TypedDoubleSpinBox : public QDoubleSpinBox {
    Q_OBJECT
public:
    explicit TypedDoubleSpinBox(QWidget* parent);

    QValidator::State validate(QString& input, int& pos) const override;
    // Nothing is fixed up: Qt's box takes the thousands separators out of a text that is no
    // number, which is how "1,5" became 15.
    void fixup(QString& input) const override;
    double valueFromText(const QString& text) const override;
    QString textFromValue(double value) const override;

private:
    char m_decimalSign;
};

} // namespace QuoteModule
