#include "commands/CommandInsertCutout.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QSettings>
#include <QtGui/QPainter>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>

#include <cmath>
#include <numbers>

#include "base/geometry/ElemArc.h"
#include "base/geometry/ElemLine.h"
#include "base/text/Units.h"
#include "commands/CmdStack.h"
#include "commands/PromptPanel.h"
#include "commands/PromptSink.h"
#include "core/InsertPanels.h"
#include "drawing/DrawingFrame.h"
#include "drawing/PointMarker.h"
#include "drawing/SelectLibraryItemDialog.h"
#include "kit/LineEdit.h"
#include "library/FieldKeys.h"
#include "library/Library.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrInfo.h"
#include "measurement/MsrUndo.h"
#include "paint/PreviewPens.h"

namespace FieldCommands {

namespace {
namespace insert_cutout {

constexpr double kPi = std::numbers::pi;

// The affine map of the plane: rotation by angle about z, then the move by (tx, ty).
Ulv::Trf3 turnThenMove(double angle, double tx, double ty)
{
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    return Ulv::Trf3(c, -s, 0, tx, s, c, 0, ty, 0, 0, 1, 0);
}

[[maybe_unused]] Ulv::Trf3 toTrf3(const Ulv::Trf2& t)
{
    return Ulv::Trf3(t.m[0][0], t.m[0][1], 0, t.m[0][2], t.m[1][0], t.m[1][1], 0, t.m[1][2], 0, 0, 1, 0);
}

Ulv::Trf2 compose(const Ulv::Trf2& a, const Ulv::Trf2& b)
{
    // a after b
    Ulv::Trf2 r;
    for (int i = 0; i < 2; ++i) {
        for (int j = 0; j < 2; ++j)
            r.m[i][j] = a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j];
        r.m[i][2] = a.m[i][0] * b.m[0][2] + a.m[i][1] * b.m[1][2] + a.m[i][2];
    }
    return r;
}

Ulv::Trf2 rotation2(double angle)
{
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    return Ulv::Trf2(c, -s, 0, s, c, 0);
}

// The model-to-screen mapping of the view.
std::optional<Ulv::Trf3> modelToScreen(const FieldDrawing::DrawingFrame* view)
{
    Ulv::Trf3 t;
    if (!view || !view->layerToScreen(Ulv::Trf3(), t))
        return std::nullopt;
    return t;
}

QPointF screen(const Ulv::Trf3& t, const Ulv::Vec3& p)
{
    const Ulv::Vec3 s = t * p;
    return QPointF(s.x, s.y);
}

QString tr(const char* context, const char* text)
{
    return QCoreApplication::translate(context, text);
}

} // namespace insert_cutout
} // namespace

std::optional<ChosenCutout> chooseLibraryCutout(QWidget* parent)
{
    const Tqn::LibraryId id = FieldDrawing::SelectLibraryItemDialog::selectCutout(parent);
    if (id == Tqn::LibraryId {})
        return std::nullopt;
    const std::shared_ptr<Tqn::Library> library = Tqn::Library::openActiveLibrary();
    if (!library)
        return std::nullopt;
    ChosenCutout chosen;
    chosen.item = library->cutoutItem(id, &chosen.contours);
    if (chosen.item.id == Tqn::LibraryId {})
        return std::nullopt;
    return chosen;
}

// ---- from a base line

CommandInsertCutoutFromBaseline::CommandInsertCutoutFromBaseline(CmdStack* stack, Tqn::Ipc::ServiceProxies* services)
    : DrawingCommand(stack, services)
    , m_chooser(chooseLibraryCutout)
{
}

CommandInsertCutoutFromBaseline::~CommandInsertCutoutFromBaseline()
{
    connectPanel(false);
}

void CommandInsertCutoutFromBaseline::setPanel(FieldCore::InsertCutoutPanel* panel)
{
    connectPanel(false);
    m_panel = panel;
}

FieldCore::InsertCutoutPanel* CommandInsertCutoutFromBaseline::insertPanel()
{
    if (!m_panel && m_view)
        m_panel = m_view->window()->findChild<FieldCore::InsertCutoutPanel*>(QStringLiteral("insertCutoutPanel"));
    return m_panel;
}

void CommandInsertCutoutFromBaseline::connectPanel(bool on)
{
    for (const QMetaObject::Connection& c : m_connections)
        QObject::disconnect(c);
    m_connections.clear();
    if (!on || !m_panel)
        return;
    FieldCore::InsertCutoutPanelForm& f = m_panel->form();
    using C = CommandInsertCutoutFromBaseline;
    m_connections.push_back(connect(f.continueButton, &QPushButton::clicked, this, &C::onContinueButton_clicked));
    m_connections.push_back(connect(f.applyButton, &QPushButton::clicked, this, &C::onApplyButton_clicked));
    m_connections.push_back(connect(f.moveLeftButton, &QPushButton::clicked, this, &C::onMoveLeftButton_clicked));
    m_connections.push_back(connect(f.moveRightButton, &QPushButton::clicked, this, &C::onMoveRightButton_clicked));
    m_connections.push_back(connect(f.flipButton, &QPushButton::clicked, this, &C::onFlipButton_clicked));
    m_connections.push_back(connect(f.offsetEdit, &QLineEdit::textChanged, this, &C::onOffsetText_changed));
}

void CommandInsertCutoutFromBaseline::showPanel()
{
    if (PromptSink* p = panel())
        p->setPanelVisible(false);
    if (FieldCore::InsertCutoutPanel* p = insertPanel()) {
        p->form().stackedWidget->setCurrentIndex(m_state == Positioning ? FieldCore::InsertCutoutPanel::kCenterlinePage
                                                                        : FieldCore::InsertCutoutPanel::kBaselinePage);
        p->show();
    }
}

void CommandInsertCutoutFromBaseline::hidePanel()
{
    if (FieldCore::InsertCutoutPanel* p = insertPanel())
        p->hide();
}

void CommandInsertCutoutFromBaseline::onActivate()
{
    m_state = NoBaseline;
    m_offset = 0.0;
    m_baseStart = m_baseEnd = Ulv::Vec3();
    m_centreShown = false;
    if (!takeViewWithModel())
        return;
    std::optional<ChosenCutout> chosen = m_chooser ? m_chooser(m_view) : std::nullopt;
    if (!chosen || !model()) {
        finish();
        return;
    }
    m_cutout = std::make_unique<CutoutLayer>(chosen->item, chosen->contours, *model());
    m_cutout->layer().setPlaneTransformation(Ulv::Trf3());
    onResume();
}

void CommandInsertCutoutFromBaseline::onSuspend()
{
    connectPanel(false);
    hidePanel();
}

void CommandInsertCutoutFromBaseline::onResume()
{
    insertPanel();
    connectPanel(true);
    showPanel();
    repaint();
}

void CommandInsertCutoutFromBaseline::onDeactivate()
{
    onSuspend();
    if (clearHighlight())
        repaint();
}

void CommandInsertCutoutFromBaseline::setPlacement(const Ulv::Trf3& t)
{
    // A detached layer takes the plane as it is; kind 5 is the projection of a given plane.
    m_cutout->layer().setPlaneMode(TqnSD::PlaneMode5);
    m_cutout->layer().setPlaneTransformation(t);
}

void CommandInsertCutoutFromBaseline::moveCutout(double dx, double dy)
{
    if (!m_cutout)
        return;
    Ulv::Trf3 t = m_cutout->layer().planeTransformation();
    t.m[0][3] -= dx;
    t.m[1][3] -= dy;
    setPlacement(t);
    repaint();
}

void CommandInsertCutoutFromBaseline::press(const QPoint& at)
{
    if (!model() || !m_cutout) {
        finish();
        return;
    }
    TqnSD::MsrPickContResult pick;
    if (!pickAt(pick, at)) {
        warnBeep();
        return;
    }
    if (m_state == Positioning) {
        const std::optional<Ulv::Vec3> point = pickModelPoint(pick);
        if (!point) {
            warnBeep();
            return;
        }
        m_centre = *point;
        m_centreShown = true;
        const Ulv::Vec3 inCutout = m_cutout->layer().planeTransformation() * *point;
        moveCutout(inCutout.x, 0.0);
        return;
    }
    const Ulv::Elem* element = pick.element();
    const TqnSD::MsrLayer* layer = pick.getLayer();
    if (!element || !element->isLine() || !layer) {
        warnBeep();
        errorBox(insert_cutout::tr("CommandInsertCutoutFromBaseline", "Invalid Element"),
            insert_cutout::tr("CommandInsertCutoutFromBaseline", "You have to select a line."));
        return;
    }
    const Ulv::Vec3& s = element->getStartPnt();
    const Ulv::Vec3& e = element->getEndPnt();
    const std::optional<Ulv::Vec3> startModel = layerToModel(*layer, s);
    const std::optional<Ulv::Vec3> endModel = layerToModel(*layer, e);
    const double dx0 = e.x - s.x;
    const double dy0 = e.y - s.y;
    const double length = std::hypot(dx0, dy0);
    if (!startModel || !endModel || !(length > 1e-9)) {
        warnBeep();
        errorBox(insert_cutout::tr("CommandInsertCutoutFromBaseline", "Invalid Element"),
            insert_cutout::tr("CommandInsertCutoutFromBaseline", "You have to select a line."));
        return;
    }
    m_baseStart = *startModel;
    m_baseEnd = *endModel;
    FieldCore::InsertCutoutPanel* p = insertPanel();
    const double offset = p ? p->offset() : 0.0;
    const double dx = dx0 / length;
    const double dy = dy0 / length;
    const double mx = (s.x + e.x) / 2.0 + offset * -dy;
    const double my = (s.y + e.y) / 2.0 + offset * dx;
    Ulv::Trf3 inverse;
    if (!insert_cutout::turnThenMove(std::atan2(dy, dx), mx, my).invert(inverse))
        return;
    inverse *= layer->planeTransformation();
    setPlacement(inverse);
    m_offset = offset;
    m_state = Offsetting;
    repaint();
}

void CommandInsertCutoutFromBaseline::onOffsetText_changed(const QString&)
{
    guarded([&] {
        if (m_state != Offsetting || !insertPanel())
            return;
        const double next = m_panel->offset();
        moveCutout(0.0, next - m_offset);
        m_offset = next;
    });
}

void CommandInsertCutoutFromBaseline::onFlipButton_clicked()
{
    guarded([&] {
        if (!m_cutout || !insertPanel())
            return;
        const double off = m_panel->offset();
        // The half turn about the foot point (0, -off) on the base line.
        Ulv::Trf3 flipped(-1, 0, 0, 0, 0, -1, 0, -2.0 * off, 0, 0, 1, 0);
        flipped *= m_cutout->layer().planeTransformation();
        setPlacement(flipped);
        std::swap(m_baseStart, m_baseEnd);
        repaint();
    });
}

void CommandInsertCutoutFromBaseline::onContinueButton_clicked()
{
    guarded([&] {
        if (m_state == NoBaseline) {
            errorBox(insert_cutout::tr("CommandInsertCutoutFromBaseline", "No Baseline Selected"),
                insert_cutout::tr("CommandInsertCutoutFromBaseline",
                    "You need to select the baseline where the cutout will be placed on."));
            return;
        }
        m_state = Positioning;
        showPanel();
        repaint();
    });
}

void CommandInsertCutoutFromBaseline::onMoveLeftButton_clicked()
{
    guarded([&] {
        if (m_state != Positioning || !insertPanel())
            return;
        m_centreShown = false;
        moveCutout(-m_panel->move(), 0.0);
    });
}

void CommandInsertCutoutFromBaseline::onMoveRightButton_clicked()
{
    guarded([&] {
        if (m_state != Positioning || !insertPanel())
            return;
        m_centreShown = false;
        moveCutout(m_panel->move(), 0.0);
    });
}

void CommandInsertCutoutFromBaseline::onApplyButton_clicked()
{
    guarded([&] {
        TqnSD::MsrDataModel* m = model();
        if (!m || !m_cutout || m_state == NoBaseline)
            return;
        const int32_t index = m->layers().count();
        m->undoStack().runStep(*m, index, 0, [&] {
            m_cutout->insertInto(*m, index);
            m->info().setOtherChanged(true);
            return true;
        });
        updateEditButtons();
        hidePanel();
        finish();
        onDeactivate();
    });
}

void CommandInsertCutoutFromBaseline::paint(QPainter* painter)
{
    guarded([&] {
        if (!painter || m_state == NoBaseline || !m_cutout)
            return;
        const std::optional<Ulv::Trf3> view = insert_cutout::modelToScreen(m_view);
        if (!view)
            return;
        painter->save();
        if (m_state == Offsetting) {
            painter->setPen(Tqn::previewPen(Tqn::PreviewPen::PickedMark));
            painter->drawLine(insert_cutout::screen(*view, m_baseStart), insert_cutout::screen(*view, m_baseEnd));
        }
        else {
            if (m_centreShown) {
                const QPointF c = insert_cutout::screen(*view, m_centre);
                FieldDrawing::drawPointMarker(painter, static_cast<int32_t>(c.x()), static_cast<int32_t>(c.y()), 0);
            }
            // The distances along the base line from its ends to the cutout's axis, in the
            // cutout's frame.
            Ulv::Trf3 fromCutout;
            if (m_cutout->layer().planeTransformation().invert(fromCutout)) {
                Ulv::Trf3 t = *view;
                t *= fromCutout;
                const Ulv::Vec3 s = m_cutout->layer().planeTransformation() * m_baseStart;
                const Ulv::Vec3 e = m_cutout->layer().planeTransformation() * m_baseEnd;
                painter->setPen(Tqn::previewPen(Tqn::PreviewPen::PickedReference));
                const auto line = [&](double x1, double y1, double x2, double y2) {
                    painter->drawLine(
                        insert_cutout::screen(t, Ulv::Vec3(x1, y1, 0)), insert_cutout::screen(t, Ulv::Vec3(x2, y2, 0)));
                };
                line(0, -20, 0, -m_offset - 50);
                const auto dimension = [&](const Ulv::Vec3& end) {
                    line(end.x, end.y - 10, end.x, end.y - 50);
                    line(0, -m_offset - 30, end.x, end.y - 30);
                    const QPointF mid = insert_cutout::screen(t, Ulv::Vec3(end.x / 2.0, end.y - 30, 0));
                    const QString text = Tqn::formatLength(std::abs(end.x));
                    painter->drawText(QRectF(mid.x() - 60, mid.y() + 5, 120, 20), Qt::AlignCenter, text);
                };
                if (e.x >= 0.0)
                    dimension(s);
                if (s.x <= 0.0)
                    dimension(e);
            }
        }
        painter->restore();
        m_cutout->paint(painter, *view);
    });
}

// ---- from a centre line

CommandInsertCutoutFromCenterline::CommandInsertCutoutFromCenterline(
    CmdStack* stack, Tqn::Ipc::ServiceProxies* services)
    : DrawingCommand(stack, services)
    , m_chooser(chooseLibraryCutout)
{
}

CommandInsertCutoutFromCenterline::~CommandInsertCutoutFromCenterline()
{
    for (const QMetaObject::Connection& c : m_connections)
        QObject::disconnect(c);
}

void CommandInsertCutoutFromCenterline::reset()
{
    if (m_cutout) {
        m_cutout->layer().setPlaneMode(TqnSD::PlaneMode5);
        m_cutout->layer().setPlaneTransformation(Ulv::Trf3());
    }
    m_rotation = 0.0;
    m_placement = Ulv::Trf2();
    m_centrePick.clear();
    m_basePick.clear();
    clearHighlight();
}

void CommandInsertCutoutFromCenterline::onActivate()
{
    if (!takeViewWithModel())
        return;
    std::optional<ChosenCutout> chosen = m_chooser ? m_chooser(m_view) : std::nullopt;
    if (!chosen || !model()) {
        finish();
        return;
    }
    m_cutout = std::make_unique<CutoutLayer>(chosen->item, chosen->contours, *model());
    m_centrePick.setModel(model());
    m_basePick.setModel(model());
    reset();
    QSettings settings;
    settings.beginGroup(QString::fromLatin1(Field::Keys::kCommandInsertCutoutFromCenterline));
    bool ok = false;
    double last = settings.value(QString::fromLatin1(Field::Keys::kLastOffset), 0.0).toDouble(&ok);
    if (!ok || !std::isfinite(last))
        last = 0.0;
    updatePrompt();
    showLength(last);
    onResume();
}

void CommandInsertCutoutFromCenterline::updatePrompt()
{
    PromptSink* p = panel();
    if (!p)
        return;
    p->setCmdMode(true, false);
    p->setText(PromptValueLabel, insert_cutout::tr("CommandInsertCutoutFromCenterline", "Offset to baseline"));
    p->setText(PromptUnits, Tqn::currentUnitName());
    p->setText(PromptButton, insert_cutout::tr("CommandInsertCutoutFromCenterline", "Apply"));
    //: e.g. Rotate 90 degrees
    p->setText(PromptButton2,
        insert_cutout::tr("CommandInsertCutoutFromCenterline", "Rotate %1").arg(QStringLiteral("90\u00B0")));
    p->setItemVisible(PromptButton, true);
    p->setItemVisible(PromptButton2, true);
    const bool centre = m_centrePick.isValid();
    p->setItemEnabled(PromptButton, centre);
    p->setItemEnabled(PromptButton2, centre);
    if (!centre)
        setPromptMessage(insert_cutout::tr("CommandInsertCutoutFromCenterline", "Step 1 / 3: Select the center line."));
    else if (!m_basePick.isValid())
        setPromptMessage(insert_cutout::tr("CommandInsertCutoutFromCenterline", "Step 2 / 3: Select the base line."));
    else
        setPromptMessage(
            insert_cutout::tr("CommandInsertCutoutFromCenterline", "Step 3 / 3: Press 'Apply' or select center line."));
}

void CommandInsertCutoutFromCenterline::onSuspend()
{
    if (clearHighlight())
        repaint();
    for (const QMetaObject::Connection& c : m_connections)
        QObject::disconnect(c);
    m_connections.clear();
}

void CommandInsertCutoutFromCenterline::onResume()
{
    updatePrompt();
    for (const QMetaObject::Connection& c : m_connections)
        QObject::disconnect(c);
    m_connections.clear();
    if (PromptPanel* p = promptPanel()) {
        using C = CommandInsertCutoutFromCenterline;
        m_connections.push_back(connect(p, &PromptPanel::buttonClicked, this, &C::selectionFinished));
        m_connections.push_back(connect(p, &PromptPanel::button2Clicked, this, &C::rotate));
        m_connections.push_back(connect(p, &PromptPanel::editingFinished, this, &C::offsetChanged));
    }
    if (m_centrePick.isValid() && !m_basePick.isValid())
        if (const std::optional<Ulv::Vec3> point = pickModelPoint(m_centrePick))
            showMarker(1, *point);
    repaint();
}

void CommandInsertCutoutFromCenterline::onDeactivate()
{
    onSuspend();
    if (PromptSink* p = panel()) {
        p->setItemVisible(PromptButton, false);
        p->setItemVisible(PromptButton2, false);
    }
    m_centrePick.clear();
    m_basePick.clear();
    m_centrePick.setModel(nullptr);
    m_basePick.setModel(nullptr);
    m_cutout.reset();
}

void CommandInsertCutoutFromCenterline::press(const QPoint& at)
{
    if (!model() || !m_cutout) {
        finish();
        return;
    }
    if (m_centrePick.isValid() && m_basePick.isValid()) {
        m_centrePick.clear();
        m_basePick.clear();
    }
    if (!m_centrePick.isValid()) {
        if (!pickAt(m_centrePick, at)) {
            m_centrePick.clear();
            warnBeep();
            return;
        }
        const Ulv::Elem* e = m_centrePick.element();
        if (!e || !e->isLine() || pickedPlaneLength(m_centrePick) < 1e-4) {
            m_centrePick.clear();
            errorBox(insert_cutout::tr("CommandInsertCutoutFromCenterline", "Insert Cutout"),
                insert_cutout::tr("CommandInsertCutoutFromCenterline", "Please select a line."));
            return;
        }
        if (const std::optional<Ulv::Vec3> point = pickModelPoint(m_centrePick))
            showMarker(1, *point);
        offsetChanged();
        repaint();
        updatePrompt();
        return;
    }
    if (!pickAt(m_basePick, at)) {
        m_basePick.clear();
        warnBeep();
        return;
    }
    const TqnSD::MsrLayer* baseLayer = m_basePick.getLayer();
    const TqnSD::MsrLayer* centreLayer = m_centrePick.getLayer();
    if (!baseLayer || !centreLayer || !baseLayer->isSamePlane(centreLayer->planeTransformation())) {
        m_basePick.clear();
        errorBox(insert_cutout::tr("CommandInsertCutoutFromCenterline", "Single Plane Only"),
            insert_cutout::tr("CommandInsertCutoutFromCenterline", "The elements must lie in the same plane."));
        return;
    }
    if (sameElement(m_basePick, m_centrePick)) {
        m_basePick.clear();
        warningBox(insert_cutout::tr("CommandInsertCutoutFromCenterline", "Insert Cutout"),
            insert_cutout::tr("CommandInsertCutoutFromCenterline", "You have selected the same element again."));
        return;
    }
    clearHighlight();
    offsetChanged();
    repaint();
    updatePrompt();
}

double CommandInsertCutoutFromCenterline::orientationAngle() const
{
    const Ulv::Elem* centre = m_centrePick.element();
    if (!centre)
        return 0.0;
    const Ulv::Vec3& a = centre->getStartPnt();
    const Ulv::Vec3& b = centre->getEndPnt();
    const double length = std::hypot(b.x - a.x, b.y - a.y);
    const double dx = length > 0.0 ? (b.x - a.x) / length : 0.0;
    const double dy = length > 0.0 ? (b.y - a.y) / length : 0.0;
    double angle
        = std::abs(dx) < Ulv::kSmallestNormal && std::abs(dy) < Ulv::kSmallestNormal ? 0.0 : std::atan2(-dx, dy);
    const TqnSD::MsrLayer* layer = m_basePick.isValid() ? m_basePick.getLayer() : nullptr;
    if (!layer)
        return angle;
    Ulv::Vec3 c = b - a;
    c.normalize();
    const Ulv::Vec3 mid = (a + b) * 0.5;
    double best = -1.0;
    for (int32_t k = 0; k < layer->count(); ++k) {
        const TqnSD::MsrPoly* poly = layer->polyAt(k);
        const Ulv::Contour* contour = poly ? poly->contour() : nullptr;
        if (!contour)
            continue;
        Ulv::ElemList::Node* const head = contour->elements().head();
        for (Ulv::ElemList::Node* n = head; n; n = n->next == head ? nullptr : n->next) {
            const Ulv::Elem* e = n->value.get();
            if (!e || e == centre)
                continue;
            Ulv::ElemIsectList hits;
            if (!e->intersectExtended(*centre, true, hits))
                continue;
            bool crosses = false;
            for (auto it = hits.begin(); !it.atEnd(); it.next())
                crosses = crosses || (it->stationThis >= e->bPar() - 1e-4 && it->stationThis <= e->endStation() + 1e-4);
            if (!crosses)
                continue;
            Ulv::Vec3 foot;
            double station = 0.0;
            double signedDistance = 0.0;
            if (!e->closestPnt(mid, 1e-4, true, foot, station, signedDistance))
                continue;
            Ulv::Vec3 u = foot - mid;
            if (!(u.length() > 0.0))
                continue;
            u.normalize();
            const double score = std::abs(u.dot(c));
            if (score > best) {
                best = score;
                angle = std::atan2(u.y, u.x) + 3.0 * insert_cutout::kPi / 2.0;
            }
        }
    }
    return angle;
}

void CommandInsertCutoutFromCenterline::offsetChanged()
{
    guarded([&] {
        if (!m_view || !panel() || !m_cutout || !m_centrePick.isValid())
            return;
        const TqnSD::MsrPoly* poly = m_centrePick.getPoly();
        const Ulv::Elem* centre = m_centrePick.element();
        const TqnSD::MsrLayer* centreLayer = m_centrePick.getLayer();
        if (!poly || !poly->contour() || !centre || !centreLayer)
            return;
        const double offset = typedLength();
        const Ulv::Vec3& a = centre->getStartPnt();
        const Ulv::Vec3& b = centre->getEndPnt();
        const Ulv::Vec3 mid = (a + b) * 0.5;
        const double length = std::hypot(b.x - a.x, b.y - a.y);
        if (!(length > 0.0))
            return;
        const Ulv::Vec2 d((b.x - a.x) / length, (b.y - a.y) / length);
        const Ulv::Trf2 user = insert_cutout::rotation2(m_rotation);
        const Ulv::Trf2 turn = insert_cutout::compose(insert_cutout::rotation2(orientationAngle()), user);
        const Ulv::Rect_Ax box = m_cutout->bounds(turn);
        if (!box.valid)
            return;
        const double bx = (box.minCorner.x + box.maxCorner.x) / 2.0;
        const double by = (box.minCorner.y + box.maxCorner.y) / 2.0;
        Ulv::Vec3 target = mid;
        double along = 0.0;
        if (m_basePick.isValid()) {
            const TqnSD::MsrLayer* baseLayer = m_basePick.getLayer();
            const Ulv::Elem* base = m_basePick.element();
            Ulv::Trf2 toCentre;
            if (!baseLayer || !base || !baseLayer->composeTransform(*centreLayer, toCentre))
                return;
            const std::unique_ptr<Ulv::Elem> inCentre = TqnSD::transformedCopy(*base, toCentre);
            Ulv::ElemIsectList hits;
            if (!inCentre || !inCentre->intersectExtended(*centre, true, hits) || hits.isEmpty())
                return;
            double nearest = std::numeric_limits<double>::infinity();
            for (auto it = hits.begin(); !it.atEnd(); it.next()) {
                const double dist = it->point.distance(mid);
                if (dist < nearest) {
                    nearest = dist;
                    target = it->point;
                }
            }
            const Ulv::Rect_Ax own = m_cutout->bounds(user);
            const double h = (own.maxCorner.y - own.minCorner.y) / 2.0;
            along = h + offset;
            if (m_basePick.distance() < 0.0)
                along = -along;
            const Ulv::Vec3& bs = inCentre->getStartPnt();
            const Ulv::Vec3& be = inCentre->getEndPnt();
            if (d.x * (be.y - bs.y) - d.y * (be.x - bs.x) < 0.0)
                along = -along;
        }
        Ulv::Trf2 placement = turn;
        placement.m[0][2] += target.x - along * d.x - bx;
        placement.m[1][2] += target.y - along * d.y - by;
        m_placement = placement;
        // The cutout layer maps measurement coordinates into the cutout's frame: through the
        // centre line's layer, then back through the placement.
        Ulv::Trf3 inverse;
        if (!insert_cutout::toTrf3(m_placement).invert(inverse))
            return;
        inverse *= centreLayer->planeTransformation();
        m_cutout->layer().setPlaneMode(TqnSD::PlaneMode5);
        m_cutout->layer().setPlaneTransformation(inverse);
        repaint();
    });
}

std::optional<Ulv::Trf3> CommandInsertCutoutFromCenterline::placementTransform() const
{
    if (!m_cutout)
        return std::nullopt;
    Ulv::Trf3 t;
    if (!m_cutout->layer().planeTransformation().invert(t))
        return std::nullopt;
    return t;
}

void CommandInsertCutoutFromCenterline::rotate()
{
    guarded([&] {
        m_rotation -= insert_cutout::kPi / 2.0;
        offsetChanged();
        repaint();
    });
}

void CommandInsertCutoutFromCenterline::selectionFinished()
{
    guarded([&] {
        TqnSD::MsrDataModel* m = model();
        if (!m || !m_cutout || !m_centrePick.isValid())
            return;
        offsetChanged();
        const int32_t index = m->layers().count();
        m->undoStack().runStep(*m, index, 0, [&] {
            m_cutout->insertInto(*m, index);
            m->info().setOtherChanged(true);
            return true;
        });
        updateEditButtons();
        QSettings settings;
        settings.beginGroup(QString::fromLatin1(Field::Keys::kCommandInsertCutoutFromCenterline));
        settings.setValue(QString::fromLatin1(Field::Keys::kLastOffset), typedLength());
        finish();
        onDeactivate();
    });
}

void CommandInsertCutoutFromCenterline::paint(QPainter* painter)
{
    guarded([&] {
        if (!painter || !m_cutout || !m_centrePick.isValid())
            return;
        if (const std::optional<Ulv::Trf3> view = insert_cutout::modelToScreen(m_view))
            m_cutout->paint(painter, *view);
    });
}

} // namespace FieldCommands
