// The tube commands on the real tube measuring state: a measured tube (start point, three
// straights, end point), its layers deleted and re-ordered by taps on the view through the
// command stack, with undo and redo restoring layers, tube and modified state, also after
// measuring ended.

#include <gtest/gtest.h>

#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include "TubeFixtures.h"
#include "commands/CmdStack.h"
#include "commands/CommandWindow.h"
#include "commands/PromptPanel.h"
#include "commands/TubeCommands.h"
#include "core/ProcessState.h"
#include "drawing/DrawingFrame.h"
#include "drawing/tests/DrawingSamples.h"
#include "kit/LineEdit.h"
#include "kit/MsgBox.h"
#include "measurement/MsrFile.h"
#include "measuring/MeasurePanels.h"
#include "modes/tube/TubeMeasurementState.h"

namespace {
namespace tube_commands_state_test {

using FieldModes::TubeMeasurementState;
using namespace TubeTest;

// Measures a small tube point by point on the real state, then lets the delete and order commands
// change it through taps on the drawing. The model is the shared centre: the state fills it, the
// commands edit it, the view shows it and its undo stack swaps the edits back. Tests compare layer
// names, the section count and the stored bytes before and after undo and redo. The window
// override does nothing, so the command stack can run without real edit buttons. The measured
// state has to be complete before the undo stack is cleared, or the first edit would not be record
// number one.
class QuietWindow : public FieldCommands::CommandWindow {
public:
    void updateEditButtons() override { }
};

class TubeCommandsOnState : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Settings are stored outside the process. They are cleared here and again at the end, so
        // that no test inherits values from another.
        QSettings().clear();
        ASSERT_TRUE(m_dir.isValid());
        FieldCore::setDeviceBaseFolders({ [this] { return m_dir.filePath(QStringLiteral("projects")); },
            [this] { return m_dir.filePath(QStringLiteral("settings")); } });
        // Four corners make three straights of length 300 that turn by 90 degrees in one plane, so
        // a view from above shows the whole tube.
        m_tube.corners = { Ulv::Vec3(0, 0, 0), Ulv::Vec3(300, 0, 0), Ulv::Vec3(300, 300, 0), Ulv::Vec3(600, 300, 0) };
        withPen(m_model, m_tube.penRadius);
        m_view.setModel(&m_model);
        m_view.resize(600, 400);
        m_view.show();
        m_host.resize(300, 200);
        m_panel = new FieldMeasuring::MeasureTubePanel(&m_host);
        m_host.show();
        m_state = std::make_unique<TubeMeasurementState>(&m_model, &m_view, nullptr, m_panel);
        // A reference into the model, so the zero offsets apply to the tube that is measured next.
        // They leave its ends at the measured end points.
        TqnSD::MsrTubeModel& tube = FieldModes::tubeCheckData(m_model).measured;
        tube.offsetStart = 0.0;
        tube.offsetEnd = 0.0;
        // Setting the text from code does not count as finished input, so the slot that reads the
        // field is called directly. Diameter and bend radius are set before the first point is
        // measured.
        m_panel->diameterEdit->setText(QStringLiteral("20"));
        m_state->on_statusPanel_tubeDiameterSet();
        m_panel->bendRadiusEdit->setText(QStringLiteral("50"));
        m_state->on_statusPanel_bendRadiusSet();
        // The order is that of a real measurement: start point, one ring of points for straight 0,
        // 1 and 2, then the end point. A refused group stops the set-up.
        ASSERT_TRUE(group({ m_tube.corners[0] }));
        for (size_t i = 0; i < 3; ++i)
            ASSERT_TRUE(group(ringPoints(m_tube, i)));
        ASSERT_TRUE(group({ m_tube.corners[3] }));
        // The view shows the whole tube from above; the taps hit its raw points.
        m_view.setModel(&m_model, true);
        m_view.setDisplayRawData(true);
        m_view.setCommandStack(&m_stack);
        m_stack.setDrawingView(&m_view);
        m_stack.setPromptPanel(&m_prompt);
        // Measuring leaves records and a modified model behind. Clearing both gives the tests a
        // base where one edit is one record and undoing it makes the model unmodified again.
        m_model.undoStack().clear();
        m_model.clearModified();
    }
    void TearDown() override
    {
        m_stack.cancelAll();
        Kit::MsgBox::setExecHook({});
        m_view.hide();
        FieldCore::resetProcessState();
        QSettings().clear();
    }
    // Adds the points and closes them with a new contour. It stops at the first refused point, and
    // then the contour is not closed.
    bool group(const std::vector<Ulv::Vec3>& points)
    {
        for (const Ulv::Vec3& p : points)
            if (!m_state->addPoint(p, FieldMeasuring::kMeasuredPoint, {}))
                return false;
        return m_state->newContour();
    }
    // The names come in layer order, so a comparison finds a moved layer as well as a missing one.
    std::vector<std::string> names() const
    {
        std::vector<std::string> out;
        for (int32_t i = 0; i < m_model.layers().count(); ++i)
            out.push_back(nameOf(m_model.layers()[i]).toStdString());
        return out;
    }
    // The stored form covers what a saved file would hold, which makes equality much stricter than
    // comparing names and counts.
    QByteArray bytes() const { return TqnSD::storeMsrDataModelToBytes(m_model).valueOr({}); }
    int32_t sections() { return FieldModes::tubeCheckData(m_model).measured.sectionCount(); }
    void tap(const Ulv::Vec3& p) { DrawingTest::FrameDriver(m_view).click(p); }

    QTemporaryDir m_dir;
    Tube m_tube;
    TqnSD::MsrDataModel m_model { u"TQ-0001", 0, false };
    FieldDrawing::DrawingFrame m_view;
    QWidget m_host;
    // The host widget owns the panel as its Qt parent, so it is not deleted here.
    FieldMeasuring::MeasureTubePanel* m_panel = nullptr;
    // Declared after the model, view and host it works with, so it is destroyed before them. A
    // test may also reset it early to end measuring.
    std::unique_ptr<TubeMeasurementState> m_state;
    QuietWindow m_window;
    FieldCommands::PromptPanel m_prompt;
    FieldCommands::CmdStack m_stack { nullptr, &m_window };
};

TEST_F(TubeCommandsOnState, DeletingTheLastStraightAndUndoRestoreLayersTubeAndModifiedStateExactly)
{
    // Five measured groups give seven tube layers, because the two bends are added between the
    // straights. The layer "8" comes after the end point.
    const std::vector<std::string> measured
        = { "Tube start point", "Straight 1", "Bend 1", "Straight 2", "Bend 2", "Straight 3", "Tube end point", "8" };
    ASSERT_EQ(names(), measured);
    ASSERT_EQ(sections(), 3);
    FieldCommands::CommandTubeDelete command(&m_stack, nullptr);
    command.setTubeState(m_state.get());
    m_stack.startCommand(&command, false);
    ASSERT_EQ(m_stack.levelCommand(0), &command);
    // The measuring panel gives way while a command runs and has to come back when the command
    // ends.
    EXPECT_TRUE(m_panel->isHidden());
    // Taken after the command has started, so a difference found later comes from the tap alone.
    const QByteArray before = bytes();
    // The last straight's centre line ends in the end point: at equal distance its layer goes.
    tap(m_tube.corners[3]);
    // Two layers and one section go, yet it is a single record, so one undo brings them back
    // together.
    EXPECT_EQ(m_model.undoStack().count(), 1);
    EXPECT_EQ(names(),
        (std::vector<std::string> { "Tube start point", "Straight 1", "Bend 1", "Straight 2", "Tube end point", "8" }))
        << "the straight goes with the bend before it";
    EXPECT_EQ(sections(), 2);
    EXPECT_TRUE(m_model.isModified());
    const QByteArray after = bytes();
    ASSERT_TRUE(m_model.undoStack().undo());
    EXPECT_EQ(bytes(), before);
    EXPECT_EQ(names(), measured);
    EXPECT_EQ(sections(), 3);
    // Undoing the only edit leads back to the state marked as unmodified in the set-up.
    EXPECT_FALSE(m_model.isModified());
    ASSERT_TRUE(m_model.undoStack().redo());
    EXPECT_EQ(bytes(), after);
    m_stack.cancelAll();
    EXPECT_FALSE(m_panel->isHidden());

    // Measuring ends: the record still swaps, without the state (ASan watches).
    m_state.reset();
    // The record has to restore the model without help from the state, which no longer exists at
    // this point.
    ASSERT_TRUE(m_model.undoStack().undo());
    EXPECT_EQ(bytes(), before);
    ASSERT_TRUE(m_model.undoStack().redo());
    EXPECT_EQ(bytes(), after);
}

TEST_F(TubeCommandsOnState, ReorderingAssignsTheTappedLayersAndUndoStepsBackWithThePrompt)
{
    FieldCommands::CommandTubeOrder command(&m_stack, nullptr);
    command.setTubeState(m_state.get());
    m_stack.startCommand(&command, false);
    ASSERT_EQ(m_stack.levelCommand(0), &command);
    EXPECT_EQ(sections(), 0) << "ordering starts from no tube";
    EXPECT_EQ(m_prompt.form().promptLabel->text(), "Select start point.");
    // Starting the command may already have left records, so the taps are counted from here.
    const int32_t start = m_model.undoStack().count();
    tap(m_tube.corners[0]);
    EXPECT_EQ(m_prompt.form().promptLabel->text(), "Select next section.");
    // lastSection() is an index into the layers, so it may be used like this only while it is not
    // -1.
    EXPECT_EQ(nameOf(m_model.layers()[command.lastSection()]), "Tube start point");
    tap(ringPoints(m_tube, 0).front());
    EXPECT_EQ(sections(), 1);
    // One record for a tap: the start point is the first and the straight the second, although
    // only the straight adds a section.
    EXPECT_EQ(m_model.undoStack().count(), start + 2);
    ASSERT_TRUE(m_model.undoStack().undo());
    EXPECT_EQ(sections(), 0);
    // Undo also steps the command back. The last section is the start point again, so the next tap
    // would continue from there.
    EXPECT_EQ(nameOf(m_model.layers()[command.lastSection()]), "Tube start point");
    ASSERT_TRUE(m_model.undoStack().undo());
    // With the first tap undone nothing is selected: the index is -1 and the prompt asks for the
    // start point again.
    EXPECT_EQ(command.lastSection(), -1);
    EXPECT_EQ(m_prompt.form().promptLabel->text(), "Select start point.");
    // Two redo steps repeat both taps without a click on the view.
    ASSERT_TRUE(m_model.undoStack().redo());
    ASSERT_TRUE(m_model.undoStack().redo());
    EXPECT_EQ(sections(), 1);
    // The button of the prompt ends the command, which leaves level 0 of the stack empty.
    m_prompt.form().pushButton->click();
    EXPECT_EQ(m_stack.levelCommand(0), nullptr);
    EXPECT_TRUE(m_stack.undoCancelsCommands());
}

} // namespace tube_commands_state_test
} // namespace
