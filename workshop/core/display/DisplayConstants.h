#pragma once

// Colours, texts, date formats, custom event types and small numbers the workshop modules
// share. The event types are taken from Qt's registry once, at start-up, before any worker
// thread exists, and read from any thread afterwards.

#include <QtCore/QEvent>
#include <QtGui/QColor>
#include <QtGui/QFont>

#include <cmath>
#include <numbers>

namespace Workshop {

namespace DrawColors {
inline const QColor kInactive { 192, 192, 192 };
inline const QColor kSelected { 255, 102, 0 };
inline const QColor kHighlight3D { 255, 255, 0 };
inline const QColor kPieceSolid { 204, 153, 102 };
inline const QColor kMeasurementContour { 128, 128, 128 };
inline const QColor kMeasurementPoint { 0, 0, 255 };
inline const QColor kPatternShape { 0, 100, 167 };
} // namespace DrawColors

namespace NestColors {
inline const QColor kItemFill { 192, 192, 192 };
inline const QColor kItemOverlay { 224, 64, 64 };
inline const QColor kPieceContour { 128, 128, 128 };
inline const QColor kPieceContourAlt { 255, 255, 255 };
inline const QColor kHighlight { 255, 255, 0 };
} // namespace NestColors

inline constexpr char kNoValueText[] = "-";
inline constexpr char kInvalidDashEditStyle[] = "QLineEdit { border: 2px solid red; }";
inline constexpr char kInvalidDashLabelStyle[] = "QLabel { color: red; }";
inline constexpr char kCollapsedImage[] = ":/images/collapsed.png";
inline constexpr char kExpandedImage[] = ":/images/expanded.png";
inline constexpr char kWarningImage[] = ":/images/warning.png";

inline constexpr char kEuDateFormatText[] = "dd-MM-yyyy";
inline constexpr char kUsDateFormatText[] = "MM/dd/yyyy";
inline constexpr char kTimeFormatText[] = "hh:mm:ss";
// The date format of the preference "EuDateFormat".
inline const char* dateFormatText(bool euDateFormat)
{
    return euDateFormat ? kEuDateFormatText : kUsDateFormatText;
}

// The Draw module's angular tolerance, atan(0.001).
inline const double kDrawAngleTolerance = std::atan(0.001);
// The "Front" marker's arrow head: half-width = length / tan(60 degrees).
inline constexpr double kFrontArrowRatio = std::numbers::sqrt3;

// The dimension font of the common state layer ("Calibri", bold, the "DimensionFontSize"
// preference once start-up has run) as the views draw with it.
QFont dimensionFont();

enum class EventKind {
    PathsChanged,
    Disconnected,
    EditSlabStatusAdvanced,
    Progress,
    Callback,
    SoftwareUpdate,
    Download,
};
inline constexpr int kEventKindCount = 7;

// Registers every kind once; later calls change nothing.
void registerEventTypes();
// The registered type of a kind; QEvent::None before registerEventTypes.
QEvent::Type eventType(EventKind kind);

} // namespace Workshop
