/*
 * Exercises runWithWaitDialog and the WaitDialog it shows, then the wait event types and the
 * sorted currency box. The work runs on a worker while the GUI thread serves the dialog, so the
 * tests reach the dialog through an atomic handle and post callbacks to it. What a callback writes
 * into a test's locals is checked after runWithWaitDialog has returned. By then the handle and the
 * progress receiver are expected to be null again.
 */
#include "widgets/services/WaitDialog.h"
#include "widgets/editors/CurrencyComboBox.h"

#include "base/text/Units.h"
#include "testsupport/TestSupport.h"

#include <QtCore/QThread>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <stdexcept>

namespace {
namespace wait_dialog_test {

using namespace std::chrono_literals;

// Counts how often a wait dialog was shown.
class ShowCounter : public QObject {
public:
    // A filter on the application sees the events of all GUI-thread objects, so no pointer to the
    // dialog is needed. The counter must exist before the run it counts.
    ShowCounter() { qApp->installEventFilter(this); }
    ~ShowCounter() override { qApp->removeEventFilter(this); }
    int shows = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && qobject_cast<WaitDialog*>(watched)) {
            ++shows;
        }
        // False lets the event go on to the widget; true would swallow the Show.
        return false;
    }
};

// From the worker: runs f on the GUI thread inside the dialog's event loop and waits for it.
template <typename F> bool onGuiThread(std::atomic<WaitDialog*>& handle, F f)
{
    // On the GUI thread this wait would block the very loop that has to run f.
    std::promise<void> done;
    auto future = done.get_future();
    postCallbackEvent(handle.load(), [&](WaitDialog* dialog) {
        f(dialog);
        // Set after f, so whatever f wrote is visible to the worker once the wait returns.
        done.set_value();
    });
    // The limit turns a loop that does not answer into false instead of an endless wait.
    return future.wait_for(10s) == std::future_status::ready;
}

// The work posts a callback but does not wait for it, so it ends before the dialog is due. The
// callback still has to run before runWithWaitDialog returns, because callbackOnGui is read right
// after.
TEST(RunWithWaitDialog, ShortWorkNeverShowsTheDialog)
{
    ShowCounter counter;
    std::atomic<WaitDialog*> handle { nullptr };
    bool ran = false;
    bool callbackOnGui = false;
    runWithWaitDialog(
        nullptr, QStringLiteral("Title"), QStringLiteral("Working"),
        [&] {
            ran = true;
            // Reported within the 100 ms: delivered although no dialog ever showed.
            postCallbackEvent(
                handle.load(), [&](WaitDialog*) { callbackOnGui = QThread::currentThread() == qApp->thread(); });
        },
        nullptr, nullptr, false, &handle);
    EXPECT_TRUE(ran);
    EXPECT_TRUE(callbackOnGui);
    EXPECT_EQ(counter.shows, 0);
    EXPECT_EQ(handle.load(), nullptr);
}

// The exception must stay inside runWithWaitDialog: there is no try block here, so one that got
// out would fail the test.
TEST(RunWithWaitDialog, ThrowingWorkReturnsAfterTheDialogCloses)
{
    ShowCounter counter;
    std::atomic<WaitDialog*> handle { nullptr };
    bool shown = false;
    runWithWaitDialog(
        nullptr, QStringLiteral("Title"), QStringLiteral("Working"),
        [&] {
            // Waiting for the callback keeps the work going until the dialog runs its loop, which
            // makes the count exactly one.
            shown = onGuiThread(handle, [](WaitDialog* d) { (void)d; });
            throw std::runtime_error("disk full");
        },
        nullptr, nullptr, false, &handle);
    EXPECT_TRUE(shown);
    EXPECT_EQ(counter.shows, 1);
    EXPECT_EQ(handle.load(), nullptr);
    // An empty function is a failing work too.
    runWithWaitDialog(nullptr, QString(), QString(), std::function<void()>());
}

// The maximum starts at 10 and is raised to 20 by the worker, so reading 20 shows that a progress
// event updates the range as well as the value.
TEST(RunWithWaitDialog, ProgressAndCallbacksRunOnTheGuiThread)
{
    WaitProgress progress;
    progress.maximum = 10;
    std::atomic<WaitDialog*> handle { nullptr };
    // Neither -1 can come from the bar's expected state, so a callback that did not run is
    // noticed.
    int barValue = -1;
    int barMaximum = -1;
    bool onGui = false;
    runWithWaitDialog(
        nullptr, QStringLiteral("Title"), QStringLiteral("Working"),
        [&] {
            onGuiThread(handle, [](WaitDialog*) {}); // the dialog runs its loop
            progress.current = 7;
            progress.maximum = 20;
            // Posted before the callback that reads the bar. Qt delivers events of equal priority
            // to one receiver in posting order, so 7 and 20 are in place when it reads.
            postProgressEvent(&progress);
            onGuiThread(handle, [&](WaitDialog* d) {
                onGui = QThread::currentThread() == qApp->thread();
                barValue = d->progressBar()->value();
                barMaximum = d->progressBar()->maximum();
            });
        },
        nullptr, &progress, false, &handle);
    EXPECT_TRUE(onGui);
    EXPECT_EQ(barValue, 7);
    EXPECT_EQ(barMaximum, 20);
    EXPECT_EQ(progress.receiver.load(), nullptr);
    // Posting after the dialog is gone drops the values.
    postProgressEvent(&progress);
    postCallbackEvent(nullptr, [](WaitDialog*) { FAIL() << "dropped callbacks never run"; });
    // Gives a callback that was queued by mistake the chance to run and fail the test.
    QCoreApplication::processEvents();
}

// Both clicks happen in one callback. The first cancels and disables the button, so the second has
// no effect.
TEST(RunWithWaitDialog, CancelChangesTheStateOnce)
{
    WaitCancel cancel;
    cancel.buttonText = QStringLiteral("Stop");
    cancel.cancelledText = QStringLiteral("Stopping...");
    std::atomic<WaitDialog*> handle { nullptr };
    QString buttonText;
    bool enabledAfter = true;
    runWithWaitDialog(
        nullptr, QStringLiteral("Title"), QStringLiteral("Working"),
        [&] {
            onGuiThread(handle, [&](WaitDialog* d) {
                // Read before the clicks, while the button still has the text from the record.
                buttonText = d->cancelButton()->text();
                QTest::mouseClick(d->cancelButton(), Qt::LeftButton);
                QTest::mouseClick(d->cancelButton(), Qt::LeftButton);
                enabledAfter = d->cancelButton()->isEnabled();
            });
            // The work ends when it sees the cancel, as real work polls its flag.
            EXPECT_TRUE(TqnTest::waitUntil([&] { return cancel.state.load() == Tqn::RunState::Cancelled; }, 5s));
        },
        &cancel, nullptr, false, &handle);
    EXPECT_EQ(buttonText, QStringLiteral("Stop"));
    EXPECT_FALSE(enabledAfter);
    EXPECT_EQ(cancel.state.load(), Tqn::RunState::Cancelled);
}

// The run gets the child, yet the freeze has to reach its top-level window while the dialog keeps
// the child as parent.
TEST(RunWithWaitDialog, FreezesTheTopLevelWindowMeanwhile)
{
    QWidget window;
    QWidget* child = new QWidget(&window);
    window.show();
    std::atomic<WaitDialog*> handle { nullptr };
    bool frozenDuringWork = false;
    QWidget* dialogParent = nullptr;
    runWithWaitDialog(
        child, QStringLiteral("Title"), QStringLiteral("Working"),
        [&] {
            onGuiThread(handle, [&](WaitDialog* d) {
                // Widgets may only be touched on the GUI thread, so the worker reads the state
                // through a callback.
                frozenDuringWork = !window.updatesEnabled();
                dialogParent = d->parentWidget();
            });
        },
        nullptr, nullptr, true, &handle);
    EXPECT_TRUE(frozenDuringWork);
    EXPECT_EQ(dialogParent, child);
    EXPECT_TRUE(window.updatesEnabled());
}

// The dialogs here are built directly and not shown. The checks therefore use isHidden, which
// reports an explicit hide; isVisible would be false for every child.
TEST(WaitDialog, FormFollowsTheRecords)
{
    WaitDialog plain(nullptr, QStringLiteral("T"), QStringLiteral("Busy"), nullptr, nullptr, nullptr);
    EXPECT_EQ(plain.objectName(), QStringLiteral("WaitDialog"));
    EXPECT_EQ(plain.messageLabel()->text(), QStringLiteral("Busy"));
    EXPECT_TRUE(plain.progressBar()->isHidden());
    EXPECT_TRUE(plain.cancelButton()->isHidden());
    EXPECT_EQ(plain.cancelButton()->text(), QStringLiteral("Cancel"));

    WaitProgress busy; // maximum 0: a busy indicator
    WaitCancel cancel;
    cancel.state = Tqn::RunState::Failed; // another value stays
    cancel.cancelledText = QStringLiteral("Stopping");
    {
        // Built in an inner scope, so that its destructor has run before the receiver is checked
        // below. The records are declared outside and outlive it.
        WaitDialog dialog(nullptr, QStringLiteral("T"), QStringLiteral("Busy"), &cancel, &busy, nullptr);
        EXPECT_EQ(busy.receiver.load(), &dialog);
        EXPECT_FALSE(dialog.progressBar()->isHidden());
        EXPECT_EQ(dialog.progressBar()->maximum(), 0);
        dialog.cancelButton()->click();
        EXPECT_EQ(cancel.state.load(), Tqn::RunState::Failed);
        // Waits with events being processed, so the new text need not be there as soon as click
        // returns.
        EXPECT_TRUE(QTest::qWaitFor([&] { return dialog.messageLabel()->text() == QStringLiteral("Stopping"); }, 5000));
        EXPECT_TRUE(dialog.imageLabel()->isHidden());
    }
    EXPECT_EQ(busy.receiver.load(), nullptr);
}

TEST(WaitDialog, EventTypesAreRegisteredOnceFromAnyThread)
{
    // Written by the thread and read only after join, so the array needs no lock.
    QEvent::Type fromThread[2] {};
    std::thread t([&] {
        fromThread[0] = ProgressEvent::eventType();
        fromThread[1] = CallbackEvent::eventType();
    });
    t.join();
    registerWaitEventTypes();
    // Another test in the same process may have registered the types already, so only equal values
    // are required, not a first registration.
    EXPECT_EQ(fromThread[0], ProgressEvent::eventType());
    EXPECT_EQ(fromThread[1], CallbackEvent::eventType());
    EXPECT_NE(ProgressEvent::eventType(), CallbackEvent::eventType());
    EXPECT_GE(int(ProgressEvent::eventType()), int(QEvent::User));
}

TEST(CurrencyComboBox, SortedByCodeWithoutSelection)
{
    CurrencyComboBox box;
    // ASSERT, because the item checks below make no sense with a wrong count.
    ASSERT_EQ(box.count(), Tqn::kCurrencyCount);
    EXPECT_EQ(box.currentIndex(), -1);
    // Without a selection the box reports 38, a number that has no currency code, as the last
    // check confirms.
    EXPECT_EQ(box.currentCurrency(), 38);
    EXPECT_EQ(box.itemText(0), QStringLiteral("AED (United Arab Emirates Dirham)"));
    EXPECT_EQ(box.itemData(0).toInt(), 37);
    EXPECT_TRUE(box.itemText(box.count() - 1).startsWith(QStringLiteral("ZAR (")));
    // Items are found by their data, the currency number, because rows follow the code: number 37
    // is in row 0. SR sorts between SGD and TRY.
    const int sr = box.findData(12);
    EXPECT_EQ(box.itemText(sr), QStringLiteral("SR (Saudi Arabian Riyal)"));
    EXPECT_TRUE(box.itemText(sr - 1).startsWith(QStringLiteral("SGD")));
    EXPECT_TRUE(box.itemText(sr + 1).startsWith(QStringLiteral("TRY")));
    box.setCurrentIndex(sr);
    EXPECT_EQ(box.currentCurrency(), 12);
    EXPECT_TRUE(Tqn::currencyCode(38).isNull());
}

} // namespace wait_dialog_test
} // namespace
