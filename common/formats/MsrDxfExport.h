#pragma once
// The DXF of a measurement's data: its layers with their contours, the raw
// measured polylines and the optional extras of the measurement DXF options.
// The layout is our own choice and is kept here alone, so that it can be
// corrected in one place once another layout is wanted:
//
// - One DXF layer per measurement layer and kind of content, in the order of
//   the measurement's layers. For a layer named N (the layer's name made valid
//   for DXF; "Layer<i>" from 1 when it has none; a name already taken, ignoring
//   case, gets "_2", "_3", ...):
//     N           contours (option contours), the layer's colour (black when
//                 unset); an element of another colour (its own, else its
//                 polyline's) is written in that colour, else BYLAYER
//     N_Raw       raw lines (option raw lines): the measured points joined in
//                 order, closed polylines back to their first point; a single
//                 point as a POINT; blue
//     N_Z         Z lines (option Z-coordinates drawn): from each measured point
//                 to its foot in the layer's plane; navy
//     N_Sampling  sampling points (option sampling points): a POINT at each
//                 measured point; cyan
//     N_IPT       IPT points (option IPT points): a POINT at each construction
//                 point of points measured with an inverted pen tip; magenta
//     N_Level     level symbol (option level symbol): the plane's origin as a
//                 closed double arrow along its x and y axes, 100 mm long, for
//                 layers that hold points or contour elements; the layer colour
//   then
//     LeapPoints     (option leap points) a POINT at each leap definition point; magenta
//     MachineOrigin  (option machine origin) the axes of the measurement's
//                    origin, 100 mm long, in red, green and blue
//     Dimensions     the measurement's dimensions as the drawing view shows
//                    them at the measurement's dimension scale: their lines,
//                    arcs, arrowheads (outlined, three lines each) and value
//                    texts (MTEXT); the dimension colour. A dimension that names
//                    missing layers or objects, or cannot be laid out, is left out
// - Coordinates are the measurement's (contours, which live in their layer's
//   plane, are mapped back through the inverse of the plane transformation), in
//   millimetres, or in inches when the display unit is the inch.
// - Contour form: lines and arcs (LINE, ARC, CIRCLE); with 2D polylines, each
//   run of joined elements of one colour that lies in the XY plane is one
//   LWPOLYLINE, other runs stay lines and arcs. The writer has no 3D POLYLINE:
//   with 3D polylines the contours are written as lines and arcs. Arcs whose
//   ends differ in height (helix pieces) are written as chords of at most 5
//   degrees.
// - Writer settings from the options: simplified form when the compatibility
//   type is chosen, reverse extrusion, decimals, group-code layout, line ends.

#include <cstdint>
#include <string>
#include <vector>

#include "formats/DxfWriter3D.h"
#include "formats/MsrDxfExportOptions.h"
#include "formats/SketchExportEnvironment.h"

namespace TqnSD {
class MsrDataModel;
class MsrLayer;
class MsrPoly;
} // namespace TqnSD

namespace Tqn {

class MsrDxfExport {
public:
    // NoContour: the measurement holds measured points, but the options select only what is not
    // made of them yet (the contours of a door measured half-way, say).
    enum class Result { Written = 0, NoRawData = 1, NoContour = 2 };

    // One entity as collected before writing, in output coordinates.
    struct Entity {
        enum Kind { Line, Arc, Circle, Point, Polyline, Text };
        Kind kind = Line;
        int colour = 256; // colour index; 256 = BYLAYER
        DxfVec3 a, b; // line ends; a is the point of a POINT; a text's insertion and far corner
        DxfVec3 centre; // arc and circle: in the element plane that m maps
        double radius = 0.0;
        double a1 = 0.0, a2 = 0.0;
        DxfTransform m;
        std::vector<DxfChainCurve> chain;
        std::string text; // UTF-8
        double height = 0.0; // text height
        int attachment = 0; // MTEXT attachment 0..8
    };

    struct Layer {
        std::string name; // UTF-8, valid for DXF
        int aci = 7;
        std::vector<Entity> entities;
    };

    // The model is not owned and must outlive write().
    MsrDxfExport(const TqnSD::MsrDataModel& model, const MsrDxfExportOptions& options,
        const SketchExportEnvironment& environment = {});

    // NoRawData when the options select nothing the measurement has, NoContour when it has
    // measured points but nothing of them the options select (nothing is written then); Written
    // otherwise.
    [[nodiscard]] Result write(DxfOutput* output);
    bool outputOk() const { return m_outputOk; }
    // The measured points of the measurement's polylines, as the last write counted them.
    int32_t measuredPoints() const { return m_measuredPoints; }

    // The layers of the last write, in table order (empty ones left out).
    const std::vector<Layer>& layers() const { return m_layers; }

private:
    void collect();
    void collectLayer(int32_t index, const TqnSD::MsrLayer& layer);
    void collectContours(Layer& out, const TqnSD::MsrLayer& layer, const TqnSD::MsrPoly& poly, uint32_t layerRgb,
        const DxfTransform& toModel);
    // The measurement's dimensions, each laid out at the measurement's
    // dimension scale and carried out of its plane like the contours.
    void collectDimensions();
    // View units per millimetre at which the drawing view lays dimensions
    // out: 300 over the largest side of the extent of every polyline's points
    // and contour, 100 for a measurement smaller than 3 mm.
    double dimensionScale() const;
    // Keeps a layer that received entities, under a name not taken yet.
    void keepLayer(Layer&& layer);
    void addBounds(const Entity& e);

    const TqnSD::MsrDataModel& m_model;
    MsrDxfExportOptions m_options;
    SketchExportEnvironment m_env;
    double m_scale = 1.0; // output units per millimetre
    std::vector<Layer> m_layers;
    DxfVec3 m_min, m_max;
    bool m_hasBounds = false;
    bool m_outputOk = false;
    int32_t m_measuredPoints = 0;
};

} // namespace Tqn
