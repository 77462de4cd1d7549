/*
 * Opens two nested settings groups for the object's lifetime, so that keys are read and written
 * relative to the sub-group.
 */
#include "workshop/draw/panels/DrawingModuleSettings.h"

#include "workshop/draw/panels/DrawPanelKeys.h"

namespace DrawingModule {

DrawingModuleSettings::DrawingModuleSettings(const QString& subGroup)
{
    beginGroup(QLatin1String(Workshop::Keys::Draw::kGroupDrawing));
    beginGroup(subGroup);
}

// One endGroup for each beginGroup of the constructor; this body runs before the QSettings
// destructor.
DrawingModuleSettings::~DrawingModuleSettings()
{
    endGroup();
    endGroup();
}

} // namespace DrawingModule
