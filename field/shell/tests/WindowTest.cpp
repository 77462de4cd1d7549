// The main window's wiring and page switch without a device host: every page of the table with
// its stacks, labels and page-dependent widgets, the history, the commands on their buttons and
// menus, the layer list, the dimension and mode settings, the keys that act as remote buttons
// and the end-user agreement.

#include "shell/Tracelon8_3D.h"
#include "shell/tests/BoxAnswers.h"

#include "commands/CmdStack.h"
#include "commands/Command.h"
#include "commands/CommandCatalog.h"
#include "commands/CommandSurvey.h"
#include "commands/PromptPanel.h"
#include "core/PageFrames.h"
#include "core/PageId.h"
#include "core/ProcessState.h"
#include "core/TotalsPanel.h"
#include "drawing/SelectionModel.h"
#include "kit/MsgBox.h"
#include "kit/PopupMenu.h"
#include "kit/RootFrames.h"
#include "kit/TouchWidgets.h"
#include "kit/TracelonApp.h"
#include "measuring/ExternalDevicesController.h"
#include "measuring/LeapPickFrames.h"
#include "measuring/MeasurePanels.h"
#include "measuring/PenSettingsBar.h"

#include "base/text/DisplayState.h"
#include "base/text/Units.h"
#include "base/text/ValueFormatter.h"
#include "measurement/MsrAttrDef.h"
#include "measurement/MsrAttrList.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPick.h"
#include "measurement/MsrPoly.h"
#include "measurement/TubeCheckData.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QEventLoop>
#include <QtCore/QSettings>
#include <QtCore/QTimer>
#include <QtCore/QTranslator>
#include <QtGui/QKeyEvent>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QTreeWidget>

#include <memory>
#include <string>
#include <vector>

namespace {
namespace window_test {

using FieldShell::Tracelon8_3D;

// One layer is added per name, in order and duplicates included, so { A, B, A } gives three layers
// with the same name at positions 0 and 2. With points set, each layer also gets one poly holding
// a single point, which the selection tests need and which checkRawData accepts as raw data.
// Without it the layers stay empty. The caller owns the model until it moves it into
// setMeasurement.
std::unique_ptr<TqnSD::MsrDataModel> modelWithLayers(std::vector<const char16_t*> names, bool points = false)
{
    auto model = std::make_unique<TqnSD::MsrDataModel>(u"SN-1", 1700000000, false);
    for (const char16_t* n : names) {
        TqnSD::MsrLayer* layer = model->layers().addLayer(n);
        if (points) {
            TqnSD::MsrPoly* poly = layer->addPoly(nullptr, 0, 0.1, false, 1000.0, 0.0, false, false);
            poly->append(Ulv::Vec3(1, 2, 3), -1);
        }
    }
    return model;
}

// The lookup goes by object name through all descendants, whichever page they stand on, and gives
// null for an unknown name. A test that takes the name from a row therefore asserts the result
// before using it.
QAbstractButton* button(const Tracelon8_3D& w, const char* name)
{
    return w.findChild<QAbstractButton*>(QLatin1StringView(name));
}

// Every page: its page stack index, its button column page and whether that is enabled, the two
// button bars (-1: left as they were), the labels, and which page-dependent widgets it shows.
struct PageRowSpec {
    // Becomes the suffix of the test's name, so it has to be unique in the suite and made of
    // letters and digits.
    const char* name;
    int page;
    // Not the page id: the edit page, the opened measurement and the four measuring pages (20, 22,
    // 24 and 26) share index 3, so only the button bars and panels tell them apart on screen.
    int main;
    int menu;
    bool menuEnabled;
    // With -1 the index read before the switch is the expected one, so such a row also proves that
    // the page leaves the bar alone.
    int view;
    int custom;
    const char* mainLabel;
    const char* subLabel;
    bool bluetooth;
    bool totals;
    bool penBar;
};

class PageTable : public testing::TestWithParam<PageRowSpec> { };

// Each row gets a new window, goes to a detour page first and then to its target, and compares the
// form with the row. The detour matters because showing the page that is already current changes
// nothing, so the start page's own row could not be tested from a fresh window.
TEST_P(PageTable, ShowsItsStackPagesLabelsAndWidgets)
{
    const PageRowSpec& r = GetParam();
    // Pages that report what they miss (the preview its report template) are answered.
    ShellTest::BoxAnswers boxes;
    Tracelon8_3D w(nullptr, nullptr);
    // The layer page is refused without a measurement, so its row would stop at the assertion on
    // the current page.
    w.setMeasurement(modelWithLayers({ u"A" }));
    const auto& f = w.form();
    // From a page that is neither the target nor the start page.
    const int from = r.page == FieldCore::kAboutPage ? FieldCore::kTransferPage : FieldCore::kAboutPage;
    // Only the About row starts from Transfer, all others start from About. Both of these pages
    // have -1 for the two button bars, so the detour itself does not move them.
    w.showPage(from, true);
    // Both bar indexes have to be read between the two switches; after the second one there would
    // be nothing left to compare a -1 row with.
    const int viewBefore = f.buttonViewStack->currentIndex();
    const int customBefore = f.buttonCustomStack->currentIndex();
    w.showPage(r.page, true);
    // Fatal on purpose: if the switch was refused, every check below would compare the row with
    // the widgets of the detour page.
    ASSERT_EQ(w.currentPage(), r.page);
    EXPECT_EQ(w.previousPage(), from);
    EXPECT_EQ(f.mainStack->currentIndex(), r.main);
    EXPECT_EQ(f.menuStack->currentIndex(), r.menu);
    EXPECT_EQ(f.menuStack->isEnabled(), r.menuEnabled);
    EXPECT_EQ(f.buttonViewStack->currentIndex(), r.view < 0 ? viewBefore : r.view);
    EXPECT_EQ(f.buttonCustomStack->currentIndex(), r.custom < 0 ? customBefore : r.custom);
    EXPECT_EQ(f.curMainCmdLabel->text().toStdString(), r.mainLabel);
    EXPECT_EQ(f.curSubCmdLabel->text().toStdString(), r.subLabel);
    // The window is not shown here, so isVisible would be false for every child. isHidden reports
    // the widget's own setting and works without a shown parent.
    EXPECT_EQ(!f.blueToothButton->isHidden(), r.bluetooth);
    EXPECT_EQ(!f.totalsPanel->isHidden(), r.totals);
    EXPECT_EQ(!f.penSettingsBar->isHidden(), r.penBar);
    // These three panels need no column in the row, because each belongs to exactly one page id
    // and must be hidden on all others.
    EXPECT_EQ(!f.measureTubePanel->isHidden(), r.page == FieldCore::kTubeMsrPage);
    EXPECT_EQ(!f.measureStairsPanel->isHidden(), r.page == FieldCore::kStairsMsrPage);
    EXPECT_EQ(!f.surveyPromptPanel->isHidden(), r.page == FieldCore::kSurveyMsrPage);
    EXPECT_TRUE(f.cannotMeasureWarningLabel->isHidden()) << "no controller measures";
    // The new-leap pick page opens on the measurement and picks in its own drawing; the connect
    // pick page needs a leap to connect to, which this measurement has not.
    EXPECT_EQ(w.commandStack()->drawingView(),
        r.page == FieldCore::kNewLeapPickPage ? f.newLeapPickFrame->drawingView() : f.drawingFrame);
}

// Page id and main index are equal up to page 11. Page 12 reuses index 3 and takes none of its
// own, so page 13 sits at 12. Pages 20, 22, 24 and 26 do the same and widen the gap: 21 is at 19,
// 23 at 20, 25 at 21 and 27 at 22. A page inserted into the stack shifts all the later rows.
INSTANTIATE_TEST_SUITE_P(Pages, PageTable,
    testing::Values(PageRowSpec { "Splash", 0, 0, 1, true, -1, -1, "Tracelon", "", false, false, false },
        PageRowSpec { "About", 1, 1, 0, true, -1, -1, "Tracelon:", "About", false, false, false },
        PageRowSpec { "Disclaimer", 2, 2, 1, false, -1, -1, "Tracelon:", "Disclaimer", false, false, false },
        PageRowSpec { "Edit", 3, 3, 3, true, 2, 4, "Tracelon:", "Edit", false, false, false },
        PageRowSpec { "NewFile", 4, 4, 2, true, -1, -1, "Measure:", "New", false, false, false },
        PageRowSpec { "NewMeasurement", 5, 5, 2, true, -1, -1, "Measure:", "Settings", false, false, false },
        PageRowSpec { "Leap", 6, 6, 0, true, -1, -1, "Leap:", "Select", true, false, false },
        PageRowSpec { "NewLeap", 7, 7, 0, true, -1, -1, "Leap:", "New", false, false, false },
        PageRowSpec { "NewLeapPick", 8, 8, 3, true, 2, 8, "Leap:", "New", false, false, false },
        PageRowSpec { "ConnectLeap", 9, 9, 0, true, -1, -1, "Leap:", "Connect", false, false, false },
        PageRowSpec { "ConnectLeapPick", 10, 10, 3, true, 2, 8, "Leap", "Connect", false, false, false },
        // The open page's source buttons (device, USB disk, share) and its preview stand beside it.
        PageRowSpec { "OpenFile", 11, 11, 3, true, 1, 1, "Tracelon:", "Open", false, false, false },
        PageRowSpec { "OpenedMeasurement", 12, 3, 3, true, 2, 2, "Tracelon:", "Open", false, false, false },
        PageRowSpec { "Transfer", 13, 12, 5, true, -1, -1, "Tracelon:", "Transfer", false, false, false },
        PageRowSpec { "Setup", 14, 13, 0, true, -1, -1, "Tracelon:", "Setup", false, false, false },
        PageRowSpec { "ViewMode", 15, 14, 0, true, -1, -1, "Tracelon:", "View Mode", false, false, false },
        PageRowSpec { "Layer", 16, 15, 0, true, -1, -1, "Edit:", "Layer", false, false, false },
        PageRowSpec { "ReportSketch", 17, 16, 8, true, -1, -1, "Report:", "Sketch", false, false, false },
        PageRowSpec { "ReportInfo", 18, 17, 3, true, 0, 5, "Report:", "Info", false, false, false },
        PageRowSpec { "PrintPreview", 19, 18, 3, true, 0, 6, "Report:", "Preview", false, false, false },
        PageRowSpec { "StandardMeasuring", 20, 3, 3, true, 2, 3, "Tracelon:", "Measure", true, true, true },
        PageRowSpec { "Door", 21, 19, 4, true, -1, -1, "Measure:", "Door", false, false, false },
        PageRowSpec { "TubeMeasuring", 22, 3, 3, true, 2, 9, "Tracelon:", "Tube Check", true, false, true },
        PageRowSpec { "TubeCheck", 23, 20, 6, true, -1, -1, "Tracelon:", "Tube Check", false, false, false },
        PageRowSpec { "StairsMeasuring", 24, 3, 3, true, 2, 10, "Tracelon:", "Stairs", true, false, true },
        PageRowSpec { "Stairs", 25, 21, 7, true, -1, -1, "Tracelon:", "Stairs", false, false, false },
        PageRowSpec { "SurveyMeasuring", 26, 3, 3, true, 2, 11, "Measure:", "Survey QC", true, false, true },
        PageRowSpec { "Survey", 27, 22, 9, true, -1, -1, "Tracelon:", "Survey QC", false, false, false }),
    [](const testing::TestParamInfo<PageRowSpec>& row) { return std::string(row.param.name); });

// The top bar at the device's screen size and in the program's font, on the pages of the tube
// and survey modes, in English and in the translations with the longest titles: the clock, the
// battery and the buttons keep their size, the title gives way.
struct HeaderClockRow {
    // Also used in the screenshot's file name, so two rows with the same name would overwrite each
    // other's picture.
    const char* name;
    int page;
    const char* language;
};

class HeaderClock : public testing::TestWithParam<HeaderClockRow> { };

// The language is installed before the window is built, so the form is made with the translated
// texts. The window is then shown, switched to the row's page and laid out, and the top bar is
// measured from left to right. The translation and the font are put back at the end, because they
// belong to the application and would carry over into later tests.
TEST_P(HeaderClock, StaysWholeBesideTheTitleAt800x600)
{
    const HeaderClockRow& r = GetParam();
    // The font is shared by the whole application, so it is kept here for the last line of the
    // test to restore.
    const QFont font = QApplication::font();
    QTranslator translator;
    QCoreApplication::installTranslator(&translator);
    ASSERT_TRUE(Kit::TracelonApplication::installLanguage(translator, QLatin1String(r.language)));
    {
        // The inner block destroys the window before the translation is withdrawn below, so the
        // cleanup does not relabel a window that has just been measured.
        ShellTest::BoxAnswers boxes;
        Tracelon8_3D w(nullptr, nullptr);
        w.setMeasurement(modelWithLayers({ u"A" }));
        w.setGeometry(0, 0, 800, 600);
        w.show();
        // Sizes are only worth comparing once the window is on screen with its layout applied, so
        // the test stops here if it is not exposed in time.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        w.showPage(r.page, true);
        const FieldShell::Tracelon8_3DForm& f = w.form();
        // The running clock, not the form's shorter placeholder.
        f.dateTimeField->tick();
        // A new label text posts a layout request instead of moving the widgets at once. Without
        // running the posted events the checks below would read the geometry from before the page
        // switch.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        // Pictures are written only when the variable names a folder. The folder is not created
        // here, and the result of saving has no bearing on the test.
        const QString folder = qEnvironmentVariable("TQN_SCREENSHOT_DIR");
        if (!folder.isEmpty())
            w.grab().save(folder + QStringLiteral("/header-") + QLatin1String(r.name) + QStringLiteral(".png"));

        const QString title = w.pageLabels(r.page).second;
        EXPECT_EQ(f.curSubCmdLabel->text(), title) << "the whole title is kept, only its picture gives way";
        // The order is the expected one from left to right, with the Bluetooth button after the
        // battery on pages that show it. The title is left out because it is the one widget
        // allowed to shrink, and the main label stands left of the title, so only its width is
        // checked.
        std::vector<QWidget*> row { f.curMainCmdLabel, f.batteryBar };
        if (f.blueToothButton->isVisible())
            row.push_back(f.blueToothButton);
        row.insert(row.end(), { f.mainSettingsButton, f.dateTimeField, f.flipScreenButton });
        // Starts at the title's right edge and moves on with each widget. QRect::right() is the
        // last column inside the rectangle: a title at x 100 and 50 wide ends at 149, so a battery
        // starting at 150 touches it without overlapping and passes the strict comparison.
        // geometry() is relative to the parent, so this works for widgets that share one.
        int left = f.curSubCmdLabel->geometry().right();
        for (QWidget* widget : row) {
            const std::string name = widget->objectName().toStdString();
            // A widget of fixed width has that width, every other one the width its content asks.
            const int needed = widget->minimumWidth() == widget->maximumWidth() ? widget->minimumWidth()
                                                                                : widget->sizeHint().width();
            EXPECT_GE(widget->width(), needed) << name;
            if (widget != f.curMainCmdLabel) {
                EXPECT_GT(widget->geometry().left(), left) << name;
                left = widget->geometry().right();
            }
        }
        // The last widget may end on the bar's last column, which is 799 for a bar 800 wide.
        EXPECT_LE(left, f.topBar->width() - 1);
        // The size hint alone does not prove that the running clock's text fits, so the text is
        // measured against the area inside the label's frame and margins.
        EXPECT_GE(f.dateTimeField->contentsRect().width(),
            f.dateTimeField->fontMetrics().horizontalAdvance(f.dateTimeField->text()))
            << f.dateTimeField->text().toStdString();
    }
    (void)Kit::TracelonApplication::installLanguage(translator, QString());
    QCoreApplication::removeTranslator(&translator);
    // Every window that took the translation on (one a later test shares too) goes back to
    // English now, not whenever that test happens to run the event loop.
    QCoreApplication::processEvents();
    // Restored after the language change events have run, so nothing they do to the font outlasts
    // the test.
    QApplication::setFont(font);
}

// Pages 22 and 26 show the Bluetooth button and pages 23 and 27 do not, so the bar is measured
// with and without it, in English as well as in a translation.
INSTANTIATE_TEST_SUITE_P(Pages, HeaderClock,
    testing::Values(HeaderClockRow { "TubeMeasuring", FieldCore::kTubeMsrPage, "English" },
        HeaderClockRow { "TubeCheck", FieldCore::kTubeCheckPage, "English" },
        HeaderClockRow { "SurveyMeasuring", FieldCore::kSurveyMsrPage, "English" },
        HeaderClockRow { "SurveyStatistics", FieldCore::kSurveyPage, "English" },
        HeaderClockRow { "TubeMeasuringRussian", FieldCore::kTubeMsrPage, "Russian" },
        HeaderClockRow { "TubeCheckRussian", FieldCore::kTubeCheckPage, "Russian" },
        HeaderClockRow { "SurveyMeasuringGreek", FieldCore::kSurveyMsrPage, "Greek" },
        HeaderClockRow { "SurveyStatisticsGreek", FieldCore::kSurveyPage, "Greek" }),
    [](const testing::TestParamInfo<HeaderClockRow>& row) { return std::string(row.param.name); });

// A translated title that the narrow screen can show whole once the battery bar is narrower is
// shown whole: the battery gives way first (down to 80, where it still shows its percentage),
// the clock and the buttons keep their size. Setup's title was cut ("Tracelon:Διαμόρφ…"); the
// titles of the other rows fit beside the whole battery and keep doing so.
class WholeTitle : public testing::TestWithParam<HeaderClockRow> { };

// Set up like HeaderClock, but with a stricter demand: the title has to fit completely, and the
// battery's width shows who gave way. The second half goes back to a short title to prove that the
// narrowing is undone and does not stick.
TEST_P(WholeTitle, TheBatteryGivesWayBeforeTheTitleAt800x600)
{
    const HeaderClockRow& r = GetParam();
    const QFont font = QApplication::font();
    QTranslator translator;
    QCoreApplication::installTranslator(&translator);
    ASSERT_TRUE(Kit::TracelonApplication::installLanguage(translator, QLatin1String(r.language)));
    {
        ShellTest::BoxAnswers boxes;
        Tracelon8_3D w(nullptr, nullptr);
        w.setMeasurement(modelWithLayers({ u"A" }));
        w.setGeometry(0, 0, 800, 600);
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        w.showPage(r.page, true);
        const FieldShell::Tracelon8_3DForm& f = w.form();
        f.dateTimeField->tick();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        const QString title = w.pageLabels(r.page).second;
        // The full text has to be in the label before its width means anything; a label holding a
        // shortened text would pass the width check below.
        ASSERT_EQ(f.curSubCmdLabel->text(), title);
        // The title fits when its advance in the label's own font is no wider than the area inside
        // the margins, so nothing has to be shortened when it is painted.
        EXPECT_LE(f.curSubCmdLabel->fontMetrics().horizontalAdvance(title), f.curSubCmdLabel->contentsRect().width())
            << title.toStdString() << " is cut";
        // The two limits frame the give: anything from 80 to 160 will do here, while the end of
        // the block demands the full 160 again.
        EXPECT_GE(f.batteryBar->width(), 80);
        EXPECT_LE(f.batteryBar->width(), 160);
        EXPECT_GE(f.dateTimeField->contentsRect().width(),
            f.dateTimeField->fontMetrics().horizontalAdvance(f.dateTimeField->text()));
        // An exact width, unlike the battery's range: this button gives up nothing to the title.
        EXPECT_EQ(f.flipScreenButton->width(), 146);
        EXPECT_LE(f.flipScreenButton->geometry().right(), f.topBar->width() - 1);
        // Back on a page with a short title the battery has its whole width again.
        w.showPage(FieldCore::kSplashPage, true);
        // The battery gets its width back only when the layout runs again, so the events are
        // needed a second time. The start page also closes the measurement, and the box answers
        // still live at this point.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        EXPECT_EQ(f.batteryBar->width(), 160);
    }
    (void)Kit::TracelonApplication::installLanguage(translator, QString());
    QCoreApplication::removeTranslator(&translator);
    QCoreApplication::processEvents();
    QApplication::setFont(font);
}

// By the page table none of these three pages shows the Bluetooth button, so only the title, the
// main label, the battery, the settings button, the clock and the flip button share the bar.
INSTANTIATE_TEST_SUITE_P(Pages, WholeTitle,
    testing::Values(HeaderClockRow { "SetupGreek", FieldCore::kSetupPage, "Greek" },
        HeaderClockRow { "TransferGreek", FieldCore::kTransferPage, "Greek" },
        HeaderClockRow { "OpenGreek", FieldCore::kOpenFilePage, "Greek" }),
    [](const testing::TestParamInfo<HeaderClockRow>& row) { return std::string(row.param.name); });

// The planted text acts as a marker: if the second call ran any label step, it would read "About"
// again. The previous page must also stay the start page; a repeated call that recorded itself
// would make About its own predecessor.
TEST(PageSwitch, TheSamePageChangesNothingNotEvenTheLabels)
{
    Tracelon8_3D w(nullptr, nullptr);
    w.showPage(FieldCore::kAboutPage, true);
    w.form().curSubCmdLabel->setText(QStringLiteral("mine"));
    w.showPage(FieldCore::kAboutPage, true);
    EXPECT_EQ(w.form().curSubCmdLabel->text(), QStringLiteral("mine"));
    EXPECT_EQ(w.previousPage(), FieldCore::kSplashPage);
}

// The id 30 lies beyond the table's last page, 27. Coming from standard measuring gives the common
// steps something to undo: the totals panel is shown there and has to go, and the labels fall back
// to "Tracelon" with an empty subtitle, while the main stack stays at index 3.
TEST(PageSwitch, AnUnknownIdRunsTheCommonStepsButKeepsTheStackPages)
{
    Tracelon8_3D w(nullptr, nullptr);
    w.showPage(FieldCore::kStandardMsrPage, true);
    const int main = w.form().mainStack->currentIndex();
    w.showPage(30, true);
    EXPECT_EQ(w.currentPage(), 30);
    EXPECT_EQ(w.previousPage(), FieldCore::kStandardMsrPage);
    EXPECT_EQ(w.form().mainStack->currentIndex(), main);
    EXPECT_TRUE(w.form().totalsPanel->isHidden());
    EXPECT_EQ(w.form().curMainCmdLabel->text(), QStringLiteral("Tracelon"));
    EXPECT_EQ(w.form().curSubCmdLabel->text(), QString());
}

// The refusal leaves the current page as it was instead of going to some default. The same call
// succeeds once a measurement is set, so the missing measurement was the only obstacle.
TEST(PageSwitch, TheLayerPageIsRefusedWithoutAMeasurement)
{
    Tracelon8_3D w(nullptr, nullptr);
    w.showPage(FieldCore::kEditPage, true);
    w.showPage(FieldCore::kLayerPage, true);
    EXPECT_EQ(w.currentPage(), FieldCore::kEditPage);
    w.setMeasurement(modelWithLayers({ u"A" }));
    w.showPage(FieldCore::kLayerPage, true);
    EXPECT_EQ(w.currentPage(), FieldCore::kLayerPage);
}

// The table reaches the edit page from About, where these widgets are hidden already. Here they
// are visible first, so the switch really has to hide them. The custom bar moves from index 3 to 4
// although the main and menu stacks keep theirs.
TEST(PageSwitch, FromMeasuringToEditingTheMeasuringWidgetsGo)
{
    Tracelon8_3D w(nullptr, nullptr);
    const auto& f = w.form();
    w.showPage(FieldCore::kStandardMsrPage, true);
    EXPECT_FALSE(f.totalsPanel->isHidden());
    w.showPage(FieldCore::kEditPage, true);
    EXPECT_TRUE(f.blueToothButton->isHidden());
    EXPECT_TRUE(f.totalsPanel->isHidden());
    EXPECT_TRUE(f.penSettingsBar->isHidden());
    EXPECT_EQ(f.menuStack->currentIndex(), 3);
    EXPECT_EQ(f.buttonCustomStack->currentIndex(), 4);
}

TEST(PageSwitch, TheStartPageClosesTheMeasurementAndUnchecksItsButtons)
{
    int saves = 0;
    FieldShell::FieldHooks hooks;
    // Takes the place of the save question. It counts its calls and, as the count is at least 1
    // after the increment, returns true each time, which lets the close go ahead.
    hooks.saveIfModified = [&](Tracelon8_3D&) { return ++saves > 0; };
    Tracelon8_3D w(nullptr, nullptr, hooks);
    w.setMeasurement(modelWithLayers({ u"A" }));
    w.showPage(FieldCore::kEditPage, true);
    // The drawing frame shows the very object the window holds. That is why its pointer has to be
    // null once the window has let the measurement go; it would otherwise point to a destroyed
    // model.
    EXPECT_EQ(w.form().drawingFrame->model(), w.measurement());
    // Checked by hand so that the start page has something to uncheck.
    button(w, "mainAboutButton")->setChecked(true);
    w.showPage(FieldCore::kSplashPage, true);
    // Exactly one call: a second one would put the save question to the user twice for a single
    // close.
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(w.measurement(), nullptr);
    EXPECT_EQ(w.form().drawingFrame->model(), nullptr);
    EXPECT_FALSE(button(w, "mainAboutButton")->isChecked());
}

// The history is separate from previousPage: whoever opens a report page pushes the page to return
// to before switching. Close takes that entry off, so the history ends empty and a later close
// cannot return to an outdated page.
TEST(PageHistory, FramesPushWhereTheyCameFromAndCloseOfTheReportPagesPopsIt)
{
    Tracelon8_3D w(nullptr, nullptr);
    w.showPage(FieldCore::kEditPage, true);
    w.pushPage(FieldCore::kEditPage);
    w.showPage(FieldCore::kPrintPreviewPage, true);
    button(w, "previewCloseButton")->click();
    EXPECT_EQ(w.currentPage(), FieldCore::kEditPage);
    EXPECT_TRUE(w.pageHistory().empty());
}

// The door page is only pushed and not shown, so the history alone decides that saving is off. The
// entry survives entering the report info page and still counts on the preview that follows.
TEST(PageHistory, ReportPagesEnteredFromTheDoorModuleOfferNoSave)
{
    ShellTest::BoxAnswers boxes;
    Tracelon8_3D w(nullptr, nullptr);
    w.setMeasurement(modelWithLayers({ u"A" }));
    w.pushPage(FieldCore::kDoorMsrPage);
    w.showPage(FieldCore::kReportInfoPage, true);
    EXPECT_FALSE(button(w, "sketchSaveButton")->isEnabled());
    w.showPage(FieldCore::kPrintPreviewPage, true);
    EXPECT_FALSE(button(w, "previewSaveButton")->isEnabled());
    EXPECT_TRUE(button(w, "previewFitScreenButton")->isChecked());
}

// The numbers are page ids as in the table, for example 20 for standard measuring and 0 for the
// start page. Rows that leave out the last field run with an unsaved measurement.
struct NavigationRow {
    const char* name;
    const char* button;
    int from;
    int to;
    // A saved measurement: a close lets it go without the save question.
    bool saved = false;
};

class StandInNavigation : public testing::TestWithParam<NavigationRow> { };

// click() does nothing on a disabled button, so a button that should be usable on its page but is
// not shows up as a wrong page at the end.
TEST_P(StandInNavigation, ReachesItsPage)
{
    // The preview reports the missing report template.
    ShellTest::BoxAnswers boxes;
    Tracelon8_3D w(nullptr, nullptr);
    w.setMeasurement(modelWithLayers({ u"A" }));
    // Clearing the modified mark makes the new model count as saved, so closing it has nothing to
    // ask.
    if (GetParam().saved)
        w.measurement()->clearModified();
    w.showPage(GetParam().from, true);
    QAbstractButton* b = button(w, GetParam().button);
    ASSERT_TRUE(b) << GetParam().button;
    b->click();
    EXPECT_EQ(w.currentPage(), GetParam().to);
    // Only these rows demand silence. The others may show a box, such as the preview's report
    // about its template, which the box answers take care of.
    if (GetParam().saved) {
        EXPECT_TRUE(boxes.shown.isEmpty()) << boxes.shown.join(QLatin1Char('|')).toStdString();
    }
}

// "Info" leads to page 17, the one the page table calls ReportSketch, and "Preview" goes on from
// page 18 to 19. "Close" needs the saved flag because it lets the measurement go.
INSTANTIATE_TEST_SUITE_P(Buttons, StandInNavigation,
    testing::Values(NavigationRow { "New", "fileNewButton", 0, 4 }, NavigationRow { "Open", "fileOpenButton", 0, 11 },
        NavigationRow { "Transfer", "fileTransferButton", 0, 13 }, NavigationRow { "About", "mainAboutButton", 0, 1 },
        NavigationRow { "Setup", "mainSetupButton", 0, 14 }, NavigationRow { "Layer", "msrLayerButton", 20, 16 },
        NavigationRow { "Edit", "msrEditButton", 20, 3 }, NavigationRow { "ViewMode", "viewDisplayButton", 3, 15 },
        NavigationRow { "Info", "editInfoButton", 3, 17 }, NavigationRow { "Preview", "sketchContinueButton", 18, 19 },
        NavigationRow { "Leap", "msrSurveyLeapButton", 26, 6 },
        NavigationRow { "Close", "msrCloseButton", 20, 0, true }),
    [](const testing::TestParamInfo<NavigationRow>& row) { return std::string(row.param.name); });

// Both signals are emitted by hand, in place of a tap on the link and on the dialog's OK, so only
// the window's connections are tested and not the widgets that send them.
TEST(PageSwitch, TheDisclaimerLinkShowsTheAgreementPageAndItsOkTheStartPage)
{
    Tracelon8_3D w(nullptr, nullptr);
    emit w.form().disclaimerLabel->linkActivated(QStringLiteral("#"));
    EXPECT_EQ(w.currentPage(), FieldCore::kDisclaimerPage);
    EXPECT_TRUE(
        w.form().disclaimerFrame->m_disclaimerEdit->toPlainText().contains(QStringLiteral("End-user agreement")));
    emit w.form().disclaimerFrame->accepted();
    EXPECT_EQ(w.currentPage(), FieldCore::kSplashPage);
}

// The window builds its commands from the catalogue and ties them to buttons by name. The test
// checks the order through the first and last row, then the ties, then that a button is usable
// when its command is built. A new catalogue row changes the count, and one at either end changes
// the names expected here.
TEST(Commands, AreMadeInTheirOrderAndOnlyBuiltOnesLeaveTheirButtonsUsable)
{
    Tracelon8_3D w(nullptr, nullptr);
    ASSERT_EQ(w.commands().size(), 76u);
    const auto rows = FieldCommands::commandCatalog();
    EXPECT_STREQ(rows.front().name, "CommandRotate");
    EXPECT_STREQ(rows.back().name, "CommandInsertFile");
    EXPECT_EQ(w.commandStack()->defaultCommand(), w.command("CommandRotate"));
    // The cast names the PromptSink base of the panel, so both pointers are compared as the same
    // type.
    EXPECT_EQ(w.commandStack()->promptPanel(), static_cast<FieldCommands::PromptSink*>(w.form().promptPanel));
    EXPECT_EQ(w.form().drawingFrame->commandStack(), w.commandStack());
    // The number picks one of several commands that share a name: 6 belongs to the selection
    // menu's "all" entry, and 3 to its contour entry in a test further down.
    ASSERT_TRUE(w.command("CommandSelect", 6));
    EXPECT_TRUE(
        w.command("CommandSelect", 6)
            ->buttons()
            .contains(w.popupMenu("SelectPopupMenu")->findChild<QAbstractButton*>(QStringLiteral("allButton"))));
    EXPECT_TRUE(w.command("CommandRotate")->buttons().contains(button(w, "viewRotateButton")));
    EXPECT_TRUE(button(w, "viewRotateButton")->isEnabled());
    EXPECT_TRUE(button(w, "pickPointButton")->isEnabled());
    EXPECT_TRUE(button(w, "editDeleteButton")->isEnabled()) << "the delete command is built";
    EXPECT_TRUE(button(w, "viewPlaneButton")->isEnabled());
    auto* edit = w.popupMenu("EditPopupMenu");
    ASSERT_TRUE(edit);
    EXPECT_TRUE(edit->findChild<QAbstractButton*>(QStringLiteral("trimButton"))->isEnabled());
    // Every entry of the edit menu is usable exactly when its command is built.
    for (const FieldCommands::CommandRow& row : rows)
        for (const FieldCommands::CommandButtonRef& ref : row.buttons) {
            // Skips references without a menu, those into other menus and those that do not start
            // a command, since the rule below speaks only of entries of the edit menu that start
            // one.
            if (!ref.menu || std::string(ref.menu) != "EditPopupMenu" || !ref.starts())
                continue;
            auto* entry = edit->findChild<QAbstractButton*>(QLatin1StringView(ref.button));
            ASSERT_TRUE(entry) << ref.button;
            // Checks both directions: a built command with a disabled entry fails just like an
            // enabled entry without a command.
            EXPECT_EQ(entry->isEnabled(), row.make != nullptr) << ref.button;
        }
    auto* select = w.popupMenu("SelectPopupMenu");
    EXPECT_TRUE(select->findChild<QAbstractButton*>(QStringLiteral("elementButton"))->isEnabled());
    // Each menu opens from its tool buttons.
    for (const auto& [menu, opener] :
        std::vector<std::pair<const char*, const char*>> { { "EditPopupMenu", "editButton" },
            { "CreatePopupMenu", "createButton" }, { "DimPopupMenu", "dimButton" }, { "CalcPopupMenu", "calcButton" },
            { "QcPopupMenu", "qcButton" }, { "InsertPopupMenu", "insertButton" } }) {
        auto* popup = w.findChild<Kit::PopupButton*>(QLatin1StringView(opener));
        ASSERT_TRUE(popup) << opener;
        // The same instance is expected, not merely a menu of the same kind, because the window
        // sets the state of the entries on the instance that popupMenu returns.
        EXPECT_EQ(popup->m_popupMenu, w.popupMenu(menu)) << opener;
    }
}

// What the module and tool buttons settle at construction, on a window without an arm (which
// cannot level).
TEST(ModuleButtons, SettleTheToolsTheArmAndTheProgramOffer)
{
    Tracelon8_3D w(nullptr, nullptr);
    EXPECT_FALSE(w.isLeveled());
    EXPECT_TRUE(w.form().drawingFrame->tangentMarks());
    // No line from the level without levelling.
    auto* gravity = w.popupMenu("CreatePopupMenu")->findChild<QAbstractButton*>(QStringLiteral("lineGravHorButton"));
    ASSERT_TRUE(gravity);
    // Hidden and without an icon: the entry takes no place in the menu and does not load a picture
    // for a tool that is not offered.
    EXPECT_TRUE(gravity->isHidden());
    EXPECT_TRUE(gravity->icon().isNull());
    // The connection by two reference points is never offered: the Leap button runs the one entry
    // left, the leap page, without a menu.
    Kit::PopupMenu* connect = w.popupMenu("ConnectMsrPopupMenu");
    auto* twoPoints = connect->findChild<QAbstractButton*>(QStringLiteral("twoRefPntsButton"));
    ASSERT_TRUE(twoPoints);
    EXPECT_TRUE(twoPoints->isHidden());
    EXPECT_TRUE(twoPoints->text().isEmpty());
    auto* leap = w.findChild<Kit::PopupButton*>(QStringLiteral("connectMsrButton"));
    ASSERT_TRUE(leap);
    // Without a menu and without a checked state the button is a plain one, so the click below has
    // to reach the leap page by itself.
    EXPECT_EQ(leap->m_popupMenu, nullptr);
    EXPECT_FALSE(leap->isCheckable());
    w.setMeasurement(modelWithLayers({ u"A" }));
    w.showPage(FieldCore::kStandardMsrPage, true);
    leap->click();
    EXPECT_EQ(w.currentPage(), FieldCore::kLeapPage);
    // Nor the layer transformation.
    auto* transform = w.findChild<QAbstractButton*>(QStringLiteral("transformLayerButton"));
    ASSERT_TRUE(transform);
    EXPECT_FALSE(transform->isEnabled());
    EXPECT_TRUE(transform->icon().isNull());
    EXPECT_TRUE(transform->text().isEmpty());
    // The survey's reference offers every method, the target points not.
    auto* reference = dynamic_cast<FieldCommands::SurveyCommand*>(w.command("CommandReferenceModel"));
    ASSERT_TRUE(reference);
    const TqnSD::SurveyOptions& methods = reference->methodOptions();
    EXPECT_FALSE(methods.withTargets);
    EXPECT_TRUE(methods.fourPoints && methods.twoPointsInclino && methods.connect321 && methods.circleCenter
        && methods.offsetCompensation);
}

// Each flag adds one trait to an otherwise plain model with a single layer. The value flag has an
// effect only together with the definition flag, and the expected module is given as a page id.
struct ContinueRow {
    const char* name;
    bool tubeData;
    // "tube radius" as a definition, and with a value.
    bool tubeRadius;
    bool tubeRadiusValue;
    bool stairsFloor;
    int module;
};

class ContinueRows : public testing::TestWithParam<ContinueRow> { };

TEST_P(ContinueRows, AnOpenedMeasurementGoesOnInTheModuleOfItsData)
{
    const ContinueRow& row = GetParam();
    auto model = modelWithLayers({ u"A" });
    // The floor is added after layer "A", so it has to be recognised by its name and not by
    // standing first.
    if (row.stairsFloor)
        (void)model->layers().addLayer(u"Stairs Floor");
    if (row.tubeData)
        model->setTubeCheckData(new TqnSD::MsrTubeCheckData());
    if (row.tubeRadius) {
        // The list starts without definitions and gains the tube radius in two steps, first the
        // definition and then the value. This lets one row stop in between and show that a
        // definition alone does not make a tube measurement.
        model->adoptAttrList(std::make_unique<TqnSD::MsrAttrList>(TqnSD::MsrAttrDefList()));
        (void)model->attrList()->appendAttrDef(TqnSD::MsrAttrDefString(u"tube radius", false));
        if (row.tubeRadiusValue)
            (void)model->attrList()->set(u"tube radius", u"12.5");
    }
    EXPECT_EQ(FieldShell::continuingModule(*model), row.module);
}

// The rows also fix the precedence: with both tube data and a stairs floor the tube module wins. A
// tube radius counts only with a value, such as 12.5; with the bare definition the measurement
// goes on in standard measuring.
INSTANTIATE_TEST_SUITE_P(Rows, ContinueRows,
    testing::Values(ContinueRow { "Plain", false, false, false, false, FieldCore::kStandardMsrPage },
        ContinueRow { "StairsFloor", false, false, false, true, FieldCore::kStairsMsrPage },
        ContinueRow { "TubeData", true, false, false, false, FieldCore::kTubeMsrPage },
        ContinueRow { "TubeDataBeforeStairs", true, false, false, true, FieldCore::kTubeMsrPage },
        ContinueRow { "TubeRadius", false, true, true, false, FieldCore::kTubeMsrPage },
        ContinueRow { "TubeRadiusWithoutAValue", false, true, false, false, FieldCore::kStandardMsrPage }),
    [](const testing::TestParamInfo<ContinueRow>& row) { return std::string(row.param.name); });

// The two effects are independent: the selection is cleared even though the measuring cannot
// begin, so the button has done part of its work while the page stays where it was.
TEST(OpenedMeasurement, ContinueClearsTheShownSelectionAndNeedsTheArmToMeasure)
{
    Tracelon8_3D w(nullptr, nullptr);
    w.setMeasurement(modelWithLayers({ u"A" }, true));
    w.showPage(FieldCore::kOpenedMsrPage, true);
    FieldDrawing::DrawingFrame* view = w.currentDrawingView();
    ASSERT_EQ(view, w.form().drawingFrame);
    view->selection()->addOrRemove(TqnSD::MsrPickResult(w.measurement(), 0, 0, 0));
    // Makes sure that something is selected before the click; with an empty selection the zero
    // afterwards would prove nothing.
    ASSERT_EQ(view->selection()->rawCount(), 1);
    button(w, "openContinueButton")->click();
    EXPECT_EQ(view->selection()->rawCount(), 0);
    // Without a device host no measuring starts: the page stays.
    EXPECT_EQ(w.currentPage(), FieldCore::kOpenedMsrPage);
    EXPECT_EQ(w.measuringController(), nullptr);
}

TEST(Commands, AMenuEntryStartsItsCommand)
{
    Tracelon8_3D w(nullptr, nullptr);
    // The selection entries act on an open measurement.
    w.setMeasurement(modelWithLayers({ u"A" }));
    std::vector<FieldCommands::Command*> started;
    // The signal announces each command as it starts, so the list shows both which one started and
    // that a single click did not start two.
    QObject::connect(w.commandStack(), &FieldCommands::CmdStack::startingCommand,
        [&](FieldCommands::Command* c) { started.push_back(c); });
    w.popupMenu("SelectPopupMenu")->findChild<QAbstractButton*>(QStringLiteral("contourButton"))->click();
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started.front(), w.command("CommandSelect", 3));
}

// There is no check after the reset: the test passes when the window can be taken down without a
// crash while a command is still on the stack. The window is held by pointer so that its end comes
// at this exact point.
TEST(Commands, DestroyingTheWindowWithARunningCommandCancelsItFirst)
{
    auto w = std::make_unique<Tracelon8_3D>(nullptr, nullptr);
    w->setMeasurement(modelWithLayers({ u"A" }, true));
    w->showPage(FieldCore::kEditPage, true);
    w->commandStack()->startCommand(w->command("CommandSelect", 0), false);
    // Without a command on the stack the destruction below would be the ordinary case and the test
    // would lose its point.
    ASSERT_NE(w->commandStack()->topCommand(), nullptr);
    w.reset();
}

// The only layer is put into mode 6 for the first half and into mode 5 for the second. Each time
// onModelChanged is called by hand before the buttons are read, because it is the step that brings
// them in line with the layers.
TEST(ModelRefresh, OnlyThreeDLayersDisableThePlanarToolsAndAPlanarLayerLeavesThemToTheirCommands)
{
    Tracelon8_3D w(nullptr, nullptr);
    w.setMeasurement(modelWithLayers({ u"A" }));
    w.measurement()->layers()[0].setPlaneMode(6);
    w.onModelChanged();
    auto* calc = w.popupMenu("CalcPopupMenu");
    EXPECT_FALSE(button(w, "dimButton")->isEnabled());
    EXPECT_FALSE(button(w, "insertButton")->isEnabled());
    EXPECT_FALSE(calc->findChild<QAbstractButton*>(QStringLiteral("originButton"))->isEnabled());
    w.measurement()->layers()[0].setPlaneMode(5);
    w.onModelChanged();
    // A menu opens exactly when one of its entries has a command to start.
    for (const auto& [menu, opener] :
        std::vector<std::pair<const char*, const char*>> { { "DimPopupMenu", "dimButton" },
            { "InsertPopupMenu", "insertButton" }, { "CalcPopupMenu", "calcButton" } }) {
        // One enabled entry is enough: with two disabled entries and one enabled the opener must
        // be enabled, and with all of them disabled it must be disabled too.
        bool usable = false;
        for (QAbstractButton* item : w.popupMenu(menu)->itemButtons())
            usable = usable || item->isEnabled();
        EXPECT_EQ(button(w, opener)->isEnabled(), usable) << opener;
    }
}

// The layers added while the model was built do not count as steps to undo. The tube check's own
// undo button has to follow the same state as the one on the edit page.
TEST(ModelRefresh, ANewMeasurementHasNeitherUndoNorRedo)
{
    Tracelon8_3D w(nullptr, nullptr);
    w.setMeasurement(modelWithLayers({ u"A" }));
    w.updateEditButtons();
    EXPECT_FALSE(button(w, "editUndoButton")->isEnabled());
    EXPECT_FALSE(button(w, "editRedoButton")->isEnabled());
    EXPECT_FALSE(button(w, "msrTubeUndoButton")->isEnabled());
}

// Visibility is kept per layer name and not per position. Pressing the first entry of A, B, A
// therefore hides layers 0 and 2 and leaves layer 1 shown. The button's text names what the next
// click does: it offers deactivation while all layers are shown and activation as soon as one is
// hidden.
TEST(LayerList, ShowsEveryLayerAndSharesOneFlagPerName)
{
    Tracelon8_3D w(nullptr, nullptr);
    w.setMeasurement(modelWithLayers({ u"A", u"B", u"A" }));
    const auto& f = w.form();
    ASSERT_EQ(f.activeLayerTreeWidget->topLevelItemCount(), 3);
    EXPECT_EQ(f.changeLayerVisibilityButton->text(), QStringLiteral("Deactivate all"));
    EXPECT_TRUE(w.isLayerVisible(0));
    // The slot is called by its name through the meta-object, in place of a press on the entry.
    // Renaming the slot still compiles, but the call then finds nothing and the checks below fail.
    QMetaObject::invokeMethod(
        &w, "on_activeLayerTreeWidget_itemPressed", Q_ARG(QTreeWidgetItem*, f.activeLayerTreeWidget->topLevelItem(0)));
    EXPECT_FALSE(w.isLayerVisible(0));
    EXPECT_FALSE(w.isLayerVisible(2)) << "the same name hides both";
    EXPECT_TRUE(w.isLayerVisible(1));
    EXPECT_EQ(f.changeLayerVisibilityButton->text(), QStringLiteral("Activate all"));
    // The drawing and the picks leave the hidden layers out.
    EXPECT_EQ(f.drawingFrame->layerVisibility()->pass(0, -1), -1);
    // Layer 0 is hidden and gave -1 above; layer 1 is shown and gives 0. The pick filter must
    // agree with the drawing, so it skips layer 2, which shares the hidden name.
    EXPECT_EQ(f.drawingFrame->layerVisibility()->pass(1, -1), 0);
    EXPECT_TRUE(w.commandStack()->pickFilter()->skip(2, 0));
    f.changeLayerVisibilityButton->click();
    EXPECT_TRUE(w.isLayerVisible(0));
    EXPECT_EQ(f.changeLayerVisibilityButton->text(), QStringLiteral("Deactivate all"));
    // From the state with all layers shown the same button hides everything, including B, which
    // the single press had left alone.
    f.changeLayerVisibilityButton->click();
    EXPECT_FALSE(w.isLayerVisible(1));
    EXPECT_EQ(f.changeLayerVisibilityButton->text(), QStringLiteral("Activate all"));
}

// A rename only marks the list as outdated; it is rebuilt when a drawing page is shown. The
// visibility map is not tidied on the way, so the entry for "A" remains beside the new name.
TEST(LayerList, ARenamedLayerIsListedAgainOnTheNextDrawingPage)
{
    Tracelon8_3D w(nullptr, nullptr);
    w.setMeasurement(modelWithLayers({ u"A" }));
    w.measurement()->layers()[0].setName(u"Renamed");
    EXPECT_TRUE(w.layerListDirty());
    w.showPage(FieldCore::kEditPage, true);
    EXPECT_FALSE(w.layerListDirty());
    EXPECT_EQ(w.form().activeLayerTreeWidget->topLevelItem(0)->text(0), QStringLiteral("Renamed"));
    EXPECT_TRUE(w.layerVisibility().contains(QStringLiteral("A"))) << "old names stay";
}

// Asking for layer 0 without a measurement answers false instead of reaching into a missing model.
// With an empty measurement no layer is hidden, so the button keeps offering to deactivate.
TEST(LayerList, WithoutAMeasurementNothingIsVisibleAndTheListIsEmpty)
{
    Tracelon8_3D w(nullptr, nullptr);
    EXPECT_FALSE(w.isLayerVisible(0));
    w.setMeasurement(modelWithLayers({}));
    EXPECT_EQ(w.form().changeLayerVisibilityButton->text(), QStringLiteral("Deactivate all"));
    EXPECT_EQ(w.form().activeLayerTreeWidget->topLevelItemCount(), 0);
}

// The list starts closed. The button's arrows point to the next step: "<<" while the list is open
// and ">>" once it is closed.
TEST(LayerList, OpensAndClosesBesideTheDrawing)
{
    Tracelon8_3D w(nullptr, nullptr);
    w.setMeasurement(modelWithLayers({ u"A" }));
    const auto& f = w.form();
    f.showLayerListButton->click();
    EXPECT_FALSE(f.activeLayerTreeWidget->isHidden());
    EXPECT_EQ(f.showLayerListButton->text(), QStringLiteral("<<"));
    f.showLayerListButton->click();
    EXPECT_TRUE(f.activeLayerTreeWidget->isHidden());
    EXPECT_TRUE(f.activeLayerButtonsGroupBox->isHidden());
    EXPECT_EQ(f.showLayerListButton->text(), QStringLiteral(">>"));
    EXPECT_EQ(f.changeLayerVisibilityButton->text(), QStringLiteral("Activate all"));
}

struct RawDataRow {
    const char* name;
    bool points;
    // Names the step that needs the raw data and is put into the question. When it is empty the
    // check answers by itself without a box.
    const char* what;
    int answer;
    bool result;
    bool asked;
};

class CheckRawData : public testing::TestWithParam<RawDataRow> { };

// Raw data settles the matter at once. Without it an empty name means a silent no, and a given
// name puts the question, which only Ignore turns into a yes.
TEST_P(CheckRawData, AsksOnlyWithANameAndPassesOnlyOnIgnore)
{
    Tracelon8_3D w(nullptr, nullptr);
    w.setMeasurement(modelWithLayers({ u"A" }, GetParam().points));
    QString asked;
    // The hook takes the place of the box's modal loop and is shared by all message boxes. It
    // refers to a local variable of this test, so it is removed right after the call, before any
    // box of a later test could run it.
    Kit::MsgBox::setExecHook([&](Kit::MsgBox& box) {
        asked = box.windowTitle() + QStringLiteral(" | ") + box.textLabel->text();
        return GetParam().answer;
    });
    EXPECT_EQ(w.checkRawData(QString::fromLatin1(GetParam().what)), GetParam().result);
    Kit::MsgBox::setExecHook({});
    EXPECT_EQ(!asked.isEmpty(), GetParam().asked);
    if (GetParam().asked) {
        EXPECT_EQ(asked, QStringLiteral("No Raw Data | Projection.\nMeasurement has no raw data."));
    }
}

// The answer 0 in the first two rows is not used, since no box appears there.
INSTANTIATE_TEST_SUITE_P(Rows, CheckRawData,
    testing::Values(RawDataRow { "WithPoints", true, "Projection", 0, true, false },
        RawDataRow { "NoNameNoQuestion", false, "", 0, false, false },
        RawDataRow { "Ignore", false, "Projection", Kit::MsgBox::Ignore, true, true },
        RawDataRow { "Cancel", false, "Projection", Kit::MsgBox::Cancel, false, true }),
    [](const testing::TestParamInfo<RawDataRow>& row) { return std::string(row.param.name); });

// The key is removed first so that the default is read, and again at the end because the settings
// outlive the test. The other values are expected at their defaults, so nothing may be stored for
// them.
TEST(Settings, DimensionDefaultsAndStoredValues)
{
    QSettings().remove(QStringLiteral("DimArrowSize"));
    FieldShell::DimensionSettings d = FieldShell::readDimensionSettings();
    EXPECT_EQ(d.arrowSize, 3);
    EXPECT_EQ(d.fontSize, 5);
    EXPECT_EQ(uint32_t(d.color), 0xFFFF0000u);
    EXPECT_EQ(d.decimals, 1);
    EXPECT_EQ(d.angleDecimals, 2);
    QSettings().setValue(QStringLiteral("DimArrowSize"), 7);
    // A changed value is seen by the next read without any reload, so the settings are not kept
    // from the first call.
    EXPECT_EQ(FieldShell::readDimensionSettings().arrowSize, 7);
    QSettings().remove(QStringLiteral("DimArrowSize"));
}

// The unit 8 falls back to index 0, and the planted "stale" text is replaced once the events have
// run. Index 3 must switch both formatters to imperial, the one for values and the one for
// dimensions.
TEST(Settings, ALengthUnitOutsideTheTableIsMillimetresAndRebuildsTheTexts)
{
    Tracelon8_3D w(nullptr, nullptr);
    w.showPage(FieldCore::kAboutPage, true);
    w.form().curSubCmdLabel->setText(QStringLiteral("stale"));
    w.setLengthUnit(8);
    EXPECT_EQ(Tqn::currentUnitIndex(), 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(w.form().curSubCmdLabel->text(), QStringLiteral("About"));
    w.setLengthUnit(3);
    EXPECT_EQ(Tqn::currentUnitIndex(), 3);
    EXPECT_TRUE(Tqn::ValueFormatter::current().isImperial());
    EXPECT_TRUE(Tqn::dimensionFormatter().isImperial()) << "the dimensions follow the unit too";
    // The formatters are shared by the whole program, so millimetres are put back for the tests
    // that follow.
    w.setLengthUnit(0);
    EXPECT_FALSE(Tqn::dimensionFormatter().isImperial());
}

struct ModeRow {
    const char* name;
    // The stored number is the id of a measuring page, so 20 stands for standard and 22 for tube
    // measuring.
    int stored; // -1: absent
    const char* checked;
    bool settingsEnabled;
};

class LastMeasuringMode : public testing::TestWithParam<ModeRow> { };

TEST_P(LastMeasuringMode, ChecksItsModuleButton)
{
    if (GetParam().stored >= 0)
        QSettings().setValue(QStringLiteral("LastMsrMode"), GetParam().stored);
    // The mode is read while the window is built. The key therefore has to be written before this
    // line and can be removed straight after it, which keeps it out of the other tests.
    Tracelon8_3D w(nullptr, nullptr);
    QSettings().remove(QStringLiteral("LastMsrMode"));
    EXPECT_TRUE(button(w, GetParam().checked)->isChecked());
    EXPECT_EQ(button(w, "msrNewSettingsButton")->isEnabled(), GetParam().settingsEnabled);
}

// The result pages 23 and 25 are not modes to start in and fall back to standard measuring, like
// an absent value. Only door and tube measuring leave the settings button disabled.
INSTANTIATE_TEST_SUITE_P(Rows, LastMeasuringMode,
    testing::Values(ModeRow { "Absent", -1, "stdMsrModeButton", true },
        ModeRow { "Standard", 20, "stdMsrModeButton", true }, ModeRow { "Door", 21, "doorMsrModeButton", false },
        ModeRow { "Tube", 22, "tubeMsrModeButton", false }, ModeRow { "TubeResult", 23, "stdMsrModeButton", true },
        ModeRow { "Stairs", 24, "stairsMsrModeButton", true }, ModeRow { "StairsResult", 25, "stdMsrModeButton", true },
        ModeRow { "Survey", 26, "surveyMsrModeButton", true }),
    [](const testing::TestParamInfo<ModeRow>& row) { return std::string(row.param.name); });

struct KeyRow {
    const char* name;
    int key;
    int remote; // 0: not a remote key
};

class RemoteKeys : public testing::TestWithParam<KeyRow> { };

// Each key is sent twice, first as a press and then as an auto-repeat. For Page Up the controller
// must receive a single F4, so holding a key down does not act as several presses of the remote.
// The other key must send nothing in either case.
TEST_P(RemoteKeys, ReachTheControllerOncePerPress)
{
    std::vector<int> sent;
    FieldShell::FieldHooks hooks;
    hooks.remoteKey = [&](Tracelon8_3D&, int key) {
        sent.push_back(key);
        return true;
    };
    Tracelon8_3D w(nullptr, nullptr, hooks);
    QKeyEvent press(QEvent::KeyPress, GetParam().key, Qt::NoModifier);
    // Sent straight to the window and handled before the call returns, so the test depends neither
    // on the keyboard focus nor on a running loop.
    QCoreApplication::sendEvent(&w, &press);
    QKeyEvent repeat(QEvent::KeyPress, GetParam().key, Qt::NoModifier, QString(), true);
    QCoreApplication::sendEvent(&w, &repeat);
    if (GetParam().remote == 0) {
        EXPECT_TRUE(sent.empty());
        return;
    }
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent.front(), GetParam().remote);
}

INSTANTIATE_TEST_SUITE_P(Rows, RemoteKeys,
    testing::Values(KeyRow { "B", Qt::Key_B, Qt::Key_F7 }, KeyRow { "PageUp", Qt::Key_PageUp, Qt::Key_F4 },
        KeyRow { "PageDown", Qt::Key_PageDown, Qt::Key_F3 }, KeyRow { "F5", Qt::Key_F5, Qt::Key_F1 },
        KeyRow { "Other", Qt::Key_A, 0 }),
    [](const testing::TestParamInfo<KeyRow>& row) { return std::string(row.param.name); });

struct AgreementRow {
    const char* name;
    bool accept;
    bool neverAgain;
    // Compared only in the rows that accept; the value in the declined row is not looked at.
    bool shownAfter; // "ShowDisclaimer" afterwards
    bool quits;
};

class Agreement : public testing::TestWithParam<AgreementRow> { };

// The question must wait for the event loop, so the test builds the window, sees that nothing was
// asked, and then runs a loop of its own. A timer ends that loop with 7, while the quit hook ends
// it with 3, so the loop's code tells which came first.
TEST_P(Agreement, IsAskedOnceTheLoopRunsAndADeclineQuits)
{
    // Windows of earlier tests ask on their first loop; they find the agreement switched off.
    QCoreApplication::processEvents();
    QSettings().setValue(QStringLiteral("ShowDisclaimer"), true);
    int asked = 0;
    QString text;
    FieldShell::FieldHooks hooks;
    // Acts as the user in place of the modal dialog: reads the text, sets the check box and
    // returns the answer.
    hooks.runDisclaimer = [&](Kit::DisclaimerDlg& dialog) {
        ++asked;
        text = dialog.m_disclaimerEdit->toPlainText();
        dialog.m_neverShowAgainCheck->setChecked(GetParam().neverAgain);
        return GetParam().accept ? int(QDialog::Accepted) : int(QDialog::Rejected);
    };
    QEventLoop loop;
    int quitCode = -1;
    // Records the code and leaves the local loop instead of ending the test program. A decline
    // gives quitCode 0 and loop code 3; after an acceptance they stay at -1 and 7.
    hooks.quit = [&](int c) {
        quitCode = c;
        loop.exit(3);
    };
    Tracelon8_3D w(nullptr, nullptr, hooks);
    EXPECT_EQ(asked, 0) << "not before the loop runs";
    // The loop is also the timer's context, so after a decline the pending call is dropped with
    // the loop and does not reach a destroyed object.
    QTimer::singleShot(100, &loop, [&] { loop.exit(7); });
    const int code = loop.exec();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(code, GetParam().quits ? 3 : 7);
    EXPECT_EQ(quitCode, GetParam().quits ? 0 : -1);
    EXPECT_TRUE(text.contains(QStringLiteral("End-user agreement")));
    if (GetParam().accept) {
        EXPECT_EQ(QSettings().value(QStringLiteral("ShowDisclaimer")).toBool(), GetParam().shownAfter);
    }
    // Left switched off, because every window built by a later test would otherwise ask when its
    // events run.
    QSettings().setValue(QStringLiteral("ShowDisclaimer"), false);
}

INSTANTIATE_TEST_SUITE_P(Rows, Agreement,
    testing::Values(AgreementRow { "Accepted", true, false, true, false },
        AgreementRow { "AcceptedNeverAgain", true, true, false, false },
        AgreementRow { "Declined", false, false, true, true }),
    [](const testing::TestParamInfo<AgreementRow>& row) { return std::string(row.param.name); });

// Opened before the desktop placed the window (a window manager moves it after it is shown),
// the agreement follows the window instead of staying at the screen's corner.
TEST(Agreement, FollowsTheWindowPlacedAfterItOpened)
{
    QCoreApplication::processEvents();
    QSettings().setValue(QStringLiteral("ShowDisclaimer"), true);
    // The hook has to exist before the window it moves, so it reaches the window through this
    // pointer. It is filled right after construction, which is early enough because the question
    // waits for the loop.
    Tracelon8_3D* shown = nullptr;
    QRect agreement;
    QRect window;
    QSize size;
    FieldShell::FieldHooks hooks;
    hooks.runDisclaimer = [&](Kit::DisclaimerDlg& dialog) {
        // The window moves while the agreement is open, as a window manager would do it. The
        // events then give the dialog the chance to follow before both positions are noted.
        shown->move(shown->pos() + QPoint(140, 90));
        QCoreApplication::processEvents();
        agreement = dialog.geometry();
        window = shown->geometry();
        size = dialog.size();
        return int(QDialog::Accepted);
    };
    Tracelon8_3D w(nullptr, nullptr, hooks);
    shown = &w;
    w.setGeometry(0, 0, 800, 600);
    w.show();
    QEventLoop loop;
    QTimer::singleShot(100, &loop, [&] { loop.exit(0); });
    loop.exec();
    // 20 less than the window in both directions. Centred on it, the agreement leaves 10 on each
    // side and covers columns 10 to 789 of 0 to 799, so both centres fall on column 399.
    EXPECT_EQ(size, QSize(780, 580));
    EXPECT_EQ(agreement.center(), window.center());
    QSettings().setValue(QStringLiteral("ShowDisclaimer"), false);
}

// Exit asks once nothing is left unsaved; Yes ends the program with 0, No keeps it.
TEST(StartPage, ExitAsksAndYesEndsTheProgram)
{
    // Each answer gets its own window, hook and list, so the second round cannot pass on what the
    // first one left behind.
    for (const int answer : { int(Kit::MsgBox::No), int(Kit::MsgBox::Yes) }) {
        QStringList asked;
        Kit::MsgBox::setExecHook([&](Kit::MsgBox& box) {
            asked << box.windowTitle() + QStringLiteral(" | ") + box.textLabel->text();
            return answer;
        });
        int quitCode = -1;
        FieldShell::FieldHooks hooks;
        // Only notes the code, so the test program goes on after a Yes. The start value -1 then
        // means that no quit was requested.
        hooks.quit = [&](int code) { quitCode = code; };
        Tracelon8_3D w(nullptr, nullptr, hooks);
        button(w, "mainExitButton")->click();
        Kit::MsgBox::setExecHook({});
        // Comparing with a list of one entry also proves that the question came exactly once, with
        // no save question beside it.
        EXPECT_EQ(asked, QStringList { QStringLiteral("Exit | Exit the Tracelon?") });
        EXPECT_EQ(quitCode, answer == int(Kit::MsgBox::Yes) ? 0 : -1);
    }
}

TEST(Agreement, IsNotAskedWhenSwitchedOff)
{
    QSettings().setValue(QStringLiteral("ShowDisclaimer"), false);
    int asked = 0;
    FieldShell::FieldHooks hooks;
    hooks.runDisclaimer = [&](Kit::DisclaimerDlg&) { return ++asked; };
    Tracelon8_3D w(nullptr, nullptr, hooks);
    // Gives a pending question its chance to appear; without running the events the count would be
    // zero even with the agreement switched on.
    QCoreApplication::processEvents();
    EXPECT_EQ(asked, 0);
}

// The owner's name goes into an HTML text, so its markup and ampersand must arrive escaped. The
// missing "%2" shows that the placeholder was filled. A language without a text of its own must
// still give an agreement, not an empty page.
TEST(Agreement, TheOwnerAndSerialAreTextNotMarkup)
{
    QSettings().setValue(QStringLiteral("DisclaimerOwner"), QStringLiteral("<b>Stone & Co</b>"));
    Tracelon8_3D w(nullptr, nullptr);
    const QString html = w.disclaimerText();
    // Removed as soon as the text has been built, so the stored owner does not reach later tests
    // whatever the checks below find.
    QSettings().remove(QStringLiteral("DisclaimerOwner"));
    EXPECT_TRUE(html.contains(QStringLiteral("&lt;b&gt;Stone &amp; Co&lt;/b&gt;")));
    EXPECT_FALSE(html.contains(QStringLiteral("%2")));
    QSettings().setValue(QStringLiteral("LanguageDisclaimer"), QStringLiteral("Klingon"));
    EXPECT_EQ(w.disclaimerText().contains(QStringLiteral("End-user agreement")), true) << "English stands in";
    QSettings().remove(QStringLiteral("LanguageDisclaimer"));
}

} // namespace window_test
} // namespace
