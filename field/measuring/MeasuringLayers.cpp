/*
 * Appends a layer to a measurement and gives it its properties, or a numbered name when its index
 * has none.
 */
#include "measuring/MeasuringLayers.h"

#include "measuring/LayerNames.h"

#include "core/DeviceFolders.h"

#include "measurement/MsrDataModel.h"
#include "measurement/MsrLayer.h"

#include <QtCore/QString>

namespace FieldMeasuring {

TqnSD::MsrLayer& addMeasuringLayer(TqnSD::MsrDataModel& model)
{
    (void)model.closeLastPoly();
    TqnSD::MsrLayer* layer = model.layers().addLayer(u"");
    // The new layer is the last: a third layer has index 2 and, without an entry, the name "2".
    const int32_t index = model.layers().count() - 1;
    if (!FieldCore::applyLayerProperty(index, *layer)) {
        const QString name = QString::number(index);
        layer->setName(reinterpret_cast<const char16_t*>(name.utf16()));
        updateLayerBaseName(model);
    }
    return *layer;
}

} // namespace FieldMeasuring
