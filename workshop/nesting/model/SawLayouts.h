#pragma once
// Saw layouts: one sketch per placed slab with what the saw needs to cut it (the slab's
// outline, defects, working area and reference points, the contours of the pieces on it and
// the centre lines of their cuts), in the slab's own coordinates with the lower-left corner
// of its working area as origin. The contour names become the DXF layers when a layout is
// written, so the options choose both the content and the layer structure.
//
// No settings are read here: the Nest module reads its saw-layout settings into the options,
// and publishing may do the same, so that both build the same layouts.

#include <cstdint>
#include <string>
#include <vector>

#include "sketch/SketchList.h"
#include "workshop/nesting/model/forward.h"

namespace NestingModule {

// Element flags of a saw-layout list. The values are those of the drawing editor's drawing
// flags, which carry them through the editor unchanged.
inline constexpr uint32_t kSawLayoutFlag = 0x10000;
inline constexpr uint32_t kSlabLeftoverFlag = 0x20000;

struct SawLayoutOptions {
    enum LayerOption : int32_t {
        PreserveLayers = 0, // piece contours keep their display records (operations, profiles)
        LayerPerPiece = 1, // piece contours are plain curves named after the piece
        SingleLayer = 2, // every contour is named layerName
    };

    bool pieceContour = true;
    bool cutCenterLines = false;
    bool workingArea = true;
    bool slabContour = true;
    bool slabDefects = true;
    bool referencePoints = true;
    int32_t layerOption = PreserveLayers;
    std::string layerName = "0";
};

// The fixed contour names (UTF-8), translated by the caller; the centre-line contours are
// named after the piece, "_" and centreLines.
struct SawLayoutNames {
    std::string defects = "Defects";
    std::string workingArea = "Working Area";
    std::string reference = "Reference";
    std::string centreLines = "Cut center lines";
};

// One element per placed slab in slab order, named after the slab record and flagged with
// kSawLayoutFlag; its sketch carries the slab's material. A placed slab without record gives
// an element without contours. Pieces lying on no slab are in no layout.
Tqn::SketchList buildSawLayouts(
    const Tqn::Nesting& nesting, const SawLayoutOptions& options, const SawLayoutNames& names = {});

// What a contour of a saw layout stands for: a piece to cut, or one of the slab's own parts,
// which a machine must not cut.
enum class SawLayoutPart : int32_t { Piece, SlabOutline, WorkingArea, Defect, Reference };

struct SawLayoutContour {
    SawLayoutPart part = SawLayoutPart::Piece;
    // For a slab part: the earlier contour of the layout with the same curves (a working area
    // that is the whole slab lies on its outline); -1 for none.
    int32_t sameAs = -1;
};

// Per element of a layout list, the placed slab it was made for: the layouts in list order,
// leftovers passed by, are the placed slabs in order. Null for a leftover, and for every
// element when the list does not follow the slabs (a count that differs).
std::vector<const Tqn::NestingSlab*> sawLayoutSlabs(const Tqn::SketchList& layouts, const Tqn::Nesting& nesting);

// What each contour of a layout stands for, judged by its curves against the parts of the slab
// it was made for, placed as buildSawLayouts places them, whatever the contours are named: a
// stored layout, one edited in the drawing editor and one on a single layer read alike. Each
// part of the slab is taken by the first contour whose curves are its curves (a piece cut to
// the very outline of its slab, after the slab's own parts, stays a piece). Without a slab
// every contour is a piece.
std::vector<SawLayoutContour> sawLayoutContours(const Tqn::Sketch& layout, const Tqn::NestingSlab* placed);

// Whether two chains are made of the same curves, wherever they start, whichever way they run
// and however their curves are split.
bool sameCurves(const Tqn::CompositeCurve2D& a, const Tqn::CompositeCurve2D& b);

} // namespace NestingModule
