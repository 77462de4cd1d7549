#pragma once
// The sketch painter's drawing surface on a QPainter: the one the reports, the workshop's
// views and the field program's sketch screens all paint through.

#include "sketch/SketchPainter.h"

class QFont;
class QPainter;

namespace Tqn {

// The box of a label of the given height, as wide as its text in the font: what a dimension
// placed by a tool needs so that its text stands at the drawing's text height.
Point2D labelBoxOfHeight(const std::string& text, double height, QFont font);

class QtSketchPaintTarget : public SketchPaintTarget {
public:
    // Which label texts are drawn.
    enum class TextLimits {
        // Any positive finite height; a label below a pixel is drawn a pixel high.
        PositiveHeight,
        // From a pixel to beyond any screen, centred on a finite point: the views that zoom
        // without bound leave out what the font would refuse.
        ScreenSized,
    };

    explicit QtSketchPaintTarget(QPainter& painter, TextLimits textLimits = TextLimits::PositiveHeight)
        : m_painter(painter)
        , m_textLimits(textLimits)
    {
    }

    void save() override;
    void restore() override;
    void setPen(uint32_t argb, double width, const std::vector<double>& dashPattern) override;
    void drawPolyline(std::span<const Point2D> points) override;
    void drawText(Point2D centre, Point2D direction, double height, const std::string& text) override;

    QPainter& painter() { return m_painter; }

private:
    bool drawsText(Point2D centre, double height) const;

    QPainter& m_painter;
    TextLimits m_textLimits;
};

} // namespace Tqn
