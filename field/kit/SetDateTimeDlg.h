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

    bool m_dateFormatSelectable = false;
    QString m_calendarLocaleName;
    int32_t m_hourOffset = 0;
    int32_t m_minuteOffset = 0;

    QGroupBox* m_groupBox = nullptr;
    QCalendarWidget* m_calendar = nullptr;
    QLabel* m_hoursLabel = nullptr;
    LineEdit* m_hourEdit = nullptr;
    QPushButton* m_hourAddButton = nullptr;
    QPushButton* m_hourSubtractButton = nullptr;
    QLabel* m_minutesLabel = nullptr;
    LineEdit* m_minuteEdit = nullptr;
    QPushButton* m_minuteAddButton = nullptr;
    QPushButton* m_minuteSubtractButton = nullptr;
    QLabel* m_secondsLabel = nullptr;
    LineEdit* m_secondEdit = nullptr;
    QRadioButton* m_usDateFmtRadio = nullptr;
    QRadioButton* m_euDateFmtRadio = nullptr;
    QPushButton* m_okButton = nullptr;
    QPushButton* m_cancelButton = nullptr;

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
