// The report pages' buttons and their close, the start menu's open and transfer buttons, and the
// tube, stairs and survey pages driven through stand-ins of their modes' frames and states:
// each move from measuring to a result page and back, the layers tube "next" removes, and the
// buttons that stay disabled while a mode's entry is missing.

#include "shell/Tracelon8_3D.h"
#include "shell/tests/BoxAnswers.h"
#include "shell/tests/SettingsSnapshot.h"

#include "commands/CmdStack.h"
#include "commands/Command.h"
#include "core/DeviceFolders.h"
#include "core/PageId.h"
#include "core/ProcessState.h"
#include "drawing/DrawingFrame.h"
#include "kit/tests/KitTestSupport.h"

#include "measurement/MsrDataModel.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPoly.h"

#include <gtest/gtest.h>

#include <QtCore/QFileInfo>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QAbstractButton>

#include <memory>
#include <vector>

namespace {
namespace special_pages_test {

using FieldShell::SpecialModeEntries;
using FieldShell::Tracelon8_3D;
namespace P = FieldCore;

// Layers by name; a name starting with 'P' gets a measured point, the others stay empty.
std::unique_ptr<TqnSD::MsrDataModel> modelWith(std::vector<const char16_t*> names)
{
    auto model = std::make_unique<TqnSD::MsrDataModel>(u"SN-1", 1700000000, false);
    for (const char16_t* n : names) {
        // Layers come in the order of the names, so layers()[0] is the first name given; the undo
        // test colours that one.
        TqnSD::MsrLayer* layer = model->layers().addLayer(n);
        // Just the first character decides: "Pfitted" and "P1" get a point, "E2" and "Run" would
        // not. A null name would be read through here, so the lists hold literals.
        if (n[0] == u'P') {
            TqnSD::MsrPoly* poly = layer->addPoly(nullptr, 0, 0.1, false, 1000.0, 0.0, false, false);
            poly->append(Ulv::Vec3(1, 2, 3), -1);
        }
    }
    // Named, so that a save goes to the test's project without asking for a name.
    model->setProject(u"Proj");
    // Together with the project this gives the file projects/new/Proj/Run.tqn8, which the test of
    // closing with Yes looks for.
    model->setName(u"Run");
    // Comes last, so that nothing done while building counts as a change. A test that wants the
    // save question sets the change itself; the others rely on closing without one.
    model->clearModified();
    return model;
}

// Searches the whole window, so buttons of pages not shown are found as well. An unknown name
// gives null, which the tests use without asking: the name must be the object name in the form. A
// click on a disabled button does nothing, so a test that clicks also needs the button enabled.
QAbstractButton* button(const Tracelon8_3D& w, const char* name)
{
    return w.findChild<QAbstractButton*>(QLatin1StringView(name));
}

class Pages : public testing::Test {
protected:
    // The window is a member and so is already built when this runs; the device folders are set
    // after it, and before a test saves anything.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // The folders are given as functions that hold this fixture, so they must not be called
        // once it is gone; TearDown resets the process state while the members still live.
        FieldCore::setDeviceBaseFolders({ [this] { return m_dir.filePath(QStringLiteral("projects")); },
            [this] { return m_dir.filePath(QStringLiteral("settings")); } });
    }
    void TearDown() override { FieldCore::resetProcessState(); }

    // Every entry filled with a recording stand-in.
    SpecialModeEntries recordingEntries()
    {
        // The lambdas hold the fixture and read its fields at the time of the call. A test can
        // therefore change an answer after the entries were handed to the window, as the failed
        // fit does.
        SpecialModeEntries e;
        e.isTubeState = [this](Tracelon8_3D&) { return m_tubeState; };
        // Records first and answers afterwards, so a refused call is in m_calls too.
        e.tubeNextSection = [this](Tracelon8_3D&) {
            m_calls.push_back("nextSection");
            return m_nextAccepted;
        };
        e.updateTubeCheckData = [this](Tracelon8_3D&) { m_calls.push_back("updateTubeCheckData"); };
        e.prepareTubeCommand = [this](Tracelon8_3D&, FieldCommands::Command&) { m_calls.push_back("prepare"); };
        // Showing answers with the number of sections, from which the window decides whether
        // comparing is offered; clearing has nothing to count and gives 0.
        e.showTubeCheck = [this](Tracelon8_3D&, bool show) {
            m_calls.push_back(show ? "showTubeCheck" : "clearTubeCheck");
            return show ? m_sections : 0;
        };
        // One entry with two uses: with a measurement it fits, with null it drops the fit held so
        // far and succeeds.
        e.fitStairs = [this](Tracelon8_3D&, TqnSD::MsrDataModel* measured) {
            m_calls.push_back(measured ? "fit" : "forget");
            if (!measured) {
                m_fitted.reset();
                return true;
            }
            // Leaves before m_fitted is touched: a failed fit keeps whatever was fitted before,
            // and "fit" is already recorded.
            if (m_fitFails)
                return false;
            // Each fit makes a new model and destroys the one before, so a pointer taken from
            // fittedStairs does not outlast the next fit. The layer name tells the fitted model
            // from the measured one.
            m_fitted = modelWith({ u"Pfitted" });
            return true;
        };
        // Lends the model; m_fitted stays the owner, and the pointer is null before a fit and
        // after forgetting.
        e.fittedStairs = [this](Tracelon8_3D&) { return m_fitted.get(); };
        // Takes over the given model and hands back the one held so far. With the measured model
        // given, the window gets the fitted one and m_fitted holds the measured one; with null
        // given, m_fitted ends up empty.
        e.exchangeStairsModels = [this](Tracelon8_3D&, std::unique_ptr<TqnSD::MsrDataModel> given) {
            std::swap(given, m_fitted);
            return given;
        };
        // Answers without recording, as do isTubeState, buildTreadsAndRisers, stairsCheckTabShown
        // and surveyTargetsComplete. Their calls are therefore missing from the lists the tests
        // compare.
        e.checkParameterLimits = [this](Tracelon8_3D&) { return m_limitsAccepted; };
        e.storeStepAttributes = [this](Tracelon8_3D&) { m_calls.push_back("storeSteps"); };
        e.checkStoneMargins = [this](Tracelon8_3D&) {
            m_calls.push_back("margins");
            return true;
        };
        e.buildTreadsAndRisers = [this](Tracelon8_3D&) { return true; };
        e.generateStepSketches = [this](Tracelon8_3D&) { m_calls.push_back("sketches"); };
        e.writeFittingReport = [this](Tracelon8_3D&) { m_calls.push_back("fittingReport"); };
        e.showStairsModelPage = [this](Tracelon8_3D&) { m_calls.push_back("modelPage"); };
        e.showStairsCheckPage = [this](Tracelon8_3D&) { m_calls.push_back("checkPage"); };
        // The check tab counts as not shown, whichever page was asked for before.
        e.stairsCheckTabShown = [](Tracelon8_3D&) { return false; };
        e.incrementStairsModCount = [this](TqnSD::MsrDataModel&) { m_calls.push_back("modCount"); };
        e.prepareWalklineCommand = [this](Tracelon8_3D&, FieldCommands::Command&) { m_calls.push_back("walkline"); };
        e.surveyTargetsComplete = [this](Tracelon8_3D&) { return m_targetsComplete; };
        e.storeTargetPointDeviations = [this](Tracelon8_3D&) { m_calls.push_back("deviations"); };
        e.showSurveyStatistics = [this](Tracelon8_3D&) { m_calls.push_back("statistics"); };
        return e;
    }

    QStringList layerNames() const
    {
        // Needs a measurement in the window; after a close there is none to read.
        QStringList names;
        const TqnSD::MsrLayerList& layers = m_window.measurement()->layers();
        for (int32_t i = 0; i < layers.count(); ++i)
            names << QString::fromUtf16(layers[i].objectName());
        return names;
    }

    QTemporaryDir m_dir;
    // Read when a box opens, so a test can give successive boxes different answers by changing it
    // between clicks.
    int m_answer = Kit::MsgBox::No;
    KitTest::BoxRecorder m_boxes { [this](Kit::MsgBox&) { return m_answer; } };
    // What the stand-ins record and answer, kept until the window, which calls them to the last
    // (its end lets the tube check page go), is gone.
    std::vector<std::string> m_calls;
    bool m_tubeState = true;
    bool m_nextAccepted = true;
    int m_sections = 1;
    bool m_fitFails = false;
    bool m_limitsAccepted = true;
    bool m_targetsComplete = false;
    std::unique_ptr<TqnSD::MsrDataModel> m_fitted;
    Tracelon8_3D m_window { nullptr, nullptr };
};

// ---------------------------------------------------------------- report pages

TEST_F(Pages, ReportPagesMoveBetweenThemselvesAndCloseBackToWhereTheyWereOpened)
{
    // The preview reports the missing report template each time it is entered.
    ShellTest::BoxAnswers boxes;
    // The window takes the model over; from here on it is reached through measurement().
    m_window.setMeasurement(modelWith({ u"P1" }));
    m_window.showPage(P::kEditPage, true);
    // The sketch button captures a sketch; the information button opens the report pages.
    button(m_window, "editInfoButton")->click();
    ASSERT_EQ(m_window.currentPage(), P::kReportSketchPage);
    // The one entry pushed by the information button. It has to stay the same through all moves,
    // since it is where the close returns to.
    const std::vector<int> history { P::kEditPage };
    EXPECT_EQ(m_window.pageHistory(), history);
    EXPECT_EQ(m_window.reportReturn().window, &m_window);
    EXPECT_FALSE(m_window.reportReturn().done);

    // Each button belongs to the page the move before it led to, so the order matters. Those named
    // "sketchEdit..." are on the sketch page, the other "sketch..." ones on the information page.
    // The path is sketch, information, preview, information, sketch, information, preview, which
    // leaves the preview open for its close.
    const std::pair<const char*, int> moves[]
        = { { "sketchEditContinueButton", P::kReportInfoPage }, { "sketchContinueButton", P::kPrintPreviewPage },
              { "previewBackButton", P::kReportInfoPage }, { "sketchBackButton", P::kReportSketchPage },
              { "sketchEditContinueButton", P::kReportInfoPage }, { "sketchContinueButton", P::kPrintPreviewPage } };
    for (const auto& [name, page] : moves) {
        button(m_window, name)->click();
        EXPECT_EQ(m_window.currentPage(), page) << name;
        EXPECT_EQ(m_window.pageHistory(), history) << name;
    }
    button(m_window, "previewCloseButton")->click();
    EXPECT_EQ(m_window.currentPage(), P::kEditPage);
    EXPECT_TRUE(m_window.pageHistory().empty());
    // The same record that was open on entering is marked as done by the close.
    EXPECT_TRUE(m_window.reportReturn().done);
    EXPECT_NE(m_window.measurement(), nullptr) << "the edit page is not entered afresh";
}

// One button that leaves the report pages and the page it is clicked on. The name becomes part of
// the test's name, so it must be unique and made of letters, digits or underscores.
struct CloseRow {
    const char* name;
    int page;
    const char* button;
};

class ReportClose : public Pages, public testing::WithParamInterface<CloseRow> { };

TEST_P(ReportClose, EveryCloseAndTheSketchBackPopTheHistory)
{
    ShellTest::BoxAnswers boxes;
    m_window.setMeasurement(modelWith({ u"P1" }));
    m_window.showPage(P::kEditPage, true);
    // Puts the edit page on the history and opens the sketch page. The other report pages are then
    // shown directly, which adds no entry, so one pop leads back to the edit page from each of
    // them.
    m_window.enterReportPages(P::kReportSketchPage);
    if (GetParam().page != P::kReportSketchPage)
        m_window.showPage(GetParam().page, true);
    button(m_window, GetParam().button)->click();
    EXPECT_EQ(m_window.currentPage(), P::kEditPage);
    EXPECT_TRUE(m_window.pageHistory().empty());
}

// The sketch page is the first of the report pages, so its back button has no report page to go to
// and acts like a close.
INSTANTIATE_TEST_SUITE_P(Buttons, ReportClose,
    testing::Values(CloseRow { "SketchBack", P::kReportSketchPage, "sketchEditBackButton" },
        CloseRow { "SketchClose", P::kReportSketchPage, "sketchEditCloseButton" },
        CloseRow { "InfoClose", P::kReportInfoPage, "sketchCloseButton" },
        CloseRow { "PreviewClose", P::kPrintPreviewPage, "previewCloseButton" }),
    [](const testing::TestParamInfo<CloseRow>& row) { return std::string(row.param.name); });

TEST_F(Pages, FromTheDoorPageTheInformationBackClosesTheReportPages)
{
    m_window.setMeasurement(modelWith({ u"P1" }));
    m_window.showPage(P::kDoorMsrPage, true);
    // Opened straight at the information page, without the sketch page before it. The same back
    // button that leads to the sketch page when coming from the edit page here pops the history.
    m_window.enterReportPages(P::kReportInfoPage);
    button(m_window, "sketchBackButton")->click();
    EXPECT_EQ(m_window.currentPage(), P::kDoorMsrPage);
    EXPECT_TRUE(m_window.pageHistory().empty());
}

TEST_F(Pages, ClosingReportPagesOfStandardMeasuringThatCannotRestartStays)
{
    // Without a device host measuring does not start again.
    m_window.setMeasurement(modelWith({ u"P1" }));
    // Puts the measuring page on the history without showing it, as if the report pages had been
    // opened from there.
    m_window.pushPage(P::kStandardMsrPage);
    m_window.showPage(P::kReportSketchPage, true);
    button(m_window, "sketchEditCloseButton")->click();
    EXPECT_EQ(m_window.currentPage(), P::kReportSketchPage);
    // The entry is still there as well: a close that fails must not use up the way back.
    EXPECT_EQ(m_window.lastHistoryPage(), P::kStandardMsrPage);
}

struct StartRow {
    const char* button;
    int page;
};

class StartMenu : public Pages, public testing::WithParamInterface<StartRow> { };

// The zoom is started on the edit page and outlives the change to the start page; the click on the
// start menu then has to end it. Both rows take the same path and differ in the page they lead to.
TEST_P(StartMenu, CancelsTheRunningCommandBeforeThePageChanges)
{
    m_window.setMeasurement(modelWith({ u"P1" }));
    m_window.showPage(P::kEditPage, true);
    FieldCommands::Command* zoom = m_window.command("CommandZoom");
    ASSERT_NE(zoom, nullptr);
    ASSERT_TRUE(m_window.commandStack()->startCommand(zoom, false));
    m_window.showPage(P::kSplashPage, true);
    // Checked before the click, as otherwise the empty stack at the end could come from the page
    // change instead of the button.
    ASSERT_NE(m_window.commandStack()->topCommand(), nullptr) << "the start page leaves the command";
    button(m_window, GetParam().button)->click();
    EXPECT_EQ(m_window.currentPage(), GetParam().page);
    EXPECT_EQ(m_window.commandStack()->topCommand(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Buttons, StartMenu,
    testing::Values(
        StartRow { "fileOpenButton", P::kOpenFilePage }, StartRow { "fileTransferButton", P::kTransferPage }));

// ---------------------------------------------------------------- special pages

TEST_F(Pages, WithoutTheModesTheirResultButtonsStayDisabled)
{
    // No entries have been set yet in this window, so these buttons have nothing to run.
    for (const char* name :
        { "msrTubeNextButton", "msrTubeDeleteButton", "msrTubeSetOrderButton", "msrStairsNextButton",
            "msrStairsEditButton", "msrStairsWalklineButton", "stairsMeasureButton", "stairsCheckButton",
            "stairsFinishButton", "stairsReportButton", "stairsCloseButton", "msrSurveyNextButton" })
        EXPECT_FALSE(button(m_window, name)->isEnabled()) << name;
    // These work without a mode's entry and so must not be disabled along with the rest.
    for (const char* name : { "msrTubeCloseButton", "msrStairsCloseButton", "msrSurveyCloseButton",
             "tubeCheckReportButton", "msrStairsLeapButton", "msrSurveySettingsButton" })
        EXPECT_TRUE(button(m_window, name)->isEnabled()) << name;
    // The buttons have to follow at once, without a page change. The survey's next button is not
    // in the list below, as it also waits for the target points.
    m_window.setSpecialModes(recordingEntries());
    for (const char* name : { "msrTubeNextButton", "msrStairsNextButton", "msrStairsEditButton", "stairsFinishButton",
             "msrStairsWalklineButton" })
        EXPECT_TRUE(button(m_window, name)->isEnabled()) << name;
    // The tube layer commands are built too.
    EXPECT_TRUE(button(m_window, "msrTubeDeleteButton")->isEnabled());
    EXPECT_TRUE(button(m_window, "msrTubeSetOrderButton")->isEnabled());
}

// The layers before "next" and the names left afterwards, in order; as in modelWith, 'P' marks a
// measured layer.
struct TubeLayersRow {
    const char* name;
    std::vector<const char16_t*> layers;
    QStringList kept;
};

class TubeNext : public Pages, public testing::WithParamInterface<TubeLayersRow> { };

TEST_P(TubeNext, RemovesEmptyLayersKeepingALoneFirstOne)
{
    m_window.setSpecialModes(recordingEntries());
    m_window.setMeasurement(modelWith(GetParam().layers));
    m_window.showPage(P::kTubeMsrPage, true);
    button(m_window, "msrTubeNextButton")->click();
    // Stops here if "next" was refused, since the layers would then be the unchanged ones.
    ASSERT_EQ(m_window.currentPage(), P::kTubeCheckPage);
    EXPECT_EQ(layerNames(), GetParam().kept);
}

// With E1, P2, E3, E4 the three empty layers go and P2 is left, although E1 was first. With E1,
// E2, E3 nothing is measured, so E1 stays and the measurement keeps one layer.
INSTANTIATE_TEST_SUITE_P(Rows, TubeNext,
    testing::Values(TubeLayersRow { "OnlyEmpty", { u"E1" }, { "E1" } },
        TubeLayersRow { "EmptyAround", { u"E1", u"P2", u"E3", u"E4" }, { "P2" } },
        TubeLayersRow { "AllEmpty", { u"E1", u"E2", u"E3" }, { "E1" } },
        TubeLayersRow { "Measured", { u"P1", u"P2" }, { "P1", "P2" } }),
    [](const testing::TestParamInfo<TubeLayersRow>& row) { return std::string(row.param.name); });

TEST_F(Pages, TubeNextWritesTheSectionsClearsTheUndoAndOffersTheCompareOnlyForSeveralSections)
{
    // Both rounds use the same window, so each sets its own entries, measurement and page.
    for (int sections : { 1, 2 }) {
        // Drops whatever leaving the check page recorded at the end of the round before; the
        // comparison below is of the whole list.
        m_calls.clear();
        m_sections = sections;
        m_window.setSpecialModes(recordingEntries());
        m_window.setMeasurement(modelWith({ u"P1" }));
        TqnSD::MsrDataModel& model = *m_window.measurement();
        // A real undo step, so that the check after "next" can tell a cleared undo from one that
        // never held anything.
        ASSERT_TRUE(model.undoStack().runStep(model, 0, 0, [&] { return model.layers()[0].setColor(0xFF0000FFu); }));
        ASSERT_TRUE(model.undoStack().canUndo());
        // Saved already: the save before the check page asks nothing.
        model.clearModified();
        m_window.showPage(P::kTubeMsrPage, true);
        button(m_window, "msrTubeNextButton")->click();
        EXPECT_EQ(m_window.currentPage(), P::kTubeCheckPage);
        // The order counts: the section is accepted first, then the check data is written, and the
        // check page is filled last.
        const std::vector<std::string> calls { "nextSection", "updateTubeCheckData", "showTubeCheck" };
        EXPECT_EQ(m_calls, calls);
        EXPECT_FALSE(model.undoStack().canUndo());
        EXPECT_TRUE(button(m_window, "tubeCheckInspectButton")->isChecked());
        // One section has nothing to be compared with, so the button is off in the first round and
        // on in the second.
        EXPECT_EQ(button(m_window, "tubeCheckCompareButton")->isEnabled(), sections > 1);
        // Leaves the check page, so that the next round enters it anew.
        m_window.showPage(P::kSplashPage, true);
    }
}

TEST_F(Pages, ARefusedTubeNextKeepsTheMeasuringPage)
{
    // The sections are refused before anything else happens: E2, which an accepted "next" would
    // remove, stays, and nothing is recorded after "nextSection".
    m_nextAccepted = false;
    m_window.setSpecialModes(recordingEntries());
    m_window.setMeasurement(modelWith({ u"P1", u"E2" }));
    m_window.showPage(P::kTubeMsrPage, true);
    button(m_window, "msrTubeNextButton")->click();
    EXPECT_EQ(m_window.currentPage(), P::kTubeMsrPage);
    EXPECT_EQ(layerNames(), QStringList({ "P1", "E2" }));
    EXPECT_EQ(m_calls, std::vector<std::string> { "nextSection" });
}

TEST_F(Pages, TubeCheckReportLeadsToTheSketchesAndBack)
{
    // An index left from earlier sketches; opening the report from the tube check has to set it
    // back to 0. No mode entries are set, as this button works without them.
    QSettings().setValue(QStringLiteral("LastSketchIndex"), 4);
    m_window.setMeasurement(modelWith({ u"P1" }));
    m_window.showPage(P::kTubeCheckPage, true);
    button(m_window, "tubeCheckReportButton")->click();
    EXPECT_EQ(m_window.currentPage(), P::kReportSketchPage);
    EXPECT_EQ(QSettings().value(QStringLiteral("LastSketchIndex")).toInt(), 0);
    button(m_window, "sketchEditCloseButton")->click();
    EXPECT_EQ(m_window.currentPage(), P::kTubeCheckPage);
}

// An answer to the save question and whether the measurement is closed by it.
struct CloseAnswerRow {
    const char* name;
    int answer;
    bool closed;
};

class TubeCheckClose : public Pages, public testing::WithParamInterface<CloseAnswerRow> { };

TEST_P(TubeCheckClose, ClearsTheFrameWhateverTheAnswer)
{
    m_answer = GetParam().answer;
    m_window.setSpecialModes(recordingEntries());
    m_window.setMeasurement(modelWith({ u"P1" }));
    // Marks the measurement as changed, without which the close would not ask.
    m_window.measurement()->setChanged(true);
    m_window.showPage(P::kTubeCheckPage, true);
    button(m_window, "tubeCheckCloseButton")->click();
    ASSERT_FALSE(m_boxes.boxes.empty());
    EXPECT_EQ(m_boxes.boxes[0].title, "Model Modified");
    EXPECT_EQ(m_boxes.boxes[0].text, "The measurement has not been saved.\nSave it now?");
    // Compares two truth values: the measurement must be gone exactly when the row says closed.
    EXPECT_EQ(m_window.measurement() == nullptr, GetParam().closed);
    EXPECT_EQ(m_window.currentPage(), GetParam().closed ? P::kSplashPage : P::kTubeCheckPage);
    // One clearing and no more, on Cancel too, where the page stays. Showing the check page
    // directly recorded nothing; it is "next" that fills it.
    EXPECT_EQ(m_calls, std::vector<std::string> { "clearTubeCheck" });
}

// Yes can save without a further question because modelWith gives the model a project and a name.
INSTANTIATE_TEST_SUITE_P(Answers, TubeCheckClose,
    testing::Values(CloseAnswerRow { "Yes", Kit::MsgBox::Yes, true }, CloseAnswerRow { "No", Kit::MsgBox::No, true },
        CloseAnswerRow { "Cancel", Kit::MsgBox::Cancel, false }),
    [](const testing::TestParamInfo<CloseAnswerRow>& row) { return std::string(row.param.name); });

TEST_F(Pages, AnUnchangedMeasurementClosesWithoutAQuestion)
{
    m_window.setMeasurement(modelWith({ u"P1" }));
    m_window.showPage(P::kSurveyPage, true);
    button(m_window, "surveyStatisticsCloseButton")->click();
    // The recorder would have answered No and closed as well, so the empty list is what proves
    // that nothing was asked.
    EXPECT_TRUE(m_boxes.boxes.empty());
    EXPECT_EQ(m_window.measurement(), nullptr);
    EXPECT_EQ(m_window.currentPage(), P::kSplashPage);
}

TEST_F(Pages, StairsNextFitsTheMeasurementAndAFailedFitStays)
{
    m_window.setSpecialModes(recordingEntries());
    m_window.setMeasurement(modelWith({ u"P1" }));
    m_window.showPage(P::kStairsMsrPage, true);
    m_fitFails = true;
    button(m_window, "msrStairsNextButton")->click();
    EXPECT_EQ(m_window.currentPage(), P::kStairsMsrPage);
    m_fitFails = false;
    // The failed try recorded its "fit" too, which would stand in front of the two calls expected
    // here.
    m_calls.clear();
    button(m_window, "msrStairsNextButton")->click();
    EXPECT_EQ(m_window.currentPage(), P::kStairsPage);
    EXPECT_EQ(m_calls, (std::vector<std::string> { "fit", "modelPage" }));
}

TEST_F(Pages, FinishingStairsEditsTheFittedMeasurementAndTheFrameKeepsTheMeasuredOne)
{
    m_window.setSpecialModes(recordingEntries());
    m_window.setMeasurement(modelWith({ u"Pmeasured" }));
    // Kept to compare identity, not content: the model changes owner when finishing and must still
    // be this very object.
    TqnSD::MsrDataModel* measured = m_window.measurement();
    m_window.showPage(P::kStairsMsrPage, true);
    button(m_window, "msrStairsNextButton")->click();
    ASSERT_EQ(m_window.currentPage(), P::kStairsPage);
    button(m_window, "stairsFinishButton")->click();
    EXPECT_EQ(m_window.currentPage(), P::kEditPage);
    EXPECT_EQ(layerNames(), QStringList { "Pfitted" });
    // The models changed places: the window edits the fitted one, and the frame now owns the
    // measured one.
    EXPECT_EQ(m_fitted.get(), measured);
    EXPECT_EQ(m_window.lastHistoryPage(), P::kStairsPage);
}

TEST_F(Pages, RefusedLimitsCheckTheModelTabAgain)
{
    m_limitsAccepted = false;
    m_window.setSpecialModes(recordingEntries());
    m_window.setMeasurement(modelWith({ u"P1" }));
    m_window.showPage(P::kStairsPage, true);
    // Moves the check mark away from the model tab first, so that the checks below see it put back
    // by the refusal.
    button(m_window, "stairsFinishButton")->setChecked(true);
    button(m_window, "stairsFinishButton")->click();
    EXPECT_EQ(m_window.currentPage(), P::kStairsPage);
    EXPECT_TRUE(button(m_window, "stairsModelButton")->isChecked());
    button(m_window, "stairsReportButton")->click();
    EXPECT_EQ(m_window.currentPage(), P::kStairsPage);
    EXPECT_TRUE(button(m_window, "stairsModelButton")->isChecked());
    // Neither Finish nor Report got past the limits: the step attributes, the margins and the
    // later steps were not reached.
    EXPECT_TRUE(m_calls.empty());
}

TEST_F(Pages, StairsReportWritesTheSketchesAndReportFirst)
{
    m_window.setSpecialModes(recordingEntries());
    m_window.setMeasurement(modelWith({ u"P1" }));
    m_window.showPage(P::kStairsPage, true);
    button(m_window, "stairsReportButton")->click();
    EXPECT_EQ(m_window.currentPage(), P::kReportSketchPage);
    // The sketches and the fitting report come after the margins check, and all four calls precede
    // the sketch page. The limits check and the build answer without recording and so do not show.
    EXPECT_EQ(m_calls, (std::vector<std::string> { "storeSteps", "margins", "sketches", "fittingReport" }));
    EXPECT_EQ(m_window.lastHistoryPage(), P::kStairsPage);
}

TEST_F(Pages, StairsEditDropsAnEmptyLastLayer)
{
    m_window.setSpecialModes(recordingEntries());
    // The empty layer is the last one; P1 before it is measured and must stay.
    m_window.setMeasurement(modelWith({ u"P1", u"E2" }));
    m_window.showPage(P::kStairsMsrPage, true);
    button(m_window, "msrStairsEditButton")->click();
    EXPECT_EQ(m_window.currentPage(), P::kEditPage);
    EXPECT_EQ(layerNames(), QStringList { "P1" });
    EXPECT_EQ(m_calls, std::vector<std::string> { "modCount" });
}

TEST_F(Pages, StairsCloseForgetsTheFitAndClosesAfterTheQuestion)
{
    m_window.setSpecialModes(recordingEntries());
    m_window.setMeasurement(modelWith({ u"P1" }));
    m_window.showPage(P::kStairsMsrPage, true);
    button(m_window, "msrStairsNextButton")->click();
    // The window's own measurement is unchanged, so the question comes from the fitted one alone.
    m_fitted->setChanged(true);
    m_answer = Kit::MsgBox::Cancel;
    button(m_window, "stairsCloseButton")->click();
    EXPECT_EQ(m_window.currentPage(), P::kStairsPage);
    // Cancel has to leave the fit in place, since the stairs page stays open on it.
    EXPECT_NE(m_fitted, nullptr);
    m_answer = Kit::MsgBox::No;
    button(m_window, "stairsCloseButton")->click();
    EXPECT_EQ(m_window.currentPage(), P::kSplashPage);
    EXPECT_EQ(m_window.measurement(), nullptr);
    EXPECT_EQ(m_fitted, nullptr);
}

TEST_F(Pages, StairsCloseWithYesSavesBothMeasurements)
{
    m_window.setSpecialModes(recordingEntries());
    m_window.setMeasurement(modelWith({ u"P1" }));
    m_window.showPage(P::kStairsMsrPage, true);
    button(m_window, "msrStairsNextButton")->click();
    ASSERT_EQ(m_window.currentPage(), P::kStairsPage);
    TqnSD::MsrDataModel* fitted = m_fitted.get();
    // The project is the same for both, so without a name of its own the fitted model would go to
    // the measured one's file, Run.tqn8.
    fitted->setName(u"Fitted");
    fitted->setChanged(true);
    // Both are changed, so Yes has two models to save before the window lets them go.
    m_window.measurement()->setChanged(true);
    m_answer = Kit::MsgBox::Yes;
    button(m_window, "stairsCloseButton")->click();
    EXPECT_EQ(m_window.currentPage(), P::kSplashPage);
    EXPECT_EQ(m_window.measurement(), nullptr);
    EXPECT_EQ(m_fitted, nullptr);
    // The drawing must let go of the model too, as the closed measurement no longer exists.
    EXPECT_EQ(m_window.form().drawingFrame->model(), nullptr);
    // The projects folder set in SetUp, then "new", then the project name from modelWith.
    const QString folder = m_dir.filePath(QStringLiteral("projects/new/Proj"));
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/Run.tqn8"))) << folder.toStdString();
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/Fitted.tqn8")));
}

TEST_F(Pages, SurveyNextWaitsForEveryTargetPoint)
{
    m_window.setSpecialModes(recordingEntries());
    m_window.setMeasurement(modelWith({ u"P1" }));
    m_window.showPage(P::kSurveyMsrPage, true);
    m_window.onMsrSurveyDataChanged();
    EXPECT_FALSE(button(m_window, "msrSurveyNextButton")->isEnabled());
    // Changing the answer does not light the button by itself; the window asks again when it is
    // told that the data changed.
    m_targetsComplete = true;
    m_window.onMsrSurveyDataChanged();
    ASSERT_TRUE(button(m_window, "msrSurveyNextButton")->isEnabled());
    button(m_window, "msrSurveyNextButton")->click();
    EXPECT_EQ(m_window.currentPage(), P::kSurveyPage);
    // The deviations are stored before the statistics page is shown.
    EXPECT_EQ(m_calls, (std::vector<std::string> { "deviations", "statistics" }));
}

// A Next that a survey run before left lit stores no report of a run whose targets are not all
// measured.
TEST_F(Pages, SurveyNextLeftLitStoresNothingForARunWithoutItsTargets)
{
    m_window.setSpecialModes(recordingEntries());
    m_window.setMeasurement(modelWith({ u"P1" }));
    m_window.showPage(P::kSurveyMsrPage, true);
    m_targetsComplete = true;
    m_window.onMsrSurveyDataChanged();
    ASSERT_TRUE(button(m_window, "msrSurveyNextButton")->isEnabled());
    // The window is not told of this change, so the button stays enabled and the click goes
    // through. The handler has to ask for the targets again itself; relying on the button's state
    // would store the deviations of an incomplete run.
    m_targetsComplete = false;
    button(m_window, "msrSurveyNextButton")->click();
    EXPECT_EQ(m_window.currentPage(), P::kSurveyMsrPage);
    EXPECT_TRUE(m_calls.empty());
}

} // namespace special_pages_test
} // namespace
