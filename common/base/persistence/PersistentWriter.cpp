/*
 * Serialises a graph of objects into one section of tagged records on a stream, starting from a
 * main object. Objects and arrays that fields refer to are not written in place: they get a
 * number, a short announcing record and a place in a queue, and the main loop empties the object
 * queue first and then the array queue. A class is described through the same object interface
 * that later fills its fields, so the current class and current object decide which calls are
 * allowed at a given moment. Field values collect in a memory buffer while the records they depend
 * on go straight to the output, so those records precede the object's own. All pools last for one
 * section and are emptied at its end, whether it succeeded or failed.
 */
#include "base/persistence/PersistentWriter.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "base/Exceptions.h"
#include "base/persistence/PersistUtil.h"
#include "base/persistence/PointerMap.h"
#include "base/streams/ByteArrayStream.h"
#include "base/streams/CompressedStream.h"
#include "base/streams/DataStream.h"
#include "base/text/Text.h"

namespace Ulv {

using UlvPersist::Type;

// Holds the state of a section. References are queued instead of followed by recursion, so at most
// one object is being written at a time; a single body buffer, curClass and curObj are enough, and
// a long chain of objects does not deepen the call stack.
struct PersistentWriter::Impl {
    // The type id is kept next to the number so that a second reference to the object can be
    // checked against the first.
    struct ObjectEntry {
        int32_t number;
        int16_t typeId;
    };
    // Only the address is queued, and the elements are read when the job's turn comes, so the
    // storage must stay alive and unchanged until then.
    struct ArrayJob {
        const void* storage;
        int32_t count;
        UlvPersist::Array* type;
    };

    // The members are built in the order of their declaration: comp must stay declared before out,
    // and defBuf before defOut, because the later one takes the address of the earlier one.
    Impl(PersistentTypeDef* t, Writer* s)
        : types(t)
        , sink(s)
        , comp(s)
        , out(&comp)
        , defBuf(1024, 1024)
        , defOut(&defBuf)
    {
    }

    // Borrowed, like the sink: both must outlive the writer.
    PersistentTypeDef* types;
    Writer* sink;
    CompressedWriter comp;
    DataWriter out;
    ByteArrayWriter defBuf;
    DataWriter defOut;
    // The fields of the current object at their laid-out offsets. It is zeroed for each object, so
    // a field that the object does not write goes out as zeros.
    std::vector<unsigned char> body;
    bool headerPending = true;
    bool compress = true;
    bool hasError = false;
    std::string error;
    // Set while a class is being described and while one of its objects is written. curObj is set
    // only in the second case, which is how the field writers refuse calls made during a
    // description.
    UlvPersist::Struct* curClass = nullptr;
    const Persistable* curObj = nullptr;
    // Belongs to the caller and collects names across objects and sections; null turns auditing
    // off.
    std::set<std::string>* audit = nullptr;
    std::set<std::string> writtenFields; // of the object being written, while auditing
    void noteWritten(const char* name)
    {
        if (audit != nullptr)
            writtenFields.insert(name);
    }

    // Type pool: descriptions keyed by native type, owned here.
    std::vector<std::unique_ptr<Type>> typeList;
    // Maps point into typeList; its elements are separate heap blocks, so the pointers survive
    // when the vector grows.
    std::unordered_map<std::type_index, Type*> typeMap;
    // Arrays apart: the array of 16-bit characters has the native type of a text.
    std::unordered_map<std::type_index, Type*> arrayMap;
    // Object pool.
    detail::PointerMap<ObjectEntry> objects;
    // Objects that have a number but whose fields are still to be written, in the order of their
    // numbers.
    std::deque<const Persistable*> objectQueue;
    std::vector<const Persistable*> postProcess;
    // Copies of arrays that had no storage of their own (writeArrayCopy), until the section ends.
    std::vector<std::unique_ptr<unsigned char[]>> keptCopies;
    // Numbers start at 1 in each of the three pools, because 0 stands for a null reference.
    int32_t objectCount = 0;
    // String pool.
    detail::PointerMap<int32_t> strings;
    int32_t stringCount = 0;
    // Array pool.
    detail::PointerMap<int32_t> arrays;
    std::deque<ArrayJob> arrayQueue;
    int32_t arrayCount = 0;

    // Field look-ups by the name a class's writing passes for every object it writes: mostly the
    // same text at the same address, so the last answer for it is checked first (by its name
    // too, as the address may hold another text by now), with what the checks of a write ask
    // of the field's type: a field's type never changes.
    struct FieldMemo {
        const UlvPersist::FieldList* list = nullptr;
        const char* name = nullptr;
        UlvPersist::Field* field = nullptr;
        bool typeKnown = false;
        int32_t basicCode = 0; // of a basic field; 0, which no basic type has, for any other
        const std::type_info* arrayInfo = nullptr; // of an array field
    };
    // The table has 2 to the power of 10, that is 1024, slots.
    static constexpr int FieldMemoBits = 10;
    std::vector<FieldMemo> fieldMemo = std::vector<FieldMemo>(size_t(1) << FieldMemoBits);

    // The answer for a field of the list, null when the list has none of that name.
    const FieldMemo* memoFor(const UlvPersist::FieldList& list, const char* name)
    {
        // Mixes the list's address into the key, since two classes may pass the same name literal.
        // The multiplication spreads the key and the shift by 64 - 10 = 54 keeps the top ten bits,
        // an index from 0 to 1023.
        const uint64_t key = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(name))
            ^ (static_cast<uint64_t>(reinterpret_cast<uintptr_t>(&list)) << 7);
        FieldMemo& memo = fieldMemo[static_cast<size_t>((key * 0x9E3779B97F4A7C15ULL) >> (64 - FieldMemoBits))];
        // An unused slot has a null list and cannot match, so memo.field is not touched while it
        // is null.
        if (memo.list == &list && memo.name == name && name != nullptr && Ulv::sameFieldName(memo.field->name(), name))
            return &memo;
        UlvPersist::Field* f = list.find(name);
        if (f == nullptr)
            return nullptr;
        // A field may have no type; kind is then -1, which leaves both the basic code and the
        // array type empty.
        const Type* type = f->type();
        const int kind = type != nullptr ? type->getKind() : -1;
        memo = { &list, name, f, type != nullptr,
            kind == Type::KindBasic ? static_cast<const UlvPersist::Basic*>(type)->code() : 0,
            kind == Type::KindArray ? &type->getInfo() : nullptr };
        return &memo;
    }

    UlvPersist::Field* findField(const UlvPersist::FieldList& list, const char* name)
    {
        const FieldMemo* memo = memoFor(list, name);
        return memo != nullptr ? memo->field : nullptr;
    }

    // Compared by address only. Should one class have two type_info objects, the comparison misses
    // and the search in typeMap gives the answer.
    const std::type_info* lastStructInfo = nullptr;
    UlvPersist::Struct* lastStruct = nullptr;

    // Everything that points into the type pool must be dropped together with it. A field memo
    // left behind could match a list that the next section happens to place at the same address,
    // and would then return a dead field.
    void clearPools()
    {
        lastStructInfo = nullptr;
        lastStruct = nullptr;
        // The classes' field lists go with the type pool.
        std::fill(fieldMemo.begin(), fieldMemo.end(), FieldMemo {});
        keptCopies.clear();
        arrays.clear();
        arrayQueue.clear();
        arrayCount = 0;
        strings.clear();
        stringCount = 0;
        objects.clear();
        objectQueue.clear();
        postProcess.clear();
        objectCount = 0;
        typeMap.clear();
        arrayMap.clear();
        typeList.clear();
        curClass = nullptr;
        curObj = nullptr;
    }

    std::string className() const { return curClass != nullptr ? typeName(curClass->getInfo()) : std::string(); }

    // Writes a size in two or four bytes: up to 32767 as a plain short, above that as a negated
    // int. The sign tells the forms apart: 32767 goes out as a short, 40000 as the int -40000.
    void writeSize(int64_t size, const char* context)
    {
        if (size < 0 || size > INT32_MAX)
            throw IllegalArgumentException("PersistentWriter: size out of range");
        if (size <= 32767)
            out.writeShort(static_cast<int16_t>(size), context);
        else
            out.writeInt(static_cast<int32_t>(-size), context);
    }

    // Takes ownership, numbers the type and writes its description at once, so the description is
    // in the stream before any record that uses the id.
    Type* registerType(std::unique_ptr<Type> type, const std::type_info& key)
    {
        // Ids are the positions in typeList, 0 to 32766, which fit the signed 16-bit id of the
        // records.
        if (typeList.size() >= 32767)
            throw IllegalStateException("OutTypePool::add: too many types");
        type->setId(static_cast<int16_t>(typeList.size()));
        Type* raw = type.get();
        typeList.push_back(std::move(type));
        (raw->getKind() == Type::KindArray ? arrayMap : typeMap).emplace(std::type_index(key), raw);
        raw->write(out);
        return raw;
    }

    Type* addType(const std::type_info& native)
    {
        // Basic types are keyed by the type that stands for their code, so native types with the
        // same code share one entry and one id.
        const int32_t code = UlvPersist::basicCodeOf(native);
        const std::type_info& key = code != 0 ? UlvPersist::basicTypeOf(code) : native;
        auto it = typeMap.find(std::type_index(key));
        if (it != typeMap.end()) {
            if (it->second->getKind() == Type::KindArray)
                throw IllegalStateException(formatMessage("OutTypePool::add: wrong type: \"%s\"", typeName(native)));
            return it->second;
        }
        if (code != 0)
            return registerType(std::make_unique<UlvPersist::Basic>(code), key);
        // A type that is not basic must be known to the type definitions; otherwise the section
        // fails here.
        const PersistentBaseType* entry = types->lookup(native);
        if (entry == nullptr)
            throw IllegalStateException(formatMessage("OutTypePool::add: illegal type: \"%s\"", typeName(native)));
        return registerType(std::make_unique<UlvPersist::Struct>(entry), key);
    }

    // The element type has to be registered by the caller first, which also puts its description
    // ahead of the array's.
    Type* addArrayType(const std::type_info& arrayType, Type* element)
    {
        auto it = arrayMap.find(std::type_index(arrayType));
        if (it != arrayMap.end())
            return it->second;
        return registerType(std::make_unique<UlvPersist::Array>(arrayType, element), arrayType);
    }

    // Gives the number of an object, announcing and queueing it at the first request. The record
    // carries only the type id, as the number follows from the count of such records. The object
    // must stay alive until the queue reaches it.
    int32_t objectNumber(const Persistable* obj, int16_t typeId)
    {
        if (obj == nullptr)
            return 0;
        // The cast yields the address of the complete object, so an object reached through
        // different base classes is still found as the same one.
        const void* key = dynamic_cast<const void*>(obj);
        if (const ObjectEntry* known = objects.find(key)) {
            // An object is written under one type for the whole section, so asking for it under
            // another is an error.
            if (known->typeId != typeId)
                throw IllegalStateException("OutStructPool::get: typeId");
            return known->number;
        }
        if (objectCount >= MaxPoolEntries)
            throw IllegalStateException("OutStructPool::get: too many objects");
        const int32_t number = ++objectCount;
        objects.insert(key, ObjectEntry { number, typeId });
        objectQueue.push_back(obj);
        out.writeByte(4);
        out.writeShort(typeId);
        return number;
    }

    // Texts are pooled by address, not by content: equal texts at two addresses give two records,
    // and a known address returns its number without a look at the text or length. A caller must
    // therefore not reuse a text buffer for other text within a section. An empty text gets a
    // number of its own and stays distinct from null, which is 0.
    int32_t stringNumber(const char16_t* text, int64_t length)
    {
        if (text == nullptr)
            return 0;
        if (length < 0)
            throw IllegalArgumentException("OutStringPool::get");
        if (const int32_t* known = strings.find(text))
            return *known;
        if (length > INT32_MAX)
            throw IllegalArgumentException("OutStringPool::get: text too long");
        // The record states the length in UTF-8 bytes, which can exceed the number of characters,
        // so it is computed and checked separately before anything is written.
        const int64_t utfLength = DataWriter::calcUtf8Len64(text, length);
        if (utfLength > INT32_MAX)
            throw IllegalArgumentException("OutStringPool::get: text too long");
        if (stringCount >= MaxPoolEntries)
            throw IllegalStateException("OutStringPool::get: too many texts");
        const int32_t number = ++stringCount;
        strings.insert(text, number);
        out.writeByte(6, "OutStringPool::get 1");
        writeSize(utfLength, nullptr);
        if (!out.writeUtf8(text, static_cast<int32_t>(length)))
            throw StreamCorruptedException("OutStringPool::get 2");
        return number;
    }

    // Arrays are pooled by the address of their storage. For a known address the earlier number is
    // returned, and the count and type of the first request remain in force.
    int32_t arrayNumber(const void* storage, int32_t count, UlvPersist::Array* type)
    {
        if (storage == nullptr)
            return 0;
        if (const int32_t* known = arrays.find(storage))
            return *known;
        if (arrayCount >= MaxPoolEntries)
            throw IllegalStateException("OutArrayPool::get: too many arrays");
        const int32_t number = ++arrayCount;
        arrays.insert(storage, number);
        // The contents follow in a later record of their own; only type and count are announced
        // now.
        arrayQueue.push_back(ArrayJob { storage, count, type });
        out.writeByte(5);
        out.writeShort(type->id());
        out.writeInt(count);
        return number;
    }

    // Stores the high byte first: 258 becomes the bytes 0, 0, 1, 2. The body must already have the
    // size of the current class.
    void put32At(const UlvPersist::Field* field, uint32_t v)
    {
        unsigned char* p = body.data() + field->offset();
        p[0] = static_cast<unsigned char>(v >> 24);
        p[1] = static_cast<unsigned char>(v >> 16);
        p[2] = static_cast<unsigned char>(v >> 8);
        p[3] = static_cast<unsigned char>(v);
    }

    // Writes the low size bytes of v, highest first. For size 2 and v = 0x0102, i = 0 shifts by 8
    // and stores 01, then i = 1 shifts by 0 and stores 02.
    void putBytesAt(const UlvPersist::Field* field, uint64_t v, int size)
    {
        unsigned char* p = body.data() + field->offset();
        for (int i = 0; i < size; ++i)
            p[i] = static_cast<unsigned char>(v >> (8 * (size - 1 - i)));
    }

    // The common gate of the scalar and text writers: it demands an object in progress, a field of
    // that name among the value fields, and exactly the basic type of the calling method. Nothing
    // is converted, so writing a short to an int field throws.
    const UlvPersist::Field* valField(const char* name, int32_t code, const char* word)
    {
        if (curClass == nullptr || curObj == nullptr)
            throw IllegalStateException("PersistentWriter::getValField");
        const FieldMemo* memo = memoFor(curClass->valueFields(), name);
        if (memo == nullptr)
            throw IllegalArgumentException(formatMessage("No such field: \"%s\" (in class \"%s\"", name, className()));
        noteWritten(name);
        if (memo->basicCode != code)
            throw IllegalArgumentException(
                formatMessage("Field \"%s\" is not a %s in class \"%s\"", name, word, className()));
        return memo->field;
    }

    // Writes the first queued object and returns false when none is left. The object may add more
    // objects and arrays to the queues while it runs, so callers repeat this until it returns
    // false.
    bool writeNextStruct(PersistentWriter& self)
    {
        if (objectQueue.empty())
            return false;
        const Persistable* obj = objectQueue.front();
        objectQueue.pop_front();
        // Objects come in runs of one class: the last class's description answers without a search.
        const std::type_info& info = typeid(*obj);
        UlvPersist::Struct* cls = &info == lastStructInfo ? lastStruct : nullptr;
        if (cls == nullptr) {
            // Searches without registering: whoever queues an object has already added its class,
            // so a miss means the pools are inconsistent.
            auto it = typeMap.find(std::type_index(info));
            cls = it != typeMap.end() && it->second->getKind() == Type::KindStruct
                ? static_cast<UlvPersist::Struct*>(it->second)
                : nullptr;
            if (cls == nullptr)
                throw IllegalStateException("PersistentWriter::writeNextStruct");
            lastStructInfo = &info;
            lastStruct = cls;
        }
        // The class describes its fields through the first of its objects to arrive. Types that
        // the fields need are written straight to out meanwhile, while the definition is gathered
        // in defBuf, because its size must precede it and the type records must not land inside
        // it.
        if (!cls->isLaidOut()) {
            curClass = cls;
            obj->definePersistentFields(self);
            defBuf.clear();
            cls->writeDef(defOut);
            out.writeByte(3);
            writeSize(defBuf.size(), "PersistentWriter::writeNextStruct");
            out.writeBytes(defBuf.buffer(), defBuf.size(), "PersistentWriter::writeNextStruct");
        }
        // The size is asked for only after the class has been described.
        const int32_t size = cls->getStructSize();
        body.assign(static_cast<size_t>(size), 0);
        curClass = cls;
        curObj = obj;
        writtenFields.clear();
        // Texts, objects and arrays met here write their announcing records to out at once, and
        // only their numbers go into body. Writing the body after this call keeps those records
        // from splitting it.
        obj->writePersistentObject(self);
        if (audit != nullptr) {
            // Adds each declared field that this object did not write, as class name, dot, field
            // name. If a class Point declares x and y and writes only x, the set gains Point.y.
            for (const UlvPersist::FieldList* list : { &cls->valueFields(), &cls->referenceFields() })
                for (int32_t i = 0; i < list->count(); ++i)
                    if (!writtenFields.count((*list)[i]->name()))
                        audit->insert(std::string(cls->entry()->tpName()) + "." + (*list)[i]->name());
        }
        // From here on the field writers refuse calls until the next object starts.
        curObj = nullptr;
        out.writeByte(7);
        writeSize(size, nullptr);
        if (size > 0)
            out.writeBytes(body.data(), size, "PersistentWriter::writeStruct");
        curClass = nullptr;
        return true;
    }

    // Writes the contents of an array of basic elements as one sized record.
    void emitBasicArray(const ArrayJob& job, const UlvPersist::Basic& elem)
    {
        const int32_t code = elem.code();
        std::vector<int32_t> numbers;
        // Texts are numbered before the record begins, because a new text writes a record of its
        // own. The array then holds the numbers, with 0 for a null text.
        if (code == UlvPersist::CodeString) {
            numbers.resize(static_cast<size_t>(job.count));
            const auto* texts = static_cast<const char16_t* const*>(job.storage);
            for (int32_t i = 0; i < job.count; ++i)
                numbers[static_cast<size_t>(i)]
                    = texts[i] != nullptr ? stringNumber(texts[i], wideLength(texts[i])) : 0;
        }
        out.writeByte(8, "PersistentWriter::emitBasicArray");
        // Multiplied in 64 bits, so a product that is too large reaches the range check of
        // writeSize intact. With 8 bytes per element, 300 million elements make 2.4 billion and
        // are refused.
        writeSize(static_cast<int64_t>(elem.getExternalDataSize()) * job.count, nullptr);
        // An empty array still has its record, with size 0 and nothing after it.
        if (job.count == 0)
            return;
        const void* v = job.storage;
        switch (code) {
        case UlvPersist::CodeBool:
            out.writeArray(static_cast<const bool*>(v), job.count);
            break;
        case UlvPersist::CodeWChar:
            out.writeArray(static_cast<const char16_t*>(v), job.count);
            break;
        case UlvPersist::CodeChar:
            out.writeBytes(v, job.count, "PersistentWriter::emitBasicArray: char");
            break;
        case UlvPersist::CodeShort:
            out.writeArray(static_cast<const int16_t*>(v), job.count);
            break;
        case UlvPersist::CodeInt:
            out.writeArray(static_cast<const int32_t*>(v), job.count);
            break;
        case UlvPersist::CodeLong:
            out.writeArray(static_cast<const int64_t*>(v), job.count);
            break;
        case UlvPersist::CodeFloat:
            out.writeArray(static_cast<const float*>(v), job.count);
            break;
        case UlvPersist::CodeDouble:
            out.writeArray(static_cast<const double*>(v), job.count);
            break;
        case UlvPersist::CodeString:
            if (!out.write(numbers.data(), job.count))
                throw StreamCorruptedException("PersistentWriter::emitBasicArray");
            break;
        default:
            throw IllegalStateException("PersistentWriter::emitBasicArray");
        }
    }

    // Writes an array of objects as a list of their numbers, followed by the objects that were
    // new.
    void emitObjectArray(PersistentWriter& self, const ArrayJob& job, const UlvPersist::Struct& elem)
    {
        std::vector<int32_t> numbers(static_cast<size_t>(job.count), 0);
        // A block holds a million points at times: the pool grows at once for it (and at least
        // doubles, so that many blocks in a row do not grow it each time), and the class of the
        // elements, mostly one, is looked up when it changes.
        const size_t needed = objects.size() + static_cast<size_t>(job.count);
        objects.reserve(needed);
        const std::type_info* lastClass = nullptr;
        int16_t lastId = 0;
        // The elements are asked for their class a few places ahead of their turn: a block's
        // objects are spread over the heap, and every first touch of one waits for memory.
        constexpr int32_t ahead = 16;
        // With 20 elements this loop covers 0 to 15, and the loop below fetches 16 to 19 while i
        // runs from 0 to 3. The bound i + ahead < job.count keeps it from reading past the array.
        for (int32_t i = 0; i < std::min(ahead, job.count); ++i)
            __builtin_prefetch(elem.entry()->elementAt(job.storage, i));
        for (int32_t i = 0; i < job.count; ++i) {
            if (i + ahead < job.count)
                __builtin_prefetch(elem.entry()->elementAt(job.storage, i + ahead));
            const Persistable* p = elem.entry()->elementAt(job.storage, i);
            // The number stays 0, which marks a null element.
            if (p == nullptr)
                continue;
            const std::type_info& cls = typeid(*p);
            // A class with another type_info address goes through addType, which returns the
            // existing entry if the class is known and writes its description if not, ahead of the
            // objects' records.
            if (&cls != lastClass) {
                Type* t = addType(cls);
                if (t->getKind() != Type::KindStruct)
                    throw IllegalStateException("PersistentWriter::emitObjectArray");
                lastClass = &cls;
                lastId = t->id();
            }
            numbers[static_cast<size_t>(i)] = objectNumber(p, lastId);
        }
        // Begun only after all elements are numbered, since numbering writes type and object
        // records to out.
        out.writeByte(8, "PersistentWriter::emitObjectArray");
        writeSize(4 * static_cast<int64_t>(job.count), nullptr);
        if (job.count > 0 && !out.write(numbers.data(), job.count))
            throw StreamCorruptedException("PersistentWriter::emitObjectArray");
        // Empties the object queue after each array, so it does not pile up over many arrays.
        // Arrays that these objects refer to join the end of arrayQueue.
        while (writeNextStruct(self)) { }
    }

    // Writes the contents of the first queued array and returns false when there is none.
    bool writeNextArray(PersistentWriter& self)
    {
        if (arrayQueue.empty())
            return false;
        // Copied, because the entry is removed before the contents are written and writing them
        // can queue further arrays.
        const ArrayJob job = arrayQueue.front();
        arrayQueue.pop_front();
        Type* elem = job.type->element();
        switch (elem->getKind()) {
        case Type::KindBasic:
            emitBasicArray(job, static_cast<const UlvPersist::Basic&>(*elem));
            break;
        case Type::KindStruct:
            emitObjectArray(self, job, static_cast<const UlvPersist::Struct&>(*elem));
            break;
        case Type::KindArray:
            throw OperationNotSupportedException("PersistentWriter::emitArrayArray");
        default:
            throw IllegalStateException("writeNextArray");
        }
        return true;
    }
};

PersistentWriter::PersistentWriter(PersistentTypeDef& types, Writer& sink)
    : d(std::make_unique<Impl>(&types, &sink))
{
}

// Checks the pointers before Impl is built, since building it already hands the sink to the
// compressing stream.
PersistentWriter::PersistentWriter(PersistentTypeDef* types, Writer* sink)
{
    if (types == nullptr || sink == nullptr)
        throw NullPointerException("PersistentWriter::PersistentWriter");
    d = std::make_unique<Impl>(types, sink);
}

// Defined here because destroying the unique_ptr needs the complete Impl.
PersistentWriter::~PersistentWriter() = default;

// Returns null when the last writeMainObject had no error. The text belongs to the writer and is
// replaced by the next writeMainObject.
const char* PersistentWriter::getErrorText() const
{
    return d->hasError ? d->error.c_str() : nullptr;
}

// Only writeHeader applies the setting to the stream, so a change takes effect with the next
// header.
void PersistentWriter::setCompressed(bool on)
{
    d->compress = on;
}

bool PersistentWriter::isCompressed() const
{
    return d->compress;
}

void PersistentWriter::setFieldAudit(std::set<std::string>* unwritten)
{
    d->audit = unwritten;
}

PersistentTypeDef& PersistentWriter::typeDef()
{
    return *d->types;
}

// The header goes out uncompressed, even if an earlier section left compression on, because it
// carries the flag that tells how the rest is stored. The chosen mode is switched on only after
// that flag.
void PersistentWriter::writeHeader()
{
    d->comp.setCompressed(false);
    d->out.writeInt(static_cast<int32_t>(d->types->firstId()), nullptr);
    d->out.writeInt(static_cast<int32_t>(d->types->secondId()), nullptr);
    d->out.writeByte(static_cast<int8_t>(d->types->versionMajor()), nullptr);
    d->out.writeByte(static_cast<int8_t>(d->types->versionMinor()), nullptr);
    d->out.writeByte(1, nullptr);
    d->out.writeByte(0, nullptr);
    d->out.writeByte(d->compress ? 1 : 0, nullptr);
    d->comp.setCompressed(d->compress);
    d->headerPending = false;
}

bool PersistentWriter::writeNextStruct()
{
    return d->writeNextStruct(*this);
}

bool PersistentWriter::writeNextArray()
{
    return d->writeNextArray(*this);
}

// Writes one whole section and reports standard exceptions as false plus an error text instead of
// passing them on.
bool PersistentWriter::writeMainObject(const MainPersistable* object)
{
    d->hasError = false;
    d->error.clear();
    d->curClass = nullptr;
    d->curObj = nullptr;
    bool failed = false;
    try {
        if (object == nullptr)
            throw NullPointerException("PersistentWriter::writeMainObject");
        if (d->headerPending)
            writeHeader();
        Type* t = d->addType(typeid(*object));
        if (t->getKind() != Type::KindStruct)
            throw IllegalStateException("PersistentWriter::writeMainObject");
        // The first object of a section, so it gets number 1; this call also starts the queue that
        // the loops below work through.
        d->objectNumber(object, t->id());
        while (writeNextStruct()) { }
        // Runs after the object queue is empty. Each object array empties the queue again itself,
        // so when this loop ends both queues are empty.
        while (writeNextArray()) { }
        std::vector<const Persistable*> hooks;
        // The hooks run once all objects and arrays are written. No object is current then, so a
        // hook cannot write fields or register itself again.
        hooks.swap(d->postProcess);
        for (const Persistable* p : hooks)
            p->postProcessWrite(*this);
        // Closes the section; the next one starts with its own header and with numbers counted
        // from 1.
        d->out.writeByte(1);
        d->headerPending = true;
        d->clearPools();
    }
    catch (const std::exception& e) {
        // The pools hold addresses of the caller's objects, which need not outlive this call, so
        // they are emptied after a failure too.
        d->clearPools();
        failed = true;
        d->hasError = true;
        // A stream that was aborted or closed is reported as such, whatever exception it led to.
        if (d->comp.isAborted())
            d->error = "StreamAbortedException";
        else if (d->comp.isClosed())
            d->error = "StreamClosedException";
        else
            d->error = describeException(e);
    }
    // Flushed after a failure as well, but the result counts only if the writing succeeded, so the
    // first error text is kept.
    const bool flushed = d->comp.flush();
    if (!failed && !flushed) {
        d->hasError = true;
        d->error = d->comp.isAborted() ? "StreamAbortedException" : "StreamClosedException";
    }
    return !failed && flushed;
}

// ---------------------------------------------------------------- declaring

void PersistentWriter::addField(const char* name, const std::type_info& type)
{
    if (d->curClass == nullptr)
        throw IllegalStateException("PersistentWriter::addField");
    if (d->curClass->isLaidOut())
        throw IllegalStateException("Struct::addField");
    Type* t = d->addType(type);
    d->curClass->addField(name, t);
}

// The element type must be basic or known to the type definitions, and this is checked before
// anything is registered. The element is added before the array type that refers to it.
void PersistentWriter::addArrayField(
    const char* name, const std::type_info& arrayType, const std::type_info& elementType)
{
    if (d->curClass == nullptr)
        throw IllegalStateException("PersistentWriter::addArrayField");
    if (d->curClass->isLaidOut())
        throw IllegalStateException("Struct::addField");
    if (UlvPersist::basicCodeOf(elementType) == 0 && d->types->lookup(elementType) == nullptr)
        throw OperationNotSupportedException("Not a valid array element type");
    Type* elem = d->addType(elementType);
    Type* arr = d->addArrayType(arrayType, elem);
    d->curClass->addField(name, arr);
}

// Narrower than addArrayField: an element type that is only basic is refused.
void PersistentWriter::addPersistableArrayField(
    const char* name, const std::type_info& arrayType, const std::type_info& elementClass)
{
    if (d->types->lookup(elementClass) == nullptr)
        throw OperationNotSupportedException("Cant write array of Persistable");
    addArrayField(name, arrayType, elementClass);
}

// ---------------------------------------------------------------- writing

void PersistentWriter::writeByte(const char* name, char value)
{
    d->putBytesAt(d->valField(name, UlvPersist::CodeChar, "Byte"), static_cast<unsigned char>(value), 1);
}

void PersistentWriter::writeShort(const char* name, int16_t value)
{
    d->putBytesAt(d->valField(name, UlvPersist::CodeShort, "Short"), static_cast<uint16_t>(value), 2);
}

void PersistentWriter::writeInt(const char* name, int32_t value)
{
    d->putBytesAt(d->valField(name, UlvPersist::CodeInt, "Integer"), static_cast<uint32_t>(value), 4);
}

void PersistentWriter::writeLong(const char* name, int64_t value)
{
    d->putBytesAt(d->valField(name, UlvPersist::CodeLong, "Long"), static_cast<uint64_t>(value), 8);
}

// Stores the bit pattern, not a converted number: 1.0 has the bits 3F800000 and is stored as 3F,
// 80, 0, 0.
void PersistentWriter::writeFloat(const char* name, float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, 4);
    d->putBytesAt(d->valField(name, UlvPersist::CodeFloat, "Float"), bits, 4);
}

void PersistentWriter::writeDouble(const char* name, double value)
{
    uint64_t bits;
    std::memcpy(&bits, &value, 8);
    d->putBytesAt(d->valField(name, UlvPersist::CodeDouble, "Double"), bits, 8);
}

void PersistentWriter::writeBool(const char* name, bool value)
{
    d->putBytesAt(d->valField(name, UlvPersist::CodeBool, "Boolean"), value ? 1 : 0, 1);
}

void PersistentWriter::writeChar(const char* name, char16_t value)
{
    d->putBytesAt(d->valField(name, UlvPersist::CodeWChar, "Char"), static_cast<uint16_t>(value), 2);
}

// A negative length asks for the text to be measured. A null text is stored as 0, because
// stringNumber tests for it before it looks at the length.
void PersistentWriter::writeString(const char* name, const char16_t* text, int32_t length)
{
    const UlvPersist::Field* f = d->valField(name, UlvPersist::CodeString, "String");
    const int64_t len = (text == nullptr || length < 0) ? wideLength(text) : length;
    d->put32At(f, static_cast<uint32_t>(d->stringNumber(text, len)));
}

// Stores the object's number in a reference field and leaves the object itself to the queue. A
// null object is stored as 0 without a check of the field's type.
void PersistentWriter::writeObject(const char* name, const Persistable* object)
{
    if (d->curClass == nullptr || d->curObj == nullptr)
        throw IllegalStateException("PersistentWriter::getRefField");
    const UlvPersist::Field* f = d->findField(d->curClass->referenceFields(), name);
    if (f == nullptr)
        throw IllegalArgumentException(
            formatMessage("No such field: \"%s\" (in class \"%s\"", name, std::string(d->curClass->entry()->tpName())));
    d->noteWritten(name);
    int32_t number = 0;
    if (object != nullptr) {
        if (f->type() == nullptr)
            throw IllegalArgumentException(
                formatMessage("Type of field \"%s\" is not defined in class \"%s\"", name, d->className()));
        const auto* declared = dynamic_cast<const UlvPersist::Struct*>(f->type());
        if (declared == nullptr)
            throw IllegalArgumentException(
                formatMessage("Type of field \"%s\" is not a struct type in class \"%s\"", name, d->className()));
        // Accepts an instance of the declared class, derived ones included; the comparison of the
        // exact types admits the declared class itself even if isInstance says no.
        if (!declared->entry()->isInstance(object) && typeid(*object) != declared->getInfo())
            throw IllegalArgumentException(formatMessage("Field \"%s\" is not a \"%s\" in class \"%s\"", name,
                std::string(declared->entry()->tpName()), d->className()));
        int16_t typeId = declared->id();
        // A derived object is announced under its own class, which is added if new, because
        // writeNextStruct later picks the description by the object's actual type.
        if (typeid(*object) != declared->getInfo()) {
            Type* own = d->addType(typeid(*object));
            if (own->getKind() != Type::KindStruct)
                throw IllegalStateException("PersistentWriter::writeObject");
            typeId = own->id();
        }
        number = d->objectNumber(object, typeId);
    }
    d->put32At(f, static_cast<uint32_t>(number));
}

// Finds the field and checks its array type; the result goes to writeArrayField. A field without a
// type passes here and is refused there, unless the storage is null.
UlvPersist::Field* PersistentWriter::getArrayField(const char* name, const std::type_info& arrayType)
{
    if (d->curClass == nullptr || d->curObj == nullptr)
        throw IllegalStateException("PersistentWriter::getArrayField");
    const Impl::FieldMemo* memo = d->memoFor(d->curClass->referenceFields(), name);
    if (memo == nullptr)
        throw IllegalArgumentException(formatMessage("No such field: \"%s\" (in class \"%s\"", name, d->className()));
    d->noteWritten(name);
    if (memo->typeKnown && (memo->arrayInfo == nullptr || *memo->arrayInfo != arrayType))
        throw IllegalArgumentException(
            formatMessage("Field \"%s\" is not an array in class \"%s\"", name, d->className()));
    return memo->field;
}

// Null storage is stored as 0, and count is then ignored. Storage that is not null gets a number
// even with a count of 0, so an empty array differs from none.
void PersistentWriter::writeArrayField(UlvPersist::Field* field, const void* storage, int32_t count)
{
    if (d->curClass == nullptr || d->curObj == nullptr)
        throw IllegalStateException("PersistentWriter::getArrayField");
    if (field == nullptr)
        throw NullPointerException("PersistentWriter::writeArrayField");
    int32_t number = 0;
    if (storage != nullptr) {
        auto* arr = field->type() != nullptr && field->type()->getKind() == Type::KindArray
            ? static_cast<UlvPersist::Array*>(field->type())
            : nullptr;
        if (arr == nullptr)
            throw IllegalArgumentException(formatMessage(
                "Type of array \"%s\" is not defined in class \"%s\"", field->name().c_str(), d->className()));
        if (count < 0)
            throw IllegalArgumentException("PersistentWriter::writeArrayField: count < 0");
        number = d->arrayNumber(storage, count, arr);
    }
    d->put32At(field, static_cast<uint32_t>(number));
}

// Gives an array its own storage, at an address no other array of the section shares. Since arrays
// are pooled by address and read later, freeing the copy early would lose the contents and could
// let a new array pass for this one. The copy is bytewise, so elements must be plain data.
const void* PersistentWriter::keepCopy(const void* elements, size_t elementSize, int32_t count)
{
    if (d->curClass == nullptr || d->curObj == nullptr)
        throw IllegalStateException("PersistentWriter::writeArrayCopy");
    if (count < 0)
        throw IllegalArgumentException("PersistentWriter::writeArrayCopy: count < 0");
    const size_t bytes = elementSize * static_cast<size_t>(count);
    // Never empty: an empty list is still an array, told apart from none by its storage.
    auto copy = std::make_unique<unsigned char[]>(bytes > 0 ? bytes : 1);
    // With nothing to copy, elements may be null, which memcpy does not allow.
    if (bytes > 0)
        std::memcpy(copy.get(), elements, bytes);
    d->keptCopies.push_back(std::move(copy));
    return d->keptCopies.back().get();
}

// Asks for postProcessWrite to be called on the current object at the end of the section; an
// object that calls this twice is called back twice.
void PersistentWriter::callPostProcess()
{
    if (d->curClass == nullptr || d->curObj == nullptr)
        throw IllegalStateException("PersistentWriter::callPostProcess");
    d->postProcess.push_back(d->curObj);
}

} // namespace Ulv
