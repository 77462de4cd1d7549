// The text writer on one object of 100,000 raw points beside a bare std::to_chars loop that
// makes the same lines, and a transfer run of 20 measurements with every export beside the
// same exporters called in a bare loop on the same files. The bare loop comes twice: with the
// exports and a plain copy only, and doing all the run's work on the medium (durable copies and
// the project file of all 20), which is the peer the run is held to.

#include <benchmark/benchmark.h>

#include <charconv>
#include <cmath>

#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QGuiApplication>

#include "base/files/AtomicFile.h"
#include "base/geometry/Contour.h"
#include "base/geometry/ElemArc.h"
#include "base/geometry/ElemLine.h"
#include "core/ProcessState.h"
#include "formats/ModelExporter.h"
#include "library/TxtExport.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrFile.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPoly.h"
#include "measurement/MsrProject.h"
#include "transfer/TransferRun.h"
#include "transfer/TxtOutProfile.h"
#include "transfer/TxtOutWriter.h"

namespace {

// Measures the text writer and the whole transfer run with Google Benchmark, next to plain loops
// that make comparable output. Two sets of input are built on first use and then shared: a model
// in memory with one polygon of kPoints raw points, and a temporary folder tree with kMeasurements
// stored files. The benchmarks fetch their input before the timed loop, so building it is not
// timed. The run and the two exporter loops read the same list of files and write to separate
// folders below one medium folder, so none of them counts the files of another.
constexpr int kPoints = 100000;
constexpr int kMeasurements = 20;

// Creates the application object unless one exists. QGuiApplication keeps references to argc and
// argv, so these are static like the application itself and stay valid as long as it does.
void ensureApp()
{
    if (QCoreApplication::instance() == nullptr) {
        static int argc = 1;
        static char name[] = "bench_fieldtransfer";
        static char* argv[] = { name, nullptr };
        static QGuiApplication app(argc, argv);
    }
}

// Walks an ellipse that slowly climbs in Z, one milliradian per step, so neighbouring points
// differ in their digits. Point 0 is (1000, 0, 0); point 1000 is at an angle of 1 rad, about
// (540.302, 420.735, 1).
Ulv::Vec3 pointAt(int i)
{
    return Ulv::Vec3(1000.0 * std::cos(i * 1e-3), 500.0 * std::sin(i * 1e-3), 0.001 * i);
}

struct PointModel {
    TqnSD::MsrDataModel model { u"SN", 0, false };
    FieldTransfer::TxtOutProfile profile;
    PointModel()
    {
        TqnSD::MsrLayer* layer = model.layers().addLayer(u"Wall");
        layer->setPlaneMode(5);
        auto* poly = new TqnSD::MsrPoly();
        // The polygon is appended empty and filled through the same pointer afterwards; the bare
        // loop finds these points again as layers()[0][0].
        layer->append(poly);
        for (int i = 0; i < kPoints; ++i)
            poly->append(pointAt(i), -1);
        profile.setRawData(true);
        // The three decimals of "#3X", "#3Y" and "#3Z" match the precision of 3 in the bare loop.
        // Change both together, or the two no longer format the same digits.
        profile.setCode(FieldTransfer::TxtOutProfile::Move, u"N#n G0 X#3X Y#3Y Z#3Z");
        profile.setCode(FieldTransfer::TxtOutProfile::Line, u"N#n G1 X#3X Y#3Y Z#3Z");
    }
};

PointModel& points()
{
    static PointModel made;
    return made;
}

void BM_TxtOutWriter100kPoints(benchmark::State& state)
{
    ensureApp();
    PointModel& m = points();
    for (auto _ : state) {
        // The writer only appends, so a new array for each round keeps the lines of earlier rounds
        // from piling up.
        QByteArray out;
        QBuffer buffer(&out);
        buffer.open(QIODevice::WriteOnly);
        // Made inside the loop, so the time includes what the writer prepares once per
        // measurement.
        FieldTransfer::TxtOutWriter writer(&buffer, true);
        benchmark::DoNotOptimize(writer.write(m.model, QFileInfo(), m.profile));
        benchmark::DoNotOptimize(out.size());
    }
}
BENCHMARK(BM_TxtOutWriter100kPoints)->Unit(benchmark::kMillisecond);

void BM_BareToCharsLines100k(benchmark::State& state)
{
    ensureApp();
    PointModel& m = points();
    const TqnSD::MsrPoly& poly = m.model.layers()[0][0];
    for (auto _ : state) {
        QByteArray out;
        // The longest line is about 40 characters ("N100000 G1 X-1000.000 Y-500.000 Z99.999" and
        // the line end), so the results of to_chars are used without a check for lack of room.
        // Larger coordinates or more decimals need a new look at this size.
        char line[160];
        for (int i = 0; i < kPoints; ++i) {
            const Ulv::Vec3 p = poly.getRawPnt(i);
            char* c = line;
            *c++ = 'N';
            c = std::to_chars(c, line + sizeof line, i + 1).ptr;
            // The labels carry the blanks and the G1 between the numbers; point 0 becomes "N1 G1
            // X1000.000 Y0.000 Z0.000".
            for (const auto& [label, value] : { std::pair(" G1 X", p.x), std::pair(" Y", p.y), std::pair(" Z", p.z) }) {
                for (const char* l = label; *l; ++l)
                    *c++ = *l;
                c = std::to_chars(c, line + sizeof line, value, std::chars_format::fixed, 3).ptr;
            }
            *c++ = '\n';
            // to_chars writes no terminating null, so the length comes from the pointers.
            out.append(line, c - line);
        }
        benchmark::DoNotOptimize(out.size());
    }
}
BENCHMARK(BM_BareToCharsLines100k)->Unit(benchmark::kMillisecond);

// The device's project folder and the medium as two folders in one temporary directory, which
// QTemporaryDir removes when this object is destroyed.
struct Device {
    QTemporaryDir dir;
    QString projects;
    QString medium;
    QStringList files;
    Device()
    {
        ensureApp();
        projects = dir.filePath(QStringLiteral("device"));
        medium = dir.filePath(QStringLiteral("usb"));
        QDir().mkpath(projects + QStringLiteral("/inTransfer/Job"));
        QDir().mkpath(medium);
        // The lambdas capture this and read projects when they are called, so the object must keep
        // its address as long as the base folders are in use. The static in device() sees to that.
        FieldCore::setDeviceBaseFolders({ [this] { return projects; }, [this] { return projects; } });
        for (int i = 0; i < kMeasurements; ++i) {
            TqnSD::MsrDataModel model(u"SN", 0, false);
            const std::u16string name = QStringLiteral("M%1").arg(i).toStdU16String();
            model.setProject(u"Job");
            model.setName(name.c_str());
            TqnSD::MsrLayer* layer = model.layers().addLayer(u"Wall");
            layer->setPlaneMode(5);
            for (int k = 0; k < 10; ++k) {
                auto* poly = new TqnSD::MsrPoly();
                layer->append(poly);
                // The ten polygons take interleaved points: for k = 3 the indices are 3, 13, up to
                // 493, and together they use 0 to 499 once each.
                for (int j = 0; j < 50; ++j)
                    poly->append(pointAt(j * 10 + k), -1);
                poly->setContour(new Ulv::Contour());
                // The arc starts where the line ends: for k = 3 the line runs from the origin to
                // (103, 0) and the arc from there to (0, 103) about the origin.
                poly->contour()->appendElement(Ulv::Elem_Line({ 0, 0, 0 }, { 100.0 + k, 0, 0 }));
                poly->contour()->appendElement(Ulv::Elem_Arc({ 100.0 + k, 0, 0 }, { 0, 100.0 + k, 0 }, { 0, 0 }, true));
            }
            // In "inTransfer": a run copies them again each time without moving them.
            const QString path = projects + QStringLiteral("/inTransfer/Job/M%1.tqn8").arg(i);
            (void)TqnSD::storeMsrDataModel(model, path);
            files << path;
        }
    }
};

Device& device()
{
    static Device made;
    return made;
}

// Answers every question with yes and shows nothing, so a run never waits for a user, and handling
// events adds nothing to the time.
class Quiet : public FieldTransfer::TransferUi {
public:
    bool report(const QString&, const QString&) override { return true; }
    void error(const QString&, const QString&) override { }
    bool askYesNo(Severity, const QString&, const QString&) override { return true; }
    void progress(int64_t, int64_t) override { }
    void processEvents() override { }
};

// Gives a new profile at each call, because a run takes its profile over through the setup and the
// next round needs another one.
std::unique_ptr<FieldTransfer::TxtOutProfile> benchProfile()
{
    auto p = std::make_unique<FieldTransfer::TxtOutProfile>();
    p->setCode(FieldTransfer::TxtOutProfile::Move, u"G0 X#3X Y#3Y");
    p->setCode(FieldTransfer::TxtOutProfile::Line, u"G1 X#3X Y#3Y");
    p->setCode(FieldTransfer::TxtOutProfile::ArcCcw, u"G3 X#3X Y#3Y I#3a J#3b");
    p->setGenArcs(true);
    return p;
}

// The switches turned on match the four export calls of the bare loops: text, DXF, info XML and
// remarks. Whoever turns on another one must add it to those loops too, or the figures no longer
// compare equal work.
FieldTransfer::ExportSwitches everyExport()
{
    FieldTransfer::ExportSwitches w;
    w.txt = w.dxf = w.xmlInfo = w.remarks = true;
    w.dxfSketch = w.sketch = w.explodedView = false;
    w.pdf = false;
    return w;
}

// The files a run left in a folder, shown beside the figures so that peers are seen to write
// the same outputs.
double filesIn(const QString& folder)
{
    // Counts files directly in the folder and not those in subfolders; a folder that does not
    // exist counts as 0.
    return double(QDir(folder).entryList(QDir::Files).size());
}

void BM_TransferRun20(benchmark::State& state)
{
    Device& d = device();
    Quiet ui;
    for (auto _ : state) {
        // The setup is moved into the run, so it has to be built again in each round and is part
        // of the time.
        FieldTransfer::TransferRun::Setup setup;
        setup.target = d.medium;
        setup.switches = everyExport();
        setup.profile = benchProfile();
        FieldTransfer::TransferRun run(ui, std::move(setup));
        benchmark::DoNotOptimize(run.run(d.files));
    }
    state.counters["files"] = filesIn(d.medium + QStringLiteral("/Tracelon/Job"));
}
BENCHMARK(BM_TransferRun20)->Unit(benchmark::kMillisecond);

void BM_BareExporters20(benchmark::State& state)
{
    Device& d = device();
    const QString folder = d.medium + QStringLiteral("/bare");
    QDir().mkpath(folder);
    for (auto _ : state) {
        Tqn::ModelExporter exporter(nullptr, false, Tqn::MsrDxfExportOptions());
        const auto profile = benchProfile();
        // The writer keeps a reference to the profile, which therefore has to outlive it.
        FieldTransfer::TxtOutProfileWriter writer(*profile);
        for (const QString& path : d.files) {
            auto model = std::move(TqnSD::loadMsrDataModel(QFileInfo(path))).valueOr(nullptr);
            // "M3.tqn8" gives the base "M3", and from it M3.dxf, M3.txt, M3_info.xml,
            // M3_remarks.txt and the copy M3.tqn8: five files per measurement, 100 in all when
            // everything is written.
            const QString base = folder + u'/' + QFileInfo(path).completeBaseName();
            benchmark::DoNotOptimize(exporter.writeMeasurementDxf(*model, base + QStringLiteral(".dxf")));
            benchmark::DoNotOptimize(
                Tqn::writeTxtWithProfile(exporter, *model, QFileInfo(path), writer, base + QStringLiteral(".txt")));
            benchmark::DoNotOptimize(exporter.writeInfoXml(*model, base + QStringLiteral("_info.xml")));
            benchmark::DoNotOptimize(exporter.writeRemarksTxt(*model, base + QStringLiteral("_remarks.txt")));
            // QFile::copy does not overwrite an existing file. Without the removal, the copies
            // would fail from the second round on and cost next to nothing.
            QFile::remove(base + QStringLiteral(".tqn8"));
            benchmark::DoNotOptimize(QFile::copy(path, base + QStringLiteral(".tqn8")));
        }
    }
    state.counters["files"] = filesIn(folder);
}
BENCHMARK(BM_BareExporters20)->Unit(benchmark::kMillisecond);

// Reads the whole source into memory and writes it through an AtomicFile. The chain stops at the
// first failure, so commit is reached only after a complete write.
bool durableCopy(const QString& source, const QString& target)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = in.readAll();
    Tqn::AtomicFile out(target);
    return out.open() && out.write(bytes.constData(), size_t(bytes.size())) && out.commit();
}

void BM_BareExportersCopiesAndProjectFile20(benchmark::State& state)
{
    Device& d = device();
    const QString folder = d.medium + QStringLiteral("/bareproject");
    QDir().mkpath(folder);
    for (auto _ : state) {
        Tqn::ModelExporter exporter(nullptr, false, Tqn::MsrDxfExportOptions());
        const auto profile = benchProfile();
        FieldTransfer::TxtOutProfileWriter writer(*profile);
        TqnSD::MsrDataProject project(u"Job", u"", 0);
        for (const QString& path : d.files) {
            auto model = std::move(TqnSD::loadMsrDataModel(QFileInfo(path))).valueOr(nullptr);
            const QString base = folder + u'/' + QFileInfo(path).completeBaseName();
            benchmark::DoNotOptimize(exporter.writeMeasurementDxf(*model, base + QStringLiteral(".dxf")));
            benchmark::DoNotOptimize(
                Tqn::writeTxtWithProfile(exporter, *model, QFileInfo(path), writer, base + QStringLiteral(".txt")));
            benchmark::DoNotOptimize(exporter.writeInfoXml(*model, base + QStringLiteral("_info.xml")));
            benchmark::DoNotOptimize(exporter.writeRemarksTxt(*model, base + QStringLiteral("_remarks.txt")));
            benchmark::DoNotOptimize(durableCopy(path, base + QStringLiteral(".tqn8")));
            // The project takes the model over here. This has to come after the exports, since
            // model is null once released.
            project.append(model.release());
        }
        // Stored once per round, when all the models are in; it adds Job.tqnp to the folder, one
        // file more than the plain bare loop leaves.
        const bool stored = bool(TqnSD::MsrDataProject::store(project, folder + QStringLiteral("/Job.tqnp"), 0));
        benchmark::DoNotOptimize(stored);
    }
    state.counters["files"] = filesIn(folder);
}
BENCHMARK(BM_BareExportersCopiesAndProjectFile20)->Unit(benchmark::kMillisecond);

} // namespace
