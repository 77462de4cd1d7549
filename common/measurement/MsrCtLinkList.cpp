/*
 * Keeps the priced links of a measurement, owns them, and reads and writes them through one field
 * table. Reading first fills the list and then runs postProcessRead(), which settles ownership
 * before the list is used. Slots may be null, so lookups by kind skip them and callers of get()
 * have to check the result.
 */
#include "measurement/MsrCtLinkList.h"

#include <memory>

#include "base/Exceptions.h"
#include "base/persistence/FieldTable.h"
#include "base/persistence/PersistentReader.h"
#include "base/persistence/PersistentWriter.h"
#include "measurement/MsrCtLink.h"
#include "measurement/MsrDataModel.h"

namespace TqnSD {

MsrCtLinkList::MsrCtLinkList() = default;

MsrCtLinkList::MsrCtLinkList(Ulv::PersistentReader& reader)
{
    fields().read(reader, *this);
    // Must follow the field read, because the post-processing works on the links just loaded.
    reader.callPostProcess();
}

MsrCtLinkList::~MsrCtLinkList() = default;

const Ulv::FieldTable<MsrCtLinkList>& MsrCtLinkList::fields()
{
    using L = MsrCtLinkList;
    static const auto table
        = Ulv::FieldTable<L>()
              // The stored ownership flag is outside input: the list always owns its links, and
              // writes the flag it has always written.
              .custom(
                  { "ListPArrayObjOwner" }, [](Ulv::PersistentWriter& w) { w.addField<bool>("ListPArrayObjOwner"); },
                  [](Ulv::PersistentReader& r, L&) { (void)r.readBool("ListPArrayObjOwner", false); },
                  [](Ulv::PersistentWriter& w, const L&) { w.writeBool("ListPArrayObjOwner", false); })
              // An empty list is stored as no array.
              .custom(
                  { "List" }, [](Ulv::PersistentWriter& w) { w.addPersistableArrayField<MsrCtLinkObject>("List"); },
                  [](Ulv::PersistentReader& r, L& l) { l.m_links.read(r, "List"); },
                  [](Ulv::PersistentWriter& w, const L& l) { l.m_links.write(w, "List"); })
              // Older streams end before it.
              .reference("Model", &L::m_model, nullptr);
    return table;
}

void MsrCtLinkList::postProcessRead(Ulv::PersistentReader& reader)
{
    // Repeats go first, so that a link listed twice in a stream is claimed, and later deleted,
    // once.
    m_links.dropRepeats();
    m_links.claimAll(reader, "MsrCtLinkList");
}

void MsrCtLinkList::definePersistentFields(Ulv::PersistentWriter& writer) const
{
    fields().define(writer);
}

void MsrCtLinkList::writePersistentObject(Ulv::PersistentWriter& writer) const
{
    fields().write(writer, *this);
}

// Deletes the owned links, so pointers obtained from get() are invalid afterwards.
void MsrCtLinkList::clear()
{
    m_links.clear();
    m_changed = true;
}

// Takes ownership: the link must come from new, and the caller must not delete it.
void MsrCtLinkList::add(MsrCtLinkObject* link)
{
    m_links.append(std::unique_ptr<MsrCtLinkObject>(link));
}

// Returns list positions in ascending order, ready for get(). With kinds 0, 1, a null slot and 1,
// asking for kind 1 gives 1 and 3; no match gives an empty vector.
std::vector<int32_t> MsrCtLinkList::indexesOfKind(int32_t kind) const
{
    std::vector<int32_t> result;
    for (int32_t i = 0; i < m_links.size(); ++i) {
        const MsrCtLinkObject* link = m_links[i];
        if (link != nullptr && link->kind() == kind)
            result.push_back(i);
    }
    return result;
}

// The list keeps ownership of the returned link. An empty list throws for any index.
MsrCtLinkObject* MsrCtLinkList::get(int32_t index) const
{
    if (index < 0 || index >= m_links.size())
        throw Ulv::IndexOutOfBoundsException("MsrCtLinkObject::get");
    return m_links[index];
}

} // namespace TqnSD
