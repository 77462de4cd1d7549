#pragma once

// The information values of a measurement or a project: its own copy of the
// attribute definitions and one value per definition. Also the main object of
// the attribute-definition files ".tqad", templates of information fields with
// their starting values.

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "base/persistence/Owned.h"
#include "base/persistence/OwnedList.h"
#include "base/persistence/PArray.h"
#include "base/persistence/Persistable.h"

class QString;

namespace TqnSD {

class MsrAttrCustom;
class MsrAttrDef;
class MsrAttrDefList;

class MsrAttrList : public Ulv::MainPersistable {
public:
    // A copy of definitions, every value unset with its kind's default.
    explicit MsrAttrList(const MsrAttrDefList& definitions);
    MsrAttrList(const MsrAttrList& other);
    explicit MsrAttrList(Ulv::PersistentReader& reader);
    // A full copy: definitions, values and custom values of its own, so the
    // copy stays valid after other is gone.
    MsrAttrList& operator=(const MsrAttrList& other);
    ~MsrAttrList() override;

    void definePersistentFields(Ulv::PersistentWriter& writer) const override;
    void writePersistentObject(Ulv::PersistentWriter& writer) const override;
    void postProcessRead(Ulv::PersistentReader& reader) override;
    // Checks the values against the definitions and upgrades version "1.0"
    // definitions (the plain-text "Remarks" field becomes a remark field).
    void postProcessMain(Ulv::PersistentReader& reader) override;

    // Appends the value slot of a definition already in the list; returns the
    // index of the new value in its kind's array.
    int32_t addAttrDef(const MsrAttrDef& d);

    // Typed values (set or not). IndexOutOfBoundsException for an index outside
    // the definitions; WrongTypeException for another kind.
    int32_t getInt(int32_t index) const;
    double getDouble(int32_t index) const;
    const char16_t* getString(int32_t index) const;
    // The text of the attribute named name; null when no definition has it.
    const char16_t* getString(const char16_t* name) const;
    const MsrAttrCustom* getCustom(int32_t index) const;
    bool isSet(int32_t index) const;

    // Sets a String or Remark value (an empty text is stored as null). False for
    // an immutable free-text value that is already set.
    bool set(int32_t index, const char16_t* text);
    // By name: false when no definition has the name.
    bool set(const char16_t* name, const char16_t* text);
    // Integer and double values with the immutable rule: false, and nothing
    // changed, for an immutable value that is already set.
    // WrongTypeException "MsrAttrList::set(int,int)" / "MsrAttrList::set(int,double)"
    // for a definition of another kind.
    bool set(int32_t index, int32_t value);
    bool set(int32_t index, double value);
    // Integer, double and custom values; they mark the value set and raise the
    // change flag when the value changes.
    void setInt(int32_t index, int32_t value);
    void setDouble(int32_t index, double value);
    // Takes a copy of the custom value (null clears it).
    void setCustom(int32_t index, const MsrAttrCustom* value);

    // False on a locked definition list.
    bool appendAttrDef(const MsrAttrDef& d);
    bool remove(int32_t index);
    int32_t compare(const MsrAttrList& other) const;

    const MsrAttrDefList& definitions() const { return *m_defs; }
    MsrAttrDefList& definitions() { return *m_defs; }
    int32_t count() const;

    bool isChanged() const { return m_changed; }
    void setChanged(bool v) { m_changed = v; }

    // A list read from an open file (not closed here), or null when the file
    // does not hold a readable attribute list. A file that holds a bare
    // definition list gives an attribute list over those definitions. error
    // (when given) receives why nothing was read.
    // A null file: NullPointerException "MsrAttrList::load".
    static MsrAttrList* load(FILE* file, std::string* error = nullptr);
    // False when writing or flushing failed. A null file: NullPointerException
    // "MsrAttrList::store".
    static bool store(const MsrAttrList& list, FILE* file);
    // Replaces the file at path: written beside it and renamed over it, so a
    // failed write leaves the old file as it was. False on failure.
    static bool save(const MsrAttrList& list, const QString& path);

private:
    static const Ulv::FieldTable<MsrAttrList>& fields();
    const MsrAttrDef& definition(int32_t index) const;
    // Repairs what can be repaired and throws StreamCorruptedException for values
    // that do not fit the definitions.
    void repairAfterRead();

    bool m_changed = false;
    Ulv::Owned<MsrAttrDefList> m_defs;
    Ulv::PArray<bool> m_isSet;
    Ulv::PArray<int32_t> m_ints;
    Ulv::PArray<double> m_doubles;
    Ulv::PArray<char16_t*> m_texts;
    // One slot per custom definition; an unset value is an empty slot.
    Ulv::OwnedList<MsrAttrCustom> m_customs;
};

} // namespace TqnSD
