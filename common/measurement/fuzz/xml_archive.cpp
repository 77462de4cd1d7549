// The XML archive of a measurement record comes from files: any stored bytes
// must parse, or fail with the stream or parse error, and a parsed document must
// store and parse again.

#include <cstddef>
#include <cstdint>
#include <exception>

#include "base/Exceptions.h"
#include "base/xml/XmlHelpers.h"
#include "measurement/MsrReportContent.h"
#include "measurement/MsrXmlArchive.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TqnSD::MsrXmlArchive archive;
    archive.setStored(reinterpret_cast<const char*>(data), size);
    try {
        archive.parse();
    }
    catch (const Ulv::StreamCorruptedException&) {
        return 0;
    }
    catch (const Tqn::XmlParseError&) {
        return 0;
    }
    if (const Tqn::XmlNode* items = archive.document().first_node("reportItemList")) {
        try {
            (void)TqnSD::MsrReportContent::readXml(items);
        }
        catch (const Tqn::XmlReadError&) {
        }
    }
    archive.storeBytes();
    TqnSD::MsrXmlArchive again;
    again.setStored(archive.storedData(), static_cast<size_t>(archive.storedSize()));
    again.parse();
    return 0;
}
