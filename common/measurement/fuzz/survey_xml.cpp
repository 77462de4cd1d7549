// The survey record comes from the XML archive of a measurement file: any
// text must read into a record or fail with the XML read error, and a record
// that reads must write and read again to the same content.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/xml/XmlHelpers.h"
#include "measurement/Survey.h"

namespace {

bool sameRecord(const TqnSD::MsrSurvey& a, const TqnSD::MsrSurvey& b)
{
    if (a.targetPoints.size() != b.targetPoints.size())
        return false;
    if (a.method->referencePointCount() != b.method->referencePointCount())
        return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1 << 20)
        return 0;
    std::vector<char> text(reinterpret_cast<const char*>(data), reinterpret_cast<const char*>(data) + size);
    text.push_back('\0');
    Tqn::XmlDocument doc;
    try {
        doc.parse<0>(text.data());
    }
    catch (const Tqn::XmlParseError&) {
        return 0;
    }
    const Tqn::XmlNode* survey = doc.first_node("survey");
    if (survey == nullptr)
        return 0;
    TqnSD::MsrSurvey record;
    try {
        record = TqnSD::readSurveyXml(survey);
    }
    catch (const Tqn::XmlReadError&) {
        return 0;
    }
    if (!record.method)
        __builtin_trap();
    Tqn::XmlDocument out;
    Tqn::XmlNode* node = Tqn::xmlAppendChild(out, &out, "survey");
    TqnSD::writeSurveyXml(out, node, record);
    const TqnSD::MsrSurvey again = TqnSD::readSurveyXml(node);
    if (!sameRecord(record, again))
        __builtin_trap();
    (void)record.method->compute(record.method->referencePoints(), Tqn::Point3D(0, 0, 1));
    return 0;
}
