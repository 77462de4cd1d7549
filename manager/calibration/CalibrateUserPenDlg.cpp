/*
 * Recalibrates the offset of one pen on a private copy of the calibration, then grades the
 * correction in a small result box. Start demands a nominal distance and an index search; two
 * remote presses then store encoder readings, not points. compute() turns these same readings into
 * points again and again while the solver varies the offset, until their distance matches the
 * nominal one. m_state steers the whole run: it decides which presses count, what the prompt says
 * and whether Save is open. The calibration handed in stays unchanged; Save sends the copy to the
 * encoder service.
 */
#include "manager/calibration/CalibrateUserPenDlg.h"

#include "manager/DefaultSettings.h"
#include "manager/calibration/StoreOnDefaults.h"
#include "manager/calibration/TwoPointSolver.h"

#include "base/geometry/Geometry.h"
#include "base/text/Units.h"
#include "client/Proxies.h"
#include "client/ServiceClient.h"
#include "client/ServiceProxies.h"
#include "ipc/MessageIds.h"
#include "kit/IndexDlg.h"
#include "kit/LineEdit.h"
#include "kit/MsgBox.h"
#include "measurement/calibration/MsrCalib.h"
#include "measurement/calibration/MsrPen.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtGui/QPixmap>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <cmath>

namespace Manager {

namespace {

QString userText(const char* text)
{
    return QCoreApplication::translate("CalibrateUserPenDlgClass", text);
}

// The result box has a translation context of its own, so its texts must not go through
// userText().
QString resultText(const char* text)
{
    return QCoreApplication::translate("UserCalibResultDlgClass", text);
}

// The grade bounds, mm, inclusive.
constexpr double kGradeBounds[] = { 0.3, 1.0, 2.0, 4.0 };
// The macro only marks the names for translation; resultText() translates them when the box is
// built. Names, object names and colours share the grade as index, and there is one more of each
// than bounds, for errors above the last bound.
constexpr const char* kGradeNames[] = { QT_TRANSLATE_NOOP("UserCalibResultDlgClass", "Superb"),
    QT_TRANSLATE_NOOP("UserCalibResultDlgClass", "Good"), QT_TRANSLATE_NOOP("UserCalibResultDlgClass", "Average"),
    QT_TRANSLATE_NOOP("UserCalibResultDlgClass", "Poor"), QT_TRANSLATE_NOOP("UserCalibResultDlgClass", "Bad") };
constexpr const char* kGradeObjects[] = { "superb", "good", "average", "poor", "bad" };
constexpr const char* kGradeColours[] = { "#00A000", "#00FF80", "#FFFF00", "#FF9000", "#FF0000" };

// The head roughly halfway between the points: the line through them passes the origin at
// most this far, and their distances from the origin differ by less than this, mm.
constexpr double kMaxLineDistance = 150.0;
constexpr double kMaxRadiusDifference = 100.0;
// Millimetres, like the stored setting it stands in for when that does not read as a number.
constexpr double kDefaultNominal = 1500.0;

// Asks for the current unit at each call. With a factor of 25.4 a nominal distance of 1500 mm is
// shown as 59.06, and typed numbers are multiplied by the same factor.
double mmPerUnit()
{
    return Tqn::unitToMm(Tqn::currentUnitIndex());
}

// The origin stands for the head. A negative dot product puts the points on opposite sides of it.
// For (-700, 50, 0) and (760, 50, 0) the line passes at 50 and the radii 701.8 and 761.6 differ by
// 59.8, so they are accepted; with the second at (820, 50, 0) the difference is 119.7 and they are
// refused.
bool acceptableLocations(const Ulv::Vec3& p1, const Ulv::Vec3& p2)
{
    const Ulv::Vec3 direction = p2 - p1;
    const double length = direction.length();
    // Coincident points have no direction, and this avoids dividing by zero. They are refused
    // below anyway, since the dot product of a point with itself is not negative.
    const Ulv::Vec3 unit = length > 0 ? direction * (1.0 / length) : direction;
    // The component of p1 across the line; with coincident points p1 itself.
    const Ulv::Vec3 across = p1 - unit * p1.dot(unit);
    return p1.dot(p2) < 0 && across.length() <= kMaxLineDistance
        && std::abs(p1.length() - p2.length()) < kMaxRadiusDifference;
}

} // namespace

// Counts the bounds the error exceeds: 1.5 passes 0.3 and 1.0 but not 2.0, giving 2. The negated
// comparison makes NaN fail every bound and end as 4, the worst grade. The sign is not removed
// here, so callers pass an absolute value.
int userCalibrationGrade(double errorMm)
{
    int grade = 0;
    while (grade < int(std::size(kGradeBounds)) && !(errorMm <= kGradeBounds[grade]))
        ++grade;
    return grade;
}

// Builds five equal rows, then marks one with a frame and its arrow. The clamp keeps the grade a
// valid index for the label arrays whatever the caller passes.
UserCalibResultDlg::UserCalibResultDlg(QWidget* parent, int grade)
    : Kit::Dialog(parent)
    , m_grade(std::clamp(grade, 0, 4))
{
    setObjectName(QStringLiteral("UserCalibResultDlgClass"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    resize(295, 385);
    auto* outer = new QVBoxLayout(this);
    auto* group = new QGroupBox(resultText("Calibration result"), this);
    group->setObjectName(QStringLiteral("groupBox"));
    outer->addWidget(group);
    auto* layout = new QVBoxLayout(group);
    auto* caption = new QLabel(resultText("The Calibration was"), group);
    caption->setObjectName(QStringLiteral("label"));
    layout->addWidget(caption);
    auto* grid = new QGridLayout();
    layout->addLayout(grid);
    for (int g = 0; g < 5; ++g) {
        auto* arrow = new QLabel(group);
        arrow->setObjectName(QString::fromLatin1(kGradeObjects[g]) + QStringLiteral("ArrowLabel"));
        arrow->setPixmap(QPixmap(QStringLiteral(":/images/ArrowRight.png")));
        arrow->hide();
        auto* label = new QLabel(resultText(kGradeNames[g]), group);
        label->setObjectName(QString::fromLatin1(kGradeObjects[g]) + QStringLiteral("Label"));
        label->setAlignment(Qt::AlignCenter);
        label->setMinimumHeight(40);
        label->setAutoFillBackground(true);
        label->setStyleSheet(QStringLiteral("background-color: %1").arg(QLatin1String(kGradeColours[g])));
        label->setFrameShape(QFrame::NoFrame);
        label->setFrameShadow(QFrame::Plain);
        label->setLineWidth(0);
        grid->addWidget(arrow, g, 0);
        grid->addWidget(label, g, 1);
        gradeLabels[std::size_t(g)] = label;
        arrowLabels[std::size_t(g)] = arrow;
    }
    QLabel* chosen = gradeLabels[std::size_t(m_grade)];
    chosen->setFrameShape(QFrame::Box);
    chosen->setFrameShadow(QFrame::Plain);
    chosen->setLineWidth(3);
    // The other arrows stay hidden when the dialog opens because hide() was called on each; this
    // one appears together with the dialog.
    arrowLabels[std::size_t(m_grade)]->show();
    okButton = new QPushButton(resultText("Ok"), this);
    okButton->setObjectName(QStringLiteral("okButton"));
    outer->addWidget(okButton, 0, Qt::AlignRight);
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
}

void showUserCalibrationResult(QWidget* parent, double errorMm)
{
    UserCalibResultDlg dialog(parent, userCalibrationGrade(errorMm));
    (void)dialog.exec();
}

// The copy in m_work takes all changes, while the reference in m_given serves for comparison, so
// the caller's calibration must outlive the dialog.
CalibrateUserPenDlg::CalibrateUserPenDlg(
    Tqn::Ipc::ServiceProxies* services, const TqnSD::MsrCalib& calib, int penIndex, bool newPen, QWidget* parent)
    : Kit::Dialog(parent)
    , m_services(services)
    , m_given(calib)
    , m_work(std::make_unique<TqnSD::MsrCalib>(calib))
    , m_penIndex(penIndex)
    , m_newPen(newPen)
{
    // An index outside the list leaves the offset at 0, and compute() refuses to work with it.
    if (penIndex >= 0 && penIndex < m_work->penList().count())
        m_offset = m_work->penList()[penIndex].offset();
    setupUi();
    connect(
        m_services->remoteControl.get(), &Tqn::Ipc::RemoteControl::butAction, this, &CalibrateUserPenDlg::remoteCtrl);
    calibSaveButton->setEnabled(false);
    calibFactoryButton->setEnabled(!m_newPen);
    const int unit = Tqn::currentUnitIndex();
    bool ok = false;
    double nominal = storedSetting(SettingKey::MinRadNominalTestDist).toDouble(&ok);
    if (!ok)
        nominal = kDefaultNominal;
    // Qt emits textEdited for typing but not for setText(), so the rounded number shown here is
    // not written back over the stored one.
    nomMinRadDistEdit->setText(QString::number(nominal / mmPerUnit(), 'f', unit == 0 ? 1 : 2));
    updateDisplay();
}

CalibrateUserPenDlg::~CalibrateUserPenDlg() = default;

void CalibrateUserPenDlg::setupUi()
{
    setObjectName(QStringLiteral("CalibrateUserPenDlgClass"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    resize(695, 514);
    auto* outer = new QVBoxLayout(this);
    userCalibGroup = new QGroupBox(this);
    userCalibGroup->setObjectName(QStringLiteral("userCalibGroup"));
    outer->addWidget(userCalibGroup);
    auto* layout = new QVBoxLayout(userCalibGroup);
    auto* nominalRow = new QHBoxLayout();
    auto* nominalLabel = new QLabel(userCalibGroup);
    nominalLabel->setObjectName(QStringLiteral("nomMinRadLabel_2"));
    nominalRow->addWidget(nominalLabel);
    nomMinRadDistEdit = new Kit::LineEdit(userCalibGroup);
    nomMinRadDistEdit->setObjectName(QStringLiteral("nomMinRadDistEdit"));
    nomMinRadDistEdit->m_inputKind = 3;
    nomMinRadDistEdit->setMaximumWidth(200);
    nominalRow->addWidget(nomMinRadDistEdit);
    nomMinRadUnitLabel = new QLabel(userCalibGroup);
    nomMinRadUnitLabel->setObjectName(QStringLiteral("nomMinRadUnitLabel"));
    nominalRow->addWidget(nomMinRadUnitLabel);
    nominalRow->addStretch();
    layout->addLayout(nominalRow);
    calibMinRadLabel = new QLabel(userCalibGroup);
    calibMinRadLabel->setObjectName(QStringLiteral("calibMinRadLabel"));
    calibMinRadLabel->setAlignment(Qt::AlignCenter);
    calibMinRadLabel->setPixmap(QPixmap(QStringLiteral(":/images/MinRad.png")));
    layout->addWidget(calibMinRadLabel, 1);
    minRadPromptLabel = new QLabel(userCalibGroup);
    minRadPromptLabel->setObjectName(QStringLiteral("minRadPromptLabel"));
    minRadPromptLabel->setAlignment(Qt::AlignCenter);
    layout->addWidget(minRadPromptLabel);
    auto* buttons = new QHBoxLayout();
    // The object name ties each button to its slot in connectSlotsByName() below, so it has to
    // match the slot's name exactly.
    const auto button = [&](const char* name) {
        auto* b = new QPushButton(this);
        b->setObjectName(QString::fromLatin1(name));
        buttons->addWidget(b);
        return b;
    };
    calibFactoryButton = button("calibFactoryButton");
    buttons->addStretch();
    calibStartButton = button("calibStartButton");
    calibSaveButton = button("calibSaveButton");
    calibCancelButton = button("calibCancelButton");
    outer->addLayout(buttons);
    // Sets the texts through the widget pointers, so every widget must exist by now.
    retranslateUi();
    QMetaObject::connectSlotsByName(this);
}

// Runs at construction and again at each language change, so the start button's caption is taken
// from m_restartShown rather than reset to Start.
void CalibrateUserPenDlg::retranslateUi()
{
    userCalibGroup->setTitle(userText("Calibrate Pen"));
    findChild<QLabel*>(QStringLiteral("nomMinRadLabel_2"))->setText(userText("Nominal Distance 1-2"));
    nomMinRadUnitLabel->setText(Tqn::currentUnitName());
    calibFactoryButton->setText(userText("Factory Settings"));
    calibStartButton->setText(m_restartShown ? userText("Restart") : userText("Start"));
    calibSaveButton->setText(userText("Save"));
    calibCancelButton->setText(userText("Cancel"));
    if (minRadPromptLabel->text().isEmpty() && m_state == Idle && !m_started)
        minRadPromptLabel->setText(userText("Press start to begin."));
}

// The fixed captions come from retranslateUi(), the prompt that depends on the state from
// updateDisplay(); both are needed for a complete change of language.
void CalibrateUserPenDlg::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        retranslateUi();
        updateDisplay();
    }
    Kit::Dialog::changeEvent(event);
}

bool CalibrateUserPenDlg::differs() const
{
    return !m_work->isEqual(m_given);
}

bool CalibrateUserPenDlg::nominalMm(double& mm) const
{
    bool ok = false;
    const double number = nomMinRadDistEdit->text().toDouble(&ok);
    mm = number * mmPerUnit();
    return ok;
}

void CalibrateUserPenDlg::updateDisplay()
{
    // m_started is never cleared, so the factory button stays off once a measurement or a restore
    // has begun.
    calibFactoryButton->setEnabled(!m_newPen && !m_started);
    switch (m_state) {
    case WaitPoint1:
    case WaitPoint2:
        minRadPromptLabel->setText(userText("Measure Point: %1/%2").arg(m_state + 1).arg(2));
        break;
    case BothTaken:
        minRadPromptLabel->setText(userText("Press Save to store the\nnew calibration value."));
        break;
    default:
        minRadPromptLabel->clear();
        break;
    }
    // Only two measured points are saved: a restored factory calibration is offered through
    // a new measurement, not on its own.
    calibSaveButton->setEnabled(m_state == BothTaken && differs());
    // Happens once, at the first measurement; the button then keeps saying Restart even when the
    // state falls back to Idle.
    if (m_state >= 0 && !m_restartShown) {
        m_restartShown = true;
        calibStartButton->setText(userText("Restart"));
    }
}

// Stores at each edit, in millimetres, so a later change of unit keeps the distance. Text that is
// no number or is negative leaves the stored value alone; 0 is stored, though Start refuses it.
void CalibrateUserPenDlg::on_nomMinRadDistEdit_textEdited(const QString&)
{
    double mm = 0;
    if (nominalMm(mm) && mm >= 0)
        storeSetting(SettingKey::MinRadNominalTestDist, mm);
}

void CalibrateUserPenDlg::on_calibStartButton_clicked()
{
    m_services->sound->confirmBeep();
    // Gives up any points taken so far before a box opens. Remote presses during the message or
    // the index search are thus ignored, and an uncompleted search leaves the dialog idle.
    m_state = Idle;
    double mm = 0;
    // Written as a negation so that NaN is refused along with zero and negative numbers.
    if (!nominalMm(mm) || !(mm > 0)) {
        m_services->sound->warnBeep();
        Kit::MsgBox::critical(this, userText("Missing Nominal Distance"),
            userText("Please fill out the nominal distance first."), Kit::MsgBox::Ok);
        updateDisplay();
        return;
    }
    Kit::IndexDlg index(this, m_services, Kit::IndexDlg::ForCalibration);
    if (index.exec() == QDialog::Accepted) {
        m_state = WaitPoint1;
        m_started = true;
    }
    updateDisplay();
}

// Presses count only while a point is awaited. Button 1 takes it; button 4 goes back from the
// second point to the first, whose reading the next press overwrites. Other buttons beep as
// errors, as does button 4 at the first point.
void CalibrateUserPenDlg::remoteCtrl(int button, bool longPress)
{
    if ((m_state != WaitPoint1 && m_state != WaitPoint2) || button == 0 || longPress)
        return;
    if (button == 1) {
        const Tqn::Ipc::EncoderReading reading = m_services->encoders->getReading();
        // The host's model corrects the encoders itself: it is given the raw counts.
        m_readings[std::size_t(m_state)] = { reading.radial, reading.rawAzimuth, reading.rawElevation };
        // The state is also the index of the reading, so it moves on only after the reading is
        // stored. It has already left the waiting states when compute() opens its boxes, which
        // keeps further presses from being taken meanwhile.
        ++m_state;
        m_services->sound->confirmBeep();
        if (m_state == BothTaken && !compute())
            m_state = Idle;
        updateDisplay();
    }
    else if (button == 4 && m_state == WaitPoint2) {
        m_state = WaitPoint1;
        updateDisplay();
        m_services->sound->confirmBeep();
    }
    else {
        m_services->sound->errorBeep();
    }
}

// Uses the offset the pen has in the working copy right now, so one stored reading yields a
// different point after each setOffset(). The device is not asked again.
Ulv::Vec3 CalibrateUserPenDlg::point(int k) const
{
    const Reading& r = m_readings[std::size_t(k)];
    TqnSD::MsrCalib::TipPoint tip;
    (void)m_work->computePoint(r.radial, r.azimuth, r.elevation, m_penIndex, false, nullptr, tip);
    return Ulv::Vec3(tip.x, tip.y, tip.z);
}

bool CalibrateUserPenDlg::compute()
{
    // Checked at each run, not just at construction, because a factory restore replaces the
    // content of the working copy.
    if (m_penIndex < 0 || m_penIndex >= m_work->penList().count())
        return false;
    // A reference into the working copy: point() has to see every offset the solver sets, which a
    // copied pen would prevent.
    TqnSD::MsrPen& pen = m_work->penList()[m_penIndex];
    if (!acceptableLocations(point(0), point(1))) {
        m_services->sound->warnBeep();
        Kit::MsgBox::warning(this, userText("Poor Point Locations"),
            userText("The head of the Tracelon must be roughly\nhalfway between the two points."), Kit::MsgBox::Ok);
        return false;
    }
    // Taken before the solver touches the offset, as the grade needs the old error. After a
    // Restart the old offset is the one the previous run left in the working copy.
    const double before = point(0).distance(point(1));
    double nominal = 0;
    // Read again here, so an edit of the distance between Start and the second point still counts.
    if (!nominalMm(nominal))
        return false;
    // Keeps the value that offset() reports in step with the pen at each step of the solver.
    const auto set = [&](double offset) {
        pen.setOffset(offset);
        m_offset = offset;
    };
    if (solveTwoPointDistance(
            pen.offset(), nominal, [&] { return point(0).distance(point(1)); }, set)) {
        m_work->penList().copyBuiltInOffset(m_penIndex);
        // The error is that of the distance between the points, not of the offset: 1498.4 measured
        // against 1500 gives 1.6 and the grade average. The box blocks until closed, and the Save
        // prompt follows after it.
        showUserCalibrationResult(this, std::abs(before - nominal));
        return true;
    }
    m_services->sound->warnBeep();
    Kit::MsgBox::warning(this, userText("Recalibration Failed"),
        userText("A new minimum radius cannot be calculated.\nPlease try again."), Kit::MsgBox::Ok);
    return false;
}

void CalibrateUserPenDlg::on_calibFactoryButton_clicked()
{
    const int answer = Kit::MsgBox::question(this, userText("Factory Calibration"),
        userText("Restore the factory calibration?"), Kit::MsgBox::Yes, Kit::MsgBox::Cancel);
    if (answer != Kit::MsgBox::Yes)
        return;
    m_started = true;
    // Without a factory calibration there is nothing to restore: asking the host to store one
    // would make the current calibration the factory one.
    const std::unique_ptr<TqnSD::MsrCalib> factory = m_services->encoders->loadFactoryCalibration();
    if (!factory) {
        Kit::MsgBox::warning(this, userText("Factory Calibration"), userText("Cannot restore the factory calibration."),
            Kit::MsgBox::Ok);
        updateDisplay();
        return;
    }
    m_work->assign(*factory);
    // The readings taken before no longer count, so Save stays off until two points are measured
    // with the restored calibration.
    m_state = Idle;
    updateDisplay();
}

// The write request carries only its message number, so the calibration and the pen index have to
// be handed over before it.
void CalibrateUserPenDlg::on_calibSaveButton_clicked()
{
    if (m_state != BothTaken || !differs())
        return;
    // A refusal changes nothing: the state stays BothTaken and Save can be pressed again.
    if (!mayStoreOverUnreadableCalibration(this, m_services))
        return;
    (void)m_services->encoders->setCalibrationAndPointer(*m_work, m_penIndex);
    (void)Tqn::Ipc::requestBool(Tqn::Ipc::EncoderMsg::WriteCalibration);
    m_state = Idle;
    updateDisplay();
    (void)m_services->encoders->resetEncoderState();
    accept();
}

// Asks only if the working copy differs, which a factory restore can cause as well as a
// measurement. Any answer but Yes keeps the dialog open with its state. The given calibration was
// never touched, so nothing has to be undone.
void CalibrateUserPenDlg::on_calibCancelButton_clicked()
{
    if (differs()) {
        const int answer = Kit::MsgBox::warning(this, userText("Calibration Modified"),
            userText("The calibration has not been saved.\nCancel anyway?"), Kit::MsgBox::Yes, Kit::MsgBox::No);
        if (answer != Kit::MsgBox::Yes)
            return;
    }
    (void)m_services->encoders->resetEncoderState();
    reject();
}

} // namespace Manager
