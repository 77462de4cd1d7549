#include <deque>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>

#include "formats/MsrDxfExportOptions.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrFile.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPoly.h"
#include "measurement/MsrProject.h"
#include "measurement/doors/DoorProject.h"
#include "measurement/doors/Opening.h"
#include "measurement/tests/DoorSamples.h"
#include "sketch/CompositeCurve2D.h"
#include "testsupport/TestSupport.h"
#include "workshop/core/settings/HostSettings.h"
#include "workshop/explorer/ExplorerDatabase.h"
#include "workshop/publish/PublishNames.h"
#include "workshop/publish/PublishTemplates.h"
#include "workshop/publish/Publisher.h"

namespace {
namespace publisher_test {

using namespace ExplorerModule;
using P = Publisher;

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

    std::deque<bool> yes;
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
    int run(std::initializer_list<int> on, const std::vector<QString>& files, bool subfolders = false)
    {
        paths.clear();
        for (const QString& f : files)
            paths.push_back(QStringLiteral("Shop/") + f);
        publisher = std::make_unique<Publisher>();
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
    TableAsker asker;
    int calls = 0;
    int lastSteps = 0;
    std::vector<int> indexes;
};

using Names = std::vector<std::string>;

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
                "Kitchen - Island_measurement.tqn8", "Kitchen - Island_measurement_info.xml", "Kitchen - Photo.JPG",
                "Kitchen.tqnp" },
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
    EXPECT_EQ(asker.problems[0],
        "Export measurement failed|Cannot write to file '" + QDir::toNativeSeparators(blocked).toStdString() + "'.");
    EXPECT_TRUE(QFileInfo(blocked + QStringLiteral("/kept")).isDir());
}

// The test process has no CAM-DXF configuration.
TEST_F(PublisherRun, NoCamConfigurationAsks)
{
    for (const bool yes : { true, false }) {
        asker.questions.clear();
        asker.yes = { yes };
        EXPECT_EQ(run({ P::SketchCamDxf, P::DrawingCamDxf, P::MsrTqn8 }, { QStringLiteral("Kitchen/Island.tqn8") }),
            yes ? 2 : 1);
        ASSERT_EQ(asker.questions.size(), 1u);
        EXPECT_EQ(asker.questions[0],
            "Intermac DXF Configuration|Could not load the Intermac DXF Configuraton file.\nContinue export without "
            "the Intermac DXF files?");
        EXPECT_EQ(publisher->switches[P::SketchCamDxf], !yes);
        if (yes) {
            EXPECT_EQ(publisher->stepTotal, 1);
        }
    }
}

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
    EXPECT_EQ(asker.problems.back(),
        "Export opening failed|Cannot read file '"
            + QDir::toNativeSeparators(QStringLiteral("Shop/Kitchen/Broken.TQNO")).toStdString() + "'.");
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

} // namespace publisher_test
} // namespace
