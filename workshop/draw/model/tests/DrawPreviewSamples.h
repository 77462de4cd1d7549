#pragma once
// A drawing with every kind of curve a preview must show (an outline with a rounded corner, a
// line, a placed sink) and the comparison of a preview with the drawing painted directly,
// shared by the Draw model's and the frame's tests.

#include <QtCore/QPoint>
#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <memory>
#include <numbers>
#include <vector>

#include "paint/QtSketchPaintTarget.h"
#include "sketch/Cutout.h"
#include "sketch/OutlineMeasures.h"
#include "sketch/Sketch.h"
#include "sketch/SketchPainter.h"

namespace DrawSamples {

// A worktop outline with one rounded corner, a line across it and a placed sink cutout.
inline Tqn::SketchPtr worktopSketch()
{
    auto s = std::make_shared<Tqn::Sketch>();
    Tqn::CompositeCurve2D outline;
    outline.append(Tqn::VariantCurve2D::line({ 0, 0 }, { 1000, 0 }));
    outline.append(Tqn::VariantCurve2D::line({ 1000, 0 }, { 1000, 500 }));
    outline.append(Tqn::VariantCurve2D::arc({ 1000, 500 }, { 900, 500 }, std::numbers::pi / 2));
    outline.append(Tqn::VariantCurve2D::line({ 900, 600 }, { 0, 600 }));
    outline.append(Tqn::VariantCurve2D::line({ 0, 600 }, { 0, 0 }));
    s->contours.push_back(std::make_shared<Tqn::SketchContour>("outline", outline, nullptr));
    Tqn::CompositeCurve2D across;
    across.append(Tqn::VariantCurve2D::line({ 100, 100 }, { 900, 100 }));
    s->contours.push_back(std::make_shared<Tqn::SketchContour>("line", across, nullptr));
    auto sink = std::make_shared<Tqn::Cutout>();
    Tqn::CompositeCurve2D bowl;
    bowl.append(Tqn::VariantCurve2D::line({ -150, -100 }, { 150, -100 }));
    bowl.append(Tqn::VariantCurve2D::line({ 150, -100 }, { 150, 100 }));
    bowl.append(Tqn::VariantCurve2D::line({ 150, 100 }, { -150, 100 }));
    bowl.append(Tqn::VariantCurve2D::line({ -150, 100 }, { -150, -100 }));
    sink->contours->emplace_back("sink", bowl, nullptr);
    sink->transformation = Tqn::Transformation2D { 1, 0, 450, 0, 1, 350 };
    s->cutouts.push_back(sink);
    return s;
}

// The pixels where the painter left ink (anything but white).
inline std::vector<QPoint> inked(const QImage& image)
{
    std::vector<QPoint> points;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                points.emplace_back(x, y);
    return points;
}

// The share of a's ink that has ink of b within a pixel.
inline double coveredShare(const QImage& a, const QImage& b)
{
    const std::vector<QPoint> points = inked(a);
    if (points.empty())
        return 0.0;
    size_t covered = 0;
    for (const QPoint& p : points) {
        bool found = false;
        for (int dy = -1; dy <= 1 && !found; ++dy)
            for (int dx = -1; dx <= 1 && !found; ++dx) {
                const QPoint q(p.x() + dx, p.y() + dy);
                found = b.rect().contains(q) && b.pixel(q) != qRgb(255, 255, 255);
            }
        covered += found ? 1 : 0;
    }
    return static_cast<double>(covered) / static_cast<double>(points.size());
}

// The sketch fitted into 250 x 250 pixels with the 5-pixel margin and painted by the sketch
// painter, as a view paints it.
inline QImage paintedDirectly(const Tqn::Sketch& sketch)
{
    QImage image(250, 250, QImage::Format_RGB32);
    image.fill(Qt::white);
    const Tqn::SketchBoundingRect r = Tqn::sketchBoundingRect(sketch, Tqn::Transformation2D::identity());
    const Tqn::Transformation2D fit
        = Tqn::fitToViewTransformation(250, 250, Tqn::BoundingBox2D { r.x1, r.y1, r.x2, r.y2 }, 5);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    Tqn::QtSketchPaintTarget target(painter);
    Tqn::SketchPainter sketchPainter(target, fit, 1.0);
    sketchPainter.paintSketch(sketch);
    return image;
}

} // namespace DrawSamples
