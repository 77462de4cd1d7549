#pragma once

// The survey record of a measurement taken in survey mode: the reference
// method with its reference points and the measured target points with their
// surface normals. It is no persisted object of its own: the measurement keeps
// it as the element "survey" of its XML archive.

#include <memory>
#include <vector>

#include "base/xml/XmlRapid.h"
#include "measurement/RefMethod.h"
#include "sketch/Point.h"

namespace TqnSD {

struct MsrSurveyTarget {
    Tqn::Point3D point;
    Tqn::Point3D normal;
};

struct MsrSurvey {
    // Never empty after reading.
    std::unique_ptr<MsrReferenceMethod> method;
    std::vector<MsrSurveyTarget> targetPoints;
};

// Target points closer than this squared distance (0.001 mm apart) are one.
inline constexpr double kSameTargetPointSquared = 1e-6;

// The templater's tap on a target point: the first entry closer to point
// than kSameTargetPointSquared is removed (the later ones move up); without
// one, the point is appended with a zero normal.
void toggleTargetPoint(std::vector<MsrSurveyTarget>& targets, const Tqn::Point3D& point);

// Fills the given "survey" element: "targetPoints", then the method element.
void writeSurveyXml(Tqn::XmlDocument& doc, Tqn::XmlNode* survey, const MsrSurvey& record);
// Builds a record from a "survey" element; Tqn::XmlReadError naming the failing
// node on any fault, with nothing half-built kept.
MsrSurvey readSurveyXml(const Tqn::XmlNode* survey);

} // namespace TqnSD
