#pragma once

// The measuring pens of the device: one pen (tip kind, ball radius, length,
// offsets and interpolation parameters) and the ordered, owning list of pens
// that calibrations and measurements carry.

#include <cstdint>

#include "base/persistence/Owned.h"
#include "base/persistence/OwnedList.h"
#include "measurement/MsrObject.h"

namespace Ulv {
template <class T> class FieldTable;
} // namespace Ulv

namespace TqnSD {

class MsrPen : public MsrObject {
public:
    // Pen type codes. NoType means "derive from the pen name" where the rules ask.
    enum Type : int32_t {
        Pointer = 0,
        Scanner = 1,
        Toucher = 2,
        SmartPen = 3, // property mask bit 0
        Laser = 4, // property mask bit 1
        Ipt = 5,
        NoType = 6,
    };

    // The values a stream without any pen field gives.
    MsrPen();
    // A pen from explicit values: object name and pen name both become name;
    // property mask and the three interpolation values 0; a type of NoType is
    // derived from the name.
    MsrPen(double rad, double length, double offset, double horOffset, double verOffset, bool spherical,
        const char16_t* name, bool enabled, int32_t type);
    // Copies everything; a type of NoType is then derived from the pen name.
    MsrPen(const MsrPen& other);
    explicit MsrPen(Ulv::PersistentReader& reader);
    MsrPen& operator=(const MsrPen&) = delete;

    void definePersistentFields(Ulv::PersistentWriter& writer) const override;
    void writePersistentObject(Ulv::PersistentWriter& writer) const override;

    // Sets the pen name (not the object name) when it differs; the type is not
    // derived again.
    void setName(const char16_t* name) override;

    // Copies every member of other, names included; the type as it is.
    void assign(const MsrPen& other);
    // Type from the pen name: exact "Pointer", "Scanner", "Toucher"; otherwise
    // SmartPen or Laser by the property mask, else NoType.
    void typeFromName();
    // Pen name "Pointer" or "Scanner", ignoring case.
    bool isPointerOrScanner() const;
    // Every member but the object name equal, numbers compared exactly (NaN differs).
    bool isEqual(const MsrPen& other) const;

    int32_t type() const { return m_type; }
    void setType(int32_t type) { m_type = type; }
    double rad() const { return m_rad; }
    void setRad(double v) { m_rad = v; }
    double length() const { return m_length; }
    void setLength(double v) { m_length = v; }
    double offset() const { return m_offset; }
    void setOffset(double v) { m_offset = v; }
    double horOffset() const { return m_horOffset; }
    void setHorOffset(double v) { m_horOffset = v; }
    double verOffset() const { return m_verOffset; }
    void setVerOffset(double v) { m_verOffset = v; }
    bool isSpherical() const { return m_spherical; }
    void setSpherical(bool v) { m_spherical = v; }
    uint16_t propertyMask() const { return m_propertyMask; }
    void setPropertyMask(uint16_t v) { m_propertyMask = v; }
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool v) { m_enabled = v; }
    double iptMinSpread() const { return m_iptMinSpread; }
    void setIptMinSpread(double v) { m_iptMinSpread = v; }
    double iptMinSpread2() const { return m_iptMinSpread2; }
    void setIptMinSpread2(double v) { m_iptMinSpread2 = v; }
    double iptMaxError() const { return m_iptMaxError; }
    void setIptMaxError(double v) { m_iptMaxError = v; }
    const char16_t* penName() const { return m_name.get(); }

private:
    static const Ulv::FieldTable<MsrPen>& fields();

    int32_t m_type = NoType;
    double m_rad = 1.0;
    double m_length = 0.0;
    double m_offset = 0.0;
    double m_horOffset = 0.0;
    double m_verOffset = 0.0;
    bool m_spherical = true;
    uint16_t m_propertyMask = 0;
    bool m_enabled = true;
    double m_iptMinSpread = 0.0;
    double m_iptMinSpread2 = 0.0;
    double m_iptMaxError = 0.0;
    Ulv::OwnedText m_name;
};

// Ordered list of owned pens, persisted as the object array "List".
class MsrPenList : public Ulv::Persistable {
public:
    MsrPenList() = default;
    // Copies every pen; null slots stay null; same capacity.
    MsrPenList(const MsrPenList& other);
    explicit MsrPenList(Ulv::PersistentReader& reader);
    MsrPenList& operator=(const MsrPenList&) = delete;

    void definePersistentFields(Ulv::PersistentWriter& writer) const override;
    void writePersistentObject(Ulv::PersistentWriter& writer) const override;
    void postProcessRead(Ulv::PersistentReader& reader) override;

    int32_t count() const { return static_cast<int32_t>(m_pens.size()); }
    int32_t capacity() const { return m_pens.capacity(); }

    // IndexOutOfBoundsException outside the list, IllegalStateException for an
    // empty slot, both "MsrPenList::operator[]".
    MsrPen& operator[](int32_t index);
    const MsrPen& operator[](int32_t index) const;

    // Appends a copy (the array grows by 4 slots when full), then shares the new
    // pen's offset among the standard pens.
    void add(const MsrPen& pen);
    // The first pen named exactly name, or -1 (empty slots are skipped).
    int32_t indexOfName(const char16_t* name) const;
    // Puts a copy of pen in place of the pen at index, then shares its offset
    // as add does; IndexOutOfBoundsException "MsrPenList::replace".
    void replace(int32_t index, const MsrPen& pen);
    // Deletes the pen and closes the gap; IndexOutOfBoundsException "MsrPenList::remove".
    void remove(int32_t index);
    // Makes this list a copy of other, reusing the pens it already holds.
    void assign(const MsrPenList& other);
    // When the pen at index is a pointer or scanner, every other such pen takes
    // its offset.
    void shareOffset(int32_t index);
    void copyBuiltInOffset(int32_t index) { shareOffset(index); }
    // Same count and pairwise equal pens, in order.
    bool isEqual(const MsrPenList& other) const;

private:
    static const Ulv::FieldTable<MsrPenList>& fields();
    void checkIndex(int32_t index, const char* where) const;

    // Null slots are kept (damaged files). Grown by 4 slots at a time; a copy has the same
    // capacity.
    Ulv::OwnedList<MsrPen> m_pens;
};

} // namespace TqnSD
