#include "workshop/measure/AddProjectDlg.h"
#include "MeasureTestSupport.h"
#include "workshop/measure/MeasureNames.h"

#include <QtWidgets/QProgressDialog>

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
    std::filesystem::path jobs() const { return m_dir.path() / "Jobs"; }

    // Runs the import of the chosen folder; the messages it showed are kept.
    bool import(const std::filesystem::path& chosen, const QString& projectFolder = QString())
    {
        AddProjectDlg::Hooks hooks;
        hooks.chooseFolder = [&](QWidget*, const QString&, const QString&) { return qpath(chosen); };
        hooks.showError
            = [this](QWidget*, const QString& title, const QString& text) { errors << title + ": " + text; };
        hooks.showWarning = [this](QWidget*, const QString&, const QString& text) { warnings << text; };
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
    EXPECT_EQ(readFile(projects() / "Smith" / "a.tqn8"), "a");
    EXPECT_EQ(readFile(projects() / "old" / "b.tqn8"), "b");
    EXPECT_FALSE(std::filesystem::exists(projects() / "Smith" / "notes.txt"));
    EXPECT_FALSE(std::filesystem::exists(projects() / "Other"));
    EXPECT_FALSE(std::filesystem::exists(projects() / "Jobs"));
    EXPECT_EQ(storedAddProjectDir(), qpath(jobs()));
}

TEST_F(LocalImport, AChosenProjectFolderBecomesOneOfItsNameAndReplacesAnExistingFile)
{
    writeFile(jobs() / "Smith" / "a.tqn8", "new");
    writeFile(projects() / "Smith" / "a.tqn8", "old");
    ASSERT_TRUE(import(jobs() / "Smith"));
    EXPECT_EQ(readFile(projects() / "Smith" / "a.tqn8"), "new");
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

TEST_F(LocalImport, SymbolicLinksToFoldersAreNotFollowed)
{
    writeFile(jobs() / "Smith" / "a.tqn8", "a");
    writeFile(m_dir.path() / "Elsewhere" / "Secret" / "s.tqn8", "s");
    std::filesystem::create_directory_symlink(jobs(), jobs() / "Smith" / "loop");
    std::filesystem::create_directory_symlink(m_dir.path() / "Elsewhere" / "Secret", jobs() / "Secret");
    ASSERT_TRUE(import(jobs())) << errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(label, QStringLiteral("Importing 1 Projects (1 files)..."));
    EXPECT_EQ(copied, 1);
    EXPECT_FALSE(std::filesystem::exists(projects() / "Secret"));
}

TEST_F(LocalImport, ALaterFolderOfTheSameNameNeverReplacesAFileOfThisRun)
{
    writeFile(jobs() / "A" / "Smith" / "x.tqn8", "first");
    writeFile(jobs() / "B" / "Smith" / "x.tqn8", "second");
    writeFile(jobs() / "B" / "Smith" / "y.tqn8", "y");
    ASSERT_TRUE(import(jobs()));
    EXPECT_EQ(readFile(projects() / "Smith" / "x.tqn8"), "first");
    EXPECT_EQ(readFile(projects() / "Smith" / "y.tqn8"), "y");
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
    EXPECT_FALSE(std::filesystem::exists(projects() / "Smith"));
}

} // namespace add_project_dlg_test
} // namespace
