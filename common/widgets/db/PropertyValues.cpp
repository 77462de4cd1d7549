/*
 * Converts property values between the stored column value, the QVariant used in the interface and
 * the typed Value. variantToSqlValue and sqlValueToVariant form the database pair,
 * variantToPropertyValue and propertyValueToVariant the pair for Value. Their switches treat the
 * types they do not name as real numbers, so the type code is checked first; otherwise an unknown
 * code would pass as a real. Empty travels as an invalid QVariant and is stored as a sentinel or
 * NULL, except that an empty colour is stored as black and stays black.
 */
#include "widgets/db/PropertyValues.h"

#include "base/Numbers.h"
#include "base/text/ValueFormatter.h"
#include "sketch/Profile.h"

#include <QtCore/QDateTime>
#include <QtCore/QTimeZone>
#include <QtGui/QColor>

namespace Tqn {

namespace {

namespace PT = PropertyType;

QDateTime utcFromMs(int64_t ms)
{
    return QDateTime::fromMSecsSinceEpoch(ms, QTimeZone::utc());
}

QTime timeFromMs(int64_t ms)
{
    // The remainder keeps the argument within int and within one day: 90,000,000 ms leaves
    // 3,600,000, which is 01:00.
    return QTime(0, 0).addMSecs(static_cast<int>(ms % 86400000LL));
}

int64_t dateMs(const QDate& date)
{
    // Midnight is taken in UTC, as utcFromMs reads it back, so the day cannot shift with the local
    // time zone: 1970-01-02 gives 86,400,000.
    return QDateTime(date, QTime(0, 0), QTimeZone::utc()).toMSecsSinceEpoch();
}

QColor colorFromArgb(int64_t argb)
{
    QColor c = QColor::fromRgba(static_cast<QRgb>(static_cast<uint32_t>(argb)));
    // Alpha is forced to opaque: a stored 0x00FF0000 comes out as solid red, and a transparency
    // written by variantToSqlValue does not come back.
    c.setAlpha(255);
    return c;
}

} // namespace

bool isNullWhenEmpty(int type)
{
    return type == PT::Text || type == PT::Data || type == PT::Image || type == PT::MultilineText;
}

bool isRealPropertyType(int type)
{
    switch (type) {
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

Value decimalPropertyValue(double stored)
{
    if (Ulv::exactlyEqual(stored, PropertySentinel::kEmptyReal))
        return {};
    return Value::fromDecimal(stored);
}

// Only an invalid variant counts as empty. A valid one that does not fit the type is stored as
// whatever Qt converts it to, so the text "abc" in a real field becomes 0.0.
QVariant variantToSqlValue(const QVariant& value, int type)
{
    if (!isValidPropertyType(type))
        return {};
    const bool valid = value.isValid();
    switch (type) {
    case PT::YesNo:
        return valid ? QVariant(qlonglong(value.toBool() ? 1 : 0)) : QVariant(qlonglong(PropertySentinel::kEmptyBool));
    case PT::Integer:
        // -2147483648 is the empty mark, so that number itself reads back as empty.
        return valid ? value : QVariant(PropertySentinel::kEmptyInteger);
    case PT::Text:
    case PT::Data:
    case PT::Image:
    case PT::MultilineText:
        return value;
    case PT::Date:
        return valid ? QVariant(qlonglong(dateMs(value.toDate()))) : QVariant(qlonglong(PropertySentinel::kEmptyDate));
    case PT::Time:
        // Milliseconds since midnight, 5,400,000 for 01:30; no time of day is negative, which
        // leaves -1 free for empty.
        return valid ? QVariant(qlonglong(QTime(0, 0).msecsTo(value.toTime())))
                     : QVariant(qlonglong(PropertySentinel::kEmptyTime));
    case PT::DateTime:
        return valid ? QVariant(qlonglong(value.toDateTime().toMSecsSinceEpoch()))
                     : QVariant(qlonglong(PropertySentinel::kEmptyDate));
    case PT::Color:
        return valid ? QVariant(qlonglong(value.value<QColor>().rgba()))
                     : QVariant(qlonglong(PropertySentinel::kBlackArgb));
    default:
        return valid ? QVariant(value.toDouble()) : QVariant(PropertySentinel::kEmptyReal);
    }
}

QVariant sqlValueToVariant(int type, const QVariant& stored)
{
    if (!stored.isValid() || stored.isNull() || !isValidPropertyType(type))
        return {};
    switch (type) {
    case PT::YesNo: {
        const qlonglong v = stored.toLongLong();
        if (v == 0)
            return QVariant(false);
        if (v == 1)
            return QVariant(true);
        return {};
    }
    case PT::Integer: {
        bool ok = false;
        const qlonglong v = stored.toLongLong(&ok);
        if (!ok || v == PropertySentinel::kEmptyInteger)
            return {};
        return QVariant(v);
    }
    case PT::Date:
    case PT::DateTime: {
        bool ok = false;
        const qlonglong v = stored.toLongLong(&ok);
        if (!ok || v == PropertySentinel::kEmptyDate)
            return {};
        const QDateTime dt = utcFromMs(v);
        return type == PT::Date ? QVariant(dt.date()) : QVariant(dt);
    }
    case PT::Time: {
        bool ok = false;
        const qlonglong v = stored.toLongLong(&ok);
        if (!ok || v == PropertySentinel::kEmptyTime || v < 0)
            return {};
        return QVariant(timeFromMs(v));
    }
    case PT::Color:
        // There is no empty mark to test: the black written for a missing colour comes back as a
        // real colour.
        return QVariant(colorFromArgb(stored.toLongLong()));
    case PT::Text:
    case PT::Data:
    case PT::Image:
    case PT::MultilineText:
        return stored;
    default:
        // Only the test converts to double; the stored variant is handed on with the type it
        // arrived in.
        if (Ulv::exactlyEqual(stored.toDouble(), PropertySentinel::kEmptyReal))
            return {};
        return stored;
    }
}

Value variantToPropertyValue(const QVariant& value, int type)
{
    if (!value.isValid() || !isValidPropertyType(type))
        return {};
    switch (type) {
    case PT::YesNo:
        return Value::fromBool(value.toBool());
    case PT::Integer:
    case PT::Image:
        return Value::fromInteger(value.toLongLong());
    case PT::Text:
    case PT::MultilineText:
        return Value::fromText(value.toString().toStdString());
    case PT::Data: {
        const QByteArray b = value.toByteArray();
        // The length is passed explicitly so that zero bytes inside the data do not cut it short.
        return Value::fromText(std::string(b.constData(), static_cast<size_t>(b.size())));
    }
    case PT::Date:
        return Value::fromTimePoint(dateMs(value.toDate()));
    case PT::Time:
        return Value::fromTimePoint(QTime(0, 0).msecsTo(value.toTime()));
    case PT::DateTime:
        // The instant is kept but not the zone: propertyValueToVariant gives the same moment back
        // in UTC.
        return Value::fromTimePoint(value.toDateTime().toMSecsSinceEpoch());
    case PT::Color:
        return Value::fromInteger(static_cast<int64_t>(value.value<QColor>().rgba()));
    default:
        return Value::fromDecimal(value.toDouble());
    }
}

void propertyValueToVariant(QVariant& variant, int type, const Value& value)
{
    // A caller that reuses a variant must clear it first, or the former value remains.
    if (value.isEmpty() || !isValidPropertyType(type))
        return;
    switch (type) {
    case PT::YesNo:
        variant = QVariant(value.toBool());
        return;
    case PT::Integer:
    case PT::Image:
        variant = QVariant(qlonglong(value.toInteger()));
        return;
    case PT::Text:
    case PT::MultilineText:
        variant = QVariant(QString::fromStdString(value.text()));
        return;
    case PT::Data:
        variant = QVariant(QByteArray(value.text().data(), static_cast<qsizetype>(value.text().size())));
        return;
    case PT::Date:
        variant = QVariant(utcFromMs(value.timePoint()).date());
        return;
    case PT::DateTime:
        variant = QVariant(utcFromMs(value.timePoint()));
        return;
    case PT::Time:
        variant = QVariant(timeFromMs(value.timePoint()));
        return;
    case PT::Color:
        variant = QVariant(colorFromArgb(value.toInteger()));
        return;
    default:
        variant = QVariant(value.toDecimal());
        return;
    }
}

QVariant propertyToVariant(const Property& property)
{
    QVariant v;
    propertyValueToVariant(v, property.type, property.value);
    return v;
}

QVariant dateToVariant(const QDate& date)
{
    // A QVariant that wraps an invalid QDate is itself valid, and variantToSqlValue would then
    // store a date instead of the empty mark.
    return date.isValid() ? QVariant(date) : QVariant();
}

Value makeDataValue(const QByteArray& bytes)
{
    return Value::fromText(std::string(bytes.constData(), static_cast<size_t>(bytes.size())));
}

} // namespace Tqn
