/*
 * These tests pin down how door lengths are printed, which units are chosen for them, and how a
 * door leaf's outline is recognised and measured. Tables of rows feed the parameterised tests,
 * while plain tests cover the scope objects and the crossings. The door display and the current
 * length unit are settings that outlive a single call, so the scope tests read the value first,
 * change it inside a block and compare again after the block. Outlines are closed point lists
 * whose first point is repeated at the end, and results that may not exist come back as optionals.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "base/Exceptions.h"
#include "base/geometry/Contour.h"
#include "base/geometry/ElemArc.h"
#include "base/geometry/ElemLine.h"
#include "base/text/Units.h"
#include "report/DoorMerge.h"
#include "report/DoorSheet.h"

namespace {
namespace door_sheet_test {

namespace {

using Tqn::DoorUnits;

// One row: a length in millimetres, the display to print it in, and the exact text expected as
// UTF-8, including a leading space where there is one.
struct LengthCase {
    double mm;
    DoorUnits units;
    const char* text;
};

class DoorLengthCases : public ::testing::TestWithParam<LengthCase> { };

TEST_P(DoorLengthCases, FormatsInUnitDisplay)
{
    EXPECT_EQ(Tqn::formatDoorLength(GetParam().mm, GetParam().units), QString::fromUtf8(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(Rows, DoorLengthCases,
    ::testing::Values(LengthCase { 762.0, DoorUnits::InchFrac16, "30" },
        LengthCase { 774.7, DoorUnits::InchFrac16, "30 1/2" }, LengthCase { 12.7, DoorUnits::InchFrac16, " 1/2" },
        LengthCase { 0.5, DoorUnits::InchFrac16, "0" }, LengthCase { 0.8, DoorUnits::InchFrac16, " 1/16" },
        LengthCase { 25.4 * 2.99, DoorUnits::InchFrac16, "3" },
        LengthCase { 25.4 * 1.375, DoorUnits::InchFrac8, "1 3/8" },
        LengthCase { 25.4 * 1.375, DoorUnits::InchFrac4, "1 1/2" }, LengthCase { 762.0, DoorUnits::Mm, "762.0" },
        LengthCase { -3.25, DoorUnits::Mm, "-3.3" }, LengthCase { 762.0, DoorUnits::Inch, "30.000" },
        LengthCase { 1e300, DoorUnits::InchFrac16, "-" }));

// The first argument is the template's choice and wins when it lies in 1 to 9. With 0, or with 12,
// which is out of range, the length unit in the second argument decides: 3 and 4 give inches, 0
// and 8 give millimetres.
TEST(DoorUnits, TemplateChoiceOrLengthUnit)
{
    EXPECT_EQ(Tqn::resolveDoorUnits(6, 0), DoorUnits::InchFrac16);
    EXPECT_EQ(Tqn::resolveDoorUnits(0, 0), DoorUnits::Mm);
    EXPECT_EQ(Tqn::resolveDoorUnits(0, 3), DoorUnits::Inch);
    EXPECT_EQ(Tqn::resolveDoorUnits(0, 8), DoorUnits::Mm);
    EXPECT_EQ(Tqn::resolveDoorUnits(12, 4), DoorUnits::Inch);
}

TEST(DoorUnits, ScopePutsThePreviousDisplayBack)
{
    const DoorUnits before = Tqn::doorUnitsDisplay();
    {
        Tqn::DoorUnitsScope scope(DoorUnits::InchFrac64);
        EXPECT_EQ(Tqn::doorUnitsDisplay(), DoorUnits::InchFrac64);
        // Without a units argument the formatter uses the display the scope has set: 12.7 mm is
        // 32/64 inch, reduced to 1/2.
        EXPECT_EQ(Tqn::formatDoorLength(12.7), QString(" 1/2"));
    }
    EXPECT_EQ(Tqn::doorUnitsDisplay(), before);
}

struct SettingCase {
    int32_t type;
    Tqn::DoorUnitsSetting setting;
};

class DoorUnitsSettings : public ::testing::TestWithParam<SettingCase> { };

TEST_P(DoorUnitsSettings, FromDisplayType)
{
    EXPECT_EQ(Tqn::doorUnitsSetting(GetParam().type), GetParam().setting);
}

// From type 3 on, the last number is a power of two plus one, 2^(type - 2) + 1: type 3 gives 3,
// type 6 gives 17 and type 9 gives 129. Types 1 and 2 share 65 with type 8 and differ from it in
// the flags.
INSTANTIATE_TEST_SUITE_P(Rows, DoorUnitsSettings,
    ::testing::Values(SettingCase { 1, { true, false, 65 } }, SettingCase { 2, { false, false, 65 } },
        SettingCase { 3, { false, true, 3 } }, SettingCase { 4, { false, true, 5 } },
        SettingCase { 5, { false, true, 9 } }, SettingCase { 6, { false, true, 17 } },
        SettingCase { 7, { false, true, 33 } }, SettingCase { 8, { false, true, 65 } },
        SettingCase { 9, { false, true, 129 } }));

TEST(DoorUnitsSettings, OutsideOneToNineThrows)
{
    for (int32_t t : { 0, 10, -1 })
        EXPECT_THROW(Tqn::doorUnitsSetting(t), Ulv::WrongTypeException) << t;
}

// The throw leaves the block while the scope is alive, so only its destructor can put the unit
// back. The second block shows that an index out of range, 42, selects unit 0 and is still undone
// afterwards.
TEST(LengthUnitScope, RestoresAlsoWhenAnExceptionLeaves)
{
    const int before = Tqn::currentUnitIndex();
    try {
        Tqn::LengthUnitScope scope(3);
        EXPECT_EQ(Tqn::currentUnitIndex(), 3);
        throw std::runtime_error("value failed");
    }
    catch (const std::runtime_error&) {
    }
    EXPECT_EQ(Tqn::currentUnitIndex(), before);
    {
        Tqn::LengthUnitScope scope(42);
        EXPECT_EQ(Tqn::currentUnitIndex(), 0);
    }
    EXPECT_EQ(Tqn::currentUnitIndex(), before);
}

struct OutlineCase {
    const char* name;
    std::vector<Tqn::Point2D> points;
    bool recognised;
};

class DoorOutlines : public ::testing::TestWithParam<OutlineCase> { };

TEST_P(DoorOutlines, RecognisedOnlyFromTheLowerLeftCorner)
{
    const auto corners = Tqn::recogniseDoorOutline(GetParam().points);
    EXPECT_EQ(corners.has_value(), GetParam().recognised);
    // The corners are indexes into the point list. The last point repeats the first, so the lower
    // right corner must be the one before it: index 3 of the rectangle's 5 points, 5 of the skewed
    // outline's 7.
    if (corners) {
        EXPECT_EQ(corners->lowerLeft, 0);
        EXPECT_LT(corners->upperLeft, corners->upperRight);
        EXPECT_EQ(corners->lowerRight, static_cast<int>(GetParam().points.size()) - 2);
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, DoorOutlines,
    ::testing::Values(OutlineCase { "rectangle", { { 0, 0 }, { 0, 2032 }, { 762, 2032 }, { 762, 0 }, { 0, 0 } }, true },
        OutlineCase { "skewed",
            { { 0, 0 }, { 3, 1000 }, { 2, 2030 }, { 760, 2034 }, { 763, 1000 }, { 761, 2 }, { 0, 0 } }, true },
        OutlineCase { "starts_upper_left", { { 0, 2032 }, { 762, 2032 }, { 762, 0 }, { 0, 0 }, { 0, 2032 } }, false },
        OutlineCase { "counter_clockwise", { { 0, 0 }, { 762, 0 }, { 762, 2032 }, { 0, 2032 }, { 0, 0 } }, false },
        OutlineCase { "too_few", { { 0, 0 }, { 1, 1 } }, false },
        OutlineCase { "nan", { { 0, 0 }, { 0, NAN }, { 762, 2032 }, { 762, 0 }, { 0, 0 } }, false }),
    [](const auto& row) { return std::string(row.param.name); });

// The two x arguments limit the search to one side of the door. The left side runs from x = 0 to
// 10 over 2000, so at height 1000 it is crossed at 5, and the right side likewise at 765. A height
// of 3000 lies above every edge and gives no value.
TEST(DoorOutlines, CrossingOfAHorizontal)
{
    const std::vector<Tqn::Point2D> pts { { 0, 0 }, { 10, 2000 }, { 760, 2000 }, { 770, 0 }, { 0, 0 } };
    EXPECT_NEAR(*Tqn::outlineCrossing(pts, -1, 385, 1000), 5.0, 1e-9);
    EXPECT_NEAR(*Tqn::outlineCrossing(pts, 385, 771, 1000), 765.0, 1e-9);
    EXPECT_FALSE(Tqn::outlineCrossing(pts, -1, 385, 3000));
}

TEST(DoorOutlines, MiddleWidthFollowsAnArcSide)
{
    // The right side bows in to x = 780 at mid height; its chord runs at x = 800.
    using Ulv::Vec3;
    Ulv::Contour leaf;
    leaf.append(std::make_unique<Ulv::Elem_Line>(Vec3(0, 0, 0), Vec3(0, 2000, 0)));
    leaf.append(std::make_unique<Ulv::Elem_Line>(Vec3(0, 2000, 0), Vec3(800, 2000, 0)));
    // The radius is sqrt(24990² + 1000²) = 25010, so the arc's leftmost point is 25790 - 25010 =
    // 780. The vertex list sees only the chord at 800, which is why the two overloads differ by 20
    // here.
    leaf.append(std::make_unique<Ulv::Elem_Arc>(Vec3(800, 2000, 0), Vec3(800, 0, 0), Ulv::Vec2(25790, 1000), true));
    leaf.append(std::make_unique<Ulv::Elem_Line>(Vec3(800, 0, 0), Vec3(0, 0, 0)));
    leaf.update();
    const std::vector<Tqn::Point2D> vertices { { 0, 0 }, { 0, 2000 }, { 800, 2000 }, { 800, 0 }, { 0, 0 } };
    EXPECT_NEAR(*Tqn::outlineCrossing(vertices, 400, 801, 1000), 800.0, 1e-9);
    EXPECT_NEAR(*Tqn::outlineCrossing(leaf, 400, 801, 1000), 780.0, 1e-6);
    EXPECT_NEAR(*Tqn::outlineCrossing(leaf, -1, 400, 1000), 0.0, 1e-9);
    EXPECT_FALSE(Tqn::outlineCrossing(leaf, -1, 400, 3000));
    EXPECT_FALSE(Tqn::outlineCrossing(Ulv::Contour(), -1, 400, 1000));
}

} // namespace

} // namespace door_sheet_test
} // namespace
