#include "sketch/ClosedOutline.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>
#include <limits>

#include "sketch/ArcStepper.h"
#include "sketch/ConvexHull.h"
#include "sketch/EndGrid.h"
#include "sketch/Sketch.h"
#include "sketch/Tolerances.h"

namespace Tqn {

namespace {

bool endsMeet(Point2D a, Point2D b)
{
    return distanceSquared(a, b) <= kPointToleranceSquared;
}

// A closed run thinner than the point tolerance all along (an edge drawn there and back)
// holds no stone.
bool holdsStone(double area, double length)
{
    return area > kPointTolerance * length;
}

// Above this share of the open chains' hull an outermost closed contour is stone those chains
// run along (walls measured on three sides of a top in an alcove), not a hole in them.
constexpr double kHoleShareOfOpenOutline = 0.5;

// The points that outline a chain: the ends of its lines, and its arcs within the arc
// tolerance.
void appendChainPoints(const CompositeCurve2D& chain, std::vector<Point2D>& points)
{
    for (const VariantCurve2D& c : chain.curves()) {
        if (c.isArc()) {
            appendArcPoints(c, points);
        }
        else {
            points.push_back(c.start);
            points.push_back(c.endPoint());
        }
    }
}

// Whether p lies in the closed clockwise hull, or within the point tolerance of it.
bool inHull(const std::vector<Point2D>& hull, Point2D p)
{
    for (size_t i = 0; i + 1 < hull.size(); ++i) {
        const Point2D edge = hull[i + 1] - hull[i];
        const double length = edge.length();
        if (!(length > kPointTolerance))
            continue;
        // Clockwise: the inside lies to the right of every edge.
        if (cross(edge, p - hull[i]) > kPointTolerance * length)
            return false;
    }
    return hull.size() > 1;
}

// The area of a closed polygon (first point repeated last), either way round.
double hullArea(const std::vector<Point2D>& hull)
{
    double twice = 0.0;
    for (size_t i = 0; i + 1 < hull.size(); ++i)
        twice += cross(hull[i], hull[i + 1]);
    return std::fabs(twice) / 2.0;
}

// The open contours joined where their ends meet (see the header), each run grown at its end
// and then at its start until it closes or nothing meets it.
class Joiner {
public:
    explicit Joiner(std::vector<const CompositeCurve2D*> chains)
        : m_chains(std::move(chains))
        , m_used(m_chains.size(), 0)
    {
        for (size_t i = 0; i < m_chains.size(); ++i) {
            m_grid.insert(m_chains[i]->curves().front().start, static_cast<uint32_t>(2 * i));
            m_grid.insert(m_chains[i]->curves().back().endPoint(), static_cast<uint32_t>(2 * i + 1));
        }
    }

    // Calls done(run) once for every run, in the order of each run's first chain.
    template <class Done> void join(Done done)
    {
        for (size_t seed = 0; seed < m_chains.size(); ++seed) {
            if (m_used[seed] != 0)
                continue;
            m_used[seed] = 1;
            std::deque<VariantCurve2D> run(m_chains[seed]->curves().begin(), m_chains[seed]->curves().end());
            while (!closes(run) && growAtEnd(run)) { }
            while (!closes(run) && growAtStart(run)) { }
            CompositeCurve2D chain;
            chain.reserve(run.size());
            for (const VariantCurve2D& c : run)
                chain.append(c);
            done(std::move(chain));
        }
    }

private:
    static bool closes(const std::deque<VariantCurve2D>& run)
    {
        return endsMeet(run.back().endPoint(), run.front().start);
    }

    Point2D startOf(size_t chain) const { return m_chains[chain]->curves().front().start; }
    Point2D endOf(size_t chain) const { return m_chains[chain]->curves().back().endPoint(); }

    // The unused chain with an end at p whose direction, taken as it would run on from p
    // (away from p when leaving, towards p when arriving), lies nearest to the direction;
    // the first chain on a tie. Its index and whether its end (not its start) lies at p.
    struct Pick {
        size_t chain = 0;
        bool atItsEnd = false;
    };
    std::optional<Pick> pick(Point2D p, Point2D direction, bool leaving) const
    {
        std::optional<Pick> best;
        uint32_t bestEntry = std::numeric_limits<uint32_t>::max();
        double bestScore = -std::numeric_limits<double>::infinity();
        m_grid.visitNear(p, [&](uint32_t entry) {
            const size_t chain = entry / 2;
            const bool atItsEnd = (entry % 2) != 0;
            if (m_used[chain] != 0 || !endsMeet(p, atItsEnd ? endOf(chain) : startOf(chain)))
                return;
            const CompositeCurve2D& c = *m_chains[chain];
            // Leaving p: a chain starting there runs on as it is, one ending there reversed.
            // Arriving at p: one ending there arrives as it is, one starting there reversed.
            Point2D runs = atItsEnd ? c.curves().back().tangentAtEnd() : c.curves().front().tangentAtStart();
            if (leaving == atItsEnd)
                runs = -runs;
            const double score = dot(direction, runs);
            if (score > bestScore || (!(score < bestScore) && entry < bestEntry)) {
                bestScore = score;
                bestEntry = entry;
                best = Pick { chain, atItsEnd };
            }
        });
        return best;
    }

    bool growAtEnd(std::deque<VariantCurve2D>& run)
    {
        const std::optional<Pick> next = pick(run.back().endPoint(), run.back().tangentAtEnd(), true);
        if (!next)
            return false;
        m_used[next->chain] = 1;
        const std::vector<VariantCurve2D>& curves = m_chains[next->chain]->curves();
        if (next->atItsEnd) {
            for (auto it = curves.rbegin(); it != curves.rend(); ++it)
                run.push_back(it->reversed());
        }
        else {
            run.insert(run.end(), curves.begin(), curves.end());
        }
        return true;
    }

    bool growAtStart(std::deque<VariantCurve2D>& run)
    {
        const std::optional<Pick> next = pick(run.front().start, run.front().tangentAtStart(), false);
        if (!next)
            return false;
        m_used[next->chain] = 1;
        const std::vector<VariantCurve2D>& curves = m_chains[next->chain]->curves();
        if (next->atItsEnd) {
            run.insert(run.begin(), curves.begin(), curves.end());
        }
        else {
            for (const VariantCurve2D& c : curves)
                run.push_front(c.reversed());
        }
        return true;
    }

    std::vector<const CompositeCurve2D*> m_chains;
    std::vector<char> m_used;
    EndGrid m_grid;
};

} // namespace

ClosedOutlines closedOutlines(const Sketch& sketch)
{
    ClosedOutlines result;
    const auto addLoop = [&result](CompositeCurve2D chain) {
        const double area = std::fabs(chain.signedArea());
        if (!std::isfinite(area) || !holdsStone(area, chain.totalLength()))
            return;
        result.refused = result.refused || chain.isSelfIntersecting();
        result.loops.push_back({ std::move(chain), area, 0 });
    };
    std::vector<const CompositeCurve2D*> open;
    for (const SketchContourPtr& contour : sketch.contours) {
        if (!contour || contour->curve().isEmpty())
            continue;
        const CompositeCurve2D& chain = contour->curve();
        if (chain.isClosed())
            addLoop(chain);
        else if (chain.curves().front().start.isFinite() && chain.curves().back().endPoint().isFinite())
            open.push_back(&chain);
    }
    Joiner(std::move(open)).join([&](CompositeCurve2D run) {
        if (run.isClosed())
            addLoop(std::move(run));
        else
            result.open.push_back(std::move(run));
    });
    // Larger first: only a larger outline can hold another.
    std::stable_sort(result.loops.begin(), result.loops.end(),
        [](const ClosedOutlines::Loop& a, const ClosedOutlines::Loop& b) { return a.area > b.area; });
    for (size_t i = 0; i < result.loops.size(); ++i) {
        for (size_t j = 0; j < i; ++j) {
            if (result.loops[j].chain.containsChain(result.loops[i].chain))
                ++result.loops[i].holders;
        }
    }
    if (!result.open.empty() && !result.refused) {
        std::vector<Point2D> points;
        for (const CompositeCurve2D& chain : result.open)
            appendChainPoints(chain, points);
        const std::vector<Point2D> hull = convexHull(points);
        const double openArea = hullArea(hull);
        for (const ClosedOutlines::Loop& loop : result.loops) {
            // A top with walls measured along it fills what they reach around; a hole (a sink,
            // a hob) fills a small part of the outline left open around it.
            if (loop.holders != 0 || loop.area > kHoleShareOfOpenOutline * openArea)
                continue;
            std::vector<Point2D> corners;
            appendChainPoints(loop.chain, corners);
            if (std::all_of(corners.begin(), corners.end(), [&hull](Point2D p) { return inHull(hull, p); })) {
                result.refused = true;
                break;
            }
        }
    }
    return result;
}

std::optional<double> stoneArea(const Sketch& sketch, CutoutOpenings openings)
{
    const ClosedOutlines outlines = closedOutlines(sketch);
    if (!outlines.closed())
        return std::nullopt;
    double sum = 0.0;
    for (const ClosedOutlines::Loop& loop : outlines.loops)
        sum += loop.holders % 2 == 0 ? loop.area : -loop.area;
    if (openings == CutoutOpenings::TakenAway) {
        for (const CutoutPtr& cutout : sketch.cutouts) {
            if (!cutout || !cutout->contours)
                continue;
            // The outermost closed contours of the cutout are its openings; one lying on stone
            // (inside an odd number of outlines) takes its area away.
            std::vector<CompositeCurve2D> placed;
            for (const SketchContour& c : *cutout->contours) {
                if (!c.curve().isEmpty() && c.curve().isClosed())
                    placed.push_back(c.curve().transformed(cutout->transformation));
            }
            for (size_t i = 0; i < placed.size(); ++i) {
                const bool inner = std::any_of(placed.begin(), placed.end(), [&](const CompositeCurve2D& other) {
                    return &other != &placed[i] && other.area() > placed[i].area() && other.containsChain(placed[i]);
                });
                if (inner)
                    continue;
                const auto around = std::count_if(outlines.loops.begin(), outlines.loops.end(),
                    [&](const ClosedOutlines::Loop& loop) { return loop.chain.containsChain(placed[i]); });
                if (around % 2 == 1)
                    sum -= placed[i].area();
            }
        }
    }
    return std::max(sum, 0.0);
}

} // namespace Tqn
