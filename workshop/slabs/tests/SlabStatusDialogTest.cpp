// The status dialog: which page and choice it opens on for the counts it gets, what it
// answers, and the refusal of a record without any piece.

#include "workshop/slabs/SlabStatusDialog.h"

#include "testsupport/ModalAnswer.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QStackedWidget>

#include <gtest/gtest.h>

namespace {
namespace slab_status_dialog_test {

using SlabInventoryModule::EditSlabStatusDialog;
using SlabInventoryModule::SlabStatusCounts;

// Builds the status dialog from three piece counts, drives it through its own widgets and reads
// the answer back with statusCounts(). The table of OpeningCase rows fixes the page, the checked
// choice and the totals it starts with; the tests after it change a choice or a count and look at
// what follows from that. Most tests never run the dialog's event loop. The refusal test does, so
// it has to register its answers before exec() blocks.
struct OpeningCase {
    const char* name;
    SlabStatusCounts counts;
    bool advancedFirst; // showAdvanced() before it is shown
    int page;
    int checked; // -1: no radio button
    const char* total;
    const char* oldTotal;
};

class StatusDialogOpening : public ::testing::TestWithParam<OpeningCase> { };

TEST_P(StatusDialogOpening, ShowsThePageTheCountsCallFor)
{
    const OpeningCase& c = GetParam();
    EditSlabStatusDialog dialog(QStringLiteral("Blue <b>Pearl</b>"), c.counts);
    // The switch to the count page comes before anything is read, so the row with one piece ends
    // on page 1 and still has its radio button checked.
    if (c.advancedFirst)
        dialog.showAdvanced();
    EXPECT_EQ(dialog.stackedWidget()->currentIndex(), c.page);
    // With checked at -1 no status matches, so all three buttons have to be off.
    for (int status = 0; status < 3; ++status)
        EXPECT_EQ(dialog.radioButton(status)->isChecked(), status == c.checked) << status;
    EXPECT_EQ(dialog.spinBox(0)->value(), c.counts.available);
    EXPECT_EQ(dialog.spinBox(1)->value(), c.counts.reserved);
    EXPECT_EQ(dialog.spinBox(2)->value(), c.counts.sold);
    EXPECT_EQ(dialog.totalLabel()->text(), QString::fromLatin1(c.total));
    EXPECT_EQ(dialog.oldValueLabel(0)->text(), QStringLiteral("(%1)").arg(c.counts.available));
    EXPECT_EQ(dialog.oldValueLabel(3)->text(), QString::fromLatin1(c.oldTotal));
    // What it answers unchanged is what it was given, on either page.
    if (c.page == 1 || c.checked >= 0) {
        EXPECT_EQ(dialog.statusCounts(), c.counts);
    }
    // The name given above contains tags; as plain text they are shown as typed instead of turning
    // part of it bold.
    EXPECT_EQ(dialog.slabNameLabel()->textFormat(), Qt::PlainText);
}

INSTANTIATE_TEST_SUITE_P(Counts, StatusDialogOpening,
    ::testing::Values(OpeningCase { "OneAvailable", { 1, 0, 0 }, false, 0, 0, "1", "(1)" },
        OpeningCase { "OneSold", { 0, 0, 1 }, false, 0, 2, "1", "(1)" },
        OpeningCase { "SeveralPieces", { 3, 1, 0 }, false, 1, 0, "4", "(4)" },
        OpeningCase { "NoPieceAtAll", { 0, 0, 0 }, false, 1, -1, "0", "(0)" },
        OpeningCase { "OnePieceOnTheCountPage", { 1, 0, 0 }, true, 1, 0, "1", "(1)" }),
    [](const auto& row) { return std::string(row.param.name); });

TEST(StatusDialog, AChoiceOfOneStatusAnswersOnePieceInIt)
{
    EditSlabStatusDialog dialog(QStringLiteral("A"), { 1, 0, 0 });
    dialog.radioButton(2)->setChecked(true);
    // The single piece moves and is not added: available falls back to 0 as sold becomes 1.
    EXPECT_EQ(dialog.statusCounts(), (SlabStatusCounts { 0, 0, 1 }));
    dialog.radioButton(1)->setChecked(true);
    EXPECT_EQ(dialog.statusCounts(), (SlabStatusCounts { 0, 1, 0 }));
}

TEST(StatusDialog, TheTotalFollowsTheCounts)
{
    EditSlabStatusDialog dialog(QStringLiteral("A"), { 3, 1, 0 });
    dialog.spinBox(2)->setValue(2);
    // 3 + 1 + 2 gives 6, while the old total in brackets keeps the 4 the dialog was opened with.
    EXPECT_EQ(dialog.totalLabel()->text(), QStringLiteral("6"));
    EXPECT_EQ(dialog.oldValueLabel(3)->text(), QStringLiteral("(4)"));
    EXPECT_EQ(dialog.statusCounts(), (SlabStatusCounts { 3, 1, 2 }));
    // The spin box clamps to its maximum, so 100000 becomes 99999.
    dialog.spinBox(0)->setValue(100000);
    EXPECT_EQ(dialog.spinBox(0)->value(), 99999);
}

TEST(StatusDialog, NoPieceLeftIsRefusedUntilACountIsRaised)
{
    EditSlabStatusDialog dialog(QStringLiteral("A"), { 0, 0, 0 });
    QString refusal;
    // Handlers are registered from the outside in, each before the call that opens the window it
    // waits for: this one before exec(), the message box's before the click on OK, the last one
    // once the box has been accepted.
    TqnTest::whenModal<EditSlabStatusDialog>([&](EditSlabStatusDialog* shown) {
        TqnTest::whenModal<QMessageBox>([&](QMessageBox* box) {
            refusal = box->text();
            box->accept();
            // Still open after the refusal: raise a count and confirm.
            TqnTest::whenModal<EditSlabStatusDialog>([](EditSlabStatusDialog* again) {
                again->spinBox(1)->setValue(2);
                again->okButton()->click();
            });
        });
        shown->okButton()->click();
    });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_EQ(refusal, QStringLiteral("At least 1 slab has to remain."));
    EXPECT_EQ(dialog.statusCounts(), (SlabStatusCounts { 0, 2, 0 }));
}

TEST(StatusDialog, AnEmptyNameHidesTheSlabRow)
{
    EditSlabStatusDialog named(QStringLiteral("A"), { 1, 0, 0 });
    EditSlabStatusDialog unnamed(QString(), { 1, 0, 0 });
    // isVisible() is false for any child of a window not yet shown, so both dialogs are shown
    // before the labels are compared.
    named.show();
    unnamed.show();
    EXPECT_TRUE(named.slabNameLabel()->isVisible());
    EXPECT_FALSE(unnamed.slabNameLabel()->isVisible());
    EXPECT_EQ(unnamed.windowTitle(), QStringLiteral("Edit Slab Status"));
}

} // namespace slab_status_dialog_test
} // namespace
