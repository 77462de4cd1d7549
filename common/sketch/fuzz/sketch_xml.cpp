// The sketch and sketch-list XML readers on arbitrary documents: every input either reads or raises
// Tqn::XmlReadError (or the parser's error), without crashing or leaking. What was read is
// written again and picked in, so that values a reader lets through are usable.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "base/xml/XmlDepth.h"
#include "sketch/ClosedOutline.h"
#include "sketch/ShapeBytes.h"
#include "sketch/SketchHitTest.h"
#include "sketch/SketchList.h"
#include "sketch/SketchXml.h"

namespace {

void use(const Tqn::Sketch& sketch)
{
    Tqn::XmlDocument out;
    Tqn::xmlWriteSketchWithPools(out, Tqn::xmlAppendChild(out, &out, "root"), sketch);
    const Tqn::SketchHitTest test(&sketch, 15);
    const auto hit = test.pick({ 0.0, 0.0 }, 10.0);
    (void)hit.position();
    (void)hit.curve();
    (void)hit.displayInfo();
    (void)sketch.hasVertexAt({ 0.0, 0.0 });
    (void)sketch.openEnds();
    // Read pieces are measured and priced: the closed-outline rule meets whatever a file holds.
    (void)Tqn::stoneArea(sketch, Tqn::CutoutOpenings::TakenAway);
    (void)Tqn::stoneArea(sketch, Tqn::CutoutOpenings::LeftIn);
    // And cut where a cutout lies across their edge, as Create piece cuts them.
    (void)Tqn::stoneCutAtTheEdge(sketch, Tqn::closedOutlines(sketch));
    for (const auto& c : sketch.contours) {
        for (size_t i = 0; i < c->size(); ++i)
            (void)c->profile(i);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The parser recurses per element; documents reach the readers through loaders that refuse
    // deep nesting, and so does this target.
    if (size > (1u << 16) || Tqn::xmlNestingDepth(reinterpret_cast<const char*>(data), size) > 256)
        return 0;
    {
        // The same bytes as a stored shape (archived form); answers false, never throws.
        const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
        std::vector<Tqn::SketchContour> contours;
        (void)Tqn::readContours(bytes, contours);
        std::vector<Tqn::CompositeCurve2D> curves;
        (void)Tqn::readCurves(bytes, curves);
    }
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
    try {
        use(Tqn::xmlReadSketchWithPools(root));
    }
    catch (const Tqn::XmlReadError&) {
    }
    try {
        Tqn::SketchList list;
        Tqn::xmlReadElements(root, list);
        for (const auto& e : list.elements)
            use(*e.sketch);
    }
    catch (const Tqn::XmlReadError&) {
    }
    try {
        Tqn::SketchContour c;
        Tqn::xmlReadSketchContour(root, c, {}, {});
        for (size_t i = 0; i < c.size(); ++i)
            (void)c.displayInfo(i);
    }
    catch (const Tqn::XmlReadError&) {
    }
    try {
        (void)Tqn::xmlReadFeature(root).transformed(Tqn::Transformation2D {});
    }
    catch (const Tqn::XmlReadError&) {
    }
    return 0;
}
