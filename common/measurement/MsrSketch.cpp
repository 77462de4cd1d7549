/*
 * Implements sketches, which own groups of drawable elements, and the sketch list, which owns
 * sketches and one separate measurement sketch. Field tables drive the persistence of both; after
 * a read, the hooks null repeated pointers, claim ownership and set the parent links. Changes
 * travel upward through those links, from a sketch to its list and from the list to its owner.
 * Bounding box, fitting and painting walk the groups and their elements and skip empty slots,
 * which a damaged stream can leave behind.
 */
#include "measurement/MsrSketch.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <typeinfo>
#include <unordered_set>

#include "base/Exceptions.h"
#include "base/Numbers.h"
#include "base/persistence/FieldTable.h"
#include "base/persistence/PArray.h"
#include "base/persistence/PersistentReader.h"
#include "base/persistence/PersistentWriter.h"
#include "base/text/Text.h"
#include "measurement/PersistHelpers.h"

namespace TqnSD {

namespace {

// Null equals only null here, so null and an empty text count as different names. The test also
// keeps null away from compareWide.
bool sameName(const char16_t* a, const char16_t* b)
{
    if (a == nullptr || b == nullptr)
        return a == b;
    return Ulv::compareWide(a, b) == 0;
}

// Later repeats of one object in a pointer array become null.
template <class T> void dropRepeats(Ulv::OwnedList<T>& list, std::unordered_set<const void*>& seen)
{
    // The slot is taken by reference so that it can be nulled in place; the list keeps its length
    // and the other indices stay valid. For example, A, B, A becomes A, B, null. A set passed in
    // already filled also removes objects seen in earlier lists.
    for (T*& slot : list) {
        if (slot != nullptr && !seen.insert(slot).second)
            slot = nullptr;
    }
}

// The sketch lists keep the stored form of the pointer arrays they once were: an
// ownership flag before the array, always written false (the holder deletes its
// elements itself) and read only to be ignored, since a stream's flag is outside input.
std::string sketchListOwnerFlag(const char* field)
{
    // "GroupList" becomes "GroupListPArrayObjOwner", the name the field table lists beside it.
    return std::string(field) + Ulv::PArrayOwnerSuffix;
}

template <class T> void defineSketchList(Ulv::PersistentWriter& writer, const char* field)
{
    // The element class must already be registered with the writer's type set, otherwise defining
    // the array field is refused.
    if (writer.typeDef().lookup(typeid(T)) == nullptr)
        throw Ulv::OperationNotSupportedException("Cant write array of Persistable");
    writer.addField<bool>(sketchListOwnerFlag(field).c_str());
    writer.addPersistableArrayField<T>(field);
}

template <class T> void writeSketchList(Ulv::PersistentWriter& writer, const char* field, const Ulv::OwnedList<T>& list)
{
    writer.writeBool(sketchListOwnerFlag(field).c_str(), false);
    // An empty list is written as a null pointer with length 0.
    writer.writeArrayField<T*>(field, list.size() > 0 ? list.data() : nullptr, list.size());
}

template <class T> Ulv::OwnedObjectArray<T> readSketchList(Ulv::PersistentReader& reader, const char* field)
{
    (void)reader.readBool(sketchListOwnerFlag(field).c_str(), false);
    return reader.readOwnedObjects<T>(field, nullptr);
}

// The bounds check (and its text) of the pointer arrays the lists once were.
template <class T> T* slotAt(const Ulv::OwnedList<T>& list, int32_t index, const char* what)
{
    // Only the range is checked; a slot within range may still hold null, which is returned as it
    // is.
    if (index < 0 || index >= list.size())
        throw Ulv::IndexOutOfBoundsException(what);
    return list[index];
}

} // namespace

// ---------------------------------------------------------------- MsrSketch

MsrSketch::MsrSketch() = default;

// The transformation in effect, stored or own, is copied into the new sketch's own one, so the
// copy starts without a stored object. Null groups are left out, which can move later groups to
// lower indices than in the source.
MsrSketch::MsrSketch(const MsrSketch& other)
    : MsrObject(other)
    , m_hasDimensions(other.m_hasDimensions)
    , m_hasCtProfile(other.m_hasCtProfile)
    , m_exportDxf(other.m_exportDxf)
    , m_exportPdfPage(other.m_exportPdfPage)
    , m_exportPdfExplodedView(other.m_exportPdfExplodedView)
    , m_fixedRect(other.m_fixedRect)
    , m_hasFixedRect(other.m_hasFixedRect)
    , m_validPosition(other.m_validPosition)
    , m_ownTrf(other.transformation())
{
    m_groups.reserve(other.m_groups.size());
    for (const MsrSketchGroup* g : other.m_groups) {
        if (g != nullptr) {
            // appendGroup takes ownership and points the cloned group at this sketch instead of
            // the source.
            appendGroup(std::make_unique<MsrSketchGroup>(*g).release());
        }
    }
}

// Allocates nothing of its own: should the read fail later, the reader
// releases this object's storage without running its destructor.
MsrSketch::MsrSketch(Ulv::PersistentReader& reader)
    : MsrObject(reader)
{
    fields().read(reader, *this);
    reader.callPostProcess();
}

const Ulv::FieldTable<MsrSketch>& MsrSketch::fields()
{
    using S = MsrSketch;
    // One table serves define, read and write, and is built on the first call. Its quoted names
    // are the stored field names and must keep matching existing streams.
    static const auto table
        = Ulv::FieldTable<S>()
              .reference("Parent", &S::m_parent, nullptr)
              .custom(
                  { "GroupListPArrayObjOwner", "GroupList" },
                  [](Ulv::PersistentWriter& w) { defineSketchList<MsrSketchGroup>(w, "GroupList"); },
                  [](Ulv::PersistentReader& r, S& s) { s.m_groups = readSketchList<MsrSketchGroup>(r, "GroupList"); },
                  [](Ulv::PersistentWriter& w, const S& s) { writeSketchList(w, "GroupList", s.m_groups); })
              // A sketch without a stored transformation writes its own.
              .custom(
                  { "Transformation" }, [](Ulv::PersistentWriter& w) { w.addField<Ulv::PTrf2>("Transformation"); },
                  [](Ulv::PersistentReader& r, S& s) {
                      s.m_storedTrf = r.readOwned<Ulv::PTrf2>("Transformation", nullptr);
                  },
                  [](Ulv::PersistentWriter& w, const S& s) {
                      w.writeObject("Transformation", s.m_storedTrf ? s.m_storedTrf.get() : &s.m_ownTrf);
                  })
              .value("HasCtProfile", &S::m_hasCtProfile, false)
              .value("HasDimensions", &S::m_hasDimensions, false)
              .value("ExportDxf", &S::m_exportDxf, false)
              .value("ExportPdfPage", &S::m_exportPdfPage, false)
              .value("ExportPdfExplodedView", &S::m_exportPdfExplodedView, false)
              // Read from older streams as the sketch's own translation; never written, the
              // position now lives in the transformation.
              .custom(
                  { "ExplodedPositionX", "ExplodedPositionY" },
                  [](Ulv::PersistentWriter& w) {
                      w.addField<double>("ExplodedPositionX");
                      w.addField<double>("ExplodedPositionY");
                  },
                  [](Ulv::PersistentReader& r, S& s) {
                      // The position fills the last column of the 2 by 3 matrix: X 30 and Y 40
                      // give a pure shift by (30, 40), and absent fields give the identity. If the
                      // stream also delivered a "Transformation", transformation() prefers that
                      // one.
                      s.m_ownTrf = Ulv::Trf2(
                          1, 0, r.readDouble("ExplodedPositionX", 0.0), 0, 1, r.readDouble("ExplodedPositionY", 0.0));
                  },
                  nullptr)
              // Stored as two corners; zero width and height mean no fixed rectangle.
              .custom(
                  { "FixedRectX", "FixedRectY", "FixedRectWidth", "FixedRectHeight" },
                  [](Ulv::PersistentWriter& w) {
                      for (const char* name : { "FixedRectX", "FixedRectY", "FixedRectWidth", "FixedRectHeight" })
                          w.addField<double>(name);
                  },
                  [](Ulv::PersistentReader& r, S& s) {
                      // Despite their names, the width and height fields hold the second corner.
                      // Stored values 10, 20, 110, 70 give a rectangle from (10, 20) to (110, 70),
                      // which is 100 wide and 50 high. The min and max calls below put the corners
                      // in order should a stream hold them swapped.
                      const double x = r.readDouble("FixedRectX", 0.0);
                      const double y = r.readDouble("FixedRectY", 0.0);
                      const double w = r.readDouble("FixedRectWidth", 0.0);
                      const double h = r.readDouble("FixedRectHeight", 0.0);
                      if (!Ulv::exactlyEqual(w, 0.0) || !Ulv::exactlyEqual(h, 0.0)) {
                          s.m_fixedRect
                              = Ulv::Rect_Ax(std::min(x, w), std::min(y, h), 0.0, std::max(x, w), std::max(y, h), 0.0);
                          s.m_hasFixedRect = true;
                      }
                  },
                  [](Ulv::PersistentWriter& w, const S& s) {
                      // Without a fixed rectangle four zeros are written, which the read step
                      // above takes as none.
                      const bool box = s.m_hasFixedRect;
                      w.writeDouble("FixedRectX", box ? s.m_fixedRect.minCorner.x : 0.0);
                      w.writeDouble("FixedRectY", box ? s.m_fixedRect.minCorner.y : 0.0);
                      w.writeDouble("FixedRectWidth", box ? s.m_fixedRect.maxCorner.x : 0.0);
                      w.writeDouble("FixedRectHeight", box ? s.m_fixedRect.maxCorner.y : 0.0);
                  })
              .value("ValidPosition", &S::m_validPosition, true);
    return table;
}

MsrSketch::~MsrSketch() = default;

void MsrSketch::definePersistentFields(Ulv::PersistentWriter& writer) const
{
    MsrObject::definePersistentFields(writer);
    fields().define(writer);
}

void MsrSketch::writePersistentObject(Ulv::PersistentWriter& writer) const
{
    MsrObject::writePersistentObject(writer);
    fields().write(writer, *this);
}

void MsrSketch::postProcessRead(Ulv::PersistentReader& reader)
{
    // Repeats are nulled before the claim, so that each group of this sketch is claimed once; the
    // parent links are then set on what remains.
    std::unordered_set<const void*> seen;
    dropRepeats(m_groups, seen);
    // A group that another sketch or holder also lists would be deleted twice.
    m_groups.claimAll(reader, "MsrSketch");
    for (MsrSketchGroup* g : m_groups) {
        if (g != nullptr)
            g->setParent(this);
    }
}

void MsrSketch::dropSharedGroups(std::unordered_set<const void*>& seen)
{
    // The set is shared by the caller across several sketches, so a group stays with the first
    // sketch that is asked and becomes null in later ones.
    dropRepeats(m_groups, seen);
}

void MsrSketch::setName(const char16_t* name)
{
    // Returning early for an equal name keeps the change flags untouched.
    if (sameName(name, objectName()))
        return;
    MsrObject::setName(name);
    markChanged();
}

void MsrSketch::markChanged()
{
    // Goes to the list, which passes the change on to its owner; a sketch outside a list has
    // nobody to tell.
    if (m_parent)
        m_parent->markChanged();
}

const MsrSketchGroup* MsrSketch::group(int32_t index) const
{
    return slotAt(m_groups, index, "PArray<T>::operator[] const");
}

void MsrSketch::appendGroup(MsrSketchGroup* group)
{
    if (group == nullptr)
        throw Ulv::NullPointerException("MsrSketch::appendGroup");
    // The list owns the group from here on; the raw pointer stays usable because the list holds
    // the same object. Appending does not mark anything changed, so that is left to the caller.
    m_groups.append(std::unique_ptr<MsrSketchGroup>(group));
    group->setParent(this);
}

void MsrSketch::setFixedRect(const Ulv::Rect_Ax* box)
{
    // The rectangle is copied, so the caller keeps its own. Null only clears the flag, and the old
    // corners are then ignored.
    m_hasFixedRect = box != nullptr;
    if (box)
        m_fixedRect = *box;
}

const Ulv::Trf2& MsrSketch::transformation() const
{
    return m_storedTrf ? static_cast<const Ulv::Trf2&>(*m_storedTrf) : static_cast<const Ulv::Trf2&>(m_ownTrf);
}

void MsrSketch::setTransformation(const Ulv::Trf2& t)
{
    // Must pick the same object as transformation() does; a value put in the own transformation
    // while a stored one exists would have no effect.
    if (m_storedTrf)
        *m_storedTrf = t;
    else
        m_ownTrf = t;
}

Ulv::Rect_Ax MsrSketch::boundingBox(bool useTransformation) const
{
    // A fixed rectangle replaces the computed box entirely, and useTransformation is not applied
    // to it.
    if (m_hasFixedRect)
        return m_fixedRect;
    const Ulv::Trf2 t = useTransformation ? transformation() : Ulv::Trf2();
    Ulv::Rect_Ax result(0, 0, 0, 0, 0, 0);
    bool any = false;
    for (const MsrSketchGroup* group : m_groups) {
        if (group == nullptr)
            continue;
        for (int32_t e = 0; e < group->count(); ++e) {
            const MsrSketchElem* elem = group->element(e);
            if (elem == nullptr)
                continue;
            const Ulv::Rect_Ax box = elem->boundingBox(t);
            // The first box is taken over whole. Merging it with the zero start value would
            // wrongly pull the origin into the result: a single element from 50 to 80 would yield
            // 0 to 80.
            if (!any) {
                result.copyCorners(box);
                any = true;
            }
            else {
                result.minCorner.x = std::min(result.minCorner.x, box.minCorner.x);
                result.minCorner.y = std::min(result.minCorner.y, box.minCorner.y);
                result.minCorner.z = std::min(result.minCorner.z, box.minCorner.z);
                result.maxCorner.x = std::max(result.maxCorner.x, box.maxCorner.x);
                result.maxCorner.y = std::max(result.maxCorner.y, box.maxCorner.y);
                result.maxCorner.z = std::max(result.maxCorner.z, box.maxCorner.z);
            }
        }
    }
    // False when no element was found; the corners are then all zero, so callers need this flag to
    // tell an empty sketch from one at the origin.
    result.valid = any;
    return result;
}

Ulv::Trf2 MsrSketch::fitTransformation(double width, double height) const
{
    // Measured without the sketch's transformation, so the result depends on the raw geometry, or
    // on the fixed rectangle if there is one.
    const Ulv::Rect_Ax box = boundingBox(false);
    double w = std::fabs(box.maxCorner.x - box.minCorner.x);
    double h = std::fabs(box.maxCorner.y - box.minCorner.y);
    // A flat or empty extent counts as 1 to avoid dividing by zero. An empty sketch in an area of
    // 100 by 80 gets scale 80 and has its origin moved to the centre (50, 40).
    if (Ulv::exactlyEqual(w, 0.0))
        w = 1.0;
    if (Ulv::exactlyEqual(h, 0.0))
        h = 1.0;
    // The smaller ratio makes both directions fit, and the shift centres the box. A box from (0,
    // 0) to (200, 50) in an area of 100 by 100 gives the ratios 2 and 0.5, so the scale is 0.5 and
    // the shifts are 0 and 37.5; the drawing then covers 37.5 to 62.5 vertically.
    const double s = std::min(height / h, width / w);
    return Ulv::Trf2(s, 0, (width - (box.minCorner.x + box.maxCorner.x) * s) / 2.0, 0, s,
        (height - (box.minCorner.y + box.maxCorner.y) * s) / 2.0);
}

void MsrSketch::paint(MsrSketchPainter& painter, const Ulv::Trf2& view, bool ignoreTranslation) const
{
    // A local copy, so dropping the translation below affects this painting only. Scale and
    // rotation in the other matrix cells are kept.
    Ulv::Trf2 own = transformation();
    if (ignoreTranslation) {
        own.m[0][2] = 0.0;
        own.m[1][2] = 0.0;
    }
    Ulv::Trf2 composed = view;
    composed *= own;
    for (const MsrSketchGroup* group : m_groups) {
        if (group == nullptr)
            continue;
        for (int32_t e = 0; e < group->count(); ++e) {
            if (const MsrSketchElem* elem = group->element(e))
                elem->paint(painter, composed);
        }
    }
}

// ---------------------------------------------------------------- MsrSketchList

MsrSketchList::MsrSketchList(const MsrSketchList& other)
    : MsrObject(other)
{
    // The measurement sketch and the listed sketches are cloned with their groups, and each clone
    // gets this list as its parent. Null slots are left out, so the copy may be shorter than the
    // source.
    if (other.m_msr) {
        m_msr = Ulv::makeOwned<MsrSketch>(*other.m_msr);
        m_msr->setParentList(this);
    }
    m_sketches.reserve(other.m_sketches.size());
    for (const MsrSketch* s : other.m_sketches) {
        if (s != nullptr) {
            append(std::make_unique<MsrSketch>(*s).release());
        }
    }
}

MsrSketchList::MsrSketchList(Ulv::PersistentReader& reader)
    : MsrObject(reader)
{
    fields().read(reader, *this);
    reader.callPostProcess();
}

MsrSketchList::~MsrSketchList() = default;

const Ulv::FieldTable<MsrSketchList>& MsrSketchList::fields()
{
    using L = MsrSketchList;
    static const auto table
        = Ulv::FieldTable<L>()
              // Declared as the class registered under the measurement's name; checked by
              // the read hook.
              .custom(
                  { "Parent" }, [](Ulv::PersistentWriter& w) { defineModelParent(w, "MsrSketchList"); },
                  [](Ulv::PersistentReader& r, L& l) {
                      // Read as a general persisted object, since the class in the stream is not
                      // known here; the read hook drops a parent that is no layer owner.
                      l.m_parent = r.readObject("Parent", static_cast<Ulv::Persistable*>(nullptr));
                  },
                  [](Ulv::PersistentWriter& w, const L& l) { w.writeObject("Parent", l.m_parent); })
              .custom(
                  { "ListPArrayObjOwner", "List" },
                  [](Ulv::PersistentWriter& w) { defineSketchList<MsrSketch>(w, "List"); },
                  [](Ulv::PersistentReader& r, L& l) { l.m_sketches = readSketchList<MsrSketch>(r, "List"); },
                  [](Ulv::PersistentWriter& w, const L& l) { writeSketchList(w, "List", l.m_sketches); })
              .owned("Msr", &L::m_msr, nullptr);
    return table;
}

void MsrSketchList::definePersistentFields(Ulv::PersistentWriter& writer) const
{
    MsrObject::definePersistentFields(writer);
    fields().define(writer);
}

void MsrSketchList::writePersistentObject(Ulv::PersistentWriter& writer) const
{
    MsrObject::writePersistentObject(writer);
    fields().write(writer, *this);
}

// A damaged stream can name one sketch twice, or as the measurement sketch too.
void MsrSketchList::postProcessRead(Ulv::PersistentReader& reader)
{
    if (m_parent != nullptr && dynamic_cast<MsrLayerOwner*>(m_parent) == nullptr)
        m_parent = nullptr;
    // The measurement sketch is entered first, so if the list names it too, the slot in the list
    // becomes null and the separate pointer keeps the object.
    std::unordered_set<const void*> seen;
    if (m_msr)
        seen.insert(m_msr.get());
    dropRepeats(m_sketches, seen);
    // A sketch that another list or holder also owns would be deleted twice.
    m_sketches.claimAll(reader, "MsrSketchList");
    // One group named by two sketches: only the first keeps it.
    std::unordered_set<const void*> groups;
    // The measurement sketch goes ahead of the listed ones and therefore keeps a group that both
    // name. The shared set must live across both loops.
    for (MsrSketch* s : { m_msr.get() }) {
        if (s)
            s->dropSharedGroups(groups);
    }
    for (MsrSketch* s : m_sketches) {
        if (s != nullptr) {
            s->dropSharedGroups(groups);
            s->setParentList(this);
        }
    }
    if (m_msr)
        m_msr->setParentList(this);
    // Done last, so that a freshly read list starts out unchanged whatever the steps above did.
    m_changed = false;
}

void MsrSketchList::setName(const char16_t* name)
{
    if (sameName(name, objectName()))
        return;
    MsrObject::setName(name);
    markChanged();
}

void MsrSketchList::markChanged()
{
    // The list's own flag is set even when there is no owner to pass the change to.
    m_changed = true;
    if (MsrLayerOwner* o = owner())
        o->markChanged();
}

MsrSketch* MsrSketchList::get(int32_t index) const
{
    if (index < 0 || index >= count())
        throw Ulv::IndexOutOfBoundsException("MsrSketchList::get const");
    // An empty slot raises an exception here, unlike MsrSketch::group, which hands out null. Code
    // that walks a list with possible gaps must expect this.
    MsrSketch* sketch = m_sketches[index];
    if (sketch == nullptr)
        throw Ulv::NullPointerException("MsrSketchList::get const");
    return sketch;
}

void MsrSketchList::clear(bool markModified)
{
    // Noted before the clear, since afterwards the count no longer tells whether anything was
    // removed. Clearing an empty list marks nothing, and the measurement sketch stays in place
    // either way.
    const bool held = count() > 0;
    m_sketches.clear();
    if (held && markModified)
        markChanged();
}

void MsrSketchList::append(MsrSketch* sketch)
{
    if (sketch == nullptr)
        throw Ulv::NullPointerException("MsrSketchList::append");
    // Takes ownership and then links the sketch to this list, so that later changes to it are
    // reported here. The change flag is not set by appending.
    m_sketches.append(std::unique_ptr<MsrSketch>(sketch));
    sketch->setParentList(this);
}

void MsrSketchList::setMeasurementSketch(MsrSketch* sketch)
{
    // Setting the sketch already held must do nothing: a reset with the same pointer could delete
    // the object and keep its address. Any other pointer becomes owned by this list, and null
    // removes the present sketch.
    if (sketch == m_msr.get())
        return;
    m_msr.reset(sketch);
    if (m_msr)
        m_msr->setParentList(this);
}

MsrLayerOwner* MsrSketchList::owner() const
{
    // Null both without a parent and for a parent of another kind, so callers have to test the
    // result.
    return dynamic_cast<MsrLayerOwner*>(m_parent);
}

bool commonLineColor(const MsrSketchGroup& group, uint32_t& colour)
{
    // With no elements the result is true and colour keeps the caller's value, so it needs a
    // sensible value beforehand. For red, red, blue the result is false and colour holds red, the
    // first element's colour.
    bool first = true;
    for (int32_t i = 0; i < group.count(); ++i) {
        const MsrSketchElem* e = group.element(i);
        // An element slot a damaged stream left empty has no colour to differ.
        if (e == nullptr)
            continue;
        if (first) {
            colour = e->lineColor();
            first = false;
        }
        else if (e->lineColor() != colour) {
            return false;
        }
    }
    return true;
}

} // namespace TqnSD
