/*
 * Stores an ordered list of owned points and carries out edits, copies, geometry and persistence
 * on it. New points come in through insert, which makes room with growFor before it hands the
 * point to m_points; append is the same call at the end. Single points are fetched through at,
 * which turns a bad index or an empty slot into an exception, while transform, reverse and
 * centroid step over empty slots. Loading runs the field table first and postProcessRead
 * afterwards.
 */
#include "measurement/MsrPointList.h"

#include <climits>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "base/Exceptions.h"
#include "base/persistence/FieldTable.h"
#include "base/persistence/PersistentReader.h"
#include "base/persistence/PersistentWriter.h"
#include "measurement/MsrPoint.h"
#include "measurement/calibration/MsrPen.h"

namespace TqnSD {

namespace {

// The first block; afterwards the array at least doubles, so that appending
// n points costs O(n) copies in total.
constexpr int32_t kMinGrowth = 64;

} // namespace

MsrPointList::MsrPointList() = default;

MsrPointList::MsrPointList(const MsrPointList& other)
    : MsrObject(other)
    , m_points(other.m_points)
    , m_closed(other.m_closed)
    , m_pointSet(other.m_pointSet)
    , m_pen(other.m_pen ? new MsrPen(*other.m_pen) : nullptr)
{
}

MsrPointList::MsrPointList(const MsrPen* pen)
    : m_pen(pen ? new MsrPen(*pen) : nullptr)
{
}

MsrPointList& MsrPointList::operator=(const MsrPointList& other)
{
    if (this == &other)
        return *this;
    const int32_t n = other.count();
    // Everything that can fail to allocate is made before anything changes.
    std::unique_ptr<MsrPen> pen(other.m_pen ? new MsrPen(*other.m_pen) : nullptr);
    if (m_points.capacity() < n)
        m_points.reserve(n);
    // Copies for the positions this list does not have yet. With 2 points here and 5 in other,
    // these are the copies of points 2, 3 and 4; an empty slot is carried over as null.
    std::vector<std::unique_ptr<MsrPoint>> added;
    for (int32_t i = count(); i < n; ++i)
        added.push_back(other.m_points[i] ? std::make_unique<MsrPoint>(*other.m_points[i]) : nullptr);
    setObjectName(other.objectName());
    while (count() > n)
        m_points.removeAt(count() - 1);
    // At this point count() covers only the positions both lists share, so the new points must not
    // be appended before this loop. Points assigned in place keep their address.
    for (int32_t i = 0; i < count(); ++i) {
        const MsrPoint* from = other.m_points[i];
        if (from == nullptr)
            m_points.replace(i, nullptr);
        else if (m_points[i] == nullptr)
            m_points.replace(i, std::make_unique<MsrPoint>(*from));
        else
            *m_points[i] = *from;
    }
    for (std::unique_ptr<MsrPoint>& point : added)
        m_points.append(std::move(point));
    m_closed = other.m_closed;
    m_pointSet = other.m_pointSet;
    // Ownership of the prepared copy passes to m_pen; a null copy leaves the list without a pen.
    m_pen.reset(pen.release());
    return *this;
}

MsrPointList::MsrPointList(Ulv::PersistentReader& reader)
    : MsrObject(reader)
{
    // The fields of the base are read before these, the same order in which writePersistentObject
    // writes them.
    fields().read(reader, *this);
    reader.callPostProcess();
}

const Ulv::FieldTable<MsrPointList>& MsrPointList::fields()
{
    using L = MsrPointList;
    static const auto table
        = Ulv::FieldTable<L>()
              // The points are claimed by the read hook; an empty list is written as null.
              .custom(
                  { "PtList" }, [](Ulv::PersistentWriter& w) { w.addPersistableArrayField<MsrPoint>("PtList"); },
                  [](Ulv::PersistentReader& r, L& l) { l.m_points = r.readOwnedObjects<MsrPoint>("PtList", nullptr); },
                  [](Ulv::PersistentWriter& w, const L& l) {
                      w.writeArrayField<MsrPoint*>("PtList", l.count() > 0 ? l.m_points.data() : nullptr, l.count());
                  })
              .value("Closed", &L::m_closed, false)
              .value("PtSet", &L::m_pointSet, false)
              .owned("Pen", &L::m_pen);
    return table;
}

void MsrPointList::postProcessRead(Ulv::PersistentReader& reader)
{
    // Repeats go first, so that the claim runs on a list already rid of them.
    m_points.dropRepeats(reader);
    m_points.claimAll(reader, "MsrPointList");
}

MsrPointList::~MsrPointList() = default;

void MsrPointList::definePersistentFields(Ulv::PersistentWriter& writer) const
{
    MsrObject::definePersistentFields(writer);
    fields().define(writer);
}

void MsrPointList::writePersistentObject(Ulv::PersistentWriter& writer) const
{
    MsrObject::writePersistentObject(writer);
    fields().write(writer, *this);
}

void MsrPointList::setClosed(bool closed)
{
    m_closed = closed;
}

void MsrPointList::clear()
{
    m_points.clear();
}

void MsrPointList::growFor(int32_t needed)
{
    const int32_t current = m_points.capacity();
    if (needed <= current)
        return;
    // Computed in 64 bits because doubling can pass the 32-bit range. Capacity 0 grows to 64, 64
    // to 128 and 100 to 200; from 1500000000 the doubled value is cut to INT32_MAX below.
    int64_t capacity = static_cast<int64_t>(current) + std::max<int64_t>(kMinGrowth, current);
    if (capacity < needed)
        capacity = needed;
    if (capacity > INT32_MAX)
        capacity = INT32_MAX;
    if (capacity < needed)
        throw Ulv::IllegalStateException("MsrPointList::insert: full");
    m_points.reserve(static_cast<int32_t>(capacity));
}

MsrPoint* MsrPointList::insert(int32_t index, const Ulv::Vec3& p, int32_t leapIndex)
{
    if (index < 0 || index > count())
        throw Ulv::IndexOutOfBoundsException("MsrPointList::operator[]");
    // Must precede the call to growFor, since count() + 1 would overflow for a full list.
    if (count() == INT32_MAX)
        throw Ulv::IllegalStateException("MsrPointList::insert: full");
    growFor(count() + 1);
    // The leap index keeps only its low 16 bits: 70000 becomes 4464 and 65535 becomes -1.
    auto point = std::make_unique<MsrPoint>(Ulv::Vec3(p.x, p.y, p.z, p.isDerivative), static_cast<int16_t>(leapIndex));
    // The address is taken before the move, which leaves point empty; the list owns the object
    // from then on.
    MsrPoint* inserted = point.get();
    m_points.insert(index, std::move(point));
    return inserted;
}

MsrPoint* MsrPointList::append(const Ulv::Vec3& p, int32_t leapIndex)
{
    return insert(count(), p, leapIndex);
}

void MsrPointList::remove(int32_t index)
{
    if (index < 0 || index >= count())
        throw Ulv::IndexOutOfBoundsException("MsrPointList::remove");
    m_points.removeAt(index);
}

void MsrPointList::reverse()
{
    const int32_t n = count();
    if (n == 0)
        return;
    for (int32_t i = 0, j = n - 1; i < j; ++i, --j)
        std::swap(m_points[i], m_points[j]);
    // The mark on a point belongs to the segment ending there; after reversal
    // that segment ends at the point before it.
    if (MsrPoint* last = m_points[n - 1])
        last->setFlags(static_cast<uint8_t>(last->flags() & ~MsrPoint::AutoTrimFlag));
    // Runs from the end so that each mark moves exactly one place; upwards, one mark would be
    // carried on to the last point. Take A, B, C, D with C marked for the segment B-C: the order
    // becomes D, C, B, A, and the mark passes from C to B, where the segment now ends.
    for (int32_t i = n - 1; i >= 1; --i) {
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
    for (MsrPoint* point : m_points) {
        if (point)
            point->transform(t);
    }
}

void MsrPointList::setPen(const MsrPen* pen)
{
    m_pen.reset(pen ? new MsrPen(*pen) : nullptr);
}

const MsrPoint& MsrPointList::at(int32_t index, const char* where) const
{
    if (index < 0 || index >= count())
        throw Ulv::IndexOutOfBoundsException(where);
    // Callers get a reference, so an empty slot has to be refused here; where becomes the text of
    // either exception and names the accessor that was used.
    if (m_points[index] == nullptr)
        throw Ulv::IllegalStateException(where);
    return *m_points[index];
}

const MsrPoint& MsrPointList::operator[](int32_t index) const
{
    return at(index, "MsrPointList::operator[] const");
}

MsrPoint& MsrPointList::operator[](int32_t index)
{
    // The cast only restores access the caller already has, because this overload is reached
    // through a non-const list.
    return const_cast<MsrPoint&>(at(index, "MsrPointList::operator[]"));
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
    // Empty slots count neither in the sums nor in n: x values 0 and 3 with an empty slot between
    // them give 1.5, not 1.
    for (const MsrPoint* p : m_points) {
        if (p) {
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
