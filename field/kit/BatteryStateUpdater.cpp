#include "kit/BatteryStateUpdater.h"

#include "client/Proxies.h"
#include "client/ServiceProxies.h"

#include <QtCore/QTimer>
#include <QtWidgets/QGraphicsOpacityEffect>
#include <QtWidgets/QProgressBar>

namespace TracelonApplication {

BatteryStateUpdater::BatteryStateUpdater(QProgressBar* progressBar, QObject* parent, Tqn::Ipc::ServiceProxies* proxies)
    : QObject(parent)
    , services(proxies)
    , bar(progressBar)
    , parentObject(parent)
    , timer(new QTimer(this))
{
    timer->setInterval(kFlashIntervalMs);
    if (services != nullptr && services->power)
        connect(services->power.get(), &Tqn::Ipc::Power::batChanged, this, &BatteryStateUpdater::onBatteryChanged,
            Qt::QueuedConnection);
    connect(timer, &QTimer::timeout, this, &BatteryStateUpdater::flash);
}

void BatteryStateUpdater::onBatteryChanged(ushort mode, ushort percent, ushort /*voltage*/)
{
    if (!bar.isNull()) {
        if (mode == Full) {
            bar->setMaximum(0); // the busy indicator
        }
        else {
            bar->setMaximum(100);
            bar->setValue(percent);
        }
    }
    if (mode == Low) {
        if (!timer->isActive())
            timer->start();
        if (services != nullptr && services->sound)
            services->sound->batteryWarnBeepOn(false);
        return;
    }
    if (timer->isActive())
        timer->stop();
    showDimmed(false);
    if (services != nullptr && services->sound)
        services->sound->batteryWarnBeepOff(false);
}

void BatteryStateUpdater::flash()
{
    showDimmed(!dimmed);
}

void BatteryStateUpdater::showDimmed(bool on)
{
    dimmed = on;
    if (bar.isNull())
        return;
    if (on) {
        auto* effect = new QGraphicsOpacityEffect(bar);
        effect->setOpacity(0.3);
        bar->setGraphicsEffect(effect);
    }
    else if (bar->graphicsEffect() != nullptr) {
        bar->setGraphicsEffect(nullptr);
    }
}

} // namespace TracelonApplication
