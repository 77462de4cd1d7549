#pragma once

// The question the survey report asks before it replaces tables and sketches
// the survey did not make, as a message box over parent.

#include "modes/survey/SurveyReport.h"

class QWidget;

namespace FieldModes {

// Lists the others and answers Yes (replace) or No (keep them); No is the
// default, so that a hurried tap loses nothing.
SurveyReportQuestion surveyReportQuestionBox(QWidget* parent);

} // namespace FieldModes
