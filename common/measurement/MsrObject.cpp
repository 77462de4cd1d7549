#include "measurement/MsrObject.h"

#include "base/persistence/PersistentReader.h"
#include "base/persistence/PersistentWriter.h"
#include "base/text/Text.h"

namespace TqnSD {

MsrObject::MsrObject(const char16_t* name)
    : m_objName(Ulv::wcsdup(name))
{
}

MsrObject::MsrObject(const MsrObject& other)
    : Ulv::Persistable(other)
    , m_objName(Ulv::wcsdup(other.m_objName))
{
}

MsrObject::MsrObject(Ulv::PersistentReader& reader)
    : m_objName(reader.readString("ObjName", nullptr))
{
}

MsrObject::~MsrObject()
{
    delete[] m_objName;
}

void MsrObject::definePersistentFields(Ulv::PersistentWriter& writer) const
{
    writer.addField<char16_t*>("ObjName");
}

void MsrObject::writePersistentObject(Ulv::PersistentWriter& writer) const
{
    writer.writeString("ObjName", m_objName);
}

void MsrObject::setName(const char16_t* name)
{
    setObjectName(name);
}

void MsrObject::setObjectName(const char16_t* name)
{
    char16_t* copy = Ulv::wcsdup(name);
    delete[] m_objName;
    m_objName = copy;
}

} // namespace TqnSD
