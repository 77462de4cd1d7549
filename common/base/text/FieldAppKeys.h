#pragma once

// Keys of the field application's settings store (organisation "Dravik", application
// "Tracelon") that the workshop program writes before it starts the field application with a
// measuring configuration. Both programs name them from here.

namespace Tqn::FieldAppKeys {

inline constexpr char kOrganisation[] = "Dravik";
inline constexpr char kApplication[] = "Tracelon";

inline constexpr char kPrjAttrDefinitions[] = "PrjAttrDefinitions";
inline constexpr char kMsrAttrDefinitions[] = "MsrAttrDefinitions";
inline constexpr char kPdfDefinitions[] = "PdfDefinitions";
inline constexpr char kPdfExpLogo[] = "PdfExpLogo";
inline constexpr char kZUviLibLast[] = "ZUviLibLast";
inline constexpr char kCutoutLast[] = "CutoutLast";

} // namespace Tqn::FieldAppKeys
