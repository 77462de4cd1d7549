#pragma once
// Running the tube-check dialogs inside a test: the dialog's own loop runs the test's actions,
// and the message boxes it opens are answered and remembered.

#include <gtest/gtest.h>

#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QTabWidget>

#include <functional>
#include <numbers>

#include "measurement/TubeCheckData.h"
#include "testsupport/ModalAnswer.h"
#include "workshop/tubecheck/TubeCheckDataDlg.h"

namespace TubeCheckTest {

// What a message box said, and where the dialog stood when it came.
struct Message {
    bool shown = false;
    QString title;
    QString text;
    int tab = -1;
    QWidget* focus = nullptr;
    // Whether a wait cursor was still shown while the user was asked.
    bool waitCursor = false;
};

// Answers the next message box with the button and records it in message.
inline void answerMessage(
    Message& message, TubeCheck::TubeCheckDataDlg* dialog, QMessageBox::StandardButton button = QMessageBox::Ok)
{
    TqnTest::whenModal<QMessageBox>([&message, dialog, button](QMessageBox* box) {
        message.shown = true;
        message.title = box->windowTitle();
        message.text = box->text();
        message.waitCursor = QApplication::overrideCursor() != nullptr;
        if (dialog) {
            message.tab = dialog->tabWidget()->currentIndex();
            message.focus = dialog->focusWidget();
        }
        if (QAbstractButton* b = box->button(button))
            b->click();
        else
            box->reject();
    });
}

// Runs the dialog with act inside its loop; the dialog is rejected afterwards if act left it
// open. Answers the dialog's result.
template <class Dialog> int runDialog(Dialog& dialog, std::function<void(Dialog&)> act)
{
    TqnTest::whenModal<Dialog>([&act](Dialog* d) {
        act(*d);
        if (d->isVisible())
            d->reject();
    });
    return dialog.exec();
}

// A tube of three sections and two bends: 100 mm, a right angle of radius 20, 80 mm turned a
// quarter about it, 45 degrees of radius 20, 50 mm.
inline TqnSD::MsrTubeModel knownTube()
{
    constexpr double pi = std::numbers::pi;
    TqnSD::MsrTubeModel tube;
    const bool built = tube.buildFromLra({ { 100, 0, pi / 2, 20 }, { 80, pi / 2, pi / 4, 20 },
                                             { 50, TqnSD::kTubeUnset, TqnSD::kTubeUnset, TqnSD::kTubeUnset } },
        true);
    EXPECT_TRUE(built);
    return tube;
}

} // namespace TubeCheckTest
