#pragma once

// One measured point: the position as measured (raw) and after the
// measurement's corrections, the leap it was measured under, a flag byte and,
// for constructed points, the points it was derived from.

#include <cstdint>
#include <vector>

#include "base/geometry/Geometry.h"
#include "base/persistence/Owned.h"
#include "measurement/MsrObject.h"

namespace TqnSD {

class MsrPoint : public MsrObject {
public:
    // Bit 0 of the flag byte: the segment that ends at this point is an
    // auto-trim boundary.
    static constexpr uint8_t AutoTrimFlag = 1;

    // Corrected and raw point both p; no flags, no construction points.
    MsrPoint(const Ulv::Vec3& p, int16_t leapIndex);
    MsrPoint(const MsrPoint& other);
    explicit MsrPoint(Ulv::PersistentReader& reader);
    // Takes the other's name, coordinates, leap, flags and construction
    // points; nothing happens for self-assignment.
    MsrPoint& operator=(const MsrPoint& other);

    void definePersistentFields(Ulv::PersistentWriter& writer) const override;
    void writePersistentObject(Ulv::PersistentWriter& writer) const override;

    Ulv::Vec3& point() { return m_point; }
    const Ulv::Vec3& point() const { return m_point; }
    Ulv::Vec3& rawPoint() { return m_rawPoint; }
    const Ulv::Vec3& rawPoint() const { return m_rawPoint; }
    int16_t leapIndex() const { return m_leapIndex; }
    void setLeapIndex(int16_t v) { m_leapIndex = v; }
    uint8_t flags() const { return static_cast<uint8_t>(m_flags); }
    void setFlags(uint8_t v) { m_flags = static_cast<char>(v); }
    uint8_t constructionType() const { return static_cast<uint8_t>(m_constructionType); }
    void setConstructionType(uint8_t v) { m_constructionType = static_cast<char>(v); }

    // The entries that all three stored blocks hold: a damaged file may give them different
    // lengths, and nothing is ever read past the shortest.
    int32_t constructionCount() const;
    Ulv::Vec3 constructionPoint(int32_t index) const;
    // Replaces the construction points (count may be 0).
    void setConstructionPoints(const Ulv::Vec3* points, int32_t count);
    // The construction type and the points a computed point was derived
    // from, in order; answers the number stored.
    int32_t setConstructionPoints(uint8_t type, const std::vector<Ulv::Vec3>& points);

    // Applies t to both coordinates (as flagged) and to every construction point
    // as a position.
    void transform(const Ulv::Trf3& t);

private:
    static const Ulv::FieldTable<MsrPoint>& fields();
    static std::vector<Ulv::Vec3> constructionBlock(const MsrPoint& point);

    Ulv::Vec3 m_point;
    Ulv::Vec3 m_rawPoint;
    int16_t m_leapIndex = -1;
    // Stored as bytes; read as unsigned through the accessors.
    char m_flags = 0;
    char m_constructionType = 0;
    Ulv::OwnedArray<double> m_constructionX;
    Ulv::OwnedArray<double> m_constructionY;
    Ulv::OwnedArray<double> m_constructionZ;
};

} // namespace TqnSD
