// The stairs parameters: binding to a measurement both ways, the attribute texts, the step
// lists, the change counter and the guards against unreadable attributes.

#include "modes/stairs/StairsParameters.h"

#include "library/FieldKeys.h"

#include "measurement/MsrAttrDef.h"
#include "measurement/MsrAttrList.h"
#include "measurement/MsrDataModel.h"

#include <gtest/gtest.h>

#include <QtCore/QSettings>

#include <limits>

namespace {
namespace stairs_parameters_test {

using FieldModes::StairsParameters;

// Gives an empty string both when the list or the attribute is missing and when its text is empty.
// Tests that must tell these apart look up the definition's index instead.
QString text(const TqnSD::MsrDataModel& model, const char16_t* name)
{
    const char16_t* t = model.attrList() ? model.attrList()->getString(name) : nullptr;
    return t ? QString::fromUtf16(t) : QString();
}

// Creates the list and the string attribute when they are missing, so the order of the first calls
// decides the order of the attributes.
void setText(TqnSD::MsrDataModel& model, const char16_t* name, const QString& value)
{
    FieldModes::ensureAttributeList(model);
    (void)FieldModes::ensureStringAttribute(model, name);
    ASSERT_TRUE(model.attrList()->set(name, reinterpret_cast<const char16_t*>(value.utf16())));
}

// The parameters read and write the application's settings as well as the measurement, so the
// settings are cleared on both sides of each test.
class Parameters : public ::testing::Test {
protected:
    void SetUp() override { QSettings().clear(); }
    void TearDown() override { QSettings().clear(); }
    TqnSD::MsrDataModel m_model { u"TQ-0001", 0, false };
};

TEST_F(Parameters, BindingABareMeasurementWritesEveryValue)
{
    // Only the going has a setting. The other expected values, such as 210 for the rise, are the
    // defaults used when neither the measurement nor the settings hold one.
    QSettings().setValue(QLatin1String(Field::Keys::kStairsGoing), 240.5);
    StairsParameters p;
    p.bind(&m_model);
    ASSERT_NE(m_model.attrList(), nullptr);
    EXPECT_EQ(QString::fromUtf16(m_model.attrList()->definitions().version()), QStringLiteral("1.1"));
    // Exactly one attribute per parameter is written: binding adds none for the step lists or the
    // change counter.
    EXPECT_EQ(m_model.attrList()->count(), StairsParameters::Count);
    const std::pair<const char16_t*, const char*> expected[] = { { u"rise", "210" }, { u"going", "240.5" },
        { u"riserMinMargin", "2.5" }, { u"treadInclinationAngle", "-9999" }, { u"skipTreadsTop", "0" } };
    for (const auto& [name, value] : expected)
        EXPECT_EQ(text(m_model, name).toStdString(), value);
    EXPECT_TRUE(p.stepRise.empty());
    EXPECT_TRUE(p.stepGoing.empty());
}

// A staircase opened keeps its own values and leaves the device's alone: the next staircase, a
// new one or one whose value does not read, starts from the device's setting, not from the one
// opened before it.
TEST_F(Parameters, AStoredValueIsTheStaircasesNotTheDevicesAndIsNotAddedTwice)
{
    QSettings().setValue(QLatin1String(Field::Keys::kStairsRise), 190.0);
    // The going is written first, so it has index 0. The index is checked after both bindings to
    // show that no second attribute of that name was put in its place.
    setText(m_model, u"going", QStringLiteral("250"));
    setText(m_model, u"rise", QStringLiteral("175"));
    StairsParameters p;
    // Given the values it lacked; its own are read.
    EXPECT_TRUE(p.bind(&m_model));
    EXPECT_EQ(p.value(StairsParameters::Going), 250.0);
    EXPECT_EQ(p.value(StairsParameters::Rise), 175.0);
    // The stored 250 was read without being copied to the settings, and the device's rise stays at
    // 190 although the staircase has 175.
    EXPECT_FALSE(QSettings().contains(QLatin1String(Field::Keys::kStairsGoing)));
    EXPECT_EQ(QSettings().value(QLatin1String(Field::Keys::kStairsRise)).toDouble(), 190.0);
    const int32_t count = m_model.attrList()->count();
    // bind() returns true only when it had to write something. Now every value is there, so it
    // returns false and the count stays as it was.
    EXPECT_FALSE(p.bind(&m_model));
    EXPECT_EQ(m_model.attrList()->count(), count);
    EXPECT_EQ(m_model.attrList()->definitions().indexOf(u"going"), 0);

    TqnSD::MsrDataModel next(u"TQ-0001", 0, false);
    // This staircase has no going and a rise that does not read. The going falls back to the
    // default 220, not to the 250 of the staircase before, and the rise to the device's 190.
    setText(next, u"rise", QStringLiteral("wide"));
    EXPECT_TRUE(p.bind(&next));
    EXPECT_EQ(p.value(StairsParameters::Going), 220.0);
    EXPECT_EQ(text(next, u"going"), QStringLiteral("220"));
    EXPECT_EQ(p.value(StairsParameters::Rise), 190.0);
    // The unreadable text is replaced in the measurement, so the attribute and the value in use
    // agree from here on.
    EXPECT_EQ(text(next, u"rise"), QStringLiteral("190"));
    EXPECT_FALSE(QSettings().contains(QLatin1String(Field::Keys::kStairsGoing)));
}

TEST_F(Parameters, UnreadableValuesKeepTheEntryAndNeverReachTheSettings)
{
    // "99999999" is a proper number but too large to be accepted; the others are not finite or are
    // no numbers at all. All of them must end the same way.
    for (const char* bad : { "99999999", "nan", "1e999", "inf", "wide", "" }) {
        QSettings().clear();
        QSettings().setValue(QLatin1String(Field::Keys::kStairsRise), 190.0);
        // A new measurement for each text, so that the 190 written for one does not hide a failure
        // of the next.
        TqnSD::MsrDataModel model(u"TQ-0001", 0, false);
        setText(model, u"rise", QString::fromLatin1(bad));
        StairsParameters p;
        p.bind(&model);
        EXPECT_EQ(p.value(StairsParameters::Rise), 190.0) << bad;
        EXPECT_EQ(QSettings().value(QLatin1String(Field::Keys::kStairsRise)).toDouble(), 190.0) << bad;
        EXPECT_EQ(text(model, u"rise"), QStringLiteral("190")) << bad;
    }
}

TEST_F(Parameters, NumbersReadLikeTheDeviceWritesThem)
{
    // Leading blanks are skipped and reading stops at the first character that does not belong to
    // the number: "  12.5mm" gives 12.5. Text that does not begin with a number gives the same
    // value as a missing attribute.
    const std::pair<const char*, double> rows[] = { { "  12.5mm", 12.5 }, { "+3", 3 }, { "-9999", -9999 },
        { "1e3", 1000 }, { "x1", FieldModes::kMissingAttribute }, { "", FieldModes::kMissingAttribute } };
    for (const auto& [t, value] : rows) {
        setText(m_model, u"v", QString::fromLatin1(t));
        EXPECT_EQ(FieldModes::getDoubleAttribute(m_model, u"v"), value) << t;
    }
    EXPECT_EQ(FieldModes::getDoubleAttribute(m_model, u"absent"), FieldModes::kMissingAttribute);
    // A single value is written with as many digits as it needs to read back unchanged: 0.1 stays
    // "0.1", while a third takes sixteen digits.
    for (const auto& [value, t] : std::vector<std::pair<double, const char*>> {
             { -9999, "-9999" }, { 0.1, "0.1" }, { 210, "210" }, { 1.0 / 3.0, "0.3333333333333333" } }) {
        FieldModes::setDoubleAttribute(m_model, u"v", value);
        EXPECT_EQ(text(m_model, u"v").toStdString(), t);
    }
    // Writing to a missing attribute creates none.
    FieldModes::setDoubleAttribute(m_model, u"absent", 3);
    EXPECT_EQ(m_model.attrList()->definitions().indexOf(u"absent"), -1);
}

TEST_F(Parameters, ALockedListStillTakesTheNewAttribute)
{
    FieldModes::ensureAttributeList(m_model);
    // A locked list normally stands for a fixed set of attributes; the new one must be let in and
    // the lock must be found in place afterwards.
    m_model.attrList()->definitions().setLocked(true);
    // The result tells whether the attribute was there before, not whether the call worked: false
    // when it has just been added, true the second time.
    EXPECT_FALSE(FieldModes::ensureStringAttribute(m_model, u"stepRise"));
    EXPECT_TRUE(FieldModes::ensureStringAttribute(m_model, u"stepRise"));
    EXPECT_TRUE(m_model.attrList()->definitions().isLocked());
    EXPECT_GE(m_model.attrList()->definitions().indexOf(u"stepRise"), 0);
}

TEST_F(Parameters, AnAttributeOfAnotherKindIsLeftAlone)
{
    FieldModes::ensureAttributeList(m_model);
    // An integer attribute already holds the name "rise". Binding must not take it for a text to
    // be read, so the default 210 stands.
    m_model.attrList()->definitions().append(TqnSD::MsrAttrDefInteger(u"rise", false));
    m_model.attrList()->addAttrDef(m_model.attrList()->definitions()[0]);
    StairsParameters p;
    p.bind(&m_model);
    EXPECT_EQ(p.value(StairsParameters::Rise), 210.0);
}

TEST_F(Parameters, StepListsStopAtTheFirstUnreadableValue)
{
    // A value that does not read ends the list, even when good ones follow: "200 nan 202" keeps
    // only 200, and "1e999 5" keeps nothing because the first number overflows.
    const std::pair<const char*, std::vector<double>> rows[] = {
        { "200 201.5 word 202", { 200, 201.5 } },
        { "200 nan 202", { 200 } },
        { "1e999 5", {} },
        { "", {} },
        { "  7  8 ", { 7, 8 } },
    };
    for (const auto& [t, expected] : rows) {
        setText(m_model, u"stepRise", QString::fromLatin1(t));
        // The list starts with a 1 that must survive: values are appended, so a caller that wants
        // only the stored ones has to empty the list first.
        std::vector<double> list { 1 };
        FieldModes::readDoubleList(m_model, u"stepRise", list);
        std::vector<double> want { 1 };
        want.insert(want.end(), expected.begin(), expected.end());
        EXPECT_EQ(list, want) << t;
    }
}

TEST_F(Parameters, StepListsGoBackAsTheyCame)
{
    StairsParameters p;
    p.bind(&m_model);
    p.stepRise = { 210, 205.5 };
    p.stepGoing = { 1.0 / 3.0 };
    p.storeStepLists();
    // List values are written with six significant digits and a blank after each, the last
    // included. A third therefore comes back as 0.333333, less exact than a single attribute would
    // keep it.
    EXPECT_EQ(text(m_model, u"stepRise"), QStringLiteral("210 205.5 "));
    EXPECT_EQ(text(m_model, u"stepGoing"), QStringLiteral("0.333333 "));
    EXPECT_EQ(text(m_model, u"stepRiserThickness"), QString());
    StairsParameters again;
    // Binding also reads the stored lists. 210 and 205.5 need fewer than six digits, so they
    // return exactly.
    again.bind(&m_model);
    EXPECT_EQ(again.stepRise, (std::vector<double> { 210, 205.5 }));
}

TEST_F(Parameters, SetValueWritesTheSettingAndTheBoundMeasurement)
{
    StairsParameters p;
    // Without a bound measurement the value goes to the settings alone, and the measurement does
    // not even get an attribute list.
    p[StairsParameters::NosingExtent].setValue(25);
    EXPECT_EQ(QSettings().value(QLatin1String(Field::Keys::kStairsNosingExtent)).toDouble(), 25.0);
    EXPECT_EQ(m_model.attrList(), nullptr);
    p.bind(&m_model);
    p[StairsParameters::NosingExtent].setValue(26.5);
    EXPECT_EQ(text(m_model, u"nosingExtent"), QStringLiteral("26.5"));
    // Binding to null lets go of the measurement: the 27 set next must not reach it, so the text
    // stays at 26.5.
    p.bind(nullptr);
    p[StairsParameters::NosingExtent].setValue(27);
    EXPECT_EQ(text(m_model, u"nosingExtent"), QStringLiteral("26.5"));
}

TEST_F(Parameters, TheCounterAdvancesOnlyWhenItReads)
{
    // A text that is no number is left as it is. At the largest 64-bit value the counter stops
    // instead of wrapping round to a negative one, and a number beyond that range is brought down
    // to the same limit.
    const std::pair<const char*, const char*> rows[]
        = { { "7", "8" }, { "word", "word" }, { " 41", "42" }, { "9223372036854775807", "9223372036854775807" },
              { "99999999999999999999999", "9223372036854775807" }, { "-3", "-2" } };
    for (const auto& [before, after] : rows) {
        setText(m_model, u"stairsModCount", QString::fromLatin1(before));
        FieldModes::incrementStairsModCount(m_model);
        EXPECT_EQ(text(m_model, u"stairsModCount").toStdString(), after) << before;
    }
    TqnSD::MsrDataModel bare(u"TQ-0001", 0, false);
    // Counting never creates anything: without a list none is made, and with a list but no counter
    // none is added.
    FieldModes::incrementStairsModCount(bare);
    EXPECT_EQ(bare.attrList(), nullptr);
    FieldModes::ensureAttributeList(bare);
    FieldModes::incrementStairsModCount(bare);
    EXPECT_EQ(bare.attrList()->definitions().indexOf(u"stairsModCount"), -1);
}

TEST_F(Parameters, SkipCountsAreClampedToTheSteps)
{
    // The fraction is cut off, so 2.9 gives 2. Negative values and NaN give 0, and 1e30 is held to
    // the 5 steps; converting such a double directly to an integer would be undefined in C++.
    const std::tuple<double, int64_t, int64_t> rows[] = { { 2.9, 5, 2 }, { -1, 5, 0 }, { 1e30, 5, 5 },
        { std::numeric_limits<double>::quiet_NaN(), 5, 0 }, { 3, 0, 0 }, { 5, 5, 5 } };
    for (const auto& [value, steps, expected] : rows)
        EXPECT_EQ(FieldModes::skipCount(value, steps), expected) << value;
}

} // namespace stairs_parameters_test
} // namespace
