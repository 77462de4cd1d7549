#include "workshop/widgets/InputDimension.h"

#include <QtCore/QMetaObject>
#include <QtGui/QFontMetrics>
#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionFrame>

#include <charconv>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <utility>

#include "base/Numbers.h"
#include "base/text/HostSettings.h"
#include "base/text/ValueFormatter.h"
#include "paint/QtSketchPaintTarget.h"
#include "sketch/SketchPainter.h"
#include "workshop/widgets/DimensionExpression.h"

namespace Tqn {

namespace {

// Typed values show every digit the formatter can give.
constexpr int kEditDecimals = 18;
constexpr int kLabelPadding = 4;
constexpr double kLabelGapPixels = 8.0;
constexpr double kLabelSideGapPixels = 4.0;
const std::vector<double> kExtensionDash { 5.0, 5.0 };

ValueFormatter editFormatter(int decimals = kEditDecimals)
{
    ValueFormatter f = ValueFormatter::current();
    f.lengthDecimals = decimals;
    f.angleDecimals = decimals;
    return f;
}

// The value as the edit starts with it: with as few decimals as give the value back exactly,
// so that 0 reads "0" and 12.5 "12.5" rather than a row of zeros wider than the edit, and
// Return on the text as it stands applies the value unchanged.
QString editText(int type, double value)
{
    for (int decimals = 0; decimals < kEditDecimals; ++decimals) {
        const ValueFormatter f = editFormatter(decimals);
        const QString text = formatValueText(type, Value::fromDecimal(value), false, f);
        const QByteArray utf8 = text.toUtf8();
        const Value back = parseNumber(std::string_view(utf8.data(), static_cast<size_t>(utf8.size())), type, f);
        if (back.kind() == Value::Decimal && Ulv::exactlyEqual(back.toDecimal(), value))
            return text;
    }
    return formatValueText(type, Value::fromDecimal(value), false, editFormatter());
}

// Dimension lines with square caps, as labels of the views draw them.
class LabelPaintTarget : public QtSketchPaintTarget {
public:
    using QtSketchPaintTarget::QtSketchPaintTarget;
    void setPen(uint32_t argb, double width, const std::vector<double>& dashPattern) override
    {
        QPen pen(QColor::fromRgba(argb), width, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
        if (!dashPattern.empty())
            pen.setDashPattern(QList<qreal>(dashPattern.begin(), dashPattern.end()));
        painter().setPen(pen);
    }
};

} // namespace

InputDimension::~InputDimension() = default;

void InputDimension::paint(QWidget* view, SketchPainter& sketchPainter, QPainter& painter)
{
    const std::optional<SketchFeature> ann = annotation(sketchPainter);
    if (!ann) {
        labelRect = QRect(QPoint(0, 0), QPoint(-1, -1));
        return;
    }
    const Transformation2D& t = sketchPainter.transformation();
    const double s = std::sqrt(t.m00 * t.m00 + t.m01 * t.m01);
    const double unit = s > 0.0 ? 1.0 / s : 0.0;
    const Point2D dir = featureTextDirection(*ann);
    const FeatureGeometry g = featureGeometry(*ann, [&](const std::string& text) {
        const QFontMetrics fm(painter.font());
        const QRect box
            = fm.boundingRect(QRect(), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, QString::fromStdString(text))
                  .adjusted(-kLabelPadding, -kLabelPadding, kLabelPadding, kLabelPadding);
        labelRect = box;
        const double w = box.width(), h = box.height();
        const double dx = std::fabs(dir.x), dy = std::fabs(dir.y);
        double across = 0.0, along = 0.0;
        if (dx < 1e-12) {
            across = w;
            along = h;
        }
        else if (dy < 1e-12) {
            across = h;
            along = w;
        }
        else {
            across = std::min(h / dx, w / dy);
            along = std::min(h / dy, w / dx);
        }
        return TextExtent { kLabelGapPixels * unit, kLabelSideGapPixels * unit, across * unit, along * unit };
    });
    for (size_t i = 0; i < g.chains.size(); ++i) {
        const bool connector = static_cast<int>(i) < g.connectorCount;
        sketchPainter.setupPen(hostDimensionColor(), 1.0, connector ? kExtensionDash : std::vector<double> {});
        for (const VariantCurve2D& c : g.chains[i]) {
            if (c.isLine())
                sketchPainter.drawLineSegment(c);
            else
                sketchPainter.drawArcSegment(c);
        }
    }
    const Point2D centre = t.apply(featureTextCentre(*ann) + g.offset);
    if (std::isfinite(centre.x) && std::isfinite(centre.y) && std::fabs(centre.x) < 1e9 && std::fabs(centre.y) < 1e9)
        labelRect.moveCenter(QPoint(static_cast<int>(centre.x), static_cast<int>(centre.y)));
    QStyleOptionFrame option;
    option.initFrom(view);
    option.rect = labelRect;
    option.lineWidth = view->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, view);
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    view->style()->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &painter, view);
    painter.setPen(Qt::black);
    painter.drawText(labelRect, Qt::AlignCenter | Qt::TextSingleLine, QString::fromStdString(g.text));

    if (const auto* angle = ann->as<AngleDimension>()) {
        value = angle->kind == AngleDimension::Parallel ? 0.0
            : angle->kind == AngleDimension::FullCircle ? 2.0 * std::numbers::pi
                                                        : angle->angle();
        type = PropertyType::Angle;
    }
    else if (const auto* linear = ann->as<LinearDimension>()) {
        value = linear->value();
        type = PropertyType::Length;
    }
    else if (const auto* arc = ann->as<ArcLengthDimension>()) {
        value = arc->value();
        type = PropertyType::Length;
    }
    else if (const auto* radius = ann->as<RadiusDimension>()) {
        value = radius->arc.radius();
        type = PropertyType::Length;
    }
}

// ---------------------------------------------------------------- edit

InputDimensionEdit::InputDimensionEdit(QWidget* parent, int type, double value, std::function<void(double)> callback)
    : QLineEdit(parent)
    , m_type(type)
    , m_start(value)
    , m_callback(std::move(callback))
{
    setText(editText(type, value));
    connect(this, &QLineEdit::textEdited, this, &InputDimensionEdit::onTextEdited);
    resize(120, 20);
    setFocus();
    selectAll();
}

std::optional<double> InputDimensionEdit::typedValue() const
{
    const QByteArray utf8 = text().toUtf8();
    const DimensionExpressionResult r = evaluateDimensionExpression(std::string_view(utf8.data(), utf8.size()));
    if (!r.valid)
        return std::nullopt;
    char buffer[64];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, r.value, std::chars_format::general, 17);
    const Value parsed = parseNumber(std::string_view(buffer, written.ptr), m_type, editFormatter());
    return parsed.kind() == Value::Decimal ? parsed.toDecimal() : 0.0;
}

void InputDimensionEdit::finish(double value)
{
    if (!m_callback)
        return;
    std::function<void(double)> callback = std::exchange(m_callback, nullptr);
    deleteLater();
    if (QWidget* parent = parentWidget())
        parent->setFocus();
    callback(value);
}

void InputDimensionEdit::cancel()
{
    finish(m_start);
}

void InputDimensionEdit::onTextEdited(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    const bool valid = evaluateDimensionExpression(std::string_view(utf8.data(), utf8.size())).valid;
    if (valid && !styleSheet().isEmpty())
        setStyleSheet(QString());
    else if (!valid && styleSheet().isEmpty())
        setStyleSheet(QStringLiteral("background-color: rgb(255, 192, 192);"));
}

void InputDimensionEdit::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        cancel();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (const std::optional<double> v = typedValue())
            finish(*v);
        return;
    default:
        QLineEdit::keyPressEvent(event);
    }
}

void InputDimensionEdit::focusOutEvent(QFocusEvent* event)
{
    QMetaObject::invokeMethod(this, &InputDimensionEdit::cancel, Qt::QueuedConnection);
    QLineEdit::focusOutEvent(event);
}

// ---------------------------------------------------------------- set

InputDimensionSet::InputDimensionSet(QWidget* view, std::function<void()> done)
    : m_view(view)
    , m_done(std::move(done))
{
    // Without it, closing an edit would fail only later, inside an event handler.
    if (!m_done)
        throw std::invalid_argument("InputDimensionSet needs a done callback");
}

InputDimensionSet::~InputDimensionSet()
{
    delete m_edit.data();
}

InputDimension& InputDimensionSet::add(std::unique_ptr<InputDimension> dimension)
{
    m_dimensions.push_back(std::move(dimension));
    return *m_dimensions.back();
}

void InputDimensionSet::paint(QPainter& painter, const Transformation2D& transformation)
{
    LabelPaintTarget target(painter);
    SketchPainter sketchPainter(target, transformation);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setFont(QFont());
    for (const auto& d : m_dimensions)
        d->paint(m_view, sketchPainter, painter);
}

bool InputDimensionSet::mousePress(QPoint point)
{
    bool used = false;
    if (m_edit) {
        m_edit->cancel();
        if (m_view)
            m_view->setFocus();
        used = true;
    }
    for (const auto& d : m_dimensions) {
        if (d->labelRect.contains(point)) {
            openEdit(*d, m_view, [this] {
                m_edit = nullptr;
                m_done();
            });
            return true;
        }
    }
    return used;
}

bool InputDimensionSet::mouseMove(QPoint point)
{
    for (const auto& d : m_dimensions) {
        if (d->labelRect.contains(point)) {
            if (m_view)
                m_view->setCursor(Qt::IBeamCursor);
            return true;
        }
    }
    if (m_edit) {
        if (m_view)
            m_view->setCursor(Qt::ArrowCursor);
        return true;
    }
    return false;
}

InputDimensionEdit* InputDimensionSet::openEdit(InputDimension& dimension, QWidget* view, std::function<void()> done)
{
    InputDimension* d = &dimension;
    auto* edit = new InputDimensionEdit(view, dimension.type, dimension.value, [d, done](double v) {
        d->apply(v);
        done();
    });
    const QPoint c = dimension.labelRect.center();
    edit->move(c.x() - edit->width() / 2, c.y() - edit->height() / 2);
    edit->show();
    edit->setFocus();
    m_edit = edit;
    return edit;
}

} // namespace Tqn
