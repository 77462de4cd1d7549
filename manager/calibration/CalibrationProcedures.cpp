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
#include "measurement/calibration/MsrCalib.h"
#include "measurement/calibration/MsrPen.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>

#include <cmath>

namespace Manager {

namespace {

// Both points at least this far apart, and the nominal distance at least this, mm.
constexpr double kMinPointDistance = 100.0;
// The head about halfway between the two points: at least 135 degrees between them.
constexpr double kMinHalfwayAngle = 3.0 * kCalibrationPi / 4.0;
constexpr int kSolverIterations = 40;
constexpr double kSolverTolerance = 1e-6;

QString procText(const char* text)
{
    return QCoreApplication::translate("CalibrationDlgClass", text);
}

} // namespace

void CalibrationDlg::showPointPrompt(QLabel* label, int n, int total)
{
    label->setText(procText("Measure Point %1/%2").arg(n).arg(total));
}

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

void CalibrationDlg::failProcedure(bool critical, const QString& title, const QString& text)
{
    errorBeep();
    if (critical)
        Kit::MsgBox::critical(this, title, text, Kit::MsgBox::Ok);
    else
        Kit::MsgBox::warning(this, title, text, Kit::MsgBox::Ok);
    readingCount = -1;
}

bool CalibrationDlg::startProcedure(QLabel* prompt)
{
    readingCount = -1;
    prompt->clear();
    Kit::IndexDlg index(this, m_services, 0);
    if (index.exec() != QDialog::Accepted)
        return false;
    resetProcedures();
    readingCount = 0;
    return true;
}

void CalibrationDlg::remoteCtrlPressed(int button, bool longPress)
{
    if (readingCount < 0 || longPress || button == 0)
        return;
    switch (tabWidget->currentIndex()) {
    case MinRadTab:
        onMinRadRemoteButton(button);
        break;
    default:
        break;
    }
}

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
    if (!startProcedure(minRadPromptLabel))
        return;
    showPointPrompt(minRadPromptLabel, 1, 2);
    minRadApplyButton->setEnabled(false);
}

void CalibrationDlg::onMinRadRemoteButton(int button)
{
    if (button == 1) {
        confirmBeep();
        if (readingCount >= 2)
            return;
        (void)capturePoint(readings[std::size_t(readingCount)]);
        ++readingCount;
        if (readingCount == 1) {
            showPointPrompt(minRadPromptLabel, 2, 2);
        }
        else {
            if (computePenOffset())
                minRadApplyButton->setEnabled(true);
            minRadPromptLabel->clear();
        }
    }
    else if (button == 2) {
        confirmBeep();
        if (readingCount <= 0)
            return;
        --readingCount;
        showPointPrompt(minRadPromptLabel, readingCount + 1, 2);
    }
}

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
    if (!ok || !(nominal >= kMinPointDistance)) {
        failProcedure(false, procText("Wrong Number"), procText("Fill in a valid nominal value"));
        return false;
    }
    if (Ulv::PVec3(p1).angleTo(p2) < kMinHalfwayAngle) {
        failProcedure(false, procText("Wrong Tracelon Position"),
            procText("The head of the Tracelon must be\nabout halfway between the two points!"));
        return false;
    }
    const double before = pens[pen].offset();
    const bool solved = solvePenOffset(nominal);
    const double offset = pens[pen].offset();
    pens[pen].setOffset(before);
    if (solved) {
        minRadCalculatedEdit->setText(QString::number(offset, 'f', 4));
        return true;
    }
    failProcedure(true, procText("No Solution"), procText("The calculation of the pen offset has failed."));
    return false;
}

bool CalibrationDlg::solvePenOffset(double nominal)
{
    TqnSD::MsrPenList& pens = m_work->penList();
    const int pen = pointerCombo->currentIndex();
    if (pen < 0 || pen >= pens.count())
        return false;
    for (int i = 0; i < kSolverIterations; ++i) {
        const Ulv::Vec3 p1 = readingPoint(0);
        const Ulv::Vec3 p2 = readingPoint(1);
        const double d = p1.distance(p2);
        if (std::abs(d - nominal) < kSolverTolerance)
            return true;
        const double s = penOffsetSlope(p1, p2);
        if (std::abs(d - nominal) * 1e-14 > std::abs(s))
            return false;
        pens[pen].setOffset(pens[pen].offset() - (d - nominal) / s);
    }
    return false;
}

double CalibrationDlg::penOffsetSlope(const Ulv::Vec3& p1, const Ulv::Vec3& p2) const
{
    const auto wire = [this](const CalibReading& r) {
        const double a = r.azimuth * 2.0 * kCalibrationPi / m_work->aziResolution;
        const double e = (r.elevation - m_work->eleIdxPos) * 2.0 * kCalibrationPi / m_work->eleResolution;
        return Ulv::Vec3(std::cos(a) * std::cos(e), std::sin(a) * std::cos(e), std::sin(e));
    };
    const Ulv::Vec3 u1 = wire(readings[0]);
    const Ulv::Vec3 u2 = wire(readings[1]);
    const Ulv::Vec3 delta = p2 - p1;
    return (u2 - u1).dot(delta) / delta.length();
}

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
    (void)m_services->encoders->setCalibrationAndPointer(*m_work, pen);
    updateButtons(nullptr);
}

} // namespace Manager
