/*
 * Holds the data of a tube check, with its measured and master tubes, tolerances and transforms,
 * and converts it to and from a stored form. Writing builds a MsrTubeCheckDataPersistable snapshot
 * of the live data and stores that; reading restores the snapshot, checks its counts, and leaves
 * the live data unfilled until finishRead converts it and drops the snapshot. Each stored class
 * has one static field table that serves declaring, writing and reading. Tolerances sit in one
 * list per category, where addTolerance merges and refuses while appendTolerance stores as given.
 */
#include "measurement/TubeCheckData.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <string>

#include "base/Exceptions.h"
#include "base/Numbers.h"
#include "base/persistence/FieldTable.h"
#include "base/persistence/PersistentReader.h"
#include "base/persistence/PersistentWriter.h"

namespace TqnSD {

namespace {

// Shared by the whole process and atomic, so it can be set in one thread and read in another. Bit
// 0 means clockwise and bit 1 absolute; the initial 0 means neither.
std::atomic<int32_t> g_rotationType { 0 };

Ulv::Vec3 asPoint(double x, double y, double z)
{
    return Ulv::Vec3(x, y, z, false);
}

} // namespace

bool isTubeUnset(const Ulv::Vec3& p)
{
    // Compares by distance, so a marker point whose coordinates changed slightly through rounding
    // is still recognised. The copy takes the coordinates alone and leaves the flag of p behind.
    return Ulv::Vec3(p.x, p.y, p.z).distance(tubeUnsetPoint()) <= 1e-4;
}

void setTubeRotationType(int32_t bits)
{
    // Bits above the lowest two are dropped: 6 is stored as 2, which is absolute and not
    // clockwise.
    g_rotationType.store(bits & 3);
}
bool tubeRotationClockwise()
{
    return (g_rotationType.load() & 1) != 0;
}
bool tubeRotationAbsolute()
{
    return (g_rotationType.load() & 2) != 0;
}

// ---------------------------------------------------------------- MsrTubeModel (data)

double MsrTubeModel::forcedRadius(int32_t i) const
{
    // The negative test has to come first, because the cast would turn a negative index into a
    // huge one. forcedRadii may be shorter than the section list, and bends past its end count as
    // not forced.
    if (i < 0 || static_cast<size_t>(i) >= forcedRadii.size())
        return kTubeUnset;
    return forcedRadii[static_cast<size_t>(i)];
}

// Adds the straight between the tangent points of each section and the arc of its bend, working
// from the sections each time without consulting lengthCache.
double MsrTubeModel::computeTotalLength() const
{
    double total = 0.0;
    for (int32_t i = 0; i < sectionCount(); ++i) {
        const MsrTubeSection& s = sections[static_cast<size_t>(i)];
        total += s.tangentStart.distance(s.tangentEnd);
        // The arc is radius times angle, so bendAngle has to be in radians: radius 50 and angle
        // 1.5708 add about 78.54. A radius of zero or below adds no arc.
        const double r = effectiveBendRadius(i);
        if (r > 0.0)
            total += r * s.bendAngle;
    }
    return total;
}

// ---------------------------------------------------------------- MsrTubeTolerance

bool MsrTubeTolerance::sameLimits(const MsrTubeTolerance& other) const
{
    // Category and selection play no part. Limits of 0.5 and 0.5005 count as the same, 0.5 and
    // 0.502 do not.
    return std::fabs(negative - other.negative) < 0.001 && std::fabs(positive - other.positive) < 0.001;
}

const char* MsrTubeTolerance::categoryText(int32_t category)
{
    // Indexed by category number, so the order of the texts must follow the category values. A
    // category added without a text here would leave a null pointer in its place.
    static const char* const texts[CategoryCount] = { "Total tube length", "A-Z distance", "Tangent point",
        "Intersection point", "Length", "Intersection length", "Rotation", "Angle", "Radius" };
    return category >= 0 && category < CategoryCount ? texts[category] : "";
}

// ---------------------------------------------------------------- MsrTubeCheckData

MsrTubeCheckData::MsrTubeCheckData() = default;

// Allocates nothing of its own: should the read fail later, the reader releases
// this object's storage without running its destructor.
MsrTubeCheckData::MsrTubeCheckData(Ulv::PersistentReader& reader)
{
    // Fills the two radii fields and m_persisted; the tubes, transforms and tolerances keep their
    // defaults until finishRead.
    fields().read(reader, *this);
    reader.callPostProcess();
}

const Ulv::FieldTable<MsrTubeCheckData>& MsrTubeCheckData::fields()
{
    using D = MsrTubeCheckData;
    // Built once, at the first call, and shared from then on. The names are those used in the
    // stream, so a renamed field would no longer match data already written.
    static const auto table
        = Ulv::FieldTable<D>()
              .value("TubeRadius", &D::tubeRadius, 0.0)
              .value("Wall", &D::wall, 0.0)
              // Written from a persisted form made at every write; read back as that form.
              .custom(
                  { "TemporaryData" },
                  [](Ulv::PersistentWriter& w) { w.addField<MsrTubeCheckDataPersistable>("TemporaryData"); },
                  [](Ulv::PersistentReader& r, D& d) {
                      // A null result is allowed: postProcessRead and finishRead then skip their
                      // work.
                      d.m_persisted = r.readOwned<MsrTubeCheckDataPersistable>("TemporaryData", nullptr);
                  },
                  [](Ulv::PersistentWriter& w, const D& d) {
                      // The snapshot is taken at this moment and replaces any earlier one. It
                      // stays owned by d after the write until releasePersistedForm drops it.
                      // Because this changes m_persisted on a const object, two writes of the same
                      // object must not overlap.
                      d.m_persisted = Ulv::makeOwned<MsrTubeCheckDataPersistable>(d);
                      w.writeObject("TemporaryData", d.m_persisted.get());
                  });
    return table;
}

// Leaves out m_persisted, so a copy taken between reading and finishRead lacks the loaded tubes. A
// new data member has to be added both here and in operator=.
MsrTubeCheckData::MsrTubeCheckData(const MsrTubeCheckData& other)
    : Ulv::Persistable(other)
    , tubeRadius(other.tubeRadius)
    , wall(other.wall)
    , measured(other.measured)
    , master(other.master)
    , alignment(other.alignment)
    , comparison(other.comparison)
    , alignmentPoints(other.alignmentPoints)
    , m_tolerances(other.m_tolerances)
{
}

MsrTubeCheckData& MsrTubeCheckData::operator=(const MsrTubeCheckData& other)
{
    // As in the copy constructor, the snapshot is not carried over; the target keeps its own
    // m_persisted as it was.
    if (this != &other) {
        tubeRadius = other.tubeRadius;
        wall = other.wall;
        measured = other.measured;
        master = other.master;
        alignment = other.alignment;
        comparison = other.comparison;
        alignmentPoints = other.alignmentPoints;
        m_tolerances = other.m_tolerances;
    }
    return *this;
}

MsrTubeCheckData::~MsrTubeCheckData() = default;

void MsrTubeCheckData::releasePersistedForm()
{
    // Must not run between reading and finishRead, since the snapshot is then the sole holder of
    // the loaded data.
    m_persisted.reset();
}

void MsrTubeCheckData::definePersistentFields(Ulv::PersistentWriter& writer) const
{
    fields().define(writer);
}

void MsrTubeCheckData::writePersistentObject(Ulv::PersistentWriter& writer) const
{
    fields().write(writer, *this);
}

void MsrTubeCheckData::postProcessRead(Ulv::PersistentReader&)
{
    // Checks the counts while the read is still under way, so a damaged stream fails there by
    // exception and not later in finishRead.
    if (m_persisted)
        m_persisted->check();
}

// Second half of loading, to be called once the read is complete. Releasing the snapshot
// afterwards makes a repeated call do nothing; otherwise convertTo would append every tolerance a
// second time.
void MsrTubeCheckData::finishRead()
{
    if (m_persisted)
        m_persisted->convertTo(*this);
    releasePersistedForm();
}

void MsrTubeCheckData::clearTolerances()
{
    // Empties the lists but keeps one per category, so the category number remains a valid index.
    for (auto& list : m_tolerances)
        list.clear();
}

const std::vector<MsrTubeTolerance>& MsrTubeCheckData::tolerances(int32_t category) const
{
    // Throws where appendTolerance and addTolerance return false, because there is no list to
    // refer to. The returned reference is to the live list and shows later changes.
    if (category < 0 || category >= MsrTubeTolerance::CategoryCount)
        throw Ulv::IndexOutOfBoundsException("MsrTubeCheckData::tolerances");
    return m_tolerances[static_cast<size_t>(category)];
}

// Stores t without merging or looking for conflicts. convertTo relies on this to restore the lists
// entry by entry as they were saved.
bool MsrTubeCheckData::appendTolerance(const MsrTubeTolerance& t)
{
    if (t.category < 0 || t.category >= MsrTubeTolerance::CategoryCount)
        return false;
    m_tolerances[static_cast<size_t>(t.category)].push_back(t);
    return true;
}

// Merges t into entries with the same limits, and refuses it when a section it selects already has
// other limits. With sections 0 and 2 held at 0.5, adding section 1 at 0.5 extends that entry to
// all three, while adding section 2 at 0.3 returns false.
bool MsrTubeCheckData::addTolerance(const MsrTubeTolerance& t)
{
    if (t.category < 0 || t.category >= MsrTubeTolerance::CategoryCount)
        return false;
    std::vector<MsrTubeTolerance>& list = m_tolerances[static_cast<size_t>(t.category)];
    // An empty selection stands for the whole tube. It is stored when the category has no entry
    // yet; otherwise the result just tells whether its limits equal those of the first entry, and
    // nothing is added.
    const bool wholeTube = t.selection.empty();
    if (wholeTube) {
        if (list.empty()) {
            list.push_back(t);
            return true;
        }
        return t.sameLimits(list.front());
    }
    bool merged = false;
    for (MsrTubeTolerance& e : list) {
        if (e.sameLimits(t)) {
            // Sections past the end of a selection count as not selected, so the entry is padded
            // with false before the flags of t are merged. Without this the loop below would index
            // past its end.
            if (e.selection.size() < t.selection.size())
                e.selection.resize(t.selection.size(), false);
            for (size_t k = 0; k < t.selection.size(); ++k) {
                if (t.selection[k])
                    e.selection[k] = true;
            }
            merged = true;
            // The loop goes on after a merge, because a later entry with other limits may still
            // clash with t.
            continue;
        }
        // Past the end of the shorter selection one side selects nothing, so no clash is possible
        // there.
        const size_t common = std::min(e.selection.size(), t.selection.size());
        for (size_t k = 0; k < common; ++k) {
            if (e.selection[k] && t.selection[k])
                return false;
        }
    }
    if (!merged)
        list.push_back(t);
    return true;
}

// ---------------------------------------------------------------- MsrTubeModelPersistable

MsrTubeModelPersistable::MsrTubeModelPersistable(const MsrTubeModel& model)
    : defaultBendRadius(model.defaultBendRadius)
    , offsetStart(model.offsetStart)
    , offsetEnd(model.offsetEnd)
    , beginPoint(model.beginPoint)
    , sectionCount(model.sectionCount())
    , valuesPerSection(kValuesPerSection)
{
    // Flattens each section into 24 numbers: seven points of three coordinates at offsets 0 to 20,
    // then bendSet, bendRadius and bendAngle at 21 to 23. convertTo reads by these offsets, so the
    // order here and there must change together.
    for (const MsrTubeSection& s : model.sections) {
        for (const Ulv::Vec3* p : { &s.axisStart, &s.axisEnd, &s.tangentStart, &s.tangentEnd, &s.intersectionStart,
                 &s.intersectionEnd, &s.bendNormal }) {
            sectionValues.add(p->x);
            sectionValues.add(p->y);
            sectionValues.add(p->z);
        }
        sectionValues.add(s.bendSet ? 1.0 : 0.0);
        sectionValues.add(s.bendRadius);
        sectionValues.add(s.bendAngle);
    }
    for (bool b : model.skipBends)
        skipBends.add(b);
    for (double r : model.forcedRadii)
        forcedRadii.add(r);
}

// The three lists are read by their own constructors; the table reads the rest.
MsrTubeModelPersistable::MsrTubeModelPersistable(Ulv::PersistentReader& reader)
    : sectionValues(reader, "Sections")
    , skipBends(reader, "SkipBends")
    , forcedRadii(reader, "ForcedRadii")
{
    fields().read(reader, *this);
}

namespace {

// A list field of the tube forms: declared and written by the list, read by the list's own
// constructor (so the table reads nothing for it).
template <class E> void defineList(Ulv::PersistentWriter& w, const char* name)
{
    // The empty list exists just to call its member function, so a list's declaration and its data
    // both come from PArray and cannot drift apart.
    Ulv::PArray<E>(0).definePersistentFields(w, name);
}

} // namespace

const Ulv::FieldTable<MsrTubeModelPersistable>& MsrTubeModelPersistable::fields()
{
    using M = MsrTubeModelPersistable;
    // Both counts default to 0, so a stream that lacks them reads as a tube without sections.
    static const auto table
        = Ulv::FieldTable<M>()
              .value("DefaultBendRadius", &M::defaultBendRadius, kTubeUnset)
              .value("OffsetStart", &M::offsetStart, 0.0)
              .value("OffsetEnd", &M::offsetEnd, 0.0)
              // One point in three fields.
              .custom(
                  { "BeginPointX", "BeginPointY", "BeginPointZ" },
                  [](Ulv::PersistentWriter& w) {
                      w.addField<double>("BeginPointX");
                      w.addField<double>("BeginPointY");
                      w.addField<double>("BeginPointZ");
                  },
                  [](Ulv::PersistentReader& r, M& m) {
                      // Each coordinate falls back to kTubeUnset by itself, so a partly stored
                      // point keeps the coordinates that are present.
                      const double x = r.readDouble("BeginPointX", kTubeUnset);
                      const double y = r.readDouble("BeginPointY", kTubeUnset);
                      const double z = r.readDouble("BeginPointZ", kTubeUnset);
                      m.beginPoint = asPoint(x, y, z);
                  },
                  [](Ulv::PersistentWriter& w, const M& m) {
                      w.writeDouble("BeginPointX", m.beginPoint.x);
                      w.writeDouble("BeginPointY", m.beginPoint.y);
                      w.writeDouble("BeginPointZ", m.beginPoint.z);
                  })
              .value("SectionCount", &M::sectionCount, 0)
              .value("ValuesPerSection", &M::valuesPerSection, 0)
              .custom(
                  { "Sections" }, [](Ulv::PersistentWriter& w) { defineList<double>(w, "Sections"); }, nullptr,
                  [](Ulv::PersistentWriter& w, const M& m) { m.sectionValues.writePersistentObject(w, "Sections"); })
              .custom(
                  { "SkipBends" }, [](Ulv::PersistentWriter& w) { defineList<bool>(w, "SkipBends"); }, nullptr,
                  [](Ulv::PersistentWriter& w, const M& m) { m.skipBends.writePersistentObject(w, "SkipBends"); })
              .custom(
                  { "ForcedRadii" }, [](Ulv::PersistentWriter& w) { defineList<double>(w, "ForcedRadii"); }, nullptr,
                  [](Ulv::PersistentWriter& w, const M& m) { m.forcedRadii.writePersistentObject(w, "ForcedRadii"); });
    return table;
}

void MsrTubeModelPersistable::definePersistentFields(Ulv::PersistentWriter& writer) const
{
    fields().define(writer);
}

void MsrTubeModelPersistable::writePersistentObject(Ulv::PersistentWriter& writer) const
{
    fields().write(writer, *this);
}

// The counts come from the file: every section must have its values in the
// stored array, counted in 64 bits, before anything is allocated for them. A
// tube stored with fewer values per section than a section needs keeps empty
// sections: only their number is bounded, since no stored array bounds it.
void MsrTubeModelPersistable::check() const
{
    const int64_t stored = sectionValues.count();
    const int64_t perSection = valuesPerSection;
    // With 24 values per section, 3 sections need 72 stored numbers and 71 are refused. The
    // product needs 64 bits: 200,000,000 sections of 24 values make 4,800,000,000, which does not
    // fit in 32. More values per section than needed are accepted.
    if (sectionCount < 0
        || (perSection >= kValuesPerSection ? int64_t(sectionCount) * perSection > stored
                                            : sectionCount > kMaxSectionsWithoutValues))
        throw Ulv::IndexOutOfBoundsException("MsrTubeModelPersistable::check: Sections");
}

void MsrTubeModelPersistable::convertTo(MsrTubeModel& model) const
{
    // Repeated here because the resize and the indexing below rely on these bounds, and callers
    // can reach this method without an earlier check.
    check();
    const int64_t perSection = valuesPerSection;

    // Built aside and moved into model at the end, so an exception on the way leaves the caller's
    // tube as it was.
    MsrTubeModel result;
    result.defaultBendRadius = defaultBendRadius;
    result.offsetStart = offsetStart;
    result.offsetEnd = offsetEnd;
    result.beginPoint = asPoint(beginPoint.x, beginPoint.y, beginPoint.z);
    // The length is not part of the stored form, so the cache starts out unset.
    result.lengthCache = kTubeUnset;
    result.sections.resize(static_cast<size_t>(sectionCount));
    result.skipBends.reserve(static_cast<size_t>(skipBends.count()));
    // The lengths of skipBends and forcedRadii are taken as stored and need not equal the section
    // count.
    for (int32_t i = 0; i < skipBends.count(); ++i)
        result.skipBends.push_back(skipBends[i]);
    result.forcedRadii.reserve(static_cast<size_t>(forcedRadii.count()));
    for (int32_t i = 0; i < forcedRadii.count(); ++i)
        result.forcedRadii.push_back(forcedRadii[i]);
    if (perSection >= kValuesPerSection) {
        for (int32_t j = 0; j < sectionCount; ++j) {
            // Steps by the stored width and not by kValuesPerSection, so longer records are read
            // correctly and their extra values skipped: at 26 values per section, section 2 starts
            // at 52. The narrowing below cannot lose bits, since check keeps the index under the
            // array's count.
            const int64_t base = int64_t(j) * perSection;
            auto v = [&](int64_t k) { return sectionValues[static_cast<int32_t>(base + k)]; };
            auto p = [&](int64_t k) { return asPoint(v(k), v(k + 1), v(k + 2)); };
            MsrTubeSection& s = result.sections[static_cast<size_t>(j)];
            s.axisStart = p(0);
            s.axisEnd = p(3);
            s.tangentStart = p(6);
            s.tangentEnd = p(9);
            s.intersectionStart = p(12);
            s.intersectionEnd = p(15);
            s.bendNormal = p(18);
            // The constructor stores exactly 1.0 or 0.0, so an exact comparison is enough; other
            // non-zero values also read as set.
            s.bendSet = !Ulv::exactlyEqual(v(21), 0.0);
            s.bendRadius = v(22);
            s.bendAngle = v(23);
        }
    }
    model = std::move(result);
}

// ---------------------------------------------------------------- MsrTubeCheckTolerancePersistable

MsrTubeCheckTolerancePersistable::MsrTubeCheckTolerancePersistable(const MsrTubeTolerance& t)
    : category(t.category)
    , negative(t.negative)
    , positive(t.positive)
{
    for (bool b : t.selection)
        selection.add(b);
}

// The selection is read by its own constructor; the table reads the rest.
MsrTubeCheckTolerancePersistable::MsrTubeCheckTolerancePersistable(Ulv::PersistentReader& reader)
    : selection(reader, "ToleranceSelection")
{
    fields().read(reader, *this);
}

const Ulv::FieldTable<MsrTubeCheckTolerancePersistable>& MsrTubeCheckTolerancePersistable::fields()
{
    using T = MsrTubeCheckTolerancePersistable;
    // Fields absent from the stream give category 0 and limits of 0.
    static const auto table
        = Ulv::FieldTable<T>()
              .value("ToleranceAppliesTo", &T::category, 0)
              .custom(
                  { "ToleranceSelection" }, [](Ulv::PersistentWriter& w) { defineList<bool>(w, "ToleranceSelection"); },
                  nullptr,
                  [](Ulv::PersistentWriter& w, const T& t) {
                      t.selection.writePersistentObject(w, "ToleranceSelection");
                  })
              .value("ToleranceNegative", &T::negative, 0.0)
              .value("TolerancePositive", &T::positive, 0.0);
    return table;
}

void MsrTubeCheckTolerancePersistable::definePersistentFields(Ulv::PersistentWriter& writer) const
{
    fields().define(writer);
}

void MsrTubeCheckTolerancePersistable::writePersistentObject(Ulv::PersistentWriter& writer) const
{
    fields().write(writer, *this);
}

MsrTubeTolerance MsrTubeCheckTolerancePersistable::toTolerance() const
{
    MsrTubeTolerance t;
    // Handed on unchecked; convertTo tests the category before it calls this method.
    t.category = category;
    t.negative = negative;
    t.positive = positive;
    t.selection.reserve(static_cast<size_t>(selection.count()));
    for (int32_t i = 0; i < selection.count(); ++i)
        t.selection.push_back(selection[i]);
    return t;
}

// ---------------------------------------------------------------- MsrTubeCheckDataPersistable

MsrTubeCheckDataPersistable::MsrTubeCheckDataPersistable(const MsrTubeCheckData& data)
    : measuredTube(Ulv::makeOwned<MsrTubeModelPersistable>(data.measured))
    , masterTube(Ulv::makeOwned<MsrTubeModelPersistable>(data.master))
    , alignmentTrf(Ulv::makeOwned<Ulv::PTrf3>(data.alignment))
    , comparisonTrf(Ulv::makeOwned<Ulv::PTrf3>(data.comparison))
{
    // All categories go into one flat list, where each entry carries its own category. Two
    // tolerances of category 0 and one of category 6 are stored as 0, 0, 6. The order within a
    // category is kept, so appending on load rebuilds the same lists.
    for (int32_t c = 0; c < MsrTubeTolerance::CategoryCount; ++c) {
        for (const MsrTubeTolerance& t : data.tolerances(c))
            tolerances.add(MsrTubeCheckTolerancePersistable(t));
    }
    for (int32_t p : data.alignmentPoints)
        alignmentPoints.add(p);
}

// The two lists are read by their own constructors; the table reads the rest. The references
// own their objects: a damaged stream that names one object under two of them fails the read.
MsrTubeCheckDataPersistable::MsrTubeCheckDataPersistable(Ulv::PersistentReader& reader)
    : tolerances(reader, "Tolerances")
    , alignmentPoints(reader, "AlignmentPoints")
{
    fields().read(reader, *this);
}

const Ulv::FieldTable<MsrTubeCheckDataPersistable>& MsrTubeCheckDataPersistable::fields()
{
    using D = MsrTubeCheckDataPersistable;
    // The owned objects default to null when absent, and check and convertTo treat null as nothing
    // to do, so such a field leaves the target's value alone.
    static const auto table
        = Ulv::FieldTable<D>()
              .owned("MeasuredTube", &D::measuredTube, nullptr)
              .owned("MasterTube", &D::masterTube, nullptr)
              .custom(
                  { "Tolerances" },
                  [](Ulv::PersistentWriter& w) { defineList<MsrTubeCheckTolerancePersistable>(w, "Tolerances"); },
                  nullptr,
                  [](Ulv::PersistentWriter& w, const D& d) { d.tolerances.writePersistentObject(w, "Tolerances"); })
              .owned("AlignmentTrf", &D::alignmentTrf, nullptr)
              .owned("ComparisonTrf", &D::comparisonTrf, nullptr)
              .custom(
                  { "AlignmentPoints" }, [](Ulv::PersistentWriter& w) { defineList<int32_t>(w, "AlignmentPoints"); },
                  nullptr,
                  [](Ulv::PersistentWriter& w, const D& d) {
                      d.alignmentPoints.writePersistentObject(w, "AlignmentPoints");
                  });
    return table;
}

void MsrTubeCheckDataPersistable::definePersistentFields(Ulv::PersistentWriter& writer) const
{
    fields().define(writer);
}

void MsrTubeCheckDataPersistable::writePersistentObject(Ulv::PersistentWriter& writer) const
{
    fields().write(writer, *this);
}

void MsrTubeCheckDataPersistable::check() const
{
    // The section counts inside the two tubes are what needs checking here; a tube that was not
    // stored is passed over.
    if (measuredTube)
        measuredTube->check();
    if (masterTube)
        masterTube->check();
}

void MsrTubeCheckDataPersistable::convertTo(MsrTubeCheckData& data) const
{
    // Both tubes are checked before data is touched. Otherwise a damaged master tube would be
    // noticed after the measured one had already been replaced.
    check();
    if (measuredTube)
        measuredTube->convertTo(data.measured);
    if (masterTube)
        masterTube->convertTo(data.master);
    // Tolerances of a category outside 0 to 8 belong to no list and are dropped.
    for (int32_t i = 0; i < tolerances.count(); ++i) {
        const MsrTubeCheckTolerancePersistable& t = tolerances[i];
        // Tolerances are appended to what data already holds, unlike the alignment points, which
        // are replaced. The target's tolerance lists should therefore be empty beforehand, as they
        // are in a freshly read object.
        if (t.category >= 0 && t.category < MsrTubeTolerance::CategoryCount)
            data.appendTolerance(t.toTolerance());
    }
    // The cast picks the plain transform out of its persistable wrapper, so data receives a copy
    // and keeps no tie to the snapshot.
    if (alignmentTrf)
        data.alignment = static_cast<const Ulv::Trf3&>(*alignmentTrf);
    if (comparisonTrf)
        data.comparison = static_cast<const Ulv::Trf3&>(*comparisonTrf);
    data.alignmentPoints.clear();
    data.alignmentPoints.reserve(static_cast<size_t>(alignmentPoints.count()));
    for (int32_t i = 0; i < alignmentPoints.count(); ++i)
        data.alignmentPoints.push_back(alignmentPoints[i]);
}

void registerTubeCheckTypes(Ulv::PersistentTypeDef& set)
{
    // The nested forms are registered as well as the outer class, as each is stored as an object
    // of its own type. The names belong to the stored format and have to stay unchanged for
    // existing data to be recognised.
    set.addType<MsrTubeCheckData>("dravik.tracelon8.MsrTubeCheckData");
    set.addType<MsrTubeCheckDataPersistable>("dravik.tracelon8.MsrTubeCheckDataPersistable");
    set.addType<MsrTubeModelPersistable>("dravik.tracelon8.MsrTubeModelPersistable");
    set.addType<MsrTubeCheckTolerancePersistable>("dravik.tracelon8.MsrTubeCheckTolerancePersistable");
}

// Gives measured minus master for one end of a section, after comparison has moved the measured
// point. A moved point at (10.2, 0, 0) against a master point at (10, 0, 0) gives (0.2, 0, 0).
Ulv::Vec3 MsrTubeCheckData::pointDeviation(int32_t kind, int32_t section, bool begin) const
{
    // Tested before the section, so an unknown kind returns a default vector even when the section
    // number is out of range.
    if (kind != kTangentPoints && kind != kIntersectionPoints)
        return Ulv::Vec3();
    // The section must exist in both tubes, which may differ in their number of sections.
    if (section < 0 || section >= measured.sectionCount() || section >= master.sectionCount())
        throw Ulv::IndexOutOfBoundsException("MsrTubeCheckData::pointDeviation");
    const auto pick = [&](const MsrTubeSection& s) {
        if (kind == kTangentPoints)
            return begin ? s.tangentStart : s.tangentEnd;
        return begin ? s.intersectionStart : s.intersectionEnd;
    };
    Ulv::Vec3 p = pick(measured.sections[static_cast<size_t>(section)]);
    // Works on a copy, so the stored section stays as it is. The flag is cleared before the
    // transform so that p is handled as a position and not as a direction.
    p.isDerivative = false;
    comparison.apply(p);
    const Ulv::Vec3 q = pick(master.sections[static_cast<size_t>(section)]);
    return Ulv::Vec3(p.x - q.x, p.y - q.y, p.z - q.z, false);
}

} // namespace TqnSD
