/*
 * Leads the user from a found device to downloaded files: connect, choose projects, synchronize
 * them, choose files, download. The widgets' slots pass each request to TqnRemoteNet, and its
 * signals come back to fill the next list or count a step. Synchronizing and downloading share
 * m_total and m_done, which progressStep() advances, and one watch timer that asks whether to
 * abort when nothing is reported for too long. While either runs, the project and file groups are
 * disabled, so the two never count at once. Questions and error boxes go through the hooks, which
 * the constructor fills with real dialogs where unset.
 */
#include "workshop/measure/ImportDlg.h"

#include "base/Exceptions.h"
#include "devicehost/network/SecretProtector.h"
#include "workshop/core/settings/HostSettings.h"
#include "workshop/measure/MeasureKeys.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <utility>

namespace TracelonModule {

namespace {

// Only the text of the time-out question uses this number. The timer itself runs on
// m_hooks.watchIntervalMs, so the two have to be changed together.
constexpr int kWatchSeconds = 60;

QString key(const char* name)
{
    return QLatin1String(name);
}

// Text that is no number and numbers above 65535 give the fallback: "70000" would otherwise be cut
// to 4464 by the cast. 0 passes as it is.
quint16 portValue(const QVariant& value, quint16 fallback)
{
    bool ok = false;
    const uint port = value.toUInt(&ok);
    return ok && port <= 65535 ? quint16(port) : fallback;
}

// Returns nothing when the user cancels, which ensureLogin() takes as a refusal to connect. Empty
// fields are accepted on OK. The texts name the ImportDlg context by hand because a free function
// has no tr() of its own.
std::optional<FtpLogin> askLoginDialog(QWidget* parent, const QString& user)
{
    QDialog dialog(parent);
    dialog.setWindowTitle(QCoreApplication::translate("TracelonModule::ImportDlg", "Tracelon Login"));
    auto* userEdit = new QLineEdit(user, &dialog);
    auto* passwordEdit = new QLineEdit(&dialog);
    passwordEdit->setEchoMode(QLineEdit::Password);
    auto* remember = new QCheckBox(QCoreApplication::translate("TracelonModule::ImportDlg", "Remember"), &dialog);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    auto* form = new QFormLayout(&dialog);
    form->addRow(QCoreApplication::translate("TracelonModule::ImportDlg", "User:"), userEdit);
    form->addRow(QCoreApplication::translate("TracelonModule::ImportDlg", "Password:"), passwordEdit);
    form->addRow(remember);
    form->addRow(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return FtpLogin { userEdit->text(), passwordEdit->text(), remember->isChecked() };
}

} // namespace

// Reads the settings anew on each call, so ensureLogin() sees a login stored after the dialog
// opened.
ImportSettings loadImportSettings()
{
    Workshop::HostSettings settings;
    settings.beginGroup(key(Workshop::Keys::Measure::kGroupTracelon));
    ImportSettings result;
    result.options.ftpPort = portValue(settings.value(key(Workshop::Keys::Measure::kImportFtpPort), 21), 21);
    const QHostAddress address(
        settings.value(key(Workshop::Keys::Measure::kImportDiscoveryAddress), QStringLiteral("255.255.255.255"))
            .toString());
    // An address that does not parse leaves the probe address that the options start with.
    if (!address.isNull())
        result.options.discovery.probeAddress = address;
    result.options.discovery.probePort
        = portValue(settings.value(key(Workshop::Keys::Measure::kImportDiscoveryPort), Tqn::Discovery::kPort),
            Tqn::Discovery::kPort);
    result.options.discovery.replyPort
        = portValue(settings.value(key(Workshop::Keys::Measure::kImportDiscoveryReplyPort), Tqn::Discovery::kPort),
            Tqn::Discovery::kPort);
    result.user = settings.value(key(Workshop::Keys::Measure::kImportFtpUser)).toString();
    const QString stored = settings.value(key(Workshop::Keys::Measure::kImportFtpPassword)).toString();
    if (!stored.isEmpty()) {
        Tqn::Host::SecretProtector protector;
        // A stored password that cannot be recovered becomes empty, and ensureLogin() then asks
        // for the login again.
        result.password = protector.unprotect(stored).value_or(QString());
    }
    return result;
}

// Stores the user name in either case, but the password only in protected form. False means the
// password was not kept; the login can still be used for the current connection.
bool storeFtpLogin(const QString& user, const QString& password)
{
    Tqn::Host::SecretProtector protector;
    const std::optional<QString> protectedPassword = protector.protect(password);
    Workshop::HostSettings settings;
    settings.beginGroup(key(Workshop::Keys::Measure::kGroupTracelon));
    settings.setValue(key(Workshop::Keys::Measure::kImportFtpUser), user);
    if (!protectedPassword) {
        // An older password must not stay behind beside the new user name, or the next connection
        // would pair the two.
        settings.remove(key(Workshop::Keys::Measure::kImportFtpPassword));
        return false;
    }
    settings.setValue(key(Workshop::Keys::Measure::kImportFtpPassword), *protectedPassword);
    return true;
}

ImportDlg::ImportDlg(const QString& downloadFolder, QWidget* parent)
    : ImportDlg(downloadFolder, Hooks {}, parent)
{
}

// The form is built before the signals are connected, since their slots write into its widgets,
// and discover() comes last so that no device is reported before tracelonFound is connected.
ImportDlg::ImportDlg(const QString& downloadFolder, Hooks hooks, QWidget* parent)
    : QDialog(parent)
    , m_hooks(std::move(hooks))
{
    if (!m_hooks.showError) {
        m_hooks.showError
            = [](QWidget* p, const QString& title, const QString& text) { QMessageBox::critical(p, title, text); };
    }
    if (!m_hooks.askYesNo) {
        m_hooks.askYesNo = [](QWidget* p, const QString& title, const QString& text) {
            return QMessageBox::warning(p, title, text, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
        };
    }
    if (!m_hooks.askLogin)
        m_hooks.askLogin = &askLoginDialog;
    buildForm();

    const ImportSettings settings = loadImportSettings();
    m_remote = new TqnRemoteNet(this, downloadFolder, settings.options);
    m_remote->setLogin(settings.user, settings.password);
    // Unlike the other hooks, an unset askReplace gets no default here; the remote keeps what it
    // has.
    if (m_hooks.askReplace)
        m_remote->askReplace = m_hooks.askReplace;
    connect(m_remote, &TqnRemoteNet::tracelonFound, this, &ImportDlg::tracelonFound);
    connect(m_remote, &TqnRemoteNet::tracelonConnected, this, &ImportDlg::tracelonConnected);
    connect(m_remote, &TqnRemoteNet::projectFound, this, &ImportDlg::projectFound);
    connect(m_remote, &TqnRemoteNet::projectSynced, this, &ImportDlg::projectSynced);
    connect(m_remote, &TqnRemoteNet::fileFound, this, &ImportDlg::fileFound);
    connect(m_remote, &TqnRemoteNet::fileDownloaded, this, &ImportDlg::fileDownloaded);
    connect(m_remote, &TqnRemoteNet::filesNotDownloaded, this, &ImportDlg::filesNotDownloaded);
    connect(m_remote, &TqnRemoteNet::stateChanged, this, &ImportDlg::updateStatusMsg);

    m_timer.setInterval(m_hooks.watchIntervalMs);
    // The timer repeats, so a user who chooses to go on waiting is asked again after the next
    // interval. It is started only by connecting, synchronizing and downloading.
    m_timer.setSingleShot(false);
    connect(&m_timer, &QTimer::timeout, this, &ImportDlg::ftpTimeoutExceeded);
    m_remote->discover();
}

ImportDlg::~ImportDlg() = default;

// Builds the widgets and connects them by hand. The object names and the slot names follow Qt's
// automatic naming pattern, so adding connectSlotsByName could make slots run twice.
void ImportDlg::buildForm()
{
    setObjectName(QStringLiteral("ImportDlgClass"));
    setWindowTitle(tr("Import Tracelon Files"));
    resize(421, 458);
    auto makeButton = [this](const char* name, const QString& text) {
        auto* button = new QPushButton(text, this);
        button->setObjectName(QLatin1String(name));
        // In a QDialog push buttons are auto-default, and Enter in a list would press one of them.
        button->setAutoDefault(false);
        return button;
    };
    auto makeList = [this](const char* name, QAbstractItemView::SelectionMode mode) {
        auto* list = new QListWidget(this);
        list->setObjectName(QLatin1String(name));
        list->setSelectionMode(mode);
        list->setEditTriggers(QAbstractItemView::NoEditTriggers);
        return list;
    };
    // Adding the list and buttons to the group's layout makes them children of the group.
    // Disabling a group therefore blocks its list and both buttons together, which the slots rely
    // on while work is running.
    auto makeGroup = [this](const char* name, const QString& title, QListWidget* list, QPushButton* a, QPushButton* b) {
        auto* group = new QGroupBox(title, this);
        group->setObjectName(QLatin1String(name));
        auto* layout = new QVBoxLayout(group);
        layout->addWidget(list);
        auto* row = new QHBoxLayout;
        row->addStretch();
        row->addWidget(a);
        row->addWidget(b);
        layout->addLayout(row);
        return group;
    };

    tracelonListWidget = makeList("tracelonListWidget", QAbstractItemView::SingleSelection);
    connectButton = makeButton("connectButton", tr("Connect"));
    refreshButton = makeButton("refreshButton", tr("Refresh"));
    tracelonGroup = makeGroup("tracelonGroup", tr("Tracelon"), tracelonListWidget, connectButton, refreshButton);
    connectButton->setEnabled(false);

    projectListWidget = makeList("projectListWidget", QAbstractItemView::MultiSelection);
    projectSelectAllButton = makeButton("projectSelectAllButton", tr("All"));
    projectSelectNoneButton = makeButton("projectSelectNoneButton", tr("None"));
    projectGroup
        = makeGroup("projectGroup", tr("Projects"), projectListWidget, projectSelectAllButton, projectSelectNoneButton);
    projectGroup->setEnabled(false);

    fileListWidget = makeList("fileListWidget", QAbstractItemView::MultiSelection);
    fileSelectAllButton = makeButton("fileSelectAllButton", tr("All"));
    fileSelectNoneButton = makeButton("fileSelectNoneButton", tr("None"));
    fileGroup = makeGroup("fileGroup", tr("Files"), fileListWidget, fileSelectAllButton, fileSelectNoneButton);
    fileGroup->setEnabled(false);

    statusProgress = new QProgressBar(this);
    statusProgress->setObjectName(QStringLiteral("statusProgress"));
    statusProgress->setFormat(QStringLiteral("%p%"));
    statusProgress->setTextVisible(false);
    statusProgress->setValue(0);
    downloadButton = makeButton("downloadButton", tr("Download"));
    downloadButton->setEnabled(false);
    closeButton = makeButton("closeButton", tr("Close"));
    statusLabel = new QLabel(this);
    statusLabel->setObjectName(QStringLiteral("statusLabel"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tracelonGroup);
    auto* lists = new QHBoxLayout;
    lists->addWidget(projectGroup);
    lists->addWidget(fileGroup);
    layout->addLayout(lists, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(statusProgress, 1);
    bottom->addWidget(downloadButton);
    bottom->addWidget(closeButton);
    layout->addLayout(bottom);
    layout->addWidget(statusLabel);

    connect(connectButton, &QPushButton::clicked, this, &ImportDlg::on_connectButton_clicked);
    connect(refreshButton, &QPushButton::clicked, this, &ImportDlg::on_refreshButton_clicked);
    connect(downloadButton, &QPushButton::clicked, this, &ImportDlg::on_downloadButton_clicked);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(tracelonListWidget, &QListWidget::currentTextChanged, this,
        &ImportDlg::on_tracelonListWidget_currentTextChanged);
    connect(
        tracelonListWidget, &QListWidget::itemDoubleClicked, this, &ImportDlg::on_tracelonListWidget_itemDoubleClicked);
    connect(projectListWidget, &QListWidget::itemSelectionChanged, this,
        &ImportDlg::on_projectListWidget_itemSelectionChanged);
    connect(
        fileListWidget, &QListWidget::itemSelectionChanged, this, &ImportDlg::on_fileListWidget_itemSelectionChanged);
    // Selecting all or none raises the same selection signals as clicking rows, so "All" under the
    // projects starts a synchronization and "None" empties the file list.
    connect(projectSelectAllButton, &QPushButton::clicked, projectListWidget, &QListWidget::selectAll);
    connect(projectSelectNoneButton, &QPushButton::clicked, projectListWidget, &QListWidget::clearSelection);
    connect(fileSelectAllButton, &QPushButton::clicked, fileListWidget, &QListWidget::selectAll);
    connect(fileSelectNoneButton, &QPushButton::clicked, fileListWidget, &QListWidget::clearSelection);
}

// Empties what belongs to one connection but leaves the device list alone. The groups follow the
// login state, and Download is off because no file can be selected in an empty list.
void ImportDlg::resetLists()
{
    projectListWidget->clear();
    fileListWidget->clear();
    const bool loggedIn = m_remote && m_remote->isLoggedIn();
    projectGroup->setEnabled(loggedIn);
    fileGroup->setEnabled(loggedIn);
    downloadButton->setEnabled(false);
}

void ImportDlg::resetAll()
{
    tracelonListWidget->clear();
    connectButton->setEnabled(false);
    statusLabel->clear();
    resetLists();
}

void ImportDlg::busyProgress()
{
    // A range of 0 to 0 makes Qt show a moving bar without a percentage, for work whose length is
    // not known.
    statusProgress->setMaximum(0);
    statusProgress->setValue(1);
}

void ImportDlg::idleProgress()
{
    statusProgress->setMaximum(1);
    statusProgress->setValue(0);
}

void ImportDlg::tracelonFound(const QString& name, const QString& address)
{
    // The row's text is the key that on_connectButton_clicked() later uses to find the address, so
    // both have to hold the same name.
    m_devices.insert(name, address);
    tracelonListWidget->addItem(name);
}

// The rows and their addresses are cleared before the new search, because tracelonFound() fills
// both again.
void ImportDlg::on_refreshButton_clicked()
{
    resetAll();
    m_devices.clear();
    m_remote->discover();
}

void ImportDlg::on_tracelonListWidget_currentTextChanged(const QString& text)
{
    connectButton->setEnabled(!text.isEmpty());
}

void ImportDlg::on_tracelonListWidget_itemDoubleClicked(QListWidgetItem* item)
{
    // The connect slot works on the current row, not on this item; a double-click has already made
    // it current.
    if (item)
        on_connectButton_clicked();
}

// Settles the login before a connection is opened. A stored login is used only when both parts are
// present; with just a user name, the user is asked and that name is filled in. False means the
// question was cancelled.
bool ImportDlg::ensureLogin()
{
    const ImportSettings stored = loadImportSettings();
    if (!stored.user.isEmpty() && !stored.password.isEmpty()) {
        m_remote->setLogin(stored.user, stored.password);
        return true;
    }
    const std::optional<FtpLogin> login = m_hooks.askLogin(this, stored.user);
    if (!login)
        return false;
    m_remote->setLogin(login->user, login->password);
    // The login is stored only when "Remember" is ticked, and a failure to store it still lets the
    // connection go on.
    if (login->remember && !storeFtpLogin(login->user, login->password))
        updateStatusMsg(tr("The password could not be stored safely; it is asked for again next time."));
    return true;
}

void ImportDlg::on_connectButton_clicked()
{
    QListWidgetItem* item = tracelonListWidget->currentItem();
    // The early returns here and below come before any change to the form, so a cancelled login
    // leaves lists and buttons as they were.
    if (!item || item->text().isEmpty())
        return;
    const QString address = m_devices.value(item->text());
    if (address.isEmpty())
        return;
    if (!ensureLogin())
        return;
    resetLists();
    // A connection still open is closed first, which reports the dialog idle: the connecting
    // state is set after that.
    m_remote->connectTo(address);
    connectButton->setEnabled(false);
    // From here the watch timer and the moving bar run until tracelonConnected() reports the
    // outcome.
    m_timer.start();
    busyProgress();
}

void ImportDlg::tracelonConnected(bool ok)
{
    m_timer.stop();
    resetLists();
    // While connected, the device list and Refresh are locked; a failed or closed connection frees
    // them.
    refreshButton->setEnabled(!ok);
    tracelonGroup->setEnabled(!ok);
    if (!ok) {
        // Back to idle: the bar stops turning and the same device can be tried again at once.
        idleProgress();
        // The connect slot disabled the button, and the current row has not changed, so no signal
        // would enable it again. The slot is called by hand with the present text.
        on_tracelonListWidget_currentTextChanged(
            tracelonListWidget->currentItem() ? tracelonListWidget->currentItem()->text() : QString());
        return;
    }
    projectGroup->setEnabled(true);
    fileGroup->setEnabled(true);
    if (m_remote->isLoggedIn()) {
        m_remote->listDirectory(QString::fromUtf16(kRemoteNewFolder));
        m_remote->listDirectory(QString::fromUtf16(kRemoteInTransferFolder));
        m_remote->runTasks();
    }
}

void ImportDlg::projectFound(const QString& name)
{
    // A name reported twice, such as a project found in both listed folders, gets one row. Case
    // counts: "Site" and "site" are two projects.
    if (!projectListWidget->findItems(name, Qt::MatchExactly | Qt::MatchCaseSensitive).isEmpty())
        return;
    projectListWidget->addItem(name);
    projectListWidget->sortItems(Qt::AscendingOrder);
    statusProgress->setMaximum(1);
    statusProgress->setValue(1);
}

// Each change synchronizes the whole selection again, not just the row that changed, and so starts
// from an empty file list. An empty selection only clears the files.
void ImportDlg::on_projectListWidget_itemSelectionChanged()
{
    fileListWidget->clear();
    const QList<QListWidgetItem*> selected = projectListWidget->selectedItems();
    if (selected.isEmpty())
        return;
    // The counters are set before the first syncProject() so that each projectSynced() report is
    // counted against this selection.
    m_total = int(selected.size());
    m_done = 0;
    busyProgress();
    updateStatusMsg(tr("Synchronizing with Tracelon..."));
    projectGroup->setEnabled(false);
    fileGroup->setEnabled(false);
    m_timer.start();
    for (QListWidgetItem* item : selected) {
        if (item->text().isEmpty())
            throw Ulv::IllegalArgumentException("ImportDlg::on_projectListWidget_itemSelectionChanged");
        if (!m_remote->syncProject(item->text())) {
            m_hooks.showError(this, tr("No Connection"), tr("Connect a Tracelon first."));
            m_timer.stop();
            break;
        }
    }
}

// The row shows the name without its last suffix, so "a.b.tqn8" reads "a.b". The path needed for
// the download is kept in the item's user data.
void ImportDlg::fileFound(const QFileInfo& info)
{
    auto* item = new QListWidgetItem(info.completeBaseName(), fileListWidget);
    const QString path = info.filePath();
    const qsizetype root = path.indexOf(QString::fromUtf16(kRemoteProjectRoot));
    // Anything before the remote project root is cut off: with the root at index 3, the first
    // three characters go. A path without the root is kept whole.
    item->setData(Qt::UserRole, root < 0 ? path : path.mid(root));
}

// Counts one finished step and returns true when the work is complete. With m_total at 3, the
// first two calls return false and the third stops the timer and returns true. Reports that come
// before any work was started are ignored.
bool ImportDlg::progressStep()
{
    if (m_total == 0)
        return false;
    ++m_done;
    statusProgress->setValue(m_done);
    if (m_done >= m_total) {
        m_timer.stop();
        return true;
    }
    // Restarting gives the next step the full waiting time. A timer that is already stopped is not
    // revived by a late report.
    if (m_timer.isActive())
        m_timer.start();
    return false;
}

void ImportDlg::projectSynced()
{
    if (!progressStep())
        return;
    // The moving bar already holds m_done as its value, so giving it the real maximum shows it
    // full.
    statusProgress->setMaximum(m_total);
    fileListWidget->sortItems(Qt::AscendingOrder);
    projectGroup->setEnabled(true);
    fileGroup->setEnabled(true);
    updateStatusMsg(tr("All projects are synchronized."));
}

void ImportDlg::on_fileListWidget_itemSelectionChanged()
{
    // This also runs when the selection is cleared after a download, which keeps Download off
    // until files are chosen again.
    downloadButton->setEnabled(!fileListWidget->selectedItems().isEmpty());
}

void ImportDlg::on_downloadButton_clicked()
{
    if (!m_remote->isLoggedIn()) {
        m_hooks.showError(
            this, tr("Download Failed"), tr("No connection with a Tracelon or\nThe file could not be downloaded."));
        return;
    }
    QStringList paths;
    for (QListWidgetItem* item : fileListWidget->selectedItems()) {
        const QString path = item->data(Qt::UserRole).toString();
        if (path.isEmpty())
            throw Ulv::IllegalArgumentException("ImportDlg::on_downloadButton_clicked");
        paths.append(path);
    }
    m_done = 0;
    // The steps to wait for are the number downloadFiles() returns, not the number of selected
    // rows. With 0 or less the form stays usable and no timer starts.
    m_total = m_remote->downloadFiles(paths);
    if (m_total <= 0)
        return;
    updateStatusMsg(tr("Downloading from Tracelon..."));
    m_timer.start();
    // Here the number of steps is known, so the bar shows real progress: with four files each one
    // adds a quarter.
    statusProgress->setMaximum(m_total);
    statusProgress->setValue(0);
    downloadButton->setEnabled(false);
    projectGroup->setEnabled(false);
    fileGroup->setEnabled(false);
}

void ImportDlg::fileDownloaded()
{
    // Only the last file unlocks the form; earlier ones just move the bar and restart the watch.
    if (!progressStep())
        return;
    fileListWidget->clearSelection();
    projectGroup->setEnabled(true);
    fileGroup->setEnabled(true);
    updateStatusMsg(tr("All files are downloaded."));
}

void ImportDlg::filesNotDownloaded(int count)
{
    // The steps are settled without the success text: the status keeps the failure.
    if (m_total == 0)
        return;
    // progressStep() adds the remaining one. With 2 of 5 files done and a count of 3, m_done
    // becomes 4 here and 5 there, which ends the download.
    m_done += count - 1;
    if (!progressStep())
        return;
    fileListWidget->clearSelection();
    projectGroup->setEnabled(true);
    fileGroup->setEnabled(true);
}

void ImportDlg::updateStatusMsg(const QString& text)
{
    // The dialog's own texts and those of the remote's stateChanged share this label, so the
    // latest one replaces the one before.
    statusLabel->setText(text);
}

void ImportDlg::ftpTimeoutExceeded()
{
    if (m_hooks.askYesNo(this, tr("Ftp Timeout"),
            tr("The Tracelon has not responded for %1 seconds.\nAbort import?").arg(kWatchSeconds)))
        reject();
}

} // namespace TracelonModule
