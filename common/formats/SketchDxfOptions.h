#pragma once
// Every choice that shapes a sketch DXF file, with the ordinary set kept in
// the settings and the two machine presets. The exporter takes a copy per
// export; the pieces 3D export uses only the number and line format.

#include <cstdint>

#include <QtCore/QString>

class QSettings;

namespace Tqn {

struct SketchDxfExportOptions {
    // Layer mode bits.
    enum LayerModeBit : int32_t {
        ForcedLayer = 1, // every element on forcedLayerName
        ContourLayer = 2, // every whole contour also on contourLayerName
        NoProfileLayer = 4, // stretches without an edge profile on noProfileLayerName
        ClosedContoursOnly = 8, // with ContourLayer: an open contour fails the export
    };
    // Entity formats.
    enum EntityFormat : int32_t { LinesAndArcs = 0, Polylines = 1 };

    // The stored fields, in the order they are stored.
    bool simplified = false;
    bool reverseExtrusion = true;
    bool crlf = true;
    int32_t decimals = 8;
    int32_t lineIndent = 1;
    int32_t groupCodeWidth = 1;
    double textSize = 30.0; // millimetres
    bool dimensions = true;
    bool text = true;
    bool drawings = true;
    int32_t entityFormat = LinesAndArcs;
    int32_t layerMode = 0;
    QString forcedLayerName = QStringLiteral("0");
    QString contourLayerName = QStringLiteral("0");
    // Not stored.
    int32_t originMode = 1; // 1: origin at the start of the first non-empty contour
    QString noProfileLayerName;

    static SketchDxfExportOptions plainDefaults() { return {}; }
    static SketchDxfExportOptions defaults() { return {}; }
    static SketchDxfExportOptions donatoniDefaults();
    static SketchDxfExportOptions morvekDefaults();

    // Reads the stored keys over the current values (a missing key keeps the
    // value) and keeps the numbers within the writer's limits.
    SketchDxfExportOptions& load(const QSettings& settings);
    void store(QSettings& settings) const;
    // The height of a dimension's label placed in a drawing or sketch: the text size, since a
    // label stands as high in the editor and on the report as in the DXF; the default where
    // the files are written without text heights.
    double labelTextHeight() const;

    bool operator==(const SketchDxfExportOptions& other) const;
};

} // namespace Tqn
