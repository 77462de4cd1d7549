/*
 * Builds the presets for the sketch DXF options, moves the options to and from the settings, and
 * compares them. Loading works on top of the values already present, so the caller picks the
 * starting set first and missing keys leave it untouched. A new stored option needs a key, a line
 * in load, one in store and one in the comparison; the origin mode and the no-profile layer name
 * are compared but not stored.
 */
#include "formats/SketchDxfOptions.h"

#include <algorithm>
#include <cmath>

#include <QtCore/QCoreApplication>
#include <QtCore/QSettings>

#include "base/Numbers.h"

namespace Tqn {

namespace {

// These strings are the names under which users' settings are kept. Changing one makes load miss
// the stored value and fall back to the current one.
const char* const kSimplified = "ExpDxfSketchSimplified";
const char* const kRevExtDir = "ExpDxfSketchRevExtDir";
const char* const kCrLf = "ExpDxfSketchCrLf";
const char* const kDecimals = "ExpDxfSketchDecimals";
const char* const kLineIndent = "ExpDxfSketchLineIndent";
const char* const kGroupCodeWidth = "ExpDxfSketchGroupCodeWidth";
const char* const kTextSize = "ExpDxfSketchTextSize";
const char* const kDimensions = "ExpDxfSketchDimensions";
const char* const kText = "ExpDxfSketchText";
const char* const kDrawings = "ExpDxfSketchDrawings";
const char* const kFormat = "ExpDxfSketchFormat";
const char* const kLayerMode = "ExpDxfSketchLayerMode";
const char* const kForcedLayerName = "ExpDxfSketchForcedLayerName";
const char* const kContourLayerName = "ExpDxfSketchContourLayerName";

bool readSketchBool(const QSettings& s, const char* key, bool current)
{
    // QVariant turns the texts "false", "0" and the empty text into false and any other text into
    // true.
    return s.value(key, current).toBool();
}

int32_t readSketchInt(const QSettings& s, const char* key, int32_t current)
{
    // A stored text that is not an integer clears ok, and the current value stays instead of the 0
    // that toInt returns.
    bool ok = false;
    const int32_t v = s.value(key, current).toInt(&ok);
    return ok ? v : current;
}

} // namespace

SketchDxfExportOptions SketchDxfExportOptions::donatoniDefaults()
{
    SketchDxfExportOptions o;
    o.decimals = 12;
    o.lineIndent = 0;
    o.groupCodeWidth = 3;
    o.dimensions = false;
    o.drawings = false;
    // Gives 2 | 4 = 6. The contour layer name keeps its default "0", and the forced layer name can
    // be empty because its bit is not set.
    o.layerMode = ContourLayer | NoProfileLayer;
    o.forcedLayerName.clear();
    // Translated at the time of the call, so the name follows the language installed at that
    // moment.
    o.noProfileLayerName = QCoreApplication::translate(
        "SketchExporter", "No_profile", "DXF layer name. Only a-z, A-Z and _ are allowed.");
    return o;
}

SketchDxfExportOptions SketchDxfExportOptions::morvekDefaults()
{
    // Unlike the other preset this one also switches text off, and it leaves the layer mode at 0.
    SketchDxfExportOptions o;
    o.decimals = 14;
    o.lineIndent = 0;
    o.groupCodeWidth = 3;
    o.dimensions = false;
    o.text = false;
    o.drawings = false;
    return o;
}

// Zero, negative, infinite and NaN sizes all give the default of 30 mm, so a label placed in the
// editor always has a visible height.
double SketchDxfExportOptions::labelTextHeight() const
{
    if (textSize > 0.0 && std::isfinite(textSize))
        return textSize;
    return plainDefaults().textSize;
}

SketchDxfExportOptions& SketchDxfExportOptions::load(const QSettings& s)
{
    simplified = readSketchBool(s, kSimplified, simplified);
    reverseExtrusion = readSketchBool(s, kRevExtDir, reverseExtrusion);
    crlf = readSketchBool(s, kCrLf, crlf);
    // Out-of-range numbers are pulled to the nearest limit: 20 decimals become 16, an indent of -3
    // becomes 0 and a group code width of 0 becomes 1.
    decimals = std::clamp(readSketchInt(s, kDecimals, decimals), 0, 16);
    lineIndent = std::max(readSketchInt(s, kLineIndent, lineIndent), 0);
    groupCodeWidth = std::max(readSketchInt(s, kGroupCodeWidth, groupCodeWidth), 1);
    bool ok = false;
    // A negative size or a NaN ends up as 0, for which labelTextHeight() then answers with the
    // default.
    const double size = s.value(kTextSize, textSize).toDouble(&ok);
    // A text that is no number keeps the current size, and an infinite one
    // would give the writer a height it cannot print.
    if (ok && !std::isinf(size))
        textSize = size > 0.0 ? size : 0.0;
    dimensions = readSketchBool(s, kDimensions, dimensions);
    text = readSketchBool(s, kText, text);
    drawings = readSketchBool(s, kDrawings, drawings);
    entityFormat = readSketchInt(s, kFormat, entityFormat);
    layerMode = readSketchInt(s, kLayerMode, layerMode);
    forcedLayerName = s.value(kForcedLayerName, forcedLayerName).toString();
    contourLayerName = s.value(kContourLayerName, contourLayerName).toString();
    // Returning the object allows loading straight onto a preset, as in plainDefaults().load(s).
    return *this;
}

// Values are written as they stand; limits are applied on loading only.
void SketchDxfExportOptions::store(QSettings& s) const
{
    s.setValue(kSimplified, simplified);
    s.setValue(kRevExtDir, reverseExtrusion);
    s.setValue(kCrLf, crlf);
    s.setValue(kDecimals, decimals);
    s.setValue(kLineIndent, lineIndent);
    s.setValue(kGroupCodeWidth, groupCodeWidth);
    s.setValue(kTextSize, textSize);
    s.setValue(kDimensions, dimensions);
    s.setValue(kText, text);
    s.setValue(kDrawings, drawings);
    s.setValue(kFormat, entityFormat);
    s.setValue(kLayerMode, layerMode);
    s.setValue(kForcedLayerName, forcedLayerName);
    s.setValue(kContourLayerName, contourLayerName);
}

// Two sets that store identically can still differ here, through the origin mode or the no-profile
// layer name. Because NaN equals any size, equality does not carry over: 30 equals NaN and NaN
// equals 20, yet 30 does not equal 20.
bool SketchDxfExportOptions::operator==(const SketchDxfExportOptions& o) const
{
    // Exact compare on purpose: a stored value must come back bit for bit. A
    // NaN, which load never gives, has always compared equal to any size.
    const bool sameSize = Ulv::exactlyEqual(textSize, o.textSize) || std::isnan(textSize) || std::isnan(o.textSize);
    return simplified == o.simplified && reverseExtrusion == o.reverseExtrusion && crlf == o.crlf
        && decimals == o.decimals && lineIndent == o.lineIndent && groupCodeWidth == o.groupCodeWidth && sameSize
        && dimensions == o.dimensions && text == o.text && drawings == o.drawings && entityFormat == o.entityFormat
        && layerMode == o.layerMode && forcedLayerName == o.forcedLayerName && contourLayerName == o.contourLayerName
        && originMode == o.originMode && noProfileLayerName == o.noProfileLayerName;
}

} // namespace Tqn
