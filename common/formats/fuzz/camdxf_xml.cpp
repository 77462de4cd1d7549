// Feeds arbitrary bytes to the importer of the machine maker's configuration
// XML. A failed import must explain itself; a good one must hold values the
// model can use.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <QtCore/QBuffer>

#include "formats/CamDxfConfigurationXml.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    camdxf::Configuration configuration;
    camdxf::ConfigurationXml reader;
    const bool ok = reader.readDevice(buffer, QStringLiteral("fuzz"), configuration);
    if (ok != reader.errorString().isEmpty())
        std::abort();
    for (const auto& p : configuration.properties) {
        p->isValid();
        p->valueText();
        if (auto* l = dynamic_cast<const camdxf::TextListProperty*>(p.get())) {
            if (l->selectedIndex >= static_cast<int64_t>(l->items.size()))
                std::abort();
        }
    }
    for (const auto& m : configuration.macros) {
        if (m.name.empty() || m.profile.empty() || m.side < 0 || m.side > 2 || m.direction < 0 || m.direction > 2)
            std::abort();
    }
    return 0;
}
