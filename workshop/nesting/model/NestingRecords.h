#pragma once
// The records a nesting is made of: the shapes of the pieces, their cutting areas, the input
// files and designs that group them, the items that place them and the placed slabs.
//
// Shapes, cutting areas, input files, cutting operations and slab records never change once
// built: they are held by shared pointers to constant records and replaced as a whole.
// Items, placed slabs and designs are held by copy-on-write holders in the document, so
// that undo snapshots share every record that a change did not touch. Identity matters: an
// item names its input file, and a cut its operation, by pointer to the very record the
// designs or the operation list hold.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <QtGui/QPainterPath>

#include "sketch/Sketch.h"
#include "workshop/nesting/model/NestingCut.h"
#include "workshop/nesting/model/Slab.h"

namespace Tqn {

// Pieces that come with a 3D drawing: the map onto the piece's back plane and its thickness.
struct NestingSolidInfo {
    Transformation3D worldToBackPlane;
    double thickness = 0.0;
};

// What a piece is: its name and sketch, with the outline and box made from them.
class NestingItemShape {
public:
    NestingItemShape() = default;
    NestingItemShape(std::string name, Sketch sketch, std::optional<NestingSolidInfo> solid = std::nullopt);

    const std::string& name() const { return m_name; }
    const Sketch& sketch() const { return m_sketch; }
    const std::optional<NestingSolidInfo>& solidInfo() const { return m_solid; }
    // The solid's thickness, 0 without solid information.
    double thickness() const { return m_solid ? m_solid->thickness : 0.0; }
    // The union of the outline chains' paths (see forEachOutlineChain).
    const QPainterPath& outline() const { return m_outline; }
    // The bounds of the contours and of every cutout's curves placed in the sketch.
    const BoundingBox2D& boundingBox() const { return m_box; }

    // Ray-crossing parity against the outline chains.
    bool containsPoint(Point2D p) const;
    // Whether p lies within 0.001 of a curve of an outline chain.
    bool onOutline(Point2D p) const;

private:
    std::string m_name;
    Sketch m_sketch;
    std::optional<NestingSolidInfo> m_solid;
    QPainterPath m_outline;
    BoundingBox2D m_box;
};

// Whether a contour's curves carry an edge profile (a cutout contour that is cut).
bool hasProfile(const SketchContour& contour);
// The chains that bound a piece, in order: every closed contour of the sketch longer than
// 0.001, then every closed, profiled contour of every cutout longer than 0.001 with the
// cutout's placement (null for the sketch's own contours).
void forEachOutlineChain(
    const Sketch& sketch, const std::function<void(const CompositeCurve2D&, const Transformation2D*)>& visit);
// Point in piece by ray-crossing parity against those chains.
bool sketchContainsPoint(const Sketch& sketch, Point2D p);

// The operation a curve's display record stands for (none: the default operation).
using OperationLookup = std::function<CuttingOperationPtr(const SketchContour::DisplayInfoPtr&)>;
// The display record a cut of an operation (or none) is drawn with.
using DisplayInfoForOperation = std::function<SketchContour::DisplayInfoPtr(const CuttingOperationPtr&)>;

// The cuts made around a piece and the operation of every cut that names none. The box of
// the cuts is made whenever the cuts change; their outline, which only painting asks for, on
// first use, once, whichever thread asks (so a shared area is read safely).
class NestingCuttingArea {
public:
    NestingCuttingArea() = default;
    // A copy makes its outline again when asked; the cuts are the same.
    NestingCuttingArea(const NestingCuttingArea& other);
    NestingCuttingArea& operator=(const NestingCuttingArea& other);
    NestingCuttingArea(NestingCuttingArea&&) noexcept = default;
    NestingCuttingArea& operator=(NestingCuttingArea&&) noexcept = default;
    NestingCuttingArea(std::vector<NestingCut> cuts, CuttingOperationPtr defaultOperation);
    // Cuts along every contour of the sketch and every profiled chain of its cutouts, closed
    // chains turned so that the kerf lies outside the piece.
    NestingCuttingArea(
        const Sketch& sketch, double thickness, CuttingOperationPtr defaultOperation, const OperationLookup& lookup);

    const std::vector<NestingCut>& cuts() const { return m_cuts; }
    const CuttingOperationPtr& defaultOperation() const { return m_default; }
    // The union of the cuts' boxes.
    const BoundingBox2D& boundingBox() const { return m_box; }
    // The union (winding fill) of the kerf outlines.
    const QPainterPath& outline() const;
    // The tool of the cut's operation, else of the default operation, else none.
    CuttingTool effectiveTool(const NestingCut& cut) const;

    // Every cut takes the operation (which becomes the default too) and is cut again.
    void setOperation(CuttingOperationPtr operation, double thickness);
    // The default changes; the cuts without an operation of their own are cut again.
    void setDefaultOperation(CuttingOperationPtr operation, double thickness);
    // Contours rebuilt from the cuts in their first directions.
    Sketch toSketch(const DisplayInfoForOperation& displayInfo) const;

private:
    struct Outline {
        std::once_flag made;
        QPainterPath path;
    };

    void refresh();

    std::vector<NestingCut> m_cuts;
    CuttingOperationPtr m_default;
    BoundingBox2D m_box;
    std::unique_ptr<Outline> m_outline = std::make_unique<Outline>();
};

struct NestingInputFile {
    std::string path;
};

using NestingItemShapePtr = std::shared_ptr<const NestingItemShape>;
using NestingCuttingAreaPtr = std::shared_ptr<const NestingCuttingArea>;
using NestingInputFilePtr = std::shared_ptr<const NestingInputFile>;

struct NestingDesign {
    std::string name;
    std::vector<NestingInputFilePtr> files;

    NestingDesign() = default;
    NestingDesign(std::string designName, std::vector<NestingInputFilePtr> designFiles)
        : name(std::move(designName))
        , files(std::move(designFiles))
    {
    }
    bool lists(const NestingInputFilePtr& file) const;
};

// A piece placed on the nesting plane.
struct NestingItem {
    NestingItemShapePtr shape;
    NestingInputFilePtr file;
    NestingCuttingAreaPtr cuttingArea;
    // The slab the piece lies on; -1 for none.
    int32_t slabIndex = -1;
    // Sketch coordinates onto the nesting plane.
    Transformation2D transformation;
    // Where the piece lies in its design's layout.
    Point2D designTranslation;
    double designRotationAngle = 0.0;

    // Rotation by the design angle about the centre of the shape's box, then the design
    // translation.
    Transformation2D designTransformation() const;
    // The centre of the shape's box on the nesting plane.
    Point2D centre() const;
    // The shape's box united with the cutting area's box, in the item's own coordinates.
    BoundingBox2D placementBox() const;
    // The shape's and cutting area's boxes, empty ones when they are missing.
    const BoundingBox2D& shapeBox() const;
    const BoundingBox2D& cuttingBox() const;
};

// A slab on the nesting plane: its record (several placed slabs may share one) and the
// translation of its coordinates onto the plane.
struct NestingSlab {
    SlabPtr slab;
    Point2D translation;

    // The reference box: the picture region when there is a picture and the region has a
    // curve, else the contour's box when valid, else the working area's box; on the plane
    // when asked. Empty without slab record.
    BoundingBox2D boundingBox(bool inNesting) const;
    // The working area's box on the plane (empty without slab record).
    BoundingBox2D workingAreaBox() const;
    // Moves the slab so that its reference box starts at x and at y = 0.
    void setPosition(double x);
};

} // namespace Tqn
