#include <gtest/gtest.h>

#include <QtWidgets/QPushButton>

#include "DrawingRunner.h"
#include "MeasureSamples.h"
#include "commands/TubeCommands.h"
#include "commands/TubeSectionEditor.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPoint.h"
#include "measurement/MsrPoly.h"
#include "measurement/MsrUndo.h"
#include "measurement/TubeCheckData.h"

namespace {
namespace tube_commands_test {

using namespace CommandTest;

QString nameOf(const TqnSD::MsrLayer& layer)
{
    // The name may be null, which counts as an empty name here.
    const char16_t* n = layer.objectName();
    return n ? QString::fromUtf16(n) : QString();
}

// A tube state in miniature over the measurement: a one-point layer is the start (then the end)
// point, a layer of six or more points the next straight section; deleting removes the layer and
// the straight it named. It counts what the commands ask of it.
class FakeTube : public QObject, public TubeSectionEditor {
public:
    explicit FakeTube(TqnSD::MsrDataModel& model)
        : m_model(model)
    {
        (void)measuredTubeOf(model);
    }
    // Gives the command a QObject to watch: one of the tests destroys the state and expects the
    // command to treat it as if none had been set.
    QObject* editorObject() override { return this; }
    void startOrdering() override
    {
        ++orderings;
        TqnSD::MsrTubeModel& tube = measuredTubeOf(m_model);
        tube.sections.clear();
        // An unset begin point is the sign that no start has been chosen; assignNextSection reads
        // it to name the next layer with one point.
        tube.beginPoint = TqnSD::tubeUnsetPoint();
        for (int32_t i = 0; i < m_model.layers().count(); ++i) {
            TqnSD::MsrLayer& layer = m_model.layers()[i];
            // All layers become plain numbers from 1, those outside the tube too, so "Plan" turns
            // into "4".
            layer.setName(QString::number(i + 1).toStdU16String().c_str());
            // The contours go with the names. Finishing the reordering has to rebuild those of the
            // layers that didn't become part of the tube.
            for (int32_t k = 0; k < layer.count(); ++k)
                layer[k].setContour(nullptr);
        }
        m_model.markChanged();
    }
    bool assignNextSection(int32_t index) override
    {
        // Checks for an empty layer as well, because layer[0] is used right below.
        if (index < 0 || index >= m_model.layers().count() || m_model.layers()[index].count() == 0)
            return false;
        TqnSD::MsrLayer& layer = m_model.layers()[index];
        TqnSD::MsrPoly& poly = layer[0];
        TqnSD::MsrTubeModel& tube = measuredTubeOf(m_model);
        if (poly.count() == 1) {
            // Read before the begin point is written. In the other order the first layer would
            // already count as the end point.
            const bool start = TqnSD::isTubeUnset(tube.beginPoint);
            tube.beginPoint = poly.getRawPnt(0);
            layer.setName(start ? u"Tube start point" : u"Tube end point");
        }
        else if (poly.count() >= 6) {
            // The section runs from the first to the last measured point. The name takes the count
            // after adding, so the first one is "Straight 1".
            tube.addSection(poly.getRawPnt(0), poly.getRawPnt(poly.count() - 1));
            layer.setName(QStringLiteral("Straight %1").arg(tube.sectionCount()).toStdU16String().c_str());
        }
        else {
            // Two to five points are neither an end of the tube nor a straight. Nothing has been
            // changed by now, so the command has nothing to record.
            return false;
        }
        m_model.markChanged();
        return true;
    }
    bool deleteSectionLayer(int32_t index) override
    {
        if (index < 0 || index >= m_model.layers().count() || index == refused)
            return false;
        // The name has to be read while the layer still exists; it tells which section goes with
        // it.
        const QString name = nameOf(m_model.layers()[index]);
        TqnSD::MsrTubeModel& tube = measuredTubeOf(m_model);
        if (name.startsWith("Straight ")) {
            // "Straight " has nine characters, so "Straight 2" gives 2 and removes the section
            // with index 1. Text that is no number gives 0 and removes none. The remaining layers
            // keep their names.
            const int n = name.mid(9).toInt();
            if (n >= 1 && n <= tube.sectionCount())
                tube.removeSection(n - 1);
        }
        (void)m_model.removeLayer(index);
        m_model.markChanged();
        return true;
    }
    bool isTubeLayerName(const QString& name) const override
    {
        // Bends count as tube layers too, though this class makes none.
        return name == "Tube start point" || name == "Tube end point" || name.startsWith("Straight ")
            || name.startsWith("Bend ");
    }
    void updateTubePrompt() override { ++prompts; }
    // The interface wants a changeable widget from a const method, hence the cast.
    QWidget* measuringPanel() const override { return const_cast<QWidget*>(&panel); }

    // Stands for the panel that the commands hide while they run and show again afterwards.
    QWidget panel;
    int orderings = 0;
    int prompts = 0;
    // The index of a layer to refuse. The default matches none, since negative indexes are turned
    // away before it matters.
    int32_t refused = -2;

private:
    TqnSD::MsrDataModel& m_model;
};

// Layer 1 "Tube start point" one point at (0, 0); layer 2 "Straight 1" six points along x at
// y 100 from 100 to 350; layer 3 "3" one point at (500, 0); layer 4 "Plan" two points on the
// line at y 300, no tube layer; a measured tube of one straight with its start point.
void useTube(DrawingRunner& r)
{
    r.model = DrawingTest::newModel();
    const auto add = [&](const char16_t* name, std::initializer_list<Ulv::Vec3> points) {
        TqnSD::MsrLayer& layer = DrawingTest::addLayer(*r.model, name);
        const TqnSD::MsrPen* pen = r.model->pens().count() > 0 ? &r.model->pens()[0] : nullptr;
        TqnSD::MsrPoly* poly = layer.addPoly(pen, 0, 0.7, false, 9999.9, 1.605702911834783, false, false);
        for (const Ulv::Vec3& p : points)
            poly->append(p, 0);
    };
    // Counted from 0 the layers are start point 0, straight 1, "3" 2 and plan 3; lastSection() and
    // refused use these indexes.
    add(u"Tube start point", { { 0, 0, 0 } });
    add(u"Straight 1",
        { { 100, 100, 0 }, { 150, 100, 0 }, { 200, 100, 0 }, { 250, 100, 0 }, { 300, 100, 0 }, { 350, 100, 0 } });
    add(u"3", { { 500, 0, 0 } });
    add(u"Plan", { { 100, 300, 0 }, { 400, 300, 0 } });
    TqnSD::MsrTubeModel& tube = measuredTubeOf(*r.model);
    tube.beginPoint = { 0, 0, 0 };
    // Agrees with the layer "Straight 1": deleting that layer looks up the section by the number
    // in its name.
    tube.addSection({ 100, 100, 0 }, { 350, 100, 0 });
    MeasureTest::settle(r);
    r.frame.setDisplayRawData(true);
}

// Names in the order of the layers, so comparing the lists also notices a layer restored at the
// wrong place.
std::vector<QString> layerNames(const TqnSD::MsrDataModel& m)
{
    std::vector<QString> out;
    for (int32_t i = 0; i < m.layers().count(); ++i)
        out.push_back(nameOf(m.layers()[i]));
    return out;
}

// ---------------------------------------------------------------- delete

struct DeleteRow {
    // left holds the names expected after the tap and sections the number of straights still in
    // the tube.
    const char* name;
    Ulv::Vec3 tap;
    std::vector<QString> left;
    int32_t sections;
};

class TubeDelete : public ::testing::TestWithParam<DeleteRow> { };

TEST_P(TubeDelete, DeletesTheTappedLayerAndUndoRestoresLayersTubeAndModifiedStateExactly)
{
    const DeleteRow& row = GetParam();
    DrawingRunner r;
    useTube(r);
    // Made after useTube, because that replaces the model and the state keeps a reference to it.
    FakeTube state(*r.model);
    CommandTubeDelete command(&r.stack, nullptr);
    command.setTubeState(&state);
    r.start(command);
    EXPECT_EQ(r.message(), "Select a layer to delete.");
    EXPECT_TRUE(state.panel.isHidden()) << "the measuring panel hides while the command runs";
    const QByteArray before = r.bytes();
    // The check after undo means something only if the model starts out unmodified.
    ASSERT_FALSE(r.model->isModified());
    r.tap(row.tap);
    EXPECT_EQ(layerNames(*r.model), row.left);
    EXPECT_EQ(measuredTubeOf(*r.model).sectionCount(), row.sections);
    EXPECT_TRUE(r.model->isModified());
    EXPECT_EQ(r.stack.levelCommand(0), &command) << "it stays for the next layer";
    r.expectOneStep(before, 0);
    ASSERT_TRUE(r.model->undoStack().undo());
    EXPECT_FALSE(r.model->isModified()) << "undo brings the unmodified state back";
    // This matters for the row "Straight", where the section had gone with its layer; in the other
    // rows the count stays at 1 throughout.
    EXPECT_EQ(measuredTubeOf(*r.model).sectionCount(), 1);
    EXPECT_GT(state.prompts, 0);
    r.stack.cancelAll();
    EXPECT_FALSE(state.panel.isHidden());
}

// The layer "Plan" can be deleted although it is no part of the tube, and the tube keeps its
// section then.
INSTANTIATE_TEST_SUITE_P(Rows, TubeDelete,
    ::testing::Values(DeleteRow { "StartPoint", { 0, 0, 0 }, { "Straight 1", "3", "Plan" }, 1 },
        DeleteRow { "Straight", { 200, 100, 0 }, { "Tube start point", "3", "Plan" }, 0 },
        DeleteRow { "Plan", { 400, 300, 0 }, { "Tube start point", "Straight 1", "3" }, 1 }),
    [](const auto& row) { return std::string(row.param.name); });

TEST(TubeDeleteRefusal, AMissOrARefusedLayerBeepsAndLeavesNoRecord)
{
    BeepHost host;
    DrawingRunner r;
    useTube(r);
    FakeTube state(*r.model);
    CommandTubeDelete command(&r.stack, host.services());
    command.setTubeState(&state);
    r.start(command);
    const QByteArray before = r.bytes();
    // Nothing lies near this point, so the state isn't needed to refuse it. The next tap does hit
    // a layer, and there the state says no; both sound the same.
    r.tap({ 900, 900, 0 });
    state.refused = 1;
    r.tap({ 200, 100, 0 });
    EXPECT_EQ(host.beeps(), (std::vector<Beep> { { kErrorBeep, 0 }, { kErrorBeep, 0 } }));
    r.expectUntouched(before, 0);
}

TEST(TubeDeleteRefusal, WithoutATubeStateTheCommandsFinishAtOnce)
{
    DrawingRunner r;
    useTube(r);
    CommandTubeDelete remove(&r.stack, nullptr);
    r.start(remove);
    EXPECT_EQ(r.stack.levelCommand(0), nullptr);
    CommandTubeOrder order(&r.stack, nullptr);
    {
        // The state dies at the end of this block, before the command starts, while the command
        // has already been given its address.
        FakeTube gone(*r.model);
        order.setTubeState(&gone);
    }
    r.start(order);
    EXPECT_EQ(r.stack.levelCommand(0), nullptr) << "a state that ended counts as none";
    // A started reordering would have left a record, so this also shows that it didn't begin.
    EXPECT_EQ(r.depth(), 0);
}

TEST(TubeDeleteRecord, OutlivesTheStateAndTheCommandAndStillSwaps)
{
    DrawingRunner r;
    useTube(r);
    const QByteArray before = r.bytes();
    QByteArray after;
    {
        FakeTube state(*r.model);
        CommandTubeDelete command(&r.stack, nullptr);
        command.setTubeState(&state);
        r.start(command);
        r.tap({ 200, 100, 0 });
        // Kept so that redo can be compared with the exact result of the deletion, not just with
        // the names.
        after = r.bytes();
        // Takes the command off the stack before the end of the block destroys it.
        r.stack.cancelAll();
    }
    // Measuring ended: the record is all that is left of it.
    ASSERT_TRUE(r.model->undoStack().undo());
    EXPECT_EQ(r.bytes(), before);
    EXPECT_FALSE(r.model->isModified());
    ASSERT_TRUE(r.model->undoStack().redo());
    EXPECT_EQ(r.bytes(), after);
    EXPECT_TRUE(r.model->isModified());
}

// ---------------------------------------------------------------- order

TEST(TubeOrder, EachAssignmentIsOneRecordAndUndoDuringOrderingRestoresAssignmentAndPrompt)
{
    DrawingRunner r;
    useTube(r);
    FakeTube state(*r.model);
    CommandTubeOrder command(&r.stack, nullptr);
    command.setTubeState(&state);
    // The flag has to be on at the start, or finding it off below would prove nothing.
    ASSERT_TRUE(r.stack.undoCancelsCommands());
    r.start(command);
    EXPECT_EQ(state.orderings, 1);
    EXPECT_FALSE(r.stack.undoCancelsCommands()) << "undo and redo work inside the reordering";
    EXPECT_EQ(r.depth(), 1) << "the start of the reordering is one record";
    EXPECT_EQ(layerNames(*r.model), (std::vector<QString> { "1", "2", "3", "4" }));
    EXPECT_EQ(r.message(), "Select start point.");
    EXPECT_EQ(r.panel.form().pushButton->text(), "Done");
    EXPECT_FALSE(r.panel.form().valueEdit->isVisibleTo(&r.panel));
    EXPECT_EQ(command.lastSection(), -1);

    // The layer with index 2 has one point, so it becomes the start; the six points at index 1
    // then become the first straight. With the record of the start that makes a depth of 3.
    r.tap({ 500, 0, 0 });
    EXPECT_EQ(command.lastSection(), 2);
    EXPECT_EQ(r.message(), "Select next section.");
    r.tap({ 250, 100, 0 });
    EXPECT_EQ(command.lastSection(), 1);
    EXPECT_EQ(r.depth(), 3);
    EXPECT_EQ(layerNames(*r.model), (std::vector<QString> { "1", "Straight 1", "Tube start point", "4" }));
    // A layer the state refuses (two points) changes nothing.
    r.tap({ 100, 300, 0 });
    EXPECT_EQ(r.depth(), 3);
    EXPECT_EQ(command.lastSection(), 1);

    // Takes back the straight: the last section is again the start point at index 2, and the
    // prompt still asks for a next section. The second undo goes back to no section at all and to
    // the first prompt.
    ASSERT_TRUE(r.model->undoStack().undo());
    EXPECT_EQ(command.lastSection(), 2);
    EXPECT_EQ(r.message(), "Select next section.");
    EXPECT_EQ(measuredTubeOf(*r.model).sectionCount(), 0);
    ASSERT_TRUE(r.model->undoStack().undo());
    EXPECT_EQ(command.lastSection(), -1);
    EXPECT_EQ(r.message(), "Select start point.");
    EXPECT_EQ(layerNames(*r.model), (std::vector<QString> { "1", "2", "3", "4" }));
    // Redo restores the command's own position along with the layers, not just the model.
    ASSERT_TRUE(r.model->undoStack().redo());
    EXPECT_EQ(command.lastSection(), 2);
    EXPECT_EQ(layerNames(*r.model), (std::vector<QString> { "1", "2", "Tube start point", "4" }));
    r.stack.cancelAll();
    EXPECT_TRUE(r.stack.undoCancelsCommands()) << "cancelling puts the flag back";
    EXPECT_FALSE(state.panel.isHidden());
}

TEST(TubeOrder, DoneRebuildsTheOtherLayersContoursAndLeavesTheTubeLayersWithout)
{
    DrawingRunner r;
    useTube(r);
    FakeTube state(*r.model);
    CommandTubeOrder command(&r.stack, nullptr);
    command.setTubeState(&state);
    r.start(command);
    r.tap({ 0, 0, 0 });
    r.tap({ 250, 100, 0 });
    // Noted before the button, as Done adds one record of its own for the rebuilt contours.
    const int32_t depth = r.depth();
    r.clickButton();
    EXPECT_EQ(r.stack.levelCommand(0), nullptr) << "Done ends the command";
    EXPECT_TRUE(r.stack.undoCancelsCommands());
    EXPECT_EQ(r.depth(), depth + 1);
    EXPECT_TRUE(r.model->isModified());
    // Layers that weren't assigned keep their numbers: "Plan" stays "4" after Done.
    EXPECT_EQ(layerNames(*r.model), (std::vector<QString> { "Tube start point", "Straight 1", "3", "4" }));
    // The two tube layers lost their contours when the reordering began and don't get them back.
    EXPECT_EQ(r.model->layers()[0][0].contour(), nullptr);
    EXPECT_EQ(r.model->layers()[1][0].contour(), nullptr);
    EXPECT_NE(findLine(*r.model, 3, { 100, 300, 0 }, { 400, 300, 0 }, 1e-6), nullptr)
        << "the layer that is no part of the tube gets its contour back";
    // Undo the whole reordering record by record: the layers as they were.
    while (r.model->undoStack().canUndo())
        ASSERT_TRUE(r.model->undoStack().undo());
    // The old names return with the first record, the one made when the reordering began.
    EXPECT_EQ(layerNames(*r.model), (std::vector<QString> { "Tube start point", "Straight 1", "3", "Plan" }));
    EXPECT_FALSE(r.model->isModified());
}

TEST(TubeOrder, TheFlagIsPutBackOnEveryExitAndRecordsOutliveTheCommand)
{
    DrawingRunner r;
    useTube(r);
    const QByteArray before = r.bytes();
    {
        FakeTube state(*r.model);
        CommandTubeOrder command(&r.stack, nullptr);
        command.setTubeState(&state);
        r.start(command);
        r.tap({ 0, 0, 0 });
        EXPECT_FALSE(r.stack.undoCancelsCommands());
        // The window turned it off too before: the command puts back what it found.
        r.stack.cancelAll();
        EXPECT_TRUE(r.stack.undoCancelsCommands());
        // Now the flag is off before the command starts, so putting back a fixed value of true
        // would fail here.
        r.stack.setUndoCancelsCommands(false);
        r.start(command);
        r.stack.cancelAll();
        EXPECT_FALSE(r.stack.undoCancelsCommands());
        r.stack.setUndoCancelsCommands(true);
    }
    // State and command are gone: undo and redo still swap the layers and the tube.
    while (r.model->undoStack().canUndo())
        ASSERT_TRUE(r.model->undoStack().undo());
    EXPECT_EQ(r.bytes(), before);
    // The last record to be redone is the start of the second reordering. It numbers all layers
    // again, so the start point assigned in the first run is not to be seen in the names.
    while (r.model->undoStack().canRedo())
        ASSERT_TRUE(r.model->undoStack().redo());
    EXPECT_EQ(layerNames(*r.model), (std::vector<QString> { "1", "2", "3", "4" }));
}

} // namespace tube_commands_test
} // namespace
