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
    m_missingProfile.clear();
    m_outputOk = false;
    const BoundingBox2D bounds = sketchContourBounds(m_sketch);
    if (bounds.isEmpty())
        return Result::NothingToDraw;

    // The stretches of every macro, found before anything is written so that
    // a profile without a macro leaves no output.
    const auto& macros = m_configuration.macros;
    std::vector<std::vector<CompositeCurve2D>> stretches(macros.size());
    auto collect = [&](const SketchContour& contour) {
        if (contour.size() == 0)
            return true;
        const bool clockwise = contour.curve().isClockwise();
        std::vector<const Profile*> profiles;
        for (size_t i = 0; i < contour.size(); ++i) {
            const Profile* p = contour.profile(i).get();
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
        for (const SketchContour& c : *cutout->contours)
            cutoutContours.push_back(c.transformed(cutout->transformation));
    }
    for (const auto& c : m_sketch.contours) {
        if (c && !collect(*c))
            return Result::NoMacro;
    }
    for (const SketchContour& c : cutoutContours) {
        if (!collect(c))
            return Result::NoMacro;
    }

    const double f = m_env.unitMm ? 1.0 : 25.4;
    const Point2D o = bounds.minimum();
    DxfWriter3D writer(
        output, m_env.unitMm ? 1 : 2, m_format.lineIndent, m_format.groupCodeWidth, m_format.decimals, m_format.crlf);
    writer.fullForm = !m_format.simplified;
    writer.reverseExtrusion = m_format.reverseExtrusion;
    writer.extMin = { 0.0, 0.0, 0.0 };
    writer.extMax = { (bounds.xmax - o.x) / f, (bounds.ymax - o.y) / f, 0.0 };
    DxfTransform t;
    t.m[0][0] = t.m[1][1] = 1.0 / f;
    t.m[0][3] = -o.x / f;
    t.m[1][3] = -o.y / f;
    const double height = (m_format.textSize > 0.0 ? m_format.textSize : 2.5) / f;

    const int product = writer.addLayer("PRODUCT", 7);
    const int contourLayer = writer.addLayer("CONTOUR", 7);
    const int cutoutLayer = writer.addLayer("CUTOUT", 7);
    std::vector<int> macroLayers(macros.size(), -1);
    for (size_t m = 0; m < macros.size(); ++m) {
        if (!stretches[m].empty())
            macroLayers[m] = writer.addLayer(dxfLayerName(QString::fromStdString(macros[m].name)).toStdString(), 1);
    }

    if (writer.setCurrentLayer(product)) {
        double y = 0.0;
        for (const auto& p : m_configuration.properties) {
            y -= 1.5 * height;
            writer.writeMText({ 0.0, y, 0.0 }, height, 0.0, 0, QString::fromStdString(p->name + ": " + p->valueText()));
        }
    }
    if (writer.setCurrentLayer(contourLayer)) {
        for (const auto& c : m_sketch.contours) {
            if (c && c->size() > 0)
                writeDxfChain(writer, c->curve(), t);
        }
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
        for (const camdxf::Parameter& p : macro.parameters)
            note += QLatin1Char('\n') + QString::fromStdString(p.name + "=" + p.value);
        for (const CompositeCurve2D& chain : stretches[m]) {
            writeDxfChain(writer, chain, t);
            const DxfVec3 at = t.map(DxfVec2 { chain.vertex(0).x, chain.vertex(0).y });
            writer.writeMText(at, height, 0.0, 6, note);
        }
    }
    m_outputOk = writer.end();
    return Result::Written;
}

} // namespace Tqn
