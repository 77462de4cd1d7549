#pragma once

// Tube-check data: a measured bent tube, its master (design) tube, the
// tolerances that decide pass or fail and the transformations between them.
//
// The in-memory form is plain records and lists. On writing, the object builds
// a separate persisted form (three further persisted classes) and keeps it until
// the next write; on reading it converts that form back once the whole stream is
// read. The geometry of a tube (building it from master data, bends, rotations)
// lives with MsrTubeModel in TubeModel.cpp.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "base/geometry/Geometry.h"
#include "base/geometry/PGeometry.h"
#include "base/persistence/Owned.h"
#include "base/persistence/PArray.h"
#include "base/persistence/Persistable.h"

namespace Ulv {
template <class T> class FieldTable;
}

namespace TqnSD {

// A length, radius or angle equal to this is not set; the unset point has it in
// all three coordinates.
inline constexpr double kTubeUnset = -9999.0;

inline Ulv::Vec3 tubeUnsetPoint()
{
    return Ulv::Vec3(kTubeUnset, kTubeUnset, kTubeUnset);
}
// Points are compared with the unset point by distance, tolerance 1e-4.
bool isTubeUnset(const Ulv::Vec3& p);

// The rotation settings of the master-data editor ("TubeRotationType" in the
// group "Explorer"): bit 0 clockwise, bit 1 absolute. Process-wide; the editor
// sets them when it opens.
void setTubeRotationType(int32_t bits);
bool tubeRotationClockwise();
bool tubeRotationAbsolute();

// One straight section of a tube and the bend that follows it.
// Stored as 24 numbers: the seven points in this order, then the bend flag,
// radius and angle.
struct MsrTubeSection {
    // The fitted axis; after a bend is set, axisEnd is the end nearer its centre.
    Ulv::Vec3 axisStart;
    Ulv::Vec3 axisEnd;
    // Where the straight begins and ends: the bends' tangent points, or the
    // begin and end points of the tube.
    Ulv::Vec3 tangentStart;
    Ulv::Vec3 tangentEnd;
    // The bends' corners projected on the axis (or the tangent points).
    Ulv::Vec3 intersectionStart;
    Ulv::Vec3 intersectionEnd;
    // Of the following bend: (T2 - C) x (T1 - C), not normalised.
    Ulv::Vec3 bendNormal = tubeUnsetPoint();
    bool bendSet = false;
    double bendRadius = kTubeUnset;
    double bendAngle = kTubeUnset;
};

// One tube, measured or master. A master-data row is a list of doubles.
class MsrTubeModel {
public:
    using Row = std::vector<double>;

    double defaultBendRadius = kTubeUnset;
    double offsetStart = -2.5;
    double offsetEnd = -2.5;
    // Cached total length, kTubeUnset while not computed; every change of the
    // sections sets it back.
    double lengthCache = kTubeUnset;
    Ulv::Vec3 beginPoint = tubeUnsetPoint();
    std::vector<bool> skipBends;
    std::vector<double> forcedRadii; // negative: not forced
    std::vector<MsrTubeSection> sections;

    int32_t sectionCount() const { return static_cast<int32_t>(sections.size()); }
    // The forced radius of section i, kTubeUnset where the list has none.
    double forcedRadius(int32_t i) const;

    // Sum of the straights between their tangent points and of every set bend's
    // arc (forced radius when not negative, else bend radius; only r > 0).
    double computeTotalLength() const;
    // The total length, computed once and kept until a change.
    double length();

    // ---- editing while a tube is measured. Every change drops the kept length.
    // Keeps sections 0 to index; IndexOutOfBoundsException "MsrTubeModel::truncate"
    // for a negative index.
    void truncate(int32_t index);
    void addSection(const Ulv::Vec3& start, const Ulv::Vec3& end);
    // IndexOutOfBoundsException "MsrTubeModel::removeSection" outside the sections.
    void removeSection(int32_t index);
    // The tube's start on the first section: point projected on its axis and
    // moved outwards by offsetStart (the axis is turned to start near point);
    // an unset point starts it at the axis start. Kept for a first section
    // still to come.
    void setBeginPoint(const Ulv::Vec3& point);
    // The same at the end of the last section with offsetEnd; nothing without sections.
    void setEndPoint(const Ulv::Vec3& point);
    // The bend of centre and corner (corner may be unset) between section i
    // and i + 1; fitted takes the radius from the tangent points. False for a
    // degenerate bend. IndexOutOfBoundsException without section i + 1.
    bool setBend(int32_t i, bool fitted, const Ulv::Vec3& centre, const Ulv::Vec3& corner);

    // ---- geometry (IndexOutOfBoundsException "MsrTubeModel::<operation>" for
    // an index outside the sections, or without the next section where a bend
    // needs it)
    void resetSection(int32_t i);
    Ulv::Vec3 sectionCircle(int32_t i) const;
    // The radius section i's bend is drawn, measured and listed with: the forced radius
    // unless that is negative, else the bend's own; kTubeUnset when the section has no bend.
    double effectiveBendRadius(int32_t i) const;
    double angleToPrevious(int32_t i) const;
    bool computeBend(int32_t i, const Ulv::Vec3& centre, const Ulv::Vec3& intersection)
    {
        return setBend(i, true, centre, intersection);
    }
    void transform(const Ulv::Trf3& t);

    // False when the rows do not describe a valid tube (too short rows included).
    bool buildFromXyzTangent(const std::vector<Row>& rows);
    bool buildFromXyzIntersect(const std::vector<Row>& rows);
    bool buildFromLra(const std::vector<Row>& rows, bool tangentLengths);

private:
    void startBuild(int32_t count);
    double rotationOf(int32_t k) const;
};

// Plane through four points: centroid and unit normal (the right singular
// vector of the smallest singular value). False when the decomposition fails.
bool fitPlane(const Ulv::Vec3& p1, const Ulv::Vec3& p2, const Ulv::Vec3& p3, const Ulv::Vec3& p4, Ulv::Vec3& centroid,
    Ulv::Vec3& normal);

// The point of line a-b nearest to line c-d, written to point unless the lines
// are parallel; true when it lies within tol of the nearer defining point of
// each line.
bool intersectLines(
    const Ulv::Vec3& a, const Ulv::Vec3& b, const Ulv::Vec3& c, const Ulv::Vec3& d, double tol, Ulv::Vec3& point);

// Rebuilds model from axis end points, two (x, y, z) triples per section (a
// last odd triple is ignored): each pair of neighbours gets the bend whose
// tangent points are their inner ends. False for a section shorter than 0.1 or
// a bend without a plane.
bool setFromSectionEnds(MsrTubeModel& model, const std::vector<Ulv::Vec3>& points);

struct MsrTubeTolerance {
    enum Category : int32_t {
        TotalLength = 0,
        AZDistance,
        TangentPoint,
        IntersectionPoint,
        Length,
        IntersectionLength,
        Rotation,
        Angle,
        Radius,
        CategoryCount
    };

    int32_t category = TotalLength;
    std::vector<bool> selection; // empty: the whole tube
    double negative = 0.0;
    double positive = 0.0;

    // Both tolerances differ by less than 0.001.
    bool sameLimits(const MsrTubeTolerance& other) const;
    // The editor's text of a category ("" outside 0 to 8).
    static const char* categoryText(int32_t category);
};

class MsrTubeCheckDataPersistable;

class MsrTubeCheckData : public Ulv::Persistable {
public:
    MsrTubeCheckData();
    explicit MsrTubeCheckData(Ulv::PersistentReader& reader);
    MsrTubeCheckData(const MsrTubeCheckData& other);
    MsrTubeCheckData& operator=(const MsrTubeCheckData& other);
    ~MsrTubeCheckData() override;

    void definePersistentFields(Ulv::PersistentWriter& writer) const override;
    void writePersistentObject(Ulv::PersistentWriter& writer) const override;
    void postProcessRead(Ulv::PersistentReader& reader) override;

    void clearTolerances();
    // Adds or merges; false on a conflict with a tolerance already held.
    bool addTolerance(const MsrTubeTolerance& t);
    // Appends without merging (the reading conversion); false for a category
    // outside 0 to 8.
    bool appendTolerance(const MsrTubeTolerance& t);
    // IndexOutOfBoundsException "MsrTubeCheckData::tolerances" outside 0 to 8.
    const std::vector<MsrTubeTolerance>& tolerances(int32_t category) const;

    // Point kinds of pointDeviation.
    static constexpr int32_t kTangentPoints = 2;
    static constexpr int32_t kIntersectionPoints = 3;
    // The measured tube's begin (or end) point of one kind of section index,
    // taken through the comparison transform, minus the master tube's; zero for
    // another kind. IndexOutOfBoundsException "MsrTubeCheckData::pointDeviation"
    // for a section that either tube lacks (check data come from files).
    Ulv::Vec3 pointDeviation(int32_t kind, int32_t section, bool begin) const;

    // The transient persisted form (built by a write, or read).
    const MsrTubeCheckDataPersistable* persistedForm() const { return m_persisted.get(); }
    // The owner calls this from its end-of-read step (postProcessMain): the
    // read persisted form becomes the in-memory fields and is released. The
    // reading hook only checks the form: memory taken while the reader still
    // owns the objects would be lost if a later hook failed the read.
    void finishRead();
    void releasePersistedForm();

    double tubeRadius = 0.0;
    double wall = 0.0;
    MsrTubeModel measured;
    MsrTubeModel master;
    Ulv::Trf3 alignment;
    Ulv::Trf3 comparison;
    std::vector<int32_t> alignmentPoints;

private:
    static const Ulv::FieldTable<MsrTubeCheckData>& fields();

    std::array<std::vector<MsrTubeTolerance>, MsrTubeTolerance::CategoryCount> m_tolerances;
    // The persisted form is made from the fields at every write and must outlive the call
    // (the writer writes the referenced object after it), so a const write replaces it.
    mutable Ulv::Owned<MsrTubeCheckDataPersistable> m_persisted;
};

// ---- the persisted form

class MsrTubeModelPersistable : public Ulv::Persistable {
public:
    static constexpr int32_t kValuesPerSection = 24;
    // The most sections a tube stored without section values may claim; a bent tube of the
    // arm's reach has a few dozen.
    static constexpr int32_t kMaxSectionsWithoutValues = 100000;

    explicit MsrTubeModelPersistable(const MsrTubeModel& model);
    explicit MsrTubeModelPersistable(Ulv::PersistentReader& reader);
    ~MsrTubeModelPersistable() override = default;

    void definePersistentFields(Ulv::PersistentWriter& writer) const override;
    void writePersistentObject(Ulv::PersistentWriter& writer) const override;

    // IndexOutOfBoundsException when the stored counts do not fit the stored values.
    void check() const;
    // Replaces model's content (check first: it throws as check does).
    void convertTo(MsrTubeModel& model) const;

private:
    static const Ulv::FieldTable<MsrTubeModelPersistable>& fields();

public:
    double defaultBendRadius = kTubeUnset;
    double offsetStart = 0.0;
    double offsetEnd = 0.0;
    Ulv::Vec3 beginPoint = tubeUnsetPoint();
    int32_t sectionCount = 0;
    int32_t valuesPerSection = 0;
    Ulv::PArray<double> sectionValues;
    Ulv::PArray<bool> skipBends;
    Ulv::PArray<double> forcedRadii;
};

class MsrTubeCheckTolerancePersistable : public Ulv::Persistable {
public:
    MsrTubeCheckTolerancePersistable() = default;
    explicit MsrTubeCheckTolerancePersistable(const MsrTubeTolerance& t);
    explicit MsrTubeCheckTolerancePersistable(Ulv::PersistentReader& reader);
    MsrTubeCheckTolerancePersistable(const MsrTubeCheckTolerancePersistable& other) = default;
    ~MsrTubeCheckTolerancePersistable() override = default;

    void definePersistentFields(Ulv::PersistentWriter& writer) const override;
    void writePersistentObject(Ulv::PersistentWriter& writer) const override;

    MsrTubeTolerance toTolerance() const;

private:
    static const Ulv::FieldTable<MsrTubeCheckTolerancePersistable>& fields();

public:
    int32_t category = 0;
    Ulv::PArray<bool> selection;
    double negative = 0.0;
    double positive = 0.0;
};

class MsrTubeCheckDataPersistable : public Ulv::Persistable {
public:
    explicit MsrTubeCheckDataPersistable(const MsrTubeCheckData& data);
    explicit MsrTubeCheckDataPersistable(Ulv::PersistentReader& reader);
    MsrTubeCheckDataPersistable(const MsrTubeCheckDataPersistable&) = delete;
    MsrTubeCheckDataPersistable& operator=(const MsrTubeCheckDataPersistable&) = delete;
    ~MsrTubeCheckDataPersistable() override = default;

    void definePersistentFields(Ulv::PersistentWriter& writer) const override;
    void writePersistentObject(Ulv::PersistentWriter& writer) const override;

    // IndexOutOfBoundsException when a tube's stored counts do not fit its values.
    void check() const;
    // Fills data's in-memory fields from this form (check first).
    void convertTo(MsrTubeCheckData& data) const;

private:
    static const Ulv::FieldTable<MsrTubeCheckDataPersistable>& fields();

public:
    Ulv::Owned<MsrTubeModelPersistable> measuredTube;
    Ulv::Owned<MsrTubeModelPersistable> masterTube;
    Ulv::PArray<MsrTubeCheckTolerancePersistable> tolerances;
    Ulv::Owned<Ulv::PTrf3> alignmentTrf;
    Ulv::Owned<Ulv::PTrf3> comparisonTrf;
    Ulv::PArray<int32_t> alignmentPoints;
};

// Registers the four tube-check classes into a type set, in their fixed order.
void registerTubeCheckTypes(Ulv::PersistentTypeDef& set);

} // namespace TqnSD
