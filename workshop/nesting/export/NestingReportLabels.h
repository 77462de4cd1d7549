#pragma once
// What the nesting reports write over their pieces: a piece's name on its material, along
// each straight edge of a piece the length the saw cuts there; and which contours of a saw
// layout are pieces at all.

#include <string>
#include <utility>
#include <vector>

#include <QtCore/QString>
#include <QtGui/QPixmap>

#include "sketch/CompositeCurve2D.h"
#include "sketch/LabelPlacement.h"
#include "sketch/Point.h"
#include "sketch/SketchContour.h"
#include "workshop/nesting/model/SawLayouts.h"

namespace Tqn {
class Sketch;
}

namespace NestingModule {

// A piece's name over a picture, with the piece's material in the picture's pixels: the page
// places the name on it at the size the page prints.
struct PictureLabel {
    QString text;
    Tqn::MaterialArea material;
};

// A picture of a nesting report and the name its page shows (first, second: the pair
// publishing hands through), with the texts the page writes over it, upright whichever way
// the picture is turned on the page.
struct NestingPicture : std::pair<QString, QPixmap> {
    using std::pair<QString, QPixmap>::pair;
    std::vector<PictureLabel> labels;
};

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
// The display record of each curve of each outline chain, in the outline's order.
using EdgeRecords = std::vector<std::vector<Tqn::SketchContour::DisplayInfoPtr>>;
// The straight edges of the material's outline of at least minimumLength. Consecutive lines
// that lie on one straight line (a measured edge with points taken along it), with the same
// profile and operation by their records, are one edge, also across a closed chain's first
// vertex and across a curve without length (a point taken twice); a chain without records
// joins its lines by their geometry alone.
std::vector<PieceEdge> pieceEdges(
    const Tqn::MaterialArea& material, double minimumLength, const EdgeRecords& records = {});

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

// One piece of a saw layout: its name and its material, whose outline is its closed contours,
// the outer one first, then the holes and cutouts inside it.
struct LayoutPiece {
    std::string name;
    Tqn::MaterialArea material;
    // The records of the outline's curves, for telling its edges apart.
    EdgeRecords records;
};
// The pieces a saw layout holds, in the order of their outer contours: closed contours named
// neither after the slab (slabName) nor after a part of it (names), grouped by name and by
// lying inside one another; a group that encloses a contour of another name (a working area
// named otherwise) is no piece. A layout whose contours all share one name (a single layer)
// names no pieces.
std::vector<LayoutPiece> layoutPieces(
    const Tqn::Sketch& layout, const std::string& slabName, const SawLayoutNames& names);

} // namespace NestingModule
