#pragma once

// The view state of a drawing view of a measurement: how the model is
// turned (orientation), fitted into the widget (viewport transform), zoomed
// and panned by the templater (user transform), which parts are shown, and
// a drag in progress. One composite transformation takes model coordinates
// to widget pixels (y down). Knows nothing of widgets: the extents of what
// is shown come from a painter interface.

#include <cstdint>
#include <string>

#include "base/geometry/Geometry.h"

namespace TqnSD {

class MsrDataModel;
class MsrDisplay2Painter;

class MsrDisplay2 {
public:
    // What a view shows and how the model is turned; copied as one unit.
    struct Options {
        // Model to view coordinates (x right, y up, z towards the viewer).
        Ulv::Trf3 orientation;
        bool displayCompensatedContour = true;
        bool displayElemPoints = true;
        bool displayOpenElems = true;
        bool displayRawData = false;
        bool displayZLines = false;
        bool displayDimensions = false;
        bool displayOrigin = false;
        bool displayMchOrigin = false;
        bool displayZeroPlane = false;
        bool displayCtProfiles = false;
        bool displaySelection = false;
        bool displaySelRawPointSeq = false;
        bool displayIdentifyFirstContour = false;
        // The leap definition whose points are labelled; -1 none.
        int32_t shownLeapDef = -1;
    };

    enum DragMode : int32_t { DragNone = 0, DragZoom = 1, DragPan = 2, DragRotate = 3, DragSpin = 4 };

    static constexpr int32_t kMinViewportSize = 64;
    static constexpr double kZoomStep = 1.01;

    explicit MsrDisplay2(MsrDisplay2Painter* painter);
    MsrDisplay2(const MsrDisplay2&) = default;
    MsrDisplay2& operator=(const MsrDisplay2&) = default;
    virtual ~MsrDisplay2() = default;

    // Attaches the model (null allowed; not owned) and fits it, turned as
    // layer 0's plane. A plane that cannot be used (derivative flag, singular)
    // shows the identity orientation and is reported by lastReport.
    void setModel(MsrDataModel* model);
    MsrDataModel* model() const { return m_model; }
    void resetView();
    void zoomToLayer(int32_t n);
    void fitView();
    void setViewport(int32_t left, int32_t top, int32_t right, int32_t bottom);

    void beginZoom(int32_t x, int32_t y);
    void beginPan(int32_t x, int32_t y);
    void beginRotate(int32_t x, int32_t y, double depth);
    void beginSpin(int32_t x, int32_t y);
    void zoomDrag(int32_t x, int32_t y);
    void panDrag(int32_t x, int32_t y);
    void rotateDrag(int32_t x, int32_t y);
    void spinDrag(int32_t x, int32_t y);
    void endDrag();
    void wheelZoom(int32_t x, int32_t y, int32_t steps);
    void updateComposite();

    // 1.01^|n| by repeated squaring; the inverse for n < 0.
    static double zoomFactor(int32_t n);

    Options options;

    int32_t left() const { return m_left; }
    int32_t top() const { return m_top; }
    int32_t right() const { return m_right; }
    int32_t bottom() const { return m_bottom; }
    double extentWidth() const { return m_extentWidth; }
    double extentHeight() const { return m_extentHeight; }
    int32_t dragMode() const { return m_dragMode; }
    const Ulv::Trf3& composite() const { return m_composite; }
    const Ulv::Trf3& viewportTransform() const { return m_viewportTransform; }
    const Ulv::Trf3& userTransform() const { return m_userTransform; }
    // Why the last setModel or zoomToLayer showed the identity; empty when it did not.
    const std::string& lastReport() const { return m_report; }

private:
    // Inverse of t; the identity for a transform that has none (never the
    // case for the viewport transform once it has its minimum size).
    static Ulv::Trf3 inverseOf(const Ulv::Trf3& t);
    static double rowLength(const Ulv::Trf3& t, int row);
    void orientToLayer(int32_t n);
    bool moved(int32_t x, int32_t y, bool yOnly);
    void setViewportScale(double s);

    int32_t m_left = 0;
    int32_t m_top = 0;
    int32_t m_right = 600;
    int32_t m_bottom = 400;
    double m_extentWidth = 0.0;
    double m_extentHeight = 0.0;
    MsrDisplay2Painter* m_painter;
    MsrDataModel* m_model = nullptr;
    int32_t m_dragMode = DragNone;
    int32_t m_pressX = 0;
    int32_t m_pressY = 0;
    int32_t m_lastX = 0;
    int32_t m_lastY = 0;
    double m_rotationDepth = 0.0;
    Ulv::Trf3 m_composite;
    Ulv::Trf3 m_viewportTransform;
    Ulv::Trf3 m_userTransform;
    Ulv::Trf3 m_dragStart;
    std::string m_report;
};

// What the display model asks of the view that paints the model.
class MsrDisplay2Painter {
public:
    virtual ~MsrDisplay2Painter() = default;
    // The box of what is shown, in the coordinates of the orientation
    // without its translation; an invalid box when nothing is shown.
    virtual Ulv::Rect_Ax modelExtents(
        const MsrDataModel& model, const MsrDisplay2::Options& options, int32_t width, int32_t height)
        = 0;
};

} // namespace TqnSD
