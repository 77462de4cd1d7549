#include "measurement/MsrAttrDef.h"

#include <QtCore/QString>

#include "base/Exceptions.h"
#include "base/persistence/Document.h"
#include "base/persistence/FieldTable.h"
#include "base/persistence/PersistentReader.h"
#include "base/persistence/PersistentWriter.h"
#include "base/streams/FileStream.h"
#include "base/text/Text.h"
#include "measurement/MsrAttrList.h"
#include "measurement/MsrDataDef.h"

#include <unordered_set>

namespace TqnSD {

namespace {

int32_t order(bool less, bool greater)
{
    return less ? -1 : (greater ? 1 : 0);
}

int32_t compareBool(bool a, bool b)
{
    return order(!a && b, a && !b);
}

template <class T> int32_t compareNumber(T a, T b)
{
    return order(a < b, b < a);
}

int32_t sign(int32_t v)
{
    return v < 0 ? -1 : (v > 0 ? 1 : 0);
}

// Items, default index and range of the numeric kinds.
template <class Def> int32_t compareNumeric(const Def& a, const Def& b)
{
    if (int32_t c = compareNumber(a.items().count(), b.items().count()))
        return c;
    for (int32_t i = 0; i < a.items().count(); ++i) {
        if (int32_t c = compareNumber(a.items()[i], b.items()[i]))
            return c;
    }
    if (int32_t c = compareNumber(a.defaultIdx, b.defaultIdx))
        return c;
    if (int32_t c = compareBool(a.hasMin, b.hasMin))
        return c;
    if (a.hasMin && b.hasMin) {
        if (int32_t c = compareNumber(a.minVal, b.minVal))
            return c;
    }
    if (int32_t c = compareBool(a.hasMax, b.hasMax))
        return c;
    if (a.hasMax && b.hasMax) {
        if (int32_t c = compareNumber(a.maxVal, b.maxVal))
            return c;
    }
    return 0;
}

// The pick list of a definition: declared and written by the list, read by the list's own
// constructor (so a table reads nothing for it).
template <class E> void defineItems(Ulv::PersistentWriter& w)
{
    Ulv::PArray<E>(0).definePersistentFields(w, "ItemLst");
}

template <class E> void writeItems(Ulv::PersistentWriter& w, const Ulv::PArray<E>& items)
{
    items.writePersistentObject(w, "ItemLst");
}

} // namespace

// ---- MsrAttrDef

MsrAttrDef::MsrAttrDef(const char16_t* name, bool immutable, bool visible)
    : m_immutable(immutable)
    , m_visible(visible)
{
    if (name == nullptr || name[0] == 0)
        throw Ulv::IllegalArgumentException("MsrAttrDef::MsrAttrDef");
    m_name = name;
}

MsrAttrDef::MsrAttrDef(const MsrAttrDef& other)
    : Ulv::Persistable(other)
    , m_name(other.m_name)
    , m_immutable(other.m_immutable)
    , m_visible(other.m_visible)
    , m_arrayIdx(other.m_arrayIdx)
{
}

MsrAttrDef::MsrAttrDef(Ulv::PersistentReader& reader)
{
    fields().read(reader, *this);
}

const Ulv::FieldTable<MsrAttrDef>& MsrAttrDef::fields()
{
    using D = MsrAttrDef;
    static const auto table = Ulv::FieldTable<D>()
                                  .text("Name", &D::m_name)
                                  .value("Immutable", &D::m_immutable, true)
                                  .value("Visible", &D::m_visible, true)
                                  .value("ArrayIdx", &D::m_arrayIdx, -1);
    return table;
}

void MsrAttrDef::definePersistentFields(Ulv::PersistentWriter& writer) const
{
    fields().define(writer);
}

void MsrAttrDef::writePersistentObject(Ulv::PersistentWriter& writer) const
{
    fields().write(writer, *this);
}

int32_t MsrAttrDef::compareHead(const MsrAttrDef& other) const
{
    if (other.typeId() > typeId())
        return -1;
    if (other.typeId() < typeId())
        return 1;
    if (int32_t c = sign(Ulv::compareWide(m_name, other.m_name)))
        return c;
    if (typeId() == Custom)
        return 0;
    return compareBool(m_immutable, other.m_immutable);
}

// ---- MsrAttrDefInteger

MsrAttrDefInteger::MsrAttrDefInteger(const char16_t* name, bool immutable, bool visible)
    : MsrAttrDef(name, immutable, visible)
    , m_items(0)
{
}

// The pick list is read by its own constructor; the table reads the rest.
MsrAttrDefInteger::MsrAttrDefInteger(Ulv::PersistentReader& reader)
    : MsrAttrDef(reader)
    , m_items(reader, "ItemLst")
{
    fields().read(reader, *this);
}

const Ulv::FieldTable<MsrAttrDefInteger>& MsrAttrDefInteger::fields()
{
    using D = MsrAttrDefInteger;
    static const auto table = Ulv::FieldTable<D>()
                                  .custom({ "ItemLst" }, &defineItems<int32_t>, nullptr,
                                      [](Ulv::PersistentWriter& w, const D& d) { writeItems(w, d.m_items); })
                                  .value("DefaultIdx", &D::defaultIdx, -1)
                                  .value("HasMin", &D::hasMin, false)
                                  .value("HasMax", &D::hasMax, false)
                                  .value("MinVal", &D::minVal, 0)
                                  .value("MaxVal", &D::maxVal, 0);
    return table;
}

void MsrAttrDefInteger::definePersistentFields(Ulv::PersistentWriter& writer) const
{
    MsrAttrDef::definePersistentFields(writer);
    fields().define(writer);
}

void MsrAttrDefInteger::writePersistentObject(Ulv::PersistentWriter& writer) const
{
    MsrAttrDef::writePersistentObject(writer);
    fields().write(writer, *this);
}

int32_t MsrAttrDefInteger::compare(const MsrAttrDef& other) const
{
    if (int32_t c = compareHead(other))
        return c;
    return compareNumeric(*this, static_cast<const MsrAttrDefInteger&>(other));
}

// ---- MsrAttrDefDouble

MsrAttrDefDouble::MsrAttrDefDouble(const char16_t* name, bool immutable, bool visible)
    : MsrAttrDef(name, immutable, visible)
    , m_items(0)
{
}

// The pick list is read by its own constructor; the table reads the rest.
MsrAttrDefDouble::MsrAttrDefDouble(Ulv::PersistentReader& reader)
    : MsrAttrDef(reader)
    , m_items(reader, "ItemLst")
{
    fields().read(reader, *this);
}

const Ulv::FieldTable<MsrAttrDefDouble>& MsrAttrDefDouble::fields()
{
    using D = MsrAttrDefDouble;
    static const auto table = Ulv::FieldTable<D>()
                                  .custom({ "ItemLst" }, &defineItems<double>, nullptr,
                                      [](Ulv::PersistentWriter& w, const D& d) { writeItems(w, d.m_items); })
                                  .value("DefaultIdx", &D::defaultIdx, -1)
                                  .value("HasMin", &D::hasMin, false)
                                  .value("HasMax", &D::hasMax, false)
                                  .value("MinVal", &D::minVal, 0.0)
                                  .value("MaxVal", &D::maxVal, 0.0)
                                  .value("Decimals", &D::decimals, -1);
    return table;
}

void MsrAttrDefDouble::definePersistentFields(Ulv::PersistentWriter& writer) const
{
    MsrAttrDef::definePersistentFields(writer);
    fields().define(writer);
}

void MsrAttrDefDouble::writePersistentObject(Ulv::PersistentWriter& writer) const
{
    MsrAttrDef::writePersistentObject(writer);
    fields().write(writer, *this);
}

int32_t MsrAttrDefDouble::compare(const MsrAttrDef& other) const
{
    if (int32_t c = compareHead(other))
        return c;
    const auto& o = static_cast<const MsrAttrDefDouble&>(other);
    if (int32_t c = compareNumeric(*this, o))
        return c;
    return compareNumber(decimals, o.decimals);
}

// ---- MsrAttrDefString

MsrAttrDefString::MsrAttrDefString(const char16_t* name, bool immutable, bool visible)
    : MsrAttrDef(name, immutable, visible)
    , m_items(0)
{
}

MsrAttrDefString::MsrAttrDefString(
    const char16_t* name, bool immutable, bool emptyOkValue, bool multipleLineValue, bool visible)
    : MsrAttrDef(name, immutable, visible)
    , emptyOk(emptyOkValue)
    , multipleLine(multipleLineValue)
    , m_items(0)
{
}

// The pick list is read by its own constructor; the table reads the rest.
MsrAttrDefString::MsrAttrDefString(Ulv::PersistentReader& reader)
    : MsrAttrDef(reader)
    , m_items(reader, "ItemLst")
{
    fields().read(reader, *this);
}

const Ulv::FieldTable<MsrAttrDefString>& MsrAttrDefString::fields()
{
    using D = MsrAttrDefString;
    static const auto table = Ulv::FieldTable<D>()
                                  .custom({ "ItemLst" }, &defineItems<char16_t*>, nullptr,
                                      [](Ulv::PersistentWriter& w, const D& d) { writeItems(w, d.m_items); })
                                  .value("DefaultIdx", &D::defaultIdx, -1)
                                  .value("EmptyOk", &D::emptyOk, false)
                                  .value("MultipleLine", &D::multipleLine, false);
    return table;
}

void MsrAttrDefString::definePersistentFields(Ulv::PersistentWriter& writer) const
{
    MsrAttrDef::definePersistentFields(writer);
    fields().define(writer);
}

void MsrAttrDefString::writePersistentObject(Ulv::PersistentWriter& writer) const
{
    MsrAttrDef::writePersistentObject(writer);
    fields().write(writer, *this);
}

int32_t MsrAttrDefString::compare(const MsrAttrDef& other) const
{
    if (int32_t c = compareHead(other))
        return c;
    const auto& o = static_cast<const MsrAttrDefString&>(other);
    if (int32_t c = compareNumber(m_items.count(), o.m_items.count()))
        return c;
    for (int32_t i = 0; i < m_items.count(); ++i) {
        if (int32_t c = sign(Ulv::compareWide(m_items[i], o.m_items[i])))
            return c;
    }
    if (int32_t c = compareNumber(defaultIdx, o.defaultIdx))
        return c;
    if (int32_t c = compareBool(emptyOk, o.emptyOk))
        return c;
    return compareBool(multipleLine, o.multipleLine);
}

bool MsrAttrDefString::addItem(const char16_t* text)
{
    if (!emptyOk && (text == nullptr || text[0] == 0))
        return false;
    for (int32_t i = 0; i < m_items.count(); ++i) {
        if (Ulv::compareWide(m_items[i], text) == 0)
            return false;
    }
    m_items.add(text);
    return true;
}

// ---- MsrAttrDefRemark

MsrAttrDefRemark::MsrAttrDefRemark(const char16_t* name, bool immutable, bool visible)
    : MsrAttrDefString(name, immutable, visible)
{
    emptyOk = true;
    multipleLine = true;
}

MsrAttrDefRemark::MsrAttrDefRemark(Ulv::PersistentReader& reader)
    : MsrAttrDefString(reader)
{
}

// ---- MsrAttrDefCustom

MsrAttrDefCustom::MsrAttrDefCustom(const char16_t* name, bool immutable, bool visible)
    : MsrAttrDef(name, immutable, visible)
{
}

MsrAttrDefCustom::MsrAttrDefCustom(Ulv::PersistentReader& reader)
    : MsrAttrDef(reader)
{
}

int32_t MsrAttrDefCustom::compare(const MsrAttrDef& other) const
{
    return compareHead(other);
}

// ---- MsrAttrDefList

namespace {
constexpr char16_t kCurrentVersion[] = u"1.1";
constexpr char16_t kFirstVersion[] = u"1.0";
} // namespace

MsrAttrDefList::MsrAttrDefList()
    : m_defs(8)
    , m_version(kCurrentVersion)
{
}

MsrAttrDefList::MsrAttrDefList(const MsrAttrDefList& other)
    : Ulv::MainPersistable(other)
    , m_defs(other.m_defs)
    , m_locked(other.m_locked)
    , m_changed(other.m_changed)
    , m_version(other.m_version)
{
}

// The definitions are read by the list's own constructor; the table reads the rest.
MsrAttrDefList::MsrAttrDefList(Ulv::PersistentReader& reader)
    : m_defs(reader, "AttrLst")
{
    fields().read(reader, *this);
    reader.callPostProcess();
}

const Ulv::FieldTable<MsrAttrDefList>& MsrAttrDefList::fields()
{
    using L = MsrAttrDefList;
    static const auto table
        = Ulv::FieldTable<L>()
              .custom(
                  { "AttrLst" },
                  [](Ulv::PersistentWriter& w) { Ulv::PArray<MsrAttrDef>(0).definePersistentFields(w, "AttrLst"); },
                  nullptr, [](Ulv::PersistentWriter& w, const L& l) { l.m_defs.writePersistentObject(w, "AttrLst"); })
              .value("Locked", &L::m_locked, false)
              .text("Version", &L::m_version, kFirstVersion);
    return table;
}

void MsrAttrDefList::definePersistentFields(Ulv::PersistentWriter& writer) const
{
    fields().define(writer);
}

void MsrAttrDefList::writePersistentObject(Ulv::PersistentWriter& writer) const
{
    fields().write(writer, *this);
}

void MsrAttrDefList::postProcessRead(Ulv::PersistentReader& reader)
{
    m_defs.postProcessRead(reader);
    // One definition named twice by a damaged stream would be deleted twice.
    std::unordered_set<const MsrAttrDef*> seen;
    for (int32_t i = 0; i < m_defs.count(); ++i) {
        if (!seen.insert(&m_defs[i]).second)
            throw Ulv::StreamCorruptedException("MsrAttrDefList: definition stored twice");
    }
    // A definition another list also holds would be deleted twice as well.
    for (int32_t i = 0; i < m_defs.count(); ++i)
        reader.claimOwned(&m_defs[i], "MsrAttrDefList");
    // A stored null version is the first version.
    if (m_version.isNull())
        m_version = kFirstVersion;
}

void MsrAttrDefList::postProcessMain(Ulv::PersistentReader&)
{
    if (Ulv::compareWide(m_version, kFirstVersion) == 0) {
        convertRemarks();
        setVersion(kCurrentVersion);
    }
}

int32_t MsrAttrDefList::countOfKind(int32_t kind) const
{
    const int32_t k = MsrAttrDef::valueKind(kind);
    int32_t n = 0;
    for (int32_t i = 0; i < m_defs.count(); ++i) {
        if (MsrAttrDef::valueKind(m_defs[i].typeId()) == k)
            ++n;
    }
    return n;
}

int32_t MsrAttrDefList::indexOfRemarks() const
{
    for (int32_t i = 0; i < m_defs.count(); ++i) {
        if (Ulv::compareWide(m_defs[i].name(), u"Remarks") == 0)
            return i;
    }
    return -1;
}

int32_t MsrAttrDefList::indexOf(const char16_t* name) const
{
    for (int32_t i = 0; i < m_defs.count(); ++i) {
        const char16_t* own = m_defs[i].name();
        if (name == nullptr ? own == nullptr : (own != nullptr && Ulv::compareWide(own, name) == 0))
            return i;
    }
    return -1;
}

MsrAttrDef& MsrAttrDefList::setName(int32_t index, const char16_t* name)
{
    if (index < 0 || index >= m_defs.count())
        throw Ulv::IndexOutOfBoundsException("MsrAttrDefList::setName");
    MsrAttrDef& d = m_defs[index];
    d.setName(name);
    m_changed = true;
    return d;
}

bool MsrAttrDefList::append(const MsrAttrDef& d)
{
    const int32_t n = countOfKind(d.typeId());
    const int32_t index = m_defs.add(d);
    m_defs[index].setArrayIdx(n);
    m_changed = true;
    return true;
}

bool MsrAttrDefList::remove(int32_t index)
{
    if (m_locked)
        return false;
    const MsrAttrDef& d = m_defs.get(index);
    const int32_t kind = MsrAttrDef::valueKind(d.typeId());
    for (int32_t i = index + 1; i < m_defs.count(); ++i) {
        MsrAttrDef& later = m_defs[i];
        if (MsrAttrDef::valueKind(later.typeId()) == kind)
            later.setArrayIdx(later.arrayIdx() - 1);
    }
    m_defs.remove(index);
    m_changed = true;
    return true;
}

void MsrAttrDefList::convertRemarks()
{
    const int32_t i = indexOfRemarks();
    if (i < 0 || m_defs[i].typeId() != MsrAttrDef::String)
        return;
    const MsrAttrDefRemark remark(m_defs[i].name(), m_defs[i].isImmutable());
    const bool wasChanged = m_changed;
    const bool wasLocked = m_locked;
    m_locked = false;
    remove(i);
    append(remark);
    m_locked = wasLocked;
    if (!wasChanged)
        m_changed = false;
}

int32_t MsrAttrDefList::compare(const MsrAttrDefList& other) const
{
    if (int32_t c = sign(Ulv::compareWide(m_version, other.m_version)))
        return c;
    if (int32_t c = compareNumber(m_defs.count(), other.m_defs.count()))
        return c;
    for (int32_t i = 0; i < m_defs.count(); ++i) {
        if (int32_t c = m_defs[i].compare(other.m_defs[i]))
            return c;
    }
    // The change flag counts too: a holder offered an edited list whose content matches
    // takes the copy, and with it the flag that says the list was edited.
    if (int32_t c = compareBool(m_changed, other.m_changed))
        return c;
    return compareBool(m_locked, other.m_locked);
}

bool MsrAttrDefList::renumber()
{
    int32_t next[5] = { 0, 0, 0, 0, 0 };
    bool changed = false;
    for (int32_t i = 0; i < m_defs.count(); ++i) {
        MsrAttrDef& d = m_defs[i];
        const int32_t kind = MsrAttrDef::valueKind(d.typeId());
        if (kind < 0 || kind > 4)
            continue;
        if (d.arrayIdx() != next[kind]) {
            d.setArrayIdx(next[kind]);
            changed = true;
        }
        ++next[kind];
    }
    return changed;
}

void MsrAttrDefList::setVersion(const char16_t* text)
{
    m_version = text;
}

std::unique_ptr<MsrAttrDefList> MsrAttrDefList::read(Ulv::Reader& source, std::string* error)
{
    MsrDataDef types;
    Ulv::LoadResult<Ulv::MainPersistable> loaded = Ulv::loadMain<Ulv::MainPersistable>(types, source);
    std::unique_ptr<MsrAttrDefList> out;
    if (auto* defs = dynamic_cast<MsrAttrDefList*>(loaded.object.get())) {
        (void)loaded.object.release();
        out.reset(defs);
    }
    // The other program's form of the same file: a list of values over the definitions.
    else if (const auto* values = dynamic_cast<const MsrAttrList*>(loaded.object.get())) {
        out = std::make_unique<MsrAttrDefList>(values->definitions());
    }
    else {
        if (error)
            *error = loaded ? std::string("not an attribute-definition list") : loaded.error.message;
        return nullptr;
    }
    out->setChanged(false);
    return out;
}

std::unique_ptr<MsrAttrDefList> MsrAttrDefList::load(FILE* file, std::string* error)
{
    if (file == nullptr)
        throw Ulv::NullPointerException("MsrAttrDefList::load");
    Ulv::StdioReader source(file);
    return read(source, error);
}

bool MsrAttrDefList::store(const MsrAttrDefList& list, FILE* file)
{
    if (file == nullptr)
        throw Ulv::NullPointerException("MsrAttrDefList::store");
    Ulv::StdioWriter sink(file);
    MsrDataDef types;
    // A flush that fails means the file does not hold the list.
    return Ulv::saveMain(types, list, sink, nullptr) && !sink.isClosed() && std::fflush(file) == 0;
}

bool MsrAttrDefList::save(const MsrAttrDefList& list, const QString& path)
{
    MsrDataDef types;
    return Ulv::saveMainFile(types, list, path, nullptr);
}

} // namespace TqnSD
