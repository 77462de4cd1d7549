#pragma once
// The insert graphics tool: places outlines as new contours, either the polylines of an SVG
// file or a line of text in a chosen font whose glyph outlines are fitted with lines and arcs.
// The outlines show as a preview that the user drags (Ctrl rotates, Shift scales) and whose
// fit accuracy a slider sets; a click away from them, or Return, adds them as one history
// step. Nothing is added while the tool runs, so Escape leaves the history as it was.

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtGui/QFont>
#include <QtGui/QPolygonF>
#include <QtWidgets/QWidget>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sketch/BoundingBox2D.h"
#include "sketch/CompositeCurve2D.h"
#include "sketch/Point.h"
#include "sketch/SketchContour.h"
#include "sketch/Transformation.h"
#include "workshop/draw/editor/ToolContext.h"
#include "workshop/draw/tools/DraggingState.h"

class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QTimer;

namespace DrawingModule {

// Points in drawing units; a group is what becomes one named set of contours (one SVG shape,
// one line of text).
using GraphicsPolyline = std::vector<Tqn::Point2D>;
using GraphicsGroup = std::vector<GraphicsPolyline>;
using Graphics = std::vector<GraphicsGroup>;

// The height a text's outlines are made in, before the placement scales them.
inline constexpr double kTextOutlineHeight = 1000.0;
// The largest arc radius the fit uses; longer runs become lines.
inline constexpr double kGraphicsMaximumArcRadius = 9999.9;
// The most bytes an SVG file may have to be read.
inline constexpr qint64 kMaxSvgFileBytes = qint64 { 64 } << 20;

// The glyph outlines of the text in the font, `height` drawing units tall and upright in the
// y-up drawing; overlapping parts united, counters kept as holes. No outline: no polylines.
GraphicsGroup textToPolygons(const QString& text, const QFont& font, double height);
// Unites overlapping polygons and keeps those inside another as holes (largest first).
std::vector<QPolygonF> mergeOutlinePolygons(std::vector<QPolygonF> polygons);
// The fit tolerance for an accuracy of 0 (smooth) to 1 (accurate) and a box height: about
// 0.66 % of the height down to 0.01 %. None for a height that is not a positive number: such
// graphics cannot be fitted.
std::optional<double> fitTolerance(double accuracy, double boxHeight);
// The polyline as lines and arcs within the tolerance; a plain chain of lines when no fit is
// found; empty when fewer than two distinct points remain.
Tqn::CompositeCurve2D polygonToCurves(const GraphicsPolyline& polyline, double tolerance);
// The box of every point; the empty box for no points.
Tqn::BoundingBox2D graphicsBox(const Graphics& graphics);
// The number that follows the base name at the start of a contour name (blanks skipped): 0
// when the name does not begin with the base or no digits follow. Saturates at the largest
// index.
int32_t nameIndexAfter(const std::string& name, const std::string& base);

// The text, font, rotation and accuracy controls of the tool, shown in the instruction bar.
class InsertGraphicsInputWidget : public QWidget {
    Q_OBJECT
public:
    explicit InsertGraphicsInputWidget(double accuracy, QWidget* parent = nullptr);
    ~InsertGraphicsInputWidget() override;

    const QFont& currentFont() const { return m_font; }
    void setCurrentFont(const QFont& font) { m_font = font; }
    // Shows the text edit and the font button (text mode).
    void showTextControls(const QString& text);

    QLineEdit* textEdit() const { return m_textEdit; }
    QPushButton* fontButton() const { return m_fontButton; }
    QDoubleSpinBox* rotationSpinBox() const { return m_rotation; }
    QSlider* accuracySlider() const { return m_accuracy; }
    QTimer* textTimer() const { return m_timer; }

signals:
    void textChanged(const QString& text, const QFont& font);
    void rotationChanged(double radians);
    void accuracyChanged(double accuracy);

public slots:
    void setRotation(double radians);
    void notifyTextChanged();
    void on_fontButton_clicked();
    void onCurrentFontChanged(const QFont& font);
    void on_rotationSpinBox_valueChanged(double degrees);
    void on_accuracySlider_valueChanged(int value);

private:
    QFont m_font;
    QTimer* m_timer;
    QLabel* m_textLabel;
    QLineEdit* m_textEdit;
    QPushButton* m_fontButton;
    QDoubleSpinBox* m_rotation;
    QSlider* m_accuracy;
};

class InsertGraphicsState : public QObject, public DraggingState {
    Q_OBJECT
public:
    // Graphics mode: the outlines, named after `name` (UTF-8, the file name).
    InsertGraphicsState(
        DrawingModuleState& previous, QString toolName, const std::string& name, Graphics graphics, Confirm confirm);
    // Text mode: the text is typed in the input widget.
    InsertGraphicsState(DrawingModuleState& previous, QString toolName, Confirm confirm);
    ~InsertGraphicsState() override;

    void enter() override;
    void paint(QPainter& painter) override;
    bool commit() override;
    bool hitTest(Tqn::Point2D world, QCursor& cursor) override;
    void dragTo(Tqn::Point2D world, Qt::KeyboardModifiers modifiers) override;

    // Graphics point to drawing: about the box centre, scaled, rotated, then moved.
    Tqn::Transformation2D transformation() const;

    bool textMode() const { return m_textMode; }
    const QString& text() const { return m_text; }
    const Graphics& graphics() const { return m_graphics; }
    const Tqn::BoundingBox2D& box() const { return m_box; }
    const std::vector<Tqn::SketchContour>& previewContours() const { return m_preview; }
    Tqn::Point2D translation() const { return m_translation; }
    double rotation() const { return m_rotation; }
    double scale() const { return m_scale; }
    double accuracy() const { return m_accuracy; }
    // True while the graphics have no height to fit them by: nothing can be inserted.
    bool refused() const { return m_refused; }
    // The input widget while the instruction bar shows it.
    InsertGraphicsInputWidget* inputWidget() const { return m_input.data(); }

signals:
    void rotationChanged(double radians);

public slots:
    void setText(const QString& text, const QFont& font);
    void setRotation(double radians);
    void setAccuracy(double accuracy);

private:
    void setGraphics(Graphics graphics);
    // Centres the outlines in the drawing area at 80 % of its tighter side; waits for
    // outlines to show.
    void placeInView();
    QString instruction() const;
    // The smaller side of the box that is not zero; 0 when both are.
    double smallerSide() const;

    bool m_textMode;
    QString m_text;
    std::string m_name;
    Graphics m_graphics;
    Tqn::BoundingBox2D m_box;
    std::vector<Tqn::SketchContour> m_preview;
    Tqn::Point2D m_translation;
    double m_rotation = 0.0;
    double m_scale = 1.0;
    double m_accuracy = 0.8;
    Tqn::Point2D m_anchor;
    bool m_placed = false;
    bool m_refused = false;
    QPointer<InsertGraphicsInputWidget> m_input;
};

// The tool on an SVG file: reads it (at most kMaxSvgFileBytes) and starts the tool with its
// outlines, named after the file. A file that cannot be read or holds no outlines starts
// nothing and the instruction bar says why; false then.
bool startInsertSvg(DrawingWidget& widget, const QString& path);

// Fills the tool set's creation entry of the text tool; its launching rule starts it.
void installInsertGraphicsTool(ToolSet& tools);

} // namespace DrawingModule
