// The stored form of the elements and the contour, and the registration of their stored
// type names. Reading constructors allocate nothing of their own: on a failed read the
// reader releases what it handed out without running destructors.

#include "base/Exceptions.h"
#include "base/geometry/Contour.h"
#include "base/geometry/ElemArc.h"
#include "base/geometry/ElemLine.h"
#include "base/persistence/FieldTable.h"

#include <vector>

namespace Ulv {

// ---------------------------------------------------------------- Elem

Elem::Elem(PersistentReader& reader)
{
    fields().read(reader, *this);
}

void Elem::definePersistentFields(PersistentWriter& writer) const
{
    fields().define(writer);
}

void Elem::writePersistentObject(PersistentWriter& writer) const
{
    fields().write(writer, *this);
}

const FieldTable<Elem>& Elem::fields()
{
    static const auto table = FieldTable<Elem>()
                                  .value("bPar", &Elem::m_bPar, 0.0, &Elem::checkedCoordinate)
                                  .value("Color", &Elem::m_color, kDefaultColor)
                                  .value("Id", &Elem::m_id, 0);
    return table;
}

// ---------------------------------------------------------------- Elem_Line

Elem_Line::Elem_Line(PersistentReader& reader)
    : Elem(reader)
{
    fields().read(reader, *this);
    update();
}

void Elem_Line::definePersistentFields(PersistentWriter& writer) const
{
    Elem::definePersistentFields(writer);
    fields().define(writer);
}

void Elem_Line::writePersistentObject(PersistentWriter& writer) const
{
    Elem::writePersistentObject(writer);
    fields().write(writer, *this);
}

// A line keeps its heights; every coordinate may be absent (0).
const FieldTable<Elem_Line>& Elem_Line::fields()
{
    static const auto table = FieldTable<Elem_Line>()
                                  .value("P1x", &Elem_Line::m_p1, &Vec3::x, 0.0, &checkedCoordinate)
                                  .value("P1y", &Elem_Line::m_p1, &Vec3::y, 0.0, &checkedCoordinate)
                                  .value("P1z", &Elem_Line::m_p1, &Vec3::z, 0.0, &checkedCoordinate)
                                  .value("P2x", &Elem_Line::m_p2, &Vec3::x, 0.0, &checkedCoordinate)
                                  .value("P2y", &Elem_Line::m_p2, &Vec3::y, 0.0, &checkedCoordinate)
                                  .value("P2z", &Elem_Line::m_p2, &Vec3::z, 0.0, &checkedCoordinate);
    return table;
}

// ---------------------------------------------------------------- Elem_Arc

Elem_Arc::Elem_Arc(PersistentReader& reader)
    : Elem(reader)
{
    fields().read(reader, *this);
    update();
}

void Elem_Arc::definePersistentFields(PersistentWriter& writer) const
{
    Elem::definePersistentFields(writer);
    fields().define(writer);
}

void Elem_Arc::writePersistentObject(PersistentWriter& writer) const
{
    Elem::writePersistentObject(writer);
    fields().write(writer, *this);
}

// Plan coordinates only, every one required.
const FieldTable<Elem_Arc>& Elem_Arc::fields()
{
    static const auto table = FieldTable<Elem_Arc>()
                                  .value("P1x", &Elem_Arc::m_p1, &Vec3::x, &checkedCoordinate)
                                  .value("P1y", &Elem_Arc::m_p1, &Vec3::y, &checkedCoordinate)
                                  .value("P2x", &Elem_Arc::m_p2, &Vec3::x, &checkedCoordinate)
                                  .value("P2y", &Elem_Arc::m_p2, &Vec3::y, &checkedCoordinate)
                                  .value("cx", &Elem_Arc::m_c, &Vec2::x, &checkedCoordinate)
                                  .value("cy", &Elem_Arc::m_c, &Vec2::y, &checkedCoordinate)
                                  .value("ccw", &Elem_Arc::m_ccw);
    return table;
}

// ---------------------------------------------------------------- Elem_Circle

Elem_Circle::Elem_Circle(PersistentReader& reader)
    : Elem(reader)
{
    fields().read(reader, *this);
    m_p2 = m_p1;
    update();
}

void Elem_Circle::definePersistentFields(PersistentWriter& writer) const
{
    Elem::definePersistentFields(writer);
    fields().define(writer);
}

void Elem_Circle::writePersistentObject(PersistentWriter& writer) const
{
    Elem::writePersistentObject(writer);
    fields().write(writer, *this);
}

// The start point and the centre in plan, every one required; the end is the start.
const FieldTable<Elem_Circle>& Elem_Circle::fields()
{
    static const auto table = FieldTable<Elem_Circle>()
                                  .value("P1x", &Elem_Circle::m_p1, &Vec3::x, &checkedCoordinate)
                                  .value("P1y", &Elem_Circle::m_p1, &Vec3::y, &checkedCoordinate)
                                  .value("cx", &Elem_Circle::m_c, &Vec2::x, &checkedCoordinate)
                                  .value("cy", &Elem_Circle::m_c, &Vec2::y, &checkedCoordinate)
                                  .value("ccw", &Elem_Circle::m_ccw);
    return table;
}

// ---------------------------------------------------------------- Contour

Contour::Contour(PersistentReader& reader)
{
    fields().read(reader, *this);
}

void Contour::definePersistentFields(PersistentWriter& writer) const
{
    fields().define(writer);
}

void Contour::writePersistentObject(PersistentWriter& writer) const
{
    fields().write(writer, *this);
}

// One field: the elements in chain order. The chain is no block of its own, so the writer
// stores a copy of its links; a read hands the block over, and the hook moves the elements
// into the chain once every one of them is built.
const FieldTable<Contour>& Contour::fields()
{
    static const auto table = FieldTable<Contour>().custom(
        { "elemLst" },
        [](PersistentWriter& writer) {
            if (!writer.typeDef().findByType(typeid(Elem)))
                throw OperationNotSupportedException("Cant write array of Persistable");
            writer.addPersistableArrayField<Elem>("elemLst");
        },
        [](PersistentReader& reader, Contour& contour) {
            contour.m_readElems = reader.readOwnedObjects<Elem>("elemLst", nullptr);
            if (contour.m_readElems.size() > 0)
                reader.callPostProcess();
        },
        [](PersistentWriter& writer, const Contour& contour) {
            std::vector<Elem*> links;
            links.reserve(static_cast<size_t>(contour.m_elems.count()));
            for (auto it = const_cast<ElemList&>(contour.m_elems).begin(); !it.atEnd(); it.next())
                links.push_back(it->get());
            writer.writeArrayCopy<Elem*>("elemLst", links.data(), static_cast<int32_t>(links.size()));
        });
    return table;
}

void Contour::postProcessRead(PersistentReader& reader)
{
    if (m_readElems.size() <= 0)
        return;
    // Every element is claimed before the chain changes: a damaged stream that names one
    // element in two contours, or twice in one, fails the read here while the reader still
    // owns everything, instead of leaving one element in two chains.
    reader.claimAll(m_readElems, "Contour");
    releaseElements();
    for (Elem*& e : m_readElems) {
        // Entries of classes the reader's type set does not know arrive as null; the chain
        // never holds an empty slot.
        if (e != nullptr)
            m_elems.append(std::unique_ptr<Elem>(e));
        e = nullptr;
    }
    // The emptied block stays (freed with the contour): should a later hook fail, the reader
    // releases it itself.
    update(kClosingTolerance);
}

void Contour::abandonRead() noexcept
{
    // The elements still belong to the reader: only the chain's own nodes go.
    for (auto it = m_elems.begin(); !it.atEnd(); it.next())
        (void)it->release();
    releaseElements();
}

void Elem::registerTypes(PersistentTypeDef& types)
{
    types.addAbstractType<Elem>("dravik.traceloncalc.Quorl_Elem");
    types.addType<Elem_Line>("dravik.traceloncalc.Quorl_Elem_Line");
    types.addType<Elem_Arc>("dravik.traceloncalc.Quorl_Elem_Arc");
    types.addType<Elem_Circle>("dravik.traceloncalc.Quorl_Elem_Circle");
}

void Contour::registerTypes(PersistentTypeDef& types)
{
    Elem::registerTypes(types);
    types.addType<Contour>("dravik.traceloncalc.Quorl_Contour");
}

} // namespace Ulv
