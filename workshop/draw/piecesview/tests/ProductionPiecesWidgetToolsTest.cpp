// The pane's edit mode: the feature tool slots with their select-first rule, Escape, and the
// 3D preview page.

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTabBar>

#include <algorithm>
#include <memory>
#include <string>

#include "workshop/draw/model/DrawingHistory.h"
#include "workshop/draw/panels/DrawingModuleSettings.h"
#include "workshop/draw/pieces/ProductionPieces3DWidget.h"
#include "workshop/draw/pieces/tests/PieceDocuments.h"
#include "workshop/draw/piecesview/DrawPiecesViewKeys.h"
#include "workshop/draw/piecesview/ProductionPieceFeatureStates.h"
#include "workshop/draw/piecesview/ProductionPiecesStates.h"
#include "workshop/draw/piecesview/ProductionPiecesWidget.h"
#include "workshop/widgets/Shapes2DWidget.h"

namespace {
namespace production_pieces_widget_tools_test {

using DrawingModule::DrawingData;
using DrawingModule::ProductionPiecesAddFeatureState;
using DrawingModule::ProductionPiecesDefaultState;
using DrawingModule::ProductionPiecesRemoveFeatureState;
using DrawingModule::ProductionPiecesTextLabelState;
using DrawingModule::ProductionPiecesWidget;
using namespace PieceTestDocuments;

// Queued slots and zero-delay restarts have run.
void settle()
{
    // One pass isn't enough when handling one event posts another: a queued slot that starts a
    // zero-delay timer needs a later pass for that timer to fire.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

// Fixture with a real drawing history and a shown panel that is already in edit mode. Each test
// drives it through actions, mouse and keys, then looks at which state object the view holds.
class ToolsTest : public testing::Test {
protected:
    void SetUp() override
    {
        DrawingModule::DrawingModuleSettings(QLatin1String(Workshop::Keys::Draw::kProductionPiecesDialog))
            .remove(QString());
        // Two pieces side by side, a third one unused.
        resetWithPieces(history, 3);
        history.modify([](DrawingData& d) {
            auto& pieces = d.productionPieces.write().elements;
            // With 100 x 50 boxes, piece 0 spans x from 0 to 100 and piece 1 from 150 to 250, so a
            // press at x = 50 or x = 200 can only mean one of them.
            pieces[1].transformation = Tqn::Transformation2D::translation({ 150.0, 0.0 });
            // Zero flags make the third piece unused. It can still be selected through the
            // mediator, which the select-first tests rely on.
            pieces[2].flags = 0;
            return true;
        });
        panel = std::make_unique<ProductionPiecesWidget>(&history, nullptr);
        panel->add3DPreview();
        panel->resize(1000, 700);
        panel->reset();
        panel->show();
        // A fatal failure here makes gtest skip the test body, so no test clicks into a window
        // that never appeared.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
        panel->on_editPiecesButton_clicked();
        settle();
        // Comes after the switch to edit mode has settled. Every later press goes through
        // toWidget(), so the pieces have to lie inside the visible area for the clicks to land on
        // them.
        view()->zoomToFit();
    }
    void TearDown() override
    {
        // The panel goes before the settings are removed, so nothing it might store while closing
        // is left for the next test.
        panel.reset();
        DrawingModule::DrawingModuleSettings(QLatin1String(Workshop::Keys::Draw::kProductionPiecesDialog))
            .remove(QString());
    }

    Tqn::Shapes2DWidget* view() const { return panel->form().viewWidget; }
    // Null when the view's current state is of another type, so it serves both as an accessor and
    // as a type check. Tests call it again after each step that may replace the state.
    template <class S> S* stateAs() const { return dynamic_cast<S*>(&view()->state()); }
    void trigger(QAction* action)
    {
        action->trigger();
        settle();
    }
    // A press in the middle of a piece's 100 x 50 box.
    void pressOnPiece(int index)
    {
        // Piece 1 is shifted by 150, so its centre is 150 + 50 = 200. Any other index gives the
        // centre of piece 0; the unused piece has no place here.
        const Tqn::Point2D centre = index == 1 ? Tqn::Point2D { 200.0, 25.0 } : Tqn::Point2D { 50.0, 25.0 };
        QTest::mouseClick(view(), Qt::LeftButton, {}, view()->toWidget(centre).toPoint());
        settle();
    }

    // Declared before the panel, which keeps a pointer to it: members are destroyed in reverse
    // order, so the history outlives the panel even if TearDown is not reached.
    DrawingModule::DrawingHistory history;
    std::unique_ptr<ProductionPiecesWidget> panel;
};

TEST_F(ToolsTest, TheSelectToolIsInstalledAtStart)
{
    auto* state = stateAs<ProductionPiecesDefaultState>();
    ASSERT_NE(state, nullptr);
    // The same state class also serves as the "choose a piece first" step. editable() tells them
    // apart: true for the plain select tool, false while another tool waits for a piece.
    EXPECT_TRUE(state->editable());
    EXPECT_EQ(state->toolName(), QStringLiteral("Select / Move / Rotate"));
}

TEST_F(ToolsTest, RemoveFeatureWithNothingSelectedStartsAtOnce)
{
    // An empty selection is enough for this tool, unlike the dimension and text tools, which ask
    // for a piece in that case.
    panel->mediator().clearSelection();
    trigger(panel->form().actionRemoveFeature);
    auto* state = stateAs<ProductionPiecesRemoveFeatureState>();
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->toolName(), QStringLiteral("Remove feature"));
}

struct SelectFirstRow {
    const char* name;
    bool twoSelected; // else the unused piece alone
};

class RemoveFeatureSelectFirst : public ToolsTest, public testing::WithParamInterface<SelectFirstRow> { };

TEST_P(RemoveFeatureSelectFirst, AsksForAPieceThenRestarts)
{
    // Both rows are selections the tool can't start from: one is ambiguous, the other names a
    // piece that isn't in use.
    if (GetParam().twoSelected) {
        panel->mediator().selection().set(0, true);
        panel->mediator().selection().set(1, true);
    }
    else {
        panel->mediator().selectOnly(2);
    }
    trigger(panel->form().actionRemoveFeature);
    auto* first = stateAs<ProductionPiecesDefaultState>();
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->editable());
    // While it waits, the selecting state carries the name of the tool that was asked for, not its
    // own.
    EXPECT_EQ(first->toolName(), QStringLiteral("Remove feature"));

    pressOnPiece(1);
    // Holds for both rows: the press narrows a selection of 0 and 1 down to 1, or moves it from
    // the unused piece 2 to 1. Only then does the waiting tool start.
    EXPECT_EQ(panel->mediator().selectedPiece(), 1);
    EXPECT_NE(stateAs<ProductionPiecesRemoveFeatureState>(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Tools, RemoveFeatureSelectFirst,
    testing::Values(SelectFirstRow { "TwoSelected", true }, SelectFirstRow { "UnusedPieceSelected", false }),
    [](const testing::TestParamInfo<SelectFirstRow>& row) { return std::string(row.param.name); });

struct FeatureRow {
    const char* name;
    // A pointer to member, because the rows are built before any panel exists. The test binds it
    // to the form of its own panel.
    QAction* ProductionPiecesWidget::Form::*action;
    const char* toolName;
    bool textBox;
};

class FeatureTool : public ToolsTest, public testing::WithParamInterface<FeatureRow> { };

TEST_P(FeatureTool, StartsOnTheSelectedUsedPieceElseAsksForOneFirst)
{
    const FeatureRow row = GetParam();
    QAction* action = panel->form().*row.action;
    panel->mediator().clearSelection();
    trigger(action);
    auto* first = stateAs<ProductionPiecesDefaultState>();
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->editable());
    EXPECT_EQ(first->toolName(), QString::fromUtf8(row.toolName));
    // The press does two jobs: it selects the piece and, once the events have run, restarts the
    // tool that was waiting.
    pressOnPiece(0);
    EXPECT_EQ(panel->mediator().selectedPiece(), 0);
    if (row.textBox) {
        auto* tool = stateAs<ProductionPiecesTextLabelState>();
        ASSERT_NE(tool, nullptr);
        EXPECT_EQ(tool->toolName(), QString::fromUtf8(row.toolName));
    }
    else {
        auto* tool = stateAs<ProductionPiecesAddFeatureState>();
        ASSERT_NE(tool, nullptr);
        EXPECT_NE(tool->controller(), nullptr);
        EXPECT_EQ(tool->toolName(), QString::fromUtf8(row.toolName));
    }

    // With the piece selected the tool starts at once; Escape returns to the select tool.
    trigger(panel->form().actionSelect);
    // The select tool was put back just above, so the missing default state below proves that this
    // trigger started the tool and isn't left over from the first half.
    trigger(action);
    EXPECT_EQ(stateAs<ProductionPiecesDefaultState>(), nullptr);
    QTest::keyClick(view(), Qt::Key_Escape);
    settle();
    auto* select = stateAs<ProductionPiecesDefaultState>();
    ASSERT_NE(select, nullptr);
    // Escape must lead to the editable select tool, not to the waiting step that shares its class.
    EXPECT_TRUE(select->editable());
}

using Form = ProductionPiecesWidget::Form;
INSTANTIATE_TEST_SUITE_P(Tools, FeatureTool,
    testing::Values(FeatureRow { "Horizontal", &Form::actionHorizontalDimension, "Horizontal distance", false },
        FeatureRow { "Vertical", &Form::actionVerticalDimension, "Vertical distance", false },
        FeatureRow { "Linear", &Form::actionLinearDimension, "Linear distance", false },
        FeatureRow { "ArcLength", &Form::actionArcLengthDimension, "Arc length", false },
        FeatureRow { "Radius", &Form::actionRadiusDimension, "Radius", false },
        FeatureRow { "Angle", &Form::actionAngleDimension, "Angle", false },
        FeatureRow { "TextBox", &Form::actionTextLabel, "Text box", true }),
    [](const testing::TestParamInfo<FeatureRow>& row) { return std::string(row.param.name); });

// Runs with or without OpenGL: the page count, page switch and tool bar checks hold either way,
// and only the page's content differs.
TEST_F(ToolsTest, TheThreeDPreviewIsTheSecondPageAndFollowsTheSelection)
{
    const Form& f = panel->form();
    ASSERT_EQ(f.tabBar->count(), 2);
    EXPECT_EQ(f.tabBar->tabText(1), QStringLiteral("3D preview"));
    ASSERT_EQ(f.stackedWidget->count(), 2);
    f.tabBar->setCurrentIndex(1);
    settle();
    EXPECT_EQ(f.stackedWidget->currentIndex(), 1);
    // The editing tools belong to the 2D page, so the tool bar is off while the preview shows and
    // comes back with the first tab.
    EXPECT_FALSE(f.toolBarWidget->isEnabled());
    if (panel->view3D() == nullptr) {
        // Without OpenGL (the offscreen platform) the page says so and nothing crashes.
        auto* label = qobject_cast<QLabel*>(f.stackedWidget->widget(1));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), QStringLiteral("Cannot render 3D pieces."));
        EXPECT_EQ(panel->solidCache(), nullptr);
    }
    else {
        EXPECT_EQ(f.stackedWidget->widget(1), panel->view3D());
        // The panel hands out the 3D view's own cache, so the sizes checked below are those of the
        // solids on show.
        EXPECT_EQ(panel->solidCache(), panel->view3D()->solidCache());
        panel->mediator().selectOnly(1);
        EXPECT_EQ(panel->view3D()->selectedPieceIndex(), 1);
        panel->mediator().clearSelection();
        EXPECT_EQ(panel->view3D()->selectedPieceIndex(), -1);
        // Both used pieces have a drawing: both have a solid.
        EXPECT_EQ(panel->solidCache()->size(), 2u);
        // Taking piece 1 out of use drops its solid as well, which brings the cache from two
        // entries to one.
        panel->onUsePiece(1, false);
        EXPECT_EQ(panel->solidCache()->size(), 1u);
    }
    f.tabBar->setCurrentIndex(0);
    EXPECT_TRUE(f.toolBarWidget->isEnabled());
}

// A feature tool gives its piece a new sketch after its checkpoint, in place: once the press
// has run, the warnings know the new sketch and the rows and solids follow it.
TEST_F(ToolsTest, AChangeAToolMakesInPlaceIsShownOnceItsPressHasRun)
{
    panel->mediator().selectOnly(0);
    trigger(panel->form().actionHorizontalDimension);
    ASSERT_NE(stateAs<ProductionPiecesAddFeatureState>(), nullptr);
    // Read after the tool has started, so that only what the three presses add is counted.
    const size_t steps = history.size();
    // Two corners of the bottom edge, then the text below it.
    for (const Tqn::Point2D p :
        { Tqn::Point2D { 0.0, 0.0 }, Tqn::Point2D { 100.0, 0.0 }, Tqn::Point2D { 50.0, -20.0 } }) {
        QTest::mouseMove(view(), view()->toWidget(p).toPoint());
        QTest::mouseClick(view(), Qt::LeftButton, {}, view()->toWidget(p).toPoint());
        settle();
    }
    // Three presses make one undo step: the first two only pick corners, and the third places the
    // dimension.
    ASSERT_EQ(history.size(), steps + 1);
    // Looked up after the placement, since the edit gives the piece a new sketch object and the
    // checks below compare addresses.
    const Tqn::Sketch* edited = history.current().productionPieces->elements[0].sketch.get();
    ASSERT_EQ(edited->features.size(), 1u);
    EXPECT_TRUE(panel->warnings().isCached(edited));
    EXPECT_TRUE(panel->warnings().document().productionPieces.sameObject(history.current().productionPieces));
    // There is no cache without a 3D view, so this part is skipped there.
    if (panel->solidCache() != nullptr) {
        const std::vector<const Tqn::Sketch*> cached = panel->solidCache()->sketches();
        EXPECT_NE(std::find(cached.begin(), cached.end(), edited), cached.end());
    }
}

} // namespace production_pieces_widget_tools_test
} // namespace
