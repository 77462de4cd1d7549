// The stairs identify dialog offscreen: preselection from a layer's element, the index edit
// following the choice, and OK's checks with their messages.

#include "modes/stairs/StairsIdentifyDlg.h"
#include "modes/stairs/StairsLayers.h"

#include "kit/LineEdit.h"
#include "kit/MsgBox.h"

#include <gtest/gtest.h>

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

namespace {
namespace stairs_identify_dlg_test {

using FieldModes::StairsIdentifyDlg;

// Stands in for the modal loop of message boxes while it is alive and records what each box would
// have shown. Without it, a refused OK would open a box and block the test. Together with makeFor,
// which turns a layer name into a dialog, it lets the tests press buttons and read the outcome at
// once.
class Messages {
public:
    Messages()
    {
        Kit::MsgBox::setExecHook([this](Kit::MsgBox& box) {
            titles << box.windowTitle();
            texts << box.textLabel->text();
            return 0;
        });
    }
    // The hook captures this, so it has to be removed before the object goes, or a later message
    // box would write into a dead one.
    ~Messages() { Kit::MsgBox::setExecHook({}); }
    QStringList titles;
    QStringList texts;
};

// Follows the path from a layer's name to its kind and zero-based index and on to the dialog. The
// caller owns the result, which has no parent.
StairsIdentifyDlg* makeFor(const QString& layerName)
{
    const FieldModes::StairsLayerId id = FieldModes::identifyName(layerName);
    return new StairsIdentifyDlg(static_cast<int32_t>(id.kind), id.index);
}

TEST(StairsIdentifyDlg, PreselectsFromTheLayerName)
{
    struct Row {
        const char* name;
        const char* checked;
        bool indexEnabled;
        const char* index;
    };
    // The edit counts from 1 while the index counts from 0: Step 3 top has index 2 and shows 3. A
    // name that is no element and the floor both leave every radio clear and the edit disabled.
    const Row rows[] = { { "Step 3 top", "topOfStepRadio", true, "3" },
        { "Step 12 front", "frontOfStepRadio", true, "12" }, { "Stairs Side B", "sideBRadio", false, "" },
        { "Walkline", "walklineRadio", false, "" }, { "Stairs Side A", "sideARadio", false, "" },
        { "wall", "", false, "" }, { "Stairs Floor", "", false, "" } };
    for (const Row& row : rows) {
        std::unique_ptr<StairsIdentifyDlg> dlg(makeFor(QString::fromLatin1(row.name)));
        EXPECT_EQ(dlg->objectName(), QStringLiteral("StairsIdentifyDlgClass"));
        // The names of all checked radios are joined, so two checked at once match no row, and
        // none checked gives the empty string.
        QString checked;
        for (QRadioButton* r : dlg->findChildren<QRadioButton*>())
            if (r->isChecked())
                checked += r->objectName();
        EXPECT_EQ(checked.toStdString(), row.checked) << row.name;
        EXPECT_EQ(dlg->indexEdit->isEnabled(), row.indexEnabled) << row.name;
        EXPECT_EQ(dlg->indexEdit->text().toStdString(), row.index) << row.name;
    }
    // A step without a known number still enables the edit but leaves it empty for the user to
    // fill in.
    EXPECT_EQ(StairsIdentifyDlg(2, -1).indexEdit->text(), QString());
    EXPECT_TRUE(StairsIdentifyDlg(2, -1).indexEdit->isEnabled());
}

TEST(StairsIdentifyDlg, ASideKeepsTheTypedIndexButIgnoresIt)
{
    Messages messages;
    // Index 4 is the fifth step, so the edit starts with 5. Choosing side B disables the edit
    // without clearing it, and the selected index then comes from the radio: 1 for side B.
    StairsIdentifyDlg dlg(2, 4);
    dlg.show();
    QSignalSpy accepted(&dlg, &QDialog::accepted);
    dlg.sideBRadio->click();
    EXPECT_TRUE(dlg.sideBRadio->isChecked());
    EXPECT_FALSE(dlg.indexEdit->isEnabled());
    EXPECT_EQ(dlg.indexEdit->text(), QStringLiteral("5"));
    EXPECT_EQ(dlg.selectedIndex(), 1);
    // OK reads the edit just for steps, so text that is no number does not stop a side from being
    // accepted.
    dlg.indexEdit->setText(QStringLiteral("letters"));
    dlg.okButton->click();
    EXPECT_EQ(accepted.count(), 1);
    EXPECT_TRUE(messages.texts.isEmpty());
    dlg.frontOfStepRadio->click();
    EXPECT_TRUE(dlg.indexEdit->isEnabled());
}

TEST(StairsIdentifyDlg, OkRefusesWhatIsNoStep)
{
    struct Row {
        const char* radio;
        const char* text;
        const char* message;
        int64_t index;
    };
    // The index column is the typed number less one: 7 gives 6 and -2 gives -3. Text that is no
    // number gives -1, and so does 0, so the message is what tells them apart. The walkline
    // ignores its text and gives 2.
    const Row rows[] = { { "", "", "Please select a type of element.", -1 },
        { "frontOfStepRadio", "abc", "Please enter an index.", -1 },
        { "topOfStepRadio", "", "Please enter an index.", -1 }, { "frontOfStepRadio", "0", "Index must be > 0.", -1 },
        { "topOfStepRadio", "-2", "Index must be > 0.", -3 }, { "frontOfStepRadio", "7", "", 6 },
        { "walklineRadio", "x", "", 2 } };
    for (const Row& row : rows) {
        // A new recorder for each row, so the count of one message below covers this row alone.
        Messages messages;
        StairsIdentifyDlg dlg(0, -1);
        dlg.show();
        QSignalSpy accepted(&dlg, &QDialog::accepted);
        // An empty radio name leaves nothing chosen, as kind 0 preselects nothing.
        if (*row.radio != 0)
            dlg.findChild<QRadioButton*>(QLatin1String(row.radio))->click();
        dlg.indexEdit->setText(QString::fromLatin1(row.text));
        dlg.okButton->click();
        const bool refused = *row.message != 0;
        EXPECT_EQ(accepted.count(), refused ? 0 : 1) << row.radio << row.text;
        // A refusal keeps the dialog open so that the user can correct the input.
        EXPECT_EQ(dlg.isVisible(), refused) << row.radio << row.text;
        if (refused) {
            ASSERT_EQ(messages.texts.size(), 1) << row.radio << row.text;
            EXPECT_EQ(messages.titles[0], QStringLiteral("Invalid input"));
            EXPECT_EQ(messages.texts[0].toStdString(), row.message);
        }
        // The index can be read after a refusal too, but it then holds values such as -3, so
        // callers should use it after an accepted dialog.
        EXPECT_EQ(dlg.selectedIndex(), row.index) << row.radio << row.text;
    }
}

TEST(StairsIdentifyDlg, CancelRejects)
{
    // A side is preselected here, which OK would accept; Cancel must still reject.
    StairsIdentifyDlg dlg(1, 0);
    dlg.show();
    QSignalSpy rejected(&dlg, &QDialog::rejected);
    dlg.cancelButton->click();
    EXPECT_EQ(rejected.count(), 1);
}

} // namespace stairs_identify_dlg_test
} // namespace
