/*
 * Builds the Measure page and drives the device programs from it. Each start action leads to
 * startApplication, which refuses while a program runs and otherwise hands over to the module's
 * DaemonThread; for the field application the chosen configuration is installed first. m_started
 * remembers what this page started and shapes the text of updateStatus, so it is set or cleared
 * before the refresh that follows a start, stop or close. The message boxes, dialogs and folders
 * go through m_hooks, whose empty entries fall back to defaults, and a null module is allowed
 * throughout.
 */
#include "workshop/measure/TracelonSDFrame.h"

#include "workshop/core/display/Theme.h"
#include "workshop/core/frame/ModuleActionBarWidget.h"
#include "workshop/measure/AddProjectDlg.h"
#include "workshop/measure/ConfigurationInstall.h"
#include "workshop/measure/DaemonThread.h"
#include "workshop/measure/ImportDlg.h"
#include "workshop/measure/MeasureNames.h"
#include "workshop/measure/TqnRemoteNet.h"
#include "workshop/measure/TracelonModule.h"
#include "workshop/measure/TracelonSettingsWidget.h"

#include <QtCore/QDir>
#include <QtCore/QEvent>
#include <QtGui/QAction>
#include <QtGui/QColor>
#include <QtGui/QFont>
#include <QtGui/QPixmap>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QVBoxLayout>

namespace TracelonModule {

namespace {

constexpr int kLogoWidth = 250;
constexpr int kInitialWidth = 313;
constexpr int kInitialHeight = 299;

} // namespace

TracelonSDFrame::TracelonSDFrame(QWidget* parent, Module* module)
    : TracelonSDFrame(parent, module, Hooks {})
{
}

TracelonSDFrame::TracelonSDFrame(QWidget* parent, Module* module, Hooks hooks)
    : Workshop::ModuleFrame(parent)
    , m_module(module)
    , m_hooks(std::move(hooks))
{
    // The hooks are called without a test later, and an empty std::function throws, so each empty
    // one gets its default here. The two folder strings stay empty and are resolved in
    // installConfiguration.
    if (!m_hooks.showError) {
        m_hooks.showError = [](QWidget* owner, const QString& title, const QString& text) {
            QMessageBox::critical(owner, title, text);
        };
    }
    if (!m_hooks.askYesNo) {
        m_hooks.askYesNo = [](QWidget* owner, const QString& title, const QString& text) {
            return QMessageBox::question(owner, title, text, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
        };
    }
    if (!m_hooks.runImport)
        m_hooks.runImport = [](AddProjectDlg& dialog) { dialog.run(); };
    if (!m_hooks.runDeviceImport)
        m_hooks.runDeviceImport = [](ImportDlg& dialog) { dialog.exec(); };

    setObjectName(QStringLiteral("TracelonSDFrameClass"));
    resize(kInitialWidth, kInitialHeight);
    auto makeAction = [this](const char* name, const char* icon) {
        auto* action = new QAction(this);
        action->setObjectName(QLatin1String(name));
        // The door action passes null and so stays without an icon.
        if (icon)
            action->setIcon(QIcon(QLatin1String(icon)));
        return action;
    };
    m_actionLocalImport = makeAction("actionLocalImport", ":/images/Open.png");
    m_actionTracelonImport = makeAction("actionTracelonImport", ":/images/Import.png");
    m_actionStartManager = makeAction("actionStartManager", ":/images/ManagerAppNormal.png");
    m_actionStartTracelon = makeAction("actionStartTracelon", ":/images/TracelonAppNormal.png");
    m_actionStopAll = makeAction("actionStopAll", ":/images/DeclineNormal.png");
    m_actionStartTracelonDoor = makeAction("actionStartTracelonDoor", nullptr);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_actionBar = new Workshop::ModuleActionBarWidget(this);
    m_actionBar->setObjectName(QStringLiteral("actionBarWidget"));
    layout->addWidget(m_actionBar);
    auto* grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    m_logoLabel = new QLabel(this);
    m_logoLabel->setObjectName(QStringLiteral("logoLabel"));
    QFont italic = m_logoLabel->font();
    italic.setItalic(true);
    m_logoLabel->setFont(italic);
    m_logoLabel->setScaledContents(true);
    m_logoLabel->setAlignment(Qt::AlignBottom | Qt::AlignHCenter);
    m_updateLabel = new QLabel(this);
    m_updateLabel->setObjectName(QStringLiteral("updateLabel"));
    m_updateLabel->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    // The page stands on the window's dark theme colour: the status reads in the colour the
    // module buttons' captions have there.
    const QColor& caption = Workshop::theme().toolIconColor;
    // An invalid QColor gives #000000 as its name, dark text on the dark page, hence the explicit
    // white.
    m_updateLabel->setStyleSheet(
        QStringLiteral("QLabel { color: %1; }").arg(caption.isValid() ? caption.name() : QStringLiteral("#ffffff")));
    grid->addWidget(m_logoLabel, 0, 0, Qt::AlignBottom | Qt::AlignHCenter);
    grid->addWidget(m_updateLabel, 1, 0, Qt::AlignTop | Qt::AlignHCenter);
    layout->addLayout(grid, 1);

    retranslate();
    setWindowTitle(tr("Measure", "Module name"));

    // The slot names and the actions' object names fit the pattern of
    // QMetaObject::connectSlotsByName; calling that in addition would run each slot twice for one
    // trigger.
    connect(m_actionLocalImport, &QAction::triggered, this, &TracelonSDFrame::on_actionLocalImport_triggered);
    connect(m_actionTracelonImport, &QAction::triggered, this, &TracelonSDFrame::on_actionTracelonImport_triggered);
    connect(m_actionStartManager, &QAction::triggered, this, &TracelonSDFrame::on_actionStartManager_triggered);
    connect(m_actionStartTracelon, &QAction::triggered, this, &TracelonSDFrame::on_actionStartTracelon_triggered);
    connect(
        m_actionStartTracelonDoor, &QAction::triggered, this, &TracelonSDFrame::on_actionStartTracelonDoor_triggered);
    connect(m_actionStopAll, &QAction::triggered, this, &TracelonSDFrame::on_actionStopAll_triggered);
    if (m_module)
        connect(m_module->daemonThread(), &DaemonThread::appClosed, this, &TracelonSDFrame::appClosed);

    // Enabled only by a successful startApplication and disabled again by a stop or a close.
    m_actionStopAll->setEnabled(false);
    m_actionStartTracelonDoor->setVisible(false);
    buildActionBar();
    updateStatus();
    updateLogo();
}

TracelonSDFrame::~TracelonSDFrame() = default;

void TracelonSDFrame::retranslate()
{
    m_actionLocalImport->setText(tr("Add Local Folder"));
    m_actionLocalImport->setToolTip(tr("Add Files from Computer"));
    m_actionTracelonImport->setText(tr("Import from Tracelon"));
    m_actionTracelonImport->setToolTip(tr("Import Files from Tracelon"));
    m_actionStartManager->setText(tr("Manager"));
    m_actionStartManager->setToolTip(tr("Start the Manager software"));
    m_actionStartTracelon->setText(tr("Tracelon"));
    m_actionStartTracelon->setToolTip(tr("Start the Tracelon software"));
    m_actionStopAll->setText(tr("Stop"));
    m_actionStopAll->setToolTip(tr("Stop the active software"));
    m_actionStartTracelonDoor->setText(tr("Tracelon Door"));
    m_actionStartTracelonDoor->setToolTip(tr("Start the Tracelon Door software"));
}

void TracelonSDFrame::buildActionBar()
{
    m_actionBar->clear();
    m_actionBar->addAction(m_actionLocalImport);
    m_actionBar->addAction(m_actionTracelonImport);
    m_actionBar->addSeparator();
    m_actionBar->addAction(m_actionStartManager);
    m_actionBar->addAction(m_actionStartTracelon);
    m_actionBar->addAction(m_actionStopAll);
    m_actionBar->addStretch();
}

QIcon TracelonSDFrame::icon() const
{
    return QIcon(QStringLiteral(":/images/Tracelon.png"));
}

void TracelonSDFrame::activate()
{
    // Replaces the one-line caption from retranslate with a two-line one; changeEvent does so
    // again, since a language change runs retranslate.
    m_actionLocalImport->setText(tr("Add Local\nFolder"));
    updateLogo();
    updateStatus();
    emit updateWindowTitle(QString());
}

void TracelonSDFrame::saveSettings()
{
    // No value is written here: the frame's save step is used to stop the programs. Without a
    // module there is nothing to stop.
    if (m_module)
        m_module->daemonThread()->stopAll();
}

// The display name is the key and the index the value, so the map is sorted by name, not by index.
// Two configurations with the same name would leave only the later index.
QMap<QString, int> TracelonSDFrame::configurationNames()
{
    QMap<QString, int> names;
    for (int i = 0; i < kConfigurationCount; ++i)
        names.insert(configurationDisplayName(i), i);
    return names;
}

Workshop::SettingsPageList TracelonSDFrame::settingsPages(QWidget* parent)
{
    auto* page = new TracelonSettingsWidget(configurationNames(), parent);
    return { { page, tr("General") } };
}

void TracelonSDFrame::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::LanguageChange) {
        retranslate();
        m_actionLocalImport->setText(tr("Add Local\nFolder"));
    }
    Workshop::ModuleFrame::changeEvent(e);
}

void TracelonSDFrame::updateStatus()
{
    DaemonThread* daemon = m_module ? m_module->daemonThread() : nullptr;
    if (!daemon || !daemon->supervisor())
        m_updateLabel->setText(tr("The Tracelon software can not be started."));
    else if (daemon->isRunning()) {
        QString text = tr("The program is loaded in a separate window.");
        // This page's device host drives no arm: the program it started measures nothing here,
        // and what it saves lies in the project folder, which the explorer does not show.
        if (m_started == kKindTracelon || m_started == kKindDoor) {
            text += QLatin1Char('\n')
                + tr("No measuring arm works through this page: measuring needs the arm's own device host.")
                + QLatin1Char('\n')
                + tr("Measurements it saves are in '%1'.")
                      .arg(QDir::toNativeSeparators(
                          QDir(hostProjectDir()).filePath(QString::fromUtf16(kDownloadSubfolder))));
        }
        m_updateLabel->setText(text);
    }
    else
        m_updateLabel->setText(tr("Select a program in \"Simulator\"."));
}

void TracelonSDFrame::updateLogo()
{
    const QPixmap logo(QLatin1String(configuration(storedConfiguration()).logo));
    // A null pixmap is passed on unscaled, because scaling it makes Qt print a warning; the label
    // is then empty. Scaling keeps the proportions: a 500 by 200 logo becomes 250 by 100.
    m_logoLabel->setPixmap(logo.isNull() ? logo : logo.scaledToWidth(kLogoWidth, Qt::SmoothTransformation));
}

// The running program is tested first, so a second start names the program to close, even if the
// wanted one is missing. Without a module the last branch reports the program as not installed.
// When startApp itself fails, this page shows no message and leaves m_started and the Stop action
// as they were.
bool TracelonSDFrame::startApplication(int kind)
{
    const QString name = applicationName(kind);
    DaemonThread* daemon = m_module ? m_module->daemonThread() : nullptr;
    if (daemon && daemon->isRunning()) {
        m_hooks.showError(this, tr("Could not load %1").arg(name),
            tr("Close the %1 App first.").arg(applicationName(daemon->currentApp())));
        return false;
    }
    if (daemon && daemon->hasApp(name)) {
        if (!daemon->startApp(name, this))
            return false;
        // Set before updateStatus, which reads it to decide on the note about the measuring arm.
        m_started = kind;
        updateStatus();
        m_actionStopAll->setEnabled(true);
        return true;
    }
    m_hooks.showError(this, tr("Could not load %1").arg(name), tr("The %1 App is not installed.").arg(name));
    return false;
}

bool TracelonSDFrame::installConfiguration(int oldIndex, int newIndex)
{
    const QString source
        = m_hooks.configurationSource.isEmpty() ? configurationSourceFolder() : m_hooks.configurationSource;
    const QString destination
        = m_hooks.fieldDataFolder.isEmpty() ? fieldApplicationDataFolder() : m_hooks.fieldDataFolder;
    // The qualifier is needed: inside the class the plain name finds this method, which takes two
    // arguments.
    const InstallResult result = TracelonModule::installConfiguration(oldIndex, newIndex, source, destination);
    // Replaced on each install, so lastKept never mixes two runs. Kept files are logged but do not
    // decide the result; ok does.
    m_kept = result.kept;
    if (!m_kept.isEmpty())
        logMeasureError(QStringLiteral("changed configuration files kept: ") + m_kept.join(QStringLiteral(", ")));
    return result.ok;
}

void TracelonSDFrame::on_actionLocalImport_triggered()
{
    // Into the device host's project folder, whose "new" the field application lists.
    AddProjectDlg dialog(hostProjectDir(), m_hooks.localImport, this);
    // The dialog lives on the stack, so a hook must be done with it when it returns.
    m_hooks.runImport(dialog);
}

// The projects land where the device host keeps them, in its subfolder "new".
void TracelonSDFrame::on_actionTracelonImport_triggered()
{
    ImportDlg dialog(hostProjectDir(), this);
    m_hooks.runDeviceImport(dialog);
}

void TracelonSDFrame::on_actionStartManager_triggered()
{
    startApplication(kKindManager);
}

void TracelonSDFrame::on_actionStartTracelon_triggered()
{
    int wanted = storedConfiguration();
    // An index outside the table falls back to the first configuration: a stored -1 or
    // kConfigurationCount becomes 0.
    if (wanted < 0 || wanted >= kConfigurationCount)
        wanted = 0;
    const int installed = storedInstalledConfiguration();
    // With 2 stored and 0 installed, installConfiguration(0, 2) runs; with 2 and 2 the
    // installation is skipped and the program starts directly.
    if (wanted != installed) {
        if (!installConfiguration(installed, wanted)) {
            const bool goOn = m_hooks.askYesNo(this, tr("Initialization failed"),
                tr("Cannot copy default configuration files for %1.\nContinue anyway?")
                    .arg(configurationDisplayName(wanted)));
            if (!goOn)
                return;
        }
        // Also reached when the copying failed and the user went on, so the next start does not
        // ask again; declining returns above and leaves the old index stored.
        storeInstalledConfiguration(wanted);
    }
    startApplication(kKindTracelon);
}

void TracelonSDFrame::on_actionStartTracelonDoor_triggered()
{
    startApplication(kKindDoor);
}

void TracelonSDFrame::on_actionStopAll_triggered()
{
    DaemonThread* daemon = m_module ? m_module->daemonThread() : nullptr;
    if (daemon && daemon->supervisor() && daemon->isRunning()) {
        daemon->supervisor()->stopClient();
    }
    // Reset without waiting for the daemon's appClosed, which repeats the same steps when it
    // comes.
    m_started = kKindNone;
    m_actionStopAll->setEnabled(false);
    updateStatus();
}

void TracelonSDFrame::appClosed(int kind)
{
    // Also called for a field application started by the edit dialog, as both use the module's one
    // daemon; m_started is then kKindNone already.
    if (kind == kKindNone)
        return;
    m_started = kKindNone;
    m_actionStopAll->setEnabled(false);
    updateStatus();
}

} // namespace TracelonModule
