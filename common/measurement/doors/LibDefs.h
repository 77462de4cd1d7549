#pragma once

// The door library as persistable objects: per kind of opening the styles,
// thicknesses, reveals, floor references, backsets, hinge and lock types (and
// astragals of double doors), the blank doors a leaf is cut from, as a list and
// as size matrices, with the allowances added to a measured size; the tracks,
// pulls and blank widths of sliding and folding doors; and the attribute
// definitions of door projects and their measurements.
//
// The library is built in memory and only written: a default LibDefs is the
// library the door frame processes with (every list empty, version "0"), so
// that a blank search falls back to a blank of the needed size. Only the blank
// door is ever read (it travels with the openings).

#include <cstdint>
#include <memory>

#include <QtCore/QString>

#include "base/persistence/PArray.h"
#include "base/persistence/Persistable.h"
#include "measurement/MsrAttrDef.h"
#include "measurement/MsrDataDef.h"
#include "measurement/doors/DoorRecords.h"
#include "measurement/doors/DoorText.h"

namespace Ulv {
template <class T> class FieldTable;
} // namespace Ulv

namespace TqnSD {

class Opening;

// Lists are created with room for this many elements.
inline constexpr int32_t kLibDefListCapacity = 8;

using LibDefTextList = Ulv::PArray<char16_t*>;
using LibDefValueList = Ulv::PArray<double>;

// A blank from a matrix is named "<width>x<height>", each in fixed notation
// with two decimals.
QString blankMatrixName(double width, double height);

class LibDefHinge : public Ulv::Persistable {
public:
    LibDefHinge() = default;
    explicit LibDefHinge(const char16_t* hingeName)
        : name(hingeName)
    {
    }
    LibDefHinge(const LibDefHinge&) = default;
    LibDefHinge& operator=(const LibDefHinge&) = default;

    void definePersistentFields(Ulv::PersistentWriter& writer) const override;
    void writePersistentObject(Ulv::PersistentWriter& writer) const override;

    DoorText name;

private:
    static const Ulv::FieldTable<LibDefHinge>& fields();
};

class LibDefLock : public Ulv::Persistable {
public:
    LibDefLock() = default;
    explicit LibDefLock(const char16_t* lockName)
        : name(lockName)
    {
    }
    LibDefLock(const LibDefLock&) = default;
    LibDefLock& operator=(const LibDefLock&) = default;

    void definePersistentFields(Ulv::PersistentWriter& writer) const override;
    void writePersistentObject(Ulv::PersistentWriter& writer) const override;

    DoorText name;

private:
    static const Ulv::FieldTable<LibDefLock>& fields();
};

// A family of blank sizes: widths from fromWidth to untilWidth in steps of
// stepWidth, heights likewise.
class LibDefBlankDoorMatrix : public Ulv::Persistable {
public:
    LibDefBlankDoorMatrix() = default;
    LibDefBlankDoorMatrix(double fromW, double untilW, double stepW, double fromH, double untilH, double stepH)
        : fromWidth(fromW)
        , untilWidth(untilW)
        , stepWidth(stepW)
        , fromHeight(fromH)
        , untilHeight(untilH)
        , stepHeight(stepH)
    {
    }
    LibDefBlankDoorMatrix(const LibDefBlankDoorMatrix&) = default;
    LibDefBlankDoorMatrix& operator=(const LibDefBlankDoorMatrix&) = default;

    void definePersistentFields(Ulv::PersistentWriter& writer) const override;
    void writePersistentObject(Ulv::PersistentWriter& writer) const override;

    // The smallest blank of the family at least w x h; none when a size lies
    // outside the ranges (bounds inclusive, NaN outside) or a step is not
    // above 0 (a family without steps has no sizes).
    std::unique_ptr<LibDefBlankDoor> lookup(double w, double h) const;

    double fromWidth = 0.0;
    double untilWidth = 0.0;
    double stepWidth = 0.0;
    double fromHeight = 0.0;
    double untilHeight = 0.0;
    double stepHeight = 0.0;

private:
    static const Ulv::FieldTable<LibDefBlankDoorMatrix>& fields();
};

// Added to a measured leaf size before a blank is searched; a negative
// threshold means no rounding.
class LibDefBlankDoorOffsets : public Ulv::Persistable {
public:
    LibDefBlankDoorOffsets() = default;
    LibDefBlankDoorOffsets(const LibDefBlankDoorOffsets&) = default;
    LibDefBlankDoorOffsets& operator=(const LibDefBlankDoorOffsets&) = default;

    void definePersistentFields(Ulv::PersistentWriter& writer) const override;
    void writePersistentObject(Ulv::PersistentWriter& writer) const override;

    double widthOffset = 0.0;
    double heightOffset = 0.0;
    double widthRoundingThreshold = -1.0;
    double heightRoundingThreshold = -1.0;

private:
    static const Ulv::FieldTable<LibDefBlankDoorOffsets>& fields();
};

// The part of one kind of door: the single-door kinds and, with "Astragal"
// stored between "LockBackset" and "Hinge", the double-door kinds.
class LibDefDoorPart : public Ulv::Persistable {
public:
    void definePersistentFields(Ulv::PersistentWriter& writer) const override;
    void writePersistentObject(Ulv::PersistentWriter& writer) const override;

    bool isDouble() const { return m_double; }

    LibDefTextList style { kLibDefListCapacity };
    LibDefTextList thickness { kLibDefListCapacity };
    LibDefValueList reveal { kLibDefListCapacity };
    LibDefValueList topReveal { kLibDefListCapacity };
    LibDefValueList floorReveal { kLibDefListCapacity };
    LibDefTextList floorRef { kLibDefListCapacity };
    LibDefTextList backset { kLibDefListCapacity };
    LibDefTextList lockBackset { kLibDefListCapacity };
    LibDefValueList astragal { kLibDefListCapacity }; // double doors only
    Ulv::PArray<LibDefHinge> hinge { kLibDefListCapacity };
    Ulv::PArray<LibDefLock> lock { kLibDefListCapacity };
    Ulv::PArray<LibDefBlankDoor> blankDoor { kLibDefListCapacity };
    Ulv::PArray<LibDefBlankDoorMatrix> blankDoorMatrix { kLibDefListCapacity };
    LibDefBlankDoorOffsets blankDoorOffsets;

protected:
    explicit LibDefDoorPart(bool twoLeaves)
        : m_double(twoLeaves)
    {
    }
    LibDefDoorPart(const LibDefDoorPart&) = default;

private:
    // The single-door and the double-door classes' tables.
    static const Ulv::FieldTable<LibDefDoorPart>& fields(bool twoLeaves);

    bool m_double;
};

class LibDefInterior : public LibDefDoorPart {
public:
    LibDefInterior()
        : LibDefDoorPart(false)
    {
    }
};

class LibDefExterior : public LibDefDoorPart {
public:
    LibDefExterior()
        : LibDefDoorPart(false)
    {
    }
};

class LibDefInteriorDbl : public LibDefDoorPart {
public:
    LibDefInteriorDbl()
        : LibDefDoorPart(true)
    {
    }
};

class LibDefExteriorDbl : public LibDefDoorPart {
public:
    LibDefExteriorDbl()
        : LibDefDoorPart(true)
    {
    }
};

class LibDefPrehung : public Ulv::Persistable {
public:
    void definePersistentFields(Ulv::PersistentWriter& writer) const override;
    void writePersistentObject(Ulv::PersistentWriter& writer) const override;

    LibDefTextList style { kLibDefListCapacity };
    LibDefTextList thickness { kLibDefListCapacity };
    LibDefValueList width { kLibDefListCapacity };
    LibDefValueList height { kLibDefListCapacity };
    LibDefTextList jambSize { kLibDefListCapacity };

private:
    static const Ulv::FieldTable<LibDefPrehung>& fields();
};

class LibDefBifold : public Ulv::Persistable {
public:
    void definePersistentFields(Ulv::PersistentWriter& writer) const override;
    void writePersistentObject(Ulv::PersistentWriter& writer) const override;

    LibDefTextList style { kLibDefListCapacity };
    LibDefTextList thickness { kLibDefListCapacity };
    LibDefValueList width { kLibDefListCapacity };
    LibDefValueList height { kLibDefListCapacity };
    LibDefTextList track { kLibDefListCapacity };

private:
    static const Ulv::FieldTable<LibDefBifold>& fields();
};

class LibDefBypass : public Ulv::Persistable {
public:
    void definePersistentFields(Ulv::PersistentWriter& writer) const override;
    void writePersistentObject(Ulv::PersistentWriter& writer) const override;

    LibDefTextList style { kLibDefListCapacity };
    LibDefTextList thickness { kLibDefListCapacity };
    LibDefValueList height { kLibDefListCapacity };
    LibDefTextList track { kLibDefListCapacity };
    LibDefTextList pull { kLibDefListCapacity };
    LibDefValueList blankWidth { kLibDefListCapacity };

private:
    static const Ulv::FieldTable<LibDefBypass>& fields();
};

// The whole library. Default: version "0", empty attribute definitions and
// one default part per kind.
class LibDefs : public Ulv::MainPersistable {
public:
    LibDefs();
    LibDefs(const LibDefs&) = delete;
    LibDefs& operator=(const LibDefs&) = delete;

    void definePersistentFields(Ulv::PersistentWriter& writer) const override;
    void writePersistentObject(Ulv::PersistentWriter& writer) const override;

    // The part whose blanks serve an opening type id: 1 InteriorDbl,
    // 2 Exterior, 3 ExteriorDbl, any other Interior.
    const LibDefDoorPart& doorPart(int32_t typeId) const;

    DoorText version;
    MsrAttrDefList prj;
    MsrAttrDefList msr;
    LibDefInterior interior;
    LibDefInteriorDbl interiorDbl;
    LibDefExterior exterior;
    LibDefExteriorDbl exteriorDbl;
    LibDefPrehung prehung;
    LibDefBifold bifold;
    LibDefBypass bypass;

private:
    static const Ulv::FieldTable<LibDefs>& fields();
};

// The type set the library is written with: the measurement classes (for the
// attribute definitions), the blank door under its shared name and the
// library classes and lists under names of their own, for writing only.
class LibDefDataDef : public MsrDataDef {
public:
    static constexpr uint32_t FirstId = 0x4C696244u;
    static constexpr uint32_t SecondId = 0x65667331u;

    LibDefDataDef();
};

// Writes one single or double door opening (type ids 0 to 3) as the main
// object of an opening file: beside the target, renamed over it only when
// every byte reached the disk, so a failed save leaves the old file whole.
// False with the reason for another kind, a failed write, flush or close.
bool writeDoorOpening(const Opening& opening, const QString& path, QString* error = nullptr);

} // namespace TqnSD
