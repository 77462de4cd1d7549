// Writing and reading a ".dvnx" of 500 pieces of 200 curves, side by side with what the archive
// alone costs for the same document: printing it (compressed and scrambled) and loading it
// (unscrambled, inflated and parsed). The file's own work is building and reading the elements.

#include <benchmark/benchmark.h>

#include <string>

#include "base/xml/XmlArchive.h"
#include "workshop/nesting/model/NestingFile.h"
#include "workshop/nesting/model/bench/BigNesting.h"

namespace {

using namespace NestBench;

QByteArray fileOf500()
{
    return NestingModule::writeNestingFile(bigNesting(), {}, {}, {}).value();
}

void BM_WriteNestingFileOf500(benchmark::State& state)
{
    const Nesting n = bigNesting();
    for (auto _ : state) {
        Result<QByteArray> bytes = NestingModule::writeNestingFile(n, {}, {}, {});
        benchmark::DoNotOptimize(bytes.value().data());
    }
}
BENCHMARK(BM_WriteNestingFileOf500)->Unit(benchmark::kMillisecond);

void BM_PrintArchiveOf500(benchmark::State& state)
{
    const XmlArchive archive(fileOf500().toStdString());
    for (auto _ : state) {
        QByteArray bytes = archive.toByteArray();
        benchmark::DoNotOptimize(bytes.data());
    }
}
BENCHMARK(BM_PrintArchiveOf500)->Unit(benchmark::kMillisecond);

void BM_ReadNestingFileOf500(benchmark::State& state)
{
    const QByteArray bytes = fileOf500();
    for (auto _ : state) {
        Nesting n;
        SketchList sawLayouts;
        std::vector<Property> properties;
        std::vector<CustomItem> customItems;
        const Result<void> read
            = NestingModule::readNestingFile(bytes, {}, { &n, &sawLayouts, &properties, &customItems });
        if (!read || n.items.size() != static_cast<size_t>(kPieces))
            state.SkipWithError("the file did not read");
        benchmark::DoNotOptimize(n.items.data());
    }
}
// The pieces are read on several threads: what the user waits for is the time on the clock,
// not the processor time of the reading thread.
BENCHMARK(BM_ReadNestingFileOf500)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LoadArchiveOf500(benchmark::State& state)
{
    const std::string bytes = fileOf500().toStdString();
    for (auto _ : state) {
        const XmlArchive archive(bytes);
        benchmark::DoNotOptimize(archive.document().first_node());
    }
}
BENCHMARK(BM_LoadArchiveOf500)->Unit(benchmark::kMillisecond);

} // namespace
