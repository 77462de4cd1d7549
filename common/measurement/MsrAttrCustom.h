#pragma once

// The value of a custom information field: a small tree of named nodes, each
// with a text value, named attributes and child nodes.

#include <cstdint>
#include <unordered_set>
#include <vector>

#include "base/persistence/Persistable.h"
#include "measurement/PersistHelpers.h"

namespace TqnSD {

class MsrAttrList;

// One name-value pair of a custom node.
class MsrAttrCustomAttr : public Ulv::Persistable {
public:
    MsrAttrCustomAttr(const char16_t* name = nullptr, const char16_t* value = nullptr);
    MsrAttrCustomAttr(const MsrAttrCustomAttr& other);
    explicit MsrAttrCustomAttr(Ulv::PersistentReader& reader);
    MsrAttrCustomAttr& operator=(const MsrAttrCustomAttr&) = delete;
    ~MsrAttrCustomAttr() override;

    void definePersistentFields(Ulv::PersistentWriter& writer) const override;
    void writePersistentObject(Ulv::PersistentWriter& writer) const override;

    // Name, then value; null before any text, then by UTF-16 code units.
    int32_t compare(const MsrAttrCustomAttr& other) const;

    const char16_t* name() const { return m_name; }
    const char16_t* value() const { return m_value; }

private:
    char16_t* m_name = nullptr;
    char16_t* m_value = nullptr;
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

    int32_t attributeCount() const { return m_attrCount; }
    const MsrAttrCustomAttr& attribute(int32_t index) const;
    void addAttribute(const MsrAttrCustomAttr& attr);
    int32_t childCount() const { return m_childCount; }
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
    // Hands the children over to the caller (this node keeps none).
    void takeChildren(std::vector<MsrAttrCustom*>& out);
    void freeAll();

    MsrAttrList* m_parent = nullptr;
    char16_t* m_name = nullptr;
    char16_t* m_value = nullptr;
    // Owned; arrays as the reader hands them out, compacted after repair.
    MsrAttrCustomAttr** m_attrs = nullptr;
    int32_t m_attrCount = 0;
    int32_t m_attrCapacity = 0;
    MsrAttrCustom** m_children = nullptr;
    int32_t m_childCount = 0;
    int32_t m_childCapacity = 0;
};

} // namespace TqnSD
