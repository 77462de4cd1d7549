/*
 * Builds the leap page and turns its buttons into requests to the window. Both open and letGoOf
 * set the model and then call refreshLeapList, which fills the combo and enables the buttons that
 * need a stored leap. The click handlers look up the selection again through currentLeapIndex
 * before they use it. Other pages are reached through callbacks, and one that is not set is
 * skipped. Connecting by measuring passes three gates in order: the pen check, the prompt to move,
 * and the index run.
 */
#include "measuring/LeapFrame.h"

#include "kit/Dialog.h"
#include "kit/IndexDlg.h"
#include "kit/MsgBox.h"
#include "kit/Utf16.h"

#include "client/ServiceClient.h"
#include "core/FieldWindow.h"
#include "measurement/Leap.h"
#include "measurement/MsrDataModel.h"
#include "measurement/calibration/MsrCalib.h"
#include "measurement/calibration/MsrPen.h"

#include <QtCore/QEvent>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

namespace FieldMeasuring {

namespace {
namespace leap_frame {

QPushButton* touchButton(QWidget* parent, const char* name)
{
    auto* b = new QPushButton(parent);
    // The object name is what connectSlotsByName matches against, so it has to agree with the
    // slot: "newLeapButton" goes with on_newLeapButton_clicked. A renamed button would lose its
    // click without a build error.
    b->setObjectName(QLatin1String(name));
    b->setMinimumSize(120, 48);
    b->setFixedHeight(48);
    return b;
}

} // namespace leap_frame
} // namespace

LeapFrame::LeapFrame(QWidget* parent)
    : QFrame(parent)
{
    using leap_frame::touchButton;
    setObjectName(QStringLiteral("LeapFrameClass"));
    resize(660, 520);
    auto* outer = new QVBoxLayout(this);
    outer->setSpacing(6);
    outer->setContentsMargins(9, 9, 9, 9);
    leapGroup = new QGroupBox(this);
    leapGroup->setObjectName(QStringLiteral("leapGroup"));
    auto* column = new QVBoxLayout(leapGroup);
    auto* grid = new QGridLayout();
    label = new QLabel(leapGroup);
    label->setObjectName(QStringLiteral("label"));
    // Above the list rather than beside it: a translated caption as long as Russian's would
    // otherwise push the Delete button under the button column at the device's width.
    grid->addWidget(label, 0, 1);
    auto* row0 = new QHBoxLayout();
    leapCombo = new QComboBox(leapGroup);
    leapCombo->setObjectName(QStringLiteral("leapCombo"));
    leapCombo->setMinimumSize(250, 48);
    leapCombo->setFixedHeight(48);
    leapCombo->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    newLeapButton = touchButton(leapGroup, "newLeapButton");
    deleteLeapButton = touchButton(leapGroup, "deleteLeapButton");
    row0->addWidget(leapCombo, 1);
    row0->addWidget(newLeapButton);
    row0->addWidget(deleteLeapButton);
    grid->addLayout(row0, 1, 1);
    auto* row1 = new QHBoxLayout();
    connectLeapButton = touchButton(leapGroup, "connectLeapButton");
    row1->addWidget(connectLeapButton);
    row1->addStretch();
    grid->addLayout(row1, 2, 1);
    auto* row2 = new QHBoxLayout();
    newLeapPickButton = touchButton(leapGroup, "newLeapPickButton");
    connectLeapPickButton = touchButton(leapGroup, "connectLeapPickButton");
    row2->addWidget(newLeapPickButton);
    row2->addWidget(connectLeapPickButton);
    row2->addStretch();
    grid->addLayout(row2, 3, 1);
    column->addLayout(grid);
    column->addStretch(1);
    outer->addWidget(leapGroup, 1);
    auto* bottom = new QHBoxLayout();
    bottom->addStretch();
    cancelButton = touchButton(this, "cancelButton");
    bottom->addWidget(cancelButton);
    outer->addLayout(bottom);

    retranslateUi();
    // This has to come after all buttons exist and carry their names, since it searches the
    // children present at this moment. Connecting the clicks by hand as well would run each
    // handler twice.
    QMetaObject::connectSlotsByName(this);
    // No model is set yet, so nothing can be connected to or deleted; refreshLeapList decides from
    // here on.
    connectLeapButton->setEnabled(false);
    connectLeapPickButton->setEnabled(false);
    deleteLeapButton->setEnabled(false);
}

LeapFrame::~LeapFrame() = default;

void LeapFrame::setServiceProxies(Tqn::Ipc::ServiceProxies* services)
{
    m_services = services;
    // Access given earlier through setDevice is kept as long as it has a calibration source;
    // otherwise the whole set is replaced by the one made from the services.
    if (!m_device.calibration)
        m_device = FieldProjects::deviceAccessOf(services);
}

void LeapFrame::retranslateUi()
{
    leapGroup->setTitle(tr("Leap: Select Leap"));
    label->setText(tr("Leap"));
    newLeapButton->setText(tr("New"));
    deleteLeapButton->setText(tr("Delete"));
    connectLeapButton->setText(tr("Connect"));
    newLeapPickButton->setText(tr("New by Picking"));
    connectLeapPickButton->setText(tr("Connect by Picking"));
    cancelButton->setText(tr("Close"));
}

void LeapFrame::changeEvent(QEvent* event)
{
    // Captions set in code do not follow a language switch by themselves, so they are all set
    // again here.
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QFrame::changeEvent(event);
}

void LeapFrame::open(TqnSD::MsrDataModel* model)
{
    m_model = model;
    // Opening without a model counts as closed and shows an empty list.
    m_closed = model == nullptr;
    refreshLeapList();
}

void LeapFrame::letGoOf(const TqnSD::MsrDataModel* model)
{
    // A call about some other measurement must not close the page open on this one.
    if (model == nullptr || m_model != model)
        return;
    m_model = nullptr;
    m_closed = true;
    refreshLeapList();
}

void LeapFrame::refreshLeapList()
{
    leapCombo->clear();
    const int32_t count = m_model != nullptr ? m_model->leapDefs().count() : 0;
    for (int32_t i = 0; i < count; ++i)
        leapCombo->addItem(Kit::fromUtf16(m_model->leapDefs()[i].objectName()));
    // The last leap in the list is preselected. With no leaps this is -1, which means no selection
    // in a combo box.
    leapCombo->setCurrentIndex(count - 1);
    connectLeapButton->setEnabled(count > 0);
    connectLeapPickButton->setEnabled(count > 0);
    deleteLeapButton->setEnabled(count > 0);
    Kit::setComboItemHeight(leapCombo);
}

int LeapFrame::currentLeapIndex() const
{
    const int index = leapCombo->currentIndex();
    const int count = m_model != nullptr ? m_model->leapDefs().count() : 0;
    // The combo is only a copy of the list, so its index is checked against the model's current
    // count. A list that has shrunk since the last refresh, or a missing model, gives -1.
    return index >= 0 && index < count ? index : -1;
}

void LeapFrame::on_newLeapButton_clicked()
{
    if (m_showNewLeap)
        m_showNewLeap();
}

void LeapFrame::on_deleteLeapButton_clicked()
{
    const int index = currentLeapIndex();
    // This also covers a missing model, for which the index is -1, so m_model can be used below.
    if (index < 0)
        return;
    const int answer = Kit::MsgBox::warning(this, tr("Delete Leap"),
        tr("The following leap will be deleted:\n  %1").arg(leapCombo->currentText()), Kit::MsgBox::Ok,
        Kit::MsgBox::Cancel);
    if (answer != Kit::MsgBox::Ok)
        return;
    // Connections made earlier hold their own copy of the definition and stay as they are.
    (void)m_model->leapDefs().remove(index);
    m_model->markChanged();
    // The later leaps move down by one, so the combo must be rebuilt before its index is used
    // again. The selection then goes to the last leap, not to the neighbour of the deleted one.
    refreshLeapList();
}

// Needs a model and an index from currentLeapIndex, as it looks up the definition without checking
// either.
bool LeapFrame::checkPen(int index)
{
    const TqnSD::MsrLeapDef& def = m_model->getLeapDef(static_cast<int16_t>(index));
    // The shared pointer is held for the whole check, so the pen list stays alive while it is
    // compared. Without a calibration source the check fails.
    const std::shared_ptr<TqnSD::MsrCalib> calib = m_device.calibration ? m_device.calibration() : nullptr;
    const int32_t pen = m_device.currentPenIndex ? m_device.currentPenIndex() : -1;
    // A pen index the calibration does not hold is a mismatch like any other, never a lookup.
    const bool ok = calib && pen >= 0 && pen < calib->penList().count() && def.pen() != nullptr
        && def.pen()->isEqual(calib->penList()[pen]);
    if (ok)
        return true;
    // A leap stored without a pen can never match and is named '?' in the message.
    const QString name = def.pen() != nullptr ? Kit::fromUtf16(def.pen()->penName()) : QStringLiteral("?");
    Kit::MsgBox::critical(this, tr("Leap Connect"),
        tr("Cannot connect to this leap.") + QLatin1Char('\n')
            + tr("The leap was made with pen '%1', which is not the current pen.").arg(name),
        Kit::MsgBox::Ok);
    return false;
}

void LeapFrame::on_connectLeapButton_clicked()
{
    const int index = currentLeapIndex();
    // The pen is checked before the operator is asked to move the device, so a leap that cannot be
    // connected costs no move.
    if (index < 0 || m_model == nullptr || !checkPen(index))
        return;
    // Only answer 0, the first button, goes on; Cancel stops here with nothing changed.
    if (Kit::MsgBox::information(this, tr("Leap Connect"), tr("Position the Tracelon in the new position."),
            tr("Continue"), tr("Cancel"), QString(), 1)
        != 0)
        return;
    // Stays false when there is neither an index run nor a service to ask, and the connect page is
    // then not shown.
    bool ready = false;
    if (m_indexRun) {
        ready = m_indexRun();
    }
    else if (m_services != nullptr) {
        Kit::IndexDlg dialog(this, m_services, 0);
        Kit::centerOverWidget(Kit::findMainWindow(), &dialog, 0);
        // Accepting the dialog is not enough: the encoder service must also report the head as
        // indexed. It is asked only after the dialog was accepted.
        ready = dialog.exec() == QDialog::Accepted && Tqn::Ipc::requestBool(Tqn::Ipc::EncoderMsg::HeadIndexed);
    }
    if (ready && m_showConnectLeap)
        m_showConnectLeap();
}

void LeapFrame::on_newLeapPickButton_clicked()
{
    if (m_showNewLeapPick)
        m_showNewLeapPick();
}

void LeapFrame::on_connectLeapPickButton_clicked()
{
    if (currentLeapIndex() >= 0 && m_showConnectLeapPick)
        m_showConnectLeapPick();
}

void LeapFrame::on_cancelButton_clicked()
{
    // The page is marked closed even when it sits in no main window to go back in. The model
    // pointer stays until open or letGoOf changes it.
    m_closed = true;
    if (FieldCore::FieldWindow* window = FieldCore::mainWindowOf(this)) {
        (void)window->returnToPreviousPage();
        window->updateEditButtons();
    }
}

} // namespace FieldMeasuring
