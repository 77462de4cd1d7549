/*
 * Writes the door library to a persistence stream and picks parts and blanks out of it. The
 * library classes here keep static field tables, and definePersistentFields declares the fields
 * from the same table that writePersistentObject takes the values through, so names and order
 * cannot drift apart. Writing starts at LibDefs, whose table leads to the parts, and their tables
 * lead on to the lists. LibDefDataDef supplies the type names for such a stream. writeDoorOpening
 * stands apart: it stores an Opening, not the library.
 */
#include "measurement/doors/LibDefs.h"

#include <cmath>

#include "base/persistence/FieldTable.h"
#include "base/persistence/PersistentWriter.h"
#include "measurement/doors/DoorFields.h"
#include "measurement/doors/DoorProject.h"
#include "measurement/doors/Opening.h"
#include "measurement/doors/OpeningRules.h"

namespace TqnSD {

using DoorFields::DoorTable;

// QString::number formats in the C locale whatever the user's settings, so 32 and 80.5 give
// "32.00x80.50". With two decimals, widths of 30.001 and 30.004 both become "30.00".
QString blankMatrixName(double width, double height)
{
    return QString::number(width, 'f', 2) + QLatin1Char('x') + QString::number(height, 'f', 2);
}

// ---------------------------------------------------------------- elements

const Ulv::FieldTable<LibDefHinge>& LibDefHinge::fields()
{
    // Built on the first call and shared by later ones. A misspelt member fails to compile, but a
    // changed name string compiles and changes the stored format.
    static const Ulv::FieldTable<LibDefHinge> table = DoorTable<LibDefHinge>().text<&LibDefHinge::name, "Name">();
    return table;
}

void LibDefHinge::definePersistentFields(Ulv::PersistentWriter& writer) const
{
    fields().define(writer);
}

void LibDefHinge::writePersistentObject(Ulv::PersistentWriter& writer) const
{
    fields().write(writer, *this);
}

const Ulv::FieldTable<LibDefLock>& LibDefLock::fields()
{
    static const Ulv::FieldTable<LibDefLock> table = DoorTable<LibDefLock>().text<&LibDefLock::name, "Name">();
    return table;
}

void LibDefLock::definePersistentFields(Ulv::PersistentWriter& writer) const
{
    fields().define(writer);
}

void LibDefLock::writePersistentObject(Ulv::PersistentWriter& writer) const
{
    fields().write(writer, *this);
}

const Ulv::FieldTable<LibDefBlankDoorMatrix>& LibDefBlankDoorMatrix::fields()
{
    // The last arguments repeat the member initialisers. A matrix left at these zeros offers no
    // blank: lookup(0, 0) passes the range test, then stops at the step of 0.
    static const Ulv::FieldTable<LibDefBlankDoorMatrix> table
        = DoorTable<LibDefBlankDoorMatrix>()
              .value("FromWidth", &LibDefBlankDoorMatrix::fromWidth, 0.0)
              .value("UntilWidth", &LibDefBlankDoorMatrix::untilWidth, 0.0)
              .value("StepWidth", &LibDefBlankDoorMatrix::stepWidth, 0.0)
              .value("FromHeight", &LibDefBlankDoorMatrix::fromHeight, 0.0)
              .value("UntilHeight", &LibDefBlankDoorMatrix::untilHeight, 0.0)
              .value("StepHeight", &LibDefBlankDoorMatrix::stepHeight, 0.0);
    return table;
}

void LibDefBlankDoorMatrix::definePersistentFields(Ulv::PersistentWriter& writer) const
{
    fields().define(writer);
}

void LibDefBlankDoorMatrix::writePersistentObject(Ulv::PersistentWriter& writer) const
{
    fields().write(writer, *this);
}

// Sizes are computed on demand; the matrix holds no list of them. The caller owns the returned
// blank and must expect null.
std::unique_ptr<LibDefBlankDoor> LibDefBlankDoorMatrix::lookup(double w, double h) const
{
    // Written as a negated "inside" test because comparisons with NaN are false: a NaN size or
    // bound ends here, where a test for "outside" would let it through.
    if (!(fromWidth <= w && w <= untilWidth && fromHeight <= h && h <= untilHeight))
        return nullptr;
    // A step of 0, a negative one or NaN would divide into nothing sensible.
    if (!(stepWidth > 0.0) || !(stepHeight > 0.0))
        return nullptr;
    // Rounds up to a whole multiple of the step, counted from 0 and not from the lower bound. With
    // widths 24 to 48 in steps of 2, w = 30.5 gives 15.25, ceil 16, width 32; w = 30 stays 30.
    const double width = std::ceil(w / stepWidth) * stepWidth;
    const double height = std::ceil(h / stepHeight) * stepHeight;
    // A tiny step can still overflow the division: 1e300 / 1e-300 is infinite, and such a size
    // must not reach the name or the blank.
    if (!std::isfinite(width) || !std::isfinite(height))
        return nullptr;
    // Held in a local because utf16() points into the string's own buffer, which has to live until
    // the constructor call returns.
    const QString name = blankMatrixName(width, height);
    return std::make_unique<LibDefBlankDoor>(reinterpret_cast<const char16_t*>(name.utf16()), width, height);
}

const Ulv::FieldTable<LibDefBlankDoorOffsets>& LibDefBlankDoorOffsets::fields()
{
    // The thresholds default to -1.0 because a negative value turns rounding off; 0.0 would not
    // say that.
    static const Ulv::FieldTable<LibDefBlankDoorOffsets> table
        = DoorTable<LibDefBlankDoorOffsets>()
              .value("WidthOffset", &LibDefBlankDoorOffsets::widthOffset, 0.0)
              .value("HeightOffset", &LibDefBlankDoorOffsets::heightOffset, 0.0)
              .value("WidthRoundingThreshold", &LibDefBlankDoorOffsets::widthRoundingThreshold, -1.0)
              .value("HeightRoundingThreshold", &LibDefBlankDoorOffsets::heightRoundingThreshold, -1.0);
    return table;
}

void LibDefBlankDoorOffsets::definePersistentFields(Ulv::PersistentWriter& writer) const
{
    fields().define(writer);
}

void LibDefBlankDoorOffsets::writePersistentObject(Ulv::PersistentWriter& writer) const
{
    fields().write(writer, *this);
}

// ---------------------------------------------------------------- parts

namespace {

// The fields of a door part in their stored order; the double-door classes
// store "Astragal" between "LockBackset" and "Hinge".
Ulv::FieldTable<LibDefDoorPart> doorPartTable(bool twoLeaves)
{
    using P = LibDefDoorPart;
    // The order of the calls is the stored order, so a new entry belongs where its field is to
    // appear in the stream, not simply at the end.
    DoorTable<P> head = DoorTable<P>()
                            .writtenObject<LibDefTextList, &P::style, "Style">()
                            .writtenObject<LibDefTextList, &P::thickness, "Thickness">()
                            .writtenObject<LibDefValueList, &P::reveal, "Reveal">()
                            .writtenObject<LibDefValueList, &P::topReveal, "TopReveal">()
                            .writtenObject<LibDefValueList, &P::floorReveal, "FloorReveal">()
                            .writtenObject<LibDefTextList, &P::floorRef, "FloorRef">()
                            .writtenObject<LibDefTextList, &P::backset, "Backset">()
                            .writtenObject<LibDefTextList, &P::lockBackset, "LockBackset">();
    // Placed between the two halves of the chain to keep the stored order. The result is discarded
    // and head is used again below, so this relies on writtenObject adding to head itself;
    // std::move alone moves nothing.
    if (twoLeaves)
        (void)std::move(head).writtenObject<LibDefValueList, &P::astragal, "Astragal">();
    return std::move(head)
        .writtenObject<Ulv::PArray<LibDefHinge>, &P::hinge, "Hinge">()
        .writtenObject<Ulv::PArray<LibDefLock>, &P::lock, "Lock">()
        .writtenObject<Ulv::PArray<LibDefBlankDoor>, &P::blankDoor, "BlankDoor">()
        .writtenObject<Ulv::PArray<LibDefBlankDoorMatrix>, &P::blankDoorMatrix, "BlankDoorMatrix">()
        .writtenObject<LibDefBlankDoorOffsets, &P::blankDoorOffsets, "BlankDoorOffsets">();
}

} // namespace

// Both tables are made on the first call, whichever is asked for. A single-door part still has the
// astragal member, but its table has no entry for it, so that list is not written.
const Ulv::FieldTable<LibDefDoorPart>& LibDefDoorPart::fields(bool twoLeaves)
{
    static const Ulv::FieldTable<LibDefDoorPart> single = doorPartTable(false);
    static const Ulv::FieldTable<LibDefDoorPart> twoLeafTable = doorPartTable(true);
    return twoLeaves ? twoLeafTable : single;
}

void LibDefDoorPart::definePersistentFields(Ulv::PersistentWriter& writer) const
{
    // m_double comes from the constructors of the concrete parts. It must pick the same table here
    // and in writePersistentObject, or declared fields and written values would no longer match.
    fields(m_double).define(writer);
}

void LibDefDoorPart::writePersistentObject(Ulv::PersistentWriter& writer) const
{
    fields(m_double).write(writer, *this);
}

const Ulv::FieldTable<LibDefPrehung>& LibDefPrehung::fields()
{
    using P = LibDefPrehung;
    static const Ulv::FieldTable<P> table = DoorTable<P>()
                                                .writtenObject<LibDefTextList, &P::style, "Style">()
                                                .writtenObject<LibDefTextList, &P::thickness, "Thickness">()
                                                .writtenObject<LibDefValueList, &P::width, "Width">()
                                                .writtenObject<LibDefValueList, &P::height, "Height">()
                                                .writtenObject<LibDefTextList, &P::jambSize, "JambSize">();
    return table;
}

void LibDefPrehung::definePersistentFields(Ulv::PersistentWriter& writer) const
{
    fields().define(writer);
}

void LibDefPrehung::writePersistentObject(Ulv::PersistentWriter& writer) const
{
    fields().write(writer, *this);
}

const Ulv::FieldTable<LibDefBifold>& LibDefBifold::fields()
{
    using P = LibDefBifold;
    static const Ulv::FieldTable<P> table = DoorTable<P>()
                                                .writtenObject<LibDefTextList, &P::style, "Style">()
                                                .writtenObject<LibDefTextList, &P::thickness, "Thickness">()
                                                .writtenObject<LibDefValueList, &P::width, "Width">()
                                                .writtenObject<LibDefValueList, &P::height, "Height">()
                                                .writtenObject<LibDefTextList, &P::track, "Track">();
    return table;
}

void LibDefBifold::definePersistentFields(Ulv::PersistentWriter& writer) const
{
    fields().define(writer);
}

void LibDefBifold::writePersistentObject(Ulv::PersistentWriter& writer) const
{
    fields().write(writer, *this);
}

const Ulv::FieldTable<LibDefBypass>& LibDefBypass::fields()
{
    using P = LibDefBypass;
    // Unlike the prehung and bifold tables this one has no Width entry; the widths are written
    // last, as BlankWidth.
    static const Ulv::FieldTable<P> table = DoorTable<P>()
                                                .writtenObject<LibDefTextList, &P::style, "Style">()
                                                .writtenObject<LibDefTextList, &P::thickness, "Thickness">()
                                                .writtenObject<LibDefValueList, &P::height, "Height">()
                                                .writtenObject<LibDefTextList, &P::track, "Track">()
                                                .writtenObject<LibDefTextList, &P::pull, "Pull">()
                                                .writtenObject<LibDefValueList, &P::blankWidth, "BlankWidth">();
    return table;
}

void LibDefBypass::definePersistentFields(Ulv::PersistentWriter& writer) const
{
    fields().define(writer);
}

void LibDefBypass::writePersistentObject(Ulv::PersistentWriter& writer) const
{
    fields().write(writer, *this);
}

// ---------------------------------------------------------------- LibDefs

LibDefs::LibDefs()
    : version(u"0")
{
}

const Ulv::FieldTable<LibDefs>& LibDefs::fields()
{
    // Prj and Msr have the same C++ type, so swapping their member pointers would compile and
    // silently exchange their contents in the stream.
    static const Ulv::FieldTable<LibDefs> table
        = DoorTable<LibDefs>()
              .text<&LibDefs::version, "Version">()
              .writtenObject<MsrAttrDefList, &LibDefs::prj, "Prj">()
              .writtenObject<MsrAttrDefList, &LibDefs::msr, "Msr">()
              .writtenObject<LibDefInterior, &LibDefs::interior, "Interior">()
              .writtenObject<LibDefInteriorDbl, &LibDefs::interiorDbl, "InteriorDbl">()
              .writtenObject<LibDefExterior, &LibDefs::exterior, "Exterior">()
              .writtenObject<LibDefExteriorDbl, &LibDefs::exteriorDbl, "ExteriorDbl">()
              .writtenObject<LibDefPrehung, &LibDefs::prehung, "Prehung">()
              .writtenObject<LibDefBifold, &LibDefs::bifold, "Bifold">()
              .writtenObject<LibDefBypass, &LibDefs::bypass, "Bypass">();
    return table;
}

void LibDefs::definePersistentFields(Ulv::PersistentWriter& writer) const
{
    fields().define(writer);
}

void LibDefs::writePersistentObject(Ulv::PersistentWriter& writer) const
{
    fields().write(writer, *this);
}

const LibDefDoorPart& LibDefs::doorPart(int32_t typeId) const
{
    // Ids without a case, such as 0, 7 or -1, get the interior part, so there is no failure
    // result. The reference points into this library and is valid only while it lives.
    switch (static_cast<OpeningKind>(typeId)) {
    case OpeningKind::InteriorDbl:
        return interiorDbl;
    case OpeningKind::Exterior:
        return exterior;
    case OpeningKind::ExteriorDbl:
        return exteriorDbl;
    default:
        return interior;
    }
}

// ---------------------------------------------------------------- type set

LibDefDataDef::LibDefDataDef()
    : MsrDataDef(FirstId, SecondId)
{
    addType<LibDefBlankDoor>("dravik.tracelon8.LibDefBlankDoor");
    // Written only: an entry that refuses to build an object from a stream.
    addAbstractType<LibDefs>("dravik.tracelon8.LibDefs");
    // The four door parts share the fields and write methods of LibDefDoorPart, so their separate
    // entries here are what tells them apart.
    addAbstractType<LibDefInterior>("dravik.tracelon8.LibDefInterior");
    addAbstractType<LibDefInteriorDbl>("dravik.tracelon8.LibDefInteriorDbl");
    addAbstractType<LibDefExterior>("dravik.tracelon8.LibDefExterior");
    addAbstractType<LibDefExteriorDbl>("dravik.tracelon8.LibDefExteriorDbl");
    addAbstractType<LibDefPrehung>("dravik.tracelon8.LibDefPrehung");
    addAbstractType<LibDefBifold>("dravik.tracelon8.LibDefBifold");
    addAbstractType<LibDefBypass>("dravik.tracelon8.LibDefBypass");
    addAbstractType<LibDefHinge>("dravik.tracelon8.LibDefHinge");
    addAbstractType<LibDefLock>("dravik.tracelon8.LibDefLock");
    addAbstractType<LibDefBlankDoorMatrix>("dravik.tracelon8.LibDefBlankDoorMatrix");
    addAbstractType<LibDefBlankDoorOffsets>("dravik.tracelon8.LibDefBlankDoorOffsets");
    // Each PArray instantiation is a C++ type of its own, so a list with a new element type needs
    // another entry here.
    addAbstractType<LibDefTextList>("dravik.tracelon8.PArrayString");
    addAbstractType<LibDefValueList>("dravik.tracelon8.PArrayDouble");
    addAbstractType<Ulv::PArray<LibDefHinge>>("dravik.tracelon8.PArrayLibDefHinge");
    addAbstractType<Ulv::PArray<LibDefLock>>("dravik.tracelon8.PArrayLibDefLock");
    addAbstractType<Ulv::PArray<LibDefBlankDoor>>("dravik.tracelon8.PArrayLibDefBlankDoor");
    addAbstractType<Ulv::PArray<LibDefBlankDoorMatrix>>("dravik.tracelon8.PArrayLibDefBlankDoorMatrix");
}

// ---------------------------------------------------------------- opening file

bool writeDoorOpening(const Opening& opening, const QString& path, QString* error)
{
    // The kind is checked before anything is stored, so a refused opening leaves the file at path
    // untouched.
    if (!isSingleDoor(opening.kind()) && !isDoubleDoor(opening.kind())) {
        if (error)
            *error = QStringLiteral("Only single and double door openings are written to an opening file.");
        return false;
    }
    return storeDoorFile(path, opening, error);
}

} // namespace TqnSD
