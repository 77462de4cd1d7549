// The cutting-operation dialog: which entry opens current, the custom name with its asterisk,
// the cut depth that follows the saw, and what OK refuses.

#include <memory>
#include <string>

#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QRadioButton>

#include <QtTest/QTest>

#include <gtest/gtest.h>

#include "base/text/Units.h"
#include "base/text/ValueFormatter.h"
#include "testsupport/ModalAnswer.h"
#include "workshop/library/CuttingToolWidget.h"
#include "workshop/nest/CuttingOperationsCache.h"
#include "workshop/nest/SelectCuttingOperationDialog.h"

namespace {
namespace select_cutting_operation_dialog_test {

using NestingModule::CuttingOperationsCache;
using NestingModule::SelectCuttingOperationDialog;
using Tqn::CuttingOperation;
using Tqn::CuttingOperationPtr;
using Tqn::CuttingTool;

// The ids share the same library part and differ only by number, so the number alone tells two
// operations apart.
CuttingOperation operation(const char* name, const CuttingTool& tool, int32_t number)
{
    CuttingOperation op;
    op.name = name;
    op.tool = tool;
    op.id.item = number;
    op.id.library[0] = 9;
    return op;
}

// The no-tool entry, "Mill 5" and "Saw 4" (extra cut depth 2).
struct Known {
    // library comes before cache because the cache's function reads it. That function runs when
    // the cache is rebuilt, so the operations filled in by the constructor's body are seen. It
    // holds this, so a Known must stay where it was made.
    NestingModule::LibraryCuttingData library;
    CuttingOperationsCache cache { {}, [this] { return library; } };

    Known()
    {
        // Unit and formatter are shared by the whole process; setting them here keeps the expected
        // length texts independent of tests that ran before.
        Tqn::setCurrentUnitIndex(0);
        Tqn::ValueFormatter::setCurrent(Tqn::ValueFormatter(0, 0, "EUR"));
        library.operations
            = { operation("Mill 5", CuttingTool::mill(5), 1), operation("Saw 4", CuttingTool::saw(4, 175, 0, 2), 2) };
        (void)cache.rebuild();
    }
    // The no-tool entry takes index 0, "Mill 5" is 1 and "Saw 4" is 2, the same indices the combo
    // box uses.
    CuttingOperationPtr saw() const { return cache.operations()[2]; }
};

// Number 0 belongs to neither library operation, so a match with an entry can only come from the
// tool.
CuttingOperationPtr custom(const char* name, const CuttingTool& tool)
{
    return std::make_shared<const CuttingOperation>(operation(name, tool, 0));
}

TEST(SelectCuttingOperationDialog, AMatchingToolSelectsItsEntryWhateverTheName)
{
    Known k;
    // The tool equals that of "Saw 4" while name and number differ. The cut depth is the piece
    // thickness plus the saw's extra depth: 20 + 2 = 22.
    SelectCuttingOperationDialog d(k.cache, custom("Other name", CuttingTool::saw(4, 175, 0, 2)), 20, true, nullptr);
    EXPECT_EQ(d.nameCombo()->currentIndex(), 2);
    EXPECT_EQ(d.selectedOperation(), k.saw());
    EXPECT_EQ(d.cutDepthLabel()->text(), Tqn::formatLengthWithUnit(22, 0));
    EXPECT_EQ(d.pieceThicknessLabel()->text(), Tqn::formatLengthWithUnit(20, 0));
}

TEST(SelectCuttingOperationDialog, AToolNoEntryHasShowsTheCustomNameWithAnAsterisk)
{
    Known k;
    SelectCuttingOperationDialog d(k.cache, custom("Kerf 4", CuttingTool::mill(4)), 0, true, nullptr);
    EXPECT_EQ(d.nameCombo()->currentIndex(), -1);
    EXPECT_EQ(d.selectedOperation(), nullptr);
    // The asterisk is only for display: enteredName() gives the name without it.
    EXPECT_EQ(d.nameCombo()->currentText(), QStringLiteral("*Kerf 4"));
    EXPECT_EQ(d.enteredName(), "Kerf 4");
    EXPECT_TRUE(d.cutDepthLabel()->text().isEmpty());
}

struct TypedRow {
    const char* name;
    const char* typed;
    const char* shown;
};

class TypedNames : public ::testing::TestWithParam<TypedRow> { };

TEST_P(TypedNames, LeavingTheFieldShowsWhatBecameOfTheText)
{
    Known k;
    SelectCuttingOperationDialog d(k.cache, nullptr, 0, true, nullptr);
    // setText() does not emit editingFinished, so the slot is called directly afterwards.
    d.nameCombo()->lineEdit()->setText(QString::fromUtf8(GetParam().typed));
    d.onNameComboEditingFinished();
    EXPECT_EQ(d.nameCombo()->currentText(), QString::fromUtf8(GetParam().shown));
}

// From "  **Custom" the leading blanks and stars are dropped and one asterisk is put in front.
// "Saw 4" is an entry's name and gets none. Of three blanks nothing would remain, so the text is
// left alone.
INSTANTIATE_TEST_SUITE_P(SelectCuttingOperationDialog, TypedNames,
    ::testing::Values(TypedRow { "blanksAndStarsGoAhead", "  **Custom", "*Custom" },
        TypedRow { "anEntrysExactTextStaysAsTyped", "Saw 4", "Saw 4" },
        TypedRow { "onlyBlanksStayAsTyped", "   ", "   " }),
    [](const auto& row) { return std::string(row.param.name); });

TEST(SelectCuttingOperationDialog, TheCutDepthFollowsTheSawAndAnUnlistedToolDeselects)
{
    Known k;
    SelectCuttingOperationDialog d(k.cache, k.saw(), 20, true, nullptr);
    EXPECT_EQ(d.cutDepthLabel()->text(), Tqn::formatLengthWithUnit(22, 0));
    auto* extra = d.cuttingToolWidget()->findChild<QLineEdit*>(QStringLiteral("extraCutDepthEdit"));
    ASSERT_NE(extra, nullptr);
    // Selecting everything makes the typed 3 replace the old 2; the depth then becomes 20 + 3 =
    // 23. No entry has a saw with extra depth 3, so the combo box loses its selection.
    extra->selectAll();
    QTest::keyClicks(extra, QStringLiteral("3"));
    EXPECT_EQ(d.cutDepthLabel()->text(), Tqn::formatLengthWithUnit(23, 0));
    EXPECT_EQ(d.nameCombo()->currentIndex(), -1);
    // Choosing an entry again shows its tool.
    d.nameCombo()->setCurrentIndex(1);
    // setCurrentIndex() does not emit activated, the signal for a user's choice, so the slot is
    // called by hand.
    d.onOperationSelected(1);
    EXPECT_TRUE(Tqn::sameTool(d.tool(), CuttingTool::mill(5)));
    EXPECT_EQ(d.nameCombo()->currentIndex(), 1);
    EXPECT_TRUE(d.cutDepthLabel()->text().isEmpty());
}

TEST(SelectCuttingOperationDialog, OkWithoutEntryNeedsAName)
{
    Known k;
    SelectCuttingOperationDialog d(k.cache, nullptr, 0, true, nullptr);
    d.cuttingToolWidget()->setTool(CuttingTool::mill(7));
    // Blanks and stars do not count as a name, so this is refused like an empty field.
    d.nameCombo()->lineEdit()->setText(QStringLiteral(" ** "));
    QString shown;
    TqnTest::whenModal<QMessageBox>([&](QMessageBox* box) {
        shown = box->text();
        box->accept();
    });
    d.on_okButton_clicked();
    EXPECT_EQ(shown, QStringLiteral("Enter a name."));
    // A dialog that was never finished also has the result Rejected, so this shows that OK did not
    // accept.
    EXPECT_EQ(d.result(), QDialog::Rejected);

    // With an entry chosen the name comes from the list and OK goes through.
    d.nameCombo()->setCurrentIndex(1);
    d.on_okButton_clicked();
    EXPECT_EQ(d.result(), QDialog::Accepted);
}

TEST(SelectCuttingOperationDialog, WithoutSelectedCutsOnlyApplyToAllIsOffered)
{
    Known k;
    // The fourth argument says whether cuts are selected. If so, applying to the selection is the
    // preset choice; if not, that button is disabled and all cuts are meant.
    SelectCuttingOperationDialog none(k.cache, nullptr, 0, false, nullptr);
    EXPECT_FALSE(none.applyToSelectionRadio()->isEnabled());
    EXPECT_TRUE(none.applyToAll());
    SelectCuttingOperationDialog some(k.cache, nullptr, 0, true, nullptr);
    EXPECT_TRUE(some.applyToSelectionRadio()->isChecked());
    EXPECT_FALSE(some.applyToAll());
}

} // namespace select_cutting_operation_dialog_test
} // namespace
