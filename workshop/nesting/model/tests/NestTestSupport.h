/*
 * Builds the small values that the nesting tests share, each helper resting on the one before:
 * corner coordinates become a closed chain, chains a sketch, and a sketch the shape and cutting
 * area of a piece. Shape and area of one item come from the same sketch, so they agree about its
 * contours.
 */
#pragma once
// Pieces, slabs and nestings built for the nesting model's tests.

#include <memory>
#include <string>
#include <vector>

#include "base/xml/XmlArchive.h"
#include "sketch/CuttingTool.h"
#include "workshop/nesting/model/Nesting.h"

namespace NestTest {

using namespace Tqn;

// With x0 < x1 and y0 < y1 the corners run counter-clockwise.
inline CompositeCurve2D rectangleChain(double x0, double y0, double x1, double y1)
{
    const std::vector<Point2D> pts { { x0, y0 }, { x1, y0 }, { x1, y1 }, { x0, y1 } };
    return CompositeCurve2D::polyline(pts, true);
}

inline Sketch sketchOf(std::vector<CompositeCurve2D> chains)
{
    Sketch sketch;
    for (CompositeCurve2D& c : chains)
        sketch.addContour("c", c);
    return sketch;
}

inline CuttingOperationPtr operationWith(const CuttingTool& tool, const std::string& name = "op")
{
    auto op = std::make_shared<CuttingOperation>();
    op->tool = tool;
    op->name = name;
    return op;
}

inline std::shared_ptr<const NestingItemShape> shapeOf(const Sketch& sketch, const std::string& name = "piece")
{
    return std::make_shared<const NestingItemShape>(name, sketch);
}

inline std::shared_ptr<const NestingCuttingArea> areaOf(const Sketch& sketch, const CuttingTool& tool)
{
    return std::make_shared<const NestingCuttingArea>(sketch, 0.0, operationWith(tool), OperationLookup());
}

inline NestingItem itemOf(const Sketch& sketch, const CuttingTool& tool, Transformation2D t = {}, int32_t slab = 0)
{
    NestingItem item;
    item.shape = shapeOf(sketch);
    item.cuttingArea = areaOf(sketch, tool);
    item.file = std::make_shared<const NestingInputFile>(NestingInputFile { "file.tqnsketch" });
    item.transformation = t;
    item.slabIndex = slab;
    return item;
}

// The working area keeps 10 from each edge: 1000 by 800 leaves 10 to 990 by 10 to 790. Both sides
// must exceed 20, or its corners change places.
inline Slab slabOf(double width, double height)
{
    Slab slab;
    slab.name = "slab";
    slab.contour = SlabContour(rectangleChain(0, 0, width, height));
    slab.workingArea = SlabContour(rectangleChain(10, 10, width - 10, height - 10));
    return slab;
}

// One element in a document of its own, for a writer to fill, a test to damage and a reader
// to take.
struct WrittenElement {
    // Must stay declared before the node, whose initializer already appends to this archive's
    // document.
    XmlArchive archive;
    XmlNode* node = nullptr;

    explicit WrittenElement(const char* name)
        : node(xmlAppendChild(archive.document(), &archive.document(), name))
    {
    }
    XmlDocument& doc() { return archive.document(); }
    std::string text() const { return archive.print(false); }
};

} // namespace NestTest
