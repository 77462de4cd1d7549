// The tube-check data dialog: what it shows when it opens, each refusal of OK with its tab and
// focus, the data OK stores (alignment points, merged tolerances), the master table's commit on
// leaving the tab and on a format change, and copy, paste and Delete in the table.
#include <gtest/gtest.h>

#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QTableWidget>

#include <functional>
#include <string>

#include "base/text/Units.h"
#include "workshop/tubecheck/TubeDisplayFrame.h"
#include "workshop/tubecheck/TubeMasterDataModel.h"
#include "workshop/tubecheck/TubeSectionSelectComboBox.h"
#include "workshop/tubecheck/tests/TubeCheckDialogSupport.h"

namespace {
namespace tube_check_dialog_test {

using TubeCheck::TubeCheckDataDlg;
using TubeCheck::TubeMasterDataModel;
using TubeCheck::TubeTolerance;
using TubeCheckTest::answerMessage;
using TubeCheckTest::knownTube;
using TubeCheckTest::Message;
using TubeCheckTest::runDialog;

// Switches the process-wide unit for one test and goes back to index 0 at its end, also when an
// ASSERT leaves the test early. Texts typed into the dialog are read in this unit, so a unit left
// behind would change the numbers of later tests.
struct UnitScope {
    explicit UnitScope(int unit) { Tqn::setCurrentUnitIndex(unit); }
    ~UnitScope() { Tqn::setCurrentUnitIndex(0); }
};

// Fills the first tab with values that OK accepts, so a test can spoil a single one. An offset may
// be negative, and the default bend radius may stay empty.
void fillInformation(TubeCheckDataDlg& d)
{
    d.diameterEdit()->setText(QStringLiteral("20"));
    d.wallEdit()->setText(QStringLiteral("1.5"));
    d.startOffsetEdit()->setText(QStringLiteral("3"));
    d.endOffsetEdit()->setText(QStringLiteral("-4"));
    d.bendRadiusEdit()->setText(QString());
}

// Chooses a kind in a tolerance row's "Applies to" box.
void chooseKind(TubeCheckDataDlg& d, int row, int kind)
{
    auto* combo = qobject_cast<QComboBox*>(d.tolerancesTableWidget()->cellWidget(row, 0));
    // An ASSERT in a helper leaves only the helper. The calling test records the failure and goes
    // on.
    ASSERT_NE(combo, nullptr);
    // The entries of the box stand in the order of the tolerance kinds, so a kind's value serves
    // as its index. Choosing a kind in the last row also appends a new empty row below it.
    combo->setCurrentIndex(kind);
}

// Column 2 holds the negative limit and column 3 the positive one. The text is in the current
// unit.
void typeTolerance(TubeCheckDataDlg& d, int row, int column, const QString& text)
{
    auto* edit = qobject_cast<QLineEdit*>(d.tolerancesTableWidget()->cellWidget(row, column));
    ASSERT_NE(edit, nullptr);
    edit->setText(text);
    // setText does not emit editingFinished, which Qt sends when a user presses Return or leaves
    // the field. Without this line the dialog would not take the new text over.
    emit edit->editingFinished();
}

TubeCheck::TubeSectionSelectComboBox* sections(TubeCheckDataDlg& d, int row)
{
    // Gives null when the cell has no section box, as in a row for the total length, so callers
    // check the result before they use it.
    return qobject_cast<TubeCheck::TubeSectionSelectComboBox*>(d.tolerancesTableWidget()->cellWidget(row, 1));
}

void tick(TubeCheckDataDlg& d, int row, std::vector<bool> flags)
{
    auto* combo = sections(d, row);
    ASSERT_NE(combo, nullptr);
    // There must be one flag for each item of the box; a different number would leave items unset
    // or index past the last one.
    ASSERT_EQ(combo->selection().size(), flags.size());
    for (size_t i = 0; i < flags.size(); ++i)
        combo->checkModel().setData(
            combo->checkModel().index(static_cast<int>(i)), flags[i] ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
}

TEST(TubeCheckDataDlg, DefaultDataOpenAsZerosAndTheTubeModelsOffsets)
{
    UnitScope inches(3);
    TubeCheckDataDlg dialog({});
    Message message;
    runDialog<TubeCheckDataDlg>(dialog, [&](TubeCheckDataDlg& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Tube Check data"));
        EXPECT_EQ(d.tabWidget()->currentIndex(), 0);
        EXPECT_EQ(d.diameterEdit()->text(), QStringLiteral("0"));
        EXPECT_EQ(d.wallEdit()->text(), QStringLiteral("0"));
        EXPECT_EQ(d.bendRadiusEdit()->text(), QString());
        // -2.5 mm in inches, rounded to the unit's step.
        EXPECT_EQ(d.startOffsetEdit()->text(), QString::number(Tqn::roundToUnit(-2.5), 'g', 6));
        // Both tables show one row even when there is no data at all.
        EXPECT_EQ(d.masterDataModel().rowCount(), 1);
        EXPECT_EQ(d.tolerancesTableWidget()->rowCount(), 1);
        // The columns are the kind, the sections, the negative limit, the positive limit and the
        // button that removes the row.
        EXPECT_EQ(d.tolerancesTableWidget()->columnCount(), 5);
    });
}

// One way to make OK refuse: setUp spoils data that are otherwise complete, and the rest says
// which message, tab and edit must follow. The edit is named by a pointer to its getter, because
// the dialog does not exist yet when the rows are built. It is null where no edit gets the focus.
struct OkRow {
    const char* name;
    std::function<void(TubeCheckDataDlg&)> setUp;
    const char* text;
    int tab;
    QLineEdit* (TubeCheckDataDlg::*focus)() const;
};

class OkRefusalTest : public ::testing::TestWithParam<OkRow> { };

// Each refusal names its tab, focuses and selects its edit and keeps the dialog open.
TEST_P(OkRefusalTest, RefusesWithTheMessageOnItsTab)
{
    const OkRow& row = GetParam();
    TubeCheckDataDlg dialog({});
    dialog.data.master = knownTube();
    Message message;
    const int result = runDialog<TubeCheckDataDlg>(dialog, [&](TubeCheckDataDlg& d) {
        // All input is made valid first, with every point selected for the alignment, and only
        // then spoiled by the row. The message can thus have no other cause than the row's own
        // change.
        fillInformation(d);
        d.displayFrame()->selectAll();
        row.setUp(d);
        // OK is pressed from the last tab. For a refusal that belongs to tab 0, 1 or 2, the dialog
        // has to change the tab itself before it shows the message.
        d.tabWidget()->setCurrentIndex(3);
        // The click on OK blocks until the message box is closed, so its answer has to be arranged
        // beforehand.
        answerMessage(message, &d);
        d.okButton()->click();
        EXPECT_TRUE(d.isVisible());
    });
    EXPECT_NE(result, QDialog::Accepted);
    ASSERT_TRUE(message.shown);
    EXPECT_EQ(message.title, QStringLiteral("Invalid input"));
    EXPECT_EQ(message.text.toStdString(), std::string(row.text));
    EXPECT_EQ(message.tab, row.tab);
    if (row.focus) {
        // The member pointer is applied to the dialog after it has run; the dialog object outlives
        // its run, so the edit is still there to compare.
        QLineEdit* edit = (dialog.*row.focus)();
        EXPECT_EQ(message.focus, edit);
        // The whole text is selected, so the next key typed replaces the refused value.
        EXPECT_EQ(edit->selectedText(), edit->text());
    }
    EXPECT_FALSE(message.waitCursor);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// Takes the getter as a member pointer, which lets a row name its edit once for the change and
// once for the expected focus.
void setText(QLineEdit* (TubeCheckDataDlg::*edit)() const, TubeCheckDataDlg& d, const char* text)
{
    (d.*edit)()->setText(QString::fromUtf8(text));
}

INSTANTIATE_TEST_SUITE_P(Rows, OkRefusalTest,
    ::testing::Values(OkRow { "DiameterZero", [](auto& d) { setText(&TubeCheckDataDlg::diameterEdit, d, "0"); },
                          "Please enter a diameter > 0.", 0, &TubeCheckDataDlg::diameterEdit },
        OkRow { "DiameterText", [](auto& d) { setText(&TubeCheckDataDlg::diameterEdit, d, "ten"); },
            "Please enter a diameter.", 0, &TubeCheckDataDlg::diameterEdit },
        OkRow { "WallText", [](auto& d) { setText(&TubeCheckDataDlg::wallEdit, d, ""); }, "Please enter a wall size.",
            0, &TubeCheckDataDlg::wallEdit },
        OkRow { "WallNegative", [](auto& d) { setText(&TubeCheckDataDlg::wallEdit, d, "-1"); },
            "Please enter a wall size > 0.", 0, &TubeCheckDataDlg::wallEdit },
        OkRow { "StartOffsetText", [](auto& d) { setText(&TubeCheckDataDlg::startOffsetEdit, d, "x"); },
            "Please enter a start offset.", 0, &TubeCheckDataDlg::startOffsetEdit },
        OkRow { "EndOffsetText", [](auto& d) { setText(&TubeCheckDataDlg::endOffsetEdit, d, "1,5"); },
            "Please enter an end offset.", 0, &TubeCheckDataDlg::endOffsetEdit },
        OkRow { "BendRadiusText", [](auto& d) { setText(&TubeCheckDataDlg::bendRadiusEdit, d, "r"); },
            "Please enter a default bend radius or leave empty.", 0, &TubeCheckDataDlg::bendRadiusEdit },
        OkRow { "BendRadiusZero", [](auto& d) { setText(&TubeCheckDataDlg::bendRadiusEdit, d, "0"); },
            "Please enter a default bend radius > 0 or leave empty.", 0, &TubeCheckDataDlg::bendRadiusEdit },
        OkRow { "NoMasterData",
            [](auto& d) {
                // The table keeps rows of its own, so emptying the tube alone would leave them
                // standing. Loading the empty tube brings both to the same state.
                d.data.master = TqnSD::MsrTubeModel();
                d.masterDataModel().load(d.data.master, 0);
            },
            "Please enter master data.", 1, nullptr },
        OkRow { "TwoAlignmentPoints",
            [](auto& d) {
                // Undoes the selection of all points made by the test and picks two again, one
                // fewer than an alignment needs.
                d.displayFrame()->clearSelection();
                d.displayFrame()->selectPoint(d.data.master.sections[0].tangentStart);
                d.displayFrame()->selectPoint(d.data.master.sections[1].tangentEnd);
            },
            "Please select 3 or more alignment points.", 2, nullptr },
        OkRow { "ConflictingLengths",
            [](auto& d) {
                // A new row starts with all sections selected, so these two rows cover the same
                // sections while their positive limits are 1 and 2. No single limit could be
                // stored for them.
                chooseKind(d, 0, TubeTolerance::Length);
                typeTolerance(d, 0, 3, QStringLiteral("1"));
                chooseKind(d, 1, TubeTolerance::Length);
                typeTolerance(d, 1, 3, QStringLiteral("2"));
            },
            "Conflicting tolerance specified for 'Length'.", 3, nullptr },
        OkRow { "ConflictingTotalLengths",
            [](auto& d) {
                // A total length belongs to the tube as a whole and has no sections to share out
                // between rows. Two rows of this kind with different limits therefore contradict
                // each other; the second keeps the limits it starts with.
                chooseKind(d, 0, TubeTolerance::TotalLength);
                typeTolerance(d, 0, 2, QStringLiteral("1"));
                chooseKind(d, 1, TubeTolerance::TotalLength);
            },
            "Conflicting tolerance specified for 'Total tube length'.", 3, nullptr }),
    [](const ::testing::TestParamInfo<OkRow>& row) { return std::string(row.param.name); });

TEST(TubeCheckDataDlg, OkStoresTheInformationAlignmentAndMergedTolerances)
{
    // Everything is typed in centimetres and stored in millimetres. The diameter of 20 becomes a
    // radius of 20 * 10 / 2 = 100, and the wall of 1.5 becomes 15.
    UnitScope centimetres(1);
    TubeCheckDataDlg dialog({});
    dialog.data.master = knownTube();
    const int result = runDialog<TubeCheckDataDlg>(dialog, [&](TubeCheckDataDlg& d) {
        fillInformation(d);
        d.bendRadiusEdit()->setText(QStringLiteral("6"));
        const TqnSD::MsrTubeModel& m = d.data.master;
        // Picked out of order; stored in the order of the view's points.
        ASSERT_TRUE(d.displayFrame()->selectPoint(m.sections[2].tangentEnd));
        ASSERT_TRUE(d.displayFrame()->selectPoint(m.sections[0].tangentStart));
        ASSERT_TRUE(d.displayFrame()->selectPoint(m.sections[1].tangentStart));
        // Two "Length" rows with equal limits over different sections become one.
        chooseKind(d, 0, TubeTolerance::Length);
        // The row that was empty now has a kind, so a new empty row has been added below it. The
        // following steps rely on this to fill rows 1 and 2.
        EXPECT_EQ(d.tolerancesTableWidget()->rowCount(), 2);
        tick(d, 0, { true, false, false });
        // The sign typed does not matter, as the column decides it: 0.5 in the negative column
        // counts as -0.5, and -0.25 in the positive one as 0.25. The second row has the opposite
        // signs typed and must end up with the same limits.
        typeTolerance(d, 0, 2, QStringLiteral("0.5"));
        typeTolerance(d, 0, 3, QStringLiteral("-0.25"));
        chooseKind(d, 1, TubeTolerance::Length);
        tick(d, 1, { false, false, true });
        typeTolerance(d, 1, 2, QStringLiteral("-0.5"));
        typeTolerance(d, 1, 3, QStringLiteral("0.25"));
        // Tangent points are symmetric: the positive one sets the negative one.
        chooseKind(d, 2, TubeTolerance::TangentPoint);
        typeTolerance(d, 2, 3, QStringLiteral("0.5"));
        // Reads the negative edit back without having typed in it, to see that the positive one
        // changed it.
        auto* negative = qobject_cast<QLineEdit*>(d.tolerancesTableWidget()->cellWidget(2, 2));
        EXPECT_EQ(negative->text(), QStringLiteral("-0.50"));
        // A text that is no number gives the previous value back.
        typeTolerance(d, 2, 3, QStringLiteral("wide"));
        EXPECT_EQ(
            qobject_cast<QLineEdit*>(d.tolerancesTableWidget()->cellWidget(2, 3))->text(), QStringLiteral("0.50"));
        d.okButton()->click();
    });
    // The data are looked at only after OK was accepted, since the values below are those that OK
    // stores.
    ASSERT_EQ(result, QDialog::Accepted);
    const TqnSD::MsrTubeCheckData& data = dialog.data;
    EXPECT_DOUBLE_EQ(data.tubeRadius, 100.0);
    EXPECT_DOUBLE_EQ(data.wall, 15.0);
    EXPECT_DOUBLE_EQ(data.measured.offsetStart, 30.0);
    EXPECT_DOUBLE_EQ(data.measured.offsetEnd, -40.0);
    EXPECT_DOUBLE_EQ(data.measured.defaultBendRadius, 60.0);
    // Tangent points are numbered along the tube: section s starts at 2 * s and ends at 2 * s + 1.
    // The end of section 2 is 5, the start of section 0 is 0 and the start of section 1 is 2,
    // sorted here although they were picked as 5, 0, 2.
    EXPECT_EQ(data.alignmentPoints, (std::vector<int32_t> { 0, 2, 5 }));
    ASSERT_EQ(data.tolerances(TubeTolerance::Length).size(), 1u);
    const TubeTolerance& length = data.tolerances(TubeTolerance::Length)[0];
    // The selections of the two rows are joined: the first had only section 1 ticked and the
    // second only section 3, so the merged row has both and leaves section 2 out.
    EXPECT_EQ(length.selection, (std::vector<bool> { true, false, true }));
    EXPECT_DOUBLE_EQ(length.negative, -5.0);
    EXPECT_DOUBLE_EQ(length.positive, 2.5);
    // The items of this kind are points and not sections, so a tube of three sections has six of
    // them.
    ASSERT_EQ(data.tolerances(TubeTolerance::TangentPoint).size(), 1u);
    const TubeTolerance& tangent = data.tolerances(TubeTolerance::TangentPoint)[0];
    EXPECT_DOUBLE_EQ(tangent.negative, -5.0);
    EXPECT_DOUBLE_EQ(tangent.positive, 5.0);
    // A new row of a kind with items starts with every item selected.
    EXPECT_EQ(tangent.selection, std::vector<bool>(6, true));
}

TEST(TubeCheckDataDlg, StoredAlignmentAndTolerancesComeBackWhenItOpens)
{
    TubeCheckDataDlg dialog({});
    dialog.data.master = knownTube();
    // The stored order need not be ascending; the view only has to find a point for each index.
    dialog.data.alignmentPoints = { 1, 4, 2 };
    TubeTolerance angle;
    angle.category = TubeTolerance::Angle;
    angle.selection = { false, true, false };
    angle.negative = -0.1;
    angle.positive = 0.2;
    dialog.data.addTolerance(angle);
    // No kind is set here: a new tolerance is one for the total length until its category is
    // changed. It is also added after the angle, so the order of the rows cannot come from the
    // order of adding.
    TubeTolerance total;
    total.positive = 3;
    dialog.data.addTolerance(total);
    runDialog<TubeCheckDataDlg>(dialog, [&](TubeCheckDataDlg& d) {
        EXPECT_EQ(d.displayFrame()->selectedPoints().size(), 3u);
        ASSERT_EQ(d.toleranceRows().size(), 2u);
        // Kind order: the total length first.
        EXPECT_EQ(d.toleranceRows()[0].category, TubeTolerance::TotalLength);
        // Two stored tolerances and the empty row for the next one.
        EXPECT_EQ(d.tolerancesTableWidget()->rowCount(), 3);
        EXPECT_EQ(sections(d, 0), nullptr);
        // In place of a section box, the cell has an item without flags, which can be neither
        // selected nor edited.
        EXPECT_EQ(d.tolerancesTableWidget()->item(0, 1)->flags(), Qt::NoItemFlags);
        ASSERT_NE(sections(d, 1), nullptr);
        // The box numbers the sections from 1, so the flag at index 1 shows as "2".
        EXPECT_EQ(sections(d, 1)->currentText(), QStringLiteral("2"));
        // Removing the first row moves the second up, rebuilt.
        qobject_cast<QPushButton*>(d.tolerancesTableWidget()->cellWidget(0, 4))->click();
        ASSERT_EQ(d.toleranceRows().size(), 1u);
        EXPECT_EQ(d.tolerancesTableWidget()->rowCount(), 2);
        // The box is looked up again because the removal rebuilt the row's widgets; a pointer
        // taken before the click may no longer be valid.
        ASSERT_NE(sections(d, 0), nullptr);
        EXPECT_EQ(sections(d, 0)->currentText(), QStringLiteral("2"));
    });
}

TEST(TubeCheckDataDlg, AStoredAlignmentPointWithoutItsMasterPointClearsThemAll)
{
    TubeCheckDataDlg dialog({});
    dialog.data.master = knownTube();
    // The tube has six tangent points with the indexes 0 to 5, so 17 has none. The two valid
    // indexes are dropped with it instead of staying as part of an alignment.
    dialog.data.alignmentPoints = { 0, 1, 17 };
    runDialog<TubeCheckDataDlg>(
        dialog, [&](TubeCheckDataDlg& d) { EXPECT_TRUE(d.displayFrame()->selectedPoints().empty()); });
}

TEST(TubeCheckDataDlg, TheViewShowsTheStraightsAndBendsOfTheMasterTube)
{
    TubeCheckDataDlg dialog({});
    dialog.data.master = knownTube();
    runDialog<TubeCheckDataDlg>(dialog, [&](TubeCheckDataDlg& d) {
        const TubeCheck::TubeDisplayFrame& frame = *d.displayFrame();
        ASSERT_EQ(frame.lines().size(), 3u);
        ASSERT_EQ(frame.arcs().size(), 2u);
        // Each bend ends where the next straight starts: six tangent points, no more.
        EXPECT_EQ(frame.points().size(), 6u);
        // Bend i lies between section i and section i + 1, so three sections have two bends. The
        // limit below is for a squared distance: 1e-12 allows the ends to be 1e-6 apart.
        for (size_t i = 0; i < 2; ++i) {
            const Ulv::Vec3 end = frame.arcs()[i].endPoint();
            EXPECT_LT(end.squaredDistance(d.data.master.sections[i + 1].tangentStart), 1e-12) << i;
        }
    });
}

TEST(TubeCheckDataDlg, LeavingTheMasterTabWithAnInvalidCellAsks)
{
    TubeCheckDataDlg dialog({ 0, TubeMasterDataModel::LraTangent, {} });
    dialog.data.master = knownTube();
    runDialog<TubeCheckDataDlg>(dialog, [&](TubeCheckDataDlg& d) {
        TubeMasterDataModel& model = d.masterDataModel();
        d.tabWidget()->setCurrentIndex(1);
        // setData answers true: the table takes a value that is out of range and keeps it. Only
        // leaving the tab, or another step that commits the table, checks it.
        ASSERT_TRUE(model.setData(model.index(0, 2), 360.0, Qt::EditRole));
        Message message;
        // Cancel means to stay. The tab change is taken back, and the bad value remains in the
        // table for the user to correct.
        answerMessage(message, &d, QMessageBox::Cancel);
        d.tabWidget()->setCurrentIndex(2);
        EXPECT_EQ(message.text, QStringLiteral("Data contains invalid values.\nDiscard changes?"));
        EXPECT_EQ(d.tabWidget()->currentIndex(), 1);
        EXPECT_TRUE(model.isModified());
        Message again;
        // Discard lets the tab change go through and loads the table again from the tube, which
        // the edit never reached.
        answerMessage(again, &d, QMessageBox::Discard);
        d.tabWidget()->setCurrentIndex(0);
        EXPECT_TRUE(again.shown);
        EXPECT_FALSE(message.waitCursor);
        EXPECT_FALSE(again.waitCursor);
        EXPECT_EQ(d.tabWidget()->currentIndex(), 0);
        EXPECT_FALSE(model.isModified());
        // The angle of the unchanged tube is back. The model's rows hold it in radians, here a
        // quarter turn.
        EXPECT_NEAR(model.rows()[0][2], std::numbers::pi / 2, 1e-12);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    });
}

TEST(TubeCheckDataDlg, AnEditThatModelsNoTubeLeavesTheMasterTube)
{
    TubeCheckDataDlg dialog({ 0, TubeMasterDataModel::XyzTangent, {} });
    dialog.data.master = knownTube();
    // Copied before the dialog runs, since the reference for the comparison must not change with
    // the tube.
    const Ulv::Vec3 before = dialog.data.master.sections[1].tangentStart;
    runDialog<TubeCheckDataDlg>(dialog, [&](TubeCheckDataDlg& d) {
        TubeMasterDataModel& model = d.masterDataModel();
        d.tabWidget()->setCurrentIndex(1);
        // The first section shrinks to a point: every cell acceptable, no tube.
        for (int c = 0; c < 3; ++c)
            model.setData(model.index(1, c), model.data(model.index(0, c), Qt::EditRole), Qt::EditRole);
        Message message;
        answerMessage(message, &d, QMessageBox::Discard);
        d.tabWidget()->setCurrentIndex(0);
        // This is the second of two checks. Each cell has passed on its own, but the rows together
        // give a section without length, so the message differs from the one for an invalid cell.
        EXPECT_EQ(message.text, QStringLiteral("Data does not model a valid tube.\nDiscard changes?"));
        // A squared distance below 1e-18 means that the point moved by less than 1e-9.
        EXPECT_LT(d.data.master.sections[1].tangentStart.squaredDistance(before), 1e-18);
        EXPECT_EQ(d.data.master.sectionCount(), 3);
    });
}

TEST(TubeCheckDataDlg, AFormatChangeConvertsThroughTheTubeAndIsKept)
{
    TubeCheckDataDlg dialog({ 0, TubeMasterDataModel::XyzTangent, {} });
    dialog.data.master = knownTube();
    runDialog<TubeCheckDataDlg>(dialog, [&](TubeCheckDataDlg& d) {
        TubeMasterDataModel& model = d.masterDataModel();
        d.tabWidget()->setCurrentIndex(1);
        // Gives the last check of this test a tolerance row whose selection has to keep fitting
        // the tube while the master data are committed.
        chooseKind(d, 0, TubeTolerance::Radius);
        // Typed in one format, committed by the change to another: the tube follows.
        model.setData(model.index(5, 0), 30.0, Qt::EditRole);
        // The box lists the formats in the order of their values. Changing its index first commits
        // the rows in the old format to the tube and then loads them again in the new one.
        d.masterDataFormatComboBox()->setCurrentIndex(TubeMasterDataModel::LraTangent);
        EXPECT_EQ(model.format(), TubeMasterDataModel::LraTangent);
        EXPECT_EQ(d.settings().lastMasterDataFormat, TubeMasterDataModel::LraTangent);
        // Row 5 is the end of section 2, because 5 / 2 = 2 and 5 is odd; column 0 is its x.
        EXPECT_DOUBLE_EQ(d.data.master.sections[2].tangentEnd.x, 30.0);
        EXPECT_FALSE(model.isModified());
        // A refused change puts the box back on the model's format.
        model.setData(model.index(0, 3), -5.0, Qt::EditRole);
        Message message;
        answerMessage(message, &d, QMessageBox::Cancel);
        d.masterDataFormatComboBox()->setCurrentIndex(TubeMasterDataModel::XyzIntersect);
        EXPECT_TRUE(message.shown);
        EXPECT_EQ(d.masterDataFormatComboBox()->currentIndex(), TubeMasterDataModel::LraTangent);
        // The refused format must not be remembered either, or the dialog would open with it the
        // next time.
        EXPECT_EQ(d.settings().lastMasterDataFormat, TubeMasterDataModel::LraTangent);
        EXPECT_EQ(d.toleranceRows()[0].selection.size(), 3u);
    });
}

TEST(TubeCheckDataDlg, CopyPasteAndDeleteInTheTable)
{
    TubeCheckDataDlg dialog({ 0, TubeMasterDataModel::XyzTangent, {} });
    dialog.data.master = knownTube();
    runDialog<TubeCheckDataDlg>(dialog, [&](TubeCheckDataDlg& d) {
        TubeMasterDataModel& model = d.masterDataModel();
        QTableView* view = d.masterDataTableView();
        d.tabWidget()->setCurrentIndex(1);
        view->setFocus();
        view->selectionModel()->select(
            QItemSelection(model.index(1, 0), model.index(2, 2)), QItemSelectionModel::ClearAndSelect);
        QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
        const QString copied = QGuiApplication::clipboard()->text();
        // Each copied row ends with a line break, also the last one. Two rows of three cells thus
        // have two line breaks and, with two tabs in each row, four tabs.
        EXPECT_EQ(copied.count(QLatin1Char('\n')), 2);
        EXPECT_EQ(copied.count(QLatin1Char('\t')), 4);
        EXPECT_TRUE(copied.endsWith(QLatin1Char('\n')));
        // A copy and not a reference, because the paste changes the model's rows.
        const TubeCheck::Rows before = model.rows();
        // The paste starts at the current cell, here in the last of six rows. The first line
        // overwrites row 5, and the second needs a row 6, which the table adds.
        view->selectionModel()->setCurrentIndex(model.index(5, 0), QItemSelectionModel::ClearAndSelect);
        QTest::keyClick(view, Qt::Key_V, Qt::ControlModifier);
        ASSERT_EQ(model.rows().size(), 7u);
        for (int c = 0; c < 3; ++c) {
            // Compares nearly to the last digit, so the text on the clipboard has to carry the
            // full precision of the values and not the rounded ones of the display.
            EXPECT_DOUBLE_EQ(model.rows()[5][static_cast<size_t>(c)], before[1][static_cast<size_t>(c)]);
            EXPECT_DOUBLE_EQ(model.rows()[6][static_cast<size_t>(c)], before[2][static_cast<size_t>(c)]);
        }
        EXPECT_TRUE(model.isModified());
        // Delete drops a whole selected row and clears the selection.
        view->selectionModel()->select(
            QItemSelection(model.index(6, 0), model.index(6, 2)), QItemSelectionModel::ClearAndSelect);
        QTest::keyClick(view, Qt::Key_Delete);
        // The row added by the paste is gone again and the table is back to six rows.
        EXPECT_EQ(model.rows().size(), 6u);
        EXPECT_FALSE(view->selectionModel()->hasSelection());
    });
}

} // namespace tube_check_dialog_test
} // namespace
