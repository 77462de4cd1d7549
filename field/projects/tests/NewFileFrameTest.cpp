// The new-file page and the new-project dialog on a temporary device with a fixed clock: the
// name with its placeholders and the next proposal, the refusals (each leaving the prepared
// measurement as it was), "Add" writing a measurement that loads with its project and name,
// and the rules for a new project's name.

#include "projects/NewFileFrame.h"
#include "projects/NewProjectDlg.h"
#include "projects/ProjectKeys.h"

#include "ProjectsTestSupport.h"

#include "kit/LineEdit.h"
#include "testsupport/ModalAnswer.h"

#include "base/files/LogFile.h"
#include "measurement/MsrAttrList.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrFile.h"
#include "measurement/calibration/MsrCalib.h"

#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>

#include <memory>

namespace {
namespace new_file_frame_test {

using ProjectsTest::DeviceFolders;

// 5 March 2024, 14:07:09.
const QDateTime kNow(QDate(2024, 3, 5), QTime(14, 7, 9));

// One row per case. `name` becomes the end of the test's name through the lambda passed to
// INSTANTIATE_TEST_SUITE_P, so within a suite it must be unique and hold only letters, digits and
// underscores. The same holds for the other row types.
struct ExpandRow {
    const char* name;
    const char* typed;
    // True puts the day before the month, false the month before the day. 5 March makes the two
    // orders differ: 05-03-2024 against 03-05-2024.
    bool euDate;
    const char* expected;
};

class ExpandFileName : public testing::TestWithParam<ExpandRow> { };

TEST_P(ExpandFileName, ReplacesPlaceholdersAndDropsTheSuffix)
{
    const ExpandRow& row = GetParam();
    EXPECT_EQ(
        FieldProjects::expandFileName(QString::fromUtf8(row.typed), kNow, row.euDate), QString::fromUtf8(row.expected));
}

// The trimming row needs two passes: "  Site 1 .tqn8 " loses its outer blanks, then the suffix,
// and the blank left in "Site 1 " goes last. Only one suffix is taken off, so "Shop.tqn8.tqn8"
// keeps the inner one. The time is written with dots, since a colon is refused in a file name.
INSTANTIATE_TEST_SUITE_P(Rows, ExpandFileName,
    testing::Values(ExpandRow { "EuropeanDate", "Kitchen #d", true, "Kitchen 05-03-2024" },
        ExpandRow { "UsDateUpperCase", "Kitchen #D", false, "Kitchen 03-05-2024" },
        ExpandRow { "TimeBothCases", "#t and #T", true, "14.07.09 and 14.07.09" },
        ExpandRow { "EveryPlaceholderTwice", "#d#d", true, "05-03-202405-03-2024" },
        ExpandRow { "SuffixAnyCase", "Shop.TQN8", true, "Shop" },
        ExpandRow { "OnlyTheLastSuffix", "Shop.tqn8.tqn8", true, "Shop.tqn8" },
        ExpandRow { "TrimmedAroundAndAfterSuffix", "  Site 1 .tqn8 ", true, "Site 1" },
        ExpandRow { "BlanksOnly", "   ", true, "" }, ExpandRow { "NoPlaceholder", "Plain", false, "Plain" }),
    [](const auto& row) { return std::string(row.param.name); });

// `last` is the name used before, as typed, and `next` is the proposal expected from it.
struct NextRow {
    const char* name;
    const char* last;
    const char* next;
};

class NextFileName : public testing::TestWithParam<NextRow> { };

TEST_P(NextFileName, CountsTheTrailingNumberUp)
{
    EXPECT_EQ(FieldProjects::nextFileName(QString::fromUtf8(GetParam().last)), QString::fromUtf8(GetParam().next));
}

// The digits at the end are counted up and padded to their old width: 07 gives 08, 099 gives 100,
// and 9 grows to 10. Without digits 01 is appended, but an empty name stays empty. The padded
// width stops at nine digits, so the long run of zeros before 1 shrinks to 000000002. A number too
// long to count, such as 99999999999, starts again at 01.
INSTANTIATE_TEST_SUITE_P(Rows, NextFileName,
    testing::Values(NextRow { "KeepsWidth", "Site 07", "Site 08" }, NextRow { "CarryWidens", "Site 9", "Site 10" },
        NextRow { "CarryPastPadding", "Site 099", "Site 100" }, NextRow { "NoDigits", "Site", "Site01" },
        NextRow { "PlaceholdersKept", "#d M1", "#d M2" },
        NextRow { "WidthCappedAtNine", "A0000000000001", "A000000002" },
        NextRow { "TooLongStartsAgain", "Site 99999999999", "Site 01" }, NextRow { "Empty", "", "" }),
    [](const auto& row) { return std::string(row.param.name); });

struct ProjectionRow {
    const char* name;
    bool singlePlane;
    // Signed, so that a value below the known modes can be tried as well as one above them.
    int32_t mode;
    const char* text;
};

class ProjectionText : public testing::TestWithParam<ProjectionRow> { };

TEST_P(ProjectionText, NamesThePlaneMode)
{
    const ProjectionRow& row = GetParam();
    EXPECT_EQ(FieldProjects::projectionText(row.singlePlane, row.mode), QString::fromUtf8(row.text));
}

// Mode 6 breaks the pattern: with a single plane the text is just "3D", while multiple planes keep
// their prefix. Mode 5 and values outside 0 to 6 give an empty text, not a prefix with nothing
// after it.
INSTANTIATE_TEST_SUITE_P(Rows, ProjectionText,
    testing::Values(ProjectionRow { "SingleFirst", true, 0, "Single plane: First contour" },
        ProjectionRow { "MultipleFirstAndHeight", false, 1, "Multiple planes: First contour and height" },
        ProjectionRow { "SingleAverage", true, 2, "Single plane: Average of all points" },
        ProjectionRow { "MultipleHorizontal", false, 3, "Multiple planes: Horizontal" },
        ProjectionRow { "SingleVertical", true, 4, "Single plane: Vertical" },
        ProjectionRow { "ModeFiveEmpty", true, 5, "" }, ProjectionRow { "SingleThreeD", true, 6, "3D" },
        ProjectionRow { "MultipleThreeD", false, 6, "Multiple planes: 3D" },
        ProjectionRow { "UnknownEmpty", false, 7, "" }, ProjectionRow { "NegativeEmpty", true, -1, "" }),
    [](const auto& row) { return std::string(row.param.name); });

// Gives the frame callbacks that read the fixture's members when they are called, so a test can
// change `m_pen` or the settings first and see the effect after prepare().
class NewFilePage : public DeviceFolders {
protected:
    void SetUp() override
    {
        // The frame, being a member, is already constructed when this runs. Folders and settings
        // that a test sets up therefore count only from prepare() on.
        DeviceFolders::SetUp();
        auto calibration = std::make_shared<TqnSD::MsrCalib>();
        calibration->setSerialNr(u"SN-42");
        m_calibration = calibration;
        // Fixes the dates and times the frame uses, so that the expanded #d and the created and
        // modified dates can be compared exactly.
        m_frame.setClock([] { return kNow; });
        // The first callback supplies the calibration whose serial number ends up in the
        // measurement, the second the index of the pen shown on the page.
        m_frame.setDevice({ [this] { return m_calibration; }, [this] { return m_pen; }, {}, [] { return true; } });
    }
    // Plane mode 2 with the first flag true is what the page shows as "Single plane: Average of
    // all points".
    void prepare() { m_frame.prepare(true, TqnSD::PlaneMode2, true); }
    // A failed ASSERT leaves only this helper, not the calling test, which then goes on with the
    // selection it had before.
    void select(const QString& project)
    {
        const QList<QListWidgetItem*> found = m_frame.projectList->findItems(project, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        m_frame.projectList->setCurrentItem(found.front());
    }

    std::shared_ptr<TqnSD::MsrCalib> m_calibration;
    // Index 0 is shown as "Pointer"; an index outside the list of pens is shown as an empty text.
    int32_t m_pen = 0;
    // Declared last and so destroyed first, while the members its callbacks read still exist.
    FieldProjects::NewFileFrame m_frame;
};

TEST_F(NewFilePage, PrepareShowsTheSettingsAndSelectsTheLastProjectIgnoringCase)
{
    // Smith lies in both folders but must be listed once, and Jones only in the transfer folder
    // must be listed too. That makes two entries, sorted with Jones first.
    makeFolder(QStringLiteral("new/Smith"));
    makeFolder(QStringLiteral("inTransfer/Smith"));
    makeFolder(QStringLiteral("inTransfer/Jones"));
    // Stored in lower case on purpose: the entry selected is "Smith", with the spelling of the
    // folder.
    QSettings().setValue(QLatin1String(FieldProjects::Keys::kLastProject), QStringLiteral("smith"));
    QSettings().setValue(QLatin1String(FieldProjects::Keys::kPointerCompensation), 2);
    QSettings().setValue(QLatin1String(FieldProjects::Keys::kClosePoly), true);
    prepare();
    ASSERT_EQ(m_frame.projectList->count(), 2);
    EXPECT_EQ(m_frame.projectList->item(0)->text(), QStringLiteral("Jones"));
    EXPECT_EQ(m_frame.projectList->currentItem()->text(), QStringLiteral("Smith"));
    EXPECT_EQ(m_frame.compensationEdit->text(), QStringLiteral("Right"));
    EXPECT_EQ(m_frame.closedEdit->text(), QStringLiteral("On"));
    EXPECT_EQ(m_frame.projectionEdit->text(), QStringLiteral("Single plane: Average of all points"));
    EXPECT_EQ(m_frame.penEdit->text(), QStringLiteral("Pointer"));
    ASSERT_NE(m_frame.model(), nullptr);
    EXPECT_EQ(QString::fromUtf16(m_frame.model()->machineSerialNr()), QStringLiteral("SN-42"));
    EXPECT_EQ(m_frame.model()->dateCreated(), kNow.toSecsSinceEpoch());
    // Preparing gives the measurement no information list. It stays null until the information is
    // accepted or the file is created.
    EXPECT_EQ(m_frame.model()->attrList(), nullptr);
}

// The proposal follows the last name a measurement was started with, saved or not: the number is
// taken when the name is checked for a new measurement.
TEST_F(NewFilePage, TheNextNumberFollowsTheLastNameStartedWith)
{
    makeFolder(QStringLiteral("new/Smith"));
    QSettings().setValue(QLatin1String(FieldProjects::Keys::kLastProject), QStringLiteral("Smith"));
    // The stored name ends in 1, so the first proposal is countertop2.
    QSettings().setValue(QLatin1String(FieldProjects::Keys::kLastFile), QStringLiteral("countertop1"));
    prepare();
    EXPECT_EQ(m_frame.fileEdit->text(), QStringLiteral("countertop2"));
    EXPECT_TRUE(m_frame.checkNewFile());
    // With no file on disk, the 3 proposed next can come only from the stored name, not from
    // looking through the folder.
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("new/Smith/countertop2.tqn8"))));
    prepare();
    EXPECT_EQ(m_frame.fileEdit->text(), QStringLiteral("countertop3"));
}

TEST_F(NewFilePage, UnknownCompensationAndPenOutsideTheListShowNoneAndNothing)
{
    // A stored 2 is shown as "Right", but 1 has no text of its own and falls back to "None". The
    // closing setting is not written here, so "Off" is its default.
    QSettings().setValue(QLatin1String(FieldProjects::Keys::kPointerCompensation), 1);
    m_pen = 7;
    prepare();
    EXPECT_EQ(m_frame.compensationEdit->text(), QStringLiteral("None"));
    EXPECT_EQ(m_frame.closedEdit->text(), QStringLiteral("Off"));
    EXPECT_TRUE(m_frame.penEdit->text().isEmpty());
}

TEST_F(NewFilePage, WithoutADeviceNoMeasurementIsPreparedAndAChecksIsAProgrammingError)
{
    // This frame never gets setDevice(). Preparing it is allowed and leaves the model null; it is
    // the later check and creation that throw.
    FieldProjects::NewFileFrame frame;
    frame.prepare(false, TqnSD::PlaneMode0, true);
    EXPECT_EQ(frame.model(), nullptr);
    EXPECT_THROW((void)frame.checkNewFile(), Ulv::NullPointerException);
    EXPECT_THROW((void)frame.createProjectFile(), Ulv::NullPointerException);
}

struct RefusalRow {
    const char* name;
    const char* typed;
    // False clears the selection after prepare(), so the refusal does not depend on what the page
    // selected by itself.
    bool selectProject;
    const char* title;
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second testing::Test
// base beside the one the fixture already has.
class NewFileRefusal : public NewFilePage, public testing::WithParamInterface<RefusalRow> { };

TEST_P(NewFileRefusal, IsShownAndLeavesTheMeasurementAsItWas)
{
    const RefusalRow& row = GetParam();
    // A file with another suffix still takes the name: "Site 10.dxf" in the transfer folder blocks
    // "site 10", whatever the case of the letters.
    touch(QStringLiteral("inTransfer/Smith/Site 10.dxf"));
    makeFolder(QStringLiteral("new/Smith"));
    prepare();
    if (row.selectProject)
        select(QStringLiteral("Smith"));
    else
        m_frame.projectList->setCurrentItem(nullptr);
    m_frame.fileEdit->setText(QString::fromUtf8(row.typed));
    EXPECT_FALSE(m_frame.createProjectFile());
    EXPECT_EQ(titles, QStringList({ QString::fromUtf8(row.title) }));
    // Project, name and information are all still null, so a refused name must be caught before
    // anything is written to the model.
    EXPECT_EQ(m_frame.model()->project(), nullptr);
    EXPECT_EQ(m_frame.model()->name(), nullptr);
    EXPECT_EQ(m_frame.model()->attrList(), nullptr);
    // Runs the same refusal through the button. It shows its message again, which is why the
    // titles are compared before this call and not after it.
    m_frame.on_createFileButton_clicked();
    EXPECT_EQ(QDir(path(QStringLiteral("new/Smith"))).entryList(QDir::Files), QStringList());
}

// ".tqn8" is an empty name once its suffix is dropped, so it gets the same message as blanks. In
// "Site: #t" it is the typed colon that is refused, since the expanded time has none.
INSTANTIATE_TEST_SUITE_P(Rows, NewFileRefusal,
    testing::Values(RefusalRow { "NoProject", "Site 1", false, "No Project" },
        RefusalRow { "BlanksOnly", "   ", true, "No Filename" },
        RefusalRow { "SuffixOnly", ".tqn8", true, "No Filename" },
        RefusalRow { "SlashInName", "a/b", true, "Invalid Filename" },
        RefusalRow { "ColonInName", "Site: #t", true, "Invalid Filename" },
        RefusalRow { "ParentName", "..", true, "Invalid Filename" },
        RefusalRow { "CompanionInTransferFolder", "site 10", true, "Existing File" }),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(NewFilePage, AddWritesAMeasurementThatLoadsWithProjectAndName)
{
    // The project exists only in the transfer folder, so saving has to make new/Smith itself.
    makeFolder(QStringLiteral("inTransfer/Smith"));
    prepare();
    select(QStringLiteral("Smith"));
    m_frame.fileEdit->setText(QStringLiteral("Site 09 #d"));
    m_frame.on_createFileButton_clicked();
    EXPECT_TRUE(titles.isEmpty()) << titles.join(QLatin1Char(',')).toStdString();

    // The file carries the expanded name: #d became 05-03-2024 and the suffix was added.
    const QString file = path(QStringLiteral("new/Smith/Site 09 05-03-2024.tqn8"));
    ASSERT_TRUE(QFileInfo(file).isFile());
    Tqn::Result<std::unique_ptr<TqnSD::MsrDataModel>> loaded
        = TqnSD::loadMsrDataModel(QFileInfo(file), TqnSD::kMsrNameFromFile | TqnSD::kMsrProjectFromFolder);
    ASSERT_TRUE(loaded) << loaded.message().toStdString();
    EXPECT_EQ(QString::fromUtf16((*loaded)->project()), QStringLiteral("Smith"));
    EXPECT_EQ(QString::fromUtf16((*loaded)->name()), QStringLiteral("Site 09 05-03-2024"));
    EXPECT_EQ(QString::fromUtf16((*loaded)->machineSerialNr()), QStringLiteral("SN-42"));
    ASSERT_NE((*loaded)->attrList(), nullptr);
    // No information was entered in this test, and prepare() leaves the list null, so the three
    // fields are filled in on the way to the file.
    EXPECT_EQ((*loaded)->attrList()->count(), 3);
    EXPECT_EQ((*loaded)->dateModified(), kNow.toSecsSinceEpoch());

    // The page stays, with the next name proposed from the text as typed.
    EXPECT_EQ(m_frame.fileEdit->text(), QStringLiteral("Site 09 #d01"));
    QSettings settings;
    // The last name keeps its placeholder, so that a later proposal expands to the date of that
    // day. The last used name below is the expanded one, as it stands on disk.
    EXPECT_EQ(settings.value(QLatin1String(FieldProjects::Keys::kLastFile)).toString(), QStringLiteral("Site 09 #d"));
    EXPECT_EQ(settings.value(QLatin1String(FieldProjects::Keys::kLastProject)).toString(), QStringLiteral("Smith"));
    EXPECT_EQ(settings.value(QLatin1String(FieldProjects::Keys::kLastUsedProject)).toString(), QStringLiteral("Smith"));
    EXPECT_EQ(settings.value(QLatin1String(FieldProjects::Keys::kLastUsedFile)).toString(),
        QStringLiteral("Site 09 05-03-2024"));

    // The same name again is an existing file now.
    m_frame.fileEdit->setText(QStringLiteral("Site 09 #d"));
    // The clock has not moved, so "#d" expands to the very name just written. The titles were
    // empty before, so the list holds this refusal alone.
    m_frame.on_createFileButton_clicked();
    EXPECT_EQ(titles, QStringList({ "Existing File" }));
}

TEST_F(NewFilePage, FailedWritesLeaveNoFileAndTheNameAsTyped)
{
    const QString logPath = m_dir.filePath(QStringLiteral("device.log"));
    Tqn::LogFile::instance().open(logPath);
    // Closes the shared log however the test ends, also when an ASSERT returns early, and before
    // the fixture removes its temporary folder.
    const std::unique_ptr<Tqn::LogFile, void (*)(Tqn::LogFile*)> closing(
        &Tqn::LogFile::instance(), [](Tqn::LogFile* log) { log->close(); });
    // Returns the text after the second semicolon of each line about a failed save, such as
    // "Smith/M1: ...". The log is read from its start each time, so the second call returns the
    // first failure as well.
    const auto failures = [&logPath] {
        QFile log(logPath);
        QStringList lines;
        if (log.open(QIODevice::ReadOnly))
            lines = QString::fromUtf8(log.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QStringList details;
        for (const QString& line : lines.filter(QStringLiteral(";Save measurement failed;")))
            details << line.section(QLatin1Char(';'), 2);
        return details;
    };
    // Keeps Smith in the project list although new/Smith is about to be a plain file.
    touch(QStringLiteral("inTransfer/Smith/keep.txt"));
    // A plain file where the project's folder belongs makes creating that folder fail.
    touch(QStringLiteral("new/Smith"), "not a folder");
    prepare();
    select(QStringLiteral("Smith"));
    m_frame.fileEdit->setText(QStringLiteral("M1"));
    m_frame.on_createFileButton_clicked();
    EXPECT_EQ(titles, QStringList({ "Directory Creation Failed" }));
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("new/Smith"))).isFile());
    EXPECT_EQ(failures(), QStringList { QStringLiteral("Smith/M1: Unable to create the project directory.") });

    ASSERT_TRUE(QFile::remove(path(QStringLiteral("new/Smith"))));
    // A folder with the measurement's file name gets past the check for existing files, so the
    // failure comes from the write itself.
    makeFolder(QStringLiteral("new/Smith/M1.tqn8"));
    titles.clear();
    m_frame.on_createFileButton_clicked();
    EXPECT_EQ(titles, QStringList({ "Save Failed" }));
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("new/Smith/M1.tqn8"))).isDir());
    // Hidden files are listed too, so that a partly written file with a leading dot would be
    // noticed.
    EXPECT_EQ(QDir(path(QStringLiteral("new/Smith"))).entryList(QDir::Files | QDir::Hidden), QStringList());
    // The number moves on only after a successful save; a failed one leaves M1 in place for
    // another try.
    EXPECT_EQ(m_frame.fileEdit->text(), QStringLiteral("M1"));
    // The writer's own reason, which names the file.
    const QStringList logged = failures();
    ASSERT_EQ(logged.size(), 2);
    EXPECT_TRUE(logged[1].startsWith(QStringLiteral("Smith/M1: "))) << logged[1].toStdString();
    EXPECT_TRUE(logged[1].contains(QStringLiteral("M1.tqn8"))) << logged[1].toStdString();
}

TEST_F(NewFilePage, SettingsBlockIsEnabledAndDisabledWhole)
{
    m_frame.setSettingsEnabled(false);
    // Each label is switched together with its field. The file name is outside the block and must
    // stay editable.
    for (QWidget* widget : std::initializer_list<QWidget*> { m_frame.projectionLabel, m_frame.projectionEdit,
             m_frame.penLabel, m_frame.penEdit, m_frame.compensationLabel, m_frame.compensationEdit,
             m_frame.closedLabel, m_frame.closedEdit })
        EXPECT_FALSE(widget->isEnabled()) << widget->objectName().toStdString();
    EXPECT_TRUE(m_frame.fileEdit->isEnabled());
    m_frame.setSettingsEnabled(true);
    EXPECT_TRUE(m_frame.closedEdit->isEnabled());
}

struct ProjectNameRow {
    const char* name;
    const char* typed;
    // An empty title marks a row in which the project is accepted.
    const char* title;
    // The trimmed name expected as folder and as last project. It is empty for a refusal, which
    // matches a setting that was never written.
    const char* made;
};

class NewProjectName : public DeviceFolders, public testing::WithParamInterface<ProjectNameRow> { };

TEST_P(NewProjectName, IsRefusedOrMadeUnderNew)
{
    const ProjectNameRow& row = GetParam();
    // The two existing projects cover both places a name can be taken, each in a different case
    // from the one typed.
    makeFolder(QStringLiteral("inTransfer/SMITH"));
    makeFolder(QStringLiteral("new/Jones"));
    FieldProjects::NewProjectDlg dialog;
    dialog.nameEdit->setText(QString::fromUtf8(row.typed));
    dialog.on_nameEdit_returnPressed();
    const bool accepted = *row.title == '\0';
    EXPECT_EQ(titles, accepted ? QStringList() : QStringList({ QString::fromUtf8(row.title) }));
    // The dialog is never executed here, only its slot is called. Rejected is also the result of a
    // dialog that has not been closed, so a refusal leaves it as it was.
    EXPECT_EQ(dialog.result(), accepted ? QDialog::Accepted : QDialog::Rejected);
    EXPECT_EQ(
        QSettings().value(QLatin1String(FieldProjects::Keys::kLastProject)).toString(), QString::fromUtf8(row.made));
    if (accepted) {
        EXPECT_TRUE(QFileInfo(path(QStringLiteral("new/") + QString::fromUtf8(row.made))).isDir());
    }
    // Jones is always there, so one folder means nothing was made and two means only the new
    // project was.
    EXPECT_EQ(QDir(path(QStringLiteral("new"))).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), accepted ? 2 : 1);
}

// " Brown " is trimmed before the folder is made. Blanks alone count as no name, which has its own
// message apart from invalid characters and "..".
INSTANTIATE_TEST_SUITE_P(Rows, NewProjectName,
    testing::Values(ProjectNameRow { "Made", " Brown ", "", "Brown" },
        ProjectNameRow { "ExistsInTransferOtherCase", "Smith", "Project Already Exists", "" },
        ProjectNameRow { "ExistsInNewOtherCase", "jONES", "Project Already Exists", "" },
        ProjectNameRow { "BlanksOnly", "   ", "No Name Entered", "" },
        ProjectNameRow { "Slash", "a/b", "Invalid Name", "" }, ProjectNameRow { "Parent", "..", "Invalid Name", "" },
        ProjectNameRow { "Star", "Smith*", "Invalid Name", "" }),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(NewFilePage, AcceptedNewProjectIsListedAndSelected)
{
    makeFolder(QStringLiteral("new/Jones"));
    prepare();
    // The answer is set up before the click, because the slot does not return until the modal
    // dialog is closed.
    TqnTest::whenModal<FieldProjects::NewProjectDlg>([](FieldProjects::NewProjectDlg* dialog) {
        dialog->nameEdit->setText(QStringLiteral("Brown"));
        dialog->on_nameEdit_returnPressed();
    });
    m_frame.on_newProjectButton_clicked();
    ASSERT_NE(m_frame.projectList->currentItem(), nullptr);
    EXPECT_EQ(m_frame.projectList->currentItem()->text(), QStringLiteral("Brown"));
    // Jones and Brown: the new project joins the list once, without a further prepare().
    EXPECT_EQ(m_frame.projectList->count(), 2);
}

} // namespace new_file_frame_test
} // namespace
