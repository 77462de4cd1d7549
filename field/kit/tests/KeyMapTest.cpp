/*
 * Checks the key tables of the two keyboards by asking them directly, with no widget involved. A
 * key code, the shift state and a layer (0 Latin, 1 Greek, 2 Russian) go into map, which gives a
 * text or null. Chosen rows fix the exceptional keys, and an outside script checks the letter keys
 * of both sets in bulk. The tests share no state and can run in any order.
 */
#include "kit/KeyMap.h"

#include "base/Exceptions.h"
#include "testsupport/TestSupport.h"

#include <gtest/gtest.h>

#include <QtCore/QString>

namespace {
namespace key_map_test {

using namespace Kit;

QString text(const char16_t* t)
{
    // A key without text on a layer is a null pointer. Giving it a visible name lets a row expect
    // "none", and a failure then prints strings instead of addresses.
    return t ? QString::fromUtf16(t) : QStringLiteral("<none>");
}

TEST(KeyMap, SizesOfBothKeySets)
{
    // The Russian layer has six keys more than the other two, 47 against 41 and 54 against 48: its
    // alphabet takes 32 keys where Latin and Greek take 26.
    EXPECT_EQ(KeyMap::basic().size(0), 41);
    EXPECT_EQ(KeyMap::basic().size(1), 41);
    EXPECT_EQ(KeyMap::basic().size(2), 47);
    EXPECT_EQ(KeyMap::full().size(0), 48);
    EXPECT_EQ(KeyMap::full().size(1), 48);
    EXPECT_EQ(KeyMap::full().size(2), 54);
}

TEST(KeyMap, BadLayerAndIndexThrowWithTheOperationName)
{
    for (int layer : { 3, -1 }) {
        // Caught by hand because EXPECT_THROW does not look at the message, which has to name the
        // operation that refused the argument.
        try {
            (void)KeyMap::basic().size(layer);
            FAIL() << "no exception for layer " << layer;
        }
        catch (const Ulv::IllegalArgumentException& e) {
            EXPECT_STREQ(e.what(), "KeyMap::size");
        }
    }
    EXPECT_THROW((void)KeyMap::full().map(65, false, 3), Ulv::IllegalArgumentException);
    // The last valid index of a layer with 47 keys. The 47 on the right is a key code, the slash,
    // and equals the size only by chance.
    EXPECT_EQ(KeyMap::basic().key(2, 46), 47);
    try {
        (void)KeyMap::basic().key(2, 47);
        FAIL() << "no exception for index 47";
    }
    catch (const Ulv::IndexOutOfBoundsException& e) {
        EXPECT_STREQ(e.what(), "KeyMap::key");
    }
    EXPECT_THROW((void)KeyMap::basic().key(0, -1), Ulv::IndexOutOfBoundsException);
}

struct MapRow {
    const char* name;
    bool full;
    int key;
    bool shifted;
    int layer;
    const char16_t* expected; // null: none
};

class KeyMapRows : public testing::TestWithParam<MapRow> { };

TEST_P(KeyMapRows, Map)
{
    const MapRow& row = GetParam();
    const KeyMap& keys = row.full ? KeyMap::full() : KeyMap::basic();
    EXPECT_EQ(text(keys.map(row.key, row.shifted, row.layer)), text(row.expected));
}

INSTANTIATE_TEST_SUITE_P(Table, KeyMapRows,
    testing::Values(MapRow { "RussianF35", false, Qt::Key_F35, false, 2, u"\u0445" },
        MapRow { "F35HasNoLatinText", false, Qt::Key_F35, false, 0, nullptr },
        MapRow { "F35HasNoGreekText", true, Qt::Key_F35, false, 1, nullptr },
        MapRow { "GreekShiftedWIsFinalSigma", false, 87, true, 1, u"\u03C2" },
        MapRow { "GreekQIsQuestionMark", false, 81, false, 1, u"\u037E" },
        MapRow { "BasicShifted6IsPlus", false, 54, true, 0, u"+" },
        MapRow { "BasicShifted7IsBracket", false, 55, true, 0, u"[" },
        MapRow { "FullShifted6IsCaret", true, 54, true, 0, u"^" },
        MapRow { "FullShifted7IsAmpersand", true, 55, true, 0, u"&" },
        MapRow { "GraveIsNotKey96Basic", false, 96, false, 0, nullptr },
        MapRow { "GraveIsNotKey96Full", true, 96, false, 0, nullptr },
        MapRow { "GraveKeyIsAtilde", true, 0xC3, true, 0, u"~" },
        MapRow { "ApostropheShiftedIsQuote", true, 39, true, 1, u"\"" },
        MapRow { "BasicHasNoApostrophe", false, 39, false, 0, nullptr },
        MapRow { "SlashShiftedBasic", false, 47, true, 2, u"\\" }, MapRow { "SpaceShifted", true, 32, true, 2, u" " },
        MapRow { "UnknownKey", true, 12345, false, 0, nullptr }),
    [](const testing::TestParamInfo<MapRow>& rowInfo) { return std::string(rowInfo.param.name); });

// The tables against an independent oracle: Python's str.upper() of every unshifted text gives
// the shifted one, except the Greek Q and W keys, which type the same sign either way.
TEST(KeyMap, ShiftedIsPythonUpperOfUnshifted)
{
    std::string input;
    for (const KeyMap* keys : { &KeyMap::basic(), &KeyMap::full() }) {
        for (int layer = 0; layer < 3; ++layer) {
            // The letters must stand first in each layer's key order, since the loop takes indexes
            // 0 to 25, or 0 to 31 for Russian, as the letter keys.
            const int ownCount = layer == 2 ? 32 : 26;
            for (int i = 0; i < ownCount; ++i) {
                const int code = keys->key(layer, i);
                const QString plain = QString::fromUtf16(keys->map(code, false, layer));
                const QString shifted = QString::fromUtf16(keys->map(code, true, layer));
                const bool exempt = layer == 1 && (code == 'Q' || code == 'W');
                // One line for each key, with the characters in hexadecimal: the Latin A key gives
                // "0 65 61 41". Only the first UTF-16 unit is written, so a letter key must have a
                // text in both states.
                input += QStringLiteral("%1 %2 %3 %4\n")
                             .arg(layer)
                             .arg(code)
                             .arg(QString::number(plain.at(0).unicode(), 16),
                                 QString::number(shifted.at(0).unicode(), 16))
                             .toStdString();
                // Python would turn the final sigma of the Greek W key into a capital sigma, so
                // equality is checked here instead. The two keys still go into the script's input.
                if (exempt) {
                    EXPECT_EQ(plain, shifted) << "layer " << layer << " key " << code;
                }
            }
        }
    }
    // Run once, after both key sets are collected: 2 x (26 + 26 + 32) = 168 lines. The script's
    // output is the failure message.
    const TqnTest::CheckerResult result = TqnTest::runChecker(
        { TqnTest::systemPython(), (TqnTest::sourceRoot() / "field/kit/tests/check_keymap.py").string() }, input);
    EXPECT_EQ(result.exitCode, 0) << result.output;
}

} // namespace key_map_test
} // namespace
