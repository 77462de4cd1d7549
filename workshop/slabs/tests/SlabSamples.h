#pragma once
// Slabs for the painter and preview tests: rectangles in millimetres, pictures of one or two
// colours, and the probes that read colours back.

#include <memory>

#include <QtGui/QColor>
#include <QtGui/QImage>
#include <QtGui/QTransform>

#include "sketch/CompositeCurve2D.h"
#include "sketch/Point.h"
#include "workshop/nesting/model/Slab.h"

namespace SlabTest {

inline const QColor kRed(255, 0, 0);
inline const QColor kBlue(0, 0, 255);
inline const QColor kWhite(255, 255, 255);
inline const QColor kBlack(0, 0, 0);
// What no slab part is painted in: the canvas beneath.
inline const QColor kBackground(0, 160, 0);

inline Tqn::SlabContour rectangle(double x1, double y1, double x2, double y2)
{
    const Tqn::Point2D corners[] = { { x1, y1 }, { x2, y1 }, { x2, y2 }, { x1, y2 } };
    return Tqn::SlabContour(Tqn::CompositeCurve2D::polyline(corners, true));
}

inline std::shared_ptr<const QImage> solidPicture(int width, int height, QColor colour)
{
    auto image = std::make_shared<QImage>(width, height, QImage::Format_RGB32);
    image->fill(colour);
    return image;
}

// Left half one colour, right half the other: shows where a picture's pixels land.
inline std::shared_ptr<const QImage> twoColourPicture(int width, int height, QColor left, QColor right)
{
    auto image = std::make_shared<QImage>(width, height, QImage::Format_RGB32);
    image->fill(left);
    for (int y = 0; y < height; ++y)
        for (int x = width / 2; x < width; ++x)
            image->setPixelColor(x, y, right);
    return image;
}

// A slab without picture whose outline is the rectangle.
inline Tqn::Slab plainSlab(double x1, double y1, double x2, double y2)
{
    Tqn::Slab slab;
    slab.contour = rectangle(x1, y1, x2, y2);
    return slab;
}

// The picture laid on the slab: picture pixels scaled to millimetres and moved to origin, shown
// within region.
inline void placePicture(Tqn::Slab& slab, std::shared_ptr<const QImage> picture, double millimetresPerPixel,
    Tqn::Point2D origin, Tqn::SlabContour region, bool repeating)
{
    QTransform t;
    t.translate(origin.x, origin.y);
    t.scale(millimetresPerPixel, millimetresPerPixel);
    slab.image = Tqn::PatternContour(std::move(region), std::move(picture), t, repeating);
}

inline bool sameColour(QColor a, QColor b, int tolerance)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
        && std::abs(a.blue() - b.blue()) <= tolerance;
}

inline bool isBlue(QColor c)
{
    return c.blue() > 200 && c.red() < 80 && c.green() < 80;
}

} // namespace SlabTest
