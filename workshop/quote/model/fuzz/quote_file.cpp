// The quote file's reader on arbitrary documents (the tax and each file's shares of a row
// included): every input reads or fails, without crashing or leaking, and what reads is
// written again and reads back. The input is the XML text, which
// is archived first so that the fuzzer reaches past the archive's compression.

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "base/xml/XmlArchive.h"
#include "workshop/core/company/CompanyInfo.h"
#include "workshop/quote/model/QuoteData.h"
#include "workshop/quote/model/QuoteFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 17))
        return 0;
    std::string archived;
    try {
        archived = Tqn::XmlArchive::save(std::string_view(reinterpret_cast<const char*>(data), size));
    }
    catch (const std::exception&) {
        return 0;
    }
    const QByteArray bytes(archived.data(), static_cast<qsizetype>(archived.size()));
    QuoteModule::QuoteData quote;
    Workshop::CompanyInfo customer;
    std::vector<Tqn::Property> properties;
    if (QuoteModule::readQuoteFile(bytes, &quote, &customer, &properties)) {
        double sum = 0.0;
        for (const QuoteModule::QuoteItemHolder& item : quote.items)
            sum += item->total() + item->effectiveUnitPrice();
        // The printed figures of whatever numbers the file holds, at its own tax.
        const QuoteModule::QuoteSums sums = QuoteModule::quoteSums(quote);
        sum += sums.total(quote.taxRate.value_or(21.0));
        (void)sum;
        const QByteArray again = QuoteModule::writeQuoteFile(quote, customer, properties);
        QuoteModule::QuoteData back;
        if (again.isEmpty() || !QuoteModule::readQuoteFile(again, &back, nullptr, nullptr)
            || back.items.size() != quote.items.size())
            __builtin_trap();
    }
    // The fields alone, as the explorer reads them.
    (void)QuoteModule::readQuoteFile(bytes, nullptr, nullptr, &properties);
    return 0;
}
