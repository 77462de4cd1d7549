/*
 * Collects the four reference points of a leap page, either from the remote's button or from picks
 * in a drawing, and has the page judge them once the fourth is in. Both routes end in m_points,
 * refresh the marks and the prompt, and ask scheduleVerdict for a timer that counts the points
 * again before judging. startPoints or startPicking has to come first, because m_closed starts out
 * true and stops both picks and verdict. The remote's route works through a state lent to the
 * controller, which closing, losing the measurement and destruction all give back.
 */
#include "measuring/LeapPointsFrame.h"

#include "measuring/ExternalDevicesController.h"
#include "measuring/LeapResultDlg.h"
#include "measuring/MeasurementState.h"

#include "client/Proxies.h"
#include "client/ServiceProxies.h"
#include "core/FieldWindow.h"
#include "drawing/DrawingFrame.h"
#include "drawing/SelectionModel.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrPick.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QTimer>
#include <QtGui/QPixmap>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <algorithm>

namespace FieldMeasuring {

// The remote's buttons while a leap page runs: only "Add point" and "Undo" do anything, and only
// while the page shows.
class LeapPointsFrame::PointsState : public MeasurementState {
public:
    explicit PointsState(LeapPointsFrame* frame)
        : m_frame(frame)
    {
        // The button descriptions depend on whether the page shows, so the state watches the
        // page's show and hide events to announce the change.
        m_frame->installEventFilter(this);
    }
    ~PointsState() override
    {
        // m_frame is a QPointer and turns null when the page is gone, so a state that outlives its
        // page does not touch it.
        if (m_frame)
            m_frame->removeEventFilter(this);
    }

    bool startContinuous() override { return refuse(); }
    void endContinuous() override { }
    bool addPoint(const Ulv::Vec3& point, int, const std::vector<Ulv::Vec3>&) override
    {
        if (!shown())
            return false;
        LeapPointsFrame& f = *m_frame;
        // A fifth point is dropped with a beep but still returns true; false is the answer of a
        // page that is not showing.
        if (static_cast<int>(f.m_points.size()) >= kLeapPointCount) {
            f.beepError();
            return true;
        }
        // Stored already mapped, so m_points holds the page's own coordinates whichever route a
        // point took.
        f.m_points.push_back(f.mapPoint(point));
        f.updatePointMarks();
        f.beepConfirm();
        f.updatePrompt();
        if (static_cast<int>(f.m_points.size()) == kLeapPointCount)
            f.scheduleVerdict();
        emit updateButtons();
        return true;
    }
    bool autoTrim() override { return false; }
    bool newContour() override { return refuse(); }
    bool newLayer() override { return false; }
    bool undo() override
    {
        if (!shown())
            return false;
        LeapPointsFrame& f = *m_frame;
        if (f.m_points.empty()) {
            f.beepError();
            return false;
        }
        f.m_points.pop_back();
        f.beepConfirm();
        f.updatePrompt();
        f.updatePointMarks();
        // With three points left the verdict on screen no longer holds. Hiding the dialog ends its
        // exec() with NoChoice, which lets runResultDialog return.
        if (f.m_resultDialog->isVisible())
            f.m_resultDialog->hide();
        emit updateButtons();
        return true;
    }
    bool clearContour() override { return false; }
    RemoteButtonDescriptions buttonDescriptions() override
    {
        RemoteButtonDescriptions d;
        // This class has no Q_OBJECT of its own, so tr() would search a base class's context; the
        // page's context is named instead.
        d[kButton1Short].text = QCoreApplication::translate("FieldMeasuring::LeapPointsFrame", "Add point");
        d[kButton4Short].text = QCoreApplication::translate("FieldMeasuring::LeapPointsFrame", "Undo");
        if (shown()) {
            // With 0 points only "Add point" is enabled, with 1 to 3 both buttons are, with 4 only
            // "Undo".
            const int n = static_cast<int>(m_frame->m_points.size());
            d[kButton1Short].enabled = n < kLeapPointCount;
            d[kButton4Short].enabled = n > 0;
        }
        return d;
    }
    int deviceKind() override { return kRemoteControlDevice; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_frame && (event->type() == QEvent::Show || event->type() == QEvent::Hide))
            emit updateButtons();
        // False lets the page handle the event as usual; the filter only listens.
        return false;
    }

private:
    bool shown() const { return m_frame && m_frame->isVisible(); }
    bool refuse()
    {
        if (shown())
            m_frame->beepError();
        return false;
    }

    QPointer<LeapPointsFrame> m_frame;
};

// The dialog has two owners, the page as Qt parent and the unique_ptr. The unique_ptr is destroyed
// before the QWidget base deletes its children, and the dying dialog leaves its parent's child
// list, so it is deleted once.
LeapPointsFrame::LeapPointsFrame(QWidget* parent)
    : QFrame(parent)
    , m_resultDialog(std::make_unique<LeapResultDlg>(QString(), this))
{
}

LeapPointsFrame::~LeapPointsFrame()
{
    // The controller must not keep a state that points at a page being destroyed.
    m_swap.release();
}

bool LeapPointsFrame::startPoints(
    TqnSD::MsrDataModel* model, ExternalDevicesController* controller, FieldCore::FieldWindow* window)
{
    // These refusals come before any member is written, so a page already running keeps its
    // points.
    if (controller == nullptr || m_swap.isHeld() || SwappedState::anyHeld())
        return false;
    m_window = window;
    m_model = model;
    m_points.clear();
    m_verdictPending = false;
    if (!m_swap.swapIn(controller, std::make_unique<PointsState>(this)))
        return false;
    // Set only after the swap succeeded: a failed swapIn has cleared the points but does not open
    // the page.
    m_closed = false;
    return true;
}

void LeapPointsFrame::startPicking(TqnSD::MsrDataModel* model, FieldCore::FieldWindow* window)
{
    m_window = window;
    m_model = model;
    m_points.clear();
    m_verdictPending = false;
    m_closed = false;
    // Without a drawing the page still counts as open, but pointPicked then ignores what it gets.
    if (m_pickView == nullptr)
        return;
    // The raw points to pick from and the picked ones; nothing else of the measurement.
    (void)m_pickView->clearHighlight();
    m_pickView->selection()->clear();
    // The flags are told apart by position alone, the fourth and the eleventh being on; the
    // compiler cannot notice two of them exchanged.
    m_pickView->setDisplayFlags(
        false, false, false, true, false, false, false, false, false, false, true, false, false);
    m_pickView->setModel(model, true);
    m_pickView->update();
}

void LeapPointsFrame::releasePickView()
{
    if (m_pickView == nullptr)
        return;
    (void)m_pickView->clearHighlight();
    m_pickView->selection()->clear();
    // startPicking leaves this option as it finds it, so it is put back here.
    m_pickView->display().options.shownLeapDef = -1;
    m_pickView->setModel(nullptr);
    m_pickView->update();
}

// The argument is the number of points already picked, and the prompt names the next one: 0 gives
// 1/4, 3 gives 4/4.
QString LeapPointsFrame::pickPrompt(int points)
{
    if (points >= kLeapPointCount)
        return QCoreApplication::translate("FieldMeasuring::LeapPickFrames", "All points picked.");
    return QCoreApplication::translate("FieldMeasuring::LeapPickFrames", "Pick point %1/%2")
        .arg(points + 1)
        .arg(kLeapPointCount);
}

void LeapPointsFrame::pointPicked(const TqnSD::MsrAbstractPickResult* pick)
{
    // The cast gives null for a null pick as well as for another kind of pick, so one test below
    // covers both.
    const auto* raw = dynamic_cast<const TqnSD::MsrPickResult*>(pick);
    if (m_pickView == nullptr || m_closed || m_model == nullptr || raw == nullptr || raw->model() != m_model
        || !raw->isValid())
        return;
    // Picks of one stored point agree to the last digit; a tenth of a micrometre allows for rounding.
    constexpr double kSamePick = 1e-4;
    // Mapped before the search, because the points it is compared with were mapped when they were
    // stored.
    const Ulv::Vec3 point = mapPickedPoint(raw->modelPoint());
    const auto same = std::find_if(
        m_points.begin(), m_points.end(), [&](const Ulv::Vec3& p) { return p.distance(point) <= kSamePick; });
    if (same != m_points.end()) {
        // Later points move up: after A, B, C, D, picking B again leaves A, C, D, and the next
        // pick is added behind D as the fourth.
        m_points.erase(same);
        if (m_resultDialog->isVisible())
            m_resultDialog->hide();
    }
    else if (static_cast<int>(m_points.size()) >= kLeapPointCount) {
        beepError();
        // The drawing's selection as it was before the pick.
        m_pickView->selection()->addOrRemove(*raw);
        m_pickView->update();
        return;
    }
    else {
        m_points.push_back(point);
    }
    updatePointMarks();
    beepConfirm();
    updatePrompt();
    // After a removal at most three points are left, so only an added point gets here with four.
    if (static_cast<int>(m_points.size()) == kLeapPointCount)
        scheduleVerdict();
}

void LeapPointsFrame::closeFrame()
{
    m_swap.release();
    // Closed before the window changes pages, so a verdict timer still running finds the page
    // closed and does nothing.
    m_closed = true;
    if (m_window != nullptr) {
        (void)m_window->returnToPreviousPage();
        m_window->updateEditButtons();
    }
}

void LeapPointsFrame::letGoOf(const TqnSD::MsrDataModel* model)
{
    if (model == nullptr || m_model != model)
        return;
    // The page and the drawing let go while m_model is still set; the drawing must not keep a
    // pointer to a measurement that is going away.
    forget();
    releasePickView();
    m_model = nullptr;
    // This calls updatePrompt with m_model already null, here and on Cancel, so a page's override
    // must not count on a model.
    clearPoints();
    m_swap.release();
    m_closed = true;
}

void LeapPointsFrame::on_cancelButton_clicked()
{
    forget();
    releasePickView();
    m_model = nullptr;
    clearPoints();
    closeFrame();
}

void LeapPointsFrame::clearPoints()
{
    m_points.clear();
    updatePrompt();
    updatePointMarks();
    // The drawing's selection mirrors the picked points, so both are emptied together.
    if (m_pickView != nullptr) {
        m_pickView->selection()->clear();
        m_pickView->update();
    }
}

void LeapPointsFrame::addPointGrid(QBoxLayout* column, QWidget* parent,
    const std::array<const char*, kLeapPointCount>& captionNames, std::array<QLabel*, kLeapPointCount>& marks,
    std::array<QLabel*, kLeapPointCount>& captions)
{
    auto* grid = new QGridLayout();
    grid->setSpacing(6);
    for (int i = 0; i < kLeapPointCount; ++i) {
        marks[i] = new QLabel(parent);
        marks[i]->setObjectName(QStringLiteral("point%1Label").arg(i + 1));
        captions[i] = new QLabel(parent);
        captions[i]->setObjectName(QLatin1String(captionNames[i]));
        // Points 1 and 2 on the first row, 3 and 4 on the second, spacers around and between.
        const int row = i / 2;
        // Each mark has its caption in the next column: i = 1 gives row 0, columns 4 and 5; i = 2
        // gives row 1, columns 1 and 2. Columns 0, 3 and 6 stay empty and stretch.
        const int col = (i % 2) * 3 + 1;
        grid->addWidget(marks[i], row, col);
        grid->addWidget(captions[i], row, col + 1);
    }
    for (int col : { 0, 3, 6 })
        grid->setColumnStretch(col, 1);
    column->addLayout(grid);
    setMarks(marks);
}

QPushButton* LeapPointsFrame::addCancelRow(QBoxLayout* column, QWidget* parent)
{
    auto* buttons = new QHBoxLayout();
    buttons->addStretch(1);
    auto* cancel = new QPushButton(parent);
    // connectSlotsByName matches on_cancelButton_clicked by this object name, so the two must be
    // renamed together.
    cancel->setObjectName(QStringLiteral("cancelButton"));
    cancel->setMinimumSize(120, 48);
    cancel->setFixedHeight(48);
    cancel->setAutoDefault(false);
    buttons->addWidget(cancel);
    column->addLayout(buttons);
    return cancel;
}

// The marks show how many points there are, not which: two points tick the first two boxes. Marks
// are null until addPointGrid has run.
void LeapPointsFrame::updatePointMarks()
{
    const int n = static_cast<int>(m_points.size());
    for (int i = 0; i < kLeapPointCount; ++i) {
        if (m_marks[i] != nullptr)
            m_marks[i]->setPixmap(QPixmap(
                i < n ? QStringLiteral(":/images/CheckedBox.png") : QStringLiteral(":/images/UncheckedBox.png")));
    }
}

void LeapPointsFrame::scheduleVerdict()
{
    // One verdict at a time: a fourth point again while the timer runs or the dialog shows
    // waits for that one.
    if (m_verdictPending || m_dialogOpen)
        return;
    m_verdictPending = true;
    // The page is the timer's context object, so the call is dropped if the page is destroyed
    // first.
    QTimer::singleShot(kLeapDialogDelayMs, this, [this] {
        m_verdictPending = false;
        // Undo does not stop the timer, hence the new count. A fourth point at 0 ms, Undo at 40
        // and another point at 70 start no second timer; the first one judges the new four at 100.
        if (!m_closed && !m_dialogOpen && static_cast<int>(m_points.size()) == kLeapPointCount)
            judgePoints();
    });
}

int LeapPointsFrame::runResultDialog()
{
    // The dialog runs its own event loop, in which the remote can still undo and add points; the
    // flag keeps a new fourth point from opening a second verdict.
    m_dialogOpen = true;
    const int answer = m_runner ? m_runner(*m_resultDialog) : m_resultDialog->exec();
    m_dialogOpen = false;
    return answer;
}

void LeapPointsFrame::beepError() const
{
    if (m_services != nullptr && m_services->sound)
        m_services->sound->errorBeep(false);
}

void LeapPointsFrame::beepConfirm() const
{
    if (m_services != nullptr && m_services->sound)
        m_services->sound->confirmBeep(false);
}

} // namespace FieldMeasuring
