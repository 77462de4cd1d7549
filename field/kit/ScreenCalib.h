#pragma once
// The guided touch-screen calibration: a screen with one cross that the user presses five
// times, each press within five seconds of the last; and the check of the calibration file at
// start-up.

#include <QtWidgets/QDialog>

class QTimer;

namespace Kit {

class ScreenCalib : public QDialog {
    Q_OBJECT
public:
    // startTimer false: the count-down is driven by calling countDown() (tests).
    explicit ScreenCalib(bool startTimer = true);

    // Removes an unusable calibration file (see PointerCal::checkFile); called at start-up.
    static void checkPointerCal();
    static void calibrateScreen(bool notYetCalibrated);

    int m_presses = 0;
    int m_secondsLeft = 5;
    QTimer* m_countdownTimer;

public slots:
    void countDown();
    void accept() override;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

} // namespace Kit
