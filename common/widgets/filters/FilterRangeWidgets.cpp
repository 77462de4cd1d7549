/*
 * Lets the user narrow a column with a two-handled slider and turns the handles into a BETWEEN
 * condition. The slider works in whole positions from 0 to kPositions, mapped linearly onto the
 * m_minimum and m_maximum that loadValues reads; valueAt and positionOf convert between the two.
 * Handles at both ends mean no selection. Moves restart a timer, so selectionChanged follows once
 * they pause, while clearSelection reports at once.
 */
#include "widgets/filters/FilterRangeWidgets.h"

#include "widgets/filters/RangeSlider.h"

#include <QtGui/QFontMetrics>
#include <QtGui/QPainter>
#include <QtWidgets/QVBoxLayout>

#include <cmath>
#include <limits>

namespace Tqn {

namespace {

// The negated test also sends NaN to 0, and both limits are checked before the cast because
// converting an out-of-range double to int is undefined.
int clampPosition(double p)
{
    if (!(p >= 0.0))
        return 0;
    if (p >= FilterMinMaxSliderWidget::kPositions)
        return FilterMinMaxSliderWidget::kPositions;
    return static_cast<int>(p);
}

} // namespace

FilterMinMaxSliderWidget::FilterMinMaxSliderWidget(int type)
    : m_type(type)
    , m_slider(new RangeSlider(Qt::Horizontal, this))
{
    m_slider->setTickPosition(QSlider::NoTicks);
    m_slider->setHandleMovementMode(RangeSlider::NoCrossing);
    m_slider->setRange(0, kPositions);
    m_slider->setSpan(0, kPositions);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_slider);
    m_timer.setInterval(kReportDelayMs);
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &FilterItemContentsWidget::selectionChanged);
    connect(m_slider, &RangeSlider::spanChanged, this, [this] { update(); });
    // Each move restarts the single shot, so a steady drag gives one report and not one per step.
    connect(m_slider, &RangeSlider::spanChanged, &m_timer, qOverload<>(&QTimer::start));
    setContentsFont(font());
}

FilterMinMaxSliderWidget::~FilterMinMaxSliderWidget() = default;

bool FilterMinMaxSliderWidget::hasWidth() const
{
    // The difference can overflow to infinity even when both ends are finite.
    return m_maximum > m_minimum && std::isfinite(m_maximum - m_minimum);
}

// With values from 10 to 30, a handle a quarter of the way along gives 15; without a width the
// minimum stands for each position.
double FilterMinMaxSliderWidget::valueAt(int position) const
{
    if (!hasWidth())
        return m_minimum;
    return (m_maximum - m_minimum) * position / kPositions + m_minimum;
}

int FilterMinMaxSliderWidget::positionOf(double value, int whenNoWidth) const
{
    if (!hasWidth())
        return whenNoWidth;
    // Adding 0.5 before the truncating cast rounds to the nearest position: 41.7 becomes 42.2 and
    // then 42.
    return clampPosition((value - m_minimum) * kPositions / (m_maximum - m_minimum) + 0.5);
}

std::any FilterMinMaxSliderWidget::selection() const
{
    if (!hasSelection())
        return {};
    return Selection { valueAt(m_slider->lowerValue()), valueAt(m_slider->upperValue()) };
}

void FilterMinMaxSliderWidget::setSelection(const std::any& selection)
{
    if (!selection.has_value()) {
        m_slider->setSpan(0, kPositions);
        return;
    }
    const auto& s = std::any_cast<const Selection&>(selection);
    m_slider->setLowerValue(positionOf(s.first, 0));
    m_slider->setUpperValue(positionOf(s.second, kPositions));
}

void FilterMinMaxSliderWidget::setContentsFont(const QFont& f)
{
    setFont(f);
    QLayout* l = layout();
    const QMargins m = l->contentsMargins();
    const int textHeight = QFontMetrics(f).boundingRect(QStringLiteral("M")).height();
    // Makes room for the two texts above the slider. The top is worked out from the bottom margin,
    // so repeated calls do not add up.
    l->setContentsMargins(m.left(), m.bottom() + 2 * textHeight, m.right(), m.bottom());
}

bool FilterMinMaxSliderWidget::hasSelection() const
{
    return m_slider->lowerValue() != 0 || m_slider->upperValue() != kPositions;
}

QString FilterMinMaxSliderWidget::condition(const QString& column, std::vector<QVariant>& values) const
{
    // With a half step of 0.5 and handles at 10 and 20, the bounds are 9.5 and the largest double
    // below 20.5, so 20.5 itself is left out although BETWEEN includes its ends.
    const double e = ValueFormatter::current().halfStep(m_type);
    values.push_back(QVariant(valueAt(m_slider->lowerValue()) - e));
    values.push_back(
        QVariant(std::nextafter(valueAt(m_slider->upperValue()) + e, -std::numeric_limits<double>::infinity())));
    return column + QStringLiteral(" BETWEEN ? AND ?");
}

bool FilterMinMaxSliderWidget::loadValues(
    SqlConnection& db, const QString& table, const QString& column, const FilterClause& clause)
{
    const auto [lo, hi] = selectMinMaxValues(db, table, column, clause, variantToSqlValue(QVariant(), m_type));
    const double a = lo.isValid() ? lo.toDouble() : 0.0;
    const double b = hi.isValid() ? hi.toDouble() : 0.0;
    const int lower = m_slider->lowerValue();
    const int upper = m_slider->upperValue();
    // Read in the old range, before it is replaced below, so that the handles can be put back on
    // the same values.
    const double oldLower = valueAt(lower);
    const double oldUpper = valueAt(upper);
    m_minimum = a;
    m_maximum = b;
    if (!hasWidth()) {
        // No range to place a chosen value in: the handles rest at the ends.
        m_slider->setSpan(0, kPositions);
    }
    else {
        // A handle at its end stays there and follows the new limit; an inner one keeps its value:
        // 20 moves from the middle to a quarter when the range 10 to 30 becomes 10 to 50.
        const int newLower = lower > 0 ? positionOf(oldLower, 0) : 0;
        const int newUpper = upper < kPositions ? positionOf(oldUpper, kPositions) : kPositions;
        m_slider->setSpan(newLower, newUpper);
    }
    update();
    return lo != hi;
}

void FilterMinMaxSliderWidget::clearSelection()
{
    if (!hasSelection())
        return;
    m_slider->setSpan(0, kPositions);
    // setSpan started the timer through spanChanged; stopping it avoids a second, late report.
    m_timer.stop();
    emit selectionChanged();
}

QString FilterMinMaxSliderWidget::valueText(double v) const
{
    if (m_type == PropertyType::Integer)
        return QString::number(v, 'f', 0);
    return formatValueText(m_type, Value::fromDecimal(v), true, ValueFormatter::current());
}

QString FilterMinMaxSliderWidget::lowerText() const
{
    return valueText(valueAt(m_slider->lowerValue()));
}

QString FilterMinMaxSliderWidget::upperText() const
{
    return valueText(valueAt(m_slider->upperValue()));
}

void FilterMinMaxSliderWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QFontMetrics fm(font());
    const int m = layout()->contentsMargins().bottom();
    const int w = width();
    const int h = fm.height();
    const auto draw = [&](const QString& text, int handleCenter, int top) {
        const int tw = fm.horizontalAdvance(text);
        // Centres the text on its handle but keeps it inside the margins: width 200, margin 9,
        // text 40 and handle 180 give min(169, 151) = 151. A text that is too wide starts at the
        // left margin.
        const int left = std::max(m, std::min(handleCenter + m - tw / 2, w - tw - m));
        painter.drawText(QRect(left, top, tw, h), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
    };
    draw(upperText(), m_slider->upperHandleCenter(), m);
    draw(lowerText(), m_slider->lowerHandleCenter(), m + h);
}

} // namespace Tqn
