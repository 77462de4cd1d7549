#pragma once

// The typed value that property values travel as between the database, the
// formatter, editors and filters. It lives in the base library because the
// program-wide formatter (no widgets) formats and parses it; the widget
// library's property code uses this one type.

#include <QtCore/QString>

#include <cstdint>
#include <string>

namespace Tqn {

class Value {
public:
    enum Kind : int {
        Empty = 0,
        YesNo = 1,
        Integer = 2,
        Decimal = 3,
        Text = 4, // UTF-8 text or raw bytes
        TimePoint = 5, // milliseconds since 1970-01-01 00:00 UTC, or since midnight for times of day
    };

    Value() = default;

    static Value fromBool(bool b);
    static Value fromInteger(int64_t i);
    static Value fromDecimal(double d);
    static Value fromText(std::string bytes);
    static Value fromTimePoint(int64_t milliseconds);

    Kind kind() const { return m_kind; }
    bool isEmpty() const { return m_kind == Empty; }

    // Each accessor answers the content of its own kind, a zero value otherwise.
    bool toBool() const { return m_kind == YesNo && m_bool; }
    int64_t toInteger() const { return m_kind == Integer ? m_int : 0; }
    double toDecimal() const { return m_kind == Decimal ? m_double : 0.0; }
    const std::string& text() const { return m_text; }
    int64_t timePoint() const { return m_kind == TimePoint ? m_int : 0; }

    // Same kind and equal contents; decimals by IEEE equality (NaN never equal),
    // texts byte by byte.
    bool operator==(const Value& other) const;
    bool operator!=(const Value& other) const { return !(*this == other); }

    // The zero-terminated bytes of a text value; null for a null pointer and
    // for every other kind.
    static const char* textData(const Value* value);

private:
    Kind m_kind = Empty;
    bool m_bool = false;
    int64_t m_int = 0;
    double m_double = 0.0;
    std::string m_text;
};

// A text value holding the UTF-8 of s; an empty string still gives a text value.
Value makeTextValue(const QString& s);

} // namespace Tqn
