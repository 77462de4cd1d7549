// The Setup page's pen editor and its two procedures against a scripted host: the editor's type
// table and presets, its checks and removal, and the offset and length procedures measuring
// points that a true calibration of the host gives.

#include "manager/calibration/CalibrateUserPenDlg.h"
#include "manager/calibration/CalibrateUserPenLengthDlg.h"
#include "manager/calibration/EditUserPenDlg.h"
#include "manager/tests/ScriptedHost.h"

#include "base/text/Units.h"
#include "devicehost/encoder/SimScript.h"
#include "kit/IndexDlg.h"
#include "kit/LineEdit.h"
#include "kit/MsgBox.h"

#include <gtest/gtest.h>

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <cmath>

namespace {
namespace pen_dialogs_test {

using namespace ManagerTest;
using KitTest::BoxRecorder;
using Manager::CalibrateUserPenDlg;
using Manager::CalibrateUserPenLengthDlg;
using Manager::EditUserPenDlg;
using ManagerTest::PrintTo;

// The unit of a test, put back afterwards.
class UnitScope {
public:
    // The initializer reads the old index before the body sets the new one; the other way round,
    // the destructor would put back the test's own unit.
    explicit UnitScope(int unit)
        : m_old(Tqn::currentUnitIndex())
    {
        Tqn::setCurrentUnitIndex(unit);
    }
    // The unit is global to the process. Restoring it here also covers a test that returns early
    // from a failed ASSERT, so the next test does not inherit its unit.
    ~UnitScope() { Tqn::setCurrentUnitIndex(m_old); }
    // A copy would put the old unit back a second time, at the end of its own life and perhaps in
    // the middle of a test.
    UnitScope(const UnitScope&) = delete;
    UnitScope& operator=(const UnitScope&) = delete;

private:
    int m_old;
};

// Joins each box as "title: text", in the order the boxes were recorded, so that one comparison
// checks number, order and wording. std::string is used because a failed comparison then prints
// readable text.
std::vector<std::string> titles(const BoxRecorder& boxes)
{
    std::vector<std::string> out;
    for (const BoxRecorder::Seen& box : boxes.boxes)
        out.push_back((box.title + QStringLiteral(": ") + box.text).toStdString());
    return out;
}

// Setting the text from code does not emit editingFinished, so the signal is sent by hand, as if
// the user had left the field. Without it the dialog would not take over the typed value.
void finish(Kit::LineEdit* edit, const QString& text)
{
    edit->setText(text);
    emit edit->editingFinished();
}

class PenDialogs : public ScriptedHost {
protected:
    void SetUp() override
    {
        ScriptedHost::SetUp();
        // The head is indexed: the index search closes by itself.
        m_host->setAnswer(EncoderMsg::HeadIndexed, boolAnswer(true));
        m_host->setAnswer(EncoderMsg::SetCalibrationAndPen, boolAnswer(true));
    }
    // Scripts the answer to CurrentPoint: one validity byte, then x, y and z as doubles, in that
    // order. The answer stays in force until the next call, so set the point before the press that
    // measures it.
    void setPoint(double x, double y, double z, bool valid = true)
    {
        m_host->setAnswer(EncoderMsg::CurrentPoint,
            PayloadWriter().writeU8(valid ? 1 : 0).writeDouble(x).writeDouble(y).writeDouble(z).take());
    }
    // The host's reading of the tip at (x, y, z) under the true calibration (pen 0).
    void setTrueReading(const TqnSD::MsrCalib& truth, double x, double y, double z)
    {
        // Works backwards from a position to the counts that give it under the true calibration.
        // The result is empty when no counts reach the position; the ASSERT then leaves this
        // helper but not the calling test.
        const auto counts = Tqn::Enc::inverseCounts(truth, x, y, z);
        ASSERT_TRUE(counts.has_value());
        // The fourth number is the third count taken relative to the elevation index position of
        // the same calibration, so the two must change together.
        setReading((*counts)[0], (*counts)[1], (*counts)[2], (*counts)[2] - truth.eleIdxPos);
    }
    // Emits the proxy's signal directly, with no host message in between. The tests read the
    // dialog's state straight afterwards, without pumping events.
    void press(int button, bool longPress = false) { emit m_proxies->remoteControl->butAction(button, longPress); }
    // Start with the index search accepted.
    template <class D> void start(D& dialog, QPushButton* button)
    {
        // In the offset dialog a successful start takes state() from -1 to 0; in the length dialog
        // step() is 1 afterwards.
        button->click();
        (void)dialog;
    }
};

// --- The editor's type table ---------------------------------------------------------------

struct TypeRow {
    const char* name;
    // Index for UnitScope. By the rows and tests here, 0 shows millimetres, 1 centimetres and 3
    // inches.
    int unit;
    // The data value of the type's combo entry, not its position in the list.
    int type;
    // The text expected in the field, converted to the row's unit and rounded to its decimals.
    const char* offsetShown;
    // Whether the length field and its calibrate button are offered for the type.
    bool iptRows;
};

class PenTypes : public PenDialogs, public testing::WithParamInterface<TypeRow> { };

TEST_P(PenTypes, ANewPensTypeSetsTheOffsetItsTableGives)
{
    const TypeRow& row = GetParam();
    const UnitScope unit(row.unit);
    EditUserPenDlg dialog(m_proxies.get(), -1);
    // Selecting by data value keeps the test independent of the order of the entries. A type that
    // is missing gives -1, which clears the selection, and the checks below then fail.
    dialog.typeCombo->setCurrentIndex(dialog.typeCombo->findData(row.type));
    EXPECT_EQ(dialog.valueEdits[EditUserPenDlg::Offset]->text().toStdString(), row.offsetShown);
    // The dialog is never shown here, so isVisible() would be false for every field. isHidden()
    // tells whether the field itself was hidden.
    EXPECT_EQ(!dialog.valueEdits[EditUserPenDlg::Length]->isHidden(), row.iptRows);
    EXPECT_EQ(!dialog.calibrateLengthButton->isHidden(), row.iptRows);
    // Choosing a type presets the offset but no length, even for the type that shows the length
    // row.
    EXPECT_EQ(dialog.valueEdits[EditUserPenDlg::Length]->text().toStdString(), "0.000");
}

// The inch row checks the conversion for display: 355 / 25.4 = 13.976 to three decimals.
INSTANTIATE_TEST_SUITE_P(Editor, PenTypes,
    testing::Values(TypeRow { "PointerIn355", 0, 0, "355.000", false },
        TypeRow { "ToucherIn270", 0, 2, "270.000", false }, TypeRow { "LaserIn84_16", 0, 4, "84.160", false },
        TypeRow { "IptShowsItsRows", 0, 5, "355.000", true },
        TypeRow { "InchShows355As13_976", 3, 0, "13.976", false }),
    [](const testing::TestParamInfo<TypeRow>& row) { return std::string(row.param.name); });

TEST_F(PenDialogs, ANewEditorStartsOnPointerWithoutUndefinedAndWithoutRemove)
{
    // Index -1 asks for a new pen; an index from 0 up opens that pen of the list.
    EditUserPenDlg dialog(m_proxies.get(), -1);
    EXPECT_EQ(dialog.selectedType(), 0);
    EXPECT_EQ(dialog.value(EditUserPenDlg::Offset), 355.0);
    // findData gives -1 when no entry carries the value, so type 6 is not on offer for a new pen.
    EXPECT_EQ(dialog.typeCombo->findData(6), -1);
    EXPECT_TRUE(dialog.removeButton->isHidden());
    EXPECT_FALSE(dialog.basedOnCombo->isHidden());
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Create pen"));
}

TEST_F(PenDialogs, PresetsGiveTheirTypeAndValuesAndTheEmptyEntryClearsEverything)
{
    TqnSD::MsrCalib calib = defaultCalib();
    // The second constructor argument is the length and the third the offset: 120 and 20 here,
    // which the checks below look for.
    TqnSD::MsrPen ipt(1.0, 120.0, 20.0, 0, 0, false, u"Probe", true, TqnSD::MsrPen::Ipt);
    ipt.setIptMaxError(0.5);
    ipt.setIptMinSpread(3.0);
    ipt.setIptMinSpread2(4.0);
    calib.penList().add(ipt);
    TqnSD::MsrPen toucher(1.0, 0, 250.0, 0, 0, false, u"Touch", true, TqnSD::MsrPen::Toucher);
    calib.penList().add(toucher);
    setCalibration(calib);
    EditUserPenDlg dialog(m_proxies.get(), -1);
    // One empty entry, the two standard pens and the two pens added above: 1 + 2 + 2 = 5.
    ASSERT_EQ(dialog.basedOnCombo->count(), 5);
    dialog.basedOnCombo->setCurrentIndex(dialog.basedOnCombo->findText(QStringLiteral("Probe")));
    EXPECT_EQ(dialog.selectedType(), int(TqnSD::MsrPen::Ipt));
    EXPECT_EQ(dialog.valueEdits[EditUserPenDlg::Length]->text(), QStringLiteral("120.000"));
    EXPECT_EQ(dialog.value(EditUserPenDlg::IptMinSpread2), 4.0);
    // A type change keeps the preset's offset.
    dialog.typeCombo->setCurrentIndex(dialog.typeCombo->findData(int(TqnSD::MsrPen::Toucher)));
    EXPECT_EQ(dialog.value(EditUserPenDlg::Offset), 20.0);
    // The length does not survive the change to a type without a length row: 120 becomes 0, while
    // the offset stays at 20.
    EXPECT_EQ(dialog.value(EditUserPenDlg::Length), 0.0);
    // The empty entry sets the offset to 0 too. That differs from a freshly opened editor, which
    // has the same type 0 but an offset of 355.
    dialog.basedOnCombo->setCurrentIndex(0);
    EXPECT_EQ(dialog.selectedType(), 0);
    for (int v = 0; v < EditUserPenDlg::ValueCount; ++v)
        EXPECT_EQ(dialog.value(EditUserPenDlg::Value(v)), 0.0) << v;
}

TEST_F(PenDialogs, TypedValuesAreMillimetresOfTheUnitAndAnUnchangedTextKeepsTheExactValue)
{
    const UnitScope unit(3);
    EditUserPenDlg dialog(m_proxies.get(), -1);
    Kit::LineEdit* offset = dialog.valueEdits[EditUserPenDlg::Offset];
    // The field shows 13.976, and reading that back would give 13.976 * 25.4 = 354.9904. The exact
    // 355 below proves that an unchanged text is not parsed again.
    finish(offset, offset->text());
    EXPECT_EQ(dialog.value(EditUserPenDlg::Offset), 355.0);
    finish(offset, QStringLiteral("10"));
    // 10 inches * 25.4 = 254 mm: values are held in millimetres whatever unit is shown.
    EXPECT_DOUBLE_EQ(dialog.value(EditUserPenDlg::Offset), 254.0);
    // Text that is no number is dropped, and the field shows the last good value again, in its
    // full format.
    finish(offset, QStringLiteral("ten"));
    EXPECT_EQ(offset->text(), QStringLiteral("10.000"));
    // An empty field, unlike a word, is accepted and means 0.
    finish(offset, QString());
    EXPECT_EQ(dialog.value(EditUserPenDlg::Offset), 0.0);
    EXPECT_EQ(offset->text(), QStringLiteral("0.000"));
}

struct OkRow {
    const char* name;
    const char16_t* penName;
    int type;
    double length;
    double maxError;
    const char* refusal; // empty: accepted
};

class EditorChecks : public PenDialogs, public testing::WithParamInterface<OkRow> { };

TEST_P(EditorChecks, OkRefusesWhatAPenMustNotHave)
{
    const OkRow& row = GetParam();
    EditUserPenDlg dialog(m_proxies.get(), -1);
    // The type comes before the numbers, because choosing a type sets values of its own and would
    // overwrite what was typed.
    dialog.typeCombo->setCurrentIndex(dialog.typeCombo->findData(row.type));
    dialog.nameEdit->setText(QString::fromUtf16(row.penName));
    finish(dialog.valueEdits[EditUserPenDlg::Length], QString::number(row.length));
    finish(dialog.valueEdits[EditUserPenDlg::IptMaxError], QString::number(row.maxError));
    BoxRecorder boxes([](Kit::MsgBox&) { return int(Kit::MsgBox::Ok); });
    dialog.okButton->click();
    const int pens = dialog.workCalib().penList().count();
    // Tests the first character: an empty string marks a row that must be accepted.
    if (*row.refusal) {
        EXPECT_EQ(titles(boxes), std::vector<std::string> { row.refusal });
        // 0 is also the result of a dialog that has not been closed yet, so this shows that OK did
        // not accept it.
        EXPECT_EQ(dialog.result(), 0);
        // A refused pen must not reach the working copy, which still holds just the two standard
        // pens.
        EXPECT_EQ(pens, 2);
        return;
    }
    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
    ASSERT_EQ(pens, 3);
    const TqnSD::MsrPen& pen = dialog.workCalib().penList()[2];
    EXPECT_EQ(QString::fromUtf16(pen.penName()), QString::fromUtf16(row.penName));
    EXPECT_EQ(pen.type(), row.type);
    // The length is stored as typed even for a type that does not use it: the Toucher row passes
    // with 0.5, a length that is refused for an IPT pen.
    EXPECT_EQ(pen.length(), row.length);
}

// Each refused IPT row breaks one rule while the other value is fine: length 0.5 with error 1,
// then length 50 with error 0. That way the box names the rule under test. The two Scanner rows
// show that names are compared with regard to case.
INSTANTIATE_TEST_SUITE_P(Editor, EditorChecks,
    testing::Values(OkRow { "EmptyName", u"", 0, 0, 0, "Invalid Name: Name cannot be empty." },
        OkRow { "NameInUse", u"Scanner", 2, 0, 0, "Invalid Name: Name already in use." },
        OkRow { "OtherCaseIsAnotherName", u"scanner", 2, 0, 0, "" },
        OkRow { "IptShorterThan1", u"Probe", 5, 0.5, 1, "Invalid Length: Length has to be > 1." },
        OkRow { "IptWithoutMaxError", u"Probe", 5, 50, 0, "Invalid IPT Max. Error: IPT Max. Error must be > 0." },
        OkRow { "IptAccepted", u"Probe", 5, 50, 0.2, "" }, OkRow { "ShortToucherAccepted", u"Tip", 2, 0.5, 0, "" }),
    [](const testing::TestParamInfo<OkRow>& row) { return std::string(row.param.name); });

TEST_F(PenDialogs, ADisabledPenOpensEnabledAndItsTypeIsFixed)
{
    TqnSD::MsrCalib calib = defaultCalib();
    // The eighth argument is the enabled flag, false here, so the pen is stored as disabled.
    TqnSD::MsrPen pen(1.0, 0, 300.0, 0, 0, false, u"Old", false, TqnSD::MsrPen::Toucher);
    calib.penList().add(pen);
    setCalibration(calib);
    EditUserPenDlg dialog(m_proxies.get(), 2);
    // The box starts checked although the pen is disabled, so pressing OK with no other change
    // enables the pen, as the last check shows.
    EXPECT_TRUE(dialog.enableCheck->isChecked());
    EXPECT_FALSE(dialog.typeCombo->isEnabled());
    EXPECT_TRUE(dialog.basedOnCombo->isHidden());
    EXPECT_EQ(dialog.value(EditUserPenDlg::Offset), 300.0);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Edit pen"));
    dialog.okButton->click();
    EXPECT_TRUE(dialog.workCalib().penList()[2].isEnabled());
}

// One press of Remove: the pen it is aimed at, the button the user answers with, the title of the
// box that must appear and the number of pens left.
struct RemoveRow {
    const char* name;
    int pen;
    int answer;
    const char* box;
    int pensAfter;
};

class Removal : public PenDialogs, public testing::WithParamInterface<RemoveRow> { };

TEST_P(Removal, StandardPensStayAndOthersGoAfterOk)
{
    const RemoveRow& row = GetParam();
    TqnSD::MsrCalib calib = defaultCalib();
    // The added pen becomes the third, with index 2, so each row starts from 3 pens.
    addPen(calib, u"Extra", 300);
    setCalibration(calib);
    EditUserPenDlg dialog(m_proxies.get(), row.pen);
    BoxRecorder boxes([&row](Kit::MsgBox&) { return row.answer; });
    dialog.removeButton->click();
    // Exactly one box in each case: a refusal for a standard pen, a question for another pen, and
    // no further message after the answer.
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].title.toStdString(), row.box);
    EXPECT_EQ(dialog.workCalib().penList().count(), row.pensAfter);
    // The editor closes as accepted just when the pen went, that is when 3 pens became 2. After a
    // refusal or Cancel it is not accepted.
    EXPECT_EQ(dialog.result() == QDialog::Accepted, row.pensAfter == 2);
}

// The standard pens are answered with Ok on purpose: even a confirming answer must not remove
// them.
INSTANTIATE_TEST_SUITE_P(Editor, Removal,
    testing::Values(RemoveRow { "Pointer", 0, Kit::MsgBox::Ok, "Cannot Remove Pen", 3 },
        RemoveRow { "Scanner", 1, Kit::MsgBox::Ok, "Cannot Remove Pen", 3 },
        RemoveRow { "OtherConfirmed", 2, Kit::MsgBox::Ok, "Remove Pen", 2 },
        RemoveRow { "OtherCancelled", 2, Kit::MsgBox::Cancel, "Remove Pen", 3 }),
    [](const testing::TestParamInfo<RemoveRow>& row) { return std::string(row.param.name); });

TEST_F(PenDialogs, CalibratingANewPenLeavesNoPenBehind)
{
    EditUserPenDlg dialog(m_proxies.get(), -1);
    dialog.typeCombo->setCurrentIndex(dialog.typeCombo->findData(int(TqnSD::MsrPen::Ipt)));
    int pensDuringRun = 0;
    bool newPenFlag = false;
    {
        // Must be set up before the click. The click runs the procedure's dialog modally and
        // returns once that is closed, so the lambda is the one place to look into it and end it.
        const auto cancel = whenShown<CalibrateUserPenDlg>([&](CalibrateUserPenDlg& d) {
            pensDuringRun = d.workCalib().penList().count();
            // Restoring the factory calibration is not offered while the pen is a new one, so the
            // disabled button tells that the editor passed this on.
            newPenFlag = !d.calibFactoryButton->isEnabled();
            d.reject();
        });
        dialog.calibrateOffsetButton->click();
    }
    // During the run the calibration holds the two standard pens and, as the third, the pen being
    // created. The editor has to take that one out again, or each run would add another.
    EXPECT_EQ(pensDuringRun, 3);
    EXPECT_TRUE(newPenFlag);
    EXPECT_EQ(dialog.workCalib().penList().count(), 2);
    {
        const auto cancel = whenShown<CalibrateUserPenLengthDlg>([](CalibrateUserPenLengthDlg& d) { d.reject(); });
        dialog.calibrateLengthButton->click();
    }
    EXPECT_EQ(dialog.workCalib().penList().count(), 2);
    // The cancelled runs leave the editor's own offset as the type table set it.
    EXPECT_EQ(dialog.value(EditUserPenDlg::Offset), 355.0);
}

TEST_F(PenDialogs, ALaserIsNotCalibratedAndOnlyIptHasALength)
{
    EditUserPenDlg dialog(m_proxies.get(), -1);
    BoxRecorder boxes([](Kit::MsgBox&) { return int(Kit::MsgBox::Ok); });
    dialog.typeCombo->setCurrentIndex(dialog.typeCombo->findData(int(TqnSD::MsrPen::Laser)));
    dialog.calibrateOffsetButton->click();
    // The length button is hidden for a laser, so its slot is called directly. The slot has a type
    // check of its own, and this shows that it holds without the button.
    dialog.on_calibrateLengthButton_clicked();
    EXPECT_EQ(titles(boxes),
        (std::vector<std::string> { "Cannot Calibrate Pen: A Laser Pen cannot be calibrated.",
            "Cannot Calibrate Pen: Only IPT Pens can be calibrated." }));
    // The refusals come without leaving a temporary pen in the working copy.
    EXPECT_EQ(dialog.workCalib().penList().count(), 2);
}

// --- The offset procedure ------------------------------------------------------------------

struct GradeRow {
    const char* name;
    double error;
    // From 0, the best, to 4, the worst. It is also the index into the result dialog's arrows and
    // labels.
    int grade;
};

class Grades : public testing::TestWithParam<GradeRow> { };

TEST_P(Grades, BoundsBelongToTheBetterGrade)
{
    EXPECT_EQ(Manager::userCalibrationGrade(GetParam().error), GetParam().grade);
    Manager::UserCalibResultDlg dialog(nullptr, GetParam().grade);
    // Goes through all five grades, so that a second arrow or frame left on would be noticed as
    // well as a missing one.
    for (int g = 0; g < 5; ++g) {
        EXPECT_EQ(!dialog.arrowLabels[std::size_t(g)]->isHidden(), g == GetParam().grade) << g;
        EXPECT_EQ(dialog.gradeLabels[std::size_t(g)]->lineWidth(), g == GetParam().grade ? 3 : 0) << g;
    }
}

// Upper bounds are inclusive: an error of exactly 4.0 still gets grade 3, and 4.01 falls to grade
// 4.
INSTANTIATE_TEST_SUITE_P(UserCalibration, Grades,
    testing::Values(GradeRow { "Exact", 0, 0 }, GradeRow { "Superb0_3", 0.3, 0 }, GradeRow { "Good1", 1.0, 1 },
        GradeRow { "Average2", 2.0, 2 }, GradeRow { "Poor4", 4.0, 3 }, GradeRow { "Bad4_01", 4.01, 4 }),
    [](const testing::TestParamInfo<GradeRow>& row) { return std::string(row.param.name); });

class UserCalibration : public PenDialogs {
protected:
    // The host measures with the true offset; the dialog starts from a calibration 2 mm off.
    void SetUp() override
    {
        // The base set-up comes first, since it scripts the answers that the dialogs need.
        PenDialogs::SetUp();
        m_truth.assign(defaultCalib());
        m_truth.penList()[0].setOffset(kTrueOffset);
        m_truth.penList().copyBuiltInOffset(0);
        m_given.assign(defaultCalib());
        // The given offset is 341.25 + 2 = 343.25, the value that must remain when a measurement
        // is rejected.
        m_given.penList()[0].setOffset(kTrueOffset + 2.0);
        m_given.penList().copyBuiltInOffset(0);
    }
    // Measures p1 and p2, the nominal being their true distance plus extra.
    void measure(CalibrateUserPenDlg& dialog, const Ulv::Vec3& p1, const Ulv::Vec3& p2, double extra = 0)
    {
        // The nominal has to be there before the start, which refuses a distance of 0. Six
        // decimals keep the rounding far below the smallest grade bound, so it cannot shift the
        // grade.
        dialog.nomMinRadDistEdit->setText(QString::number(p1.distance(p2) + extra, 'f', 6));
        start(dialog, dialog.calibStartButton);
        ASSERT_EQ(dialog.state(), 0);
        // Each reading is set before its press, because the press makes the dialog take whatever
        // the host answers at that moment.
        setTrueReading(m_truth, p1.x, p1.y, p1.z);
        press(1);
        setTrueReading(m_truth, p2.x, p2.y, p2.z);
        press(1);
    }
    // The offset the procedure has to find, in millimetres. The dialog is never told it; it
    // reaches the dialog through the readings alone.
    static constexpr double kTrueOffset = 341.25;
    TqnSD::MsrCalib m_truth;
    TqnSD::MsrCalib m_given;
};

TEST_F(UserCalibration, RecoversTheTrueOffsetAndSharesItBetweenTheStandardPens)
{
    CalibrateUserPenDlg dialog(m_proxies.get(), m_given, 0, false);
    int grade = -1;
    // The result dialog opens within the second press of measure(), so it must be awaited before
    // measuring and closed from here. The grade it shows judges the offset the dialog was given,
    // not the corrected one.
    const auto result = whenShown<Manager::UserCalibResultDlg>([&](Manager::UserCalibResultDlg& d) {
        grade = d.grade();
        d.accept();
    });
    // The points lie at radii of about 907 and 856. That difference of 51 is accepted, while the
    // 100 in the poor locations is not.
    measure(dialog, Ulv::Vec3(900, 100, 50), Ulv::Vec3(-850, -60, 80));
    EXPECT_EQ(dialog.state(), 2);
    EXPECT_NEAR(dialog.offset(), kTrueOffset, 0.01);
    // Pen 1 was not measured; it follows because the standard pens share one offset.
    EXPECT_NEAR(dialog.workCalib().penList()[1].offset(), kTrueOffset, 0.01);
    // The old offset put each point 2 mm further out: the two, nearly opposite, almost 4 mm
    // further apart.
    EXPECT_EQ(grade, 3);
    EXPECT_TRUE(dialog.calibSaveButton->isEnabled());
    EXPECT_EQ(dialog.calibStartButton->text(), QStringLiteral("Restart"));
    // Drops what opening and measuring sent, so that the list below holds the messages of Save
    // alone.
    m_host->clear();
    dialog.calibSaveButton->click();
    // sentOf picks the given numbers out of the record and returns them in the order sent, repeats
    // included. The comparison therefore checks the order, but says nothing of other messages.
    EXPECT_EQ(sentOf({ 626, 627, 601, 602 }), (std::vector<int> { 626, 627, 601, 602 }));
    EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
}

TEST_F(UserCalibration, AnOffsetThatIsAlreadyRightIsSuperbAndLeavesSaveDisabled)
{
    // Starts from the truth itself, so the offset found equals the one given and there is nothing
    // new to save.
    CalibrateUserPenDlg dialog(m_proxies.get(), m_truth, 0, false);
    int grade = -1;
    const auto result = whenShown<Manager::UserCalibResultDlg>([&](Manager::UserCalibResultDlg& d) {
        grade = d.grade();
        d.accept();
    });
    measure(dialog, Ulv::Vec3(900, 100, 50), Ulv::Vec3(-850, -60, 80));
    EXPECT_EQ(grade, 0);
    EXPECT_FALSE(dialog.calibSaveButton->isEnabled());
}

struct LocationRow {
    const char* name;
    Ulv::Vec3 p1;
    Ulv::Vec3 p2;
};

class PoorLocations : public UserCalibration, public testing::WithParamInterface<LocationRow> { };

TEST_P(PoorLocations, EndTheMeasurementWithAWarning)
{
    const LocationRow& row = GetParam();
    CalibrateUserPenDlg dialog(m_proxies.get(), m_given, 0, false);
    BoxRecorder boxes([](Kit::MsgBox&) { return int(Kit::MsgBox::Ok); });
    measure(dialog, row.p1, row.p2);
    EXPECT_EQ(titles(boxes),
        std::vector<std::string> {
            "Poor Point Locations: The head of the Tracelon must be roughly\nhalfway between the two points." });
    // The measurement is over and has to be started again; the poor points have not touched the
    // offset, still 343.25.
    EXPECT_EQ(dialog.state(), -1);
    EXPECT_EQ(dialog.offset(), kTrueOffset + 2.0);
}

// The second row has points exactly opposite each other, so just the radii, 900 and 1000, are
// wrong. The third has equal radii of about 922, but the line between the points passes 200 from
// the head.
INSTANTIATE_TEST_SUITE_P(UserCalibration, PoorLocations,
    testing::Values(LocationRow { "NinetyDegreesApart", Ulv::Vec3(900, 0, 0), Ulv::Vec3(0, 900, 0) },
        LocationRow { "RadiiDiffer100", Ulv::Vec3(900, 0, 0), Ulv::Vec3(-1000, 0, 0) },
        LocationRow { "LinePasses200Away", Ulv::Vec3(900, 200, 0), Ulv::Vec3(-900, 200, 0) }),
    [](const testing::TestParamInfo<LocationRow>& row) { return std::string(row.param.name); });

TEST_F(UserCalibration, RemoteButtonsFollowTheStates)
{
    CalibrateUserPenDlg dialog(m_proxies.get(), m_given, 0, false);
    // Before the start the measuring button does nothing: the state stays at -1.
    press(1);
    EXPECT_EQ(dialog.state(), -1);
    start(dialog, dialog.calibStartButton);
    // The start's two confirm beeps (the button, the index run) are posts the host takes on its
    // own thread: let them arrive before the record is cleared, or they land among the buttons'.
    ASSERT_TRUE(TqnTest::waitUntil([&] { return m_host->count(SoundMsg::ConfirmBeep) == 2; }));
    m_host->clear();
    // Nothing has been measured yet, so there is no point to go back from, and the dialog answers
    // with the error beep.
    press(4);
    // A long press of button 1 takes no point and makes no beep; the prompt moves on to 2/2 with
    // the short press after it.
    press(1, true);
    press(1);
    EXPECT_EQ(dialog.minRadPromptLabel->text(), QStringLiteral("Measure Point: 2/2"));
    // With one point measured, button 4 discards it and returns to the first point.
    press(4);
    EXPECT_EQ(dialog.state(), 0);
    // An error beep, a confirm beep for the point, one for going back.
    EXPECT_TRUE(TqnTest::waitUntil([&] { return m_host->count(SoundMsg::ConfirmBeep) == 2; }));
    EXPECT_EQ(sentOf({ 1502, 1503 }), (std::vector<int> { 1502, 1503, 1503 }));
}

TEST_F(UserCalibration, WithoutAFactoryCalibrationNothingIsStoredAsOne)
{
    // False with empty bytes is the host's answer when it has no factory calibration.
    m_host->setAnswer(EncoderMsg::FactoryCalibration, PayloadWriter().writeBool(false).writeByteArray({}).take());
    CalibrateUserPenDlg dialog(m_proxies.get(), m_given, 0, false);
    // Yes goes to the question alone. The second box is a plain message and gets Ok.
    BoxRecorder boxes([](Kit::MsgBox& box) {
        return box.textLabel->text() == QStringLiteral("Restore the factory calibration?") ? int(Kit::MsgBox::Yes)
                                                                                           : int(Kit::MsgBox::Ok);
    });
    dialog.calibFactoryButton->click();
    // The working copy must not be written as the factory calibration just because none exists.
    EXPECT_EQ(m_host->count(EncoderMsg::WriteFactoryCalibration), 0u);
    ASSERT_EQ(boxes.boxes.size(), 2u);
    EXPECT_EQ(boxes.boxes[1].text, QStringLiteral("Cannot restore the factory calibration."));
    // Once the host has said there is none, the button is switched off.
    EXPECT_FALSE(dialog.calibFactoryButton->isEnabled());
    EXPECT_TRUE(dialog.workCalib().isEqual(m_given));
}

TEST_F(UserCalibration, AFactoryCalibrationReplacesTheWorkingCopy)
{
    m_host->setAnswer(
        EncoderMsg::FactoryCalibration, PayloadWriter().writeBool(true).writeByteArray(m_truth.toBytes()).take());
    CalibrateUserPenDlg dialog(m_proxies.get(), m_given, 0, false);
    // Yes answers both boxes of this test: the question before restoring and the one Cancel asks.
    BoxRecorder boxes([](Kit::MsgBox&) { return int(Kit::MsgBox::Yes); });
    dialog.calibFactoryButton->click();
    EXPECT_TRUE(dialog.workCalib().isEqual(m_truth));
    // Restoring reads the factory calibration and must not write it back.
    EXPECT_EQ(m_host->count(EncoderMsg::WriteFactoryCalibration), 0u);
    // Cancel asks, since the working copy differs now.
    dialog.calibCancelButton->click();
    ASSERT_EQ(boxes.boxes.size(), 2u);
    EXPECT_EQ(boxes.boxes[1].title, QStringLiteral("Calibration Modified"));
}

TEST_F(UserCalibration, ANominalThatIsNoPositiveNumberIsAskedFor)
{
    CalibrateUserPenDlg dialog(m_proxies.get(), m_given, 0, false);
    EXPECT_EQ(dialog.nomMinRadDistEdit->text(), QStringLiteral("1500.0"));
    // A negative entry is not stored, so the setting still reads 1500. The 0 typed next is stored,
    // and is refused later, at the start.
    type(dialog.nomMinRadDistEdit, QStringLiteral("-5"));
    EXPECT_EQ(Manager::storedSetting(Manager::SettingKey::MinRadNominalTestDist).toDouble(), 1500.0);
    type(dialog.nomMinRadDistEdit, QStringLiteral("0"));
    EXPECT_EQ(Manager::storedSetting(Manager::SettingKey::MinRadNominalTestDist).toDouble(), 0.0);
    BoxRecorder boxes([](Kit::MsgBox&) { return int(Kit::MsgBox::Ok); });
    dialog.calibStartButton->click();
    EXPECT_EQ(titles(boxes),
        std::vector<std::string> { "Missing Nominal Distance: Please fill out the nominal distance first." });
    // The refused start leaves the dialog as it was before any measurement.
    EXPECT_EQ(dialog.state(), -1);
    const UnitScope unit(1);
    // The setting is kept in millimetres: 1500 appears as 150.00 in centimetres. Unit and setting
    // must both be in place before the dialog is made, as the field is filled then.
    Manager::storeSetting(Manager::SettingKey::MinRadNominalTestDist, 1500);
    CalibrateUserPenDlg centimetres(m_proxies.get(), m_given, 0, false);
    EXPECT_EQ(centimetres.nomMinRadDistEdit->text(), QStringLiteral("150.00"));
}

// --- The length procedure ------------------------------------------------------------------

TEST_F(PenDialogs, TheLengthIsTheDistanceOfTheFrontAndTheBackPoint)
{
    TqnSD::MsrCalib calib = defaultCalib();
    // Cleared before the dialog is made, because the constructor already sends the messages
    // checked next.
    m_host->clear();
    CalibrateUserPenLengthDlg dialog(m_proxies.get(), calib, 1);
    EXPECT_EQ(sentOf({ 624, 621, 625, 607 }), (std::vector<int> { 624, 621, 625, 607 }));
    EXPECT_FALSE(dialog.saveButton->isEnabled());
    start(dialog, dialog.startButton);
    EXPECT_EQ(dialog.step(), 1);
    // This procedure takes finished coordinates from CurrentPoint, unlike the offset procedure,
    // which is fed raw readings.
    setPoint(100, 20, 30);
    press(1);
    EXPECT_EQ(dialog.promptLabel->text(), QStringLiteral("Measure the point with the back of the pen."));
    // From the back point, button 4 returns to step 1, so the front point has to be measured
    // again. The next press does that at the unchanged position.
    press(4);
    EXPECT_EQ(dialog.step(), 1);
    press(1);
    setPoint(250, 20, 30);
    press(1);
    EXPECT_EQ(dialog.step(), 3);
    // The points differ in x alone: 250 - 100 = 150.
    EXPECT_NEAR(dialog.length(), 150.0, 1e-9);
    EXPECT_TRUE(dialog.saveButton->isEnabled());
    m_host->clear();
    dialog.saveButton->click();
    EXPECT_EQ(sentOf({ 601, 602, 627 }), (std::vector<int> { 601, 602, 627 }));
    EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
}

TEST_F(PenDialogs, CancellingTheLengthGivesTheDeviceItsCalibrationAndPenBack)
{
    TqnSD::MsrCalib device = defaultCalib();
    addPen(device, u"Device pen", 290);
    setCalibration(device);
    m_host->setAnswer(EncoderMsg::SelectedPen, intAnswer(2));
    // Differs from the device's calibration in its third pen, so the payload checks can tell which
    // of the two was sent.
    TqnSD::MsrCalib tested = defaultCalib();
    addPen(tested, u"Tested", 10);
    CalibrateUserPenLengthDlg dialog(m_proxies.get(), tested, 2);
    start(dialog, dialog.startButton);
    setPoint(100, 0, 0);
    press(1);
    setPoint(200, 0, 0);
    press(1);
    // Measuring is finished; from here the record holds what Cancel sends.
    m_host->clear();
    dialog.cancelButton->click();
    EXPECT_EQ(sentOf({ 601, 602, 625, 607 }), (std::vector<int> { 601, 602, 625, 607 }));
    const QByteArray restored = m_host->last(EncoderMsg::SetCalibration).payload;
    // The calibration is part of a larger payload, hence contains() and not an equality.
    EXPECT_TRUE(restored.contains(device.toBytes()));
    EXPECT_FALSE(restored.contains(tested.toBytes()));
    EXPECT_EQ(m_host->last(EncoderMsg::SelectPen).payload, intAnswer(2));
    EXPECT_EQ(dialog.result(), int(QDialog::Rejected));
}

// A new IPT pen whose length the procedure measured and saved (it handed the device the pen
// under test, selected it and stored it), then the editor cancelled: the device gets back the
// calibration and the pen it had when the editor opened, and stores that again.
TEST_F(PenDialogs, TheEditorsCancelGivesTheDeviceItsCalibrationAndPenBack)
{
    TqnSD::MsrCalib device = defaultCalib();
    addPen(device, u"Device pen", 290);
    setCalibration(device);
    m_host->setAnswer(EncoderMsg::SelectedPen, intAnswer(2));
    EditUserPenDlg editor(m_proxies.get(), -1);
    editor.nameEdit->setText(QStringLiteral("IPT 1"));
    editor.typeCombo->setCurrentIndex(editor.typeCombo->findData(int(TqnSD::MsrPen::Ipt)));
    {
        // Runs inside the click below: the whole procedure, from start to save, happens while the
        // editor waits for its modal dialog.
        const auto measure = whenShown<CalibrateUserPenLengthDlg>([this](CalibrateUserPenLengthDlg& d) {
            d.startButton->click();
            setPoint(100, 0, 0);
            press(1);
            setPoint(350, 0, 0);
            press(1);
            d.saveButton->click();
        });
        editor.calibrateLengthButton->click();
    }
    // 350 - 100 = 250: the editor has taken over the length that the procedure saved.
    EXPECT_NEAR(editor.value(EditUserPenDlg::Length), 250.0, 1e-9);
    m_host->clear();
    editor.cancelButton->click();
    EXPECT_EQ(editor.result(), int(QDialog::Rejected));
    // 625 is in the filter but not in the expected list, so the check also proves that it was not
    // sent.
    EXPECT_EQ(sentOf({ 625, 626, 627 }), (std::vector<int> { 626, 627 }));
    const QByteArray restored = m_host->last(EncoderMsg::SetCalibrationAndPen).payload;
    EXPECT_TRUE(restored.contains(device.toBytes())) << "the calibration of the device as the editor found it";
    // The pen's index comes last in the payload, after the calibration. It is the 2 that the host
    // reported as selected.
    EXPECT_TRUE(restored.endsWith(intAnswer(2))) << "and its pen";
}

// A procedure cancelled stored nothing: the editor's Cancel stores nothing either, so that a
// calibration file the device could not read stays as it is.
TEST_F(PenDialogs, TheEditorsCancelAfterACancelledProcedureStoresNothing)
{
    EditUserPenDlg editor(m_proxies.get(), -1);
    editor.typeCombo->setCurrentIndex(editor.typeCombo->findData(int(TqnSD::MsrPen::Ipt)));
    {
        const auto cancel
            = whenShown<CalibrateUserPenLengthDlg>([](CalibrateUserPenLengthDlg& d) { d.cancelButton->click(); });
        editor.calibrateLengthButton->click();
    }
    // Drops what the length dialog sent while opening and cancelling, so that the check concerns
    // the editor's Cancel alone.
    m_host->clear();
    editor.cancelButton->click();
    EXPECT_EQ(sentOf({ 627 }), std::vector<int> {});
}

TEST_F(PenDialogs, ButtonFourOnlyGoesBackFromTheBackPoint)
{
    CalibrateUserPenLengthDlg dialog(m_proxies.get(), defaultCalib(), 0);
    start(dialog, dialog.startButton);
    // The index run's confirm beep is a post the host takes on its own thread (see above).
    ASSERT_TRUE(TqnTest::waitUntil([&] { return m_host->count(SoundMsg::ConfirmBeep) == 1; }));
    m_host->clear();
    // At the front point there is nothing to go back to: this press gives the one error beep in
    // the list below.
    press(4);
    setPoint(0, 0, 0);
    press(1);
    // Front and back are measured at the same place, which gives a length of 0, and the procedure
    // still reaches step 3.
    press(1);
    // After the last point button 4 is ignored: the step stays at 3, and neither beep is expected
    // for it.
    press(4);
    EXPECT_EQ(dialog.step(), 3);
    EXPECT_TRUE(TqnTest::waitUntil([&] { return m_host->count(SoundMsg::ConfirmBeep) == 2; }));
    EXPECT_EQ(sentOf({ 1502, 1503 }), (std::vector<int> { 1502, 1503, 1503 }));
}

} // namespace pen_dialogs_test
} // namespace
