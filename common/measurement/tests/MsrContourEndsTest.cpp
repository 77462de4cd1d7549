// How a measured contour ends: a press back beside an outline's first corner closes it as the
// templater meant it (the first corner again, no step, whatever the fit and "Close Contours"),
// a press farther off, a point of too short a contour and a point after the closing one are taken
// as they come; and a contour the templater ended with "new contour" is kept ended through the
// save that drops the empty contour after it, in the file, while files without the mark read as
// before.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "FieldModelSamples.h"
#include "base/geometry/Contour.h"
#include "base/geometry/Elem.h"
#include "base/persistence/Document.h"
#include "measurement/MsrDataDef.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrFile.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPoint.h"
#include "measurement/MsrPoly.h"
#include "measurement/MsrXmlArchive.h"
#include "measurement/calibration/MsrPen.h"

namespace {
namespace msr_contour_ends_test {

using namespace TqnSD;
using Ulv::Vec3;

// A 600 x 400 top in the plane z = 100, walked round from its lower left corner.
const std::vector<Vec3> kTop { { 800, 1800, 100 }, { 1400, 1800, 100 }, { 1400, 2200, 100 }, { 800, 2200, 100 } };

std::unique_ptr<MsrDataModel> withPen(double radius)
{
    auto m = std::make_unique<MsrDataModel>(u"SN-1", 1700000000, false);
    m->pens().add(MsrPen(radius, 20, 0.5, 0, 0, true, u"Ball", true, MsrPen::NoType));
    m->setPenIndex(0);
    return m;
}

// The lengths of the elements of a contour, in order.
std::vector<double> lengths(const Ulv::Contour& c)
{
    std::vector<double> out;
    const auto* head = c.elements().head();
    for (const auto* node = head; node;) {
        if (node->value)
            out.push_back(node->value->length());
        node = node->next == head ? nullptr : node->next;
    }
    return out;
}

struct PressRow {
    const char* name;
    double penRadius;
    // Where the fifth press lands, beside the first corner.
    Vec3 beside;
    bool closeContours;
    int32_t planeMode;
    bool closes;
};

void PrintTo(const PressRow& row, std::ostream* out)
{
    *out << row.name;
}

class ClosingPress : public testing::TestWithParam<PressRow> { };

TEST_P(ClosingPress, ClosesTheOutlineOnItsFirstCornerOrIsTakenAsItCame)
{
    const PressRow& row = GetParam();
    auto m = withPen(row.penRadius);
    m->setCurrentClosed(row.closeContours);
    MsrLayer* layer = m->layers().addLayer(u"Top");
    layer->setPlaneMode(row.planeMode);
    (void)m->newPoly(*layer, false);
    for (const Vec3& p : kTop) {
        EXPECT_FALSE(m->addPress(p, *layer));
        (void)m->updateProjection();
    }
    const Vec3 press = kTop[0] + row.beside;
    EXPECT_EQ(m->addPress(press, *layer), row.closes);
    (void)m->updateProjection();
    const MsrPoly& outline = (*layer)[0];
    ASSERT_EQ(outline.count(), 5);
    EXPECT_LT(outline.getRawPnt(4).distance(row.closes ? kTop[0] : press), 1e-12);
    EXPECT_EQ(outline[4].leapIndex(), outline[0].leapIndex());
    // "New contour", and the file read back as the next run reads it.
    (void)m->newPoly(*layer, false);
    ASSERT_TRUE(m->endCurrentContourForSave());
    const Tqn::Result<QByteArray> bytes = storeMsrDataModelToBytes(*m);
    ASSERT_TRUE(bytes) << bytes.message().toStdString();
    Tqn::Result<std::unique_ptr<MsrDataModel>> back = loadMsrDataModelFromBytes(*bytes);
    ASSERT_TRUE(back) << back.message().toStdString();
    for (const MsrDataModel* model : { m.get(), back->get() }) {
        SCOPED_TRACE(model == m.get() ? "as measured" : "as read back");
        const MsrPoly& poly = model->layers()[0][0];
        EXPECT_EQ(poly.isOutlineClosed(), row.closes || row.closeContours);
        ASSERT_NE(poly.contour(), nullptr);
        EXPECT_EQ(poly.contour()->isClosed(), row.closes || row.closeContours);
        if (!row.closes)
            continue;
        // The four edges of the top, the last one back into the first corner: no step there.
        const std::vector<double> edges = lengths(*poly.contour());
        ASSERT_EQ(edges.size(), 4u);
        for (std::size_t i = 0; i < edges.size(); ++i)
            EXPECT_NEAR(edges[i], i % 2 == 0 ? 600.0 : 400.0, 1e-6) << i;
        EXPECT_NEAR(std::fabs(poly.contour()->area()), 600.0 * 400.0, 1e-3);
    }
}

INSTANTIATE_TEST_SUITE_P(MsrContourEnds, ClosingPress,
    testing::Values(
        // A ball of 5 mm, as the arm's standard pen: within 3 mm of the first corner.
        PressRow { "ThreeTenthsBesideTheFirstCorner", 5.0, { 0.3, 0.2, 0.0 }, false, PlaneMode0, true },
        PressRow { "TwoMillimetresBesideTheFirstCorner", 5.0, { -1.2, 1.6, 0.0 }, false, PlaneMode0, true },
        PressRow { "AlmostThreeMillimetresBeside", 5.0, { 0.0, 2.95, 0.0 }, false, PlaneMode0, true },
        PressRow { "BeyondThreeMillimetresIsACorner", 5.0, { 0.0, 3.2, 0.0 }, false, PlaneMode0, false },
        PressRow { "TwentyMillimetresOffStaysOpen", 5.0, { -12.0, -16.0, 0.0 }, false, PlaneMode0, false },
        PressRow { "AboveTheFirstCorner", 5.0, { 0.0, 0.0, 1.5 }, false, PlaneMode0, true },
        // A fine tip still reaches a hand's 2 mm; a ball of 2.5 mm no farther than itself.
        PressRow { "FineTipTwoMillimetresBeside", 0.5, { 0.0, 1.9, 0.0 }, false, PlaneMode0, true },
        PressRow { "FineTipBeyondTwoMillimetres", 0.5, { 0.0, 2.2, 0.0 }, false, PlaneMode0, false },
        PressRow { "SmallBallBeyondItsRadius", 2.5, { 0.0, 2.7, 0.0 }, false, PlaneMode0, false },
        // "Close Contours" on closes every outline; the closing press leaves no edge of no length.
        PressRow { "CloseContoursOnTwoMillimetresBeside", 5.0, { -1.2, 1.6, 0.0 }, true, PlaneMode0, true },
        PressRow { "CloseContoursOnWithoutAPlane", 5.0, { -1.2, 1.6, 0.0 }, true, PlaneNone, true }),
    [](const testing::TestParamInfo<PressRow>& row) { return std::string(row.param.name); });

TEST(MsrContourEnds, APressBesideTheFirstCornerOfTooShortAContourIsAPoint)
{
    auto m = withPen(5.0);
    MsrLayer* layer = m->layers().addLayer(u"Top");
    layer->setPlaneMode(PlaneMode0);
    (void)m->newPoly(*layer, false);
    // A line out and back is no outline; a second press on the first corner (a double press)
    // has not left it.
    for (const Vec3& p : { kTop[0], kTop[0] + Vec3(1, 0, 0), kTop[1], kTop[0] + Vec3(0.3, 0.2, 0) })
        EXPECT_FALSE(m->addPress(p, *layer));
    EXPECT_LT((*layer)[0].getRawPnt(3).distance(kTop[0] + Vec3(0.3, 0.2, 0)), 1e-12);
}

TEST(MsrContourEnds, APressAfterTheClosingOneIsTakenAsItCame)
{
    auto m = withPen(5.0);
    MsrLayer* layer = m->layers().addLayer(u"Top");
    layer->setPlaneMode(PlaneMode0);
    (void)m->newPoly(*layer, false);
    for (const Vec3& p : kTop)
        (void)m->addPress(p, *layer);
    EXPECT_TRUE(m->addPress(kTop[0] + Vec3(0.3, 0.2, 0), *layer));
    EXPECT_FALSE(m->addPress(kTop[0] + Vec3(0.5, 0, 0), *layer));
    EXPECT_LT((*layer)[0].getRawPnt(5).distance(kTop[0] + Vec3(0.5, 0, 0)), 1e-12);
}

TEST(MsrContourEnds, PointsOfAStreamAndUndoOfTheClosingPressLeaveTheOutlineOpen)
{
    auto m = withPen(5.0);
    MsrLayer* layer = m->layers().addLayer(u"Top");
    layer->setPlaneMode(PlaneMode0);
    (void)m->newPoly(*layer, false);
    for (const Vec3& p : kTop)
        m->addPoint(p, *layer);
    // A stream's point beside the first corner is a point of the stream.
    m->addPoint(kTop[0] + Vec3(0.3, 0.2, 0), *layer);
    (void)m->updateProjection();
    EXPECT_FALSE((*layer)[0].isOutlineClosed());
    layer->removeLastPoint();
    ASSERT_TRUE(m->addPress(kTop[0] + Vec3(0.3, 0.2, 0), *layer));
    (void)m->updateProjection();
    EXPECT_TRUE((*layer)[0].isOutlineClosed());
    layer->removeLastPoint();
    (void)m->updateProjection();
    EXPECT_FALSE((*layer)[0].isOutlineClosed());
    EXPECT_EQ((*layer)[0].count(), 4);
}

TEST(MsrContourEnds, TheReachIsThePensRadiusWithinTwoToThreeMillimetres)
{
    const MsrPen fine(0.5, 20, 0.5, 0, 0, true, u"Fine", true, MsrPen::NoType);
    const MsrPen small(2.5, 20, 0.5, 0, 0, true, u"Small", true, MsrPen::NoType);
    const MsrPen ball(5.0, 20, 0.5, 0, 0, true, u"Ball", true, MsrPen::NoType);
    EXPECT_DOUBLE_EQ(MsrDataModel::closingReach(&fine), 2.0);
    EXPECT_DOUBLE_EQ(MsrDataModel::closingReach(&small), 2.5);
    EXPECT_DOUBLE_EQ(MsrDataModel::closingReach(&ball), 3.0);
    EXPECT_DOUBLE_EQ(MsrDataModel::closingReach(nullptr), 3.0);
}

// ---- a contour ended with "new contour", across a save

// The archive's text as the file stores it: the stream written without compression, the
// archive found by its first element and unscrambled to the end of the stream.
std::string archiveText(const MsrDataModel& m)
{
    MsrDataDef types;
    std::string why;
    const std::optional<QByteArray> bytes = Ulv::saveMainBytes(types, m, &why, false);
    EXPECT_TRUE(bytes) << why;
    if (!bytes)
        return {};
    std::string probe = "<sketchList";
    MsrXmlArchive::scramble(probe.data(), probe.size());
    const qsizetype start = bytes->indexOf(QByteArray::fromStdString(probe));
    EXPECT_GE(start, 0);
    if (start < 0)
        return {};
    std::string text(bytes->constData() + start, static_cast<size_t>(bytes->size() - start));
    MsrXmlArchive::scramble(text.data(), text.size());
    return text;
}

struct EndRow {
    const char* name;
    // The contour's presses, and whether "new contour" followed them.
    std::vector<Vec3> presses;
    bool newContour;
};

void PrintTo(const EndRow& row, std::ostream* out)
{
    *out << row.name;
}

class EndedContour : public testing::TestWithParam<EndRow> { };

TEST_P(EndedContour, IsKeptEndedInTheFileAndAChainSavedWithoutItGoesOn)
{
    const EndRow& row = GetParam();
    auto m = MsrTest::newFieldModel();
    MsrLayer* layer = m->layers().addLayer(u"Wall");
    layer->setPlaneMode(PlaneMode2);
    (void)m->newPoly(*layer, false);
    for (const Vec3& p : row.presses)
        (void)m->addPress(p, *layer);
    (void)m->updateProjection();
    if (row.newContour)
        (void)m->newPoly(*layer, false);
    const std::string before = archiveText(*m);

    // The save: the empty contour goes, the one before it is ended in the file.
    EXPECT_EQ(m->endCurrentContourForSave(), row.newContour);
    ASSERT_EQ(layer->count(), 1);
    EXPECT_EQ((*layer)[0].isEnded(), row.newContour);
    const Tqn::Result<QByteArray> bytes = storeMsrDataModelToBytes(*m);
    ASSERT_TRUE(bytes) << bytes.message().toStdString();
    Tqn::Result<std::unique_ptr<MsrDataModel>> back = loadMsrDataModelFromBytes(*bytes);
    ASSERT_TRUE(back) << back.message().toStdString();
    ASSERT_EQ((*back)->layers()[0].count(), 1);
    EXPECT_EQ((*back)->layers()[0][0].isEnded(), row.newContour);
    EXPECT_EQ((*back)->layers()[0][0].count(), int32_t(row.presses.size()));
    // Only an ended contour adds to the archive: every other file is written as it always was.
    const std::string after = archiveText(*m);
    EXPECT_EQ(after.find("<endedContours><poly layer=\"0\" index=\"0\"/></endedContours>") != std::string::npos,
        row.newContour)
        << after;
    if (!row.newContour) {
        EXPECT_EQ(after, before);
    }

    // The run that goes on after the save starts the empty contour again: the mark has done its work.
    if (row.newContour) {
        m->newContourInLastLayer(false);
        ASSERT_EQ(layer->count(), 2);
        EXPECT_FALSE((*layer)[0].isEnded());
        EXPECT_EQ(archiveText(*m).find("endedContours"), std::string::npos);
    }
}

INSTANTIATE_TEST_SUITE_P(MsrContourEnds, EndedContour,
    testing::Values(EndRow { "LineEndedByNewContour", { kTop[0], kTop[1] }, true },
        EndRow { "OutlineEndedByNewContour", { kTop[0], kTop[1], kTop[2], kTop[3], kTop[0] }, true },
        EndRow { "LineSavedForABreak", { kTop[0], kTop[1] }, false }),
    [](const testing::TestParamInfo<EndRow>& row) { return std::string(row.param.name); });

TEST(MsrContourEnds, ADrawnContourIsNeverDroppedNorEnded)
{
    auto m = MsrTest::newFieldModel();
    MsrLayer* layer = m->layers().addLayer(u"Wall");
    (void)m->newPoly(*layer, false);
    m->addPoint(kTop[0], *layer);
    (void)m->newPoly(*layer, true);
    EXPECT_FALSE(m->endCurrentContourForSave());
    EXPECT_EQ(layer->count(), 2);
    EXPECT_FALSE((*layer)[0].isEnded());
    MsrDataModel empty(u"SN", 0, false);
    EXPECT_FALSE(empty.endCurrentContourForSave());
}

} // namespace msr_contour_ends_test
} // namespace
