#pragma once

// The field program's view of the current measurement: a 3D projection the templater turns,
// zooms and pans, and the surface every drawing and measuring command works on. Pointer input
// that is not view manipulation goes to the command stack; each stacked command paints its
// temporary geometry into the view and widens the area a zoom to everything shows. The display
// flags live in the display model's options and are remembered in the settings.

#include <QtCore/QPointF>
#include <QtCore/QTimer>
#include <QtGui/QPen>
#include <QtWidgets/QFrame>

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "base/geometry/Contour.h"
#include "base/geometry/Geometry.h"
#include "drawing/DrwMarkList.h"
#include "drawing/MeasurementSettings.h"
#include "drawing/SeamCalculator.h"
#include "measurement/MsrDisplay2.h"

class QPainter;

namespace TqnSD {
class MsrDataModel;
class MsrPoly;
class MsrPointList;
} // namespace TqnSD

namespace FieldDrawing {

class SelectionModel;
class ViewCommand;
class ViewCommandStack;

// The process-wide flag the main window sets once it has stored an information configuration
// handed over by the workshop program: one flag, the one the settings readers consult.
using FieldDrawing::externalInfoConfigLoaded;
using FieldDrawing::setExternalInfoConfigLoaded;
// For tests: back to the state of a fresh process.
void resetExternalInfoConfigLoaded();

class DrawingFrame : public QFrame, public TqnSD::MsrDisplay2Painter, public FieldDrawing::SeamView {
    Q_OBJECT

public:
    // In which pass a layer (object -1) or one object of a layer is painted: 0 the normal pass,
    // 1 the faded pass under the white veil, anything else not at all.
    class LayerVisibility {
    public:
        virtual ~LayerVisibility() = default;
        virtual int32_t pass(int32_t layerIndex, int32_t objectIndex) const = 0;
    };

    // A contour element of a contour; an element of null is none.
    struct Position {
        Ulv::Contour* contour = nullptr;
        Ulv::ElemList::Iterator element;
        bool isSet() const { return contour != nullptr && element.isValid(); }
    };

    // The alpha of the white veil between the faded and the normal pass.
    static constexpr int32_t kVeilAlpha = 192;
    static constexpr int32_t kFlashMilliseconds = 750;
    // The viewport is the widget shrunk by this on every side; the paint clips one pixel wider.
    static constexpr int32_t kViewportInset = 5;

    explicit DrawingFrame(QWidget* parent = nullptr);
    ~DrawingFrame() override;

    // ---- connections
    void setLayerVisibility(const LayerVisibility* visibility) { m_layerVisibility = visibility; }
    const LayerVisibility* layerVisibility() const { return m_layerVisibility; }
    // Null leaves the view without commands: presses, moves and releases then do nothing.
    void setCommandStack(ViewCommandStack* stack) { m_cmdStack = stack; }
    ViewCommandStack* commandStack() const { return m_cmdStack; }

    // ---- model
    void setModel(TqnSD::MsrDataModel* model, bool force = false);
    TqnSD::MsrDataModel* model() const { return m_model; }
    TqnSD::MsrDisplay2& display() { return m_display; }
    const TqnSD::MsrDisplay2& display() const { return m_display; }
    SelectionModel* selection() const { return m_selection; }
    void zoomToLastLayer();

    // The device's flash-screen setting, set with the main window's.
    void setFlashScreen(bool on) { m_flashScreen = on; }
    bool flashScreen() const { return m_flashScreen; }
    // The ticks across the tangent-continuous joints of contours, drawn with the element points.
    void setTangentMarks(bool on);
    bool tangentMarks() const { return m_tangentMarks; }

    // ---- repaint and highlight
    bool flashHighlight();
    bool clearHighlight();
    bool isDragging() const { return m_dragging; }
    int32_t lineThickness() const { return m_lineThickness; }
    bool isRepaintPending() const { return m_repaintTimer->isActive(); }

    // ---- display settings
    void setDisplayCompensatedContour(bool value);
    void setDisplayElemPoints(bool value);
    void setDisplayRawData(bool value);
    void setDisplayZLines(bool value);
    void setDisplayDimensions(bool value);
    void setDisplayOrigin(bool value);
    void setDisplayMchOrigin(bool value);
    void setDisplayZeroPlane(bool value);
    void setDisplayCtProfiles(bool value);
    void setDisplaySelection(bool value);
    void setDisplaySelRawPointSeq(bool value);
    void setDisplayIdentifyFirstContour(bool value);
    void setDisplayFlags(bool compensatedContour, bool elemPoints, bool openElems, bool rawData, bool zLines,
        bool dimensions, bool origin, bool mchOrigin, bool zeroPlane, bool ctProfiles, bool selection,
        bool selRawPointSeq, bool identifyFirstContour);
    const TqnSD::MsrDisplay2::Options& options() const { return m_display.options; }

    // ---- painting helpers the commands call from their paint
    void paintContour(
        QPainter* p, const Ulv::Contour& contour, int32_t layerIndex, int32_t objectIndex, QPen pen, bool keepPen);
    void paintContourOutline(QPainter* p, const Ulv::Contour& contour, const Ulv::Trf3& transform);
    void paintElementRun(
        QPainter* p, const Ulv::Trf3& layerTransform, const QPen& pen, const Position& from, const Position& to);
    void paintPickMark(QPainter* p, const Ulv::Vec3& point);
    // An arc as a line when it is at most a pixel in radius, else as a polyline whose chords stay
    // within half a pixel (capped, and clipped to what can show).
    static void drawArc(QPainter* p, const Ulv::Elem& arc, const Ulv::Trf3& transform);
    // composite x inverse(layerTransform); false when the layer's plane cannot be used.
    bool layerToScreen(const Ulv::Trf3& layerTransform, Ulv::Trf3& out) const;

    // FieldDrawing::SeamView: the seam preview paints through these. A layer whose plane cannot
    // be used maps to a transform of NaN, which draws nothing.
    Ulv::Trf3 layerToScreen(const Ulv::Trf3& placement) const override;
    void drawContour(QPainter& painter, const Ulv::Contour& contour, const Ulv::Trf3& layerToScreen) const override;

    // TqnSD::MsrDisplay2Painter
    Ulv::Rect_Ax modelExtents(const TqnSD::MsrDataModel& model, const TqnSD::MsrDisplay2::Options& options,
        int32_t width, int32_t height) override;

    // ---- what commands set directly
    bool m_persistSettings = true;
    bool m_labelAllRawPoints = false;
    Ulv::Vec3 m_hoverPoint1;
    Ulv::Vec3 m_hoverPoint2;
    bool m_showHover1 = false;
    bool m_showHover2 = false;
    Position m_highlight1;
    Position m_highlight2;
    std::function<void(QPainter*)> m_overlay;

signals:
    void remoteCtrlSim(int key);

public slots:
    void zoomAll();
    // Stops a delayed repaint and schedules one now.
    virtual void update();

public:
    using QFrame::update;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void readDisplaySettings();
    void readLineThickness();
    void setFlag(bool TqnSD::MsrDisplay2::Options::*flag, const char* key, bool value);
    ViewCommand* topCommand() const;
    int32_t passOf(int32_t layer, int32_t object) const;
    // Whether a layer or an object is painted in the faded pass.
    bool hasFadedPass() const;
    bool isHighlighted(const Ulv::Elem* e) const;

    // The painting, in the order of a paint.
    void paintAll(QPainter* p);
    void paintLayers(QPainter* p, int32_t pass);
    void paintCtProfiles(QPainter* p, int32_t pass);
    void paintDimensions(QPainter* p, const Ulv::Trf3& transform);
    void paintOrigin(QPainter* p, const Ulv::Trf3& layerTransform);
    void paintZeroPlane(QPainter* p, const Ulv::Trf3& layerTransform);
    void paintMachineOrigin(QPainter* p);
    void paintRawData(QPainter* p, const TqnSD::MsrPointList& object);
    void paintZLines(QPainter* p, const TqnSD::MsrPoly& object);
    void paintContourMarks(
        QPainter* p, const Ulv::Contour& contour, const Ulv::Trf3& t, bool elemPoints, bool openElems);
    void paintElementPointMarkers(QPainter* p, const Ulv::Contour& contour, const Ulv::Trf3& t);
    void paintSelection(QPainter* p);
    void paintSelectAll(QPainter* p, const QPen& pen);
    void paintSelRawPointSeq(QPainter* p);
    void paintLeapDef(QPainter* p, int32_t index);
    static void paintElement(QPainter* p, const Ulv::Elem& e, const Ulv::Trf3& t);
    bool isProfiled(int32_t layer, int32_t object, const Ulv::Elem& e) const;

    const LayerVisibility* m_layerVisibility = nullptr;
    bool m_dragging = false;
    DrwMarkList m_marks;
    ViewCommandStack* m_cmdStack = nullptr;
    QTimer* m_repaintTimer;
    int32_t m_lineThickness = 1;
    TqnSD::MsrDataModel* m_model = nullptr;
    TqnSD::MsrDisplay2 m_display;
    SelectionModel* m_selection;
    // The screen points of the point list being painted, kept from paint to paint.
    std::vector<QPointF> m_screenPoints;
    // The joined lines of the contour being painted, likewise.
    std::vector<QPointF> m_contourRun;
    // flashHighlight runs the event loop: a second call from inside it waits its turn.
    bool m_flashing = false;
    bool m_flashScreen = false;
    bool m_tangentMarks = true;
};

} // namespace FieldDrawing
