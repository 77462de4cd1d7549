#pragma once
// The choices of the measurement DXF export, kept in the settings beside the
// sketch DXF options that the same export uses for the measurement's sketches.

#include <cstdint>

#include "formats/SketchDxfOptions.h"

class QSettings;

namespace Tqn {

struct MsrDxfExportOptions {
    bool experimental = false; // "compatibility type": the writer's simplified form when false
    bool contours = true;
    bool rawLines = false;
    bool iptPoints = false;
    bool samplingPoints = false;
    bool levelSymbol = false;
    bool leapPoints = false;
    bool machineOrigin = false;
    bool zLines = false;
    bool linesAndArcs = true;
    bool reverseExtrusion = true;
    bool polylines2D = false;
    bool polylines3D = false;
    bool crlf = true;
    int32_t decimals = 8; // 0..16
    int32_t lineIndent = 1; // 0 or more
    int32_t groupCodeWidth = 1; // 1 or more
    SketchDxfExportOptions sketch;
    // Not stored; set when the options were loaded.
    bool loadedFlagA = false;
    bool loadedFlagB = false;

    // Reads every key over the current values and keeps the numbers within
    // the writer's limits; the sketch options start from their plain defaults.
    MsrDxfExportOptions& load(const QSettings& settings);
    void store(QSettings& settings) const;
};

} // namespace Tqn
