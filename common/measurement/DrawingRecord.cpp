#include "measurement/DrawingRecord.h"

#include <algorithm>
#include <cstring>
#include <unordered_set>

#include "base/Exceptions.h"
#include "base/geometry/Contour.h"
#include "base/geometry/Elem.h"
#include "base/persistence/PersistentReader.h"
#include "base/persistence/PersistentWriter.h"
#include "base/streams/ByteArrayStream.h"

namespace ZUviDb {

// Takes the reader's array storage as it is (capacity = count), so nothing is
// allocated here that a failed read would have to return.
DbDrawing::DbDrawing(Ulv::PersistentReader& reader)
    : m_cutout(reader.readBool("Cutout", false))
{
    m_cutouts = reader.readArrayField<Ulv::Contour*>("CutoutLst", nullptr);
    m_cutoutCount = m_cutouts ? std::max(reader.readArrayLength("CutoutLst", 0), 0) : 0;
    m_cutoutCapacity = m_cutoutCount;
    m_extras = reader.readArrayField<Ulv::Contour*>("ExtraLst", nullptr);
    m_extraCount = m_extras ? std::max(reader.readArrayLength("ExtraLst", 0), 0) : 0;
    m_extraCapacity = m_extraCount;
}

// A damaged stream can name one contour twice (in one list or in both), or one
// element in two places of the contours: each is deleted once.
DbDrawing::~DbDrawing()
{
    std::unordered_set<Ulv::Contour*> deleted;
    std::unordered_set<const Ulv::Elem*> elements;
    for (Ulv::Contour** list : { m_cutouts, m_extras }) {
        const int32_t count = list == m_cutouts ? m_cutoutCount : m_extraCount;
        for (int32_t i = 0; list != nullptr && i < count; ++i) {
            if (list[i] == nullptr || !deleted.insert(list[i]).second)
                continue;
            Ulv::ElemList& elems = list[i]->elements();
            if (Ulv::ElemList::Node* head = elems.head()) {
                Ulv::ElemList::Node* n = head;
                do {
                    if (n->value && !elements.insert(n->value.get()).second)
                        (void)n->value.release(); // owned by its first place
                    n = n->next;
                } while (n != head);
            }
            delete list[i];
        }
    }
    Ulv::freeArrayStorage(m_cutouts);
    Ulv::freeArrayStorage(m_extras);
}

void DbDrawing::definePersistentFields(Ulv::PersistentWriter& writer) const
{
    writer.addField<bool>("Cutout");
    writer.addPersistableArrayField<Ulv::Contour>("CutoutLst");
    writer.addPersistableArrayField<Ulv::Contour>("ExtraLst");
}

void DbDrawing::writePersistentObject(Ulv::PersistentWriter& writer) const
{
    writer.writeBool("Cutout", m_cutout);
    writer.writeArrayField<Ulv::Contour*>("CutoutLst", m_cutouts, m_cutoutCount);
    writer.writeArrayField<Ulv::Contour*>("ExtraLst", m_extras, m_extraCount);
}

const Ulv::Contour* DbDrawing::getCutoutContour(int32_t index) const
{
    if (index < 0 || index >= m_cutoutCount)
        throw Ulv::IndexOutOfBoundsException("DbDrawing::getCutoutContour");
    return m_cutouts[index];
}

const Ulv::Contour* DbDrawing::getExtraContour(int32_t index) const
{
    if (index < 0 || index >= m_extraCount)
        throw Ulv::IndexOutOfBoundsException("DbDrawing::getExtraContour");
    return m_extras[index];
}

void DbDrawing::append(Ulv::Contour**& list, int32_t& count, int32_t& capacity, Ulv::Contour* contour)
{
    if (count == capacity) {
        const int32_t next = std::max(8, capacity + capacity / 2);
        auto* block = static_cast<Ulv::Contour**>(Ulv::allocArrayStorage(sizeof(Ulv::Contour*) * size_t(next)));
        if (count > 0)
            std::memcpy(
                static_cast<void*>(block), static_cast<const void*>(list), sizeof(Ulv::Contour*) * size_t(count));
        Ulv::freeArrayStorage(list);
        list = block;
        capacity = next;
    }
    list[count++] = contour;
}

void DbDrawing::addCutoutContour(Ulv::Contour* contour)
{
    append(m_cutouts, m_cutoutCount, m_cutoutCapacity, contour);
}

void DbDrawing::addExtraContour(Ulv::Contour* contour)
{
    append(m_extras, m_extraCount, m_extraCapacity, contour);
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
    Tqn::ByteArrayReader source(bytes);
    DrawingTypeDef types;
    Ulv::PersistentReader reader(types, source);
    std::unique_ptr<Ulv::MainPersistable> main(reader.readMainObject());
    auto* drawing = dynamic_cast<DbDrawing*>(main.get());
    if (drawing == nullptr)
        return nullptr;
    main.release();
    return std::unique_ptr<DbDrawing>(drawing);
}

} // namespace ZUviDb
