// A tube measurement from any bytes: layer names, points, attributes and tube-check data come
// from the file. Taking the tube settings over, rebuilding the tube and writing its solution
// tables must end in a tube or a refusal, never a crash or lists longer than the tube needs.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <QtCore/QCoreApplication>
#include <QtCore/QtGlobal>

#include "measurement/MsrDataModel.h"
#include "measurement/MsrFile.h"
#include "measurement/TubeCheckData.h"
#include "modes/tube/TubeLayers.h"
#include "modes/tube/TubeSolutionTables.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const QtMessageHandler quiet
        = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    (void)quiet;
    static int argc = 1;
    static char name[] = "fuzz_tube_layers";
    static char* argv[] = { name, nullptr };
    static QCoreApplication* app = QCoreApplication::instance() ? nullptr : new QCoreApplication(argc, argv);
    (void)app;
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    auto loaded = TqnSD::loadMsrDataModelFromBytes(bytes);
    if (!loaded.ok())
        return 0;
    TqnSD::MsrDataModel& model = *loaded.value();
    FieldModes::TubeLayers layers(model);
    const size_t before = size_t(model.layers().count());
    (void)layers.moveTubeAttributes();
    const TqnSD::MsrTubeCheckData& check = *model.tubeCheckData();
    const size_t bound
        = std::max({ before, size_t(check.measured.sectionCount()), size_t(check.master.sectionCount()) }) + 1;
    if (check.measured.skipBends.size() > bound)
        std::abort();
    layers.rebuildTube();
    if (size_t(check.measured.sectionCount()) > before)
        std::abort();
    FieldModes::writeTubeSolutionTables(model.outputTables(), check);
    layers.resetTube();
    return 0;
}
