#include "workshop/slabs/creator/CorrectPerspectiveState.h"

#include <QtGui/QPainter>
#include <QtGui/QPen>

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "paint/PreviewPens.h"
#include "workshop/slabs/SlabPainter.h"

namespace SlabInventoryModule {

namespace {

constexpr double kCrossPixels = 5.0;
// Relative to the terms it is made of: below this the denominator is rounding noise.
constexpr double kVanishing = 1e-12;

void drawTwice(QPainter& painter, const std::function<void()>& draw)
{
    for (const Tqn::PreviewPen pen : { Tqn::PreviewPen::PhotoMarkHalo, Tqn::PreviewPen::PhotoMark }) {
        painter.setPen(Tqn::previewPen(pen));
        draw();
    }
}

// The nearest-pixel warp of a three-byte picture (red, green, blue in memory, as lens
// correction gives) straight into four-byte premultiplied pixels. OpenCV has no warp from three
// channels to four, and converting the whole photograph at every paint costs more than the warp
// itself; this walks the box once, with OpenCV's own arithmetic (the inverted matrix, the
// vanishing denominator taken as zero, rounding to nearest), so it samples exactly the pixels
// the four-byte warp samples.
void warpThreeBytePicture(const QImage& image, QImage& warped, const cv::Matx33d& toBox)
{
    cv::Matx33d m;
    cv::invert(toBox, m);
    const int width = image.width();
    const int height = image.height();
    const int columns = warped.width();
    // Taken once here: scanLine() on the workers would each detach the same image.
    const uchar* const source = image.constBits();
    const qsizetype sourceLine = image.bytesPerLine();
    uchar* const target = warped.bits();
    const qsizetype targetLine = warped.bytesPerLine();
    constexpr double lowest = std::numeric_limits<int>::min();
    constexpr double highest = std::numeric_limits<int>::max();
    cv::parallel_for_(cv::Range(0, warped.height()), [&](const cv::Range& rows) {
        for (int y = rows.start; y < rows.end; ++y) {
            const double x0 = m(0, 1) * y + m(0, 2);
            const double y0 = m(1, 1) * y + m(1, 2);
            const double w0 = m(2, 1) * y + m(2, 2);
            auto* out = reinterpret_cast<QRgb*>(target + y * targetLine);
            for (int x = 0; x < columns; ++x) {
                double w = w0 + m(2, 0) * x;
                w = w < 0.0 || w > 0.0 ? 1.0 / w : 0.0;
                const int u = cvRound(std::max(lowest, std::min(highest, (x0 + m(0, 0) * x) * w)));
                const int v = cvRound(std::max(lowest, std::min(highest, (y0 + m(1, 0) * x) * w)));
                if (u < 0 || u >= width || v < 0 || v >= height) {
                    out[x] = 0;
                    continue;
                }
                const uchar* p = source + v * sourceLine + 3 * static_cast<qsizetype>(u);
                out[x] = qRgb(p[0], p[1], p[2]);
            }
        }
    });
}

} // namespace

QTransform photographToModel(int height)
{
    return QTransform(1.0, 0.0, 0.0, -1.0, 0.0, static_cast<double>(height));
}

std::optional<QTransform> perspectiveFromPicks(
    const std::vector<QPointF>& picks, const QPolygonF& corners, QSize photograph)
{
    if (picks.size() != 4 || corners.size() != 4)
        return std::nullopt;
    const QRectF inside(QPointF(0, 0), QSizeF(photograph));
    QPolygonF from;
    for (const QPointF& p : picks) {
        if (!std::isfinite(p.x()) || !std::isfinite(p.y()) || p.x() < inside.left() || p.x() > inside.right()
            || p.y() < inside.top() || p.y() > inside.bottom())
            return std::nullopt;
        from << p;
    }
    QTransform t;
    if (!QTransform::quadToQuad(from, corners, t))
        return std::nullopt;
    int side = 0;
    for (const QPointF& p : picks) {
        const double a = t.m13() * p.x();
        const double b = t.m23() * p.y();
        const double w = a + b + t.m33();
        if (!std::isfinite(w) || std::fabs(w) <= kVanishing * (std::fabs(a) + std::fabs(b) + std::fabs(t.m33())))
            return std::nullopt;
        // The denominator is affine in the pixel: one sign at the four picks keeps it off zero
        // everywhere between them, so the whole picked quadrangle stays on this side of the
        // horizon.
        const int sign = w > 0.0 ? 1 : -1;
        if (side != 0 && sign != side)
            return std::nullopt;
        side = sign;
        const QPointF mapped = t.map(p);
        if (!std::isfinite(mapped.x()) || !std::isfinite(mapped.y()))
            return std::nullopt;
    }
    // The Jacobian's determinant is the matrix's over the denominator cubed, so with one sign
    // of the denominator it has one sign over the whole quadrangle. Pixel rows run down and
    // setup millimetres up: picks in the corners' own turn give a map that turns the other
    // way. One that keeps the turn comes from picks taken the opposite way round, and would
    // store the photograph mirrored.
    const double determinant = t.determinant();
    if (!std::isfinite(determinant) || !(determinant * side < 0.0))
        return std::nullopt;
    return t;
}

void drawProjectedImage(QPainter& painter, const QImage& image, const QTransform& transform)
{
    painter.save();
    painter.setTransform(transform);
    // Warped in logical coordinates: what lies between them and the device (a widget's offset
    // in its window) has to be a plain shift, at one device pixel per logical one.
    const QTransform toDevice = transform;
    QPaintDevice* device = painter.device();
    const QTransform extra = painter.worldTransform().inverted() * painter.deviceTransform();
    const bool plainDevice
        = device && qFuzzyCompare(device->devicePixelRatioF(), 1.0) && extra.type() <= QTransform::TxTranslate;
    const bool projective = toDevice.type() == QTransform::TxProject;
    bool aheadOfHorizon = true;
    const QRectF pixels(QPointF(0, 0), QSizeF(image.size()));
    for (const QPointF& c : { pixels.topLeft(), pixels.topRight(), pixels.bottomRight(), pixels.bottomLeft() })
        aheadOfHorizon = aheadOfHorizon && toDevice.m13() * c.x() + toDevice.m23() * c.y() + toDevice.m33() > 0.0;
    const bool threeBytes = image.format() == QImage::Format_RGB888;
    const bool warpable
        = threeBytes || image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32_Premultiplied;
    if (!projective || !plainDevice || !aheadOfHorizon || !warpable || image.isNull()) {
        painter.drawImage(QPointF(0, 0), image);
        painter.restore();
        return;
    }
    QRect box = toDevice.map(QPolygonF(pixels)).boundingRect().toAlignedRect()
        & QRect(0, 0, device->width(), device->height());
    painter.resetTransform();
    if (painter.hasClipping())
        box &= painter.clipBoundingRect().toAlignedRect();
    if (box.isEmpty()) {
        painter.restore();
        return;
    }
    try {
        const QTransform toBox = toDevice * QTransform::fromTranslate(-box.x(), -box.y());
        // QTransform maps row vectors: OpenCV's matrix is its transpose.
        const cv::Matx33d m(toBox.m11(), toBox.m21(), toBox.m31(), toBox.m12(), toBox.m22(), toBox.m32(), toBox.m13(),
            toBox.m23(), toBox.m33());
        // Every pixel of the box is written: the picture opaque (RGB32 keeps 0xff in its unused
        // byte), the rest clear, so the buffer needs no filling first.
        QImage warped(box.size(), QImage::Format_ARGB32_Premultiplied);
        if (warped.isNull())
            throw cv::Exception(cv::Error::StsNoMem, "no memory for the warped picture", __func__, __FILE__, __LINE__);
        if (threeBytes) {
            warpThreeBytePicture(image, warped, m);
        }
        else {
            const cv::Mat from(image.height(), image.width(), CV_8UC4, const_cast<uchar*>(image.constBits()),
                static_cast<size_t>(image.bytesPerLine()));
            cv::Mat to(
                warped.height(), warped.width(), CV_8UC4, warped.bits(), static_cast<size_t>(warped.bytesPerLine()));
            cv::warpPerspective(from, to, m, to.size(), cv::INTER_NEAREST, cv::BORDER_CONSTANT, cv::Scalar::all(0));
        }
        painter.drawImage(box.topLeft(), warped);
    }
    catch (const cv::Exception&) {
        painter.setTransform(transform);
        painter.drawImage(QPointF(0, 0), image);
    }
    painter.restore();
}

CorrectPerspectiveState::CorrectPerspectiveState(Tqn::Shapes2DWidget* v, QImage photograph, PointHandler handler)
    : State(v)
    , m_photograph(std::move(photograph))
    , m_handler(std::move(handler))
{
}

Tqn::BoundingBox2D CorrectPerspectiveState::contentBounds() const
{
    return Tqn::BoundingBox2D(0.0, 0.0, m_photograph.width(), m_photograph.height());
}

QTransform CorrectPerspectiveState::pixelToWidget() const
{
    return photographToModel(m_photograph.height()) * toQTransform(view->transform());
}

QPointF CorrectPerspectiveState::pixelAt(QPointF widgetPosition) const
{
    return pixelToWidget().inverted().map(widgetPosition);
}

void CorrectPerspectiveState::paint(QPainter& painter)
{
    const QTransform toWidget = pixelToWidget();
    painter.save();
    painter.setTransform(toWidget);
    painter.drawImage(QPointF(0, 0), m_photograph);
    painter.restore();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    QPolygonF line;
    for (const QPointF& p : m_picks)
        line << toWidget.map(p);
    if (line.size() > 1)
        drawTwice(painter, [&] { painter.drawPolyline(line); });
    for (const QPointF& p : line) {
        drawTwice(painter, [&] {
            painter.drawLine(p - QPointF(kCrossPixels, 0), p + QPointF(kCrossPixels, 0));
            painter.drawLine(p - QPointF(0, kCrossPixels), p + QPointF(0, kCrossPixels));
        });
    }
    painter.restore();
}

void CorrectPerspectiveState::enter()
{
    view->setCursor(Qt::CrossCursor);
}

std::unique_ptr<Tqn::Shapes2DWidget::State> CorrectPerspectiveState::mousePress(
    QPoint position, Qt::KeyboardModifiers /*modifiers*/)
{
    const QPointF pixel = pixelAt(QPointF(position));
    const double near = kSamePickPixels / view->scale();
    for (const QPointF& p : m_picks) {
        const QPointF d = p - pixel;
        if (d.x() * d.x() + d.y() * d.y() <= near * near)
            return nullptr;
    }
    m_picks.push_back(pixel);
    view->update();
    return m_handler ? m_handler(m_picks) : nullptr;
}

std::unique_ptr<Tqn::Shapes2DWidget::State> CorrectPerspectiveState::undoLastPick()
{
    if (m_picks.empty())
        return nullptr;
    m_picks.pop_back();
    view->update();
    return m_handler ? m_handler(m_picks) : nullptr;
}

} // namespace SlabInventoryModule
