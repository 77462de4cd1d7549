#pragma once

#include "workshop/core/settings/Keys.h"

// The settings keys of the Quote module's settings, in the module's group (its name): the
// prices and texts a quote starts with, the PDF's template, header and conditions, and the
// last area unit of each kind of item. The settings pages write them; publishing reads the
// template choice as well.

namespace Workshop::Keys::Quote {

inline constexpr auto& kGroupQuote = Keys::kModuleQuote;
inline constexpr char kPdfTemplatePath[] = "PdfTemplatePath";
inline constexpr char kUsePdfTemplate[] = "UsePdfTemplate";
inline constexpr char kPdfHeader[] = "PdfHeader";
inline constexpr char kTax[] = "Tax";
inline constexpr char kPaymentDays[] = "PaymentDays";
inline constexpr char kTerms[] = "Terms";
inline constexpr char kPayment[] = "Payment";
inline constexpr char kGenTermsAndConditions[] = "GenTermsAndConditions";
inline constexpr char kGenPaymentConditions[] = "GenPaymentConditions";
inline constexpr char kGenCustomerSignature[] = "GenCustomerSignature";
inline constexpr char kGenCompanySignature[] = "GenCompanySignature";
// Followed by the item kind's text.
inline constexpr char kLastUsedAreaPrefix[] = "LastUsedArea";

} // namespace Workshop::Keys::Quote
