#pragma once
// A colour chooser of a hue ring round a triangle of saturation and value: the triangle's
// corners are the pure hue, white and black. A press or drag on the ring turns the hue, one in
// the triangle picks the shade.

#include <QtGui/QColor>
#include <QtGui/QImage>
#include <QtWidgets/QWidget>

namespace Kit {

class ColorTriangle : public QWidget {
    Q_OBJECT
public:
    explicit ColorTriangle(QWidget* parent = nullptr);

    QColor color() const { return m_color; }
    // Emits colorChanged when the colour differs.
    void setColor(const QColor& color);

    // Where the triangle shows the given saturation and value (0..1) under the current hue, in
    // widget coordinates; and the reverse, the point clamped into the triangle.
    QPointF pointOf(double saturation, double value) const;
    // The current colour's point.
    QPointF selectorPoint() const { return pointOf(m_saturation, m_value); }
    // The point on the middle of the ring at the given hue (0..1).
    QPointF ringPoint(double hue) const;

    QSize sizeHint() const override { return { 200, 200 }; }
    QSize minimumSizeHint() const override { return { 200, 200 }; }

signals:
    void colorChanged(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    enum class Drag { None, Ring, Triangle };
    QPointF centre() const;
    double outerRadius() const;
    double innerRadius() const;
    // The corners: pure hue, white, black.
    void corners(QPointF& hueCorner, QPointF& whiteCorner, QPointF& blackCorner) const;
    void pickAt(const QPointF& at);
    void setFromHsv(double hue, double saturation, double value);
    void renderTriangle();

    QColor m_color = QColor(Qt::white);
    // Kept apart from the colour: grey has no hue and black no saturation, yet the triangle
    // must not turn when they are chosen.
    double m_hue = 0;
    double m_saturation = 0;
    double m_value = 1;
    Drag m_drag = Drag::None;
    QImage m_triangle;
    double m_renderedHue = -1;
};

} // namespace Kit
