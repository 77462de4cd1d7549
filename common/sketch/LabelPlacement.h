#pragma once
// Where a name is written on a piece: on its material (inside its outline, off its holes and
// cutouts, clear of texts already written there), as large as asked or, on a piece too small
// for that, smaller down to the least the caller still reads; upright, or turned a quarter where
// it fits better so. Every report that names pieces on a drawing places the names here.

#include <array>
#include <optional>
#include <vector>

#include "sketch/BoundingBox2D.h"
#include "sketch/CompositeCurve2D.h"
#include "sketch/Point.h"
#include "sketch/Transformation.h"

namespace Tqn {

class Sketch;

// The material of a piece: what its outline chains bound by the even-odd rule (so that holes
// drawn as contours count), less what any cutout covers (each cutout by the even-odd rule of
// its own chains, so that overlapping cutouts stay cut out).
class MaterialArea {
public:
    MaterialArea() = default;
    explicit MaterialArea(std::vector<CompositeCurve2D> outline);
    // A piece's contours as its outline, its cutouts where the piece places them.
    static MaterialArea ofSketch(const Sketch& piece);

    void addCutout(std::vector<CompositeCurve2D> chains);
    const std::vector<CompositeCurve2D>& outline() const { return m_outline; }
    bool contains(Point2D p) const;
    // The box of the outline; empty without one.
    BoundingBox2D boundingBox() const;
    MaterialArea transformed(const Transformation2D& t) const;

private:
    std::vector<CompositeCurve2D> m_outline;
    std::vector<std::vector<CompositeCurve2D>> m_cutouts;
};

// A box already written on the material, its corners in order round it (a rectangle at any
// angle).
using LabelQuad = std::array<Point2D, 4>;

struct LabelRequest {
    // The text's box: its width per unit of its height.
    double aspect = 1.0;
    // The height of the box wanted, and the least height that is still read (0: any).
    double height = 0.0;
    double leastHeight = 0.0;
    // The room kept clear round the box, per unit of its height.
    double margin = 0.25;
    // Whether the text may run up the material (along y), turned a quarter.
    bool mayTurn = false;
    // Texts already written: the box keeps clear of them.
    std::vector<LabelQuad> keepClear;
};

struct LabelPlace {
    Point2D centre;
    // The box's height: the height asked for, or less where the material is too small.
    double height = 0.0;
    // The text runs along y.
    bool turned = false;
};

// The box with its margin: on the centre of the material's box when the material leaves it
// clear there at the height asked for; else in the middle of the largest free area (nearest
// to that centre among such places), smaller where that area is too small. Upright unless
// turned the box is clearly larger. None when no free area holds it at leastHeight, or the
// request has no height.
std::optional<LabelPlace> placeLabel(const MaterialArea& material, const LabelRequest& request);

} // namespace Tqn
