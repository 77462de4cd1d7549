#include "measurement/calibration/MsrPen.h"

#include <climits>

#include "base/Exceptions.h"
#include "base/Numbers.h"
#include "base/persistence/PersistentReader.h"
#include "base/persistence/PersistentWriter.h"
#include "base/text/Text.h"
#include "measurement/PersistHelpers.h"

namespace TqnSD {

namespace {

// The stored marker for "interpolation error never set"; replaced on reading.
constexpr double kIptMaxErrorUnset = -9999.0;

bool sameText(const char16_t* a, const char16_t* b)
{
    return Ulv::compareWide(a, b) == 0;
}

} // namespace

MsrPen::MsrPen() = default;

MsrPen::MsrPen(double rad, double length, double offset, double horOffset, double verOffset, bool spherical,
    const char16_t* name, bool enabled, int32_t type)
    : MsrObject(name)
    , m_type(type)
    , m_rad(rad)
    , m_length(length)
    , m_offset(offset)
    , m_horOffset(horOffset)
    , m_verOffset(verOffset)
    , m_spherical(spherical)
    , m_propertyMask(0)
    , m_enabled(enabled)
    , m_name(Ulv::wcsdup(name))
{
    if (m_type == NoType)
        typeFromName();
}

MsrPen::MsrPen(const MsrPen& other)
    : MsrObject(other)
    , m_type(other.m_type)
    , m_rad(other.m_rad)
    , m_length(other.m_length)
    , m_offset(other.m_offset)
    , m_horOffset(other.m_horOffset)
    , m_verOffset(other.m_verOffset)
    , m_spherical(other.m_spherical)
    , m_propertyMask(other.m_propertyMask)
    , m_enabled(other.m_enabled)
    , m_iptMinSpread(other.m_iptMinSpread)
    , m_iptMinSpread2(other.m_iptMinSpread2)
    , m_iptMaxError(other.m_iptMaxError)
    , m_name(Ulv::wcsdup(other.m_name))
{
    if (m_type == NoType)
        typeFromName();
}

struct MsrPen::Stored {
    char16_t* objName;
    int32_t type;
    double rad, length, offset, horOffset, verOffset;
    bool spherical;
    int16_t propertyMask;
    bool enabled;
    double iptMinSpread, iptMinSpread2, iptMaxError;
    char16_t* name;
};

MsrPen::Stored MsrPen::readStored(Ulv::PersistentReader& reader)
{
    Stored s {};
    s.type = reader.readInt("Type", NoType);
    s.rad = reader.readDouble("Rad", 1.0);
    s.length = reader.readDouble("Length", 0.0);
    s.offset = reader.readDouble("Offset", 0.0);
    s.horOffset = reader.readDouble("HorOffset", 0.0);
    s.verOffset = reader.readDouble("VerOffset", 0.0);
    s.spherical = reader.readBool("Spherical", true);
    s.propertyMask = reader.readShort("PropertyMask", 0);
    s.enabled = reader.readBool("Enabled", true);
    s.iptMinSpread = reader.readDouble("IptMinSpread", 0.0);
    s.iptMinSpread2 = reader.readDouble("IptMinSpread2", 0.0);
    s.iptMaxError = reader.readDouble("IptMaxError", kIptMaxErrorUnset);
    s.name = reader.readString("Name", nullptr);
    s.objName = reader.readString("ObjName", nullptr);
    return s;
}

MsrPen::MsrPen(Ulv::PersistentReader& reader)
    : MsrPen(readStored(reader))
{
}

MsrPen::MsrPen(const Stored& s)
    : MsrObject(s.objName, Adopt {})
    , m_type(s.type)
    , m_rad(s.rad)
    , m_length(s.length)
    , m_offset(s.offset)
    , m_horOffset(s.horOffset)
    , m_verOffset(s.verOffset)
    , m_spherical(s.spherical)
    , m_propertyMask(static_cast<uint16_t>(s.propertyMask))
    , m_enabled(s.enabled)
    , m_iptMinSpread(s.iptMinSpread)
    , m_iptMinSpread2(s.iptMinSpread2)
    , m_iptMaxError(s.iptMaxError)
    , m_name(s.name)
{
    if (m_type == NoType)
        typeFromName();
    if (Ulv::exactlyEqual(m_iptMaxError, kIptMaxErrorUnset))
        m_iptMaxError = m_length * 0.01;
}

MsrPen::~MsrPen()
{
    delete[] m_name;
}

void MsrPen::definePersistentFields(Ulv::PersistentWriter& writer) const
{
    MsrObject::definePersistentFields(writer);
    writer.addField<int32_t>("Type");
    writer.addField<double>("Rad");
    writer.addField<double>("Length");
    writer.addField<double>("Offset");
    writer.addField<double>("HorOffset");
    writer.addField<double>("VerOffset");
    writer.addField<bool>("Spherical");
    writer.addField<int16_t>("PropertyMask");
    writer.addField<char16_t*>("Name");
    writer.addField<bool>("Enabled");
    writer.addField<double>("IptMinSpread");
    writer.addField<double>("IptMinSpread2");
    writer.addField<double>("IptMaxError");
}

void MsrPen::writePersistentObject(Ulv::PersistentWriter& writer) const
{
    MsrObject::writePersistentObject(writer);
    writer.writeInt("Type", m_type);
    writer.writeDouble("Rad", m_rad);
    writer.writeDouble("Length", m_length);
    writer.writeDouble("Offset", m_offset);
    writer.writeDouble("HorOffset", m_horOffset);
    writer.writeDouble("VerOffset", m_verOffset);
    writer.writeBool("Spherical", m_spherical);
    writer.writeShort("PropertyMask", static_cast<int16_t>(m_propertyMask));
    writer.writeString("Name", m_name);
    writer.writeBool("Enabled", m_enabled);
    writer.writeDouble("IptMinSpread", m_iptMinSpread);
    writer.writeDouble("IptMinSpread2", m_iptMinSpread2);
    writer.writeDouble("IptMaxError", m_iptMaxError);
}

void MsrPen::setName(const char16_t* name)
{
    if (sameText(name, m_name))
        return;
    char16_t* copy = Ulv::wcsdup(name);
    delete[] m_name;
    m_name = copy;
}

void MsrPen::assign(const MsrPen& other)
{
    if (&other == this)
        return;
    setObjectName(other.m_objName);
    char16_t* copy = Ulv::wcsdup(other.m_name);
    delete[] m_name;
    m_name = copy;
    m_type = other.m_type;
    m_rad = other.m_rad;
    m_length = other.m_length;
    m_offset = other.m_offset;
    m_horOffset = other.m_horOffset;
    m_verOffset = other.m_verOffset;
    m_spherical = other.m_spherical;
    m_propertyMask = other.m_propertyMask;
    m_enabled = other.m_enabled;
    m_iptMinSpread = other.m_iptMinSpread;
    m_iptMinSpread2 = other.m_iptMinSpread2;
    m_iptMaxError = other.m_iptMaxError;
}

void MsrPen::typeFromName()
{
    if (m_name == nullptr) {
        m_type = NoType;
        return;
    }
    if (sameText(m_name, u"Pointer"))
        m_type = Pointer;
    else if (sameText(m_name, u"Scanner"))
        m_type = Scanner;
    else if (sameText(m_name, u"Toucher"))
        m_type = Toucher;
    else if (m_propertyMask & 1u)
        m_type = SmartPen;
    else if (m_propertyMask & 2u)
        m_type = Laser;
    else
        m_type = NoType;
}

bool MsrPen::isPointerOrScanner() const
{
    if (m_name == nullptr)
        return false;
    return Ulv::wcsCompare(m_name, u"Pointer") == 0 || Ulv::wcsCompare(m_name, u"Scanner") == 0;
}

bool MsrPen::isEqual(const MsrPen& other) const
{
    return m_type == other.m_type && sameText(m_name, other.m_name) && Ulv::exactlyEqual(m_rad, other.m_rad)
        && Ulv::exactlyEqual(m_length, other.m_length) && Ulv::exactlyEqual(m_offset, other.m_offset)
        && Ulv::exactlyEqual(m_horOffset, other.m_horOffset) && Ulv::exactlyEqual(m_verOffset, other.m_verOffset)
        && m_spherical == other.m_spherical && m_propertyMask == other.m_propertyMask && m_enabled == other.m_enabled
        && Ulv::exactlyEqual(m_iptMaxError, other.m_iptMaxError)
        && Ulv::exactlyEqual(m_iptMinSpread, other.m_iptMinSpread)
        && Ulv::exactlyEqual(m_iptMinSpread2, other.m_iptMinSpread2);
}

// ---- MsrPenList ----

MsrPenList::MsrPenList(const MsrPenList& other)
    : Ulv::Persistable(other)
{
    if (other.m_capacity > 0) {
        m_pens = new MsrPen*[static_cast<size_t>(other.m_capacity)]();
        m_capacity = other.m_capacity;
    }
    for (int32_t i = 0; i < other.m_count; ++i) {
        m_pens[i] = other.m_pens[i] ? new MsrPen(*other.m_pens[i]) : nullptr;
        m_count = i + 1;
    }
}

MsrPenList::MsrPenList(Ulv::PersistentReader& reader)
    : m_pens(reader.readArrayField<MsrPen*>("List", nullptr))
    , m_count(reader.readArrayLength("List", 0))
{
    if (m_pens == nullptr || m_count < 0)
        m_count = 0;
    m_capacity = m_count;
    reader.callPostProcess();
}

void MsrPenList::postProcessRead(Ulv::PersistentReader& reader)
{
    dropRepeatedPointers(m_pens, m_count);
    for (int32_t i = 0; i < m_count; ++i)
        reader.claimOwned(m_pens[i], "MsrPenList");
}

MsrPenList::~MsrPenList()
{
    for (int32_t i = 0; i < m_count; ++i)
        delete m_pens[i];
    delete[] m_pens;
}

void MsrPenList::definePersistentFields(Ulv::PersistentWriter& writer) const
{
    writer.addPersistableArrayField<MsrPen>("List");
}

void MsrPenList::writePersistentObject(Ulv::PersistentWriter& writer) const
{
    writer.writeArrayField<MsrPen*>("List", m_count > 0 ? m_pens : nullptr, m_count);
}

void MsrPenList::checkIndex(int32_t index, const char* where) const
{
    if (index < 0 || index >= m_count)
        throw Ulv::IndexOutOfBoundsException(where);
    if (m_pens[index] == nullptr)
        throw Ulv::IllegalStateException(where);
}

MsrPen& MsrPenList::operator[](int32_t index)
{
    checkIndex(index, "MsrPenList::operator[]");
    return *m_pens[index];
}

const MsrPen& MsrPenList::operator[](int32_t index) const
{
    checkIndex(index, "MsrPenList::operator[]");
    return *m_pens[index];
}

void MsrPenList::reserveExactly(int32_t capacity)
{
    if (capacity <= m_capacity)
        return;
    auto** grown = new MsrPen*[static_cast<size_t>(capacity)]();
    for (int32_t i = 0; i < m_count; ++i)
        grown[i] = m_pens[i];
    delete[] m_pens;
    m_pens = grown;
    m_capacity = capacity;
}

void MsrPenList::add(const MsrPen& pen)
{
    if (m_count >= m_capacity) {
        if (m_capacity > INT32_MAX - 4)
            throw Ulv::IllegalStateException("MsrPenList::add");
        reserveExactly(m_capacity + 4);
    }
    m_pens[m_count] = new MsrPen(pen);
    ++m_count;
    shareOffset(m_count - 1);
}

void MsrPenList::remove(int32_t index)
{
    if (index < 0 || index >= m_count)
        throw Ulv::IndexOutOfBoundsException("MsrPenList::remove");
    delete m_pens[index];
    for (int32_t i = index + 1; i < m_count; ++i)
        m_pens[i - 1] = m_pens[i];
    --m_count;
    m_pens[m_count] = nullptr;
}

void MsrPenList::assign(const MsrPenList& other)
{
    if (&other == this)
        return;
    if (m_capacity < other.m_count)
        reserveExactly(other.m_count);
    for (int32_t i = other.m_count; i < m_count; ++i) {
        delete m_pens[i];
        m_pens[i] = nullptr;
    }
    const int32_t common = m_count < other.m_count ? m_count : other.m_count;
    for (int32_t i = 0; i < common; ++i) {
        const MsrPen* source = other.m_pens[i];
        if (source == nullptr) {
            delete m_pens[i];
            m_pens[i] = nullptr;
        }
        else if (m_pens[i] == nullptr) {
            m_pens[i] = new MsrPen(*source);
        }
        else {
            m_pens[i]->assign(*source);
        }
    }
    for (int32_t i = m_count; i < other.m_count; ++i) {
        m_pens[i] = other.m_pens[i] ? new MsrPen(*other.m_pens[i]) : nullptr;
    }
    m_count = other.m_count;
}

void MsrPenList::shareOffset(int32_t index)
{
    if (index < 0 || index >= m_count || m_pens[index] == nullptr || !m_pens[index]->isPointerOrScanner())
        return;
    const double offset = m_pens[index]->offset();
    for (int32_t i = 0; i < m_count; ++i) {
        if (i != index && m_pens[i] != nullptr && m_pens[i]->isPointerOrScanner())
            m_pens[i]->setOffset(offset);
    }
}

bool MsrPenList::isEqual(const MsrPenList& other) const
{
    if (m_count != other.m_count)
        return false;
    for (int32_t i = 0; i < m_count; ++i) {
        const MsrPen* a = m_pens[i];
        const MsrPen* b = other.m_pens[i];
        if ((a == nullptr) != (b == nullptr))
            return false;
        if (a != nullptr && !a->isEqual(*b))
            return false;
    }
    return true;
}

} // namespace TqnSD
