#pragma once
// The base of every tool of the Draw module's 2D editor: an interaction state of the canvas
// that reads the current drawing through the editor widget, paints it with the selection and
// exclusion looks, shows its instruction in the editor's instruction bar and answers the
// editor's questions (Return, Escape, a change of drawing, the plain look while Alt is held).
//
// A state keeps no copy of the document: the current sketch is always read through the
// widget, so a state never paints or picks a sketch that an undo has replaced.

#include <QtCore/QString>

#include <cstdint>
#include <functional>
#include <memory>

#include "paint/ContourPaint.h"
#include "paint/SketchColours.h"
#include "sketch/BoundingBox2D.h"
#include "sketch/NestedSelection.h"
#include "sketch/SketchContour.h"
#include "workshop/draw/editor/DrawingLayerCache.h"
#include "workshop/widgets/InputDimension.h"
#include "workshop/widgets/Shapes2DWidget.h"

class QPainter;

namespace Tqn {
class Sketch;
class SketchPainter;
struct Transformation3D;
} // namespace Tqn

namespace TqnSD {
class MsrDataModel;
} // namespace TqnSD

namespace DrawingModule {

class DrawingWidget;

// The Draw module paints contours with the looks every view shares (paintContourCurves and
// paintContourVertices are found through their painter's namespace).
using Tqn::kMarkFirstPoint;
using Tqn::kMarkLastPoint;
using Tqn::kPlainColor;
using Tqn::kSelectedColor;
using Tqn::PaintState;
using Tqn::PaintStateFunction;

// The measurement's data that lies in the drawing's plane, under or over the drawing: raw
// points in blue (first a cross, second a circle, then dashed joins) and measured contours in
// dashed grey. `plane` maps the measurement's coordinates into the drawing's plane; layers on
// other planes are left out.
void paintMeasurement(Tqn::SketchPainter& painter, const TqnSD::MsrDataModel& model, const Tqn::Transformation3D& plane,
    bool drawPoints, bool drawContours);

// The two-character start of every guidance line of an instruction.
QString instructionBullet();

class DrawingModuleState : public Tqn::Shapes2DWidget::State {
public:
    using State = Tqn::Shapes2DWidget::State;

    // A temporary state over the canvas's current state, with which a tool is started.
    DrawingModuleState(State& current, DrawingWidget* widget);
    // Every tool is built from the state it replaces.
    DrawingModuleState(DrawingModuleState& previous, QString toolName);
    ~DrawingModuleState() override;

    Tqn::BoundingBox2D contentBounds() const override;
    void paint(QPainter& painter) override;
    void setGridSize(double step) override;

    // Return or Enter: the next tool, or none.
    virtual std::unique_ptr<State> onEnter();
    // Escape: whether the tool handled it (then `next`, when set, is installed); false
    // returns to the Select tool.
    virtual bool onEscape(std::unique_ptr<State>& next);
    // Whether the tool gives way when the current drawing changes.
    virtual bool endsOnDrawingChange() const;
    // True while Alt is held: unselected curves in the plain look.
    virtual bool paintsPlain() const;
    virtual bool isElementExcluded(int32_t contour, int32_t element) const;
    virtual bool isCutoutExcluded(int32_t cutout) const;
    virtual bool isFeatureExcluded(int32_t feature) const;
    virtual bool showsCutoutVertices(int32_t cutout) const;
    // After a typed value in one of the tool's dimension labels was applied, before the repaint.
    virtual void labelEdited();

    DrawingWidget* drawingWidget() const { return m_widget; }
    Tqn::Shapes2DWidget* canvas() const { return view; }
    const QString& toolName() const { return m_toolName; }
    double gridSize() const { return m_gridSize; }
    Tqn::InputDimensionSet& dimensionLabels() { return *m_labels; }

    // The current drawing's sketch, or none when the document has no drawing.
    const Tqn::Sketch* sketch() const;

    void showInstruction(const QString& text, std::unique_ptr<QWidget> input = nullptr);
    void showWarning(const QString& text, std::unique_ptr<QWidget> input = nullptr);
    int32_t elementSelection(int32_t contour, int32_t element) const;
    void toggleElementSelection(int32_t contour, int32_t element);
    void clearSelection();
    void setSelection(const Tqn::NestedSelection<2>& contours, const Tqn::NestedSelection<1>& cutouts,
        const Tqn::NestedSelection<1>& features);

    // The squared pick reach of 7.5 pixels in world units.
    double pickToleranceSquared() const;

    // What the drawing's kept picture shows under this tool: the sketch, the selection, the
    // tool's exclusions and the display settings.
    DrawingLayerKey drawingLayerKey() const;

private:
    DrawingWidget* m_widget;
    QString m_toolName;
    double m_gridSize = 0.0;
    std::unique_ptr<Tqn::InputDimensionSet> m_labels;
};

} // namespace DrawingModule
