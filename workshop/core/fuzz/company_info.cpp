// The shop's record as "CompanyInfo.ini" holds it, given as the archive's XML text: a damaged
// record throws, never crashes, and a logo name that survives the check is a plain file name.
#include "base/xml/XmlArchive.h"
#include "workshop/core/company/CompanyInfo.h"

#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        const Workshop::CompanyInfo info = Workshop::companyInfoFromArchive(Tqn::XmlArchive::save(text));
        static_cast<void>(info.addressLines());
        const QString logo = QString::fromStdString(info.logoFileName);
        if (Workshop::isUsableLogoFileName(logo) && (logo.contains(QLatin1Char('/')) || logo == QLatin1String("..")))
            std::abort();
    }
    catch (const std::exception&) {
    }
    return 0;
}
