/*
 * Exports nestings to DXF in temporary folders and checks the result by its files, its reported
 * failures and its notes. The usual path is to build a nesting, choose options with optionsWith,
 * export through the exporter of an ExportRun, then let a Python script read the file back as JSON
 * and count entities per layer or compare coordinates. ExportRun collects what the exporter
 * reports and decides whether it goes on, so it has to outlive its exporter. Expected counts are
 * products of pieces, slabs and curves per piece, so a change to the shared test nesting shifts
 * many of them together.
 */
#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QSettings>

#include <gtest/gtest.h>

#include "ExportTestNesting.h"
#include "base/text/Units.h"
#include "testsupport/PermissionsBind.h"
#include "testsupport/SmallDisk.h"
#include "testsupport/TestSupport.h"
#include "workshop/nesting/export/NestingExporter.h"
#include "workshop/nesting/model/Nesting.h"

namespace {
namespace nesting_dxf_export_test {

using namespace Tqn;
using NestingModule::NestingDxfExportOptions;
using NestingModule::NestingExporter;

// What ezdxf read from a file.
struct ReadBack {
    // The script's whole answer; the keys read here are layers, entities, measurement and extmax.
    // It stays an empty object when the output is not JSON, and the accessors then give empty
    // results.
    QJsonObject json;

    // Names come in the order the script lists them, with any repeats kept; tests that don't care
    // about order put them in a set.
    std::vector<QString> layerNames() const
    {
        std::vector<QString> names;
        for (const QJsonValue& l : json["layers"].toArray())
            names.push_back(l["name"].toString());
        return names;
    }
    // The colour number of the first layer with that exact name, or -1 when the table has none, so
    // a missing layer can't pass for a coloured one.
    int layerColour(const QString& name) const
    {
        for (const QJsonValue& l : json["layers"].toArray())
            if (l["name"].toString() == name)
                return l["color"].toInt();
        return -1;
    }
    QJsonArray entities() const { return json["entities"].toArray(); }
    // Only layers that hold an entity get a key. Tests therefore use at() where entities must
    // exist, which throws and fails the test otherwise, and count() where there must be none. An
    // entity without a layer is counted under the empty name.
    std::map<QString, int> entitiesPerLayer() const
    {
        std::map<QString, int> counts;
        for (const QJsonValue& e : entities())
            ++counts[e["layer"].toString()];
        return counts;
    }
};

// The exit code is checked with EXPECT because gtest's ASSERT macros can't be used in a function
// that returns a value. After a failed read the test goes on with whatever JSON could be parsed,
// and the script's output stands in the failure message.
ReadBack readBack(const QString& path)
{
    const auto script = TqnTest::sourceRoot() / "workshop/nesting/export/tests/read_nesting_dxf.py";
    const TqnTest::CheckerResult r
        = TqnTest::runChecker({ TqnTest::systemPython(), script.string(), path.toStdString() });
    EXPECT_EQ(r.exitCode, 0) << r.output;
    ReadBack back;
    back.json = QJsonDocument::fromJson(QByteArray::fromStdString(r.output)).object();
    return back;
}

// One call of the exporter's failure handler, kept so that tests can compare the wording.
struct Failure {
    QString title;
    QString message;
};

// One test's output folder together with the handler's record. The failures of all exporters made
// from one run add up in the same list, so a count after two exports covers both.
struct ExportRun {
    TqnTest::TempDir dir;
    std::vector<Failure> failures;
    // What the handler returns: true lets the exporter go on to the next file, false stops it. It
    // is read at the time of the failure, so it may be set after the exporter was made.
    bool answer = true;

    // The handler captures this object by pointer, so the run must neither be moved nor destroyed
    // while the exporter is in use.
    NestingExporter exporter(const NestingDxfExportOptions& options)
    {
        return NestingExporter(options, SketchDxfExportOptions::defaults(), [this](const QString& t, const QString& m) {
            failures.push_back({ t, m });
            return answer;
        });
    }
    QString path(const char* name) const { return QString::fromStdString(dir.file(name).string()); }
    // Plain files only, sorted by name as QDir does by default, which lets tests compare with a
    // fixed list. Subfolders and hidden files don't show up.
    QStringList files() const { return QDir(QString::fromStdString(dir.path().string())).entryList(QDir::Files); }
};

// Starts from a default-constructed set and turns centre lines on, since most layer counts include
// them; tests that want contours alone turn them off again.
NestingDxfExportOptions optionsWith(int32_t itemMode, int32_t fileMode = NestingDxfExportOptions::OneFile)
{
    NestingDxfExportOptions o;
    o.itemMode = itemMode;
    o.fileMode = fileMode;
    o.cutCenterLines = true;
    return o;
}

// The number of curves of the test piece: four sides, four sides and one arc.
constexpr int kPieceCurves = 9;
// Cuts with a kerf whose centre line is written: one per curve.
constexpr int kPieceCentreLines = 9;

// ---- options

TEST(NestingDxfExportOptions, PresetsHoldTheirValues)
{
    // The modes are compared with bare numbers, not with the enumerators, so renumbering an
    // enumerator that stored settings rely on would show up here.
    const NestingDxfExportOptions plain = NestingDxfExportOptions::defaults();
    EXPECT_TRUE(plain.slab && plain.slabDefects && plain.workingArea && plain.referencePoints);
    EXPECT_FALSE(plain.cutCenterLines);
    EXPECT_EQ(plain.forcedLayerName, QStringLiteral("0"));
    EXPECT_EQ(plain.fileMode, 0);
    EXPECT_EQ(plain.itemMode, 1);

    const NestingDxfExportOptions morvek = NestingDxfExportOptions::morvekDefaults();
    // One EXPECT_FALSE over an "or" passes only if all five switches are off.
    EXPECT_FALSE(
        morvek.slab || morvek.slabDefects || morvek.workingArea || morvek.referencePoints || morvek.cutCenterLines);
    EXPECT_EQ(morvek.forcedLayerName, QStringLiteral("0"));
    EXPECT_EQ(morvek.fileMode, 0);
    EXPECT_EQ(morvek.itemMode, 2);
}

TEST(NestingDxfExportOptions, StoresUnderItsKeysAndReadsThemBack)
{
    TqnTest::TempDir dir;
    const QString file = QString::fromStdString(dir.file("options.ini").string());
    // Each value differs from the one in defaults(), which the last line loads over; a key that
    // load() skipped would leave the default in place and break the equality.
    NestingDxfExportOptions changed;
    changed.slab = false;
    changed.slabDefects = false;
    changed.workingArea = false;
    changed.referencePoints = false;
    changed.cutCenterLines = true;
    changed.forcedLayerName = QStringLiteral("Cut here");
    changed.fileMode = 1;
    changed.itemMode = 0;
    {
        // The inner scope destroys this QSettings, which writes its pending changes to the file
        // before the second one opens it.
        QSettings settings(file, QSettings::IniFormat);
        settings.beginGroup(QStringLiteral("Shared"));
        changed.store(settings);
    }
    QSettings settings(file, QSettings::IniFormat);
    settings.beginGroup(QStringLiteral("Shared"));
    const std::map<QString, QVariant> expected {
        { "exportNestingDxfSlab", false },
        { "exportNestingDxfSlabDefects", false },
        { "exportNestingWorkingArea", false },
        { "exportNestingDxfReferencePoints", false },
        { "exportNestingDxfCutCenterLines", true },
        { "exportNestingDxfForcedLayerName", QStringLiteral("Cut here") },
        { "exportNestingDxfFileMode", 1 },
        { "exportNestingDxfItemMode", 0 },
    };
    // The number of keys catches an extra key that the loop over the expected ones would not
    // notice.
    EXPECT_EQ(settings.childKeys().size(), static_cast<qsizetype>(expected.size()));
    // Compared as text, because an INI file holds text: a stored false and the string "false"
    // count as equal.
    for (const auto& [key, value] : expected)
        EXPECT_EQ(settings.value(key).toString(), value.toString()) << key.toStdString();
    EXPECT_EQ(NestingDxfExportOptions::defaults().load(settings), changed);
}

TEST(NestingDxfExportOptions, MissingKeysKeepTheValuesLoadedOver)
{
    TqnTest::TempDir dir;
    QSettings settings(QString::fromStdString(dir.file("partial.ini").string()), QSettings::IniFormat);
    // Only two keys exist, and without a group, as load() reads from whatever group the settings
    // are in. The item mode goes from the preset's 2 to 0; the file mode's text is no integer, so
    // the preset's value is expected to stay.
    settings.setValue("exportNestingDxfItemMode", 0);
    settings.setValue("exportNestingDxfFileMode", QStringLiteral("not a number"));
    NestingDxfExportOptions expected = NestingDxfExportOptions::morvekDefaults();
    expected.itemMode = 0;
    EXPECT_EQ(NestingDxfExportOptions::morvekDefaults().load(settings), expected);
}

// ---- file names

struct FileNameRow {
    // The slabs' names in the order they are added, and the expected file name for each at the
    // same index, without the folder.
    const char* name;
    std::vector<std::string> slabNames;
    std::vector<QString> files;
};

class SlabFileNames : public testing::TestWithParam<FileNameRow> { };

// Runs slabFilePaths alone, without writing anything, so the folder /work/out need not exist.
TEST_P(SlabFileNames, NameEveryFileInTheChosenFolder)
{
    Nesting nesting;
    for (const std::string& name : GetParam().slabNames)
        nesting.addSlab(*ExportTest::slabRecord(name, 500, 400));
    const QString chosen = QStringLiteral("/work/out/plan.dxf");
    const std::vector<QString> paths = NestingModule::slabFilePaths(nesting, chosen);
    ASSERT_EQ(paths.size(), GetParam().files.size());
    for (size_t i = 0; i < paths.size(); ++i) {
        // The second check looks at the folder by itself: a slash left in a slab's name would move
        // the file into a subfolder.
        EXPECT_EQ(paths[i], QStringLiteral("/work/out/") + GetParam().files[i]) << i;
        EXPECT_EQ(QFileInfo(paths[i]).absolutePath(), QStringLiteral("/work/out")) << i;
    }
}

// The rows fix the order of the steps. Names are cleaned first and compared after, so "a/b" and
// "a:b" both become "a_b" and get _1 and _2. Leading dots go before the slash is replaced: "../up"
// becomes "/up", then "_up", and with the joining underscore "plan__up.dxf". An unnamed slab takes
// its position among all slabs, so the third one is Slab_3 even after two named Granite.
INSTANTIATE_TEST_SUITE_P(Cases, SlabFileNames,
    testing::Values(FileNameRow { "SharedNamesNumberedUnnamedCounted", { "Granite", "Granite", "" },
                        { "plan_Granite_1.dxf", "plan_Granite_2.dxf", "plan_Slab_3.dxf" } },
        FileNameRow { "SlashAndReservedCharactersBecomeUnderscores", { "a/b", "c:d*e?f\"g<h>i|j\\k" },
            { "plan_a_b.dxf", "plan_c_d_e_f_g_h_i_j_k.dxf" } },
        FileNameRow { "ControlCharactersGo", { "line\nbreak\ttab\x7f" }, { "plan_linebreaktab.dxf" } },
        FileNameRow { "LeadingDotsGoSoNoFileHides", { ".hidden", "../up" }, { "plan_hidden.dxf", "plan__up.dxf" } },
        FileNameRow { "OnlyDotsCountsAsUnnamed", { "..", "Marble" }, { "plan_Slab_1.dxf", "plan_Marble.dxf" } },
        FileNameRow {
            "NamesEqualOnlyAfterCleaningAreNumbered", { "a/b", "a:b" }, { "plan_a_b_1.dxf", "plan_a_b_2.dxf" } }),
    [](const testing::TestParamInfo<FileNameRow>& row) { return std::string(row.param.name); });

TEST(NestingDxfFiles, FileNameWithoutSuffixStillEndsInADot)
{
    // The path is put together as base name, underscore, slab name, dot and suffix; with an empty
    // suffix the dot remains.
    Nesting nesting;
    nesting.addSlab(*ExportTest::slabRecord("S", 500, 400));
    EXPECT_EQ(NestingModule::slabFilePaths(nesting, QStringLiteral("/tmp/plan")),
        std::vector<QString> { QStringLiteral("/tmp/plan_S.") });
}

TEST(NestingDxfFiles, PerSlabWritesOneFileEachAndOneFileModeOneInAll)
{
    // The test nesting has three slabs, two named Granite and one unnamed, and four pieces, one of
    // which lies on no slab.
    ExportTest::TestNesting t;
    ExportRun perSlab;
    ASSERT_TRUE(perSlab.exporter(optionsWith(1, NestingDxfExportOptions::FilePerSlab))
                    .exportNesting("Kitchen", t.nesting, perSlab.path("plan.dxf")));
    EXPECT_EQ(perSlab.files(), QStringList({ "plan_Granite_1.dxf", "plan_Granite_2.dxf", "plan_Slab_3.dxf" }));
    // The first slab holds two pieces, the second one, the third none: only its slab parts.
    const auto onFirst = readBack(perSlab.path("plan_Granite_1.dxf")).entitiesPerLayer();
    // The layer must be missing altogether on the slab without pieces, hence count() and not at().
    const auto onThird = readBack(perSlab.path("plan_Slab_3.dxf")).entitiesPerLayer();
    // Two pieces with two sides each: the other two sides of every "outer" contour lie on the
    // layer of the operation that cuts them.
    EXPECT_EQ(onFirst.at("outer"), 2 * 2);
    EXPECT_EQ(onThird.count("outer"), 0u);
    // An unnamed slab's outline lies on the default layer.
    EXPECT_EQ(onThird.at("0"), 4);

    ExportRun one;
    ASSERT_TRUE(one.exporter(optionsWith(1)).exportNesting("Kitchen", t.nesting, one.path("plan.dxf")));
    EXPECT_EQ(one.files(), QStringList({ "plan.dxf" }));
    // Every piece, the one on no slab too.
    EXPECT_EQ(readBack(one.path("plan.dxf")).entitiesPerLayer().at("outer"), 4 * 2);
}

TEST(NestingDxfFiles, AnotherFileModeWritesNothingAndSucceeds)
{
    // File mode 2 is neither OneFile nor FilePerSlab. The exporter then has no file to write and
    // doesn't treat that as a failure, so the handler must stay silent.
    ExportTest::TestNesting t;
    ExportRun run;
    EXPECT_TRUE(run.exporter(optionsWith(1, 2)).exportNesting("Kitchen", t.nesting, run.path("plan.dxf")));
    EXPECT_TRUE(run.files().isEmpty());
    EXPECT_TRUE(run.failures.empty());
}

TEST(NestingDxfFiles, SlabWithNothingToWriteLeavesAnEmptyFile)
{
    ExportTest::TestNesting t;
    NestingDxfExportOptions o = optionsWith(1, NestingDxfExportOptions::FilePerSlab);
    // With the four slab parts off, only pieces are left to write, and the third slab has none.
    // The first slab has two and shows that the same options still fill a file.
    o.slab = o.slabDefects = o.workingArea = o.referencePoints = false;
    ExportRun run;
    ASSERT_TRUE(run.exporter(o).exportNesting("Kitchen", t.nesting, run.path("plan.dxf")));
    EXPECT_EQ(QFileInfo(run.path("plan_Slab_3.dxf")).size(), 0);
    EXPECT_GT(QFileInfo(run.path("plan_Granite_1.dxf")).size(), 0);
}

// The handler's answer and what follows from it: how often it is asked, and what exportNesting
// returns.
struct UnwritableRow {
    const char* name;
    bool answer;
    size_t expectedCalls;
    bool expectedResult;
};

class UnwritableTarget : public testing::TestWithParam<UnwritableRow> { };

// The target folder doesn't exist, so creating the file fails for each of the three slabs.
// Answering true gives three calls and a true result; answering false ends after one call with
// false. The result thus tells whether the export was stopped, not whether files were written.
TEST_P(UnwritableTarget, AsksTheHandlerAndStopsWhenToldSo)
{
    ExportTest::TestNesting t;
    ExportRun run;
    run.answer = GetParam().answer;
    const QString missing = run.path("no such folder/plan.dxf");
    EXPECT_EQ(
        run.exporter(optionsWith(1, NestingDxfExportOptions::FilePerSlab)).exportNesting("Kitchen", t.nesting, missing),
        GetParam().expectedResult);
    // An ASSERT, since the next lines read failures[0].
    ASSERT_EQ(run.failures.size(), GetParam().expectedCalls);
    EXPECT_EQ(run.failures[0].title, QStringLiteral("Export nesting failed"));
    // The slab is named as in its file name, with the number that tells the two Granite slabs
    // apart. The text in brackets at the end is the step that failed.
    EXPECT_EQ(run.failures[0].message,
        QStringLiteral("Cannot create a DXF file for:\nNesting: Kitchen\nSlab: Granite_1\n\nFile "
                       "\"plan_Granite_1.dxf\" could not be written: No such file or directory (create)"));
    EXPECT_TRUE(run.files().isEmpty());
}

// The expected three calls are the number of slabs in the test nesting.
INSTANTIATE_TEST_SUITE_P(Cases, UnwritableTarget,
    testing::Values(UnwritableRow { "GoOnTriesEverySlab", true, 3, true },
        UnwritableRow { "StopEndsAfterTheFirst", false, 1, false }),
    [](const testing::TestParamInfo<UnwritableRow>& row) { return std::string(row.param.name); });

// One file covers all slabs, so the message has no "Slab:" line, and the file keeps the chosen
// name without a slab's name added.
TEST(NestingDxfFiles, OneFileFailureNamesNoSlab)
{
    ExportTest::TestNesting t;
    ExportRun run;
    run.answer = false;
    EXPECT_FALSE(run.exporter(optionsWith(1)).exportNesting("Kitchen", t.nesting, run.path("none/plan.dxf")));
    ASSERT_EQ(run.failures.size(), 1u);
    EXPECT_EQ(run.failures[0].message,
        QStringLiteral("Cannot create a DXF file for:\nNesting: Kitchen\n\nFile \"plan.dxf\" could not be written: No "
                       "such file or directory (create)"));
}

// A limit and the ending it must give the message: the system's text followed by the step that
// failed.
struct LimitRow {
    const char* name;
    bool fullDisk; // else a folder without write permission
    const char* reason;
};

// gtest finds this by the type's namespace and prints the row's name; without it the parameter
// would be shown as raw bytes.
void PrintTo(const LimitRow& row, std::ostream* os)
{
    *os << row.name;
}

class TargetAtItsLimit : public testing::TestWithParam<LimitRow> { };

// A folder that takes no file names the file and the system's reason below the box's words,
// as a drawing's save does, and the file that was there stays as it was.
TEST_P(TargetAtItsLimit, NamesTheFileAndTheSystemsReason)
{
    // The target is exported twice: once while the disk still takes files, to have something to
    // lose, and once at the limit.
    ExportTest::TestNesting t;
    ExportRun run;
    run.answer = false;
    const TqnTest::SmallDisk disk(run.dir.file("disk"));
    // Where no small disk can be mounted the test is skipped with the reason, not failed.
    if (!disk.mounted())
        GTEST_SKIP() << disk.why();
    const QString target = QString::fromStdString((disk.path() / "plan.dxf").string());
    ASSERT_TRUE(run.exporter(optionsWith(1)).exportNesting("Kitchen", t.nesting, target));
    QFile before(target);
    ASSERT_TRUE(before.open(QIODevice::ReadOnly));
    const QByteArray old = before.readAll();
    before.close();
    // Held in an optional so that it exists only in the folder case and can be ended before the
    // permissions are put back.
    std::optional<TqnTest::PermissionsBind> bind;
    if (GetParam().fullDisk)
        ASSERT_TRUE(disk.fill());
    else {
        // Replaces all permissions, which takes the write bits away. The execute bits stay because
        // a path through the folder can't be resolved without them.
        std::filesystem::permissions(disk.path(),
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec | std::filesystem::perms::group_read
                | std::filesystem::perms::group_exec);
        bind.emplace();
        ASSERT_TRUE(bind->held());
    }
    // The same options and target as the first export, so only the state of the disk can make the
    // difference.
    EXPECT_FALSE(run.exporter(optionsWith(1)).exportNesting("Kitchen", t.nesting, target));
    // The limits are lifted before any check, so that an ASSERT that ends the test early leaves a
    // folder that can be written and removed.
    bind.reset();
    std::filesystem::permissions(disk.path(), std::filesystem::perms::owner_all, std::filesystem::perm_options::add);
    disk.free();
    // Exactly one, though both exports share the list: the first must not have reported anything.
    ASSERT_EQ(run.failures.size(), 1U);
    EXPECT_EQ(run.failures[0].message,
        QStringLiteral("Cannot create a DXF file for:\nNesting: Kitchen\n\nFile \"plan.dxf\" could not be written: ")
            + QLatin1String(GetParam().reason));
    QFile after(target);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    // Compared byte by byte, so a file cut short or emptied by the failed export would be noticed.
    EXPECT_EQ(after.readAll(), old);
}

// The two rows fail at different steps: a full disk lets the file be created and fails on writing,
// a read-only folder fails on creating.
INSTANTIATE_TEST_SUITE_P(Limits, TargetAtItsLimit,
    testing::Values(LimitRow { "FullDisk", true, "No space left on device (write)" },
        LimitRow { "ReadOnlyFolder", false, "Permission denied (create)" }),
    [](const testing::TestParamInfo<LimitRow>& row) { return std::string(row.param.name); });

// ---- layers

TEST(NestingDxfLayers, OneLayerPerPiece)
{
    ExportTest::TestNesting t;
    ExportRun run;
    ASSERT_TRUE(run.exporter(optionsWith(0)).exportNesting("Kitchen", t.nesting, run.path("plan.dxf")));
    const ReadBack back = readBack(run.path("plan.dxf"));
    const std::vector<QString> layers = back.layerNames();
    // The whole table is compared, so an unexpected extra layer fails too. The two Granite slabs
    // share one layer, and the unnamed slab adds none because it uses "0".
    EXPECT_EQ(std::set<QString>(layers.begin(), layers.end()),
        (std::set<QString> { "0", "Granite", "Defects", "Working_Area", "Reference", "Top", "Side" }));
    const auto counts = back.entitiesPerLayer();
    // Three pieces "Top" share one layer; every contour and centre line of a piece is on it.
    EXPECT_EQ(counts.at("Top"), 3 * (kPieceCurves + kPieceCentreLines));
    // 9 curves and 9 centre lines, 18 entities for the one piece of that name.
    EXPECT_EQ(counts.at("Side"), kPieceCurves + kPieceCentreLines);
    // Two slabs of that name, each with its outline.
    EXPECT_EQ(counts.at("Granite"), 2 * 4);
    // The outline of the unnamed slab; the defects and working areas below are four lines for each
    // of the three slabs, and the reference points two per slab.
    EXPECT_EQ(counts.at("0"), 4);
    EXPECT_EQ(counts.at("Defects"), 3 * 4);
    EXPECT_EQ(counts.at("Working_Area"), 3 * 4);
    EXPECT_EQ(counts.at("Reference"), 3 * 2);
}

TEST(NestingDxfLayers, LayersPerContourAndOperation)
{
    ExportTest::TestNesting t;
    ExportRun run;
    ASSERT_TRUE(run.exporter(optionsWith(1)).exportNesting("Kitchen", t.nesting, run.path("plan.dxf")));
    const ReadBack back = readBack(run.path("plan.dxf"));
    const auto counts = back.entitiesPerLayer();
    // Per piece: two sides of "outer" cut by "Saw", the other two on the contour's layer.
    EXPECT_EQ(counts.at("Saw"), 4 * 2);
    // The nine curves of a piece divide into 2 on "Saw", 2 on "outer", 4 on the number of the
    // unnamed square and 1, the arc, on the number of the unnamed operation.
    EXPECT_EQ(counts.at("outer"), 4 * 2);
    // The red operation's layer is red.
    EXPECT_EQ(back.layerColour("Saw"), 1);
    // Centre lines by the operation that cuts: its own, else the area's default.
    EXPECT_EQ(counts.at("Saw_centerLines"), 4 * 2);
    // Six of a piece's nine centre lines fall back to the default operation; two belong to "Saw"
    // and one to the unnamed operation.
    EXPECT_EQ(counts.at("Default_centerLines"), 4 * 6);
    // The unnamed operation is numbered once per file, and so is each unnamed contour; the
    // entities use the very numbers the layer table has.
    std::set<QString> numbered;
    // Counts names and entities separately: numbers handed out afresh for each piece would raise
    // the first count and leave the second alone.
    int numberedEntities = 0;
    for (const auto& [layer, n] : counts) {
        bool isNumber = false;
        // Takes the text before the first underscore, so a number's centre-line layer counts as
        // numbered as well. "0" parses as a number but is the default layer and is left out below.
        layer.section(u'_', 0, 0).toInt(&isNumber);
        if (isNumber && layer != QStringLiteral("0")) {
            numbered.insert(layer);
            numberedEntities += n;
        }
    }
    // One number for the unnamed operation (and its centre-line layer), one per piece for the
    // unnamed square.
    EXPECT_EQ(numbered.size(), 2u + 4u) << QStringList(numbered.begin(), numbered.end()).join(u' ').toStdString();
    // Per piece one curve and one centre line of the unnamed operation and four sides of the
    // unnamed square, 24 over four pieces.
    EXPECT_EQ(numberedEntities, 4 * (1 + 1 + 4));
    for (const QJsonValue& e : back.entities())
        EXPECT_NE(e["layer"].toString(), QString()) << "an entity without layer";
    // A layer used by an entity must also stand in the layer table; this catches a name built
    // differently in the two places.
    const std::vector<QString> layers = back.layerNames();
    for (const auto& [layer, n] : counts)
        EXPECT_NE(std::find(layers.begin(), layers.end(), layer), layers.end()) << layer.toStdString();
}

TEST(NestingDxfLayers, UnnamedPiecesAndNamesDifferingInCaseKeepEveryEntityOnItsLayer)
{
    // Adds two pieces to the usual four: one without a name and one whose name differs from "Top"
    // only in case.
    ExportTest::TestNesting t;
    t.addPiece("", t.onSlab(1, 300.0));
    t.addPiece("TOP", t.onSlab(2));
    ExportRun run;
    ASSERT_TRUE(run.exporter(optionsWith(0)).exportNesting("Kitchen", t.nesting, run.path("plan.dxf")));
    const ReadBack back = readBack(run.path("plan.dxf"));
    const auto counts = back.entitiesPerLayer();
    // The writer merges names by letter case: "TOP" joins the layer of "Top", with its entities.
    EXPECT_EQ(counts.at("Top"), 4 * (kPieceCurves + kPieceCentreLines));
    // The three pieces "Top" and the added "TOP" give 4 * 18 = 72 entities under the spelling that
    // came first, and none may be left under the other.
    EXPECT_EQ(counts.count("TOP"), 0u);
    // The unnamed piece has a numbered layer of its own and its entities are on it.
    EXPECT_EQ(counts.at("1"), kPieceCurves + kPieceCentreLines);
    const std::vector<QString> layers = back.layerNames();
    EXPECT_NE(std::find(layers.begin(), layers.end(), QStringLiteral("1")), layers.end());
}

// The name asked for, the full layer table expected, and the one layer that must hold all
// entities.
struct ForcedRow {
    const char* name;
    QString forced;
    std::set<QString> layers;
    QString holder;
};

class ForcedLayer : public testing::TestWithParam<ForcedRow> { };

TEST_P(ForcedLayer, PutsEveryEntityOnOneLayer)
{
    ExportTest::TestNesting t;
    NestingDxfExportOptions o = optionsWith(2);
    o.forcedLayerName = GetParam().forced;
    ExportRun run;
    ASSERT_TRUE(run.exporter(o).exportNesting("Kitchen", t.nesting, run.path("plan.dxf")));
    const ReadBack back = readBack(run.path("plan.dxf"));
    const std::vector<QString> layers = back.layerNames();
    EXPECT_EQ(std::set<QString>(layers.begin(), layers.end()), GetParam().layers);
    const auto counts = back.entitiesPerLayer();
    // A single key means that slab parts, contours and centre lines all ended up on the same
    // layer.
    ASSERT_EQ(counts.size(), 1u);
    EXPECT_EQ(counts.begin()->first, GetParam().holder);
    // Four pieces of 18 entities make 72. Three slabs of 14, for outline, defect, working area and
    // two reference points, make 42, so 114 in all.
    EXPECT_EQ(counts.begin()->second, 4 * (kPieceCurves + kPieceCentreLines) + 3 * (4 + 4 + 4 + 2));
}

// "0" is in the table in every row, even when a named layer holds all the entities.
INSTANTIATE_TEST_SUITE_P(Cases, ForcedLayer,
    testing::Values(ForcedRow { "DefaultLayerOnly", "0", { "0" }, "0" },
        ForcedRow { "NamedLayerCleaned", "cut here", { "0", "cut_here" }, "cut_here" },
        ForcedRow { "EmptyNameMeansDefault", "", { "0" }, "0" }),
    [](const testing::TestParamInfo<ForcedRow>& row) { return std::string(row.param.name); });

// Centre lines of a piece whose cuts name no operation and whose area has no default one: the
// cuts that left an outline draw their centre lines, a cut without outline draws none.
struct UncutRow {
    // The exact number of entities per layer; compared as a whole map, so a layer not listed must
    // hold nothing.
    const char* name;
    int32_t itemMode;
    std::map<QString, int> entities;
};

class CentreLinesWithoutOperation : public testing::TestWithParam<UncutRow> { };

TEST_P(CentreLinesWithoutOperation, LandOnTheirLayerAndSkipCutsWithoutOutline)
{
    Sketch sketch;
    sketch.addContour("outer", ExportTest::rectangle(0, 0, 300, 200));
    const auto shape = std::make_shared<const NestingItemShape>("Top", sketch);
    const CuttingTool saw = CuttingTool::saw(3.0, 150.0, 0.0, 0.0);
    std::vector<NestingCut> cuts;
    const auto& sides = sketch.contours[0]->curve().curves();
    // Stops one short of the last side, which gives three of the rectangle's four sides a real
    // cut. The ASSERT makes sure that each of them has an outline, as the expected 3 depends on
    // it.
    for (size_t i = 0; i + 1 < sides.size(); ++i) {
        cuts.push_back(makeCut(sides[i], saw, 20.0));
        ASSERT_NE(cuts.back().outline, NestingCut::Outline::None) << i;
    }
    // The fourth cut has a line and a centre line like the others and differs by its missing
    // outline, so that alone must keep its centre line out of the file.
    NestingCut none;
    none.line = sides.back();
    none.centreLine = sides.back();
    none.outline = NestingCut::Outline::None;
    cuts.push_back(none);

    Nesting nesting;
    nesting.addSlab(*ExportTest::slabRecord("Granite", 1000, 600));
    // The null second argument leaves the area without a default operation, and the cuts name none
    // either, so there is no operation to take a layer name from.
    nesting.addItem(std::make_shared<const NestingInputFile>(NestingInputFile { "top.tqnsketch" }), shape,
        std::make_shared<const NestingCuttingArea>(std::move(cuts), nullptr));
    nesting.setItemTransformation(0, Transformation2D::translation({ 100.0, 100.0 }));

    NestingDxfExportOptions o = optionsWith(GetParam().itemMode);
    // Slab parts off, so that the counts hold only the piece: four sides and three centre lines.
    o.slab = o.slabDefects = o.workingArea = o.referencePoints = false;
    o.forcedLayerName = QStringLiteral("cut");
    ExportRun run;
    ASSERT_TRUE(run.exporter(o).exportNesting("Kitchen", nesting, run.path("plan.dxf")));
    EXPECT_TRUE(run.failures.empty());
    const ReadBack back = readBack(run.path("plan.dxf"));
    EXPECT_EQ(back.entitiesPerLayer(), GetParam().entities);
    const std::vector<QString> layers = back.layerNames();
    for (const auto& [layer, n] : GetParam().entities)
        EXPECT_NE(std::find(layers.begin(), layers.end(), layer), layers.end()) << layer.toStdString();
}

// The three item modes over the same piece. With layers per contour the centre lines have no
// operation to name them and go to "0", while the sides stay on "outer"; the other two modes put
// all seven on one layer.
INSTANTIATE_TEST_SUITE_P(Cases, CentreLinesWithoutOperation,
    testing::Values(UncutRow { "PieceLayer", NestingDxfExportOptions::LayerPerPiece, { { "Top", 3 + 4 } } },
        UncutRow {
            "DefaultLayerBesideTheContour", NestingDxfExportOptions::LayerPerContour, { { "0", 3 }, { "outer", 4 } } },
        UncutRow { "ForcedLayer", NestingDxfExportOptions::ForcedLayer, { { "cut", 3 + 4 } } }),
    [](const testing::TestParamInfo<UncutRow>& row) { return std::string(row.param.name); });

// ---- coordinates

struct UnitRow {
    // The factor is the number of millimetres in one written unit, and the last field is the DXF
    // measurement flag, 1 for metric and 0 for imperial.
    const char* name;
    int unitIndex;
    double factor;
    int measurement;
};

class NestingDxfCoordinates : public testing::TestWithParam<UnitRow> {
protected:
    // The current unit is global. Left at inches, it would scale the files of tests that run later
    // and expect millimetres.
    void TearDown() override { setCurrentUnitIndex(0); }
};

TEST_P(NestingDxfCoordinates, FollowTheTransformationsFromTheWorkingAreaCorner)
{
    // Must come before the export, which writes in the current unit.
    setCurrentUnitIndex(GetParam().unitIndex);
    ExportTest::TestNesting t;
    NestingDxfExportOptions o = optionsWith(1, NestingDxfExportOptions::FilePerSlab);
    o.cutCenterLines = false;
    ExportRun run;
    ASSERT_TRUE(run.exporter(o).exportNesting("Kitchen", t.nesting, run.path("plan.dxf")));
    const ReadBack back = readBack(run.path("plan_Granite_2.dxf"));
    EXPECT_EQ(back.json["measurement"].toInt(), GetParam().measurement);

    // The second slab, matching the file plan_Granite_2.dxf read above. Its working area's lower
    // corner is that file's origin.
    const NestingSlab& slab = *t.nesting.slabs[1];
    const Point2D origin = slab.workingAreaBox().minimum();
    const double k = GetParam().factor;
    // From nesting coordinates to those in the file: subtract the origin while still in
    // millimetres, then divide by the unit.
    const auto expected = [&](Point2D p) { return (p - origin) / k; };
    // Extents: the working area's box from the origin.
    EXPECT_TRUE(TqnTest::near(back.json["extmax"][0].toDouble(), 780.0 / k, 1e-6));
    // The working area is 780 x 480 mm, which in inches is about 30.709 x 18.898.
    EXPECT_TRUE(TqnTest::near(back.json["extmax"][1].toDouble(), 480.0 / k, 1e-6));

    // The piece's sides, in curve order, under the item's transformation.
    const NestingItem& piece = *t.nesting.items[2];
    // The piece on the second slab, the only one in that file, so the lines collected below can
    // all be matched to it.
    std::vector<std::pair<Point2D, Point2D>> sides;
    for (const VariantCurve2D& c : piece.shape->sketch().contours[0]->curve().curves())
        sides.emplace_back(
            expected(piece.transformation.apply(c.start)), expected(piece.transformation.apply(c.endPoint())));
    std::vector<std::pair<Point2D, Point2D>> written;
    std::vector<Point2D> references;
    for (const QJsonValue& e : back.entities()) {
        const QJsonArray pts = e["points"].toArray();
        const auto at = [&](int i) { return Point2D { pts[i][0].toDouble(), pts[i][1].toDouble() }; };
        const QString layer = e["layer"].toString();
        // Both layers are needed, because the four sides of "outer" are split between the
        // contour's layer and that of its operation. Taken in file order, they must follow the
        // curve order.
        if (layer == "outer" || layer == "Saw")
            written.emplace_back(at(0), at(1));
        if (layer == "Reference") {
            // A reference point is written as a line whose two ends coincide, so either end gives
            // the position.
            EXPECT_EQ(e["type"].toString(), QStringLiteral("LINE"));
            EXPECT_TRUE(TqnTest::near((at(0) - at(1)).length(), 0.0, 1e-12));
            references.push_back(at(0));
        }
    }
    // Must hold before the loop, which indexes both lists with the same number.
    ASSERT_EQ(written.size(), sides.size());
    for (size_t i = 0; i < sides.size(); ++i) {
        EXPECT_TRUE(TqnTest::near((written[i].first - sides[i].first).length(), 0.0, 1e-6)) << i;
        EXPECT_TRUE(TqnTest::near((written[i].second - sides[i].second).length(), 0.0, 1e-6)) << i;
    }
    // Slab geometry moves by the slab's translation first.
    ASSERT_EQ(references.size(), 2u);
    // Reference points are stored relative to the slab, so its translation is added before the
    // change to file coordinates.
    const Point2D ref = expected(slab.slab->referencePoints[1] + slab.translation);
    EXPECT_TRUE(TqnTest::near((references[1] - ref).length(), 0.0, 1e-6));
}

// An inch is 25.4 mm; the metric row has factor 1 and leaves the coordinates unscaled.
INSTANTIATE_TEST_SUITE_P(Units, NestingDxfCoordinates,
    testing::Values(UnitRow { "Millimetres", 0, 1.0, 1 }, UnitRow { "Inches", 3, 25.4, 0 }),
    [](const testing::TestParamInfo<UnitRow>& row) { return std::string(row.param.name); });

TEST(NestingDxfArcs, ArcKeepsItsEndsUnderTheTurn)
{
    ExportTest::TestNesting t;
    NestingDxfExportOptions o = optionsWith(2);
    o.cutCenterLines = false;
    o.slab = o.slabDefects = o.workingArea = o.referencePoints = false;
    ExportRun run;
    ASSERT_TRUE(run.exporter(o).exportNesting("Kitchen", t.nesting, run.path("plan.dxf")));
    const ReadBack back = readBack(run.path("plan.dxf"));
    // A single file has one origin for all slabs: the lower corner of the box around all their
    // working areas, not that of the piece's own slab.
    const BoundingBox2D area = [&] {
        BoundingBox2D box;
        for (const auto& s : t.nesting.slabs)
            box.extend(s->workingAreaBox());
        return box;
    }();
    const NestingItem& piece = *t.nesting.items[0];
    // The third contour of the test piece consists of this one arc.
    const VariantCurve2D& arc = piece.shape->sketch().contours[2]->curve().curves()[0];
    const Point2D from = piece.transformation.apply(arc.start) - area.minimum();
    const Point2D to = piece.transformation.apply(arc.endPoint()) - area.minimum();
    int arcs = 0;
    for (const QJsonValue& e : back.entities()) {
        if (e["type"].toString() != QStringLiteral("ARC"))
            continue;
        // Only the first arc is compared, as it belongs to items[0]; the others are counted and
        // passed over.
        if (arcs++ > 0)
            continue;
        const QJsonArray pts = e["points"].toArray();
        const Point2D a { pts[0][0].toDouble(), pts[0][1].toDouble() };
        const Point2D b { pts[1][0].toDouble(), pts[1][1].toDouble() };
        // A counter-clockwise arc keeps its direction.
        EXPECT_TRUE(TqnTest::near((a - from).length(), 0.0, 1e-6));
        EXPECT_TRUE(TqnTest::near((b - to).length(), 0.0, 1e-6));
        // Turning and moving a piece keeps its radius, and in millimetres no scaling applies.
        EXPECT_TRUE(TqnTest::near(e["radius"].toDouble(), 20.0, 1e-6));
    }
    // One arc per piece, with the piece that lies on no slab included.
    EXPECT_EQ(arcs, 4);
}

// ---- cutouts a machine does not cut

// A piece "Kitchen" with a library sink (no edge profile) and a hob whose edge is polished, and
// a piece "Vanity" with its basin (no profile), each on a slab of its own, as Draw hands its
// pieces over at its defaults: the files cut the hob and leave the sink and the basin out, and
// the export says so once per piece, where it said nothing.
TEST(NestingDxfExportCutouts, LeftOutWithoutAnEdgeProfileAreNamed)
{
    Nesting nesting;
    nesting.addSlab(*ExportTest::slabRecord("Granite", 3200, 2000));
    nesting.addSlab(*ExportTest::slabRecord("Marble", 1200, 800));
    // The display record carries the edge profile. It is shared by both hobs in this test, while
    // the sink and the basin get a null record.
    auto polished = std::make_shared<SketchContour::DisplayInfo>();
    auto edge = std::make_shared<Profile>();
    edge->name = "Polished";
    polished->profile = edge;
    // The name is given twice: the cutout's info supplies the one in the note, the contour the one
    // that becomes the layer. The outline starts at its own origin, and the transformation moves
    // it into the piece.
    const auto cutout
        = [](const char* name, CompositeCurve2D outline, SketchContour::DisplayInfoPtr record, Point2D at) {
              auto c = std::make_shared<Cutout>();
              auto info = std::make_shared<CutoutInfo>();
              info->name = name;
              c->info = info;
              c->contours->push_back(SketchContour(name, outline, std::move(record)));
              c->transformation = Transformation2D::translation(at);
              return c;
          };
    // Adds a piece without a cutting area and moves it 50 mm in from the corner of the slab's
    // working area, which is what places it on that slab.
    const auto add = [&nesting](const std::string& name, Sketch sketch, int slab) {
        auto shape = std::make_shared<const NestingItemShape>(name, sketch);
        auto file = std::make_shared<const NestingInputFile>(NestingInputFile { name + ".tqnsketch" });
        nesting.addItem(file, shape, nullptr);
        const BoundingBox2D box = nesting.slabs[static_cast<size_t>(slab)]->workingAreaBox();
        nesting.setItemTransformation(static_cast<int32_t>(nesting.items.size() - 1),
            Transformation2D::translation({ box.xmin + 50, box.ymin + 50 }));
    };
    // The kitchen's cutouts lie inside its 3000 x 640 outline without touching: the sink spans x
    // 600 to 1400 and the hob 2000 to 2560.
    Sketch kitchen;
    kitchen.addContour("outline", ExportTest::rectangle(0, 0, 3000, 640));
    kitchen.cutouts.push_back(cutout("Sink 800", ExportTest::rectangle(0, 0, 800, 450), nullptr, { 600, 95 }));
    kitchen.cutouts.push_back(cutout("Hob 560", ExportTest::rectangle(0, 0, 560, 490), polished, { 2000, 75 }));
    add("Kitchen", kitchen, 0);
    Sketch vanity;
    vanity.addContour("outline", ExportTest::rectangle(0, 0, 1000, 500));
    vanity.cutouts.push_back(cutout("Basin 400", ExportTest::rectangle(0, 0, 400, 300), nullptr, { 300, 100 }));
    add("Vanity", vanity, 1);
    // The files are written per slab, so the checks on job_Granite.dxf mean something only if each
    // piece landed on the slab intended for it.
    ASSERT_EQ(nesting.items[0]->slabIndex, 0);
    ASSERT_EQ(nesting.items[1]->slabIndex, 1);

    ExportRun run;
    NestingDxfExportOptions options
        = optionsWith(NestingDxfExportOptions::LayerPerContour, NestingDxfExportOptions::FilePerSlab);
    options.cutCenterLines = false;
    // Kept in a variable because the notes are read from the exporter after the export, and
    // because the second export has to run on the same one.
    NestingExporter exporter = run.exporter(options);
    ASSERT_TRUE(exporter.exportNesting(QStringLiteral("Job"), nesting, run.path("job.dxf")));
    EXPECT_TRUE(run.failures.empty()) << "leaving a cutout out is no failure";
    // Asserted before indexing. The notes follow the order of the pieces.
    ASSERT_EQ(exporter.notes().size(), 2u);
    EXPECT_EQ(exporter.notes()[0],
        QStringLiteral("Piece \"Kitchen\": the cutout \"Sink 800\" has no edge profile and is not in the DXF; the "
                       "machine does not cut it."));
    EXPECT_EQ(exporter.notes()[1],
        QStringLiteral("Piece \"Vanity\": the cutout \"Basin 400\" has no edge profile and is not in the DXF; the "
                       "machine does not cut it."));
    // What the note says is what the files hold: the hob's four sides, not the sink's.
    const ReadBack granite = readBack(run.path("job_Granite.dxf"));
    // With no cutting area the contours go on layers of their own name, where the space becomes an
    // underscore: "Hob 560" is found on "Hob_560".
    int hob = 0;
    int sink = 0;
    for (const QJsonValue& e : granite.entities()) {
        if (e["layer"].toString() == QStringLiteral("Hob_560"))
            ++hob;
        if (e["layer"].toString() == QStringLiteral("Sink_800"))
            ++sink;
    }
    EXPECT_EQ(hob, 4);
    EXPECT_EQ(sink, 0);
    // The next export starts over; a nesting whose cutouts are all cut says nothing.
    Nesting cut;
    // A second nesting whose only cutout has a profile, so there is nothing to note.
    cut.addSlab(*ExportTest::slabRecord("Granite", 3200, 2000));
    Sketch hobOnly;
    hobOnly.addContour("outline", ExportTest::rectangle(0, 0, 3000, 640));
    hobOnly.cutouts.push_back(cutout("Hob 560", ExportTest::rectangle(0, 0, 560, 490), polished, { 2000, 75 }));
    cut.addItem(std::make_shared<const NestingInputFile>(NestingInputFile { "Hob.tqnsketch" }),
        std::make_shared<const NestingItemShape>("Hob", hobOnly), nullptr);
    // The same exporter as before: the two notes of the first export would still be there if each
    // export didn't clear them.
    ASSERT_TRUE(exporter.exportNesting(QStringLiteral("Hob"), cut, run.path("hob.dxf")));
    EXPECT_TRUE(exporter.notes().empty());
}

} // namespace nesting_dxf_export_test
} // namespace
