/*
 * Pins down how slab setups are checked, written and read. Corner sets go through checkCorners and
 * are compared with the exact message. Setups are printed to a packed XML archive and parsed back,
 * and hand-written XML is packed the same way, so that single faults can be put into it. The
 * settings tests work on an INI file in a temporary folder, with one group left open, and cover
 * both the current single value and the older layout of one key per setup.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>

#include "base/xml/XmlArchive.h"
#include "workshop/slabs/creator/SlabSetup.h"

namespace {
namespace CreatorSetupTest {

using SlabInventoryModule::LensCorrection;
using SlabInventoryModule::SetupCorners;
using SlabInventoryModule::SlabSetup;

// These must equal the texts from checkCorners letter for letter. A usable set gives an empty
// string instead.
const QString kUnique = QStringLiteral("All corner points must be unique.");
const QString kOrder = QStringLiteral("Incorrect order of corner points.");

// Corners run top left, top right, bottom right, bottom left, with y growing upwards. This is a
// rectangle 200 wide and 100 high.
const SetupCorners kGoodCorners { QPointF(0, 100), QPointF(200, 100), QPointF(200, 0), QPointF(0, 0) };

struct CornerCase {
    std::string name;
    // Listed clockwise from the top left, as in kGoodCorners.
    SetupCorners corners;
    QString expected;
};

class CornerCheck : public testing::TestWithParam<CornerCase> { };

TEST_P(CornerCheck, GivesTheMessage)
{
    EXPECT_EQ(SlabSetup::checkCorners(GetParam().corners), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Setups, CornerCheck,
    testing::Values(CornerCase { "Usable", kGoodCorners, QString() },
        // Order is wrong too (top right left of top left), yet uniqueness is reported.
        CornerCase { "UniquenessBeforeOrder",
            { QPointF(10, 100), QPointF(10.0009, 100), QPointF(200, 0), QPointF(0, 0) }, kUnique },
        CornerCase { "ApartByJustMoreThanTheTolerance",
            { QPointF(0, 100), QPointF(0.5, 100), QPointF(100, 0), QPointF(0, 0) }, kOrder },
        CornerCase {
            "BottomEdgeTooShort", { QPointF(0, 100), QPointF(200, 100), QPointF(0.5, 0), QPointF(0, 0) }, kOrder },
        CornerCase {
            "RightEdgeUpsideDown", { QPointF(0, 100), QPointF(200, 0), QPointF(200, 100), QPointF(0, 0) }, kOrder },
        CornerCase { "LeftEdgeUnderOneMillimetre",
            { QPointF(0, 0.5), QPointF(200, 100), QPointF(200, 0), QPointF(0, 0) }, kOrder },
        CornerCase { "ExactlyOneMillimetreIsEnough", { QPointF(0, 1), QPointF(1, 1), QPointF(1, 0), QPointF(0, 0) },
            QString() }),
    [](const testing::TestParamInfo<CornerCase>& row) { return row.param.name; });

// The values are awkward on purpose of the round trip: a letter outside ASCII, XML with markup and
// a bare ampersand that must be escaped, a focal length with no exact binary form, and nine
// different matrix values, so that two swapped ones would show.
SlabSetup fixedCameraSetup()
{
    LensCorrection lens;
    lens.lensName = QStringLiteral("Wide ü");
    lens.lensXml = QByteArray("<lensdatabase><lens><model>A & B</model></lens></lensdatabase>");
    lens.focalLength = 4.1f;
    lens.perspectiveTransform = QTransform(1.5, 0.25, 0.001, -0.5, 2.0, 0.002, 10.0, 20.0, 1.0);
    return SlabSetup { QStringLiteral("Hall 1"), kGoodCorners, lens };
}

// A function that returns a value cannot use ASSERT, so a failed parse is recorded with EXPECT and
// an empty list goes back. The caller must check the size before it indexes.
std::vector<SlabSetup> readBack(const std::vector<SlabSetup>& setups)
{
    auto read = SlabInventoryModule::parseSlabSetups(SlabInventoryModule::printSlabSetups(setups));
    EXPECT_TRUE(read) << read.message().toStdString();
    return read ? *read : std::vector<SlabSetup>();
}

TEST(CreatorSetups, RoundTripKeepsEveryField)
{
    const SlabSetup fixed = fixedCameraSetup();
    // Without a lens correction the lens fields must come back as nullopt, not as an empty
    // correction.
    const SlabSetup free { QStringLiteral("Loose"), kGoodCorners, std::nullopt };
    const std::vector<SlabSetup> read = readBack({ fixed, free });
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0].name, fixed.name);
    EXPECT_EQ(read[0].corners, fixed.corners);
    ASSERT_TRUE(read[0].lensCorrection);
    EXPECT_EQ(read[0].lensCorrection->lensName, fixed.lensCorrection->lensName);
    EXPECT_EQ(read[0].lensCorrection->lensXml, fixed.lensCorrection->lensXml);
    // No tolerance here: the float must survive printing and parsing unchanged.
    EXPECT_TRUE(Ulv::exactlyEqual(read[0].lensCorrection->focalLength, 4.1f));
    EXPECT_EQ(read[0].lensCorrection->perspectiveTransform, fixed.lensCorrection->perspectiveTransform);
    EXPECT_EQ(read[1].name, free.name);
    EXPECT_FALSE(read[1].lensCorrection);
}

TEST(CreatorSetups, FocalLengthIsWrittenAsTheFloatsExactValue)
{
    // The printed bytes are a packed archive, so they must be unpacked before text can be searched
    // in them.
    const std::string text
        = Tqn::XmlArchive::unpack(SlabInventoryModule::printSlabSetups({ fixedCameraSetup() }).toStdString());
    // The float nearest to 4.1 is 4.09999990463256836, which 17 significant digits give as
    // 4.0999999046325684. Writing "4.1" would fail here.
    EXPECT_NE(text.find("<focalLength>4.0999999046325684</focalLength>"), std::string::npos) << text;
}

TEST(CreatorSetups, SetupWithoutLensWritesOnlyNameAndCorners)
{
    const std::string text = Tqn::XmlArchive::unpack(SlabInventoryModule::printSlabSetups(
        { SlabSetup { QStringLiteral("A"), kGoodCorners,
            std::nullopt } }).toStdString());
    EXPECT_NE(text.find("<corners size=\"4\">"), std::string::npos) << text;
    // Missing lens fields are left out altogether, not written as empty tags.
    for (const char* absent : { "lensName", "lensXml", "focalLength", "perspectiveTransform", "version" })
        EXPECT_EQ(text.find(absent), std::string::npos) << absent;
}

// The declared size and the real number of elems are separate, so that a case can make them
// disagree. Elem i is the point (10i, 100 - 10i).
std::string cornersXml(int size, int elems)
{
    std::string xml = "<corners size=\"" + std::to_string(size) + "\">";
    for (int i = 0; i < elems; ++i)
        xml += "<elem><x>" + std::to_string(i * 10) + "</x><y>" + std::to_string(100 - i * 10) + "</y></elem>";
    return xml + "</corners>";
}

// Takes only the children of one setup, wraps them in a list of size 1 and packs it, because
// parseSlabSetups expects the archive form and not plain text.
Tqn::Result<std::vector<SlabSetup>> parseText(const std::string& setupChildren)
{
    const std::string xml = "<setups size=\"1\"><elem>" + setupChildren + "</elem></setups>";
    return SlabInventoryModule::parseSlabSetups(QByteArray::fromStdString(Tqn::XmlArchive::save(xml)));
}

// A complete lens apart from the perspective, which each case appends in its own good or bad form.
const std::string kLensChildren = "<lensName>L</lensName><lensXml>x</lensXml><focalLength>8</focalLength>";
// Gives the identity matrix as nine elems in a row; the argument replaces the first, which lets a
// case slip in "nan".
std::string perspectiveXml(const std::string& first = "1")
{
    return "<perspectiveTransform size=\"9\"><elem>" + first
        + "</elem><elem>0</elem><elem>0</elem><elem>0</elem><elem>1</elem><elem>0</elem><elem>0</elem><elem>0</elem>"
          "<elem>1</elem></perspectiveTransform>";
}

TEST(CreatorSetups, FiveCornerElemsReadAsFour)
{
    const auto read = parseText("<name>A</name>" + cornersXml(4, 5));
    ASSERT_TRUE(read) << read.message().toStdString();
    ASSERT_EQ(read->size(), 1u);
    // Elem 3 gives x = 3 * 10 and y = 100 - 30; the fifth is ignored. Bottom left at x 30 lies
    // right of bottom right at x 20, so parsing succeeds on corners that checkCorners would
    // reject.
    EXPECT_EQ((*read)[0].corners[3], QPointF(30, 70));
}

struct DamageCase {
    std::string name;
    std::string children;
    // Only a part of the failure message, so the wording around it may change.
    std::string messagePart;
};

class SetupDamage : public testing::TestWithParam<DamageCase> { };

// One bad setup makes the whole list unreadable, and the failure says what broke.
TEST_P(SetupDamage, FailsNamingTheFault)
{
    const auto read = parseText(GetParam().children);
    ASSERT_FALSE(read);
    EXPECT_NE(read.message().toStdString().find(GetParam().messagePart), std::string::npos)
        << read.message().toStdString();
}

const std::string kName = "<name>A</name>";
const std::string kCorners = cornersXml(4, 4);

// Each row breaks one thing. 1e999 is too large for a double, and its fault is reported at the x
// tag although three corners are missing as well. 1e300 fits a double but not the float that holds
// the focal length.
INSTANTIATE_TEST_SUITE_P(Setups, SetupDamage,
    testing::Values(DamageCase { "ThreeCornersNameTheCount", kName + cornersXml(4, 3), "4 elem tags" },
        DamageCase { "SizeOtherThanFour", kName + cornersXml(5, 5), "(expected 4)" },
        DamageCase { "NoName", kCorners, "name" }, DamageCase { "NoCorners", kName, "corners" },
        DamageCase { "PerspectiveWithoutLensName",
            kName + kCorners + "<lensXml>x</lensXml><focalLength>8</focalLength>" + perspectiveXml(), "lensName" },
        DamageCase { "PerspectiveOfEightValues",
            kName + kCorners + kLensChildren + "<perspectiveTransform size=\"8\"></perspectiveTransform>",
            "(expected 9)" },
        DamageCase { "InfiniteCorner", kName + "<corners size=\"4\"><elem><x>1e999</x><y>0</y></elem></corners>",
            "corners/elem/x" },
        DamageCase {
            "NanPerspective", kName + kCorners + kLensChildren + perspectiveXml("nan"), "perspectiveTransform/elem" },
        DamageCase { "FocalLengthBeyondFloat",
            kName + kCorners + "<lensName>L</lensName><lensXml>x</lensXml><focalLength>1e300</focalLength>"
                + perspectiveXml(),
            "focalLength" },
        DamageCase { "NewerElement", kName + "<corners size=\"4\" minVersion=\"3\"></corners>", "newer program" }),
    [](const testing::TestParamInfo<DamageCase>& row) { return row.param.name; });

TEST(CreatorSetups, OversizedLensXmlMakesTheListUnreadable)
{
    // One byte over the limit, with the rest of the setup valid, so that the length alone can
    // cause the failure.
    const std::string big(static_cast<size_t>(SlabInventoryModule::kMaxLensXmlBytes) + 1, 'a');
    const auto read = parseText(kName + kCorners + "<lensName>L</lensName><lensXml>" + big
        + "</lensXml><focalLength>8</focalLength>" + perspectiveXml());
    ASSERT_FALSE(read);
    EXPECT_NE(read.message().toStdString().find("lensXml"), std::string::npos);
}

class SettingsFile : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_settings = std::make_unique<QSettings>(m_dir.filePath("settings.ini"), QSettings::IniFormat);
        // The group stays open for the whole test, so keys here and in the functions under test
        // are relative to it.
        m_settings->beginGroup(QStringLiteral("Slab Creator"));
    }
    QSettings& settings() { return *m_settings; }
    // Writes below the page's own group, past the functions under test, so a test can plant values
    // they would not write.
    void setOld(const QString& key, const QVariant& value)
    {
        settings().setValue(QStringLiteral("SelectSlabSetupPage/") + key, value);
    }

private:
    // Declared before m_settings and so destroyed after it: QSettings writes its file while the
    // folder still exists.
    QTemporaryDir m_dir;
    std::unique_ptr<QSettings> m_settings;
};

QVariantList numbers(std::initializer_list<double> values)
{
    QVariantList list;
    for (double v : values)
        list.append(v);
    return list;
}

TEST_F(SettingsFile, StoresUnderTheSetupPagesGroup)
{
    SlabInventoryModule::writeSlabSetups(settings(), { fixedCameraSetup() });
    EXPECT_TRUE(settings().value(QStringLiteral("SelectSlabSetupPage/Setups")).isValid());
    const std::vector<SlabSetup> read = SlabInventoryModule::readSlabSetups(settings());
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].name, QStringLiteral("Hall 1"));
}

TEST_F(SettingsFile, DamagedListReadsEmptyAndIsNotRewritten)
{
    const QByteArray damaged("\x01\x02\x03\x04\x05\x06", 6);
    setOld(QStringLiteral("Setups"), damaged);
    EXPECT_TRUE(SlabInventoryModule::readSlabSetups(settings()).empty());
    // Reading must leave the stored bytes alone, so a list that cannot be read is not lost.
    EXPECT_EQ(settings().value(QStringLiteral("SelectSlabSetupPage/Setups")).toByteArray(), damaged);
}

// In the old layout "Setups" is a group with one key per name, each holding eight numbers as x, y
// pairs. Bad entries are dropped singly and the good one stays, whereas one bad setup spoils the
// whole list in the XML form.
TEST_F(SettingsFile, OldGroupOfNamedSetups)
{
    setOld(QStringLiteral("Setups/Table"), numbers({ 0, 100, 200, 100, 200, 0, 0, 0 }));
    setOld(QStringLiteral("Setups/Bad order"), numbers({ 200, 100, 0, 100, 200, 0, 0, 0 }));
    setOld(QStringLiteral("Setups/Not a number"), numbers({ 0, 100, 200, 100, 200, std::nan(""), 0, 0 }));
    const std::vector<SlabSetup> read = SlabInventoryModule::readOldSlabSetups(settings());
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].name, QStringLiteral("Table"));
    EXPECT_EQ(read[0].corners, kGoodCorners);
    EXPECT_FALSE(read[0].lensCorrection);
}

// Seven numbers make no four points, so the group yields nothing and the single SetupPoints entry
// is used under a made-up name. The first read is empty because only a key below "Setups" exists,
// not a value at "Setups" itself.
TEST_F(SettingsFile, SetupPointsWhenTheGroupGivesNothing)
{
    setOld(QStringLiteral("Setups/Seven"), numbers({ 0, 100, 200, 100, 200, 0, 0 }));
    setOld(QStringLiteral("SetupPoints"), numbers({ 0, 100, 200, 100, 200, 0, 0, 0 }));
    EXPECT_TRUE(SlabInventoryModule::readSlabSetups(settings()).empty());
    const std::vector<SlabSetup> read = SlabInventoryModule::readOldSlabSetups(settings());
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].name, QStringLiteral("Setup 1"));
    EXPECT_EQ(read[0].corners, kGoodCorners);
}

TEST(CreatorSetups, LensDescription)
{
    EXPECT_EQ(fixedCameraSetup().lensCorrection->description(), QStringLiteral("Wide ü @ 4.10 mm"));
}

} // namespace CreatorSetupTest
} // namespace
