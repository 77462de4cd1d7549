/*
 * Runs wholly on single-shot timers: the call returns at once, and the presses and the picture
 * happen later, in the window's event loop.
 */
#include "kit/WindowPicture.h"

#include <QtCore/QStringList>
#include <QtCore/QTimer>
#include <QtGui/QPixmap>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

namespace Kit {

namespace {

constexpr int kSettleDelayMs = 1500;

} // namespace

void pictureWindowIfAsked(QWidget& window)
{
    const QString picture = qEnvironmentVariable("TRACELON_SCREENSHOT");
    if (picture.isEmpty())
        return;
    int delay = kSettleDelayMs;
    const QStringList clicks
        = qEnvironmentVariable("TRACELON_SCREENSHOT_CLICK").split(QLatin1Char(','), Qt::SkipEmptyParts);
    // Two found buttons are pressed at 1500 and 2000 ms and the picture follows at 3000 ms; a name
    // without a button takes no time.
    for (const QString& name : clicks) {
        if (auto* button = window.findChild<QAbstractButton*>(name)) {
            QTimer::singleShot(delay, button, &QAbstractButton::click);
            delay += kSettleDelayMs / 3;
        }
    }
    // A modal dialog open at that moment (an end-user agreement) is pictured beside it.
    QTimer::singleShot(delay + kSettleDelayMs / 3, &window, [&window, picture] {
        static_cast<void>(window.grab().save(picture));
        if (QWidget* modal = QApplication::activeModalWidget()) {
            QString modalPicture = picture;
            // "run.png" gives "run-modal.png": the suffix goes in before the last dot, so the
            // extension still selects the image format.
            modalPicture.insert(modalPicture.lastIndexOf(QLatin1Char('.')), QStringLiteral("-modal"));
            static_cast<void>(modal->grab().save(modalPicture));
        }
    });
}

} // namespace Kit
