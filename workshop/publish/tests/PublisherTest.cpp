#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtGui/QPainter>

#include "base/Result.h"
#include "base/text/ValueFormatter.h"
#include "formats/CamDxfConfiguration.h"
#include "formats/MsrDxfExportOptions.h"
#include "measurement/MeasurementFiles.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrFile.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPoly.h"
#include "measurement/MsrProject.h"
#include "measurement/MsrToSketch.h"
#include "measurement/doors/DoorProject.h"
#include "measurement/doors/Opening.h"
#include "measurement/tests/DoorSamples.h"
#include "sketch/CompositeCurve2D.h"
#include "testsupport/PdfInk.h"
#include "testsupport/TestSupport.h"
#include "workshop/core/company/CompanyInfo.h"
#include "workshop/core/settings/HostSettings.h"
#include "workshop/draw/model/DrawingData.h"
#include "workshop/draw/model/DrawingStorage.h"
#include "workshop/draw/model/tests/DrawModelSamples.h"
#include "workshop/explorer/ExplorerDatabase.h"
#include "workshop/explorer/ExplorerSettings.h"
#include "workshop/library/LibraryDatabase.h"
#include "workshop/nesting/export/NestedPieces.h"
#include "workshop/nesting/export/NestingExporter.h"
#include "workshop/nesting/export/tests/ExportTestNesting.h"
#include "workshop/nesting/model/NestingFile.h"
#include "workshop/nesting/model/SawLayouts.h"
#include "workshop/publish/PublishNames.h"
#include "workshop/publish/PublishTemplates.h"
#include "workshop/publish/Publisher.h"
#include "workshop/publish/tests/StoredCamConfiguration.h"
#include "workshop/quote/model/LibraryPriceSource.h"
#include "workshop/quote/model/QuoteData.h"
#include "workshop/quote/model/QuoteFile.h"
#include "workshop/quote/model/QuoteSettings.h"
#include "workshop/quote/model/QuoteXml.h"

namespace {
namespace publisher_test {

using namespace ExplorerModule;
using P = Publisher;
using PublishTest::StoredCamConfiguration;

// The fixture's measurements have measured points but no contours.
Tqn::MsrDxfExportOptions rawLines()
{
    Tqn::MsrDxfExportOptions options;
    options.rawLines = true;
    return options;
}

// Answers by table and remembers what was put to the user.
class TableAsker : public PublishAsker {
public:
    bool askYesNo(const QString& caption, const QString& text) override
    {
        questions.push_back((caption + QLatin1Char('|') + text).toStdString());
        if (yes.empty())
            return false;
        const bool answer = yes.front();
        yes.pop_front();
        return answer;
    }
    bool reportProblem(const QString& title, const QString& text) override
    {
        problems.push_back((title + QLatin1Char('|') + text).toStdString());
        return !abortAt.has_value() || static_cast<int>(problems.size()) < *abortAt;
    }
    void showError(const QString& title, const QString& text) override
    {
        errors.push_back((title + QLatin1Char('|') + text).toStdString());
    }
    bool warnBeforeRun(const QString& title, const QString& text) override
    {
        warnings.push_back((title + QLatin1Char('|') + text).toStdString());
        return ignoreWarnings;
    }

    std::deque<bool> yes;
    bool ignoreWarnings = true;
    std::vector<std::string> warnings;
    std::optional<int> abortAt; // the problem (from 1) answered Abort
    std::vector<std::string> questions;
    std::vector<std::string> problems;
    std::vector<std::string> errors;
};

std::unique_ptr<TqnSD::MsrDataModel> measurement(const char16_t* name)
{
    auto m = std::make_unique<TqnSD::MsrDataModel>(u"SN-9", 1600000000, false);
    m->setName(name);
    // Raw data for the measurement DXF: one closed outline of three measured points.
    auto* layer = new TqnSD::MsrLayer(u"Top");
    auto* outline = new TqnSD::MsrPoly;
    outline->setName(u"Outline");
    for (const Ulv::Vec3& v : { Ulv::Vec3(0, 0, 0), Ulv::Vec3(1200, 0, 0), Ulv::Vec3(1200, 600, 0) })
        outline->append(v, -1);
    outline->setClosed(true);
    layer->append(outline);
    m->layers().insert(m->layers().count(), layer);
    auto sketch = std::make_shared<Tqn::Sketch>();
    const std::vector<Tqn::Point2D> pts { { 0, 0 }, { 1200, 0 }, { 1200, 600 }, { 0, 600 } };
    sketch->addContour("outline", Tqn::CompositeCurve2D::polyline(pts, true));
    m->archiveSketches().add(sketch, "Top").flags = Tqn::SketchList::Element::PdfPage;
    return m;
}

// A root "Shop" with two projects: Kitchen (two measurements, an image, a note, an empty
// measurement) and Bath (one measurement).
class PublisherRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        Workshop::HostSettings().remove(QStringLiteral("Explorer/MeasurementPdfSettings"));
        setPdfTemplateFolder(QStringLiteral(TQN_BUILT_TEMPLATES));
        root = QDir(base.path()).absoluteFilePath(QStringLiteral("Shop"));
        ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("/Kitchen")));
        ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("/Bath")));
        store(u"Island", QStringLiteral("Kitchen/Island.tqn8"));
        store(u"Wall", QStringLiteral("Kitchen/Wall.tqn8"));
        store(u"Vanity", QStringLiteral("Bath/Vanity.tqn8"));
        write(QStringLiteral("Kitchen/Photo.JPG"), "jpeg bytes");
        write(QStringLiteral("Kitchen/Note.txt"), "a note");
        write(QStringLiteral("Kitchen/Empty.tqn8"), "");
        target = QDir(base.path()).absoluteFilePath(QStringLiteral("out"));
        database = std::make_unique<ExplorerDatabase>(
            root, ExplorerDatabase::Watching::Off, QDir(base.path()).absoluteFilePath(QStringLiteral("cache")));
    }
    void TearDown() override { setPdfTemplateFolder(QString()); }

    void store(const char16_t* name, const QString& relative)
    {
        ASSERT_TRUE(TqnSD::storeMsrDataModel(*measurement(name), root + QLatin1Char('/') + relative));
    }
    void write(const QString& relative, const QByteArray& bytes)
    {
        QFile f(root + QLatin1Char('/') + relative);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    // Runs with the switches on; the result of publishFiles, or of prepare when it stopped.
    int run(const std::vector<int>& on, const std::vector<QString>& files, bool subfolders = false)
    {
        paths.clear();
        for (const QString& f : files)
            paths.push_back(QStringLiteral("Shop/") + f);
        publisher = std::make_unique<Publisher>();
        if (lent)
            publisher->nestingServices = *lent;
        publisher->priceSources = lentPrices;
        for (int s : on)
            publisher->switches[static_cast<size_t>(s)] = true;
        publisher->makeImplementation(nullptr, rawLines(), &asker);
        const int prepared = publisher->prepare(database.get(), &paths);
        if (prepared != 2)
            return prepared;
        calls = 0;
        publisher->progressCallback = [this](int index, int steps) {
            ++calls;
            indexes.push_back(index);
            lastSteps = steps;
        };
        return publisher->publishFiles(target, subfolders);
    }

    // Every file below the target, relative, sorted.
    std::vector<std::string> outputs() const
    {
        std::vector<std::string> list;
        QDirIterator it(target, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            list.push_back(QDir(target).relativeFilePath(it.next()).toStdString());
        std::sort(list.begin(), list.end());
        return list;
    }

    QTemporaryDir base;
    QString root;
    QString target;
    std::unique_ptr<ExplorerDatabase> database;
    std::vector<Workshop::ExplorerPath> paths;
    std::unique_ptr<Publisher> publisher;
    // Lent to every run's publisher when set.
    std::optional<PublishNestingServices> lent;
    PublishPriceSources lentPrices;
    TableAsker asker;
    int calls = 0;
    int lastSteps = 0;
    std::vector<int> indexes;
};

using Names = std::vector<std::string>;

// The page count pdfinfo reads, -1 when it reads none.
int pdfPages(const QString& path)
{
    const TqnTest::CheckerResult info = TqnTest::runChecker({ "pdfinfo", path.toStdString() });
    const size_t pages = info.output.find("Pages:");
    return info.exitCode == 0 && pages != std::string::npos ? std::stoi(info.output.substr(pages + 6)) : -1;
}

// A problem that begins with the publisher's text and gives the writer's or reader's own
// words below it.
::testing::AssertionResult problemWithReason(const std::string& problem, const std::string& text)
{
    const std::string head = text + "\n\n";
    if (problem.rfind(head, 0) != 0 || problem.size() <= head.size())
        return ::testing::AssertionFailure() << "\"" << problem << "\" is not \"" << text << "\" with a reason";
    return ::testing::AssertionSuccess();
}

struct SwitchRow {
    const char* name;
    std::vector<int> on;
    Names expected;
    int steps;
};

class PublisherSwitch : public PublisherRun, public ::testing::WithParamInterface<SwitchRow> { };

// One measurement, one image and a note: each switch alone, then all of them.
TEST_P(PublisherSwitch, WritesItsOutputs)
{
    const SwitchRow& row = GetParam();
    paths.clear();
    publisher = std::make_unique<Publisher>();
    for (int s : row.on)
        publisher->switches[static_cast<size_t>(s)] = true;
    publisher->makeImplementation(nullptr, rawLines(), &asker);
    for (const char* f : { "Shop/Kitchen/Island.tqn8", "Shop/Kitchen/Photo.JPG", "Shop/Kitchen/Note.txt" })
        paths.push_back(QString::fromLatin1(f));
    ASSERT_EQ(publisher->prepare(database.get(), &paths), 2);
    EXPECT_EQ(publisher->stepTotal, row.steps);
    int count = 0;
    int last = 0;
    publisher->progressCallback = [&](int, int steps) {
        ++count;
        last = steps;
    };
    EXPECT_EQ(publisher->publishFiles(target, false), 2);
    EXPECT_EQ(last, row.steps);
    EXPECT_EQ(outputs(), row.expected);
    EXPECT_TRUE(asker.problems.empty()) << asker.problems.front();
    (void)count;
    for (const std::string& name : row.expected) {
        if (name.ends_with(".dxf")) {
            const TqnTest::CheckerResult audit = TqnTest::runChecker(
                { "ezdxf", "audit", QDir(target).absoluteFilePath(QString::fromStdString(name)).toStdString() });
            EXPECT_EQ(audit.exitCode, 0) << audit.output;
        }
        if (name.ends_with(".xml")) {
            const TqnTest::CheckerResult lint = TqnTest::runChecker(
                { "xmllint", "--noout", QDir(target).absoluteFilePath(QString::fromStdString(name)).toStdString() });
            EXPECT_EQ(lint.exitCode, 0) << lint.output;
        }
        if (name.ends_with(".pdf")) {
            const TqnTest::CheckerResult text = TqnTest::runChecker(
                { "pdftotext", QDir(target).absoluteFilePath(QString::fromStdString(name)).toStdString(), "-" });
            EXPECT_NE(text.output.find("Kitchen"), std::string::npos) << text.output;
            EXPECT_NE(text.output.find("Island"), std::string::npos) << text.output;
        }
    }
    EXPECT_TRUE(asker.questions.empty());
}

INSTANTIATE_TEST_SUITE_P(Rows, PublisherSwitch,
    ::testing::Values(SwitchRow { "None", {}, {}, 0 },
        SwitchRow { "Copy", { P::MsrTqn8 }, { "Kitchen - Island_measurement.tqn8" }, 1 },
        SwitchRow { "Dxf", { P::MsrDxf }, { "Kitchen - Island_measurement.dxf" }, 1 },
        SwitchRow { "InfoXml", { P::ReportXmlInfo }, { "Kitchen - Island_measurement_info.xml" }, 1 },
        SwitchRow { "Pdf", { P::ReportPdf }, { "Kitchen - Island_measurement.pdf" }, 1 },
        SwitchRow { "Project", { P::MsrTqnp }, { "Kitchen.tqnp" }, 1 },
        SwitchRow { "Image", { P::ImageCopy }, { "Kitchen - Photo.JPG" }, 1 },
        SwitchRow { "All",
            { P::MsrTqnp, P::MsrTqn8, P::MsrDxf, P::ReportXmlInfo, P::ReportPdf, P::ReportTxtRemarks, P::ImageCopy },
            { "Kitchen - Island_measurement.dxf", "Kitchen - Island_measurement.pdf",
                "Kitchen - Island_measurement.tqn8", "Kitchen - Island_measurement_info.xml",
                "Kitchen - Island_measurement_remarks.txt", "Kitchen - Photo.JPG", "Kitchen.tqnp" },
            7 }),
    [](const auto& row) { return std::string(row.param.name); });

// A caller that does not follow the run still gets its outputs.
TEST_F(PublisherRun, RunsWithoutAProgressFollower)
{
    publisher = std::make_unique<Publisher>();
    publisher->switches[static_cast<size_t>(P::MsrTqn8)] = true;
    publisher->makeImplementation(nullptr, rawLines(), &asker);
    paths = { QStringLiteral("Shop/Kitchen/Island.tqn8") };
    ASSERT_EQ(publisher->prepare(database.get(), &paths), 2);
    EXPECT_EQ(publisher->publishFiles(target, false), 2);
    EXPECT_EQ(outputs(), Names { "Kitchen - Island_measurement.tqn8" });
}

TEST_F(PublisherRun, ProjectFileHoldsBothMeasurementsInSelectionOrder)
{
    ASSERT_EQ(run({ P::MsrTqnp }, { QStringLiteral("Kitchen/Wall.tqn8"), QStringLiteral("Kitchen/Island.tqn8") }), 2);
    EXPECT_EQ(publisher->stepTotal, 1);
    EXPECT_EQ(indexes.back(), -1);
    auto loaded = TqnSD::MsrDataProject::load(QDir(target).absoluteFilePath(QStringLiteral("Kitchen.tqnp")));
    ASSERT_TRUE(loaded) << loaded.message().toStdString();
    const auto project = std::move(loaded).valueOr({});
    EXPECT_EQ(QString::fromUtf16(project->machineSerialNr()), QStringLiteral("1234"));
    EXPECT_EQ(QString::fromUtf16(project->name()), QStringLiteral("Kitchen"));
    ASSERT_EQ(project->count(), 2);
    EXPECT_EQ(QString::fromUtf16(project->get(0)->name()), QStringLiteral("Wall"));
    EXPECT_EQ(QString::fromUtf16(project->get(1)->name()), QStringLiteral("Island"));
    EXPECT_NE(project->attrList(), nullptr);
}

TEST_F(PublisherRun, ZeroByteMeasurementIsOneProblemAndThreeSteps)
{
    ASSERT_EQ(run({ P::MsrTqn8, P::MsrDxf, P::ReportPdf }, { QStringLiteral("Kitchen/Empty.tqn8") }), 2);
    ASSERT_EQ(asker.problems.size(), 1u);
    EXPECT_EQ(asker.problems[0],
        "Export measurement failed|Cannot read file '"
            + QDir::toNativeSeparators(QStringLiteral("Shop/Kitchen/Empty.tqn8")).toStdString() + "'.");
    EXPECT_EQ(publisher->stepTotal, 3);
    EXPECT_EQ(lastSteps, 3);
    EXPECT_TRUE(outputs().empty());
}

TEST_F(PublisherRun, AbortStopsTheRunWithoutProjectFile)
{
    asker.abortAt = 1;
    EXPECT_EQ(run({ P::MsrTqnp, P::MsrTqn8 },
                  { QStringLiteral("Kitchen/Empty.tqn8"), QStringLiteral("Kitchen/Island.tqn8") }),
        1);
    EXPECT_EQ(asker.problems.size(), 1u);
    EXPECT_TRUE(outputs().empty());
}

TEST_F(PublisherRun, SubfoldersAndCommonFolder)
{
    ASSERT_EQ(
        run({ P::MsrTqn8 }, { QStringLiteral("Kitchen/Island.tqn8"), QStringLiteral("Kitchen/Wall.tqn8") }, true), 2);
    EXPECT_EQ(
        outputs(), (Names { "Kitchen/Kitchen - Island_measurement.tqn8", "Kitchen/Kitchen - Wall_measurement.tqn8" }));
    EXPECT_EQ(publisher->commonOutputFolder.absolutePath(), QDir(target).absoluteFilePath(QStringLiteral("Kitchen")));
    ASSERT_EQ(
        run({ P::MsrTqn8 }, { QStringLiteral("Kitchen/Island.tqn8"), QStringLiteral("Bath/Vanity.tqn8") }, true), 2);
    EXPECT_EQ(publisher->commonOutputFolder.absolutePath(), QDir(target).absolutePath());
    // A file of no known type still makes its project's folder.
    ASSERT_EQ(run({ P::MsrTqn8 }, { QStringLiteral("Bath/Vanity.tqn8"), QStringLiteral("Kitchen/Note.txt") }, true), 2);
    EXPECT_EQ(publisher->stepTotal, 1);
    EXPECT_EQ(publisher->commonOutputFolder.absolutePath(), QDir(target).absolutePath());
}

TEST_F(PublisherRun, CommonFolderComparesAtSeparators)
{
    ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("/Kitchen2")));
    store(u"Side", QStringLiteral("Kitchen2/Side.tqn8"));
    database->rescan();
    ASSERT_EQ(
        run({ P::MsrTqn8 }, { QStringLiteral("Kitchen/Island.tqn8"), QStringLiteral("Kitchen2/Side.tqn8") }, true), 2);
    EXPECT_EQ(publisher->commonOutputFolder.absolutePath(), QDir(target).absolutePath());
}

TEST_F(PublisherRun, FolderNotCreatableStopsTheRun)
{
    // The target is a file: no folder can be made below it.
    QFile blocker(target);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_EQ(run({ P::MsrTqnp, P::MsrTqn8 }, { QStringLiteral("Kitchen/Island.tqn8") }, true), 1);
    ASSERT_EQ(asker.errors.size(), 1u);
    EXPECT_EQ(asker.errors[0].rfind("Error|Cannot create export folder '", 0), 0u) << asker.errors[0];
}

// Names from files go into output names only as safe parts; two that become the same name
// are both written.
TEST_F(PublisherRun, UnsafeAndDuplicateNamesStayInsideAndAreAllWritten)
{
    store(u"A", QStringLiteral("Kitchen/Top:1.tqn8"));
    store(u"B", QStringLiteral("Kitchen/Top|1.tqn8"));
    database->rescan();
    ASSERT_EQ(run({ P::MsrTqn8 }, { QStringLiteral("Kitchen/Top:1.tqn8"), QStringLiteral("Kitchen/Top|1.tqn8") }), 2);
    EXPECT_TRUE(asker.problems.empty());
    EXPECT_EQ(outputs(), (Names { "Kitchen - Top_1_measurement.tqn8", "Kitchen - Top_1_measurement_2.tqn8" }));
    EXPECT_FALSE(QFileInfo::exists(QDir(base.path()).absoluteFilePath(QStringLiteral("1_measurement.tqn8"))));
}

// An output that cannot replace what holds its name is a problem; what was there stays.
TEST_F(PublisherRun, FailedOutputLeavesTheOldEntry)
{
    const QString blocked = QDir(target).absoluteFilePath(QStringLiteral("Kitchen - Island_measurement.tqn8"));
    ASSERT_TRUE(QDir().mkpath(blocked + QStringLiteral("/kept")));
    ASSERT_EQ(run({ P::MsrTqn8 }, { QStringLiteral("Kitchen/Island.tqn8") }), 2);
    ASSERT_EQ(asker.problems.size(), 1u);
    EXPECT_TRUE(problemWithReason(asker.problems[0],
        "Export measurement failed|Cannot write to file '" + QDir::toNativeSeparators(blocked).toStdString() + "'."));
    EXPECT_TRUE(QFileInfo(blocked + QStringLiteral("/kept")).isDir());
    EXPECT_EQ(publisher->filesWritten, 0);
    EXPECT_EQ(publisher->problemCount, 1);
}

struct CamRow {
    const char* name;
    // The flags of the measurement's one piece; none: a measurement without pieces, as a tube's.
    std::optional<int> pieceFlags;
    bool asked;
};

void PrintTo(const CamRow& row, std::ostream* os)
{
    *os << row.name;
}

class NoCamConfiguration : public PublisherRun, public ::testing::WithParamInterface<CamRow> { };

// The test process has no CAM-DXF configuration: a run that would write a machine DXF asks
// whether to go on without, Yes switching the machine files off and No stopping it; a run
// whose files give no machine DXF (no piece is marked for export) goes on without a word.
TEST_P(NoCamConfiguration, AsksOnlyWhereAMachineFileWouldBeWritten)
{
    const CamRow& row = GetParam();
    std::unique_ptr<TqnSD::MsrDataModel> model = measurement(u"Tube");
    if (row.pieceFlags)
        model->archiveSketches().elements[0].flags = *row.pieceFlags;
    else
        model->archiveSketches().elements.clear();
    ASSERT_TRUE(TqnSD::storeMsrDataModel(*model, root + QStringLiteral("/Kitchen/Tube.tqn8")));
    database->rescan();
    for (const bool yes : { true, false }) {
        SCOPED_TRACE(yes ? "Yes" : "No");
        asker.questions.clear();
        asker.yes = { yes };
        const int result
            = run({ P::SketchCamDxf, P::DrawingCamDxf, P::MsrTqn8 }, { QStringLiteral("Kitchen/Tube.tqn8") });
        if (!row.asked) {
            EXPECT_EQ(result, 2);
            EXPECT_TRUE(asker.questions.empty()) << asker.questions.front();
            EXPECT_TRUE(asker.problems.empty()) << asker.problems.front();
            EXPECT_EQ(outputs(), Names { "Kitchen - Tube_measurement.tqn8" });
            continue;
        }
        EXPECT_EQ(result, yes ? 2 : 1);
        ASSERT_EQ(asker.questions.size(), 1u);
        EXPECT_EQ(asker.questions[0],
            "Intermac DXF Configuration|Could not load the Intermac DXF Configuration file.\nContinue export without "
            "the Intermac DXF files?");
        EXPECT_EQ(publisher->switches[P::SketchCamDxf], !yes);
        if (yes) {
            EXPECT_EQ(publisher->stepTotal, 1);
            // The machine file left out is named at the end, once: the drawing output does not
            // apply to a measurement.
            ASSERT_EQ(publisher->notices.size(), 1u);
            const Publisher::Notice& notice = publisher->notices[0];
            EXPECT_EQ(notice.kind, Publisher::Notice::Kind::LeftOut);
            EXPECT_EQ(notice.output, P::SketchCamDxf);
            EXPECT_EQ(notice.file, QStringLiteral("Shop/Kitchen/Tube.tqn8"));
            EXPECT_EQ(notice.reason, QStringLiteral("left out: the Intermac DXF configuration cannot be loaded"));
            EXPECT_EQ(publisher->noticeCount(Publisher::Notice::Kind::LeftOut), 1);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(PublisherRun, NoCamConfiguration,
    ::testing::Values(CamRow { "PieceMarkedForExport", Tqn::SketchList::Element::Export, true },
        CamRow { "PieceOnlyOnTheReport", Tqn::SketchList::Element::PdfPage, false },
        CamRow { "TubeMeasurementWithoutPieces", std::nullopt, false }),
    [](const ::testing::TestParamInfo<CamRow>& row) { return std::string(row.param.name); });

TEST_F(PublisherRun, OpeningReportAndUnreadableOpening)
{
    std::unique_ptr<TqnSD::Project> job = DoorSamples::sampleProject();
    std::unique_ptr<TqnSD::Opening> opening(job->takeOpening(1));
    QString error;
    const QByteArray bytes = TqnSD::writeDoorBytes(*opening, &error);
    ASSERT_FALSE(bytes.isEmpty()) << error.toStdString();
    write(QStringLiteral("Kitchen/Door.tqno"), bytes);
    write(QStringLiteral("Kitchen/Broken.TQNO"), "not an opening");
    database->rescan();
    ASSERT_EQ(run({ P::ReportPdfOpening, P::OpeningDxf },
                  { QStringLiteral("Kitchen/Door.tqno"), QStringLiteral("Kitchen/Broken.TQNO") }),
        2);
    EXPECT_EQ(publisher->stepTotal, 4);
    EXPECT_EQ(lastSteps, 4);
    // The unreadable one is one problem for both outputs.
    ASSERT_FALSE(asker.problems.empty());
    EXPECT_TRUE(problemWithReason(asker.problems.back(),
        "Export opening failed|Cannot read file '"
            + QDir::toNativeSeparators(QStringLiteral("Shop/Kitchen/Broken.TQNO")).toStdString() + "'."));
    EXPECT_EQ(std::count(asker.problems.begin(), asker.problems.end(), asker.problems.back()), 1);
    const QString pdf = QDir(target).absoluteFilePath(QStringLiteral("Kitchen - Door_opening.pdf"));
    ASSERT_TRUE(QFileInfo::exists(pdf));
    const TqnTest::CheckerResult text = TqnTest::runChecker({ "pdftotext", pdf.toStdString(), "-" });
    EXPECT_NE(text.output.find("Kitchen"), std::string::npos) << text.output;
    EXPECT_NE(text.output.find("Door"), std::string::npos) << text.output;
}

TEST(Publisher, WithoutStateOrInputNothingRuns)
{
    Publisher bare;
    std::vector<Workshop::ExplorerPath> none;
    EXPECT_EQ(bare.prepare(nullptr, &none), 1);
    EXPECT_EQ(bare.publishFiles(QStringLiteral("/nonexistent"), false), 1);
    TableAsker asker;
    bare.makeImplementation(nullptr, Tqn::MsrDxfExportOptions {}, &asker);
    EXPECT_EQ(bare.prepare(nullptr, &none), 1);
    // Not prepared: the go-on flag is clear and nothing is written.
    EXPECT_EQ(bare.publishFiles(QStringLiteral("/nonexistent"), false), 1);
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/nonexistent")));
}

struct TemplateRow {
    const char* name;
    bool damaged; // else missing
    bool answerYes;
    int result;
};

class PublisherTemplate : public PublisherRun, public ::testing::WithParamInterface<TemplateRow> { };

TEST_P(PublisherTemplate, QuestionDecides)
{
    const TemplateRow& row = GetParam();
    QTemporaryDir folder;
    if (row.damaged) {
        QFile bad(folder.filePath(QStringLiteral("MeasurementTemplateInfoBottomAllPages.pdfTmpl")));
        ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
        QFile good(QStringLiteral(TQN_BUILT_TEMPLATES "/MeasurementTemplateInfoBottomAllPages.pdfTmpl"));
        ASSERT_TRUE(good.open(QIODevice::ReadOnly));
        bad.write(good.readAll().left(40));
    }
    setPdfTemplateFolder(folder.path());
    asker.yes = { row.answerYes };
    EXPECT_EQ(run({ P::ReportPdf, P::MsrTqn8 }, { QStringLiteral("Kitchen/Island.tqn8") }), row.result);
    ASSERT_EQ(asker.questions.size(), 1u);
    EXPECT_EQ(asker.questions[0],
        "Export failed|Cannot load the measurement PDF template.\nContinue export without generating measurement PDF "
        "files?");
    if (row.answerYes) {
        EXPECT_EQ(publisher->stepTotal, 1);
        EXPECT_EQ(outputs(), (Names { "Kitchen - Island_measurement.tqn8" }));
    }
    else {
        EXPECT_TRUE(outputs().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, PublisherTemplate,
    ::testing::Values(TemplateRow { "MissingYes", false, true, 2 }, TemplateRow { "MissingNo", false, false, 1 },
        TemplateRow { "DamagedYes", true, true, 2 }, TemplateRow { "DamagedNo", true, false, 1 }),
    [](const auto& row) { return std::string(row.param.name); });

TEST(PublishNames, SanitisedParts)
{
    EXPECT_EQ(sanitizeNamePart(QStringLiteral("../x")), QStringLiteral(".._x"));
    EXPECT_EQ(sanitizeNamePart(QStringLiteral("a\\b/c:d*e?f\"g<h>i|j")), QStringLiteral("a_b_c_d_e_f_g_h_i_j"));
    EXPECT_EQ(sanitizeNamePart(QStringLiteral("..")), QStringLiteral("_."));
    EXPECT_EQ(sanitizeNamePart(QString()), QStringLiteral("_"));
    EXPECT_EQ(sanitizeNamePart(QStringLiteral("Top é")), QStringLiteral("Top é"));
}

TEST(PublishNames, InsideFolderAtSeparators)
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("out"));
    ASSERT_TRUE(QDir().mkpath(out));
    EXPECT_TRUE(isInsideFolder(out, out));
    EXPECT_TRUE(isInsideFolder(out, out + QStringLiteral("/a/b")));
    EXPECT_FALSE(isInsideFolder(out, out + QStringLiteral("2/a")));
    EXPECT_FALSE(isInsideFolder(out, out + QStringLiteral("/../x")));
    ASSERT_TRUE(QFile::link(dir.path(), out + QStringLiteral("/up")));
    EXPECT_FALSE(isInsideFolder(out, out + QStringLiteral("/up/x")));
}

TEST(PublishNames, DuplicatesAreNumbered)
{
    OutputNames names;
    EXPECT_EQ(QFileInfo(names.take(QStringLiteral("/o"), QStringLiteral("Top"), QStringLiteral(".dxf"))).fileName(),
        QStringLiteral("Top.dxf"));
    EXPECT_EQ(QFileInfo(names.take(QStringLiteral("/o"), QStringLiteral("top"), QStringLiteral(".dxf"))).fileName(),
        QStringLiteral("top_2.dxf"));
    EXPECT_EQ(QFileInfo(names.take(QStringLiteral("/o"), QStringLiteral("Top"), QStringLiteral(".dxf"))).fileName(),
        QStringLiteral("Top_3.dxf"));
    EXPECT_EQ(QFileInfo(names.take(QStringLiteral("/p"), QStringLiteral("Top"), QStringLiteral(".dxf"))).fileName(),
        QStringLiteral("Top.dxf"));
}

// ---------------------------------------------------------------- pieces, drawings, nestings, quotes

Tqn::SketchPtr rectangleSketch(double width, double height)
{
    auto sketch = std::make_shared<Tqn::Sketch>();
    const std::vector<Tqn::Point2D> pts { { 0, 0 }, { width, 0 }, { width, height }, { 0, height } };
    sketch->addContour("outline", Tqn::CompositeCurve2D::polyline(pts, true));
    return sketch;
}

std::string readText(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string();
}

// The most digits after a decimal point in any line of a DXF file.
int mostDecimals(const std::string& text)
{
    int most = 0;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = text.substr(start, end - start);
        const size_t dot = line.find('.');
        if (dot != std::string::npos) {
            int digits = 0;
            for (size_t i = dot + 1; i < line.size() && std::isdigit(static_cast<unsigned char>(line[i])); ++i)
                ++digits;
            most = std::max(most, digits);
        }
        start = end + 1;
    }
    return most;
}

// The layer names of a DXF file as ezdxf reads them, sorted and joined by "|".
std::string dxfLayers(const QString& path)
{
    const auto script = TqnTest::sourceRoot() / "workshop/publish/tests/dxf_layers.py";
    const TqnTest::CheckerResult r
        = TqnTest::runChecker({ TqnTest::systemPython(), script.string(), path.toStdString() });
    return r.exitCode == 0 ? r.output : "error: " + r.output;
}

// The files of the names with the suffix, in the folder. One checker process reads them all: a
// process per file was most of these tests' time.
std::vector<std::string> filesEndingWith(
    const QString& folder, const std::vector<std::string>& names, std::string_view suffix)
{
    std::vector<std::string> files;
    for (const std::string& name : names)
        if (name.ends_with(suffix))
            files.push_back(QDir(folder).absoluteFilePath(QString::fromStdString(name)).toStdString());
    return files;
}

// The command followed by the files; nothing to run (exit 0) when there are none.
TqnTest::CheckerResult checkFiles(std::vector<std::string> command, const std::vector<std::string>& files)
{
    if (files.empty())
        return { 0, {} };
    command.insert(command.end(), files.begin(), files.end());
    return TqnTest::runChecker(command);
}

void expectAuditClean(const QString& folder, const std::vector<std::string>& names)
{
    const TqnTest::CheckerResult audit = checkFiles({ "ezdxf", "audit" }, filesEndingWith(folder, names, ".dxf"));
    EXPECT_EQ(audit.exitCode, 0) << audit.output;
}

class PublisherOutputs : public PublisherRun {
protected:
    // A measurement whose pieces are two named Top, one named "../x" and an unnamed fourth;
    // the first and the third are in the exploded view, the unnamed one is not for export.
    void storePieces(const QString& relative)
    {
        std::unique_ptr<TqnSD::MsrDataModel> m = measurement(u"Cabinet");
        m->archiveSketches() = Tqn::SketchList();
        using E = Tqn::SketchList::Element;
        m->archiveSketches().add(rectangleSketch(1200, 600), "Top").flags = E::Export | E::ExplodedView;
        m->archiveSketches().add(rectangleSketch(800, 600), "Top").flags = E::Export;
        m->archiveSketches().add(rectangleSketch(300, 300), "../x").flags = E::Export | E::ExplodedView;
        m->archiveSketches().add(rectangleSketch(100, 100), "").flags = E::Export;
        m->archiveSketches().add(rectangleSketch(50, 50), "Spare").flags = E::PdfPage;
        ASSERT_TRUE(TqnSD::storeMsrDataModel(*m, root + QLatin1Char('/') + relative));
    }

    // A drawing of the given thickness holding one plane, the piece Top on it and the piece
    // Side on none.
    void storeDrawing(const QString& relative, double thickness)
    {
        DrawingModule::DrawingData document;
        DrawingModule::DrawingData::Drawing plane;
        plane.sketch = Tqn::CopyOnWrite<Tqn::Sketch>(*rectangleSketch(2000, 650));
        plane.name = "Plane";
        plane.thickness = thickness;
        plane.planeOffset = 5.0;
        document.addDrawing(DrawingModule::DrawingData::DrawingPtr(std::move(plane)));
        document.addProductionPiece(rectangleSketch(1000, 600), "Top", 0);
        document.addProductionPiece(rectangleSketch(400, 600), "Side", -1);
        const QByteArray bytes = DrawingModule::writeDrawingDocument(document, {});
        ASSERT_FALSE(bytes.isEmpty());
        write(relative, bytes);
    }

    // The export tests' nesting with four stored saw layouts: twice A, one with a colon and an
    // unnamed one.
    void storeNesting(const QString& relative)
    {
        ExportTest::TestNesting t;
        Tqn::SketchList layouts;
        for (const char* name : { "A", "A", "c:d", "" })
            layouts.add(rectangleSketch(1000, 600), name);
        Tqn::Result<QByteArray> bytes = NestingModule::writeNestingFile(t.nesting, layouts, {}, {});
        ASSERT_TRUE(bytes.ok()) << bytes.message().toStdString();
        write(relative, bytes.value());
        nestingForCheck = t.nesting;
    }

    static QuoteModule::QuoteData sampleQuote()
    {
        QuoteModule::QuoteData quote;
        quote.currency = 2;
        QuoteModule::QuoteItem user(QuoteModule::QuoteItem::User);
        user.name = "Delivery";
        user.typeName = "Service";
        user.pricing.unitPrice = 0.1;
        user.quantity = 3;
        quote.append(user);
        return quote;
    }

    void storeQuote(const QString& relative)
    {
        Workshop::CompanyInfo customer;
        customer.properties[0].value = Tqn::makeTextValue(QStringLiteral("Ms Customer"));
        std::vector<Tqn::Property> fields(1);
        fields[0].name = "Colour";
        fields[0].fieldId = 1001;
        fields[0].type = 3;
        fields[0].value = Tqn::makeTextValue(QStringLiteral("Anthracite"));
        const QByteArray bytes = QuoteModule::writeQuoteFile(sampleQuote(), customer, fields);
        ASSERT_FALSE(bytes.isEmpty());
        write(relative, bytes);
    }

    // The shop's record in the (test) user data folder, put back to the empty one at the end.
    void storeCompany()
    {
        Workshop::CompanyInfo company;
        company.properties[0].value = Tqn::makeTextValue(QStringLiteral("Stonecraft Ltd"));
        company.properties[3].value = Tqn::makeTextValue(QStringLiteral("Marbleton"));
        QString error;
        ASSERT_TRUE(Workshop::saveCompanyInfo(company, QPixmap(), &error)) << error.toStdString();
        companyStored = true;
    }
    void TearDown() override
    {
        QuoteModule::QuoteSettings().remove(QString());
        if (companyStored) {
            QString error;
            EXPECT_TRUE(Workshop::saveCompanyInfo(Workshop::CompanyInfo(), QPixmap(), &error)) << error.toStdString();
        }
        PublisherRun::TearDown();
    }

    Tqn::Nesting nestingForCheck;
    bool companyStored = false;
};

TEST_F(PublisherOutputs, PiecesInEveryVariantWithSafeAndNumberedNames)
{
    storePieces(QStringLiteral("Kitchen/Cabinet.tqn8"));
    database->rescan();
    ASSERT_EQ(run({ P::SketchDxf, P::SketchDxfDonatoni, P::SketchDxfMorvek, P::SketchXml, P::SketchDxfExplodedView,
                      P::SketchXmlExplodedView },
                  { QStringLiteral("Kitchen/Cabinet.tqn8") }),
        2);
    EXPECT_TRUE(asker.problems.empty()) << asker.problems.front();
    EXPECT_EQ(publisher->stepTotal, 6);
    EXPECT_EQ(lastSteps, 6);
    const std::string b = "Kitchen - Cabinet_measurement_";
    Names expected;
    for (const char* piece : { "Top", "Top_2", ".._x", "3" })
        expected.push_back(b + piece + ".dxf");
    for (const char* piece : { "Top", "Top_Donatoni_2", ".._x", "3" })
        expected.push_back(b
            + (std::string(piece) == "Top_Donatoni_2" ? "Top_Donatoni_2" : piece + std::string("_Donatoni")) + ".dxf");
    for (const char* piece : { "Top", "Top_Morvek_2", ".._x", "3" })
        expected.push_back(
            b + (std::string(piece) == "Top_Morvek_2" ? "Top_Morvek_2" : piece + std::string("_Morvek")) + ".dxf");
    for (const char* piece : { "Top", "Top_2", ".._x", "3" })
        expected.push_back(b + piece + ".xml");
    expected.push_back(b + "Exploded View.dxf");
    expected.push_back(b + "Exploded View.xml");
    std::sort(expected.begin(), expected.end());
    const Names written = outputs();
    EXPECT_EQ(written, expected);
    expectAuditClean(target, written);
    // Nothing left the target folder.
    EXPECT_EQ(QDir(base.path()).entryList(QDir::Files).size(), 0);

    // The machine variants are written with their own numbers and layers; the plain one with
    // the options the run was given.
    const QString plain = QDir(target).absoluteFilePath(QString::fromStdString(b + "Top.dxf"));
    const QString donatoni = QDir(target).absoluteFilePath(QString::fromStdString(b + "Top_Donatoni.dxf"));
    const QString morvek = QDir(target).absoluteFilePath(QString::fromStdString(b + "Top_Morvek.dxf"));
    EXPECT_EQ(mostDecimals(readText(plain)), 8);
    EXPECT_EQ(mostDecimals(readText(donatoni)), 12);
    EXPECT_EQ(mostDecimals(readText(morvek)), 14);
    EXPECT_EQ(readText(donatoni).rfind("  0", 0), 0u);
    EXPECT_NE(readText(plain).rfind("  0", 0), 0u);
    EXPECT_NE(dxfLayers(donatoni), dxfLayers(plain));
}

TEST_F(PublisherOutputs, MeasurementWithoutExportedPiecesCountsItsSketchSteps)
{
    // The fixture's measurements carry one piece marked only for a report page.
    ASSERT_EQ(
        run({ P::SketchDxf, P::SketchDxfExplodedView, P::SketchXml }, { QStringLiteral("Kitchen/Island.tqn8") }), 2);
    EXPECT_EQ(publisher->stepTotal, 3);
    EXPECT_EQ(lastSteps, 3);
    EXPECT_TRUE(outputs().empty());
}

struct ThicknessRow {
    const char* name;
    double thickness;
    std::string layers;
};

class PublisherDrawing : public PublisherOutputs, public ::testing::WithParamInterface<ThicknessRow> { };

TEST_P(PublisherDrawing, PlanesPiecesThreeDAndReport)
{
    const ThicknessRow& row = GetParam();
    storeDrawing(QStringLiteral("Kitchen/Counter.tqnsketch"), row.thickness);
    database->rescan();
    ASSERT_EQ(run({ P::DrawingDxf, P::DrawingDxfDonatoni, P::SketchDxf, P::Sketch3dDxf, P::ReportPdfDrawing },
                  { QStringLiteral("Kitchen/Counter.tqnsketch") }),
        2);
    EXPECT_TRUE(asker.problems.empty()) << asker.problems.front();
    EXPECT_EQ(publisher->stepTotal, 5);
    EXPECT_EQ(lastSteps, 5);
    const Names written = outputs();
    EXPECT_EQ(written,
        (Names { "Kitchen - Counter_drawing.pdf", "Kitchen - Counter_drawing_3D.dxf",
            "Kitchen - Counter_drawing_Drawing_Plane.dxf", "Kitchen - Counter_drawing_Drawing_Plane_Donatoni.dxf",
            "Kitchen - Counter_drawing_Side.dxf", "Kitchen - Counter_drawing_Top.dxf" }));
    expectAuditClean(target, written);
    // Only the piece on a drawing has faces.
    EXPECT_EQ(dxfLayers(QDir(target).absoluteFilePath(QStringLiteral("Kitchen - Counter_drawing_3D.dxf"))), row.layers);
    const TqnTest::CheckerResult text = TqnTest::runChecker({ "pdftotext",
        QDir(target).absoluteFilePath(QStringLiteral("Kitchen - Counter_drawing.pdf")).toStdString(), "-" });
    EXPECT_NE(text.output.find("Kitchen"), std::string::npos) << text.output;
    EXPECT_NE(text.output.find("Counter"), std::string::npos) << text.output;
}

INSTANTIATE_TEST_SUITE_P(Rows, PublisherDrawing,
    ::testing::Values(ThicknessRow { "Thick", 20.0, "Top_back|Top_front" }, ThicknessRow { "Flat", 0.0, "Top" }),
    [](const auto& row) { return std::string(row.param.name); });

// Dimensions in millimetres, as a metric shop shows them; the program's formatter comes back
// at the end.
class PublisherMetric : public PublisherOutputs {
protected:
    void SetUp() override
    {
        saved = Tqn::ValueFormatter::current();
        Tqn::ValueFormatter::setCurrent(Tqn::ValueFormatter(0, 0, "EUR"));
        PublisherOutputs::SetUp();
    }
    void TearDown() override
    {
        PublisherOutputs::TearDown();
        Tqn::ValueFormatter::setCurrent(saved);
    }
    Tqn::ValueFormatter saved;
};

// With TQN_KEEP_PDF set to a folder, a PDF is kept there under the test's name to be looked at.
void keepPdf(const QString& pdf)
{
    const QString folder = qEnvironmentVariable("TQN_KEEP_PDF");
    if (!folder.isEmpty())
        QFile::copy(pdf,
            QDir(folder).filePath(
                QString::fromLatin1(testing::UnitTest::GetInstance()->current_test_info()->name()).replace(u'/', u'-')
                + QStringLiteral(".pdf")));
}

// Dark pixels of a rendered PDF page inside a box given in fractions of the page.
int pageInk(const QString& pdf, int page, QRectF box)
{
    return TqnTest::pdfPageInk(pdf.toStdString(), page, 60, box);
}

std::string pageText(const QString& pdf, int page)
{
    return TqnTest::runChecker(
        { "pdftotext", "-f", std::to_string(page), "-l", std::to_string(page), pdf.toStdString(), "-" })
        .output;
}

// The drawing report opens with the drawing and its pieces on the overview page; each piece
// page shows the piece with the dimensions the drawing holds for it.
TEST_F(PublisherMetric, DrawingReportShowsTheDrawingAndThePiecesDimensions)
{
    DrawingModule::DrawingData document;
    DrawingModule::DrawingData::Drawing plane;
    Tqn::Sketch drawn = *rectangleSketch(2000, 650);
    // The piece Top's lower edge, and the drawing's right edge, which no piece has.
    drawn.features.push_back(std::make_shared<Tqn::SketchFeature>(Tqn::SketchFeature::Body(
        Tqn::layoutLinearDimension({ 400, -160 }, { 120, 60 }, { 0, 0 }, { 1000, 0 }, { 1, 0 }))));
    drawn.features.push_back(std::make_shared<Tqn::SketchFeature>(Tqn::SketchFeature::Body(
        Tqn::layoutLinearDimension({ 2100, 300 }, { 120, 60 }, { 2000, 0 }, { 2000, 650 }, { 0, 1 }))));
    plane.sketch = Tqn::CopyOnWrite<Tqn::Sketch>(drawn);
    plane.name = "Plane";
    document.addDrawing(DrawingModule::DrawingData::DrawingPtr(std::move(plane)));
    document.addProductionPiece(rectangleSketch(1000, 600), "Top", 0);
    document.addProductionPiece(rectangleSketch(400, 600), "Side", -1);
    write(QStringLiteral("Kitchen/Counter.tqnsketch"), DrawingModule::writeDrawingDocument(document, {}));
    database->rescan();
    ASSERT_EQ(run({ P::ReportPdfDrawing }, { QStringLiteral("Kitchen/Counter.tqnsketch") }), 2);
    EXPECT_TRUE(asker.problems.empty()) << asker.problems.front();
    const QString pdf = QDir(target).absoluteFilePath(QStringLiteral("Kitchen - Counter_drawing.pdf"));
    // The overview, then one page per piece.
    ASSERT_EQ(pdfPages(pdf), 3);
    // The drawing fills the overview's frame (below the title, above the details).
    EXPECT_GT(pageInk(pdf, 1, QRectF(0.05, 0.15, 0.9, 0.55)), 300);
    const std::string overview = pageText(pdf, 1);
    for (const char* s : { "1000", "650", "Top", "Side" })
        EXPECT_NE(overview.find(s), std::string::npos) << s << "\n" << overview;
    const std::string top = pageText(pdf, 2);
    EXPECT_NE(top.find("Top"), std::string::npos) << top;
    EXPECT_NE(top.find("1000"), std::string::npos) << top;
    EXPECT_EQ(top.find("650"), std::string::npos) << top;
    EXPECT_GT(pageInk(pdf, 2, QRectF(0.05, 0.15, 0.9, 0.55)), 300);
    const std::string side = pageText(pdf, 3);
    EXPECT_NE(side.find("Side"), std::string::npos) << side;
    EXPECT_EQ(side.find("1000"), std::string::npos) << side;
}

struct PieceLabelRow {
    const char* name;
    const char* piece; // its name, printed on the overview
    double width, height; // the piece, a rectangle from the origin
    double sink[4]; // the sink cutout's corners: x1, y1, x2, y2
};

void PrintTo(const PieceLabelRow& row, std::ostream* os)
{
    *os << row.name;
}

class PublisherPieceLabel : public PublisherMetric, public ::testing::WithParamInterface<PieceLabelRow> { };

// On the overview each piece's name stands on the piece, sized to it and clear of its sink; the
// details name the file as a drawing.
TEST_P(PublisherPieceLabel, NameStandsOnTheStoneAtThePiecesScale)
{
    const PieceLabelRow& row = GetParam();
    const auto [x1, y1, x2, y2] = row.sink;
    const auto piece = [&] {
        Tqn::SketchPtr sketch = rectangleSketch(row.width, row.height);
        auto sink = std::make_shared<Tqn::Cutout>();
        const std::vector<Tqn::Point2D> corners { { 0, 0 }, { x2 - x1, 0 }, { x2 - x1, y2 - y1 }, { 0, y2 - y1 } };
        sink->contours->push_back(Tqn::SketchContour("Sink", Tqn::CompositeCurve2D::polyline(corners, true), {}));
        sink->transformation = Tqn::Transformation2D::translation({ x1, y1 });
        sketch->cutouts.push_back(sink);
        return sketch;
    };
    DrawingModule::DrawingData document;
    DrawingModule::DrawingData::Drawing plane;
    plane.sketch = Tqn::CopyOnWrite<Tqn::Sketch>(*piece());
    plane.name = "Plane";
    document.addDrawing(DrawingModule::DrawingData::DrawingPtr(std::move(plane)));
    document.addProductionPiece(piece(), row.piece, 0);
    write(QStringLiteral("Kitchen/Counter.tqnsketch"), DrawingModule::writeDrawingDocument(document, {}));
    database->rescan();
    ASSERT_EQ(run({ P::ReportPdfDrawing }, { QStringLiteral("Kitchen/Counter.tqnsketch") }), 2);
    EXPECT_TRUE(asker.problems.empty()) << asker.problems.front();
    const QString pdf = QDir(target).absoluteFilePath(QStringLiteral("Kitchen - Counter_drawing.pdf"));
    keepPdf(pdf);
    std::vector<std::string> args { pdf.toStdString(), row.piece };
    for (const double v : { row.width, row.height, x1, y1, x2, y2 })
        args.push_back(std::to_string(v));
    EXPECT_TRUE(TqnTest::pythonCheck(TqnTest::sourceRoot() / "workshop/publish/tests/PieceLabel_layout.py", args));
    const std::string overview = pageText(pdf, 1);
    EXPECT_NE(overview.find("Drawing"), std::string::npos) << overview;
    EXPECT_EQ(overview.find("Measurement"), std::string::npos) << overview;
}

INSTANTIATE_TEST_SUITE_P(Rows, PublisherPieceLabel,
    ::testing::Values(
        // A small sample: the sink takes the middle, the name goes above it.
        PieceLabelRow { "SmallSampleWithSink", "Top", 200, 100, { 45, 22, 155, 78 } },
        // A full-size top with a long name and a deep sink in its middle: the name stands beside it.
        PieceLabelRow { "WorktopWithCentralSink", "Island worktop left", 3000, 620, { 1200, 60, 1800, 560 } },
        // A narrow piece: the name runs along it.
        PieceLabelRow { "NarrowPieceWithHob", "Back", 2400, 300, { 1000, 40, 1560, 260 } }),
    [](const auto& row) { return std::string(row.param.name); });

// The 3D faces lie the plane's thickness apart, the front face above the back one (the writer
// moves the lowest corner of all faces to the origin).
TEST_F(PublisherOutputs, ThreeDFacesLieAtTheirDepths)
{
    storeDrawing(QStringLiteral("Kitchen/Counter.tqnsketch"), 20.0);
    database->rescan();
    ASSERT_EQ(run({ P::Sketch3dDxf }, { QStringLiteral("Kitchen/Counter.tqnsketch") }), 2);
    const auto script = TqnTest::sourceRoot() / "workshop/publish/tests/face_depths.py";
    const TqnTest::CheckerResult r = TqnTest::runChecker({ TqnTest::systemPython(), script.string(),
        QDir(target).absoluteFilePath(QStringLiteral("Kitchen - Counter_drawing_3D.dxf")).toStdString() });
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.output, "Top_front 20.000 20.000\nTop_back 0.000 0.000\n");
}

TEST_F(PublisherOutputs, NestingSawLayoutsSlabsAndPdf)
{
    storeNesting(QStringLiteral("Kitchen/Cut.dvnx"));
    database->rescan();
    ASSERT_EQ(run({ P::DvnxDxf, P::DvnxDxfSawLayout, P::DvnxDxfDonatoniSawLayout, P::DvnxPdfSawLayout },
                  { QStringLiteral("Kitchen/Cut.dvnx") }),
        2);
    EXPECT_TRUE(asker.problems.empty()) << asker.problems.front();
    EXPECT_EQ(publisher->stepTotal, 4);
    EXPECT_EQ(lastSteps, 4);
    const std::string b = "Kitchen - Cut_nesting";
    Names expected;
    for (const char* layout : { "A_1", "A_2", "c_d", "Slab_4" }) {
        expected.push_back(b + "_" + layout + "_sawlayout.dxf");
        expected.push_back(b + "_" + layout + "_donatoni.dxf");
    }
    // The slab files are named by the nesting exporter.
    for (const QString& slab : NestingModule::slabFilePaths(
             nestingForCheck, QDir(target).absoluteFilePath(QString::fromStdString(b) + ".dxf")))
        expected.push_back(QFileInfo(slab).fileName().toStdString());
    expected.push_back(b + "_sawLayout.pdf");
    std::sort(expected.begin(), expected.end());
    const Names written = outputs();
    EXPECT_EQ(written, expected);
    expectAuditClean(target, written);
    EXPECT_EQ(
        mostDecimals(readText(QDir(target).absoluteFilePath(QString::fromStdString(b + "_A_1_donatoni.dxf")))), 12);
    // One page per saw layout.
    const TqnTest::CheckerResult info = TqnTest::runChecker(
        { "pdfinfo", QDir(target).absoluteFilePath(QString::fromStdString(b + "_sawLayout.pdf")).toStdString() });
    ASSERT_EQ(info.exitCode, 0) << info.output;
    const size_t pages = info.output.find("Pages:");
    ASSERT_NE(pages, std::string::npos) << info.output;
    EXPECT_EQ(std::stoi(info.output.substr(pages + 6)), 4) << info.output;
}

// A nesting whose piece has a library sink without an edge profile: the slab's DXF leaves the
// sink out, and the run says so as a warning on the nesting, where it said nothing.
TEST_F(PublisherOutputs, NestingDxfNamesTheCutoutItLeavesOut)
{
    ExportTest::TestNesting t;
    Tqn::Sketch sketch = t.pieceShape("Top")->sketch();
    auto sink = std::make_shared<Tqn::Cutout>();
    auto info = std::make_shared<Tqn::CutoutInfo>();
    info->name = "Sink 800";
    sink->info = info;
    sink->contours->push_back(Tqn::SketchContour("sink", ExportTest::rectangle(0, 0, 80, 45), nullptr));
    sink->transformation = Tqn::Transformation2D::translation({ 150, 100 });
    sketch.cutouts.push_back(sink);
    Tqn::Nesting nesting;
    nesting.addSlab(*ExportTest::slabRecord("Granite", 1000, 600));
    auto shape = std::make_shared<const Tqn::NestingItemShape>("Top", sketch);
    nesting.addItem(std::make_shared<const Tqn::NestingInputFile>(Tqn::NestingInputFile { "Top.tqnsketch" }), shape,
        std::make_shared<const Tqn::NestingCuttingArea>(
            shape->sketch(), 20.0, t.defaultOperation, ExportTest::PieceOperations().lookup()));
    nesting.setItemTransformation(0, Tqn::Transformation2D::translation({ 100, 100 }));
    ASSERT_EQ(nesting.items[0]->slabIndex, 0);
    Tqn::Result<QByteArray> bytes = NestingModule::writeNestingFile(nesting, {}, {}, {});
    ASSERT_TRUE(bytes.ok()) << bytes.message().toStdString();
    write(QStringLiteral("Kitchen/Cut.dvnx"), bytes.value());
    database->rescan();
    ASSERT_EQ(run({ P::DvnxDxf }, { QStringLiteral("Kitchen/Cut.dvnx") }), 2);
    EXPECT_TRUE(asker.problems.empty()) << asker.problems.front();
    std::vector<QString> warnings;
    for (const Publisher::Notice& notice : publisher->notices)
        if (notice.kind == Publisher::Notice::Kind::Warning)
            warnings.push_back(notice.reason);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0],
        QStringLiteral("Piece \"Top\": the cutout \"Sink 800\" has no edge profile and is not in the "
                       "DXF; the machine does not cut it."));
}

TEST_F(PublisherOutputs, SawLayoutsWithoutSlabSwitchHaveNoInfix)
{
    storeNesting(QStringLiteral("Kitchen/Cut.dvnx"));
    database->rescan();
    ASSERT_EQ(run({ P::DvnxDxfSawLayout }, { QStringLiteral("Kitchen/Cut.dvnx") }), 2);
    EXPECT_EQ(outputs(),
        (Names { "Kitchen - Cut_nesting_A_1.dxf", "Kitchen - Cut_nesting_A_2.dxf", "Kitchen - Cut_nesting_Slab_4.dxf",
            "Kitchen - Cut_nesting_c_d.dxf" }));
}

std::string xpathOf(const QString& file, const std::string& expression)
{
    const TqnTest::CheckerResult r = TqnTest::runChecker({ "xmllint", "--xpath", expression, file.toStdString() });
    EXPECT_EQ(r.exitCode, 0) << expression << ": " << r.output;
    std::string out = r.output;
    while (!out.empty() && out.back() == '\n')
        out.pop_back();
    return out;
}

// The quote's XML holds the quote's own values, as xmllint reads them.
TEST_F(PublisherOutputs, QuoteXmlHoldsTheQuotesValues)
{
    storeQuote(QStringLiteral("Kitchen/Offer.dvq"));
    database->rescan();
    ASSERT_EQ(run({ P::DvqPdf, P::DvqXml }, { QStringLiteral("Kitchen/Offer.dvq") }), 2);
    EXPECT_TRUE(asker.problems.empty()) << asker.problems.front();
    EXPECT_EQ(outputs(), (Names { "Kitchen - Offer_quote.pdf", "Kitchen - Offer_quote.xml" }));
    EXPECT_EQ(lastSteps, 2);
    const QString xml = QDir(target).absoluteFilePath(QStringLiteral("Kitchen - Offer_quote.xml"));
    EXPECT_EQ(xpathOf(xml, "string(/Quote/@Currency)"), "EUR");
    EXPECT_EQ(xpathOf(xml, "count(/Quote/Item)"), "1");
    EXPECT_EQ(xpathOf(xml, "string(/Quote/Item/@Name)"), "Delivery");
    EXPECT_EQ(xpathOf(xml, "string(/Quote/Item/@Type)"), "Service");
    EXPECT_EQ(xpathOf(xml, "string(/Quote/Item/@TaxRate)"), "21");
    EXPECT_EQ(xpathOf(xml, "string(/Quote/Item/UnitPrice)"), "0.1");
    EXPECT_EQ(xpathOf(xml, "string(/Quote/Item/UnitPrice/@Unit)"), "EUR");
    EXPECT_EQ(xpathOf(xml, "string(/Quote/Item/Quantity)"), "3");
}

// A quote saved at 19 % is published at 19 % where the setting now says 20 %: its PDF and XML
// say what the quote said when it was sent.
TEST_F(PublisherOutputs, AQuoteIsPublishedAtTheTaxItWasSavedWith)
{
    QuoteModule::QuoteData quote = sampleQuote();
    quote.items[0].write().pricing.unitPrice = 100.0;
    quote.items[0].write().quantity = 1;
    quote.taxRate = 19.0;
    write(QStringLiteral("Kitchen/Offer.dvq"), QuoteModule::writeQuoteFile(quote, {}, {}));
    QuoteModule::QuoteSettings().setValue(QStringLiteral("Tax"), 20.0);
    database->rescan();
    ASSERT_EQ(run({ P::DvqPdf, P::DvqXml }, { QStringLiteral("Kitchen/Offer.dvq") }), 2);
    QuoteModule::QuoteSettings().remove(QStringLiteral("Tax"));
    const QString pdf = QDir(target).absoluteFilePath(QStringLiteral("Kitchen - Offer_quote.pdf"));
    const std::string text = TqnTest::runChecker({ "pdftotext", "-layout", pdf.toStdString(), "-" }).output;
    EXPECT_TRUE(std::regex_search(text, std::regex(R"(Taxes at 19%[^\n]*19\.00)"))) << text;
    EXPECT_TRUE(std::regex_search(text, std::regex(R"(TOTAL[^\n]*119\.00)"))) << text;
    const QString xml = QDir(target).absoluteFilePath(QStringLiteral("Kitchen - Offer_quote.xml"));
    EXPECT_EQ(xpathOf(xml, "string(/Quote/Item/@TaxRate)"), "19");
}

// Published with the defaults and the terms switched on, the quote reads as an estimate: its
// title, the customer apart from the quote's fields (the project first), the table with its
// total, the terms and the two signature lines, in this order, without a word over another.
TEST_F(PublisherOutputs, QuotePdfReadsAsAnEstimate)
{
    storeQuote(QStringLiteral("Kitchen/Offer.dvq"));
    storeCompany();
    QuoteModule::QuoteSettings().setValue(QStringLiteral("GenTermsAndConditions"), true);
    QuoteModule::QuoteSettings().setValue(QStringLiteral("Terms"), QStringLiteral("Prices hold for thirty days."));
    database->rescan();
    ASSERT_EQ(run({ P::DvqPdf }, { QStringLiteral("Kitchen/Offer.dvq") }), 2);
    EXPECT_TRUE(asker.problems.empty()) << asker.problems.front();
    const QString pdf = QDir(target).absoluteFilePath(QStringLiteral("Kitchen - Offer_quote.pdf"));
    keepPdf(pdf);
    // 3 x 0.10 and 21 % taxes: 0.363.
    EXPECT_TRUE(TqnTest::pythonCheck(TqnTest::sourceRoot() / "workshop/publish/tests/QuotePdf_layout.py",
        { pdf.toStdString(), "Stonecraft Ltd", "Marbleton", "Estimate Proposal", "Offer", "Customer", "Ms Customer",
            "Quote details", "Project", "Delivery", "Service", "0.30", "TOTAL", "0.36", "Terms and Conditions",
            "Prices hold for thirty days.", "Customer", "Signature", "Date", "Company", "Signature", "Date" }));
    const std::string boxes = TqnTest::runChecker({ "pdftotext", "-bbox", pdf.toStdString(), "-" }).output;
    const auto edge = [&](const char* word, const char* side) {
        std::smatch m;
        const std::regex box(std::string(side) + R"re(="([0-9.]+)"[^>]*>)re" + word + "<");
        return std::regex_search(boxes, m, box) ? std::stod(m[1]) : -1.0;
    };
    // The quote's fields: each value on its name's line, right of it (pdftotext reads the
    // details' two columns in its own order once the table follows them closely).
    for (const auto& [field, value] : { std::pair { "Project", "Kitchen" }, std::pair { "Colour", "Anthracite" } }) {
        EXPECT_NEAR(edge(value, "yMin"), edge(field, "yMin"), 1.0) << field << "\n" << boxes;
        EXPECT_GT(edge(value, "xMin"), edge(field, "xMax")) << field << "\n" << boxes;
    }
    // Without a library picture or a profile the materials block takes no room: the table
    // follows the quote's details.
    EXPECT_EQ(boxes.find(">Materials<"), std::string::npos) << boxes;
    const double details = edge("Anthracite", "yMax"), header = edge("Name", "yMin");
    ASSERT_GT(details, 0.0) << boxes;
    EXPECT_GT(header, details) << boxes;
    EXPECT_LT(header - details, 0.12 * 841.9) << boxes;
}

// A quote PDF names its profiles and shows its materials' pictures from the open library.
TEST_F(PublisherOutputs, QuotePdfShowsTheLibrarysPicturesAndProfiles)
{
    LibraryModule::LibraryDatabase library(QDir(base.path()).absoluteFilePath(QStringLiteral("library.db")), 0);
    Tqn::RecordValues record;
    record.insert(QStringLiteral("_1"), QStringLiteral("Carrara"));
    const Tqn::LibraryId carrara = library.materials().insertItem(record);
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::darkGray);
    const int32_t image = library.addImage(picture, QStringLiteral("carrara.png"));
    ASSERT_GT(image, 0);
    ASSERT_TRUE(library.materials().setValue(QVariant(carrara.toByteArray()), 51, image));
    library.commitImages();

    QuoteModule::QuoteData quote;
    quote.currency = 2;
    QuoteModule::QuoteItem material(QuoteModule::QuoteItem::Material);
    material.id = carrara;
    material.name = "Carrara";
    quote.append(material);
    for (const char* name : { "Full bullnose", "Ogee edge" }) {
        Tqn::RecordValues values;
        values.insert(QStringLiteral("_1"), QString::fromLatin1(name));
        QuoteModule::QuoteItem profile(QuoteModule::QuoteItem::Profile);
        profile.id = library.profiles().insertItem(values);
        profile.name = name;
        quote.append(profile);
    }
    write(QStringLiteral("Kitchen/Stone.dvq"), QuoteModule::writeQuoteFile(quote, Workshop::CompanyInfo(), {}));
    database->rescan();
    lentPrices = [&library]() -> std::unique_ptr<QuoteModule::PriceSource> {
        return std::make_unique<QuoteModule::LibraryPriceSource>(library);
    };
    ASSERT_EQ(run({ P::DvqPdf }, { QStringLiteral("Kitchen/Stone.dvq") }), 2);
    const std::string pdf = QDir(target).absoluteFilePath(QStringLiteral("Kitchen - Stone_quote.pdf")).toStdString();
    keepPdf(QString::fromStdString(pdf));
    const TqnTest::CheckerResult images = TqnTest::runChecker({ "pdfimages", "-list", pdf });
    ASSERT_EQ(images.exitCode, 0) << images.output;
    // Two heading lines, then one line per image.
    EXPECT_EQ(std::count(images.output.begin(), images.output.end(), '\n'), 2 + 1) << images.output;
    EXPECT_TRUE(TqnTest::pythonCheck(TqnTest::sourceRoot() / "workshop/publish/tests/QuotePdf_layout.py",
        { pdf, "Materials and edges", "Material", "Carrara", "Profile", "Full bullnose", "Ogee edge" }));
}

struct UnreadableRow {
    const char* name;
    const char* file;
    std::vector<int> on;
    std::string problem; // %1 the native path
    int steps; // with those of the readable measurement
};

class PublisherUnreadable : public PublisherOutputs, public ::testing::WithParamInterface<UnreadableRow> { };

// A file that does not read is one problem (bytes that do not inflate are a damaged file); its
// steps are counted, nothing is written and the run goes on.
TEST_P(PublisherUnreadable, OneProblemAndItsSteps)
{
    const UnreadableRow& row = GetParam();
    write(QStringLiteral("Kitchen/") + QLatin1String(row.file), "not a document");
    database->rescan();
    std::vector<int> on = row.on;
    on.push_back(P::MsrTqn8);
    std::vector<QString> files { QStringLiteral("Kitchen/") + QLatin1String(row.file),
        QStringLiteral("Kitchen/Island.tqn8") };
    paths.clear();
    publisher = std::make_unique<Publisher>();
    for (int s : on)
        publisher->switches[static_cast<size_t>(s)] = true;
    publisher->makeImplementation(nullptr, rawLines(), &asker);
    for (const QString& f : files)
        paths.push_back(QStringLiteral("Shop/") + f);
    ASSERT_EQ(publisher->prepare(database.get(), &paths), 2);
    int last = 0;
    publisher->progressCallback = [&](int, int steps) { last = steps; };
    EXPECT_EQ(publisher->publishFiles(target, false), 2);
    EXPECT_EQ(publisher->stepTotal, row.steps);
    EXPECT_EQ(last, row.steps);
    ASSERT_EQ(asker.problems.size(), 1u);
    const QString native = QDir::toNativeSeparators(QStringLiteral("Shop/Kitchen/") + QLatin1String(row.file));
    // The damaged file is said as such; what its reader found is for the log.
    EXPECT_EQ(asker.problems[0], QString::fromStdString(row.problem).arg(native).toStdString());
    EXPECT_EQ(outputs(), Names { "Kitchen - Island_measurement.tqn8" });
}

INSTANTIATE_TEST_SUITE_P(Rows, PublisherUnreadable,
    ::testing::Values(
        UnreadableRow { "Drawing", "Bad.tqnsketch",
            { P::SketchDxf, P::SketchXmlExplodedView, P::DrawingDxf, P::Sketch3dDxf, P::ReportPdfDrawing },
            "Export drawing failed|Cannot read file '%1'.\nThe file is damaged or incomplete.", 5 + 1 + 2 },
        UnreadableRow { "Nesting", "Bad.dvnx", { P::DvnxDxf, P::DvnxDxfSawLayout, P::DvnxPdfSawLayout, P::DvnxPdfSlab },
            "Export nesting failed|Cannot open nesting file '%1'.\nThe file is damaged or incomplete.", 3 + 1 },
        UnreadableRow { "Quote", "Bad.DVQ", { P::DvqPdf, P::DvqXml },
            "Export quote failed|Cannot open quote file '%1'.\nThe file is damaged or incomplete.", 2 + 1 }),
    [](const auto& row) { return std::string(row.param.name); });

// Abort to a problem of a drawing stops the run: no later file is written.
TEST_F(PublisherOutputs, AbortAtADrawingStopsTheRun)
{
    write(QStringLiteral("Kitchen/Bad.tqnsketch"), "not a document");
    database->rescan();
    asker.abortAt = 1;
    EXPECT_EQ(run({ P::DrawingDxf, P::MsrTqn8, P::MsrTqnp },
                  { QStringLiteral("Kitchen/Bad.tqnsketch"), QStringLiteral("Kitchen/Island.tqn8") }),
        1);
    EXPECT_EQ(asker.problems.size(), 1u);
    EXPECT_TRUE(outputs().empty());
}

// Paints the lower-left quarter of every slab, so that every slab has a picture.
class QuarterDrawing : public NestingModule::NestingPictureDrawing {
public:
    void drawSlab(QPainter& p, const Tqn::Transformation2D& view, const Tqn::NestingSlab& slab) const override
    {
        const Tqn::BoundingBox2D b = slab.boundingBox(true);
        const Tqn::Point2D lo = view.apply({ b.xmin, b.ymin });
        const Tqn::Point2D mid = view.apply(b.centre());
        p.fillRect(QRectF(QPointF(lo.x, lo.y), QPointF(mid.x, mid.y)).normalized(), Qt::blue);
    }
    void drawDesign(QPainter&, const Tqn::Transformation2D&, const Tqn::Nesting&, int32_t) const override { }
};

// The slab PDF has a page per slab picture; without a painter lent there are no pictures: no
// file, a problem instead of a silent success, and the step counted.
TEST_F(PublisherOutputs, SlabPdfPrintsTheLentPictures)
{
    storeNesting(QStringLiteral("Kitchen/Cut.dvnx"));
    database->rescan();
    ASSERT_EQ(run({ P::DvnxPdfSlab }, { QStringLiteral("Kitchen/Cut.dvnx") }), 2);
    EXPECT_TRUE(outputs().empty());
    ASSERT_EQ(asker.problems.size(), 1u);
    EXPECT_TRUE(problemWithReason(
        asker.problems[0], "Export nesting failed|Cannot create PDF for nesting file 'Kitchen - Cut_nesting'."));
    EXPECT_EQ(lastSteps, 1);
    asker.problems.clear();

    storeCompany();
    static const QuarterDrawing drawing;
    PublishNestingServices services;
    services.pictures = &drawing;
    lent = services;
    ASSERT_EQ(run({ P::DvnxPdfSlab }, { QStringLiteral("Kitchen/Cut.dvnx") }), 2);
    EXPECT_EQ(outputs(), Names { "Kitchen - Cut_nesting_slabs.pdf" });
    EXPECT_TRUE(asker.problems.empty());
    const QString pdf = QDir(target).absoluteFilePath(QStringLiteral("Kitchen - Cut_nesting_slabs.pdf"));
    EXPECT_EQ(pdfPages(pdf), 3);
    const TqnTest::CheckerResult text = TqnTest::runChecker({ "pdftotext", pdf.toStdString(), "-" });
    EXPECT_NE(text.output.find("Kitchen"), std::string::npos) << text.output;
    EXPECT_NE(text.output.find("Granite"), std::string::npos) << text.output;
    EXPECT_NE(text.output.find("Stonecraft Ltd"), std::string::npos) << text.output;
}

// A nesting without stored saw layouts gets them from the lent builder only when a saw-layout
// output is wanted.
TEST_F(PublisherOutputs, SawLayoutsAreBuiltOnlyWhenWanted)
{
    ExportTest::TestNesting t;
    Tqn::Result<QByteArray> bytes = NestingModule::writeNestingFile(t.nesting, Tqn::SketchList(), {}, {});
    ASSERT_TRUE(bytes.ok());
    write(QStringLiteral("Kitchen/Bare.dvnx"), bytes.value());
    database->rescan();
    int built = 0;
    PublishNestingServices services;
    services.sawLayouts = [&built](const Tqn::Nesting&) {
        ++built;
        Tqn::SketchList layouts;
        layouts.add(rectangleSketch(500, 500), "Built");
        return layouts;
    };
    lent = services;
    ASSERT_EQ(run({ P::DvnxDxf }, { QStringLiteral("Kitchen/Bare.dvnx") }), 2);
    EXPECT_EQ(built, 0);
    ASSERT_TRUE(QDir(target).removeRecursively());
    ASSERT_EQ(run({ P::DvnxDxfMorvekSawLayout }, { QStringLiteral("Kitchen/Bare.dvnx") }), 2);
    EXPECT_EQ(built, 1);
    EXPECT_EQ(outputs(), Names { "Kitchen - Bare_nesting_Built_Morvek.dxf" });
}

struct SlabProblemRow {
    const char* name;
    bool abort;
    int result;
};

class PublisherSlabProblem : public PublisherOutputs, public ::testing::WithParamInterface<SlabProblemRow> { };

// A slab file that cannot be written is the nesting exporter's problem: Ignore goes on with the
// next slab and output, Abort stops the whole run.
TEST_P(PublisherSlabProblem, AnswerDecides)
{
    const SlabProblemRow& row = GetParam();
    storeNesting(QStringLiteral("Kitchen/Cut.dvnx"));
    database->rescan();
    const std::vector<QString> slabs = NestingModule::slabFilePaths(
        nestingForCheck, QDir(target).absoluteFilePath(QStringLiteral("Kitchen - Cut_nesting.dxf")));
    ASSERT_EQ(slabs.size(), 3u);
    ASSERT_TRUE(QDir().mkpath(slabs[0] + QStringLiteral("/kept")));
    if (row.abort)
        asker.abortAt = 1;
    EXPECT_EQ(run({ P::DvnxDxf, P::DvnxDxfSawLayout, P::MsrTqn8 },
                  { QStringLiteral("Kitchen/Cut.dvnx"), QStringLiteral("Kitchen/Island.tqn8") }),
        row.result);
    ASSERT_EQ(asker.problems.size(), 1u);
    EXPECT_TRUE(QFileInfo(slabs[0] + QStringLiteral("/kept")).isDir());
    EXPECT_EQ(QFileInfo::exists(slabs[1]), !row.abort);
    EXPECT_EQ(QFileInfo::exists(QDir(target).absoluteFilePath(QStringLiteral("Kitchen - Island_measurement.tqn8"))),
        !row.abort);
}

INSTANTIATE_TEST_SUITE_P(Rows, PublisherSlabProblem,
    ::testing::Values(SlabProblemRow { "Ignore", false, 2 }, SlabProblemRow { "Abort", true, 1 }),
    [](const auto& row) { return std::string(row.param.name); });

// What a run said of the outputs that had nothing to write: "file|switch key|reason".
std::vector<std::string> noticesOf(const Publisher& publisher)
{
    std::vector<std::string> said;
    for (const Publisher::Notice& notice : publisher.notices)
        said.push_back((notice.file + QLatin1Char('|') + QLatin1String(Publisher::switchKey(notice.output))
            + QLatin1Char('|') + notice.reason)
                           .toStdString());
    return said;
}

// Pieces marked for export but on no drawing have no face to write: no file (an empty one is
// no DXF), and the user is told why, apart from the failures; the step is counted.
TEST_F(PublisherOutputs, ThreeDWithoutFacesIsSaidApartFromTheFailures)
{
    DrawingModule::DrawingData document;
    document.addProductionPiece(rectangleSketch(400, 600), "Side", -1);
    write(QStringLiteral("Kitchen/Loose.tqnsketch"), DrawingModule::writeDrawingDocument(document, {}));
    database->rescan();
    ASSERT_EQ(run({ P::Sketch3dDxf }, { QStringLiteral("Kitchen/Loose.tqnsketch") }), 2);
    EXPECT_TRUE(asker.problems.empty()) << asker.problems.front();
    EXPECT_EQ(publisher->problemCount, 0);
    EXPECT_EQ(noticesOf(*publisher),
        std::vector<std::string> { "Shop/Kitchen/Loose.tqnsketch|SKETCH/3D-DXF|nothing to publish: no production "
                                   "piece marked for export lies on a drawing" });
    EXPECT_TRUE(outputs().empty());
    EXPECT_EQ(lastSteps, 1);
}

// A sketch the device made of its measurement's plane, opened in Draw and saved: the piece lies on
// the drawing of that plane, so its 3D file has its face and nothing is said to be missing.
TEST_F(PublisherOutputs, DevicesSketchInDrawPublishesItsThreeDFace)
{
    std::unique_ptr<TqnSD::MsrDataModel> model = DrawSamples::emptyModel(u"Counter");
    DrawSamples::addLayer(*model, u"Top")->append(DrawSamples::rectanglePoly(1200, 600));
    Tqn::LayerSelection all(static_cast<size_t>(model->layerCount()));
    for (auto& layer : all)
        layer.reset(true);
    auto sketch = std::make_shared<Tqn::Sketch>(Tqn::measurementToSketch(*model, all, true, {}));
    (void)sketch->mergeContours();
    ASSERT_FALSE(sketch->contours.empty());
    model->archiveSketches().add(sketch, "1").flags = 7u;
    DrawingModule::DrawingData document;
    document.addMeasurement(std::move(model));
    write(QStringLiteral("Kitchen/Counter.tqnsketch"), DrawingModule::writeDrawingDocument(document, {}));
    database->rescan();
    ASSERT_EQ(run({ P::SketchDxf, P::Sketch3dDxf }, { QStringLiteral("Kitchen/Counter.tqnsketch") }), 2);
    EXPECT_TRUE(asker.problems.empty()) << asker.problems.front();
    EXPECT_EQ(noticesOf(*publisher), std::vector<std::string> {});
    EXPECT_EQ(outputs(), (Names { "Kitchen - Counter_drawing_1.dxf", "Kitchen - Counter_drawing_3D.dxf" }));
    expectAuditClean(target, outputs());
}

struct NothingRow {
    const char* name;
    const char* file; // below the root
    std::vector<int> on;
    // "switch key|reason" of every output said to have nothing to write, in the run's order.
    std::vector<std::string> notices;
    Names written;
};

void PrintTo(const NothingRow& row, std::ostream* os)
{
    *os << row.name;
}

class PublisherNothingToPublish : public PublisherOutputs, public ::testing::WithParamInterface<NothingRow> { };

// An output checked for a file that has nothing for it writes nothing and says why, once per
// output, without a question and without counting as failed: the run still completes. Its
// step is counted.
TEST_P(PublisherNothingToPublish, EachOutputSaysWhyApartFromTheFailures)
{
    const NothingRow& row = GetParam();
    // A drawing without planes or pieces, and a nesting without slabs or saw layouts.
    write(QStringLiteral("Kitchen/Blank.tqnsketch"),
        DrawingModule::writeDrawingDocument(DrawingModule::DrawingData(), {}));
    Tqn::Result<QByteArray> nesting = NestingModule::writeNestingFile(Tqn::Nesting(), Tqn::SketchList(), {}, {});
    ASSERT_TRUE(nesting.ok()) << nesting.message().toStdString();
    write(QStringLiteral("Kitchen/Idle.dvnx"), nesting.value());
    database->rescan();
    ASSERT_EQ(run(row.on, { QString::fromLatin1(row.file) }), 2);
    EXPECT_TRUE(asker.problems.empty()) << asker.problems.front();
    EXPECT_EQ(publisher->problemCount, 0);
    std::vector<std::string> expected;
    for (const std::string& notice : row.notices)
        expected.push_back("Shop/" + std::string(row.file) + "|" + notice);
    EXPECT_EQ(noticesOf(*publisher), expected);
    EXPECT_EQ(outputs(), row.written);
    EXPECT_EQ(publisher->filesWritten, static_cast<int>(row.written.size()));
    EXPECT_EQ(lastSteps, publisher->stepTotal);
}

const char* const kNoExportMark = "nothing to publish: no production piece is marked for export";
const char* const kNoOverviewMark = "nothing to publish: no production piece is marked for the overview";

std::string said(const char* key, const char* reason)
{
    return std::string(key) + "|" + reason;
}

INSTANTIATE_TEST_SUITE_P(Rows, PublisherNothingToPublish,
    ::testing::Values(
        // The fixture's measurement has one piece, marked only for a report page.
        NothingRow { "MeasurementWithoutMarkedPieces", "Kitchen/Island.tqn8",
            { P::MsrTqn8, P::SketchDxf, P::SketchDxfExplodedView, P::SketchDxfDonatoni, P::SketchXml,
                P::SketchXmlExplodedView },
            { said("SKETCH/DXF", kNoExportMark), said("SKETCH/DXF-DONATONI", kNoExportMark),
                said("SKETCH/XML", kNoExportMark), said("SKETCH/DXF-EXPLODED_VIEW", kNoOverviewMark),
                said("SKETCH/XML-EXPLODED_VIEW", kNoOverviewMark) },
            { "Kitchen - Island_measurement.tqn8" } },
        NothingRow { "DrawingWithoutPlanesOrPieces", "Kitchen/Blank.tqnsketch",
            { P::DrawingDxf, P::DrawingDxfDonatoni, P::SketchDxf, P::SketchXmlExplodedView, P::Sketch3dDxf },
            { said("DRAWING/DXF", "nothing to publish: the file holds no drawing"),
                said("DRAWING/DXF-DONATONI", "nothing to publish: the file holds no drawing"),
                said("SKETCH/DXF", kNoExportMark), said("SKETCH/XML-EXPLODED_VIEW", kNoOverviewMark),
                said("SKETCH/3D-DXF", kNoExportMark) },
            {} },
        NothingRow { "NestingWithoutSlabsOrSawLayouts", "Kitchen/Idle.dvnx",
            { P::DvnxDxf, P::DvnxDxfSawLayout, P::DvnxDxfMorvekSawLayout, P::DvnxPdfSawLayout },
            { said("DVNX/DXF", "nothing to publish: the nesting has no slab"),
                said("DVNX/DXF-SAW_LAYOUT", "nothing to publish: the nesting has no saw layout"),
                said("DVNX/DXF-MORVEK-SAW_LAYOUT", "nothing to publish: the nesting has no saw layout"),
                said("DVNX/PDF-SAW_LAYOUT", "nothing to publish: the nesting has no saw layout") },
            {} }),
    [](const auto& row) { return std::string(row.param.name); });

// With a machine configuration stored, the Intermac variants of pieces, overview, drawing
// planes and saw layouts are written beside the others, without a question.
TEST_F(PublisherOutputs, IntermacVariantsWithAConfiguration)
{
    const StoredCamConfiguration config;
    ASSERT_TRUE(config.saved);
    storePieces(QStringLiteral("Kitchen/Cabinet.tqn8"));
    storeDrawing(QStringLiteral("Kitchen/Counter.tqnsketch"), 20.0);
    storeNesting(QStringLiteral("Kitchen/Cut.dvnx"));
    database->rescan();
    const int result = run({ P::SketchCamDxf, P::SketchCamDxfExplodedView, P::DrawingCamDxf, P::DvnxCamDxfSawLayout },
        { QStringLiteral("Kitchen/Cabinet.tqn8"), QStringLiteral("Kitchen/Counter.tqnsketch"),
            QStringLiteral("Kitchen/Cut.dvnx") });
    ASSERT_EQ(result, 2);
    EXPECT_TRUE(asker.questions.empty());
    EXPECT_TRUE(asker.problems.empty()) << asker.problems.front();
    EXPECT_EQ(lastSteps, publisher->stepTotal);
    Names expected;
    for (const char* piece : { "Top", "Top_Intermac_2", ".._x", "3", "Exploded View" }) {
        const std::string name = piece;
        expected.push_back(
            "Kitchen - Cabinet_measurement_" + (name == "Top_Intermac_2" ? name : name + "_Intermac") + ".dxf");
    }
    for (const char* piece : { "Drawing_Plane", "Top", "Side", "Exploded View" })
        expected.push_back("Kitchen - Counter_drawing_" + std::string(piece) + "_Intermac.dxf");
    for (const char* layout : { "A_1", "A_2", "c_d", "Slab_4" })
        expected.push_back("Kitchen - Cut_nesting_" + std::string(layout) + "_Intermac.dxf");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(outputs(), expected);
    expectAuditClean(target, outputs());
}

// ---------------------------------------------------------------- machine files of saw layouts

// What machine_dxf.py reads of each file, keyed by the file's name.
std::map<std::string, std::string> machineReading(
    const QString& folder, const std::vector<std::string>& names, double width, double height)
{
    const auto script = TqnTest::sourceRoot() / "workshop/publish/tests/machine_dxf.py";
    const TqnTest::CheckerResult r
        = checkFiles({ TqnTest::systemPython(), script.string(), std::to_string(width), std::to_string(height) },
            filesEndingWith(folder, names, ".dxf"));
    EXPECT_EQ(r.exitCode, 0) << r.output;
    std::map<std::string, std::string> files;
    std::string current;
    size_t start = 0;
    while (start < r.output.size()) {
        size_t end = r.output.find('\n', start);
        if (end == std::string::npos)
            end = r.output.size();
        const std::string line = r.output.substr(start, end - start);
        if (line.rfind("file ", 0) == 0)
            current = line.substr(5);
        else
            files[current] += line + "\n";
        start = end + 1;
    }
    return files;
}

struct MachineLayoutRow {
    const char* name;
    // The slab as Add slab (Dimensions) makes it: the working area is the whole slab, no defect,
    // no reference point.
    bool fullSize;
    // Saw layouts stored with the nesting, built with these options; none: built when published.
    std::optional<NestingModule::SawLayoutOptions> stored;
    // What each machine file holds, by the end of its name.
    std::vector<std::pair<std::string, std::string>> expected;
    // What the end of the run says of the files (the notices' reasons).
    std::vector<std::string> notes = {};
};

void PrintTo(const MachineLayoutRow& row, std::ostream* os)
{
    *os << row.name;
}

class PublisherMachineLayout : public PublisherOutputs, public ::testing::WithParamInterface<MachineLayoutRow> { };

// One piece of three holes on a slab, published for every machine variant of a nesting: the
// cutting layer holds the piece's closed contours and nothing else; the slab's outline lies in
// a file once at most, on a layer of its own, and no two entities of a file are the same.
TEST_P(PublisherMachineLayout, CuttingLayersHoldThePiecesOnly)
{
    const StoredCamConfiguration config;
    ASSERT_TRUE(config.saved);
    const MachineLayoutRow& row = GetParam();
    Tqn::Slab slab;
    slab.name = "MW1";
    slab.id.item = 7;
    slab.contour = Tqn::SlabContour(ExportTest::rectangle(0, 0, 3200, 2000));
    if (row.fullSize) {
        slab.workingArea = slab.contour;
    }
    else {
        slab.workingArea = Tqn::SlabContour(ExportTest::rectangle(0, 0, 3100, 1950));
        slab.defects.push_back(Tqn::SlabContour(ExportTest::rectangle(2500, 1500, 2600, 1600)));
        slab.referencePoints = { { 3150, 1980 } };
    }
    Tqn::Nesting nesting;
    nesting.addSlab(slab);
    Tqn::Sketch piece;
    piece.addContour("outline", ExportTest::rectangle(0, 0, 1000, 600));
    for (double x : { 100.0, 400.0, 700.0 })
        piece.addContour("hole", ExportTest::rectangle(x, 200, x + 150, 350));
    auto shape = std::make_shared<const Tqn::NestingItemShape>("M", piece);
    auto area = std::make_shared<const Tqn::NestingCuttingArea>(
        shape->sketch(), 20.0, ExportTest::sawOperation("Saw"), Tqn::OperationLookup());
    nesting.addItem(
        std::make_shared<const Tqn::NestingInputFile>(Tqn::NestingInputFile { "Shop/Kitchen/Top.tqnsketch" }), shape,
        area);
    nesting.setItemTransformation(
        0, Tqn::Transformation2D::translation(nesting.slabs[0]->translation + Tqn::Point2D { 500, 400 }));
    const Tqn::SketchList layouts
        = row.stored ? NestingModule::buildSawLayouts(nesting, *row.stored) : Tqn::SketchList();
    Tqn::Result<QByteArray> bytes = NestingModule::writeNestingFile(nesting, layouts, {}, {});
    ASSERT_TRUE(bytes.ok()) << bytes.message().toStdString();
    write(QStringLiteral("Kitchen/Cut.dvnx"), bytes.value());
    database->rescan();
    ASSERT_EQ(run({ P::DvnxDxfMorvek, P::DvnxDxfDonatoniSawLayout, P::DvnxDxfMorvekSawLayout, P::DvnxCamDxfSawLayout },
                  { QStringLiteral("Kitchen/Cut.dvnx") }),
        2);
    EXPECT_TRUE(asker.problems.empty()) << asker.problems.front();
    const Names written = outputs();
    expectAuditClean(target, written);
    const std::map<std::string, std::string> read = machineReading(target, written, 3200, 2000);
    ASSERT_EQ(read.size(), row.expected.size()) << ::testing::PrintToString(written);
    for (const auto& [ending, content] : row.expected) {
        const auto file
            = std::find_if(read.begin(), read.end(), [&](const auto& entry) { return entry.first.ends_with(ending); });
        ASSERT_NE(file, read.end()) << ending << " in " << ::testing::PrintToString(written);
        EXPECT_EQ(file->second, content) << file->first;
    }
    std::vector<std::string> notes;
    for (const Publisher::Notice& notice : publisher->notices)
        notes.push_back(notice.reason.toStdString());
    EXPECT_EQ(notes, row.notes);
}

NestingModule::SawLayoutOptions singleLayer()
{
    NestingModule::SawLayoutOptions options;
    options.layerOption = NestingModule::SawLayoutOptions::SingleLayer;
    return options;
}

const std::string kMorvekNesting = "layer 0 LINE x16\ncopies 0\n";

INSTANTIATE_TEST_SUITE_P(Rows, PublisherMachineLayout,
    ::testing::Values(
        MachineLayoutRow { "fullSizeSlab", true, std::nullopt,
            { { "_MW1_Intermac.dxf",
                  "layer CONTOUR LWPOLYLINE closed x4\nlayer SLAB LWPOLYLINE closed x1\nslab SLAB 1\ncopies 0\n" },
                { "_MW1_donatoni.dxf",
                    "layer 0 LWPOLYLINE closed x4\nlayer No_profile LINE x16\nlayer PerimetroLastra LWPOLYLINE "
                    "closed x1\nslab PerimetroLastra 1\ncopies 0\n" },
                { "_MW1_sawlayout_Morvek.dxf", "layer M LINE x16\nlayer MW1 LINE x4\nslab MW1 1\ncopies 0\n" },
                { "_Morvek_MW1.dxf", kMorvekNesting } } },
        MachineLayoutRow { "fullSizeSlabStoredOnOneLayer", true, singleLayer(),
            { { "_MW1_Intermac.dxf",
                  "layer CONTOUR LWPOLYLINE closed x4\nlayer SLAB LWPOLYLINE closed x1\nslab SLAB 1\ncopies 0\n" },
                { "_MW1_donatoni.dxf",
                    "layer 0 LWPOLYLINE closed x4\nlayer No_profile LINE x16\nlayer PerimetroLastra LWPOLYLINE "
                    "closed x1\nslab PerimetroLastra 1\ncopies 0\n" },
                { "_MW1_sawlayout_Morvek.dxf", "layer 0 LINE x16\nlayer SLAB LINE x4\nslab SLAB 1\ncopies 0\n" },
                { "_Morvek_MW1.dxf", kMorvekNesting } } },
        MachineLayoutRow { "slabWithDefectAndReference", false, std::nullopt,
            { { "_MW1_Intermac.dxf",
                  "layer CONTOUR LWPOLYLINE closed x4\nlayer DEFECTS LWPOLYLINE closed x1\nlayer REFERENCE "
                  "LWPOLYLINE x1\nlayer SLAB LWPOLYLINE closed x1\nlayer WORKING_AREA LWPOLYLINE closed "
                  "x1\nslab SLAB 1\ncopies 0\n" },
                { "_MW1_donatoni.dxf",
                    "layer 0 LWPOLYLINE closed x4\nlayer No_profile LINE x16\nlayer PerimetroLastra LWPOLYLINE "
                    "closed x1\nslab PerimetroLastra 1\ncopies 0\n" },
                { "_MW1_sawlayout_Morvek.dxf",
                    "layer Defects LINE x4\nlayer M LINE x16\nlayer MW1 LINE x4\nlayer Reference POINT x1\nlayer "
                    "Working_Area LINE x4\nslab MW1 1\ncopies 0\n" },
                { "_Morvek_MW1.dxf", kMorvekNesting } },
            // The Donatoni file has a layer for the slab's outline alone, and says what it leaves.
            { "the file of slab 'MW1' holds the slab's outline only: it leaves out the working area smaller than "
              "the slab, its defect and its reference point." } }),
    [](const auto& row) { return std::string(row.param.name); });

// A slab sold or deleted since the nesting was planned is said before anything is written, in the
// slab stock's words, with the nesting named: Ignore publishes, Cancel writes nothing. A run
// without a nesting output, or a nesting whose slabs are as planned, asks nothing.
TEST_F(PublisherOutputs, ASlabSoldSinceThePlanIsSaidBeforeTheRun)
{
    storeNesting(QStringLiteral("Kitchen/Cut.dvnx"));
    database->rescan();
    ASSERT_FALSE(nestingForCheck.slabs.empty());
    PublishNestingServices services;
    std::vector<size_t> checked;
    bool sold = true;
    services.slabCheck = [&](const Tqn::Nesting& nesting) {
        checked.push_back(nesting.slabs.size());
        return sold ? QStringLiteral("The following slabs are no longer available.\n - ")
                + QString::fromStdString(nesting.slabs[0]->slab->name)
                    : QString();
    };
    lent = services;
    const std::string warning = "Publish Nesting|Nesting '"
        + Workshop::toNativePath(QStringLiteral("Shop/Kitchen/Cut.dvnx")).toStdString()
        + "':\n\nThe following slabs are no longer available.\n - " + nestingForCheck.slabs[0]->slab->name;

    asker.ignoreWarnings = false;
    EXPECT_EQ(run({ P::DvnxDxfSawLayout }, { QStringLiteral("Kitchen/Cut.dvnx") }), 1);
    EXPECT_EQ(asker.warnings, std::vector<std::string> { warning });
    EXPECT_EQ(checked, std::vector<size_t> { nestingForCheck.slabs.size() });
    EXPECT_TRUE(outputs().empty());

    asker.ignoreWarnings = true;
    EXPECT_EQ(run({ P::DvnxDxfSawLayout }, { QStringLiteral("Kitchen/Cut.dvnx") }), 2);
    EXPECT_EQ(asker.warnings, (std::vector<std::string> { warning, warning }));
    EXPECT_EQ(outputs().size(), 4u);

    // The nesting's outputs off: its slabs are not asked about.
    EXPECT_EQ(run({ P::MsrTqn8 }, { QStringLiteral("Kitchen/Cut.dvnx"), QStringLiteral("Kitchen/Island.tqn8") }), 2);
    EXPECT_EQ(asker.warnings.size(), 2u);
    EXPECT_EQ(checked.size(), 2u);
    sold = false;
    EXPECT_EQ(run({ P::DvnxDxfSawLayout }, { QStringLiteral("Kitchen/Cut.dvnx") }), 2);
    EXPECT_EQ(asker.warnings.size(), 2u);
    EXPECT_EQ(checked.size(), 3u);
}

// A macro named as a layer of the slab's own parts is written under another layer in the
// Intermac saw layout, where a machine would not find it: the end of the run says so, naming
// the macro, the layer it is on and the slab part's layer.
TEST_F(PublisherOutputs, AMacroNamedLikeASlabLayerIsSaid)
{
    camdxf::Configuration configuration;
    configuration.name = "Test machine";
    configuration.macros.emplace_back("Slab", "Bullnose");
    configuration.macros.emplace_back("Polish", "Polished");
    const StoredCamConfiguration config(configuration);
    ASSERT_TRUE(config.saved);
    Tqn::Slab slab;
    slab.name = "MW1";
    slab.id.item = 7;
    slab.contour = Tqn::SlabContour(ExportTest::rectangle(0, 0, 3200, 2000));
    slab.workingArea = slab.contour;
    Tqn::Nesting nesting;
    nesting.addSlab(slab);
    Tqn::Sketch piece;
    piece.addContour("outline", ExportTest::rectangle(0, 0, 1000, 600));
    auto shape = std::make_shared<const Tqn::NestingItemShape>("M", piece);
    auto area = std::make_shared<const Tqn::NestingCuttingArea>(
        shape->sketch(), 20.0, ExportTest::sawOperation("Saw"), Tqn::OperationLookup());
    nesting.addItem(
        std::make_shared<const Tqn::NestingInputFile>(Tqn::NestingInputFile { "Shop/Kitchen/Top.tqnsketch" }), shape,
        area);
    nesting.setItemTransformation(
        0, Tqn::Transformation2D::translation(nesting.slabs[0]->translation + Tqn::Point2D { 500, 400 }));
    Tqn::Result<QByteArray> bytes = NestingModule::writeNestingFile(nesting, {}, {}, {});
    ASSERT_TRUE(bytes.ok()) << bytes.message().toStdString();
    write(QStringLiteral("Kitchen/Cut.dvnx"), bytes.value());
    database->rescan();
    ASSERT_EQ(run({ P::DvnxCamDxfSawLayout }, { QStringLiteral("Kitchen/Cut.dvnx") }), 2);
    EXPECT_TRUE(asker.problems.empty()) << asker.problems.front();
    ASSERT_EQ(publisher->notices.size(), 1u);
    const Publisher::Notice& notice = publisher->notices[0];
    EXPECT_EQ(notice.kind, Publisher::Notice::Kind::Warning);
    EXPECT_EQ(notice.output, P::DvnxCamDxfSawLayout);
    EXPECT_EQ(notice.reason.toStdString(),
        "in the file of slab 'MW1' the macro 'Slab' is on layer 'Slab_2', as the layer SLAB holds the slab's own "
        "part: a machine that finds the macro by its layer does not find it there. Give the macro another name in "
        "the Intermac DXF configuration.");
}

// A configuration whose mandatory property has no value is said once, before anything is
// written, naming the property: Yes leaves the Intermac files out and the end says so for each
// file, No stops the run.
TEST_F(PublisherOutputs, MachinePropertyWithoutValueIsNamedBeforeTheRun)
{
    camdxf::Configuration configuration;
    configuration.name = "Master";
    configuration.properties.push_back(std::make_unique<camdxf::TextProperty>("Job", true));
    const StoredCamConfiguration config(configuration);
    ASSERT_TRUE(config.saved);
    storePieces(QStringLiteral("Kitchen/Cabinet.tqn8"));
    storeDrawing(QStringLiteral("Kitchen/Counter.tqnsketch"), 0.0);
    database->rescan();
    const std::vector<QString> files { QStringLiteral("Kitchen/Cabinet.tqn8"),
        QStringLiteral("Kitchen/Counter.tqnsketch") };
    const std::string question = "Intermac DXF Configuration|The Intermac DXF Configuration \"Master\" cannot be "
                                 "used.\nThe machine property 'Job' is mandatory and has no value.\nContinue export "
                                 "without the Intermac DXF files?";
    asker.yes = { false };
    EXPECT_EQ(run({ P::SketchCamDxf, P::DrawingCamDxf, P::SketchDxf }, files), 1);
    EXPECT_EQ(asker.questions, std::vector<std::string> { question });
    EXPECT_TRUE(outputs().empty());

    asker.questions.clear();
    asker.yes = { true };
    ASSERT_EQ(run({ P::SketchCamDxf, P::DrawingCamDxf, P::SketchDxf }, files), 2);
    EXPECT_EQ(asker.questions, std::vector<std::string> { question });
    EXPECT_TRUE(asker.problems.empty()) << asker.problems.front();
    for (const std::string& name : outputs())
        EXPECT_EQ(name.find("_Intermac"), std::string::npos) << name;
    std::vector<std::string> leftOut;
    for (const Publisher::Notice& notice : publisher->notices)
        if (notice.kind == Publisher::Notice::Kind::LeftOut)
            leftOut.push_back(
                notice.file.toStdString() + " " + P::switchKey(notice.output) + " " + notice.reason.toStdString());
    const std::string why = "left out: The machine property 'Job' is mandatory and has no value.";
    EXPECT_EQ(leftOut,
        (std::vector<std::string> { "Shop/Kitchen/Cabinet.tqn8 SKETCH/CAM-DXF " + why,
            "Shop/Kitchen/Counter.tqnsketch SKETCH/CAM-DXF " + why,
            "Shop/Kitchen/Counter.tqnsketch DRAWING/CAM-DXF " + why }));
}

// A piece published while its drawing has changed since it was cut is written as it was cut,
// and the run says so with Draw's words; a piece on no drawing, and one whose drawing still
// holds it, are no warning.
TEST_F(PublisherOutputs, PieceOlderThanItsDrawingIsSaidWithDrawsWords)
{
    DrawingModule::DrawingData document;
    DrawingModule::DrawingData::Drawing plane;
    plane.sketch = Tqn::CopyOnWrite<Tqn::Sketch>(*rectangleSketch(2000, 650));
    plane.name = "Kitchen";
    document.addDrawing(DrawingModule::DrawingData::DrawingPtr(std::move(plane)));
    document.addProductionPiece(rectangleSketch(2000, 650), "Whole", 0);
    document.addProductionPiece(rectangleSketch(1000, 600), "Old", 0);
    document.addProductionPiece(rectangleSketch(400, 600), "Loose", -1);
    const QByteArray bytes = DrawingModule::writeDrawingDocument(document, {});
    ASSERT_FALSE(bytes.isEmpty());
    write(QStringLiteral("Kitchen/Counter.tqnsketch"), bytes);
    database->rescan();
    ASSERT_EQ(run({ P::SketchDxf }, { QStringLiteral("Kitchen/Counter.tqnsketch") }), 2);
    EXPECT_TRUE(asker.problems.empty()) << asker.problems.front();
    EXPECT_EQ(outputs(),
        (Names { "Kitchen - Counter_drawing_Loose.dxf", "Kitchen - Counter_drawing_Old.dxf",
            "Kitchen - Counter_drawing_Whole.dxf" }));
    ASSERT_EQ(publisher->noticeCount(Publisher::Notice::Kind::Warning), 1);
    const Publisher::Notice& warning = publisher->notices.front();
    EXPECT_EQ(warning.kind, Publisher::Notice::Kind::Warning);
    EXPECT_EQ(warning.output, -1);
    EXPECT_EQ(warning.reason,
        QStringLiteral("Drawing \"Kitchen\" has been modified after creating production piece \"Old\"."));
}

// A nesting saved, then its drawing's pieces replaced (the seam moved, Left and Right deleted,
// Left2 and Right2 made) and the drawing saved: publishing the nesting names both pieces, and
// the run ends with warnings rather than as if the pieces were the drawing's.
TEST_F(PublisherOutputs, NestingOfPiecesGoneFromTheirDrawingIsSaid)
{
    const auto splitTop = [](double seam, const char* left, const char* right) {
        DrawingModule::DrawingData document;
        DrawingModule::DrawingData::Drawing plane;
        Tqn::Sketch top = *rectangleSketch(4200, 640);
        top.addContour("seam", Tqn::CompositeCurve2D::fromCurve(Tqn::VariantCurve2D::line({ seam, 0 }, { seam, 640 })));
        plane.sketch = Tqn::CopyOnWrite<Tqn::Sketch>(std::move(top));
        plane.name = "Kitchen";
        document.addDrawing(DrawingModule::DrawingData::DrawingPtr(std::move(plane)));
        auto leftPiece = rectangleSketch(seam, 640);
        auto rightPiece = std::make_shared<Tqn::Sketch>();
        rightPiece->addContour("outline", ExportTest::rectangle(seam, 0, 4200, 640));
        document.addProductionPiece(leftPiece, left, 0);
        document.addProductionPiece(rightPiece, right, 0);
        return document;
    };
    Tqn::Nesting nesting;
    nesting.addSlab(*ExportTest::slabRecord("MW1", 3200, 2000));
    auto input = std::make_shared<const Tqn::NestingInputFile>(Tqn::NestingInputFile { "Shop/Kitchen/Top.tqnsketch" });
    for (const NestingModule::DrawingShape& shape : NestingModule::drawingShapes(splitTop(2100, "Left", "Right")))
        if (shape.isPiece)
            nesting.addItem(input, std::make_shared<const Tqn::NestingItemShape>(shape.name, shape.sketch),
                std::make_shared<const Tqn::NestingCuttingArea>());
    Tqn::Result<QByteArray> bytes = NestingModule::writeNestingFile(nesting, {}, {}, {});
    ASSERT_TRUE(bytes.ok());
    write(QStringLiteral("Kitchen/Cut.dvnx"), bytes.value());
    const QByteArray drawing = DrawingModule::writeDrawingDocument(splitTop(2400, "Left2", "Right2"), {});
    ASSERT_FALSE(drawing.isEmpty());
    write(QStringLiteral("Kitchen/Top.tqnsketch"), drawing);
    database->rescan();
    ASSERT_EQ(run({ P::DvnxDxfSawLayout }, { QStringLiteral("Kitchen/Cut.dvnx") }), 2);
    EXPECT_TRUE(asker.problems.empty()) << asker.problems.front();
    std::vector<std::string> warnings;
    for (const Publisher::Notice& notice : publisher->notices)
        if (notice.kind == Publisher::Notice::Kind::Warning)
            warnings.push_back(notice.reason.toStdString());
    const std::string where = QDir::toNativeSeparators(QStringLiteral("Shop/Kitchen/Top.tqnsketch")).toStdString();
    EXPECT_EQ(warnings,
        (std::vector<std::string> { "\"Left\" is no longer in its drawing '" + where + "'. It is published as nested.",
            "\"Right\" is no longer in its drawing '" + where + "'. It is published as nested." }));
    // The drawing as it was: no word.
    write(QStringLiteral("Kitchen/Top.tqnsketch"),
        DrawingModule::writeDrawingDocument(splitTop(2100, "Left", "Right"), {}));
    ASSERT_EQ(run({ P::DvnxDxfSawLayout }, { QStringLiteral("Kitchen/Cut.dvnx") }), 2);
    EXPECT_EQ(publisher->noticeCount(Publisher::Notice::Kind::Warning), 0);
}

// A 3D file that cannot replace what holds its name is a problem; the old entry stays and the
// step is counted.
TEST_F(PublisherOutputs, ThreeDFileThatCannotBeWrittenIsAProblem)
{
    storeDrawing(QStringLiteral("Kitchen/Counter.tqnsketch"), 20.0);
    database->rescan();
    const QString blocked = QDir(target).absoluteFilePath(QStringLiteral("Kitchen - Counter_drawing_3D.dxf"));
    ASSERT_TRUE(QDir().mkpath(blocked + QStringLiteral("/kept")));
    ASSERT_EQ(run({ P::Sketch3dDxf }, { QStringLiteral("Kitchen/Counter.tqnsketch") }), 2);
    ASSERT_EQ(asker.problems.size(), 1u);
    EXPECT_TRUE(problemWithReason(asker.problems[0],
        "Export pieces 3D DXF failed|Cannot write to file '" + QDir::toNativeSeparators(blocked).toStdString() + "'."));
    EXPECT_TRUE(QFileInfo(blocked + QStringLiteral("/kept")).isDir());
    EXPECT_EQ(lastSteps, 1);
}

// Every file below the target is read by an outside reader where its format has one.
void expectReadable(const QString& folder, const std::vector<std::string>& names)
{
    expectAuditClean(folder, names);
    const TqnTest::CheckerResult lint = checkFiles({ "xmllint", "--noout" }, filesEndingWith(folder, names, ".xml"));
    EXPECT_EQ(lint.exitCode, 0) << lint.output;
    for (const std::string& name : names) {
        if (name.ends_with(".pdf")) {
            EXPECT_GE(pdfPages(QDir(folder).absoluteFilePath(QString::fromStdString(name))), 1) << name;
        }
    }
}

// Every output a measurement offers, checked: a measurement with pieces and one that has no
// sketch at all and no remark fields (its report and remarks were once left out without a
// word). Every file the outputs name is there, and the run says it wrote them all.
TEST_F(PublisherOutputs, EveryCheckedOutputOfAMeasurementIsWritten)
{
    const StoredCamConfiguration config;
    ASSERT_TRUE(config.saved);
    storePieces(QStringLiteral("Kitchen/Cabinet.tqn8"));
    std::unique_ptr<TqnSD::MsrDataModel> bare = measurement(u"Bare");
    bare->archiveSketches() = Tqn::SketchList();
    ASSERT_EQ(bare->attrList(), nullptr);
    ASSERT_TRUE(TqnSD::storeMsrDataModel(*bare, root + QStringLiteral("/Kitchen/Bare.tqn8")));
    database->rescan();
    ASSERT_EQ(run({ P::MsrTqnp, P::MsrTqn8, P::MsrDxf, P::SketchDxf, P::SketchDxfExplodedView, P::SketchDxfDonatoni,
                      P::SketchDxfDonatoniExplodedView, P::SketchDxfMorvek, P::SketchDxfMorvekExplodedView,
                      P::SketchCamDxf, P::SketchCamDxfExplodedView, P::SketchXml, P::SketchXmlExplodedView,
                      P::ReportTxtRemarks, P::ReportXmlInfo, P::ReportPdf },
                  { QStringLiteral("Kitchen/Cabinet.tqn8"), QStringLiteral("Kitchen/Bare.tqn8") }),
        2);
    EXPECT_TRUE(asker.questions.empty());
    EXPECT_TRUE(asker.problems.empty()) << asker.problems.front();
    Names expected { "Kitchen.tqnp" };
    for (const char* file : { "Cabinet", "Bare" }) {
        const std::string b = std::string("Kitchen - ") + file + "_measurement";
        for (const char* suffix : { ".tqn8", ".dxf", "_info.xml", ".pdf", "_remarks.txt" })
            expected.push_back(b + suffix);
    }
    const std::string b = "Kitchen - Cabinet_measurement_";
    // The second piece named Top is numbered in each variant.
    for (const char* piece : { "Top", "Top_2", ".._x", "3", "Exploded View" }) {
        const std::string name = piece;
        const bool second = name == "Top_2";
        expected.push_back(b + name + ".dxf");
        expected.push_back(b + name + ".xml");
        for (const char* variant : { "_Intermac", "_Donatoni", "_Morvek" })
            expected.push_back(b + (second ? std::string("Top") + variant + "_2" : name + variant) + ".dxf");
    }
    std::sort(expected.begin(), expected.end());
    const Names written = outputs();
    EXPECT_EQ(written, expected);
    EXPECT_EQ(publisher->filesWritten, static_cast<int>(expected.size()));
    EXPECT_EQ(publisher->problemCount, 0);
    EXPECT_EQ(lastSteps, publisher->stepTotal);
    // The measurement without pieces says so for each piece and overview output.
    std::vector<std::string> bareNotices;
    for (int i : { P::SketchDxf, P::SketchCamDxf, P::SketchDxfDonatoni, P::SketchDxfMorvek, P::SketchXml })
        bareNotices.push_back("Shop/Kitchen/Bare.tqn8|" + std::string(Publisher::switchKey(i))
            + "|nothing to publish: no production piece is marked for export");
    for (int i : { P::SketchDxfExplodedView, P::SketchCamDxfExplodedView, P::SketchDxfDonatoniExplodedView,
             P::SketchDxfMorvekExplodedView, P::SketchXmlExplodedView })
        bareNotices.push_back("Shop/Kitchen/Bare.tqn8|" + std::string(Publisher::switchKey(i))
            + "|nothing to publish: no production piece is marked for the overview");
    EXPECT_EQ(noticesOf(*publisher), bareNotices);
    expectReadable(target, written);
    // Without remark fields the remarks file is there and empty.
    EXPECT_EQ(readText(QDir(target).absoluteFilePath(QStringLiteral("Kitchen - Bare_measurement_remarks.txt"))), "");
    const TqnTest::CheckerResult text = TqnTest::runChecker({ "pdftotext",
        QDir(target).absoluteFilePath(QStringLiteral("Kitchen - Bare_measurement.pdf")).toStdString(), "-" });
    EXPECT_NE(text.output.find("Bare"), std::string::npos) << text.output;
}

// Every output a nesting offers, checked, with the Nest module's painter lent: the slab DXFs
// in both variants, the saw layouts in all four, and the three PDFs, the design preview
// included although no slab of the nesting has a photograph.
TEST_F(PublisherOutputs, EveryCheckedOutputOfANestingIsWritten)
{
    const StoredCamConfiguration config;
    ASSERT_TRUE(config.saved);
    storeNesting(QStringLiteral("Kitchen/Cut.dvnx"));
    database->rescan();
    static const QuarterDrawing drawing;
    PublishNestingServices services;
    services.pictures = &drawing;
    lent = services;
    ASSERT_EQ(
        run({ P::DvnxDxf, P::DvnxDxfMorvek, P::DvnxPdfSlab, P::DvnxPdfPreview, P::DvnxDxfSawLayout,
                P::DvnxDxfDonatoniSawLayout, P::DvnxDxfMorvekSawLayout, P::DvnxCamDxfSawLayout, P::DvnxPdfSawLayout },
            { QStringLiteral("Kitchen/Cut.dvnx") }),
        2);
    EXPECT_TRUE(asker.questions.empty());
    EXPECT_TRUE(asker.problems.empty()) << asker.problems.front();
    const std::string b = "Kitchen - Cut_nesting";
    Names expected;
    const auto slabFiles = [&](const NestingModule::NestingDxfExportOptions& options, const char* suffix) {
        const QString whole = QDir(target).absoluteFilePath(QString::fromStdString(b + suffix + ".dxf"));
        if (options.fileMode == NestingModule::NestingDxfExportOptions::OneFile) {
            expected.push_back(b + suffix + ".dxf");
            return;
        }
        for (const QString& slab : NestingModule::slabFilePaths(nestingForCheck, whole))
            expected.push_back(QFileInfo(slab).fileName().toStdString());
    };
    slabFiles(NestingModule::NestingDxfExportOptions::defaults(), "");
    slabFiles(NestingModule::NestingDxfExportOptions::morvekDefaults(), "_Morvek");
    for (const char* layout : { "A_1", "A_2", "c_d", "Slab_4" }) {
        const std::string l = b + "_" + layout;
        for (const char* suffix : { "_sawlayout.dxf", "_donatoni.dxf", "_sawlayout_Morvek.dxf", "_Intermac.dxf" })
            expected.push_back(l + suffix);
    }
    for (const char* pdf : { "_slabs.pdf", "_designs.pdf", "_sawLayout.pdf" })
        expected.push_back(b + pdf);
    std::sort(expected.begin(), expected.end());
    const Names written = outputs();
    EXPECT_EQ(written, expected);
    EXPECT_EQ(publisher->filesWritten, static_cast<int>(expected.size()));
    EXPECT_EQ(publisher->problemCount, 0);
    expectReadable(target, written);
    // One page per design with pieces: each of the nesting's four pieces is a design of its own.
    const QString designs = QDir(target).absoluteFilePath(QString::fromStdString(b + "_designs.pdf"));
    EXPECT_EQ(pdfPages(designs), 4);
    const TqnTest::CheckerResult text = TqnTest::runChecker({ "pdftotext", designs.toStdString(), "-" });
    ASSERT_EQ(nestingForCheck.designs.size(), 4u);
    for (const auto& design : nestingForCheck.designs)
        EXPECT_NE(text.output.find(design->name), std::string::npos) << design->name << "\n" << text.output;
}

// The dark pixels of page 1, as poppler renders it at 50 dpi, inside a box given in fractions of
// the page; -1 when it does not render.
int pageInk(const QString& pdf, double left, double top, double width, double height)
{
    return TqnTest::pdfPageInk(pdf.toStdString(), 1, 50, QRectF(left, top, width, height));
}

// The corpus countertop holds neither a picture nor sketches: its report's drawing frame shows
// the contours of its layers, as the explorer's preview does, instead of staying empty.
TEST_F(PublisherOutputs, MeasurementReportDrawsTheLayersOfAMeasurementWithoutPicture)
{
    ASSERT_TRUE(
        QFile::copy(QString::fromStdString(
                        (TqnTest::sourceRoot() / "field/drawing/fuzz/corpus/seam/countertop-with-sink.tqn8").string()),
            root + QStringLiteral("/Kitchen/Counter.tqn8")));
    database->rescan();
    ASSERT_EQ(run({ P::ReportPdf }, { QStringLiteral("Kitchen/Counter.tqn8") }), 2);
    EXPECT_TRUE(asker.problems.empty()) << asker.problems.front();
    const QString pdf = QDir(target).absoluteFilePath(QStringLiteral("Kitchen - Counter_measurement.pdf"));
    ASSERT_EQ(pdfPages(pdf), 1);
    // Inside the built-in template's drawing frame, clear of its header and details.
    EXPECT_GT(pageInk(pdf, 0.05, 0.16, 0.9, 0.56), 200);
}

// A file of each kind cut in half is one problem: the publisher's words and the line that says
// the file is damaged. The reader's own text ("bad allocation", which a shop reads as the
// computer's memory, or where it broke off) goes to the log.
struct DamagedRow {
    const char* name;
    const char* file;
    int on;
    std::function<QByteArray()> whole;
    // The reader's own text for the bytes.
    std::function<std::string(const QByteArray&)> reason;
    const char* words; // the problem's title and words, %1 the native path
};

void PrintTo(const DamagedRow& row, std::ostream* os)
{
    *os << row.name;
}

class PublisherDamaged : public PublisherOutputs, public ::testing::WithParamInterface<DamagedRow> { };

// What the reasons left out of the messages were, one "reason" a call.
std::vector<std::string>& loggedReasons()
{
    static std::vector<std::string> logged;
    return logged;
}

TEST_P(PublisherDamaged, SaysTheFileIsDamagedAndLogsTheReadersText)
{
    const DamagedRow& row = GetParam();
    const QByteArray whole = row.whole();
    ASSERT_GT(whole.size(), 40);
    const QByteArray cut = whole.left(whole.size() / 2);
    write(QStringLiteral("Kitchen/") + QLatin1String(row.file), cut);
    database->rescan();
    loggedReasons().clear();
    Tqn::setReasonLog([](const QString&, const QString& why) { loggedReasons().push_back(why.toStdString()); });
    const int result = run({ row.on }, { QStringLiteral("Kitchen/") + QLatin1String(row.file) });
    Tqn::setReasonLog(nullptr);
    ASSERT_EQ(result, 2);
    const std::string reason = row.reason(cut);
    ASSERT_FALSE(reason.empty());
    const QString native = QDir::toNativeSeparators(QStringLiteral("Shop/Kitchen/") + QLatin1String(row.file));
    EXPECT_EQ(asker.problems,
        std::vector<std::string> {
            QString::fromLatin1(row.words).arg(native).toStdString() + "\nThe file is damaged or incomplete." });
    EXPECT_EQ(loggedReasons(), std::vector<std::string> { reason });
    EXPECT_EQ(publisher->problemCount, 1);
    EXPECT_EQ(publisher->filesWritten, 0);
}

INSTANTIATE_TEST_SUITE_P(Rows, PublisherDamaged,
    ::testing::Values(DamagedRow { "Measurement", "Half.tqn8", P::ReportPdf,
                          [] { return std::move(TqnSD::storeMsrDataModelToBytes(*measurement(u"Half"))).valueOr({}); },
                          [](const QByteArray& bytes) {
                              return TqnSD::measurementFromBytes(
                                  bytes, QStringLiteral("Kitchen"), QStringLiteral("Half"))
                                  .message()
                                  .toStdString();
                          },
                          "Export measurement failed|Cannot read file '%1'." },
        DamagedRow { "Opening", "Half.tqno", P::OpeningDxf,
            [] {
                std::unique_ptr<TqnSD::Project> job = DoorSamples::sampleProject();
                std::unique_ptr<TqnSD::Opening> opening(job->takeOpening(1));
                QString error;
                return TqnSD::writeDoorBytes(*opening, &error);
            },
            [](const QByteArray& bytes) {
                return TqnSD::openingProjectFromBytes(bytes, QStringLiteral("Kitchen"), QStringLiteral("Half"))
                    .message()
                    .toStdString();
            },
            "Export opening failed|Cannot read file '%1'." },
        DamagedRow { "Drawing", "Half.tqnsketch", P::DrawingDxf,
            [] {
                DrawingModule::DrawingData document;
                document.addEmptyDrawing("Kitchen");
                return DrawingModule::writeDrawingDocument(document, {});
            },
            [](const QByteArray& bytes) {
                DrawingModule::DrawingData document;
                return DrawingModule::readDrawingDocument(bytes, &document, nullptr).message().toStdString();
            },
            "Export drawing failed|Cannot read file '%1'." },
        DamagedRow { "Nesting", "Half.dvnx", P::DvnxDxf,
            [] {
                ExportTest::TestNesting sample;
                return std::move(NestingModule::writeNestingFile(sample.nesting, Tqn::SketchList(), {}, {}))
                    .valueOr({});
            },
            [](const QByteArray& bytes) {
                Tqn::Nesting nesting;
                return NestingModule::readNestingFile(bytes, {}, { &nesting, nullptr, nullptr, nullptr, nullptr })
                    .message()
                    .toStdString();
            },
            "Export nesting failed|Cannot open nesting file '%1'." },
        DamagedRow { "Quote", "Half.dvq", P::DvqXml,
            [] {
                QuoteModule::QuoteData quote;
                QuoteModule::QuoteItem item(QuoteModule::QuoteItem::User);
                item.name = "Delivery";
                quote.append(item);
                return QuoteModule::writeQuoteFile(quote, Workshop::CompanyInfo(), {});
            },
            [](const QByteArray& bytes) {
                QuoteModule::QuoteData quote;
                return QuoteModule::readQuoteFile(bytes, &quote, nullptr, nullptr).message().toStdString();
            },
            "Export quote failed|Cannot open quote file '%1'." }),
    [](const auto& row) { return std::string(row.param.name); });

struct FailingRow {
    const char* name;
    int on;
    const char* blocked; // the output's file, made a folder so that it cannot be written
    const char* problem; // the problem's start
};

class PublisherFailingWriter : public PublisherOutputs, public ::testing::WithParamInterface<FailingRow> { };

// A writer that cannot write its file gives that output's problem (Ignore goes on) and is
// counted as failed; the other outputs are written and counted.
TEST_P(PublisherFailingWriter, IsThatOutputsProblem)
{
    const FailingRow& row = GetParam();
    storePieces(QStringLiteral("Kitchen/Cabinet.tqn8"));
    database->rescan();
    const QString blocked = QDir(target).absoluteFilePath(QString::fromLatin1(row.blocked));
    ASSERT_TRUE(QDir().mkpath(blocked + QStringLiteral("/kept")));
    ASSERT_EQ(run({ row.on, P::MsrTqn8 }, { QStringLiteral("Kitchen/Cabinet.tqn8") }), 2);
    ASSERT_EQ(asker.problems.size(), 1u);
    EXPECT_EQ(asker.problems[0].rfind(row.problem, 0), 0u) << asker.problems[0];
    // And why: the file system's words for the folder in the file's place.
    EXPECT_NE(asker.problems[0].find("Is a directory"), std::string::npos) << asker.problems[0];
    EXPECT_EQ(publisher->problemCount, 1);
    EXPECT_EQ(publisher->filesWritten, 1);
    EXPECT_TRUE(QFileInfo(blocked + QStringLiteral("/kept")).isDir());
    EXPECT_TRUE(QFileInfo::exists(QDir(target).absoluteFilePath(QStringLiteral("Kitchen - Cabinet_measurement.tqn8"))));
}

INSTANTIATE_TEST_SUITE_P(Rows, PublisherFailingWriter,
    ::testing::Values(
        FailingRow { "Report", P::ReportPdf, "Kitchen - Cabinet_measurement.pdf",
            "Export measurement PDF failed|Cannot write PDF file for:\nProject: Kitchen\nFile: Cabinet\n\n" },
        FailingRow { "Remarks", P::ReportTxtRemarks, "Kitchen - Cabinet_measurement_remarks.txt",
            "Export measurement failed|Cannot write to file '" },
        FailingRow { "Info", P::ReportXmlInfo, "Kitchen - Cabinet_measurement_info.xml", "Cannot generate XML file|" },
        FailingRow { "Dxf", P::MsrDxf, "Kitchen - Cabinet_measurement.dxf", "Cannot generate DXF file|" },
        FailingRow { "Overview", P::SketchDxfExplodedView, "Kitchen - Cabinet_measurement_Exploded View.dxf",
            "Cannot generate DXF file|" }),
    [](const auto& row) { return std::string(row.param.name); });

TEST(PublishNames, SawLayoutNames)
{
    Tqn::SketchList layouts;
    for (const char* name : { "A", "A", "c:d", "", "B", "x/y" })
        layouts.add(std::make_shared<Tqn::Sketch>(), name);
    EXPECT_EQ(sawLayoutFileNames(layouts),
        (std::vector<QString> { QStringLiteral("A_1"), QStringLiteral("A_2"), QStringLiteral("c_d"),
            QStringLiteral("Slab_4"), QStringLiteral("B"), QStringLiteral("x_y") }));
}

} // namespace publisher_test
} // namespace
