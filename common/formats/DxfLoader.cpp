#include "formats/DxfLoader.h"

#include <QtCore/QFile>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <numbers>

#include "base/geometry/ElemArc.h"
#include "base/geometry/ElemLine.h"
#include "base/persistence/SmallBlockBatch.h"
#include "base/persistence/SmallBlocks.h"
#include "base/text/Units.h"
#include "formats/AsciiReader.h"
#include "formats/DxfBlockExpander.h"
#include "formats/DxfBuilder3D.h"
#include "formats/DxfCurveFit.h"
#include "formats/DxfReader3D.h"

namespace Tqn {

namespace {
namespace dxf_loader {

// The reader's text source over a file; the progress hook is the caller's, so that a large file
// can be given up from a progress box.
class DxfFileReader final : public AsciiReader {
public:
    DxfFileReader(const QString& path, const DxfLoader::Progress& progress)
        : m_file(path)
        , m_progress(progress)
    {
    }
    bool open() { return m_file.open(QIODevice::ReadOnly); }
    int read(char* buf, int capacity) override { return static_cast<int>(m_file.read(buf, std::max(capacity, 0))); }
    bool progress(qint64 bytes, qint64) override { return !m_progress || m_progress(bytes); }

private:
    QFile m_file;
    const DxfLoader::Progress& m_progress;
};

Ulv::Vec3 toVec3(const DxfVec3& p)
{
    return Ulv::Vec3(p.x, p.y, p.z);
}

// A point of the object plane through the plan rows of T (x and y rows, height taken as 0).
Ulv::Vec3 planPoint(const DxfTransform& t, double x, double y)
{
    return Ulv::Vec3(t.m[0][0] * x + t.m[0][1] * y + t.m[0][3], t.m[1][0] * x + t.m[1][1] * y + t.m[1][3], 0.0);
}

// A mirroring object plane (extrusion towards -z, a block mirrored) reverses the turn seen in plan.
bool mirrors(const DxfTransform& t)
{
    return t.m[0][0] * t.m[1][1] - t.m[0][1] * t.m[1][0] < 0.0;
}

// Whether the map keeps a circle of the object plane a circle in space (an object coordinate
// system, a block inserted with one scale on both axes): it is then drawn through the plan rows
// of T as it always was, a tilted plane included. A block scaled unevenly makes an ellipse of it.
bool keepsCircles(const DxfTransform& t)
{
    const DxfVec3 u = t.column(0), v = t.column(1);
    const double uu = dot(u, u), vv = dot(v, v), uv = dot(u, v);
    const double size = std::max(uu, vv);
    return size > 0.0 && std::fabs(uu - vv) <= 1e-9 * size && std::fabs(uv) <= 1e-9 * size;
}

} // namespace dxf_loader
} // namespace

struct DxfLoader::Impl final : public DxfBuilder3D {
    // The elements and their list nodes are cut from chunks of the loader's own rather than asked
    // of the heap one by one: a drawing of 100k entities asked it for twice as many blocks, and
    // freeing them again cost more than making them. Each element is still freed on its own by delete,
    // on any thread, wherever it has gone (a contour, an undo step), and its chunk goes back to
    // the heap with the last of its blocks.
    Ulv::detail::SmallBlocks blocks { true };
    DxfTransform polylineTransform;
    bool collect = false;
    std::vector<Layer> layers;
    double unitless = std::numeric_limits<double>::quiet_NaN();
    bool tooManyLayers = false;
    bool layerMissing = false;

    double askUnits() override
    {
        if (std::isfinite(unitless) && unitless > 0.0)
            return unitless;
        return unitToMm(currentUnitIndex());
    }

    void addLayer(DxfLayerRecord& record) override
    {
        if (static_cast<int64_t>(layers.size()) >= kMaxLayers) {
            tooManyLayers = true;
            record.index = -1;
            return;
        }
        layers.push_back(Layer { record.name, {} });
        record.index = static_cast<int>(layers.size()) - 1;
    }

    void beginBlock(const std::string& name) override { collect = name.empty(); }

    template <class E, class... Args> std::unique_ptr<Ulv::Elem> make(Args&&... args)
    {
        static_assert(sizeof(E) <= Ulv::detail::SmallBlocks::kLargest && alignof(E) <= 8);
        void* at = blocks.take(sizeof(E));
        try {
            return std::unique_ptr<Ulv::Elem>(new (at) E(std::forward<Args>(args)...));
        }
        catch (...) {
            Ulv::detail::releaseSmallBlock(at);
            throw;
        }
    }

    void add(const DxfLayerRecord& layer, std::unique_ptr<Ulv::Elem> e)
    {
        if (layer.index < 0 || layer.index >= static_cast<int>(layers.size())) {
            layerMissing = true;
            return;
        }
        // The element constructors have computed the derived values (lengths, box) already.
        layers[static_cast<size_t>(layer.index)].elements.appendIn(blocks, std::move(e));
    }

    void addLine(const DxfVec3& p1, const DxfVec3& p2, const DxfLayerRecord& layer) override
    {
        if (collect)
            add(layer, make<Ulv::Elem_Line>(dxf_loader::toVec3(p1), dxf_loader::toVec3(p2)));
    }

    // An arc that a block scaled unevenly made an ellipse: arcs and lines in plan within the
    // curve tolerance.
    void fittedArc(
        const DxfTransform& t, const DxfVec2& c, double r, double a0, double sweep, const DxfLayerRecord& layer)
    {
        for (const DxfFitPiece& piece : fitPlaneCurve(
                 [&](double k) {
                     const double a = a0 + sweep * k;
                     const Ulv::Vec3 p = dxf_loader::planPoint(t, c.x + r * std::cos(a), c.y + r * std::sin(a));
                     return DxfVec2 { p.x, p.y };
                 },
                 0.0, 1.0)) {
            const Ulv::Vec3 start(piece.start.x, piece.start.y, 0.0);
            const Ulv::Vec3 end(piece.end.x, piece.end.y, 0.0);
            if (piece.arc)
                add(layer,
                    make<Ulv::Elem_Arc>(start, end, Ulv::Vec2(piece.centre.x, piece.centre.y), piece.sweep > 0.0));
            else
                add(layer, make<Ulv::Elem_Line>(start, end));
        }
    }

    // Start and end go through the plan rows of T as the centre does, so that a mirrored object
    // plane gives the mirrored points and the reversed turn.
    void arc(
        const DxfTransform& t, const DxfVec2& c, double r, double a0, double a1, bool ccw, const DxfLayerRecord& layer)
    {
        if (!dxf_loader::keepsCircles(t)) {
            fittedArc(t, c, r, a0, ccw ? std::fabs(a1 - a0) : -std::fabs(a1 - a0), layer);
            return;
        }
        const Ulv::Vec3 centre = dxf_loader::planPoint(t, c.x, c.y);
        const Ulv::Vec3 start = dxf_loader::planPoint(t, c.x + r * std::cos(a0), c.y + r * std::sin(a0));
        const Ulv::Vec3 end = dxf_loader::planPoint(t, c.x + r * std::cos(a1), c.y + r * std::sin(a1));
        add(layer, make<Ulv::Elem_Arc>(start, end, Ulv::Vec2(centre.x, centre.y), ccw != dxf_loader::mirrors(t)));
    }

    void addArc(const DxfTransform& t, const DxfVec2& centre, double radius, double a0, double a1,
        const DxfLayerRecord& layer) override
    {
        if (collect)
            arc(t, centre, radius, a0, a1, true, layer);
    }

    void addCircle(const DxfTransform& t, const DxfVec2& c, double radius, const DxfLayerRecord& layer) override
    {
        if (!collect)
            return;
        if (!dxf_loader::keepsCircles(t)) {
            fittedArc(t, c, radius, 0.0, 2.0 * std::numbers::pi, layer);
            return;
        }
        const DxfVec3 centre = t.map(DxfVec3 { c.x, c.y, 0.0 });
        // The radius as the plane's map scales it (a block inserted larger).
        const double planRadius = radius * length(t.column(0));
        const Ulv::Vec3 start(centre.x + planRadius, centre.y, centre.z);
        add(layer, make<Ulv::Elem_Circle>(start, Ulv::Vec2(centre.x, centre.y), true));
    }

    // The polyline's layer, remembered between its begin and end events.
    const DxfLayerRecord* polylineLayer = nullptr;

    void* beginLwPolyline(const DxfTransform& t, const DxfLayerRecord& layer) override
    {
        polylineTransform = t;
        polylineLayer = &layer;
        return this;
    }
    void addLwPolylineLine(void*, const DxfVec2& p1, const DxfVec2& p2) override
    {
        if (collect && polylineLayer)
            add(*polylineLayer,
                make<Ulv::Elem_Line>(
                    dxf_loader::toVec3(polylineTransform.map(p1)), dxf_loader::toVec3(polylineTransform.map(p2))));
    }
    void addLwPolylineArc(
        void*, const DxfTransform& t, const DxfVec2& centre, double radius, double startAngle, double sweep) override
    {
        if (collect && polylineLayer)
            arc(t, centre, radius, startAngle, startAngle + sweep, sweep >= 0.0, *polylineLayer);
    }
    void endLwPolyline(void*) override
    {
        polylineTransform = DxfTransform::identity();
        polylineLayer = nullptr;
    }
    void* beginPolyline(const DxfTransform& t, const DxfLayerRecord& layer) override
    {
        return beginLwPolyline(t, layer);
    }
    void addPolylineLine(void*, const DxfVec3& p1, const DxfVec3& p2) override
    {
        if (collect && polylineLayer)
            add(*polylineLayer,
                make<Ulv::Elem_Line>(
                    dxf_loader::toVec3(polylineTransform.map(p1)), dxf_loader::toVec3(polylineTransform.map(p2))));
    }
    void addPolylineArc(
        void* h, const DxfTransform& t, const DxfVec2& centre, double radius, double startAngle, double sweep) override
    {
        addLwPolylineArc(h, t, centre, radius, startAngle, sweep);
    }
    void endPolyline(void* h) override { endLwPolyline(h); }

    // When the layers still hold every element and node the loader cut, all their chunks go back
    // at once, none of the blocks read again: lines, arcs and circles hold numbers only, so their
    // destructors and the nodes' have nothing to do, and reading 100k elements back from memory
    // took longer than making them. Otherwise each layer gives up its ring at once and its nodes
    // are freed in one walk, without linking the rest anew after every node as emptying the list
    // one node at a time would, the loader's own blocks given back in one batch.
    ~Impl()
    {
        int64_t held = 0;
        for (const Layer& layer : layers)
            held += 2 * static_cast<int64_t>(layer.elements.count());
        // Every block cut stays counted, so an element freed before it reached a layer (a refused
        // entity, a failed construction) leaves more blocks cut than the layers hold.
        if (held == blocks.cutCount()) {
            for (Layer& layer : layers)
                layer.elements.forgetNodes();
            blocks.releaseAll();
            return;
        }
        Ulv::detail::ObjectReleaseBatch batch;
        for (Layer& layer : layers) {
            Ulv::ElemList::Node* n = layer.elements.head();
            const int32_t count = n ? layer.elements.unlinkRange(n, nullptr) : 0;
            for (int32_t k = 0; k < count; ++k) {
                Ulv::ElemList::Node* const next = n->next;
                if (Ulv::Elem* const e = n->value.release()) {
                    std::destroy_at(e);
                    batch.release(e);
                }
                std::destroy_at(n);
                batch.release(n);
                n = next;
            }
        }
    }

    Outcome outcome = Outcome::Malformed;
    std::string error;
    int64_t blockBudget = DxfBlockExpander::kDefaultBudget;
    std::vector<std::pair<std::string, int64_t>> skipped;
    int64_t warnings = 0;

    bool run(AsciiReader& source)
    {
        DxfBlockExpander expander(*this, blockBudget);
        DxfReader3D reader(&source, &expander);
        try {
            const DxfReader3D::Result result = reader.read();
            if (result == DxfReader3D::Result::Ok)
                expander.finish();
            skipped = reader.skippedEntities();
            skipped.insert(skipped.end(), expander.leftOut().begin(), expander.leftOut().end());
            warnings = reader.warningCount();
            if (result == DxfReader3D::Result::Cancelled)
                outcome = Outcome::Cancelled;
            else if (result != DxfReader3D::Result::Ok)
                outcome = Outcome::ReadError;
            else if (tooManyLayers || layerMissing)
                outcome = Outcome::TooManyLayers;
            else
                outcome = Outcome::Loaded;
        }
        catch (const DxfReadError& e) {
            outcome = Outcome::Malformed;
            error = e.what();
            if (e.line() > 0)
                error += " (line " + std::to_string(e.line()) + ")";
        }
        catch (const std::exception& e) {
            outcome = Outcome::Malformed;
            error = e.what();
        }
        return outcome == Outcome::Loaded;
    }
};

DxfLoader::DxfLoader()
    : d(std::make_unique<Impl>())
{
}

DxfLoader::~DxfLoader() = default;

bool DxfLoader::load(const QString& path, const Progress& progress)
{
    dxf_loader::DxfFileReader source(path, progress);
    if (!source.open()) {
        d->outcome = Outcome::CannotOpen;
        return false;
    }
    return d->run(source);
}

bool DxfLoader::loadBytes(const char* data, size_t size)
{
    MemoryAsciiReader source(data, size);
    return d->run(source);
}

DxfLoader::Outcome DxfLoader::outcome() const
{
    return d->outcome;
}

const std::string& DxfLoader::errorText() const
{
    return d->error;
}

void DxfLoader::setUnitlessFactor(double millimetresPerUnit)
{
    d->unitless = millimetresPerUnit;
}

void DxfLoader::setBlockBudget(int64_t entities)
{
    d->blockBudget = entities;
}

const std::vector<std::pair<std::string, int64_t>>& DxfLoader::skippedEntities() const
{
    return d->skipped;
}

int64_t DxfLoader::warningCount() const
{
    return d->warnings;
}

const std::vector<DxfLoader::Layer>& DxfLoader::layers() const
{
    return d->layers;
}

int64_t DxfLoader::elementCount() const
{
    int64_t n = 0;
    for (const Layer& l : d->layers)
        n += l.elements.count();
    return n;
}

} // namespace Tqn
