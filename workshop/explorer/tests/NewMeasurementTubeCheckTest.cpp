// A tube check made with the explorer's New Measurement: when the tube-check data dialog is left
// without OK (its close button, Cancel, Escape) and no data were taken, OK asks before it makes a
// tube check without master data, and No keeps the dialog; the import of master data first looks
// in the project's own folder, and after an import in the folder imported from.

#include "ExplorerTestSupport.h"
#include "measurement/MsrDataModel.h"
#include "measurement/TubeCheckData.h"
#include "testsupport/ModalAnswer.h"
#include "workshop/explorer/ExplorerFrame.h"
#include "workshop/explorer/ExplorerFrameDialogs.h"
#include "workshop/explorer/ExplorerKeys.h"
#include "workshop/explorer/ExplorerSettings.h"
#include "workshop/tubecheck/TubeCheckDataDlg.h"
#include "workshop/tubecheck/TubeDisplayFrame.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtGui/QAction>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>

#include <functional>
#include <ostream>
#include <string>

namespace {
namespace new_measurement_tube_check_test {

using namespace ExplorerModule;
using ExplorerTest::qpath;

// The explorer's stored import folder of master data, put back afterwards.
struct StoredImportFolder {
    // An empty folder stands for "nothing imported yet" and removes the key; any other value is
    // stored under it. Create the object before opening the dialog that is to see the setting, and
    // keep it alive until that dialog is done.
    explicit StoredImportFolder(const QString& folder)
    {
        ExplorerSettings settings;
        const QString key = QLatin1String(Workshop::Keys::Explorer::kLastImportTubeMasterDataDir);
        if (folder.isEmpty())
            settings.remove(key);
        else
            settings.setValue(key, folder);
    }
    ~StoredImportFolder()
    {
        ExplorerSettings().remove(QLatin1String(Workshop::Keys::Explorer::kLastImportTubeMasterDataDir));
    }
};

struct LeftRow {
    // Also becomes the last part of the test's name, where GoogleTest accepts just letters, digits
    // and underscores.
    const char* name;
    // How the tube-check data dialog is left, the diameter typed in it.
    std::function<void(TubeCheck::TubeCheckDataDlg&)> leave;
    // True when OK must ask first, which also means that the choice ends up without tube-check
    // data.
    bool asks;
};

// GoogleTest finds this through the argument's namespace, so it must stay beside LeftRow. Without
// it a failure would show the row as raw bytes.
void PrintTo(const LeftRow& row, std::ostream* out)
{
    *out << row.name;
}

class TubeCheckDataLeft : public ::testing::TestWithParam<LeftRow> { };

TEST_P(TubeCheckDataLeft, AsksBeforeATubeCheckWithoutMasterIsMade)
{
    const LeftRow& row = GetParam();
    const StoredImportFolder none { QString() };
    NewMeasurementDialog dialog;
    dialog.nameEdit()->setText(QStringLiteral("rail"));
    // Index 1 is the tube check, as choice.tubeCheck confirms at the end.
    dialog.kindCombo()->setCurrentIndex(1);
    TqnSD::MsrTubeModel master;
    // Two straights joined by one bend: 80 long up to (0, 80), then 70 long from (20, 100). Their
    // lines meet at a right angle in (0, 100), 20 away from both tangent points, so the bend
    // radius is 20.
    ASSERT_TRUE(master.buildFromXyzTangent({ { 0, 0, 0 }, { 0, 80, 0 }, { 20, 100, 0 }, { 90, 100, 0 } }));
    // The click further down does not return while the modal dialog is open. The hook therefore
    // arms whenModal beforehand, and the lambda inside fills in the dialog and leaves it once it
    // is showing.
    dialog.beforeTubeCheckDialog = [&](TubeCheck::TubeCheckDataDlg& tube) {
        tube.data.master = master;
        TqnTest::whenModal<TubeCheck::TubeCheckDataDlg>([&](TubeCheck::TubeCheckDataDlg* d) {
            d->diameterEdit()->setText(QStringLiteral("30"));
            d->wallEdit()->setText(QStringLiteral("2"));
            d->displayFrame()->selectAll();
            row.leave(*d);
        });
    };
    dialog.tubeCheckButton()->click();
    // The rest relies on the tube-check dialog being closed, so the test stops here if the row's
    // way of leaving it did not work.
    ASSERT_EQ(QApplication::activeModalWidget(), nullptr);

    QStringList asked;
    // Arms an answer for one message box, so it has to be called before each accept() that is
    // expected to ask. The button is captured by value because the inner lambda runs after this
    // call has returned; the text is noted before the click closes the box.
    const auto answer = [&](QMessageBox::StandardButton button) {
        TqnTest::whenModal<QMessageBox>([&asked, button](QMessageBox* box) {
            asked << box->text();
            box->button(button)->click();
        });
    };
    if (row.asks) {
        answer(QMessageBox::No);
        dialog.accept();
        // An ASSERT, because the next check reads asked[0].
        ASSERT_EQ(asked.size(), 1);
        EXPECT_EQ(asked[0],
            QStringLiteral("The tube-check data were not taken: their dialog was closed without OK. The tube check "
                           "\"rail\" would have no master tube, diameter or tolerances.\nCreate it without them?"));
        EXPECT_NE(dialog.result(), QDialog::Accepted) << "No keeps the dialog";
        answer(QMessageBox::Yes);
    }
    // For a row that asks this is the second OK, now answered with Yes, which makes two questions
    // in all. For TakenWithOk it is the first OK and must pass without any.
    dialog.accept();
    EXPECT_EQ(asked.size(), row.asks ? 2 : 0);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    const NewMeasurementChoice choice = dialog.choice();
    EXPECT_TRUE(choice.tubeCheck);
    EXPECT_EQ(choice.tubeCheckData != nullptr, !row.asks);
    if (choice.tubeCheckData) {
        // The dialog takes a diameter and the data hold a radius: 30 typed gives 15.
        EXPECT_DOUBLE_EQ(choice.tubeCheckData->tubeRadius, 15.0);
    }
    // Drop the question that an unanswered row may have left waiting.
    QApplication::processEvents();
}

// Three ways of leaving without OK must all lead to the question; the last row takes the data and
// must not be asked.
INSTANTIATE_TEST_SUITE_P(Rows, TubeCheckDataLeft,
    ::testing::Values(LeftRow { "ClosedByItsCloseButton", [](TubeCheck::TubeCheckDataDlg& d) { d.close(); }, true },
        LeftRow { "Cancelled",
            [](TubeCheck::TubeCheckDataDlg& d) { d.findChild<QPushButton*>(QStringLiteral("cancelButton"))->click(); },
            true },
        LeftRow { "Escaped",
            [](TubeCheck::TubeCheckDataDlg& d) {
                // Sent straight to the dialog, so the test does not depend on which window has the
                // keyboard focus.
                QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                QApplication::sendEvent(&d, &escape);
            },
            true },
        LeftRow { "TakenWithOk", [](TubeCheck::TubeCheckDataDlg& d) { d.okButton()->click(); }, false }),
    [](const ::testing::TestParamInfo<LeftRow>& row) { return std::string(row.param.name); });

// The folder the "Import master data file" dialog opens in.
struct StartRow {
    const char* name;
    bool stored; // an earlier import's folder is stored
    // Whether that folder is on disk. Stored but not existing stands for an import folder that has
    // since been deleted or moved.
    bool storedExists;
    bool project; // the explorer names the project's folder
    // A word instead of a path, because the real paths are known only once the test has its
    // temporary folder.
    const char* expected; // "stored", "project" or "home"
};

void PrintTo(const StartRow& row, std::ostream* out)
{
    *out << row.name;
}

class ImportStart : public ::testing::TestWithParam<StartRow> { };

TEST_P(ImportStart, IsTheFolderImportedFromOrTheProjects)
{
    const StartRow& row = GetParam();
    TqnTest::TempDir dir;
    const QString project = qpath(dir.path() / "Jobs" / "Smith");
    const QString earlier = qpath(dir.path() / "mail");
    ASSERT_TRUE(QDir().mkpath(project));
    if (row.storedExists) {
        ASSERT_TRUE(QDir().mkpath(earlier));
    }
    // For a row without an earlier import this removes the key, so a folder left in the settings
    // cannot decide the result.
    StoredImportFolder stored(row.stored ? earlier : QString());
    NewMeasurementDialog dialog;
    if (row.project)
        dialog.setProjectFolder(project);
    dialog.kindCombo()->setCurrentIndex(1);
    QStringList opened;
    dialog.beforeTubeCheckDialog = [&](TubeCheck::TubeCheckDataDlg& tube) {
        // Takes the place of the file dialog: it notes the caption and the start folder, then
        // returns no file, so nothing is imported.
        tube.setChooseFile([&](QWidget*, const QString& caption, const QString& folder, const QString&) {
            opened << caption + QStringLiteral(" | ") + folder;
            return QString();
        });
        // Presses the import button and then rejects the dialog; without the reject the click
        // below would never return.
        TqnTest::whenModal<TubeCheck::TubeCheckDataDlg>([](TubeCheck::TubeCheckDataDlg* d) {
            d->masterDataImportButton()->click();
            d->reject();
        });
    };
    dialog.tubeCheckButton()->click();
    const QString expected = QString::fromLatin1(row.expected) == QLatin1String("stored") ? earlier
        : QString::fromLatin1(row.expected) == QLatin1String("project")                   ? project
                                                                                          : QDir::homePath();
    // Comparing the whole list also checks that the file dialog was asked for exactly once.
    EXPECT_EQ(opened, QStringList { QStringLiteral("Import master data file | ") + expected });
}

// The rows fix the order of choice: the stored folder if it still exists, else the project's
// folder, else the home folder. With "mail" stored but not created, for example, the dialog must
// open in Jobs/Smith.
INSTANTIATE_TEST_SUITE_P(Rows, ImportStart,
    ::testing::Values(StartRow { "FirstImportOpensTheProjectsFolder", false, false, true, "project" },
        StartRow { "AnEarlierImportsFolderComesFirst", true, true, true, "stored" },
        StartRow { "AnEarlierImportsFolderThatIsGoneGivesTheProjects", true, false, true, "project" },
        StartRow { "WithoutAProjectFolderTheHomeFolder", false, false, false, "home" }),
    [](const ::testing::TestParamInfo<StartRow>& row) { return std::string(row.param.name); });

// The explorer names the selected project's folder to the new-measurement dialog.
TEST(NewMeasurementFromTheExplorer, IsToldTheProjectsFolder)
{
    TqnTest::TempDir dir;
    const QString root = qpath(dir.path() / "Jobs");
    ExplorerTest::writeText(root + QStringLiteral("/Smith/kitchen.dxf"), "0\nEOF\n");
    ExplorerFrame::Options options;
    options.rootFolders = QStringList { root };
    options.watching = ExplorerDatabase::Watching::Off;
    // The cache and the temporary files lie beside Jobs, not in it, so they are outside the root
    // folder that the explorer shows.
    options.cacheFolder = qpath(dir.path() / "cache");
    options.temporaryFolder = qpath(dir.path() / "tmp");
    QDir().mkpath(options.temporaryFolder);
    ExplorerFrame::Hooks hooks;
    QStringList folders;
    // Stands in for the dialog and notes the folder it is given. Returning nullopt is like leaving
    // the dialog without a choice.
    hooks.chooseNewMeasurement = [&](QWidget*, const QString& folder) -> std::optional<NewMeasurementChoice> {
        folders << folder;
        return std::nullopt;
    };
    ExplorerFrame frame(options, hooks);
    // The path starts with the root folder's own name, and the closing slash marks a folder.
    ASSERT_TRUE(frame.selectPath(QStringLiteral("Jobs/Smith/")));
    QAction* action = frame.findChild<QAction*>(QStringLiteral("actionNewMeasurement"));
    ASSERT_NE(action, nullptr);
    action->trigger();
    ASSERT_EQ(folders.size(), 1);
    // Canonical paths are compared, so a trailing slash or a symbolic link in the temporary path
    // makes no difference.
    EXPECT_EQ(
        QFileInfo(folders[0]).canonicalFilePath(), QFileInfo(root + QStringLiteral("/Smith")).canonicalFilePath());
}

} // namespace new_measurement_tube_check_test
} // namespace
