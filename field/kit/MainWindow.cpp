#include "kit/MainWindow.h"

#include "kit/BatteryStateUpdater.h"
#include "kit/MsgBox.h"
#include "kit/ScreenCalib.h"
#include "kit/TracelonApp.h"

#include "client/Proxies.h"
#include "client/ServiceClient.h"
#include "client/ServiceProxies.h"
#include "ipc/MessageIds.h"

#include <QtCore/QTranslator>
#include <QtGui/QIcon>
#include <QtWidgets/QAbstractButton>

namespace Kit {

namespace TracelonApplication {

MainWindow::MainWindow(Tqn::Ipc::ServiceProxies* proxies, QTranslator* programTranslator)
    : QMainWindow(nullptr)
    , m_services(proxies)
    , m_translator(programTranslator)
{
}

void MainWindow::initMainWindow(QProgressBar* batteryBar, QAbstractButton* flipButton)
{
    if (m_services != nullptr && m_services->devNotifier)
        connect(m_services->devNotifier.get(), &Tqn::Ipc::DevNotifier::mouseEvent, this, &MainWindow::onMouseEvent);
    setWindowIcon(QIcon(QStringLiteral(":/images/Tracelon.png")));
    if (flipButton != nullptr)
        connect(flipButton, &QAbstractButton::clicked, this, &MainWindow::onFlipScreen);
    if (m_services != nullptr && m_services->settings) {
        m_vncActive = m_services->settings->getVncSupport();
        // Only read: orientation is the host's and the display start-up's business.
        if (!m_vncActive)
            (void)m_services->settings->getScreenFlipped();
    }
    m_batteryUpdater = new BatteryStateUpdater(batteryBar, this, m_services);
}

void MainWindow::onUpdateLanguage(QString language)
{
    QString chosen = language;
    if (m_translator == nullptr || !installLanguage(*m_translator, language))
        chosen = QStringLiteral("English");
    if (m_services == nullptr)
        return;
    const int32_t entry = Tqn::Ipc::requestInt(Tqn::Ipc::ProgramListMsg::OwnEntry);
    (void)Tqn::Ipc::setProgramLanguage(m_services->appConfigList, entry, chosen);
}

void MainWindow::onFlipScreen()
{
    if (m_vncActive) {
        MsgBox::warning(this, tr("Flip Screen"), tr("Cannot flip the screen while Vnc support is active."), QString(),
            QString(), QString(), 0, -1);
        return;
    }
    if (m_services != nullptr && m_services->settings)
        (void)m_services->settings->getScreenFlipped();
}

void MainWindow::onMouseEvent(bool /*present*/) { }

void MainWindow::onCalibrateScreen(bool notYetCalibrated)
{
    ScreenCalib::calibrateScreen(notYetCalibrated);
}

void MainWindow::onCalibrateScreen()
{
    onCalibrateScreen(false);
}

} // namespace TracelonApplication

} // namespace Kit
