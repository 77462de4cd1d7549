#pragma once
// The stand-in for a settings page that is not built yet: it shows nothing, loads nothing, is
// never modified and always lets the screen go on.

#include "settings/AbstractSettingsWidget.h"

namespace Field {

class PlaceholderSettingsWidget : public AbstractSettingsWidget {
    Q_OBJECT
public:
    explicit PlaceholderSettingsWidget(QWidget* parent = nullptr);
    ~PlaceholderSettingsWidget() override;

    void load() override;
    bool save() override;
    bool isModified() override;
};

} // namespace Field
