#pragma once
// The fixed names of the report generator: the template XML's version and the merge fields
// that every report text may hold between percent signs.

#include <QtCore/QLatin1StringView>

namespace Tqn::ReportNames {

// The version a report template's XML root carries.
inline constexpr QLatin1StringView TemplateVersion { "1.0" };

// Merge fields filled for every report, replaced case-sensitively in this order.
inline constexpr QLatin1StringView Project { "TqnProject" };
inline constexpr QLatin1StringView Measurement { "TqnMeasurement" };
inline constexpr QLatin1StringView Date { "TqnDate" };
inline constexpr QLatin1StringView Time { "TqnTime" };
inline constexpr QLatin1StringView TimeFormat { "hh:mm:ss" };

// Prefixes of the attribute merge fields: "%" prefix attribute-name "%".
inline constexpr QLatin1StringView ProjectAttributePrefix { "Prj" };
inline constexpr QLatin1StringView MeasurementAttributePrefix { "Msr" };

} // namespace Tqn::ReportNames
