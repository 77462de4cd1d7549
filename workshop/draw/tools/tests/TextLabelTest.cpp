// Text labels: the alignment chooser, a new label through the action and the text dialog, an
// existing label moved, resized past its other edge and given a new alignment, an empty text
// refused and an unchanged label that makes no step.

#include <gtest/gtest.h>

#include <QtCore/QTimer>
#include <QtGui/QWheelEvent>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>

#include "workshop/draw/editor/tests/EditorFixture.h"
#include "workshop/draw/model/DrawingStorage.h"
#include "workshop/draw/panels/DrawingModuleSettings.h"
#include "workshop/draw/tools/DefaultState.h"
#include "workshop/draw/tools/DrawToolKeys.h"
#include "workshop/draw/tools/TextAlignmentComboBox.h"
#include "workshop/draw/tools/TextLabelState.h"
#include "workshop/widgets/ViewTestDriver.h"

namespace {
namespace text_label_test {

using namespace DrawEditorTest;
using DrawingModule::TextLabelController;
using DrawingModule::TextLabelState;
using Tqn::Point2D;

// Drives the text tool inside a real editor with synthetic clicks, drags and keys, and checks the
// result through the controller's live label, the current sketch and the history size. Two small
// widgets, the alignment box and the text dialog, are first tested on their own. The label tests
// open an editor on textSketch, reach the running tool through textTool or editLabel, and confirm
// with Return. The text dialog blocks the click that opens it, so its answer has to be scheduled
// with whenModal beforehand. After Return, settle() comes before the history is read.
DrawingModule::DrawingWidgetOptions options()
{
    DrawingModule::DrawingWidgetOptions o = DrawingModule::DrawingWidgetOptions::all();
    o.profiles = false;
    return o;
}

// A text box of 200 x 100 at the origin and a line far below for the view's extent.
Tqn::Sketch textSketch()
{
    Tqn::Sketch s;
    // At y = -300 the line stays clear of the label's box, so clicks and drags on the label cannot
    // land on it.
    s.addContour("line", polyline({ { 0, -300 }, { 300, -300 } }, false));
    Tqn::SketchText text;
    text.position = { 0, 0 };
    text.size = { 200, 100 };
    text.alignment = 132;
    text.text = "label";
    // The label becomes feature 0 of the sketch. Tests read it as textOf(e, 0), and a newly placed
    // label follows it as feature 1.
    s.features.push_back(std::make_shared<Tqn::SketchFeature>(Tqn::SketchFeature::Body(text)));
    return s;
}

const Tqn::SketchText& textOf(const Editor& e, size_t k)
{
    // Looks the sketch up on every call, so after a commit it reads the new one. The index is
    // checked by at(), but feature k has to be a text because the result of textData() is
    // dereferenced directly.
    return *e.widget->currentSketch()->features.at(k)->textData();
}

TextLabelState* textTool(const Editor& e)
{
    // Null whenever another state holds the canvas, so the same helper fetches the running tool
    // and proves that it has ended.
    return dynamic_cast<TextLabelState*>(&e.widget->canvas()->state());
}

// Clicks into the label twice: the first selects it, the second starts its editing.
TextLabelState* editLabel(Editor& e, Tqn::ViewTestDriver& driver, Point2D at)
{
    driver.click(at);
    driver.click(at);
    return textTool(e);
}

// Answers the next modal dialog from the event loop.
void whenModal(std::function<void(QWidget*)> answer)
{
    // The zero timer fires only once an event loop runs, which here is the dialog's own loop.
    // Schedule it before the call that opens the dialog, or that call blocks with nobody to
    // answer. The answer is captured by value because this function returns before the timer
    // fires.
    QTimer::singleShot(0, [answer] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal != nullptr)
            answer(modal);
    });
}

TEST(TextAlignmentComboBox, SetsChoosesAndIgnoresTheWheel)
{
    TextAlignmentComboBox box;
    QSignalSpy chosen(&box, &TextAlignmentComboBox::alignmentSelected);
    // Setting the value in code moves the index and the popup's check mark but must not emit
    // alignmentSelected, which is why the spy still counts 0 below.
    box.setAlignment(65);
    EXPECT_EQ(box.currentIndex(), 6);
    EXPECT_TRUE(box.popup()->entries[6].first->isChecked());
    EXPECT_EQ(chosen.count(), 0);
    // No entry carries 7, so the box keeps its previous choice at index 6 rather than becoming
    // empty.
    box.setAlignment(7);
    EXPECT_EQ(box.currentIndex(), 6);
    box.showPopup();
    box.popup()->entries[4].first->click();
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.at(0).at(0).toInt(), 132);
    EXPECT_EQ(box.currentIndex(), 4);
    EXPECT_EQ(box.itemData(4).toInt(), 132);
    EXPECT_FALSE(box.popup()->isVisible());
    // A wheel turn of one notch, sent straight to the box. Index 4 has neighbours on both sides,
    // so a box that reacted to the wheel would show a different index.
    QWheelEvent wheel(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
        Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&box, &wheel);
    EXPECT_EQ(box.currentIndex(), 4);
}

TEST(TextEditDialog, EmptyTextIsRefusedAndLineEndsBecomeLineFeeds)
{
    DrawingModule::TextEditDialog dialog(nullptr, QStringLiteral("   "));
    QString message;
    // The message is captured by reference, which holds because dialog.accept() below does not
    // return until the box has been answered.
    whenModal([&message](QWidget* w) {
        if (auto* box = qobject_cast<QMessageBox*>(w)) {
            message = box->text();
            box->accept();
        }
    });
    dialog.accept();
    EXPECT_EQ(message, QStringLiteral("Text cannot be empty."));
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    dialog.editor()->setPlainText(QStringLiteral("  one\r\ntwo \n"));
    // No answer is scheduled this time, since a valid text opens no message box. Outer white space
    // goes and the inner break becomes one line feed.
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.text(), QStringLiteral("one\ntwo"));
}

TEST(TextLabels, NewLabelThroughTheActionAndTheDialog)
{
    Editor e(documentOf({ { "Top", textSketch() } }), options(), DrawingModule::makeToolSet());
    Tqn::ViewTestDriver driver(*e.widget->canvas());
    e.widget->action("actionTextLabel")->trigger();
    TextLabelState* tool = textTool(e);
    ASSERT_NE(tool, nullptr);
    ASSERT_EQ(tool->controller()->mode, TextLabelController::Placing);
    const double s = e.widget->canvas()->scale();
    // A new label measures 200 x 50 pixels at any zoom: at a scale of 0.5 pixels per unit it would
    // be 400 x 100 units.
    EXPECT_NEAR(tool->controller()->label.size.x, 200.0 / s, 1e-9);
    EXPECT_NEAR(tool->controller()->label.size.y, 50.0 / s, 1e-9);
    driver.mouseMove({ 50, -150 });
    const Point2D placed = tool->controller()->label.position;
    // Mouse positions are whole pixels, so world coordinates are compared within a pixel or two,
    // converted by the scale.
    EXPECT_NEAR(placed.x, 50, 2.0 / s);
    whenModal([](QWidget* w) {
        if (auto* dialog = qobject_cast<DrawingModule::TextEditDialog*>(w)) {
            dialog->editor()->setPlainText(QStringLiteral("New\r\nlabel"));
            dialog->accept();
        }
    });
    driver.click({ 50, -150 });
    // The same state object survives the dialog; accepting the text does not yet commit or restart
    // the tool.
    ASSERT_EQ(textTool(e), tool);
    // Placing ended; hovering gives the move or resize mode of the point under the pointer.
    EXPECT_NE(tool->controller()->mode, TextLabelController::Placing);
    QTest::keyClick(e.widget.get(), Qt::Key_Return);
    settle();
    // The history starts with one entry, so 2 means exactly one step for the placed label.
    EXPECT_EQ(e.history.size(), 2u);
    ASSERT_EQ(e.widget->currentSketch()->features.size(), 2u);
    EXPECT_EQ(textOf(e, 1).text, "New\nlabel");
    // The next label follows at once; Escape ends the tool without a step.
    ASSERT_NE(textTool(e), nullptr);
    EXPECT_EQ(textTool(e)->controller()->mode, TextLabelController::Placing);
    QTest::keyClick(e.widget.get(), Qt::Key_Escape);
    settle();
    EXPECT_EQ(e.history.size(), 2u);
    EXPECT_EQ(textTool(e), nullptr);
}

TEST(TextLabels, ACancelledNewLabelCommitsNothing)
{
    Editor e(documentOf({ { "Top", textSketch() } }), options(), DrawingModule::makeToolSet());
    Tqn::ViewTestDriver driver(*e.widget->canvas());
    e.widget->action("actionTextLabel")->trigger();
    whenModal([](QWidget* w) {
        if (auto* dialog = qobject_cast<QDialog*>(w))
            dialog->reject();
    });
    driver.click({ 50, -150 });
    QTest::keyClick(e.widget.get(), Qt::Key_Return);
    settle();
    // Return after a rejected dialog still leaves the single starting entry.
    EXPECT_EQ(e.history.size(), 1u);
}

TEST(TextLabels, ExistingLabelMovesAndUnchangedMakesNoStep)
{
    Editor e(documentOf({ { "Top", textSketch() } }), options(), DrawingModule::makeToolSet());
    Tqn::ViewTestDriver driver(*e.widget->canvas());
    ASSERT_NE(editLabel(e, driver, { 100, 50 }), nullptr);
    QTest::keyClick(e.widget.get(), Qt::Key_Return);
    settle();
    EXPECT_EQ(e.history.size(), 1u);
    // The bytes of the first entry are taken before the move and compared at the end, which would
    // reveal an edit that wrote into data shared with the earlier entry.
    const QByteArray first = DrawingModule::writeDrawingDocument(e.history.documents()[0], {});

    ASSERT_NE(editLabel(e, driver, { 100, 50 }), nullptr);
    // The press lies inside the box, away from its edges, so the label moves as a whole by (30,
    // 20) and its position goes from (0, 0) to (30, 20).
    driver.drag({ 100, 50 }, { 130, 70 });
    QTest::keyClick(e.widget.get(), Qt::Key_Return);
    settle();
    EXPECT_EQ(e.history.size(), 2u);
    EXPECT_NEAR(textOf(e, 0).position.x, 30, 1.5 / e.widget->canvas()->scale());
    EXPECT_NEAR(textOf(e, 0).position.y, 20, 1.5 / e.widget->canvas()->scale());
    EXPECT_EQ(DrawingModule::writeDrawingDocument(e.history.documents()[0], {}), first);
}

TEST(TextLabels, DraggingTheLeftEdgePastTheRightFlipsTheBox)
{
    Editor e(documentOf({ { "Top", textSketch() } }), options(), DrawingModule::makeToolSet());
    Tqn::ViewTestDriver driver(*e.widget->canvas());
    TextLabelState* tool = editLabel(e, driver, { 100, 50 });
    ASSERT_NE(tool, nullptr);
    // The middle of the left edge. The right edge at x = 200 stays put while the left is pulled to
    // 250, so the box must become 200 to 250: position 200 and width 50, not width -50.
    const QPoint a = driver.toWidget({ 0, 50 });
    const QPoint b = driver.toWidget({ 250, 50 });
    driver.pressAt(a, Qt::LeftButton);
    for (int i = 1; i <= 8; ++i)
        driver.moveTo(a + (b - a) * i / 8);
    driver.releaseAt(b, Qt::LeftButton);
    const double pixel = 1.0 / e.widget->canvas()->scale();
    // Read from the controller before any confirmation, so the size is already normalised during
    // the gesture.
    const Tqn::SketchText& label = tool->controller()->label;
    EXPECT_GT(label.size.x, 0.0);
    EXPECT_NEAR(label.position.x, 200, 2 * pixel);
    EXPECT_NEAR(label.size.x, 50, 2 * pixel);
}

TEST(TextLabels, AlignmentChoiceIsKeptAndCommitted)
{
    Editor e(documentOf({ { "Top", textSketch() } }), options(), DrawingModule::makeToolSet());
    Tqn::ViewTestDriver driver(*e.widget->canvas());
    TextLabelState* tool = editLabel(e, driver, { 100, 50 });
    ASSERT_NE(tool, nullptr);
    tool->controller()->editors().alignment->showPopup();
    // The sketch's label starts with 132 and entry 0 carries 33, so the checks below cannot pass
    // on the old value.
    tool->controller()->editors().alignment->popup()->entries[0].first->click();
    EXPECT_EQ(tool->controller()->label.alignment, 33);
    // A separate settings object reads the value back, showing that the choice is stored at once,
    // before Return commits the label.
    DrawingModule::DrawingModuleSettings settings { QLatin1String(Workshop::Keys::Draw::kTextLabelController) };
    EXPECT_EQ(settings.value(QLatin1String(Workshop::Keys::Draw::kLastAlignment)).toInt(), 33);
    QTest::keyClick(e.widget.get(), Qt::Key_Return);
    settle();
    EXPECT_EQ(e.history.size(), 2u);
    EXPECT_EQ(textOf(e, 0).alignment, 33);
}

} // namespace text_label_test
} // namespace
