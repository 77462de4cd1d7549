#include "measurement/MsrCtLinkList.h"

#include "base/Exceptions.h"
#include "base/persistence/PersistentReader.h"
#include "base/persistence/PersistentWriter.h"
#include "measurement/MsrCtLink.h"
#include "measurement/PersistHelpers.h"

namespace TqnSD {

MsrCtLinkList::MsrCtLinkList()
    : m_links(0)
{
}

MsrCtLinkList::MsrCtLinkList(Ulv::PersistentReader& reader)
    : m_links(reader, "List")
    , m_changed(false)
{
    reader.callPostProcess();
}

MsrCtLinkList::~MsrCtLinkList()
{
    clear();
}

void MsrCtLinkList::postProcessRead(Ulv::PersistentReader& reader)
{
    // The list deletes its links itself, whatever ownership flag a file stored.
    m_links.disownElements();
    if (m_links.count() > 0)
        dropRepeatedPointers(&m_links[0], m_links.count());
    for (int32_t i = 0; i < m_links.count(); ++i)
        reader.claimOwned(m_links[i], "MsrCtLinkList");
}

void MsrCtLinkList::definePersistentFields(Ulv::PersistentWriter& writer) const
{
    m_links.definePersistentFields(writer, "List");
}

void MsrCtLinkList::writePersistentObject(Ulv::PersistentWriter& writer) const
{
    m_links.writePersistentObject(writer, "List");
}

void MsrCtLinkList::clear()
{
    m_links.disownElements();
    for (int32_t i = 0; i < m_links.count(); ++i)
        delete m_links[i];
    m_links.clear();
    m_changed = true;
}

void MsrCtLinkList::add(MsrCtLinkObject* link)
{
    m_links.add(link);
}

std::vector<int32_t> MsrCtLinkList::indexesOfKind(int32_t kind) const
{
    std::vector<int32_t> result;
    for (int32_t i = 0; i < m_links.count(); ++i) {
        const MsrCtLinkObject* link = m_links[i];
        if (link != nullptr && link->kind() == kind)
            result.push_back(i);
    }
    return result;
}

MsrCtLinkObject* MsrCtLinkList::get(int32_t index) const
{
    if (index < 0 || index >= m_links.count())
        throw Ulv::IndexOutOfBoundsException("MsrCtLinkObject::get");
    return m_links[index];
}

} // namespace TqnSD
