#pragma once

// The shell's own dialogs on the start-up and main-window hooks: the language question, the
// settings dialog with the General, module and Company Info pages, the manual and the welcome.

#include "workshop/shell/WorkshopHooks.h"

#include <QtCore/QString>

#include <memory>

namespace Workshop {

class SettingsDialog;

// The given hooks with the shell's dialogs in every hook still empty.
WorkshopHooks withStandardHooks(WorkshopHooks hooks);

// The settings dialog over the window's modules, not yet run: General first (with the field
// application's languages when the hook reports some), then each module's pages, then Company
// Info; it opens on the current module's first page, else on General.
std::unique_ptr<SettingsDialog> buildSettingsDialog(
    TracelonHost& window, const std::function<FieldLanguageChoice()>& fieldLanguages);
// Runs it; when accepted the current module is activated again to apply what changed.
void runSettingsDialog(TracelonHost& window, const std::function<FieldLanguageChoice()>& fieldLanguages);

// The first start's welcome: a manual window of its own over the window, on the page (the
// manual's index when the page is missing), run modally. root and language name the manual:
// the program's own by default.
void runWelcomeDialog(
    QWidget* parent, const QString& page, const QString& root = QString(), const QString& language = QString());

} // namespace Workshop
