#include "workshop/measure/AddProjectDlg.h"
#include "MeasureTestSupport.h"
#include "field/core/ProcessState.h"
#include "field/projects/OpenFileFrame.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrFile.h"
#include "measurement/MsrLayer.h"
#include "workshop/measure/MeasureNames.h"
#include "workshop/measure/TracelonSDFrame.h"

#include <QtGui/QAction>
#include <QtWidgets/QListView>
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
        AddProjectDlg dialog(projectFolder.isNull() ? qpath(projects()) : projectFolder, hooks, nullptr);
        const bool ok = dialog.run();
        label = dialog.progress()->labelText();
        copied = dialog.copied();
        skipped = dialog.skipped();
        return ok;
    }

    TqnTest::TempDir m_dir;
    QStringList errors;
    QStringList warnings;
    QStringList infos;
    QString label;
    int copied = 0;
    QStringList skipped;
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

TEST_F(LocalImport, AChosenProjectFolderBecomesOneOfItsNameAndReplacesAnExistingFile)
{
    writeFile(jobs() / "Smith" / "a.tqn8", "new");
    writeFile(made() / "Smith" / "a.tqn8", "old");
    ASSERT_TRUE(import(jobs() / "Smith"));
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
