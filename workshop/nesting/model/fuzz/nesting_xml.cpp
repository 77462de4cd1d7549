// The nesting readers on arbitrary documents: every input reads or fails with a failure,
// without crashing or leaking. What reads is written again and its overlaps recomputed, so
// that whatever a reader lets through is usable by the operations.

#include <cstdint>
#include <exception>
#include <memory>
#include <string_view>
#include <vector>

#include "base/xml/XmlArchive.h"
#include "workshop/nesting/model/NestingXml.h"

namespace {

QImage noPicture(const Tqn::Slab&)
{
    return {};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 17))
        return 0;
    // Through the archive, whose loader refuses deep nesting before the parser recurses.
    std::unique_ptr<Tqn::XmlArchive> archive;
    try {
        archive = std::make_unique<Tqn::XmlArchive>(
            Tqn::XmlArchive::save(std::string_view(reinterpret_cast<const char*>(data), size)));
    }
    catch (const std::exception&) {
        return 0;
    }
    const Tqn::XmlDocument& doc = archive->document();
    const Tqn::XmlNode* root = doc.first_node();
    if (root == nullptr)
        return 0;
    std::vector<Tqn::CuttingOperationPtr> operations;
    Tqn::Result<Tqn::Nesting> nesting = Tqn::readNestingElement(root, &noPicture, &operations);
    if (nesting.ok() && nesting->items.size() <= 64) {
        Tqn::Nesting& n = *nesting;
        for (size_t i = 0; i < n.items.size(); ++i)
            n.updateItemOverlaps(static_cast<int32_t>(i));
        (void)n.hasOverlaps();
        Tqn::XmlDocument out;
        Tqn::XmlNode* element = Tqn::xmlAppendChild(out, &out, "nesting");
        Tqn::writeNestingVersion(out, element);
        Tqn::writeNesting(out, element, n);
    }
    Tqn::Result<Tqn::Slab> slab = Tqn::readSlabElement(root, &noPicture);
    if (slab.ok()) {
        Tqn::Nesting n;
        n.addSlab(*slab);
        (void)slab->mirrored();
    }
    return 0;
}
