#pragma once
// The dealer and factory calibration dialog of the measuring arm. It keeps three copies of the
// arm's calibration: as saved (loaded at opening, advanced by Save), as applied (last sent to
// the encoder service) and the working copy that every field, procedure and Reset change. The
// fields always show the working copy; Apply sends it, Save also makes it permanent, and Close
// asks before it drops unsaved changes.

#include "kit/Dialog.h"

#include <QtCore/QByteArray>
#include <QtCore/QTimer>

#include <array>
#include <functional>
#include <memory>
#include <span>
#include <vector>

class QCheckBox;
class QFileInfo;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSignalMapper;
class QTabWidget;

namespace Kit {
class LineEdit;
}

namespace Tqn::Ipc {
class ServiceProxies;
}

namespace TqnSD {
class MsrCalib;
}

namespace Ulv {
class Vec3;
}

namespace Manager {

// One reading of the arm, in the order of the head's answer: counts corrected by the host's
// active calibration, then the raw counts before the sinusoidal correction, then the four
// converter values (elevation A, B, azimuth A, B).
struct CalibReading {
    double elevationFromIndex = 0;
    double azimuth = 0;
    double radial = 0;
    double elevation = 0;
    double rawElevation = 0;
    double rawAzimuth = 0;
    int16_t converter[4] = {};
};

// The tab indexes the dialog tests.
enum CalibrationTab : int {
    EncoderTab = 0,
    MinRadTab = 1,
    EleZeroTab = 2,
    DrumTab = 3,
    VerCorrTab = 4,
    HorCorrTab = 5,
    GravityTab = 6,
    BatteryTab = 7,
    SignalTab = 8,
    SystemTab = 9,
};

// A logo is a small picture: a larger file is not one.
inline constexpr qint64 kMaxLogoBytes = 64 * 1024 * 1024;

// One volt of the battery in A/D units.
inline constexpr double kBatteryUnitsPerVolt = 55.9;

// Why a calibration must not reach the device, naming the field; empty when it may.
QString calibrationFault(const TqnSD::MsrCalib& calib);

class CalibrationDlg : public Kit::Dialog {
    Q_OBJECT
public:
    CalibrationDlg(Tqn::Ipc::ServiceProxies* services, QWidget* parent = nullptr);
    ~CalibrationDlg() override;

    // The index search, then the run; 0 when the dialog was not shown.
    int exec() override;
    // What the run does before the dialog shows: the calibration loaded into the three copies,
    // the first pen selected, the fields filled, the readout started.
    void prepare();
    bool exitRequested = false;

    void readFields();
    void updateFields();
    void updatePenCombos();
    void updateGravityFields();
    void updateGravityReadout();
    void resetProcedures();
    bool capturePoint(CalibReading& reading);
    bool saveCalibration();
    bool saveCustomLogo();
    bool checkBatteryLevels();
    bool batteryLevelsChanged();
    // The procedures: the prompts, the minimum radius of the pen of pointerCombo from two points
    // a known distance apart.
    static void showPointPrompt(QLabel* label, int n, int total);
    static void showRepeatPointPrompt(QLabel* label, int n, int total, int repetition);
    void onMinRadRemoteButton(int button);
    bool computePenOffset();
    bool solvePenOffset(double nominal);
    // The drum circumference from two points on a line through the head.
    void onDrumRemoteButton(int button);
    bool computeDrumCircumference();
    bool solveDrumCircumference(double nominal);
    // The elevation zero position from two pairs of points equally far apart.
    void onEleZeroRemoteButton(int button);
    bool computeHorizontalPosition();
    bool solveElevationZero();
    // The horizontal and vertical correction: pairs of points, each measured three times, and
    // the pair distances a trial amplitude and phase give.
    void onHorCorrRemoteButton(int button);
    void onVerCorrRemoteButton(int button);
    // The distance from each point to the one before, on the System tab.
    void onMsrDistRemoteButton(int button);
    // The distances of the first pairs of readings (0-1, 2-3, ...) into distances, from the raw
    // counts with a sinusoidal correction of amplitude and phase (radians) on the azimuth, or
    // else on the elevation, by the model of pointFromAngles.
    void correctedPairDistances(int pairs, bool azimuth, double amplitude, double phase, double* distances) const;
    // The tip for angles already corrected (the elevation counted from the horizontal) and a
    // radial count: the working calibration without the strain and the two alignments.
    Ulv::Vec3 pointFromAngles(double azimuth, double elevation, double radial) const;
    // The tip for reading k with the working calibration and the procedures' pen: the one model
    // that every procedure measures and solves with.
    Ulv::Vec3 readingPoint(int k) const;
    double readingDistance(int a, int b) const;
    // The custom logo file; empty without a data folder.
    static QString customLogoPath();
    // The folder of the logos, made when missing; empty when it cannot be.
    static QString logoFolder();
    // The name of a log's copy: its modification time to the second and its suffix.
    static QString logBackupName(const QFileInfo& log);
    // The folder of the device's logs on the USB disk for a serial number; empty when the
    // number cannot name a folder.
    static QString logFolderName(const QString& serialNr);
    const QByteArray& logoBytes() const { return m_logoBytes; }

    const TqnSD::MsrCalib& savedCalib() const { return *m_saved; }
    const TqnSD::MsrCalib& appliedCalib() const { return *m_applied; }
    TqnSD::MsrCalib& workCalib() { return *m_work; }
    // Pending battery levels: full, warn, shutdown.
    std::array<int, 3> pendingBattery() const { return m_battery; }

    int readingCount = -1;
    std::vector<CalibReading> readings = std::vector<CalibReading>(48);

    // The form.
    Kit::LineEdit* radiusEdit = nullptr;
    Kit::LineEdit* aziEdit = nullptr;
    Kit::LineEdit* eleEdit = nullptr;
    QTabWidget* tabWidget = nullptr;
    QPushButton* encApplyButton = nullptr;
    QPushButton* resetAllButton = nullptr;
    QCheckBox* saveFactoryTooCheck = nullptr;
    QPushButton* saveButton = nullptr;
    QPushButton* closeButton = nullptr;
    // Encoders tab.
    Kit::LineEdit* radResolutionEdit = nullptr;
    Kit::LineEdit* radCircumEdit = nullptr;
    Kit::LineEdit* radDrumWidthEdit = nullptr;
    Kit::LineEdit* radSweepLenEdit = nullptr;
    Kit::LineEdit* radPitchEdit = nullptr;
    Kit::LineEdit* strainCorrEdit = nullptr;
    Kit::LineEdit* radMaxAlarmEdit = nullptr;
    QPushButton* radSetMaxAlarmButton = nullptr;
    QCheckBox* radAlarmCheckbox = nullptr;
    Kit::LineEdit* aziResolutionEdit = nullptr;
    Kit::LineEdit* aziMinAlarmEdit = nullptr;
    QPushButton* aziSetMinAlarmButton = nullptr;
    Kit::LineEdit* aziMaxAlarmEdit = nullptr;
    QPushButton* aziSetMaxAlarmButton = nullptr;
    QCheckBox* aziAlarmCheckbox = nullptr;
    Kit::LineEdit* eleResolutionEdit = nullptr;
    Kit::LineEdit* eleZeroPosEdit = nullptr;
    QPushButton* eleZeroPosSetButton = nullptr;
    Kit::LineEdit* eleAxisAlignEdit = nullptr;
    Kit::LineEdit* eleArmAlignEdit = nullptr;
    Kit::LineEdit* eleMinAlarmEdit = nullptr;
    QPushButton* eleSetMinAlarmButton = nullptr;
    Kit::LineEdit* eleMaxAlarmEdit = nullptr;
    QPushButton* eleSetMaxAlarmButton = nullptr;
    QCheckBox* eleMinAlarmCheckbox = nullptr;
    QCheckBox* eleMaxAlarmCheckbox = nullptr;
    QComboBox* penCombo = nullptr;
    QPushButton* newPenButton = nullptr;
    QPushButton* editPenButton = nullptr;
    QPushButton* deletePenButton = nullptr;
    // Procedure tabs: what the other tabs show of the working copy.
    QComboBox* pointerCombo = nullptr;
    Kit::LineEdit* minRadCurrentEdit = nullptr;
    Kit::LineEdit* minRadNominalEdit = nullptr;
    Kit::LineEdit* minRadMeasuredEdit = nullptr;
    Kit::LineEdit* minRadCalculatedEdit = nullptr;
    QLabel* minRadPromptLabel = nullptr;
    QPushButton* minRadStartButton = nullptr;
    QPushButton* minRadApplyButton = nullptr;
    Kit::LineEdit* curEleZeroIdxEdit = nullptr;
    Kit::LineEdit* eleZeroIdxEdit = nullptr;
    Kit::LineEdit* eleZeroDist12Edit = nullptr;
    Kit::LineEdit* eleZeroDist34Edit = nullptr;
    QLabel* eleZeroPosPromptLabel = nullptr;
    QPushButton* eleZeroPosStartButton = nullptr;
    QPushButton* eleZeroPosApplyButton = nullptr;
    Kit::LineEdit* drumCircumNominalEdit = nullptr;
    Kit::LineEdit* drumCircumCurrentEdit = nullptr;
    Kit::LineEdit* drumCircumMeasuredEdit = nullptr;
    Kit::LineEdit* drumCircumCalculatedEdit = nullptr;
    QLabel* drumCircumPromptLabel = nullptr;
    QPushButton* drumCircumStartButton = nullptr;
    QPushButton* drumCircumApplyButton = nullptr;
    Kit::LineEdit* curVerAmplitudeEdit = nullptr;
    Kit::LineEdit* curVerPhaseEdit = nullptr;
    Kit::LineEdit* verAmplitudeEdit = nullptr;
    Kit::LineEdit* verPhaseEdit = nullptr;
    std::array<Kit::LineEdit*, 4> verDistEdits {};
    QLabel* verCorrPromptLabel = nullptr;
    QPushButton* verCorrStartButton = nullptr;
    QPushButton* verCorrApplyButton = nullptr;
    Kit::LineEdit* curHorAmplitudeEdit = nullptr;
    Kit::LineEdit* curHorPhaseEdit = nullptr;
    Kit::LineEdit* horAmplitudeEdit = nullptr;
    Kit::LineEdit* horPhaseEdit = nullptr;
    std::array<Kit::LineEdit*, 8> horDistEdits {};
    QLabel* horCorrPromptLabel = nullptr;
    QPushButton* horCorrStartButton = nullptr;
    QPushButton* horCorrApplyButton = nullptr;
    // Battery tab.
    Kit::LineEdit* batFullADEdit = nullptr;
    Kit::LineEdit* batFullVoltEdit = nullptr;
    Kit::LineEdit* batLowADEdit = nullptr;
    Kit::LineEdit* batLowVoltEdit = nullptr;
    Kit::LineEdit* batShutdownADEdit = nullptr;
    Kit::LineEdit* batShutdownVoltEdit = nullptr;
    Kit::LineEdit* batCurADEdit = nullptr;
    Kit::LineEdit* batCurVoltEdit = nullptr;
    // Signals tab.
    Kit::LineEdit* eleADAEdit = nullptr;
    Kit::LineEdit* eleADBEdit = nullptr;
    Kit::LineEdit* aziADAEdit = nullptr;
    Kit::LineEdit* aziADBEdit = nullptr;
    Kit::LineEdit* eleVoltAEdit = nullptr;
    Kit::LineEdit* eleVoltBEdit = nullptr;
    Kit::LineEdit* aziVoltAEdit = nullptr;
    Kit::LineEdit* aziVoltBEdit = nullptr;
    // Gravity tab: the calibration table by row (offset, scale, X, Y, Z) and axis (X1, Y1, Z1,
    // X2, Y2, Z2), the polynomial's first four coefficients and the live readout.
    static constexpr int kGravityAxes = 6;
    enum GravityRow : int { GrvOffset = 0, GrvScale = 1, GrvX = 2, GrvY = 3, GrvZ = 4 };
    Kit::LineEdit* gravityEdit(int row, int axis) const { return grvCalibEdits[size_t(row * kGravityAxes + axis)]; }
    std::array<Kit::LineEdit*, 5 * kGravityAxes> grvCalibEdits {};
    std::array<Kit::LineEdit*, 4> grvPolyEdits {};
    std::array<Kit::LineEdit*, kGravityAxes> grvCurrRawEdits {};
    std::array<Kit::LineEdit*, kGravityAxes> grvCurrEdits {};
    QGroupBox* grvCurrentGroup = nullptr;
    QGroupBox* grvCalibGroup = nullptr;
    QGroupBox* calGravityGroup = nullptr;
    QGroupBox* grvNoInclinosGroup = nullptr;
    QLabel* grvInclinoNotCalibratedLabel = nullptr;
    QPushButton* calGravPhase1Button = nullptr;
    QPushButton* calGravPhase2Button = nullptr;
    // System tab.
    Kit::LineEdit* sysIpEdit = nullptr;
    Kit::LineEdit* serialNrEdit = nullptr;
    QComboBox* supplierCombo = nullptr;
    QGroupBox* logoGroup = nullptr;
    QPushButton* sysLoginButton = nullptr;
    QPushButton* sysExitButton = nullptr;
    // The dealer area's way to the diagnostics, which the Setup page does not offer.
    QPushButton* sysDiagnosticsButton = nullptr;
    Kit::LineEdit* sysMsrDistEdit = nullptr;
    QLabel* sysMsrDistPromptLabel = nullptr;
    QPushButton* sysMsrDistStartButton = nullptr;

    QTimer readoutTimer;

public slots:
    void on_newPenButton_clicked();
    void on_encApplyButton_clicked();
    void on_resetAllButton_clicked();
    void on_saveButton_clicked();
    void on_closeButton_clicked();
    void on_eleZeroPosSetButton_clicked();
    void on_radSetMaxAlarmButton_clicked();
    void on_aziSetMaxAlarmButton_clicked();
    void on_aziSetMinAlarmButton_clicked();
    void on_eleSetMaxAlarmButton_clicked();
    void on_eleSetMinAlarmButton_clicked();
    void on_saveFactoryTooCheck_clicked();
    void updateFromFields(QWidget* sender);
    void updateFromFields();
    void updateButtons(QWidget* sender);
    void updateButtons();
    void on_deletePenButton_clicked();
    void on_editPenButton_clicked();
    void on_pointerCombo_currentIndexChanged(int index);
    void on_penCombo_currentIndexChanged(int index);
    void on_tabWidget_currentChanged(int index);
    void batValUpdate(ushort mode, ushort percent, ushort value);
    void remoteCtrlPressed(int button, bool longPress);
    void on_minRadStartButton_clicked();
    void on_minRadApplyButton_clicked();
    void on_drumCircumStartButton_clicked();
    void on_drumCircumApplyButton_clicked();
    void on_horCorrStartButton_clicked();
    void on_horCorrApplyButton_clicked();
    void horCorrEdited();
    void on_verCorrStartButton_clicked();
    void on_verCorrApplyButton_clicked();
    void verCorrEdited();
    void on_eleZeroPosStartButton_clicked();
    void on_eleZeroPosApplyButton_clicked();
    void on_eleZeroIdxEdit_textEdited(const QString& text);
    void on_minRadCalculatedEdit_textEdited(const QString& text);
    void on_drumCircumCalculatedEdit_textEdited(const QString& text);
    void updateDynamic();
    void on_supplierCombo_currentIndexChanged(int index);
    void on_loadCalibButton_clicked();
    void on_saveCalibButton_clicked();
    void on_sysLoginButton_clicked();
    void on_sysExitButton_clicked();
    void on_sysDiagnosticsButton_clicked();
    void on_sysMsrDistStartButton_clicked();
    void on_calGravPhase1Button_clicked();
    void on_calGravPhase2Button_clicked();
    void on_logoGroup_clicked();
    void on_importLogoButton_clicked();
    void on_saveLogButton_clicked();
    void on_resetLogButton_clicked();

private:
    void setupUi();
    QWidget* setupEncoderTab();
    QWidget* setupProcedureTabs(int index);
    QWidget* setupBatteryTab();
    QWidget* setupSignalTab();
    QWidget* setupSystemTab();
    QWidget* setupGravityTab();
    // The gravity data and polynomial into their fields, and back.
    void fillGravityPolynomial();
    void readGravityFields();
    // Whether the sensors are fitted, as the encoder service says: without them the tab only
    // says so.
    void showInclinometers(bool present);
    void connectFields();
    void setupSupplier();
    void storeSupplier();
    void readCustomLogo();
    // The start of every procedure: the index search, then, when it was accepted, the counter at
    // 0, the prompt for the first of readingsTotal points and the tab's Apply disabled.
    void startProcedure(QLabel* prompt, QPushButton* apply, int readingsTotal);
    void confirmBeep();
    void errorBeep();
    // Ends the running procedure after a refusal: the error beep, a box, the counter at -1.
    void failProcedure(bool critical, const QString& title, const QString& text);
    // Buttons 1 and 2 of the two-point procedures; compute runs after the second reading.
    void onTwoPointButton(int button, QLabel* prompt, QPushButton* apply, bool (CalibrationDlg::*compute)());
    // Newton's iteration on one value of the working calibration (set puts it there) until the
    // two points lie nominal apart, its slopes over step either side; false when it fails.
    bool solveTwoPoint(double value, double nominal, double step, const std::function<void(double)>& set);
    // What differs between the horizontal and the vertical correction.
    struct CorrectionTab {
        bool horizontal;
        QLabel* prompt;
        QPushButton* apply;
        Kit::LineEdit* amplitude;
        Kit::LineEdit* phase;
        Kit::LineEdit* currentAmplitude;
        Kit::LineEdit* currentPhase;
        std::span<Kit::LineEdit* const> distances;
        double TqnSD::MsrCalib::*amplitudeValue;
        double TqnSD::MsrCalib::*phaseValue;
        int readingsTotal() const { return 6 * int(distances.size()); }
    };
    CorrectionTab correctionTab(bool horizontal);
    void showCorrectionPrompt(const CorrectionTab& tab, int k);
    void startCorrection(bool horizontal);
    void onCorrectionRemoteButton(const CorrectionTab& tab, int button);
    void correctionEdited(const CorrectionTab& tab);
    void applyCorrection(const CorrectionTab& tab);
    // Refuses a calibration that must not reach the device, with a box naming the field.
    bool refuseFaultyCalibration();
    // Selects the host's pen (request 607), or sends the working calibration with it (626): the
    // dialog's knowledge of the host's pen follows what the host accepted.
    void selectPen(int pen);
    void sendCalibrationAndPen(int pen);
    // The two pen combos list the same pens: a choice in one is made in the other.
    void followPenChoice(QComboBox* other, int index);
    bool batteryPending();
    void setAlarmFromReading(Kit::LineEdit* edit, double count, bool truncatedText, int32_t& value);

    Tqn::Ipc::ServiceProxies* m_services;
    std::unique_ptr<TqnSD::MsrCalib> m_saved;
    std::unique_ptr<TqnSD::MsrCalib> m_applied;
    std::unique_ptr<TqnSD::MsrCalib> m_work;
    QSignalMapper* m_fieldMapper = nullptr;
    std::array<int, 3> m_battery {};
    // What the services hold: the power service's levels and the encoder service's pen.
    std::array<int, 3> m_serviceBattery {};
    int m_hostPen = -1;
    // Only what the login button shows: the flag is no login of its own and guards nothing.
    bool m_mustLogin = true;
    // The point before, for the distance measurement.
    std::array<double, 3> m_previousPoint {};
    int m_supplierIndex = 0;
    bool m_logoPresent = false;
    QByteArray m_logoBytes;
};

// The dealer calibration dialog over parent; true when it asked to end the program.
bool runCalibrationDialog(Tqn::Ipc::ServiceProxies* services, QWidget* parent);

} // namespace Manager
