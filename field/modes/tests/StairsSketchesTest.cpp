// What a finished staircase leaves for the workshop: tread and riser sketches (names, order,
// heights of the unfolded risers, flags carried over) and the fitting table; sketches and tables
// the stairs did not make are only replaced when the user agrees.

#include "modes/stairs/StairsSolution.h"

#include "StairsFixtures.h"

#include "core/ProcessState.h"
#include "library/FieldKeys.h"

#include "base/geometry/ElemLine.h"
#include "base/text/Units.h"

#include "measurement/MsrOutputTable.h"

#include <QtCore/QSettings>

#include <cmath>

namespace {
namespace stairs_sketches_test {

using FieldModes::StairsParameters;
using FieldModes::StairsSolution;
using StairsTest::Staircase;

// Names in the order of the list, so that comparing them checks the order as well as the content.
std::vector<std::string> names(const TqnSD::MsrDataModel& model)
{
    std::vector<std::string> out;
    for (const Tqn::SketchList::Element& e : model.archiveSketches().elements)
        out.push_back(e.name);
    return out;
}

// Returns the first sketch of that name or null. The pointer leads into the measurement's list, so
// it must be fetched again after the sketches are generated anew.
const Tqn::SketchList::Element* element(const TqnSD::MsrDataModel& model, const std::string& name)
{
    for (const Tqn::SketchList::Element& e : model.archiveSketches().elements)
        if (e.name == name)
            return &e;
    return nullptr;
}

// Adds an empty sketch; only its name and flags matter to the tests that use it.
void addSketch(TqnSD::MsrDataModel& model, const std::string& name, uint32_t flags)
{
    model.archiveSketches().add(std::make_shared<Tqn::Sketch>(), name).flags = flags;
}

// The fixture's fronts are measured in two pieces, so its riser faces have two elements: each
// is replaced by the one straight line between its ends.
void straightenRisers(TqnSD::MsrDataModel& treads, int steps)
{
    // Layer names count from 1, the loop from 0.
    for (int k = 0; k < steps; ++k) {
        TqnSD::MsrLayer* layer = treads.findLayer(StairsTest::u16(QStringLiteral("Riser %1").arg(k + 1)));
        ASSERT_NE(layer, nullptr);
        Ulv::Contour* face = layer->polyAt(0)->contour();
        ASSERT_NE(face, nullptr);
        auto line = std::make_unique<Ulv::Contour>();
        Ulv::Vec3 end = face->startPoint();
        // An entry of the contour may be null, so the end is taken from the last element that
        // exists.
        for (auto it = face->begin(); !it.atEnd(); it.next())
            if (it->get() != nullptr)
                end = (*it)->getEndPnt();
        line->appendElement(Ulv::Elem_Line(face->startPoint(), end));
        line->update();
        // The new line was built from the old contour's ends beforehand; face is not used once it
        // has been replaced.
        layer->polyAt(0)->setContour(line.release(), false);
    }
}

// Takes a four-step staircase through the full order of calls: fit, build treads and risers, then
// set the values the sketches use. Four steps give three treads and four risers. A test starts
// from there and only changes what it wants to see in the sketches or the table.
class Sketches : public ::testing::Test {
protected:
    void SetUp() override
    {
        QSettings().clear();
        s.steps = 4;
        model = StairsTest::buildStaircase(s);
        model->setName(u"Hall");
        ASSERT_TRUE(solution.fitStairs(model.get()).ok);
        // The notice is given an empty handler, so that building does not depend on anyone reading
        // a message.
        solution.setNotice([](const QString&, const QString&) {});
        ASSERT_TRUE(solution.buildTreadsAndRisers());
        ASSERT_NE(solution.treadsModel(), nullptr);
        straightenRisers(*solution.treadsModel(), s.steps);
        // The fitted values are replaced by round ones, so heights can be worked out by hand: 180
        // rise less 30 tread thickness leaves a riser of 150.
        for (FieldModes::StairsStep& step : solution.steps) {
            step.rise = 180.0;
            step.treadThickness = 30.0;
            step.treadMargin = 5.0;
        }
        solution.parameters()[StairsParameters::CornerMargin].setValue(10.0);
        // A height of 0 means level treads. With -9999 the angle would be used instead, as the
        // riser heights test shows.
        solution.parameters()[StairsParameters::TreadInclinationHeight].setValue(0.0);
    }
    void TearDown() override
    {
        QSettings().clear();
        // The display unit belongs to the process, not to the solution, so a test that changes it
        // must not pass it on to the next one.
        Tqn::setCurrentUnitIndex(0);
        FieldCore::resetProcessState();
    }

    // The solution refers to the measurement and is declared after it, so it is destroyed first.
    Staircase s;
    std::unique_ptr<TqnSD::MsrDataModel> model;
    StairsSolution solution;
};

TEST_F(Sketches, TreadsThenRisersInStepOrder)
{
    ASSERT_TRUE(solution.generateStepSketches());
    EXPECT_EQ(names(*model),
        (std::vector<std::string> { "Tread 1", "Tread 2", "Tread 3", "Riser 1", "Riser 2", "Riser 3", "Riser 4" }));
    // Each tread sketch is the built outline, closed.
    for (int i = 0; i < 3; ++i) {
        const Tqn::SketchList::Element* e = element(*model, "Tread " + std::to_string(i + 1));
        ASSERT_NE(e, nullptr);
        EXPECT_FALSE(e->sketch->hasOpenContour()) << i;
        TqnSD::MsrLayer* layer
            = solution.treadsModel()->findLayer(StairsTest::u16(QStringLiteral("Tread %1").arg(i + 1)));
        ASSERT_NE(layer, nullptr);
        // A contour's area has a sign that depends on its direction, hence the absolute value.
        // Equal areas show that the outline was carried over without loss.
        EXPECT_NEAR(e->sketch->netArea(), std::abs(layer->polyAt(0)->contour()->area()), 1e-3) << i;
    }
    // The rectangles were only lent to the measurement's riser layers.
    for (const FieldModes::StairsStep& step : solution.steps)
        EXPECT_EQ(step.riserLayer->polyAt(0)->contour(), nullptr);
    // A second run replaces the first.
    ASSERT_TRUE(solution.generateStepSketches());
    // Three treads and four risers again: the second run may not add to the first.
    EXPECT_EQ(model->archiveSketches().elements.size(), 7u);
}

TEST_F(Sketches, RiserHeightsFollowThePosition)
{
    struct Row {
        const char* what;
        double position;
        double inclinationHeight;
        double angle;
        double first;
        double others;
    };
    // How much a sloping tread drops over its whole depth, going plus nosing: tan(0.01) times 240
    // is about 2.4.
    const double fall = std::tan(0.01) * (220.0 + 20.0);
    // The first riser is 150 in all rows. On the concrete the others also cover the tread's
    // thickness and margin less the corner margin: 30 + 5 + 150 - 10 = 175. With sloping treads
    // they lose the fall and come to about 147.6.
    const Row rows[] = {
        { "on the tread, level", 0, 0, 0, 150, 150 },
        { "on the concrete", 1, 0, 0, 150, 30 + 5 + 150 - 10 },
        { "on the tread, by angle", 0, -9999, 0.01, 150, 150 - fall },
    };
    EXPECT_NEAR(fall, 2.4, 0.01);
    for (const Row& row : rows) {
        // Every row sets all the values it depends on, because those of the row before stay in the
        // solution.
        StairsParameters& p = solution.parameters();
        p[StairsParameters::RiserPosition].setValue(row.position);
        p[StairsParameters::TreadInclinationHeight].setValue(row.inclinationHeight);
        p[StairsParameters::TreadInclinationAngle].setValue(row.angle);
        p[StairsParameters::Going].setValue(220.0);
        p[StairsParameters::NosingExtent].setValue(20.0);
        ASSERT_TRUE(solution.generateStepSketches()) << row.what;
        for (int k = 0; k < s.steps; ++k) {
            const Tqn::SketchList::Element* e = element(*model, "Riser " + std::to_string(k + 1));
            ASSERT_NE(e, nullptr) << row.what << k;
            // The face runs from side offset to side offset: the staircase's width.
            const double h = k == 0 ? row.first : row.others;
            // The sketch is a rectangle as wide as the staircase, so its area gives away the
            // height.
            EXPECT_NEAR(e->sketch->netArea(), s.width * h, 1e-3) << row.what << " riser " << k + 1;
            EXPECT_FALSE(e->sketch->hasOpenContour());
        }
    }
}

TEST_F(Sketches, ABentRiserGivesOnePiecePerElementAndFlagsAreCarried)
{
    // Riser 2 of the treads model made of three straight pieces.
    TqnSD::MsrLayer* riser = solution.treadsModel()->findLayer(u"Riser 2");
    ASSERT_NE(riser, nullptr);
    const Ulv::Vec3 start = riser->polyAt(0)->contour()->startPoint();
    auto bent = std::make_unique<Ulv::Contour>();
    // Three pieces: 300 straight on, a diagonal of 100 by 100, then 500 straight on. Each of them
    // has to become a flat sketch of its own.
    bent->appendElement(Ulv::Elem_Line(start, start + Ulv::Vec3(300, 0, 0)));
    bent->appendElement(Ulv::Elem_Line(start + Ulv::Vec3(300, 0, 0), start + Ulv::Vec3(400, 100, 0)));
    bent->appendElement(Ulv::Elem_Line(start + Ulv::Vec3(400, 100, 0), start + Ulv::Vec3(900, 100, 0)));
    bent->update();
    riser->polyAt(0)->setContour(bent.release(), false);

    // The flags are different single bits, so the result tells which old sketch each one came
    // from.
    addSketch(*model, "Riser 2", 1);
    addSketch(*model, "Tread 2", 2);
    addSketch(*model, "Tread 9", 4); // beyond the staircase: nothing to carry it to
    addSketch(*model, "Riser 3-2", 8);
    // No replace question is set, yet this succeeds: names of the tread and riser forms count as
    // the stairs' own, even "Tread 9", which has no step.
    ASSERT_TRUE(solution.generateStepSketches());
    EXPECT_EQ(names(*model),
        (std::vector<std::string> {
            "Tread 1", "Tread 2", "Tread 3", "Riser 1", "Riser 2-1", "Riser 2-2", "Riser 2-3", "Riser 3", "Riser 4" }));
    const std::pair<const char*, uint32_t> flags[] = { { "Tread 1", 0 }, { "Tread 2", 2 }, { "Riser 1", 0 },
        { "Riser 2-1", 1 }, { "Riser 2-2", 1 }, { "Riser 2-3", 1 },
        // A single riser takes the common flags of its kept pieces: piece 1 has none.
        { "Riser 3", 0 } };
    for (const auto& [name, expected] : flags) {
        const Tqn::SketchList::Element* e = element(*model, name);
        ASSERT_NE(e, nullptr) << name;
        EXPECT_EQ(e->flags, expected) << name;
    }
    // The diagonal piece is unfolded to its true length, about 141.4, and keeps the riser height
    // of 150.
    EXPECT_NEAR(element(*model, "Riser 2-2")->sketch->netArea(), std::hypot(100.0, 100.0) * 150.0, 1e-3);
}

TEST_F(Sketches, WithRiserSketchesOffOnlyTreadsStay)
{
    ASSERT_TRUE(solution.generateStepSketches());
    // Risers are made unless this setting turns them off. The four from the first run must vanish
    // too, not only fail to be renewed.
    QSettings().setValue(QLatin1String(Field::Keys::kStairsGenerateRiserSketches), false);
    ASSERT_TRUE(solution.generateStepSketches());
    EXPECT_EQ(names(*model), (std::vector<std::string> { "Tread 1", "Tread 2", "Tread 3" }));
}

TEST_F(Sketches, ForeignSketchesAreReplacedOnlyWhenTheUserAgrees)
{
    addSketch(*model, "Kitchen top", 1);
    addSketch(*model, "Tread 1", 2);
    // "Tread 1" was added by hand as well, but its name makes it one of the stairs' own sketches,
    // so it is not listed.
    EXPECT_EQ(solution.foreignSketches(), QStringList { QStringLiteral("Kitchen top") });

    // Without a question nothing is lost.
    EXPECT_FALSE(solution.generateStepSketches());
    EXPECT_EQ(names(*model), (std::vector<std::string> { "Kitchen top", "Tread 1" }));

    QStringList asked;
    bool answer = false;
    // The answer is read through a reference, so the same question can first refuse and later
    // agree.
    solution.setReplaceQuestion([&](const QString&, const QString& text) {
        asked << text;
        return answer;
    });
    EXPECT_FALSE(solution.generateStepSketches());
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked[0].contains(QStringLiteral("Kitchen top")));
    // After a refusal the list still holds both old sketches: the question comes before anything
    // is removed.
    EXPECT_EQ(names(*model).size(), 2u);

    answer = true;
    EXPECT_TRUE(solution.generateStepSketches());
    EXPECT_EQ(element(*model, "Kitchen top"), nullptr);
    ASSERT_NE(element(*model, "Tread 1"), nullptr);
    // Agreeing to the replacement does not lose the flags of sketches that have a successor.
    EXPECT_EQ(element(*model, "Tread 1")->flags, 2u);
    // Only the stairs' own sketches now: no question the next time.
    EXPECT_TRUE(solution.generateStepSketches());
    EXPECT_EQ(asked.size(), 2);
}

TEST_F(Sketches, NamesFromAFileNeverSizeAList)
{
    // A piece number too large for any integer, a negative step and a step 0. Used as sizes or
    // indices they would reach far outside a list; here they are ignored, and their flags turn up
    // on no new sketch.
    addSketch(*model, "Riser 2-99999999999999999999", 1);
    addSketch(*model, "Riser -1-3", 1);
    addSketch(*model, "Tread 0", 1);
    ASSERT_TRUE(solution.generateStepSketches());
    ASSERT_NE(element(*model, "Riser 2"), nullptr);
    ASSERT_NE(element(*model, "Tread 1"), nullptr);
    EXPECT_EQ(element(*model, "Riser 2")->flags, 0u);
    EXPECT_EQ(element(*model, "Tread 1")->flags, 0u);
}

// The same finished staircase under a name of its own, so the table tests form a separate group.
class Report : public Sketches { };

QString cellText(const TqnSD::MsrOutputTable& t, int row, int column)
{
    return QString::fromStdU16String(t.cell(row, column).text);
}

TEST_F(Report, OneTableOfMeasuredAndSolvedValues)
{
    ASSERT_TRUE(solution.writeFittingReport());
    // Written twice on purpose: the second table replaces the first without a question, because it
    // has the stairs' own name.
    ASSERT_TRUE(solution.writeFittingReport());
    ASSERT_EQ(model->outputTables().count(), 1);
    const TqnSD::MsrOutputTable& t = *model->outputTables().get(0);
    EXPECT_EQ(QString::fromUtf16(t.objectName()), QStringLiteral("Dravik Stairs solution - Fitting information"));
    // One row of titles and one for each step.
    ASSERT_EQ(t.rows().size(), static_cast<std::size_t>(s.steps + 1));
    for (const TqnSD::MsrOutputTable::Row& row : t.rows())
        EXPECT_EQ(row.size(), 9u);
    const QString titles[] = { "Step", "Measured\nstep height", "   Rise   ", "Tread\nthickness", "Tread\nglue margin",
        "Measured\nstep depth", "  Going  ", "Riser\nthickness", "Riser\nglue margin" };
    for (int c = 0; c < 9; ++c) {
        EXPECT_EQ(cellText(t, 0, c), titles[c]) << c;
        EXPECT_TRUE(t.cell(0, c).header);
        EXPECT_EQ(t.cell(0, c).alignment, 0x1084) << c;
    }
    for (int r = 1; r <= s.steps; ++r) {
        EXPECT_EQ(cellText(t, r, 0), QString::number(r));
        EXPECT_TRUE(t.cell(r, 0).header);
        for (int c = 0; c < 9; ++c) {
            EXPECT_EQ(t.cell(r, c).alignment, 0x82) << r << c;
            // In the rows of values only the step number is marked as a header.
            EXPECT_EQ(t.cell(r, c).header, c == 0) << r << c;
        }
        // The fixture's tops lie a rise apart.
        EXPECT_EQ(cellText(t, r, 1), QStringLiteral("180")) << r;
        EXPECT_EQ(cellText(t, r, 2), QStringLiteral("180")) << r;
        EXPECT_EQ(cellText(t, r, 3), QStringLiteral("30")) << r;
        EXPECT_EQ(cellText(t, r, 4), QStringLiteral("5")) << r;
    }
    for (int r = 1; r < s.steps; ++r) {
        // A step's depth is the distance from its own front to the next one. Row r belongs to the
        // front with index r - 1, so row 1 takes frontY(1) - frontY(0).
        EXPECT_EQ(cellText(t, r, 5), QString::number(s.frontY(r) - s.frontY(r - 1), 'g', 6)) << r;
        EXPECT_FALSE(cellText(t, r, 6).isEmpty()) << r;
    }
    // The last row has no depth and no going.
    EXPECT_TRUE(cellText(t, s.steps, 5).isEmpty());
    EXPECT_TRUE(cellText(t, s.steps, 6).isEmpty());
}

TEST_F(Report, LengthsAreInTheDisplayUnit)
{
    Tqn::setCurrentUnitIndex(3);
    ASSERT_TRUE(solution.writeFittingReport());
    // The rise of 180 is shown as 180 / 25.4 = 7.0866, rounded to three decimals.
    EXPECT_EQ(cellText(*model->outputTables().get(0), 1, 2), QStringLiteral("7.087"));
}

TEST_F(Report, ForeignTablesAreReplacedOnlyWhenTheUserAgrees)
{
    model->outputTables().append(new TqnSD::MsrOutputTable(u"Tube check"));
    // No question has been set, which counts as a refusal: the other table stays and none is added
    // beside it.
    EXPECT_FALSE(solution.writeFittingReport());
    ASSERT_EQ(model->outputTables().count(), 1);
    QStringList asked;
    solution.setReplaceQuestion([&](const QString&, const QString& text) {
        asked << text;
        return false;
    });
    EXPECT_FALSE(solution.writeFittingReport());
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked[0].contains(QStringLiteral("Tube check")));
    // Asking alone changes nothing; the table is still there after the user has said no.
    EXPECT_EQ(QString::fromUtf16(model->outputTables().get(0)->objectName()), QStringLiteral("Tube check"));
    solution.setReplaceQuestion([](const QString&, const QString&) { return true; });
    EXPECT_TRUE(solution.writeFittingReport());
    // After agreement the report takes the place of the other table, so the count is still 1.
    ASSERT_EQ(model->outputTables().count(), 1);
    EXPECT_EQ(QString::fromUtf16(model->outputTables().get(0)->objectName()), StairsSolution::fittingReportName());
}

} // namespace stairs_sketches_test
} // namespace
