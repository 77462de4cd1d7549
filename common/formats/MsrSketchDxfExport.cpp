/*
 * Turns the groups of one sketch into DXF layers and entities. The plan decides which groups go
 * out and on which layer; both the setup and the entity pass build it afresh from the sketch, so
 * the sketch must not change between them. The setup has to run before the writer begins, because
 * the entity pass finds each layer by name in the writer's table and skips a group whose layer is
 * not there. Both passes use the same output map, which keeps the extents and the entities in one
 * coordinate system.
 */
#include "formats/MsrSketchDxfExport.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include <QtCore/QCoreApplication>
#include <QtCore/QString>

#include "formats/DxfColors.h"
#include "formats/DxfWriter3D.h"
#include "formats/MsrDxfConversions.h"
#include "measurement/MsrSketch.h"
#include "measurement/MsrSketchElem.h"

namespace Tqn {

namespace {

constexpr double kSmallestNormal = 2.2250738585072014e-308;
constexpr int32_t kDrawnType = 0;
constexpr int32_t kHiddenType = 2;

// A group counts as soon as one of its elements is not null. Line width is not looked at here, so
// a group holding nothing but thin elements still gets a layer, though no entity lands on it.
bool exported(const TqnSD::MsrSketchGroup* g)
{
    if (!g || g->type() == kHiddenType)
        return false;
    for (int32_t i = 0; i < g->count(); ++i)
        if (g->element(i))
            return true;
    return false;
}

// Null only for a group without elements. Callers that have passed exported() may therefore
// dereference the result unchecked.
const TqnSD::MsrSketchElem* firstElement(const TqnSD::MsrSketchGroup& g)
{
    for (int32_t i = 0; i < g.count(); ++i)
        if (const TqnSD::MsrSketchElem* e = g.element(i))
            return e;
    return nullptr;
}

// Compares the whole colour value, before any masking to 24 bits. Null elements are passed over,
// and a group without elements counts as uniform.
bool uniformColour(const TqnSD::MsrSketchGroup& g)
{
    const TqnSD::MsrSketchElem* first = firstElement(g);
    for (int32_t i = 0; i < g.count(); ++i) {
        const TqnSD::MsrSketchElem* e = g.element(i);
        if (e && first && e->lineColor() != first->lineColor())
            return false;
    }
    return true;
}

// With both parts practically zero the direction is undefined, and atan2 would answer 0 or pi
// depending on the signs of the zeros; this gives 0 every time.
double angleOf(double dx, double dy)
{
    if (std::fabs(dx) < kSmallestNormal && std::fabs(dy) < kSmallestNormal)
        return 0.0;
    return std::atan2(dy, dx);
}

// Scales x and z by 1/f and y by -1/f.
Ulv::Trf3 outputMap(double mmPerUnit)
{
    // For inches, mmPerUnit 25.4 takes the point (50.8, 25.4) to (2, -1).
    const double s = 1.0 / mmPerUnit;
    return Ulv::Trf3(s, 0, 0, 0, 0, -s, 0, 0, 0, 0, s, 0);
}

} // namespace

MsrSketchDxfPlan msrSketchDxfPlan(const TqnSD::MsrSketch& sketch)
{
    MsrSketchDxfPlan plan;
    int drawn = -1;
    // Every pass pushes exactly one entry to groupLayer, so it can be indexed by group number.
    // Groups drawn, "A", hidden, drawn give the layers Drawn and A and the indices 0, 1, -1, 0.
    for (int32_t g = 0; g < sketch.groupCount(); ++g) {
        const TqnSD::MsrSketchGroup* group = sketch.group(g);
        if (!exported(group)) {
            plan.groupLayer.push_back(-1);
            continue;
        }
        if (group->type() == kDrawnType) {
            if (drawn < 0) {
                drawn = static_cast<int>(plan.layers.size());
                const QString name = QCoreApplication::translate("ModelExporter", "Drawn");
                plan.layers.push_back({ dxfLayerName(name).toStdString(), rgbToAci(128, 128, 128) });
            }
            plan.groupLayer.push_back(drawn);
            continue;
        }
        QString name = group->objectName() ? QString::fromUtf16(group->objectName()) : QString();
        // The number counts all groups, exported or not: an unnamed third group is "3" even when
        // the first two are left out.
        if (name.isEmpty())
            name = QString::number(g + 1);
        const uint32_t colour = uniformColour(*group) ? firstElement(*group)->lineColor() & 0xFFFFFFu : 0u;
        plan.groupLayer.push_back(static_cast<int>(plan.layers.size()));
        plan.layers.push_back({ dxfLayerName(name).toStdString(), rgbToAci(colour) });
    }
    return plan;
}

void prepareMsrSketchDxf(DxfWriter3D& writer, const TqnSD::MsrSketch& sketch, double mmPerUnit)
{
    // The seed, extents and layers only matter before the writer begins, so a writer already under
    // way is left as it is.
    if (writer.begun())
        return;
    // A generous guess at the handles needed, counting hidden groups too. One group of 10 elements
    // gives 2 + 30 = 32, hence a seed of 4 * 32 + 512 = 640. The sum is kept in 64 bits and capped
    // to what the 32-bit seed holds.
    int64_t estimate = 0;
    for (int32_t g = 0; g < sketch.groupCount(); ++g) {
        const TqnSD::MsrSketchGroup* group = sketch.group(g);
        estimate += 2 + 3 * static_cast<int64_t>(group ? group->count() : 0);
    }
    if (4 * estimate > 0)
        writer.handleSeed
            = static_cast<uint32_t>(std::min<int64_t>(4 * estimate + 512, std::numeric_limits<uint32_t>::max()));
    const Ulv::Rect_Ax box = sketch.boundingBox(false);
    const Ulv::Trf3 map = outputMap(mmPerUnit);
    const Ulv::Vec3 a = map * box.minCorner, b = map * box.maxCorner;
    // Negating y swaps the corners: a box from y 0 to 100 mm becomes 0 to -100, so smallest and
    // largest are picked again on each axis.
    writer.extMin = { std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z) };
    writer.extMax = { std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z) };
    for (const MsrSketchDxfLayer& l : msrSketchDxfPlan(sketch).layers)
        writer.addLayer(l.name, l.aci);
}

void writeMsrSketchEntities(DxfWriter3D& writer, const TqnSD::MsrSketch& sketch, double mmPerUnit)
{
    const MsrSketchDxfPlan plan = msrSketchDxfPlan(sketch);
    const Ulv::Trf3 map = outputMap(mmPerUnit);
    for (int32_t g = 0; g < sketch.groupCount(); ++g) {
        const int planIndex = plan.groupLayer[static_cast<size_t>(g)];
        if (planIndex < 0)
            continue;
        // The writer's entry of that name (it merges names ignoring case).
        const QString wanted = QString::fromStdString(plan.layers[static_cast<size_t>(planIndex)].name);
        int layer = -1;
        for (int i = 0; i < writer.layerCount() && layer < 0; ++i)
            if (QString::fromStdString(writer.layer(i).name).compare(wanted, Qt::CaseInsensitive) == 0)
                layer = i;
        if (layer < 0 || !writer.setCurrentLayer(layer))
            continue;
        // A plan index of 0 or more means exported() accepted the group, so neither the group nor
        // its first element is null.
        const TqnSD::MsrSketchGroup& group = *sketch.group(g);
        const bool uniform = uniformColour(group);
        const uint32_t firstColour = firstElement(group)->lineColor();
        for (int32_t i = 0; i < group.count(); ++i) {
            const TqnSD::MsrSketchElem* e = group.element(i);
            if (!e || e->lineWidth() < 1)
                continue;
            // 256 is the DXF colour BYLAYER. Elements of a uniform group take it, which is how
            // drawn groups come out in the grey of their shared layer.
            writer.currentColor
                = !uniform && e->lineColor() != firstColour ? rgbToAci(e->lineColor() & 0xFFFFFFu) : 256;
            // The element's own transformation acts first, then the scaling and the flip of y.
            Ulv::Trf3 t = map;
            t *= e->transformation();
            switch (e->kind()) {
            case TqnSD::MsrSketchElem::Line: {
                const auto& l = static_cast<const TqnSD::MsrSketchLine&>(*e);
                writer.writeLine(dxfVec(t * l.p1()), dxfVec(t * l.p2()));
                break;
            }
            case TqnSD::MsrSketchElem::Arc: {
                const auto& a = static_cast<const TqnSD::MsrSketchArc&>(*e);
                const Ulv::Vec3 c = a.centre(), p1 = a.p1(), p2 = a.p2();
                // Radius and angles are measured in the element's own plane, and the writer gets t
                // to place the result. The radius comes from p1 alone; p2 only supplies the end
                // angle.
                const double r = std::hypot(p1.x - c.x, p1.y - c.y);
                const double a1 = angleOf(p1.x - c.x, p1.y - c.y);
                double a2 = angleOf(p2.x - c.x, p2.y - c.y);
                // atan2 stays within -pi to pi, so the end angle is shifted by whole turns until
                // it lies on the side the direction asks for. Counter-clockwise from 170 to -170
                // degrees becomes 170 to 190, a sweep of 20 rather than -340.
                if (a.isCcw()) {
                    while (a1 > a2)
                        a2 += 2.0 * std::numbers::pi;
                }
                else {
                    while (a1 < a2)
                        a2 -= 2.0 * std::numbers::pi;
                }
                writer.writeArc(dxfVec(c), r, a1, a2, dxfTransform(t));
                break;
            }
            case TqnSD::MsrSketchElem::Circle: {
                const auto& c = static_cast<const TqnSD::MsrSketchCircle&>(*e);
                const Ulv::Vec3 centre = c.centre(), p1 = c.p1();
                writer.writeCircle(dxfVec(centre), std::hypot(p1.x - centre.x, p1.y - centre.y), dxfTransform(t));
                break;
            }
            default:
                break;
            }
        }
    }
}

} // namespace Tqn
