#pragma once
// Named lists of layer names with their colours: the last one chosen on the measuring settings
// page gives the layers of a new measurement their names and colours, layer n taking entry n.
// One ".layprops" file per list, named after the list; the type set below is that file's.

#include <QtCore/QByteArray>

#include <QtCore/QString>

#include <cstdint>
#include <memory>

#include "base/Result.h"
#include "base/persistence/Owned.h"
#include "base/persistence/OwnedList.h"
#include "base/persistence/Persistable.h"

namespace Ulv {
template <class T> class FieldTable;
class PersistentReader;
class PersistentWriter;
} // namespace Ulv

namespace FieldCore {

class LayerPropertyList;

class LayerPropertyDef : public Ulv::PersistentTypeDef {
public:
    static constexpr uint32_t FirstId = 0x30F943D9u;
    static constexpr uint32_t SecondId = 0xC04839C8u;
    LayerPropertyDef();
};

class LayerProperty : public Ulv::Persistable {
public:
    LayerProperty() = default;
    LayerProperty(const char16_t* name, int32_t color);
    explicit LayerProperty(Ulv::PersistentReader& reader);
    void definePersistentFields(Ulv::PersistentWriter& writer) const override;
    void writePersistentObject(Ulv::PersistentWriter& writer) const override;

    // Null is a name of its own: it equals only null, never the empty text.
    const char16_t* name() const { return m_name.get(); }
    void setName(const char16_t* name);
    // 32-bit ARGB; users show it from its red, green and blue parts only.
    int32_t color() const { return m_color; }
    void setColor(int32_t color);
    LayerPropertyList* owner() const { return m_owner; }

private:
    friend class LayerPropertyList;
    static const Ulv::FieldTable<LayerProperty>& fields();
    Ulv::OwnedText m_name;
    int32_t m_color = 0;
    LayerPropertyList* m_owner = nullptr;
};

class LayerPropertyList : public Ulv::MainPersistable {
public:
    LayerPropertyList() = default;
    explicit LayerPropertyList(const char16_t* name);
    LayerPropertyList(const LayerPropertyList& other);
    LayerPropertyList& operator=(const LayerPropertyList&) = delete;
    explicit LayerPropertyList(Ulv::PersistentReader& reader);
    void definePersistentFields(Ulv::PersistentWriter& writer) const override;
    void writePersistentObject(Ulv::PersistentWriter& writer) const override;
    void postProcessRead(Ulv::PersistentReader& reader) override;

    int32_t count() const { return m_properties.size(); }
    // Ulv::IndexOutOfBoundsException outside the list.
    LayerProperty& operator[](int32_t index);
    const LayerProperty& operator[](int32_t index) const;
    // The first entry of that name (code units; null matches only null), -1 when none.
    int32_t indexOf(const char16_t* name) const;
    // False when more than one entry has the name, or one and allowOne is false.
    bool isNameUnique(const char16_t* name, bool allowOne) const;
    void add(std::unique_ptr<LayerProperty> property);
    // Nothing outside the list.
    void removeAt(int32_t index);

    const char16_t* name() const { return m_name.get(); }
    void setName(const char16_t* name);
    bool isModified() const { return m_modified; }
    void setModified(bool modified) { m_modified = modified; }

    // The list of a ".layprops" file of at most maxBytes (no bound when negative), or why a
    // damaged, foreign, missing or oversized file gives none. A loaded list is clean.
    static Tqn::Result<std::unique_ptr<LayerPropertyList>> load(const QString& path, int64_t maxBytes = -1);
    static Tqn::Result<std::unique_ptr<LayerPropertyList>> loadFromBytes(const QByteArray& bytes);
    // Written beside path and renamed over it, so that a failure leaves the old file as it was;
    // a success clears the modified mark.
    static Tqn::Result<void> save(LayerPropertyList& list, const QString& path);
    static Tqn::Result<QByteArray> toBytes(LayerPropertyList& list);

private:
    static const Ulv::FieldTable<LayerPropertyList>& fields();
    // Makes the list the owner of every entry it holds.
    void adoptEntries();
    Ulv::OwnedText m_name;
    Ulv::OwnedList<LayerProperty, 8> m_properties;
    bool m_modified = false;
};

// "Default List" from the older setting "LayerColorsNamed" (name and colour in turns); null when
// it names no layer.
std::unique_ptr<LayerPropertyList> createDefaultLayerPropertyList();

} // namespace FieldCore
