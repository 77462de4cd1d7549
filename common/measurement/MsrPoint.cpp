#include "measurement/MsrPoint.h"

#include <algorithm>
#include <climits>

#include "base/Exceptions.h"
#include "base/persistence/FieldTable.h"
#include "base/persistence/PersistentReader.h"
#include "base/persistence/PersistentWriter.h"

namespace TqnSD {

MsrPoint::MsrPoint(const Ulv::Vec3& p, int16_t leapIndex)
    : m_point(p)
    , m_rawPoint(p)
    , m_leapIndex(leapIndex)
{
}

MsrPoint::MsrPoint(const MsrPoint& other)
    : MsrObject(other)
    , m_point(other.m_point)
    , m_rawPoint(other.m_rawPoint)
    , m_leapIndex(other.m_leapIndex)
    , m_flags(other.m_flags)
    , m_constructionType(other.m_constructionType)
    , m_constructionX(other.m_constructionX)
    , m_constructionY(other.m_constructionY)
    , m_constructionZ(other.m_constructionZ)
{
}

MsrPoint& MsrPoint::operator=(const MsrPoint& other)
{
    if (this == &other)
        return *this;
    // The construction points are copied first: a failed allocation leaves
    // this point as it was.
    const int32_t count = other.constructionCount();
    setConstructionPoints(count > 0 ? constructionBlock(other).data() : nullptr, count);
    setObjectName(other.objectName());
    m_point = other.m_point;
    m_rawPoint = other.m_rawPoint;
    m_leapIndex = other.m_leapIndex;
    m_flags = other.m_flags;
    m_constructionType = other.m_constructionType;
    return *this;
}

std::vector<Ulv::Vec3> MsrPoint::constructionBlock(const MsrPoint& point)
{
    const int32_t count = point.constructionCount();
    std::vector<Ulv::Vec3> block;
    block.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i)
        block.emplace_back(point.m_constructionX[i], point.m_constructionY[i], point.m_constructionZ[i]);
    return block;
}

// A load holds a million points: a point takes 168 bytes, of which each construction block's
// owning handle (a pointer, its count and the read that filled it) takes 24.
static_assert(sizeof(void*) != 8 || sizeof(MsrPoint) <= 168, "a point grew: check its padding");

// Read by hand through one list of the table's names rather than through the table: a
// measurement holds millions of points, and the point benchmarks load them a fifth faster so.
// Names, kinds and defaults are those of the table below, which declares and writes them.
MsrPoint::MsrPoint(Ulv::PersistentReader& reader)
    : MsrObject(reader)
{
    enum Field { PtX, PtY, PtZ, RawPtX, RawPtY, RawPtZ, LpFrog, Flags, ConstructionType, CpX, CpY, CpZ };
    static const Ulv::ReadNames names { "PtX", "PtY", "PtZ", "RawPtX", "RawPtY", "RawPtZ", "LpFrog", "Flags",
        "ConstructionType", "ConstructionPointsX", "ConstructionPointsY", "ConstructionPointsZ" };
    const Ulv::NamedRecord record = reader.record(names);
    m_point.x = record.readDouble(PtX, 0.0);
    m_point.y = record.readDouble(PtY, 0.0);
    m_point.z = record.readDouble(PtZ, 0.0);
    // A file without the raw point measured it as corrected.
    m_rawPoint.x = record.readDouble(RawPtX, m_point.x);
    m_rawPoint.y = record.readDouble(RawPtY, m_point.y);
    m_rawPoint.z = record.readDouble(RawPtZ, m_point.z);
    m_leapIndex = record.readShort(LpFrog, -1);
    m_flags = record.readByte(Flags, 0);
    m_constructionType = record.readByte(ConstructionType, 0);
    m_constructionX = reader.readOwnedArray<double>(record, CpX, true);
    m_constructionY = reader.readOwnedArray<double>(record, CpY, true);
    m_constructionZ = reader.readOwnedArray<double>(record, CpZ, true);
}

const Ulv::FieldTable<MsrPoint>& MsrPoint::fields()
{
    using P = MsrPoint;
    using V = Ulv::Vec3;
    // The reading constructor reads these fields itself (see there); the table declares and
    // writes them, and lists them for the field checks.
    static const auto table
        = Ulv::FieldTable<P>()
              .value("PtX", &P::m_point, &V::x, 0.0)
              .value("PtY", &P::m_point, &V::y, 0.0)
              .value("PtZ", &P::m_point, &V::z, 0.0)
              // Read with the corrected point as the default.
              .custom(
                  { "RawPtX", "RawPtY", "RawPtZ" },
                  [](Ulv::PersistentWriter& w) {
                      w.addField<double>("RawPtX");
                      w.addField<double>("RawPtY");
                      w.addField<double>("RawPtZ");
                  },
                  nullptr,
                  [](Ulv::PersistentWriter& w, const P& p) {
                      w.writeDouble("RawPtX", p.m_rawPoint.x);
                      w.writeDouble("RawPtY", p.m_rawPoint.y);
                      w.writeDouble("RawPtZ", p.m_rawPoint.z);
                  })
              .value("LpFrog", &P::m_leapIndex, int16_t { -1 })
              .value("Flags", &P::m_flags, char { 0 })
              .value("ConstructionType", &P::m_constructionType, char { 0 })
              // Three blocks of one length: what is written is what all three hold (null when
              // nothing), so a damaged file's longer blocks are cut to the shortest.
              .custom(
                  { "ConstructionPointsX", "ConstructionPointsY", "ConstructionPointsZ" },
                  [](Ulv::PersistentWriter& w) {
                      w.addArrayField<double>("ConstructionPointsX");
                      w.addArrayField<double>("ConstructionPointsY");
                      w.addArrayField<double>("ConstructionPointsZ");
                  },
                  nullptr,
                  [](Ulv::PersistentWriter& w, const P& p) {
                      const int32_t n = p.constructionCount();
                      const bool any = n > 0;
                      w.writeArrayField<double>("ConstructionPointsX", any ? p.m_constructionX.data() : nullptr, n);
                      w.writeArrayField<double>("ConstructionPointsY", any ? p.m_constructionY.data() : nullptr, n);
                      w.writeArrayField<double>("ConstructionPointsZ", any ? p.m_constructionZ.data() : nullptr, n);
                  });
    return table;
}

void MsrPoint::definePersistentFields(Ulv::PersistentWriter& writer) const
{
    MsrObject::definePersistentFields(writer);
    fields().define(writer);
}

void MsrPoint::writePersistentObject(Ulv::PersistentWriter& writer) const
{
    MsrObject::writePersistentObject(writer);
    fields().write(writer, *this);
}

int32_t MsrPoint::constructionCount() const
{
    return std::min({ m_constructionX.size(), m_constructionY.size(), m_constructionZ.size() });
}

Ulv::Vec3 MsrPoint::constructionPoint(int32_t index) const
{
    if (index < 0 || index >= constructionCount())
        throw Ulv::IndexOutOfBoundsException("MsrPoint::constructionPoint");
    return Ulv::Vec3(m_constructionX[index], m_constructionY[index], m_constructionZ[index]);
}

void MsrPoint::setConstructionPoints(const Ulv::Vec3* points, int32_t count)
{
    if (points == nullptr || count <= 0) {
        m_constructionX.clear();
        m_constructionY.clear();
        m_constructionZ.clear();
        return;
    }
    // All three blocks are made before the old ones go, so that a failed allocation
    // leaves the point as it was.
    Ulv::OwnedArray<double> x(count);
    Ulv::OwnedArray<double> y(count);
    Ulv::OwnedArray<double> z(count);
    for (int32_t i = 0; i < count; ++i) {
        x[i] = points[i].x;
        y[i] = points[i].y;
        z[i] = points[i].z;
    }
    m_constructionX = std::move(x);
    m_constructionY = std::move(y);
    m_constructionZ = std::move(z);
}

int32_t MsrPoint::setConstructionPoints(uint8_t type, const std::vector<Ulv::Vec3>& points)
{
    const int32_t n = static_cast<int32_t>(std::min<size_t>(points.size(), INT32_MAX));
    setConstructionPoints(points.data(), n);
    m_constructionType = static_cast<char>(type);
    return constructionCount();
}

void MsrPoint::transform(const Ulv::Trf3& t)
{
    t.apply(m_point);
    t.apply(m_rawPoint);
    const int32_t count = constructionCount();
    for (int32_t i = 0; i < count; ++i) {
        Ulv::Vec3 p(m_constructionX[i], m_constructionY[i], m_constructionZ[i]);
        t.apply(p);
        m_constructionX[i] = p.x;
        m_constructionY[i] = p.y;
        m_constructionZ[i] = p.z;
    }
}

} // namespace TqnSD
