/*
 * Replaces one line of a contour by a chain from perpendicularFillet that leads to the line or arc
 * near the pointer. mouseMove rebuilds m_candidate at each step, and paint, isElementExcluded and
 * mousePress work from it, so a click applies what the last move showed. Radius and length are
 * held in millimetres; they come from the settings or the input widget and are stored again when
 * valid. The source is addressed by contour and element index, which hold only until the sketch
 * changes.
 */
#include "workshop/draw/tools/PerpendicularFilletState.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QAction>
#include <QtGui/QPainter>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QSpacerItem>

#include <cmath>
#include <limits>
#include <string_view>
#include <utility>
#include <vector>

#include "base/text/Units.h"
#include "paint/QtSketchPaintTarget.h"
#include "sketch/Distance2D.h"
#include "sketch/FilletPerpendicular.h"
#include "sketch/Sketch.h"
#include "sketch/SketchPainter.h"
#include "workshop/draw/editor/DrawingWidget.h"
#include "workshop/draw/editor/ToolContext.h"
#include "workshop/draw/panels/DrawingModuleSettings.h"
#include "workshop/draw/tools/DrawToolKeys.h"
#include "workshop/draw/tools/ToolLaunch.h"
#include "workshop/draw/tools/ToolSupport.h"
#include "workshop/widgets/DimensionExpression.h"

namespace DrawingModule {

namespace {

constexpr double kDefaultPerpendicularValue = 25.4;
constexpr double kSmallestPerpendicularRadius = 0.001;
// Measured on the screen: mouseMove divides it by the view scale, so at a scale of 3 the reach is
// 2.5 in the drawing.
constexpr double kPerpendicularPickPixels = 7.5;

QString perpendicularText(const char* text)
{
    return QCoreApplication::translate("DrawingModule::PerpendicularFilletState", text);
}

QString perpendicularInputText(const char* text)
{
    return QCoreApplication::translate("PerpendicularFilletInputWidget", text);
}

bool validPerpendicularRadius(double r)
{
    return std::isfinite(r) && r > kSmallestPerpendicularRadius;
}

bool validPerpendicularLength(double l)
{
    return std::isfinite(l) && l >= 0.0;
}

// A typed length in the display unit, in millimetres; 0 for a text that is not a number.
double parsePerpendicularValue(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    const Tqn::DimensionExpressionResult r
        = Tqn::evaluateDimensionExpression(std::string_view(utf8.constData(), static_cast<size_t>(utf8.size())));
    if (!r.valid || !std::isfinite(r.value))
        return 0.0;
    // The expression is worked out in the display unit and scaled afterwards: 2 with a unit factor
    // of 10 gives 20 mm. The product is checked again because a large finite value can overflow.
    const double mm = r.value * Tqn::unitFactor(Tqn::currentUnitIndex());
    return std::isfinite(mm) ? mm : 0.0;
}

void markLabelValid(QLabel* label, bool valid)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, valid ? Qt::black : Qt::red);
    label->setPalette(palette);
}

// Falls back on the default when the entry cannot be read as a number or fails the given test, so
// an out-of-range setting does not reach the tool. The default passes both tests used here.
double storedPerpendicularValue(const char* key, bool (*valid)(double))
{
    DrawingModuleSettings settings { QLatin1String(Workshop::Keys::Draw::kPerpendicularFilletState) };
    bool ok = false;
    const double v = settings.value(QLatin1String(key), kDefaultPerpendicularValue).toDouble(&ok);
    return ok && valid(v) ? v : kDefaultPerpendicularValue;
}

void storePerpendicularValue(const char* key, double value)
{
    DrawingModuleSettings settings { QLatin1String(Workshop::Keys::Draw::kPerpendicularFilletState) };
    settings.setValue(QLatin1String(key), value);
}

} // namespace

PerpendicularFilletInputWidget::PerpendicularFilletInputWidget(double radius, double perpLength)
{
    setObjectName(QStringLiteral("PerpendicularFilletInputWidget"));
    resize(184, 46);
    auto* grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setContentsMargins(0, 0, 0, 0);
    const auto edit = [this](const char* name) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        e->setMaximumWidth(60);
        e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return e;
    };
    const auto label = [this](const char* name, const QString& text) {
        auto* l = new QLabel(text, this);
        l->setObjectName(QLatin1String(name));
        return l;
    };
    m_radiusLabel
        = label("radiusLabel", perpendicularInputText(QT_TRANSLATE_NOOP("PerpendicularFilletInputWidget", "Radius:")));
    m_perpLengthLabel = label(
        "perpLengthLabel", perpendicularInputText(QT_TRANSLATE_NOOP("PerpendicularFilletInputWidget", "Length:")));
    m_radiusEdit = edit("radiusEdit");
    m_perpLengthEdit = edit("perpLengthEdit");
    grid->addWidget(m_radiusLabel, 0, 0);
    grid->addWidget(m_radiusEdit, 0, 1);
    grid->addWidget(label("radiusUnitLabel", Tqn::currentUnitName()), 0, 2);
    grid->addWidget(m_perpLengthLabel, 1, 0);
    grid->addWidget(m_perpLengthEdit, 1, 1);
    grid->addWidget(label("perpLengthUnitLabel", Tqn::currentUnitName()), 1, 2);
    grid->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 3);
    // The texts are set before the signals are connected, so opening the tool emits nothing, and
    // the state keeps its exact values instead of ones read back from formatted text.
    m_radiusEdit->setText(Tqn::formatLength(radius));
    m_perpLengthEdit->setText(Tqn::formatLength(perpLength));
    connect(m_radiusEdit, &QLineEdit::textChanged, this, &PerpendicularFilletInputWidget::on_radiusEdit_textChanged);
    connect(m_perpLengthEdit, &QLineEdit::textChanged, this,
        &PerpendicularFilletInputWidget::on_perpLengthEdit_textChanged);
}

void PerpendicularFilletInputWidget::on_radiusEdit_textChanged(const QString& text)
{
    const double value = parsePerpendicularValue(text);
    // Text that is not a number arrives as 0, which fails the radius test and turns the label red.
    // The value is emitted all the same, so the state does not go on with the earlier radius.
    markLabelValid(m_radiusLabel, validPerpendicularRadius(value));
    emit radiusChanged(value);
}

void PerpendicularFilletInputWidget::on_perpLengthEdit_textChanged(const QString& text)
{
    const double value = parsePerpendicularValue(text);
    markLabelValid(m_perpLengthLabel, validPerpendicularLength(value));
    emit perpLengthChanged(value);
}

double PerpendicularFilletState::lastRadius()
{
    return storedPerpendicularValue(Workshop::Keys::Draw::kLastRadius, validPerpendicularRadius);
}

double PerpendicularFilletState::lastPerpLength()
{
    return storedPerpendicularValue(Workshop::Keys::Draw::kLastPerpLength, validPerpendicularLength);
}

// contour and element must address an existing element of the current sketch, as mouseMove,
// mousePress and paint index with them directly. installPerpendicularFilletTool checks the picked
// line before it builds the state.
PerpendicularFilletState::PerpendicularFilletState(
    DrawingModuleState& previous, QString toolName, int32_t contour, int32_t element, Confirm confirm)
    : DrawingModuleState(previous, std::move(toolName))
    , m_confirm(std::move(confirm))
    , m_radius(lastRadius())
    , m_perpLength(lastPerpLength())
    , m_contour(contour)
    , m_element(element)
{
}

void PerpendicularFilletState::enter()
{
    auto input = std::make_unique<PerpendicularFilletInputWidget>(m_radius, m_perpLength);
    connect(
        input.get(), &PerpendicularFilletInputWidget::radiusChanged, this, &PerpendicularFilletState::onRadiusChanged);
    connect(input.get(), &PerpendicularFilletInputWidget::perpLengthChanged, this,
        &PerpendicularFilletState::onPerpLengthChanged);
    showInstruction(instructionBullet()
            + perpendicularText(
                QT_TRANSLATE_NOOP("DrawingModule::PerpendicularFilletState", "Select a line/arc to connect to.")),
        std::move(input));
}

void PerpendicularFilletState::onRadiusChanged(double radius)
{
    m_radius = radius;
    // A refused value still reaches the preview (it shows no candidate) but is not kept for
    // the next start.
    if (validPerpendicularRadius(radius))
        storePerpendicularValue(Workshop::Keys::Draw::kLastRadius, radius);
}

void PerpendicularFilletState::onPerpLengthChanged(double length)
{
    m_perpLength = length;
    if (validPerpendicularLength(length))
        storePerpendicularValue(Workshop::Keys::Draw::kLastPerpLength, length);
}

// The source line counts as excluded only while a candidate stands in for it. With no candidate it
// has to stay, since a click would then leave it in the sketch.
bool PerpendicularFilletState::isElementExcluded(int32_t contour, int32_t element) const
{
    return !m_candidate.isEmpty() && contour == m_contour && element == m_element;
}

std::unique_ptr<Tqn::Shapes2DWidget::State> PerpendicularFilletState::mouseMove(
    QPoint position, Qt::KeyboardModifiers modifiers)
{
    (void)modifiers;
    m_candidate = Tqn::CompositeCurve2D();
    const Tqn::Sketch* s = sketch();
    const Tqn::Point2D p = view->toWorld(QPointF(position));
    const double reach = kPerpendicularPickPixels / viewScale(view->transform());
    const Tqn::VariantCurve2D* target = nullptr;
    // Starts at the squared reach, so curves further away do not qualify, and then shrinks to the
    // nearest one so far. At equal distances the later curve wins.
    double best = reach * reach;
    for (size_t c = 0; s != nullptr && c < s->contours.size(); ++c) {
        for (const Tqn::VariantCurve2D& k : s->contours[c]->curve().curves()) {
            if (k.isLine() && Tqn::distanceSquared(k.start, k.second) <= kToolPointToleranceSquared)
                continue;
            const double d = Tqn::closestPointOnCurve(p, k).distanceSquared;
            if (d <= best) {
                best = d;
                target = &k;
            }
        }
    }
    // A target implies that s is not null. Only infinite and NaN values are held back here; a
    // radius that is too small still goes on to perpendicularFillet.
    if (target != nullptr && std::isfinite(m_radius) && std::isfinite(m_perpLength)) {
        const Tqn::VariantCurve2D& source
            = s->contours[static_cast<size_t>(m_contour)]->curve().curve(static_cast<size_t>(m_element));
        std::vector<Tqn::CompositeCurve2D> candidates
            = Tqn::perpendicularFillet(source, *target, m_radius, m_perpLength);
        if (!candidates.empty()) {
            // Of the first two solutions, the one whose far end lies nearer to the pointer wins,
            // so the user picks the side by moving the pointer. A chain of n curves has n + 1
            // vertices, which makes vertex(size()) its end. On a tie the first one stays.
            size_t chosen = 0;
            if (candidates.size() >= 2
                && Tqn::distanceSquared(candidates[1].vertex(candidates[1].size()), p)
                    < Tqn::distanceSquared(candidates[0].vertex(candidates[0].size()), p))
                chosen = 1;
            m_candidate = std::move(candidates[chosen]);
        }
    }
    view->setCursor(m_candidate.isEmpty() ? Qt::ArrowCursor : Qt::PointingHandCursor);
    view->update();
    return nullptr;
}

std::unique_ptr<Tqn::Shapes2DWidget::State> PerpendicularFilletState::mousePress(
    QPoint position, Qt::KeyboardModifiers modifiers)
{
    (void)position;
    (void)modifiers;
    // The position is ignored: the click accepts the candidate that the last mouseMove left, and
    // without one nothing happens.
    if (m_candidate.isEmpty())
        return nullptr;
    DrawingWidget& widget = *drawingWidget();
    const Tqn::Sketch* current = sketch();
    Tqn::Sketch copy = *current;
    const auto ci = static_cast<size_t>(m_contour);
    // Holds the contour beyond the erase below, as its name and its other elements are still
    // needed.
    const Tqn::SketchContourPtr source = copy.contours[ci];
    const Tqn::SketchContour::DisplayInfoPtr info = source->displayInfo(static_cast<size_t>(m_element));
    copy.contours.erase(copy.contours.begin() + static_cast<std::ptrdiff_t>(ci));
    const int32_t sourceElement = m_element;
    // The rest of the source contour comes back as separate chains at the end of the list. The
    // erase and these appends shift indices, so the new contour's index is taken last: 4 contours,
    // one erased, two chains back and one added give size 6 and index 5.
    for (Tqn::SketchContour& chain : source->filterChains([sourceElement](int32_t e) { return e != sourceElement; }))
        copy.contours.push_back(std::make_shared<Tqn::SketchContour>(std::move(chain)));
    // The fillet takes over the contour's name and the replaced line's display information.
    auto added = std::make_shared<Tqn::SketchContour>(source->name(), m_candidate, info);
    copy.contours.push_back(added);
    const size_t index = copy.contours.size() - 1;
    Tqn::Sketch::ElementList listed;
    for (size_t e = 0; e < m_candidate.size(); ++e)
        listed[index].insert(e);
    SketchCommit edit = SketchCommit::edit(std::move(copy), listed, true);
    Tqn::NestedSelection<2> made;
    made.setItem(true, static_cast<int32_t>(index));
    edit.selectOnly(made);
    widget.commitSketch(std::move(edit));
    // After the commit m_contour and m_element may address something else, so the candidate is
    // dropped before paint or isElementExcluded can combine it with them.
    m_candidate = Tqn::CompositeCurve2D();
    return m_confirm ? m_confirm() : nullptr;
}

void PerpendicularFilletState::paint(QPainter& painter)
{
    DrawingModuleState::paint(painter);
    if (m_candidate.isEmpty())
        return;
    const Tqn::Sketch* s = sketch();
    const Tqn::SketchContour::DisplayInfoPtr info
        = s->contours[static_cast<size_t>(m_contour)]->displayInfo(static_cast<size_t>(m_element));
    // The preview uses the source line's display information, as the committed contour will, and
    // is drawn as selected because the commit selects the new contour.
    Tqn::SketchContour preview(std::string(), m_candidate, info);
    painter.save();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    painter.setFont(view->font());
    Tqn::QtSketchPaintTarget target(painter);
    Tqn::SketchPainter sketchPainter(target, view->transform());
    const PaintStateFunction selected = [](int32_t) { return PaintState::Selected; };
    paintContourCurves(sketchPainter, preview, selected);
    paintContourVertices(sketchPainter, preview, selected, 0);
    painter.restore();
}

void installPerpendicularFilletTool(DrawingWidget& widget)
{
    QAction* action = widget.action("actionPerpendicularFillet");
    if (action == nullptr)
        return;
    QObject::connect(action, &QAction::triggered, &widget, [&widget, action] {
        const Tqn::Sketch* s = widget.currentSketch();
        if (s == nullptr)
            return;
        const QString name = widget.toolContext().toolNames[PerpendicularFilletName];
        const ToolCompletion restart = restartCompletion(widget, action);
        // Reads the current sketch at each call instead of capturing s, since pickElements
        // receives this test and may run it after the sketch has changed.
        const auto isLine = [&widget](int32_t c, int32_t e) {
            if (!isEditableElement(widget, { c, e }))
                return false;
            return widget.currentSketch()
                ->contours[static_cast<size_t>(c)]
                ->curve()
                .curve(static_cast<size_t>(e))
                .isLine();
        };
        const std::vector<ElementAddress> picked = selectedElements(widget, 1);
        // Exactly one selected line starts the tool at once. Any other selection leads to picking,
        // with the same line test and the same completion.
        if (picked.size() != 1 || !isLine(picked.front().first, picked.front().second)) {
            pickElements(widget, name, 1, isLine,
                perpendicularText(QT_TRANSLATE_NOOP(
                    "DrawingModule::PerpendicularFilletState", "Select a line to create a perpendicular fillet from.")),
                restart);
            return;
        }
        // The new state is built from this temporary one, which ends with the handler, so it must
        // not refer to it after construction.
        DrawingModuleState temporary(widget.canvas()->state(), &widget);
        widget.canvas()->setState(std::make_unique<PerpendicularFilletState>(
            temporary, name, picked.front().first, picked.front().second, restart));
    });
}

} // namespace DrawingModule
