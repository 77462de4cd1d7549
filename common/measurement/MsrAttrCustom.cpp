#include "measurement/MsrAttrCustom.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "base/Exceptions.h"
#include "base/persistence/PersistentReader.h"
#include "base/persistence/PersistentWriter.h"
#include "base/text/Text.h"
#include "measurement/MsrAttrList.h"
#include "measurement/PersistHelpers.h"

namespace TqnSD {

namespace {

int32_t compareText(const char16_t* a, const char16_t* b)
{
    const int c = Ulv::compareWide(a, b);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

} // namespace

MsrAttrCustomAttr::MsrAttrCustomAttr(const char16_t* name, const char16_t* value)
    : m_name(Ulv::wcsdup(name))
    , m_value(Ulv::wcsdup(value))
{
}

MsrAttrCustomAttr::MsrAttrCustomAttr(const MsrAttrCustomAttr& other)
    : Ulv::Persistable(other)
    , m_name(Ulv::wcsdup(other.m_name))
    , m_value(Ulv::wcsdup(other.m_value))
{
}

MsrAttrCustomAttr::MsrAttrCustomAttr(Ulv::PersistentReader& reader)
    : m_name(reader.readString("Name", nullptr))
    , m_value(reader.readString("Value", nullptr))
{
}

MsrAttrCustomAttr::~MsrAttrCustomAttr()
{
    delete[] m_name;
    delete[] m_value;
}

void MsrAttrCustomAttr::definePersistentFields(Ulv::PersistentWriter& writer) const
{
    writer.addField<char16_t*>("Name");
    writer.addField<char16_t*>("Value");
}

void MsrAttrCustomAttr::writePersistentObject(Ulv::PersistentWriter& writer) const
{
    writer.writeString("Name", m_name);
    writer.writeString("Value", m_value);
}

int32_t MsrAttrCustomAttr::compare(const MsrAttrCustomAttr& other) const
{
    if (int32_t c = compareText(m_name, other.m_name))
        return c;
    return compareText(m_value, other.m_value);
}

namespace {

// Keeps the entries that are not null, in order.
template <class T> void compact(T** items, int32_t& count)
{
    int32_t kept = 0;
    for (int32_t i = 0; i < count; ++i) {
        if (items[i] != nullptr)
            items[kept++] = items[i];
    }
    for (int32_t i = kept; i < count; ++i)
        items[i] = nullptr;
    count = kept;
}

} // namespace

MsrAttrCustom::MsrAttrCustom(const char16_t* name, const char16_t* value)
    : m_name(Ulv::wcsdup(name))
    , m_value(Ulv::wcsdup(value))
{
}

MsrAttrCustom::MsrAttrCustom(const MsrAttrCustom& other)
    : Ulv::Persistable(other)
    , m_name(Ulv::wcsdup(other.m_name))
    , m_value(Ulv::wcsdup(other.m_value))
{
    try {
        for (int32_t i = 0; i < other.m_attrCount; ++i)
            addAttribute(*other.m_attrs[i]);
        for (int32_t i = 0; i < other.m_childCount; ++i)
            addChild(*other.m_children[i]);
    }
    catch (...) {
        freeAll();
        throw;
    }
}

MsrAttrCustom::MsrAttrCustom(Ulv::PersistentReader& reader)
{
    // Everything is read before anything is kept (see MsrObject).
    MsrAttrList* parent = reader.readObject<MsrAttrList>("Parent", nullptr);
    MsrAttrCustomAttr** attrs = reader.readArrayField<MsrAttrCustomAttr*>("AttrLst", nullptr);
    const int32_t attrCount = attrs ? reader.readArrayLength("AttrLst", 0) : 0;
    MsrAttrCustom** children = reader.readArrayField<MsrAttrCustom*>("ElemLst", nullptr);
    const int32_t childCount = children ? reader.readArrayLength("ElemLst", 0) : 0;
    char16_t* value = reader.readString("Value", nullptr);
    char16_t* name = reader.readString("Name", nullptr);
    reader.callPostProcess();
    m_parent = parent;
    m_attrs = attrs;
    m_attrCount = attrs != nullptr && attrCount > 0 ? attrCount : 0;
    m_attrCapacity = m_attrCount;
    m_children = children;
    m_childCount = children != nullptr && childCount > 0 ? childCount : 0;
    m_childCapacity = m_childCount;
    m_name = name;
    m_value = value;
}

MsrAttrCustom::~MsrAttrCustom()
{
    freeAll();
}

void MsrAttrCustom::freeAll()
{
    for (int32_t i = 0; i < m_attrCount; ++i)
        delete m_attrs[i];
    delete[] m_attrs;
    // Iterative, so that a deep tree cannot exhaust the stack.
    std::vector<MsrAttrCustom*> pending;
    takeChildren(pending);
    while (!pending.empty()) {
        MsrAttrCustom* node = pending.back();
        pending.pop_back();
        if (node == nullptr)
            continue;
        node->takeChildren(pending);
        delete node;
    }
    m_attrCount = 0;
    m_attrs = nullptr;
    delete[] m_children;
    m_children = nullptr;
    delete[] m_name;
    m_name = nullptr;
    delete[] m_value;
    m_value = nullptr;
}

void MsrAttrCustom::takeChildren(std::vector<MsrAttrCustom*>& out)
{
    for (int32_t i = 0; i < m_childCount; ++i) {
        out.push_back(m_children[i]);
        m_children[i] = nullptr;
    }
    m_childCount = 0;
}

bool MsrAttrCustom::dropSharedEntries(std::unordered_set<const void*>& seen, std::vector<MsrAttrCustom*>& next)
{
    bool dropped = false;
    for (int32_t i = 0; i < m_attrCount; ++i) {
        if (m_attrs[i] != nullptr && !seen.insert(m_attrs[i]).second) {
            m_attrs[i] = nullptr;
            dropped = true;
        }
    }
    for (int32_t i = 0; i < m_childCount; ++i) {
        if (m_children[i] == nullptr)
            continue;
        if (!seen.insert(m_children[i]).second) {
            m_children[i] = nullptr;
            dropped = true;
        }
        else {
            next.push_back(m_children[i]);
        }
    }
    compact(m_attrs, m_attrCount);
    compact(m_children, m_childCount);
    return dropped;
}

const MsrAttrCustomAttr& MsrAttrCustom::attribute(int32_t index) const
{
    if (index < 0 || index >= m_attrCount)
        throw Ulv::IndexOutOfBoundsException("MsrAttrCustom::attribute");
    return *m_attrs[index];
}

const MsrAttrCustom& MsrAttrCustom::child(int32_t index) const
{
    if (index < 0 || index >= m_childCount)
        throw Ulv::IndexOutOfBoundsException("MsrAttrCustom::child");
    return *m_children[index];
}

MsrAttrCustom& MsrAttrCustom::child(int32_t index)
{
    if (index < 0 || index >= m_childCount)
        throw Ulv::IndexOutOfBoundsException("MsrAttrCustom::child");
    return *m_children[index];
}

void MsrAttrCustom::addAttribute(const MsrAttrCustomAttr& attr)
{
    auto* copy = new MsrAttrCustomAttr(attr);
    try {
        appendOwned(m_attrs, m_attrCount, m_attrCapacity, copy);
    }
    catch (...) {
        delete copy;
        throw;
    }
}

void MsrAttrCustom::addChild(const MsrAttrCustom& node)
{
    auto* copy = new MsrAttrCustom(node);
    copy->m_parent = nullptr;
    try {
        appendOwned(m_children, m_childCount, m_childCapacity, copy);
    }
    catch (...) {
        delete copy;
        throw;
    }
}

void MsrAttrCustom::definePersistentFields(Ulv::PersistentWriter& writer) const
{
    writer.addField<MsrAttrList>("Parent");
    writer.addField<char16_t*>("Name");
    writer.addField<char16_t*>("Value");
    writer.addPersistableArrayField<MsrAttrCustomAttr>("AttrLst");
    writer.addPersistableArrayField<MsrAttrCustom>("ElemLst");
}

void MsrAttrCustom::writePersistentObject(Ulv::PersistentWriter& writer) const
{
    writer.writeObject("Parent", m_parent);
    writer.writeString("Name", m_name);
    writer.writeString("Value", m_value);
    writer.writeArrayField<MsrAttrCustomAttr*>("AttrLst", m_attrCount > 0 ? m_attrs : nullptr, m_attrCount);
    writer.writeArrayField<MsrAttrCustom*>("ElemLst", m_childCount > 0 ? m_children : nullptr, m_childCount);
}

void MsrAttrCustom::postProcessRead(Ulv::PersistentReader&)
{
    // Entries a damaged stream names twice within this node; the attribute
    // list repairs the whole tree.
    dropRepeatedPointers(m_attrs, m_attrCount);
    dropRepeatedPointers(m_children, m_childCount);
    compact(m_attrs, m_attrCount);
    compact(m_children, m_childCount);
}

int32_t MsrAttrCustom::compare(const MsrAttrCustom& other) const
{
    if (int32_t c = compareText(m_name, other.m_name))
        return c;
    if (int32_t c = compareText(m_value, other.m_value))
        return c;
    if (m_attrCount != other.m_attrCount)
        return -1;
    for (int32_t i = 0; i < m_attrCount; ++i) {
        if (int32_t c = m_attrs[i]->compare(*other.m_attrs[i]))
            return c;
    }
    if (m_childCount != other.m_childCount)
        return -1;
    for (int32_t i = 0; i < m_childCount; ++i) {
        if (int32_t c = m_children[i]->compare(*other.m_children[i]))
            return c;
    }
    return 0;
}

} // namespace TqnSD
