/*
 * Shows a full-screen dialog with a cross and a count-down, and counts mouse releases on it. The
 * fifth release accepts the dialog; a count that falls below zero rejects it. calibrateScreen()
 * puts an explanatory box in front of it, and the start-up check of the file is passed on to
 * PointerCal.
 */
#include "kit/ScreenCalib.h"

#include "kit/PointerCal.h"

#include <QtCore/QTimer>
#include <QtGui/QGuiApplication>
#include <QtGui/QPainter>
#include <QtGui/QScreen>
#include <QtWidgets/QMessageBox>

namespace Kit {

namespace {

constexpr int kCalibrationPresses = 5;
constexpr int kCountdownSeconds = 5;

} // namespace

ScreenCalib::ScreenCalib(bool startTimer)
    : QDialog(nullptr)
    , m_countdownTimer(new QTimer(this))
{
    // Falls back to 800 x 600 when there is no primary screen. The origin is then moved to (0, 0),
    // so just the size of the screen counts.
    QRect desktop
        = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->geometry() : QRect(0, 0, 800, 600);
    desktop.moveTo(0, 0);
    setGeometry(desktop);
    setFocusPolicy(Qt::StrongFocus);
    setFocus();
    setModal(true);
    m_countdownTimer->setInterval(1000);
    connect(m_countdownTimer, &QTimer::timeout, this, &ScreenCalib::countDown);
    if (startTimer)
        m_countdownTimer->start();
}

void ScreenCalib::countDown()
{
    --m_secondsLeft;
    // Zero is still shown for one tick: from 5, five ticks reach 0 and the sixth rejects.
    if (m_secondsLeft < 0) {
        m_countdownTimer->stop();
        reject();
        return;
    }
    update();
}

void ScreenCalib::accept()
{
    QDialog::accept();
}

void ScreenCalib::mouseReleaseEvent(QMouseEvent*)
{
    ++m_presses;
    if (m_presses >= kCalibrationPresses) {
        accept();
        return;
    }
    // Gives the next press a full count. The timer itself is not restarted, so the first tick
    // after a press may come in less than a second.
    m_secondsLeft = kCountdownSeconds;
    update();
}

void ScreenCalib::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const int half = height() / 2;
    painter.fillRect(rect(), Qt::white);
    // Two bars, 13 x 3 and 3 x 13, cross at pixel (400, 300), the middle of an 800 x 600 screen.
    // The position is fixed and does not follow the dialog's size.
    painter.fillRect(394, 299, 13, 3, Qt::black);
    painter.fillRect(399, 294, 3, 13, Qt::black);
    const QString first = tr("Press the indicated cross before the timer runs out");
    const QString second = tr("The calibration will be cancelled if the timer reaches zero");
    const int lineHeight = painter.boundingRect(rect(), Qt::AlignHCenter, first).height();
    painter.drawText(QRect(0, half + 3 * lineHeight / 2, width(), half), Qt::AlignHCenter, first);
    painter.drawText(QRect(0, half + 3 * lineHeight, width(), half), Qt::AlignHCenter, second);
    QFont digits = painter.font();
    digits.setPixelSize(48);
    painter.setFont(digits);
    painter.setPen(Qt::darkBlue);
    const QString count = QString::number(m_secondsLeft);
    // Measured after the large font is set, since the number's place above the middle depends on
    // its own height.
    const int digitHeight = painter.boundingRect(rect(), Qt::AlignHCenter, count).height();
    painter.drawText(QRect(0, half - 2 * digitHeight, width(), half), Qt::AlignHCenter, count);
}

void ScreenCalib::checkPointerCal()
{
    (void)PointerCal::checkFile(PointerCal::path());
}

void ScreenCalib::calibrateScreen(bool notYetCalibrated)
{
    QMessageBox box;
    box.setWindowTitle(QStringLiteral("Screen Calibration"));
    box.setTextFormat(Qt::RichText);
    box.setText(notYetCalibrated
            ? QStringLiteral("<P>The screen is not yet calibrated. Please calibrate before proceeding</P><P>Please "
                             "press once at the each of the marks shown in the next screen.</P><p>This messagebox "
                             "will timout after 10 seconds if you are unable to close it.</p>")
            : QStringLiteral("<P>Please press once at the each of the marks shown in the next screen.</P><p>This "
                             "messagebox will close after 10 seconds if you are unable to close it.</p>"));
    // Closes the box after ten seconds, for a user whose touch screen is too far off to hit its
    // button.
    QTimer::singleShot(10000, &box, &QMessageBox::accept);
    box.exec();
    ScreenCalib screen;
    screen.activateWindow();
    screen.grabMouse();
    screen.exec();
    screen.releaseMouse();
}

} // namespace Kit
