/*
 * Moves the measurement DXF choices between their fields and their QSettings keys. load() takes
 * each field's present value as the fallback for its key, brings the three numbers into range and
 * then hands the same settings to the sketch options. store() writes the same set of keys, so a
 * value stored by one object is found by the load() of another.
 */
#include "formats/MsrDxfExportOptions.h"

#include <algorithm>

#include <QtCore/QSettings>

namespace Tqn {

namespace {

bool readBool(const QSettings& s, const char* key, bool current)
{
    return s.value(key, current).toBool();
}

// Text that is no integer makes toInt() report failure and yield 0; the current value is returned
// then, so a damaged entry doesn't turn into a valid-looking 0.
int32_t readInt(const QSettings& s, const char* key, int32_t current)
{
    bool ok = false;
    const int32_t v = s.value(key, current).toInt(&ok);
    return ok ? v : current;
}

} // namespace

MsrDxfExportOptions& MsrDxfExportOptions::load(const QSettings& s)
{
    experimental = readBool(s, "ExportDxfExperimental", experimental);
    contours = readBool(s, "ExpDxfContours", contours);
    rawLines = readBool(s, "ExpDxfOriginal", rawLines);
    iptPoints = readBool(s, "ExpDxfIptPoints", iptPoints);
    samplingPoints = readBool(s, "ExpDxfSamplingPoints", samplingPoints);
    levelSymbol = readBool(s, "ExpDxfLevelSymbol", levelSymbol);
    leapPoints = readBool(s, "ExpDxfLeapPoints", leapPoints);
    machineOrigin = readBool(s, "ExpDxfMchOrg", machineOrigin);
    zLines = readBool(s, "ExpDxfZLines", zLines);
    linesAndArcs = readBool(s, "ExpDxfLinesArcs", linesAndArcs);
    reverseExtrusion = readBool(s, "ExpDxfRevExtDir", reverseExtrusion);
    polylines2D = readBool(s, "ExpDxf2DPoly", polylines2D);
    polylines3D = readBool(s, "ExpDxf3DPoly", polylines3D);
    crlf = readBool(s, "ExportDxfCrLf", crlf);
    // A stored 20 becomes 16 and a stored -3 becomes 0.
    decimals = std::clamp(readInt(s, "ExpDxfDecimals", decimals), 0, 16);
    lineIndent = std::max(readInt(s, "ExpDxfLineSpacing", lineIndent), 0);
    groupCodeWidth = std::max(readInt(s, "ExpDxfGroupCodeWidth", groupCodeWidth), 1);
    // Replaces whatever sketch held before, unlike the fields above, which keep their value when
    // their key is missing.
    sketch = SketchDxfExportOptions::plainDefaults();
    sketch.load(s);
    loadedFlagA = true;
    loadedFlagB = true;
    return *this;
}

// Numbers are written as they stand, since the limits are applied in load(). A key spelled
// differently here than there would go unnoticed: load() would simply keep its current value.
void MsrDxfExportOptions::store(QSettings& s) const
{
    s.setValue("ExportDxfExperimental", experimental);
    s.setValue("ExportDxfCrLf", crlf);
    s.setValue("ExpDxfContours", contours);
    s.setValue("ExpDxfOriginal", rawLines);
    s.setValue("ExpDxfIptPoints", iptPoints);
    s.setValue("ExpDxfSamplingPoints", samplingPoints);
    s.setValue("ExpDxfZLines", zLines);
    s.setValue("ExpDxfMchOrg", machineOrigin);
    s.setValue("ExpDxfLinesArcs", linesAndArcs);
    s.setValue("ExpDxfRevExtDir", reverseExtrusion);
    s.setValue("ExpDxf2DPoly", polylines2D);
    s.setValue("ExpDxf3DPoly", polylines3D);
    s.setValue("ExpDxfLevelSymbol", levelSymbol);
    s.setValue("ExpDxfLeapPoints", leapPoints);
    s.setValue("ExpDxfDecimals", decimals);
    s.setValue("ExpDxfLineSpacing", lineIndent);
    s.setValue("ExpDxfGroupCodeWidth", groupCodeWidth);
    sketch.store(s);
}

} // namespace Tqn
