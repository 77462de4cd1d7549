// Publishing 200 measurements (copy, DXF, info XML) beside its peer in the same run: the same
// files read, their models built and written by ModelExporter directly, with the same options
// and into a folder of its own (goal: publishing within 1.2x of the peer).

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QApplication>

#include "base/files/FileHelpers.h"
#include "formats/ModelExporter.h"
#include "formats/MsrDxfExportOptions.h"
#include "measurement/MeasurementFiles.h"
#include "measurement/MsrAttrList.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrFile.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPoly.h"
#include "workshop/core/measurement/MeasurementInfo.h"
#include "workshop/explorer/ExplorerDatabase.h"
#include "workshop/publish/Publisher.h"

namespace {

// One iteration of either benchmark handles all 200 files, so the times reported are for the whole
// batch and not for one file.
constexpr int kMeasurements = 200;

QApplication& app()
{
    // Qt picks its platform plugin while QApplication is constructed, so the variable has to be
    // set before that. A value already in the environment wins; otherwise the run needs no
    // display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // QApplication keeps references to argc and argv, so they are static and live as long as it
    // does.
    static int argc = 1;
    static char name[] = "bench_workshoppublish";
    static char* argv[] = { name, nullptr };
    // Never destroyed: Qt SQL's globals may be gone at exit.
    static QApplication* a = new QApplication(argc, argv);
    return *a;
}

// Both benchmarks take their options from here, so a change applies to both sides of the ratio.
Tqn::MsrDxfExportOptions options()
{
    Tqn::MsrDxfExportOptions o;
    o.rawLines = true;
    return o;
}

// A measurement of a few layers of measured outlines, as a small kitchen job has.
std::unique_ptr<TqnSD::MsrDataModel> measurement(int n)
{
    auto m = std::make_unique<TqnSD::MsrDataModel>(u"SN-9", 1600000000, false);
    const QString name = QStringLiteral("Piece %1").arg(n);
    m->setName(reinterpret_cast<const char16_t*>(name.utf16()));
    for (int l = 0; l < 4; ++l) {
        auto* layer = new TqnSD::MsrLayer(u"Layer");
        auto* outline = new TqnSD::MsrPoly;
        outline->setName(u"Outline");
        // Each outline has 40 points: x grows by 30 up to 1170, y repeats 0 to 66 in steps of 11,
        // and z is 0, 5, 10 or 15 by layer. Point 9 of layer 1 is (270, 22, 5).
        for (int p = 0; p < 40; ++p)
            outline->append(Ulv::Vec3(p * 30.0, (p % 7) * 11.0, l * 5.0), -1);
        outline->setClosed(true);
        layer->append(outline);
        m->layers().insert(m->layers().count(), layer);
    }
    return m;
}

struct Fixture {
    QTemporaryDir dir;
    QString root;
    std::unique_ptr<ExplorerModule::ExplorerDatabase> database;
    std::vector<Workshop::ExplorerPath> paths;

    Fixture()
    {
        root = dir.filePath(QStringLiteral("Shop"));
        QDir().mkpath(root + QStringLiteral("/Kitchen"));
        for (int n = 0; n < kMeasurements; ++n) {
            const QString file = QStringLiteral("Kitchen/Piece%1.tqn8").arg(n);
            if (!TqnSD::storeMsrDataModel(*measurement(n), root + QLatin1Char('/') + file))
                std::abort();
            // Library paths start with the name of the root folder, not with its place on disk:
            // piece 7 is stored as Kitchen/Piece7.tqn8 under root and listed as
            // Shop/Kitchen/Piece7.tqn8.
            paths.push_back(QStringLiteral("Shop/") + file);
        }
        // Opened only once all files are on disk, as watching is off. The cache folder lies beside
        // Shop, outside the library.
        database = std::make_unique<ExplorerModule::ExplorerDatabase>(
            root, ExplorerModule::ExplorerDatabase::Watching::Off, dir.filePath(QStringLiteral("cache")));
    }
};

// Built on the first call, which both benchmarks make before their timed loop, so writing the 200
// input files is not measured.
Fixture& fixture()
{
    static Fixture* f = new Fixture;
    return *f;
}

// Mean seconds of one peer iteration, handed from the peer to the publisher benchmark; 0 means
// that the peer has not run.
double& peerSeconds()
{
    static double seconds = 0.0;
    return seconds;
}

// Answers No, Abort or Cancel to everything, so a problem ends the run early and shows up as a
// benchmark error instead of a time for less work.
class SilentAsker : public ExplorerModule::PublishAsker {
public:
    bool askYesNo(const QString&, const QString&) override { return false; }
    bool reportProblem(const QString&, const QString&) override { return false; }
    void showError(const QString&, const QString&) override { }
    bool warnBeforeRun(const QString&, const QString&) override { return false; }
};

void BM_Peer_ModelExporter(benchmark::State& state)
{
    app();
    Fixture& f = fixture();
    double total = 0.0;
    for (auto _ : state) {
        QTemporaryDir out;
        // The clock starts after the output folder is made and is read before it is removed, so
        // total leaves out both, while the library's own time includes them.
        const auto start = std::chrono::steady_clock::now();
        Tqn::ModelExporter exporter(nullptr, true, options());
        for (int n = 0; n < kMeasurements; ++n) {
            const QByteArray bytes = f.database->readFile(f.paths[static_cast<size_t>(n)]);
            auto loaded = TqnSD::measurementFromBytes(bytes, QStringLiteral("Kitchen"), QStringLiteral("Piece"));
            const std::unique_ptr<TqnSD::MsrDataModel> model = std::move(loaded).valueOr({});
            const QString base = out.filePath(QStringLiteral("Kitchen - Piece%1_measurement").arg(n));
            benchmark::DoNotOptimize(Tqn::writeWholeFile(base + QStringLiteral(".tqn8"), bytes, nullptr));
            benchmark::DoNotOptimize(exporter.writeMeasurementDxf(*model, base + QStringLiteral(".dxf")));
            // Converted anew for each file, inside the measured time.
            const std::unique_ptr<TqnSD::MsrAttrList> attributes
                = Tqn::toMsrAttrList(f.database->projectProperties(QStringLiteral("Shop/Kitchen/")));
            benchmark::DoNotOptimize(
                exporter.writeInfoXml(*model, base + QStringLiteral("_info.xml"), attributes.get()));
        }
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    peerSeconds() = total / static_cast<double>(state.iterations());
}
// Registered ahead of the publisher benchmark because benchmarks run in this order by default, and
// the ratio needs the peer's time first.
BENCHMARK(BM_Peer_ModelExporter)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Publisher_CopyDxfInfoXml(benchmark::State& state)
{
    app();
    Fixture& f = fixture();
    SilentAsker asker;
    double total = 0.0;
    for (auto _ : state) {
        QTemporaryDir out;
        const auto start = std::chrono::steady_clock::now();
        ExplorerModule::Publisher publisher;
        // These three outputs match the peer's three writes: the copy, the DXF and the info XML.
        for (int s : { ExplorerModule::Publisher::MsrTqn8, ExplorerModule::Publisher::MsrDxf,
                 ExplorerModule::Publisher::ReportXmlInfo })
            publisher.switches[static_cast<size_t>(s)] = true;
        publisher.makeImplementation(nullptr, options(), &asker);
        // Both calls return 2 on success; publishFiles is not called when prepare stopped.
        if (publisher.prepare(f.database.get(), &f.paths) != 2 || publisher.publishFiles(out.path(), false) != 2)
            state.SkipWithError("the publish run did not go through");
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    const double seconds = total / static_cast<double>(state.iterations());
    // With a peer at 2.0 s and publishing at 2.3 s the counter shows 1.15, within the goal of 1.2.
    // When a filter leaves the peer out, there is no counter.
    if (peerSeconds() > 0.0)
        state.counters["x_peer"] = seconds / peerSeconds();
}
BENCHMARK(BM_Publisher_CopyDxfInfoXml)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
