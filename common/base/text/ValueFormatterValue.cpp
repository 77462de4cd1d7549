/*
 * Builds and compares tagged values: each factory sets the kind and the one member that belongs to
 * it, and the kind decides which member is read.
 */
#include "base/text/ValueFormatterValue.h"

#include "base/Numbers.h"

namespace Tqn {

Value Value::fromBool(bool b)
{
    Value v;
    v.m_kind = YesNo;
    v.m_bool = b;
    return v;
}

Value Value::fromInteger(int64_t i)
{
    Value v;
    v.m_kind = Integer;
    v.m_int = i;
    return v;
}

Value Value::fromDecimal(double d)
{
    Value v;
    v.m_kind = Decimal;
    v.m_double = d;
    return v;
}

Value Value::fromText(std::string bytes)
{
    Value v;
    v.m_kind = Text;
    v.m_text = std::move(bytes);
    return v;
}

Value Value::fromTimePoint(int64_t milliseconds)
{
    Value v;
    v.m_kind = TimePoint;
    v.m_int = milliseconds;
    return v;
}

bool Value::operator==(const Value& other) const
{
    // Integer and TimePoint share m_int, so without this test 5 and the time 5 would be equal.
    if (m_kind != other.m_kind) {
        return false;
    }
    switch (m_kind) {
    case Empty:
        return true;
    case YesNo:
        return m_bool == other.m_bool;
    case Integer:
    case TimePoint:
        return m_int == other.m_int;
    case Decimal:
        return Ulv::exactlyEqual(m_double, other.m_double);
    case Text:
        return m_text == other.m_text;
    }
    return false;
}

const char* Value::textData(const Value* value)
{
    if (value == nullptr || value->m_kind != Text) {
        return nullptr;
    }
    // The pointer belongs to the value and is valid only while its text lives unchanged.
    return value->m_text.c_str();
}

Value makeTextValue(const QString& s)
{
    const QByteArray utf8 = s.toUtf8();
    // The size is passed along so that zero bytes inside the text are kept.
    return Value::fromText(std::string(utf8.constData(), static_cast<size_t>(utf8.size())));
}

} // namespace Tqn
