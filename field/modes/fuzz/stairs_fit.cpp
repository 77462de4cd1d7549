// A stairs measurement from any bytes: layer names, attributes and contours come from the file,
// and taking it up must give a result or a refusal, never a crash or an unbounded step table.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <QtCore/QCoreApplication>
#include <QtCore/QtGlobal>

#include "measurement/MsrDataModel.h"
#include "measurement/MsrFile.h"
#include "modes/stairs/StairsParameters.h"
#include "modes/stairs/StairsSolution.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const QtMessageHandler quiet
        = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    (void)quiet;
    static int argc = 1;
    static char name[] = "fuzz_stairs_fit";
    static char* argv[] = { name, nullptr };
    static QCoreApplication* app = QCoreApplication::instance() ? nullptr : new QCoreApplication(argc, argv);
    (void)app;
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    auto loaded = TqnSD::loadMsrDataModelFromBytes(bytes);
    if (!loaded.ok())
        return 0;
    TqnSD::MsrDataModel& model = *loaded.value();
    FieldModes::StairsSolution solution;
    const FieldModes::StairsOutcome outcome = solution.fitStairs(&model);
    if (outcome.ok && solution.steps.size() > static_cast<std::size_t>(model.layers().count()))
        std::abort();
    FieldModes::incrementStairsModCount(model);
    (void)solution.fitStairs(nullptr);
    return 0;
}
