// Extracting an archive of 10 000 files (200 MB in all), beside Debian's unzip on the same
// archive in the same run.

#include <benchmark/benchmark.h>

#include "widgets/services/Archive.h"

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>

#include <QtCore/QDir>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>

#include <cstdint>
#include <memory>
#include <vector>

namespace {

constexpr int kArchiveFiles = 10000;
constexpr int kArchiveFileBytes = 20000;

// Builds the archive in a temporary folder that goes with the object. An early return leaves ok
// false, which the benchmarks check before they start.
struct ArchiveData {
    QTemporaryDir dir;
    QString archive;
    bool ok = false;

    ArchiveData()
    {
        archive = dir.filePath(QStringLiteral("bench.zip"));
        QuaZip zip(archive);
        if (!zip.open(QuaZip::mdCreate)) {
            return;
        }
        // Half-compressible content: random bytes drawn from 16 values.
        uint32_t seed = 2463534242u;
        // One buffer is refilled for each file while the seed runs on, so the files differ but
        // every run gets the same archive. The seed must not be 0, as shifts and XOR would keep it
        // there.
        std::vector<char> content(kArchiveFileBytes);
        for (int i = 0; i < kArchiveFiles; ++i) {
            for (char& c : content) {
                seed ^= seed << 13;
                seed ^= seed >> 17;
                seed ^= seed << 5;
                // The low four bits choose a letter from 'a' to 'p'.
                c = static_cast<char>('a' + (seed & 15));
            }
            QuaZipFile out(&zip);
            // File 1234 becomes d1/e2/f1234.txt, which makes 100 folders of 100 files.
            const QString name = QStringLiteral("d%1/e%2/f%3.txt").arg(i / 1000).arg((i / 100) % 10).arg(i);
            if (!out.open(QIODevice::WriteOnly, QuaZipNewInfo(name))) {
                return;
            }
            out.write(content.data(), static_cast<qint64>(content.size()));
            out.close();
        }
        // Closing writes the archive's directory, so the error is read only afterwards.
        zip.close();
        ok = zip.getZipError() == 0;
    }
};

ArchiveData& data()
{
    static ArchiveData d;
    return d;
}

void BM_Extract_10000Files(benchmark::State& state)
{
    // The first call of data() builds the archive, here ahead of the timed loop.
    if (!data().ok) {
        state.SkipWithError("could not build the archive");
        return;
    }
    for (auto _ : state) {
        // Making and removing the target folder stay outside the measured time, and each pass
        // extracts into an empty folder.
        state.PauseTiming();
        auto target = std::make_unique<QTemporaryDir>();
        state.ResumeTiming();
        if (!Tqn::extractZipArchive(data().archive, QDir(target->path()))) {
            state.SkipWithError("extraction failed");
            return;
        }
        state.PauseTiming();
        target.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Extract_10000Files)->Unit(benchmark::kMillisecond)->Iterations(3);

// The peer: Debian's unzip, quiet, on the same archive.
void BM_Peer_Unzip_10000Files(benchmark::State& state)
{
    if (!data().ok) {
        state.SkipWithError("could not build the archive");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        auto target = std::make_unique<QTemporaryDir>();
        state.ResumeTiming();
        // Starting the process counts in the time. A program that cannot be started or crashes
        // gives a negative code and ends up in the same error branch. With -o unzip never stops to
        // ask about overwriting.
        const int rc = QProcess::execute(QStringLiteral("unzip"),
            { QStringLiteral("-q"), QStringLiteral("-o"), data().archive, QStringLiteral("-d"), target->path() });
        if (rc != 0) {
            state.SkipWithError("unzip failed");
            return;
        }
        state.PauseTiming();
        target.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Peer_Unzip_10000Files)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
