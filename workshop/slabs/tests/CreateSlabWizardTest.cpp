// The slab-creation wizard and its two own pages: the rectangle from a typed size (defaults by
// display unit, sizes that are no size, a change too small to count), the pattern picture
// (fitted and centred, repeated, its resolution edit), and the wizard in every creation mode
// (its steps, which are reachable, complete and mandatory, the first incomplete one reported,
// Escape ignored).

#include <gtest/gtest.h>

#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QStackedWidget>

#include <cmath>

#include "base/text/Units.h"
#include "base/text/ValueFormatter.h"
#include "testsupport/ModalAnswer.h"
#include "widgets/editors/ValueEdit.h"
#include "workshop/library/EditorForms.h"
#include "workshop/slabs/SlabModuleSettings.h"
#include "workshop/slabs/creator/BrowseImageWidget.h"
#include "workshop/slabs/creator/CreateSlabDialog.h"
#include "workshop/slabs/creator/SlabCreator.h"
#include "workshop/slabs/creator/SlabShapePages.h"
#include "workshop/slabs/db/SlabFields.h"

namespace {
namespace CreateSlabWizardTest {

using namespace SlabInventoryModule;
using LibraryModule::forms::decimalValue;

// A display unit and a metric formatter for the test, restored afterwards.
class Units {
public:
    explicit Units(int index)
        : m_index(Tqn::currentUnitIndex())
        , m_formatter(Tqn::ValueFormatter::current())
    {
        Tqn::setCurrentUnitIndex(index);
        Tqn::ValueFormatter::setCurrent(Tqn::ValueFormatter(0, 0, "EUR"));
    }
    ~Units()
    {
        Tqn::setCurrentUnitIndex(m_index);
        Tqn::ValueFormatter::setCurrent(m_formatter);
    }
    Units(const Units&) = delete;
    Units& operator=(const Units&) = delete;

private:
    int m_index;
    Tqn::ValueFormatter m_formatter;
};

class Wizard : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        SlabInventorySettings().remove(QString());
    }
    void TearDown() override { SlabInventorySettings().remove(QString()); }
    QString picture(int w, int h)
    {
        QImage image(w, h, QImage::Format_RGB32);
        image.fill(Qt::lightGray);
        const QString file = m_dir.filePath(QStringLiteral("pattern-%1x%2.png").arg(w).arg(h));
        EXPECT_TRUE(image.save(file, "PNG"));
        return file;
    }

private:
    QTemporaryDir m_dir;
};

// ---- the rectangle

TEST_F(Wizard, TheRectangleDefaultsFollowTheDisplayUnitUnlikeThePatternPage)
{
    {
        Units cm(1);
        SlabCreator creator;
        CreateRectangularSlabPage rectangle(&creator);
        rectangle.loadSettings();
        EXPECT_EQ(rectangle.lengthEdit()->text(), QStringLiteral("304.80"));
        EXPECT_EQ(rectangle.widthEdit()->text(), QStringLiteral("203.20"));
        EXPECT_EQ(rectangle.lengthUnitLabel()->text(), QStringLiteral("cm"));
        CreatePatternSlabPage pattern(&creator);
        pattern.loadSettings();
        EXPECT_DOUBLE_EQ(decimalValue(*pattern.lengthEdit()), 3000.0);
        EXPECT_DOUBLE_EQ(decimalValue(*pattern.widthEdit()), 2000.0);
    }
    Units mm(0);
    SlabCreator creator;
    CreateRectangularSlabPage rectangle(&creator);
    rectangle.loadSettings();
    EXPECT_EQ(rectangle.lengthEdit()->text(), QStringLiteral("3000.0"));
    ASSERT_TRUE(creator.hasOutline());
    EXPECT_EQ(creator.slab().contour.boundingBox().xmax, 3000.0);
    EXPECT_EQ(creator.slab().contour.boundingBox().ymax, 2000.0);
    ASSERT_EQ(creator.targetPoints().size(), 4U);
    const auto point
        = [&creator](size_t i) { return QPointF(creator.targetPoints()[i].x, creator.targetPoints()[i].y); };
    EXPECT_EQ(point(0), QPointF(0, 2000));
    EXPECT_EQ(point(1), QPointF(3000, 2000));
    EXPECT_EQ(point(2), QPointF(3000, 0));
    EXPECT_EQ(point(3), QPointF(0, 0));
}

struct SizeCase {
    const char* length;
    bool outline;
    const char* message;
};

class RectangleSizes : public Wizard, public testing::WithParamInterface<SizeCase> { };

TEST_P(RectangleSizes, OnlyAFiniteSizeUpToAHundredMetresMakesTheOutline)
{
    Units cm(1);
    SlabCreator creator;
    CreateRectangularSlabPage page(&creator);
    page.loadSettings();
    page.lengthEdit()->setText(QString::fromLatin1(GetParam().length));
    EXPECT_EQ(creator.hasOutline(), GetParam().outline);
    EXPECT_EQ(creator.hasTargetPoints(), GetParam().outline);
    EXPECT_EQ(page.incompleteMessage(), QString::fromLatin1(GetParam().message));
}

INSTANTIATE_TEST_SUITE_P(Typed, RectangleSizes,
    testing::Values(SizeCase { "250", true, "" }, SizeCase { "0.5", true, "Length has to be a value of at least 1cm." },
        SizeCase { "abc", false, "Length has to be a value of at least 1cm." },
        SizeCase { "0", false, "Length has to be a value of at least 1cm." },
        SizeCase { "-3", false, "Length has to be a value of at least 1cm." },
        SizeCase { "inf", false, "Length has to be a value of at least 1cm." },
        SizeCase { "nan", false, "Length has to be a value of at least 1cm." }, SizeCase { "10000", true, "" },
        SizeCase { "10000.5", false, "Length has to be a value of at most 10000.00cm." }));

TEST_F(Wizard, ASizeWithinAThousandthOfAMillimetreChangesNothing)
{
    Units mm(0);
    SlabCreator creator;
    CreateRectangularSlabPage page(&creator);
    page.loadSettings();
    creator.setWorkingArea(creator.slab().contour.curve(), WorkingAreaSource::kOutline);
    page.lengthEdit()->setText(QStringLiteral("3000.0005"));
    EXPECT_TRUE(creator.hasWorkingArea()) << "the later steps stay";
    page.lengthEdit()->setText(QStringLiteral("3001"));
    EXPECT_FALSE(creator.hasWorkingArea());
    EXPECT_EQ(creator.slab().contour.boundingBox().xmax, 3001.0);
}

// ---- the pattern

TEST_F(Wizard, APatternFitsTheSlabCentredAndRepeatsAtItsResolution)
{
    Units mm(0);
    SlabCreator creator;
    CreatePatternSlabPage page(&creator);
    page.loadSettings();
    EXPECT_FALSE(page.scaleWidget()->isEnabled());
    EXPECT_FALSE(page.resolutionEdit()->isEnabled()) << "fit to slab";
    EXPECT_TRUE(page.incompleteMessage().isNull()) << "valid values, only the picture is missing";
    EXPECT_FALSE(creator.hasImage());

    page.browseWidget()->onPathEditTextEdited(picture(4000, 3000));
    ASSERT_TRUE(creator.hasImage());
    EXPECT_TRUE(page.scaleWidget()->isEnabled());
    EXPECT_DOUBLE_EQ(decimalValue(*page.resolutionEdit()), 1.5);
    const QTransform& t = creator.slab().image.transformation;
    const QPointF topLeft = t.map(QPointF(0, 0));
    const QPointF bottomRight = t.map(QPointF(4000, 3000));
    EXPECT_NEAR(topLeft.x(), 166.667, 0.001);
    EXPECT_NEAR(bottomRight.x(), 3000 - 166.667, 0.001);
    EXPECT_NEAR(topLeft.y(), 2000, 1e-9);
    EXPECT_NEAR(bottomRight.y(), 0, 1e-9);
    EXPECT_EQ(creator.workingAreaSource(), WorkingAreaSource::kOutline);
    EXPECT_TRUE(creator.hasWorkingArea());

    page.repeatRadio()->click();
    EXPECT_TRUE(page.resolutionEdit()->isEnabled());
    EXPECT_TRUE(page.fromDimensionsButton()->isEnabled());
    page.resolutionEdit()->setValue(Tqn::Value::fromDecimal(2.0));
    page.updateSlabImage();
    EXPECT_TRUE(creator.slab().image.isRepeating);
    EXPECT_EQ(creator.slab().image.transformation.map(QPointF(0, 3000)), QPointF(0, 0));
    EXPECT_EQ(creator.slab().image.transformation.map(QPointF(4000, 0)), QPointF(2000, 1500));
    EXPECT_EQ(creator.workingAreaSource(), WorkingAreaSource::kOutline);

    page.fitToSlabRadio()->click();
    EXPECT_FALSE(page.resolutionEdit()->isEnabled());
    EXPECT_FALSE(page.fromDimensionsButton()->isEnabled());
    EXPECT_DOUBLE_EQ(decimalValue(*page.resolutionEdit()), 1.5);
}

TEST_F(Wizard, APatternSizeOrResolutionThatIsNoFiniteNumberIsInvalid)
{
    Units mm(0);
    SlabCreator creator;
    CreatePatternSlabPage page(&creator);
    page.loadSettings();
    page.browseWidget()->onPathEditTextEdited(picture(40, 30));
    ASSERT_TRUE(creator.hasImage());
    page.repeatRadio()->click();
    page.resolutionEdit()->onTextEdited(QStringLiteral("inf"));
    EXPECT_FALSE(creator.hasImage());
    EXPECT_FALSE(page.incompleteMessage().isEmpty());
    page.resolutionEdit()->onTextEdited(QStringLiteral("2"));
    EXPECT_TRUE(creator.hasImage());
    page.lengthEdit()->onTextEdited(QStringLiteral("inf"));
    EXPECT_FALSE(creator.hasOutline());
    page.lengthEdit()->onTextEdited(QStringLiteral("200000"));
    EXPECT_FALSE(creator.hasOutline()) << "above 100 m";
    EXPECT_FALSE(page.incompleteMessage().isEmpty());
    page.lengthEdit()->onTextEdited(QStringLiteral("1500"));
    EXPECT_TRUE(creator.hasOutline());
    EXPECT_EQ(creator.slab().contour.boundingBox().xmax, 1500.0);
}

// ---- the wizard

struct ModeCase {
    int mode;
    std::vector<const char*> steps;
};

class WizardModes : public Wizard, public testing::WithParamInterface<ModeCase> { };

TEST_P(WizardModes, ListTheStepsOfTheMode)
{
    Units mm(0);
    CreateSlabDialog dialog(GetParam().mode, defaultSlabFields());
    ASSERT_EQ(dialog.stepCount(), int(GetParam().steps.size()));
    for (int i = 0; i < dialog.stepCount(); ++i)
        EXPECT_EQ(dialog.stepText(i), QString::fromLatin1(GetParam().steps[size_t(i)])) << i;
    EXPECT_EQ(dialog.stackedWidget()->count(), dialog.stepCount());
    EXPECT_EQ(dialog.stepsListWidget()->currentRow(), 0);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Add Slab"));
    EXPECT_EQ(dialog.size(), QSize(900, 600));
}

INSTANTIATE_TEST_SUITE_P(AllFive, WizardModes,
    testing::Values(ModeCase { 0,
                        { "Create shape", "Process image", "Define working area", "Mark defects",
                            "Select reference points", "Add information" } },
        ModeCase { 1,
            { "Select measurement", "Process image", "Define working area", "Mark defects", "Select reference points",
                "Add information" } },
        ModeCase { 2,
            { "Select setup", "Process image", "Define working area", "Mark defects", "Select reference points",
                "Add information" } },
        ModeCase { 3,
            { "Process image", "Select measurement", "Define working area", "Mark defects", "Select reference points",
                "Add information" } },
        ModeCase { 4, { "Process image", "Define working area", "Add information" } }));

TEST_F(Wizard, FromDimensionsThePhotographIsReachableButOptionalOnceTheShapeExists)
{
    Units mm(0);
    CreateSlabDialog dialog(CreationMode::kDimensions, defaultSlabFields());
    SlabCreator& creator = *dialog.slabCreator();
    // The defaults already made the rectangle.
    EXPECT_TRUE(dialog.isStepComplete(0));
    EXPECT_EQ(dialog.stepStatusIcon(0), QStringLiteral(":/images/accept.png"));
    EXPECT_TRUE(dialog.isStepEnabled(1));
    EXPECT_FALSE(dialog.isStepMandatory(1));
    EXPECT_EQ(dialog.stepStatusIcon(1), QStringLiteral(":/images/optional.png"));
    EXPECT_TRUE(dialog.isStepEnabled(2)) << "a contour is enough for the working area";
    EXPECT_TRUE(dialog.isStepComplete(2)) << "the typed size is the working area";
    EXPECT_EQ(creator.workingAreaSource(), WorkingAreaSource::kOffsetRectangle);
    EXPECT_FALSE(dialog.isStepEnabled(3)) << "defects need a picture too";
    EXPECT_EQ(dialog.stepStatusIcon(5), QStringLiteral(":/images/mandatory.png"));
    EXPECT_EQ(dialog.stepsListWidget()->item(3)->flags(), Qt::NoItemFlags);
    EXPECT_TRUE(dialog.isStepEnabled(4));
    EXPECT_EQ(dialog.stepsListWidget()->item(4)->flags(), Qt::ItemIsSelectable | Qt::ItemIsEnabled);

    creator.setWorkingArea({}, WorkingAreaSource::kDrawn);
    EXPECT_FALSE(dialog.isStepEnabled(4)) << "the reference points need a working area";
    creator.setWorkingArea(creator.slab().contour.curve(), WorkingAreaSource::kOutline);
    auto* length = dialog.findChild<QLineEdit*>(QStringLiteral("lengthEdit"));
    ASSERT_NE(length, nullptr);
    length->setText(QStringLiteral("abc"));
    EXPECT_FALSE(dialog.isStepComplete(0));
    EXPECT_FALSE(dialog.isStepComplete(2)) << "the working area went with the outline";
    EXPECT_FALSE(dialog.isStepEnabled(2));
    EXPECT_FALSE(dialog.isStepEnabled(1)) << "no target points";
}

TEST_F(Wizard, AddSlabReportsTheFirstIncompleteMandatoryStepAndStaysOpen)
{
    Units mm(0);
    CreateSlabDialog dialog(CreationMode::kDimensions, defaultSlabFields());
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    dialog.stepsListWidget()->setCurrentRow(5);
    auto* length = dialog.findChild<QLineEdit*>(QStringLiteral("lengthEdit"));
    length->setText(QString());
    QString reported;
    TqnTest::whenModal<QMessageBox>([&reported](QMessageBox* box) {
        reported = box->text();
        EXPECT_EQ(box->windowTitle(), QStringLiteral("Add Slab"));
        box->accept();
    });
    dialog.addSlabButton()->click();
    EXPECT_EQ(reported, QStringLiteral("Length has to be a value of at least 1mm."))
        << "the shape comes before the information";
    EXPECT_EQ(dialog.stackedWidget()->currentIndex(), 0);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_FALSE(SlabInventorySettings().contains(QStringLiteral("CreateSlabDialog/lastDialogSize")));

    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_TRUE(dialog.isVisible()) << "Escape never closes the wizard";
}

TEST_F(Wizard, APatternWithValidValuesButNoPictureGivesAnEmptyMessage)
{
    Units mm(0);
    CreateSlabDialog dialog(CreationMode::kPattern, defaultSlabFields());
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_TRUE(dialog.isStepMandatory(0));
    EXPECT_FALSE(dialog.isStepComplete(0));
    QString reported = QStringLiteral("none");
    TqnTest::whenModal<QMessageBox>([&reported](QMessageBox* box) {
        reported = box->text();
        box->accept();
    });
    dialog.addSlabButton()->click();
    EXPECT_TRUE(reported.isEmpty());
}

TEST_F(Wizard, FromAScanTheMeasurementStepIsOptional)
{
    Units mm(0);
    CreateSlabDialog dialog(CreationMode::kImage, defaultSlabFields());
    EXPECT_FALSE(dialog.isStepMandatory(1));
    EXPECT_EQ(dialog.stepStatusIcon(1), QStringLiteral(":/images/optional.png"));
    EXPECT_TRUE(dialog.isStepMandatory(0));
    EXPECT_FALSE(dialog.isStepEnabled(2)) << "neither outline nor picture yet";
}

TEST_F(Wizard, FromAMeasurementOrASetupThePhotographWaitsForTheTargetPoints)
{
    Units mm(0);
    for (const int mode : { CreationMode::kMeasurement, CreationMode::kSetup }) {
        CreateSlabDialog dialog(mode, defaultSlabFields());
        SlabCreator& creator = *dialog.slabCreator();
        EXPECT_TRUE(dialog.isStepMandatory(0)) << mode;
        EXPECT_FALSE(dialog.isStepComplete(0)) << mode;
        EXPECT_FALSE(dialog.isStepEnabled(1)) << "no target points yet";
        EXPECT_TRUE(dialog.isStepMandatory(1)) << "without an outline the photograph is needed";
        EXPECT_FALSE(dialog.isStepEnabled(2));

        creator.setTargetPoints({ { 0, 1000 }, { 2000, 1000 }, { 2000, 0 }, { 0, 0 } }, std::nullopt);
        EXPECT_TRUE(dialog.isStepComplete(0)) << mode;
        EXPECT_TRUE(dialog.isStepEnabled(1));
        EXPECT_EQ(dialog.stepStatusIcon(1), QStringLiteral(":/images/mandatory.png"));
        auto picture = std::make_shared<const QImage>(200, 100, QImage::Format_RGB32);
        creator.setImage(picture, QByteArray(), QTransform(10, 0, 0, -10, 0, 1000), { 0, 0, 2000, 1000 }, false);
        EXPECT_TRUE(dialog.isStepComplete(1));
        EXPECT_TRUE(dialog.isStepEnabled(2)) << "a picture is enough for the working area";
        creator.setWorkingArea(slabRectangle(2000, 1000), WorkingAreaSource::kDrawn);
        EXPECT_TRUE(dialog.isStepEnabled(3)) << "working area and picture: defects";
        EXPECT_TRUE(dialog.isStepEnabled(4));

        // A new set of target points takes the picture and everything after it away again.
        creator.setTargetPoints({ { 0, 900 }, { 2000, 900 }, { 2000, 0 }, { 0, 0 } }, std::nullopt);
        EXPECT_FALSE(dialog.isStepComplete(1));
        EXPECT_FALSE(dialog.isStepComplete(2));
        EXPECT_FALSE(dialog.isStepEnabled(3));
    }
}

} // namespace CreateSlabWizardTest
} // namespace
