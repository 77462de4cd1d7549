/*
 * Fills empty hooks with lambdas that run the shell's own dialogs, and builds the windows those
 * lambdas use. withStandardHooks is the entry: it takes the hooks by value, fills the gaps and
 * hands them back, so a hook the caller has set wins. The settings hook goes through
 * runSettingsDialog to buildSettingsDialog, which collects pages from the window's modules. The
 * manual hooks are passed no window, so they look up the main window at each call and share its
 * one reusable HelpDialog.
 */
#include "workshop/shell/StandardHooks.h"

#include "workshop/core/frame/ModuleFrame.h"
#include "workshop/core/settings/HostSettings.h"
#include "workshop/shell/CompanyInfoWidget.h"
#include "workshop/shell/FirstRunWizard.h"
#include "workshop/shell/GeneralSettingsWidget.h"
#include "workshop/shell/HelpDialog.h"
#include "workshop/shell/HelpModels.h"
#include "workshop/shell/SelectLanguageDialog.h"
#include "workshop/shell/SettingsDialog.h"
#include "workshop/shell/SoftwareUpdateDialog.h"
#include "workshop/shell/TracelonHost.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>

namespace Workshop {

namespace {

constexpr char kWelcomeDialogName[] = "welcomeDialog";

// One manual window per main window, made on first use and living as long as it.
HelpDialog* helpDialogOf(QWidget* window)
{
    if (window == nullptr)
        return nullptr;
    // The welcome window is a manual window of its own: never the one reused here.
    for (HelpDialog* existing : window->findChildren<HelpDialog*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (existing->objectName() != QLatin1String(kWelcomeDialogName))
            return existing;
    }
    return new HelpDialog(window, QString::fromLatin1(kHelpRoot), helpLanguage());
}

// The first top-level window that is a TracelonHost, or null when there is none; the help hooks
// then do nothing.
TracelonHost* mainWindow()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* host = qobject_cast<TracelonHost*>(w))
            return host;
    }
    return nullptr;
}

} // namespace

// The caller owns the dialog, and the General and Company Info pages are created as its children,
// so they go when it goes.
std::unique_ptr<SettingsDialog> buildSettingsDialog(
    TracelonHost& window, const std::function<FieldLanguageChoice()>& fieldLanguages)
{
    auto dialog = std::make_unique<SettingsDialog>(&window);
    auto* general = new GeneralSettingsWidget(dialog.get());
    QObject::connect(
        general, &GeneralSettingsWidget::modifiedChanged, dialog.get(), &SettingsDialog::setWarningVisible);
    if (fieldLanguages) {
        FieldLanguageChoice choice = fieldLanguages();
        if (!choice.languages.isEmpty()) {
            // Until the field program has a language of its own, it starts in the workshop's
            // when it has that one, else in English: the box shows which.
            QString current = choice.current;
            if (!choice.languages.contains(current)) {
                const QString workshop = hostLanguage();
                current = choice.languages.contains(workshop) ? workshop : QString::fromLatin1(kDefaultLanguage);
            }
            general->setTracelonLanguages(choice.languages, current, std::move(choice.apply));
        }
    }
    // General is marked as the page to open on, and the current module, marked later in the loop,
    // takes its place.
    dialog->addPages(GeneralSettingsWidget::tr("General"), { { general, GeneralSettingsWidget::tr("General") } }, true);
    const int current = window.currentIndex();
    const auto& modules = window.modules();
    for (size_t i = 0; i < modules.size(); ++i) {
        const SettingsPageList pages = modules[i].frame->settingsPages(dialog.get());
        // Modules without settings add no group. A current index of -1 equals no i, so General
        // then stays marked.
        if (!pages.isEmpty())
            dialog->addPages(modules[i].frame->windowTitle(), pages, static_cast<int>(i) == current);
    }
    auto* company = new CompanyInfoWidget(dialog.get());
    dialog->addPages(
        CompanyInfoWidget::tr("Company Info"), { { company, CompanyInfoWidget::tr("Company Info") } }, false);
    return dialog;
}

void runSettingsDialog(TracelonHost& window, const std::function<FieldLanguageChoice()>& fieldLanguages)
{
    std::unique_ptr<SettingsDialog> dialog = buildSettingsDialog(window, fieldLanguages);
    if (dialog->exec() == QDialog::Accepted) {
        // Read after exec, since other events run while the dialog is open; the range check also
        // covers -1, no current module.
        const int current = window.currentIndex();
        if (current >= 0 && static_cast<size_t>(current) < window.modules().size())
            window.modules()[static_cast<size_t>(current)].frame->activate();
    }
}

void runWelcomeDialog(QWidget* parent, const QString& page, const QString& root, const QString& language)
{
    // An empty root selects the program's own manual together with its language, so a language
    // passed without a root is ignored.
    const bool ownManual = root.isEmpty();
    HelpDialog welcome(
        parent, ownManual ? QString::fromLatin1(kHelpRoot) : root, ownManual ? helpLanguage() : language);
    // Named before it is shown: while exec runs, a help call could otherwise find this window as
    // the reusable manual and change its page.
    welcome.setObjectName(QLatin1String(kWelcomeDialogName));
    welcome.setModal(true);
    welcome.show(page);
    welcome.exec();
}

WorkshopHooks withStandardHooks(WorkshopHooks hooks)
{
    if (!hooks.chooseLanguage)
        hooks.chooseLanguage = [](QWidget* parent) { return chooseStartLanguage(parent); };
    if (!hooks.runFirstRunWizard) {
        // The setters are copied now, because the hooks parameter is gone when the wizard runs;
        // replacing them later in the returned hooks does not reach this lambda.
        hooks.runFirstRunWizard = [library = hooks.setSharedLibraryPath, slabs = hooks.setSlabListPath,
                                      slabForm = hooks.makeSlabListPathWidget](QWidget*) {
            FirstRunWizard wizard(SharedLocationSetters { library, slabs }, slabForm);
            // False makes runWorkshop end with code 0 before it stores its flag, so the next start
            // runs the wizard again.
            return wizard.exec() == QDialog::Accepted;
        };
    }
    if (!hooks.checkForUpdates)
        hooks.checkForUpdates = [] { static_cast<void>(checkForUpdates(installationSerialNumber(), nullptr)); };
    if (!hooks.checkForUpdatesNow) {
        hooks.checkForUpdatesNow
            = [](QWidget* parent) { static_cast<void>(checkForUpdates(installationSerialNumber(), parent)); };
    }
    if (!hooks.showSettings) {
        hooks.showSettings = [fieldLanguages = hooks.fieldApplicationLanguages](QWidget* parent) {
            if (auto* window = qobject_cast<TracelonHost*>(parent))
                runSettingsDialog(*window, fieldLanguages);
        };
    }
    if (!hooks.showHelp) {
        hooks.showHelp = [](const QString& page) {
            if (HelpDialog* help = helpDialogOf(mainWindow()))
                help->show(page);
        };
    }
    if (!hooks.hideHelp) {
        hooks.hideHelp = [] {
            if (HelpDialog* help = helpDialogOf(mainWindow()))
                help->hide();
        };
    }
    if (!hooks.runWelcome)
        hooks.runWelcome = [](QWidget* parent, const QString& page) { runWelcomeDialog(parent, page); };
    if (!hooks.showHintLabel) {
        hooks.showHintLabel = [](QWidget* parent, const QString& text, QPoint topRight) -> QWidget* {
            QLabel* label = showHintLabel(text, parent);
            // The caller gives the top right corner: at x 500 a label 120 wide moves to x 380. The
            // label's width is needed, so it is made first.
            label->move(topRight.x() - label->width(), topRight.y());
            return label;
        };
    }
    return hooks;
}

} // namespace Workshop
