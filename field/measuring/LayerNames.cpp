/*
 * Finds the next free layer name by scanning the model's layers for names that begin with a shared
 * stem. The stem is one static string: updateLayerBaseName derives it from the last layer, and
 * nextLayerName turns it into a full name.
 */
#include "measuring/LayerNames.h"

#include "kit/Utf16.h"

#include "measurement/MsrDataModel.h"
#include "measurement/MsrLayer.h"

#include <algorithm>

namespace FieldMeasuring {

namespace {

QString& stem()
{
    static QString base = QStringLiteral("0");
    return base;
}

} // namespace

QString layerBaseName()
{
    return stem();
}

void setLayerBaseName(const QString& base)
{
    stem() = base;
}

QString uniqueLayerName(const TqnSD::MsrDataModel& model, const QString& base)
{
    const TqnSD::MsrLayerList& layers = model.layers();
    if (layers.count() == 0)
        return base;
    int64_t highest = 0;
    bool started = false;
    for (int32_t i = 0; i < layers.count(); ++i) {
        const QString name = Kit::fromUtf16(layers[i].objectName()).trimmed();
        if (name.isEmpty() || !name.startsWith(base, Qt::CaseSensitive))
            continue;
        started = true;
        bool ok = false;
        const qlonglong value = name.mid(base.size()).toLongLong(&ok, 10);
        // With base "Wall", the layers "Wall" and "Wall7" give "Wall8": the first has no number
        // and only sets started, the second raises highest to 7.
        if (!ok)
            continue;
        if (value >= 0)
            highest = std::max<int64_t>(highest, value);
        else if (value < highest)
            highest = value;
    }
    if (highest != 0)
        return base + QString::number(highest > 0 ? highest + 1 : highest - 1);
    if (started && !base.isEmpty())
        return base + QStringLiteral("2");
    if (base.isEmpty())
        return QStringLiteral("1");
    return base;
}

QString nextLayerName(const TqnSD::MsrDataModel& model)
{
    // The stem now holds the whole new name, so updateLayerBaseName must cut it back before the
    // next call. Left at "Wall8" with that layer stored, it would lead to "Wall82".
    setLayerBaseName(uniqueLayerName(model, layerBaseName()));
    return layerBaseName();
}

void updateLayerBaseName(const TqnSD::MsrDataModel& model)
{
    const TqnSD::MsrLayerList& layers = model.layers();
    if (layers.count() == 0) {
        setLayerBaseName(QStringLiteral("0"));
        return;
    }
    QString name = Kit::fromUtf16(layers[layers.count() - 1].objectName());
    qsizetype end = name.size();
    // A last layer named "0" leaves an empty stem, from which the next name is "1".
    while (end > 0 && name.at(end - 1) >= u'0' && name.at(end - 1) <= u'9')
        --end;
    name.truncate(end);
    setLayerBaseName(name);
}

} // namespace FieldMeasuring
