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

constexpr int kScanLines = 9;
constexpr int kScanSamples = 97;

bool isClosedChain(const CompositeCurve2D& c)
{
    return !c.isEmpty() && c.isClosed() && c.boundingBox().width() > 0.0 && c.boundingBox().height() > 0.0;
}

BoundingBox2D boxOf(const std::vector<CompositeCurve2D>& chains)
{
    BoundingBox2D box;
    for (const CompositeCurve2D& c : chains)
        box.extend(c.boundingBox());
    return box;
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

bool inMaterial(const std::vector<CompositeCurve2D>& chains, Point2D p)
{
    int inside = 0;
    for (const CompositeCurve2D& c : chains)
        inside += c.contains(p, 0.0) ? 1 : 0;
    return inside % 2 == 1;
}

std::optional<MaterialPoint> materialPoint(const std::vector<CompositeCurve2D>& chains)
{
    const BoundingBox2D box = boxOf(chains);
    if (box.isEmpty() || !(box.width() > 0.0) || !(box.height() > 0.0))
        return std::nullopt;
    // The material run through p along one axis, measured in steps of that axis.
    const auto runThrough = [&](Point2D p, bool horizontal) {
        const double step = (horizontal ? box.width() : box.height()) / (kScanSamples - 1);
        const Point2D d = horizontal ? Point2D { step, 0 } : Point2D { 0, step };
        double run = 0;
        for (int side : { -1, 1 })
            for (int i = 1; i < kScanSamples && inMaterial(chains, p + d * (side * i)); ++i)
                run += step;
        return run;
    };
    // Candidates: the middles of the material runs along a few lines each way, the lines near
    // the middle first. The best is the one whose shorter run across is the longest, so that
    // a name sits in the body of a piece whichever way the page turns it.
    std::optional<MaterialPoint> best;
    double bestScore = 0.0;
    for (bool horizontal : { true, false }) {
        const double length = horizontal ? box.width() : box.height();
        const double step = length / (kScanSamples - 1);
        for (int k = 0; k < kScanLines; ++k) {
            const int offset = (k + 1) / 2 * (k % 2 == 1 ? 1 : -1);
            const double across = 0.5 + offset / (kScanLines + 1.0);
            const auto at = [&](double along) {
                return horizontal ? Point2D { box.xmin + along, box.ymin + box.height() * across }
                                  : Point2D { box.xmin + box.width() * across, box.ymin + along };
            };
            int runStart = -1;
            for (int i = 0; i <= kScanSamples; ++i) {
                const bool material = i < kScanSamples && inMaterial(chains, at(i * step));
                if (material && runStart < 0)
                    runStart = i;
                if (material || runStart < 0)
                    continue;
                const Point2D middle = at((runStart + i - 1) * step / 2);
                const MaterialPoint candidate { middle, runThrough(middle, true), runThrough(middle, false) };
                const double score = std::min(candidate.acrossRun, candidate.upRun);
                if (!best || score > bestScore * 1.02) {
                    bestScore = score;
                    best = candidate;
                }
                runStart = -1;
            }
        }
    }
    return best;
}

std::vector<PieceEdge> pieceEdges(const std::vector<CompositeCurve2D>& chains, double minimumLength)
{
    std::vector<PieceEdge> edges;
    for (const CompositeCurve2D& chain : chains) {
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
            const Point2D inward = inMaterial(chains, middle + left * probe) ? left : -left;
            // In steps of a hundredth of the box's larger side, as far as the material goes.
            const BoundingBox2D box = boxOf(chains);
            const double step = std::max(box.width(), box.height()) / 100;
            double depth = 0.0;
            while (depth < 100 * step && inMaterial(chains, middle + inward * (depth + step)))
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
        LayoutPiece piece;
        size_t outer = 0; // index into closed
    };
    std::vector<Group> groups;
    for (size_t index : bySize) {
        const SketchContour& contour = *closed[index];
        if (slabParts.count(contour.name()) != 0)
            continue;
        const auto holder = std::find_if(groups.begin(), groups.end(), [&](const Group& g) {
            return g.piece.name == contour.name() && closed[g.outer]->curve().containsChain(contour.curve());
        });
        if (holder != groups.end())
            holder->piece.chains.push_back(contour.curve());
        else
            groups.push_back({ { contour.name(), { contour.curve() } }, index });
    }
    // In the layout's order of the outer contours.
    std::stable_sort(groups.begin(), groups.end(), [](const Group& a, const Group& b) { return a.outer < b.outer; });
    std::vector<LayoutPiece> pieces;
    for (Group& g : groups) {
        const CompositeCurve2D& outer = closed[g.outer]->curve();
        const bool encloses = std::any_of(closed.begin(), closed.end(), [&](const SketchContour* other) {
            return other->name() != g.piece.name && outer.containsChain(other->curve());
        });
        if (!encloses)
            pieces.push_back(std::move(g.piece));
    }
    return pieces;
}

} // namespace NestingModule
