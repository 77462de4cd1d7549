#pragma once
// Descriptions of types inside one write or one read of a persistence stream:
// basic types, classes (with their field lists and body layout) and arrays.

#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace Ulv {
class DataWriter;
class DataReader;
class PersistentBaseType;
class InTypePool;
} // namespace Ulv

namespace UlvPersist {

// Codes of the ten basic types, as a stream stores them.
enum BasicCode : int32_t {
    CodeBool = -1,
    CodeWChar = -2,
    CodeChar = -3,
    CodeShort = -4,
    CodeInt = -5,
    CodeLong = -6,
    CodeFloat = -7,
    CodeDouble = -8,
    CodeLongDouble = -9,
    CodeString = -10,
};

// The basic code of a native type (aliases such as int8_t or const char16_t* map to
// the same code), or 0 when the type is not basic.
int32_t basicCodeOf(const std::type_info& type);
// The canonical native type of a basic code (-1 .. -10).
const std::type_info& basicTypeOf(int32_t code);
// The word used in messages ("Boolean", "Integer", ...), empty for none.
const char* basicWord(int32_t code);

class Type {
public:
    enum Kind { KindBasic = 0, KindStruct = 1, KindArray = 2 };

    virtual ~Type();
    virtual int getKind() const = 0;
    virtual const char* getName() const = 0;
    virtual int32_t getExternalDataSize() const = 0;
    virtual int32_t getInternalDataSize() const = 0;
    virtual bool isReference() const = 0;
    virtual const std::type_info& getInfo() const = 0;
    virtual void write(Ulv::DataWriter& out) const = 0;

    int16_t id() const { return m_id; }
    void setId(int16_t id) { m_id = id; }

private:
    int16_t m_id = 0;
};

class Basic : public Type {
public:
    explicit Basic(int32_t code)
        : m_code(code)
    {
    }
    int getKind() const override { return KindBasic; }
    const char* getName() const override;
    int32_t getExternalDataSize() const override;
    int32_t getInternalDataSize() const override;
    bool isReference() const override { return false; }
    const std::type_info& getInfo() const override;
    void write(Ulv::DataWriter& out) const override;
    int32_t code() const { return m_code; }

private:
    int32_t m_code;
};

class Field {
public:
    Field(const char* name, Type* type);
    const std::string& name() const { return m_name; }
    Type* type() const { return m_type; }
    int32_t offset() const { return m_offset; }
    void setOffset(int32_t offset) { m_offset = offset; }

private:
    std::string m_name;
    Type* m_type; // not owned; null while reading when the stream's type is unknown
    int32_t m_offset = 0;
};

// Fields sorted by name in unsigned byte order; found by binary search.
class FieldList {
public:
    static constexpr int32_t MaxCount = 32767;

    Field* add(const char* name, Type* type);
    Field* find(const char* name) const; // null when absent
    Field* operator[](const char* name) const;
    Field* operator[](int32_t index) const;
    int32_t count() const { return static_cast<int32_t>(m_fields.size()); }

private:
    std::vector<std::unique_ptr<Field>> m_fields;
};

class Struct : public Type {
public:
    explicit Struct(const Ulv::PersistentBaseType* entry)
        : m_entry(entry)
    {
    }
    int getKind() const override { return KindStruct; }
    const char* getName() const override;
    int32_t getExternalDataSize() const override { return 4; }
    int32_t getInternalDataSize() const override { return static_cast<int32_t>(sizeof(void*)); }
    bool isReference() const override { return true; }
    const std::type_info& getInfo() const override;
    void write(Ulv::DataWriter& out) const override;

    void addField(const char* name, Type* type);
    int32_t getStructSize() const;
    bool isLaidOut() const { return m_laidOut; }
    void layout();
    // Lays out and assembles the class definition (record 3 payload) into out.
    void writeDef(Ulv::DataWriter& out);
    // Reads the definition after the class's type id (record 3) and lays out.
    void readDef(Ulv::DataReader& in, Ulv::InTypePool& pool);

    const FieldList& valueFields() const { return m_values; }
    const FieldList& referenceFields() const { return m_refs; }
    const Ulv::PersistentBaseType* entry() const { return m_entry; }

private:
    FieldList m_values;
    FieldList m_refs;
    bool m_laidOut = false;
    int32_t m_bodySize = 0;
    const Ulv::PersistentBaseType* m_entry;
};

class Array : public Type {
public:
    Array(const std::type_info& arrayType, Type* element)
        : m_info(&arrayType)
        , m_element(element)
    {
    }
    int getKind() const override { return KindArray; }
    const char* getName() const override { return m_info->name(); }
    int32_t getExternalDataSize() const override { return 4; }
    int32_t getInternalDataSize() const override { return static_cast<int32_t>(sizeof(void*)); }
    bool isReference() const override { return true; }
    const std::type_info& getInfo() const override { return *m_info; }
    void write(Ulv::DataWriter& out) const override;
    Type* element() const { return m_element; }

private:
    const std::type_info* m_info;
    Type* m_element; // not owned (the type pool owns every description)
};

} // namespace UlvPersist
