#include "measurement/MsrInfo.h"

#include "base/persistence/PersistentReader.h"
#include "base/persistence/PersistentWriter.h"
#include "base/text/Text.h"

namespace TqnSD {

MsrInfo::MsrInfo(const MsrInfo& other)
    : Ulv::Persistable(other)
    , m_user(Ulv::wcsdup(other.m_user))
    , m_location(Ulv::wcsdup(other.m_location))
    , m_remark(Ulv::wcsdup(other.m_remark))
{
}

// Every field is read before any is kept, so a failed read leaves nothing for
// unwinding to free (the reader releases what it handed out).
MsrInfo::MsrInfo(Ulv::PersistentReader& reader)
    : Ulv::Persistable()
{
    char16_t* user = reader.readString("Usr", nullptr);
    char16_t* location = reader.readString("Loc", nullptr);
    char16_t* remark = reader.readString("Rem", nullptr);
    m_user = user;
    m_location = location;
    m_remark = remark;
}

MsrInfo::~MsrInfo()
{
    delete[] m_user;
    delete[] m_location;
    delete[] m_remark;
}

void MsrInfo::definePersistentFields(Ulv::PersistentWriter& writer) const
{
    writer.addField<char16_t*>("Usr");
    writer.addField<char16_t*>("Loc");
    writer.addField<char16_t*>("Rem");
}

void MsrInfo::writePersistentObject(Ulv::PersistentWriter& writer) const
{
    // The writer stores one text once per address, and a read gives every field a text of
    // its own: three distinct empty texts keep a loaded and stored-again measurement
    // byte-identical to the first store.
    static const char16_t noUser[1] = {};
    static const char16_t noLocation[1] = {};
    static const char16_t noRemark[1] = {};
    writer.writeString("Usr", m_user ? m_user : noUser);
    writer.writeString("Loc", m_location ? m_location : noLocation);
    writer.writeString("Rem", m_remark ? m_remark : noRemark);
}

void MsrInfo::replace(char16_t*& slot, const char16_t* text)
{
    char16_t* copy = Ulv::wcsdup(text);
    delete[] slot;
    slot = copy;
}

void MsrInfo::setUser(const char16_t* text)
{
    replace(m_user, text);
    m_textChanged = true;
}

void MsrInfo::setLocation(const char16_t* text)
{
    replace(m_location, text);
    m_textChanged = true;
}

void MsrInfo::setRemark(const char16_t* text)
{
    replace(m_remark, text);
    m_textChanged = true;
}

} // namespace TqnSD
