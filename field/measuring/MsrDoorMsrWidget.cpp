/*
 * Measures one door opening point by point with the encoder arm and shows the values around a
 * picture of the door. activate opens the encoder link, has the arm indexed, empties the opening
 * and connects the remote; from then on remoteCtrl turns button presses into measurePoint and
 * undoLastPoint. Progress is not stored: lastMeasuredPoint and updateBlinkingField work it out
 * anew from the point counts in the opening, in the order frame, hinges, locks. After a stored or
 * undone point, showOpening recomputes the texts, layoutFields places the fields and the next one
 * due blinks. m_measured is the opening of the current run and m_displayed the one on the page,
 * which may outlast the run. When the opening has all its points, the run stops itself and emits
 * msrCompleted.
 */
#include "measuring/MsrDoorMsrWidget.h"

#include "client/Proxies.h"
#include "client/ServiceClient.h"
#include "client/ServiceProxies.h"
#include "kit/Dialog.h"
#include "kit/IndexDlg.h"
#include "kit/MsgBox.h"

#include "base/Exceptions.h"
#include "base/text/Units.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPoly.h"
#include "measurement/calibration/MsrCalib.h"
#include "measurement/calibration/MsrPen.h"
#include "measurement/doors/DoorOpening.h"
#include "measurement/doors/Opening.h"

#include <QtCore/QDateTime>
#include <QtCore/QEvent>
#include <QtCore/QTimer>
#include <QtGui/QPixmap>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QSpacerItem>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionFrame>

#include <algorithm>

namespace FieldMeasuring {

namespace {
namespace door_widget {

// The fields are fixed to this size in pixels; the constructor's side gaps and the positions in
// layoutFields are computed from the same two numbers.
constexpr int kFieldWidth = 122;
constexpr int kFieldHeight = 28;
const QString kUnmeasured = QStringLiteral("--/--");

bool isDouble(const TqnSD::Opening& opening)
{
    return TqnSD::isDoubleDoor(opening.kind());
}

// A nonzero setting means that the frame's corners are measured as points of their own, which
// count for the jamb and the head at once.
bool cornerSet(const TqnSD::Opening& opening)
{
    return opening.msrCorner() != 0;
}

// The frame is one contour object holding many points, so its points are counted here, whereas
// hinges and locks are counted as objects of their layers.
int32_t framePointCount(const TqnSD::Opening& opening)
{
    const TqnSD::MsrPoly* poly = TqnSD::doorLayerObject(opening.model(), TqnSD::OpeningLayerContour, 0);
    return poly != nullptr ? poly->count() : 0;
}

// (u, v) of a point in the door plane.
Ulv::Vec2 inPlane(const Ulv::Trf3& t, const Ulv::Vec3& p)
{
    // A derivative is a direction, not a place, so it is turned but not shifted. The third row of
    // the transform is left out: the distance from the door plane is dropped.
    const double tx = p.isDerivative ? 0.0 : t.m[0][3];
    const double ty = p.isDerivative ? 0.0 : t.m[1][3];
    return Ulv::Vec2(t.m[0][0] * p.x + t.m[0][1] * p.y + t.m[0][2] * p.z + tx,
        t.m[1][0] * p.x + t.m[1][1] * p.y + t.m[1][2] * p.z + ty);
}

// The reveals the leaf is cut by: around (at either jamb), at the head, and the floor's allowance
// (the floor offset, the floor the door will stand on above the measured one, and the floor
// reveal); none for an opening that is no door.
struct Reveals {
    double around = 0.0;
    double top = 0.0;
    double floor = 0.0;
};

Reveals revealsOf(const TqnSD::Opening& opening)
{
    const auto* door = dynamic_cast<const TqnSD::BaseDoor*>(&opening);
    if (door == nullptr)
        return {};
    return { door->reveal(), door->topReveal(), door->floorOffset() + door->floorReveal() };
}

// The width a line edit lays its text out in.
int textRoom(const QLineEdit& field)
{
    // Asks the style for the contents rectangle, the same way the line edit does, so the result
    // follows the frame and style in use.
    QStyleOptionFrame option;
    option.initFrom(&field);
    option.rect = field.rect();
    option.lineWidth = field.hasFrame() ? field.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &field) : 0;
    const QMargins margins = field.textMargins();
    // The line edit keeps two pixels on either side of its text.
    return field.style()->subElementRect(QStyle::SE_LineEditContents, &option, &field).width() - margins.left()
        - margins.right() - 2 * 2;
}

// A value of four digits either side does not fit the field in the page's font: the field takes
// a smaller font then, so that it shows the value whole instead of scrolling its beginning away.
void setFittedText(QLineEdit& field, const QString& text, const QFont& font)
{
    constexpr double kSmallestPoints = 6.0;
    constexpr double kStep = 0.5;
    QFont fitted = font;
    const int room = textRoom(field);
    // pointSizeF is not positive for a font set in pixels. The same loop then shrinks the pixel
    // size, where int() cuts the halves off: 12 becomes 11 after one step and 10 after the third.
    const bool points = fitted.pointSizeF() > 0.0;
    double size = points ? fitted.pointSizeF() : double(fitted.pixelSize());
    // Stops at the first size that fits, or when one more step would go below the smallest size; a
    // text too wide even then is shown from its beginning. The search starts from the page's font
    // on each call, so a shorter value gets the full size back.
    while (QFontMetrics(fitted).horizontalAdvance(text) > room && size - kStep >= kSmallestPoints) {
        size -= kStep;
        if (points)
            fitted.setPointSizeF(size);
        else
            fitted.setPixelSize(int(size));
    }
    if (field.font() != fitted)
        field.setFont(fitted);
    field.setText(text);
    // setText leaves the cursor at the end, which would scroll a long value; position 0 keeps its
    // first digits in view.
    field.setCursorPosition(0);
}

// The field belongs to the parent but to no layout: it stays hidden until layoutFields moves and
// shows it.
QLineEdit* valueField(QWidget* parent)
{
    auto* field = new QLineEdit(parent);
    field->setReadOnly(true);
    field->setAlignment(Qt::AlignCenter);
    field->setAutoFillBackground(true);
    field->setFixedSize(kFieldWidth, kFieldHeight);
    QFont font = field->font();
    font.setWeight(QFont::Bold);
    field->setFont(font);
    field->setFocusPolicy(Qt::NoFocus);
    field->setText(kUnmeasured);
    field->hide();
    return field;
}

} // namespace door_widget
} // namespace

namespace dw = door_widget;

// Gives the indexes that split the frame points into sides: s to a is the left jamb from bottom to
// top, b to c the right jamb from top to bottom, and the head lies between a and b. Without corner
// points, indexes below s and above c are floor points. For a single door that is 0 floor, 1 to 5
// left, 6 to 8 head, 9 to 13 right, 14 floor. With corner points, a and b themselves are the upper
// corners. frameSide, layoutFields and isCornerPoint must agree on this order.
DoorFrameNumbering doorFrameNumbering(const TqnSD::Opening& opening)
{
    const bool corner = dw::cornerSet(opening);
    switch (opening.kind()) {
    case TqnSD::OpeningKind::InteriorDbl:
    case TqnSD::OpeningKind::ExteriorDbl:
        return corner ? DoorFrameNumbering { 0, 4, 8, 12 } : DoorFrameNumbering { 1, 5, 11, 15 };
    case TqnSD::OpeningKind::Bifold:
    case TqnSD::OpeningKind::Bypass:
        return corner ? DoorFrameNumbering { 0, 1, 2, 3 } : DoorFrameNumbering { 1, 2, 5, 6 };
    default:
        return corner ? DoorFrameNumbering { 0, 4, 6, 10 } : DoorFrameNumbering { 1, 5, 9, 13 };
    }
}

MsrDoorMsrWidget::MsrDoorMsrWidget(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("MsrDoorMsrWidgetClass"));
    resize(407, 446);
    auto* grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->addItem(new QSpacerItem(10, 55, QSizePolicy::Minimum, QSizePolicy::MinimumExpanding), 0, 1);
    // The frame's values stand beside the picture, a field's width and its gap on either side:
    // on the small screen the picture gives way, so that no value is cut by the page's edge.
    constexpr int kBeside = dw::kFieldWidth + 6;
    grid->addItem(new QSpacerItem(kBeside, 10, QSizePolicy::MinimumExpanding, QSizePolicy::Minimum), 1, 0);
    m_doorLabel = new QLabel(this);
    m_doorLabel->setObjectName(QStringLiteral("doorLabel"));
    m_doorLabel->setMaximumSize(260, 330);
    m_doorLabel->setPixmap(QPixmap(QStringLiteral(":/images/DoorSingleHngLeft.png")));
    m_doorLabel->setScaledContents(true);
    grid->addWidget(m_doorLabel, 1, 1);
    grid->addItem(new QSpacerItem(kBeside, 10, QSizePolicy::MinimumExpanding, QSizePolicy::Minimum), 1, 2);
    grid->addItem(new QSpacerItem(10, 25, QSizePolicy::Minimum, QSizePolicy::Fixed), 2, 1);

    for (auto& f : m_frameFields)
        f = dw::valueField(this);
    for (auto& f : m_hingeFields)
        f = dw::valueField(this);
    for (auto& f : m_lockFields)
        f = dw::valueField(this);
    // Taken after the fields are made, since valueField sets the bold font; setFittedText starts
    // from this font and the blinking returns to this palette.
    m_fieldFont = m_frameFields[0]->font();
    m_normalPalette = m_frameFields[0]->palette();
    m_blinkPalette = m_normalPalette;
    m_blinkPalette.setColor(QPalette::Base, QColor(Qt::red));
    m_blinkTimer = new QTimer(this);
    m_blinkTimer->setInterval(kDoorBlinkMs);
    connect(m_blinkTimer, &QTimer::timeout, this, &MsrDoorMsrWidget::blinkField);
    // The widget filters its own events, so that a layout request also moves the fields, which the
    // grid does not know.
    installEventFilter(this);
}

MsrDoorMsrWidget::~MsrDoorMsrWidget()
{
    // The remote goes back to the measuring run even when the page goes first.
    if (!m_measuring)
        return;
    // Unlike stopMeasuring, this lets go of the opening without touching it: the widget does not
    // own it, and it may have been deleted already.
    m_measured = nullptr;
    m_measuring = false;
    disconnectRemote();
    // An exception that left the destructor would end the program.
    try {
        if (m_services != nullptr && m_services->encoders)
            (void)m_services->encoders->resetEncoderState();
    }
    catch (const std::exception&) { // NOLINT(bugprone-empty-catch): a channel already gone
    }
}

QString MsrDoorMsrWidget::frameValueText(double u, double v)
{
    // Fixed decimals keep the trailing zeros: rounded values of 890 and 1986 read "890.0/1986.0",
    // or with three zeros each under unit index 3.
    const int decimals = Tqn::currentUnitIndex() == 3 ? 3 : 1;
    return QStringLiteral("%1/%2").arg(
        QString::number(Tqn::roundToUnit(u), 'f', decimals), QString::number(Tqn::roundToUnit(v), 'f', decimals));
}

// Without a format, QString::number drops trailing zeros, so a rounded 890 reads "890" here and
// "890.0" in a frame field.
QString MsrDoorMsrWidget::markValueText(double u, double v)
{
    return QStringLiteral("%1/%2").arg(QString::number(Tqn::roundToUnit(u)), QString::number(Tqn::roundToUnit(v)));
}

// Starts a run on the opening. The opening is first changed after the encoders are initialised and
// the indexing is accepted, so a start that returns false leaves its earlier measurement as it
// was. Throws when the service proxies have not been set.
bool MsrDoorMsrWidget::activate(TqnSD::Opening* opening)
{
    if (m_services == nullptr)
        throw Ulv::NullPointerException("MsrDoorMsrWidget::activate");
    if (opening == nullptr)
        return false;
    // Nothing has opened the link before the first job of the program, and the end of every run
    // closes it: the encoders are connected and initialised here, so that the arm reports its
    // status before it is asked for.
    const bool opened = !Tqn::Ipc::requestBool(Tqn::Ipc::EncoderMsg::IsConnected);
    // The flag opened also decides the clean-up below: a link that was already up before this call
    // is not reset when the start is refused.
    if (opened && m_services->encoders->setConnected(true))
        (void)Tqn::Ipc::requestBool(Tqn::Ipc::EncoderMsg::Reset);
    if (!Tqn::Ipc::requestBool(Tqn::Ipc::EncoderMsg::Initialised)) {
        if (opened)
            (void)m_services->encoders->resetEncoderState();
        (void)Kit::MsgBox::customButtons(
            this, tr("Encoders Failed"), tr("Could not initialize encoders."), tr("Ok"), QString(), QString(), 0);
        return false;
    }
    bool indexed = false;
    // A runner that has been set stands in for the modal dialog; its result counts as the dialog's
    // Accepted.
    if (m_indexRun) {
        indexed = m_indexRun(parentWidget());
    }
    else {
        Kit::IndexDlg dialog(parentWidget(), m_services, 0);
        Kit::centerOverWidget(Kit::findMainWindow(), &dialog, 0);
        indexed = dialog.exec() == QDialog::Accepted;
    }
    if (!indexed) {
        // A refused start leaves the link as it found it.
        if (opened)
            (void)m_services->encoders->resetEncoderState();
        return false;
    }

    // Dropped before the opening is reset, so that the page no longer refers to what it showed
    // before the run.
    m_displayed = nullptr;
    m_measured = opening;
    // A connection left from an earlier run must go first, or one press would reach remoteCtrl
    // twice and measure two points.
    disconnectRemote();
    // Queued, so a press is handled from the event loop and not in the middle of the proxy's own
    // call.
    if (m_services->remoteControl)
        m_remote = connect(m_services->remoteControl.get(), &Tqn::Ipc::RemoteControl::butAction, this,
            &MsrDoorMsrWidget::remoteCtrl, Qt::QueuedConnection);
    opening->resetMeasurement();
    // State 0 marks a run in progress: stopMeasuring throws the points away while it stands, and
    // measurePoint sets 1 once the opening is complete.
    opening->setState(0);
    const std::shared_ptr<TqnSD::MsrCalib> calibration = m_services->encoders->loadCalibration(true);
    // The list must not be empty, because clamp needs an upper bound of at least 0. With three
    // pens, a selected index of 5 becomes 2 and -1 becomes 0.
    if (calibration && calibration->penList().count() > 0) {
        const int32_t pen = Tqn::Ipc::requestInt(Tqn::Ipc::EncoderMsg::SelectedPen);
        opening->setPens(calibration->penList(), std::clamp(pen, 0, calibration->penList().count() - 1));
    }
    const int64_t now = QDateTime::currentSecsSinceEpoch();
    if (opening->msrDateTime() != now) {
        opening->setMsrDateTime(now);
        opening->markEdited();
    }
    // Set before showOpening, which lets no field blink while no run is on.
    m_measuring = true;
    showOpening(opening);
    // showOpening puts m_displayed back to its earlier value, here null, so it is assigned after
    // the call.
    m_displayed = opening;
    updateBlinkingField();
    return true;
}

// Ends the run, whether complete or broken off. Points of a run still in state 0 are discarded;
// those of a completed one stay, and m_displayed keeps them on the page. A second call finds no
// opening and no connection and changes nothing.
void MsrDoorMsrWidget::stopMeasuring()
{
    if (m_measured != nullptr && m_measured->state() == 0)
        m_measured->clearContours();
    setBlinkingField(nullptr);
    m_measured = nullptr;
    m_measuring = false;
    // Read before disconnectRemote clears it: the encoders are reset just when this run still held
    // the remote.
    const bool held = static_cast<bool>(m_remote);
    disconnectRemote();
    if (held && m_services != nullptr && m_services->encoders)
        (void)m_services->encoders->resetEncoderState();
}

void MsrDoorMsrWidget::disconnectRemote()
{
    if (m_remote)
        disconnect(m_remote);
    m_remote = {};
}

void MsrDoorMsrWidget::beep(bool confirm) const
{
    if (m_services == nullptr || !m_services->sound || m_services->sound->isLocked() || !Tqn::Ipc::isConnected())
        return;
    if (confirm)
        m_services->sound->confirmBeep(false);
    else
        m_services->sound->errorBeep(false);
}

// Button 1 measures and button 4 takes the last point back, with the beep telling the result; 2
// and 3 have no task here and give the error beep. Long presses are ignored.
void MsrDoorMsrWidget::remoteCtrl(int button, bool pressedLong)
{
    // A press queued before the run ended can still arrive after the disconnect; m_measuring turns
    // it away.
    if (m_services == nullptr || !m_measuring || pressedLong)
        return;
    switch (button) {
    case 1:
        beep(measurePoint());
        break;
    case 2:
    case 3:
        beep(false);
        break;
    case 4:
        beep(undoLastPoint());
        break;
    default:
        break;
    }
}

// Tells whether point i is the last one before the frame turns to another side: for a single door
// the floor point 0, the left jamb's top 5, the head's end 8 and the right jamb's foot 13. The
// next point may rightly lie close to it, so measurePoint skips its distance check there. With
// corner points measured, one point serves both sides and no such pair exists.
bool MsrDoorMsrWidget::isCornerPoint(int i) const
{
    if (m_measured == nullptr || dw::cornerSet(*m_measured))
        return false;
    switch (m_measured->kind()) {
    case TqnSD::OpeningKind::Interior:
    case TqnSD::OpeningKind::Exterior:
        return i == 0 || i == 5 || i == 8 || i == 13;
    case TqnSD::OpeningKind::InteriorDbl:
    case TqnSD::OpeningKind::ExteriorDbl:
        return i == 0 || i == 5 || i == 10 || i == 15;
    default:
        return false;
    }
}

// Works out the last point and the phase it belongs to: 0 frame, 1 hinges, 2 locks. "complete"
// means that this phase has all its points, so the next one belongs to a later phase. With a full
// frame and two hinges wanted, one hinge gives phase 1 incomplete, two give phase 1 complete, and
// a first lock then gives phase 2.
MsrDoorMsrWidget::LastPoint MsrDoorMsrWidget::lastMeasuredPoint() const
{
    LastPoint last;
    if (m_measured == nullptr)
        return last;
    const TqnSD::Opening& o = *m_measured;
    const int32_t f = dw::framePointCount(o);
    const int32_t h = TqnSD::doorLayerObjectCount(o.model(), TqnSD::OpeningLayerHinges);
    const int32_t l = TqnSD::doorLayerObjectCount(o.model(), TqnSD::OpeningLayerLocks);
    const int32_t needH = o.requiredHingePoints();
    const int32_t needL = o.requiredLockPoints();
    last.phase = 0;
    if (f == 0)
        return last;
    if (f < o.requiredOpeningPoints()) {
        last.found = o.openingPoint(f - 1, last.point);
        last.corner = isCornerPoint(f - 1);
        return last;
    }
    // Unfinished hinges are tested before the locks; the later hinge test is reached when the
    // hinges are done and no lock is there yet.
    if (h > 0 && h < needH) {
        last.phase = 1;
        last.found = o.hingePoint(h - 1, last.point);
        return last;
    }
    if (l > 0) {
        last.phase = 2;
        last.found = o.lockPoint(l - 1, last.point);
        last.complete = l >= needL;
        return last;
    }
    if (h > 0) {
        last.phase = 1;
        last.complete = true;
        last.found = o.hingePoint(h - 1, last.point);
        return last;
    }
    // The frame is full and has no marks yet; measurePoint goes on with the hinges or, if none are
    // wanted, with the locks.
    last.complete = true;
    last.found = o.openingPoint(f - 1, last.point);
    last.corner = isCornerPoint(f - 1);
    return last;
}

// Stores the arm's current position as the next point due. Returns false, with nothing stored,
// when the position is invalid, too close to the last point or not accepted by the opening.
bool MsrDoorMsrWidget::measurePoint()
{
    if (m_measured == nullptr || m_services == nullptr || !m_services->encoders)
        return false;
    const Tqn::Ipc::CurrentPoint current = m_services->encoders->getCurrentPoint();
    if (!current.valid)
        return false;
    const Ulv::Vec3 point(current.x, current.y, current.z, false);
    const LastPoint last = lastMeasuredPoint();
    // Stops the same spot from being taken twice. The check is left out after a corner point and
    // after a finished phase, where the next point can lie near the last one.
    if (last.found && last.phase < 3 && !last.complete && !last.corner
        && point.distance(last.point) < kDoorMinPointDistance) {
        beep(false);
        return false;
    }
    TqnSD::Opening& o = *m_measured;
    TqnSD::MsrDataModel& model = o.model();
    const bool hingesWanted = o.requiredHingePoints() > 0;
    const bool locksWanted = o.requiredLockPoints() > 0;
    bool stored = false;
    // The phase of the last point, together with whether it is complete, picks the layer for the
    // new one; a kind of mark that is not wanted is passed over.
    switch (last.phase) {
    case 0:
        if (!last.complete) {
            if (model.layers().count() > 0) {
                model.addPoint(point, model.layers()[TqnSD::OpeningLayerContour]);
                (void)model.updateProjection();
                stored = true;
            }
        }
        else if (hingesWanted)
            stored = o.addHingePoint(point);
        else if (locksWanted)
            stored = o.addLockPoint(point);
        break;
    case 1:
        if (!last.complete)
            stored = o.addHingePoint(point);
        else if (locksWanted)
            stored = o.addLockPoint(point);
        break;
    case 2:
        if (!last.complete)
            stored = o.addLockPoint(point);
        break;
    default:
        break;
    }
    if (!stored)
        return false;
    showOpening(&o);
    if (o.isFixed()) {
        // The state must be 1 before stopMeasuring, which would otherwise clear the points just
        // measured. The signal comes last, when the run is over, so that a receiver finds the
        // widget idle.
        o.setState(1);
        stopMeasuring();
        emit msrCompleted();
    }
    return true;
}

// Takes back the last point whatever its phase, so repeated calls walk from the locks through the
// hinges back to the frame. Returns false when there is nothing to remove.
bool MsrDoorMsrWidget::undoLastPoint()
{
    const LastPoint last = lastMeasuredPoint();
    if (!last.found || m_measured == nullptr)
        return false;
    TqnSD::Opening& o = *m_measured;
    bool done = false;
    if (last.phase == 0) {
        done = o.removeLastOpeningPoint();
    }
    else {
        // A frame point is one point of the contour object, but a hinge or lock is an object of
        // its own, so here the layer's last object is removed and the projection and edited mark
        // are brought up to date.
        const int32_t index = last.phase == 1 ? TqnSD::OpeningLayerHinges : TqnSD::OpeningLayerLocks;
        TqnSD::MsrDataModel& model = o.model();
        if (index < model.layers().count() && model.layers()[index].count() > 0) {
            TqnSD::MsrLayer& layer = model.layers()[index];
            layer.remove(layer.count() - 1);
            (void)model.updateProjection();
            o.markEdited();
            done = true;
        }
    }
    showOpening(&o);
    m_displayed = &o;
    return done;
}

double MsrDoorMsrWidget::penRadius(const TqnSD::Opening& opening) const
{
    const TqnSD::MsrPenList& pens = opening.model().pens();
    const int32_t index = opening.model().penIndex();
    // Without a valid pen the radius is 0, and the values are shown uncorrected.
    return index >= 0 && index < pens.count() ? pens[index].rad() : 0.0;
}

// Tells on which side hinge i sits. A double door has the first half of its hinges on the left: of
// six, 0 to 2 are left and 3 to 5 right. On a single door the hinge side decides for all, and the
// locks are placed on the opposite side by the same answer.
bool MsrDoorMsrWidget::hingeOnLeft(int i) const
{
    const TqnSD::Opening* o = m_measured != nullptr ? m_measured : m_displayed;
    if (o == nullptr)
        return true;
    if (dw::isDouble(*o))
        return i < o->requiredHingePoints() / 2;
    if (o->kind() == TqnSD::OpeningKind::Interior || o->kind() == TqnSD::OpeningKind::Exterior) {
        const auto* single = dynamic_cast<const TqnSD::SingleDoor*>(o);
        return single != nullptr && single->hingeSide() == 0;
    }
    return true;
}

// Gives the outward direction of frame point i: u is -1 at the left jamb and 1 at the right, v is
// 1 at the head and -1 at the floor, and 0 means no shift along that axis.
MsrDoorMsrWidget::FrameSide MsrDoorMsrWidget::frameSide(const TqnSD::Opening& o, int i)
{
    const DoorFrameNumbering n = doorFrameNumbering(o);
    FrameSide side;
    // Here a point belongs to one side. For a single door, point 3 gives (-1, 0), point 7 gives
    // (0, 1) and point 14 gives (0, -1).
    if (!dw::cornerSet(o)) {
        if (n.s <= i && i <= n.a)
            side.u = -1;
        else if (n.b <= i && i <= n.c)
            side.u = 1;
        if (n.a < i && i < n.b)
            side.v = 1;
        else if (i < n.s || i > n.c)
            side.v = -1;
        return side;
    }
    // The bounds are inclusive in both tests, so corners get two directions. For a single door,
    // point 0 gives (-1, -1), 4 gives (-1, 1), 5 gives (0, 1) and 10 gives (1, -1).
    if (i <= n.a)
        side.u = -1;
    else if (i >= n.b)
        side.u = 1;
    if (n.a <= i && i <= n.b)
        side.v = 1;
    else if (i <= n.s || i >= n.c)
        side.v = -1;
    return side;
}

// The pen's centre stays one radius inside the opening when its tip touches the frame, so the
// value is moved outward by it: with a radius of 3, a right jamb read at 897 becomes 900 and a
// floor read at 3 becomes 0.
void MsrDoorMsrWidget::compensatePenRadius(int i, double& u, double& v) const
{
    const TqnSD::Opening* o = m_measured != nullptr ? m_measured : m_displayed;
    if (o == nullptr)
        return;
    const double r = penRadius(*o);
    const FrameSide side = frameSide(*o, i);
    u += side.u * r;
    v += side.v * r;
}

// Fills the fields with the opening's values and places them; a point not yet measured shows the
// placeholder. It serves both the running measurement and an opening that is merely displayed.
void MsrDoorMsrWidget::showOpening(TqnSD::Opening* opening)
{
    if (opening == nullptr)
        return;
    // The fields' own rules ask for the shown opening.
    TqnSD::Opening* const keep = m_displayed;
    m_displayed = opening;
    // Starts as the identity, so the values below are computed from a defined transform in any
    // case.
    Ulv::Trf3 t = Ulv::Trf3::identity();
    (void)opening->openingTransform(t);
    const double r = penRadius(*opening);
    // The values are those of the leaf as it is cut and saved, from its own lower left corner:
    // each frame point moved in by the reveal of its side, the hinges and locks with it.
    const dw::Reveals reveals = dw::revealsOf(*opening);
    const double left = reveals.around;
    const double floor = reveals.floor;
    const auto show = [this](QLineEdit* field, const QString& text) { dw::setFittedText(*field, text, m_fieldFont); };
    for (int i = 0; i < kDoorFrameFields; ++i) {
        Ulv::Vec3 p;
        if (!opening->openingPoint(i, p)) {
            show(m_frameFields[std::size_t(i)], dw::kUnmeasured);
            continue;
        }
        const Ulv::Vec2 q = dw::inPlane(t, p);
        double u = q.x, v = q.y;
        compensatePenRadius(i, u, v);
        const FrameSide side = frameSide(*opening, i);
        // The reveal moves the point inward, then the leaf's own corner is subtracted. With 5
        // around, a jamb at 900 gives 895 and shows 890, while the left jamb at 0 shows 0. With 4
        // at the head and 10 at the floor, a head at 2000 shows 1986.
        u -= side.u * reveals.around;
        v -= side.v > 0 ? reveals.top : side.v < 0 ? -reveals.floor : 0.0;
        show(m_frameFields[std::size_t(i)], frameValueText(u - left, v - floor));
    }
    for (int i = 0; i < kDoorHingeFields; ++i) {
        Ulv::Vec3 p;
        if (!opening->hingePoint(i, p)) {
            show(m_hingeFields[std::size_t(i)], dw::kUnmeasured);
            continue;
        }
        const Ulv::Vec2 q = dw::inPlane(t, p);
        // A hinge is touched at the jamb, so the radius is corrected sideways, toward its own
        // jamb; the height needs no correction.
        const double u = hingeOnLeft(i) ? q.x - r : q.x + r;
        show(m_hingeFields[std::size_t(i)], markValueText(u - left, q.y - floor));
    }
    const bool dbl = dw::isDouble(*opening);
    for (int i = 0; i < kDoorLockFields; ++i) {
        Ulv::Vec3 p;
        if (!opening->lockPoint(i, p)) {
            show(m_lockFields[std::size_t(i)], dw::kUnmeasured);
            continue;
        }
        const Ulv::Vec2 q = dw::inPlane(t, p);
        double u = q.x;
        // The lock lies at the jamb opposite the hinges, so the correction has the opposite sign.
        // On a double door no jamb is touched for it, and u stays as measured.
        if (!dbl)
            u = hingeOnLeft(i) ? u + r : u - r;
        show(m_lockFields[std::size_t(i)], markValueText(u - left, q.y - floor));
    }
    m_displayed = keep;
    layoutFields(opening);
    // Showing another opening than the measured one stops the blinking.
    if (opening == m_measured)
        updateBlinkingField();
    else
        setBlinkingField(nullptr);
}

void MsrDoorMsrWidget::updateBlinkingField()
{
    if (!m_measuring || m_measured == nullptr) {
        setBlinkingField(nullptr);
        return;
    }
    const TqnSD::Opening& o = *m_measured;
    const int32_t f = dw::framePointCount(o);
    const int32_t h = TqnSD::doorLayerObjectCount(o.model(), TqnSD::OpeningLayerHinges);
    const int32_t l = TqnSD::doorLayerObjectCount(o.model(), TqnSD::OpeningLayerLocks);
    // A forced count beyond the fields measures on with the last field shown blinking.
    QLineEdit* next = nullptr;
    // The same order as in measurePoint, so the blinking field is the one the next press fills.
    if (f < o.requiredOpeningPoints())
        next = m_frameFields[std::size_t(std::min(f, kDoorFrameFields - 1))];
    else if (h < o.requiredHingePoints())
        next = m_hingeFields[std::size_t(std::min(h, kDoorHingeFields - 1))];
    else if (l < o.requiredLockPoints())
        next = m_lockFields[std::size_t(std::min(l, kDoorLockFields - 1))];
    setBlinkingField(next);
}

// Moves the blinking to another field, or ends it with null. The same field again returns early,
// so that the rhythm is not restarted by repeated updates.
void MsrDoorMsrWidget::setBlinkingField(QLineEdit* field)
{
    if (field == m_blinking)
        return;
    m_blinkTimer->stop();
    // The old field may be in its red phase and must get its normal colours back before it is let
    // go.
    if (m_blinking != nullptr) {
        m_blinking->setPalette(m_normalPalette);
        m_blinking->update();
    }
    // False makes the first timer tick turn the new field red.
    m_blinkPhase = false;
    m_blinking = field;
    if (field != nullptr)
        m_blinkTimer->start();
}

void MsrDoorMsrWidget::blinkField()
{
    if (m_blinking == nullptr)
        return;
    m_blinking->setPalette(m_blinkPhase ? m_normalPalette : m_blinkPalette);
    m_blinking->update();
    m_blinkPhase = !m_blinkPhase;
}

bool MsrDoorMsrWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::LayoutRequest) {
        if (m_displayed != nullptr)
            layoutFields(m_displayed);
        else if (m_measured != nullptr)
            layoutFields(m_measured);
        // Returning false lets the request go on to the widget itself.
        return false;
    }
    return QWidget::eventFilter(watched, event);
}

// The picture's size follows the page, so the fields are placed again from its current geometry
// before painting.
void MsrDoorMsrWidget::paintEvent(QPaintEvent* event)
{
    if (m_displayed != nullptr)
        layoutFields(m_displayed);
    else if (m_measured != nullptr)
        layoutFields(m_measured);
    QWidget::paintEvent(event);
}

// Places the fields around the picture by its geometry and shows as many as the opening requires.
// All are hidden first, since the kind of door or the quantities may ask for fewer than before.
void MsrDoorMsrWidget::layoutFields(TqnSD::Opening* opening)
{
    for (auto* f : m_frameFields)
        f->hide();
    for (auto* f : m_hingeFields)
        f->hide();
    for (auto* f : m_lockFields)
        f->hide();
    if (opening == nullptr)
        return;
    TqnSD::Opening* const keep = m_displayed;
    // hingeOnLeft falls back on m_displayed when no run is on, so it is set to this opening for
    // the duration and restored at the end.
    m_displayed = opening;
    const QRect label = m_doorLabel->geometry();
    const int x0 = label.x(), y0 = label.y(), w = label.width(), h = label.height();
    const int ew = dw::kFieldWidth, eh = dw::kFieldHeight;
    const DoorFrameNumbering n = doorFrameNumbering(*opening);
    const bool corner = dw::cornerSet(*opening);
    const bool dbl = dw::isDouble(*opening);
    // Gives 0 instead of dividing by zero when a side has a single position.
    const auto over = [](int value, int by) { return by != 0 ? value / by : 0; };

    // Points required beyond the available fields are still measured but have no field of their
    // own.
    const int frames = std::min(opening->requiredOpeningPoints(), kDoorFrameFields);
    for (int i = 0; i < frames; ++i) {
        QPoint at;
        if (!corner) {
            // Floor points go below the picture, jamb points beside it and head points above. For
            // a single door and a picture 330 high, the left jamb's step is 302 / 4 = 75, so point
            // 1 stands 300 below the top and point 5 level with it.
            if (i < n.s)
                at = QPoint(x0 - ew + 2, y0 + h + 2);
            else if (i <= n.a)
                at = QPoint(x0 - ew - 4, y0 + (n.a - i) * over(h - eh, n.a - n.s));
            else if (i == n.a + 1)
                at = QPoint(x0 - ew + 4, y0 - eh - 2);
            else if (i < n.b - 1)
                at = QPoint(x0 + (i - n.a - 1) * over(w, n.b - n.a - 2) - ew / 2, y0 - eh - 2);
            else if (i == n.b - 1)
                at = QPoint(x0 + w - 4, y0 - eh - 2);
            else if (i <= n.c)
                at = QPoint(x0 + w + 4, y0 + (i - n.b) * over(h - eh, n.c - n.b));
            else
                at = QPoint(x0 + w - 2, y0 + h + 2);
            // The head fields of a double door are wider than their spacing: in a picture 260 wide
            // they stand 65 apart but are 122 wide. Raising the middle one by a row keeps it clear
            // of its neighbours.
            if (dbl && i == (n.a + n.b) / 2)
                at.ry() -= eh + 2;
        }
        else {
            // Corner points stand beside the jambs, and the head row holds the points strictly
            // between a and b. The right jamb can use a as its number of steps because c - b
            // equals a in all the corner numberings.
            if (i <= n.a)
                at = QPoint(x0 - ew - 4, y0 + (n.a - i) * over(h - eh, n.a));
            else if (i < n.b)
                at = QPoint(x0 + (i - n.a) * over(w, n.b - n.a) - ew / 2, y0 - eh - 4);
            else
                at = QPoint(x0 + w + 4, y0 + (i - n.b) * over(h - eh, n.a));
            if (dbl && i == (n.a + n.b) / 2)
                at.ry() -= eh + 4;
        }
        m_frameFields[std::size_t(i)]->move(at);
        m_frameFields[std::size_t(i)]->show();
    }

    const int required = opening->requiredHingePoints();
    const int hinges = std::min(required, kDoorHingeFields);
    for (int i = 0; i < hinges; ++i) {
        const bool left = hingeOnLeft(i);
        const int x = left ? x0 + 8 : x0 + w - ew - 8;
        int count = required, k = i;
        // Each leaf of a double door spreads its own half: with six hinges, hinge 4 is the second
        // of three on the right.
        if (dbl) {
            count = required / 2;
            k = left ? i : i - count;
        }
        // The height is cut into equal steps with half a step above the first field: three hinges
        // in 302 pixels give a step of 100 and offsets of 50, 150 and 250.
        const int step = over(h - eh, std::max(count, 1));
        m_hingeFields[std::size_t(i)]->move(x, y0 + k * step + step / 2);
        m_hingeFields[std::size_t(i)]->show();
    }

    const int requiredLocks = opening->requiredLockPoints();
    const int locks = std::min(requiredLocks, kDoorLockFields);
    for (int i = 0; i < locks; ++i) {
        // The lock of a double door is shown in the middle, where the leaves meet; on a single
        // door the locks are spread along the side away from the hinges.
        if (dbl) {
            m_lockFields[std::size_t(i)]->move(x0 + (w - ew) / 2, y0 + (h - eh) / 2);
        }
        else {
            const int x = hingeOnLeft(i) ? x0 + w - ew - 8 : x0 + 8;
            const int step = over(h - eh, std::max(requiredLocks, 1));
            m_lockFields[std::size_t(i)]->move(x, y0 + i * step + step / 2);
        }
        m_lockFields[std::size_t(i)]->show();
    }
    m_displayed = keep;
}

} // namespace FieldMeasuring
