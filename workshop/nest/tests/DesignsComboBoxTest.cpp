// The designs box follows the controller without calling it back, and a user's pick reaches it.

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "workshop/nest/DesignsComboBox.h"
#include "workshop/nest/NestingController.h"
#include "workshop/nesting/model/tests/NestTestSupport.h"

namespace {
namespace designs_combo_box_test {

using namespace NestTest;
using NestingModule::DesignsComboBox;
using NestingModule::NestingController;

NestingModule::PieceEntry piece()
{
    const Tqn::Sketch sketch = sketchOf({ rectangleChain(0, 0, 100, 50) });
    return { shapeOf(sketch, "p"), areaOf(sketch, Tqn::CuttingTool::mill(2)) };
}

TEST(DesignsComboBox, FollowsTheControllerWithoutCallingItBack)
{
    NestingController c;
    c.createNesting(
        std::make_shared<const Tqn::NestingInputFile>(Tqn::NestingInputFile { "a.tqnsketch" }), { piece() }, {});
    c.pushSnapshot();
    c.addItems(std::make_shared<const Tqn::NestingInputFile>(Tqn::NestingInputFile { "b.tqnsketch" }), { piece() });
    DesignsComboBox box;
    int calls = 0;
    QObject::connect(&c, &NestingController::currentDesignIndexChanged, [&] { ++calls; });
    box.setController(&c);
    ASSERT_EQ(box.count(), 2);
    EXPECT_EQ(box.currentIndex(), c.currentDesignIndex());
    EXPECT_EQ(box.itemText(1).toStdString(), c.currentNesting().designs[1]->name);

    // Renaming, a new current design and a reset are the box following: none comes back.
    c.renameDesign(0, "Kitchen");
    EXPECT_EQ(box.itemText(0), QStringLiteral("Kitchen"));
    EXPECT_EQ(calls, 0);
    const int before = calls;
    c.setCurrentDesignIndex(0);
    EXPECT_EQ(box.currentIndex(), 0);
    EXPECT_EQ(calls, before + 1);
    c.setNesting(Tqn::Nesting());
    EXPECT_EQ(box.count(), 0);
    const int afterReset = calls;

    // A pick by the user is the one way in.
    c.createNesting(
        std::make_shared<const Tqn::NestingInputFile>(Tqn::NestingInputFile { "a.tqnsketch" }), { piece() }, {});
    c.pushSnapshot();
    c.addItems(std::make_shared<const Tqn::NestingInputFile>(Tqn::NestingInputFile { "b.tqnsketch" }), { piece() });
    c.setCurrentDesignIndex(0);
    const int picked = calls;
    box.setCurrentIndex(1);
    EXPECT_EQ(c.currentDesignIndex(), 1);
    EXPECT_EQ(calls, picked + 1);
    EXPECT_GE(picked, afterReset);
}

} // namespace designs_combo_box_test
} // namespace
