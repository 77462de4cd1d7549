// The tool form of cutting operations with its limits, the tool dialog, the Tool column's
// texts and editing, and the Type filter's bound codes.

#include <gtest/gtest.h>

#include "base/text/ValueFormatter.h"
#include "testsupport/ModalAnswer.h"
#include "widgets/editors/ValueEdit.h"
#include "workshop/library/CuttingToolWidget.h"

#include <QtCore/QTimer>
#include <QtGui/QMouseEvent>
#include <QtGui/QStandardItemModel>
#include <QtTest/QSignalSpy>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

#include <cmath>
#include <memory>
#include <string>

namespace {
namespace cutting_tool_test {

using LibraryModule::CuttingToolItemDelegate;
using LibraryModule::CuttingToolWidget;
using LibraryModule::EditCuttingToolDialog;
using Tqn::CuttingTool;

// Base of the tests here; it holds what has to be in place before a test body builds its first
// widget.
class CuttingTools : public testing::Test {
protected:
    // Being a member, the scope is set up before the test body runs and ends after the body's
    // local widgets are destroyed, so they live entirely under this formatter.
    const Tqn::ValueFormatterScope m_euros { Tqn::ValueFormatter(0, 0, "EUR") };
};

// Gives null when no descendant has this object name and type. Callers use the result directly, so
// the names must match those the widget sets on its children.
Tqn::ValueEdit* edit(QWidget& w, const char* name)
{
    return w.findChild<Tqn::ValueEdit*>(QString::fromLatin1(name));
}

QRadioButton* radio(QWidget& w, const char* name)
{
    return w.findChild<QRadioButton*>(QString::fromLatin1(name));
}

// As if the user had typed the text.
void type(Tqn::ValueEdit* e, const QString& text)
{
    e->setText(text);
    // QLineEdit::setText() does not emit textEdited, so the slot that real typing would reach is
    // called by hand, once the new text is in place.
    e->onTextEdited(text);
}

// One text typed into one edit of an otherwise valid tool. The radio name only picks the starting
// tool: "millRadio" gives a mill, other names give a saw.
struct LimitRow {
    const char* name;
    const char* radio;
    const char* edit;
    const char* text;
    bool valid;
};

class CuttingToolLimits : public CuttingTools, public testing::WithParamInterface<LimitRow> { };

TEST_P(CuttingToolLimits, AreCheckedByTheEditsAndReported)
{
    const LimitRow& row = GetParam();
    CuttingToolWidget widget;
    // The starting tool is valid, so the verdict depends on the typed text alone.
    widget.setTool(std::string(row.radio) == "millRadio" ? CuttingTool::mill(5) : CuttingTool::saw(4, 200, 0.1, 1));
    type(edit(widget, row.edit), QString::fromLatin1(row.text));
    EXPECT_EQ(widget.isValid(), row.valid);
    // The two reports must agree: there is an error text exactly when the widget is not valid.
    EXPECT_EQ(widget.errorText().isEmpty(), row.valid);
}

// The rows sit on and just beside each limit. A length limit of 0.001 is exclusive: a mill radius
// of 0.001 fails and 0.0011 passes. The saw radius and extra depth accept 0 itself, and the tilt
// accepts both ends of -75 to 75, so 75 passes and 75.1 fails.
INSTANTIATE_TEST_SUITE_P(Rows, CuttingToolLimits,
    testing::Values(LimitRow { "millRadiusThousandth", "millRadio", "millRadiusEdit", "0.001", false },
        LimitRow { "millRadiusAbove", "millRadio", "millRadiusEdit", "0.0011", true },
        LimitRow { "millRadiusEmpty", "millRadio", "millRadiusEdit", "", false },
        LimitRow { "thicknessThousandth", "sawRadio", "sawThicknessEdit", "0.001", false },
        LimitRow { "sawRadiusZero", "sawRadio", "sawRadiusEdit", "0", true },
        LimitRow { "sawRadiusNegative", "sawRadio", "sawRadiusEdit", "-0.1", false },
        LimitRow { "extraDepthZero", "sawRadio", "extraCutDepthEdit", "0", true },
        LimitRow { "tilt75", "sawRadio", "sawTiltEdit", "75", true },
        LimitRow { "tiltMinus75", "sawRadio", "sawTiltEdit", "-75", true },
        LimitRow { "tilt75Point1", "sawRadio", "sawTiltEdit", "75.1", false },
        LimitRow { "tiltMinus75Point1", "sawRadio", "sawTiltEdit", "-75.1", false },
        LimitRow { "tiltNotANumber", "sawRadio", "sawTiltEdit", "x", false }),
    [](const testing::TestParamInfo<LimitRow>& p) { return std::string(p.param.name); });

TEST_F(CuttingTools, A75DegreeTiltIsStoredWithinTheLimitAndReadsBackAsASaw)
{
    CuttingToolWidget widget;
    widget.setTool(CuttingTool::saw(4, 200, 0, 1));
    type(edit(widget, "sawTiltEdit"), QStringLiteral("75"));
    const CuttingTool tool = widget.tool();
    // The typed 75 is the limit itself, which leaves no margin: a conversion that rounded upwards
    // would store a tilt above kMaxTilt and fail here.
    EXPECT_LE(std::abs(tool.tilt()), CuttingTool::kMaxTilt);
    const CuttingTool back = Tqn::cuttingToolFromBytes(Tqn::cuttingToolToBytes(tool));
    EXPECT_EQ(back.kind(), CuttingTool::Kind::Saw);
    EXPECT_TRUE(Tqn::sameTool(back, tool));
}

TEST_F(CuttingTools, SawErrorsComeInFormOrderAndFocusTheFirstBadEdit)
{
    CuttingToolWidget widget;
    // Shown first, because a hidden widget cannot hold the keyboard focus.
    widget.show();
    widget.setTool(CuttingTool::saw(4, 200, 0, 1));
    type(edit(widget, "sawRadiusEdit"), QStringLiteral("-1"));
    type(edit(widget, "sawTiltEdit"), QStringLiteral("80"));
    // Radius -1 and tilt 80 are both wrong. The text must begin with the radius message, as that
    // edit comes earlier in the form.
    EXPECT_TRUE(widget.errorText().startsWith(QStringLiteral("Enter a value of at least")));
    EXPECT_EQ(edit(widget, "sawRadiusEdit")->selectedText(), QStringLiteral("-1"));
    // Only the first bad edit is selected; the tilt stays unselected although it is wrong too.
    EXPECT_TRUE(edit(widget, "sawTiltEdit")->selectedText().isEmpty());
}

TEST_F(CuttingTools, NoneAfterMillUnchecksBothAndDisablesTheParameters)
{
    CuttingToolWidget widget;
    widget.setTool(CuttingTool::mill(5));
    EXPECT_TRUE(edit(widget, "millRadiusEdit")->isEnabled());
    EXPECT_FALSE(edit(widget, "sawThicknessEdit")->isEnabled());
    // Qt does not let setChecked(false) clear the checked button of an exclusive group, so going
    // from a mill to no tool is a harder case than starting with none.
    widget.setTool(CuttingTool::none());
    EXPECT_FALSE(radio(widget, "millRadio")->isChecked());
    EXPECT_FALSE(radio(widget, "sawRadio")->isChecked());
    // The search is recursive, so labels and other helpers are covered as well. Only the radios
    // may stay enabled, since they are the way back to a tool.
    for (QWidget* w : widget.findChildren<QWidget*>()) {
        if (qobject_cast<QRadioButton*>(w) == nullptr) {
            EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
        }
    }
    EXPECT_EQ(widget.tool().kind(), CuttingTool::Kind::None);
    EXPECT_FALSE(widget.isValid());
    EXPECT_EQ(widget.errorText(), QStringLiteral("Select either Mill or Saw."));
    // Nothing else changes here, so the same empty state must turn from an error into a valid
    // answer through this flag alone.
    widget.allowNone = true;
    EXPECT_TRUE(widget.isValid());
    EXPECT_TRUE(widget.errorText().isEmpty());
    // The radios stay exclusive once a kind is picked again.
    radio(widget, "millRadio")->setChecked(true);
    radio(widget, "sawRadio")->setChecked(true);
    EXPECT_FALSE(radio(widget, "millRadio")->isChecked());
}

TEST_F(CuttingTools, SwitchingKindKeepsTheMillRadiusButToolIgnoresIt)
{
    CuttingToolWidget widget;
    // Attached before the first setTool(), so that both setting and typing are counted. The check
    // below asks for at least 2, as one change may signal more than once.
    QSignalSpy changes(&widget, &CuttingToolWidget::valueChanged);
    widget.setTool(CuttingTool::mill(5));
    type(edit(widget, "millRadiusEdit"), QStringLiteral("12"));
    EXPECT_GE(changes.count(), 2);
    widget.setTool(CuttingTool::saw(4, 300, 0.2, 2));
    // Setting a saw must leave the typed 12 in the disabled mill edit. Checking the mill radio
    // afterwards therefore gives mill(12), not the mill(5) set at the start.
    EXPECT_EQ(edit(widget, "millRadiusEdit")->text(), QStringLiteral("12"));
    EXPECT_FALSE(edit(widget, "millRadiusEdit")->isEnabled());
    const CuttingTool tool = widget.tool();
    ASSERT_EQ(tool.kind(), CuttingTool::Kind::Saw);
    EXPECT_TRUE(Tqn::sameTool(tool, CuttingTool::saw(4, 300, 0.2, 2)));
    radio(widget, "millRadio")->setChecked(true);
    EXPECT_TRUE(Tqn::sameTool(widget.tool(), CuttingTool::mill(12)));
}

TEST_F(CuttingTools, DialogKeepsTheKindAndRefusesNoToolUntilCancelled)
{
    EditCuttingToolDialog dialog(nullptr, CuttingTool::none());
    EXPECT_FALSE(radio(dialog, "millRadio")->isEnabled());
    EXPECT_FALSE(radio(dialog, "sawRadio")->isEnabled());
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Edit Tool"));
    dialog.show();
    QString message;
    // Registered before the click, because the message box has to be answered while
    // onOkButtonClicked() is still running.
    TqnTest::whenModal<QMessageBox>([&](QMessageBox* box) {
        message = box->text();
        box->accept();
    });
    dialog.onOkButtonClicked();
    EXPECT_EQ(message, QStringLiteral("Select either Mill or Saw."));
    // 0 is QDialog::Rejected and also the result before any answer, so OK did not accept the
    // dialog.
    EXPECT_EQ(dialog.result(), 0);

    EditCuttingToolDialog mill(nullptr, CuttingTool::mill(5));
    EXPECT_TRUE(edit(mill, "millRadiusEdit")->isEnabled());
    mill.onOkButtonClicked();
    EXPECT_EQ(mill.result(), QDialog::Accepted);
}

TEST_F(CuttingTools, ToolTextsNameTheValuesWithUnits)
{
    EXPECT_TRUE(CuttingToolItemDelegate::toolText(CuttingTool::none()).isEmpty());
    const Tqn::ValueFormatter f = Tqn::ValueFormatter::current();
    // The expected text comes from the same formatter, so the test does not depend on its digits.
    // The unit check that follows makes sure that both sides do not merely lack the unit.
    const QString five = Tqn::formatValueText(Tqn::PropertyType::Length, Tqn::Value::fromDecimal(5), true, f);
    EXPECT_TRUE(five.endsWith(QString::fromStdString(f.lengthUnit)));
    EXPECT_EQ(CuttingToolItemDelegate::toolText(CuttingTool::mill(5)), QStringLiteral("Radius: ") + five);
    // The three lengths are all 5, so one placeholder serves for them, while the tilt of 0 goes
    // through the angle format.
    const QString saw = CuttingToolItemDelegate::toolText(CuttingTool::saw(5, 5, 0, 5));
    EXPECT_EQ(saw,
        QStringLiteral("Thickness: %1, Radius: %1, Tilt: %2, Extra cut depth: %1")
            .arg(five, Tqn::formatValueText(Tqn::PropertyType::Angle, Tqn::Value::fromDecimal(0), true, f)));
}

// Rejects whatever dialog is open when it runs, and says whether there was one.
std::shared_ptr<bool> rejectAnyDialogSoon()
{
    // Shared, because the timer's lambda runs after this function has returned and the caller
    // reads the flag later still.
    auto opened = std::make_shared<bool>(false);
    // A zero timer fires at the next turn of an event loop. That is the dialog's own loop if one
    // opened, which then closes instead of blocking the test, or else the caller's
    // processEvents().
    QTimer::singleShot(0, [opened] {
        if (auto* dialog = qobject_cast<EditCuttingToolDialog*>(QApplication::activeModalWidget())) {
            *opened = true;
            dialog->reject();
        }
    });
    return opened;
}

TEST_F(CuttingTools, DelegateEditsOnlyEditableCellsAndWritesTheToolBytes)
{
    // Both rows hold the same mill, so the editable flag is the only difference between them.
    QStandardItemModel model(2, 1);
    model.setData(model.index(0, 0), Tqn::cuttingToolToBytes(CuttingTool::mill(5)), Qt::EditRole);
    model.setData(model.index(1, 0), Tqn::cuttingToolToBytes(CuttingTool::mill(5)), Qt::EditRole);
    model.item(1, 0)->setEditable(false);
    QWidget view;
    CuttingToolItemDelegate delegate(&view);
    QStyleOptionViewItem option;
    QMouseEvent doubleClick(
        QEvent::MouseButtonDblClick, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);

    const std::shared_ptr<bool> readOnlyOpened = rejectAnyDialogSoon();
    delegate.editorEvent(&doubleClick, &model, option, model.index(1, 0));
    // Lets the timer run when no dialog opened. Left pending, it would fire inside the next dialog
    // and reject it before the 7 is stored.
    QCoreApplication::processEvents();
    EXPECT_FALSE(*readOnlyOpened);

    TqnTest::whenModal<EditCuttingToolDialog>([](EditCuttingToolDialog* dialog) {
        type(dialog->findChild<Tqn::ValueEdit*>(QStringLiteral("millRadiusEdit")), QStringLiteral("7"));
        dialog->onOkButtonClicked();
    });
    // The bytes are read back right after this call, so the dialog must have been answered and the
    // model written by the time it returns.
    EXPECT_TRUE(delegate.editorEvent(&doubleClick, &model, option, model.index(0, 0)));
    const CuttingTool stored = Tqn::cuttingToolFromBytes(model.data(model.index(0, 0), Qt::EditRole).toByteArray());
    EXPECT_TRUE(Tqn::sameTool(stored, CuttingTool::mill(7)));
}

TEST_F(CuttingTools, TypeFilterShowsTheTwoKindsAndBindsTheirCodes)
{
    LibraryModule::CuttingToolTypeFilterWidget filter;
    // Code 9 names no kind and gets no check box, which is why three items give two boxes.
    filter.setItems({ QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("9") });
    ASSERT_EQ(filter.checkBoxes().size(), 2u);
    EXPECT_EQ(filter.checkBoxes()[0]->text(), QStringLiteral("Mill"));
    EXPECT_EQ(filter.checkBoxes()[1]->text(), QStringLiteral("Saw"));
    EXPECT_TRUE(LibraryModule::CuttingToolTypeFilterWidget::typeText(3).isEmpty());

    filter.checkBoxes()[1]->setChecked(true);
    // The entry already present shows that condition() appends its values: "before" stays at index
    // 0 and the code 2 lands at index 1, matching the single placeholder.
    std::vector<QVariant> values { QVariant(QStringLiteral("before")) };
    const QString condition = filter.condition(QStringLiteral("_102"), values);
    EXPECT_EQ(condition, QStringLiteral("_102 = ?"));
    ASSERT_EQ(values.size(), 2u);
    EXPECT_EQ(values[0].toString(), QStringLiteral("before"));
    EXPECT_EQ(values[1], QVariant(2));

    filter.checkBoxes()[0]->setChecked(true);
    values.clear();
    (void)filter.condition(QStringLiteral("_102"), values);
    ASSERT_EQ(values.size(), 2u);
    // The codes follow the order of the boxes, not of the clicks: Saw was checked first, yet 1
    // comes before 2.
    EXPECT_EQ(values[0], QVariant(1));
    EXPECT_EQ(values[1], QVariant(2));
}

} // namespace cutting_tool_test
} // namespace
