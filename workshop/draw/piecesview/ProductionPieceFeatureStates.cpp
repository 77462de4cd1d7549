/*
 * Runs the mouse-driven tools that add dimensions to a piece, remove features from it and place or
 * edit its text boxes. Each tool is a state: the view hands it paint, press, move and Escape
 * events, and the adding tools pass these on to a controller together with the piece-to-pixel
 * transformation of the moment. The adding tools fix their piece index at construction and hold
 * its sketch by shared pointer, because the controller reads that sketch between events. Changes
 * go through the mediator, with checkpoint() called before the piece is touched so that undo
 * returns to the earlier content.
 */
#include "workshop/draw/piecesview/ProductionPieceFeatureStates.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QCursor>
#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QRadioButton>

#include <algorithm>
#include <cmath>
#include <utility>
#include <variant>

#include "paint/PreviewPens.h"
#include "paint/QtSketchPaintTarget.h"
#include "sketch/Distance2D.h"
#include "sketch/NestedSelection.h"
#include "sketch/SketchPainter.h"
#include "sketch/Tolerances.h"
#include "workshop/draw/editor/DrawingModuleState.h"
#include "workshop/draw/panels/DrawingModuleSettings.h"
#include "workshop/draw/tools/FeaturePick.h"
#include "workshop/draw/tools/TextLabelState.h"

namespace DrawingModule {

namespace {

// The reach of the remove tool, in pixels.
constexpr double kRemovePickPixels = 15.0;
// Side of a vertex mark in pixels; the marks are drawn after the mapping to the screen, so zooming
// does not change their size.
constexpr double kVertexSquare = 5.0;

// The context given here must match the one in the QT_TRANSLATE_NOOP around the text, since
// translate() falls back to the source text when it finds no entry for the pair.
QString textLabelText(const char* text)
{
    return QCoreApplication::translate("DrawingModule::ProductionPiecesTextLabelState", text);
}

QString removeText(const char* text)
{
    return QCoreApplication::translate("ProductionPiecesRemoveFeatureState", text);
}

QString selectPieceText()
{
    return instructionBullet()
        + QCoreApplication::translate("DrawingModule::ProductionPiecesDefaultState", "Select a piece.");
}

// Length of the pair (m00, m01), which is the scale factor of a transformation made of rotation,
// mirroring and uniform scaling. A quarter turn at double size has m00 = 0 and m01 = 2 or -2, and
// gives 2.
double scaleOf(const Tqn::Transformation2D& t)
{
    return std::sqrt(t.m00 * t.m00 + t.m01 * t.m01);
}

// The squared pick distance of a feature from a point in the feature's coordinates: a text
// box only from inside (0), a dimension from its lines or its label; negative when not picked.
double featurePickDistance(const Tqn::SketchFeature& feature, Tqn::Point2D p, double scale)
{
    // The second argument is the size of one pixel in piece units: a scale of 4 gives 0.25. A
    // scale that is not positive counts as 1, which avoids a division by zero.
    const Tqn::FeatureGeometry g = featurePickGeometry(feature, 1.0 / (scale > 0.0 ? scale : 1.0));
    const double toBox = boxDistanceSquared(p, featureLabelBox(feature, g));
    // A text box answers just two values, 0 inside and -1 outside; textLabelAt() relies on this
    // when it compares with exactly 0.
    if (feature.kind() == Tqn::SketchFeature::Text)
        return toBox > 0.0 ? -1.0 : 0.0;
    // A dimension starts from the distance to its label, so one without chains can still be picked
    // there; each chain can only bring the value down.
    double d = toBox;
    for (const auto& chain : g.chains)
        d = std::min(d, Tqn::pointChainDistanceSquared(p, chain));
    return d;
}

Tqn::Point2D pointOf(QPoint p)
{
    return { static_cast<double>(p.x()), static_cast<double>(p.y()) };
}

} // namespace

// ---- builders ----

AddFeatureControllerBuilder horizontalDimensionBuilder()
{
    // The horizontal, vertical and linear builders create the same controller and differ only in
    // the vector they pass: (1, 0), (0, 1) or (0, 0). The last has no direction, so it names no
    // axis.
    return [](const Tqn::Sketch& sketch, AddFeatureCallback callback) -> std::unique_ptr<AddFeatureController> {
        return std::make_unique<AddDimensionController>(
            sketch, Tqn::Point2D { 1.0, 0.0 }, std::move(callback), kFeaturePickTolerance);
    };
}

AddFeatureControllerBuilder verticalDimensionBuilder()
{
    return [](const Tqn::Sketch& sketch, AddFeatureCallback callback) -> std::unique_ptr<AddFeatureController> {
        return std::make_unique<AddDimensionController>(
            sketch, Tqn::Point2D { 0.0, 1.0 }, std::move(callback), kFeaturePickTolerance);
    };
}

AddFeatureControllerBuilder linearDimensionBuilder()
{
    return [](const Tqn::Sketch& sketch, AddFeatureCallback callback) -> std::unique_ptr<AddFeatureController> {
        return std::make_unique<AddDimensionController>(
            sketch, Tqn::Point2D { 0.0, 0.0 }, std::move(callback), kFeaturePickTolerance);
    };
}

AddFeatureControllerBuilder arcLengthBuilder()
{
    return [](const Tqn::Sketch& sketch, AddFeatureCallback callback) -> std::unique_ptr<AddFeatureController> {
        return std::make_unique<AddArcLengthController>(sketch, std::move(callback), kFeaturePickTolerance, -1, -1);
    };
}

AddFeatureControllerBuilder radiusBuilder()
{
    return [](const Tqn::Sketch& sketch, AddFeatureCallback callback) -> std::unique_ptr<AddFeatureController> {
        return std::make_unique<AddRadiusController>(sketch, std::move(callback), kFeaturePickTolerance, -1, -1);
    };
}

AddFeatureControllerBuilder angleBuilder()
{
    return [](const Tqn::Sketch& sketch, AddFeatureCallback callback) -> std::unique_ptr<AddFeatureController> {
        return std::make_unique<AddAngleController>(
            sketch, std::move(callback), kFeaturePickTolerance, Tqn::NestedSelection<2>());
    };
}

AddFeatureControllerBuilder featureControllerBuilder(ProductionPiecesTools::Tool tool)
{
    // Tools without a dimension controller get an empty function, so test the result before
    // calling it; ProductionPiecesAddFeatureState does so in its constructor.
    switch (tool) {
    case ProductionPiecesTools::HorizontalDimension:
        return horizontalDimensionBuilder();
    case ProductionPiecesTools::VerticalDimension:
        return verticalDimensionBuilder();
    case ProductionPiecesTools::LinearDimension:
        return linearDimensionBuilder();
    case ProductionPiecesTools::ArcLength:
        return arcLengthBuilder();
    case ProductionPiecesTools::Radius:
        return radiusBuilder();
    case ProductionPiecesTools::Angle:
        return angleBuilder();
    default:
        return {};
    }
}

// ---- add feature ----

ProductionPiecesAddFeatureState::ProductionPiecesAddFeatureState(
    const ProductionPiecesState& previous, QString toolName, const AddFeatureControllerBuilder& builder)
    : ProductionPiecesState(previous, std::move(toolName))
    , m_piece(selectedUsedPiece())
{
    // Leaving early keeps m_controller null. The event methods test that pointer, and enter() then
    // shows the error instead of an instruction.
    if (m_piece < 0 || !builder)
        return;
    m_sketch = mediator()->pieces().elements[static_cast<size_t>(m_piece)].sketch;
    if (!m_sketch)
        return;
    // The callback captures this, so the state must outlive its controller; owning the controller
    // ensures that. It also exists only once m_sketch is set, which addFeature() needs for its
    // return value.
    m_controller = builder(
        *m_sketch, [this](const Tqn::SketchFeature& feature) -> const Tqn::Sketch& { return addFeature(feature); });
}

// Members are destroyed in reverse order of declaration, so the controller goes before the sketch
// it reads. Keep m_sketch declared ahead of m_controller.
ProductionPiecesAddFeatureState::~ProductionPiecesAddFeatureState() = default;

// Requires a set m_sketch, since every return dereferences it. With m_piece = 2 and only two
// pieces left, the index is out of range: the held sketch comes back unchanged and no undo step is
// opened.
const Tqn::Sketch& ProductionPiecesAddFeatureState::addFeature(const Tqn::SketchFeature& feature)
{
    // The piece went away under the tool (an undo removed it): nothing to add to.
    if (m_piece < 0 || static_cast<size_t>(m_piece) >= mediator()->pieces().elements.size())
        return *m_sketch;
    // Must come before pieceSketch() and the push_back, or the undo step would already contain the
    // new feature.
    mediator()->checkpoint();
    Tqn::Sketch& sketch = mediator()->pieceSketch(m_piece);
    sketch.features.push_back(std::make_shared<Tqn::SketchFeature>(feature));
    // Takes hold of the piece's present sketch before handing out a reference to it, so the
    // reference stays valid even when the history later lets go of that sketch.
    m_sketch = mediator()->pieces().elements[static_cast<size_t>(m_piece)].sketch;
    view->update();
    return *m_sketch;
}

// Worked out anew on each call, so painting and picking follow the piece's present placement and
// the present zoom. If the piece is gone, the view's own transformation stands in.
Tqn::Transformation2D ProductionPiecesAddFeatureState::pieceView() const
{
    const auto& pieces = mediator()->pieces().elements;
    if (m_piece < 0 || static_cast<size_t>(m_piece) >= pieces.size())
        return view->transform();
    return pieceToScreen(pieces[static_cast<size_t>(m_piece)]);
}

void ProductionPiecesAddFeatureState::paintVertices(QPainter& painter) const
{
    if (!m_sketch)
        return;
    const Tqn::Transformation2D m = pieceView();
    const QColor colour = painter.pen().color();
    const auto mark = [&](Tqn::Point2D p) {
        // Maps to pixels first and then centres the square: a vertex that lands on (100, 40) fills
        // from (97.5, 37.5) to (102.5, 42.5).
        const Tqn::Point2D d = m.apply(p);
        painter.fillRect(
            QRectF(d.x - kVertexSquare / 2.0, d.y - kVertexSquare / 2.0, kVertexSquare, kVertexSquare), colour);
    };
    const auto markContour = [&](const Tqn::SketchContour& contour, const Tqn::Transformation2D& placement) {
        const auto& curves = contour.curve().curves();
        // An empty contour has no first curve, and front() on an empty container is undefined.
        if (curves.empty())
            return;
        // The start of the first curve plus the end of each curve covers all joints: four joined
        // lines give five marks, and in a closed contour the last falls on the first.
        mark(placement.apply(curves.front().start));
        for (const Tqn::VariantCurve2D& c : curves)
            mark(placement.apply(c.endPoint()));
    };
    painter.save();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    for (const Tqn::SketchContourPtr& contour : m_sketch->contours) {
        if (contour)
            markContour(*contour, Tqn::Transformation2D::identity());
    }
    for (const Tqn::CutoutPtr& cutout : m_sketch->cutouts) {
        if (!cutout || !cutout->contours)
            continue;
        // The contours of a cutout are in its own coordinates, so they pass through its
        // transformation before the piece view; the sketch's own contours above need only the
        // identity.
        for (const Tqn::SketchContour& contour : *cutout->contours)
            markContour(contour, cutout->transformation);
    }
    painter.restore();
}

void ProductionPiecesAddFeatureState::paintHit(QPainter& painter, const Tqn::SketchHitTest::Result& hit) const
{
    painter.save();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    {
        // The inner scope destroys the sketch painter and its target before painter.restore()
        // runs, so they never act on the restored painter.
        Tqn::QtSketchPaintTarget target(painter);
        Tqn::SketchPainter sketchPainter(target, pieceView(), 1.0);
        const Tqn::SketchContour::DisplayInfoPtr info = hit.displayInfo();
        // One more than the line's own width, so the highlight stands out from it: a line of width
        // 2 is drawn at 3. Without display info the width is 2.
        const double width = info ? static_cast<double>(info->lineWidth) + 1.0 : 2.0;
        Tqn::setPreviewPen(sketchPainter, width);
        // A cutout's curve comes already placed in the sketch.
        sketchPainter.drawCurve(hit.curve());
    }
    painter.restore();
}

// The order sets the layers: the pieces, then the vertex marks, then the controller's preview. The
// hit callback borrows the painter by reference and is valid only during this call.
void ProductionPiecesAddFeatureState::paint(QPainter& painter)
{
    draw(painter);
    if (!m_controller)
        return;
    paintVertices(painter);
    m_controller->paint(painter, pieceView(), view->drawingArea(),
        [this, &painter](const Tqn::SketchHitTest::Result& hit) { paintHit(painter, hit); });
}

void ProductionPiecesAddFeatureState::enter()
{
    if (m_controller)
        showInstruction(m_controller->instruction());
    else
        mediator()->showError(toolName(), selectPieceText());
}

// A true answer from the controller means its instruction has to be read again. No next state is
// returned, so the tool stays active and can take further features.
std::unique_ptr<Tqn::Shapes2DWidget::State> ProductionPiecesAddFeatureState::mousePress(
    QPoint position, Qt::KeyboardModifiers modifiers)
{
    (void)modifiers;
    if (m_controller && m_controller->mousePress(position, pieceView(), view))
        showInstruction(m_controller->instruction());
    return nullptr;
}

std::unique_ptr<Tqn::Shapes2DWidget::State> ProductionPiecesAddFeatureState::mouseMove(
    QPoint position, Qt::KeyboardModifiers modifiers)
{
    (void)modifiers;
    if (m_controller)
        m_controller->mouseMove(position, pieceView(), view);
    return nullptr;
}

// Returns true only when the controller had something to reset, which ends the current input but
// keeps the tool. On false the Escape is left to the caller; next is not set in either case.
bool ProductionPiecesAddFeatureState::onEscape(std::unique_ptr<State>& next)
{
    (void)next;
    if (!m_controller || !m_controller->reset(view))
        return false;
    showInstruction(m_controller->instruction());
    return true;
}

// ---- remove feature ----

ProductionPiecesRemoveFeatureState::ProductionPiecesRemoveFeatureState(
    const ProductionPiecesState& previous, QString toolName)
    : ProductionPiecesState(previous, std::move(toolName))
{
}

ProductionPiecesRemoveFeatureState::~ProductionPiecesRemoveFeatureState() = default;

void ProductionPiecesRemoveFeatureState::enter()
{
    showInstruction(instructionBullet()
        + removeText(
            QT_TRANSLATE_NOOP("ProductionPiecesRemoveFeatureState", "Click the dimension or text box to remove.")));
}

std::pair<int, int> ProductionPiecesRemoveFeatureState::featureAt(QPoint position) const
{
    std::pair<int, int> found { -1, -1 };
    const double z = zoom();
    // Written as a negated comparison so that NaN is rejected along with zero and negative zooms,
    // ahead of the division below.
    if (!(z > 0.0))
        return found;
    // Without a selection all used pieces can be hit; with one, features of the other pieces are
    // ignored even if they are nearer.
    const bool restricted = mediator()->selectionState() != ProductionPiecesMediator::NoneSelected;
    // The reach in piece units, squared because featurePickDistance() answers squared distances:
    // at zoom 3 it is 15 / 3 = 5 units, so best starts at 25.
    double best = (kRemovePickPixels / z) * (kRemovePickPixels / z);
    const auto& pieces = mediator()->pieces().elements;
    for (size_t i = 0; i < pieces.size(); ++i) {
        const Tqn::SketchList::Element& piece = pieces[i];
        if (!isUsed(piece) || !piece.sketch || (restricted && !mediator()->isSelected(static_cast<int>(i))))
            continue;
        const Tqn::Transformation2D m = pieceToScreen(piece);
        // A piece whose transformation cannot be inverted has no point that matches the pointer,
        // so it is passed over.
        const std::optional<Tqn::Transformation2D> inverse = m.tryInverse();
        if (!inverse)
            continue;
        const Tqn::Point2D local = inverse->apply(pointOf(position));
        const double scale = scaleOf(m);
        const auto& features = piece.sketch->features;
        for (size_t k = 0; k < features.size(); ++k) {
            if (!features[k])
                continue;
            const double d = featurePickDistance(*features[k], local, scale);
            // best carries over from piece to piece, so the nearest feature of all wins. The
            // strict comparison leaves out a feature exactly at the reach and keeps the earlier
            // one on a tie: inside a text box d is 0, and nothing later can replace it.
            if (d >= 0.0 && d < best) {
                best = d;
                found = { static_cast<int>(i), static_cast<int>(k) };
            }
        }
    }
    return found;
}

std::unique_ptr<Tqn::Shapes2DWidget::State> ProductionPiecesRemoveFeatureState::mousePress(
    QPoint position, Qt::KeyboardModifiers modifiers)
{
    const auto [p, f] = featureAt(position);
    if (p >= 0 && f >= 0) {
        // Reached only on a hit, so a click on empty space adds no undo step.
        mediator()->checkpoint();
        Tqn::Sketch& sketch = mediator()->pieceSketch(p);
        // Erasing moves the following features down by one, so p and f must not be used after
        // this.
        sketch.features.erase(sketch.features.begin() + f);
        view->update();
    }
    // Looks up the feature under the pointer again, as the one just removed may have uncovered
    // another, and sets the cursor to match.
    return mouseMove(position, modifiers);
}

std::unique_ptr<Tqn::Shapes2DWidget::State> ProductionPiecesRemoveFeatureState::mouseMove(
    QPoint position, Qt::KeyboardModifiers modifiers)
{
    (void)modifiers;
    view->setCursor(featureAt(position).first >= 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
    return nullptr;
}

// ---- text box ----

TextLabelInputWidget::TextLabelInputWidget(QWidget* parent)
    : QWidget(parent)
    , addNewButton(new QRadioButton(
          textLabelText(QT_TRANSLATE_NOOP("DrawingModule::ProductionPiecesTextLabelState", "Add new")), this))
    , editButton(new QRadioButton(
          textLabelText(QT_TRANSLATE_NOOP("DrawingModule::ProductionPiecesTextLabelState", "Edit text box")), this))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    addNewButton->setObjectName(QStringLiteral("addNewButton"));
    editButton->setObjectName(QStringLiteral("editButton"));
    // Radio buttons with the same parent exclude each other by default, so checking one unchecks
    // the other.
    addNewButton->setChecked(true);
    layout->addWidget(addNewButton);
    layout->addWidget(editButton);
    layout->addStretch();
}

ProductionPiecesTextLabelState::ProductionPiecesTextLabelState(
    const ProductionPiecesState& previous, QString toolName, Finished onFinished)
    : ProductionPiecesState(previous, std::move(toolName))
    , m_piece(selectedUsedPiece())
    , m_onFinished(std::move(onFinished))
{
    if (m_piece >= 0)
        m_sketch = mediator()->pieces().elements[static_cast<size_t>(m_piece)].sketch;
    // Keeps the rule that m_piece >= 0 implies a set m_sketch. The other methods test only m_piece
    // before they dereference the sketch.
    if (!m_sketch)
        m_piece = -1;
}

// Defined here because the header only forward-declares TextLabelController, and its unique_ptr
// needs the complete type to delete it.
ProductionPiecesTextLabelState::~ProductionPiecesTextLabelState() = default;

Tqn::Transformation2D ProductionPiecesTextLabelState::pieceView() const
{
    const auto& pieces = mediator()->pieces().elements;
    if (m_piece < 0 || static_cast<size_t>(m_piece) >= pieces.size())
        return view->transform();
    return pieceToScreen(pieces[static_cast<size_t>(m_piece)]);
}

// Falls back to the origin when the view of the piece cannot be inverted.
Tqn::Point2D ProductionPiecesTextLabelState::toPiece(QPoint position) const
{
    const std::optional<Tqn::Transformation2D> inverse = pieceView().tryInverse();
    return inverse ? inverse->apply(pointOf(position)) : Tqn::Point2D {};
}

void ProductionPiecesTextLabelState::enter()
{
    if (m_piece < 0) {
        mediator()->showError(toolName(), selectPieceText());
        return;
    }
    const bool hasText = std::any_of(m_sketch->features.begin(), m_sketch->features.end(),
        [](const Tqn::SketchFeaturePtr& f) { return f && f->kind() == Tqn::SketchFeature::Text; });
    bool wasEditing = false;
    // The remembered mode is read only when there is a text box to edit. Otherwise the tool starts
    // by adding one, and the stored setting is left as it is.
    if (hasText) {
        DrawingModuleSettings settings { QLatin1String(kTextLabelStateSettings) };
        wasEditing = settings.value(QLatin1String(kWasEditingKey), false).toBool();
    }
    setEditMode(wasEditing, hasText);
}

// Builds new buttons on every call and sets up the mode: editing starts without a controller until
// a text box is picked, while adding creates one at once.
void ProductionPiecesTextLabelState::setEditMode(bool edit, bool enable)
{
    if (m_piece < 0)
        return;
    m_editMode = edit;
    auto input = std::make_unique<TextLabelInputWidget>();
    // Set before the connection below, because checking the button emits toggled(); connected
    // earlier, it would call onEditTextLabelToggled(), which comes back here. One connection is
    // enough, as the edit button toggles on a switch in either direction.
    input->editButton->setChecked(edit);
    input->addNewButton->setChecked(!edit);
    input->editButton->setEnabled(enable);
    // Queued: the bar deletes the buttons when the new mode hands it new ones, which must not
    // happen inside the button's own signal.
    connect(input->editButton, &QRadioButton::toggled, this, &ProductionPiecesTextLabelState::onEditTextLabelToggled,
        Qt::QueuedConnection);
    // Taken before the widget is moved into the bar. The QPointer turns null by itself when the
    // bar deletes the widget.
    m_input = input.get();
    if (edit) {
        m_controller.reset();
        showInstruction(instructionBullet()
                + textLabelText(
                    QT_TRANSLATE_NOOP("DrawingModule::ProductionPiecesTextLabelState", "Select the text box to edit.")),
            std::move(input));
        view->setCursor(Qt::ArrowCursor);
    }
    else {
        m_controller = std::make_unique<TextLabelController>(*m_sketch, view->transform(), view);
        showInstruction(m_controller->instruction(), std::move(input));
    }
}

void ProductionPiecesTextLabelState::onEditTextLabelToggled(bool checked)
{
    // The signal is queued, so it can arrive after a press has ended the tool and set m_piece to
    // -1.
    if (m_piece < 0)
        return;
    {
        DrawingModuleSettings settings { QLatin1String(kTextLabelStateSettings) };
        settings.setValue(QLatin1String(kWasEditingKey), checked);
    }
    setEditMode(checked, true);
    view->update();
}

// Call only with m_controller set. Once a text box is being worked on, the mode can no longer be
// switched.
void ProductionPiecesTextLabelState::showControllerInstruction()
{
    // The mode buttons go: the bar deletes them when it gets no input widget.
    m_input = nullptr;
    showInstruction(m_controller->instruction());
}

void ProductionPiecesTextLabelState::paint(QPainter& painter)
{
    draw(painter);
    if (m_controller)
        m_controller->paint(painter, pieceView());
}

// Where text boxes overlap, the first in the feature list wins.
int ProductionPiecesTextLabelState::textLabelAt(QPoint position) const
{
    if (m_piece < 0)
        return -1;
    const Tqn::Transformation2D m = pieceView();
    const Tqn::Point2D local = toPiece(position);
    const double scale = scaleOf(m);
    const auto& features = m_sketch->features;
    for (size_t k = 0; k < features.size(); ++k) {
        if (!features[k] || features[k]->kind() != Tqn::SketchFeature::Text)
            continue;
        if (Tqn::exactlyEqual(featurePickDistance(*features[k], local, scale), 0.0))
            return static_cast<int>(k);
    }
    return -1;
}

// A press is handled by stage. Without a controller it picks a text box to edit; while placing it
// fixes the position and opens the text for input; on the box it prepares a drag; elsewhere it
// commits and ends the tool.
std::unique_ptr<Tqn::Shapes2DWidget::State> ProductionPiecesTextLabelState::mousePress(
    QPoint position, Qt::KeyboardModifiers modifiers)
{
    (void)modifiers;
    if (m_piece < 0)
        return nullptr;
    if (!m_controller) {
        if (!m_editMode)
            return nullptr;
        const int i = textLabelAt(position);
        if (i < 0)
            return nullptr;
        m_controller = std::make_unique<TextLabelController>(*m_sketch, i, view);
        showControllerInstruction();
        view->update();
        return nullptr;
    }
    if (m_controller->mode == TextLabelController::Placing) {
        m_controller->label.position = toPiece(position);
        m_controller->onEditText();
        // Leaving Placing sends the next press to the hit test below instead of placing the box
        // again.
        m_controller->mode = TextLabelController::Idle;
        m_controller->endPlacing();
        showControllerInstruction();
        view->update();
        return nullptr;
    }
    QCursor cursor = view->cursor();
    if (m_controller->hitTest(pieceView(), toPiece(position), cursor)) {
        // m_dragMode is 0 with no press on the box, 1 after a press that has not yet moved far
        // enough, and 2 while dragging. A plain click thus never shifts the box.
        m_dragMode = 1;
        m_pressPoint = position;
        return nullptr;
    }
    // A press elsewhere ends the text box: committed when it has a text and a change. The
    // tool is done then: until the next one takes over, further presses commit nothing again.
    std::optional<Tqn::Sketch> result = m_controller->resultSketch();
    // The result is fetched above, before the controller is released. Setting m_piece to -1 makes
    // later presses and moves return at once.
    const int piece = std::exchange(m_piece, -1);
    m_controller.reset();
    // The piece may have disappeared since the tool started, for instance through an undo; then
    // the result is dropped and no undo step is opened.
    if (result && piece < static_cast<int>(mediator()->pieces().elements.size())) {
        mediator()->checkpoint();
        // Puts a new sketch object in place instead of editing the one that m_sketch still shares.
        mediator()->piece(piece).sketch = std::make_shared<Tqn::Sketch>(std::move(*result));
    }
    view->update();
    return m_onFinished ? m_onFinished() : nullptr;
}

// Ends a move or resize but leaves Placing alone, so a release before the box is placed does not
// cancel it. With m_dragMode back at 0, the closing mouseMove() updates the cursor for hovering.
std::unique_ptr<Tqn::Shapes2DWidget::State> ProductionPiecesTextLabelState::mouseRelease(
    QPoint position, Qt::KeyboardModifiers modifiers)
{
    (void)modifiers;
    m_dragMode = 0;
    if (m_controller
        && (m_controller->mode == TextLabelController::Moving || m_controller->mode == TextLabelController::Resizing))
        m_controller->mode = TextLabelController::Idle;
    return mouseMove(position, {});
}

std::unique_ptr<Tqn::Shapes2DWidget::State> ProductionPiecesTextLabelState::mouseMove(
    QPoint position, Qt::KeyboardModifiers modifiers)
{
    (void)modifiers;
    if (m_piece < 0)
        return nullptr;
    if (!m_controller) {
        // With no controller yet, the text cursor marks a box that a press would open for editing.
        view->setCursor(m_editMode && textLabelAt(position) >= 0 ? Qt::IBeamCursor : Qt::ArrowCursor);
        return nullptr;
    }
    const Tqn::Point2D p = toPiece(position);
    if (m_controller->mode == TextLabelController::Placing) {
        m_controller->label.position = p;
        view->update();
        return nullptr;
    }
    // The move that passes the drag distance already drags, as the next test sees 2. From then on
    // the drag lasts until release, even if the pointer returns to the press point.
    if (m_dragMode == 1 && Tqn::beyondDragDistance(m_pressPoint, position))
        m_dragMode = 2;
    if (m_dragMode == 2) {
        m_controller->dragTo(pieceView(), p);
        return nullptr;
    }
    // Skipped while m_dragMode is 1, so the cursor stays unchanged between the press and the start
    // of the drag.
    if (m_dragMode == 0) {
        // The hover test only asks: the controller's mode stays as it was.
        const TextLabelController::Mode mode = m_controller->mode;
        QCursor cursor(Qt::ArrowCursor);
        if (!m_controller->hitTest(pieceView(), p, cursor))
            cursor = QCursor(Qt::ArrowCursor);
        m_controller->mode = mode;
        view->setCursor(cursor);
    }
    return nullptr;
}

} // namespace DrawingModule
