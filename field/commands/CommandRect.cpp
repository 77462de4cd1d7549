/*
 * Lets the user place a rectangle by press and drag and writes it into a layer as four lines. The
 * press fixes m_corners[0] and m_layerIndex together, each mouse move derives the other three
 * corners from the typed size and the drag direction, and createRect turns them into a poly inside
 * an edit transaction. m_shown ties the steps together: computeCorners sets it, and paint, the
 * Apply button and createRect depend on it. The corners are plane coordinates of the layer at
 * m_layerIndex, so they mean nothing without that index.
 */
#include "commands/CommandRect.h"

#include <QtCore/QSettings>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QPen>

#include <algorithm>
#include <cmath>

#include "base/Exceptions.h"
#include "base/geometry/Contour.h"
#include "base/geometry/Elem.h"
#include "base/geometry/ElemLine.h"
#include "base/text/Units.h"
#include "commands/CmdStack.h"
#include "commands/LineSteps.h"
#include "commands/PromptPanel.h"
#include "commands/PromptSink.h"
#include "drawing/DrawingFrame.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrEditTransaction.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPoly.h"
#include "paint/PreviewPens.h"

namespace FieldCommands {

namespace {
namespace command_rect {

constexpr char kWidthKey[] = "CreateRectWidth";
constexpr char kHeightKey[] = "CreateRectHeight";

// Sizes are stored in mm, whatever unit is displayed, so the value needs no conversion here. Text
// that is not a number reads as 0 and therefore also gives the default.
double storedSize(const char* key)
{
    const double v = QSettings().value(QLatin1String(key), CommandRect::kDefaultSize).toDouble();
    // A damaged setting must not make an empty or inverted rectangle.
    return std::isfinite(v) && v > 0.0 ? v : CommandRect::kDefaultSize;
}

// The contour counts as well as the points. A drawn rectangle has only a contour, and without this
// test a second rectangle would find its layer empty and move the origin again.
bool polyHasContent(const TqnSD::MsrPoly& poly)
{
    return poly.count() > 0 || (poly.contour() && poly.contour()->elementCount() > 0);
}

bool layerHasContent(const TqnSD::MsrLayer& layer)
{
    for (int32_t k = 0; k < layer.count(); ++k)
        if (const TqnSD::MsrPoly* p = layer.polyAt(k); p && polyHasContent(*p))
            return true;
    return false;
}

} // namespace command_rect
} // namespace

using namespace command_rect;

CommandRect::CommandRect(CmdStack* stack, Tqn::Ipc::ServiceProxies* services)
    : DrawingCommand(stack, services)
{
}

void CommandRect::onActivate()
{
    if (!takeViewWithModel())
        return;
    m_width = storedSize(kWidthKey);
    m_height = storedSize(kHeightKey);
    m_shown = false;
    // With no layer chosen, computeCorners returns at once, so mouse moves before the first
    // successful press show nothing.
    m_layerIndex = -1;
    onResume();
}

void CommandRect::onResume()
{
    // Old connections are dropped first; otherwise a second resume would make one Apply click call
    // createRect twice.
    onSuspend();
    if (PromptPanel* p = promptPanel()) {
        m_connections[0] = connect(p, &PromptPanel::editingFinished, this, &CommandRect::widthEdited);
        m_connections[1] = connect(p, &PromptPanel::editing2Finished, this, &CommandRect::heightEdited);
        m_connections[2] = connect(p, &PromptPanel::buttonClicked, this, &CommandRect::createRect);
    }
    showPrompt();
    repaint();
}

void CommandRect::onSuspend()
{
    for (QMetaObject::Connection& c : m_connections)
        disconnect(c);
}

void CommandRect::onDeactivate()
{
    onSuspend();
    m_shown = false;
    repaint();
}

// Rebuilds the whole prompt from the members. It also runs after a refused entry, where it puts
// the last valid size back into the field, and after each mouse move, where it brings the Apply
// button in line with m_shown.
void CommandRect::showPrompt()
{
    PromptSink* p = panel();
    if (!p)
        return;
    const int32_t unit = Tqn::currentUnitIndex();
    const int32_t decimals = CmdStack::valueDecimals(unit);
    p->setCmdMode(true, false);
    if (PromptPanel* widget = promptPanel())
        widget->setItemsVisible(kPromptMask);
    p->setText(PromptButton, tr("Apply"));
    p->setItemEnabled(PromptButton, m_shown);
    p->setText(PromptValueLabel, tr("Width"));
    p->setText(PromptValue2Label, tr("Height"));
    p->setText(PromptUnits, Tqn::currentUnitName());
    p->setText(PromptUnits2, Tqn::currentUnitName());
    p->setDoubleValue(Tqn::toDisplayUnit(m_width), decimals, 0);
    p->setDoubleValue(Tqn::toDisplayUnit(m_height), decimals, 1);
    // setDoubleValue shows the fields; the mask decides the rest.
    if (PromptPanel* widget = promptPanel())
        widget->setItemsVisible(kPromptMask);
    setPromptMessage(tr("Select the origin and direction of the rectangle."));
}

void CommandRect::press(const QPoint& at)
{
    if (!m_view)
        return;
    TqnSD::MsrDataModel* m = model();
    if (!m) {
        finish();
        return;
    }
    const Ulv::Trf3 view = m_view->display().composite();
    TqnSD::MsrPickContResult pick;
    bool found = false;
    // A contour under the press wins, since it gives both an exact corner and its layer. Only when
    // that yields no corner is a layer parallel to the screen looked up and the press projected
    // onto its plane.
    if (pickAt(pick, at, TqnSD::MsrAbstractPickResult::ElementKind, false)) {
        if (const auto corner = pickLayerPoint(pick)) {
            m_corners[0] = *corner;
            m_layerIndex = pick.layerIndex();
            found = true;
        }
    }
    if (!found) {
        int32_t index = -1;
        if (m->findParallelLayer(view, index) && index >= 0 && index < m->layers().count())
            if (const auto corner = projectScreenPoint(m->layers()[index], view, at)) {
                m_corners[0] = *corner;
                m_layerIndex = index;
                found = true;
            }
    }
    // Up to here a failed press has changed no member, so a rectangle already shown stays as it
    // was.
    if (!found) {
        errorBox(tr("No Suitable Layer"), tr("No layer is properly aligned with the screen.\nRotate the view first."));
        return;
    }
    m_pressPos = at;
    // A new origin has no side yet, so the preview and Apply are off until a mouse move has
    // computed the corners.
    m_shown = false;
    showPrompt();
    repaint();
}

void CommandRect::mouseMoveEvent(QMouseEvent* event)
{
    if (!event || !m_view)
        return;
    const QPoint at = event->position().toPoint();
    guarded([&] {
        // The corners come before the prompt, because showPrompt enables Apply from the m_shown
        // that computeCorners sets.
        computeCorners(at);
        repaint();
        showPrompt();
    });
}

void CommandRect::computeCorners(const QPoint& at)
{
    TqnSD::MsrDataModel* m = model();
    if (!m || m_layerIndex < 0 || m_layerIndex >= m->layers().count())
        return;
    const Ulv::Trf3 view = m_view->display().composite();
    const TqnSD::MsrLayer& layer = m->layers()[m_layerIndex];
    // Both screen positions are projected with the present view and serve only to tell the
    // direction. The press position is used instead of the origin corner because a picked corner
    // can lie a little away from where the press was.
    const auto from = projectScreenPoint(layer, view, m_pressPos);
    const auto to = projectScreenPoint(layer, view, at);
    // Seen edge-on the drag tells no side; the corners stay as they were.
    if (!from || !to)
        return;
    const Ulv::Vec3& c0 = m_corners[0];
    // The drag chooses the side, never the size. With the origin at (10, 20), width 100 and height
    // 50, a drag to smaller x and larger y gives x2 = -90 and y2 = 70, so the corners are (10,
    // 20), (-90, 20), (-90, 70) and (10, 70). No movement along an axis counts as the negative
    // side.
    const double x2 = to->x > from->x ? c0.x + m_width : c0.x - m_width;
    const double y2 = to->y > from->y ? c0.y + m_height : c0.y - m_height;
    m_corners[1] = Ulv::Vec3(x2, c0.y, c0.z);
    m_corners[2] = Ulv::Vec3(x2, y2, c0.z);
    m_corners[3] = Ulv::Vec3(c0.x, y2, c0.z);
    m_shown = true;
    // Kept so that readSize can lay out the rectangle again on the same side after a size is
    // typed.
    m_lastMovePos = at;
}

void CommandRect::paint(QPainter* painter)
{
    if (!painter || !m_shown || !model() || !m_view)
        return;
    Ulv::Trf3 toScreen = m_view->display().composite();
    // The corners are in the layer's plane, so toScreen has to include the plane's transformation
    // before they can be drawn. When layerToScreen reports failure, nothing is drawn.
    TqnSD::MsrDataModel* m = model();
    if (m_layerIndex >= 0 && m_layerIndex < m->layers().count()
        && !m_view->layerToScreen(m->layers()[m_layerIndex].planeTransformation(), toScreen))
        return;
    const QPen saved = painter->pen();
    QPen pen(saved);
    pen.setColor(Tqn::previewPen(Tqn::PreviewPen::PickedPoint).color());
    painter->setPen(pen);
    for (int32_t i = 0; i < 4; ++i) {
        const Ulv::Vec3 a = toScreen * m_corners[i];
        const Ulv::Vec3 b = toScreen * m_corners[(i + 1) % 4];
        painter->drawLine(QPointF(a.x, a.y), QPointF(b.x, b.y));
    }
    painter->setPen(saved);
}

bool CommandRect::readSize(int32_t field, double& target, const char* key)
{
    const std::optional<double> typed = typedNumber(field);
    // A field without a number becomes 0 and is refused by the same test as a zero or negative
    // size. The negated comparison also catches NaN.
    const double mm = typed ? *typed * Tqn::unitToMm(Tqn::currentUnitIndex()) : 0.0;
    if (!(mm > 0.0) || !std::isfinite(mm)) {
        errorBox(tr("Create Rectangle"), field == 0 ? tr("Width must be > 0.0") : tr("Height must be > 0.0"));
        showPrompt();
        return false;
    }
    // The member is set before computeCorners runs, which reads it to resize the rectangle on
    // show.
    target = mm;
    QSettings().setValue(QLatin1String(key), mm);
    if (m_shown) {
        computeCorners(m_lastMovePos);
        repaint();
    }
    return true;
}

void CommandRect::widthEdited()
{
    guarded([&] { readSize(0, m_width, kWidthKey); });
}

void CommandRect::heightEdited()
{
    guarded([&] { readSize(1, m_height, kHeightKey); });
}

void CommandRect::createRect()
{
    guarded([&] {
        TqnSD::MsrDataModel* m = model();
        // The button is enabled only while a rectangle is shown; a stray click does nothing.
        if (!m || !m_shown || m_layerIndex < 0 || m_layerIndex >= m->layers().count())
            return;
        const int32_t layerIndex = m_layerIndex;
        TqnSD::MsrEditTransaction edit(*m);
        const TqnSD::EditResult result
            = edit.run(layerIndex, TqnSD::MsrEditTransaction::LayerChanged, [&](TqnSD::MsrEditTransaction& tx) {
                  TqnSD::MsrDataModel& md = tx.model();
                  TqnSD::MsrLayer& layer = md.layers()[layerIndex];
                  bool content = false;
                  // In single-plane mode content in any layer counts, so an empty layer keeps its
                  // origin as soon as another layer holds something. The test comes before
                  // addDrawnPoly, so the new poly cannot influence it.
                  if (md.singlePlane()) {
                      for (int32_t l = 0; l < md.layers().count() && !content; ++l)
                          content = layerHasContent(md.layers()[l]);
                  }
                  else {
                      content = layerHasContent(layer);
                  }
                  TqnSD::MsrPoly* poly = addDrawnPoly(md, layer);
                  if (!poly)
                      throw Ulv::IllegalStateException("CommandRect::createRect");
                  if (!poly->contour())
                      poly->setContour(new Ulv::Contour());
                  // The shift below works on a copy; m_corners stays in the coordinates of the
                  // plane before the move.
                  std::array<Ulv::Vec3, 4> c = m_corners;
                  if (!content) {
                      // An empty layer gets its origin at the rectangle's lower-left corner, axes
                      // unchanged; the rectangle is expressed in the moved plane.
                      const double ox = std::min({ c[0].x, c[1].x, c[2].x, c[3].x });
                      const double oy = std::min({ c[0].y, c[1].y, c[2].y, c[3].y });
                      Ulv::Trf3 moved = layer.planeTransformation();
                      // Subtracting the offset from the translation lowers every plane coordinate
                      // by the same amount, and the corners are lowered to match, so the rectangle
                      // keeps its place in space. With corners from (-80, -20) to (20, 30), ox is
                      // -80 and oy is -20, and the rectangle then runs from (0, 0) to (100, 50).
                      moved.m[0][3] -= ox;
                      moved.m[1][3] -= oy;
                      layer.setProjection(layer.planeMode(), moved, layer.isZFlipped());
                      layer.setProjectionDirty(false);
                      for (Ulv::Vec3& p : c) {
                          p.x -= ox;
                          p.y -= oy;
                      }
                  }
                  // Consecutive entries are the ends of one line, so each line starts where the
                  // previous one ended. The repeated 3 closes the outline.
                  const int32_t order[5] = { 3, 2, 1, 0, 3 };
                  for (int32_t i = 0; i < 4; ++i) {
                      Ulv::Elem_Line line(c[order[i]], c[order[i + 1]]);
                      line.update();
                      poly->contour()->appendElement(line);
                  }
                  poly->contour()->update(1e-4);
                  tx.touch(layerIndex, layer.count() - 1);
                  return TqnSD::EditResult::Done;
              });
        (void)result;
        updateEditButtons();
        // Clearing this disables Apply through showPrompt, and a further click adds no second copy
        // until the corners are computed again.
        m_shown = false;
        showPrompt();
        repaint();
    });
}

} // namespace FieldCommands
