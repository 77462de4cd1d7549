// The new-sketch dialog with a recording sketch maker and name check: the stored option checked
// and previewed, each option's sketch made once, the open-shape warning, an empty sketch
// refusing OK, empty and refused names, and the option stored only when accepted.

#include "settings/NewSketchDlg.h"

#include "kit/LineEdit.h"
#include "kit/MsgBox.h"

#include "sketch/CompositeCurve2D.h"
#include "sketch/Sketch.h"
#include "widgets/SketchPreviewWidget.h"

#include <gtest/gtest.h>

#include <QtCore/QSettings>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QStackedWidget>

#include <memory>
#include <string>
#include <vector>

namespace {
namespace new_sketch_dlg_test {

using Field::NewSketchDlg;

// What the sketch maker hands out: no contour at all, a closed one, or one whose ends do not meet.
enum class Shape { Empty, Closed, Open };

// Builds a new sketch at each call, as the dialog takes ownership of what it gets.
std::unique_ptr<Tqn::Sketch> sketchOf(Shape shape)
{
    auto sketch = std::make_unique<Tqn::Sketch>();
    if (shape == Shape::Empty)
        return sketch;
    const std::vector<Tqn::Point2D> corners { { 0, 0 }, { 100, 0 }, { 100, 50 }, { 0, 50 } };
    // The same four corners either way. Left open, the line has two loose ends, at (0, 0) and (0,
    // 50).
    sketch->addContour("top", Tqn::CompositeCurve2D::polyline(corners, shape == Shape::Closed));
    return sketch;
}

// Stands in for the program around the dialog: it supplies sketches and judges names, and records
// each request so that tests can check how often and in which order the dialog asked.
class Dialog : public testing::Test {
protected:
    void SetUp() override
    {
        // The option outlives a dialog, so it is cleared before and after each test. Otherwise one
        // test's choice would decide what the next one opens with.
        QSettings().remove(QStringLiteral("CreateSketchOption"));
        Kit::MsgBox::setExecHook([this](Kit::MsgBox& box) {
            messages.push_back(box.windowTitle().toStdString() + ": " + box.textLabel->text().toStdString());
            return int(Kit::MsgBox::Ok);
        });
    }
    void TearDown() override
    {
        Kit::MsgBox::setExecHook({});
        QSettings().remove(QStringLiteral("CreateSketchOption"));
    }
    // The dialog's functions capture this fixture, so a dialog must not outlive the test that
    // opened it. Only "Sketch 1" counts as used, so the name offered by default is free.
    std::unique_ptr<NewSketchDlg> open(const std::string& name = "Sketch 2")
    {
        return std::make_unique<NewSketchDlg>(
            name,
            [this](const std::string& n) {
                checked.push_back(n);
                return n != "Sketch 1";
            },
            [this](bool withContours) {
                made.push_back(withContours);
                // Reads the shape when the dialog asks. A test that wants another one has to set
                // it before the dialog asks for that sketch, for the first option before open().
                return sketchOf(withContours ? contours : profiles);
            });
    }

    // Closed profiles and open contours by default, so that changing the option also changes the
    // warning.
    Shape profiles = Shape::Closed;
    Shape contours = Shape::Open;
    std::vector<bool> made;
    std::vector<std::string> checked;
    std::vector<std::string> messages;
};

TEST_F(Dialog, WithNothingStoredOnlyProfilesIsCheckedAndOnlyItsSketchIsMade)
{
    auto dlg = open();
    EXPECT_TRUE(dlg->profilesRadioButton->isChecked());
    // One request, for profiles only: the other sketch is not made until its option is chosen.
    EXPECT_EQ(made, std::vector<bool> { false });
    // The stack holds the profiles preview at 0, the contours preview at 1 and the error page at
    // 2.
    EXPECT_EQ(dlg->stackedWidget->currentWidget(), dlg->preview(0));
    EXPECT_NE(dlg->preview(0)->sketch(), nullptr);
    EXPECT_EQ(dlg->stackedWidget->indexOf(dlg->errorPage), 2);
    // The dialog is never shown here, so isVisible() would be false for everything. isHidden()
    // tells whether the widget itself was hidden.
    EXPECT_TRUE(dlg->openContousWarningWidget->isHidden()) << "closed contours warn of nothing";
    EXPECT_TRUE(dlg->okButton->isEnabled());
    EXPECT_EQ(dlg->nameEdit->text(), QStringLiteral("Sketch 2"));
    EXPECT_EQ(dlg->nameEdit->m_inputKind, 6);
    EXPECT_EQ(dlg->newSketchGroup->title(), QStringLiteral("Create Sketch"));
}

TEST_F(Dialog, SwitchingBackAndForthMakesEachSketchOnceAndWarnsOfOpenShapes)
{
    auto dlg = open();
    dlg->contoursProfilesRadioButton->click();
    EXPECT_EQ(dlg->stackedWidget->currentWidget(), dlg->preview(1));
    EXPECT_FALSE(dlg->openContousWarningWidget->isHidden());
    ASSERT_NE(dlg->preview(1)->openEnds(), nullptr);
    EXPECT_EQ(dlg->preview(1)->openEnds()->size(), 2u);
    dlg->profilesRadioButton->click();
    EXPECT_TRUE(dlg->openContousWarningWidget->isHidden());
    dlg->contoursProfilesRadioButton->click();
    // Three clicks but no third request: going back to an option shows the sketch already made.
    EXPECT_EQ(made, (std::vector<bool> { false, true }));
}

TEST_F(Dialog, AnEmptySketchShowsTheErrorPageAndTheOtherOptionMayEnableOk)
{
    // Set before open(), because the dialog asks for the profiles sketch while it is being built.
    profiles = Shape::Empty;
    auto dlg = open();
    EXPECT_EQ(dlg->stackedWidget->currentWidget(), dlg->errorPage);
    EXPECT_FALSE(dlg->okButton->isEnabled());
    dlg->contoursProfilesRadioButton->click();
    EXPECT_TRUE(dlg->okButton->isEnabled());
    dlg->profilesRadioButton->click();
    EXPECT_FALSE(dlg->okButton->isEnabled());
    // Unlike a sketch with contours, an empty one is not kept, so returning to profiles asks the
    // maker again.
    EXPECT_EQ(made, (std::vector<bool> { false, true, false })) << "an empty sketch is asked for again";
}

// An empty message marks a name that is accepted, and taken is then the name the dialog must
// report.
struct NameRow {
    const char* name;
    const char* typed;
    const char* message;
    const char* taken;
};

class Names : public Dialog, public testing::WithParamInterface<NameRow> { };

TEST_P(Names, EmptyAndUsedNamesKeepTheDialogOpenAndOthersAreTakenTrimmed)
{
    // Opens on contours, stored as 1, and the click below moves to profiles, stored as 0. The
    // stored number therefore shows whether the choice was written: 1 after a refusal, 0 after OK.
    QSettings().setValue(QStringLiteral("CreateSketchOption"), 1);
    auto dlg = open();
    dlg->profilesRadioButton->click();
    // The Greek name is not Latin-1, so the row's text has to be read as UTF-8.
    dlg->nameEdit->setText(QString::fromUtf8(GetParam().typed));
    dlg->okButton->click();
    if (*GetParam().message) {
        EXPECT_EQ(messages, std::vector<std::string> { GetParam().message });
        EXPECT_EQ(dlg->result(), QDialog::Rejected);
        EXPECT_EQ(QSettings().value(QStringLiteral("CreateSketchOption")).toInt(), 1);
        return;
    }
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(dlg->result(), QDialog::Accepted);
    EXPECT_EQ(dlg->sketchName(), GetParam().taken);
    EXPECT_EQ(QSettings().value(QStringLiteral("CreateSketchOption")).toInt(), 0);
    // Hands the sketch over to the caller, which is why the preview must have let go of it
    // afterwards.
    std::unique_ptr<Tqn::Sketch> sketch = dlg->sketch();
    ASSERT_NE(sketch, nullptr);
    EXPECT_EQ(sketch->contours.size(), 1u);
    EXPECT_EQ(dlg->preview(0)->sketch(), nullptr) << "the preview lets go of the sketch taken";
}

// In the second row the blanks are removed before the name is checked: " Sketch 1 " is refused as
// "Sketch 1", and the message quotes it without them.
INSTANTIATE_TEST_SUITE_P(Ok, Names,
    testing::Values(NameRow { "Blanks", "   ", "Create Sketch: Enter a name for the sketch.", "" },
        NameRow { "Used", " Sketch 1 ", "Create Sketch: The name \"Sketch 1\" is already used.", "" },
        NameRow { "Trimmed", "  Island  ", "", "Island" }, NameRow { "Greek", "Πάγκος", "", "Πάγκος" }),
    [](const testing::TestParamInfo<NameRow>& row) { return std::string(row.param.name); });

TEST_F(Dialog, CancelKeepsTheStoredOption)
{
    QSettings().setValue(QStringLiteral("CreateSketchOption"), 1);
    auto dlg = open();
    EXPECT_TRUE(dlg->contoursProfilesRadioButton->isChecked());
    // With 1 stored, only the contours sketch is made at first.
    EXPECT_EQ(made, std::vector<bool> { true });
    dlg->profilesRadioButton->click();
    dlg->cancelButton->click();
    EXPECT_EQ(dlg->result(), QDialog::Rejected);
    EXPECT_EQ(QSettings().value(QStringLiteral("CreateSketchOption")).toInt(), 1);
}

// Runs with stored numbers that match neither 0 for profiles nor 1 for contours.
class StoredOption : public Dialog, public testing::WithParamInterface<int> { };

TEST_P(StoredOption, NamingNeitherOptionChecksTheFirst)
{
    QSettings().setValue(QStringLiteral("CreateSketchOption"), GetParam());
    auto dlg = open();
    EXPECT_TRUE(dlg->profilesRadioButton->isChecked());
    EXPECT_FALSE(dlg->contoursProfilesRadioButton->isChecked());
    EXPECT_EQ(made, std::vector<bool> { false });
}

// Just past the last option, below the first, and far outside.
INSTANTIATE_TEST_SUITE_P(Values, StoredOption, testing::Values(2, -1, 1000));

} // namespace new_sketch_dlg_test
} // namespace
