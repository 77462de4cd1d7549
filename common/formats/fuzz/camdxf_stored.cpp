// Feeds arbitrary XML text to the reader of the stored machine configuration
// (the text the ".camDxfCfg" archive holds).
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

#include "base/xml/XmlArchive.h"
#include "formats/CamDxfConfiguration.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    try {
        Tqn::XmlArchive archive(Tqn::XmlArchive::save(std::string(reinterpret_cast<const char*>(data), size)));
        const camdxf::Configuration c = camdxf::readConfigurationDocument(&archive.document());
        for (const auto& p : c.properties)
            p->valueText();
    }
    catch (const std::exception&) {
        // Every fault of the input ends in an exception the callers catch.
    }
    return 0;
}
