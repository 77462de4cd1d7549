// The stairs screen offscreen: its form, the check tables' boxes and edit cells, the default
// values typed on the check page and the inclination and floor offset typed on the model page.

#include "modes/stairs/StairsFrame.h"
#include "modes/stairs/StairsViews.h"

#include "StairsFixtures.h"

#include "core/ProcessState.h"
#include "kit/LineEdit.h"

#include "base/text/Units.h"

#include "measurement/MsrFile.h"
#include "measurement/MsrOutputTable.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTranslator>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTableWidget>

#include <cmath>
#include <numbers>

namespace {
namespace stairs_frame_test {

using FieldModes::StairsFrame;
using FieldModes::StairsParameters;

// Fits a three-step staircase in a real screen and drives it through its widgets. A test types
// into an edit or ticks a box, lets the deferred margin work finish with settle, then compares
// three places that must agree: the frame's parameters, the solution's steps, and the lists stored
// in the model. Settings and the current unit are shared by the whole process, so both are put
// back around each test. The parameterised suites below reuse this set-up for each of their rows.
class Frame : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Cleared before the frame is constructed, because the frame's parameters start from
        // stored settings and a leftover value would change the fit.
        QSettings().clear();
        StairsTest::Staircase s;
        s.steps = 3;
        model = StairsTest::buildStaircase(s);
        frame = std::make_unique<StairsFrame>();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can rely on a
        // fitted solution. This fits through the solution directly; the tests about what the form
        // shows after a fit call the frame's own fitStairs instead.
        ASSERT_TRUE(frame->solution().fitStairs(model.get()).ok);
    }
    void TearDown() override
    {
        // The frame goes first because its solution was given a plain pointer to the model. The
        // member order below gives the same sequence, as members are destroyed in reverse.
        frame.reset();
        QSettings().clear();
        // Some tests switch to centimetres or inches. Left that way, a typed 215 in the next test
        // would no longer mean 215 mm.
        Tqn::setCurrentUnitIndex(0);
        FieldCore::resetProcessState();
    }
    // Lets the deferred margin computations and the refills they set off run.
    void settle() const
    {
        // qWaitFor runs the event loop until the condition holds or its timeout passes, and
        // returns at once if nothing is pending. A failed ASSERT here leaves settle but not the
        // calling test, which goes on to its own checks.
        ASSERT_TRUE(QTest::qWaitFor([this] { return !frame->solution().marginsPending(); }));
    }
    static void type(Kit::LineEdit* edit, const QString& text)
    {
        // Setting the text from code does not emit editingFinished, which the frame waits for
        // before it takes a value, so the signal is emitted by hand as if the user had left the
        // field.
        edit->setText(text);
        emit edit->editingFinished();
    }

    // The fixture owns the staircase and the frame gets a bare pointer, so the model has to live
    // as long as the frame uses it.
    std::unique_ptr<TqnSD::MsrDataModel> model;
    std::unique_ptr<StairsFrame> frame;
};

TEST_F(Frame, TheFormHasItsPartsAndInputKinds)
{
    for (const char* name : { "stackedWidget", "modelPage", "checkPage", "tabWidget", "sideViewTab", "topViewTab",
             "qcTabWidget", "verticalTab", "horizontalTab", "measuredDepthEdit", "pitchEdit", "measuredHeightEdit",
             "stepLengthEdit", "bottomOffsetEdit", "treadInclinationHeightEdit", "treadInclinationAngleEdit",
             "riserOnTreadRadio", "riserOnConcreteRadio", "sideViewWidget", "topViewWidget", "totalRiseEdit",
             "defaultRiseEdit", "defaultGoingEdit", "verticalQcTable", "horizontalQcTable" })
        EXPECT_NE(frame->findChild<QWidget*>(QLatin1String(name)), nullptr) << name;
    EXPECT_EQ(frame->stackedWidget->currentIndex(), 0);
    EXPECT_EQ(frame->bottomOffsetEdit->m_inputKind, 2);
    EXPECT_EQ(frame->treadInclinationAngleEdit->m_inputKind, 2);
    EXPECT_EQ(frame->defaultRiseEdit->m_inputKind, 3);
    EXPECT_EQ(frame->defaultGoingEdit->m_inputKind, 3);
    EXPECT_TRUE(frame->pitchEdit->isReadOnly());
    EXPECT_FALSE(frame->verticalQcTable->showGrid());
    EXPECT_EQ(frame->verticalQcTable->horizontalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
    auto* tab = frame->findChild<QTabWidget*>(QStringLiteral("tabWidget"));
    EXPECT_EQ(tab->tabText(0), QStringLiteral("Side view"));
}

TEST_F(Frame, CheckTablesOfferBoxesAtTheEndsOfTheFittedZone)
{
    frame->solution().forceMarginUpdate = true;
    frame->showCheckPage();
    settle();
    EXPECT_EQ(frame->stackedWidget->currentIndex(), 1);
    QTableWidget* v = frame->verticalQcTable;
    QTableWidget* h = frame->horizontalQcTable;
    ASSERT_EQ(v->rowCount(), 3);
    // Column 4 holds the skip box. The cast gives null both for an empty cell and for another kind
    // of widget, so one check covers both. The box is looked up afresh each time, because a refill
    // may replace the cell widgets.
    auto box = [](QTableWidget* t, int row) { return qobject_cast<QCheckBox*>(t->cellWidget(row, 4)); };
    // Risers can be left out from either end of the flight, so of three rows the first and the
    // last have a box and the middle one has none.
    EXPECT_NE(box(v, 0), nullptr);
    EXPECT_EQ(box(v, 1), nullptr);
    EXPECT_NE(box(v, 2), nullptr);
    // Three steps have two goings between them. Both of those rows are ends and carry a box, while
    // row 2 has neither a box nor an edit.
    EXPECT_NE(box(h, 0), nullptr);
    EXPECT_NE(box(h, 1), nullptr);
    EXPECT_EQ(box(h, 2), nullptr);
    EXPECT_EQ(h->cellWidget(2, 1), nullptr);
    // r * 2 gives rows 0 and 2, the two that have a box.
    for (int r = 0; r < 2; ++r)
        EXPECT_FALSE(box(v, r * 2)->isChecked());
    EXPECT_NE(qobject_cast<FieldModes::ComparisonCellWidget*>(v->cellWidget(0, 3)), nullptr);
    EXPECT_NE(qobject_cast<Kit::LineEdit*>(v->cellWidget(0, 1)), nullptr);

    // Skipping the lowest riser sets the count to 1. Its rise then turns from an edit into a plain
    // label, and row 1 becomes the new end of the fitted zone and gains an unticked box, so that
    // the skip can be carried one riser further up.
    box(v, 0)->setChecked(true);
    EXPECT_DOUBLE_EQ(frame->parameters().value(StairsParameters::SkipRisersBottom), 1);
    settle();
    EXPECT_NE(qobject_cast<QLabel*>(v->cellWidget(0, 1)), nullptr);
    ASSERT_NE(box(v, 1), nullptr);
    EXPECT_FALSE(box(v, 1)->isChecked());
    EXPECT_TRUE(box(v, 0)->isChecked());

    box(v, 0)->setChecked(false);
    EXPECT_DOUBLE_EQ(frame->parameters().value(StairsParameters::SkipRisersBottom), 0);
    settle();
    // With the riser back in the fitted zone its rise is again the common Rise parameter, and the
    // cell can be edited once more.
    EXPECT_DOUBLE_EQ(frame->solution().steps[0].rise, frame->parameters().value(StairsParameters::Rise));
    EXPECT_NE(qobject_cast<Kit::LineEdit*>(v->cellWidget(0, 1)), nullptr);
}

TEST_F(Frame, DefaultRiseOverridesEveryRiseUnlessUnchanged)
{
    frame->showCheckPage();
    settle();
    // The spy starts after the page has settled, so it counts the recomputations caused by typing
    // and not the one from opening the page.
    QSignalSpy margins(&frame->solution(), &FieldModes::StairsSolution::treadMarginsChanged);
    // 210.0004 differs from the current 210 by less than the frame counts as a change, so the
    // parameter keeps exactly 210 and no margins are computed. Without that tolerance, merely
    // leaving the field could overwrite rises set step by step.
    type(frame->defaultRiseEdit, QStringLiteral("210.0004"));
    settle();
    EXPECT_EQ(margins.count(), 0);
    EXPECT_DOUBLE_EQ(frame->parameters().value(StairsParameters::Rise), 210);

    type(frame->defaultRiseEdit, QStringLiteral("215"));
    settle();
    // Three steps change but the margins are announced once, so the work is done for the whole
    // flight and not per step.
    EXPECT_EQ(margins.count(), 1);
    for (const FieldModes::StairsStep& step : frame->solution().steps)
        EXPECT_DOUBLE_EQ(step.rise, 215);
    // The rises are also written to the model's stepRise list, one entry per step; that is where
    // the steps' own values are stored with the staircase.
    std::vector<double> stored;
    FieldModes::readDoubleList(*model, u"stepRise", stored);
    EXPECT_EQ(stored, std::vector<double>(3, 215.0));
    // Typing a default moves the steps but builds no treads, so the treads model is still null
    // here.
    EXPECT_EQ(frame->solution().treadsModel(), nullptr);

    // Text that is no number is refused and the last good value, 215, is put back.
    type(frame->defaultRiseEdit, QStringLiteral("abc"));
    EXPECT_EQ(frame->defaultRiseEdit->text(), QStringLiteral("215"));
}

TEST_F(Frame, ARiseTypedForOneStepAfterTheDefaultOutlivesTheModelPage)
{
    frame->showCheckPage();
    settle();
    type(frame->defaultRiseEdit, QStringLiteral("215"));
    settle();
    // Row 1 is the second step and column 1 its rise edit.
    auto* cell = qobject_cast<Kit::LineEdit*>(frame->verticalQcTable->cellWidget(1, 1));
    ASSERT_NE(cell, nullptr);
    type(cell, QStringLiteral("220"));
    settle();
    // Opening the check page again must not apply the default 215 a second time, or the 220 typed
    // for the second step would be lost.
    frame->showModelPage();
    frame->showCheckPage();
    settle();
    std::vector<double> rises;
    for (const FieldModes::StairsStep& step : frame->solution().steps)
        rises.push_back(step.rise);
    EXPECT_EQ(rises, (std::vector<double> { 215, 220, 215 }));
    std::vector<double> stored;
    FieldModes::readDoubleList(*model, u"stepRise", stored);
    EXPECT_EQ(stored, (std::vector<double> { 215, 220, 215 }));
    // Fetched again because the pages were switched and the table refilled since; the earlier
    // pointer may belong to a widget that is gone.
    cell = qobject_cast<Kit::LineEdit*>(frame->verticalQcTable->cellWidget(1, 1));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->text(), QStringLiteral("220"));

    // A default changed on the model page still reaches every step.
    frame->showModelPage();
    // Here the default itself differs from the 215 applied before, so on the next visit it
    // replaces all three rises, the single 220 included.
    frame->parameters()[StairsParameters::Rise].setValue(205);
    frame->showCheckPage();
    settle();
    for (const FieldModes::StairsStep& step : frame->solution().steps)
        EXPECT_DOUBLE_EQ(step.rise, 205);
}

// A default typed on the check page, then one step's value, and Finish or Report pressed
// without the model page in between (in the main window's order: limits, parameter changes,
// build, then for Report the sketches and the fitting table).
struct DefaultThenStepRow {
    // Becomes the last part of the test's name, so it has to be unique in the suite and made of
    // letters and digits.
    const char* name;
    bool rise; // the rise in the vertical table, else the going in the horizontal one
    bool report;
    bool waits; // the event loop comes round between the step's edit and the button
};

// Inherits the fixture's set-up, so each row starts with a new frame, a new staircase and cleared
// settings.
class DefaultThenStep : public Frame, public testing::WithParamInterface<DefaultThenStepRow> { };

TEST_P(DefaultThenStep, BothReachTheStepsTheStoneIsBuiltFrom)
{
    const DefaultThenStepRow& row = GetParam();
    // The staircase saved where the program keeps its projects, so that its treads go beside it.
    QTemporaryDir device;
    ASSERT_TRUE(device.isValid());
    // The two functions capture device by reference and are therefore usable while this test body
    // runs.
    FieldCore::setDeviceBaseFolders({ [&device] { return device.filePath(QStringLiteral("projects")); },
        [&device] { return device.filePath(QStringLiteral("settings")); } });
    const QDir project(device.filePath(QStringLiteral("projects/new/Villa")));
    ASSERT_TRUE(project.mkpath(QStringLiteral(".")));
    // The project and model names match the folder and the file name, Villa and Hall, and the
    // build later writes Hall_treads.tqn8 in the same folder.
    model->setProject(u"Villa");
    model->setName(u"Hall");
    ASSERT_TRUE(TqnSD::storeMsrDataModelFile(*model, project.filePath(QStringLiteral("Hall.tqn8"))).ok());
    frame->showCheckPage();
    settle();
    // The default and the single value differ from each other, so a step that lost either one
    // shows up in the comparison.
    const double typedDefault = row.rise ? 215 : 235;
    const double typedStep = row.rise ? 220 : 245;
    type(row.rise ? frame->defaultRiseEdit : frame->defaultGoingEdit, QString::number(typedDefault));
    settle();
    auto* cell = qobject_cast<Kit::LineEdit*>(
        (row.rise ? frame->verticalQcTable : frame->horizontalQcTable)->cellWidget(1, 1));
    ASSERT_NE(cell, nullptr);
    type(cell, QString::number(typedStep));
    // Without this wait the margin computation set off by the edit may still be queued when the
    // build starts, and the build has to bring it up to date itself.
    if (row.waits)
        settle();

    ASSERT_TRUE(frame->checkParameterLimits());
    frame->storeStepAttributes();
    ASSERT_TRUE(frame->buildTreadsAndRisers());
    ASSERT_NE(frame->fittedModel(), nullptr);
    // The treads built from them are kept beside the staircase, ready for the next take-up.
    auto kept = TqnSD::loadMsrDataModel(QFileInfo(project.filePath(QStringLiteral("Hall_treads.tqn8"))));
    ASSERT_TRUE(kept.ok()) << kept.message().toStdString();
    EXPECT_TRUE(frame->solution().treadsModelMatches(**kept));
    EXPECT_EQ(kept.value()->layers().count(), frame->fittedModel()->layers().count());
    if (row.report) {
        ASSERT_TRUE(frame->generateStepSketches());
        ASSERT_TRUE(frame->writeFittingReport());
    }

    // The middle step has its own value and the outer two the default: 215, 220, 215 for rises or
    // 235, 245, 235 for goings. The last step stores a going too, although the table shows no row
    // for it.
    const std::vector<double> expected { typedDefault, typedStep, typedDefault };
    std::vector<double> built;
    for (const FieldModes::StairsStep& step : frame->solution().steps)
        built.push_back(row.rise ? step.rise : step.going);
    EXPECT_EQ(built, expected);
    std::vector<double> stored;
    FieldModes::readDoubleList(*model, row.rise ? u"stepRise" : u"stepGoing", stored);
    EXPECT_EQ(stored, expected);

    // The margins the shapes were built with belong to the values typed: nothing is left waiting,
    // and computing them again changes nothing.
    EXPECT_FALSE(frame->solution().marginsPending());
    // Flattens the margins to tread then riser for each step, six numbers for three steps, so two
    // states can be compared in one go.
    auto margins = [this] {
        std::vector<double> m;
        for (const FieldModes::StairsStep& step : frame->solution().steps)
            m.insert(m.end(), { step.treadMargin, step.riserMargin });
        return m;
    };
    const std::vector<double> builtMargins = margins();
    frame->solution().updateTreadMargins();
    frame->solution().updateRiserMargins();
    // Compared exactly: the same inputs through the same computation must give the same doubles,
    // so any difference means the shapes were built from older values.
    EXPECT_EQ(margins(), builtMargins);

    if (row.report) {
        // The report goes into the staircase's own model and must leave a single table there.
        ASSERT_EQ(model->outputTables().count(), 1);
        const TqnSD::MsrOutputTable& table = *model->outputTables().get(0);
        // The rise column, or the going column (no going after the last step).
        const int column = row.rise ? 2 : 6;
        const int rows = row.rise ? 3 : 2;
        // Step r stands in table row r, hence expected[r - 1]. For a going, rows 1 and 2 should
        // read 235 and 245.
        for (int r = 1; r <= rows; ++r)
            EXPECT_EQ(QString::fromStdU16String(table.cell(r, column).text).toStdString(),
                QString::number(expected[r - 1]).toStdString())
                << r;
    }
}

// Rise with Finish and going with Report are run both with and without the wait; the other two
// pairings run at once, which is the harder order.
INSTANTIATE_TEST_SUITE_P(Rows, DefaultThenStep,
    testing::Values(DefaultThenStepRow { "RiseThenFinish", true, false, true },
        DefaultThenStepRow { "RiseThenFinishAtOnce", true, false, false },
        DefaultThenStepRow { "RiseThenReport", true, true, false },
        DefaultThenStepRow { "GoingThenFinish", false, false, false },
        DefaultThenStepRow { "GoingThenReport", false, true, true },
        DefaultThenStepRow { "GoingThenReportAtOnce", false, true, false }),
    [](const testing::TestParamInfo<DefaultThenStepRow>& row) { return std::string(row.param.name); });

// The floor offset is shown in the unit as stored, not rounded to the unit's display step.
struct FloorOffsetRow {
    const char* name;
    // Index of the display unit. The rows below show 0 as millimetres, 1 as centimetres, 3 as
    // inches and 4 as feet.
    int unit;
    // The parameter is kept in millimetres whatever unit is shown.
    double mm;
    const char* shown;
};

class FloorOffsetShown : public Frame, public testing::WithParamInterface<FloorOffsetRow> { };

TEST_P(FloorOffsetShown, InTheUnitWithSixDigits)
{
    const FloorOffsetRow& row = GetParam();
    frame->parameters()[StairsParameters::BottomFloorOffset].setValue(row.mm);
    // Set before the fit, because fitStairs on the frame fills the edit and converts with the unit
    // current at that moment.
    Tqn::setCurrentUnitIndex(row.unit);
    ASSERT_TRUE(frame->fitStairs(model.get()));
    EXPECT_EQ(frame->bottomOffsetEdit->text(), QLatin1String(row.shown));
}

// Six significant digits turn 12.34567 into 12.3457. 10 mm is 10 / 25.4 = 0.393701 in, and 1000 mm
// is 1000 / 304.8 = 3.28084 ft. The centimetre rows are too fine for a coarse display step and
// would come out as 0 or a rounded value.
INSTANTIATE_TEST_SUITE_P(Rows, FloorOffsetShown,
    testing::Values(FloorOffsetRow { "MillimetresBelowTheStep", 0, 12.34567, "12.3457" },
        FloorOffsetRow { "CentimetresBelowTheStep", 1, 0.04, "0.004" },
        FloorOffsetRow { "NegativeCentimetresOnATie", 1, -2.55, "-0.255" },
        FloorOffsetRow { "Inches", 3, 10.0, "0.393701" }, FloorOffsetRow { "Feet", 4, 1000.0, "3.28084" },
        FloorOffsetRow { "Zero", 0, 0.0, "0" }),
    [](const testing::TestParamInfo<FloorOffsetRow>& row) { return std::string(row.param.name); });

// Does not use the fixture, since the fitting choice has to be in the settings before the frame is
// constructed, once for each value.
TEST(StairsFrameFitting, TheFirstFigureSlopeAndStepLengthFollowTheFittingChoice)
{
    for (const bool fit : { true, false }) {
        QSettings().clear();
        QSettings().setValue(QStringLiteral("StairsParameters/stairsFitIdeal"), fit);
        StairsTest::Staircase s;
        s.steps = 3;
        const auto model = StairsTest::buildStaircase(s);
        StairsFrame frame;
        frame.resize(800, 600);
        // isVisible is true only when the parents are shown as well, so without this the
        // visibility checks below would fail for the fitted case.
        frame.show();
        ASSERT_TRUE(frame.fitStairs(model.get())) << fit;
        auto* first = frame.findChild<QLabel*>(QStringLiteral("measuredDepthLabel"));
        ASSERT_NE(first, nullptr);
        // The first figure has two roles: the average going of a fitted flight, or the total
        // height of one taken as measured. Pitch and step length are shown just for the fitted
        // one.
        EXPECT_EQ(first->text(), fit ? QStringLiteral("Average going:") : QStringLiteral("Total height:"));
        for (const char* name : { "pitchLabel", "pitchEdit", "stepLengthLabel", "stepLengthEdit" }) {
            auto* w = frame.findChild<QWidget*>(QLatin1String(name));
            ASSERT_NE(w, nullptr) << name;
            EXPECT_EQ(w->isVisible(), fit) << name << " " << fit;
        }
        if (!fit) {
            EXPECT_EQ(frame.measuredDepthEdit->text(), frame.totalRiseEdit->text()) << "the last step's height";
        }

        // The label keeps its choice when the language changes.
        QTranslator greek;
        ASSERT_TRUE(greek.load(QStringLiteral(":/lang/Greek")));
        QCoreApplication::installTranslator(&greek);
        const QString translated = fit ? QStringLiteral("Μέσο πάτημα:") : QStringLiteral("Συνολικό ύψος:");
        EXPECT_TRUE(QTest::qWaitFor([&] { return first->text() == translated; })) << first->text().toStdString();
        QCoreApplication::removeTranslator(&greek);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !first->text().startsWith(translated); }));
    }
    // The last round stored false, which would otherwise carry over into later tests in this
    // process.
    QSettings().clear();
}

TEST_F(Frame, InclinationAndFloorOffsetAreTypedInTheUnit)
{
    Tqn::setCurrentUnitIndex(3);
    // One inch is stored as 25.4 mm. Height and angle are two ways to give the same inclination:
    // typing one puts -9999 in the other, so at most one of them is in force.
    type(frame->treadInclinationHeightEdit, QStringLiteral("1"));
    EXPECT_DOUBLE_EQ(frame->parameters().value(StairsParameters::TreadInclinationHeight), 25.4);
    EXPECT_DOUBLE_EQ(frame->parameters().value(StairsParameters::TreadInclinationAngle), -9999);
    const double going = frame->parameters().value(StairsParameters::Going);
    // The angle edit still shows the matching angle in degrees with two decimals. With a going of
    // 254 mm it would be atan(25.4 / 254), shown as 5.71.
    EXPECT_EQ(frame->treadInclinationAngleEdit->text(),
        QString::number(std::atan(25.4 / going) * 180.0 / std::numbers::pi, 'f', 2));

    type(frame->treadInclinationAngleEdit, QStringLiteral("1"));
    // Typed in degrees but kept in radians, about 0.01745 for one degree. The small tolerance
    // allows for rounding in the conversion.
    EXPECT_NEAR(frame->parameters().value(StairsParameters::TreadInclinationAngle), std::numbers::pi / 180.0, 1e-15);
    EXPECT_DOUBLE_EQ(frame->parameters().value(StairsParameters::TreadInclinationHeight), -9999);

    Tqn::setCurrentUnitIndex(1);
    // 2 cm is stored as 20 mm. Unlike the default rise, text that is no number is not replaced by
    // the old value here but sets the offset to 0.
    type(frame->bottomOffsetEdit, QStringLiteral("2"));
    EXPECT_DOUBLE_EQ(frame->parameters().value(StairsParameters::BottomFloorOffset), 20);
    type(frame->bottomOffsetEdit, QStringLiteral("x"));
    EXPECT_DOUBLE_EQ(frame->parameters().value(StairsParameters::BottomFloorOffset), 0);

    // click() goes through the button's signals as a user's press does, so both the parameter and
    // the side view's picture must follow.
    frame->riserOnConcreteRadio->click();
    EXPECT_DOUBLE_EQ(frame->parameters().value(StairsParameters::RiserPosition), 1);
    EXPECT_EQ(frame->sideViewWidget->backgroundName(), QStringLiteral(":/images/StairsSideViewC.png"));
}

} // namespace stairs_frame_test
} // namespace
