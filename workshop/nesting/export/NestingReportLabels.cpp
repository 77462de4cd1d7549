#include "workshop/nesting/export/NestingReportLabels.h"

#include <algorithm>
#include <cmath>
#include <set>

#include <QtCore/QCoreApplication>

#include "base/files/FileHelpers.h"
#include "sketch/Sketch.h"

namespace NestingModule {

namespace {

using namespace Tqn;

bool isClosedChain(const CompositeCurve2D& c)
{
    return !c.isEmpty() && c.isClosed() && c.boundingBox().width() > 0.0 && c.boundingBox().height() > 0.0;
}

// A layer name in the program's language; layer names must stay valid in DXF.
std::string translated(const char* context, const NotedText& text)
{
    return toUtf8StdString(QCoreApplication::translate(context, text.source, text.comment));
}

} // namespace

const SawLayoutNames& sawLayoutContourNames()
{
    static const SawLayoutNames names {
        translated("NestingModule::SawLayout",
            NotedText QT_TRANSLATE_NOOP3(
                "NestingModule::SawLayout", "Defects", "DXF layer, only use characters a-z, A-Z or '_'.")),
        translated("NestingModule::SawLayout",
            NotedText QT_TRANSLATE_NOOP3(
                "NestingModule::SawLayout", "Working Area", "DXF layer, only use characters a-z, A-Z or '_'.")),
        translated("NestingModule::SawLayout",
            NotedText QT_TRANSLATE_NOOP3(
                "NestingModule::SawLayout", "Reference", "DXF layer, only use characters a-z, A-Z or '_'.")),
        translated("NestingFrame",
            NotedText QT_TRANSLATE_NOOP3(
                "NestingFrame", "Cut center lines", "DXF layer, only use characters a-z, A-Z or '_'.")),
    };
    return names;
}

std::vector<PieceEdge> pieceEdges(const MaterialArea& material, double minimumLength)
{
    std::vector<PieceEdge> edges;
    const BoundingBox2D box = material.boundingBox();
    for (const CompositeCurve2D& chain : material.outline()) {
        for (const VariantCurve2D& curve : chain.curves()) {
            if (!curve.isLine())
                continue;
            const Point2D a = curve.start;
            const Point2D b = curve.second;
            const double length = (b - a).length();
            if (!(length >= minimumLength) || !std::isfinite(length))
                continue;
            const Point2D direction = (b - a) / length;
            const Point2D left { -direction.y, direction.x };
            const Point2D middle = (a + b) / 2;
            // A step a hundredth of the edge into either side tells where the material is.
            const double probe = std::max(length / 100, 1e-3);
            const Point2D inward = material.contains(middle + left * probe) ? left : -left;
            // In steps of a hundredth of the box's larger side, as far as the material goes.
            const double step = std::max(box.width(), box.height()) / 100;
            double depth = 0.0;
            while (depth < 100 * step && material.contains(middle + inward * (depth + step)))
                depth += step;
            edges.push_back({ middle, direction, inward, length, depth });
        }
    }
    return edges;
}

std::vector<LayoutPiece> layoutPieces(const Sketch& layout, const std::string& slabName, const SawLayoutNames& names)
{
    std::vector<const SketchContour*> closed;
    std::set<std::string> allNames;
    for (const SketchContourPtr& contour : layout.contours) {
        if (!contour)
            continue;
        allNames.insert(contour->name());
        if (isClosedChain(contour->curve()))
            closed.push_back(contour.get());
    }
    if (allNames.size() < 2)
        return {};
    const std::set<std::string> slabParts { slabName, names.defects, names.workingArea, names.reference };
    // Larger outlines first, so that a hole finds the outline it lies in.
    std::vector<size_t> bySize(closed.size());
    for (size_t i = 0; i < bySize.size(); ++i)
        bySize[i] = i;
    std::stable_sort(bySize.begin(), bySize.end(), [&](size_t a, size_t b) {
        const BoundingBox2D x = closed[a]->curve().boundingBox();
        const BoundingBox2D y = closed[b]->curve().boundingBox();
        return x.width() * x.height() > y.width() * y.height();
    });
    struct Group {
        std::string name;
        std::vector<CompositeCurve2D> chains;
        size_t outer = 0; // index into closed
    };
    std::vector<Group> groups;
    for (size_t index : bySize) {
        const SketchContour& contour = *closed[index];
        if (slabParts.count(contour.name()) != 0)
            continue;
        const auto holder = std::find_if(groups.begin(), groups.end(), [&](const Group& g) {
            return g.name == contour.name() && closed[g.outer]->curve().containsChain(contour.curve());
        });
        if (holder != groups.end())
            holder->chains.push_back(contour.curve());
        else
            groups.push_back({ contour.name(), { contour.curve() }, index });
    }
    // In the layout's order of the outer contours.
    std::stable_sort(groups.begin(), groups.end(), [](const Group& a, const Group& b) { return a.outer < b.outer; });
    std::vector<LayoutPiece> pieces;
    for (Group& g : groups) {
        const CompositeCurve2D& outer = closed[g.outer]->curve();
        const bool encloses = std::any_of(closed.begin(), closed.end(),
            [&](const SketchContour* other) { return other->name() != g.name && outer.containsChain(other->curve()); });
        if (!encloses)
            pieces.push_back({ std::move(g.name), MaterialArea(std::move(g.chains)) });
    }
    return pieces;
}

} // namespace NestingModule
