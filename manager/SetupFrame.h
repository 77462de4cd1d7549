#pragma once
// The device manager's Setup page: the device host's settings (screen flash, VNC support, date
// format, volume and sound, temperature unit) and those of the device's calibration (the two
// elevation alarms and the pens), with a running clock. Changes wait on the page until Save;
// a pen that the pen editor accepts is stored on the device at once.

#include <QtWidgets/QWidget>

#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QTimer;

namespace Kit {
class SystemClock;
}

namespace Tqn::Ipc {
class ServiceProxies;
}

namespace TqnSD {
class MsrCalib;
}

namespace Manager {

class SetupFrame : public QWidget {
    Q_OBJECT
public:
    explicit SetupFrame(QWidget* parent = nullptr);
    ~SetupFrame() override;

    void setServices(Tqn::Ipc::ServiceProxies* services) { m_services = services; }
    // The clock the page shows and its dialog sets; the system's unless one is given (not owned).
    void setClock(Kit::SystemClock* clock) { m_clock = clock; }

    // Loads the page from the device; IllegalStateException "SetupFrame::start" without services.
    void start();
    // Edits the pen at index of the calibration's list, or creates one for -1; true when the
    // editor was accepted (and its calibration stored on the device).
    bool editPen(int index);

    bool isModified() const { return m_modified; }
    const TqnSD::MsrCalib& calibration() const { return *m_calib; }
    QTimer* clockTimer() const { return m_clockTimer; }
    QTimer* volumeTimer() const { return m_volumeTimer; }

    QGroupBox* setupBox = nullptr;
    QGroupBox* temperatureGroup = nullptr;
    QLineEdit* tempEdit = nullptr;
    QLabel* tempUnitLabel = nullptr;
    QRadioButton* tempCelsiusRadio = nullptr;
    QRadioButton* tempFahrenheitRadio = nullptr;
    QGroupBox* alarmGroupBox = nullptr;
    QCheckBox* eleMaxAlarmCheck = nullptr;
    QCheckBox* eleMinAlarmCheck = nullptr;
    QGroupBox* pensGroup = nullptr;
    QComboBox* penCombo = nullptr;
    QPushButton* editPenButton = nullptr;
    QGroupBox* screenGroup = nullptr;
    QCheckBox* screenFlashCheck = nullptr;
    QCheckBox* vncSupportCheck = nullptr;
    QGroupBox* otherGroup = nullptr;
    QPushButton* calibrateScreenButton = nullptr;
    QPushButton* diagButton = nullptr;
    QGroupBox* dateTimeGroup = nullptr;
    QLineEdit* timeEdit = nullptr;
    QPushButton* clockButton = nullptr;
    QRadioButton* euDateRadio = nullptr;
    QRadioButton* usDateRadio = nullptr;
    QGroupBox* volumeGroup = nullptr;
    QCheckBox* volumeCheckBox = nullptr;
    QLabel* volumeLabel = nullptr;
    QScrollBar* volumeSlider = nullptr;
    QPushButton* saveButton = nullptr;
    QPushButton* closeButton = nullptr;

signals:
    void calibScreen();
    void done();

public slots:
    void tick();
    void beep();
    void on_clockButton_clicked();
    void on_euDateRadio_clicked();
    void on_usDateRadio_clicked();
    void on_diagButton_clicked();
    void on_calibrateScreenButton_clicked();
    void on_penCombo_currentIndexChanged(int index);
    void on_editPenButton_clicked();
    void on_screenFlashCheck_clicked();
    void on_vncSupportCheck_clicked();
    void on_eleMaxAlarmCheck_toggled(bool on);
    void on_eleMinAlarmCheck_toggled(bool on);
    void tempUpdate(double celsius);
    void on_tempCelsiusRadio_toggled(bool on);
    void on_tempFahrenheitRadio_toggled(bool on);
    void on_volumeCheckBox_clicked();
    void on_volumeSlider_valueChanged(int value);
    void on_saveButton_clicked();
    void on_closeButton_clicked();

protected:
    void changeEvent(QEvent* event) override;

private:
    void setupUi();
    void retranslateUi();
    void fillPenList();
    void setModified();
    // A pen was stored on the device: leaving the page cannot undo it.
    void showPenStored();
    // Writes the settings and, when an alarm changed, the calibration; the page stays.
    void saveSettings();
    // The calibration into the arm's service and its file; a refusal is said, and then nothing
    // counts as stored.
    bool storeCalibration(const TqnSD::MsrCalib& calib);
    void convertTemperature(bool toFahrenheit);

    Tqn::Ipc::ServiceProxies* m_services = nullptr;
    Kit::SystemClock* m_clock = nullptr;
    std::unique_ptr<TqnSD::MsrCalib> m_calib;
    bool m_modified = false;
    bool m_filling = false;
    bool m_penStored = false;
    QTimer* m_clockTimer;
    QTimer* m_volumeTimer;
};

} // namespace Manager
