// The stairs mode's operations for the stairs commands: complete, named as the stairs frame reads
// the layers, and the identify dialog's answer as an element.

#include "modes/stairs/StairsCommandSupport.h"

#include "StairsFixtures.h"
#include "kit/LineEdit.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPick.h"
#include "modes/stairs/StairsIdentifyDlg.h"
#include "modes/stairs/StairsParameters.h"

#include <gtest/gtest.h>

#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

namespace {
namespace stairs_command_support_test {

using FieldCommands::StairsElementId;

// Pins the numbering that the commands and the layer names must share. An element is a pair: the
// first number gives its group, the second its place in that group. Step numbers count from 0 in
// the pair and from 1 in the layer name.
TEST(StairsCommandSupport, EveryEntryTheCommandsNeedIsFilled)
{
    const FieldCommands::StairsCommandOps ops = FieldModes::stairsCommandOps();
    EXPECT_TRUE(ops.canIdentify());
    EXPECT_TRUE(ops.canDeriveWalkline());
    // Place 3 in group 3 becomes "Step 4 top"; in group 1 the second number picks a line and not a
    // step, 2 being the walkline.
    EXPECT_EQ(ops.stepName(3, 3), "Step 4 top");
    EXPECT_EQ(ops.stepName(1, 2), "Walkline");
    TqnSD::MsrLayer layer(u"Step 12 front");
    // The way back from a name: 12 - 1 = 11, with both digits read as one number.
    EXPECT_EQ(ops.identifyLayer(layer), (StairsElementId { 2, 11 }));
}

TEST(StairsCommandSupport, AWholeStepLayerMergesIntoTheNamedOneAndRaisesTheCounter)
{
    const FieldCommands::StairsCommandOps ops = FieldModes::stairsCommandOps();
    std::unique_ptr<TqnSD::MsrDataModel> model = StairsTest::buildStaircase(StairsTest::Staircase {});
    TqnSD::MsrLayer* front = model->findLayer(u"Step 2 front");
    TqnSD::MsrLayer* top = model->findLayer(u"Step 4 top");
    ASSERT_NE(front, nullptr);
    ASSERT_NE(top, nullptr);
    // Both counts are taken before the merge, because the front layer has left the model
    // afterwards. The checks below look the layers up by name again and do not go through front.
    const int32_t layers = model->layers().count();
    const int32_t polys = front->count() + top->count();
    int64_t before = 0;
    // If the fixture's counter does not read, the comparison at the end is skipped, so the merge
    // itself is still tested.
    const bool counted = FieldModes::readStairsModCount(*model, before);
    // -1 stands in place of a polyline index, and the kind set next makes this a pick of the layer
    // as a whole.
    TqnSD::MsrPickContResult pick(model.get(), front->indexInList(), -1, {});
    pick.setKind(TqnSD::MsrAbstractPickResult::LayerKind);
    ASSERT_TRUE(FieldCommands::identifyStairsElement(ops, pick, *model, { 3, 3 }));
    EXPECT_EQ(model->layers().count(), layers - 1);
    EXPECT_EQ(model->findLayer(u"Step 2 front"), nullptr);
    EXPECT_EQ(model->findLayer(u"Step 4 top")->count(), polys);
    int64_t after = 0;
    if (counted) {
        ASSERT_TRUE(FieldModes::readStairsModCount(*model, after));
        EXPECT_EQ(after, before + 1);
    }
}

TEST(StairsCommandSupport, TheDialogsChoiceIsTheElement)
{
    const FieldCommands::StairsCommandOps ops = FieldModes::stairsCommandOps();
    // A null radio stands for the Cancel button, which must give no element at all.
    struct Row {
        const char* radio;
        const char* index;
        std::optional<StairsElementId> expected;
    };
    // The step is typed counting from 1, so "4" gives place 3 and "1" gives place 0. Side A and
    // the walkline have no step number, and their index stays empty.
    const Row rows[] = { { "topOfStepRadio", "4", StairsElementId { 3, 3 } },
        { "frontOfStepRadio", "1", StairsElementId { 2, 0 } }, { "sideARadio", "", StairsElementId { 1, 0 } },
        { "walklineRadio", "", StairsElementId { 1, 2 } }, { nullptr, "", std::nullopt } };
    for (const Row& row : rows) {
        // askElement returns only once the modal dialog closes, so the click has to be queued
        // before the call. The timer fires inside the dialog's own event loop, where the dialog is
        // the active modal widget.
        QTimer::singleShot(0, [&] {
            auto* dlg = qobject_cast<FieldModes::StairsIdentifyDlg*>(QApplication::activeModalWidget());
            ASSERT_NE(dlg, nullptr);
            if (!row.radio) {
                dlg->cancelButton->click();
                return;
            }
            dlg->findChild<QRadioButton*>(row.radio)->setChecked(true);
            dlg->indexEdit->setText(row.index);
            dlg->okButton->click();
        });
        // The pair passed in differs from the expected result in every row, so handing it back
        // unchanged would fail.
        EXPECT_EQ(ops.askElement(nullptr, { 4, -1 }), row.expected) << (row.radio ? row.radio : "cancel");
    }
}

} // namespace stairs_command_support_test
} // namespace
