#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QtWidgets/QSlider>

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <QtGui/QPainter>
#include <QtGui/QScreen>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTabWidget>

#include "LensDatabaseCheck.h"
#include "SlabMeasurementTestSupport.h"
#include "SlabWizardUser.h"
#include "base/geometry/Contour.h"
#include "base/geometry/ElemLine.h"
#include "base/text/ValueFormatter.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrFile.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPoly.h"
#include "testsupport/ModalAnswer.h"
#include "testsupport/TestSupport.h"
#include "widgets/editors/ValueEdit.h"
#include "workshop/slabs/SlabModuleSettings.h"
#include "workshop/slabs/SlabPreview.h"
#include "workshop/slabs/creator/BrowseImageWidget.h"
#include "workshop/slabs/creator/CorrectPerspectiveState.h"
#include "workshop/slabs/creator/CropImageState.h"
#include "workshop/slabs/creator/EditSlabSetupDialog.h"
#include "workshop/slabs/creator/ImageCorrectionWidget.h"
#include "workshop/slabs/creator/SelectSlabSetupPage.h"
#include "workshop/slabs/creator/SlabCreator.h"
#include "workshop/slabs/creator/SlabImagePages.h"
#include "workshop/widgets/Shapes2DWidget.h"
#include "workshop/widgets/ViewTestDriver.h"

namespace {
namespace CreatorImagePagesTest {

using SlabMeasurementTest::addPoly;

using namespace SlabInventoryModule;

// Millimetres and the formatter's own yes and no, whatever the process had before.
class MetricUnits {
public:
    MetricUnits()
        : m_saved(Tqn::ValueFormatter::current())
    {
        Tqn::ValueFormatter::setCurrent(Tqn::ValueFormatter(0, 0, "EUR"));
    }
    ~MetricUnits() { Tqn::ValueFormatter::setCurrent(m_saved); }
    MetricUnits(const MetricUnits&) = delete;
    MetricUnits& operator=(const MetricUnits&) = delete;

private:
    Tqn::ValueFormatter m_saved;
};

// Every test starts from empty slab settings.
class Fixture : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        SlabInventorySettings settings;
        settings.remove(QString());
    }
    QString path(const QString& name) const { return m_dir.filePath(name); }
    // A grey picture with a darker block, so that it is no single colour.
    QString writePicture(const QString& name, int w, int h)
    {
        QImage image(w, h, QImage::Format_RGB32);
        image.fill(Qt::lightGray);
        for (int y = 0; y < h / 4; ++y)
            for (int x = 0; x < w / 4; ++x)
                image.setPixel(x, y, qRgb(40, 40, 40));
        const QString file = path(name);
        EXPECT_TRUE(image.save(file, "PNG"));
        return file;
    }
    QString writeBytes(const QString& name, const QByteArray& bytes)
    {
        QFile file(path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }

private:
    MetricUnits m_units;
    QTemporaryDir m_dir;
};

// The text of the next message box, answered with its first button.
void answerMessage(QString* text)
{
    TqnTest::whenModal<QMessageBox>([text](QMessageBox* box) {
        *text = box->text();
        box->buttons().first()->click();
    });
}

// ---- the browse widget

using BrowseImage = Fixture;

TEST_F(BrowseImage, TypedPathLoadsWhateverTheSuffixCaseAndOneLostCharacterDropsIt)
{
    const QString file = writePicture(QStringLiteral("slab.PNG"), 400, 200);
    BrowseImageWidget widget;
    QSignalSpy changed(&widget, &BrowseImageWidget::fileChanged);
    widget.onPathEditTextEdited(QDir::toNativeSeparators(file));
    ASSERT_FALSE(widget.loadedImage().image.isNull());
    EXPECT_EQ(widget.loadedImage().image.size(), QSize(400, 200));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_FALSE(widget.originalData().isEmpty());
    widget.onPathEditTextEdited(file.chopped(1));
    EXPECT_TRUE(widget.loadedImage().image.isNull());
    EXPECT_EQ(changed.count(), 2);
    widget.onPathEditTextEdited(file.chopped(2));
    EXPECT_EQ(changed.count(), 2) << "no image before and after: no signal";
}

TEST_F(BrowseImage, OtherSuffixesAreNeverLoadedByTyping)
{
    BrowseImageWidget widget;
    QSignalSpy changed(&widget, &BrowseImageWidget::fileChanged);
    const QString png = writePicture(QStringLiteral("slab.png"), 10, 10);
    QFile::copy(png, path(QStringLiteral("slab.tif")));
    widget.onPathEditTextEdited(path(QStringLiteral("slab.tif")));
    widget.onPathEditTextEdited(writeBytes(QStringLiteral("broken.jpg"), "not a picture"));
    EXPECT_TRUE(widget.loadedImage().image.isNull());
    EXPECT_EQ(changed.count(), 0);
}

TEST_F(BrowseImage, ASetupLensIsAppliedWithoutTheDialogAndItsChangeDropsThePhotograph)
{
    const QString file = writePicture(QStringLiteral("slab.png"), 300, 200);
    BrowseImageWidget widget;
    // No lens name: the photograph is taken as it is, and the dialog is never shown.
    LensCorrection none;
    widget.setSetupLensCorrection(&none);
    int asked = 0;
    widget.setFileChooser([&](QWidget*, const QString&, const QString&, const QString& filter) {
        ++asked;
        EXPECT_EQ(filter, QStringLiteral("Image files (*.bmp *.gif *.jpg *.jpeg *.png)"));
        return asked == 1 ? file : QString();
    });
    QSignalSpy changed(&widget, &BrowseImageWidget::fileChanged);
    widget.onBrowseButtonClicked();
    ASSERT_FALSE(widget.loadedImage().image.isNull());
    EXPECT_EQ(widget.pathEdit()->text(), QDir::toNativeSeparators(file));
    EXPECT_EQ(changed.count(), 1);
    {
        SlabInventorySettings settings;
        EXPECT_EQ(settings.value(QStringLiteral("BrowseImageWidget/LastBrowsedFolder")).toString(), file);
    }
    widget.setSetupLensCorrection(&none);
    EXPECT_FALSE(widget.loadedImage().image.isNull()) << "the same correction changes nothing";
    LensCorrection other;
    other.focalLength = 35.0f;
    widget.setSetupLensCorrection(&other);
    EXPECT_TRUE(widget.pathEdit()->text().isEmpty());
    EXPECT_TRUE(widget.loadedImage().image.isNull());
    EXPECT_EQ(changed.count(), 2);
}

TEST_F(BrowseImage, ANonPictureChosenWithTheButtonIsReportedAndTheDialogAsksAgain)
{
    const QString bad = writeBytes(QStringLiteral("bad.png"), "no picture here");
    BrowseImageWidget widget;
    LensCorrection none;
    widget.setSetupLensCorrection(&none);
    std::vector<QString> starts;
    widget.setFileChooser([&](QWidget*, const QString&, const QString& start, const QString&) {
        starts.push_back(start);
        return starts.size() == 1 ? bad : QString();
    });
    QString message;
    answerMessage(&message);
    widget.onBrowseButtonClicked();
    EXPECT_EQ(message, QStringLiteral("Cannot read image file '%1'.").arg(QDir::toNativeSeparators(bad)));
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_EQ(starts[1], bad) << "the second question starts at the failed file";
    EXPECT_TRUE(widget.loadedImage().image.isNull());
}

TEST_F(BrowseImage, CancellingTheLensDialogKeepsThePreviousPhotographButRemembersTheFolder)
{
    const QString first = writePicture(QStringLiteral("first.png"), 300, 200);
    const QString second = writePicture(QStringLiteral("second.png"), 500, 200);
    BrowseImageWidget widget;
    widget.pathEdit()->setText(first);
    widget.onPathEditTextEdited(first);
    widget.setFileChooser([&](QWidget*, const QString&, const QString&, const QString&) { return second; });
    TqnTest::whenModal<CorrectImageDialog>([](CorrectImageDialog* dialog) { dialog->reject(); });
    widget.onBrowseButtonClicked();
    EXPECT_EQ(widget.loadedImage().image.width(), 300);
    EXPECT_EQ(widget.pathEdit()->text(), first);
    SlabInventorySettings settings;
    EXPECT_EQ(settings.value(QStringLiteral("BrowseImageWidget/LastBrowsedFolder")).toString(), second);

    // "Use original": the bytes still describe the picture shown.
    TqnTest::whenModal<CorrectImageDialog>(
        [](CorrectImageDialog* dialog) { dialog->findChild<QPushButton*>(QStringLiteral("skipButton"))->click(); });
    widget.onBrowseButtonClicked();
    EXPECT_EQ(widget.loadedImage().image.width(), 500);
    EXPECT_FALSE(widget.originalData().isEmpty());
}

TEST_F(BrowseImage, UseCorrectedDropsTheBytesAndTheSameChoiceAgainChangesNothing)
{
    const QString file = writePicture(QStringLiteral("lens.png"), 600, 400);
    BrowseImageWidget widget;
    widget.setFileChooser([&](QWidget*, const QString&, const QString&, const QString&) { return file; });
    TqnTest::whenModal<CorrectImageDialog>([](CorrectImageDialog* dialog) {
        // Without EXIF every lens is listed: take the first.
        auto* lenses = dialog->findChild<QComboBox*>(QStringLiteral("lensComboBox"));
        ASSERT_GT(lenses->count(), 0);
        emit lenses->activated(0);
        auto* ok = dialog->findChild<QPushButton*>(QStringLiteral("okButton"));
        EXPECT_TRUE(ok->isEnabled());
        ok->click();
    });
    widget.onBrowseButtonClicked();
    ASSERT_FALSE(widget.loadedImage().image.isNull());
    EXPECT_FALSE(widget.loadedImage().lensCorrection.lensName.isEmpty());
    EXPECT_FALSE(widget.loadedImage().lensCorrection.lensXml.isEmpty());
    EXPECT_TRUE(widget.originalData().isEmpty()) << "the bytes no longer describe the picture shown";
    EXPECT_FALSE(widget.loadedImage().fileData.isEmpty()) << "but they are kept for correcting again";

    // "Use original" from "Reset...": a different correction, announced once.
    QSignalSpy changed(&widget, &BrowseImageWidget::fileChanged);
    TqnTest::whenModal<CorrectImageDialog>(
        [](CorrectImageDialog* dialog) { dialog->findChild<QPushButton*>(QStringLiteral("skipButton"))->click(); });
    widget.correctImage();
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(widget.loadedImage().lensCorrection.lensName.isEmpty());
    EXPECT_FALSE(widget.originalData().isEmpty());
    // The same choice again: nothing changes.
    TqnTest::whenModal<CorrectImageDialog>(
        [](CorrectImageDialog* dialog) { dialog->findChild<QPushButton*>(QStringLiteral("skipButton"))->click(); });
    widget.correctImage();
    EXPECT_EQ(changed.count(), 1);
}

// ---- the lens dialog

struct FocalCase {
    std::string name;
    QByteArray text;
    float expected;
};

class LensDialogFocalLength : public testing::TestWithParam<FocalCase> { };

TEST_P(LensDialogFocalLength, ComesFromTheExifText)
{
    ExifInfo exif;
    exif.focalLength = GetParam().text;
    QImage image(20, 10, QImage::Format_RGB32);
    image.fill(Qt::white);
    CorrectImageDialog dialog(exif, image);
    EXPECT_FLOAT_EQ(dialog.focalLength(), GetParam().expected);
}

TEST(LensDialog, ASliderActionCorrectsAtThePositionItMovedTo)
{
    QImage image(20, 10, QImage::Format_RGB32);
    image.fill(Qt::white);
    CorrectImageDialog dialog(ExifInfo {}, image);
    auto* slider = dialog.findChild<QSlider*>(QStringLiteral("focalLengthSlider"));
    ASSERT_NE(slider, nullptr);
    slider->setRange(1000, 10000);
    slider->setValue(5000);
    slider->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_FLOAT_EQ(dialog.focalLength(), 55.0f);
}

INSTANTIATE_TEST_SUITE_P(Texts, LensDialogFocalLength,
    testing::Values(FocalCase { "Plain", "50.0 mm", 50.0f }, FocalCase { "NoDigits", "unknown", 0.0f },
        FocalCase { "Zero", "0.0 mm", 0.0f }, FocalCase { "Empty", "", 0.0f }),
    [](const testing::TestParamInfo<FocalCase>& row) { return row.param.name; });

TEST(LensDialog, APhotographWithoutExifListsEverythingAndOffersNoCorrectionYet)
{
    QImage image(20, 10, QImage::Format_RGB32);
    image.fill(Qt::white);
    CorrectImageDialog dialog(ExifInfo {}, image);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Correct Lens"));
    for (const char* name : { "makerLabel", "modelLabel", "lensLabel", "focalLengthLabel" })
        EXPECT_EQ(dialog.findChild<QLabel*>(QString::fromLatin1(name))->text(), QStringLiteral("-")) << name;
    auto* ignore = dialog.findChild<QCheckBox*>(QStringLiteral("ignoreCheckBox"));
    EXPECT_TRUE(ignore->isChecked());
    EXPECT_FALSE(ignore->isEnabled());
    EXPECT_GT(dialog.findChild<QComboBox*>(QStringLiteral("makerComboBox"))->count(), 0);
    EXPECT_FALSE(dialog.findChild<QPushButton*>(QStringLiteral("okButton"))->isEnabled());
    EXPECT_TRUE(dialog.lensCorrection().lensName.isEmpty());
    EXPECT_EQ(formatFocalLength(50), QStringLiteral("50.00 mm"));
}

TEST(LensDialog, APhotographWithoutExifListsTheDatabasesMakersAndAChosenMakerItsModelsAndLenses)
{
    QImage image(60, 40, QImage::Format_RGB32);
    image.fill(Qt::gray);
    CorrectImageDialog dialog(ExifInfo {}, image);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    auto* makers = dialog.findChild<QComboBox*>(QStringLiteral("makerComboBox"));
    auto* models = dialog.findChild<QComboBox*>(QStringLiteral("modelComboBox"));
    auto* lenses = dialog.findChild<QComboBox*>(QStringLiteral("lensComboBox"));
    ASSERT_TRUE(makers && models && lenses);
    // Every maker of lensfun's files with all its cameras, and every lens while no camera is
    // chosen: read again from the packaged files by Python.
    std::string listed;
    QAbstractItemModel* cameras = makers->model();
    for (int row = 0; row < makers->count(); ++row)
        listed += makers->itemText(row).toStdString() + '\t' + std::to_string(cameras->rowCount(cameras->index(row, 0)))
            + '\n';
    EXPECT_TRUE(LensDatabaseTest::matchesPackagedDatabase(listed, lenses->count()));

    SlabWizardTest::chooseInList(makers, QStringLiteral("Canon"));
    ASSERT_GT(models->count(), 1);
    EXPECT_EQ(models->count(), cameras->rowCount(cameras->index(makers->currentIndex(), 0)));
    SlabWizardTest::chooseInList(models, QStringLiteral("EOS 5D"));
    ASSERT_GT(lenses->count(), 0) << "the lenses that fit the camera";
    SlabWizardTest::chooseInList(lenses, lenses->itemText(0));
    EXPECT_TRUE(dialog.findChild<QPushButton*>(QStringLiteral("okButton"))->isEnabled());
    EXPECT_FALSE(dialog.lensCorrection().lensName.isEmpty());
}

// The corrected picture stands beside the original as soon as a lens is chosen, so that the two
// can be compared before "Use corrected": read from what the window shows, not painted afresh.
TEST(LensDialog, TheCorrectedPictureShowsOnceALensIsChosen)
{
    QImage image(60, 40, QImage::Format_RGB32);
    image.fill(QColor(200, 30, 30));
    CorrectImageDialog dialog(ExifInfo {}, image);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    auto* original = dialog.findChild<SlabPreviewFrame*>(QStringLiteral("originalPreviewFrame"));
    auto* corrected = dialog.findChild<SlabPreviewFrame*>(QStringLiteral("correctedPreviewFrame"));
    auto* lenses = dialog.findChild<QComboBox*>(QStringLiteral("lensComboBox"));
    ASSERT_TRUE(original && corrected && lenses);
    ASSERT_GT(lenses->count(), 0);
    // The red of the photograph in a pane as the screen has it.
    const auto redShown = [&](const QWidget* frame) {
        const QImage screen = dialog.screen()->grabWindow(dialog.winId()).toImage();
        const QRect pane(frame->mapTo(&dialog, QPoint(0, 0)), frame->size());
        int red = 0;
        for (int y = pane.top(); y <= pane.bottom() && y < screen.height(); ++y)
            for (int x = pane.left(); x <= pane.right() && x < screen.width(); ++x) {
                const QColor c = screen.pixelColor(x, y);
                red += c.red() > 150 && c.green() < 90 && c.blue() < 90 ? 1 : 0;
            }
        return red;
    };
    // A picture smaller than its pane is shown at its size: most of its pixels.
    const auto filled = [&](const QWidget* frame) { return redShown(frame) > image.width() * image.height() / 2; };
    ASSERT_TRUE(QTest::qWaitFor([&] { return filled(original); }, 5000)) << "the original shows";
    EXPECT_EQ(redShown(corrected), 0) << "nothing corrected yet";
    SlabWizardTest::chooseInList(lenses, lenses->itemText(0));
    ASSERT_TRUE(dialog.findChild<QPushButton*>(QStringLiteral("okButton"))->isEnabled());
    EXPECT_TRUE(QTest::qWaitFor([&] { return filled(corrected); }, 5000)) << redShown(corrected) << " red pixels";
}

// ---- the image correction widget

class RecordingMediator : public ImageCorrectionWidget::Mediator {
public:
    // The state the owner hands back: a plain one the test can recognise.
    class Corrected : public Tqn::Shapes2DWidget::State {
    public:
        using State::State;
    };

    void resetCorrection() override { ++resets; }
    std::unique_ptr<Tqn::Shapes2DWidget::State> createCorrectedState(Tqn::Shapes2DWidget::State& current,
        const QImage& photograph, const QByteArray& originalData, const ImageCorrection& correction) override
    {
        (void)current;
        corrections.push_back(correction);
        bytes = originalData;
        size = photograph.size();
        return std::make_unique<Corrected>(view);
    }

    Tqn::Shapes2DWidget* view = nullptr;
    int resets = 0;
    std::vector<ImageCorrection> corrections;
    QByteArray bytes;
    QSize size;
};

const std::vector<QPointF> kRectangle { { 0, 1000 }, { 2000, 1000 }, { 2000, 0 }, { 0, 0 } };

class CorrectionWidget : public Fixture {
protected:
    void SetUp() override
    {
        Fixture::SetUp();
        widget.setMediator(&mediator);
        mediator.view = widget.form().displayWidget;
        widget.resize(900, 700);
        widget.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
    }
    void load(const ImageCorrection* fixed)
    {
        const QString file = writePicture(QStringLiteral("photo.png"), 2000, 1000);
        widget.setTargetCorners(kRectangle, fixed);
        widget.form().browseImageWidget->onPathEditTextEdited(file);
        QCoreApplication::processEvents();
        widget.form().displayWidget->zoomToFit();
    }
    // A press on photograph pixel (u, v).
    void pick(double u, double v)
    {
        Tqn::ViewTestDriver driver(*widget.form().displayWidget);
        driver.click(Tqn::Point2D(u, 1000 - v));
    }
    CorrectPerspectiveState* picking() const
    {
        return dynamic_cast<CorrectPerspectiveState*>(&widget.form().displayWidget->state());
    }
    QString instruction() const { return widget.form().instructionLabel->text(); }

    RecordingMediator mediator;
    ImageCorrectionWidget widget;
};

TEST_F(CorrectionWidget, FourPickedTargetsGiveTheTransformAndTheOwnersState)
{
    load(nullptr);
    ASSERT_NE(picking(), nullptr);
    EXPECT_EQ(widget.form().perspectiveCorrectionStackedWidget->currentIndex(), 1);
    EXPECT_EQ(widget.form().lensCorrectionStackedWidget->currentIndex(), 1);
    EXPECT_EQ(instruction(), QStringLiteral("Select top left target."));
    const std::vector<QPointF> pixels { { 100, 50 }, { 1900, 80 }, { 1800, 950 }, { 150, 900 } };
    for (const QPointF& p : pixels)
        pick(p.x(), p.y());
    ASSERT_EQ(mediator.corrections.size(), 1u);
    EXPECT_NE(dynamic_cast<RecordingMediator::Corrected*>(&widget.form().displayWidget->state()), nullptr);
    EXPECT_EQ(widget.form().perspectiveCorrectionStackedWidget->currentIndex(), 3);
    EXPECT_EQ(mediator.size, QSize(2000, 1000));
    EXPECT_FALSE(mediator.bytes.isEmpty()) << "no lens correction: the file bytes still describe the photograph";
    const QTransform& t = mediator.corrections[0].perspectiveTransform;
    for (size_t i = 0; i < pixels.size(); ++i) {
        // The picks land within a widget pixel of the pressed points; the transform carries
        // the picks exactly, so check it against the picks the state recorded.
        const QPointF mapped = t.map(pixels[i]);
        EXPECT_NEAR(mapped.x(), kRectangle[i].x(), 3.0) << i;
        EXPECT_NEAR(mapped.y(), kRectangle[i].y(), 3.0) << i;
    }
}

TEST_F(CorrectionWidget, DegeneratePicksCannotTransformAndUndoSteersTheInstruction)
{
    load(nullptr);
    pick(100, 100);
    pick(1000, 100);
    EXPECT_EQ(instruction(), QStringLiteral("Select bottom right target."));
    widget.on_undoButton_clicked();
    EXPECT_EQ(instruction(), QStringLiteral("Select top right target."));
    EXPECT_TRUE(widget.form().undoButton->isEnabled());
    widget.on_undoButton_clicked();
    EXPECT_EQ(instruction(), QStringLiteral("Select top left target."));
    EXPECT_FALSE(widget.form().undoButton->isEnabled());

    // Three on one line.
    pick(100, 100);
    pick(1000, 100);
    pick(1900, 100);
    pick(1000, 900);
    EXPECT_EQ(instruction(), QStringLiteral("Cannot transform image."));
    EXPECT_TRUE(mediator.corrections.empty());
    ASSERT_NE(picking(), nullptr) << "the picking goes on";

    // A fifth pick keeps failing; undoing it and the bad one, then a good pick, succeeds.
    pick(500, 500);
    EXPECT_EQ(instruction(), QStringLiteral("Cannot transform image."));
    widget.on_undoButton_clicked();
    widget.on_undoButton_clicked();
    widget.on_undoButton_clicked();
    pick(1900, 950);
    pick(100, 950);
    EXPECT_EQ(mediator.corrections.size(), 1u);
}

TEST_F(CorrectionWidget, PicksInTheWrongOrderCannotTransformAndAreNotApplied)
{
    load(nullptr);
    // Bottom left and bottom right in each other's place.
    for (const QPointF& p : { QPointF(100, 50), QPointF(900, 80), QPointF(60, 420), QPointF(950, 450) })
        pick(p.x(), p.y());
    ASSERT_NE(picking(), nullptr) << "the picking goes on";
    EXPECT_EQ(picking()->picks().size(), 4u);
    EXPECT_EQ(instruction(), QStringLiteral("Cannot transform image."));
    EXPECT_TRUE(mediator.corrections.empty());
    EXPECT_EQ(widget.form().perspectiveCorrectionStackedWidget->currentIndex(), 1) << "not \"Applied\"";
    widget.on_undoButton_clicked();
    widget.on_undoButton_clicked();
    pick(950, 450);
    pick(60, 420);
    EXPECT_EQ(mediator.corrections.size(), 1u) << "the same four in the right order";
    EXPECT_EQ(widget.form().perspectiveCorrectionStackedWidget->currentIndex(), 3);
}

TEST_F(CorrectionWidget, PicksInTheMirroredOrderCannotTransformAndAreNotApplied)
{
    load(nullptr);
    // Top right, top left, bottom left, bottom right: each pick where it belongs in the mirror.
    const std::vector<QPointF> mirrored { { 1900, 80 }, { 100, 50 }, { 150, 900 }, { 1800, 950 } };
    for (const QPointF& p : mirrored)
        pick(p.x(), p.y());
    ASSERT_NE(picking(), nullptr) << "the picking goes on";
    EXPECT_EQ(instruction(), QStringLiteral("Cannot transform image."));
    EXPECT_TRUE(mediator.corrections.empty()) << "no mirrored photograph is handed to the owner";
    EXPECT_EQ(widget.form().perspectiveCorrectionStackedWidget->currentIndex(), 1) << "not \"Applied\"";
    for (size_t i = 0; i < mirrored.size(); ++i)
        widget.on_undoButton_clicked();
    EXPECT_EQ(instruction(), QStringLiteral("Select top left target."));
    for (const QPointF& p : { mirrored[1], mirrored[0], mirrored[3], mirrored[2] })
        pick(p.x(), p.y());
    ASSERT_EQ(mediator.corrections.size(), 1u) << "the same four in the targets' order";
    const QPointF topLeft = mediator.corrections[0].perspectiveTransform.map(mirrored[1]);
    EXPECT_NEAR(topLeft.x(), kRectangle[0].x(), 3.0);
    EXPECT_NEAR(topLeft.y(), kRectangle[0].y(), 3.0);
}

TEST_F(CorrectionWidget, TheSameCornersAgainKeepThePickingAndOthersRestartIt)
{
    load(nullptr);
    pick(100, 100);
    CorrectPerspectiveState* before = picking();
    ASSERT_NE(before, nullptr);
    std::vector<QPointF> nearly = kRectangle;
    nearly[1] += QPointF(0.0005, 0);
    widget.setTargetCorners(nearly, nullptr);
    EXPECT_EQ(picking(), before);
    EXPECT_EQ(picking()->picks().size(), 1u);
    nearly[1] += QPointF(0.01, 0);
    const int resets = mediator.resets;
    widget.setTargetCorners(nearly, nullptr);
    ASSERT_NE(picking(), nullptr);
    EXPECT_TRUE(picking()->picks().empty());
    EXPECT_EQ(mediator.resets, resets) << "the owner is not told while the corners change";

    widget.setTargetCorners({}, nullptr);
    EXPECT_TRUE(widget.form().browseImageWidget->pathEdit()->text().isEmpty());
    EXPECT_TRUE(widget.form().browseImageWidget->loadedImage().image.isNull());
    EXPECT_EQ(widget.form().lensCorrectionStackedWidget->currentIndex(), 0);
    EXPECT_EQ(widget.form().perspectiveCorrectionStackedWidget->currentIndex(), 0);
    EXPECT_FALSE(widget.form().editFrame->isEnabled());
}

TEST_F(CorrectionWidget, AFixedCameraWithoutLensCorrectsAPhotographAutomatically)
{
    ImageCorrection fixed;
    fixed.perspectiveTransform = QTransform(1, 0, 0, -1, 0, 1000);
    load(&fixed);
    EXPECT_EQ(widget.form().lensCorrectionStackedWidget->currentIndex(), 1);
    EXPECT_EQ(widget.form().perspectiveCorrectionStackedWidget->currentIndex(), 2);
    ASSERT_EQ(mediator.corrections.size(), 1u);
    EXPECT_TRUE(sameCorrection(mediator.corrections[0], fixed));
    EXPECT_EQ(picking(), nullptr);
}

class ProjectedImage : public testing::TestWithParam<QImage::Format> { };

TEST_P(ProjectedImage, DrawsWhatQtDrawsThroughTheSameTransform)
{
    QImage photo(300, 200, QImage::Format_RGB32);
    for (int y = 0; y < photo.height(); ++y)
        for (int x = 0; x < photo.width(); ++x)
            photo.setPixel(x, y, ((x / 20 + y / 20) % 2) ? qRgb(220, 40, 40) : qRgb(30, 30, 160));
    photo = photo.convertToFormat(GetParam());
    QTransform tilt;
    ASSERT_TRUE(
        QTransform::quadToQuad(QPolygonF({ QPointF(0, 0), QPointF(300, 0), QPointF(300, 200), QPointF(0, 200) }),
            QPolygonF({ QPointF(40, 30), QPointF(360, 10), QPointF(330, 280), QPointF(20, 250) }), tilt));
    ASSERT_EQ(tilt.type(), QTransform::TxProject);
    auto render = [&](bool ours, QRect clip) {
        QImage target(400, 300, QImage::Format_RGB32);
        target.fill(Qt::white);
        QPainter painter(&target);
        if (!clip.isNull())
            painter.setClipRect(clip);
        if (ours) {
            drawProjectedImage(painter, photo, tilt);
        }
        else {
            painter.setTransform(tilt);
            painter.drawImage(QPointF(0, 0), photo);
        }
        return target;
    };
    for (const QRect clip : { QRect(), QRect(100, 50, 150, 120) }) {
        const QImage a = render(true, clip);
        const QImage b = render(false, clip);
        int differing = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                differing += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
        // Nearest-pixel sampling may round a pixel differently only along the checker edges.
        EXPECT_LT(differing, a.width() * a.height() / 50) << clip.width();
        EXPECT_EQ(a.pixel(5, 295), qRgb(255, 255, 255)) << "outside the picture stays as it was";
        EXPECT_EQ(a.pixel(180, 140), b.pixel(180, 140));
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, ProjectedImage,
    testing::Values(QImage::Format_RGB32, QImage::Format_RGB888, QImage::Format_ARGB32_Premultiplied),
    [](const testing::TestParamInfo<QImage::Format>& row) { return std::to_string(static_cast<int>(row.param)); });

// Lens-corrected photographs are three-byte pictures: drawn through the same transform they
// give exactly the pixels of the same picture held in four bytes, clipped or not, also where
// the picture reaches beyond the target and where it is strongly foreshortened.
TEST(ProjectedThreeBytePicture, DrawsThePixelsOfTheFourBytePicture)
{
    QImage photo(301, 203, QImage::Format_RGB32);
    for (int y = 0; y < photo.height(); ++y)
        for (int x = 0; x < photo.width(); ++x)
            photo.setPixel(x, y, qRgb((x * 7 + y) % 256, (x + y * 5) % 256, (x * y) % 256));
    const QImage threeBytes = photo.convertToFormat(QImage::Format_RGB888);
    const QPolygonF pixels({ QPointF(0, 0), QPointF(301, 0), QPointF(301, 203), QPointF(0, 203) });
    struct Case {
        const char* name;
        QPolygonF to;
        QRect clip;
    };
    const Case cases[] = {
        { "tilted", QPolygonF({ QPointF(40, 30), QPointF(360, 10), QPointF(330, 280), QPointF(20, 250) }), {} },
        { "clipped", QPolygonF({ QPointF(40, 30), QPointF(360, 10), QPointF(330, 280), QPointF(20, 250) }),
            QRect(100, 50, 150, 120) },
        { "enlarged beyond the target",
            QPolygonF({ QPointF(-200, -90), QPointF(700, -40), QPointF(560, 520), QPointF(-120, 430) }), {} },
        { "strongly foreshortened",
            QPolygonF({ QPointF(150.5, 20.25), QPointF(250.75, 20.5), QPointF(390, 290), QPointF(5, 280) }), {} },
    };
    for (const Case& c : cases) {
        QTransform t;
        ASSERT_TRUE(QTransform::quadToQuad(pixels, c.to, t)) << c.name;
        ASSERT_EQ(t.type(), QTransform::TxProject) << c.name;
        auto render = [&](const QImage& picture) {
            QImage target(400, 300, QImage::Format_RGB32);
            target.fill(Qt::white);
            QPainter painter(&target);
            if (!c.clip.isNull())
                painter.setClipRect(c.clip);
            drawProjectedImage(painter, picture, t);
            return target;
        };
        const QImage four = render(photo);
        const QImage three = render(threeBytes);
        int differing = 0;
        int drawn = 0;
        for (int y = 0; y < four.height(); ++y) {
            for (int x = 0; x < four.width(); ++x) {
                differing += four.pixel(x, y) != three.pixel(x, y) ? 1 : 0;
                drawn += four.pixel(x, y) != qRgb(255, 255, 255) ? 1 : 0;
            }
        }
        EXPECT_EQ(differing, 0) << c.name;
        EXPECT_GT(drawn, 1000) << c.name;
    }
}

TEST(ImageCorrectionEquality, ComparesLensAndEveryTransformElement)
{
    ImageCorrection a;
    a.perspectiveTransform = QTransform(1.5, 0.25, 0.001, -0.5, 2.0, 0.002, 10.0, 20.0, 1.0);
    ImageCorrection b = a;
    EXPECT_TRUE(sameCorrection(a, b));
    b.perspectiveTransform = QTransform(1.5 * (1 + 1e-14), 0.25, 0.001, -0.5, 2.0, 0.002, 10.0, 20.0, 1.0);
    EXPECT_TRUE(sameCorrection(a, b)) << "within qFuzzyCompare";
    b.perspectiveTransform = QTransform(1.5, 0.25, 0.001, -0.5, 2.0, 0.002, 10.0, 20.0001, 1.0);
    EXPECT_FALSE(sameCorrection(a, b));
    ImageCorrection zero;
    ImageCorrection tiny;
    tiny.perspectiveTransform = QTransform(1, 1e-300, 0, 0, 1, 0, 0, 0, 1);
    EXPECT_FALSE(sameCorrection(zero, tiny)) << "a zero element only equals an exact zero";
    b = a;
    b.lensName = QStringLiteral("Other");
    EXPECT_FALSE(sameCorrection(a, b));
}

// ---- the scanned-image page

using ScannedPage = Fixture;

TEST_F(ScannedPage, ResolutionGivesTheSlabsSizeAndTheMapFromPixels)
{
    const QString file = writePicture(QStringLiteral("scan.png"), 4000, 2000);
    SlabCreator creator;
    SelectScannedSlabImagePage page(&creator);
    page.loadSettings();
    EXPECT_EQ(page.incompleteMessage(), QStringLiteral("Select an image of the slab."));
    page.form().resolutionEdit->setValue(Tqn::Value::fromDecimal(2.0));
    page.form().browseWidget->onPathEditTextEdited(file);
    ASSERT_TRUE(creator.hasImage());
    const Tqn::BoundingBox2D box = creator.slab().image.contour.boundingBox();
    EXPECT_NEAR(box.xmin, 0, 1e-9);
    EXPECT_NEAR(box.ymin, 0, 1e-9);
    EXPECT_NEAR(box.xmax, 2000, 1e-9);
    EXPECT_NEAR(box.ymax, 1000, 1e-9);
    const QTransform& t = creator.slab().image.transformation;
    EXPECT_EQ(t.map(QPointF(0, 0)), QPointF(0, 1000));
    EXPECT_EQ(t.map(QPointF(4000, 2000)), QPointF(2000, 0));
    EXPECT_FALSE(creator.imageData().isEmpty()) << "never lens corrected: the file's own bytes";
    EXPECT_TRUE(page.form().imageFrame->isEnabled());
    EXPECT_TRUE(page.form().correctButton->isEnabled());
    EXPECT_NE(dynamic_cast<CropImageState*>(&page.form().displayWidget->state()), nullptr);
    EXPECT_TRUE(page.incompleteMessage().isEmpty());
}

TEST_F(ScannedPage, ANewResolutionDiscardsTheCropAndACorrectedScanIsStoredAsJpeg)
{
    const QString file = writePicture(QStringLiteral("scan.png"), 400, 200);
    SlabCreator creator;
    SelectScannedSlabImagePage page(&creator);
    page.loadSettings();
    page.form().browseWidget->onPathEditTextEdited(file);
    creator.setImageCrop(Tqn::BoundingBox2D(50, 20, 300, 150));
    creator.setWorkingArea(rectangleContour(Tqn::BoundingBox2D(60, 30, 200, 100)).curve(), WorkingAreaSource::kDrawn);
    creator.addDefect(rectangleContour(Tqn::BoundingBox2D(70, 40, 90, 60)).curve(), kDrawnDefect);
    ASSERT_TRUE(creator.hasWorkingArea());
    page.form().resolutionEdit->setText(QStringLiteral("4"));
    page.form().resolutionEdit->onTextEdited(QStringLiteral("4"));
    EXPECT_FALSE(creator.hasWorkingArea());
    EXPECT_FALSE(creator.hasDefects());
    const Tqn::BoundingBox2D box = creator.slab().image.contour.boundingBox();
    EXPECT_NEAR(box.xmax, 100, 1e-9) << "the whole scan again, at the new scale";
    EXPECT_NEAR(box.ymax, 50, 1e-9);
    page.saveSettings();
    {
        SlabInventorySettings settings;
        EXPECT_DOUBLE_EQ(settings.value(QStringLiteral("SelectScannedSlabImagePage/resolution")).toDouble(), 4.0);
    }

    // "Correct lens..." with a lens chosen: the file's bytes no longer describe the picture.
    TqnTest::whenModal<CorrectImageDialog>([](CorrectImageDialog* dialog) {
        auto* lenses = dialog->findChild<QComboBox*>(QStringLiteral("lensComboBox"));
        ASSERT_GT(lenses->count(), 0);
        emit lenses->activated(0);
        dialog->findChild<QPushButton*>(QStringLiteral("okButton"))->click();
    });
    page.form().correctButton->click();
    ASSERT_TRUE(creator.hasImage());
    EXPECT_TRUE(creator.imageData().isEmpty());
    const QByteArray jpeg = creator.encodeImage();
    EXPECT_TRUE(jpeg.startsWith("\xff\xd8\xff")) << "a JPG of the corrected picture";
}

struct ResolutionCase {
    std::string name;
    QString typed;
    QString message;
    double bound;
};

class ScannedPageLimits : public testing::TestWithParam<ResolutionCase> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        QImage image(400, 200, QImage::Format_RGB32);
        image.fill(Qt::gray);
        m_file = m_dir.filePath(QStringLiteral("scan.png"));
        ASSERT_TRUE(image.save(m_file));
    }
    MetricUnits m_units;
    QTemporaryDir m_dir;
    QString m_file;
};

TEST_P(ScannedPageLimits, AResolutionOutsideTheLimitsClearsTheImage)
{
    SlabCreator creator;
    SelectScannedSlabImagePage page(&creator);
    page.form().resolutionEdit->setValue(Tqn::Value::fromDecimal(1.0));
    page.form().browseWidget->onPathEditTextEdited(m_file);
    ASSERT_TRUE(creator.hasImage());
    page.form().resolutionEdit->setText(GetParam().typed);
    page.form().resolutionEdit->onTextEdited(GetParam().typed);
    EXPECT_FALSE(creator.hasImage());
    // The editor writes the bound in its own number format: its value is what counts.
    const QString message = page.incompleteMessage();
    ASSERT_TRUE(message.startsWith(GetParam().message)) << message.toStdString();
    ASSERT_TRUE(message.endsWith(QLatin1Char('.')));
    EXPECT_DOUBLE_EQ(message.mid(GetParam().message.size()).chopped(1).toDouble(), GetParam().bound);
}

INSTANTIATE_TEST_SUITE_P(Limits, ScannedPageLimits,
    testing::Values(ResolutionCase { "Zero", QStringLiteral("0"), QStringLiteral("Enter a value of at least "), 0.001 },
        ResolutionCase { "TooFine", QStringLiteral("2000"), QStringLiteral("Enter a value of at most "), 1000.0 }),
    [](const testing::TestParamInfo<ResolutionCase>& row) { return row.param.name; });

// ---- the photographed-image page

using PhotographPage = Fixture;

TEST_F(PhotographPage, TheTargetsRectangleIsTheFirstCropAndTheStepWaitsForIt)
{
    const QString file = writePicture(QStringLiteral("photo.png"), 600, 400);
    SlabCreator creator;
    SelectSlabImagePage page(&creator);
    page.resize(900, 700);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    creator.setTargetPoints({ { 0, 2000 }, { 3000, 2000 }, { 3000, 0 }, { 0, 0 } }, std::nullopt);
    EXPECT_EQ(page.incompleteMessage(), QStringLiteral("Select an image of the slab."));
    ImageCorrectionWidget& widget = *page.correctionWidget();
    widget.form().browseImageWidget->onPathEditTextEdited(file);
    EXPECT_EQ(page.incompleteMessage(), QStringLiteral("Select the 4 target points on the image."));
    QCoreApplication::processEvents();
    widget.form().displayWidget->zoomToFit();
    Tqn::ViewTestDriver driver(*widget.form().displayWidget);
    for (const QPointF& p : { QPointF(20, 20), QPointF(580, 20), QPointF(580, 380), QPointF(20, 380) })
        driver.click(Tqn::Point2D(p.x(), 400 - p.y()));
    ASSERT_TRUE(creator.hasImage());
    const Tqn::BoundingBox2D crop = creator.slab().image.contour.boundingBox();
    EXPECT_NEAR(crop.xmin, 0, 1e-9);
    EXPECT_NEAR(crop.xmax, 3000, 1e-9);
    EXPECT_NEAR(crop.ymin, 0, 1e-9);
    EXPECT_NEAR(crop.ymax, 2000, 1e-9);
    EXPECT_TRUE(page.incompleteMessage().isEmpty());
    EXPECT_NE(dynamic_cast<CropImageState*>(&widget.form().displayWidget->state()), nullptr);
    EXPECT_EQ(widget.form().instructionLabel->text(), QStringLiteral("Drag the border to crop the image."));

    // A fixed camera: the photograph is corrected at once.
    LensCorrection fixed;
    fixed.perspectiveTransform = QTransform(5, 0, 0, -5, 0, 2000);
    creator.setTargetPoints({ { 0, 2000 }, { 3000, 2000 }, { 3000, 0 }, { 0, 0 } }, fixed);
    EXPECT_TRUE(widget.form().browseImageWidget->loadedImage().image.isNull()) << "another setup lens";
    widget.form().browseImageWidget->onPathEditTextEdited(file);
    EXPECT_TRUE(creator.hasImage());
    EXPECT_EQ(creator.slab().image.transformation, fixed.perspectiveTransform);
}

// ---- the select-setup page

SlabSetup setupNamed(const QString& name, double width = 1000)
{
    SlabSetup setup;
    setup.name = name;
    setup.corners = { QPointF(0, 500), QPointF(width, 500), QPointF(width, 0), QPointF(0, 0) };
    return setup;
}

void storeSetups(const std::vector<SlabSetup>& setups)
{
    SlabInventorySettings settings;
    writeSlabSetups(settings, setups);
}

std::vector<QString> namesOf(const SelectSlabSetupPage& page)
{
    std::vector<QString> names;
    for (const SlabSetup& s : page.setups())
        names.push_back(s.name);
    return names;
}

using SetupPage = Fixture;

TEST_F(SetupPage, WithoutSetupsOnlyTheAddRowIsShown)
{
    SlabCreator creator;
    SelectSlabSetupPage page(&creator);
    page.loadSettings();
    EXPECT_EQ(page.listWidget()->count(), 1);
    EXPECT_EQ(page.listWidget()->item(0)->flags(), Qt::NoItemFlags);
    EXPECT_EQ(page.incompleteMessage(), QStringLiteral("No setup is selected.\nSelect the setup you want to use."));
}

TEST_F(SetupPage, SetupsAreSortedWithoutRegardToCaseAndAddedInPlace)
{
    storeSetups({ setupNamed(QStringLiteral("Delta")), setupNamed(QStringLiteral("charlie")) });
    {
        SlabCreator creator;
        SelectSlabSetupPage page(&creator);
        EXPECT_EQ(namesOf(page), (std::vector<QString> { QStringLiteral("charlie"), QStringLiteral("Delta") }));
    }
    storeSetups({ setupNamed(QStringLiteral("Alpha")), setupNamed(QStringLiteral("Gamma")) });
    SlabCreator creator;
    SelectSlabSetupPage page(&creator);
    page.setSetupEditor([&](QWidget*, const QString& title, std::function<bool(const QString&)> nameCheck,
                            const SlabSetup* setup) -> std::optional<SlabSetup> {
        EXPECT_EQ(title, QStringLiteral("Add Setup"));
        EXPECT_EQ(setup, nullptr);
        EXPECT_FALSE(nameCheck(QStringLiteral("alpha")));
        EXPECT_FALSE(nameCheck(QStringLiteral("GAMMA")));
        EXPECT_TRUE(nameCheck(QStringLiteral("Beta")));
        return setupNamed(QStringLiteral("Beta"));
    });
    page.onAddSetup();
    EXPECT_EQ(namesOf(page),
        (std::vector<QString> { QStringLiteral("Alpha"), QStringLiteral("Beta"), QStringLiteral("Gamma") }));
    EXPECT_EQ(page.itemWidget(1)->setupLabel()->text(), QStringLiteral("Beta"));
    EXPECT_EQ(page.selectedRow(), -1) << "a new setup is not selected";
    SlabInventorySettings settings;
    EXPECT_EQ(readSlabSetups(settings).size(), 3u) << "the whole list is stored";
}

TEST_F(SetupPage, SelectingHandsTheCornersToTheCreatorAndTheLastUsedSetupIsRemembered)
{
    SlabSetup fixed = setupNamed(QStringLiteral("Fixed"), 2000);
    fixed.lensCorrection = LensCorrection {};
    fixed.lensCorrection->lensName = QStringLiteral("Wide");
    fixed.lensCorrection->focalLength = 4.1f;
    storeSetups({ setupNamed(QStringLiteral("Alpha")), fixed });
    {
        SlabInventorySettings settings;
        settings.setValue(QStringLiteral("SelectSlabSetupPage/LastUsedSetup"), QStringLiteral("Gone"));
    }
    SlabCreator creator;
    SelectSlabSetupPage page(&creator);
    page.loadSettings();
    EXPECT_EQ(page.selectedRow(), -1);
    EXPECT_EQ(page.itemWidget(1)->lensCorrectionLabel()->text(), QStringLiteral("Wide @ 4.10 mm"));
    EXPECT_EQ(page.itemWidget(0)->lensCorrectionLabel()->text(), QStringLiteral("-"));
    EXPECT_NE(page.itemWidget(0)->fixedCameraLabel()->text(), page.itemWidget(1)->fixedCameraLabel()->text());
    EXPECT_TRUE(page.itemWidget(1)->sizeLabel()->text().contains(QStringLiteral(" x ")));

    page.itemWidget(1)->findChild<QPushButton*>(QStringLiteral("selectButton"))->click();
    ASSERT_EQ(page.selectedRow(), 1);
    ASSERT_EQ(creator.targetPoints().size(), 4u);
    EXPECT_EQ(creator.targetPoints()[1].x, 2000);
    ASSERT_TRUE(creator.lensCorrection().has_value());
    EXPECT_EQ(creator.lensCorrection()->lensName, QStringLiteral("Wide"));
    EXPECT_TRUE(page.incompleteMessage().isEmpty());
    page.saveSettings();

    SlabCreator again;
    SelectSlabSetupPage next(&again);
    next.loadSettings();
    EXPECT_EQ(next.selectedRow(), 1);
    EXPECT_TRUE(again.hasTargetPoints());
}

TEST_F(SetupPage, RecalibratingKeepsTheSelectionAndDeletingTheSelectedSetupClearsTheTargets)
{
    storeSetups({ setupNamed(QStringLiteral("Alpha")), setupNamed(QStringLiteral("Beta")) });
    SlabCreator creator;
    SelectSlabSetupPage page(&creator);
    page.selectSetup(QStringLiteral("Alpha"));
    ASSERT_EQ(page.selectedRow(), 0);
    std::function<bool(const QString&)> check;
    page.setSetupEditor([&](QWidget*, const QString& title, std::function<bool(const QString&)> nameCheck,
                            const SlabSetup* setup) -> std::optional<SlabSetup> {
        EXPECT_EQ(title, QStringLiteral("Recalibrate Setup"));
        check = nameCheck;
        SlabSetup edited = *setup;
        edited.name = QStringLiteral("Zulu");
        edited.corners[1].setX(1500);
        edited.corners[2].setX(1500);
        return edited;
    });
    page.editSetup(QStringLiteral("Alpha"));
    EXPECT_TRUE(check(QStringLiteral("ALPHA"))) << "its own name in any case";
    EXPECT_FALSE(check(QStringLiteral("beta")));
    EXPECT_EQ(namesOf(page), (std::vector<QString> { QStringLiteral("Beta"), QStringLiteral("Zulu") }));
    EXPECT_EQ(page.selectedRow(), 1);
    ASSERT_EQ(creator.targetPoints().size(), 4u);
    EXPECT_EQ(creator.targetPoints()[1].x, 1500);

    // Recalibrating the unselected one leaves the selection.
    page.setSetupEditor([](QWidget*, const QString&, std::function<bool(const QString&)>, const SlabSetup* setup) {
        return std::optional<SlabSetup>(*setup);
    });
    page.editSetup(QStringLiteral("Beta"));
    EXPECT_EQ(page.selectedRow(), 1);

    TqnTest::whenModal<QMessageBox>([](QMessageBox* box) {
        EXPECT_EQ(box->text(), QStringLiteral("Are you sure you want to delete this setup?"));
        box->defaultButton()->click();
    });
    page.removeSetup(QStringLiteral("Zulu"));
    EXPECT_EQ(namesOf(page), std::vector<QString> { QStringLiteral("Beta") });
    EXPECT_EQ(page.selectedRow(), -1);
    EXPECT_FALSE(creator.hasTargetPoints());
    SlabInventorySettings settings;
    EXPECT_EQ(readSlabSetups(settings).size(), 1u);
}

// ---- the camera setup dialog

class SetupDialog : public Fixture {
protected:
    void setCorners(EditSlabSetupDialog& dialog, const std::vector<double>& values)
    {
        for (size_t i = 0; i < values.size(); ++i)
            dialog.form().coordinateEdits[i]->setValue(Tqn::Value::fromDecimal(values[i]));
    }
    QString save(EditSlabSetupDialog& dialog)
    {
        QString message;
        answerMessage(&message);
        dialog.form().okButton->click();
        return message;
    }
    QString measurement(const char* name, const std::vector<Ulv::Vec3>& points, bool closed)
    {
        TqnSD::MsrDataModel model(u"SN1", 0, false);
        addPoly(model, u"Targets", points, closed);
        const QString file = path(QString::fromLatin1(name));
        const auto stored = TqnSD::storeMsrDataModel(model, file);
        EXPECT_TRUE(stored) << stored.message().toStdString();
        return file;
    }
};

TEST_F(SetupDialog, SavingChecksNameCornersAndTheFixedCamera)
{
    EditSlabSetupDialog dialog(
        nullptr, [](const QString& name) { return name != QStringLiteral("Taken"); }, nullptr);
    dialog.setWindowTitle(QStringLiteral("Add Setup"));
    dialog.show();
    dialog.form().nameEdit->setText(QStringLiteral("   "));
    EXPECT_EQ(save(dialog), QStringLiteral("Enter a setup name."));
    dialog.form().nameEdit->setText(QStringLiteral("Taken"));
    EXPECT_EQ(save(dialog), QStringLiteral("The setup name is already used."));
    dialog.form().nameEdit->setText(QStringLiteral("  Table 1 "));
    setCorners(dialog, { 1000, 1000, 0, 1000, 1000, 0, 0, 0 });
    EXPECT_EQ(save(dialog), QStringLiteral("Incorrect order of corner points."));
    setCorners(dialog, { 0, 1000, 1000, 1000, 1000, 0, 0, 0 });
    dialog.form().fixedCameraSetupCheckBox->setChecked(true);
    EXPECT_TRUE(dialog.form().fixedCameraTab->isEnabled());
    EXPECT_EQ(save(dialog), QStringLiteral("Select an image for fixed camera setup."));
    EXPECT_EQ(dialog.form().tabWidget->currentWidget(), dialog.form().fixedCameraTab);
    dialog.form().fixedCameraSetupCheckBox->setChecked(false);
    dialog.form().okButton->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    const SlabSetup setup = dialog.slabSetup();
    EXPECT_EQ(setup.name, QStringLiteral("Table 1"));
    EXPECT_EQ(setup.corners[1], QPointF(1000, 1000));
    EXPECT_FALSE(setup.lensCorrection.has_value());
}

TEST_F(SetupDialog, EnteringTheFixedCameraTabChecksTheCornersFirst)
{
    EditSlabSetupDialog dialog(nullptr, {}, nullptr);
    dialog.show();
    setCorners(dialog, { 1000, 1000, 0, 1000, 1000, 0, 0, 0 });
    dialog.form().fixedCameraSetupCheckBox->setChecked(true);
    QString message;
    answerMessage(&message);
    dialog.form().tabWidget->setCurrentWidget(dialog.form().fixedCameraTab);
    EXPECT_EQ(message, QStringLiteral("Incorrect order of corner points."));
    EXPECT_EQ(dialog.form().tabWidget->currentWidget(), dialog.form().setupDimensionsTab);
}

TEST_F(SetupDialog, ARecalibrationStartsWithoutTheStoredCorrection)
{
    SlabSetup setup = setupNamed(QStringLiteral("Table"));
    setup.lensCorrection = LensCorrection {};
    EditSlabSetupDialog dialog(nullptr, {}, &setup);
    EXPECT_TRUE(dialog.form().fixedCameraSetupCheckBox->isChecked());
    EXPECT_FALSE(dialog.hasCorrection());
    EXPECT_EQ(dialog.form().nameEdit->text(), QStringLiteral("Table"));
    EXPECT_EQ(dialog.corners()[1], QPointF(1000, 500));
    EXPECT_EQ(dialog.form().imageCorrectionWidget->targetCorners().size(), 4);
}

TEST_F(SetupDialog, ACalibrationIsStoredAndAnEditedCornerAsksForItAgain)
{
    const QString file = writePicture(QStringLiteral("station.png"), 800, 400);
    SlabSetup setup = setupNamed(QStringLiteral("Table"));
    EditSlabSetupDialog dialog(nullptr, {}, &setup);
    dialog.resize(900, 700);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    dialog.form().fixedCameraSetupCheckBox->setChecked(true);
    dialog.form().tabWidget->setCurrentWidget(dialog.form().fixedCameraTab);
    const ImageCorrectionWidget::Form& panel = dialog.form().imageCorrectionWidget->form();
    panel.browseImageWidget->onPathEditTextEdited(file);
    QCoreApplication::processEvents();
    panel.displayWidget->zoomToFit();
    Tqn::ViewTestDriver driver(*panel.displayWidget);
    for (const QPointF& p : { QPointF(40, 30), QPointF(760, 20), QPointF(770, 380), QPointF(30, 370) })
        driver.click(Tqn::Point2D(p.x(), 400 - p.y()));
    ASSERT_TRUE(dialog.hasCorrection());
    EXPECT_EQ(panel.instructionLabel->text(), QStringLiteral("Fixed camera setup done."));
    const Tqn::BoundingBox2D shown = panel.displayWidget->state().contentBounds();
    EXPECT_GT(shown.width(), 900) << "the rectified photograph lies in setup millimetres";

    // A corner typed on the first tab and "Save": the calibration is asked for again.
    dialog.form().tabWidget->setCurrentWidget(dialog.form().setupDimensionsTab);
    Tqn::ValueEdit* bx = dialog.form().coordinateEdits[2];
    bx->setText(QStringLiteral("1100"));
    bx->onTextEdited(bx->text());
    QString message;
    answerMessage(&message);
    dialog.form().okButton->click();
    EXPECT_EQ(message, QStringLiteral("Perspective correction is not specified."));
    EXPECT_EQ(dialog.form().tabWidget->currentWidget(), dialog.form().fixedCameraTab);
    EXPECT_FALSE(dialog.hasCorrection());
    EXPECT_FALSE(bx->isModified()) << "the edit is committed";
    EXPECT_EQ(dialog.form().imageCorrectionWidget->targetCorners()[1], QPointF(1100, 500));
    EXPECT_NE(dynamic_cast<CorrectPerspectiveState*>(&panel.displayWidget->state()), nullptr);

    for (const QPointF& p : { QPointF(40, 30), QPointF(760, 20), QPointF(770, 380), QPointF(30, 370) })
        driver.click(Tqn::Point2D(p.x(), 400 - p.y()));
    dialog.form().okButton->click();
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    const SlabSetup saved = dialog.slabSetup();
    ASSERT_TRUE(saved.lensCorrection.has_value());
    const QPointF mapped = saved.lensCorrection->perspectiveTransform.map(QPointF(760, 20));
    EXPECT_NEAR(mapped.x(), 1100, 5.0);
    EXPECT_NEAR(mapped.y(), 500, 5.0);
    dialog.form().fixedCameraSetupCheckBox->setChecked(false);
    EXPECT_FALSE(dialog.slabSetup().lensCorrection.has_value()) << "unchecked: no fixed camera, calibrated or not";
}

struct MeasuredCase {
    std::string name;
    std::vector<Ulv::Vec3> points;
    bool closed;
    bool found;
};

class SetupFromMeasurement : public SetupDialog, public testing::WithParamInterface<MeasuredCase> { };

TEST_P(SetupFromMeasurement, TakesTheFourTargetsOfOneClockwiseContour)
{
    const QString file = measurement("targets.tqn8", GetParam().points, GetParam().closed);
    EditSlabSetupDialog dialog(nullptr, {}, nullptr);
    int asked = 0;
    dialog.setFileChooser([&](QWidget*, const QString&, const QString&, const QString& filter) {
        EXPECT_EQ(filter, QStringLiteral("Tracelon Measurements (*.tqn8)"));
        return ++asked == 1 ? file : QString();
    });
    QString message;
    if (!GetParam().found)
        answerMessage(&message);
    dialog.on_fromMeasurementButton_clicked();
    if (!GetParam().found) {
        EXPECT_TRUE(message.startsWith(QStringLiteral("The measurement does not contain any Setup points.")));
        EXPECT_EQ(asked, 2) << "asked again";
        return;
    }
    EXPECT_EQ(asked, 1);
    const SetupCorners corners = dialog.corners();
    EXPECT_EQ(corners[0], QPointF(0, 800));
    EXPECT_EQ(corners[1], QPointF(1200, 800));
    EXPECT_EQ(corners[2], QPointF(1200, 0));
    EXPECT_EQ(corners[3], QPointF(0, 0));
    SlabInventorySettings settings;
    EXPECT_EQ(settings.value(QStringLiteral("EditSlabSetupDialog/lastMeasurement")).toString(), file);
}

INSTANTIATE_TEST_SUITE_P(Contours, SetupFromMeasurement,
    testing::Values(MeasuredCase { "ClosedFourElements",
                        { { 0, 800, 5 }, { 1200, 800, 5 }, { 1200, 0, 5 }, { 0, 0, 5 } }, true, true },
        MeasuredCase {
            "OpenThreeElements", { { 0, 800, 0 }, { 1200, 800, 0 }, { 1200, 0, 0 }, { 0, 0, 0 } }, false, true },
        MeasuredCase { "Anticlockwise", { { 0, 800, 0 }, { 0, 0, 0 }, { 1200, 0, 0 }, { 1200, 800, 0 } }, true, false },
        MeasuredCase { "FiveCorners", { { 0, 800, 0 }, { 600, 900, 0 }, { 1200, 800, 0 }, { 1200, 0, 0 }, { 0, 0, 0 } },
            true, false }),
    [](const testing::TestParamInfo<MeasuredCase>& row) { return row.param.name; });

} // namespace CreatorImagePagesTest
} // namespace
