// A survey's reference model from any bytes, read as a DXF drawing and as a measurement: each
// must give a model or nothing, the layers it offers must give their points, and copying it
// into a measurement must give "Reference" layers, never a crash.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include <QtCore/QCoreApplication>
#include <QtCore/QtGlobal>

#include "measurement/MsrDataModel.h"
#include "measurement/MsrLayer.h"
#include "modes/survey/ReferenceModel.h"
#include "modes/survey/SurveyReferenceLayers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const QtMessageHandler quiet
        = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    (void)quiet;
    static int argc = 1;
    static char name[] = "fuzz_survey_reference_model";
    static char* argv[] = { name, nullptr };
    static QCoreApplication* app = QCoreApplication::instance() ? nullptr : new QCoreApplication(argc, argv);
    (void)app;
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    for (const bool dxf : { true, false }) {
        const auto model = FieldModes::referenceModelFromBytes(bytes, dxf);
        if (!model)
            continue;
        for (const FieldModes::ReferenceLayerEntry& entry : FieldModes::usableReferenceLayers(*model)) {
            if (entry.index < 0 || entry.index >= model->layers().count())
                std::abort();
            (void)FieldModes::referenceLayerPoints(*model, entry.index);
        }
        TqnSD::MsrDataModel measurement(u"TQ-0001", 0, false);
        measurement.layers().addLayer(u"Layer 1");
        FieldModes::importReferenceLayers(measurement, *model);
        const TqnSD::MsrLayerList& layers = measurement.layers();
        if (layers.count() < 2 || std::u16string_view(layers[layers.count() - 1].objectName()) != u"Layer 1")
            std::abort();
    }
    return 0;
}
