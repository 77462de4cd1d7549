#include "manager/TracelonConfig.h"

#include "manager/AboutFrame.h"
#include "manager/AppTable.h"
#include "manager/DefaultSettings.h"
#include "manager/FormHelpers.h"
#include "manager/ManagerIdentity.h"
#include "manager/SetupFrame.h"
#include "manager/calibration/CalibrationDlg.h"
#include "network/NetworkFrame.h"
#include "packages/PackageManager.h"
#include "packages/RpmPackageManager.h"
#include "packages/UpdateFrame.h"
#include "remote/RemoteListener.h"
#include "smartpen/BlueToothCfgFrame.h"
#include "smartpen/SmartPenUpdateFrame.h"

#include "base/files/LogFile.h"
#include "client/Proxies.h"
#include "client/ServiceClient.h"
#include "client/ServiceProxies.h"
#include "ipc/MessageIds.h"
#include "kit/PopupMenu.h"
#include "kit/RootFrames.h"
#include "kit/TouchWidgets.h"
#include "kit/TracelonApp.h"
#include "measurement/calibration/MsrCalib.h"
#include "measurement/calibration/MsrPen.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtGui/QCloseEvent>
#include <QtGui/QIcon>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpacerItem>
#include <QtWidgets/QTableView>
#include <QtWidgets/QVBoxLayout>

namespace Manager {

namespace {

constexpr int kWindowWidth = 800;
constexpr int kWindowHeight = 600;
constexpr int kButtonHeight = 48;
constexpr int kBatteryWidth = 160;
constexpr QSize kTitlePictureSize(146, 30);

QString windowText(const char* text)
{
    return QCoreApplication::translate("TracelonConfigClass", text);
}

// A page of the stack: a plain widget without margins that holds one frame.
QWidget* pageHolding(Kit::MainRootFrame* stack, const char* name, QWidget* frame)
{
    auto* page = new QWidget;
    page->setObjectName(QString::fromLatin1(name));
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    frame->setParent(page);
    layout->addWidget(frame);
    stack->addWidget(page);
    return page;
}

// Remote operation as the manager's store configures it.
RemoteSettings remoteOperationSettings()
{
    RemoteSettings settings;
    settings.enabled = storedSetting(SettingKey::RemoteOperation).toBool();
    settings.address = storedSetting(SettingKey::RemoteOperationAddress).toString();
    settings.factoryCalibration = storedSetting(SettingKey::RemoteOperationFactoryCalibration).toBool();
    bool ok = false;
    const int port = storedSetting(SettingKey::RemoteOperationPort).toInt(&ok);
    if (ok && port > 0 && port <= 65535)
        settings.port = uint16_t(port);
    else
        settings.enabled = false;
    return settings;
}

} // namespace

void TracelonConfigForm::setupUi(QMainWindow* window)
{
    if (window->objectName().isEmpty())
        window->setObjectName(QStringLiteral("TracelonConfigClass"));
    window->resize(kWindowWidth, kWindowHeight);
    centralWidget = named<QWidget>(window, "centralWidget");
    gridLayout = new QGridLayout(centralWidget);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setSpacing(0);
    gridLayout->setContentsMargins(0, 0, 0, 0);

    QFont bold;
    bold.setBold(true);
    topBar = named<Kit::TopRootFrame>(centralWidget, "topBar");
    topBar->setFrameShape(QFrame::StyledPanel);
    topBar->setFrameShadow(QFrame::Raised);
    horizontalLayout = new QHBoxLayout(topBar);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(2);
    horizontalLayout->setContentsMargins(0, 0, 0, 0);
    curCmdLabel = named<QLabel>(topBar, "curCmdLabel");
    curCmdLabel->setFont(bold);
    curSubCmdLabel = named<QLabel>(topBar, "curSubCmdLabel");
    curSubCmdLabel->setFont(bold);
    horizontalLayout->addWidget(curCmdLabel);
    horizontalLayout->addWidget(curSubCmdLabel);
    horizontalLayout->addItem(new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    batteryBar = named<QProgressBar>(topBar, "batteryBar");
    batteryBar->setFixedWidth(kBatteryWidth);
    QFont small = batteryBar->font();
    small.setPointSize(10);
    batteryBar->setFont(small);
    batteryBar->setValue(100);
    horizontalLayout->addWidget(batteryBar);
    horizontalLayout->addItem(new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    dateTimeField = named<Kit::DateTimeField>(topBar, "dateTimeField");
    horizontalLayout->addWidget(dateTimeField);
    flipScreenButton = named<QPushButton>(topBar, "flipScreenButton");
    flipScreenButton->setFlat(true);
    flipScreenButton->setFixedSize(kTitlePictureSize);
    flipScreenButton->setIconSize(kTitlePictureSize);
    horizontalLayout->addWidget(flipScreenButton);
    gridLayout->addWidget(topBar, 0, 0, 1, 2);

    mainStack = named<Kit::MainRootFrame>(centralWidget, "mainStack");
    mainStack->setAutoFillBackground(true);
    networkFrame = new NetworkFrame;
    networkFrame->setObjectName(QStringLiteral("networkFrame"));
    networkPage = pageHolding(mainStack, "networkPage", networkFrame);
    appTableView = new AppTableFrame;
    appTableView->setObjectName(QStringLiteral("appTableView"));
    mainPage = pageHolding(mainStack, "mainPage", appTableView);
    setupFrame = new SetupFrame;
    setupFrame->setObjectName(QStringLiteral("setupFrame"));
    setupPage = pageHolding(mainStack, "setupPage", setupFrame);
    aboutFrame = new AboutFrame;
    aboutFrame->setObjectName(QStringLiteral("aboutFrame"));
    aboutPage = pageHolding(mainStack, "aboutPage", aboutFrame);
    blueToothFrame = new BlueToothCfgFrame;
    blueToothFrame->setObjectName(QStringLiteral("blueToothFrame"));
    blueToothPage = pageHolding(mainStack, "blueToothPage", blueToothFrame);
    updateFrame = new UpdateFrame(configuredPackageManager(), configuredRebooter());
    updateFrame->setObjectName(QStringLiteral("updateFrame"));
    updatePage = pageHolding(mainStack, "updatePage", updateFrame);
    smartPenUpdateFrame = new SmartPenUpdateFrame;
    smartPenUpdateFrame->setObjectName(QStringLiteral("smartPenUpdateFrame"));
    smartPenUpdatePage = pageHolding(mainStack, "smartPenUpdatePage", smartPenUpdateFrame);
    gridLayout->addWidget(mainStack, 1, 0);

    buttonFrame = named<Kit::ButtonRootFrame>(centralWidget, "buttonFrame");
    buttonFrame->setFont(bold);
    verticalLayout = new QVBoxLayout(buttonFrame);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(2);
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    const auto button = [this](const char* name, bool checkable) {
        auto* b = named<QPushButton>(buttonFrame, name);
        b->setMinimumHeight(kButtonHeight);
        b->setCheckable(checkable);
        verticalLayout->addWidget(b);
        return b;
    };
    setupButton = button("setupButton", true);
    updateButton = button("updateButton", true);
    networkButton = button("networkButton", true);
    blueToothButton = button("blueToothButton", true);
    widget = named<Kit::ButtonFiller>(buttonFrame, "widget");
    widget->setAutoFillBackground(true);
    widget->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    verticalLayout->addWidget(widget);
    exitButton = button("exitButton", false);
    aboutButton = button("aboutButton", true);
    gridLayout->addWidget(buttonFrame, 1, 1);

    window->setCentralWidget(centralWidget);
    retranslateUi(window);
    QMetaObject::connectSlotsByName(window);
}

void TracelonConfigForm::retranslateUi(QMainWindow* window)
{
    window->setWindowTitle(windowText("Manager"));
    curCmdLabel->setText(windowText("Manager:"));
    setupButton->setText(windowText("Setup"));
    updateButton->setText(windowText("Update"));
    networkButton->setText(windowText("Network"));
    blueToothButton->setText(windowText("BlueTooth"));
    exitButton->setText(windowText("Exit"));
    aboutButton->setText(windowText("About"));
}

TracelonConfig::TracelonConfig(Tqn::Ipc::ServiceProxies* services, QTranslator* translator, ManagerHooks hooks)
    : MainWindow(services, translator)
    , m_hooks(std::move(hooks))
{
    m_ui.setupUi(this);
    initMainWindow(m_ui.batteryBar, m_ui.flipScreenButton);
    readDateFormat();

    Tqn::Ipc::Encoders& encoders = *m_services->encoders;
    m_ui.aboutFrame->form().serialValLabel->setText(encoders.calibrationName());
    m_ui.aboutFrame->form().versionLabel->setText(Identity::applicationVersion());
    QString hostVersion;
    QString hostRelease;
    (void)m_services->version->programVersion(hostVersion, hostRelease);
    m_ui.aboutFrame->form().supervisorVersionLabel->setText(hostVersion + QLatin1Char(' ') + hostRelease);
    m_ui.flipScreenButton->setIcon(QIcon(QStringLiteral(":/images/%1Title.png").arg(softwareSupplier())));
    (void)encoders.clearDeviceFlags();

    m_ui.mainStack->setCurrentWidget(m_ui.mainPage);
    m_ui.updateButton->setVisible(true);
    m_ui.setupFrame->setServices(m_services);
    m_ui.networkFrame->setServices(m_services);
    if (m_hooks.packageManager)
        m_ui.updateFrame->setBackends(m_hooks.packageManager(), m_hooks.rebooter ? m_hooks.rebooter() : nullptr);
    m_ui.updateFrame->setServices(m_services);
    m_ui.blueToothFrame->setServices(m_services);
    m_ui.smartPenUpdateFrame->setServices(m_services);
    m_ui.appTableView->setServices(m_services);

    m_appTableModel = new AppTableModel(m_services, this);
    connect(m_appTableModel, &AppTableModel::languageChanged, this, &TracelonConfig::applyOwnLanguage);
    m_ui.appTableView->setModel(m_appTableModel);

    connect(m_ui.aboutFrame, &AboutFrame::okClicked, this, &TracelonConfig::showMainPage);
    connect(m_ui.networkFrame, &NetworkFrame::done, this, &TracelonConfig::showMainPage);
    connect(m_ui.setupFrame, &SetupFrame::done, this, &TracelonConfig::showMainPage);
    connect(m_ui.setupFrame, &SetupFrame::calibScreen, this, qOverload<>(&TracelonConfig::onCalibrateScreen));
    connect(
        m_services->temperature.get(), &Tqn::Ipc::Temperature::tempUpdate, m_ui.setupFrame, &SetupFrame::tempUpdate);
    connect(m_ui.updateFrame, &UpdateFrame::done, this, &TracelonConfig::showMainPage);
    connect(m_ui.blueToothFrame, &BlueToothCfgFrame::done, this, &TracelonConfig::showMainPage);
    connect(m_ui.blueToothFrame, &BlueToothCfgFrame::showSmartPenPage, this, &TracelonConfig::showSmartPenPage);
    connect(m_ui.smartPenUpdateFrame, &SmartPenUpdateFrame::done, this, &TracelonConfig::on_blueToothButton_clicked);
    connect(m_ui.smartPenUpdateFrame, &SmartPenUpdateFrame::nameChanged, m_ui.blueToothFrame,
        &BlueToothCfgFrame::nameChanged);
    connect(&encoders, &Tqn::Ipc::Encoders::encLimitAlarm, this, &TracelonConfig::encLimitAlarm);

    (void)Tqn::LogFile::instance().open(m_services->settings->getLogFilePath());

    m_remote = std::make_unique<RemoteListener>(
        m_services, this, remoteOperationSettings(), [this] { return currentPage() == m_ui.mainPage; });
}

TracelonConfig::~TracelonConfig() = default;

QWidget* TracelonConfig::currentPage() const
{
    return m_ui.mainStack->currentWidget();
}

void TracelonConfig::readDateFormat()
{
    m_ui.dateTimeField->m_euDateFormat = m_services->settings->getEuDateFormat();
    // The format is chosen on the Setup page, not in the clock's dialog.
    m_ui.dateTimeField->m_formatSelectable = false;
    m_ui.dateTimeField->tick();
}

void TracelonConfig::applyOwnLanguage(const QString& language)
{
    if (m_translator)
        (void)Kit::TracelonApplication::installLanguage(*m_translator, language);
}

void TracelonConfig::showPage(QWidget* page, const char* title)
{
    m_ui.curSubCmdLabel->setText(windowText(title));
    m_ui.buttonFrame->setEnabled(false);
    m_ui.mainStack->setCurrentWidget(page);
}

void TracelonConfig::on_aboutButton_clicked()
{
    m_ui.aboutFrame->refresh();
    showPage(m_ui.aboutPage, "About");
}

void TracelonConfig::on_setupButton_clicked()
{
    showPage(m_ui.setupPage, "Setup");
    m_ui.setupFrame->start();
}

void TracelonConfig::on_networkButton_clicked()
{
    showPage(m_ui.networkPage, "Network");
    m_ui.networkFrame->activate();
}

void TracelonConfig::on_blueToothButton_clicked()
{
    showPage(m_ui.blueToothPage, "BlueTooth");
    m_ui.blueToothFrame->activate();
}

void TracelonConfig::showSmartPenPage()
{
    showPage(m_ui.smartPenUpdatePage, "SmartPen");
    m_ui.smartPenUpdateFrame->preparePage();
}

void TracelonConfig::on_updateButton_clicked()
{
    showPage(m_ui.updatePage, "Update");
}

void TracelonConfig::on_exitButton_clicked()
{
    QCoreApplication::exit(0);
}

void TracelonConfig::showMainPage()
{
    AboutFrame* about = m_ui.aboutFrame;
    if (currentPage() == m_ui.aboutPage && about->dealerCalibrationRequested()) {
        about->clearGesture();
        enterDealerCalibration();
        about->clearGesture();
        about->form().serialValLabel->setText(m_services->encoders->calibrationName());
    }
    else {
        if (currentPage() == m_ui.setupPage)
            readDateFormat();
        m_ui.curSubCmdLabel->clear();
        m_ui.buttonFrame->setEnabled(true);
        m_ui.mainStack->setCurrentWidget(m_ui.mainPage);
    }
    for (QPushButton* button :
        { m_ui.setupButton, m_ui.updateButton, m_ui.networkButton, m_ui.blueToothButton, m_ui.aboutButton })
        button->setChecked(false);
}

void TracelonConfig::enterDealerCalibration()
{
    CalibrationEntrySteps steps;
    steps.choose = [this] {
        return m_hooks.chooseCalibration ? m_hooks.chooseCalibration(*this) : chooseCalibrationTask(m_services, this);
    };
    steps.run = [this] {
        return m_hooks.runDealerCalibration ? m_hooks.runDealerCalibration(*this)
                                            : runCalibrationDialog(m_services, this);
    };
    if (runCalibrationEntry(*m_services->encoders, steps))
        close();
}

void TracelonConfig::encLimitAlarm(bool on)
{
    if (on)
        m_services->sound->alarmBeepOn();
    else
        m_services->sound->alarmBeepOff();
}

void TracelonConfig::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        m_ui.retranslateUi(this);
    MainWindow::changeEvent(event);
}

void TracelonConfig::closeEvent(QCloseEvent* event)
{
    m_ui.appTableView->view()->setCurrentIndex(QModelIndex());
    m_ui.appTableView->view()->setModel(nullptr);
    MainWindow::closeEvent(event);
    QCoreApplication::exit(0);
}

} // namespace Manager
