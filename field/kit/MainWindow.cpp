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

namespace TracelonApplication {

MainWindow::MainWindow(Tqn::Ipc::ServiceProxies* proxies, QTranslator* programTranslator)
    : QMainWindow(nullptr)
    , services(proxies)
    , translator(programTranslator)
{
}

void MainWindow::initMainWindow(QProgressBar* batteryBar, QAbstractButton* flipButton)
{
    if (services != nullptr && services->devNotifier)
        connect(services->devNotifier.get(), &Tqn::Ipc::DevNotifier::mouseEvent, this, &MainWindow::onMouseEvent);
    setWindowIcon(QIcon(QStringLiteral(":/images/Tracelon.png")));
    if (flipButton != nullptr)
        connect(flipButton, &QAbstractButton::clicked, this, &MainWindow::onFlipScreen);
    if (services != nullptr && services->settings) {
        vncActive = services->settings->getVncSupport();
        // Only read: orientation is the host's and the display start-up's business.
        if (!vncActive)
            (void)services->settings->getScreenFlipped();
    }
    batteryUpdater = new BatteryStateUpdater(batteryBar, this, services);
}

void MainWindow::onUpdateLanguage(QString language)
{
    QString chosen = language;
    if (translator == nullptr || !installLanguage(*translator, language))
        chosen = QStringLiteral("English");
    if (services == nullptr)
        return;
    const int32_t entry = Tqn::Ipc::requestInt(Tqn::Ipc::wireId(Tqn::Ipc::ProgramListMsg::OwnEntry));
    (void)Tqn::Ipc::setProgramLanguage(services->appConfigList, entry, chosen);
}

void MainWindow::onFlipScreen()
{
    if (vncActive) {
        MsgBox::warning(this, tr("Flip Screen"), tr("Cannot flip the screen while Vnc support is active."), QString(),
            QString(), QString(), 0, -1);
        return;
    }
    if (services != nullptr && services->settings)
        (void)services->settings->getScreenFlipped();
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
