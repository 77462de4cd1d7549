#include "base/persistence/Persistable.h"

#include <cstring>
#include <memory>

#include "base/persistence/SmallBlocks.h"
#include "base/text/Text.h"

namespace Ulv {

Persistable::~Persistable() = default;

void* Persistable::operator new(std::size_t size)
{
    return ::operator new(size);
}

void Persistable::operator delete(void* object) noexcept
{
    detail::releaseObject(object);
}

void Persistable::postProcessWrite(PersistentWriter&) const { }

void Persistable::postProcessRead(PersistentReader&) { }

void Persistable::abandonRead() noexcept { }

void MainPersistable::postProcessMain(PersistentReader&) { }

namespace detail {

char* probeAddress()
{
    alignas(64) static char probe[64];
    return probe;
}

} // namespace detail

bool PersistentBaseType::isValidName(const char* name)
{
    if (name == nullptr || name[0] == 0)
        return false;
    auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; };
    if (!letter(name[0]))
        return false;
    for (const char* p = name + 1; *p != 0; ++p) {
        if (!letter(*p) && !(*p >= '0' && *p <= '9') && *p != '.')
            return false;
    }
    return true;
}

PersistentBaseType::PersistentBaseType(const char* tpName, const std::type_info& type, int32_t objectSize,
    int32_t objectAlign, std::ptrdiff_t persistableOffset)
    : m_type(&type)
    , m_size(objectSize)
    , m_align(objectAlign)
    , m_persistableOffset(persistableOffset)
{
    if (!isValidName(tpName))
        throw IllegalArgumentException("PersistentBaseType::tpName");
    m_name = Ulv::strdup(tpName);
}

PersistentBaseType::~PersistentBaseType()
{
    delete[] m_name;
}

bool PersistentBaseType::isInstance(const Persistable*) const
{
    return false;
}

// Objects are later deleted through Persistable's delete, which tells the heap's from a read's
// small blocks (persisted classes are never over-aligned).
void* PersistentBaseType::allocateStorage() const
{
    return ::operator new(static_cast<size_t>(m_size > 0 ? m_size : 1));
}

void PersistentBaseType::releaseStorage(void* storage) const
{
    detail::releaseObject(storage);
}

namespace {

int bucketOf(const char* text)
{
    return static_cast<int>(hashName(text) % static_cast<uint32_t>(PersistentTypeDef::BucketCount));
}

} // namespace

PersistentTypeDef::PersistentTypeDef(uint32_t firstId, uint32_t secondId)
    : m_firstId(firstId)
    , m_secondId(secondId)
{
}

PersistentTypeDef::~PersistentTypeDef()
{
    for (PersistentBaseType* head : m_byName) {
        while (head != nullptr) {
            PersistentBaseType* next = head->m_nextByName;
            delete head;
            head = next;
        }
    }
}

void PersistentTypeDef::add(PersistentBaseType* entry)
{
    std::unique_ptr<PersistentBaseType> owned(entry);
    if (entry == nullptr)
        throw NullPointerException("PersistentTypeDef::add");
    if (m_completed)
        throw IllegalStateException("PersistentTypeDef::add(completed)");
    if (findByType(entry->type()) != nullptr)
        throw DuplicateNameException("PersistentTypeDef::add");
    const int byName = bucketOf(entry->tpName());
    const int byType = bucketOf(entry->type().name());
    entry->m_nextByName = m_byName[byName];
    m_byName[byName] = entry;
    entry->m_nextByType = m_byType[byType];
    m_byType[byType] = entry;
    owned.release();
}

const PersistentBaseType* PersistentTypeDef::findByName(const char* name)
{
    m_completed = true;
    if (name == nullptr)
        return nullptr;
    for (PersistentBaseType* e = m_byName[bucketOf(name)]; e != nullptr; e = e->m_nextByName) {
        if (std::strcmp(e->tpName(), name) == 0)
            return e;
    }
    return nullptr;
}

const PersistentBaseType* PersistentTypeDef::lookup(const std::type_info& type)
{
    m_completed = true;
    return findByType(type);
}

const PersistentBaseType* PersistentTypeDef::findByType(const std::type_info& type) const
{
    for (PersistentBaseType* e = m_byType[bucketOf(type.name())]; e != nullptr; e = e->m_nextByType) {
        if (e->type() == type)
            return e;
    }
    return nullptr;
}

} // namespace Ulv
