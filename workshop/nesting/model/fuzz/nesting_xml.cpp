// The nesting readers on arbitrary documents: every input reads or fails with a failure,
// without crashing or leaking. What reads is written again and its overlaps recomputed, so
// that whatever a reader lets through is usable by the operations.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "base/xml/XmlArchive.h"
#include "workshop/nesting/model/NestingXml.h"

namespace {

// The archive loader refuses deep nesting before the parser recurses; so does this target.
int roughDepth(const uint8_t* data, size_t size)
{
    int depth = 0, deepest = 0;
    for (size_t i = 0; i + 1 < size; ++i) {
        if (data[i] == '<' && data[i + 1] != '/' && data[i + 1] != '!' && data[i + 1] != '?')
            deepest = std::max(deepest, ++depth);
        else if ((data[i] == '<' && data[i + 1] == '/') || (data[i] == '/' && data[i + 1] == '>'))
            --depth;
    }
    return deepest;
}

QImage noPicture(const Tqn::Slab&)
{
    return {};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 17) || roughDepth(data, size) > 256)
        return 0;
    std::vector<char> text(data, data + size);
    text.push_back('\0');
    Tqn::XmlDocument doc;
    try {
        doc.parse<0>(text.data());
    }
    catch (const Tqn::XmlParseError&) {
        return 0;
    }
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
