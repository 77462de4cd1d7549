/*
 * Turns a survey record into the children of its XML element and back. Writing puts the target
 * points first, then one element named after the concrete type of the reference method; reading
 * looks for those names to decide which class to build. The names are the only link between the
 * two directions, so a new method type needs a branch in both. Reading reports faults by exception
 * while the record is still a local value. toggleTargetPoint works apart from the XML, on the list
 * in memory.
 */
#include "measurement/Survey.h"

#include <string>

#include "base/xml/XmlHelpers.h"
#include "sketch/CurveListXml.h"
#include "sketch/GeometryXml.h"

namespace TqnSD {

namespace {

void writePoint(Tqn::XmlDocument& doc, Tqn::XmlNode* parent, const char* name, const Tqn::Point3D& p)
{
    Tqn::xmlWritePoint3D(doc, Tqn::xmlAppendChild(doc, parent, name), p);
}

Tqn::Point3D readPoint(const Tqn::XmlNode* parent, const char* name)
{
    const Tqn::XmlNode* node = Tqn::xmlChild(parent, name);
    return Tqn::xmlReadPoint3D(node);
}

std::vector<Tqn::Point3D> readReferencePoints(const Tqn::XmlNode* method)
{
    Tqn::xmlCheckVersion(method);
    const Tqn::XmlNode* list = Tqn::xmlChild(method, "referencePoints");
    Tqn::xmlCheckVersion(list);
    std::vector<Tqn::Point3D> points;
    Tqn::xmlReadPoint3DList(list, points);
    return points;
}

// Stricter than readReferencePoints: the "size" attribute must say 2 and exactly two "elem"
// children must be there. readSurveyXml relies on this, as it takes points[0] and points[1]
// without looking at the length.
std::vector<Tqn::Point3D> readInclinoPoints(const Tqn::XmlNode* method)
{
    Tqn::xmlCheckVersion(method);
    const Tqn::XmlNode* list = Tqn::xmlChild(method, "referencePoints");
    Tqn::xmlCheckVersion(list);
    const Tqn::XmlAttribute* size = Tqn::xmlAttribute(list, "size");
    bool two = false;
    try {
        two = Tqn::xmlReadUInt64(size) == 2;
    }
    catch (const Tqn::XmlReadError&) {
        // A size that is no number counts as a wrong one, so both cases end in the same error.
        two = false;
    }
    if (!two)
        throw Tqn::XmlReadError::at(size, Tqn::XmlReadError::BadAttributeText, "2");
    std::vector<Tqn::Point3D> points;
    for (const Tqn::XmlNode* c = list->first_node("elem", 4); c != nullptr; c = c->next_sibling("elem", 4)) {
        // A third element is refused before its content is read; fewer than two are caught after
        // the loop.
        if (points.size() == 2)
            throw Tqn::XmlReadError::at(list, Tqn::XmlReadError::BadElementText, "2 elem tags");
        points.push_back(Tqn::xmlReadPoint3D(c));
    }
    if (points.size() != 2)
        throw Tqn::XmlReadError::at(list, Tqn::XmlReadError::BadElementText, "2 elem tags");
    return points;
}

} // namespace

void writeSurveyXml(Tqn::XmlDocument& doc, Tqn::XmlNode* survey, const MsrSurvey& record)
{
    Tqn::XmlNode* targets = Tqn::xmlAppendChild(doc, survey, "targetPoints");
    Tqn::xmlWriteList(
        doc, targets, record.targetPoints, [](Tqn::XmlDocument& d, Tqn::XmlNode* elem, const MsrSurveyTarget& t) {
            writePoint(d, elem, "point", t.point);
            writePoint(d, elem, "normal", t.normal);
        });

    const MsrReferenceMethod* method = record.method.get();
    const char* name = nullptr;
    // An empty method pointer fails each cast just as an unlisted type does. Either way the
    // element keeps its target points and gets no method child.
    if (dynamic_cast<const MsrRefBestFit*>(method))
        name = "refBestFit";
    else if (dynamic_cast<const MsrRefConnect321*>(method))
        name = "refConnect321";
    else if (dynamic_cast<const MsrRefInclino*>(method))
        name = "refInclino";
    else if (dynamic_cast<const MsrDummyReferenceMethod*>(method))
        name = "refDummy";
    if (name == nullptr)
        return;
    Tqn::XmlNode* node = Tqn::xmlAppendChild(doc, survey, name);
    if (dynamic_cast<const MsrDummyReferenceMethod*>(method) == nullptr)
        Tqn::xmlWritePoint3DList(doc, Tqn::xmlAppendChild(doc, node, "referencePoints"), method->referencePoints());
}

MsrSurvey readSurveyXml(const Tqn::XmlNode* survey)
{
    Tqn::xmlCheckVersion(survey);
    MsrSurvey record;
    // The first name found in this order decides; further method elements beside it are ignored.
    if (const Tqn::XmlNode* n = Tqn::xmlFindChild(survey, "refBestFit")) {
        record.method = std::make_unique<MsrRefBestFit>(readReferencePoints(n));
    }
    else if (const Tqn::XmlNode* n2 = Tqn::xmlFindChild(survey, "refConnect321")) {
        record.method = std::make_unique<MsrRefConnect321>(readReferencePoints(n2));
    }
    else if (const Tqn::XmlNode* n3 = Tqn::xmlFindChild(survey, "refInclino")) {
        const auto points = readInclinoPoints(n3);
        record.method = std::make_unique<MsrRefInclino>(points[0], points[1]);
    }
    else if (Tqn::xmlFindChild(survey, "refDummy")) {
        record.method = std::make_unique<MsrDummyReferenceMethod>();
    }
    else {
        throw Tqn::XmlReadError::at(survey, Tqn::XmlReadError::MissingElement, "refBestFit|refConnect321|refInclino");
    }

    const Tqn::XmlNode* targets = Tqn::xmlChild(survey, "targetPoints");
    Tqn::xmlCheckVersion(targets);
    // "size" only reserves room, and never more than the "elem" children hold.
    Tqn::xmlPrepareVector(targets, record.targetPoints);
    for (const Tqn::XmlNode* c = targets->first_node("elem", 4); c != nullptr; c = c->next_sibling("elem", 4)) {
        Tqn::xmlCheckVersion(c);
        MsrSurveyTarget t;
        t.point = readPoint(c, "point");
        t.normal = readPoint(c, "normal");
        record.targetPoints.push_back(t);
    }
    return record;
}

void toggleTargetPoint(std::vector<MsrSurveyTarget>& targets, const Tqn::Point3D& point)
{
    for (auto it = targets.begin(); it != targets.end(); ++it) {
        const double dx = it->point.x - point.x;
        const double dy = it->point.y - point.y;
        const double dz = it->point.z - point.z;
        // Strictly closer: points 0.0005 apart give 2.5e-7 and count as one, points 0.002 apart
        // give 4e-6 and stay two.
        if (dx * dx + dy * dy + dz * dz < kSameTargetPointSquared) {
            // Erasing invalidates the iterator, so the loop has to end here; one tap thus removes
            // one entry at most.
            targets.erase(it);
            return;
        }
    }
    targets.push_back(MsrSurveyTarget { point, Tqn::Point3D() });
}

} // namespace TqnSD
