/*
 * Tests the open, save, select-file and select-project dialogs, and the browse widgets that start
 * them, against a small tree of real files in a temporary folder. The fixture builds that tree and
 * an ExplorerRoots over it, so a path such as Jobs/kitchen/plan.dxf means the root folder Jobs,
 * the project kitchen and a file in it. Most tests call accept() directly on a dialog that is
 * never shown, and replace its message boxes with prompts that record their text. Where a widget
 * opens its own modal dialog, the test first queues a callback with whenModal and then clicks the
 * browse button.
 */
#include "workshop/explorer/ExplorerDialogs.h"

#include "ExplorerTestSupport.h"
#include "workshop/core/settings/HostSettings.h"
#include "workshop/core/settings/Keys.h"
#include "workshop/explorer/BrowseWidgets.h"
#include "workshop/explorer/ExplorerRoots.h"

#include <QtCore/QSettings>
#include <QtCore/QTimer>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QVBoxLayout>

#include <memory>

using namespace ExplorerModule;
using ExplorerTest::qpath;
using ExplorerTest::writeText;

namespace {
namespace explorer_dialogs_test {

class DialogsTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The last folder name of the root is the first part of the paths the dialogs use, so
        // renaming Jobs here would break the expected paths in the tests.
        root = qpath(dir.path() / "Jobs");
        writeText(root + QStringLiteral("/kitchen/plan.dxf"), "dxf bytes");
        writeText(root + QStringLiteral("/kitchen/old.tqnsketch"), "old");
        writeText(root + QStringLiteral("/bath/tiles.dxf"), "tiles");
        // Built after the files are written, and with watching off: a test that adds files later
        // has to call reload() itself before it looks for them.
        roots = std::make_unique<ExplorerRoots>(
            QStringList { root }, ExplorerDatabase::Watching::Off, qpath(dir.path() / "cache"));
        // The lambdas hold the fixture, not a copy of its fields, so a test may change answer
        // after setPrompts() and the next question gets the new value.
        prompts.ask = [this](QWidget*, const QString& text) {
            questions << text;
            return answer;
        };
        prompts.warn = [this](QWidget*, const QString& text) { warnings << text; };
    }

    // Accepts the next modal dialog once it shows, after letting the test choose in it.
    void whenModal(std::function<void(QDialog*)> act)
    {
        // Call this before the click that opens the dialog. The click does not return while the
        // modal dialog runs, but the zero timer fires inside that dialog's own event loop. The
        // callback must close the dialog itself, by accept() or reject(), or the click never comes
        // back. A failed ASSERT here leaves only the lambda, not the test.
        QTimer::singleShot(0, [act = std::move(act)] {
            ASSERT_TRUE(ExplorerTest::processUntil([] { return QApplication::activeModalWidget() != nullptr; }));
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            act(dialog);
        });
    }

    // Declared first so that it is destroyed last: roots goes before the folder that holds its
    // files and cache.
    TqnTest::TempDir dir;
    QString root;
    std::unique_ptr<ExplorerRoots> roots;
    DialogPrompts prompts;
    QStringList questions;
    QStringList warnings;
    // Starts as a refusal, so a test that expects a file to be replaced has to set it to true.
    bool answer = false;
};

TEST_F(DialogsTest, OpenListsFilesOfTheTypeAndPrunesTheRecentList)
{
    // Of the three recent files, gone.dxf does not exist and Other is not a root, which leaves one
    // entry.
    OpenFileDialog dialog(
        { "Jobs/kitchen/plan.dxf", "Jobs/kitchen/gone.dxf", "Other/p/x.dxf" }, ".dxf", QStringLiteral("Open"));
    EXPECT_EQ(dialog.recentFiles(), QStringList { "Jobs/kitchen/plan.dxf" });
    EXPECT_EQ(dialog.recentList()->count(), 1);
    dialog.browser()->selectPath(QStringLiteral("Jobs/kitchen/"));
    ASSERT_EQ(dialog.browser()->fileList()->topLevelItemCount(), 1); // the drawing is not offered
    dialog.browser()->fileList()->setCurrentItem(dialog.browser()->fileList()->topLevelItem(0));
    dialog.setPreviewVisible(false);
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.selectedPath(), QStringLiteral("Jobs/kitchen/plan.dxf"));
    EXPECT_EQ(dialog.selectedFileData(), QByteArray("dxf bytes"));
    // The next dialog starts in the project of the last one.
    OpenFileDialog again({}, "dxf", QStringLiteral("Open"));
    // This dialog gets its file type without the dot and the first one with it; both forms are
    // taken.
    EXPECT_EQ(again.browser()->currentProject(), QStringLiteral("Jobs/kitchen/"));
}

TEST_F(DialogsTest, OpenWithoutAChoiceStaysOpen)
{
    OpenFileDialog dialog({}, ".dxf", QStringLiteral("Open"));
    dialog.accept();
    // A fresh QDialog has the result Rejected, so anything but Accepted after accept() shows that
    // the dialog declined to close.
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(dialog.selectedPath().isEmpty());
}

TEST_F(DialogsTest, SaveWritesThroughTheCacheAndAsksBeforeReplacing)
{
    // Counts runs of the writer callback, to show when the dialog asks for the bytes as well as
    // what it stores.
    int calls = 0;
    Tqn::Property customer;
    customer.name = "Customer";
    customer.fieldId = 1000;
    customer.type = 3;
    customer.value = Tqn::Value::fromText("Smith");
    // The start path names an existing file: its folder picks the project and its name, without
    // the suffix, fills the name field.
    SaveFileDialog dialog(
        1,
        [&](const std::vector<Tqn::Property>& edited) {
            ++calls;
            EXPECT_EQ(edited.size(), 1u);
            // The 20-byte entry in the last member is the key whose use count is looked up in the
            // database after the save.
            return SaveFileDialog::FileContents { "new sketch", QImage(), { QByteArray(20, 'S') } };
        },
        QStringLiteral(".tqnsketch"), QStringLiteral("Jobs/kitchen/old.tqnsketch"), { customer },
        QStringLiteral("Save"));
    dialog.setPrompts(prompts);
    EXPECT_EQ(dialog.nameEdit()->text(), QStringLiteral("old"));
    // Replacing is refused, then accepted.
    dialog.accept();
    EXPECT_EQ(questions.size(), 1);
    // The question comes before the writer runs, so refusing costs no work and leaves the dialog
    // open for another try.
    EXPECT_EQ(calls, 0);
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    answer = true;
    dialog.accept();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.selectedPath(), QStringLiteral("Jobs/kitchen/old.tqnsketch"));
    ExplorerDatabase* db = roots->databaseFor(dialog.selectedPath());
    EXPECT_EQ(db->readFile(dialog.selectedPath()), QByteArray("new sketch"));
    EXPECT_EQ(db->slabUseCount(QByteArray(20, 'S')), 1);
    const auto stored = db->readFileProperties(dialog.selectedPath());
    // Stops here if nothing was stored, since the lines below dereference the result and index its
    // first property.
    ASSERT_TRUE(stored);
    ASSERT_EQ(stored->properties.size(), 1u);
    EXPECT_EQ(stored->properties[0].value.text(), "Smith");
    // No temporary is left beside the file.
    EXPECT_EQ(QDir(root + QStringLiteral("/kitchen")).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

// One refused file name: name labels the test case, text is what goes into the name field.
struct NameRow {
    const char* name;
    const char* text;
};

// GoogleTest finds this through the argument's namespace and prints the row's label; without it a
// failure would show the raw bytes of the struct.
void PrintTo(const NameRow& row, std::ostream* os)
{
    *os << row.name;
}

// Each row runs as its own test with a new fixture, so warnings starts empty and the folder tree
// is fresh every time.
class InvalidNames : public DialogsTest, public testing::WithParamInterface<NameRow> { };

TEST_P(InvalidNames, AreRefusedAndNothingIsWritten)
{
    bool called = false;
    SaveFileDialog dialog(
        1,
        [&](const std::vector<Tqn::Property>&) {
            called = true;
            return SaveFileDialog::FileContents {};
        },
        QStringLiteral("dxf"), QStringLiteral("Jobs/kitchen/"), {}, QStringLiteral("Save"));
    dialog.setPrompts(prompts);
    dialog.nameEdit()->setText(QString::fromUtf8(GetParam().text));
    dialog.accept();
    // A bad name must be caught before the writer is asked for contents.
    EXPECT_FALSE(called);
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    ASSERT_EQ(warnings.size(), 1);
    // Jobs still holds just its two project folders, kitchen and bath. Hidden entries are counted
    // too, so a stray dot file would show up.
    EXPECT_EQ(QDir(root).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).size(), 2);
}

// The blank row holds two spaces, so white space alone does not count as a name. In the last row,
// taking .dxf off "...dxf" leaves "..", the same name as in the dotdot row. The labels become part
// of the test names, so they must be unique and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Rows, InvalidNames,
    testing::Values(NameRow { "empty", "  " }, NameRow { "dot", "." }, NameRow { "dotdot", ".." },
        NameRow { "slash_climbs_out", "../../evil" }, NameRow { "colon", "a:b" }, NameRow { "pipe", "a|b" },
        NameRow { "backslash", "a\\b" }, NameRow { "question", "what?" }, NameRow { "control", "a\tb" },
        NameRow { "only_the_suffix_dots", "...dxf" }),
    [](const testing::TestParamInfo<NameRow>& row) { return std::string(row.param.name); });

TEST_F(DialogsTest, SaveWithoutAProjectAsksForOne)
{
    SaveFileDialog dialog(1, {}, QStringLiteral(".dxf"), QString(), {}, QStringLiteral("Save"));
    dialog.setPrompts(prompts);
    // Row -1 clears the selection, in case the dialog opened with a project already chosen.
    dialog.browser()->projectList()->setCurrentRow(-1);
    // Spaces, # and % are allowed in a name, so the missing project is the only thing left to warn
    // about.
    dialog.nameEdit()->setText(QStringLiteral("fine #1 %"));
    dialog.accept();
    EXPECT_EQ(warnings, QStringList { "Select a project." });
}

TEST_F(DialogsTest, SelectFileAndSelectProject)
{
    // The start path already selects the file, so accept() works with no further choice.
    SelectFileDialog files(nullptr, QStringLiteral("Pick"), { "dxf" }, QStringLiteral("Jobs/bath/tiles.dxf"));
    files.accept();
    EXPECT_EQ(files.selectedPath(), QStringLiteral("Jobs/bath/tiles.dxf"));
    EXPECT_EQ(files.selectedFileData(), QByteArray("tiles"));

    // The braces matter: with round brackets, this line would declare a function that returns a
    // SelectProjectDialog.
    SelectProjectDialog project { QString() };
    project.setPrompts(prompts);
    EXPECT_EQ(project.windowTitle(), QStringLiteral("Select project"));
    project.browser()->projectList()->setCurrentRow(-1);
    project.accept();
    EXPECT_EQ(warnings, QStringList { "Select a project." });
    // The refused accept() left the dialog usable, so the same object can go on to succeed.
    project.browser()->selectPath(QStringLiteral("Jobs/bath/"));
    project.accept();
    EXPECT_EQ(project.selectedPath(), QStringLiteral("Jobs/bath/"));
}

TEST_F(DialogsTest, BrowseFileWidgetChoosesThroughTheDialog)
{
    QWidget window;
    auto* widget = new BrowseFileWidget(&window);
    window.show();
    widget->setFileTypes({ ".dxf" });
    // An INI file in the temporary folder keeps the test away from the user's real settings.
    QSettings settings(qpath(dir.path() / "s.ini"), QSettings::IniFormat);
    settings.setValue(QString::fromLatin1(Workshop::Keys::kLastBrowseDir), QStringLiteral("Jobs/kitchen"));
    widget->restoreSettings(settings);
    EXPECT_TRUE(widget->browseFolder().isEmpty()); // used only when it ends with "/"
    settings.setValue(QString::fromLatin1(Workshop::Keys::kLastBrowseDir), QStringLiteral("Jobs/bath/"));
    widget->restoreSettings(settings);
    EXPECT_EQ(widget->browseFolder(), QStringLiteral("Jobs/bath/"));

    // Set up after the restores, so it counts only what the dialog and the typing cause.
    QSignalSpy changed(widget, &BrowseFileWidget::pathChanged);
    whenModal([](QDialog* dialog) {
        auto* select = qobject_cast<SelectFileDialog*>(dialog);
        ASSERT_NE(select, nullptr);
        // The restored folder is where the picker starts.
        EXPECT_EQ(select->browser()->currentProject(), QStringLiteral("Jobs/bath/"));
        select->browser()->selectPath(QStringLiteral("Jobs/bath/tiles.dxf"));
        select->accept();
    });
    QTest::mouseClick(widget->browseButton(), Qt::LeftButton);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(widget->path(), QStringLiteral("Jobs/bath/tiles.dxf"));
    EXPECT_EQ(widget->lineEdit()->text(), Workshop::toNativePath(QStringLiteral("Jobs/bath/tiles.dxf")));
    EXPECT_EQ(widget->fileData(), QByteArray("tiles"));
    widget->storeSettings(settings);
    EXPECT_EQ(
        settings.value(QString::fromLatin1(Workshop::Keys::kLastBrowseDir)).toString(), QStringLiteral("Jobs/bath/"));
    // The text goes in at the end of the field, giving tiles.dxfx. The path follows typed text
    // even though no such file exists, and signals the change.
    QTest::keyClicks(widget->lineEdit(), QStringLiteral("x"));
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(widget->path(), QStringLiteral("Jobs/bath/tiles.dxfx"));
}

// A picker opened from a dialog that names no caption for it says what it is for (the dialog's
// title), and lists long names whole on one line, each with its tool tip.
TEST_F(DialogsTest, PickerOfADialogIsTitledAndShowsWholeNames)
{
    writeText(root + QStringLiteral("/island/countertop-with-sink.tqnsketch"), "drawing");
    writeText(root + QStringLiteral("/island/countertop-with-sink.tqn8"), "measurement");
    // The island files were written after the fixture read the tree, and watching is off, so
    // without this the picker would not list them.
    roots->reload({ root });
    QDialog host;
    host.setWindowTitle(QStringLiteral("Add Piece"));
    auto* widget = new BrowseFileWidget(&host);
    (new QVBoxLayout(&host))->addWidget(widget);
    widget->setFileTypes({ ".tqnsketch", ".tqn8" });
    host.show();
    QString title;
    whenModal([&title](QDialog* dialog) {
        // The dialog goes whatever the checks find, so that a failure cannot leave it open.
        const std::unique_ptr<QDialog, void (*)(QDialog*)> closer(dialog, [](QDialog* d) { d->reject(); });
        auto* select = qobject_cast<SelectFileDialog*>(dialog);
        ASSERT_NE(select, nullptr);
        title = select->windowTitle();
        // On the screen with no project chosen; then the user picks one.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(select));
        EXPECT_TRUE(select->browser()->currentProject().isEmpty());
        select->browser()->selectPath(QStringLiteral("Jobs/island/"));
        // Lets pending layout and resize events run before widths are measured.
        QCoreApplication::processEvents();
        QListWidget* projects = select->browser()->projectList();
        for (int row = 0; row < projects->count(); ++row) {
            const QString text = projects->item(row)->text();
            EXPECT_GE(projects->viewport()->width(), QFontMetrics(projects->font()).horizontalAdvance(text))
                << text.toStdString();
        }
        QTreeWidget* list = select->browser()->fileList();
        // Must hold before the loop below, which takes items 0 and 1 without checking for null.
        ASSERT_EQ(list->topLevelItemCount(), 2);
        EXPECT_FALSE(list->wordWrap());
        const QFontMetrics metrics(list->font());
        for (int row = 0; row < 2; ++row) {
            const QTreeWidgetItem* item = list->topLevelItem(row);
            const QString name = item->text(0);
            SCOPED_TRACE(name.toStdString());
            EXPECT_TRUE(name.startsWith(QStringLiteral("countertop-with-sink.")));
            EXPECT_GE(list->header()->sectionSize(0), metrics.horizontalAdvance(name));
            // The right edge of the name column lies inside the visible area, so a whole name can
            // be read without scrolling sideways.
            EXPECT_LE(list->visualItemRect(item).left() + list->header()->sectionSize(0), list->viewport()->width());
            EXPECT_EQ(item->toolTip(0), name);
        }
    });
    QTest::mouseClick(widget->browseButton(), Qt::LeftButton);
    EXPECT_EQ(title, QStringLiteral("Add Piece: Select a File"));
    // A caption of the widget's own stays the title.
    widget->setCaption(QStringLiteral("Select nesting file"));
    // The callback only reads the title and rejects, as no file choice is needed to check the
    // caption.
    whenModal([&title](QDialog* dialog) {
        title = dialog->windowTitle();
        dialog->reject();
    });
    QTest::mouseClick(widget->browseButton(), Qt::LeftButton);
    EXPECT_EQ(title, QStringLiteral("Select nesting file"));
}

TEST_F(DialogsTest, BrowseProjectWidgetChecksTypedTextAndBrowses)
{
    BrowseProjectWidget widget;
    QSignalSpy changed(&widget, &BrowseProjectWidget::pathChanged);
    QTest::keyClicks(widget.lineEdit(), QStringLiteral("Jobs\\kitchen"));
    // The path is put into standard form, with forward slashes and one at the end, while the field
    // keeps exactly what the user typed.
    EXPECT_EQ(widget.path(), QStringLiteral("Jobs/kitchen/"));
    EXPECT_EQ(widget.lineEdit()->text(), QStringLiteral("Jobs\\kitchen"));
    widget.lineEdit()->clear();
    QTest::keyClicks(widget.lineEdit(), QStringLiteral("C:/x/"));
    // A path with a drive letter does not start at an explorer root, so it gives an empty path and
    // not the typed text.
    EXPECT_TRUE(widget.path().isEmpty());
    // Typing may signal at each key, so the count so far is the base from which the dialog must
    // add exactly one.
    const int typed = changed.count();
    whenModal([](QDialog* dialog) {
        auto* select = qobject_cast<SelectProjectDialog*>(dialog);
        ASSERT_NE(select, nullptr);
        select->browser()->selectPath(QStringLiteral("Jobs/bath/"));
        select->accept();
    });
    QTest::mouseClick(widget.browseButton(), Qt::LeftButton);
    EXPECT_EQ(changed.count(), typed + 1);
    EXPECT_EQ(widget.path(), QStringLiteral("Jobs/bath/"));
    EXPECT_EQ(widget.lineEdit()->text(), Workshop::toNativePath(QStringLiteral("Jobs/bath/")));
    // A rejected dialog changes nothing.
    whenModal([](QDialog* dialog) { dialog->reject(); });
    QTest::mouseClick(widget.browseButton(), Qt::LeftButton);
    EXPECT_EQ(changed.count(), typed + 1);
}

TEST_F(DialogsTest, BrowseProjectFieldStartsEmptyWithANarrowButtonThatIsNeverDefault)
{
    QDialog dialog;
    auto* widget = new BrowseProjectWidget(&dialog);
    QSignalSpy changed(widget, &BrowseProjectWidget::pathChanged);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(widget);
    dialog.resize(600, 80);
    dialog.show();
    // Widths are only final once the window is laid out and on the screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_TRUE(widget->path().isEmpty());
    EXPECT_TRUE(widget->lineEdit()->text().isEmpty());
    EXPECT_EQ(widget->browseButton()->width(), 30);
    EXPECT_EQ(widget->browseButton()->text(), QStringLiteral("..."));
    // Push buttons in a QDialog are autoDefault unless told otherwise. This one would then become
    // the default on getting the focus, and Enter would open the picker.
    EXPECT_FALSE(widget->browseButton()->autoDefault());
    // The line edit takes the rest of the row.
    EXPECT_GT(widget->lineEdit()->width(), widget->width() - 40);
    widget->browseButton()->setFocus();
    EXPECT_FALSE(widget->browseButton()->isDefault());
    // Text set from code is no user edit.
    widget->setPath(QStringLiteral("Jobs/kitchen/"));
    EXPECT_EQ(widget->lineEdit()->text(), Workshop::toNativePath(QStringLiteral("Jobs/kitchen/")));
    // QLineEdit::setText() emits textChanged but not textEdited, which is for user edits. The path
    // therefore keeps the value from setPath(), and neither call signals.
    widget->lineEdit()->setText(QStringLiteral("Jobs/bath/"));
    EXPECT_EQ(widget->path(), QStringLiteral("Jobs/kitchen/"));
    EXPECT_EQ(changed.count(), 0);
}

TEST_F(DialogsTest, SaveRefusesEmptyBytesFromTheWriterAndKeepsTheOldFile)
{
    // A default FileContents has no bytes, which stands for a writer that failed.
    SaveFileDialog dialog(
        1, [](const std::vector<Tqn::Property>&) { return SaveFileDialog::FileContents {}; },
        QStringLiteral(".tqnsketch"), QStringLiteral("Jobs/kitchen/"), {}, QStringLiteral("Save"));
    dialog.setPrompts(prompts);
    answer = true; // replace the existing file
    dialog.nameEdit()->setText(QStringLiteral("old"));
    dialog.accept();
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings[0].contains(QStringLiteral("could not be written"))) << warnings[0].toStdString();
    // Reads straight from the disk, not through the database, so a cached copy cannot hide a
    // damaged file.
    QFile file(root + QStringLiteral("/kitchen/old.tqnsketch"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("old"));
}

TEST_F(DialogsTest, FieldsWidgetHasTheProjectRow)
{
    ExplorerFieldsWidget fields(QStringLiteral("Jobs/kitchen/"));
    ASSERT_EQ(fields.rows().size(), 1u);
    EXPECT_TRUE(fields.rows()[0].caption->text().startsWith(QStringLiteral("Project:*")));
    EXPECT_EQ(fields.projectPath(), QStringLiteral("Jobs/kitchen/"));
    QSignalSpy changed(&fields, &ExplorerFieldsWidget::projectChanged);
    QTest::keyClicks(fields.projectField()->lineEdit(), QStringLiteral("/sub"));
    // How many signals the four keys give is left open; at least one has to arrive.
    EXPECT_GE(changed.count(), 1);
}

} // namespace explorer_dialogs_test
} // namespace
