/*
 * Keeps one value per attribute definition and works by two indexes: the set flag sits at the
 * definition's own index, the value at its arrayIdx in the list for its kind (integers, doubles,
 * texts or custom trees). Adding or removing a definition has to change the definitions, the flags
 * and that value list together. A stored list comes in through the reading constructor, is checked
 * by repairAfterRead(), and is completed by postProcessMain(), which also brings the remarks of
 * older lists into their present form. Setters record in m_changed that a value differs from
 * before, and locked definitions refuse additions and removals.
 */
#include "measurement/MsrAttrList.h"

#include <QtCore/QString>

#include <cmath>
#include <memory>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "base/Exceptions.h"
#include "base/persistence/Document.h"
#include "base/persistence/FieldTable.h"
#include "base/persistence/PersistentReader.h"
#include "base/persistence/PersistentWriter.h"
#include "base/streams/ByteArrayStream.h"
#include "base/streams/FileStream.h"
#include "base/text/Text.h"
#include "measurement/MsrAttrCustom.h"
#include "measurement/MsrAttrDef.h"
#include "measurement/MsrDataDef.h"

namespace TqnSD {

namespace {

constexpr int32_t kInitialCapacity = 8;
// Custom values are small trees; anything deeper comes from a damaged file and
// would only make copies, comparisons and destruction recurse without bound.
constexpr int32_t kMaxCustomDepth = 64;

// Gives -1, 0 or 1. Both tests are false when a NaN takes part, so compareDoubles(NaN, 5.0) is 0,
// just as for equal values; 0.0 and -0.0 are equal too.
int32_t compareDoubles(double a, double b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

// Null becomes an empty string here, so a caller that must still know the difference keeps its own
// flag, as set() does with hasText and postProcessMain() with hadText.
std::u16string textCopy(const char16_t* text)
{
    return text ? std::u16string(text) : std::u16string();
}

// The slot of a custom value: a definition whose array index lies outside the values fails as
// it always has, with the texts of the list that once held them.
int32_t customSlotIndex(const Ulv::OwnedList<MsrAttrCustom>& values, int32_t index, const char* where)
{
    // With three values, index 2 passes while 3 and -1 throw.
    if (index < 0 || index >= values.size())
        throw Ulv::IndexOutOfBoundsException(where);
    return index;
}

// Exception texts for customSlotIndex(): getCustom() and compare() pass the const form,
// setCustom() and remove() the other.
constexpr char kSlotConst[] = "PArray<T>::operator[] const";
constexpr char kSlot[] = "PArray<T>::operator[]";

} // namespace

// Works on its own copy of the definitions, so later changes to the caller's list do not reach
// this one. The values start out unset.
MsrAttrList::MsrAttrList(const MsrAttrDefList& definitions)
    : m_defs(Ulv::makeOwned<MsrAttrDefList>(definitions))
    , m_isSet(kInitialCapacity)
    , m_ints(kInitialCapacity)
    , m_doubles(kInitialCapacity)
    , m_texts(kInitialCapacity)
{
    for (int32_t i = 0; i < m_defs->count(); ++i)
        addAttrDef((*m_defs)[i]);
}

// A deep copy: definitions and custom trees are duplicated, and the changed mark is taken over as
// well.
MsrAttrList::MsrAttrList(const MsrAttrList& other)
    : Ulv::MainPersistable(other)
    , m_changed(other.m_changed)
    , m_defs(Ulv::makeOwned<MsrAttrDefList>(*other.m_defs))
    , m_isSet(other.m_isSet)
    , m_ints(other.m_ints)
    , m_doubles(other.m_doubles)
    , m_texts(other.m_texts)
{
    for (int32_t i = 0; i < other.m_customs.size(); ++i) {
        const MsrAttrCustom* c = other.m_customs[i];
        // An empty slot is copied as an empty slot. Skipping it would shift the later values away
        // from the arrayIdx of their definitions.
        m_customs.append(c ? std::make_unique<MsrAttrCustom>(*c) : nullptr);
    }
}

MsrAttrList& MsrAttrList::operator=(const MsrAttrList& other)
{
    if (this == &other)
        return *this;
    // Everything is copied first, so a failing copy leaves this list as it was.
    MsrAttrList copy(other);
    m_isSet = copy.m_isSet;
    m_ints = copy.m_ints;
    m_doubles = copy.m_doubles;
    m_texts = copy.m_texts;
    m_changed = copy.m_changed;
    // The temporary already owns separate definitions and custom trees, so these are moved instead
    // of being copied a second time.
    m_defs = std::move(copy.m_defs);
    m_customs = std::move(copy.m_customs);
    // The trees came from the temporary, which ends with this method, so they must name this list
    // as their parent.
    for (MsrAttrCustom* c : m_customs) {
        if (c != nullptr)
            c->setParent(this);
    }
    return *this;
}

// The value lists are read by their own constructors; the table reads the rest.
MsrAttrList::MsrAttrList(Ulv::PersistentReader& reader)
    : m_isSet(reader, "IsSetLst")
    , m_ints(reader, "IntLst")
    , m_doubles(reader, "DblLst")
    , m_texts(reader, "StrLst")
{
    fields().read(reader, *this);
    reader.callPostProcess();
}

MsrAttrList::~MsrAttrList() = default;

namespace {

// A value list of the attribute list: declared and written by the list, read by the list's
// own constructor (so the table reads nothing for it).
template <class E> void defineValues(Ulv::PersistentWriter& w, const char* name)
{
    // Declaring the field takes the element type and the name but no values, so an empty temporary
    // list is enough.
    Ulv::PArray<E>(0).definePersistentFields(w, name);
}

} // namespace

// Built once, on the first call, and then shared by defining, reading and writing. The custom
// entries hold these three steps in that order; a null read step marks a list that the reading
// constructor has already read. The names here must stay the same as the ones used in that
// constructor.
const Ulv::FieldTable<MsrAttrList>& MsrAttrList::fields()
{
    using L = MsrAttrList;
    static const auto table
        = Ulv::FieldTable<L>()
              .owned("AttrDefLst", &L::m_defs)
              .custom(
                  { "IsSetLst" }, [](Ulv::PersistentWriter& w) { defineValues<bool>(w, "IsSetLst"); }, nullptr,
                  [](Ulv::PersistentWriter& w, const L& l) { l.m_isSet.writePersistentObject(w, "IsSetLst"); })
              .custom(
                  { "IntLst" }, [](Ulv::PersistentWriter& w) { defineValues<int32_t>(w, "IntLst"); }, nullptr,
                  [](Ulv::PersistentWriter& w, const L& l) { l.m_ints.writePersistentObject(w, "IntLst"); })
              .custom(
                  { "DblLst" }, [](Ulv::PersistentWriter& w) { defineValues<double>(w, "DblLst"); }, nullptr,
                  [](Ulv::PersistentWriter& w, const L& l) { l.m_doubles.writePersistentObject(w, "DblLst"); })
              .custom(
                  { "StrLst" }, [](Ulv::PersistentWriter& w) { defineValues<char16_t*>(w, "StrLst"); }, nullptr,
                  [](Ulv::PersistentWriter& w, const L& l) { l.m_texts.writePersistentObject(w, "StrLst"); })
              // The stored ownership flag is outside input: the list always owns its values, and
              // writes the flag it has always written.
              .custom(
                  { "CustLstPArrayObjOwner" },
                  [](Ulv::PersistentWriter& w) { w.addField<bool>("CustLstPArrayObjOwner"); },
                  [](Ulv::PersistentReader& r, L&) { (void)r.readBool("CustLstPArrayObjOwner", false); },
                  [](Ulv::PersistentWriter& w, const L&) { w.writeBool("CustLstPArrayObjOwner", false); })
              // No custom value is stored as no array.
              .custom(
                  { "CustLst" }, [](Ulv::PersistentWriter& w) { w.addPersistableArrayField<MsrAttrCustom>("CustLst"); },
                  [](Ulv::PersistentReader& r, L& l) { l.m_customs.read(r, "CustLst"); },
                  [](Ulv::PersistentWriter& w, const L& l) { l.m_customs.write(w, "CustLst"); });
    return table;
}

void MsrAttrList::definePersistentFields(Ulv::PersistentWriter& writer) const
{
    fields().define(writer);
}

void MsrAttrList::writePersistentObject(Ulv::PersistentWriter& writer) const
{
    fields().write(writer, *this);
}

// A failure here may release the objects with or without their destructors
// (depending on how far the reader got): the repair leaves a graph that both
// free correctly.
void MsrAttrList::postProcessRead(Ulv::PersistentReader&)
{
    repairAfterRead();
}

// Checks a freshly read list in a fixed order: definitions present, array indexes renumbered,
// counts matching, custom trees not shared, custom trees not too deep. A broken rule ends in a
// StreamCorruptedException.
void MsrAttrList::repairAfterRead()
{
    // A file without definitions can only hold an empty list (the definitions
    // are created once the reader has handed the objects over).
    if (!m_defs) {
        if (m_isSet.count() != 0 || m_ints.count() != 0 || m_doubles.count() != 0 || m_texts.count() != 0
            || m_customs.size() != 0)
            throw Ulv::StreamCorruptedException("MsrAttrList: values without definitions");
        return;
    }
    // Array indexes follow from the order of the definitions; stored ones that
    // do not are repaired rather than trusted.
    m_defs->renumber();
    // One flag per definition and one value per definition of a kind. Definitions of Integer,
    // Integer and Double need three flags, two integers, one double and no texts or custom values.
    // Remarks are kept in m_texts beside the strings, so the text test relies on
    // countOfKind(String) counting both.
    const bool consistent = m_isSet.count() == m_defs->count()
        && m_ints.count() == m_defs->countOfKind(MsrAttrDef::Integer)
        && m_doubles.count() == m_defs->countOfKind(MsrAttrDef::Double)
        && m_texts.count() == m_defs->countOfKind(MsrAttrDef::String)
        && m_customs.size() == m_defs->countOfKind(MsrAttrDef::Custom);
    if (!consistent)
        throw Ulv::StreamCorruptedException("MsrAttrList: values do not match the definitions");

    // Every custom node and attribute must be owned once, and trees stay
    // shallow. Shared entries of a damaged graph are dropped first, so that
    // whoever frees it - the reader or the destructors (which free a tree
    // without recursion) - frees each object once; nothing is deleted or kept
    // here.
    std::unordered_set<const void*> seen;
    // Both findings are only noted during the walk and thrown after it. Throwing at the first one
    // would leave further shared entries in the graph, to be freed twice.
    bool shared = false;
    bool deep = false;
    std::vector<MsrAttrCustom*> level;
    for (int32_t i = 0; i < m_customs.size(); ++i) {
        MsrAttrCustom* root = m_customs[i];
        if (root == nullptr)
            continue;
        if (!seen.insert(root).second) {
            // The first slot that holds the object keeps it; only the repeated entry is dropped.
            m_customs.dropSlot(i);
            shared = true;
        }
        else {
            level.push_back(root);
        }
    }
    // Walks the trees level by level with a list instead of recursion, so a deeply nested file
    // cannot exhaust the stack. The roots are depth 1; depth 64 is still accepted and 65 sets
    // deep. The walk goes on beyond the limit, because shared entries further down have to be
    // dropped as well.
    for (int32_t depth = 1; !level.empty(); ++depth) {
        if (depth > kMaxCustomDepth)
            deep = true;
        std::vector<MsrAttrCustom*> next;
        for (MsrAttrCustom* node : level) {
            // The same set is passed for every node, so an object met anywhere earlier in the
            // walk, even in another tree, counts as shared.
            if (node->dropSharedEntries(seen, next))
                shared = true;
        }
        level = std::move(next);
    }
    // Tested before the depth, so a graph with both defects is reported as shared or cyclic.
    if (shared)
        throw Ulv::StreamCorruptedException("MsrAttrList: custom value shared or cyclic");
    if (deep)
        throw Ulv::StreamCorruptedException("MsrAttrList: custom value nested too deep");
}

// Completes a list after reading: creates missing definitions, gives the custom values their
// parent, then converts version 1.0. There, the remarks were an ordinary String definition; they
// are replaced by a Remark definition at the end. With three definitions and the remarks at index
// 1, the remark ends up at index 2 and the former index 2 moves to 1.
void MsrAttrList::postProcessMain(Ulv::PersistentReader&)
{
    if (!m_defs)
        m_defs = Ulv::makeOwned<MsrAttrDefList>();
    for (int32_t i = 0; i < m_customs.size(); ++i) {
        if (m_customs[i] != nullptr)
            m_customs[i]->setParent(this);
    }

    static constexpr char16_t kFirstVersion[] = u"1.0";
    if (Ulv::compareWide(m_defs->version(), kFirstVersion) != 0)
        return;
    const int32_t i = m_defs->indexOfRemarks();
    if (i >= 0 && (*m_defs)[i].typeId() == MsrAttrDef::String) {
        const MsrAttrDef& old = (*m_defs)[i];
        // The new definition and the copy of the text are made before remove(), which takes the
        // old definition and its text out of the lists.
        const MsrAttrDefRemark remark(old.name(), old.isImmutable());
        const char16_t* oldText = m_texts[old.arrayIdx()];
        const bool hadText = oldText != nullptr;
        const std::u16string text = textCopy(oldText);
        // remove() and set() mark the list as changed. The earlier states are kept so that the
        // conversion alone does not make a list just loaded look edited.
        const bool listChanged = m_changed;
        const bool defsChanged = m_defs->isChanged();
        const bool locked = m_defs->isLocked();
        // With the lock on, remove() and appendAttrDef() would do nothing and return false, so it
        // is lifted for the conversion and put back afterwards.
        m_defs->setLocked(false);
        remove(i);
        appendAttrDef(remark);
        set(m_defs->count() - 1, hadText ? text.c_str() : nullptr);
        m_defs->setLocked(locked);
        if (!listChanged)
            m_changed = false;
        if (!defsChanged)
            m_defs->setChanged(false);
    }
    // Also reached when there were no remarks to convert, so the list no longer counts as 1.0 and
    // this step is not repeated for it.
    m_defs->setVersion(u"1.1");
}

// A list read from a file without definitions has none until postProcessMain() creates them; until
// then it counts as empty.
int32_t MsrAttrList::count() const
{
    return m_defs ? m_defs->count() : 0;
}

// Adds the flag and an empty value for one definition. It must be called in definition order,
// because position alone links them: for Integer, String, Integer the third definition's value is
// m_ints[1], while its flag is m_isSet[2].
int32_t MsrAttrList::addAttrDef(const MsrAttrDef& d)
{
    m_isSet.add(false);
    switch (d.typeId()) {
    case MsrAttrDef::Integer:
        return m_ints.add(0);
    case MsrAttrDef::Double:
        return m_doubles.add(0.0);
    case MsrAttrDef::String:
    case MsrAttrDef::Remark:
        return m_texts.add(nullptr);
    case MsrAttrDef::Custom:
        m_customs.append(nullptr);
        return m_customs.size() - 1;
    default:
        throw Ulv::IllegalStateException("MsrAttrList::addAttrDef");
    }
}

const MsrAttrDef& MsrAttrList::definition(int32_t index) const
{
    return (*m_defs)[index];
}

// Does not look at the set flag: a value that was never set reads as the 0 that addAttrDef()
// stored. Callers that need the difference ask isSet().
int32_t MsrAttrList::getInt(int32_t index) const
{
    const MsrAttrDef& d = definition(index);
    if (d.typeId() != MsrAttrDef::Integer)
        throw Ulv::WrongTypeException("MsrAttrList::getInt");
    return m_ints[d.arrayIdx()];
}

double MsrAttrList::getDouble(int32_t index) const
{
    const MsrAttrDef& d = definition(index);
    if (d.typeId() != MsrAttrDef::Double)
        throw Ulv::WrongTypeException("MsrAttrList::getDouble");
    return m_doubles[d.arrayIdx()];
}

const char16_t* MsrAttrList::getString(int32_t index) const
{
    const MsrAttrDef& d = definition(index);
    if (d.typeId() != MsrAttrDef::String && d.typeId() != MsrAttrDef::Remark)
        throw Ulv::WrongTypeException("MsrAttrList::getString");
    // The pointer leads to the list's own text, so it should not be kept across a later set() or
    // remove(). Null means that there is no text.
    return m_texts[d.arrayIdx()];
}

// An unknown name gives null, just like a missing text. A known name of another kind throws, as in
// the overload by index.
const char16_t* MsrAttrList::getString(const char16_t* name) const
{
    const int32_t index = m_defs ? m_defs->indexOf(name) : -1;
    return index < 0 ? nullptr : getString(index);
}

// The value stays owned by the list; null means that the slot is empty.
const MsrAttrCustom* MsrAttrList::getCustom(int32_t index) const
{
    const MsrAttrDef& d = definition(index);
    if (d.typeId() != MsrAttrDef::Custom)
        throw Ulv::WrongTypeException("MsrAttrList::getCustom const");
    return m_customs[customSlotIndex(m_customs, d.arrayIdx(), kSlotConst)];
}

// Takes the index of the definition, not its arrayIdx.
bool MsrAttrList::isSet(int32_t index) const
{
    return m_isSet[index];
}

bool MsrAttrList::set(int32_t index, const char16_t* text)
{
    // An empty text is stored as null, so clearing a text with "" or with null leaves the same
    // state.
    if (text != nullptr && text[0] == 0)
        text = nullptr;
    const MsrAttrDef& d = definition(index);
    if (d.typeId() != MsrAttrDef::String && d.typeId() != MsrAttrDef::Remark)
        throw Ulv::WrongTypeException("MsrAttrList::set(int,const wchar_t *)");
    const auto* sd = dynamic_cast<const MsrAttrDefString*>(&d);
    if (sd == nullptr)
        return false;
    const bool wasSet = m_isSet[index];
    // Immutability blocks a second text only for a definition without items; with items, the text
    // can still be replaced.
    if (sd->itemCount() == 0 && sd->isImmutable() && wasSet)
        return false;
    // The text may be the stored one: keep a copy before the slot is replaced.
    const bool hasText = text != nullptr;
    const std::u16string copy = textCopy(text);
    const char16_t* stored = m_texts[d.arrayIdx()];
    if (!wasSet || Ulv::compareWide(stored, text) != 0)
        m_changed = true;
    m_isSet[index] = true;
    m_texts.set(d.arrayIdx(), hasText ? copy.c_str() : nullptr);
    return true;
}

// An unknown name returns false, while a known name whose definition is not a text throws.
bool MsrAttrList::set(const char16_t* name, const char16_t* text)
{
    const int32_t index = m_defs ? m_defs->indexOf(name) : -1;
    return index >= 0 && set(index, text);
}

// An immutable value can be set once: after set(0, 5) a call of set(0, 7) returns false and the 5
// stays.
bool MsrAttrList::set(int32_t index, int32_t value)
{
    const MsrAttrDef& d = definition(index);
    if (d.typeId() != MsrAttrDef::Integer)
        throw Ulv::WrongTypeException("MsrAttrList::set(int,int)");
    if (d.isImmutable() && m_isSet[index])
        return false;
    setInt(index, value);
    return true;
}

bool MsrAttrList::set(int32_t index, double value)
{
    const MsrAttrDef& d = definition(index);
    if (d.typeId() != MsrAttrDef::Double)
        throw Ulv::WrongTypeException("MsrAttrList::set(int,double)");
    if (d.isImmutable() && m_isSet[index])
        return false;
    // Has to be looked at before setDouble() overwrites it. Replacing a set NaN by 5.0 would
    // otherwise pass as no change.
    const double stored = m_doubles[d.arrayIdx()];
    // A NaN on either side counts as a change (compareDoubles takes it for equal).
    if (std::isnan(stored) || std::isnan(value))
        m_changed = true;
    setDouble(index, value);
    return true;
}

// Does not ask whether the definition is immutable; set() does that before it calls here. Setting
// the stored value again leaves m_changed alone, unless the value was unset until now.
void MsrAttrList::setInt(int32_t index, int32_t value)
{
    const MsrAttrDef& d = definition(index);
    if (d.typeId() != MsrAttrDef::Integer)
        throw Ulv::WrongTypeException("MsrAttrList::setInt");
    if (!m_isSet[index] || m_ints[d.arrayIdx()] != value)
        m_changed = true;
    m_isSet[index] = true;
    m_ints[d.arrayIdx()] = value;
}

void MsrAttrList::setDouble(int32_t index, double value)
{
    const MsrAttrDef& d = definition(index);
    if (d.typeId() != MsrAttrDef::Double)
        throw Ulv::WrongTypeException("MsrAttrList::setDouble");
    if (!m_isSet[index] || compareDoubles(m_doubles[d.arrayIdx()], value) != 0)
        m_changed = true;
    m_isSet[index] = true;
    m_doubles[d.arrayIdx()] = value;
}

// Stores a copy, and the caller keeps its own object. Null empties the slot but still marks the
// attribute as set. Unlike the number setters, this one reports a change even for an equal value.
void MsrAttrList::setCustom(int32_t index, const MsrAttrCustom* value)
{
    const MsrAttrDef& d = definition(index);
    if (d.typeId() != MsrAttrDef::Custom)
        throw Ulv::WrongTypeException("MsrAttrList::setCustom");
    // Copied before the slot is replaced, so a failing copy leaves the old value in place, and the
    // value passed in may be the stored one.
    std::unique_ptr<MsrAttrCustom> copy = value ? std::make_unique<MsrAttrCustom>(*value) : nullptr;
    if (copy)
        copy->setParent(this);
    m_customs.replace(customSlotIndex(m_customs, d.arrayIdx(), kSlot), std::move(copy));
    m_isSet[index] = true;
    m_changed = true;
}

// Returns false without any change while the definitions are locked. Otherwise the definition and
// its value slot are added together, which keeps the counts that repairAfterRead() checks in step.
bool MsrAttrList::appendAttrDef(const MsrAttrDef& d)
{
    if (m_defs->isLocked())
        return false;
    m_defs->append(d);
    addAttrDef((*m_defs)[m_defs->count() - 1]);
    return true;
}

bool MsrAttrList::remove(int32_t index)
{
    if (m_defs->isLocked())
        return false;
    if (index < 0 || index >= m_defs->count())
        throw Ulv::IndexOutOfBoundsException("MsrAttrList::remove");
    // The value goes first, because its arrayIdx is known only as long as the definition is there.
    // With Integer, Double, Integer, removing index 0 moves the last value from m_ints[1] to
    // m_ints[0], so that definition's arrayIdx has to drop by one too.
    const MsrAttrDef& d = (*m_defs)[index];
    switch (d.typeId()) {
    case MsrAttrDef::Integer:
        m_ints.remove(d.arrayIdx());
        break;
    case MsrAttrDef::Double:
        m_doubles.remove(d.arrayIdx());
        break;
    case MsrAttrDef::String:
    case MsrAttrDef::Remark:
        m_texts.remove(d.arrayIdx());
        break;
    case MsrAttrDef::Custom:
        m_customs.removeAt(customSlotIndex(m_customs, d.arrayIdx(), kSlot));
        break;
    default:
        throw Ulv::IllegalStateException("MsrAttrList::remove");
    }
    m_isSet.remove(index);
    const bool removed = m_defs->remove(index);
    m_changed = true;
    return removed;
}

// Orders by the definitions first, then attribute by attribute; the first difference decides.
// Equal definitions are what make it valid to use one index, and the kind from this list, for both
// sides. At the same index a set value ranks above an unset one, whatever the values are.
int32_t MsrAttrList::compare(const MsrAttrList& other) const
{
    if (int32_t c = m_defs->compare(*other.m_defs))
        return c;
    for (int32_t i = 0; i < m_defs->count(); ++i) {
        const bool a = m_isSet[i];
        const bool b = other.m_isSet[i];
        if (a && !b)
            return 1;
        if (!a && b)
            return -1;
        const MsrAttrDef& da = (*m_defs)[i];
        const MsrAttrDef& db = (*other.m_defs)[i];
        int32_t c = 0;
        switch (da.typeId()) {
        case MsrAttrDef::Integer: {
            const int32_t x = m_ints[da.arrayIdx()];
            const int32_t y = other.m_ints[db.arrayIdx()];
            // Compared instead of subtracted, since a difference such as the smallest int32_t
            // minus 1 would overflow.
            c = x < y ? -1 : (y < x ? 1 : 0);
            break;
        }
        case MsrAttrDef::Double:
            c = compareDoubles(m_doubles[da.arrayIdx()], other.m_doubles[db.arrayIdx()]);
            break;
        case MsrAttrDef::String:
        case MsrAttrDef::Remark: {
            const int w = Ulv::compareWide(m_texts[da.arrayIdx()], other.m_texts[db.arrayIdx()]);
            c = w < 0 ? -1 : (w > 0 ? 1 : 0);
            break;
        }
        case MsrAttrDef::Custom: {
            const MsrAttrCustom* x = m_customs[customSlotIndex(m_customs, da.arrayIdx(), kSlotConst)];
            const MsrAttrCustom* y = other.m_customs[customSlotIndex(other.m_customs, db.arrayIdx(), kSlotConst)];
            // An empty slot ranks below a custom value, and two empty slots are equal.
            if (x == nullptr || y == nullptr)
                c = x == y ? 0 : (x == nullptr ? -1 : 1);
            else
                c = x->compare(*y);
            break;
        }
        default:
            break;
        }
        if (c != 0)
            return c;
    }
    return 0;
}

// Accepts a stored attribute list or definitions alone; from the latter it builds a new list with
// unset values. The caller owns the result and must delete it. Null means failure, with the reason
// in error if that was given; a null file throws instead.
MsrAttrList* MsrAttrList::load(FILE* file, std::string* error)
{
    if (file == nullptr)
        throw Ulv::NullPointerException("MsrAttrList::load");
    Ulv::StdioReader source(file);
    MsrDataDef types;
    Ulv::LoadResult<Ulv::MainPersistable> loaded = Ulv::loadMain<Ulv::MainPersistable>(types, source);
    if (auto* list = dynamic_cast<MsrAttrList*>(loaded.object.get())) {
        (void)loaded.object.release();
        return list;
    }
    // The other programs' form of the same file: the definitions alone.
    if (auto* defs = dynamic_cast<MsrAttrDefList*>(loaded.object.get()))
        return new MsrAttrList(*defs);
    // Two cases end here: an object was loaded but is of neither accepted type, or loading itself
    // failed and supplies its own message.
    if (error)
        *error = loaded ? std::string("not an attribute list") : loaded.error.message;
    return nullptr;
}

// The conditions run from left to right, so the file is flushed only after the list was written
// and the sink is still open. A null file throws; the other failures tested here return false.
bool MsrAttrList::store(const MsrAttrList& list, FILE* file)
{
    if (file == nullptr)
        throw Ulv::NullPointerException("MsrAttrList::store");
    Ulv::StdioWriter sink(file);
    MsrDataDef types;
    // A flush that fails means the file does not hold the list.
    return Ulv::saveMain(types, list, sink, nullptr) && !sink.isClosed() && std::fflush(file) == 0;
}

// Takes a path instead of an open file, so there is no handle to check or flush here; the result
// is the one saveMainFile() gives.
bool MsrAttrList::save(const MsrAttrList& list, const QString& path)
{
    MsrDataDef types;
    return Ulv::saveMainFile(types, list, path, nullptr);
}

} // namespace TqnSD
