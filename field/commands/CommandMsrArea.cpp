#include "commands/CommandMsrArea.h"

#include <QtGui/QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "base/geometry/Contour.h"
#include "base/geometry/Elem.h"
#include "base/text/Units.h"
#include "commands/CmdStack.h"
#include "commands/CommandAdjRadius.h"
#include "commands/PromptSink.h"
#include "commands/PromptState.h"
#include "drawing/DrawingFrame.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPoly.h"
#include "paint/PreviewPens.h"

namespace FieldCommands {

namespace {
namespace msr_area {

// A grid of plan points: cells of 0.01 mm, so that points within the touching distance (0.0001)
// lie in the same or a neighbouring cell, hashed into buckets chained through arrays: building and
// searching take constant time per point, with no rescans of the layers and no sorting.
class EndGrid {
public:
    static constexpr double kCell = 0.01;

    explicit EndGrid(std::size_t expected)
    {
        std::size_t size = 16;
        while (size < 2 * expected)
            size *= 2;
        m_heads.assign(size, -1);
        m_mask = size - 1;
        m_keys.reserve(expected);
        m_ids.reserve(expected);
        m_next.reserve(expected);
    }

    void add(const Ulv::Vec3& p, uint32_t id)
    {
        if (!std::isfinite(p.x) || !std::isfinite(p.y))
            return;
        const uint64_t k = key(cellOf(p.x), cellOf(p.y));
        int32_t& head = m_heads[bucket(k)];
        m_keys.push_back(k);
        m_ids.push_back(id);
        m_next.push_back(head);
        head = static_cast<int32_t>(m_keys.size() - 1);
    }

    // Calls visit(id) for every point stored in the cells that the disc of the touching distance
    // about p reaches: as a rule one cell, near a cell's border two or four.
    template <class Visit> void around(const Ulv::Vec3& p, Visit&& visit) const
    {
        if (!std::isfinite(p.x) || !std::isfinite(p.y))
            return;
        constexpr double reach = 1e-4;
        const int64_t x0 = cellOf(p.x - reach);
        const int64_t x1 = cellOf(p.x + reach);
        const int64_t y0 = cellOf(p.y - reach);
        const int64_t y1 = cellOf(p.y + reach);
        for (int64_t x = x0; x <= x1; ++x)
            for (int64_t y = y0; y <= y1; ++y) {
                const uint64_t k = key(x, y);
                for (int32_t i = m_heads[bucket(k)]; i >= 0; i = m_next[static_cast<std::size_t>(i)])
                    if (m_keys[static_cast<std::size_t>(i)] == k)
                        visit(m_ids[static_cast<std::size_t>(i)]);
            }
    }

private:
    static int64_t cellOf(double v)
    {
        const double c = std::floor(v / kCell);
        constexpr double limit = 2147483000.0;
        return static_cast<int64_t>(std::clamp(c, -limit, limit));
    }
    static uint64_t key(int64_t x, int64_t y)
    {
        return (static_cast<uint64_t>(static_cast<uint32_t>(x)) << 32) | static_cast<uint32_t>(y);
    }
    std::size_t bucket(uint64_t k) const
    {
        // A multiplicative hash spreads neighbouring cells over the table.
        return static_cast<std::size_t>((k * 0x9E3779B97F4A7C15ull) >> 20) & m_mask;
    }

    std::vector<int32_t> m_heads;
    std::size_t m_mask = 0;
    std::vector<uint64_t> m_keys;
    std::vector<uint32_t> m_ids;
    std::vector<int32_t> m_next;
};

// The same coordinates, bit for bit.
bool samePoint(const Ulv::Vec3& a, const Ulv::Vec3& b)
{
    return std::memcmp(&a.x, &b.x, sizeof(double)) == 0 && std::memcmp(&a.y, &b.y, sizeof(double)) == 0
        && std::memcmp(&a.z, &b.z, sizeof(double)) == 0;
}

double planSquared(const Ulv::Vec3& a, const Ulv::Vec3& b)
{
    return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y);
}

// Calls visit(element) for every element of the contour in order, without copying the list.
template <class Visit> void forEachElement(const Ulv::Contour& c, Visit&& visit)
{
    const Ulv::ElemList::Node* const head = c.elements().head();
    if (!head)
        return;
    const Ulv::ElemList::Node* n = head;
    do {
        if (n->value)
            visit(n->value.get());
        n = n->next;
    } while (n != head);
}

// The picked contour and every contour that touches the collection end to end, found through
// the end points of all candidates at once.
std::vector<const Ulv::Elem*> collect(const Ulv::Contour& picked, const TqnSD::MsrDataModel& model, int32_t pickedLayer,
    bool singlePlane, std::vector<std::size_t>& runStarts)
{
    std::vector<const Ulv::Contour*> candidates;
    const TqnSD::MsrLayerList& layers = model.layers();
    for (int32_t l = 0; l < layers.count(); ++l) {
        if (!singlePlane && l != pickedLayer)
            continue;
        const TqnSD::MsrLayer& layer = layers[l];
        for (int32_t k = 0; k < layer.count(); ++k) {
            const TqnSD::MsrPoly* poly = layer.polyAt(k);
            const Ulv::Contour* c = poly ? poly->contour() : nullptr;
            // Each poly owns its contour: none is met twice. One holding a circle is found out
            // while its ends are filed.
            if (!c || c == &picked || c->isEmpty())
                continue;
            candidates.push_back(c);
        }
    }
    std::size_t elementCount = static_cast<std::size_t>(picked.elementCount());
    for (const Ulv::Contour* c : candidates)
        elementCount += static_cast<std::size_t>(c->elementCount());
    EndGrid grid(2 * elementCount);
    std::vector<uint32_t> owner;
    // The points stay in their elements: the measurement is only read while the area is found.
    std::vector<const Ulv::Vec3*> ends;
    owner.reserve(2 * elementCount);
    ends.reserve(2 * elementCount);
    // A contour holding a circle never joins: it counts as used from the start.
    std::vector<bool> used(candidates.size(), false);
    for (uint32_t i = 0; i < candidates.size(); ++i) {
        bool circle = false;
        const Ulv::Vec3* previous = nullptr;
        forEachElement(*candidates[i], [&](const Ulv::Elem* e) {
            circle = circle || e->isCircle();
            const Ulv::Vec3& start = e->getStartPnt();
            // A start that is the very end before it (as along a measured contour) would only
            // name the same contour at the same point again.
            if (previous == nullptr || !samePoint(*previous, start)) {
                grid.add(start, static_cast<uint32_t>(ends.size()));
                ends.push_back(&start);
                owner.push_back(i);
            }
            previous = &e->getEndPnt();
            grid.add(*previous, static_cast<uint32_t>(ends.size()));
            ends.push_back(previous);
            owner.push_back(i);
        });
        used[i] = circle;
    }

    std::vector<const Ulv::Elem*> out;
    out.reserve(elementCount);
    runStarts.assign(1, 0);
    forEachElement(picked, [&](const Ulv::Elem* e) { out.push_back(e); });
    const auto join = [&](const Ulv::Vec3& p) {
        grid.around(p, [&](uint32_t id) {
            const uint32_t c = owner[id];
            if (used[c] || !(planSquared(*ends[id], p) <= CommandMsrArea::kTouchSquared))
                return;
            used[c] = true;
            runStarts.push_back(out.size());
            forEachElement(*candidates[c], [&](const Ulv::Elem* joined) { out.push_back(joined); });
        });
    };
    for (std::size_t next = 0; next < out.size(); ++next) {
        const Ulv::Elem* e = out[next];
        // The very point of the end before it finds nothing new: what meets it is used already.
        if (next == 0 || !samePoint(out[next - 1]->getEndPnt(), e->getStartPnt()))
            join(e->getStartPnt());
        join(e->getEndPnt());
    }
    return out;
}

struct Link {
    std::size_t index;
    bool reversed;
};

// Units (elements, or runs of them) ordered into one chain from the first one's end, then
// backwards from its start, each joint taking the lowest-numbered free unit end; empty unless
// every unit is on it.
template <class StartOf, class EndOf> std::vector<Link> chainUnits(std::size_t count, StartOf startOf, EndOf endOf)
{
    if (count == 0)
        return {};
    EndGrid grid(2 * count);
    for (std::size_t i = 0; i < count; ++i) {
        grid.add(startOf(i), static_cast<uint32_t>(2 * i));
        grid.add(endOf(i), static_cast<uint32_t>(2 * i + 1));
    }
    std::vector<bool> used(count, false);
    used[0] = true;
    const auto endAt = [&](uint32_t slot) { return slot % 2 == 0 ? startOf(slot / 2) : endOf(slot / 2); };
    // The free end lowest in number at the point; none as the largest value.
    const auto take = [&](const Ulv::Vec3& at) {
        uint32_t best = std::numeric_limits<uint32_t>::max();
        grid.around(at, [&](uint32_t slot) {
            if (!used[slot / 2] && slot < best && planSquared(endAt(slot), at) <= CommandMsrArea::kTouchSquared)
                best = slot;
        });
        return best;
    };
    std::vector<Link> forward { { 0, false } };
    Ulv::Vec3 point = endOf(0);
    for (uint32_t slot = take(point); slot != std::numeric_limits<uint32_t>::max(); slot = take(point)) {
        used[slot / 2] = true;
        // Met at its start it runs on; met at its end it is turned.
        const bool reversed = slot % 2 == 1;
        forward.push_back({ slot / 2, reversed });
        point = reversed ? startOf(slot / 2) : endOf(slot / 2);
    }
    std::vector<Link> backward;
    point = startOf(0);
    for (uint32_t slot = take(point); slot != std::numeric_limits<uint32_t>::max(); slot = take(point)) {
        used[slot / 2] = true;
        // Before the start: met at its end it runs on, met at its start it is turned.
        const bool reversed = slot % 2 == 0;
        backward.push_back({ slot / 2, reversed });
        point = reversed ? endOf(slot / 2) : startOf(slot / 2);
    }
    if (forward.size() + backward.size() != count)
        return {};
    std::vector<Link> out(backward.rbegin(), backward.rend());
    out.insert(out.end(), forward.begin(), forward.end());
    return out;
}

std::vector<Link> chainAll(const std::vector<const Ulv::Elem*>& elems)
{
    return chainUnits(
        elems.size(), [&](std::size_t i) { return elems[i]->getStartPnt(); },
        [&](std::size_t i) { return elems[i]->getEndPnt(); });
}

// The same over whole contours when each joined contour runs connected from its first element to
// its last, as measured contours do: a tenth of the ends to join, the runs then laid out element
// by element. Nothing when a run is broken inside; the caller then chains element by element.
std::optional<std::vector<Link>> chainRuns(
    const std::vector<const Ulv::Elem*>& elems, const std::vector<std::size_t>& runStarts)
{
    const std::size_t runs = runStarts.size();
    const auto runEnd = [&](std::size_t r) { return r + 1 < runs ? runStarts[r + 1] : elems.size(); };
    for (std::size_t r = 0; r < runs; ++r) {
        if (runStarts[r] >= runEnd(r))
            return std::nullopt;
        for (std::size_t i = runStarts[r] + 1; i < runEnd(r); ++i)
            if (!(planSquared(elems[i - 1]->getEndPnt(), elems[i]->getStartPnt()) <= CommandMsrArea::kTouchSquared))
                return std::nullopt;
    }
    const std::vector<Link> order = chainUnits(
        runs, [&](std::size_t r) { return elems[runStarts[r]]->getStartPnt(); },
        [&](std::size_t r) { return elems[runEnd(r) - 1]->getEndPnt(); });
    std::vector<Link> out;
    if (order.empty())
        return out;
    out.reserve(elems.size());
    for (const Link& run : order) {
        const std::size_t first = runStarts[run.index];
        const std::size_t last = runEnd(run.index);
        if (!run.reversed)
            for (std::size_t i = first; i < last; ++i)
                out.push_back({ i, false });
        else
            for (std::size_t i = last; i > first; --i)
                out.push_back({ i - 1, true });
    }
    return out;
}

} // namespace msr_area
} // namespace

using namespace msr_area;

// ---------------------------------------------------------------- area

CommandMsrArea::CommandMsrArea(CmdStack* stack, Tqn::Ipc::ServiceProxies* services)
    : DrawingCommand(stack, services)
{
}

std::unique_ptr<Ulv::Contour> CommandMsrArea::closedContour(
    const Ulv::Contour& picked, const TqnSD::MsrDataModel& model, int32_t layer, bool singlePlane)
{
    std::vector<std::size_t> runStarts;
    const std::vector<const Ulv::Elem*> elems = collect(picked, model, layer, singlePlane, runStarts);
    const std::optional<std::vector<Link>> byRuns = chainRuns(elems, runStarts);
    const std::vector<Link> chain = byRuns ? *byRuns : chainAll(elems);
    if (chain.empty())
        return nullptr;
    auto out = std::make_unique<Ulv::Contour>();
    for (const Link& link : chain) {
        std::unique_ptr<Ulv::Elem> copy = elems[link.index]->cloneUnique();
        if (link.reversed)
            copy->reverse();
        out->append(std::move(copy));
    }
    out->update();
    out->renumber(0.0);
    if (!out->isClosed())
        return nullptr;
    return out;
}

int32_t CommandMsrArea::displayUnit(int32_t unit, double squareMm)
{
    if (unit == 0 || unit == 2)
        return squareMm >= 100000.0 ? 2 : 0;
    // The threshold is in square millimetres, as the inch display has always had it.
    if (unit == 3 || unit == 4)
        return squareMm >= 3937.0 ? 4 : 3;
    return unit;
}

void CommandMsrArea::onActivate()
{
    m_view = stack()->drawingView();
    clearHighlight();
    if (!takeViewWithModel())
        return;
    m_pick.setModel(model());
    m_pick.clear();
    updatePrompt();
    if (PromptSink* p = panel())
        p->setCmdMode(false, true);
}

void CommandMsrArea::onResume()
{
    updatePrompt();
    clearHighlight();
}

void CommandMsrArea::onDeactivate()
{
    clearHighlight();
    repaint();
}

void CommandMsrArea::updatePrompt()
{
    setPromptMessage(tr("Select a closed contour"));
    PromptSink* p = panel();
    if (!p)
        return;
    const int32_t unit = displayUnit(Tqn::currentUnitIndex(), m_area);
    const double perUnit = Tqn::unitToMm(unit);
    p->setCmdMode(true, true);
    p->setText(PromptValueLabel, tr("Area"));
    p->setText(PromptUnits, Tqn::unitName(unit) + QChar(0x00B2));
    p->setDoubleValue(m_area / (perUnit * perUnit), CmdStack::valueDecimals(unit), 0);
}

std::unique_ptr<Ulv::Contour> CommandMsrArea::closedOfPick() const
{
    const TqnSD::MsrDataModel* m = model();
    const TqnSD::MsrPoly* poly = m && m_pick.isValid() ? m_pick.getPoly() : nullptr;
    const Ulv::Contour* contour = poly ? poly->contour() : nullptr;
    if (!contour || !m_pick.getLayer())
        return nullptr;
    return closedContour(*contour, *m, m_pick.layerIndex(), m->singlePlane());
}

void CommandMsrArea::press(const QPoint& at)
{
    if (!m_view || !model()) {
        finish();
        return;
    }
    const TqnSD::MsrPoly* poly = pickAt(m_pick, at) && m_pick.element() ? m_pick.getPoly() : nullptr;
    if (!poly || !poly->contour() || !m_pick.getLayer()) {
        m_pick.clear();
        warnBeep();
        return;
    }
    // The crossing test may move shared vertices onto their meeting points: it runs on a copy,
    // so that measuring never changes the measurement.
    Ulv::Contour probe(*poly->contour());
    if (probe.hasSelfIntersection()) {
        m_area = 0.0;
        m_pick.clear();
        errorBox(tr("Self Intersecting"), tr("This contour intersects itself."));
        return;
    }
    const std::unique_ptr<Ulv::Contour> closed = closedOfPick();
    if (!closed) {
        m_area = 0.0;
        m_pick.clear();
        errorBox(tr("Not Closed"), tr("This contour is not closed."));
        return;
    }
    m_area = std::fabs(closed->area());
    repaint();
    updatePrompt();
}

void CommandMsrArea::paint(QPainter* painter)
{
    if (!painter || !m_view || !m_pick.isValid())
        return;
    const std::unique_ptr<Ulv::Contour> closed = closedOfPick();
    if (!closed)
        return;
    m_view->paintContour(
        painter, *closed, m_pick.layerIndex(), m_pick.polyIndex(), Tqn::previewPen(Tqn::PreviewPen::PickedMark), false);
}

// ---------------------------------------------------------------- radius

CommandMsrRadius::CommandMsrRadius(CmdStack* stack, Tqn::Ipc::ServiceProxies* services)
    : DrawingCommand(stack, services)
{
}

void CommandMsrRadius::onActivate()
{
    if (!takeViewWithModel())
        return;
    m_pick.setModel(model());
    m_pick.clear();
    updatePrompt();
    m_view->setDisplayCompensatedContour(true);
}

void CommandMsrRadius::onDeactivate()
{
    if (clearHighlight())
        repaint();
}

void CommandMsrRadius::updatePrompt()
{
    setPromptMessage(tr("Select arc or circle"));
    PromptSink* p = panel();
    if (!p)
        return;
    p->setText(PromptValueLabel, tr("Radius"));
    p->setText(PromptUnits, Tqn::currentUnitName());
    // Shows the row (or hides it) with both buttons and check boxes hidden; the value stays.
    p->setCmdMode(m_pick.isValid(), true);
}

void CommandMsrRadius::press(const QPoint& at)
{
    if (!m_view)
        return;
    if (!panel()) {
        finish();
        return;
    }
    clearHighlight();
    if (!pickAt(m_pick, at)) {
        m_pick.clear();
        warnBeep();
        updatePrompt();
        return;
    }
    const Ulv::Elem* e = m_pick.element();
    if (!e)
        return;
    Ulv::Vec2 centre;
    double radius = 0.0;
    if (!curveCentre(*e, centre, radius)) {
        errorBox(tr("Invalid Element"), tr("The selected element is not a circle nor an arc"));
        m_pick.clear();
        updatePrompt();
        return;
    }
    showLength(radius);
    highlight(m_pick);
    updatePrompt();
    repaint();
    updateEditButtons();
}

} // namespace FieldCommands
