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
// - Layer "CONTOUR": every contour of the sketch as one LWPOLYLINE.
// - Layer "CUTOUT": every cutout contour, placed, as one LWPOLYLINE.
// - One layer per macro used, named after the macro: the stretches of the
//   edges whose profile the macro processes, one LWPOLYLINE per connected
//   stretch. The macro's direction sets the running direction of the stretch
//   (0 clockwise, 1 counter-clockwise, taken from the orientation of its
//   contour; 2 keeps it as drawn). At the start of each stretch an MTEXT
//   holds the lines "MACRO: name", "SIDE: left|right" when given, and one
//   "name=value" line per macro parameter.
// Edges without a profile are machined by no macro and only appear in CONTOUR.

#include <string>

#include "formats/SketchDxfOptions.h"
#include "formats/SketchExportEnvironment.h"
#include "formats/forward.h"

namespace Tqn {

class Sketch;

class IntermacDxfWriter {
public:
    enum class Result { Written = 0, NothingToDraw = 1, NoMacro = 2 };

    IntermacDxfWriter(const Sketch& sketch, const camdxf::Configuration& configuration,
        const SketchDxfExportOptions& format, const SketchExportEnvironment& environment = {});

    // Nothing is written unless the result is Written.
    [[nodiscard]] Result write(DxfOutput* output);
    // The profile name that had no macro (UTF-8), after NoMacro.
    const std::string& missingProfile() const { return m_missingProfile; }
    // Whether the output stored everything the last write produced.
    bool outputOk() const { return m_outputOk; }

private:
    const Sketch& m_sketch;
    const camdxf::Configuration& m_configuration;
    SketchDxfExportOptions m_format;
    SketchExportEnvironment m_env;
    std::string m_missingProfile;
    bool m_outputOk = false;
};

} // namespace Tqn
