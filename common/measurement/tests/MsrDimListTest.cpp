// Editing the dimension list: undoable add and remove, the renumbering after
// layer and polyline removals, picking, the arrows-inside answer and the
// angle dimension built from two arms.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "base/Exceptions.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrDim.h"
#include "measurement/MsrDimParam.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPoly.h"
#include "measurement/MsrUndo.h"

namespace {
namespace msr_dim_list_test {

using namespace TqnSD;
using Ulv::Vec2;

// Five layers of five polylines each; polyline 0 of layer 0 spans 300 mm, so
// that the model's dimension scale is 1.
std::unique_ptr<MsrDataModel> modelOf(int layers = 5, int polys = 5)
{
    auto m = std::make_unique<MsrDataModel>(u"SN-1", 1700000000, false);
    for (int l = 0; l < layers; ++l) {
        auto* layer = new MsrLayer(u"L");
        for (int p = 0; p < polys; ++p) {
            auto* poly = new MsrPoly;
            // The qualified call names the point list's own append, whatever MsrPoly declares
            // under that name.
            poly->MsrPointList::append(Ulv::Vec3(0, 0, 0), -1);
            poly->MsrPointList::append(Ulv::Vec3(l == 0 && p == 0 ? 300 : 10, 0, 0), -1);
            layer->append(poly);
        }
        m->layers().insert(l, layer);
    }
    m->getDimList().setModel(m.get());
    // Comes last, so that a test which later finds the model changed knows that its own step did
    // it.
    m->clearChanged();
    return m;
}

// Builds a horizontal dimension at height y with its text 20 above the middle. The four indices
// name the layer and polyline of the first point, then those of the second. The model may be null,
// which the tests of missing models use.
std::unique_ptr<MsrDimLinear> linear(
    MsrDataModel* m, int l1, int p1, int l2, int p2, double length = 100.0, double y = 0.0)
{
    return std::make_unique<MsrDimLinear>(
        m, l1, p1, l2, p2, Vec2(0, y), Vec2(length, y), Vec2(1, 0, true), Vec2(length / 2, y + 20));
}

struct Refs {
    int l1, p1, l2, p2;
};

// Copies the references out, so that the comparison covers the order of the dimensions as well as
// their indices.
std::vector<Refs> refsOf(const MsrDimList& list)
{
    std::vector<Refs> out;
    for (int i = 0; i < list.count(); ++i)
        out.push_back({ list[i].layIdx1(), list[i].polyIdx1(), list[i].layIdx2(), list[i].polyIdx2() });
    return out;
}

void expectRefs(const MsrDimList& list, const std::vector<Refs>& want)
{
    const std::vector<Refs> got = refsOf(list);
    // The sizes must agree before the loop indexes both vectors; a mismatch ends the helper here.
    ASSERT_EQ(want.size(), got.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(want[i].l1, got[i].l1) << i;
        EXPECT_EQ(want[i].p1, got[i].p1) << i;
        EXPECT_EQ(want[i].l2, got[i].l2) << i;
        EXPECT_EQ(want[i].p2, got[i].p2) << i;
    }
}

TEST(MsrDimListEdit, AddCopiesInsideOneUndoStep)
{
    auto m = modelOf();
    MsrDimList& list = m->getDimList();
    auto dim = linear(m.get(), 0, 0, 0, 1);
    // The list stores a copy, so dim still belongs to the test and its address must differ from
    // that of the stored dimension.
    list.add(*dim);
    EXPECT_EQ(1, m->getDimList().count());
    EXPECT_NE(dim.get(), &m->getDimList()[0]);
    EXPECT_EQ(1, m->undoStack().count());
    EXPECT_TRUE(m->isChanged());
    ASSERT_TRUE(m->undoStack().undo());
    // The list is fetched from the model again after undo and redo, so the check reads what the
    // model holds at that moment.
    EXPECT_EQ(0, m->getDimList().count());
    ASSERT_TRUE(m->undoStack().redo());
    EXPECT_EQ(1, m->getDimList().count());
}

TEST(MsrDimListEdit, AddOfAnotherModelsDimensionThrowsWithoutAStep)
{
    auto m = modelOf();
    auto other = modelOf();
    // The dimension carries a pointer to the other model, and that pointer is what add compares.
    auto dim = linear(other.get(), 0, 0, 0, 1);
    try {
        m->getDimList().add(*dim);
        FAIL();
    }
    catch (const Ulv::IllegalStateException& e) {
        EXPECT_STREQ("MsrDimList::add", e.what());
    }
    // Without a model the failure comes from the dimension's own getModel, before the list can
    // compare anything, hence the different type and message.
    auto orphan = linear(nullptr, 0, 0, 0, 1);
    try {
        m->getDimList().add(*orphan);
        FAIL();
    }
    catch (const Ulv::NullPointerException& e) {
        EXPECT_STREQ("MsrDim::getModel()", e.what());
    }
    // Both refusals must come before the first side effect: no undo step, no entry and no changed
    // mark may remain.
    EXPECT_EQ(0, m->undoStack().count());
    EXPECT_EQ(0, m->getDimList().count());
    EXPECT_FALSE(m->isChanged());
}

TEST(MsrDimListEdit, RemoveIsOneStepThatUndoRestores)
{
    auto m = modelOf();
    // append puts the dimension in without an undo step, so the single step counted further down
    // belongs to remove.
    m->getDimList().append(linear(m.get(), 0, 0, 0, 1));
    try {
        // With one dimension in the list, 1 is the first index past the end. The refused call must
        // not open a step.
        m->getDimList().remove(1);
        FAIL();
    }
    catch (const Ulv::IndexOutOfBoundsException& e) {
        EXPECT_STREQ("MsrDimList::remove", e.what());
    }
    EXPECT_EQ(0, m->undoStack().count());
    m->getDimList().remove(0);
    EXPECT_EQ(0, m->getDimList().count());
    EXPECT_EQ(1, m->undoStack().count());
    ASSERT_TRUE(m->undoStack().undo());
    EXPECT_EQ(1, m->getDimList().count());
    EXPECT_THROW(m->getDimList().removeImmediate(1), Ulv::IndexOutOfBoundsException);
}

TEST(MsrDimListEdit, ClearMarksTheModelOnlyWhenSomethingWent)
{
    auto m = modelOf();
    m->getDimList().clear();
    EXPECT_FALSE(m->isChanged());
    // append does not mark the model as changed, so the mark found at the end comes from clear.
    m->getDimList().append(linear(m.get(), 0, 0, 0, 1));
    m->getDimList().clear();
    EXPECT_EQ(0, m->getDimList().count());
    EXPECT_TRUE(m->isChanged());
}

TEST(MsrDimListRenumber, LayerRemovedDropsItsDimensionsAndShiftsHigherLayers)
{
    auto m = modelOf();
    MsrDimList& list = m->getDimList();
    list.append(linear(m.get(), 1, 0, 3, 2));
    list.append(linear(m.get(), 0, 1, 2, 0));
    list.append(linear(m.get(), 4, 4, 0, 0));
    // Of the three, (0, 1, 2, 0) refers to the removed layer and goes. Layer 3 becomes 2 and layer
    // 4 becomes 3, while layers below 2 and the polyline indices keep their numbers.
    list.layerRemoved(2);
    expectRefs(list, { { 1, 0, 2, 2 }, { 3, 4, 0, 0 } });
    EXPECT_TRUE(m->isChanged());
}

TEST(MsrDimListRenumber, PolyRemovedDropsAndShiftsOnlyItsLayer)
{
    auto m = modelOf();
    MsrDimList& list = m->getDimList();
    list.append(linear(m.get(), 0, 0, 0, 0));
    list.append(linear(m.get(), 0, 1, 1, 1));
    list.append(linear(m.get(), 0, 4, 1, 4));
    list.append(linear(m.get(), 1, 2, 1, 3));
    // One end on the removed polyline is enough to drop the second dimension. In the third,
    // polyline 4 of layer 0 becomes 3, but polyline 4 of layer 1 stays, since the numbering
    // belongs to a single layer.
    list.polyRemoved(0, 1);
    expectRefs(list, { { 0, 0, 0, 0 }, { 0, 3, 1, 4 }, { 1, 2, 1, 3 } });
}

TEST(MsrDimListRenumber, RemoveForPolyAndTransformLayer)
{
    auto m = modelOf();
    MsrDimList& list = m->getDimList();
    list.append(linear(m.get(), 0, 0, 0, 1));
    list.append(linear(m.get(), 2, 2, 0, 0));
    list.append(linear(m.get(), 3, 3, 3, 3));
    // Drops a dimension whichever end names the polyline: the first entry by its first end, the
    // second by its second. The remaining indices are not renumbered.
    list.removeForPoly(0, 0);
    expectRefs(list, { { 3, 3, 3, 3 } });

    auto own = linear(m.get(), 4, 4, 4, 4);
    own->setOwnTransform(Ulv::Trf3());
    list.append(std::move(own));
    list.append(linear(m.get(), 1, 0, 1, 0));
    // The matrix shifts by (5, 7). The dimension on layer 1 moves, the one on layer 3 stays, and
    // the one with its own transform leaves the list although it refers to layer 4.
    list.transformLayer(1, Ulv::Trf2(1, 0, 5, 0, 1, 7));
    expectRefs(list, { { 3, 3, 3, 3 }, { 1, 0, 1, 0 } });
    const auto& moved = static_cast<const MsrDimLinear&>(list[1]);
    EXPECT_NEAR(5.0, moved.geometry().p1.x, 1e-12);
    EXPECT_NEAR(7.0, moved.geometry().p1.y, 1e-12);
    const auto& kept = static_cast<const MsrDimLinear&>(list[0]);
    EXPECT_NEAR(0.0, kept.geometry().p1.x, 1e-12);
}

TEST(MsrDimListPick, TiesKeepTheFirstAndFarHitsFail)
{
    auto m = modelOf();
    MsrDimList& list = m->getDimList();
    // Starts at a value other than -1, so that the check proves pick resets the index when there
    // is nothing to hit.
    int32_t index = 7;
    double distance = 0.0;
    EXPECT_FALSE(list.pick(Ulv::Trf3(), 0, 0, index, distance, 50));
    EXPECT_EQ(-1, index);
    // Two identical dimensions: the first wins the tie.
    list.append(linear(m.get(), 0, 0, 0, 1));
    list.append(linear(m.get(), 0, 0, 0, 1));
    Vec2 hit;
    Ulv::Vec3 modelPoint;
    ASSERT_TRUE(list.pick(Ulv::Trf3(), 50, 20, index, distance, hit, modelPoint, 50));
    EXPECT_EQ(0, index);
    EXPECT_LT(distance, 5.0);
    // Layer 0 has no shifted plane here, so the point in the dimension's plane and the model point
    // agree.
    EXPECT_NEAR(hit.x, modelPoint.x, 1e-9);
    // 60 below the dimension line, with 50 allowed: the best is reported, the pick fails.
    list.take(1);
    EXPECT_FALSE(list.pick(Ulv::Trf3(), 50, -60, index, distance, 50));
    EXPECT_EQ(0, index);
    EXPECT_GT(distance, 50.0);
    // The same point succeeds with a limit of 100, so the limit decides the result and not the
    // search.
    EXPECT_TRUE(list.pick(Ulv::Trf3(), 50, -60, index, distance, 100));
}

TEST(MsrDimListScale, LargestSideGivesTheScale)
{
    auto m = modelOf();
    // The largest side is 300 and gives 1; a model without layers gives 100.
    EXPECT_DOUBLE_EQ(1.0, dimensionScaleOf(*m));
    auto tiny = std::make_unique<MsrDataModel>(u"SN-2", 0, false);
    EXPECT_DOUBLE_EQ(100.0, dimensionScaleOf(*tiny));
}

struct ArrowRow {
    const char* name;
    double length;
    int textPos;
};

// The name of each row becomes part of the test's name, so it must consist of letters, digits and
// underscores.
class MsrDimArrows : public ::testing::TestWithParam<ArrowRow> { };

// N is the text width plus two gaps; the arrows fit when the text sits
// between the extension lines and leaves two arrow lengths.
TEST_P(MsrDimArrows, FollowTheLayoutRule)
{
    const ArrowRow& row = GetParam();
    auto m = modelOf();
    DimStyle style = DimStyle::current();
    style.textPos = row.textPos;
    // Has to live until getArrowsInside has been called, because the layout reads the current
    // style, not one handed over.
    DimStyleOverride keep(style);
    auto dim = linear(m.get(), 0, 0, 0, 1, row.length);
    // With an arrow length of 14, two arrows take 28. A length of 60 would hold them only if n
    // were at most 32.
    const double n = dimTextWidth(dim->formatValue(), 1.0) + 2 * style.textGap;
    const bool want = row.textPos == 1 && n < row.length - 2 * style.textGap
        && row.length - n >= 2 * static_cast<double>(style.arrowLength);
    EXPECT_EQ(want, dim->getArrowsInside());
    if (row.textPos == 1) {
        EXPECT_EQ(row.length > 80, dim->getArrowsInside());
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, MsrDimArrows,
    ::testing::Values(ArrowRow { "Length100Inside", 100, 1 }, ArrowRow { "Length60ArrowsOutside", 60, 1 },
        ArrowRow { "TextAboveNeverInside", 100, 2 }),
    [](const auto& row) { return std::string(row.param.name); });

TEST(MsrDimArrowsModel, WithoutModelThrows)
{
    // getArrowsInside takes no scale argument, unlike layout, so a dimension without a model
    // cannot answer.
    auto dim = linear(nullptr, 0, 0, 0, 1);
    try {
        (void)dim->getArrowsInside();
        FAIL();
    }
    catch (const Ulv::NullPointerException& e) {
        EXPECT_STREQ("MsrDimLinear::getArrowsInside", e.what());
    }
}

TEST(MsrDimAngleArms, ArmAtTheVertexIsStoredByItsFarEnd)
{
    auto m = modelOf();
    // The arms meet at (0, 0). The first starts there, so it is stored from its far end (25, 0)
    // with the direction turned back to (-1, 0). Directions given as (2, 0) and (0, -3) are stored
    // with length 1.
    MsrDimParam params(u"Std");
    const MsrDimAngle a(
        m.get(), &params, 0, 0, 0, 1, Vec2(0, 0), Vec2(2, 0), 25, Vec2(0, 10), Vec2(0, -3), -40, Vec2(5, 5));
    const DimAngleGeometry& g = a.geometry();
    EXPECT_NEAR(25.0, g.p1.x, 1e-12);
    EXPECT_NEAR(-1.0, g.p1Dir.x, 1e-12);
    EXPECT_NEAR(25.0, g.len1, 1e-12);
    // The negative length turned the second arm up; its point is not at the vertex.
    EXPECT_NEAR(10.0, g.p2.y, 1e-12);
    EXPECT_NEAR(1.0, g.p2Dir.y, 1e-12);
    EXPECT_NEAR(40.0, g.len2, 1e-12);
    ASSERT_NE(nullptr, a.params());
    EXPECT_EQ(std::u16string(u"Std"), std::u16string(a.params()->objectName()));
    EXPECT_EQ(m.get(), a.getModel());

    // Parallel arms have no vertex, so the first arm keeps its start and its direction.
    const MsrDimAngle parallel(
        m.get(), nullptr, 0, 0, 0, 1, Vec2(0, 0), Vec2(1, 0), 25, Vec2(0, 10), Vec2(1, 0), 25, Vec2(5, 5));
    EXPECT_NEAR(0.0, parallel.geometry().p1.x, 1e-12);
    EXPECT_NEAR(1.0, parallel.geometry().p1Dir.x, 1e-12);

    try {
        // Layer 5 is one past the five layers, and polyline -1 is out of range too; the
        // constructor refuses before an object exists.
        MsrDimAngle bad(m.get(), nullptr, 0, 0, 5, -1, Vec2(), Vec2(1, 0), 1, Vec2(), Vec2(0, 1), 1, Vec2());
        FAIL();
    }
    catch (const Ulv::IndexOutOfBoundsException& e) {
        EXPECT_STREQ("MsrDim::MsrDim", e.what());
    }
}

} // namespace msr_dim_list_test
} // namespace
