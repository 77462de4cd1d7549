/*
 * Builds the page for one new leap and turns its measured points into a stored definition.
 * activate passes model, controller and window to the point collecting of LeapPointsFrame and then
 * proposes a name; m_points and m_model are shared with that base class. The judgePoints override
 * leads to createLeap, which runs the result dialog until the user restarts, cancels or gives a
 * name that checkLeapName accepts. An accepted leap is appended to the model, the model is marked
 * changed and the save callback runs, in that order.
 */
#include "measuring/NewLeapFrame.h"

#include "measuring/LeapGeometry.h"
#include "measuring/LeapResultDlg.h"

#include "kit/LineEdit.h"
#include "kit/MsgBox.h"
#include "kit/Utf16.h"

#include "measurement/Leap.h"
#include "measurement/MsrDataModel.h"
#include "measurement/calibration/MsrPen.h"

#include <QtCore/QEvent>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

namespace FieldMeasuring {

NewLeapFrame::NewLeapFrame(QWidget* parent)
    : LeapPointsFrame(parent)
{
    setObjectName(QStringLiteral("NewLeapFrameClass"));
    resize(607, 508);
    auto* outer = new QVBoxLayout(this);
    outer->setSpacing(6);
    outer->setContentsMargins(9, 9, 9, 9);
    newLeapGroup = new QGroupBox(this);
    newLeapGroup->setObjectName(QStringLiteral("newLeapGroup"));
    auto* column = new QVBoxLayout(newLeapGroup);
    column->setSpacing(16);
    column->setContentsMargins(9, 9, 9, 9);

    auto* nameRow = new QHBoxLayout();
    label = new QLabel(newLeapGroup);
    label->setObjectName(QStringLiteral("label"));
    leapNameEdit = new Kit::LineEdit(newLeapGroup);
    leapNameEdit->setObjectName(QStringLiteral("leapNameEdit"));
    leapNameEdit->m_inputKind = 6;
    leapNameEdit->setFocusPolicy(Qt::StrongFocus);
    leapNameEdit->setMinimumHeight(40);
    nameRow->addWidget(label);
    nameRow->addWidget(leapNameEdit, 1);
    nameRow->addStretch();
    column->addLayout(nameRow);

    promptLabel = new QLabel(newLeapGroup);
    promptLabel->setObjectName(QStringLiteral("promptLabel"));
    column->addWidget(promptLabel);

    addPointGrid(column, newLeapGroup, { "label1", "label2", "label3", "label4" }, pointMarks, pointCaptions);
    column->addStretch(1);

    cancelButton = addCancelRow(column, newLeapGroup);
    outer->addWidget(newLeapGroup);

    retranslateUi();
    // Reaches on_leapNameEdit_textEdited through the object name of the edit, so the name has to
    // be set before this call and must match the slot.
    QMetaObject::connectSlotsByName(this);
    updatePointMarks();
    updatePrompt();
}

NewLeapFrame::~NewLeapFrame() = default;

void NewLeapFrame::retranslateUi()
{
    newLeapGroup->setTitle(tr("Leap: Define Points"));
    label->setText(tr("Leap Name"));
    for (int i = 0; i < kLeapPointCount; ++i)
        pointCaptions[i]->setText(tr("Point %1").arg(i + 1));
    cancelButton->setText(tr("Cancel"));
    // The prompt depends on the number of points, so a language change has to compute it again
    // instead of setting one fixed text.
    updatePrompt();
}

void NewLeapFrame::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    LeapPointsFrame::changeEvent(event);
}

bool NewLeapFrame::activate(
    TqnSD::MsrDataModel* model, ExternalDevicesController* controller, FieldCore::FieldWindow* window)
{
    // A null model is refused before startPoints runs, and a failed start leaves the name in the
    // edit as it was.
    if (model == nullptr || !startPoints(model, controller, window))
        return false;
    proposeName();
    return true;
}

void NewLeapFrame::proposeName()
{
    // The number is the count of stored leaps plus one: with two stored, the edit shows Leap3. It
    // is not compared with existing names here; checkLeapName does that when the user confirms.
    leapNameEdit->setText(tr("Leap%1").arg(m_model != nullptr ? m_model->leapDefs().count() + 1 : 1));
    updatePointMarks();
    updatePrompt();
}

Ulv::Vec3 NewLeapFrame::mapPoint(const Ulv::Vec3& point) const
{
    // Points of a leap defined after an earlier one are kept in the first set-up's coordinates.
    return m_model != nullptr ? m_model->deviceToModel(point) : point;
}

void NewLeapFrame::updatePrompt()
{
    // Picking takes precedence over the count. Otherwise n is also the index of the next point, so
    // with one of four points measured the text asks for point 2/4.
    const int n = static_cast<int>(m_points.size());
    if (isPicking())
        promptLabel->setText(pickPrompt(n));
    else if (n == 0)
        promptLabel->setText(tr("Measure the first point."));
    else if (n >= kLeapPointCount)
        promptLabel->setText(tr("All points measured."));
    else
        promptLabel->setText(tr("Measure point %1/%2").arg(n + 1).arg(kLeapPointCount));
}

void NewLeapFrame::on_leapNameEdit_textEdited(const QString&)
{
    updatePointMarks();
}

bool NewLeapFrame::checkLeapName(const QString& name)
{
    // Trimming serves this test alone; the comparison below takes the name as typed, so leap1
    // counts as different from Leap1.
    if (name.trimmed().isEmpty()) {
        Kit::MsgBox::critical(
            this, tr("No name specified"), tr("Please specify a name for this leap"), Kit::MsgBox::Ok);
        return false;
    }
    if (m_model != nullptr) {
        const TqnSD::MsrLeapDefList& defs = m_model->leapDefs();
        for (int32_t i = 0; i < defs.count(); ++i) {
            if (Kit::fromUtf16(defs[i].objectName()) == name) {
                Kit::MsgBox::critical(
                    this, tr("Leap already exists"), tr("A leap with this name is already defined"), Kit::MsgBox::Ok);
                return false;
            }
        }
    }
    return true;
}

void NewLeapFrame::createLeap()
{
    // Exactly kLeapPointCount points are required, because they are read by fixed index further
    // down.
    if (m_model == nullptr || static_cast<int>(m_points.size()) != kLeapPointCount || m_window == nullptr)
        return;
    TqnSD::MsrLeapDef candidate;
    const TqnSD::MsrPenList& pens = m_model->pens();
    if (m_model->penIndex() >= 0 && m_model->penIndex() < pens.count())
        candidate.setPen(&pens[m_model->penIndex()]);
    candidate.setPointSet(true);
    // The count before appending is the index the new definition will have in the list; each point
    // is stored with it.
    const int32_t index = m_model->leapDefs().count();
    for (const Ulv::Vec3& p : m_points)
        candidate.append(p, index);

    const LeapPoints four { m_points[0], m_points[1], m_points[2], m_points[3] };
    LeapResultDlg& dialog = resultDialog();
    dialog.actionButton->setText(tr("Create"));
    dialog.msgLabel->setText(leapVerdictText(judgeLeapPoints(four)));
    dialog.inputLabel->setText(tr("Name"));
    dialog.lineEdit->setText(leapNameEdit->text());
    dialog.inputLabel->show();
    dialog.lineEdit->show();
    dialog.actionButton->setEnabled(true);

    // A refused name repeats the loop and shows the dialog again with candidate unchanged; the
    // other outcomes return.
    for (;;) {
        switch (runResultDialog()) {
        case LeapResultDlg::Restart:
            clearPoints();
            return;
        case LeapResultDlg::Action: {
            const QString name = dialog.inputText();
            if (!checkLeapName(name))
                continue;
            // Allocated only after the name has passed, so a refusal leaves nothing to free. The
            // pen and points come from candidate.
            auto* def = new TqnSD::MsrLeapDef(candidate);
            def->setObjectName(Kit::utf16Of(name));
            m_model->leapDefs().append(def);
            m_model->markChanged();
            // Calling an empty std::function throws, so an unset callback is skipped.
            if (m_save)
                m_save();
            on_cancelButton_clicked();
            return;
        }
        case LeapResultDlg::Cancel:
            on_cancelButton_clicked();
            return;
        default:
            // Hidden by a remote Undo: measuring goes on with the points that are left.
            return;
        }
    }
}

} // namespace FieldMeasuring
