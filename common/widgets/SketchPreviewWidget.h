#pragma once
// One sketch drawn fitted into the widget, with the ends of open chains marked and an
// optional (turned) rectangle around it, and a small legend below. The sketch and the point
// list belong to the caller and must outlive their use here.

#include <QtGui/QFont>
#include <QtWidgets/QWidget>

#include <memory>
#include <vector>

#include "sketch/BoundingBox2D.h"
#include "sketch/Point.h"

namespace Tqn {

class Sketch;
struct SketchPreviewWidgetData;

class SketchPreviewWidget : public QWidget {
    Q_OBJECT
public:
    // Open ends are circles of this radius in pixels, drawn with a pen this wide.
    static constexpr int kOpenEndRadius = 6;
    static constexpr int kOpenEndPenWidth = 3;

    explicit SketchPreviewWidget(QWidget* parent = nullptr);
    ~SketchPreviewWidget() override;

    void setDrawingFont(const QFont& font);
    const QFont& drawingFont() const;
    // Null shows nothing.
    void setSketch(const Sketch* sketch);
    void setOpenEnds(const std::vector<Point2D>* ends);
    // A non-empty box is drawn turned by the angle about the origin; an empty one removes it.
    void setBoundingBox(const BoundingBox2D& box, double angle);
    void setLegendVisible(bool visible);

    const Sketch* sketch() const;
    const std::vector<Point2D>* openEnds() const;
    // The four corners of the shown rectangle, empty when none.
    const std::vector<Point2D>& boundingRectangle() const;
    // The region of the sketch area that paints the drawing.
    QRect drawingArea() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::unique_ptr<SketchPreviewWidgetData> d;
};

} // namespace Tqn
