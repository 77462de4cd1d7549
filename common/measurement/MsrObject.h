#pragma once

// Base of the measurement's named objects (layers, point lists, sketches,
// dimensions, countertop links, pens, ...): one owned wide name, persisted as
// "ObjName".

#include "base/persistence/Owned.h"
#include "base/persistence/Persistable.h"

namespace Ulv {
class PersistentReader;
class PersistentWriter;
template <class T> class FieldTable;
} // namespace Ulv

namespace TqnSD {

class MsrObject : public Ulv::Persistable {
public:
    MsrObject() = default;
    explicit MsrObject(const char16_t* name);
    MsrObject(const MsrObject& other);
    explicit MsrObject(Ulv::PersistentReader& reader);
    MsrObject& operator=(const MsrObject&) = delete;

    void definePersistentFields(Ulv::PersistentWriter& writer) const override;
    void writePersistentObject(Ulv::PersistentWriter& writer) const override;

    // Replaces the name by a copy of the text (null clears it); no comparison,
    // no change flag. Derived classes may give the operation their own meaning.
    virtual void setName(const char16_t* name);

    const char16_t* objectName() const { return m_objName; }
    // Always the object name, whatever setName means in a derived class.
    void setObjectName(const char16_t* name);

protected:
    Ulv::OwnedText m_objName;

private:
    static const Ulv::FieldTable<MsrObject>& fields();
};

} // namespace TqnSD
