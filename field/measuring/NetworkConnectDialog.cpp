/*
 * Lets the user choose a network profile and mounts its share, showing either the table of
 * profiles or a log of the progress. Two event handlers drive it: netItfEvent() keeps the network
 * state and netMntEvent() the mount state and error, and updateGui() derives the visible page and
 * the Connect button from these. exec() first calls prepare(), which restores the last selection
 * and requests an unmount. Connect only starts a mount; the result comes later as an event, and
 * mount state 3 accepts the dialog.
 */
#include "measuring/NetworkConnectDialog.h"

#include "measuring/DialogParts.h"

#include "client/Proxies.h"
#include "client/ServiceClient.h"
#include "client/ServiceProxies.h"
#include "devicehost/config/AppNetProfile.h"
#include "kit/MsgBox.h"
#include "kit/NetworkProfiles.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QSettings>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTableView>
#include <QtWidgets/QVBoxLayout>

#include <cerrno>
#include <cstdint>

namespace FieldMeasuring {

namespace {

// The fixed context lets the free function mountResultText() share the dialog's translations;
// changing the string would lose them.
QString netText(const char* text)
{
    return QCoreApplication::translate("NetworkConnectDialog", text);
}

QString wide(const char16_t* text)
{
    return text ? QString::fromUtf16(text) : QString();
}

} // namespace

// Only error 14 uses systemError. Error 0 speaks of an unmounted share because netMntEvent() asks
// for a text when the mount state falls back to 0; a completed mount is logged there under state
// 3.
QString mountResultText(int error, const QString& server, const QString& share, const QString& folder, int systemError)
{
    switch (error) {
    case 0:
        return netText("Share \"%1\" unmounted.").arg(share);
    case 1:
        return netText("Share \"%1\" is already mounted.").arg(share);
    case 2:
        return netText("Network is not connected.");
    case 3:
        return netText("Share \"%1\"is not mounted.").arg(share);
    case 4:
        return netText("No such profile: \"%1\".").arg(server);
    case 5:
        return netText("Cannot contact a DNS server.");
    case 6:
        return netText("Cannot find server: %1.").arg(server);
    case 7:
        return netText("Server \"%1\" is unreachable.").arg(server);
    case 8:
        return netText("Connection refused by server \"%1\".").arg(server);
    case 9:
        return netText("Authentication failed, check login/password.");
    case 10:
        return netText("No such share exists on server \"%1\".").arg(server);
    case 11:
        return netText("Share \"%1\" found, but no write access.").arg(share);
    case 12:
        // Both names go into one arg() call, so a folder name that itself contains %2 is not
        // filled in a second time.
        return netText("Cannot create \"%1\" in share \"%2\".").arg(folder, share);
    case 13:
        return netText("No response from server \"%1\", timeout.").arg(server);
    case 14:
        // A negative error is the host's word that its mount program did not start at all
        // (the system's error, negated): nothing reached the server, so no address is to blame.
        if (systemError == -ENOENT)
            return netText("The program that mounts network shares (mount.cifs) is not installed on this device. "
                           "Contact your dealer.");
        // The -ENOENT test has to stand before this one, which would match it too. The value is
        // widened before the sign is turned, as negating the smallest int would overflow; -13 is
        // shown as 13.
        if (systemError < 0)
            return netText("The program that mounts network shares (mount.cifs) cannot be started (system error "
                           "%1). Contact your dealer.")
                .arg(-int64_t(systemError));
        return netText("System error %1, (malformed IP address?).").arg(systemError);
    default:
        return netText("Unknown error: %1, contact your dealer.").arg(error);
    }
}

// Both pointers are kept and read again later, so what they point to must outlive the dialog.
// Either may be null: the methods test them before use, and without services no events are
// connected.
NetworkConnectDialog::NetworkConnectDialog(
    QWidget* parent, Tqn::Ipc::ServiceProxies* services, const TqnSD::AppNetProfileList* profiles)
    : Kit::Dialog(parent)
    , m_services(services)
    , m_profiles(profiles)
{
    setObjectName(QStringLiteral("NetworkConnectDialog"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    resize(511, 432);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(2, 2, 2, 2);
    m_exportGroup = new QGroupBox(netText("Connect Network Share"), this);
    m_exportGroup->setObjectName(QStringLiteral("exportGroup"));
    outer->addWidget(m_exportGroup);
    auto* column = new QVBoxLayout(m_exportGroup);
    column->setContentsMargins(8, 10, 8, 8);
    m_networkStack = new QStackedWidget(m_exportGroup);
    m_networkStack->setObjectName(QStringLiteral("networkStack"));
    column->addWidget(m_networkStack);

    m_networkLogPage = new QWidget(m_networkStack);
    m_networkLogPage->setObjectName(QStringLiteral("networkLogPage"));
    auto* logLayout = new QVBoxLayout(m_networkLogPage);
    logLayout->setContentsMargins(0, 0, 0, 0);
    // A plain-text log: names and folders from the host are never read as markup.
    m_networkLogEdit = new QPlainTextEdit(m_networkLogPage);
    m_networkLogEdit->setObjectName(QStringLiteral("networkLogEdit"));
    m_networkLogEdit->setReadOnly(true);
    logLayout->addWidget(m_networkLogEdit);
    m_networkStack->addWidget(m_networkLogPage);

    m_networkTablePage = new QWidget(m_networkStack);
    m_networkTablePage->setObjectName(QStringLiteral("networkTablePage"));
    auto* tableLayout = new QVBoxLayout(m_networkTablePage);
    tableLayout->setContentsMargins(0, 0, 0, 0);
    m_networkTableView = new QTableView(m_networkTablePage);
    m_networkTableView->setObjectName(QStringLiteral("networkTableView"));
    m_model = new Kit::NetworkTableModel(m_profiles, this);
    m_networkTableView->setModel(m_model);
    m_networkTableView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_networkTableView->setSelectionMode(QAbstractItemView::SingleSelection);
    m_networkTableView->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_networkTableView->setCornerButtonEnabled(false);
    m_networkTableView->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    m_networkTableView->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    m_networkTableView->horizontalHeader()->setStretchLastSection(true);
    QPalette palette = m_networkTableView->palette();
    // The colour is set for every group so that the chosen row looks the same while the window is
    // inactive or the table disabled.
    for (QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive, QPalette::Disabled })
        palette.setColor(group, QPalette::Highlight, QColor(51, 153, 255));
    m_networkTableView->setPalette(palette);
    tableLayout->addWidget(m_networkTableView);
    m_networkStack->addWidget(m_networkTablePage);
    m_networkStack->setCurrentWidget(m_networkTablePage);

    auto* row = new QHBoxLayout;
    row->addStretch();
    m_networkConnectButton
        = rowButton(QStringLiteral("networkConnectButton"), netText("Connect"), m_exportGroup, QSize(100, 48));
    m_cancelButton = rowButton(QStringLiteral("cancelButton"), netText("Cancel"), m_exportGroup, QSize(100, 48));
    row->addWidget(m_networkConnectButton);
    row->addWidget(m_cancelButton);
    column->addLayout(row);

    if (m_services && m_services->devNotifier)
        connect(m_services->devNotifier.get(), &Tqn::Ipc::DevNotifier::netItfEvent, this,
            &NetworkConnectDialog::netItfEvent);
    if (m_services && m_services->cifsMount)
        connect(m_services->cifsMount.get(), &Tqn::Ipc::CifsMount::mntEvent, this, &NetworkConnectDialog::netMntEvent);
    // Must come after setModel(), which gives the view a new selection model; a connection to the
    // earlier one would not report changes in this table.
    connect(m_networkTableView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
        &NetworkConnectDialog::updateGui);
    connect(
        m_networkConnectButton, &QPushButton::clicked, this, &NetworkConnectDialog::on_networkConnectButton_clicked);
    connect(m_cancelButton, &QPushButton::clicked, this, &NetworkConnectDialog::reject);
    updateGui();
}

NetworkConnectDialog::~NetworkConnectDialog() = default;

// Without a notifier the answer is 0, which the callers read as no network.
int NetworkConnectDialog::interfacesUp() const
{
    return m_services && m_services->devNotifier ? m_services->devNotifier->netItfsConnected() : 0;
}

void NetworkConnectDialog::confirmBeep()
{
    if (m_services && m_services->sound)
        m_services->sound->confirmBeep(false);
}

void NetworkConnectDialog::errorBeep()
{
    if (m_services && m_services->sound)
        m_services->sound->errorBeep(false);
}

void NetworkConnectDialog::addLog(const QString& line)
{
    m_networkLogEdit->appendPlainText(line);
}

QString NetworkConnectDialog::log() const
{
    return m_networkLogEdit->toPlainText();
}

bool NetworkConnectDialog::prepare()
{
    // With nothing to choose from, the user is told so and exec() never shows the dialog.
    if (!m_profiles || m_profiles->count() == 0) {
        Kit::MsgBox::customButtons(this, m_exportGroup->title(),
            netText("No network connections defined.\nFirst define a network connection in Manager."),
            Kit::MsgBox::buttonText(Kit::MsgBox::Ok), {}, {}, 0);
        return false;
    }
    const std::u16string name = QSettings().value(kExportProfileKey).toString().toStdU16String();
    // A negative row means that the remembered profile is gone or none was saved. The selection is
    // then empty and Connect stays disabled until a row is picked.
    const int32_t row = Kit::indexOfProfile(*m_profiles, name.c_str());
    if (row >= 0)
        m_networkTableView->selectRow(row);
    else
        m_networkTableView->clearSelection();
    // Asks for the release of a share that may still be mounted before a new one is chosen;
    // progress is reported through netMntEvent().
    if (Tqn::Ipc::isConnected() && m_services && m_services->cifsMount)
        m_services->cifsMount->startUnmount();
    // An interface that was up before the dialog existed sends no new event, so the network state
    // is taken from the count here.
    if (interfacesUp() > 0) {
        m_networkState = 3;
        addLog(netText("Network connected."));
        updateGui();
    }
    else {
        addLog(netText("Connect a network."));
    }
    return true;
}

// 0 equals QDialog::Rejected, so a caller can't tell missing profiles from a cancelled dialog.
int NetworkConnectDialog::exec()
{
    if (!prepare())
        return 0;
    Kit::centerOverWidget(Kit::findMainWindow(), this, 0);
    return QDialog::exec();
}

// Leaving without success also requests an unmount, which covers a mount still under way. A
// completed mount closes through accept() and so stays mounted.
void NetworkConnectDialog::reject()
{
    if (Tqn::Ipc::isConnected() && m_services && m_services->cifsMount)
        m_services->cifsMount->startUnmount();
    QDialog::reject();
}

// An empty result means that there is no service or no mounted share.
QString NetworkConnectDialog::mountedFolder(Tqn::Ipc::ServiceProxies* services)
{
    QString folder;
    if (!services || !services->cifsMount || !services->cifsMount->isMounted(folder))
        return {};
    return folder;
}

int NetworkConnectDialog::selectedRow() const
{
    const QModelIndexList rows = m_networkTableView->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.front().row();
}

// Besides enabling the button, this check is what makes the cast to AppNetProfileCifs in
// startMount() valid.
bool NetworkConnectDialog::selectedIsShare() const
{
    const int row = selectedRow();
    return m_profiles && row >= 0 && row < m_profiles->count()
        && m_profiles->get(row).kind() == TqnSD::AppNetProfile::Cifs;
}

void NetworkConnectDialog::updateGui()
{
    // A mount error keeps the log in view so that its message can be read, while the button
    // ignores the error to allow another try. After error 9 with the network up, for example, the
    // log stays and Connect is enabled if a share is selected.
    const bool table = m_networkState == 3 && m_mountState == 0 && m_mountError == 0;
    m_networkStack->setCurrentWidget(table ? m_networkTablePage : m_networkLogPage);
    m_networkConnectButton->setEnabled(m_networkState == 3 && m_mountState == 0 && selectedIsShare());
}

void NetworkConnectDialog::on_networkConnectButton_clicked()
{
    if (m_networkState != 3 || m_mountState != 0)
        return;
    // Clears the error of the previous try, which would otherwise hold updateGui() on the log
    // page.
    m_mountError = 0;
    const int row = selectedRow();
    // Saved before the mount starts, so prepare() selects this profile next time even if the mount
    // fails.
    if (m_profiles && row >= 0 && row < m_profiles->count())
        QSettings().setValue(kExportProfileKey, wide(m_profiles->get(row).name()));
    startMount();
    updateGui();
}

void NetworkConnectDialog::startMount()
{
    if (!selectedIsShare() || !m_services || !m_services->cifsMount)
        return;
    const auto& profile = static_cast<const TqnSD::AppNetProfileCifs&>(m_profiles->get(selectedRow()));
    if (m_services->cifsMount->startMountProfile(profile)) {
        // Kept because netMntEvent() builds its log lines from these names, and the selection may
        // have changed by then.
        m_server = wide(profile.host());
        m_share = wide(profile.share());
        m_folder = wide(profile.subDir());
        addLog(netText("Mounting..."));
        return;
    }
    const int error = m_services->cifsMount->getError();
    // Leaves without reset(): a mount under way still needs the stored names for its later
    // messages.
    if (error == Tqn::Ipc::kMountAlreadyMounted) {
        addLog(netText("The share is already (being) mounted."));
        return;
    }
    if (error == Tqn::Ipc::kMountNoNetwork) {
        m_networkState = 0;
        addLog(netText("Connect a network."));
    }
    else {
        addLog(netText("Internal error: %1.").arg(error));
    }
    errorBeep();
    reset();
}

// Takes the network state afresh from the interfaces and frees the mount state for another try.
// m_mountError is left alone on purpose of updateGui(), which shows the log while it is set.
void NetworkConnectDialog::reset()
{
    m_server.clear();
    m_share.clear();
    m_folder.clear();
    m_networkState = interfacesUp() > 0 ? 3 : 0;
    m_mountState = 0;
}

// The count keeps further interfaces from disturbing the dialog. With a count of 2, states 1 to 3
// are ignored; a loss is ignored while the count is still 1 and takes effect at 0. Ignored events
// skip updateGui() too, as nothing has changed.
void NetworkConnectDialog::netItfEvent(int, uchar, uchar state, uchar, int count)
{
    switch (state) {
    case 1:
        if (count > 1)
            return;
        m_networkState = 1;
        m_networkLogEdit->clear();
        addLog(netText("Connecting to network."));
        confirmBeep();
        break;
    case 2:
        if (count > 1)
            return;
        m_networkState = 2;
        addLog(netText("Authenticating to network."));
        break;
    case 3:
        if (count > 1)
            return;
        m_networkState = 3;
        addLog(QString());
        addLog(netText("Network connected."));
        confirmBeep();
        break;
    default:
        if (count > 0)
            return;
        m_networkState = state;
        m_networkLogEdit->clear();
        addLog(netText("Network connection lost."));
        addLog(netText("Connect a network."));
        errorBeep();
        // Also drops the mount state to 0 and clears the names, so Connect can be used again once
        // a network is back.
        reset();
        break;
    }
    updateGui();
}

void NetworkConnectDialog::netMntEvent(const QString&, uchar mountState, uchar error, int systemError)
{
    // Stored before the switch, since reset() in some branches must have the last word on the
    // mount state.
    m_mountState = mountState;
    m_mountError = error;
    switch (mountState) {
    // State 0 ends both an unmount and a failed mount; the error tells them apart. The text has to
    // be built before reset() clears the names.
    case 0:
        addLog(mountResultText(error, m_server, m_share, m_folder, systemError));
        if (error != 0)
            errorBeep();
        else
            confirmBeep();
        reset();
        break;
    case 1:
        addLog(netText("Finding server: %1.").arg(m_server));
        break;
    case 2:
        addLog(netText("Mounting Share: %1.").arg(m_share));
        break;
    case 3:
        addLog(netText("Mount completed."));
        confirmBeep();
        // Ends exec() and hides the dialog but doesn't destroy it here, so the updateGui() below
        // still works on live widgets.
        accept();
        break;
    case 4:
        addLog(netText("Unmounting..."));
        break;
    default:
        addLog(netText("Internal error (mnt event)."));
        errorBeep();
        // Puts an unknown mount state back to 0; otherwise updateGui() would keep Connect
        // disabled.
        reset();
        break;
    }
    updateGui();
}

} // namespace FieldMeasuring
