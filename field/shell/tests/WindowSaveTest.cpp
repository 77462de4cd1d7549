// The main window's saving on a temporary device without a device host: Save and Save As with
// their replace question, failures that keep the old files and the change state, the survey's
// name dialog, Save Selection putting the measurement and its selection back, and the close.

#include "shell/Startup.h"
#include "shell/Tracelon8_3D.h"

#include "core/AboutFrame.h"
#include "core/PageId.h"
#include "core/ProcessState.h"
#include "drawing/SelectionModel.h"
#include "kit/LineEdit.h"
#include "kit/MsgBox.h"
#include "kit/PopupMenu.h"
#include "projects/ProjectInfoFile.h"
#include "projects/SaveDialogs.h"
#include "testsupport/ModalAnswer.h"

#include "base/files/LogFile.h"
#include "base/geometry/Contour.h"
#include "base/geometry/ElemLine.h"
#include "measurement/MsrAttrList.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrFile.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPick.h"
#include "measurement/MsrPoly.h"
#include "measurement/Survey.h"

#include <gtest/gtest.h>

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <algorithm>
#include <deque>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {
namespace window_save_test {

using FieldShell::Tracelon8_3D;

// Two layers of one square each, every poly with a measured point; changed, with the names given.
std::unique_ptr<TqnSD::MsrDataModel> squares(const char16_t* project, const char16_t* name)
{
    auto model = std::make_unique<TqnSD::MsrDataModel>(u"SN-1", 1700000000, false);
    for (const char16_t* layerName : { u"A", u"B" }) {
        TqnSD::MsrLayer* layer = model->layers().addLayer(layerName);
        TqnSD::MsrPoly* poly = layer->addPoly(nullptr, 0, 0.7, false, 9999.9, 1.6, false, false);
        poly->append(Ulv::Vec3(1, 2, 0), -1);
        auto contour = std::make_unique<Ulv::Contour>();
        const double corners[][2] = { { 0, 0 }, { 100, 0 }, { 100, 100 }, { 0, 100 } };
        for (int i = 0; i < 4; ++i) {
            Ulv::Elem_Line edge(Ulv::Vec3(corners[i][0], corners[i][1], 0),
                Ulv::Vec3(corners[(i + 1) % 4][0], corners[(i + 1) % 4][1], 0));
            edge.setId(i + 1);
            contour->appendElement(edge);
        }
        poly->setContour(contour.release(), false);
    }
    model->setProject(project);
    model->setName(name);
    model->setChanged(true);
    return model;
}

class SaveWindow : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        FieldCore::setDeviceBaseFolders({ [this] { return m_dir.filePath(QStringLiteral("projects")); },
            [this] { return m_dir.filePath(QStringLiteral("settings")); } });
        // Dates month first, as a new device has them.
        FieldShell::applyLengthUnit(0, false);
        QSettings().remove(QStringLiteral("WindowGeometry"));
        Kit::MsgBox::setExecHook([this](Kit::MsgBox& box) {
            boxes << box.windowTitle() + QStringLiteral(" | ") + box.textLabel->text();
            QStringList shown;
            for (QPushButton* b : { box.button0, box.button1, box.button2, box.button3 }) {
                if (!b->isHidden())
                    shown << b->text();
            }
            buttons.push_back(shown);
            if (answers.empty())
                return int(Kit::MsgBox::Ok);
            const int answer = answers.front();
            answers.pop_front();
            return answer;
        });
        FieldShell::FieldHooks hooks;
        hooks.quit = [this](int code) { quitCodes.push_back(code); };
        window = std::make_unique<Tracelon8_3D>(nullptr, nullptr, hooks);
    }
    void TearDown() override
    {
        window.reset();
        Kit::MsgBox::setExecHook({});
        FieldCore::resetProcessState();
    }

    QString path(const QString& relative) const { return m_dir.filePath(QStringLiteral("projects/") + relative); }
    bool exists(const QString& relative) const { return QFileInfo::exists(path(relative)); }
    void touch(const QString& relative) const
    {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path(relative)).absolutePath()));
        QFile file(path(relative));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("old");
    }
    void open(std::unique_ptr<TqnSD::MsrDataModel> model)
    {
        window->setMeasurement(std::move(model));
        window->showPage(FieldCore::kEditPage, true);
    }
    void clickEntry(const char* menu, const char* entry)
    {
        Kit::PopupMenu* popup = window->popupMenu(menu);
        ASSERT_NE(popup, nullptr) << menu;
        auto* b = popup->findChild<QAbstractButton*>(QLatin1StringView(entry));
        ASSERT_NE(b, nullptr) << entry;
        ASSERT_TRUE(b->isEnabled()) << entry;
        b->click();
    }
    // Fills the next name dialog and presses OK, or Cancel for an empty project.
    template <class Dialog> static void answerNames(const QString& project, const QString& file)
    {
        TqnTest::whenModal<Dialog>([project, file](Dialog* d) {
            if (project.isEmpty()) {
                d->cancelButton->click();
                return;
            }
            d->prjNameCombo->setEditText(project);
            d->fileNameEdit->setText(file);
            d->okButton->click();
        });
    }
    std::unique_ptr<TqnSD::MsrDataModel> load(const QString& relative) const
    {
        auto loaded = TqnSD::loadMsrDataModel(QFileInfo(path(relative)));
        EXPECT_TRUE(loaded.ok()) << relative.toStdString() << ": " << loaded.message().toStdString();
        return loaded.ok() ? std::move(loaded).value() : nullptr;
    }
    TqnSD::MsrPickContResult polyPick(int32_t layer)
    {
        TqnSD::MsrPickContResult pick(window->measurement(), layer, 0, TqnSD::MsrPickContResult::Position());
        pick.setKind(TqnSD::MsrAbstractPickResult::PolyKind);
        return pick;
    }
    FieldDrawing::SelectionModel& selection() const { return *window->form().drawingFrame->selection(); }

    QTemporaryDir m_dir;
    QStringList boxes;
    // The buttons each box showed.
    std::vector<QStringList> buttons;
    std::deque<int> answers;
    std::vector<int> quitCodes;
    std::unique_ptr<Tracelon8_3D> window;
};

const QString kSaved = QStringLiteral("Save Measurement | The measurement has been saved.");

TEST_F(SaveWindow, SaveWritesTheNamedMeasurementThatLoadsBack)
{
    open(squares(u"Smith", u"Kitchen"));
    clickEntry("SavePopupMenu", "saveButton");
    EXPECT_EQ(boxes, QStringList { kSaved });
    EXPECT_EQ(buttons, std::vector<QStringList> { QStringList { QStringLiteral("Ok") } }) << "one button";
    EXPECT_FALSE(window->measurement()->isModified());
    auto loaded = load(QStringLiteral("new/Smith/Kitchen.tqn8"));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->layers().count(), 2);
    EXPECT_EQ(QString::fromUtf16(loaded->project()), QStringLiteral("Smith"));
}

TEST_F(SaveWindow, SaveWithoutANameAsksForItAndTheModelTakesTheNames)
{
    open(squares(u"", u""));
    answerNames<FieldProjects::SaveAsDlg>(QStringLiteral("Jones"), QStringLiteral("Bath"));
    clickEntry("SaveSketchPopupMenu", "saveButton");
    EXPECT_EQ(boxes, QStringList { QStringLiteral("Save File As | The measurement has been saved.") });
    EXPECT_EQ(buttons, std::vector<QStringList> { QStringList { QStringLiteral("Ok") } });
    EXPECT_TRUE(exists(QStringLiteral("new/Jones/Bath.tqn8")));
    EXPECT_EQ(QString::fromUtf16(window->measurement()->project()), QStringLiteral("Jones"));
    EXPECT_EQ(QString::fromUtf16(window->measurement()->name()), QStringLiteral("Bath"));
    EXPECT_FALSE(window->measurement()->isModified());
}

TEST_F(SaveWindow, SaveAsOverAnExistingBaseNameAsksAndReplacesOnlyOnYes)
{
    const QString question = QStringLiteral("Save File As | a already exists.\nDo you want to replace it?");
    for (const bool replace : { false, true }) {
        touch(QStringLiteral("new/Smith/a.dxf"));
        touch(QStringLiteral("inTransfer/Smith/a.tqn8"));
        touch(QStringLiteral("inTransfer/Smith/a.txt"));
        open(squares(u"Smith", u"old"));
        boxes.clear();
        answers = { replace ? int(Kit::MsgBox::Yes) : int(Kit::MsgBox::No) };
        // No shows the dialog again, which is then cancelled.
        TqnTest::whenModal<FieldProjects::SaveAsDlg>([replace](FieldProjects::SaveAsDlg* d) {
            EXPECT_EQ(d->projectName(), QStringLiteral("Smith"));
            EXPECT_EQ(d->fileName(), QStringLiteral("old"));
            d->fileNameEdit->setText(QStringLiteral("a"));
            if (!replace)
                answerNames<FieldProjects::SaveAsDlg>(QString(), QString());
            d->okButton->click();
        });
        clickEntry("SavePopupMenu", "saveAsButton");
        if (replace) {
            EXPECT_EQ(
                boxes, (QStringList { question, QStringLiteral("Save File As | The measurement has been saved.") }));
            EXPECT_TRUE(exists(QStringLiteral("new/Smith/a.tqn8")));
            EXPECT_FALSE(exists(QStringLiteral("new/Smith/a.dxf")));
            // Replacing takes every file of the base name, in both folders.
            EXPECT_FALSE(exists(QStringLiteral("inTransfer/Smith/a.tqn8")));
            EXPECT_FALSE(exists(QStringLiteral("inTransfer/Smith/a.txt")));
            EXPECT_FALSE(window->measurement()->isModified());
            EXPECT_EQ(QString::fromUtf16(window->measurement()->name()), QStringLiteral("a"));
        }
        else {
            EXPECT_EQ(boxes, QStringList { question });
            EXPECT_FALSE(exists(QStringLiteral("new/Smith/a.tqn8")));
            EXPECT_TRUE(exists(QStringLiteral("new/Smith/a.dxf")));
            EXPECT_TRUE(exists(QStringLiteral("inTransfer/Smith/a.tqn8")));
            EXPECT_TRUE(exists(QStringLiteral("inTransfer/Smith/a.txt")));
            EXPECT_TRUE(window->measurement()->isModified());
            EXPECT_EQ(QString::fromUtf16(window->measurement()->name()), QStringLiteral("old"));
        }
    }
}

TEST_F(SaveWindow, AFailedWriteSaysSoAndKeepsTheOldFilesAndTheChanges)
{
    // The measurement's file is a folder, so the write cannot replace it.
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("new/Smith/a.tqn8"))));
    touch(QStringLiteral("inTransfer/Smith/a.tqn8"));
    open(squares(u"Smith", u"a"));
    clickEntry("SavePopupMenu", "saveButton");
    // The box names the writer's own reason between the heading and the advice. The box wraps
    // its text to the screen, where the temporary folder's name decides the breaks.
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].startsWith(QStringLiteral("Save Failed | Cannot save the measurement.\n")))
        << boxes[0].toStdString();
    EXPECT_TRUE(boxes[0].simplified().startsWith(
        QStringLiteral("Save Failed | Cannot save the measurement. Cannot write measurement file '%1': File "
                       "\"a.tqn8\" could not be written: ")
            .arg(path(QStringLiteral("new/Smith/a.tqn8")))))
        << boxes[0].toStdString();
    EXPECT_TRUE(boxes[0].endsWith(QStringLiteral("\nContact your dealer if the problem persists.")))
        << boxes[0].toStdString();
    EXPECT_TRUE(window->measurement()->isModified());
    EXPECT_TRUE(exists(QStringLiteral("inTransfer/Smith/a.tqn8")));

    // A project folder that cannot be made.
    touch(QStringLiteral("new/Plain"));
    window->measurement()->setProject(u"Plain");
    boxes.clear();
    EXPECT_FALSE(window->saveCurrentMeasurement());
    EXPECT_EQ(boxes,
        QStringList { QStringLiteral(
            "Save Failed | Cannot create project directory.\nContact your dealer if the problem persists.") });
    EXPECT_TRUE(window->measurement()->isModified());
}

TEST_F(SaveWindow, ASurveyIsNeverSavedWithoutTheNameDialog)
{
    auto model = squares(u"Smith", u"Site");
    model->setSurveyData(std::make_unique<TqnSD::MsrSurvey>());
    open(std::move(model));
    answerNames<FieldProjects::SaveAsDlg>(QString(), QString());
    clickEntry("SavePopupMenu", "saveButton");
    EXPECT_FALSE(exists(QStringLiteral("new/Smith/Site.tqn8")));
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_TRUE(window->measurement()->isModified());
}

TEST_F(SaveWindow, SaveIfModifiedSavesNamedOnesAndAsksForMissingNames)
{
    open(squares(u"Smith", u"Named"));
    EXPECT_TRUE(window->saveIfModified());
    EXPECT_TRUE(exists(QStringLiteral("new/Smith/Named.tqn8")));
    EXPECT_TRUE(boxes.isEmpty());
    // Nothing changed: nothing to save.
    EXPECT_TRUE(window->saveIfModified());

    open(squares(u"Smith", u""));
    answerNames<FieldProjects::SaveAsDlg>(QString(), QString());
    EXPECT_FALSE(window->saveIfModified());
    EXPECT_TRUE(window->measurement()->isModified());

    // A name of another measurement is not overwritten unasked.
    answers = { int(Kit::MsgBox::No) };
    TqnTest::whenModal<FieldProjects::SaveAsDlg>([](FieldProjects::SaveAsDlg* d) {
        d->fileNameEdit->setText(QStringLiteral("Named"));
        answerNames<FieldProjects::SaveAsDlg>(QStringLiteral("Smith"), QStringLiteral("Other"));
        d->okButton->click();
    });
    EXPECT_TRUE(window->saveIfModified());
    EXPECT_EQ(
        boxes, QStringList { QStringLiteral("Save File As | Named already exists.\nDo you want to replace it?") });
    EXPECT_TRUE(exists(QStringLiteral("new/Smith/Other.tqn8")));
    EXPECT_EQ(QString::fromUtf16(window->measurement()->name()), QStringLiteral("Other"));
}

TEST_F(SaveWindow, SaveSelectionNeedsAContourPick)
{
    open(squares(u"Smith", u"a"));
    clickEntry("SavePopupMenu", "saveSelectionButton");
    TqnSD::MsrPickResult raw;
    selection().addOrRemove(raw);
    window->saveSelectionButton_clicked();
    EXPECT_EQ(boxes,
        (QStringList {
            QStringLiteral("No Selection | Nothing selected."), QStringLiteral("No Selection | Nothing selected.") }));
}

TEST_F(SaveWindow, SaveSelectionWritesTheSelectionAndPutsTheMeasurementBack)
{
    open(squares(u"Smith", u"a"));
    TqnSD::MsrDataModel* current = window->measurement();
    selection().addOrRemove(polyPick(1));
    TqnTest::whenModal<FieldProjects::SaveSelectionDlg>([](FieldProjects::SaveSelectionDlg* d) {
        EXPECT_EQ(d->projectName(), QStringLiteral("Smith"));
        EXPECT_TRUE(d->fileName().isEmpty());
        EXPECT_TRUE(d->dimWarningLabel->isHidden());
        d->fileNameEdit->setText(QStringLiteral("Part"));
        d->okButton->click();
    });
    clickEntry("SavePopupMenu", "saveSelectionButton");
    EXPECT_EQ(boxes, QStringList { QStringLiteral("Save Selection | The selection has been saved.") });
    EXPECT_EQ(buttons, std::vector<QStringList> { QStringList { QStringLiteral("Ok") } });
    EXPECT_EQ(window->measurement(), current);
    EXPECT_EQ(window->form().drawingFrame->model(), current);
    EXPECT_TRUE(current->isModified());
    EXPECT_EQ(current->layers().count(), 2);
    ASSERT_EQ(selection().contCount(), 1);
    EXPECT_EQ(selection().getCont(0).layerIndex(), 1);
    auto part = load(QStringLiteral("new/Smith/Part.tqn8"));
    ASSERT_NE(part, nullptr);
    ASSERT_EQ(part->layers().count(), 1);
    EXPECT_EQ(QString::fromUtf16(part->layers()[0].objectName()), QStringLiteral("B"));
    EXPECT_EQ(part->layers()[0][0].count(), 0);
    EXPECT_FALSE(exists(QStringLiteral("new/Smith/a.tqn8")));
}

TEST_F(SaveWindow, AFailedSelectionWriteAlsoPutsTheMeasurementBack)
{
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("new/Smith/Part.tqn8"))));
    open(squares(u"Smith", u"a"));
    TqnSD::MsrDataModel* current = window->measurement();
    selection().addOrRemove(polyPick(0));
    answerNames<FieldProjects::SaveSelectionDlg>(QStringLiteral("Smith"), QStringLiteral("Part"));
    window->saveSelectionButton_clicked();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].startsWith(QStringLiteral("Save Failed | Cannot save the measurement.")))
        << boxes[0].toStdString();
    EXPECT_EQ(window->measurement(), current);
    EXPECT_EQ(window->form().drawingFrame->model(), current);
    ASSERT_EQ(selection().contCount(), 1);
    EXPECT_EQ(selection().getCont(0).layerIndex(), 0);
}

TEST_F(SaveWindow, CloseAsksFirstAndStaysWhenCancelled)
{
    open(squares(u"", u""));
    answerNames<FieldProjects::SaveAsDlg>(QString(), QString());
    EXPECT_FALSE(window->close());
    EXPECT_NE(window->measurement(), nullptr);
    EXPECT_TRUE(quitCodes.empty());
    EXPECT_FALSE(QSettings().contains(QStringLiteral("WindowGeometry")));

    window->measurement()->setProject(u"Smith");
    window->measurement()->setName(u"Closing");
    EXPECT_TRUE(window->close());
    EXPECT_TRUE(exists(QStringLiteral("new/Smith/Closing.tqn8")));
    EXPECT_EQ(quitCodes, std::vector<int> { 0 });
    EXPECT_TRUE(QSettings().contains(QStringLiteral("WindowGeometry")));
    EXPECT_EQ(window->currentPage(), FieldCore::kSplashPage);
}

// The ways a measuring page is left for the start page, while the device cannot take the save.
struct LeaveRow {
    const char* name;
    int page;
    std::function<void(Tracelon8_3D&)> leave;
    // The page's Close asks whether to save before it saves.
    bool asks;
};

const QString kModelModified = QStringLiteral("Model Modified | The measurement has not been saved.\nSave it now?");

// A window whose device log is read back: what the templater's saves wrote is logged there.
class LoggedSaveWindow : public SaveWindow {
protected:
    void SetUp() override
    {
        SaveWindow::SetUp();
        Tqn::LogFile::instance().open(m_dir.filePath(QStringLiteral("device.log")));
    }
    void TearDown() override
    {
        Tqn::LogFile::instance().close();
        SaveWindow::TearDown();
    }
    QStringList logLines() const
    {
        QFile log(m_dir.filePath(QStringLiteral("device.log")));
        if (!log.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(log.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
};

class LeavingUnsaved : public LoggedSaveWindow, public testing::WithParamInterface<LeaveRow> { };

TEST_P(LeavingUnsaved, KeepsThePageAndTheMeasurementUntilTheSaveWorks)
{
    // The folder of the device's own projects is gone (a file took its place), so no project
    // folder can be made; the transferred copy of the measurement is all the device holds.
    touch(QStringLiteral("inTransfer/Smith/a.tqn8"));
    touch(QStringLiteral("new"));
    auto model = squares(u"Smith", u"a");
    TqnSD::MsrDataModel* measured = model.get();
    window->setMeasurement(std::move(model));
    window->showPage(GetParam().page, true);
    ASSERT_EQ(window->currentPage(), GetParam().page);
    // Where the page asks first, the answer is to save.
    answers = { int(Kit::MsgBox::Yes), int(Kit::MsgBox::Ok) };

    GetParam().leave(*window);
    const QString failed = QStringLiteral(
        "Save Failed | Cannot create project directory.\nContact your dealer if the problem persists.");
    EXPECT_EQ(boxes, (GetParam().asks ? QStringList { kModelModified, failed } : QStringList { failed }));
    EXPECT_EQ(window->currentPage(), GetParam().page);
    ASSERT_EQ(window->measurement(), measured) << "the measurement went";
    EXPECT_EQ(window->form().drawingFrame->model(), measured);
    EXPECT_TRUE(measured->isModified());
    EXPECT_EQ(measured->layers().count(), 2);
    EXPECT_TRUE(exists(QStringLiteral("inTransfer/Smith/a.tqn8")));
    EXPECT_TRUE(quitCodes.empty());
    const QStringList logged = logLines().filter(QStringLiteral(";Save measurement failed;"));
    ASSERT_EQ(logged.size(), 1) << logLines().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(
        logged[0].endsWith(QStringLiteral(";Save measurement failed;Smith/a: Cannot create project directory.")))
        << logged[0].toStdString();

    // The folder is back: the same way out saves and lets the measurement go.
    ASSERT_TRUE(QFile::remove(path(QStringLiteral("new"))));
    boxes.clear();
    answers = { int(Kit::MsgBox::Yes), int(Kit::MsgBox::Ok) };
    GetParam().leave(*window);
    EXPECT_EQ(boxes, GetParam().asks ? QStringList { kModelModified } : QStringList {});
    EXPECT_EQ(window->currentPage(), FieldCore::kSplashPage);
    EXPECT_EQ(window->measurement(), nullptr);
    auto saved = load(QStringLiteral("new/Smith/a.tqn8"));
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->layers().count(), 2);
    EXPECT_EQ(logLines().filter(QStringLiteral(";Save measurement;Smith/a")).size(), 1);
}

INSTANTIATE_TEST_SUITE_P(Ways, LeavingUnsaved,
    testing::Values(
        LeaveRow { "MeasuringPagesClose", FieldCore::kStandardMsrPage,
            [](Tracelon8_3D& w) { w.findChild<QAbstractButton*>(QStringLiteral("msrCloseButton"))->click(); }, true },
        LeaveRow { "StartPageSlot", FieldCore::kStandardMsrPage, [](Tracelon8_3D& w) { w.showSplashPage(); }, false },
        LeaveRow { "PageChange", FieldCore::kStandardMsrPage,
            [](Tracelon8_3D& w) { w.showPage(FieldCore::kSplashPage, true); }, false },
        LeaveRow { "EditPageChange", FieldCore::kEditPage,
            [](Tracelon8_3D& w) { w.showPage(FieldCore::kSplashPage, true); }, false },
        LeaveRow { "TubeClose", FieldCore::kTubeMsrPage,
            [](Tracelon8_3D& w) { w.findChild<QAbstractButton*>(QStringLiteral("msrTubeCloseButton"))->click(); },
            true },
        LeaveRow { "WindowClose", FieldCore::kStandardMsrPage, [](Tracelon8_3D& w) { (void)w.close(); }, false }),
    [](const testing::TestParamInfo<LeaveRow>& row) { return std::string(row.param.name); });

// The measuring page's Close, on a measurement saved once and then changed (a layer added).
struct MeasuringCloseRow {
    const char* name;
    bool changed;
    int answer;
    bool closed;
    // The file on disk took the change; otherwise it stays as it was, byte for byte.
    bool written;
};

class MeasuringClose : public SaveWindow, public testing::WithParamInterface<MeasuringCloseRow> { };

TEST_P(MeasuringClose, AsksForAChangedMeasurementAndClosesOnlyWhenAnswered)
{
    window->setMeasurement(squares(u"Smith", u"a"));
    ASSERT_TRUE(window->saveCurrentMeasurement());
    TqnSD::MsrDataModel* measured = window->measurement();
    const auto fileBytes = [this] {
        QFile file(path(QStringLiteral("new/Smith/a.tqn8")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QByteArray before = fileBytes();
    ASSERT_FALSE(before.isEmpty());
    if (GetParam().changed) {
        ASSERT_NE(measured->layers().addLayer(u"C"), nullptr);
        measured->setChanged(true);
    }
    window->showPage(FieldCore::kStandardMsrPage, true);
    ASSERT_EQ(window->currentPage(), FieldCore::kStandardMsrPage);
    boxes.clear();
    buttons.clear();
    answers = { GetParam().answer };

    window->findChild<QAbstractButton*>(QStringLiteral("msrCloseButton"))->click();
    if (GetParam().changed) {
        EXPECT_EQ(boxes, QStringList { kModelModified });
        EXPECT_EQ(buttons, (std::vector<QStringList> { QStringList { "Yes", "No", "Cancel" } }));
    }
    else {
        EXPECT_TRUE(boxes.isEmpty()) << boxes.join(QLatin1Char('|')).toStdString();
    }
    if (GetParam().closed) {
        EXPECT_EQ(window->currentPage(), FieldCore::kSplashPage);
        EXPECT_EQ(window->measurement(), nullptr);
        EXPECT_EQ(window->form().drawingFrame->model(), nullptr);
    }
    else {
        EXPECT_EQ(window->currentPage(), FieldCore::kStandardMsrPage);
        ASSERT_EQ(window->measurement(), measured);
        EXPECT_EQ(window->form().drawingFrame->model(), measured);
        EXPECT_TRUE(measured->isModified());
        EXPECT_EQ(measured->layers().count(), 3);
    }
    if (GetParam().written) {
        auto saved = load(QStringLiteral("new/Smith/a.tqn8"));
        ASSERT_NE(saved, nullptr);
        EXPECT_EQ(saved->layers().count(), 3);
    }
    else {
        EXPECT_EQ(fileBytes(), before);
    }
    EXPECT_TRUE(quitCodes.empty());
}

INSTANTIATE_TEST_SUITE_P(Answers, MeasuringClose,
    testing::Values(MeasuringCloseRow { "Yes", true, int(Kit::MsgBox::Yes), true, true },
        MeasuringCloseRow { "No", true, int(Kit::MsgBox::No), true, false },
        MeasuringCloseRow { "Cancel", true, int(Kit::MsgBox::Cancel), false, false },
        // Nothing to ask: a Cancel at hand is never used.
        MeasuringCloseRow { "Unchanged", false, int(Kit::MsgBox::Cancel), true, false }),
    [](const testing::TestParamInfo<MeasuringCloseRow>& row) { return std::string(row.param.name); });

TEST_F(SaveWindow, ProjectInformationGoesToTheProjectOrTheMeasurementsOne)
{
    std::unique_ptr<TqnSD::MsrAttrList> list = FieldProjects::loadProjectInfoFile(QFileInfo(), QString());
    list->setChanged(true);
    EXPECT_FALSE(window->saveProjectInformation(list.get(), QString()));
    EXPECT_TRUE(list->isChanged());
    EXPECT_TRUE(window->saveProjectInformation(list.get(), QStringLiteral("Jones")));
    EXPECT_TRUE(exists(QStringLiteral("new/Jones/info.tqpa")));
    EXPECT_FALSE(list->isChanged());

    open(squares(u"Smith", u"a"));
    list->setChanged(true);
    EXPECT_TRUE(window->saveProjectInformation(list.get(), QString()));
    EXPECT_TRUE(exists(QStringLiteral("new/Smith/info.tqpa")));
    EXPECT_FALSE(list->isChanged());
    auto back = FieldProjects::loadProjectInfoFile(QFileInfo(path(QStringLiteral("new/Smith/info.tqpa"))), QString());
    EXPECT_EQ(back->count(), list->count());
}

TEST_F(SaveWindow, TheAboutPagesExitSavesFirst)
{
    open(squares(u"Smith", u"Leaving"));
    emit window->form().aboutFrame->saveIfModified();
    EXPECT_TRUE(exists(QStringLiteral("new/Smith/Leaving.tqn8")));
    EXPECT_FALSE(window->measurement()->isModified());
}

// Another state of the measurement's file on the device: the file in "new" replaced since it was
// opened (the workshop's Add Local Folder copied the shop's copy over it), or a transferred copy
// saved later than the measurement. The window's save asks before it writes over or takes away
// such a file, by the menu's Save and by the edit page's Close; No keeps the device's file as it
// is and the measurement open and changed, Yes saves, and Save As, which the question names,
// saves the measurement under the name the templater gives and keeps the device's file.
struct ChangedCopyRow {
    const char* name;
    bool transferred; // a newer transferred copy, else the file in "new" replaced
    bool byClose; // the edit page's Close > Yes, else the menu's Save
    // The button pressed: 0 Yes, 1 Save As, 2 No.
    int answer;
    // A device set to European dates (day first); else month first, as a new device has them.
    bool europeanDates = false;
    // The templater ended the last contour with "new contour" instead of adding a line.
    bool endedContour = false;
};
constexpr int kYes = 0;
constexpr int kSaveAs = 1;
constexpr int kNo = 2;

void PrintTo(const ChangedCopyRow& row, std::ostream* os)
{
    *os << row.name;
}

class ChangedCopy : public SaveWindow, public testing::WithParamInterface<ChangedCopyRow> {
protected:
    QByteArray bytes(const QString& relative) const
    {
        QFile file(path(relative));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

TEST_P(ChangedCopy, IsReplacedOnlyWhenTheTemplaterSaysSo)
{
    const ChangedCopyRow& row = GetParam();
    FieldShell::applyLengthUnit(0, row.europeanDates);
    // The measurement the templater opened from "new", saved before (1700000000).
    const QString own = QStringLiteral("new/Smith/Kitchen.tqn8");
    const QString other = row.transferred ? QStringLiteral("inTransfer/Smith/Kitchen.tqn8") : own;
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path(own)).absolutePath()));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path(other)).absolutePath()));
    {
        auto stored = squares(u"Smith", u"Kitchen");
        ASSERT_TRUE(TqnSD::storeMsrDataModel(*stored, path(own)));
    }
    auto opened = TqnSD::loadMsrDataModel(QFileInfo(path(own)), TqnSD::kMsrNameFromFile | TqnSD::kMsrProjectFromFolder);
    ASSERT_TRUE(opened.ok());
    open(std::move(opened).value());
    // Then the other copy comes: saved an hour later, with a layer of its own.
    {
        auto later = squares(u"Smith", u"Kitchen");
        (void)later->layers().addLayer(u"Shop");
        later->setDateModified(1700003600);
        ASSERT_TRUE(TqnSD::storeMsrDataModel(*later, path(other)));
    }
    const QByteArray otherBytes = bytes(other);
    // The templater adds a line, or ends the last contour.
    if (row.endedContour)
        window->measurement()->newContourInLastLayer(false);
    else
        (void)window->measurement()->layers().addLayer(u"A line");
    window->measurement()->setChanged(true);
    TqnSD::MsrDataModel* measured = window->measurement();

    answers = row.byClose ? std::deque<int> { int(Kit::MsgBox::Yes), row.answer } : std::deque<int> { row.answer };
    if (row.answer == kSaveAs)
        answerNames<FieldProjects::SaveAsDlg>(QStringLiteral("Smith"), QStringLiteral("Kitchen 2"));
    if (row.byClose)
        window->findChild<QAbstractButton*>(QStringLiteral("editCloseButton"))->click();
    else
        clickEntry("SavePopupMenu", "saveButton");

    // Times in digits, whatever the device's language, the date in the order the device is set to.
    const QString format
        = row.europeanDates ? QStringLiteral("dd-MM-yyyy HH:mm:ss") : QStringLiteral("MM/dd/yyyy HH:mm:ss");
    const QString time = QDateTime::fromSecsSinceEpoch(1700003600).toString(format);
    const QString mine = QDateTime::fromSecsSinceEpoch(1700000000).toString(format);
    const QString line = row.transferred
        ? QStringLiteral("The transferred copy of \"Kitchen.tqn8\" is newer (saved %1) than this measurement (%2); "
                         "saving removes it.")
              .arg(time, mine)
        : QStringLiteral("\"Kitchen.tqn8\" was changed on the device since this measurement was opened: it holds the "
                         "measurement saved %1, this one is of %2.")
              .arg(time, mine);
    const QString question = QStringLiteral("Save Measurement | ") + line
        + QStringLiteral("\nSave this measurement in its place?\nNo keeps the device's file; Save As saves this "
                         "measurement under another name.");
    const QStringList before = row.byClose ? QStringList { kModelModified } : QStringList {};
    ASSERT_GE(boxes.size(), before.size() + 1) << boxes.join(u'\n').toStdString();
    // The box breaks its lines to its width.
    EXPECT_EQ(boxes.mid(0, before.size() + 1).join(u'|').simplified().toStdString(),
        (before + QStringList { question }).join(u'|').simplified().toStdString());
    EXPECT_EQ(buttons[before.size()],
        QStringList({ QStringLiteral("Yes"), QStringLiteral("Save As"), QStringLiteral("No") }));
    if (row.answer == kNo) {
        EXPECT_EQ(boxes.size(), before.size() + 1) << boxes.join(u'\n').toStdString();
        EXPECT_EQ(bytes(other), otherBytes) << "the device's file as it was";
        ASSERT_EQ(window->measurement(), measured) << "the measurement stays open";
        EXPECT_TRUE(measured->isModified());
        return;
    }
    if (row.answer == kSaveAs) {
        // Saved under the name given, once said; the device's file and its copies stay.
        EXPECT_EQ(boxes.mid(before.size() + 1),
            row.byClose ? QStringList {}
                        : QStringList { QStringLiteral("Save Measurement | The measurement has been saved.") })
            << boxes.join(u'\n').toStdString();
        EXPECT_EQ(bytes(other), otherBytes) << "the device's file as it was";
        auto saved = load(QStringLiteral("new/Smith/Kitchen 2.tqn8"));
        ASSERT_NE(saved, nullptr);
        EXPECT_NE(saved->findLayer(u"A line"), nullptr);
        if (row.byClose) {
            EXPECT_EQ(window->measurement(), nullptr);
        }
        else {
            ASSERT_EQ(window->measurement(), measured);
            EXPECT_EQ(QString::fromUtf16(measured->name()), QStringLiteral("Kitchen 2"));
            EXPECT_FALSE(measured->isModified());
        }
        return;
    }
    // Saved: the file holds the templater's line, and a transferred copy went.
    auto saved = load(own);
    ASSERT_NE(saved, nullptr);
    if (row.endedContour) {
        // The file keeps the contour ended; the measurement goes on into one empty contour after it.
        const TqnSD::MsrLayer& written = saved->layers()[saved->layers().count() - 1];
        ASSERT_EQ(written.count(), 1);
        EXPECT_TRUE(written[0].isEnded());
        const TqnSD::MsrLayer& goesOn = measured->layers()[measured->layers().count() - 1];
        ASSERT_EQ(goesOn.count(), 2);
        EXPECT_EQ(goesOn[1].count(), 0);
        return;
    }
    EXPECT_NE(saved->findLayer(u"A line"), nullptr);
    EXPECT_EQ(saved->findLayer(u"Shop"), nullptr);
    EXPECT_EQ(exists(QStringLiteral("inTransfer/Smith/Kitchen.tqn8")), false);
    EXPECT_EQ(window->measurement() == nullptr, row.byClose);
}

INSTANTIATE_TEST_SUITE_P(Rows, ChangedCopy,
    testing::Values(ChangedCopyRow { "ReplacedOnDiskSaveNoKeepsIt", false, false, kNo },
        ChangedCopyRow { "ReplacedOnDiskSaveYesWritesOverIt", false, false, kYes },
        ChangedCopyRow { "ReplacedOnDiskSaveAsKeepsItAndSavesUnderTheNewName", false, false, kSaveAs },
        ChangedCopyRow { "ReplacedOnDiskCloseNoKeepsItAndTheMeasurementOpen", false, true, kNo },
        ChangedCopyRow { "ReplacedOnDiskCloseSaveAsSavesUnderTheNewNameAndCloses", false, true, kSaveAs },
        ChangedCopyRow { "NewerTransferredCopySaveNoKeepsIt", true, false, kNo },
        ChangedCopyRow { "NewerTransferredCopySaveYesTakesItAway", true, false, kYes },
        ChangedCopyRow { "NewerTransferredCopySaveAsKeepsIt", true, false, kSaveAs },
        ChangedCopyRow { "NewerTransferredCopyCloseNoKeepsIt", true, true, kNo },
        ChangedCopyRow { "NewerTransferredCopyCloseYesSavesAndCloses", true, true, kYes },
        ChangedCopyRow { "ReplacedOnDiskOnADeviceOfEuropeanDates", false, false, kNo, true },
        ChangedCopyRow { "ReplacedOnDiskSaveYesKeepsAnEndedContourEnded", false, false, kYes, false, true }),
    [](const testing::TestParamInfo<ChangedCopyRow>& row) { return std::string(row.param.name); });

// Save As chosen in the question about the device's other copy of the file: the save that asked
// opens the name dialog once and writes the measurement once, under the name given; a name that
// meets the question itself is asked for again, and nothing is written under a name the templater
// did not confirm. The device's file of that name (B here) is a link, which the replace question
// passes over, so that the question about another copy is what meets it.
struct NameAnswer {
    // What the dialog shows when it opens.
    const char* shownProject;
    const char* shownName;
    // What the templater types before OK; no project: Cancel.
    const char* project;
    const char* name;
};

struct SaveAsRow {
    const char* name;
    // The menu's Save As, else its Save (which meets the question about Kitchen first).
    bool menuSaveAs;
    std::vector<NameAnswer> dialogs;
    // The answer to the question about B, when a dialog names it.
    int answerToB;
    // "<project>/<name>" of the only write, and the window's names afterwards; none: nothing is
    // written and the window keeps Smith/Kitchen, changed.
    const char* written;
};

void PrintTo(const SaveAsRow& row, std::ostream* os)
{
    *os << row.name;
}

class SaveAsFromTheQuestion : public LoggedSaveWindow, public testing::WithParamInterface<SaveAsRow> {
protected:
    QStringList savesLogged() const
    {
        QStringList saves;
        for (const QString& line : logLines()) {
            if (line.contains(QStringLiteral(";Save measurement")))
                saves << line.section(u';', -2);
        }
        return saves;
    }
    QByteArray bytes(const QString& file) const
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QStringList files(const QString& relative) const
    {
        return QDir(path(relative)).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    }
    // Answers the dialogs in turn, each checked for the names it shows.
    static void answerDialogs(std::vector<NameAnswer> dialogs)
    {
        if (dialogs.empty())
            return;
        TqnTest::whenModal<FieldProjects::SaveAsDlg>([dialogs](FieldProjects::SaveAsDlg* d) mutable {
            const NameAnswer answer = dialogs.front();
            dialogs.erase(dialogs.begin());
            EXPECT_EQ(d->projectName(), QLatin1String(answer.shownProject));
            EXPECT_EQ(d->fileName(), QLatin1String(answer.shownName));
            answerDialogs(dialogs);
            if (!answer.project) {
                d->cancelButton->click();
                return;
            }
            d->prjNameCombo->setEditText(QLatin1String(answer.project));
            d->fileNameEdit->setText(QLatin1String(answer.name));
            d->okButton->click();
        });
    }
    // The question of the save about the file of that name, saved at saved.
    static QString question(const QString& name, int64_t saved)
    {
        const auto time = [](int64_t t) {
            return QDateTime::fromSecsSinceEpoch(t).toString(QStringLiteral("MM/dd/yyyy HH:mm:ss"));
        };
        return QStringLiteral("Save Measurement | \"%1.tqn8\" was changed on the device since this measurement was "
                              "opened: it holds the measurement saved %2, this one is of %3.\nSave this measurement "
                              "in its place?\nNo keeps the device's file; Save As saves this measurement under "
                              "another name.")
            .arg(name, time(saved), time(1700000000));
    }
};

TEST_P(SaveAsFromTheQuestion, WritesOnceUnderTheConfirmedName)
{
    const SaveAsRow& row = GetParam();
    // Kitchen as the templater opened it (saved 1700000000); then the file in "new" was replaced
    // by one saved an hour later.
    const QString kitchen = QStringLiteral("new/Smith/Kitchen.tqn8");
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("new/Smith"))));
    ASSERT_TRUE(TqnSD::storeMsrDataModel(*squares(u"Smith", u"Kitchen"), path(kitchen)));
    auto opened
        = TqnSD::loadMsrDataModel(QFileInfo(path(kitchen)), TqnSD::kMsrNameFromFile | TqnSD::kMsrProjectFromFolder);
    ASSERT_TRUE(opened.ok());
    open(std::move(opened).value());
    {
        auto later = squares(u"Smith", u"Kitchen");
        (void)later->layers().addLayer(u"Shop");
        later->setDateModified(1700003600);
        ASSERT_TRUE(TqnSD::storeMsrDataModel(*later, path(kitchen)));
    }
    // B: a link to a measurement of the shop, saved two hours later.
    const QString shopB = m_dir.filePath(QStringLiteral("shop/B.tqn8"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(shopB).absolutePath()));
    {
        auto b = squares(u"Smith", u"B");
        b->setDateModified(1700007200);
        ASSERT_TRUE(TqnSD::storeMsrDataModel(*b, shopB));
    }
    ASSERT_TRUE(QFile::link(shopB, path(QStringLiteral("new/Smith/B.tqn8"))));
    const QByteArray kitchenBytes = bytes(path(kitchen));
    const QByteArray bBytes = bytes(shopB);
    // The templater adds a line.
    (void)window->measurement()->layers().addLayer(u"A line");
    window->measurement()->setChanged(true);
    TqnSD::MsrDataModel* measured = window->measurement();

    const bool meetsB = std::any_of(row.dialogs.begin(), row.dialogs.end(),
        [](const NameAnswer& a) { return a.name && QLatin1String(a.name) == QLatin1String("B"); });
    answers.clear();
    if (!row.menuSaveAs)
        answers.push_back(kSaveAs);
    if (meetsB)
        answers.push_back(row.answerToB);
    answerDialogs(row.dialogs);
    clickEntry("SavePopupMenu", row.menuSaveAs ? "saveAsButton" : "saveButton");

    QStringList expected;
    if (!row.menuSaveAs)
        expected << question(QStringLiteral("Kitchen"), 1700003600);
    if (meetsB)
        expected << question(QStringLiteral("B"), 1700007200);
    if (row.written)
        expected << (row.menuSaveAs ? QStringLiteral("Save File As | The measurement has been saved.") : kSaved);
    // The box breaks its lines to its width.
    EXPECT_EQ(boxes.join(u'|').simplified().toStdString(), expected.join(u'|').simplified().toStdString());
    for (const QStringList& shown : std::vector<QStringList>(buttons.begin(), buttons.end() - (row.written ? 1 : 0)))
        EXPECT_EQ(shown, QStringList({ QStringLiteral("Yes"), QStringLiteral("Save As"), QStringLiteral("No") }));

    // The device's other copies keep their bytes, and B stays the link it was.
    EXPECT_EQ(bytes(path(kitchen)), kitchenBytes);
    EXPECT_EQ(bytes(shopB), bBytes);
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("new/Smith/B.tqn8"))).isSymLink());
    ASSERT_EQ(window->measurement(), measured);
    if (!row.written) {
        EXPECT_EQ(savesLogged(), QStringList {});
        EXPECT_EQ(files(QStringLiteral("new/Smith")), QStringList({ "B.tqn8", "Kitchen.tqn8" }));
        EXPECT_EQ(QString::fromUtf16(measured->project()), QStringLiteral("Smith"));
        EXPECT_EQ(QString::fromUtf16(measured->name()), QStringLiteral("Kitchen"));
        EXPECT_TRUE(measured->isModified());
        return;
    }
    const QString written = QLatin1String(row.written);
    EXPECT_EQ(savesLogged(), QStringList { QStringLiteral("Save measurement;") + written }) << "written once";
    auto saved = load(QStringLiteral("new/") + written + QStringLiteral(".tqn8"));
    ASSERT_NE(saved, nullptr);
    EXPECT_NE(saved->findLayer(u"A line"), nullptr);
    EXPECT_EQ(saved->findLayer(u"Shop"), nullptr);
    QStringList smith { "B.tqn8", "Kitchen.tqn8" };
    if (written.startsWith(QStringLiteral("Smith/")))
        smith << written.section(u'/', 1) + QStringLiteral(".tqn8");
    smith.sort();
    EXPECT_EQ(files(QStringLiteral("new/Smith")), smith);
    EXPECT_EQ(QString::fromUtf16(measured->project()), written.section(u'/', 0, 0));
    EXPECT_EQ(QString::fromUtf16(measured->name()), written.section(u'/', 1));
    EXPECT_FALSE(measured->isModified());
}

INSTANTIATE_TEST_SUITE_P(Rows, SaveAsFromTheQuestion,
    testing::Values(SaveAsRow { "SavesOnceUnderTheNewName", false, { { "Smith", "Kitchen", "Jones", "Kitchen 2" } },
                        kNo, "Jones/Kitchen 2" },
        SaveAsRow { "ANameMeetingTheQuestionAnsweredNoIsAskedForAgain", false,
            { { "Smith", "Kitchen", "Smith", "B" }, { "Smith", "B", nullptr, nullptr } }, kNo, nullptr },
        SaveAsRow { "ANameMeetingTheQuestionAnsweredSaveAsIsAskedForAgain", false,
            { { "Smith", "Kitchen", "Smith", "B" }, { "Smith", "B", "Smith", "C" } }, kSaveAs, "Smith/C" },
        SaveAsRow { "TheMenusSaveAsToANameMeetingTheQuestionAsksForAnotherName", true,
            { { "Smith", "Kitchen", "Smith", "B" }, { "Smith", "B", "Smith", "C" } }, kSaveAs, "Smith/C" }),
    [](const testing::TestParamInfo<SaveAsRow>& row) { return std::string(row.param.name); });

// A transferred copy older than the measurement goes without a question, as before: it is an
// earlier state of the file just saved.
TEST_F(SaveWindow, AnOlderTransferredCopyGoesWithoutAQuestion)
{
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("inTransfer/Smith"))));
    {
        auto older = squares(u"Smith", u"Kitchen");
        older->setDateModified(1699990000);
        ASSERT_TRUE(TqnSD::storeMsrDataModel(*older, path(QStringLiteral("inTransfer/Smith/Kitchen.tqn8"))));
    }
    open(squares(u"Smith", u"Kitchen"));
    clickEntry("SavePopupMenu", "saveButton");
    EXPECT_EQ(boxes, QStringList { kSaved });
    EXPECT_FALSE(exists(QStringLiteral("inTransfer/Smith/Kitchen.tqn8")));
    EXPECT_TRUE(exists(QStringLiteral("new/Smith/Kitchen.tqn8")));
}

// The edit page's Undo back to the state the device's file holds: the edit page's Close then
// asks nothing, as for a measurement never touched; undone away from it (an edit saved, then
// undone), or with information typed since the save, the Close asks.
struct UndoneRow {
    const char* name;
    // Before the deletion that is undone: save (true) or save after it.
    bool saveFirst;
    bool informationTyped;
    bool asks;
};

void PrintTo(const UndoneRow& row, std::ostream* os)
{
    *os << row.name;
}

class UndoneToTheFile : public SaveWindow, public testing::WithParamInterface<UndoneRow> { };

TEST_P(UndoneToTheFile, IsNoChangeForTheClose)
{
    const UndoneRow& row = GetParam();
    auto model = squares(u"Smith", u"Kitchen");
    // A measurement of the device carries its information fields.
    model->setAttrList(TqnSD::MsrAttrList(*FieldProjects::builtInInfoDefinitions()));
    open(std::move(model));
    const auto save = [this] {
        clickEntry("SavePopupMenu", "saveButton");
        ASSERT_FALSE(window->measurement()->isModified());
    };
    if (row.saveFirst) {
        ASSERT_NO_FATAL_FAILURE(save());
    }
    if (row.informationTyped) {
        ASSERT_TRUE(window->measurement()->attrList()->set(u"User", u"Ann Smith"));
    }
    // The second square deleted on the edit page, then undone.
    const auto bytes = [this] { return TqnSD::storeMsrDataModelToBytes(*window->measurement()).valueOr({}); };
    const QByteArray before = bytes();
    selection().addOrRemove(polyPick(1));
    window->on_editDeleteButton_clicked();
    ASSERT_NE(bytes(), before) << "the square went";
    ASSERT_TRUE(window->measurement()->isModified());
    if (!row.saveFirst) {
        ASSERT_NO_FATAL_FAILURE(save());
    }
    const QByteArray deleted = bytes();
    auto* undo = window->findChild<QAbstractButton*>(QStringLiteral("editUndoButton"));
    ASSERT_NE(undo, nullptr);
    ASSERT_TRUE(undo->isEnabled());
    undo->click();
    // The save stamps the measurement: only undone after the save is it the state before.
    ASSERT_NE(bytes(), deleted) << "the square is back";
    if (row.saveFirst) {
        ASSERT_EQ(bytes(), before);
    }
    EXPECT_EQ(window->measurement()->isModified(), row.asks);

    boxes.clear();
    answers = { int(Kit::MsgBox::No) };
    EXPECT_TRUE(window->on_editCloseButton_clicked());
    EXPECT_EQ(boxes,
        row.asks ? QStringList { QStringLiteral("Model Modified | The measurement has not been saved.\nSave it now?") }
                 : QStringList {});
    EXPECT_EQ(window->currentPage(), FieldCore::kSplashPage);
}

INSTANTIATE_TEST_SUITE_P(Rows, UndoneToTheFile,
    testing::Values(UndoneRow { "BackToTheSavedState", true, false, false },
        UndoneRow { "AwayFromTheSavedState", false, false, true },
        UndoneRow { "InformationTypedSinceTheSave", true, true, true }),
    [](const testing::TestParamInfo<UndoneRow>& row) { return std::string(row.param.name); });

} // namespace window_save_test
} // namespace
