#pragma once
// Saw layouts as machine files take them. A layout holds the slab's own parts (its outline,
// working area, defects and reference points) beside the pieces; a machine that builds its
// program from the cutting layer would cut every contour there, so a machine file holds the
// pieces' contours there and nothing else, and each of the slab's parts at most once, apart
// from them where the format has a place for it.

#include <cstdint>
#include <string>
#include <vector>

#include <QtCore/QString>

#include "formats/IntermacDxfWriter.h"
#include "formats/forward.h"
#include "sketch/Sketch.h"
#include "workshop/nesting/model/forward.h"

namespace ExplorerModule {

// A layout for the Intermac writer: the sketch, and per contour its layer (a slab part's own,
// CONTOUR for a piece's contour).
struct IntermacSawLayout {
    Tqn::Sketch sketch;
    std::vector<Tqn::IntermacDxfWriter::ContourLayer> contourLayers;
};
IntermacSawLayout intermacSawLayout(const Tqn::Sketch& layout, const Tqn::NestingSlab* slab);

// The slab's parts a machine file left out: a working area smaller than the slab, defects and
// reference points (a working area that is the whole slab is its outline, and is in the file).
struct LeftOutSlabParts {
    bool workingArea = false;
    int defects = 0;
    int referencePoints = 0;
    bool empty() const { return !workingArea && defects == 0 && referencePoints == 0; }
};

// A layout for a machine variant of the sketch DXF of the layer mode given. Where the mode
// puts contours together on shared layers (a joined contour layer, a forced layer, the layer
// of stretches without a profile), the slab's outline takes the one layer of its own the
// format has ("PerimetroLastra", with the joined contour layer) and the slab's other parts are
// left out, each counted in leftOut when given, so that the user is told; otherwise every
// part keeps a layer of its own, under a name no piece shares.
Tqn::Sketch sketchDxfMachineSawLayout(
    const Tqn::Sketch& layout, const Tqn::NestingSlab* slab, int32_t layerMode, LeftOutSlabParts* leftOut = nullptr);

// The macros of the configuration whose layer in the layout's Intermac file is not their own
// name, because a part of the slab has a layer of that name (a macro "Slab", "Reference"):
// a machine that finds a macro's stretches by its layer would not find them there. Each as
// (macro, layer it was written on, the slab part's layer).
struct MovedMacro {
    QString macro;
    QString layer;
    QString slabLayer;
};
std::vector<MovedMacro> macrosMovedBySlabParts(
    const camdxf::Configuration& configuration, const IntermacSawLayout& layout);

} // namespace ExplorerModule
