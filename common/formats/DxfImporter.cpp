#include "formats/DxfImporter.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <numbers>

#include <QtCore/QCoreApplication>

#include "formats/AsciiReader.h"
#include "formats/CurveChaining.h"
#include "formats/DxfBuilder3D.h"
#include "formats/DxfColors.h"
#include "formats/DxfReader3D.h"
#include "sketch/Sketch.h"

namespace Tqn {

namespace {

// Shorter pieces (after projection) carry no drawable length.
constexpr double kMinLengthSquared = 1e-12;
// A plane counts as the drawing plane when its normal is this close to z.
constexpr double kPlanarTolerance = 1e-9;
// Chords of a flattened arc span at most this angle.
constexpr double kChordStep = std::numbers::pi / 36.0;
constexpr int kMaxChords = 720;

Point2D flat(const DxfVec3& p)
{
    return { p.x, p.y };
}

} // namespace

class DxfImporter::Builder final : public DxfBuilder3D {
public:
    Builder(DxfImporter& owner)
        : m_owner(owner)
    {
    }

    std::vector<std::vector<VariantCurve2D>> curves; // per layer

    double askUnits() override
    {
        const double f = m_owner.m_units ? m_owner.m_units() : 1.0;
        return std::isfinite(f) && f > 0.0 ? f : 1.0;
    }

    void addLayer(DxfLayerRecord& record) override
    {
        record.index = static_cast<int>(m_owner.m_layers.size());
        m_owner.m_layers.push_back({ record.name, aciToRgb(record.aci), {} });
        curves.emplace_back();
    }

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
    bool accept(const DxfLayerRecord& layer)
    {
        m_layer = layer.index;
        return m_modelSpace && layer.index >= 0 && static_cast<size_t>(layer.index) < curves.size();
    }

    void addSegment(Point2D a, Point2D b)
    {
        if (!a.isFinite() || !b.isFinite() || distanceSquared(a, b) <= kMinLengthSquared)
            return;
        curves[static_cast<size_t>(m_layer)].push_back(VariantCurve2D::line(a, b));
    }

    // The arc of the plane of t, seen from above: an arc again when the plane
    // is the drawing plane (turning the other way when it faces down), chords
    // of the ellipse it projects to otherwise.
    void addMappedArc(const DxfTransform& t, const DxfVec2& centre, double radius, double start, double sweep)
    {
        if (!(radius > 0.0) || !std::isfinite(radius) || !std::isfinite(start) || !std::isfinite(sweep)
            || exactlyEqual(sweep, 0.0))
            return;
        sweep = std::clamp(sweep, -2.0 * std::numbers::pi, 2.0 * std::numbers::pi);
        const DxfVec3 u = t.mapDirection({ 1, 0, 0 });
        const DxfVec3 v = t.mapDirection({ 0, 1, 0 });
        const DxfVec3 n = cross(u, v);
        const double nl = length(n);
        auto at = [&](double a) {
            return flat(t.map(DxfVec3 { centre.x + radius * std::cos(a), centre.y + radius * std::sin(a), 0.0 }));
        };
        if (nl > 0.0 && std::fabs(std::fabs(n.z / nl) - 1.0) <= kPlanarTolerance) {
            const Point2D c = flat(t.map(DxfVec3 { centre.x, centre.y, 0.0 }));
            const Point2D s = at(start);
            if (!c.isFinite() || !s.isFinite() || distanceSquared(c, s) <= kMinLengthSquared)
                return;
            curves[static_cast<size_t>(m_layer)].push_back(VariantCurve2D::arc(s, c, n.z > 0.0 ? sweep : -sweep));
            return;
        }
        ++m_owner.m_flattened;
        const int steps = std::clamp(static_cast<int>(std::ceil(std::fabs(sweep) / kChordStep)), 1, kMaxChords);
        Point2D previous = at(start);
        for (int i = 1; i <= steps; ++i) {
            const Point2D p = at(start + sweep * i / steps);
            if (distanceSquared(previous, p) > kMinLengthSquared) {
                addSegment(previous, p);
                previous = p;
            }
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
    m_flattened = 0;
    m_skipped.clear();
    try {
        Builder builder(*this);
        DxfReader3D reader(&source, &builder);
        const DxfReader3D::Result result = reader.read();
        m_warnings = reader.warningCount();
        m_skipped = reader.skippedEntities();
        if (result != DxfReader3D::Result::Ok) {
            m_error = result == DxfReader3D::Result::Cancelled ? QStringLiteral("The import was cancelled.")
                                                               : QStringLiteral("The file could not be read.");
            m_layers.clear();
            return false;
        }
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
    m_layers.clear();
    return false;
}

std::vector<DxfImporter::Layer> DxfImporter::takeLayers()
{
    std::vector<Layer> out = std::move(m_layers);
    m_layers.clear();
    return out;
}

Sketch DxfImporter::toSketch() const
{
    Sketch sketch;
    for (const Layer& layer : m_layers) {
        auto info = std::make_shared<SketchContour::DisplayInfo>();
        info->color = layer.colour;
        const SketchContour::DisplayInfoPtr shared = info;
        for (const CompositeCurve2D& chain : layer.contours)
            sketch.contours.push_back(std::make_shared<SketchContour>(layer.name, chain, shared));
    }
    return sketch;
}

} // namespace Tqn
