#include "measurement/MsrPoint.h"

#include <algorithm>
#include <climits>
#include <memory>

#include "base/Exceptions.h"
#include "base/persistence/PersistentReader.h"
#include "base/persistence/PersistentWriter.h"

namespace TqnSD {

namespace {

double* copyDoubles(const double* source, int32_t count)
{
    if (source == nullptr || count <= 0)
        return nullptr;
    auto* copy = new double[static_cast<size_t>(count)];
    std::copy(source, source + count, copy);
    return copy;
}

} // namespace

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
    if (other.m_constructionCount > 0) {
        m_constructionX = copyDoubles(other.m_constructionX, other.m_constructionCount);
        m_constructionY = copyDoubles(other.m_constructionY, other.m_constructionCount);
        m_constructionZ = copyDoubles(other.m_constructionZ, other.m_constructionCount);
        m_constructionCount = other.m_constructionCount;
    }
}

MsrPoint& MsrPoint::operator=(const MsrPoint& other)
{
    if (this == &other)
        return *this;
    // The construction points are copied first: a failed allocation leaves
    // this point as it was.
    setConstructionPoints(
        other.m_constructionCount > 0 ? constructionBlock(other).data() : nullptr, other.m_constructionCount);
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
    std::vector<Ulv::Vec3> block;
    block.reserve(static_cast<size_t>(point.m_constructionCount));
    for (int32_t i = 0; i < point.m_constructionCount; ++i)
        block.emplace_back(point.m_constructionX[i], point.m_constructionY[i], point.m_constructionZ[i]);
    return block;
}

// A load holds a million points: the count shares its eight bytes with the leap and the flags,
// so that a point takes a heap block of 128 bytes, not 144.
static_assert(sizeof(void*) != 8 || sizeof(MsrPoint) <= 120, "a point grew: check its padding");

// Read by hand rather than through a field table: a measurement holds millions of points.
MsrPoint::MsrPoint(Ulv::PersistentReader& reader)
    : MsrObject(reader)
{
    // Every load reads a million of these: the names are resolved once per stream.
    enum Field { PtX, PtY, PtZ, RawPtX, RawPtY, RawPtZ, LpFrog, Flags, ConstructionType, CpX, CpY, CpZ };
    static const Ulv::ReadNames names { "PtX", "PtY", "PtZ", "RawPtX", "RawPtY", "RawPtZ", "LpFrog", "Flags",
        "ConstructionType", "ConstructionPointsX", "ConstructionPointsY", "ConstructionPointsZ" };
    const Ulv::NamedRecord record = reader.record(names);
    m_point.x = record.readDouble(PtX, 0.0);
    m_point.y = record.readDouble(PtY, 0.0);
    m_point.z = record.readDouble(PtZ, 0.0);
    m_rawPoint.x = record.readDouble(RawPtX, m_point.x);
    m_rawPoint.y = record.readDouble(RawPtY, m_point.y);
    m_rawPoint.z = record.readDouble(RawPtZ, m_point.z);
    m_leapIndex = record.readShort(LpFrog, -1);
    m_flags = static_cast<uint8_t>(record.readByte(Flags, 0));
    m_constructionType = static_cast<uint8_t>(record.readByte(ConstructionType, 0));
    int32_t nx = 0;
    int32_t ny = 0;
    int32_t nz = 0;
    m_constructionX = record.readArrayField<double>(CpX, nullptr, &nx);
    m_constructionY = record.readArrayField<double>(CpY, nullptr, &ny);
    m_constructionZ = record.readArrayField<double>(CpZ, nullptr, &nz);
    // A damaged file may hold arrays of different lengths: only the entries that
    // all three hold are used, so nothing is ever read past the shortest.
    m_constructionCount = std::max(0, std::min({ nx, ny, nz }));
}

MsrPoint::~MsrPoint()
{
    freeConstruction();
}

void MsrPoint::freeConstruction()
{
    delete[] m_constructionX;
    delete[] m_constructionY;
    delete[] m_constructionZ;
    m_constructionX = m_constructionY = m_constructionZ = nullptr;
    m_constructionCount = 0;
}

void MsrPoint::definePersistentFields(Ulv::PersistentWriter& writer) const
{
    MsrObject::definePersistentFields(writer);
    writer.addField<double>("PtX");
    writer.addField<double>("PtY");
    writer.addField<double>("PtZ");
    writer.addField<double>("RawPtX");
    writer.addField<double>("RawPtY");
    writer.addField<double>("RawPtZ");
    writer.addField<int16_t>("LpFrog");
    writer.addField<char>("Flags");
    writer.addField<char>("ConstructionType");
    writer.addArrayField<double>("ConstructionPointsX");
    writer.addArrayField<double>("ConstructionPointsY");
    writer.addArrayField<double>("ConstructionPointsZ");
}

void MsrPoint::writePersistentObject(Ulv::PersistentWriter& writer) const
{
    MsrObject::writePersistentObject(writer);
    writer.writeDouble("PtX", m_point.x);
    writer.writeDouble("PtY", m_point.y);
    writer.writeDouble("PtZ", m_point.z);
    writer.writeDouble("RawPtX", m_rawPoint.x);
    writer.writeDouble("RawPtY", m_rawPoint.y);
    writer.writeDouble("RawPtZ", m_rawPoint.z);
    writer.writeShort("LpFrog", m_leapIndex);
    writer.writeByte("Flags", static_cast<char>(m_flags));
    writer.writeByte("ConstructionType", static_cast<char>(m_constructionType));
    const bool any = m_constructionCount > 0;
    writer.writeArrayField<double>("ConstructionPointsX", any ? m_constructionX : nullptr, m_constructionCount);
    writer.writeArrayField<double>("ConstructionPointsY", any ? m_constructionY : nullptr, m_constructionCount);
    writer.writeArrayField<double>("ConstructionPointsZ", any ? m_constructionZ : nullptr, m_constructionCount);
}

Ulv::Vec3 MsrPoint::constructionPoint(int32_t index) const
{
    if (index < 0 || index >= m_constructionCount)
        throw Ulv::IndexOutOfBoundsException("MsrPoint::constructionPoint");
    return Ulv::Vec3(m_constructionX[index], m_constructionY[index], m_constructionZ[index]);
}

void MsrPoint::setConstructionPoints(const Ulv::Vec3* points, int32_t count)
{
    if (points == nullptr || count <= 0) {
        freeConstruction();
        return;
    }
    // All three blocks are made before the old ones go, so that a failed allocation
    // leaves the point as it was.
    auto x = std::make_unique<double[]>(static_cast<size_t>(count));
    auto y = std::make_unique<double[]>(static_cast<size_t>(count));
    auto z = std::make_unique<double[]>(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        x[i] = points[i].x;
        y[i] = points[i].y;
        z[i] = points[i].z;
    }
    freeConstruction();
    m_constructionX = x.release();
    m_constructionY = y.release();
    m_constructionZ = z.release();
    m_constructionCount = count;
}

int32_t MsrPoint::setConstructionPoints(uint8_t type, const std::vector<Ulv::Vec3>& points)
{
    const int32_t n = static_cast<int32_t>(std::min<size_t>(points.size(), INT32_MAX));
    setConstructionPoints(points.data(), n);
    m_constructionType = type;
    return m_constructionCount;
}

void MsrPoint::transform(const Ulv::Trf3& t)
{
    t.apply(m_point);
    t.apply(m_rawPoint);
    for (int32_t i = 0; i < m_constructionCount; ++i) {
        Ulv::Vec3 p(m_constructionX[i], m_constructionY[i], m_constructionZ[i]);
        t.apply(p);
        m_constructionX[i] = p.x;
        m_constructionY[i] = p.y;
        m_constructionZ[i] = p.z;
    }
}

} // namespace TqnSD
