// The horizontal and vertical correction of the calibration dialog: pairs of points measured
// three times each, their mean distances shown, and a trial amplitude and phase of the
// sinusoidal encoder correction applied and shown by the pair distances it gives.

#include "manager/calibration/CalibrationDlg.h"

#include "base/geometry/Geometry.h"
#include "client/Proxies.h"
#include "client/ServiceProxies.h"
#include "kit/LineEdit.h"
#include "measurement/calibration/MsrCalib.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <numbers>

namespace Manager {

namespace {

constexpr double kTurn = 2.0 * std::numbers::pi;
// Each pair is measured three times, its two points alternating: six readings per pair.
constexpr int kRepetitions = 3;
constexpr int kReadingsPerPair = 2 * kRepetitions;

// The point and the repetition that reading k (from 0) measures.
int pointOfReading(int k)
{
    return 2 * (k / kReadingsPerPair) + k % 2 + 1;
}

int repetitionOfReading(int k)
{
    return (k / 2) % kRepetitions + 1;
}

// The model of the pair distances after a trial correction: the working calibration without
// the strain, the two alignments and any sinusoidal correction, which the given angles
// already carry.
TqnSD::MsrCalib reducedModel(const TqnSD::MsrCalib& calib)
{
    TqnSD::MsrCalib reduced(calib);
    reduced.strainCorr = 0.0;
    reduced.eleAlign = 0.0;
    reduced.armAlign = 0.0;
    reduced.aziAmplitude = 0.0;
    reduced.eleAmplitude = 0.0;
    return reduced;
}

Ulv::Vec3 reducedPoint(const TqnSD::MsrCalib& reduced, int pen, double azimuth, double elevation, double radial)
{
    // The forward model takes counts: the angles are turned back into them.
    const double aziCount = azimuth * reduced.aziResolution / kTurn;
    const double eleCount = elevation * reduced.eleResolution / kTurn + reduced.eleIdxPos;
    TqnSD::MsrCalib::TipPoint tip;
    (void)reduced.computePoint(radial, aziCount, eleCount, pen, false, nullptr, tip);
    return Ulv::Vec3(tip.x, tip.y, tip.z);
}

} // namespace

CalibrationDlg::CorrectionTab CalibrationDlg::correctionTab(bool horizontal)
{
    if (horizontal) {
        return CorrectionTab { true, horCorrPromptLabel, horCorrApplyButton, horAmplitudeEdit, horPhaseEdit,
            curHorAmplitudeEdit, curHorPhaseEdit, std::span<Kit::LineEdit* const>(horDistEdits),
            &TqnSD::MsrCalib::aziAmplitude, &TqnSD::MsrCalib::aziPhase };
    }
    return CorrectionTab { false, verCorrPromptLabel, verCorrApplyButton, verAmplitudeEdit, verPhaseEdit,
        curVerAmplitudeEdit, curVerPhaseEdit, std::span<Kit::LineEdit* const>(verDistEdits),
        &TqnSD::MsrCalib::eleAmplitude, &TqnSD::MsrCalib::elePhase };
}

void CalibrationDlg::showCorrectionPrompt(const CorrectionTab& tab, int k)
{
    showRepeatPointPrompt(tab.prompt, pointOfReading(k), 2 * int(tab.distances.size()), repetitionOfReading(k));
}

void CalibrationDlg::startCorrection(bool horizontal)
{
    const CorrectionTab tab = correctionTab(horizontal);
    startProcedure(tab.prompt, tab.apply, tab.readingsTotal());
    if (readingCount == 0)
        showCorrectionPrompt(tab, 0);
}

void CalibrationDlg::on_horCorrStartButton_clicked()
{
    startCorrection(true);
}

void CalibrationDlg::on_verCorrStartButton_clicked()
{
    startCorrection(false);
}

void CalibrationDlg::onHorCorrRemoteButton(int button)
{
    onCorrectionRemoteButton(correctionTab(true), button);
}

void CalibrationDlg::onVerCorrRemoteButton(int button)
{
    onCorrectionRemoteButton(correctionTab(false), button);
}

void CalibrationDlg::onCorrectionRemoteButton(const CorrectionTab& tab, int button)
{
    const int total = tab.readingsTotal();
    if (button == 1) {
        confirmBeep();
        if (readingCount >= total)
            return;
        (void)capturePoint(readings[std::size_t(readingCount)]);
        ++readingCount;
        if (readingCount % kReadingsPerPair == 0) {
            double sum = 0.0;
            for (int k = readingCount - kReadingsPerPair; k < readingCount; k += 2)
                sum += readingDistance(k, k + 1);
            tab.distances[std::size_t(readingCount / kReadingsPerPair - 1)]->setText(
                QString::number(sum / kRepetitions, 'f', 2));
        }
        if (readingCount < total) {
            showCorrectionPrompt(tab, readingCount);
        }
        else {
            // The end of the sequence is signalled by the error sound.
            errorBeep();
            tab.prompt->clear();
        }
    }
    else if (button == 2) {
        confirmBeep();
        if (readingCount <= 0)
            return;
        --readingCount;
        for (std::size_t j = 0; j < tab.distances.size(); ++j) {
            if (readingCount < kReadingsPerPair * int(j + 1))
                tab.distances[j]->clear();
        }
        showCorrectionPrompt(tab, readingCount);
    }
}

void CalibrationDlg::correctionEdited(const CorrectionTab& tab)
{
    bool amplitudeOk = false;
    bool phaseOk = false;
    (void)tab.amplitude->text().toDouble(&amplitudeOk);
    (void)tab.phase->text().toDouble(&phaseOk);
    tab.apply->setEnabled(amplitudeOk && phaseOk);
}

void CalibrationDlg::horCorrEdited()
{
    correctionEdited(correctionTab(true));
}

void CalibrationDlg::verCorrEdited()
{
    correctionEdited(correctionTab(false));
}

void CalibrationDlg::applyCorrection(const CorrectionTab& tab)
{
    tab.apply->setEnabled(false);
    bool amplitudeOk = false;
    bool phaseOk = false;
    const double amplitude = tab.amplitude->text().toDouble(&amplitudeOk);
    const double degrees = tab.phase->text().toDouble(&phaseOk);
    if (!amplitudeOk || !phaseOk) {
        errorBeep();
        return;
    }
    const double phase = degrees * std::numbers::pi / 180.0;
    m_work.get()->*tab.amplitudeValue = amplitude;
    m_work.get()->*tab.phaseValue = phase;
    tab.amplitude->clear();
    tab.phase->clear();
    tab.currentAmplitude->setText(QString::number(amplitude, 'f', 1));
    tab.currentPhase->setText(QString::number(degrees, 'f', 1));
    sendCalibrationAndPen(penCombo->currentIndex());
    const int resolution = tab.horizontal ? m_work->aziResolution : m_work->eleResolution;
    const int pairs = tab.readingsTotal() / 2;
    std::vector<double> distances(std::size_t(pairs), 0.0);
    correctedPairDistances(pairs, tab.horizontal, amplitude * kTurn / resolution, phase, distances.data());
    for (std::size_t j = 0; j < tab.distances.size(); ++j) {
        const double mean
            = (distances[kRepetitions * j] + distances[kRepetitions * j + 1] + distances[kRepetitions * j + 2])
            / kRepetitions;
        tab.distances[j]->setText(QString::number(mean, 'f', 2));
    }
    updateButtons(nullptr);
}

void CalibrationDlg::on_horCorrApplyButton_clicked()
{
    applyCorrection(correctionTab(true));
}

void CalibrationDlg::on_verCorrApplyButton_clicked()
{
    applyCorrection(correctionTab(false));
}

void CalibrationDlg::correctedPairDistances(
    int pairs, bool azimuth, double amplitude, double phase, double* distances) const
{
    const TqnSD::MsrCalib reduced = reducedModel(*m_work);
    const int pen = pointerCombo->currentIndex();
    const double aziFactor = kTurn / m_work->aziResolution;
    const double eleFactor = kTurn / m_work->eleResolution;
    const auto point = [&](const CalibReading& r) {
        double a = r.rawAzimuth * aziFactor;
        double e = r.rawElevation * eleFactor;
        if (azimuth)
            a += std::cos(a - phase) * amplitude;
        else
            e += std::cos(e - phase) * amplitude;
        return reducedPoint(reduced, pen, a, e - m_work->eleIdxPos * eleFactor, r.radial);
    };
    for (int p = 0; p < pairs; ++p)
        distances[p] = point(readings[std::size_t(2 * p)]).distance(point(readings[std::size_t(2 * p + 1)]));
}

Ulv::Vec3 CalibrationDlg::pointFromAngles(double azimuth, double elevation, double radial) const
{
    return reducedPoint(reducedModel(*m_work), pointerCombo->currentIndex(), azimuth, elevation, radial);
}

} // namespace Manager
