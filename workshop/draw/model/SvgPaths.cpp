/*
 * Turns SVG text into lists of points, one path per shape and one list per subpath, with curves
 * already cut into short steps. readSvgPaths checks the nesting on the raw bytes, parses them in
 * place and lets svgpp walk the tree. Walker holds back a shape's events until its transforms are
 * known, then replays them into SvgPathCollector, which transforms, samples and stores the points.
 * Each keeps its own current point: untransformed in Walker, transformed in the collector. Errors
 * thrown during the walk become a failed result in readSvgPaths.
 */
#include "workshop/draw/model/SvgPaths.h"

#include <boost/mpl/fold.hpp>
#include <boost/mpl/insert.hpp>
#include <boost/mpl/joint_view.hpp>
#include <boost/mpl/protect.hpp>
#include <boost/mpl/set.hpp>
#include <rapidxml_ns/rapidxml_ns.hpp>
#include <svgpp/policy/xml/rapidxml_ns.hpp>
#include <svgpp/svgpp.hpp>
#include <svgpp/utility/arc_endpoint_to_center.hpp>
#include <svgpp/utility/arc_to_bezier.hpp>

#include <algorithm>
#include <cmath>
#include <exception>
#include <initializer_list>
#include <new>
#include <numbers>
#include <string>

#include "base/Numbers.h"

namespace DrawingModule {

namespace {

// The deepest element nesting of an XML text, counted without parsing: comments,
// processing instructions, declarations and CDATA sections do not nest.
int svgNestingDepth(const char* s, size_t n)
{
    int depth = 0;
    int deepest = 0;
    size_t i = 0;
    const auto startsWith = [&](size_t at, const char* text) {
        const size_t len = std::char_traits<char>::length(text);
        return at + len <= n && std::equal(text, text + len, s + at);
    };
    const auto skipPast = [&](size_t from, const char* end) {
        const size_t len = std::char_traits<char>::length(end);
        for (size_t k = from; k + len <= n; ++k) {
            if (std::equal(end, end + len, s + k))
                return k + len;
        }
        // A missing end mark skips to the end of the text, which also ends the main loop.
        return n;
    };
    while (i < n) {
        if (s[i] != '<') {
            ++i;
            continue;
        }
        // Comments and CDATA sections also begin with "<!" but may contain '>', so they must be
        // tested before the general "<!" case, which stops at the first '>'.
        if (startsWith(i, "<!--")) {
            i = skipPast(i + 4, "-->");
        }
        else if (startsWith(i, "<![CDATA[")) {
            i = skipPast(i + 9, "]]>");
        }
        else if (startsWith(i, "<?") || startsWith(i, "<!")) {
            i = skipPast(i + 2, ">");
        }
        else if (startsWith(i, "</")) {
            --depth;
            i = skipPast(i + 2, ">");
        }
        else {
            // An opening tag; quoted attribute values may hold '>'.
            size_t k = i + 1;
            char quote = 0;
            while (k < n && (quote != 0 || s[k] != '>')) {
                if (quote == 0 && (s[k] == '"' || s[k] == '\''))
                    quote = s[k];
                else if (quote != 0 && s[k] == quote)
                    quote = 0;
                ++k;
            }
            // A self-closing element adds no level: "<g><path/></g>" gives 1, while
            // "<g><path></path></g>" gives 2.
            const bool selfClosing = k < n && k > i + 1 && s[k - 1] == '/';
            if (!selfClosing) {
                ++depth;
                deepest = std::max(deepest, depth);
            }
            i = k + 1;
        }
    }
    return deepest;
}

bool allFinite(std::initializer_list<double> values)
{
    return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

// The walk's context: svgpp's callbacks, handed to the collector. svgpp delivers a
// shape's own transform after its path events, so a shape's events wait until the
// element ends and are then replayed under every transform in force.
class Walker {
public:
    // Only a reference is kept, so the collector must outlive the walker.
    explicit Walker(SvgPathCollector& collector)
        : m_collector(collector)
    {
    }

    void path_move_to(double x, double y, svgpp::tag::coordinate::absolute)
    {
        keep(Event::Move, { x, y });
        m_subpathStart = { x, y };
    }
    void path_line_to(double x, double y, svgpp::tag::coordinate::absolute) { keep(Event::Line, { x, y }); }
    void path_cubic_bezier_to(
        double x1, double y1, double x2, double y2, double x, double y, svgpp::tag::coordinate::absolute)
    {
        keep(Event::Cubic, { x1, y1 }, { x2, y2 }, { x, y });
    }
    void path_quadratic_bezier_to(double x1, double y1, double x, double y, svgpp::tag::coordinate::absolute)
    {
        keep(Event::Quadratic, { x1, y1 }, { x, y });
    }
    // Arcs are turned into cubic curves here rather than inside svgpp, whose conversion
    // meets a zero radius, an arc ending where it starts or a non-finite number with a
    // NaN angle and a segment count converted from it (undefined, and in practice billions
    // of segments). The standard's rules for such parameters hold: an arc to its own start
    // is left out, a zero radius gives a straight line, a negative radius counts by its size.
    void path_elliptical_arc_to(double rx, double ry, double xAxisRotation, bool largeArc, bool sweep, double x,
        double y, svgpp::tag::coordinate::absolute)
    {
        // The current point is checked as well, because the arc starts there and an earlier
        // segment may have left it non-finite.
        if (!allFinite({ rx, ry, xAxisRotation, x, y, m_current.x, m_current.y }))
            throw SvgCollectError { SvgLoadError::NonFiniteNumber, shapeText() + ": an arc parameter is not finite" };
        const Tqn::Point2D start = m_current;
        if (Ulv::exactlyEqual(x, start.x) && Ulv::exactlyEqual(y, start.y))
            return;
        rx = std::fabs(rx);
        ry = std::fabs(ry);
        if (!(rx > 0.0) || !(ry > 0.0)) {
            keep(Event::Line, { x, y });
            return;
        }
        const double phi = xAxisRotation * (std::numbers::pi / 180.0);
        double cx = 0.0;
        double cy = 0.0;
        double theta1 = 0.0;
        double theta2 = 0.0;
        svgpp::arc_endpoint_to_center(start.x, start.y, x, y, rx, ry, phi, largeArc, sweep, cx, cy, theta1, theta2);
        // Finite input can still overflow on the way, as squaring 1e200 does, so the results are
        // checked before a segment count is derived from them.
        if (!allFinite({ rx, ry, cx, cy, theta1, theta2 }))
            throw SvgCollectError { SvgLoadError::NonFiniteNumber,
                shapeText() + ": an arc's centre or radius is not finite" };
        // The end angle is moved by a full turn where needed so that the arc runs the way sweep
        // asks. With sweep, angles 3 to 1 become 3 to 7.28; without it, 1 to 3 becomes 1 to -3.28;
        // both span 4.28 radians.
        if (sweep && theta2 < theta1)
            theta2 += 2.0 * std::numbers::pi;
        else if (!sweep && theta2 > theta1)
            theta2 -= 2.0 * std::numbers::pi;
        using ArcToBezier = svgpp::arc_to_bezier<double>;
        // Each cubic covers at most a quarter turn, which keeps it close to the true arc: a span
        // of 4.28 radians is 2.72 quarter turns and takes three cubics.
        const ArcToBezier arc(cx, cy, rx, ry, phi, ArcToBezier::circle_angle_tag(), theta1, theta2,
            ArcToBezier::max_angle_tag(), std::numbers::pi / 2.0);
        for (ArcToBezier::iterator it(arc); !it.eof(); it.advance())
            keep(Event::Cubic, { it.p1x(), it.p1y() }, { it.p2x(), it.p2y() }, { it.p3x(), it.p3y() });
        // Where svgpp's own conversion leaves the current point: at the arc's given end.
        m_current = { x, y };
    }
    void path_close_subpath()
    {
        keep(Event::Close);
        // A segment that follows a close without a move starts at the subpath's first point, and
        // an arc needs that point here.
        m_current = m_subpathStart;
    }
    void path_exit() { keep(Event::End); }

    void on_enter_element(svgpp::tag::element::any)
    {
        // Whatever is pending belongs to the element around this one, so it is replayed before the
        // new element's transforms can arrive.
        replay();
        m_collector.enterElement();
    }
    void on_exit_element()
    {
        // The replay must come first: exitElement drops the very transforms that the pending
        // events need.
        replay();
        m_collector.exitElement();
    }

    void transform_matrix(const boost::array<double, 6>& m)
    {
        const double values[6] = { m[0], m[1], m[2], m[3], m[4], m[5] };
        m_collector.transformMatrix(values);
    }

    // The root's viewport arrives as a transform; its size is not needed otherwise.
    void set_viewport(double, double, double, double) { }
    void set_viewbox_size(double, double) { }
    // A viewport of zero size: its shapes are still delivered and collected.
    void disable_rendering() { }

private:
    // The points are filled from the front, so the end point sits in a for Move and Line, in b for
    // Quadratic and in c for Cubic; Close and End carry none.
    struct Event {
        enum Kind { Move, Line, Cubic, Quadratic, Close, End };
        Kind kind;
        Tqn::Point2D a;
        Tqn::Point2D b;
        Tqn::Point2D c;
    };

    // The shape at hand is not finished yet, hence the added one: after two finished shapes the
    // text says "shape 3".
    std::string shapeText() const { return "shape " + std::to_string(m_collector.shapeCount() + 1); }

    // Keeps the event; the last point of a segment becomes the current point.
    void keep(Event::Kind kind, Tqn::Point2D a = {}, Tqn::Point2D b = {}, Tqn::Point2D c = {})
    {
        m_pending.push_back({ kind, a, b, c });
        switch (kind) {
        case Event::Move:
        case Event::Line:
            m_current = a;
            break;
        case Event::Cubic:
            m_current = c;
            break;
        case Event::Quadratic:
            m_current = b;
            break;
        case Event::Close:
        case Event::End:
            break;
        }
    }

    void replay()
    {
        for (const Event& e : m_pending) {
            switch (e.kind) {
            case Event::Move:
                m_collector.moveTo(e.a);
                break;
            case Event::Line:
                m_collector.lineTo(e.a);
                break;
            case Event::Cubic:
                m_collector.cubicTo(e.a, e.b, e.c);
                break;
            case Event::Quadratic:
                m_collector.quadraticTo(e.a, e.b);
                break;
            case Event::Close:
                m_collector.closeSubpath();
                break;
            case Event::End:
                m_collector.endShape();
                break;
            }
        }
        // Emptied only after a full replay; if the collector throws, the events stay, but the walk
        // ends with that error.
        m_pending.clear();
    }

    SvgPathCollector& m_collector;
    std::vector<Event> m_pending;
    // The current point and the start of the subpath as svgpp's path adapter keeps them,
    // untransformed: an arc starts there.
    Tqn::Point2D m_current;
    Tqn::Point2D m_subpathStart;
};

// Absolute coordinates; quadratic curves stay quadratic; arcs arrive as arcs (see Walker).
struct PathPolicy {
    // With these settings svgpp expands relative, horizontal, vertical and shorthand commands
    // itself, so Walker needs callbacks for plain absolute segments only.
    static const bool absolute_coordinates_only = true;
    static const bool no_ortho_line_to = true;
    static const bool no_quadratic_bezier_shorthand = true;
    static const bool no_cubic_bezier_shorthand = true;
    static const bool quadratic_bezier_as_cubic = false;
    static const bool arc_as_cubic_bezier = false;
};

using ProcessedElements = boost::mpl::set<svgpp::tag::element::svg, svgpp::tag::element::g, svgpp::tag::element::circle,
    svgpp::tag::element::ellipse, svgpp::tag::element::line, svgpp::tag::element::path, svgpp::tag::element::polygon,
    svgpp::tag::element::polyline, svgpp::tag::element::rect>::type;

using ProcessedAttributes = boost::mpl::fold<
    boost::mpl::protect<
        boost::mpl::joint_view<svgpp::traits::shapes_attributes_by_element, svgpp::traits::viewport_attributes>>,
    boost::mpl::set<svgpp::tag::attribute::transform>::type, boost::mpl::insert<boost::mpl::_1, boost::mpl::_2>>::type;

} // namespace

SvgPathCollector::SvgPathCollector(double density, size_t maxPoints)
    : m_density(density)
    , m_maxPoints(maxPoints)
{
}

Tqn::Transformation2D SvgPathCollector::currentTransform() const
{
    return m_transforms.empty() ? Tqn::Transformation2D::identity() : m_transforms.back();
}

void SvgPathCollector::transformMatrix(const double (&m)[6])
{
    // SVG lists a matrix column by column, the struct row by row: matrix(1 0 0 1 10 20) gives m02
    // = 10 and m12 = 20.
    const Tqn::Transformation2D own { m[0], m[2], m[4], m[1], m[3], m[5] };
    // The element's own transform acts on a point first, the enclosing ones after it. Since
    // products are stacked, the top entry alone stands for the whole chain.
    const Tqn::Transformation2D t = currentTransform() * own;
    if (!allFinite({ t.m00, t.m01, t.m02, t.m10, t.m11, t.m12 }))
        throw SvgCollectError { SvgLoadError::NonFiniteNumber,
            "shape " + std::to_string(shapeCount() + 1) + ": a transform is not finite" };
    m_transforms.push_back(t);
    m_transform = t;
}

void SvgPathCollector::enterElement()
{
    // Remembers the stack height rather than counting transforms, as an element may add none or
    // several: entered at height 2 and grown to 4, the stack is cut back to 2 on exit.
    m_entered.push_back(m_transforms.size());
}

void SvgPathCollector::exitElement()
{
    if (m_entered.empty())
        return;
    m_transforms.resize(std::min(m_transforms.size(), m_entered.back()));
    m_entered.pop_back();
    m_transform = currentTransform();
}

Tqn::Point2D SvgPathCollector::transformed(Tqn::Point2D p) const
{
    const Tqn::Point2D q = m_transform.apply(p);
    if (!std::isfinite(q.x) || !std::isfinite(q.y))
        throw SvgCollectError { SvgLoadError::NonFiniteNumber,
            "shape " + std::to_string(shapeCount() + 1) + ": a point is not finite" };
    return q;
}

void SvgPathCollector::reserve(size_t n)
{
    // Written as a subtraction so that the sum cannot overflow: with a limit of 100 and 90 points
    // used, 10 more pass and 11 throw. The total runs across all shapes until takePaths, and the
    // check comes before memory is requested.
    if (n > m_maxPoints - std::min(m_total, m_maxPoints))
        throw SvgCollectError { SvgLoadError::TooManyPoints,
            "shape " + std::to_string(shapeCount() + 1) + ": more than " + std::to_string(m_maxPoints) + " points" };
    m_total += n;
    // Geometric growth: the buffer is reused from shape to shape and soon stops growing.
    const size_t needed = m_shapePoints.size() + n;
    if (needed > m_shapePoints.capacity())
        m_shapePoints.reserve(std::max(needed, 2 * m_shapePoints.capacity()));
    // A segment that arrives without a preceding move opens the shape's first subpath at index 0.
    if (m_subpathStarts.empty())
        m_subpathStarts.push_back(0);
}

// Room was made by reserve: no growth check is needed per point.
void SvgPathCollector::append(Tqn::Point2D q)
{
    // SVG's y axis points down and the stored one up, so (3, 4) is stored as (3, -4). m_current
    // keeps the unflipped value.
    m_shapePoints.push_back({ q.x, -q.y });
}

void SvgPathCollector::closeSubpath()
{
    if (m_subpathStarts.empty() || m_subpathStarts.back() >= m_shapePoints.size())
        return;
    // A copy, not a reference: adding the closing point may move the buffer.
    const Tqn::Point2D first = m_shapePoints[m_subpathStarts.back()];
    // The closing edge is written out, so a closed outline reaches its start again wherever
    // it goes; a subpath already back at its start (or a lone point) gets no second copy.
    const Tqn::Point2D last = m_shapePoints.back();
    if (Tqn::distanceSquared(first, last) > 0.0) {
        reserve(1);
        m_shapePoints.push_back(first);
    }
    // The stored point is flipped back, as m_current is kept in SVG's direction.
    m_current = { first.x, -first.y };
    m_closed = true;
}

// Starts a new subpath at the closed one's first point when drawing goes on after a close. "M0 0
// L5 0 L5 5 Z L9 9" thus gives one list of four points ending at the origin and a second from the
// origin to (9, -9).
void SvgPathCollector::reopen()
{
    if (!m_closed)
        return;
    m_closed = false;
    m_subpathStarts.push_back(m_shapePoints.size());
    reserve(1);
    append(m_current);
}

void SvgPathCollector::moveTo(Tqn::Point2D p)
{
    const Tqn::Point2D q = transformed(p);
    m_closed = false;
    // The start is recorded before reserve runs. The other way round, reserve would find no start
    // in a fresh shape and add index 0 itself, leaving an extra empty subpath.
    m_subpathStarts.push_back(m_shapePoints.size());
    reserve(1);
    append(q);
    m_current = q;
}

void SvgPathCollector::lineTo(Tqn::Point2D p)
{
    const Tqn::Point2D q = transformed(p);
    reopen();
    reserve(1);
    append(q);
    m_current = q;
}

size_t SvgPathCollector::curvePoints(double length) const
{
    const double n = length * m_density;
    // Zero, negative and non-finite products give 0, which leaves just the curve's end point. The
    // test and the cap also keep the conversion to an integer within range. A length of 10.7 at
    // density 2 gives 21.
    if (!std::isfinite(n) || !(n > 0.0))
        return 0;
    return static_cast<size_t>(std::min(n, kMaxSvgCurvePoints));
}

void SvgPathCollector::cubicTo(Tqn::Point2D p1, Tqn::Point2D p2, Tqn::Point2D p3)
{
    reopen();
    const Tqn::Point2D a = m_current;
    const Tqn::Point2D b = transformed(p1);
    const Tqn::Point2D c = transformed(p2);
    const Tqn::Point2D d = transformed(p3);
    // The control polygon is never shorter than the curve, so its length gives at least the
    // density asked for without measuring the curve.
    const size_t n = curvePoints(Tqn::distance(a, b) + Tqn::distance(b, c) + Tqn::distance(c, d));
    reserve(std::max<size_t>(n, 1));
    const double step = n > 0 ? 1.0 / static_cast<double>(n) : 0.0;
    // Writes the inner points only: n = 4 gives s = 0.25, 0.5 and 0.75. The end point follows as
    // given, free of rounding, so the next segment joins it exactly.
    for (size_t i = 1; i < n; ++i) {
        const double s = static_cast<double>(i) * step;
        const double r = 1.0 - s;
        const double wa = r * r * r;
        const double wb = 3.0 * r * r * s;
        const double wc = 3.0 * r * s * s;
        const double wd = s * s * s;
        append({ a.x * wa + b.x * wb + c.x * wc + d.x * wd, a.y * wa + b.y * wb + c.y * wc + d.y * wd });
    }
    append(d);
    m_current = d;
}

void SvgPathCollector::quadraticTo(Tqn::Point2D p1, Tqn::Point2D p2)
{
    reopen();
    const Tqn::Point2D a = m_current;
    const Tqn::Point2D b = transformed(p1);
    const Tqn::Point2D c = transformed(p2);
    const size_t n = curvePoints(Tqn::distance(a, b) + Tqn::distance(b, c));
    reserve(std::max<size_t>(n, 1));
    const double step = n > 0 ? 1.0 / static_cast<double>(n) : 0.0;
    // The three weights add up to 1, so the curve can be written relative to b with two of them.
    // For x values 0, 10, 0 at s = 0.5 this gives 10 - 10 * 0.25 - 10 * 0.25 = 5, the same as the
    // full formula.
    const Tqn::Point2D ab = a - b;
    const Tqn::Point2D cb = c - b;
    for (size_t i = 1; i < n; ++i) {
        const double s = static_cast<double>(i) * step;
        const double r = 1.0 - s;
        const double wa = r * r;
        const double wc = s * s;
        append({ b.x + ab.x * wa + cb.x * wc, b.y + ab.y * wa + cb.y * wc });
    }
    append(c);
    m_current = c;
}

void SvgPathCollector::flushShape()
{
    SvgPath path;
    path.reserve(m_subpathStarts.size());
    const Tqn::Point2D* points = m_shapePoints.data();
    for (size_t i = 0; i < m_subpathStarts.size(); ++i) {
        // A subpath ends where the next one starts, the last at the end of the buffer: starts 0
        // and 4 with 6 points give points 0 to 3 and 4 to 5.
        const size_t end = i + 1 < m_subpathStarts.size() ? m_subpathStarts[i + 1] : m_shapePoints.size();
        path.emplace_back(points + m_subpathStarts[i], points + end);
    }
    // A shape without points still adds an empty path, so the paths keep the order and number of
    // the finished shapes.
    m_paths.push_back(std::move(path));
    m_shapePoints.clear();
    m_subpathStarts.clear();
    m_closed = false;
}

void SvgPathCollector::endShape()
{
    flushShape();
}

std::vector<SvgPath> SvgPathCollector::takePaths()
{
    // Points of a shape that was never ended are dropped, and the point budget starts again from
    // zero.
    m_shapePoints.clear();
    m_subpathStarts.clear();
    m_total = 0;
    return std::exchange(m_paths, {});
}

SvgLoadResult readSvgPaths(QByteArray bytes, double density)
{
    const auto failed = [](SvgLoadError error, std::string message) {
        return SvgLoadResult { {}, error, std::move(message) };
    };
    // Tested before parsing because rapidxml descends recursively: very deep nesting could exhaust
    // the stack, which no catch below would intercept.
    if (svgNestingDepth(bytes.constData(), static_cast<size_t>(bytes.size())) > kMaxSvgDepth)
        return failed(SvgLoadError::TooDeep, "elements nested deeper than " + std::to_string(kMaxSvgDepth));
    // The parser works in place on the bytes and needs a terminating zero, which a
    // QByteArray keeps after its data.
    char* text = bytes.data();
    try {
        rapidxml_ns::xml_document<> doc;
        try {
            doc.parse<0>(text);
        }
        catch (const rapidxml_ns::parse_error& e) {
            // The parser works on this same buffer, so the difference of the two pointers is the
            // byte offset.
            return failed(SvgLoadError::MalformedXml,
                "malformed XML at byte " + std::to_string(e.where<char>() - text) + ": " + e.what());
        }
        const rapidxml_ns::xml_node<>* root = nullptr;
        // Other nodes may stand beside the root, so the top level is searched and the first match
        // is taken.
        for (const rapidxml_ns::xml_node<>* n = doc.first_node(); n != nullptr; n = n->next_sibling()) {
            if (n->name_size() == 3 && std::equal(n->name(), n->name() + 3, "svg")) {
                root = n;
                break;
            }
        }
        if (root == nullptr)
            return failed(SvgLoadError::NoSvgElement, "no top-level \"svg\" element");
        SvgPathCollector collector(density);
        Walker walker(collector);
        try {
            svgpp::document_traversal<svgpp::processed_elements<ProcessedElements>,
                svgpp::processed_attributes<ProcessedAttributes>,
                svgpp::viewport_policy<svgpp::policy::viewport::as_transform>,
                svgpp::path_policy<PathPolicy>>::load_document(root, walker);
        }
        catch (const SvgCollectError& e) {
            // Handled here so that the collector's own error code is kept; the outer handler
            // reports InvalidValue for whatever reaches it.
            return failed(e.error, e.message);
        }
        SvgLoadResult result;
        result.paths = collector.takePaths();
        if (result.paths.empty())
            return failed(SvgLoadError::NoShapes, "the \"svg\" element holds no shapes");
        return result;
    }
    catch (const std::bad_alloc&) {
        // Must stand before the std::exception handler, which would also catch bad_alloc and
        // report it as a bad value.
        return failed(SvgLoadError::TooManyPoints, "out of memory");
    }
    catch (const std::exception& e) {
        return failed(SvgLoadError::InvalidValue, e.what());
    }
}

std::vector<SvgPath> loadSvgPaths(QByteArray bytes, double density)
{
    // Drops the error: an empty list means failure, since a successful read holds at least one
    // path.
    return readSvgPaths(std::move(bytes), density).paths;
}

} // namespace DrawingModule
