// Saving a measurement on a temporary device: the two name dialogs (project list, OK rule, names
// refused) and the writer (the file and what it replaces, the transferred copies, the clean-up,
// and failures that leave every old file and the change state).

#include "projects/MeasurementSaving.h"
#include "projects/SaveDialogs.h"

#include "ProjectsTestSupport.h"

#include "core/DeviceFolders.h"
#include "kit/LineEdit.h"
#include "kit/TracelonApp.h"

#include "measurement/MsrDataModel.h"
#include "measurement/MsrFile.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTranslator>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

namespace {
namespace save_measurement_test {

using ProjectsTest::DeviceFolders;

// The change flag is set by hand, so that a test can tell a write that clears it from a failed one
// that must leave it set.
std::unique_ptr<TqnSD::MsrDataModel> changedModel(const char16_t* name)
{
    auto model = std::make_unique<TqnSD::MsrDataModel>(u"SN-1", 1700000000, false);
    model->setProject(u"Smith");
    model->setName(name);
    model->setChanged(true);
    return model;
}

using SaveDialogs = DeviceFolders;

// "Shared" lies in both folders and must be listed once. A plain character sort would put "Beta"
// and "Shared" before "alpha"; ignoring case gives alpha, Beta, gamma, Shared.
TEST_F(SaveDialogs, OfferEveryProjectOnceOrderedIgnoringCase)
{
    for (const char* folder : { "new/gamma", "new/alpha", "new/Shared", "inTransfer/Beta", "inTransfer/Shared" })
        makeFolder(QString::fromLatin1(folder));
    const QStringList expected { "alpha", "Beta", "gamma", "Shared" };
    EXPECT_EQ(FieldProjects::saveDialogProjectNames(), expected);

    FieldProjects::SaveAsDlg saveAs;
    FieldProjects::SaveSelectionDlg selection(nullptr, false);
    // The project list, the empty start and the input kind belong to the common base, so both
    // dialogs have to pass the same checks.
    for (FieldProjects::SaveNameDialog* dialog :
        std::initializer_list<FieldProjects::SaveNameDialog*> { &saveAs, &selection }) {
        QStringList items;
        for (int i = 0; i < dialog->prjNameCombo->count(); ++i)
            items << dialog->prjNameCombo->itemText(i);
        EXPECT_EQ(items, expected);
        // A filled list must not preselect its first project: the user has to choose one, and OK
        // stays off until then.
        EXPECT_TRUE(dialog->projectName().isEmpty());
        EXPECT_FALSE(dialog->okButton->isEnabled());
        // The cast needs the combo box to carry a Kit::LineEdit in place of Qt's own edit, so that
        // typed project names go through the same input kind as file names.
        EXPECT_EQ(dynamic_cast<Kit::LineEdit*>(dialog->prjNameCombo->lineEdit())->m_inputKind, 6);
        EXPECT_EQ(dialog->fileNameEdit->m_inputKind, 6);
    }
}

// Each name is emptied in turn while the other stays filled, so a rule that looked at one field,
// or that was checked only while filling in, would show here.
TEST_F(SaveDialogs, OkNeedsBothNames)
{
    FieldProjects::SaveAsDlg dialog;
    dialog.prjNameCombo->setEditText(QStringLiteral("Jones"));
    EXPECT_FALSE(dialog.okButton->isEnabled());
    dialog.fileNameEdit->setText(QStringLiteral("Kitchen"));
    EXPECT_TRUE(dialog.okButton->isEnabled());
    EXPECT_EQ(dialog.projectName(), QStringLiteral("Jones"));
    EXPECT_EQ(dialog.fileName(), QStringLiteral("Kitchen"));
    dialog.prjNameCombo->setEditText(QString());
    EXPECT_FALSE(dialog.okButton->isEnabled());
    dialog.prjNameCombo->setEditText(QStringLiteral("Jones"));
    dialog.fileNameEdit->clear();
    EXPECT_FALSE(dialog.okButton->isEnabled());
}

// The sorted list is Jones, Smith, so selecting "Jones" gives index 0. "smith" has no exact entry
// and must stay as written: turning it into the listed "Smith" would save to another folder than
// the one asked for.
TEST_F(SaveDialogs, SelectProjectPrefersTheExactEntry)
{
    makeFolder(QStringLiteral("new/Smith"));
    makeFolder(QStringLiteral("new/Jones"));
    FieldProjects::SaveAsDlg dialog;
    dialog.fileNameEdit->setText(QStringLiteral("M1"));
    dialog.selectProject(QStringLiteral("Jones"));
    EXPECT_EQ(dialog.prjNameCombo->currentIndex(), 0);
    EXPECT_EQ(dialog.projectName(), QStringLiteral("Jones"));
    EXPECT_TRUE(dialog.okButton->isEnabled());
    dialog.selectProject(QStringLiteral("smith"));
    EXPECT_EQ(dialog.projectName(), QStringLiteral("smith"));
}

// Names with separators or dots could lead out of the project folder, as "../up" does, so they are
// refused before anything is written. accept() is called directly because OK is enabled for these
// rows: both fields hold text.
TEST_F(SaveDialogs, RefuseNamesThatAreNoFileNames)
{
    const std::pair<const char*, const char*> rows[]
        = { { "..", "M1" }, { "a/b", "M1" }, { "Smith", "x:y" }, { "Smith", "../up" }, { "Smith", "." } };
    for (const auto& [project, file] : rows) {
        FieldProjects::SaveAsDlg dialog;
        dialog.prjNameCombo->setEditText(QString::fromLatin1(project));
        dialog.fileNameEdit->setText(QString::fromLatin1(file));
        // Cleared for each row, so the comparison below proves exactly one box for this row and
        // not one left from the row before.
        titles.clear();
        dialog.accept();
        EXPECT_NE(dialog.result(), QDialog::Accepted) << project << " " << file;
        EXPECT_EQ(titles, QStringList { QStringLiteral("Invalid Name") }) << project << " " << file;
    }
    // The counterpart to the rows above: a name with a space in it is a good file name, and
    // accepting it shows no box at all.
    FieldProjects::SaveSelectionDlg dialog(nullptr, true);
    dialog.prjNameCombo->setEditText(QStringLiteral("Smith"));
    dialog.fileNameEdit->setText(QStringLiteral("Part 1"));
    titles.clear();
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(titles.isEmpty());
}

TEST_F(SaveDialogs, SelectionWarnsOfLostDimensionsOnlyWhenTold)
{
    for (const bool lost : { false, true }) {
        FieldProjects::SaveSelectionDlg dialog(nullptr, lost);
        // isHidden() is asked because the dialog is never shown: isVisible() would be false for
        // the label in both cases, whatever the flag did.
        EXPECT_EQ(!dialog.dimWarningLabel->isHidden(), lost);
        EXPECT_EQ(dialog.promptLabel->text(),
            QStringLiteral("Only the selected contour data will be saved.\nRaw data will not be saved!"));
        EXPECT_TRUE(dialog.promptLabel->font().italic());
    }
    FieldProjects::SaveAsDlg dialog;
    // The plain dialog has no prompt label, so code that works on the common base has to check the
    // pointer before using it.
    EXPECT_EQ(dialog.promptLabel, nullptr);
    EXPECT_EQ(dialog.group->title(), QStringLiteral("Save File As"));
}

using WriteMeasurement = DeviceFolders;

TEST_F(WriteMeasurement, WritesAFileThatLoadsBackAndClearsTheChangeState)
{
    auto model = changedModel(u"Kitchen");
    // The time passed in differs from the number the model is built with (1700000123 against
    // 1700000000), so reading it back below proves that the writer stored its argument as the
    // modification date.
    ASSERT_EQ(*FieldProjects::writeMeasurementToProject(
                  *model, QStringLiteral("Smith"), QStringLiteral("Kitchen"), 1700000123, false),
        FieldProjects::MeasurementWrite::Written);
    EXPECT_FALSE(model->isModified());
    // Loading through the normal reader checks the content of the file, which a mere test for its
    // existence would not.
    auto loaded = TqnSD::loadMsrDataModel(QFileInfo(path(QStringLiteral("new/Smith/Kitchen.tqn8"))));
    ASSERT_TRUE(loaded.ok()) << loaded.message().toStdString();
    EXPECT_EQ(QString::fromUtf16((*loaded)->name()), QStringLiteral("Kitchen"));
    EXPECT_EQ((*loaded)->dateModified(), 1700000123);
}

// With replacing on, files of the same base name go whatever their case or extension: A.tqn8,
// a.dxf and the transferred a.TXT. The whole base name has to match, so ab.dxf stays. The check
// for A.tqn8 beside a.tqn8 needs a file system that tells upper from lower case.
TEST_F(WriteMeasurement, ReplacingRemovesTheOldFilesOnlyAfterTheWrite)
{
    touch(QStringLiteral("new/Smith/A.tqn8"));
    touch(QStringLiteral("new/Smith/a.dxf"));
    touch(QStringLiteral("new/Smith/ab.dxf"));
    touch(QStringLiteral("inTransfer/Smith/a.TXT"));
    auto model = changedModel(u"a");
    ASSERT_EQ(*FieldProjects::writeMeasurementToProject(*model, QStringLiteral("Smith"), QStringLiteral("a"), 0, true),
        FieldProjects::MeasurementWrite::Written);
    EXPECT_TRUE(exists(QStringLiteral("new/Smith/a.tqn8")));
    EXPECT_FALSE(exists(QStringLiteral("new/Smith/A.tqn8")));
    EXPECT_FALSE(exists(QStringLiteral("new/Smith/a.dxf")));
    EXPECT_FALSE(exists(QStringLiteral("inTransfer/Smith/a.TXT")));
    EXPECT_TRUE(exists(QStringLiteral("new/Smith/ab.dxf")));
}

// Without replacing, the transferred copy still goes, since the measurement now lives in the "new"
// folder. Its .tqn8, .dxf and .png are removed, but a.txt stays here, unlike in the replacing test
// above. Other measurements and the same name in another project are not touched.
TEST_F(WriteMeasurement, TakesTheMeasurementOutOfItsTransferredProject)
{
    for (const char* file : { "a.tqn8", "a.dxf", "a.txt", "a.png", "b.tqn8", "b.png" })
        touch(QStringLiteral("inTransfer/Smith/") + QString::fromLatin1(file));
    touch(QStringLiteral("inTransfer/Other/a.tqn8"));
    auto model = changedModel(u"a");
    ASSERT_EQ(*FieldProjects::writeMeasurementToProject(*model, QStringLiteral("Smith"), QStringLiteral("a"), 0, false),
        FieldProjects::MeasurementWrite::Written);
    for (const auto& [file, kept] : std::initializer_list<std::pair<const char*, bool>> { { "a.tqn8", false },
             { "a.dxf", false }, { "a.png", false }, { "a.txt", true }, { "b.tqn8", true }, { "b.png", true } })
        EXPECT_EQ(exists(QStringLiteral("inTransfer/Smith/") + QString::fromLatin1(file)), kept) << file;
    EXPECT_TRUE(exists(QStringLiteral("inTransfer/Other/a.tqn8")));

    // A transferred project that only held the measurement goes with it.
    touch(QStringLiteral("inTransfer/Lone/c.tqn8"));
    // c.tqn8 is the one file in "Lone". Once it is gone the folder is empty and must go too, or an
    // empty project would stay among the transferred ones.
    auto lone = changedModel(u"c");
    ASSERT_EQ(*FieldProjects::writeMeasurementToProject(*lone, QStringLiteral("Lone"), QStringLiteral("c"), 0, false),
        FieldProjects::MeasurementWrite::Written);
    EXPECT_FALSE(exists(QStringLiteral("inTransfer/Lone")));
}

// The "Save Failed" box shows the failure's text as it stands: in Russian and Greek the writer's
// line is the program's language too, with the file and the reason in it.
TEST_F(WriteMeasurement, AFailedWriteSaysSoInTheProgramsLanguage)
{
    // A folder in the place of the target file makes the write fail without any need for access
    // rights or a full disk.
    makeFolder(QStringLiteral("new/Smith/a.tqn8"));
    const struct {
        const char* language;
        const char* heading;
        const char* line;
    } rows[] = { { "Russian", "Не удаётся сохранить измерение.", "Не удаётся записать файл измерения '%1': " },
        { "Greek", "Δεν είναι δυνατή η αποθήκευση της μέτρησης.",
            "Δεν είναι δυνατή η εγγραφή του αρχείου μέτρησης '%1': " } };
    // Kept and put back at the end, so a font changed along with the language cannot reach later
    // tests.
    const QFont font = QApplication::font();
    for (const auto& row : rows) {
        QTranslator translator;
        QCoreApplication::installTranslator(&translator);
        ASSERT_TRUE(Kit::TracelonApplication::installLanguage(translator, QLatin1String(row.language)));
        auto model = changedModel(u"a");
        // The message is put together while the translator is installed. The checks can therefore
        // run after it has been removed: the failure holds finished text, not a key to be
        // translated later.
        const Tqn::Result<FieldProjects::MeasurementWrite> failed
            = FieldProjects::writeMeasurementToProject(*model, QStringLiteral("Smith"), QStringLiteral("a"), 0, false);
        (void)Kit::TracelonApplication::installLanguage(translator, QString());
        QCoreApplication::removeTranslator(&translator);
        ASSERT_FALSE(failed);
        // The start of the message alone is compared: heading, line break, then the line with the
        // path in place of %1. The reason that follows is left open.
        EXPECT_TRUE(failed.message().startsWith(QString::fromUtf8(row.heading) + QLatin1Char('\n')
            + QString::fromUtf8(row.line).arg(path(QStringLiteral("new/Smith/a.tqn8")))))
            << row.language << ": " << failed.message().toStdString();
        EXPECT_TRUE(model->isModified());
    }
    QApplication::setFont(font);
}

// Old files may go only when the new one is in place, otherwise a failed save would lose the
// measurement altogether. Replacing is on here, the case in which the most files would be removed.
TEST_F(WriteMeasurement, AFailedWriteKeepsEveryOldFileAndTheChangeState)
{
    // The target is a folder, so the new file cannot take its place.
    makeFolder(QStringLiteral("new/Smith/a.tqn8"));
    touch(QStringLiteral("new/Smith/a.dxf"), "old");
    touch(QStringLiteral("inTransfer/Smith/a.tqn8"), "transferred");
    auto model = changedModel(u"a");
    const Tqn::Result<FieldProjects::MeasurementWrite> failed
        = FieldProjects::writeMeasurementToProject(*model, QStringLiteral("Smith"), QStringLiteral("a"), 0, true);
    ASSERT_FALSE(failed);
    // The user reads the writer's own text below the heading, and the file it could not write.
    EXPECT_TRUE(failed.message().startsWith(QStringLiteral(
        "Cannot save the measurement.\nCannot write measurement file '%1': File \"a.tqn8\" could not be written: ")
                                                .arg(path(QStringLiteral("new/Smith/a.tqn8")))))
        << failed.message().toStdString();
    // The failure also carries the path by itself, so a caller need not cut it out of the text.
    EXPECT_EQ(failed.failure().where, path(QStringLiteral("new/Smith/a.tqn8")));
    EXPECT_TRUE(model->isModified());
    EXPECT_TRUE(exists(QStringLiteral("new/Smith/a.dxf")));
    EXPECT_TRUE(exists(QStringLiteral("inTransfer/Smith/a.tqn8")));

    // A project folder that cannot be made.
    touch(QStringLiteral("new/Plain"));
    // A plain file named like the project stands in the way of its folder, so the write ends
    // before any measurement file is begun.
    EXPECT_EQ(FieldProjects::writeMeasurementToProject(*model, QStringLiteral("Plain"), QStringLiteral("a"), 0, false)
                  .message(),
        QStringLiteral("Cannot create project directory."));
    // Unusable names give the same message as a folder that cannot be made. The writer has to
    // check them itself and may not rely on the dialogs having done so.
    for (const auto& [project, name] : std::initializer_list<std::pair<const char*, const char*>> {
             { "..", "a" }, { "Smith", "../a" }, { "", "a" }, { "Smith", "" } })
        EXPECT_EQ(FieldProjects::writeMeasurementToProject(
                      *model, QString::fromLatin1(project), QString::fromLatin1(name), 0, false)
                      .message(),
            QStringLiteral("Cannot create project directory."))
            << project << " " << name;
    EXPECT_TRUE(model->isModified());
    // The project ".." would lead to new/../a.tqn8, which is a.tqn8 directly in the project
    // folder; nothing may have been written there.
    EXPECT_FALSE(exists(QStringLiteral("a.tqn8")));
}

// The new file has the same name as the old one, so the clean-up after a replacing write must
// spare the file just written. The second model differs by its project, "Jones", which shows on
// loading whose content is there. It also shows that saving into the folder "Smith" does not
// change the project stored in the measurement.
TEST_F(WriteMeasurement, ReplacingOverAnExistingFileKeepsTheOldOneUntilTheNewIsIn)
{
    auto first = changedModel(u"a");
    ASSERT_EQ(*FieldProjects::writeMeasurementToProject(*first, QStringLiteral("Smith"), QStringLiteral("a"), 0, false),
        FieldProjects::MeasurementWrite::Written);
    auto second = changedModel(u"a");
    second->setProject(u"Jones");
    ASSERT_EQ(*FieldProjects::writeMeasurementToProject(*second, QStringLiteral("Smith"), QStringLiteral("a"), 0, true),
        FieldProjects::MeasurementWrite::Written);
    auto loaded = TqnSD::loadMsrDataModel(QFileInfo(path(QStringLiteral("new/Smith/a.tqn8"))));
    ASSERT_TRUE(loaded.ok());
    EXPECT_EQ(QString::fromUtf16((*loaded)->project()), QStringLiteral("Jones"));
}

// The order of the search decides which file is opened when several fit. "a" lies in both folders
// and the one in "new" wins; "b" and "door" are found among the transferred files, the latter with
// the extension .tqno.
TEST_F(WriteMeasurement, FindsAStoredFileNewFolderFirstAndTheNameAsGivenFirst)
{
    touch(QStringLiteral("new/Smith/a.tqn8"));
    touch(QStringLiteral("inTransfer/Smith/a.tqn8"));
    touch(QStringLiteral("inTransfer/Smith/b.tqn8"));
    touch(QStringLiteral("inTransfer/Smith/door.tqno"));
    touch(QStringLiteral("new/Smith/c.tqn8"));
    touch(QStringLiteral("new/Smith/c.tqn8.tqn8"));
    // "c.tqn8" fits two files: as given it is c.tqn8, with the extension added c.tqn8.tqn8. The
    // name as given comes first. "../Smith/a" would lead to an existing file but must not be
    // followed.
    const std::pair<const char*, const char*> rows[]
        = { { "a", "new/Smith/a.tqn8" }, { "b", "inTransfer/Smith/b.tqn8" }, { "door", "inTransfer/Smith/door.tqno" },
              { "c.tqn8", "new/Smith/c.tqn8" }, { "missing", "" }, { "../Smith/a", "" } };
    for (const auto& [name, expected] : rows) {
        const QString found = FieldProjects::findMeasurementFile(QStringLiteral("Smith"), QString::fromLatin1(name));
        EXPECT_EQ(found, *expected ? QFileInfo(path(QString::fromLatin1(expected))).absoluteFilePath() : QString())
            << name;
    }
    EXPECT_TRUE(FieldProjects::findMeasurementFile(QStringLiteral("Other"), QStringLiteral("a")).isEmpty());
}

} // namespace save_measurement_test
} // namespace
