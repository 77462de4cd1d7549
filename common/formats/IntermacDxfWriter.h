#pragma once
// The machine DXF of a sketch for Intermac machines, driven by a machine
// configuration. Its layout is our own minimal, documented choice, kept in
// this one class so that it can be corrected once and nowhere else:
//
// - Numbers, line ends and units follow the sketch DXF options and the display
//   unit; the origin is the lower left corner of the piece's contours, so every
//   coordinate the machine sees is positive.
// - Layer "PRODUCT": one MTEXT per configuration property, in order, with the
//   text "name: value" (the property's value text), stacked downwards from the
//   origin at the options' text size.
// - Layer "CONTOUR": every contour of the sketch that is a part to cut, as one
//   LWPOLYLINE. Contours the caller gives a layer of their own (the outline of
//   the slab a saw layout lies on on "SLAB", a working area other than the whole
//   slab on "WORKING_AREA", defects on "DEFECTS", reference points on
//   "REFERENCE") are written there instead and are machined by no macro.
// - Layer "CUTOUT": every cutout contour, placed, as one LWPOLYLINE.
// - One layer per macro used, named after the macro (macroLayerNames: the
//   characters a layer name cannot hold become "_", and a name that another
//   macro or a layer the file writes already takes gets "_2", "_3" ...): the
//   stretches of
//   the edges whose profile the macro processes, one LWPOLYLINE per connected
//   stretch. The macro's direction sets the running direction of the stretch
//   (0 clockwise, 1 counter-clockwise, taken from the orientation of its
//   contour; 2 keeps it as drawn). At the middle of each stretch (by length, so
//   that the notes of two stretches that meet at a corner never lie on each
//   other) an MTEXT holds the lines "MACRO: name", "SIDE: left|right" when
//   given, and one "name=value" line per macro parameter.
// Edges without a profile are machined by no macro and only appear in CONTOUR.
// A configuration with a property the machine would not take (a mandatory one
// without a value, a number outside its range) writes nothing.

#include <string>
#include <vector>

#include <QtCore/QString>

#include "formats/SketchDxfOptions.h"
#include "formats/SketchExportEnvironment.h"
#include "formats/forward.h"

namespace Tqn {

class Sketch;

class IntermacDxfWriter {
public:
    enum class Result { Written = 0, NothingToDraw = 1, NoMacro = 2, InvalidProperty = 3 };
    // The layer a contour of the sketch is written on: CONTOUR, or the layer of one of a slab's
    // own parts under a saw layout's pieces.
    enum class ContourLayer { Contour, Slab, WorkingArea, Defects, Reference };

    IntermacDxfWriter(const Sketch& sketch, const camdxf::Configuration& configuration,
        const SketchDxfExportOptions& format, const SketchExportEnvironment& environment = {});

    // Per contour of the sketch, its layer; a contour without an entry goes to CONTOUR.
    void setContourLayers(std::vector<ContourLayer> layers) { m_contourLayers = std::move(layers); }

    // Nothing is written unless the result is Written.
    [[nodiscard]] Result write(DxfOutput* output);
    // The profile name that had no macro (UTF-8), after NoMacro.
    const std::string& missingProfile() const { return m_missingProfile; }
    // The property the machine would not take, after InvalidProperty.
    const camdxf::AbstractProperty* invalidProperty() const { return m_invalidProperty; }

    // The layer of each macro of the configuration, in its order, in a file that writes the
    // contour layers given besides those of every file (0, PRODUCT, CONTOUR and CUTOUT): a
    // macro keeps its own name unless one of them takes it.
    static std::vector<QString> macroLayerNames(
        const camdxf::Configuration& configuration, const std::vector<ContourLayer>& contourLayers = {});
    // "CONTOUR", "SLAB", "WORKING_AREA", "DEFECTS" or "REFERENCE".
    static const char* layerName(ContourLayer layer);
    // Whether the output stored everything the last write produced.
    bool outputOk() const { return m_outputOk; }

private:
    const Sketch& m_sketch;
    const camdxf::Configuration& m_configuration;
    SketchDxfExportOptions m_format;
    SketchExportEnvironment m_env;
    std::vector<ContourLayer> m_contourLayers;
    std::string m_missingProfile;
    const camdxf::AbstractProperty* m_invalidProperty = nullptr;
    bool m_outputOk = false;
};

} // namespace Tqn
