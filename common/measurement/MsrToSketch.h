#pragma once

// The road by which a field measurement becomes an editable drawing: the
// polylines of the chosen layers become sketch contours of lines and arcs,
// cutout layers become sketch cutouts, edge profiles and colours become the
// display records of the curves and measured dimensions become dimension
// features.
//
// The core works on the parts of a measurement it needs (layers, edge
// profiles, archived sketches, dimension records), so that it can be fed by a
// whole measurement document or by anything that holds those parts. A stored
// index that names nothing (a damaged file, a dimension left behind by a
// deleted layer) does not throw the whole sketch away: the part it belongs to
// is skipped and reported, and everything else is converted.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/geometry/Geometry.h"
#include "sketch/NestedSelection.h"
#include "sketch/Sketch.h"

namespace TqnSD {
class MsrCtProfileList;
class MsrDataModel;
class MsrDimList;
class MsrLayerList;
} // namespace TqnSD

namespace Tqn {

class SketchList;

// One entry per layer, in layer order. A layer beyond the end of the list
// does not take part.
using LayerSelection = std::vector<NestedSelection<2>>;
// Whether dimension i is converted; an empty filter converts none.
using DimensionFilter = std::function<bool(int32_t)>;

// A measured dimension as the conversion reads it (the persisted fields of
// the linear, angle and radius dimensions; points in the plane of layer
// layIdx1).
struct MsrDimensionRecord {
    enum Type : int32_t { Linear = 0, Angle = 1, Radius = 2 };

    int32_t type = Linear;
    int32_t layIdx1 = 0;
    int32_t layIdx2 = 0;
    int32_t polyIdx1 = 0;
    Ulv::Vec2 p1; // P1X, P1Y
    Ulv::Vec2 p2; // P2X, P2Y
    Ulv::Vec2 msrDir; // MsrDirX, MsrDirY (linear)
    Ulv::Vec2 txtPos; // TxtPosX, TxtPosY
    Ulv::Vec2 p1Dir; // P1DirX, P1DirY (angle)
    Ulv::Vec2 p2Dir; // P2DirX, P2DirY (angle)
    double len1 = 0.0;
    double len2 = 0.0;
    Ulv::Vec2 centre; // CentreX, CentreY (radius)
    Ulv::Vec2 point; // PX, PY (radius)
    // An empty slot of a damaged dimension list: nothing to convert.
    bool missing = false;
};

// The records of a measurement's dimension list, one per entry and in list
// order, so that a dimension filter sees the list's indices.
std::vector<MsrDimensionRecord> dimensionRecords(const TqnSD::MsrDimList& list);

// A part of the measurement that could not be converted.
struct MsrToSketchProblem {
    enum Kind : int32_t {
        MissingLayer, // an empty slot in the layer list
        BadObject, // an empty slot in a layer
        BadProfileElement, // an edge profile names a layer or polyline that does not exist
        BadDimensionIndex, // a dimension names a layer or polyline that does not exist
        DegenerateDimension, // a dimension whose geometry has no defined layout
        UnalignablePlane, // a layer plane that cannot be inverted
        MissingDimension, // an empty slot in the dimension list
    };
    Kind kind = MissingLayer;
    int32_t layer = -1;
    int32_t object = -1;
    int32_t index = -1; // the dimension, or the edge profile
    int32_t element = -1; // the edge profile's element
    std::string message;
};

// What the core reads. layers is required; the rest may be absent.
struct MsrToSketchSource {
    const TqnSD::MsrLayerList* layers = nullptr;
    // Consulted only when profiles are used.
    const TqnSD::MsrCtProfileList* profiles = nullptr;
    const SketchList* archivedSketches = nullptr;
    std::vector<MsrDimensionRecord> dimensions;
};

struct MsrToSketchResult {
    Sketch sketch;
    std::vector<MsrToSketchProblem> problems;
};

MsrToSketchResult convertMeasurementToSketch(const MsrToSketchSource& source, const LayerSelection& selection,
    bool useProfiles, const DimensionFilter& dimensionFilter);

// The whole measurement: its layers, its dimensions, its edge profiles and
// the sketches archived with it. Problems are appended to problems when given.
Sketch measurementToSketch(const TqnSD::MsrDataModel& model, const LayerSelection& selection, bool useProfiles,
    const DimensionFilter& dimensionFilter, std::vector<MsrToSketchProblem>* problems = nullptr);

// What a measurement that holds no picture of its own shows of itself (the explorer's preview,
// the report's overview): its layers' contours and dimensions as a drawing made of it starts,
// every layer whole, without edge profiles.
Sketch layersDrawing(const TqnSD::MsrDataModel& model);

// Every layer selected completely, the usual selection of whole-measurement
// imports.
LayerSelection selectAllLayers(int32_t layerCount);
// Whether layer i takes part in the selection.
bool layerTakesPart(const LayerSelection& selection, int32_t layer);

} // namespace Tqn
