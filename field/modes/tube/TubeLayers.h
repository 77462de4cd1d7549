#pragma once
// The tube layers of a measurement: in tube mode every group of measured points lies in a layer
// of its own and its name is its role, "Tube start point", "Tube end point", "Straight n" or
// "Bend n". A layer of one point is the start or end point, of two to five points points on the
// outside of a bend, of six or more a straight section whose centre line is fitted; between two
// straights the bend is computed and drawn as an arc in a bend layer. The results go to the
// measured tube of the measurement's tube-check data. Headless: the measuring state and the
// tube commands show and repaint.

#include <cstdint>
#include <optional>
#include <utility>

#include <QtCore/QString>

namespace TqnSD {
class MsrDataModel;
class MsrLayer;
class MsrTubeCheckData;
class MsrTubeModel;
} // namespace TqnSD

namespace FieldModes {

enum class TubeLayerKind : int32_t { StartPoint = 0, EndPoint = 1, Bend = 2, Straight = 3 };

// (kind, index): (0, 0) start point, (1, 0) end point, (2, n - 1) "Bend n", (3, n - 1)
// "Straight n"; (0, -1) for a layer that is no tube layer.
std::pair<int32_t, int32_t> parseTubeLayerName(const QString& name);
std::pair<int32_t, int32_t> parseTubeLayerName(const TqnSD::MsrLayer& layer);
// The name of (kind, index); empty for another kind.
QString tubeLayerName(int32_t kind, int32_t index);

// The layer named by (kind, index), or null.
TqnSD::MsrLayer* findTubeLayer(TqnSD::MsrDataModel& model, int32_t kind, int32_t index);

// The tube-check data, made empty when the measurement has none.
TqnSD::MsrTubeCheckData& tubeCheckData(TqnSD::MsrDataModel& model);

class TubeLayers {
public:
    explicit TubeLayers(TqnSD::MsrDataModel& model);

    TqnSD::MsrDataModel& model() const { return m_model; }
    TqnSD::MsrTubeModel& measuredTube() const;

    // Interprets the layer as the next part of the tube; false when it is no usable part (the
    // layer then keeps its points, name and contours).
    bool processTubeLayer(TqnSD::MsrLayer& layer);
    // A group that would be a straight (six points or more) whose points do not lie on a tube of
    // the typed diameter: the number of its points; none for any other group.
    std::optional<int32_t> unfitStraight(const TqnSD::MsrLayer& layer) const;
    // Forgets the tube: measured tube emptied, tube layers renamed by position.
    void resetTube();
    // Re-interprets every tube layer in the tube's order.
    void rebuildTube();
    // Deletes the layer and its part of the tube.
    void removeTubeLayer(TqnSD::MsrLayer& layer);
    // The layer stays without name and contour; its part of the tube goes.
    void releaseTubeLayer(TqnSD::MsrLayer& layer);
    // The line of straight section index along its tangent points.
    void buildStraightContour(int32_t index);
    // Every poly of the layer loses its contour.
    void clearLayerContours(TqnSD::MsrLayer& layer);

    // The tube settings a measurement carries as attributes ("tube radius", "tube wall",
    // "tube begin offset", "tube end offset", "tube skip bend", "tube bend radius 0", ...) move
    // into the tube-check data and are removed; true when a setting changed. Values that do not
    // read as finite numbers are left out; the bend lists are bounded by the tube's sections.
    bool moveTubeAttributes();

    // The unset-aware begin point: whether the measured tube has one.
    bool hasBeginPoint() const;

private:
    bool computeBend(int32_t bend);
    void removeTubeItem(int32_t kind, int32_t index);
    void resetMeasuredTube();
    void markModified();
    int32_t indexOf(const TqnSD::MsrLayer& layer) const;

    TqnSD::MsrDataModel& m_model;
};

// Layers whose polys hold at least one point.
bool layerHoldsPoint(const TqnSD::MsrLayer& layer);
bool layerHoldsContour(const TqnSD::MsrLayer& layer);

} // namespace FieldModes
