// The open page's project and file operations on a temporary device: free names on each side,
// companion drawings, the questions and messages of every operation, the refusals of links and
// read-only files, and the import of measurements and project files with its answers.

#include "projects/ProjectOperations.h"

#include <deque>
#include <sys/stat.h>

#include <QtCore/QFile>

#include "measurement/MsrDataModel.h"
#include "measurement/MsrFile.h"
#include "measurement/MsrProject.h"
#include "projects/FileSystemModel.h"
#include "projects/OpenFileFrame.h"

#include "ProjectsTestSupport.h"
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTreeView>

namespace {
namespace project_operations_test {

using namespace FieldProjects;

// Answers the dialogs of the operations from two queues filled by the test and keeps what was
// shown, so that a test can check both the course of an operation and its exact messages. An empty
// queue still gives an answer: button 0 for a box, a cancel for a prompt.
class Scripted : public OperationDialogs {
public:
    // Indexes of the buttons to press, first question first. What an index means depends on the
    // question: 1 cancels a deletion, but is "yes to all" when an import would replace a file.
    std::deque<int> boxAnswers;
    // An entry without a value is a cancel, which is not the same as an empty text.
    std::deque<std::optional<QString>> promptAnswers;
    QStringList shown;
    int prompts = 0;

    // Title and text are joined with "|" so that one string checks both. The kind of box is not
    // recorded.
    int box(Kind, const QString& title, const QString& text, const QStringList& buttons) override
    {
        shown << title + QStringLiteral("|") + text;
        lastButtons = buttons;
        // The first button is the one that goes ahead, so a test that queues nothing confirms each
        // question.
        if (boxAnswers.empty())
            return 0;
        const int answer = boxAnswers.front();
        boxAnswers.pop_front();
        return answer;
    }
    std::optional<QString> prompt(const QString&, const QString&, const QString&) override
    {
        // Counted before the queue is looked at, so a prompt that finds no answer counts as well.
        ++prompts;
        if (promptAnswers.empty())
            return std::nullopt;
        auto answer = promptAnswers.front();
        promptAnswers.pop_front();
        return answer;
    }
    QStringList lastButtons;
};

// The fixture for the operations: files are laid out in the device folders, ops is called
// directly, and the folders and the recorded messages are checked afterwards.
class Operations : public ProjectsTest::DeviceFolders {
protected:
    // The name inside the model is separate from the file name; an import of a single file goes by
    // the latter.
    void storeModel(const QString& relative, const char16_t* name = u"M")
    {
        TqnSD::MsrDataModel model(u"SN-1", 1700000000, false);
        model.setName(name);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path(relative)).absolutePath()));
        ASSERT_TRUE(TqnSD::storeMsrDataModel(model, path(relative)));
    }
    // Takes a full path, unlike storeModel, whose path is relative to the device folder.
    void storeProject(const QString& file, const char16_t* project, std::vector<const char16_t*> names)
    {
        TqnSD::MsrDataProject p(project, u"SN-1", 1700000000);
        for (const char16_t* name : names) {
            auto* m = new TqnSD::MsrDataModel(u"SN-1", 1700000000, false);
            m->setName(name);
            p.append(m);
        }
        ASSERT_TRUE(QDir().mkpath(QFileInfo(file).absolutePath()));
        ASSERT_TRUE(TqnSD::MsrDataProject::store(p, file, 1700000000));
    }
    QDir dir(const QString& relative) const { return QDir(path(relative)); }
    // Lists hidden entries too and sorts by name, so leftovers of an operation break a comparison.
    // A folder that does not exist gives an empty list, so an empty result does not prove that the
    // folder is there.
    QStringList entries(const QString& relative) const
    {
        return dir(relative).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    }

    // Declared before ops because ops is built with it and uses it for every question.
    Scripted ui;
    ProjectOperations ops { ui };
};

TEST_F(Operations, ProjectCopyTakesTheFreeNameOfEachSide)
{
    touch(QStringLiteral("new/P/A.tqn8"));
    touch(QStringLiteral("new/P/sub/B.tqn8"));
    makeFolder(QStringLiteral("new/P - copy"));
    makeFolder(QStringLiteral("new/P - copy (2)"));
    touch(QStringLiteral("inTransfer/P/C.tqn8"));
    // Each side looks for a free name on its own: "P - copy" and "P - copy (2)" are taken under
    // "new", so the copy there is number 3, while in the transfer folder "P - copy" is still free.
    EXPECT_EQ(ops.copyProjects({ dir(QStringLiteral("new/P")), dir(QStringLiteral("inTransfer/P")) }),
        AfterOperation::Reload);
    EXPECT_EQ(entries(QStringLiteral("new/P - copy (3)")), QStringList { QStringLiteral("A.tqn8") })
        << "files only, no subfolders";
    EXPECT_EQ(entries(QStringLiteral("inTransfer/P - copy")), QStringList { QStringLiteral("C.tqn8") });
    // A copy that goes well asks nothing and reports nothing.
    EXPECT_TRUE(ui.shown.isEmpty());
}

TEST_F(Operations, FileCopyGoesToNewWithItsDrawingUnderAFreeName)
{
    touch(QStringLiteral("inTransfer/P/M1.tqn8"));
    touch(QStringLiteral("inTransfer/P/M1.dxf"));
    touch(QStringLiteral("inTransfer/P/M1 - copy.tqn8"));
    EXPECT_EQ(ops.copyFiles({ path(QStringLiteral("inTransfer/P/M1.tqn8")) }), AfterOperation::Reload);
    // The copy of a transferred file is new work, so it goes under "new". "M1 - copy" is taken
    // only in the transfer folder, yet the copy becomes number 2: names on both sides count. The
    // drawing gets the same new name.
    EXPECT_EQ(entries(QStringLiteral("new/P")),
        QStringList({ QStringLiteral("M1 - copy (2).dxf"), QStringLiteral("M1 - copy (2).tqn8") }));
}

TEST_F(Operations, FileRenameRefusesItsOwnNameInAnyCaseAndBlanksEndSilently)
{
    touch(QStringLiteral("new/P/M1.tqn8"));
    touch(QStringLiteral("new/P/M1.dxf"));
    // Four answers for one file: its own name, the same in lower case, a name that leads out of
    // the folder, and blanks. The first three bring a message and another prompt; the blanks end
    // the rename without one.
    ui.promptAnswers = { QStringLiteral("M1"), QStringLiteral("m1"), QStringLiteral("../M2"), QStringLiteral("  ") };
    EXPECT_EQ(ops.renameFiles({ path(QStringLiteral("new/P/M1.tqn8")) }), AfterOperation::NoReload);
    EXPECT_EQ(ui.prompts, 4);
    EXPECT_EQ(ui.shown,
        QStringList({ QStringLiteral("Error renaming file|File already exists:\n M1"),
            QStringLiteral("Error renaming file|File already exists:\n m1"),
            QStringLiteral("Error renaming file|Could not rename file:\n M1 -> ../M2") }));
    EXPECT_TRUE(exists(QStringLiteral("new/P/M1.tqn8")));
    // The blanks around the name are cut off, and the drawing M1.dxf is renamed along with the
    // measurement.
    ui.promptAnswers = { QStringLiteral(" Island ") };
    EXPECT_EQ(ops.renameFiles({ path(QStringLiteral("new/P/M1.tqn8")) }), AfterOperation::Reload);
    EXPECT_EQ(
        entries(QStringLiteral("new/P")), QStringList({ QStringLiteral("Island.dxf"), QStringLiteral("Island.tqn8") }));
}

TEST_F(Operations, ProjectRenameAsksAgainForAnEmptyOrInvalidName)
{
    touch(QStringLiteral("new/P/M1.tqn8"));
    touch(QStringLiteral("new/Q/M2.tqn8"));
    // The empty string is an answer and leads to a message. Only an entry without a value, or a
    // queue that has run out, is a cancel.
    ui.promptAnswers = { QString(), QStringLiteral(".."), QStringLiteral("Q") };
    // Reload is the result although P keeps its name; a cancel at the very first prompt, at the
    // end of this test, gives NoReload.
    EXPECT_EQ(ops.renameProjects({ dir(QStringLiteral("new/P")) }), AfterOperation::Reload);
    EXPECT_EQ(ui.shown,
        QStringList({ QStringLiteral("Error renaming project|Please provide a valid project name."),
            QStringLiteral("Error renaming project|Please provide a valid project name."),
            QStringLiteral("Error renaming project|Project already exists:\n Q") }));
    EXPECT_TRUE(exists(QStringLiteral("new/P/M1.tqn8")));
    ui.shown.clear();
    ui.promptAnswers = { QStringLiteral("R") };
    EXPECT_EQ(ops.renameProjects({ dir(QStringLiteral("new/P")) }), AfterOperation::Reload);
    EXPECT_TRUE(exists(QStringLiteral("new/R/M1.tqn8")));
    // With no answers left the prompt returns no value, which is the cancel.
    ui.promptAnswers = {};
    EXPECT_EQ(ops.renameProjects({ dir(QStringLiteral("new/R")) }), AfterOperation::NoReload) << "cancelled";
}

TEST_F(Operations, ProjectDeleteListsANameOnceAndAtMostFifteen)
{
    touch(QStringLiteral("new/P/A.tqn8"));
    touch(QStringLiteral("inTransfer/P/B.tqn8"));
    // Button 1 is Cancel here.
    ui.boxAnswers = { 1 };
    EXPECT_EQ(ops.deleteProjects({ dir(QStringLiteral("new/P")), dir(QStringLiteral("inTransfer/P")) }),
        AfterOperation::NoReload);
    // P lies in both working folders but is one project to the user, so it is named once.
    EXPECT_EQ(ui.shown, QStringList { QStringLiteral("Delete project|The following project will be deleted:\n  P") });
    EXPECT_TRUE(exists(QStringLiteral("new/P/A.tqn8"))) << "Cancel changes nothing";
    ui.shown.clear();
    // The queue is empty again, so button 0 confirms, and P goes from both sides.
    EXPECT_EQ(ops.deleteProjects({ dir(QStringLiteral("new/P")), dir(QStringLiteral("inTransfer/P")) }),
        AfterOperation::Reload);
    EXPECT_FALSE(exists(QStringLiteral("new/P")));
    EXPECT_FALSE(exists(QStringLiteral("inTransfer/P")));

    QList<QDir> many;
    QString expected = QStringLiteral("Delete projects|The following projects will be deleted:");
    for (int i = 0; i < 16; ++i) {
        // Two digits with a leading zero, P00 to P15, so that all names are of one length.
        const QString name = QStringLiteral("P%1").arg(i, 2, 10, QLatin1Char('0'));
        makeFolder(QStringLiteral("new/") + name);
        many << dir(QStringLiteral("new/") + name);
        // The first 15 names are written out; the sixteenth, P15, must appear only as the "..."
        // added below.
        if (i < 15)
            expected += QStringLiteral("\n  ") + name;
    }
    ui.shown.clear();
    // Cancelled, because only the text of the question matters here.
    ui.boxAnswers = { 1 };
    (void)ops.deleteProjects(many);
    EXPECT_EQ(ui.shown, QStringList { expected + QStringLiteral("\n  ...") });
}

TEST_F(Operations, DeletingTheLastFileRemovesTheFolderUnlessADrawingStays)
{
    touch(QStringLiteral("new/P/A.tqn8"));
    touch(QStringLiteral("new/Q/B.tqn8"));
    touch(QStringLiteral("new/Q/B.dxf"));
    // One question covers both files. P is left empty and goes with its file, whereas Q still
    // holds B.dxf: a deletion does not take the drawing along, and the folder stays for its sake.
    EXPECT_EQ(ops.deleteFiles({ path(QStringLiteral("new/P/A.tqn8")), path(QStringLiteral("new/Q/B.tqn8")) }),
        AfterOperation::Reload);
    EXPECT_EQ(ui.shown, QStringList { QStringLiteral("Delete Files|The following files will be deleted:\n  A\n  B") });
    EXPECT_FALSE(exists(QStringLiteral("new/P")));
    EXPECT_EQ(entries(QStringLiteral("new/Q")), QStringList { QStringLiteral("B.dxf") });
}

TEST_F(Operations, DeletionsNeverLeaveTheWorkingFoldersNorFollowLinks)
{
    // A project folder that is a link to a folder outside: nothing of the outside goes.
    touch(QStringLiteral("outside/keep.tqn8"));
    // The link below needs its parent folder to exist.
    makeFolder(QStringLiteral("new"));
    link(path(QStringLiteral("outside")), QStringLiteral("new/Linked"));
    // A file that is a link inside a real project: only the link goes.
    touch(QStringLiteral("outside/target.tqn8"));
    touch(QStringLiteral("new/R/real.tqn8"));
    link(path(QStringLiteral("outside/target.tqn8")), QStringLiteral("new/R/link.tqn8"));
    // A read-only file stays, and so does its project.
    touch(QStringLiteral("new/W/locked.tqn8"));
    // On POSIX systems the right to delete a file comes from its folder, not from the file, so
    // mode 0444 alone would not stop a removal. The operation has to look at the file's own
    // permission.
    ASSERT_EQ(::chmod(path(QStringLiteral("new/W/locked.tqn8")).toLocal8Bit().constData(), 0444), 0);

    (void)ops.deleteProjects({ dir(QStringLiteral("new/Linked")), dir(QStringLiteral("new/W")) });
    EXPECT_TRUE(exists(QStringLiteral("outside/keep.tqn8")));
    EXPECT_TRUE(exists(QStringLiteral("new/W/locked.tqn8")));
    // Entry 0 is the question, which the empty queue confirmed. After it comes one message for
    // each project that could not go.
    EXPECT_EQ(ui.shown.mid(1),
        QStringList({ QStringLiteral("Error removing project|Could not delete all files of project\nLinked"),
            QStringLiteral("Error removing project|Could not delete all files of project\nW") }));

    ui.shown.clear();
    (void)ops.deleteFiles({ path(QStringLiteral("new/R/link.tqn8")), path(QStringLiteral("new/W/locked.tqn8")),
        path(QStringLiteral("new/Linked/keep.tqn8")) });
    EXPECT_TRUE(exists(QStringLiteral("outside/target.tqn8")));
    // isSymLink looks at the link itself, whereas a check for existence would follow it to the
    // target.
    EXPECT_FALSE(QFileInfo(path(QStringLiteral("new/R/link.tqn8"))).isSymLink());
    EXPECT_TRUE(exists(QStringLiteral("new/R/real.tqn8")));
    EXPECT_TRUE(exists(QStringLiteral("outside/keep.tqn8")));
    // Two messages for three files: removing link.tqn8 succeeds without one. keep.tqn8 is refused
    // because its path runs through the linked project folder.
    EXPECT_EQ(ui.shown.mid(1),
        QStringList(
            { QStringLiteral("Error removing file|Could not remove file\n") + path(QStringLiteral("new/W/locked.tqn8")),
                QStringLiteral("Error removing file|Could not remove file\n")
                    + path(QStringLiteral("new/Linked/keep.tqn8")) }));
}

TEST_F(Operations, ImportOfAFolderTakesEveryMeasurementBelowItDeepestFirst)
{
    const QString usb = m_dir.filePath(QStringLiteral("usb"));
    storeModel(QStringLiteral("../usb/Job/M1.tqn8"));
    storeModel(QStringLiteral("../usb/Job/Deep/M2.tqn8"));
    touch(QStringLiteral("../usb/Job/readme.txt"));
    // The project is named after the folder that directly holds the file: Job/Deep/M2.tqn8 goes to
    // new/Deep and not to new/Job/Deep.
    ops.import({}, { QDir(usb) });
    EXPECT_TRUE(exists(QStringLiteral("new/Job/M1.tqn8")));
    EXPECT_TRUE(exists(QStringLiteral("new/Deep/M2.tqn8")));
    // The text file in the folder is passed over without a warning and does not count.
    EXPECT_EQ(ui.shown, QStringList { QStringLiteral("Import Completed|2 files are imported.") });
}

TEST_F(Operations, ImportAnswersYesToAllAndNoToAll)
{
    const QString usb = m_dir.filePath(QStringLiteral("usb/Job"));
    for (const char* name : { "A", "B", "C" }) {
        storeModel(QStringLiteral("../usb/Job/%1.tqn8").arg(QLatin1String(name)));
        // Three bytes that are no measurement, so the size alone tells later whether the file was
        // replaced.
        touch(QStringLiteral("new/Job/%1.tqn8").arg(QLatin1String(name)), "old");
    }
    const QList<QFileInfo> files { QFileInfo(usb + QStringLiteral("/A.tqn8")),
        QFileInfo(usb + QStringLiteral("/B.tqn8")), QFileInfo(usb + QStringLiteral("/C.tqn8")) };
    // Button 1 is "yes to all": only A is asked about, and B and C are replaced without a
    // question.
    ui.boxAnswers = { 1 };
    ops.import(files, {});
    EXPECT_EQ(ui.shown,
        QStringList({ QStringLiteral(
                          "Confirm Import|File \"A\" of project \"Job\" already exists.\nDo you want to replace it?"),
            QStringLiteral("Import Completed|3 files are imported.") }));
    // C is the last file and was never asked about; more than the three bytes of "old" means that
    // it was replaced too.
    EXPECT_GT(QFileInfo(path(QStringLiteral("new/Job/C.tqn8"))).size(), 3);

    ui.shown.clear();
    // Button 3 is "no to all": again one question and the summary, but nothing is written.
    ui.boxAnswers = { 3 };
    ops.import(files, {});
    EXPECT_EQ(ui.shown.size(), 2);
    EXPECT_EQ(ui.shown.back(), QStringLiteral("Import Completed|No files were imported."));
}

TEST_F(Operations, UnsupportedFilesWarnOnceAndAbortStillSummarises)
{
    const QString usb = m_dir.filePath(QStringLiteral("usb"));
    QList<QFileInfo> files;
    for (const char* name : { "a.txt", "b.pdf", "c.doc" }) {
        touch(QStringLiteral("../usb/%1").arg(QLatin1String(name)));
        files << QFileInfo(usb + u'/' + QLatin1String(name));
    }
    // The queue is empty, so button 0 goes on after the warning. The second and the third file do
    // not bring it up again.
    ops.import(files, {});
    const QString warning
        = QStringLiteral("Import File|Only Tracelon Files (.tqn8) and\nProject Files (.tqnp) can be imported.");
    EXPECT_EQ(ui.shown, QStringList({ warning, QStringLiteral("Import Completed|No files were imported.") }));
    ui.shown.clear();
    // Button 1 stops the import at the first unsupported file.
    ui.boxAnswers = { 1 };
    storeModel(QStringLiteral("../usb/Z.tqn8"));
    // Z can be imported but comes after the unsupported files, so the stop has to keep it out.
    files << QFileInfo(usb + QStringLiteral("/Z.tqn8"));
    ops.import(files, {});
    EXPECT_EQ(ui.shown, QStringList({ warning, QStringLiteral("Import Completed|No files were imported.") }));
    EXPECT_FALSE(exists(QStringLiteral("new/usb/Z.tqn8")));
}

TEST_F(Operations, AProjectFileWithTwoMeasurementsOfOneNameWritesOneFileAndCountsTwo)
{
    const QString file = m_dir.filePath(QStringLiteral("usb/Job.tqnp"));
    // Both measurements would be written to Top.tqn8, so the second takes the place of the first.
    // The summary counts measurements, not files, hence 2.
    storeProject(file, u"Job", { u"Top", u"Top" });
    ops.import({ QFileInfo(file) }, {});
    EXPECT_EQ(entries(QStringLiteral("new/Job")), QStringList { QStringLiteral("Top.tqn8") });
    EXPECT_EQ(ui.shown, QStringList { QStringLiteral("Import Completed|2 files are imported.") });
    // The import prepares the project in a folder of its own beside the others; that folder has to
    // be gone afterwards.
    EXPECT_EQ(entries(QStringLiteral("new")), QStringList { QStringLiteral("Job") }) << "no staging left";
}

TEST_F(Operations, AFailedProjectImportKeepsTheLocalProject)
{
    touch(QStringLiteral("new/Job/Old.tqn8"), "old");
    touch(QStringLiteral("inTransfer/Job/Sent.tqn8"), "sent");
    // A measurement whose name would leave the project folder is refused, and with it the import.
    const QString file = m_dir.filePath(QStringLiteral("usb/Job.tqnp"));
    // "Good" comes first, so one measurement has been dealt with when the bad name turns up. From
    // new/Job, "../../evil" would lead to evil.tqn8 in the device folder itself, which is checked
    // below.
    storeProject(file, u"Job", { u"Good", u"../../evil" });
    ops.import({ QFileInfo(file) }, {});
    // The question is confirmed by the empty queue, and still the old project has to survive:
    // agreeing to the replacement must not delete anything before the whole import has succeeded.
    EXPECT_EQ(ui.shown,
        QStringList({ QStringLiteral("Import Project|Project \"Job\" already exists.\nDo you want to replace it?"),
            QStringLiteral("Import Project|Could not import measurement \"../../evil\"."),
            QStringLiteral("Import Completed|No files were imported.") }));
    EXPECT_EQ(entries(QStringLiteral("new/Job")), QStringList { QStringLiteral("Old.tqn8") });
    EXPECT_TRUE(exists(QStringLiteral("inTransfer/Job/Sent.tqn8")));
    EXPECT_FALSE(exists(QStringLiteral("evil.tqn8")));
    EXPECT_EQ(entries(QStringLiteral("new")), QStringList { QStringLiteral("Job") });

    // A damaged project file: the same.
    QFile damaged(file);
    // Opening for writing empties the project file, so only the text below is left in it.
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("not a project");
    damaged.close();
    ui.shown.clear();
    ops.import({ QFileInfo(file) }, {});
    // Entry 0 is again the question about replacing, which comes before the file is loaded.
    EXPECT_EQ(ui.shown.mid(1, 1), QStringList { QStringLiteral("Internal Error|Could not load the project.") });
    EXPECT_EQ(entries(QStringLiteral("new/Job")), QStringList { QStringLiteral("Old.tqn8") });

    // A good one replaces both sides.
    storeProject(file, u"Job", { u"Good" });
    ui.shown.clear();
    ops.import({ QFileInfo(file) }, {});
    EXPECT_EQ(entries(QStringLiteral("new/Job")), QStringList { QStringLiteral("Good.tqn8") });
    // The transferred copy goes as well, otherwise old and new measurements would show up together
    // in the merged project.
    EXPECT_FALSE(exists(QStringLiteral("inTransfer/Job")));
    // With one measurement in the project file the summary names the project, where two of them
    // gave a count.
    EXPECT_EQ(ui.shown.back(), QStringLiteral("Import Completed|Job is imported."));
}

TEST_F(Operations, AProjectFileNamedLikeAFolderStepIsRefused)
{
    // Without its extension ".tqnp" this file is called "..", which as a project folder would be
    // the parent of "new".
    const QString file = m_dir.filePath(QStringLiteral("usb/...tqnp"));
    // The name stored inside is a harmless "x", so the refusal comes from the name of the file.
    storeProject(file, u"x", { u"A" });
    ops.import({ QFileInfo(file) }, {});
    EXPECT_EQ(ui.shown.front(), QStringLiteral("Internal Error|Could not load the project."));
    EXPECT_EQ(entries(QStringLiteral("new")), QStringList());
}

TEST_F(Operations, TheOpenPagesButtonsRunTheOperationsAndReloadWithTheSelectionKept)
{
    touch(QStringLiteral("new/P/A.tqn8"));
    OpenFileFrame frame;
    // The page gets a plain pointer. The dialogs belong to the fixture and so outlive the page,
    // which is local to this test.
    frame.setOperationDialogs(&ui);
    frame.setRootPath(QString());
    EXPECT_FALSE(frame.projectCopyButton->isEnabled());
    QAbstractItemModel* model = frame.folderTree->model();
    const QModelIndexList rows
        = model->match(model->index(0, 0), Qt::DisplayRole, QStringLiteral("P"), -1, Qt::MatchExactly);
    ASSERT_EQ(rows.size(), 1);
    frame.folderTree->selectionModel()->select(rows.front(), QItemSelectionModel::ClearAndSelect);
    ASSERT_TRUE(frame.projectCopyButton->isEnabled());
    EXPECT_TRUE(frame.projectRenameButton->isEnabled());
    // A project is selected but no file, so the buttons for files stay off while those for
    // projects are on.
    EXPECT_FALSE(frame.fileRenameButton->isEnabled()) << "no file row";
    frame.projectCopyButton->click();
    EXPECT_TRUE(exists(QStringLiteral("new/P - copy/A.tqn8")));
    // The reload rebuilds the list, so the selection is asked for afresh instead of through the
    // old rows. It must still be P, not the new copy.
    ASSERT_EQ(frame.folderModel()->selectedFolders().size(), 1) << "the selection comes back after the reload";
    EXPECT_EQ(frame.folderModel()->selectedFolders().front().dirName(), QStringLiteral("P"));
    // Exactly one row for the copy shows that the list was read again after the operation.
    EXPECT_EQ(
        model->match(model->index(0, 0), Qt::DisplayRole, QStringLiteral("P - copy"), -1, Qt::MatchExactly).size(), 1);
}

} // namespace project_operations_test
} // namespace
