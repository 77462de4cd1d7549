#include "measurement/MsrPointList.h"

#include <climits>
#include <cstring>

#include "base/Exceptions.h"
#include "base/persistence/PersistentReader.h"
#include "base/persistence/PersistentWriter.h"
#include "measurement/MsrPoint.h"
#include "measurement/PersistHelpers.h"
#include "measurement/calibration/MsrPen.h"

namespace TqnSD {

namespace {

// The first block; afterwards the array at least doubles, so that appending
// n points costs O(n) copies in total.
constexpr int32_t kMinGrowth = 64;

} // namespace

MsrPointList::MsrPointList(const MsrPointList& other)
    : MsrObject(other)
    , m_closed(other.m_closed)
    , m_pointSet(other.m_pointSet)
{
    if (other.m_capacity > 0) {
        m_points = new MsrPoint*[static_cast<size_t>(other.m_capacity)]();
        m_capacity = other.m_capacity;
    }
    for (int32_t i = 0; i < other.m_count; ++i) {
        m_points[i] = other.m_points[i] ? new MsrPoint(*other.m_points[i]) : nullptr;
        m_count = i + 1;
    }
    if (other.m_pen)
        m_pen = new MsrPen(*other.m_pen);
}

MsrPointList::Stored MsrPointList::readStored(Ulv::PersistentReader& reader)
{
    Stored s {};
    s.points = reader.readArrayField<MsrPoint*>("PtList", nullptr);
    s.count = reader.readArrayLength("PtList", 0);
    s.closed = reader.readBool("Closed", false);
    s.pointSet = reader.readBool("PtSet", false);
    s.pen = reader.readOwnedObject<MsrPen>("Pen");
    s.objName = reader.readString("ObjName", nullptr);
    return s;
}

MsrPointList::MsrPointList(Ulv::PersistentReader& reader)
    : MsrPointList(reader, readStored(reader))
{
}

MsrPointList::MsrPointList(Ulv::PersistentReader& reader, const Stored& s)
    : MsrObject(s.objName, Adopt {})
    , m_points(s.points)
    , m_count(s.points != nullptr && s.count > 0 ? s.count : 0)
    , m_closed(s.closed)
    , m_pointSet(s.pointSet)
    , m_pen(s.pen)
{
    m_capacity = m_count;
    reader.callPostProcess();
}

void MsrPointList::postProcessRead(Ulv::PersistentReader& reader)
{
    dropRepeatedPointers(m_points, m_count);
    for (int32_t i = 0; i < m_count; ++i)
        reader.claimOwned(m_points[i], "MsrPointList");
}

MsrPointList::~MsrPointList()
{
    for (int32_t i = 0; i < m_count; ++i)
        delete m_points[i];
    delete[] m_points;
    delete m_pen;
}

void MsrPointList::definePersistentFields(Ulv::PersistentWriter& writer) const
{
    MsrObject::definePersistentFields(writer);
    writer.addPersistableArrayField<MsrPoint>("PtList");
    writer.addField<bool>("Closed");
    writer.addField<bool>("PtSet");
    writer.addField<MsrPen>("Pen");
}

void MsrPointList::writePersistentObject(Ulv::PersistentWriter& writer) const
{
    MsrObject::writePersistentObject(writer);
    writer.writeArrayField<MsrPoint*>("PtList", m_count > 0 ? m_points : nullptr, m_count);
    writer.writeBool("Closed", m_closed);
    writer.writeBool("PtSet", m_pointSet);
    writer.writeObject("Pen", m_pen);
}

void MsrPointList::setClosed(bool closed)
{
    m_closed = closed;
}

void MsrPointList::clear()
{
    for (int32_t i = 0; i < m_count; ++i) {
        delete m_points[i];
        m_points[i] = nullptr;
    }
    m_count = 0;
}

void MsrPointList::growFor(int32_t needed)
{
    if (needed <= m_capacity)
        return;
    int64_t capacity = static_cast<int64_t>(m_capacity) + std::max<int64_t>(kMinGrowth, m_capacity);
    if (capacity < needed)
        capacity = needed;
    if (capacity > INT32_MAX)
        capacity = INT32_MAX;
    if (capacity < needed)
        throw Ulv::IllegalStateException("MsrPointList::insert: full");
    auto** grown = new MsrPoint*[static_cast<size_t>(capacity)]();
    if (m_count > 0)
        std::memcpy(grown, m_points, sizeof(MsrPoint*) * static_cast<size_t>(m_count));
    delete[] m_points;
    m_points = grown;
    m_capacity = static_cast<int32_t>(capacity);
}

MsrPoint* MsrPointList::insert(int32_t index, const Ulv::Vec3& p, int32_t leapIndex)
{
    if (index < 0 || index > m_count)
        throw Ulv::IndexOutOfBoundsException("MsrPointList::operator[]");
    if (m_count == INT32_MAX)
        throw Ulv::IllegalStateException("MsrPointList::insert: full");
    growFor(m_count + 1);
    auto* point = new MsrPoint(Ulv::Vec3(p.x, p.y, p.z, p.isDerivative), static_cast<int16_t>(leapIndex));
    if (index < m_count)
        std::memmove(m_points + index + 1, m_points + index, sizeof(MsrPoint*) * static_cast<size_t>(m_count - index));
    m_points[index] = point;
    ++m_count;
    return point;
}

MsrPoint* MsrPointList::append(const Ulv::Vec3& p, int32_t leapIndex)
{
    return insert(m_count, p, leapIndex);
}

void MsrPointList::remove(int32_t index)
{
    if (index < 0 || index >= m_count)
        throw Ulv::IndexOutOfBoundsException("MsrPointList::remove");
    delete m_points[index];
    if (index + 1 < m_count)
        std::memmove(
            m_points + index, m_points + index + 1, sizeof(MsrPoint*) * static_cast<size_t>(m_count - index - 1));
    --m_count;
    m_points[m_count] = nullptr;
}

void MsrPointList::reverse()
{
    if (m_count == 0)
        return;
    for (int32_t i = 0, j = m_count - 1; i < j; ++i, --j)
        std::swap(m_points[i], m_points[j]);
    // The mark on a point belongs to the segment ending there; after reversal
    // that segment ends at the point before it.
    if (MsrPoint* last = m_points[m_count - 1])
        last->setFlags(static_cast<uint8_t>(last->flags() & ~MsrPoint::AutoTrimFlag));
    for (int32_t i = m_count - 1; i >= 1; --i) {
        MsrPoint* before = m_points[i - 1];
        MsrPoint* here = m_points[i];
        if (before == nullptr || here == nullptr)
            continue;
        if (before->flags() & MsrPoint::AutoTrimFlag) {
            before->setFlags(static_cast<uint8_t>(before->flags() & ~MsrPoint::AutoTrimFlag));
            here->setFlags(static_cast<uint8_t>(here->flags() | MsrPoint::AutoTrimFlag));
        }
    }
}

void MsrPointList::transform(const Ulv::Trf3& t)
{
    for (int32_t i = 0; i < m_count; ++i) {
        if (m_points[i])
            m_points[i]->transform(t);
    }
}

void MsrPointList::setPen(const MsrPen* pen)
{
    MsrPen* copy = pen ? new MsrPen(*pen) : nullptr;
    delete m_pen;
    m_pen = copy;
}

const MsrPoint& MsrPointList::at(int32_t index, const char* where) const
{
    if (index < 0 || index >= m_count)
        throw Ulv::IndexOutOfBoundsException(where);
    if (m_points[index] == nullptr)
        throw Ulv::IllegalStateException(where);
    return *m_points[index];
}

const MsrPoint& MsrPointList::operator[](int32_t index) const
{
    return at(index, "MsrPointList::operator[] const");
}

Ulv::Vec3& MsrPointList::getPnt(int32_t index)
{
    return const_cast<MsrPoint&>(at(index, "MsrPointList::getPnt")).point();
}

const Ulv::Vec3& MsrPointList::getPnt(int32_t index) const
{
    return at(index, "MsrPointList::getPnt const").point();
}

Ulv::Vec3 MsrPointList::getRawPnt(int32_t index) const
{
    return at(index, "MsrPointList::getRawPnt const").rawPoint();
}

std::optional<Ulv::Vec3> MsrPointList::centroid() const
{
    double sx = 0.0;
    double sy = 0.0;
    double sz = 0.0;
    int64_t n = 0;
    for (int32_t i = 0; i < m_count; ++i) {
        if (const MsrPoint* p = m_points[i]) {
            sx += p->point().x;
            sy += p->point().y;
            sz += p->point().z;
            ++n;
        }
    }
    if (n == 0)
        return std::nullopt;
    const double dn = static_cast<double>(n);
    return Ulv::Vec3(sx / dn, sy / dn, sz / dn);
}

bool MsrPointList::centroid(Ulv::Vec3& out) const
{
    const std::optional<Ulv::Vec3> c = centroid();
    if (!c)
        return false;
    out = *c;
    return true;
}

} // namespace TqnSD
