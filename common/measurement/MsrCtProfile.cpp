/*
 * Records which contour elements of a measurement carry which countertop edge profile, saves and
 * loads that, and adds up the profiled lengths. A list owns its profiles and a profile owns its
 * elements, while the links back up to list and measurement are plain pointers. Loading takes
 * three steps: the field tables read the raw fields, the postProcessRead hooks settle ownership,
 * parents and end points, and restoreXml turns the XML archive into shape and dash pattern. Saving
 * rebuilds that archive from those two. Lookups and lengths compare the stored type and ends with
 * the contour's elements.
 */
#include "measurement/MsrCtProfile.h"

#include <QtCore/QDebug>

#include <algorithm>
#include <cstring>
#include <limits>

#include "base/Exceptions.h"
#include "base/geometry/Contour.h"
#include "base/geometry/Elem.h"
#include "base/geometry/PGeometry.h"
#include "base/persistence/FieldTable.h"
#include "base/persistence/PersistentReader.h"
#include "base/persistence/PersistentWriter.h"
#include "base/text/Text.h"
#include "base/xml/XmlHelpers.h"
#include "measurement/MsrModelAccess.h"
#include "measurement/MsrPoly.h"
#include "sketch/CurveListXml.h"
#include "sketch/LibraryItemId.h"
#include "sketch/Profile.h"

namespace TqnSD {

namespace {

// Largest distance at which two ends still count as the same point, in the units of the
// coordinates. An end stored at x = 600 fits one at 600.00005 (off by 0.00005) but not one at
// 600.001.
constexpr double kMatchTol = 1e-4;

// Takes the coordinates and the derivative flag out of a persistent point as a plain value, so
// that nothing of the persistent object itself is handed on. Null gives a default Vec3.
Ulv::Vec3 valueOf(const Ulv::PVec3* v)
{
    return v ? Ulv::Vec3(v->x, v->y, v->z, v->isDerivative) : Ulv::Vec3();
}

// The shape under "profile": its own "minVersion" may be up to 2, which the
// sketch library's record reader (limit 0) would refuse, so the record is
// read here field by field in the same form.
Tqn::Profile readShape(const Tqn::XmlNode* node)
{
    // The shape's own node goes through the wider version check; the "properties" and "curves"
    // nodes below it go through xmlCheckVersion, as "dashPattern" does in restoreXml.
    Tqn::xmlCheckVersion2(node);
    Tqn::Profile shape;
    shape.id = Tqn::xmlReadLibraryRef(node);
    shape.name = Tqn::xmlReadChildString(node, "name");
    const Tqn::XmlNode* props = Tqn::xmlChild(node, "properties");
    Tqn::xmlCheckVersion(props);
    Tqn::xmlReadList(props, shape.properties, [](const Tqn::XmlNode* n) { return Tqn::xmlReadProperty(n); });
    const Tqn::XmlNode* curves = Tqn::xmlChild(node, "curves");
    Tqn::xmlCheckVersion(curves);
    Tqn::xmlReadList(curves, shape.curves, [](const Tqn::XmlNode* n) { return Tqn::xmlReadCompositeCurve(n); });
    return shape;
}

} // namespace

// ---- element

MsrCtProfileElem::MsrCtProfileElem(
    int32_t type, int32_t layerIdx, int32_t polyIdx, const Ulv::Vec3& begin, const Ulv::Vec3& end)
    : m_type(type)
    , m_layerIdx(layerIdx)
    , m_polyIdx(polyIdx)
    , m_begin(begin)
    , m_end(end)
    , m_hasBegin(true)
    , m_hasEnd(true)
{
}

// The copy takes the end values and their flags but not the stored point handles, which stay
// empty: they only carry the points from the field read to postProcessRead.
MsrCtProfileElem::MsrCtProfileElem(const MsrCtProfileElem& other)
    : Ulv::Persistable(other)
    , m_type(other.m_type)
    , m_layerIdx(other.m_layerIdx)
    , m_polyIdx(other.m_polyIdx)
    , m_begin(valueOf(&other.m_begin))
    , m_end(valueOf(&other.m_end))
    , m_hasBegin(other.m_hasBegin)
    , m_hasEnd(other.m_hasEnd)
{
}

MsrCtProfileElem::MsrCtProfileElem(Ulv::PersistentReader& reader)
{
    // This does not fill m_begin and m_end. What the stream held goes into the stored handles, and
    // until postProcessRead has run both flags are false, so beginPoint() and endPoint() give null
    // and matches() fails.
    fields().read(reader, *this);
    reader.callPostProcess();
}

const Ulv::FieldTable<MsrCtProfileElem>& MsrCtProfileElem::fields()
{
    using E = MsrCtProfileElem;
    // The ends are written from the values the element holds, so that an element without
    // stored points still writes two (zero) point objects; what a stream held is read into
    // the stored handles and taken over in postProcessRead.
    static const auto table
        = Ulv::FieldTable<E>()
              .value("Type", &E::m_type, -1)
              .value("LayerIdx", &E::m_layerIdx, -1)
              .value("PolyIdx", &E::m_polyIdx, -1)
              .custom(
                  { "BeginPoint" }, [](Ulv::PersistentWriter& w) { w.addField<Ulv::PVec3>("BeginPoint"); },
                  [](Ulv::PersistentReader& r, E& e) {
                      e.m_storedBegin = r.readOwned<Ulv::PVec3>("BeginPoint", nullptr);
                  },
                  [](Ulv::PersistentWriter& w, const E& e) { w.writeObject("BeginPoint", &e.m_begin); })
              .custom(
                  { "EndPoint" }, [](Ulv::PersistentWriter& w) { w.addField<Ulv::PVec3>("EndPoint"); },
                  [](Ulv::PersistentReader& r, E& e) { e.m_storedEnd = r.readOwned<Ulv::PVec3>("EndPoint", nullptr); },
                  [](Ulv::PersistentWriter& w, const E& e) { w.writeObject("EndPoint", &e.m_end); });
    return table;
}

void MsrCtProfileElem::definePersistentFields(Ulv::PersistentWriter& writer) const
{
    fields().define(writer);
}

void MsrCtProfileElem::writePersistentObject(Ulv::PersistentWriter& writer) const
{
    fields().write(writer, *this);
}

void MsrCtProfileElem::postProcessRead(Ulv::PersistentReader&)
{
    // The point objects are complete only now; copying their values allocates nothing.
    m_hasBegin = bool(m_storedBegin);
    // The flags record whether the stream held the point, since a missing one leaves a default
    // value that looks like a real position. With one end missing the element matches nothing:
    // length() adds nothing for it, and updatePoly removes it once it is called for the element's
    // polyline.
    m_hasEnd = bool(m_storedEnd);
    if (m_storedBegin)
        m_begin = valueOf(m_storedBegin.get());
    if (m_storedEnd)
        m_end = valueOf(m_storedEnd.get());
}

// Only the type and the two ends are compared, so whatever else sets two elements apart does not
// count here. Both ends must fit within the same orientation: stored (0,0)-(600,0) matches a
// contour element (600,0)-(0,0), but not (0,0)-(0,600), where one end alone fits.
bool MsrCtProfileElem::matches(const Ulv::Elem& e) const
{
    // An element without its ends names no piece of a contour.
    if (e.getType() != m_type || !m_hasBegin || !m_hasEnd)
        return false;
    const Ulv::Vec3& b = m_begin;
    const Ulv::Vec3& n = m_end;
    const Ulv::Vec3& s = e.getStartPnt();
    const Ulv::Vec3& t = e.getEndPnt();
    return (b.distance(s) <= kMatchTol && n.distance(t) <= kMatchTol)
        || (b.distance(t) <= kMatchTol && n.distance(s) <= kMatchTol);
}

// ---- profile

MsrCtProfile::MsrCtProfile() = default;

// Defined here because the header only declares Tqn::Profile: the unique_ptr to the shape can be
// destroyed only where that type is complete. Defaulting the destructor in the header would not
// compile for its users.
MsrCtProfile::~MsrCtProfile() = default;

// The shape is copied in depth. The archive can start empty because storeArchive fills it from the
// shape and the dash pattern at the next write. The parent stays null until a list appends the
// copy.
MsrCtProfile::MsrCtProfile(const MsrCtProfile& other)
    : Ulv::Persistable(other)
    , m_typeName(other.m_typeName)
    , m_lineWidth(other.m_lineWidth)
    , m_color(other.m_color)
    , m_unitPrice(other.m_unitPrice)
    , m_dashPattern(other.m_dashPattern)
    , m_shape(other.m_shape ? std::make_unique<Tqn::Profile>(*other.m_shape) : nullptr)
{
    // Empty slots are not carried over, so indexes may differ between the two profiles: slots (a,
    // null, b) become (a, b), and b moves from index 2 to index 1.
    for (int32_t i = 0; i < other.m_elems.size(); ++i) {
        if (other.m_elems[i])
            appendElement(*other.m_elems[i]);
    }
}

MsrCtProfile::MsrCtProfile(Ulv::PersistentReader& reader)
{
    // After this the archive is still unparsed, so the shape is null and the dash pattern empty
    // until restoreXml has been called.
    fields().read(reader, *this);
    reader.callPostProcess();
}

const Ulv::FieldTable<MsrCtProfile>& MsrCtProfile::fields()
{
    using P = MsrCtProfile;
    // Built once, at the first call, and then shared by defining, reading and writing, so a
    // field's name and type have to be changed here only. A member without an entry, such as the
    // shape, is not stored as a field of its own.
    static const auto table
        = Ulv::FieldTable<P>()
              .reference("Parent", &P::m_parent, nullptr)
              .text("TypeName", &P::m_typeName, nullptr)
              .value("LineWidth", &P::m_lineWidth, 1)
              // Stored as a signed 32-bit integer.
              .custom(
                  { "Color" }, [](Ulv::PersistentWriter& w) { w.addField<int32_t>("Color"); },
                  [](Ulv::PersistentReader& r, P& p) { p.m_color = static_cast<uint32_t>(r.readInt("Color", 0)); },
                  [](Ulv::PersistentWriter& w, const P& p) { w.writeInt("Color", static_cast<int32_t>(p.m_color)); })
              .value("UnitPrice", &P::m_unitPrice, 0.0)
              // The archive is rebuilt from the profile at every write.
              .custom(
                  { "XmlArchive" }, [](Ulv::PersistentWriter& w) { MsrXmlArchive::defineField(w, "XmlArchive"); },
                  [](Ulv::PersistentReader& r, P& p) {
                      // The archive text is only handed over here. Parsing it is left to
                      // restoreXml, which runs after the whole file has been read.
                      int32_t size = 0;
                      char* stored = r.readStringField("XmlArchive", &size);
                      p.m_archive.adoptStored(stored, size);
                  },
                  [](Ulv::PersistentWriter& w, const P& p) { p.storeArchive(w); })
              // An empty list is stored as no array.
              .custom(
                  { "ElementList" },
                  [](Ulv::PersistentWriter& w) { w.addPersistableArrayField<MsrCtProfileElem>("ElementList"); },
                  [](Ulv::PersistentReader& r, P& p) { p.m_elems.read(r, "ElementList"); },
                  [](Ulv::PersistentWriter& w, const P& p) { p.m_elems.write(w, "ElementList"); });
    return table;
}

void MsrCtProfile::definePersistentFields(Ulv::PersistentWriter& writer) const
{
    fields().define(writer);
}

void MsrCtProfile::writePersistentObject(Ulv::PersistentWriter& writer) const
{
    fields().write(writer, *this);
}

// The archive is made from m_shape and m_dashPattern alone, not from the text that was read. A
// profile that came from a stream must therefore have been through restoreXml before it is
// written, or its stored shape and dash pattern would be missing from the new archive.
void MsrCtProfile::storeArchive(Ulv::PersistentWriter& writer) const
{
    // Writing is const for the caller, yet it replaces the contents of m_archive. Do not keep
    // pointers to nodes of archive() across a write.
    auto& archive = const_cast<MsrXmlArchive&>(m_archive);
    // Without this a second write would append its nodes after those of the first, and restoreXml,
    // which takes the first node of a name, would find the old data.
    archive.clear();
    Tqn::XmlDocument& doc = archive.document();
    // No shape means no "profile" node at all, and restoreXml then leaves the shape as it is. The
    // "dashPattern" node is written in either case, even for an empty pattern.
    if (m_shape) {
        Tqn::XmlNode* node = Tqn::xmlAppendChild(doc, &doc, "profile");
        Tqn::xmlWriteVersion2Min2(doc, node);
        Tqn::xmlWriteProfile(doc, node, *m_shape);
    }
    Tqn::xmlWriteDoubleList(doc, Tqn::xmlAppendChild(doc, &doc, "dashPattern"), m_dashPattern);
    archive.store(writer, "XmlArchive");
}

void MsrCtProfile::postProcessRead(Ulv::PersistentReader& reader)
{
    // A damaged stream may list one element twice: the repeat is dropped (a copy
    // made here would leak should a later hook fail the read). An element that
    // another profile also lists would be deleted twice: that fails the read.
    // The points of an element are owning references, checked as they are read.
    m_elems.dropRepeats();
    m_elems.claimAll(reader, "MsrCtProfile");
}

// Must run after the fields have been read, as it parses the text they left in the archive. A node
// that is absent leaves its member unchanged.
void MsrCtProfile::restoreXml()
{
    m_archive.parse();
    const Tqn::XmlDocument& doc = m_archive.document();
    // The new shape is complete before it replaces the old one, so an exception thrown while
    // reading the node leaves m_shape as it was.
    if (const Tqn::XmlNode* node = doc.first_node("profile"))
        m_shape = std::make_unique<Tqn::Profile>(readShape(node));
    if (const Tqn::XmlNode* node = doc.first_node("dashPattern")) {
        Tqn::xmlCheckVersion(node);
        // Read into a local vector for the same reason: m_dashPattern changes only once the whole
        // list has been read.
        std::vector<double> dash;
        Tqn::xmlReadDoubleList(node, dash);
        m_dashPattern = std::move(dash);
    }
}

MsrCtProfileList* MsrCtProfile::parent() const
{
    return m_parent;
}

void MsrCtProfile::setParent(MsrCtProfileList* list)
{
    m_parent = list;
}

void MsrCtProfile::setTypeName(const char16_t* name)
{
    m_typeName = name;
}

// Takes a copy, so the caller keeps its own object; null removes the shape. The copy is made
// before the old shape is released, so the argument may be the profile's current shape(). The list
// is not marked as changed here.
void MsrCtProfile::setShape(const Tqn::Profile* shape)
{
    m_shape = shape ? std::make_unique<Tqn::Profile>(*shape) : nullptr;
}

// An empty slot throws just like an index outside the list, so a loop up to elementCount() can
// still meet the exception. The loops in this class read m_elems directly and skip null instead.
const MsrCtProfileElem& MsrCtProfile::element(int32_t index) const
{
    if (index < 0 || index >= m_elems.size() || m_elems[index] == nullptr)
        throw Ulv::IndexOutOfBoundsException("MsrCtProfile::element");
    return *m_elems[index];
}

// Stores a copy as it is: no search for a duplicate, no removal from other profiles, no change
// mark. addElement does all three.
void MsrCtProfile::appendElement(const MsrCtProfileElem& e)
{
    m_elems.append(std::make_unique<MsrCtProfileElem>(e));
}

bool MsrCtProfile::hasElement(int32_t layerIdx, int32_t polyIdx, const Ulv::Elem& e) const
{
    for (int32_t i = 0; i < m_elems.size(); ++i) {
        const MsrCtProfileElem* p = m_elems[i];
        if (p && p->layerIdx() == layerIdx && p->polyIdx() == polyIdx && p->matches(e))
            return true;
    }
    return false;
}

// Reaches the measurement through the list, so a profile that has not been appended, or whose list
// has no measurement as parent, gives 0.
double MsrCtProfile::length() const
{
    const MsrCtProfileList* list = parent();
    const MsrModelAccess* model = list ? list->model() : nullptr;
    return model ? length(*model) : 0.0;
}

// Lengths come from the measurement's contours, not from the stored ends, so the result follows
// the element's real course. Two elements that match contour pieces of 600 and 400 give 1000; a
// third that matches nothing adds 0.
double MsrCtProfile::length(const MsrModelAccess& model) const
{
    double total = 0.0;
    for (int32_t i = 0; i < m_elems.size(); ++i) {
        const MsrCtProfileElem* p = m_elems[i];
        if (p == nullptr)
            continue;
        const MsrPoly* poly = nullptr;
        try {
            poly = model.poly(p->layerIdx(), p->polyIdx());
        }
        catch (const Ulv::IndexOutOfBoundsException& e) {
            // One bad stored index must not hide the length of the others.
            qWarning("MsrCtProfile::length: element %d names layer %d, polyline %d outside the measurement (%s)",
                static_cast<int>(i), static_cast<int>(p->layerIdx()), static_cast<int>(p->polyIdx()), e.what());
            continue;
        }
        catch (const Ulv::IllegalStateException& e) {
            qWarning("MsrCtProfile::length: element %d names an empty slot (%s)", static_cast<int>(i), e.what());
            continue;
        }
        if (poly == nullptr || poly->contour() == nullptr)
            continue;
        for (auto it = const_cast<Ulv::Contour*>(poly->contour())->elements().begin(); !it.atEnd(); it.next()) {
            const Ulv::Elem* e = it->get();
            if (e && p->matches(*e)) {
                total += e->length();
                // One profile element stands for one contour element: the first match counts, and
                // a second one with the same ends must not be added on top.
                break;
            }
        }
    }
    return total;
}

// ---- list

MsrCtProfileList::MsrCtProfileList(const MsrCtProfileList& other)
    : Ulv::Persistable(other)
    , m_parent(other.m_parent)
{
    // append makes this new list the parent of the copies. Empty slots are left out, and the
    // modified flag starts as false whatever the source had.
    for (int32_t i = 0; i < other.m_profiles.size(); ++i) {
        if (other.m_profiles[i])
            append(new MsrCtProfile(*other.m_profiles[i]));
    }
}

MsrCtProfileList::MsrCtProfileList(Ulv::PersistentReader& reader)
{
    fields().read(reader, *this);
    reader.callPostProcess();
}

const Ulv::FieldTable<MsrCtProfileList>& MsrCtProfileList::fields()
{
    using L = MsrCtProfileList;
    static const auto table
        = Ulv::FieldTable<L>()
              // Declared with the measurement's class, which only the type set knows.
              .custom(
                  { "Parent" }, [](Ulv::PersistentWriter& w) { defineModelParent(w, "MsrCtProfileList"); },
                  [](Ulv::PersistentReader& r, L& l) {
                      l.m_parent = r.readObject("Parent", static_cast<Ulv::Persistable*>(nullptr));
                  },
                  [](Ulv::PersistentWriter& w, const L& l) { w.writeObject("Parent", l.m_parent); })
              // The stored ownership flag is outside input: the list always owns.
              .custom(
                  { "ProfileListPArrayObjOwner" },
                  [](Ulv::PersistentWriter& w) { w.addField<bool>("ProfileListPArrayObjOwner"); },
                  [](Ulv::PersistentReader& r, L&) { (void)r.readBool("ProfileListPArrayObjOwner", true); },
                  [](Ulv::PersistentWriter& w, const L&) { w.writeBool("ProfileListPArrayObjOwner", true); })
              // An empty list is stored as no array.
              .custom(
                  { "ProfileList" },
                  [](Ulv::PersistentWriter& w) { w.addPersistableArrayField<MsrCtProfile>("ProfileList"); },
                  [](Ulv::PersistentReader& r, L& l) { l.m_profiles.read(r, "ProfileList"); },
                  [](Ulv::PersistentWriter& w, const L& l) { l.m_profiles.write(w, "ProfileList"); });
    return table;
}

void MsrCtProfileList::definePersistentFields(Ulv::PersistentWriter& writer) const
{
    fields().define(writer);
}

void MsrCtProfileList::writePersistentObject(Ulv::PersistentWriter& writer) const
{
    fields().write(writer, *this);
}

void MsrCtProfileList::postProcessRead(Ulv::PersistentReader& reader)
{
    // Repeats go before the claim, so that a profile listed twice is claimed once and later
    // deleted once.
    m_profiles.dropRepeats();
    m_profiles.claimAll(reader, "MsrCtProfileList");
    // Whatever parent reference the stream held for a profile is replaced by this list, so that
    // parent() leads to the list that really owns it.
    for (int32_t i = 0; i < m_profiles.size(); ++i) {
        if (m_profiles[i])
            m_profiles[i]->setParent(this);
    }
}

void MsrCtProfileList::restoreXml()
{
    for (int32_t i = 0; i < m_profiles.size(); ++i) {
        if (m_profiles[i])
            m_profiles[i]->restoreXml();
    }
}

// The parent is held as a plain Persistable, so its polylines are looked for with a run-time cast.
// No parent, or one of another class, gives null; length() then returns 0 and updatePoly does
// nothing.
const MsrModelAccess* MsrCtProfileList::model() const
{
    return dynamic_cast<const MsrModelAccess*>(m_parent);
}

// An empty slot counts as out of range too, so the returned reference always names a real profile.
// It ends with the profile, for instance at clear().
MsrCtProfile& MsrCtProfileList::get(int32_t index)
{
    if (index < 0 || index >= m_profiles.size() || m_profiles[index] == nullptr)
        throw Ulv::IndexOutOfBoundsException("MsrCtProfileList::get");
    return *m_profiles[index];
}

const MsrCtProfile& MsrCtProfileList::get(int32_t index) const
{
    if (index < 0 || index >= m_profiles.size() || m_profiles[index] == nullptr)
        throw Ulv::IndexOutOfBoundsException("MsrCtProfileList::get const");
    return *m_profiles[index];
}

void MsrCtProfileList::append(MsrCtProfile* profile)
{
    // Ownership is taken first, so the profile is deleted if the list cannot grow. The raw pointer
    // stays usable after the move, because the list then holds the object; it must not be null, as
    // its parent is set through it.
    std::unique_ptr<MsrCtProfile> owned(profile);
    m_profiles.append(std::move(owned));
    profile->setParent(this);
}

int32_t MsrCtProfileList::findProfile(int32_t layerIdx, int32_t polyIdx, const Ulv::Elem& e) const
{
    for (int32_t i = 0; i < m_profiles.size(); ++i) {
        if (m_profiles[i] && m_profiles[i]->hasElement(layerIdx, polyIdx, e))
            return i;
    }
    return -1;
}

} // namespace TqnSD
