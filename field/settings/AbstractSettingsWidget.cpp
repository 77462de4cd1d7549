/*
 * Gives pages harmless defaults for everything but load, save and isModified: the proxies pointer
 * is kept, reset and Back do nothing.
 */
#include "settings/AbstractSettingsWidget.h"

namespace Field {

AbstractSettingsWidget::AbstractSettingsWidget(QWidget* parent)
    : QWidget(parent)
{
}

AbstractSettingsWidget::~AbstractSettingsWidget() = default;

void AbstractSettingsWidget::setServiceProxies(Tqn::Ipc::ServiceProxies* proxies)
{
    m_proxies = proxies;
}

void AbstractSettingsWidget::resetPage() { }

void AbstractSettingsWidget::onBackButtonClicked() { }

} // namespace Field
