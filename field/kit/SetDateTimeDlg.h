#pragma once
// The touch dialog that sets the device's clock: a calendar for the date, the running time
// with buttons that move the hour and the minute, and, when the caller offers it, the choice of
// the date format. Ok sets the clock through the given SystemClock.

#include "kit/Dialog.h"

#include <QtCore/QDateTime>

#include <cstdint>

class QCalendarWidget;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTimer;

namespace Kit {

class LineEdit;
class SystemClock;

class SetDateTimeDlg : public Dialog {
    Q_OBJECT
public:
    // clock null: the operating system's clock.
    explicit SetDateTimeDlg(QWidget* parent = nullptr, SystemClock* clock = nullptr);

    // The date and time Ok would set now: the calendar's date, the clock's time of day moved
    // by the offsets (wrapping round midnight).
    QDateTime chosenDateTime() const;

    bool dateFormatSelectable = false;
    QString calendarLocaleName;
    int32_t hourOffset = 0;
    int32_t minuteOffset = 0;

    QGroupBox* groupBox = nullptr;
    QCalendarWidget* calendar = nullptr;
    QLabel* hoursLabel = nullptr;
    LineEdit* hourEdit = nullptr;
    QPushButton* hourAddButton = nullptr;
    QPushButton* hourSubtractButton = nullptr;
    QLabel* minutesLabel = nullptr;
    LineEdit* minuteEdit = nullptr;
    QPushButton* minuteAddButton = nullptr;
    QPushButton* minuteSubtractButton = nullptr;
    QLabel* secondsLabel = nullptr;
    LineEdit* secondEdit = nullptr;
    QRadioButton* usDateFmtRadio = nullptr;
    QRadioButton* euDateFmtRadio = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;

public slots:
    void updateTime();
    void on_okButton_clicked();
    void on_hourAddButton_clicked();
    void on_hourSubtractButton_clicked();
    void on_minuteAddButton_clicked();
    void on_minuteSubtractButton_clicked();

private:
    void setupUi();

    SystemClock* m_clock;
    QTimer* m_timer = nullptr;
};

} // namespace Kit
