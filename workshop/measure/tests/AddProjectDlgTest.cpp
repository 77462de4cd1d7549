#include "workshop/measure/AddProjectDlg.h"
#include "MeasureTestSupport.h"
#include "field/core/FieldWindow.h"
#include "field/core/ProcessState.h"
#include "field/kit/MsgBox.h"
#include "field/measuring/MsrDoorFrame.h"
#include "field/projects/MeasurementSaving.h"
#include "field/projects/OpenFileFrame.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrFile.h"
#include "measurement/MsrLayer.h"
#include "measurement/calibration/MsrPen.h"
#include "measurement/doors/DoorOpening.h"
#include "measurement/doors/LibDefs.h"
#include "workshop/measure/MeasureNames.h"
#include "workshop/measure/TracelonSDFrame.h"

#include "testsupport/ModalAnswer.h"

#include <QtGui/QAction>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListView>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QProgressDialog>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTreeView>

namespace {
namespace add_project_dlg_test {

using namespace TracelonModule;
using MeasureTest::qpath;

void writeFile(const std::filesystem::path& path, const std::string& text)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

std::string readFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class LocalImport : public testing::Test {
protected:
    void SetUp() override { std::filesystem::create_directories(projects()); }

    std::filesystem::path projects() const { return m_dir.path() / "Projects"; }
    // Where the field application finds the projects: "new" of the project folder, and its
    // transferred ones in "inTransfer".
    std::filesystem::path made() const { return projects() / "new"; }
    std::filesystem::path transferred() const { return projects() / "inTransfer"; }
    std::filesystem::path jobs() const { return m_dir.path() / "Jobs"; }

    // Runs the import of the chosen folder; the messages it showed are kept.
    bool import(const std::filesystem::path& chosen, const QString& projectFolder = QString())
    {
        AddProjectDlg::Hooks hooks;
        hooks.chooseFolder = [&](QWidget*, const QString&, const QString&) { return qpath(chosen); };
        hooks.showError
            = [this](QWidget*, const QString& title, const QString& text) { errors << title + ": " + text; };
        hooks.showWarning = [this](QWidget*, const QString&, const QString& text) { warnings << text; };
        hooks.showInformation
            = [this](QWidget*, const QString& title, const QString& text) { infos << title + ": " + text; };
        if (!defaultQuestion) {
            hooks.askReplace = [this](QWidget*, const AddProjectDlg::ReplaceQuestion& question) {
                questions << question.file + QLatin1Char(' ') + question.project
                        + (question.several ? QStringLiteral(" several") : QString());
                asked.push_back(question);
                if (answers.empty()) {
                    ADD_FAILURE() << "an unexpected question for " << question.file.toStdString();
                    return ReplaceAnswer::No;
                }
                const ReplaceAnswer answer = answers.front();
                answers.erase(answers.begin());
                return answer;
            };
        }
        AddProjectDlg dialog(projectFolder.isNull() ? qpath(projects()) : projectFolder, hooks, nullptr);
        const bool ok = dialog.run();
        label = dialog.progress()->labelText();
        copied = dialog.copied();
        skipped = dialog.skipped();
        replaced = dialog.replaced();
        kept = dialog.kept();
        unchanged = dialog.unchanged();
        return ok;
    }

    TqnTest::TempDir m_dir;
    QStringList errors;
    QStringList warnings;
    QStringList infos;
    QString label;
    int copied = 0;
    QStringList skipped;
    QStringList replaced;
    QStringList kept;
    QStringList unchanged;
    std::vector<AddProjectDlg::ReplaceQuestion> asked;
    // The answers to the questions before a replace, in turn, and the questions asked, as
    // "file project" with " several" where an answer for all was offered.
    std::vector<ReplaceAnswer> answers;
    QStringList questions;
    bool defaultQuestion = false;
};

TEST_F(LocalImport, EveryFolderWithMeasurementsBecomesAProjectFolder)
{
    writeFile(jobs() / "Smith" / "a.tqn8", "a");
    writeFile(jobs() / "Smith" / "old" / "b.tqn8", "b");
    writeFile(jobs() / "Smith" / "notes.txt", "n");
    writeFile(jobs() / "Other" / "only.pdf", "p");
    ASSERT_TRUE(import(jobs())) << errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(label, QStringLiteral("Importing 2 Projects (2 files)..."));
    EXPECT_EQ(copied, 2);
    EXPECT_EQ(readFile(made() / "Smith" / "a.tqn8"), "a");
    EXPECT_EQ(readFile(made() / "old" / "b.tqn8"), "b");
    EXPECT_FALSE(std::filesystem::exists(made() / "Smith" / "notes.txt"));
    EXPECT_FALSE(std::filesystem::exists(made() / "Other"));
    EXPECT_FALSE(std::filesystem::exists(made() / "Jobs"));
    // Nothing lands on the project folder's top level, where the field application never looks.
    EXPECT_FALSE(std::filesystem::exists(projects() / "Smith"));
    EXPECT_FALSE(std::filesystem::exists(projects() / "old"));
    EXPECT_EQ(storedAddProjectDir(), qpath(jobs()));
    // The end tells what was copied and where.
    EXPECT_EQ(infos,
        QStringList {
            QStringLiteral("Add Projects: 2 files of 2 projects were copied into '%1', where the Tracelon App "
                           "lists them:\nSmith\nold")
                .arg(QDir::toNativeSeparators(qpath(made()))) });
}

TEST_F(LocalImport, AChosenProjectFolderBecomesOneOfItsNameAndReplacesAnExistingFileWhenAsked)
{
    writeFile(jobs() / "Smith" / "a.tqn8", "new");
    writeFile(made() / "Smith" / "a.tqn8", "old");
    answers = { ReplaceAnswer::Yes };
    ASSERT_TRUE(import(jobs() / "Smith"));
    EXPECT_EQ(questions, QStringList { QStringLiteral("a.tqn8 Smith") });
    EXPECT_EQ(readFile(made() / "Smith" / "a.tqn8"), "new");
}

TEST_F(LocalImport, TheProjectFolderInsideTheChosenTreeStopsTheWalk)
{
    writeFile(jobs() / "Smith" / "a.tqn8", "a");
    writeFile(jobs() / "Projects" / "Jones" / "j.tqn8", "j");
    // Reached through a path that is not its canonical one.
    const QString projectFolder = qpath(jobs() / "Smith" / ".." / "Projects");
    EXPECT_FALSE(import(jobs(), projectFolder));
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors[0], QStringLiteral("Invalid Path: Cannot import projects from the Project Folder."));
}

// The device's own folders below the project folder are no source either: "inTransfer" would
// only be repeated in "new", and "new" onto itself.
TEST_F(LocalImport, TheProjectFoldersOwnFoldersAreNoSource)
{
    writeFile(projects() / "inTransfer" / "Jones" / "j.tqn8", "j");
    writeFile(made() / "Brown" / "b.tqn8", "b");
    for (const char* own : { "inTransfer", "new", "new/Brown" }) {
        errors.clear();
        EXPECT_FALSE(import(projects() / own)) << own;
        EXPECT_EQ(
            errors, QStringList { QStringLiteral("Invalid Path: Cannot import projects from the Project Folder.") })
            << own;
    }
    EXPECT_FALSE(std::filesystem::exists(made() / "Jones"));
    EXPECT_TRUE(infos.isEmpty()) << infos.join(u'\n').toStdString();
}

TEST_F(LocalImport, SymbolicLinksToFoldersAreNotFollowed)
{
    writeFile(jobs() / "Smith" / "a.tqn8", "a");
    writeFile(m_dir.path() / "Elsewhere" / "Secret" / "s.tqn8", "s");
    std::filesystem::create_directory_symlink(jobs(), jobs() / "Smith" / "loop");
    std::filesystem::create_directory_symlink(m_dir.path() / "Elsewhere" / "Secret", jobs() / "Secret");
    ASSERT_TRUE(import(jobs())) << errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(label, QStringLiteral("Importing 1 Projects (1 files)..."));
    EXPECT_EQ(copied, 1);
    EXPECT_FALSE(std::filesystem::exists(made() / "Secret"));
}

TEST_F(LocalImport, ALaterFolderOfTheSameNameNeverReplacesAFileOfThisRun)
{
    writeFile(jobs() / "A" / "Smith" / "x.tqn8", "first");
    writeFile(jobs() / "B" / "Smith" / "x.tqn8", "second");
    writeFile(jobs() / "B" / "Smith" / "y.tqn8", "y");
    ASSERT_TRUE(import(jobs()));
    EXPECT_EQ(readFile(made() / "Smith" / "x.tqn8"), "first");
    EXPECT_EQ(readFile(made() / "Smith" / "y.tqn8"), "y");
    EXPECT_EQ(skipped, QStringList { QStringLiteral("Smith/x.tqn8") });
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings[0].contains(QStringLiteral("Smith/x.tqn8")));
}

TEST_F(LocalImport, AnEmptyProjectFolderOrNoChoiceImportsNothing)
{
    writeFile(jobs() / "Smith" / "a.tqn8", "a");
    EXPECT_FALSE(import(jobs(), QStringLiteral("")));
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(
        errors[0], QStringLiteral("Invalid Project Directory: The Project Directory on the computer is invalid."));
    errors.clear();
    EXPECT_FALSE(import(m_dir.path() / "missing"));
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_FALSE(std::filesystem::exists(made() / "Smith"));
    EXPECT_TRUE(infos.isEmpty());
    // A folder without measurement files says so.
    writeFile(jobs() / "Other" / "only.pdf", "p");
    EXPECT_TRUE(import(jobs() / "Other"));
    EXPECT_EQ(infos,
        QStringList { QStringLiteral("Add Projects: No measurement files were found in '%1'.")
                          .arg(QDir::toNativeSeparators(qpath(jobs() / "Other"))) });
}

// ---- a second import of the same folder, the device's copies changed since the first

// The measurement as the field program saves it; the layer tells the copies apart, and saved is
// its stored modification time.
void storeMeasurement(const std::filesystem::path& path, const char16_t* layer, int64_t saved = 1700000000)
{
    TqnSD::MsrDataModel model(u"SN", saved, false);
    (void)model.layers().addLayer(layer);
    std::filesystem::create_directories(path.parent_path());
    ASSERT_TRUE(TqnSD::storeMsrDataModel(model, qpath(path)));
}

struct SecondImportRow {
    const char* name;
    std::vector<std::string> files; // of the computer's folder "Kitchen", in name order
    std::vector<ReplaceAnswer> answers;
    QStringList questions;
    std::vector<bool> replacedFile; // per file: the computer's copy is on the device now
    QString firstEnd; // the end box of the first import, after the target folder
    QString secondEnd; // the end box of the second import, after the target folder
    // The templater changed the files on the device (Edit, Close > Yes) before the second import.
    bool changed = true;
    // ... and transferred them then: the device's copies lie in "inTransfer".
    bool transferred = false;
};

void PrintTo(const SecondImportRow& row, std::ostream* out)
{
    *out << row.name;
}

// The import into the field program's own folders, and what the field program does there.
class DeviceImport : public LocalImport {
protected:
    void SetUp() override
    {
        LocalImport::SetUp();
        // The field program's folders are the project folder the import copies into.
        FieldCore::setDeviceBaseFolders(
            { [this] { return qpath(projects()); }, [this] { return qpath(m_dir.path() / "settings"); } });
    }
    void TearDown() override { FieldCore::resetProcessState(); }

    // What the field program does when the templater changes a file of "new" (Edit, a line, Close >
    // Yes): opened from its Open page, changed, saved.
    void changeOnTheDevice(const std::string& file)
    {
        const std::filesystem::path path = made() / "Kitchen" / file;
        auto opened
            = TqnSD::loadMsrDataModel(QFileInfo(qpath(path)), TqnSD::kMsrNameFromFile | TqnSD::kMsrProjectFromFolder);
        ASSERT_TRUE(opened.ok()) << opened.message().toStdString();
        (void)(*opened)->layers().addLayer(u"Changed on the device");
        const Tqn::Result<FieldProjects::MeasurementWrite> saved = FieldProjects::writeMeasurementToProject(
            **opened, QStringLiteral("Kitchen"), QFileInfo(qpath(path)).completeBaseName(), 1700003600, false);
        ASSERT_TRUE(saved.ok()) << saved.message().toStdString();
    }
    // The transfer's move of a file out of "new".
    void transfer(const std::string& file)
    {
        std::filesystem::create_directories(transferred() / "Kitchen");
        std::filesystem::rename(made() / "Kitchen" / file, transferred() / "Kitchen" / file);
    }
    // The measurement of the project's file list row, opened as the field program's Open page does.
    std::unique_ptr<TqnSD::MsrDataModel> openOnTheDevice(const QString& project, int row, QStringList* listed = nullptr)
    {
        FieldProjects::OpenFileFrame open;
        std::unique_ptr<TqnSD::MsrDataModel> opened;
        open.openMeasurement = [&](std::unique_ptr<TqnSD::MsrDataModel> model) { opened = std::move(model); };
        open.setRootPath(QString());
        QAbstractItemModel* folders = open.folderTree->model();
        const QModelIndexList rows = folders->match(
            folders->index(0, 0), Qt::DisplayRole, project, -1, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (rows.size() != 1) {
            ADD_FAILURE() << "the project list of the Open page";
            return nullptr;
        }
        open.folderTree->selectionModel()->select(rows.front(), QItemSelectionModel::ClearAndSelect);
        if (listed) {
            for (int i = 0; i < open.fileListModel()->rowCount(); ++i)
                *listed << open.fileListModel()->index(i).data().toString();
        }
        open.fileList->selectionModel()->select(open.fileListModel()->index(row), QItemSelectionModel::ClearAndSelect);
        open.openButton->click();
        return opened;
    }
};

class SecondImport : public DeviceImport, public ::testing::WithParamInterface<SecondImportRow> { };

TEST_P(SecondImport, AsksBeforeItReplacesTheDevicesCopyAndNamesWhatItReplacedAndKept)
{
    const SecondImportRow& row = GetParam();
    for (const std::string& file : row.files) {
        storeMeasurement(jobs() / "Kitchen" / file, u"Top");
        // The computer's copy was last changed an hour before the device's.
        std::filesystem::last_write_time(
            jobs() / "Kitchen" / file, std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
    }
    ASSERT_TRUE(import(jobs() / "Kitchen")) << errors.join(u'\n').toStdString();
    EXPECT_TRUE(questions.isEmpty()) << questions.join(u'|').toStdString();
    const QString target = QDir::toNativeSeparators(qpath(made()));
    ASSERT_EQ(infos.size(), 1);
    EXPECT_EQ(infos[0], QStringLiteral("Add Projects: ") + row.firstEnd.arg(target));

    // The templater changes the files on the device and perhaps transfers them.
    std::vector<std::string> device;
    std::vector<std::string> computer;
    const std::filesystem::path deviceFolder = (row.transferred ? transferred() : made()) / "Kitchen";
    for (const std::string& file : row.files) {
        if (row.changed)
            changeOnTheDevice(file);
        if (row.transferred)
            transfer(file);
        device.push_back(readFile(deviceFolder / file));
        computer.push_back(readFile(jobs() / "Kitchen" / file));
        ASSERT_EQ(device.back() != computer.back(), row.changed);
    }
    infos.clear();
    answers = row.answers;
    ASSERT_TRUE(import(jobs() / "Kitchen")) << errors.join(u'\n').toStdString();
    EXPECT_EQ(questions, row.questions);
    EXPECT_TRUE(answers.empty()) << "questions that never came";
    // Each question said that the device's copy is the newer one.
    for (const AddProjectDlg::ReplaceQuestion& question : asked)
        EXPECT_GT(question.computer.secsTo(question.device), 0) << question.file.toStdString();
    for (size_t i = 0; i < row.files.size(); ++i) {
        const std::string& file = row.files[i];
        if (row.replacedFile[i]) {
            // The computer's copy in "new", and the device lists it once.
            EXPECT_EQ(readFile(made() / "Kitchen" / file), computer[i]) << file;
            EXPECT_FALSE(std::filesystem::exists(transferred() / "Kitchen" / file)) << file;
        }
        else {
            EXPECT_EQ(readFile(deviceFolder / file), device[i]) << file;
            if (row.transferred) {
                EXPECT_FALSE(std::filesystem::exists(made() / "Kitchen" / file)) << file << ": nothing lands unasked";
            }
        }
    }
    ASSERT_EQ(infos.size(), 1);
    EXPECT_EQ(infos[0], QStringLiteral("Add Projects: ") + row.secondEnd.arg(target));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
}

const QString kOneFile
    = QStringLiteral("1 file of 1 project was copied into '%1', where the Tracelon App lists it:\nKitchen");
const QString kThreeFiles
    = QStringLiteral("3 files of 1 project were copied into '%1', where the Tracelon App lists it:\nKitchen");
const QString kNoneCopied = QStringLiteral("No files were copied into '%1'.");
const QString kReplaced = QStringLiteral("\n\nReplaced on the device by the computer's copy:\n");
const QString kKept = QStringLiteral("\n\nNot copied, the device's copy is kept:\n");
const QString kUnchanged = QStringLiteral("\n\nNot copied, the device holds the same file already:\n");

INSTANTIATE_TEST_SUITE_P(LocalImport, SecondImport,
    ::testing::Values(SecondImportRow { "NoKeepsTheDevicesCopy", { "top.tqn8" }, { ReplaceAnswer::No },
                          { QStringLiteral("top.tqn8 Kitchen") }, { false }, kOneFile,
                          kNoneCopied + kKept + QStringLiteral("Kitchen/top.tqn8") },
        SecondImportRow { "YesReplacesItAndTheEndNamesTheFile", { "top.tqn8" }, { ReplaceAnswer::Yes },
            { QStringLiteral("top.tqn8 Kitchen") }, { true }, kOneFile,
            kOneFile + kReplaced + QStringLiteral("Kitchen/top.tqn8") },
        SecondImportRow { "YesToAllAsksOnce", { "back.tqn8", "side.tqn8", "top.tqn8" }, { ReplaceAnswer::YesToAll },
            { QStringLiteral("back.tqn8 Kitchen several") }, { true, true, true }, kThreeFiles,
            kThreeFiles + kReplaced + QStringLiteral("Kitchen/back.tqn8\nKitchen/side.tqn8\nKitchen/top.tqn8") },
        SecondImportRow { "NoToAllAsksOnceAndKeepsEveryCopy", { "back.tqn8", "side.tqn8", "top.tqn8" },
            { ReplaceAnswer::NoToAll }, { QStringLiteral("back.tqn8 Kitchen several") }, { false, false, false },
            kThreeFiles,
            kNoneCopied + kKept + QStringLiteral("Kitchen/back.tqn8\nKitchen/side.tqn8\nKitchen/top.tqn8") },
        SecondImportRow { "YesThenNoToAll", { "back.tqn8", "side.tqn8", "top.tqn8" },
            { ReplaceAnswer::Yes, ReplaceAnswer::NoToAll },
            { QStringLiteral("back.tqn8 Kitchen several"), QStringLiteral("side.tqn8 Kitchen several") },
            { true, false, false }, kThreeFiles,
            kOneFile + kReplaced + QStringLiteral("Kitchen/back.tqn8") + kKept
                + QStringLiteral("Kitchen/side.tqn8\nKitchen/top.tqn8") },
        SecondImportRow { "TheLastQuestionOffersNoAnswerForAll", { "back.tqn8", "side.tqn8", "top.tqn8" },
            { ReplaceAnswer::No, ReplaceAnswer::No, ReplaceAnswer::Yes },
            { QStringLiteral("back.tqn8 Kitchen several"), QStringLiteral("side.tqn8 Kitchen several"),
                QStringLiteral("top.tqn8 Kitchen") },
            { false, false, true }, kThreeFiles,
            kOneFile + kReplaced + QStringLiteral("Kitchen/top.tqn8") + kKept
                + QStringLiteral("Kitchen/back.tqn8\nKitchen/side.tqn8") },
        // The device's changed copy was transferred: it is in the way just as well.
        SecondImportRow { "TransferredNoKeepsTheDevicesCopyAndCopiesNothing", { "top.tqn8" }, { ReplaceAnswer::No },
            { QStringLiteral("top.tqn8 Kitchen") }, { false }, kOneFile,
            kNoneCopied + kKept + QStringLiteral("Kitchen/top.tqn8"), true, true },
        SecondImportRow { "TransferredYesPutsTheComputersCopyInNewInTheTransferredOnesPlace", { "top.tqn8" },
            { ReplaceAnswer::Yes }, { QStringLiteral("top.tqn8 Kitchen") }, { true }, kOneFile,
            kOneFile + kReplaced + QStringLiteral("Kitchen/top.tqn8"), true, true },
        SecondImportRow { "TransferredYesThenNoToAll", { "back.tqn8", "side.tqn8", "top.tqn8" },
            { ReplaceAnswer::Yes, ReplaceAnswer::NoToAll },
            { QStringLiteral("back.tqn8 Kitchen several"), QStringLiteral("side.tqn8 Kitchen several") },
            { true, false, false }, kThreeFiles,
            kOneFile + kReplaced + QStringLiteral("Kitchen/back.tqn8") + kKept
                + QStringLiteral("Kitchen/side.tqn8\nKitchen/top.tqn8"),
            true, true },
        // A copy byte for byte the computer's needs no question, in "new" or transferred.
        SecondImportRow { "UnchangedNeedsNoQuestion", { "side.tqn8", "top.tqn8" }, {}, {}, { false, false },
            QStringLiteral("2 files of 1 project were copied into '%1', where the Tracelon App lists it:\nKitchen"),
            kNoneCopied + kUnchanged + QStringLiteral("Kitchen/side.tqn8\nKitchen/top.tqn8"), false },
        SecondImportRow { "UnchangedTransferredNeedsNoQuestionAndStaysTransferred", { "top.tqn8" }, {}, {}, { false },
            kOneFile, kNoneCopied + kUnchanged + QStringLiteral("Kitchen/top.tqn8"), false, true }),
    [](const ::testing::TestParamInfo<SecondImportRow>& row) { return std::string(row.param.name); });

// A device that met an import which put the computer's older copy into "new" beside the device's
// changed and transferred one: the Open page lists the file twice, the older copy first. A save
// from that copy never takes the newer transferred one away unasked: the save is refused until
// the templater agrees, and only then the transferred copy goes.
TEST_F(DeviceImport, ASaveFromAnOlderCopyKeepsTheNewerTransferredOneUntilAgreed)
{
    storeMeasurement(jobs() / "Kitchen" / "top.tqn8", u"Top");
    ASSERT_TRUE(import(jobs() / "Kitchen")) << errors.join(u'\n').toStdString();
    changeOnTheDevice("top.tqn8");
    transfer("top.tqn8");
    const std::string changed = readFile(transferred() / "Kitchen" / "top.tqn8");
    // What the import before this one did without a question.
    std::filesystem::copy_file(jobs() / "Kitchen" / "top.tqn8", made() / "Kitchen" / "top.tqn8");
    const std::string older = readFile(made() / "Kitchen" / "top.tqn8");

    QStringList listed;
    std::unique_ptr<TqnSD::MsrDataModel> model = openOnTheDevice(QStringLiteral("Kitchen"), 0, &listed);
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(listed, QStringList({ QStringLiteral("top"), QStringLiteral("top") }));
    ASSERT_FALSE(model->isTransferred()) << "the first row is the copy in \"new\"";
    (void)model->layers().addLayer(u"A line");
    model->setChanged(true);

    const std::vector<FieldProjects::SaveConflict> conflicts
        = FieldProjects::saveConflicts(*model, QStringLiteral("Kitchen"), QStringLiteral("top"));
    ASSERT_EQ(conflicts.size(), 1u);
    EXPECT_EQ(conflicts[0].kind, FieldProjects::SaveConflict::Kind::NewerTransferredCopy);
    EXPECT_EQ(conflicts[0].path, qpath(transferred() / "Kitchen" / "top.tqn8"));
    EXPECT_EQ(conflicts[0].saved, 1700003600);
    const Tqn::Result<FieldProjects::MeasurementWrite> refused = FieldProjects::writeMeasurementToProject(
        *model, QStringLiteral("Kitchen"), QStringLiteral("top"), 1700007200, false);
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.message(),
        QStringLiteral("The measurement was not saved: the device holds a newer or another copy of it."));
    EXPECT_EQ(readFile(transferred() / "Kitchen" / "top.tqn8"), changed);
    EXPECT_EQ(readFile(made() / "Kitchen" / "top.tqn8"), older);
    EXPECT_TRUE(model->isModified());
    EXPECT_EQ(model->dateModified(), 1700000000);

    // Agreed: the save writes and the transferred copy goes.
    const Tqn::Result<FieldProjects::MeasurementWrite> agreed = FieldProjects::writeMeasurementToProject(*model,
        QStringLiteral("Kitchen"), QStringLiteral("top"), 1700007200, false, FieldProjects::ChangedCopies::Replace);
    ASSERT_TRUE(agreed.ok()) << agreed.message().toStdString();
    EXPECT_FALSE(std::filesystem::exists(transferred() / "Kitchen" / "top.tqn8"));
    auto back = TqnSD::loadMsrDataModel(QFileInfo(qpath(made() / "Kitchen" / "top.tqn8")));
    ASSERT_TRUE(back.ok());
    EXPECT_NE((*back)->findLayer(u"A line"), nullptr);
}

// The field program holds the file while a second import replaced it with the computer's copy
// (the shop changed it since): its next save would write over the replacement. It is refused
// until the templater agrees; a save of a file nobody touched goes through as before.
TEST_F(DeviceImport, ASaveOverAFileTheImportReplacedSinceItWasOpenedIsRefusedUntilAgreed)
{
    storeMeasurement(jobs() / "Kitchen" / "top.tqn8", u"Top");
    ASSERT_TRUE(import(jobs() / "Kitchen")) << errors.join(u'\n').toStdString();
    std::unique_ptr<TqnSD::MsrDataModel> model = openOnTheDevice(QStringLiteral("Kitchen"), 0);
    ASSERT_NE(model, nullptr);
    EXPECT_TRUE(FieldProjects::saveConflicts(*model, QStringLiteral("Kitchen"), QStringLiteral("top")).empty())
        << "the file it was opened from";

    // The shop changes the file on the computer (its edits are saved with their time) and adds the
    // folder again, answering Yes.
    storeMeasurement(jobs() / "Kitchen" / "top.tqn8", u"Changed in the shop", 1700005400);
    answers = { ReplaceAnswer::Yes };
    ASSERT_TRUE(import(jobs() / "Kitchen")) << errors.join(u'\n').toStdString();
    const std::string replacement = readFile(made() / "Kitchen" / "top.tqn8");
    ASSERT_EQ(replacement, readFile(jobs() / "Kitchen" / "top.tqn8"));

    (void)model->layers().addLayer(u"A line");
    model->setChanged(true);
    const std::vector<FieldProjects::SaveConflict> conflicts
        = FieldProjects::saveConflicts(*model, QStringLiteral("Kitchen"), QStringLiteral("top"));
    ASSERT_EQ(conflicts.size(), 1u);
    EXPECT_EQ(conflicts[0].kind, FieldProjects::SaveConflict::Kind::ChangedOnDisk);
    EXPECT_EQ(conflicts[0].saved, 1700005400);
    EXPECT_FALSE(FieldProjects::writeMeasurementToProject(
        *model, QStringLiteral("Kitchen"), QStringLiteral("top"), 1700007200, false)
                     .ok());
    EXPECT_EQ(readFile(made() / "Kitchen" / "top.tqn8"), replacement);
    ASSERT_TRUE(FieldProjects::writeMeasurementToProject(*model, QStringLiteral("Kitchen"), QStringLiteral("top"),
        1700007200, false, FieldProjects::ChangedCopies::Replace)
                    .ok());
    EXPECT_NE(readFile(made() / "Kitchen" / "top.tqn8"), replacement);
    // Saved once, the file is the measurement's own again.
    (void)model->layers().addLayer(u"Another line");
    EXPECT_TRUE(FieldProjects::saveConflicts(*model, QStringLiteral("Kitchen"), QStringLiteral("top")).empty());
    EXPECT_TRUE(FieldProjects::writeMeasurementToProject(
        *model, QStringLiteral("Kitchen"), QStringLiteral("top"), 1700009000, false)
                    .ok());
}

// The field program's door page as its window holds it: the frame with the window's buttons and
// the measurement a job opens into.
class DoorPage : public QWidget, public FieldCore::FieldWindow {
public:
    DoorPage()
    {
        for (QPushButton** b : { &m_start, &m_settings, &m_interior, &m_interiorDbl }) {
            *b = new QPushButton(this);
            (*b)->setCheckable(b == &m_interior || b == &m_interiorDbl);
        }
        frame = new FieldMeasuring::MsrDoorFrame(this);
        frame->setButtons(m_start, m_settings, m_interior, m_interiorDbl);
        frame->setWorkingModelSource([this] { return &m_working; });
    }
    void showPage(int, bool) override { }
    int currentPage() const override { return 0; }
    void onModelChanged() override { }
    void updateEditButtons() override { }

    FieldMeasuring::MsrDoorFrame* frame = nullptr;

private:
    TqnSD::MsrDataModel m_working { u"SN", 1700000000, false };
    QPushButton* m_start = nullptr;
    QPushButton* m_settings = nullptr;
    QPushButton* m_interior = nullptr;
    QPushButton* m_interiorDbl = nullptr;
};

// A door job as the field program saves it, with its number of hinges.
void storeDoorJob(const std::filesystem::path& path, int32_t hinges)
{
    TqnSD::MsrPenList pens;
    pens.add(TqnSD::MsrPen(3.0, 80, 335, 0, 0, true, u"Toucher", true, TqnSD::MsrPen::NoType));
    const std::u16string name = QString::fromStdString(path.stem().string()).toStdU16String();
    TqnSD::OpeningInterior job(u"SN", 1700000000, name.c_str(), pens);
    job.hinges()->qty = hinges;
    job.locks()->qty = 1;
    std::filesystem::create_directories(path.parent_path());
    ASSERT_TRUE(TqnSD::writeDoorOpening(job, qpath(path)));
}

// The field program holds a door job on its door page while a second import replaces it with the
// shop's copy: the page's save would write over the replacement. It asks first; No keeps the
// shop's copy on the device and the job open and changed, Yes writes the job.
TEST_F(DeviceImport, ADoorJobTheImportReplacedWhileTheDoorPageHoldsItIsSavedOverOnlyWhenAgreed)
{
    storeDoorJob(jobs() / "Kitchen" / "front.tqno", 3);
    ASSERT_TRUE(import(jobs() / "Kitchen")) << errors.join(u'\n').toStdString();
    ASSERT_EQ(readFile(made() / "Kitchen" / "front.tqno"), readFile(jobs() / "Kitchen" / "front.tqno"));

    // Opened from the device's Open page on its door page.
    DoorPage page;
    {
        FieldProjects::OpenFileFrame open;
        open.openDoorProject = [&](const QString& path) { ASSERT_TRUE(page.frame->activate(path)); };
        open.setRootPath(QString());
        QAbstractItemModel* folders = open.folderTree->model();
        const QModelIndexList rows = folders->match(folders->index(0, 0), Qt::DisplayRole, QStringLiteral("Kitchen"),
            -1, Qt::MatchExactly | Qt::MatchCaseSensitive);
        ASSERT_EQ(rows.size(), 1);
        open.folderTree->selectionModel()->select(rows.front(), QItemSelectionModel::ClearAndSelect);
        ASSERT_EQ(open.fileListModel()->rowCount(), 1);
        open.fileList->selectionModel()->select(open.fileListModel()->index(0), QItemSelectionModel::ClearAndSelect);
        open.openButton->click();
    }
    ASSERT_NE(page.frame->opening(), nullptr);

    // The shop gives the door a fourth hinge and adds the folder again, answering Yes.
    storeDoorJob(jobs() / "Kitchen" / "front.tqno", 4);
    answers = { ReplaceAnswer::Yes };
    ASSERT_TRUE(import(jobs() / "Kitchen")) << errors.join(u'\n').toStdString();
    const std::string replacement = readFile(made() / "Kitchen" / "front.tqno");
    ASSERT_EQ(replacement, readFile(jobs() / "Kitchen" / "front.tqno"));

    // On the device the templater sets two hinges and saves.
    QStringList shown;
    std::vector<int> replies { int(Kit::MsgBox::No), int(Kit::MsgBox::Yes) };
    Kit::MsgBox::setExecHook([&](Kit::MsgBox& box) {
        shown << box.windowTitle() + QStringLiteral(" | ") + box.textLabel->text().simplified();
        if (replies.empty())
            return int(Kit::MsgBox::Ok);
        const int reply = replies.front();
        replies.erase(replies.begin());
        return reply;
    });
    struct Unhook {
        ~Unhook() { Kit::MsgBox::setExecHook({}); }
    } unhook;
    page.frame->hingeQtyCombo->setCurrentIndex(page.frame->hingeQtyCombo->findText(QStringLiteral("2")));
    EXPECT_FALSE(page.frame->save());
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith(QStringLiteral("Save Measurement | \"front.tqno\" was changed on the device")))
        << shown[0].toStdString();
    EXPECT_EQ(readFile(made() / "Kitchen" / "front.tqno"), replacement) << "No keeps the shop's copy";
    EXPECT_TRUE(page.frame->opening()->isChanged());

    EXPECT_TRUE(page.frame->save());
    EXPECT_EQ(shown.size(), 2);
    EXPECT_NE(readFile(made() / "Kitchen" / "front.tqno"), replacement);
    std::unique_ptr<TqnSD::Opening> saved
        = FieldMeasuring::MsrDoorFrame::readOpeningFile(qpath(made() / "Kitchen" / "front.tqno"));
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->hinges()->qty, 2);
    EXPECT_FALSE(page.frame->opening()->isChanged());
}

// Door jobs go with their project's measurements, as the device lists, opens and transfers both;
// a folder of door jobs alone is a project as well.
TEST_F(LocalImport, DoorJobsAreCopiedWithTheMeasurements)
{
    const std::filesystem::path sample = TqnTest::sourceRoot() / "workshop/explorer/tests/data/opening.tqno";
    storeMeasurement(jobs() / "Kitchen" / "top.tqn8", u"Top");
    std::filesystem::create_directories(jobs() / "Kitchen");
    std::filesystem::copy_file(sample, jobs() / "Kitchen" / "pantry.tqno");
    std::filesystem::create_directories(jobs() / "Doors");
    std::filesystem::copy_file(sample, jobs() / "Doors" / "front.tqno");
    ASSERT_TRUE(import(jobs())) << errors.join(u'\n').toStdString();
    EXPECT_EQ(label, QStringLiteral("Importing 2 Projects (3 files)..."));
    EXPECT_EQ(readFile(made() / "Kitchen" / "pantry.tqno"), readFile(sample));
    EXPECT_EQ(readFile(made() / "Doors" / "front.tqno"), readFile(sample));
    EXPECT_TRUE(std::filesystem::exists(made() / "Kitchen" / "top.tqn8"));
    EXPECT_EQ(infos,
        QStringList { QStringLiteral("Add Projects: 3 files of 2 projects were copied into '%1', where the Tracelon "
                                     "App lists them:\nDoors\nKitchen")
                          .arg(QDir::toNativeSeparators(qpath(made()))) });
    // A door job changed on the device is asked about as a measurement is.
    writeFile(made() / "Doors" / "front.tqno", "changed on the device");
    infos.clear();
    answers = { ReplaceAnswer::No };
    ASSERT_TRUE(import(jobs() / "Doors"));
    EXPECT_EQ(questions, QStringList { QStringLiteral("front.tqno Doors") });
    EXPECT_EQ(readFile(made() / "Doors" / "front.tqno"), "changed on the device");
}

// The question says which copy is newer, to the minute, in digits whatever the language.
TEST(LocalImportQuestion, SaysWhichCopyIsNewer)
{
    const QDateTime early(QDate(2024, 5, 2), QTime(9, 10));
    const QDateTime late(QDate(2024, 5, 3), QTime(14, 22));
    const auto shown = [](const QDateTime& time) { return time.toString(QStringLiteral("yyyy-MM-dd HH:mm")); };
    AddProjectDlg::ReplaceQuestion question;
    question.file = QStringLiteral("top.tqn8");
    question.project = QStringLiteral("Kitchen");
    question.device = late;
    question.computer = early;
    EXPECT_EQ(AddProjectDlg::replaceQuestionText(question),
        QStringLiteral("File \"top.tqn8\" of project \"Kitchen\" already exists.\nThe device's copy is newer (changed "
                       "%1) than the computer's (%2).\nDo you want to replace it?")
            .arg(shown(late), shown(early)));
    std::swap(question.device, question.computer);
    EXPECT_EQ(AddProjectDlg::replaceQuestionText(question),
        QStringLiteral(
            "File \"top.tqn8\" of project \"Kitchen\" already exists.\nThe computer's copy is newer (changed "
            "%1) than the device's (%2).\nDo you want to replace it?")
            .arg(shown(late), shown(early)));
    question.device = question.computer = early;
    EXPECT_EQ(AddProjectDlg::replaceQuestionText(question),
        QStringLiteral("File \"top.tqn8\" of project \"Kitchen\" already exists.\nBoth copies were last changed "
                       "%1.\nDo you want to replace it?")
            .arg(shown(early)));
}

// The question the user meets: the device import's words, an answer for all only where more
// files than this one are in the way, and a box closed without an answer keeps the file.
TEST_F(LocalImport, TheQuestionBoxOffersAnAnswerForAllOnlyWhereSeveralFilesAreInTheWay)
{
    writeFile(jobs() / "Kitchen" / "side.tqn8", "computer side");
    writeFile(jobs() / "Kitchen" / "top.tqn8", "computer top");
    writeFile(made() / "Kitchen" / "side.tqn8", "device side");
    writeFile(made() / "Kitchen" / "top.tqn8", "device top");
    // The device changed side after the computer, and top before it.
    const QDateTime before(QDate(2024, 5, 2), QTime(9, 10));
    const QDateTime after(QDate(2024, 5, 3), QTime(14, 22));
    const auto setTime = [](const std::filesystem::path& path, const QDateTime& time) {
        QFile file(qpath(path));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(time, QFileDevice::FileModificationTime));
    };
    setTime(jobs() / "Kitchen" / "side.tqn8", before);
    setTime(made() / "Kitchen" / "side.tqn8", after);
    setTime(jobs() / "Kitchen" / "top.tqn8", after);
    setTime(made() / "Kitchen" / "top.tqn8", before);
    const auto shown = [](const QDateTime& time) { return time.toString(QStringLiteral("yyyy-MM-dd HH:mm")); };
    defaultQuestion = true;
    struct Seen {
        QString title;
        QString text;
        QMessageBox::StandardButtons buttons;
    };
    std::vector<Seen> seen;
    TqnTest::whenModal<QMessageBox>([&](QMessageBox* first) {
        seen.push_back({ first->windowTitle(), first->text(), first->standardButtons() });
        TqnTest::whenModal<QMessageBox>([&](QMessageBox* second) {
            seen.push_back({ second->windowTitle(), second->text(), second->standardButtons() });
            second->reject();
        });
        first->button(QMessageBox::Yes)->click();
    });
    ASSERT_TRUE(import(jobs() / "Kitchen"));
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].title, QStringLiteral("Confirm Import"));
    EXPECT_EQ(seen[0].text,
        QStringLiteral("File \"side.tqn8\" of project \"Kitchen\" already exists.\nThe device's copy is newer "
                       "(changed %1) than the computer's (%2).\nDo you want to replace it?")
            .arg(shown(after), shown(before)));
    EXPECT_EQ(seen[0].buttons, QMessageBox::Yes | QMessageBox::YesToAll | QMessageBox::No | QMessageBox::NoToAll);
    EXPECT_EQ(seen[1].text,
        QStringLiteral("File \"top.tqn8\" of project \"Kitchen\" already exists.\nThe computer's copy is newer "
                       "(changed %1) than the device's (%2).\nDo you want to replace it?")
            .arg(shown(after), shown(before)));
    EXPECT_EQ(seen[1].buttons, QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(readFile(made() / "Kitchen" / "side.tqn8"), "computer side");
    EXPECT_EQ(readFile(made() / "Kitchen" / "top.tqn8"), "device top");
    EXPECT_EQ(replaced, QStringList { QStringLiteral("Kitchen/side.tqn8") });
    EXPECT_EQ(kept, QStringList { QStringLiteral("Kitchen/top.tqn8") });
}

// ---- the import as the field program then sees it

// The Measure page's "Add Local Folder" with the module running as the device host: the field
// program, started from the page, asks the host for its project folder; its Open page, over that
// folder, lists the imported project and opens the imported measurement.
class LocalImportForTheField : public MeasureTest::MeasureFixture {
protected:
    void SetUp() override
    {
        MeasureFixture::SetUp();
        m_previousProjectDir = hostProjectDir();
        setHostProjectDir(qpath(m_dir.path() / "device"));
    }
    void TearDown() override
    {
        FieldCore::resetProcessState();
        setHostProjectDir(m_previousProjectDir);
        MeasureFixture::TearDown();
    }

    QString m_previousProjectDir;
};

TEST_F(LocalImportForTheField, TheFieldProgramsOpenPageListsTheProjectAndOpensItsFile)
{
    {
        TqnSD::MsrDataModel model(u"SN", 1700000000, false);
        (void)model.layers().addLayer(u"Top");
        const std::filesystem::path kitchen = m_dir.path() / "Jobs" / "Smith" / "kitchen.tqn8";
        std::filesystem::create_directories(kitchen.parent_path());
        ASSERT_TRUE(TqnSD::storeMsrDataModel(model, qpath(kitchen)));
    }
    // The field program asks the device host where its projects are.
    installFieldProgram({ "1104" });
    TracelonModule::Module& module = makeModule(options());
    std::vector<QString> errors;
    QStringList told;
    TracelonSDFrame::Hooks hooks;
    hooks.showError
        = [&](QWidget*, const QString& title, const QString& text) { errors.push_back(title + ": " + text); };
    hooks.configurationSource = qpath(m_dir.path() / "Settings");
    std::filesystem::create_directories(m_dir.path() / "Settings" / "Standard");
    hooks.fieldDataFolder = qpath(m_dir.path() / "field");
    hooks.localImport.chooseFolder
        = [&](QWidget*, const QString&, const QString&) { return qpath(m_dir.path() / "Jobs"); };
    hooks.localImport.showError = hooks.showError;
    hooks.localImport.showInformation = [&](QWidget*, const QString&, const QString& text) { told << text; };
    TracelonSDFrame frame(nullptr, &module, hooks);
    frame.actionStartTracelon()->trigger();
    ASSERT_TRUE(errors.empty()) << errors.front().toStdString();
    ASSERT_TRUE(MeasureTest::processUntil([&] { return hasLineStarting("1104 "); })) << dump();
    const QString fieldProjects = QString::fromStdString(lineStarting("1104 ").substr(5));
    EXPECT_EQ(fieldProjects, qpath(m_dir.path() / "device"));
    frame.actionStopAll()->trigger();

    frame.actionLocalImport()->trigger();
    ASSERT_TRUE(errors.empty()) << errors.front().toStdString();
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].contains(QStringLiteral("Smith"))) << told[0].toStdString();

    // The field program's Open page over the folder the host named.
    FieldCore::setDeviceBaseFolders(
        { [fieldProjects] { return fieldProjects; }, [this] { return qpath(m_dir.path() / "field"); } });
    FieldProjects::OpenFileFrame open;
    std::unique_ptr<TqnSD::MsrDataModel> opened;
    open.openMeasurement = [&](std::unique_ptr<TqnSD::MsrDataModel> model) { opened = std::move(model); };
    open.setRootPath(QString());
    QAbstractItemModel* projects = open.folderTree->model();
    ASSERT_NE(projects, nullptr);
    const QModelIndexList rows = projects->match(
        projects->index(0, 0), Qt::DisplayRole, QStringLiteral("Smith"), -1, Qt::MatchExactly | Qt::MatchCaseSensitive);
    ASSERT_EQ(rows.size(), 1) << "the project list of the Open page";
    EXPECT_EQ(projects->rowCount(), 1);
    open.folderTree->selectionModel()->select(rows.front(), QItemSelectionModel::ClearAndSelect);
    ASSERT_EQ(open.fileListModel()->rowCount(), 1);
    const QModelIndex file = open.fileListModel()->index(0);
    EXPECT_EQ(file.data().toString(), QStringLiteral("kitchen"));
    open.fileList->selectionModel()->select(file, QItemSelectionModel::ClearAndSelect);
    ASSERT_TRUE(open.openButton->isEnabled());
    open.openButton->click();
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(QString::fromUtf16(opened->name()), QStringLiteral("kitchen"));
    EXPECT_EQ(QString::fromUtf16(opened->project()), QStringLiteral("Smith"));
    EXPECT_NE(opened->findLayer(u"Top"), nullptr);
    EXPECT_FALSE(opened->isTransferred()) << "a project of \"new\" is one not yet transferred";
}

} // namespace add_project_dlg_test
} // namespace
