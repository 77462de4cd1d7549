#pragma once
// The names of new layers. Every part of the program that adds a layer names it from one stem,
// the name of the layer measured last without its trailing digits, so that "Wall", "Wall2",
// "Wall3" follow each other; the stem is the program's, not a measurement's, and lives in the
// GUI thread.

#include <QtCore/QString>

namespace TqnSD {
class MsrDataModel;
}

namespace FieldMeasuring {

// "0" until the first layer is named.
QString layerBaseName();
void setLayerBaseName(const QString& base);

// base when no layer name starts with it; else base followed by one more than the highest number
// after it (one less than the lowest negative one), "2" when only base itself was found. An empty
// base numbers from "1". The prefix test is case-sensitive.
QString uniqueLayerName(const TqnSD::MsrDataModel& model, const QString& base);
// The stem made unique for the model; it becomes the stem.
QString nextLayerName(const TqnSD::MsrDataModel& model);
// The stem := the last layer's name without its trailing decimal digits; "0" without layers.
void updateLayerBaseName(const TqnSD::MsrDataModel& model);

} // namespace FieldMeasuring
