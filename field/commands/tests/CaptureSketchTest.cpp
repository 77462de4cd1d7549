/*
 * Runs the sketch capture command on a sample measurement and compares the sketch it archives with
 * one the test converts itself. The command opens a dialog, so answerWith installs a runner that
 * fills it in from an Answer and records there what the dialog showed. A typical test sets up
 * model and selection, installs the answer, takes the model's bytes and then starts the command,
 * since the later undo checks need the bytes from before the start. The static helpers for
 * proposed name, profiled masks and dimension filter are also called directly.
 */
#include <gtest/gtest.h>

#include <QtWidgets/QRadioButton>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "DrawingRunner.h"
#include "commands/CommandCaptureSketch.h"
#include "kit/LineEdit.h"
#include "measurement/MsrCtProfile.h"
#include "measurement/MsrDim.h"
#include "measurement/MsrInfo.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrToSketch.h"
#include "settings/NewSketchDlg.h"
#include "sketch/SketchContour.h"
#include "sketch/SketchList.h"

namespace {
namespace capture_sketch_test {

using namespace CommandTest;
using Kind = TqnSD::MsrAbstractPickResult::Kind;

// The contours of a sketch, curve by curve, as text: what two sketches are compared by.
std::string describe(const Tqn::Sketch& sketch)
{
    // Nine significant digits keep tiny rounding differences out of the comparison. The order of
    // contours and curves counts, as does the direction of each curve: a line from (0,0) to
    // (100,0) gives (0,0;100,0;1), and the reversed line gives a different text. A sketch without
    // contours gives an empty string.
    std::ostringstream out;
    out.precision(9);
    for (const Tqn::SketchContourPtr& c : sketch.contours) {
        out << '[';
        for (const Tqn::VariantCurve2D& v : c->curve().curves())
            out << '(' << v.start.x << ',' << v.start.y << ';' << v.second.x << ',' << v.second.y << ';' << v.isLine()
                << ')';
        out << ']';
    }
    return out.str();
}

// The conversion of the same masks as the command makes them, joined and cleaned as it does.
std::string expectedSketch(TqnSD::MsrDataModel& m, const Tqn::LayerSelection& masks, bool withContours)
{
    // Merging and cleaning have to follow the conversion here in the same order as in the command,
    // otherwise equal input could give differently joined contours and the texts would not match.
    // Both return values are dropped because the resulting sketch is what is compared.
    Tqn::Sketch s = Tqn::measurementToSketch(m, masks, withContours, {});
    (void)s.mergeContours();
    (void)s.removeFailingFeatures();
    return describe(s);
}

// The dialog as the templater answers it: an option, a name (empty: the proposed one), OK.
struct Answer {
    // 1 clicks the button for contours and profiles, any other number the one for profiles alone.
    int option = 1;
    QString name;
    bool cancel = false;
    // What the dialog showed.
    QString proposed;
    // Counts the dialog runs, so a test can tell a command that refused before asking (0) from one
    // that was cancelled in the dialog (1).
    int runs = 0;
};

// The runner keeps a reference to the answer, so the Answer has to live as long as the command may
// still be started. Starting the same command again goes on counting in the same Answer and
// overwrites the proposed name.
void answerWith(CommandCaptureSketch& command, Answer& answer)
{
    command.setDialogRunner([&answer](Field::NewSketchDlg& dialog) {
        ++answer.runs;
        // Read before the name is replaced below, as the field holds the proposal only until then.
        answer.proposed = dialog.nameEdit->text();
        if (answer.cancel)
            return false;
        (answer.option == 1 ? dialog.contoursProfilesRadioButton : dialog.profilesRadioButton)->click();
        if (!answer.name.isEmpty())
            dialog.nameEdit->setText(answer.name);
        // Calls the OK handler directly and reports the dialog's own result, so an OK that the
        // dialog does not accept is not passed on as a success.
        dialog.on_okButton_clicked();
        return dialog.result() == QDialog::Accepted;
    });
}

TEST(CaptureSketch, AnElementOfAContourCapturedWithContoursIsThatElementInOneStep)
{
    DrawingRunner r;
    r.selection().addOrRemove(contPick(*r.model, Kind::ElementKind, 0, 0, 1));
    // One mask for the single layer of the sample, starting with nothing selected. Setting (0, 1)
    // marks element 1 of contour 0, the same element that was picked above.
    Tqn::LayerSelection masks(1, Tqn::NestedSelection<2>(false));
    masks[0].setSubSelected(0, 1, true);
    const std::string expected = expectedSketch(*r.model, masks, true);
    // Two empty texts would compare equal, so the expected sketch must hold at least one contour
    // before the comparison means anything.
    ASSERT_FALSE(expected.empty());
    CommandCaptureSketch command(&r.stack);
    Answer answer;
    answerWith(command, answer);
    const QByteArray before = r.bytes();
    r.start(command);
    EXPECT_EQ(answer.runs, 1);
    EXPECT_EQ(answer.proposed, "1");
    EXPECT_NE(r.stack.topCommand(), &command) << "the command ends itself";
    const Tqn::SketchList& sketches = r.model->archiveSketches();
    // Stops the test if the list is not exactly one long, because the lines below index element 0.
    ASSERT_EQ(sketches.elements.size(), 1u);
    EXPECT_EQ(sketches.elements[0].name, "1");
    EXPECT_EQ(sketches.elements[0].flags, 7u);
    EXPECT_EQ(describe(*sketches.elements[0].sketch), expected);
    EXPECT_EQ(sketches.elements[0].sketch->contours.size(), 1u);
    EXPECT_TRUE(r.model->info().isOtherChanged());
    r.expectOneStep(before, 0);
}

TEST(CaptureSketch, NothingSelectedCapturesEveryLayerOfThePlane)
{
    DrawingRunner r;
    // An empty selection stands for whole layers, so the expected sketch uses a mask with the
    // complete layer selected. Both squares of the sample end up in it, hence the two contours
    // below.
    const std::string expected = expectedSketch(*r.model, Tqn::selectAllLayers(1), true);
    CommandCaptureSketch command(&r.stack);
    Answer answer;
    answer.name = "Kitchen";
    answerWith(command, answer);
    r.start(command);
    ASSERT_EQ(r.model->archiveSketches().elements.size(), 1u);
    EXPECT_EQ(r.model->archiveSketches().elements[0].name, "Kitchen");
    EXPECT_EQ(describe(*r.model->archiveSketches().elements[0].sketch), expected);
    EXPECT_EQ(r.model->archiveSketches().elements[0].sketch->contours.size(), 2u);
}

// The sample's plan layer and an upright wall at y = 300.
void addWall(DrawingRunner& r)
{
    TqnSD::MsrLayer& wall = DrawingTest::addLayer(*r.model, u"Wall", Ulv::Trf3(1, 0, 0, 0, 0, 0, 1, 0, 0, -1, 0, 300));
    DrawingTest::addPoly(*r.model, wall, DrawingTest::square(0, 0, 80));
    r.frame.setModel(r.model.get(), true);
    // Clearing comes last so that adding the wall leaves no undo step behind, and the checks after
    // the command see just what the command did.
    r.model->undoStack().clear();
}

TEST(CaptureSketch, AFloorAndAWallAreRefusedAndOneOfThemIsNot)
{
    DrawingRunner r;
    addWall(r);
    CommandCaptureSketch command(&r.stack);
    Answer answer;
    answerWith(command, answer);
    const QByteArray before = r.bytes();
    r.start(command);
    // The planes are checked before the dialog opens: the box appears while the dialog has run 0
    // times. The command also leaves the stack by itself after the refusal.
    const Seen box = r.takeBox();
    EXPECT_EQ(box.title, "Invalid selection");
    EXPECT_EQ(box.text, "Cannot create a sketch from multiple planes.\nReduce your selection to one plane.");
    EXPECT_EQ(answer.runs, 0);
    r.expectUntouched(before, 0);
    EXPECT_NE(r.stack.topCommand(), &command);

    // Picking layer 1, the wall, narrows the capture to one plane. The same command object is
    // started a second time, which shows that a refusal leaves nothing behind that would block the
    // next run.
    r.selection().addOrRemove(contPick(*r.model, Kind::LayerKind, 1, 0, 0));
    r.start(command);
    EXPECT_EQ(r.takeBox().title, QString());
    EXPECT_EQ(answer.runs, 1);
    EXPECT_EQ(r.model->archiveSketches().elements.size(), 1u);
}

TEST(CaptureSketch, TheProposedNameIsTheFirstFreeNumberAndAUsedNameIsRefused)
{
    struct Row {
        std::vector<std::string> existing;
        std::string proposed;
    };
    // The proposal is the smallest number from 1 upwards that is not in use: with 1 and 3 taken it
    // is 2, with 1 and 2 taken it is 3. Names that are not numbers do not count, so Kitchen and 2
    // leave 1 free.
    const Row rows[] = {
        { {}, "1" },
        { { "1", "3" }, "2" },
        { { "1", "2" }, "3" },
        { { "Kitchen", "2" }, "1" },
    };
    for (const Row& row : rows) {
        Tqn::SketchList list;
        for (const std::string& n : row.existing)
            list.add(std::make_shared<Tqn::Sketch>(), n);
        EXPECT_EQ(CommandCaptureSketch::proposedName(list), row.proposed);
    }

    DrawingRunner r;
    // These sketches go in before the bytes are taken, so they belong to the state that must stay
    // untouched. The dialog proposes 2, the answer overrides it with the used name 3, and the list
    // still has two entries afterwards.
    r.model->archiveSketches().add(std::make_shared<Tqn::Sketch>(), "1");
    r.model->archiveSketches().add(std::make_shared<Tqn::Sketch>(), "3");
    CommandCaptureSketch command(&r.stack);
    Answer answer;
    answer.name = "3";
    answerWith(command, answer);
    const QByteArray before = r.bytes();
    r.start(command);
    EXPECT_EQ(answer.proposed, "2");
    const Seen box = r.takeBox();
    EXPECT_EQ(box.text, "The name \"3\" is already used.");
    r.expectUntouched(before, 0);
    EXPECT_EQ(r.model->archiveSketches().elements.size(), 2u);
}

TEST(CaptureSketch, OnlyProfilesTakesAnElementOnlyWhenItCarriesAProfile)
{
    DrawingRunner r;
    TqnSD::MsrCtProfile* profile = r.model->getCtProfileList().addProfile(nullptr);
    // The profile is tied to the first element of the first contour, index (0, 0). Without it the
    // expectations below would have nothing to find, so a failure ends the test.
    ASSERT_TRUE(profile->addElement(0, 0, *r.model->layers()[0][0].contour()->begin()->get()));
    r.model->undoStack().clear();
    // Element 0 of the first square carries the profile, element 1 does not.
    r.selection().addOrRemove(contPick(*r.model, Kind::ElementKind, 0, 0, 0));
    r.selection().addOrRemove(contPick(*r.model, Kind::ElementKind, 0, 0, 1));
    // Both elements are selected, yet just the one with a profile gets into the mask. There is one
    // mask per layer, and the sample has one layer.
    Tqn::LayerSelection masks = CommandCaptureSketch::profiledMasks(*r.model, r.frame.selection());
    ASSERT_EQ(masks.size(), 1u);
    EXPECT_TRUE(masks[0].isSubSelected(0, 0));
    EXPECT_FALSE(masks[0].isSubSelected(0, 1));
    EXPECT_FALSE(masks[0].isSubSelected(1, 0));
    // Nothing selected: every profiled element of every layer, no whole layer.
    r.selection().clear();
    masks = CommandCaptureSketch::profiledMasks(*r.model, r.frame.selection());
    // The mask must not fall back to the whole-layer flag although nothing is selected, because
    // that flag would also take in the elements without a profile.
    EXPECT_FALSE(masks[0].all);
    EXPECT_TRUE(masks[0].isSubSelected(0, 0));
    EXPECT_FALSE(masks[0].isSubSelected(0, 2));
    // A whole contour without profiles gives nothing.
    r.selection().addOrRemove(contPick(*r.model, Kind::PolyKind, 0, 1, 0));
    masks = CommandCaptureSketch::profiledMasks(*r.model, r.frame.selection());
    EXPECT_TRUE(masks[0].isEmpty());
}

TEST(CaptureSketch, TheDimensionFilterFollowsTheSelection)
{
    DrawingRunner r;
    // The sample already holds one dimension, so the four added here get the indices 1 to 4 and
    // make five. Their text positions differ, from -30 down to -120.
    for (int i = 1; i < 5; ++i)
        r.model->getDimList().append(std::make_unique<TqnSD::MsrDimLinear>(
            r.model.get(), 0, 0, 0, 0, Ulv::Vec2(0, 0), Ulv::Vec2(100, 0), Ulv::Vec2(0, -1), Ulv::Vec2(50, -30.0 * i)));
    ASSERT_EQ(r.model->getDimList().count(), 5);
    // Lists the indices a filter lets through. A filter that is not set also gives an empty list,
    // so the test for hidden dimensions looks at the filter itself instead of using this helper.
    const auto accepted = [&](const Tqn::DimensionFilter& f) {
        std::vector<int32_t> out;
        if (!f)
            return out;
        for (int32_t i = 0; i < 5; ++i)
            if (f(i))
                out.push_back(i);
        return out;
    };
    FieldDrawing::SelectionModel& s = r.selection();
    // With no selection each dimension passes. Selected dimensions narrow the filter to
    // themselves, a selection of contours alone lets none through, and picking the whole model
    // lets them all through again.
    EXPECT_EQ(accepted(CommandCaptureSketch::dimensionFilter(true, &s)), (std::vector<int32_t> { 0, 1, 2, 3, 4 }));
    EXPECT_FALSE(CommandCaptureSketch::dimensionFilter(false, &s)) << "hidden dimensions pass no filter";
    s.addOrRemove(TqnSD::MsrPickDimResult(r.model.get(), 1, 0.0));
    s.addOrRemove(TqnSD::MsrPickDimResult(r.model.get(), 3, 0.0));
    EXPECT_EQ(accepted(CommandCaptureSketch::dimensionFilter(true, &s)), (std::vector<int32_t> { 1, 3 }));
    s.clear();
    s.addOrRemove(contPick(*r.model, Kind::PolyKind, 0, 0, 0));
    EXPECT_TRUE(accepted(CommandCaptureSketch::dimensionFilter(true, &s)).empty()) << "contours only";
    s.clear();
    s.addOrRemove(contPick(*r.model, Kind::ModelKind, 0, 0, 0));
    EXPECT_EQ(accepted(CommandCaptureSketch::dimensionFilter(true, &s)), (std::vector<int32_t> { 0, 1, 2, 3, 4 }));
}

TEST(CaptureSketch, CancelledOrWithoutAMeasurementNothingIsAdded)
{
    DrawingRunner r;
    CommandCaptureSketch command(&r.stack);
    Answer answer;
    answer.cancel = true;
    answerWith(command, answer);
    const QByteArray before = r.bytes();
    r.start(command);
    EXPECT_EQ(answer.runs, 1);
    r.expectUntouched(before, 0);
    EXPECT_NE(r.stack.topCommand(), &command);

    // A runner created with false has no measurement. The command then ends before it asks
    // anything, so the dialog count stays 0.
    DrawingRunner empty(false);
    CommandCaptureSketch none(&empty.stack);
    Answer never;
    answerWith(none, never);
    empty.start(none);
    EXPECT_EQ(never.runs, 0);
    EXPECT_NE(empty.stack.topCommand(), &none);
}

} // namespace capture_sketch_test
} // namespace
