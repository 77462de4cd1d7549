/*
 * Turns the text of a DXF drawing into calls on a DxfBuilder3D, pulling bytes from an AsciiReader
 * in one forward pass. The section parsers and entity parsers share one current pair (code,
 * value); an entity parser returns with the group 0 that follows its record still current, so its
 * caller tests that pair without reading again. An entity is gathered, checked, scaled to
 * millimetres and then handed to the builder, with the scale settled once, when the first geometry
 * needs it. A malformed file throws DxfReadError through read to its caller, a cancelled or
 * failing source becomes a Result, and an unusable entity costs a warning and is left out.
 */
#include "formats/DxfReader3D.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <deque>
#include <map>
#include <numbers>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "base/Numbers.h"
#include "formats/AsciiReader.h"
#include "formats/DxfBuilder3D.h"
#include "formats/DxfCurveFit.h"
#include "formats/DxfGeometry.h"
#include "formats/DxfText.h"

namespace Tqn {

double dxfUnitsToMillimetres(int insunits)
{
    // The factors run from 1.0e-7 to about 3.1e19, so a coordinate that was finite in the file can
    // overflow once multiplied. That is why the entity parsers test their numbers again after
    // scaling.
    switch (insunits) {
    case 1:
        return 25.4;
    case 2:
        return 304.8;
    case 3:
        return 1609344.0;
    case 4:
        return 1.0;
    case 5:
        return 10.0;
    case 6:
        return 1000.0;
    case 7:
        return 1.0e6;
    case 8:
        return 25.4e-6;
    case 9:
        return 0.0254;
    case 10:
        return 914.4;
    case 11:
        return 1.0e-7;
    case 12:
        return 1.0e-6;
    case 13:
        return 1.0e-3;
    case 14:
        return 100.0;
    case 15:
        return 1.0e4;
    case 16:
        return 1.0e5;
    case 17:
        return 1.0e12;
    case 18:
        return 1.495978707e14;
    case 19:
        return 9.4607304725808e18;
    case 20:
        return 3.0856775814913673e19;
    default:
        return 0.0;
    }
}

namespace {

// The line buffer starts small, for the many small files, and grows for long
// lines up to twice the longest line accepted.
constexpr size_t kInitialBufferSize = 1 << 16;
// Bytes between two progress calls. Reading can be cancelled at these calls and at the units
// question, so a file shorter than this step reports just once, at its end.
constexpr int64_t kProgressStep = 1 << 20;
constexpr double kFullTurn = 2.0 * std::numbers::pi;
// Steps the cycle check among block references may take in one file; beyond
// it, a reference inside a block is left out rather than left unchecked.
constexpr int64_t kBlockSearchBudget = 20'000'000;
// A spline of more control points, knots or fit points than this is left out: no drawing
// needs it, and each costs memory while the spline is read.
constexpr size_t kMaxSplinePoints = 100'000;
// Degrees above this are left out; drawing programs write 2 to 5.
constexpr int kMaxSplineDegree = 25;
// The cells of one MINSERT array at most; a larger array keeps its first cell.
constexpr int64_t kMaxInsertCells = 10'000;

// Thrown from deep inside the parse and turned into a Result by read. They are unrelated to
// DxfReadError, so the catch around the first pair in parse lets them pass.
struct CancelledSignal { };
struct SourceFailedSignal { };

// The result is a view into the same bytes and lives no longer than they do.
std::string_view trim(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// Makes file text fit for a message: at most 40 bytes, with control bytes shown as question marks.
std::string shown(std::string_view s)
{
    std::string out;
    // Without the cast, bytes from 0x80 up would be negative where char is signed, and every
    // non-ASCII letter would turn into a question mark.
    for (char c : s.substr(0, 40))
        out.push_back(static_cast<unsigned char>(c) < 0x20 ? '?' : c);
    if (s.size() > 40)
        out += "...";
    return out;
}

// A polyline vertex, in drawing units until emitPolyline scales it in place. The bulge belongs to
// the segment that leaves this vertex, not to the one that arrives.
struct Vertex {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    double bulge = 0.0;
    int flags = 0;
};

// The fields an entity may carry; what a type does not use stays unused.
struct EntityFields {
    // The bytes as the file holds them; layerOf decodes them. hasLayer tells a missing group 8
    // from one with an empty value.
    std::string layer;
    bool hasLayer = false;
    bool paperSpace = false;
    // Set by real() for whatever number it reads, even one stored in a spline or a vertex, so one
    // bad number rejects the whole entity. badLine keeps the first such line.
    bool bad = false; // a number that is not finite
    int64_t badLine = 0;
    DxfVec3 p10, p11;
    // Without groups 210 to 230 the entity is drawn with the world Z axis as its normal.
    DxfVec3 extrusion { 0.0, 0.0, 1.0 };
    double radius = 0.0;
    double angle50 = 0.0;
    double angle51 = 0.0;
    double elevation38 = 0.0;
    DxfVec3 scale { 1.0, 1.0, 1.0 };
    // The meaning depends on the type: bit 1 closes a polyline, while an INSERT reads its column
    // count here and its row count from count71.
    int flags70 = 0;
    int count71 = 0;
    double spacing44 = 0.0;
    double spacing45 = 0.0;
    std::string name2;
    std::vector<Vertex> vertices;

    // One EntityFields serves the whole file, so a field added above has to be put back here too,
    // or its value leaks from one entity into the next.
    void reset()
    {
        layer.clear();
        hasLayer = false;
        paperSpace = false;
        bad = false;
        badLine = 0;
        p10 = p11 = DxfVec3 {};
        extrusion = DxfVec3 { 0.0, 0.0, 1.0 };
        radius = angle50 = angle51 = elevation38 = 0.0;
        scale = DxfVec3 { 1.0, 1.0, 1.0 };
        flags70 = 0;
        count71 = 0;
        spacing44 = spacing45 = 0.0;
        name2.clear();
        vertices.clear();
    }
};

// A spline as the file gives it: control points and knots (weights when rational), or only
// the points it passes through.
struct DxfReaderSpline {
    int flags = 0;
    // Stands when the file gives no group 71. prepare may lower it, and at() and first() rely on
    // the lowered value.
    int degree = 3;
    std::vector<double> knots;
    std::vector<double> weights;
    std::vector<DxfVec3> controls;
    std::vector<DxfVec3> fits;
    // Zero length means that no tangent was stored.
    DxfVec3 startTangent;
    DxfVec3 endTangent;
    bool hasNormal = false;
    // Set when a list reached kMaxSplinePoints. Points are dropped from then on, so the lists no
    // longer fit together and prepare refuses the spline.
    bool tooLong = false;

    // Scratch rows for at(), holding x, y, z and weight. prepare sizes it to degree + 1, so at()
    // can be called many times without allocating, but not before prepare.
    std::vector<std::array<double, 4>> work;

    bool closed() const { return (flags & 1) != 0; }
    bool byControls() const { return controls.size() >= 2; }

    // An empty text when the spline can be drawn, else why not.
    std::string prepare()
    {
        if (tooLong)
            return "it has more than " + std::to_string(kMaxSplinePoints) + " points";
        // Control points take precedence: with two or more of them the fit points are ignored.
        if (byControls()) {
            const size_t n = controls.size();
            // Tested before the conversion to size_t, where a negative degree would become a huge
            // one.
            if (degree < 1 || degree > kMaxSplineDegree)
                return "its degree " + std::to_string(degree) + " is not usable";
            // A curve of n control points can have degree n - 1 at most. Two points with degree 3
            // are taken as degree 1, and then four knots are expected.
            const size_t p = std::min(static_cast<size_t>(degree), n - 1);
            degree = static_cast<int>(p);
            // For 5 control points of degree 3 this gives 0 0 0 0 0.5 1 1 1 1, so the curve starts
            // on the first point and ends on the last.
            if (knots.empty()) {
                // No knots: clamped and evenly spaced, as a plain control polygon is meant.
                for (size_t i = 0; i < n + p + 1; ++i)
                    knots.push_back(i <= p ? 0.0 : (i >= n ? 1.0 : static_cast<double>(i - p) / (n - p)));
            }
            // at() indexes knots and control points without bounds checks and relies on this count
            // and on the order tested next.
            if (knots.size() != n + p + 1)
                return "its knots do not match its control points";
            for (size_t i = 1; i < knots.size(); ++i)
                if (knots[i] < knots[i - 1])
                    return "its knots are not in order";
            // The curve is defined from knots[p] to knots[n]. A range of no length would leave
            // nothing to follow.
            if (!(knots[n] > knots[p]))
                return "its knots span nothing";
            // Weights count when there is one for each control point and all are positive;
            // otherwise the curve is taken as unweighted. Positive weights keep the divisor in
            // at() above zero and the curve inside the hull of its control points, on which the
            // plane test in parseSpline depends.
            bool rational = weights.size() == n;
            for (double w : weights)
                rational = rational && w > 0.0;
            if (!rational)
                weights.assign(n, 1.0);
            work.resize(p + 1);
            return {};
        }
        if (fits.size() < 2)
            return "it has fewer than two points";
        // Fills controls, knots and weights, so that the code after prepare need not know which
        // form the file used.
        return interpolateFitPoints();
    }

    // The cubic through the fit points as drawing programs make it: parameters by chord
    // length, the inner parameters as knots, the end tangents (stored, else estimated from
    // five points) scaled to the chord length, solved for the control points.
    std::string interpolateFitPoints()
    {
        // A closed spline returns to its first point through one more fit point, unless the file
        // already repeats it.
        if (closed() && length(fits.back() - fits.front()) > 1e-9)
            fits.push_back(fits.front());
        std::vector<DxfVec3> q;
        // Neighbours that coincide would get the same parameter, and with it two equal rows in the
        // system below.
        for (const DxfVec3& f : fits)
            if (q.empty() || length(f - q.back()) > 1e-9)
                q.push_back(f);
        if (q.size() < 2)
            return "its points coincide";
        // n counts the chords, so there are n + 1 points.
        const size_t n = q.size() - 1;
        std::vector<double> t(n + 1, 0.0);
        for (size_t i = 1; i <= n; ++i)
            t[i] = t[i - 1] + length(q[i] - q[i - 1]);
        // Scales the parameters to 0 to 1. Chords of 3 and 1 give 0, 0.75 and 1.
        const double total = t[n];
        for (double& v : t)
            v /= total;
        t[n] = 1.0;
        // A vector too short or not finite comes back as zero, which the tangent choice below
        // reads as "no direction".
        auto unit = [](const DxfVec3& v) {
            const double l = length(v);
            return l > 1e-12 && std::isfinite(l) ? v * (1.0 / l) : DxfVec3 {};
        };
        // The five-point estimate at both ends, with the differences continued past them.
        auto delta = [&](std::ptrdiff_t k) -> DxfVec3 {
            // The difference from point k to point k + 1, with k allowed to run two steps past
            // either end. The chords (1,0) and (1,1) continue backwards as (1,-1). With a single
            // chord every k gives that chord, so two points yield a straight line.
            const auto m = static_cast<std::ptrdiff_t>(n);
            auto d = [&](std::ptrdiff_t i) { return q[static_cast<size_t>(i + 1)] - q[static_cast<size_t>(i)]; };
            if (k >= 0 && k < m)
                return d(k);
            if (m == 1)
                return d(0);
            if (k == -1)
                return d(0) * 2.0 - d(1);
            if (k == -2)
                return (d(0) * 2.0 - d(1)) * 2.0 - d(0);
            if (k == m)
                return d(m - 1) * 2.0 - d(m - 2);
            return (d(m - 1) * 2.0 - d(m - 2)) * 2.0 - d(m - 1);
        };
        auto fivePoint = [&](std::ptrdiff_t k) {
            // Blends the chords before and after point k by how much the polygon turns on either
            // side. If it runs straight before the point, v1 is 0 and the chord before it sets the
            // direction; if it is straight on both sides, the mean is taken.
            const DxfVec3 a = delta(k - 2), b = delta(k - 1), c = delta(k), d = delta(k + 1);
            const double v1 = length(cross(a, b)), v2 = length(cross(c, d));
            const double alpha = v1 + v2 > 0.0 ? v1 / (v1 + v2) : 0.5;
            return b * (1.0 - alpha) + c * alpha;
        };
        // Stored tangents count only as a pair.
        DxfVec3 d0 = unit(startTangent), d1 = unit(endTangent);
        if (!(length(d0) > 0.0) || !(length(d1) > 0.0)) {
            d0 = unit(fivePoint(0));
            d1 = unit(fivePoint(static_cast<std::ptrdiff_t>(n)));
        }
        // The parameter runs from 0 to 1 over the whole chord length, so a derivative of about
        // that length gives an even pace.
        d0 = d0 * total;
        d1 = d1 * total;
        constexpr size_t p = 3;
        // n + 1 points and two end tangents make n + 3 conditions, hence as many control points.
        // Three points give n = 2, 5 control points and 4 + 1 + 4 = 9 knots.
        const size_t count = n + 3;
        knots.assign(p + 1, 0.0);
        for (size_t i = 1; i < n; ++i)
            knots.push_back(t[i]);
        knots.insert(knots.end(), p + 1, 1.0);
        // The rows: the curve at each parameter, and the first and last legs along the
        // tangents. Each row holds a few columns near its own, so it is kept sparse and
        // only the rows within the band are eliminated.
        const size_t band = 2 * (p + 2);
        std::vector<std::map<size_t, double>> rows(count);
        std::vector<DxfVec3> rhs(count);
        std::vector<double> basis(p + 1);
        for (size_t k = 0; k <= n; ++k) {
            // The second row and the last but one are kept free for the tangents. With n = 2 the
            // points take rows 0, 2 and 4 and the tangents rows 1 and 3, which keeps the entries
            // near the diagonal.
            const size_t row = k == 0 ? 0 : (k == n ? count - 1 : k + 1);
            const double u = t[k];
            // The knot interval holding u. The search stops at the first end knot, so u = 1 falls
            // into the last interval of nonzero length instead of running past the knots.
            size_t span = static_cast<size_t>(
                              std::upper_bound(knots.begin() + p, knots.end() - static_cast<std::ptrdiff_t>(p) - 1, u)
                              - knots.begin())
                - 1;
            span = std::clamp(span, p, count - 1);
            basisFunctions(span, u, basis);
            // Zeros are not stored, since the lookup further down takes a missing column as 0.
            for (size_t j = 0; j <= p; ++j)
                if (!Ulv::exactlyEqual(basis[j], 0.0))
                    rows[row][span - p + j] = basis[j];
            rhs[row] = q[k];
        }
        // At a clamped end the derivative is p / knots[p + 1] times the first leg of the control
        // polygon. Solved for the leg, this gives the right-hand side; the row for the far end
        // mirrors it.
        rows[1][0] = -1.0;
        rows[1][1] = 1.0;
        rhs[1] = d0 * (knots[p + 1] / p);
        rows[count - 2][count - 2] = -1.0;
        rows[count - 2][count - 1] = 1.0;
        rhs[count - 2] = d1 * ((1.0 - knots[knots.size() - p - 2]) / p);
        auto at = [](const std::map<size_t, double>& row, size_t column) {
            const auto it = row.find(column);
            return it == row.end() ? 0.0 : it->second;
        };
        for (size_t col = 0; col < count; ++col) {
            // Rows further down than the band cannot hold this column, so neither the pivot search
            // nor the elimination has to visit them.
            const size_t reach = std::min(count, col + band);
            size_t pivot = col;
            for (size_t r = col + 1; r < reach; ++r)
                if (std::fabs(at(rows[r], col)) > std::fabs(at(rows[pivot], col)))
                    pivot = r;
            // Written as a negation so that a NaN pivot is refused as well.
            if (!(std::fabs(at(rows[pivot], col)) > 1e-300))
                return "its fit points cannot be followed";
            std::swap(rows[col], rows[pivot]);
            std::swap(rhs[col], rhs[pivot]);
            const double diagonal = at(rows[col], col);
            for (size_t r = col + 1; r < reach; ++r) {
                const auto it = rows[r].find(col);
                if (it == rows[r].end())
                    continue;
                const double f = it->second / diagonal;
                // r is greater than col, so the loop walks one map while changing another. A
                // column that row r lacks is created as 0 by the subscript before the subtraction.
                for (const auto& [c, v] : rows[col])
                    rows[r][c] -= f * v;
                // Erased outright, because the subtraction can leave a tiny remainder where the
                // elimination needs a true zero.
                rows[r].erase(col);
                rhs[r] = rhs[r] - rhs[col] * f;
            }
        }
        controls.assign(count, DxfVec3 {});
        // Solves from the last row upwards: the control points with a higher index are known by
        // the time row i needs them.
        for (size_t i = count; i-- > 0;) {
            DxfVec3 v = rhs[i];
            for (const auto& [c, value] : rows[i])
                if (c > i)
                    v = v - controls[c] * value;
            controls[i] = v * (1.0 / at(rows[i], i));
            if (!isFinite(controls[i]))
                return "its fit points cannot be followed";
        }
        degree = static_cast<int>(p);
        weights.assign(count, 1.0);
        work.resize(p + 1);
        return {};
    }

    // The p + 1 basis functions that are not zero at u in the knot span.
    void basisFunctions(size_t span, double u, std::vector<double>& out) const
    {
        // The degree comes from the size of out, so the caller has to size it to p + 1. Span must
        // lie from p to the last control point index, otherwise the knot lookups leave the list.
        const size_t p = out.size() - 1;
        std::vector<double> left(p + 1), right(p + 1);
        out[0] = 1.0;
        // Raises the degree by one in each round, from the single value 1 to p + 1 values that add
        // up to 1. saved carries the share that moves on to the next function.
        for (size_t j = 1; j <= p; ++j) {
            left[j] = u - knots[span + 1 - j];
            right[j] = knots[span + j] - u;
            double saved = 0.0;
            for (size_t r = 0; r < j; ++r) {
                const double denominator = right[r + 1] + left[j - r];
                // Repeated knots can make the denominator zero; such a term counts as 0.
                const double temp = std::fabs(denominator) > 0.0 ? out[r] / denominator : 0.0;
                out[r] = saved + right[r + 1] * temp;
                saved = left[j - r] * temp;
            }
            out[j] = saved;
        }
    }

    // After prepare, every spline is in control form.
    double first() const { return knots[static_cast<size_t>(degree)]; }
    // The parameter range ends at the knot whose index is the number of control points. With 5 of
    // them and degree 3 the curve runs from knots[3] to knots[5].
    double last() const { return knots[controls.size()]; }
    const std::vector<double>& breaks() const { return knots; }

    // The point at parameter t. It writes to work, so two evaluations of one spline must not
    // overlap, and prepare must have succeeded first.
    DxfVec3 at(double t)
    {
        {
            // De Boor's scheme on the weighted points.
            const size_t p = static_cast<size_t>(degree);
            const size_t n = controls.size();
            const auto from = knots.begin() + static_cast<std::ptrdiff_t>(p);
            const auto to = knots.begin() + static_cast<std::ptrdiff_t>(n);
            // Finds the knot interval k of t, held between p and n - 1. For the knots 0 0 0 0 0.5
            // 1 1 1 1, t = 0.25 gives k = 3 and t = 0.5 gives k = 4; t = 1 stays in k = 4 because
            // of the clamp.
            size_t k = static_cast<size_t>(std::upper_bound(from, to, t) - knots.begin());
            k = std::clamp(k, p + 1, n) - 1;
            for (size_t j = 0; j <= p; ++j) {
                const DxfVec3& c = controls[k - p + j];
                const double w = weights[k - p + j];
                // Multiplying by the weight first lets the weighted and the plain curve share one
                // scheme; the division at the end undoes it.
                work[j] = { c.x * w, c.y * w, c.z * w, w };
            }
            for (size_t r = 1; r <= p; ++r)
                for (size_t j = p; j >= r; --j) {
                    const double lo = knots[j + k - p];
                    const double hi = knots[j + 1 + k - r];
                    // An interval of no length, from a repeated knot, takes the left value instead
                    // of dividing by zero.
                    const double alpha = hi > lo ? (t - lo) / (hi - lo) : 0.0;
                    for (int c = 0; c < 4; ++c)
                        work[j][c] = (1.0 - alpha) * work[j - 1][c] + alpha * work[j][c];
                }
            const double w = work[p][3];
            return { work[p][0] / w, work[p][1] / w, work[p][2] / w };
        }
        return {};
    }
};

} // namespace

// All state of one read. Nothing here is put back between reads, so a DxfReader3D serves for one
// file.
struct DxfReader3D::Impl {
    AsciiReader* source;
    DxfBuilder3D* builder;

    // ---- line reader
    std::vector<char> buf;
    // The unread bytes are those from pos up to end; whatever lies before pos may be discarded by
    // the next fill.
    size_t pos = 0;
    size_t end = 0;
    bool eof = false;
    int64_t base = 0; // file offset of buf[0]
    int64_t bytesRead = 0;
    int64_t nextProgress = kProgressStep;
    // Lines read so far, which is also the number of the line last returned, counted from 1.
    int64_t line = 0;
    int64_t lineOffset = 0;

    // ---- current pair
    int code = 0;
    // A view into buf. The next advance may move or reallocate the buffer, so text needed beyond
    // it must be copied first.
    std::string_view value;
    int64_t valueLine = 0;
    int64_t valueOffset = 0;

    // ---- document state
    std::string version;
    std::string codePage;
    // -1 means that the header did not say.
    int insunits = -1;
    int measurement = -1;
    // Millimetres per drawing unit; 0 until ensureUnits has settled it.
    double factor = 0.0;
    DxfTextDecoder decoder;
    bool inBlocks = false;

    // A deque, because the pointers kept below must survive push_back; in a vector they would
    // dangle as soon as it grew.
    std::deque<DxfLayerRecord> layers;
    std::unordered_map<std::string, DxfLayerRecord*> layerByKey;
    // For entities without group 8. It is not entered in layerByKey, so it stays apart from a
    // named layer.
    DxfLayerRecord* defaultLayer = nullptr;
    // A one-entry cache: runs of entities on the same layer skip both the decoding and the map
    // lookup.
    std::string lastLayerRaw;
    DxfLayerRecord* lastLayer = nullptr;

    // Which block inserts which, by block number, to keep references that
    // would make a block contain itself away from the builder.
    std::unordered_map<std::string, int> blockIds;
    // blockEdges[b] lists the blocks that block b inserts. Each pair is entered once, with
    // blockEdgeSet as the guard, and the lists never close a loop because emitInsert checks before
    // it adds.
    std::vector<std::vector<int>> blockEdges;
    std::unordered_set<int64_t> blockEdgeSet;
    // A block is visited when its mark equals visitGeneration, so raising the generation clears
    // all marks at once. The list grows together with blockEdges in blockId.
    std::vector<uint32_t> visitMark;
    uint32_t visitGeneration = 0;
    int64_t searchBudget = kBlockSearchBudget;
    // The number of the block being read, or -1 outside one, where no references are recorded.
    int currentBlock = -1;

    std::vector<DxfReadWarning> warnings;
    int64_t warningCount = 0;
    std::vector<std::pair<std::string, int64_t>> skipped;

    // The entity being read. real() reports through it, so it has to be reset before the numbers
    // of each new record.
    EntityFields e;

    Impl(AsciiReader* s, DxfBuilder3D* b)
        : source(s)
        , builder(b)
    {
    }

    [[noreturn]] void fail(const std::string& message, int64_t atLine, int64_t atOffset)
    {
        throw DxfReadError(message, atLine, atOffset);
    }
    [[noreturn]] void failHere(const std::string& message)
    {
        fail(message + " at line " + std::to_string(valueLine), valueLine, valueOffset);
    }
    [[noreturn]] void prematureEnd()
    {
        // Reached when the input stops inside a structure that must still be closed, such as a
        // section without ENDSEC.
        fail("Premature End of File after line " + std::to_string(line), line, base + static_cast<int64_t>(pos));
    }

    void warn(int64_t atLine, std::string message)
    {
        // Counts past the cap as well, so warningCount can exceed the number of texts kept.
        ++warningCount;
        if (warnings.size() < static_cast<size_t>(kMaxWarnings))
            warnings.push_back({ atLine, std::move(message) });
    }

    // Counts by type; a file full of invented names shares one bucket once
    // the list is long, so the list stays short and the count cheap.
    void countSkipped(std::string_view type)
    {
        constexpr size_t kMaxTypes = 64;
        if (type.size() > 64)
            type = "(other)";
        for (auto& [name, count] : skipped)
            if (name == type) {
                ++count;
                return;
            }
        // The list holds 64 entries at most: once 63 are in, a new name goes to "(other)". That
        // name is exempt from the test, so the inner call cannot recurse again.
        if (skipped.size() + 1 >= kMaxTypes && type != "(other)") {
            countSkipped("(other)");
            return;
        }
        skipped.emplace_back(std::string(type), 1);
    }

    // ---- reading lines ----------------------------------------------------------

    void fill()
    {
        // Moves the unread tail to the front. base advances by the same amount, which keeps file
        // offsets right, and all views into the buffer become invalid.
        if (pos > 0) {
            std::memmove(buf.data(), buf.data() + pos, end - pos);
            base += static_cast<int64_t>(pos);
            end -= pos;
            pos = 0;
        }
        // Still full after the move means that one unfinished line fills the buffer. nextLine
        // refuses overlong lines before calling here, which bounds the growth.
        if (end == buf.size())
            buf.resize(buf.size() * 2);
        const size_t room = buf.size() - end;
        const int n = source->read(buf.data() + end, static_cast<int>(std::min<size_t>(room, 1 << 30)));
        // A count larger than the room offered is treated as a failed source, since end would
        // otherwise run past the buffer.
        if (n < 0 || static_cast<size_t>(n) > room)
            throw SourceFailedSignal {};
        if (n == 0) {
            eof = true;
            return;
        }
        end += static_cast<size_t>(n);
        bytesRead += n;
        if (bytesRead >= nextProgress) {
            // Set from the bytes actually read, so a read spanning several steps gives one call.
            nextProgress = bytesRead + kProgressStep;
            if (!source->progress(bytesRead, line))
                throw CancelledSignal {};
        }
    }

    // Gives the next line without its line ending; false when no byte is left. The view holds
    // until the next call.
    bool nextLine(std::string_view& out)
    {
        for (;;) {
            const char* start = buf.data() + pos;
            const auto* nl = static_cast<const char*>(std::memchr(start, '\n', end - pos));
            // A last line without a newline still counts, provided it has at least one byte.
            if (nl || (eof && pos < end)) {
                const size_t len = nl ? static_cast<size_t>(nl - start) : end - pos;
                if (len > static_cast<size_t>(kMaxLineLength))
                    break;
                out = std::string_view(start, len);
                if (!out.empty() && out.back() == '\r')
                    out.remove_suffix(1);
                // Taken before pos moves on, so that it names the start of the line.
                lineOffset = base + static_cast<int64_t>(pos);
                pos += nl ? len + 1 : len;
                ++line;
                return true;
            }
            if (eof)
                return false;
            // No newline within the permitted length: stopping here avoids buffering a whole file
            // that has no line breaks.
            if (end - pos > static_cast<size_t>(kMaxLineLength))
                break;
            fill();
        }
        // The overlong line has not been counted yet, hence line + 1.
        fail("Line " + std::to_string(line + 1) + " is longer than " + std::to_string(kMaxLineLength) + " bytes",
            line + 1, base + static_cast<int64_t>(pos));
    }

    // Reads the next group (comments skipped); false at the end of the input
    // before a group code, a DxfReadError when the input ends inside a group.
    bool nextPair()
    {
        for (;;) {
            std::string_view codeText;
            if (!nextLine(codeText))
                return false;
            const int64_t codeLine = line;
            const int64_t codeOffset = lineOffset;
            // The code is parsed before the value line is read, because that read may shift the
            // buffer under this view.
            const std::string_view t = trim(codeText);
            int c = 0;
            const auto r = std::from_chars(t.data(), t.data() + t.size(), c);
            // The whole text must be a number from -10 to 9999: " 10 " passes, "10x" does not. A
            // misplaced line makes every later pair wrong, so this ends the read instead of
            // costing one entity.
            if (t.empty() || r.ec != std::errc() || r.ptr != t.data() + t.size() || c < -10 || c > 9999)
                fail("Invalid group code '" + shown(codeText) + "' at line " + std::to_string(codeLine), codeLine,
                    codeOffset);
            if (!nextLine(value))
                prematureEnd();
            code = c;
            valueLine = line;
            valueOffset = lineOffset;
            if (c != 999)
                return true;
        }
    }

    // For places where another group has to follow; running out of input there is an error.
    void advance()
    {
        if (!nextPair())
            prematureEnd();
    }

    bool isZero(std::string_view name) const { return code == 0 && trim(value) == name; }

    // Text that is no number ends the read, while a number that is not finite or out of range just
    // marks the current entity as bad, to be left out by acceptable.
    double real()
    {
        std::string_view t = trim(value);
        // from_chars takes no leading plus sign.
        if (!t.empty() && t.front() == '+')
            t.remove_prefix(1);
        double v = 0.0;
        const auto r = std::from_chars(t.data(), t.data() + t.size(), v);
        if (t.empty() || r.ptr != t.data() + t.size() || r.ec == std::errc::invalid_argument)
            failHere("Invalid number '" + shown(value) + "' for group code " + std::to_string(code));
        // from_chars leaves v untouched in this case, so without the assignment the value would
        // pass as 0.
        if (r.ec == std::errc::result_out_of_range)
            v = HUGE_VAL;
        if (!std::isfinite(v) && !e.bad) {
            e.bad = true;
            e.badLine = valueLine;
        }
        return v;
    }

    // Parsed in 64 bits and then range-checked, so 3000000000 is reported and does not wrap.
    // Unlike in real(), a value out of range ends the read.
    int integer()
    {
        std::string_view t = trim(value);
        if (!t.empty() && t.front() == '+')
            t.remove_prefix(1);
        int64_t v = 0;
        const auto r = std::from_chars(t.data(), t.data() + t.size(), v);
        if (t.empty() || r.ec != std::errc() || r.ptr != t.data() + t.size() || v < INT32_MIN || v > INT32_MAX)
            failHere("Invalid integer '" + shown(value) + "' for group code " + std::to_string(code));
        return static_cast<int>(v);
    }

    // ---- layers and units ---------------------------------------------------------

    DxfLayerRecord* registerLayer(std::string name, int aci, int flags)
    {
        // The key is taken before the name is moved into the record.
        const std::string key = dxfNameKey(name);
        layers.push_back({ std::move(name), aci, flags, -1 });
        DxfLayerRecord* record = &layers.back();
        layerByKey.emplace(key, record);
        // The builder hears of a layer before any entity on it.
        builder->addLayer(*record);
        return record;
    }

    const DxfLayerRecord& layerOf(const EntityFields& f)
    {
        // The record for entities without a layer is made on first need and used again after that.
        if (!f.hasLayer) {
            if (!defaultLayer) {
                layers.push_back({ std::string(), 7, 0, -1 });
                defaultLayer = &layers.back();
                builder->addLayer(*defaultLayer);
            }
            return *defaultLayer;
        }
        if (lastLayer && f.layer == lastLayerRaw)
            return *lastLayer;
        // A layer that the tables did not declare is registered when an entity first names it,
        // with colour 7 and no flags.
        const std::string name = decoder.decode(f.layer);
        auto it = layerByKey.find(dxfNameKey(name));
        DxfLayerRecord* record = it != layerByKey.end() ? it->second : registerLayer(name, 7, 0);
        lastLayerRaw = f.layer;
        lastLayer = record;
        return *record;
    }

    // Settles the scale once for the whole file; a later change would mix two scales in one
    // drawing. Everything that multiplies by factor must call this first, since factor is 0 until
    // then.
    void ensureUnits()
    {
        if (factor > 0.0)
            return;
        // The stated unit comes first, then the measurement system, and the builder is asked last.
        // insunits 0 with measurement 1 gives 1.0 without a question.
        double f = dxfUnitsToMillimetres(insunits);
        if (f <= 0.0 && measurement == 0)
            f = 25.4;
        else if (f <= 0.0 && measurement == 1)
            f = 1.0;
        if (f <= 0.0) {
            f = builder->askUnits();
            // A refused question stops the read: the drawing is not guessed at.
            if (f < 0.0)
                throw CancelledSignal {};
            if (!std::isfinite(f) || !(f > 0.0)) {
                warn(line, "The units given are not usable; millimetres are assumed");
                f = 1.0;
            }
        }
        factor = f;
    }

    // ---- sections -------------------------------------------------------------------

    void parse()
    {
        buf.resize(kInitialBufferSize);
        fill();
        size_t start = 0;
        // A UTF-8 byte order mark is stepped over; it would otherwise make the first group code
        // unreadable. Offsets in messages still count its three bytes.
        if (end >= 3 && std::memcmp(buf.data(), "\xEF\xBB\xBF", 3) == 0)
            start = 3;
        constexpr std::string_view binarySentinel = "AutoCAD Binary DXF";
        if (end - start >= binarySentinel.size()
            && std::memcmp(buf.data() + start, binarySentinel.data(), binarySentinel.size()) == 0)
            fail("Not a DXF file (binary DXF is not read)", 0, 0);
        pos = start;
        bool first = false;
        // Whatever is malformed in the very first pair means that this is some other kind of file,
        // so the detailed message is replaced by the plain one below.
        try {
            first = nextPair();
        }
        catch (const DxfReadError&) {
            first = false;
        }
        if (!first || !isZero("SECTION"))
            fail("Not a DXF file", 0, 0);
        // Each round starts with SECTION as the current pair, and a group 2 with the section's
        // name must follow.
        for (;;) {
            advance();
            if (code != 2)
                failHere("Section name expected");
            const std::string name(trim(value));
            if (name == "HEADER")
                parseHeader();
            else if (name == "TABLES")
                parseTables();
            else if (name == "BLOCKS")
                parseBlocks();
            else if (name == "ENTITIES")
                parseEntities();
            else
                skipSection();
            // The section parsers stop on its ENDSEC.
            if (!nextPair())
                prematureEnd();
            // Reading ends at the EOF record; anything after it is not looked at.
            if (isZero("EOF"))
                break;
            if (!isZero("SECTION"))
                failHere("Unexpected '" + shown(value) + "' between sections");
        }
        // Reports the final byte count. The answer is ignored, as there is nothing left to cancel.
        source->progress(bytesRead, line);
    }

    void skipSection()
    {
        // Advances before testing, because the current pair on entry is still the section's name.
        do
            advance();
        while (!isZero("ENDSEC"));
    }

    void parseHeader()
    {
        std::string var;
        advance();
        while (!isZero("ENDSEC")) {
            // Group 9 names a variable and the groups after it carry its value, so the name is
            // remembered until the next group 9.
            if (code == 9) {
                var.assign(trim(value));
            }
            else if (var == "$ACADVER" && code == 1) {
                version.assign(trim(value));
            }
            else if (var == "$DWGCODEPAGE" && code == 3) {
                codePage.assign(trim(value));
            }
            else if (var == "$INSUNITS" && code == 70) {
                insunits = integer();
            }
            else if (var == "$MEASUREMENT" && code == 70) {
                measurement = integer();
            }
            advance();
        }
        // From R2007 (AC1021) on, text is UTF-8 whatever the code page says.
        const bool utf8 = version.size() == 6 && version.compare(0, 2, "AC") == 0 && version >= "AC1021";
        // Chosen after the whole section, so the version and the code page may come in either
        // order. Names of the same length and prefix compare as text in release order: "AC1018"
        // sorts before "AC1021".
        decoder.setUtf8(utf8);
        if (!utf8 && !codePage.empty() && !decoder.setCodePage(codePage))
            warn(valueLine, "Code page '" + codePage + "' is not known; Windows-1252 is assumed");
    }

    void parseTables()
    {
        std::string table;
        advance();
        while (!isZero("ENDSEC")) {
            // Groups that belong to no record of interest are stepped over until the next group 0.
            if (code != 0) {
                advance();
                continue;
            }
            // A view of the current pair, so each branch does its comparison before it advances.
            const std::string_view what = trim(value);
            if (what == "TABLE") {
                advance();
                if (code == 2) {
                    table.assign(trim(value));
                    advance();
                }
                continue;
            }
            if (what == "ENDTAB") {
                table.clear();
                advance();
                continue;
            }
            // LAYER counts as a layer entry inside the LAYER table alone. parseLayerRecord returns
            // on the next group 0, so the loop goes on without advancing.
            if (what == "LAYER" && table == "LAYER") {
                parseLayerRecord();
                continue;
            }
            advance();
        }
    }

    void parseLayerRecord()
    {
        const int64_t recordLine = valueLine;
        std::string rawName;
        bool hasName = false;
        int colour = 7;
        int flags = 0;
        advance();
        while (code != 0) {
            if (code == 2) {
                rawName.assign(value);
                hasName = true;
            }
            else if (code == 62) {
                colour = integer();
            }
            else if (code == 70) {
                flags = integer();
            }
            advance();
        }
        if (!hasName) {
            warn(recordLine, "A layer without a name was left out");
            return;
        }
        std::string name = decoder.decode(rawName);
        // The first declaration wins, compared by dxfNameKey as in layerOf.
        if (layerByKey.count(dxfNameKey(name))) {
            warn(recordLine, "Layer '" + name + "' is declared twice; the second entry was left out");
            return;
        }
        // A negative colour is stored as its absolute value. The detour through 64 bits matters
        // for -2147483648, whose negation does not fit an int; the result is capped at INT32_MAX.
        const int64_t aci = colour < 0 ? -static_cast<int64_t>(colour) : colour;
        registerLayer(std::move(name), static_cast<int>(std::min<int64_t>(aci, INT32_MAX)), flags);
    }

    void parseBlocks()
    {
        // While this is set, entities marked as paper space are accepted and block references are
        // checked for cycles.
        inBlocks = true;
        advance();
        while (!isZero("ENDSEC")) {
            if (code != 0) {
                advance();
                continue;
            }
            const std::string_view what = trim(value);
            if (what == "BLOCK") {
                std::string rawName;
                DxfVec3 basePoint;
                // The base point is read with real(), which reports through e. Without the reset,
                // a bad number in an earlier entity would cost this block its base point.
                e.reset();
                advance();
                while (code != 0) {
                    if (code == 2)
                        rawName.assign(value);
                    else if (code == 10)
                        basePoint.x = real();
                    else if (code == 20)
                        basePoint.y = real();
                    else if (code == 30)
                        basePoint.z = real();
                    advance();
                }
                const std::string name = decoder.decode(rawName);
                // An earlier reference may already have given this name a number; the block then
                // takes that one over, along with the edges leading to it.
                currentBlock = blockId(dxfNameKey(name));
                if (e.bad) {
                    warn(e.badLine, "The base point of block '" + name + "' is not finite; the origin is taken");
                    basePoint = {};
                }
                builder->beginBlock(name);
                // Most blocks sit on the origin; only another base needs the units.
                if (!Ulv::exactlyEqual(basePoint.x, 0.0) || !Ulv::exactlyEqual(basePoint.y, 0.0)
                    || !Ulv::exactlyEqual(basePoint.z, 0.0)) {
                    ensureUnits();
                    basePoint = basePoint * factor;
                    if (isFinite(basePoint))
                        builder->setBlockBasePoint(basePoint);
                    else
                        warn(valueLine, "The base point of block '" + name + "' is out of range; the origin is taken");
                }
                continue;
            }
            // A single step suffices, since the loop above passes over the remaining groups of
            // ENDBLK.
            if (what == "ENDBLK") {
                currentBlock = -1;
                advance();
                continue;
            }
            parseEntity();
        }
        inBlocks = false;
        currentBlock = -1;
    }

    void parseEntities()
    {
        // These entities take the same path as those of blocks. inBlocks is false here, so the
        // ones in paper space are counted as skipped and references need no cycle check.
        builder->beginBlock(std::string());
        advance();
        while (!isZero("ENDSEC")) {
            if (code != 0) {
                advance();
                continue;
            }
            parseEntity();
        }
    }

    // ---- entities ------------------------------------------------------------------

    // Reads the groups of one entity up to the next group 0, which stays current.
    void readCommonAndSpecific(bool vertexList)
    {
        // With vertexList, group 10 opens a new vertex and groups 20 and 42 complete the last one.
        // Without it the same groups fill a point and the Y scale, so the flag has to suit the
        // entity type.
        advance();
        while (code != 0) {
            switch (code) {
            case 8:
                e.layer.assign(value);
                e.hasLayer = true;
                break;
            case 67:
                e.paperSpace = integer() == 1;
                break;
            case 2:
                e.name2.assign(value);
                break;
            case 10:
                if (vertexList)
                    e.vertices.push_back({ real(), 0.0, 0.0, 0.0, 0 });
                else
                    e.p10.x = real();
                break;
            case 20:
                if (vertexList) {
                    // A Y value before the first X has no vertex to go to and is passed over.
                    if (!e.vertices.empty())
                        e.vertices.back().y = real();
                }
                else {
                    e.p10.y = real();
                }
                break;
            case 30:
                e.p10.z = real();
                break;
            case 11:
                e.p11.x = real();
                break;
            case 21:
                e.p11.y = real();
                break;
            case 31:
                e.p11.z = real();
                break;
            case 38:
                e.elevation38 = real();
                break;
            case 40:
                e.radius = real();
                break;
            case 41:
                e.scale.x = real();
                break;
            case 42:
                if (vertexList) {
                    if (!e.vertices.empty())
                        e.vertices.back().bulge = real();
                }
                else {
                    e.scale.y = real();
                }
                break;
            case 43:
                if (!vertexList)
                    e.scale.z = real();
                break;
            case 50:
                e.angle50 = real();
                break;
            case 51:
                e.angle51 = real();
                break;
            case 70:
                e.flags70 = integer();
                break;
            case 71:
                e.count71 = integer();
                break;
            case 44:
                e.spacing44 = real();
                break;
            case 45:
                e.spacing45 = real();
                break;
            case 210:
                e.extrusion.x = real();
                break;
            case 220:
                e.extrusion.y = real();
                break;
            case 230:
                e.extrusion.z = real();
                break;
            default:
                break;
            }
            advance();
        }
    }

    // False (with a warning) for an entity that must not reach the builder.
    bool acceptable(std::string_view type, int64_t entityLine)
    {
        // Call this after the entity's groups are read and before anything reaches the builder.
        // The bad number is tested first, so such an entity is warned about even in paper space.
        if (e.bad) {
            warn(e.badLine,
                std::string(type) + " at line " + std::to_string(entityLine) + " left out: a number is not finite");
            return false;
        }
        if (e.paperSpace && !inBlocks) {
            countSkipped("(paper space)");
            return false;
        }
        return true;
    }

    // Builds the transform from the entity's own plane to world coordinates. The elevation is
    // scaled here, so ensureUnits must have run.
    bool ocs(double elevation, DxfTransform& t, std::string_view type, int64_t entityLine)
    {
        if (dxfObjectCoordinateSystem(e.extrusion, elevation * factor, t))
            return true;
        warn(entityLine,
            std::string(type) + " at line " + std::to_string(entityLine)
                + " left out: its extrusion direction is not usable");
        return false;
    }

    // For values already multiplied by the unit factor: 1e300 is finite in the file, but times
    // 3.0856775814913673e19 it is not.
    bool scaledFinite(std::initializer_list<double> values, std::string_view type, int64_t entityLine)
    {
        for (double v : values)
            if (!std::isfinite(v)) {
                warn(entityLine,
                    std::string(type) + " at line " + std::to_string(entityLine)
                        + " left out: a coordinate is out of range");
                return false;
            }
        return true;
    }

    void parseEntity()
    {
        // A copy, since reading the groups invalidates value while the type is still needed for
        // messages.
        const std::string type(trim(value));
        const int64_t entityLine = valueLine;
        e.reset();
        if (type == "LINE" || type == "POINT") {
            readCommonAndSpecific(false);
            if (!acceptable(type, entityLine))
                return;
            ensureUnits();
            const DxfVec3 a = e.p10 * factor;
            // A POINT goes to the builder as a line of zero length.
            const DxfVec3 b = type == "LINE" ? e.p11 * factor : a;
            if (!scaledFinite({ a.x, a.y, a.z, b.x, b.y, b.z }, type, entityLine))
                return;
            builder->addLine(a, b, layerOf(e));
        }
        else if (type == "ARC" || type == "CIRCLE") {
            readCommonAndSpecific(false);
            if (!acceptable(type, entityLine))
                return;
            if (!(e.radius > 0.0)) {
                warn(entityLine,
                    type + " at line " + std::to_string(entityLine) + " left out: its radius is "
                        + (Ulv::exactlyEqual(e.radius, 0.0) ? "zero" : "negative"));
                return;
            }
            ensureUnits();
            DxfTransform t;
            // Centre and angles are given in the plane of the extrusion direction. The Z value
            // goes into the transform as the elevation, and X and Y stay coordinates within that
            // plane.
            if (!ocs(e.p10.z, t, type, entityLine))
                return;
            const DxfVec2 c { e.p10.x * factor, e.p10.y * factor };
            const double r = e.radius * factor;
            if (!scaledFinite({ c.x, c.y, r, t.m[0][3], t.m[1][3], t.m[2][3] }, type, entityLine))
                return;
            if (type == "CIRCLE") {
                builder->addCircle(t, c, r, layerOf(e));
            }
            else {
                const double a0 = e.angle50 * (std::numbers::pi / 180.0);
                const double a1 = e.angle51 * (std::numbers::pi / 180.0);
                // Brings the sweep into one anticlockwise turn: from 350 to 10 degrees the
                // difference is -340, which becomes 20.
                double span = std::fmod(a1 - a0, kFullTurn);
                if (span < 0.0)
                    span += kFullTurn;
                // 0 and 360 degrees close the circle; equal angles give no arc.
                if (Ulv::exactlyEqual(span, 0.0) && !Ulv::exactlyEqual(a1, a0))
                    span = kFullTurn;
                builder->addArc(t, c, r, a0, a0 + span, layerOf(e));
            }
        }
        else if (type == "LWPOLYLINE") {
            readCommonAndSpecific(true);
            if (!acceptable(type, entityLine))
                return;
            emitPolyline(type, entityLine, false, (e.flags70 & 1) != 0, e.elevation38);
        }
        else if (type == "POLYLINE") {
            parsePolyline(entityLine);
        }
        else if (type == "INSERT") {
            readCommonAndSpecific(false);
            if (!acceptable(type, entityLine))
                return;
            emitInsert(entityLine);
        }
        else if (type == "SPLINE") {
            parseSpline(entityLine);
        }
        else if (type == "ELLIPSE") {
            parseEllipse(entityLine);
        }
        else {
            // Everything this reader does not import, including stray VERTEX
            // and SEQEND records, is passed over.
            if (type != "SEQEND" && type != "VERTEX" && type != "ATTRIB")
                countSkipped(type);
            // The record is still read to its end, so that the caller finds the next group 0.
            do
                advance();
            while (code != 0);
        }
    }

    void parsePolyline(int64_t entityLine)
    {
        // Reads the groups of the POLYLINE record itself, where group 30 holds the elevation. The
        // vertices go through the same real(), so one bad number among them rejects the whole
        // polyline.
        readCommonAndSpecific(false);
        const int flags = e.flags70;
        const double elevation = e.p10.z;
        // Vertices follow as entities of their own until SEQEND.
        while (code == 0 && trim(value) == "VERTEX") {
            const int64_t vertexLine = valueLine;
            Vertex v;
            advance();
            while (code != 0) {
                switch (code) {
                case 10:
                    v.x = real();
                    break;
                case 20:
                    v.y = real();
                    break;
                case 30:
                    v.z = real();
                    break;
                case 42:
                    v.bulge = real();
                    break;
                case 70:
                    v.flags = integer();
                    break;
                default:
                    break;
                }
                advance();
            }
            // Spline frame control points are not on the curve.
            if ((v.flags & 16) == 0)
                e.vertices.push_back(v);
            (void)vertexLine;
        }
        // Without a SEQEND, the record that ended the run of vertices stays current and is read as
        // the next entity.
        if (code == 0 && trim(value) == "SEQEND") {
            do
                advance();
            while (code != 0);
        }
        // Tested after the vertices are read, because they have to be consumed even when nothing
        // is drawn.
        if (flags & (16 | 64)) {
            countSkipped("POLYLINE (mesh)");
            return;
        }
        if (!acceptable("POLYLINE", entityLine))
            return;
        // Bit 8 marks a polyline in space: each vertex keeps its own Z, and neither extrusion nor
        // bulges apply.
        if (flags & 8) {
            emitPolyline("POLYLINE", entityLine, true, (flags & 1) != 0, 0.0);
            return;
        }
        emitPolyline("POLYLINE", entityLine, false, (flags & 1) != 0, elevation, true);
    }

    // A bulged segment as centre, radius, start angle and sweep; false when it
    // is better drawn straight.
    static bool bulgeArc(
        const Vertex& p0, const Vertex& p1, double b, DxfVec2& centre, double& radius, double& start, double& sweep)
    {
        if (Ulv::exactlyEqual(b, 0.0))
            return false;
        const double dx = p1.x - p0.x;
        const double dy = p1.y - p0.y;
        const double chord = std::hypot(dx, dy);
        if (!(chord > 0.0))
            return false;
        // The bulge is the tangent of a quarter of the sweep, and k is the centre's distance from
        // the chord's middle in chord lengths. From (0,0) to (2,0) with bulge 1, k is 0, the
        // centre (1,0), the radius 1, and the sweep half a turn anticlockwise from 180 degrees. A
        // negative bulge gives a clockwise sweep.
        const double k = (1.0 - b * b) / (4.0 * b);
        centre = { (p0.x + p1.x) / 2.0 - dy * k, (p0.y + p1.y) / 2.0 + dx * k };
        radius = chord * (1.0 + b * b) / (4.0 * std::fabs(b));
        start = std::atan2(p0.y - centre.y, p0.x - centre.x);
        sweep = 4.0 * std::atan(b);
        // A very small bulge can push the radius or centre out of range; the segment is then drawn
        // straight.
        return std::isfinite(centre.x) && std::isfinite(centre.y) && std::isfinite(radius) && radius > 0.0
            && std::isfinite(start);
    }

    void emitPolyline(
        std::string_view type, int64_t entityLine, bool threeD, bool closed, double elevation, bool oldStyle = false)
    {
        // A polyline in space needs the older builder calls, as the others take points in a plane.
        oldStyle = oldStyle || threeD;
        std::vector<Vertex>& v = e.vertices;
        if (v.size() < 2) {
            warn(entityLine,
                std::string(type) + " at line " + std::to_string(entityLine)
                    + " left out: it has fewer than two vertices");
            return;
        }
        ensureUnits();
        DxfTransform t;
        if (!threeD && !ocs(elevation, t, type, entityLine))
            return;
        // Scales the shared vertex list in place, so it must run once per entity. The bulge is a
        // ratio and stays as it is.
        for (Vertex& p : v) {
            p.x *= factor;
            p.y *= factor;
            p.z = threeD ? p.z * factor : 0.0;
            if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z) || !std::isfinite(p.bulge)) {
                // The infinite value is passed on purpose, to have the usual warning written.
                scaledFinite({ HUGE_VAL }, type, entityLine);
                return;
            }
        }
        if (!scaledFinite({ t.m[0][3], t.m[1][3], t.m[2][3] }, type, entityLine))
            return;
        const DxfLayerRecord& layer = layerOf(e);
        void* h = oldStyle ? builder->beginPolyline(t, layer) : builder->beginLwPolyline(t, layer);
        // Closing adds the segment from the last vertex back to the first: four vertices give four
        // segments, or three when open.
        const size_t count = closed ? v.size() : v.size() - 1;
        for (size_t i = 0; i < count; ++i) {
            const Vertex& a = v[i];
            const Vertex& b = v[(i + 1) % v.size()];
            if (Ulv::exactlyEqual(a.x, b.x) && Ulv::exactlyEqual(a.y, b.y) && Ulv::exactlyEqual(a.z, b.z))
                continue; // a repeated vertex draws nothing
            DxfVec2 centre;
            double radius = 0.0, start = 0.0, sweep = 0.0;
            const bool arc = !threeD && bulgeArc(a, b, a.bulge, centre, radius, start, sweep);
            if (oldStyle) {
                if (arc)
                    builder->addPolylineArc(h, t, centre, radius, start, sweep);
                else
                    builder->addPolylineLine(h, { a.x, a.y, a.z }, { b.x, b.y, b.z });
            }
            else {
                if (arc)
                    builder->addLwPolylineArc(h, t, centre, radius, start, sweep);
                else
                    builder->addLwPolylineLine(h, { a.x, a.y }, { b.x, b.y });
            }
        }
        if (oldStyle)
            builder->endPolyline(h);
        else
            builder->endLwPolyline(h);
    }

    // Numbers run from 0 in order of first mention, whether by a definition or by a reference, and
    // serve as indexes into blockEdges and visitMark. Both lists therefore grow here and nowhere
    // else.
    int blockId(const std::string& key)
    {
        auto [it, added] = blockIds.emplace(key, static_cast<int>(blockIds.size()));
        if (added) {
            blockEdges.emplace_back();
            visitMark.push_back(0);
        }
        return it->second;
    }

    // 1 when block `from` reaches block `to` through the references seen so
    // far, 0 when it does not, -1 when the search ran out of budget.
    int reaches(int from, int to)
    {
        // A depth-first walk with its own stack, so deep nesting cannot exhaust the call stack.
        // The budget is shared by all searches of the file and is not refilled.
        ++visitGeneration;
        std::vector<int> stack { from };
        visitMark[static_cast<size_t>(from)] = visitGeneration;
        while (!stack.empty()) {
            const int b = stack.back();
            stack.pop_back();
            if (b == to)
                return 1;
            if (--searchBudget < 0)
                return -1;
            for (int next : blockEdges[static_cast<size_t>(b)]) {
                if (visitMark[static_cast<size_t>(next)] != visitGeneration) {
                    visitMark[static_cast<size_t>(next)] = visitGeneration;
                    stack.push_back(next);
                }
            }
        }
        return 0;
    }

    void emitInsert(int64_t entityLine)
    {
        const std::string name = decoder.decode(e.name2);
        // References in the ENTITIES section cannot close a loop, since no block can insert that
        // section.
        if (inBlocks && currentBlock >= 0) {
            const int target = blockId(dxfNameKey(name));
            const std::string where = "INSERT at line " + std::to_string(entityLine) + " left out: block '";
            if (target == currentBlock) {
                warn(entityLine, where + name + "' inserts itself");
                return;
            }
            // Both numbers packed into one key, the inserting block in the upper half: block 2
            // inserting block 5 gives 8589934597.
            const int64_t edge = (static_cast<int64_t>(currentBlock) << 32) | static_cast<uint32_t>(target);
            // A pair accepted earlier needs no second search, which keeps a block with thousands
            // of equal references cheap.
            if (!blockEdgeSet.count(edge)) {
                // The new edge closes a loop exactly when the target already reaches the current
                // block. If A inserts B, an INSERT of A inside B finds A reaching B and is left
                // out.
                const int found = reaches(target, currentBlock);
                if (found != 0) {
                    warn(entityLine,
                        where + name
                            + (found > 0 ? "' would contain itself through the blocks it inserts"
                                         : "' is nested too intricately to check for cycles"));
                    return;
                }
                blockEdgeSet.insert(edge);
                blockEdges[static_cast<size_t>(currentBlock)].push_back(target);
            }
        }
        ensureUnits();
        DxfTransform t;
        if (!ocs(0.0, t, "INSERT", entityLine))
            return;
        const DxfVec3 p = e.p10 * factor;
        if (!scaledFinite({ p.x, p.y, p.z }, "INSERT", entityLine))
            return;
        const double rotation = e.angle50 * (std::numbers::pi / 180.0);
        // A MINSERT repeats the block in rows and columns along its own turned axes.
        int64_t columns = std::max(1, e.flags70);
        int64_t rows = std::max(1, e.count71);
        if (columns * rows > kMaxInsertCells) {
            warn(entityLine,
                "INSERT at line " + std::to_string(entityLine) + ": an array of " + std::to_string(columns * rows)
                    + " cells is drawn with its first cell only");
            columns = rows = 1;
        }
        const double c = std::cos(rotation), s = std::sin(rotation);
        const DxfLayerRecord& layer = layerOf(e);
        for (int64_t row = 0; row < rows; ++row)
            for (int64_t column = 0; column < columns; ++column) {
                // The spacing is scaled by the units but not by the block's own scale. Turned by
                // 90 degrees, a column spacing of 10 moves the second column 10 up instead of to
                // the right.
                const double dx = static_cast<double>(column) * e.spacing44 * factor;
                const double dy = static_cast<double>(row) * e.spacing45 * factor;
                const DxfVec3 at { p.x + c * dx - s * dy, p.y + s * dx + c * dy, p.z };
                // Cells already handed over stay; the rest of the array is dropped with one
                // warning.
                if (!scaledFinite({ at.x, at.y }, "INSERT", entityLine))
                    return;
                // The name goes over as it is, whether or not such a block has been read so far.
                builder->addInsert(name, at, e.scale, rotation, t, layer);
            }
    }

    // Arcs and lines of a fitted curve as one polyline of the plane of t.
    void emitPieces(const std::vector<DxfFitPiece>& pieces, const DxfTransform& t, const DxfLayerRecord& layer)
    {
        // Spares the builder a polyline without segments.
        if (pieces.empty())
            return;
        void* h = builder->beginLwPolyline(t, layer);
        for (const DxfFitPiece& piece : pieces) {
            if (piece.arc)
                builder->addLwPolylineArc(h, t, piece.centre, piece.radius, piece.startAngle, piece.sweep);
            else
                builder->addLwPolylineLine(h, piece.start, piece.end);
        }
        builder->endLwPolyline(h);
    }

    void leaveOut(std::string_view type, int64_t entityLine, const std::string& why)
    {
        warn(entityLine, std::string(type) + " at line " + std::to_string(entityLine) + " left out: " + why);
    }

    // An ELLIPSE (centre and major axis in world coordinates, the minor axis by the ratio,
    // parameters in radians) as arcs within the curve tolerance.
    void parseEllipse(int64_t entityLine)
    {
        // Read in a loop of its own because groups 40 to 42 mean the axis ratio and the parameter
        // range here. The defaults give a full ellipse.
        double ratio = 1.0, startParam = 0.0, endParam = kFullTurn;
        advance();
        while (code != 0) {
            switch (code) {
            case 8:
                e.layer.assign(value);
                e.hasLayer = true;
                break;
            case 67:
                e.paperSpace = integer() == 1;
                break;
            case 10:
                e.p10.x = real();
                break;
            case 20:
                e.p10.y = real();
                break;
            case 30:
                e.p10.z = real();
                break;
            case 11:
                e.p11.x = real();
                break;
            case 21:
                e.p11.y = real();
                break;
            case 31:
                e.p11.z = real();
                break;
            case 40:
                ratio = real();
                break;
            case 41:
                startParam = real();
                break;
            case 42:
                endParam = real();
                break;
            case 210:
                e.extrusion.x = real();
                break;
            case 220:
                e.extrusion.y = real();
                break;
            case 230:
                e.extrusion.z = real();
                break;
            default:
                break;
            }
            advance();
        }
        if (!acceptable("ELLIPSE", entityLine))
            return;
        ensureUnits();
        DxfTransform axes;
        if (!ocs(0.0, axes, "ELLIPSE", entityLine))
            return;
        // Centre and major axis are stored in world coordinates, so they are projected onto the
        // plane's two axes; the centre's distance along the normal becomes the elevation of t.
        const DxfVec3 ax = axes.column(0), ay = axes.column(1), n = axes.column(2);
        const DxfVec3 c = e.p10 * factor, m = e.p11 * factor;
        const DxfVec2 centre { dot(c, ax), dot(c, ay) };
        const DxfVec2 major { dot(m, ax), dot(m, ay) };
        // The major axis turned a quarter anticlockwise and shortened by the ratio: (4,0) with
        // ratio 0.5 gives (0,2).
        const DxfVec2 minor { -major.y * ratio, major.x * ratio };
        DxfTransform t;
        if (!(ratio > 0.0) || !(std::hypot(major.x, major.y) > 0.0) || !isFinite(centre) || !isFinite(minor)
            || !dxfObjectCoordinateSystem(e.extrusion, dot(c, n), t)) {
            leaveOut("ELLIPSE", entityLine, "its axes are not usable");
            return;
        }
        // Equal parameters give a full ellipse, unlike equal angles in an ARC, which give no arc.
        // From 3π/2 to π/2 the difference of -π becomes π.
        double span = std::fmod(endParam - startParam, kFullTurn);
        if (span <= 0.0)
            span += kFullTurn;
        // A range within 1e-9 of a full turn is taken as closed, so that rounding in the file
        // leaves no gap.
        if (span > kFullTurn - 1e-9)
            span = kFullTurn;
        // The 17 multiples of a quarter turn from -4π to 4π, where the curve crosses its axes,
        // also cover ranges that start below zero.
        std::vector<double> quarters;
        for (int q = -8; q <= 8; ++q)
            quarters.push_back(q * std::numbers::pi / 2.0);
        const std::vector<DxfFitPiece> pieces = fitPlaneCurve(
            [&](double u) {
                return DxfVec2 { centre.x + major.x * std::cos(u) + minor.x * std::sin(u),
                    centre.y + major.y * std::cos(u) + minor.y * std::sin(u) };
            },
            startParam, startParam + span, quarters);
        if (pieces.empty()) {
            leaveOut("ELLIPSE", entityLine, "it could not be followed");
            return;
        }
        emitPieces(pieces, t, layerOf(e));
    }

    // A SPLINE as arcs and lines within the curve tolerance: in its plane when its points
    // lie in one, else as short lines in space.
    void parseSpline(int64_t entityLine)
    {
        DxfReaderSpline spline;
        // The X group opens a point, and Y and Z complete the last one. Past the limit they
        // overwrite that last point, which does no harm because tooLong makes prepare refuse the
        // spline.
        auto push = [&](std::vector<DxfVec3>& list, double x) {
            if (list.size() < kMaxSplinePoints)
                list.push_back({ x, 0.0, 0.0 });
            else
                spline.tooLong = true;
        };
        auto pushNumber = [&](std::vector<double>& list, double x) {
            if (list.size() < kMaxSplinePoints)
                list.push_back(x);
            else
                spline.tooLong = true;
        };
        advance();
        while (code != 0) {
            switch (code) {
            case 8:
                e.layer.assign(value);
                e.hasLayer = true;
                break;
            case 67:
                e.paperSpace = integer() == 1;
                break;
            case 70:
                spline.flags = integer();
                break;
            case 71:
                spline.degree = integer();
                break;
            case 40:
                pushNumber(spline.knots, real());
                break;
            case 41:
                pushNumber(spline.weights, real());
                break;
            case 10:
                push(spline.controls, real());
                break;
            case 20:
                if (!spline.controls.empty())
                    spline.controls.back().y = real();
                break;
            case 30:
                if (!spline.controls.empty())
                    spline.controls.back().z = real();
                break;
            case 11:
                push(spline.fits, real());
                break;
            case 21:
                if (!spline.fits.empty())
                    spline.fits.back().y = real();
                break;
            case 31:
                if (!spline.fits.empty())
                    spline.fits.back().z = real();
                break;
            case 12:
                spline.startTangent.x = real();
                break;
            case 22:
                spline.startTangent.y = real();
                break;
            case 32:
                spline.startTangent.z = real();
                break;
            case 13:
                spline.endTangent.x = real();
                break;
            case 23:
                spline.endTangent.y = real();
                break;
            case 33:
                spline.endTangent.z = real();
                break;
            case 210:
                e.extrusion.x = real();
                // Any one of the three groups counts as a stored normal; the components not given
                // keep the default direction.
                spline.hasNormal = true;
                break;
            case 220:
                e.extrusion.y = real();
                spline.hasNormal = true;
                break;
            case 230:
                e.extrusion.z = real();
                spline.hasNormal = true;
                break;
            default:
                break;
            }
            advance();
        }
        if (!acceptable("SPLINE", entityLine))
            return;
        ensureUnits();
        // Knots and weights have no length unit and stay unscaled. The end tangents stay so too,
        // since interpolateFitPoints uses just their direction.
        for (DxfVec3& q : spline.controls)
            q = q * factor;
        for (DxfVec3& q : spline.fits)
            q = q * factor;
        for (const auto* list : { &spline.controls, &spline.fits })
            for (const DxfVec3& q : *list)
                if (!isFinite(q)) {
                    leaveOut("SPLINE", entityLine, "a coordinate is out of range");
                    return;
                }
        // Must come before the control points are used: for a spline given by fit points, this
        // call creates them.
        const std::string why = spline.prepare();
        if (!why.empty()) {
            leaveOut("SPLINE", entityLine, why);
            return;
        }
        const std::vector<DxfVec3>& hull = spline.controls;
        // The plane: the stored normal, else the one the points span (Newell's sum).
        DxfVec3 normal = e.extrusion;
        // The sum is a vector along the polygon's normal, twice its area long: a unit square run
        // anticlockwise in plan gives (0,0,2). Points on one straight line enclose nothing and
        // fall back to the Z axis.
        if (!spline.hasNormal || !(length(normal) > 1e-12)) {
            normal = {};
            for (size_t i = 0; i < hull.size(); ++i) {
                const DxfVec3& a = hull[i];
                const DxfVec3& b = hull[(i + 1) % hull.size()];
                normal = normal
                    + DxfVec3 { (a.y - b.y) * (a.z + b.z), (a.z - b.z) * (a.x + b.x), (a.x - b.x) * (a.y + b.y) };
            }
            if (!(length(normal) > 1e-9))
                normal = { 0.0, 0.0, 1.0 };
        }
        DxfTransform t;
        // Built once with elevation 0 to obtain the axes. The elevation is measured along them,
        // and the transform is then built again with it.
        bool planar = dxfObjectCoordinateSystem(normal, 0.0, t);
        DxfVec3 ax, ay, n;
        double elevation = 0.0;
        if (planar) {
            ax = t.column(0);
            ay = t.column(1);
            n = t.column(2);
            elevation = dot(hull.front(), n);
            // The curve lies within its control points' hull, so these decide.
            for (const DxfVec3& q : hull)
                planar = planar && std::fabs(dot(q, n) - elevation) <= kDxfCurveTolerance;
            planar = planar && dxfObjectCoordinateSystem(normal, elevation, t);
        }
        const std::vector<double>& breaks = spline.breaks();
        const DxfLayerRecord& layer = layerOf(e);
        if (planar) {
            // In the plane the curve is followed by its two coordinates along the axes; the
            // elevation in t puts the third one back.
            std::vector<DxfFitPiece> pieces = fitPlaneCurve(
                [&](double u) {
                    const DxfVec3 q = spline.at(u);
                    return DxfVec2 { dot(q, ax), dot(q, ay) };
                },
                spline.first(), spline.last(), breaks);
            if (pieces.empty()) {
                leaveOut("SPLINE", entityLine, "it could not be followed");
                return;
            }
            emitPieces(pieces, t, layer);
            return;
        }
        // Reached when a control point lies further than the tolerance from the plane, or when no
        // plane could be built.
        const std::vector<DxfVec3> points = sampleDxfCurve(
            [&](double u) { return spline.at(u); }, spline.first(), spline.last(), kDxfCurveTolerance, breaks);
        if (points.size() < 2) {
            leaveOut("SPLINE", entityLine, "it could not be followed");
            return;
        }
        // The points are already world coordinates in millimetres, so no transform is applied.
        void* h = builder->beginPolyline(DxfTransform::identity(), layer);
        for (size_t i = 0; i + 1 < points.size(); ++i)
            if (length(points[i + 1] - points[i]) > 0.0)
                builder->addPolylineLine(h, points[i], points[i + 1]);
        builder->endPolyline(h);
    }
};

// Both pointers are borrowed: they are not deleted here and have to stay valid until read returns.
DxfReader3D::DxfReader3D(AsciiReader* source, DxfBuilder3D* builder)
    : d(std::make_unique<Impl>(source, builder))
{
}

// Defined here, where Impl is complete, because unique_ptr needs its full type to delete it.
DxfReader3D::~DxfReader3D() = default;

// Runs the whole parse. DxfReadError is not caught, so a caller has to handle it beside the
// Result. After a failure the builder has already received whatever was read before it.
DxfReader3D::Result DxfReader3D::read()
{
    if (!d->source || !d->builder)
        return Result::SourceError;
    try {
        d->parse();
    }
    catch (const CancelledSignal&) {
        return Result::Cancelled;
    }
    catch (const SourceFailedSignal&) {
        return Result::SourceError;
    }
    // Frees the line buffer, which may have grown large, while the warnings, counts and units stay
    // available. The current value then refers to nothing.
    d->buf = std::vector<char>();
    return Result::Ok;
}

const std::vector<DxfReadWarning>& DxfReader3D::warnings() const
{
    return d->warnings;
}
// Can be greater than the length of warnings(), which is capped.
int64_t DxfReader3D::warningCount() const
{
    return d->warningCount;
}
const std::vector<std::pair<std::string, int64_t>>& DxfReader3D::skippedEntities() const
{
    return d->skipped;
}
const std::string& DxfReader3D::version() const
{
    return d->version;
}
// Stays 0.0 when nothing in the file needed the units, as in a drawing without entities.
double DxfReader3D::unitFactor() const
{
    return d->factor;
}

} // namespace Tqn
