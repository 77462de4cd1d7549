#pragma once
// A line edit for one typed number in the user's number format and units, checked against
// optional bounds: a bad or missing value gets a red border, and a tool tip while typing.

#include "base/text/ValueFormatterValue.h"

#include <QtCore/QString>
#include <QtWidgets/QLineEdit>

namespace Tqn {

class ValueFormatter;

struct ValueRange {
    // minMode / maxMode: 0 inclusive, 1 exclusive, anything else not checked.
    Value min;
    Value max;
    int minMode = 0;
    int maxMode = 0;

    enum Status : int {
        Valid = 0,
        NoValue = 1,
        BelowMin = 2,
        NotAboveMin = 3,
        AboveMax = 4,
        NotBelowMax = 5,
    };
    // Integers compare as signed 64-bit numbers, decimals as doubles; an empty bound passes.
    int check(const Value& v) const;
};

class ValueEdit : public QLineEdit {
    Q_OBJECT
public:
    static constexpr int kToolTipDelayMs = 300;

    explicit ValueEdit(QWidget* parent = nullptr);

    // Set by the owner before any value is shown (normally the application's formatter).
    void setFormatter(const ValueFormatter* formatter) { m_formatter = formatter; }
    const ValueFormatter* formatter() const { return m_formatter; }
    void setType(int type) { m_type = type; }
    int type() const { return m_type; }
    ValueRange& range() { return m_range; }
    const ValueRange& range() const { return m_range; }
    void setRange(const ValueRange& range)
    {
        m_range = range;
        checkRange();
    }
    int status() const { return m_status; }

    // Shows v and commits it.
    void setValue(const Value& v);
    // The typed value, or the committed one when nothing parses.
    Value value() const;
    bool isModified() const;
    // Nothing typed (as opposed to a text that is no number).
    bool isEmpty() const;
    // Null when valid; otherwise focuses and selects the edit and returns the message.
    QString inputError();
    void checkRange();

signals:
    void valueChanged();

public slots:
    void onTextEdited(const QString& text);
    void onShowToolTip();

private:
    std::string currentText(const Value& v) const;
    QString boundText(int status) const;

    const ValueFormatter* m_formatter = nullptr;
    int m_type = 0;
    Value m_value;
    Value m_committedValue;
    ValueRange m_range;
    int m_status = ValueRange::NoValue;
};

} // namespace Tqn
