#include "kit/BatteryStateUpdater.h"

#include "client/Proxies.h"
#include "client/ServiceProxies.h"

#include <QtCore/QTimer>
#include <QtWidgets/QGraphicsOpacityEffect>
#include <QtWidgets/QProgressBar>

namespace Kit {

namespace TracelonApplication {

BatteryStateUpdater::BatteryStateUpdater(QProgressBar* progressBar, QObject* parent, Tqn::Ipc::ServiceProxies* proxies)
    : QObject(parent)
    , m_services(proxies)
    , m_bar(progressBar)
    , m_parentObject(parent)
    , m_timer(new QTimer(this))
{
    m_timer->setInterval(kFlashIntervalMs);
    if (m_services != nullptr && m_services->power)
        connect(m_services->power.get(), &Tqn::Ipc::Power::batChanged, this, &BatteryStateUpdater::onBatteryChanged,
            Qt::QueuedConnection);
    connect(m_timer, &QTimer::timeout, this, &BatteryStateUpdater::flash);
}

void BatteryStateUpdater::onBatteryChanged(ushort mode, ushort percent, ushort /*voltage*/)
{
    if (!m_bar.isNull()) {
        if (mode == Full) {
            m_bar->setMaximum(0); // the busy indicator
        }
        else {
            m_bar->setMaximum(100);
            m_bar->setValue(percent);
        }
    }
    if (mode == Low) {
        if (!m_timer->isActive())
            m_timer->start();
        if (m_services != nullptr && m_services->sound)
            m_services->sound->batteryWarnBeepOn(false);
        return;
    }
    if (m_timer->isActive())
        m_timer->stop();
    showDimmed(false);
    if (m_services != nullptr && m_services->sound)
        m_services->sound->batteryWarnBeepOff(false);
}

void BatteryStateUpdater::flash()
{
    showDimmed(!m_dimmed);
}

void BatteryStateUpdater::showDimmed(bool on)
{
    m_dimmed = on;
    if (m_bar.isNull())
        return;
    if (on) {
        auto* effect = new QGraphicsOpacityEffect(m_bar);
        effect->setOpacity(0.3);
        m_bar->setGraphicsEffect(effect);
    }
    else if (m_bar->graphicsEffect() != nullptr) {
        m_bar->setGraphicsEffect(nullptr);
    }
}

} // namespace TracelonApplication

} // namespace Kit
