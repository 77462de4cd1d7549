#include "workshop/draw/panels/DrawingModuleSettings.h"

#include "workshop/core/settings/Keys.h"

namespace DrawingModule {

DrawingModuleSettings::DrawingModuleSettings(const QString& subGroup)
{
    beginGroup(QLatin1String(Host::Keys::kGroupDrawing));
    beginGroup(subGroup);
}

DrawingModuleSettings::~DrawingModuleSettings()
{
    endGroup();
    endGroup();
}

} // namespace DrawingModule
