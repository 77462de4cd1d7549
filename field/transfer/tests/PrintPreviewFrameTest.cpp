// The print preview: the report of a measurement or a door job built from the information
// configuration's template, its page buttons and arrows, and the two fits.

#include "transfer/PrintPreviewFrame.h"
#include "transfer/PrintPreviewPdfWidget.h"
#include "transfer/TransferRun.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QPdfWriter>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "base/geometry/Contour.h"
#include "base/geometry/ElemLine.h"
#include "base/text/ValueFormatter.h"
#include "core/DeviceFolders.h"
#include "core/ProcessState.h"
#include "kit/MsgBox.h"
#include "library/FieldKeys.h"
#include "measurement/MsrAttrDef.h"
#include "measurement/MsrAttrList.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrFile.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPoly.h"
#include "measurement/doors/DoorOpening.h"
#include "report/InfoConfig.h"
#include "report/PdfGenerator.h"
#include "report/PdfTemplate.h"
#include "report/PdfTemplateXml.h"
#include "sketch/CompositeCurve2D.h"
#include "sketch/Sketch.h"
#include "sketch/SketchList.h"
#include "testsupport/TestSupport.h"

namespace {
namespace print_preview_test {

using FieldTransfer::PrintPreviewFrame;
using FieldTransfer::PrintPreviewPdfWidget;

// Message boxes answered with Ok and kept as "title|text".
class Boxes {
public:
    // The hook captures this, which is why the object cannot be copied and why the destructor
    // takes the hook away again. setExecHook is static, so two Boxes must not overlap in life: the
    // end of one would also remove the hook of the other.
    Boxes()
    {
        Kit::MsgBox::setExecHook([this](Kit::MsgBox& box) {
            shown.push_back(box.windowTitle().toStdString() + "|" + box.textLabel->text().toStdString());
            // The answer is given at once, so no box waits for a user while the tests run.
            return int(Kit::MsgBox::Ok);
        });
    }
    ~Boxes() { Kit::MsgBox::setExecHook({}); }
    Boxes(const Boxes&) = delete;
    Boxes& operator=(const Boxes&) = delete;
    std::vector<std::string> shown;
};

// Sets up the chain that leads the frame to its template: the setting names the configuration
// Shop, config/Shop.iconf names the template Report, and that is pdfDef/Report.pdfTmpl in the
// settings folder. SetUp makes every link but the last; a test writes the template itself before
// it shows a measurement, so the template can also be missing or broken.
class Preview : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_settings = m_dir.filePath(QStringLiteral("settings"));
        for (const char* folder : { "config", "pdfDef" })
            ASSERT_TRUE(QDir().mkpath(QDir(m_settings).filePath(QLatin1String(folder))));
        // The callbacks read m_dir and m_settings when they are called, not now, so both members
        // have to stay valid until TearDown resets the process state.
        FieldCore::setDeviceBaseFolders({ [this] { return m_dir.path(); }, [this] { return m_settings; } });
        QSettings().clear();
        QSettings().setValue(QLatin1String(Field::Keys::kInfoConfiguration), QStringLiteral("Shop"));
        Tqn::InfoConfig config;
        config.setPdfTemplateName(u"Report");
        ASSERT_TRUE(config.storeFile(QDir(m_settings).filePath(QStringLiteral("config/Shop.iconf"))));
        // A child of a larger window, so that its size is the test's and no layout's minimum.
        host.resize(1200, 1200);
        frame.resize(800, 600);
        host.show();
    }
    void TearDown() override
    {
        // The frame is a member and outlives the model that a test body held, so the report is
        // dropped here first, while the device folders are still set.
        frame.clear();
        FieldCore::resetProcessState();
        QSettings().clear();
    }

    QString templatePath() const { return QDir(m_settings).filePath(QStringLiteral("pdfDef/Report.pdfTmpl")); }
    // A template of one sketch page: one report page per sketch marked for the report.
    void writeTemplate(int32_t paper = Tqn::PdfTemplate::A4, int32_t orientation = Tqn::PdfTemplate::Portrait,
        int32_t pageType = Tqn::PdfPage::Sketch, bool information = false)
    {
        Tqn::PdfTemplate tmpl;
        tmpl.setPaperSize(paper);
        tmpl.setPaperOrientation(orientation);
        Tqn::PdfPage page(pageType);
        // A door page gets a door item, and any other page type a sketch item. The information
        // item is added only on request, further down.
        if (pageType == Tqn::PdfPage::Door) {
            Tqn::PdfDoor door;
            door.setWidth(100);
            door.setHeight(100);
            page.items().add(door);
        }
        else {
            Tqn::PdfSketch sketch;
            sketch.setWidth(100);
            // With information the sketch starts at 30 and takes 70, so it still ends at 100, and
            // the information item of height 28 fits into the 30 left free.
            sketch.setHeight(information ? 70 : 100);
            if (information)
                sketch.setPosY(30);
            page.items().add(sketch);
        }
        if (information) {
            Tqn::PdfInfo info;
            info.setFieldMask(Tqn::PdfInfo::Tracelon);
            info.setWidth(100);
            info.setHeight(28);
            page.items().add(info);
        }
        tmpl.pages().add(page);
        QString error;
        // ASSERT_TRUE returns from the function it stands in and so needs a void one; the helper
        // could not use it if it returned a value.
        ASSERT_TRUE(tmpl.storeFile(templatePath(), &error)) << error.toStdString();
    }
    // Project Job and name Kitchen are repeated in the stored path of later tests,
    // Job/Kitchen.tqn8, so they must change together. With 0 sketches the model is still valid,
    // but a sketch template makes no page of it.
    static std::unique_ptr<TqnSD::MsrDataModel> measurement(int sketches)
    {
        auto model = std::make_unique<TqnSD::MsrDataModel>(u"SN-1", 1700000000, false);
        model->setProject(u"Job");
        model->setName(u"Kitchen");
        for (int i = 0; i < sketches; ++i) {
            auto sketch = std::make_shared<Tqn::Sketch>();
            // Each sketch of its own shape, so that pages can be told apart.
            if (i % 2 == 0) {
                // Even sketches are a wide rectangle of 1200 by 600, odd ones a tall triangle of
                // 600 by 1200. Neighbouring pages therefore differ, while pages 1 and 3 look
                // alike.
                const Tqn::Point2D corners[] = { { 0, 0 }, { 1200, 0 }, { 1200, 600 }, { 0, 600 } };
                sketch->addContour("outline", Tqn::CompositeCurve2D::polyline(corners, true));
            }
            else {
                const Tqn::Point2D corners[] = { { 0, 0 }, { 600, 0 }, { 0, 1200 } };
                sketch->addContour("outline", Tqn::CompositeCurve2D::polyline(corners, true));
            }
            // PdfPage is the mark that gives a sketch its report page; it is set on the element
            // that add returns.
            model->archiveSketches().add(sketch, "Top " + std::to_string(i + 1)).flags
                = Tqn::SketchList::Element::PdfPage;
        }
        return model;
    }
    // The frame height that gives the page column that many places.
    int heightForSlots(int places) const { return 20 + places * (std::max(frame.pageColumn->spacing(), 0) + 45); }
    // The pages of the visible buttons, from 1.
    std::vector<int> visiblePages() const
    {
        std::vector<int> pages;
        for (size_t i = 0; i < frame.pageButtons().size(); ++i) {
            // isHidden asks about the button's own state only, so the result does not hang on the
            // windows around it or on how far the column is scrolled.
            if (!frame.pageButtons()[i]->isHidden())
                pages.push_back(int(i) + 1);
        }
        return pages;
    }
    void drag(int dy)
    {
        QWidget* widget = frame.printPreviewWidget;
        // Positions are in widget coordinates, and a single move carries the whole distance: a
        // negative dy pulls the report up. sendEvent delivers at once, so a test can check the
        // offset straight after. No real pointer is involved, so the end may lie far outside the
        // widget.
        const QPointF start(50, 300);
        QMouseEvent press(QEvent::MouseButtonPress, start, widget->mapToGlobal(start), Qt::LeftButton, Qt::LeftButton,
            Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &press);
        const QPointF end(50, 300 + dy);
        // A move names no button of its own, only the one held down. The release is the reverse:
        // it names the left button, which is then no longer held.
        QMouseEvent move(
            QEvent::MouseMove, end, widget->mapToGlobal(end), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &move);
        QMouseEvent release(
            QEvent::MouseButtonRelease, end, widget->mapToGlobal(end), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &release);
    }

    QTemporaryDir m_dir;
    QString m_settings;
    QWidget host;
    // Declared after host and so destroyed before it. A QWidget deletes the children it still has,
    // and a member must not be deleted that way.
    PrintPreviewFrame frame { &host };
};

TEST_F(Preview, TheFormHasItsColumnAndMargins)
{
    EXPECT_EQ(frame.objectName(), QStringLiteral("PrintPreviewFrameClass"));
    // The fits count on this width: in a frame of 800 pixels, 800 - 50 - 30 leaves 720 for the
    // page.
    EXPECT_EQ(frame.pageScroll->width(), 50);
    EXPECT_EQ(frame.pageScroll->frameShape(), QFrame::NoFrame);
    EXPECT_EQ(frame.pageScroll->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(frame.pageUpButton->size(), QSize(45, 45));
    EXPECT_TRUE(frame.pageUpButton->isFlat());
    EXPECT_FALSE(frame.pageUpButton->icon().isNull());
    EXPECT_FALSE(frame.pageDownButton->icon().isNull());
    EXPECT_EQ(frame.contentsMargins(), QMargins(10, 10, 10, 10));
    EXPECT_EQ(frame.printPreviewWidget->mode(), PrintPreviewPdfWidget::WholePage);
    // No page is chosen before the first report; -1 is used because pages count from 0.
    EXPECT_EQ(frame.printPreviewWidget->pageToDraw(), -1);
    EXPECT_EQ(frame.generator(), nullptr);
}

// A good report is shown first, so the checks after each failure can tell that the generator, the
// template and the buttons were cleared and not merely never set.
TEST_F(Preview, AMissingOrUnreadableTemplateIsReportedAndLeavesNothingOfTheLastReport)
{
    const auto model = measurement(2);
    writeTemplate();
    {
        Boxes boxes;
        frame.showMeasurement(*model);
        EXPECT_TRUE(boxes.shown.empty());
    }
    ASSERT_NE(frame.generator(), nullptr);
    ASSERT_EQ(frame.pageButtons().size(), 2u);

    struct Row {
        const char* name;
        QByteArray contents; // empty: no file
        const char* message;
    };
    const Row rows[] = {
        { "missing", QByteArray(), "Template Error|Please import a PDF Template." },
        { "not a template", QByteArray("this is no template"), "Template Error|Could not load the PDF Template." },
    };
    for (const Row& row : rows) {
        // Takes away whatever template is there; a row with contents then puts its own in the same
        // place, and a row without leaves the place empty.
        QFile::remove(templatePath());
        if (!row.contents.isEmpty()) {
            // Declared inside this block so that its destructor writes out and closes the file
            // before the frame reads it.
            QFile file(templatePath());
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(row.contents);
        }
        Boxes boxes;
        frame.showMeasurement(*model);
        EXPECT_EQ(boxes.shown, std::vector<std::string> { row.message }) << row.name;
        EXPECT_EQ(frame.generator(), nullptr) << row.name;
        EXPECT_EQ(frame.reportTemplate(), nullptr) << row.name;
        EXPECT_EQ(frame.printPreviewWidget->generator(), nullptr) << row.name;
        EXPECT_TRUE(frame.pageButtons().empty()) << row.name << ": no buttons of the earlier report";
        EXPECT_TRUE(frame.pageDownButton->isHidden());
    }
    // No configuration named at all is a missing template too.
    QSettings().remove(QLatin1String(Field::Keys::kInfoConfiguration));
    // The template is back in its place, so the message below can only come from the missing
    // configuration name.
    writeTemplate();
    Boxes boxes;
    frame.showMeasurement(*model);
    EXPECT_EQ(boxes.shown, std::vector<std::string> { "Template Error|Please import a PDF Template." });
}

TEST_F(Preview, PageButtonsPageThroughAFivePageReport)
{
    writeTemplate();
    const auto model = measurement(5);
    frame.showMeasurement(*model);
    ASSERT_NE(frame.generator(), nullptr);
    EXPECT_EQ(frame.generator()->pageCount(), 5);
    ASSERT_EQ(frame.pageButtons().size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        // The text counts from 1, while changePage and pageToDraw count from 0: the button "4" is
        // page 3.
        EXPECT_EQ(frame.pageButtons()[i]->text(), QString::number(i + 1));
        EXPECT_TRUE(frame.pageButtons()[i]->isCheckable());
        EXPECT_EQ(frame.pageButtons()[i]->size(), QSize(45, 45));
        // In page order between the arrows.
        EXPECT_EQ(frame.pageColumn->indexOf(frame.pageButtons()[i]), int(i) + 1);
    }
    EXPECT_EQ(frame.printPreviewWidget->pageToDraw(), 0);
    EXPECT_TRUE(frame.pageButtons()[0]->isChecked());
    EXPECT_EQ(visiblePages(), (std::vector<int> { 1, 2, 3, 4, 5 })) << "600 pixels hold every button";
    EXPECT_TRUE(frame.pageUpButton->isHidden());
    EXPECT_TRUE(frame.pageDownButton->isHidden());

    frame.pageButtons()[3]->click();
    EXPECT_EQ(frame.printPreviewWidget->pageToDraw(), 3);
    EXPECT_EQ(frame.printPreviewWidget->currentPage(), 3);
    EXPECT_TRUE(frame.pageButtons()[3]->isChecked());
    EXPECT_FALSE(frame.pageButtons()[0]->isChecked());
    frame.changePage(7); // no such button: nothing happens
    EXPECT_EQ(frame.printPreviewWidget->pageToDraw(), 3);

    // Three places: the column shows two buttons and the down arrow, then pages on.
    frame.resize(800, heightForSlots(3));
    // Lets the pending resize and layout events reach the column before its places are counted.
    QCoreApplication::processEvents();
    // heightForSlots allows 20 for the top and bottom margins and, for each place, a 45-pixel
    // button with the column's spacing.
    EXPECT_EQ(frame.buttonSlots(), 3);
    // An arrow costs a place too. The first view gives one of the three to the down arrow and
    // shows 1 and 2; the middle view needs both arrows and has room only for 3; the last needs
    // just the up arrow and shows 4 and 5.
    EXPECT_EQ(visiblePages(), (std::vector<int> { 1, 2 }));
    EXPECT_TRUE(frame.pageUpButton->isHidden());
    EXPECT_FALSE(frame.pageDownButton->isHidden());
    frame.pageDownButton->click();
    EXPECT_EQ(visiblePages(), (std::vector<int> { 3 }));
    EXPECT_FALSE(frame.pageUpButton->isHidden());
    EXPECT_FALSE(frame.pageDownButton->isHidden());
    frame.pageDownButton->click();
    EXPECT_EQ(visiblePages(), (std::vector<int> { 4, 5 }));
    EXPECT_FALSE(frame.pageUpButton->isHidden());
    EXPECT_TRUE(frame.pageDownButton->isHidden());
    // Two steps back: first to 3 alone, then to 1 and 2.
    frame.pageUpButton->click();
    frame.pageUpButton->click();
    EXPECT_EQ(visiblePages(), (std::vector<int> { 1, 2 }));
    EXPECT_TRUE(frame.pageUpButton->isHidden());

    // Fewer than three places still give three.
    frame.resize(800, 60);
    QCoreApplication::processEvents();
    // 60 pixels less 20 of margin leave 40, not even one button. Three is the least that works,
    // because a middle view needs two arrows and a button between them.
    EXPECT_EQ(frame.buttonSlots(), 3);
}

TEST_F(Preview, TenPagesInFivePlaces)
{
    writeTemplate();
    const auto model = measurement(10);
    // Resized before the report is shown, so the buttons are built for this height; the five-page
    // test resizes with its buttons already there.
    frame.resize(800, heightForSlots(5));
    QCoreApplication::processEvents();
    frame.showMeasurement(*model);
    ASSERT_EQ(frame.pageButtons().size(), 10u);
    EXPECT_EQ(visiblePages(), (std::vector<int> { 1, 2, 3, 4 }));
    EXPECT_FALSE(frame.pageDownButton->isHidden());
    frame.pageDownButton->click();
    EXPECT_FALSE(frame.pageUpButton->isHidden());
    // Five places less two arrows leave 5, 6 and 7. Pages 8 to 10 are still to come, so the down
    // arrow stays.
    EXPECT_EQ(visiblePages(), (std::vector<int> { 5, 6, 7 }));
    EXPECT_FALSE(frame.pageDownButton->isHidden());
    frame.pageUpButton->click();
    EXPECT_EQ(visiblePages(), (std::vector<int> { 1, 2, 3, 4 }));
    EXPECT_TRUE(frame.pageUpButton->isHidden());
}

// Each paper in both orientations in an 800 x 600 frame: the page area is 720 x 580.
struct FitRow {
    // Becomes part of the test's name, for which GoogleTest takes only letters, digits and
    // underscores, and no name twice.
    const char* name;
    int32_t paper;
    int32_t orientation;
    // The size in whole-page mode, the largest of the paper's shape within the page area. A4
    // portrait is limited by the height, 580 * 210 / 297 = 410; A4 landscape by the width, 720 *
    // 210 / 297 = 509.
    QSize screen;
    // The size after fitWidth, which takes the full 720 and lets the height follow: 720 * 297 /
    // 210 = 1018 for A4 portrait.
    QSize width;
    // True where the page at full width is taller than the frame. In the other rows both fits give
    // the same size, so there is nothing to scroll.
    bool scrolls;
};

// Joins the fixture to the row, so that SetUp runs anew, with fresh folders and a fresh frame, for
// each paper.
class PreviewFit : public Preview, public testing::WithParamInterface<FitRow> { };

TEST_P(PreviewFit, FitsTheScreenAndTheWidth)
{
    const FitRow& row = GetParam();
    writeTemplate(row.paper, row.orientation);
    const auto model = measurement(3);
    bool fitWidthAvailable = false;
    // Connected before the report is shown, because the signal is expected from showMeasurement
    // itself.
    QObject::connect(
        &frame, &PrintPreviewFrame::fitWidthAvailable, [&](bool available) { fitWidthAvailable = available; });
    frame.showMeasurement(*model);
    EXPECT_EQ(frame.printPreviewWidget->size(), row.screen);
    EXPECT_EQ(frame.printPreviewWidget->mode(), PrintPreviewPdfWidget::WholePage);
    // The fit is offered by the height of the page at full width against the frame's 600 pixels:
    // 1018 and 930 get it, 509 and 557 do not.
    EXPECT_EQ(fitWidthAvailable, row.width.height() >= 600);
    frame.fitWidth();
    EXPECT_EQ(frame.printPreviewWidget->size(), row.width);
    EXPECT_EQ(frame.printPreviewWidget->mode(), row.scrolls ? PrintPreviewPdfWidget::Scroll : 0);
    // The bottom border goes as soon as the width is fitted; the top one stays as long as the
    // report stands at its beginning.
    EXPECT_EQ(frame.contentsMargins().bottom(), 0);
    EXPECT_EQ(frame.contentsMargins().top(), 10);
    frame.fitScreen();
    EXPECT_EQ(frame.printPreviewWidget->size(), row.screen);
    EXPECT_EQ(frame.printPreviewWidget->mode(), PrintPreviewPdfWidget::WholePage);
    // A portrait report comes back from scrolling with no single page chosen, hence -1. A
    // landscape one never scrolled and keeps page 0.
    EXPECT_EQ(frame.printPreviewWidget->pageToDraw(), row.scrolls ? -1 : 0);
    EXPECT_EQ(frame.contentsMargins(), QMargins(10, 10, 10, 10));
}

// A3 has the proportions of A4, so its rows repeat the A4 sizes. The Letter rows fit a paper of
// 216 by 279: 580 * 216 / 279 = 449 and 720 * 279 / 216 = 930. With 8.5 by 11 inches they would
// come to 448 and 931.
INSTANTIATE_TEST_SUITE_P(Papers, PreviewFit,
    testing::Values(FitRow { "A4Portrait", Tqn::PdfTemplate::A4, 0, QSize(410, 580), QSize(720, 1018), true },
        FitRow { "A4Landscape", Tqn::PdfTemplate::A4, 1, QSize(720, 509), QSize(720, 509), false },
        FitRow { "A3Portrait", Tqn::PdfTemplate::A3, 0, QSize(410, 580), QSize(720, 1018), true },
        FitRow { "A3Landscape", Tqn::PdfTemplate::A3, 1, QSize(720, 509), QSize(720, 509), false },
        FitRow { "LetterPortrait", Tqn::PdfTemplate::Letter, 0, QSize(449, 580), QSize(720, 930), true },
        FitRow { "LetterLandscape", Tqn::PdfTemplate::Letter, 1, QSize(720, 557), QSize(720, 557), false }),
    [](const testing::TestParamInfo<FitRow>& row) { return std::string(row.param.name); });

TEST_F(Preview, ALandscapeA3InATallNarrowFrameIsFittedByWidth)
{
    writeTemplate(Tqn::PdfTemplate::A3, Tqn::PdfTemplate::Landscape);
    frame.resize(400, 700);
    QCoreApplication::processEvents();
    const auto model = measurement(1);
    frame.showMeasurement(*model);
    EXPECT_EQ(frame.printPreviewWidget->width(), 400 - 50 - 30);
    // The width is the limit here: 320 * 297 / 420 is 226.3, cut to 226, far below the height the
    // 700-pixel frame offers. A fit by height would make the page wider than its area.
    EXPECT_EQ(frame.printPreviewWidget->height(), int(320 * 297.0 / 420.0));
}

TEST_F(Preview, ScrollModeDragsWithinTheReportAndPagesMoveToTheTop)
{
    writeTemplate();
    const auto model = measurement(5);
    frame.showMeasurement(*model);
    frame.fitWidth();
    PrintPreviewPdfWidget& widget = *frame.printPreviewWidget;
    ASSERT_EQ(widget.mode(), PrintPreviewPdfWidget::Scroll);
    ASSERT_EQ(widget.height(), 1018);
    // Each page is followed by a gap of 10, so five take 5 * 1028 = 5140, and 10 more are the
    // bottom border. 600 - 5140 - 10 = -4550 is thus the offset at which the last page ends just
    // above that border.
    const int lowest = 600 - 5 * (1018 + 10) - 10;

    // Offsets run from 0 at the beginning down to lowest. This drag would lead to 100 and is held
    // at 0.
    drag(100);
    EXPECT_EQ(widget.verticalOffset(), 0) << "never above the first page";
    EXPECT_EQ(frame.contentsMargins().top(), 10);
    drag(-1500);
    EXPECT_EQ(widget.verticalOffset(), -1500);
    EXPECT_EQ(frame.contentsMargins().top(), 0) << "the top border goes once the report moved";
    // The middle of the frame is 300 pixels down, which is 1500 + 300 = 1800 in the report. The
    // page with index 1 reaches from 1028 to 2046, so it is the current one.
    EXPECT_EQ(widget.currentPage(), 1);
    EXPECT_TRUE(frame.pageButtons()[1]->isChecked()) << "the page in the middle of the frame";
    drag(-100000);
    EXPECT_EQ(widget.verticalOffset(), lowest) << "never below the last page";
    EXPECT_EQ(frame.contentsMargins().bottom(), 10) << "the end of the report shows the bottom border";

    // A button brings the top of its page to the top of the frame, here to -4112, while the drag
    // before had gone on to -4550 to show the foot of the same page.
    frame.pageButtons()[4]->click();
    EXPECT_EQ(widget.verticalOffset(), -4 * (1018 + 10)) << "the page at the top, past the end's limit";
    frame.pageButtons()[0]->click();
    EXPECT_EQ(widget.verticalOffset(), 0);
    EXPECT_EQ(frame.contentsMargins().top(), 10);

    // Whole-page mode does not drag.
    frame.fitScreen();
    // In scroll mode this drag would lead to -300; the offset has to stay where it was.
    drag(-300);
    EXPECT_EQ(widget.verticalOffset(), 0);
}

TEST_F(Preview, TheWidgetDrawsTheGeneratorsPageOrTheNoPagesText)
{
    writeTemplate();
    const auto model = measurement(2);
    frame.showMeasurement(*model);
    // grab paints the widget into a picture, which is then searched until the first pixel that is
    // not white. Every second pixel in both directions will do for the long lines of a sketch,
    // while the search for the text further down looks at each pixel.
    const QImage drawn = frame.printPreviewWidget->grab().toImage();
    bool ink = false;
    for (int y = 0; y < drawn.height() && !ink; y += 2) {
        for (int x = 0; x < drawn.width() && !ink; x += 2)
            ink = drawn.pixel(x, y) != QColor(Qt::white).rgb();
    }
    EXPECT_TRUE(ink) << "the sketch page draws something";

    const auto empty = measurement(0);
    frame.showMeasurement(*empty);
    // No marked sketch is not an error: the generator exists and has 0 pages. After a template
    // that fails to load it is null instead.
    ASSERT_NE(frame.generator(), nullptr);
    EXPECT_EQ(frame.generator()->pageCount(), 0);
    EXPECT_TRUE(frame.pageButtons().empty());
    const QImage text = frame.printPreviewWidget->grab().toImage();
    bool written = false;
    for (int y = 0; y < text.height() && !written; ++y) {
        for (int x = 0; x < text.width() && !written; ++x)
            written = text.pixel(x, y) != QColor(Qt::white).rgb();
    }
    EXPECT_TRUE(written) << "the no-pages text";
}

TEST_F(Preview, ADoorJobAddsItsDoorPages)
{
    writeTemplate(Tqn::PdfTemplate::A4, Tqn::PdfTemplate::Portrait, Tqn::PdfPage::Door);
    TqnSD::OpeningInterior job;
    auto* model = new TqnSD::MsrDataModel(u"SN-1", 1700000000, false);
    model->setProject(u"Doors");
    model->setName(u"Front");
    job.setModel(model);
    frame.showDoorJob(job);
    ASSERT_NE(frame.generator(), nullptr);
    // How many pages a door takes is left open; the test asks for at least one and for a button to
    // each.
    EXPECT_GE(frame.generator()->pageCount(), 1);
    EXPECT_EQ(frame.pageButtons().size(), size_t(frame.generator()->pageCount()));
    // The same measurement without its door has no door page.
    frame.showMeasurement(job.model());
    // The template holds nothing but a door page, and a plain measurement brings no door to it, so
    // no page is left.
    EXPECT_EQ(frame.generator()->pageCount(), 0);
}

TEST_F(Preview, NewProfileEndSettingsReachTheGenerator)
{
    writeTemplate();
    const auto model = measurement(1);
    frame.applyProfileEndingSettings(); // nothing shown yet: nothing happens
    frame.showMeasurement(*model);
    // False because SetUp cleared the settings; a value kept from an earlier run would show here.
    EXPECT_FALSE(frame.generator()->profileEndings().show);
    QSettings().setValue(QStringLiteral("ProfileEndings/Show"), true);
    QSettings().setValue(QStringLiteral("ProfileEndings/PenStyle"), 1);
    // The report is not shown again, so the new settings have to reach the generator that the
    // frame already holds.
    frame.applyProfileEndingSettings();
    EXPECT_TRUE(frame.generator()->profileEndings().show);
    EXPECT_EQ(frame.generator()->profileEndings().penStyle, 1);
}

// What the preview draws of each page is what the transfer run prints into the PDF of the same
// measurement: the pages rendered from the file match the widget's pixels within a tolerance
// (fonts are hinted differently on screen), and the PDF's text names the measurement.
class RunUi : public FieldTransfer::TransferUi {
public:
    // Messages are only recorded and each question is answered with yes, so the run never waits
    // for a user. The tests print the record when the run does not end as expected.
    bool report(const QString& title, const QString& text) override
    {
        shown << title + u'|' + text;
        return true;
    }
    void error(const QString& title, const QString& text) override { shown << title + u'|' + text; }
    bool askYesNo(Severity, const QString&, const QString&) override { return true; }
    void progress(int64_t, int64_t) override { }
    void processEvents() override { }
    QStringList shown;
};

// The mean grey difference (0 to 255) of the two pictures seen at an eighth of their size, where
// a line drawn a pixel apart or a glyph hinted otherwise no longer counts.
double coarseDifference(const QImage& a, const QImage& b)
{
    // 255 is the largest difference there can be, so pictures that cannot be compared fail any
    // limit below it. Two null pictures have equal sizes, hence the second condition.
    if (a.size() != b.size() || a.isNull())
        return 255.0;
    // A page of 410 x 580 shrinks to 51 x 73, so each point stands for about 64 pixels, and a thin
    // line moved by one pixel hardly changes it.
    const QSize coarse = a.size() / 8;
    const QImage x = a.scaled(coarse, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QImage y = b.scaled(coarse, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    double sum = 0.0;
    for (int row = 0; row < coarse.height(); ++row) {
        for (int column = 0; column < coarse.width(); ++column)
            sum += std::abs(qGray(x.pixel(column, row)) - qGray(y.pixel(column, row)));
    }
    // The mean and not the sum, so that one limit serves pictures of any size: a steady difference
    // of 2 grey levels gives 2.0.
    return sum / (double(coarse.width()) * coarse.height());
}

TEST_F(Preview, ThePagesDrawnMatchThePdfThatTheTransferWrites)
{
    // The information item is switched on for its text, in which the project and measurement names
    // are looked for below.
    writeTemplate(Tqn::PdfTemplate::A4, Tqn::PdfTemplate::Portrait, Tqn::PdfPage::Sketch, true);
    const QString stored = QDir(m_dir.path()).filePath(QStringLiteral("new/Job/Kitchen.tqn8"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(stored).absolutePath()));
    ASSERT_TRUE(TqnSD::storeMsrDataModel(*measurement(2), stored));
    const QString medium = m_dir.filePath(QStringLiteral("usb"));
    ASSERT_TRUE(QDir().mkpath(medium));
    RunUi ui;
    FieldTransfer::TransferRun::Setup setup;
    setup.target = medium;
    setup.serialNr = QStringLiteral("SN-1");
    setup.switches = FieldTransfer::ExportSwitches {
        .txt = false, .dxf = false, .sketch = false, .explodedView = false, .dxfSketch = false, .pdf = true
    };
    setup.time = 1700000000;
    FieldTransfer::TransferRun run(ui, std::move(setup));
    ASSERT_EQ(run.run({ stored }), FieldTransfer::TransferRun::Outcome::Complete) << ui.shown.join(u'\n').toStdString();
    QString pdf;
    // The whole medium is searched, so the test does not depend on the folders the run makes
    // there. If there is no PDF the path stays empty, which the next assertion catches.
    for (QDirIterator it(medium, { QStringLiteral("*.pdf") }, QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
        pdf = it.next();
    ASSERT_FALSE(pdf.isEmpty());
    // The final "-" sends the text to standard output, from where it comes back in the result, and
    // no text file is left behind.
    const TqnTest::CheckerResult text = TqnTest::runChecker({ "pdftotext", "-layout", pdf.toStdString(), "-" });
    ASSERT_EQ(text.exitCode, 0) << text.output;
    EXPECT_NE(text.output.find("Kitchen"), std::string::npos) << text.output;
    EXPECT_NE(text.output.find("Job"), std::string::npos) << text.output;

    // The measurement as the preview gets it: read back from where the run left it.
    QString moved;
    for (QDirIterator it(m_dir.path(), { QStringLiteral("Kitchen.tqn8") }, QDir::Files, QDirIterator::Subdirectories);
         it.hasNext();)
        moved = it.next();
    auto read = TqnSD::loadMsrDataModel(QFileInfo(moved));
    ASSERT_TRUE(read) << read.message().toStdString();
    const auto model = std::move(read).valueOr({});
    frame.showMeasurement(*model);
    ASSERT_EQ(frame.pageButtons().size(), 2u);
    for (int page = 0; page < 2; ++page) {
        frame.changePage(page);
        // Both pictures are brought into the same pixel format, so only what is drawn can differ.
        const QImage drawn = frame.printPreviewWidget->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QString stem = m_dir.filePath(QStringLiteral("page%1").arg(page));
        // pdftoppm counts pages from 1, and the same number as first and last picks a single page.
        // The scale is the widget's own size, because coarseDifference gives 255 for unequal
        // sizes. With -singlefile no page number is added to the name, so the picture is found as
        // the stem with .png.
        const TqnTest::CheckerResult raster = TqnTest::runChecker({ "pdftoppm", "-png", "-singlefile", "-f",
            std::to_string(page + 1), "-l", std::to_string(page + 1), "-scale-to-x", std::to_string(drawn.width()),
            "-scale-to-y", std::to_string(drawn.height()), pdf.toStdString(), stem.toStdString() });
        ASSERT_EQ(raster.exitCode, 0) << raster.output;
        const QImage printed = QImage(stem + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
        const double difference = coarseDifference(drawn, printed);
        EXPECT_LT(difference, 1.5) << "page " << page + 1;
        // The other sketch's page, drawn the same way, is told apart.
        frame.changePage(1 - page);
        const QImage other = frame.printPreviewWidget->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // Guards the comparison itself: if it could not see the sketches, both pages would give
        // about the same value and this would fail, even with a difference of 0.
        EXPECT_GT(coarseDifference(other, printed), 2.0 * difference) << "page " << page + 1;
    }
}

// The preview's dates read as the device is set (month first in the US form, day first in the
// European one), as the transferred report's do: a measurement saved on 2 January 2027.
TEST_F(Preview, DatesReadAsTheDeviceIsSet)
{
    writeTemplate();
    const QString stored = QDir(m_dir.path()).filePath(QStringLiteral("new/Job/Kitchen.tqn8"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(stored).absolutePath()));
    ASSERT_TRUE(TqnSD::storeMsrDataModel(*measurement(1), stored));
    {
        // setFileTime needs an open file, and the end of this block closes it before the preview
        // asks for its date.
        QFile file(stored);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(QDateTime(QDate(2027, 1, 2), QTime(10, 30)), QFileDevice::FileModificationTime));
    }
    // A fresh model that was not read from the file, so the preview has to find the stored file,
    // and with it the date, through the project and measurement names.
    const auto model = measurement(1);
    for (const auto& [monthFirst, date] : { std::pair { 1, "01/02/2027" }, std::pair { 0, "02-01-2027" } }) {
        SCOPED_TRACE(date);
        // In force before the report is built and gone at the end of the round, so each row sees
        // its own setting only. On 2 January the order shows, since both 01/02 and 02-01 would be
        // valid dates either way round.
        const Tqn::ValueFormatterScope device(Tqn::ValueFormatter(monthFirst, 0, "EUR"));
        frame.showMeasurement(*model);
        ASSERT_NE(frame.generator(), nullptr);
        EXPECT_EQ(frame.generator()->expandMergeTexts(QStringLiteral("%TqnDate%"), 0).toStdString(), date);
    }
}

// ---------------------------------------------------------------- the whole report

// The words of each page of a PDF as poppler reads them, sorted: what a page says, wherever on
// it and at whatever scale it is drawn.
std::vector<QStringList> pageWords(const QString& pdf)
{
    // EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a value.
    const TqnTest::CheckerResult text = TqnTest::runChecker({ "pdftotext", pdf.toStdString(), "-" });
    EXPECT_EQ(text.exitCode, 0) << text.output;
    std::vector<QStringList> pages;
    // Two pages arrive as text, form feed, text, form feed and split into three parts. Only the
    // empty last part is dropped, so a page without words still counts as a page.
    QStringList pageTexts = QString::fromStdString(text.output).split(QLatin1Char('\f'));
    // poppler ends every page with a form feed: the text after the last is no page.
    if (!pageTexts.isEmpty() && pageTexts.back().trimmed().isEmpty())
        pageTexts.removeLast();
    for (const QString& page : pageTexts) {
        QStringList words = page.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        // Sorting gives up the order, which depends on the layout, but keeps repeats: a word
        // printed twice on one side and once on the other is still noticed.
        words.sort();
        pages.push_back(words);
    }
    return pages;
}

struct WholeReportRow {
    const char* name;
    // Decides the number of pages expected, which is one more for the overview.
    int sketches;
};

// GoogleTest finds this function through the namespace of the row, so it must stay beside the
// struct; without it a failure would print the row's raw bytes.
void PrintTo(const WholeReportRow& row, std::ostream* out)
{
    *out << row.name;
}

class WholeReport : public Preview, public testing::WithParamInterface<WholeReportRow> { };

// The preview of a measured top with the device's shipped report shows the pages its transfer
// writes, the overview first, whether or not a sketch was made (where before a top without one
// showed "Preview not available" and the overview page was left out); a number field of two
// decimals reads on both as the Info screen shows it.
TEST_P(WholeReport, ThePreviewShowsThePagesTheTransferWrites)
{
    // The shipped report is imported from the source tree and stored under the name that
    // Shop.iconf gives, where the other tests put their small template.
    Tqn::PdfTemplate tmpl;
    Tqn::PdfTemplateXml reader;
    const std::filesystem::path source
        = TqnTest::sourceRoot() / "workshop/publish/templates/MeasurementTemplateInfoBottomAllPages.xml";
    ASSERT_TRUE(reader.importFile(QString::fromStdString(source.string()), tmpl));
    QString error;
    ASSERT_TRUE(tmpl.storeFile(templatePath(), &error)) << error.toStdString();

    std::unique_ptr<TqnSD::MsrDataModel> model = measurement(GetParam().sketches);
    TqnSD::MsrLayer* layer = model->layers().addLayer(u"Top");
    layer->setPlaneMode(5);
    auto* poly = new TqnSD::MsrPoly();
    layer->append(poly);
    const Ulv::Vec3 corners[] = { { 0, 0, 0 }, { 1200, 0, 0 }, { 1200, 600, 0 }, { 0, 600, 0 } };
    poly->setContour(new Ulv::Contour());
    // Each corner goes in twice, as a point of the polygon and as the start of a line. (i + 1) % 4
    // leads the fourth line from corner 3 back to corner 0, which closes the contour.
    for (int i = 0; i < 4; ++i) {
        poly->append(corners[i], -1);
        poly->contour()->appendElement(Ulv::Elem_Line(corners[i], corners[(i + 1) % 4]));
    }
    // The definitions come first because the list is built from them. set then goes by their
    // order: 0 is Customer and 1 is Thickness.
    TqnSD::MsrAttrDefList fields;
    fields.append(TqnSD::MsrAttrDefString(u"Customer", false));
    TqnSD::MsrAttrDefDouble price(u"Thickness", false);
    price.decimals = 2;
    fields.append(price);
    TqnSD::MsrAttrList information(fields);
    ASSERT_TRUE(information.set(0, u"Olsen"));
    // Three decimals for a field of two, so that rounding shows: the pages must read 1234.57.
    ASSERT_TRUE(information.set(1, 1234.567));
    model->setAttrList(information);

    const QString stored = QDir(m_dir.path()).filePath(QStringLiteral("new/Job/Kitchen.tqn8"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(stored).absolutePath()));
    ASSERT_TRUE(TqnSD::storeMsrDataModel(*model, stored));
    const QString medium = m_dir.filePath(QStringLiteral("usb"));
    ASSERT_TRUE(QDir().mkpath(medium));
    RunUi ui;
    FieldTransfer::TransferRun::Setup setup;
    setup.target = medium;
    setup.serialNr = QStringLiteral("SN-1");
    setup.switches = FieldTransfer::ExportSwitches {
        .txt = false, .dxf = false, .sketch = false, .explodedView = false, .dxfSketch = false, .pdf = true
    };
    setup.time = 1700000000;
    // A device set to European dates, for the transfer as for the preview.
    const Tqn::ValueFormatterScope device(Tqn::ValueFormatter(0, 0, "EUR"));
    // Tells the run the same day-first form that the formatter scope above sets. The two have to
    // agree, or a date would be a different word on the two sides.
    setup.europeanDates = true;
    FieldTransfer::TransferRun run(ui, std::move(setup));
    ASSERT_EQ(run.run({ stored }), FieldTransfer::TransferRun::Outcome::Complete) << ui.shown.join(u'\n').toStdString();
    const QString printed = medium + QStringLiteral("/Tracelon/Job/Kitchen.pdf");
    ASSERT_TRUE(QFileInfo::exists(printed)) << ui.shown.join(u'\n').toStdString();
    const std::vector<QStringList> transferred = pageWords(printed);
    // Asserted because the pages are read by index further down.
    ASSERT_EQ(transferred.size(), std::size_t(1 + GetParam().sketches)) << "the overview and a page a sketch";

    // The preview of the measurement as the device holds it after the transfer, each page drawn
    // into a PDF of its own pages.
    QString moved;
    for (QDirIterator it(m_dir.path(), { QStringLiteral("Kitchen.tqn8") }, QDir::Files, QDirIterator::Subdirectories);
         it.hasNext();)
        moved = it.next();
    // Read from the file that the run moved, not taken from the model built above, so the preview
    // starts from stored data as the run did.
    auto read = TqnSD::loadMsrDataModel(QFileInfo(moved));
    ASSERT_TRUE(read) << read.message().toStdString();
    const auto shown = std::move(read).valueOr({});
    Boxes boxes;
    frame.showMeasurement(*shown);
    // A box here would mean that the template was missing or did not load.
    EXPECT_TRUE(boxes.shown.empty());
    ASSERT_EQ(frame.pageButtons().size(), transferred.size());
    const QString previewed = m_dir.filePath(QStringLiteral("preview.pdf"));
    {
        // Writer and painter live in this block only. The painter is declared last and so ends
        // first, and the file is complete before pageWords reads it.
        QPdfWriter writer(previewed);
        QPainter painter(&writer);
        for (std::size_t page = 0; page < frame.pageButtons().size(); ++page) {
            // A QPdfWriter starts with its first page in place, so a new one is begun only from
            // the second page on. Otherwise a blank page would come first and the page counts
            // would differ.
            if (page > 0)
                writer.newPage();
            frame.pageButtons()[page]->click();
            // render draws through the painter, so words stay text in the PDF. A grabbed picture
            // would hold only pixels, and pdftotext would find no words in it.
            frame.printPreviewWidget->render(&painter);
        }
    }
    const std::vector<QStringList> drawn = pageWords(previewed);
    ASSERT_EQ(drawn.size(), transferred.size());
    for (std::size_t page = 0; page < drawn.size(); ++page) {
        // The pages are drawn at different scales, so only their words are compared, joined into
        // one string that shows a failing page in full.
        EXPECT_EQ(drawn[page].join(u' ').toStdString(), transferred[page].join(u' ').toStdString())
            << "page " << page + 1;
    }
    // The number field as the Info screen shows it, on the overview page of both.
    EXPECT_TRUE(transferred[0].contains(QStringLiteral("1234.57"))) << transferred[0].join(u' ').toStdString();
    EXPECT_TRUE(drawn[0].contains(QStringLiteral("1234.57"))) << drawn[0].join(u' ').toStdString();
    // contains compares whole words of the list, so this rules out the unrounded number as a word
    // of its own.
    EXPECT_FALSE(transferred[0].contains(QStringLiteral("1234.567")));
}

// Without a sketch the overview page is expected alone; with one, two pages.
INSTANTIATE_TEST_SUITE_P(Rows, WholeReport,
    testing::Values(WholeReportRow { "WithoutASketch", 0 }, WholeReportRow { "WithASketch", 1 }),
    [](const testing::TestParamInfo<WholeReportRow>& row) { return std::string(row.param.name); });

} // namespace print_preview_test
} // namespace
