// The copy of a measurement cut down to the drawing's selection: what it keeps of layers, polys,
// elements, dimensions and countertop profiles, that it holds no measured points and no file
// name, and the whole copy when everything is selected.

#include "projects/SelectionCopy.h"

#include "drawing/SelectionModel.h"

#include "base/geometry/Contour.h"
#include "base/geometry/ElemArc.h"
#include "base/geometry/ElemLine.h"
#include "measurement/MsrCtProfile.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrDim.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPick.h"
#include "measurement/MsrPoly.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {
namespace selection_copy_test {

using TqnSD::MsrAbstractPickResult;
using TqnSD::MsrPickContResult;

using Elems = std::vector<std::unique_ptr<Ulv::Elem>>;

std::unique_ptr<Ulv::Elem> line(double x1, double y1, double x2, double y2)
{
    return std::make_unique<Ulv::Elem_Line>(Ulv::Vec3(x1, y1, 0.0), Ulv::Vec3(x2, y2, 0.0));
}

// Runs round from the corner (x, y), each side starting where the last one ended. For square(0, 0,
// 100), element 0 goes to (100, 0) and element 1 from there to (100, 100); the tests pick elements
// by this order.
Elems square(double x, double y, double size)
{
    Elems out;
    out.push_back(line(x, y, x + size, y));
    out.push_back(line(x + size, y, x + size, y + size));
    out.push_back(line(x + size, y + size, x, y + size));
    out.push_back(line(x, y + size, x, y));
    return out;
}

// Layer 0 "A": a square (poly 0, with a profile on every element) and a line beside an arc
// between the same points (poly 1); layer 1 "B": a square. Every poly holds two measured points;
// dimensions 0 and 1 on layer 0's polys, dimension 2 on layer 1.
class SelectionCopy : public testing::Test {
protected:
    void SetUp() override
    {
        model = std::make_unique<TqnSD::MsrDataModel>(u"SN-1", 1700000000, false);
        TqnSD::MsrLayer* a = model->layers().addLayer(u"A");
        addPoly(*a, square(0, 0, 100));
        // The arc runs from (300, 0) back to (200, 0), the line's own end points in reverse.
        // Matching elements by their end points without regard to direction would therefore
        // confuse the two.
        Elems twins;
        twins.push_back(line(200, 0, 300, 0));
        twins.push_back(
            std::make_unique<Ulv::Elem_Arc>(Ulv::Vec3(300, 0, 0), Ulv::Vec3(200, 0, 0), Ulv::Vec2(250, 0), true));
        addPoly(*a, std::move(twins));
        TqnSD::MsrLayer* b = model->layers().addLayer(u"B");
        addPoly(*b, square(0, 200, 50));
        // All four sides of the first square are linked to one profile, so a cut-down copy shows
        // whether the links of dropped sides go as well.
        TqnSD::MsrCtProfile* profile = model->getCtProfileList().addProfile(nullptr);
        Ulv::Contour& first = *model->layers()[0][0].contour();
        for (auto it = first.begin(); !it.atEnd(); it.next())
            profile->addElement(0, 0, **it);
        // Both ends of a dimension lie on the same poly, so its fate hangs on that poly alone. The
        // order of the pairs fixes the indexes used by selectDimension().
        for (const auto& [layer, poly] : { std::pair(0, 0), std::pair(0, 1), std::pair(1, 0) })
            model->getDimList().append(std::make_unique<TqnSD::MsrDimLinear>(model.get(), layer, poly, layer, poly,
                Ulv::Vec2(0, 0), Ulv::Vec2(100, 0), Ulv::Vec2(1, 0), Ulv::Vec2(50, 20.0)));
        model->setName(u"Kitchen");
        // Has to be the last step: a test checks that copying leaves the original unmodified,
        // which means something only if it starts that way.
        model->clearModified();
    }
    void addPoly(TqnSD::MsrLayer& layer, Elems contents)
    {
        TqnSD::MsrPoly* poly = layer.addPoly(nullptr, 0, 0.7, false, 9999.9, 1.6, false, false);
        poly->append(Ulv::Vec3(1, 2, 0), -1);
        poly->append(Ulv::Vec3(3, 4, 0), -1);
        auto contour = std::make_unique<Ulv::Contour>();
        // Ids start again at 1 in each poly, so an id names an element only together with its
        // layer and poly.
        int32_t id = 1;
        for (auto& e : contents) {
            e->setId(id++);
            contour->appendElement(*e);
        }
        // release() gives up ownership here, so from this call on the contour is the poly's to
        // keep.
        poly->setContour(contour.release(), false);
    }
    // The index counts from 0 and must be below the poly's element count, as the walk does not
    // look for the end. element(0, 0, 1) is the right side of the first square.
    MsrPickContResult element(int32_t layer, int32_t poly, int32_t index)
    {
        auto it = model->layers()[layer][poly].contour()->begin();
        for (int32_t i = 0; i < index; ++i)
            it.next();
        MsrPickContResult p(model.get(), layer, poly, it);
        p.setKind(MsrAbstractPickResult::ElementKind);
        return p;
    }
    // A pick that names no single element, hence the empty position. Indexes that do not apply
    // stay -1: a layer pick has no poly, and a model pick has neither but needs the model set on
    // it as well.
    MsrPickContResult whole(int32_t kind, int32_t layer = -1, int32_t poly = -1)
    {
        MsrPickContResult p(model.get(), layer, poly, MsrPickContResult::Position());
        p.setKind(kind);
        if (kind == MsrAbstractPickResult::ModelKind)
            p.setModel(model.get());
        return p;
    }
    void selectDimension(int32_t index) { selection.addOrRemove(TqnSD::MsrPickDimResult(model.get(), index, 0.0)); }
    // Adds up the measured points of all polys, apart from their contours. The fixture's model has
    // three polys with two points each, so 6.
    static int32_t points(const TqnSD::MsrDataModel& m)
    {
        int32_t n = 0;
        for (int32_t j = 0; j < m.layers().count(); ++j)
            for (int32_t k = 0; k < m.layers()[j].count(); ++k)
                n += m.layers()[j][k].count();
        return n;
    }

    // Declared before the selection and so destroyed after it: the picks are made with a pointer
    // to this model and must not outlive it.
    std::unique_ptr<TqnSD::MsrDataModel> model;
    FieldDrawing::SelectionModel selection;
};

TEST_F(SelectionCopy, AWholeLayerKeepsItsPolysAndDropsTheRestAndEveryPoint)
{
    selection.addOrRemove(whole(MsrAbstractPickResult::LayerKind, 1));
    // Starts as the opposite of the expected result, so the check below fails if the function
    // leaves the flag unset.
    bool lost = true;
    auto copy = FieldProjects::copySelectedMeasurement(*model, selection, lost);
    ASSERT_NE(copy, nullptr);
    // The remaining layer moves up: what was layer 1 is layer 0 in the copy, so indexes from the
    // original do not hold there.
    ASSERT_EQ(copy->layers().count(), 1);
    EXPECT_EQ(QString::fromUtf16(copy->layers()[0].objectName()), QStringLiteral("B"));
    ASSERT_EQ(copy->layers()[0].count(), 1);
    EXPECT_EQ(copy->layers()[0][0].contour()->elementCount(), 4);
    EXPECT_TRUE(copy->layers()[0][0].isContourOnly());
    EXPECT_EQ(points(*copy), 0);
    // No dimension was selected, so none is kept, and none was lost with a layer.
    EXPECT_EQ(copy->getDimList().count(), 0);
    EXPECT_FALSE(lost);
    // The copy is an unsaved measurement; the original is untouched.
    EXPECT_EQ(QString::fromUtf16(copy->name()), QString());
    // The copy has to count as changed although its source does not, since it exists in no file
    // yet.
    EXPECT_TRUE(copy->isModified());
    EXPECT_EQ(model->layers().count(), 2);
    EXPECT_EQ(points(*model), 6);
    EXPECT_FALSE(model->isModified());
}

// One side out of four is picked, so poly and contour stay but shrink to a single element. The
// profile must follow: it goes from four linked elements to one.
TEST_F(SelectionCopy, OneElementKeepsOnlyItAndItsProfileLink)
{
    selection.addOrRemove(element(0, 0, 1));
    bool lost = false;
    auto copy = FieldProjects::copySelectedMeasurement(*model, selection, lost);
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(copy->layers().count(), 1);
    ASSERT_EQ(copy->layers()[0].count(), 1);
    const Ulv::Contour& contour = *copy->layers()[0][0].contour();
    ASSERT_EQ(contour.elementCount(), 1);
    const Ulv::Elem& kept = **const_cast<Ulv::Contour&>(contour).begin();
    // Element 1 runs from (100, 0) to (100, 100). A start x of 100 and an end y of 100 together
    // fit no other side in that direction.
    EXPECT_EQ(kept.getStartPnt().x, 100.0);
    EXPECT_EQ(kept.getEndPnt().y, 100.0);
    ASSERT_EQ(copy->getCtProfileList().count(), 1);
    EXPECT_EQ(copy->getCtProfileList().get(0).elementCount(), 1);
    // The lookup uses the copy's own element and indexes, so the link has to point into the copy
    // and not back to the original.
    EXPECT_GE(copy->getCtProfileList().findProfile(0, 0, kept), 0);
}

TEST_F(SelectionCopy, ALineAndAnArcBetweenTheSamePointsAreToldApart)
{
    // Index 1 in poly 1 is the arc. Poly 0 is not selected and drops out, so the arc's poly is
    // number 0 in the copy.
    selection.addOrRemove(element(0, 1, 1));
    bool lost = false;
    auto copy = FieldProjects::copySelectedMeasurement(*model, selection, lost);
    ASSERT_NE(copy, nullptr);
    const Ulv::Contour& contour = *copy->layers()[0][0].contour();
    ASSERT_EQ(contour.elementCount(), 1);
    EXPECT_TRUE((**const_cast<Ulv::Contour&>(contour).begin()).isArc());
}

// A dimension is lost when it was selected but its poly is not in the copy. Dimensions nobody
// selected are left out without counting as lost, otherwise the user would be warned about nearly
// every partial save.
TEST_F(SelectionCopy, SelectedDimensionsStayAndThoseOfRemovedPolysCountAsLost)
{
    struct Row {
        const char* name;
        std::vector<int32_t> dimensions;
        int32_t kept;
        bool lost;
    };
    // Poly 0 of layer 0 is selected in each row. With { 0, 2 }, dimension 0 sits on it and stays,
    // while 2 belongs to layer 1 and is lost: one kept, lost true. Dimension 1 is on the same
    // layer but on poly 1, so the layer alone does not save it.
    const Row rows[] = { { "NoneSelected", {}, 0, false }, { "OnTheSelectedPoly", { 0 }, 1, false },
        { "OnAnotherLayer", { 0, 2 }, 1, true }, { "OnAnotherPoly", { 1 }, 0, true } };
    for (const Row& row : rows) {
        // The rows share the fixture's selection; without this the picks of one row would still be
        // there in the next.
        selection.clear();
        selection.addOrRemove(whole(MsrAbstractPickResult::PolyKind, 0, 0));
        for (int32_t d : row.dimensions)
            selectDimension(d);
        // Set to the wrong answer first, so the function has to write the flag in both cases, true
        // and false.
        bool lost = !row.lost;
        auto copy = FieldProjects::copySelectedMeasurement(*model, selection, lost);
        ASSERT_NE(copy, nullptr) << row.name;
        EXPECT_EQ(copy->getDimList().count(), row.kept) << row.name;
        EXPECT_EQ(lost, row.lost) << row.name;
        EXPECT_EQ(copy->layers()[0].count(), 1) << row.name;
    }
}

// A pick of the whole model takes another way than a partial one: the measured points stay (6) and
// so do all three dimensions, though none was selected by itself. The name is still dropped, so
// the copy cannot pass for the stored file.
TEST_F(SelectionCopy, EverythingSelectedIsAFullCopyWithPointsAndDimensions)
{
    selection.addOrRemove(whole(MsrAbstractPickResult::ModelKind));
    bool lost = true;
    auto copy = FieldProjects::copySelectedMeasurement(*model, selection, lost);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->layers().count(), 2);
    EXPECT_EQ(points(*copy), 6);
    EXPECT_EQ(copy->getDimList().count(), 3);
    // The flag goes in true and comes out true although all dimensions were kept, so after a full
    // copy a true value does not mean that something was lost. Callers should start it at false.
    EXPECT_TRUE(lost);
    EXPECT_EQ(QString::fromUtf16(copy->name()), QString());
}

// A dimension needs a contour to belong to, so a selection of dimensions alone yields null.
// Callers have to check for that before using the copy.
TEST_F(SelectionCopy, NoContourSelectedGivesNoCopy)
{
    selectDimension(0);
    bool lost = false;
    EXPECT_EQ(FieldProjects::copySelectedMeasurement(*model, selection, lost), nullptr);
}

// Single-plane measuring: layer 0's first contour defines the plane of every layer. A copy of
// layer 1 alone keeps the projection and contour of its source: nothing is projected again on
// the plane of its own points.
TEST(SelectionCopySinglePlane, ALaterLayerKeepsItsContourElementForElementWhenTheFirstGoes)
{
    auto model = std::make_unique<TqnSD::MsrDataModel>(u"SN-1", 1700000000, false);
    // Set before the layers are added: layer 1 is never given a plane mode by hand, and the
    // assertion on PlaneMode5 further down makes sure it got the one this test depends on.
    model->setSinglePlane(true);
    const auto addPoly = [](TqnSD::MsrLayer& layer, const std::vector<Ulv::Vec3>& points, Elems contents) {
        TqnSD::MsrPoly* poly = layer.addPoly(nullptr, 0, 0.7, false, 9999.9, 1.6, false, false);
        for (const Ulv::Vec3& p : points)
            poly->append(p, -1);
        auto contour = std::make_unique<Ulv::Contour>();
        for (auto& e : contents)
            contour->appendElement(*e);
        poly->setContour(contour.release(), false);
    };
    TqnSD::MsrLayer* plane = model->layers().addLayer(u"Plane");
    plane->setPlaneMode(TqnSD::PlaneMode0);
    // Points and contour agree here: the four corners at height 0 give the flat plane that the
    // other layer depends on.
    addPoly(*plane, { { 0, 0, 0 }, { 1000, 0, 0 }, { 1000, 1000, 0 }, { 0, 1000, 0 } }, square(0, 0, 1000));
    TqnSD::MsrLayer* top = model->layers().addLayer(u"Top");
    // Points well off the plane of layer 0: a plane of their own would be tilted.
    addPoly(*top, { { 0, 0, 0 }, { 400, 0, 300 }, { 400, 400, 300 }, { 0, 400, 0 } }, square(100, 100, 400));
    ASSERT_EQ(model->layers()[1].planeMode(), TqnSD::PlaneMode5);

    FieldDrawing::SelectionModel selection;
    MsrPickContResult layerPick(model.get(), 1, -1, MsrPickContResult::Position());
    layerPick.setKind(MsrAbstractPickResult::LayerKind);
    selection.addOrRemove(layerPick);
    // True at first, though no dimensions exist; the checks here are about geometry and do not
    // read it afterwards.
    bool lost = true;
    auto copy = FieldProjects::copySelectedMeasurement(*model, selection, lost);
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(copy->layers().count(), 1);
    EXPECT_EQ(QString::fromUtf16(copy->layers()[0].objectName()), QStringLiteral("Top"));
    EXPECT_EQ(copy->layers()[0].planeMode(), TqnSD::PlaneMode5);
    // Compared exactly, without a tolerance: the 3 by 4 transformation has to be carried over. One
    // worked out again from points that rise 300 over a run of 400 would be tilted and differ
    // clearly.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(copy->layers()[0].planeTransformation().m[r][c], model->layers()[1].planeTransformation().m[r][c])
                << r << ' ' << c;
    ASSERT_EQ(copy->layers()[0].count(), 1);
    Ulv::Contour& kept = *copy->layers()[0][0].contour();
    Ulv::Contour& source = *model->layers()[1][0].contour();
    // Must hold before the loop below, which stops at the end of the shorter contour and would
    // otherwise miss surplus elements.
    ASSERT_EQ(kept.elementCount(), source.elementCount());
    for (auto a = kept.begin(), b = source.begin(); !a.atEnd() && !b.atEnd(); a.next(), b.next()) {
        EXPECT_EQ((*a)->getType(), (*b)->getType());
        for (const auto& [p, q] :
            { std::pair((*a)->getStartPnt(), (*b)->getStartPnt()), std::pair((*a)->getEndPnt(), (*b)->getEndPnt()) }) {
            // Exact again, since even a projection onto the right plane could shift the last
            // digits; equal values show that the elements were taken over as they were.
            EXPECT_EQ(p.x, q.x);
            EXPECT_EQ(p.y, q.y);
            EXPECT_EQ(p.z, q.z);
        }
    }
    // The points that could have defined a plane are gone from the copy, so its contour and
    // transformation are all that is left to describe the shape.
    EXPECT_EQ(copy->layers()[0][0].count(), 0);
}

} // namespace selection_copy_test
} // namespace
