/*
 * Pools display infos so that equal ones can be shared by pointer. The entries sit in a vector
 * sorted by a key built from the profile's library id, and infos with the same key form a run.
 * Interning searches that run for an equal entry and inserts the given info if there is none;
 * pooling a contour or unifying a sketch sends each info through it. The order rests on the ids,
 * so the id of a pooled profile must not change.
 */
#include "workshop/draw/model/DisplayInfoRegistry.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "sketch/Tolerances.h"

namespace DrawingModule {

namespace {

// The sweep is compared for arcs only, sign included: half turns of pi and -pi differ by 2 pi and
// are not the same.
bool sameCurve(const Tqn::VariantCurve2D& a, const Tqn::VariantCurve2D& b)
{
    if (a.isLine() != b.isLine())
        return false;
    const bool points = Tqn::distanceSquared(a.start, b.start) <= Tqn::kPointToleranceSquared
        && Tqn::distanceSquared(a.second, b.second) <= Tqn::kPointToleranceSquared;
    return points && (a.isLine() || std::abs(a.sweep - b.sweep) <= Tqn::kStationTolerance);
}

// Curves are compared pairwise in order, so the same outline starting at another curve counts as
// different. The size checks keep the indexes into b in range.
bool sameProfile(const Tqn::ProfilePtr& a, const Tqn::ProfilePtr& b)
{
    if (a == b)
        return true;
    if (!a || !b)
        return false;
    if (!(a->id == b->id) || a->name != b->name || a->properties != b->properties)
        return false;
    if (a->curves.size() != b->curves.size())
        return false;
    for (size_t i = 0; i < a->curves.size(); ++i) {
        const auto& ca = a->curves[i].curves();
        const auto& cb = b->curves[i].curves();
        if (ca.size() != cb.size())
            return false;
        for (size_t k = 0; k < ca.size(); ++k) {
            if (!sameCurve(ca[k], cb[k]))
                return false;
        }
    }
    return true;
}

} // namespace

bool DisplayInfoRegistry::equal(const Tqn::SketchContour::DisplayInfo& a, const Tqn::SketchContour::DisplayInfo& b)
{
    // The top byte is masked out: 0xFF112233 equals 0x00112233, so interning may hand back an info
    // whose top byte differs.
    if ((a.color & 0x00FFFFFFu) != (b.color & 0x00FFFFFFu) || a.lineWidth != b.lineWidth)
        return false;
    if (a.dashPattern.size() != b.dashPattern.size())
        return false;
    for (size_t i = 0; i < a.dashPattern.size(); ++i) {
        if (!Tqn::exactlyEqual(a.dashPattern[i], b.dashPattern[i]))
            return false;
    }
    return sameProfile(a.profile, b.profile);
}

DisplayInfoRegistry::Key DisplayInfoRegistry::keyOf(const Tqn::LibraryId& reference)
{
    Key key {};
    std::copy(reference.library.begin(), reference.library.end(), key.begin());
    const auto item = static_cast<uint32_t>(reference.item);
    // Stores the item low byte first in bytes 16 to 19, so 258 becomes 2, 1, 0, 0. The keys
    // therefore do not sort by item number, which is harmless as the searches need only a
    // consistent order.
    for (int i = 0; i < 4; ++i)
        key[static_cast<size_t>(16 + i)] = static_cast<uint8_t>(item >> (8 * i));
    return key;
}

// Infos without a profile, and null ones, get the value-initialised key and so share one run.
DisplayInfoRegistry::Key DisplayInfoRegistry::keyOf(const InfoPtr& info)
{
    return info && info->profile ? keyOf(info->profile->id) : Key {};
}

std::vector<DisplayInfoRegistry::InfoPtr>::iterator DisplayInfoRegistry::lowerBound(const Key& key)
{
    return std::lower_bound(
        m_entries.begin(), m_entries.end(), key, [](const InfoPtr& entry, const Key& k) { return keyOf(entry) < k; });
}

DisplayInfoRegistry::InfoPtr DisplayInfoRegistry::find(const Tqn::LibraryId& reference) const
{
    const Key key = keyOf(reference);
    const auto it = std::lower_bound(
        m_entries.begin(), m_entries.end(), key, [](const InfoPtr& entry, const Key& k) { return keyOf(entry) < k; });
    // Gives the first entry of the run when several infos have the same profile id.
    return it != m_entries.end() && keyOf(*it) == key ? *it : nullptr;
}

DisplayInfoRegistry::InfoPtr DisplayInfoRegistry::intern(const InfoPtr& info)
{
    if (!info)
        return info;
    const Key key = keyOf(info);
    auto it = lowerBound(key);
    for (; it != m_entries.end() && keyOf(*it) == key; ++it) {
        if (*it == info || equal(**it, *info))
            return *it;
    }
    // The loop has left the iterator just past the run, so the new info goes behind its peers and
    // the order stays sorted.
    m_entries.insert(it, info);
    return info;
}

DisplayInfoRegistry::InfoPtr DisplayInfoRegistry::add(
    const Tqn::Profile& profile, uint32_t colour, const LineStyle& style)
{
    auto info = std::make_shared<Tqn::SketchContour::DisplayInfo>();
    info->color = 0xFF000000u | (colour & 0x00FFFFFFu);
    info->lineWidth = style.width;
    info->dashPattern = style.dashPattern;
    info->profile = std::make_shared<const Tqn::Profile>(profile);
    InfoPtr shared = std::move(info);
    // Inserts at the front of the run without looking for an equal entry, so find returns the
    // latest addition for this id. Earlier ones stay in the pool.
    m_entries.insert(lowerBound(keyOf(profile.id)), shared);
    return shared;
}

void DisplayInfoRegistry::poolContour(const Tqn::SketchContour& source, std::vector<InfoPtr>& target)
{
    target = source.displayInfos();
    // Null infos stay null, so positions in the target still match those in the source.
    for (InfoPtr& info : target)
        info = intern(info);
}

void DisplayInfoRegistry::unify(Tqn::Sketch& sketch)
{
    // Returns nothing when each info is already the pooled one, so that detach is called only for
    // contours that really change.
    const auto pooled = [this](const std::vector<InfoPtr>& infos) {
        std::vector<InfoPtr> out = infos;
        bool changed = false;
        for (InfoPtr& info : out) {
            InfoPtr p = intern(info);
            if (p != info) {
                info = std::move(p);
                changed = true;
            }
        }
        return changed ? std::optional<std::vector<InfoPtr>>(std::move(out)) : std::nullopt;
    };
    for (Tqn::SketchContourPtr& contour : sketch.contours) {
        if (!contour)
            continue;
        if (auto infos = pooled(contour->displayInfos()))
            Tqn::detach(contour).mutableDisplayInfos() = std::move(*infos);
    }
    for (Tqn::CutoutPtr& cutout : sketch.cutouts) {
        if (!cutout || !cutout->contours)
            continue;
        for (size_t i = 0; i < cutout->contours->size(); ++i) {
            if (auto infos = pooled((*cutout->contours)[i].displayInfos())) {
                // The cutout is detached before its contour list, since the list is reached
                // through it. The loop reads through cutout again on each pass and so continues on
                // the detached one.
                Tqn::Cutout& own = Tqn::detach(cutout);
                Tqn::detach(own.contours)[i].mutableDisplayInfos() = std::move(*infos);
            }
        }
    }
}

} // namespace DrawingModule
