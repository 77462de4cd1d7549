/*
 * Draws the used pieces into the 2D view and turns mouse presses and moves into selecting,
 * shifting and turning a piece. The path from paint leads to draw, which wraps the QPainter
 * together with the view's transform and hands the pieces one by one to paintProductionPiece. A
 * press finds its piece through pieceAt and stores the starting placement; moves past the drag
 * distance go to drag, which rebuilds the placement from that start and writes it into the current
 * history entry after a single checkpoint. Pieces and selection are read from the mediator when
 * they are needed, so a state keeps only the numbers of its running drag.
 */
#include "workshop/draw/piecesview/ProductionPiecesStates.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QBrush>
#include <QtGui/QFontMetricsF>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QPolygonF>
#include <QtGui/QTransform>
#include <QtWidgets/QWidget>

#include <cmath>
#include <utility>

#include "paint/SketchColours.h"
#include "sketch/CompositeCurve2D.h"
#include "sketch/Cutout.h"
#include "sketch/Distance2D.h"
#include "sketch/OutlineMeasures.h"
#include "sketch/Sketch.h"
#include "sketch/SketchContour.h"
#include "workshop/draw/editor/DrawingModuleState.h"
#include "workshop/draw/editor/LastUsedActions.h"
#include "workshop/draw/panels/PainterPaths.h"
#include "workshop/draw/pieces/ProductionPiecesMediator.h"

namespace DrawingModule {

namespace {

// Transformations of one drag compare with this relative tolerance.
constexpr double kSamePlacement = 1e-12;
// Passed to the contour test in piece coordinates, not in pixels, so it does not change with the
// zoom.
constexpr double kContainsTolerance = 0.001;
// In sketch units: a piece whose contours are this narrow or narrower in either direction gets no
// axes glyph.
constexpr double kGlyphMinimumExtent = 0.001;
// The part of the font height that contentBounds adds on a side where a text makes the edge.
constexpr double kTextMarginFactor = 0.5;
// Sides of two pieces closer than this are one side of the content.
constexpr double kSameSide = 0.001;

// The context has to match the one in the QT_TRANSLATE_NOOP around each literal; with another
// context translate finds no entry and returns the English text.
QString defaultStateText(const char* text)
{
    return QCoreApplication::translate("DrawingModule::ProductionPiecesDefaultState", text);
}

QTransform qtransform(const Tqn::Transformation2D& t)
{
    // QTransform multiplies row vectors, so the matrix goes in transposed: its second argument is
    // the share of x in the new y, which is m10 here. A quarter turn with m00 = 0, m01 = -1, m10 =
    // 1, m11 = 0 takes (1, 0) to (0, 1) in both forms.
    return QTransform(t.m00, t.m10, t.m01, t.m11, t.m02, t.m12);
}

// The closed contours of the sketch as one path in piece coordinates.
QPainterPath closedContoursPath(const Tqn::Sketch& sketch)
{
    QPainterPath path;
    for (const Tqn::SketchContourPtr& contour : sketch.contours) {
        // Open contours are left out, as filling a QPainterPath closes an open run with a straight
        // line and would put material where the piece has none.
        if (contour && contour->curve().isClosed())
            appendChainToPath(path, contour->curve());
    }
    return path;
}

Tqn::BoundingBox2D contoursBox(const Tqn::Sketch& sketch)
{
    // Stays in its default state when the sketch has no contours, which is why
    // paintProductionPiece tests isEmpty before it uses the centre.
    Tqn::BoundingBox2D box;
    for (const Tqn::SketchContourPtr& contour : sketch.contours) {
        if (contour)
            box.extend(contour->boundingBox());
    }
    return box;
}

// The contours and the placed cutouts: what the piece turns about.
Tqn::BoundingBox2D outlineBox(const Tqn::Sketch& sketch)
{
    Tqn::BoundingBox2D box = contoursBox(sketch);
    for (const Tqn::CutoutPtr& cutout : sketch.cutouts) {
        if (!cutout || !cutout->contours)
            continue;
        // A cutout's contours are in the cutout's own coordinates, so each box goes through the
        // placement of the cutout before it joins the box of the piece.
        for (const Tqn::SketchContour& contour : *cutout->contours)
            box.extend(contour.boundingBox().transformed(cutout->transformation));
    }
    return box;
}

} // namespace

// Each arrow has a shaft 4 wide up to 18, a head 12 wide and its tip at 30. The last point repeats
// the first to close the outline, and the point count in the header has to follow a change here.
const Tqn::Point2D kAxesGlyph[kAxesGlyphPointCount] = { { -2, -2 }, { -2, 18 }, { -6, 18 }, { 0, 30 }, { 6, 18 },
    { 2, 18 }, { 2, 2 }, { 18, 2 }, { 18, 6 }, { 30, 0 }, { 18, -6 }, { 18, -2 }, { -2, -2 } };

// ---- painter ----

CustomSketchPainter::CustomSketchPainter(Tqn::QtSketchPaintTarget& target, const Tqn::Transformation2D& view,
    double lineWidthFactor, ProductionPiecesMediator* mediator)
    : Tqn::SketchPainter(target, view, lineWidthFactor)
    , m_qtTarget(target)
    , m_mediator(mediator)
{
}

void CustomSketchPainter::setupPen(uint32_t argb, double width, const std::vector<double>& dashPattern)
{
    // The dimmed look replaces colour and width but keeps the dash pattern, so dashed lines stay
    // recognisable on a dimmed piece.
    if (m_dimmed)
        Tqn::SketchPainter::setupPen(Tqn::kPlainColor, 1.0, dashPattern);
    else
        Tqn::SketchPainter::setupPen(argb, width, dashPattern);
}

void CustomSketchPainter::setColor(uint32_t argb)
{
    Tqn::SketchPainter::setColor(m_dimmed ? Tqn::kPlainColor : argb);
}

void paintProductionPiece(CustomSketchPainter& painter, const Tqn::SketchList::Element& piece, uint32_t flags)
{
    if (!piece.sketch)
        return;
    const Tqn::Sketch& sketch = *piece.sketch;
    // The products apply from right to left: piece coordinates go through the placement into the
    // layout, then through the view to pixels. paintSketch below gets the placement alone because
    // the painter already holds the view.
    const Tqn::Transformation2D view = painter.transformation();
    const Tqn::Transformation2D m = view * piece.transformation;
    QPainter& q = painter.painter();

    if (sketch.material && painter.mediator() != nullptr) {
        const QImage& image = painter.mediator()->materialImage(*sketch.material);
        if (!image.isNull()) {
            // The path is mapped to pixels while the transform of the QPainter is left alone, so
            // the texture neither grows with the zoom nor turns with the piece.
            const QPainterPath path = qtransform(m).map(closedContoursPath(sketch));
            q.fillPath(path, QBrush(image));
        }
    }

    if ((flags & PieceSelected) != 0) {
        const Tqn::BoundingBox2D box = contoursBox(sketch);
        // The length of the first matrix row is the scale of the view, whatever its rotation: m00
        // = 3 and m01 = -4 give 5.
        const double z = std::sqrt(view.m00 * view.m00 + view.m01 * view.m01);
        if (!box.isEmpty() && box.width() > kGlyphMinimumExtent && box.height() > kGlyphMinimumExtent && z > 0.0) {
            const Tqn::Point2D c = box.centre();
            QPolygonF glyph;
            for (const Tqn::Point2D& p : kAxesGlyph) {
                // Dividing by the zoom cancels the scale that m applies again. At zoom 4 the tip
                // at 30 becomes 7.5 layout units and is drawn 30 pixels long, while the placement
                // in m still turns the arrows with the piece.
                const Tqn::Point2D d = m.apply(c + p / z);
                glyph << QPointF(d.x, d.y);
            }
            q.save();
            q.setBrush(QBrush(Qt::yellow));
            q.setPen(QPen(Qt::darkGray));
            q.drawPolygon(glyph, Qt::OddEvenFill);
            q.restore();
        }
    }

    // The earlier setting comes back after the sketch, so dimming one piece does not spill over to
    // the next one drawn with the same painter.
    const bool wasDimmed = painter.dimmed();
    painter.setDimmed((flags & PieceDimmed) != 0);
    painter.paintSketch(sketch, piece.transformation);
    painter.setDimmed(wasDimmed);
}

// ---- base state ----

ProductionPiecesState::ProductionPiecesState(
    Tqn::Shapes2DWidget* canvas, ProductionPiecesMediator* mediator, QString toolName)
    : State(canvas)
    , m_mediator(mediator)
    , m_toolName(std::move(toolName))
{
}

// Takes only the view and the mediator pointer from the previous state, so that state may be
// destroyed as soon as the new one is installed.
ProductionPiecesState::ProductionPiecesState(const ProductionPiecesState& previous, QString toolName)
    : State(previous.view)
    , m_mediator(previous.m_mediator)
    , m_toolName(std::move(toolName))
{
}

ProductionPiecesState::~ProductionPiecesState() = default;

double ProductionPiecesState::zoom() const
{
    const Tqn::Transformation2D& t = view->transform();
    // Squaring makes the result independent of a flipped axis or a rotated view. It stands for
    // both directions only as long as the view scales x and y alike.
    return std::sqrt(t.m00 * t.m00 + t.m01 * t.m01);
}

Tqn::Transformation2D ProductionPiecesState::pieceToScreen(const Tqn::SketchList::Element& piece) const
{
    return view->transform() * piece.transformation;
}

QFont ProductionPiecesState::drawingFont() const
{
    // contentBounds measures its text margin with this font and draw sets the same one on the
    // painter; the two have to agree for the margin to fit the drawn text.
    return view->font();
}

int singleSelectedUsedPiece(const ProductionPiecesMediator& mediator)
{
    const int s = mediator.selectedPiece();
    // The index is checked against the current list before it is used, as the selection is kept
    // apart from the list it points into.
    if (s < 0 || static_cast<size_t>(s) >= mediator.pieces().elements.size())
        return -1;
    return ProductionPiecesState::isUsed(mediator.pieces().elements[static_cast<size_t>(s)]) ? s : -1;
}

int ProductionPiecesState::selectedUsedPiece() const
{
    return singleSelectedUsedPiece(*m_mediator);
}

Tqn::BoundingBox2D ProductionPiecesState::contentBounds() const
{
    // The sides of the used pieces are merged one by one, each with a flag that tells whether a
    // text makes it. Only at the end are the flagged sides moved outwards by a margin.
    Tqn::SketchBoundingRect all;
    bool textLeft = false, textTop = false, textRight = false, textBottom = false;
    for (const Tqn::SketchList::Element& piece : m_mediator->pieces().elements) {
        if (!isUsed(piece) || !piece.sketch)
            continue;
        const Tqn::SketchBoundingRect r = Tqn::sketchBoundingRect(*piece.sketch, piece.transformation);
        if (r.isEmpty())
            continue;
        // A side's text flag counts only where that piece makes the side.
        if (all.isEmpty()) {
            all = r;
            textLeft = r.textLeft;
            textTop = r.textTop;
            textRight = r.textRight;
            textBottom = r.textBottom;
            continue;
        }
        // Here outward is true for the maximum sides. A value beyond the edge replaces both edge
        // and flag; one within kSameSide can only set the flag. With a right edge of 100 and no
        // text, a text ending at 99.9995 leaves the edge at 100 and sets the flag, while one
        // ending at 90 changes nothing.
        const auto side = [](double& edge, bool& flag, double value, bool text, bool outward) {
            if (outward ? value > edge : value < edge) {
                edge = value;
                flag = text;
            }
            else if (std::fabs(value - edge) <= kSameSide) {
                flag = flag || text;
            }
        };
        side(all.x1, textLeft, r.x1, r.textLeft, false);
        side(all.x2, textRight, r.x2, r.textRight, true);
        side(all.y1, textBottom, r.y1, r.textBottom, false);
        side(all.y2, textTop, r.y2, r.textTop, true);
    }
    if (all.isEmpty())
        return {};
    Tqn::BoundingBox2D box { all.x1, all.y1, all.x2, all.y2 };
    const QRect area = view->drawingArea();
    const double h = QFontMetricsF(drawingFont()).height();
    // A view without an extent would divide by zero below, so it gets the plain box without
    // margins.
    if (area.width() > 0 && area.height() > 0) {
        // Turns pixels into layout units by the ratio of content to drawing area. With a font
        // height of 20, an area 800 pixels wide and content 1600 units wide, dx is 20 * 0.5 / 800
        // * 1600 = 20 units.
        const double dx = h * kTextMarginFactor / area.width() * (all.x2 - all.x1);
        const double dy = h * kTextMarginFactor / area.height() * (all.y2 - all.y1);
        if (textLeft)
            box.xmin -= dx;
        if (textRight)
            box.xmax += dx;
        if (textTop)
            box.ymax += dy;
        if (textBottom)
            box.ymin -= dy;
    }
    return box;
}

void ProductionPiecesState::paint(QPainter& painter)
{
    draw(painter);
}

void ProductionPiecesState::draw(QPainter& painter) const
{
    Tqn::QtSketchPaintTarget target(painter);
    CustomSketchPainter sketchPainter(target, view->transform(), 1.0, m_mediator);
    // The render hints and the font set below last until the matching restore, so the caller gets
    // its painter back as it was.
    painter.save();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    painter.setFont(drawingFont());
    const auto& pieces = m_mediator->pieces().elements;
    const int s = m_mediator->selectedPiece();
    for (size_t i = 0; i < pieces.size(); ++i) {
        if (static_cast<int>(i) == s || !isUsed(pieces[i]))
            continue;
        // The others are dimmed by the selected index alone, so they are dimmed even when that
        // piece is not used and is itself not drawn.
        paintProductionPiece(sketchPainter, pieces[i], s != -1 ? PieceDimmed : 0u);
    }
    if (s >= 0 && static_cast<size_t>(s) < pieces.size() && isUsed(pieces[static_cast<size_t>(s)]))
        paintProductionPiece(sketchPainter, pieces[static_cast<size_t>(s)], PieceSelected);
    painter.restore();
}

bool ProductionPiecesState::onEscape(std::unique_ptr<State>& next)
{
    (void)next;
    return false;
}

void ProductionPiecesState::showInstruction(const QString& text, std::unique_ptr<QWidget> inputWidget) const
{
    // Ownership of the input widget passes on to the mediator; the tool name becomes the title
    // above the text.
    m_mediator->showInstruction(m_toolName, text, std::move(inputWidget));
}

// ---- select tool ----

ProductionPiecesDefaultState::ProductionPiecesDefaultState(
    const ProductionPiecesState& previous, QString toolName, LastUsedActions* lastUsedActions)
    : ProductionPiecesState(previous, std::move(toolName))
    , m_editable(true)
    , m_lastUsedActions(lastUsedActions)
{
}

// Leaves m_lastUsedActions null, so this form has no right-click menu, and m_editable false, so a
// press never starts a drag.
ProductionPiecesDefaultState::ProductionPiecesDefaultState(
    const ProductionPiecesState& previous, QString toolName, std::function<void()> onPieceSelected)
    : ProductionPiecesState(previous, std::move(toolName))
    , m_editable(false)
    , m_onPieceSelected(std::move(onPieceSelected))
{
}

ProductionPiecesDefaultState::~ProductionPiecesDefaultState() = default;

void ProductionPiecesDefaultState::enter()
{
    if (m_editable)
        showInstruction(instructionBullet()
            + defaultStateText(
                QT_TRANSLATE_NOOP("DrawingModule::ProductionPiecesDefaultState", "Drag a piece to move it."))
            + QLatin1Char('\n') + instructionBullet()
            + defaultStateText(
                QT_TRANSLATE_NOOP("DrawingModule::ProductionPiecesDefaultState", "Hold Ctrl to rotate it.")));
    else
        showInstruction(instructionBullet()
            + defaultStateText(QT_TRANSLATE_NOOP("DrawingModule::ProductionPiecesDefaultState", "Select a piece.")));
}

int ProductionPiecesDefaultState::pieceAt(QPoint position) const
{
    const auto& pieces = mediator()->pieces().elements;
    const double z = zoom();
    // Written as a negation so that a NaN zoom is turned away together with zero.
    if (!(z > 0.0))
        return -1;
    // Brings the pick reach from pixels into layout units: at zoom 0.5 the 7.5 pixels become 15
    // units. It is squared because the distance function returns squares, here to be compared with
    // 225.
    const double reach = kPiecePickPixels / z;
    const double reach2 = reach * reach;
    const Tqn::Point2D p { static_cast<double>(position.x()), static_cast<double>(position.y()) };
    const auto hits = [&](int index) {
        const Tqn::SketchList::Element& piece = pieces[static_cast<size_t>(index)];
        if (!isUsed(piece) || !piece.sketch)
            return false;
        // The point is taken back into piece coordinates once instead of mapping each curve to the
        // screen. A placement or view without an inverse cannot be hit.
        const std::optional<Tqn::Transformation2D> inverse = pieceToScreen(piece).tryInverse();
        if (!inverse)
            return false;
        const Tqn::Point2D local = inverse->apply(p);
        for (const Tqn::SketchContourPtr& contour : piece.sketch->contours) {
            if (!contour)
                continue;
            const Tqn::CompositeCurve2D& chain = contour->curve();
            // A closed contour is hit anywhere inside it, an open one only near its line. The
            // contours are tested singly, so a point inside an inner closed contour also counts as
            // a hit.
            if (chain.isClosed() && chain.contains(local, kContainsTolerance))
                return true;
            if (Tqn::pointChainDistanceSquared(local, chain.curves()) < reach2)
                return true;
        }
        return false;
    };
    // Trying the selected piece first lets a press where pieces overlap go on with the piece the
    // user is already working on.
    const int selected = mediator()->selectedPiece();
    if (selected >= 0 && static_cast<size_t>(selected) < pieces.size() && hits(selected))
        return selected;
    // Later pieces are painted over earlier ones, so counting down finds the visible one first.
    for (int i = static_cast<int>(pieces.size()) - 1; i >= 0; --i) {
        if (i != selected && hits(i))
            return i;
    }
    return -1;
}

std::unique_ptr<Tqn::Shapes2DWidget::State> ProductionPiecesDefaultState::mousePress(
    QPoint position, Qt::KeyboardModifiers modifiers)
{
    (void)modifiers;
    const int i = pieceAt(position);
    if (i < 0) {
        mediator()->clearSelection();
        view->update();
        return nullptr;
    }
    if (!m_editable) {
        mediator()->selectOnly(i);
        view->update();
        // Called last, with the selection already changed, since the callback may start a tool
        // that looks for the selected piece.
        if (m_onPieceSelected)
            m_onPieceSelected();
        return nullptr;
    }
    const Tqn::SketchList::Element& piece = mediator()->pieces().elements[static_cast<size_t>(i)];
    m_dragMode = Pressed;
    m_checkpointed = false;
    m_lastPoint = position;
    // The centre is fixed in layout coordinates at the press. drag adds the offset moved so far
    // instead of measuring the piece again. The sketch can be read without a test because pieceAt
    // skips pieces that have none.
    m_rotationCentre = piece.transformation.apply(outlineBox(*piece.sketch).centre());
    m_offset = {};
    m_angle = 0.0;
    m_startTransformation = piece.transformation;
    mediator()->selectOnly(i);
    view->update();
    view->setCursor(Qt::ClosedHandCursor);
    return nullptr;
}

void ProductionPiecesDefaultState::drag(QPoint position, Qt::KeyboardModifiers modifiers)
{
    // Shift and turn are collected apart in m_offset and m_angle, so Ctrl may be pressed and
    // released within one drag, and the placement is built anew from m_startTransformation at each
    // move.
    const auto& pieces = mediator()->pieces().elements;
    int index = -1;
    for (size_t k = 0; k < pieces.size(); ++k) {
        if (mediator()->isSelected(static_cast<int>(k))) {
            index = static_cast<int>(k);
            break;
        }
    }
    if (index < 0) {
        // The selection went away under the drag (a new document): nothing left to move.
        m_dragMode = Idle;
        return;
    }
    const std::optional<Tqn::Transformation2D> toLayout = view->transform().tryInverse();
    if (!toLayout)
        return;
    if ((modifiers & Qt::ControlModifier) != 0) {
        // The turning point travels with the piece, so a turn after a shift is still about the
        // middle of the outline.
        const Tqn::Point2D centre = m_rotationCentre + m_offset;
        const Tqn::Point2D a
            = toLayout->apply({ static_cast<double>(m_lastPoint.x()), static_cast<double>(m_lastPoint.y()) }) - centre;
        const Tqn::Point2D b
            = toLayout->apply({ static_cast<double>(position.x()), static_cast<double>(position.y()) }) - centre;
        const double a2 = a.lengthSquared();
        // A pointer on the centre gives no direction: the turn waits for the next move.
        if (a2 > 0.0 && b.lengthSquared() > 0.0) {
            // Solves b = k * R(a) for the turn; both values carry the same stretch k, which
            // cancels in atan2. With a = (2, 0) and b = (0, 4), sin is 8 / 4 = 2 and cos is 0, a
            // quarter turn. The cosine divides by the larger component of a, so the divisor is not
            // zero.
            const double sin = (a.x * b.y - a.y * b.x) / a2;
            const double cos = std::fabs(a.x) > std::fabs(a.y) ? (b.x + a.y * sin) / a.x : (b.y - a.x * sin) / a.y;
            const double turn = std::atan2(sin, cos);
            // A value that is not finite would stay in m_angle and spoil the placement at every
            // later move.
            if (std::isfinite(turn))
                m_angle = Tqn::normalizeAngle(m_angle + turn);
        }
    }
    else {
        const QPoint d = position - m_lastPoint;
        // applyVector leaves the translation of the view out, as a difference of two points has a
        // length and a direction but no position.
        m_offset += toLayout->applyVector({ static_cast<double>(d.x()), static_cast<double>(d.y()) });
    }
    m_lastPoint = position;
    // From right to left: the starting placement, the turn about the fixed centre, then the shift.
    // With centre (10, 0), a quarter turn and offset (5, 0), a point at (12, 0) goes to (10, 2)
    // and on to (15, 2).
    const Tqn::Transformation2D placement = Tqn::Transformation2D::translation(m_offset)
        * Tqn::rotationAbout(m_angle, m_rotationCentre) * m_startTransformation;
    if (!m_checkpointed) {
        // The step opens with the first move that changes the placement.
        if (placement.fuzzyEquals(m_startTransformation, kSamePlacement))
            return;
        mediator()->checkpoint();
        m_checkpointed = true;
    }
    // The piece is fetched by index after the checkpoint, because the checkpoint makes a new
    // current entry and the list read at the top may belong to the one before. Once the step is
    // open, a move back to the start is written as well.
    mediator()->piece(index).transformation = placement;
    view->update();
}

std::unique_ptr<Tqn::Shapes2DWidget::State> ProductionPiecesDefaultState::mouseMove(
    QPoint position, Qt::KeyboardModifiers modifiers)
{
    switch (m_dragMode) {
    case Idle:
        if (pieceAt(position) < 0)
            view->setCursor(Qt::ArrowCursor);
        else
            view->setCursor(m_editable ? Qt::OpenHandCursor : Qt::PointingHandCursor);
        return nullptr;
    case Pressed:
        // m_lastPoint is still the point of the press here, so the first drag covers the whole
        // distance from there and the piece does not lag behind the pointer.
        if (!Tqn::beyondDragDistance(m_lastPoint, position))
            return nullptr;
        m_dragMode = Dragging;
        drag(position, modifiers);
        return nullptr;
    case Dragging:
        drag(position, modifiers);
        return nullptr;
    }
    return nullptr;
}

std::unique_ptr<Tqn::Shapes2DWidget::State> ProductionPiecesDefaultState::mouseRelease(
    QPoint position, Qt::KeyboardModifiers modifiers)
{
    (void)modifiers;
    // Set to Idle before mouseMove runs, which then only renews the cursor and moves nothing. The
    // placement of the last move is the final one.
    m_dragMode = Idle;
    m_checkpointed = false;
    return mouseMove(position, {});
}

std::unique_ptr<Tqn::Shapes2DWidget::State> ProductionPiecesDefaultState::rightClick(
    QPoint position, Qt::KeyboardModifiers modifiers)
{
    (void)modifiers;
    // The menu belongs to empty space: a right click on a piece does nothing, and neither does one
    // in the select-first form.
    if (m_editable && m_lastUsedActions != nullptr && pieceAt(position) < 0)
        m_lastUsedActions->showMenu(view, position);
    return nullptr;
}

} // namespace DrawingModule
