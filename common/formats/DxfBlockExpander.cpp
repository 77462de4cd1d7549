/*
 * Turns the reader's stream of blocks and inserts into plain entities for a target builder, which
 * is never told of a named block. Events in the model space go straight through; those inside a
 * named block are recorded in order, and expand replays them for an insert in the model space
 * under its placement, the layer rule and a shared entity budget. Inserts of blocks not defined so
 * far wait for finish, which therefore has to come after the last event. Layers are kept by
 * address, so their records must stay in place until then. What expansion leaves out is tallied by
 * reason in m_leftOut.
 */
#include "formats/DxfBlockExpander.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "formats/DxfText.h"

namespace Tqn {

namespace {
namespace dxf_block_expander {

// The begins and ends bracket the segments between them; expand relies on that order when it
// tracks an open polyline or skips one whole.
enum class Kind : uint8_t {
    Line,
    Arc,
    Circle,
    LwBegin,
    LwLine,
    LwArc,
    LwEnd,
    PolyBegin,
    PolyLine,
    PolyArc,
    PolyEnd,
    Insert,
};

// One event of a block definition as the reader gave it.
struct Prim {
    // The record calls fill these members by position, so a member added or moved here must be
    // matched in each of them.
    Kind kind = Kind::Line;
    int32_t block = -1; // Insert: the block it draws
    // Null for segments and ends: the target was given a polyline's layer at its begin.
    const DxfLayerRecord* layer = nullptr; // Line, Arc, Circle, the begins, Insert
    DxfTransform t; // Arc, Circle, the begins, the arcs of polylines; Insert: its placement
    DxfVec3 a; // Line, PolyLine: first end; LwLine: (x, y); arcs: (centre x, centre y, radius)
    DxfVec3 b; // Line, PolyLine: second end; LwLine: (x, y); arcs: (a0, a1) or (start, sweep)
};

// An entry can exist before its definition, made by an insert that names it; defined tells the two
// apart, so an empty block still counts as found.
struct Block {
    DxfVec3 base;
    std::vector<Prim> prims;
    bool defined = false;
};

// A model space insert met before its block; the placement is already worked out, so finish needs
// nothing more from the reader.
struct Pending {
    int32_t block;
    DxfTransform placement;
    const DxfLayerRecord* layer;
};

// Entities on layer "0" of a block take the layer of the insert that draws them.
bool isLayerZero(const DxfLayerRecord& layer)
{
    return layer.name == "0";
}

// The insert's map: scaled, turned about its z axis, moved to the insertion point, into the
// plane of its extrusion.
DxfTransform placementOf(const DxfVec3& at, const DxfVec3& scale, double rotation, const DxfTransform& t)
{
    // With scale (2, 1, 1), a quarter turn and insertion point (5, 0, 0), the point (1, 0, 0)
    // becomes (2, 0, 0), then (0, 2, 0), then (5, 2, 0); t is applied last.
    const double c = std::cos(rotation), s = std::sin(rotation);
    DxfTransform local;
    local.m[0][0] = c * scale.x;
    local.m[0][1] = -s * scale.y;
    local.m[1][0] = s * scale.x;
    local.m[1][1] = c * scale.y;
    local.m[2][2] = scale.z;
    local.m[0][3] = at.x;
    local.m[1][3] = at.y;
    local.m[2][3] = at.z;
    return DxfTransform::compose(t, local);
}

// Whether points up to size from the origin stay far from overflow under the map, so that
// no builder meets a number that is not finite.
bool safeUnder(const DxfTransform& t, double size)
{
    // A mapped coordinate is three products of at most linear times size, plus a shift. For linear
    // 2, size 10 and shift 100 the bound is 3 * 2 * 10 + 100 = 160. The limit of 1e250 leaves room
    // below the largest double for the builder's own arithmetic.
    double linear = 0.0, shift = 0.0;
    for (const auto& row : t.m) {
        for (int c = 0; c < 3; ++c)
            linear = std::max(linear, std::fabs(row[c]));
        shift = std::max(shift, std::fabs(row[3]));
    }
    return std::isfinite(linear) && std::isfinite(shift) && std::isfinite(size) && 3.0 * linear * size + shift < 1e250;
}

// An upper bound for each coordinate and for the distance from the origin, without a square that
// could overflow: (3, -4, 0) gives 7, while the distance is 5.
double sizeOf(const DxfVec3& v)
{
    return std::fabs(v.x) + std::fabs(v.y) + std::fabs(v.z);
}

} // namespace dxf_block_expander
} // namespace

using namespace dxf_block_expander;

struct DxfBlockExpander::Impl {
    DxfBuilder3D& target;
    // Entities that expand may still draw, counted down over all inserts together; what the model
    // space holds directly is not charged.
    int64_t budget;
    std::vector<Block> blocks;
    std::unordered_map<std::string, int32_t> byKey;
    // The block being defined; -1 in the model space, -2 for a definition that is not kept.
    int32_t recording = -1;
    // Keeps finish from opening the model space a second time when the reader has already done so.
    bool targetInModelSpace = false;
    std::vector<Pending> pending;
    // By block number, 1 while the block is on expand's stack; it must grow together with blocks.
    std::vector<uint8_t> onPath;
    bool budgetSpent = false;

    Impl(DxfBuilder3D& b, int64_t limit)
        : target(b)
        , budget(limit)
    {
    }

    // Finds or creates the number of a block, so an insert may name a block before its definition.
    // Names are matched by dxfNameKey. Adding an entry can move the blocks in memory, so a Block
    // reference must be taken after this call, not held across it.
    int32_t idOf(const std::string& name)
    {
        auto [it, added] = byKey.emplace(dxfNameKey(name), static_cast<int32_t>(blocks.size()));
        if (added) {
            blocks.emplace_back();
            onPath.push_back(0);
        }
        return it->second;
    }

    // Needs recording >= 0; the negative states are no index, so callers test for them first.
    void record(const Prim& p) { blocks[static_cast<size_t>(recording)].prims.push_back(p); }

    void enterModelSpace()
    {
        if (!targetInModelSpace) {
            target.beginBlock(std::string());
            targetInModelSpace = true;
        }
    }
};

// The target is held by reference and must outlive the expander.
DxfBlockExpander::DxfBlockExpander(DxfBuilder3D& target, int64_t budget)
    : d(std::make_unique<Impl>(target, budget))
{
}

// Defined here because destroying the Impl needs its complete type.
DxfBlockExpander::~DxfBlockExpander() = default;

namespace {
namespace dxf_block_expander {

// Adds one to the entry of this reason, or appends it with 1, so reasons stay in the order they
// first occurred. The search is linear, which suits the handful of fixed texts passed in.
void count(std::vector<std::pair<std::string, int64_t>>& list, const char* what)
{
    for (auto& [name, n] : list)
        if (name == what) {
            ++n;
            return;
        }
    list.emplace_back(what, 1);
}

} // namespace dxf_block_expander
} // namespace

// Units and layers do not belong to a block, so both calls reach the target at once, whatever is
// being recorded.
double DxfBlockExpander::askUnits()
{
    return d->target.askUnits();
}

void DxfBlockExpander::addLayer(DxfLayerRecord& record)
{
    d->target.addLayer(record);
}

// An empty name stands for the model space. It resets the flag first, so the target gets a
// beginBlock for each such call. A named block only switches to recording, and the target hears
// nothing.
void DxfBlockExpander::beginBlock(const std::string& name)
{
    if (name.empty()) {
        d->recording = -1;
        d->targetInModelSpace = false;
        d->enterModelSpace();
        return;
    }
    const int32_t id = d->idOf(name);
    Block& block = d->blocks[static_cast<size_t>(id)];
    // A second definition of a name does not change what the first one drew.
    if (block.defined) {
        // The events up to the next beginBlock are dropped; recording them would append to the
        // first definition.
        d->recording = -2;
        return;
    }
    block.defined = true;
    d->recording = id;
}

// Expansion subtracts this point, so it has no meaning in the model space and is ignored there and
// for a dropped definition.
void DxfBlockExpander::setBlockBasePoint(const DxfVec3& basePoint)
{
    if (d->recording >= 0)
        d->blocks[static_cast<size_t>(d->recording)].base = basePoint;
}

void DxfBlockExpander::addLine(const DxfVec3& p1, const DxfVec3& p2, const DxfLayerRecord& layer)
{
    if (d->recording == -1)
        d->target.addLine(p1, p2, layer);
    else if (d->recording >= 0)
        d->record({ Kind::Line, -1, &layer, {}, p1, p2 });
}

void DxfBlockExpander::addArc(
    const DxfTransform& t, const DxfVec2& centre, double radius, double a0, double a1, const DxfLayerRecord& layer)
{
    if (d->recording == -1)
        d->target.addArc(t, centre, radius, a0, a1, layer);
    else if (d->recording >= 0)
        d->record({ Kind::Arc, -1, &layer, t, { centre.x, centre.y, radius }, { a0, a1, 0.0 } });
}

void DxfBlockExpander::addCircle(
    const DxfTransform& t, const DxfVec2& centre, double radius, const DxfLayerRecord& layer)
{
    if (d->recording == -1)
        d->target.addCircle(t, centre, radius, layer);
    else if (d->recording >= 0)
        d->record({ Kind::Circle, -1, &layer, t, { centre.x, centre.y, radius }, {} });
}

void* DxfBlockExpander::beginLwPolyline(const DxfTransform& t, const DxfLayerRecord& layer)
{
    if (d->recording == -1)
        return d->target.beginLwPolyline(t, layer);
    if (d->recording >= 0)
        d->record({ Kind::LwBegin, -1, &layer, t, {}, {} });
    // A non-null placeholder, as no target polyline exists yet. The segment and end calls do not
    // look at it while recording or dropping; expand uses the handle the target returns on replay.
    return this;
}

void DxfBlockExpander::addLwPolylineLine(void* handle, const DxfVec2& p1, const DxfVec2& p2)
{
    if (d->recording == -1)
        d->target.addLwPolylineLine(handle, p1, p2);
    else if (d->recording >= 0)
        d->record({ Kind::LwLine, -1, nullptr, {}, { p1.x, p1.y, 0.0 }, { p2.x, p2.y, 0.0 } });
}

void DxfBlockExpander::addLwPolylineArc(
    void* handle, const DxfTransform& t, const DxfVec2& centre, double radius, double startAngle, double sweep)
{
    if (d->recording == -1)
        d->target.addLwPolylineArc(handle, t, centre, radius, startAngle, sweep);
    else if (d->recording >= 0)
        d->record({ Kind::LwArc, -1, nullptr, t, { centre.x, centre.y, radius }, { startAngle, sweep, 0.0 } });
}

void DxfBlockExpander::endLwPolyline(void* handle)
{
    if (d->recording == -1)
        d->target.endLwPolyline(handle);
    else if (d->recording >= 0)
        d->record({ Kind::LwEnd, -1, nullptr, {}, {}, {} });
}

void* DxfBlockExpander::beginPolyline(const DxfTransform& t, const DxfLayerRecord& layer)
{
    if (d->recording == -1)
        return d->target.beginPolyline(t, layer);
    if (d->recording >= 0)
        d->record({ Kind::PolyBegin, -1, &layer, t, {}, {} });
    return this;
}

void DxfBlockExpander::addPolylineLine(void* handle, const DxfVec3& p1, const DxfVec3& p2)
{
    if (d->recording == -1)
        d->target.addPolylineLine(handle, p1, p2);
    else if (d->recording >= 0)
        d->record({ Kind::PolyLine, -1, nullptr, {}, p1, p2 });
}

void DxfBlockExpander::addPolylineArc(
    void* handle, const DxfTransform& t, const DxfVec2& centre, double radius, double startAngle, double sweep)
{
    if (d->recording == -1)
        d->target.addPolylineArc(handle, t, centre, radius, startAngle, sweep);
    else if (d->recording >= 0)
        d->record({ Kind::PolyArc, -1, nullptr, t, { centre.x, centre.y, radius }, { startAngle, sweep, 0.0 } });
}

void DxfBlockExpander::endPolyline(void* handle)
{
    if (d->recording == -1)
        d->target.endPolyline(handle);
    else if (d->recording >= 0)
        d->record({ Kind::PolyEnd, -1, nullptr, {}, {}, {} });
}

void DxfBlockExpander::addInsert(const std::string& blockName, const DxfVec3& insertionPoint, const DxfVec3& scale,
    double rotation, const DxfTransform& t, const DxfLayerRecord& layer)
{
    // Tested before the checks below, so that a dropped second definition adds nothing to the
    // tally.
    if (d->recording == -2)
        return;
    // A scale of nothing draws nothing but points.
    if (!(std::fabs(scale.x) > 1e-12) || !(std::fabs(scale.y) > 1e-12) || !(std::fabs(scale.z) > 1e-12)
        || !isFinite(scale) || !std::isfinite(rotation)) {
        // Written as negated comparisons, the test also catches a scale that is not a number.
        // Inside a block the insert is tallied once here, not each time the block is drawn.
        count(m_leftOut, "INSERT (scale of zero)");
        return;
    }
    const int32_t id = d->idOf(blockName);
    const DxfTransform placement = placementOf(insertionPoint, scale, rotation, t);
    // Nested inserts are not resolved now: their blocks may follow later, and loops show up only
    // on expansion.
    if (d->recording >= 0) {
        d->record({ Kind::Insert, id, &layer, placement, {}, {} });
        return;
    }
    if (!d->blocks[static_cast<size_t>(id)].defined) {
        d->pending.push_back({ id, placement, &layer });
        return;
    }
    expand(id, placement, layer);
}

void DxfBlockExpander::finish()
{
    // Taken out first, so a second call finds nothing left to draw; the clear gives the moved-from
    // vector a known state.
    std::vector<Pending> later = std::move(d->pending);
    d->pending.clear();
    d->recording = -1;
    for (const Pending& p : later) {
        if (!d->blocks[static_cast<size_t>(p.block)].defined) {
            count(m_leftOut, "INSERT (block not found)");
            continue;
        }
        d->enterModelSpace();
        expand(p.block, p.placement, *p.layer);
    }
}

// Draws one insert by walking the recorded events depth first with its own stack, so nesting does
// not use the call stack. It adds no blocks, so references into them hold throughout.
void DxfBlockExpander::expand(int32_t block, const DxfTransform& placement, const DxfLayerRecord& layer)
{
    if (d->budgetSpent) {
        count(m_leftOut, "INSERT (too many entities through blocks)");
        return;
    }
    struct Frame {
        // next is the event at which the block resumes once a nested one is done; map already
        // includes the base point.
        int32_t block;
        size_t next;
        DxfTransform map;
        const DxfLayerRecord* layer;
    };
    // The base point is moved to the origin before anything else. With base (10, 0, 0), scale 2
    // and insertion at (5, 0, 0), the point (11, 0, 0) becomes (1, 0, 0), then (2, 0, 0), then (7,
    // 0, 0).
    auto withBase = [this](const DxfTransform& m, int32_t b) {
        const DxfVec3& base = d->blocks[static_cast<size_t>(b)].base;
        return DxfTransform::compose(m, DxfTransform::translation(base * -1.0));
    };
    const DxfTransform start = withBase(placement, block);
    if (!safeUnder(start, 1.0)) {
        count(m_leftOut, "INSERT (placement out of range)");
        return;
    }
    std::vector<Frame> stack;
    stack.push_back({ block, 0, start, &layer });
    d->onPath[static_cast<size_t>(block)] = 1;
    void* handle = nullptr;
    DxfTransform polyMap;
    bool polyOpen = false;
    bool lwOpen = false;
    while (!stack.empty()) {
        Frame& f = stack.back();
        const std::vector<Prim>& prims = d->blocks[static_cast<size_t>(f.block)].prims;
        if (f.next >= prims.size()) {
            // Cleared on leaving, so that a block may be drawn again beside itself; only a block
            // inside itself is refused.
            d->onPath[static_cast<size_t>(f.block)] = 0;
            stack.pop_back();
            continue;
        }
        // Advanced before a nested block is pushed, or the same insert would be met again on
        // return.
        const Prim& p = prims[f.next++];
        const DxfLayerRecord& on = p.layer && !isLayerZero(*p.layer) ? *p.layer : *f.layer;
        const DxfTransform& m = f.map;
        if (p.kind == Kind::Insert) {
            const int32_t target = p.block;
            if (!d->blocks[static_cast<size_t>(target)].defined)
                count(m_leftOut, "INSERT (block not found)");
            else if (d->onPath[static_cast<size_t>(target)])
                count(m_leftOut, "INSERT (block contains itself)");
            else if (stack.size() >= static_cast<size_t>(kMaxDepth))
                count(m_leftOut, "INSERT (blocks nested too deep)");
            else if (const DxfTransform next = withBase(DxfTransform::compose(m, p.t), target); !safeUnder(next, 1.0))
                count(m_leftOut, "INSERT (placement out of range)");
            else {
                // Points at the layer record, not into the frame, so it survives the push, which
                // may move the frames and leave f, m and any other reference into them dangling.
                const DxfLayerRecord* nextLayer = &on;
                d->onPath[static_cast<size_t>(target)] = 1;
                stack.push_back({ target, 0, next, nextLayer });
            }
            continue;
        }
        const bool draws
            = p.kind != Kind::LwBegin && p.kind != Kind::LwEnd && p.kind != Kind::PolyBegin && p.kind != Kind::PolyEnd;
        if (draws) {
            // With a budget of 2, a polyline of three segments gets two of them and is closed at
            // the third. The path marks are cleared because the return skips the normal unwinding.
            if (d->budget <= 0) {
                // Close what is open, so that the builder sees whole polylines only.
                if (lwOpen)
                    d->target.endLwPolyline(handle);
                if (polyOpen)
                    d->target.endPolyline(handle);
                for (const Frame& open : stack)
                    d->onPath[static_cast<size_t>(open.block)] = 0;
                d->budgetSpent = true;
                count(m_leftOut, "INSERT (too many entities through blocks)");
                return;
            }
            --d->budget;
        }
        const DxfVec2 c { p.a.x, p.a.y };
        // What a placement would carry beyond the numbers is left out, the polyline it
        // belongs to closed where it stands.
        double size = 0.0;
        switch (p.kind) {
        case Kind::Line:
        case Kind::PolyLine:
        case Kind::LwLine:
            // Covers both ends at once, being at least as large as the bound of either.
            size = sizeOf(p.a) + sizeOf(p.b);
            break;
        case Kind::Arc:
        case Kind::Circle:
        case Kind::LwArc:
        case Kind::PolyArc:
            // Centre and radius lie in a, so their sum bounds every point of the circle: centre
            // (3, 4) and radius 5 give 12, plus 1.
            size = sizeOf(p.a) + 1.0;
            break;
        default:
            size = 1.0;
            break;
        }
        const bool usesOwnMap = p.kind == Kind::Arc || p.kind == Kind::Circle || p.kind == Kind::LwArc
            || p.kind == Kind::PolyArc || p.kind == Kind::LwBegin || p.kind == Kind::PolyBegin;
        const bool segment = p.kind == Kind::LwLine || p.kind == Kind::PolyLine;
        // Arcs carry a map of their own, to be placed by the block's. Straight segments are
        // relative to their polyline, whose begin stored the combined map in polyMap. A plain line
        // has just the block's map.
        const DxfTransform mapped = usesOwnMap ? DxfTransform::compose(m, p.t) : (segment ? polyMap : m);
        if (!safeUnder(mapped, size)) {
            count(m_leftOut, "INSERT (placement out of range)");
            if (p.kind == Kind::LwBegin || p.kind == Kind::PolyBegin) {
                // Its segments are skipped with it, up to its end.
                const Kind endKind = p.kind == Kind::LwBegin ? Kind::LwEnd : Kind::PolyEnd;
                // Moves past the matching end too, as that end would otherwise refer to a polyline
                // the target never began.
                while (f.next < prims.size() && prims[f.next].kind != endKind)
                    ++f.next;
                if (f.next < prims.size())
                    ++f.next;
            }
            continue;
        }
        switch (p.kind) {
        case Kind::Line:
            // A line has no map to hand over, so its points are mapped here; the other kinds pass
            // their numbers unchanged along with a map.
            d->target.addLine(m.map(p.a), m.map(p.b), on);
            break;
        case Kind::Arc:
            d->target.addArc(mapped, c, p.a.z, p.b.x, p.b.y, on);
            break;
        case Kind::Circle:
            d->target.addCircle(mapped, c, p.a.z, on);
            break;
        case Kind::LwBegin:
            handle = d->target.beginLwPolyline(mapped, on);
            polyMap = mapped;
            lwOpen = true;
            break;
        case Kind::LwLine:
            // The target already has the map from the begin, so the points go out as recorded;
            // mapping them here would place them twice.
            if (lwOpen)
                d->target.addLwPolylineLine(handle, { p.a.x, p.a.y }, { p.b.x, p.b.y });
            break;
        case Kind::LwArc:
            if (lwOpen)
                d->target.addLwPolylineArc(handle, mapped, c, p.a.z, p.b.x, p.b.y);
            break;
        case Kind::LwEnd:
            if (lwOpen)
                d->target.endLwPolyline(handle);
            lwOpen = false;
            break;
        case Kind::PolyBegin:
            handle = d->target.beginPolyline(mapped, on);
            polyMap = mapped;
            polyOpen = true;
            break;
        case Kind::PolyLine:
            if (polyOpen)
                d->target.addPolylineLine(handle, p.a, p.b);
            break;
        case Kind::PolyArc:
            if (polyOpen)
                d->target.addPolylineArc(handle, mapped, c, p.a.z, p.b.x, p.b.y);
            break;
        case Kind::PolyEnd:
            if (polyOpen)
                d->target.endPolyline(handle);
            polyOpen = false;
            break;
        case Kind::Insert:
            // Handled before this switch; the case is there to name every kind.
            break;
        }
    }
}

} // namespace Tqn
