#include "workshop/nesting/export/NestingReportLabels.h"

#include <algorithm>
#include <cmath>
#include <set>

#include <QtCore/QCoreApplication>

#include "base/files/FileHelpers.h"
#include "sketch/Sketch.h"
#include "sketch/Tolerances.h"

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

namespace {

// A point taken along a measured straight edge lies this close to the line through the edge's
// ends: the saw cuts the edge as one, so it is one length.
constexpr double kStraightEdgeTolerance = 0.5;

// Whether two curves carry the same profile and the same operation (its colour), so that one
// cut may run over both.
bool sameEdgeKind(const SketchContour::DisplayInfoPtr& a, const SketchContour::DisplayInfoPtr& b)
{
    if (a == b)
        return true;
    const SketchContour::DisplayInfo none;
    const SketchContour::DisplayInfo& x = a ? *a : none;
    const SketchContour::DisplayInfo& y = b ? *b : none;
    const bool sameProfile = x.profile == y.profile || (x.profile && y.profile && x.profile->id == y.profile->id);
    return sameProfile && x.color == y.color;
}

// The run of consecutive lines from..to (indices into the chain, to may pass its end on a
// closed chain) lies on one straight line: every vertex within the tolerance of the line through
// the run's ends, every line running forward along it.
bool straightRun(const std::vector<VariantCurve2D>& curves, size_t from, size_t to)
{
    const size_t n = curves.size();
    const Point2D a = curves[from % n].start;
    const Point2D b = curves[to % n].second;
    const double chord = (b - a).length();
    if (!(chord > kStraightEdgeTolerance))
        return false;
    const Point2D direction = (b - a) / chord;
    for (size_t k = from; k <= to; ++k) {
        const VariantCurve2D& c = curves[k % n];
        if (!(dot(c.second - c.start, direction) > 0.0))
            return false;
        if (k > from && std::fabs(cross(direction, c.start - a)) > kStraightEdgeTolerance)
            return false;
    }
    return true;
}

} // namespace

std::vector<PieceEdge> pieceEdges(const MaterialArea& material, double minimumLength, const EdgeRecords& records)
{
    std::vector<PieceEdge> edges;
    const BoundingBox2D box = material.boundingBox();
    const auto addEdge = [&](Point2D a, Point2D b, Point2D middle) {
        const double length = (b - a).length();
        if (!(length >= minimumLength) || !std::isfinite(length))
            return;
        const Point2D direction = (b - a) / length;
        const Point2D left { -direction.y, direction.x };
        // A step a hundredth of the edge into either side tells where the material is.
        const double probe = std::max(length / 100, 1e-3);
        const Point2D inward = material.contains(middle + left * probe) ? left : -left;
        // In steps of a hundredth of the box's larger side, as far as the material goes.
        const double step = std::max(box.width(), box.height()) / 100;
        double depth = 0.0;
        while (depth < 100 * step && material.contains(middle + inward * (depth + step)))
            depth += step;
        edges.push_back({ middle, direction, inward, length, depth });
    };
    const std::vector<CompositeCurve2D>& outline = material.outline();
    for (size_t chainIndex = 0; chainIndex < outline.size(); ++chainIndex) {
        const std::vector<VariantCurve2D>& all = outline[chainIndex].curves();
        const std::vector<SketchContour::DisplayInfoPtr>* allKinds
            = chainIndex < records.size() && records[chainIndex].size() == all.size() ? &records[chainIndex] : nullptr;
        // A point taken twice is a curve without length: it neither ends an edge nor starts
        // one, so the edge it lies on is joined across it.
        std::vector<VariantCurve2D> curves;
        std::vector<SketchContour::DisplayInfoPtr> kindList;
        for (size_t i = 0; i < all.size(); ++i) {
            if (!(all[i].length() > kPointTolerance))
                continue;
            curves.push_back(all[i]);
            if (allKinds)
                kindList.push_back((*allKinds)[i]);
        }
        const size_t n = curves.size();
        const std::vector<SketchContour::DisplayInfoPtr>* kinds = allKinds ? &kindList : nullptr;
        const bool closed = outline[chainIndex].isClosed();
        // Whether the line after curve i continues it as one edge.
        const auto continues = [&](size_t i) {
            const size_t j = (i + 1) % n;
            return (j != 0 || closed) && curves[i].isLine() && curves[j].isLine()
                && (!kinds || sameEdgeKind((*kinds)[i], (*kinds)[j])) && straightRun(curves, i, i + 1);
        };
        // A closed chain is walked from a corner, so that an edge through its first vertex is
        // one; a chain without corners from its first curve.
        size_t first = 0;
        if (closed) {
            for (size_t i = 0; i < n; ++i) {
                if (!continues((i + n - 1) % n)) {
                    first = i;
                    break;
                }
            }
        }
        for (size_t k = 0; k < n;) {
            const size_t from = first + k;
            const VariantCurve2D& start = curves[from % n];
            if (!start.isLine()) {
                ++k;
                continue;
            }
            size_t to = from;
            while (to + 1 < first + n && continues(to % n) && straightRun(curves, from, to + 1))
                ++to;
            double runLength = 0.0;
            for (size_t i = from; i <= to; ++i)
                runLength += curves[i % n].length();
            // The middle of the run lies on the outline, so that its probes start on the edge.
            Point2D middle = start.start;
            double along = runLength / 2;
            for (size_t i = from; i <= to; ++i) {
                const VariantCurve2D& c = curves[i % n];
                const double l = c.length();
                if (along <= l || i == to) {
                    middle = l > 0.0 ? c.start + (c.second - c.start) * (std::min(along, l) / l) : c.start;
                    break;
                }
                along -= l;
            }
            addEdge(start.start, curves[to % n].second, middle);
            k += to - from + 1;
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
        EdgeRecords records;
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
        if (holder != groups.end()) {
            holder->chains.push_back(contour.curve());
            holder->records.push_back(contour.displayInfos());
        }
        else {
            groups.push_back({ contour.name(), { contour.curve() }, { contour.displayInfos() }, index });
        }
    }
    // In the layout's order of the outer contours.
    std::stable_sort(groups.begin(), groups.end(), [](const Group& a, const Group& b) { return a.outer < b.outer; });
    std::vector<LayoutPiece> pieces;
    for (Group& g : groups) {
        const CompositeCurve2D& outer = closed[g.outer]->curve();
        const bool encloses = std::any_of(closed.begin(), closed.end(),
            [&](const SketchContour* other) { return other->name() != g.name && outer.containsChain(other->curve()); });
        if (!encloses)
            pieces.push_back({ std::move(g.name), MaterialArea(std::move(g.chains)), std::move(g.records) });
    }
    return pieces;
}

} // namespace NestingModule
