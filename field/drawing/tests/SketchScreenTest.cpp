/*
 * Tests the sketch screen against a measurement loaded from a stored file, which a separate test
 * compares with what the model writes. The fixture attaches the loaded model to a real frame and
 * records message boxes through a hook instead of letting them wait for a user. The tests then act
 * through the frame's slot, buttons and mouse input, and check the widgets, the model's changed
 * mark and the undo history together, so that a refused or purely visual action is seen to leave
 * no edit behind.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QtCore/QCoreApplication>
#include <QtCore/QFileInfo>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtCore/QTranslator>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableWidget>

#include "DrawingSamples.h"
#include "base/text/DisplayState.h"
#include "base/text/HostSettings.h"
#include "drawing/ReportSketchFrame.h"
#include "drawing/SketchStates.h"
#include "kit/Keyboards.h"
#include "kit/LineEdit.h"
#include "kit/MsgBox.h"
#include "kit/PromptDlg.h"
#include "kit/tests/KitTestSupport.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrFile.h"
#include "sketch/Profile.h"
#include "testsupport/TestSupport.h"

namespace {
namespace sketch_screen_test {

using namespace Kit;
using namespace FieldDrawing;
using Tqn::Point2D;

// Two sketches as the field program keeps them in a measurement: a 200 x 100 kitchen top whose
// front edge carries a profile without an abbreviation, and an island.
std::unique_ptr<TqnSD::MsrDataModel> fixtureAsBuilt()
{
    // Constant arguments keep the written bytes the same on each run, which the golden comparison
    // depends on.
    auto model = std::make_unique<TqnSD::MsrDataModel>(u"SN-7", 1700000000, false);
    auto kitchen = std::make_shared<Tqn::Sketch>();
    const Point2D top[] = { { 0, 0 }, { 200, 0 }, { 200, 100 }, { 0, 100 } };
    kitchen->addContour("outline", Tqn::CompositeCurve2D::polyline(top, true));
    auto profile = std::make_shared<Tqn::Profile>();
    profile->name = "Bullnose";
    auto info = std::make_shared<Tqn::SketchContour::DisplayInfo>();
    info->profile = profile;
    // One entry for each of the four edges, in corner order: the first belongs to the edge from
    // (0, 0) to (200, 0), the one the abbreviation test presses.
    kitchen->contours[0]->mutableDisplayInfos() = { info, nullptr, nullptr, nullptr };
    model->archiveSketches().add(kitchen, "Kitchen");
    auto island = std::make_shared<Tqn::Sketch>();
    const Point2D block[] = { { 0, 0 }, { 120, 0 }, { 120, 60 }, { 0, 60 } };
    island->addContour("outline", Tqn::CompositeCurve2D::polyline(block, true));
    model->archiveSketches().add(island, "Island");
    return model;
}

// Both the golden comparison and SetUp take the path from here, so the screen tests load the very
// file that is compared.
std::filesystem::path fixtureFile()
{
    return TqnTest::sourceRoot() / "field/drawing/tests/data/two_sketches.msr";
}

// The stored fixture is the model's own writing of the sketches above (TQN_UPDATE_GOLDEN=1
// writes it anew), so the screen's tests start from a measurement as a device saves it.
TEST(SketchScreenFixture, IsWhatTheModelWrites)
{
    // The temporary model lives until the end of this statement, which is enough because the
    // result holds its own bytes.
    const Tqn::Result<QByteArray> bytes = TqnSD::storeMsrDataModelToBytes(*fixtureAsBuilt());
    ASSERT_TRUE(bytes.ok()) << bytes.message().toStdString();
    EXPECT_TRUE(TqnTest::matchesGolden(bytes->toStdString(), fixtureFile()));
}

// Holds copies of the texts, since the hook has the message box only for the length of its call.
struct Box {
    QString title;
    QString text;
};

class SketchScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Colour, font and stored settings outlive a single test, so they are put in a known state
        // before the measurement is loaded.
        Tqn::setHostDimensionColor(Tqn::kDefaultDimensionColor);
        Tqn::setDimensionFont(Tqn::FontSpec { QStringLiteral("DejaVu Sans"), 10, 700, false });
        DrawingTest::clearSettings();
        Tqn::Result<std::unique_ptr<TqnSD::MsrDataModel>> loaded
            = TqnSD::loadMsrDataModel(QFileInfo(QString::fromStdString(fixtureFile().string())));
        // A fatal failure here keeps the test body from running, so no test works on a null model;
        // TearDown still runs.
        ASSERT_TRUE(loaded.ok()) << loaded.message().toStdString();
        model = std::move(*loaded);
        ASSERT_EQ(model->archiveSketches().elements.size(), 2u);
        MsgBox::setExecHook([this](MsgBox& box) {
            boxes.push_back({ box.windowTitle(), box.textLabel->text() });
            return 0;
        });
        frame.resize(900, 600);
        frame.show();
        frame.attachMeasurement(model.get());
        // Cleared after attaching, so that isChanged() later tells only of what the test itself
        // did.
        model->setChanged(false);
    }
    // The hook captures this fixture and must go before the fixture is destroyed.
    void TearDown() override { MsgBox::setExecHook({}); }

    std::vector<std::string> names() const
    {
        std::vector<std::string> out;
        for (const auto& e : model->archiveSketches().elements)
            out.push_back(e.name);
        return out;
    }

    // Declared before the frame, which gets only a raw pointer to it: members are destroyed in
    // reverse order, so the frame goes first.
    std::unique_ptr<TqnSD::MsrDataModel> model;
    ReportSketchFrame frame;
    std::vector<Box> boxes;
};

// The real rename prompt: it offers the name with the keyboard already open; a taken name is
// refused in a box and offered again; a free one renames the sketch in the table and the list.
TEST_F(SketchScreenTest, TheRenamePromptRefusesATakenNameThenRenames)
{
    // The press below relies on its row being the selected one already.
    ASSERT_EQ(frame.selectedRow(), 0);
    std::vector<QString> offered;
    std::vector<QString> titles;
    std::vector<bool> keyboardOpen;
    const QString typed[] = { QStringLiteral("Island"), QStringLiteral("Kitchen left") };
    // Must exist before the press, because the prompts run modally inside that call; the lambda
    // handles each prompt as it appears.
    KitTest::ModalDriver driver([&](QWidget* modal) {
        auto* prompt = qobject_cast<PromptDlg*>(modal);
        ASSERT_NE(prompt, nullptr) << modal->metaObject()->className();
        offered.push_back(prompt->m_lineEdit->text());
        titles.push_back(prompt->m_groupBox->title() + QLatin1Char('|') + prompt->m_label->text());
        keyboardOpen.push_back(KeyboardDlg::instance() && KeyboardDlg::instance()->isVisible());
        // The current prompt is already counted in offered: the first gives index 0 and types the
        // taken name, the second gives 1 and types the free one. The limit of 1 keeps an
        // unexpected third prompt inside the array.
        prompt->m_lineEdit->setText(typed[std::min<size_t>(offered.size() - 1, 1)]);
        QTest::keyClick(prompt->m_lineEdit, Qt::Key_Return);
    });
    frame.on_sketchTableWidget_cellPressed(0, 0);
    EXPECT_FALSE(driver.timedOut);
    // The second prompt offers the refused text, not the sketch's present name, so the user can
    // correct what was typed.
    EXPECT_EQ(offered, (std::vector<QString> { QStringLiteral("Kitchen"), QStringLiteral("Island") }));
    EXPECT_EQ(titles.at(0), QStringLiteral("Rename sketch|New sketch name"));
    EXPECT_EQ(keyboardOpen, (std::vector<bool> { true, true }));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, QStringLiteral("Rename failed"));
    EXPECT_EQ(boxes[0].text, QStringLiteral("The name is already used."));
    EXPECT_EQ(names(), (std::vector<std::string> { "Kitchen left", "Island" }));
    EXPECT_EQ(frame.form().sketchTableWidget->item(0, 0)->text(), QStringLiteral("Kitchen left"));
    EXPECT_EQ(frame.form().sketchPromptLabel->text(), QStringLiteral("Sketch: Kitchen left\n(no material)"));
    // Two attempts but one history entry: the refused name leaves nothing to undo.
    EXPECT_EQ(frame.history().size(), 1u);
}

// The list folds away behind its button to give the sketch the room, and comes back; the
// button says which way it goes, also after a language change.
TEST_F(SketchScreenTest, TheListButtonHidesAndShowsTheListAndALanguageChangeRetranslates)
{
    auto& f = frame.form();
    EXPECT_EQ(f.showSketchListButton->text(), QStringLiteral("<<"));
    const int fullWidth = f.sketchWidget->width();
    f.showSketchListButton->click();
    EXPECT_TRUE(f.sketchListWidget->isHidden());
    EXPECT_EQ(f.showSketchListButton->text(), QStringLiteral(">>"));
    // Hiding the list only posts a layout request; until it is delivered the sketch keeps its old
    // width.
    QCoreApplication::sendPostedEvents();
    EXPECT_GT(f.sketchWidget->width(), fullWidth) << "the sketch takes the list's room";

    QTranslator greek;
    ASSERT_TRUE(greek.load(QStringLiteral(":/lang/Greek")));
    QCoreApplication::installTranslator(&greek);
    // Widgets learn of a new translator through posted events, so these are delivered now, before
    // the texts are read.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    EXPECT_EQ(f.tabWidget->tabText(ReportSketchFrame::kSketchesTab), QStringLiteral("Σκαριφήματα"));
    EXPECT_EQ(f.tabWidget->tabText(ReportSketchFrame::kExplodedViewTab), QStringLiteral("Αναπτυγμένη προβολή"));
    EXPECT_EQ(f.removeAllSketchesButton->text(), QStringLiteral("Αφαίρεση όλων"));
    EXPECT_EQ(f.sketchTableWidget->horizontalHeaderItem(1)->text(), QStringLiteral("Εξαγωγή"));
    // Retranslating must keep the button in step with the hidden list and not fall back to the
    // initial arrows.
    EXPECT_EQ(f.showSketchListButton->text(), QStringLiteral(">>"));
    // Only the wording around the sketch's name is translated; the name is the user's data and
    // stays as it is.
    EXPECT_EQ(f.sketchPromptLabel->text(), QStringLiteral("Σκαρίφημα: Kitchen\n(χωρίς υλικό)"));
    QCoreApplication::removeTranslator(&greek);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    EXPECT_EQ(f.tabWidget->tabText(ReportSketchFrame::kSketchesTab), QStringLiteral("Sketches"));
    EXPECT_EQ(f.sketchPromptLabel->text(), QStringLiteral("Sketch: Kitchen\n(no material)"));

    f.showSketchListButton->click();
    EXPECT_FALSE(f.sketchListWidget->isHidden());
    EXPECT_EQ(f.showSketchListButton->text(), QStringLiteral("<<"));
    EXPECT_EQ(frame.history().size(), 0u) << "folding the list is no edit";
    EXPECT_FALSE(model->isChanged());

    // With no sketch the screen's prompt says so, and follows the language too.
    TqnSD::MsrDataModel empty(u"SN-8", 1700000000, false);
    frame.attachMeasurement(&empty);
    EXPECT_EQ(f.sketchPromptLabel->text(), QStringLiteral("No sketches, you can create them in the Edit screen."));
    QCoreApplication::installTranslator(&greek);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    EXPECT_EQ(f.sketchPromptLabel->text(),
        QStringLiteral("Δεν υπάρχουν σκαριφήματα· δημιουργήστε τα στην οθόνη Επεξεργασίας."));
    QCoreApplication::removeTranslator(&greek);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    // The empty model is destroyed at the end of this test while the frame lives on, so the frame
    // is given back the fixture's model first.
    frame.attachMeasurement(model.get());
}

// A press on the profiled edge whose profile has no abbreviation, with no library to ask:
// the box names the profile, and nothing is chosen or added.
TEST_F(SketchScreenTest, AnAbbreviationMissingFromTheProfileIsReportedAndNothingIsAdded)
{
    SketchWidget& widget = *frame.form().sketchWidget;
    QSignalSpy choosing(&widget, &SketchWidget::showSelectAbbrevationControls);
    QSignalSpy changed(&widget, &SketchWidget::sketchChanged);
    widget.startAbbreviation(nullptr);
    ASSERT_EQ(choosing.count(), 1);
    EXPECT_EQ(frame.form().toolbarStackedWidget->currentIndex(), ReportSketchFrame::kAddAbbreviationPage);
    // The state belongs to the widget and is read again after the click, so the pointer is good
    // only while the widget stays in this state.
    auto* state = dynamic_cast<SketchEditor::AddAbbreviationState*>(&widget.state());
    ASSERT_NE(state, nullptr);
    const size_t features = widget.sketch().features.size();
    DrawingTest::FrameDriver driver(widget);
    // Half a millimetre inside the middle of the front edge, near enough to pick the edge that
    // carries the profile.
    driver.click(Point2D { 100, 0.5 });
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, QStringLiteral("Insert abbreviation"));
    EXPECT_EQ(boxes[0].text, QStringLiteral("No abbreviation found for Bullnose."));
    EXPECT_FALSE(state->isInserting());
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(widget.sketch().features.size(), features);
    EXPECT_EQ(frame.history().size(), 0u);
    EXPECT_FALSE(model->isChanged());
    // A press away from every edge asks nothing.
    driver.click(Point2D { 100, 50 });
    EXPECT_EQ(boxes.size(), 1u);
}

} // namespace sketch_screen_test
} // namespace
