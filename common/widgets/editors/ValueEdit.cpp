/*
 * Parses a number as the user types and checks it against a range. Two values are held: setValue
 * sets both the committed and the current one, while typing replaces only the current one, and
 * isModified compares them. checkRange turns the current value into a status, from which the
 * border, the tool tip and the message of inputError follow. Without a formatter, text is neither
 * parsed nor produced.
 */
#include "widgets/editors/ValueEdit.h"

#include "base/text/ValueFormatter.h"

#include <QtCore/QTimer>
#include <QtWidgets/QToolTip>

#include <compare>

namespace Tqn {

namespace {

const char* const kRedBorder = "QLineEdit { border: 2px solid red; }";

// Integers as signed 64-bit numbers, otherwise as doubles (unordered when either is NaN).
std::partial_ordering compareValues(const Value& a, const Value& b)
{
    if (a.kind() == Value::Integer && b.kind() == Value::Integer) {
        return a.toInteger() <=> b.toInteger();
    }
    // A mixed pair is compared as doubles, so integer 3 lies below decimal 3.5.
    auto asDouble = [](const Value& v) {
        return v.kind() == Value::Integer ? static_cast<double>(v.toInteger()) : v.toDecimal();
    };
    return asDouble(a) <=> asDouble(b);
}

} // namespace

// The minimum is checked before the maximum, and the first bound that fails decides the status.
// With min 10 and minMode 1, the value 10 gives NotAboveMin and 11 goes on to the maximum. An
// empty value gives NoValue even when no bound is set.
int ValueRange::check(const Value& v) const
{
    if (v.isEmpty()) {
        return NoValue;
    }
    // Written as "not v >= min" and so on: a NaN fails every bound that is set.
    if (!min.isEmpty()) {
        const std::partial_ordering c = compareValues(v, min);
        if (minMode == 0 && !(c >= 0)) {
            return BelowMin;
        }
        if (minMode == 1 && !(c > 0)) {
            return NotAboveMin;
        }
    }
    if (!max.isEmpty()) {
        const std::partial_ordering c = compareValues(v, max);
        if (maxMode == 0 && !(c <= 0)) {
            return AboveMax;
        }
        if (maxMode == 1 && !(c < 0)) {
            return NotBelowMax;
        }
    }
    return Valid;
}

ValueEdit::ValueEdit(QWidget* parent)
    : QLineEdit(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    connect(this, &QLineEdit::textEdited, this, &ValueEdit::onTextEdited);
}

std::string ValueEdit::currentText(const Value& v) const
{
    return m_formatter ? formatNumberString(m_type, v, false, *m_formatter) : std::string();
}

void ValueEdit::setValue(const Value& v)
{
    // With both values equal the edit counts as unmodified. setText does not fire textEdited, so
    // onTextEdited does not run and valueChanged is not emitted.
    m_committedValue = v;
    m_value = v;
    setText(m_formatter ? formatValueText(m_type, v, false, *m_formatter) : QString());
    checkRange();
}

Value ValueEdit::value() const
{
    return m_value.isEmpty() ? m_committedValue : m_value;
}

bool ValueEdit::isModified() const
{
    // The number must differ as well as the text: another spelling of the committed number is no
    // modification, and neither is a value out of range.
    return m_status == ValueRange::Valid && text().trimmed().toStdString() != currentText(m_committedValue)
        && m_value != m_committedValue;
}

bool ValueEdit::isEmpty() const
{
    // NoValue covers an edit left blank as well as text that is no number; the text tells them
    // apart.
    return m_status == ValueRange::NoValue && text().trimmed().isEmpty();
}

QString ValueEdit::boundText(int status) const
{
    const Value& bound
        = (status == ValueRange::BelowMin || status == ValueRange::NotAboveMin) ? m_range.min : m_range.max;
    return m_formatter ? formatValueText(m_type, bound, true, *m_formatter) : QString();
}

QString ValueEdit::inputError()
{
    if (m_status == ValueRange::Valid) {
        return QString();
    }
    setFocus();
    selectAll();
    switch (m_status) {
    case ValueRange::BelowMin:
        return tr("Enter a value of at least %1.").arg(boundText(m_status));
    case ValueRange::NotAboveMin:
        return tr("Enter a value larger than %1.").arg(boundText(m_status));
    case ValueRange::AboveMax:
        return tr("Enter a value of at most %1.").arg(boundText(m_status));
    case ValueRange::NotBelowMax:
        return tr("Enter a value smaller than %1.").arg(boundText(m_status));
    default:
        return tr("Enter a value.");
    }
}

void ValueEdit::onTextEdited(const QString& newText)
{
    const std::string t = newText.trimmed().toStdString();
    // Text equal to the held value's own text is not parsed, so a value with more digits than its
    // text shows is not replaced by the shorter one.
    if (t == currentText(m_value)) {
        return;
    }
    const Value parsed = m_formatter ? parseNumber(t, m_type, *m_formatter) : Value();
    if (parsed != m_value) {
        m_value = parsed;
        checkRange();
        emit valueChanged();
    }
}

// setValue, setRange and typing end up here; code that changes a bound through range() has to call
// this itself.
void ValueEdit::checkRange()
{
    const int s = m_range.check(m_value);
    if (s == m_status) {
        return;
    }
    setStyleSheet(s == ValueRange::Valid ? QString() : QString::fromLatin1(kRedBorder));
    // This relies on the order of the Status numbers: 0 and 1 have no bound to name in a tool tip,
    // 2 and above do.
    if (s <= ValueRange::NoValue) {
        if (m_status >= ValueRange::BelowMin) {
            setToolTip(QString());
            QToolTip::hideText();
        }
        m_status = s;
        return;
    }
    // The timer starts only on entering the out-of-range states. Going from BelowMin straight to
    // AboveMax changes the tool tip's text but starts no second timer.
    if (m_status <= ValueRange::NoValue) {
        QTimer::singleShot(kToolTipDelayMs, this, &ValueEdit::onShowToolTip);
    }
    switch (s) {
    case ValueRange::BelowMin:
        setToolTip(tr("Value must be at least %1.").arg(boundText(s)));
        break;
    case ValueRange::NotAboveMin:
        setToolTip(tr("Value must be larger than %1.").arg(boundText(s)));
        break;
    case ValueRange::AboveMax:
        setToolTip(tr("Value must be at most %1.").arg(boundText(s)));
        break;
    default:
        setToolTip(tr("Value must be smaller than %1.").arg(boundText(s)));
        break;
    }
    m_status = s;
}

void ValueEdit::onShowToolTip()
{
    // The status is tested again because the value may have come back into range during the 300 ms
    // delay.
    if (m_status >= ValueRange::BelowMin) {
        QToolTip::showText(mapToGlobal(QPoint(rect().right(), rect().top())), toolTip(), this);
    }
}

} // namespace Tqn
