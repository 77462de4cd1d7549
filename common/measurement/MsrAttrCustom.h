#pragma once

// The value of a custom information field: a small tree of named nodes, each
// with a text value, named attributes and child nodes.

#include <cstdint>
#include <unordered_set>
#include <vector>

#include "base/persistence/Owned.h"
#include "base/persistence/OwnedList.h"
#include "base/persistence/Persistable.h"

namespace Ulv {
template <class T> class FieldTable;
}

namespace TqnSD {

class MsrAttrList;

// One name-value pair of a custom node.
class MsrAttrCustomAttr : public Ulv::Persistable {
public:
    MsrAttrCustomAttr(const char16_t* name = nullptr, const char16_t* value = nullptr);
    MsrAttrCustomAttr(const MsrAttrCustomAttr& other) = default;
    explicit MsrAttrCustomAttr(Ulv::PersistentReader& reader);
    MsrAttrCustomAttr& operator=(const MsrAttrCustomAttr&) = delete;
    ~MsrAttrCustomAttr() override = default;

    void definePersistentFields(Ulv::PersistentWriter& writer) const override;
    void writePersistentObject(Ulv::PersistentWriter& writer) const override;

    // Name, then value; null before any text, then by UTF-16 code units.
    int32_t compare(const MsrAttrCustomAttr& other) const;

    const char16_t* name() const { return m_name; }
    const char16_t* value() const { return m_value; }

private:
    static const Ulv::FieldTable<MsrAttrCustomAttr>& fields();

    Ulv::OwnedText m_name;
    Ulv::OwnedText m_value;
};

class MsrAttrCustom : public Ulv::Persistable {
public:
    MsrAttrCustom(const char16_t* name = nullptr, const char16_t* value = nullptr);
    // Deep copy; the copy has no parent.
    MsrAttrCustom(const MsrAttrCustom& other);
    explicit MsrAttrCustom(Ulv::PersistentReader& reader);
    MsrAttrCustom& operator=(const MsrAttrCustom&) = delete;
    // Frees the subtree without recursion.
    ~MsrAttrCustom() override;

    void definePersistentFields(Ulv::PersistentWriter& writer) const override;
    void writePersistentObject(Ulv::PersistentWriter& writer) const override;
    void postProcessRead(Ulv::PersistentReader& reader) override;

    // 0 exactly when names, values, attributes and children are equal. Not an
    // ordering: different counts give -1 from both sides, so never sort with it.
    int32_t compare(const MsrAttrCustom& other) const;

    const char16_t* name() const { return m_name; }
    const char16_t* value() const { return m_value; }
    MsrAttrList* parent() const { return m_parent; }
    void setParent(MsrAttrList* parent) { m_parent = parent; }

    int32_t attributeCount() const { return m_attrs.size(); }
    const MsrAttrCustomAttr& attribute(int32_t index) const;
    void addAttribute(const MsrAttrCustomAttr& attr);
    int32_t childCount() const { return m_children.size(); }
    const MsrAttrCustom& child(int32_t index) const;
    MsrAttrCustom& child(int32_t index);
    void addChild(const MsrAttrCustom& node);

    // Repair of a graph read from a damaged stream, so that every node and
    // attribute has exactly one owner: entries already in seen are dropped
    // from this node (answering true when any was); the others join seen, and
    // the children that stay are appended to next. Deletes nothing: the
    // reader may still own the objects.
    bool dropSharedEntries(std::unordered_set<const void*>& seen, std::vector<MsrAttrCustom*>& next);

private:
    static const Ulv::FieldTable<MsrAttrCustom>& fields();

    MsrAttrList* m_parent = nullptr;
    Ulv::OwnedText m_name;
    Ulv::OwnedText m_value;
    // As the reader hands them out, compacted after repair.
    Ulv::OwnedList<MsrAttrCustomAttr> m_attrs;
    Ulv::OwnedList<MsrAttrCustom> m_children;
};

} // namespace TqnSD
