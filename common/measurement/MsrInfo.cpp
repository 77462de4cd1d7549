/*
 * Stores and loads the user, location and remark texts through one static field table, which the
 * reading constructor and both persistence methods share, so that the definition, read and write
 * of a field stay side by side. The setters replace a text and raise the text-changed flag;
 * copying and reading fill the members directly and leave that flag down.
 */
#include "measurement/MsrInfo.h"

#include "base/persistence/FieldTable.h"
#include "base/persistence/PersistentReader.h"
#include "base/persistence/PersistentWriter.h"

namespace TqnSD {

MsrInfo::MsrInfo(const MsrInfo& other)
    : Ulv::Persistable(other)
    , m_user(other.m_user)
    , m_location(other.m_location)
    , m_remark(other.m_remark)
{
}

MsrInfo::MsrInfo(Ulv::PersistentReader& reader)
    : Ulv::Persistable()
{
    // The table assigns the members without going through the setters, so a freshly loaded object
    // does not count as changed.
    fields().read(reader, *this);
}

// The writer stores one text once per address, and a read gives every field a text of its
// own: an absent text is written as an empty text of its own field, so that a loaded and
// stored-again measurement stays byte-identical to the first store.
const Ulv::FieldTable<MsrInfo>& MsrInfo::fields()
{
    // These must stay three separate arrays: with a shared one the writer would meet the same
    // address up to three times and store a single text for several fields.
    static const char16_t noUser[1] = {};
    static const char16_t noLocation[1] = {};
    static const char16_t noRemark[1] = {};
    static const auto table
        = Ulv::FieldTable<MsrInfo>()
              .custom(
                  { "Usr" }, [](Ulv::PersistentWriter& w) { w.addField<char16_t*>("Usr"); },
                  [](Ulv::PersistentReader& r, MsrInfo& i) { i.m_user = r.readText("Usr", nullptr); },
                  [](Ulv::PersistentWriter& w, const MsrInfo& i) {
                      w.writeString("Usr", i.m_user.isNull() ? noUser : i.m_user.get());
                  })
              .custom(
                  { "Loc" }, [](Ulv::PersistentWriter& w) { w.addField<char16_t*>("Loc"); },
                  [](Ulv::PersistentReader& r, MsrInfo& i) { i.m_location = r.readText("Loc", nullptr); },
                  [](Ulv::PersistentWriter& w, const MsrInfo& i) {
                      w.writeString("Loc", i.m_location.isNull() ? noLocation : i.m_location.get());
                  })
              .custom(
                  { "Rem" }, [](Ulv::PersistentWriter& w) { w.addField<char16_t*>("Rem"); },
                  [](Ulv::PersistentReader& r, MsrInfo& i) { i.m_remark = r.readText("Rem", nullptr); },
                  [](Ulv::PersistentWriter& w, const MsrInfo& i) {
                      w.writeString("Rem", i.m_remark.isNull() ? noRemark : i.m_remark.get());
                  });
    return table;
}

void MsrInfo::definePersistentFields(Ulv::PersistentWriter& writer) const
{
    fields().define(writer);
}

void MsrInfo::writePersistentObject(Ulv::PersistentWriter& writer) const
{
    fields().write(writer, *this);
}

void MsrInfo::setUser(const char16_t* text)
{
    m_user = text;
    // Raised without comparing the texts: setting the same text again also counts as a change.
    m_textChanged = true;
}

void MsrInfo::setLocation(const char16_t* text)
{
    m_location = text;
    m_textChanged = true;
}

void MsrInfo::setRemark(const char16_t* text)
{
    m_remark = text;
    m_textChanged = true;
}

} // namespace TqnSD
