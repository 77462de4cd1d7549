// A survey's reference model from any bytes: its layers, planes and contours come from the file,
// and copying them into a measurement must give "Reference" layers or nothing, never a crash.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include <QtCore/QCoreApplication>
#include <QtCore/QtGlobal>

#include "measurement/MsrDataModel.h"
#include "measurement/MsrFile.h"
#include "modes/survey/SurveyReferenceLayers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const QtMessageHandler quiet
        = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    (void)quiet;
    static int argc = 1;
    static char name[] = "fuzz_survey_reference_layers";
    static char* argv[] = { name, nullptr };
    static QCoreApplication* app = QCoreApplication::instance() ? nullptr : new QCoreApplication(argc, argv);
    (void)app;
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    auto loaded = TqnSD::loadMsrDataModelFromBytes(bytes);
    if (!loaded.ok())
        return 0;
    TqnSD::MsrDataModel measurement(u"TQ-0001", 0, false);
    measurement.layers().addLayer(u"Layer 1");
    FieldModes::importReferenceLayers(measurement, *loaded.value());
    // Twice: the second import must remove what the first made.
    FieldModes::importReferenceLayers(measurement, *loaded.value());
    const TqnSD::MsrLayerList& layers = measurement.layers();
    if (layers.count() < 2 || std::u16string_view(layers[layers.count() - 1].objectName()) != u"Layer 1")
        std::abort();
    return 0;
}
