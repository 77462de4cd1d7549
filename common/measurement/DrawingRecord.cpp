#include "measurement/DrawingRecord.h"

#include <algorithm>
#include <cstring>
#include <unordered_set>

#include "base/Exceptions.h"
#include "base/geometry/Contour.h"
#include "base/geometry/Elem.h"
#include "base/persistence/Document.h"
#include "base/persistence/FieldTable.h"
#include "base/persistence/PersistentReader.h"
#include "base/persistence/PersistentWriter.h"
#include "base/streams/ByteArrayStream.h"

namespace ZUviDb {

DbDrawing::DbDrawing(Ulv::PersistentReader& reader)
{
    fields().read(reader, *this);
}

const Ulv::FieldTable<DbDrawing>& DbDrawing::fields()
{
    using D = DbDrawing;
    // The lists are written as held: a list read empty stays an empty array.
    static const auto table
        = Ulv::FieldTable<D>()
              .value("Cutout", &D::m_cutout, false)
              .custom(
                  { "CutoutLst" },
                  [](Ulv::PersistentWriter& w) { w.addPersistableArrayField<Ulv::Contour>("CutoutLst"); },
                  [](Ulv::PersistentReader& r, D& d) { d.m_cutouts.read(r, "CutoutLst"); },
                  [](Ulv::PersistentWriter& w, const D& d) { d.m_cutouts.writeAsHeld(w, "CutoutLst"); })
              .custom(
                  { "ExtraLst" },
                  [](Ulv::PersistentWriter& w) { w.addPersistableArrayField<Ulv::Contour>("ExtraLst"); },
                  [](Ulv::PersistentReader& r, D& d) { d.m_extras.read(r, "ExtraLst"); },
                  [](Ulv::PersistentWriter& w, const D& d) { d.m_extras.writeAsHeld(w, "ExtraLst"); });
    return table;
}

// A damaged stream can name one contour twice, in one list or in both: the repeats are
// emptied here, so that each contour is deleted once. (A contour claims its elements, so a
// stream that names one element in two contours fails the read.)
DbDrawing::~DbDrawing()
{
    std::unordered_set<const Ulv::Contour*> seen;
    for (Ulv::OwnedList<Ulv::Contour>* list : { &m_cutouts, &m_extras }) {
        for (int32_t i = 0; i < list->size(); ++i) {
            const Ulv::Contour* contour = (*list)[i];
            if (contour != nullptr && !seen.insert(contour).second)
                list->dropSlot(i);
        }
    }
}

void DbDrawing::definePersistentFields(Ulv::PersistentWriter& writer) const
{
    fields().define(writer);
}

void DbDrawing::writePersistentObject(Ulv::PersistentWriter& writer) const
{
    fields().write(writer, *this);
}

const Ulv::Contour* DbDrawing::getCutoutContour(int32_t index) const
{
    if (index < 0 || index >= m_cutouts.size())
        throw Ulv::IndexOutOfBoundsException("DbDrawing::getCutoutContour");
    return m_cutouts[index];
}

const Ulv::Contour* DbDrawing::getExtraContour(int32_t index) const
{
    if (index < 0 || index >= m_extras.size())
        throw Ulv::IndexOutOfBoundsException("DbDrawing::getExtraContour");
    return m_extras[index];
}

void DbDrawing::addCutoutContour(Ulv::Contour* contour)
{
    m_cutouts.append(std::unique_ptr<Ulv::Contour>(contour));
}

void DbDrawing::addExtraContour(Ulv::Contour* contour)
{
    m_extras.append(std::unique_ptr<Ulv::Contour>(contour));
}

DrawingTypeDef::DrawingTypeDef()
    : Ulv::PersistentTypeDef(FirstId, SecondId)
{
    setOwnershipDeclared(true);
    addType<DbDrawing>("dravik.tracelon8.ZUviDrawing");
    addType<Ulv::Contour>("dravik.traceloncalc.Quorl_Contour");
    Ulv::Elem::registerTypes(*this);
}

// A new type set for every load: nothing is shared between threads.
std::unique_ptr<DbDrawing> loadDbDrawing(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return nullptr;
    DrawingTypeDef types;
    return Ulv::loadMain<DbDrawing>(types, bytes).object;
}

} // namespace ZUviDb
