/*
 * Keeps no state of its own: load is empty, save succeeds at once and isModified is false, so
 * SetupFrame asks no question about it.
 */
#include "settings/PlaceholderSettingsWidget.h"

namespace Field {

PlaceholderSettingsWidget::PlaceholderSettingsWidget(QWidget* parent)
    : AbstractSettingsWidget(parent)
{
}

PlaceholderSettingsWidget::~PlaceholderSettingsWidget() = default;

void PlaceholderSettingsWidget::load() { }

bool PlaceholderSettingsWidget::save()
{
    return true;
}

bool PlaceholderSettingsWidget::isModified()
{
    return false;
}

} // namespace Field
