/*
 * Moves and turns the selected contours, cutouts and features as a preview, and writes the result
 * to the sketch only in commit(). The constructor takes a snapshot of the unmoved selection; after
 * that the whole move is held in m_rotation and m_translation, and transformation() rebuilds the
 * matrix from them for painting, hit tests, picks and the commit. Dragging, the number form, point
 * snapping and line alignment all change just these two values. Drags, snaps and alignments report
 * to the form through inputValuesChanged, and the form's edits come back through
 * onRotationChanged() and onTranslationChanged(). m_pickMode decides whether a press belongs to
 * the drag or to picking a point (1) or a line (2).
 */
#include "workshop/draw/tools/MoveSelectionState.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QPainter>
#include <QtWidgets/QDoubleSpinBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpacerItem>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/text/Units.h"
#include "paint/QtSketchPaintTarget.h"
#include "sketch/ContourFilter.h"
#include "sketch/Distance2D.h"
#include "sketch/SketchPainter.h"
#include "workshop/draw/editor/DrawingWidget.h"
#include "workshop/draw/tools/ToolSupport.h"

namespace DrawingModule {

namespace {

// In radians, about 2.9 degrees: the largest correction that angle snapping may add to a turn.
constexpr double kAngleTolerance = 0.05;
// Screen pixels, converted by pixels() when used, so the snap reach looks the same at each zoom.
constexpr double kTranslationSnapPixels = 5.0;
// Squared sketch distance: within 0.001 of the turning centre a point gives no usable direction.
constexpr double kCentreReachSquared = 1e-6;

QString moveText(const char* text)
{
    return QCoreApplication::translate("DrawingModule::MoveSelectionState", text);
}

QString formText(const char* text)
{
    return QCoreApplication::translate("MoveSelectionInputWidget", text);
}

// Equal x values are ordered by y, so only coincident points compare as equal and the order is a
// valid one for std::sort.
bool lessX(Tqn::Point2D a, Tqn::Point2D b)
{
    return a.x < b.x || (Tqn::exactlyEqual(a.x, b.x) && a.y < b.y);
}

bool lessY(Tqn::Point2D a, Tqn::Point2D b)
{
    return a.y < b.y || (Tqn::exactlyEqual(a.y, b.y) && a.x < b.x);
}

// The squared distance from a point to a text box (zero inside).
double textBoxDistanceSquared(Tqn::Point2D p, const Tqn::SketchText& text)
{
    // The size may be negative, so the corners are put in order first.
    const double x0 = std::min(text.position.x, text.position.x + text.size.x);
    const double x1 = std::max(text.position.x, text.position.x + text.size.x);
    const double y0 = std::min(text.position.y, text.position.y + text.size.y);
    const double y1 = std::max(text.position.y, text.position.y + text.size.y);
    // Zero between the two sides, otherwise the distance to the nearer one: for a box from 0 to
    // 10, x = 13 gives 3 and x = -2 gives 2.
    const double dx = std::max({ x0 - p.x, 0.0, p.x - x1 });
    const double dy = std::max({ y0 - p.y, 0.0, p.y - y1 });
    return dx * dx + dy * dy;
}

} // namespace

// Turns about the pivot, then shifts by t, so the pivot itself ends at pivot + t whatever the
// angle; dragTo() relies on this for its turning centre. For a quarter turn about (1, 0) without a
// shift, the last column is (1, -1) and (2, 0) goes to (1, 1).
Tqn::Transformation2D moveTransformation(double angle, Tqn::Point2D t, Tqn::Point2D pivot)
{
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    return { c, -s, pivot.x * (1.0 - c) + pivot.y * s + t.x, s, c, pivot.y * (1.0 - c) - pivot.x * s + t.y };
}

// ---- input widget ----

MoveSelectionInputWidget::MoveSelectionInputWidget()
{
    setObjectName(QStringLiteral("MoveSelectionInputWidget"));
    resize(173, 78);
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
    auto* grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setContentsMargins(0, 0, 0, 0);
    const auto icon = [this](const char* name, const char* image) {
        auto* label = new QLabel(this);
        label->setObjectName(QLatin1String(name));
        label->setPixmap(QPixmap(QLatin1String(image)));
        return label;
    };
    const auto spin = [this](const char* name) {
        auto* box = new QDoubleSpinBox(this);
        box->setObjectName(QLatin1String(name));
        box->setMinimumWidth(60);
        box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return box;
    };
    m_rotation = spin("rotationSpinBox");
    // Stepping past 180 degrees continues at -180, the same direction.
    m_rotation->setWrapping(true);
    m_rotation->setRange(-180.0, 180.0);
    m_rotation->setSuffix(QStringLiteral("\u00b0"));
    m_x = spin("translationXSpinBox");
    m_y = spin("translationYSpinBox");
    const int unit = Tqn::currentUnitIndex();
    const bool metric = unit <= 2 || unit == 8;
    const int decimals = unit == 0 ? 1 : unit == 1 ? 2 : unit == 3 ? 3 : 4;
    for (QDoubleSpinBox* box : { m_x, m_y }) {
        box->setAccelerated(true);
        // The limits are in the displayed unit, not in sketch units.
        box->setRange(metric ? -9999.9 : -400.0, metric ? 9999.9 : 400.0);
        box->setSuffix(metric ? Tqn::currentUnitName() : QStringLiteral("\""));
        box->setDecimals(decimals);
    }
    auto* align = new QPushButton(formText(QT_TRANSLATE_NOOP("MoveSelectionInputWidget", "Align line...")), this);
    align->setObjectName(QStringLiteral("alignLineButton"));
    auto* snap = new QPushButton(formText(QT_TRANSLATE_NOOP("MoveSelectionInputWidget", "Snap point...")), this);
    snap->setObjectName(QStringLiteral("snapPointButton"));
    grid->addWidget(icon("rotateIconLabel", ":/images/rotate.png"), 0, 0);
    grid->addWidget(m_rotation, 0, 1);
    grid->addWidget(align, 0, 2);
    grid->addItem(new QSpacerItem(0, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 3);
    grid->addWidget(icon("translationXLabel", ":/images/move_horizontal.png"), 1, 0);
    grid->addWidget(m_x, 1, 1);
    grid->addWidget(snap, 1, 2);
    grid->addWidget(icon("translationYLabel", ":/images/move_vertical.png"), 2, 0);
    grid->addWidget(m_y, 2, 1);
    grid->setColumnStretch(3, 1);
    // The connections are made last, so setting ranges and decimals above does not send edits.
    connect(align, &QPushButton::clicked, this, &MoveSelectionInputWidget::alignLine);
    connect(snap, &QPushButton::clicked, this, &MoveSelectionInputWidget::snapPoint);
    connect(
        m_rotation, &QDoubleSpinBox::valueChanged, this, &MoveSelectionInputWidget::on_rotationSpinBox_valueChanged);
    connect(m_x, &QDoubleSpinBox::valueChanged, this, &MoveSelectionInputWidget::on_translationXSpinBox_valueChanged);
    connect(m_y, &QDoubleSpinBox::valueChanged, this, &MoveSelectionInputWidget::on_translationYSpinBox_valueChanged);
}

// Shows a move given in radians and sketch units without reporting it back as an edit. The boxes
// round to their decimals, so letting their signals through would overwrite the tool's exact
// values with rounded ones. The exact shift is kept in m_storedX and m_storedY instead.
void MoveSelectionInputWidget::setValues(double rotation, double x, double y)
{
    const bool blocked = blockSignals(true);
    const QSignalBlocker b1(m_rotation);
    const QSignalBlocker b2(m_x);
    const QSignalBlocker b3(m_y);
    const double factor = Tqn::unitFactor(Tqn::currentUnitIndex());
    m_rotation->setValue(rotation / std::numbers::pi * 180.0);
    m_x->setValue(x / factor);
    m_y->setValue(y / factor);
    m_storedX = x;
    m_storedY = y;
    // Puts back the earlier blocking state instead of simply unblocking, so a caller that had
    // already blocked the form keeps it blocked.
    blockSignals(blocked);
}

// Degrees to radians: 90 in the box is sent as pi / 2.
void MoveSelectionInputWidget::on_rotationSpinBox_valueChanged(double value)
{
    emit rotationChanged(value / 180.0 * std::numbers::pi);
}

void MoveSelectionInputWidget::on_translationXSpinBox_valueChanged(double value)
{
    m_storedX = value * Tqn::unitFactor(Tqn::currentUnitIndex());
    emit translationChanged(m_storedX, m_storedY);
}

void MoveSelectionInputWidget::on_translationYSpinBox_valueChanged(double value)
{
    m_storedY = value * Tqn::unitFactor(Tqn::currentUnitIndex());
    emit translationChanged(m_storedX, m_storedY);
}

// ---- the tool ----

MoveSelectionState::MoveSelectionState(
    DrawingModuleState& previous, QString toolName, std::optional<QPoint> press, Confirm confirm)
    : DraggingState(previous, std::move(toolName), press ? Phase::Dragging : Phase::Idle, std::move(confirm))
{
    // When the tool starts from a press, the drag is measured from that point in sketch
    // coordinates.
    if (press)
        m_reference = view->toWorld(QPointF(*press));
    takeSnapshot();
}

// Records what the move is computed from: the selected pieces, the pivot, the lines a turn can
// snap to and the sorted vertices. All of it is in unmoved sketch coordinates, which is why later
// code has to apply transformation() to it or map the pointer back. Without a sketch the snapshot
// stays empty.
void MoveSelectionState::takeSnapshot()
{
    const Tqn::Sketch* s = sketch();
    if (s == nullptr)
        return;
    DrawingWidget* widget = drawingWidget();
    Tqn::BoundingBox2D box;
    // The selected contours and, below, the selected cutouts share one box, whose centre becomes
    // the pivot; the cutout contours themselves are not kept.
    m_snapshot.pieces = Tqn::extractSelectedContours(*s, widget->contourSelection(), &box);
    (void)Tqn::extractSelectedCutoutContours(*s, widget->cutoutSelection(), &box);
    // Text centres decide the pivot only when no contour or cutout has given the box an extent, so
    // adding a text to a selection of contours leaves the centre where it was.
    if (box.isEmpty()) {
        for (size_t k = 0; k < s->features.size(); ++k) {
            if (widget->featureSelection().get(static_cast<int32_t>(k)) && s->features[k])
                box.extend(Tqn::featureTextCentre(*s->features[k]));
        }
    }
    m_snapshot.pivot = box.isEmpty() ? Tqn::Point2D {} : box.centre();
    for (size_t c = 0; c < s->contours.size(); ++c) {
        const auto& curves = s->contours[c]->curve().curves();
        for (size_t e = 0; e < curves.size(); ++e) {
            const Tqn::VariantCurve2D& curve = curves[e];
            // Selected lines turn together with the selection, so only unselected ones can serve
            // as a fixed direction to snap to.
            if (!curve.isLine() || elementSelection(static_cast<int32_t>(c), static_cast<int32_t>(e)) != 0)
                continue;
            // Lines of 0.001 or shorter have no dependable direction.
            if (Tqn::distanceSquared(curve.start, curve.second) > 1e-6)
                m_snapshot.otherLines.add({ curve.start, curve.second });
        }
    }
    addDrawingGuidePoints();
    for (const Tqn::SketchContourPtr& piece : m_snapshot.pieces) {
        const auto& curves = piece->curve().curves();
        if (curves.empty())
            continue;
        // The first start and then each curve's end cover the chain's vertices; a closed contour
        // lists its starting point twice.
        m_snapshot.verticesByX.push_back(curves.front().start);
        for (const Tqn::VariantCurve2D& c : curves)
            m_snapshot.verticesByX.push_back(c.endPoint());
    }
    // The same points are kept in two orders, one for each axis that offerSorted() is given.
    m_snapshot.verticesByY = m_snapshot.verticesByX;
    std::sort(m_snapshot.verticesByX.begin(), m_snapshot.verticesByX.end(), lessX);
    std::sort(m_snapshot.verticesByY.begin(), m_snapshot.verticesByY.end(), lessY);
}

Tqn::Transformation2D MoveSelectionState::transformation() const
{
    return moveTransformation(m_rotation, m_translation, m_snapshot.pivot);
}

// Fills m_movedByX and m_movedByY with the snapshot's vertices, turned but not shifted; the shift
// is passed separately to offerSorted(). That lets one result serve a whole translation drag, and
// m_movedRotation tells when the angle has changed since.
void MoveSelectionState::refreshMovedVertices()
{
    // Under a pure translation the sorted lists stay sorted: only a turn re-sorts them.
    if (m_movedValid && Tqn::exactlyEqual(m_movedRotation, m_rotation))
        return;
    const Tqn::Transformation2D turn = moveTransformation(m_rotation, {}, m_snapshot.pivot);
    m_movedByX.clear();
    for (const Tqn::Point2D& p : m_snapshot.verticesByX)
        m_movedByX.push_back(turn.apply(p));
    m_movedByY = m_movedByX;
    // A turn can change the order along both axes, so both lists are sorted again. At angle zero
    // the matrix is exactly the identity, and the snapshot's two orders can be taken over as they
    // are.
    if (!Tqn::exactlyEqual(m_rotation, 0.0)) {
        std::sort(m_movedByX.begin(), m_movedByX.end(), lessX);
        std::sort(m_movedByY.begin(), m_movedByY.end(), lessY);
    }
    else {
        m_movedByY.clear();
        for (const Tqn::Point2D& p : m_snapshot.verticesByY)
            m_movedByY.push_back(turn.apply(p));
    }
    m_movedRotation = m_rotation;
    m_movedValid = true;
}

// Shows the instruction with a new form that starts from the current move. Besides starting the
// tool, it is called by mousePress() when a pick is cancelled, so it must not reset the rotation
// or translation.
void MoveSelectionState::enter()
{
    auto input = std::make_unique<MoveSelectionInputWidget>();
    input->setValues(m_rotation, m_translation.x, m_translation.y);
    // The plain pointer is taken for the connections because ownership passes to showInstruction()
    // below.
    MoveSelectionInputWidget* widget = input.get();
    // The two directions do not loop: setValues() blocks the form's signals, and the slots for
    // form edits do not emit inputValuesChanged.
    connect(this, &MoveSelectionState::inputValuesChanged, widget, &MoveSelectionInputWidget::setValues);
    connect(widget, &MoveSelectionInputWidget::rotationChanged, this, &MoveSelectionState::onRotationChanged);
    connect(widget, &MoveSelectionInputWidget::translationChanged, this, &MoveSelectionState::onTranslationChanged);
    connect(widget, &MoveSelectionInputWidget::alignLine, this, &MoveSelectionState::onAlignLine);
    connect(widget, &MoveSelectionInputWidget::snapPoint, this, &MoveSelectionState::onSnapPoint);
    view->setCursor(Qt::ClosedHandCursor);
    showInstruction(
        bulletLine(moveText(QT_TRANSLATE_NOOP("DrawingModule::MoveSelectionState", "Drag the selection to move it.")))
            + QLatin1Char('\n')
            + bulletLine(
                moveText(QT_TRANSLATE_NOOP("DrawingModule::MoveSelectionState", "Hold Ctrl and drag to rotate it.")))
            + QLatin1Char('\n')
            + bulletLine(
                moveText(QT_TRANSLATE_NOOP("DrawingModule::MoveSelectionState", "Click anywhere to confirm."))),
        std::move(input));
}

// Selected elements, and likewise selected cutouts and features below, count as excluded because
// they travel with the move.
bool MoveSelectionState::isElementExcluded(int32_t contour, int32_t element) const
{
    return elementSelection(contour, element) != 0;
}

bool MoveSelectionState::isCutoutExcluded(int32_t cutout) const
{
    return drawingWidget()->cutoutSelection().get(cutout);
}

bool MoveSelectionState::isFeatureExcluded(int32_t feature) const
{
    return drawingWidget()->featureSelection().get(feature);
}

// Tells whether the point lies on the moved selection. It maps the point back through the move
// instead of moving each piece; a turn with a shift keeps distances, so the reach t still holds
// for the contours and texts.
bool MoveSelectionState::hitTest(Tqn::Point2D world, QCursor& cursor)
{
    const double t = pickReach();
    const double t2 = t * t;
    // Stored even when nothing is hit, as the point from which the next drag step is measured.
    m_reference = world;
    const Tqn::Transformation2D move = transformation();
    const std::optional<Tqn::Transformation2D> inverse = move.tryInverse();
    if (!inverse)
        return false;
    const Tqn::Point2D p = inverse->apply(world);
    for (const Tqn::SketchContourPtr& piece : m_snapshot.pieces) {
        if (Tqn::pointChainDistanceSquared(p, piece->curve().curves()) < t2) {
            cursor = Qt::OpenHandCursor;
            return true;
        }
    }
    const Tqn::Sketch* s = sketch();
    for (size_t j = 0; j < s->cutouts.size(); ++j) {
        if (!drawingWidget()->cutoutSelection().get(static_cast<int32_t>(j)))
            continue;
        // A cutout's contours lie in its own coordinates, so its placement has to be undone along
        // with the move.
        const std::optional<Tqn::Transformation2D> local = (move * s->cutouts[j]->transformation).tryInverse();
        if (!local)
            continue;
        const Tqn::Point2D q = local->apply(world);
        for (const Tqn::SketchContour& contour : *s->cutouts[j]->contours) {
            if (Tqn::pointChainDistanceSquared(q, contour.curve().curves()) < t2) {
                cursor = Qt::OpenHandCursor;
                return true;
            }
        }
    }
    for (size_t k = 0; k < s->features.size(); ++k) {
        if (!drawingWidget()->featureSelection().get(static_cast<int32_t>(k)) || !s->features[k])
            continue;
        if (const Tqn::SketchText* text = s->features[k]->textData()) {
            // The distance is zero inside the box, so a text is hit anywhere within it and not
            // just near its edges. The cursor is left as it was.
            if (textBoxDistanceSquared(p, *text) < t2)
                return true;
        }
    }
    return false;
}

// Advances the move by one pointer step. Ctrl turns the selection, otherwise it is shifted, and
// Shift switches snapping off for both. Steps are measured from m_reference, which is moved on by
// the snapped amount, so the pointer can pull the selection out of a snap again.
void MoveSelectionState::dragTo(Tqn::Point2D world, Qt::KeyboardModifiers modifiers)
{
    guides().clearGuides();
    m_marks.clear();
    const bool snapping = (modifiers & Qt::ShiftModifier) == 0;
    if ((modifiers & Qt::ControlModifier) != 0) {
        // The pivot is stored unmoved, so the current shift is added to get the centre on screen.
        const Tqn::Point2D c = m_snapshot.pivot + m_translation;
        const Tqn::Point2D d = m_reference - c;
        const Tqn::Point2D e = world - c;
        // At the centre a turn has no direction: a reference there is replaced by the pointer,
        // and a pointer there waits until it leaves, so no step ever divides by zero.
        if (d.lengthSquared() <= kCentreReachSquared) {
            m_reference = world;
            return;
        }
        if (e.lengthSquared() <= kCentreReachSquared)
            return;
        const double step = Tqn::signedAngle(d, e);
        // Each turn is measured from the last pointer position, so the angle adds up in small
        // steps and can pass half a turn without a jump in direction.
        m_reference = world;
        double a = m_rotation + step;
        if (snapping) {
            const Tqn::Point2D pivot = m_snapshot.pivot;
            const Tqn::Point2D shift = m_translation;
            // Candidates are tried at the full angle a, including this step; best() is then the
            // correction to add to it.
            AngleSnap snap(
                &m_snapshot.otherLines, &m_marks,
                [pivot, shift](double angle) { return moveTransformation(angle, shift, pivot); }, a, kAngleTolerance);
            snap.setFortyFiveDegreeMode(guides().gridSize > 0.0);
            for (const Tqn::SketchContourPtr& piece : m_snapshot.pieces) {
                for (const Tqn::VariantCurve2D& curve : piece->curve().curves()) {
                    if (curve.isLine())
                        snap.offer(curve.start, curve.second);
                }
            }
            if (std::fabs(snap.best()) < kAngleTolerance) {
                const double k = snap.best();
                // The reference is turned by the same correction. If the pointer stands at 0.30
                // and snapping adds 0.02, the rotation and the reference are both at 0.32; when
                // the pointer goes on to 0.33 the step is 0.01 and the rotation 0.33, so snapping
                // leaves no lasting offset.
                if (!Tqn::exactlyEqual(k, 0.0))
                    m_reference = Tqn::rotationAbout(k, c).apply(m_reference);
                a += k;
            }
        }
        // Brings the angle into -pi to pi, the range of the form's box: 190 degrees becomes -170.
        while (a > std::numbers::pi)
            a -= 2.0 * std::numbers::pi;
        while (a < -std::numbers::pi)
            a += 2.0 * std::numbers::pi;
        m_rotation = a;
    }
    else {
        Tqn::Point2D step = world - m_reference;
        if (snapping) {
            const double limit = pixels(kTranslationSnapPixels);
            // The snap sees the intended step and the guides; its corrections for x and y are
            // independent, so one axis can snap while the other moves freely.
            TranslationSnap snap(guides(), step, limit);
            refreshMovedVertices();
            snap.offerSorted(m_movedByX, m_movedByY, m_translation);
            if (std::fabs(snap.bestX()) < limit)
                step.x += snap.bestX();
            if (std::fabs(snap.bestY()) < limit)
                step.y += snap.bestY();
            for (GuideSegment& g : guides().mutableGuides())
                g.from += g.orientation == kVerticalGuide ? step.y : step.x;
        }
        // Both get the corrected step. If the pointer goes from x = 10 to 14 and snapping adds 1,
        // the shift grows by 5 and the reference stands at 15; with the pointer then at 17 the
        // shift is 7, just as without the snap.
        m_translation += step;
        m_reference += step;
    }
    emit inputValuesChanged(m_rotation, m_translation.x, m_translation.y);
    repaint();
}

// Applies the move to a copy of the sketch and hands that over as a single edit. It returns true
// on each path, also when there is nothing to change.
bool MoveSelectionState::commit()
{
    // A click that moves the selection by no more than 0.001 and turns it by practically nothing
    // leaves the sketch untouched.
    if (m_translation.lengthSquared() <= 1e-6 && std::fabs(m_rotation) < 1e-7)
        return true;
    const Tqn::Sketch* current = sketch();
    if (current == nullptr)
        return true;
    DrawingWidget* widget = drawingWidget();
    const Tqn::Transformation2D move = transformation();
    Tqn::Sketch copy = *current;
    moveSelectedCutouts(copy, widget->cutoutSelection(), move);
    // The contours are rebuilt from the current sketch and the snapshot's pieces. The result also
    // carries the element list and the selection that go with the new contours, so the three must
    // be used together.
    MovedContours moved = moveSelectedContours(*current, widget->contourSelection(), m_snapshot.pieces, move);
    copy.contours = std::move(moved.contours);
    for (size_t k = 0; k < copy.features.size(); ++k) {
        // The copy shares its feature objects with the current sketch, so a moved feature is a new
        // object and the old one keeps its place.
        if (widget->featureSelection().get(static_cast<int32_t>(k)) && copy.features[k])
            copy.features[k] = std::make_shared<Tqn::SketchFeature>(copy.features[k]->transformed(move));
    }
    SketchCommit edit = SketchCommit::edit(std::move(copy), std::move(moved.listed), true);
    edit.contours = std::move(moved.selection);
    widget->commitSketch(std::move(edit));
    return true;
}

// Draws the moved selection on top of what the base state paints, using the same matrix as
// commit().
void MoveSelectionState::paint(QPainter& painter)
{
    DraggingState::paint(painter);
    const Tqn::Sketch* s = sketch();
    if (s == nullptr)
        return;
    painter.save();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    Tqn::QtSketchPaintTarget target(painter);
    const Tqn::Transformation2D move = transformation();
    Tqn::SketchPainter sketchPainter(target, view->transform() * move);
    const PaintStateFunction selected = [](int32_t) { return PaintState::Selected; };
    for (const Tqn::SketchContourPtr& piece : m_snapshot.pieces) {
        paintContourCurves(sketchPainter, *piece, selected);
        if (piece->size() > 0)
            paintContourVertices(sketchPainter, *piece, selected, kMarkFirstPoint | kMarkLastPoint);
    }
    for (size_t j = 0; j < s->cutouts.size(); ++j) {
        if (!drawingWidget()->cutoutSelection().get(static_cast<int32_t>(j)))
            continue;
        // From right to left: the cutout's placement, the move, then the view.
        sketchPainter.setTransformation(view->transform() * move * s->cutouts[j]->transformation);
        for (const Tqn::SketchContour& contour : *s->cutouts[j]->contours)
            paintContourCurves(sketchPainter, contour, selected);
    }
    // Features are moved as objects by transformed(), so the painter goes back to the plain view;
    // leaving the move in would apply it twice.
    sketchPainter.setTransformation(view->transform());
    sketchPainter.setColor(kSelectedColor);
    for (size_t k = 0; k < s->features.size(); ++k) {
        if (drawingWidget()->featureSelection().get(static_cast<int32_t>(k)) && s->features[k])
            sketchPainter.paintFeature(s->features[k]->transformed(move), Tqn::Transformation2D::identity());
    }
    painter.restore();
    guides().paint(painter, view->transform());
    m_marks.paintParallelMarkers(painter, view->transform());
}

// Finds the nearest selected contour vertex in reach of a widget point. The point is taken back
// through the view and the move together, so the returned vertex is in unmoved coordinates, as
// snapPointTo() expects.
std::optional<Tqn::Point2D> MoveSelectionState::pickSelectionVertex(QPoint position) const
{
    const std::optional<Tqn::Transformation2D> inverse = (view->transform() * transformation()).tryInverse();
    if (!inverse)
        return std::nullopt;
    const Tqn::Point2D p = inverse->apply(Tqn::Point2D(position.x(), position.y()));
    double best = pickReach() * pickReach();
    std::optional<Tqn::Point2D> found;
    const auto consider = [&](Tqn::Point2D v) {
        const double d = Tqn::distanceSquared(p, v);
        // A vertex exactly at the limit does not count, and of two equally near ones the first is
        // kept.
        if (d < best) {
            best = d;
            found = v;
        }
    };
    for (const Tqn::SketchContourPtr& piece : m_snapshot.pieces) {
        const auto& curves = piece->curve().curves();
        if (curves.empty())
            continue;
        consider(curves.front().start);
        for (const Tqn::VariantCurve2D& c : curves)
            consider(c.endPoint());
    }
    return found;
}

// Works like pickSelectionVertex(), but for straight elements. The line comes back unmoved, so
// alignLineTo() can derive the complete rotation from it.
std::optional<SnapLine> MoveSelectionState::pickSelectionLine(QPoint position) const
{
    const std::optional<Tqn::Transformation2D> inverse = (view->transform() * transformation()).tryInverse();
    if (!inverse)
        return std::nullopt;
    const Tqn::Point2D p = inverse->apply(Tqn::Point2D(position.x(), position.y()));
    double best = pickReach() * pickReach();
    std::optional<SnapLine> found;
    for (const Tqn::SketchContourPtr& piece : m_snapshot.pieces) {
        for (const Tqn::VariantCurve2D& c : piece->curve().curves()) {
            if (!c.isLine())
                continue;
            const double d = Tqn::pointSegmentDistanceSquared(p, c);
            if (d < best) {
                best = d;
                found = SnapLine { c.start, c.second };
            }
        }
    }
    return found;
}

// Lets the user choose a target line and then shifts the selection so that the vertex lies on it.
// The vertex is captured unmoved and transformed only once the target is known, so the rotation
// and shift of that moment count.
void MoveSelectionState::snapPointTo(Tqn::Point2D vertex)
{
    m_marks.clear();
    showSnapInstruction([this, vertex](const SnapLine& target) {
        const Tqn::Point2D moved = transformation().apply(vertex);
        const Tqn::Point2D u = Tqn::normalized(target.second - target.first);
        // The foot of the perpendicular on the endless line, which may lie beyond the segment's
        // ends. For a vertex at (3, 4) and a target from (0, 0) to (10, 0) it is (3, 0), and the
        // shift changes by (0, -4).
        const Tqn::Point2D foot = target.first + u * Tqn::dot(moved - target.first, u);
        m_translation += foot - moved;
        emit inputValuesChanged(m_rotation, m_translation.x, m_translation.y);
        return true;
    });
}

// Lets the user choose a target line and turns the selection until the picked line is parallel to
// it. The shift stays as it is, so the selection turns about its moved pivot.
void MoveSelectionState::alignLineTo(const SnapLine& line)
{
    m_marks.clear();
    showSnapInstruction([this, line](const SnapLine& target) {
        // Both directions are in sketch coordinates and the picked line is unmoved, so the angle
        // is the whole rotation and replaces m_rotation instead of being added to it.
        double alpha = Tqn::signedAngle(line.second - line.first, target.second - target.first);
        const double pi = std::numbers::pi;
        const double off = std::fabs(alpha - m_rotation);
        if (off >= pi && off <= 1.5 * pi)
            alpha += alpha < 0.0 ? pi : -pi;
        m_rotation = alpha;
        m_movedValid = false;
        emit inputValuesChanged(m_rotation, m_translation.x, m_translation.y);
        return true;
    });
}

std::unique_ptr<Tqn::Shapes2DWidget::State> MoveSelectionState::mousePress(
    QPoint position, Qt::KeyboardModifiers modifiers)
{
    if (m_pickMode == 0)
        return DraggingState::mousePress(position, modifiers);
    if (m_pickMode == 1) {
        if (const std::optional<Tqn::Point2D> v = pickSelectionVertex(position)) {
            // The mode is cleared first, so that later presses and moves go to DraggingState
            // again.
            m_pickMode = 0;
            snapPointTo(*v);
            return nullptr;
        }
    }
    else if (const std::optional<SnapLine> line = pickSelectionLine(position)) {
        m_pickMode = 0;
        alignLineTo(*line);
        return nullptr;
    }
    // A press that misses cancels the pick: the normal instruction and form return through enter()
    // with the move unchanged. The mode has to be zero before mouseMove() is called, or the call
    // would still look for a point or line to pick.
    m_pickMode = 0;
    enter();
    repaint();
    (void)mouseMove(position, modifiers);
    return nullptr;
}

std::unique_ptr<Tqn::Shapes2DWidget::State> MoveSelectionState::mouseMove(
    QPoint position, Qt::KeyboardModifiers modifiers)
{
    if (m_pickMode == 0)
        return DraggingState::mouseMove(position, modifiers);
    const bool over
        = m_pickMode == 1 ? pickSelectionVertex(position).has_value() : pickSelectionLine(position).has_value();
    view->setCursor(over ? Qt::PointingHandCursor : Qt::ArrowCursor);
    repaint();
    return nullptr;
}

std::unique_ptr<Tqn::Shapes2DWidget::State> MoveSelectionState::rightClick(
    QPoint position, Qt::KeyboardModifiers modifiers)
{
    (void)modifiers;
    // A vertex is tried before a line, since near the end of a line both are in reach and the line
    // can still be picked along its middle.
    if (const std::optional<Tqn::Point2D> v = pickSelectionVertex(position)) {
        QMenu menu(view);
        QAction* snap
            = menu.addAction(moveText(QT_TRANSLATE_NOOP("DrawingModule::MoveSelectionState", "Snap point to...")));
        // exec() waits until the menu closes and returns null when it is dismissed, so the
        // selection then stays as it is.
        if (menu.exec(view->mapToGlobal(position)) == snap)
            snapPointTo(*v);
    }
    else if (const std::optional<SnapLine> line = pickSelectionLine(position)) {
        QMenu menu(view);
        QAction* align
            = menu.addAction(moveText(QT_TRANSLATE_NOOP("DrawingModule::MoveSelectionState", "Align line with...")));
        if (menu.exec(view->mapToGlobal(position)) == align)
            alignLineTo(*line);
    }
    return nullptr;
}

// Takes the angle from the form as the complete rotation. Guides and marks are removed because
// they belong to the last drag position. The turned vertices need no reset here, as
// refreshMovedVertices() compares the angles itself.
void MoveSelectionState::onRotationChanged(double angle)
{
    if (!std::isfinite(angle))
        return;
    m_rotation = angle;
    guides().clearGuides();
    m_marks.clear();
    repaint();
}

// Takes both coordinates as the complete shift from the unmoved selection, not as a step.
void MoveSelectionState::onTranslationChanged(double x, double y)
{
    if (!std::isfinite(x) || !std::isfinite(y))
        return;
    m_translation = { x, y };
    guides().clearGuides();
    m_marks.clear();
    repaint();
}

// Only asks for a point; the selection does not move until mousePress() has found a vertex and a
// target line has been chosen.
void MoveSelectionState::onSnapPoint()
{
    showInstruction(
        bulletLine(moveText(QT_TRANSLATE_NOOP("DrawingModule::MoveSelectionState", "Pick a point in your selection.")))
        + QLatin1Char('\n')
        + bulletLine(moveText(QT_TRANSLATE_NOOP("DrawingModule::MoveSelectionState", "Click anywhere to cancel."))));
    m_pickMode = 1;
}

void MoveSelectionState::onAlignLine()
{
    showInstruction(
        bulletLine(moveText(QT_TRANSLATE_NOOP("DrawingModule::MoveSelectionState", "Pick a line in your selection.")))
        + QLatin1Char('\n')
        + bulletLine(moveText(QT_TRANSLATE_NOOP("DrawingModule::MoveSelectionState", "Click anywhere to cancel."))));
    // With mode 2, mousePress() and mouseMove() look for straight elements instead of vertices.
    m_pickMode = 2;
}

} // namespace DrawingModule
