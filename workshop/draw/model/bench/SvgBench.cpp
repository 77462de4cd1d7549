// Loading the outlines of a 10 MB SVG (groups with transforms; paths of lines, cubic and
// quadratic curves and arcs; rectangles, circles, polylines) at the editor's density,
// beside svgpp walking the same document with a context that does nothing (parsing
// included, with the same element, attribute and path settings; svgpp turns the arcs into
// cubic curves there, as the loader does with svgpp's own arc maths): within 1.5 times.
#include <benchmark/benchmark.h>

#include <boost/mpl/fold.hpp>
#include <boost/mpl/insert.hpp>
#include <boost/mpl/joint_view.hpp>
#include <boost/mpl/protect.hpp>
#include <boost/mpl/set.hpp>
#include <rapidxml_ns/rapidxml_ns.hpp>
#include <svgpp/policy/xml/rapidxml_ns.hpp>
#include <svgpp/svgpp.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "workshop/draw/model/SvgPaths.h"
#include "workshop/draw/model/bench/BenchDocument.h"

namespace {
namespace svg_bench {

// The size at which the generator stops adding groups, so it is a lower bound: the last group is
// written whole and the closing tag follows, which puts the document slightly above 10,485,760
// bytes.
constexpr size_t kBytes = 10u * 1024 * 1024;

// Fixed notation with three decimals, so no exponent reaches the SVG text. The largest value
// passed is 3900 (column 39 times 100), which fits the buffer easily.
std::string num(double v)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3f", v);
    return buf;
}

// Outlines of small parts as a drawing program exports them: short segments and curves.
const QByteArray& file()
{
    // Built on the first call and kept for the whole run. Each benchmark calls file() before it
    // reads its start time, so generating the text is not part of any measured mean.
    static const QByteArray bytes = [] {
        std::string s = "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4000mm\" "
                        "height=\"3000mm\" viewBox=\"0 0 4000 3000\">\n";
        for (int g = 0; s.size() < kBytes; ++g) {
            // Places the groups on a grid 40 wide and 30 high, 100 units apart, each turned by its
            // number of degrees modulo 90. Group 45 gets translate(500,100) rotate(45). From group
            // 1200 on the positions repeat, with other angles: group 1200 lies on group 0 but is
            // turned by 30.
            s += "<g transform=\"translate(" + num((g % 40) * 100.0) + "," + num((g / 40 % 30) * 100.0) + ") rotate("
                + num(g % 90) + ")\">\n";
            for (int k = 0; k < 10; ++k) {
                const double x = k * 8.0;
                s += "<path d=\"M" + num(x) + " 0";
                // Each round climbs 4 units: a line to (x+3, y+1), a cubic ending at (x+4, y+3)
                // and a quadratic ending at (x+3, y+4), which is where the next round begins.
                // After 12 rounds the pen is at (x+3, 48).
                for (int j = 0; j < 12; ++j) {
                    const double y = j * 4.0;
                    s += " L" + num(x + 3.0) + " " + num(y + 1.0) + " C" + num(x + 4.0) + " " + num(y + 1.5) + " "
                        + num(x + 4.5) + " " + num(y + 2.5) + " " + num(x + 4.0) + " " + num(y + 3.0) + " Q"
                        + num(x + 3.5) + " " + num(y + 3.8) + " " + num(x + 3.0) + " " + num(y + 4.0);
                }
                // The arc runs from (x+3, 48) to (x, 48). That chord of 3 is shorter than the
                // diameter of 4, so the radius holds as written and needs no scaling up. Z then
                // returns to (x, 0).
                s += " A2 2 0 0 1 " + num(x) + " 48 Z\"/>\n";
                s += "<rect x=\"" + num(x) + "\" y=\"50\" width=\"6\" height=\"3\" rx=\"0.5\"/>\n";
                s += "<circle cx=\"" + num(x + 3.0) + "\" cy=\"56\" r=\"1.5\"/>\n";
                s += "<polyline points=\"" + num(x) + ",60 " + num(x + 2.0) + ",61 " + num(x + 4.0) + ",60 "
                    + num(x + 6.0) + ",61\"/>\n";
            }
            s += "</g>\n";
        }
        s += "</svg>\n";
        return QByteArray::fromStdString(s);
    }();
    return bytes;
}

// The walk's callbacks, doing nothing.
struct EmptyContext {
    // Only overloads for absolute coordinates exist, because PathPolicy has svgpp convert relative
    // commands before it calls the context.
    void path_move_to(double, double, svgpp::tag::coordinate::absolute) { }
    void path_line_to(double, double, svgpp::tag::coordinate::absolute) { }
    // Receives the arcs too, as PathPolicy turns them into cubic curves.
    void path_cubic_bezier_to(double, double, double, double, double, double, svgpp::tag::coordinate::absolute) { }
    void path_quadratic_bezier_to(double, double, double, double, svgpp::tag::coordinate::absolute) { }
    void path_close_subpath() { }
    void path_exit() { }
    void on_enter_element(svgpp::tag::element::any) { }
    void on_exit_element() { }
    void transform_matrix(const boost::array<double, 6>&) { }
    void set_viewport(double, double, double, double) { }
    void set_viewbox_size(double, double) { }
    void disable_rendering() { }
};

// svgpp reads these flags at compile time, and they decide which path callbacks EmptyContext must
// offer. Setting arc_as_cubic_bezier to false, for instance, would call for a
// path_elliptical_arc_to as well. Quadratic curves stay as they are, hence the separate callback
// for them.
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

// Mean milliseconds of one empty walk, left here by SvgppEmptyWalk for the two benchmarks after
// it. It stays 0 when a filter leaves the walk out, and they then omit their ratio instead of
// dividing by zero.
double g_walkMs = 0.0;

} // namespace svg_bench
} // namespace

static void SvgppEmptyWalk(benchmark::State& state)
{
    using namespace svg_bench;
    const QByteArray& bytes = file();
    const auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) {
        // rapidxml parses in place and writes into its input, so each round needs a fresh,
        // zero-terminated copy of the shared bytes. The nodes of doc point into this buffer, so it
        // is declared first and thereby outlives them. The copying counts towards the walk's time.
        std::vector<char> text(bytes.constData(), bytes.constData() + bytes.size());
        text.push_back('\0');
        rapidxml_ns::xml_document<> doc;
        doc.parse<0>(text.data());
        const rapidxml_ns::xml_node<>* root = doc.first_node("svg");
        if (root == nullptr) {
            state.SkipWithError("no svg element");
            break;
        }
        EmptyContext context;
        svgpp::document_traversal<svgpp::processed_elements<ProcessedElements>,
            svgpp::processed_attributes<ProcessedAttributes>,
            svgpp::viewport_policy<svgpp::policy::viewport::as_transform>,
            svgpp::path_policy<PathPolicy>>::load_document(root, context);
        benchmark::DoNotOptimize(context);
    }
    // The floor of 1 keeps the division defined if the loop ended before a round was completed.
    g_walkMs = DrawBench::msSince(t0) / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["MB"] = static_cast<double>(bytes.size()) / 1048576.0;
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
// Must stay registered ahead of LoadSvgPaths and OutlineMemoryOnly: benchmarks run in the order of
// registration, and both need g_walkMs.
BENCHMARK(SvgppEmptyWalk)->Unit(benchmark::kMillisecond)->MinTime(2.0);

static void LoadSvgPaths(benchmark::State& state)
{
    using namespace svg_bench;
    const QByteArray& bytes = file();
    size_t points = 0;
    const auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) {
        const std::vector<DrawingModule::SvgPath> paths
            = DrawingModule::loadSvgPaths(bytes, DrawingModule::kSvgEditorDensity);
        // Starts again each round, so the counter shows the points of one load and not a sum over
        // all rounds.
        points = 0;
        for (const auto& path : paths)
            for (const auto& sub : path)
                points += sub.size();
        if (paths.empty())
            state.SkipWithError("no outlines");
    }
    // Timed the same way as the walk, from its own clock around the whole loop, so that the two
    // means can be divided. A load of 150 ms beside a walk of 100 ms gives 1.5, just at the goal.
    const double ms
        = DrawBench::msSince(t0) / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["points"] = static_cast<double>(points);
    state.SetBytesProcessed(state.iterations() * bytes.size());
    if (g_walkMs > 0.0)
        state.counters["x_walk(goal<=1.5)"] = ms / g_walkMs;
}
BENCHMARK(LoadSvgPaths)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// What only holding the result costs: the same paths, subpaths and point counts allocated
// and filled, without parsing or curve maths. The loader cannot be faster than this.
static void OutlineMemoryOnly(benchmark::State& state)
{
    using namespace svg_bench;
    // One inner list per path, holding the point count of each subpath. The load that supplies
    // them runs before the clock starts.
    std::vector<std::vector<size_t>> sizes;
    for (const auto& path : DrawingModule::loadSvgPaths(file(), DrawingModule::kSvgEditorDensity)) {
        sizes.emplace_back();
        for (const auto& sub : path)
            sizes.back().push_back(sub.size());
    }
    const auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) {
        std::vector<DrawingModule::SvgPath> paths;
        for (const auto& path : sizes) {
            DrawingModule::SvgPath& out = paths.emplace_back();
            out.reserve(path.size());
            // Writes a value into every point, so the memory is really touched and not merely
            // reserved.
            for (const size_t n : path)
                out.emplace_back(n, Tqn::Point2D { 1.0, 2.0 });
        }
        benchmark::DoNotOptimize(paths.data());
    }
    const double ms
        = DrawBench::msSince(t0) / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    // No goal in this counter's name: it is the floor against which to read the ratio of
    // LoadSvgPaths.
    if (g_walkMs > 0.0)
        state.counters["x_walk"] = ms / g_walkMs;
}
BENCHMARK(OutlineMemoryOnly)->Unit(benchmark::kMillisecond)->MinTime(2.0);
