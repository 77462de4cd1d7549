#pragma once

// The named parameter record a dimension refers to. It holds no values of its
// own: writing stores the dimension style in force at the time, and reading
// ignores the stored values.

#include "measurement/MsrObject.h"

namespace Ulv {
template <class T> class FieldTable;
}

namespace TqnSD {

class MsrDimParam : public MsrObject {
public:
    MsrDimParam() = default;
    explicit MsrDimParam(const char16_t* name)
        : MsrObject(name)
    {
    }
    MsrDimParam(const MsrDimParam& other)
        : MsrObject(other)
    {
    }
    explicit MsrDimParam(Ulv::PersistentReader& reader)
        : MsrObject(reader)
    {
    }
    MsrDimParam& operator=(const MsrDimParam&) = delete;
    ~MsrDimParam() override = default;

    void definePersistentFields(Ulv::PersistentWriter& writer) const override;
    void writePersistentObject(Ulv::PersistentWriter& writer) const override;

private:
    static const Ulv::FieldTable<MsrDimParam>& fields();
};

} // namespace TqnSD
