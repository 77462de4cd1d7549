/*
 * Lets the user pick a base line on the current drawing and builds a new drawing whose plane
 * stands on that line at a chosen angle. The state goes through three stages, told apart by its
 * optional members: no right point yet, a right point that follows the mouse, and plane values
 * present, which freezes the points and opens the input panel. The panel sends its values back on
 * edits, the state repaints its preview from them, and Finish checks them again, stores them as
 * the next defaults and passes the new drawing to the host's callback. The base points are put in
 * order once, just before the panel opens, and the geometry functions rely on that order.
 */
#include "workshop/draw/tools/VerticalPlaneState.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QFontMetricsF>
#include <QtGui/QPainter>
#include <QtGui/QPalette>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpacerItem>

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "base/text/NumberText.h"
#include "base/text/ValueFormatter.h"
#include "paint/PreviewPens.h"
#include "sketch/Sketch.h"
#include "workshop/draw/editor/DrawingWidget.h"
#include "workshop/draw/panels/DrawingModuleSettings.h"
#include "workshop/draw/tools/DrawToolKeys.h"
#include "workshop/draw/tools/DrawToolLaunch.h"
#include "workshop/draw/tools/ToolSupport.h"

namespace DrawingModule {

namespace {

// The height must be greater than this; a height equal to it is refused.
constexpr double kPlaneMinimumHeight = 0.001;
// The angle limits are in degrees and inclusive, and are compared with the typed text; the stored
// angle is in radians.
constexpr double kPlaneMinimumAngleDegrees = 0.01;
constexpr double kPlaneMaximumAngleDegrees = 179.99;
constexpr double kPlaneDefaultHeight = 100.0;
// Squared, so points within 0.001 of each other count as one.
constexpr double kPlanePointToleranceSquared = 1e-6;
constexpr double kPlaneCrossPixels = 6.0;
constexpr double kPlaneBandPadding = 6.0;
constexpr double kPlaneArrowFactor = 0.4;
constexpr int kPlaneEditWidth = 60;

// About 1.5e-8. It is compared with components of unit vectors, so it works as an angular
// tolerance that does not depend on the length of the base line.
const double kPlaneEpsilon = std::sqrt(std::numeric_limits<double>::epsilon());

QString planeText(const char* text)
{
    return QCoreApplication::translate("DrawingModule::VerticalPlaneState", text);
}

// The panel's strings have a translation context of their own, without the namespace; it has to
// match the one in the QT_TRANSLATE_NOOP calls.
QString verticalPanelText(const char* text)
{
    return QCoreApplication::translate("VerticalPlaneInputWidget", text);
}

void setPlaneLabelValid(QLabel* label, bool valid)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, valid ? QColor(Qt::black) : QColor(Qt::red));
    label->setPalette(palette);
}

// Line a-b and a head at b, in screen pixels.
void paintPlaneArrow(QPainter& painter, QPointF a, QPointF b, double size)
{
    painter.drawLine(a, b);
    const Tqn::Point2D d { b.x() - a.x(), b.y() - a.y() };
    // A line without length has no direction to normalize, so it gets no head.
    if (!(d.lengthSquared() > 0.0))
        return;
    const Tqn::Point2D e = Tqn::normalized(d);
    const Tqn::Point2D n { -e.y, e.x };
    // The shaft may be drawn with a dashed pen; the short strokes of the head are made solid so
    // that gaps do not break them up.
    QPen solid = painter.pen();
    solid.setStyle(Qt::SolidLine);
    painter.save();
    painter.setPen(solid);
    // The strokes run back by the size and sideways by half of it: for an arrow along (1, 0) with
    // size 10 they end at (-10, 5) and (-10, -5) from the tip.
    const Tqn::Point2D h1 = (e * -1.0 + n * 0.5) * size;
    const Tqn::Point2D h2 = (e * -1.0 - n * 0.5) * size;
    painter.drawLine(b, b + QPointF(h1.x, h1.y));
    painter.drawLine(b, b + QPointF(h2.x, h2.y));
    painter.restore();
}

} // namespace

// Puts the point with the smaller x first, or the one with the smaller y when the line is vertical
// within the tolerance, and tells whether it swapped. (5, 0) and (1, 0) are swapped, as are (2, 8)
// and (2, 3). The callers use the result as the flip flag, so the order of the clicks is not lost.
// The points must differ, since their difference is normalized.
bool orderBasePoints(Tqn::Point2D& left, Tqn::Point2D& right)
{
    const Tqn::Point2D d = Tqn::normalized(right - left);
    if (d.x <= -kPlaneEpsilon || (std::fabs(d.x) < kPlaneEpsilon && d.y < 0.0)) {
        std::swap(left, right);
        return true;
    }
    return false;
}

// Builds the new drawing's world-to-plane transformation: the origin at one end of the base line,
// the x axis along it, and the normal turned about it by the chosen angle. Gives none when the
// base points coincide, the current plane cannot be inverted or a result is not finite.
std::optional<Tqn::Transformation3D> verticalPlaneFrame(
    const DrawingData::Drawing& current, Tqn::Point2D left, Tqn::Point2D right, const VerticalPlaneInfo& info)
{
    if (!(Tqn::distanceSquared(left, right) > kPlanePointToleranceSquared))
        return std::nullopt;
    Tqn::Transformation3D surface = current.worldToPlane;
    // Moves the chosen surface to height zero, so the base line can be given with z = 0. With
    // plane offset 5 and thickness 20 the front surface lies at 25 and the back surface at 5.
    surface.m23 -= current.planeOffset + (info.fromFront() ? current.thickness : 0.0);
    const std::optional<Tqn::Transformation3D> toWorld = surface.tryInverse();
    if (!toWorld)
        return std::nullopt;
    // Flipping starts at the other end and reverses the x axis. The same turn about a reversed
    // axis runs the opposite way, which is what brings the front to the other side.
    const Tqn::Point2D base = info.flipFront ? right : left;
    const Tqn::Point3D origin = toWorld->apply({ base.x, base.y, 0.0 });
    Tqn::Point2D along = Tqn::normalized(right - left);
    if (info.flipFront)
        along = along * -1.0;
    const Tqn::Point3D x = toWorld->applyVector({ along.x, along.y, 0.0 });
    // The third column of the inverse is the current plane's normal in world coordinates.
    const Tqn::Point3D normal { toWorld->m02, toWorld->m12, toWorld->m22 };
    // The turn is the supplement of the angle: pi / 2 turns the normal by 90 degrees and gives a
    // perpendicular plane, while 60 degrees turns it by 120. At pi there would be no turn, and the
    // new plane would be parallel to the current one.
    const Tqn::Transformation3D turn = Tqn::axisRotation(x, { 0.0, 0.0, 0.0 }, std::numbers::pi - info.angle);
    const Tqn::Point3D turned = turn.applyVector(normal);
    if (!origin.isFinite() || !x.isFinite() || !turned.isFinite() || !(turned.lengthSquared() > 0.0))
        return std::nullopt;
    const Tqn::Transformation3D frame = Tqn::frameFromNormal(origin, x, turned);
    // Finite inputs can still overflow on the way, so the twelve entries are checked before the
    // frame becomes part of a drawing.
    for (const double v : { frame.m00, frame.m01, frame.m02, frame.m03, frame.m10, frame.m11, frame.m12, frame.m13,
             frame.m20, frame.m21, frame.m22, frame.m23 }) {
        if (!std::isfinite(v))
            return std::nullopt;
    }
    return frame;
}

// Gives the new drawing a closed rectangle as its first contour, with the base line on its x axis.
std::optional<DrawingData::Drawing> verticalPlaneDrawing(
    const DrawingData::Drawing& current, Tqn::Point2D left, Tqn::Point2D right, const VerticalPlaneInfo& info)
{
    const std::optional<Tqn::Transformation3D> frame = verticalPlaneFrame(current, left, right, info);
    if (!frame)
        return std::nullopt;
    const double length = Tqn::distance(left, right);
    // Down uses a negative height. A base of length 50 and height 100 gives corners (0, 0), (50,
    // 0), (50, 100), (0, 100) going up, and y = -100 for the far side going down.
    const double h = info.isUp() ? info.height : -info.height;
    const std::vector<Tqn::Point2D> corners { { 0.0, 0.0 }, { length, 0.0 }, { length, h }, { 0.0, h } };
    Tqn::Sketch sketch;
    sketch.addContour(std::string(), Tqn::CompositeCurve2D::polyline(corners, true));
    DrawingData::Drawing drawing;
    drawing.sketch = Tqn::CopyOnWrite<Tqn::Sketch>(std::move(sketch));
    drawing.name = info.name.trimmed().toStdString();
    // The frame already accounts for the current drawing's offset and thickness, so the new plane
    // starts without either.
    drawing.planeOffset = 0.0;
    drawing.thickness = 0.0;
    drawing.worldToPlane = *frame;
    return drawing;
}

// Fills the fields from the given values, connects them afterwards, and ends with a validation
// that sets the label colours and the Finish button for the starting values.
VerticalPlaneInputWidget::VerticalPlaneInputWidget(bool hasThickness, const VerticalPlaneInfo& info)
    : m_info(info)
{
    setObjectName(QStringLiteral("VerticalPlaneInputWidget"));
    resize(205, 107);
    const Tqn::ValueFormatter formatter = Tqn::ValueFormatter::current();
    auto* grid = new QGridLayout(this);
    m_nameLabel = new QLabel(verticalPanelText(QT_TRANSLATE_NOOP("VerticalPlaneInputWidget", "Name:")), this);
    m_nameLabel->setObjectName(QStringLiteral("nameLabel"));
    m_nameEdit = new QLineEdit(this);
    m_nameEdit->setObjectName(QStringLiteral("nameLineEdit"));
    m_nameEdit->setText(info.name.trimmed());
    grid->addWidget(m_nameLabel, 0, 0);
    grid->addWidget(m_nameEdit, 0, 1);

    m_heightLabel = new QLabel(verticalPanelText(QT_TRANSLATE_NOOP("VerticalPlaneInputWidget", "Height:")), this);
    m_heightLabel->setObjectName(QStringLiteral("heightLabel"));
    m_heightEdit = new QLineEdit(this);
    m_heightEdit->setObjectName(QStringLiteral("heightEdit"));
    m_heightEdit->setMaximumWidth(kPlaneEditWidth);
    m_heightEdit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_heightEdit->setText(
        Tqn::formatValueText(Tqn::PropertyType::Length, Tqn::Value::fromDecimal(info.height), false, formatter));
    auto* heightUnit = new QLabel(QString::fromStdString(formatter.unitText(Tqn::PropertyType::Length)), this);
    heightUnit->setObjectName(QStringLiteral("heightUnitLabel"));
    m_direction = new QComboBox(this);
    m_direction->setObjectName(QStringLiteral("directionComboBox"));
    {
        const bool blocked = m_direction->blockSignals(true);
        if (hasThickness) {
            m_direction->addItem(
                verticalPanelText(QT_TRANSLATE_NOOP("VerticalPlaneInputWidget", "Up from front surface")),
                int(VerticalPlaneInfo::UpFromFront));
            m_direction->addItem(
                verticalPanelText(QT_TRANSLATE_NOOP("VerticalPlaneInputWidget", "Up from back surface")),
                int(VerticalPlaneInfo::UpFromBack));
            m_direction->addItem(
                verticalPanelText(QT_TRANSLATE_NOOP("VerticalPlaneInputWidget", "Down from front surface")),
                int(VerticalPlaneInfo::DownFromFront));
            m_direction->addItem(
                verticalPanelText(QT_TRANSLATE_NOOP("VerticalPlaneInputWidget", "Down from back surface")),
                int(VerticalPlaneInfo::DownFromBack));
            // The direction value serves as the list index here, so the four items must be added
            // in the order of their enumerators.
            m_direction->setCurrentIndex(info.direction >= 0 && info.direction <= 3 ? info.direction : 0);
        }
        else {
            m_direction->addItem(verticalPanelText(QT_TRANSLATE_NOOP("VerticalPlaneInputWidget", "Up")),
                int(VerticalPlaneInfo::UpFromFront));
            m_direction->addItem(verticalPanelText(QT_TRANSLATE_NOOP("VerticalPlaneInputWidget", "Down")),
                int(VerticalPlaneInfo::DownFromFront));
            // Without thickness the front and back surfaces coincide, so the list has two items.
            // Direction values 2 and 3, the downward ones, both select Down.
            m_direction->setCurrentIndex(info.direction > 1 ? 1 : 0);
        }
        m_direction->blockSignals(blocked);
    }
    auto* heightRow = new QHBoxLayout();
    heightRow->addWidget(m_heightEdit);
    heightRow->addWidget(heightUnit);
    heightRow->addWidget(m_direction);
    heightRow->addItem(new QSpacerItem(1, 1, QSizePolicy::Expanding, QSizePolicy::Minimum));
    grid->addWidget(m_heightLabel, 1, 0);
    grid->addLayout(heightRow, 1, 1);

    m_angleLabel = new QLabel(verticalPanelText(QT_TRANSLATE_NOOP("VerticalPlaneInputWidget", "Angle:")), this);
    m_angleLabel->setObjectName(QStringLiteral("angleLabel"));
    m_angleEdit = new QLineEdit(this);
    m_angleEdit->setObjectName(QStringLiteral("angleEdit"));
    m_angleEdit->setMaximumWidth(kPlaneEditWidth);
    m_angleEdit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_angleEdit->setText(
        Tqn::formatValueText(Tqn::PropertyType::Angle, Tqn::Value::fromDecimal(info.angle), false, formatter));
    auto* angleUnit = new QLabel(QString::fromStdString(formatter.unitText(Tqn::PropertyType::Angle)), this);
    angleUnit->setObjectName(QStringLiteral("angleUnitLabel"));
    auto* angleRow = new QHBoxLayout();
    angleRow->addWidget(m_angleEdit);
    angleRow->addWidget(angleUnit);
    angleRow->addItem(new QSpacerItem(1, 1, QSizePolicy::Expanding, QSizePolicy::Minimum));
    grid->addWidget(m_angleLabel, 2, 0);
    grid->addLayout(angleRow, 2, 1);

    m_flip = new QPushButton(verticalPanelText(QT_TRANSLATE_NOOP("VerticalPlaneInputWidget", "Flip front")), this);
    m_flip->setObjectName(QStringLiteral("flipFrontButton"));
    m_flip->setAutoDefault(false);
    m_finish = new QPushButton(verticalPanelText(QT_TRANSLATE_NOOP("VerticalPlaneInputWidget", "Finish")), this);
    m_finish->setObjectName(QStringLiteral("finishButton"));
    m_finish->setAutoDefault(false);
    auto* buttonRow = new QHBoxLayout();
    buttonRow->addWidget(m_flip);
    buttonRow->addItem(new QSpacerItem(1, 1, QSizePolicy::Expanding, QSizePolicy::Minimum));
    buttonRow->addWidget(m_finish);
    grid->addLayout(buttonRow, 3, 1);

    // Connected after the fields are filled, so that setting the starting texts does not report
    // changes.
    connect(m_nameEdit, &QLineEdit::textChanged, this, &VerticalPlaneInputWidget::on_nameLineEdit_textChanged);
    connect(m_heightEdit, &QLineEdit::textChanged, this, &VerticalPlaneInputWidget::on_heightEdit_textChanged);
    connect(m_direction, &QComboBox::currentIndexChanged, this,
        &VerticalPlaneInputWidget::on_directionComboBox_currentIndexChanged);
    connect(m_angleEdit, &QLineEdit::textChanged, this, &VerticalPlaneInputWidget::on_angleEdit_textChanged);
    connect(m_flip, &QPushButton::clicked, this, &VerticalPlaneInputWidget::on_flipFrontButton_clicked);
    // The click is passed on directly as the panel's finish signal; validate keeps the button
    // disabled while a field is invalid.
    connect(m_finish, &QPushButton::clicked, this, &VerticalPlaneInputWidget::finish);
    validate();
}

void VerticalPlaneInputWidget::on_nameLineEdit_textChanged(const QString& text)
{
    // A name of blanks becomes empty here and so fails the validation.
    m_info.name = text.trimmed();
    validate();
    emit planeChanged(m_info);
}

void VerticalPlaneInputWidget::on_heightEdit_textChanged(const QString& text)
{
    const Tqn::Value value
        = Tqn::parseNumber(text.toStdString(), Tqn::PropertyType::Length, Tqn::ValueFormatter::current());
    // Empty or non-finite input becomes 0, which is below the least height, so the label turns red
    // and Finish is disabled. The change is still reported, to keep the state's copy in step.
    const double height = value.isEmpty() ? 0.0 : value.toDecimal();
    m_info.height = std::isfinite(height) ? height : 0.0;
    validate();
    emit planeChanged(m_info);
}

void VerticalPlaneInputWidget::on_directionComboBox_currentIndexChanged(int index)
{
    // Reads the item's data, not its index: in the two-item list index 1 stands for Down from
    // front, in the four-item list for Up from back.
    m_info.direction = m_direction->itemData(index).toInt();
    emit planeChanged(m_info);
}

void VerticalPlaneInputWidget::on_angleEdit_textChanged(const QString& text)
{
    const Tqn::Value value
        = Tqn::parseNumber(text.toStdString(), Tqn::PropertyType::Angle, Tqn::ValueFormatter::current());
    // An empty field gives a right angle to the stored values, but it does not make the field
    // valid, since validate looks at the text.
    const double angle = value.isEmpty() ? std::numbers::pi / 2.0 : value.toDecimal();
    m_info.angle = std::isfinite(angle) ? angle : std::numbers::pi / 2.0;
    validate();
    emit planeChanged(m_info);
}

void VerticalPlaneInputWidget::on_flipFrontButton_clicked()
{
    m_info.flipFront = !m_info.flipFront;
    emit planeChanged(m_info);
}

void VerticalPlaneInputWidget::validate()
{
    const bool nameValid = !m_info.name.isEmpty();
    const bool heightValid = m_info.height > kPlaneMinimumHeight;
    // The text is judged instead of the stored angle, because the stored one falls back to pi / 2
    // for unusable input and would pass.
    const std::optional<double> degrees = Tqn::parseDouble(m_angleEdit->text().trimmed().toStdString());
    const bool angleValid = degrees && *degrees >= kPlaneMinimumAngleDegrees && *degrees <= kPlaneMaximumAngleDegrees;
    setPlaneLabelValid(m_nameLabel, nameValid);
    setPlaneLabelValid(m_heightLabel, heightValid);
    setPlaneLabelValid(m_angleLabel, angleValid);
    m_finish->setEnabled(nameValid && heightValid && angleValid);
}

VerticalPlaneState::VerticalPlaneState(
    DrawingModuleState& previous, QString toolName, CreateDrawing createDrawing, Confirm confirm)
    : DrawingModuleState(previous, std::move(toolName))
    , m_createDrawing(std::move(createDrawing))
    , m_confirm(std::move(confirm))
{
    // Read once: the preview before the panel shows the side the last plane rose to.
    DrawingModuleSettings settings { QLatin1String(Workshop::Keys::Draw::kVerticalPlaneState) };
    const int direction = settings.value(QLatin1String(Workshop::Keys::Draw::kLastDirection), 0).toInt();
    m_lastUp = direction == VerticalPlaneInfo::UpFromFront || direction == VerticalPlaneInfo::UpFromBack;
}

void VerticalPlaneState::enter()
{
    showInstruction(instructionBullet()
        + planeText(QT_TRANSLATE_NOOP("DrawingModule::VerticalPlaneState", "Pick the left point of the base line.")));
}

// Finds the contour vertex nearest to the mouse within the pick tolerance, or none.
std::optional<Tqn::Point2D> VerticalPlaneState::pickPoint(QPoint position) const
{
    const Tqn::Sketch* s = sketch();
    if (s == nullptr)
        return std::nullopt;
    const Tqn::Point2D p = view->toWorld(QPointF(position));
    double best = pickToleranceSquared();
    std::optional<Tqn::Point2D> found;
    const auto consider = [&](Tqn::Point2D v) {
        // While the right point is being picked, vertices at the left point do not count, so the
        // base line cannot have zero length.
        if (m_right && m_left && Tqn::distanceSquared(v, *m_left) <= kPlanePointToleranceSquared)
            return;
        const double d = Tqn::distanceSquared(v, p);
        // The first vertex may lie exactly on the tolerance; a later one must be strictly nearer.
        // With a squared tolerance of 25 and squared distances 25, 9 and 9, the second vertex wins
        // and the third is ignored.
        if (found ? d < best : d <= best) {
            best = d;
            found = v;
        }
    };
    for (const Tqn::SketchContourPtr& contour : s->contours) {
        if (!contour)
            continue;
        const auto& curves = contour->curve().curves();
        // The curves of a contour follow one another, so their starts and the end of the last one
        // cover the vertices. In a closed contour that last end repeats the first start, which
        // does no harm to the search.
        for (const Tqn::VariantCurve2D& c : curves)
            consider(c.start);
        if (!curves.empty())
            consider(curves.back().endPoint());
    }
    return found;
}

std::unique_ptr<Tqn::Shapes2DWidget::State> VerticalPlaneState::mouseMove(
    QPoint position, Qt::KeyboardModifiers modifiers)
{
    (void)modifiers;
    // Once the panel is open the base line is fixed.
    if (m_info)
        return nullptr;
    const std::optional<Tqn::Point2D> v = pickPoint(position);
    view->setCursor(v ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // Before the first click the left point itself follows the mouse. Afterwards the right one
    // does, and off a vertex it falls back to the left point, which makes paint leave out the
    // band.
    if (!m_right)
        m_left = v;
    else
        m_right = v ? *v : *m_left;
    view->update();
    return nullptr;
}

// The first successful click fixes the left point, the second fixes the right one and opens the
// panel; a click away from a vertex changes nothing.
std::unique_ptr<Tqn::Shapes2DWidget::State> VerticalPlaneState::mousePress(
    QPoint position, Qt::KeyboardModifiers modifiers)
{
    if (m_info)
        return nullptr;
    const std::optional<Tqn::Point2D> v = pickPoint(position);
    if (!v)
        return nullptr;
    if (!m_right) {
        m_left = v;
        // Setting the right point marks the start of the second stage; pickPoint and mouseMove
        // test it for that.
        m_right = v;
        showInstruction(instructionBullet()
            + planeText(
                QT_TRANSLATE_NOOP("DrawingModule::VerticalPlaneState", "Pick the right point of the base line.")));
        (void)mouseMove(position, modifiers);
        return nullptr;
    }
    m_right = v;
    const DrawingData& doc = drawingWidget()->document();
    const int current = drawingWidget()->currentDrawingIndex();
    if (current < 0 || static_cast<size_t>(current) >= doc.drawings.size())
        return nullptr;
    const DrawingData::Drawing& drawing = *doc.drawings[static_cast<size_t>(current)];
    VerticalPlaneInfo info;
    {
        DrawingModuleSettings settings { QLatin1String(Workshop::Keys::Draw::kVerticalPlaneState) };
        info.name = settings.value(QLatin1String(Workshop::Keys::Draw::kLastName), QString::fromStdString(drawing.name))
                        .toString();
        info.height = settings.value(QLatin1String(Workshop::Keys::Draw::kLastHeight), kPlaneDefaultHeight).toDouble();
        info.angle = settings.value(QLatin1String(Workshop::Keys::Draw::kLastAngle), std::numbers::pi / 2.0).toDouble();
        info.direction = settings.value(QLatin1String(Workshop::Keys::Draw::kLastDirection), 0).toInt();
    }
    // Stored values come from outside: anything out of range falls back to the defaults.
    if (!std::isfinite(info.height))
        info.height = kPlaneDefaultHeight;
    if (!std::isfinite(info.angle))
        info.angle = std::numbers::pi / 2.0;
    if (info.direction < VerticalPlaneInfo::UpFromFront || info.direction > VerticalPlaneInfo::DownFromBack)
        info.direction = VerticalPlaneInfo::UpFromFront;
    // Reorders the stored points themselves. For clicks at (5, 0) and then (1, 0) the left point
    // becomes (1, 0) and the flip is set, so the new x axis still starts at the first click and
    // runs toward the second.
    info.flipFront = orderBasePoints(*m_left, *m_right);
    m_info = info;
    auto input = std::make_unique<VerticalPlaneInputWidget>(drawing.thickness > 0.0, info);
    connect(input.get(), &VerticalPlaneInputWidget::planeChanged, this, &VerticalPlaneState::onPlaneChanged);
    connect(input.get(), &VerticalPlaneInputWidget::finish, this, &VerticalPlaneState::onFinish);
    // Taken before the move below hands the panel over.
    m_input = input.get();
    showInstruction(planeText(QT_TRANSLATE_NOOP("DrawingModule::VerticalPlaneState", "Enter values and click Finish.")),
        std::move(input));
    view->setCursor(Qt::ArrowCursor);
    view->update();
    return nullptr;
}

void VerticalPlaneState::onPlaneChanged(const VerticalPlaneInfo& info)
{
    // Values the panel considers invalid arrive here too. The preview uses just the side and the
    // flip, so it can still be painted.
    m_info = info;
    view->update();
}

void VerticalPlaneState::onFinish()
{
    if (!m_info || !m_left || !m_right || !m_createDrawing)
        return;
    const VerticalPlaneInfo info = *m_info;
    // Checked again without relying on the panel's button. The angle is in radians here and must
    // lie strictly between 0 and pi.
    if (info.name.trimmed().isEmpty() || !(info.height > kPlaneMinimumHeight) || !(info.angle > 0.0)
        || !(info.angle < std::numbers::pi))
        return;
    {
        // Stored before the drawing is built, so the entered values are remembered even if no
        // plane results.
        DrawingModuleSettings settings { QLatin1String(Workshop::Keys::Draw::kVerticalPlaneState) };
        settings.setValue(QLatin1String(Workshop::Keys::Draw::kLastName), info.name);
        settings.setValue(QLatin1String(Workshop::Keys::Draw::kLastHeight), info.height);
        settings.setValue(QLatin1String(Workshop::Keys::Draw::kLastAngle), info.angle);
        settings.setValue(QLatin1String(Workshop::Keys::Draw::kLastDirection), info.direction);
    }
    const DrawingData& doc = drawingWidget()->document();
    const int current = drawingWidget()->currentDrawingIndex();
    if (current < 0 || static_cast<size_t>(current) >= doc.drawings.size())
        return;
    std::optional<DrawingData::Drawing> drawing
        = verticalPlaneDrawing(*doc.drawings[static_cast<size_t>(current)], *m_left, *m_right, info);
    if (!drawing)
        return;
    // The host may replace this tool while it adds the drawing: nothing of it is used after.
    const CreateDrawing create = m_createDrawing;
    const Confirm confirm = m_confirm;
    create(DrawingData::DrawingPtr(std::move(*drawing)));
    if (confirm)
        (void)confirm();
}

void VerticalPlaneState::paint(QPainter& painter)
{
    DrawingModuleState::paint(painter);
    painter.save();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    painter.setFont(drawingWidget()->font());
    const QPen cross = Tqn::previewPen(Tqn::PreviewPen::PickedReference);
    for (const std::optional<Tqn::Point2D>& p : { m_left, m_right }) {
        if (!p)
            continue;
        const QPointF c = view->toWidget(*p);
        painter.setPen(cross);
        painter.drawLine(
            c + QPointF(-kPlaneCrossPixels, -kPlaneCrossPixels), c + QPointF(kPlaneCrossPixels, kPlaneCrossPixels));
        painter.drawLine(
            c + QPointF(-kPlaneCrossPixels, kPlaneCrossPixels), c + QPointF(kPlaneCrossPixels, -kPlaneCrossPixels));
    }
    // Also keeps the band away while the right point rests on the left one, where the base line
    // has no direction.
    if (m_left && m_right && Tqn::distanceSquared(*m_left, *m_right) > kPlanePointToleranceSquared) {
        if (m_info) {
            paintFrontBand(painter, *m_left, *m_right, m_info->isUp(), m_info->flipFront);
        }
        else {
            // Works on copies, because m_left must remain the first picked point until the second
            // click.
            Tqn::Point2D left = *m_left;
            Tqn::Point2D right = *m_right;
            const bool flip = orderBasePoints(left, right);
            paintFrontBand(painter, left, right, m_lastUp, flip);
        }
    }
    painter.restore();
}

// Draws the plane as a slanted band beside the base line, with the word Front and an arrow for the
// facing side. The depth of the band is the width of the text box, so its size on screen does not
// change with the zoom; it is no measure of the height.
void VerticalPlaneState::paintFrontBand(
    QPainter& painter, Tqn::Point2D left, Tqn::Point2D right, bool up, bool flip) const
{
    const QString text = planeText(QT_TRANSLATE_NOOP("DrawingModule::VerticalPlaneState", "Front"));
    const QFontMetricsF metrics(painter.font());
    const double s = kPlaneArrowFactor * metrics.height();
    // Enlarged at the bottom to leave room for the arrow under the text, then centred on zero,
    // since the painter is later moved to the middle of the band.
    QRectF box = metrics.boundingRect(text).adjusted(-kPlaneBandPadding, 0.0, kPlaneBandPadding, s + 1.0);
    box.moveCenter(QPointF(0.0, 0.0));
    const Tqn::Point2D u = Tqn::normalized(right - left);
    const Tqn::Point2D l { -u.y, u.x };
    // True when the normal to the left of the base points left, or straight down: false for a base
    // along (1, 0), true for one along (0, 1). It selects the side to which the band leans and the
    // sense of the arrow.
    const bool f = l.x <= -kPlaneEpsilon || (l.x < kPlaneEpsilon && l.y < 0.0);
    const Tqn::Point2D d = up ? l : l * -1.0;
    const double scale = viewScale(view->transform());
    // Tested before the division below, and before the painter's state is saved, so that returning
    // here leaves save and restore balanced.
    if (!(scale > 0.0))
        return;
    const Tqn::Point2D depth = d * (box.width() / scale);
    // The sides meet the base at 60 degrees. For an upward band on a base along (1, 0), a box 52
    // pixels wide and scale 2, the depth is (0, 26) and the skew about (-15, 0).
    const Tqn::Point2D skew
        = Tqn::Point2D { depth.y, -depth.x } * ((f ? 1.0 : -1.0) / std::tan(std::numbers::pi / 3.0));
    const QPointF a = view->toWidget(left);
    const QPointF b = view->toWidget(right);
    const QPointF c = view->toWidget(left + depth + skew);
    const QPointF e = view->toWidget(right + depth + skew);
    painter.setPen(Tqn::previewPen(Tqn::PreviewPen::ShapeDashed));
    painter.drawLine(a, b);
    painter.drawLine(c, e);
    paintPlaneArrow(painter, a, c, s);
    paintPlaneArrow(painter, b, e, s);
    painter.save();
    painter.setPen(Tqn::previewPen(Tqn::PreviewPen::PickedReference));
    painter.translate((a + b + c + e) / 4.0);
    // Qt counts positive rotation clockwise on screen, so the angle is negated: a base rising by
    // 30 degrees turns the text by -30.
    painter.rotate(-std::atan2(u.y, u.x) * 180.0 / std::numbers::pi);
    painter.drawText(box, Qt::AlignHCenter | Qt::AlignVCenter, text);
    const double y = box.bottom() - s / 2.0;
    QPointF from(box.left() + kPlaneBandPadding, y);
    QPointF to(box.right() - kPlaneBandPadding, y);
    // The arrow starts out pointing along the base and is reversed when the two flags agree. For a
    // horizontal base it points left without the flip and right with it.
    if (flip == f)
        std::swap(from, to);
    paintPlaneArrow(painter, from, to, s);
    painter.restore();
}

void installVerticalPlaneTool(ToolSet& tools)
{
    // The launching rule offers the tool only to a host that can add a drawing.
    tools.makeVerticalPlane = [](DrawingModuleState& current, const QString& toolName,
                                  std::function<void(DrawingData::DrawingPtr)> addDrawing) {
        // The widget is taken out here so that the confirm callback, which runs much later, does
        // not refer to the state passed in.
        DrawingWidget* widget = current.drawingWidget();
        return ToolStatePtr(std::make_unique<VerticalPlaneState>(current, toolName, std::move(addDrawing),
            [widget]() -> ToolStatePtr { return widget->toolContext().makeDefaultTool(); }));
    };
}

} // namespace DrawingModule
