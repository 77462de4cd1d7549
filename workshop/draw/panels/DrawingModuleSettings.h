#pragma once
// The Draw module's settings: the workshop's settings in the group "DrawingModule" and one
// sub-group per class or host. Made for each read or write and dropped afterwards.

#include <QtCore/QSettings>
#include <QtCore/QString>

namespace DrawingModule {

class DrawingModuleSettings : public QSettings {
public:
    explicit DrawingModuleSettings(const QString& subGroup);
    ~DrawingModuleSettings() override;
};

} // namespace DrawingModule
