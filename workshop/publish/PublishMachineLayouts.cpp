/*
 * Prepares a nesting layout for two kinds of DXF output, relying on sawLayoutContours to tell
 * pieces from slab parts; its result is read by the same index as the layout's contours. One path
 * pairs each kept contour with a layer, the other keeps the pieces and passes, renames or drops
 * the slab parts by layer mode. The pairs from the first path also serve to find the macros whose
 * layer name changes because of the slab parts.
 */
#include "workshop/publish/PublishMachineLayouts.h"

#include <algorithm>
#include <memory>
#include <set>

#include "formats/CamDxfConfiguration.h"
#include "formats/IntermacDxfWriter.h"
#include "formats/SketchDxfOptions.h"
#include "formats/SketchExporter.h"
#include "workshop/nesting/model/SawLayouts.h"

namespace ExplorerModule {

namespace {

using NestingModule::SawLayoutContour;
using NestingModule::SawLayoutPart;

using IntermacLayer = Tqn::IntermacDxfWriter::ContourLayer;

// A piece, like any value outside the cases, ends up on the Contour layer.
IntermacLayer intermacLayer(SawLayoutPart part)
{
    switch (part) {
    case SawLayoutPart::SlabOutline:
        return IntermacLayer::Slab;
    case SawLayoutPart::WorkingArea:
        return IntermacLayer::WorkingArea;
    case SawLayoutPart::Defect:
        return IntermacLayer::Defects;
    case SawLayoutPart::Reference:
        return IntermacLayer::Reference;
    case SawLayoutPart::Piece:
        break;
    }
    return IntermacLayer::Contour;
}

// A copy of a contour under another name; the layout's own contour is shared with others.
Tqn::SketchContourPtr renamed(const Tqn::SketchContour& contour, const std::string& name)
{
    auto copy = std::make_shared<Tqn::SketchContour>(contour);
    copy->setName(name);
    return copy;
}

// The layout without its contours, to be filled again.
Tqn::Sketch emptied(const Tqn::Sketch& layout)
{
    Tqn::Sketch sketch = layout;
    sketch.contours.clear();
    return sketch;
}

} // namespace

// Both lists grow together, so contourLayers[i] belongs to sketch.contours[i]. With a piece, a
// slab outline and a contour marked as the same as another, the result holds two contours and the
// layers Contour and Slab.
IntermacSawLayout intermacSawLayout(const Tqn::Sketch& layout, const Tqn::NestingSlab* slab)
{
    const std::vector<SawLayoutContour> parts = NestingModule::sawLayoutContours(layout, slab);
    IntermacSawLayout result { emptied(layout), {} };
    for (size_t i = 0; i < layout.contours.size(); ++i) {
        if (parts[i].sameAs >= 0)
            continue;
        result.sketch.contours.push_back(layout.contours[i]);
        result.contourLayers.push_back(intermacLayer(parts[i].part));
    }
    return result;
}

// The kept contours stay in layout order and are shared with the layout unless renamed. The
// leftOut counts are added to what the caller passes in, as nothing is reset here; null means no
// report.
Tqn::Sketch sketchDxfMachineSawLayout(
    const Tqn::Sketch& layout, const Tqn::NestingSlab* slab, int32_t layerMode, LeftOutSlabParts* leftOut)
{
    using O = Tqn::SketchDxfExportOptions;
    const std::vector<SawLayoutContour> parts = NestingModule::sawLayoutContours(layout, slab);
    // One of these three flags is enough to keep slab parts off layers named after themselves.
    const bool shared = (layerMode & (O::ForcedLayer | O::ContourLayer | O::NoProfileLayer)) != 0;
    // The names the pieces' contours take as layers, which no slab part may share.
    std::set<std::string> pieceNames;
    for (size_t i = 0; i < layout.contours.size(); ++i)
        if (parts[i].part == SawLayoutPart::Piece && layout.contours[i])
            pieceNames.insert(layout.contours[i]->name());
    Tqn::Sketch sketch = emptied(layout);
    for (size_t i = 0; i < layout.contours.size(); ++i) {
        const Tqn::SketchContourPtr& contour = layout.contours[i];
        const SawLayoutPart part = parts[i].part;
        // Tested before sameAs, so a piece is kept even when marked as a repeat, unlike in
        // intermacSawLayout.
        if (part == SawLayoutPart::Piece) {
            sketch.contours.push_back(contour);
            continue;
        }
        if (parts[i].sameAs >= 0)
            continue;
        if (shared) {
            // The joined contour layer's rule puts a contour of this name on a layer of its
            // own, and on no other.
            if (part == SawLayoutPart::SlabOutline && (layerMode & O::ContourLayer) != 0)
                sketch.contours.push_back(renamed(*contour, Tqn::SketchExporter::kSlabOutlineContour));
            else if (leftOut != nullptr && part == SawLayoutPart::WorkingArea)
                leftOut->workingArea = true;
            else if (leftOut != nullptr && part == SawLayoutPart::Defect)
                ++leftOut->defects;
            else if (leftOut != nullptr && part == SawLayoutPart::Reference)
                ++leftOut->referencePoints;
            continue;
        }
        // If a piece and a defect are both named "A", the defect goes out under the layer name for
        // defects and the piece keeps "A".
        if (pieceNames.count(contour->name()) != 0)
            sketch.contours.push_back(renamed(*contour, Tqn::IntermacDxfWriter::layerName(intermacLayer(part))));
        else
            sketch.contours.push_back(contour);
    }
    return sketch;
}

// Names the macro layers twice, without and with the layout's layers, and reports each macro for
// which the two names differ.
std::vector<MovedMacro> macrosMovedBySlabParts(
    const camdxf::Configuration& configuration, const IntermacSawLayout& layout)
{
    const std::vector<QString> own = Tqn::IntermacDxfWriter::macroLayerNames(configuration);
    const std::vector<QString> here = Tqn::IntermacDxfWriter::macroLayerNames(configuration, layout.contourLayers);
    std::vector<MovedMacro> moved;
    // The three lists are read by the same index, so the shortest sets the end.
    for (size_t i = 0; i < own.size() && i < here.size() && i < configuration.macros.size(); ++i) {
        if (own[i] == here[i])
            continue;
        QString slabLayer;
        for (const IntermacLayer layer : layout.contourLayers) {
            const QString name = QLatin1String(Tqn::IntermacDxfWriter::layerName(layer));
            // Case is ignored in this match, and the pieces' own layer is passed over. The name
            // stays empty when no slab layer in the layout matches the macro's own.
            if (layer != IntermacLayer::Contour && name.compare(own[i], Qt::CaseInsensitive) == 0)
                slabLayer = name;
        }
        moved.push_back({ QString::fromStdString(configuration.macros[i].name), here[i], slabLayer });
    }
    return moved;
}

} // namespace ExplorerModule
