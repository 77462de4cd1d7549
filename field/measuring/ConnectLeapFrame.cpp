#include "measuring/ConnectLeapFrame.h"

#include "measuring/LeapGeometry.h"
#include "measuring/LeapResultDlg.h"

#include "kit/MsgBox.h"
#include "kit/Utf16.h"

#include "base/text/Units.h"
#include "measurement/Leap.h"
#include "measurement/MsrDataModel.h"
#include "measurement/calibration/MsrCalib.h"
#include "measurement/calibration/MsrPen.h"

#include <QtCore/QEvent>
#include <QtGui/QPixmap>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

namespace FieldMeasuring {

ConnectLeapFrame::ConnectLeapFrame(QWidget* parent)
    : LeapPointsFrame(parent)
{
    setObjectName(QStringLiteral("ConnectLeapFrameClass"));
    resize(600, 500);
    auto* outer = new QVBoxLayout(this);
    outer->setSpacing(6);
    outer->setContentsMargins(9, 9, 9, 9);
    connectLeapGroup = new QGroupBox(this);
    connectLeapGroup->setObjectName(QStringLiteral("connectLeapGroup"));
    auto* column = new QVBoxLayout(connectLeapGroup);
    column->setSpacing(6);
    column->setContentsMargins(9, 9, 9, 9);

    auto* nameRow = new QHBoxLayout();
    nameRow->setSpacing(10);
    nameLabel = new QLabel(connectLeapGroup);
    nameLabel->setObjectName(QStringLiteral("nameLabel"));
    nameEdit = new QLineEdit(connectLeapGroup);
    nameEdit->setObjectName(QStringLiteral("nameEdit"));
    nameEdit->setReadOnly(true);
    nameEdit->setFocusPolicy(Qt::StrongFocus);
    nameRow->addWidget(nameLabel);
    nameRow->addWidget(nameEdit, 1);
    nameRow->addStretch();
    column->addLayout(nameRow);

    promptLabel = new QLabel(connectLeapGroup);
    promptLabel->setObjectName(QStringLiteral("promptLabel"));
    column->addWidget(promptLabel);

    addPointGrid(column, connectLeapGroup, { "label", "label_2", "label_3", "label4" }, pointMarks, pointCaptions);

    auto* imageRow = new QHBoxLayout();
    imageLabel = new QLabel(connectLeapGroup);
    imageLabel->setObjectName(QStringLiteral("imageLabel"));
    imageLabel->setPixmap(QPixmap(QStringLiteral(":/images/LeapConnect.png")));
    imageRow->addStretch();
    imageRow->addWidget(imageLabel);
    imageRow->addStretch();
    column->addLayout(imageRow);
    column->addStretch(1);

    cancelButton = addCancelRow(column, connectLeapGroup);
    outer->addWidget(connectLeapGroup);

    retranslateUi();
    QMetaObject::connectSlotsByName(this);
    updatePointMarks();
}

ConnectLeapFrame::~ConnectLeapFrame() = default;

void ConnectLeapFrame::retranslateUi()
{
    connectLeapGroup->setTitle(tr("Leap: Connect Points"));
    nameLabel->setText(tr("Leap Name"));
    for (int i = 0; i < kLeapPointCount; ++i)
        pointCaptions[i]->setText(tr("Point %1").arg(i + 1));
    cancelButton->setText(tr("Cancel"));
    updatePrompt();
}

void ConnectLeapFrame::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    LeapPointsFrame::changeEvent(event);
}

bool ConnectLeapFrame::activate(
    TqnSD::MsrDataModel* model, int leapIndex, ExternalDevicesController* controller, FieldCore::FieldWindow* window)
{
    if (model == nullptr)
        return false;
    TqnSD::MsrLeapDef& definition = model->getLeapDef(static_cast<int16_t>(leapIndex));
    if (!startPoints(model, controller, window))
        return false;
    showDefinition(leapIndex, definition);
    return true;
}

void ConnectLeapFrame::showDefinition(int leapIndex, TqnSD::MsrLeapDef& definition)
{
    m_leapIndex = leapIndex;
    m_definition = &definition;
    nameEdit->setText(Kit::fromUtf16(definition.objectName()));
    updatePointMarks();
    updatePrompt();
}

void ConnectLeapFrame::forget()
{
    m_leapIndex = -1;
    m_definition = nullptr;
}

void ConnectLeapFrame::updatePrompt()
{
    const int n = static_cast<int>(m_points.size());
    if (isPicking())
        promptLabel->setText(pickPrompt(n));
    else if (n >= kLeapPointCount)
        promptLabel->setText(tr("All points measured."));
    else if (!isClosed() && m_definition != nullptr)
        promptLabel->setText(tr("Measure point %1/%2").arg(n + 1).arg(kLeapPointCount));
}

void ConnectLeapFrame::connectLeap()
{
    if (m_services == nullptr || m_model == nullptr || m_definition == nullptr
        || static_cast<int>(m_points.size()) < kLeapPointCount)
        return;
    // Every order is tried: the templater may measure the points in any order.
    const LeapSolution solution = solveLeap(*m_definition, m_points, 0);
    LeapResultDlg& dialog = resultDialog();
    dialog.actionButton->setText(tr("Connect"));
    dialog.actionButton->setEnabled(solution.found);
    dialog.msgLabel->setText(
        leapConnectVerdict(solution, Tqn::unitToMm(Tqn::currentUnitIndex()), Tqn::currentUnitName()));
    dialog.inputLabel->hide();
    dialog.lineEdit->hide();

    for (;;) {
        switch (runResultDialog()) {
        case LeapResultDlg::Restart:
            clearPoints();
            return;
        case LeapResultDlg::Action: {
            TqnSD::MsrPointList list;
            if (m_device.calibration && m_device.currentPenIndex) {
                const std::shared_ptr<TqnSD::MsrCalib> calib = m_device.calibration();
                const int32_t pen = m_device.currentPenIndex();
                if (calib && pen >= 0 && pen < calib->penList().count())
                    list.setPen(&calib->penList()[pen]);
            }
            list.setPointSet(true);
            for (const Ulv::Vec3& p : m_points)
                list.append(p, m_leapIndex);
            if (!m_model->leapConnect(static_cast<int16_t>(m_leapIndex), list)) {
                Kit::MsgBox::critical(
                    this, tr("Cannot Connect To Leap"), tr("Error while connecting to leap"), Kit::MsgBox::Ok);
                continue;
            }
            on_cancelButton_clicked();
            return;
        }
        case LeapResultDlg::Cancel:
            on_cancelButton_clicked();
            return;
        default:
            // Hidden by a remote Undo: a new fourth point judges again.
            return;
        }
    }
}

} // namespace FieldMeasuring
