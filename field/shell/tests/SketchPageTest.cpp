// The Sketch page of the main window as the templater uses it, without a device host: a
// measurement opened from the device, a sketch captured on the Edit page, the Sketch page listing
// it and its tools editing it, undo and redo, the page left and entered again, the measurement
// saved and closed, and opened again.

#include "shell/Tracelon8_3D.h"

#include "commands/CommandCaptureSketch.h"
#include "core/PageId.h"
#include "core/ProcessState.h"
#include "drawing/ApplyToSketchDialog.h"
#include "drawing/DimPopupMenu.h"
#include "drawing/ReportSketchFrame.h"
#include "drawing/SketchWidget.h"
#include "drawing/TextPopupMenu.h"
#include "kit/KeyboardExtDlg.h"
#include "kit/Keyboards.h"
#include "kit/KeypadDlg.h"
#include "kit/LineEdit.h"
#include "kit/MsgBox.h"
#include "kit/PopupMenu.h"
#include "kit/TracelonApp.h"
#include "kit/tests/PanelFit.h"
#include "kit/tests/TextFit.h"
#include "library/FieldKeys.h"
#include "library/Library.h"
#include "projects/OpenFileFrame.h"
#include "settings/NewSketchDlg.h"
#include "transfer/TransferFileFrame.h"

#include "shell/tests/SettingsSnapshot.h"

#include "base/text/DisplayState.h"
#include "base/text/Units.h"
#include "base/text/ValueFormatter.h"
#include "client/ServiceProxies.h"
#include "formats/ModelExporter.h"
#include "formats/SketchDxfOptions.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrFile.h"
#include "measurement/tests/EditSamples.h"
#include "report/InfoConfig.h"
#include "report/PdfTemplate.h"
#include "sketch/CompositeCurve2D.h"
#include "sketch/Dimension.h"
#include "sketch/Sketch.h"
#include "sketch/SketchList.h"
#include "testsupport/DisplayTests.h"
#include "testsupport/TestSupport.h"
#include "testsupport/WindowManager.h"
#include "widgets/db/DatabaseInfoTable.h"
#include "widgets/db/PropertyTable.h"
#include "widgets/db/PropertyValues.h"
#include "widgets/db/SqlConnection.h"
#include "workshop/draw/model/DrawingData.h"
#include "workshop/draw/model/DrawingImport.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QRegularExpression>
#include <QtCore/QScopeGuard>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtCore/QTranslator>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableWidget>

#include <cmath>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <tuple>
#include <typeinfo>
#include <vector>

namespace {
namespace sketch_page_test {

using FieldShell::Tracelon8_3D;
using Tqn::Point2D;

// The kitchen top: a 2400 x 600 outline drawn in the plan.
constexpr double kEdge = 2400.0;
constexpr double kDepth = 600.0;
// Where the templater taps for a dimension's text: 50 mm in front of the edge, at its middle.
constexpr Point2D kBesideTheEdge { kEdge / 2.0, -50.0 };

class SketchPage : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        FieldCore::setDeviceBaseFolders({ [this] { return m_dir.filePath(QStringLiteral("projects")); },
            [this] { return m_dir.filePath(QStringLiteral("settings")); } });
        Kit::MsgBox::setExecHook([this](Kit::MsgBox& box) {
            boxes << box.windowTitle();
            if (answers.empty())
                return int(Kit::MsgBox::Ok);
            const int answer = answers.front();
            answers.pop_front();
            return answer;
        });
        QCoreApplication::installTranslator(&m_translator);
        window = std::make_unique<Tracelon8_3D>(nullptr, nullptr);
        window->setGeometry(0, 0, 800, 600);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    void TearDown() override
    {
        window.reset();
        (void)Kit::TracelonApplication::installLanguage(m_translator, QString());
        QCoreApplication::removeTranslator(&m_translator);
        QCoreApplication::processEvents();
        Kit::MsgBox::setExecHook({});
        FieldCore::resetProcessState();
    }

    QString path(const QString& relative) const { return m_dir.filePath(QStringLiteral("projects/") + relative); }

    // The top as measured and saved on the device, without a sketch yet.
    void storeTop(const char16_t* name = u"Top")
    {
        auto m = MsrTest::newFieldModel();
        TqnSD::MsrLayer& layer = MsrTest::addPlanLayer(*m);
        MsrTest::addDrawnPoly(*m, layer,
            MsrTest::elems(MsrTest::line(0, 0, kEdge, 0), MsrTest::line(kEdge, 0, kEdge, kDepth),
                MsrTest::line(kEdge, kDepth, 0, kDepth), MsrTest::line(0, kDepth, 0, 0)));
        m->setProject(u"Job");
        m->setName(name);
        MsrTest::settle(*m);
        const QString file = path(QStringLiteral("new/Job/") + QString::fromUtf16(name) + QStringLiteral(".tqn8"));
        ASSERT_TRUE(QDir().mkpath(QFileInfo(file).absolutePath()));
        ASSERT_TRUE(TqnSD::storeMsrDataModel(*m, file).ok());
    }
    // Open > the file > Open, then Edit.
    void openOnTheEditPage(const QString& name = QStringLiteral("Top"))
    {
        QSettings().setValue(QStringLiteral("LastUsedProject"), QStringLiteral("Job"));
        QSettings().setValue(QStringLiteral("LastUsedFile"), name);
        button("fileOpenButton")->click();
        ASSERT_EQ(window->currentPage(), FieldCore::kOpenFilePage);
        FieldProjects::OpenFileFrame* open = window->form().openFileFrame;
        ASSERT_TRUE(open->openButton->isEnabled());
        open->openButton->click();
        ASSERT_EQ(window->currentPage(), FieldCore::kOpenedMsrPage);
        button("openEditButton")->click();
        ASSERT_EQ(window->currentPage(), FieldCore::kEditPage);
    }
    // The Edit page's sketch button, the new sketch dialog answered with its outline.
    void captureSketch()
    {
        auto* capture = dynamic_cast<FieldCommands::CommandCaptureSketch*>(window->command("CommandCaptureSketch"));
        ASSERT_NE(capture, nullptr);
        capture->setDialogRunner([](Field::NewSketchDlg& dialog) {
            dialog.contoursProfilesRadioButton->click();
            dialog.on_okButton_clicked();
            return dialog.result() == QDialog::Accepted;
        });
        button("editCaptureSketchButton")->click();
    }
    void enterSketchPage()
    {
        button("editInfoButton")->click();
        ASSERT_EQ(window->currentPage(), FieldCore::kReportSketchPage);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    QAbstractButton* button(const char* name) const
    {
        return window->findChild<QAbstractButton*>(QLatin1StringView(name));
    }
    FieldDrawing::ReportSketchFrame& frame() const { return *window->form().reportSketchFrame; }
    FieldDrawing::SketchWidget& editor() const { return *frame().form().sketchWidget; }
    QTableWidget& table() const { return *frame().form().sketchTableWidget; }
    const Tqn::Sketch& firstSketch() const { return *window->measurement()->archiveSketches().elements.at(0).sketch; }
    void tap(Point2D at)
    {
        const QPointF p = editor().toWidget(at);
        const QPoint pixel(int(std::lround(p.x())), int(std::lround(p.y())));
        QTest::mousePress(&editor(), Qt::LeftButton, Qt::NoModifier, pixel);
        QTest::mouseRelease(&editor(), Qt::LeftButton, Qt::NoModifier, pixel);
    }
    // The horizontal dimension of the front edge, the text tapped beside it.
    void dimensionTheFrontEdge()
    {
        // A short tap on the toolbar's dimension button starts the menu's current tool, the
        // horizontal one; a tool stays on after its dimension.
        QPushButton* horizontal = frame().dimPopupMenu()->form().horButton;
        if (!horizontal->isChecked())
            QTest::mouseClick(qobject_cast<QWidget*>(button("sketchDimButton")), Qt::LeftButton);
        ASSERT_TRUE(horizontal->isChecked()) << "the tool starts";
        tap({ 0.0, 0.0 });
        tap({ kEdge, 0.0 });
        tap(kBesideTheEdge);
    }
    // A short tap on the dimension button while its tool is on.
    void switchTheDimensionToolOff()
    {
        QTest::mouseClick(qobject_cast<QWidget*>(button("sketchDimButton")), Qt::LeftButton);
        ASSERT_FALSE(frame().dimPopupMenu()->form().horButton->isChecked()) << "the dimension tool is off";
        ASSERT_FALSE(button("sketchDimButton")->isChecked());
        ASSERT_EQ(typeid(editor().state()), typeid(FieldDrawing::SketchWidget::State));
    }

public:
    // The edits of the page's tools, as the templater makes them.
    void dimensionFrontEdge()
    {
        dimensionTheFrontEdge();
        switchTheDimensionToolOff();
    }
    void writeAText()
    {
        editor().m_textEntry
            = [](const QString&, const QString&) { return std::optional<QString>(QStringLiteral("Seam here")); };
        frame().textPopupMenu()->form().textButton->click();
        tap({ kEdge / 2.0, kDepth / 2.0 });
        editor().m_textEntry = {};
    }
    void drawAStroke()
    {
        button("sktDrawButton")->click();
        const QPointF from = editor().toWidget({ 300.0, 300.0 });
        const QPointF to = editor().toWidget({ 900.0, 400.0 });
        QTest::mousePress(&editor(), Qt::LeftButton, Qt::NoModifier, from.toPoint());
        QTest::mouseMove(&editor(), ((from + to) / 2.0).toPoint());
        QTest::mouseRelease(&editor(), Qt::LeftButton, Qt::NoModifier, to.toPoint());
    }
    // The dimension of the front edge selected with the select tool, then the feature's buttons.
    void selectTheDimension()
    {
        button("sketchViewSelectButton")->click();
        tap(firstSketch().features.back()->as<Tqn::LinearDimension>()->textCenter());
    }
    void moveTheDimension()
    {
        selectTheDimension();
        frame().form().moveLeftButton->click();
    }
    void sizeTheDimension()
    {
        selectTheDimension();
        frame().form().sizeUpButton->click();
    }

protected:
    // The information configuration and its report: a page per sketch marked for the report.
    // A legend beside the sketch (its profiles, cutouts, materials and texts) with legend set.
    void storeReport(bool legend = false)
    {
        ASSERT_TRUE(QDir().mkpath(m_dir.filePath(QStringLiteral("settings/config"))));
        ASSERT_TRUE(QDir().mkpath(m_dir.filePath(QStringLiteral("settings/pdfDef"))));
        QSettings().setValue(QLatin1String(Field::Keys::kInfoConfiguration), QStringLiteral("Shop"));
        Tqn::InfoConfig config;
        config.setPdfTemplateName(u"Report");
        ASSERT_TRUE(config.storeFile(m_dir.filePath(QStringLiteral("settings/config/Shop.iconf"))));
        Tqn::PdfTemplate report;
        Tqn::PdfPage page(Tqn::PdfPage::Sketch);
        Tqn::PdfSketch drawing;
        drawing.setWidth(180);
        drawing.setHeight(120);
        if (legend)
            drawing.setLegendaAlign(1);
        page.items().add(drawing);
        report.pages().add(page);
        QString error;
        ASSERT_TRUE(report.storeFile(m_dir.filePath(QStringLiteral("settings/pdfDef/Report.pdfTmpl")), &error))
            << error.toStdString();
    }
    // Transfer > the project > all files > Transfer, onto the medium.
    void transferToTheMedium(const QString& medium)
    {
        button("fileTransferButton")->click();
        ASSERT_EQ(window->currentPage(), FieldCore::kTransferPage);
        auto* transfer = window->findChild<FieldTransfer::TransferFileFrame*>();
        ASSERT_NE(transfer, nullptr);
        transfer->chooseMedium = [medium] { return std::optional<QString>(medium); };
        // Without the device host the window leaves the listing to the test, with the device's
        // services unconnected.
        transfer->setServices(&m_services);
        transfer->init();
        ASSERT_EQ(transfer->projectList->count(), 1);
        transfer->projectList->item(0)->setSelected(true);
        transfer->fileSelectAllButton->click();
        transfer->transferButton->click();
    }

    size_t dimensionsOf(const Tqn::Sketch& sketch) const
    {
        size_t n = 0;
        for (const auto& f : sketch.features)
            n += f && f->as<Tqn::LinearDimension>() ? 1 : 0;
        return n;
    }

    QTemporaryDir m_dir;
    Tqn::Ipc::ServiceProxies m_services;
    ShellTest::SettingsSnapshot m_settings { "LastUsedProject", "LastUsedFile", "LastSketchIndex",
        "ExpDxfSketchTextSize", "InfoConfiguration" };
    QTranslator m_translator;
    QStringList boxes;
    std::deque<int> answers;
    std::unique_ptr<Tracelon8_3D> window;
};

TEST_F(SketchPage, ListsTheCapturedSketchShowsItAndItsToolsEditIt)
{
    storeTop();
    openOnTheEditPage();
    captureSketch();
    ASSERT_EQ(window->measurement()->archiveSketches().elements.size(), 1u);
    enterSketchPage();

    const QString shots = qEnvironmentVariable("TQN_SCREENSHOT_DIR");
    if (!shots.isEmpty())
        window->grab().save(shots + QStringLiteral("/sketch-page.png"));
    ASSERT_EQ(table().rowCount(), 1) << "the measurement's sketch is listed";
    ASSERT_NE(table().item(0, 0), nullptr);
    EXPECT_EQ(table().item(0, 0)->text(), QStringLiteral("1"));
    EXPECT_EQ(frame().selectedRow(), 0);
    EXPECT_FALSE(editor().sketch().contours.empty()) << "the selected sketch is shown";
    // The whole outline stands inside the editor.
    for (const Point2D corner : { Point2D { 0, 0 }, Point2D { kEdge, kDepth } })
        EXPECT_TRUE(editor().rect().contains(editor().toWidget(corner).toPoint()))
            << corner.x << "," << corner.y << " at " << editor().toWidget(corner).x() << ","
            << editor().toWidget(corner).y() << " in " << editor().width() << "x" << editor().height() << " box "
            << editor().sketchBox().box.xmin << "," << editor().sketchBox().box.ymin << " "
            << editor().sketchBox().box.xmax << "," << editor().sketchBox().box.ymax;
    EXPECT_FALSE(button("sketchUndoButton")->isEnabled());

    dimensionTheFrontEdge();
    ASSERT_EQ(dimensionsOf(firstSketch()), 1u) << "the tool edits the measurement's sketch";
    EXPECT_NEAR(firstSketch().features.back()->as<Tqn::LinearDimension>()->value(), kEdge, 1e-9);
    EXPECT_TRUE(window->measurement()->isModified());
    ASSERT_TRUE(button("sketchUndoButton")->isEnabled());
    button("sketchUndoButton")->click();
    EXPECT_EQ(dimensionsOf(firstSketch()), 0u);
    EXPECT_EQ(dimensionsOf(editor().sketch()), 0u) << "the editor shows what undo gave back";
    ASSERT_TRUE(button("sketchRedoButton")->isEnabled());
    button("sketchRedoButton")->click();
    EXPECT_EQ(dimensionsOf(firstSketch()), 1u);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
}

// Undo and redo of the shown sketch's own edits leave the view where the templater panned it:
// the sketch does not jump. Another sketch shown is fitted as ever.
TEST_F(SketchPage, UndoAndRedoKeepTheViewOfTheSketchShown)
{
    storeTop();
    openOnTheEditPage();
    captureSketch();
    captureSketch();
    enterSketchPage();
    dimensionFrontEdge();
    // Panned 40 px to the right and 25 px down with the pan tool.
    button("sketchViewPanButton")->click();
    const QPoint from(editor().width() / 2, editor().height() / 2);
    QTest::mousePress(&editor(), Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseMove(&editor(), from + QPoint(20, 12));
    QTest::mouseRelease(&editor(), Qt::LeftButton, Qt::NoModifier, from + QPoint(40, 25));
    const Tqn::Transformation2D panned = editor().viewTransform();
    const auto same = [](const Tqn::Transformation2D& a, const Tqn::Transformation2D& b) {
        return std::abs(a.m00 - b.m00) < 1e-9 && std::abs(a.m02 - b.m02) < 1e-9 && std::abs(a.m11 - b.m11) < 1e-9
            && std::abs(a.m12 - b.m12) < 1e-9;
    };
    button("sketchUndoButton")->click();
    ASSERT_EQ(dimensionsOf(firstSketch()), 0u);
    EXPECT_EQ(dimensionsOf(editor().sketch()), 0u) << "the editor shows what undo gave back";
    EXPECT_TRUE(same(editor().viewTransform(), panned)) << "undo moved the view";
    button("sketchRedoButton")->click();
    EXPECT_EQ(dimensionsOf(editor().sketch()), 1u);
    EXPECT_TRUE(same(editor().viewTransform(), panned)) << "redo moved the view";
    // The second sketch chosen in the list is fitted to the view.
    QTest::mouseClick(
        table().viewport(), Qt::LeftButton, Qt::NoModifier, table().visualItemRect(table().item(1, 0)).center());
    ASSERT_EQ(frame().selectedRow(), 1);
    EXPECT_FALSE(same(editor().viewTransform(), panned));
}

TEST_F(SketchPage, ADimensionToolSwitchedOffStartsAgainAtTheNextTap)
{
    storeTop();
    openOnTheEditPage();
    captureSketch();
    enterSketchPage();
    dimensionTheFrontEdge();
    switchTheDimensionToolOff();
    dimensionTheFrontEdge();
    EXPECT_EQ(dimensionsOf(firstSketch()), 2u);
}

// A tool of the page's toolbar, as the templater starts it: a button of the column, or an entry
// of its dimension or text menu; select and delete need a feature to act on.
struct ToolRow {
    const char* name;
    std::function<QAbstractButton*(Tracelon8_3D&)> button;
    bool needsAFeature;
};

void PrintTo(const ToolRow& row, std::ostream* out)
{
    *out << row.name;
}

class SketchPageTool : public SketchPage, public testing::WithParamInterface<ToolRow> { };

TEST_P(SketchPageTool, StartsOnTheShownSketch)
{
    const ToolRow& r = GetParam();
    storeTop();
    openOnTheEditPage();
    captureSketch();
    enterSketchPage();
    if (r.needsAFeature) {
        dimensionTheFrontEdge();
        switchTheDimensionToolOff();
    }
    ASSERT_EQ(typeid(editor().state()), typeid(FieldDrawing::SketchWidget::State)) << "no tool yet";
    QAbstractButton* tool = r.button(*window);
    ASSERT_NE(tool, nullptr);
    ASSERT_TRUE(tool->isEnabled());
    tool->click();
    EXPECT_TRUE(tool->isChecked());
    EXPECT_NE(typeid(editor().state()), typeid(FieldDrawing::SketchWidget::State)) << "the editor runs the tool";
}

QAbstractButton* windowButton(Tracelon8_3D& w, const char* name)
{
    return w.findChild<QAbstractButton*>(QLatin1StringView(name));
}

INSTANTIATE_TEST_SUITE_P(Rows, SketchPageTool,
    testing::Values(ToolRow { "Pan", [](Tracelon8_3D& w) { return windowButton(w, "sketchViewPanButton"); }, false },
        ToolRow { "Zoom", [](Tracelon8_3D& w) { return windowButton(w, "sketchViewZoomButton"); }, false },
        ToolRow { "Draw", [](Tracelon8_3D& w) { return windowButton(w, "sktDrawButton"); }, false },
        ToolRow { "Select", [](Tracelon8_3D& w) { return windowButton(w, "sketchViewSelectButton"); }, true },
        ToolRow { "Delete", [](Tracelon8_3D& w) { return windowButton(w, "sktDeleteButton"); }, true },
        ToolRow { "VerticalDimension",
            [](Tracelon8_3D& w) { return w.form().reportSketchFrame->dimPopupMenu()->form().verButton; }, false },
        ToolRow { "AlignedDimension",
            [](Tracelon8_3D& w) { return w.form().reportSketchFrame->dimPopupMenu()->form().alignedButton; }, false },
        ToolRow { "Radius",
            [](Tracelon8_3D& w) { return w.form().reportSketchFrame->dimPopupMenu()->form().radiusButton; }, false },
        ToolRow { "Angle",
            [](Tracelon8_3D& w) { return w.form().reportSketchFrame->dimPopupMenu()->form().angleButton; }, false },
        ToolRow { "Text",
            [](Tracelon8_3D& w) { return w.form().reportSketchFrame->textPopupMenu()->form().textButton; }, false }),
    [](const testing::TestParamInfo<ToolRow>& row) { return std::string(row.param.name); });

// How the templater leaves the Sketch page and comes back to it with the same measurement.
struct ReturnRow {
    const char* name;
    const char* leave;
    int leftFor;
    const char* back;
};

void PrintTo(const ReturnRow& row, std::ostream* out)
{
    *out << row.name;
}

class SketchPageReturn : public SketchPage, public testing::WithParamInterface<ReturnRow> { };

TEST_P(SketchPageReturn, KeepsTheUndoHistoryOfTheSameMeasurement)
{
    const ReturnRow& r = GetParam();
    storeTop();
    openOnTheEditPage();
    captureSketch();
    enterSketchPage();
    dimensionTheFrontEdge();
    ASSERT_EQ(dimensionsOf(firstSketch()), 1u);

    button(r.leave)->click();
    ASSERT_EQ(window->currentPage(), r.leftFor);
    button(r.back)->click();
    ASSERT_EQ(window->currentPage(), FieldCore::kReportSketchPage);
    EXPECT_EQ(table().rowCount(), 1);
    EXPECT_EQ(dimensionsOf(editor().sketch()), 1u);
    ASSERT_TRUE(button("sketchUndoButton")->isEnabled()) << "the history is kept";
    button("sketchUndoButton")->click();
    EXPECT_EQ(dimensionsOf(firstSketch()), 0u);
    EXPECT_TRUE(button("sketchRedoButton")->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Rows, SketchPageReturn,
    testing::Values(ReturnRow { "BackToTheEditPage", "sketchEditBackButton", FieldCore::kEditPage, "editInfoButton" },
        ReturnRow {
            "OnToTheInformationAndBack", "sketchEditContinueButton", FieldCore::kReportInfoPage, "sketchBackButton" }),
    [](const testing::TestParamInfo<ReturnRow>& row) { return std::string(row.param.name); });

TEST_F(SketchPage, SavedClosedAndOpenedAgainShowsTheEditedSketchWithAFreshHistory)
{
    storeTop();
    openOnTheEditPage();
    captureSketch();
    enterSketchPage();
    dimensionTheFrontEdge();
    // Saved from the page's save menu.
    Kit::PopupMenu* save = window->popupMenu("SaveSketchPopupMenu");
    ASSERT_NE(save, nullptr);
    save->findChild<QAbstractButton*>(QStringLiteral("saveButton"))->click();
    EXPECT_FALSE(window->measurement()->isModified());
    // A second dimension after the save, then Close: the Edit page's Close asks, Yes saves it.
    dimensionTheFrontEdge();
    ASSERT_EQ(dimensionsOf(firstSketch()), 2u);
    button("sketchEditCloseButton")->click();
    ASSERT_EQ(window->currentPage(), FieldCore::kEditPage);
    boxes.clear();
    answers = { int(Kit::MsgBox::Yes), int(Kit::MsgBox::Ok) };
    button("editCloseButton")->click();
    ASSERT_EQ(window->currentPage(), FieldCore::kSplashPage);
    EXPECT_EQ(window->measurement(), nullptr);
    EXPECT_EQ(frame().measurement(), nullptr) << "the screen lets go of the closed measurement";
    EXPECT_TRUE(frame().history().empty());
    // The program's language changed in between: the screen rewrites its texts from nothing
    // that is gone.
    ASSERT_TRUE(Kit::TracelonApplication::installLanguage(m_translator, QStringLiteral("Greek")));
    QCoreApplication::processEvents();
    ASSERT_TRUE(Kit::TracelonApplication::installLanguage(m_translator, QString()));
    QCoreApplication::processEvents();

    openOnTheEditPage();
    enterSketchPage();
    ASSERT_EQ(table().rowCount(), 1);
    EXPECT_EQ(dimensionsOf(editor().sketch()), 2u) << "both dimensions were saved";
    EXPECT_FALSE(button("sketchUndoButton")->isEnabled()) << "another measurement starts a history of its own";
    EXPECT_FALSE(button("sketchRedoButton")->isEnabled());
    EXPECT_TRUE(frame().history().empty());
    auto stored = TqnSD::loadMsrDataModel(QFileInfo(path(QStringLiteral("new/Job/Top.tqn8"))));
    ASSERT_TRUE(stored.ok()) << stored.message().toStdString();
    ASSERT_EQ((*stored)->archiveSketches().elements.size(), 1u);
    EXPECT_EQ(dimensionsOf(*(*stored)->archiveSketches().elements[0].sketch), 2u);
}

// The Sketch page's text keyboard on the device's screen, with a window manager (openbox, on the
// test's display for the test alone) placing the windows: a text added with the text tool is
// typed on a keyboard that lies inside the screen and the program's window, every key apart and
// labelled, and the text typed on it is the sketch's.
class SketchPageOnADesktop : public SketchPage {
protected:
    void SetUp() override
    {
        TQN_NEEDS_X_SERVER("needs an X display (the display tests run under Xvfb)");
        const QString openbox = TqnTest::openboxProgram();
        TQN_DISPLAY_TEST_NEEDS(!openbox.isEmpty(),
            "openbox is not installed (Debian package openbox): no window manager to place the windows");
        ASSERT_TRUE(m_cache.isValid());
        m_windowManager = std::make_unique<TqnTest::WindowManager>(openbox, m_cache.path());
        ASSERT_TRUE(m_windowManager->started()) << "openbox did not start";
        ASSERT_TRUE(TqnTest::WindowManager::framesWindows()) << "openbox frames no window";
        SketchPage::SetUp();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get(), 20000));
    }
    void TearDown() override
    {
        SketchPage::TearDown();
        m_windowManager.reset();
    }
    // The device's screen: the screen, as far as the program's window covers it.
    QRect screenArea() const { return QGuiApplication::primaryScreen()->geometry() & window->frameGeometry(); }

    QTemporaryDir m_cache;
    std::unique_ptr<TqnTest::WindowManager> m_windowManager;
};

class SketchTextKeyboard : public SketchPageOnADesktop, public testing::WithParamInterface<const char*> { };

TEST_P(SketchTextKeyboard, FitsTheScreenWithEveryKeyLabelled)
{
    ASSERT_TRUE(Kit::TracelonApplication::installLanguage(m_translator, QLatin1String(GetParam())));
    QCoreApplication::processEvents();
    storeTop();
    openOnTheEditPage();
    captureSketch();
    enterSketchPage();
    QPushButton* text = frame().textPopupMenu()->form().textButton;
    text->click();
    ASSERT_TRUE(text->isChecked());
    bool shown = false;
    std::vector<std::string> faults;
    QTimer look;
    look.setInterval(10);
    QObject::connect(&look, &QTimer::timeout, [&] {
        Kit::KeyboardExtDlg* keyboard = Kit::KeyboardExtDlg::current();
        if (!keyboard || !keyboard->isVisible())
            return;
        look.stop();
        shown = QTest::qWaitForWindowExposed(keyboard, 20000);
        // Placed by the window manager: what it made of the place has reached the program.
        QCoreApplication::processEvents();
        faults = KitTest::panelFaults(*keyboard, screenArea());
        const QString shots = qEnvironmentVariable("TQN_SCREENSHOT_DIR");
        if (!shots.isEmpty())
            QGuiApplication::primaryScreen()->grabWindow(0).save(
                shots + QStringLiteral("/sketch-text-keyboard-") + QLatin1String(GetParam()) + QStringLiteral(".png"));
        for (const char* key : { "oneButton", "twoButton", "periodButton", "fiveButton" })
            QTest::mouseClick(keyboard->key(key), Qt::LeftButton);
        QTest::mouseClick(keyboard->key("doneButton"), Qt::LeftButton);
    });
    look.start();
    tap({ kEdge / 2.0, kDepth / 2.0 });
    ASSERT_TRUE(shown) << "no keyboard came up";
    EXPECT_TRUE(faults.empty()) << KitTest::describe(faults);
    ASSERT_FALSE(firstSketch().features.empty()) << "no text was added";
    const Tqn::SketchText* added = firstSketch().features.back()->textData();
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->text, "12.5");
}

INSTANTIATE_TEST_SUITE_P(Languages, SketchTextKeyboard, testing::Values("English", "Greek", "Russian"),
    [](const testing::TestParamInfo<const char*>& row) { return std::string(row.param); });

// The other keyboards and keypads the field program opens, over its window at the device's
// size: each opened by a tap on a field of its kind at the window's lower right, where the least
// room is left, in each language (Russian shows the keyboards' extra letter keys).
struct PanelRow {
    const char* name;
    int inputKind; // of a line edit; -1: a text edit of several lines (its modal keyboard)
    std::function<QWidget*()> panel;
};

void PrintTo(const PanelRow& row, std::ostream* out)
{
    *out << row.name;
}

class FieldPanels : public SketchPageOnADesktop,
                    public testing::WithParamInterface<std::tuple<PanelRow, const char*>> { };

TEST_P(FieldPanels, FitTheScreenWithEveryKeyLabelled)
{
    const auto& [row, language] = GetParam();
    ASSERT_TRUE(Kit::TracelonApplication::installLanguage(m_translator, QLatin1String(language)));
    QCoreApplication::processEvents();
    QWidget* field = nullptr;
    if (row.inputKind >= 0) {
        auto* edit = new Kit::LineEdit(window.get());
        edit->m_inputKind = row.inputKind;
        edit->setText(QStringLiteral("12"));
        field = edit;
    }
    else {
        field = new Kit::TextEditModal(window.get());
    }
    field->setGeometry(window->width() - 260, window->height() - 60, 200, 40);
    field->show();
    bool shown = false;
    std::vector<std::string> faults;
    const auto look = [&](QWidget& panel) {
        shown = QTest::qWaitForWindowExposed(&panel, 20000);
        QCoreApplication::processEvents();
        faults = KitTest::panelFaults(panel, screenArea());
        const QString shots = qEnvironmentVariable("TQN_SCREENSHOT_DIR");
        if (!shots.isEmpty())
            QGuiApplication::primaryScreen()->grabWindow(0).save(shots + QStringLiteral("/field-panel-")
                + QLatin1String(row.name) + QLatin1Char('-') + QLatin1String(language) + QStringLiteral(".png"));
    };
    if (row.inputKind >= 0) {
        QTest::mouseClick(field, Qt::LeftButton);
        QWidget* panel = row.panel();
        ASSERT_NE(panel, nullptr);
        look(*panel);
        panel->hide();
    }
    else {
        // The keyboard of several lines runs its own loop until Done.
        QTimer wait;
        wait.setInterval(10);
        QObject::connect(&wait, &QTimer::timeout, [&] {
            Kit::KeyboardExtDlg* keyboard = Kit::KeyboardExtDlg::current();
            if (!keyboard || !keyboard->isVisible())
                return;
            wait.stop();
            look(*keyboard);
            QTest::mouseClick(keyboard->key("doneButton"), Qt::LeftButton);
        });
        wait.start();
        QTest::mouseClick(static_cast<Kit::TextEditModal*>(field)->viewport(), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return shown && !Kit::KeyboardExtDlg::current(); }, 20000));
    }
    ASSERT_TRUE(shown) << "no panel came up";
    EXPECT_TRUE(faults.empty()) << KitTest::describe(faults);
    delete field;
}

INSTANTIATE_TEST_SUITE_P(Panels, FieldPanels,
    testing::Combine(
        testing::Values(
            PanelRow { "KeypadWithTheMinus", 0, [] { return static_cast<QWidget*>(Kit::KeypadDlg::instance()); } },
            PanelRow { "KeypadWithTheExponent", 4, [] { return static_cast<QWidget*>(Kit::KeypadDlg::instance()); } },
            PanelRow { "LetterKeyboard", 6, [] { return static_cast<QWidget*>(Kit::KeyboardDlg::instance()); } },
            PanelRow {
                "LetterKeyboardWithTheSlash", 7, [] { return static_cast<QWidget*>(Kit::KeyboardDlg::instance()); } },
            PanelRow { "FullKeyboard", 8, [] { return static_cast<QWidget*>(Kit::KeyboardAllDlg::instance()); } },
            PanelRow { "KeyboardOfSeveralLines", -1, [] { return static_cast<QWidget*>(nullptr); } }),
        testing::Values("English", "Greek", "Russian")),
    [](const testing::TestParamInfo<std::tuple<PanelRow, const char*>>& row) {
        return std::string(std::get<0>(row.param).name) + "_" + std::get<1>(row.param);
    });

// The sketch's material chosen on the Sketch page (Material..., a material of the active library,
// "Apply to current sketch" or "Apply to all sketches" in its box), then one edit of each kind
// the page makes: the material stays with the sketch through the edit, its undo and its redo, in
// the page's label and in the measurement, is saved with it, and reaches the medium's copy of
// the measurement and the shop's pieces made of it. (A sketch DXF names no material.)
struct MaterialEditRow {
    const char* name;
    bool toAll;
    bool needsADimension; // to select and move or size
    std::function<void(SketchPage&)> edit;
};

void PrintTo(const MaterialEditRow& row, std::ostream* out)
{
    *out << row.name;
}

class SketchMaterial : public SketchPage, public testing::WithParamInterface<MaterialEditRow> {
protected:
    void TearDown() override
    {
        Tqn::Library::replaceActiveLibrary(QString(), QString(), {});
        SketchPage::TearDown();
    }
    // A library whose materials table holds one material, made the active library.
    void useMaterialLibrary()
    {
        const QString file = m_dir.filePath(QStringLiteral("settings/Stone.tqnctlib"));
        ASSERT_TRUE(QDir().mkpath(QFileInfo(file).absolutePath()));
        {
            std::unique_ptr<Tqn::SqlConnection> c = Tqn::openSqliteDatabase(file);
            Tqn::DatabaseInfoTable info(*c, QStringLiteral("metaData"), 2, 2);
            info.writeVersions();
            Tqn::PropertyTable materials(*c, QStringLiteral("materials"), QStringLiteral("materialFields"));
            ASSERT_TRUE(materials.setFields({ Tqn::PropertyInfo { "", 1, Tqn::PropertyType::Text } }));
            Tqn::RecordValues values;
            values.insert(QStringLiteral("id"), m_material.toByteArray());
            values.insert(QStringLiteral("_1"), QStringLiteral("Nero Assoluto"));
            ASSERT_TRUE(materials.insertRecord(values).isValid());
        }
        Tqn::Library::replaceActiveLibrary(file, QString(), {});
        ASSERT_TRUE(Tqn::Library::activeLibrary());
    }
    // Material..., the library's material chosen, and the apply box answered as the templater
    // answers it: a choice checked, OK.
    void chooseTheMaterial(bool toAll)
    {
        frame().m_materialChoice = [this] { return m_material; };
        QTimer answer;
        answer.setInterval(10);
        QObject::connect(&answer, &QTimer::timeout, [&] {
            auto* box = qobject_cast<FieldDrawing::ApplyToSketchDialog*>(QApplication::activeModalWidget());
            if (!box)
                return;
            answer.stop();
            (toAll ? box->m_allRadioButton : box->m_currentRadioButton)->click();
            box->m_okButton->click();
        });
        answer.start();
        frame().form().changeMaterialButton->click();
    }
    std::string label() const
    {
        return window->findChild<QLabel*>(QStringLiteral("sketchPromptLabel"))->text().toStdString();
    }
    static std::string materialOf(const Tqn::Sketch& sketch)
    {
        return sketch.material ? sketch.material->name : std::string("(none)");
    }

    Tqn::LibraryId m_material = [] {
        Tqn::LibraryId id;
        id.library.fill(0x3C);
        id.item = 7;
        return id;
    }();
};

TEST_P(SketchMaterial, StaysThroughEveryLaterEditItsUndoAndRedoAndReachesTheShop)
{
    const MaterialEditRow& row = GetParam();
    storeTop();
    storeReport(true);
    useMaterialLibrary();
    openOnTheEditPage();
    captureSketch();
    captureSketch();
    ASSERT_EQ(window->measurement()->archiveSketches().elements.size(), 2u);
    enterSketchPage();
    if (row.needsADimension) {
        dimensionTheFrontEdge();
        switchTheDimensionToolOff();
    }
    chooseTheMaterial(row.toAll);
    ASSERT_EQ(materialOf(firstSketch()), "Nero Assoluto");
    EXPECT_NE(label().find("Nero Assoluto"), std::string::npos) << label();
    const std::vector<Tqn::SketchList::Element>& sketches = window->measurement()->archiveSketches().elements;
    EXPECT_EQ(materialOf(*sketches[1].sketch), row.toAll ? "Nero Assoluto" : "(none)");

    const std::string before = Tqn::ModelExporter::sketchXmlText(firstSketch());
    row.edit(*this);
    ASSERT_NE(Tqn::ModelExporter::sketchXmlText(firstSketch()), before) << "the edit changed nothing";
    EXPECT_EQ(materialOf(firstSketch()), "Nero Assoluto") << "after the edit";
    EXPECT_EQ(materialOf(editor().sketch()), "Nero Assoluto");
    button("sketchUndoButton")->click();
    EXPECT_EQ(Tqn::ModelExporter::sketchXmlText(firstSketch()), before) << "undo gave the sketch back";
    EXPECT_EQ(materialOf(firstSketch()), "Nero Assoluto") << "after undo";
    EXPECT_NE(label().find("Nero Assoluto"), std::string::npos) << label();
    ASSERT_TRUE(button("sketchRedoButton")->isEnabled());
    button("sketchRedoButton")->click();
    EXPECT_NE(Tqn::ModelExporter::sketchXmlText(firstSketch()), before) << "redo gave the edit back";
    EXPECT_EQ(materialOf(firstSketch()), "Nero Assoluto") << "after redo";
    EXPECT_NE(label().find("Nero Assoluto"), std::string::npos) << label();

    // Saved, read back.
    window->popupMenu("SaveSketchPopupMenu")->findChild<QAbstractButton*>(QStringLiteral("saveButton"))->click();
    EXPECT_FALSE(window->measurement()->isModified());
    {
        auto stored = TqnSD::loadMsrDataModel(QFileInfo(path(QStringLiteral("new/Job/Top.tqn8"))));
        ASSERT_TRUE(stored.ok()) << stored.message().toStdString();
        const auto& read = (*stored)->archiveSketches().elements;
        ASSERT_EQ(read.size(), 2u);
        EXPECT_EQ(materialOf(*read[0].sketch), "Nero Assoluto");
        EXPECT_EQ(materialOf(*read[1].sketch), row.toAll ? "Nero Assoluto" : "(none)");
    }
    answers = { int(Kit::MsgBox::Yes), int(Kit::MsgBox::Ok) };
    button("sketchEditCloseButton")->click();
    button("editCloseButton")->click();
    ASSERT_EQ(window->currentPage(), FieldCore::kSplashPage);

    // Transferred: the medium's copy of the measurement holds the material, and the shop's pieces
    // made of that copy have it.
    const QString medium = m_dir.filePath(QStringLiteral("usb"));
    ASSERT_TRUE(QDir().mkpath(medium));
    transferToTheMedium(medium);
    const QString copy = medium + QStringLiteral("/Tracelon/Job/Top.tqn8");
    ASSERT_TRUE(QFileInfo::exists(copy)) << boxes.join(u'\n').toStdString();
    EXPECT_TRUE(QFileInfo::exists(medium + QStringLiteral("/Tracelon/Job/Top_1.dxf"))) << "the sketch's DXF";
    // The report's legend names the material, and a text written on the page as it reads.
    const TqnTest::CheckerResult report
        = TqnTest::runChecker({ "pdftotext", (medium + QStringLiteral("/Tracelon/Job/Top.pdf")).toStdString(), "-" });
    ASSERT_EQ(report.exitCode, 0) << report.output;
    EXPECT_NE(report.output.find("Nero Assoluto"), std::string::npos) << report.output;
    if (std::string_view(row.name) == "AText") {
        EXPECT_NE(report.output.find("Seam here"), std::string::npos) << report.output;
        EXPECT_EQ(report.output.find(": Seam here"), std::string::npos) << report.output;
    }
    QFile file(copy);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    DrawingModule::DrawingData shop;
    QStringList shown;
    DrawingModule::FileImportHooks hooks;
    hooks.showError = [&shown](const QString& message) { shown << message; };
    ASSERT_TRUE(DrawingModule::importFileContents(hooks, shop, QStringLiteral("Tracelon/Job/Top.tqn8"), file.readAll()))
        << shown.join(u'\n').toStdString();
    // The sketches are the shop's pieces, with their material (its price and slab go by it).
    ASSERT_EQ(shop.productionPieces->elements.size(), 2u);
    const auto pieceMaterial = [&shop](size_t piece) {
        const std::shared_ptr<Tqn::Material> material = DrawingModule::productionPieceMaterial(shop, piece);
        return material ? material->name : std::string("(none)");
    };
    EXPECT_EQ(pieceMaterial(0), "Nero Assoluto");
    EXPECT_EQ(pieceMaterial(1), row.toAll ? "Nero Assoluto" : "(none)");
}

INSTANTIATE_TEST_SUITE_P(Edits, SketchMaterial,
    testing::Values(MaterialEditRow { "ADimension", false, false, [](SketchPage& p) { p.dimensionFrontEdge(); } },
        MaterialEditRow { "AText", false, false, [](SketchPage& p) { p.writeAText(); } },
        MaterialEditRow { "AStroke", false, false, [](SketchPage& p) { p.drawAStroke(); } },
        MaterialEditRow { "AMove", false, true, [](SketchPage& p) { p.moveTheDimension(); } },
        MaterialEditRow { "ASize", false, true, [](SketchPage& p) { p.sizeTheDimension(); } },
        MaterialEditRow { "ADimensionAfterApplyToAll", true, false, [](SketchPage& p) { p.dimensionFrontEdge(); } },
        MaterialEditRow { "AStrokeAfterApplyToAll", true, false, [](SketchPage& p) { p.drawAStroke(); } }),
    [](const testing::TestParamInfo<MaterialEditRow>& row) { return std::string(row.param.name); });

// The heights of the words of a PDF as poppler reads them, in points, by word.
std::map<std::string, double> wordHeights(const QString& pdf)
{
    const TqnTest::CheckerResult read = TqnTest::runChecker({ "pdftotext", "-bbox", pdf.toStdString(), "-" });
    EXPECT_EQ(read.exitCode, 0) << read.output;
    std::map<std::string, double> heights;
    static const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([-0-9.]+)\" yMin=\"([-0-9.]+)\" xMax=\"([-0-9.]+)\" yMax=\"([-0-9.]+)\">([^<]*)</word>"));
    for (const QRegularExpressionMatch& m : word.globalMatch(QString::fromStdString(read.output)))
        heights[m.captured(5).toStdString()] = m.captured(4).toDouble() - m.captured(2).toDouble();
    return heights;
}

// The Text Size of the sketch DXF files in the transfer settings, and the label height it gives.
struct TextSizeRow {
    const char* name;
    double stored; // 0: not set
    double labelHeight;
};

void PrintTo(const TextSizeRow& row, std::ostream* out)
{
    *out << row.name;
}

class SketchLabel : public SketchPage, public testing::WithParamInterface<TextSizeRow> {
protected:
    // The kitchen top as the device keeps it after its sketch was captured: the outline, and
    // the word "Sink" written on it as high as the row's labels.
    void storeTopWithItsSketch(double textHeight)
    {
        auto m = MsrTest::newFieldModel();
        TqnSD::MsrLayer& layer = MsrTest::addPlanLayer(*m);
        MsrTest::addDrawnPoly(*m, layer,
            MsrTest::elems(MsrTest::line(0, 0, kEdge, 0), MsrTest::line(kEdge, 0, kEdge, kDepth),
                MsrTest::line(kEdge, kDepth, 0, kDepth), MsrTest::line(0, kDepth, 0, 0)));
        auto sketch = std::make_shared<Tqn::Sketch>();
        const Point2D corners[] = { { 0, 0 }, { kEdge, 0 }, { kEdge, kDepth }, { 0, kDepth } };
        sketch->addContour("outline", Tqn::CompositeCurve2D::polyline(corners, true));
        Tqn::SketchText sink;
        sink.position = { 900.0, 300.0 };
        sink.size = { 600.0, textHeight };
        sink.alignment = Qt::AlignCenter;
        sink.text = "Sink";
        sketch->features.push_back(std::make_shared<Tqn::SketchFeature>(sink));
        m->archiveSketches().add(sketch, "Top").flags = Tqn::SketchList::Element::Export
            | Tqn::SketchList::Element::PdfPage | Tqn::SketchList::Element::ExplodedView;
        m->setProject(u"Job");
        m->setName(u"Top");
        MsrTest::settle(*m);
        const QString file = path(QStringLiteral("new/Job/Top.tqn8"));
        ASSERT_TRUE(QDir().mkpath(QFileInfo(file).absolutePath()));
        ASSERT_TRUE(TqnSD::storeMsrDataModel(*m, file).ok());
    }
};

TEST_P(SketchLabel, BesideALongEdgeIsAsHighAsTheTextsOfTheSketchInTheEditorTheDxfAndTheReport)
{
    const TextSizeRow& r = GetParam();
    // The number formats the start-up sets for a device in millimetres: the dimensions' own
    // formatter too, which a window of an earlier test may have left in inches.
    const Tqn::ValueFormatterScope millimetres(Tqn::ValueFormatter(1, 0, "EUR"));
    const Tqn::ValueFormatter dimensionsBefore = Tqn::dimensionFormatter();
    const auto restoreDimensions = qScopeGuard([&] { Tqn::setDimensionFormatter(dimensionsBefore); });
    Tqn::setCurrentUnitIndex(0);
    Tqn::setDimensionFormatter(Tqn::ValueFormatter::current());
    if (r.stored > 0.0) {
        QSettings settings;
        Tqn::SketchDxfExportOptions options = Tqn::SketchDxfExportOptions::plainDefaults();
        options.load(settings);
        options.textSize = r.stored;
        options.store(settings);
    }
    storeTopWithItsSketch(r.labelHeight);
    storeReport();
    openOnTheEditPage();
    enterSketchPage();
    dimensionTheFrontEdge();
    ASSERT_EQ(dimensionsOf(firstSketch()), 1u);
    const auto* dimension = firstSketch().features.back()->as<Tqn::LinearDimension>();
    ASSERT_NE(dimension, nullptr);
    EXPECT_EQ(dimension->text(), "2400.0");
    // In the sketch: as high as the texts, as wide as its text, on the line tapped.
    EXPECT_NEAR(dimension->size.y, r.labelHeight, 1e-9);
    EXPECT_GT(dimension->size.x, r.labelHeight);
    EXPECT_LT(dimension->size.x, 5.0 * r.labelHeight);
    const double pixel = 1.0 / editor().scale();
    EXPECT_NEAR(dimension->textCenter().y, kBesideTheEdge.y, pixel);
    EXPECT_NEAR(dimension->textCenter().x, kBesideTheEdge.x, pixel);
    answers = { int(Kit::MsgBox::Yes), int(Kit::MsgBox::Ok) };
    button("sketchEditCloseButton")->click();
    button("editCloseButton")->click();
    ASSERT_EQ(window->currentPage(), FieldCore::kSplashPage);

    const QString medium = m_dir.filePath(QStringLiteral("usb"));
    ASSERT_TRUE(QDir().mkpath(medium));
    transferToTheMedium(medium);
    // The sketch DXF: the label's text at the Text Size, and arrows that fit such a label (half
    // its height, slanted by 15 degrees).
    const QString dxf = medium + QStringLiteral("/Tracelon/Job/Top_Top.dxf");
    ASSERT_TRUE(QFileInfo::exists(dxf)) << boxes.join(u'\n').toStdString();
    const QJsonObject expected { { QStringLiteral("layer"), QStringLiteral("Dimensions") },
        { QStringLiteral("text"), QStringLiteral("2400.0") }, { QStringLiteral("height"), r.labelHeight },
        { QStringLiteral("shortestArrow"), 0.5 * r.labelHeight },
        { QStringLiteral("longestArrow"), 0.52 * r.labelHeight } };
    const std::string checker = (TqnTest::sourceRoot() / "field/shell/tests/sketch_label_dxf.py").string();
    const TqnTest::CheckerResult run = TqnTest::runChecker(
        { TqnTest::systemPython(), checker, dxf.toStdString() }, QJsonDocument(expected).toJson().toStdString());
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // The report: the dimension's text as high as the word written at the same height.
    const std::map<std::string, double> heights = wordHeights(medium + QStringLiteral("/Tracelon/Job/Top.pdf"));
    ASSERT_TRUE(heights.count("Sink")) << "the report's sketch page";
    ASSERT_TRUE(heights.count("2400.0")) << "the report's sketch page";
    EXPECT_NEAR(heights.at("2400.0"), heights.at("Sink"), 0.1 * heights.at("Sink"));
}

INSTANTIATE_TEST_SUITE_P(Rows, SketchLabel,
    testing::Values(TextSizeRow { "DefaultTextSize", 0.0, 30.0 }, TextSizeRow { "TextSizeOf40", 40.0, 40.0 }),
    [](const testing::TestParamInfo<TextSizeRow>& row) { return std::string(row.param.name); });

// The Sketch page at the device's screen size as the templater meets it in each language.
struct TextsRow {
    const char* name;
    const char* language;
    bool withSketch;
    // What the templater does on the page before it is looked at.
    std::function<void(Tracelon8_3D&)> then;
    // The English source of the prompt that the page then shows, in its translation context.
    const char* promptContext = nullptr;
    const char* prompt = nullptr;
};

void PrintTo(const TextsRow& row, std::ostream* out)
{
    *out << row.name << " in " << row.language;
}

// The header sections of a table whose labels are wider or taller than the section.
std::vector<KitTest::CutText> cutHeaderTexts(const QTableWidget& table)
{
    std::vector<KitTest::CutText> cut;
    const QHeaderView& header = *table.horizontalHeader();
    for (int c = 0; c < table.columnCount(); ++c) {
        const QTableWidgetItem* item = table.horizontalHeaderItem(c);
        const QString text = item ? item->text() : QString();
        if (text.isEmpty())
            continue;
        // A section is painted in its title's own font where it has one.
        const QVariant own = item->data(Qt::FontRole);
        const QFontMetrics metrics(own.isValid() ? own.value<QFont>().resolve(header.font()) : header.font());
        const QStringList lines = text.split(QLatin1Char('\n'));
        int widest = 0;
        for (const QString& line : lines)
            widest = std::max(widest, metrics.horizontalAdvance(line));
        // The style's margins on either side of a section's text.
        const int room = header.sectionSize(c) - 2 * header.style()->pixelMetric(QStyle::PM_HeaderMargin);
        if (widest > room)
            cut.push_back({ "header " + std::to_string(c), text.toStdString(), widest, room });
        const int height = int(lines.size()) * metrics.lineSpacing();
        if (height > header.height())
            cut.push_back({ "header " + std::to_string(c) + " (height)", text.toStdString(), height, header.height() });
    }
    return cut;
}

class SketchPageTexts : public SketchPage, public testing::WithParamInterface<TextsRow> {
protected:
    void TearDown() override
    {
        SketchPage::TearDown();
        QApplication::setFont(m_font);
    }
    QFont m_font = QApplication::font();
};

TEST_P(SketchPageTexts, AreWholeAt800x600)
{
    const TextsRow& r = GetParam();
    ASSERT_TRUE(Kit::TracelonApplication::installLanguage(m_translator, QLatin1String(r.language)));
    QCoreApplication::processEvents();
    storeTop();
    openOnTheEditPage();
    if (r.withSketch)
        captureSketch();
    enterSketchPage();
    if (r.then)
        r.then(*window);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    const QString shots = qEnvironmentVariable("TQN_SCREENSHOT_DIR");
    if (!shots.isEmpty())
        window->grab().save(shots + QStringLiteral("/sketch-") + QLatin1String(r.name) + QLatin1Char('-')
            + QLatin1String(r.language) + QStringLiteral(".png"));
    const FieldShell::Tracelon8_3DForm& f = window->form();
    for (const QWidget* part : { f.mainStack->currentWidget(), f.menuStack->currentWidget() }) {
        std::vector<KitTest::CutText> cut = KitTest::cutTexts(*part);
        EXPECT_TRUE(cut.empty()) << part->objectName().toStdString() << ":\n" << KitTest::describe(cut);
    }
    if (table().isVisible()) {
        const std::vector<KitTest::CutText> cut = cutHeaderTexts(table());
        EXPECT_TRUE(cut.empty()) << KitTest::describe(cut);
    }
    if (r.prompt) {
        const QString shown = window->findChild<QLabel*>(QStringLiteral("sketchPromptLabel"))->text();
        EXPECT_EQ(shown, QCoreApplication::translate(r.promptContext, r.prompt));
        if (std::string_view(r.language) != "English") {
            EXPECT_NE(shown, QString::fromUtf8(r.prompt)) << "the prompt is not translated";
        }
    }
}

void showTheExplodedView(Tracelon8_3D& w)
{
    w.form().reportSketchFrame->form().tabWidget->setCurrentIndex(FieldDrawing::ReportSketchFrame::kExplodedViewTab);
}

void startTheDimensionTool(Tracelon8_3D& w)
{
    QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("sketchDimButton")), Qt::LeftButton);
}

std::vector<TextsRow> textsRows()
{
    std::vector<TextsRow> rows;
    for (const char* language : { "Russian", "Greek", "English" }) {
        rows.push_back({ "Sketches", language, true, {} });
        rows.push_back({ "NoSketches", language, false, {} });
        rows.push_back(
            { "DimensionTool", language, true, startTheDimensionTool, "AddDimensionState", "Select the first point." });
        rows.push_back({ "ExplodedView", language, true, showTheExplodedView });
        rows.push_back({ "NoSketchesInTheExplodedView", language, false, showTheExplodedView });
    }
    return rows;
}

INSTANTIATE_TEST_SUITE_P(Pages, SketchPageTexts, testing::ValuesIn(textsRows()),
    [](const testing::TestParamInfo<TextsRow>& row) { return std::string(row.param.name) + "_" + row.param.language; });

} // namespace sketch_page_test
} // namespace
