#pragma once

// The projection of a measurement's layers onto their planes. A projection
// is built for a chosen kind from the measured points (one entry per layer:
// kind, plane transformation, flipped flag), optionally asked whether
// applying it would lose hand-made contour edits, applied once and dropped.
// Its entries describe the layers that existed when it was built.
//
// A plane transformation that cannot be used (a derivative flag or a
// singular matrix, as a damaged file may hold) is never inverted or
// applied: that layer keeps its projection and the skip is reported.

#include <cstdint>
#include <string>
#include <vector>

#include "base/geometry/Geometry.h"

namespace TqnSD {

class MsrDataModel;
class MsrFit;
class MsrLayer;
class MsrLayerList;
class MsrPoint;

// Projection kinds: those stored with a layer, and "no change", which lives
// only inside a projection.
enum ProjectionKind : int32_t {
    ProjectFirstContour = 0,
    ProjectFirstContourAndHeight = 1,
    ProjectAllPoints = 2,
    ProjectHorizontal = 3,
    ProjectVertical = 4,
    ProjectGivenPlane = 5,
    Project3D = 6,
    ProjectNoChange = 7,
};

struct ProjectionSetting {
    int32_t kind = ProjectNoChange;
    Ulv::Trf3 transformation;
    bool flipped = false;
};

// The points of a measurement in order: layer, poly, point. A position
// always rests on an existing point or at the end (layer index == layer
// count).
class MsrPointPosition {
public:
    // The first existing point at or after (layer, poly, point).
    // IndexOutOfBoundsException "MsrLayerList::operator[]" for a layer beyond the list.
    MsrPointPosition(const MsrLayerList& layers, int32_t layer, int32_t poly, int32_t point);

    void advance();
    bool atEnd() const;
    const MsrPoint& point() const;
    bool operator==(const MsrPointPosition& other) const;

    int32_t layer() const { return m_layer; }
    int32_t poly() const { return m_poly; }
    int32_t index() const { return m_point; }

private:
    void settle();

    const MsrLayerList* m_layers;
    int32_t m_layer;
    int32_t m_poly;
    int32_t m_point;
};

class LayerProjection {
public:
    enum VerticalOffsetMode : int32_t { ApplyVerticalOffset = 0, NoVerticalOffset = 1, LayerVerticalOffset = 2 };

    // dirty: one flag per layer; empty stands for every layer. Never throws
    // for what the model holds: unusable planes are reported and kept.
    LayerProjection(MsrDataModel& model, bool singlePlane, const ProjectionSetting& setting, int32_t verticalOffsetMode,
        const std::vector<bool>& dirty);

    // Re-projects the layers whose entry differs from their projection;
    // true when anything changed (the model is then marked changed).
    bool apply(MsrDataModel& model, bool dropDrawnContours);
    // True when applying would lose a dirty contour or a hand-edited one of
    // a layer whose plane changes.
    bool destroysModifications() const;

    int32_t count() const { return static_cast<int32_t>(m_entries.size()); }
    const ProjectionSetting& entry(int32_t layer) const { return m_entries.at(static_cast<size_t>(layer)); }
    bool singlePlane() const { return m_singlePlane; }
    // One line per layer whose projection was skipped, and why.
    const std::vector<std::string>& reports() const { return m_reports; }

private:
    struct Frame {
        Ulv::Vec3 xAxis { 1.0, 0.0, 0.0 };
        Ulv::Vec3 normal { 0.0, 0.0, 1.0 };
        bool flipped = false;
    };

    Frame frame(const Ulv::Vec3& origin, const Ulv::Vec3& candidate, bool wholeModel, int32_t layer) const;
    static Ulv::Trf3 frameTransform(const Ulv::Vec3& origin, const Frame& f);
    bool layerPlane(MsrFit& fit, int32_t layer, int32_t kind, ProjectionSetting& out);
    bool modelPlane(MsrFit& fit, int32_t kind, ProjectionSetting& out);
    void turnAlongY(Ulv::Trf3& t) const;
    void placeOriginAtFirstPoint(int32_t layer, Ulv::Trf3& t, bool projected, bool verticalOffset) const;
    void keepFixedOrigin(int32_t layer, Ulv::Trf3& t) const;
    void report(int32_t layer, const char* why);
    void reportBadPoints(int32_t layer);

    MsrDataModel& m_model;
    bool m_singlePlane;
    int32_t m_verticalOffsetMode;
    std::vector<ProjectionSetting> m_entries;
    std::vector<std::string> m_reports;
};

} // namespace TqnSD
