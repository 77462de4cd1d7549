/*
 * Keeps the inserted contours in m_pending, a layer outside the model, until Apply copies it in.
 * m_step drives the command: onActivate() runs the dialog, press() collects the location and
 * direction picks, and place() turns them into the layer's plane transformation. The move and
 * rotate buttons then change that transformation, while the contours keep the coordinates the
 * dialog gave them. paint() draws with the same transformation, so the preview shows the placement
 * that Apply inserts.
 */
#include "commands/CommandInsertFile.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QPainter>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>

#include <cmath>
#include <numbers>

#include "commands/CmdStack.h"
#include "commands/CutoutLayer.h"
#include "commands/InsertFileDialog.h"
#include "commands/PromptSink.h"
#include "core/InsertPanels.h"
#include "drawing/DrawingFrame.h"
#include "drawing/PointMarker.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrInfo.h"
#include "measurement/MsrUndo.h"
#include "paint/PreviewPens.h"

namespace FieldCommands {

namespace {
namespace insert_file_command {

QString tr(const char* text)
{
    return QCoreApplication::translate("CommandInsertFile", text);
}

// The matrix, given row by row, turns by angle about the origin and then shifts by (x, y). With x
// = 2, y = 3 and 90 degrees the point (1, 0) goes to (2, 4).
Ulv::Trf3 moveAndTurn(double x, double y, double angle)
{
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    return Ulv::Trf3(c, -s, 0, x, s, c, 0, y, 0, 0, 1, 0);
}

std::optional<InsertedFile> runDialog(QWidget* view, Tqn::Ipc::ServiceProxies* services, CommandWindow* window)
{
    InsertFileDialog dialog(view, services, window);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    InsertedFile file;
    file.baseName = dialog.fileBaseName();
    file.contours = dialog.referencedContours();
    return file;
}

} // namespace insert_file_command
} // namespace

CommandInsertFile::CommandInsertFile(CmdStack* stack, Tqn::Ipc::ServiceProxies* services)
    : DrawingCommand(stack, services)
{
    // The default source, which setSource() replaces. The window is asked for when the dialog
    // runs, and this-> is needed because the constructor's parameter hides stack().
    m_source
        = [this](QWidget* view) { return insert_file_command::runDialog(view, m_services, this->stack()->window()); };
}

CommandInsertFile::~CommandInsertFile()
{
    // The slots use members that are gone before QObject's own destructor would cut the
    // connections, so they are cut here.
    connectPanel(false);
}

void CommandInsertFile::setPanel(FieldCore::InsertFilePanel* panel)
{
    // Cuts the buttons of the previous panel; the new one gets its connections at the next
    // onResume().
    connectPanel(false);
    m_panel = panel;
}

FieldCore::InsertFilePanel* CommandInsertFile::insertPanel()
{
    if (!m_panel && m_view)
        m_panel = m_view->window()->findChild<FieldCore::InsertFilePanel*>(QStringLiteral("insertFilePanel"));
    return m_panel;
}

void CommandInsertFile::connectPanel(bool on)
{
    // Old connections go first on both paths. Otherwise a second call with true would link each
    // button twice, and one click would move or turn by two steps.
    for (const QMetaObject::Connection& c : m_connections)
        QObject::disconnect(c);
    m_connections.clear();
    if (!on || !m_panel)
        return;
    FieldCore::InsertFilePanelForm& f = m_panel->form();
    using C = CommandInsertFile;
    const auto link = [&](QPushButton* b, void (C::*slot)()) {
        m_connections.push_back(connect(b, &QPushButton::clicked, this, slot));
    };
    link(f.continueButton, &C::onContinueButton_clicked);
    link(f.applyButton, &C::onApplyButton_clicked);
    link(f.apply2Button, &C::onApplyButton_clicked);
    link(f.moveButton, &C::onMoveButton_clicked);
    link(f.rotateButton, &C::onRotateButton_clicked);
    link(f.rotateCwButton, &C::onRotateCwButton_clicked);
    link(f.rotateCcwButton, &C::onRotateCcwButton_clicked);
    link(f.moveLeftButton, &C::onMoveLeftButton_clicked);
    link(f.moveRightButton, &C::onMoveRightButton_clicked);
    link(f.moveUpButton, &C::onMoveUpButton_clicked);
    link(f.moveDownButton, &C::onMoveDownButton_clicked);
}

void CommandInsertFile::refreshPanel()
{
    if (PromptSink* p = panel())
        p->setPanelVisible(false);
    FieldCore::InsertFilePanel* p = insertPanel();
    if (!p)
        return;
    if (m_step == ReferencePoints) {
        QString text;
        // The text follows the picks: no location, both points, or the location alone. After both
        // are set, a further tap starts again with a new location.
        if (!m_location.isValid())
            text = insert_file_command::tr("Select the first reference point for location.");
        else if (m_direction.isValid())
            text = insert_file_command::tr("Press 'Next' to confirm or reselect the first reference point.");
        else
            text = insert_file_command::tr("Select the second reference point for direction.");
        p->form().referencePointsPromptLabel->setText(text);
    }
    p->form().stackedWidget->setCurrentIndex(m_step == Moving ? FieldCore::InsertFilePanel::kMovePage
            : m_step == Rotating                              ? FieldCore::InsertFilePanel::kRotatePage
                                                              : FieldCore::InsertFilePanel::kReferencePointsPage);
    p->show();
}

void CommandInsertFile::hidePanel()
{
    if (FieldCore::InsertFilePanel* p = insertPanel())
        p->hide();
}

void CommandInsertFile::onActivate()
{
    // Set before the dialog opens, because paint() draws nothing in this step and m_pending may
    // still hold an earlier insertion.
    m_step = ChoosingFile;
    if (!takeViewWithModel())
        return;
    m_location.setModel(model());
    m_direction.setModel(model());
    m_location.clear();
    m_direction.clear();
    std::optional<InsertedFile> file = m_source ? m_source(m_view) : std::nullopt;
    // The model is checked again because the modal dialog runs its own event loop, in which other
    // things can happen. A source that gives nothing, or no contours, ends the command.
    if (!file || file->contours.empty() || !model()) {
        finish();
        return;
    }
    m_pending = std::make_unique<TqnSD::MsrLayer>(reinterpret_cast<const char16_t*>(file->baseName.utf16()));
    m_pending->setPlaneMode(TqnSD::PlaneMode5);
    for (auto& contour : file->contours) {
        TqnSD::MsrPoly* poly = addContourPoly(*model(), *m_pending);
        poly->setContour(contour.release(), false);
        poly->setContourModified(true);
    }
    m_step = ReferencePoints;
    onResume();
}

void CommandInsertFile::onSuspend()
{
    // Leaves m_step, the picks and m_pending alone, so onResume() goes on from the same point.
    connectPanel(false);
    hidePanel();
}

void CommandInsertFile::onResume()
{
    // Fills m_panel, which connectPanel() reads directly; without this call a panel found by name
    // would get no connections.
    insertPanel();
    connectPanel(true);
    refreshPanel();
    repaint();
}

void CommandInsertFile::onDeactivate()
{
    onSuspend();
}

// Puts the origin of the contours' frame on the location pick and turns its x axis towards the
// direction pick. With the picks at (100, 50) and (100, 80) in the layer the angle is 90 degrees,
// and the contour point (30, 0) lands on (100, 80). The distance between the picks does not scale
// anything.
void CommandInsertFile::place()
{
    const TqnSD::MsrLayer* layer = m_location.getLayer();
    const std::optional<Ulv::Vec3> from = pickLayerPoint(m_location);
    const std::optional<Ulv::Vec3> towardsModel = pickModelPoint(m_direction);
    if (!layer || !from || !towardsModel)
        return;
    // The direction may belong to another layer in the same plane with axes of its own, so it goes
    // through model coordinates into the location's layer before the angle is taken.
    const std::optional<Ulv::Vec3> towards = modelToLayer(*layer, *towardsModel);
    if (!towards)
        return;
    const double angle = std::atan2(towards->y - from->y, towards->x - from->x);
    Ulv::Trf3 placement;
    // moveAndTurn() leads from the contours' frame to the picked layer, but a plane transformation
    // leads from the model to the layer's frame, hence the inverse. Multiplying by the picked
    // layer's transformation makes the chain start at model coordinates.
    if (!insert_file_command::moveAndTurn(from->x, from->y, angle).invert(placement))
        return;
    placement *= layer->planeTransformation();
    m_pending->setPlaneMode(TqnSD::PlaneMode5);
    m_pending->setPlaneTransformation(placement);
}

void CommandInsertFile::press(const QPoint& at)
{
    if (m_step != ReferencePoints)
        return;
    if (!model()) {
        finish();
        return;
    }
    // Taken for the first tap and for a tap after a complete pair. A miss beeps and leaves the
    // earlier picks as they were.
    if (!m_location.isValid() || m_direction.isValid()) {
        TqnSD::MsrPickContResult pick;
        if (!pickAt(pick, at)) {
            warnBeep();
            refreshPanel();
            return;
        }
        m_location = pick;
        m_direction.clear();
    }
    else {
        TqnSD::MsrPickContResult pick;
        if (!pickAt(pick, at)) {
            warnBeep();
            refreshPanel();
            return;
        }
        const std::optional<Ulv::Vec3> a = pickModelPoint(m_location);
        const std::optional<Ulv::Vec3> b = pickModelPoint(pick);
        // Points this close give no usable direction. Both picks are dropped, so the next tap sets
        // a location again.
        if (!a || !b || a->distance(*b) < 1e-4) {
            m_location.clear();
            m_direction.clear();
        }
        else if (!pick.getLayer() || !m_location.getLayer()
            || !pick.getLayer()->isSamePlane(m_location.getLayer()->planeTransformation())) {
            // The location stays, so the next tap can try another direction.
            m_direction.clear();
            errorBox(insert_file_command::tr("Single Plane Only"),
                insert_file_command::tr("The elements must lie in the same plane."));
            return;
        }
        else {
            m_direction = pick;
            place();
        }
    }
    refreshPanel();
    repaint();
}

void CommandInsertFile::onContinueButton_clicked()
{
    guarded([&] {
        if (!m_location.isValid() || !m_direction.isValid()) {
            warningBox(insert_file_command::tr("No Reference Points"),
                insert_file_command::tr("Select the two reference points."));
            return;
        }
        m_step = Moving;
        refreshPanel();
        repaint();
    });
}

void CommandInsertFile::onMoveButton_clicked()
{
    guarded([&] {
        m_step = Moving;
        refreshPanel();
    });
}

void CommandInsertFile::onRotateButton_clicked()
{
    guarded([&] {
        m_step = Rotating;
        refreshPanel();
    });
}

void CommandInsertFile::move(double dx, double dy)
{
    Ulv::Trf3 t = m_pending->planeTransformation();
    // The transformation leads from the model to the layer, so lowering its offset moves the
    // contours the other way, by +dx along the layer's x axis. With unturned axes, an offset of 10
    // and dx = 2, the offset becomes 8 and a contour point at x = 0 goes from model x = -10 to -8.
    t.m[0][3] -= dx;
    t.m[1][3] -= dy;
    m_pending->setPlaneTransformation(t);
    repaint();
}

// Turns the contours about the middle of their common bounding box. A positive angle turns them
// clockwise with y pointing up, because the matrix acts on the model-to-layer side. About the
// centre (10, 0), 90 degrees takes a contour point from (11, 0) to (10, -1) in the layer's frame
// before the turn.
void CommandInsertFile::turn(double degrees)
{
    const double angle = degrees * std::numbers::pi / 180.0;
    const Ulv::Rect_Ax box = [&] {
        Ulv::Rect_Ax b;
        for (int32_t k = 0; k < m_pending->count(); ++k)
            if (const Ulv::Contour* c = m_pending->polyAt(k) ? m_pending->polyAt(k)->contour() : nullptr)
                if (!c->isEmpty())
                    b.extend(static_cast<const Ulv::Rect_Ax&>(*c));
        return b;
    }();
    // With no filled contour the box is invalid and the turn is about the frame's origin.
    const double cx = box.valid ? (box.minCorner.x + box.maxCorner.x) / 2.0 : 0.0;
    const double cy = box.valid ? (box.minCorner.y + box.maxCorner.y) / 2.0 : 0.0;
    Ulv::Trf3 t = insert_file_command::moveAndTurn(cx, cy, angle);
    // The factors apply from right to left: model to layer, centre to origin, turn, and back to
    // the centre.
    t *= Ulv::Trf3(1, 0, 0, -cx, 0, 1, 0, -cy, 0, 0, 1, 0);
    t *= m_pending->planeTransformation();
    m_pending->setPlaneTransformation(t);
    repaint();
}

void CommandInsertFile::onRotateCwButton_clicked()
{
    guarded([&] {
        if (FieldCore::InsertFilePanel* p = insertPanel())
            turn(p->angle());
    });
}

void CommandInsertFile::onRotateCcwButton_clicked()
{
    guarded([&] {
        if (FieldCore::InsertFilePanel* p = insertPanel())
            turn(-p->angle());
    });
}

void CommandInsertFile::onMoveLeftButton_clicked()
{
    guarded([&] {
        if (FieldCore::InsertFilePanel* p = insertPanel())
            move(-p->move(), 0.0);
    });
}

void CommandInsertFile::onMoveRightButton_clicked()
{
    guarded([&] {
        if (FieldCore::InsertFilePanel* p = insertPanel())
            move(p->move(), 0.0);
    });
}

void CommandInsertFile::onMoveUpButton_clicked()
{
    guarded([&] {
        if (FieldCore::InsertFilePanel* p = insertPanel())
            move(0.0, p->move());
    });
}

void CommandInsertFile::onMoveDownButton_clicked()
{
    guarded([&] {
        if (FieldCore::InsertFilePanel* p = insertPanel())
            move(0.0, -p->move());
    });
}

void CommandInsertFile::onApplyButton_clicked()
{
    guarded([&] {
        TqnSD::MsrDataModel* m = model();
        if (!m || (m_step != Moving && m_step != Rotating))
            return;
        const int32_t index = m->layers().count();
        m->undoStack().runStep(*m, index, 0, [&] {
            // A copy goes into the model, so m_pending remains for paint() and pendingLayer();
            // release() then passes the copy on to the layer list.
            auto copy = std::make_unique<TqnSD::MsrLayer>(*m_pending);
            copy->setProjectionDirty(false);
            for (int32_t k = 0; k < copy->count(); ++k)
                if (TqnSD::MsrPoly* poly = copy->polyAt(k))
                    poly->setContourOutdated(false);
            m->layers().insert(index, copy.release(), true, true);
            m->info().setOtherChanged(true);
            return true;
        });
        updateEditButtons();
        finish();
        onDeactivate();
    });
}

void CommandInsertFile::paint(QPainter* painter)
{
    guarded([&] {
        if (!painter || !m_view || m_step == ChoosingFile)
            return;
        // The identity stands for model coordinates, in which the picked points are given. Both
        // early returns come before save(), so save() and restore() stay paired.
        Ulv::Trf3 toScreen;
        if (!m_view->layerToScreen(Ulv::Trf3(), toScreen))
            return;
        painter->save();
        const std::optional<Ulv::Vec3> a = m_location.isValid() ? pickModelPoint(m_location) : std::nullopt;
        const std::optional<Ulv::Vec3> b = m_direction.isValid() ? pickModelPoint(m_direction) : std::nullopt;
        if (m_step == ReferencePoints) {
            painter->setPen(Tqn::previewPen(Tqn::PreviewPen::PickedMark));
            for (const auto& p : { a, b })
                if (p) {
                    const Ulv::Vec3 s = toScreen * *p;
                    FieldDrawing::drawPointMarker(painter, static_cast<int32_t>(s.x), static_cast<int32_t>(s.y), 0);
                }
            if (a && b) {
                const Ulv::Vec3 sa = toScreen * *a;
                const Ulv::Vec3 sb = toScreen * *b;
                const double length = std::hypot(sb.x - sa.x, sb.y - sa.y);
                // A shorter arrow has no room for its head, and the test also keeps a zero length
                // out of the divisions.
                if (length > 20.0) {
                    const double rx = (sb.x - sa.x) / length;
                    const double ry = (sb.y - sa.y) / length;
                    painter->setPen(Tqn::previewPen(Tqn::PreviewPen::DirectionArrow));
                    const QPointF base(sb.x - 20.0 * rx, sb.y - 20.0 * ry);
                    painter->drawLine(QPointF(sa.x, sa.y), base);
                    // The head is 20 pixels long and 15 wide. For an arrow from (0, 0) to (100, 0)
                    // the base is (80, 0) and the corners are (80, 7.5) and (80, -7.5).
                    const QPointF head[3] = { QPointF(base.x() - 7.5 * ry, base.y() + 7.5 * rx), QPointF(sb.x, sb.y),
                        QPointF(base.x() + 7.5 * ry, base.y() - 7.5 * rx) };
                    painter->drawPolygon(head, 3);
                }
            }
        }
        if (a && b) {
            painter->setPen(Tqn::previewPen(Tqn::PreviewPen::PickedPoint));
            for (int32_t k = 0; k < m_pending->count(); ++k)
                if (const Ulv::Contour* c = m_pending->polyAt(k) ? m_pending->polyAt(k)->contour() : nullptr)
                    m_view->paintContourOutline(painter, *c, m_pending->planeTransformation());
        }
        painter->restore();
    });
}

} // namespace FieldCommands
