// The price of durable saves: a measurement of 1,000,000 points saved whole (written to
// bytes, then replaced on disk) with the fsync of the file before the rename and of the
// folder after it, beside the same save without them and beside QSaveFile, the replace
// that was used before. The bare file replace and a small file (a calibration) are
// measured the same way: there the syncs are most of the cost.
#include <benchmark/benchmark.h>

#include <memory>

#include <QtCore/QDir>
#include <QtCore/QSaveFile>
#include <QtCore/QTemporaryDir>

#include "base/files/FileHelpers.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrFile.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPoly.h"
#include "measurement/bench/PointGrid.h"
#include "measurement/calibration/MsrCalib.h"
#include "measurement/calibration/MsrPen.h"

namespace {

constexpr int kPoints = 1000000;

std::unique_ptr<TqnSD::MsrDataModel> measurement()
{
    auto m = std::make_unique<TqnSD::MsrDataModel>(u"SN-BENCH", 1700000000, false);
    MsrBench::fillPointGrid(m->layers(), kPoints);
    return m;
}

const TqnSD::MsrDataModel& sharedMeasurement()
{
    static const std::unique_ptr<TqnSD::MsrDataModel> model = measurement();
    return *model;
}

QByteArray calibrationBytes()
{
    TqnSD::MsrCalib c;
    c.setSerialNr(u"TQ-BENCH");
    c.penList().add(TqnSD::MsrPen(1.5, 80, 335, 0, 0, true, u"Toucher", true, TqnSD::MsrPen::NoType));
    return c.toBytes();
}

enum Way { Durable = 0, Plain = 1, SaveFile = 2 };

bool replace(Way way, const QString& path, const QByteArray& bytes)
{
    if (way == SaveFile) {
        QSaveFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
    }
    return Tqn::writeWholeFile(
        path, bytes, nullptr, way == Durable ? Tqn::SaveDurability::Durable : Tqn::SaveDurability::Plain);
}

void label(benchmark::State& state, Way way)
{
    state.SetLabel(way == Durable ? "durable (fsync file + folder)" : way == Plain ? "plain (no fsync)" : "QSaveFile");
}

// The whole save of the measurement: its bytes, then the replace.
void SaveMeasurement(benchmark::State& state)
{
    const Way way = static_cast<Way>(state.range(0));
    const TqnSD::MsrDataModel& model = sharedMeasurement();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("scan.tqn8"));
    for (auto _ : state) {
        const QByteArray bytes = TqnSD::storeMsrDataModelToBytes(model).valueOr({});
        if (bytes.isEmpty() || !replace(way, path, bytes))
            state.SkipWithError("save failed");
    }
    label(state, way);
}
BENCHMARK(SaveMeasurement)->Arg(Durable)->Arg(Plain)->Arg(SaveFile)->Unit(benchmark::kMillisecond)->UseRealTime();

// The replace alone, of the measurement's bytes and of a calibration's.
void ReplaceFile(benchmark::State& state)
{
    const Way way = static_cast<Way>(state.range(0));
    const bool large = state.range(1) != 0;
    const QByteArray bytes
        = large ? TqnSD::storeMsrDataModelToBytes(sharedMeasurement()).valueOr({}) : calibrationBytes();
    QTemporaryDir dir;
    const QString path = dir.filePath(large ? QStringLiteral("scan.tqn8") : QStringLiteral("arm.cal"));
    for (auto _ : state) {
        if (!replace(way, path, bytes))
            state.SkipWithError("replace failed");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * bytes.size());
    label(state, way);
}
BENCHMARK(ReplaceFile)
    ->ArgsProduct({ { Durable, Plain, SaveFile }, { 1, 0 } })
    ->ArgNames({ "way", "large" })
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
