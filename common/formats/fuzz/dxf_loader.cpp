// Feeds arbitrary bytes to the DXF loader and chains what it collected into contours, as the
// insert-file dialog does. Besides crashes, leaks and hangs it catches elements that are not
// finite and contours that lose or invent elements.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "formats/DxfLoader.h"
#include "formats/ElementChains.h"

namespace {

void require(bool ok)
{
    if (!ok)
        std::abort();
}

bool finite(const Ulv::Vec3& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Tqn::DxfLoader loader;
    loader.setUnitlessFactor(25.4);
    // Block bombs are cut short sooner than in the programs, so that a run stays quick.
    loader.setBlockBudget(100000);
    if (!loader.loadBytes(reinterpret_cast<const char*>(data), size))
        return 0;
    Ulv::ElemList all;
    for (const Tqn::DxfLoader::Layer& layer : loader.layers()) {
        Ulv::ElemList::Node* const head = layer.elements.head();
        for (Ulv::ElemList::Node* n = head; n; n = n->next == head ? nullptr : n->next) {
            require(n->value && finite(n->value->getStartPnt()) && finite(n->value->getEndPnt()));
            all.append(n->value->cloneUnique());
        }
    }
    const int32_t count = all.count();
    int32_t chained = 0;
    for (const auto& contour : Tqn::chainIntoContours(all)) {
        require(contour && !contour->isEmpty());
        chained += contour->elementCount();
    }
    require(all.isEmpty() && chained == count);
    return 0;
}
