// What comes before treads and risers are built: the legal limits of the design values, edited
// parameters brought into the step table, and whether a treads model built earlier is kept.

#include "modes/stairs/StairsSolution.h"

#include "StairsFixtures.h"

#include "core/ProcessState.h"
#include "library/FieldKeys.h"

#include "base/text/Units.h"

#include "measurement/MsrAttrList.h"
#include "measurement/MsrFile.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QSettings>
#include <QtTest/QSignalSpy>

#include <limits>

namespace {
namespace stairs_finish_test {

using FieldModes::StairsParameters;
using FieldModes::StairsSolution;
using StairsTest::Staircase;

class Finish : public ::testing::Test {
protected:
    void SetUp() override { QSettings().clear(); }
    void TearDown() override
    {
        QSettings().clear();
        Tqn::setCurrentUnitIndex(0);
        FieldCore::resetProcessState();
    }

    static void setLimit(const char* key, double value) { QSettings().setValue(QLatin1String(key), value); }
};

TEST_F(Finish, LimitViolationsNameTheBrokenLimit)
{
    namespace K = Field::Keys;
    struct Row {
        const char* what;
        std::vector<std::pair<const char*, double>> limits;
        int unit;
        QString expected;
    };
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
        QSettings().clear();
        StairsSolution solution;
        solution.parameters()[StairsParameters::Rise].setValue(210);
        solution.parameters()[StairsParameters::Going].setValue(220);
        for (const auto& [key, value] : row.limits)
            setLimit(key, value);
        Tqn::setCurrentUnitIndex(row.unit);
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
    solution.setLimitsQuestion([&](const QString& t, const QString&) {
        ++asked;
        title = t;
        return answer;
    });
    EXPECT_TRUE(solution.checkParameterLimits());
    EXPECT_EQ(asked, 0);

    setLimit(Field::Keys::kStairsMaxRise, 200);
    EXPECT_FALSE(solution.checkParameterLimits());
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(title, QStringLiteral("Illegal dimensions"));
    answer = true;
    EXPECT_TRUE(solution.checkParameterLimits());

    // Without fitting to the ideal staircase every limit may be broken.
    for (const char* key :
        { Field::Keys::kStairsMaxGoing, Field::Keys::kStairsMaxPitch, Field::Keys::kStairsMaxStride })
        setLimit(key, 0);
    QSettings().setValue(QLatin1String(Field::Keys::kStairsFitIdeal), false);
    asked = 0;
    EXPECT_TRUE(solution.limitViolations().isEmpty());
    EXPECT_TRUE(solution.checkParameterLimits());
    EXPECT_EQ(asked, 0);

    // Nobody to ask: a broken limit stops the caller.
    QSettings().setValue(QLatin1String(Field::Keys::kStairsFitIdeal), true);
    StairsSolution unasked;
    unasked.parameters()[StairsParameters::Rise].setValue(210);
    EXPECT_FALSE(unasked.checkParameterLimits());
}

class Applying : public Finish {
protected:
    void SetUp() override
    {
        Finish::SetUp();
        Staircase s;
        s.steps = 4;
        model = StairsTest::buildStaircase(s);
        ASSERT_TRUE(solution.fitStairs(model.get()).ok);
        treadSpy = std::make_unique<QSignalSpy>(&solution, &StairsSolution::treadMarginsChanged);
        riserSpy = std::make_unique<QSignalSpy>(&solution, &StairsSolution::riserMarginsChanged);
        solution.setTreadsModel(std::make_unique<TqnSD::MsrDataModel>(u"TQ-0001", 0, false));
    }

    std::vector<double> storedList(const char16_t* name) const
    {
        std::vector<double> list;
        FieldModes::readDoubleList(*model, name, list);
        return list;
    }

    std::unique_ptr<TqnSD::MsrDataModel> model;
    StairsSolution solution;
    std::unique_ptr<QSignalSpy> treadSpy;
    std::unique_ptr<QSignalSpy> riserSpy;
};

TEST_F(Applying, ANewGoingOverridesEveryStepsGoing)
{
    solution.steps[2].going = 250;
    solution.parameters().stepGoing[2] = 250;
    solution.parameters()[StairsParameters::Going].setValue(230);
    solution.storeStepAttributes();
    for (const FieldModes::StairsStep& step : solution.steps)
        EXPECT_DOUBLE_EQ(step.going, 230);
    EXPECT_EQ(storedList(u"stepGoing"), std::vector<double>(4, 230.0));
    EXPECT_EQ(riserSpy->count(), 1);
    EXPECT_EQ(treadSpy->count(), 0);
    EXPECT_EQ(solution.treadsModel(), nullptr);
    EXPECT_DOUBLE_EQ(solution.appliedParameters()[1], 230);
}

TEST_F(Applying, EachParameterMovesItsSideAndTheTreads)
{
    struct Row {
        int index;
        double value;
        int treadRuns;
        int riserRuns;
        bool treadsKept;
    };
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
        solution.setTreadsModel(std::make_unique<TqnSD::MsrDataModel>(u"TQ-0001", 0, false));
        treadSpy->clear();
        riserSpy->clear();
        solution.parameters()[row.index].setValue(row.value);
        solution.storeStepAttributes();
        EXPECT_EQ(treadSpy->count(), row.treadRuns) << row.index;
        EXPECT_EQ(riserSpy->count(), row.riserRuns) << row.index;
        EXPECT_EQ(solution.treadsModel() != nullptr, row.treadsKept) << row.index;
    }
    EXPECT_EQ(storedList(u"stepRise"), std::vector<double>(4, 200.0));
    EXPECT_EQ(storedList(u"stepRiserThickness"), std::vector<double>(4, 20.0));
}

TEST_F(Applying, WithoutEditsOnlyTheForcedMarginsRun)
{
    solution.storeStepAttributes();
    EXPECT_EQ(treadSpy->count(), 0);
    EXPECT_EQ(riserSpy->count(), 0);
    EXPECT_NE(solution.treadsModel(), nullptr);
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

class Companion : public Finish {
protected:
    void SetUp() override
    {
        Finish::SetUp();
        dir = std::make_unique<TqnTest::TempDir>();
        projects = QString::fromStdString(dir->path().string());
        ASSERT_TRUE(QDir(projects).mkpath(QStringLiteral("Job")));
        const QString folder = projects;
        FieldCore::setDeviceBaseFolders({ [folder] { return folder; }, [folder] { return folder; } });
        Staircase s;
        s.steps = 3;
        model = StairsTest::buildStaircase(s);
        model->setProject(u"Job");
        model->setName(u"Hall");
        FieldModes::ensureAttributeList(*model);
        (void)FieldModes::ensureStringAttribute(*model, u"stairsModCount");
        (void)model->attrList()->set(u"stairsModCount", u"7");
        ASSERT_TRUE(solution.fitStairs(model.get()).ok);
    }

    // A treads model as a build leaves it, stamped with what it was built from.
    std::unique_ptr<TqnSD::MsrDataModel> stamped() const
    {
        auto treads = std::make_unique<TqnSD::MsrDataModel>(u"TQ-0001", 0, false);
        (void)treads->layers().addLayer(u"Tread 1");
        solution.stampTreadsModel(*treads);
        return treads;
    }

    QString companionPath() const { return QDir(projects).filePath(QStringLiteral("Job/Hall_treads.tqn8")); }

    std::unique_ptr<TqnTest::TempDir> dir;
    QString projects;
    std::unique_ptr<TqnSD::MsrDataModel> model;
    StairsSolution solution;
};

TEST_F(Companion, AStampedModelMatchesUntilTheCounterOrASettingChanges)
{
    EXPECT_TRUE(solution.treadsModelMatches(*stamped()));
    const std::function<void()> changes[] = {
        [&] { FieldModes::incrementStairsModCount(*model); },
        [] { QSettings().setValue(QLatin1String(Field::Keys::kStairsGenerateRiserSketches), false); },
        [] { QSettings().setValue(QLatin1String(Field::Keys::kStairsFitIdeal), false); },
        [] { QSettings().setValue(QLatin1String(Field::Keys::kStairsFrontProfile), QByteArray(20, '\x5a')); },
    };
    int k = 0;
    for (const auto& change : changes) {
        std::unique_ptr<TqnSD::MsrDataModel> treads = stamped();
        change();
        EXPECT_FALSE(solution.treadsModelMatches(*treads)) << k;
        EXPECT_TRUE(solution.treadsModelMatches(*stamped())) << k;
        ++k;
    }
    EXPECT_EQ(solution.treadsModel(), nullptr);
}

TEST_F(Companion, AttributesThatDoNotReadAreStale)
{
    QSettings().setValue(QLatin1String(Field::Keys::kStairsFrontProfile), QByteArray::fromHex("0a1b2c"));
    ASSERT_TRUE(solution.treadsModelMatches(*stamped()));
    const std::pair<const char16_t*, const char16_t*> rows[] = {
        { u"treadFrontProfileId", u"0a1b2" },
        { u"treadFrontProfileId", u"0a1b2g" },
        { u"stairsIsFitted", u"yes" },
        { u"stairsHasRisers", u"" },
        { u"stairsModCount", u"8" },
    };
    for (const auto& [name, text] : rows) {
        std::unique_ptr<TqnSD::MsrDataModel> treads = stamped();
        ASSERT_TRUE(treads->attrList()->set(name, text));
        EXPECT_FALSE(solution.treadsModelMatches(*treads)) << QString::fromUtf16(name).toStdString();
    }
    // A model without the attributes at all, or without any attribute list.
    TqnSD::MsrDataModel bare(u"TQ-0001", 0, false);
    EXPECT_FALSE(solution.treadsModelMatches(bare));
    FieldModes::ensureAttributeList(bare);
    EXPECT_FALSE(solution.treadsModelMatches(bare));
}

TEST_F(Companion, ASavedTreadsModelIsReusedWhenTheMeasurementIsOpenedAgain)
{
    solution.setTreadsModel(stamped());
    ASSERT_TRUE(solution.storeTreadsModel(projects).ok);
    ASSERT_TRUE(QFile::exists(companionPath()));

    StairsSolution reopened;
    ASSERT_TRUE(reopened.fitStairs(model.get()).ok);
    ASSERT_NE(reopened.treadsModel(), nullptr);
    EXPECT_TRUE(reopened.treadsModelMatches(*reopened.treadsModel()));
    EXPECT_EQ(reopened.treadsModel()->layers().count(), 1);

    FieldModes::incrementStairsModCount(*model);
    EXPECT_FALSE(reopened.treadsModelMatches(*reopened.treadsModel()));
}

TEST_F(Companion, ADamagedCompanionFileIsNotTaken)
{
    const QByteArray damaged[] = { QByteArray(), QByteArray("not a measurement"), QByteArray(4096, '\xff') };
    for (const QByteArray& bytes : damaged) {
        QFile file(companionPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        file.close();
        StairsSolution reopened;
        ASSERT_TRUE(reopened.fitStairs(model.get()).ok);
        EXPECT_EQ(reopened.treadsModel(), nullptr);
    }
}

TEST_F(Companion, NoCompanionWithoutAPlainProjectAndName)
{
    EXPECT_FALSE(solution.storeTreadsModel(projects).ok);
    const std::pair<const char16_t*, const char16_t*> rows[] = { { u"Job", u"Ha\u0001ll" }, { u"J\nob", u"Hall" },
        { u"Job", u"Hall\u007f" }, { u"..", u"Hall" }, { u"Job", u"a/b" } };
    for (const auto& [project, name] : rows) {
        model->setProject(project);
        model->setName(name);
        EXPECT_TRUE(StairsSolution::treadsModelPath(*model, projects).isEmpty())
            << QString::fromUtf16(name).toStdString();
    }
    solution.setTreadsModel(stamped());
    EXPECT_FALSE(solution.storeTreadsModel(projects).ok);
    EXPECT_FALSE(QFile::exists(companionPath()));
}

} // namespace stairs_finish_test
} // namespace
