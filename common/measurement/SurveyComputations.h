#pragma once

// The pure computations of a survey: the special ways of measuring one point,
// the deviations of target and reference points, the deviation tables the
// survey keeps in the measurement and the base name of their exports. The
// alignment itself is the reference method's.

#include <optional>
#include <vector>

#include <QtCore/QString>

#include "measurement/RefMethod.h"
#include "measurement/Survey.h"
#include "sketch/Point.h"

namespace Ulv {
class Trf3;
}

namespace TqnSD {

class MsrDataModel;
class MsrOutputTable;

// One measured point of the survey, in device coordinates, with the radius of
// the probe that was current when it was taken (all millimetres).
struct SurveyPoint {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    double probeRadius = 0.0;

    Tqn::Point3D point() const { return { x, y, z }; }
};

// Which parts of the survey its starter offers.
struct SurveyOptions {
    bool withTargets = true;
    bool fourPoints = true;
    bool twoPointsInclino = true;
    bool connect321 = true;
    bool circleCenter = true;
    bool offsetCompensation = true;

    static SurveyOptions all() { return {}; }
    static SurveyOptions referenceOnly()
    {
        SurveyOptions o;
        o.withTargets = false;
        return o;
    }
    static SurveyOptions none() { return { false, false, false, false, false, false }; }
};

// The centre of the circle through a, b and c; none when they lie on a line.
std::optional<Tqn::Point3D> surveyCircleCenter(const Tqn::Point3D& a, const Tqn::Point3D& b, const Tqn::Point3D& c);

// The touched point t moved by the probe radius r along the normal of the plane
// through p1, p2, p3, to the side away from the device origin; none when the
// three points do not span a plane.
std::optional<Tqn::Point3D> surveyOffsetPoint(
    const Tqn::Point3D& p1, const Tqn::Point3D& p2, const Tqn::Point3D& p3, const Tqn::Point3D& t, double r);

// The measured points mapped by r (x, y, z only).
std::vector<Tqn::Point3D> surveyMapPoints(const std::vector<SurveyPoint>& measured, const Ulv::Trf3& r);

// Measured minus design for the first min(targets, measured) pairs; along the
// target's normal (as stored, not normalised) less the probe radius when the
// target has a direction.
std::vector<Tqn::Point3D> surveyTargetDeviations(
    const std::vector<SurveyPoint>& measured, const Ulv::Trf3& r, const std::vector<MsrSurveyTarget>& targets);

// Reference minus mapped measured point, pair by pair up to the shorter list.
std::vector<Tqn::Point3D> surveyReferenceDeviations(const MsrReferenceResult& fit);

// A table of ten columns: header row, then measured, reference, deviation and
// its length per row, every value in the display unit. A list shorter than the
// table leaves its cells empty.
MsrOutputTable surveyDeviationTable(const QString& title, const std::vector<Tqn::Point3D>& measured,
    const std::vector<Tqn::Point3D>& reference, const std::vector<Tqn::Point3D>& deviations);

// The two tables the survey stores under these names.
const char16_t* surveyTargetTableName();
const char16_t* surveyReferenceTableName();
MsrOutputTable surveyTargetTable(
    const std::vector<SurveyPoint>& measured, const Ulv::Trf3& r, const std::vector<MsrSurveyTarget>& targets);
MsrOutputTable surveyReferenceTable(const MsrReferenceResult& fit);

// True when the transformation differs from the identity in any of its twelve
// values (exact comparison).
bool surveyIsReferenced(const Ulv::Trf3& userTransformation);

// Project + "_" + Name + "_" + "target" or "reference": the base name of a
// deviation export. Path separators and control characters of the
// measurement's texts become "_", so the name never leaves the folder chosen.
QString surveyExportName(const QString& project, const QString& name, bool targets);
QString surveyExportName(const MsrDataModel& measurement, bool targets);

// The mismatch as the survey shows it: a length with its unit in the field
// application's number format.
QString surveyMismatchText(double mm);

} // namespace TqnSD
