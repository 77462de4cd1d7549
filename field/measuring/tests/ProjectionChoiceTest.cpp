// The plane-mode maps and the projection choice: which mode a set of checked buttons gives,
// whether a map offers anything, the kind of a (single-plane flag, mode) pair both ways, and the
// stored "ProjectionMode" read back and written.

#include "measuring/ProjectionChoice.h"
#include "measuring/PlaneModeButtons.h"

#include <gtest/gtest.h>

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QRadioButton>

#include <deque>
#include <string>
#include <vector>

namespace {
namespace projection_choice_test {

using FieldMeasuring::kNoPlaneMode;
using FieldMeasuring::PlaneModeButtonMap;
using FieldMeasuring::ProjectionChoice;
using FieldMeasuring::ProjectionKind;

// One entry of the map under test. With hasButton false the map gets a null pointer, and the
// checked member is then ignored.
struct Entry {
    int mode;
    bool hasButton;
    bool checked;
    bool available;
    bool enabled;
};

// The entries of a map and the two answers expected for it. A checkedMode of 7 is kNoPlaneMode,
// the answer when no button is checked.
struct MapRow {
    const char* name;
    std::vector<Entry> entries;
    int checkedMode;
    bool usable;
};

class PlaneModeMap : public testing::TestWithParam<MapRow> { };

TEST_P(PlaneModeMap, GivesTheHighestCheckedModeAndWhetherAnyIsUsable)
{
    const MapRow& row = GetParam();
    // Check boxes are not exclusive, so any set of buttons may be checked at once.
    std::deque<QCheckBox> buttons;
    // The map holds plain pointers to the check boxes. They stay valid because a deque does not
    // move its elements when more are added at the end.
    PlaneModeButtonMap map;
    for (const Entry& entry : row.entries) {
        QCheckBox* button = nullptr;
        if (entry.hasButton) {
            button = &buttons.emplace_back();
            button->setChecked(entry.checked);
        }
        map[static_cast<TqnSD::PlaneMode>(entry.mode)] = { button, entry.available, entry.enabled };
    }
    EXPECT_EQ(FieldMeasuring::checkedPlaneMode(map), row.checkedMode);
    EXPECT_EQ(FieldMeasuring::anyPlaneModeUsable(map), row.usable);
    // Walking the map from its end visits the highest mode first, so the first checked button met
    // is the answer. Reaching rend() has to agree with kNoPlaneMode.
    const auto found = FieldMeasuring::findLastCheckedButton(map.rbegin(), map.rend());
    EXPECT_EQ(found == map.rend(), row.checkedMode == kNoPlaneMode);
}

// With modes 1 and 4 both checked the answer is 4. A checked mode 0 gives 0, which is why
// "nothing" needs a value of its own, 7. A checked button counts even when both flags are false.
// Whether the map is usable is a separate question: one entry must have both flags set, and
// neither its button nor its check mark matters.
INSTANTIATE_TEST_SUITE_P(Rows, PlaneModeMap,
    testing::Values(MapRow { "Empty", {}, 7, false },
        MapRow { "NothingChecked", { { 0, true, false, true, true }, { 2, true, false, true, true } }, 7, true },
        MapRow { "NullButtonsOnly", { { 0, false, false, true, true }, { 4, false, false, true, true } }, 7, true },
        MapRow { "KeyZeroIsNotNothing", { { 0, true, true, true, true }, { 2, true, false, true, true } }, 0, true },
        MapRow { "HighestOfTwoChecked", { { 1, true, true, true, true }, { 4, true, true, true, true } }, 4, true },
        MapRow { "CheckedCountsWithoutFlags", { { 3, true, true, false, false } }, 3, false },
        MapRow { "AvailableButNotEnabled", { { 2, true, false, true, false } }, 7, false },
        MapRow { "EnabledButNotAvailable", { { 2, true, false, false, true } }, 7, false },
        MapRow { "UsableWithNullButton", { { 6, false, false, true, true } }, 7, true },
        MapRow {
            "NullButtonAboveChecked", { { 2, true, true, true, true }, { 6, false, false, true, true } }, 2, true }),
    [](const auto& row) { return std::string(row.param.name); });

// Looking up a mode that the map lacks gives an entry that is enabled but not available, so it
// does not count as usable. The map is const, so the lookup cannot add the missing mode to it.
TEST(PlaneModeMap, MissingModeIsADefaultEntry)
{
    QRadioButton button;
    const PlaneModeButtonMap map = { { TqnSD::PlaneMode0, { &button, true, true } } };
    const FieldMeasuring::PlaneModeButton missing = FieldMeasuring::entryOf(map, TqnSD::PlaneMode5);
    EXPECT_EQ(missing.button, nullptr);
    EXPECT_FALSE(missing.available);
    EXPECT_TRUE(missing.enabled);
    EXPECT_EQ(FieldMeasuring::entryOf(map, TqnSD::PlaneMode0).button, &button);
}

// A single-plane flag and a mode, with the kind they make together.
struct KindRow {
    const char* name;
    bool singlePlane;
    int mode;
    ProjectionKind kind;
};

class KindOfPair : public testing::TestWithParam<KindRow> { };

// Only the flag can be recovered from the kind; the mode cannot. 3D gives the flag true, like
// single plane.
TEST_P(KindOfPair, MapsBothWays)
{
    const KindRow& row = GetParam();
    const auto mode = static_cast<TqnSD::PlaneMode>(row.mode);
    EXPECT_EQ(FieldMeasuring::projectionKindOf(row.singlePlane, mode), row.kind);
    EXPECT_EQ(FieldMeasuring::singlePlaneOf(row.kind), row.singlePlane);
}

// With the flag false the mode plays no part, so even mode 6 stays with multiple planes. With the
// flag true, mode 6 gives 3D, while 7, nothing chosen, is still single plane.
INSTANTIATE_TEST_SUITE_P(Rows, KindOfPair,
    testing::Values(KindRow { "MultipleWhateverMode", false, 6, ProjectionKind::MultiplePlanes },
        KindRow { "MultipleFirst", false, 0, ProjectionKind::MultiplePlanes },
        KindRow { "SingleNoPlaneIsThreeD", true, 6, ProjectionKind::ThreeD },
        KindRow { "SingleAverage", true, 2, ProjectionKind::SinglePlane },
        KindRow { "SingleNothingChosen", true, 7, ProjectionKind::SinglePlane }),
    [](const auto& row) { return std::string(row.param.name); });

// A stored number and the kind and mode it is read as.
struct StoredRow {
    const char* name;
    int stored;
    ProjectionKind kind;
    int mode;
};

class StoredProjectionMode : public testing::TestWithParam<StoredRow> { };

TEST_P(StoredProjectionMode, ReadsBackAndWritesTheSameValue)
{
    const StoredRow& row = GetParam();
    const ProjectionChoice read = FieldMeasuring::decodeProjectionMode(row.stored);
    // The extra parentheses keep the comma inside the braces from being taken as a separator of
    // macro arguments.
    EXPECT_EQ(read, (ProjectionChoice { row.kind, static_cast<TqnSD::PlaneMode>(row.mode) }));
    // Every value from 0 to 13 is written back as it was read; the others are not written.
    if (row.stored >= 0 && row.stored <= 13) {
        // For example, 11 is read as multiple planes with mode 4 and written as 7 + 4 = 11, while
        // 4 is read as single plane with mode 4 and written as 4.
        EXPECT_EQ(FieldMeasuring::encodeProjectionMode(read.kind, read.mode), row.stored);
    }
}

// There are seven modes for each half, 0 to 6, so multiple planes start at 7. Value 13 is 7 + 6,
// no plane. Value 14 has no meaning of its own and wraps round to mode 0; written back it would
// become 7, so it is kept out of the round trip. Negative values are read as single plane with
// mode 7, nothing chosen.
INSTANTIATE_TEST_SUITE_P(Rows, StoredProjectionMode,
    testing::Values(StoredRow { "Unset", -1, ProjectionKind::SinglePlane, 7 },
        StoredRow { "NegativeIsUnset", -5, ProjectionKind::SinglePlane, 7 },
        StoredRow { "SingleFirst", 0, ProjectionKind::SinglePlane, 0 },
        StoredRow { "SingleFirstAndHeight", 1, ProjectionKind::SinglePlane, 1 },
        StoredRow { "SingleAverage", 2, ProjectionKind::SinglePlane, 2 },
        StoredRow { "SingleHorizontal", 3, ProjectionKind::SinglePlane, 3 },
        StoredRow { "SingleVertical", 4, ProjectionKind::SinglePlane, 4 },
        StoredRow { "SingleCustom", 5, ProjectionKind::SinglePlane, 5 },
        StoredRow { "SixIsThreeD", 6, ProjectionKind::ThreeD, 6 },
        StoredRow { "MultipleFirst", 7, ProjectionKind::MultiplePlanes, 0 },
        StoredRow { "MultipleFirstAndHeight", 8, ProjectionKind::MultiplePlanes, 1 },
        StoredRow { "MultipleAverage", 9, ProjectionKind::MultiplePlanes, 2 },
        StoredRow { "MultipleHorizontal", 10, ProjectionKind::MultiplePlanes, 3 },
        StoredRow { "MultipleVertical", 11, ProjectionKind::MultiplePlanes, 4 },
        StoredRow { "MultipleCustom", 12, ProjectionKind::MultiplePlanes, 5 },
        StoredRow { "MultipleNoPlane", 13, ProjectionKind::MultiplePlanes, 6 },
        StoredRow { "FourteenWrapsToMultipleFirst", 14, ProjectionKind::MultiplePlanes, 0 }),
    [](const auto& row) { return std::string(row.param.name); });

// "No plane" has two stored forms, and the kind decides between them: 6 for 3D and 7 + 6 = 13 for
// multiple planes. Mixing them up would bring the page back with the wrong kind.
TEST(StoredProjectionMode, ThreeDKindIsWrittenAsSix)
{
    EXPECT_EQ(FieldMeasuring::encodeProjectionMode(ProjectionKind::ThreeD, TqnSD::PlaneNone), 6);
    EXPECT_EQ(FieldMeasuring::encodeProjectionMode(ProjectionKind::MultiplePlanes, TqnSD::PlaneNone), 13);
}

} // namespace projection_choice_test
} // namespace
