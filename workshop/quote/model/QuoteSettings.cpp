/*
 * Reads quote defaults from the application settings and stores the last used area type for each
 * source. The constructor opens the group once, and every later key resolves inside it. Numeric
 * getters fall back to their default when the stored value does not convert.
 */
#include "workshop/quote/model/QuoteSettings.h"

#include "workshop/quote/model/QuoteData.h"
#include "workshop/quote/model/QuoteModelKeys.h"

#include <QtCore/QCoreApplication>

#include <cmath>

namespace QuoteModule {

namespace {

QString key(const char* name)
{
    return QString::fromLatin1(name);
}

} // namespace

QuoteSettings::QuoteSettings(const QString& subgroup)
{
    beginGroup(key(Workshop::Keys::Quote::kGroupQuote));
    // A non-empty subgroup nests inside the quote group, so its values are separate from those
    // read without one.
    if (!subgroup.isEmpty())
        beginGroup(subgroup);
}

double QuoteSettings::tax() const
{
    bool ok = false;
    const double stored = value(key(Workshop::Keys::Quote::kTax), kDefaultTax).toDouble(&ok);
    // The text "nan" or "inf" converts with ok set, so only the finite check keeps it out of price
    // calculations.
    return ok && std::isfinite(stored) ? stored : kDefaultTax;
}

int QuoteSettings::paymentDays() const
{
    bool ok = false;
    const int stored = value(key(Workshop::Keys::Quote::kPaymentDays), kDefaultPaymentDays).toInt(&ok);
    // Only failed conversion gives the default; zero and negative numbers pass through.
    return ok ? stored : kDefaultPaymentDays;
}

QString QuoteSettings::pdfHeader() const
{
    // The fallback is translated at each call, and a stored empty header still wins over it.
    return value(
        key(Workshop::Keys::Quote::kPdfHeader), QCoreApplication::translate("QuoteSettings", "Estimate Proposal"))
        .toString();
}

QString QuoteSettings::pdfTemplatePath() const
{
    return value(key(Workshop::Keys::Quote::kPdfTemplatePath)).toString();
}

QString QuoteSettings::terms() const
{
    return value(key(Workshop::Keys::Quote::kTerms)).toString();
}

QString QuoteSettings::payment() const
{
    return value(key(Workshop::Keys::Quote::kPayment)).toString();
}

QString QuoteSettings::lastUsedAreaKey(int32_t source)
{
    // Sources with equal type texts would share one entry.
    return key(Workshop::Keys::Quote::kLastUsedAreaPrefix) + QuoteItem::typeText(source);
}

int QuoteSettings::lastUsedArea(int32_t source) const
{
    bool ok = false;
    const int stored = value(lastUsedAreaKey(source), kDefaultArea).toInt(&ok);
    return ok ? stored : kDefaultArea;
}

void QuoteSettings::setLastUsedArea(int32_t source, int areaType)
{
    setValue(lastUsedAreaKey(source), areaType);
}

} // namespace QuoteModule
