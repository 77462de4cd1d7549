/*
 * Exercises how a selection list reacts to picks on a drawing model. A test builds picks with
 * element() or whole(), passes them to addOrRemove(), then reads back the contour, dimension and
 * raw lists. Adding a pick that is already selected removes it, complete sets of parts merge into
 * one pick of the larger kind, and removing a part splits that pick again. The picks point into
 * the model that SetUp() builds, so the indices used in the tests follow its layout.
 */
#include <gtest/gtest.h>

#include "DrawingSamples.h"
#include "base/Exceptions.h"
#include "drawing/SelectionModel.h"
#include "measurement/MsrDim.h"
#include "measurement/MsrPick.h"

namespace {
namespace selection_model_test {

using namespace FieldDrawing;

using namespace DrawingTest;
using TqnSD::MsrAbstractPickResult;
using TqnSD::MsrPickContResult;
using TqnSD::MsrPickDimResult;
using TqnSD::MsrPickResult;

// Layer 0: a square (poly 0) and a two-line path (poly 1); layer 1: a square; two dimensions.
class Selection : public ::testing::Test {
protected:
    // Builds the layout the tests count on: the square has four sides, the path two, and the
    // dimensions differ only in their text height, 20 and 21.
    void SetUp() override
    {
        model = newModel();
        TqnSD::MsrLayer& l0 = addLayer(*model, u"A");
        addPoly(*model, l0, square(0, 0, 100));
        Elems path;
        path.push_back(line(200, 0, 300, 0));
        path.push_back(line(300, 0, 300, 50));
        addPoly(*model, l0, std::move(path));
        TqnSD::MsrLayer& l1 = addLayer(*model, u"B");
        addPoly(*model, l1, square(0, 200, 50));
        for (int i = 0; i < 2; ++i)
            model->getDimList().append(std::make_unique<TqnSD::MsrDimLinear>(
                model.get(), 0, 0, 0, 0, Ulv::Vec2(0, 0), Ulv::Vec2(100, 0), Ulv::Vec2(1, 0), Ulv::Vec2(50, 20.0 + i)));
    }
    // Steps the contour iterator index times from its start, so layer and poly must exist and
    // index must lie within that contour.
    MsrPickContResult element(int32_t layer, int32_t poly, int32_t index)
    {
        auto it = model->layers()[layer][poly].contour()->begin();
        for (int32_t i = 0; i < index; ++i)
            it.next();
        MsrPickContResult p(model.get(), layer, poly, it);
        p.setKind(MsrAbstractPickResult::ElementKind);
        return p;
    }
    // Builds a pick without an element position. Layer and poly stay -1 for a pick of the entire
    // model, which carries the model itself instead.
    MsrPickContResult whole(int32_t kind, int32_t layer = -1, int32_t poly = -1)
    {
        MsrPickContResult p(model.get(), layer, poly, MsrPickContResult::Position());
        p.setKind(kind);
        if (kind == MsrAbstractPickResult::ModelKind)
            p.setModel(model.get());
        return p;
    }
    // Keeps list order, so one comparison checks both the number of contour picks and their
    // sequence.
    std::vector<int32_t> kinds() const
    {
        std::vector<int32_t> out;
        for (int32_t i = 0; i < sel.contCount(); ++i)
            out.push_back(sel.getCont(i).kind());
        return out;
    }
    // Declared before sel, so the selection is destroyed first, while the model its picks refer to
    // still exists.
    std::unique_ptr<TqnSD::MsrDataModel> model;
    SelectionModel sel;
};

TEST_F(Selection, AllElementsOfAContourMergeIntoOneContourPickAndSplitAgain)
{
    // The fourth side completes the square, and four element picks become one contour pick.
    for (int i = 0; i < 4; ++i)
        sel.addOrRemove(element(0, 0, i));
    ASSERT_EQ(sel.contCount(), 1);
    EXPECT_EQ(sel.getCont(0).kind(), MsrAbstractPickResult::PolyKind);
    EXPECT_EQ(sel.getCont(0).polyIndex(), 0);
    // Taking side 2 out of the merged contour leaves sides 0, 1 and 3 as separate element picks.
    sel.addOrRemove(element(0, 0, 2));
    EXPECT_EQ(kinds(), (std::vector<int32_t> { 2, 2, 2 }));
    // Descending element order, so commands remove the later ones first.
    const auto elems = sel.selectedElements(0, 0);
    ASSERT_EQ(elems.size(), 3);
    EXPECT_EQ(elems[0]->id(), 4);
    EXPECT_EQ(elems[2]->id(), 1);
}

TEST_F(Selection, MergesUpToTheLayerAndToAllWithEveryDimension)
{
    // These two polys are the full content of layer 0, so the second one turns both into a layer
    // pick.
    sel.addOrRemove(whole(MsrAbstractPickResult::PolyKind, 0, 0));
    sel.addOrRemove(whole(MsrAbstractPickResult::PolyKind, 0, 1));
    ASSERT_EQ(kinds(), (std::vector<int32_t> { MsrAbstractPickResult::LayerKind }));
    sel.addOrRemove(MsrPickDimResult(model.get(), 0, -1));
    sel.addOrRemove(MsrPickDimResult(model.get(), 1, -1));
    // Layer 1 was the last part not selected. The single model pick now covers the dimensions too,
    // which is why their own list is empty.
    sel.addOrRemove(whole(MsrAbstractPickResult::LayerKind, 1));
    EXPECT_EQ(kinds(), (std::vector<int32_t> { MsrAbstractPickResult::ModelKind }));
    EXPECT_EQ(sel.dimCount(), 0);
}

TEST_F(Selection, SelectAllTwiceEmptiesAndARawPointReplacesIt)
{
    sel.addOrRemove(whole(MsrAbstractPickResult::ModelKind));
    EXPECT_EQ(sel.contCount(), 1);
    sel.addOrRemove(whole(MsrAbstractPickResult::ModelKind));
    EXPECT_EQ(sel.contCount(), 0);
    sel.addOrRemove(whole(MsrAbstractPickResult::ModelKind));
    sel.addOrRemove(MsrPickResult(model.get(), 0, 0, 0));
    EXPECT_EQ(sel.contCount(), 0);
    EXPECT_EQ(sel.rawCount(), 1);
}

// One removal splits three levels at once. Layer 0 and its poly 0 are still listed although only
// partly selected, since they hold selected parts.
TEST_F(Selection, AnElementOfEverythingLeavesEveryOtherPartSelected)
{
    sel.addOrRemove(whole(MsrAbstractPickResult::ModelKind));
    sel.addOrRemove(element(0, 0, 1));
    // Layer 1, poly 1 of layer 0, three elements of the square, both dimensions.
    EXPECT_EQ(sel.selectedLayers(), (QList<int32_t> { 1, 0 }));
    EXPECT_EQ(sel.selectedObjects(0), (QList<int32_t> { 1, 0 }));
    EXPECT_EQ(sel.selectedElements(0, 0).size(), 3);
    EXPECT_EQ(sel.selectedDims(), (QList<int32_t> { 1, 0 }));
}

TEST_F(Selection, ADimensionOfEverythingIsRemovedAndTheRestStays)
{
    sel.addOrRemove(whole(MsrAbstractPickResult::ModelKind));
    sel.addOrRemove(MsrPickDimResult(model.get(), 1, -1));
    EXPECT_EQ(sel.selectedDims(), (QList<int32_t> { 0 }));
    // Both layers come back as layer picks, not as their polys or elements.
    EXPECT_EQ(kinds(), (std::vector<int32_t> { 4, 4 }));
}

// Indices 3, 5 and 7 lie beyond the two dimensions of the model; the list orders and toggles them
// by number alone.
TEST_F(Selection, DimensionPicksKeepDescendingOrder)
{
    for (int32_t d : { 3, 7, 5 })
        sel.addOrRemove(MsrPickDimResult(model.get(), d, -1));
    EXPECT_EQ(sel.selectedDims(), (QList<int32_t> { 7, 5, 3 }));
    sel.addOrRemove(MsrPickDimResult(model.get(), 5, -1));
    EXPECT_EQ(sel.selectedDims(), (QList<int32_t> { 7, 3 }));
}

TEST_F(Selection, PointPicksAtOnePlaceToggleEachOtherAndStayBesideTheirElement)
{
    // Same contour position as the element pick but another kind, so it counts as a separate
    // entry, and removing it leaves the element selected.
    MsrPickContResult point = element(0, 0, 1);
    point.setKind(MsrAbstractPickResult::EndPointKind);
    sel.addOrRemove(element(0, 0, 1));
    sel.addOrRemove(point);
    EXPECT_EQ(sel.contCount(), 2);
    sel.addOrRemove(point);
    EXPECT_EQ(kinds(), (std::vector<int32_t> { 2 }));
}

TEST_F(Selection, RawPicksToggleAndClearTheOtherLists)
{
    sel.addOrRemove(element(0, 0, 0));
    // The first raw pick drops the element selected before it. Points 2 and 3 then coexist because
    // raw picks are told apart by their point index.
    sel.addOrRemove(MsrPickResult(model.get(), 0, 0, 2));
    sel.addOrRemove(MsrPickResult(model.get(), 0, 0, 3));
    EXPECT_EQ(sel.contCount(), 0);
    EXPECT_EQ(sel.rawCount(), 2);
    sel.addOrRemove(MsrPickResult(model.get(), 0, 0, 2));
    ASSERT_EQ(sel.rawCount(), 1);
    EXPECT_EQ(sel.getRaw(0).pointIndex(), 3);
    // The exclusion works in the other direction as well: a dimension pick drops the raw ones.
    sel.addOrRemove(MsrPickDimResult(model.get(), 0, -1));
    EXPECT_EQ(sel.rawCount(), 0);
}

TEST_F(Selection, ErrorsNameTheOperationAndKeepTheLists)
{
    sel.addOrRemove(element(0, 0, 0));
    try {
        (void)sel.getCont(1);
        FAIL() << "no exception";
    }
    catch (const Ulv::IndexOutOfBoundsException& e) {
        EXPECT_STREQ(e.what(), "SelectionModel::getCont const");
    }
    EXPECT_THROW((void)sel.getRaw(0), Ulv::IndexOutOfBoundsException);
    EXPECT_THROW((void)sel.getDim(-1), Ulv::IndexOutOfBoundsException);
    // No kind was ever set on this pick, and addOrRemove() refuses it.
    MsrPickContResult unset;
    try {
        sel.addOrRemove(unset);
        FAIL() << "no exception";
    }
    catch (const Ulv::IllegalStateException& e) {
        EXPECT_STREQ(e.what(), "SelectionModel::addOrRemove");
    }
    // A contour pick that names no poly cannot be merged: the selection stays as it was.
    sel.addOrRemove(element(0, 0, 1));
    sel.addOrRemove(element(0, 0, 2));
    MsrPickContResult broken = element(0, 0, 3);
    // Layer 0 has only polys 0 and 1, so poly 9 cannot be looked up. The three sides already
    // selected must survive the exception.
    MsrPickContResult stray(model.get(), 0, 9, MsrPickContResult::Position());
    stray.setKind(MsrAbstractPickResult::ElementKind);
    EXPECT_THROW(sel.addOrRemove(stray), std::logic_error);
    EXPECT_EQ(sel.contCount(), 3);
    // Side 3 still completes the square afterwards, which shows the failed call left the list
    // usable for merging.
    sel.addOrRemove(broken);
    EXPECT_EQ(kinds(), (std::vector<int32_t> { 3 }));
}

} // namespace selection_model_test
} // namespace
