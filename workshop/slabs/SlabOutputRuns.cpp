/*
 * Runs slab output jobs behind a wait dialog and gives back the state that cancel.state holds once
 * the dialog run is over. The image export can also stop to ask the user: its worker calls one of
 * the ImageExportQuestions callbacks, askInWaitDialog posts a message box to the wait dialog, and
 * the worker blocks until the answer arrives. Job and dialog share the cancel state, the progress
 * record and the atomic dialog pointer, which live on the stack of the run function.
 */
#include "workshop/slabs/SlabOutputRuns.h"

#include "widgets/services/WaitDialog.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>

#include <future>
#include <memory>
#include <stdexcept>

namespace SlabInventoryModule {

// Meant for the worker thread: on the GUI thread future.get() would hold up the event loop that
// has to run the posted question, and neither would finish.
int askInWaitDialog(const std::function<int(QWidget* parent)>& question, std::atomic<WaitDialog*>& dialog)
{
    WaitDialog* receiver = dialog.load();
    if (!receiver)
        throw std::runtime_error("no wait dialog to ask over");
    // A promise can be moved but not copied; behind a shared pointer the lambda that captures it
    // stays copyable.
    auto answer = std::make_shared<std::promise<int>>();
    std::future<int> future = answer->get_future();
    // A dialog that drops the callback destroys the promise unanswered: the wait ends with
    // a broken promise instead of blocking the worker for ever.
    postCallbackEvent(receiver, [answer, question](WaitDialog* parent) {
        try {
            answer->set_value(question(parent));
        }
        catch (...) {
            // An exception thrown by the question travels through the future and get() throws it
            // again on the worker, instead of it escaping from the event handler.
            answer->set_exception(std::current_exception());
        }
    });
    return future.get();
}

// The answer is the pressed QMessageBox::StandardButton as a plain int, which askInWaitDialog
// hands on unchanged.
int askOverwriteImage(QWidget* parent, const QString& title, const QString& fileName)
{
    return QMessageBox::warning(parent, title,
        trSlabOutput(QT_TRANSLATE_NOOP("SlabInventoryFrame", "Do you want to overwrite \"%1\"?")).arg(fileName),
        QMessageBox::Yes | QMessageBox::YesToAll | QMessageBox::No | QMessageBox::NoToAll | QMessageBox::Abort,
        QMessageBox::No);
}

int askRetryImageWrite(QWidget* parent, const QString& title, const QString& fileName)
{
    QMessageBox box(QMessageBox::Critical, title,
        trSlabOutput(QT_TRANSLATE_NOOP("SlabInventoryFrame", "Cannot write file \"%1\".\nRetry?")).arg(fileName),
        QMessageBox::NoButton, parent);
    QPushButton* retry
        = box.addButton(trSlabOutput(QT_TRANSLATE_NOOP("SlabInventoryFrame", "Retry")), QMessageBox::AcceptRole);
    QPushButton* skip
        = box.addButton(trSlabOutput(QT_TRANSLATE_NOOP("SlabInventoryFrame", "Skip")), QMessageBox::RejectRole);
    QPushButton* abort
        = box.addButton(trSlabOutput(QT_TRANSLATE_NOOP("SlabInventoryFrame", "Abort")), QMessageBox::DestructiveRole);
    box.setDefaultButton(retry);
    // With no escape button named, Qt takes the single button with the reject role, so Escape or
    // closing the box counts as Skip and gives 1.
    box.setEscapeButton(static_cast<QAbstractButton*>(nullptr));
    box.exec();
    // For buttons added by text the result of exec() is an opaque value, so the clicked button is
    // compared by pointer.
    if (box.clickedButton() == retry)
        return 0;
    if (box.clickedButton() == skip)
        return 1;
    (void)abort;
    return 2;
}

JobState runQrPrint(QWidget* parent, const QString& title, const QrPrintRequest& request)
{
    WaitCancel cancel;
    cancel.buttonText = trSlabOutput(QT_TRANSLATE_NOOP("SlabInventoryFrame", "Cancel"));
    cancel.cancelledText = trSlabOutput(QT_TRANSLATE_NOOP("SlabInventoryFrame", "Cancelling..."));
    // The lambda refers to request and cancel on the caller's and this stack, so the run must not
    // return before the job has ended.
    runWithWaitDialog(
        parent, title, trSlabOutput(QT_TRANSLATE_NOOP("SlabInventoryFrame", "Generating PDF...")),
        [&] { printSlabQrCodes(request, cancel.state); }, &cancel, nullptr, true);
    return cancel.state.load();
}

JobState runVantryExport(QWidget* parent, const QString& title, const VantryExportRequest& request)
{
    WaitCancel cancel;
    cancel.buttonText = trSlabOutput(QT_TRANSLATE_NOOP("SlabInventoryFrame", "Cancel"));
    cancel.cancelledText = trSlabOutput(QT_TRANSLATE_NOOP("SlabInventoryFrame", "Cancelling..."));
    runWithWaitDialog(
        parent, title, trSlabOutput(QT_TRANSLATE_NOOP("SlabInventoryFrame", "Exporting vantry library...")),
        [&] { exportVantryLibrary(request, cancel.state); }, &cancel, nullptr, true);
    return cancel.state.load();
}

JobState runImageExport(QWidget* parent, const QString& title, const ImageExportRequest& request, int32_t total)
{
    WaitCancel cancel;
    cancel.buttonText = trSlabOutput(QT_TRANSLATE_NOOP("SlabInventoryFrame", "Abort"));
    cancel.cancelledText = trSlabOutput(QT_TRANSLATE_NOOP("SlabInventoryFrame", "Aborting..."));
    WaitProgress progress;
    progress.maximum = total;
    // Null until runWithWaitDialog, which gets its address below, has filled it in; a question
    // asked before that throws.
    std::atomic<WaitDialog*> dialog { nullptr };
    ImageExportQuestions questions;
    questions.overwrite = [&](const QString& fileName) {
        // Title and file name can be captured by reference because the worker waits inside
        // askInWaitDialog while the box is open.
        return askInWaitDialog([&](QWidget* over) { return askOverwriteImage(over, title, fileName); }, dialog);
    };
    questions.retryWrite = [&](const QString& fileName) {
        return askInWaitDialog([&](QWidget* over) { return askRetryImageWrite(over, title, fileName); }, dialog);
    };
    questions.skipped = [&](const QString& message) {
        // The answer is ignored, but waiting for it holds the export until the user has closed the
        // message.
        askInWaitDialog(
            [&](QWidget* over) { return QMessageBox::warning(over, title, message, QMessageBox::Ok); }, dialog);
    };
    runWithWaitDialog(
        parent, title, trSlabOutput(QT_TRANSLATE_NOOP("SlabInventoryFrame", "Exporting images...")),
        [&] {
            try {
                exportSlabImages(request, cancel.state, questions, [&](int32_t done) {
                    // Keeps the bar within its maximum: with a total of 10, a reported 12 is shown
                    // as 10.
                    progress.current = std::min(done, total);
                    postProgressEvent(&progress);
                });
            }
            catch (const std::exception&) {
                // The cache that does not open, or a dialog gone before it answered: the job
                // ends, the pictures written so far stay and the folder is not opened.
                Tqn::settleRun(cancel.state, JobState::Failed);
            }
        },
        &cancel, &progress, true, &dialog);
    return cancel.state.load();
}

} // namespace SlabInventoryModule
