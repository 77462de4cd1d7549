#include "measurement/MsrAttrCustom.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>
#include <utility>

#include "base/Exceptions.h"
#include "base/persistence/FieldTable.h"
#include "base/persistence/PersistentReader.h"
#include "base/persistence/PersistentWriter.h"
#include "base/text/Text.h"
#include "measurement/MsrAttrList.h"

namespace TqnSD {

namespace {

int32_t compareText(const char16_t* a, const char16_t* b)
{
    const int c = Ulv::compareWide(a, b);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

} // namespace

MsrAttrCustomAttr::MsrAttrCustomAttr(const char16_t* name, const char16_t* value)
    : m_name(name)
    , m_value(value)
{
}

MsrAttrCustomAttr::MsrAttrCustomAttr(Ulv::PersistentReader& reader)
{
    fields().read(reader, *this);
}

const Ulv::FieldTable<MsrAttrCustomAttr>& MsrAttrCustomAttr::fields()
{
    using A = MsrAttrCustomAttr;
    static const auto table
        = Ulv::FieldTable<A>().text("Name", &A::m_name, nullptr).text("Value", &A::m_value, nullptr);
    return table;
}

void MsrAttrCustomAttr::definePersistentFields(Ulv::PersistentWriter& writer) const
{
    fields().define(writer);
}

void MsrAttrCustomAttr::writePersistentObject(Ulv::PersistentWriter& writer) const
{
    fields().write(writer, *this);
}

int32_t MsrAttrCustomAttr::compare(const MsrAttrCustomAttr& other) const
{
    if (int32_t c = compareText(m_name, other.m_name))
        return c;
    return compareText(m_value, other.m_value);
}

MsrAttrCustom::MsrAttrCustom(const char16_t* name, const char16_t* value)
    : m_name(name)
    , m_value(value)
{
}

MsrAttrCustom::MsrAttrCustom(const MsrAttrCustom& other)
    : Ulv::Persistable(other)
    , m_name(other.m_name)
    , m_value(other.m_value)
{
    for (int32_t i = 0; i < other.attributeCount(); ++i)
        addAttribute(*other.m_attrs[i]);
    for (int32_t i = 0; i < other.childCount(); ++i)
        addChild(*other.m_children[i]);
}

MsrAttrCustom::MsrAttrCustom(Ulv::PersistentReader& reader)
{
    fields().read(reader, *this);
    reader.callPostProcess();
}

const Ulv::FieldTable<MsrAttrCustom>& MsrAttrCustom::fields()
{
    using C = MsrAttrCustom;
    static const auto table
        = Ulv::FieldTable<C>()
              .reference("Parent", &C::m_parent, nullptr)
              .text("Name", &C::m_name, nullptr)
              .text("Value", &C::m_value, nullptr)
              // Empty lists are stored as no array.
              .custom(
                  { "AttrLst" },
                  [](Ulv::PersistentWriter& w) { w.addPersistableArrayField<MsrAttrCustomAttr>("AttrLst"); },
                  [](Ulv::PersistentReader& r, C& c) { c.m_attrs.read(r, "AttrLst"); },
                  [](Ulv::PersistentWriter& w, const C& c) { c.m_attrs.write(w, "AttrLst"); })
              .custom(
                  { "ElemLst" }, [](Ulv::PersistentWriter& w) { w.addPersistableArrayField<MsrAttrCustom>("ElemLst"); },
                  [](Ulv::PersistentReader& r, C& c) { c.m_children.read(r, "ElemLst"); },
                  [](Ulv::PersistentWriter& w, const C& c) { c.m_children.write(w, "ElemLst"); });
    return table;
}

// Iterative, so that a deep tree cannot exhaust the stack: every node below is
// deleted with no children left.
MsrAttrCustom::~MsrAttrCustom()
{
    std::vector<std::unique_ptr<MsrAttrCustom>> pending = m_children.takeAll();
    while (!pending.empty()) {
        std::unique_ptr<MsrAttrCustom> node = std::move(pending.back());
        pending.pop_back();
        if (node == nullptr)
            continue;
        for (std::unique_ptr<MsrAttrCustom>& child : node->m_children.takeAll())
            pending.push_back(std::move(child));
    }
}

bool MsrAttrCustom::dropSharedEntries(std::unordered_set<const void*>& seen, std::vector<MsrAttrCustom*>& next)
{
    bool dropped = false;
    for (int32_t i = 0; i < m_attrs.size(); ++i) {
        if (m_attrs[i] != nullptr && !seen.insert(m_attrs[i]).second) {
            m_attrs.dropSlot(i);
            dropped = true;
        }
    }
    for (int32_t i = 0; i < m_children.size(); ++i) {
        MsrAttrCustom* child = m_children[i];
        if (child == nullptr)
            continue;
        if (!seen.insert(child).second) {
            m_children.dropSlot(i);
            dropped = true;
        }
        else {
            next.push_back(child);
        }
    }
    m_attrs.compact();
    m_children.compact();
    return dropped;
}

const MsrAttrCustomAttr& MsrAttrCustom::attribute(int32_t index) const
{
    if (index < 0 || index >= m_attrs.size())
        throw Ulv::IndexOutOfBoundsException("MsrAttrCustom::attribute");
    return *m_attrs[index];
}

const MsrAttrCustom& MsrAttrCustom::child(int32_t index) const
{
    if (index < 0 || index >= m_children.size())
        throw Ulv::IndexOutOfBoundsException("MsrAttrCustom::child");
    return *m_children[index];
}

MsrAttrCustom& MsrAttrCustom::child(int32_t index)
{
    if (index < 0 || index >= m_children.size())
        throw Ulv::IndexOutOfBoundsException("MsrAttrCustom::child");
    return *m_children[index];
}

void MsrAttrCustom::addAttribute(const MsrAttrCustomAttr& attr)
{
    m_attrs.append(std::make_unique<MsrAttrCustomAttr>(attr));
}

void MsrAttrCustom::addChild(const MsrAttrCustom& node)
{
    auto copy = std::make_unique<MsrAttrCustom>(node);
    copy->m_parent = nullptr;
    m_children.append(std::move(copy));
}

void MsrAttrCustom::definePersistentFields(Ulv::PersistentWriter& writer) const
{
    fields().define(writer);
}

void MsrAttrCustom::writePersistentObject(Ulv::PersistentWriter& writer) const
{
    fields().write(writer, *this);
}

void MsrAttrCustom::postProcessRead(Ulv::PersistentReader&)
{
    // Entries a damaged stream names twice within this node; the attribute
    // list repairs the whole tree.
    m_attrs.dropRepeats();
    m_children.dropRepeats();
    m_attrs.compact();
    m_children.compact();
}

int32_t MsrAttrCustom::compare(const MsrAttrCustom& other) const
{
    if (int32_t c = compareText(m_name, other.m_name))
        return c;
    if (int32_t c = compareText(m_value, other.m_value))
        return c;
    if (attributeCount() != other.attributeCount())
        return -1;
    for (int32_t i = 0; i < attributeCount(); ++i) {
        if (int32_t c = m_attrs[i]->compare(*other.m_attrs[i]))
            return c;
    }
    if (childCount() != other.childCount())
        return -1;
    for (int32_t i = 0; i < childCount(); ++i) {
        if (int32_t c = m_children[i]->compare(*other.m_children[i]))
            return c;
    }
    return 0;
}

} // namespace TqnSD
