#pragma once
// The sketch painter's drawing surface on a QPainter.

#include "sketch/SketchPainter.h"

class QPainter;

namespace Tqn {

class QtSketchPaintTarget : public SketchPaintTarget {
public:
    explicit QtSketchPaintTarget(QPainter& painter)
        : m_painter(painter)
    {
    }

    void save() override;
    void restore() override;
    void setPen(uint32_t argb, double width, const std::vector<double>& dashPattern) override;
    void drawPolyline(std::span<const Point2D> points) override;
    void drawText(Point2D centre, Point2D direction, double height, const std::string& text) override;

    QPainter& painter() { return m_painter; }

private:
    QPainter& m_painter;
};

} // namespace Tqn
