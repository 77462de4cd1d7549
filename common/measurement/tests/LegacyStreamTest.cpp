/*
 * Runs tables of inputs through the functions that translate between older stream data and the
 * present model, in both directions for the plane settings. The functions depend on their
 * arguments alone, apart from the mode list that applyLegacyPlaneSettings changes in place, so the
 * tests share no state and can run in any order. The remaining tests turn a version text into the
 * conversions it needs, UTF-16 names into UTF-8, and link objects into library items with a fixed
 * sequence of properties.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "measurement/LegacyStream.h"
#include "measurement/MsrCtLink.h"

namespace {
namespace legacy_stream_test {

using namespace TqnSD;

TEST(LegacyStream, PlaneSettingsOnReading)
{
    struct Row {
        bool noProjection;
        int32_t grav;
        int32_t plane;
        bool single;
        std::vector<int32_t> modes;
    };
    // The settings give one mode to the first layer and often another to the rest: gravity 1 turns
    // three layers into 3, 5, 5. Plane values 2 and 3 instead give all layers the same mode and
    // return false for single plane. An unknown plane such as 7 is handled like 0.
    const Row rows[] = {
        { true, 0, 0, true, { 6, 6, 6 } },
        { false, 1, 0, true, { 3, 5, 5 } },
        { false, 2, 0, true, { 4, 5, 5 } },
        { false, -1, 0, true, { 4, 5, 5 } }, // a sign-extended byte
        { false, 0, 2, false, { 2, 2, 2 } },
        { false, 0, 3, false, { 0, 0, 0 } },
        { false, 0, 1, true, { 0, 5, 5 } },
        { false, 0, 0, true, { 2, 2, 2 } },
        { false, 0, 7, true, { 2, 2, 2 } },
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.noProjection << " " << r.grav << " " << r.plane);
        // The layers start at 1, a mode that no row expects, so a layer left untouched shows up as
        // a difference.
        std::vector<int32_t> modes(3, 1);
        EXPECT_EQ(applyLegacyPlaneSettings({ r.noProjection, r.grav, r.plane }, modes), r.single);
        EXPECT_EQ(modes, r.modes);
    }
}

TEST(LegacyStream, PlaneSettingsWithoutLayersOnlySetSinglePlane)
{
    struct Row {
        LegacyPlaneSettings s;
        bool single;
    };
    // These rows show the precedence. Plane 2 alone returns false, but with no projection set or
    // with gravity 1 it returns true, because those are decided first. An empty mode list must
    // stay empty.
    const Row rows[] = { { { true, 0, 2 }, true }, { { false, 1, 2 }, true }, { { false, 0, 2 }, false },
        { { false, 0, 3 }, false }, { { false, 0, 1 }, true }, { { false, 0, 0 }, true } };
    for (const Row& r : rows) {
        std::vector<int32_t> none;
        EXPECT_EQ(applyLegacyPlaneSettings(r.s, none), r.single);
        EXPECT_TRUE(none.empty());
    }
}

TEST(LegacyStream, PlaneFieldsOnWriting)
{
    struct Row {
        bool single;
        std::vector<int32_t> modes;
        LegacyPlaneFields expected;
    };
    // Writing loses detail: without single plane, { 1, 1 } and { 0 } both give 3, so the two modes
    // cannot be told apart afterwards, while the mixture { 0, 1 } sets the flag instead. With
    // single plane, { 4, 1 } is written from its leading 4.
    const Row rows[] = {
        { false, {}, { 0, false, 0 } },
        { true, {}, { 0, false, 0 } },
        { false, { 2, 2 }, { 2, false, 0 } },
        { false, { 0, 1 }, { 0, true, 0 } },
        { false, { 1, 1 }, { 3, false, 0 } },
        { false, { 0 }, { 3, false, 0 } },
        { false, { 5, 5 }, { 0, true, 0 } },
        { false, { -1 }, { 0, true, 0 } }, // compared unsigned
        { true, { 2, 6 }, { 0, false, 0 } },
        { true, { 3 }, { 1, false, 1 } },
        { true, { 4, 1 }, { 1, false, 2 } },
        { true, { 0 }, { 1, false, 0 } },
        { true, { 1 }, { 1, false, 0 } },
        { true, { 6 }, { 0, true, 0 } },
        { true, { 5 }, { 0, true, 0 } },
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.single << " first mode " << (r.modes.empty() ? -99 : r.modes[0]));
        EXPECT_EQ(legacyPlaneFields(r.single, r.modes), r.expected);
    }
}

TEST(LegacyStream, VersionConversions)
{
    struct Row {
        const char16_t* version;
        bool clearOffset;
        bool dropGravity;
    };
    // A null version counts as the oldest and gets both conversions, but an empty or malformed
    // text gets neither. The offset is cleared up to 3.0 and gravity dropped up to 4.0.x. A plain
    // text comparison would sort "10.2" before "3.0"; it must get no conversion.
    const Row rows[] = {
        { nullptr, true, true },
        { u"2.9", true, true },
        { u"3.0", true, true },
        { u"3.1", false, true },
        { u"4.0", false, true },
        { u"4.0.7", false, true },
        { u"4.1", false, false },
        { u"5.0", false, false },
        { u"x4.0", false, false },
        { u"4", false, false },
        { u"", false, false },
        { u"10.2", false, false },
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.version ? QString::fromUtf16(r.version).toStdString() : std::string("null"));
        const LegacyVersionConversions c = legacyVersionConversions(r.version);
        EXPECT_EQ(c.clearVerticalOffset, r.clearOffset);
        EXPECT_EQ(c.dropUpGravity, r.dropGravity);
    }
}

// Names of older streams keep their characters instead of losing the high byte.
TEST(LegacyStream, NamesConvertToUtf8)
{
    EXPECT_EQ(legacyNameToUtf8(nullptr), "");
    EXPECT_EQ(legacyNameToUtf8(u"Sink"), "Sink");
    EXPECT_EQ(legacyNameToUtf8(u"Spüle Ø 40"), "Sp\xC3\xBCle \xC3\x98 40");
    // The literal is split because a hex escape takes in every hex digit that follows: written
    // together, \xB3 and the letter d would be read as one escape.
    EXPECT_EQ(legacyNameToUtf8(u"\u0141\u00F3d\u017A"),
        "\xC5\x81\xC3\xB3"
        "d\xC5\xBA");
    // The array ends with a zero because the function gets no length. The unpaired surrogate
    // becomes the three bytes of U+FFFD, and the b behind it must survive.
    const char16_t lone[] = { u'a', 0xD800, u'b', 0 };
    EXPECT_EQ(legacyNameToUtf8(lone),
        "a\xEF\xBF\xBD"
        "b"); // replaced, the rest kept
    const char16_t trailing[] = { u'x', 0xDC00, 0 };
    EXPECT_EQ(legacyNameToUtf8(trailing), "x\xEF\xBF\xBD");
    EXPECT_EQ(legacyNameToUtf8(u"\U0001F600"), "\xF0\x9F\x98\x80");
}

TEST(LegacyStream, LibraryItemFromLinks)
{
    MsrCtLinkMaterial material;
    material.setId(17);
    material.setName(u"Granit Ö");
    material.setArticleCode(u"A-1");
    material.setUnitPrice(3.5);
    const Tqn::NamedItem m = libraryItemFromLink(material);
    EXPECT_EQ(m.id.item, 17);
    EXPECT_EQ(m.id.library, (std::array<uint8_t, 16> {}));
    EXPECT_EQ(m.name, "Granit \xC3\x96");
    // Stops the test here if the count is wrong, as the lines below index the properties directly.
    // Their order is thereby checked as well as their content.
    ASSERT_EQ(m.properties.size(), 4u);
    EXPECT_EQ(m.properties[0].name, "Article Code");
    EXPECT_EQ(m.properties[0].fieldId, -1);
    EXPECT_EQ(m.properties[0].type, 3);
    EXPECT_EQ(m.properties[1].name, "");
    EXPECT_EQ(m.properties[1].fieldId, 101);
    EXPECT_EQ(m.properties[1].type, 8);
    EXPECT_EQ(m.properties[2].fieldId, 102);
    EXPECT_EQ(m.properties[2].type, 10);
    EXPECT_EQ(m.properties[3].name, "Thickness");
    EXPECT_EQ(m.properties[3].fieldId, -2);
    EXPECT_EQ(m.properties[3].type, 2);
    for (const Tqn::Property& p : m.properties) {
        EXPECT_FALSE(p.isMandatory);
        EXPECT_TRUE(p.isEditable);
        EXPECT_TRUE(p.isVisible);
    }

    // The kinds of link differ in the number of properties and in the type of the third one: 10
    // for a material, 9 for a profile. A cutout has three properties and a user two.
    const Tqn::NamedItem p = libraryItemFromLink(MsrCtLinkProfile());
    ASSERT_EQ(p.properties.size(), 4u);
    EXPECT_EQ(p.properties[2].type, 9);
    const Tqn::NamedItem c = libraryItemFromLink(MsrCtLinkCutout());
    ASSERT_EQ(c.properties.size(), 3u);
    EXPECT_EQ(c.properties[2].name, "Area Price");
    EXPECT_EQ(c.properties[2].type, 10);
    EXPECT_EQ(libraryItemFromLink(MsrCtLinkUser()).properties.size(), 2u);
}

} // namespace legacy_stream_test
} // namespace
