#pragma once
// The slab outputs behind the shared wait dialog: each job on its worker with the dialog's
// cancel button, the image export's progress bar and its questions asked from the worker in
// message boxes over the wait dialog. Each returns the job's final state.

#include <QtCore/QString>

#include <atomic>
#include <cstdint>
#include <functional>

#include "workshop/slabs/SlabOutputJobs.h"

class QWidget;
class WaitDialog;

namespace SlabInventoryModule {

// Runs the question on the GUI thread over the wait dialog and waits for its answer. Throws
// when there is no dialog to ask over, or the dialog went before it answered.
int askInWaitDialog(const std::function<int(QWidget* parent)>& question, std::atomic<WaitDialog*>& dialog);

// Yes, Yes to All, No, No to All or Abort (the default No).
int askOverwriteImage(QWidget* parent, const QString& title, const QString& fileName);
// 0 Retry (the default), 1 Skip, 2 Abort.
int askRetryImageWrite(QWidget* parent, const QString& title, const QString& fileName);

JobState runQrPrint(QWidget* parent, const QString& title, const QrPrintRequest& request);
JobState runVantryExport(QWidget* parent, const QString& title, const VantryExportRequest& request);
JobState runImageExport(QWidget* parent, const QString& title, const ImageExportRequest& request, int32_t total);

} // namespace SlabInventoryModule
