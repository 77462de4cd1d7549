#pragma once

// The values of the tube check: which value of a tube each code stands for, how it reads,
// how it is written for the screen and for files, the labels of point and section rows, and
// the rule that judges a deviation against the tolerances of its code. The check screens, the
// solution tables and the CSV exports of both programs are built on these and never format or
// judge a value in another way.

#include <cstdint>
#include <vector>

#include <QtCore/QString>

namespace TqnSD {

class MsrTubeModel;
struct MsrTubeTolerance;

// The code is what tolerances store ("ToleranceAppliesTo") and what every table and file of the
// tube check uses.
enum class TubeValueType : int32_t {
    TotalLength = 0,
    AzDistance = 1,
    TangentPoint = 2,
    IntersectionPoint = 3,
    Length = 4,
    IntersectionLength = 5,
    Rotation = 6,
    Angle = 7,
    Radius = 8,
};

inline constexpr int32_t kTubeValueTypeCount = 9;

// Verdicts of checkTubeTolerance.
enum TubeVerdict : int32_t { TubeNoVerdict = 0, TubePass = 1, TubeFail = 2 };

// The value of code type for item (section index, point row for the point types, 0 for the
// tube-wide types); kTubeUnset for another code or an item the tube does not have. The total
// length is the kept one when the model holds it, else computed without keeping it.
double tubeValue(const MsrTubeModel& tube, TubeValueType type, int32_t item);
// Rotation and Angle as angles, every other code as a length (raw: the editable form).
QString formatTubeValue(double value, TubeValueType type, bool raw);
QString formatTubeValueAt(const MsrTubeModel& tube, TubeValueType type, int32_t item, bool raw);
// Translated in the context "TubeCheckFrame"; empty for another code.
QString tubeValueName(TubeValueType type);
// "1a", "1b", "2a", ... for point rows 0, 1, 2, ...
QString tubePointLabel(int32_t row);
// "1", "2", ... for section rows 0, 1, ...
QString tubeSectionLabel(int32_t row);
// The first tolerance of the list that applies to the item decides: pass when
// lower <= deviation <= upper (a deviation that is no number fails); none applies: no verdict.
TubeVerdict checkTubeTolerance(double deviation, const std::vector<MsrTubeTolerance>& tolerances, int32_t item);

} // namespace TqnSD
