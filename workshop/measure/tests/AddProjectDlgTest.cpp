#include "workshop/measure/AddProjectDlg.h"
#include "MeasureTestSupport.h"
#include "field/core/ProcessState.h"
#include "field/projects/OpenFileFrame.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrFile.h"
#include "measurement/MsrLayer.h"
#include "workshop/measure/MeasureNames.h"
#include "workshop/measure/TracelonSDFrame.h"

#include "testsupport/ModalAnswer.h"

#include <QtGui/QAction>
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
    // Where the field application finds the projects: "new" of the project folder.
    std::filesystem::path made() const { return projects() / "new"; }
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
            hooks.askReplace = [this](QWidget*, const QString& file, const QString& project, bool several) {
                questions << file + QLatin1Char(' ') + project + (several ? QStringLiteral(" several") : QString());
                if (answers.empty()) {
                    ADD_FAILURE() << "an unexpected question for " << file.toStdString();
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

// The measurement as the field program saves it; the layer tells the copies apart.
void storeMeasurement(const std::filesystem::path& path, const char16_t* layer)
{
    TqnSD::MsrDataModel model(u"SN", 1700000000, false);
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
};

void PrintTo(const SecondImportRow& row, std::ostream* out)
{
    *out << row.name;
}

class SecondImport : public LocalImport, public ::testing::WithParamInterface<SecondImportRow> { };

TEST_P(SecondImport, AsksBeforeItReplacesTheDevicesCopyAndNamesWhatItReplacedAndKept)
{
    const SecondImportRow& row = GetParam();
    for (const std::string& file : row.files)
        storeMeasurement(jobs() / "Kitchen" / file, u"Top");
    ASSERT_TRUE(import(jobs() / "Kitchen")) << errors.join(u'\n').toStdString();
    EXPECT_TRUE(questions.isEmpty()) << questions.join(u'|').toStdString();
    const QString target = QDir::toNativeSeparators(qpath(made()));
    ASSERT_EQ(infos.size(), 1);
    EXPECT_EQ(infos[0], QStringLiteral("Add Projects: ") + row.firstEnd.arg(target));

    // The templater changes every file on the device (the field program saves it there).
    std::vector<std::string> device;
    std::vector<std::string> computer;
    for (const std::string& file : row.files) {
        storeMeasurement(made() / "Kitchen" / file, u"Changed on the device");
        device.push_back(readFile(made() / "Kitchen" / file));
        computer.push_back(readFile(jobs() / "Kitchen" / file));
        ASSERT_NE(device.back(), computer.back());
    }
    infos.clear();
    answers = row.answers;
    ASSERT_TRUE(import(jobs() / "Kitchen")) << errors.join(u'\n').toStdString();
    EXPECT_EQ(questions, row.questions);
    EXPECT_TRUE(answers.empty()) << "questions that never came";
    for (size_t i = 0; i < row.files.size(); ++i) {
        EXPECT_EQ(readFile(made() / "Kitchen" / row.files[i]), row.replacedFile[i] ? computer[i] : device[i])
            << row.files[i];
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
                + QStringLiteral("Kitchen/back.tqn8\nKitchen/side.tqn8") }),
    [](const ::testing::TestParamInfo<SecondImportRow>& row) { return std::string(row.param.name); });

// The question the user meets: the device import's words, an answer for all only where more
// files than this one are in the way, and a box closed without an answer keeps the file.
TEST_F(LocalImport, TheQuestionBoxOffersAnAnswerForAllOnlyWhereSeveralFilesAreInTheWay)
{
    writeFile(jobs() / "Kitchen" / "side.tqn8", "computer side");
    writeFile(jobs() / "Kitchen" / "top.tqn8", "computer top");
    writeFile(made() / "Kitchen" / "side.tqn8", "device side");
    writeFile(made() / "Kitchen" / "top.tqn8", "device top");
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
        QStringLiteral("File \"side.tqn8\" of project \"Kitchen\" already exists.\nDo you want to replace it?"));
    EXPECT_EQ(seen[0].buttons, QMessageBox::Yes | QMessageBox::YesToAll | QMessageBox::No | QMessageBox::NoToAll);
    EXPECT_EQ(seen[1].text,
        QStringLiteral("File \"top.tqn8\" of project \"Kitchen\" already exists.\nDo you want to replace it?"));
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
