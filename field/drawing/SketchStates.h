#pragma once
// The sketch editor's interaction states (private to the editor and its tests): the view
// states pan and zoom, which hand back the tool that was active before them, and the select,
// feature-selected, delete and freehand drawing states. The painters the states share live
// here as well.

#include <memory>
#include <optional>
#include <vector>

#include <QtGui/QPixmap>

#include "drawing/SketchWidget.h"
#include "paint/QtSketchPaintTarget.h"
#include "sketch/SketchPainter.h"

namespace FieldDrawing {

namespace SketchEditor {

// A feature's label box: its corner, width along and height across the text direction.
struct LabelBox {
    Tqn::Point2D origin;
    Tqn::Point2D size;
    Tqn::Point2D direction;
    Tqn::Point2D normal() const { return { -direction.y, direction.x }; }
};
LabelBox labelBox(const Tqn::SketchFeature& feature);
void setLabelPosition(Tqn::SketchFeature& feature, Tqn::Point2D position);
void setLabelSize(Tqn::SketchFeature& feature, Tqn::Point2D size);

// The correction of a linear dimension's label move so that it never stops half over an
// extension line: outside the measured points it stands just outside (its edge z beyond the
// line), or its centre lands on the nearer line when it moves back in.
Tqn::Point2D placeLinearLabel(const Tqn::LinearDimension& dimension, Tqn::Point2D delta, double z);

// The best label under a sketch point within the tolerance, by its nearest edge; -1 for none.
struct FeatureHit {
    int index = -1;
    double distance = 0.0;
};
FeatureHit hitFeature(const Tqn::Sketch& sketch, Tqn::Point2D point, double tolerance);

// Holds the target so that it exists before the sketch painter, which saves it at once.
struct QtTargetHolder {
    explicit QtTargetHolder(QPainter& painter)
        : qtTarget(painter, Tqn::QtSketchPaintTarget::TextLimits::ScreenSized)
    {
    }
    Tqn::QtSketchPaintTarget qtTarget;
};

// Sketch painting on a QPainter: antialiased, in the dimension font, features in the
// dimension colour, optionally with every label box outlined and one feature highlighted.
class Painter : private QtTargetHolder, public Tqn::SketchPainter {
public:
    Painter(QPainter& painter, const Tqn::Transformation2D& view, double lineWidthFactor = 1.0,
        bool labelFrames = false, const Tqn::SketchFeature* highlighted = nullptr);
    ~Painter() override;
    void paintFeature(const Tqn::SketchFeature& feature, const Tqn::Transformation2D& placement) override;

private:
    QPainter& m_painter;
    bool m_labelFrames;
    const Tqn::SketchFeature* m_highlighted;
};

void paintSketch(QPainter& painter, const SketchWidget& widget, bool labelFrames = false,
    const Tqn::SketchFeature* highlighted = nullptr, double lineWidthFactor = 1.0);

using State = SketchWidget::State;
using StatePtr = std::unique_ptr<State>;

class TransientState : public State {
public:
    // Takes over the current state, or the state a transient current state holds.
    explicit TransientState(StatePtr current);
    StatePtr cancel() override;

protected:
    StatePtr m_previous;
};

class PanState : public TransientState {
public:
    using TransientState::TransientState;
    StatePtr mousePressEvent(QPointF position) override;
    StatePtr mouseReleaseEvent(QPointF position) override;
    void mouseMoveEvent(QPointF position) override;
    void activate() override;

private:
    int m_lastX = 0;
    int m_lastY = 0;
    bool m_dragging = false;
};

class ZoomState : public TransientState {
public:
    static constexpr double kMinScale = 0.01;
    static constexpr double kMaxScale = 100.0;
    using TransientState::TransientState;
    StatePtr mousePressEvent(QPointF position) override;
    StatePtr mouseReleaseEvent(QPointF position) override;
    void mouseMoveEvent(QPointF position) override;
    void activate() override;

private:
    Tqn::Point2D m_anchor;
    int m_lastY = 0;
    bool m_dragging = false;
};

class SelectState : public State {
public:
    explicit SelectState(const State& previous);
    void draw(QPainter& painter) const override;
    StatePtr mousePressEvent(QPointF position) override;
    virtual StatePtr onFeatureHit(int index, double distance);
};

class FeatureSelectedState : public SelectState {
public:
    FeatureSelectedState(const State& previous, int featureIndex);
    void draw(QPainter& painter) const override;
    void activate() override;
    void moveFeature(Tqn::Point2D delta);
    void sizeFeature(double step);
    int m_index;
};

class DeleteState : public SelectState {
public:
    static constexpr double kReachPixels = 20.0;
    explicit DeleteState(const State& previous);
    StatePtr mousePressEvent(QPointF position) override;
    void activate() override;
    StatePtr onFeatureHit(int index, double distance) override;

private:
    Tqn::Ipc::ServiceProxies* m_services;
    Tqn::Point2D m_pressed;
};

class DrawState : public State {
public:
    explicit DrawState(const State& previous);
    void draw(QPainter& painter) const override;
    StatePtr mousePressEvent(QPointF position) override;
    StatePtr mouseReleaseEvent(QPointF position) override;
    void mouseMoveEvent(QPointF position) override;
    void activate() override;
    const std::vector<QPointF>& points() const { return m_points; }

private:
    std::vector<QPointF> m_points;
    mutable QPixmap m_cache;
    // The view the cache was painted under: pan or zoom in between makes it stale.
    mutable Tqn::Transformation2D m_cacheView;
};

// --- annotation states --------------------------------------------------------------------------

// Every contour the annotation states pick from: the sketch's, then each cutout's under its
// placement.
std::vector<Tqn::SketchContour> pickableContours(const Tqn::Sketch& sketch);

// The rectangle a text needs in the dimension font, grown by a margin in pixels.
QRectF textRect(const QString& text, double margin);

// Paints the sketch, then veils it so that what can be picked stands out.
void paintVeiled(QPainter& painter, const SketchWidget& widget);

class AddTextState : public State {
public:
    explicit AddTextState(const State& previous);
    void draw(QPainter& painter) const override;
    StatePtr mousePressEvent(QPointF position) override;
    StatePtr mouseReleaseEvent(QPointF position) override;
    void mouseMoveEvent(QPointF position) override;
    void activate() override;

private:
    QPointF m_start;
    QPointF m_current;
};

class AddDimensionState : public State {
public:
    AddDimensionState(const State& previous, Tqn::Point2D direction);
    void draw(QPainter& painter) const override;
    StatePtr mousePressEvent(QPointF position) override;
    void activate() override;
    int step() const { return m_step; }

private:
    void showPrompt();
    Tqn::Ipc::ServiceProxies* m_services;
    int m_step = 0;
    Tqn::Point2D m_first;
    Tqn::Point2D m_second;
    Tqn::Point2D m_direction;
};

class AddRadiusState : public State {
public:
    explicit AddRadiusState(const State& previous);
    void draw(QPainter& painter) const override;
    StatePtr mousePressEvent(QPointF position) override;
    void activate() override;
    int step() const { return m_step; }

private:
    void showPrompt();
    Tqn::Ipc::ServiceProxies* m_services;
    int m_step = 0;
    Tqn::VariantCurve2D m_arc;
};

class AddAngleState : public State {
public:
    explicit AddAngleState(const State& previous);
    void draw(QPainter& painter) const override;
    StatePtr mousePressEvent(QPointF position) override;
    void activate() override;
    int step() const { return m_step; }

private:
    void showPrompt();
    Tqn::Ipc::ServiceProxies* m_services;
    int m_step = 0;
    Tqn::VariantCurve2D m_firstLine;
    Tqn::VariantCurve2D m_secondLine;
};

class AddAbbreviationState : public State {
public:
    // The property that holds a library item's abbreviation.
    static constexpr int32_t kAbbreviationField = 53;
    explicit AddAbbreviationState(const State& previous);
    void draw(QPainter& painter) const override;
    StatePtr mousePressEvent(QPointF position) override;
    void activate() override;
    void setAbbreviation(const SketchAbbreviation& chosen);
    bool isInserting() const { return !m_abbreviation.abbreviation.isEmpty() && !m_abbreviation.name.isEmpty(); }

private:
    void insertAt(QPointF position);
    void choose(QPointF position);
    // Takes the item's abbreviation, from the item itself or else from its library record;
    // false when it has none.
    bool take(const Tqn::NamedItem& item, bool isCutout);
    Tqn::Ipc::ServiceProxies* m_services;
    SketchAbbreviation m_abbreviation;
};

// A warning beep through the widget's sound proxy, when it has one.
void warnBeep(Tqn::Ipc::ServiceProxies* services);
void errorBeep(Tqn::Ipc::ServiceProxies* services);

} // namespace SketchEditor

} // namespace FieldDrawing
