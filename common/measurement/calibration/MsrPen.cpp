/*
 * Stores, copies, compares and persists single pens and the list that owns them. A static field
 * table per class drives declaring, reading and writing, so the three stay in step; values that
 * depend on other fields are filled in after the table has been read. The list stores copies of
 * the pens passed to it, and add and replace then give all pointer and scanner pens one common
 * offset. Copying or assigning a whole list takes the offsets as they stand.
 */
#include "measurement/calibration/MsrPen.h"

#include <climits>
#include <memory>

#include "base/Exceptions.h"
#include "base/Numbers.h"
#include "base/persistence/FieldTable.h"
#include "base/persistence/PersistentReader.h"
#include "base/persistence/PersistentWriter.h"
#include "base/text/Text.h"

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
    , m_name(name)
{
    // The property mask is still 0 here, so the derivation can only give Pointer, Scanner, Toucher
    // or NoType. A mask set later does not change the type by itself.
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
    , m_name(other.m_name)
{
    // A copy can differ from its source: a pen of NoType with mask 2 and a name outside the three
    // known ones becomes Laser in the copy, while assign would leave it NoType.
    if (m_type == NoType)
        typeFromName();
}

const Ulv::FieldTable<MsrPen>& MsrPen::fields()
{
    // Built once, on first use. The defaults match the member initializers except for IptMaxError,
    // whose marker lets the reading constructor notice that no value was stored.
    static const auto table
        = Ulv::FieldTable<MsrPen>()
              .value("Type", &MsrPen::m_type, static_cast<int32_t>(NoType))
              .value("Rad", &MsrPen::m_rad, 1.0)
              .value("Length", &MsrPen::m_length, 0.0)
              .value("Offset", &MsrPen::m_offset, 0.0)
              .value("HorOffset", &MsrPen::m_horOffset, 0.0)
              .value("VerOffset", &MsrPen::m_verOffset, 0.0)
              .value("Spherical", &MsrPen::m_spherical, true)
              .custom(
                  { "PropertyMask" }, [](Ulv::PersistentWriter& w) { w.addField<int16_t>("PropertyMask"); },
                  [](Ulv::PersistentReader& r, MsrPen& o) {
                      // The stream holds a signed 16-bit value; the casts keep the bit pattern, so
                      // mask 0x8000 is written as -32768 and read back as 0x8000.
                      o.m_propertyMask = static_cast<uint16_t>(r.readShort("PropertyMask", 0));
                  },
                  [](Ulv::PersistentWriter& w, const MsrPen& o) {
                      w.writeShort("PropertyMask", static_cast<int16_t>(o.m_propertyMask));
                  })
              .text("Name", &MsrPen::m_name, nullptr)
              .value("Enabled", &MsrPen::m_enabled, true)
              .value("IptMinSpread", &MsrPen::m_iptMinSpread, 0.0)
              .value("IptMinSpread2", &MsrPen::m_iptMinSpread2, 0.0)
              .value("IptMaxError", &MsrPen::m_iptMaxError, kIptMaxErrorUnset);
    return table;
}

MsrPen::MsrPen(Ulv::PersistentReader& reader)
    : MsrObject(reader)
{
    // The fields must be read first: the type depends on name and mask, the interpolation error on
    // the length.
    fields().read(reader, *this);
    if (m_type == NoType)
        typeFromName();
    // An unset error becomes one hundredth of the pen length, so a length of 50 gives 0.5. A
    // stored 0 is a real value and stays.
    if (Ulv::exactlyEqual(m_iptMaxError, kIptMaxErrorUnset))
        m_iptMaxError = m_length * 0.01;
}

void MsrPen::definePersistentFields(Ulv::PersistentWriter& writer) const
{
    // The base class part comes before the pen fields here, in writePersistentObject and in the
    // reading constructor alike.
    MsrObject::definePersistentFields(writer);
    fields().define(writer);
}

void MsrPen::writePersistentObject(Ulv::PersistentWriter& writer) const
{
    MsrObject::writePersistentObject(writer);
    fields().write(writer, *this);
}

void MsrPen::setName(const char16_t* name)
{
    // An equal name ends here, so handing the pen its own penName() does not reassign the text
    // that pointer refers to.
    if (sameText(name, m_name))
        return;
    m_name = name;
}

void MsrPen::assign(const MsrPen& other)
{
    if (&other == this)
        return;
    // The members are copied by hand. A new one has to be added here, in the copy constructor, in
    // isEqual and, if it is persisted, in fields().
    setObjectName(other.m_objName);
    m_name = other.m_name;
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
    // Without a name the mask is not consulted. With one, the three known names win over the mask,
    // and bit 0 wins over bit 1, so mask 3 gives SmartPen. Ipt is never derived.
    if (m_name.isNull()) {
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
    if (m_name.isNull())
        return false;
    // Looser than typeFromName: a pen named "pointer" takes part in offset sharing although its
    // name does not make it a Pointer by type.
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
    , m_pens(other.m_pens)
{
}

// The pens are claimed in postProcessRead.
const Ulv::FieldTable<MsrPenList>& MsrPenList::fields()
{
    static const auto table = Ulv::FieldTable<MsrPenList>().custom(
        { "List" }, [](Ulv::PersistentWriter& w) { w.addPersistableArrayField<MsrPen>("List"); },
        [](Ulv::PersistentReader& r, MsrPenList& o) { o.m_pens.read(r, "List"); },
        [](Ulv::PersistentWriter& w, const MsrPenList& o) { o.m_pens.write(w, "List"); });
    return table;
}

MsrPenList::MsrPenList(Ulv::PersistentReader& reader)
{
    fields().read(reader, *this);
    reader.callPostProcess();
}

void MsrPenList::postProcessRead(Ulv::PersistentReader& reader)
{
    // Repeats go before the claim, because a list that owns its pens must hold each one in a
    // single slot.
    m_pens.dropRepeats();
    m_pens.claimAll(reader, "MsrPenList");
}

void MsrPenList::definePersistentFields(Ulv::PersistentWriter& writer) const
{
    fields().define(writer);
}

void MsrPenList::writePersistentObject(Ulv::PersistentWriter& writer) const
{
    fields().write(writer, *this);
}

void MsrPenList::checkIndex(int32_t index, const char* where) const
{
    // The range test comes first because the next test reads the slot.
    if (index < 0 || index >= count())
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

void MsrPenList::add(const MsrPen& pen)
{
    // Capacity runs 0, 4, 8 and so on; the limit keeps the sum within int32_t.
    if (count() >= capacity()) {
        if (capacity() > INT32_MAX - 4)
            throw Ulv::IllegalStateException("MsrPenList::add");
        m_pens.reserve(capacity() + 4);
    }
    m_pens.append(std::make_unique<MsrPen>(pen));
    // The newest offset wins: adding a "Scanner" with offset 12 beside a "Pointer" with offset 10
    // sets the pointer to 12.
    shareOffset(count() - 1);
}

int32_t MsrPenList::indexOfName(const char16_t* name) const
{
    for (int32_t i = 0; i < count(); ++i) {
        const MsrPen* pen = m_pens[i];
        if (pen != nullptr && Ulv::compareWide(pen->penName(), name) == 0)
            return i;
    }
    return -1;
}

void MsrPenList::replace(int32_t index, const MsrPen& pen)
{
    if (index < 0 || index >= count())
        throw Ulv::IndexOutOfBoundsException("MsrPenList::replace");
    // The copy is complete before the old pen is given up, so pen may refer to the very pen being
    // replaced.
    m_pens.replace(index, std::make_unique<MsrPen>(pen));
    shareOffset(index);
}

void MsrPenList::remove(int32_t index)
{
    if (index < 0 || index >= count())
        throw Ulv::IndexOutOfBoundsException("MsrPenList::remove");
    // Later pens move down by one, so indexes kept by callers no longer fit. No offset changes.
    m_pens.removeAt(index);
}

void MsrPenList::assign(const MsrPenList& other)
{
    if (&other == this)
        return;
    m_pens.reserve(other.count());
    // Surplus pens are cut first, so every index in the next loop exists in both lists. Going from
    // 5 pens to 3 drops two; from 3 to 5 reuses three and appends two.
    if (count() > other.count())
        m_pens.resize(other.count());
    for (int32_t i = 0; i < count(); ++i) {
        const MsrPen* source = other.m_pens[i];
        if (source == nullptr)
            m_pens.replace(i, nullptr);
        else if (m_pens[i] == nullptr)
            m_pens.replace(i, std::make_unique<MsrPen>(*source));
        else
            m_pens[i]->assign(*source);
    }
    // Starts at the old count, read once, while each append raises count(). Empty slots are
    // appended too, which keeps positions equal.
    for (int32_t i = count(); i < other.count(); ++i) {
        const MsrPen* source = other.m_pens[i];
        m_pens.append(source != nullptr ? std::make_unique<MsrPen>(*source) : nullptr);
    }
}

void MsrPenList::shareOffset(int32_t index)
{
    // A bad index or an empty slot is ignored here rather than thrown, and a pen of another name
    // leaves all offsets alone.
    if (index < 0 || index >= count() || m_pens[index] == nullptr || !m_pens[index]->isPointerOrScanner())
        return;
    const double offset = m_pens[index]->offset();
    for (int32_t i = 0; i < count(); ++i) {
        MsrPen* pen = m_pens[i];
        if (i != index && pen != nullptr && pen->isPointerOrScanner())
            pen->setOffset(offset);
    }
}

bool MsrPenList::isEqual(const MsrPenList& other) const
{
    if (count() != other.count())
        return false;
    for (int32_t i = 0; i < count(); ++i) {
        const MsrPen* a = m_pens[i];
        const MsrPen* b = other.m_pens[i];
        // Empty slots match only empty slots. Past this test both are null or neither is, so b can
        // be dereferenced whenever a is set.
        if ((a == nullptr) != (b == nullptr))
            return false;
        if (a != nullptr && !a->isEqual(*b))
            return false;
    }
    return true;
}

} // namespace TqnSD
