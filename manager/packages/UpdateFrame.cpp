#include "packages/UpdateFrame.h"

#include "packages/PackageManager.h"
#include "packages/UsbUpdateDlg.h"

#include "client/ServiceProxies.h"
#include "kit/MsgBox.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QEvent>
#include <QtCore/QFileInfo>
#include <QtCore/QUrl>
#include <QtGui/QMouseEvent>
#include <QtGui/QPalette>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableView>
#include <QtWidgets/QVBoxLayout>

#include <set>

namespace Manager {

namespace {

// A press this high in the group's top edge is a press on its title.
constexpr int kTitleHeight = 25;
constexpr int kHiddenPresses = 4;

QPushButton* pageButton(QWidget* parent, const char* name)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setMinimumSize(100, 48);
    button->setMaximumHeight(48);
    return button;
}

QTableView* packageView(QWidget* parent, const char* name, PackageListModel* model)
{
    auto* view = new QTableView(parent);
    view->setObjectName(QString::fromLatin1(name));
    view->setModel(model);
    view->setSelectionMode(QAbstractItemView::MultiSelection);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    view->verticalHeader()->setVisible(false);
    QPalette palette = view->palette();
    palette.setColor(QPalette::Highlight, QColor(51, 153, 255));
    view->setPalette(palette);
    return view;
}

std::vector<int> selectedRows(const QTableView* view)
{
    std::vector<int> rows;
    for (const QModelIndex& index : view->selectionModel()->selectedRows(0))
        rows.push_back(index.row());
    return rows;
}

} // namespace

UpdateFrame::UpdateFrame(std::unique_ptr<PackageManager> packages, std::unique_ptr<Rebooter> rebooter, QWidget* parent)
    : QWidget(parent)
    , m_packages(std::move(packages))
    , m_rebooter(std::move(rebooter))
    , m_installedModel(new PackageListModel(this, false))
    , m_usbModel(new PackageListModel(this, true))
{
    setObjectName(QStringLiteral("UpdateFrameClass"));
    resize(640, 503);
    auto* outer = new QVBoxLayout(this);
    programsGroup = new QGroupBox(this);
    programsGroup->setObjectName(QStringLiteral("programsGroup"));
    auto* groupLayout = new QVBoxLayout(programsGroup);
    mainStack = new QStackedWidget(programsGroup);
    mainStack->setObjectName(QStringLiteral("mainStack"));
    groupLayout->addWidget(mainStack);
    outer->addWidget(programsGroup);

    tabPage = new QWidget;
    tabPage->setObjectName(QStringLiteral("tabPage"));
    auto* tabLayout = new QVBoxLayout(tabPage);
    tabWidget = new QTabWidget(tabPage);
    tabWidget->setObjectName(QStringLiteral("tabWidget"));
    tabLayout->addWidget(tabWidget);

    installedTab = new QWidget;
    installedTab->setObjectName(QStringLiteral("installedTab"));
    auto* installedLayout = new QHBoxLayout(installedTab);
    installedView = packageView(installedTab, "installedView", m_installedModel);
    auto* installedButtons = new QVBoxLayout;
    installedNoneButton = pageButton(installedTab, "installedNoneButton");
    hiddenInstalledLabel = new QLabel(installedTab);
    hiddenInstalledLabel->setObjectName(QStringLiteral("hiddenInstalledLabel"));
    hiddenInstalledLabel->setMinimumHeight(48);
    installedRemoveButton = pageButton(installedTab, "installedRemoveButton");
    installedCloseButton = pageButton(installedTab, "installedCloseButton");
    installedButtons->addWidget(installedNoneButton);
    installedButtons->addWidget(hiddenInstalledLabel, 1);
    installedButtons->addWidget(installedRemoveButton);
    installedButtons->addWidget(installedCloseButton);
    installedLayout->addWidget(installedView, 1);
    installedLayout->addLayout(installedButtons);

    usbTab = new QWidget;
    usbTab->setObjectName(QStringLiteral("usbTab"));
    auto* usbLayout = new QHBoxLayout(usbTab);
    usbView = packageView(usbTab, "usbView", m_usbModel);
    auto* usbButtons = new QVBoxLayout;
    usbSourceButton = pageButton(usbTab, "usbSourceButton");
    usbInstallButton = pageButton(usbTab, "usbInstallButton");
    usbCloseButton = pageButton(usbTab, "usbCloseButton");
    usbButtons->addWidget(usbSourceButton);
    usbButtons->addStretch();
    usbButtons->addWidget(usbInstallButton);
    usbButtons->addWidget(usbCloseButton);
    usbLayout->addWidget(usbView, 1);
    usbLayout->addLayout(usbButtons);
    tabWidget->addTab(installedTab, QString());
    tabWidget->addTab(usbTab, QString());

    logPage = new QWidget;
    logPage->setObjectName(QStringLiteral("logPage"));
    auto* logLayout = new QVBoxLayout(logPage);
    logEdit = new QPlainTextEdit(logPage);
    logEdit->setObjectName(QStringLiteral("logEdit"));
    logEdit->setReadOnly(true);
    logEdit->setFocusPolicy(Qt::NoFocus);
    logProgressBar = new QProgressBar(logPage);
    logProgressBar->setObjectName(QStringLiteral("logProgressBar"));
    auto* logButtons = new QHBoxLayout;
    logBackButton = pageButton(logPage, "logBackButton");
    logCloseButton = pageButton(logPage, "logCloseButton");
    logButtons->addStretch();
    logButtons->addWidget(logBackButton);
    logButtons->addWidget(logCloseButton);
    logLayout->addWidget(logEdit, 1);
    logLayout->addWidget(logProgressBar);
    logLayout->addLayout(logButtons);
    mainStack->addWidget(tabPage);
    mainStack->addWidget(logPage);
    mainStack->setCurrentWidget(tabPage);
    tabWidget->setCurrentWidget(usbTab);
    installedRemoveButton->setEnabled(false);
    installedNoneButton->setEnabled(false);
    usbInstallButton->setEnabled(false);
    retranslate();
    setConfirmMode(false);
    QMetaObject::connectSlotsByName(this);

    connect(tabWidget, &QTabWidget::currentChanged, this, &UpdateFrame::tabWidgetChanged);
    connect(installedView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
        &UpdateFrame::installSelectionChanged);
    connect(usbView->selectionModel(), &QItemSelectionModel::selectionChanged, this, &UpdateFrame::usbSelectionChanged);
    for (QWidget* watched : std::initializer_list<QWidget*> { programsGroup, hiddenInstalledLabel, usbView->viewport(),
             installedNoneButton, installedRemoveButton, installedCloseButton, usbInstallButton, usbCloseButton })
        watched->installEventFilter(this);
}

UpdateFrame::~UpdateFrame() = default;

void UpdateFrame::setBackends(std::unique_ptr<PackageManager> packages, std::unique_ptr<Rebooter> rebooter)
{
    m_packages = std::move(packages);
    if (rebooter)
        m_rebooter = std::move(rebooter);
}

void UpdateFrame::retranslate()
{
    const auto tr = [](const char* t) { return QCoreApplication::translate("UpdateFrameClass", t); };
    programsGroup->setTitle(tr("Programs"));
    tabWidget->setTabText(tabWidget->indexOf(installedTab), tr("Installed"));
    tabWidget->setTabText(tabWidget->indexOf(usbTab), tr("Usb Disk"));
    installedNoneButton->setText(tr("None"));
    installedRemoveButton->setText(tr("Remove"));
    installedCloseButton->setText(tr("Close"));
    usbSourceButton->setText(tr("Source"));
    usbInstallButton->setText(tr("Install"));
    usbCloseButton->setText(tr("Close"));
    setConfirmMode(m_confirm);
}

void UpdateFrame::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

void UpdateFrame::setServices(Tqn::Ipc::ServiceProxies* services)
{
    if (m_services != nullptr || services == nullptr)
        return;
    m_services = services;
    connect(services->devNotifier.get(), &Tqn::Ipc::DevNotifier::usbDiskEvent, this, &UpdateFrame::diskMounted);
    chooseFolder = [this]() -> QString {
        UsbUpdateDlg dialog(this, m_services);
        return dialog.exec() == 1 ? dialog.selectedFolder() : QString();
    };
}

void UpdateFrame::setConfirmMode(bool on)
{
    m_confirm = on;
    logBackButton->setText(on ? tr("Ok") : tr("Back"));
    logCloseButton->setText(on ? tr("Cancel") : tr("Close"));
}

void UpdateFrame::log(const QString& line)
{
    logEdit->appendPlainText(line);
}

void UpdateFrame::showLog()
{
    logEdit->clear();
    logProgressBar->hide();
    mainStack->setCurrentWidget(logPage);
}

void UpdateFrame::emptyUsbList()
{
    m_usbModel->packageList().clear();
    m_usbModel->rebuildFilter();
    m_usbModel->resetModel();
}

void UpdateFrame::readInstalled()
{
    Tqn::Result<UlvRpm::PackageList> installed = m_packages->installedPackages();
    if (!installed) {
        Kit::MsgBox::warning(this, tr("Installed Packages"), installed.message(), Kit::MsgBox::Ok);
        return;
    }
    m_installedModel->packageList() = *installed;
    m_installedModel->rebuildFilter();
    m_installedModel->resetModel();
}

void UpdateFrame::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_pressCounter = 0;
    mainStack->setCurrentWidget(tabPage);
    m_transaction.clear();
    setConfirmMode(false);
    if (m_installedModel->rowCount() == 0)
        readInstalled();
    if (tabWidget->currentWidget() == usbTab && m_usbModel->rowCount() == 0)
        on_usbSourceButton_clicked();
    if (!m_installedModel->filterOn()) {
        m_installedModel->setFilterOn(true);
        m_installedModel->resetModel();
    }
    installSelectionChanged();
}

void UpdateFrame::hideEvent(QHideEvent* event)
{
    emptyUsbList();
    setConfirmMode(false);
    m_transaction.clear();
    m_packages->discardStaged();
    QWidget::hideEvent(event);
}

bool UpdateFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::MouseButtonPress)
        return QWidget::eventFilter(watched, event);
    if (watched == programsGroup) {
        const int y = int(static_cast<QMouseEvent*>(event)->position().y());
        if (y <= kTitleHeight) {
            if (m_pressCounter == kHiddenPresses && m_installedModel->filterOn()) {
                m_installedModel->setFilterOn(false);
                m_installedModel->resetModel();
            }
            if (m_pressCounter == 0 || m_pressCounter == kHiddenPresses)
                m_pressCounter = m_pressCounter == 0 ? 1 : 0;
        }
    }
    else if (watched == hiddenInstalledLabel) {
        m_pressCounter = m_pressCounter >= 1 && m_pressCounter <= 3 ? m_pressCounter + 1 : 0;
    }
    else {
        m_pressCounter = 0;
    }
    return QWidget::eventFilter(watched, event);
}

void UpdateFrame::diskMounted(bool mounted)
{
    if (!mounted)
        emptyUsbList();
    if (m_services != nullptr)
        m_services->sound->confirmBeep(false);
}

void UpdateFrame::tabWidgetChanged()
{
    if (tabWidget->currentWidget() == usbTab && m_usbModel->rowCount() == 0)
        on_usbSourceButton_clicked();
}

void UpdateFrame::installSelectionChanged()
{
    const bool any = installedView->selectionModel()->hasSelection();
    installedRemoveButton->setEnabled(any);
    installedNoneButton->setEnabled(any);
}

void UpdateFrame::usbSelectionChanged()
{
    usbInstallButton->setEnabled(usbView->selectionModel()->hasSelection());
}

void UpdateFrame::on_installedNoneButton_clicked()
{
    installedView->clearSelection();
}

void UpdateFrame::on_installedCloseButton_clicked()
{
    finish();
}

void UpdateFrame::on_usbCloseButton_clicked()
{
    finish();
}

void UpdateFrame::on_usbSourceButton_clicked()
{
    if (!chooseFolder)
        return;
    usbView->clearSelection();
    const QString chosen = chooseFolder();
    const QFileInfo folder(chosen);
    if (chosen.isEmpty() || !folder.isDir())
        return;
    QDir dir(folder.absoluteFilePath());
    dir.setNameFilters({ QStringLiteral("*.tqnpkg") });
    dir.setFilter(QDir::Files | QDir::Readable);
    dir.setSorting(QDir::Unsorted);
    UlvRpm::PackageList found(QUrl::fromLocalFile(folder.absoluteFilePath()).toEncoded().toStdString());
    for (const QFileInfo& file : dir.entryInfoList()) {
        Tqn::Result<UlvRpm::Package> package = m_packages->readPackageFile(file.absoluteFilePath());
        if (package) {
            found.add(*package);
            continue;
        }
        const int answer = Kit::MsgBox::warning(this, tr("Package Read Error"),
            tr("Package: %1 is damaged.").arg(file.fileName()), Kit::MsgBox::Ok, Kit::MsgBox::Cancel);
        if (answer == Kit::MsgBox::Cancel)
            return;
    }
    found.setInstalled(m_installedModel->packageList());
    m_usbModel->packageList() = found;
    m_usbModel->rebuildFilter();
    m_usbModel->resetModel();
}

void UpdateFrame::on_usbInstallButton_clicked()
{
    setConfirmMode(false);
    const std::vector<int> rows = selectedRows(usbView);
    if (rows.empty())
        return;
    m_packagesChanged = false;
    showLog();
    m_transaction = m_installedModel->packageList();
    const UlvRpm::PackageList& usb = m_usbModel->packageList();
    // The files to install lie in the USB list's folder.
    m_transaction.setSource(usb.source());
    bool ok = true;
    std::set<unsigned> reported;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const unsigned index = m_usbModel->realIndex(rows[i]);
        if (reported.count(index) != 0)
            continue;
        const UlvRpm::Text& name = usb[int(index)].name();
        for (std::size_t j = i + 1; j < rows.size(); ++j) {
            const unsigned other = m_usbModel->realIndex(rows[j]);
            const UlvRpm::Text& otherName = usb[int(other)].name();
            if ((!name && !otherName) || UlvRpm::sameName(name, otherName)) {
                ok = false;
                reported.insert(other);
                log(tr("Cannot install more than one version of package %1.").arg(displayText(name)));
                break;
            }
        }
    }
    // rpm refuses a package that is not newer than the one installed: it is said so here, before
    // any summary offers it.
    for (const int row : rows) {
        const UlvRpm::Package& package = usb[int(m_usbModel->realIndex(row))];
        if (!package.installed || !package.version() || !package.installed->version)
            continue;
        const int order = UlvRpm::compareVersions(*package.version(), *package.installed->version);
        if (order < 0)
            log(tr("Package %1 %2 is older than the installed version %3.")
                    .arg(displayText(package.name()), displayText(package.version()),
                        displayText(package.installed->version)));
        else if (order == 0)
            log(tr("Package %1 %2 is installed already.")
                    .arg(displayText(package.name()), displayText(package.version())));
        ok = ok && order > 0;
    }
    UlvRpm::PackageList install(usb.source());
    for (const int row : rows)
        install.add(usb[int(m_usbModel->realIndex(row))]);
    UlvRpm::CapabilityList unmet;
    UlvRpm::CapabilityList conflicts;
    m_transaction.merge(install, unmet, conflicts);
    m_packages->checkInstall(m_transaction, unmet, conflicts);
    const auto owner = [](const UlvRpm::Capability& entry, QString& name, QString& version) {
        name = entry.package ? displayText(entry.package->name()) : QString();
        version = entry.package ? displayText(entry.package->version()) : QString();
    };
    for (const UlvRpm::Capability& entry : unmet.items) {
        QString name;
        QString version;
        owner(entry, name, version);
        log(tr("Package %1 is required by %2 %3.").arg(displayText(entry.name), name, version));
        ok = false;
    }
    if (!conflicts.items.empty()) {
        for (const UlvRpm::Capability& entry : conflicts.items) {
            QString name;
            QString version;
            owner(entry, name, version);
            log(tr("Package %1 conflicts with %2 %3.").arg(displayText(entry.name), name, version));
        }
        log(QString());
        log(tr("Install aborted."));
        return;
    }
    if (!ok) {
        log(QString());
        log(tr("Install aborted."));
        return;
    }
    // The files are taken off the disk and checked now: what the summary lists is what installs,
    // also when the disk is pulled before the user confirms.
    if (const Tqn::Result<void> staged = m_packages->stageTransaction(m_transaction); !staged) {
        log(staged.message());
        log(QString());
        log(tr("Install aborted."));
        return;
    }
    writeSummary();
    setConfirmMode(true);
}

void UpdateFrame::on_installedRemoveButton_clicked()
{
    setConfirmMode(false);
    const std::vector<int> rows = selectedRows(installedView);
    if (rows.empty())
        return;
    m_packagesChanged = false;
    m_packages->discardStaged();
    m_transaction = m_installedModel->packageList();
    std::vector<int> indices;
    for (const int row : rows)
        indices.push_back(int(m_installedModel->realIndex(row)));
    UlvRpm::CapabilityList requiredBy;
    m_transaction.erasePackage(indices.data(), int(indices.size()), requiredBy);
    m_packages->checkRemove(m_transaction, requiredBy);
    showLog();
    if (!requiredBy.items.empty()) {
        for (const UlvRpm::Capability& entry : requiredBy.items)
            log(tr("Package %1 is required by %2.")
                    .arg(displayText(entry.name), entry.package ? displayText(entry.package->name()) : QString()));
        log(QString());
        log(tr("Remove aborted."));
        return;
    }
    writeSummary();
    setConfirmMode(true);
}

void UpdateFrame::writeSummary()
{
    log(tr("Software to be updated:"));
    log(QString());
    for (int i = 0; i < m_transaction.count(); ++i) {
        const UlvRpm::Package& package = m_transaction[i];
        if (package.status == UlvRpm::Package::NoAction)
            continue;
        const QString action = package.status == UlvRpm::Package::Remove ? tr("Remove")
            : package.installed                                          ? tr("Update")
                                                                         : tr("Install");
        log(QStringLiteral("  %1: %2 %3").arg(action, displayText(package.name()), displayText(package.version())));
    }
    log(QString());
    log(tr("Proceed?"));
}

void UpdateFrame::runTransaction()
{
    setConfirmMode(false);
    logProgressBar->setValue(0);
    logProgressBar->show();
    TransactionReport report;
    report.log = [this](const QString& line) { log(line); };
    report.progress = [this](int doneSteps, int total) {
        logProgressBar->setMaximum(total);
        logProgressBar->setValue(doneSteps);
    };
    const Tqn::Result<void> result = m_packages->runTransaction(m_transaction, report);
    m_transaction.clear();
    if (!result) {
        log(result.message());
    }
    else {
        m_packagesChanged = true;
    }
    m_rebootRequired = m_rebootRequired || m_packages->rebootRequired();
    // What is installed now, for the lists and the next transaction.
    m_installedModel->packageList().clear();
    readInstalled();
    m_usbModel->packageList().setInstalled(m_installedModel->packageList());
    m_usbModel->resetModel();
}

void UpdateFrame::on_logBackButton_clicked()
{
    if (m_confirm) {
        runTransaction();
        return;
    }
    // Also after a change: the lists show what is installed now.
    mainStack->setCurrentWidget(tabPage);
}

void UpdateFrame::on_logCloseButton_clicked()
{
    if (m_confirm || m_packagesChanged) {
        if (m_confirm)
            m_packages->discardStaged();
        setConfirmMode(false);
        mainStack->setCurrentWidget(tabPage);
        return;
    }
    finish();
}

void UpdateFrame::finish()
{
    if (!m_rebootRequired) {
        emit done();
        return;
    }
    QString folder;
    const bool disk = m_services != nullptr && m_services->devNotifier->isUsbDiskMounted(folder);
    const QString message
        = disk ? tr("A reboot is required.\nPlease remove the USB disk first.") : tr("A reboot is required.");
    if (Kit::MsgBox::information(this, tr("Reboot Required"), message, Kit::MsgBox::Cancel) != Kit::MsgBox::Ok)
        return;
    if (const Tqn::Result<void> rebooted = m_rebooter->reboot(); !rebooted) {
        Kit::MsgBox::critical(this, tr("Reboot Required"), rebooted.message(), Kit::MsgBox::Ok);
        return;
    }
    emit done();
}

} // namespace Manager
