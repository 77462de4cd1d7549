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

#include "base/text/TypedText.h"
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
    // Both globals are read in the initialiser list, before the body changes them, so the
    // destructor has the earlier values to put back. In these tests index 0 shows millimetres, 1
    // centimetres and 3 inches.
    explicit Units(int index)
        : m_index(Tqn::currentUnitIndex())
        , m_formatter(Tqn::ValueFormatter::current())
    {
        Tqn::setCurrentUnitIndex(index);
        Tqn::ValueFormatter::setCurrent(Tqn::ValueFormatter(0, 0, "EUR"));
    }
    // Restoring in a destructor also covers a test that a failed ASSERT leaves early, since the
    // object still goes out of scope.
    ~Units()
    {
        Tqn::setCurrentUnitIndex(m_index);
        Tqn::ValueFormatter::setCurrent(m_formatter);
    }
    // A copy would restore the same globals a second time, at a moment of its own.
    Units(const Units&) = delete;
    Units& operator=(const Units&) = delete;

private:
    int m_index;
    Tqn::ValueFormatter m_formatter;
};

// Fixture shared by the page and dialog tests. The pages take their starting sizes from the
// settings, so these are emptied before and after every test; otherwise a size stored by one test
// would become the default of the next.
class Wizard : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        SlabInventorySettings().remove(QString());
    }
    void TearDown() override { SlabInventorySettings().remove(QString()); }
    // Writes a plain grey PNG of w by h pixels and returns its path. The file name holds only the
    // size, so a second call with the same size in one test overwrites the first file. A failed
    // save is reported, but the path is still returned.
    QString picture(int w, int h)
    {
        QImage image(w, h, QImage::Format_RGB32);
        image.fill(Qt::lightGray);
        const QString file = m_dir.filePath(QStringLiteral("pattern-%1x%2.png").arg(w).arg(h));
        EXPECT_TRUE(image.save(file, "PNG"));
        return file;
    }

private:
    // Removes the directory with its pictures when the fixture is destroyed, so a returned path is
    // good only within its own test.
    QTemporaryDir m_dir;
};

// ---- the rectangle

TEST_F(Wizard, TheRectangleDefaultsFollowTheDisplayUnitUnlikeThePatternPage)
{
    {
        // The block ends the centimetre unit before the millimetre one starts. Within it the unit
        // is declared first and so outlives the creator and the pages that use it.
        Units cm(1);
        SlabCreator creator;
        CreateRectangularSlabPage rectangle(&creator);
        rectangle.loadSettings();
        // 304.80 by 203.20 cm is 3048 by 2032 mm, or 120 by 80 inches. In millimetres the same
        // page starts at 3000 by 2000 instead.
        EXPECT_EQ(rectangle.lengthEdit()->text(), QStringLiteral("304.80"));
        EXPECT_EQ(rectangle.widthEdit()->text(), QStringLiteral("203.20"));
        EXPECT_EQ(rectangle.lengthUnitLabel()->text(), QStringLiteral("cm"));
        CreatePatternSlabPage pattern(&creator);
        pattern.loadSettings();
        // The pattern page's edits hold 3000 by 2000 here too, although centimetres are displayed.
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
    // An ASSERT, because the lambda below indexes the points unchecked.
    ASSERT_EQ(creator.targetPoints().size(), 4U);
    const auto point
        = [&creator](size_t i) { return QPointF(creator.targetPoints()[i].x, creator.targetPoints()[i].y); };
    // The target points start at the top left corner and run clockwise, with y growing upwards:
    // the top edge lies at y = 2000 and the last point is the origin.
    EXPECT_EQ(point(0), QPointF(0, 2000));
    EXPECT_EQ(point(1), QPointF(3000, 2000));
    EXPECT_EQ(point(2), QPointF(3000, 0));
    EXPECT_EQ(point(3), QPointF(0, 0));
}

// One length as typed in centimetres, whether an outline results, and the page's message. The last
// two are independent: "0.5" makes an outline of 5 mm and still gets the message about the 1 cm
// minimum.
struct SizeCase {
    const char* length;
    bool outline;
    const char* message;
};

class RectangleSizes : public Wizard, public testing::WithParamInterface<SizeCase> { };

// Only the length is replaced; the width keeps its default of 203.20 cm. The upper limit is
// inclusive: 10000 cm is 100 m and passes, 10000.5 cm is refused.
TEST_P(RectangleSizes, OnlyAFiniteSizeUpToAHundredMetresMakesTheOutline)
{
    Units cm(1);
    SlabCreator creator;
    CreateRectangularSlabPage page(&creator);
    page.loadSettings();
    // Setting the text is enough to bring the creator up to date: the checks follow at once, with
    // no call to an update method.
    page.lengthEdit()->setText(QString::fromLatin1(GetParam().length));
    EXPECT_EQ(creator.hasOutline(), GetParam().outline);
    // Outline and target points come and go together on this page, so a refused size must not
    // leave the points of the previous rectangle behind.
    EXPECT_EQ(creator.hasTargetPoints(), GetParam().outline);
    EXPECT_EQ(page.incompleteMessage(), QString::fromLatin1(GetParam().message));
}

// A text that is no number says so and how a number is written, where it asked for a size of
// at least 1 cm as if nothing had been typed.
INSTANTIATE_TEST_SUITE_P(Typed, RectangleSizes,
    testing::Values(SizeCase { "250", true, "" }, SizeCase { "0.5", true, "Length has to be a value of at least 1cm." },
        SizeCase { "abc", false, "\"abc\" is not a number. Write it as 1234.5 or 1,234.5." },
        SizeCase { "0", false, "Length has to be a value of at least 1cm." },
        SizeCase { "-3", false, "Length has to be a value of at least 1cm." },
        SizeCase { "inf", false, "\"inf\" is not a number. Write it as 1234.5 or 1,234.5." },
        SizeCase { "nan", false, "\"nan\" is not a number. Write it as 1234.5 or 1,234.5." },
        SizeCase { "", false, "Length has to be a value of at least 1cm." }, SizeCase { "10000", true, "" },
        SizeCase { "10000.5", false, "Length has to be a value of at most 10000.00cm." }));

// One typed length and width, read in a given unit and with a given decimal sign. The expected
// sizes are in millimetres whatever the unit: 63 1/2 inches is 63.5 * 25.4 = 1612.9. In the
// refused rows it is the width that can't be read, while the length is valid.
struct TypedSizeRow {
    const char* name;
    int unitIndex;
    char decimalSign;
    const char* length;
    const char* width;
    double lengthMm; // 0: no outline
    double widthMm;
    const char* refusal; // of the refused edit, in its tool tip and at Add Slab; empty when none
};

// GoogleTest finds this overload through the row's namespace and prints the name in its messages.
// Without it a row would be printed as raw bytes, pointers included.
void PrintTo(const TypedSizeRow& row, std::ostream* os)
{
    *os << row.name;
}

class TypedRectangle : public Wizard, public testing::WithParamInterface<TypedSizeRow> {
protected:
    // The decimal sign is global and Units doesn't restore it, so it is reset here, where a failed
    // ASSERT can't skip it. The base version must still be called, because this override replaces
    // it and the settings would otherwise stay filled.
    void TearDown() override
    {
        Tqn::setTypedDecimalSign('.');
        Wizard::TearDown();
    }
};

// Where inches are the unit a whole and a fraction is the size a shop means (63 1/2 is 63.5
// in), and every number reads as the program's language writes it; a text that is neither is
// marked, says why, and never becomes a size of 0 or the next default.
TEST_P(TypedRectangle, ReadsTheSizeAsTypedOrMarksItWithTheReason)
{
    const TypedSizeRow& row = GetParam();
    Units unit(row.unitIndex);
    // Has to come before the page loads, since the starting sizes are written into the edits with
    // this sign.
    Tqn::setTypedDecimalSign(row.decimalSign);
    // Stored defaults in millimetres, chosen to differ from the built-in 3000 by 2000 of the
    // millimetre rows, so a width of 2032 found at the end can only be the stored one.
    SlabInventorySettings defaults;
    defaults.beginGroup(QStringLiteral("CreateRectangularSlabPage"));
    defaults.setValue(QStringLiteral("Length"), 3048.0);
    defaults.setValue(QStringLiteral("Width"), 2032.0);
    SlabCreator creator;
    CreateRectangularSlabPage page(&creator);
    page.loadSettings();
    page.lengthEdit()->setText(QString::fromUtf8(row.length));
    page.widthEdit()->setText(QString::fromUtf8(row.width));
    const QString refusal = QString::fromUtf8(row.refusal);
    EXPECT_EQ(page.incompleteMessage(), refusal);
    // The length alone decides which branch a row takes; a row without an outline has 0 for both
    // sizes.
    if (row.lengthMm > 0.0) {
        ASSERT_TRUE(creator.hasOutline());
        EXPECT_NEAR(creator.slab().contour.boundingBox().xmax, row.lengthMm, 1e-9);
        EXPECT_NEAR(creator.slab().contour.boundingBox().ymax, row.widthMm, 1e-9);
        // An accepted edit carries neither a mark nor a tool tip, so both have to be absent and
        // not merely changed.
        EXPECT_TRUE(page.widthEdit()->styleSheet().isEmpty());
        EXPECT_TRUE(page.widthEdit()->toolTip().isEmpty());
    }
    else {
        EXPECT_FALSE(creator.hasOutline()) << "no 0 x 0 slab";
        EXPECT_FALSE(page.widthEdit()->styleSheet().isEmpty()) << "the refused edit is marked";
        // The tool tip repeats the message of the page word for word, so the edit and the refusal
        // at Add Slab give the same reason.
        EXPECT_EQ(page.widthEdit()->toolTip(), refusal);
    }
    page.saveSettings();
    // The object is still inside the page's group, so the bare key reads what the page saved. A
    // readable width replaces the default, for instance 1612.9 for 63 1/2 inches; a refused one
    // leaves 2032 in place.
    const double storedWidth = defaults.value(QStringLiteral("Width")).toDouble();
    EXPECT_NEAR(storedWidth, row.lengthMm > 0.0 ? row.widthMm : 2032.0, 1e-9) << "never 0 as the next default";
}

INSTANTIATE_TEST_SUITE_P(Rows, TypedRectangle,
    testing::Values(TypedSizeRow { "inchWholeAndHalf", 3, '.', "126", "63 1/2", 126 * 25.4, 63.5 * 25.4, "" },
        TypedSizeRow { "inchHyphen", 3, '.', "126", "63-1/2", 126 * 25.4, 63.5 * 25.4, "" },
        TypedSizeRow { "inchWithMark", 3, '.', "126\"", "63 1/2\"", 126 * 25.4, 63.5 * 25.4, "" },
        TypedSizeRow { "inchDecimal", 3, '.', "126", "63.5", 126 * 25.4, 63.5 * 25.4, "" },
        TypedSizeRow { "inchZeroBelowTheLine", 3, '.', "126", "63 1/0", 0, 0,
            "\"63 1/0\": the number below the fraction's line must be greater than 0." },
        TypedSizeRow { "inchNoLength", 3, '.', "126", "63 ½", 0, 0,
            "\"63 ½\" is not a length in inches. Write it as 97.5, 97 1/2 or 97-1/2." },
        TypedSizeRow { "germanDecimalComma", 0, ',', "3200", "1999,5", 3200, 1999.5, "" },
        TypedSizeRow { "germanThousands", 0, ',', "3.200", "2.000,0", 3200, 2000, "" },
        TypedSizeRow { "germanPointIsNoDecimal", 0, ',', "3200", "1999.5", 0, 0,
            "\"1999.5\" is not a number. Write it as 1234,5 or 1.234,5." },
        TypedSizeRow { "millimetresHaveNoFraction", 0, '.', "3200", "63 1/2", 0, 0,
            "\"63 1/2\" is not a number. Write it as 1234.5 or 1,234.5." }),
    [](const auto& row) { return std::string(row.param.name); });

// The sizes it starts with read back as themselves in the program's language.
TEST_F(Wizard, TheRectangleStartsWithTheLanguagesDecimalSign)
{
    Units mm(0);
    Tqn::setTypedDecimalSign(',');
    SlabCreator creator;
    CreateRectangularSlabPage page(&creator);
    page.loadSettings();
    // Reset before the checks, because the ASSERT below could end the test early and this
    // fixture's TearDown doesn't touch the sign. The text was written during loading and keeps its
    // comma.
    Tqn::setTypedDecimalSign('.');
    EXPECT_EQ(page.lengthEdit()->text(), QStringLiteral("3000,0"));
    ASSERT_TRUE(creator.hasOutline());
    EXPECT_EQ(creator.slab().contour.boundingBox().xmax, 3000.0);
}

// Setting a new outline discards the working area, so the page must not do it for a rounding
// difference. 3000.0005 is 0.0005 mm away from 3000 and is ignored; 3001 is 1 mm away and replaces
// the outline.
TEST_F(Wizard, ASizeWithinAThousandthOfAMillimetreChangesNothing)
{
    Units mm(0);
    SlabCreator creator;
    CreateRectangularSlabPage page(&creator);
    page.loadSettings();
    // Stands for the work of a later step. Its survival or loss shows whether the page has set the
    // outline again.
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
    // The message is null although the page lacks its picture, so a caller can't take an absent
    // message to mean that the step is complete.
    EXPECT_TRUE(page.incompleteMessage().isNull()) << "valid values, only the picture is missing";
    EXPECT_FALSE(creator.hasImage());

    // Calls the handler directly, as if the path had been typed. The picture is loaded before the
    // call returns.
    page.browseWidget()->onPathEditTextEdited(picture(4000, 3000));
    ASSERT_TRUE(creator.hasImage());
    EXPECT_TRUE(page.scaleWidget()->isEnabled());
    // Resolution is in pixels per millimetre. The slab is 3000 by 2000 mm, so the width asks for
    // 4000 / 3000 = 1.333 and the height for 3000 / 2000 = 1.5. The larger value wins, as only it
    // makes the whole picture fit.
    EXPECT_DOUBLE_EQ(decimalValue(*page.resolutionEdit()), 1.5);
    const QTransform& t = creator.slab().image.transformation;
    const QPointF topLeft = t.map(QPointF(0, 0));
    const QPointF bottomRight = t.map(QPointF(4000, 3000));
    // At 1.5 pixels per millimetre the picture is 4000 / 1.5 = 2666.667 mm wide. Of the 333.333 mm
    // left over, half goes to each side, which is 166.667.
    EXPECT_NEAR(topLeft.x(), 166.667, 0.001);
    EXPECT_NEAR(bottomRight.x(), 3000 - 166.667, 0.001);
    // Pixel rows count downwards and slab coordinates upwards, so row 0 maps to the top edge at y
    // = 2000 and row 3000 to y = 0.
    EXPECT_NEAR(topLeft.y(), 2000, 1e-9);
    EXPECT_NEAR(bottomRight.y(), 0, 1e-9);
    EXPECT_EQ(creator.workingAreaSource(), WorkingAreaSource::kOutline);
    EXPECT_TRUE(creator.hasWorkingArea());

    page.repeatRadio()->click();
    EXPECT_TRUE(page.resolutionEdit()->isEnabled());
    EXPECT_TRUE(page.fromDimensionsButton()->isEnabled());
    page.resolutionEdit()->setValue(Tqn::Value::fromDecimal(2.0));
    // Setting the value from code is followed by an explicit update here, whereas an edit through
    // onTextEdited reaches the creator without one, as the next test shows.
    page.updateSlabImage();
    EXPECT_TRUE(creator.slab().image.isRepeating);
    // A repeated picture starts at the lower left corner and isn't centred. At 2 pixels per
    // millimetre one tile covers 4000 / 2 = 2000 by 3000 / 2 = 1500 mm.
    EXPECT_EQ(creator.slab().image.transformation.map(QPointF(0, 3000)), QPointF(0, 0));
    EXPECT_EQ(creator.slab().image.transformation.map(QPointF(4000, 0)), QPointF(2000, 1500));
    EXPECT_EQ(creator.workingAreaSource(), WorkingAreaSource::kOutline);

    page.fitToSlabRadio()->click();
    EXPECT_FALSE(page.resolutionEdit()->isEnabled());
    EXPECT_FALSE(page.fromDimensionsButton()->isEnabled());
    // Going back to fitting computes the resolution afresh and discards the 2.0 set for repeating.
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
    // An unreadable resolution takes the picture out of the creator, but the page still holds it:
    // the valid "2" below brings it back without browsing again.
    page.resolutionEdit()->onTextEdited(QStringLiteral("inf"));
    EXPECT_FALSE(creator.hasImage());
    EXPECT_FALSE(page.incompleteMessage().isEmpty());
    page.resolutionEdit()->onTextEdited(QStringLiteral("2"));
    EXPECT_TRUE(creator.hasImage());
    page.lengthEdit()->onTextEdited(QStringLiteral("inf"));
    EXPECT_FALSE(creator.hasOutline());
    // 200000 mm is 200 m, a finite number but twice the limit, so it is refused just like "inf".
    page.lengthEdit()->onTextEdited(QStringLiteral("200000"));
    EXPECT_FALSE(creator.hasOutline()) << "above 100 m";
    EXPECT_FALSE(page.incompleteMessage().isEmpty());
    page.lengthEdit()->onTextEdited(QStringLiteral("1500"));
    EXPECT_TRUE(creator.hasOutline());
    EXPECT_EQ(creator.slab().contour.boundingBox().xmax, 1500.0);
}

// ---- the wizard

struct ModeCase {
    CreationMode mode;
    std::vector<const char*> steps;
};

class WizardModes : public Wizard, public testing::WithParamInterface<ModeCase> { };

// The row numbers used by the tests below come from these lists and depend on the mode: row 1 is
// the picture in Dimensions, but the measurement in Image.
TEST_P(WizardModes, ListTheStepsOfTheMode)
{
    Units mm(0);
    CreateSlabDialog dialog(GetParam().mode, defaultSlabFields());
    // An ASSERT, because the loop reads the expected titles by the dialog's own step count and
    // would run past their end if there were more steps.
    ASSERT_EQ(dialog.stepCount(), int(GetParam().steps.size()));
    for (int i = 0; i < dialog.stepCount(); ++i)
        EXPECT_EQ(dialog.stepText(i), QString::fromLatin1(GetParam().steps[size_t(i)])) << i;
    EXPECT_EQ(dialog.stackedWidget()->count(), dialog.stepCount());
    EXPECT_EQ(dialog.stepsListWidget()->currentRow(), 0);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Add Slab"));
    // The size of a dialog opened with empty settings, which SetUp provides.
    EXPECT_EQ(dialog.size(), QSize(900, 600));
}

INSTANTIATE_TEST_SUITE_P(AllFive, WizardModes,
    testing::Values(ModeCase { CreationMode::Dimensions,
                        { "Create shape", "Process image", "Define working area", "Mark defects",
                            "Select reference points", "Add information" } },
        ModeCase { CreationMode::Measurement,
            { "Select measurement", "Process image", "Define working area", "Mark defects", "Select reference points",
                "Add information" } },
        ModeCase { CreationMode::Setup,
            { "Select setup", "Process image", "Define working area", "Mark defects", "Select reference points",
                "Add information" } },
        ModeCase { CreationMode::Image,
            { "Process image", "Select measurement", "Define working area", "Mark defects", "Select reference points",
                "Add information" } },
        ModeCase { CreationMode::Pattern, { "Process image", "Define working area", "Add information" } }));

// Follows the conditions for entering a step: the picture needs target points, the working area an
// outline or a picture, the defects a working area and a picture, the reference points a working
// area only.
TEST_F(Wizard, FromDimensionsThePhotographIsReachableButOptionalOnceTheShapeExists)
{
    Units mm(0);
    CreateSlabDialog dialog(CreationMode::Dimensions, defaultSlabFields());
    // The creator belongs to the dialog. The test changes it directly and asks the dialog straight
    // afterwards, so step states must follow the creator without a refresh call.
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

    // An empty curve counts as no working area, whatever source is given with it.
    creator.setWorkingArea({}, WorkingAreaSource::kDrawn);
    EXPECT_FALSE(dialog.isStepEnabled(4)) << "the reference points need a working area";
    // Put back so that its loss below can be traced to the outline alone.
    creator.setWorkingArea(creator.slab().contour.curve(), WorkingAreaSource::kOutline);
    auto* length = dialog.findChild<QLineEdit*>(QStringLiteral("lengthEdit"));
    ASSERT_NE(length, nullptr);
    // One unreadable length undoes a chain of things: the outline goes, with it the target points
    // and the working area, and so the steps that depend on them.
    length->setText(QStringLiteral("abc"));
    EXPECT_FALSE(dialog.isStepComplete(0));
    EXPECT_FALSE(dialog.isStepComplete(2)) << "the working area went with the outline";
    EXPECT_FALSE(dialog.isStepEnabled(2));
    EXPECT_FALSE(dialog.isStepEnabled(1)) << "no target points";
}

TEST_F(Wizard, AddSlabReportsTheFirstIncompleteMandatoryStepAndStaysOpen)
{
    Units mm(0);
    CreateSlabDialog dialog(CreationMode::Dimensions, defaultSlabFields());
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // Starts from the last page, so that index 0 at the end proves the wizard went back to the
    // step it reported.
    dialog.stepsListWidget()->setCurrentRow(5);
    auto* length = dialog.findChild<QLineEdit*>(QStringLiteral("lengthEdit"));
    length->setText(QString());
    QString reported;
    // Has to be set up before the click, because the message box is modal and the click returns
    // only after the box has been closed.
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
    // Rejected is also the value a QDialog starts with, so this shows that the dialog wasn't
    // accepted, while the visibility check shows that it wasn't closed.
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    // A refused Add Slab must not store the dialog size.
    EXPECT_FALSE(SlabInventorySettings().contains(QStringLiteral("CreateSlabDialog/lastDialogSize")));

    // A plain QDialog treats Escape as reject and closes, which would throw away everything
    // entered in the steps.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_TRUE(dialog.isVisible()) << "Escape never closes the wizard";
}

TEST_F(Wizard, APatternWithValidValuesButNoPictureGivesAnEmptyMessage)
{
    Units mm(0);
    CreateSlabDialog dialog(CreationMode::Pattern, defaultSlabFields());
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_TRUE(dialog.isStepMandatory(0));
    EXPECT_FALSE(dialog.isStepComplete(0));
    // A starting text that isn't empty, so the final check can pass only if the box appeared and
    // its own text was empty.
    QString reported = QStringLiteral("none");
    TqnTest::whenModal<QMessageBox>([&reported](QMessageBox* box) {
        reported = box->text();
        box->accept();
    });
    dialog.addSlabButton()->click();
    EXPECT_TRUE(reported.isEmpty());
}

// The picture comes first in this mode and the measurement is row 1. The working area in row 2
// accepts either an outline or a picture, so it stays closed until one of them exists.
TEST_F(Wizard, FromAScanTheMeasurementStepIsOptional)
{
    Units mm(0);
    CreateSlabDialog dialog(CreationMode::Image, defaultSlabFields());
    EXPECT_FALSE(dialog.isStepMandatory(1));
    EXPECT_EQ(dialog.stepStatusIcon(1), QStringLiteral(":/images/optional.png"));
    EXPECT_TRUE(dialog.isStepMandatory(0));
    EXPECT_FALSE(dialog.isStepEnabled(2)) << "neither outline nor picture yet";
}

TEST_F(Wizard, FromAMeasurementOrASetupThePhotographWaitsForTheTargetPoints)
{
    Units mm(0);
    // Each mode gets a fresh dialog and creator, so nothing set in the first pass carries over
    // into the second.
    for (const CreationMode mode : { CreationMode::Measurement, CreationMode::Setup }) {
        CreateSlabDialog dialog(mode, defaultSlabFields());
        SlabCreator& creator = *dialog.slabCreator();
        EXPECT_TRUE(dialog.isStepMandatory(0)) << static_cast<int>(mode);
        EXPECT_FALSE(dialog.isStepComplete(0)) << static_cast<int>(mode);
        EXPECT_FALSE(dialog.isStepEnabled(1)) << "no target points yet";
        EXPECT_TRUE(dialog.isStepMandatory(1)) << "without an outline the photograph is needed";
        EXPECT_FALSE(dialog.isStepEnabled(2));

        // Target points alone, in the same order as those of the rectangle: top left first, then
        // clockwise. They complete step 0 but provide no outline, which is why the photograph
        // remains mandatory, unlike in the Dimensions mode.
        creator.setTargetPoints({ { 0, 1000 }, { 2000, 1000 }, { 2000, 0 }, { 0, 0 } }, std::nullopt);
        EXPECT_TRUE(dialog.isStepComplete(0)) << static_cast<int>(mode);
        EXPECT_TRUE(dialog.isStepEnabled(1));
        EXPECT_EQ(dialog.stepStatusIcon(1), QStringLiteral(":/images/mandatory.png"));
        auto picture = std::make_shared<const QImage>(200, 100, QImage::Format_RGB32);
        // Each pixel covers 10 mm and y is flipped: pixel (0, 0) maps to (0, 1000) and pixel (200,
        // 100) to (2000, 0), so the picture fills exactly the rectangle between the target points.
        creator.setImage(picture, QByteArray(), QTransform(10, 0, 0, -10, 0, 1000), { 0, 0, 2000, 1000 }, false);
        EXPECT_TRUE(dialog.isStepComplete(1));
        EXPECT_TRUE(dialog.isStepEnabled(2)) << "a picture is enough for the working area";
        // Set only after the picture, since the defects step checked next needs both of them.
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
