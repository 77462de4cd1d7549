#pragma once

// The value of a custom information field: a small tree of named nodes, each
// with a text value, named attributes and child nodes.

#include <cstdint>

#include "base/PArray.h"
#include "base/Persistable.h"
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

    int32_t attributeCount() const { return m_attrs->count(); }
    const MsrAttrCustomAttr& attribute(int32_t index) const { return (*m_attrs)[index]; }
    void addAttribute(const MsrAttrCustomAttr& attr) { m_attrs->add(attr); }
    int32_t childCount() const { return m_children->count(); }
    const MsrAttrCustom& child(int32_t index) const { return (*m_children)[index]; }
    MsrAttrCustom& child(int32_t index) { return (*m_children)[index]; }
    void addChild(const MsrAttrCustom& node) { m_children->add(node); }

private:
    MsrAttrList* m_parent = nullptr;
    char16_t* m_name = nullptr;
    char16_t* m_value = nullptr;
    // Guarded: see ReadGuarded.
    ReadGuarded<Ulv::PArray<MsrAttrCustomAttr>> m_attrs;
    ReadGuarded<Ulv::PArray<MsrAttrCustom>> m_children;
};

}  // namespace TqnSD
