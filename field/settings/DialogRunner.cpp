/*
 * Keeps one process-wide hook in a function-local static; while it holds a function, runDialog
 * returns that function's answer and exec() never starts.
 */
#include "settings/DialogRunner.h"

#include <QtWidgets/QDialog>

namespace Field {

namespace {
namespace dialog_runner {

DialogHook& hook()
{
    static DialogHook installed;
    return installed;
}

} // namespace dialog_runner
} // namespace

void setDialogHook(DialogHook hook)
{
    dialog_runner::hook() = std::move(hook);
}

int runDialog(QDialog& dialog)
{
    if (const DialogHook& installed = dialog_runner::hook())
        return installed(dialog);
    return dialog.exec();
}

} // namespace Field
