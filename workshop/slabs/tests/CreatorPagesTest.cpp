/*
 * Drives the slab creator's wizard pages through their widgets and simulated mouse and key input,
 * then checks what reached the SlabCreator behind them. Each fixture owns a creator and one page
 * built on its address: a combo box row, tick, click or typed text goes into the page, and the
 * outline, target points, working area, reference points, defects or slab information are read
 * back from the creator. Layers are addressed by their index in name order, which differs from the
 * combo box row because row 0 is no layer. Pages whose view is clicked or grabbed are shown and
 * exposed first, and they are activated once the creator holds their data. Message boxes are
 * answered by handlers armed before the step that opens them.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>

#include "SlabMeasurementTestSupport.h"
#include "SlabStateTestSupport.h"
#include "base/geometry/Contour.h"
#include "base/geometry/ElemLine.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrFile.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPoly.h"
#include "testsupport/ModalAnswer.h"
#include "testsupport/TestSupport.h"
#include "widgets/forms/FieldsWidget.h"
#include "workshop/core/frame/BrowseExternalFileWidget.h"
#include "workshop/slabs/SlabPropertyEditing.h"
#include "workshop/slabs/creator/CreateWorkingAreaPage.h"
#include "workshop/slabs/creator/DrawSlabDefectsWidget.h"
#include "workshop/slabs/creator/MarkSlabDefectsPage.h"
#include "workshop/slabs/creator/SelectMeasuredSlabPage.h"
#include "workshop/slabs/creator/SelectReferencePointsPage.h"
#include "workshop/slabs/creator/SetSlabInfoPage.h"
#include "workshop/slabs/creator/SlabCreator.h"
#include "workshop/slabs/db/SlabFields.h"
#include "workshop/widgets/Shapes2DWidget.h"
#include "workshop/widgets/ViewTestDriver.h"

namespace {
namespace CreatorPagesTest {

using SlabMeasurementTest::addPoly;

using SlabInventoryModule::SlabCreator;
using SlabStateTest::box;
using SlabStateTest::samePoint;
using Tqn::CompositeCurve2D;
using Tqn::Point2D;
using Usage = SlabInventoryModule::LayerUsage;

// The list is copied into a vector for polyline(), whose false leaves the chain open: three points
// give two segments and no edge back to the start.
CompositeCurve2D openChain(std::initializer_list<Point2D> points)
{
    const std::vector<Point2D> p(points);
    return CompositeCurve2D::polyline(p, false);
}

// ---- measured slab

class MeasuredPage : public testing::Test {
protected:
    // A fatal failure in SetUp() keeps the test body from running, so no test goes on without a
    // directory to write to.
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    QString path(const char* name) const { return m_dir.filePath(QString::fromLatin1(name)); }
    // Stores the contours in an order other than by name, so that a sorted combo box cannot come
    // from the file order alone. A failed store is reported with EXPECT, since ASSERT cannot be
    // used in a function that returns a value.
    QString writeMeasurement(const char* name, bool withSquare)
    {
        TqnSD::MsrDataModel model(u"SN1", 0, false);
        if (withSquare)
            addPoly(model, u"Outline", { { 0, 0, 0 }, { 1000, 0, 0 }, { 1000, 500, 0 }, { 0, 500, 0 } }, true);
        addPoly(model, u"Open", { { 10, 10, 0 }, { 60, 10, 0 }, { 60, 60, 0 } }, false);
        addPoly(model, u"Marks", { { 100, 100, 0 }, { 200, 100, 0 }, { 200, 200, 0 }, { 100, 200, 0 } }, true);
        addPoly(model, u"Triangle", { { 300, 100, 0 }, { 400, 100, 0 }, { 350, 200, 0 } }, true);
        const QString file = path(name);
        const auto stored = TqnSD::storeMsrDataModel(model, file);
        EXPECT_TRUE(stored) << stored.message().toStdString();
        return file;
    }
    // An absent text gives -1, which as current index would deselect everything instead of
    // choosing a row.
    int rowOf(QComboBox* box, const QString& text) { return box->findText(text); }

    // Declared before the page, which holds its address: members are destroyed in reverse order,
    // so the page goes first.
    SlabCreator creator;
    SlabInventoryModule::SelectMeasuredSlabPage page { &creator,
        SlabInventoryModule::SelectMeasuredSlabPage::Measurements, true };

private:
    QTemporaryDir m_dir;
};

TEST_F(MeasuredPage, MeasurementGivesOutlineAndTargetPoints)
{
    page.onFileChanged(writeMeasurement("slab.tqn8", true));
    ASSERT_TRUE(creator.hasLayers());
    // Sorted by name: Marks, Open, Outline, Triangle.
    ASSERT_EQ(page.contourComboBox()->count(), 5);
    EXPECT_EQ(page.contourComboBox()->itemText(1), QStringLiteral("Marks"));
    // The first closed contour is taken as outline, the first of four points as targets.
    EXPECT_EQ(page.contourComboBox()->currentIndex(), 1);
    EXPECT_TRUE(creator.hasOutline());
    // The combo box row is one more than the layer index: row 1, "Marks", is layers()[0].
    EXPECT_TRUE(creator.layers()[0].usage.testFlag(Usage::kOutline));

    // A closed square gives its four corners, the repeated start dropped.
    page.targetPointsComboBox()->setCurrentIndex(rowOf(page.targetPointsComboBox(), QStringLiteral("Marks")));
    ASSERT_EQ(creator.targetPoints().size(), 4u);
    // The corners keep their drawing order from (100, 100), so index 2 is the one diagonally
    // opposite.
    EXPECT_TRUE(samePoint(creator.targetPoints()[2], { 200, 200 }, 1e-6));
    EXPECT_TRUE(page.targetPointsWarningLabel()->isHidden());

    page.contourComboBox()->setCurrentIndex(rowOf(page.contourComboBox(), QStringLiteral("Outline")));
    // "Marks" is 100 wide and "Outline" 1000, so the width tells that the new choice replaced the
    // contour taken on loading.
    EXPECT_NEAR(creator.slab().contour.boundingBox().width(), 1000, 1e-6);
}

TEST_F(MeasuredPage, TriangleIsRefusedAsTargetPointsAndAnOpenOutlineWarns)
{
    const QString file = writeMeasurement("slab.tqn8", true);
    page.browseWidget()->pathEdit()->setText(file);
    ASSERT_TRUE(page.browseWidget()->isFileValid());
    // Setting the path may already have loaded the file through the browse widget; the direct call
    // covers the case where it has not.
    if (!creator.hasLayers())
        page.onFileChanged(file);
    page.targetPointsComboBox()->setCurrentIndex(rowOf(page.targetPointsComboBox(), QStringLiteral("Triangle")));
    // Loading has already taken "Marks" as target points, so this also shows that a refused choice
    // drops the earlier points instead of keeping them.
    EXPECT_FALSE(creator.hasTargetPoints());
    EXPECT_FALSE(page.targetPointsWarningLabel()->isHidden());
    page.contourComboBox()->setCurrentIndex(rowOf(page.contourComboBox(), QStringLiteral("Open")));
    // Likewise the outline taken on loading is gone once an open contour is chosen, which leaves
    // the page incomplete.
    EXPECT_FALSE(creator.hasOutline());
    EXPECT_FALSE(page.contourWarningLabel()->isHidden());
    EXPECT_EQ(
        page.incompleteMessage(), QStringLiteral("The slab outline has to be a closed, non-intersecting contour."));
}

TEST_F(MeasuredPage, UnreadableFileKeepsThePreviousContours)
{
    page.onFileChanged(writeMeasurement("slab.tqn8", true));
    // Taken after the good file is loaded; both failed loads below must leave this count
    // unchanged.
    const size_t before = creator.layers().size();
    QFile damaged(path("damaged.tqn8"));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("not a measurement");
    damaged.close();
    QString shown;
    // Armed before the load because a modal box holds up its caller until it is answered. The text
    // is copied out while the box still exists.
    TqnTest::whenModal<QMessageBox>([&shown](QMessageBox* box) {
        shown = box->text();
        box->accept();
    });
    page.onFileChanged(path("damaged.tqn8"));
    EXPECT_EQ(shown, QStringLiteral("Cannot read file \"%1\".").arg(QDir::toNativeSeparators(path("damaged.tqn8"))));
    EXPECT_EQ(creator.layers().size(), before);
    EXPECT_TRUE(creator.hasOutline());

    TqnTest::whenModal<QMessageBox>([&shown](QMessageBox* box) {
        shown = box->text();
        box->accept();
    });
    // An empty path has no suffix to tell the type by, so the message differs from the one for a
    // file with a known suffix and bad content.
    page.onFileChanged(QString());
    EXPECT_EQ(shown, QStringLiteral("The file type is not supported."));
    EXPECT_EQ(creator.layers().size(), before);
    // checkFile() returns its message instead of showing a box, so no answer is armed for it.
    EXPECT_EQ(SlabInventoryModule::SelectMeasuredSlabPage::checkFile(path("damaged.tqn8")),
        QStringLiteral("Cannot read the file."));
}

TEST_F(MeasuredPage, OnlyOpenContoursAskForOutlineOrTargets)
{
    TqnSD::MsrDataModel model(u"SN1", 0, false);
    // Five points in an open chain serve neither purpose: an outline has to be closed, and target
    // points are four.
    addPoly(model, u"Open", { { 10, 10, 0 }, { 60, 10, 0 }, { 60, 60, 0 }, { 10, 80, 0 }, { 0, 90, 0 } }, false);
    const QString file = path("open.tqn8");
    ASSERT_TRUE(TqnSD::storeMsrDataModel(model, file));
    page.browseWidget()->pathEdit()->setText(file);
    page.onFileChanged(file);
    EXPECT_EQ(page.contourComboBox()->currentIndex(), 0);
    // Nothing was chosen, so there is no warning. Choosing an open contour by hand does raise one,
    // as the test with the triangle shows.
    EXPECT_TRUE(page.contourWarningLabel()->isHidden());
    EXPECT_EQ(page.incompleteMessage(), QStringLiteral("Specify the slab outline or the target points."));
}

TEST_F(MeasuredPage, DxfLayersSortedWhateverTheFileOrder)
{
    const QString file = path("slab.dxf");
    ASSERT_TRUE(
        TqnTest::pythonCheck(TqnTest::sourceRoot() / "workshop/slabs/tests/creator_dxf.py", { file.toStdString() }));
    // A creator and page of its own, since the fixture's page is set up for measurements and not
    // for drawings.
    SlabCreator dxfCreator;
    SlabInventoryModule::SelectMeasuredSlabPage dxf(
        &dxfCreator, SlabInventoryModule::SelectMeasuredSlabPage::DxfDrawings, false);
    // A fixed answer, given before the file is loaded, so that the load does not wait for a user
    // to choose the units.
    dxf.setUnitsQuestion([](const QString&) { return 1.0; });
    dxf.onFileChanged(file);
    QStringList names;
    // Starts at 1 because row 0 stands for no contour.
    for (int i = 1; i < dxf.contourComboBox()->count(); ++i)
        names << dxf.contourComboBox()->itemText(i);
    // QString order: upper case before lower; one row per contour of a layer.
    EXPECT_EQ(names, (QStringList { "Beta", "Beta", "Zeta", "alpha" }));
    // The false passed as the last constructor argument leaves out the target points; the fixture
    // passes true and uses them.
    EXPECT_TRUE(dxf.targetPointsComboBox()->isHidden());
    // The first closed contour is Beta's square.
    EXPECT_NEAR(dxfCreator.slab().contour.boundingBox().width(), 100, 1e-6);
}

// ---- working area

class WorkingAreaPage : public testing::Test {
protected:
    void SetUp() override
    {
        // By name the layers get the indices 0 "A outline", 1 "B inner" and 2 "C open", which the
        // usage flags and the working area source refer to.
        SlabCreator::LayerMap layers;
        layers.emplace(QStringLiteral("A outline"), box(0, 0, 1000, 500));
        layers.emplace(QStringLiteral("B inner"), box(100, 100, 900, 400));
        layers.emplace(QStringLiteral("C open"), openChain({ { 0, 0 }, { 10, 0 }, { 10, 10 } }));
        creator.setMeasuredLayers(std::move(layers));
        creator.setSlabContour(box(0, 0, 1000, 500));
        // The layers have to be set first, as the 0 is an index into them. The flag marks "A
        // outline" as used, which keeps it out of the working area choices.
        creator.setLayerUsage(0, Usage::kOutline, true);
        page.resize(1200, 800);
        page.show();
        // Clicks are aimed through the view's scale, so the window needs its real size on screen
        // before a test sends them.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
        page.activate();
    }

    SlabCreator creator;
    SlabInventoryModule::CreateWorkingAreaPage page { &creator, false };
    // Takes the view from the page, so it has to be declared after it.
    Tqn::ViewTestDriver driver { *page.view() };
};

TEST_F(WorkingAreaPage, OffersDrawnOutlineAndClosedUnusedContours)
{
    QStringList items;
    for (int i = 0; i < page.workingAreaComboBox()->count(); ++i)
        items << page.workingAreaComboBox()->itemText(i);
    // "A outline" is left out as already used and "C open" as not closed; the outline itself is
    // still offered through its own row.
    EXPECT_EQ(items, (QStringList { "User drawn", "Slab outline", "B inner" }));
    EXPECT_TRUE(page.selectLayerWidget()->isVisibleTo(&page));
    EXPECT_TRUE(page.polygonButton()->isChecked());
}

TEST_F(WorkingAreaPage, PolygonBecomesTheAreaAndOutlineChoiceMarksTheLayer)
{
    // The fourth click repeats the first point and closes the polygon; it adds no corner, hence
    // the size of 3 below.
    for (Point2D p : { Point2D { 100, 100 }, Point2D { 600, 100 }, Point2D { 600, 400 }, Point2D { 100, 100 } })
        driver.click(p);
    ASSERT_TRUE(creator.hasWorkingArea());
    EXPECT_EQ(creator.workingAreaSource(), SlabInventoryModule::WorkingAreaSource::kDrawn);
    EXPECT_EQ(page.userDrawnArea().size(), 3u);
    // A new polygon's first click clears the area until it is closed.
    driver.click({ 200, 200 });
    EXPECT_FALSE(creator.hasWorkingArea());

    page.workingAreaComboBox()->setCurrentIndex(1);
    EXPECT_EQ(creator.workingAreaSource(), SlabInventoryModule::WorkingAreaSource::kOutline);
    // Choosing the outline as area also flags the layer that the outline came from, here layer 0.
    EXPECT_TRUE(creator.layers()[0].usage.testFlag(Usage::kWorkingArea));
    page.workingAreaComboBox()->setCurrentIndex(2);
    // The source is either one of the named constants or a layer index. This 1 is the index of "B
    // inner", not its combo box row, which is 2.
    EXPECT_EQ(creator.workingAreaSource(), 1);
    // The flag moves with the choice: the layer chosen before has to lose it, or two layers would
    // count as the working area.
    EXPECT_FALSE(creator.layers()[0].usage.testFlag(Usage::kWorkingArea));
    EXPECT_TRUE(creator.layers()[1].usage.testFlag(Usage::kWorkingArea));
    EXPECT_EQ(page.incompleteMessage(), QString());
}

TEST_F(WorkingAreaPage, NewOutlineForgetsTheUserDrawnArea)
{
    page.rectangleButton()->click();
    driver.drag({ 100, 100 }, { 500, 300 });
    ASSERT_TRUE(creator.hasWorkingArea());
    // An area drawn on the old outline need not fit the new one, so a change of contour discards
    // it.
    creator.setSlabContour(box(0, 0, 800, 400));
    EXPECT_TRUE(page.userDrawnArea().isEmpty());
    // The row for the drawn area can still be chosen, but with nothing drawn it leaves the creator
    // without an area and the page asks for one.
    page.workingAreaComboBox()->setCurrentIndex(0);
    EXPECT_FALSE(creator.hasWorkingArea());
    EXPECT_EQ(page.incompleteMessage(), QStringLiteral("Use one of the tools to define the working area on the slab."));
}

TEST(CreatorWorkingAreaOffset, OffsetToolRestoresAnEarlierOffsetArea)
{
    SlabCreator creator;
    creator.setSlabContour(box(0, 0, 1000, 500));
    SlabInventoryModule::CreateWorkingAreaPage page(&creator, true);
    page.resize(1200, 800);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    page.activate();
    EXPECT_FALSE(page.selectLayerWidget()->isVisibleTo(&page));
    page.rectangleButton()->click();
    EXPECT_EQ(creator.workingAreaSource(), SlabInventoryModule::WorkingAreaSource::kOffsetRectangle);
    // Choosing the tool is enough to get an area: with no offset applied yet it spans the full
    // 1000 of the slab.
    EXPECT_NEAR(creator.slab().workingArea.boundingBox().width(), 1000, 1e-9);
    // The pointer form of the cast gives null for another state, so the test stops at the
    // assertion instead of using a wrong type. The pointer is not used after the tool changes,
    // when the view may hold another state.
    auto* offset = dynamic_cast<SlabInventoryModule::OffsetRectangleState*>(&page.view()->state());
    ASSERT_NE(offset, nullptr);
    offset->applyOffset(0, 1, 100);
    page.polygonButton()->click();
    page.rectangleButton()->click();
    // The trip through the polygon tool must not reset the offsets: the area starts at 100 again,
    // not at the slab's edge at 0.
    EXPECT_NEAR(creator.slab().workingArea.boundingBox().xmin, 100, 1e-9);
}

// ---- reference points

class ReferencePage : public testing::Test {
protected:
    void SetUp() override
    {
        SlabCreator::LayerMap layers;
        // Sorted by code units: "REFS", "Refs", "Square".
        layers.emplace(QStringLiteral("Refs"), openChain({ { 20, 10 }, { 30, 10 } }));
        // Ends at (20, 10), where the chain of "Refs" begins; the shared point is what lets the
        // two be joined.
        layers.emplace(QStringLiteral("REFS"), openChain({ { 10, 10 }, { 20, 10 } }));
        layers.emplace(QStringLiteral("Square"), box(100, 100, 200, 200));
        creator.setMeasuredLayers(std::move(layers));
        creator.setSlabContour(box(0, 0, 1000, 500));
        page.resize(1200, 800);
        page.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
        page.activate();
    }
    int rowOf(const QString& name) { return page.measuredLayersComboBox()->findText(name); }

    SlabCreator creator;
    SlabInventoryModule::SelectReferencePointsPage page { &creator };
    Tqn::ViewTestDriver driver { *page.view() };
};

TEST_F(ReferencePage, LayerGroupsJoinAtSharedPointsAndSquaresGiveFourCorners)
{
    // Names equal but for letter case form one group.
    ASSERT_EQ(page.measuredLayersComboBox()->count(), 3);
    page.measuredLayersComboBox()->setCurrentIndex(rowOf(QStringLiteral("REFS")));
    // Two chains of two points make four, and the shared (20, 10) counts once: (10, 10), (20, 10),
    // (30, 10).
    ASSERT_EQ(creator.slab().referencePoints.size(), 3u);
    EXPECT_TRUE(samePoint(creator.slab().referencePoints[2], { 30, 10 }));
    // A group is recorded under the index of its first layer, here "REFS" at 0.
    EXPECT_EQ(creator.referencePointsLayer(), 0);
    page.measuredLayersComboBox()->setCurrentIndex(rowOf(QStringLiteral("Square")));
    EXPECT_EQ(creator.slab().referencePoints.size(), 4u);
    // Row 0 is the way to take a choice back: it clears both the points and the layer they came
    // from.
    page.measuredLayersComboBox()->setCurrentIndex(0);
    EXPECT_FALSE(creator.hasReferencePoints());
    EXPECT_EQ(creator.referencePointsLayer(), SlabInventoryModule::kNoLayer);
}

TEST_F(ReferencePage, HandPickedPointsAfterALayerAndRemovingTheLast)
{
    page.measuredLayersComboBox()->setCurrentIndex(rowOf(QStringLiteral("REFS")));
    driver.click({ 500, 250 });
    driver.click({ 500, 250 });
    // Three points from the group and one from the first click.
    ASSERT_EQ(creator.slab().referencePoints.size(), 4u) << "a repeated click adds no point";
    // Once a point is added by hand the set no longer equals the layer, so the creator forgets the
    // source, while the combo box keeps showing the row.
    EXPECT_EQ(creator.referencePointsLayer(), SlabInventoryModule::kNoLayer);
    EXPECT_EQ(page.measuredLayersComboBox()->currentIndex(), rowOf(QStringLiteral("REFS")));

    page.removePointButton()->click();
    // The distance is set in pixels and converted to slab units, so the test does not depend on
    // the scale at which the view shows the slab.
    const double away = page.view()->pixelsToWorld(8);
    driver.click({ 500 + away, 250 });
    EXPECT_EQ(creator.slab().referencePoints.size(), 4u) << "8 pixels away removes nothing";
    // Removes the picked point and then the three from the group. With the last one gone the combo
    // box returns to row 0, so that "REFS" can be chosen afresh.
    for (Point2D p : { Point2D { 500, 250 }, Point2D { 10, 10 }, Point2D { 20, 10 }, Point2D { 30, 10 } })
        driver.click(p);
    EXPECT_FALSE(creator.hasReferencePoints());
    EXPECT_EQ(page.measuredLayersComboBox()->currentIndex(), 0);
}

TEST_F(ReferencePage, EqualDistancesRemoveTheEarlierPoint)
{
    // Both 3 pixels from the click, whatever the scale.
    const double d = page.view()->pixelsToWorld(3);
    // The two points are placed around the spot where the click lands, not around (500, 250)
    // itself; a small shift would make one of them nearer and there would be no tie.
    const Point2D click = driver.landed({ 500, 250 });
    creator.setReferencePoints({ { click.x - d, click.y }, { click.x + d, click.y } }, SlabInventoryModule::kNoLayer);
    page.removePointButton()->click();
    driver.click(click);
    ASSERT_EQ(creator.slab().referencePoints.size(), 1u);
    // The first point, at x - d, was removed; the one at x + d remains.
    EXPECT_TRUE(samePoint(creator.slab().referencePoints[0], { click.x + d, click.y }));
}

TEST_F(ReferencePage, PaintsNumberedCrossesAtThePoints)
{
    creator.setReferencePoints({ { 300, 200 } }, SlabInventoryModule::kNoLayer);
    const QImage image = page.view()->grab().toImage();
    // toWidget() counts in widget units, the grabbed image in device pixels. At a ratio of 2,
    // widget point (150, 100) is image pixel (300, 200).
    const QPoint at = page.view()->toWidget({ 300, 200 }).toPoint() * image.devicePixelRatio();
    const QColor centre = image.pixelColor(at);
    // Bounds instead of an exact colour leave room for smoothing at the edges of the painted
    // lines.
    EXPECT_GT(centre.red(), 200);
    EXPECT_LT(centre.green(), 80);
}

TEST(CreatorReferencePoints, WithoutLayersTheChoiceIsHidden)
{
    SlabCreator creator;
    SlabInventoryModule::SelectReferencePointsPage page(&creator);
    page.activate();
    // The page is never shown here, so isVisible() would be false in any case; isVisibleTo() asks
    // whether the widget would appear along with the page.
    EXPECT_FALSE(page.measuredLayersWidget()->isVisibleTo(&page));
}

// ---- mark defects

class DefectsPage : public testing::Test {
protected:
    void SetUp() override
    {
        // By name the indices are 0 "Crack", 1 "Outline", 2 "Spot". The list leaves the outline
        // out, so the second row, "Spot", is still layer 2.
        SlabCreator::LayerMap layers;
        layers.emplace(QStringLiteral("Crack"), box(100, 100, 150, 150));
        layers.emplace(QStringLiteral("Outline"), box(0, 0, 1000, 500));
        layers.emplace(QStringLiteral("Spot"), box(300, 300, 320, 320));
        creator.setMeasuredLayers(std::move(layers));
        creator.setSlabContour(box(0, 0, 1000, 500));
        creator.setLayerUsage(1, Usage::kOutline, true);
        page.resize(1200, 800);
        page.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
        page.activate();
    }
    // Gives null for a name that is not listed, which the test for the outline layer relies on.
    // Other callers use the result unchecked and need the row to exist.
    QListWidgetItem* row(const QString& name)
    {
        const auto found = page.layerListWidget()->findItems(name, Qt::MatchExactly);
        return found.isEmpty() ? nullptr : found.front();
    }

    SlabCreator creator;
    SlabInventoryModule::MarkSlabDefectsPage page { &creator };
};

TEST_F(DefectsPage, OutlineLayerIsNotOfferedTicksFollowTheCreator)
{
    EXPECT_EQ(page.layerListWidget()->count(), 2);
    EXPECT_EQ(row(QStringLiteral("Outline")), nullptr);
    row(QStringLiteral("Crack"))->setCheckState(Qt::Checked);
    ASSERT_EQ(creator.slab().defects.size(), 1u);
    // Each defect has a source at the same position: the index of its layer, or kDrawnDefect for
    // one drawn by hand.
    EXPECT_EQ(creator.defectSources(), std::vector<int32_t> { 0 });
    EXPECT_TRUE(creator.layers()[0].usage.testFlag(Usage::kDefect));
}

TEST_F(DefectsPage, UntickingRemovesExactlyItsDefect)
{
    row(QStringLiteral("Crack"))->setCheckState(Qt::Checked);
    creator.addDefect(box(600, 100, 700, 200), SlabInventoryModule::kDrawnDefect);
    row(QStringLiteral("Spot"))->setCheckState(Qt::Checked);
    row(QStringLiteral("Crack"))->setCheckState(Qt::Unchecked);
    // Before the untick the sources are 0, drawn, 2. Removal has to find the defect by its layer,
    // since the drawn one between the two makes list rows and defect positions differ.
    EXPECT_EQ(creator.defectSources(), (std::vector<int32_t> { SlabInventoryModule::kDrawnDefect, 2 }));
    EXPECT_FALSE(creator.layers()[0].usage.testFlag(Usage::kDefect));
}

TEST_F(DefectsPage, ErasingATickedDefectUnticksItsRow)
{
    row(QStringLiteral("Crack"))->setCheckState(Qt::Checked);
    auto* widget = page.defectsWidget();
    widget->deleteButton()->click();
    Tqn::ViewTestDriver driver(*widget->view());
    // The middle of the left edge of "Crack", which runs from y 100 to 150 at x 100.
    driver.click({ 100, 125 });
    EXPECT_FALSE(creator.hasDefects());
    EXPECT_EQ(row(QStringLiteral("Crack"))->checkState(), Qt::Unchecked);
    // Erasing in the view has to reach the tick and the usage flag as well, or the row would claim
    // a defect that the creator no longer has.
    EXPECT_FALSE(creator.layers()[0].usage.testFlag(Usage::kDefect));
}

// A defect drawn off the stone marks nothing to cut around: it is said and not kept, where one
// that reaches onto the slab is kept whole. A measured contour off the stone is not ticked.
TEST_F(DefectsPage, ADefectOffTheSlabIsSaidAndNotKept)
{
    // Collects the texts in a list, so that the number of messages can be checked as well as their
    // wording. Each answer() call is made ahead of one expected box.
    QStringList said;
    const auto answer = [&said] {
        TqnTest::whenModal<QMessageBox>([&said](QMessageBox* box) {
            said << box->text();
            box->accept();
        });
    };
    auto* widget = page.defectsWidget();
    widget->rectangleButton()->click();
    Tqn::ViewTestDriver driver(*widget->view());
    answer();
    driver.drag({ 1100, 600 }, { 1300, 700 });
    EXPECT_EQ(said, QStringList { QStringLiteral("The defect lies outside the slab: it is not kept.") });
    EXPECT_FALSE(creator.hasDefects());
    // Overlaps the slab's corner from (900, 400) to (1000, 500), so it is kept. No answer is
    // armed, as no message may appear; the count of 1 below confirms it.
    driver.drag({ 900, 400 }, { 1100, 600 });
    ASSERT_EQ(creator.slab().defects.size(), 1u);
    EXPECT_EQ(said.size(), 1);

    // By name "Beside" becomes layer 0 and "Outline" layer 1, whatever the order written here,
    // hence the 1 in setLayerUsage(). The last check for defects also needs the one drawn above to
    // be gone along with the old data.
    creator.setMeasuredLayers({ { QStringLiteral("Outline"), box(0, 0, 1000, 500) },
        { QStringLiteral("Beside"), box(1200, 100, 1300, 200) } });
    creator.setSlabContour(box(0, 0, 1000, 500));
    creator.setLayerUsage(1, Usage::kOutline, true);
    page.activate();
    said.clear();
    answer();
    row(QStringLiteral("Beside"))->setCheckState(Qt::Checked);
    EXPECT_EQ(said,
        QStringList { QStringLiteral("The contour \"Beside\" lies outside the slab: it is not taken as a defect.") });
    // The refused tick is taken back, so the list keeps agreeing with the creator.
    EXPECT_EQ(row(QStringLiteral("Beside"))->checkState(), Qt::Unchecked);
    EXPECT_FALSE(creator.hasDefects());
    EXPECT_FALSE(creator.layers()[0].usage.testFlag(Usage::kDefect));
}

TEST(CreatorMarkDefects, WithoutCandidatesOnlyTheToolsRemain)
{
    SlabCreator creator;
    creator.setSlabContour(box(0, 0, 1000, 500));
    SlabInventoryModule::MarkSlabDefectsPage page(&creator);
    page.activate();
    EXPECT_FALSE(page.measuredFrame()->isVisibleTo(&page));
}

// ---- slab information

std::vector<SlabInventoryModule::SlabField> infoFields(bool withStatus)
{
    // Works on a copy of the default definitions without the material, and without the status
    // unless asked for, so that each test decides which fields the page shows.
    std::vector<SlabInventoryModule::SlabField> fields;
    for (const SlabInventoryModule::SlabField& f : SlabInventoryModule::defaultSlabFields()) {
        if (f.fieldId == Tqn::SlabField::kStatus && !withStatus)
            continue;
        if (f.fieldId == Tqn::SlabField::kMaterial)
            continue;
        fields.push_back(f);
        // Overrides the default flag on the copy: the name alone decides whether the page is
        // complete, and other required fields cannot disturb the tests.
        fields.back().isMandatory = f.fieldId == Tqn::SlabField::kName;
    }
    return fields;
}

class InfoPage : public testing::Test {
protected:
    // Called by each test instead of SetUp(), because the fields differ between tests. The
    // definitions are set before the page is activated with them.
    void start(bool withStatus)
    {
        creator.setSlabContour(box(0, 0, 1000, 500));
        page.setFieldDefinitions(infoFields(withStatus));
        page.activate();
    }
    // Finds the row by field id and replaces its text with key events, which raise the editing
    // signals that setText() leaves out. An empty text just clears the field. A failed assertion
    // returns from this helper alone; the calling test goes on.
    void type(int32_t fieldId, const QString& text)
    {
        for (const auto& r : page.infoWidget()->fieldsWidget()->rows()) {
            if (r.info && r.info->fieldId == fieldId && r.widget) {
                auto* edit = qobject_cast<QLineEdit*>(r.widget);
                // Some editors are a line edit themselves, others hold one inside a larger widget.
                if (!edit)
                    edit = r.widget->findChild<QLineEdit*>();
                ASSERT_NE(edit, nullptr);
                edit->selectAll();
                QTest::keyClick(edit, Qt::Key_Backspace);
                QTest::keyClicks(edit, text);
                return;
            }
        }
        FAIL() << "no field " << fieldId;
    }

    SlabCreator creator;
    SlabInventoryModule::SetSlabInfoPage page { &creator };
};

struct StatusCase {
    // Becomes part of the test's name, so it has to be unique and made of letters and digits.
    std::string name;
    bool withStatus;
    // Ignored when withStatus is false, as there is then no field to type into.
    QString typed;
    int32_t available;
};

// InfoPage already derives from testing::Test, so just the parameter interface is added;
// TestWithParam would bring in a second Test base.
class InfoStatus : public InfoPage, public testing::WithParamInterface<StatusCase> { };

TEST_P(InfoStatus, AvailableCount)
{
    start(GetParam().withStatus);
    type(Tqn::SlabField::kName, QStringLiteral("S-1"));
    if (GetParam().withStatus)
        type(Tqn::SlabField::kStatus, GetParam().typed);
    page.deactivate();
    EXPECT_EQ(creator.slab().name, "S-1");
    // The typed count goes into the first number. 0 and -3 are raised to 1, as is a page without
    // the field, while 12 and 99999 pass unchanged.
    EXPECT_EQ(creator.status(), (Tqn::SlabStatus { GetParam().available, 0, 0 }));
}

INSTANTIATE_TEST_SUITE_P(Creator, InfoStatus,
    testing::Values(StatusCase { "ZeroCountsAsOne", true, QStringLiteral("0"), 1 },
        StatusCase { "NegativeCountsAsOne", true, QStringLiteral("-3"), 1 },
        StatusCase { "Twelve", true, QStringLiteral("12"), 12 },
        StatusCase { "TheLimitItself", true, QStringLiteral("99999"), 99999 },
        StatusCase { "WithoutAStatusFieldOne", false, QString(), 1 }),
    [](const testing::TestParamInfo<StatusCase>& row) { return row.param.name; });

TEST_F(InfoPage, CountAboveTheStatusDialogsLimitIsRefused)
{
    start(true);
    type(Tqn::SlabField::kName, QStringLiteral("S-1"));
    // One more than the highest accepted count, 99999, which the parameterised cases cover.
    type(Tqn::SlabField::kStatus, QStringLiteral("100000"));
    page.deactivate();
    // The refusal covers the information as a whole: the valid name is not kept either, so no slab
    // is left with a name but no usable count.
    EXPECT_TRUE(creator.slab().name.empty());
    EXPECT_FALSE(creator.hasInfo());
    EXPECT_EQ(page.incompleteMessage(), QStringLiteral("At most 99999 slabs can be added at once."));
}

TEST_F(InfoPage, ClearingTheMandatoryNameEmptiesTheInformationAtOnce)
{
    start(true);
    type(Tqn::SlabField::kName, QStringLiteral("S-1"));
    // Checked without leaving the page, unlike the tests that call deactivate() first.
    ASSERT_EQ(creator.slab().name, "S-1") << "a mandatory field applies at once";
    type(Tqn::SlabField::kName, QString());
    EXPECT_TRUE(creator.slab().name.empty());
    // Without the mandatory name the other values go too, so the creator never holds half-filled
    // information.
    EXPECT_TRUE(creator.slab().properties.empty());
    EXPECT_FALSE(page.incompleteMessage().isEmpty());
}

TEST_F(InfoPage, ReturningShowsTheNewWorkingAreaSizes)
{
    start(true);
    type(Tqn::SlabField::kName, QStringLiteral("S-1"));
    page.deactivate();
    // The first visit saw a slab of 1000 x 500; this area makes the length 800, so a value left
    // over from that visit would be noticed.
    creator.setWorkingArea(box(0, 0, 800, 300), SlabInventoryModule::WorkingAreaSource::kDrawn);
    page.activate();
    page.deactivate();
    // Editing the mandatory name applies the information once more, and the sizes written with it
    // have to be the new ones.
    type(Tqn::SlabField::kName, QStringLiteral("S-2"));
    // Without this flag the loop would pass unnoticed if the properties held no length at all.
    bool sawLength = false;
    for (const Tqn::Property& p : creator.slab().properties) {
        if (p.fieldId == Tqn::SlabField::kLength) {
            sawLength = true;
            EXPECT_NEAR(p.value.toDecimal(), 800, 1e-6);
        }
    }
    EXPECT_TRUE(sawLength);
}

} // namespace CreatorPagesTest
} // namespace
