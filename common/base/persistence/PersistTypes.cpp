#include "base/persistence/PersistTypes.h"

#include <algorithm>
#include <cstring>

#include "base/Exceptions.h"
#include "base/persistence/Persistable.h"
#include "base/streams/DataStream.h"

namespace UlvPersist {

namespace {

struct BasicRow {
    int32_t code;
    const std::type_info* type;
    const char* word;
    int32_t memory;
    int32_t stream;
};

const BasicRow kBasic[10] = {
    { CodeBool, &typeid(bool), "Boolean", 1, 1 },
    { CodeWChar, &typeid(char16_t), "", 2, 2 },
    { CodeChar, &typeid(char), "Byte", 1, 1 },
    { CodeShort, &typeid(int16_t), "Short", 2, 2 },
    { CodeInt, &typeid(int32_t), "Integer", 4, 4 },
    { CodeLong, &typeid(int64_t), "Long", 8, 8 },
    { CodeFloat, &typeid(float), "Float", 4, 4 },
    { CodeDouble, &typeid(double), "Double", 8, 8 },
    { CodeLongDouble, &typeid(long double), "", 0, 0 },
    { CodeString, &typeid(char16_t*), "String", static_cast<int32_t>(sizeof(char16_t*)), 4 },
};

const BasicRow* rowOf(int32_t code)
{
    if (code < -10 || code > -1)
        return nullptr;
    return &kBasic[-1 - code];
}

} // namespace

int32_t basicCodeOf(const std::type_info& type)
{
    // Asked for every array a reading constructor takes: the descriptions of the basic types
    // are one object each in the process, so their addresses answer without comparing names.
    for (const BasicRow& row : kBasic) {
        if (row.type == &type)
            return row.code;
    }
    for (const BasicRow& row : kBasic) {
        if (*row.type == type)
            return row.code;
    }
    // Aliases that declare the same stored type.
    if (type == typeid(signed char) || type == typeid(unsigned char))
        return CodeChar;
    if (type == typeid(uint16_t))
        return CodeShort;
    if (type == typeid(uint32_t))
        return CodeInt;
    if (type == typeid(long long) || type == typeid(uint64_t) || type == typeid(unsigned long long))
        return CodeLong;
    if (type == typeid(const char16_t*))
        return CodeString;
    return 0;
}

const std::type_info& basicTypeOf(int32_t code)
{
    const BasicRow* row = rowOf(code);
    if (row == nullptr)
        throw Ulv::IllegalStateException("Basic::getInfo");
    return *row->type;
}

const char* basicWord(int32_t code)
{
    const BasicRow* row = rowOf(code);
    return row == nullptr ? "" : row->word;
}

Type::~Type() = default;

const char* Basic::getName() const
{
    return getInfo().name();
}

const std::type_info& Basic::getInfo() const
{
    if (m_code == CodeLongDouble)
        throw Ulv::OperationNotSupportedException("Basic::getInfo: long double not yet supported");
    const BasicRow* row = rowOf(m_code);
    if (row == nullptr)
        throw Ulv::IllegalStateException("Basic::getInfo");
    return *row->type;
}

int32_t Basic::getExternalDataSize() const
{
    if (m_code == CodeLongDouble)
        throw Ulv::OperationNotSupportedException("Basic::getExternalDataSize: long double not yet suppported");
    const BasicRow* row = rowOf(m_code);
    if (row == nullptr)
        throw Ulv::IllegalStateException("Basic::getExternalDataSize");
    return row->stream;
}

int32_t Basic::getInternalDataSize() const
{
    if (m_code == CodeLongDouble)
        throw Ulv::OperationNotSupportedException("Basic::getInternalDataSize: long double not yet suppported");
    const BasicRow* row = rowOf(m_code);
    if (row == nullptr)
        throw Ulv::IllegalStateException("Basic::getInternalDataSize");
    return row->memory;
}

void Basic::write(Ulv::DataWriter& out) const
{
    out.writeByte(2, "Basic::write");
    out.writeShort(static_cast<int16_t>(m_code), "Basic::write");
}

// ---------------------------------------------------------------- fields

Field::Field(const char* name, Type* type)
    : m_type(type)
{
    if (name == nullptr)
        throw Ulv::NullPointerException("Field::Field: fldName");
    if (name[0] == 0)
        throw Ulv::IllegalArgumentException("Field::Field2: fldName");
    m_name = name;
}

namespace {

// Unsigned byte order, so upper-case letters sort before lower-case ones.
int compareNames(const std::string& a, const char* b)
{
    return std::strcmp(a.c_str(), b); // strcmp compares as unsigned char
}

} // namespace

Field* FieldList::add(const char* name, Type* type)
{
    auto field = std::make_unique<Field>(name, type);
    auto it = std::lower_bound(m_fields.begin(), m_fields.end(), name,
        [](const std::unique_ptr<Field>& f, const char* n) { return compareNames(f->name(), n) < 0; });
    if (it != m_fields.end() && compareNames((*it)->name(), name) == 0)
        throw Ulv::DuplicateNameException("FieldList::add");
    if (count() >= MaxCount)
        throw Ulv::IllegalStateException("FieldList::add: too many fields");
    Field* raw = field.get();
    m_fields.insert(it, std::move(field));
    return raw;
}

Field* FieldList::find(const char* name) const
{
    if (name == nullptr)
        throw Ulv::NullPointerException("FieldList::[]");
    if (name[0] == 0)
        throw Ulv::IllegalArgumentException("FieldList::[]");
    auto it = std::lower_bound(m_fields.begin(), m_fields.end(), name,
        [](const std::unique_ptr<Field>& f, const char* n) { return compareNames(f->name(), n) < 0; });
    if (it != m_fields.end() && compareNames((*it)->name(), name) == 0)
        return it->get();
    return nullptr;
}

Field* FieldList::operator[](const char* name) const
{
    return find(name);
}

Field* FieldList::operator[](int32_t index) const
{
    if (index < 0 || index >= count())
        throw Ulv::IndexOutOfBoundsException("FieldList::[]");
    return m_fields[static_cast<size_t>(index)].get();
}

// ---------------------------------------------------------------- classes

const char* Struct::getName() const
{
    return m_entry != nullptr ? m_entry->type().name() : "";
}

const std::type_info& Struct::getInfo() const
{
    if (m_entry == nullptr)
        throw Ulv::IllegalStateException("Struct::getInfo");
    return m_entry->type();
}

void Struct::write(Ulv::DataWriter& out) const
{
    const char* name = m_entry->tpName();
    const auto len = static_cast<int32_t>(std::strlen(name));
    out.writeByte(2, "Struct::write");
    out.writeShort(static_cast<int16_t>(len), "Struct::write");
    out.writeBytes(name, len, "Struct::write");
}

void Struct::addField(const char* name, Type* type)
{
    if (m_laidOut)
        throw Ulv::IllegalStateException("Struct::addField");
    if (name == nullptr)
        throw Ulv::NullPointerException("Struct::addField");
    if (name[0] == 0)
        throw Ulv::IllegalArgumentException("Struct::addField");
    const bool reference = type != nullptr && type->isReference();
    FieldList& mine = reference ? m_refs : m_values;
    const FieldList& other = reference ? m_values : m_refs;
    if (other.find(name) != nullptr)
        throw Ulv::DuplicateNameException("Struct::addField");
    mine.add(name, type);
}

int32_t Struct::getStructSize() const
{
    if (!m_laidOut)
        throw Ulv::IllegalStateException("Struct::getStructSize");
    return m_bodySize;
}

void Struct::layout()
{
    int64_t offset = 0;
    for (const FieldList* list : { &m_values, &m_refs }) {
        for (int32_t i = 0; i < list->count(); ++i) {
            Field* f = (*list)[i];
            f->setOffset(static_cast<int32_t>(offset));
            offset += f->type() != nullptr ? f->type()->getExternalDataSize() : 4;
        }
    }
    m_bodySize = static_cast<int32_t>(offset);
    m_laidOut = true;
}

void Struct::writeDef(Ulv::DataWriter& out)
{
    layout();
    out.writeShort(id(), "Struct::writeDef");
    out.writeByte(1, "Struct::writeDef");
    out.writeByte(0, "Struct::writeDef");
    const FieldList* lists[2] = { &m_values, &m_refs };
    for (int k = 0; k < 2; ++k) {
        const FieldList& list = *lists[k];
        out.writeShort(static_cast<int16_t>(list.count()), "Struct::writeDef");
        for (int32_t i = 0; i < list.count(); ++i) {
            const Field* f = list[i];
            if (f->type() == nullptr)
                throw Ulv::IllegalStateException(
                    k == 0 ? "Struct::writeDef: NULL type 1" : "Struct::writeDef: NULL type 2");
            const std::string& name = f->name();
            if (name.size() > 127)
                throw Ulv::IllegalArgumentException("Struct::writeDef: name too long");
            out.writeShort(f->type()->id(), "Struct::writeDef");
            out.writeByte(static_cast<int8_t>(name.size()), "Struct::writeDef");
            out.writeBytes(name.data(), static_cast<int32_t>(name.size()), "Struct::writeDef");
        }
    }
}

void Array::write(Ulv::DataWriter& out) const
{
    // The leading type byte is not checked (a failing sink surfaces at the next checked write).
    out.writeByte(2);
    out.writeShort(static_cast<int16_t>(-128), "Array::write");
    out.writeShort(m_element->id(), "Array::write");
}

} // namespace UlvPersist
