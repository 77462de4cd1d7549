#include "transfer/TransferFileFrame.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QEvent>
#include <QtCore/QSettings>
#include <QtGui/QCloseEvent>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

#include "base/Exceptions.h"
#include "client/Proxies.h"
#include "client/ServiceClient.h"
#include "client/ServiceProxies.h"
#include "core/DeviceFolders.h"
#include "core/ProcessState.h"
#include "devicehost/config/AppNetProfile.h"
#include "kit/BluetoothLink.h"
#include "kit/MsgBox.h"
#include "kit/UsbMountDlg.h"
#include "library/FieldKeys.h"
#include "measuring/BluetoothConnectDialog.h"
#include "measuring/ExportMediumDialog.h"
#include "measuring/NetworkConnectDialog.h"
#include "projects/ProjectFolders.h"
#include "transfer/TxtOutProfile.h"

namespace FieldTransfer {

namespace {

constexpr int kRowHeight = 48;

QString formText(const char* text)
{
    return QCoreApplication::translate("TransferFileFrameClass", text);
}

QPushButton* button(QWidget* parent, const char* name, int minWidth)
{
    auto* b = new QPushButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setMinimumSize(minWidth, kRowHeight);
    b->setMaximumHeight(kRowHeight);
    return b;
}

QListWidget* list(QWidget* parent, const char* name)
{
    auto* l = new QListWidget(parent);
    l->setObjectName(QLatin1String(name));
    l->setSelectionMode(QAbstractItemView::MultiSelection);
    l->setAlternatingRowColors(true);
    QPalette palette = l->palette();
    palette.setColor(QPalette::Highlight, QColor(49, 106, 197));
    l->setPalette(palette);
    return l;
}

// Names compare without regard to case first, then case-sensitively.
bool nameLess(const QString& a, const QString& b)
{
    const int c = QString::compare(a, b, Qt::CaseInsensitive);
    return c != 0 ? c < 0 : QString::compare(a, b, Qt::CaseSensitive) < 0;
}

bool isNewFile(const QString& path)
{
    const QString root = FieldCore::newProjectsDir().absolutePath();
    return path.startsWith(root + QLatin1Char('/'));
}

QIcon fileIcon(const QString& path)
{
    const bool fresh = isNewFile(path);
    if (path.endsWith(QLatin1String(".tqn8")))
        return QIcon(fresh ? QStringLiteral(":/images/FileNew.png") : QStringLiteral(":/images/FileOk.png"));
    if (path.endsWith(QLatin1String(".tqno")))
        return QIcon(fresh ? QStringLiteral(":/images/DoorNew.png") : QStringLiteral(":/images/DoorOk.png"));
    return QIcon();
}

} // namespace

TransferFileFrame::TransferFileFrame(QWidget* parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("TransferFileFrameClass"));
    resize(586, 536);
    auto* outer = new QVBoxLayout(this);
    outer->setSpacing(8);
    outer->setContentsMargins(8, 8, 8, 8);
    auto* lists = new QHBoxLayout();
    outer->addLayout(lists);

    projectGroupBox = new QGroupBox(this);
    projectGroupBox->setObjectName(QStringLiteral("projectGroupBox"));
    auto* projectGrid = new QGridLayout(projectGroupBox);
    projectGrid->setSpacing(6);
    projectGrid->setContentsMargins(9, 9, 9, 9);
    projectList = list(projectGroupBox, "projectList");
    projectGrid->addWidget(projectList, 0, 0, 1, 2);
    projectSelectAllButton = button(projectGroupBox, "projectSelectAllButton", 120);
    projectInvertSelectionButton = button(projectGroupBox, "projectInvertSelectionButton", 120);
    projectGrid->addWidget(projectSelectAllButton, 1, 0);
    projectGrid->addWidget(projectInvertSelectionButton, 1, 1);
    lists->addWidget(projectGroupBox);

    fileGroupBox = new QGroupBox(this);
    fileGroupBox->setObjectName(QStringLiteral("fileGroupBox"));
    auto* fileGrid = new QGridLayout(fileGroupBox);
    fileList = list(fileGroupBox, "fileList");
    fileGrid->addWidget(fileList, 0, 0, 1, 2);
    fileSelectAllButton = button(fileGroupBox, "fileSelectAllButton", 120);
    fileSelectNewButton = button(fileGroupBox, "fileSelectNewButton", 120);
    fileGrid->addWidget(fileSelectAllButton, 1, 0);
    fileGrid->addWidget(fileSelectNewButton, 1, 1);
    lists->addWidget(fileGroupBox);

    groupBox = new QGroupBox(this);
    groupBox->setObjectName(QStringLiteral("groupBox"));
    auto* bottom = new QHBoxLayout(groupBox);
    bottom->setContentsMargins(0, 0, 0, 0);
    progressBar = new QProgressBar(groupBox);
    progressBar->setObjectName(QStringLiteral("progressBar"));
    progressBar->setOrientation(Qt::Horizontal);
    progressBar->setValue(0);
    progressBar->setMinimumWidth(230);
    QPalette bar = progressBar->palette();
    bar.setColor(QPalette::Highlight, QColor(246, 138, 57));
    progressBar->setPalette(bar);
    bottom->addWidget(progressBar);
    bottom->addStretch();
    settingsButton = button(groupBox, "settingsButton", 100);
    transferButton = button(groupBox, "transferButton", 100);
    closeButton = button(groupBox, "closeButton", 100);
    closeButton->setDefault(true);
    bottom->addWidget(settingsButton);
    bottom->addWidget(transferButton);
    bottom->addWidget(closeButton);
    outer->addWidget(groupBox);

    retranslateUi();
    QMetaObject::connectSlotsByName(this);
    chooseMedium = [this] { return askForMedium(); };
    // The box's own button is Ok; a further Ok would show it twice.
    showResult = [this](const QString& message) {
        if (m_lastRunHadProblems)
            Kit::MsgBox::warning(this, tr("Transfer"), message, Kit::MsgBox::Ok);
        else
            Kit::MsgBox::information(this, tr("Transfer"), message);
    };
}

TransferFileFrame::~TransferFileFrame() = default;

void TransferFileFrame::retranslateUi()
{
    projectGroupBox->setTitle(formText("Project"));
    projectSelectAllButton->setText(formText("Select All"));
    projectInvertSelectionButton->setText(formText("Invert"));
    fileGroupBox->setTitle(formText("File"));
    fileSelectAllButton->setText(formText("Select All"));
    fileSelectNewButton->setText(formText("Select New"));
    settingsButton->setText(formText("Settings"));
    transferButton->setText(formText("Transfer"));
    closeButton->setText(isTransferring() ? tr("Cancel") : formText("Close"));
}

void TransferFileFrame::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QFrame::changeEvent(event);
}

void TransferFileFrame::closeEvent(QCloseEvent* event)
{
    // A run in progress is never cut off by closing: it has to be cancelled first.
    if (isTransferring()) {
        event->ignore();
        return;
    }
    QFrame::closeEvent(event);
}

void TransferFileFrame::init()
{
    if (!m_services)
        throw Ulv::IllegalStateException("TransferFileFrame::init");
    m_active = true;
    progressBar->setValue(0);
    fillProjectList();
    const QSettings settings;
    const QString project = settings.value(QStringLiteral("LastUsedProject")).toString();
    if (!project.isEmpty()) {
        const QList<QListWidgetItem*> items
            = projectList->findItems(project, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (items.size() == 1) {
            projectList->clearSelection();
            projectList->setCurrentItem(items.front(), QItemSelectionModel::ClearAndSelect);
        }
    }
    const QString file = settings.value(QStringLiteral("LastUsedFile")).toString();
    if (!file.isEmpty()) {
        for (QListWidgetItem* item : fileList->findItems(file, Qt::MatchExactly | Qt::MatchCaseSensitive))
            item->setSelected(true);
    }
    on_fileList_itemSelectionChanged();
}

void TransferFileFrame::fillProjectList()
{
    QStringList names = FieldProjects::subfolderNames(FieldCore::newProjectsDir());
    names << FieldProjects::subfolderNames(FieldCore::inTransferDir());
    std::sort(names.begin(), names.end(), nameLess);
    names.erase(std::unique(names.begin(), names.end()), names.end());
    QStringList selected;
    for (const QListWidgetItem* item : projectList->selectedItems())
        selected << item->text();
    const QSignalBlocker blockProjects(projectList);
    fileList->clear();
    projectList->clear();
    for (const QString& name : names) {
        auto* item = new QListWidgetItem(name, projectList);
        item->setSizeHint(QSize(0, kRowHeight));
        item->setSelected(selected.contains(name));
    }
    projectList->setFocus();
    on_projectList_itemSelectionChanged();
}

void TransferFileFrame::on_projectList_itemSelectionChanged()
{
    QStringList kept;
    for (const QListWidgetItem* item : fileList->selectedItems())
        kept << item->data(Qt::UserRole).toString();
    struct Entry {
        QString name;
        QString path;
    };
    std::vector<Entry> entries;
    for (const QListWidgetItem* project : projectList->selectedItems()) {
        for (const QDir& folder : FieldProjects::projectFolders(project->text())) {
            const QFileInfoList files = folder.entryInfoList(
                { QStringLiteral("*.tqn8"), QStringLiteral("*.tqno") }, QDir::Files, QDir::Name | QDir::IgnoreCase);
            for (const QFileInfo& file : files)
                entries.push_back({ file.completeBaseName(), file.absoluteFilePath() });
        }
    }
    std::stable_sort(
        entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return nameLess(a.name, b.name); });
    {
        const QSignalBlocker blockFiles(fileList);
        fileList->clear();
        for (const Entry& e : entries) {
            auto* item = new QListWidgetItem(fileIcon(e.path), e.name, fileList);
            item->setData(Qt::UserRole, e.path);
            item->setSizeHint(QSize(0, kRowHeight));
            item->setSelected(kept.contains(e.path));
        }
    }
    on_fileList_itemSelectionChanged();
}

void TransferFileFrame::on_fileList_itemSelectionChanged()
{
    const bool running = isTransferring();
    closeButton->setText(running ? tr("Cancel") : formText("Close"));
    closeButton->setEnabled(true);
    settingsButton->setEnabled(!running);
    projectSelectAllButton->setEnabled(true);
    projectInvertSelectionButton->setEnabled(true);
    const bool projects = !projectList->selectedItems().isEmpty();
    fileSelectAllButton->setEnabled(projects);
    fileSelectNewButton->setEnabled(projects);
    transferButton->setEnabled(!running && !fileList->selectedItems().isEmpty());
}

void TransferFileFrame::on_projectSelectAllButton_clicked()
{
    projectList->clearSelection();
    projectList->selectAll();
}

void TransferFileFrame::on_projectInvertSelectionButton_clicked()
{
    progressBar->setValue(0);
    const QSignalBlocker block(projectList);
    for (int i = 0; i < projectList->count(); ++i)
        projectList->item(i)->setSelected(!projectList->item(i)->isSelected());
    on_projectList_itemSelectionChanged();
}

void TransferFileFrame::on_fileSelectAllButton_clicked()
{
    progressBar->setValue(0);
    fileList->clearSelection();
    fileList->selectAll();
    fileList->setFocus();
}

void TransferFileFrame::on_fileSelectNewButton_clicked()
{
    progressBar->setValue(0);
    {
        const QSignalBlocker block(fileList);
        for (int i = 0; i < fileList->count(); ++i)
            fileList->item(i)->setSelected(isNewFile(fileList->item(i)->data(Qt::UserRole).toString()));
    }
    on_fileList_itemSelectionChanged();
    fileList->setFocus();
}

QStringList TransferFileFrame::selectedFiles() const
{
    QStringList paths;
    for (int i = 0; i < fileList->count(); ++i) {
        if (fileList->item(i)->isSelected())
            paths << fileList->item(i)->data(Qt::UserRole).toString();
    }
    return paths;
}

std::optional<QString> TransferFileFrame::askForMedium()
{
    m_targetIsShare = false;
    if (!m_services)
        return std::nullopt;
    // The network choice is offered only with at least one share profile.
    std::unique_ptr<TqnSD::AppNetProfileList> profiles = Tqn::Ipc::getNetProfiles();
    bool shares = false;
    for (int32_t i = 0; profiles && i < profiles->count(); ++i)
        shares = shares || profiles->get(i).kind() == TqnSD::AppNetProfile::Cifs;
    FieldMeasuring::ExportMediumDialog medium(this, shares);
    if (medium.exec() != QDialog::Accepted)
        return std::nullopt;
    if (medium.medium() == FieldMeasuring::kNetworkMedium && shares) {
        TqnSD::AppNetProfileList shareProfiles;
        for (int32_t i = 0; i < profiles->count(); ++i) {
            if (profiles->get(i).kind() == TqnSD::AppNetProfile::Cifs)
                (void)shareProfiles.insertAt(shareProfiles.count(), profiles->get(i));
        }
        FieldMeasuring::NetworkConnectDialog connect(this, m_services, &shareProfiles);
        if (connect.exec() != QDialog::Accepted)
            return std::nullopt;
        const QString folder = FieldMeasuring::NetworkConnectDialog::mountedFolder(m_services);
        if (folder.isEmpty())
            return std::nullopt;
        m_targetIsShare = true;
        return folder;
    }
    if (medium.medium() == FieldMeasuring::kBluetoothMedium) {
        chooseBluetooth();
        return std::nullopt;
    }
    if (medium.medium() != FieldMeasuring::kUsbMedium)
        return std::nullopt;
    Kit::UsbMountDlg wait(this, m_services);
    if (wait.exec() != 1)
        return std::nullopt;
    QString folder;
    if (!m_services->devNotifier->isUsbDiskMounted(folder) || folder.isEmpty())
        return std::nullopt;
    return folder;
}

void TransferFileFrame::on_transferButton_clicked()
{
    // One run at a time: the button is off during a run, and a click that slips through is refused.
    if (m_run)
        return;
    const QStringList files = selectedFiles();
    if (files.isEmpty())
        return;
    TransferRun::Setup setup;
    const QSettings settings;
    setup.switches = ExportSwitches::read(settings);
    setup.profile = loadCurrentTextOutProfile();
    // Asked before the medium: no disk is waited for and no share mounted for a run the user
    // then declines.
    if (!TransferRun::confirmTextOutput(*this, setup))
        return;
    m_targetIsShare = false;
    const std::optional<QString> target = chooseMedium ? chooseMedium() : std::nullopt;
    if (!target)
        return;
    setup.target = *target;
    setup.dxfOptions.load(settings);
    setup.reportParent = this;
    if (m_services && Tqn::Ipc::isConnected()) {
        if (m_services->settings)
            setup.europeanDates = m_services->settings->getEuDateFormat();
        // The project files name the arm of the active calibration.
        if (m_services->encoders)
            setup.serialNr = m_services->encoders->calibrationName();
    }
    m_run = std::make_unique<TransferRun>(*this, std::move(setup));
    progressBar->setValue(0);
    on_fileList_itemSelectionChanged();
    const TransferRun::Outcome outcome = m_run->run(files);
    const QString result = m_run->endMessage(outcome);
    m_lastRunHadProblems = m_run->endsWithProblems(outcome);
    m_run.reset();
    if (m_bluetoothLink && m_bluetoothChannel)
        transferBluetooth();
    m_bluetoothChannel.reset();
    m_bluetoothLink.reset();
    fillProjectList();
    confirmBeep();
    // A share mounted for the run is let go again.
    if (m_targetIsShare && m_services && m_services->cifsMount && Tqn::Ipc::isConnected())
        m_services->cifsMount->startUnmount();
    m_targetIsShare = false;
    if (outcome != TransferRun::Outcome::NotStarted && showResult)
        showResult(result);
}

void TransferFileFrame::on_closeButton_clicked()
{
    if (m_run || m_sendingBluetooth) {
        stopTransfer();
        return;
    }
    m_active = false;
    if (closed)
        closed();
}

void TransferFileFrame::on_settingsButton_clicked()
{
    if (openSettings)
        openSettings();
}

void TransferFileFrame::stopTransfer()
{
    if (m_run)
        m_run->stop();
    m_sendingBluetooth = false;
}

void TransferFileFrame::confirmBeep()
{
    if (m_services && m_services->sound && Tqn::Ipc::isConnected() && !m_services->sound->isLocked())
        m_services->sound->confirmBeep(false);
}

void TransferFileFrame::mediumLost()
{
    if (isTransferring()) {
        Kit::MsgBox::warning(this, tr("Transfer Aborted"), tr("The transfer was prematurely aborted"), Kit::MsgBox::Ok);
        stopTransfer();
    }
}

void TransferFileFrame::diskMounted(bool mounted)
{
    if (!m_active)
        return;
    if (!mounted)
        mediumLost();
    on_fileList_itemSelectionChanged();
    confirmBeep();
}

void TransferFileFrame::netMntEvent(const QString& /*name*/, uchar state, uchar /*error*/, int /*code*/)
{
    constexpr uchar kMounted = 3;
    if (!m_active || state == kMounted)
        return;
    mediumLost();
    on_fileList_itemSelectionChanged();
    confirmBeep();
}

void TransferFileFrame::bluetoothReadWriteError()
{
    stopTransfer();
    // While the folder is being sent the sending still holds the channel; it is dropped once
    // the sending has returned.
    if (!m_inBluetoothSend) {
        m_bluetoothChannel.reset();
        m_bluetoothLink.reset();
    }
    on_fileList_itemSelectionChanged();
}

void TransferFileFrame::setBluetoothChannel(
    std::shared_ptr<Kit::BluetoothLink> link, std::unique_ptr<BluetoothChannel> channel)
{
    if (m_inBluetoothSend)
        return;
    m_bluetoothLink = std::move(link);
    m_bluetoothChannel = std::move(channel);
}

void TransferFileFrame::transferBluetooth()
{
    m_sendingBluetooth = true;
    m_inBluetoothSend = true;
    fileList->setEnabled(false);
    on_fileList_itemSelectionChanged();
    (void)sendBluetoothFolder(bluetoothSendFolder(), *m_bluetoothChannel, *this, [this] { return m_sendingBluetooth; });
    m_inBluetoothSend = false;
    m_sendingBluetooth = false;
    fileList->setEnabled(true);
}

void TransferFileFrame::chooseBluetooth()
{
    const QDir base(FieldCore::deviceProjectDir());
    const QString folder = base.filePath(QStringLiteral("bluetooth"));
    if (!FieldCore::ensureDirExists(QDir(folder))) {
        Kit::MsgBox::critical(this, tr("Transfer"), tr("Cannot create Bluetooth directory."), Kit::MsgBox::Ok);
        return;
    }
    m_bluetoothChannel.reset();
    m_bluetoothLink.reset();
    FieldMeasuring::BluetoothConnectDialog connect(this, m_services, 2);
    if (connect.exec() == QDialog::Accepted)
        m_bluetoothLink = connect.takeConnection();
}

bool TransferFileFrame::report(const QString& title, const QString& text)
{
    const int answer = Kit::MsgBox::customButtons(this, title, text, tr("Continue"), tr("Abort"), QString(), -1);
    return answer != 1;
}

void TransferFileFrame::error(const QString& title, const QString& text)
{
    Kit::MsgBox::critical(this, title, text, Kit::MsgBox::Ok);
}

bool TransferFileFrame::askYesNo(Severity severity, const QString& title, const QString& text)
{
    const int answer = severity == Severity::Error
        ? Kit::MsgBox::critical(this, title, text, Kit::MsgBox::Yes, Kit::MsgBox::No)
        : Kit::MsgBox::warning(this, title, text, Kit::MsgBox::Yes, Kit::MsgBox::No);
    return answer == Kit::MsgBox::Yes;
}

void TransferFileFrame::progress(int64_t value, int64_t maximum)
{
    progressBar->setMaximum(static_cast<int>(std::min<int64_t>(maximum, INT32_MAX)));
    progressBar->setValue(static_cast<int>(std::min<int64_t>(value, INT32_MAX)));
}

void TransferFileFrame::processEvents()
{
    QCoreApplication::processEvents();
}

} // namespace FieldTransfer
