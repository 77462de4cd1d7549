#pragma once
// Runs the settings pages' own modal dialogs (prompts, editors, colour pickers, choosers). Tests
// and scripted runs answer them through a hook instead of the modal loop, as they answer
// message boxes.

#include <functional>

class QDialog;

namespace Field {

using DialogHook = std::function<int(QDialog& dialog)>;
// An empty hook restores the dialogs' own exec().
void setDialogHook(DialogHook hook);
// The hook's answer when one is set, else the dialog's exec().
int runDialog(QDialog& dialog);

} // namespace Field
