// The measuring procedures of the calibration dialog: what they share (the counter, the
// readings, the start with the index search, the remote buttons, prompts and sounds) and the
// minimum radius of a pen from two points a known distance apart.

#include "manager/calibration/CalibrationDlg.h"

#include "base/geometry/Geometry.h"
#include "base/geometry/PGeometry.h"
#include "client/Proxies.h"
#include "client/ServiceProxies.h"
#include "kit/IndexDlg.h"
#include "kit/LineEdit.h"
#include "kit/MsgBox.h"
#include "manager/calibration/CalibrationFormat.h"
#include "manager/calibration/TwoPointSolver.h"
#include "measurement/calibration/MsrCalib.h"
#include "measurement/calibration/MsrPen.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Manager {

namespace {

// Both points at least this far apart, and the nominal distance at least this, mm.
constexpr double kMinPointDistance = 100.0;
// The head about halfway between the two points: at least 135 degrees between them.
constexpr double kMinHalfwayAngle = 3.0 * std::numbers::pi / 4.0;
// The head on the line through the two points: at most 45 degrees between them.
constexpr double kMaxInLineAngle = std::numbers::pi / 4.0;
// The zero position: whole counts until both pair distances agree within this, mm.
constexpr int kZeroIterations = 60;
constexpr double kZeroTolerance = 0.01;

// The texts are looked up under the context CalibrationDlgClass. A text without a translation
// comes back as it stands.
QString procText(const char* text)
{
    return QCoreApplication::translate("CalibrationDlgClass", text);
}

} // namespace

// n counts from 1, so callers pass readingCount + 1, the number of the reading that comes next.
void CalibrationDlg::showPointPrompt(QLabel* label, int n, int total)
{
    label->setText(procText("Measure Point %1/%2").arg(n).arg(total));
}

// The repetition counts from 1 as well; the 3 it is measured against is fixed here.
void CalibrationDlg::showRepeatPointPrompt(QLabel* label, int n, int total, int repetition)
{
    label->setText(procText("Measure Point %1/%2 (%3 of %4)").arg(n).arg(total).arg(repetition).arg(3));
}

void CalibrationDlg::confirmBeep()
{
    m_services->sound->confirmBeep(false);
}

void CalibrationDlg::errorBeep()
{
    m_services->sound->errorBeep(false);
}

// Ends the running procedure with a sound and a message box. With the count at -1,
// remoteCtrlPressed drops further buttons until a procedure is started again, so the readings
// taken so far are given up.
void CalibrationDlg::failProcedure(bool critical, const QString& title, const QString& text)
{
    errorBeep();
    if (critical)
        Kit::MsgBox::critical(this, title, text, Kit::MsgBox::Ok);
    else
        Kit::MsgBox::warning(this, title, text, Kit::MsgBox::Ok);
    readingCount = -1;
}

// Starts a procedure whose result is taken over by an Apply button. Only an accepted index search
// gets as far as resetProcedures; after a cancelled one no procedure is running.
void CalibrationDlg::startProcedure(QLabel* prompt, QPushButton* apply, int readingsTotal)
{
    // The count is -1 while the index dialog is open, so a remote button pressed during the search
    // is not taken as a reading.
    readingCount = -1;
    prompt->clear();
    Kit::IndexDlg index(this, m_services, Kit::IndexDlg::ForCalibration);
    if (index.exec() != QDialog::Accepted)
        return;
    resetProcedures();
    // 0 means running with no reading yet. It is set after resetProcedures, so that whatever the
    // reset does to the count, the procedure starts from here.
    readingCount = 0;
    showPointPrompt(prompt, 1, readingsTotal);
    // Apply stays off until a calculation succeeds, so a result of an earlier run cannot be
    // applied during this one.
    apply->setEnabled(false);
}

// Sends a short press to the handler of the tab in front. A negative readingCount means that no
// procedure is running; the press is then ignored without a sound.
void CalibrationDlg::remoteCtrlPressed(int button, bool longPress)
{
    if (readingCount < 0 || longPress || button == 0)
        return;
    switch (tabWidget->currentIndex()) {
    case MinRadTab:
        onMinRadRemoteButton(button);
        break;
    case EleZeroTab:
        onEleZeroRemoteButton(button);
        break;
    case DrumTab:
        onDrumRemoteButton(button);
        break;
    case VerCorrTab:
        onVerCorrRemoteButton(button);
        break;
    case HorCorrTab:
        onHorCorrRemoteButton(button);
        break;
    case SystemTab:
        onMsrDistRemoteButton(button);
        break;
    default:
        break;
    }
}

// Computes the point of a stored reading anew on every call, from the raw counts and the present
// values of m_work. The solvers rest on this: they change a pen offset, the drum circumference or
// the elevation zero in m_work, and the same two readings then give another distance.
Ulv::Vec3 CalibrationDlg::readingPoint(int k) const
{
    // The host's model applies the sinusoidal correction itself: it is given the raw counts.
    const CalibReading& r = readings[std::size_t(k)];
    TqnSD::MsrCalib::TipPoint tip;
    (void)m_work->computePoint(
        r.radial, r.rawAzimuth, r.rawElevation, pointerCombo->currentIndex(), false, nullptr, tip);
    return Ulv::Vec3(tip.x, tip.y, tip.z);
}

void CalibrationDlg::on_minRadStartButton_clicked()
{
    startProcedure(minRadPromptLabel, minRadApplyButton, 2);
}

// Runs a measurement of two points: button 1 takes a reading, button 2 goes one back. After the
// second reading the compute method decides whether Apply is enabled. If the count is still 2
// afterwards, button 2 brings it to 1 and asks for point 2 again, and the next button 1 overwrites
// readings[1] and computes once more.
void CalibrationDlg::onTwoPointButton(int button, QLabel* prompt, QPushButton* apply, bool (CalibrationDlg::*compute)())
{
    if (button == 1) {
        confirmBeep();
        // With both readings taken, a further press is only confirmed by the beep: nothing is
        // overwritten and nothing is computed again.
        if (readingCount >= 2)
            return;
        (void)capturePoint(readings[std::size_t(readingCount)]);
        ++readingCount;
        if (readingCount == 1) {
            showPointPrompt(prompt, 2, 2);
        }
        else {
            if ((this->*compute)())
                apply->setEnabled(true);
            // The prompt goes away whether or not the calculation succeeded, as no further point
            // is expected.
            prompt->clear();
        }
    }
    else if (button == 2) {
        confirmBeep();
        if (readingCount <= 0)
            return;
        --readingCount;
        showPointPrompt(prompt, readingCount + 1, 2);
    }
}

void CalibrationDlg::onMinRadRemoteButton(int button)
{
    onTwoPointButton(button, minRadPromptLabel, minRadApplyButton, &CalibrationDlg::computePenOffset);
}

// The distance under the present values of m_work, not the one at the time of measuring.
double CalibrationDlg::readingDistance(int a, int b) const
{
    return readingPoint(a).distance(readingPoint(b));
}

// Looks for the value at which readings 0 and 1 lie the nominal distance apart. The set function
// must write into the field of m_work that readingPoint uses, otherwise a trial value would not
// change the distance. Trial values stay in m_work, so the compute methods save the old value and
// put it back.
bool CalibrationDlg::solveTwoPoint(double value, double nominal, double step, const std::function<void(double)>& set)
{
    return solveTwoPointDistance(
        value, nominal, [this] { return readingDistance(0, 1); }, set, step);
}

// Returns true only when a new offset is shown and may be applied. The pen in m_work has its old
// offset again at the end; the result lives only in the text field until Apply reads it.
bool CalibrationDlg::computePenOffset()
{
    TqnSD::MsrPenList& pens = m_work->penList();
    if (readingCount != 2 || pens.count() == 0) {
        errorBeep();
        return false;
    }
    const int pen = pointerCombo->currentIndex();
    if (pen < 0 || pen >= pens.count()) {
        readingCount = 0;
        return false;
    }
    const Ulv::Vec3 p1 = readingPoint(0);
    const Ulv::Vec3 p2 = readingPoint(1);
    const double d = p1.distance(p2);
    if (d < kMinPointDistance) {
        failProcedure(false, procText("Points Too Close"), procText("The two points are too close to each other."));
        return false;
    }
    minRadMeasuredEdit->setText(QString::number(d, 'f', 2));
    bool ok = false;
    const double nominal = minRadNominalEdit->text().toDouble(&ok);
    // Written as a negated comparison so that a NaN is refused too: "nan" parses as a number, and
    // nominal < kMinPointDistance would be false for it.
    if (!ok || !(nominal >= kMinPointDistance)) {
        failProcedure(false, procText("Wrong Number"), procText("Fill in a valid nominal value"));
        return false;
    }
    // The angle is the one between the two points as seen from the origin, the head. Points at
    // (-1000, 0, 0) and (1000, 0, 0) make 180 degrees and pass; (1000, 0, 0) and (0, 1000, 0) make
    // 90 and are refused.
    if (Ulv::PVec3(p1).angleTo(p2) < kMinHalfwayAngle) {
        failProcedure(false, procText("Wrong Tracelon Position"),
            procText("The head of the Tracelon must be\nabout halfway between the two points!"));
        return false;
    }
    // The solver tries its offsets on the pen itself. The result must be read before the old
    // offset is put back, and the old one is put back after a failure as well.
    const double before = pens[pen].offset();
    const bool solved = solvePenOffset(nominal);
    const double offset = pens[pen].offset();
    pens[pen].setOffset(before);
    if (solved) {
        // Apply parses this text, so the offset that takes effect is the rounded one: 355.123456
        // is shown and applied as 355.1235.
        minRadCalculatedEdit->setText(QString::number(offset, 'f', 4));
        return true;
    }
    failProcedure(true, procText("No Solution"), procText("The calculation of the pen offset has failed."));
    return false;
}

// Leaves the solution, or the last trial value after a failure, in the pen; the caller restores
// it. Without a valid pen nothing is touched.
bool CalibrationDlg::solvePenOffset(double nominal)
{
    TqnSD::MsrPenList& pens = m_work->penList();
    const int pen = pointerCombo->currentIndex();
    if (pen < 0 || pen >= pens.count())
        return false;
    return solveTwoPoint(pens[pen].offset(), nominal, kTwoPointSlopeStep, [&](double v) { pens[pen].setOffset(v); });
}

void CalibrationDlg::on_drumCircumStartButton_clicked()
{
    startProcedure(drumCircumPromptLabel, drumCircumApplyButton, 2);
}

void CalibrationDlg::onDrumRemoteButton(int button)
{
    onTwoPointButton(button, drumCircumPromptLabel, drumCircumApplyButton, &CalibrationDlg::computeDrumCircumference);
}

// Works like computePenOffset but needs the opposite position of the head, and it handles failure
// differently: a wrong nominal value or a failed solution leaves the count at 2, so button 2 and
// button 1 repeat the second point only.
bool CalibrationDlg::computeDrumCircumference()
{
    if (readingCount != 2)
        return false;
    const Ulv::Vec3 p1 = readingPoint(0);
    const Ulv::Vec3 p2 = readingPoint(1);
    const double d = p1.distance(p2);
    if (d < kMinPointDistance) {
        failProcedure(false, procText("Points Too Close"), procText("The two points are too close to each other."));
        return false;
    }
    // Both points must lie in about the same direction from the head. Points at (1000, 0, 0) and
    // (2000, 0, 0) make 0 degrees and pass; exactly 45 degrees still passes.
    if (Ulv::PVec3(p1).angleTo(p2) > kMaxInLineAngle) {
        failProcedure(false, procText("Wrong Tracelon Position"),
            procText("The head of the Tracelon must be\non the line connecting the two points!\nSee the image above"));
        return false;
    }
    drumCircumMeasuredEdit->setText(QString::number(d, 'f', 2));
    bool ok = false;
    const double nominal = drumCircumNominalEdit->text().toDouble(&ok);
    // The lower limit is 1 mm here, not kMinPointDistance. The negated comparison refuses a NaN as
    // well.
    if (!ok || !(nominal >= 1.0)) {
        // The readings stay: a corrected nominal is computed again after button 2 and button 1.
        Kit::MsgBox::warning(
            this, procText("Wrong Number"), procText("Fill in a valid nominal value"), Kit::MsgBox::Ok);
        return false;
    }
    // As with the pen offset, the solver works on the live field: read the result first, then
    // restore the old circumference.
    const double before = m_work->drumCircumference;
    const bool solved = solveDrumCircumference(nominal);
    const double circumference = m_work->drumCircumference;
    m_work->drumCircumference = before;
    if (solved) {
        drumCircumCalculatedEdit->setText(QString::number(circumference, 'f', 4));
        return true;
    }
    errorBeep();
    Kit::MsgBox::critical(
        this, procText("No Solution"), procText("The calculation of the drum diameter has failed."), Kit::MsgBox::Ok);
    return false;
}

// The circumference does not belong to a pen, but readingPoint computes the tip with the selected
// one, so a valid pen is still needed.
bool CalibrationDlg::solveDrumCircumference(double nominal)
{
    const int pen = pointerCombo->currentIndex();
    if (pen < 0 || pen >= m_work->penList().count())
        return false;
    return solveTwoPoint(
        m_work->drumCircumference, nominal, kTwoPointSlopeStep, [this](double v) { m_work->drumCircumference = v; });
}

// Takes the value over from the text field. The button is switched off first, so one result is
// applied once; a text that is no number leaves m_work as it was.
void CalibrationDlg::on_drumCircumApplyButton_clicked()
{
    drumCircumApplyButton->setEnabled(false);
    bool ok = false;
    const double value = drumCircumCalculatedEdit->text().toDouble(&ok);
    if (!ok)
        return;
    m_work->drumCircumference = value;
    drumCircumCalculatedEdit->clear();
    // The fields show 6 significant digits while m_work keeps the parsed value: 1234.5678 is shown
    // as 1234.57.
    drumCircumCurrentEdit->setText(shortestText(value));
    radCircumEdit->setText(shortestText(value));
    sendCalibrationAndPen(penCombo->currentIndex());
    updateButtons(nullptr);
}

// The index is checked before anything changes, because the offset is written straight into the
// pen list. Without a valid pen the button stays enabled and the result stays in its field.
void CalibrationDlg::on_minRadApplyButton_clicked()
{
    TqnSD::MsrPenList& pens = m_work->penList();
    const int pen = pointerCombo->currentIndex();
    if (pen < 0 || pen >= pens.count())
        return;
    minRadApplyButton->setEnabled(false);
    bool ok = false;
    const double value = minRadCalculatedEdit->text().toDouble(&ok);
    if (!ok)
        return;
    minRadCurrentEdit->setText(shortestText(value));
    minRadCalculatedEdit->clear();
    pens[pen].setOffset(value);
    pens.copyBuiltInOffset(pen);
    sendCalibrationAndPen(pen);
    updateButtons(nullptr);
}

void CalibrationDlg::on_eleZeroPosStartButton_clicked()
{
    startProcedure(eleZeroPosPromptLabel, eleZeroPosApplyButton, 4);
}

// Takes four readings as two pairs, 1-2 and 3-4, and shows each pair's distance once it is
// complete. The fourth reading starts the calculation; button 2 goes one reading back.
void CalibrationDlg::onEleZeroRemoteButton(int button)
{
    if (button == 1) {
        confirmBeep();
        if (readingCount >= 4)
            return;
        (void)capturePoint(readings[std::size_t(readingCount)]);
        ++readingCount;
        if (readingCount == 2)
            eleZeroDist12Edit->setText(QString::number(readingPoint(0).distance(readingPoint(1)), 'f', 1));
        if (readingCount == 4) {
            eleZeroDist34Edit->setText(QString::number(readingPoint(2).distance(readingPoint(3)), 'f', 1));
            if (computeHorizontalPosition())
                eleZeroPosApplyButton->setEnabled(true);
            else
                errorBeep();
            eleZeroPosPromptLabel->clear();
        }
        else {
            showPointPrompt(eleZeroPosPromptLabel, readingCount + 1, 4);
        }
    }
    else if (button == 2) {
        confirmBeep();
        if (readingCount <= 0)
            return;
        --readingCount;
        // The count is at most 3 after the step back, so the distance 3-4 is cleared every time.
        // The distance 1-2 goes only when one of its own points is dropped: from 4 to 3 it stays,
        // from 2 to 1 it is cleared.
        if (readingCount < 4)
            eleZeroDist34Edit->clear();
        if (readingCount < 2)
            eleZeroDist12Edit->clear();
        showPointPrompt(eleZeroPosPromptLabel, readingCount + 1, 4);
    }
}

// Looks for the elevation zero at which both pairs come out equally long; no nominal distance is
// needed. The zero found goes into the text field, and m_work gets its old one back.
bool CalibrationDlg::computeHorizontalPosition()
{
    if (readingCount != 4)
        return false;
    const double d12 = readingPoint(0).distance(readingPoint(1));
    const double d34 = readingPoint(2).distance(readingPoint(3));
    if (d12 < kMinPointDistance || d34 < kMinPointDistance) {
        failProcedure(false, procText("Points Too Close"), procText("The two points are too close to each other."));
        return false;
    }
    const int32_t before = m_work->eleIdxPos;
    const bool solved = solveElevationZero();
    const int32_t zero = m_work->eleIdxPos;
    m_work->eleIdxPos = before;
    if (solved) {
        eleZeroIdxEdit->setText(QString::number(zero));
        return true;
    }
    failProcedure(true, procText("No Solution"), procText("The calculation of the horizontal\nposition has failed."));
    return false;
}

// Newton's method on the difference of the two pair distances, in whole counts. With a difference
// of 0.5 mm and a slope of 0.02 mm per count the step is 25, and a zero of 1000 becomes 975. It
// gives up after kZeroIterations rounds and leaves the last trial value for the caller to undo.
bool CalibrationDlg::solveElevationZero()
{
    const int pen = pointerCombo->currentIndex();
    if (pen < 0 || pen >= m_work->penList().count())
        return false;
    // One round moves the zero by at most a 36th of the elevation resolution: with 36000 counts, a
    // computed step of 2500 is cut to 1000.
    const int32_t maxStep = m_work->eleResolution / 36;
    const auto residual = [this] { return readingDistance(2, 3) - readingDistance(0, 1); };
    const auto setZero = [this](double v) { m_work->eleIdxPos = static_cast<int32_t>(v); };
    for (int i = 0; i < kZeroIterations; ++i) {
        const double r = residual();
        if (std::abs(r) < kZeroTolerance)
            return true;
        // One count either side: the zero position stays a whole count.
        const double g = centralSlope(residual, setZero, m_work->eleIdxPos, 1.0);
        // A slope that is zero, or tiny against the difference, gives no usable direction. The
        // test also keeps the division below from dividing by zero, since r is at least the
        // tolerance here.
        if (std::abs(g) < std::abs(r) * 1e-14)
            return false;
        // The limit is applied before the cast, because converting a double outside the range of
        // int32_t is undefined.
        const auto step = static_cast<int32_t>(std::clamp(std::trunc(r / g), double(-maxStep), double(maxStep)));
        m_work->eleIdxPos -= step;
    }
    return false;
}

// Accepts a measured zero as well as one typed by hand; both arrive through the same text field.
void CalibrationDlg::on_eleZeroPosApplyButton_clicked()
{
    eleZeroPosApplyButton->setEnabled(false);
    bool ok = false;
    // The base is fixed at 10, so "010" means ten and is not read as octal.
    const int32_t value = eleZeroIdxEdit->text().toInt(&ok, 10);
    if (!ok)
        return;
    m_work->eleIdxPos = value;
    eleZeroIdxEdit->clear();
    curEleZeroIdxEdit->setText(QString::number(value));
    eleZeroPosEdit->setText(QString::number(value));
    sendCalibrationAndPen(penCombo->currentIndex());
    updateButtons(nullptr);
}

// textEdited is sent for typing only, not for setText or clear. That is why the measurement
// enables Apply itself, and why clearing the field after Apply does not come through here.
void CalibrationDlg::on_eleZeroIdxEdit_textEdited(const QString& text)
{
    bool ok = false;
    (void)text.toInt(&ok, 10);
    eleZeroPosApplyButton->setEnabled(ok);
}

// Does the same as startProcedure, but has no Apply button and no fixed number of points.
void CalibrationDlg::on_sysMsrDistStartButton_clicked()
{
    sysMsrDistPromptLabel->clear();
    readingCount = -1;
    Kit::IndexDlg index(this, m_services, Kit::IndexDlg::ForCalibration);
    if (index.exec() != QDialog::Accepted)
        return;
    resetProcedures();
    readingCount = 0;
    sysMsrDistPromptLabel->setText(procText("Measure the first point"));
}

// Measures a chain of distances: each valid point is compared with the one before. For (0, 0, 0),
// (3, 4, 0) and (3, 4, 12) the field shows 5.00 and then 12.00. The points come computed from the
// device, not from readings. The count only tells whether there is a point before: 0 for none, 1
// from then on.
void CalibrationDlg::onMsrDistRemoteButton(int button)
{
    if (button != 1) {
        errorBeep();
        return;
    }
    const Tqn::Ipc::CurrentPoint point = m_services->encoders->getCurrentPoint();
    // A point the device could not compute is not taken as the point before either.
    if (!point.valid) {
        errorBeep();
        return;
    }
    confirmBeep();
    if (readingCount == 0) {
        sysMsrDistEdit->clear();
        sysMsrDistPromptLabel->setText(procText("Measure the next point"));
        readingCount = 1;
    }
    else {
        const double dx = point.x - m_previousPoint[0];
        const double dy = point.y - m_previousPoint[1];
        const double dz = point.z - m_previousPoint[2];
        sysMsrDistEdit->setText(QString::number(std::sqrt(dx * dx + dy * dy + dz * dz), 'f', 2));
    }
    // Replaced after the distance is computed, and only by a valid point, so after an error the
    // next distance still starts from the last good one.
    m_previousPoint = { point.x, point.y, point.z };
}

} // namespace Manager
