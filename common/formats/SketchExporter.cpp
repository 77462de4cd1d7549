/*
 * Sorts the contours, cutouts and annotations of one sketch into layers, then hands these to a
 * DxfWriter3D. write() drives the run: it fills m_layers, joins the contour layer if asked, adds
 * drawings, dimensions and labels, then walks m_layers twice, first to register the layers and
 * then to write their entities. Gathering ends before the writer is built, so an early return
 * leaves the output untouched. Coordinates stay in sketch units until the last pass, which applies
 * origin and unit scale. m_profileEntries points into m_layers, so both are cleared together.
 */
#include "formats/SketchExporter.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <tuple>
#include <type_traits>
#include <variant>

#include <QtCore/QCoreApplication>

#include "base/Numbers.h"
#include "formats/CurveChaining.h"
#include "formats/DxfColors.h"
#include "formats/DxfWriter3D.h"
#include "formats/SketchDxfCurves.h"

namespace Tqn {

namespace {

// Qt::AlignmentFlag values; the format library does without QtGui.
constexpr int kAlignRight = 0x2;
constexpr int kAlignHCenter = 0x4;
constexpr int kAlignTop = 0x20;
constexpr int kAlignVCenter = 0x80;
// The attachment code is 3 * row + column, as alignedText() builds it; row 1 and column 1 give 4.
constexpr int kMiddleCentre = 4;

QString tr(const char* text, const char* disambiguation)
{
    // Without a matching translation Qt returns the source text, so the layer names fall back to
    // the English ones.
    return QCoreApplication::translate("SketchExporter", text, disambiguation);
}

std::string utf8(const QString& s)
{
    return s.toStdString();
}

// Sets the writer's entity colour when the colour changes: BYLAYER for the
// layer's own colour, the nearest colour index otherwise.
class ColourTracker {
public:
    // The reference to the writer is kept, so the tracker must not outlive it. It also holds for
    // one layer only, because the same colour is BYLAYER on one layer and an index on another.
    ColourTracker(DxfWriter3D& writer, uint32_t layerColour)
        : m_writer(writer)
        , m_layer(layerColour)
    {
    }
    void set(uint32_t colour)
    {
        // m_hasCurrent is needed because 0 is also a possible colour; without it a first set(0)
        // would be taken for no change.
        if (m_hasCurrent && m_current == colour)
            return;
        // The comparison includes the alpha byte, so opaque black (0xFF000000) does not match a
        // layer colour of 0.
        m_writer.currentColor = colour == m_layer ? 256 : rgbToAci(colour);
        m_current = colour;
        m_hasCurrent = true;
    }

private:
    DxfWriter3D& m_writer;
    uint32_t m_layer;
    uint32_t m_current = 0;
    bool m_hasCurrent = false;
};

// The HSV value scaled by factor percent; what no longer fits lowers the
// saturation (the rule of QColor::lighter).
uint32_t lighterRgb(uint32_t colour, int factor)
{
    const double r = (colour >> 16) & 0xFF;
    const double g = (colour >> 8) & 0xFF;
    const double b = colour & 0xFF;
    const double maxC = std::max({ r, g, b });
    const double minC = std::min({ r, g, b });
    double h = 0.0;
    const double delta = maxC - minC;
    // A grey has no spread between its channels; hue stays 0 and the divisions by delta are
    // skipped.
    if (delta > 0.0) {
        if (Ulv::exactlyEqual(maxC, r))
            h = std::fmod((g - b) / delta, 6.0);
        else if (Ulv::exactlyEqual(maxC, g))
            h = (b - r) / delta + 2.0;
        else
            h = (r - g) / delta + 4.0;
        // fmod keeps the sign of its first operand. For r 255, g 0, b 128 the hue comes out near
        // -0.5 and is moved to 5.5, in the sector between magenta and red.
        if (h < 0.0)
            h += 6.0;
    }
    double s = maxC > 0.0 ? delta / maxC * 255.0 : 0.0;
    double v = maxC * factor / 100.0;
    // For 0xFFC00000 and factor 150 the value becomes 192 * 1.5 = 288. The 33 above 255 come off
    // the saturation, 255 - 33 = 222, so the result is 0xFFFF2121: full red with some white mixed
    // in.
    if (v > 255.0) {
        s = std::max(0.0, s - (v - 255.0));
        v = 255.0;
    }
    // Back to RGB: sv is the spread between the largest and smallest channel, x the middle channel
    // above the smallest, and m the smallest channel, added to all three at the end.
    const double sv = s / 255.0 * v;
    const double x = sv * (1.0 - std::fabs(std::fmod(h, 2.0) - 1.0));
    const double m = v - sv;
    double rr = 0, gg = 0, bb = 0;
    switch (static_cast<int>(h) % 6) {
    case 0:
        rr = sv;
        gg = x;
        break;
    case 1:
        rr = x;
        gg = sv;
        break;
    case 2:
        gg = sv;
        bb = x;
        break;
    case 3:
        gg = x;
        bb = sv;
        break;
    case 4:
        rr = x;
        bb = sv;
        break;
    default:
        rr = sv;
        bb = x;
        break;
    }
    auto byte = [](double c) { return static_cast<uint32_t>(std::clamp(std::lround(c), 0L, 255L)); };
    return (colour & 0xFF000000u) | byte(rr + m) << 16 | byte(gg + m) << 8 | byte(bb + m);
}

// Arrowheads: open, 15 degrees to each side, at most a third of the line.
constexpr double kArrowSpread = 0.2679491924311227; // tan(15 degrees)
// Lengths up to this count as zero. Many tests are written as !(x > kTiny) so that a NaN fails
// them too.
constexpr double kTiny = 1e-9;

void addLine(std::vector<std::vector<VariantCurve2D>>& chains, Point2D a, Point2D b)
{
    // Segments without length are dropped, so a call may add no chain. Callers therefore read the
    // connector count from chains.size() instead of assuming two.
    if (distanceSquared(a, b) > kTiny * kTiny)
        chains.push_back({ VariantCurve2D::line(a, b) });
}

// An open arrowhead whose tip is at tip, pointing along direction (unit).
void addArrow(std::vector<std::vector<VariantCurve2D>>& chains, Point2D tip, Point2D direction, double length)
{
    if (!(length > kTiny))
        return;
    const Point2D back = tip - direction * length;
    const Point2D side = perpendicular(direction) * (length * kArrowSpread);
    // Both strokes form one chain that runs through the tip, so in polyline format an arrowhead is
    // a single polyline.
    chains.push_back({ VariantCurve2D::line(back + side, tip), VariantCurve2D::line(tip, back - side) });
}

SketchExporter::AnnotationGeometry linearGeometry(const LinearDimension& d)
{
    SketchExporter::AnnotationGeometry g;
    // A zero or non-finite direction gives no lines at all; addAnnotations() still places the
    // text, then horizontally.
    if (!(d.direction.lengthSquared() > 0.0) || !d.direction.isFinite())
        return g;
    const Point2D u = normalized(d.direction);
    // The dimension line runs through the text centre along u, and both measured points are
    // projected onto it. With p1 (0,0), p2 (100,0), direction (1,0) and the text centre at
    // (50,20), d1 is (0,20) and d2 is (100,20).
    const Point2D c = d.textCenter();
    const Point2D d1 = c + u * dot(d.p1 - c, u);
    const Point2D d2 = c + u * dot(d.p2 - c, u);
    addLine(g.chains, d.p1, d1);
    addLine(g.chains, d.p2, d2);
    // Must be taken right here: chains added so far are connector lines, the ones added later
    // belong to the dimension line.
    g.connectors = g.chains.size();
    const double span = distance(d1, d2);
    if (!(span > kTiny))
        return g;
    addLine(g.chains, d1, d2);
    // Half the text box height, but at most a third of the span, so two heads leave at least a
    // third of the line between them. A height of 6 on a span of 100 gives 3; on a span of 6 it
    // gives 2.
    const double arrow = std::min(std::fabs(d.size.y) / 2.0, span / 3.0);
    const Point2D along = normalized(d2 - d1);
    // Both heads point outwards, with their tips on d1 and d2.
    addArrow(g.chains, d1, -along, arrow);
    addArrow(g.chains, d2, along, arrow);
    return g;
}

SketchExporter::AnnotationGeometry angleGeometry(const AngleDimension& d)
{
    SketchExporter::AnnotationGeometry g;
    const Point2D t = d.textCenter();
    const Point2D u1 = normalized(d.p1 - d.q1), u2 = normalized(d.p2 - d.q2);
    // Parallel lines have no vertex, so this case comes before the tests on the centre. The text
    // centre is dropped perpendicularly onto both lines: between y = 0 and y = 10 with the text at
    // (5,3), the line runs from (5,0) to (5,10). connectors stays 0, so it counts as the dimension
    // line.
    if (d.kind == AngleDimension::Parallel) {
        // Across the two lines through the text.
        const Point2D f1 = d.q1 + u1 * dot(t - d.q1, u1);
        const Point2D f2 = d.q2 + u2 * dot(t - d.q2, u2);
        addLine(g.chains, f1, f2);
        return g;
    }
    const double r = distance(t, d.center);
    if (!(r > kTiny) || !d.center.isFinite())
        return g;
    // Handled before the arm directions are tested, as a full circle needs just the centre and the
    // radius through the text.
    if (d.kind == AngleDimension::FullCircle) {
        g.chains.push_back({ VariantCurve2D::arc(d.center + Point2D { r, 0.0 }, d.center, 2.0 * std::numbers::pi) });
        return g;
    }
    if (!(u1.lengthSquared() > 0.0) || !(u2.lengthSquared() > 0.0))
        return g;
    // Extension lines from the arms to the arc where the arc lies beyond them.
    for (const auto& [q, p, u] : { std::tuple { d.q1, d.p1, u1 }, std::tuple { d.q2, d.p2, u2 } }) {
        // Positions of the arm's two ends along its own direction, measured from the centre. For
        // an arm from 10 to 40, a radius of 60 adds a line from 40 to 60, a radius of 5 one from
        // 10 to 5, and a radius of 25 none.
        const double sq = dot(q - d.center, u), sp = dot(p - d.center, u);
        const double lo = std::min(sq, sp), hi = std::max(sq, sp);
        if (r > hi + kTiny)
            addLine(g.chains, d.center + u * hi, d.center + u * r);
        else if (r < lo - kTiny)
            addLine(g.chains, d.center + u * lo, d.center + u * r);
    }
    g.connectors = g.chains.size();
    // The arc starts on the first arm and turns by the sweep, so the order of the arms matters.
    // With no sweep, the extension lines remain alone.
    const double sweep = d.angle();
    if (sweep > kTiny)
        g.chains.push_back({ VariantCurve2D::arc(d.center + u1 * r, d.center, sweep) });
    return g;
}

SketchExporter::AnnotationGeometry arcLengthGeometry(const ArcLengthDimension& d)
{
    SketchExporter::AnnotationGeometry g;
    const Point2D c = d.arc.centre();
    const double r = distance(d.textCenter(), c);
    if (!d.arc.isArc() || !(r > kTiny) || !(d.arc.radius() > kTiny) || !std::isfinite(d.arc.sweep))
        return g;
    // The same arc about the same centre, moved out or in to pass through the text: start
    // direction and sweep are kept, the radius becomes r. If the text lies on the measured arc
    // itself, the connector lines have no length and addLine() drops them.
    const VariantCurve2D shown = VariantCurve2D::arc(c + normalized(d.arc.start - c) * r, c, d.arc.sweep);
    addLine(g.chains, d.arc.start, shown.start);
    addLine(g.chains, d.arc.endPoint(), shown.endPoint());
    g.connectors = g.chains.size();
    g.chains.push_back({ shown });
    return g;
}

SketchExporter::AnnotationGeometry radiusGeometry(const RadiusDimension& d)
{
    SketchExporter::AnnotationGeometry g;
    if (!d.arc.isArc() || !(d.arc.radius() > kTiny))
        return g;
    const Point2D from = d.textCenter();
    const Point2D tip = d.leaderPoint(0.0);
    const double length = distance(from, tip);
    if (!(length > kTiny) || !tip.isFinite())
        return g;
    // The leader runs from the text centre to the leader point, with one head at its tip.
    // connectors stays 0, so the leader goes to the dimension layer.
    addLine(g.chains, from, tip);
    addArrow(g.chains, tip, (tip - from) / length, std::min(std::fabs(d.size.y) / 2.0, length / 3.0));
    return g;
}

} // namespace

SketchExporter::AnnotationGeometry SketchExporter::annotationGeometry(const SketchFeature& feature)
{
    // The body is a variant and the branch is picked at compile time. A new kind of feature
    // without a branch here still compiles and falls to the last one, which gives no lines.
    return std::visit(
        [](const auto& d) -> AnnotationGeometry {
            using T = std::decay_t<decltype(d)>;
            if constexpr (std::is_same_v<T, LinearDimension>)
                return linearGeometry(d);
            else if constexpr (std::is_same_v<T, AngleDimension>)
                return angleGeometry(d);
            else if constexpr (std::is_same_v<T, ArcLengthDimension>)
                return arcLengthGeometry(d);
            else if constexpr (std::is_same_v<T, RadiusDimension>)
                return radiusGeometry(d);
            else
                return {};
        },
        feature.body());
}

SketchExporter::SketchExporter(
    const Sketch* sketch, const SketchDxfExportOptions& options, const SketchExportEnvironment& environment)
    : m_sketch(sketch)
    , m_options(options)
    , m_env(environment)
{
}

uint32_t SketchExporter::lighter(uint32_t colour, int factor)
{
    return lighterRgb(colour, factor);
}

SketchExporter::LayerEntry& SketchExporter::layerEntry(const std::string& name, int kind, int32_t format)
{
    // The format is stored on first use of a key; later calls with another format get the existing
    // entry unchanged. The returned reference stays valid while more layers are added, as std::map
    // does not move its nodes.
    auto [it, inserted] = m_layers.try_emplace(LayerKey { name, kind });
    if (inserted)
        it->second.format = format;
    return it->second;
}

void SketchExporter::putContour(
    LayerEntry& entry, const SketchContour& contour, const std::optional<Transformation2D>& t)
{
    entry.contours.push_back(t ? contour.transformed(*t) : contour);
}

void SketchExporter::addContour(const SketchContour& contour, const std::optional<Transformation2D>& t)
{
    const int mode = m_options.layerMode;
    // The layer modes are flags, not alternatives. After the joined layer gets its copy, the
    // contour goes on to the forced layer or to the profile layers as well. The slab outline alone
    // returns early and lands on its own layer only.
    if (mode & SketchDxfExportOptions::ContourLayer) {
        if (contour.name() == kSlabOutlineContour) {
            putContour(layerEntry(contour.name(), ContourKind, SketchDxfExportOptions::Polylines), contour, t);
            return;
        }
        const QString joined = m_options.contourLayerName.isEmpty() ? QStringLiteral("0") : m_options.contourLayerName;
        putContour(layerEntry(utf8(joined), ContourKind, SketchDxfExportOptions::Polylines), contour, t);
    }
    if (mode & SketchDxfExportOptions::ForcedLayer) {
        const QString forced = m_options.forcedLayerName.isEmpty() ? QStringLiteral("0") : m_options.forcedLayerName;
        putContour(layerEntry(utf8(forced), ContourKind, m_options.entityFormat), contour, t);
        return;
    }
    // The distinct profiles in the order they first occur.
    std::vector<const Profile*> profiles;
    // The null profile counts as one of them. A contour with the edge profiles A, A, none, B gives
    // three passes below, in the order A, none, B.
    for (size_t i = 0; i < contour.size(); ++i) {
        const Profile* p = contour.profile(i).get();
        if (std::find(profiles.begin(), profiles.end(), p) == profiles.end())
            profiles.push_back(p);
    }
    for (const Profile* profile : profiles) {
        LayerEntry* entry = nullptr;
        if (profile != nullptr) {
            // Caches the entry by profile object, while the layer itself is found by name: two
            // profile objects with the same name share one layer.
            auto it = m_profileEntries.find(profile);
            if (it == m_profileEntries.end())
                it = m_profileEntries.emplace(profile, &layerEntry(profile->name, ProfileKind, m_options.entityFormat))
                         .first;
            entry = it->second;
        }
        else if (mode & SketchDxfExportOptions::NoProfileLayer) {
            entry = &layerEntry(utf8(m_options.noProfileLayerName), ProfileKind, m_options.entityFormat);
        }
        else {
            // Edges without a profile fall back to a layer named after their contour. ContourKind
            // keeps its key apart from a profile of the same name.
            entry = &layerEntry(contour.name(), ContourKind, m_options.entityFormat);
        }
        // Takes the edges of this profile out of the contour. They may come back as several
        // chains, and the transformation is applied to each of them as it is stored.
        const auto chains
            = contour.filterChains([&](int32_t i) { return contour.profile(static_cast<size_t>(i)).get() == profile; });
        for (const SketchContour& chain : chains)
            putContour(*entry, chain, t);
    }
}

bool SketchExporter::joinContourLayer()
{
    const QString name = m_options.contourLayerName.isEmpty() ? QStringLiteral("0") : m_options.contourLayerName;
    LayerEntry& entry = layerEntry(utf8(name), ContourKind, SketchDxfExportOptions::Polylines);
    // Each contour takes part as the segment from its start to its end, so
    // whole contours join end to end and a closed one stays as it is.
    std::vector<const SketchContour*> parts;
    std::vector<VariantCurve2D> ends;
    for (const SketchContour& c : entry.contours) {
        if (c.size() == 0)
            continue;
        // parts and ends grow together and skip the same empty contours, so a link's index fits
        // both. The pointers lead into entry.contours, which must stay unchanged until the merged
        // contours are built.
        parts.push_back(&c);
        ends.push_back(VariantCurve2D::line(c.curve().vertex(0), c.curve().vertex(c.size())));
    }
    std::vector<SketchContour> joined;
    for (const ChainLinks& links : chainCurveLinks(ends, kPointToleranceSquared)) {
        SketchContour merged;
        merged.setName(utf8(name));
        for (const ChainLink& l : links) {
            // A contour that meets its neighbour with the wrong end is appended backwards, so that
            // the merged one runs on without a jump.
            if (l.reversed)
                merged.appendReversed(*parts[l.index]);
            else
                merged.append(*parts[l.index]);
        }
        joined.push_back(std::move(merged));
    }
    // Checked after joining, since contours that are open one by one may close together. A failure
    // makes write() return OpenContour before a writer exists.
    if (m_options.layerMode & SketchDxfExportOptions::ClosedContoursOnly) {
        for (const SketchContour& c : joined) {
            if (!c.curve().isClosed())
                return false;
        }
    }
    entry.contours = std::move(joined);
    return true;
}

SketchExporter::TextItem SketchExporter::alignedText(
    Point2D base, Point2D size, Point2D d, int alignment, const QString& text)
{
    TextItem item;
    item.text = text;
    item.direction = d;
    Point2D p = base;
    // The direction turned a quarter counter-clockwise. Both axes are scaled by the box size, so d
    // should have length 1.
    const Point2D across { -d.y, d.x };
    int row = 2;
    // base is the bottom left corner of the box, and without any flag it stays the anchor, with
    // attachment 6. For base (10,20), size (30,8) and direction (1,0), top and right give (40,28)
    // with attachment 2; centred both ways gives (25,24) with attachment 4. Top wins over vertical
    // centre, and right over horizontal centre.
    if (alignment & kAlignTop) {
        p += across * size.y;
        row = 0;
    }
    else if (alignment & kAlignVCenter) {
        p += across * (size.y / 2.0);
        row = 1;
    }
    int column = 0;
    if (alignment & kAlignRight) {
        p += d * size.x;
        column = 2;
    }
    else if (alignment & kAlignHCenter) {
        p += d * (size.x / 2.0);
        column = 1;
    }
    item.position = p;
    item.attachment = 3 * row + column;
    return item;
}

void SketchExporter::addAnnotations()
{
    const bool forced = (m_options.layerMode & SketchDxfExportOptions::ForcedLayer) != 0;
    const std::string forcedName
        = utf8(m_options.forcedLayerName.isEmpty() ? QStringLiteral("0") : m_options.forcedLayerName);
    auto name = [&](const char* text, const char* disambiguation) {
        // In forced mode the names below are equal and so are their keys: the references drawings,
        // dimensions, connectors and labels then all lead to one entry. AnnotationKind still keeps
        // it apart from the contours of the forced layer.
        return forced ? forcedName : utf8(tr(text, disambiguation));
    };
    const int32_t format = m_options.entityFormat;
    const uint32_t c = m_env.dimensionColour;

    if (m_options.drawings) {
        LayerEntry& drawings
            = layerEntry(name("Drawings", "dxf layer name for free-hand drawings"), AnnotationKind, format);
        auto info = std::make_shared<SketchContour::DisplayInfo>();
        info->color = c;
        for (const auto& drawing : m_sketch->drawings) {
            if (!drawing || drawing->empty())
                continue;
            SketchContour contour;
            // n points give n - 1 lines. A single point leaves an empty contour, which does not
            // make write() create a layer.
            for (size_t i = 1; i < drawing->size(); ++i)
                contour.appendCurve(VariantCurve2D::line((*drawing)[i - 1], (*drawing)[i]), info);
            drawings.contours.push_back(std::move(contour));
        }
    }
    LayerEntry& dimensions
        = layerEntry(name("Dimensions", "dxf layer name for the dimensions"), AnnotationKind, format);
    LayerEntry& connectors = layerEntry(
        name("Connector lines", "dxf layer name for the connector lines of the dimensions"), AnnotationKind, format);
    auto lineInfo = std::make_shared<SketchContour::DisplayInfo>();
    lineInfo->color = c;
    auto connectorInfo = std::make_shared<SketchContour::DisplayInfo>();
    connectorInfo->color = lighterRgb(c, 150);
    LayerEntry& labels = layerEntry(name("Text labels", "dxf layer name for the user text"), AnnotationKind, format);

    for (const auto& feature : m_sketch->features) {
        if (!feature)
            continue;
        if (const SketchText* text = feature->textData()) {
            if (!m_options.text || text->text.empty())
                continue;
            labels.texts.push_back(alignedText(
                text->position, text->size, { 1.0, 0.0 }, text->alignment, QString::fromStdString(text->text)));
            // Labels and dimensions have separate switches, so a label must be finished here,
            // before the test for dimensions.
            continue;
        }
        if (!m_options.dimensions)
            continue;
        const AnnotationGeometry geometry = annotationGeometry(*feature);
        for (size_t i = 0; i < geometry.chains.size(); ++i) {
            const bool connector = i < geometry.connectors;
            SketchContour contour;
            for (const VariantCurve2D& curve : geometry.chains[i])
                contour.appendCurve(curve, connector ? connectorInfo : lineInfo);
            (connector ? connectors : dimensions).contours.push_back(std::move(contour));
        }
        // Dimensions contribute their text at the centre of its box.
        std::visit(
            [&](const auto& d) {
                using T = std::decay_t<decltype(d)>;
                if constexpr (!std::is_same_v<T, SketchText>) {
                    Point2D direction { 1.0, 0.0 };
                    if constexpr (std::is_same_v<T, LinearDimension>)
                        direction = d.direction;
                    else if constexpr (std::is_same_v<T, ArcLengthDimension>)
                        direction = d.textDirection;
                    // A direction that cannot be normalized would spoil the text angle; such a
                    // text is written horizontally.
                    if (!(direction.lengthSquared() > 0.0) || !direction.isFinite())
                        direction = { 1.0, 0.0 };
                    const QString value = QString::fromStdString(d.text());
                    if (value.isEmpty())
                        return;
                    TextItem item;
                    item.position = d.textCenter();
                    item.direction = normalized(direction);
                    item.attachment = kMiddleCentre;
                    item.text = value;
                    dimensions.texts.push_back(item);
                }
            },
            feature->body());
    }
}

uint32_t SketchExporter::contourColour(const std::vector<SketchContour>& contours)
{
    uint32_t shared = 0;
    bool first = true;
    for (const SketchContour& c : contours) {
        for (size_t i = 0; i < c.size(); ++i) {
            // 0 stands for mixed colours as well as for no curves: red, red, blue returns 0 at the
            // third curve.
            const uint32_t colour = sketchCurveColour(c, i);
            if (first)
                shared = colour;
            else if (shared != colour)
                return 0;
            first = false;
        }
    }
    return shared;
}

int64_t SketchExporter::entityEstimate() const
{
    if (!m_sketch)
        return 0;
    int64_t sum = 0;
    // Three per curve and two per contour. A drawing of n points has n - 1 lines, and 3 * (n - 1)
    // + 2 is the 3 * n - 1 used further down.
    for (const auto& c : m_sketch->contours)
        sum += c ? 3 * static_cast<int64_t>(c->size()) + 2 : 0;
    for (const auto& cutout : m_sketch->cutouts) {
        if (cutout && cutout->contours) {
            for (const SketchContour& c : *cutout->contours)
                sum += 3 * static_cast<int64_t>(c.size()) + 2;
        }
    }
    for (const auto& d : m_sketch->drawings)
        sum += d ? 3 * static_cast<int64_t>(d->size()) - 1 : 0;
    sum += 29 * static_cast<int64_t>(m_sketch->features.size());
    // One contour of 4 curves and one feature give 14 + 29 = 43, so 172 is returned, and write()
    // seeds the handles with 172 + 512 = 684.
    return 4 * sum;
}

SketchExporter::Result SketchExporter::write(DxfOutput* output)
{
    // Both maps are cleared together because m_profileEntries holds pointers into m_layers.
    // m_outputOk is reset before the first return, so a run that ends early does not report the
    // success of the one before.
    m_layers.clear();
    m_profileEntries.clear();
    m_outputOk = false;
    if (!m_sketch)
        return Result::NothingToDraw;
    const Sketch& sketch = *m_sketch;

    // 1. Bounds.
    const BoundingBox2D bounds = sketchContourBounds(sketch);
    if (bounds.isEmpty())
        return Result::NothingToDraw;

    // 2. Contours, then the cutouts' contours where the cutouts sit.
    for (const auto& c : sketch.contours) {
        if (c)
            addContour(*c, std::nullopt);
    }
    for (const auto& cutout : sketch.cutouts) {
        if (!cutout || !cutout->contours)
            continue;
        for (const SketchContour& c : *cutout->contours)
            addContour(c, cutout->transformation);
    }

    // 3. The joined contour layer.
    if ((m_options.layerMode & SketchDxfExportOptions::ContourLayer) && !joinContourLayer())
        return Result::OpenContour;

    // 4-6. Free-hand drawings and annotations.
    addAnnotations();

    // 7. The writer.
    const double f = m_env.unitMm ? 1.0 : 25.4;
    DxfWriter3D writer(output, m_env.unitMm ? 1 : 2, m_options.lineIndent, m_options.groupCodeWidth, m_options.decimals,
        m_options.crlf);
    if (!writer.begun()) {
        writer.fullForm = !m_options.simplified;
        writer.reverseExtrusion = m_options.reverseExtrusion;
        const int64_t estimate = entityEstimate();
        if (estimate > 0)
            writer.handleSeed
                = static_cast<uint32_t>(std::min<int64_t>(estimate + 512, std::numeric_limits<uint32_t>::max()));
    }

    // 8. Origin.
    Point2D o { 0.0, 0.0 };
    // The first curve of the first contour that has one gives the zero point; otherwise the sketch
    // keeps its own origin. o is in sketch units, so it is subtracted before the scaling.
    if (m_options.originMode == 1) {
        for (const auto& c : sketch.contours) {
            if (c && c->size() > 0) {
                o = c->curve().curve(0).start;
                break;
            }
        }
    }

    // 9. Extents.
    if (!writer.begun()) {
        // The same shift and scale as for the entities below, so both must change together. In
        // inches, xmin 127 with o.x 76.2 gives 50.8 / 25.4 = 2.
        const double x1 = (bounds.xmin - o.x) / f, x2 = (bounds.xmax - o.x) / f;
        const double y1 = (bounds.ymin - o.y) / f, y2 = (bounds.ymax - o.y) / f;
        writer.extMin = { std::min(x1, x2), std::min(y1, y2), 0.0 };
        writer.extMax = { std::max(x1, x2), std::max(y1, y2), 0.0 };
    }

    // 10. Layers.
    for (auto& [key, entry] : m_layers) {
        const bool hasCurves = std::any_of(
            entry.contours.begin(), entry.contours.end(), [](const SketchContour& c) { return c.size() > 0; });
        // addAnnotations() creates its entries even when nothing goes into them. They keep index
        // -1 here and the entity pass skips them.
        if (!hasCurves && entry.texts.empty())
            continue;
        entry.colour = contourColour(entry.contours);
        const QString name = key.first.empty() ? QStringLiteral("0") : QString::fromStdString(key.first);
        const int r = (entry.colour >> 16) & 0xFF, g = (entry.colour >> 8) & 0xFF, b = entry.colour & 0xFF;
        entry.index = writer.addLayerRgb(utf8(dxfLayerName(name)), r, g, b, 0);
        // After a negative index the name is tried again as Name_3, Name_4 and so on up to
        // Name_100. Name and kind form the key, so two entries may ask for the same name. An entry
        // that still has no index is left out below.
        for (int n = 3; entry.index < 0 && n <= 100; ++n) {
            const QString retry = name + QLatin1Char('_') + QString::number(n);
            entry.index = writer.addLayerRgb(utf8(dxfLayerName(retry)), r, g, b, 0);
        }
    }

    // 11. Entities.
    DxfCurveWriter cw;
    cw.writer = &writer;
    cw.transform.m[0][0] = 1.0 / f;
    // The matrix scales first, so the shift has to be scaled as well: x / f - o.x / f.
    cw.transform.m[0][3] = -o.x / f;
    cw.transform.m[1][1] = 1.0 / f;
    cw.transform.m[1][3] = -o.y / f;
    const double textHeight = m_options.textSize / f;
    for (auto& [key, entry] : m_layers) {
        if (entry.index < 0 || !writer.setCurrentLayer(entry.index))
            continue;
        // A new tracker for each layer, since BYLAYER depends on the layer's own colour.
        ColourTracker colour(writer, entry.colour);
        if (entry.format == SketchDxfExportOptions::LinesAndArcs) {
            for (const SketchContour& c : entry.contours) {
                for (size_t i = 0; i < c.size(); ++i) {
                    colour.set(sketchCurveColour(c, i));
                    writeDxfCurve(cw, c.curve().curve(i));
                }
            }
        }
        else if (entry.format == SketchDxfExportOptions::Polylines) {
            for (const SketchContour& c : entry.contours) {
                if (c.size() == 0)
                    continue;
                // A polyline has one colour. If its curves differ, this gives 0; the layer colour
                // is then 0 as well, and the polyline goes out as BYLAYER.
                colour.set(contourColour({ c }));
                writeDxfChain(writer, c.curve(), cw.transform);
            }
        }
        if (!entry.texts.empty()) {
            // The tracker carries on from the last curve, so the texts need their own colour set
            // here.
            colour.set(m_env.dimensionColour);
            for (const TextItem& t : entry.texts) {
                const DxfVec3 p = cw.transform.map(DxfVec2 { t.position.x, t.position.y });
                // The angle is in radians. Dividing both parts by f leaves it unchanged: (0,1)
                // gives pi / 2 in either unit.
                const double angle = std::atan2(t.direction.y / f, t.direction.x / f);
                writer.writeMText({ p.x, p.y, 0.0 }, textHeight, angle, t.attachment, t.text);
            }
        }
    }

    // 13. Finish.
    m_outputOk = writer.end();
    return Result::Written;
}

} // namespace Tqn
