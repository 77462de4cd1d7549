// One slab creator through the pages of a scanned slab, as the wizard runs them: a scan
// cropped, a DXF drawing giving the outline, a working area chosen and then drawn, defects
// ticked and drawn, reference points picked and the information filled in. After each step
// the creator holds what that step made and nothing that an earlier step's change undid.

#include <gtest/gtest.h>

#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>

#include "SlabStateTestSupport.h"
#include "testsupport/TestSupport.h"
#include "widgets/forms/FieldsWidget.h"
#include "workshop/slabs/SlabPropertyEditing.h"
#include "workshop/slabs/creator/CreateWorkingAreaPage.h"
#include "workshop/slabs/creator/CropImageState.h"
#include "workshop/slabs/creator/DrawSlabDefectsWidget.h"
#include "workshop/slabs/creator/MarkSlabDefectsPage.h"
#include "workshop/slabs/creator/SelectMeasuredSlabPage.h"
#include "workshop/slabs/creator/SelectReferencePointsPage.h"
#include "workshop/slabs/creator/SetSlabInfoPage.h"
#include "workshop/slabs/creator/SlabCreator.h"
#include "workshop/slabs/db/SlabFields.h"
#include "workshop/widgets/ViewTestDriver.h"

namespace {
namespace CreatorFlowTest {

using namespace SlabInventoryModule;
using Tqn::Point2D;

template <class Page> void show(Page& page)
{
    page.resize(1200, 800);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    page.activate();
}

TEST(CreatorFlow, ScannedSlabFromCropToInformation)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    SlabCreator creator;

    // The scan: 1200 x 700 pixels, a pixel a millimetre, then cropped by dragging its left edge.
    auto scan = std::make_shared<QImage>(1200, 700, QImage::Format_RGB32);
    scan->fill(Qt::gray);
    creator.setImage(scan, QByteArray("scan file"), QTransform(), { 0, 0, 1200, 700 }, false);
    {
        Tqn::Shapes2DWidget view;
        view.setState(std::make_unique<CropImageState>(
            &view, &creator.slab().image, [&creator](const Tqn::BoundingBox2D& crop) { creator.setImageCrop(crop); }));
        TqnWorkshopTest::showWithArea(view, 1240, 740);
        view.zoomToFit();
        Tqn::ViewTestDriver driver(view);
        driver.drag({ 0, 350 }, { 100, 350 });
        EXPECT_NEAR(creator.slab().image.contour.boundingBox().xmin, 100, 2.0);
    }
    ASSERT_TRUE(creator.hasImage());

    // The drawing: Beta's square is the first closed contour, so it becomes the outline.
    const QString dxf = dir.filePath(QStringLiteral("slab.dxf"));
    ASSERT_TRUE(
        TqnTest::pythonCheck(TqnTest::sourceRoot() / "workshop/slabs/tests/creator_dxf.py", { dxf.toStdString() }));
    SelectMeasuredSlabPage measured(&creator, SelectMeasuredSlabPage::DxfDrawings, false);
    measured.onFileChanged(dxf);
    measured.contourComboBox()->setCurrentIndex(measured.contourComboBox()->findText(QStringLiteral("Zeta")));
    ASSERT_TRUE(creator.hasOutline());
    EXPECT_TRUE(creator.hasImage()) << "a drawing without target points keeps the scan";
    const size_t zeta = 2;
    ASSERT_EQ(creator.layers()[zeta].name, QStringLiteral("Zeta"));
    EXPECT_EQ(creator.layers()[zeta].usage, LayerUsage::kOutline);

    // The working area: first the outline itself, then a drawn rectangle in its place.
    CreateWorkingAreaPage area(&creator, false);
    show(area);
    area.workingAreaComboBox()->setCurrentIndex(area.workingAreaComboBox()->findData(WorkingAreaSource::kOutline));
    EXPECT_EQ(creator.workingAreaSource(), WorkingAreaSource::kOutline);
    EXPECT_TRUE(creator.layers()[zeta].usage.testFlag(LayerUsage::kWorkingArea));
    area.rectangleButton()->click();
    Tqn::ViewTestDriver areaDriver(*area.view());
    areaDriver.drag({ 100, 50 }, { 900, 450 });
    ASSERT_TRUE(creator.hasWorkingArea());
    EXPECT_EQ(creator.workingAreaSource(), WorkingAreaSource::kDrawn);
    EXPECT_FALSE(creator.layers()[zeta].usage.testFlag(LayerUsage::kWorkingArea));

    // Defects: Beta's square ticked, a rectangle drawn.
    MarkSlabDefectsPage defects(&creator);
    show(defects);
    QListWidget* list = defects.layerListWidget();
    ASSERT_GE(list->count(), 1);
    list->item(0)->setCheckState(Qt::Checked);
    defects.defectsWidget()->rectangleButton()->click();
    Tqn::ViewTestDriver defectDriver(*defects.defectsWidget()->view());
    defectDriver.drag({ 600, 300 }, { 800, 400 });
    ASSERT_EQ(creator.slab().defects.size(), 2u);
    EXPECT_EQ(creator.defectSources().back(), kDrawnDefect);
    EXPECT_TRUE(
        creator.layers()[static_cast<size_t>(creator.defectSources().front())].usage.testFlag(LayerUsage::kDefect));

    // Reference points picked by hand.
    SelectReferencePointsPage points(&creator);
    show(points);
    Tqn::ViewTestDriver pointDriver(*points.view());
    pointDriver.click({ 200, 200 });
    pointDriver.click({ 700, 100 });
    EXPECT_EQ(creator.slab().referencePoints.size(), 2u);
    EXPECT_EQ(creator.referencePointsLayer(), kNoLayer);

    // The information, with the working area's sizes.
    std::vector<SlabField> fields;
    for (SlabField field : defaultSlabFields()) {
        if (field.fieldId == Tqn::SlabField::kMaterial)
            continue;
        field.isMandatory = field.fieldId == Tqn::SlabField::kName;
        fields.push_back(field);
    }
    SetSlabInfoPage info(&creator);
    info.setFieldDefinitions(fields);
    show(info);
    for (const auto& row : info.infoWidget()->fieldsWidget()->rows()) {
        if (row.info && row.info->fieldId == Tqn::SlabField::kName)
            QTest::keyClicks(qobject_cast<QLineEdit*>(row.widget), QStringLiteral("Scan 7"));
    }
    info.deactivate();
    EXPECT_TRUE(creator.hasInfo());
    EXPECT_EQ(creator.slab().name, "Scan 7");
    EXPECT_EQ(creator.status(), (Tqn::SlabStatus { 1, 0, 0 }));

    // Everything made since the crop is still there, and the scan's own bytes are what is stored.
    EXPECT_TRUE(creator.hasImage());
    EXPECT_TRUE(creator.hasOutline());
    EXPECT_TRUE(creator.hasWorkingArea());
    EXPECT_EQ(creator.slab().defects.size(), 2u);
    EXPECT_EQ(creator.defectSources().size(), creator.slab().defects.size());
    EXPECT_EQ(creator.slab().referencePoints.size(), 2u);
    EXPECT_EQ(creator.encodeImage(), QByteArray("scan file"));

    // A new outline undoes what depended on the old one, and the defect page shows it.
    measured.contourComboBox()->setCurrentIndex(0);
    EXPECT_FALSE(creator.hasWorkingArea());
    EXPECT_FALSE(creator.hasDefects());
    EXPECT_FALSE(creator.hasReferencePoints());
    defects.activate();
    for (int i = 0; i < list->count(); ++i)
        EXPECT_EQ(list->item(i)->checkState(), Qt::Unchecked);
    EXPECT_TRUE(creator.hasInfo()) << "the information stays";
}

} // namespace CreatorFlowTest
} // namespace
