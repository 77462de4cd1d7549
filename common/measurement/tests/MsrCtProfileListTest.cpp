// Countertop profiles as the field application edits them: made from a
// library profile, elements moved between profiles, and the list kept in
// step with layers, polylines and contours.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/Exceptions.h"
#include "base/geometry/Contour.h"
#include "base/geometry/ElemArc.h"
#include "base/geometry/ElemLine.h"
#include "measurement/MsrCtProfile.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPoly.h"
#include "sketch/Profile.h"

namespace {
namespace msr_ct_profile_list_test {

using namespace TqnSD;
using V = Ulv::Vec3;

// Builds a 10 x 10 outline with corners (x, 0), (x + 10, 0), (x + 10, 10) and (x, 10), running on
// from element to element. Element 2 is an arc between the two upper corners and the others are
// lines, so tests can pick either type by index. The contour comes from new, and callers pass it
// straight to setContour.
Ulv::Contour* square(double x)
{
    auto* c = new Ulv::Contour;
    c->append(std::make_unique<Ulv::Elem_Line>(V(x, 0, 0), V(x + 10, 0, 0)));
    c->append(std::make_unique<Ulv::Elem_Line>(V(x + 10, 0, 0), V(x + 10, 10, 0)));
    c->append(std::make_unique<Ulv::Elem_Arc>(V(x + 10, 10, 0), V(x, 10, 0), Ulv::Vec2(x + 5, 10), true));
    c->append(std::make_unique<Ulv::Elem_Line>(V(x, 10, 0), V(x, 0, 0)));
    c->update();
    return c;
}

// Three layers of three polylines, each with its own square contour.
std::unique_ptr<MsrDataModel> modelOf()
{
    auto m = std::make_unique<MsrDataModel>(u"SN", 0, false);
    for (int l = 0; l < 3; ++l) {
        auto* layer = new MsrLayer(u"L");
        for (int p = 0; p < 3; ++p) {
            auto* poly = new MsrPoly;
            // Neighbours stay 10 apart and layers start at x = 0, 100 and 200, so polyline (2, 2)
            // begins at 240. No two contours share an end point, so an element's coordinates match
            // one polyline only.
            poly->setContour(square(100.0 * l + 20.0 * p));
            layer->append(poly);
        }
        m->layers().insert(l, layer);
    }
    m->getCtProfileList().setParent(m.get());
    // Cleared last, so that a change seen by a test comes from the test's own steps and not from
    // building the model.
    m->clearChanged();
    return m;
}

// Steps through the contour's elements without a bounds check: the polyline needs a contour, and
// index must be below its four elements. The reference is to the element held by the contour, so
// take it before that contour is replaced.
const Ulv::Elem& elemOf(MsrDataModel& m, int layer, int poly, int index)
{
    auto it = m.layers()[layer][poly].contour()->elements().begin();
    for (int i = 0; i < index; ++i)
        it.next();
    return **it;
}

Tqn::Property property(int32_t id, Tqn::Value v)
{
    Tqn::Property p;
    p.fieldId = id;
    p.value = std::move(v);
    return p;
}

TEST(MsrCtProfileMake, FromALibraryProfileWithUtf8Name)
{
    Tqn::Profile lib;
    // Each escape ends before a character that is no hex digit ("g", a space); a digit or a letter
    // from a to f there would be read into it.
    lib.name = "B\xC3\xB6gen \xE2\x80\x93 45\xC2\xB0";
    // Field 103 carries the colour as an integer and field 101 the unit price as a decimal, as the
    // checks below show.
    lib.properties
        = { property(103, Tqn::Value::fromInteger(0x00FF8800)), property(101, Tqn::Value::fromDecimal(12.5)) };
    MsrCtProfileList list;
    MsrCtProfile p(&list, &lib);
    EXPECT_EQ(std::u16string(u"B\u00f6gen \u2013 45\u00b0"), std::u16string(p.typeName()));
    EXPECT_EQ(0x00FF8800u, p.color());
    EXPECT_DOUBLE_EQ(12.5, p.unitPrice());
    ASSERT_NE(nullptr, p.shape());
    EXPECT_EQ(lib.name, p.shape()->name);
    EXPECT_EQ(&list, p.parent());

    // Properties of the wrong kind count as absent.
    lib.properties = { property(103, Tqn::Value::fromText("red")), property(101, Tqn::Value::fromInteger(3)) };
    // The integer 3 is not widened to a price of 3.0; both values fall back to zero.
    MsrCtProfile q(&list, &lib);
    EXPECT_EQ(0u, q.color());
    EXPECT_DOUBLE_EQ(0.0, q.unitPrice());

    // Without a library profile there is no name and no shape, but the line width is still 1.
    MsrCtProfile none(&list, nullptr);
    EXPECT_EQ(nullptr, none.typeName());
    EXPECT_EQ(1, none.lineWidth());
    EXPECT_EQ(nullptr, none.shape());
}

TEST(MsrCtProfileEdit, AddElementMovesItBetweenProfilesOfTheList)
{
    auto m = modelOf();
    MsrCtProfileList& list = m->getCtProfileList();
    MsrCtProfile* a = list.addProfile(nullptr);
    MsrCtProfile* b = list.addProfile(nullptr);
    list.setModified(false);
    m->clearChanged();
    const Ulv::Elem& e = elemOf(*m, 1, 2, 2);
    EXPECT_TRUE(a->addElement(1, 2, e));
    EXPECT_TRUE(list.isModified());
    EXPECT_TRUE(m->isChanged());
    // Adding the element again to the profile that holds it is refused.
    EXPECT_FALSE(a->addElement(1, 2, e));
    // An element belongs to one profile at a time: b takes it and a is left empty.
    EXPECT_TRUE(b->addElement(1, 2, e));
    EXPECT_EQ(0, a->elementCount());
    EXPECT_EQ(0, b->indexOf(1, 2, e));
    // The same element under another polyline is not found, so the indexes count as well as the
    // geometry.
    EXPECT_EQ(-1, b->indexOf(1, 1, e));
    EXPECT_EQ(1, list.findProfile(1, 2, e));
    try {
        // b holds one element, so 1 is the first index past the end. The exception's text names
        // the method.
        b->remove(1);
        FAIL();
    }
    catch (const Ulv::IndexOutOfBoundsException& x) {
        EXPECT_STREQ("MsrCtProfile::remove", x.what());
    }
    b->remove(0);
    EXPECT_EQ(0, b->elementCount());
}

TEST(MsrCtProfileEdit, DashPatternMarksOnlyAChange)
{
    auto m = modelOf();
    MsrCtProfile* p = m->getCtProfileList().addProfile(nullptr);
    p->setDashPattern({ 4.0, 2.0 });
    // Both flags are reset after the first pattern, so that setting the equal pattern again can be
    // seen to leave them alone.
    m->getCtProfileList().setModified(false);
    m->clearChanged();
    p->setDashPattern({ 4.0, 2.0 });
    EXPECT_FALSE(m->getCtProfileList().isModified());
    EXPECT_FALSE(m->isChanged());
    p->setDashPattern({ 4.0, 2.5 });
    EXPECT_TRUE(m->isChanged());
    EXPECT_EQ(2.5, p->dashPattern()[1]);
}

TEST(MsrCtProfileFit, ReversedElementStillFitsAMovedOneDoesNot)
{
    auto m = modelOf();
    const Ulv::Elem& e = elemOf(*m, 0, 1, 1);
    // Element 1 of polyline (0, 1) runs from (30, 0) to (30, 10); here its ends are swapped.
    const MsrCtProfileElem reversed(e.getType(), 0, 1, e.getEndPnt(), e.getStartPnt());
    EXPECT_TRUE(reversed.validFor(*m, 0, 1));
    // The element refers to polyline (0, 1), so a question about (2, 2) does not concern it and it
    // stays valid, although the contour there lies elsewhere.
    EXPECT_TRUE(reversed.validFor(*m, 2, 2));
    // A shift of 0.0002 at one end is already too much for a fit.
    const MsrCtProfileElem moved(e.getType(), 0, 1, e.getStartPnt() + V(0, 2e-4, 0), e.getEndPnt());
    EXPECT_FALSE(moved.validFor(*m, 0, 1));
    const MsrCtProfileElem otherType(Ulv::Elem::ArcType, 0, 1, e.getStartPnt(), e.getEndPnt());
    EXPECT_FALSE(otherType.validFor(*m, 0, 1));
    m->layers()[0][1].setContour(nullptr);
    EXPECT_FALSE(reversed.validFor(*m, 0, 1));
}

struct Ref {
    int layer, poly;
};

// Flattens the list in profile order, then element order, so the expected lists below depend on
// that order too.
std::vector<Ref> refsOf(const MsrCtProfileList& list)
{
    std::vector<Ref> out;
    for (int i = 0; i < list.count(); ++i)
        for (int k = 0; k < list.get(i).elementCount(); ++k)
            out.push_back({ list.get(i).element(k).layerIdx(), list.get(i).element(k).polyIdx() });
    return out;
}

void expectRefs(const MsrCtProfileList& list, const std::vector<Ref>& want)
{
    const auto got = refsOf(list);
    // Stops before the loop could index past the shorter list. It leaves only this helper; the
    // calling test goes on.
    ASSERT_EQ(want.size(), got.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(want[i].layer, got[i].layer) << i;
        EXPECT_EQ(want[i].poly, got[i].poly) << i;
    }
}

// One profile holding element 0 of every polyline.
std::unique_ptr<MsrDataModel> profiledModel()
{
    auto m = modelOf();
    MsrCtProfile* p = m->getCtProfileList().addProfile(nullptr);
    for (int l = 0; l < 3; ++l)
        for (int k = 0; k < 3; ++k)
            p->addElement(l, k, elemOf(*m, l, k, 0));
    m->getCtProfileList().setModified(false);
    m->clearChanged();
    return m;
}

TEST(MsrCtProfileRenumber, LayersAndPolylines)
{
    auto m = profiledModel();
    MsrCtProfileList& list = m->getCtProfileList();
    // Drops layer 1's elements and moves layer 2 down to 1. The steps below build on each other's
    // result and renumber the list alone; the model keeps its layers.
    EXPECT_TRUE(list.removeLayer(1));
    expectRefs(list, { { 0, 0 }, { 0, 1 }, { 0, 2 }, { 1, 0 }, { 1, 1 }, { 1, 2 } });
    // A polyline inserted at the front of layer 1 pushes that layer's indexes up by one; layer 0
    // is untouched.
    list.insertPoly(1, 0);
    expectRefs(list, { { 0, 0 }, { 0, 1 }, { 0, 2 }, { 1, 1 }, { 1, 2 }, { 1, 3 } });
    list.insertLayer(1);
    expectRefs(list, { { 0, 0 }, { 0, 1 }, { 0, 2 }, { 2, 1 }, { 2, 2 }, { 2, 3 } });
    // (0, 1) goes and (0, 2) takes its number.
    EXPECT_TRUE(list.removePoly(0, 1));
    expectRefs(list, { { 0, 0 }, { 0, 1 }, { 2, 1 }, { 2, 2 }, { 2, 3 } });
    EXPECT_FALSE(list.removePoly(0, 7));
    EXPECT_TRUE(list.removePolyElements(2, 2));
    EXPECT_TRUE(list.removeLayerElements(2));
    // The call before took the layer's last elements, so nothing is left to remove and the result
    // is false.
    EXPECT_FALSE(list.removeLayerElements(2));
    expectRefs(list, { { 0, 0 }, { 0, 1 } });
}

TEST(MsrCtProfileRenumber, UpdatePolyPrunesWhatNoLongerFits)
{
    auto m = profiledModel();
    MsrCtProfileList& list = m->getCtProfileList();
    list.updatePoly(0, 0);
    EXPECT_EQ(9, list.get(0).elementCount());
    // Polyline (0, 0) gets a contour moved by 1 mm; (1, 1) loses its contour.
    m->layers()[0][0].setContour(square(1.0));
    m->layers()[1][1].setContour(nullptr);
    // The model must already hold the new contours, as the elements are checked against them.
    // Element 0 of (0, 0) was stored from x = 0 to 10, while the contour now has it from 1 to 11.
    list.updatePoly(0, 0);
    list.updatePoly(1, 1);
    expectRefs(list, { { 0, 1 }, { 0, 2 }, { 1, 0 }, { 1, 2 }, { 2, 0 }, { 2, 1 }, { 2, 2 } });
    EXPECT_EQ(1, list.count());

    // Moves by (3, 4). After the pruning, element 4 is (2, 0), whose start goes from (200, 0) to
    // (203, 4); element 2 is (1, 0) in another layer and keeps y = 0.
    list.transformLayer(2, Ulv::Trf2(1, 0, 3, 0, 1, 4));
    ASSERT_NE(list.get(0).element(4).beginPoint(), nullptr);
    EXPECT_NEAR(203.0, list.get(0).element(4).beginPoint()->x, 1e-12);
    EXPECT_NEAR(4.0, list.get(0).element(4).beginPoint()->y, 1e-12);
    ASSERT_NE(list.get(0).element(2).beginPoint(), nullptr);
    EXPECT_NEAR(0.0, list.get(0).element(2).beginPoint()->y, 1e-12);
}

TEST(MsrCtProfileRenumber, EmptyProfilesAndClear)
{
    auto m = profiledModel();
    MsrCtProfileList& list = m->getCtProfileList();
    // The only profile has elements, so nothing is removed and neither flag is set.
    list.removeEmptyProfiles();
    EXPECT_FALSE(list.isModified());
    EXPECT_FALSE(m->isChanged());
    list.addProfile(nullptr);
    list.addProfile(nullptr);
    list.setModified(false);
    list.removeEmptyProfiles();
    EXPECT_EQ(1, list.count());
    EXPECT_TRUE(list.isModified());
    list.setModified(false);
    m->clearChanged();
    // The argument decides whether the change is marked: false empties the list silently, and true
    // marks it below even though the list is already empty.
    list.clear(false);
    EXPECT_EQ(0, list.count());
    EXPECT_FALSE(list.isModified());
    EXPECT_FALSE(m->isChanged());
    list.clear(true);
    EXPECT_TRUE(list.isModified());
    EXPECT_TRUE(m->isChanged());
}

TEST(MsrCtProfileRenumber, RemoveElementFindsItsProfile)
{
    auto m = profiledModel();
    MsrCtProfileList& list = m->getCtProfileList();
    // The profile holds element 0 of each polyline, so element 1 is not found and the list stays
    // unmarked.
    EXPECT_FALSE(list.removeElement(0, 0, elemOf(*m, 0, 0, 1)));
    EXPECT_FALSE(list.isModified());
    EXPECT_TRUE(list.removeElement(0, 0, elemOf(*m, 0, 0, 0)));
    EXPECT_TRUE(list.isModified());
    EXPECT_EQ(8, list.get(0).elementCount());
}

} // namespace msr_ct_profile_list_test
} // namespace
