#include "measuring/LeapPointsFrame.h"

#include "measuring/ExternalDevicesController.h"
#include "measuring/LeapResultDlg.h"
#include "measuring/MeasurementState.h"

#include "client/Proxies.h"
#include "client/ServiceProxies.h"
#include "core/FieldWindow.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QTimer>
#include <QtGui/QPixmap>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

namespace FieldMeasuring {

// The remote's buttons while a leap page runs: only "Add point" and "Undo" do anything, and only
// while the page shows.
class LeapPointsFrame::PointsState : public MeasurementState {
public:
    explicit PointsState(LeapPointsFrame* frame)
        : m_frame(frame)
    {
        m_frame->installEventFilter(this);
    }
    ~PointsState() override
    {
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
        if (static_cast<int>(f.m_points.size()) >= kLeapPointCount) {
            f.beepError();
            return true;
        }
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
        if (f.m_resultDialog->isVisible())
            f.m_resultDialog->hide();
        emit updateButtons();
        return true;
    }
    bool clearContour() override { return false; }
    RemoteButtonDescriptions buttonDescriptions() override
    {
        RemoteButtonDescriptions d;
        d[kButton1Short].text = QCoreApplication::translate("FieldMeasuring::LeapPointsFrame", "Add point");
        d[kButton4Short].text = QCoreApplication::translate("FieldMeasuring::LeapPointsFrame", "Undo");
        if (shown()) {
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
    if (controller == nullptr || m_swap.isHeld() || SwappedState::anyHeld())
        return false;
    m_window = window;
    m_model = model;
    m_points.clear();
    m_verdictPending = false;
    if (!m_swap.swapIn(controller, std::make_unique<PointsState>(this)))
        return false;
    m_closed = false;
    return true;
}

void LeapPointsFrame::closeFrame()
{
    m_swap.release();
    m_closed = true;
    if (m_window != nullptr) {
        (void)m_window->returnToPreviousPage();
        m_window->updateEditButtons();
    }
}

void LeapPointsFrame::on_cancelButton_clicked()
{
    forget();
    m_model = nullptr;
    clearPoints();
    closeFrame();
}

void LeapPointsFrame::clearPoints()
{
    m_points.clear();
    updatePrompt();
    updatePointMarks();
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
    cancel->setObjectName(QStringLiteral("cancelButton"));
    cancel->setMinimumSize(120, 48);
    cancel->setFixedHeight(48);
    cancel->setAutoDefault(false);
    buttons->addWidget(cancel);
    column->addLayout(buttons);
    return cancel;
}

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
    QTimer::singleShot(kLeapDialogDelayMs, this, [this] {
        m_verdictPending = false;
        if (!m_closed && !m_dialogOpen && static_cast<int>(m_points.size()) == kLeapPointCount)
            judgePoints();
    });
}

int LeapPointsFrame::runResultDialog()
{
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
