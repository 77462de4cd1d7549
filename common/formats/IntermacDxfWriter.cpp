/*
 * Turns a sketch into a layered DXF in two phases. The first gathers and checks: it takes the
 * bounds, looks for an invalid property, and sorts the profiled edges of contours and placed
 * cutouts into one list of stretches per macro, returning early before a writer exists. The second
 * creates the writer, adds the layers and then draws properties, contours, cutouts and annotated
 * stretches. Stretches, macro names and macro layers share the index of the configuration's
 * macros, so these lists must stay parallel. Layers have to be added before the first entity,
 * since the writer takes none after that.
 */
#include "formats/IntermacDxfWriter.h"

#include <algorithm>
#include <optional>

#include "formats/CamDxfConfiguration.h"
#include "formats/DxfColors.h"
#include "formats/DxfWriter3D.h"
#include "formats/SketchDxfCurves.h"
#include "formats/SketchExporter.h"
#include "sketch/Sketch.h"

namespace Tqn {

namespace {

// A stretch's note stands half way along it (by length), so that the notes of two stretches that
// begin at one corner never lie on each other.
Point2D middleOf(const CompositeCurve2D& chain)
{
    // With curves of length 3 and 5, half is 4: the first curve ends at station 3, so the second
    // is chosen and the point lies 1 along it.
    const double half = chain.totalLength() / 2.0;
    for (size_t i = 0; i < chain.size(); ++i) {
        const double from = chain.startStation(i);
        const double to = chain.stations()[i];
        // The last curve is accepted whatever its end station, so rounding in the total length
        // cannot let the loop run out without a point.
        if (half <= to || i + 1 == chain.size())
            return chain.curve(i).pointAtStation(std::max(0.0, half - from));
    }
    return chain.vertex(0);
}

} // namespace

const char* IntermacDxfWriter::layerName(ContourLayer layer)
{
    // Contour leaves the switch for the return at the end, which also serves a value outside the
    // enumeration. With no default case, a compiler that checks switches can point out an
    // enumerator added later.
    switch (layer) {
    case ContourLayer::Contour:
        break;
    case ContourLayer::Slab:
        return "SLAB";
    case ContourLayer::WorkingArea:
        return "WORKING_AREA";
    case ContourLayer::Defects:
        return "DEFECTS";
    case ContourLayer::Reference:
        return "REFERENCE";
    }
    return "CONTOUR";
}

std::vector<QString> IntermacDxfWriter::macroLayerNames(
    const camdxf::Configuration& configuration, const std::vector<ContourLayer>& contourLayers)
{
    // A machine that finds a macro's stretches by its layer finds them under the macro's own
    // name in every file where no other layer takes it. DXF names layers without regard to
    // case: two macros whose cleaned names differ only there would share one layer, and a
    // machine could not tell their stretches apart.
    std::vector<QString> taken { QStringLiteral("0"), QStringLiteral("PRODUCT"),
        QLatin1String(layerName(ContourLayer::Contour)), QStringLiteral("CUTOUT") };
    // Just the layers passed in are reserved: a macro named "Slab" becomes "Slab_2" when the slab
    // layer is among them and otherwise keeps its name.
    for (const ContourLayer layer : contourLayers)
        taken.emplace_back(QLatin1String(layerName(layer)));
    const auto isTaken = [&taken](const QString& name) {
        return std::any_of(taken.begin(), taken.end(),
            [&name](const QString& other) { return other.compare(name, Qt::CaseInsensitive) == 0; });
    };
    std::vector<QString> names;
    names.reserve(configuration.macros.size());
    // Each macro gets a name, used in the sketch or not, so the result can be indexed like the
    // macros and a suffix does not depend on which macros a sketch happens to use.
    for (const camdxf::Macro& macro : configuration.macros) {
        const QString base = dxfLayerName(QString::fromStdString(macro.name));
        QString name = base.isEmpty() ? QStringLiteral("MACRO") : base;
        // The suffix is put on the base, not on the previous attempt: a third macro "Edge" becomes
        // "Edge_3", not "Edge_2_3". A name that cleans to nothing counts on from "MACRO" in the
        // same way.
        for (int n = 2; isTaken(name); ++n)
            name = (base.isEmpty() ? QStringLiteral("MACRO") : base) + QLatin1Char('_') + QString::number(n);
        taken.push_back(name);
        names.push_back(name);
    }
    return names;
}

// The sketch and the configuration are held by reference and must outlive this object; the format
// and the environment are copied.
IntermacDxfWriter::IntermacDxfWriter(const Sketch& sketch, const camdxf::Configuration& configuration,
    const SketchDxfExportOptions& format, const SketchExportEnvironment& environment)
    : m_sketch(sketch)
    , m_configuration(configuration)
    , m_format(format)
    , m_env(environment)
{
}

IntermacDxfWriter::Result IntermacDxfWriter::write(DxfOutput* output)
{
    // The outcome of an earlier call is cleared first, so after an early return the accessors
    // describe this call and outputOk is false.
    m_missingProfile.clear();
    m_invalidProperty = nullptr;
    m_outputOk = false;
    const BoundingBox2D bounds = sketchContourBounds(m_sketch);
    if (bounds.isEmpty())
        return Result::NothingToDraw;
    // A program the machine would refuse, or run with a wrong value, is no program.
    m_invalidProperty = m_configuration.firstInvalidProperty();
    if (m_invalidProperty != nullptr)
        return Result::InvalidProperty;
    const auto ownLayer = [this](size_t contour) {
        return contour < m_contourLayers.size() ? m_contourLayers[contour] : ContourLayer::Contour;
    };

    // The stretches of every macro, found before anything is written so that
    // a profile without a macro leaves no output.
    const auto& macros = m_configuration.macros;
    std::vector<std::vector<CompositeCurve2D>> stretches(macros.size());
    auto collect = [&](const SketchContour& contour) {
        if (contour.size() == 0)
            return true;
        // Orientation is taken from the whole contour, because a stretch of a few edges is usually
        // open and has none of its own.
        const bool clockwise = contour.curve().isClockwise();
        std::vector<const Profile*> profiles;
        for (size_t i = 0; i < contour.size(); ++i) {
            const Profile* p = contour.profile(i).get();
            // Edges without a profile are passed over. Each profile is listed once, or its
            // stretches would be collected again for every edge that carries it.
            if (p != nullptr && std::find(profiles.begin(), profiles.end(), p) == profiles.end())
                profiles.push_back(p);
        }
        for (const Profile* profile : profiles) {
            const int index = m_configuration.macroIndexForProfile(profile->name);
            if (index < 0) {
                m_missingProfile = profile->name;
                return false;
            }
            const int32_t direction = macros[static_cast<size_t>(index)].direction;
            // A clockwise macro on a counter-clockwise contour has its stretches reversed, and the
            // other way round. Any other direction value makes both conditions false and keeps the
            // drawn order.
            const bool reverse = (direction == camdxf::Macro::Clockwise && !clockwise)
                || (direction == camdxf::Macro::CounterClockwise && clockwise);
            for (const SketchContour& chain : contour.filterChains(
                     [&](int32_t i) { return contour.profile(static_cast<size_t>(i)).get() == profile; })) {
                stretches[static_cast<size_t>(index)].push_back(reverse ? chain.curve().reversed() : chain.curve());
            }
        }
        return true;
    };
    std::vector<SketchContour> cutoutContours;
    for (const auto& cutout : m_sketch.cutouts) {
        if (!cutout || !cutout->contours)
            continue;
        // Cutouts are placed before they are collected, so their orientation is judged as they lie
        // in the sketch, even under a mirroring transformation.
        for (const SketchContour& c : *cutout->contours)
            cutoutContours.push_back(c.transformed(cutout->transformation));
    }
    for (size_t i = 0; i < m_sketch.contours.size(); ++i) {
        const auto& c = m_sketch.contours[i];
        // Contours on a layer of their own are not searched for profiles, so a profile without a
        // macro on a slab outline does not stop the export.
        if (c && ownLayer(i) == ContourLayer::Contour && !collect(*c))
            return Result::NoMacro;
    }
    for (const SketchContour& c : cutoutContours) {
        if (!collect(c))
            return Result::NoMacro;
    }

    // Sketch lengths are millimetres and are divided by f: a width of 254 is written as 254 in
    // metric and as 10 in inches.
    const double f = m_env.unitMm ? 1.0 : 25.4;
    const Point2D o = bounds.minimum();
    DxfWriter3D writer(
        output, m_env.unitMm ? 1 : 2, m_format.lineIndent, m_format.groupCodeWidth, m_format.decimals, m_format.crlf);
    writer.fullForm = !m_format.simplified;
    writer.reverseExtrusion = m_format.reverseExtrusion;
    writer.extMin = { 0.0, 0.0, 0.0 };
    writer.extMax = { (bounds.xmax - o.x) / f, (bounds.ymax - o.y) / f, 0.0 };
    // Maps p to (p - o) / f. With o at (100, 50) in metric, the point (150, 80) lands on (50, 30);
    // the shift is divided by f too because the scale is applied to the point first.
    DxfTransform t;
    t.m[0][0] = t.m[1][1] = 1.0 / f;
    t.m[0][3] = -o.x / f;
    t.m[1][3] = -o.y / f;
    const double height = (m_format.textSize > 0.0 ? m_format.textSize : 2.5) / f;

    const int product = writer.addLayer("PRODUCT", 7);
    const int contourLayer = writer.addLayer(layerName(ContourLayer::Contour), 7);
    const int cutoutLayer = writer.addLayer("CUTOUT", 7);
    // A slab part's layer is listed where its first contour comes, so that the layer table reads
    // in the order of the layout.
    std::vector<int> layerOfContour(m_sketch.contours.size(), -1);
    std::vector<ContourLayer> ownLayers;
    for (size_t i = 0; i < m_sketch.contours.size(); ++i) {
        const ContourLayer layer = ownLayer(i);
        if (layer == ContourLayer::Contour || !m_sketch.contours[i])
            continue;
        if (std::find(ownLayers.begin(), ownLayers.end(), layer) == ownLayers.end())
            ownLayers.push_back(layer);
        // Adding a name again redefines that layer instead of making a second one, so two defect
        // contours share a layer. Null contours and those for CONTOUR keep -1 and are skipped when
        // these layers are drawn.
        layerOfContour[i] = writer.addLayer(layerName(layer), 7);
    }
    const std::vector<QString> macroNames = macroLayerNames(m_configuration, ownLayers);
    std::vector<int> macroLayers(macros.size(), -1);
    for (size_t m = 0; m < macros.size(); ++m) {
        // A macro without stretches keeps -1 and leaves no empty layer in the file.
        if (!stretches[m].empty())
            macroLayers[m] = writer.addLayer(macroNames[m].toStdString(), 1);
    }

    if (writer.setCurrentLayer(product)) {
        double y = 0.0;
        for (const auto& p : m_configuration.properties) {
            // The step comes before the text, which hangs from its top left corner: at height 2.5
            // the lines start at y -3.75, -7.5 and so on, below the piece.
            y -= 1.5 * height;
            writer.writeMText({ 0.0, y, 0.0 }, height, 0.0, 0, QString::fromStdString(p->name + ": " + p->valueText()));
        }
    }
    if (writer.setCurrentLayer(contourLayer)) {
        for (size_t i = 0; i < m_sketch.contours.size(); ++i) {
            const auto& c = m_sketch.contours[i];
            if (c && c->size() > 0 && ownLayer(i) == ContourLayer::Contour)
                writeDxfChain(writer, c->curve(), t);
        }
    }
    for (size_t i = 0; i < m_sketch.contours.size(); ++i) {
        const auto& c = m_sketch.contours[i];
        if (c && c->size() > 0 && layerOfContour[i] >= 0 && writer.setCurrentLayer(layerOfContour[i]))
            writeDxfChain(writer, c->curve(), t);
    }
    if (writer.setCurrentLayer(cutoutLayer)) {
        for (const SketchContour& c : cutoutContours) {
            if (c.size() > 0)
                writeDxfChain(writer, c.curve(), t);
        }
    }
    for (size_t m = 0; m < macros.size(); ++m) {
        if (macroLayers[m] < 0 || !writer.setCurrentLayer(macroLayers[m]))
            continue;
        const camdxf::Macro& macro = macros[m];
        QString note = QStringLiteral("MACRO: ") + QString::fromStdString(macro.name);
        if (macro.side == camdxf::Macro::Left)
            note += QStringLiteral("\nSIDE: left");
        else if (macro.side == camdxf::Macro::Right)
            note += QStringLiteral("\nSIDE: right");
        // The line feeds in the note become MTEXT paragraph breaks in the writer, which keeps the
        // whole note one entity.
        for (const camdxf::Parameter& p : macro.parameters)
            note += QLatin1Char('\n') + QString::fromStdString(p.name + "=" + p.value);
        for (const CompositeCurve2D& chain : stretches[m]) {
            writeDxfChain(writer, chain, t);
            const Point2D middle = middleOf(chain);
            // The middle is found in sketch coordinates and goes through the same map as the
            // chain, so the note stays on its stretch in either unit. Attachment 6 is bottom left:
            // the text extends up and to the right from that point.
            const DxfVec3 at = t.map(DxfVec2 { middle.x, middle.y });
            writer.writeMText(at, height, 0.0, 6, note);
        }
    }
    // A failed output does not change the result, which is Written from here on; the caller has to
    // ask outputOk as well.
    m_outputOk = writer.end();
    return Result::Written;
}

} // namespace Tqn
