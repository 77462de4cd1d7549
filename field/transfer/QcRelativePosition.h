#pragma once
// The relative-position quality check without its screen: the points the check command hands
// over (two per section, start and end), the section values of a point list as the tube
// computation gives them, the master-data reader of a user's CSV or text file, the rigid fit of
// the measured points onto the reference and the tab-separated table the check exports.

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

class QIODevice;

namespace FieldTransfer {

// A measured or reference point in millimetres; a direction is rotated by a transformation but
// not moved. Points entered or imported here are never directions.
struct QcPoint {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    bool direction = false;
};

// -9999 marks a value a section does not have (no bend: no rotation, angle or radius; a
// section the tube computation refuses: nothing).
inline constexpr double kQcMissing = -9999.0;

struct SectionInfo {
    double length = kQcMissing; // mm, between the ends of the section's straight part
    double rotation = kQcMissing; // radians, to the previous section
    double angle = kQcMissing; // radians, of the bend after the section
    double radius = kQcMissing; // mm
    // False for a section of points the tube computation refused.
    bool computed = false;
};

// What the relative-position check command hands to the report: the measured points, two per
// section in section order, and whether the bend values are shown and exported.
struct QcRelativePositionInput {
    std::vector<QcPoint> measured;
    bool showBends = true;
};

// The section values of the point pairs. Rotations are counted clockwise or not, and from the
// previous section or accumulated, as the settings say. When the tube computation refuses the
// points (a section shorter than 0.1 mm, for example all-zero references) every value of
// every section is missing.
struct TubeRotationConvention {
    bool clockwise = false;
    bool absolute = false;
};
TubeRotationConvention tubeRotationSettings();
std::vector<SectionInfo> computeSectionInfo(
    const std::vector<QcPoint>& points, TubeRotationConvention convention = tubeRotationSettings());

// Limits of the master-data reader: a line is at most this long (longer ones are refused, not
// cut), and no more than this many lines are read.
inline constexpr int kMasterLineBytes = 4095;
inline constexpr int kMasterMaxLines = 100000;

// The three numbers of a master-data line: tokens are quoted texts or runs up to a blank, ","
// or ";", and the blanks, commas and semicolons after a token are skipped. Numbers use a point
// whatever the locale; only the first token may be something else (a point's name). None when
// the line has fewer than three numbers.
std::optional<std::array<double, 3>> parseMasterLine(std::string_view line);

// Exactly count points in the file's unit, or none: a first line that is not a point is taken
// as a header, any other line that is not a point ends the reading, and so do an overlong line
// and the line limit. Lines after the count-th point are not read.
std::optional<std::vector<std::array<double, 3>>> readMasterData(QIODevice& in, std::size_t count);

// Whether two reference points lie closer than 10 mm (all-zero references do).
bool referencePointsTooClose(const std::vector<QcPoint>& reference);
// Moves the measured points onto the reference by the best rigid transformation (directions
// only turned); false, with nothing changed, without three pairs or when no fit is found.
bool fitToReference(std::vector<QcPoint>& measured, const std::vector<QcPoint>& reference);

double distance(const QcPoint& a, const QcPoint& b);

// The exported table: a quoted, tab-separated header, then one line per section with lengths
// in the unit (millimetres per unit given; three decimals for decimal inches, else one) and
// angles in degrees with one decimal. A missing rotation or angle is written "-9999.0"; a
// missing length or radius is -9999 mm in the unit, like every other length; a value of a
// section the tube computation refused is written "-". Locale-free.
QByteArray qcExportTable(const std::vector<QcPoint>& measured, const std::vector<QcPoint>& reference,
    const std::vector<SectionInfo>& measuredSections, const std::vector<SectionInfo>& referenceSections, bool showBends,
    double mmPerUnit, bool inchDecimals);

} // namespace FieldTransfer
