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
{
    if (other.m_construction)
        m_construction = Ulv::makeOwned<Construction>(*other.m_construction);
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
        block.push_back(point.constructionAt(i));
    return block;
}

// A load holds a million points: a point takes 112 bytes, of which the handle of its
// construction blocks takes 16.
static_assert(sizeof(void*) != 8 || sizeof(MsrPoint) <= 112, "a point grew: check its padding");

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
    Ulv::OwnedArray<double> x = reader.readOwnedArray<double>(record, CpX, true);
    Ulv::OwnedArray<double> y = reader.readOwnedArray<double>(record, CpY, true);
    Ulv::OwnedArray<double> z = reader.readOwnedArray<double>(record, CpZ, true);
    // A block of no elements is kept too: the reader handed it out and no longer frees it.
    if (x.data() != nullptr || y.data() != nullptr || z.data() != nullptr)
        m_construction = Ulv::makeOwned<Construction>(Construction { std::move(x), std::move(y), std::move(z) });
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
                      const Construction* c = any ? p.m_construction.get() : nullptr;
                      w.writeArrayField<double>("ConstructionPointsX", c != nullptr ? c->x.data() : nullptr, n);
                      w.writeArrayField<double>("ConstructionPointsY", c != nullptr ? c->y.data() : nullptr, n);
                      w.writeArrayField<double>("ConstructionPointsZ", c != nullptr ? c->z.data() : nullptr, n);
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
    const Construction* c = m_construction.get();
    return c != nullptr ? std::min({ c->x.size(), c->y.size(), c->z.size() }) : 0;
}

Ulv::Vec3 MsrPoint::constructionPoint(int32_t index) const
{
    if (index < 0 || index >= constructionCount())
        throw Ulv::IndexOutOfBoundsException("MsrPoint::constructionPoint");
    return constructionAt(index);
}

Ulv::Vec3 MsrPoint::constructionAt(int32_t index) const
{
    const Construction& c = *m_construction;
    return Ulv::Vec3(c.x[index], c.y[index], c.z[index]);
}

void MsrPoint::setConstructionPoints(const Ulv::Vec3* points, int32_t count)
{
    if (points == nullptr || count <= 0) {
        m_construction.reset();
        return;
    }
    // All three blocks are made before the old ones go, so that a failed allocation
    // leaves the point as it was.
    auto blocks = Ulv::makeOwned<Construction>(Construction {
        Ulv::OwnedArray<double>(count), Ulv::OwnedArray<double>(count), Ulv::OwnedArray<double>(count) });
    for (int32_t i = 0; i < count; ++i) {
        blocks->x[i] = points[i].x;
        blocks->y[i] = points[i].y;
        blocks->z[i] = points[i].z;
    }
    m_construction = std::move(blocks);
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
        Ulv::Vec3 p = constructionAt(i);
        t.apply(p);
        m_construction->x[i] = p.x;
        m_construction->y[i] = p.y;
        m_construction->z[i] = p.z;
    }
}

} // namespace TqnSD
