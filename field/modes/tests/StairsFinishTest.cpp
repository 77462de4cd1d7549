// What comes before treads and risers are built: the legal limits of the design values, edited
// parameters brought into the step table, and whether a treads model built earlier is kept.

#include "modes/stairs/StairsSolution.h"

#include "StairsFixtures.h"

#include "core/ProcessState.h"
#include "library/FieldKeys.h"

#include "base/text/Units.h"
#include "base/text/ValueFormatter.h"

#include "sketch/ProfileStyle.h"

#include "widgets/db/DatabaseInfoTable.h"
#include "widgets/db/PropertyTable.h"
#include "widgets/db/PropertyValues.h"
#include "widgets/db/SqlConnection.h"

#include "library/Library.h"

#include "base/geometry/ElemArc.h"

#include "measurement/MsrAttrDef.h"
#include "measurement/MsrAttrList.h"
#include "measurement/MsrCtProfile.h"
#include "measurement/MsrFile.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSettings>
#include <QtGui/QColor>
#include <QtTest/QSignalSpy>

#include <limits>
#include <map>
#include <vector>

namespace {
namespace stairs_finish_test {

using FieldModes::StairsParameters;
using FieldModes::StairsSolution;
using StairsTest::Staircase;

// Base of the fixtures that touch state shared by the whole process: the settings, the unit index
// and the process state. They outlive a single test, so they are put back here and not in the
// tests. A derived fixture that overrides SetUp has to call this one first, before it stores
// settings of its own.
class Finish : public ::testing::Test {
protected:
    // Cleared before the test too, so that limits or switches left behind by an earlier run cannot
    // decide the result.
    void SetUp() override { QSettings().clear(); }
    void TearDown() override
    {
        QSettings().clear();
        // The row in centimetres switches the unit for the whole process; without this, later
        // tests would print their limits in the wrong unit.
        Tqn::setCurrentUnitIndex(0);
        FieldCore::resetProcessState();
    }

    static void setLimit(const char* key, double value) { QSettings().setValue(QLatin1String(key), value); }
};

TEST_F(Finish, LimitViolationsNameTheBrokenLimit)
{
    namespace K = Field::Keys;
    // The limits are a list of settings to store; whatever a row does not name stays unset and
    // must not be reported.
    struct Row {
        const char* what;
        std::vector<std::pair<const char*, double>> limits;
        int unit;
        QString expected;
    };
    // Each row is checked against Rise 210 and Going 220, which give a slope of 210 / 220 = 0.9545
    // and a step length of 2 * 210 + 220 = 640. Lengths follow the display unit, so 200 is printed
    // as 20 in centimetres, while the slope has no unit and is printed with six decimals. In the
    // row "minimum only" 210 breaks both limits, yet just the minimum is named.
    const Row rows[] = {
        { "maximum rise", { { K::kStairsMinRise, 150 }, { K::kStairsMaxRise, 200 } }, 0,
            QStringLiteral("Rise is larger than the allowed maximum of 200.\n") },
        { "in centimetres", { { K::kStairsMinRise, 150 }, { K::kStairsMaxRise, 200 } }, 1,
            QStringLiteral("Rise is larger than the allowed maximum of 20.\n") },
        { "equal passes", { { K::kStairsMaxRise, 210 }, { K::kStairsMinGoing, 220 }, { K::kStairsMaxStride, 640 } }, 0,
            QString() },
        { "0 is a limit", { { K::kStairsMaxPitch, 0 } }, 0,
            QStringLiteral("Slope is larger than the allowed maximum of 0.\n") },
        { "minimum only", { { K::kStairsMinRise, 250 }, { K::kStairsMaxRise, 100 } }, 0,
            QStringLiteral("Rise is less than the allowed minimum of 250.\n") },
        { "slope as stored", { { K::kStairsMinPitch, 0.9876543 } }, 1,
            QStringLiteral("Slope is less than the allowed minimum of 0.987654.\n") },
        { "all in order",
            { { K::kStairsMaxRise, 200 }, { K::kStairsMinGoing, 230 }, { K::kStairsMaxPitch, 0.9 },
                { K::kStairsMinStride, 700 } },
            0,
            QStringLiteral("Rise is larger than the allowed maximum of 200.\nGoing is less than the allowed minimum "
                           "of 230.\nSlope is larger than the allowed maximum of 0.9.\nStep length is less than the "
                           "allowed minimum of 700.\n") },
    };
    for (const Row& row : rows) {
        // A limit left from the row before would add a line to the text, so the settings start
        // empty for each row.
        QSettings().clear();
        StairsSolution solution;
        solution.parameters()[StairsParameters::Rise].setValue(210);
        solution.parameters()[StairsParameters::Going].setValue(220);
        for (const auto& [key, value] : row.limits)
            setLimit(key, value);
        // The unit changes the wording only: the parameters and limits keep the numbers stored
        // above.
        Tqn::setCurrentUnitIndex(row.unit);
        // One line per broken limit, in the order rise, going, slope, step length, and an empty
        // text when nothing is broken.
        EXPECT_EQ(solution.limitViolations(), row.expected) << row.what;
    }
}

TEST_F(Finish, TheLimitsAskOnlyWhenBrokenAndOnlyWithFitting)
{
    StairsSolution solution;
    solution.parameters()[StairsParameters::Rise].setValue(210);
    int asked = 0;
    bool answer = false;
    QString title;
    // The question captures by reference, so changing answer further down changes the reply
    // without setting the question again, and asked counts the calls.
    solution.setLimitsQuestion([&](const QString& t, const QString&) {
        ++asked;
        title = t;
        return answer;
    });
    // With no limit stored, a rise of 210 breaks nothing: the check passes without asking.
    EXPECT_TRUE(solution.checkParameterLimits());
    EXPECT_EQ(asked, 0);

    setLimit(Field::Keys::kStairsMaxRise, 200);
    // 210 exceeds 200, so the user is asked once, and the "no" becomes the result of the check.
    EXPECT_FALSE(solution.checkParameterLimits());
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(title, QStringLiteral("Illegal dimensions"));
    answer = true;
    // The limit is still broken; it is the "yes" that lets the caller go on.
    EXPECT_TRUE(solution.checkParameterLimits());

    // Without fitting to the ideal staircase every limit may be broken.
    for (const char* key :
        { Field::Keys::kStairsMaxGoing, Field::Keys::kStairsMaxPitch, Field::Keys::kStairsMaxStride })
        setLimit(key, 0);
    // A maximum of 0 is broken by any staircase, so an empty text from here on can come only from
    // the switch and not from the values.
    QSettings().setValue(QLatin1String(Field::Keys::kStairsFitIdeal), false);
    asked = 0;
    EXPECT_TRUE(solution.limitViolations().isEmpty());
    EXPECT_TRUE(solution.checkParameterLimits());
    EXPECT_EQ(asked, 0);

    // Nobody to ask: a broken limit stops the caller.
    QSettings().setValue(QLatin1String(Field::Keys::kStairsFitIdeal), true);
    StairsSolution unasked;
    unasked.parameters()[StairsParameters::Rise].setValue(210);
    // The maximum rise of 200 is still stored, and this solution was given no question. Silence
    // counts as "no".
    EXPECT_FALSE(unasked.checkParameterLimits());
}

// A fitted staircase of four steps with a treads model in place, to watch what storeStepAttributes
// does with an edited parameter: which margin signals it sends, what it writes to the measurement
// and whether it drops the treads.
class Applying : public Finish {
protected:
    void SetUp() override
    {
        Finish::SetUp();
        Staircase s;
        s.steps = 4;
        model = StairsTest::buildStaircase(s);
        ASSERT_TRUE(solution.fitStairs(model.get()).ok);
        // The spies are made after the fit, so signals sent while fitting are not counted.
        treadSpy = std::make_unique<QSignalSpy>(&solution, &StairsSolution::treadMarginsChanged);
        riserSpy = std::make_unique<QSignalSpy>(&solution, &StairsSolution::riserMarginsChanged);
        solution.setTreadsModel(asBuilt());
    }
    // A treads model as a build leaves it: stamped, nothing edited since.
    std::unique_ptr<TqnSD::MsrDataModel> asBuilt() const
    {
        // The stamp is written first and the modified mark cleared last. The other way round,
        // writing the stamp could leave the model marked, and a marked model counts as edited
        // treads.
        auto treads = std::make_unique<TqnSD::MsrDataModel>(u"TQ-0001", 0, false);
        solution.stampTreadsModel(*treads);
        treads->clearModified();
        return treads;
    }

    std::vector<double> storedList(const char16_t* name) const
    {
        // The list is read from the measurement and not from the solution, so the tests see what
        // was really stored. The result of the read is not looked at: an attribute that fails to
        // read shows up as a list that differs from the expected one.
        std::vector<double> list;
        FieldModes::readDoubleList(*model, name, list);
        return list;
    }

    // The order of these members matters. They are destroyed from the last to the first: the spies
    // before the solution they listen to, and the solution before the model it was given as a raw
    // pointer.
    std::unique_ptr<TqnSD::MsrDataModel> model;
    StairsSolution solution;
    std::unique_ptr<QSignalSpy> treadSpy;
    std::unique_ptr<QSignalSpy> riserSpy;
};

TEST_F(Applying, ANewGoingOverridesEveryStepsGoing)
{
    // Step 3 gets a going of its own, in the step table and in the parameter list, as an edit of
    // that one step would leave it.
    solution.steps[2].going = 250;
    solution.parameters().stepGoing[2] = 250;
    // The going of the whole staircase changes after that, and the later, general value must win
    // over the single step.
    solution.parameters()[StairsParameters::Going].setValue(230);
    solution.storeStepAttributes();
    for (const FieldModes::StairsStep& step : solution.steps)
        EXPECT_DOUBLE_EQ(step.going, 230);
    // All four entries reach the measurement, including the one that had been set to 250.
    EXPECT_EQ(storedList(u"stepGoing"), std::vector<double>(4, 230.0));
    // A going concerns the riser side: one run for the risers and none for the treads. The treads
    // model is dropped all the same, as it was built with the old going.
    EXPECT_EQ(riserSpy->count(), 1);
    EXPECT_EQ(treadSpy->count(), 0);
    EXPECT_EQ(solution.treadsModel(), nullptr);
    // The new value is also recorded as applied, so the same going does not count as an edit
    // again.
    EXPECT_DOUBLE_EQ(solution.appliedParameters()[1], 230);
}

TEST_F(Applying, EachParameterMovesItsSideAndTheTreads)
{
    // The expected number of margin runs on both sides after one edit, and whether the treads
    // model survives it.
    struct Row {
        int index;
        double value;
        int treadRuns;
        int riserRuns;
        bool treadsKept;
    };
    // A dropped treads model does not need a margin run: the corner margin, the riser position and
    // the side offset send no signal, yet the treads were built from them and must go.
    const Row rows[] = {
        { StairsParameters::CornerMargin, 12, 0, 0, false },
        { StairsParameters::Rise, 200, 1, 0, false },
        { StairsParameters::TreadThickness, 40, 1, 0, false },
        { StairsParameters::BottomFloorOffset, 5, 1, 0, false },
        { StairsParameters::TreadMaxMargin, 25, 1, 0, false },
        { StairsParameters::RiserThickness, 20, 0, 1, false },
        { StairsParameters::NosingExtent, 25, 0, 1, false },
        { StairsParameters::RiserMinMargin, 3, 0, 1, false },
        { StairsParameters::RiserPosition, 1, 0, 0, false },
        { StairsParameters::TreadSideBOffset, 4, 0, 0, false },
        // Not one of the values treads are built from.
        { StairsParameters::SkipTreadsTop, 1, 0, 0, true },
    };
    for (const Row& row : rows) {
        // The edit in the row before may have dropped the model, so each row starts with a newly
        // stamped one. The parameters are not put back: earlier edits are already applied, which
        // leaves the row's own value as the one difference.
        solution.setTreadsModel(asBuilt());
        // Cleared after the model is set and before the edit, so the counts belong to this row's
        // edit alone.
        treadSpy->clear();
        riserSpy->clear();
        solution.parameters()[row.index].setValue(row.value);
        solution.storeStepAttributes();
        EXPECT_EQ(treadSpy->count(), row.treadRuns) << row.index;
        EXPECT_EQ(riserSpy->count(), row.riserRuns) << row.index;
        EXPECT_EQ(solution.treadsModel() != nullptr, row.treadsKept) << row.index;
    }
    // General values are spread over the step lists: one entry for each of the four steps, holding
    // the value from the row above.
    EXPECT_EQ(storedList(u"stepRise"), std::vector<double>(4, 200.0));
    EXPECT_EQ(storedList(u"stepRiserThickness"), std::vector<double>(4, 20.0));
}

TEST_F(Applying, WithoutEditsOnlyTheForcedMarginsRun)
{
    // Nothing differs from what was applied, so neither side runs and the treads stay.
    solution.storeStepAttributes();
    EXPECT_EQ(treadSpy->count(), 0);
    EXPECT_EQ(riserSpy->count(), 0);
    EXPECT_NE(solution.treadsModel(), nullptr);
    // The flag asks for both margin runs without any edit. It does not cost the treads model, and
    // it is used up by the call, so a further call would not run the margins again.
    solution.forceMarginUpdate = true;
    solution.storeStepAttributes();
    EXPECT_EQ(treadSpy->count(), 1);
    EXPECT_EQ(riserSpy->count(), 1);
    EXPECT_NE(solution.treadsModel(), nullptr);
    EXPECT_FALSE(solution.forceMarginUpdate);
    // A value that is no number is a change every time, never equal to itself.
    solution.parameters()[StairsParameters::CornerMargin].setValue(std::numeric_limits<double>::quiet_NaN());
    solution.storeStepAttributes();
    EXPECT_EQ(solution.treadsModel(), nullptr);
}

// A staircase saved in a temporary device folder, for the treads file that is kept beside it.
// Project "Job" and name "Hall" give the stairs file new/Job/Hall.tqn8 and the treads file
// new/Job/Hall_treads.tqn8. The counter starts at 7, which later checks rely on.
class Companion : public Finish {
protected:
    void SetUp() override
    {
        Finish::SetUp();
        dir = std::make_unique<TqnTest::TempDir>();
        projects = QString::fromStdString(dir->path().string());
        // The folder functions outlive this call, so they hold their own copy of the path and not
        // a reference into the fixture.
        const QString folder = projects;
        FieldCore::setDeviceBaseFolders({ [folder] { return folder; }, [folder] { return folder; } });
        Staircase s;
        s.steps = 3;
        model = StairsTest::buildStaircase(s);
        // Project and name have to be set before the file is stored: the path of the treads file
        // is derived from them.
        model->setProject(u"Job");
        model->setName(u"Hall");
        // The attribute list must exist before the counter can be added to it and set.
        FieldModes::ensureAttributeList(*model);
        (void)FieldModes::ensureStringAttribute(*model, u"stairsModCount");
        (void)model->attrList()->set(u"stairsModCount", u"7");
        // The staircase as the program saved it: its project's folder under "new".
        ASSERT_TRUE(QDir(projects).mkpath(QStringLiteral("new/Job")));
        // The treads have a place only where the stairs file lies in its project folder, so the
        // staircase is stored before the fit.
        ASSERT_TRUE(TqnSD::storeMsrDataModelFile(*model, stairsPath()).ok());
        ASSERT_TRUE(solution.fitStairs(model.get()).ok);
    }

    QString stairsPath() const { return QDir(projects).filePath(QStringLiteral("new/Job/Hall.tqn8")); }

    // A treads model as a build leaves it, stamped with what it was built from.
    std::unique_ptr<TqnSD::MsrDataModel> stamped() const
    {
        // One layer is enough to tell a loaded model from an empty one. The modified mark is not
        // cleared here, unlike in the fixture above.
        auto treads = std::make_unique<TqnSD::MsrDataModel>(u"TQ-0001", 0, false);
        (void)treads->layers().addLayer(u"Tread 1");
        solution.stampTreadsModel(*treads);
        return treads;
    }

    // The name of the stairs file with "_treads" added, in the same folder. It is written out here
    // so that the path the solution works out is checked against a fixed one.
    QString companionPath() const { return QDir(projects).filePath(QStringLiteral("new/Job/Hall_treads.tqn8")); }

    std::unique_ptr<TqnTest::TempDir> dir;
    QString projects;
    std::unique_ptr<TqnSD::MsrDataModel> model;
    StairsSolution solution;
};

TEST_F(Companion, AStampedModelMatchesUntilTheCounterOrASettingChanges)
{
    // Stamp and comparison read the same state, so a model stamped just now must match.
    EXPECT_TRUE(solution.treadsModelMatches(*stamped()));
    // What makes treads stale: the counter of the measurement moving on, and the settings for
    // risers, fitting and front profile. None of them touches the treads model itself.
    const std::function<void()> changes[] = {
        [&] { FieldModes::incrementStairsModCount(*model); },
        [] { QSettings().setValue(QLatin1String(Field::Keys::kStairsGenerateRiserSketches), false); },
        [] { QSettings().setValue(QLatin1String(Field::Keys::kStairsFitIdeal), false); },
        [] { QSettings().setValue(QLatin1String(Field::Keys::kStairsFrontProfile), QByteArray(20, '\x5a')); },
    };
    int k = 0;
    for (const auto& change : changes) {
        // The model is stamped before the change. The changes add up over the loop, but each stamp
        // already holds the earlier ones, so a mismatch comes from this row's change.
        std::unique_ptr<TqnSD::MsrDataModel> treads = stamped();
        change();
        EXPECT_FALSE(solution.treadsModelMatches(*treads)) << k;
        // A stamp made after the change matches again: the new state is as good as the old one,
        // and only the difference counts.
        EXPECT_TRUE(solution.treadsModelMatches(*stamped())) << k;
        ++k;
    }
    // Comparing does not take a model over. The solution was never given one and found no treads
    // file.
    EXPECT_EQ(solution.treadsModel(), nullptr);
}

TEST_F(Companion, AttributesThatDoNotReadAreStale)
{
    // Three bytes are set so that the stamp has a profile identity to spoil; the six digits are
    // its text in the attribute.
    QSettings().setValue(QLatin1String(Field::Keys::kStairsFrontProfile), QByteArray::fromHex("0a1b2c"));
    ASSERT_TRUE(solution.treadsModelMatches(*stamped()));
    // One digit short, a digit that is not hexadecimal, a word where a switch is expected, an
    // empty text, and a counter that reads well but is 8 where the staircase has 7.
    const std::pair<const char16_t*, const char16_t*> rows[] = {
        { u"treadFrontProfileId", u"0a1b2" },
        { u"treadFrontProfileId", u"0a1b2g" },
        { u"stairsIsFitted", u"yes" },
        { u"stairsHasRisers", u"" },
        { u"stairsModCount", u"8" },
    };
    for (const auto& [name, text] : rows) {
        // A new stamp for each row, so that one spoiled attribute alone has to cause the mismatch.
        std::unique_ptr<TqnSD::MsrDataModel> treads = stamped();
        ASSERT_TRUE(treads->attrList()->set(name, text));
        EXPECT_FALSE(solution.treadsModelMatches(*treads)) << QString::fromUtf16(name).toStdString();
    }
    // A model without the attributes at all, or without any attribute list.
    TqnSD::MsrDataModel bare(u"TQ-0001", 0, false);
    // Without an attribute list there is nothing to read; that must end as "does not match" and
    // not as an access to a missing list.
    EXPECT_FALSE(solution.treadsModelMatches(bare));
    FieldModes::ensureAttributeList(bare);
    EXPECT_FALSE(solution.treadsModelMatches(bare));
}

TEST_F(Companion, ASavedTreadsModelIsReusedWhenTheMeasurementIsOpenedAgain)
{
    // The model is handed to the solution first, because storeTreadsModel writes the one it holds.
    solution.setTreadsModel(stamped());
    ASSERT_TRUE(solution.storeTreadsModel().ok);
    ASSERT_TRUE(QFile::exists(companionPath()));

    StairsSolution reopened;
    // Nobody hands the second solution a treads model: fitStairs finds the file beside the
    // staircase and loads it.
    ASSERT_TRUE(reopened.fitStairs(model.get()).ok);
    ASSERT_NE(reopened.treadsModel(), nullptr);
    EXPECT_TRUE(reopened.treadsModelMatches(*reopened.treadsModel()));
    // The one layer of the stamped model came back, so the file was really read.
    EXPECT_EQ(reopened.treadsModel()->layers().count(), 1);

    // The counter moves past the 7 in the stamp. The model stays with the solution, but it may no
    // longer be used as it is.
    FieldModes::incrementStairsModCount(*model);
    EXPECT_FALSE(reopened.treadsModelMatches(*reopened.treadsModel()));
}

// Edited treads are told apart from treads as built by what they hold, also once saved: what a
// save or a transfer changes by itself (the time, the picture, the transfer mark) is no edit, a
// change of a shape is; treads without their digest may hold edits and count as edited.
TEST_F(Companion, TreadsSavedWithAnEditAreToldApartFromTreadsAsBuilt)
{
    solution.setTreadsModel(stamped());
    ASSERT_TRUE(solution.storeTreadsModel().ok);
    // Reads the treads file from disk, so that the answers rest on what was saved and not on the
    // object in memory. A failed load is reported and gives null.
    auto reread = [this] {
        auto loaded = TqnSD::loadMsrDataModel(QFileInfo(companionPath()));
        EXPECT_TRUE(loaded.ok()) << loaded.message().toStdString();
        return loaded.ok() ? std::move(loaded).value() : nullptr;
    };
    std::unique_ptr<TqnSD::MsrDataModel> saved = reread();
    ASSERT_NE(saved, nullptr);
    EXPECT_FALSE(StairsSolution::treadsEdited(*saved));

    // Time, picture and transfer mark are left out of the digest, so changing them and saving must
    // not turn the treads into edited ones.
    saved->setDateModified(1700000000);
    saved->preview().data = { 1, 2, 3 };
    saved->preview().format = "png";
    saved->setTransferred(true);
    ASSERT_TRUE(TqnSD::storeMsrDataModel(*saved, companionPath()).ok());
    EXPECT_FALSE(StairsSolution::treadsEdited(*reread())) << "saved again as it was";

    // Unsaved edits count as they are made.
    saved->markChanged();
    EXPECT_TRUE(StairsSolution::treadsEdited(*saved));
    // Another layer changes what the digest covers, while the stored digest still describes the
    // model without it.
    ASSERT_NE(saved->layers().addLayer(u"Tread 2"), nullptr);
    ASSERT_TRUE(TqnSD::storeMsrDataModelFile(*saved, companionPath()).ok());
    std::unique_ptr<TqnSD::MsrDataModel> edited = reread();
    ASSERT_NE(edited, nullptr);
    // A model just loaded carries no modified mark, so the digest is what gives the saved edit
    // away.
    EXPECT_FALSE(edited->isModified());
    EXPECT_TRUE(StairsSolution::treadsEdited(*edited)) << "an edit saved";

    TqnSD::MsrDataModel older(u"TQ-0001", 0, false);
    // Without a digest nothing proves that the treads are as built, and the cautious answer is
    // "edited".
    EXPECT_TRUE(StairsSolution::treadsEdited(older));
    (void)older.layers().addLayer(u"Tread 1");
    // Stamped after the layer was added, so the digest covers it, and cleared so that the mark
    // does not decide the answer.
    solution.stampTreadsModel(older);
    older.clearModified();
    EXPECT_FALSE(StairsSolution::treadsEdited(older));
    // An empty digest counts like a missing one. The mark is cleared once more, or the change of
    // the attribute could itself be the reason.
    ASSERT_TRUE(older.attrList()->set(u"stairsTreadsDigest", u""));
    older.clearModified();
    EXPECT_TRUE(StairsSolution::treadsEdited(older));
}

// The digest is kept with the treads, not shown with their information.
TEST_F(Companion, TheDigestIsHidden)
{
    std::unique_ptr<TqnSD::MsrDataModel> treads = stamped();
    // The attribute must exist before its definition is read; -1 would be no valid index.
    const int32_t index = treads->attrList()->definitions().indexOf(u"stairsTreadsDigest");
    ASSERT_GE(index, 0);
    EXPECT_FALSE(treads->attrList()->definitions()[index].isVisible());
    // The digest is kept as a text of 64 characters.
    EXPECT_EQ(QString::fromUtf16(treads->attrList()->getString(index)).size(), 64);
    EXPECT_TRUE(
        treads->attrList()->definitions()[treads->attrList()->definitions().indexOf(u"stairsModCount")].isVisible());
}

// A change of the staircase that reshapes its stone leaves treads as built behind and keeps
// edited ones until the build is agreed to; either way the treads kept in a file no longer match
// (the staircase's counter moved on), also once the program is started again.
TEST_F(Companion, AReshapedStaircaseLeavesItsTreadsBehind)
{
    // The treads are stored as well as held, to check below that the file also goes stale.
    solution.setTreadsModel(stamped());
    ASSERT_TRUE(solution.storeTreadsModel().ok);
    FieldModes::StairsParameter& margin = solution.parameters()[StairsParameters::CornerMargin];
    // Any value other than the old one will do; adding 5 makes sure that it is one.
    margin.setValue(margin.value() + 5.0);
    solution.treadsNoLongerMatch();
    EXPECT_EQ(solution.treadsModel(), nullptr);
    // The counter went from 7 to 8. This is what reaches the treads in the file, whose stamp still
    // says 7.
    EXPECT_EQ(QString::fromUtf16(model->attrList()->getString(u"stairsModCount")), QStringLiteral("8"));
    StairsSolution reopened;
    ASSERT_TRUE(reopened.fitStairs(model.get()).ok);
    // The outdated file is still found and loaded; it is up to the comparison to turn it down.
    ASSERT_NE(reopened.treadsModel(), nullptr);
    EXPECT_FALSE(reopened.treadsModelMatches(*reopened.treadsModel()));

    std::unique_ptr<TqnSD::MsrDataModel> edited = stamped();
    edited->markChanged();
    // The address is noted before the model is moved away, to check that the very same model is
    // kept and not a rebuilt one.
    TqnSD::MsrDataModel* held = edited.get();
    solution.setTreadsModel(std::move(edited));
    solution.treadsNoLongerMatch();
    EXPECT_EQ(solution.treadsModel(), held);
    // Edited work is not thrown away without a word: the treads stay and are marked as outdated.
    EXPECT_TRUE(solution.treadsOutdated());
}

// A value edited and typed back as it was leaves the staircase as its treads were built: they
// still match, held or kept in their file, the next day too; a change of what was measured in
// between, or a value left changed, does not.
TEST_F(Companion, ValuesTypedBackLeaveTheTreadsMatching)
{
    // at(1) is the second step; its first value is kept to be typed back later.
    const double going = solution.steps.at(1).going;
    // Follows an edit through all its places: the step table, the parameter list, the attributes
    // of the measurement and then the notice that the treads may not match. Leaving one out would
    // let the places disagree.
    auto typeGoing = [&](double value) {
        solution.steps.at(1).going = value;
        solution.parameters().stepGoing.at(1) = value;
        solution.parameters().storeStepLists();
        solution.treadsNoLongerMatch();
    };
    // Stamped before the first edit, so it stands for the staircase with its first going.
    std::unique_ptr<TqnSD::MsrDataModel> treads = stamped();
    typeGoing(going + 10.0);
    EXPECT_FALSE(solution.treadsModelMatches(*treads));
    typeGoing(going);
    // The edit in between must leave no trace: a counter that only ever went up would make these
    // treads stale although the staircase is the same again.
    EXPECT_TRUE(solution.treadsModelMatches(*treads));
    solution.setTreadsModel(std::move(treads));
    ASSERT_TRUE(solution.storeTreadsModel().ok);
    // The staircase is stored too, since the second solution below works from the files alone.
    ASSERT_TRUE(TqnSD::storeMsrDataModelFile(*model, stairsPath()).ok());
    StairsSolution nextDay;
    // The measurement is read again from its file, so nothing remembered in memory can help the
    // comparison.
    std::unique_ptr<TqnSD::MsrDataModel> reread = std::move(TqnSD::loadMsrDataModel(QFileInfo(stairsPath()))).value();
    ASSERT_TRUE(nextDay.fitStairs(reread.get()).ok);
    ASSERT_NE(nextDay.treadsModel(), nullptr);
    EXPECT_TRUE(nextDay.treadsModelMatches(*nextDay.treadsModel()));

    // Measured again between the two edits: the staircase is not the one of the treads.
    std::unique_ptr<TqnSD::MsrDataModel> before = stamped();
    typeGoing(going + 10.0);
    // A change of the measurement itself falls between the two edits. Typing the going back undoes
    // the edit, but it must not take this step of the counter back with it.
    FieldModes::incrementStairsModCount(*model);
    typeGoing(going);
    EXPECT_FALSE(solution.treadsModelMatches(*before));
    // A value left changed.
    std::unique_ptr<TqnSD::MsrDataModel> again = stamped();
    typeGoing(going + 10.0);
    EXPECT_FALSE(solution.treadsModelMatches(*again));
}

TEST_F(Companion, ADamagedCompanionFileIsNotTaken)
{
    // No bytes at all, a text that is no measurement, and a longer run of bytes without meaning.
    const QByteArray damaged[] = { QByteArray(), QByteArray("not a measurement"), QByteArray(4096, '\xff') };
    for (const QByteArray& bytes : damaged) {
        // The damaged file is written before the fit, because that is when it is looked for.
        QFile file(companionPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        file.close();
        StairsSolution reopened;
        // A file that does not load must not spoil the fit: the staircase is there, just without
        // treads.
        ASSERT_TRUE(reopened.fitStairs(model.get()).ok);
        EXPECT_EQ(reopened.treadsModel(), nullptr);
    }
}

// The stairs and treads files the device holds (relative to its project folder: the project
// under "new" or the transferred one under "inTransfer"), and where the treads model goes; ""
// when nowhere.
struct CompanionPlaceRow {
    // The name becomes part of the test's name, so it holds letters only.
    const char* name;
    std::vector<const char*> files;
    const char* expected;
};

// Takes the saved staircase of the fixture and adds one row of files as the parameter.
class CompanionPlace : public Companion, public testing::WithParamInterface<CompanionPlaceRow> { };

TEST_P(CompanionPlace, IsBesideTheStairsFileUnlessTheProjectKeepsTreadsAlready)
{
    const CompanionPlaceRow& row = GetParam();
    // The fixture has stored the stairs file under "new"; it is removed so that the device holds
    // the files of the row and no others.
    ASSERT_TRUE(QFile::remove(stairsPath()));
    const QDir device(projects);
    for (const char* file : row.files) {
        // The folder has to exist before a file can be stored in it. All files get the content of
        // the staircase, the treads file too: for the path it matters where they lie.
        ASSERT_TRUE(device.mkpath(QFileInfo(device.filePath(QLatin1String(file))).path()));
        ASSERT_TRUE(TqnSD::storeMsrDataModelFile(*model, device.filePath(QLatin1String(file))).ok());
    }
    const QString expected = *row.expected ? device.filePath(QLatin1String(row.expected)) : QString();
    // The path follows from the project, the name and the files found, without any treads model
    // being held.
    EXPECT_EQ(StairsSolution::treadsModelPath(*model), expected);
    solution.setTreadsModel(stamped());
    const FieldModes::StairsOutcome stored = solution.storeTreadsModel();
    // Storing succeeds exactly where there is a path to store to; otherwise the user gets the
    // reason as a text.
    EXPECT_EQ(stored.ok, !expected.isEmpty());
    if (expected.isEmpty()) {
        EXPECT_EQ(stored.text, QStringLiteral("The measurement has no project folder to keep its treads in."));
        return;
    }
    // Taken up again, the staircase finds the treads it keeps and may use them.
    StairsSolution reopened;
    // What was written to this path must be found again by the same rule, or the treads would be
    // built anew after each opening.
    ASSERT_TRUE(reopened.fitStairs(model.get()).ok);
    ASSERT_NE(reopened.treadsModel(), nullptr);
    EXPECT_TRUE(reopened.treadsModelMatches(*reopened.treadsModel()));
}

// Files under "new" go before those under "inTransfer", and treads already kept under "new" stay
// there even when the stairs file lies only in the transfer folder. A stairs file outside both
// folders, or none, gives no path.
INSTANTIATE_TEST_SUITE_P(Rows, CompanionPlace,
    testing::Values(CompanionPlaceRow { "New", { "new/Job/Hall.tqn8" }, "new/Job/Hall_treads.tqn8" },
        CompanionPlaceRow { "Transferred", { "inTransfer/Job/Hall.tqn8" }, "inTransfer/Job/Hall_treads.tqn8" },
        CompanionPlaceRow { "SavedAgainAfterTheTransfer", { "inTransfer/Job/Hall.tqn8", "new/Job/Hall.tqn8" },
            "new/Job/Hall_treads.tqn8" },
        CompanionPlaceRow { "TreadsEditedIntoNew", { "inTransfer/Job/Hall.tqn8", "new/Job/Hall_treads.tqn8" },
            "new/Job/Hall_treads.tqn8" },
        CompanionPlaceRow { "NotInTheProjectsRoot", { "Job/Hall.tqn8" }, "" },
        CompanionPlaceRow { "NeverSaved", {}, "" }),
    [](const testing::TestParamInfo<CompanionPlaceRow>& row) { return std::string(row.param.name); });

TEST_F(Companion, NoCompanionWithoutAPlainProjectAndName)
{
    // The names are fine here, but the solution holds no treads model yet, so there is nothing to
    // store.
    EXPECT_FALSE(solution.storeTreadsModel().ok);
    // Control characters, a line break, a parent folder and a slash: as parts of a path they could
    // name another place or no valid file. Either of the two names is enough to rule the path out.
    const std::pair<const char16_t*, const char16_t*> rows[] = { { u"Job", u"Ha\u0001ll" }, { u"J\nob", u"Hall" },
        { u"Job", u"Hall\u007f" }, { u"..", u"Hall" }, { u"Job", u"a/b" } };
    for (const auto& [project, name] : rows) {
        model->setProject(project);
        model->setName(name);
        EXPECT_TRUE(StairsSolution::treadsModelPath(*model).isEmpty()) << QString::fromUtf16(name).toStdString();
    }
    // Now a model is held, so the refusal can only come from the last pair of names.
    solution.setTreadsModel(stamped());
    EXPECT_FALSE(solution.storeTreadsModel().ok);
    EXPECT_FALSE(QFile::exists(companionPath()));
}

} // namespace stairs_finish_test
} // namespace

namespace {
namespace stairs_treads_test {

using FieldModes::StairsParameters;
using FieldModes::StairsSolution;
using StairsTest::Staircase;

// The shoelace area of the polygon through the element end points (lines only).
double polygonArea(Ulv::Contour& c)
{
    // The start point of each element is enough, as in a closed outline the end of one is the
    // start of the next. Elements that are null are passed over.
    std::vector<Ulv::Vec3> points;
    for (auto it = c.begin(); !it.atEnd(); it.next())
        if (it->get() != nullptr)
            points.push_back((*it)->getStartPnt());
    double sum = 0.0;
    // The index wraps around, so the last point is joined to the first. With no points the loop
    // does not run and the area is 0.
    for (std::size_t k = 0; k < points.size(); ++k) {
        const Ulv::Vec3& a = points[k];
        const Ulv::Vec3& b = points[(k + 1) % points.size()];
        sum += a.x * b.y - b.x * a.y;
    }
    // The sign of the sum depends on the direction of travel, which the tests do not care about.
    return std::abs(sum) / 2.0;
}

// Gives null when the layer, its first polyline or the contour is missing, so a test can check one
// pointer for all three. The contour belongs to the model: it must not be used after the treads
// model has been replaced.
Ulv::Contour* firstContour(TqnSD::MsrDataModel& model, const char16_t* layer)
{
    TqnSD::MsrLayer* l = model.findLayer(layer);
    TqnSD::MsrPoly* p = l != nullptr ? l->polyAt(0) : nullptr;
    return p != nullptr ? p->contour() : nullptr;
}

// A fitted staircase of four uneven steps for building treads and risers. The description of the
// staircase is kept next to the model, because the tests work out the expected positions from it.
class Treads : public ::testing::Test {
protected:
    void SetUp() override
    {
        QSettings().clear();
        s.steps = 4;
        s.irregularity = 6.0;
        model = StairsTest::buildStaircase(s);
        model->setName(u"Hall");
        ASSERT_TRUE(solution.fitStairs(model.get()).ok);
        // Notices are collected as "title|text" and not shown, so a test can compare title and
        // wording in one go, or check that nothing was said.
        solution.setNotice(
            [this](const QString& title, const QString& text) { notices << title + QLatin1Char('|') + text; });
    }
    void TearDown() override { QSettings().clear(); }

    Staircase s;
    std::unique_ptr<TqnSD::MsrDataModel> model;
    StairsSolution solution;
    QStringList notices;
};

TEST_F(Treads, OutlinesCloseBetweenNoseBackAndSideOffsets)
{
    struct Row {
        double position;
        double sideA;
        double sideB;
    };
    // Both riser positions, without side offsets and with them. A positive offset widens the tread
    // on its side and a negative one narrows it: 15 and -10 make it 5 wider.
    const Row rows[] = { { 0, 0, 0 }, { 1, 0, 0 }, { 0, 15, -10 }, { 1, 8, 12 } };
    for (const Row& row : rows) {
        // Dropping the model makes sure that the row is built and not answered with the treads of
        // the row before.
        solution.setTreadsModel(nullptr);
        solution.parameters()[StairsParameters::RiserPosition].setValue(row.position);
        solution.parameters()[StairsParameters::TreadSideAOffset].setValue(row.sideA);
        solution.parameters()[StairsParameters::TreadSideBOffset].setValue(row.sideB);
        // The riser gets the two offsets with the sides exchanged. The sum stays the same, so its
        // length can be checked with the same formula.
        solution.parameters()[StairsParameters::RiserSideAOffset].setValue(row.sideB);
        solution.parameters()[StairsParameters::RiserSideBOffset].setValue(row.sideA);
        ASSERT_TRUE(solution.buildTreadsAndRisers());
        EXPECT_TRUE(notices.isEmpty()) << notices.join(QLatin1Char('\n')).toStdString();
        TqnSD::MsrDataModel* treads = solution.treadsModel();
        ASSERT_NE(treads, nullptr);
        EXPECT_EQ(QString::fromUtf16(treads->name()), QStringLiteral("Hall_treads"));
        // Four steps give 4 risers and 3 treads, 7 layers in all: the last step has no tread of
        // its own.
        EXPECT_EQ(treads->layers().count(), 2 * s.steps - 1);
        const double nose = solution.parameters().value(StairsParameters::NosingExtent);
        const double corner = solution.parameters().value(StairsParameters::CornerMargin);
        for (int g = 0; g < s.steps; ++g) {
            const FieldModes::StairsStep& step = solution.steps[static_cast<std::size_t>(g)];
            const QString number = QString::number(g + 1);
            if (g + 1 < s.steps) {
                // The text lives in a temporary string that ends with this statement, so its
                // pointer is used inside the call and not kept.
                Ulv::Contour* outline = firstContour(
                    *treads, reinterpret_cast<const char16_t*>(QStringLiteral("Tread %1").arg(number).utf16()));
                ASSERT_NE(outline, nullptr) << g;
                EXPECT_TRUE(outline->isClosed()) << g;
                const FieldModes::StairsStep& next = solution.steps[static_cast<std::size_t>(g + 1)];
                // From the front of the step the nose lies further out by the riser's margin, its
                // thickness and the nosing.
                const double noseY = s.frontY(g) - step.riserMargin - step.riserThickness - nose;
                // The back line depends on the riser position: at 1 the tread ends at the outer
                // face of the next riser, at 0 it goes on until the corner margin before the next
                // front.
                const double backY
                    = s.frontY(g + 1) - (row.position > 0.5 ? next.riserMargin + next.riserThickness : corner);
                const double expected = (s.width + row.sideA + row.sideB) * (backY - noseY);
                // The outline is a rectangle, so its width times its depth is the exact area. A
                // missing side or a wrong offset would show here.
                EXPECT_NEAR(polygonArea(*outline), expected, 1e-3) << g;
                // The contour's own area must agree with the one from the corners; its sign
                // depends on the direction of the outline.
                EXPECT_NEAR(std::abs(outline->area()), expected, 1e-3) << g;
            }
            Ulv::Contour* riser = firstContour(
                *treads, reinterpret_cast<const char16_t*>(QStringLiteral("Riser %1").arg(number).utf16()));
            ASSERT_NE(riser, nullptr) << g;
            EXPECT_NEAR(riser->planLength(), s.width + row.sideA + row.sideB, 1e-6) << g;
            // The riser is drawn along its outer face, margin and thickness in front of the step,
            // without the nosing.
            EXPECT_NEAR(riser->startPoint().y, s.frontY(g) - step.riserMargin - step.riserThickness, 1e-6) << g;
            // The measurement keeps no shape.
            EXPECT_EQ(step.treadLayer->polyAt(0)->contour(), nullptr);
            EXPECT_EQ(step.riserLayer->polyAt(0)->contour(), nullptr);
        }
        // A build has to leave its own stamp; otherwise the next build would throw these treads
        // away.
        EXPECT_TRUE(solution.treadsModelMatches(*treads));
    }
}

TEST_F(Treads, AMatchingModelIsKeptAndAChangedSettingRebuilds)
{
    ASSERT_TRUE(solution.buildTreadsAndRisers());
    const TqnSD::MsrDataModel* first = solution.treadsModel();
    // The second build has nothing to do: it succeeds and keeps the same object, which the
    // comparison of the addresses shows.
    ASSERT_TRUE(solution.buildTreadsAndRisers());
    EXPECT_EQ(solution.treadsModel(), first);
    QSettings().setValue(QLatin1String(Field::Keys::kStairsGenerateRiserSketches), false);
    // The setting no longer fits the stamp, so after the new fit the build may not hand back the
    // old treads.
    ASSERT_TRUE(solution.fitStairs(model.get()).ok);
    ASSERT_TRUE(solution.buildTreadsAndRisers());
    ASSERT_NE(solution.treadsModel(), nullptr);
    // No risers: the n - 1 treads only.
    EXPECT_EQ(solution.treadsModel()->layers().count(), s.steps - 1);
    EXPECT_EQ(firstContour(*solution.treadsModel(), u"Riser 1"), nullptr);
}

TEST_F(Treads, RefusalsAreToldAndBuildNothing)
{
    // A side wall without its line: no step meets both sides.
    TqnSD::MsrDataModel copy(*model);
    copy.setName(u"Hall");
    StairsSolution other;
    ASSERT_TRUE(other.fitStairs(&copy).ok);
    QStringList told;
    other.setNotice([&](const QString& title, const QString& text) { told << title + QLatin1Char('|') + text; });
    // Removed after the fit, which still needs the wall; the refusal then comes from the build.
    copy.findLayer(u"Stairs Side B")->polyAt(0)->setContour(nullptr, false);
    EXPECT_FALSE(other.buildTreadsAndRisers());
    EXPECT_EQ(told,
        QStringList { QStringLiteral("Cannot build stairs|Cannot find a step that intersects with both sides.") });
    // A refused build leaves no half-made treads model behind.
    EXPECT_EQ(other.treadsModel(), nullptr);

    // A single step is refused with a word, like the other refusals.
    solution.steps.resize(1);
    // Cutting the step table is enough; the measurement keeps its four steps. With one step there
    // is no next front for a tread to end at.
    EXPECT_FALSE(solution.buildTreadsAndRisers());
    EXPECT_EQ(notices, QStringList { QStringLiteral("Cannot build stairs|Only 1 step") });
    EXPECT_EQ(solution.treadsModel(), nullptr);
}

// ---- the tread front profile

Tqn::LibraryId profileId(int32_t item)
{
    // The library part is the same for all identities made here, so two of them differ only in the
    // item.
    Tqn::LibraryId id;
    id.library.fill(9);
    id.item = item;
    return id;
}

// A library file holding one profile (red), made the process's library.
void useProfileLibrary(const QString& file, const Tqn::LibraryId& id, const QString& name)
{
    {
        // The inner block ends before the library is activated, so the connection that wrote the
        // file is closed by then.
        std::unique_ptr<Tqn::SqlConnection> c = Tqn::openSqliteDatabase(file);
        Tqn::DatabaseInfoTable info(*c, QStringLiteral("metaData"), 2, 2);
        info.writeVersions();
        Tqn::PropertyTable profiles(*c, QStringLiteral("profiles"), QStringLiteral("profileFields"));
        namespace PT = Tqn::PropertyType;
        // The fields 1, 103 and 104 become the columns "_1", "_103" and "_104" filled below. A
        // failed check leaves just this helper: the failure is recorded, but the calling test goes
        // on.
        ASSERT_TRUE(profiles.setFields({ Tqn::PropertyInfo { "", 1, PT::Text },
            Tqn::PropertyInfo { "", 103, PT::Color }, Tqn::PropertyInfo { "", 104, PT::Data } }));
        Tqn::ProfileStyle style;
        style.lineWidth = 5;
        Tqn::RecordValues values;
        values.insert(QStringLiteral("id"), id.toByteArray());
        values.insert(QStringLiteral("_1"), name);
        // Color and style are turned into the form in which the table stores them; the tests later
        // expect them back as red and a width of 5.
        values.insert(QStringLiteral("_103"), Tqn::variantToSqlValue(QColor(Qt::red), PT::Color));
        values.insert(QStringLiteral("_104"), Tqn::profileStyleToBytes(style));
        ASSERT_TRUE(profiles.insertRecord(values).isValid());
    }
    // Replaces the library of the whole process, which is why the fixture using this has to put it
    // back.
    Tqn::Library::replaceActiveLibrary(file, QString(), {});
    ASSERT_TRUE(Tqn::Library::activeLibrary());
}

const TqnSD::MsrCtProfile* profileOf(const TqnSD::MsrDataModel& model, const Tqn::LibraryId& id)
{
    // An entry may come without a shape, so that is checked before the identity is compared. The
    // result points into the model's list and ends with the model.
    const TqnSD::MsrCtProfileList& list = model.getCtProfileList();
    for (int32_t k = 0; k < list.count(); ++k)
        if (list.get(k).shape() != nullptr && list.get(k).shape()->id == id)
            return &list.get(k);
    return nullptr;
}

QString layerName(const TqnSD::MsrDataModel& model, int32_t index)
{
    // A link may name a layer that is not there; an index out of range gives an empty name and not
    // an access beyond the list.
    if (index < 0 || index >= model.layers().count())
        return {};
    const char16_t* name = model.layers()[index].objectName();
    return QString::fromUtf16(name ? name : u"");
}

// Adds a front profile to the treads fixture. A profile holds links to elements by layer, polyline
// and element; the helpers check that the treads carry these links and that the measurement does
// not.
class TreadProfile : public Treads {
protected:
    void TearDown() override
    {
        // The active library belongs to the process and points at a file in a test's temporary
        // folder, so it is taken away before the rest is cleaned up.
        Tqn::Library::replaceActiveLibrary(QString(), QString(), {});
        FieldCore::resetProcessState();
        Treads::TearDown();
    }
    static void chooseProfile(const QByteArray& setting)
    {
        // The setting is stored as it comes, without a check, so that a test can also choose a
        // value that is no identity.
        QSettings().setValue(QLatin1String(Field::Keys::kStairsFrontProfile), setting);
    }
    // Every tread of the treads model carries the profile on exactly its nose: one link per
    // tread, on its outline, as long as the nose line.
    void expectNosesLinked(const TqnSD::MsrCtProfile& profile, TqnSD::MsrDataModel& treads)
    {
        // The lengths are summed for each tread, so a nose covered in part or linked twice shows
        // as a wrong total.
        std::map<QString, double> linked;
        for (int32_t k = 0; k < profile.elementCount(); ++k) {
            const TqnSD::MsrCtProfileElem& e = profile.element(k);
            // The index counts in the treads model's own layers; the same number would mean
            // another layer in the measurement.
            const QString name = layerName(treads, e.layerIdx());
            EXPECT_TRUE(name.startsWith(QStringLiteral("Tread "))) << name.toStdString();
            EXPECT_EQ(e.polyIdx(), 0);
            Ulv::Contour* outline = treads.layers()[e.layerIdx()].polyAt(0)->contour();
            ASSERT_NE(outline, nullptr);
            bool onOutline = false;
            // The link must fit an element that the outline really has, not just lie on a layer
            // with the right name.
            for (auto it = outline->begin(); !it.atEnd(); it.next())
                onOutline = onOutline || (it->get() != nullptr && e.matches(**it));
            EXPECT_TRUE(onOutline) << name.toStdString();
            ASSERT_NE(e.beginPoint(), nullptr);
            ASSERT_NE(e.endPoint(), nullptr);
            // The noses are straight here: the element's chord is its length.
            linked[name] += std::hypot(e.endPoint()->x - e.beginPoint()->x, e.endPoint()->y - e.beginPoint()->y);
        }
        // With four steps there are three treads, and none of them may be without a link.
        ASSERT_EQ(linked.size(), static_cast<std::size_t>(s.steps - 1));
        // From side to side: the whole nose and nothing of the back line or the side ends.
        for (const auto& [name, length] : linked)
            EXPECT_NEAR(length, s.width, 1e-6) << name.toStdString();
    }
    // The measurement keeps no link to a tread layer: its shapes are gone.
    void expectNoTreadLinks(const TqnSD::MsrDataModel& m)
    {
        // Goes through all profiles and not just the chosen one, as a stray link could sit on any
        // of them.
        const TqnSD::MsrCtProfileList& list = m.getCtProfileList();
        for (int32_t p = 0; p < list.count(); ++p)
            for (int32_t k = 0; k < list.get(p).elementCount(); ++k)
                EXPECT_FALSE(layerName(m, list.get(p).element(k).layerIdx()).startsWith(QStringLiteral("Tread ")));
    }
};

TEST_F(TreadProfile, TheMeasurementsOwnProfileIsLinkedToEveryNose)
{
    Tqn::Profile record;
    record.id = profileId(4);
    record.name = "Bullnose";
    TqnSD::MsrCtProfileList& list = model->getCtProfileList();
    // The measurement already has the profile itself, so no library is needed in this test. The
    // list gets the new object as a raw pointer.
    list.append(new TqnSD::MsrCtProfile(&list, &record));
    // The templater's own use of the profile elsewhere in the measurement: the wall of side A.
    int32_t sideA = -1;
    // The link names its layer by index, so the index of the wall is looked up by name first.
    for (int32_t l = 0; l < model->layers().count(); ++l)
        if (layerName(*model, l) == QStringLiteral("Stairs Side A"))
            sideA = l;
    ASSERT_GE(sideA, 0);
    // The iterator gives a pointer to the element, hence the double dereference for the first
    // element of the wall.
    const Ulv::Elem& wall = **model->layers()[sideA].polyAt(0)->contour()->begin();
    ASSERT_TRUE(list.get(0).addElement(sideA, 0, wall));
    chooseProfile(record.id.toByteArray());
    // SetUp fitted the staircase before the profile was chosen, so it is fitted again with the new
    // setting.
    ASSERT_TRUE(solution.fitStairs(model.get()).ok);
    ASSERT_TRUE(solution.buildTreadsAndRisers());
    EXPECT_TRUE(notices.isEmpty()) << notices.join(QLatin1Char('\n')).toStdString();
    TqnSD::MsrDataModel* treads = solution.treadsModel();
    ASSERT_NE(treads, nullptr);
    // The profile was found in the measurement by its identity; a second entry would mean that it
    // was added again.
    EXPECT_EQ(model->getCtProfileList().count(), 1);
    const TqnSD::MsrCtProfile* profile = profileOf(*treads, record.id);
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(treads->getCtProfileList().count(), 1);
    // The wall's link stays with the measurement and only there (the treads have no walls).
    EXPECT_EQ(model->getCtProfileList().get(0).indexOf(sideA, 0, wall), 0);
    // Still just the link to the wall: building the noses must neither remove the templater's own
    // link nor add to it.
    EXPECT_EQ(model->getCtProfileList().get(0).elementCount(), 1);
    expectNosesLinked(*profile, *treads);
    expectNoTreadLinks(*model);
    // The stamp names the profile, so the same choice reuses the model.
    EXPECT_TRUE(solution.treadsModelMatches(*treads));
}

TEST_F(TreadProfile, ALibraryProfileIsAppendedOnceAndCarriedByTheTreads)
{
    TqnTest::TempDir dir;
    // The measurement has no profile of its own here, so item 17 has to come from the library.
    useProfileLibrary(
        QString::fromStdString(dir.file("Profiles.tqnctlib").string()), profileId(17), QStringLiteral("Ogee"));
    chooseProfile(profileId(17).toByteArray());
    ASSERT_TRUE(solution.fitStairs(model.get()).ok);
    ASSERT_TRUE(solution.buildTreadsAndRisers());
    // The build adds the library's profile to the measurement, with name, color and line width,
    // but without links to treads.
    const TqnSD::MsrCtProfile* inMeasurement = profileOf(*model, profileId(17));
    ASSERT_NE(inMeasurement, nullptr);
    EXPECT_EQ(inMeasurement->shape()->name, "Ogee");
    EXPECT_EQ(inMeasurement->color(), 0xFF0000u);
    EXPECT_EQ(inMeasurement->lineWidth(), 5);
    expectNoTreadLinks(*model);
    TqnSD::MsrDataModel* treads = solution.treadsModel();
    ASSERT_NE(treads, nullptr);
    const TqnSD::MsrCtProfile* carried = profileOf(*treads, profileId(17));
    ASSERT_NE(carried, nullptr);
    expectNosesLinked(*carried, *treads);

    // Built again (the counter moved): the measurement's profile is found, not made twice.
    solution.setTreadsModel(nullptr);
    // The measurement now holds the profile from the first build, and the second build must find
    // that one: the count stays at 1.
    ASSERT_TRUE(solution.buildTreadsAndRisers());
    EXPECT_EQ(model->getCtProfileList().count(), 1);
    ASSERT_NE(solution.treadsModel(), nullptr);
    const TqnSD::MsrCtProfile* again = profileOf(*solution.treadsModel(), profileId(17));
    ASSERT_NE(again, nullptr);
    expectNosesLinked(*again, *solution.treadsModel());

    // The links survive the companion file: opened again, the treads still carry the profile.
    const QString projects = QString::fromStdString(dir.path().string());
    ASSERT_TRUE(QDir(projects).mkpath(QStringLiteral("new/Villa")));
    FieldCore::setDeviceBaseFolders({ [projects] { return projects; }, [projects] { return projects; } });
    // Project and name decide where the files lie, so they are set before both models are stored:
    // "Villa" and "Stairs" lead to new/Villa/Stairs_treads.tqn8.
    model->setProject(u"Villa");
    model->setName(u"Stairs");
    ASSERT_TRUE(
        TqnSD::storeMsrDataModelFile(*model, QDir(projects).filePath(QStringLiteral("new/Villa/Stairs.tqn8"))).ok());
    ASSERT_TRUE(solution.storeTreadsModel().ok);
    EXPECT_TRUE(QFile::exists(QDir(projects).filePath(QStringLiteral("new/Villa/Stairs_treads.tqn8"))));
    StairsSolution reopened;
    ASSERT_TRUE(reopened.fitStairs(model.get()).ok);
    ASSERT_NE(reopened.treadsModel(), nullptr);
    EXPECT_TRUE(reopened.treadsModelMatches(*reopened.treadsModel()));
    // Looked up by identity in the loaded model, whose profiles and layers are all new objects.
    const TqnSD::MsrCtProfile* loaded = profileOf(*reopened.treadsModel(), profileId(17));
    ASSERT_NE(loaded, nullptr);
    expectNosesLinked(*loaded, *reopened.treadsModel());
}

TEST_F(TreadProfile, NoProfileWithoutAnItemTheLibraryHolds)
{
    TqnTest::TempDir dir;
    useProfileLibrary(
        QString::fromStdString(dir.file("Profiles.tqnctlib").string()), profileId(17), QStringLiteral("Ogee"));
    // An item the library lacks, a value that is no identity, and the all-zero identity.
    const QByteArray settings[] = { profileId(18).toByteArray(), QByteArray("short"), Tqn::LibraryId {}.toByteArray() };
    for (const QByteArray& setting : settings) {
        chooseProfile(setting);
        solution.setTreadsModel(nullptr);
        ASSERT_TRUE(solution.fitStairs(model.get()).ok);
        // A profile that cannot be found is no reason to refuse: the treads are built without one.
        ASSERT_TRUE(solution.buildTreadsAndRisers()) << setting.toHex().toStdString();
        EXPECT_EQ(model->getCtProfileList().count(), 0) << setting.toHex().toStdString();
        ASSERT_NE(solution.treadsModel(), nullptr);
        EXPECT_EQ(solution.treadsModel()->getCtProfileList().count(), 0);
        // The full set of 4 risers and 3 treads is there, so the profile is the only thing left
        // out.
        EXPECT_EQ(solution.treadsModel()->layers().count(), 2 * s.steps - 1);
    }
}

// ---- shapes that cannot be completed

TEST_F(Treads, ANoseEndingInAnArcShortOfSideBGetsStraightEndsAndIsReported)
{
    // Step 2's front turns away in an arc 200 mm before side B: its nose cannot be carried on to
    // the wall, and neither can its riser faces nor the back line of the tread below, which
    // follows that front.
    const double y = s.frontY(1);
    // Index 1 is step 2. The new front is straight up to x = 700 and then makes a quarter turn of
    // radius 100 around (700, y + 100), away from the wall.
    auto front = std::make_unique<Ulv::Contour>();
    front->appendElement(Ulv::Elem_Line(Ulv::Vec3(0, y, 0), Ulv::Vec3(700, y, 0)));
    front->appendElement(
        Ulv::Elem_Arc(Ulv::Vec3(700, y, 0), Ulv::Vec3(800, y + 100, 0), Ulv::Vec2(700, y + 100), true));
    model->findLayer(u"Step 2 front")->polyAt(0)->setContour(front.release(), false);
    // The step table was made from the old front, so the staircase is fitted again before
    // building.
    ASSERT_TRUE(solution.fitStairs(model.get()).ok);
    ASSERT_TRUE(solution.buildTreadsAndRisers());

    // The marks count from 0 and the notice from 1: riser mark 1 is "Riser(s) 2", and tread marks
    // 0 and 1 are "Tread(s) 1, 2".
    EXPECT_EQ(solution.buildMarks().riser, std::vector<int64_t> { 1 });
    EXPECT_EQ(solution.buildMarks().treadExtension, (std::vector<int64_t> { 0, 1 }));
    // The outlines could be closed, so nothing is marked as a failed shape, only as not reaching
    // both sides.
    EXPECT_TRUE(solution.buildMarks().treadShape.empty());
    EXPECT_EQ(notices,
        QStringList { QStringLiteral("Model failed|Riser(s) 2 cannot be extended to both sides.\n"
                                     "Tread(s) 1, 2 cannot be extended to both sides.\n"
                                     "Press 'Finish' to manually alter the shapes.") });

    // The incomplete tread is kept for manual correction: still closed, its arc kept, and the
    // side B end a straight element from the nose's arc end to the back line on the wall.
    TqnSD::MsrDataModel* treads = solution.treadsModel();
    ASSERT_NE(treads, nullptr);
    Ulv::Contour* outline = firstContour(*treads, u"Tread 2");
    ASSERT_NE(outline, nullptr);
    EXPECT_TRUE(outline->isClosed());
    // The back line of tread 2 follows the straight front of step 3, so the one arc that can
    // appear is that of its nose.
    int arcs = 0;
    bool straightEndB = false;
    const FieldModes::StairsStep& step = solution.steps[1];
    // The distance by which the nose lies outside the front; it is added to the radius of the arc.
    const double nose
        = step.riserMargin + step.riserThickness + solution.parameters().value(StairsParameters::NosingExtent);
    for (auto it = outline->begin(); !it.atEnd(); it.next()) {
        const Ulv::Elem* e = it->get();
        ASSERT_NE(e, nullptr);
        arcs += e->isArc() ? 1 : 0;
        // The arc's end after the offset: radius 100 + nose around (700, y + 100).
        const Ulv::Vec3 arcEnd(800 + nose, y + 100, 0);
        // The direction of the outline is not fixed, so each element is tried both ways round:
        // from the arc's end to the wall and from the wall back.
        for (const auto& [a, b] :
            { std::pair(e->getStartPnt(), e->getEndPnt()), std::pair(e->getEndPnt(), e->getStartPnt()) })
            if (e->isLine() && std::hypot(a.x - arcEnd.x, a.y - arcEnd.y) < 1e-3 && std::abs(b.x - s.width) < 1e-3)
                straightEndB = true;
    }
    EXPECT_EQ(arcs, 1);
    EXPECT_TRUE(straightEndB);
    // The other treads are whole.
    for (const char16_t* name : { u"Tread 1", u"Tread 3" }) {
        // Tread 1 is closed as well, although it was reported: its back line follows the turned
        // front, and it too was completed for correction by hand.
        Ulv::Contour* other = firstContour(*treads, name);
        ASSERT_NE(other, nullptr);
        EXPECT_TRUE(other->isClosed());
    }
}

} // namespace stairs_treads_test
} // namespace
