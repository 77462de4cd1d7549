#include "measurement/MsrAttrCustom.h"

#include "base/PersistentReader.h"
#include "base/PersistentWriter.h"
#include "base/Text.h"
#include "measurement/MsrAttrList.h"

namespace TqnSD {

namespace {

int32_t compareText(const char16_t* a, const char16_t* b)
{
    const int c = Ulv::compareWide(a, b);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

}  // namespace

MsrAttrCustomAttr::MsrAttrCustomAttr(const char16_t* name, const char16_t* value)
    : m_name(Ulv::wcsdup(name)), m_value(Ulv::wcsdup(value))
{
}

MsrAttrCustomAttr::MsrAttrCustomAttr(const MsrAttrCustomAttr& other)
    : Ulv::Persistable(other), m_name(Ulv::wcsdup(other.m_name)), m_value(Ulv::wcsdup(other.m_value))
{
}

MsrAttrCustomAttr::MsrAttrCustomAttr(Ulv::PersistentReader& reader)
    : m_name(reader.readString("Name", nullptr)), m_value(reader.readString("Value", nullptr))
{
}

MsrAttrCustomAttr::~MsrAttrCustomAttr()
{
    delete[] m_name;
    delete[] m_value;
}

void MsrAttrCustomAttr::definePersistentFields(Ulv::PersistentWriter& writer) const
{
    writer.addField<char16_t*>("Name");
    writer.addField<char16_t*>("Value");
}

void MsrAttrCustomAttr::writePersistentObject(Ulv::PersistentWriter& writer) const
{
    writer.writeString("Name", m_name);
    writer.writeString("Value", m_value);
}

int32_t MsrAttrCustomAttr::compare(const MsrAttrCustomAttr& other) const
{
    if (int32_t c = compareText(m_name, other.m_name))
        return c;
    return compareText(m_value, other.m_value);
}

MsrAttrCustom::MsrAttrCustom(const char16_t* name, const char16_t* value)
    : m_name(Ulv::wcsdup(name)), m_value(Ulv::wcsdup(value))
{
    m_attrs.emplace(true, 0);
    m_children.emplace(true, 0);
}

MsrAttrCustom::MsrAttrCustom(const MsrAttrCustom& other)
    : Ulv::Persistable(other),
      m_name(Ulv::wcsdup(other.m_name)),
      m_value(Ulv::wcsdup(other.m_value))
{
    m_attrs.emplace(true, *other.m_attrs);
    m_children.emplace(true, *other.m_children);
}

MsrAttrCustom::MsrAttrCustom(Ulv::PersistentReader& reader)
    : m_parent(reader.readObject<MsrAttrList>("Parent", nullptr))
{
    m_attrs.emplace(false, reader, "AttrLst");
    m_children.emplace(false, reader, "ElemLst");
    char16_t* value = reader.readString("Value", nullptr);
    m_name = reader.readString("Name", nullptr);
    m_value = value;
    // Everything is read: from here on the members own what they hold.
    m_attrs.arm();
    m_children.arm();
}

MsrAttrCustom::~MsrAttrCustom()
{
    delete[] m_name;
    delete[] m_value;
}

void MsrAttrCustom::definePersistentFields(Ulv::PersistentWriter& writer) const
{
    writer.addField<MsrAttrList>("Parent");
    writer.addField<char16_t*>("Name");
    writer.addField<char16_t*>("Value");
    m_attrs->definePersistentFields(writer, "AttrLst");
    m_children->definePersistentFields(writer, "ElemLst");
}

void MsrAttrCustom::writePersistentObject(Ulv::PersistentWriter& writer) const
{
    writer.writeObject("Parent", m_parent);
    writer.writeString("Name", m_name);
    writer.writeString("Value", m_value);
    m_attrs->writePersistentObject(writer, "AttrLst");
    m_children->writePersistentObject(writer, "ElemLst");
}

void MsrAttrCustom::postProcessRead(Ulv::PersistentReader& reader)
{
    m_attrs->postProcessRead(reader);
    m_children->postProcessRead(reader);
}

int32_t MsrAttrCustom::compare(const MsrAttrCustom& other) const
{
    if (int32_t c = compareText(m_name, other.m_name))
        return c;
    if (int32_t c = compareText(m_value, other.m_value))
        return c;
    if (m_attrs->count() != other.m_attrs->count())
        return -1;
    for (int32_t i = 0; i < m_attrs->count(); ++i) {
        if (int32_t c = (*m_attrs)[i].compare((*other.m_attrs)[i]))
            return c;
    }
    if (m_children->count() != other.m_children->count())
        return -1;
    for (int32_t i = 0; i < m_children->count(); ++i) {
        if (int32_t c = (*m_children)[i].compare((*other.m_children)[i]))
            return c;
    }
    return 0;
}

}  // namespace TqnSD
