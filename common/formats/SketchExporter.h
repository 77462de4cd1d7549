#pragma once
// Writes one sketch as a DXF file for CAD programs and cutting machines: which
// layer each element lands on (by edge profile, by contour, one forced layer,
// or a layer of joined contours), whether contours go out as single lines and
// arcs or as one polyline each, the colour of every entity, text alignment,
// units and origin. The DXF syntax is the writer's.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <QtCore/QString>

#include "formats/SketchDxfOptions.h"
#include "formats/SketchExportEnvironment.h"
#include "sketch/Sketch.h"

namespace Tqn {

class DxfOutput;

class SketchExporter {
public:
    enum class Result { Written = 0, NothingToDraw = 1, OpenContour = 2 };
    enum Kind { ContourKind = 0, ProfileKind = 1, AnnotationKind = 2 };
    // The contour of this name (a slab's outline under a saw layout's pieces) takes a layer of
    // its own name instead of the joined contour layer, where the machines that read that
    // layer look for the slab.
    static constexpr char kSlabOutlineContour[] = "PerimetroLastra";

    struct TextItem {
        Point2D position;
        Point2D direction { 1.0, 0.0 };
        int attachment = 0; // 0 top left .. 8 bottom right
        QString text;
    };

    struct LayerEntry {
        int index = -1;
        uint32_t colour = 0;
        int32_t format = 0;
        std::vector<SketchContour> contours;
        std::vector<TextItem> texts;
    };

    // Key order: name byte by byte, then kind; it is the order of the layer
    // table and of the entities.
    using LayerKey = std::pair<std::string, int>;

    // The sketch is not owned and must outlive write().
    SketchExporter(
        const Sketch* sketch, const SketchDxfExportOptions& options, const SketchExportEnvironment& environment = {});

    // OpenContour: a joined contour is open where closed ones are required.
    // Nothing is written unless the result is Written.
    [[nodiscard]] Result write(DxfOutput* output);
    // Whether the output stored everything the last write produced.
    bool outputOk() const { return m_outputOk; }

    // The layer table of the last write.
    const std::map<LayerKey, LayerEntry>& layerTable() const { return m_layers; }
    int64_t entityEstimate() const;

    // The lines of a dimension as the DXF shows them: chains of curves, the
    // first `connectors` of them extension (connector) lines, the rest the
    // dimension line itself with its arrowheads. Text labels have none.
    struct AnnotationGeometry {
        std::vector<std::vector<VariantCurve2D>> chains;
        size_t connectors = 0;
    };
    static AnnotationGeometry annotationGeometry(const SketchFeature& feature);

    // The colour shared by every curve of the contours (empty ones skipped), 0 otherwise.
    static uint32_t contourColour(const std::vector<SketchContour>& contours);
    // Where a text of the given Qt alignment starts, and its attachment code.
    static TextItem alignedText(Point2D base, Point2D size, Point2D direction, int alignment, const QString& text);
    // QColor::lighter of an RGB colour (alpha kept).
    static uint32_t lighter(uint32_t colour, int factor);

private:
    LayerEntry& layerEntry(const std::string& name, int kind, int32_t format);
    void addContour(const SketchContour& contour, const std::optional<Transformation2D>& t);
    void putContour(LayerEntry& entry, const SketchContour& contour, const std::optional<Transformation2D>& t);
    bool joinContourLayer();
    void addAnnotations();

    const Sketch* m_sketch;
    SketchDxfExportOptions m_options;
    SketchExportEnvironment m_env;
    std::map<LayerKey, LayerEntry> m_layers;
    std::map<const Profile*, LayerEntry*> m_profileEntries;
    bool m_outputOk = false;
};

} // namespace Tqn
