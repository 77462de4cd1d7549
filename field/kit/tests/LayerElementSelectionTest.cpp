// The selection record of one layer: the select rule's rows, the reading rule, and the
// adapter through which the measurement-to-sketch conversion reads the records.

#include "kit/LayerElementSelection.h"

#include "base/geometry/Contour.h"
#include "base/geometry/ElemLine.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPoly.h"
#include "measurement/MsrToSketch.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>

namespace {
namespace layer_element_selection_test {

using namespace Kit;

using Entry = ContourElementSelection;

// Builds a record directly from its parts, without going through select(), so the expected side of
// a row does not depend on the code under test. The map holds entries only for contours that need
// one; a contour without an entry follows the layer flag.
LayerElementSelection record(bool all, std::unordered_map<int, Entry> contours = {})
{
    LayerElementSelection r(all);
    r.m_contours = std::move(contours);
    return r;
}

struct SelectRow {
    // Also serves as the test name suffix, so gtest needs it unique and limited to letters, digits
    // and underscores.
    const char* name;
    LayerElementSelection before;
    std::function<void(LayerElementSelection&)> picks;
    LayerElementSelection after;
};

class LayerElementSelectRows : public testing::TestWithParam<SelectRow> { };

TEST_P(LayerElementSelectRows, SelectFollowsTheRule)
{
    // A copy, because GetParam() returns a const reference and the picks modify the record.
    LayerElementSelection r = GetParam().before;
    GetParam().picks(r);
    EXPECT_EQ(r, GetParam().after);
}

// An entry is a whole-contour flag plus the elements that deviate from it: { false, { 2 } } means
// only element 2, { true, { 2 } } means all but element 2. An entry that says no more than the
// layer flag is dropped: with the layer on, picking element 2 back turns { true, { 2 } } into {
// true, {} }, which is redundant and goes. With the layer off, the same { true, {} } differs from
// the flag and must stay.
INSTANTIATE_TEST_SUITE_P(Rows, LayerElementSelectRows,
    testing::Values(SelectRow { "WholeLayerStaysUnchanged", record(true),
                        [](auto& r) {
                            r.select(4, 2);
                            r.select(4, -1);
                        },
                        record(true) },
        SelectRow { "ElementTwiceGivesOneEntry", record(false),
            [](auto& r) {
                r.select(4, 2);
                r.select(4, 2);
            },
            record(false, { { 4, Entry { false, { 2 } } } }) },
        SelectRow { "WholeContourAfterElementsKeepsItsEntry", record(false),
            [](auto& r) {
                r.select(4, 2);
                r.select(4, 7);
                // Discards the collected 2 and 7 and sets the flag; the later pick of 3 is already
                // covered and must not be listed as a deviation.
                r.select(4, -1);
                r.select(4, 3);
            },
            record(false, { { 4, Entry { true, {} } } }) },
        SelectRow { "AnyNegativeElementIsTheWholeContour", record(false), [](auto& r) { r.select(4, -5); },
            record(false, { { 4, Entry { true, {} } } }) },
        SelectRow { "LeftOutElementBackRemovesTheEntry", record(true, { { 4, Entry { true, { 2 } } } }),
            [](auto& r) { r.select(4, 2); }, record(true) },
        SelectRow { "WholeContourOverLeftOutElementRemovesTheEntry", record(true, { { 4, Entry { true, { 2 } } } }),
            [](auto& r) { r.select(4, -1); }, record(true) },
        SelectRow { "WholeContourOverPickedElementRemovesTheEntry", record(true, { { 4, Entry { false, { 2 } } } }),
            [](auto& r) { r.select(4, -1); }, record(true) },
        SelectRow { "EveryElementOneByOneStaysAList", record(false),
            [](auto& r) {
                // select() receives no element count, so a complete set of single picks cannot
                // turn into the whole-contour form.
                for (int e = 0; e < 3; ++e)
                    r.select(1, e);
            },
            record(false, { { 1, Entry { false, { 0, 1, 2 } } } }) },
        SelectRow { "IndicesAreNotChecked", record(false), [](auto& r) { r.select(1000, 99); },
            record(false, { { 1000, Entry { false, { 99 } } } }) }),
    [](const testing::TestParamInfo<SelectRow>& row) { return std::string(row.param.name); });

TEST(LayerElementSelection, ReadingRuleAndAdapterAgree)
{
    // Contour 1 lacks only element 2, contour 3 is switched off entirely, and the others have no
    // entry and follow the layer flag.
    const LayerElementSelection r = record(true, { { 1, Entry { true, { 2 } } }, { 3, Entry { false, {} } } });
    const Tqn::NestedSelection<2> nested = toNestedSelection(r);
    // The range runs past the entries on purpose, so contours 0, 2 and 4 check the fallback to the
    // layer flag on both sides.
    for (int contour = 0; contour < 5; ++contour) {
        EXPECT_EQ(r.isPartlySelected(contour), nested.state(contour, -1) == Tqn::NestedSelection<2>::PartlySelected)
            << contour;
        EXPECT_EQ(r.isSelected(contour, -1), nested.state(contour, -1) == Tqn::NestedSelection<2>::Selected) << contour;
        for (int element = 0; element < 4; ++element)
            EXPECT_EQ(r.isSelected(contour, element), nested.isSubSelected(contour, element)) << contour << element;
    }
    // Fixed answers, since the loop above would also pass if both sides were wrong in the same
    // way.
    EXPECT_FALSE(r.isSelected(1, 2));
    EXPECT_TRUE(r.isSelected(1, 0));
    EXPECT_TRUE(r.isPartlySelected(1));
    EXPECT_FALSE(r.isSelected(3, -1));
    EXPECT_TRUE(r.isSelected(0, 5));
}

std::unique_ptr<Ulv::Elem> line(double x1, double y1, double x2, double y2)
{
    return std::make_unique<Ulv::Elem_Line>(Ulv::Vec3(x1, y1, 0), Ulv::Vec3(x2, y2, 0));
}

TqnSD::MsrPoly* poly(std::initializer_list<std::array<double, 4>> lines)
{
    auto* p = new TqnSD::MsrPoly;
    p->setName(u"Poly");
    auto* c = new Ulv::Contour;
    for (const auto& l : lines)
        c->append(line(l[0], l[1], l[2], l[3]));
    c->update();
    p->setContour(c);
    return p;
}

TEST(LayerElementSelection, PickedPartsBecomeTheSketch)
{
    TqnSD::MsrDataModel model(u"SN-1", 1700000000, false);
    for (const char16_t* name : { u"Top", u"Splash" }) {
        auto* layer = new TqnSD::MsrLayer(name);
        // Inserting at the current count appends, so Top is layer 0 and Splash layer 1, the order
        // in which the records below are indexed.
        model.layers().insert(model.layers().count(), layer);
        // Three separate polylines: a chain of three lines, a single line, a chain of two.
        layer->append(poly({ { 0, 0, 10, 0 }, { 10, 0, 10, 10 }, { 10, 10, 0, 10 } }));
        layer->append(poly({ { 50, 0, 60, 0 } }));
        layer->append(poly({ { 100, 0, 110, 0 }, { 110, 0, 110, 10 } }));
    }
    std::vector<LayerElementSelection> records(2, LayerElementSelection(false));
    records[0].select(0, 0);
    records[0].select(0, 1); // the first two lines of the chain, one contour
    records[0].select(2, -1); // the last polyline whole
    // Set directly because select() marks contours one at a time; with no entries left, nothing is
    // excepted from the layer.
    records[1].m_allContours = true; // the whole second layer
    records[1].m_contours.clear();
    const Tqn::Sketch sketch = Tqn::measurementToSketch(model, toLayerSelection(records), false, {});
    std::vector<size_t> sizes;
    for (const auto& c : sketch.contours)
        sizes.push_back(c->size());
    EXPECT_EQ(sizes, (std::vector<size_t> { 2, 2, 3, 1, 2 }));
}

} // namespace layer_element_selection_test
} // namespace
