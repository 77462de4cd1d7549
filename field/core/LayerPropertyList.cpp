#include "core/LayerPropertyList.h"

#include "base/Exceptions.h"
#include "base/persistence/Document.h"
#include "base/persistence/FieldTable.h"
#include "base/persistence/PersistentReader.h"
#include "base/persistence/PersistentWriter.h"
#include "base/streams/FileStream.h"

#include <QtCore/QSettings>
#include <QtCore/QStringList>

#include <map>
#include <string_view>

namespace FieldCore {

namespace {
namespace layer_property_list {

std::u16string_view viewOf(const char16_t* text)
{
    return text ? std::u16string_view(text) : std::u16string_view();
}

bool sameText(const char16_t* a, const char16_t* b)
{
    return (a == nullptr) == (b == nullptr) && viewOf(a) == viewOf(b);
}

} // namespace layer_property_list
} // namespace

using layer_property_list::sameText;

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
{
    for (const LayerProperty* p : other.m_properties) {
        if (!p)
            continue;
        auto copy = std::make_unique<LayerProperty>(p->name(), p->color());
        copy->m_owner = this;
        m_properties.append(std::move(copy));
    }
    m_modified = other.m_modified;
}

LayerPropertyList::LayerPropertyList(Ulv::PersistentReader& reader)
{
    fields().read(reader, *this);
    m_properties.read(reader, "List");
    reader.callPostProcess();
}

const Ulv::FieldTable<LayerPropertyList>& LayerPropertyList::fields()
{
    using L = LayerPropertyList;
    static const auto table
        = Ulv::FieldTable<L>().text("Name", &L::m_name, nullptr).value("ListPArrayObjOwner", &L::m_ownerFlag, false);
    return table;
}

void LayerPropertyList::definePersistentFields(Ulv::PersistentWriter& writer) const
{
    fields().define(writer);
    writer.addPersistableArrayField<LayerProperty>("List");
}

void LayerPropertyList::writePersistentObject(Ulv::PersistentWriter& writer) const
{
    // The flag is written false whatever was read: the list owns its entries.
    LayerPropertyList& self = const_cast<LayerPropertyList&>(*this);
    const bool read = std::exchange(self.m_ownerFlag, false);
    fields().write(writer, *this);
    self.m_ownerFlag = read;
    // An empty list is still an array, as the embedded array of the format always is.
    static LayerProperty* const kNone = nullptr;
    writer.writeArrayCopy<LayerProperty*>("List", count() > 0 ? m_properties.data() : &kNone, count());
}

void LayerPropertyList::postProcessRead(Ulv::PersistentReader& reader)
{
    // An entry named twice by a damaged stream is kept once, so nothing is freed twice.
    m_properties.dropRepeats();
    m_properties.claimAll(reader, "LayerPropertyList");
    for (LayerProperty* p : m_properties) {
        if (p)
            p->m_owner = this;
    }
}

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

int32_t LayerPropertyList::indexOf(const char16_t* name) const
{
    for (int32_t i = 0; i < count(); ++i) {
        if (m_properties[i] && sameText(m_properties[i]->name(), name))
            return i;
    }
    return -1;
}

bool LayerPropertyList::isNameUnique(const char16_t* name, bool allowOne) const
{
    int32_t matches = 0;
    for (const LayerProperty* p : m_properties) {
        if (p && sameText(p->name(), name))
            ++matches;
    }
    return matches == 0 || (matches == 1 && allowOne);
}

void LayerPropertyList::add(std::unique_ptr<LayerProperty> property)
{
    if (!property)
        return;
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

std::unique_ptr<LayerPropertyList> LayerPropertyList::load(std::FILE* file)
{
    if (!file)
        throw Ulv::NullPointerException("LayerPropertyList::load");
    Ulv::StdioReader source(file);
    LayerPropertyDef types;
    Ulv::LoadResult<LayerPropertyList> loaded = Ulv::loadMain<LayerPropertyList>(types, source);
    if (loaded.object)
        loaded.object->m_modified = false;
    return std::move(loaded.object);
}

std::unique_ptr<LayerPropertyList> LayerPropertyList::loadFromBytes(const QByteArray& bytes)
{
    LayerPropertyDef types;
    Ulv::LoadResult<LayerPropertyList> loaded = Ulv::loadMain<LayerPropertyList>(types, bytes);
    if (loaded.object)
        loaded.object->m_modified = false;
    return std::move(loaded.object);
}

bool LayerPropertyList::store(LayerPropertyList& list, std::FILE* file)
{
    if (!file)
        throw Ulv::NullPointerException("LayerPropertyList::store");
    Ulv::StdioWriter sink(file);
    LayerPropertyDef types;
    if (!Ulv::saveMain(types, list, sink, nullptr))
        return false;
    list.m_modified = false;
    return true;
}

bool LayerPropertyList::toBytes(LayerPropertyList& list, QByteArray& out)
{
    LayerPropertyDef types;
    std::optional<QByteArray> bytes = Ulv::saveMainBytes(types, list, nullptr);
    if (!bytes)
        return false;
    out = std::move(*bytes);
    list.m_modified = false;
    return true;
}

std::unique_ptr<LayerPropertyList> createDefaultLayerPropertyList()
{
    // Sorted by code units, one colour per name, the last pair of a name winning.
    std::map<std::u16string, int32_t> table;
    const QStringList entries = QSettings().value(QStringLiteral("LayerColorsNamed")).toStringList();
    for (qsizetype i = 0; i + 1 < entries.size(); i += 2) {
        const QString& name = entries[i];
        bool ok = false;
        const int32_t value = entries[i + 1].toInt(&ok);
        if (!ok || name.isEmpty())
            continue;
        table[name.toStdU16String()] = int32_t(0xFF000000u | (uint32_t(value) & 0x00FFFFFFu));
    }
    if (table.empty())
        return nullptr;
    auto list = std::make_unique<LayerPropertyList>(u"Default List");
    // Every name of the table is its own longest prefix, so its colour is its entry's.
    for (const auto& [name, color] : table)
        list->add(std::make_unique<LayerProperty>(name.c_str(), color));
    return list;
}

} // namespace FieldCore
