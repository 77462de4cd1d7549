#include "measurement/MsrCtProfile.h"

#include <QtCore/QDebug>

#include <algorithm>
#include <cstring>
#include <limits>

#include "base/Exceptions.h"
#include "base/geometry/Contour.h"
#include "base/geometry/Elem.h"
#include "base/geometry/PGeometry.h"
#include "base/persistence/PersistentReader.h"
#include "base/persistence/PersistentWriter.h"
#include "base/text/Text.h"
#include "base/xml/XmlHelpers.h"
#include "measurement/MsrModelAccess.h"
#include "measurement/MsrPoly.h"
#include "measurement/PersistHelpers.h"
#include "sketch/CurveListXml.h"
#include "sketch/LibraryItemId.h"
#include "sketch/Profile.h"

namespace TqnSD {

namespace {

constexpr double kMatchTol = 1e-4;

Ulv::Vec3 valueOf(const Ulv::PVec3* v)
{
    return v ? Ulv::Vec3(v->x, v->y, v->z, v->isDerivative) : Ulv::Vec3();
}

// The shape under "profile": its own "minVersion" may be up to 2, which the
// sketch library's record reader (limit 0) would refuse, so the record is
// read here field by field in the same form.
Tqn::Profile readShape(const Tqn::XmlNode* node)
{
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
    , m_begin(new Ulv::PVec3(begin))
    , m_end(new Ulv::PVec3(end))
{
}

MsrCtProfileElem::MsrCtProfileElem(const MsrCtProfileElem& other)
    : Ulv::Persistable(other)
    , m_type(other.m_type)
    , m_layerIdx(other.m_layerIdx)
    , m_polyIdx(other.m_polyIdx)
    , m_begin(new Ulv::PVec3(other.beginPoint()))
    , m_end(new Ulv::PVec3(other.endPoint()))
{
}

MsrCtProfileElem::MsrCtProfileElem(Ulv::PersistentReader& reader)
{
    // Everything is read before anything is kept (see MsrObject).
    const int32_t type = reader.readInt("Type", -1);
    const int32_t layerIdx = reader.readInt("LayerIdx", -1);
    const int32_t polyIdx = reader.readInt("PolyIdx", -1);
    Ulv::PVec3* begin = reader.readOwnedObject<Ulv::PVec3>("BeginPoint", nullptr);
    Ulv::PVec3* end = reader.readOwnedObject<Ulv::PVec3>("EndPoint", nullptr);
    m_type = type;
    m_layerIdx = layerIdx;
    m_polyIdx = polyIdx;
    m_begin = begin;
    m_end = end;
}

MsrCtProfileElem::~MsrCtProfileElem()
{
    delete m_begin;
    delete m_end;
}

void MsrCtProfileElem::definePersistentFields(Ulv::PersistentWriter& writer) const
{
    writer.addField<int32_t>("Type");
    writer.addField<int32_t>("LayerIdx");
    writer.addField<int32_t>("PolyIdx");
    writer.addField<Ulv::PVec3>("BeginPoint");
    writer.addField<Ulv::PVec3>("EndPoint");
}

void MsrCtProfileElem::writePersistentObject(Ulv::PersistentWriter& writer) const
{
    if (!m_begin)
        m_begin = new Ulv::PVec3();
    if (!m_end)
        m_end = new Ulv::PVec3();
    writer.writeInt("Type", m_type);
    writer.writeInt("LayerIdx", m_layerIdx);
    writer.writeInt("PolyIdx", m_polyIdx);
    writer.writeObject("BeginPoint", m_begin);
    writer.writeObject("EndPoint", m_end);
}

Ulv::Vec3 MsrCtProfileElem::beginPoint() const
{
    return valueOf(m_begin);
}

Ulv::Vec3 MsrCtProfileElem::endPoint() const
{
    return valueOf(m_end);
}

bool MsrCtProfileElem::matches(const Ulv::Elem& e) const
{
    if (e.getType() != m_type)
        return false;
    const Ulv::Vec3 b = beginPoint();
    const Ulv::Vec3 n = endPoint();
    const Ulv::Vec3& s = e.getStartPnt();
    const Ulv::Vec3& t = e.getEndPnt();
    return (b.distance(s) <= kMatchTol && n.distance(t) <= kMatchTol)
        || (b.distance(t) <= kMatchTol && n.distance(s) <= kMatchTol);
}

// ---- profile

MsrCtProfile::MsrCtProfile() = default;

MsrCtProfile::MsrCtProfile(const MsrCtProfile& other)
    : Ulv::Persistable(other)
    , m_typeName(Ulv::wcsdup(other.m_typeName))
    , m_lineWidth(other.m_lineWidth)
    , m_color(other.m_color)
    , m_unitPrice(other.m_unitPrice)
    , m_dashPattern(other.m_dashPattern)
    , m_shape(other.m_shape ? std::make_unique<Tqn::Profile>(*other.m_shape) : nullptr)
{
    for (int32_t i = 0; i < other.m_count; ++i) {
        if (other.m_elems[i])
            appendElement(*other.m_elems[i]);
    }
}

MsrCtProfile::MsrCtProfile(Ulv::PersistentReader& reader)
{
    // Everything is read before anything is kept (see MsrObject).
    MsrCtProfileList* parent = reader.readObject<MsrCtProfileList>("Parent", nullptr);
    const int32_t lineWidth = reader.readInt("LineWidth", 1);
    const auto color = static_cast<uint32_t>(reader.readInt("Color", 0));
    const double unitPrice = reader.readDouble("UnitPrice", 0.0);
    int32_t archiveSize = 0;
    char* archive = reader.readStringField("XmlArchive", &archiveSize);
    MsrCtProfileElem** elems = reader.readArrayField<MsrCtProfileElem*>("ElementList", nullptr);
    const int32_t count = elems ? reader.readArrayLength("ElementList", 0) : 0;
    char16_t* typeName = reader.readString("TypeName", nullptr);
    reader.callPostProcess();
    m_parent = parent;
    m_lineWidth = lineWidth;
    m_color = color;
    m_unitPrice = unitPrice;
    m_archive.adoptStored(archive, archiveSize);
    m_elems = elems;
    m_count = elems != nullptr && count > 0 ? count : 0;
    m_capacity = m_count;
    m_typeName = typeName;
}

MsrCtProfile::~MsrCtProfile()
{
    for (int32_t i = 0; i < m_count; ++i)
        delete m_elems[i];
    delete[] m_elems;
    delete[] m_typeName;
}

void MsrCtProfile::definePersistentFields(Ulv::PersistentWriter& writer) const
{
    writer.addField<MsrCtProfileList>("Parent");
    writer.addField<char16_t*>("TypeName");
    writer.addField<int32_t>("LineWidth");
    writer.addField<int32_t>("Color");
    writer.addField<double>("UnitPrice");
    MsrXmlArchive::defineField(writer, "XmlArchive");
    writer.addPersistableArrayField<MsrCtProfileElem>("ElementList");
}

void MsrCtProfile::writePersistentObject(Ulv::PersistentWriter& writer) const
{
    writer.writeObject("Parent", m_parent);
    writer.writeString("TypeName", m_typeName);
    writer.writeInt("LineWidth", m_lineWidth);
    writer.writeInt("Color", static_cast<int32_t>(m_color));
    writer.writeDouble("UnitPrice", m_unitPrice);
    writer.writeArrayField<MsrCtProfileElem*>("ElementList", m_count > 0 ? m_elems : nullptr, m_count);
    // The archive is rebuilt from the profile at every write.
    auto& archive = const_cast<MsrXmlArchive&>(m_archive);
    archive.clear();
    Tqn::XmlDocument& doc = archive.document();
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
    dropRepeatedPointers(m_elems, m_count);
    for (int32_t i = 0; i < m_count; ++i)
        reader.claimOwned(m_elems[i], "MsrCtProfile");
}

void MsrCtProfile::restoreXml()
{
    m_archive.parse();
    const Tqn::XmlDocument& doc = m_archive.document();
    if (const Tqn::XmlNode* node = doc.first_node("profile"))
        m_shape = std::make_unique<Tqn::Profile>(readShape(node));
    if (const Tqn::XmlNode* node = doc.first_node("dashPattern")) {
        Tqn::xmlCheckVersion(node);
        std::vector<double> dash;
        Tqn::xmlReadDoubleList(node, dash);
        m_dashPattern = std::move(dash);
    }
}

MsrCtProfileList* MsrCtProfile::parent() const
{
    return static_cast<MsrCtProfileList*>(m_parent);
}

void MsrCtProfile::setParent(MsrCtProfileList* list)
{
    m_parent = list;
}

void MsrCtProfile::setTypeName(const char16_t* name)
{
    char16_t* copy = Ulv::wcsdup(name);
    delete[] m_typeName;
    m_typeName = copy;
}

void MsrCtProfile::setShape(const Tqn::Profile* shape)
{
    m_shape = shape ? std::make_unique<Tqn::Profile>(*shape) : nullptr;
}

const MsrCtProfileElem& MsrCtProfile::element(int32_t index) const
{
    if (index < 0 || index >= m_count || m_elems[index] == nullptr)
        throw Ulv::IndexOutOfBoundsException("MsrCtProfile::element");
    return *m_elems[index];
}

void MsrCtProfile::appendElement(const MsrCtProfileElem& e)
{
    auto* copy = new MsrCtProfileElem(e);
    try {
        appendOwned(m_elems, m_count, m_capacity, copy);
    }
    catch (...) {
        delete copy;
        throw;
    }
}

bool MsrCtProfile::hasElement(int32_t layerIdx, int32_t polyIdx, const Ulv::Elem& e) const
{
    for (int32_t i = 0; i < m_count; ++i) {
        const MsrCtProfileElem* p = m_elems[i];
        if (p && p->layerIdx() == layerIdx && p->polyIdx() == polyIdx && p->matches(e))
            return true;
    }
    return false;
}

double MsrCtProfile::length() const
{
    const MsrCtProfileList* list = parent();
    const MsrModelAccess* model = list ? list->model() : nullptr;
    return model ? length(*model) : 0.0;
}

double MsrCtProfile::length(const MsrModelAccess& model) const
{
    double total = 0.0;
    for (int32_t i = 0; i < m_count; ++i) {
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
    for (int32_t i = 0; i < other.m_count; ++i) {
        if (other.m_profiles[i])
            append(new MsrCtProfile(*other.m_profiles[i]));
    }
}

MsrCtProfileList::MsrCtProfileList(Ulv::PersistentReader& reader)
{
    Ulv::Persistable* parent = reader.readObject("Parent", static_cast<Ulv::Persistable*>(nullptr));
    // The stored ownership flag is outside input: the list always owns.
    (void)reader.readBool("ProfileListPArrayObjOwner", true);
    MsrCtProfile** profiles = reader.readArrayField<MsrCtProfile*>("ProfileList", nullptr);
    const int32_t count = profiles ? reader.readArrayLength("ProfileList", 0) : 0;
    reader.callPostProcess();
    m_parent = parent;
    m_profiles = profiles;
    m_count = profiles != nullptr && count > 0 ? count : 0;
    m_capacity = m_count;
}

MsrCtProfileList::~MsrCtProfileList()
{
    for (int32_t i = 0; i < m_count; ++i)
        delete m_profiles[i];
    delete[] m_profiles;
}

void MsrCtProfileList::definePersistentFields(Ulv::PersistentWriter& writer) const
{
    const Ulv::PersistentBaseType* model = writer.typeDef().findByName(kModelTypeName);
    if (model == nullptr)
        throw Ulv::OperationNotSupportedException("MsrCtProfileList: no measurement class in the type set");
    writer.addField("Parent", model->type());
    writer.addField<bool>("ProfileListPArrayObjOwner");
    writer.addPersistableArrayField<MsrCtProfile>("ProfileList");
}

void MsrCtProfileList::writePersistentObject(Ulv::PersistentWriter& writer) const
{
    writer.writeObject("Parent", m_parent);
    writer.writeBool("ProfileListPArrayObjOwner", true);
    writer.writeArrayField<MsrCtProfile*>("ProfileList", m_count > 0 ? m_profiles : nullptr, m_count);
}

void MsrCtProfileList::postProcessRead(Ulv::PersistentReader& reader)
{
    dropRepeatedPointers(m_profiles, m_count);
    for (int32_t i = 0; i < m_count; ++i)
        reader.claimOwned(m_profiles[i], "MsrCtProfileList");
    for (int32_t i = 0; i < m_count; ++i) {
        if (m_profiles[i])
            m_profiles[i]->setParent(this);
    }
}

void MsrCtProfileList::restoreXml()
{
    for (int32_t i = 0; i < m_count; ++i) {
        if (m_profiles[i])
            m_profiles[i]->restoreXml();
    }
}

const MsrModelAccess* MsrCtProfileList::model() const
{
    return dynamic_cast<const MsrModelAccess*>(m_parent);
}

MsrCtProfile& MsrCtProfileList::get(int32_t index)
{
    if (index < 0 || index >= m_count || m_profiles[index] == nullptr)
        throw Ulv::IndexOutOfBoundsException("MsrCtProfileList::get");
    return *m_profiles[index];
}

const MsrCtProfile& MsrCtProfileList::get(int32_t index) const
{
    if (index < 0 || index >= m_count || m_profiles[index] == nullptr)
        throw Ulv::IndexOutOfBoundsException("MsrCtProfileList::get const");
    return *m_profiles[index];
}

void MsrCtProfileList::append(MsrCtProfile* profile)
{
    try {
        appendOwned(m_profiles, m_count, m_capacity, profile);
    }
    catch (...) {
        delete profile;
        throw;
    }
    profile->setParent(this);
}

int32_t MsrCtProfileList::findProfile(int32_t layerIdx, int32_t polyIdx, const Ulv::Elem& e) const
{
    for (int32_t i = 0; i < m_count; ++i) {
        if (m_profiles[i] && m_profiles[i]->hasElement(layerIdx, polyIdx, e))
            return i;
    }
    return -1;
}

} // namespace TqnSD
