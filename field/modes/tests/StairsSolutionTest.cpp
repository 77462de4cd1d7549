// The stairs solution headless: synthetic staircases taken up and their heights, stations,
// goings and margins against the reference script; the fitting line's corners, direction and
// gaps; the checks of the step table; the glue margin passes.

#include "modes/stairs/StairsSolution.h"
#include "modes/stairs/StairsContourOps.h"
#include "modes/stairs/StairsLayers.h"

#include "StairsFixtures.h"

#include "core/ProcessState.h"
#include "library/FieldKeys.h"

#include "base/geometry/ElemLine.h"
#include "base/text/Units.h"

#include "measurement/MsrFile.h"

#include <QtCore/QDir>
#include <QtCore/QSettings>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <cmath>
#include <numbers>

namespace {
namespace stairs_solution_test {

using FieldModes::StairsParameters;
using FieldModes::StairsSolution;
using StairsTest::Staircase;

// Clears the settings before and after each test, so that a value one test stores, such as a skip
// count, doesn't reach the parameters of the next. The clearing in SetUp also covers settings left
// behind by a run that broke off before its TearDown.
class Solution : public ::testing::Test {
protected:
    void SetUp() override { QSettings().clear(); }
    void TearDown() override { QSettings().clear(); }

    // Hands the reference script the parameters as the solution holds them, not as the test wrote
    // them to the settings. An odd setting thus reaches the script in the form the solution made
    // of it, and both sides compute from the same numbers.
    QJsonObject parametersOf(const StairsSolution& solution) const
    {
        const StairsParameters& p = solution.parameters();
        QJsonObject o;
        auto put = [&](const char* name, int index) { o[QLatin1String(name)] = p.value(index); };
        put("rise", StairsParameters::Rise);
        put("going", StairsParameters::Going);
        put("treadThickness", StairsParameters::TreadThickness);
        put("riserThickness", StairsParameters::RiserThickness);
        put("nosingExtent", StairsParameters::NosingExtent);
        put("bottomFloorOffset", StairsParameters::BottomFloorOffset);
        put("treadMinMargin", StairsParameters::TreadMinMargin);
        put("treadMaxMargin", StairsParameters::TreadMaxMargin);
        put("riserMinMargin", StairsParameters::RiserMinMargin);
        put("riserMaxMargin", StairsParameters::RiserMaxMargin);
        put("skipRisersBottom", StairsParameters::SkipRisersBottom);
        put("skipRisersTop", StairsParameters::SkipRisersTop);
        put("skipTreadsBottom", StairsParameters::SkipTreadsBottom);
        put("skipTreadsTop", StairsParameters::SkipTreadsTop);
        // Read from the settings at the moment of the call, unlike the values above, which come
        // from the solution. The settings must therefore still be those the fit ran with.
        o[QStringLiteral("fitIdeal")] = StairsSolution::fitIdealSetting();
        return o;
    }

    // Runs the reference on the same synthetic staircase and compares it step by step, then by the
    // overall figures. The ASSERT lines leave only this helper when they fail; the calling test
    // goes on.
    void expectMatchesReference(const Staircase& s, const StairsSolution& solution, const char* what)
    {
        SCOPED_TRACE(what);
        const QJsonObject ref = StairsTest::reference(s, parametersOf(solution));
        ASSERT_FALSE(ref.isEmpty());
        const std::size_t n = solution.steps.size();
        // The loop below indexes the solution's steps and the reference's columns with one
        // counter, so the counts have to agree first.
        ASSERT_EQ(n, static_cast<std::size_t>(s.steps));
        // Picks entry i out of one of the reference's arrays, which are stored by column rather
        // than by step.
        auto column = [&](const char* name, std::size_t i) {
            return ref[QLatin1String(name)].toArray()[static_cast<int>(i)].toDouble();
        };
        for (std::size_t i = 0; i < n; ++i) {
            SCOPED_TRACE(i);
            const FieldModes::StairsStep& step = solution.steps[i];
            // The tolerances differ by quantity: heights and interpolated heights are held to
            // 1e-9, tread margins and rises to 1e-7, and the riser margins and goings only to
            // 1e-4.
            TQN_EXPECT_NEAR(step.height, column("heights", i), 1e-9);
            TQN_EXPECT_NEAR(solution.interpolatedHeight(static_cast<int64_t>(i)), column("interpolated", i), 1e-9);
            TQN_EXPECT_NEAR(step.treadMargin, column("treadMargins", i), 1e-7);
            TQN_EXPECT_NEAR(step.rise, column("rises", i), 1e-7);
            TQN_EXPECT_NEAR(step.riserMargin, column("riserMargins", i), 1e-4);
            TQN_EXPECT_NEAR(step.going, column("goings", i), 1e-4);
            // Stations exist only on a fitting line, so they are left out of the comparison when
            // the solution has none.
            if (solution.fittingLine() != nullptr) {
                TQN_EXPECT_NEAR(solution.fittingLine()->stepStations[i], column("stations", i), 1e-6);
            }
        }
        TQN_EXPECT_NEAR(solution.figures().firstResult, ref[QStringLiteral("averageGoing")].toDouble(), 1e-6);
        TQN_EXPECT_NEAR(solution.figures().averageRise, ref[QStringLiteral("averageRise")].toDouble(), 1e-9);
        TQN_EXPECT_NEAR(solution.figures().totalHeight, ref[QStringLiteral("totalHeight")].toDouble(), 1e-9);
    }
};

// One staircase with the settings to store before it is fitted. A setting not listed keeps its
// default, as the settings are cleared for each case.
struct Case {
    const char* name;
    Staircase stairs;
    std::vector<std::pair<const char*, double>> settings;
};

// The cases build on each other by copying, so that each adds one difference to a staircase that
// is already covered on its own.
std::vector<Case> staircaseCases()
{
    Staircase plain;
    Staircase noisy;
    noisy.steps = 7;
    noisy.noise = 1.5;
    noisy.irregularity = 6.0;
    // Copied after the noise, irregularity and step count of noisy are set; a copy taken earlier
    // would miss them. The downwards case copies this one in turn and so is curved as well as
    // reversed.
    Staircase curved = noisy;
    curved.walkRadius = 4000.0;
    Staircase skipped = noisy;
    skipped.skippedTops = { 0, 3 };
    Staircase downwards = curved;
    downwards.reversedWalk = true;
    // The geometry is that of the noisy case unchanged; this case differs only through the four
    // skip settings listed with it below.
    Staircase skipRows = noisy;
    Staircase tight = noisy;
    // The lower rise goes with the case of unusable skip counts: one far beyond the steps and any
    // integer range (1e30), one negative (-5) and one with a fraction (2.9). The fit must still
    // succeed and agree with the reference on them.
    tight.rise = 170;
    return {
        { "plain", plain, {} },
        { "noisy", noisy, {} },
        { "curved", curved, {} },
        { "skipped tops", skipped, {} },
        { "drawn downwards", downwards, {} },
        { "skipped rows", skipRows,
            { { Field::Keys::kStairsSkipRisersBottom, 1 }, { Field::Keys::kStairsSkipRisersTop, 1 },
                { Field::Keys::kStairsSkipTreadsBottom, 2 }, { Field::Keys::kStairsSkipTreadsTop, 1 } } },
        { "skip counts beyond the steps", tight,
            { { Field::Keys::kStairsSkipRisersBottom, 1e30 }, { Field::Keys::kStairsSkipTreadsTop, -5 },
                { Field::Keys::kStairsSkipTreadsBottom, 2.9 } } },
        { "without fitting", noisy, { { Field::Keys::kStairsFitIdeal, 0 } } },
    };
}

// Builds, fits and compares each case with a model and a solution of its own, so nothing carries
// over from one staircase to the next.
TEST_F(Solution, SyntheticStaircasesMatchTheReference)
{
    for (const Case& c : staircaseCases()) {
        // SetUp runs once for the whole loop, so the settings of the previous case have to be
        // cleared here. Otherwise the skip counts would still apply to the case after them.
        QSettings().clear();
        for (const auto& [key, value] : c.settings)
            QSettings().setValue(QLatin1String(key), value);
        std::unique_ptr<TqnSD::MsrDataModel> model = StairsTest::buildStaircase(c.stairs);
        // The fuzz target's seeds are these staircases as files.
        if (const char* seeds = std::getenv("TQN_WRITE_STAIRS_SEEDS")) {
            // The case name becomes the file name, with blanks replaced: "skipped tops" is stored
            // as skipped_tops.tqn8.
            const QString name = QString::fromLatin1(c.name).replace(QLatin1Char(' '), QLatin1Char('_'));
            ASSERT_TRUE(TqnSD::storeMsrDataModel(*model, QDir(QString::fromUtf8(seeds)).filePath(name + ".tqn8")).ok());
        }
        // Declared after the model and so destroyed before it, since the solution keeps a pointer
        // to the model it was fitted to.
        StairsSolution solution;
        const FieldModes::StairsOutcome outcome = solution.fitStairs(model.get());
        ASSERT_TRUE(outcome.ok) << c.name << ": " << outcome.text.toStdString();
        // A successful fit holds the very model it was given, not a copy.
        EXPECT_EQ(solution.measurement(), model.get());
        expectMatchesReference(c.stairs, solution, c.name);
    }
}

// The reference is computed from the staircase description, not from the file, so anything lost in
// storing and loading shows up as a difference in the results.
TEST_F(Solution, AStoredStaircaseSolvesAsTheBuiltOne)
{
    Staircase s;
    s.steps = 6;
    s.noise = 1.0;
    s.irregularity = 4.0;
    s.walkRadius = 3000;
    std::unique_ptr<TqnSD::MsrDataModel> built = StairsTest::buildStaircase(s);
    const TqnTest::TempDir dir;
    const QString path = QString::fromStdString(dir.file("stairs.tqn8").string());
    ASSERT_TRUE(TqnSD::storeMsrDataModel(*built, path).ok());
    auto loaded = TqnSD::loadMsrDataModel(QFileInfo(path));
    ASSERT_TRUE(loaded.ok());
    StairsSolution solution;
    ASSERT_TRUE(solution.fitStairs(loaded.value().get()).ok);
    expectMatchesReference(s, solution, "stored");
    // The riser and tread layers made by the fit are taken again by the next one.
    const int32_t layers = loaded.value()->layers().count();
    // The second fit runs with the same solution on the same model. If it made its layers anew
    // instead of finding them by name, the layer count would grow with each fit.
    ASSERT_TRUE(solution.fitStairs(loaded.value().get()).ok);
    EXPECT_EQ(loaded.value()->layers().count(), layers);
    if (const char* out = std::getenv("TQN_WRITE_STAIRS_FIXTURES")) {
        // Writes the built model, not the loaded one: only the loaded one was fitted, so the
        // fixture holds the staircase without the layers a fit adds.
        ASSERT_TRUE(TqnSD::storeMsrDataModel(*built, QString::fromUtf8(out)).ok());
    }
}

// The treads file is found through the project and name stored in the measurement: project Job and
// name Hall lead to new/Job/Hall_treads.tqn8 under the base folder.
TEST_F(Solution, AnEarlierTreadsModelIsLoadedFromTheProjectFolder)
{
    const TqnTest::TempDir dir;
    const QString projects = QString::fromStdString(dir.path().string());
    // The project as the program keeps it: its folder under "new", with the stairs file saved.
    const QDir job(QDir(projects).filePath(QStringLiteral("new/Job")));
    ASSERT_TRUE(job.mkpath(QStringLiteral(".")));
    // Both folder functions return the temporary folder. They capture the string by value, so they
    // own what they return for as long as they stay installed in the process state.
    FieldCore::setDeviceBaseFolders({ [projects] { return projects; }, [projects] { return projects; } });
    Staircase s;
    s.steps = 3;
    std::unique_ptr<TqnSD::MsrDataModel> model = StairsTest::buildStaircase(s);
    // Set before the fit, because the path of the treads file is put together from these two
    // names.
    model->setProject(u"Job");
    model->setName(u"Hall");
    ASSERT_TRUE(TqnSD::storeMsrDataModel(*model, job.filePath(QStringLiteral("Hall.tqn8"))).ok());
    // A model with a single layer, so that the count of 1 checked after the fit shows that this
    // file was read.
    TqnSD::MsrDataModel treads(u"TQ-0001", 0, false);
    (void)treads.layers().addLayer(u"Tread 1");
    ASSERT_TRUE(TqnSD::storeMsrDataModel(treads, job.filePath(QStringLiteral("Hall_treads.tqn8"))).ok());
    StairsSolution solution;
    ASSERT_TRUE(solution.fitStairs(model.get()).ok);
    ASSERT_NE(solution.treadsModel(), nullptr);
    EXPECT_EQ(solution.treadsModel()->layers().count(), 1);
    // Names from the file never lead out of the project's folder.
    const std::pair<const char16_t*, const char16_t*> rows[] = { { u"Job", u"../Hall" }, { u"..", u"Hall" },
        { u"Job", u"" }, { u"", u"Hall" }, { u"Job/..", u"Hall" }, { u"Job", u"a\\b" }, { u"Nope", u"Hall" } };
    // Each row must give an empty path: parent steps in either name, a separator within a name, an
    // empty project or name, and a project that has no folder.
    for (const auto& [project, name] : rows) {
        model->setProject(project);
        model->setName(name);
        EXPECT_TRUE(StairsSolution::treadsModelPath(*model).isEmpty())
            << QString::fromUtf16(project).toStdString() << " " << QString::fromUtf16(name).toStdString();
    }
    // With the proper names back, the same model gives the path again, so the empty results above
    // came from the names and not from a lost base folder.
    model->setProject(u"Job");
    model->setName(u"Hall");
    EXPECT_EQ(StairsSolution::treadsModelPath(*model), job.filePath(QStringLiteral("Hall_treads.tqn8")));
    // Takes the base folders away. The names are still good at this point, so the empty path that
    // follows is due to the folders alone.
    FieldCore::resetProcessState();
    EXPECT_TRUE(StairsSolution::treadsModelPath(*model).isEmpty()) << "no device, no folder";
    // A fit without a model is refused, and it also drops the treads model loaded by the earlier
    // fit, so none is left over from another staircase.
    ASSERT_TRUE(solution.fitStairs(nullptr).ok == false);
    EXPECT_EQ(solution.treadsModel(), nullptr);
}

// Looks the layers up by name after the fit. The names count from 1 while the step table counts
// from 0, hence the i + 1.
TEST_F(Solution, TheFitPreparesRiserAndTreadLayers)
{
    Staircase s;
    s.steps = 3;
    std::unique_ptr<TqnSD::MsrDataModel> model = StairsTest::buildStaircase(s);
    StairsSolution solution;
    ASSERT_TRUE(solution.fitStairs(model.get()).ok);
    for (int i = 0; i < 3; ++i) {
        TqnSD::MsrLayer* riser = model->findLayer(StairsTest::u16(QStringLiteral("Riser %1").arg(i + 1)));
        TqnSD::MsrLayer* tread = model->findLayer(StairsTest::u16(QStringLiteral("Tread %1").arg(i + 1)));
        ASSERT_NE(riser, nullptr);
        ASSERT_NE(tread, nullptr);
        EXPECT_EQ(riser->count(), 1);
        EXPECT_EQ(tread->count(), 4);
        EXPECT_EQ(riser->color(), FieldModes::kRiserLayerColor);
        // Even and odd go by the index from 0, not by the number in the name: "Tread 1" has index
        // 0 and takes the even colour, "Tread 2" the odd one.
        EXPECT_EQ(tread->color(), i % 2 == 0 ? FieldModes::kTreadEvenLayerColor : FieldModes::kTreadOddLayerColor);
        // The step table points at the layer inside the model, so an entry is valid only while the
        // model keeps that layer.
        EXPECT_EQ(solution.steps[static_cast<std::size_t>(i)].riserLayer, riser);
    }
    // Position 0 of the applied parameters is the nosing extent. The list has an order of its own,
    // so it is not indexed with the StairsParameters values.
    EXPECT_EQ(solution.appliedParameters()[0], solution.parameters().value(StairsParameters::NosingExtent));
}

// Renames a layer of the built staircase.
void rename(TqnSD::MsrDataModel& model, const QString& from, const QString& to)
{
    TqnSD::MsrLayer* layer = model.findLayer(StairsTest::u16(from));
    // A mistyped layer name is reported here, as the staircase would otherwise stay whole. The
    // ASSERT ends only this helper, not the test that called it.
    ASSERT_NE(layer, nullptr) << from.toStdString();
    layer->setName(StairsTest::u16(to));
}

// Each row spoils a sound staircase of three steps in one way and expects the exact title and text
// for it. The texts are compared in full, including the line break before the advice.
TEST_F(Solution, IncompleteStaircasesAreRefusedWithTheirMessage)
{
    struct Refusal {
        const char* name;
        std::function<void(TqnSD::MsrDataModel&)> spoil;
        const char* title;
        const char* text;
    };
    const std::vector<Refusal> refusals = {
        { "one step",
            [](TqnSD::MsrDataModel& m) {
                // Front and top of both upper steps have to go. With just the front of step 2
                // renamed, as in a later row, the message is about that missing front instead.
                rename(m, "Step 2 front", "x");
                rename(m, "Step 2 top", "y");
                rename(m, "Step 3 front", "z");
                rename(m, "Step 3 top", "w");
            },
            "Invalid measurement", "The measurement has only one step.\nPress 'Identify' to fix." },
        { "no side A", [](TqnSD::MsrDataModel& m) { rename(m, "Stairs Side A", "wall"); }, "Invalid measurement",
            "Missing measurement for side A.\nPress 'Identify' to fix." },
        { "no side B", [](TqnSD::MsrDataModel& m) { rename(m, "Stairs Side B", "wall"); }, "Invalid measurement",
            "Missing measurement for side B.\nPress 'Identify' to fix." },
        { "no walk line", [](TqnSD::MsrDataModel& m) { rename(m, "Walkline", "line"); }, "Fitting line missing",
            "No fitting line is defined.\nPress 'Fitting line' or change settings to fix." },
        { "step 2 missing", [](TqnSD::MsrDataModel& m) { rename(m, "Step 2 front", "x"); }, "Invalid measurement",
            "Missing measurement for front of step 2.\nPress 'Identify' to fix." },
        { "no last top", [](TqnSD::MsrDataModel& m) { rename(m, "Step 3 top", "x"); }, "Invalid measurement",
            "Missing measurement for top of last step.\nPress 'Identify' to fix." },
        { "walk line beside the fronts",
            [](TqnSD::MsrDataModel& m) {
                TqnSD::MsrPoly& poly = (*m.findLayer(u"Walkline"))[0];
                // Parallel to the fronts.
                auto c = std::make_unique<Ulv::Contour>();
                // The line runs along y = -300 while the fronts lie at y = 0, 250 and 500.
                // Extending either side, as the solution does for lines that stop short, still
                // gives no crossing, and step 1 is the first to be reported.
                c->appendElement(Ulv::Elem_Line(Ulv::Vec3(0, -300, 0), Ulv::Vec3(1000, -300, 0)));
                poly.setContour(c.release(), false);
            },
            "Invalid fitting line", "Fitting line does not intersect the front of step 1." },
        // A name with a huge step number makes no entry: the table is not sized by it.
        { "step 4000000000", [](TqnSD::MsrDataModel& m) { rename(m, "Step 3 front", "Step 4000000000 front"); },
            "Invalid measurement", "Missing measurement for front of step 3.\nPress 'Identify' to fix." },
        { "step beyond the layers", [](TqnSD::MsrDataModel& m) { rename(m, "Step 3 front", "Step 900 front"); },
            "Invalid measurement", "Missing measurement for front of step 3.\nPress 'Identify' to fix." },
    };
    // The staircase is built anew for each row, because spoil changes the model itself.
    for (const Refusal& r : refusals) {
        Staircase s;
        s.steps = 3;
        std::unique_ptr<TqnSD::MsrDataModel> model = StairsTest::buildStaircase(s);
        r.spoil(*model);
        StairsSolution solution;
        const FieldModes::StairsOutcome outcome = solution.fitStairs(model.get());
        EXPECT_FALSE(outcome.ok) << r.name;
        EXPECT_EQ(outcome.title.toStdString(), r.title) << r.name;
        EXPECT_EQ(outcome.text.toStdString(), r.text) << r.name;
        // A refused fit leaves no measurement behind, so the solution doesn't point at a model it
        // could not use.
        EXPECT_EQ(solution.measurement(), nullptr) << r.name;
        // The table may be partly filled when the fit stops, but not beyond the three real steps,
        // even with 900 or 4000000000 as the number in a layer name.
        EXPECT_LE(solution.steps.size(), 3u) << r.name;
    }
}

// The front of step 2 replaced by the given pieces.
void setFront(TqnSD::MsrDataModel& model, const std::vector<std::pair<Ulv::Vec3, Ulv::Vec3>>& pieces)
{
    // Replaces the contour of the layer's first polygon; the pieces are appended in the order
    // given, without joining or sorting them. An empty list leaves a contour without elements.
    TqnSD::MsrPoly& poly = (*model.findLayer(u"Step 2 front"))[0];
    auto c = std::make_unique<Ulv::Contour>();
    for (const auto& [a, b] : pieces)
        c->appendElement(Ulv::Elem_Line(a, b));
    // release() gives up the unique_ptr's ownership, so the contour must not be used or freed here
    // afterwards.
    poly.setContour(c.release(), false);
}

// The front of step 2 is replaced by shapes on both sides of the limits. Pieces in the wrong order
// are accepted as long as they join up; a gap of 1 mm, a closed loop, or ends less than 1 mm apart
// are not.
TEST_F(Solution, FrontsOfAnInvalidShapeAreRefused)
{
    // The place of the second front, one going of 250 mm behind the first, so the straight shape
    // fits the rest of the staircase.
    const double y = 250;
    struct Shape {
        const char* name;
        std::vector<std::pair<Ulv::Vec3, Ulv::Vec3>> pieces;
        bool valid;
    };
    const std::vector<Shape> shapes = {
        { "straight", { { { 0, y, 0 }, { 1000, y, 0 } } }, true },
        { "two pieces out of order", { { { 500, y, 0 }, { 1000, y, 0 } }, { { 0, y, 0 }, { 500, y, 0 } } }, true },
        { "ends 0.9 mm apart", { { { 0, y, 0 }, { 0.9, y, 0 } } }, false },
        { "closed loop",
            { { { 0, y, 0 }, { 1000, y, 0 } }, { { 1000, y, 0 }, { 1000, y + 10, 0 } },
                { { 1000, y + 10, 0 }, { 0, y, 0 } } },
            false },
        { "a gap of 1 mm", { { { 0, y, 0 }, { 500, y, 0 } }, { { 501, y, 0 }, { 1000, y, 0 } } }, false },
        { "no element", {}, false },
    };
    for (const Shape& shape : shapes) {
        Staircase s;
        s.steps = 3;
        std::unique_ptr<TqnSD::MsrDataModel> model = StairsTest::buildStaircase(s);
        setFront(*model, shape.pieces);
        StairsSolution solution;
        const FieldModes::StairsOutcome outcome = solution.fitStairs(model.get());
        EXPECT_EQ(outcome.ok, shape.valid) << shape.name << ": " << outcome.text.toStdString();
        // For the contour without elements only the refusal is checked, not its wording.
        if (!shape.valid && !shape.pieces.empty()) {
            EXPECT_EQ(outcome.text.toStdString(), "The front of step 2 has an invalid shape.") << shape.name;
        }
    }
}

// The front of the next step, opened by the measuring page when the templater came back to a
// finished staircase: nothing measured of it (no front that is one, no point of its top) makes
// no step, and the staircase is the one measured. Something measured of it is its step.
TEST_F(Solution, TheStepOpenedNextIsNoStepUntilSomethingOfItIsMeasured)
{
    // Fronts lie 250 mm apart starting at y = 0, so a fourth step of this staircase begins at 750.
    const double y = 3 * 250.0;
    // One state of the fourth step: the points measured of its front, whether its top has any, and
    // the outcome. An accepted fit has an empty text.
    struct Row {
        const char* name;
        std::vector<Ulv::Vec3> front;
        bool withTop;
        bool ok;
        const char* text;
    };
    const Row rows[] = {
        { "opened only", {}, false, true, "" },
        { "one point of the front", { { 500, y, 600 } }, false, true, "" },
        { "two points 0.5 mm apart", { { 500, y, 600 }, { 500.5, y, 600 } }, false, true, "" },
        { "a front measured", { { 0, y, 600 }, { 1000, y, 600 } }, false, false,
            "Missing measurement for top of last step.\nPress 'Identify' to fix." },
        { "its top", {}, true, false, "Missing measurement for front of step 4.\nPress 'Identify' to fix." },
    };
    for (const Row& row : rows) {
        Staircase s;
        s.steps = 3;
        std::unique_ptr<TqnSD::MsrDataModel> model = StairsTest::buildStaircase(s);
        // The front layer is added in each row, also in the one that measures only the top, as
        // opening the step is what creates it.
        TqnSD::MsrLayer& front = *model->layers().addLayer(u"Step 4 front");
        TqnSD::MsrPoly* poly = front.addPoly(nullptr, 0, 0.1, false, 0.0, 0.0, false, false);
        auto contour = std::make_unique<Ulv::Contour>();
        // The points go into the polygon, and the contour gets one element per point. The first
        // runs from the point to itself and has no length; two points a and b give a-a and a-b.
        for (std::size_t k = 0; k < row.front.size(); ++k) {
            poly->append(row.front[k], -1);
            // A single point gives a contour without length, as its polyline has one.
            contour->appendElement(Ulv::Elem_Line(row.front[k == 0 ? 0 : k - 1], row.front[k]));
        }
        // With no points the polygon keeps no contour at all, which is the state of a front that
        // was opened only. The empty contour is then freed by its unique_ptr.
        if (!row.front.empty())
            poly->setContour(contour.release(), false);
        if (row.withTop)
            StairsTest::addPolylineLayer(
                *model, QStringLiteral("Step 4 top"), { { 500, y + 50, 720 }, { 600, y + 60, 720 } });
        StairsSolution solution;
        const FieldModes::StairsOutcome outcome = solution.fitStairs(model.get());
        EXPECT_EQ(outcome.ok, row.ok) << row.name << ": " << outcome.text.toStdString();
        EXPECT_EQ(outcome.text.toStdString(), row.text) << row.name;
        // The accepted rows must also leave the table at three steps: a fit that succeeded with a
        // fourth, empty step would be wrong too.
        if (row.ok) {
            EXPECT_EQ(solution.steps.size(), 3u) << row.name;
        }
    }
}

// The file gives goings for two of four steps. The missing entries take the going parameter (220),
// and the list of rises, which the file doesn't have, is filled with the rise parameter (210)
// throughout.
TEST_F(Solution, ShortStepListsAreLengthenedByTheParameters)
{
    Staircase s;
    s.steps = 4;
    std::unique_ptr<TqnSD::MsrDataModel> model = StairsTest::buildStaircase(s);
    FieldModes::ensureAttributeList(*model);
    FieldModes::writeDoubleList(*model, u"stepGoing", { 230, 231 });
    StairsSolution solution;
    ASSERT_TRUE(solution.fitStairs(model.get()).ok);
    const double expected[] = { 230, 231, 220, 220 };
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(solution.steps[i].going, expected[i]) << i;
    // The lengthened lists are kept in the parameters as well as in the steps, and the two goings
    // from the file stay at the front unchanged.
    EXPECT_EQ(solution.parameters().stepGoing, (std::vector<double> { 230, 231, 220, 220 }));
    EXPECT_EQ(solution.parameters().stepRise, (std::vector<double>(4, 210)));
}

// A take-up that only rebuilds what the file gives is no change, and nor is one refused part of
// the way, after it joined the fronts of the steps below (or thrown out by the fitting line): a
// later Yes to saving has nothing of it to save.
TEST_F(Solution, ARefusedTakeUpOfAnUnchangedStaircaseLeavesItUnchanged)
{
    // One way to make the fit fail, each at a different stage: a missing last top, a front that
    // can't be joined, and a fitting line without a crossing.
    struct Spoil {
        const char* name;
        std::function<void(TqnSD::MsrDataModel&)> spoil;
    };
    const std::vector<Spoil> spoils = {
        { "no last top", [](TqnSD::MsrDataModel& m) { rename(m, "Step 3 top", "x"); } },
        { "a gap in the front of step 2",
            [](TqnSD::MsrDataModel& m) {
                // The front of step 1 is still whole, so the fit has already worked on a front by
                // the time it meets the 1 mm gap here.
                setFront(m, { { { 0, 250, 0 }, { 500, 250, 0 } }, { { 501, 250, 0 }, { 1000, 250, 0 } } });
            } },
        { "walk line beside the fronts",
            [](TqnSD::MsrDataModel& m) {
                TqnSD::MsrPoly& poly = (*m.findLayer(u"Walkline"))[0];
                auto c = std::make_unique<Ulv::Contour>();
                c->appendElement(Ulv::Elem_Line(Ulv::Vec3(0, -300, 0), Ulv::Vec3(1000, -300, 0)));
                poly.setContour(c.release(), false);
            } },
    };
    for (const Spoil& s : spoils) {
        SCOPED_TRACE(s.name);
        Staircase stairs;
        stairs.steps = 3;
        std::unique_ptr<TqnSD::MsrDataModel> model = StairsTest::buildStaircase(stairs);
        // Taken up once and saved, as a staircase opened from the device is.
        ASSERT_TRUE(StairsSolution().fitStairs(model.get()).ok);
        // The first fit adds its layers, which is a real change. Clearing the mark stands for
        // saving them.
        model->clearModified();
        // A repeated fit on the saved staircase has to leave the mark unset. Without this check, a
        // failure further down could come from the ordinary fit rather than from the refusal.
        ASSERT_TRUE(StairsSolution().fitStairs(model.get()).ok);
        ASSERT_FALSE(model->isModified());
        s.spoil(*model);
        // Spoiling the model is itself a change, so the mark is cleared again; what is set after
        // this can only come from the refused fit.
        model->clearModified();
        StairsSolution solution;
        EXPECT_FALSE(solution.fitStairs(model.get()).ok);
        EXPECT_FALSE(model->isModified());
    }
}

// Step 4 is still there, so the missing step 3 is a gap and not the end of the staircase. The
// search stops at its front and doesn't go on to its top or to step 4.
TEST_F(Solution, AMissingStepInTheMiddleStopsAtItsFront)
{
    Staircase s;
    s.steps = 4;
    std::unique_ptr<TqnSD::MsrDataModel> model = StairsTest::buildStaircase(s);
    rename(*model, QStringLiteral("Step 3 front"), QStringLiteral("spare"));
    rename(*model, QStringLiteral("Step 3 top"), QStringLiteral("spare top"));
    StairsSolution solution;
    const FieldModes::StairsOutcome outcome = solution.fitStairs(model.get());
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.text, QStringLiteral("Missing measurement for front of step 3.\nPress 'Identify' to fix."));
}

TEST_F(Solution, AverageRiseWithoutTheFirstTopDividesByTheSteps)
{
    Staircase s;
    s.steps = 4;
    // The tops count from 0 here, so this leaves out the top of step 1, and no rise can be
    // measured from it.
    s.skippedTops = { 0 };
    std::unique_ptr<TqnSD::MsrDataModel> model = StairsTest::buildStaircase(s);
    StairsSolution solution;
    ASSERT_TRUE(solution.fitStairs(model.get()).ok);
    // The last top lies at 4 * 180 = 720 mm above the floor. Divided by the four steps this gives
    // 180; dividing by the three intervals between tops would give 240.
    TQN_EXPECT_NEAR(solution.figures().averageRise, 4 * 180.0 / 4, 1e-9);
    // The first result is the average going: four fronts 250 mm apart have three goings between
    // them.
    TQN_EXPECT_NEAR(solution.figures().firstResult, 250.0, 1e-9);
}

TEST_F(Solution, DisplayedLengthsRoundToTheUnitWithTiesTowardsZero)
{
    // Centimetres: 0.01 steps.
    EXPECT_DOUBLE_EQ(Tqn::roundToStep(172.46 / 10.0, 0.01), 17.25);
    // 17.245 lies midway between 17.24 and 17.25. The tie goes to the value nearer zero, where
    // ordinary rounding would give 17.25; the 17.246 above is past the middle and goes up.
    EXPECT_DOUBLE_EQ(Tqn::roundToStep(172.45 / 10.0, 0.01), 17.24);
}

// A walk line of two straight pieces meeting at the angle (degrees), with more corners after.
TqnSD::MsrLayer& bentWalkline(TqnSD::MsrDataModel& model, double degrees, int corners)
{
    // The layer belongs to the model, so the reference returned is good only while the model
    // lives.
    TqnSD::MsrLayer& layer = *model.layers().addLayer(u"Walkline");
    TqnSD::MsrPoly* poly = layer.addPoly(nullptr, 0, 0.1, false, 0.0, 0.0, false, false);
    auto c = std::make_unique<Ulv::Contour>();
    Ulv::Vec3 at(500, -600, 0);
    // The line sets out at a right angle to a front along the x axis. It starts at y = -600 and
    // its first piece of 800 mm ends at y = 200, so it crosses a front at y = 0 before the first
    // corner.
    double heading = std::numbers::pi / 2;
    // One piece more than there are corners: with one corner the loop runs twice and gives two
    // pieces.
    for (int k = 0; k <= corners; ++k) {
        const Ulv::Vec3 next(at.x + 800 * std::cos(heading), at.y + 800 * std::sin(heading), 0);
        c->appendElement(Ulv::Elem_Line(at, next));
        at = next;
        // The turns alternate in sign, so the line zigzags about its first direction instead of
        // curling back: with 6 degrees the headings are 90, 96, 90, 96.
        heading += (k % 2 == 0 ? 1 : -1) * degrees * std::numbers::pi / 180.0;
    }
    poly->setContour(c.release(), false);
    return layer;
}

// Calls the fitting line check directly, without a whole staircase, and counts how often it asks.
TEST_F(Solution, ACornerAbove5DegreesIsAskedAboutOnce)
{
    struct Row {
        double degrees;
        int corners;
        bool answer;
        int questions;
        bool built;
    };
    // A corner of 4 degrees raises no question, and one of 6 does in either turning direction.
    // Four corners still raise only one question, and the answer No ends without a line.
    const Row rows[] = { { 4, 1, false, 0, true }, { 6, 1, true, 1, true }, { 6, 4, true, 1, true },
        { 6, 3, false, 1, false }, { -6, 1, true, 1, true } };
    for (const Row& row : rows) {
        TqnSD::MsrDataModel model(u"TQ-0001", 0, false);
        TqnSD::MsrLayer& walk = bentWalkline(model, row.degrees, row.corners);
        Ulv::Contour front;
        front.appendElement(Ulv::Elem_Line(Ulv::Vec3(0, 0, 0), Ulv::Vec3(1000, 0, 0)));
        StairsSolution solution;
        int questions = 0;
        // The callback takes the place of the question to the user. It captures by reference, so
        // the counter and the row have to outlive the check, which they do within one pass of the
        // loop.
        solution.setQuestion([&](const QString& title, const QString& text) {
            ++questions;
            EXPECT_EQ(title, QStringLiteral("Jagged fitting line"));
            EXPECT_TRUE(text.startsWith(QStringLiteral("The fitting line is not smooth (contains angles).")));
            return row.answer;
        });
        bool built = false;
        // A declined line may come back as null or as an exception; both count as not built.
        try {
            built = solution.checkFittingLine(walk, { &front }) != nullptr;
        }
        catch (const std::exception&) {
            built = false;
        }
        EXPECT_EQ(questions, row.questions) << row.degrees << " x" << row.corners;
        EXPECT_EQ(built, row.built) << row.degrees << " x" << row.corners;
    }
}

// The line is drawn from the top of the stairs to the bottom. Stations must still grow with the
// steps, while the points on the line stay where they were measured.
TEST_F(Solution, AReversedLineMirrorsItsStationsButNotItsPoints)
{
    TqnSD::MsrDataModel model(u"TQ-0001", 0, false);
    TqnSD::MsrLayer& layer = *model.layers().addLayer(u"Walkline");
    TqnSD::MsrPoly* poly = layer.addPoly(nullptr, 0, 0.1, false, 0.0, 0.0, false, false);
    auto c = std::make_unique<Ulv::Contour>();
    c->appendElement(Ulv::Elem_Line(Ulv::Vec3(500, 1000, 0), Ulv::Vec3(500, -200, 0)));
    poly->setContour(c.release(), false);
    // Created at full size before addresses are taken. Growing the vector later would move the
    // contours and leave the pointers dangling.
    std::vector<Ulv::Contour> fronts(3);
    std::vector<Ulv::Contour*> pointers;
    for (int i = 0; i < 3; ++i) {
        // The first front stops short of the line: its extension still crosses it.
        fronts[static_cast<std::size_t>(i)].appendElement(
            Ulv::Elem_Line(Ulv::Vec3(i == 0 ? 0 : 0, i * 250.0, 0), Ulv::Vec3(i == 0 ? 300 : 1000, i * 250.0, 0)));
        pointers.push_back(&fronts[static_cast<std::size_t>(i)]);
    }
    StairsSolution solution;
    const std::unique_ptr<FieldModes::StairsFittingLine> line = solution.checkFittingLine(layer, pointers);
    ASSERT_TRUE(line);
    EXPECT_TRUE(line->reversed);
    // Mirroring takes a station s to mirrorSum - s, with the sum of the first and last step's
    // stations, 1000 + 500. So 1000 becomes 500, 500 becomes 1000, and 750 stays. pointAt has to
    // undo this: station 500 is the point 1000 mm from the drawn start, at y = 0.
    TQN_EXPECT_NEAR(line->mirrorSum, 1000 + 500, 1e-9);
    ASSERT_EQ(line->stepStations.size(), 3u);
    // Drawn from y = 1000 down: stations 1000, 750, 500, mirrored to 500, 750, 1000.
    TQN_EXPECT_NEAR(line->stepStations[0], 500, 1e-9);
    TQN_EXPECT_NEAR(line->stepStations[2], 1000, 1e-9);
    // The point at a mirrored station is the front's crossing.
    for (int i = 0; i < 3; ++i)
        TQN_EXPECT_NEAR(line->pointAt(line->stepStations[static_cast<std::size_t>(i)]).y, i * 250.0, 1e-9);
}

// The line ends at y = 300, 200 mm before the second front at y = 500, and is carried on straight
// to reach it.
TEST_F(Solution, AWalkLineEndingShortOfTheLastFrontIsExtended)
{
    TqnSD::MsrDataModel model(u"TQ-0001", 0, false);
    TqnSD::MsrLayer& layer = *model.layers().addLayer(u"Walkline");
    TqnSD::MsrPoly* poly = layer.addPoly(nullptr, 0, 0.1, false, 0.0, 0.0, false, false);
    auto c = std::make_unique<Ulv::Contour>();
    c->appendElement(Ulv::Elem_Line(Ulv::Vec3(500, -100, 0), Ulv::Vec3(500, 300, 0)));
    poly->setContour(c.release(), false);
    Ulv::Contour a;
    a.appendElement(Ulv::Elem_Line(Ulv::Vec3(0, 0, 0), Ulv::Vec3(1000, 0, 0)));
    Ulv::Contour b;
    b.appendElement(Ulv::Elem_Line(Ulv::Vec3(0, 500, 0), Ulv::Vec3(1000, 500, 0)));
    StairsSolution solution;
    const auto line = solution.checkFittingLine(layer, { &a, &b });
    ASSERT_TRUE(line);
    // Stations count from the start of the line at y = -100, so the front at y = 500 has station
    // 600, although the drawn line is only 400 mm long.
    TQN_EXPECT_NEAR(line->stepStations[1], 600, 1e-9);
    // Points past the drawn end can be asked for too and lie on the extension.
    TQN_EXPECT_NEAR(line->pointAt(600).y, 500, 1e-9);
}

// A solution over a bare step table, for the margin passes.
class Margins : public Solution {
protected:
    // Fills the table directly, with no measurement behind it. A height of -9999 marks a step
    // whose top was not measured.
    void makeSteps(const std::vector<double>& heights)
    {
        m_solution.steps.clear();
        for (double h : heights) {
            FieldModes::StairsStep step;
            step.height = h;
            // Differs on purpose from the rise parameter of 210, so that the interpolated heights
            // show which of the two is used beyond the measured steps.
            step.rise = 200;
            step.treadThickness = 30;
            step.going = 250;
            step.riserThickness = 30;
            m_solution.steps.push_back(step);
        }
    }
    // Built together with the fixture, before SetUp and before a test can store settings. Tests
    // that depend on a setting make their own solution after storing it.
    StairsSolution m_solution;
};

TEST_F(Margins, MissingHeightsAreInterpolatedAndCarriedOn)
{
    // The heights as measured, with -9999 for a missing one, and what interpolatedHeight must give
    // for each step.
    struct Row {
        std::vector<double> heights;
        std::vector<double> expected;
    };
    // Between two measured steps the heights are spread evenly: 200 and 600 give 400 for the one
    // between. Below the first measured step the finished floor serves as the lower end, so a lone
    // 420 on step 2 gives 210 for step 1.
    const Row rows[] = {
        { { 200, -9999, 600, -9999, 1000 }, { 200, 400, 600, 800, 1000 } },
        { { -9999, 420 }, { 210, 420 } },
        // Above the last measured step: its height plus the rise parameter (210) per step.
        { { 200, 400, -9999, -9999 }, { 200, 400, 610, 820 } },
        // Nothing measured: from the finished floor (0) by the rise.
        { { -9999, -9999, -9999 }, { 210, 420, 630 } },
    };
    for (const Row& row : rows) {
        makeSteps(row.heights);
        for (std::size_t i = 0; i < row.expected.size(); ++i)
            TQN_EXPECT_NEAR(m_solution.interpolatedHeight(static_cast<int64_t>(i)), row.expected[i], 1e-9);
    }
}

TEST_F(Margins, WithoutFittingEveryTreadTakesTheSmallestMargin)
{
    // Stored before the solution is made, so that the solution starts out with fitting switched
    // off and a floor offset of 15.
    QSettings().setValue(QLatin1String(Field::Keys::kStairsFitIdeal), false);
    QSettings().setValue(QLatin1String(Field::Keys::kStairsBottomFloorOffset), 15.0);
    StairsSolution solution;
    solution.steps.resize(3);
    const double heights[] = { 180, 360, 540 };
    for (int i = 0; i < 3; ++i) {
        solution.steps[static_cast<std::size_t>(i)].height = heights[i];
        solution.steps[static_cast<std::size_t>(i)].treadThickness = 30;
    }
    solution.updateTreadMargins();
    solution.updateRiserMargins();
    // The top of the tread below, starting with the finished floor at 15. The first tread ends at
    // 180 + 2.5 + 30 = 212.5, a rise of 197.5; the second ends at 392.5, a rise of 180.
    double top = 15.0;
    for (int i = 0; i < 3; ++i) {
        const FieldModes::StairsStep& step = solution.steps[static_cast<std::size_t>(i)];
        TQN_EXPECT_NEAR(step.treadMargin, 2.5, 1e-12);
        TQN_EXPECT_NEAR(step.rise, heights[i] + 2.5 + 30 - top, 1e-12);
        top = heights[i] + 2.5 + 30;
        TQN_EXPECT_NEAR(step.riserMargin, 2.5, 1e-12);
        // The bare table has no fitting line to measure goings along, so the value stays at zero.
        EXPECT_EQ(step.going, 0.0);
    }
}

TEST_F(Margins, OneSkippedRowRaisesTheFittedTreadsBy155)
{
    // Makes row 0 the skipped one, which takes the smallest margin of 2.5 before the lift; the
    // three rows above it are fitted.
    QSettings().setValue(QLatin1String(Field::Keys::kStairsSkipRisersBottom), 1);
    StairsSolution solution;
    // Row 0 skipped (its tread top at 200 + 2.5 + 30 = 232.5), fitted rows of rise 200 and
    // treads of 30 over heights that leave margins of 1, 3 and 2 mm.
    solution.steps.resize(4);
    // The margins before the lift. The smallest of them, 1, is below the minimum of 2.5 and comes
    // to 2.55 with the lift of 1.55.
    const double margins[] = { 1, 3, 2 };
    for (int i = 0; i < 4; ++i) {
        FieldModes::StairsStep& step = solution.steps[static_cast<std::size_t>(i)];
        // Solved backwards from the wanted margin: for row 1 the tread top is 232.5 + 200 = 432.5,
        // less the tread of 30 and the margin of 1 gives a height of 401.5.
        step.height = i == 0 ? 200 : 232.5 + 200.0 * i - 30 - margins[i - 1];
        step.treadThickness = 30;
        step.rise = 200;
    }
    solution.updateTreadMargins();
    // The skipped row is lifted together with the fitted ones, so the distances between the treads
    // stay as they were.
    TQN_EXPECT_NEAR(solution.steps[0].treadMargin, 2.5 + 1.55, 1e-9);
    for (int i = 1; i < 4; ++i)
        TQN_EXPECT_NEAR(solution.steps[static_cast<std::size_t>(i)].treadMargin, margins[i - 1] + 1.55, 1e-9);
    // The rise of the first step is recomputed from the floor to its lifted tread top: 200 + 4.05
    // + 30 = 234.05, replacing the 200 set above.
    TQN_EXPECT_NEAR(solution.steps[0].rise, 200 + 2.5 + 1.55 + 30, 1e-9);
}

// Scheduling only notes that a pass is due. The computation runs once control returns to the event
// loop, so several edits in a row share one pass.
TEST_F(Margins, EditsInOnePassOfTheLoopComputeOnce)
{
    StairsSolution solution;
    QSignalSpy treads(&solution, &StairsSolution::treadMarginsChanged);
    QSignalSpy risers(&solution, &StairsSolution::riserMarginsChanged);
    for (int k = 0; k < 3; ++k) {
        solution.scheduleTreadMargins();
        solution.scheduleRiserMargins();
    }
    // Nothing may have been computed inside the schedule calls themselves.
    EXPECT_EQ(treads.count(), 0);
    // Runs the event loop until the first signal, for at most five seconds. The riser signal may
    // come later than this one, so it gets a wait of its own.
    ASSERT_TRUE(treads.wait(5000));
    QTRY_COMPARE(risers.count(), 1);
    // Gives further passes still in the queue the chance to run. Without it the counts below could
    // read 1 just because a second pass had not come up yet.
    QCoreApplication::processEvents();
    EXPECT_EQ(treads.count(), 1);
    EXPECT_EQ(risers.count(), 1);
}

// Both passes have to cope with a table that has no first or last step, and must not add one.
TEST_F(Margins, AnEmptyTableStaysEmpty)
{
    StairsSolution solution;
    solution.updateTreadMargins();
    solution.updateRiserMargins();
    EXPECT_TRUE(solution.steps.empty());
}

// The fitted treads follow the design rise, not the measured one: on a staircase measured at
// 180 mm a step, the default rise of 210 lifts each tread 30 mm more above its concrete than the
// one below; a rise typed to match the measurement leaves every margin alike.
TEST_F(Margins, FittedMarginsFollowTheDesignRise)
{
    // Without noise or irregularity the tops rise by exactly the same amount, so each difference
    // between two margins comes from the rise alone.
    Staircase s;
    s.steps = 4;
    std::unique_ptr<TqnSD::MsrDataModel> model = StairsTest::buildStaircase(s);
    StairsSolution solution;
    ASSERT_TRUE(solution.fitStairs(model.get()).ok);
    // The first row below relies on this default; if it changed, this line would tell so before
    // the margins fail.
    ASSERT_EQ(solution.parameters().value(StairsParameters::Rise), 210.0);
    // The growth per step is the design rise less the measured 180: 210 gives 30, 180 gives 0, and
    // 170 gives -10, so there the margins shrink on the way up.
    const struct {
        double rise;
        double growth;
    } rows[] = { { 210, 30 }, { 180, 0 }, { 170, -10 } };
    for (const auto& row : rows) {
        // Set again on every step for each row, because updating the margins writes to the rises
        // as well and would leave values of the previous row behind.
        for (FieldModes::StairsStep& step : solution.steps)
            step.rise = row.rise;
        solution.updateTreadMargins();
        // Neighbours are compared with each other, so a shift common to all treads cancels out
        // here; the check of the first tread below covers the absolute position.
        for (std::size_t i = 1; i < solution.steps.size(); ++i)
            TQN_EXPECT_NEAR(solution.steps[i].treadMargin - solution.steps[i - 1].treadMargin, row.growth, 1e-9);
        // The first tread sits on the floor offset: its margin is the rise over the first top.
        TQN_EXPECT_NEAR(solution.steps[0].treadMargin,
            solution.parameters().value(StairsParameters::BottomFloorOffset) + row.rise - s.rise
                - solution.steps[0].treadThickness,
            1e-9);
    }
}

} // namespace stairs_solution_test
} // namespace
