#include "sketch/ClosedOutline.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <deque>
#include <functional>
#include <limits>
#include <numeric>
#include <queue>
#include <utility>

#include "sketch/ArcStepper.h"
#include "sketch/ConvexHull.h"
#include "sketch/Distance2D.h"
#include "sketch/EndGrid.h"
#include "sketch/Intersect2D.h"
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

// Above this share of what open chains reach around, an outermost closed contour is stone
// those chains run along (walls measured on three sides of a top in an alcove), not a hole in
// them.
constexpr double kHoleShareOfOpenOutline = 0.5;
// An open run whose ends lie no farther apart than this share of its length is an outline left
// open (a half of a top selected without its seam), not a line or a wall beside the stone.
constexpr double kGapShareOfAnOutline = 0.5;
// Where more nodes than this must be paired to make every meeting even, they are paired
// nearest first instead of by the shortest pairing of all; beyond the second, not at all.
constexpr size_t kMostPairedExactly = 16;
constexpr size_t kMostPaired = 64;
// The distances kept while pairing them: one per odd node and node of the network.
constexpr size_t kMostPathEntries = 4'000'000;
// Ends that meet no other, times curves to look along for them: beyond this the ends are not
// looked for on the middle of curves (a drawing of loose lines is no piece).
constexpr size_t kMostEndOnCurveTests = 4'000'000;

// A curve and where it comes from.
struct TracedCurve {
    VariantCurve2D curve;
    CurveOrigin origin;
};
using Pieces = std::vector<TracedCurve>;

TracedChain chainOf(const Pieces& pieces)
{
    TracedChain traced;
    traced.chain.reserve(pieces.size());
    traced.origins.reserve(pieces.size());
    for (const TracedCurve& p : pieces) {
        traced.chain.append(p.curve);
        traced.origins.push_back(p.origin);
    }
    return traced;
}

Pieces piecesOf(const CompositeCurve2D& chain, int32_t contour, int32_t cutout)
{
    Pieces pieces;
    pieces.reserve(chain.size());
    for (size_t i = 0; i < chain.size(); ++i)
        pieces.push_back({ chain.curves()[i], { contour, cutout, static_cast<uint32_t>(i) } });
    return pieces;
}

Pieces reversedPieces(const Pieces& pieces)
{
    Pieces turned;
    turned.reserve(pieces.size());
    for (auto it = pieces.rbegin(); it != pieces.rend(); ++it)
        turned.push_back({ it->curve.reversed(), it->origin });
    return turned;
}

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

// The contribution of a curve to the area of a closed chain it runs in (half the integral of
// x dy - y dx along it): counter-clockwise chains sum to their area.
double areaTerm(const VariantCurve2D& c)
{
    const Point2D s = c.start;
    const Point2D e = c.endPoint();
    if (c.isLine())
        return cross(s, e) / 2.0;
    return (cross(c.centre(), e - s) + c.radiusSquared() * c.sweep) / 2.0;
}

// A closed chain as a polygon, its arcs within the arc tolerance, for telling inside from
// outside: a point level with a corner (the middle of an edge the opening's ends lie on) is
// told by the edges it passes between, never by the corner itself.
std::vector<Point2D> polygonOf(const std::vector<VariantCurve2D>& chain)
{
    std::vector<Point2D> points;
    for (const VariantCurve2D& c : chain) {
        if (c.isArc())
            appendArcPoints(c, points);
        else
            points.push_back(c.start);
    }
    return points;
}

bool insidePolygon(const std::vector<Point2D>& polygon, Point2D p)
{
    bool inside = false;
    if (polygon.empty())
        return false;
    for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const Point2D a = polygon[j];
        const Point2D b = polygon[i];
        if ((a.y > p.y) == (b.y > p.y))
            continue;
        const double x = a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y);
        if (p.x < x)
            inside = !inside;
    }
    return inside;
}

// The part of a curve between two stations.
VariantCurve2D partOf(const VariantCurve2D& c, double from, double to)
{
    if (c.isLine())
        return VariantCurve2D::line(c.pointAtStation(from), to >= c.length() ? c.endPoint() : c.pointAtStation(to));
    const double r = c.radius();
    const double sign = c.sweep < 0.0 ? -1.0 : 1.0;
    return VariantCurve2D::arc(c.pointAtStation(from), c.centre(), sign * (to - from) / r);
}

// The curve in parts at the stations (in any order; those within the point tolerance of an
// end or of each other count once).
std::vector<VariantCurve2D> splitAt(const VariantCurve2D& c, std::vector<double> stations)
{
    const double length = c.length();
    std::sort(stations.begin(), stations.end());
    std::vector<double> cuts;
    for (double s : stations) {
        if (!(s > kPointTolerance) || !(s < length - kPointTolerance))
            continue;
        if (!cuts.empty() && !(s - cuts.back() > kPointTolerance))
            continue;
        cuts.push_back(s);
    }
    if (cuts.empty())
        return { c };
    std::vector<VariantCurve2D> parts;
    double from = 0.0;
    for (double s : cuts) {
        parts.push_back(partOf(c, from, s));
        from = s;
    }
    parts.push_back(partOf(c, from, length));
    parts.front().start = c.start;
    return parts;
}

// The open contours joined where their ends meet (see the header), each run grown at its end
// and then at its start until it closes or nothing meets it.
class Joiner {
public:
    explicit Joiner(const std::vector<Pieces>& chains)
        : m_chains(chains)
        , m_used(m_chains.size(), 0)
    {
        for (size_t i = 0; i < m_chains.size(); ++i) {
            m_grid.insert(startOf(i), static_cast<uint32_t>(2 * i));
            m_grid.insert(endOf(i), static_cast<uint32_t>(2 * i + 1));
        }
    }

    // Calls done(run, closed) once for every run, in the order of each run's first chain.
    template <class Done> void join(Done done)
    {
        for (size_t seed = 0; seed < m_chains.size(); ++seed) {
            if (m_used[seed] != 0)
                continue;
            m_used[seed] = 1;
            std::deque<TracedCurve> run(m_chains[seed].begin(), m_chains[seed].end());
            while (!closes(run) && growAtEnd(run)) { }
            while (!closes(run) && growAtStart(run)) { }
            done(Pieces(run.begin(), run.end()), closes(run));
        }
    }

private:
    static bool closes(const std::deque<TracedCurve>& run)
    {
        return endsMeet(run.back().curve.endPoint(), run.front().curve.start);
    }

    Point2D startOf(size_t chain) const { return m_chains[chain].front().curve.start; }
    Point2D endOf(size_t chain) const { return m_chains[chain].back().curve.endPoint(); }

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
            const Pieces& c = m_chains[chain];
            // Leaving p: a chain starting there runs on as it is, one ending there reversed.
            // Arriving at p: one ending there arrives as it is, one starting there reversed.
            Point2D runs = atItsEnd ? c.back().curve.tangentAtEnd() : c.front().curve.tangentAtStart();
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

    bool growAtEnd(std::deque<TracedCurve>& run)
    {
        const std::optional<Pick> next = pick(run.back().curve.endPoint(), run.back().curve.tangentAtEnd(), true);
        if (!next)
            return false;
        m_used[next->chain] = 1;
        const Pieces& curves = m_chains[next->chain];
        if (next->atItsEnd) {
            for (auto it = curves.rbegin(); it != curves.rend(); ++it)
                run.push_back({ it->curve.reversed(), it->origin });
        }
        else {
            run.insert(run.end(), curves.begin(), curves.end());
        }
        return true;
    }

    bool growAtStart(std::deque<TracedCurve>& run)
    {
        const std::optional<Pick> next = pick(run.front().curve.start, run.front().curve.tangentAtStart(), false);
        if (!next)
            return false;
        m_used[next->chain] = 1;
        const Pieces& curves = m_chains[next->chain];
        if (next->atItsEnd) {
            run.insert(run.begin(), curves.begin(), curves.end());
        }
        else {
            for (const TracedCurve& c : curves)
                run.push_front({ c.curve.reversed(), c.origin });
        }
        return true;
    }

    const std::vector<Pieces>& m_chains;
    std::vector<char> m_used;
    EndGrid m_grid;
};

// A closed run that passes a point twice (two loops that touch there, joined into one) as the
// loops it is made of, each passing every point once.
void simpleLoops(Pieces run, std::vector<Pieces>& out)
{
    EndGrid grid;
    for (size_t j = 0; j < run.size(); ++j) {
        const Point2D v = run[j].curve.start;
        std::optional<size_t> again;
        grid.visitNear(v, [&](uint32_t i) {
            if (!again && endsMeet(run[i].curve.start, v))
                again = i;
        });
        if (again) {
            const size_t i = *again;
            Pieces first(run.begin() + static_cast<std::ptrdiff_t>(i), run.begin() + static_cast<std::ptrdiff_t>(j));
            Pieces second(run.begin() + static_cast<std::ptrdiff_t>(j), run.end());
            second.insert(second.end(), run.begin(), run.begin() + static_cast<std::ptrdiff_t>(i));
            simpleLoops(std::move(first), out);
            simpleLoops(std::move(second), out);
            return;
        }
        grid.insert(v, static_cast<uint32_t>(j));
    }
    out.push_back(std::move(run));
}

class UnionFind {
public:
    explicit UnionFind(size_t n)
        : m_parent(n)
    {
        std::iota(m_parent.begin(), m_parent.end(), uint32_t { 0 });
    }
    uint32_t find(uint32_t x)
    {
        while (m_parent[x] != x) {
            m_parent[x] = m_parent[m_parent[x]];
            x = m_parent[x];
        }
        return x;
    }
    void unite(uint32_t a, uint32_t b)
    {
        a = find(a);
        b = find(b);
        if (a != b)
            m_parent[std::max(a, b)] = std::min(a, b);
    }

private:
    std::vector<uint32_t> m_parent;
};

// Vertex j of a chain: the start of curve j, or the end of the last curve.
Point2D vertexOf(const Pieces& chain, size_t j)
{
    return j < chain.size() ? chain[j].curve.start : chain.back().curve.endPoint();
}

// Every vertex of the chains as one list (chain by chain), each with the first vertex of the
// points it meets within the point tolerance.
struct Vertices {
    std::vector<size_t> first; // per chain, the index of its vertex 0
    std::vector<Point2D> points;
    std::vector<uint32_t> meeting; // per vertex, the smallest vertex it meets (through others)

    explicit Vertices(const std::vector<Pieces>& chains)
    {
        for (const Pieces& chain : chains) {
            first.push_back(points.size());
            for (size_t j = 0; j <= chain.size(); ++j)
                points.push_back(vertexOf(chain, j));
        }
        first.push_back(points.size());
        EndGrid grid;
        for (size_t v = 0; v < points.size(); ++v)
            grid.insert(points[v], static_cast<uint32_t>(v));
        UnionFind sets(points.size());
        for (size_t v = 0; v < points.size(); ++v) {
            grid.visitNear(points[v], [&](uint32_t w) {
                if (w != v && endsMeet(points[v], points[w]))
                    sets.unite(static_cast<uint32_t>(v), w);
            });
        }
        meeting.resize(points.size());
        for (size_t v = 0; v < points.size(); ++v)
            meeting[v] = sets.find(static_cast<uint32_t>(v));
    }
};

// An end of an open chain that meets no vertex of any chain but lies on the middle of a curve
// of one (a seam drawn to the middle of the sink's edge, a sink's run ending on a seam line
// whose parts were joined again, or on a contour closed of the outline's run and the seam)
// splits that curve there, so that the two meet.
// The ends of the open chains (closed marks the others) that meet no vertex of any chain.
std::vector<Point2D> looseEnds(const Vertices& vertices, const std::vector<char>& closed)
{
    std::vector<size_t> meets(vertices.points.size(), 0);
    for (uint32_t m : vertices.meeting)
        ++meets[m];
    std::vector<Point2D> loose;
    for (size_t k = 0; k < closed.size(); ++k) {
        if (closed[k] != 0)
            continue;
        for (const size_t v : { vertices.first[k], vertices.first[k + 1] - 1 }) {
            if (meets[vertices.meeting[v]] == 1)
                loose.push_back(vertices.points[v]);
        }
    }
    return loose;
}

void splitWhereEndsLie(std::vector<Pieces>& chains, const std::vector<char>& closed)
{
    const std::vector<Point2D> loose = looseEnds(Vertices(chains), closed);
    size_t curves = 0;
    for (const Pieces& chain : chains)
        curves += chain.size();
    if (loose.empty() || loose.size() * curves > kMostEndOnCurveTests)
        return;
    for (Pieces& chain : chains) {
        Pieces split;
        bool changed = false;
        for (const TracedCurve& c : chain) {
            const BoundingBox2D box = c.curve.boundingBox();
            std::vector<double> stations;
            for (const Point2D p : loose) {
                if (!box.overlaps(BoundingBox2D::fromPoint(p), kPointTolerance) || endsMeet(p, c.curve.start)
                    || endsMeet(p, c.curve.endPoint()))
                    continue;
                const ClosestPoint nearest = closestPointOnCurve(p, c.curve);
                if (nearest.distanceSquared <= kPointToleranceSquared)
                    stations.push_back(nearest.station);
            }
            const std::vector<VariantCurve2D> parts
                = stations.empty() ? std::vector { c.curve } : splitAt(c.curve, stations);
            changed = changed || parts.size() > 1;
            for (const VariantCurve2D& part : parts)
                split.push_back({ part, c.origin });
        }
        if (changed)
            chain = std::move(split);
    }
}

// The open chains as a network: runs between the points where chains meet.
struct Network {
    struct Run {
        uint32_t from = 0;
        uint32_t to = 0;
        double length = 0.0;
        Pieces pieces;
    };
    std::vector<Run> runs;
    size_t nodes = 0;
};

Network networkOf(const std::vector<Pieces>& chains)
{
    const Vertices vertices(chains);
    const size_t count = vertices.points.size();
    std::vector<uint32_t> ends(count, 0);
    std::vector<char> chainEnd(count, 0);
    for (size_t k = 0; k < chains.size(); ++k) {
        const size_t first = vertices.first[k];
        const size_t last = vertices.first[k + 1] - 1;
        for (size_t v = first; v <= last; ++v) {
            const uint32_t m = vertices.meeting[v];
            const bool end = v == first || v == last;
            ends[m] += end ? 1 : 2;
            chainEnd[m] = static_cast<char>(chainEnd[m] != 0 || end);
        }
    }
    // A vertex is a node of the network where a chain ends or where more than its own two
    // curves meet.
    constexpr uint32_t kNoNode = std::numeric_limits<uint32_t>::max();
    std::vector<uint32_t> node(count, kNoNode);
    Network network;
    for (size_t v = 0; v < count; ++v) {
        const uint32_t m = vertices.meeting[v];
        if (m == v && (chainEnd[m] != 0 || ends[m] != 2))
            node[m] = static_cast<uint32_t>(network.nodes++);
    }
    for (size_t k = 0; k < chains.size(); ++k) {
        const size_t first = vertices.first[k];
        Network::Run run;
        run.from = node[vertices.meeting[first]];
        for (size_t j = 1; j <= chains[k].size(); ++j) {
            run.pieces.push_back(chains[k][j - 1]);
            run.length += chains[k][j - 1].curve.length();
            const uint32_t at = node[vertices.meeting[first + j]];
            if (at == kNoNode)
                continue;
            run.to = at;
            network.runs.push_back(std::move(run));
            run = Network::Run {};
            run.from = at;
        }
    }
    return network;
}

// The runs that make every node of the network even where they are taken out: first what hangs
// loose from it, then the shortest paths pairing the odd nodes of each part of it. Marks them
// in open.
void markOpenRuns(const Network& network, std::vector<char>& open)
{
    const size_t nodes = network.nodes;
    const std::vector<Network::Run>& runs = network.runs;
    open.assign(runs.size(), 0);
    std::vector<std::vector<size_t>> at(nodes);
    std::vector<size_t> degree(nodes, 0);
    for (size_t r = 0; r < runs.size(); ++r) {
        at[runs[r].from].push_back(r);
        at[runs[r].to].push_back(r);
        ++degree[runs[r].from];
        ++degree[runs[r].to];
    }
    // What hangs loose, run by run from its loose end.
    std::vector<size_t> leaves;
    for (size_t n = 0; n < nodes; ++n)
        if (degree[n] == 1)
            leaves.push_back(n);
    while (!leaves.empty()) {
        const size_t n = leaves.back();
        leaves.pop_back();
        if (degree[n] != 1)
            continue;
        for (size_t r : at[n]) {
            if (open[r] != 0)
                continue;
            open[r] = 1;
            const size_t other = runs[r].from == n ? runs[r].to : runs[r].from;
            --degree[n];
            --degree[other];
            if (degree[other] == 1)
                leaves.push_back(other);
            break;
        }
    }
    // The odd nodes of each part, paired by the shortest paths between them.
    UnionFind parts(nodes);
    for (size_t r = 0; r < runs.size(); ++r)
        if (open[r] == 0)
            parts.unite(runs[r].from, runs[r].to);
    std::vector<std::vector<uint32_t>> odd(nodes);
    for (size_t n = 0; n < nodes; ++n)
        if (degree[n] % 2 == 1)
            odd[parts.find(static_cast<uint32_t>(n))].push_back(static_cast<uint32_t>(n));
    std::vector<char> toggled(runs.size(), 0);
    for (const std::vector<uint32_t>& ends : odd) {
        // A part with more odd nodes than are worth pairing (a drawing of loose lines) goes on
        // into the straightest run at every node instead.
        if (ends.size() < 2 || ends.size() > kMostPaired || ends.size() * nodes > kMostPathEntries)
            continue;
        const size_t k = ends.size();
        // From each odd node: the distance to every node and the run it is reached by.
        std::vector<std::vector<double>> distance(
            k, std::vector<double>(nodes, std::numeric_limits<double>::infinity()));
        std::vector<std::vector<size_t>> via(k, std::vector<size_t>(nodes, runs.size()));
        for (size_t i = 0; i < k; ++i) {
            using Entry = std::pair<double, uint32_t>;
            std::priority_queue<Entry, std::vector<Entry>, std::greater<>> queue;
            distance[i][ends[i]] = 0.0;
            queue.push({ 0.0, ends[i] });
            while (!queue.empty()) {
                const auto [d, n] = queue.top();
                queue.pop();
                if (d > distance[i][n])
                    continue;
                for (size_t r : at[n]) {
                    if (open[r] != 0)
                        continue;
                    const uint32_t other = runs[r].from == n ? runs[r].to : runs[r].from;
                    const double through = d + runs[r].length;
                    if (through < distance[i][other]) {
                        distance[i][other] = through;
                        via[i][other] = r;
                        queue.push({ through, other });
                    }
                }
            }
        }
        std::vector<std::pair<size_t, size_t>> pairs;
        if (k <= kMostPairedExactly) {
            // The pairing of least length: each set of paired ends by its lowest end's partner.
            const size_t all = (size_t { 1 } << k) - 1;
            std::vector<double> best(all + 1, std::numeric_limits<double>::infinity());
            std::vector<std::pair<size_t, size_t>> choice(all + 1);
            best[0] = 0.0;
            for (size_t mask = 1; mask <= all; ++mask) {
                if (std::popcount(mask) % 2 != 0)
                    continue;
                const size_t i = static_cast<size_t>(std::countr_zero(mask));
                for (size_t j = i + 1; j < k; ++j) {
                    if ((mask & (size_t { 1 } << j)) == 0)
                        continue;
                    const size_t rest = mask & ~(size_t { 1 } << i) & ~(size_t { 1 } << j);
                    const double length = best[rest] + distance[i][ends[j]];
                    if (length < best[mask]) {
                        best[mask] = length;
                        choice[mask] = { i, j };
                    }
                }
            }
            for (size_t mask = all; mask != 0 && std::isfinite(best[mask]);) {
                pairs.push_back(choice[mask]);
                mask &= ~(size_t { 1 } << choice[mask].first) & ~(size_t { 1 } << choice[mask].second);
            }
        }
        else {
            std::vector<char> paired(k, 0);
            for (;;) {
                std::optional<std::pair<size_t, size_t>> nearest;
                double shortest = std::numeric_limits<double>::infinity();
                for (size_t i = 0; i < k; ++i)
                    for (size_t j = i + 1; j < k; ++j)
                        if (paired[i] == 0 && paired[j] == 0 && distance[i][ends[j]] < shortest) {
                            shortest = distance[i][ends[j]];
                            nearest = std::pair { i, j };
                        }
                if (!nearest)
                    break;
                paired[nearest->first] = paired[nearest->second] = 1;
                pairs.push_back(*nearest);
            }
        }
        for (const auto& [i, j] : pairs) {
            for (uint32_t n = ends[j]; n != ends[i];) {
                const size_t r = via[i][n];
                if (r >= runs.size())
                    break;
                toggled[r] = static_cast<char>(toggled[r] == 0);
                n = runs[r].from == n ? runs[r].to : runs[r].from;
            }
        }
    }
    for (size_t r = 0; r < runs.size(); ++r)
        if (toggled[r] != 0)
            open[r] = 1;
}

// Which side of a closed region a part of a curve lies on.
enum class Side { Inside, Outside, AlongSameWay, AlongOtherWay };

struct SidedPart {
    TracedCurve part;
    Side side = Side::Outside;
};

// The curves split where the region's boundary meets them, each part with its side of the
// region: inside or outside by inside(p), along the boundary the same way as it runs or the
// other way.
std::vector<SidedPart> sidedParts(
    const Pieces& curves, const Pieces& boundary, const std::function<bool(Point2D)>& inside)
{
    BoundingBox2D boundaryBox;
    for (const TracedCurve& b : boundary)
        boundaryBox.extend(b.curve.boundingBox());
    std::vector<SidedPart> result;
    for (const TracedCurve& a : curves) {
        const BoundingBox2D box = a.curve.boundingBox();
        std::vector<double> stations;
        if (box.overlaps(boundaryBox, kPointTolerance)) {
            for (const TracedCurve& b : boundary) {
                if (!box.overlaps(b.curve.boundingBox(), kPointTolerance))
                    continue;
                StationPairs crossings;
                (void)intersectCurves(a.curve, b.curve, crossings);
                for (const StationPair& s : crossings)
                    stations.push_back(s.first);
                // The boundary's corners on the curve, and where a stretch along it ends.
                for (const Point2D q : { b.curve.start, b.curve.endPoint() }) {
                    const ClosestPoint nearest = closestPointOnCurve(q, a.curve);
                    if (nearest.distanceSquared <= kPointToleranceSquared)
                        stations.push_back(nearest.station);
                }
            }
        }
        for (const VariantCurve2D& part : splitAt(a.curve, stations)) {
            if (!(part.length() > kPointTolerance))
                continue;
            const Point2D middle = part.pointAtStation(part.length() / 2.0);
            std::optional<Side> side;
            for (const TracedCurve& b : boundary) {
                const ClosestPoint nearest = closestPointOnCurve(middle, b.curve);
                if (nearest.distanceSquared > kPointToleranceSquared)
                    continue;
                const Point2D along = b.curve.directionAtStation(nearest.station);
                const Point2D runs = part.directionAtStation(part.length() / 2.0);
                side = dot(along, runs) > 0.0 ? Side::AlongSameWay : Side::AlongOtherWay;
                break;
            }
            result.push_back({ { part, a.origin }, side.value_or(inside(middle) ? Side::Inside : Side::Outside) });
        }
    }
    return result;
}

// The stone as closed chains turned so that stone lies to their left: outlines (an even
// number of outlines around them) counter-clockwise, holes clockwise.
struct Stone {
    std::vector<Pieces> loops;
    std::vector<std::vector<Point2D>> polygons;

    explicit Stone(const ClosedOutlines& outlines)
    {
        for (const ClosedOutlines::Loop& loop : outlines.loops) {
            Pieces pieces;
            for (size_t i = 0; i < loop.chain.size(); ++i)
                pieces.push_back({ loop.chain.curves()[i], loop.origins[i] });
            const bool counterClockwise = loop.chain.signedArea() > 0.0;
            if (counterClockwise != (loop.holders % 2 == 0))
                pieces = reversedPieces(pieces);
            loops.push_back(std::move(pieces));
            polygons.push_back(polygonOf(loop.chain.curves()));
        }
    }
    bool holds(Point2D p) const
    {
        const auto around = std::count_if(polygons.begin(), polygons.end(),
            [p](const std::vector<Point2D>& polygon) { return insidePolygon(polygon, p); });
        return around % 2 == 1;
    }
    Pieces boundary() const
    {
        Pieces all;
        for (const Pieces& loop : loops)
            all.insert(all.end(), loop.begin(), loop.end());
        return all;
    }
};

// A closed region turned counter-clockwise.
Pieces counterClockwise(Pieces region)
{
    double twice = 0.0;
    for (const TracedCurve& c : region)
        twice += areaTerm(c.curve);
    return twice < 0.0 ? reversedPieces(region) : region;
}

// The area that the stone and the closed region (counter-clockwise) share: the stone's
// boundary inside the region or along it the same way, and the region's boundary on the stone.
double sharedArea(const Stone& stone, const Pieces& region, const CompositeCurve2D& regionChain)
{
    double sum = 0.0;
    const std::vector<Point2D> polygon = polygonOf(regionChain.curves());
    for (const SidedPart& p :
        sidedParts(stone.boundary(), region, [&polygon](Point2D q) { return insidePolygon(polygon, q); })) {
        if (p.side == Side::Inside || p.side == Side::AlongSameWay)
            sum += areaTerm(p.part.curve);
    }
    for (const SidedPart& p : sidedParts(region, stone.boundary(), [&stone](Point2D q) { return stone.holds(q); })) {
        if (p.side == Side::Inside)
            sum += areaTerm(p.part.curve);
    }
    return sum;
}

// The openings of a cutout: its outermost closed contours, placed, with their origins.
std::vector<Pieces> openingsOf(const Cutout& cutout, int32_t index)
{
    std::vector<CompositeCurve2D> placed;
    std::vector<int32_t> contourOf;
    for (size_t c = 0; c < cutout.contours->size(); ++c) {
        const CompositeCurve2D& chain = (*cutout.contours)[c].curve();
        if (!chain.isEmpty() && chain.isClosed()) {
            placed.push_back(chain.transformed(cutout.transformation));
            contourOf.push_back(static_cast<int32_t>(c));
        }
    }
    std::vector<Pieces> openings;
    for (size_t i = 0; i < placed.size(); ++i) {
        const bool inner = std::any_of(placed.begin(), placed.end(), [&](const CompositeCurve2D& other) {
            return &other != &placed[i] && other.area() > placed[i].area() && other.containsChain(placed[i]);
        });
        if (!inner && std::isfinite(placed[i].area()) && placed[i].area() > 0.0)
            openings.push_back(counterClockwise(piecesOf(placed[i], contourOf[i], index)));
    }
    return openings;
}

CompositeCurve2D curveChainOf(const Pieces& pieces)
{
    CompositeCurve2D chain;
    chain.reserve(pieces.size());
    for (const TracedCurve& p : pieces)
        chain.append(p.curve);
    return chain;
}

// Whether an opening of that area sharing that much with the stone lies across its edge,
// wholly on it or wholly beside it (within the point tolerance along its outline).
CutoutPlace placeOf(double area, double shared, double outline)
{
    const double slack = kPointTolerance * outline;
    if (!(shared > slack))
        return CutoutPlace::OffTheStone;
    if (!(shared < area - slack))
        return CutoutPlace::OnTheStone;
    return CutoutPlace::AcrossTheEdge;
}

} // namespace

ClosedOutlines closedOutlines(const Sketch& sketch)
{
    ClosedOutlines result;
    const auto addLoop = [&result](const Pieces& pieces) {
        TracedChain traced = chainOf(pieces);
        const double area = std::fabs(traced.chain.signedArea());
        if (!std::isfinite(area) || !holdsStone(area, traced.chain.totalLength()))
            return;
        result.refused = result.refused || traced.chain.isSelfIntersecting();
        ClosedOutlines::Loop loop;
        loop.chain = std::move(traced.chain);
        loop.origins = std::move(traced.origins);
        loop.area = area;
        result.loops.push_back(std::move(loop));
    };
    std::vector<Pieces> chains;
    std::vector<char> closed;
    for (size_t k = 0; k < sketch.contours.size(); ++k) {
        const SketchContourPtr& contour = sketch.contours[k];
        if (!contour || contour->curve().isEmpty())
            continue;
        const CompositeCurve2D& chain = contour->curve();
        const bool isClosed = chain.isClosed();
        if (isClosed || (chain.curves().front().start.isFinite() && chain.curves().back().endPoint().isFinite())) {
            chains.push_back(piecesOf(chain, static_cast<int32_t>(k), -1));
            closed.push_back(static_cast<char>(isClosed));
        }
    }
    splitWhereEndsLie(chains, closed);
    const Vertices vertices(chains);
    result.looseEnds = looseEnds(vertices, closed);
    // A contour closed on its own is an outline or a hole as drawn, unless an open contour that
    // meets it runs inside it (the sink's run of a half whose outline and seam were joined into
    // one contour): then it takes part in the network as the open ones do. One that meets it
    // from outside (a line from corner to corner beside the outline) leaves it as drawn.
    std::vector<Pieces> meshed;
    {
        std::vector<std::vector<size_t>> openAt(vertices.points.size());
        std::vector<Point2D> middle(chains.size());
        for (size_t k = 0; k < chains.size(); ++k) {
            if (closed[k] != 0)
                continue;
            openAt[vertices.meeting[vertices.first[k]]].push_back(k);
            openAt[vertices.meeting[vertices.first[k + 1] - 1]].push_back(k);
            double length = 0.0;
            for (const TracedCurve& c : chains[k])
                length += c.curve.length();
            double along = length / 2.0;
            for (const TracedCurve& c : chains[k]) {
                const double l = c.curve.length();
                if (along <= l || &c == &chains[k].back()) {
                    middle[k] = c.curve.pointAtStation(std::clamp(along, 0.0, l));
                    break;
                }
                along -= l;
            }
        }
        for (size_t k = 0; k < chains.size(); ++k) {
            bool met = closed[k] == 0;
            if (!met) {
                std::vector<Point2D> polygon;
                for (size_t v = vertices.first[k]; !met && v < vertices.first[k + 1]; ++v) {
                    for (const size_t o : openAt[vertices.meeting[v]]) {
                        if (polygon.empty()) {
                            std::vector<VariantCurve2D> curves;
                            for (const TracedCurve& c : chains[k])
                                curves.push_back(c.curve);
                            polygon = polygonOf(curves);
                        }
                        if (insidePolygon(polygon, middle[o])) {
                            met = true;
                            break;
                        }
                    }
                }
            }
            if (met)
                meshed.push_back(std::move(chains[k]));
            else
                addLoop(chains[k]);
        }
    }
    const Network network = networkOf(meshed);
    std::vector<char> leftOpen;
    markOpenRuns(network, leftOpen);
    std::vector<Pieces> joined;
    std::vector<Pieces> loose;
    for (size_t r = 0; r < network.runs.size(); ++r)
        (leftOpen[r] != 0 ? loose : joined).push_back(network.runs[r].pieces);
    Joiner(joined).join([&](Pieces run, bool closes) {
        if (!closes) {
            loose.push_back(std::move(run));
            return;
        }
        std::vector<Pieces> simple;
        simpleLoops(std::move(run), simple);
        for (const Pieces& loop : simple)
            addLoop(loop);
    });
    Joiner(loose).join([&](Pieces run, bool) { result.open.push_back(chainOf(run)); });
    // Larger first: only a larger outline can hold another.
    std::stable_sort(result.loops.begin(), result.loops.end(),
        [](const ClosedOutlines::Loop& a, const ClosedOutlines::Loop& b) { return a.area > b.area; });
    for (size_t i = 0; i < result.loops.size(); ++i) {
        for (size_t j = 0; j < i; ++j) {
            if (result.loops[j].chain.containsChain(result.loops[i].chain))
                ++result.loops[i].holders;
        }
    }
    if (result.open.empty() || result.refused)
        return result;
    // A hole (a sink, a hob) fills a small part of the outline left open around it; a top
    // with walls measured along it fills what they reach around.
    const auto hullOf = [](const std::vector<const CompositeCurve2D*>& of) {
        std::vector<Point2D> points;
        for (const CompositeCurve2D* chain : of)
            appendChainPoints(*chain, points);
        return convexHull(points);
    };
    std::vector<const CompositeCurve2D*> all;
    for (const TracedChain& chain : result.open)
        all.push_back(&chain.chain);
    const std::vector<Point2D> hull = hullOf(all);
    const double openArea = hullArea(hull);
    for (const ClosedOutlines::Loop& loop : result.loops) {
        if (loop.holders != 0 || loop.area > kHoleShareOfOpenOutline * openArea)
            continue;
        std::vector<Point2D> corners;
        appendChainPoints(loop.chain, corners);
        if (std::all_of(corners.begin(), corners.end(), [&hull](Point2D p) { return inHull(hull, p); })) {
            result.refused = true;
            return result;
        }
    }
    // An outline left open reaches around the part of the hole on its side of the gap.
    for (const TracedChain& run : result.open) {
        const CompositeCurve2D& chain = run.chain;
        const Point2D gap = chain.curves().back().endPoint() - chain.curves().front().start;
        if (gap.length() > kGapShareOfAnOutline * chain.totalLength())
            continue;
        const std::vector<Point2D> around = hullOf({ &chain });
        const double aroundArea = hullArea(around);
        if (around.size() < 4 || !(aroundArea > kPointTolerance * chain.totalLength()))
            continue;
        const std::vector<Point2D> ring(around.begin(), around.end() - 1);
        const Pieces region = counterClockwise(piecesOf(CompositeCurve2D::polyline(ring, true), -1, -1));
        const CompositeCurve2D regionChain = curveChainOf(region);
        for (const ClosedOutlines::Loop& loop : result.loops) {
            if (loop.holders != 0 || !(loop.area < aroundArea))
                continue;
            ClosedOutlines alone;
            alone.loops.push_back(loop);
            alone.loops.back().holders = 0;
            const double inside = sharedArea(Stone(alone), region, regionChain);
            if (inside > kPointTolerance * loop.chain.totalLength() && inside <= kHoleShareOfOpenOutline * aroundArea) {
                result.refused = true;
                return result;
            }
        }
    }
    return result;
}

bool onTheStone(const ClosedOutlines& outlines, Point2D p)
{
    return Stone(outlines).holds(p);
}

std::vector<PlacedCutout> placedCutouts(const Sketch& sketch, const ClosedOutlines& outlines)
{
    std::vector<PlacedCutout> placed(sketch.cutouts.size());
    const Stone stone(outlines);
    for (size_t i = 0; i < sketch.cutouts.size(); ++i) {
        const CutoutPtr& cutout = sketch.cutouts[i];
        if (!cutout || !cutout->contours)
            continue;
        PlacedCutout& p = placed[i];
        bool any = false;
        bool on = true;
        for (const Pieces& opening : openingsOf(*cutout, static_cast<int32_t>(i))) {
            const CompositeCurve2D chain = curveChainOf(opening);
            const double area = chain.area();
            const double shared = std::clamp(sharedArea(stone, opening, chain), 0.0, area);
            p.openingArea += area;
            p.onStone += shared;
            const CutoutPlace place = placeOf(area, shared, chain.totalLength());
            if (place == CutoutPlace::AcrossTheEdge)
                p.acrossTheEdge += shared;
            any = true;
            on = on && place == CutoutPlace::OnTheStone;
        }
        // A cutout with an opening on the stone and another beside it is placed off the
        // stone in part: Create piece says so as of one beside it.
        if (!any)
            p.place = CutoutPlace::NoOpening;
        else if (p.acrossTheEdge > 0.0)
            p.place = CutoutPlace::AcrossTheEdge;
        else
            p.place = on ? CutoutPlace::OnTheStone : CutoutPlace::OffTheStone;
    }
    return placed;
}

std::optional<double> stoneArea(const Sketch& sketch, CutoutOpenings openings)
{
    const ClosedOutlines outlines = closedOutlines(sketch);
    if (!outlines.closed())
        return std::nullopt;
    double sum = 0.0;
    for (const ClosedOutlines::Loop& loop : outlines.loops)
        sum += loop.holders % 2 == 0 ? loop.area : -loop.area;
    if (!sketch.cutouts.empty()) {
        for (const PlacedCutout& cutout : placedCutouts(sketch, outlines)) {
            sum -= openings == CutoutOpenings::TakenAway ? cutout.onStone : cutout.acrossTheEdge;
        }
    }
    return std::max(sum, 0.0);
}

std::vector<TracedChain> stoneCutAtTheEdge(const Sketch& sketch, const ClosedOutlines& outlines)
{
    if (!outlines.closed() || sketch.cutouts.empty())
        return {};
    Stone stone(outlines);
    bool cut = false;
    for (size_t i = 0; i < sketch.cutouts.size(); ++i) {
        const CutoutPtr& cutout = sketch.cutouts[i];
        if (!cutout || !cutout->contours)
            continue;
        for (const Pieces& opening : openingsOf(*cutout, static_cast<int32_t>(i))) {
            const CompositeCurve2D chain = curveChainOf(opening);
            const double area = chain.area();
            if (placeOf(area, sharedArea(stone, opening, chain), chain.totalLength()) != CutoutPlace::AcrossTheEdge)
                continue;
            // The stone's boundary outside the opening (or along it where the opening lies
            // beside the stone), and the opening's boundary on the stone, the other way round.
            std::vector<Pieces> parts;
            const std::vector<Point2D> polygon = polygonOf(chain.curves());
            for (const SidedPart& p :
                sidedParts(stone.boundary(), opening, [&polygon](Point2D q) { return insidePolygon(polygon, q); })) {
                if (p.side == Side::Outside || p.side == Side::AlongOtherWay)
                    parts.push_back({ p.part });
            }
            for (const SidedPart& p :
                sidedParts(opening, stone.boundary(), [&stone](Point2D q) { return stone.holds(q); })) {
                if (p.side == Side::Inside)
                    parts.push_back({ { p.part.curve.reversed(), p.part.origin } });
            }
            ClosedOutlines next;
            std::vector<Pieces> simple;
            Joiner(parts).join([&simple](Pieces run, bool closes) {
                if (closes)
                    simpleLoops(std::move(run), simple);
            });
            for (const Pieces& run : simple) {
                TracedChain traced = chainOf(run);
                const double signedArea = traced.chain.signedArea();
                if (!std::isfinite(signedArea) || !holdsStone(std::fabs(signedArea), traced.chain.totalLength()))
                    continue;
                ClosedOutlines::Loop loop;
                loop.chain = std::move(traced.chain);
                loop.origins = std::move(traced.origins);
                loop.area = std::fabs(signedArea);
                // Stone lies to the left of every part: a clockwise loop is a hole.
                loop.holders = signedArea > 0.0 ? 0 : 1;
                next.loops.push_back(std::move(loop));
            }
            stone = Stone(next);
            cut = true;
        }
    }
    if (!cut)
        return {};
    std::vector<TracedChain> chains;
    for (const Pieces& loop : stone.loops)
        chains.push_back(chainOf(loop));
    return chains;
}

} // namespace Tqn
