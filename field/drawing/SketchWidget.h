#pragma once
// The editing canvas of the sketch screen: one sketch in a 2D view, edited through exactly one
// interaction state at a time. Every mouse event and paint request goes to the current state,
// which may hand over to another state by returning it. The widget never writes the
// measurement: after each change it emits sketchChanged with its whole sketch, and the screen
// stores it and records undo. The sketch's parts are shared with the caller's sketch, and a
// part is made private before it changes, so the caller's copy and every undo copy stay intact.

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QtCore/QPointF>
#include <QtCore/QString>
#include <QtWidgets/QWidget>

#include "library/Library.h"
#include "sketch/BoundingBox2D.h"
#include "sketch/Sketch.h"
#include "sketch/Transformation.h"

class QAbstractButton;
class QPainter;

namespace Tqn::Ipc {
class ServiceProxies;
}

namespace FieldDrawing {

// An abbreviation and the name of the library item it stands for, as the library lists them.
using SketchAbbreviation = Tqn::SketchAbbreviation;

// The bounding box of a sketch and which of its sides a feature's text reaches.
struct SketchBox {
    Tqn::BoundingBox2D box;
    bool left = false;
    bool top = false;
    bool right = false;
    bool bottom = false;
};

// The sketch's bounding box under the identity; a side is flagged when a feature's text is
// what reaches it.
SketchBox computeSketchBox(const Tqn::Sketch& sketch);

// Fits a box (widened by the text allowance on its flagged sides) into a widget rectangle:
// centred, y up, filling at most 90 % in each direction. A rectangle without area, or a box
// without extent in both directions, gives the identity.
Tqn::Transformation2D fitSketchView(const SketchBox& box, const QRectF& rect, double fontHeight);

class SketchWidget : public QWidget {
    Q_OBJECT
public:
    class State {
    public:
        explicit State(SketchWidget* owner);
        virtual ~State();
        State(const State&) = delete;
        State& operator=(const State&) = delete;

        virtual void draw(QPainter& painter) const;
        virtual std::unique_ptr<State> mousePressEvent(QPointF position);
        virtual std::unique_ptr<State> mouseReleaseEvent(QPointF position);
        virtual void mouseMoveEvent(QPointF position);
        virtual void activate();
        virtual std::unique_ptr<State> cancel();

        SketchWidget* m_widget;
        QAbstractButton* m_toolButton = nullptr;

    protected:
        void emitSketchChanged();
        void emitPrompt(const QString& text);
    };

    explicit SketchWidget(QWidget* parent = nullptr);
    ~SketchWidget() override;

    Tqn::Ipc::ServiceProxies* m_services = nullptr;
    // Asks the templater for a text (title, initial text); nothing when cancelled. The
    // on-screen keyboard dialog unless replaced (tests answer without a dialog).
    using TextEntry = std::function<std::optional<QString>(const QString& title, const QString& initial)>;
    TextEntry m_textEntry;

    const Tqn::Sketch& sketch() const { return m_sketch; }
    Tqn::Sketch& editableSketch() { return m_sketch; }
    const SketchBox& sketchBox() const { return m_box; }
    const Tqn::Transformation2D& viewTransform() const { return m_view; }
    // A view of the templater's own (pan, zoom) stays as it is when the widget changes size.
    void setViewTransform(const Tqn::Transformation2D& view)
    {
        m_view = view;
        m_fitted = false;
    }
    State& state() const { return *m_state; }
    // Pixels per millimetre.
    double scale() const;
    // Widget pixels and sketch millimetres.
    Tqn::Point2D toSketch(QPointF widgetPoint) const;
    QPointF toWidget(Tqn::Point2D sketchPoint) const;
    // The height of the dimension font, which sets the text allowance of the fit.
    double dimensionFontHeight() const;

    void setSketch(const Tqn::Sketch& sketch);
    // The sketch shown given anew (an undo or redo of its own edits) with the view kept as it
    // stands, so that the sketch does not jump; a widget that shows nothing yet fits it.
    void replaceSketch(const Tqn::Sketch& sketch);
    void clearSketch();
    QAbstractButton* cancelTool();
    void startPan(QAbstractButton* button);
    void startZoom(QAbstractButton* button);
    void startSelect(QAbstractButton* button);
    void startDelete(QAbstractButton* button);
    void startDraw(QAbstractButton* button);
    void startText(QAbstractButton* button);
    // Direction (1, 0) horizontal, (0, 1) vertical, (0, 0) along the two picked points.
    void startDimension(QAbstractButton* button, Tqn::Point2D direction);
    void startRadius(QAbstractButton* button);
    void startAngle(QAbstractButton* button);
    void startAbbreviation(QAbstractButton* button);
    // The text entry in use (the keyboard dialog unless replaced).
    std::optional<QString> askText(const QString& title, const QString& initial);

signals:
    void sketchChanged(const Tqn::Sketch& sketch);
    void setPrompt(const QString& prompt);
    void showFeatureControls();
    void showTextControls(int alignment);
    void showSelectAbbrevationControls(const std::vector<SketchAbbreviation>& abbreviations);
    void showInsertAbbrevationControls(const SketchAbbreviation& abbreviation);

public slots:
    void zoomToFit();
    void moveFeatureLeft();
    void moveFeatureUp();
    void moveFeatureDown();
    void moveFeatureRight();
    void sizeFeatureDown();
    void sizeFeatureUp();
    void editText();
    void changeTextAlignment();
    void setAbbreviation(const SketchAbbreviation& abbreviation);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class State;
    // A press or release: the returned state is installed and activated, the widget
    // repaints, and only then is the old state (whose handler has returned) destroyed.
    void handOver(std::unique_ptr<State> next);
    // A tool: the old state goes first (unless a transient state took it over), then the new
    // one is activated and takes the button.
    void startTool(std::unique_ptr<State> next, QAbstractButton* button);
    void installBaseState();
    void moveFeature(QPointF pixels);
    void sizeFeature(double pixels);

    std::unique_ptr<State> m_state;
    Tqn::Sketch m_sketch;
    SketchBox m_box;
    Tqn::Transformation2D m_view;
    // The view is the fit of the sketch: it fits again when the widget's size changes (the
    // page is laid out after the sketch arrives, the list beside it is hidden or shown).
    bool m_fitted = false;
};

} // namespace FieldDrawing
