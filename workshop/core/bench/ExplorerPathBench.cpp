// The explorer's browse fields check the typed path on every keystroke: the check keeps its
// patterns for the whole run. Its peer builds the same pattern for every call, as a check
// without the kept patterns would.

#include "workshop/core/paths/ExplorerPath.h"

#include <QtCore/QRegularExpression>

#include <benchmark/benchmark.h>

namespace {

const QString kFileText = QStringLiteral("Shop floor\\Kitchen 2024\\island top.tqnsketch");
const QString kProjectText = QStringLiteral("Shop floor/Kitchen 2024");

void BM_CheckExplorerPath_KeptPatterns(benchmark::State& state)
{
    for (auto _ : state) {
        benchmark::DoNotOptimize(Workshop::checkExplorerPath(Workshop::ExplorerPathKind::File, kFileText));
        benchmark::DoNotOptimize(Workshop::checkExplorerPath(Workshop::ExplorerPathKind::Project, kProjectText));
    }
}
BENCHMARK(BM_CheckExplorerPath_KeptPatterns);

void BM_CheckExplorerPath_PeerBuildsPatternsEachCall(benchmark::State& state)
{
    const QString segment = QStringLiteral("[^\\\\/:*?\"<>|\t\r\n]+");
    const QString separator = QStringLiteral("[\\\\/]");
    for (auto _ : state) {
        const QRegularExpression file(QRegularExpression::anchoredPattern(QStringLiteral("(") + segment + separator
            + QStringLiteral("){2,}") + segment + QStringLiteral("\\.[a-zA-Z0-9_-]+")));
        const QRegularExpression project(
            QRegularExpression::anchoredPattern(QStringLiteral("(") + segment + separator + QStringLiteral("){2,}")));
        benchmark::DoNotOptimize(file.match(kFileText).hasMatch());
        benchmark::DoNotOptimize(project.match(kProjectText + QLatin1Char('/')).hasMatch());
    }
}
BENCHMARK(BM_CheckExplorerPath_PeerBuildsPatternsEachCall);

} // namespace
