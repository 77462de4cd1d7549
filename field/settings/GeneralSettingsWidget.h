#pragma once
// The General page of the settings screen: length unit, language, screen flash, remote-desktop
// support, sound, the arm's elevation alarms, automatic trimming, the layer list, the
// mirrored-plane warning and the live position display. Its values live with the device host
// (program list, settings, sound, calibration) and in the program's own settings; moving the
// volume slider plays a test tone, everything else takes effect on saving.

#include "settings/AbstractSettingsWidget.h"

#include <QtCore/QTimer>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QRadioButton;
class QScrollArea;
class QScrollBar;

namespace Kit {
class LineEdit;
}

namespace Field {

class GeneralSettingsWidget : public AbstractSettingsWidget {
    Q_OBJECT
public:
    explicit GeneralSettingsWidget(QWidget* parent = nullptr);
    ~GeneralSettingsWidget() override;

    void load() override;
    bool save() override;
    bool isModified() override;

    // The range of both millisecond edits.
    static constexpr int kMinimumMs = 50;
    static constexpr int kMaximumMs = 10000;
    static constexpr int kBeepDelayMs = 300;
    // The exit code that makes the supervisor start the program again with the new VNC state.
    static constexpr int kVncRestartExitCode = 3;

    // The form ("GeneralSettingsWidget").
    QScrollArea* scrollArea = nullptr;
    QWidget* scrollAreaWidgetContents = nullptr;
    QGridLayout* gridLayout = nullptr;
    QGroupBox* unitsGroup = nullptr;
    QComboBox* unitsCombo = nullptr;
    QGroupBox* languageGroup = nullptr;
    QComboBox* languageCombo = nullptr;
    QGroupBox* screenGroup = nullptr;
    QCheckBox* screenFlashCheck = nullptr;
    QCheckBox* vncSupportCheck = nullptr;
    QGroupBox* elevationAlarmGroup = nullptr;
    QCheckBox* elevationMinAlarmCheck = nullptr;
    QCheckBox* elevationMaxAlarmCheck = nullptr;
    QGroupBox* autoTrimGroup = nullptr;
    QRadioButton* autoTrimEnbRadio = nullptr;
    QRadioButton* autoTrimDisRadio = nullptr;
    QGroupBox* layerListGroup = nullptr;
    QRadioButton* layerListVisibleRadio = nullptr;
    QRadioButton* layerListHiddenRadio = nullptr;
    QGroupBox* mirroredPlaneGroup = nullptr;
    QCheckBox* mirroredPlaneWarningCheckBox = nullptr;
    QGroupBox* realtimePosGroup = nullptr;
    QCheckBox* realtimePosEnb = nullptr;
    QLabel* realtimeMsrPntLabel = nullptr;
    Kit::LineEdit* realtimeMsrPntEdit = nullptr;
    QLabel* realtimeMsrPntMsLabel = nullptr;
    QLabel* realtimeIntervalLabel = nullptr;
    Kit::LineEdit* realtimeIntervalEdit = nullptr;
    QLabel* realtimeIntervalMsLabel = nullptr;
    QGroupBox* volumeGroup = nullptr;
    QCheckBox* volumeCheckBox = nullptr;
    QScrollBar* volumeScrollBar = nullptr;
    QLabel* volumeLabel = nullptr;

    // Restarted by every move of the volume slider; its end plays the test tone.
    QTimer beepTimer;

public slots:
    void beep();
    void on_volumeCheckBox_clicked();
    void on_volumeScrollBar_valueChanged(int value);
    void on_realtimePosEnb_clicked(bool checked);
    void on_realtimeMsrPntEdit_editingFinished();
    void on_realtimeIntervalEdit_editingFinished();
    void updateButtons();

protected:
    void changeEvent(QEvent* event) override;

private:
    void setupUi();
    void retranslateUi();
    // The unit and language items in the program's language, from their data.
    void retranslateChoices();
    void enableRealtimeRows(bool on);
    void enableVolume(bool on);
    void finishMsEdit(Kit::LineEdit* edit, const char* message);
    // False, after the message, when an edit holds no whole number in range.
    bool checkMsEdit(Kit::LineEdit* edit, const char* message);
    void storeAlarms();

    int m_unitIndex = -1;
    int m_languageIndex = -1;
    bool m_flashScreen = false;
    bool m_vncSupport = false;
    bool m_minAlarm = false;
    bool m_maxAlarm = false;
    bool m_autoTrim = false;
    bool m_showRealtimePosition = true;
    int m_msrPointDelay = 1000;
    int m_realtimeInterval = 400;
    bool m_showLayerList = true;
    bool m_mirroredPlaneWarning = false;
    bool m_loading = false;
};

} // namespace Field
