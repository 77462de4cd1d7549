#pragma once

// The shape of the information fields of a measurement or a project: one
// definition per field (integer, number, text, multi-line remark or custom
// record) and the ordered list of definitions that every attribute list
// carries and that attribute-definition files hold.

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "base/persistence/Owned.h"
#include "base/persistence/PArray.h"
#include "base/persistence/Persistable.h"

class QString;

namespace Ulv {
class Reader;
template <class T> class FieldTable;
} // namespace Ulv

namespace TqnSD {

class MsrAttrDef : public Ulv::Persistable {
public:
    enum Kind : int32_t { Integer = 0, Double = 1, String = 2, Remark = 3, Custom = 4 };

    // A null or empty name: IllegalArgumentException "MsrAttrDef::MsrAttrDef".
    MsrAttrDef(const char16_t* name, bool immutable, bool visible = true);
    MsrAttrDef(const MsrAttrDef& other);
    explicit MsrAttrDef(Ulv::PersistentReader& reader);
    MsrAttrDef& operator=(const MsrAttrDef&) = delete;
    ~MsrAttrDef() override = default;

    void definePersistentFields(Ulv::PersistentWriter& writer) const override;
    void writePersistentObject(Ulv::PersistentWriter& writer) const override;

    virtual MsrAttrDef* clone() const = 0;
    virtual int32_t typeId() const = 0;
    // Kind first, then content; -1, 0 or 1. Visible and array index never count.
    virtual int32_t compare(const MsrAttrDef& other) const = 0;

    // String and Remark share one value array of the attribute list.
    static int32_t valueKind(int32_t kind) { return kind == Remark ? String : kind; }

    const char16_t* name() const { return m_name; }
    // Any text, null included: a rename by the list, which keeps the position.
    void setName(const char16_t* name) { m_name = name; }
    bool isImmutable() const { return m_immutable; }
    void setImmutable(bool v) { m_immutable = v; }
    bool isVisible() const { return m_visible; }
    void setVisible(bool v) { m_visible = v; }
    // Index of the value in the attribute list's array of this kind; -1 unassigned.
    int32_t arrayIdx() const { return m_arrayIdx; }
    void setArrayIdx(int32_t v) { m_arrayIdx = v; }

protected:
    // Kind, name and (for all but custom definitions) the immutable flag.
    int32_t compareHead(const MsrAttrDef& other) const;

private:
    static const Ulv::FieldTable<MsrAttrDef>& fields();

    Ulv::OwnedText m_name;
    bool m_immutable = true;
    bool m_visible = true;
    int32_t m_arrayIdx = -1;
};

class MsrAttrDefInteger : public MsrAttrDef {
public:
    MsrAttrDefInteger(const char16_t* name, bool immutable, bool visible = true);
    MsrAttrDefInteger(const MsrAttrDefInteger& other) = default;
    explicit MsrAttrDefInteger(Ulv::PersistentReader& reader);

    void definePersistentFields(Ulv::PersistentWriter& writer) const override;
    void writePersistentObject(Ulv::PersistentWriter& writer) const override;
    MsrAttrDef* clone() const override { return new MsrAttrDefInteger(*this); }
    int32_t typeId() const override { return Integer; }
    int32_t compare(const MsrAttrDef& other) const override;

    Ulv::PArray<int32_t>& items() { return m_items; }
    const Ulv::PArray<int32_t>& items() const { return m_items; }
    int32_t defaultIdx = -1;
    bool hasMin = false;
    bool hasMax = false;
    int32_t minVal = 0;
    int32_t maxVal = 0;

private:
    static const Ulv::FieldTable<MsrAttrDefInteger>& fields();

    Ulv::PArray<int32_t> m_items;
};

class MsrAttrDefDouble : public MsrAttrDef {
public:
    MsrAttrDefDouble(const char16_t* name, bool immutable, bool visible = true);
    MsrAttrDefDouble(const MsrAttrDefDouble& other) = default;
    explicit MsrAttrDefDouble(Ulv::PersistentReader& reader);

    void definePersistentFields(Ulv::PersistentWriter& writer) const override;
    void writePersistentObject(Ulv::PersistentWriter& writer) const override;
    MsrAttrDef* clone() const override { return new MsrAttrDefDouble(*this); }
    int32_t typeId() const override { return Double; }
    int32_t compare(const MsrAttrDef& other) const override;

    Ulv::PArray<double>& items() { return m_items; }
    const Ulv::PArray<double>& items() const { return m_items; }
    int32_t defaultIdx = -1;
    bool hasMin = false;
    bool hasMax = false;
    double minVal = 0.0;
    double maxVal = 0.0;
    int32_t decimals = -1; // not set

private:
    static const Ulv::FieldTable<MsrAttrDefDouble>& fields();

    Ulv::PArray<double> m_items;
};

class MsrAttrDefString : public MsrAttrDef {
public:
    MsrAttrDefString(const char16_t* name, bool immutable, bool visible = true);
    MsrAttrDefString(const char16_t* name, bool immutable, bool emptyOk, bool multipleLine, bool visible = true);
    MsrAttrDefString(const MsrAttrDefString& other) = default;
    explicit MsrAttrDefString(Ulv::PersistentReader& reader);

    void definePersistentFields(Ulv::PersistentWriter& writer) const override;
    void writePersistentObject(Ulv::PersistentWriter& writer) const override;
    MsrAttrDef* clone() const override { return new MsrAttrDefString(*this); }
    int32_t typeId() const override { return String; }
    int32_t compare(const MsrAttrDef& other) const override;
    // Adds a pick-list text: false for an empty text when empty is not allowed
    // and for a text already in the list.
    virtual bool addItem(const char16_t* text);

    int32_t itemCount() const { return m_items.count(); }
    const char16_t* item(int32_t index) const { return m_items[index]; }
    int32_t defaultIdx = -1;
    bool emptyOk = false;
    bool multipleLine = false;

protected:
    Ulv::PArray<char16_t*> m_items;

private:
    static const Ulv::FieldTable<MsrAttrDefString>& fields();
};

// A multi-line free text; shares the string definition's fields.
class MsrAttrDefRemark : public MsrAttrDefString {
public:
    // Visible, no items, no default, empty allowed, multiple lines.
    MsrAttrDefRemark(const char16_t* name, bool immutable, bool visible = true);
    MsrAttrDefRemark(const MsrAttrDefRemark& other) = default;
    explicit MsrAttrDefRemark(Ulv::PersistentReader& reader);

    MsrAttrDef* clone() const override { return new MsrAttrDefRemark(*this); }
    int32_t typeId() const override { return Remark; }
    // A remark has no pick list.
    bool addItem(const char16_t*) override { return false; }
};

class MsrAttrDefCustom : public MsrAttrDef {
public:
    MsrAttrDefCustom(const char16_t* name, bool immutable, bool visible = true);
    MsrAttrDefCustom(const MsrAttrDefCustom& other) = default;
    explicit MsrAttrDefCustom(Ulv::PersistentReader& reader);

    MsrAttrDef* clone() const override { return new MsrAttrDefCustom(*this); }
    int32_t typeId() const override { return Custom; }
    int32_t compare(const MsrAttrDef& other) const override;
};

// The ordered definitions; the list owns a clone of every definition added.
// Persisted with the definitions under "AttrLst", then "Locked" and "Version".
class MsrAttrDefList : public Ulv::MainPersistable {
public:
    MsrAttrDefList();
    MsrAttrDefList(const MsrAttrDefList& other);
    explicit MsrAttrDefList(Ulv::PersistentReader& reader);
    MsrAttrDefList& operator=(const MsrAttrDefList&) = delete;
    ~MsrAttrDefList() override = default;

    void definePersistentFields(Ulv::PersistentWriter& writer) const override;
    void writePersistentObject(Ulv::PersistentWriter& writer) const override;
    void postProcessRead(Ulv::PersistentReader& reader) override;
    // Upgrades a version "1.0" list (remark conversion), when read as main object.
    void postProcessMain(Ulv::PersistentReader& reader) override;

    int32_t count() const { return m_defs.count(); }
    // IndexOutOfBoundsException "PArray<T>::operator[]" / "PArray<T>::get".
    MsrAttrDef& operator[](int32_t index) { return m_defs[index]; }
    const MsrAttrDef& operator[](int32_t index) const { return m_defs[index]; }
    MsrAttrDef& get(int32_t index) { return m_defs.get(index); }
    const MsrAttrDef& get(int32_t index) const { return m_defs.get(index); }

    // Definitions of kind k, remarks counted as strings.
    int32_t countOfKind(int32_t kind) const;
    // The first definition named exactly name (code unit by code unit; a null
    // name finds a definition without a name), or -1.
    int32_t indexOf(const char16_t* name) const;
    // Renames a definition in place and marks the list changed;
    // IndexOutOfBoundsException "MsrAttrDefList::setName" outside the list.
    MsrAttrDef& setName(int32_t index, const char16_t* name);
    // First definition named exactly "Remarks", or -1.
    int32_t indexOfRemarks() const;
    // A clone of d at the end, with the next array index of its kind; sets the
    // change flag. The locked flag does not block it.
    bool append(const MsrAttrDef& d);
    bool appendDef(const MsrAttrDef& d) { return append(d); }
    // False on a locked list; lowers the array indexes of the later
    // definitions of the same kind.
    bool remove(int32_t index);
    // Turns a plain-text "Remarks" field into a remark field at the end.
    void convertRemarks();
    int32_t compare(const MsrAttrDefList& other) const;
    // Gives every definition the array index its position implies (0, 1, 2 ...
    // per kind); answers whether any index changed.
    bool renumber();

    bool isLocked() const { return m_locked; }
    void setLocked(bool v) { m_locked = v; }
    bool isChanged() const { return m_changed; }
    void setChanged(bool v) { m_changed = v; }
    const char16_t* version() const { return m_version; }
    void setVersion(const char16_t* text);

    // An attribute-definition file (".tqad") of either form: a bare list, as
    // written here, or an attribute list, as the other program writes it,
    // whose definitions are taken. Null for anything else (error, when given,
    // says why); the list comes back unchanged. A null file:
    // NullPointerException "MsrAttrDefList::load".
    static std::unique_ptr<MsrAttrDefList> load(FILE* file, std::string* error = nullptr);
    static std::unique_ptr<MsrAttrDefList> read(Ulv::Reader& source, std::string* error = nullptr);
    // Writes the bare list into an open file (not closed here); false when
    // writing or flushing failed. A null file: NullPointerException
    // "MsrAttrDefList::store".
    static bool store(const MsrAttrDefList& list, FILE* file);
    // Replaces the file at path atomically; false on failure.
    static bool save(const MsrAttrDefList& list, const QString& path);

private:
    static const Ulv::FieldTable<MsrAttrDefList>& fields();

    Ulv::PArray<MsrAttrDef> m_defs;
    bool m_locked = false;
    bool m_changed = false;
    Ulv::OwnedText m_version;
};

} // namespace TqnSD
