// The reader of the rpm program's package records on any bytes: it must never crash, and what it
// reads keeps its texts bounded and free of control characters.
#include "packages/RpmQuery.h"

#include <cstdint>
#include <cstdlib>

namespace {

void checkText(const UlvRpm::Text& text)
{
    if (!text)
        return;
    if (text->size() > UlvRpm::kMaxText)
        std::abort();
    for (const char c : *text)
        if (static_cast<unsigned char>(c) < 0x20)
            std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const Tqn::Result<UlvRpm::PackageList> list = UlvRpm::parseRpmQuery(bytes);
    if (!list.ok())
        return 0;
    for (int i = 0; i < list->count(); ++i) {
        const UlvRpm::Package& p = (*list)[i];
        checkText(p.name());
        checkText(p.version());
        checkText(p.group);
        for (const UlvRpm::CapabilityList* l : { &p.provides, &p.requirements, &p.conflicts, &p.obsoletes })
            for (const UlvRpm::Capability& c : l->items) {
                checkText(c.name);
                checkText(c.version);
                if (c.package != &p)
                    std::abort();
            }
    }
    return 0;
}
