// The window's print preview page: the report of the measurement or of the door job shown on
// entry, the side panel's fit buttons and the profile-end settings dialog.

#include "shell/Tracelon8_3D.h"
#include "shell/tests/BoxAnswers.h"
#include "shell/tests/SettingsSnapshot.h"

#include "core/DeviceFolders.h"
#include "core/PageId.h"
#include "core/ProcessState.h"
#include "library/FieldKeys.h"
#include "measurement/MsrDataModel.h"
#include "measurement/calibration/MsrCalib.h"
#include "measurement/calibration/MsrPen.h"
#include "measurement/doors/DoorOpening.h"
#include "measurement/doors/LibDefs.h"
#include "measuring/MsrDoorFrame.h"
#include "projects/NewFileFrame.h"
#include "report/InfoConfig.h"
#include "report/PdfTemplate.h"
#include "settings/DialogRunner.h"
#include "settings/PdfSettingsWidget.h"
#include "shell/MainWindowForm.h"
#include "sketch/CompositeCurve2D.h"
#include "sketch/Sketch.h"
#include "sketch/SketchList.h"
#include "transfer/PrintPreviewFrame.h"
#include "transfer/PrintPreviewPdfWidget.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>

#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace {
namespace print_preview_window_test {

using FieldShell::Tracelon8_3D;
namespace P = FieldCore;

// Looks the button up by its object name in the window's child tree. A missing name is recorded as
// a failure but null is still returned, and the tests dereference the result at once, so a name
// passed here must exist in the window.
QAbstractButton* button(const Tracelon8_3D& w, const char* name)
{
    auto* found = w.findChild<QAbstractButton*>(QLatin1String(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

// Builds a measurement whose report has one page for each sketch: measurement(3) archives "Top 1"
// to "Top 3", each a closed 900 by 600 rectangle, and the first test then expects three pages and
// three page buttons.
std::unique_ptr<TqnSD::MsrDataModel> measurement(int sketches)
{
    auto model = std::make_unique<TqnSD::MsrDataModel>(u"SN-1", 1700000000, false);
    model->setProject(u"Job");
    model->setName(u"Kitchen");
    for (int i = 0; i < sketches; ++i) {
        auto sketch = std::make_shared<Tqn::Sketch>();
        const Tqn::Point2D corners[] = { { 0, 0 }, { 900, 0 }, { 900, 600 }, { 0, 600 } };
        sketch->addContour("outline", Tqn::CompositeCurve2D::polyline(corners, true));
        // The flag is set on the element that add returns, after the sketch is in the archive. It
        // is the mark that the page counts in these tests rest on.
        model->archiveSketches().add(sketch, "Top " + std::to_string(i + 1)).flags = Tqn::SketchList::Element::PdfPage;
    }
    return model;
}

class PreviewPage : public testing::Test {
protected:
    // Lays out on disk the chain that leads the preview to its template: the InfoConfiguration
    // setting says "Shop", config/Shop.iconf names the template "Report", and
    // pdfDef/Report.pdfTmpl holds the pages. Break one link and the preview has no report, as the
    // missing template test does on purpose.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        const QString settings = m_dir.filePath(QStringLiteral("settings"));
        // Both folders must exist before the two storeFile calls below write into them. The
        // projects folder is not made here; the door test creates its own path under it.
        for (const char* folder : { "config", "pdfDef" })
            ASSERT_TRUE(QDir().mkpath(QDir(settings).filePath(QLatin1String(folder))));
        // The first callback captures this and reads m_dir at the time of the call, so it must not
        // be called once the fixture is gone. The second carries its own copy of the path.
        FieldCore::setDeviceBaseFolders(
            { [this] { return m_dir.filePath(QStringLiteral("projects")); }, [settings] { return settings; } });
        QSettings().setValue(QLatin1String(Field::Keys::kInfoConfiguration), QStringLiteral("Shop"));
        Tqn::InfoConfig config;
        config.setPdfTemplateName(u"Report");
        ASSERT_TRUE(config.storeFile(QDir(settings).filePath(QStringLiteral("config/Shop.iconf"))));
        Tqn::PdfTemplate tmpl;
        // One template serves both kinds of job. The sketch page is repeated for each flagged
        // sketch, while the door page yields nothing unless a door job is shown, which is why
        // three sketches give three pages and not four.
        for (int32_t type : { Tqn::PdfPage::Sketch, Tqn::PdfPage::Door }) {
            Tqn::PdfPage page(type);
            if (type == Tqn::PdfPage::Sketch) {
                Tqn::PdfSketch sketch;
                sketch.setWidth(100);
                sketch.setHeight(100);
                page.items().add(sketch);
            }
            else {
                Tqn::PdfDoor door;
                door.setWidth(100);
                door.setHeight(100);
                page.items().add(door);
            }
            tmpl.pages().add(page);
        }
        ASSERT_TRUE(tmpl.storeFile(QDir(settings).filePath(QStringLiteral("pdfDef/Report.pdfTmpl"))));
    }
    // Runs after the test body, so the window, a local of each test, is already destroyed when the
    // process state is reset.
    void TearDown() override { FieldCore::resetProcessState(); }

    // These are the two keys the tests change: SetUp writes the first, the accepted settings
    // dialog the second. As a member it is constructed before SetUp runs, so it sees the settings
    // before they are touched.
    ShellTest::SettingsSnapshot m_settings { "InfoConfiguration", "ProfileEndings/Show" };
    QTemporaryDir m_dir;
};

TEST_F(PreviewPage, EnteringShowsTheMeasurementsReportFittedToTheScreen)
{
    Tracelon8_3D w(nullptr, nullptr);
    w.setMeasurement(measurement(3));
    ShellTest::BoxAnswers boxes;
    w.showPage(P::kEditPage, true);
    w.pushPage(P::kEditPage);
    w.showPage(P::kPrintPreviewPage, true);
    EXPECT_TRUE(boxes.shown.isEmpty()) << boxes.shown.join(u'\n').toStdString();
    FieldTransfer::PrintPreviewFrame* preview = w.form().printPreviewFrame;
    ASSERT_NE(preview->generator(), nullptr);
    EXPECT_EQ(preview->generator()->pageCount(), 3);
    EXPECT_EQ(preview->pageButtons().size(), 3u);
    EXPECT_TRUE(button(w, "previewFitScreenButton")->isChecked());
    // Whether fitting to the width is useful depends on the sizes laid out, so the button is
    // compared with the preview's own answer and not with a fixed value.
    EXPECT_EQ(button(w, "previewFitWidthButton")->isEnabled(), preview->fitWidthUseful());

    // The width left for the page beside the side panel, less 30: a preview 800 wide with a panel
    // of 150 would leave 620.
    const int available = preview->width() - preview->pageScroll->width() - 30;
    // A disabled button ignores click(), so it is enabled by force in case this window size makes
    // the fit pointless.
    button(w, "previewFitWidthButton")->setEnabled(true);
    button(w, "previewFitWidthButton")->click();
    EXPECT_EQ(preview->printPreviewWidget->width(), available);
    button(w, "previewFitScreenButton")->click();
    EXPECT_EQ(preview->printPreviewWidget->mode(), FieldTransfer::PrintPreviewPdfWidget::WholePage);
    EXPECT_LE(preview->printPreviewWidget->height(), preview->height() - 20);

    // The window's measurement going takes the report with it.
    w.showPage(P::kSplashPage, true);
    EXPECT_EQ(preview->generator(), nullptr);
}

TEST_F(PreviewPage, WithoutATemplateTheErrorIsShownAndThePreviewIsEmpty)
{
    // Overrides the "Shop" of SetUp with a configuration that was never written. Report.pdfTmpl is
    // still on disk, but nothing leads to it.
    QSettings().setValue(QLatin1String(Field::Keys::kInfoConfiguration), QStringLiteral("Missing"));
    Tracelon8_3D w(nullptr, nullptr);
    w.setMeasurement(measurement(1));
    ShellTest::BoxAnswers boxes;
    w.showPage(P::kPrintPreviewPage, true);
    // Comparing the whole list also proves that the box came exactly once and that no other box
    // came with it.
    EXPECT_EQ(boxes.shown, QStringList { QStringLiteral("Template Error | Please import a PDF Template.") });
    EXPECT_EQ(w.form().printPreviewFrame->generator(), nullptr);
    EXPECT_FALSE(button(w, "previewFitWidthButton")->isEnabled());
}

TEST_F(PreviewPage, FromTheDoorPageTheDoorJobIsShown)
{
    const QString path = m_dir.filePath(QStringLiteral("projects/new/Smith/Front.tqno"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    TqnSD::MsrPenList pens;
    pens.add(TqnSD::MsrPen(3.0, 80, 335, 0, 0, true, u"Toucher", true, TqnSD::MsrPen::NoType));
    TqnSD::OpeningInterior stored(u"SN-1", 1700000000, u"Front", pens);
    // The job has to be on disk first, because the window is given only its path.
    ASSERT_TRUE(TqnSD::writeDoorOpening(stored, path));

    ShellTest::BoxAnswers boxes;
    Tracelon8_3D w(nullptr, nullptr);
    auto* file = w.findChild<FieldProjects::NewFileFrame*>(QStringLiteral("newFileFrame"));
    ASSERT_NE(file, nullptr);
    auto calibration = std::make_shared<TqnSD::MsrCalib>();
    // The lambda holds its own share of the calibration, so repeated calls return the same object.
    file->setDevice({ [calibration] { return calibration; }, [] { return 0; }, {}, [] { return false; } });
    w.initMsrDoorPage(path);
    ASSERT_EQ(w.currentPage(), P::kDoorMsrPage) << boxes.shown.join(u'\n').toStdString();
    ASSERT_NE(w.form().msrDoorFrame->opening(), nullptr);
    // The page history tells the preview where it was entered from. With the door page on it the
    // door job is shown; the end of this test clears it and gets no door page.
    w.pushPage(P::kDoorMsrPage);
    w.showPage(P::kPrintPreviewPage, true);
    EXPECT_TRUE(boxes.shown.isEmpty()) << boxes.shown.join(u'\n').toStdString();
    FieldTransfer::PrintPreviewFrame* preview = w.form().printPreviewFrame;
    ASSERT_NE(preview->generator(), nullptr);
    EXPECT_GE(preview->generator()->pageCount(), 1) << "the door's page";
    // The page count alone would not show what kind of page was made; a filled result here ties
    // page 0 to door 0.
    EXPECT_EQ(preview->generator()->pageToDoor(0), std::make_optional(std::make_pair(0, true)));

    // Opened from elsewhere the same measurement has no door page.
    w.clearPageHistory();
    w.showPage(P::kReportInfoPage, true);
    w.showPage(P::kPrintPreviewPage, true);
    ASSERT_NE(preview->generator(), nullptr);
    // The generator exists but has no pages, unlike the missing template case, where there is no
    // generator at all: this job has no sketches and its door is not asked for.
    EXPECT_EQ(preview->generator()->pageCount(), 0);
}

TEST_F(PreviewPage, TheSettingsDialogStoresTheMarksAndThePreviewShowsThem)
{
    Tracelon8_3D w(nullptr, nullptr);
    w.setMeasurement(measurement(1));
    ShellTest::BoxAnswers boxes;
    w.showPage(P::kPrintPreviewPage, true);
    FieldTransfer::PrintPreviewFrame* preview = w.form().printPreviewFrame;
    ASSERT_NE(preview->generator(), nullptr);
    EXPECT_FALSE(preview->generator()->profileEndings().show);

    int runs = 0;
    // The hook takes the place of the dialog's modal run and its return value is the dialog's
    // result. Ticking the box and then rejecting shows that the tick alone stores nothing.
    Field::setDialogHook([&](QDialog& dialog) {
        ++runs;
        auto* settings = qobject_cast<Field::PdfSettingsDialog*>(&dialog);
        // ASSERT_NE would return void from a lambda that returns int, so the check is an EXPECT
        // followed by an explicit way out.
        EXPECT_NE(settings, nullptr);
        if (!settings)
            return int(QDialog::Rejected);
        settings->settingsWidget->indicateProfileEndsCheckBox->click();
        return int(QDialog::Rejected);
    });
    button(w, "pdfPreviewSettingsButton")->click();
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(preview->generator()->profileEndings().show) << "cancelled: nothing stored";
    EXPECT_FALSE(QSettings().contains(QStringLiteral("ProfileEndings/Show")));

    Field::setDialogHook([&](QDialog& dialog) {
        // The reference cast throws if another kind of dialog opens, so no null check is needed.
        auto& settings = dynamic_cast<Field::PdfSettingsDialog&>(dialog);
        // One click ticks the box only because the cancelled run left nothing stored and this
        // dialog starts unticked.
        settings.settingsWidget->indicateProfileEndsCheckBox->click();
        settings.okButton->click();
        return settings.result();
    });
    button(w, "pdfPreviewSettingsButton")->click();
    // The hook is global and outlives the test, so it is cleared before anything else can open a
    // dialog.
    Field::setDialogHook({});
    EXPECT_TRUE(QSettings().value(QStringLiteral("ProfileEndings/Show")).toBool());
    // The generator is fetched from the preview again, not kept from before the dialog, so the
    // check also holds if accepting replaces it.
    EXPECT_TRUE(preview->generator()->profileEndings().show) << "the preview draws the new marks";
}

} // namespace print_preview_window_test
} // namespace
