/*
 * Tests the renaming of layers, first in the dialog by itself and then through the command that
 * opens it on a tap. Both get their list of known names and colours from wallAndFloor(), so no
 * stored list is involved. A table of rows covers how the typed name, the list and the names of
 * other layers decide the outcome. The measurement's bytes show whether exactly one step was made
 * or none.
 */
#include <gtest/gtest.h>

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QPushButton>

#include "EditCommandSamples.h"
#include "commands/ChangeLayerDlg.h"
#include "commands/CommandLayer.h"
#include "core/LayerPropertyList.h"
#include "kit/LineEdit.h"
#include "kit/tests/KitTestSupport.h"
#include "measurement/MsrLayer.h"

namespace {
namespace layer_command_test {

using namespace CommandTest;

constexpr uint32_t kWallColour = 0xFF00C000u;
constexpr uint32_t kFloorColour = 0xFF0000FFu;

ChangeLayerDlg::ListLoader wallAndFloor()
{
    // Builds a new list on each call, because the caller takes ownership of it.
    return [] {
        auto list = std::make_unique<FieldCore::LayerPropertyList>(u"Default");
        // The property takes a signed value. The cast keeps the bits, so comparing with the
        // unsigned layer colour still works.
        list->add(std::make_unique<FieldCore::LayerProperty>(u"Wall", int32_t(kWallColour)));
        list->add(std::make_unique<FieldCore::LayerProperty>(u"Floor", int32_t(kFloorColour)));
        return list;
    };
}

QString nameOf(const TqnSD::MsrLayer& layer)
{
    return QString::fromUtf16(layer.objectName());
}

struct RenameRow {
    const char* name;
    // The layer's name before, the text typed, the answer to "Name Exists".
    const char16_t* before;
    const char* typed;
    // One answer serves for all boxes of the row.
    int answer;
    // The check box as the dialog opens: enabled, checked.
    bool enabled;
    bool checked;
    // Boxes asked, the name afterwards, the colour set (0: unchanged), whether a step was made.
    int asked;
    const char* after;
    // Zero is the marker for "unchanged", so a row cannot expect 0 as a real colour.
    uint32_t colour;
    bool changed;
};

class RenameRows : public ::testing::TestWithParam<RenameRow> { };

TEST_P(RenameRows, TheDialogRenamesAsTheListAndTheOtherLayersSay)
{
    const RenameRow& row = GetParam();
    DrawingRunner r;
    TqnSD::MsrDataModel& m = *r.model;
    m.layers()[0].setName(row.before);
    DrawingTest::addLayer(m, u"Floor");
    DrawingTest::addLayer(m, u"Floor");
    // Clears the steps made by the setup, so that expectOneStep() counts the dialog's change
    // alone. The bytes are taken after this for the same reason.
    m.undoStack().clear();
    const uint32_t colourBefore = m.layers()[0].color();
    const QByteArray before = r.bytes();
    r.answer = row.answer;
    ChangeLayerDlg dialog(&m, &m.layers()[0], nullptr, wallAndFloor());
    EXPECT_EQ(dialog.layerCombo->count(), 2);
    EXPECT_EQ(dialog.changeColorcheck->isEnabled(), row.enabled);
    EXPECT_EQ(dialog.changeColorcheck->isChecked(), row.checked);
    dialog.layerEdit->setText(QString::fromLatin1(row.typed));
    dialog.applyButton->click();
    EXPECT_EQ(int(r.boxes().size()), row.asked);
    for (const auto& box : r.boxes())
        EXPECT_EQ(box.title, "Name Exists");
    EXPECT_EQ(nameOf(m.layers()[0]), QString::fromLatin1(row.after));
    EXPECT_EQ(m.layers()[0].color(), row.colour ? row.colour : colourBefore);
    if (row.changed)
        r.expectOneStep(before, 0);
    else
        r.expectUntouched(before, 0);
}

// In the first row the trailing blank is trimmed and the name stays "Wall", yet the listed colour
// still makes a step. In the second the check box is off, so the colour stays although "Wall" is
// listed. Two other layers are called "Floor": Yes is asked about both, while No stops after the
// first.
const RenameRow kRenameRows[] = {
    { "ListedNameTakesItsColour", u"Wall", "Wall ", Kit::MsgBox::Yes, true, true, 0, "Wall", kWallColour, true },
    { "UnlistedNameOnlyRenames", u"Plan", "Wall", Kit::MsgBox::Yes, false, false, 0, "Wall", 0, true },
    { "TwoOthersOfTheNameAskTwice", u"Wall", "Floor", Kit::MsgBox::Yes, true, true, 2, "Floor", kFloorColour, true },
    { "NoKeepsTheName", u"Wall", "Floor", Kit::MsgBox::No, true, true, 1, "Wall", 0, false },
    { "BlankChangesNothing", u"Plan", "   ", Kit::MsgBox::Yes, false, false, 0, "Plan", 0, false },
};

INSTANTIATE_TEST_SUITE_P(
    Rows, RenameRows, ::testing::ValuesIn(kRenameRows), [](const auto& row) { return std::string(row.param.name); });

TEST(LayerDialog, AListedNameChosenEnablesTheColourCheck)
{
    DrawingRunner r;
    ChangeLayerDlg dialog(r.model.get(), &r.model->layers()[0], nullptr, wallAndFloor());
    EXPECT_FALSE(dialog.changeColorcheck->isEnabled());
    // The slot is called directly because QComboBox emits activated for a user's choice, not for
    // an index set in code. Index 1 is the second entry.
    dialog.on_layerCombo_activated(1);
    EXPECT_EQ(dialog.layerEdit->text(), "Floor");
    EXPECT_TRUE(dialog.changeColorcheck->isEnabled());
    EXPECT_TRUE(dialog.changeColorcheck->isChecked());
}

TEST(LayerCommand, ATappedLayerIsRenamedInOneStepAndAMissBeeps)
{
    BeepHost host;
    DrawingRunner r;
    CommandLayer command(&r.stack, host.services());
    command.setListLoader(wallAndFloor());
    r.start(command);
    EXPECT_EQ(r.message(), "Select a layer to change its name");
    const QByteArray before = r.bytes();
    // Must exist before the tap: the dialog is modal, so tap() does not return until the driver
    // has closed it. Other widgets are ignored.
    KitTest::ModalDriver driver([&](QWidget* w) {
        auto* dialog = qobject_cast<ChangeLayerDlg*>(w);
        if (!dialog)
            return;
        dialog->layerEdit->setText("Kitchen");
        dialog->applyButton->click();
    });
    r.tap({ 50, 0, 0 });
    EXPECT_FALSE(driver.timedOut);
    EXPECT_EQ(nameOf(r.model->layers()[0]), "Kitchen");
    // This point is away from the drawn square, so no dialog opens. The single beep and the one
    // step checked afterwards show that the miss changed nothing.
    r.tap({ 150, 300, 0 });
    EXPECT_EQ(host.beeps(), (std::vector<Beep> { { kWarnBeep, -1 } }));
    r.expectOneStep(before, 0);
}

} // namespace layer_command_test
} // namespace
