#pragma once
// The property type codes 0 to 19 and the conversions between a typed value, the variant
// shown by views and editors, and the stored column value.

#include "base/text/ValueFormatterValue.h"

#include <QtCore/QByteArray>
#include <QtCore/QDate>
#include <QtCore/QVariant>

#include <cstdint>

namespace Tqn {

struct Property;

namespace PropertySentinel {
inline constexpr int64_t kEmptyBool = -1;
inline constexpr int32_t kEmptyInteger = INT32_MIN;
inline constexpr double kEmptyReal = -1e300;
inline constexpr int64_t kEmptyDate = INT64_MIN;
inline constexpr int64_t kEmptyTime = -1;
inline constexpr int64_t kBlackArgb = 0xFF000000LL;
} // namespace PropertySentinel

inline constexpr int kPropertyTypeCount = 20;
inline bool isValidPropertyType(int type)
{
    return type >= 0 && type < kPropertyTypeCount;
}

// Texts, data and images have no stored empty value: NULL marks them empty.
bool isNullWhenEmpty(int type);
// The types stored as a real number (lengths, areas, prices, angles, plain numbers, resolution).
bool isRealPropertyType(int type);
// A stored real as a typed value: the empty-real sentinel gives an empty value.
Value decimalPropertyValue(double stored);

QVariant variantToSqlValue(const QVariant& value, int type);
QVariant sqlValueToVariant(int type, const QVariant& stored);
Value variantToPropertyValue(const QVariant& value, int type);
// Fills the variant from a typed value; an empty value or invalid type leaves it unchanged.
void propertyValueToVariant(QVariant& variant, int type, const Value& value);

QVariant propertyToVariant(const Property& property);
QVariant dateToVariant(const QDate& date);
Value makeDataValue(const QByteArray& bytes);

} // namespace Tqn
