// The slab-creation wizard in each of its five modes, driven through its pages as a user does:
// the rows of its steps clicked, sizes and paths typed, layers and setups chosen, the four
// targets clicked on a photograph, a scan cropped by dragging its edge, working areas,
// defects and reference points drawn with the pages' tools, the information typed, and "Add
// Slab" clicked. What the creator holds at the end is what those clicks made.

#include <gtest/gtest.h>

#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>

#include <memory>
#include <vector>

#include "SlabMeasurementTestSupport.h"
#include "SlabWizardUser.h"
#include "base/text/Units.h"
#include "base/text/ValueFormatter.h"
#include "workshop/core/frame/BrowseExternalFileWidget.h"
#include "workshop/slabs/SlabModuleSettings.h"
#include "workshop/slabs/creator/BrowseImageWidget.h"
#include "workshop/slabs/creator/CreateSlabDialog.h"
#include "workshop/slabs/creator/CreateWorkingAreaPage.h"
#include "workshop/slabs/creator/DrawSlabDefectsWidget.h"
#include "workshop/slabs/creator/ImageCorrectionWidget.h"
#include "workshop/slabs/creator/MarkSlabDefectsPage.h"
#include "workshop/slabs/creator/SelectMeasuredSlabPage.h"
#include "workshop/slabs/creator/SelectReferencePointsPage.h"
#include "workshop/slabs/creator/SelectSlabSetupPage.h"
#include "workshop/slabs/creator/SlabCreator.h"
#include "workshop/slabs/creator/SlabImagePages.h"
#include "workshop/slabs/creator/SlabShapePages.h"
#include "workshop/slabs/db/SlabFields.h"
#include "workshop/widgets/ViewTestDriver.h"

namespace {
namespace CreateSlabWizardPagesTest {

using namespace SlabInventoryModule;
using SlabWizardTest::WizardUser;
using Tqn::Point2D;

// The fields of the information page: only the name is required.
std::vector<SlabField> nameOnlyFields()
{
    // Sets the flag on the name and clears it on all others, so the last step is complete as soon
    // as a name has been typed.
    std::vector<SlabField> fields = defaultSlabFields();
    for (SlabField& field : fields)
        field.isMandatory = field.fieldId == Tqn::SlabField::kName;
    return fields;
}

// A box as a rectangle, for comparing within a tolerance.
void expectBox(const Tqn::BoundingBox2D& box, double x1, double y1, double x2, double y2, double tolerance)
{
    // Each edge is checked on its own, so a failure names the edge that is off. Callers pass about
    // 1e-9 for computed boxes and up to 10 for drawn ones, whose corners land on whole pixels of
    // the view.
    EXPECT_NEAR(box.xmin, x1, tolerance);
    EXPECT_NEAR(box.ymin, y1, tolerance);
    EXPECT_NEAR(box.xmax, x2, tolerance);
    EXPECT_NEAR(box.ymax, y2, tolerance);
}

// A test calls start() first, since every other helper works on the wizard made there. It then
// walks through the pages and ends with informationAndAdd(), which closes the dialog.
class WizardPages : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        SlabInventorySettings().remove(QString());
        // Unit and number format are shared by the whole process. Fixing them makes a typed "2000"
        // mean the same whatever an earlier test or the machine had set.
        Tqn::setCurrentUnitIndex(0);
        Tqn::ValueFormatter::setCurrent(Tqn::ValueFormatter(0, 0, "EUR"));
    }
    void TearDown() override
    {
        SlabInventorySettings().remove(QString());
        // Puts back the values read when the fixture was constructed, before SetUp() replaced
        // them.
        Tqn::setCurrentUnitIndex(m_unit);
        Tqn::ValueFormatter::setCurrent(m_formatter);
    }
    // The wizard of the mode, shown; the user who drives it.
    WizardUser& start(int mode)
    {
        // The wizard is made first because the user is built on a reference to it.
        m_wizard = std::make_unique<CreateSlabDialog>(mode, nameOnlyFields());
        m_user = std::make_unique<WizardUser>(*m_wizard);
        m_user->open();
        return *m_user;
    }
    CreateSlabDialog& wizard() const { return *m_wizard; }
    // The creator belongs to the wizard, so the reference holds only as long as the wizard does.
    // That includes the time after the dialog has closed, when the tests read the finished slab.
    SlabCreator& creator() const { return *m_wizard->slabCreator(); }
    QString path(const QString& name) const { return m_dir.filePath(name); }
    // A photograph of w x h pixels with a darker quarter, so that it is no single colour.
    QString picture(const QString& name, int w, int h)
    {
        QImage image(w, h, QImage::Format_RGB32);
        image.fill(QColor(170, 160, 150));
        // Fills the top left quarter, so a picture of 2000 x 1000 gets a dark field of 1000 x 500.
        // The temporary painter ends with this statement, before the image is saved.
        QPainter(&image).fillRect(0, 0, w / 2, h / 2, QColor(60, 50, 40));
        // EXPECT instead of ASSERT, because a fatal assertion returns without a value and so
        // cannot stand in a function that returns a QString.
        EXPECT_TRUE(image.save(path(name), "PNG"));
        return path(name);
    }
    // Clicks the four targets on the photograph of the current image page, top left first.
    void clickTargets(int height, const std::vector<QPointF>& pixels)
    {
        Tqn::Shapes2DWidget* view = m_user->page<SelectSlabImagePage>().correctionWidget()->form().displayWidget;
        Tqn::ViewTestDriver driver(*view);
        // Image rows count down from the top while the view's y axis points up. With a height of
        // 1000 the pixel (100, 50) is therefore clicked at (100, 950).
        for (const QPointF& p : pixels)
            driver.click(Point2D(p.x(), height - p.y()));
        WizardUser::settle();
    }
    // The photograph step: the photograph typed into its path field and its targets clicked.
    void photographStep()
    {
        // The local reference hides the method of the same name, hence the explicit this.
        SlabCreator& creator = this->creator();
        m_user->goTo(QStringLiteral("Process image"));
        ImageCorrectionWidget* correction = m_user->page<SelectSlabImagePage>().correctionWidget();
        m_user->type(
            correction->form().browseImageWidget->pathEdit(), picture(QStringLiteral("photo.png"), 2000, 1000));
        // The targets can be clicked only on a loaded photograph, so the step stops here if typing
        // the path did not load it.
        ASSERT_FALSE(correction->form().browseImageWidget->loadedImage().image.isNull());
        EXPECT_EQ(correction->form().instructionLabel->text(), QStringLiteral("Select top left target."));
        // The order is top left, top right, bottom right, bottom left, as the instructions ask.
        // The four points form an uneven quadrangle, so the straightening has real work to do.
        clickTargets(1000, { { 100, 50 }, { 1900, 80 }, { 1800, 950 }, { 150, 900 } });
        EXPECT_EQ(correction->form().perspectiveCorrectionStackedWidget->currentIndex(), 3) << "Applied";
        ASSERT_TRUE(creator.hasImage());
        EXPECT_TRUE(m_user->isComplete(QStringLiteral("Process image")));
    }
    void informationAndAdd(const QString& name)
    {
        // The last step in every mode. It relies on nameOnlyFields(): with any other mandatory
        // field, the name alone would not be enough to add the slab.
        m_user->goTo(QStringLiteral("Add information"));
        m_user->typeField(Tqn::SlabField::kName, name);
        m_user->click(m_wizard->addSlabButton());
        EXPECT_EQ(m_wizard->result(), QDialog::Accepted);
        EXPECT_FALSE(m_wizard->isVisible());
        // Reads the creator after the dialog has closed, which works because the fixture still
        // owns the wizard.
        EXPECT_EQ(creator().slab().name, name.toStdString());
    }

private:
    std::unique_ptr<CreateSlabDialog> m_wizard;
    // Declared after the wizard it refers to, so it is destroyed first.
    std::unique_ptr<WizardUser> m_user;
    QTemporaryDir m_dir;
    // Initialised when the fixture is constructed, which is before SetUp() runs, so it still sees
    // the earlier setting. The formatter below works the same way.
    int m_unit = Tqn::currentUnitIndex();
    Tqn::ValueFormatter m_formatter = Tqn::ValueFormatter::current();
};

TEST_F(WizardPages, FromDimensionsWithAPhotographDefectAndReferencePoint)
{
    WizardUser& user = start(CreationMode::kDimensions);
    SlabCreator& creator = this->creator();
    auto& shape = user.page<CreateRectangularSlabPage>();
    user.type(shape.lengthEdit(), QStringLiteral("2000"));
    user.type(shape.widthEdit(), QStringLiteral("1000"));
    // The contour follows the typing directly, with its lower left corner at the origin.
    expectBox(creator.slab().contour.boundingBox(), 0, 0, 2000, 1000, 1e-9);

    photographStep();
    // Straightened onto the typed rectangle, and cropped to it.
    expectBox(creator.slab().image.contour.boundingBox(), 0, 0, 2000, 1000, 1e-9);
    // Pixel (1800, 950) is the third target clicked, the bottom right one. It must land on that
    // corner of the slab, (2000, 0), since y points up there. The 3 mm allow for clicks falling on
    // whole pixels of the view.
    const QPointF corner = creator.slab().image.transformation.map(QPointF(1800, 950));
    EXPECT_NEAR(corner.x(), 2000, 3.0);
    EXPECT_NEAR(corner.y(), 0, 3.0);

    user.goTo(QStringLiteral("Define working area"));
    EXPECT_TRUE(user.isComplete(QStringLiteral("Define working area"))) << "the typed size, without tracing";
    // The source is set although nothing was clicked on this page: the typed rectangle already
    // serves as the working area.
    EXPECT_EQ(creator.workingAreaSource(), WorkingAreaSource::kOffsetRectangle);
    expectBox(creator.slab().workingArea.boundingBox(), 0, 0, 2000, 1000, 1e-9);

    user.goTo(QStringLiteral("Mark defects"));
    DrawSlabDefectsWidget* defects = user.page<MarkSlabDefectsPage>().defectsWidget();
    user.click(defects->rectangleButton());
    // The coordinates are those of the slab, not of the screen. The driver's pixels are coarser
    // than a millimetre, hence the wide tolerance in the check below.
    Tqn::ViewTestDriver(*defects->view()).drag({ 400, 300 }, { 700, 600 });
    ASSERT_EQ(creator.slab().defects.size(), 1U);
    expectBox(creator.slab().defects[0].boundingBox(), 400, 300, 700, 600, 10);

    user.goTo(QStringLiteral("Select reference points"));
    Tqn::ViewTestDriver(*user.page<SelectReferencePointsPage>().view()).click({ 1500, 500 });
    ASSERT_EQ(creator.slab().referencePoints.size(), 1U);
    EXPECT_NEAR(creator.slab().referencePoints[0].x, 1500, 10);

    informationAndAdd(QStringLiteral("Photographed"));
    // Checked again at the end, so that the later pages and the closing of the dialog have not
    // dropped the defect.
    EXPECT_EQ(creator.slab().defects.size(), 1U);
    EXPECT_FALSE(creator.encodeImage().isEmpty());
}

TEST_F(WizardPages, FromAMeasurementItsOutlineTargetsAndAPhotograph)
{
    // The two layers differ on purpose: "Outline" is closed and starts at the origin, while
    // "Marks" is open and starts at the top left, because its points are matched in turn with the
    // clicked targets.
    TqnSD::MsrDataModel model(u"SN1", 0, false);
    SlabMeasurementTest::addPoly(
        model, u"Outline", { { 0, 0, 0 }, { 2000, 0, 0 }, { 2000, 1000, 0 }, { 0, 1000, 0 } }, true);
    // The four targets of the photographing station, top left first.
    SlabMeasurementTest::addPoly(
        model, u"Marks", { { 0, 1000, 0 }, { 2000, 1000, 0 }, { 2000, 0, 0 }, { 0, 0, 0 } }, false);
    const QString file = SlabMeasurementTest::storeMeasurement(model, path(QStringLiteral("slab.tqn8")));

    WizardUser& user = start(CreationMode::kMeasurement);
    SlabCreator& creator = this->creator();
    auto& measured = user.page<SelectMeasuredSlabPage>();
    user.type(measured.browseWidget()->pathEdit(), file);
    // The layer names can be chosen only after the file has been read, so the test stops here if
    // it was not.
    ASSERT_TRUE(creator.hasLayers());
    user.choose(measured.contourComboBox(), QStringLiteral("Outline"));
    user.choose(measured.targetPointsComboBox(), QStringLiteral("Marks"));
    expectBox(creator.slab().contour.boundingBox(), 0, 0, 2000, 1000, 1e-6);
    // One target for each vertex of "Marks". photographStep() depends on these four, as it clicks
    // exactly four.
    ASSERT_EQ(creator.targetPoints().size(), 4U);

    photographStep();

    user.goTo(QStringLiteral("Define working area"));
    auto& area = user.page<CreateWorkingAreaPage>();
    // Unlike the mode with typed dimensions, a measured slab has no working area until one is
    // chosen.
    EXPECT_FALSE(user.isComplete(QStringLiteral("Define working area")));
    user.choose(area.workingAreaComboBox(), QStringLiteral("Slab outline"));
    EXPECT_EQ(creator.workingAreaSource(), WorkingAreaSource::kOutline);
    expectBox(creator.slab().workingArea.boundingBox(), 0, 0, 2000, 1000, 1e-6);

    informationAndAdd(QStringLiteral("Measured"));
}

TEST_F(WizardPages, FromASetupItsPhotographAndAPolygonDrawnAsWorkingArea)
{
    SlabSetup bench;
    bench.name = QStringLiteral("Bench");
    // Positions of the bench's targets in slab coordinates with y up, top left first: (0, 1000),
    // (2000, 1000), (2000, 0), (0, 0). This is the order in which clickTargets() clicks them.
    bench.corners = { QPointF(0, 1000), QPointF(2000, 1000), QPointF(2000, 0), QPointF(0, 0) };
    {
        // The setup must be stored before start() builds the wizard that lists it. The block ends
        // the settings object first.
        SlabInventorySettings settings;
        writeSlabSetups(settings, { bench });
    }
    WizardUser& user = start(CreationMode::kSetup);
    SlabCreator& creator = this->creator();
    EXPECT_FALSE(wizard().isStepEnabled(1)) << "no setup chosen yet";
    auto& setups = user.page<SelectSlabSetupPage>();
    // The item must exist before its button is looked up through it; the first row is "Bench", the
    // only setup stored.
    ASSERT_NE(setups.itemWidget(0), nullptr);
    user.click(setups.itemWidget(0)->findChild<QPushButton*>(QStringLiteral("selectButton")));
    ASSERT_EQ(creator.targetPoints().size(), 4U);
    // A setup knows where the targets are but not how large the slab is. The crop therefore comes
    // from the targets, and the working area has to be drawn.
    EXPECT_FALSE(creator.hasOutline());

    photographStep();
    // Without an outline the targets' rectangle is the first crop.
    expectBox(creator.slab().image.contour.boundingBox(), 0, 0, 2000, 1000, 1e-9);

    user.goTo(QStringLiteral("Define working area"));
    Tqn::ViewTestDriver driver(*user.page<CreateWorkingAreaPage>().view());
    // Five clicks for four corners: the last repeats the first, which closes the polygon.
    for (const Point2D p : { Point2D { 100, 100 }, Point2D { 1900, 100 }, Point2D { 1900, 900 }, Point2D { 100, 900 },
             Point2D { 100, 100 } })
        driver.click(p);
    ASSERT_TRUE(creator.hasWorkingArea());
    EXPECT_EQ(creator.workingAreaSource(), WorkingAreaSource::kDrawn);
    expectBox(creator.slab().workingArea.boundingBox(), 100, 100, 1900, 900, 10);

    informationAndAdd(QStringLiteral("On the bench"));
}

TEST_F(WizardPages, FromAScanCroppedByItsEdgeAtATypedResolution)
{
    WizardUser& user = start(CreationMode::kImage);
    SlabCreator& creator = this->creator();
    auto& scan = user.page<SelectScannedSlabImagePage>();
    // Typed before the picture, so the scan gets its size from this value: 1200 x 800 pixels at 2
    // pixels a millimetre make 600 x 400 mm.
    user.type(scan.form().resolutionEdit, QStringLiteral("2"));
    user.type(scan.form().browseWidget->pathEdit(), picture(QStringLiteral("scan.png"), 1200, 800));
    ASSERT_TRUE(creator.hasImage());
    // Two pixels a millimetre: 600 x 400 mm.
    expectBox(creator.slab().image.contour.boundingBox(), 0, 0, 600, 400, 1e-9);
    // Grabs the left edge at half the height, away from the corners, and pulls it 100 mm inwards,
    // so xmin moves from 0 to about 100.
    Tqn::ViewTestDriver(*scan.form().displayWidget).drag({ 0, 200 }, { 100, 200 });
    EXPECT_NEAR(creator.slab().image.contour.boundingBox().xmin, 100, 3);

    EXPECT_FALSE(wizard().isStepMandatory(1)) << "the drawing is optional";
    user.goTo(QStringLiteral("Define working area"));
    user.click(user.page<CreateWorkingAreaPage>().rectangleButton());
    EXPECT_EQ(creator.workingAreaSource(), WorkingAreaSource::kOffsetRectangle);
    // Read from the creator instead of written as numbers, because the dragged edge lies only near
    // 100. Compared with the real crop, the working area can be held to 1e-9.
    const Tqn::BoundingBox2D crop = creator.slab().image.contour.boundingBox();
    expectBox(creator.slab().workingArea.boundingBox(), crop.xmin, crop.ymin, crop.xmax, crop.ymax, 1e-9);

    informationAndAdd(QStringLiteral("Scanned"));
}

TEST_F(WizardPages, FromAPatternPictureFittedOntoTheTypedSize)
{
    WizardUser& user = start(CreationMode::kPattern);
    SlabCreator& creator = this->creator();
    auto& pattern = user.page<CreatePatternSlabPage>();
    user.type(pattern.browseWidget()->pathEdit(), picture(QStringLiteral("pattern.png"), 400, 300));
    ASSERT_TRUE(creator.hasImage());
    // No size is typed in this test, so 3000 x 2000 is what the page offers by itself. It does not
    // come from the picture, whose 400 x 300 pixels have another ratio of sides.
    expectBox(creator.slab().contour.boundingBox(), 0, 0, 3000, 2000, 1e-9);

    user.goTo(QStringLiteral("Define working area"));
    // Complete without a click, as with typed dimensions: the size of the slab already gives the
    // working area.
    EXPECT_TRUE(user.isComplete(QStringLiteral("Define working area")));
    expectBox(creator.slab().workingArea.boundingBox(), 0, 0, 3000, 2000, 1e-9);

    informationAndAdd(QStringLiteral("Terrazzo"));
    // Choosing a picture in this mode does not by itself mark it as repeating.
    EXPECT_FALSE(creator.slab().image.isRepeating);
}

} // namespace CreateSlabWizardPagesTest
} // namespace
