#pragma once

// The three free texts of a measurement: user, location and remark.

#include "base/persistence/Owned.h"
#include "base/persistence/Persistable.h"

namespace Ulv {
template <class T> class FieldTable;
}

namespace TqnSD {

class MsrInfo : public Ulv::Persistable {
public:
    MsrInfo() = default;
    // Copies the texts; the change flags start cleared.
    MsrInfo(const MsrInfo& other);
    explicit MsrInfo(Ulv::PersistentReader& reader);
    MsrInfo& operator=(const MsrInfo&) = delete;
    ~MsrInfo() override = default;

    void definePersistentFields(Ulv::PersistentWriter& writer) const override;
    // An absent text is written as an empty one.
    void writePersistentObject(Ulv::PersistentWriter& writer) const override;

    // Null when absent.
    const char16_t* user() const { return m_user; }
    const char16_t* location() const { return m_location; }
    const char16_t* remark() const { return m_remark; }
    // Store a copy (null makes the text absent) and set the text-changed flag.
    void setUser(const char16_t* text);
    void setLocation(const char16_t* text);
    void setRemark(const char16_t* text);

    // Two change flags, not persisted: the texts, and anything else the
    // field application attaches to the information.
    bool isTextChanged() const { return m_textChanged; }
    bool isOtherChanged() const { return m_otherChanged; }
    void setOtherChanged(bool v) { m_otherChanged = v; }
    bool isChanged() const { return m_textChanged || m_otherChanged; }
    void clearChanged()
    {
        m_textChanged = false;
        m_otherChanged = false;
    }

private:
    static const Ulv::FieldTable<MsrInfo>& fields();

    Ulv::OwnedText m_user;
    Ulv::OwnedText m_location;
    Ulv::OwnedText m_remark;
    bool m_textChanged = false;
    bool m_otherChanged = false;
};

} // namespace TqnSD
