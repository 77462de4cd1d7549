#include "workshop/draw/model/SvgPaths.h"

#include <boost/mpl/fold.hpp>
#include <boost/mpl/insert.hpp>
#include <boost/mpl/joint_view.hpp>
#include <boost/mpl/protect.hpp>
#include <boost/mpl/set.hpp>
#include <rapidxml_ns/rapidxml_ns.hpp>
#include <svgpp/policy/xml/rapidxml_ns.hpp>
#include <svgpp/svgpp.hpp>

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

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
        return n;
    };
    while (i < n) {
        if (s[i] != '<') {
            ++i;
            continue;
        }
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

// The walk's context: svgpp's callbacks, handed to the collector. svgpp delivers a
// shape's own transform after its path events, so a shape's events wait until the
// element ends and are then replayed under every transform in force.
class Walker {
public:
    explicit Walker(SvgPathCollector& collector)
        : m_collector(collector)
    {
    }

    void path_move_to(double x, double y, svgpp::tag::coordinate::absolute) { keep(Event::Move, { x, y }); }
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
    void path_close_subpath() { keep(Event::Close); }
    void path_exit() { keep(Event::End); }

    void on_enter_element(svgpp::tag::element::any)
    {
        replay();
        m_collector.enterElement();
    }
    void on_exit_element()
    {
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
    struct Event {
        enum Kind { Move, Line, Cubic, Quadratic, Close, End };
        Kind kind;
        Tqn::Point2D a;
        Tqn::Point2D b;
        Tqn::Point2D c;
    };

    void keep(Event::Kind kind, Tqn::Point2D a = {}, Tqn::Point2D b = {}, Tqn::Point2D c = {})
    {
        m_pending.push_back({ kind, a, b, c });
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
        m_pending.clear();
    }

    SvgPathCollector& m_collector;
    std::vector<Event> m_pending;
};

// Absolute coordinates; quadratic curves stay quadratic; arcs arrive as cubic curves.
struct PathPolicy {
    static const bool absolute_coordinates_only = true;
    static const bool no_ortho_line_to = true;
    static const bool no_quadratic_bezier_shorthand = true;
    static const bool no_cubic_bezier_shorthand = true;
    static const bool quadratic_bezier_as_cubic = false;
    static const bool arc_as_cubic_bezier = true;
};

using ProcessedElements = boost::mpl::set<svgpp::tag::element::svg, svgpp::tag::element::g, svgpp::tag::element::circle,
    svgpp::tag::element::ellipse, svgpp::tag::element::line, svgpp::tag::element::path, svgpp::tag::element::polygon,
    svgpp::tag::element::polyline, svgpp::tag::element::rect>::type;

using ProcessedAttributes = boost::mpl::fold<
    boost::mpl::protect<
        boost::mpl::joint_view<svgpp::traits::shapes_attributes_by_element, svgpp::traits::viewport_attributes>>,
    boost::mpl::set<svgpp::tag::attribute::transform>::type, boost::mpl::insert<boost::mpl::_1, boost::mpl::_2>>::type;

} // namespace

SvgPathCollector::SvgPathCollector(double density)
    : m_density(density)
    , m_paths(1)
{
}

Tqn::Transformation2D SvgPathCollector::currentTransform() const
{
    return m_transforms.empty() ? Tqn::Transformation2D::identity() : m_transforms.back();
}

void SvgPathCollector::transformMatrix(const double (&m)[6])
{
    const Tqn::Transformation2D own { m[0], m[2], m[4], m[1], m[3], m[5] };
    m_transforms.push_back(currentTransform() * own);
}

void SvgPathCollector::enterElement()
{
    m_entered.push_back(m_transforms.size());
}

void SvgPathCollector::exitElement()
{
    if (m_entered.empty())
        return;
    m_transforms.resize(std::min(m_transforms.size(), m_entered.back()));
    m_entered.pop_back();
}

void SvgPathCollector::appendTransformed(Tqn::Point2D q)
{
    SvgPath& path = m_paths.back();
    if (path.empty())
        path.emplace_back();
    path.back().push_back({ q.x, -q.y });
    m_current = q;
}

void SvgPathCollector::add(Tqn::Point2D p)
{
    appendTransformed(currentTransform().apply(p));
}

void SvgPathCollector::moveTo(Tqn::Point2D p)
{
    m_paths.back().emplace_back();
    add(p);
}

void SvgPathCollector::lineTo(Tqn::Point2D p)
{
    add(p);
}

size_t SvgPathCollector::curvePoints(double length) const
{
    const double n = length * m_density;
    if (!std::isfinite(n) || !(n > 0.0))
        return 0;
    return static_cast<size_t>(std::min(n, kMaxSvgCurvePoints));
}

void SvgPathCollector::cubicTo(Tqn::Point2D p1, Tqn::Point2D p2, Tqn::Point2D p3)
{
    const Tqn::Transformation2D t = currentTransform();
    const Tqn::Point2D a = m_current;
    const Tqn::Point2D b = t.apply(p1);
    const Tqn::Point2D c = t.apply(p2);
    const Tqn::Point2D d = t.apply(p3);
    const size_t n = curvePoints(Tqn::distance(a, b) + Tqn::distance(b, c) + Tqn::distance(c, d));
    for (size_t i = 1; i < n; ++i) {
        const double s = static_cast<double>(i) / static_cast<double>(n);
        const double r = 1.0 - s;
        const Tqn::Point2D q = a * (r * r * r) + b * (3.0 * r * r * s) + c * (3.0 * r * s * s) + d * (s * s * s);
        appendTransformed(q);
    }
    appendTransformed(d);
}

void SvgPathCollector::quadraticTo(Tqn::Point2D p1, Tqn::Point2D p2)
{
    const Tqn::Transformation2D t = currentTransform();
    const Tqn::Point2D a = m_current;
    const Tqn::Point2D b = t.apply(p1);
    const Tqn::Point2D c = t.apply(p2);
    const size_t n = curvePoints(Tqn::distance(a, b) + Tqn::distance(b, c));
    for (size_t i = 1; i < n; ++i) {
        const double s = static_cast<double>(i) / static_cast<double>(n);
        const double r = 1.0 - s;
        appendTransformed(b + (a - b) * (r * r) + (c - b) * (s * s));
    }
    appendTransformed(c);
}

void SvgPathCollector::endShape()
{
    m_paths.emplace_back();
}

std::vector<SvgPath> SvgPathCollector::takePaths()
{
    std::vector<SvgPath> out = std::move(m_paths);
    if (!out.empty())
        out.pop_back();
    m_paths.assign(1, SvgPath());
    return out;
}

std::vector<SvgPath> loadSvgPaths(QByteArray bytes, double density)
{
    if (svgNestingDepth(bytes.constData(), static_cast<size_t>(bytes.size())) > kMaxSvgDepth)
        return {};
    try {
        // The parser works in place on the copy and needs a terminating zero.
        std::vector<char> text(bytes.constData(), bytes.constData() + bytes.size());
        text.push_back('\0');
        rapidxml_ns::xml_document<> doc;
        doc.parse<0>(text.data());
        const rapidxml_ns::xml_node<>* root = nullptr;
        for (const rapidxml_ns::xml_node<>* n = doc.first_node(); n != nullptr; n = n->next_sibling()) {
            if (n->name_size() == 3 && std::equal(n->name(), n->name() + 3, "svg")) {
                root = n;
                break;
            }
        }
        if (root == nullptr)
            return {};
        SvgPathCollector collector(density);
        Walker walker(collector);
        svgpp::document_traversal<svgpp::processed_elements<ProcessedElements>,
            svgpp::processed_attributes<ProcessedAttributes>,
            svgpp::viewport_policy<svgpp::policy::viewport::as_transform>,
            svgpp::path_policy<PathPolicy>>::load_document(root, walker);
        std::vector<SvgPath> paths = collector.takePaths();
        return paths;
    }
    catch (const std::exception&) {
        return {};
    }
}

} // namespace DrawingModule
