#include "network/TestProfileCifsDlg.h"

#include "client/ServiceProxies.h"
#include "devicehost/config/AppNetProfile.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpacerItem>
#include <QtWidgets/QVBoxLayout>

#include <cerrno>
#include <cstdint>

namespace Manager {

namespace {

constexpr int kTestWidth = 562;
constexpr int kTestHeight = 287;
constexpr QSize kTestButtonSize(100, 48);

QString testText(const char* source)
{
    return QCoreApplication::translate("TestProfileCifsDlg", source);
}

QString testedText(const char16_t* value)
{
    return value ? QString::fromUtf16(value) : QString();
}

} // namespace

TestProfileCifsDlg::TestProfileCifsDlg(
    QWidget* parent, Tqn::Ipc::ServiceProxies* services, const TqnSD::AppNetProfileCifs* profile)
    : Kit::Dialog(parent)
    , m_services(services)
    , m_profile(profile)
{
    setupUi();
}

TestProfileCifsDlg::~TestProfileCifsDlg() = default;

void TestProfileCifsDlg::setupUi()
{
    setObjectName(QStringLiteral("TestProfileCifsDlgClass"));
    resize(kTestWidth, kTestHeight);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    cifsTestGroup = new QGroupBox(this);
    cifsTestGroup->setObjectName(QStringLiteral("cifsTestGroup"));
    outer->addWidget(cifsTestGroup);
    auto* groupLayout = new QVBoxLayout(cifsTestGroup);
    logEdit = new QPlainTextEdit(cifsTestGroup);
    logEdit->setObjectName(QStringLiteral("logEdit"));
    logEdit->setReadOnly(true);
    logEdit->setFocusPolicy(Qt::NoFocus);
    groupLayout->addWidget(logEdit);
    auto* row = new QHBoxLayout;
    row->addItem(new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    okButton = new QPushButton(cifsTestGroup);
    okButton->setObjectName(QStringLiteral("okButton"));
    okButton->setMinimumSize(kTestButtonSize);
    row->addWidget(okButton);
    groupLayout->addLayout(row);
    retranslateUi();
    QMetaObject::connectSlotsByName(this);
}

void TestProfileCifsDlg::retranslateUi()
{
    cifsTestGroup->setTitle(testText("Cifs Connection Test"));
    okButton->setText(m_running ? testText("Cancel") : testText("Ok"));
}

void TestProfileCifsDlg::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    Kit::Dialog::changeEvent(event);
}

QStringList TestProfileCifsDlg::logLines() const
{
    return logEdit->toPlainText().split(QLatin1Char('\n'));
}

void TestProfileCifsDlg::log(const QString& line)
{
    logEdit->appendPlainText(line);
}

void TestProfileCifsDlg::errorBeep()
{
    if (m_services && !m_services->sound->isLocked())
        m_services->sound->errorBeep(false);
}

void TestProfileCifsDlg::confirmBeep()
{
    if (m_services && !m_services->sound->isLocked())
        m_services->sound->confirmBeep(false);
}

int TestProfileCifsDlg::exec()
{
    startTest();
    return Kit::Dialog::exec();
}

void TestProfileCifsDlg::startTest()
{
    m_running = true;
    retranslateUi();
    if (!m_services || !m_profile) {
        stopTest();
        return;
    }
    if (m_services->devNotifier->netItfsConnected() <= 0) {
        log(testText("Connect a network."));
        return;
    }
    if (!startMount())
        stopTest();
}

bool TestProfileCifsDlg::startMount()
{
    if (m_services->cifsMount->startMountProfile(*m_profile)) {
        log(testText("Mounting . . ."));
        return true;
    }
    const Tqn::Ipc::NetMntError error = m_services->cifsMount->getError();
    if (error == Tqn::Ipc::kMountAlreadyMounted) {
        log(testText("The share is already (being) mounted."));
    }
    else if (error == Tqn::Ipc::kMountNoNetwork) {
        log(testText("No network connection."));
        errorBeep();
    }
    else {
        log(testText("Internal error: %1.").arg(error));
        errorBeep();
    }
    return false;
}

void TestProfileCifsDlg::stopTest()
{
    m_running = false;
    okButton->setText(testText("Ok"));
    if (m_services)
        m_services->cifsMount->startUnmount();
}

void TestProfileCifsDlg::netItfEvent(int, uchar, uchar newState, uchar, int itfsUp)
{
    if (!m_running)
        return;
    switch (newState) {
    case 1:
        if (itfsUp <= 1)
            log(testText("Connecting to network."));
        break;
    case 2:
        if (itfsUp <= 1)
            log(testText("Authenticating to network."));
        break;
    case 3:
        if (itfsUp <= 1) {
            log(testText("Network connected."));
            log(QString());
            if (!startMount())
                stopTest();
        }
        break;
    default:
        if (itfsUp <= 0) {
            log(testText("Network connection lost."));
            errorBeep();
            stopTest();
        }
        break;
    }
}

void TestProfileCifsDlg::netMntEvent(const QString&, uchar state, uchar result, int systemError)
{
    if (!m_running)
        return;
    switch (state) {
    case 0:
        showMountResult(result, systemError);
        stopTest();
        break;
    case 1:
        log(testText("Finding server: %1.").arg(testedText(m_profile->host())));
        break;
    case 2:
        log(testText("Mounting Share: %1.").arg(testedText(m_profile->share())));
        break;
    case 3:
        log(testText("Mount SUCCEEDED."));
        log(QString());
        confirmBeep();
        m_services->cifsMount->startUnmount();
        break;
    case 4:
        log(testText("Unmounting . . ."));
        break;
    default:
        log(testText("Internal error (mnt event)."));
        errorBeep();
        stopTest();
        break;
    }
}

void TestProfileCifsDlg::showMountResult(int result, int systemError)
{
    const QString host = testedText(m_profile->host());
    const QString share = testedText(m_profile->share());
    switch (result) {
    case 0:
        log(testText("Share \"%1\" unmounted.").arg(share));
        break;
    case 1:
        log(testText("Share \"%1\" is already mounted.").arg(share));
        break;
    case 2:
        log(testText("Network is not connected."));
        break;
    case 3:
        log(testText("Share \"%1\"is not mounted.").arg(share));
        break;
    case 4:
        log(testText("No such profile: \"%1\".").arg(host));
        break;
    case 5:
        log(testText("Cannot contact a DNS server."));
        break;
    case 6:
        log(testText("Cannot find server: %1.").arg(host));
        break;
    case 7:
        log(testText("Server \"%1\" is unreachable.").arg(host));
        break;
    case 8:
        log(testText("Connection refused by server \"%1\".").arg(host));
        break;
    case 9:
        log(testText("Authentication failed, check login/password."));
        break;
    case 10:
        log(testText("No such share exists on server \"%1\".").arg(host));
        break;
    case 11:
        log(testText("Share \"%1\" found, but no write access.").arg(share));
        break;
    case 12:
        log(testText("Cannot create \"%1\" in share \"%2\".").arg(testedText(m_profile->subDir()), share));
        break;
    case 13:
        log(testText("No response from server \"%1\", timeout.").arg(host));
        break;
    case 14:
        // The host could not start its mount program at all (the system's error, negated):
        // nothing reached the server, so no address is to blame.
        if (systemError == -ENOENT)
            log(testText("The program that mounts network shares (mount.cifs) is not installed on this device. "
                         "Contact your dealer."));
        else if (systemError < 0)
            log(testText("The program that mounts network shares (mount.cifs) cannot be started (system error "
                         "%1). Contact your dealer.")
                    .arg(-int64_t(systemError)));
        else
            log(testText("System error %1, (malformed IP address?).").arg(systemError));
        break;
    default:
        log(testText("Unknown error: %1, contact your dealer.").arg(result));
        break;
    }
    if (result == 0)
        confirmBeep();
    else
        errorBeep();
}

void TestProfileCifsDlg::on_okButton_clicked()
{
    if (!m_running) {
        accept();
        return;
    }
    m_running = false;
    if (m_services) {
        if (m_services->devNotifier->netItfsConnected() < 1 || m_services->cifsMount->getMountState() != 0)
            log(testText("Mount cancelled."));
        m_services->cifsMount->startUnmount();
    }
    okButton->setText(testText("Ok"));
    confirmBeep();
}

} // namespace Manager
