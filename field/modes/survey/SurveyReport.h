#pragma once

// What a finished survey leaves in its measurement: the target deviation
// table and a sketch of the "Reference" layers with the targets numbered.
// Tables and sketches the survey did not make are never dropped unasked.

#include <functional>
#include <vector>

#include <QtCore/QStringList>

#include "measurement/SurveyComputations.h"

namespace TqnSD {
class MsrDataModel;
}

namespace FieldModes {

// The name of the report sketch in the measurement's sketch list, and its flags.
inline constexpr const char* kSurveyReportSketchName = "1";
inline constexpr uint32_t kSurveyReportSketchFlags = 2;

// Answers whether the named tables and sketches may be replaced (true) or
// must be kept (false).
using SurveyReportQuestion = std::function<bool(const QStringList& others)>;

// The tables and sketches a report of this measurement would replace beyond
// an earlier report's own: tables other than the two deviation tables, and,
// when the measurement has "Reference" layers, sketches not named "1". Each
// entry reads "Table: name" or "Sketch: name".
QStringList surveyReportOthers(const TqnSD::MsrDataModel& measurement);

// Stores the report. measured are the target points as the survey took them
// (device coordinates), mapped by the measurement's user transformation;
// targets are the design points. When others exist, ask is asked first: true
// replaces the whole output table list and sketch list, false keeps the
// others and replaces only an earlier report's table and sketch. Without
// "Reference" layers only the table is stored and the sketches stay.
void createSurveyReport(TqnSD::MsrDataModel& measurement, const std::vector<TqnSD::SurveyPoint>& measured,
    const std::vector<TqnSD::MsrSurveyTarget>& targets, const SurveyReportQuestion& ask);

} // namespace FieldModes
