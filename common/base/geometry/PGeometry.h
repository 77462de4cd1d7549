#pragma once

// The geometric values as objects of the persistence format. Each wrapper is
// its value type plus the persistence operations; all value operations apply
// unchanged, derivative flag included. Type sets register them under the
// names below; the wrappers register nothing themselves.

#include "base/forward.h"
#include "base/geometry/Geometry.h"
#include "base/persistence/Persistable.h"

namespace Ulv {

inline constexpr const char* kPVec2TypeName = "dravik.tracelon8.PVec2";
inline constexpr const char* kPVec3TypeName = "dravik.tracelon8.PVec3";
inline constexpr const char* kPTrf2TypeName = "dravik.tracelon8.PTrf2";
inline constexpr const char* kPTrf3TypeName = "dravik.tracelon8.PTrf3";

// Fields "X", "Y" (Double), "IsDer" (Boolean).
class PVec2 : public Persistable, public Vec2 {
public:
    PVec2() = default;
    PVec2(double ax, double ay, bool derivative = false)
        : Vec2(ax, ay, derivative)
    {
    }
    explicit PVec2(const Vec2& v)
        : Vec2(v)
    {
    }
    // Every field optional: 0 and false when absent.
    explicit PVec2(PersistentReader& reader);
    PVec2(const PVec2&) = default;
    PVec2& operator=(const PVec2&) = default;
    PVec2& operator=(const Vec2& v)
    {
        Vec2::operator=(v);
        return *this;
    }

    void definePersistentFields(PersistentWriter& writer) const override;
    void writePersistentObject(PersistentWriter& writer) const override;

private:
    static const FieldTable<PVec2>& fields();
};

// Fields "X", "Y", "Z" (Double), "IsDer" (Boolean).
class PVec3 : public Persistable, public Vec3 {
public:
    PVec3() = default;
    PVec3(double ax, double ay, double az, bool derivative = false)
        : Vec3(ax, ay, az, derivative)
    {
    }
    explicit PVec3(const Vec3& v)
        : Vec3(v)
    {
    }
    explicit PVec3(PersistentReader& reader);
    PVec3(const PVec3&) = default;
    PVec3& operator=(const PVec3&) = default;
    PVec3& operator=(const Vec3& v)
    {
        Vec3::operator=(v);
        return *this;
    }

    void definePersistentFields(PersistentWriter& writer) const override;
    void writePersistentObject(PersistentWriter& writer) const override;

private:
    static const FieldTable<PVec3>& fields();
};

// Fields "M00" ... "M12" (Double, row digit then column digit), "Der" (Boolean).
class PTrf2 : public Persistable, public Trf2 {
public:
    PTrf2() = default;
    PTrf2(double m00, double m01, double m02, double m10, double m11, double m12)
        : Trf2(m00, m01, m02, m10, m11, m12)
    {
    }
    explicit PTrf2(const Trf2& t)
        : Trf2(t)
    {
    }
    // Missing entries take the identity's values.
    explicit PTrf2(PersistentReader& reader);
    PTrf2(const PTrf2&) = default;
    PTrf2& operator=(const PTrf2&) = default;
    PTrf2& operator=(const Trf2& t)
    {
        Trf2::operator=(t);
        return *this;
    }

    void definePersistentFields(PersistentWriter& writer) const override;
    void writePersistentObject(PersistentWriter& writer) const override;

private:
    static const FieldTable<PTrf2>& fields();
};

// Fields "M00" ... "M23" (Double), "Der" (Boolean).
class PTrf3 : public Persistable, public Trf3 {
public:
    // The identity.
    PTrf3() = default;
    explicit PTrf3(const Trf3& t)
        : Trf3(t)
    {
    }
    explicit PTrf3(PersistentReader& reader);
    PTrf3(const PTrf3&) = default;
    PTrf3& operator=(const PTrf3&) = default;
    PTrf3& operator=(const Trf3& t)
    {
        Trf3::operator=(t);
        return *this;
    }

    void definePersistentFields(PersistentWriter& writer) const override;
    void writePersistentObject(PersistentWriter& writer) const override;

private:
    static const FieldTable<PTrf3>& fields();
};

} // namespace Ulv
