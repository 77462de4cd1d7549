// The nesting file's reader on arbitrary documents: every input reads or fails, without
// crashing or leaking, and what reads is written again. The input is the XML text, which is
// archived first so that the fuzzer reaches past the archive's checksum.

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

#include "base/xml/XmlArchive.h"
#include "workshop/nesting/model/NestingFile.h"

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
    Tqn::Nesting nesting;
    Tqn::SketchList sawLayouts;
    std::vector<Tqn::Property> properties;
    std::vector<Tqn::CustomItem> customItems;
    std::vector<Tqn::CuttingOperationPtr> operations;
    const NestingModule::NestingFileParts all { &nesting, &sawLayouts, &properties, &customItems, &operations };
    if (NestingModule::readNestingFile(bytes, {}, all).ok() && nesting.items.size() <= 64)
        (void)NestingModule::writeNestingFile(nesting, sawLayouts, properties, customItems);
    // The saw layouts alone, as the slab inventory reads them.
    (void)NestingModule::readNestingFile(bytes, {}, { nullptr, &sawLayouts });
    return 0;
}
