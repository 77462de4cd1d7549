#pragma once
// Where the nesting reports write their texts: the name of a piece on a point of its material
// (not on a hole, not beside an L-shaped piece), and along each straight edge of a piece the
// length the saw cuts there; and which contours of a saw layout are pieces at all.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <QtCore/QPointF>
#include <QtCore/QSizeF>
#include <QtCore/QString>
#include <QtGui/QPixmap>

#include "sketch/CompositeCurve2D.h"
#include "sketch/Point.h"
#include "workshop/nesting/model/SawLayouts.h"

namespace Tqn {
class Sketch;
}

namespace NestingModule {

// A text of a picture, at a point of the picture's pixels, with the room around it: how far
// the material runs through the point across and up the picture (pixels).
struct PictureLabel {
    QString text;
    QPointF at;
    QSizeF room;
};

// A picture of a nesting report and the name its page shows (first, second: the pair
// publishing hands through), with the texts the page writes over it, upright whichever way
// the picture is turned on the page.
struct NestingPicture : std::pair<QString, QPixmap> {
    using std::pair<QString, QPixmap>::pair;
    std::vector<PictureLabel> labels;
};

// A point inside the material the closed chains bound (even-odd: the first chain's area less
// its holes), in the body of it: of the middles of the material runs along a few lines each
// way, the one whose shorter run across is longest. None when no line meets any material.
struct MaterialPoint {
    Tqn::Point2D at;
    double acrossRun = 0.0; // the material's run through the point along x
    double upRun = 0.0; // and along y
};
std::optional<MaterialPoint> materialPoint(const std::vector<Tqn::CompositeCurve2D>& chains);

// A straight edge of a piece, for its length: the middle of the edge, the edge's direction
// and the unit normal that points into the material.
struct PieceEdge {
    Tqn::Point2D middle;
    Tqn::Point2D direction;
    Tqn::Point2D inward;
    double length = 0.0;
    // How far the material reaches from the middle along inward: the room for the edge's own
    // text and the one of the edge across.
    double depth = 0.0;
};
// The straight edges of the chains (even-odd material as above) of at least minimumLength.
std::vector<PieceEdge> pieceEdges(const std::vector<Tqn::CompositeCurve2D>& chains, double minimumLength);

// A text with the note its translators read: what QT_TRANSLATE_NOOP3 gives (its scope only
// marks the text for the translation sources, so the context is passed beside it).
struct NotedText {
    const char* source;
    const char* comment;
};

// The fixed contour names of saw layouts as the program's language gives them (they become
// DXF layers): what the Nest module builds its layouts with, and what the reports tell from
// pieces.
const SawLayoutNames& sawLayoutContourNames();

// Whether the point lies in the material the closed chains bound (even-odd).
bool inMaterial(const std::vector<Tqn::CompositeCurve2D>& chains, Tqn::Point2D p);

// One piece of a saw layout: its name and its closed contours, the outer one first, then
// the holes and cutouts inside it.
struct LayoutPiece {
    std::string name;
    std::vector<Tqn::CompositeCurve2D> chains;
};
// The pieces a saw layout holds, in the order of their outer contours: closed contours named
// neither after the slab (slabName) nor after a part of it (names), grouped by name and by
// lying inside one another; a group that encloses a contour of another name (a working area
// named otherwise) is no piece. A layout whose contours all share one name (a single layer)
// names no pieces.
std::vector<LayoutPiece> layoutPieces(
    const Tqn::Sketch& layout, const std::string& slabName, const SawLayoutNames& names);

} // namespace NestingModule
