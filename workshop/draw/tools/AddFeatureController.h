#pragma once
// The dimension tools' shared interaction: pick the geometry to measure (two points, one arc or
// two lines), show the finished dimension under the pointer, and place it with a further press.
// A controller knows neither the document nor the history: it reads one sketch, hands each
// finished dimension to its host's callback and goes on with the sketch the callback answers,
// so the drawing editor and the production pieces can both host it.

#include <QtCore/QPoint>
#include <QtCore/QRect>
#include <QtCore/QString>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sketch/Feature.h"
#include "sketch/NestedSelection.h"
#include "sketch/SketchHitTest.h"
#include "sketch/Transformation.h"
#include "sketch/VariantCurve2D.h"

class QPainter;
class QWidget;

namespace DrawingModule {

class AddFeatureController;

// Adds the feature to the host's document and answers the sketch that is current afterwards.
using AddFeatureCallback = std::function<const Tqn::Sketch&(const Tqn::SketchFeature&)>;
using AddFeatureControllerCreator
    = std::function<std::unique_ptr<AddFeatureController>(const Tqn::Sketch&, AddFeatureCallback)>;
// Paints one picked curve in the host's selection look.
using PaintHitFunction = std::function<void(const Tqn::SketchHitTest::Result&)>;

// The pick reach of every dimension tool, in pixels.
inline constexpr double kFeaturePickTolerance = 7.5;

// The height of a placed dimension's text in drawing units: the text size of the drawing's
// DXF, so that a label reads alike in the view, the drawing report and the DXF wherever it
// was placed.
double dimensionTextHeight();
// The text box of a dimension text of that height: as wide as the text in the drawing font.
Tqn::Point2D dimensionTextBox(const std::string& text, double height);

class AddFeatureController {
public:
    AddFeatureController(const Tqn::Sketch& sketch, AddFeatureCallback callback, double pickTolerance);
    virtual ~AddFeatureController();
    AddFeatureController(const AddFeatureController&) = delete;
    AddFeatureController& operator=(const AddFeatureController&) = delete;

    // Forgets all picks; whether there were any (the canvas is then repainted).
    virtual bool reset(QWidget* canvas) = 0;
    // A left press: picks, toggles a pick or places the feature; whether the press was used.
    virtual bool mousePress(QPoint point, const Tqn::Transformation2D& view, QWidget* canvas) = 0;
    virtual void mouseMove(QPoint point, const Tqn::Transformation2D& view, QWidget* canvas) = 0;
    virtual QString instruction() const = 0;
    virtual void paint(
        QPainter& painter, const Tqn::Transformation2D& view, QRect visible, const PaintHitFunction& paintHit)
        = 0;
    // The feature a press would place now, or none.
    virtual std::optional<Tqn::SketchFeature> preview() const = 0;

    const Tqn::Sketch& sketch() const { return *m_sketch; }
    Tqn::Point2D pointer() const { return m_pointer; }
    // The text height of the dimensions placed, read when the controller was made.
    double textHeight() const { return m_textHeight; }

protected:
    // Sets the pointer from the widget point through the inverse of the view.
    void mapPointer(QPoint point, const Tqn::Transformation2D& view);
    double worldTolerance(const Tqn::Transformation2D& view) const;
    // A contour's or placed cutout's arc within reach of the pointer.
    std::optional<Tqn::VariantCurve2D> pickArc(const Tqn::Transformation2D& view) const;
    // Hands the feature to the host, continues on the answered sketch and starts again.
    bool place(const Tqn::SketchFeature& feature, QWidget* canvas);
    void paintPreview(QPainter& painter, const Tqn::Transformation2D& view) const;
    static void repaint(QWidget* canvas);
    static void setPointingCursor(QWidget* canvas, bool pointing);
    QString text(const char* context, const char* source) const;

private:
    AddFeatureCallback m_callback;
    double m_pickTolerance;
    const Tqn::Sketch* m_sketch;
    Tqn::Point2D m_pointer;
    double m_textHeight;
};

class AddAngleController : public AddFeatureController {
public:
    // Exactly two selected proper lines are taken over as the picks; anything else picks none.
    AddAngleController(const Tqn::Sketch& sketch, AddFeatureCallback callback, double pickTolerance,
        const Tqn::NestedSelection<2>& selection);

    bool reset(QWidget* canvas) override;
    bool mousePress(QPoint point, const Tqn::Transformation2D& view, QWidget* canvas) override;
    void mouseMove(QPoint point, const Tqn::Transformation2D& view, QWidget* canvas) override;
    QString instruction() const override;
    void paint(
        QPainter& painter, const Tqn::Transformation2D& view, QRect visible, const PaintHitFunction& paintHit) override;
    std::optional<Tqn::SketchFeature> preview() const override;

    const std::vector<Tqn::SketchHitTest::Result>& pickedLines() const { return m_lines; }

private:
    Tqn::SketchHitTest::Result pickLine(const Tqn::Transformation2D& view) const;

    std::vector<Tqn::SketchHitTest::Result> m_lines;
};

// The arc length and radius tools: one arc, then the text position.
class AddArcController : public AddFeatureController {
public:
    // With both indexes set, that element of the sketch's contours (an arc) counts as picked.
    AddArcController(
        const Tqn::Sketch& sketch, AddFeatureCallback callback, double pickTolerance, int32_t contour, int32_t element);

    bool reset(QWidget* canvas) override;
    void mouseMove(QPoint point, const Tqn::Transformation2D& view, QWidget* canvas) override;
    QString instruction() const override;

    bool arcPicked() const { return m_arcPicked; }
    const Tqn::VariantCurve2D& pickedArc() const { return m_arc; }

protected:
    bool pickOrRefuse(const Tqn::Transformation2D& view, QWidget* canvas);

    bool m_arcPicked = false;
    Tqn::VariantCurve2D m_arc;
};

class AddArcLengthController : public AddArcController {
public:
    using AddArcController::AddArcController;

    bool mousePress(QPoint point, const Tqn::Transformation2D& view, QWidget* canvas) override;
    void paint(
        QPainter& painter, const Tqn::Transformation2D& view, QRect visible, const PaintHitFunction& paintHit) override;
    std::optional<Tqn::SketchFeature> preview() const override;

    // Whether the point lies within the picked arc's angular range.
    bool insideSector(Tqn::Point2D p) const;
    // The text box centred on the circle through the pointer, or none where the pointer gives
    // no text direction (exactly on the centre).
    std::optional<Tqn::ArcLengthDimension> layout() const;
};

class AddRadiusController : public AddArcController {
public:
    using AddArcController::AddArcController;

    bool mousePress(QPoint point, const Tqn::Transformation2D& view, QWidget* canvas) override;
    void paint(
        QPainter& painter, const Tqn::Transformation2D& view, QRect visible, const PaintHitFunction& paintHit) override;
    std::optional<Tqn::SketchFeature> preview() const override;
};

class AddDimensionController : public AddFeatureController {
public:
    // A direction of (0, 0) measures along the line through the two points.
    AddDimensionController(
        const Tqn::Sketch& sketch, Tqn::Point2D direction, AddFeatureCallback callback, double pickTolerance);

    bool reset(QWidget* canvas) override;
    bool mousePress(QPoint point, const Tqn::Transformation2D& view, QWidget* canvas) override;
    void mouseMove(QPoint point, const Tqn::Transformation2D& view, QWidget* canvas) override;
    QString instruction() const override;
    void paint(
        QPainter& painter, const Tqn::Transformation2D& view, QRect visible, const PaintHitFunction& paintHit) override;
    std::optional<Tqn::SketchFeature> preview() const override;

    const std::vector<Tqn::SketchHitTest::Result>& pickedPoints() const { return m_points; }

private:
    Tqn::SketchHitTest::Result pickPoint(const Tqn::Transformation2D& view) const;

    Tqn::Point2D m_direction;
    std::vector<Tqn::SketchHitTest::Result> m_points;
};

} // namespace DrawingModule
