#include "base/persistence/PersistentReader.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <set>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "base/Exceptions.h"
#include "base/persistence/PersistUtil.h"
#include "base/persistence/SegmentedStore.h"
#include "base/persistence/SmallBlocks.h"
#include "base/streams/ByteArrayStream.h"
#include "base/streams/ByteOrder.h"
#include "base/streams/CompressedStream.h"
#include "base/streams/DataStream.h"
#include "base/text/Text.h"

namespace Ulv {

namespace {
// Every list of names has an identity of its own, whichever way it was made.
uint64_t nextReadNamesId()
{
    static std::atomic<uint64_t> lists { 0 };
    return ++lists;
}
} // namespace

ReadNames::ReadNames(std::initializer_list<const char*> names)
    : m_names(names)
    , m_id(nextReadNamesId())
{
}

ReadNames::ReadNames(std::vector<const char*> names)
    : m_names(std::move(names))
    , m_id(nextReadNamesId())
{
}

using UlvPersist::Type;

void* allocArrayStorage(size_t bytes)
{
    void* p = ::operator new[](bytes == 0 ? 1 : bytes);
    std::memset(p, 0, bytes == 0 ? 1 : bytes);
    return p;
}

void freeArrayStorage(void* storage)
{
    ::operator delete[](storage);
}

// The type descriptions of one section, in type-id order; unknown types are null.
class InTypePool {
public:
    Type* get(int32_t id) const
    {
        if (id < 0 || id >= static_cast<int32_t>(m_ids.size()))
            throw IndexOutOfBoundsException("InTypePool::get");
        return m_ids[static_cast<size_t>(id)];
    }
    int32_t count() const { return static_cast<int32_t>(m_ids.size()); }
    void append(std::unique_ptr<Type> type)
    {
        if (type)
            type->setId(static_cast<int16_t>(m_ids.size()));
        m_ids.push_back(type.get());
        if (type)
            m_owned.push_back(std::move(type));
    }
    void clear()
    {
        m_ids.clear();
        m_owned.clear();
    }

private:
    std::vector<Type*> m_ids;
    std::vector<std::unique_ptr<Type>> m_owned;
};

} // namespace Ulv

namespace UlvPersist {

void Struct::readDef(Ulv::DataReader& in, Ulv::InTypePool& pool)
{
    if (m_laidOut)
        throw Ulv::IllegalStateException("Struct::readDef");
    int16_t skip = 0;
    if (!in.readShortRaw(skip))
        throw Ulv::StreamCorruptedException("Struct::readDef");
    static const char* const valueTexts[]
        = { "Struct::readDef 2", "Struct::readDef 3", "Struct::readDef 4", "Struct::readDef 5", "Struct::readDef 6" };
    static const char* const refTexts[] = { "Struct::readDef (Ref) 2", "Struct::readDef (Ref) 3",
        "Struct::readDef (Ref) 4", "Struct::readDef (Ref) 5", "Struct::readDef (Ref) 6" };
    for (int list = 0; list < 2; ++list) {
        const char* const* texts = list == 0 ? valueTexts : refTexts;
        FieldList& fields = list == 0 ? m_values : m_refs;
        int16_t n = 0;
        if (!in.readShortRaw(n))
            throw Ulv::StreamCorruptedException(texts[0]);
        if (n < 0)
            throw Ulv::StreamCorruptedException(texts[1]);
        for (int16_t i = 0; i < n; ++i) {
            int16_t typeId = 0;
            if (!in.readShortRaw(typeId))
                throw Ulv::StreamCorruptedException(texts[2]);
            Type* type = pool.get(typeId);
            int8_t len = 0;
            if (!in.readByteRaw(len))
                throw Ulv::StreamCorruptedException(texts[3]);
            if (len < 1)
                throw Ulv::StreamCorruptedException(texts[4]);
            char name[128];
            if (!in.readFully(name, len))
                throw Ulv::StreamCorruptedException("Struct::readDef 7");
            name[len] = 0;
            if (std::memchr(name, 0, static_cast<size_t>(len)) != nullptr)
                throw Ulv::StreamCorruptedException("Struct::readDef 7");
            fields.add(name, type);
        }
    }
    layout();
}

} // namespace UlvPersist

namespace Ulv {

namespace {

constexpr int64_t UnknownSourceBudget = int64_t(1) << 30;
// Copies of texts named more than once: this much, plus this many times the record
// bytes read so far in the section.
constexpr int64_t CopyAllowance = int64_t(64) << 20;
constexpr int64_t CopyFactor = 32;

int64_t decodeModifiedUtf8(const unsigned char* b, int64_t size, char16_t* out)
{
    int64_t n = 0;
    for (int64_t i = 0; i < size;) {
        const unsigned c = b[i++];
        switch (c >> 4) {
        case 0:
        case 1:
        case 2:
        case 3:
        case 4:
        case 5:
        case 6:
        case 7:
            out[n++] = static_cast<char16_t>(c);
            break;
        case 12:
        case 13:
            if (i + 1 > size || (b[i] & 0xC0) != 0x80)
                throw UTFDataFormatException("");
            out[n++] = static_cast<char16_t>(((c & 0x1F) << 6) | (b[i] & 0x3F));
            i += 1;
            break;
        case 14:
            if (i + 2 > size || (b[i] & 0xC0) != 0x80 || (b[i + 1] & 0xC0) != 0x80)
                throw UTFDataFormatException("");
            out[n++] = static_cast<char16_t>(((c & 0x0F) << 12) | ((b[i] & 0x3F) << 6) | (b[i + 1] & 0x3F));
            i += 2;
            break;
        default:
            throw UTFDataFormatException("");
        }
    }
    return n;
}

} // namespace

struct PersistentReader::Impl {
    struct PairHash {
        size_t operator()(const std::pair<const void*, const void*>& p) const
        {
            return std::hash<const void*>()(p.first) * 31u ^ std::hash<const void*>()(p.second);
        }
    };
    struct ObjectEntry {
        UlvPersist::Struct* cls = nullptr;
        void* storage = nullptr;
        // The last object array (by number) that named the object: an array that finds its
        // own number here names the object twice.
        int32_t lastArray = 0;
        bool promised : 1 = false;
        bool bodySeen : 1 = false;
        bool built : 1 = false;
        bool requested : 1 = false;
        bool owned : 1 = false; // taken by an owning reference
        bool postProcess : 1 = false;
        Persistable* object() const { return cls->entry()->persistableIn(storage); }
    };
    struct StringEntry {
        char16_t* text = nullptr;
        int32_t length = 0;
        bool served = false; // a receiver had its text without charge (see copyText)
        bool given = false; // text itself went to a receiver: no longer the reader's to free
        bool small = false; // text is one of the read's small blocks
    };
    struct ArrayEntry {
        UlvPersist::Array* type = nullptr;
        void* storage = nullptr;
        int32_t count = 0;
        bool promised = false; // count * element size + 3 bytes charged
        bool bodySeen = false;
        bool requested = false;
        bool small = false; // storage is one of the read's small blocks
        struct Extra {
            // Class the object slots are converted to (null: the stream's element class).
            const std::type_info* slotClass = nullptr;
            detail::CatchFn slotCatch = nullptr;
            // Further receivers of the same array number get storage of their own.
            std::vector<void*> copies;
            // Object numbers of the elements (object arrays), to settle ownership at the end.
            std::vector<int32_t> elements;
            // Whether elements names an object more than once.
            bool repeats = false;
        };
        std::unique_ptr<Extra> extra;
        const std::type_info* slotClass() const { return extra ? extra->slotClass : nullptr; }
        Extra& more()
        {
            if (!extra)
                extra = std::make_unique<Extra>();
            return *extra;
        }
    };

    Impl(PersistentTypeDef* t, Reader* s)
        : types(t)
        , source(s)
        , comp(s)
        , in(&comp)
        , bodyBuf(1024)
    {
    }

    PersistentTypeDef* types;
    Reader* source;
    CompressedReader comp;
    DataReader in;
    ByteArrayReader bodyBuf;
    bool headerPending = true;
    uint8_t versionMajor = 0;
    uint8_t versionMinor = 0;
    bool hasError = false;
    std::string error;
    int64_t errorPosition = -1;
    UlvPersist::Struct* curClass = nullptr;
    int32_t curObject = 0;
    int32_t bodyCount = 0;
    int32_t arrayBodyCount = 0;
    int64_t promised = 0;
    int64_t copiedBytes = 0;
    // First failure of a field read inside a reading constructor. It is raised once
    // the constructor has returned, so that no member or base that already took
    // reader storage is destroyed by unwinding (and frees it a second time).
    std::exception_ptr pending;
    // Set once the closing record was read: a failure from then on is not a
    // premature end, whatever the source says, and is reported as itself.
    bool closing = false;
    bool endedEarly = false;

    InTypePool typePool;
    detail::SegmentedStore<ObjectEntry> objects;
    size_t objectFirst = 0;
    detail::SegmentedStore<StringEntry> strings;
    size_t stringFirst = 0;
    std::vector<char16_t*> extraTexts;
    detail::SegmentedStore<ArrayEntry> arrays;
    // Where the small texts and number blocks come from; only owning handles receive them.
    detail::SmallBlocks smallBlocks;
    size_t arrayFirst = 0;

    std::vector<unsigned char> utfBytes;
    std::vector<char16_t> utfUnits;
    std::unordered_map<std::pair<const void*, const void*>, std::ptrdiff_t, PairHash> upcasts;
    // The built objects of the main object being finished, by address, for the
    // ownership claims of the hooks (filled at the first claim).
    std::unordered_map<const void*, size_t> claimIndex;
    // The object blocks handed out in this section, by storage, with their array entries: a
    // holder claims its block's elements in their stored order (claimListed), which the cursor
    // follows without the index above.
    std::unordered_map<const void*, size_t> objectBlocks;
    const void* claimBlock = nullptr;
    size_t claimArray = 0;
    size_t claimCursor = 0;
    bool inHooks = false;
    size_t hookMainIndex = 0; // the main object's entry while the hooks run
    // The read in progress: the owning handles it fills stay unarmed while it owns them.
    uint64_t readId = 0;
    FieldAudit* audit = nullptr;
    std::set<std::string> askedFields; // of the object being built, while auditing

    void indexForClaims()
    {
        if (!claimIndex.empty())
            return;
        claimIndex.reserve(objects.size() - objectFirst);
        for (size_t i = objectFirst; i < objects.size(); ++i) {
            const ObjectEntry& o = objects[i];
            if (o.built && o.storage != nullptr)
                claimIndex.emplace(o.object(), i);
        }
    }

    // The entry of the object of this read whose storage holds address, found at or a few
    // places after the cursor in the block's stored elements; null when not there.
    ObjectEntry* listedObject(const void* block, const void* address)
    {
        if (block != claimBlock) {
            const auto it = objectBlocks.find(block);
            if (it == objectBlocks.end())
                return nullptr;
            claimBlock = block;
            claimArray = it->second;
            claimCursor = 0;
        }
        const ArrayEntry& a = arrays[claimArray];
        if (!a.extra)
            return nullptr;
        const std::vector<int32_t>& numbers = a.extra->elements;
        // A compacted block keeps the stored order with the empty and repeated slots left
        // out: a few steps cover the gaps, and anything else is looked up.
        constexpr size_t lookAhead = 8;
        const auto* at = static_cast<const char*>(address);
        for (size_t k = claimCursor; k < numbers.size() && k < claimCursor + lookAhead; ++k) {
            const int32_t number = numbers[k];
            if (number <= 0 || static_cast<size_t>(number) <= objectFirst)
                continue;
            ObjectEntry& o = objects[static_cast<size_t>(number - 1)];
            const auto* start = static_cast<const char*>(o.storage);
            if (!o.built || start == nullptr || at < start || at >= start + o.cls->entry()->objectSize())
                continue;
            claimCursor = k + 1;
            return &o;
        }
        return nullptr;
    }

    // Field look-ups by the name a class's reading passes for every object it reads: the
    // same text at the same address mostly, so the last answer for it is kept with what the
    // checks of the field need (absent fields too) and checked first, by its name as well, as
    // the address may hold another text by now.
    struct FieldMemo {
        const UlvPersist::FieldList* list = nullptr;
        const char* name = nullptr;
        UlvPersist::Field* field = nullptr; // null: the class has no such field
        int kind = -1; // of the field's type; -1 when the stream's type is unknown
        int32_t code = 0; // the basic code, for a basic type
        bool reference = false;
        std::string text; // the name asked for
    };
    static constexpr int FieldMemoBits = 10;
    std::vector<FieldMemo> fieldMemo = std::vector<FieldMemo>(size_t(1) << FieldMemoBits);

    const FieldMemo& lookUpField(const UlvPersist::FieldList& list, const char* name)
    {
        const uint64_t key = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(name))
            ^ (static_cast<uint64_t>(reinterpret_cast<uintptr_t>(&list)) << 7);
        FieldMemo& memo = fieldMemo[static_cast<size_t>((key * 0x9E3779B97F4A7C15ULL) >> (64 - FieldMemoBits))];
        if (memo.list == &list && memo.name == name && name != nullptr && Ulv::sameFieldName(memo.text, name))
            return memo;
        resolve(memo, list, name);
        memo.text = name;
        return memo;
    }
    static void resolve(FieldMemo& memo, const UlvPersist::FieldList& list, const char* name)
    {
        UlvPersist::Field* f = list.find(name);
        const Type* type = f != nullptr ? f->type() : nullptr;
        memo.list = &list;
        memo.name = name;
        memo.field = f;
        memo.kind = type != nullptr ? type->getKind() : -1;
        memo.code = memo.kind == Type::KindBasic ? static_cast<const UlvPersist::Basic*>(type)->code() : 0;
        memo.reference = type != nullptr && type->isReference();
    }

    // The answers for the names of a list, by list and class, each resolved at its first
    // use: a list's names never change, so no text is compared again.
    struct NamedFields {
        uint64_t names = 0; // the list's identity
        const UlvPersist::FieldList* list = nullptr;
        std::vector<FieldMemo> memos;
    };
    std::vector<NamedFields> namedFields;
    size_t lastNamed = 0;

    const FieldMemo& lookUpNamed(const UlvPersist::FieldList& list, const ReadNames& names, int32_t which)
    {
        if (lastNamed >= namedFields.size() || namedFields[lastNamed].names != names.id()
            || namedFields[lastNamed].list != &list) {
            lastNamed = 0;
            while (lastNamed < namedFields.size()
                && (namedFields[lastNamed].names != names.id() || namedFields[lastNamed].list != &list))
                ++lastNamed;
            if (lastNamed == namedFields.size())
                namedFields.push_back(
                    { names.id(), &list, std::vector<FieldMemo>(static_cast<size_t>(names.count())) });
        }
        FieldMemo& memo = namedFields[lastNamed].memos.at(static_cast<size_t>(which));
        if (memo.list == nullptr)
            resolve(memo, list, names[which]);
        return memo;
    }

    // Where the names of a list lie in the bodies of a class, for NamedRecord: resolved at the
    // first object of the class that asks, kept for the section.
    struct RecordSlots {
        uint64_t names = 0;
        const UlvPersist::Struct* cls = nullptr;
        std::vector<NamedRecord::Slot> places;
    };
    std::vector<RecordSlots> recordSlots;
    size_t lastRecord = 0;

    // The answers for the class being read, by list: the objects of a class come in runs, and
    // each asks for the lists of its class and of its bases in turn, so a few are kept and
    // found without a search.
    struct RecentRecord {
        uint64_t names = 0;
        const NamedRecord::Slot* places = nullptr;
    };
    const UlvPersist::Struct* recentClass = nullptr;
    std::array<RecentRecord, 4> recentRecords {};
    size_t recentNext = 0;

    const NamedRecord::Slot* slotsFor(const ReadNames& names)
    {
        if (recentClass != curClass) {
            recentClass = curClass;
            recentRecords.fill({});
            recentNext = 0;
        }
        for (const RecentRecord& r : recentRecords) {
            if (r.names == names.id())
                return r.places;
        }
        const NamedRecord::Slot* places = resolveSlots(names);
        recentRecords[recentNext] = { names.id(), places };
        recentNext = (recentNext + 1) % recentRecords.size();
        return places;
    }

    const NamedRecord::Slot* resolveSlots(const ReadNames& names)
    {
        for (lastRecord = 0; lastRecord < recordSlots.size(); ++lastRecord) {
            if (recordSlots[lastRecord].names == names.id() && recordSlots[lastRecord].cls == curClass)
                return recordSlots[lastRecord].places.data();
        }
        const int64_t bodySize = curClass->getStructSize();
        RecordSlots r { names.id(), curClass, std::vector<NamedRecord::Slot>(static_cast<size_t>(names.count())) };
        for (int32_t i = 0; i < names.count(); ++i) {
            NamedRecord::Slot& slot = r.places[static_cast<size_t>(i)];
            FieldMemo value;
            resolve(value, curClass->valueFields(), names[i]);
            if (value.field != nullptr && value.kind == Type::KindBasic
                && value.field->offset() + static_cast<int64_t>(value.field->type()->getExternalDataSize())
                    <= bodySize) {
                slot.offset = value.field->offset();
                slot.code = value.code;
            }
            FieldMemo array;
            resolve(array, curClass->referenceFields(), names[i]);
            if (array.field != nullptr && array.kind == Type::KindArray
                && array.field->offset() + int64_t(4) <= bodySize)
                slot.array = array.field->offset();
        }
        recordSlots.push_back(std::move(r));
        lastRecord = recordSlots.size() - 1;
        return recordSlots[lastRecord].places.data();
    }

    void forgetFields()
    {
        for (FieldMemo& memo : fieldMemo)
            memo.list = nullptr;
        namedFields.clear();
        lastNamed = 0;
        recordSlots.clear();
        lastRecord = 0;
        recentClass = nullptr;
    }

    // Whether a looked-up field can be read: false for an absent optional one; an absent
    // mandatory field, or one whose type the stream leaves undefined, throws (typeOf names
    // the field's kind in that message).
    bool fieldPresent(const FieldMemo& m, const char* name, bool optional, const char* typeOf)
    {
        if (audit != nullptr)
            noteField(name, m.field != nullptr);
        if (m.field == nullptr) {
            if (optional)
                return false;
            throw NoSuchElementException(
                formatMessage("Field: \"%s\" is not defined in class: \"%s\"", name, className()));
        }
        if (m.kind < 0) {
            if (optional)
                return false;
            throw IllegalArgumentException(
                formatMessage("%s: \"%s\" is not defined in class: \"%s\"", typeOf, name, className()));
        }
        return true;
    }

    // The checks of a value field's look-up (null for an absent optional field).
    UlvPersist::Field* checkValField(
        const FieldMemo& m, const char* name, int32_t basicCode, const char* word, bool optional)
    {
        if (!fieldPresent(m, name, optional, "Type of field"))
            return nullptr;
        if (m.kind != Type::KindBasic || m.code != basicCode)
            throw IllegalArgumentException(
                formatMessage("Field \"%s\" is not a %s in class \"%s\"", name, word, className()));
        return m.field;
    }
    UlvPersist::Field* checkValArrayField(const FieldMemo& m, const char* name, bool optional)
    {
        if (!fieldPresent(m, name, optional, "Type of array field"))
            return nullptr;
        if (m.kind != Type::KindArray)
            throw IllegalArgumentException(
                formatMessage("Field \"%s\" is not an array (in class \"%s\"", name, className()));
        return m.field;
    }

    void noteField(const char* name, bool found)
    {
        if (audit == nullptr || curClass == nullptr) [[likely]]
            return;
        if (found)
            askedFields.insert(name);
        else
            audit->absent.insert(std::string(curClass->entry()->tpName()) + "." + name);
    }
    void noteUnread()
    {
        if (audit == nullptr || curClass == nullptr)
            return;
        for (const UlvPersist::FieldList* list : { &curClass->valueFields(), &curClass->referenceFields() })
            for (int32_t i = 0; i < list->count(); ++i)
                if (!askedFields.count((*list)[i]->name()))
                    audit->unread.insert(std::string(curClass->entry()->tpName()) + "." + (*list)[i]->name());
        askedFields.clear();
    }

    // ---- helpers

    // Runs one field read for a reading constructor. Outside a constructor the
    // failure is thrown at once; inside, it is kept, the read answers the fallback,
    // and readStruct raises it after the constructor has completed.
    template <class R, class F> R guarded(R fallback, F&& read)
    {
        if (curClass == nullptr)
            return read();
        if (pending)
            return fallback;
        try {
            return read();
        }
        catch (...) {
            pending = std::current_exception();
            return fallback;
        }
    }

    std::string className() const { return curClass != nullptr ? typeName(curClass->getInfo()) : std::string(); }

    int32_t readSize(const char* context)
    {
        int16_t hi = 0;
        if (!in.readShortRaw(hi))
            throw StreamCorruptedException(context);
        if (hi >= 0)
            return hi;
        int16_t lo = 0;
        if (!in.readShortRaw(lo))
            throw StreamCorruptedException(context);
        const auto raw = static_cast<int32_t>(
            (static_cast<uint32_t>(static_cast<uint16_t>(hi)) << 16) | static_cast<uint16_t>(lo));
        const int64_t size = -static_cast<int64_t>(raw);
        if (size > INT32_MAX)
            throw StreamCorruptedException(context);
        return static_cast<int32_t>(size);
    }

    void skip(int64_t count, const char* context)
    {
        unsigned char scratch[4096];
        while (count > 0) {
            const auto n = static_cast<int32_t>(std::min<int64_t>(count, sizeof(scratch)));
            if (!in.readFully(scratch, n))
                throw StreamCorruptedException(context);
            count -= n;
        }
    }

    // Charges bytes that the stream must still deliver (a body not yet read) against
    // what it can still hold, before anything is allocated for them.
    void promise(int64_t bytes) { promiseWithin(bytes, promiseLimit()); }
    // What the stream can still deliver: the same until more of it is read, so that the
    // elements of one object array are charged against one answer.
    int64_t promiseLimit() const
    {
        const int64_t left = in.bytesLeftHint();
        return left >= 0 ? left : UnknownSourceBudget;
    }
    void promiseWithin(int64_t bytes, int64_t limit)
    {
        if (bytes > limit - promised)
            throw StreamCorruptedException("PersistentReader: declared sizes exceed the stream");
        promised += bytes;
    }

    ObjectEntry& objectAt(int64_t number, const char* text)
    {
        if (number < 1 || number > static_cast<int64_t>(objects.size()))
            throw IndexOutOfBoundsException(text);
        if (static_cast<size_t>(number) <= objectFirst)
            throw StreamCorruptedException("InpStructPool::get: object of an earlier main object");
        return objects[static_cast<size_t>(number - 1)];
    }

    ArrayEntry& arrayAt(int64_t number)
    {
        if (number < 1 || number > static_cast<int64_t>(arrays.size()))
            throw IndexOutOfBoundsException("InpArrayPool::get");
        if (static_cast<size_t>(number) <= arrayFirst)
            throw StreamCorruptedException("InpArrayPool::get: array of an earlier main object");
        return arrays[static_cast<size_t>(number - 1)];
    }

    // limit: promiseLimit() as it stands, when the caller asked for it (-1: ask here).
    void* objectStorage(ObjectEntry& e, int64_t limit = -1)
    {
        if (e.cls == nullptr)
            return nullptr;
        if (e.storage == nullptr) {
            if (!e.bodySeen) {
                promiseWithin(3, limit >= 0 ? limit : promiseLimit());
                e.promised = true;
            }
            const PersistentBaseType* entry = e.cls->entry();
            // Small objects as small blocks: Persistable's delete, and releaseStorage, find them there.
            const bool small = entry->objectSize() > 0
                && static_cast<size_t>(entry->objectSize()) <= detail::SmallBlocks::kLargest
                && entry->objectAlign() <= 8;
            e.storage = small ? smallBlocks.take(static_cast<size_t>(entry->objectSize())) : entry->allocateStorage();
        }
        return e.storage;
    }

    // small: the block may be one of the read's small blocks (its receiver, if any yet, is an
    // owning handle).
    void* arrayStorage(ArrayEntry& e, bool small = true)
    {
        if (e.type == nullptr)
            return nullptr;
        if (e.storage == nullptr) {
            const Type* elem = e.type->element();
            const int64_t bytes = static_cast<int64_t>(e.count) * elem->getInternalDataSize();
            if (!e.bodySeen) {
                const int64_t need = static_cast<int64_t>(e.count) * elem->getExternalDataSize() + 3;
                promise(need);
                e.promised = true;
            }
            // Numbers are all overwritten by the array's body, which must come before any
            // hook may look at them: only blocks of pointers start zeroed.
            const bool pointers = elem->getKind() != Type::KindBasic
                || static_cast<const UlvPersist::Basic*>(elem)->code() == UlvPersist::CodeString;
            if (pointers || bytes == 0)
                e.storage = allocArrayStorage(static_cast<size_t>(bytes));
            else if (small && bytes <= static_cast<int64_t>(detail::SmallBlocks::kLargest)) {
                e.storage = smallBlocks.take(static_cast<size_t>(bytes));
                e.small = true;
            }
            else
                e.storage = ::operator new[](static_cast<size_t>(bytes));
        }
        return e.storage;
    }

    void releaseArray(ArrayEntry& e) noexcept
    {
        if (e.small)
            detail::releaseSmallBlock(e.storage);
        else
            freeArrayStorage(e.storage);
        e.storage = nullptr;
        e.small = false;
    }

    static void releaseText(StringEntry& e) noexcept
    {
        if (e.small)
            detail::releaseSmallBlock(e.text);
        else
            delete[] e.text;
        e.text = nullptr;
    }

    // A text of length units (and its terminator) from bytes or units, in a small block when it fits.
    template <class Unit> void storeText(StringEntry& e, const Unit* from, int64_t length)
    {
        const auto bytes = static_cast<size_t>(length + 1) * sizeof(char16_t);
        e.small = bytes <= detail::SmallBlocks::kLargest;
        e.text
            = e.small ? static_cast<char16_t*>(smallBlocks.take(bytes)) : new char16_t[static_cast<size_t>(length) + 1];
        for (int64_t i = 0; i < length; ++i)
            e.text[i] = static_cast<char16_t>(from[i]);
        e.text[length] = 0;
        e.length = static_cast<int32_t>(length);
    }

    // Offset of the target class inside objects of from's class; false when from's
    // class is not the target or derived from it.
    bool upcast(const PersistentBaseType* from, const void* key, std::ptrdiff_t& offset,
        const std::function<bool(std::ptrdiff_t&)>& compute)
    {
        const auto k = std::make_pair(static_cast<const void*>(from), key);
        auto it = upcasts.find(k);
        if (it == upcasts.end()) {
            std::ptrdiff_t off = 0;
            const bool ok = compute(off);
            it = upcasts.emplace(k, ok ? off : PTRDIFF_MIN).first;
        }
        if (it->second == PTRDIFF_MIN)
            return false;
        offset = it->second;
        return true;
    }

    bool upcastToEntry(const PersistentBaseType* from, const PersistentBaseType* to, std::ptrdiff_t& offset)
    {
        return upcast(from, to, offset, [&](std::ptrdiff_t& off) { return to->upcastFrom(*from, off); });
    }

    bool upcastToNative(
        const PersistentBaseType* from, const std::type_info& cls, detail::CatchFn fn, std::ptrdiff_t& offset)
    {
        return upcast(from, &cls, offset, [&](std::ptrdiff_t& off) { return fn(*from, off); });
    }

    // Room for one more kept text, made before its copy so that keeping the copy cannot fail
    // and leak it. The room doubles: grown by one each time, a document of many texts took
    // quadratic time to read.
    void roomForOneMoreText()
    {
        if (extraTexts.size() == extraTexts.capacity())
            extraTexts.reserve(std::max<size_t>(64, extraTexts.capacity() * 2));
    }

    // small: null for a receiver that frees the text with delete[]; for an owning handle,
    // receives whether the text is one of the read's small blocks.
    char16_t* textFor(int64_t number, const char* text, bool* small = nullptr)
    {
        if (small != nullptr)
            *small = false;
        if (number < 1 || number > static_cast<int64_t>(strings.size()))
            throw IndexOutOfBoundsException(text);
        if (static_cast<size_t>(number) <= stringFirst)
            throw StreamCorruptedException("InpStringPool::get: text of an earlier main object");
        StringEntry& e = strings[static_cast<size_t>(number - 1)];
        if (!e.served) {
            e.served = true;
            if (!e.small || small != nullptr) {
                e.given = true;
                if (small != nullptr)
                    *small = e.small;
                return e.text;
            }
            // The first receiver, which frees with delete[], has its own copy without charge.
            roomForOneMoreText();
            char16_t* copy = wcsdup(e.text, e.length);
            extraTexts.push_back(copy);
            return copy;
        }
        // Each receiver owns its text: later reads of one number get copies.
        return copyText(e.text, e.length);
    }

    // A copy of a text for a further receiver. A stream can name one long text from
    // many fields or array elements at the cost of four bytes each, so the copies
    // are charged against what the stream has delivered.
    char16_t* copyText(const char16_t* text, int64_t length)
    {
        copiedBytes += (length + 1) * static_cast<int64_t>(sizeof(char16_t));
        if (copiedBytes > CopyAllowance + CopyFactor * in.getPos())
            throw StreamCorruptedException("InpStringPool::get: one text named too often");
        roomForOneMoreText();
        char16_t* copy = wcsdup(text, length);
        extraTexts.push_back(copy);
        return copy;
    }

    // ---- body access

    const unsigned char* bodyAt(const UlvPersist::Field* f, int32_t size, const char* premature)
    {
        if (static_cast<int64_t>(f->offset()) + size > bodyBuf.size())
            throw StreamCorruptedException(premature);
        return bodyBuf.buffer() + f->offset();
    }

    uint64_t bodyValue(const UlvPersist::Field* f, int32_t size, const char* premature)
    {
        const unsigned char* p = bodyAt(f, size, premature);
        uint64_t v = 0;
        for (int32_t i = 0; i < size; ++i)
            v = (v << 8) | p[i];
        return v;
    }

    int32_t bodyInt(const UlvPersist::Field* f)
    {
        return static_cast<int32_t>(bodyValue(f, 4, "DataReader::readInt: Premature End"));
    }

    // ---- records

    void readHeader()
    {
        comp.setCompressed(false);
        const int32_t first = in.readInt(nullptr);
        const int32_t second = in.readInt(nullptr);
        if (static_cast<uint32_t>(first) != types->firstId() || static_cast<uint32_t>(second) != types->secondId())
            throw StreamCorruptedException("PersistentReader: Wrong Magic");
        versionMajor = static_cast<uint8_t>(in.readByte(nullptr));
        versionMinor = static_cast<uint8_t>(in.readByte(nullptr));
        in.readByte(nullptr);
        in.readByte(nullptr);
        const int8_t compressed = in.readByte(nullptr);
        comp.setCompressed(compressed != 0);
        headerPending = false;
    }

    void readType()
    {
        int16_t t = 0;
        if (!in.readShortRaw(t))
            throw StreamCorruptedException("InTypePool::readType");
        if (typePool.count() >= 32767)
            throw StreamCorruptedException("InTypePool::readType: too many types");
        std::unique_ptr<Type> entry;
        if (t == -128) {
            int16_t e = 0;
            if (!in.readShortRaw(e))
                throw StreamCorruptedException("InTypePool::readType 2");
            if (e < 0 || e >= typePool.count())
                throw StreamCorruptedException("InTypePool::readType 3");
            if (Type* elem = typePool.get(e))
                entry = std::make_unique<UlvPersist::Array>(typeid(void*), elem);
        }
        else if (t >= -10 && t <= -1) {
            entry = std::make_unique<UlvPersist::Basic>(t);
        }
        else if (t < -10) {
            throw StreamCorruptedException("InTypePool::readType 4");
        }
        else if (t == 0) {
            throw IllegalArgumentException("DataReader::readCh: sz < 1");
        }
        else if (t > 511) {
            throw StreamCorruptedException("InTypePool::readType 5");
        }
        else {
            char name[512];
            if (!in.readFully(name, t))
                throw StreamCorruptedException("InTypePool::readType 6");
            name[t] = 0;
            const PersistentBaseType* found
                = std::memchr(name, 0, static_cast<size_t>(t)) == nullptr ? types->findByName(name) : nullptr;
            if (found != nullptr)
                entry = std::make_unique<UlvPersist::Struct>(found);
        }
        typePool.append(std::move(entry));
    }

    void readTypeDef()
    {
        const int32_t size = readSize("InTypePool::readTypeDef");
        if (size < 6)
            throw StreamCorruptedException("InTypePool::readTypeDef 2");
        const int64_t start = in.getPos();
        int16_t id = 0;
        if (!in.readShortRaw(id))
            throw StreamCorruptedException("InTypePool::readTypeDef 3");
        if (id < 0 || id >= typePool.count())
            throw StreamCorruptedException("InTypePool::readTypeDef 2");
        Type* t = typePool.get(id);
        if (t == nullptr) {
            skip(size - 2, "InTypePool::readTypeDef");
            return;
        }
        if (t->getKind() == Type::KindBasic)
            throw StreamCorruptedException("InTypePool::readTypeDef 3");
        if (t->getKind() != Type::KindStruct)
            throw StreamCorruptedException("InTypePool::readTypeDef 4");
        static_cast<UlvPersist::Struct*>(t)->readDef(in, typePool);
        // A definition whose stated size disagrees with its content would desynchronise
        // every record after it.
        if (in.getPos() - start != size)
            throw StreamCorruptedException("InTypePool::readTypeDef: size");
    }

    void addStruct(int16_t typeId)
    {
        if (typeId < 0)
            throw StreamCorruptedException("InpStructPool::add");
        Type* t = typePool.get(typeId);
        if (objects.size() >= static_cast<size_t>(MaxPoolEntries))
            throw StreamCorruptedException("InpStructPool::add: pool full");
        ObjectEntry e;
        e.cls = t != nullptr && t->getKind() == Type::KindStruct ? static_cast<UlvPersist::Struct*>(t) : nullptr;
        objects.push_back(e);
    }

    // The object declarations and bodies that lie whole in the data at hand, taken in place
    // without a call per byte: a measurement declares and sends a million points in such
    // runs. Each record is taken exactly as the general path takes it (same checks, same
    // order, the same offsets in failures); anything else, or a record cut by the end of
    // what is at hand, is left to the general path. False when nothing was taken.
    bool readRun(PersistentReader& self)
    {
        int32_t available = 0;
        const unsigned char* b = in.peekBuffered(available);
        if (b == nullptr)
            return false;
        // Every record below is taken whole from what is at hand (a body with its own calls
        // too), so what is left at hand follows from the bytes taken.
        bool taken = false;
        while (available >= 3) {
            if (b[0] == 4) {
                const auto typeId = static_cast<int16_t>((b[1] << 8) | b[2]);
                in.skipBuffered(3);
                addStruct(typeId);
                // The declarations of the same class that follow at hand are entries alike:
                // taken together, as long as the pool has room for all of them.
                int32_t same = 0;
                for (int32_t at = 3; at + 3 <= available && b[at] == 4 && b[at + 1] == b[1] && b[at + 2] == b[2];
                     at += 3)
                    ++same;
                if (same > 0 && objects.size() + static_cast<size_t>(same) > static_cast<size_t>(MaxPoolEntries))
                    same = 0; // one at a time, to fail at the declaration that overflows
                if (same > 0) {
                    in.skipBuffered(3 * same);
                    ObjectEntry e;
                    e.cls = objects[objects.size() - 1].cls;
                    for (int32_t k = 0; k < same; ++k)
                        objects.push_back(e);
                }
                b += 3 * (same + 1);
                available -= 3 * (same + 1);
                taken = true;
                continue;
            }
            if (b[0] == 5) {
                if (available < 7)
                    return taken;
                const auto typeId = static_cast<int16_t>((b[1] << 8) | b[2]);
                const auto count = static_cast<int32_t>((static_cast<uint32_t>(b[3]) << 24)
                    | (static_cast<uint32_t>(b[4]) << 16) | (static_cast<uint32_t>(b[5]) << 8) | b[6]);
                in.skipBuffered(7);
                addArrayDecl(typeId, count);
                b += 7;
                available -= 7;
                taken = true;
                continue;
            }
            if (b[0] < 6 || b[0] > 8)
                return taken;
            const auto hi = static_cast<int16_t>((b[1] << 8) | b[2]);
            // A size of more than 15 bits takes two more bytes: the general path reads those.
            if (hi < 0 || available - 3 < hi)
                return taken;
            if (b[0] == 6) {
                in.skipBuffered(3);
                checkStringRoom();
                // The text's bytes stay where they lie until the next read from the stream.
                in.skipBuffered(hi);
                addString(b + 3, hi);
            }
            else if (b[0] == 7) {
                readStructBody(self, hi, b + 3, 3);
            }
            else {
                in.skipBuffered(3);
                // Either way an array body takes exactly its size from the data at hand.
                readArrayBody(++arrayBodyCount, hi, b + 3);
                b = in.peekBuffered(available);
                if (b == nullptr)
                    return true;
                taken = true;
                continue;
            }
            b += 3 + hi;
            available -= 3 + hi;
            taken = true;
        }
        return taken;
    }

    void readArrayDecl()
    {
        int16_t typeId = 0;
        if (!in.readShortRaw(typeId))
            throw StreamCorruptedException("InpArrayPool::readDecl 1");
        int32_t count = 0;
        if (!in.readInt32Raw(count))
            throw StreamCorruptedException("InpArrayPool::readDecl 2");
        addArrayDecl(typeId, count);
    }

    // A declaration whose type and count were read.
    void addArrayDecl(int16_t typeId, int32_t count)
    {
        Type* t = typePool.get(typeId);
        if (arrays.size() >= static_cast<size_t>(MaxPoolEntries))
            throw StreamCorruptedException("InpArrayPool::readDecl: pool full");
        ArrayEntry e;
        if (t != nullptr) {
            if (t->getKind() != Type::KindArray)
                throw StreamCorruptedException("InpArrayPool::readDecl 3");
            if (count < 0)
                throw StreamCorruptedException("InpArrayPool::readDecl: count < 0");
            e.type = static_cast<UlvPersist::Array*>(t);
            e.count = count;
        }
        arrays.push_back(std::move(e));
    }

    void checkStringRoom() const
    {
        if (strings.size() >= static_cast<size_t>(MaxPoolEntries))
            throw StreamCorruptedException("InpStringPool::readString: pool full");
    }

    // A text whose bytes were all read: plain ASCII, which nearly every text is, widens
    // straight into the block its receiver keeps.
    void addString(const unsigned char* bytes, int32_t size)
    {
        int32_t ascii = 0;
        while (ascii < size && bytes[ascii] < 0x80)
            ++ascii;
        StringEntry e;
        if (ascii == size) {
            storeText(e, bytes, size);
        }
        else {
            if (utfUnits.size() < static_cast<size_t>(size) + 1)
                utfUnits.resize(static_cast<size_t>(size) + 1024);
            storeText(e, utfUnits.data(), decodeModifiedUtf8(bytes, size, utfUnits.data()));
        }
        strings.push_back(e);
    }

    void readString()
    {
        const int32_t size = readSize("InpStringPool::readString");
        checkStringRoom();
        // The buffer grows with the bytes that actually arrive, not with the stated size.
        utfBytes.clear();
        int64_t left = size;
        while (left > 0) {
            const auto n = static_cast<int32_t>(std::min<int64_t>(left, 65536));
            const size_t at = utfBytes.size();
            utfBytes.resize(at + static_cast<size_t>(n));
            if (!in.readFully(utfBytes.data() + at, n))
                throw StreamCorruptedException("InpStringPool::readString 3");
            left -= n;
        }
        addString(utfBytes.data(), size);
    }

    void readStruct(PersistentReader& self)
    {
        readStructBody(self, readSize("PersistentReader::readStruct 1"), nullptr);
    }

    // The body of an object whose size was read; at: where its bytes lie in the data at hand
    // (taken from there as a read would), or null to read them. head: bytes of the record's
    // head still at hand before the body, taken with it in one step; a failure takes them
    // first, so that it is found where the general path finds it.
    void readStructBody(PersistentReader& self, int32_t size, const unsigned char* at, int32_t head = 0)
    {
        const int32_t k = ++bodyCount;
        ObjectEntry* checked = nullptr;
        try {
            ObjectEntry& e = objectAt(k, "InpStructPool::get");
            if (e.bodySeen)
                throw StreamCorruptedException("PersistentReader::readStruct: body given twice");
            e.bodySeen = true;
            if (e.promised)
                promised -= 3;
            e.promised = false;
            if (e.cls != nullptr) {
                if (!e.cls->isLaidOut())
                    throw StreamCorruptedException("PersistentReader::readStruct 3");
                if (size != e.cls->getStructSize())
                    throw StreamCorruptedException("PersistentReader::readStruct 5");
                bodyBuf.ensureCapacity(size);
            }
            checked = &e;
        }
        catch (...) {
            in.skipBuffered(head);
            throw;
        }
        ObjectEntry& e = *checked;
        if (e.cls == nullptr) {
            in.skipBuffered(head);
            skip(size, "PersistentReader::readStruct");
            return;
        }
        if (at != nullptr) {
            if (size > 0)
                std::memcpy(bodyBuf.buffer(), at, static_cast<size_t>(size));
            in.skipBuffered(head + size);
        }
        else if (size > 0 && !in.readFully(bodyBuf.buffer(), size)) {
            throw StreamCorruptedException("PersistentReader::readStruct 6");
        }
        bodyBuf.setSize(size);
        bodyBuf.setPos(0);
        void* storage = objectStorage(e);
        curClass = e.cls;
        curObject = k;
        pending = nullptr;
        askedFields.clear();
        e.cls->entry()->construct(storage, self);
        e.built = true;
        noteUnread();
        curClass = nullptr;
        curObject = 0;
        if (pending) {
            // The object is complete: like every other built object of a failed read it
            // is released without its destructor, together with what it received.
            std::exception_ptr failure = pending;
            pending = nullptr;
            std::rethrow_exception(failure);
        }
    }

    void readArray()
    {
        const int32_t a = ++arrayBodyCount;
        readArrayBody(a, readSize("PersistentReader::readArray"), nullptr);
    }

    // The body of array number a, whose size was read. at: where its bytes lie in the data at
    // hand (taken from there as a read would take them), or null to read them.
    void readArrayBody(int32_t a, int32_t size, const unsigned char* at)
    {
        ArrayEntry& e = arrayAt(a);
        if (e.bodySeen)
            throw StreamCorruptedException("PersistentReader::readArray: body given twice");
        e.bodySeen = true;
        if (e.promised && e.type != nullptr)
            promised -= static_cast<int64_t>(e.count) * e.type->element()->getExternalDataSize() + 3;
        e.promised = false;
        if (e.type == nullptr) {
            skip(size, "PersistentReader::readArray");
            return;
        }
        const Type* elem = e.type->element();
        const int32_t s = elem->getExternalDataSize();
        if (s <= 0 || size % s != 0)
            throw StreamCorruptedException("PersistentReader::readArray 2");
        if (size / s != e.count)
            throw StreamCorruptedException("PersistentReader::readArray 3");
        void* storage = arrayStorage(e);
        switch (elem->getKind()) {
        case Type::KindBasic:
            readBasicArray(e, storage, static_cast<const UlvPersist::Basic*>(elem)->code(), at);
            break;
        case Type::KindStruct:
            readStructArray(e, storage, static_cast<const UlvPersist::Struct*>(elem), at);
            break;
        case Type::KindArray:
            throw OperationNotSupportedException("PersistentReader::readArrayArray");
        default:
            throw StreamCorruptedException("PersistentReader::readArray 3");
        }
        if (e.extra) {
            for (void* copy : e.extra->copies)
                copyArray(e, copy);
        }
    }

    bool isTextArray(const ArrayEntry& e) const
    {
        const Type* elem = e.type->element();
        return elem->getKind() == Type::KindBasic
            && static_cast<const UlvPersist::Basic*>(elem)->code() == UlvPersist::CodeString;
    }

    // Copies the filled elements of the array into another receiver's storage; texts
    // are copied too, so that no two receivers share one.
    void copyArray(const ArrayEntry& e, void* target)
    {
        const int64_t bytes = static_cast<int64_t>(e.count) * e.type->element()->getInternalDataSize();
        if (bytes > 0)
            std::memcpy(target, e.storage, static_cast<size_t>(bytes));
        if (isTextArray(e)) {
            auto* cells = static_cast<char16_t**>(target);
            for (int32_t i = 0; i < e.count; ++i) {
                if (cells[i] != nullptr)
                    cells[i] = copyText(cells[i], wideLength(cells[i]));
            }
        }
    }

    // Storage for one receiver of the array: the pool's block for the first, a copy
    // for every later one. small: null for a receiver that frees the block with
    // freeArrayStorage; for an owning handle, receives whether it is one of the read's small blocks.
    void* receiverStorage(ArrayEntry& e, bool* small = nullptr)
    {
        if (small != nullptr)
            *small = false;
        if (!e.requested) {
            arrayStorage(e, small != nullptr);
            if (e.small && small == nullptr) {
                // Its body came first, into a small block: the receiver has it on the heap.
                const auto bytes = static_cast<size_t>(e.count) * e.type->element()->getInternalDataSize();
                void* moved = ::operator new[](bytes);
                if (e.bodySeen)
                    std::memcpy(moved, e.storage, bytes);
                releaseArray(e);
                e.storage = moved;
            }
            if (small != nullptr)
                *small = e.small;
            e.requested = true;
            return e.storage;
        }
        arrayStorage(e);
        const int64_t bytes = static_cast<int64_t>(e.count) * e.type->element()->getInternalDataSize();
        promise(bytes);
        auto& copies = e.more().copies;
        copies.reserve(copies.size() + 1);
        void* copy = allocArrayStorage(static_cast<size_t>(bytes));
        copies.push_back(copy);
        if (e.bodySeen)
            copyArray(e, copy);
        return copy;
    }

    // Stored values from the data at hand, when at is set and the stream can still deliver
    // (the read would find out otherwise, and fail as it fails); false: read them.
    template <class T> bool takeValuesAtHand(T* to, int32_t n, const unsigned char* at)
    {
        if (at == nullptr || in.isEof())
            return false;
        const int32_t bytes = n * static_cast<int32_t>(sizeof(T));
        std::memcpy(to, at, static_cast<size_t>(bytes));
        if constexpr (!std::is_same_v<T, char>)
            detail::toHostOrder<T>(reinterpret_cast<unsigned char*>(to), n);
        in.skipBuffered(bytes);
        return true;
    }
    template <class T> void takeValues(T* to, int32_t n, const unsigned char* at)
    {
        if (!takeValuesAtHand(to, n, at))
            in.readArray(to, n);
    }

    void readNumbers(std::vector<int32_t>& numbers, int32_t count, const char* text, const unsigned char* at)
    {
        numbers.resize(static_cast<size_t>(count));
        if (count > 0 && !takeValuesAtHand(numbers.data(), count, at) && !in.read(numbers.data(), count))
            throw StreamCorruptedException(text);
    }

    void readBasicArray(ArrayEntry& e, void* storage, int32_t code, const unsigned char* at)
    {
        const int32_t n = e.count;
        if (code == UlvPersist::CodeLongDouble)
            throw OperationNotSupportedException("PersistentReader::readBasicArray: long double");
        if (n == 0)
            return;
        switch (code) {
        case UlvPersist::CodeString: {
            std::vector<int32_t> numbers;
            readNumbers(numbers, n, "PersistentReader::readBasicArray (string)", at);
            auto* cells = static_cast<char16_t**>(storage);
            for (int32_t i = 0; i < n; ++i)
                cells[i] = numbers[static_cast<size_t>(i)] == 0
                    ? nullptr
                    : textFor(numbers[static_cast<size_t>(i)], "InpStringPool::get");
            break;
        }
        case UlvPersist::CodeChar:
            if (!takeValuesAtHand(static_cast<char*>(storage), n, at))
                in.readBytes(storage, n, "PersistentReader::readBasicArray (char)");
            break;
        case UlvPersist::CodeBool:
            takeValues(static_cast<bool*>(storage), n, at);
            break;
        case UlvPersist::CodeWChar:
            takeValues(static_cast<char16_t*>(storage), n, at);
            break;
        case UlvPersist::CodeShort:
            takeValues(static_cast<int16_t*>(storage), n, at);
            break;
        case UlvPersist::CodeInt:
            takeValues(static_cast<int32_t*>(storage), n, at);
            break;
        case UlvPersist::CodeLong:
            takeValues(static_cast<int64_t*>(storage), n, at);
            break;
        case UlvPersist::CodeFloat:
            takeValues(static_cast<float*>(storage), n, at);
            break;
        case UlvPersist::CodeDouble:
            takeValues(static_cast<double*>(storage), n, at);
            break;
        default:
            throw StreamCorruptedException("PersistentReader::readBasicArray");
        }
    }

    // The last class an array's elements were converted from, and its offset: the elements of
    // one array are mostly of one class, so the look-up by class pair is done once for them.
    struct SlotUpcast {
        const PersistentBaseType* from = nullptr;
        std::ptrdiff_t offset = 0;
    };

    void* slotFor(ArrayEntry& e, const UlvPersist::Struct* elemClass, ObjectEntry& o, SlotUpcast& last, int64_t limit)
    {
        void* storage = objectStorage(o, limit);
        if (storage == nullptr)
            return nullptr;
        std::ptrdiff_t off = 0;
        const PersistentBaseType* from = o.cls->entry();
        if (from == last.from)
            return static_cast<char*>(storage) + last.offset;
        const bool ok = e.slotClass() != nullptr ? upcastToNative(from, *e.extra->slotClass, e.extra->slotCatch, off)
                                                 : upcastToEntry(from, elemClass->entry(), off);
        if (ok)
            last = { from, off };
        if (!ok)
            throw StreamCorruptedException(formatMessage("PersistentReader::readStructArray: \"%s\" is not a \"%s\"",
                std::string(from->tpName()), std::string(elemClass->entry()->tpName())));
        return static_cast<char*>(storage) + off;
    }

    void readStructArray(ArrayEntry& e, void* storage, const UlvPersist::Struct* elemClass, const unsigned char* at)
    {
        std::vector<int32_t> numbers;
        readNumbers(numbers, e.count, "PersistentReader::readStructArray", at);
        auto* cells = static_cast<void**>(storage);
        bool repeats = false;
        SlotUpcast last;
        // Nothing is read from the stream until the loop ends.
        const int64_t limit = promiseLimit();
        for (int32_t i = 0; i < e.count; ++i) {
            const int32_t number = numbers[static_cast<size_t>(i)];
            if (number == 0) {
                cells[i] = nullptr;
                continue;
            }
            ObjectEntry& o = objectAt(number, "InpStructPool::get");
            cells[i] = slotFor(e, elemClass, o, last, limit);
            repeats = repeats || o.lastArray == arrayBodyCount;
            o.lastArray = arrayBodyCount;
        }
        e.more().elements = std::move(numbers);
        e.extra->repeats = repeats;
    }

    // ---- end of a main object

    void releaseCurrent()
    {
        for (size_t i = objectFirst; i < objects.size(); ++i) {
            ObjectEntry& o = objects[i];
            if (o.storage != nullptr)
                o.cls->entry()->releaseStorage(o.storage);
        }
        for (size_t i = stringFirst; i < strings.size(); ++i)
            releaseText(strings[i]);
        for (char16_t* t : extraTexts)
            delete[] t;
        for (size_t i = arrayFirst; i < arrays.size(); ++i) {
            if (arrays[i].storage != nullptr)
                releaseArray(arrays[i]);
            if (arrays[i].extra) {
                for (void* copy : arrays[i].extra->copies)
                    freeArrayStorage(copy);
            }
        }
        resetSection();
    }

    void resetSection()
    {
        headerPending = true;
        bodyCount = 0;
        arrayBodyCount = 0;
        promised = 0;
        copiedBytes = 0;
        typePool.clear();
        forgetFields();
        objects.clear();
        objectFirst = 0;
        strings.clear();
        stringFirst = 0;
        extraTexts.clear();
        arrays.clear();
        arrayFirst = 0;
        objectBlocks.clear();
        claimBlock = nullptr;
        upcasts.clear();
        curClass = nullptr;
        curObject = 0;
        pending = nullptr;
    }

    // Hands everything of the finished main object to the objects that received it;
    // what nobody received is released here.
    // Returns the built objects that nobody received: the caller deletes them once
    // the hooks have run.
    std::vector<Persistable*> handOver(int32_t mainNumber)
    {
        std::vector<Persistable*> orphans;
        // One pass over the arrays: what nobody received is released, the elements of what
        // was received count as received.
        for (size_t i = arrayFirst; i < arrays.size(); ++i) {
            ArrayEntry& a = arrays[i];
            if (a.storage != nullptr && !a.requested) {
                if (isTextArray(a)) {
                    auto* cells = static_cast<char16_t**>(a.storage);
                    for (int32_t k = 0; k < a.count; ++k)
                        delete[] cells[k];
                }
                releaseArray(a);
            }
            else if (a.requested && a.extra) {
                for (const int32_t number : a.extra->elements) {
                    if (number > 0)
                        objects[static_cast<size_t>(number - 1)].requested = true;
                }
            }
            a.storage = nullptr;
            a.extra.reset();
        }
        objects.forEachFrom(objectFirst, [&](ObjectEntry& o, size_t i) {
            if (o.built && !o.requested && static_cast<int32_t>(i + 1) != mainNumber)
                orphans.push_back(o.object()); // built for a field this program does not read
            o.storage = nullptr;
        });
        for (size_t i = stringFirst; i < strings.size(); ++i) {
            if (!strings[i].given)
                releaseText(strings[i]);
            strings[i].text = nullptr;
        }
        extraTexts.clear();
        objectBlocks.clear();
        claimBlock = nullptr;
        objectFirst = objects.size();
        stringFirst = strings.size();
        arrayFirst = arrays.size();
        return orphans;
    }

    static void deleteAll(std::vector<Persistable*>& list)
    {
        for (Persistable* p : list)
            delete p;
        list.clear();
    }

    MainPersistable* processEof(PersistentReader& self, int32_t mainNumber, bool close)
    {
        // Every declared object and array must have received its body before any hook
        // runs: a hook would otherwise meet raw storage.
        // Bodies come in the order of their declarations, each to the next entry: the entries
        // without one are those after the last body.
        if (static_cast<size_t>(bodyCount) < objects.size())
            throw StreamCorruptedException("PersistentReader::processEof: object without body");
        if (static_cast<size_t>(arrayBodyCount) < arrays.size())
            throw StreamCorruptedException("PersistentReader::processEof: array without body");
        MainPersistable* main = nullptr;
        if (mainNumber >= 1 && static_cast<size_t>(mainNumber) <= objects.size()
            && static_cast<size_t>(mainNumber) > objectFirst) {
            ObjectEntry& m = objects[static_cast<size_t>(mainNumber - 1)];
            if (m.built) {
                main = dynamic_cast<MainPersistable*>(m.object());
                if (main != nullptr)
                    m.requested = true;
            }
        }
        if (main == nullptr)
            throw IllegalStateException("PersistentReader::processEof: No main");
        if (objects[static_cast<size_t>(mainNumber - 1)].owned)
            throw StreamCorruptedException("PersistentReader::processEof: main object owned by another object");
        // The hooks run while the reader still owns everything: a hook that finds the
        // graph damaged fails the read, and everything is released without
        // destructors, so no destructor ever walks a damaged graph.
        claimIndex.clear();
        claimBlock = nullptr;
        inHooks = true;
        hookMainIndex = static_cast<size_t>(mainNumber - 1);
        size_t hooked = objectFirst;
        try {
            // A hook adds no object: the walk sees them all, and hooked tells a failure which ran.
            objects.forEachFrom(objectFirst, [&](ObjectEntry& o, size_t i) {
                hooked = i;
                if (o.postProcess && o.built)
                    o.object()->postProcessRead(self);
            });
            hooked = objects.size();
            // In a set whose classes declare what they own, an object that something
            // refers to but nothing owns means a damaged stream: handed over, it would
            // leak, and deleted, its referrers would dangle.
            if (types->ownershipDeclared()) {
                objects.forEachFrom(objectFirst, [&](const ObjectEntry& o, size_t i) {
                    if (o.built && o.requested && !o.owned && static_cast<int32_t>(i + 1) != mainNumber)
                        throw StreamCorruptedException(
                            formatMessage("PersistentReader::processEof: object without owner (\"%s\")",
                                std::string(o.cls->entry()->tpName())));
                });
            }
        }
        catch (...) {
            inHooks = false;
            claimIndex.clear();
            // The hooks that already ran may hold memory of their own (a contour's
            // chain nodes): no destructor will run, so they give it back here.
            for (size_t i = objectFirst; i < hooked; ++i) {
                ObjectEntry& o = objects[i];
                if (o.postProcess && o.built)
                    o.object()->abandonRead();
            }
            throw;
        }
        inHooks = false;
        claimIndex.clear();
        if (objects[static_cast<size_t>(mainNumber - 1)].owned)
            throw StreamCorruptedException("PersistentReader::processEof: main object owned by another object");
        // From here on the graph owns what it received; postProcessMain may replace or
        // release what it holds. If it fails, the complete graph is released whole
        // through its destructors.
        // The owning handles filled by this read own their targets from here on.
        detail::endReadOwnership(readId);
        std::vector<Persistable*> orphans = handOver(mainNumber);
        try {
            main->postProcessMain(self);
        }
        catch (...) {
            deleteAll(orphans);
            delete main;
            if (close)
                resetSection();
            throw;
        }
        deleteAll(orphans);
        if (close)
            resetSection();
        return main;
    }
};

PersistentReader::PersistentReader(PersistentTypeDef& types, Reader& source)
    : d(std::make_unique<Impl>(&types, &source))
{
}

PersistentReader::PersistentReader(PersistentTypeDef* types, Reader* source)
{
    if (types == nullptr || source == nullptr)
        throw NullPointerException("PersistentReader::PersistentReader");
    d = std::make_unique<Impl>(types, source);
}

PersistentReader::~PersistentReader()
{
    d->releaseCurrent();
}

const char* PersistentReader::getErrorText() const
{
    return d->hasError ? d->error.c_str() : nullptr;
}

int64_t PersistentReader::getErrorPosition() const
{
    return d->hasError ? d->errorPosition : -1;
}

bool PersistentReader::hasBrokenStream() const
{
    return d->comp.hasBrokenSection();
}

bool PersistentReader::hasEndedEarly() const
{
    return d->hasError && d->endedEarly;
}

void PersistentReader::setFieldAudit(FieldAudit* audit)
{
    d->audit = audit;
}

uint64_t PersistentReader::currentRead() const noexcept
{
    return d->readId;
}

MainPersistable* PersistentReader::readMainObject()
{
    // Whatever way the read ends, the handles it filled are no longer its own: on success
    // they were armed before the hand-over, on failure their holders are released unbuilt.
    struct ReadOwnership {
        uint64_t& id;
        explicit ReadOwnership(uint64_t& readId)
            : id(readId)
        {
            id = detail::beginReadOwnership();
        }
        ~ReadOwnership()
        {
            detail::endReadOwnership(id);
            id = 0;
        }
    } ownership(d->readId);
    d->hasError = false;
    d->error.clear();
    d->errorPosition = -1;
    d->closing = false;
    d->endedEarly = false;
    const int32_t n = d->bodyCount;
    try {
        if (d->headerPending)
            d->readHeader();
        for (;;) {
            if (d->readRun(*this))
                continue;
            int8_t record = 0;
            if (!d->in.readByteRaw(record))
                throw StreamCorruptedException("PersistentReader::readMainObject");
            switch (record) {
            case 0:
            case 1: {
                // A main object of this section whose body comes first is number n + 1.
                const int32_t mainNumber = d->headerPending ? 1 : static_cast<int32_t>(d->objectFirst) + 1;
                (void)n;
                // The writer ends a compressed section right after its closing record:
                // a stream cut inside the zlib end or checksum is damaged, not complete.
                if (record == 1 && !d->comp.finishSection())
                    throw StreamCorruptedException(formatMessage(
                        "PersistentReader: compressed stream does not end after the closing record at offset %s",
                        std::to_string(d->in.getPos())));
                d->closing = true;
                return d->processEof(*this, mainNumber, record == 1);
            }
            case 2:
                d->readType();
                break;
            case 3:
                d->readTypeDef();
                break;
            case 4: {
                int16_t typeId = 0;
                if (!d->in.readShortRaw(typeId))
                    throw StreamCorruptedException("PersistentReader::readMainObject: StructDecl");
                d->addStruct(typeId);
                break;
            }
            case 5:
                d->readArrayDecl();
                break;
            case 6:
                d->readString();
                break;
            case 7:
                d->readStruct(*this);
                break;
            case 8:
                d->readArray();
                break;
            default:
                throw StreamCorruptedException("PersistentReader::readMainObject: Unknown Record Type");
            }
        }
    }
    catch (const std::exception& e) {
        d->errorPosition = d->in.getPos();
        d->releaseCurrent();
        d->hasError = true;
        if (d->closing)
            d->error = describeException(e);
        else if (d->comp.isAborted())
            d->error = "StreamAbortedException";
        else if (d->comp.isEof()) {
            d->error = "StreamClosedException: Premature End";
            d->endedEarly = true;
        }
        else
            d->error = describeException(e);
        return nullptr;
    }
}

// ---------------------------------------------------------------- lookups

UlvPersist::Field* PersistentReader::getValField(const char* name, int32_t basicCode, const char* word, bool optional)
{
    if (d->curClass == nullptr)
        throw IllegalStateException("PersistentReader::getValField");
    return d->checkValField(d->lookUpField(d->curClass->valueFields(), name), name, basicCode, word, optional);
}

UlvPersist::Field* PersistentReader::getRefField(const char* name, bool optional)
{
    if (d->curClass == nullptr)
        throw IllegalStateException("PersistentReader::getRefField");
    const Impl::FieldMemo& m = d->lookUpField(d->curClass->referenceFields(), name);
    if (d->audit != nullptr)
        d->noteField(name, m.field != nullptr);
    if (m.field == nullptr) {
        if (optional)
            return nullptr;
        throw NoSuchElementException(
            formatMessage("Field: \"%s\" is not defined in class: \"%s\"", name, d->className()));
    }
    if (m.kind < 0) {
        if (optional)
            return nullptr;
        throw IllegalArgumentException(
            formatMessage("Type of field: \"%s\" is not defined in class: \"%s\"", name, d->className()));
    }
    if (!m.reference)
        throw IllegalArgumentException(
            formatMessage("Field \"%s\" is not an object type (in class \"%s\"", name, d->className()));
    return m.field;
}

UlvPersist::Field* PersistentReader::getValArrayField(const char* name, bool optional)
{
    if (d->curClass == nullptr)
        throw IllegalStateException("PersistentReader::getValArrayField");
    return d->checkValArrayField(d->lookUpField(d->curClass->referenceFields(), name), name, optional);
}

// ---------------------------------------------------------------- values

#define ULV_READ_VALUE(T, fn, code, word, size, premature, convert)                                                    \
    T PersistentReader::fn(const char* name)                                                                           \
    {                                                                                                                  \
        return d->guarded<T>(T {}, [&]() -> T {                                                                        \
            const UlvPersist::Field* f = getValField(name, code, word, false);                                         \
            const uint64_t raw = d->bodyValue(f, size, premature);                                                     \
            return convert;                                                                                            \
        });                                                                                                            \
    }                                                                                                                  \
    T PersistentReader::fn(const char* name, T def)                                                                    \
    {                                                                                                                  \
        return d->guarded<T>(def, [&]() -> T {                                                                         \
            const UlvPersist::Field* f = getValField(name, code, word, true);                                          \
            if (f == nullptr)                                                                                          \
                return def;                                                                                            \
            const uint64_t raw = d->bodyValue(f, size, premature);                                                     \
            return convert;                                                                                            \
        });                                                                                                            \
    }                                                                                                                  \
    T PersistentReader::fn(const ReadNames& names, int32_t which, T def)                                               \
    {                                                                                                                  \
        return d->guarded<T>(def, [&]() -> T {                                                                         \
            if (d->curClass == nullptr)                                                                                \
                throw IllegalStateException("PersistentReader::getValField");                                          \
            const UlvPersist::Field* f = d->checkValField(                                                             \
                d->lookUpNamed(d->curClass->valueFields(), names, which), names[which], code, word, true);             \
            if (f == nullptr)                                                                                          \
                return def;                                                                                            \
            const uint64_t raw = d->bodyValue(f, size, premature);                                                     \
            return convert;                                                                                            \
        });                                                                                                            \
    }

namespace {
inline float floatOf(uint64_t raw)
{
    const auto bits = static_cast<uint32_t>(raw);
    float v;
    std::memcpy(&v, &bits, 4);
    return v;
}
inline double doubleOf(uint64_t raw)
{
    double v;
    std::memcpy(&v, &raw, 8);
    return v;
}
} // namespace

ULV_READ_VALUE(char, readByte, UlvPersist::CodeChar, "Byte", 1, "DataReader::readByte: Premature End",
    static_cast<char>(static_cast<unsigned char>(raw)))
ULV_READ_VALUE(int16_t, readShort, UlvPersist::CodeShort, "Short", 2, "DataReader::readShort: Premature End",
    static_cast<int16_t>(static_cast<uint16_t>(raw)))
ULV_READ_VALUE(int32_t, readInt, UlvPersist::CodeInt, "Int", 4, "DataReader::readInt: Premature End",
    static_cast<int32_t>(static_cast<uint32_t>(raw)))
ULV_READ_VALUE(int64_t, readLong, UlvPersist::CodeLong, "Long", 8, "DataReader::readLong: Premature End",
    static_cast<int64_t>(raw))
ULV_READ_VALUE(
    float, readFloat, UlvPersist::CodeFloat, "Float", 4, "DataReader::readFloat: Premature End", floatOf(raw))
ULV_READ_VALUE(
    double, readDouble, UlvPersist::CodeDouble, "Double", 8, "DataReader::readDouble: Premature End", doubleOf(raw))
ULV_READ_VALUE(bool, readBool, UlvPersist::CodeBool, "Boolean", 1, "DataReader::readBool: Premature End", raw != 0)
ULV_READ_VALUE(char16_t, readChar, UlvPersist::CodeWChar, "Char", 2, "DataReader::readChar: Premature End",
    static_cast<char16_t>(raw))
#undef ULV_READ_VALUE

char16_t* PersistentReader::readString(const char* name)
{
    return readStringAs(name, false, nullptr, nullptr);
}

char16_t* PersistentReader::readString(const char* name, const char16_t* def)
{
    return readStringAs(name, true, def, nullptr);
}

char16_t* PersistentReader::readStringAs(const char* name, bool optional, const char16_t* def, bool* small)
{
    if (small != nullptr)
        *small = false;
    return d->guarded<char16_t*>(nullptr, [&]() -> char16_t* {
        const UlvPersist::Field* f = getValField(name, UlvPersist::CodeString, "String", optional);
        if (f == nullptr) {
            if (def == nullptr)
                return nullptr;
            d->roomForOneMoreText();
            char16_t* copy = wcsdup(def);
            d->extraTexts.push_back(copy);
            return copy;
        }
        const int32_t number = d->bodyInt(f);
        return number == 0 ? nullptr : d->textFor(number, "InpStringPool::get", small);
    });
}

char16_t* PersistentReader::textNumbered(int32_t number, bool* small)
{
    if (small != nullptr)
        *small = false;
    return d->guarded<char16_t*>(nullptr,
        [&]() -> char16_t* { return number == 0 ? nullptr : d->textFor(number, "InpStringPool::get", small); });
}

// ---------------------------------------------------------------- references

void* PersistentReader::readObjectAs(
    const char* name, bool optional, void* def, const std::type_info& cls, detail::CatchFn upcast, bool owning)
{
    return d->guarded<void*>(nullptr, [&] { return readObjectUnguarded(name, optional, def, cls, upcast, owning); });
}

void* PersistentReader::readObjectUnguarded(
    const char* name, bool optional, void* def, const std::type_info& cls, detail::CatchFn upcast, bool owning)
{
    const UlvPersist::Field* f = getRefField(name, optional);
    if (f == nullptr)
        return def;
    const auto* declared
        = f->type()->getKind() == Type::KindStruct ? static_cast<const UlvPersist::Struct*>(f->type()) : nullptr;
    if (declared == nullptr)
        throw IllegalArgumentException(
            formatMessage("Field \"%s\" is not an object type (in class \"%s\"", name, d->className()));
    const int32_t number = d->bodyInt(f);
    if (number == 0)
        return nullptr;
    Impl::ObjectEntry& o = d->objectAt(number, "InpStructPool::get");
    void* storage = d->objectStorage(o);
    if (storage == nullptr)
        return nullptr;
    const PersistentBaseType* from = o.cls->entry();
    std::ptrdiff_t off = 0;
    if (!d->upcastToEntry(from, declared->entry(), off))
        throw StreamCorruptedException(formatMessage("Object of field \"%s\" is not a \"%s\" in class \"%s\"", name,
            std::string(declared->entry()->tpName()), d->className()));
    if (upcast != nullptr) {
        if (!d->upcastToNative(from, cls, upcast, off))
            throw StreamCorruptedException(formatMessage(
                "Object of field \"%s\" is not a \"%s\" in class \"%s\"", name, typeName(cls), d->className()));
    }
    else {
        off = from->persistableOffset();
    }
    if (owning) {
        if (o.owned)
            throw StreamCorruptedException(
                formatMessage("Object of field \"%s\" has another owner in class \"%s\"", name, d->className()));
        o.owned = true;
    }
    o.requested = true;
    return static_cast<char*>(storage) + off;
}

Persistable* PersistentReader::readObject(const char* name)
{
    return static_cast<Persistable*>(readObjectAs(name, false, nullptr, typeid(Persistable), nullptr));
}

Persistable* PersistentReader::readObject(const char* name, Persistable* def)
{
    return static_cast<Persistable*>(readObjectAs(name, true, def, typeid(Persistable), nullptr));
}

// ---------------------------------------------------------------- arrays

void* PersistentReader::readArrayAs(const char* name, bool optional, void* def, int32_t basicCode,
    const std::type_info* cls, detail::CatchFn upcast, int32_t* count, bool* small)
{
    if (count != nullptr)
        *count = 0;
    if (small != nullptr)
        *small = false;
    return d->guarded<void*>(
        nullptr, [&] { return readArrayUnguarded(name, optional, def, basicCode, cls, upcast, count, small); });
}

void* PersistentReader::readArrayAs(
    const ReadNames& names, int32_t which, bool optional, void* def, int32_t basicCode, int32_t* count, bool* small)
{
    if (count != nullptr)
        *count = 0;
    if (small != nullptr)
        *small = false;
    return d->guarded<void*>(nullptr, [&] {
        if (d->curClass == nullptr)
            throw IllegalStateException("PersistentReader::getValArrayField");
        const UlvPersist::Field* f = d->checkValArrayField(
            d->lookUpNamed(d->curClass->referenceFields(), names, which), names[which], optional);
        return readArrayOf(f, names[which], def, basicCode, nullptr, nullptr, count, small);
    });
}

void* PersistentReader::readArrayUnguarded(const char* name, bool optional, void* def, int32_t basicCode,
    const std::type_info* cls, detail::CatchFn upcast, int32_t* count, bool* small)
{
    return readArrayOf(getValArrayField(name, optional), name, def, basicCode, cls, upcast, count, small);
}

void* PersistentReader::readArrayOf(const UlvPersist::Field* f, const char* name, void* def, int32_t basicCode,
    const std::type_info* cls, detail::CatchFn upcast, int32_t* count, bool* small)
{
    if (f == nullptr)
        return def;
    const int32_t number = d->bodyInt(f);
    if (number == 0)
        return nullptr;
    Impl::ArrayEntry& a = d->arrayAt(number);
    if (a.type == nullptr)
        return nullptr;
    const Type* elem = a.type->element();
    const auto mismatch = [&] {
        return IllegalArgumentException(formatMessage(
            "Field \"%s\" is not an array of the expected elements in class \"%s\"", name, d->className()));
    };
    if (cls == nullptr && basicCode != 0) {
        const auto* basic = elem->getKind() == Type::KindBasic ? static_cast<const UlvPersist::Basic*>(elem) : nullptr;
        if (basic == nullptr || basic->code() != basicCode)
            throw mismatch();
    }
    else if (cls != nullptr) {
        const auto* elemClass
            = elem->getKind() == Type::KindStruct ? static_cast<const UlvPersist::Struct*>(elem) : nullptr;
        if (elemClass == nullptr)
            throw mismatch();
        if (a.slotClass() != nullptr && *a.slotClass() != *cls)
            throw mismatch();
        if (a.slotClass() == nullptr) {
            if (a.requested)
                throw mismatch(); // already handed out with the stream's element class
            if (a.bodySeen && a.storage != nullptr) {
                // Slots already hold pointers to the stream's element class: move them on.
                std::ptrdiff_t off = 0;
                if (!d->upcastToNative(elemClass->entry(), *cls, upcast, off))
                    throw mismatch();
                std::ptrdiff_t base = 0;
                d->upcastToEntry(elemClass->entry(), elemClass->entry(), base);
                auto* cells = static_cast<char**>(a.storage);
                for (int32_t i = 0; i < a.count; ++i) {
                    if (cells[i] != nullptr)
                        cells[i] += off - base;
                }
            }
            a.more().slotClass = cls;
            a.more().slotCatch = upcast;
        }
        void* storage = d->receiverStorage(a, small);
        d->objectBlocks.emplace(storage, static_cast<size_t>(number - 1));
        if (count != nullptr)
            *count = a.count;
        return storage;
    }
    void* storage = d->receiverStorage(a, small);
    if (count != nullptr)
        *count = a.count;
    return storage;
}

void* PersistentReader::readArrayField(const char* name)
{
    return readArrayAs(name, false, nullptr, 0, nullptr, nullptr);
}

void* PersistentReader::readArrayField(const char* name, void* def)
{
    return readArrayAs(name, true, def, 0, nullptr, nullptr);
}

int32_t PersistentReader::readArrayLength(const char* name)
{
    return d->guarded<int32_t>(0, [&]() -> int32_t {
        const UlvPersist::Field* f = getValArrayField(name, false);
        const int32_t number = d->bodyInt(f);
        if (number == 0)
            return 0;
        Impl::ArrayEntry& a = d->arrayAt(number);
        return a.type == nullptr ? 0 : a.count;
    });
}

int32_t PersistentReader::readArrayLength(const char* name, int32_t def)
{
    return d->guarded<int32_t>(0, [&]() -> int32_t {
        const UlvPersist::Field* f = getValArrayField(name, true);
        if (f == nullptr)
            return def;
        const int32_t number = d->bodyInt(f);
        if (number == 0)
            return 0;
        Impl::ArrayEntry& a = d->arrayAt(number);
        return a.type == nullptr ? 0 : a.count;
    });
}

NamedRecord PersistentReader::record(const ReadNames& names)
{
    // Audited reads note every field they ask for: those go by name.
    if (d->curClass == nullptr || d->audit != nullptr || d->bodyBuf.size() < d->curClass->getStructSize())
        return NamedRecord(*this, names, d->bodyBuf.buffer(), nullptr);
    return NamedRecord(*this, names, d->bodyBuf.buffer(), d->slotsFor(names));
}

int32_t* PersistentReader::readIntArrayField(const char* name, int32_t* count)
{
    int32_t* storage = readArrayField<int32_t>(name, nullptr);
    if (count != nullptr)
        *count = storage != nullptr ? readArrayLength(name, 0) : 0;
    return storage;
}

char* PersistentReader::readStringField(const char* name, int32_t* count)
{
    char* storage = readArrayField<char>(name, nullptr);
    if (count != nullptr)
        *count = storage != nullptr ? readArrayLength(name, 0) : 0;
    return storage;
}

bool PersistentReader::fieldExists(const char* name)
{
    if (d->curClass == nullptr)
        throw IllegalStateException("PersistentReader::fieldExists: Illegal Call");
    return d->curClass->valueFields().find(name) != nullptr || d->curClass->referenceFields().find(name) != nullptr;
}

void PersistentReader::claimOwned(const Persistable* object, const char* owner)
{
    if (!d->inHooks)
        throw IllegalStateException("PersistentReader::claimOwned: Illegal Call");
    if (object == nullptr)
        return;
    d->indexForClaims();
    const auto it = d->claimIndex.find(object);
    if (it == d->claimIndex.end())
        return; // not an object of this read
    Impl::ObjectEntry& o = d->objects[it->second];
    if (o.owned)
        throw StreamCorruptedException(
            formatMessage("Object in \"%s\" has another owner", std::string(owner != nullptr ? owner : "?")));
    o.owned = true;
}

void PersistentReader::claimListed(const void* block, const void* element, const Persistable* object, const char* owner)
{
    if (!d->inHooks)
        throw IllegalStateException("PersistentReader::claimOwned: Illegal Call");
    if (object == nullptr)
        return;
    Impl::ObjectEntry* o = d->listedObject(block, element);
    if (o == nullptr) {
        claimOwned(object, owner);
        return;
    }
    if (o->owned)
        throw StreamCorruptedException(
            formatMessage("Object in \"%s\" has another owner", std::string(owner != nullptr ? owner : "?")));
    o->owned = true;
}

bool PersistentReader::storedWithoutRepeats(const void* block) const
{
    const auto it = d->objectBlocks.find(block);
    if (it == d->objectBlocks.end())
        return false;
    const Impl::ArrayEntry& a = d->arrays[it->second];
    return a.bodySeen && a.extra && !a.extra->repeats;
}

bool PersistentReader::claimOwnedIfFree(const Persistable* object)
{
    if (!d->inHooks)
        throw IllegalStateException("PersistentReader::claimOwnedIfFree: Illegal Call");
    if (object == nullptr)
        return false;
    d->indexForClaims();
    const auto it = d->claimIndex.find(object);
    if (it == d->claimIndex.end())
        return true; // not an object of this read: the caller's own
    Impl::ObjectEntry& o = d->objects[it->second];
    if (o.owned || it->second == d->hookMainIndex)
        return false;
    o.owned = true;
    return true;
}

bool PersistentReader::claimListedIfFree(const void* block, const void* element, const Persistable* object)
{
    if (!d->inHooks)
        throw IllegalStateException("PersistentReader::claimOwnedIfFree: Illegal Call");
    if (object == nullptr)
        return false;
    Impl::ObjectEntry* o = d->listedObject(block, element);
    if (o == nullptr)
        return claimOwnedIfFree(object);
    if (o->owned || o == &d->objects[d->hookMainIndex])
        return false;
    o->owned = true;
    return true;
}

void PersistentReader::callPostProcess()
{
    if (d->curClass == nullptr)
        throw IllegalStateException("PersistentReader::callPostProcess: Illegal Call");
    if (d->curObject < 1 || static_cast<size_t>(d->curObject) > d->objects.size())
        throw IndexOutOfBoundsException("InpStructPool::setPostProcess");
    d->objects[static_cast<size_t>(d->curObject - 1)].postProcess = true;
}

} // namespace Ulv
