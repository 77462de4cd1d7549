/*
 * Reads, edits and writes named lists of name and colour pairs through one field table per class,
 * which serves the definition, the reading and the writing of its fields alike. A list owns its
 * entries and gives each a back pointer, through which a changed entry marks its list as modified.
 * Reading takes the fields first and then runs postProcessRead, which cleans the entries and sets
 * their owner. Loading and saving build a LayerPropertyDef for the call, and a success leaves the
 * modified mark cleared.
 */
#include "core/LayerPropertyList.h"

#include "base/Exceptions.h"
#include "base/persistence/Document.h"
#include "base/persistence/FieldTable.h"
#include "base/persistence/PersistentReader.h"
#include "base/persistence/PersistentWriter.h"

#include <QtCore/QSettings>
#include <QtCore/QStringList>

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace FieldCore {

namespace {
namespace layer_property_list {

// A view must not be built from a null pointer, so null becomes an empty view. Null and the empty
// text look alike here, and sameText has to tell them apart itself.
std::u16string_view viewOf(const char16_t* text)
{
    return text ? std::u16string_view(text) : std::u16string_view();
}

bool sameText(const char16_t* a, const char16_t* b)
{
    // The first test compares only whether each side is null: null against u"" fails there
    // although both views are empty, and two nulls pass both tests.
    return (a == nullptr) == (b == nullptr) && viewOf(a) == viewOf(b);
}

} // namespace layer_property_list
} // namespace

using layer_property_list::sameText;

// Ties the stored type names to the two classes, for the load and save calls that are given this
// set.
LayerPropertyDef::LayerPropertyDef()
    : Ulv::PersistentTypeDef(FirstId, SecondId)
{
    addType<LayerPropertyList>("dravik.tracelon8.LayerPropertyList");
    addType<LayerProperty>("dravik.tracelon8.LayerProperty");
}

// ---- LayerProperty

LayerProperty::LayerProperty(const char16_t* name, int32_t color)
    : m_name(name)
    , m_color(color)
{
}

LayerProperty::LayerProperty(Ulv::PersistentReader& reader)
{
    fields().read(reader, *this);
}

const Ulv::FieldTable<LayerProperty>& LayerProperty::fields()
{
    using P = LayerProperty;
    // Built on the first call and then shared by all entries; it holds member pointers, and the
    // entry to work on comes with each call.
    static const auto table = Ulv::FieldTable<P>().text("Name", &P::m_name, nullptr).value("Color", &P::m_color, 0);
    return table;
}

void LayerProperty::definePersistentFields(Ulv::PersistentWriter& writer) const
{
    fields().define(writer);
}

void LayerProperty::writePersistentObject(Ulv::PersistentWriter& writer) const
{
    fields().write(writer, *this);
}

void LayerProperty::setName(const char16_t* name)
{
    // An equal text is no change and leaves the modified mark as it was, while going from null to
    // u"" counts as one. The test also keeps an entry's own name() from being assigned back to the
    // text it points into.
    if (sameText(name, m_name.get()))
        return;
    m_name = name;
    if (m_owner)
        m_owner->setModified(true);
}

void LayerProperty::setColor(int32_t color)
{
    if (color == m_color)
        return;
    m_color = color;
    // The owner is null until add or adoptEntries sets it, so an entry outside a list can be
    // changed with no list to mark.
    if (m_owner)
        m_owner->setModified(true);
}

// ---- LayerPropertyList

LayerPropertyList::LayerPropertyList(const char16_t* name)
    : m_name(name)
{
}

LayerPropertyList::LayerPropertyList(const LayerPropertyList& other)
    : Ulv::MainPersistable(other)
    , m_name(other.m_name)
    , m_properties(other.m_properties)
    , m_modified(other.m_modified)
{
    // A copy holds no empty slot a damaged stream left in the original.
    m_properties.compact();
    // The copied entries must name this list as their owner; otherwise a setName or setColor on
    // one of them would not mark the copy. The copy's own mark is taken over from the original.
    adoptEntries();
}

LayerPropertyList::LayerPropertyList(Ulv::PersistentReader& reader)
{
    fields().read(reader, *this);
    // Must follow the field read, as postProcessRead works on the entries that the table has just
    // put into m_properties.
    reader.callPostProcess();
}

const Ulv::FieldTable<LayerPropertyList>& LayerPropertyList::fields()
{
    using L = LayerPropertyList;
    // The lambdas capture nothing and get the list as an argument, so a single table serves every
    // list.
    static const auto table
        = Ulv::FieldTable<L>()
              .text("Name", &L::m_name, nullptr)
              // The stored ownership flag is outside input: the list always owns its entries, and
              // writes the flag false whatever was read.
              .custom(
                  { "ListPArrayObjOwner" }, [](Ulv::PersistentWriter& w) { w.addField<bool>("ListPArrayObjOwner"); },
                  [](Ulv::PersistentReader& r, L&) { (void)r.readBool("ListPArrayObjOwner", false); },
                  [](Ulv::PersistentWriter& w, const L&) { w.writeBool("ListPArrayObjOwner", false); })
              // An empty list is still an array, as the embedded array of the format always is.
              .custom(
                  { "List" }, [](Ulv::PersistentWriter& w) { w.addPersistableArrayField<LayerProperty>("List"); },
                  [](Ulv::PersistentReader& r, L& l) { l.m_properties.read(r, "List"); },
                  [](Ulv::PersistentWriter& w, const L& l) {
                      // Lends the writer a valid address when there are no entries; the count
                      // passed with it is still 0.
                      static LayerProperty* const kNone = nullptr;
                      w.writeArrayCopy<LayerProperty*>(
                          "List", l.count() > 0 ? l.m_properties.data() : &kNone, l.count());
                  });
    return table;
}

void LayerPropertyList::definePersistentFields(Ulv::PersistentWriter& writer) const
{
    fields().define(writer);
}

void LayerPropertyList::writePersistentObject(Ulv::PersistentWriter& writer) const
{
    fields().write(writer, *this);
}

void LayerPropertyList::postProcessRead(Ulv::PersistentReader& reader)
{
    // An entry named twice by a damaged stream is kept once, so nothing is freed twice; an
    // empty slot it left is dropped, so every index below count() names an entry.
    m_properties.dropRepeats();
    m_properties.compact();
    // Runs on the cleaned list, so no entry is claimed twice and no empty slot is passed on.
    m_properties.claimAll(reader, "LayerPropertyList");
    adoptEntries();
}

void LayerPropertyList::adoptEntries()
{
    for (LayerProperty* p : m_properties) {
        if (p)
            p->m_owner = this;
    }
}

// With three entries, 0 to 2 are valid, while -1 and 3 throw. The range is tested before the slot
// is read, and an empty slot throws as well. Changes made through the returned reference mark the
// list by way of the entry's owner.
LayerProperty& LayerPropertyList::operator[](int32_t index)
{
    if (index < 0 || index >= count() || !m_properties[index])
        throw Ulv::IndexOutOfBoundsException("LayerPropertyList::operator[]");
    return *m_properties[index];
}

const LayerProperty& LayerPropertyList::operator[](int32_t index) const
{
    if (index < 0 || index >= count() || !m_properties[index])
        throw Ulv::IndexOutOfBoundsException("LayerPropertyList::operator[] const");
    return *m_properties[index];
}

// Scans from the front, so with the names A, B, A a search for A gives 0.
int32_t LayerPropertyList::indexOf(const char16_t* name) const
{
    for (int32_t i = 0; i < count(); ++i) {
        if (m_properties[i] && sameText(m_properties[i]->name(), name))
            return i;
    }
    return -1;
}

// With the names A, B, A, the name A is refused either way, B passes only with allowOne, and C
// passes either way. allowOne suits an entry that is already in the list and would otherwise count
// against itself.
bool LayerPropertyList::isNameUnique(const char16_t* name, bool allowOne) const
{
    int32_t matches = 0;
    for (const LayerProperty* p : m_properties) {
        if (p && sameText(p->name(), name))
            ++matches;
    }
    return matches == 0 || (matches == 1 && allowOne);
}

// A null property is ignored and leaves the mark alone. Names are not compared, so duplicates can
// be added; a caller that wants them unique asks isNameUnique first.
void LayerPropertyList::add(std::unique_ptr<LayerProperty> property)
{
    if (!property)
        return;
    // Set before the move below, after which property no longer points to the entry.
    property->m_owner = this;
    m_properties.append(std::move(property));
    m_modified = true;
}

void LayerPropertyList::removeAt(int32_t index)
{
    if (index < 0 || index >= count())
        return;
    m_properties.removeAt(index);
    m_modified = true;
}

void LayerPropertyList::setName(const char16_t* name)
{
    if (sameText(name, m_name.get()))
        return;
    m_name = name;
    m_modified = true;
}

namespace {
namespace layer_property_list {

Tqn::Result<std::unique_ptr<LayerPropertyList>> cleanList(Ulv::LoadResult<LayerPropertyList> loaded)
{
    if (!loaded.object)
        return loaded.error;
    loaded.object->setModified(false);
    // The object is a member of loaded, so a plain return would try to copy the unique_ptr, which
    // cannot be copied.
    return std::move(loaded.object);
}

} // namespace layer_property_list
} // namespace

Tqn::Result<std::unique_ptr<LayerPropertyList>> LayerPropertyList::load(const QString& path, int64_t maxBytes)
{
    LayerPropertyDef types;
    Tqn::Result<std::unique_ptr<LayerPropertyList>> loaded
        = layer_property_list::cleanList(Ulv::loadMainFile<LayerPropertyList>(types, path, maxBytes));
    // Adds the path to the failure, which loadFromBytes has no path to give.
    if (!loaded)
        return Tqn::Failure(loaded.failure()).at(path);
    return loaded;
}

Tqn::Result<std::unique_ptr<LayerPropertyList>> LayerPropertyList::loadFromBytes(const QByteArray& bytes)
{
    LayerPropertyDef types;
    return layer_property_list::cleanList(Ulv::loadMain<LayerPropertyList>(types, bytes));
}

Tqn::Result<void> LayerPropertyList::save(LayerPropertyList& list, const QString& path)
{
    LayerPropertyDef types;
    std::string why;
    if (!Ulv::saveMainFile(types, list, path, &why))
        return Tqn::Failure(QString::fromStdString(why), path);
    // Reached only after a successful write, so a failed save leaves the list marked as it was.
    list.m_modified = false;
    return {};
}

Tqn::Result<QByteArray> LayerPropertyList::toBytes(LayerPropertyList& list)
{
    LayerPropertyDef types;
    std::string why;
    std::optional<QByteArray> bytes = Ulv::saveMainBytes(types, list, &why);
    if (!bytes)
        return Tqn::Failure(QString::fromStdString(why));
    list.m_modified = false;
    return std::move(*bytes);
}

std::unique_ptr<LayerPropertyList> createDefaultLayerPropertyList()
{
    // Sorted by code units, one colour per name, the last pair of a name winning.
    std::map<std::u16string, int32_t> table;
    const QStringList entries = QSettings().value(QStringLiteral("LayerColorsNamed")).toStringList();
    // Steps through pairs and needs both halves: five entries give the pairs at 0 and 2, and the
    // fifth, a name without a colour, is ignored.
    for (qsizetype i = 0; i + 1 < entries.size(); i += 2) {
        const QString& name = entries[i];
        bool ok = false;
        const int32_t value = entries[i + 1].toInt(&ok);
        // A failed toInt returns 0, which would pass for black, so ok decides and not the value.
        if (!ok || name.isEmpty())
            continue;
        // Keeps the low 24 bits and makes the colour opaque: 255 becomes 0xFF0000FF and -1 becomes
        // 0xFFFFFFFF. A repeated name overwrites its earlier colour.
        table[name.toStdU16String()] = int32_t(0xFF000000u | (uint32_t(value) & 0x00FFFFFFu));
    }
    if (table.empty())
        return nullptr;
    // Each add below sets the modified mark, so this list comes back modified, unlike one from
    // load.
    auto list = std::make_unique<LayerPropertyList>(u"Default List");
    // Every name of the table is its own longest prefix, so its colour is its entry's.
    for (const auto& [name, color] : table)
        list->add(std::make_unique<LayerProperty>(name.c_str(), color));
    return list;
}

} // namespace FieldCore
