// The command table as the one record of which button starts which command and which buttons a
// running command checks.

#include <gtest/gtest.h>

#include "CommandSamples.h"
#include "commands/Command.h"

#include <cstring>
#include <string>

#include "commands/CommandCatalog.h"

namespace {
namespace command_catalog_test {

using FieldCommands::CommandRow;

struct StartRow {
    const char* name;
    const char* menu;
    const char* button;
    const char* command; // null: the button starts nothing
    int32_t kind;
};

class ButtonStarts : public testing::TestWithParam<StartRow> { };

TEST_P(ButtonStarts, TheCommandItsRowNames)
{
    const StartRow& row = GetParam();
    const CommandRow* started = FieldCommands::findStartedRow(row.menu, row.button);
    if (!row.command) {
        EXPECT_EQ(started, nullptr) << started->name;
        return;
    }
    ASSERT_NE(started, nullptr);
    EXPECT_STREQ(started->name, row.command);
    EXPECT_EQ(started->kind, row.kind);
    EXPECT_EQ(started, FieldCommands::findCommandRow(row.command, row.kind));
}

INSTANTIATE_TEST_SUITE_P(Rows, ButtonStarts,
    testing::Values(StartRow { "WindowButton", nullptr, "viewRotateButton", "CommandRotate", -1 },
        StartRow { "KindOfTheEntry", "CreatePopupMenu", "lineVerButton", "CommandLine", 1 },
        StartRow { "SameNameInTwoMenusMsr", "MsrPopupMenu", "lineAngleButton", "CommandMsrAngleLines", -1 },
        StartRow { "SameNameInTwoMenusCreate", "CreatePopupMenu", "lineAngleButton", "CommandLineAngle", -1 },
        StartRow { "DimensionBeforeItsKindOrder", "DimPopupMenu", "alignedButton", "CommandDimLinear", 2 },
        StartRow { "SecondButtonOfACommand", nullptr, "msrTubeMsrButton", "CommandMsrDist", 2 },
        StartRow { "StartsWithoutBeingChecked", nullptr, "viewZoomFitButton", "CommandZoomAll", -1 },
        StartRow { "MenuEntryStartingOnly", "ConnectMsrPopupMenu", "twoRefPntsButton", "CommandTwoRefPnts", -1 },
        StartRow { "SharedButtonStartsTheFirst", nullptr, "msrReferenceButton", "CommandReferenceModel", -1 },
        StartRow { "EntryNameIsNoWindowButton", nullptr, "horButton", nullptr, -1 },
        StartRow { "WindowNameIsNoEntry", "EditPopupMenu", "viewRotateButton", nullptr, -1 },
        StartRow { "EntryWithoutCommand", "ConnectMsrPopupMenu", "leapButton", nullptr, -1 },
        StartRow { "NoButton", nullptr, nullptr, nullptr, -1 }),
    [](const testing::TestParamInfo<StartRow>& row) { return std::string(row.param.name); });

TEST(CommandCatalog, NoTwoRowsStartFromOneButtonAndStartOnlyOrCheckOnlyAreMarked)
{
    for (const CommandRow& row : FieldCommands::commandCatalog()) {
        for (const FieldCommands::CommandButtonRef& ref : row.buttons) {
            if (!ref.button)
                continue;
            SCOPED_TRACE(std::string(row.name) + " " + ref.button);
            EXPECT_TRUE(ref.starts() || ref.checks());
            if (!ref.starts())
                continue;
            // No second row starts from the same button: the first one would hide it.
            const CommandRow* started = FieldCommands::findStartedRow(ref.menu, ref.button);
            EXPECT_EQ(started, &row);
        }
    }
    const CommandRow* select = FieldCommands::findCommandRow("CommandReferenceSelectPoints", -1);
    ASSERT_NE(select, nullptr);
    EXPECT_TRUE(select->buttons[0].checks());
    EXPECT_FALSE(select->buttons[0].starts()) << "the model command's button";
    const CommandRow* zoomAll = FieldCommands::findCommandRow("CommandZoomAll", -1);
    ASSERT_NE(zoomAll, nullptr);
    EXPECT_FALSE(zoomAll->buttons[0].checks()) << "ends at once";
}

TEST(CommandCatalog, TheTubeCommandsAreMadeWithTheServices)
{
    CommandTest::Bench bench(false);
    for (const char* name :
        { "CommandTubeCenterLine", "CommandConnectTubeSections", "CommandTubeDelete", "CommandTubeOrder" }) {
        SCOPED_TRACE(name);
        const CommandRow* row = FieldCommands::findCommandRow(name, -1);
        ASSERT_NE(row, nullptr);
        ASSERT_NE(row->make, nullptr);
        EXPECT_TRUE(row->takesServices);
        const std::unique_ptr<FieldCommands::Command> command = row->make(&bench.stack, -1, nullptr);
        ASSERT_NE(command, nullptr);
        EXPECT_EQ(QString::fromLatin1(command->metaObject()->className()), QStringLiteral("FieldCommands::") + name);
    }
}

} // namespace command_catalog_test
} // namespace
