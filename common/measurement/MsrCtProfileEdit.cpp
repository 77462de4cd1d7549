// The field application's edits of countertop profiles: profiles made from
// library profiles, elements added and removed, and the list kept in step
// with the layers, polylines and contours it refers to.

#include <QtCore/QString>

#include <memory>
#include <utility>
#include <vector>

#include "base/Exceptions.h"
#include "base/Numbers.h"
#include "base/geometry/Contour.h"
#include "base/geometry/Elem.h"
#include "measurement/MsrCtProfile.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrModelAccess.h"
#include "measurement/MsrPoly.h"
#include "sketch/Profile.h"

namespace TqnSD {

namespace {

// The library's property ids of a profile's colour and unit price.
constexpr int32_t kColourProperty = 103;
constexpr int32_t kUnitPriceProperty = 101;

// Gives the first property with the id; later ones with the same id are ignored. The pointer leads
// into the profile's own list, so it is good only while that list is unchanged.
const Tqn::Property* propertyOf(const Tqn::Profile& profile, int32_t id)
{
    for (const Tqn::Property& p : profile.properties)
        if (p.fieldId == id)
            return &p;
    return nullptr;
}

// Transforms x and y and leaves z alone. The derivative flag goes along because a direction must
// not be shifted: a move by (100, 50) takes the point (10, 20, 5) to (110, 70, 5), while a
// direction (10, 20, 5) stays as it is.
void movePlanPoint(const Ulv::Trf2& t, Ulv::PVec3& p)
{
    Ulv::Vec2 v(p.x, p.y, p.isDerivative);
    t.apply(v);
    p.x = v.x;
    p.y = v.y;
    p.isDerivative = v.isDerivative;
}

} // namespace

// ---------------------------------------------------------------- element

MsrCtProfileElem::MsrCtProfileElem(int32_t layerIdx, int32_t polyIdx, const Ulv::Elem& e)
    : MsrCtProfileElem(e.getType(), layerIdx, polyIdx, e.getStartPnt(), e.getEndPnt())
{
}

// An element of another polyline is accepted before the model is asked, so the model's exception
// can arise only for the element's own polyline. A polyline without a contour fits nothing and
// gives false.
bool MsrCtProfileElem::validFor(const MsrModelAccess& model, int32_t layerIdx, int32_t polyIdx) const
{
    if (m_layerIdx != layerIdx || m_polyIdx != polyIdx)
        return true;
    const MsrPoly* poly = model.poly(layerIdx, polyIdx);
    const Ulv::Contour* contour = poly ? poly->contour() : nullptr;
    if (contour == nullptr)
        return false;
    // Iteration needs the list itself; nothing is changed.
    for (auto it = const_cast<Ulv::Contour*>(contour)->elements().begin(); !it.atEnd(); it.next()) {
        const Ulv::Elem* e = it->get();
        if (e != nullptr && matches(*e))
            return true;
    }
    return false;
}

void MsrCtProfileElem::setIndices(int32_t layerIdx, int32_t polyIdx)
{
    m_layerIdx = layerIdx;
    m_polyIdx = polyIdx;
}

// Has to be given the same transformation as the contour. If only one of the two moved, the ends
// would lie further apart than the tolerance of matches() and the element would no longer be
// found.
void MsrCtProfileElem::transform(const Ulv::Trf2& t)
{
    movePlanPoint(t, m_begin);
    movePlanPoint(t, m_end);
}

// ---------------------------------------------------------------- profile

MsrCtProfile::MsrCtProfile(MsrCtProfileList* list, const Tqn::Profile* library)
{
    // Sets the link only; the profile is not in the list until append is called, as addProfile
    // does.
    setParent(list);
    if (library == nullptr)
        return;
    m_shape = std::make_unique<Tqn::Profile>(*library);
    // The library keeps names as UTF-8; taking each byte as a character would
    // garble every name outside ASCII.
    const QString name = QString::fromStdString(library->name);
    // utf16() points into the local string, which ends with this constructor, so the type name has
    // to be a copy of its own.
    setTypeName(reinterpret_cast<const char16_t*>(name.utf16()));
    const Tqn::Property* colour = propertyOf(*library, kColourProperty);
    // The kind is checked before the value is taken, so a property of another kind gives 0. The
    // cast wraps negative numbers: -1 becomes 0xFFFFFFFF, which the "Color" field writes as -1
    // again.
    m_color
        = colour && colour->value.kind() == Tqn::Value::Integer ? static_cast<uint32_t>(colour->value.toInteger()) : 0u;
    const Tqn::Property* price = propertyOf(*library, kUnitPriceProperty);
    // Only a decimal value is accepted: a price kept as the integer 25 gives 0.0, not 25.0.
    m_unitPrice = price && price->value.kind() == Tqn::Value::Decimal ? price->value.toDecimal() : 0.0;
}

void MsrCtProfile::markChanged()
{
    if (MsrCtProfileList* list = parent())
        list->markModified();
}

void MsrCtProfile::setDashPattern(std::vector<double> v)
{
    bool same = v.size() == m_dashPattern.size();
    // Testing same first keeps the loop from running when the lengths differ, where a longer new
    // pattern would index past the end of the old one.
    for (size_t i = 0; same && i < v.size(); ++i)
        same = Ulv::exactlyEqual(v[i], m_dashPattern[i]);
    if (same)
        return;
    m_dashPattern = std::move(v);
    markChanged();
}

int32_t MsrCtProfile::indexOf(int32_t layerIdx, int32_t polyIdx, const Ulv::Elem& e) const
{
    for (int32_t i = 0; i < m_elems.size(); ++i) {
        const MsrCtProfileElem* p = m_elems[i];
        if (p && p->layerIdx() == layerIdx && p->polyIdx() == polyIdx && p->matches(e))
            return i;
    }
    return -1;
}

bool MsrCtProfile::addElement(int32_t layerIdx, int32_t polyIdx, const Ulv::Elem& e)
{
    if (indexOf(layerIdx, polyIdx, e) >= 0)
        return false;
    // Made before the old holder gives the element up, so a failed allocation leaves the previous
    // assignment in place. If profile 0 holds the element and profile 2 adds it, profile 0 loses
    // it and may stay behind empty.
    auto added = std::make_unique<MsrCtProfileElem>(layerIdx, polyIdx, e);
    // One element carries at most one profile of a list.
    if (MsrCtProfileList* list = parent())
        (void)list->removeElement(layerIdx, polyIdx, e);
    m_elems.append(std::move(added));
    markChanged();
    return true;
}

void MsrCtProfile::remove(int32_t index)
{
    // Unlike element(), this accepts an empty slot, which can therefore be removed by its index.
    if (index < 0 || index >= m_elems.size())
        throw Ulv::IndexOutOfBoundsException("MsrCtProfile::remove");
    m_elems.removeAt(index);
    markChanged();
}

// ---------------------------------------------------------------- list

void MsrCtProfileList::markModified()
{
    m_modified = true;
    // The list's flag is set even when the parent is null or of a class that cannot be marked; the
    // cast then gives null and the step is skipped.
    if (auto* owner = dynamic_cast<MsrLayerOwner*>(m_parent))
        owner->markChanged();
}

void MsrCtProfileList::clear(bool mark)
{
    m_profiles.clear();
    if (mark)
        markModified();
}

MsrCtProfile* MsrCtProfileList::addProfile(const Tqn::Profile* library)
{
    // The constructor already sets this list as parent, but ownership passes only with append. The
    // returned pointer belongs to the list and must not be deleted by the caller.
    auto* profile = new MsrCtProfile(this, library);
    append(profile);
    markModified();
    return profile;
}

void MsrCtProfileList::removeEmptyProfiles()
{
    // Runs from last to first because a removal shifts only the slots behind it, which have been
    // visited. With (empty, filled, empty) it removes index 2, keeps 1 and removes 0. Null slots
    // go as well.
    for (int32_t i = count() - 1; i >= 0; --i) {
        const MsrCtProfile* p = m_profiles[i];
        if (p != nullptr && p->elementCount() > 0)
            continue;
        if (i >= count())
            throw Ulv::IndexOutOfBoundsException("MsrCtProfileList::removeProfile");
        m_profiles.removeAt(i);
        markModified();
    }
}

// Calls pick once for each element present, reaching into the profiles' lists as their friend.
// Profiles that end up empty stay, and the modified flag is not touched here.
template <class Pick> bool MsrCtProfileList::removeElementsIf(Pick pick)
{
    bool removed = false;
    for (int32_t i = count() - 1; i >= 0; --i) {
        MsrCtProfile* p = m_profiles[i];
        if (p == nullptr)
            continue;
        for (int32_t k = p->m_elems.size() - 1; k >= 0; --k) {
            const MsrCtProfileElem* e = p->m_elems[k];
            if (e != nullptr && pick(*e)) {
                p->m_elems.removeAt(k);
                removed = true;
            }
        }
    }
    return removed;
}

// findProfile and indexOf apply the same test, so the index belongs to the element that made the
// profile match. Only the first profile that holds it gives it up.
bool MsrCtProfileList::removeElement(int32_t layerIdx, int32_t polyIdx, const Ulv::Elem& e)
{
    const int32_t profile = findProfile(layerIdx, polyIdx, e);
    if (profile < 0)
        return false;
    MsrCtProfile& p = get(profile);
    const int32_t index = p.indexOf(layerIdx, polyIdx, e);
    if (index < 0)
        return false;
    p.m_elems.removeAt(index);
    markModified();
    return true;
}

bool MsrCtProfileList::removeLayerElements(int32_t layerIdx)
{
    return removeElementsIf([&](const MsrCtProfileElem& e) { return e.layerIdx() == layerIdx; });
}

bool MsrCtProfileList::removePolyElements(int32_t layerIdx, int32_t polyIdx)
{
    return removeElementsIf(
        [&](const MsrCtProfileElem& e) { return e.layerIdx() == layerIdx && e.polyIdx() == polyIdx; });
}

// Makes room for a layer now at index, so the old layer at that index moves too: inserting at 1
// turns layers 0, 1, 2 into 0, 2, 3.
void MsrCtProfileList::insertLayer(int32_t index)
{
    for (MsrCtProfile* p : m_profiles) {
        if (p == nullptr)
            continue;
        for (MsrCtProfileElem* e : p->m_elems)
            if (e != nullptr && e->layerIdx() >= index)
                e->setIndices(e->layerIdx() + 1, e->polyIdx());
    }
}

bool MsrCtProfileList::removeLayer(int32_t index)
{
    // The elements of the removed layer must go before the renumbering. With index 1, those of
    // layer 2 become layer 1 afterwards and would otherwise be deleted along with the old layer 1.
    const bool removed = removeLayerElements(index);
    for (MsrCtProfile* p : m_profiles) {
        if (p == nullptr)
            continue;
        for (MsrCtProfileElem* e : p->m_elems)
            if (e != nullptr && e->layerIdx() > index)
                e->setIndices(e->layerIdx() - 1, e->polyIdx());
    }
    return removed;
}

// Only polylines of the same layer shift. Inserting at 2 in layer 0 turns (0,2) into (0,3), while
// (0,1) and (1,2) keep their numbers.
void MsrCtProfileList::insertPoly(int32_t layerIdx, int32_t index)
{
    for (MsrCtProfile* p : m_profiles) {
        if (p == nullptr)
            continue;
        for (MsrCtProfileElem* e : p->m_elems)
            if (e != nullptr && e->layerIdx() == layerIdx && e->polyIdx() >= index)
                e->setIndices(layerIdx, e->polyIdx() + 1);
    }
}

bool MsrCtProfileList::removePoly(int32_t layerIdx, int32_t index)
{
    const bool removed = removePolyElements(layerIdx, index);
    for (MsrCtProfile* p : m_profiles) {
        if (p == nullptr)
            continue;
        for (MsrCtProfileElem* e : p->m_elems)
            if (e != nullptr && e->layerIdx() == layerIdx && e->polyIdx() > index)
                e->setIndices(layerIdx, e->polyIdx() - 1);
    }
    // Tells whether elements were deleted; a call that only renumbered others returns false.
    return removed;
}

// Call it once the contour has its new form, and after any renumbering, since the stored indexes
// are used to look the polyline up. Without a measurement to compare with, nothing is removed.
void MsrCtProfileList::updatePoly(int32_t layerIdx, int32_t polyIdx)
{
    const MsrModelAccess* access = model();
    if (access == nullptr)
        return;
    removeElementsIf([&](const MsrCtProfileElem& e) {
        try {
            // validFor is true for elements of other polylines, so only those of the given one can
            // be picked.
            return !e.validFor(*access, layerIdx, polyIdx);
        }
        catch (const Ulv::IndexOutOfBoundsException&) {
            // A polyline the measurement does not hold has no contour to fit.
            return true;
        }
    });
}

void MsrCtProfileList::transformLayer(int32_t layerIdx, const Ulv::Trf2& t)
{
    for (MsrCtProfile* p : m_profiles) {
        if (p == nullptr)
            continue;
        for (MsrCtProfileElem* e : p->m_elems)
            if (e != nullptr && e->layerIdx() == layerIdx)
                e->transform(t);
    }
}

} // namespace TqnSD
