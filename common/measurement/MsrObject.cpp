/*
 * Holds one name, stores it as the text field "ObjName" and reads it back, all through a single
 * static field table, so that declaring, writing and reading share one definition of the field.
 */
#include "measurement/MsrObject.h"

#include "base/persistence/FieldTable.h"
#include "base/persistence/PersistentReader.h"
#include "base/persistence/PersistentWriter.h"

namespace TqnSD {

MsrObject::MsrObject(const char16_t* name)
    : m_objName(name)
{
}

MsrObject::MsrObject(const MsrObject& other) = default;

MsrObject::MsrObject(Ulv::PersistentReader& reader)
{
    fields().read(reader, *this);
}

const Ulv::FieldTable<MsrObject>& MsrObject::fields()
{
    // Built once, on the first call, and shared by all later ones.
    static const auto table = Ulv::FieldTable<MsrObject>().text("ObjName", &MsrObject::m_objName, nullptr);
    return table;
}

void MsrObject::definePersistentFields(Ulv::PersistentWriter& writer) const
{
    fields().define(writer);
}

void MsrObject::writePersistentObject(Ulv::PersistentWriter& writer) const
{
    fields().write(writer, *this);
}

void MsrObject::setName(const char16_t* name)
{
    setObjectName(name);
}

void MsrObject::setObjectName(const char16_t* name)
{
    m_objName = name;
}

} // namespace TqnSD
