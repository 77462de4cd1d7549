/*
 * Draws and drives two handles on top of a QSlider. The base class supplies range, orientation and
 * styling, while the chosen span is kept in m_lower and m_upper and the base's own value takes no
 * part. Every change goes through setSpan(), which orders, clamps, stores and reports. A mouse
 * press picks a handle and remembers where it was grabbed, moves turn pixels into values through
 * valueAt(), and the release lets go.
 */
#include "widgets/filters/RangeSlider.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionSlider>
#include <QtWidgets/QStylePainter>

#include <algorithm>

RangeSlider::RangeSlider(Qt::Orientation orientation, QWidget* parent)
    : QSlider(orientation, parent)
{
    // A narrower range has to pull the span inside: with 20 to 80 and a new range 0 to 50 the span
    // becomes 20 to 50.
    connect(this, &QAbstractSlider::rangeChanged, this,
        [this](int min, int max) { setSpan(std::clamp(lowerValue(), min, max), std::clamp(upperValue(), min, max)); });
}

void RangeSlider::setSpan(int lower, int upper)
{
    const int lo = std::clamp(std::min(lower, upper), minimum(), maximum());
    const int hi = std::clamp(std::max(lower, upper), minimum(), maximum());
    const int oldLower = lowerValue();
    const int oldUpper = upperValue();
    // Both ends are stored before the first signal, so a slot that reads the slider sees the
    // complete new span.
    m_lower = lo;
    m_upper = hi;
    if (lo != oldLower)
        emit lowerValueChanged(lo);
    if (hi != oldUpper)
        emit upperValueChanged(hi);
    if (lo != oldLower || hi != oldUpper) {
        emit spanChanged(lo, hi);
        update();
    }
}

void RangeSlider::setLowerValue(int value)
{
    // With a span of 2 to 5, setLowerValue(8) gives 5 to 5 in this mode. In FreeMovement setSpan()
    // reorders the ends, and the result is 5 to 8.
    if (m_mode == NoCrossing)
        value = std::min(value, upperValue());
    setSpan(value, upperValue());
}

void RangeSlider::setUpperValue(int value)
{
    if (m_mode == NoCrossing)
        value = std::max(value, lowerValue());
    setSpan(lowerValue(), value);
}

// Qt's style knows sliders with one handle. This option describes such a slider with its handle at
// the given position, so the style can be asked about each handle in turn.
QStyleOptionSlider RangeSlider::handleOption(int position) const
{
    QStyleOptionSlider opt;
    initStyleOption(&opt);
    opt.sliderValue = 0;
    opt.sliderPosition = 0;
    opt.subControls = QStyle::SC_SliderGroove | QStyle::SC_SliderTickmarks;
    opt.sliderPosition = position;
    return opt;
}

QRect RangeSlider::handleRect(int position) const
{
    const QStyleOptionSlider opt = handleOption(position);
    return style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderHandle, this);
}

int RangeSlider::handleCenter(int position) const
{
    const QRect r = handleRect(position);
    return orientation() == Qt::Horizontal ? (r.left() + r.right()) / 2 : (r.top() + r.bottom()) / 2;
}

int RangeSlider::lowerHandleCenter() const
{
    return handleCenter(lowerPosition());
}

int RangeSlider::upperHandleCenter() const
{
    return handleCenter(upperPosition());
}

// The inverse of placing a handle. The pixel is that of the handle's leading edge, so the usable
// way is the groove less one handle length. Range 0 to 1000, groove from 0 with 110 pixels and a
// handle of 10 leave 100 pixels, and pixel 50 gives 500.
int RangeSlider::valueAt(int pixel) const
{
    const QStyleOptionSlider opt = handleOption(minimum());
    const QRect groove = style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderGroove, this);
    const QRect handle = handleRect(minimum());
    int start = 0;
    int span = 0;
    if (orientation() == Qt::Horizontal) {
        span = groove.width() - handle.width();
        start = groove.x();
    }
    else {
        span = groove.height() - handle.height();
        start = groove.y();
    }
    // The span is kept at 1 or more for a widget too small to hold more than its handle.
    return QStyle::sliderValueFromPosition(minimum(), maximum(), pixel - start, std::max(span, 1), opt.upsideDown);
}

void RangeSlider::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionSlider opt;
    initStyleOption(&opt);
    // The groove is drawn without a handle, as the style would otherwise add one of its own at the
    // base position.
    opt.subControls = QStyle::SC_SliderGroove;
    opt.sliderPosition = minimum();
    painter.drawComplexControl(QStyle::CC_Slider, opt);

    // The chosen span between the two handle centres.
    const int a = lowerHandleCenter();
    const int b = upperHandleCenter();
    const QRect groove = style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderGroove, this);
    QRect span = orientation() == Qt::Horizontal ? QRect(a, groove.center().y() - 2, b - a, 4)
                                                 : QRect(groove.center().x() - 2, a, 4, b - a);
    painter.fillRect(span, palette().highlight());

    // Drawn last so that the handles lie over the highlighted span.
    for (int position : { lowerPosition(), upperPosition() }) {
        QStyleOptionSlider h;
        initStyleOption(&h);
        h.subControls = QStyle::SC_SliderHandle;
        h.sliderPosition = position;
        h.sliderValue = position;
        painter.drawComplexControl(QStyle::CC_Slider, h);
    }
}

void RangeSlider::mousePressEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    const bool onLower = handleRect(lowerPosition()).contains(p);
    const bool onUpper = handleRect(upperPosition()).contains(p);
    // A press beside the handles is left to the parent widget; the groove does not page or jump as
    // in a QSlider.
    if (!onLower && !onUpper) {
        event->ignore();
        return;
    }
    // Handles on top of each other: take the one that can still move that way.
    if (onLower && onUpper)
        m_pressed = upperPosition() >= maximum() ? Handle::Lower : Handle::Upper;
    else
        m_pressed = onLower ? Handle::Lower : Handle::Upper;
    const int position = m_pressed == Handle::Lower ? lowerPosition() : upperPosition();
    // Distance from the handle's leading edge to the grabbed point. Subtracting it while dragging
    // keeps the handle from jumping under the pointer.
    m_pressOffset = pick(p) - pick(handleRect(position).topLeft());
    setSliderDown(true);
    event->accept();
}

void RangeSlider::mouseMoveEvent(QMouseEvent* event)
{
    // No handle was grabbed, so the move is not part of a drag.
    if (m_pressed == Handle::None) {
        event->ignore();
        return;
    }
    const int v = valueAt(pick(event->position().toPoint()) - m_pressOffset);
    if (m_pressed == Handle::Lower)
        setLowerValue(v);
    else
        setUpperValue(v);
    event->accept();
}

void RangeSlider::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_pressed == Handle::None) {
        event->ignore();
        return;
    }
    m_pressed = Handle::None;
    setSliderDown(false);
    event->accept();
}
