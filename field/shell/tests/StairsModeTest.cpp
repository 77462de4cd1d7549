// The stairs mode in the window: the result screen inside the stairs frame, Finish and Report
// running the limits check, the parameter changes, the margins check and the build in this order,
// the treads model saved beside the measurement and edited after Finish (also through a save of
// the stairs settings), the limits, margins and replace questions as real boxes, and the settings
// applied to the stairs page; the measured going taken staying the staircase's on every way back,
// and treads edited and saved built over only after the question.

#include "shell/Startup.h"
#include "shell/Tracelon8_3D.h"

#include "modes/tests/StairsFixtures.h"

#include "core/DeviceFolders.h"
#include "core/PageFrames.h"
#include "core/PageId.h"
#include "core/ProcessState.h"
#include "kit/LineEdit.h"
#include "kit/tests/KitTestSupport.h"
#include "library/FieldKeys.h"
#include "measurement/MsrAttrDef.h"
#include "measurement/MsrAttrList.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrEdit.h"
#include "measurement/MsrFile.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrOutputTable.h"
#include "measurement/MsrPoly.h"
#include "modes/stairs/StairsFrame.h"
#include "modes/stairs/StairsParameters.h"
#include "projects/MeasurementSaving.h"
#include "report/PdfGenerator.h"
#include "report/PdfTemplate.h"
#include "report/PdfTemplateXml.h"
#include "report/ReportDataItem.h"
#include "settings/SetupFrame.h"
#include "settings/StairsSettingsWidget.h"
#include "sketch/CompositeCurve2D.h"
#include "sketch/Sketch.h"
#include "testsupport/TestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>

namespace {
namespace stairs_mode_test {

using FieldShell::Tracelon8_3D;

// The window with the stairs mode, its device folders in a folder of the test's own and the
// stairs settings as a fresh device has them; every box recorded and answered by answer().
class StairsWindow : public testing::Test {
protected:
    void SetUp() override
    {
        // Only the stairs settings: the suite keeps the agreement from being asked.
        QSettings().remove(QStringLiteral("StairsParameters"));
        ASSERT_TRUE(m_dir.isValid());
        FieldCore::setDeviceBaseFolders({ [this] { return m_dir.filePath(QStringLiteral("projects")); },
            [this] { return m_dir.filePath(QStringLiteral("settings")); } });
        FieldShell::addStairsModeEntries(m_window);
    }
    void TearDown() override
    {
        // Only the stairs settings: the suite keeps the agreement from being asked.
        QSettings().remove(QStringLiteral("StairsParameters"));
        FieldCore::resetProcessState();
    }

    // The answer to a box: m_answer unless the test answers otherwise.
    virtual int answer(Kit::MsgBox&) { return m_answer; }

    FieldModes::StairsFrame* frame() { return m_window.form().stairsFrame->findChild<FieldModes::StairsFrame*>(); }
    void click(const char* name)
    {
        auto* b = m_window.findChild<QAbstractButton*>(QLatin1String(name));
        ASSERT_NE(b, nullptr) << name;
        b->setEnabled(true);
        b->click();
    }
    QString stairsFile() const { return m_dir.filePath(QStringLiteral("projects/new/Villa/Hall.tqn8")); }
    QString companion() const { return m_dir.filePath(QStringLiteral("projects/new/Villa/Hall_treads.tqn8")); }
    void settle()
    {
        ASSERT_TRUE(QTest::qWaitFor([this] { return !frame()->solution().marginsPending(); }));
    }
    static void type(Kit::LineEdit* edit, const QString& text)
    {
        ASSERT_NE(edit, nullptr);
        edit->setText(text);
        emit edit->editingFinished();
    }
    // The stairs file as the open page reads it.
    static std::unique_ptr<TqnSD::MsrDataModel> reopen(const QString& path)
    {
        auto loaded = TqnSD::loadMsrDataModel(QFileInfo(path), TqnSD::kMsrNameFromFile | TqnSD::kMsrProjectFromFolder);
        EXPECT_TRUE(loaded.ok()) << path.toStdString() << ": " << loaded.message().toStdString();
        if (!loaded.ok())
            return nullptr;
        std::unique_ptr<TqnSD::MsrDataModel> model = std::move(loaded).value();
        model->clearModified();
        return model;
    }
    static QByteArray bytes(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    std::string boxTexts() const
    {
        std::string all;
        for (const KitTest::BoxRecorder::Seen& box : m_boxes.boxes)
            all += (box.title + QLatin1Char('|') + box.text + QLatin1Char('\n')).toStdString();
        return all;
    }

    QTemporaryDir m_dir;
    int m_answer = 0;
    KitTest::BoxRecorder m_boxes { [this](Kit::MsgBox& box) { return answer(box); } };
    Tracelon8_3D m_window { nullptr, nullptr };
};

class StairsMode : public StairsWindow {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(StairsWindow::SetUp());
        StairsTest::Staircase s;
        s.steps = 4;
        // Designed with the going measured: the risers stand clear of the concrete.
        frame()->parameters()[FieldModes::StairsParameters::Going].setValue(s.going);
        auto model = StairsTest::buildStaircase(s);
        model->setName(u"Hall");
        model->setProject(u"Villa");
        // Measured and saved where the program keeps it: in the project's folder under "new".
        ASSERT_TRUE(QDir().mkpath(QFileInfo(stairsFile()).path()));
        ASSERT_TRUE(TqnSD::storeMsrDataModelFile(*model, stairsFile()).ok());
        m_window.setMeasurement(std::move(model));
    }
};

TEST_F(StairsMode, TheWindowHoldsTheResultScreenAndEveryStairsEntry)
{
    ASSERT_NE(frame(), nullptr);
    const FieldShell::SpecialModeEntries& e = m_window.specialModes();
    EXPECT_TRUE(e.fitStairs && e.fittedStairs && e.exchangeStairsModels && e.checkParameterLimits
        && e.storeStepAttributes && e.buildTreadsAndRisers && e.generateStepSketches && e.writeFittingReport
        && e.showStairsModelPage && e.showStairsCheckPage && e.stairsCheckTabShown && e.makeStairsState);
    ASSERT_TRUE(e.fitStairs(m_window, m_window.measurement())) << boxTexts();
    EXPECT_FALSE(frame()->pitchEdit->text().isEmpty());
    EXPECT_FALSE(e.stairsCheckTabShown(m_window));
    e.showStairsCheckPage(m_window);
    EXPECT_TRUE(e.stairsCheckTabShown(m_window));
}

TEST_F(StairsMode, FinishEditsTheTreadsModelSavedBesideTheMeasurement)
{
    const FieldShell::SpecialModeEntries& e = m_window.specialModes();
    TqnSD::MsrDataModel* measured = m_window.measurement();
    ASSERT_TRUE(e.fitStairs(m_window, measured));
    click("stairsFinishButton");
    EXPECT_TRUE(m_boxes.boxes.empty()) << (m_boxes.boxes.empty()
            ? std::string()
            : (m_boxes.boxes[0].title + QLatin1Char('|') + m_boxes.boxes[0].text).toStdString());
    ASSERT_NE(m_window.measurement(), nullptr);
    EXPECT_EQ(QString::fromUtf16(m_window.measurement()->name()), QStringLiteral("Hall_treads"));
    EXPECT_TRUE(QFileInfo::exists(companion()));
    // Handing over nothing gives nothing and keeps the measured staircase in the frame.
    EXPECT_EQ(e.exchangeStairsModels(m_window, nullptr), nullptr);
    // Settings saved while the treads are edited: fitted again on the measured staircase, then
    // the rebuilt (here reused) treads model is edited again.
    auto* finish = m_window.findChild<QAbstractButton*>(QStringLiteral("stairsFinishButton"));
    finish->setCheckable(true);
    finish->setChecked(true);
    m_window.applyStairsSettings();
    ASSERT_NE(m_window.measurement(), nullptr);
    EXPECT_EQ(QString::fromUtf16(m_window.measurement()->name()), QStringLiteral("Hall_treads"));
    EXPECT_TRUE(m_boxes.boxes.empty());
}

TEST_F(StairsMode, ReportLeavesSketchesAndOneTableAndAsksBeforeReplacingOthers)
{
    const FieldShell::SpecialModeEntries& e = m_window.specialModes();
    TqnSD::MsrDataModel* measured = m_window.measurement();
    measured->archiveSketches().add(std::make_shared<Tqn::Sketch>(), "Kitchen top");
    ASSERT_TRUE(e.fitStairs(m_window, measured));
    m_answer = Kit::MsgBox::No;
    click("stairsReportButton");
    ASSERT_EQ(m_boxes.boxes.size(), 1u);
    EXPECT_TRUE(m_boxes.boxes[0].text.contains(QStringLiteral("Kitchen top")));
    // No keeps the sketch and leaves the sketches out; the table is still written.
    ASSERT_EQ(m_window.measurement(), measured);
    ASSERT_EQ(measured->archiveSketches().elements.size(), 1u);
    ASSERT_EQ(measured->outputTables().count(), 1);
    EXPECT_TRUE(QFileInfo::exists(companion()));

    m_answer = Kit::MsgBox::Yes;
    ASSERT_TRUE(e.fitStairs(m_window, measured));
    click("stairsReportButton");
    // The fixture's risers are measured in two pieces: Tread 1..3, then Riser 1-1 .. Riser 4-2.
    const std::vector<Tqn::SketchList::Element>& sketches = measured->archiveSketches().elements;
    ASSERT_EQ(sketches.size(), 3u + 8u);
    EXPECT_EQ(sketches.front().name, "Tread 1");
    EXPECT_EQ(sketches.back().name, "Riser 4-2");
    EXPECT_EQ(measured->outputTables().count(), 1);
}

TEST_F(StairsMode, ABrokenLimitAsksCancelOrProceedAnyway)
{
    QSettings().setValue(QLatin1String(Field::Keys::kStairsMaxRise), 100.0);
    const FieldShell::SpecialModeEntries& e = m_window.specialModes();
    TqnSD::MsrDataModel* measured = m_window.measurement();
    ASSERT_TRUE(e.fitStairs(m_window, measured));
    m_answer = 0;
    click("stairsFinishButton");
    ASSERT_EQ(m_boxes.boxes.size(), 1u);
    EXPECT_EQ(m_boxes.boxes[0].title, QStringLiteral("Illegal dimensions"));
    EXPECT_EQ(m_boxes.boxes[0].buttons, (QStringList { QStringLiteral("Cancel"), QStringLiteral("Proceed anyway") }));
    // Cancel: nothing built, the measured staircase stays current.
    EXPECT_EQ(m_window.measurement(), measured);
    EXPECT_FALSE(QFileInfo::exists(companion()));

    m_answer = 1;
    click("stairsFinishButton");
    EXPECT_EQ(m_boxes.boxes.size(), 2u);
    EXPECT_EQ(QString::fromUtf16(m_window.measurement()->name()), QStringLiteral("Hall_treads"));
}

TEST_F(StairsMode, SettingsHideTheCheckPageWhenFittingIsOff)
{
    const FieldShell::SpecialModeEntries& e = m_window.specialModes();
    ASSERT_TRUE(e.fitStairs(m_window, m_window.measurement()));
    auto* checkButton = m_window.findChild<QAbstractButton*>(QStringLiteral("stairsCheckButton"));
    ASSERT_NE(checkButton, nullptr);
    checkButton->setChecked(true);
    e.showStairsCheckPage(m_window);
    QSettings().setValue(QLatin1String(Field::Keys::kStairsFitIdeal), false);
    m_window.applyStairsSettings();
    EXPECT_TRUE(checkButton->isHidden());
    EXPECT_FALSE(e.stairsCheckTabShown(m_window));
    EXPECT_TRUE(m_window.findChild<QAbstractButton*>(QStringLiteral("stairsModelButton"))->isChecked());
}

// The cell text of a check-table row: the edit where the value is typed, else the label.
QString cellText(QTableWidget* table, int row, int column)
{
    QWidget* cell = table->cellWidget(row, column);
    if (auto* edit = qobject_cast<Kit::LineEdit*>(cell))
        return edit->text();
    if (auto* label = qobject_cast<QLabel*>(cell))
        return label->text();
    return {};
}

struct ButtonRow {
    const char* name;
    const char* button;
};

void PrintTo(const ButtonRow& row, std::ostream* out)
{
    *out << row.name;
}

class TypedOnTheCheckPage : public StairsMode, public testing::WithParamInterface<ButtonRow> { };

TEST_P(TypedOnTheCheckPage, ReachTheStairsFile)
{
    const FieldShell::SpecialModeEntries& e = m_window.specialModes();
    ASSERT_TRUE(e.fitStairs(m_window, m_window.measurement()));
    e.showStairsCheckPage(m_window);
    settle();
    type(frame()->defaultRiseEdit, QStringLiteral("230"));
    settle();
    type(qobject_cast<Kit::LineEdit*>(frame()->verticalQcTable->cellWidget(2, 1)), QStringLiteral("240"));
    settle();
    click(GetParam().button);
    EXPECT_TRUE(m_boxes.boxes.empty()) << boxTexts();
    const std::vector<double> typed { 230, 230, 240, 230 };
    std::vector<double> built;
    for (const FieldModes::StairsStep& step : frame()->solution().steps)
        built.push_back(step.rise);
    ASSERT_EQ(built, typed);

    // The next day, with the device's defaults elsewhere, the file gives the stone's values.
    QSettings().setValue(QLatin1String(Field::Keys::kStairsRise), 215.0);
    std::unique_ptr<TqnSD::MsrDataModel> stored = reopen(stairsFile());
    ASSERT_NE(stored, nullptr);
    std::vector<double> rises;
    FieldModes::readDoubleList(*stored, u"stepRise", rises);
    EXPECT_EQ(rises, typed);
    FieldModes::StairsFrame again;
    ASSERT_TRUE(again.fitStairs(stored.get()));
    again.showCheckPage();
    ASSERT_TRUE(QTest::qWaitFor([&again] { return !again.solution().marginsPending(); }));
    EXPECT_EQ(again.defaultRiseEdit->text(), QStringLiteral("230"));
    QStringList cells;
    for (int row = 0; row < again.verticalQcTable->rowCount(); ++row)
        cells << cellText(again.verticalQcTable, row, 1);
    EXPECT_EQ(cells, (QStringList { "230", "230", "240", "230" }));
}

INSTANTIATE_TEST_SUITE_P(Buttons, TypedOnTheCheckPage,
    testing::Values(ButtonRow { "Finish", "stairsFinishButton" }, ButtonRow { "Report", "stairsReportButton" }),
    [](const testing::TestParamInfo<ButtonRow>& row) { return std::string(row.param.name); });

// A staircase measured 280 deep, the rises typed so that the treads lie right, the going left at
// its default of 220: the risers would stand inside the concrete. Finish and Report ask first,
// naming the steps and their margins; Cancel keeps the check page and builds nothing; the
// measured going taken, no margin is negative and the stone is built with it.
class StoneInsideTheConcrete : public StairsMode, public testing::WithParamInterface<ButtonRow> { };

TEST_P(StoneInsideTheConcrete, IsAskedForFirstAndTheMeasuredGoingTakesItOut)
{
    StairsTest::Staircase s;
    s.steps = 3;
    s.going = 280.0;
    auto model = StairsTest::buildStaircase(s);
    model->setName(u"Flight");
    model->setProject(u"Villa");
    const QString file = m_dir.filePath(QStringLiteral("projects/new/Villa/Flight.tqn8"));
    ASSERT_TRUE(TqnSD::storeMsrDataModelFile(*model, file).ok());
    m_window.setMeasurement(std::move(model));
    frame()->parameters()[FieldModes::StairsParameters::Going].setValue(220.0);
    const FieldShell::SpecialModeEntries& e = m_window.specialModes();
    TqnSD::MsrDataModel* measured = m_window.measurement();
    ASSERT_TRUE(e.fitStairs(m_window, measured));
    m_window.showPage(FieldCore::kStairsPage, true);
    click("stairsCheckButton");
    ASSERT_TRUE(e.stairsCheckTabShown(m_window));
    settle();
    // The rises as measured, the first with the tread and its margin above the floor.
    type(frame()->defaultRiseEdit, QStringLiteral("180"));
    settle();
    type(qobject_cast<Kit::LineEdit*>(frame()->verticalQcTable->cellWidget(0, 1)), QStringLiteral("212.5"));
    settle();
    ASSERT_TRUE(m_boxes.boxes.empty()) << boxTexts();

    m_answer = 0;
    click(GetParam().button);
    ASSERT_EQ(m_boxes.boxes.size(), 1u) << boxTexts();
    const KitTest::BoxRecorder::Seen& asked = m_boxes.boxes[0];
    EXPECT_EQ(asked.title, QStringLiteral("Stone inside the concrete"));
    EXPECT_EQ(asked.buttons,
        (QStringList {
            QStringLiteral("Cancel"), QStringLiteral("Use measured going"), QStringLiteral("Proceed anyway") }));
    // Three steps 280 deep on a going of 220: the risers of the two lower steps stand 100 and 40
    // inside the concrete, the top one and every tread clear of it. The question names those two
    // as the check page shows them, and no other step.
    const std::vector<FieldModes::StairsStep>& steps = frame()->solution().steps;
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_NEAR(steps[0].riserMargin, -100.0, 0.05);
    EXPECT_NEAR(steps[1].riserMargin, -40.0, 0.05);
    EXPECT_GE(steps[2].riserMargin, 0.0);
    for (std::size_t i = 0; i < steps.size(); ++i)
        EXPECT_GE(steps[i].treadMargin, 0.0) << "tread of step " << i + 1;
    EXPECT_EQ(asked.text.toStdString(),
        "The stone lies inside the concrete where a glue margin is negative:\n"
        "Step 1: riser glue margin -100\n"
        "Step 2: riser glue margin -40\n\n"
        "The going is 220, the going measured along the fitting line 280.");
    // Cancel: the check page stays, nothing built, the staircase as it was.
    EXPECT_EQ(m_window.currentPage(), FieldCore::kStairsPage);
    EXPECT_TRUE(e.stairsCheckTabShown(m_window));
    EXPECT_TRUE(m_window.findChild<QAbstractButton*>(QStringLiteral("stairsCheckButton"))->isChecked());
    EXPECT_EQ(m_window.measurement(), measured);
    EXPECT_DOUBLE_EQ(frame()->parameters().value(FieldModes::StairsParameters::Going), 220.0);
    EXPECT_FALSE(QFileInfo::exists(m_dir.filePath(QStringLiteral("projects/new/Villa/Flight_treads.tqn8"))));

    m_answer = 1;
    click(GetParam().button);
    EXPECT_EQ(m_boxes.boxes.size(), 2u) << boxTexts();
    EXPECT_DOUBLE_EQ(frame()->parameters().value(FieldModes::StairsParameters::Going), 280.0);
    EXPECT_EQ(frame()->defaultGoingEdit->text(), QStringLiteral("280"));
    EXPECT_TRUE(frame()->solution().negativeMargins().isEmpty())
        << frame()->solution().negativeMargins().join(u'\n').toStdString();
    for (const FieldModes::StairsStep& step : frame()->solution().steps) {
        EXPECT_GE(step.riserMargin, 0.0);
        EXPECT_GE(step.treadMargin, 0.0);
    }
    EXPECT_TRUE(QFileInfo::exists(m_dir.filePath(QStringLiteral("projects/new/Villa/Flight_treads.tqn8"))));
    EXPECT_NE(m_window.currentPage(), FieldCore::kStairsPage);
    // The going the stone has is the stairs file's.
    std::unique_ptr<TqnSD::MsrDataModel> stored = reopen(file);
    ASSERT_NE(stored, nullptr);
    std::vector<double> goings;
    FieldModes::readDoubleList(*stored, u"stepGoing", goings);
    EXPECT_EQ(goings, (std::vector<double> { 280, 280, 280 }));
}

INSTANTIATE_TEST_SUITE_P(Buttons, StoneInsideTheConcrete,
    testing::Values(ButtonRow { "Finish", "stairsFinishButton" }, ButtonRow { "Report", "stairsReportButton" }),
    [](const testing::TestParamInfo<ButtonRow>& row) { return std::string(row.param.name); });

// The treads edited after Finish, then the stairs settings saved with the wrench: edits the
// settings leave valid stay; settings that need the treads built again ask first, No keeps the
// edited treads on the edit page and Yes builds them again.
struct SettingsRow {
    const char* name;
    std::function<void(Field::StairsSettingsWidget&)> change;
    int answer;
    bool asks;
    bool kept;
};

void PrintTo(const SettingsRow& row, std::ostream* out)
{
    *out << row.name;
}

class SettingsAfterFinish : public StairsMode, public testing::WithParamInterface<SettingsRow> { };

TEST_P(SettingsAfterFinish, KeepTheEditedTreadsOrAskFirst)
{
    const SettingsRow& row = GetParam();
    const FieldShell::SpecialModeEntries& e = m_window.specialModes();
    ASSERT_TRUE(e.fitStairs(m_window, m_window.measurement()));
    m_window.showPage(FieldCore::kStairsPage, true);
    click("stairsFinishButton");
    ASSERT_EQ(m_window.currentPage(), FieldCore::kEditPage) << boxTexts();
    TqnSD::MsrDataModel* treads = m_window.measurement();
    ASSERT_EQ(QString::fromUtf16(treads->name()), QStringLiteral("Hall_treads"));
    // The edit: a tread taken away.
    TqnSD::MsrLayer* tread = treads->findLayer(u"Tread 2");
    ASSERT_NE(tread, nullptr);
    ASSERT_TRUE(treads->removeLayer(tread->indexInList()));
    treads->markChanged();

    click("mainSettingsButton");
    ASSERT_EQ(m_window.currentPage(), FieldCore::kSetupPage);
    Field::SetupFrame* setup = m_window.form().setupFrame;
    setup->showPage(Field::kStairsSettings);
    auto* settings = dynamic_cast<Field::StairsSettingsWidget*>(setup->settingsWidget(Field::kStairsSettings));
    ASSERT_NE(settings, nullptr);
    row.change(*settings);
    ASSERT_TRUE(settings->isModified());
    m_answer = row.answer;
    setup->okButton->click();

    EXPECT_EQ(m_boxes.boxes.size(), row.asks ? 1u : 0u) << boxTexts();
    if (row.asks && !m_boxes.boxes.empty()) {
        EXPECT_EQ(m_boxes.boxes[0].title, QStringLiteral("Treads modified"));
    }
    EXPECT_EQ(m_window.currentPage(), FieldCore::kEditPage);
    ASSERT_NE(m_window.measurement(), nullptr);
    EXPECT_EQ(QString::fromUtf16(m_window.measurement()->name()), QStringLiteral("Hall_treads"));
    EXPECT_EQ(m_window.measurement() == treads, row.kept);
    EXPECT_EQ(m_window.measurement()->findLayer(u"Tread 2") == nullptr, row.kept);
    EXPECT_EQ(m_window.measurement()->isModified(), row.kept);
}

INSTANTIATE_TEST_SUITE_P(Changes, SettingsAfterFinish,
    testing::Values(SettingsRow { "ALimitTheTreadsDoNotDependOn",
                        [](Field::StairsSettingsWidget& page) {
                            page.limitEdit(0)->setText(QStringLiteral("150"));
                            emit page.limitEdit(0)->editingFinished();
                        },
                        0, false, true },
        SettingsRow { "RiserSketchesOffKeepingTheEdits",
            [](Field::StairsSettingsWidget& page) { page.riserSketchesCheckBox->setChecked(false); }, Kit::MsgBox::No,
            true, true },
        SettingsRow { "RiserSketchesOffBuildingAgain",
            [](Field::StairsSettingsWidget& page) { page.riserSketchesCheckBox->setChecked(false); }, Kit::MsgBox::Yes,
            true, false }),
    [](const testing::TestParamInfo<SettingsRow>& row) { return std::string(row.param.name); });

// The treads edited after Finish, then the edit page's Continue back to the stairs page: the
// staircase is the window's measurement again and the frame holds the edited treads, which
// Report, Finish and the settings take up as they are; where the staircase changed so that they
// must be built again, the question comes first and No keeps them. The treads file is not
// written over on the way, and the page's Close with Yes saves the treads as the user left them.
enum class AfterContinue { Report, Finish, Settings, ChangedThenFinish };

struct ContinueRow {
    const char* name;
    AfterContinue then;
    int answer;
    bool asks;
    bool kept;
};

void PrintTo(const ContinueRow& row, std::ostream* out)
{
    *out << row.name;
}

class ContinueAfterFinish : public StairsMode, public testing::WithParamInterface<ContinueRow> {
protected:
    // The page's Close, Yes to saving all that is changed.
    void closeWithYes()
    {
        m_answer = Kit::MsgBox::Yes;
        if (m_window.currentPage() == FieldCore::kReportSketchPage)
            click("sketchEditCloseButton");
        click(m_window.currentPage() == FieldCore::kEditPage ? "editCloseButton" : "stairsCloseButton");
        ASSERT_EQ(m_window.currentPage(), FieldCore::kSplashPage) << boxTexts();
    }
};

TEST_P(ContinueAfterFinish, KeepsTheEditedTreadsOrAsksFirst)
{
    const ContinueRow& row = GetParam();
    const FieldShell::SpecialModeEntries& e = m_window.specialModes();
    TqnSD::MsrDataModel* measured = m_window.measurement();
    ASSERT_TRUE(e.fitStairs(m_window, measured));
    m_window.showPage(FieldCore::kStairsPage, true);
    click("stairsFinishButton");
    ASSERT_EQ(m_window.currentPage(), FieldCore::kEditPage) << boxTexts();
    TqnSD::MsrDataModel* treads = m_window.measurement();
    ASSERT_EQ(QString::fromUtf16(treads->name()), QStringLiteral("Hall_treads"));
    const QByteArray built = bytes(companion());
    ASSERT_FALSE(built.isEmpty());
    // The edit: a tread taken away.
    TqnSD::MsrLayer* tread = treads->findLayer(u"Tread 2");
    ASSERT_NE(tread, nullptr);
    ASSERT_TRUE(treads->removeLayer(tread->indexInList()));
    treads->markChanged();

    click("editContinueButton");
    ASSERT_EQ(m_window.currentPage(), FieldCore::kStairsPage);
    EXPECT_EQ(m_window.measurement(), measured);
    EXPECT_EQ(e.fittedStairs(m_window), treads);

    m_answer = row.answer;
    switch (row.then) {
    case AfterContinue::Report:
        click("stairsReportButton");
        break;
    case AfterContinue::Finish:
        click("stairsFinishButton");
        break;
    case AfterContinue::Settings: {
        click("mainSettingsButton");
        ASSERT_EQ(m_window.currentPage(), FieldCore::kSetupPage);
        Field::SetupFrame* setup = m_window.form().setupFrame;
        setup->showPage(Field::kStairsSettings);
        auto* settings = dynamic_cast<Field::StairsSettingsWidget*>(setup->settingsWidget(Field::kStairsSettings));
        ASSERT_NE(settings, nullptr);
        settings->limitEdit(0)->setText(QStringLiteral("150"));
        emit settings->limitEdit(0)->editingFinished();
        ASSERT_TRUE(settings->isModified());
        setup->okButton->click();
        break;
    }
    case AfterContinue::ChangedThenFinish:
        // A floor offset typed on the stairs page: the treads no longer fit the staircase.
        type(frame()->bottomOffsetEdit, QStringLiteral("15"));
        settle();
        click("stairsFinishButton");
        break;
    }

    EXPECT_EQ(m_boxes.boxes.size(), row.asks ? 1u : 0u) << boxTexts();
    if (row.asks && !m_boxes.boxes.empty()) {
        EXPECT_EQ(m_boxes.boxes[0].title, QStringLiteral("Treads modified"));
    }
    // Wherever they are now, the edited treads are held as the user left them, or built anew
    // when the user said so.
    TqnSD::MsrDataModel* now = m_window.measurement() == measured ? e.fittedStairs(m_window) : m_window.measurement();
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(now == treads, row.kept);
    EXPECT_EQ(now->findLayer(u"Tread 2") == nullptr, row.kept);
    if (row.kept) {
        EXPECT_TRUE(now->isModified());
        EXPECT_TRUE(bytes(companion()) == built) << "the treads file was written over";
    }
    if (row.then == AfterContinue::Finish || (row.then == AfterContinue::ChangedThenFinish && !row.kept)) {
        EXPECT_EQ(m_window.currentPage(), FieldCore::kEditPage);
        EXPECT_EQ(m_window.measurement(), now);
    }
    else if (row.then != AfterContinue::Report) {
        EXPECT_EQ(m_window.currentPage(), FieldCore::kStairsPage);
        EXPECT_EQ(m_window.measurement(), measured);
    }

    ASSERT_NO_FATAL_FAILURE(closeWithYes());
    std::unique_ptr<TqnSD::MsrDataModel> stored = reopen(companion());
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->findLayer(u"Tread 2") == nullptr, row.kept);
    EXPECT_NE(stored->findLayer(u"Tread 1"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Then, ContinueAfterFinish,
    testing::Values(ContinueRow { "Report", AfterContinue::Report, 0, false, true },
        ContinueRow { "Finish", AfterContinue::Finish, 0, false, true },
        ContinueRow { "SettingsSaved", AfterContinue::Settings, 0, false, true },
        ContinueRow {
            "AChangedStaircaseKeepingTheEdits", AfterContinue::ChangedThenFinish, Kit::MsgBox::No, true, true },
        ContinueRow {
            "AChangedStaircaseBuildingAgain", AfterContinue::ChangedThenFinish, Kit::MsgBox::Yes, true, false }),
    [](const testing::TestParamInfo<ContinueRow>& row) { return std::string(row.param.name); });

// Where the program keeps the staircase's project when it is opened: the project made on the
// device ("new"), or the one transferred ("inTransfer").
struct KeptRow {
    const char* name;
    const char* folder;
};

class TreadsOfAProject : public StairsMode, public testing::WithParamInterface<KeptRow> { };

TEST_P(TreadsOfAProject, LieBesideTheStairsFileAndAreTakenUpAgain)
{
    // The staircase in the project's folder of the row, opened from there as the open page does.
    const QString kept
        = m_dir.filePath(QStringLiteral("projects/%1/Villa/Hall.tqn8").arg(QLatin1String(GetParam().folder)));
    if (kept != stairsFile()) {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(kept).path()));
        ASSERT_TRUE(QFile::rename(stairsFile(), kept));
        ASSERT_TRUE(QDir().rmdir(QFileInfo(stairsFile()).path()));
    }
    m_window.setMeasurement(reopen(kept));
    ASSERT_NE(m_window.measurement(), nullptr);
    m_window.showPage(FieldCore::kStairsMsrPage, true);
    click("msrStairsNextButton");
    ASSERT_EQ(m_window.currentPage(), FieldCore::kStairsPage);
    click("stairsFinishButton");
    EXPECT_TRUE(m_boxes.boxes.empty()) << boxTexts();
    ASSERT_NE(m_window.measurement(), nullptr);
    EXPECT_EQ(QString::fromUtf16(m_window.measurement()->name()), QStringLiteral("Hall_treads"));

    // The stairs file is where the program keeps it now (a changed one is saved into "new"), and
    // its treads lie beside it, nowhere else.
    const QString stairs = FieldProjects::findMeasurementFile(QStringLiteral("Villa"), QStringLiteral("Hall"));
    ASSERT_FALSE(stairs.isEmpty());
    const QString treads = QFileInfo(stairs).dir().filePath(QStringLiteral("Hall_treads.tqn8"));
    EXPECT_TRUE(QFileInfo::exists(treads)) << treads.toStdString();
    EXPECT_FALSE(QFileInfo::exists(m_dir.filePath(QStringLiteral("projects/Villa"))));

    // Taken up again, the staircase loads those treads and builds nothing new.
    std::unique_ptr<TqnSD::MsrDataModel> reopened = reopen(stairs);
    ASSERT_NE(reopened, nullptr);
    FieldModes::StairsFrame again;
    ASSERT_TRUE(again.fitStairs(reopened.get()));
    TqnSD::MsrDataModel* loaded = again.fittedModel();
    ASSERT_NE(loaded, nullptr);
    EXPECT_TRUE(again.solution().treadsModelMatches(*loaded));
    ASSERT_TRUE(again.checkParameterLimits());
    again.storeStepAttributes();
    ASSERT_TRUE(again.buildTreadsAndRisers());
    EXPECT_EQ(again.fittedModel(), loaded) << "reused, not built again";
}

INSTANTIATE_TEST_SUITE_P(Folders, TreadsOfAProject,
    testing::Values(KeptRow { "MadeOnTheDevice", "new" }, KeptRow { "Transferred", "inTransfer" }),
    [](const testing::TestParamInfo<KeptRow>& row) { return std::string(row.param.name); });

// ---------------------------------------------------------------- the going taken

// A flight of three steps 279.9 deep and 180 high, measured and saved on a fresh device (its going
// 220, its rise 210): Finish asks about the stone inside the concrete and the templater takes the
// measured going. That going is the staircase's
// from then on, whatever way leads back to the stairs page and on: the edit page's Continue with
// or without an edit of the treads, then the check page, Report, Finish, Close with Yes or the
// stairs settings saved with the wrench. The stairs file holds it in every row; the treads are
// not built again and not asked about, and Close asks to save only where something changed.
enum class TakenThen { Check, Report, Finish, Close, Settings };

struct TakenRow {
    const char* name;
    bool edited;
    TakenThen then;
};

void PrintTo(const TakenRow& row, std::ostream* out)
{
    *out << row.name;
}

class TheGoingTaken : public StairsWindow, public testing::WithParamInterface<TakenRow> {
protected:
    static constexpr double kMeasured = 279.9;

    int answer(Kit::MsgBox& box) override
    {
        // The measured going where it is offered, else on anyway: the second button either way.
        if (box.windowTitle() == QStringLiteral("Stone inside the concrete"))
            return 1;
        if (box.windowTitle() == QStringLiteral("Model Modified"))
            return Kit::MsgBox::Yes;
        return Kit::MsgBox::No;
    }
    QString flightFile() const { return m_dir.filePath(QStringLiteral("projects/new/Villa/Flight.tqn8")); }
    QString treadsFile() const { return m_dir.filePath(QStringLiteral("projects/new/Villa/Flight_treads.tqn8")); }
    // The going of the stairs file and of each of its steps.
    std::vector<double> storedGoings() const
    {
        std::unique_ptr<TqnSD::MsrDataModel> stored = reopen(flightFile());
        if (!stored)
            return {};
        std::vector<double> goings { FieldModes::getDoubleAttribute(*stored, u"going") };
        FieldModes::readDoubleList(*stored, u"stepGoing", goings);
        return goings;
    }
    std::vector<QString> titlesSeen() const
    {
        std::vector<QString> titles;
        for (const KitTest::BoxRecorder::Seen& box : m_boxes.boxes)
            titles.push_back(box.title);
        return titles;
    }
};

TEST_P(TheGoingTaken, StaysTheStaircasesOnEveryWayBack)
{
    const TakenRow& row = GetParam();
    StairsTest::Staircase s;
    s.steps = 3;
    s.rise = 180.0;
    s.going = kMeasured;
    auto built = StairsTest::buildStaircase(s);
    built->setName(u"Flight");
    built->setProject(u"Villa");
    ASSERT_TRUE(QDir().mkpath(QFileInfo(flightFile()).path()));
    ASSERT_TRUE(TqnSD::storeMsrDataModelFile(*built, flightFile()).ok());
    // On the device's screen: what the pages hide on the way is hidden as it is there.
    m_window.resize(800, 600);
    m_window.show();
    // Opened as the open page does, then Next from the stairs measuring page.
    m_window.setMeasurement(reopen(flightFile()));
    ASSERT_NE(m_window.measurement(), nullptr);
    m_window.showPage(FieldCore::kStairsMsrPage, true);
    click("msrStairsNextButton");
    ASSERT_EQ(m_window.currentPage(), FieldCore::kStairsPage) << boxTexts();
    EXPECT_DOUBLE_EQ(frame()->parameters().value(FieldModes::StairsParameters::Going), 220.0);

    click("stairsFinishButton");
    ASSERT_EQ(m_window.currentPage(), FieldCore::kEditPage) << boxTexts();
    ASSERT_GE(m_boxes.boxes.size(), 1u);
    EXPECT_EQ(m_boxes.boxes[0].title, QStringLiteral("Stone inside the concrete"));
    EXPECT_TRUE(m_boxes.boxes[0].buttons.contains(QStringLiteral("Use measured going"))) << boxTexts();
    const std::vector<double> taken(4, kMeasured);
    ASSERT_EQ(storedGoings(), taken);
    // Taken as a going typed: the device's going for the next staircase too.
    EXPECT_DOUBLE_EQ(QSettings().value(QLatin1String(Field::Keys::kStairsGoing)).toDouble(), kMeasured);
    const QByteArray treadsBuilt = bytes(treadsFile());
    ASSERT_FALSE(treadsBuilt.isEmpty());
    {
        std::unique_ptr<TqnSD::MsrDataModel> treads = reopen(treadsFile());
        ASSERT_NE(treads, nullptr);
        EXPECT_DOUBLE_EQ(FieldModes::getDoubleAttribute(*treads, u"going"), kMeasured);
    }

    if (row.edited) {
        TqnSD::MsrDataModel* treads = m_window.measurement();
        TqnSD::MsrLayer* tread = treads->findLayer(u"Tread 2");
        ASSERT_NE(tread, nullptr);
        ASSERT_TRUE(treads->removeLayer(tread->indexInList()));
        treads->markChanged();
    }
    m_boxes.boxes.clear();
    click("editContinueButton");
    ASSERT_EQ(m_window.currentPage(), FieldCore::kStairsPage);
    EXPECT_DOUBLE_EQ(frame()->parameters().value(FieldModes::StairsParameters::Going), kMeasured);

    switch (row.then) {
    case TakenThen::Check: {
        click("stairsCheckButton");
        ASSERT_TRUE(m_window.specialModes().stairsCheckTabShown(m_window));
        settle();
        EXPECT_EQ(frame()->defaultGoingEdit->text(), QStringLiteral("279.9"));
        QStringList goings;
        for (int r = 0; r + 1 < frame()->horizontalQcTable->rowCount(); ++r)
            goings << cellText(frame()->horizontalQcTable, r, 1);
        EXPECT_EQ(goings, (QStringList { "279.9", "279.9" }));
        break;
    }
    case TakenThen::Report:
        click("stairsReportButton");
        EXPECT_EQ(m_window.currentPage(), FieldCore::kReportSketchPage) << boxTexts();
        break;
    case TakenThen::Finish:
        click("stairsFinishButton");
        EXPECT_EQ(m_window.currentPage(), FieldCore::kEditPage) << boxTexts();
        break;
    case TakenThen::Close:
        click("stairsCloseButton");
        EXPECT_EQ(m_window.currentPage(), FieldCore::kSplashPage) << boxTexts();
        break;
    case TakenThen::Settings: {
        click("mainSettingsButton");
        ASSERT_EQ(m_window.currentPage(), FieldCore::kSetupPage);
        Field::SetupFrame* setup = m_window.form().setupFrame;
        setup->showPage(Field::kStairsSettings);
        auto* settings = dynamic_cast<Field::StairsSettingsWidget*>(setup->settingsWidget(Field::kStairsSettings));
        ASSERT_NE(settings, nullptr);
        // A limit the staircase keeps to.
        settings->limitEdit(1)->setText(QStringLiteral("250"));
        emit settings->limitEdit(1)->editingFinished();
        ASSERT_TRUE(settings->isModified());
        setup->okButton->click();
        EXPECT_EQ(m_window.currentPage(), FieldCore::kStairsPage) << boxTexts();
        break;
    }
    }
    EXPECT_DOUBLE_EQ(frame()->parameters().value(FieldModes::StairsParameters::Going), kMeasured);

    // Closed with Yes to what changed: the stairs file holds the going taken in every row.
    if (m_window.currentPage() == FieldCore::kReportSketchPage)
        click("sketchEditCloseButton");
    if (m_window.currentPage() != FieldCore::kSplashPage)
        click(m_window.currentPage() == FieldCore::kEditPage ? "editCloseButton" : "stairsCloseButton");
    ASSERT_EQ(m_window.currentPage(), FieldCore::kSplashPage) << boxTexts();
    // The one question is to save what changed: the edited treads, the sketches and table the
    // report made. Nothing else is asked, and nothing without a change.
    std::vector<QString> expected;
    if (row.edited || row.then == TakenThen::Report)
        expected.push_back(QStringLiteral("Model Modified"));
    EXPECT_EQ(titlesSeen(), expected) << boxTexts();
    EXPECT_EQ(storedGoings(), taken);
    EXPECT_DOUBLE_EQ(QSettings().value(QLatin1String(Field::Keys::kStairsGoing)).toDouble(), kMeasured);
    // Built once: the treads are those of the going taken, with the edit where one was made.
    if (!row.edited) {
        EXPECT_TRUE(bytes(treadsFile()) == treadsBuilt) << "the treads were built again";
    }
    std::unique_ptr<TqnSD::MsrDataModel> treads = reopen(treadsFile());
    ASSERT_NE(treads, nullptr);
    EXPECT_EQ(treads->findLayer(u"Tread 2") == nullptr, row.edited);
    EXPECT_DOUBLE_EQ(FieldModes::getDoubleAttribute(*treads, u"going"), kMeasured);
}

INSTANTIATE_TEST_SUITE_P(Ways, TheGoingTaken,
    testing::Values(TakenRow { "CheckPage", false, TakenThen::Check },
        TakenRow { "CheckPageAfterAnEdit", true, TakenThen::Check }, TakenRow { "Report", false, TakenThen::Report },
        TakenRow { "ReportAfterAnEdit", true, TakenThen::Report }, TakenRow { "Finish", false, TakenThen::Finish },
        TakenRow { "FinishAfterAnEdit", true, TakenThen::Finish }, TakenRow { "CloseYes", false, TakenThen::Close },
        TakenRow { "CloseYesAfterAnEdit", true, TakenThen::Close },
        TakenRow { "SettingsSaved", false, TakenThen::Settings },
        TakenRow { "SettingsSavedAfterAnEdit", true, TakenThen::Settings }),
    [](const testing::TestParamInfo<TakenRow>& row) { return std::string(row.param.name); });

// ---------------------------------------------------------------- treads edited and saved

// The two nose corners of a tread filleted with a radius of 50, the edges of each corner picked
// near it as the edit page's fillet takes them.
TqnSD::MsrPickContResult pickNear(TqnSD::MsrDataModel& model, const Ulv::Elem& element, double along)
{
    Ulv::Vec3 at;
    (void)element.getPntAtPar(element.bPar() + along * element.length(), at);
    TqnSD::MsrPickContResult pick;
    pick.setModel(&model);
    pick.setKind(TqnSD::MsrAbstractPickResult::ElementKind);
    const Ulv::Trf3 tenPerMm(10, 0, 0, 0, 0, 10, 0, 0, 0, 0, 10, 0);
    (void)pick.pick(static_cast<int32_t>(std::lround(at.x * 10.0)), static_cast<int32_t>(std::lround(at.y * 10.0)),
        tenPerMm, false, 50.0);
    return pick;
}

void filletNoseCorners(TqnSD::MsrDataModel& treads, const char16_t* layerName)
{
    TqnSD::MsrLayer* layer = treads.findLayer(layerName);
    ASSERT_NE(layer, nullptr);
    // The first corner between two straight edges, walking the outline from the start of the
    // nose line (its first element): the nose's start, then, once that is rounded, its end.
    auto corner = [&] {
        Ulv::Contour* outline = layer->polyAt(0)->contour();
        ASSERT_NE(outline, nullptr);
        std::vector<const Ulv::Elem*> edges;
        for (auto it = outline->begin(); !it.atEnd(); it.next())
            if (it->get() != nullptr)
                edges.push_back(it->get());
        const std::size_t n = edges.size();
        for (std::size_t i = 0; i < n; ++i) {
            const Ulv::Elem* before = edges[(i + n - 1) % n];
            const Ulv::Elem* after = edges[i];
            const Ulv::Vec2 u = before->getEndDir();
            const Ulv::Vec2 v = after->getStartDir();
            if (before->isArc() || after->isArc()
                || std::abs(std::atan2(u.x * v.y - u.y * v.x, u.x * v.x + u.y * v.y)) < 0.2)
                continue;
            const TqnSD::MsrPickContResult a = pickNear(treads, *before, 0.9);
            const TqnSD::MsrPickContResult b = pickNear(treads, *after, 0.1);
            ASSERT_TRUE(a.isValid() && b.isValid());
            ASSERT_EQ(a.element(), before);
            ASSERT_EQ(b.element(), after);
            ASSERT_EQ(TqnSD::fillet(treads, a, b, 50.0), TqnSD::EditResult::Done);
            return;
        }
        FAIL() << "no corner";
    };
    ASSERT_NO_FATAL_FAILURE(corner());
    ASSERT_NO_FATAL_FAILURE(corner());
}

int arcsOf(const TqnSD::MsrDataModel& treads, const char16_t* layerName)
{
    TqnSD::MsrLayer* layer = treads.findLayer(layerName);
    int arcs = 0;
    for (int32_t p = 0; layer != nullptr && p < layer->count(); ++p)
        if (Ulv::Contour* c = layer->polyAt(p)->contour())
            for (auto it = c->begin(); !it.atEnd(); it.next())
                arcs += it->get() != nullptr && (*it)->isArc() ? 1 : 0;
    return arcs;
}

// Day 1: Finish, tread 1 filleted (or left as built), Save. Then the next day (the program started
// again: another window, the staircase opened from its file) or in the same run (the edit page's
// Continue): a step's going typed on the check page and Finish. Treads that hold an edit, saved or
// not, are built again only after "Treads modified" Yes; No keeps them and their file byte for
// byte. Treads saved as they were built are built again without a question, and an unchanged
// staircase, or one whose going is typed back as it was, takes the edited treads up as they are.
enum class Day2 { Restarted, SameRun };

struct SavedEditRow {
    const char* name;
    Day2 when;
    bool filleted;
    bool stepChanged;
    // The step's going typed back as it was, after the change.
    bool typedBack;
    int answer; // to "Treads modified"
    bool asks;
    bool kept;
};

void PrintTo(const SavedEditRow& row, std::ostream* out)
{
    *out << row.name;
}

class SavedTreadsEdit : public StairsWindow, public testing::WithParamInterface<SavedEditRow> {
protected:
    int answer(Kit::MsgBox& box) override
    {
        return box.windowTitle() == QStringLiteral("Treads modified") ? GetParam().answer : int(Kit::MsgBox::Ok);
    }
    static FieldModes::StairsFrame* frameOf(Tracelon8_3D& window)
    {
        return window.form().stairsFrame->findChild<FieldModes::StairsFrame*>();
    }
    static void press(Tracelon8_3D& window, const char* name)
    {
        auto* b = window.findChild<QAbstractButton*>(QLatin1String(name));
        ASSERT_NE(b, nullptr) << name;
        b->setEnabled(true);
        b->click();
    }
    // The staircase opened as the open page does, and Next from the stairs measuring page.
    void openAndNext(Tracelon8_3D& window)
    {
        window.setMeasurement(reopen(stairsFile()));
        ASSERT_NE(window.measurement(), nullptr);
        window.showPage(FieldCore::kStairsMsrPage, true);
        press(window, "msrStairsNextButton");
        ASSERT_EQ(window.currentPage(), FieldCore::kStairsPage) << boxTexts();
    }
    std::vector<QString> treadsQuestions() const
    {
        std::vector<QString> titles;
        for (const KitTest::BoxRecorder::Seen& box : m_boxes.boxes)
            if (box.title == QStringLiteral("Treads modified"))
                titles.push_back(box.title);
        return titles;
    }
};

TEST_P(SavedTreadsEdit, IsBuiltOverOnlyAfterYes)
{
    const SavedEditRow& row = GetParam();
    StairsTest::Staircase s;
    s.steps = 4;
    s.going = 220.0;
    auto built = StairsTest::buildStaircase(s);
    built->setName(u"Hall");
    built->setProject(u"Villa");
    ASSERT_TRUE(QDir().mkpath(QFileInfo(stairsFile()).path()));
    ASSERT_TRUE(TqnSD::storeMsrDataModelFile(*built, stairsFile()).ok());
    m_window.resize(800, 600);
    m_window.show();
    ASSERT_NO_FATAL_FAILURE(openAndNext(m_window));
    press(m_window, "stairsFinishButton");
    ASSERT_EQ(m_window.currentPage(), FieldCore::kEditPage) << boxTexts();
    TqnSD::MsrDataModel* treads = m_window.measurement();
    ASSERT_EQ(QString::fromUtf16(treads->name()), QStringLiteral("Hall_treads"));
    ASSERT_EQ(arcsOf(*treads, u"Tread 1"), 0);
    if (row.filleted) {
        ASSERT_NO_FATAL_FAILURE(filletNoseCorners(*treads, u"Tread 1"));
        ASSERT_EQ(arcsOf(*treads, u"Tread 1"), 2);
    }
    m_window.saveButton_clicked();
    ASSERT_FALSE(m_window.measurement()->isModified()) << boxTexts();
    const QByteArray saved = bytes(companion());
    ASSERT_FALSE(saved.isEmpty());

    std::unique_ptr<Tracelon8_3D> nextDay;
    Tracelon8_3D* window = &m_window;
    if (row.when == Day2::Restarted) {
        press(m_window, "editCloseButton");
        ASSERT_EQ(m_window.currentPage(), FieldCore::kSplashPage) << boxTexts();
        m_window.hide();
        nextDay = std::make_unique<Tracelon8_3D>(nullptr, nullptr);
        window = nextDay.get();
        FieldShell::addStairsModeEntries(*window);
        window->resize(800, 600);
        window->show();
        ASSERT_NO_FATAL_FAILURE(openAndNext(*window));
        ASSERT_NE(frameOf(*window)->fittedModel(), nullptr) << "the treads file was not taken up";
    }
    else {
        press(m_window, "editContinueButton");
        ASSERT_EQ(m_window.currentPage(), FieldCore::kStairsPage);
    }
    FieldModes::StairsFrame* stairs = frameOf(*window);
    m_boxes.boxes.clear();
    if (row.stepChanged) {
        press(*window, "stairsCheckButton");
        ASSERT_TRUE(window->specialModes().stairsCheckTabShown(*window));
        ASSERT_TRUE(QTest::qWaitFor([stairs] { return !stairs->solution().marginsPending(); }));
        type(qobject_cast<Kit::LineEdit*>(stairs->horizontalQcTable->cellWidget(1, 1)), QStringLiteral("230"));
        ASSERT_TRUE(QTest::qWaitFor([stairs] { return !stairs->solution().marginsPending(); }));
        ASSERT_DOUBLE_EQ(stairs->solution().steps[1].going, 230.0);
        if (row.typedBack) {
            type(qobject_cast<Kit::LineEdit*>(stairs->horizontalQcTable->cellWidget(1, 1)), QStringLiteral("220"));
            ASSERT_TRUE(QTest::qWaitFor([stairs] { return !stairs->solution().marginsPending(); }));
            ASSERT_DOUBLE_EQ(stairs->solution().steps[1].going, 220.0);
        }
    }
    press(*window, "stairsFinishButton");

    EXPECT_EQ(treadsQuestions().size(), row.asks ? 1u : 0u) << boxTexts();
    TqnSD::MsrDataModel* now
        = window->currentPage() == FieldCore::kEditPage ? window->measurement() : stairs->fittedModel();
    ASSERT_NE(now, nullptr) << boxTexts();
    if (row.kept) {
        EXPECT_TRUE(bytes(companion()) == saved) << "the treads file was written over";
        EXPECT_EQ(arcsOf(*now, u"Tread 1"), row.filleted ? 2 : 0);
    }
    else {
        EXPECT_FALSE(bytes(companion()) == saved) << "the treads were not built again";
        EXPECT_EQ(arcsOf(*now, u"Tread 1"), 0);
        std::unique_ptr<TqnSD::MsrDataModel> stored = reopen(companion());
        ASSERT_NE(stored, nullptr);
        EXPECT_EQ(arcsOf(*stored, u"Tread 1"), 0);
    }
    // The answer No keeps the stairs page and the treads the frame holds; otherwise the treads
    // are edited.
    EXPECT_EQ(window->currentPage(), row.asks && row.kept ? FieldCore::kStairsPage : FieldCore::kEditPage)
        << boxTexts();
    // Asked again at the next Finish while the staircase and the treads still differ.
    if (row.asks && row.kept) {
        press(*window, "stairsFinishButton");
        EXPECT_EQ(treadsQuestions().size(), 2u) << boxTexts();
        EXPECT_TRUE(bytes(companion()) == saved);
    }
}

INSTANTIATE_TEST_SUITE_P(Days, SavedTreadsEdit,
    testing::Values(
        SavedEditRow { "NextDayKeptWithNo", Day2::Restarted, true, true, false, Kit::MsgBox::No, true, true },
        SavedEditRow { "NextDayBuiltAgainWithYes", Day2::Restarted, true, true, false, Kit::MsgBox::Yes, true, false },
        SavedEditRow {
            "NextDayUnchangedTakenUpAsSaved", Day2::Restarted, true, false, false, Kit::MsgBox::No, false, true },
        SavedEditRow {
            "NextDayTypedBackTakenUpAsSaved", Day2::Restarted, true, true, true, Kit::MsgBox::No, false, true },
        SavedEditRow { "NextDaySavedAsBuiltIsBuiltAgainUnasked", Day2::Restarted, false, true, false, Kit::MsgBox::No,
            false, false },
        SavedEditRow { "SameRunKeptWithNo", Day2::SameRun, true, true, false, Kit::MsgBox::No, true, true },
        SavedEditRow { "SameRunBuiltAgainWithYes", Day2::SameRun, true, true, false, Kit::MsgBox::Yes, true, false },
        SavedEditRow { "SameRunTypedBackKeptUnasked", Day2::SameRun, true, true, true, Kit::MsgBox::No, false, true },
        SavedEditRow { "SameRunSavedAsBuiltIsBuiltAgainUnasked", Day2::SameRun, false, true, false, Kit::MsgBox::No,
            false, false }),
    [](const testing::TestParamInfo<SavedEditRow>& row) { return std::string(row.param.name); });

// ---------------------------------------------------------------- the report of a staircase

// The report the device prints with its default template for the stairs file and its treads file
// after Finish alone, as a transfer writes it: the measurement's block holds the information the
// templater gave, at the template's size, and none of the values the stairs mode keeps for itself
// (the staircase's design values, its four step lists, the treads' stamps and digest), which set
// the block in 4.5 to 5.6 points and printed "-9999" before.
struct ReportedRow {
    const char* name;
    bool treads;
};

void PrintTo(const ReportedRow& row, std::ostream* out)
{
    *out << row.name;
}

class ReportedAfterFinish : public StairsMode, public testing::WithParamInterface<ReportedRow> { };

TEST_P(ReportedAfterFinish, ShowsTheTemplatersInformationAndNotTheStairsValues)
{
    ASSERT_TRUE(m_window.specialModes().fitStairs(m_window, m_window.measurement()));
    click("stairsFinishButton");
    ASSERT_EQ(m_window.currentPage(), FieldCore::kEditPage) << boxTexts();
    std::unique_ptr<TqnSD::MsrDataModel> file = reopen(GetParam().treads ? companion() : stairsFile());
    ASSERT_NE(file, nullptr);
    // A page for the file: a sketch of it the report shows.
    auto sketch = std::make_shared<Tqn::Sketch>();
    const std::vector<Tqn::Point2D> outline { { 0, 0 }, { 1000, 0 }, { 1000, 300 }, { 0, 300 } };
    sketch->addContour("outline", Tqn::CompositeCurve2D::polyline(outline, true));
    file->archiveSketches().add(sketch, "Tread 1").flags = Tqn::SketchList::Element::PdfPage;
    // What the templater typed on the Info screen's Measurement tab.
    TqnSD::MsrAttrList& attributes = *file->attrList();
    TqnSD::MsrAttrDefList& definitions = attributes.definitions();
    const bool locked = definitions.isLocked();
    definitions.setLocked(false);
    ASSERT_TRUE(attributes.appendAttrDef(TqnSD::MsrAttrDefString(u"Customer", false)));
    definitions.setLocked(locked);
    ASSERT_TRUE(attributes.set(u"Customer", u"Olsen"));

    Tqn::PdfTemplate tmpl;
    Tqn::PdfTemplateXml reader;
    ASSERT_TRUE(reader.importFile(QString::fromStdString((TqnTest::sourceRoot()
                                      / "workshop/publish/templates/"
                                        "MeasurementTemplateInfoBottomAllPages.xml")
                                                             .string()),
        tmpl));
    Tqn::SimplePdfDataItem item("Villa", {}, *file);
    const std::string pdf = m_dir.filePath(QStringLiteral("report.pdf")).toStdString();
    char switches[7] = { 1, 1, 1, 1, 1, 1, 1 };
    const Tqn::DoorTexts texts;
    Tqn::PdfGenerator generator(&item, &tmpl, QString::fromStdString(pdf), switches, texts, {});
    ASSERT_TRUE(generator.generate()) << generator.errorString().toStdString();

    // The measurement's block in its frame at the page's bottom right, its words as the template
    // sets them; the stairs mode's values nowhere on the page.
    std::vector<std::string> args { pdf, "1", "0.667", "0.76", "1.0", "1.0", "7.0", "12.0", "Customer", "Olsen",
        "--absent", "-9999" };
    int left = 0;
    for (int32_t i = 0; i < attributes.definitions().count(); ++i) {
        const QString name = QString::fromUtf16(attributes.definitions()[i].name());
        if (name == QStringLiteral("Customer"))
            continue;
        args.push_back(name.toStdString());
        ++left;
    }
    EXPECT_GE(left, GetParam().treads ? 30 : 26);
    EXPECT_TRUE(TqnTest::pythonCheck(TqnTest::sourceRoot() / "common/report/tests/info_block_rows.py", args));
    const TqnTest::CheckerResult text = TqnTest::runChecker({ "pdftotext", "-layout", pdf, "-" });
    for (const char* stamp :
        { "stairsTreadsDigest", "stairsTreadsValues", "stairsTreadsValueEdits", "stairsValueEdits" })
        EXPECT_EQ(text.output.find(stamp), std::string::npos) << stamp;
}

INSTANTIATE_TEST_SUITE_P(Files, ReportedAfterFinish,
    testing::Values(ReportedRow { "TheStairsFile", false }, ReportedRow { "ItsTreadsFile", true }),
    [](const testing::TestParamInfo<ReportedRow>& row) { return std::string(row.param.name); });

} // namespace stairs_mode_test
} // namespace
