/*
 * Gathers placed sketches and writes them into one DXF in a single run. All sketches must be added
 * before writing, since the common bounds and the entity estimate go into the writer's setup
 * before the first entity. Each point then passes through the cutout's map where there is one, the
 * item's placement, and a last map that shifts the lowest corner of everything to the origin and
 * scales to the output unit.
 */
#include "formats/SketchDxf3dWriter.h"

#include <algorithm>
#include <limits>

#include <QtCore/QString>

#include "formats/DxfColors.h"
#include "formats/DxfOutput.h"
#include "formats/DxfWriter3D.h"
#include "formats/SketchDxfCurves.h"
#include "sketch/Sketch.h"

namespace Tqn {

namespace {

void writeContour(DxfWriter3D& writer, const SketchContour& contour, const DxfTransform& m)
{
    DxfCurveWriter cw { &writer, m };
    for (size_t i = 0; i < contour.size(); ++i) {
        // The colour is 0 both for black and for a curve without a display record, so the record
        // is checked separately. A missing one gives 256, the DXF colour BYLAYER; 0xFF8000 splits
        // into 255, 128, 0.
        const uint32_t colour = sketchCurveColour(contour, i);
        const bool hasInfo = i < contour.displayInfos().size() && contour.displayInfo(i) != nullptr;
        writer.currentColor = hasInfo ? rgbToAci((colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF) : 256;
        writeDxfCurve(cw, contour.curve().curve(i));
    }
}

} // namespace

void SketchDxf3dWriter::addSketch(const std::string& nameUtf8, const Sketch* sketch, const Transformation3D& placement)
{
    // Cleaning the name here lets write() look the layer up by the very name it registered. A null
    // sketch is accepted: it gets its layer but no entities, and bounds and estimate pass over it.
    m_items.push_back({ dxfLayerName(QString::fromStdString(nameUtf8)).toStdString(), sketch, placement });
}

SketchDxf3dWriter::Box SketchDxf3dWriter::bounds() const
{
    Box box;
    for (const Item& item : m_items) {
        if (!item.sketch)
            continue;
        const BoundingBox2D r = sketchContourBounds(*item.sketch);
        if (r.isEmpty())
            continue;
        // Placing the four corners of the flat box gives a box that encloses the face but may be
        // larger than its curves: a circle of radius 10 turned by 45 degrees in its plane reaches
        // 14.14 instead of 10.
        const Point2D corners[4] = { { r.xmin, r.ymin }, { r.xmax, r.ymin }, { r.xmax, r.ymax }, { r.xmin, r.ymax } };
        for (const Point2D& c : corners) {
            const Point3D p = item.placement.apply({ c.x, c.y, 0.0 });
            const double v[3] = { p.x, p.y, p.z };
            for (int k = 0; k < 3; ++k) {
                // The first corner replaces the initial zeros; otherwise the origin would be drawn
                // into every box.
                box.min[k] = box.empty ? v[k] : std::min(box.min[k], v[k]);
                box.max[k] = box.empty ? v[k] : std::max(box.max[k], v[k]);
            }
            box.empty = false;
        }
    }
    return box;
}

// Three per curve and two per contour, times four. A single contour of 4 curves gives 4 * 14 = 56,
// which write() raises to a handle seed of 568.
int64_t SketchDxf3dWriter::entityEstimate() const
{
    int64_t sum = 0;
    for (const Item& item : m_items) {
        if (!item.sketch)
            continue;
        for (const auto& c : item.sketch->contours)
            sum += c ? 3 * static_cast<int64_t>(c->size()) + 2 : 0;
        for (const auto& cutout : item.sketch->cutouts) {
            if (cutout && cutout->contours) {
                for (const SketchContour& c : *cutout->contours)
                    sum += 3 * static_cast<int64_t>(c.size()) + 2;
            }
        }
    }
    return 4 * sum;
}

void SketchDxf3dWriter::write(DxfOutput* output, const SketchDxfExportOptions& options, bool unitMm) const
{
    if (!output || !output->isOpen())
        return;
    const double s = unitMm ? 1.0 : 1.0 / 25.4;
    DxfWriter3D writer(
        output, unitMm ? 1 : 2, options.lineIndent, options.groupCodeWidth, options.decimals, options.crlf);
    if (!writer.begun()) {
        writer.fullForm = true;
        writer.reverseExtrusion = options.reverseExtrusion;
        const int64_t estimate = entityEstimate();
        if (estimate > 0)
            writer.handleSeed
                = static_cast<uint32_t>(std::min<int64_t>(estimate + 512, std::numeric_limits<uint32_t>::max()));
    }

    // G moves the lowest corner of all faces to the origin and scales to the unit.
    const Box b = bounds();
    Transformation3D g;
    g.m00 = g.m11 = g.m22 = s;
    // With bounds of -50.8 to 50.8 mm in x and inches as unit, the shift is 2 and the extents run
    // from 0 to 4. When no sketch has a curve, only the scaling remains and the extents are not
    // set.
    if (!b.empty) {
        g.m03 = -b.min[0] * s;
        g.m13 = -b.min[1] * s;
        g.m23 = -b.min[2] * s;
        if (!writer.begun()) {
            writer.extMin = { 0.0, 0.0, 0.0 };
            writer.extMax = { (b.max[0] - b.min[0]) * s, (b.max[1] - b.min[1]) * s, (b.max[2] - b.min[2]) * s };
        }
    }

    // Layers are registered for all items before any entity is written.
    for (const Item& item : m_items)
        writer.addLayer(item.name, 7);

    for (size_t i = 0; i < m_items.size(); ++i) {
        const Item& item = m_items[i];
        if (!writer.isOpen())
            break;
        // Layer 0 of the writer is "0": the items' layers follow it, unless an
        // item is itself named "0".
        int layer = -1;
        for (int k = 0; k < writer.layerCount(); ++k) {
            if (QString::fromStdString(writer.layer(k).name)
                    .compare(QString::fromStdString(item.name), Qt::CaseInsensitive)
                == 0) {
                layer = k;
                break;
            }
        }
        if (layer < 0 || !writer.setCurrentLayer(layer) || !item.sketch)
            continue;
        const Transformation3D m = g * item.placement;
        const DxfTransform dm = toDxfTransform(m);
        for (const auto& c : item.sketch->contours) {
            if (c)
                writeContour(writer, *c, dm);
        }
        for (const auto& cutout : item.sketch->cutouts) {
            if (!cutout || !cutout->contours)
                continue;
            // The cutout's plane map acts first, in the sketch plane, and only then the placement
            // of its item.
            const DxfTransform cm = toDxfTransform(m * liftTransformation(cutout->transformation));
            for (const SketchContour& c : *cutout->contours)
                writeContour(writer, c, cm);
        }
    }
    // Reached also when the loop stopped early because the writer was no longer open.
    writer.end();
}

} // namespace Tqn
