/*
 * Turns text or the subpaths of an SVG file into contours that the user moves, turns and scales
 * over a sketch and then adds to it in one commit. The source polylines stay in their own
 * coordinates in m_graphics, with m_box around them; setAccuracy fits lines and arcs to them and
 * keeps the result in m_preview. Painting, hit testing and commit all place that preview through
 * transformation(), so a drag changes just the shift, angle or scale and needs no new fit. A
 * change of text replaces polylines, box and name first and then fits again, because the tolerance
 * depends on the box height.
 */
#include "workshop/draw/tools/InsertGraphicsState.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFileInfo>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QPixmap>
#include <QtGui/QTransform>
#include <QtWidgets/QDoubleSpinBox>
#include <QtWidgets/QFontDialog>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSlider>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <stdexcept>
#include <utility>

#include "base/files/FileHelpers.h"
#include "base/geometry/ContourFit.h"
#include "base/geometry/ContourMeasured.h"
#include "basegui/CursorGuards.h"
#include "paint/QtSketchPaintTarget.h"
#include "sketch/Distance2D.h"
#include "sketch/IndexedName.h"
#include "sketch/Sketch.h"
#include "sketch/SketchPainter.h"
#include "workshop/draw/editor/DrawingWidget.h"
#include "workshop/draw/model/SvgPaths.h"
#include "workshop/draw/panels/DrawingModuleSettings.h"
#include "workshop/draw/tools/DrawToolKeys.h"
#include "workshop/draw/tools/DrawToolLaunch.h"
#include "workshop/draw/tools/ToolSupport.h"

namespace DrawingModule {

namespace {

// Two stored points closer than this (squared) are one.
constexpr double kGraphicsPointToleranceSquared = 1e-6;
// A fitted line this short or shorter is dropped.
constexpr double kGraphicsEmptyLength = 0.001;
// A press this close to an outline (in screen pixels) starts a drag.
constexpr double kGraphicsHitPixels = 15.0;
// The placed outlines fill this part of the drawing area at first.
constexpr double kInitialFill = 0.8;
// Shift-dragging never makes the smaller side of the placed outlines shorter than this.
constexpr double kSmallestPlacedSide = 0.1;
// One factor per pixel of upward movement while Shift scales.
constexpr double kScaleStepPerPixel = 1.007;

// The context string has to equal the one in the QT_TRANSLATE_NOOP markers at the calls; with a
// different one the lookup finds nothing and the source text is shown.
QString stateText(const char* text)
{
    return QCoreApplication::translate("DrawingModule::InsertGraphicsState", text);
}

QString graphicsFormText(const char* text)
{
    return QCoreApplication::translate("InsertGraphicsInputWidget", text);
}

QFont lastFont()
{
    DrawingModuleSettings settings { QLatin1String(Workshop::Keys::Draw::kInsertGraphicsState) };
    const QVariant stored = settings.value(QLatin1String(Workshop::Keys::Draw::kLastFont));
    // The settings file is outside input: anything that is not a font gives the default one.
    if (stored.metaType() == QMetaType::fromType<QFont>())
        return stored.value<QFont>();
    // A font stored in its text form is accepted too; fromString reports whether the text could be
    // read, and a failure falls through to the default font.
    if (stored.canConvert<QString>()) {
        QFont font;
        if (font.fromString(stored.toString()))
            return font;
    }
    return QFont();
}

// Stores the font as a font variant, the first form lastFont looks for.
void rememberFont(const QFont& font)
{
    DrawingModuleSettings settings { QLatin1String(Workshop::Keys::Draw::kInsertGraphicsState) };
    settings.setValue(QLatin1String(Workshop::Keys::Draw::kLastFont), QVariant::fromValue(font));
}

double bareArea(const QRectF& r)
{
    return r.width() * r.height();
}

Tqn::Point2D toPoint(const Ulv::Vec2& v)
{
    return { v.x, v.y };
}

} // namespace

// ---- outlines ----

std::vector<QPolygonF> mergeOutlinePolygons(std::vector<QPolygonF> polygons)
{
    // Largest bounding box first, so an outer outline is in the merged path before the holes
    // inside it are looked at. The stable sort keeps polygons of equal area in their given order.
    std::stable_sort(polygons.begin(), polygons.end(),
        [](const QPolygonF& a, const QPolygonF& b) { return bareArea(a.boundingRect()) > bareArea(b.boundingRect()); });
    QPainterPath merged;
    merged.setFillRule(Qt::OddEvenFill);
    for (const QPolygonF& polygon : polygons) {
        QPainterPath own;
        own.addPolygon(polygon);
        own.closeSubpath();
        // A polygon wholly inside the filled area becomes a further subpath, which the odd-even
        // rule reads as a hole: the inner ring of an "O" stays open. Uniting it would swallow it.
        // An island inside that hole is not contained in the filled area, so it takes the other
        // branch and is united.
        if (merged.contains(own))
            merged.addPolygon(polygon);
        else
            merged = merged.united(own);
    }
    const QList<QPolygonF> result = merged.toSubpathPolygons();
    return { result.begin(), result.end() };
}

// Scales the outlines so that their own bounds, not the font's line height, are as tall as the
// given height: "x" and "X" both come out at full height. Text without ink, such as a single
// space, gives an empty group.
GraphicsGroup textToPolygons(const QString& text, const QFont& font, double height)
{
    GraphicsGroup group;
    QPainterPath path;
    path.addText(QPointF(0.0, 0.0), font, text);
    const double h = path.boundingRect().height();
    // Written as a negated comparison so that a NaN height is turned away along with zero; the
    // second test catches a height so small that the scale would overflow.
    if (!(h > 0.0) || !std::isfinite(height / h))
        return group;
    // The negative y factor turns Qt's downward y axis into an upward one. With h = 20 and height
    // = 100 the factors are 5 and -5.
    const QList<QPolygonF> raw = path.toSubpathPolygons(QTransform::fromScale(height / h, -height / h));
    for (const QPolygonF& polygon : mergeOutlinePolygons(std::vector<QPolygonF>(raw.begin(), raw.end()))) {
        GraphicsPolyline line;
        line.reserve(static_cast<size_t>(polygon.size()));
        for (const QPointF& p : polygon)
            line.emplace_back(p.x(), p.y());
        if (!line.empty())
            group.push_back(std::move(line));
    }
    return group;
}

std::optional<double> fitTolerance(double accuracy, double boxHeight)
{
    if (!(boxHeight > 0.0) || !std::isfinite(boxHeight) || !std::isfinite(accuracy))
        return std::nullopt;
    const double t = std::pow(0.01, (std::clamp(accuracy, 0.0, 1.0) + 0.1) / 1.1) * boxHeight / 100.0;
    if (!(t > 0.0) || !std::isfinite(t))
        return std::nullopt;
    return t;
}

// Collects the usable points twice: in points for the fit and in stored for the plain polyline
// used when the fit fails. Both must be changed together, or the two results would describe
// different outlines.
Tqn::CompositeCurve2D polygonToCurves(const GraphicsPolyline& polyline, double tolerance)
{
    Tqn::CompositeCurve2D curves;
    Ulv::MsrCont points;
    std::vector<Tqn::Point2D> stored;
    for (const Tqn::Point2D& p : polyline) {
        if (!p.isFinite())
            continue;
        if (!stored.empty() && Tqn::distanceSquared(p, stored.back()) < kGraphicsPointToleranceSquared)
            continue;
        stored.push_back(p);
        points.append(0, Ulv::Vec3(p.x, p.y, 0.0));
    }
    // Closure is judged on the polyline as given, since the filtering above may have dropped its
    // last point as a duplicate of the one before.
    if (polyline.size() >= 3 && stored.size() >= 2
        && Tqn::distanceSquared(polyline.front(), polyline.back()) <= kGraphicsPointToleranceSquared) {
        // A last point a hair off the first is the first: closing after it would leave an
        // element of no length.
        if (stored.size() > 2 && Tqn::distanceSquared(stored.front(), stored.back()) < kGraphicsPointToleranceSquared) {
            (void)points.removeLast();
            // For (0,0), (10,0), (10,10), (0,0) the repeated last point goes, and the closing step
            // below then puts an exact copy of the first in its place, giving three lines that
            // meet precisely.
            stored.pop_back();
        }
        points.close();
        stored.push_back(stored.front());
    }
    // Fewer than two distinct points make no element; setAccuracy leaves such an empty result out
    // of the preview.
    if (stored.size() < 2)
        return curves;
    if (tolerance > 0.0 && std::isfinite(tolerance)) {
        try {
            Ulv::LsAprxCnt fit(points, tolerance, kGraphicsMaximumArcRadius);
            if (fit.compute()) {
                for (int32_t i = 0; i < fit.count(); ++i) {
                    const Ulv::LsAprxEl& e = fit[i];
                    const Tqn::Point2D a = toPoint(e.start);
                    const Tqn::Point2D b = toPoint(e.end);
                    // The type has to be tested before the downcast. Arcs are not dropped for a
                    // short distance between their ends, because ends that nearly meet can also
                    // belong to an almost full circle.
                    if (e.type() == 1) {
                        const auto& arc = static_cast<const Ulv::LsAprxArc&>(e);
                        curves.append(Tqn::makeArc(toPoint(arc.centre), a, b, !arc.ccw));
                    }
                    else if (Tqn::distanceSquared(a, b) > kGraphicsEmptyLength * kGraphicsEmptyLength) {
                        curves.append(Tqn::VariantCurve2D::line(a, b));
                    }
                }
                // A fit counts only if it produced something and all of it is finite; otherwise
                // control falls through to the plain polyline.
                const auto& made = curves.curves();
                if (!made.empty()
                    && std::all_of(made.begin(), made.end(), [](const Tqn::VariantCurve2D& c) { return c.isFinite(); }))
                    return curves;
            }
        }
        catch (const std::logic_error&) {
            // A fit that refuses its input leaves the plain polyline below.
        }
    }
    // The loop may have appended some fitted curves before an exception or a failed check, and the
    // polyline must not be added on top of them.
    curves.clear();
    for (size_t i = 0; i + 1 < stored.size(); ++i)
        curves.append(Tqn::VariantCurve2D::line(stored[i], stored[i + 1]));
    return curves;
}

Tqn::BoundingBox2D graphicsBox(const Graphics& graphics)
{
    Tqn::BoundingBox2D box;
    for (const GraphicsGroup& group : graphics) {
        for (const GraphicsPolyline& line : group) {
            for (const Tqn::Point2D& p : line)
                box.extend(p);
        }
    }
    return box;
}

// Reads the number that follows base and any spaces: with base "Logo", "Logo 12" gives 12, while
// "Logo" and "Sign 3" both give 0. Text after the digits is ignored.
int32_t nameIndexAfter(const std::string& name, const std::string& base)
{
    if (name.compare(0, base.size(), base) != 0)
        return 0;
    size_t i = base.size();
    while (i < name.size() && name[i] == ' ')
        ++i;
    // Counted in 64 bits and stopped at the 32-bit maximum, so a long run of digits saturates
    // instead of overflowing.
    int64_t n = 0;
    for (; i < name.size() && name[i] >= '0' && name[i] <= '9'; ++i) {
        n = n * 10 + (name[i] - '0');
        if (n >= std::numeric_limits<int32_t>::max())
            return std::numeric_limits<int32_t>::max();
    }
    return static_cast<int32_t>(n);
}

// ---- input widget ----

InsertGraphicsInputWidget::InsertGraphicsInputWidget(double accuracy, QWidget* parent)
    : QWidget(parent)
    , m_timer(new QTimer(this))
{
    setObjectName(QStringLiteral("InsertGraphicsInputWidget"));
    resize(200, 79);
    auto* grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setContentsMargins(0, 0, 0, 0);
    m_textLabel = new QLabel(graphicsFormText(QT_TRANSLATE_NOOP("InsertGraphicsInputWidget", "Text:")), this);
    m_textLabel->setObjectName(QStringLiteral("textLabel"));
    m_textEdit = new QLineEdit(this);
    m_textEdit->setObjectName(QStringLiteral("textEdit"));
    m_fontButton = new QPushButton(graphicsFormText(QT_TRANSLATE_NOOP("InsertGraphicsInputWidget", "Font...")), this);
    m_fontButton->setObjectName(QStringLiteral("fontButton"));
    auto* rotationLabel = new QLabel(this);
    rotationLabel->setObjectName(QStringLiteral("rotationLabel"));
    rotationLabel->setPixmap(QPixmap(QStringLiteral(":/images/rotate.png")));
    m_rotation = new QDoubleSpinBox(this);
    m_rotation->setObjectName(QStringLiteral("rotationSpinBox"));
    m_rotation->setRange(-180.0, 180.0);
    // Stepping past 180 degrees carries on from -180, so the angle can be turned round without a
    // stop.
    m_rotation->setWrapping(true);
    m_rotation->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_rotation->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    auto* row = new QHBoxLayout();
    row->setObjectName(QStringLiteral("horizontalLayout"));
    auto* smooth = new QLabel(graphicsFormText(QT_TRANSLATE_NOOP("InsertGraphicsInputWidget", "Smooth")), this);
    smooth->setObjectName(QStringLiteral("smoothLabel"));
    m_accuracy = new QSlider(Qt::Horizontal, this);
    m_accuracy->setObjectName(QStringLiteral("accuracySlider"));
    m_accuracy->setMaximum(100);
    m_accuracy->setSingleStep(10);
    // Without tracking the value changes when the slider is released rather than during the drag,
    // which spares a full fit for each position passed.
    m_accuracy->setTracking(false);
    auto* accurate = new QLabel(graphicsFormText(QT_TRANSLATE_NOOP("InsertGraphicsInputWidget", "Accurate")), this);
    accurate->setObjectName(QStringLiteral("accurateLabel"));
    row->addWidget(smooth);
    row->addWidget(m_accuracy);
    row->addWidget(accurate);
    grid->addWidget(m_textLabel, 0, 0);
    grid->addWidget(m_textEdit, 0, 1);
    grid->addWidget(m_fontButton, 0, 2);
    grid->addWidget(rotationLabel, 1, 0);
    grid->addWidget(m_rotation, 1, 1);
    grid->addLayout(row, 2, 0, 1, 3);

    // Text, label and font button stay hidden for SVG graphics; showTextControls reveals them in
    // text mode.
    m_textLabel->hide();
    m_textEdit->hide();
    m_fontButton->hide();
    // An accuracy that is not finite starts at 0. Adding 0.5 before the cast rounds to the nearest
    // step: 0.756 becomes 76. The value is set before the signals are connected, so it is not
    // reported as a user's change.
    const double a = std::isfinite(accuracy) ? std::clamp(accuracy, 0.0, 1.0) : 0.0;
    m_accuracy->setValue(static_cast<int>(a * m_accuracy->maximum() + 0.5));
    m_timer->setSingleShot(true);
    m_timer->setInterval(100);
    // Each keystroke restarts the single-shot timer, so outlines are rebuilt once typing has
    // paused for 100 ms. textEdited is not sent for text set by code, so showTextControls does not
    // start the timer.
    connect(m_textEdit, &QLineEdit::textEdited, m_timer, qOverload<>(&QTimer::start));
    connect(m_timer, &QTimer::timeout, this, &InsertGraphicsInputWidget::notifyTextChanged);
    connect(m_fontButton, &QPushButton::clicked, this, &InsertGraphicsInputWidget::on_fontButton_clicked);
    connect(
        m_rotation, &QDoubleSpinBox::valueChanged, this, &InsertGraphicsInputWidget::on_rotationSpinBox_valueChanged);
    connect(m_accuracy, &QSlider::valueChanged, this, &InsertGraphicsInputWidget::on_accuracySlider_valueChanged);
}

InsertGraphicsInputWidget::~InsertGraphicsInputWidget() = default;

void InsertGraphicsInputWidget::showTextControls(const QString& text)
{
    m_textEdit->setText(text);
    m_textLabel->show();
    m_textEdit->show();
    m_fontButton->show();
}

// Shows an angle that came from the tool. The spin box must stay silent here: it rounds to its
// displayed decimals, and sending that back would replace the exact angle of a drag with the
// rounded one.
void InsertGraphicsInputWidget::setRotation(double radians)
{
    const QSignalBlocker blocked(this);
    const QSignalBlocker spinBlocked(m_rotation);
    m_rotation->setValue(radians / std::numbers::pi * 180.0);
}

void InsertGraphicsInputWidget::notifyTextChanged()
{
    emit textChanged(m_textEdit->text(), m_font);
}

// While the dialog is open, onCurrentFontChanged previews the candidate but m_font keeps the old
// font until the dialog is accepted. The tool's setText also saves each previewed font, so the
// notification after a cancel restores the saved font as well as the outlines.
void InsertGraphicsInputWidget::on_fontButton_clicked()
{
    QFontDialog dialog(m_font, this);
    connect(&dialog, &QFontDialog::currentFontChanged, this, &InsertGraphicsInputWidget::onCurrentFontChanged);
    if (dialog.exec() == QDialog::Accepted)
        m_font = dialog.selectedFont();
    // The preview followed the dialog: it returns to the font kept.
    if (dialog.currentFont() != m_font)
        notifyTextChanged();
}

void InsertGraphicsInputWidget::onCurrentFontChanged(const QFont& font)
{
    emit textChanged(m_textEdit->text(), font);
}

// Converts to radians, the unit the tool works in: 90 becomes about 1.571. The tool answers with
// its own rotationChanged, which ends in setRotation, where the signals are blocked.
void InsertGraphicsInputWidget::on_rotationSpinBox_valueChanged(double degrees)
{
    emit rotationChanged(degrees / 180.0 * std::numbers::pi);
}

// The inverse of the scaling in the constructor: with a maximum of 100, position 25 reports 0.25.
void InsertGraphicsInputWidget::on_accuracySlider_valueChanged(int value)
{
    emit accuracyChanged(static_cast<double>(value) / m_accuracy->maximum());
}

// ---- the tool ----

InsertGraphicsState::InsertGraphicsState(
    DrawingModuleState& previous, QString toolName, const std::string& name, Graphics graphics, Confirm confirm)
    : DraggingState(previous, std::move(toolName), Phase::Idle, std::move(confirm))
    , m_textMode(false)
    , m_text(QString::fromStdString(name))
    , m_name(name)
{
    setGraphics(std::move(graphics));
}

// Starts with a placeholder text and no outlines; enter() builds them once the remembered font is
// known.
InsertGraphicsState::InsertGraphicsState(DrawingModuleState& previous, QString toolName, Confirm confirm)
    : DraggingState(previous, std::move(toolName), Phase::Idle, std::move(confirm))
    , m_textMode(true)
    , m_text(stateText(QT_TRANSLATE_NOOP("DrawingModule::InsertGraphicsState", "Enter text")))
    , m_name(m_text.toStdString())
{
}

InsertGraphicsState::~InsertGraphicsState() = default;

// Replaces outlines and box together so they cannot disagree. The preview still shows the old
// outlines until setAccuracy runs.
void InsertGraphicsState::setGraphics(Graphics graphics)
{
    m_graphics = std::move(graphics);
    m_box = graphicsBox(m_graphics);
}

QString InsertGraphicsState::instruction() const
{
    return bulletLine(stateText(QT_TRANSLATE_NOOP("DrawingModule::InsertGraphicsState", "Drag the contours to move.")))
        + QLatin1Char('\n')
        + bulletLine(
            stateText(QT_TRANSLATE_NOOP("DrawingModule::InsertGraphicsState", "Hold Ctrl and drag to rotate.")))
        + QLatin1Char('\n')
        + bulletLine(
            stateText(QT_TRANSLATE_NOOP("DrawingModule::InsertGraphicsState", "Hold Shift and drag to scale.")))
        + QLatin1Char('\n')
        + bulletLine(stateText(QT_TRANSLATE_NOOP("DrawingModule::InsertGraphicsState", "Click anywhere to confirm.")));
}

// The raw pointer is kept and the signals are connected before ownership moves to the instruction
// bar. This has to come before the first fit, because setAccuracy reaches the bar through m_input
// when graphics are refused.
void InsertGraphicsState::enter()
{
    auto input = std::make_unique<InsertGraphicsInputWidget>(m_accuracy);
    m_input = input.get();
    if (m_textMode) {
        input->setCurrentFont(lastFont());
        input->showTextControls(m_text);
        connect(input.get(), &InsertGraphicsInputWidget::textChanged, this, &InsertGraphicsState::setText);
    }
    connect(input.get(), &InsertGraphicsInputWidget::rotationChanged, this, &InsertGraphicsState::setRotation);
    connect(input.get(), &InsertGraphicsInputWidget::accuracyChanged, this, &InsertGraphicsState::setAccuracy);
    connect(this, &InsertGraphicsState::rotationChanged, input.get(), &InsertGraphicsInputWidget::setRotation);
    showInstruction(instruction(), std::move(input));
    // setText ends by calling setAccuracy itself, so either branch leaves a fitted preview.
    if (m_textMode)
        setText(m_text, m_input->currentFont());
    else
        setAccuracy(m_accuracy);
    placeInView();
}

// A side of zero is passed over: 30 by 0 gives 30, and 0 is returned when neither side has extent.
// Shift-dragging uses it for its lower limit.
double InsertGraphicsState::smallerSide() const
{
    const double w = m_box.width();
    const double h = m_box.height();
    if (w > 0.0 && h > 0.0)
        return std::min(w, h);
    return w > 0.0 ? w : h > 0.0 ? h : 0.0;
}

// Runs its placement once, for the first box that is not empty, so later edits of the text keep
// the position and scale the user chose. A tool that starts with an empty text is placed when the
// first outlines appear.
void InsertGraphicsState::placeInView()
{
    if (m_placed || m_box.isEmpty())
        return;
    const std::optional<Tqn::Transformation2D> toWorld = view->transform().tryInverse();
    if (!toWorld)
        return;
    const QRect area = view->drawingArea();
    Tqn::BoundingBox2D world;
    world.extend(toWorld->apply({ static_cast<double>(area.left()), static_cast<double>(area.top()) }));
    // QRect's right() and bottom() name the last pixel inside the area, hence the added one.
    world.extend(toWorld->apply({ static_cast<double>(area.right() + 1), static_cast<double>(area.bottom() + 1) }));
    m_translation = world.centre() - m_box.centre();
    // A side of no extent gives no ratio: the other side alone sets the scale.
    double ratio = std::numeric_limits<double>::infinity();
    if (m_box.width() > 0.0)
        ratio = std::min(ratio, world.width() / m_box.width());
    if (m_box.height() > 0.0)
        ratio = std::min(ratio, world.height() / m_box.height());
    // The tighter direction decides. A visible area of 400 by 300 and a box of 100 by 50 give
    // ratios 4 and 6; the scale becomes 0.8 * 4 = 3.2 and the outlines appear 320 by 160.
    if (ratio > 0.0 && std::isfinite(ratio))
        m_scale = kInitialFill * ratio;
    m_placed = true;
    repaint();
}

void InsertGraphicsState::setText(const QString& text, const QFont& font)
{
    const Tqn::WaitCursorGuard wait;
    m_text = text;
    m_name = text.toStdString();
    rememberFont(font);
    // The old box is needed after setGraphics has overwritten it, to hold the placement still.
    const Tqn::BoundingBox2D old = m_box;
    Graphics graphics;
    graphics.push_back(textToPolygons(text, font, kTextOutlineHeight));
    setGraphics(std::move(graphics));
    // Keeps the placed centre where it was while the text grows or shrinks: if the box centre
    // moves from x = 50 to x = 80, the shift drops by 30 and their sum stays the same.
    if (!old.isEmpty() && !m_box.isEmpty())
        m_translation += old.centre() - m_box.centre();
    if (m_input)
        placeInView();
    // Comes last because the fit uses the new outlines, the new box height and the new name.
    setAccuracy(m_accuracy);
}

void InsertGraphicsState::setRotation(double radians)
{
    if (!std::isfinite(radians))
        return;
    m_rotation = radians;
    emit rotationChanged(radians);
    repaint();
}

// Rebuilds the whole preview. An accuracy that is not finite leaves the stored one unchanged, but
// the fit still runs with it.
void InsertGraphicsState::setAccuracy(double accuracy)
{
    const Tqn::WaitCursorGuard wait;
    if (std::isfinite(accuracy))
        m_accuracy = std::clamp(accuracy, 0.0, 1.0);
    m_preview.clear();
    const bool wasRefused = m_refused;
    const std::optional<double> tolerance = fitTolerance(m_accuracy, m_box.height());
    // Outlines without height cannot be fitted (the fit takes no zero tolerance); nothing of
    // them is offered for insertion.
    m_refused = !m_box.isEmpty() && !tolerance;
    if (tolerance) {
        Tqn::IndexedName name;
        name.base = m_name;
        // Moves the index beyond a name already in use: with base "Logo", meeting "Logo 3" raises
        // it to at least 4. At the 32-bit maximum it stays put, since adding one would overflow.
        const auto raise = [&name](const std::string& contourName) {
            const int32_t n = nameIndexAfter(contourName, name.base);
            if (n >= std::numeric_limits<int32_t>::max())
                name.index = n;
            else
                name.index = std::max(name.index, n + 1);
        };
        if (const Tqn::Sketch* s = sketch()) {
            for (const auto& contour : s->contours)
                raise(contour->name());
        }
        // The contours of a group share one name. Raising the index by that name straight away
        // gives the next group a different number.
        for (const GraphicsGroup& group : m_graphics) {
            const std::string groupName = name.text();
            raise(groupName);
            for (const GraphicsPolyline& line : group) {
                Tqn::CompositeCurve2D curves = polygonToCurves(line, *tolerance);
                if (!curves.isEmpty())
                    m_preview.emplace_back(groupName, curves, nullptr);
            }
        }
    }
    // The bar is updated just when the refusal begins or ends, and not before enter() has made the
    // widget. Both branches must pass kept on, because a unique_ptr still holding the widget at
    // the end of the block would delete it.
    if (m_input && m_refused != wasRefused) {
        // The bar keeps its input widget when handed the one it holds.
        std::unique_ptr<QWidget> kept(m_input.data());
        if (m_refused)
            showWarning(stateText(QT_TRANSLATE_NOOP("DrawingModule::InsertGraphicsState",
                            "These graphics have no height and cannot be inserted."))
                    + QLatin1Char('\n')
                    + bulletLine(stateText(
                        QT_TRANSLATE_NOOP("DrawingModule::InsertGraphicsState", "Press Esc to leave the tool."))),
                std::move(kept));
        else
            showInstruction(instruction(), std::move(kept));
    }
    repaint();
}

// Scales and turns about the box centre c, then shifts, so c always lands on c + m_translation.
// With c = (10, 5), shift (2, 0), scale 2 and no rotation, the offsets are -8 and -5, and c goes
// to (12, 5).
Tqn::Transformation2D InsertGraphicsState::transformation() const
{
    const Tqn::Point2D c = m_box.isEmpty() ? Tqn::Point2D {} : m_box.centre();
    const Tqn::Point2D placed = c + m_translation;
    const double cs = m_scale * std::cos(m_rotation);
    const double sn = m_scale * std::sin(m_rotation);
    return { cs, -sn, placed.x - (cs * c.x - sn * c.y), sn, cs, placed.y - (sn * c.x + cs * c.y) };
}

void InsertGraphicsState::paint(QPainter& painter)
{
    DraggingState::paint(painter);
    if (m_preview.empty())
        return;
    painter.save();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    Tqn::QtSketchPaintTarget target(painter);
    // Placement is applied first and the view second, so the preview contours are drawn without
    // being transformed themselves.
    Tqn::SketchPainter sketchPainter(target, view->transform() * transformation());
    const PaintStateFunction selected = [](int32_t) { return PaintState::Selected; };
    for (const Tqn::SketchContour& contour : m_preview) {
        paintContourCurves(sketchPainter, contour, selected);
        paintContourVertices(sketchPainter, contour, selected, kMarkFirstPoint | kMarkLastPoint);
    }
    painter.restore();
}

// Takes the pointer back into the graphics' own coordinates instead of transforming the contours.
// A hit also records m_anchor, from which the first dragTo measures its movement.
bool InsertGraphicsState::hitTest(Tqn::Point2D world, QCursor& cursor)
{
    const std::optional<Tqn::Transformation2D> back = transformation().tryInverse();
    if (!back || !world.isFinite())
        return false;
    const Tqn::Point2D p = back->apply(world);
    // The reach shrinks as view and placement enlarge: at view scale 2 and placement scale 3, 15
    // pixels are 2.5 units here.
    const double reach = kGraphicsHitPixels / (viewScale(view->transform()) * m_scale);
    const double reachSquared = reach * reach;
    for (const Tqn::SketchContour& contour : m_preview) {
        for (const Tqn::VariantCurve2D& k : contour.curve().curves()) {
            const double d = k.isLine() ? Tqn::pointSegmentDistanceSquared(p, k) : Tqn::pointCurveDistanceSquared(p, k);
            if (d < reachSquared) {
                m_anchor = world;
                cursor = QCursor(Qt::OpenHandCursor);
                return true;
            }
        }
    }
    return false;
}

// Applies the movement since the last call and then advances m_anchor, so a modifier key can be
// pressed or released in the middle of a drag without a jump.
void InsertGraphicsState::dragTo(Tqn::Point2D world, Qt::KeyboardModifiers modifiers)
{
    view->setCursor(Qt::ClosedHandCursor);
    if (!world.isFinite())
        return;
    if (modifiers.testFlag(Qt::ControlModifier)) {
        const Tqn::Point2D centre = (m_box.isEmpty() ? Tqn::Point2D {} : m_box.centre()) + m_translation;
        const Tqn::Point2D a = m_anchor - centre;
        const Tqn::Point2D b = world - centre;
        const double aa = a.lengthSquared();
        // An anchor exactly on the centre has no direction to turn from; this also guarantees a
        // non-zero divisor below.
        if (aa > 0.0) {
            // Splits b into a part along a and a part across it, both in units of a's length;
            // their arctangent is the angle turned. For a = (10, 0) and b = (0, 20), k is 2 and
            // along is 0, a quarter turn. Dividing by the larger component of a avoids a zero
            // divisor.
            const double k = (a.x * b.y - a.y * b.x) / aa;
            const double along = std::fabs(a.x) > std::fabs(a.y) ? (a.y * k + b.x) / a.x : (b.y - a.x * k) / a.y;
            double turned = m_rotation + std::atan2(k, along);
            // Brings the sum back into the spin box's range of half a turn either way: 170 plus 20
            // degrees becomes -170.
            if (turned > std::numbers::pi)
                turned -= 2.0 * std::numbers::pi;
            else if (turned < -std::numbers::pi)
                turned += 2.0 * std::numbers::pi;
            if (std::isfinite(turned))
                setRotation(turned);
        }
    }
    else if (modifiers.testFlag(Qt::ShiftModifier)) {
        // The movement is converted to pixels, so the feel does not depend on the zoom: 100 pixels
        // up roughly doubles the scale and 100 down halves it.
        double s = m_scale * std::pow(kScaleStepPerPixel, viewScale(view->transform()) * (world.y - m_anchor.y));
        const double side = smallerSide();
        // With a smaller side of 50 the scale stops at 0.1 / 50 = 0.002. It therefore never
        // reaches zero, where the placement could no longer be inverted for hit testing.
        if (side > 0.0)
            s = std::max(s, kSmallestPlacedSide / side);
        if (s > 0.0 && std::isfinite(s))
            m_scale = s;
    }
    else {
        const Tqn::Point2D moved = m_translation + (world - m_anchor);
        if (moved.isFinite())
            m_translation = moved;
    }
    m_anchor = world;
    repaint();
}

// Returns false just for refused graphics, after showing the warning again; a missing sketch or an
// empty preview returns true with nothing added.
bool InsertGraphicsState::commit()
{
    const Tqn::WaitCursorGuard wait;
    const Tqn::Sketch* current = sketch();
    if (current == nullptr)
        return true;
    if (m_refused) {
        std::unique_ptr<QWidget> kept(m_input.data());
        showWarning(stateText(QT_TRANSLATE_NOOP(
                        "DrawingModule::InsertGraphicsState", "These graphics have no height and cannot be inserted."))
                + QLatin1Char('\n')
                + bulletLine(
                    stateText(QT_TRANSLATE_NOOP("DrawingModule::InsertGraphicsState", "Press Esc to leave the tool."))),
            std::move(kept));
        return false;
    }
    // No outlines (an empty text): nothing to add, and no history step for it.
    if (m_preview.empty())
        return true;
    const Tqn::Transformation2D placement = transformation();
    Tqn::Sketch copy = *current;
    // The new contours are appended, so their indices start at the old count: with 5 contours
    // present and 2 in the preview they are 5 and 6. The loop below relies on this to select them
    // and list their elements.
    const size_t first = copy.contours.size();
    for (const Tqn::SketchContour& contour : m_preview)
        copy.contours.push_back(std::make_shared<Tqn::SketchContour>(contour.transformed(placement)));
    DrawingWidget& widget = *drawingWidget();
    Tqn::NestedSelection<2> selection;
    Tqn::Sketch::ElementList listed;
    for (size_t c = first; c < copy.contours.size(); ++c) {
        selection.setItem(true, static_cast<int32_t>(c));
        for (size_t e = 0; e < copy.contours[c]->size(); ++e)
            listed[c].insert(e);
    }
    // The new outlines are cut where they cross each other as well as the drawing.
    SketchCommit edit = SketchCommit::edit(std::move(copy), std::move(listed), true);
    edit.cutEachOther = true;
    edit.contours = std::move(selection);
    widget.commitSketch(std::move(edit));
    return true;
}

// ---- starting the tool ----

bool startInsertSvg(DrawingWidget& widget, const QString& path)
{
    if (widget.currentSketch() == nullptr)
        return false;
    ToolContext& context = widget.toolContext();
    // Gives the warnings below a way to the user before the tool exists, and serves as the
    // previous state for the tool created at the end.
    DrawingModuleState temporary(widget.canvas()->state(), &widget);
    QByteArray bytes;
    QString error;
    if (!Tqn::readWholeFile(path, kMaxSvgFileBytes, bytes, &error)) {
        temporary.showWarning(error);
        return false;
    }
    std::vector<SvgPath> paths = loadSvgPaths(std::move(bytes), kSvgEditorDensity);
    Graphics graphics;
    for (SvgPath& shape : paths) {
        GraphicsGroup group;
        // Empty subpaths and then empty groups are left out, so an empty graphics list really
        // means there is nothing to place.
        for (SvgSubpath& line : shape) {
            if (!line.empty())
                group.push_back(std::move(line));
        }
        if (!group.empty())
            graphics.push_back(std::move(group));
    }
    if (graphics.empty()) {
        temporary.showWarning(stateText(QT_TRANSLATE_NOOP(
            "DrawingModule::InsertGraphicsState", "The file holds no graphics that can be inserted.")));
        return false;
    }
    // The file name, extension included, becomes the base for the contour names. The finishing
    // callback holds the tool context by reference, so the context has to outlive the tool.
    widget.canvas()->setState(std::make_unique<InsertGraphicsState>(temporary, context.toolNames[InsertGraphicsName],
        QFileInfo(path).fileName().toStdString(), std::move(graphics),
        [&context]() -> std::unique_ptr<Tqn::Shapes2DWidget::State> { return context.makeDefaultTool(); }));
    return true;
}

// Registers the text form of the tool; the SVG form is put on the canvas directly by
// startInsertSvg, after the file has been read.
void installInsertGraphicsTool(ToolSet& tools)
{
    tools.makeInsertText = [](DrawingModuleState& current, const QString& toolName, ToolContinuation finish) {
        return ToolStatePtr(std::make_unique<InsertGraphicsState>(current, toolName, std::move(finish)));
    };
}

} // namespace DrawingModule
