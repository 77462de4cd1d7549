/*
 * Receives the reader's events in a Builder, flattens each model-space entity onto the xy plane
 * and then joins the curves of each layer into chains. Events run from DxfReader3D through
 * DxfBlockExpander to the Builder, which appends layer records straight to the importer and keeps
 * the loose curves itself. Chaining waits until the whole file has been read, and any failure
 * clears the layers, so a caller sees a complete drawing or none.
 */
#include "formats/DxfImporter.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <numbers>

#include <QtCore/QCoreApplication>

#include "formats/AsciiReader.h"
#include "formats/CurveChaining.h"
#include "formats/DxfBlockExpander.h"
#include "formats/DxfBuilder3D.h"
#include "formats/DxfColors.h"
#include "formats/DxfCurveFit.h"
#include "formats/DxfReader3D.h"
#include "sketch/Sketch.h"

namespace Tqn {

namespace {

// Shorter pieces (after projection) carry no drawable length.
constexpr double kMinLengthSquared = 1e-12;
// A mapped circle stays a circle in plan when its axes are this close to equal and square.
constexpr double kRoundTolerance = 1e-9;

Point2D flat(const DxfVec3& p)
{
    // Dropping z is the projection: the drawing is seen straight down the world z axis, whatever
    // height a point has.
    return { p.x, p.y };
}

} // namespace

class DxfImporter::Builder final : public DxfBuilder3D {
public:
    Builder(DxfImporter& owner)
        : m_owner(owner)
    {
    }

    // Runs parallel to m_owner.m_layers: addLayer grows both together, and load() pairs them by
    // index.
    std::vector<std::vector<VariantCurve2D>> curves; // per layer

    double askUnits() override
    {
        // The order of the tests matters: a negative answer leaves first as a refusal, and what
        // remains of zero, NaN or infinity then falls back to 1.0.
        const double f = m_owner.m_units ? m_owner.m_units() : 1.0;
        // A refused question is passed on: the reader stops.
        if (f < 0.0)
            return -1.0;
        return std::isfinite(f) && f > 0.0 ? f : 1.0;
    }

    void addLayer(DxfLayerRecord& record) override
    {
        // Taken before the push, so it is the position the new layer is about to get; accept()
        // later finds the curve list through it.
        record.index = static_cast<int>(m_owner.m_layers.size());
        m_owner.m_layers.push_back({ record.name, aciToRgb(record.aci), {} });
        curves.emplace_back();
    }

    // Only the block with an empty name is drawn. The flag starts false, so entities that arrive
    // before any beginBlock are dropped.
    void beginBlock(const std::string& name) override { m_modelSpace = name.empty(); }

    void addLine(const DxfVec3& p1, const DxfVec3& p2, const DxfLayerRecord& layer) override
    {
        if (accept(layer))
            addSegment(flat(p1), flat(p2));
    }

    void addArc(const DxfTransform& t, const DxfVec2& centre, double radius, double a0, double a1,
        const DxfLayerRecord& layer) override
    {
        if (accept(layer))
            addMappedArc(t, centre, radius, a0, a1 - a0);
    }

    void addCircle(const DxfTransform& t, const DxfVec2& centre, double radius, const DxfLayerRecord& layer) override
    {
        if (accept(layer))
            addMappedArc(t, centre, radius, 0.0, 2.0 * std::numbers::pi);
    }

    void* beginLwPolyline(const DxfTransform& t, const DxfLayerRecord& layer) override
    {
        m_polyT = t;
        // The calls for the pieces carry no layer, so the decision is made once here, and accept()
        // also leaves m_layer set for them.
        m_polyActive = accept(layer);
        return &m_polyT;
    }
    void addLwPolylineLine(void*, const DxfVec2& p1, const DxfVec2& p2) override
    {
        if (m_polyActive)
            addSegment(flat(m_polyT.map(p1)), flat(m_polyT.map(p2)));
    }
    void addLwPolylineArc(
        void*, const DxfTransform& t, const DxfVec2& centre, double radius, double startAngle, double sweep) override
    {
        // A bulge arc comes with its own map, so m_polyT, which serves the straight pieces, is not
        // applied to it.
        if (m_polyActive)
            addMappedArc(t, centre, radius, startAngle, sweep);
    }
    void endLwPolyline(void*) override { m_polyActive = false; }

    void* beginPolyline(const DxfTransform& t, const DxfLayerRecord& layer) override
    {
        return beginLwPolyline(t, layer);
    }
    void addPolylineLine(void*, const DxfVec3& p1, const DxfVec3& p2) override
    {
        if (m_polyActive)
            addSegment(flat(m_polyT.map(p1)), flat(m_polyT.map(p2)));
    }
    void addPolylineArc(
        void* h, const DxfTransform& t, const DxfVec2& centre, double radius, double startAngle, double sweep) override
    {
        addLwPolylineArc(h, t, centre, radius, startAngle, sweep);
    }
    void endPolyline(void*) override { m_polyActive = false; }

private:
    // Must run before addSegment or addMappedArc: besides deciding, it sets m_layer, which both
    // use as an index without checking it again.
    bool accept(const DxfLayerRecord& layer)
    {
        m_layer = layer.index;
        return m_modelSpace && layer.index >= 0 && static_cast<size_t>(layer.index) < curves.size();
    }

    void addSegment(Point2D a, Point2D b)
    {
        // The limit is a squared length, so pieces of up to 0.000001 drawing-plane units are
        // dropped along with non-finite ones.
        if (!a.isFinite() || !b.isFinite() || distanceSquared(a, b) <= kMinLengthSquared)
            return;
        curves[static_cast<size_t>(m_layer)].push_back(VariantCurve2D::line(a, b));
    }

    // The arc of the plane of t, seen from above: an arc again when the map keeps it round
    // in plan (turning the other way when it mirrors), else the ellipse it becomes (a tilted
    // plane, a block scaled unevenly) as arcs within the curve tolerance.
    void addMappedArc(const DxfTransform& t, const DxfVec2& centre, double radius, double start, double sweep)
    {
        // Written as a negated comparison so that a NaN radius is turned away together with zero
        // and negative ones.
        if (!(radius > 0.0) || !std::isfinite(radius) || !std::isfinite(start) || !std::isfinite(sweep)
            || exactlyEqual(sweep, 0.0))
            return;
        sweep = std::clamp(sweep, -2.0 * std::numbers::pi, 2.0 * std::numbers::pi);
        // u and v are the mapped radii along the plane's x and y axes, so the point at angle a is
        // c + u cos a + v sin a, an ellipse in general.
        const DxfVec3 u = t.mapDirection({ radius, 0, 0 });
        const DxfVec3 v = t.mapDirection({ 0, radius, 0 });
        const DxfVec3 c = t.map(DxfVec3 { centre.x, centre.y, 0.0 });
        auto at = [&](double a) {
            const double cs = std::cos(a), sn = std::sin(a);
            return DxfVec2 { c.x + u.x * cs + v.x * sn, c.y + u.y * cs + v.y * sn };
        };
        const double uu = u.x * u.x + u.y * u.y, vv = v.x * v.x + v.y * v.y, uv = u.x * v.x + u.y * v.y;
        const double size = std::max(uu, vv);
        // Round in plan means u and v equally long and square to each other, measured relative to
        // their size so that scale does not matter. A plane tilted 60 degrees about x gives u =
        // (r, 0) and v = (0, r/2): uu is four times vv, so it goes to the fit.
        if (size > 0.0 && std::fabs(uu - vv) <= kRoundTolerance * size && std::fabs(uv) <= kRoundTolerance * size) {
            const Point2D middle { c.x, c.y };
            const DxfVec2 s0 = at(start);
            const Point2D s { s0.x, s0.y };
            if (!middle.isFinite() || !s.isFinite() || distanceSquared(middle, s) <= kMinLengthSquared)
                return;
            // A negative determinant means the map mirrors the plan. Extrusion (0, 0, -1) gives u
            // = (-r, 0) and v = (0, r), so a sweep of +90 degrees from angle 0 runs from the left
            // to the top, which is -90 in plan.
            const bool turnsBack = u.x * v.y - u.y * v.x < 0.0;
            curves[static_cast<size_t>(m_layer)].push_back(VariantCurve2D::arc(s, middle, turnsBack ? -sweep : sweep));
            return;
        }
        // Counts the source arc once, however many pieces the fit returns.
        ++m_owner.m_flattened;
        for (const DxfFitPiece& piece : fitPlaneCurve([&](double k) { return at(start + sweep * k); }, 0.0, 1.0)) {
            const Point2D a { piece.start.x, piece.start.y };
            if (!piece.arc) {
                addSegment(a, { piece.end.x, piece.end.y });
                continue;
            }
            const Point2D middle { piece.centre.x, piece.centre.y };
            // The pieces were fitted to points already mapped, so their sweep has the plan's sense
            // and needs no reversal for a mirroring map.
            if (a.isFinite() && middle.isFinite() && distanceSquared(a, middle) > kMinLengthSquared)
                curves[static_cast<size_t>(m_layer)].push_back(VariantCurve2D::arc(a, middle, piece.sweep));
        }
    }

    DxfImporter& m_owner;
    bool m_modelSpace = false;
    int m_layer = -1;
    DxfTransform m_polyT;
    bool m_polyActive = false;
};

DxfImporter::DxfImporter(std::function<double()> units)
    : m_units(std::move(units))
{
}

DxfImporter::DxfImporter(std::function<double(const QString& question)> units)
{
    // An empty function must not be wrapped: the lambda would make m_units look present, and
    // askUnits would call it instead of falling back to millimetres.
    if (units)
        m_units = [units = std::move(units)] { return units(unitsQuestion()); };
}

QString DxfImporter::unitsQuestion()
{
    return QCoreApplication::translate("DxfImporter",
        "The DXF file does not state its units. How many millimetres is one "
        "drawing unit?");
}

DxfImporter::~DxfImporter() = default;

bool DxfImporter::loadData(const QByteArray& bytes)
{
    MemoryAsciiReader source(bytes);
    return load(source);
}

bool DxfImporter::loadFile(const QString& path)
{
    // load() is not reached when the file cannot be opened, so the layers of an earlier load are
    // dropped here already.
    m_layers.clear();
    FileAsciiReader source(path);
    if (!source.isOpen()) {
        m_error = QStringLiteral("Cannot open the file.");
        return false;
    }
    return load(source);
}

bool DxfImporter::load(AsciiReader& source)
{
    m_layers.clear();
    m_error.clear();
    m_warnings = 0;
    m_warningTexts.clear();
    m_flattened = 0;
    m_skipped.clear();
    m_cancelled = false;
    try {
        // Each object is handed the one before it, so this order of declaration also keeps each
        // alive until its user is destroyed.
        Builder builder(*this);
        DxfBlockExpander blocks(builder, m_blockBudget);
        DxfReader3D reader(&source, &blocks);
        const DxfReader3D::Result result = reader.read();
        if (result == DxfReader3D::Result::Ok)
            blocks.finish();
        // Copied before the result is judged, so a cancelled or failed read still reports them; an
        // exception skips this and leaves the counts at zero.
        m_warnings = reader.warningCount();
        for (const DxfReadWarning& w : reader.warnings()) {
            // Limits the texts only; m_warnings keeps the full count.
            if (m_warningTexts.size() >= 10)
                break;
            m_warningTexts.push_back(w.message);
        }
        m_skipped = reader.skippedEntities();
        m_skipped.insert(m_skipped.end(), blocks.leftOut().begin(), blocks.leftOut().end());
        if (result != DxfReader3D::Result::Ok) {
            m_cancelled = result == DxfReader3D::Result::Cancelled;
            m_error = m_cancelled ? QStringLiteral("The import was cancelled.")
                                  : QStringLiteral("The file could not be read.");
            m_layers.clear();
            return false;
        }
        // The tolerance is squared: ends 0.0005 mm apart give 2.5e-7 and join, ends 0.002 mm apart
        // give 4e-6 and stay separate.
        for (size_t i = 0; i < m_layers.size(); ++i)
            m_layers[i].contours = chainCurves(builder.curves[i], kJoinToleranceSquared);
        return true;
    }
    catch (const DxfReadError& e) {
        // The reader's messages name their line already.
        m_error = QString::fromStdString(e.what());
    }
    catch (const std::exception& e) {
        m_error = QString::fromStdString(e.what());
    }
    catch (...) {
        m_error = QStringLiteral("The file could not be read.");
    }
    // Reached only after an exception, when the layers may be half filled.
    m_layers.clear();
    return false;
}

std::vector<DxfImporter::Layer> DxfImporter::takeLayers()
{
    std::vector<Layer> out = std::move(m_layers);
    // A moved-from vector has no guaranteed content, so it is cleared to keep the promise of an
    // empty importer.
    m_layers.clear();
    return out;
}

Sketch DxfImporter::toSketch() const
{
    Sketch sketch;
    for (const Layer& layer : m_layers) {
        // One record per layer, shared by all its contours, with the colour set before it is
        // handed out.
        auto info = std::make_shared<SketchContour::DisplayInfo>();
        info->color = layer.colour;
        const SketchContour::DisplayInfoPtr shared = info;
        for (const CompositeCurve2D& chain : layer.contours)
            sketch.contours.push_back(std::make_shared<SketchContour>(layer.name, chain, shared));
    }
    return sketch;
}

} // namespace Tqn
