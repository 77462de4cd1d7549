/*
 * Checks how a measuring model reacts to edits: which planes are projected again, when an undo
 * step is recorded, how dimensions follow removed polys and layers, and how closed outlines
 * survive storing. Tests start from a bare field model or from measured(), whose undo stack and
 * change mark are cleared, so what they see afterwards comes from their own edit. Points become
 * contours when updateProjection() runs, so tests that look at a fit call it after adding points.
 * Parameterised suites hold setup and expected flags in row structs, and within a test later
 * assertions build on the state left by earlier ones.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "FieldModelSamples.h"
#include "base/Exceptions.h"
#include "base/geometry/Contour.h"
#include "base/geometry/ElemLine.h"
#include "base/persistence/Document.h"
#include "base/text/Text.h"
#include "measurement/LayerProjection.h"
#include "measurement/Leap.h"
#include "measurement/MsrDataDef.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrDim.h"
#include "measurement/MsrFile.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPoint.h"
#include "measurement/MsrXmlArchive.h"
#include "measurement/calibration/MsrPen.h"
#include "testsupport/TestSupport.h"

#include <QtCore/QFileInfo>

namespace {
namespace msr_model_operations_test {

using namespace TqnSD;

using MsrTest::newFieldModel;

// Two layers of two polys each, measured on an L-shaped outline in plane z = -100.
std::unique_ptr<MsrDataModel> measured()
{
    // Poly k runs along x from 0 to 140 at y = 50k with its first 15 points, then climbs at x =
    // 140 from y = 50k + 10 to 50k + 150, in steps of 10. The second layer lies 10 lower, at z =
    // -110. The extents test relies on these limits.
    auto m = newFieldModel();
    for (int l = 0; l < 2; ++l) {
        MsrLayer* layer = m->layers().addLayer(l == 0 ? u"Top" : u"Wall");
        layer->setPlaneMode(PlaneMode2);
        for (int k = 0; k < 2; ++k) {
            m->newPoly(*layer, false);
            for (int i = 0; i < 30; ++i)
                m->addPoint(Ulv::Vec3(i < 15 ? i * 10.0 : 140.0, i < 15 ? k * 50.0 : (i - 14) * 10.0 + k * 50.0,
                                -100.0 - l * 10.0),
                    *layer);
        }
    }
    // The projection has to run before the two clearing calls, since it builds the contours and
    // would otherwise leave its own traces in the state that the tests read as untouched.
    m->updateProjection();
    m->undoStack().clear();
    m->clearChanged();
    return m;
}

// ---- dirty rules: which point changes mark a layer's plane for recomputing

struct DirtyRow {
    // The suite's naming lambda turns this into the end of the test name, so it must be unique
    // among the rows and made of letters and digits.
    const char* name;
    int32_t kind;
    // Polys are created empty before the point is added, so with 2 the point lands in the second
    // poly and the first stays without points.
    int32_t polys; // the point goes into the last of these
    bool dirty;
};

class DirtyRule : public ::testing::TestWithParam<DirtyRow> { };

// Runs three kinds of change on the same layer and expects the same answer from each, because a
// plane that depends on a point must be recomputed when that point goes as well as when it comes.
// The flag is reset by hand before each change, otherwise a mark from the previous one would hide
// a missing one.
TEST_P(DirtyRule, AddRemoveAndClearMarkTheSame)
{
    const DirtyRow& row = GetParam();
    auto m = newFieldModel();
    MsrLayer* layer = m->layers().addLayer(u"L");
    layer->setPlaneMode(row.kind);
    for (int32_t k = 0; k < row.polys; ++k)
        m->newPoly(*layer, false);
    // Setting the plane mode and adding polys may mark the layer too, so the flag is lowered here
    // and what follows shows the effect of the point alone.
    layer->setProjectionDirty(false);
    m->addPoint(Ulv::Vec3(1, 2, 3), *layer);
    EXPECT_EQ(layer->isProjectionDirty(), row.dirty);
    EXPECT_TRUE(m->isChanged());
    layer->setProjectionDirty(false);
    EXPECT_TRUE(layer->removeLastPoint());
    EXPECT_EQ(layer->isProjectionDirty(), row.dirty);
    // The poly is empty again after the first removal, so a second one has nothing to take and
    // reports false.
    EXPECT_FALSE(layer->removeLastPoint());
    // A point is put back so that clearLastPoly() has something to clear. It returns true for a
    // poly with points and false once that poly is empty.
    m->addPoint(Ulv::Vec3(1, 2, 3), *layer);
    layer->setProjectionDirty(false);
    EXPECT_TRUE(layer->clearLastPoly());
    EXPECT_EQ(layer->isProjectionDirty(), row.dirty);
    EXPECT_FALSE(layer->clearLastPoly());
}

// The rows show where the influence of a poly ends: in mode 0 the first poly marks the plane and
// the second doesn't, in mode 1 the second still does and the third doesn't, and in mode 2 even
// the third does. In modes 5, 6 and 7 a point in the first poly leaves the plane alone.
INSTANTIATE_TEST_SUITE_P(Kinds, DirtyRule,
    ::testing::Values(DirtyRow { "Kind0FirstPoly", 0, 1, true }, DirtyRow { "Kind0SecondPoly", 0, 2, false },
        DirtyRow { "Kind1SecondPoly", 1, 2, true }, DirtyRow { "Kind1ThirdPoly", 1, 3, false },
        DirtyRow { "Kind2AnyPoly", 2, 3, true }, DirtyRow { "Kind3FirstPoly", 3, 1, true },
        DirtyRow { "Kind4SecondPoly", 4, 2, false }, DirtyRow { "Kind5Never", 5, 1, false },
        DirtyRow { "Kind6Never", 6, 1, false }, DirtyRow { "Kind7Never", 7, 1, false }),
    [](const ::testing::TestParamInfo<DirtyRow>& row) { return std::string(row.param.name); });

// A point needs an existing poly in its layer. Without one it is neither stored nor counted as a
// change, and addPoint() doesn't create a poly for it.
TEST(MsrModelOperations, PointWithoutPolyIsDropped)
{
    auto m = newFieldModel();
    MsrLayer* layer = m->layers().addLayer(u"L");
    m->clearChanged();
    m->addPoint(Ulv::Vec3(1, 2, 3), *layer);
    EXPECT_EQ(layer->count(), 0);
    EXPECT_FALSE(m->isChanged());
    // A model without layers takes the same calls without failing: asking for a new contour adds
    // no layer, and the projection reports false because nothing was recomputed.
    MsrDataModel empty(u"SN", 0, false);
    empty.newContourInLastLayer(false);
    EXPECT_EQ(empty.layers().count(), 0);
    EXPECT_FALSE(empty.updateProjection());
}

TEST(MsrModelOperations, PointsBeforeAnyLeapCarryTheNoLeapIndex)
{
    auto m = newFieldModel();
    MsrLayer* layer = m->layers().addLayer(u"L");
    m->newPoly(*layer, false);
    m->addPoint(Ulv::Vec3(1, 2, 3), *layer);
    // The cast compares the 16 stored bits, so the check holds whether leapIndex() returns a
    // signed -1 or an unsigned 0xFFFF.
    EXPECT_EQ(static_cast<uint16_t>((*layer)[0][0].leapIndex()), 0xFFFFu);
}

// With a single plane the first layer's mode decides whether a later layer's dirty flag is looked
// at. In PlaneMode0 the flag on the second layer stays raised and the update returns false; in
// PlaneMode2 the update handles it and lowers the flag.
TEST(MsrModelOperations, SinglePlaneDirtyFlagOfALaterLayerCountsOnlyForKind2)
{
    for (int32_t kind : { PlaneMode0, PlaneMode2 }) {
        auto m = measured();
        m->setSinglePlane(true);
        m->layers()[0].setPlaneMode(kind);
        // This first update uses up whatever the switch to a single plane and the mode change
        // marked, so the flag raised below is the one thing left to react to.
        m->updateProjection();
        m->clearChanged();
        m->layers()[1].setProjectionDirty(true);
        const bool result = m->updateProjection();
        EXPECT_EQ(m->layers()[1].isProjectionDirty(), kind == PlaneMode0) << kind;
        if (kind == PlaneMode0) {
            EXPECT_FALSE(result);
        }
    }
    // A second projection with nothing dirty must return false and leave the model unchanged,
    // otherwise merely refreshing a view would count as an edit.
    auto quiet = measured();
    EXPECT_FALSE(quiet->updateProjection());
    EXPECT_FALSE(quiet->isChanged());
}

// The new layer copies the transformation and the vertical offset switch from the last layer, not
// the first. Its mode depends on the first: with PlaneMode0 there the new layer gets PlaneMode5,
// while with PlaneNone it takes the last layer's own mode, here PlaneMode0.
TEST(MsrModelOperations, NewLayerTakesTheLastLayersPlane)
{
    for (int32_t firstKind : { PlaneMode0, PlaneNone }) {
        auto m = measured();
        m->setSinglePlane(true);
        m->layers()[0].setPlaneMode(firstKind);
        // Three rows of rotation and shift: a quarter turn about z with a shift of (5, 6, 7). No
        // default plane looks like this, so a match can only come from copying.
        const Ulv::Trf3 plane(0, 1, 0, 5, -1, 0, 0, 6, 0, 0, 1, 7);
        m->layers()[1].setPlaneMode(PlaneMode0);
        m->layers()[1].setPlaneTransformation(plane);
        m->layers()[1].setApplyVerticalOffsetToPlane(true);
        MsrLayer* added = m->layers().addLayer(u"New");
        EXPECT_EQ(added->planeMode(), firstKind == PlaneNone ? PlaneMode0 : PlaneMode5);
        EXPECT_TRUE(added->hasTransform(plane));
        EXPECT_TRUE(added->applyVerticalOffsetToPlane());
        EXPECT_EQ(m->layers().find(u"New"), added);
        EXPECT_EQ(m->findLayer(u"New"), added);
        // A null name is a permitted argument of find() and matches no layer.
        EXPECT_EQ(m->layers().find(nullptr), nullptr);
    }
}

// The plane mode of the removed first layer passes to its successor: the second layer is set to
// PlaneMode5 below and reads PlaneMode1 once it has become the first. The layer behind it then
// takes over the transformation of the new first layer.
TEST(MsrModelOperations, RemovingTheFirstLayerReprojectsFromTheNext)
{
    auto m = measured();
    m->setSinglePlane(true);
    MsrLayer* third = m->layers().addLayer(u"Third");
    // This poly holds a contour but no measured points, so a new projection has nothing from which
    // to build the contour again.
    MsrPoly* drawn = m->newPoly(*third, true);
    auto* c = new Ulv::Contour();
    c->append(std::make_unique<Ulv::Elem_Line>(Ulv::Vec3(0, 0, 0), Ulv::Vec3(5, 0, 0)));
    drawn->setContour(c);
    // A plane of its own, which the projection of the new first layer replaces.
    third->setPlaneTransformation(Ulv::Trf3(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 50));
    m->layers()[0].setPlaneMode(PlaneMode1);
    m->layers()[1].setPlaneMode(PlaneMode5);
    // removeLayer() on the model answers an index out of range with false, whereas remove() on the
    // layer list, tried at the end with index 2 of 2 layers, throws.
    EXPECT_FALSE(m->removeLayer(7));
    EXPECT_TRUE(m->removeLayer(0));
    ASSERT_EQ(m->layers().count(), 2);
    EXPECT_EQ(m->layers()[0].planeMode(), PlaneMode1);
    EXPECT_EQ(m->layers()[1].planeMode(), PlaneMode5);
    EXPECT_TRUE(m->layers()[1].hasTransform(m->layers()[0].planeTransformation()));
    // Reprojection replaced the plane in which the contour was drawn, and the contour is dropped
    // with it instead of staying behind in the old plane.
    EXPECT_EQ(drawn->contour(), nullptr);
    EXPECT_THROW(m->layers().remove(2), Ulv::IndexOutOfBoundsException);
}

// Dimensions refer to layers and polys by index, so each insertion or removal has to shift or drop
// them. One dimension is followed through the steps; a wrong shift at any of them would carry into
// the next check.
TEST(MsrModelOperations, RemovingPolysAndLayersKeepsDimensionsInStep)
{
    auto m = measured();
    m->getDimList().append(std::make_unique<MsrDimLinear>(
        m.get(), 1, 1, 1, 1, Ulv::Vec2(0, 0), Ulv::Vec2(1, 0), Ulv::Vec2(1, 0), Ulv::Vec2(0, 5)));
    m->getDimList().append(std::make_unique<MsrDimLinear>(
        m.get(), 1, 0, 1, 0, Ulv::Vec2(0, 0), Ulv::Vec2(1, 0), Ulv::Vec2(1, 0), Ulv::Vec2(0, 5)));
    // Removing poly 0 of layer 1 drops the dimension attached to it and moves the other one from
    // poly 1 to poly 0.
    m->layers()[1].remove(0);
    ASSERT_EQ(m->getDimList().count(), 1);
    EXPECT_EQ(m->getDimList()[0].polyIdx1(), 0);
    m->layers()[1].insert(0, new MsrPoly());
    EXPECT_EQ(m->getDimList()[0].polyIdx1(), 1);
    // With both switches on, a layer inserted at 1 pushes the dimension from layer 1 to 2. With
    // both off, as in the next insertion, the stored index stays as it is although the layers have
    // moved.
    m->layers().insert(1, new MsrLayer(u"Between"), true, true);
    EXPECT_EQ(m->getDimList()[0].layIdx1(), 2);
    m->layers().insert(0, new MsrLayer(u"Front"), false, false);
    EXPECT_EQ(m->getDimList()[0].layIdx1(), 2);
    // Taking the front layer out undoes the insertion that left the indices alone, so index 2
    // names the measured layer again. take() hands the layer to the caller, here held by the
    // unique_ptr, and doesn't adjust dimensions. Removing layer 1 afterwards brings the index down
    // to 1.
    const std::unique_ptr<MsrLayer> front(m->layers().take(0));
    m->layers().remove(1);
    EXPECT_EQ(m->getDimList()[0].layIdx1(), 1);
    // Removing the first layer reprojects the others, and a polyline whose
    // contour is recomputed drops the dimensions that refer to it.
    m->removeLayer(0);
    EXPECT_EQ(m->getDimList().count(), 0);
}

// Looks for the layer whose plane is closest in direction to the given one. Shift plays no part,
// and neither does the side a plane faces: the second layer is turned over by 180 degrees about x
// and still counts as parallel.
TEST(MsrModelOperations, FindParallelLayer)
{
    auto m = measured();
    m->layers()[0].setPlaneTransformation(Ulv::Trf3(1, 0, 0, 5, 0, 1, 0, 0, 0, 0, 1, 9));
    m->layers()[1].setPlaneTransformation(Ulv::Trf3(1, 0, 0, 0, 0, -1, 0, 0, 0, 0, -1, 2));
    int32_t index = -1;
    EXPECT_TRUE(m->findParallelLayer(Ulv::Trf3(), index));
    EXPECT_EQ(index, 0); // both are horizontal: the earlier one wins
    // Tilted by 80 degrees (the first) and by 70 (the second): the nearer wins.
    const double a = 80.0 * 3.141592653589793 / 180.0;
    // 1.2217 is 70 degrees in radians. The nearer plane is given to the later layer, so the result
    // shows that the smaller angle decides and position in the list doesn't.
    m->layers()[1].setPlaneTransformation(
        Ulv::Trf3(1, 0, 0, 0, 0, std::cos(1.2217), -std::sin(1.2217), 0, 0, std::sin(1.2217), std::cos(1.2217), 0));
    m->layers()[0].setPlaneTransformation(
        Ulv::Trf3(1, 0, 0, 0, 0, std::cos(a), -std::sin(a), 0, 0, std::sin(a), std::cos(a), 0));
    EXPECT_TRUE(m->findParallelLayer(Ulv::Trf3(), index));
    EXPECT_EQ(index, 1);
    // A plane at right angles to both.
    index = -1;
    // The normal of this plane points along x, while both layers are tilted about x and have
    // normals without an x part. The angle is therefore 90 degrees to each, no layer qualifies,
    // and the index passed in is left untouched.
    EXPECT_FALSE(m->findParallelLayer(Ulv::Trf3(0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 0), index));
    EXPECT_EQ(index, -1);
}

// Starting a new poly finishes the previous one: with the current closed setting on, newPoly()
// sets the closed flag on the poly that was last until then.
TEST(MsrModelOperations, NewPolyClosesTheLastOne)
{
    auto m = measured();
    MsrLayer& layer = m->layers()[1];
    EXPECT_FALSE(layer[1].isClosed());
    m->setCurrentClosed(true);
    MsrPoly* p = m->newPoly(layer, false);
    EXPECT_TRUE(layer[1].isClosed());
    EXPECT_EQ(p->offsetDirByte(p->offsetDir()), 0);
    EXPECT_TRUE(m->closeLastPoly()); // the new one is empty but open
    // The call before has closed the poly, so there is nothing left to close and the result is
    // false.
    EXPECT_FALSE(m->closeLastPoly());
    EXPECT_TRUE(layer.removeEmptyLastPoly());
    // Closing and dropping an empty poly changes flags and the list, but must not count as a
    // modified contour.
    EXPECT_FALSE(m->hasModifiedContours());
}

// Setting a pen searches the list before appending. The unknown pen of radius 2.5 becomes entry 1
// and the empty last poly takes it at once. The pen set afterwards equals the one the field model
// started with, so entry 0 is selected again and the list stays at two.
TEST(MsrModelOperations, CurrentPenIsFoundOrAppended)
{
    auto m = newFieldModel();
    MsrLayer* layer = m->layers().addLayer(u"L");
    m->newPoly(*layer, false);
    const MsrPen other(2.5, 25, 0.5, 0, 0, true, u"Toucher", true, MsrPen::NoType);
    m->setCurrentPen(other);
    EXPECT_EQ(m->pens().count(), 2);
    EXPECT_EQ(m->penIndex(), 1);
    ASSERT_NE((*layer)[0].pen(), nullptr);
    EXPECT_DOUBLE_EQ((*layer)[0].pen()->rad(), 2.5);
    m->setCurrentPen(MsrPen(1.5, 20, 0.5, 0, 0, true, u"Scanner", true, MsrPen::NoType));
    EXPECT_EQ(m->pens().count(), 2);
    EXPECT_EQ(m->penIndex(), 0);
}

// ---- setters with undo: when a step is kept, and that undo and redo give
// the stored bytes of before and after.

struct UndoRow {
    const char* name;
    std::function<void(MsrDataModel&)> edit;
    // Whether the edit must leave exactly one undo step; false means that the stack stays empty.
    bool step;
};

class SetterUndo : public ::testing::TestWithParam<UndoRow> { };

// Stored bytes stand in for a comparison of the whole model, so a value that undo forgets to
// restore shows up without being named here. A failed store yields an empty array on both sides
// and is caught by the check that before and after differ.
TEST_P(SetterUndo, KeepsAStepExactlyWhenItChanges)
{
    auto m = measured();
    const QByteArray before = storeMsrDataModelToBytes(*m).valueOr({});
    GetParam().edit(*m);
    // A pending step would mean that the setter opened a step and neither kept nor discarded it,
    // and the next edit could then end up in it.
    EXPECT_EQ(m->undoStack().pending(), nullptr);
    EXPECT_EQ(m->undoStack().count(), GetParam().step ? 1 : 0);
    if (!GetParam().step)
        return;
    EXPECT_TRUE(m->isChanged());
    const QByteArray after = storeMsrDataModelToBytes(*m).valueOr({});
    EXPECT_NE(after, before);
    ASSERT_TRUE(m->undoStack().undo());
    EXPECT_EQ(storeMsrDataModelToBytes(*m).valueOr({}), before);
    ASSERT_TRUE(m->undoStack().redo());
    EXPECT_EQ(storeMsrDataModelToBytes(*m).valueOr({}), after);
}

// Rows without a step cover edits that find nothing to change: a colour or name equal to the
// present one, a compensation meant for an empty last poly when the last poly has points, and
// objects that belong to another model.
INSTANTIATE_TEST_SUITE_P(Table, SetterUndo,
    ::testing::Values(UndoRow { "CompensationOfAll", [](MsrDataModel& m) { m.setCompensation(1, true); }, true },
        UndoRow { "CompensationOfTheLastPolyOnly", [](MsrDataModel& m) { m.setCompensation(2, false); }, false },
        UndoRow { "LayerCompensation", [](MsrDataModel& m) { m.setLayerCompensation(m.layers()[1], 2); }, true },
        UndoRow { "PolyCompensation", [](MsrDataModel& m) { m.setPolyCompensation(m.layers()[0][1], 1); }, true },
        UndoRow { "Tolerance", [](MsrDataModel& m) { m.setTolerance(0.3); }, true },
        UndoRow { "LayerTolerance", [](MsrDataModel& m) { m.setLayerTolerance(m.layers()[0], 2.0); }, true },
        UndoRow { "PolyTolerance", [](MsrDataModel& m) { m.setPolyTolerance(m.layers()[1][0], 0.05); }, true },
        UndoRow { "ColourOfAll", [](MsrDataModel& m) { m.setColor(0xFF0000u); }, true },
        UndoRow { "SameColourOfAll", [](MsrDataModel& m) { m.setColor(0u); }, false },
        UndoRow { "LayerColour", [](MsrDataModel& m) { m.setLayerColor(m.layers()[1], 0x00FF00u); }, true },
        UndoRow { "PolyColour", [](MsrDataModel& m) { m.setPolyColor(m.layers()[1][1], 0x0000FFu); }, true },
        UndoRow { "ElemColour",
            [](MsrDataModel& m) {
                MsrPoly& p = m.layers()[0][0];
                // The element is named by an iterator into the contour, so the poly must have been
                // fitted already; measured() takes care of that.
                m.setElemColor(p, p.contour()->begin(), 0x00FFFFu);
            },
            true },
        UndoRow { "LayerOfAnotherModel",
            [](MsrDataModel& m) {
                // The other model lives until the lambda ends, so its layer and poly are valid
                // objects and are passed over because they aren't part of m.
                auto other = measured();
                m.setLayerColor(other->layers()[0], 0x00FF00u);
                m.setPolyTolerance(other->layers()[0][0], 0.1);
            },
            false },
        UndoRow { "Rename", [](MsrDataModel& m) { m.renameLayer(m.layers()[0], u"Island"); }, true },
        UndoRow { "RenameToTheSameName", [](MsrDataModel& m) { m.renameLayer(m.layers()[0], u"Top"); }, false },
        UndoRow { "NameAndColour", [](MsrDataModel& m) { m.setLayerNameAndColor(m.layers()[1], u"Back", 0x808080u); },
            true }),
    [](const ::testing::TestParamInfo<UndoRow>& row) { return std::string(row.param.name); });

// The value given becomes the default for later polys even when there is nothing to apply it to.
// It marks the model as changed but leaves no undo step, since undo covers the polys and layers
// that were edited.
TEST(MsrModelOperations, SettersOnAModelWithoutLayersStoreOnlyTheDefault)
{
    auto m = newFieldModel();
    m->setTolerance(0.2);
    m->setCompensation(2, true);
    m->setColor(0xFFu);
    EXPECT_DOUBLE_EQ(m->interpolationTolerance(), 0.2);
    EXPECT_EQ(m->offsetDirection(), 2);
    EXPECT_EQ(m->undoStack().count(), 0);
    EXPECT_TRUE(m->isChanged());
}

// With false as second argument the direction goes to the last poly if that is still empty. The
// poly before it has points and keeps OffsetNone, and no undo step is recorded.
TEST(MsrModelOperations, CompensationOfTheLastEmptyPolyOnly)
{
    auto m = measured();
    MsrPoly* p = m->newPoly(m->layers()[1], false);
    m->setCompensation(1, false);
    EXPECT_EQ(p->offsetDir(), MsrPoly::OffsetFirst);
    EXPECT_EQ(m->layers()[1][1].offsetDir(), MsrPoly::OffsetNone);
    EXPECT_EQ(m->undoStack().count(), 0);
}

// Asking for kNoColour on a poly is treated as a real edit: the poly reads back 0x81010101 and one
// undo step is recorded.
TEST(MsrModelOperations, UnsetColourAskedOfAPolyIsStoredAsItsOwn)
{
    auto m = measured();
    m->setPolyColor(m->layers()[0][0], MsrPoly::kNoColour);
    EXPECT_EQ(m->layers()[0][0].color(), 0x81010101u);
    EXPECT_EQ(m->undoStack().count(), 1);
}

// Unlike renameLayer(), which keeps no step for an unchanged name, the combined setter records one
// even when name and colour are both the present ones. Callers that want no empty step have to
// compare beforehand.
TEST(MsrModelOperations, NameAndColourRecordAStepEvenWithoutChange)
{
    auto m = measured();
    m->setLayerNameAndColor(m->layers()[0], u"Top", 0u);
    EXPECT_EQ(m->undoStack().count(), 1);
    m->renameLayer(m->layers()[0], u"Renamed");
    EXPECT_EQ(Ulv::compareWide(m->layers()[0].objectName(), u"Renamed"), 0);
    // One undo takes back the rename alone; the step of the combined setter stays below it on the
    // stack.
    m->undoStack().undo();
    EXPECT_EQ(Ulv::compareWide(m->layers()[0].objectName(), u"Top"), 0);
}

// A negative tolerance, NaN and infinity are turned down by all three setters without an
// exception, and no undo step remains.
TEST(MsrModelOperations, ToleranceThatTheFitRefusesChangesNothing)
{
    auto m = measured();
    const double before = m->layers()[0][0].interpTol();
    const Ulv::Contour* contour = m->layers()[0][0].contour();
    ASSERT_NE(contour, nullptr);
    for (const double refused : { -0.5, std::nan(""), HUGE_VAL }) {
        EXPECT_NO_THROW(m->setTolerance(refused));
        EXPECT_NO_THROW(m->setLayerTolerance(m->layers()[0], refused));
        EXPECT_NO_THROW(m->setPolyTolerance(m->layers()[0][0], refused));
    }
    // Exact comparison is intended here. The value must be the untouched one, and the unchanged
    // contour pointer shows that the earlier fit was kept, not rebuilt with the same result.
    EXPECT_EQ(m->layers()[0][0].interpTol(), before);
    EXPECT_EQ(m->layers()[0][0].contour(), contour);
    EXPECT_EQ(m->undoStack().count(), 0);
    // The default stays usable: a new polyline can still be made from it.
    EXPECT_NO_THROW(m->newPoly(m->layers()[0], true));
}

TEST(MsrModelOperations, LeapConnectChecksTheDefinition)
{
    auto m = measured();
    MsrPointList points;
    // With no definitions yet, index 0 is out of range and throws. An index that exists but comes
    // with too few points is an ordinary refusal and returns false.
    EXPECT_THROW(m->leapConnect(0, points), Ulv::IndexOutOfBoundsException);
    auto* def = new MsrLeapDef();
    m->leapDefs().append(def);
    // Appending the definition may itself count as a change, so the mark is cleared before the
    // refused call is observed.
    m->clearChanged();
    // Too few points: refused, nothing changes.
    EXPECT_FALSE(m->leapConnect(0, points));
    EXPECT_EQ(m->leapConnections().count(), 0);
    EXPECT_FALSE(m->isChanged());
}

// The scale stays at 100 both without points and for an extent of 3, so a tiny drawing doesn't
// push it higher. With points out to 3000 by 1000 it falls to 0.1.
TEST(MsrModelOperations, DimensionScale)
{
    auto m = newFieldModel();
    EXPECT_DOUBLE_EQ(m->dimensionScale(), 100.0);
    MsrLayer* layer = m->layers().addLayer(u"L");
    m->newPoly(*layer, false);
    m->addPoint(Ulv::Vec3(0, 0, 0), *layer);
    m->addPoint(Ulv::Vec3(3, 0, 0), *layer);
    EXPECT_DOUBLE_EQ(m->dimensionScale(), 100.0);
    m->addPoint(Ulv::Vec3(3000, 1000, 0), *layer);
    EXPECT_DOUBLE_EQ(m->dimensionScale(), 0.1);
}

// The lower z limit of -110 comes from the second layer. Switching on the machine origin stretches
// the box up to z = 0, which lies above both layers, so the option affects the extents as well as
// the drawing.
TEST(MsrModelOperations, ExtentsFollowTheSwitches)
{
    auto m = measured();
    MsrDisplay2::Options options;
    Ulv::Rect_Ax box;
    ASSERT_TRUE(m->getExtents(options, 0.1, box));
    EXPECT_NEAR(box.minCorner.z, -110.0, 1e-9);
    EXPECT_NEAR(box.maxCorner.x, 140.0, 1.6);
    options.displayMchOrigin = true;
    ASSERT_TRUE(m->getExtents(options, 0.1, box));
    EXPECT_DOUBLE_EQ(box.maxCorner.z, 0.0);
    MsrDataModel empty(u"SN", 0, false);
    // Without layers there is nothing to measure, and the false result tells the caller not to use
    // the box.
    EXPECT_FALSE(empty.getExtents(MsrDisplay2::Options(), 0.1, box));
}

TEST(MsrModelOperations, EveryChangeOfAPolylinesPointsMarksTheModelChanged)
{
    auto m = measured();
    MsrPoly& poly = m->layers()[0][0];
    ASSERT_GT(poly.count(), 1);
    // The edits share one poly and run in this order. It starts with 30 points and has 31 after
    // append, insert and remove, so the final clear still has points to drop. Put first, clear
    // would leave the removal without its original points.
    const std::vector<std::pair<const char*, std::function<void()>>> edits = {
        { "append", [&] { poly.append(Ulv::Vec3(1, 2, 0), -1); } },
        { "insert", [&] { poly.insert(0, Ulv::Vec3(3, 4, 0), -1); } },
        { "remove", [&] { poly.remove(0); } },
        { "clear", [&] { poly.clear(); } },
    };
    for (const auto& [name, edit] : edits) {
        m->clearModified();
        edit();
        EXPECT_TRUE(m->isModified()) << name;
    }
    // The poly is empty since the last edit, so clearing it again must not raise the mark.
    m->clearModified();
    poly.clear();
    EXPECT_FALSE(m->isModified()) << "clearing an empty polyline changes nothing";
}

// ---- whether an outline is closed, and who closed it

// The corners of a 500 x 400 top in plane z = -100, measured from its lower left corner.
const std::vector<Ulv::Vec3> kTopCorners { { 0, 0, -100 }, { 500, 0, -100 }, { 500, 400, -100 }, { 0, 400, -100 } };

// One way of measuring an outline and ending it, with the flags expected afterwards. Three
// different facts are kept apart: whether the outline is closed as a shape, whether its closed
// flag is set, and whether that flag came from the save.
struct ClosureRow {
    const char* name;
    // "Close Contours" of the measurement.
    bool closeContours;
    // Presses of the outline: the corners taken, the last one again on the first when set.
    std::size_t corners;
    bool backOnTheFirst;
    enum class Then { Nothing, ClosingPress, Save, SaveThenClosingPress } then;
    // True also for an outline whose last point lies on its first, even when the flag below is not
    // set.
    bool outlineClosed;
    bool flag;
    bool closedBySave;
    // The next run measures on into it (else a contour of its own).
    bool goesOn;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// row. Failures then show the name instead of raw bytes.
void PrintTo(const ClosureRow& row, std::ostream* out)
{
    *out << row.name;
}

class OutlineClosure : public ::testing::TestWithParam<ClosureRow> {
protected:
    // The outline of the row, fitted as the measuring page fits it after every press.
    std::unique_ptr<MsrDataModel> measure(const ClosureRow& row) const
    {
        auto m = newFieldModel();
        m->setCurrentClosed(row.closeContours);
        MsrLayer* layer = m->layers().addLayer(u"Top");
        layer->setPlaneMode(PlaneMode2);
        m->newPoly(*layer, false);
        for (std::size_t i = 0; i < row.corners; ++i) {
            m->addPoint(kTopCorners[i], *layer);
            m->updateProjection();
        }
        // The extra point equals corner 0 exactly, so an outline of four corners ends up with five
        // points.
        if (row.backOnTheFirst) {
            m->addPoint(kTopCorners[0], *layer);
            m->updateProjection();
        }
        return m;
    }
};

// Each row is checked twice, on the measured model and on the one loaded from its bytes, so a flag
// that is right in memory but lost or altered in storage fails under the second trace.
TEST_P(OutlineClosure, TellsTheTemplatersClosingFromTheSaves)
{
    const ClosureRow& row = GetParam();
    std::unique_ptr<MsrDataModel> m = measure(row);
    MsrLayer& layer = m->layers()[0];
    switch (row.then) {
    case ClosureRow::Then::Nothing:
        break;
    case ClosureRow::Then::ClosingPress:
        // "New contour": the save drops the empty contour it starts.
        m->newPoly(layer, false);
        EXPECT_TRUE(layer.removeEmptyLastPoly());
        break;
    case ClosureRow::Then::Save:
        (void)m->closeLastPolyForSave();
        break;
    case ClosureRow::Then::SaveThenClosingPress:
        (void)m->closeLastPolyForSave();
        // The press comes after the save has already closed the outline. It turns the save's
        // closing into the templater's own, so the closed-by-save mark must be gone although the
        // closed flag stays.
        m->newPoly(layer, false);
        EXPECT_TRUE(layer.removeEmptyLastPoly());
        break;
    }
    // Both paths with a press have removed the empty poly again, so the outline measured first is
    // the only one left to store.
    ASSERT_EQ(layer.count(), 1);
    // What the file holds, read back as the next run reads it.
    const Tqn::Result<QByteArray> bytes = storeMsrDataModelToBytes(*m);
    ASSERT_TRUE(bytes) << bytes.message().toStdString();
    Tqn::Result<std::unique_ptr<MsrDataModel>> back = loadMsrDataModelFromBytes(*bytes);
    ASSERT_TRUE(back) << back.message().toStdString();
    for (const MsrDataModel* model : { m.get(), back->get() }) {
        const MsrPoly& outline = model->layers()[0][0];
        SCOPED_TRACE(model == m.get() ? "as measured" : "as read back");
        EXPECT_EQ(outline.isOutlineClosed(), row.outlineClosed);
        EXPECT_EQ(outline.isClosed(), row.flag);
        EXPECT_EQ(outline.isClosedBySave(), row.closedBySave);
        // An outline that the templater closed is finished, and the next run starts a contour of
        // its own. Anything else is open to more points, which is why this is the opposite of
        // goesOn.
        EXPECT_EQ(outline.isClosedByTemplater(), !row.goesOn);
        ASSERT_NE(outline.contour(), nullptr);
        EXPECT_EQ(outline.contour()->isClosed(), row.outlineClosed);
    }
}

TEST_P(OutlineClosure, APointMeasuredIntoAnOutlineOnlyTheSaveClosedOpensItUntilItIsClosedAgain)
{
    const ClosureRow& row = GetParam();
    // Rows whose outline is finished, or that never save, don't apply. What remains are the open
    // chain with closing off and the half outline with closing on, both with three corners.
    if (!row.goesOn || row.then == ClosureRow::Then::Nothing)
        return;
    std::unique_ptr<MsrDataModel> m = measure(row);
    (void)m->closeLastPolyForSave();
    MsrLayer& layer = m->layers()[0];
    const int32_t before = layer[0].count();
    // The count goes from 3 to 4 in the same poly. Adding the point also takes back the closing
    // done by the save, so both flags read false until something closes the outline again.
    m->addPoint(Ulv::Vec3(-50, 200, -100), layer);
    m->updateProjection();
    ASSERT_EQ(layer.count(), 1);
    EXPECT_EQ(layer[0].count(), before + 1);
    EXPECT_FALSE(layer[0].isClosed());
    EXPECT_FALSE(layer[0].isClosedBySave());
    // Saved again half-way: closed by the save again, the new corner before the closing edge.
    EXPECT_EQ(m->closeLastPolyForSave(), row.closeContours);
    // With Close Contours off the save closes nothing and returns false, so the chain stays open
    // with its fourth point. With it on, the save closes the outline and marks it as its own once
    // more.
    EXPECT_EQ(layer[0].isClosedBySave(), row.closeContours);
    EXPECT_EQ(layer[0].isOutlineClosed(), row.closeContours);
}

// The last four values are outlineClosed, flag, closedBySave and goesOn. Coming back onto the
// first corner closes the shape without the flag when closing is off. With closing on, a save sets
// the flag on such an outline but not its own mark, because the templater had already brought it
// back to the start.
INSTANTIATE_TEST_SUITE_P(MsrModelOperations, OutlineClosure,
    testing::Values(
        // Close Contours off, as a new measurement starts.
        ClosureRow {
            "OffBackOnTheFirstCornerIsClosed", false, 4, true, ClosureRow::Then::Nothing, true, false, false, false },
        ClosureRow { "OffBackOnTheFirstCornerThenNewContourIsClosed", false, 4, true, ClosureRow::Then::ClosingPress,
            true, false, false, false },
        ClosureRow {
            "OffBackOnTheFirstCornerSavedIsClosed", false, 4, true, ClosureRow::Then::Save, true, false, false, false },
        ClosureRow { "OffOpenChainSavedGoesOn", false, 3, false, ClosureRow::Then::Save, false, false, false, true },
        // Close Contours on.
        ClosureRow { "OnBackOnTheFirstCornerSavedIsTheTemplaters", true, 4, true, ClosureRow::Then::Save, true, true,
            false, false },
        ClosureRow {
            "OnClosingPressIsTheTemplaters", true, 4, false, ClosureRow::Then::ClosingPress, true, true, false, false },
        ClosureRow { "OnHalfOutlineSavedGoesOn", true, 3, false, ClosureRow::Then::Save, true, true, true, true },
        ClosureRow { "OnHalfOutlineSavedThenClosedByAPressIsTheTemplaters", true, 3, false,
            ClosureRow::Then::SaveThenClosingPress, true, true, false, false }),
    [](const testing::TestParamInfo<ClosureRow>& row) { return std::string(row.param.name); });

// The file names the polylines only a save closed; a name that is no closed polyline of the
// file (written for one that was open, as no save writes it) is passed over.
TEST(MsrModelOperations, AClosedBySaveMarkOnAnOpenPolylineIsPassedOver)
{
    auto m = newFieldModel();
    MsrLayer* layer = m->layers().addLayer(u"Top");
    layer->setPlaneMode(PlaneMode2);
    // The second outline is the first one moved by 800 in x, far enough that the two don't touch.
    for (int k = 0; k < 2; ++k) {
        m->newPoly(*layer, false);
        for (int i = 0; i < 3; ++i)
            m->addPoint(kTopCorners[std::size_t(i)] + Ulv::Vec3(k * 800.0, 0, 0), *layer);
    }
    m->updateProjection();
    (*layer)[0].setClosed(true);
    (*layer)[0].setClosedBySave(true);
    (*layer)[1].setClosedBySave(true);
    const Tqn::Result<QByteArray> bytes = storeMsrDataModelToBytes(*m);
    ASSERT_TRUE(bytes) << bytes.message().toStdString();
    Tqn::Result<std::unique_ptr<MsrDataModel>> back = loadMsrDataModelFromBytes(*bytes);
    ASSERT_TRUE(back) << back.message().toStdString();
    const MsrLayer& read = (*back)->layers()[0];
    ASSERT_EQ(read.count(), 2);
    EXPECT_TRUE(read[0].isClosedBySave());
    // The second poly carried the mark without being closed. Reading must neither keep the mark
    // nor take it as a reason to close the poly.
    EXPECT_FALSE(read[1].isClosedBySave());
    EXPECT_FALSE(read[1].isClosed());
}

// The mark as the archive holds it, changed in the stored file: the archive's plain text from
// "<closedBySave" to its end tag replaced by the given element, padded with spaces inside it to the
// same length, and scrambled again in place.
QByteArray withClosedBySaveMark(QByteArray stored, const std::string& element)
{
    // Scrambling starts at the beginning of the archive, so the opening tag scrambled on its own
    // gives the bytes the archive starts with. Searching for them finds the archive within the
    // stored stream.
    std::string probe = "<sketchList";
    MsrXmlArchive::scramble(probe.data(), probe.size());
    const qsizetype start = stored.indexOf(QByteArray::fromStdString(probe));
    if (start < 0)
        return {};
    std::string plain(stored.constData() + start, static_cast<size_t>(stored.size() - start));
    // Scrambling twice gives the plain text back, so the same call serves to read it. The copy
    // runs to the end of the stream, and any bytes behind the archive are of no concern because
    // only the mark is replaced.
    MsrXmlArchive::scramble(plain.data(), plain.size());
    const size_t from = plain.find("<closedBySave");
    const std::string endTag = "</closedBySave>";
    const size_t to = plain.find(endTag, from);
    if (from == std::string::npos || to == std::string::npos)
        return {};
    const size_t length = to + endTag.size() - from;
    std::string replaced = element;
    // Too long an element would overrun the bytes behind the mark. One shorter than the end tag
    // would make the subtraction on the next line wrap, since the sizes are unsigned.
    if (replaced.size() > length || replaced.size() < endTag.size())
        return {};
    // The spaces go in front of the end tag, so the element stays well formed and nothing behind
    // it moves. A mark of 137 characters and an element of 84, for example, need 53 spaces.
    replaced.insert(replaced.size() - endTag.size(), length - replaced.size(), ' ');
    // Stored byte XOR plain byte leaves the scrambling value of that position, and XOR with the
    // new character scrambles it in place. The rest of the archive keeps its bytes.
    for (size_t i = 0; i < length; ++i)
        stored[start + qsizetype(from + i)] = char(stored[start + qsizetype(from + i)] ^ plain[from + i] ^ replaced[i]);
    return stored;
}

struct DamagedMarkRow {
    const char* name;
    // The mark of the file: four closed outlines of one layer, each marked as written.
    const char* element;
    // Expected mark by poly index after loading; a poly that the element doesn't name reads false.
    std::vector<bool> closedBySave;
};

void PrintTo(const DamagedMarkRow& row, std::ostream* os)
{
    *os << row.name;
}

class DamagedClosedBySaveMark : public testing::TestWithParam<DamagedMarkRow> { };

// The mark only helps a later run go on with an outline: a damaged entry of it is passed over and
// the measurement reads, with every other entry; a number that is no index of the file names no
// polyline, however it would wrap.
TEST_P(DamagedClosedBySaveMark, IsPassedOverAndTheMeasurementReads)
{
    const DamagedMarkRow& row = GetParam();
    auto m = newFieldModel();
    MsrLayer* layer = m->layers().addLayer(u"Top");
    layer->setPlaneMode(PlaneMode2);
    for (int k = 0; k < 4; ++k) {
        m->newPoly(*layer, false);
        for (int i = 0; i < 3; ++i)
            m->addPoint(kTopCorners[std::size_t(i)] + Ulv::Vec3(k * 800.0, 0, 0), *layer);
    }
    m->updateProjection();
    for (int k = 0; k < 4; ++k) {
        (*layer)[k].setClosed(true);
        (*layer)[k].setClosedBySave(true);
    }
    // Stored without compression, so that the archive stands in the stream as it is kept.
    MsrDataDef types;
    std::string why;
    const std::optional<QByteArray> bytes = Ulv::saveMainBytes(types, *m, &why, false);
    ASSERT_TRUE(bytes) << why;
    const QByteArray damaged = withClosedBySaveMark(*bytes, row.element);
    ASSERT_FALSE(damaged.isEmpty()) << "the mark was not found or the row's element is too long";
    Tqn::Result<std::unique_ptr<MsrDataModel>> back = loadMsrDataModelFromBytes(damaged);
    ASSERT_TRUE(back) << back.message().toStdString();
    const MsrLayer& read = (*back)->layers()[0];
    ASSERT_EQ(read.count(), 4);
    for (int32_t k = 0; k < 4; ++k) {
        // The closed flag is stored apart from the mark, so all four outlines stay closed whatever
        // happens to the mark.
        EXPECT_TRUE(read[k].isClosed()) << k;
        EXPECT_EQ(read[k].isClosedBySave(), row.closedBySave[std::size_t(k)]) << k;
    }
}

// The damaged rows, apart from the newer kind, also name poly 1 correctly, and that entry must
// still count. 4294967296 is 2 to the power of 32 and becomes 0 when cut to 32 bits, so careless
// parsing would mark poly 0, or poly 2 where the layer is damaged. In the last row minVersion
// makes the reader pass over the whole element, including its valid entry.
INSTANTIATE_TEST_SUITE_P(Rows, DamagedClosedBySaveMark,
    testing::Values(DamagedMarkRow { "AsWritten",
                        "<closedBySave><poly layer=\"0\" index=\"0\"/><poly layer=\"0\" index=\"1\"/><poly "
                        "layer=\"0\" index=\"2\"/><poly layer=\"0\" index=\"3\"/></closedBySave>",
                        { true, true, true, true } },
        DamagedMarkRow { "ALetterForTheLayer",
            "<closedBySave><poly layer=\"x\" index=\"0\"/><poly layer=\"0\" index=\"1\"/></closedBySave>",
            { false, true, false, false } },
        DamagedMarkRow { "AnIndexBeyond32BitsThatWouldWrapToTheFirst",
            "<closedBySave><poly layer=\"0\" index=\"4294967296\"/><poly layer=\"0\" index=\"1\"/></closedBySave>",
            { false, true, false, false } },
        DamagedMarkRow { "ALayerBeyond32BitsThatWouldWrapToTheFirst",
            "<closedBySave><poly layer=\"4294967296\" index=\"2\"/><poly layer=\"0\" index=\"1\"/></closedBySave>",
            { false, true, false, false } },
        DamagedMarkRow { "ANegativeIndex",
            "<closedBySave><poly layer=\"0\" index=\"-1\"/><poly layer=\"0\" index=\"1\"/></closedBySave>",
            { false, true, false, false } },
        DamagedMarkRow { "AnIndexWithTextAfterIt",
            "<closedBySave><poly layer=\"0\" index=\"2x\"/><poly layer=\"0\" index=\"1\"/></closedBySave>",
            { false, true, false, false } },
        DamagedMarkRow { "AnIndexBeyondTheLayer",
            "<closedBySave><poly layer=\"0\" index=\"4\"/><poly layer=\"0\" index=\"1\"/></closedBySave>",
            { false, true, false, false } },
        DamagedMarkRow { "AMarkOfANewerKind",
            "<closedBySave minVersion=\"1\"><poly layer=\"0\" index=\"0\"/></closedBySave>",
            { false, false, false, false } }),
    [](const testing::TestParamInfo<DamagedMarkRow>& row) { return std::string(row.param.name); });

TEST(MsrModelOperations, ASinglePointClosesNoOutline)
{
    auto m = newFieldModel();
    m->setCurrentClosed(true);
    MsrLayer* layer = m->layers().addLayer(u"Mark");
    layer->setPlaneMode(PlaneMode2);
    m->newPoly(*layer, false);
    m->addPoint(Ulv::Vec3(10, 20, -100), *layer);
    m->updateProjection();
    const MsrPoly& mark = (*layer)[0];
    ASSERT_NE(mark.contour(), nullptr);
    // Its fit is a line of no length, which ends where it starts.
    EXPECT_TRUE(mark.contour()->isClosed());
    // A closed contour alone is therefore not enough to call an outline closed: a point mark must
    // not be taken for a finished outline, even with Close Contours on.
    EXPECT_FALSE(mark.isOutlineClosed());
    EXPECT_FALSE(mark.isClosedByTemplater());
}

// A file stored before the save said which outlines it closed ("Close Contours" on: an outline
// closed by a closing press, a sink whose last corner came back onto its first, three corners
// closed by the save): it reads as it always did, and every flag counts as the templater's.
TEST(MsrModelOperations, AnOlderFileReadsEveryClosedFlagAsTheTemplaters)
{
    // A stored sample is read here because the present save writes the mark, so a model built in
    // the test couldn't show how a file without it is read.
    Tqn::Result<std::unique_ptr<MsrDataModel>> read
        = loadMsrDataModel(QFileInfo(QStringLiteral(TQN_TEST_DATA_DIR "/closure/closed-flags.tqn8")));
    ASSERT_TRUE(read) << read.message().toStdString();
    ASSERT_EQ((*read)->layers().count(), 1);
    const MsrLayer& top = (*read)->layers()[0];
    ASSERT_EQ(top.count(), 3);
    for (int32_t k = 0; k < top.count(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_TRUE(top[k].isClosed());
        EXPECT_FALSE(top[k].isClosedBySave());
        EXPECT_TRUE(top[k].isOutlineClosed());
        EXPECT_TRUE(top[k].isClosedByTemplater());
    }
    // The point counts confirm that the flags belong to the expected outlines: four corners closed
    // by a press, five points where the last repeats the first, and three corners closed by the
    // save.
    EXPECT_EQ(top[0].count(), 4);
    EXPECT_EQ(top[1].count(), 5);
    EXPECT_EQ(top[2].count(), 3);
}

} // namespace msr_model_operations_test
} // namespace
