// Work that is done at once, run behind the wait dialog and beside it on a bare thread: what the
// runner holds the GUI thread for when there is nothing to wait for (a slab sync of an unchanged
// folder, which every start of the workshop runs before its main window shows).

#include <benchmark/benchmark.h>

#include "widgets/services/WaitDialog.h"

#include "BenchApplication.h"

#include <thread>

namespace {
namespace wait_dialog_bench {

void BM_WaitDialog_WorkDoneAtOnce(benchmark::State& state)
{
    (void)WidgetsBench::application();
    int runs = 0;
    for (auto _ : state)
        runWithWaitDialog(nullptr, QStringLiteral("Title"), QStringLiteral("Working"), [&] { ++runs; });
    benchmark::DoNotOptimize(runs);
}
BENCHMARK(BM_WaitDialog_WorkDoneAtOnce)->Unit(benchmark::kMillisecond);

void BM_Bare_ThreadWorkDoneAtOnce(benchmark::State& state)
{
    int runs = 0;
    for (auto _ : state) {
        std::thread worker([&] { ++runs; });
        worker.join();
    }
    benchmark::DoNotOptimize(runs);
}
BENCHMARK(BM_Bare_ThreadWorkDoneAtOnce)->Unit(benchmark::kMillisecond);

} // namespace wait_dialog_bench
} // namespace
