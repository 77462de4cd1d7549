// The XML readers of the geometric forms on arbitrary documents: every input either reads
// or raises Tqn::XmlReadError (or the parser's error), without crashing or leaking.

#include <cstdint>
#include <vector>

#include "base/xml/XmlDepth.h"
#include "sketch/GeometryXml.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The parser recurses per element; documents reach the readers through loaders that refuse
    // deep nesting, and so does this target.
    if (size > (1u << 16) || Tqn::xmlNestingDepth(reinterpret_cast<const char*>(data), size) > 256)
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
    auto attempt = [](auto read) {
        try {
            read();
        }
        catch (const Tqn::XmlReadError&) {
        }
    };
    attempt([&] {
        Tqn::CompositeCurve2D c;
        Tqn::xmlReadCurveList(root, c);
        (void)c.area();
    });
    attempt([&] {
        std::vector<Tqn::CompositeCurve2D> v;
        Tqn::xmlReadElemList5(root, v);
    });
    attempt([&] {
        std::vector<Tqn::Point2D> v;
        Tqn::xmlReadPointList2D(root, v);
    });
    attempt([&] { (void)Tqn::xmlReadCurve2D(root).boundingBox(); });
    attempt([&] { (void)Tqn::xmlReadTransform2D(root); });
    attempt([&] { (void)Tqn::xmlReadTransform3D(root); });
    attempt([&] { (void)Tqn::xmlReadBoundingBox2D(root); });
    attempt([&] { (void)Tqn::xmlReadPoint3D(root); });
    return 0;
}
