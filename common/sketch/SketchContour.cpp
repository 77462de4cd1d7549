/*
 * Keeps a curve chain shared between copies until one of them edits it. Edits either go through
 * mutableCurve, which makes the chain private and drops the cached box, or put a newly built chain
 * in its place; the display records must then be brought back in step, one per curve. The box is
 * computed on demand and published through an atomic state, so several threads may query one
 * constant contour, while an edit needs the contour to itself.
 */
#include "sketch/SketchContour.h"

namespace Tqn {

SketchContour::SketchContour()
    : m_curve(std::make_shared<CompositeCurve2D>())
{
}

SketchContour::SketchContour(std::string name, const CompositeCurve2D& chain, DisplayInfoPtr info)
    : m_curve(std::make_shared<CompositeCurve2D>(chain))
    , m_displayInfos(chain.size(), info)
    , m_boxState(chain.isEmpty() ? kBoxValid : kBoxNone)
    , m_name(std::move(name))
{
}

SketchContour::SketchContour(const SketchContour& other)
    : m_curve(other.m_curve)
    , m_displayInfos(other.m_displayInfos)
    , m_boxState(kBoxNone)
    , m_name(other.m_name)
{
    copyBoxFrom(other);
}

SketchContour::SketchContour(SketchContour&& other) noexcept
    : m_curve(std::move(other.m_curve))
    , m_displayInfos(std::move(other.m_displayInfos))
    , m_boxState(other.m_boxState.load(std::memory_order_acquire))
    , m_box(other.m_box)
    , m_name(std::move(other.m_name))
{
    // A copied storing state would never end, since no thread is storing into this new object and
    // boundingBox claims the cache only from kBoxNone.
    if (m_boxState.load() == kBoxStoring)
        m_boxState.store(kBoxNone);
    // The moved-from contour stays usable: an empty chain with a valid empty box.
    other.m_curve = std::make_shared<CompositeCurve2D>();
    other.m_displayInfos.clear();
    other.m_box = BoundingBox2D::empty();
    other.m_boxState.store(kBoxValid);
}

SketchContour& SketchContour::operator=(const SketchContour& other)
{
    if (this != &other) {
        SketchContour copy(other);
        swap(copy);
    }
    return *this;
}

SketchContour& SketchContour::operator=(SketchContour&& other) noexcept
{
    if (this != &other) {
        SketchContour moved(std::move(other));
        swap(moved);
    }
    return *this;
}

// Reads the source box only after its state says valid, because another thread may be storing it
// at this moment. Otherwise this contour starts without a box and computes its own later.
void SketchContour::copyBoxFrom(const SketchContour& other)
{
    if (other.m_boxState.load(std::memory_order_acquire) == kBoxValid) {
        m_box = other.m_box;
        m_boxState.store(kBoxValid, std::memory_order_release);
    }
    else {
        m_box = BoundingBox2D::empty();
        m_boxState.store(kBoxNone, std::memory_order_release);
    }
}

void SketchContour::swap(SketchContour& other) noexcept
{
    std::swap(m_curve, other.m_curve);
    std::swap(m_displayInfos, other.m_displayInfos);
    std::swap(m_name, other.m_name);
    // Both states are reduced to valid or not valid, so a box that was not fully stored never
    // arrives marked as valid.
    const bool mine = m_boxState.load() == kBoxValid;
    const bool theirs = other.m_boxState.load() == kBoxValid;
    std::swap(m_box, other.m_box);
    m_boxState.store(theirs ? kBoxValid : kBoxNone);
    other.m_boxState.store(mine ? kBoxValid : kBoxNone);
    if (!theirs)
        m_box = BoundingBox2D::empty();
    if (!mine)
        other.m_box = BoundingBox2D::empty();
}

CompositeCurve2D& SketchContour::mutableCurve()
{
    // A count of 1 means no copy shares the chain. Fetch the reference again after copying the
    // contour: writing through an older one would change the copy as well.
    if (m_curve.use_count() != 1)
        m_curve = std::make_shared<CompositeCurve2D>(*m_curve);
    invalidateBox();
    return *m_curve;
}

void SketchContour::invalidateBox()
{
    m_box = BoundingBox2D::empty();
    m_boxState.store(kBoxNone, std::memory_order_release);
}

const ProfilePtr& SketchContour::profile(size_t i) const
{
    static const ProfilePtr none;
    const DisplayInfoPtr& info = m_displayInfos[i];
    return info ? info->profile : none;
}

void SketchContour::appendCurve(const VariantCurve2D& c, DisplayInfoPtr info)
{
    mutableCurve().append(c);
    m_displayInfos.push_back(std::move(info));
}

void SketchContour::unionBoxAfterAppend(const SketchContour& other, bool wasValid)
{
    if (wasValid && other.hasValidBox()) {
        BoundingBox2D box = m_box;
        box.extend(other.m_box);
        m_box = box;
        m_boxState.store(kBoxValid, std::memory_order_release);
    }
    else {
        invalidateBox();
    }
}

void SketchContour::append(const SketchContour& other)
{
    const bool wasValid = hasValidBox();
    const BoundingBox2D before = m_box;
    // When both are the same contour, this copy raises the chain's use count, so mutableCurve
    // clones it and the source stays unchanged while it is read: 3 curves appended to themselves
    // give 6.
    const SketchContour keep(other); // the other may be this contour
    // No reserve for the exact new size: the vectors' own growth keeps a contour joined from
    // many pieces from being copied on every append.
    mutableCurve().appendChain(*keep.m_curve);
    m_displayInfos.insert(m_displayInfos.end(), keep.m_displayInfos.begin(), keep.m_displayInfos.end());
    m_box = before;
    unionBoxAfterAppend(keep, wasValid);
}

void SketchContour::appendReversed(const SketchContour& other)
{
    const bool wasValid = hasValidBox();
    const BoundingBox2D before = m_box;
    const SketchContour keep(other);
    CompositeCurve2D& chain = mutableCurve();
    // The records go in backwards like the curves, so A, B, C arrives as C, B, A with each record
    // still matching its curve.
    m_displayInfos.insert(m_displayInfos.end(), keep.m_displayInfos.rbegin(), keep.m_displayInfos.rend());
    const auto& curves = keep.curve().curves();
    for (auto it = curves.rbegin(); it != curves.rend(); ++it) {
        // A line swaps its two points. An arc starts at its old end, keeps second and negates the
        // sweep, so 1.5 becomes -1.5.
        if (it->isLine())
            chain.append(VariantCurve2D::line(it->second, it->start));
        else
            chain.append(VariantCurve2D::arc(it->endPoint(), it->second, -it->sweep));
    }
    m_box = before;
    unionBoxAfterAppend(keep, wasValid);
}

void SketchContour::clear()
{
    mutableCurve().clear();
    m_displayInfos.clear();
    m_box = BoundingBox2D::empty();
    m_boxState.store(kBoxValid, std::memory_order_release);
}

void SketchContour::assign(CompositeCurve2D chain, std::vector<DisplayInfoPtr> infos)
{
    m_curve = std::make_shared<CompositeCurve2D>(std::move(chain));
    m_displayInfos = std::move(infos);
    invalidateBox();
}

SketchContour SketchContour::reversed() const
{
    SketchContour out;
    out.m_name = m_name;
    out.m_curve = std::make_shared<CompositeCurve2D>(m_curve->reversed());
    out.m_displayInfos.assign(m_displayInfos.rbegin(), m_displayInfos.rend());
    // Reversing leaves the covered points unchanged, so a box already computed stays right.
    out.copyBoxFrom(*this);
    return out;
}

SketchContour SketchContour::transformed(const Transformation2D& t) const
{
    SketchContour out;
    out.m_name = m_name;
    out.m_curve = std::make_shared<CompositeCurve2D>(m_curve->transformed(t));
    out.m_displayInfos = m_displayInfos;
    if (!out.m_curve->isEmpty())
        out.invalidateBox();
    return out;
}

BoundingBox2D SketchContour::boundingBox() const
{
    if (m_boxState.load(std::memory_order_acquire) == kBoxValid)
        return m_box;
    const BoundingBox2D box = m_curve->boundingBox();
    uint8_t expected = kBoxNone;
    // One thread wins the step from none to storing and writes m_box. Others that computed
    // meanwhile return their own result and leave the field alone.
    if (m_boxState.compare_exchange_strong(expected, kBoxStoring, std::memory_order_acq_rel)) {
        m_box = box;
        m_boxState.store(kBoxValid, std::memory_order_release);
    }
    return box;
}

} // namespace Tqn
