// Removing items that project files use: the frame names the files and asks, No keeping the
// items and Yes removing them; items no file uses go without a question.

#include "FrameTestSupport.h"

#include "workshop/library/ItemUsers.h"
#include "workshop/library/LibraryTabWidget.h"

#include <QtWidgets/QTableView>

#include <deque>

namespace {
namespace library_remove_used_items_test {

using namespace LibraryModule;
using LibraryTest::named;

// Replaces the search through project files and the message box. A test puts items into the
// database, says in uses which files hold them and in answers what the user replies, then triggers
// a removal and checks the recorded messages and the remaining names.
class RemoveUsed : public LibraryTest::EditingFrame {
protected:
    void adjustHooks(LibraryFrame::Hooks& hooks) override
    {
        // Turns the list of files into the search's result: for each file, those of the asked ids
        // that it uses. Files keep the order of uses, which is the order in which the expected
        // questions name them.
        hooks.itemUsers = [this](ItemTable kind, const std::vector<Tqn::LibraryId>& ids) {
            ++searches;
            std::vector<ItemUser> users;
            if (kind != ItemTable::Materials)
                return users;
            for (const auto& [file, used] : uses) {
                ItemUser user { file, {} };
                // The outer loop runs over the asked ids, so a file's items come in the order of
                // the removal and not in the order the test wrote them.
                for (const Tqn::LibraryId& id : ids) {
                    if (std::find(used.begin(), used.end(), id) != used.end())
                        user.items.push_back(id);
                }
                // A file that uses none of the asked items is left out. Were it reported with an
                // empty list, a removal that concerns no file would raise a question as well.
                if (!user.items.empty())
                    users.push_back(user);
            }
            return users;
        };
        hooks.message = [this](QWidget*, QMessageBox::Icon, const QString& title, const QString& text,
                            QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton) {
            messages << title + QStringLiteral(": ") + text;
            defaults.push_back(defaultButton);
            // With no answer planned, a box that has an OK button gets OK and a question gets No.
            // An unexpected question therefore removes nothing, and the check of the names shows
            // it.
            if (answers.empty())
                return buttons.testFlag(QMessageBox::Ok) ? QMessageBox::Ok : QMessageBox::No;
            // Answers are used up from the front, one for each box, so a test lists them in the
            // order in which the boxes appear.
            const QMessageBox::StandardButton answer = answers.front();
            answers.pop_front();
            return answer;
        };
    }

    // Inserts straight into the database, past the page. A test has to refresh the page before it
    // selects or removes rows.
    Tqn::LibraryId add(const char* name)
    {
        const Tqn::LibraryId id = db->materials().insertItem(named(QString::fromUtf8(name)));
        EXPECT_GT(id.item, 0);
        return id;
    }
    // Finds the row by the name stored in the table, through the record id the model gives for
    // that row. A name that is not found leaves the selection as it was.
    void select(const QString& name)
    {
        LibraryTabWidget* page = frame->tabWidget(0);
        for (int row = 0; row < page->model()->rowCount(); ++row) {
            if (page->table().value(page->model()->recordId(row), FieldId::Name).toString() == name)
                page->tableView()->selectRow(row);
        }
    }
    // The sorted names, joined with commas. group_concat over no rows gives NULL, which arrives
    // here as an empty text, so "" means that the table is empty.
    std::string names() const
    {
        return copyQuery("SELECT group_concat(_1, ',') FROM (SELECT _1 FROM materials ORDER BY _1)");
    }

    // Project files, each with the items it uses, in the order in which the question should name
    // them.
    std::vector<std::pair<QString, std::vector<Tqn::LibraryId>>> uses;
    std::deque<QMessageBox::StandardButton> answers;
    // The default button of each box, in step with messages, so that a test can check which answer
    // a mere Enter would give.
    std::vector<QMessageBox::StandardButton> defaults;
    int searches = 0;
};

TEST_F(RemoveUsed, AUsedMaterialIsNamedWithItsFilesAndNoKeepsIt)
{
    const Tqn::LibraryId granite = add("Granite");
    add("Marble");
    uses = { { QStringLiteral("Projects/Kitchen Meyer/Top.tqnsketch"), { granite } },
        { QStringLiteral("Projects/Bath/Vanity.tqnsketch"), { granite } } };
    frame->tabWidget(0)->refresh();
    select(QStringLiteral("Granite"));
    answers = { QMessageBox::No };
    frame->on_actionRemoveSelected_triggered();
    // A single item is named in the heading, so the lines below carry the files alone. The same
    // text is expected in both rounds, as a refused removal changes nothing.
    const QString question = QStringLiteral(
        "Library: 'Granite' is used in:\n - Projects/Kitchen Meyer/Top.tqnsketch\n - Projects/Bath/Vanity.tqnsketch\n\n"
        "Those files keep it, but the library can no longer price it there. Remove it anyway?");
    EXPECT_EQ(messages, QStringList { question });
    EXPECT_EQ(defaults, std::vector<QMessageBox::StandardButton> { QMessageBox::No }) << "No is the default";
    EXPECT_EQ(names(), "Granite,Marble");

    messages.clear();
    answers = { QMessageBox::Yes };
    // Selected again, so that the second round does not depend on what the first one did to the
    // selection.
    select(QStringLiteral("Granite"));
    frame->on_actionRemoveSelected_triggered();
    EXPECT_EQ(messages, QStringList { question });
    EXPECT_EQ(names(), "Marble");

    // A material no file uses goes without a word.
    messages.clear();
    // uses still lists Granite alone, so the search finds no file for Marble. answers is empty by
    // now: a question would get No and Marble would stay, which the last check would notice.
    select(QStringLiteral("Marble"));
    frame->on_actionRemoveSelected_triggered();
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
    EXPECT_EQ(names(), "");
}

TEST_F(RemoveUsed, RemoveVisibleNamesEachFileWithTheItemsItUses)
{
    const Tqn::LibraryId granite = add("Granite");
    const Tqn::LibraryId marble = add("Marble");
    // No file uses Slate, so the question does not mention it, though it is part of the same
    // removal.
    add("Slate");
    uses = { { QStringLiteral("Projects/Kitchen/Top.tqnsketch"), { granite, marble } },
        { QStringLiteral("Projects/Hall/Sill.tqnsketch"), { marble } } };
    frame->tabWidget(0)->refresh();
    answers = { QMessageBox::No };
    frame->on_actionRemoveVisible_triggered();
    // With several items the heading names none of them; each file is followed by the items it
    // uses instead.
    EXPECT_EQ(messages,
        QStringList { QStringLiteral(
            "Library: Items to be removed are used in:\n - Projects/Kitchen/Top.tqnsketch: Granite, Marble\n - "
            "Projects/Hall/Sill.tqnsketch: Marble\n\nThose files keep them, but the library can no longer price "
            "them there. Remove them anyway?") });
    // No applies to the removal as a whole: Slate stays too, although no file uses it.
    EXPECT_EQ(names(), "Granite,Marble,Slate");
    answers = { QMessageBox::Yes };
    frame->on_actionRemoveVisible_triggered();
    EXPECT_EQ(names(), "");
}

TEST(RemoveUsedQuestion, ListsTenFilesAndSaysHowManyMore)
{
    std::vector<ItemUser> users;
    // Twelve files against a limit of ten: P1 to P10 are listed, and P11 and P12 are counted in
    // "and 2 more".
    for (int i = 1; i <= 12; ++i)
        users.push_back({ QStringLiteral("Projects/P%1/Top.tqnsketch").arg(i), { Tqn::LibraryId() } });
    const QString text
        = removeUsedItemsQuestion(users, true, [](const Tqn::LibraryId&) { return QStringLiteral("A"); });
    EXPECT_TRUE(text.contains(QStringLiteral(" - Projects/P10/Top.tqnsketch\n - and 2 more\n\n")))
        << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("P11")));
}

// What the search could not read may use the items too: it is named below the files that use
// them (a root that is away in its own words), so that removing is never offered as if nothing
// used them.
struct UnreadRow {
    const char* name;
    // In a user, the third value false marks a file or root that could not be read, and the fourth
    // gives the reason if there is one.
    std::vector<ItemUser> users;
    // Chooses between the wording for a single item, which names it, and the one for several.
    bool oneItem;
    const char* question;
};

// GoogleTest prints a parameter through this function when it finds one beside the type; otherwise
// it would show the raw bytes of the structure.
void PrintTo(const UnreadRow& row, std::ostream* out)
{
    *out << row.name;
}

class RemoveUsedQuestionWithUnread : public ::testing::TestWithParam<UnreadRow> { };

TEST_P(RemoveUsedQuestionWithUnread, NamesWhatCouldNotBeRead)
{
    const UnreadRow& row = GetParam();
    // The function that names items is passed in, so the wording is tested without a library: item
    // 1 is Granite, any other number Marble.
    const QString text = removeUsedItemsQuestion(row.users, row.oneItem,
        [](const Tqn::LibraryId& id) { return id.item == 1 ? QStringLiteral("Granite") : QStringLiteral("Marble"); });
    EXPECT_EQ(text.toStdString(), row.question);
}

// An id with just its item number set, which is all the naming function above looks at.
Tqn::LibraryId itemNumber(int item)
{
    Tqn::LibraryId id;
    id.item = item;
    return id;
}

const QString kAway = QStringLiteral("The projects folder \"/mnt/share\" cannot be reached.");

// One or several items, each with files that use them beside unread ones, and with unread ones
// alone. With no known user the heading says that the use is not known. A reason follows the
// file's path on one line, its line break turned into a space; a file without a reason shows its
// path alone. For the share, the sentence in kAway stands by itself and the name "Share" does not
// appear.
INSTANTIATE_TEST_SUITE_P(RemoveUsedQuestion, RemoveUsedQuestionWithUnread,
    ::testing::Values(
        UnreadRow { "OneItemUsedAndAShareAway",
            { { QStringLiteral("Projects/Hall/Sill.tqnsketch"), { itemNumber(1) } },
                { QStringLiteral("Share"), { itemNumber(1) }, false, kAway } },
            true,
            "'Granite' is used in:\n - Projects/Hall/Sill.tqnsketch\n\nThese could not be read and may use it too:\n"
            " - The projects folder \"/mnt/share\" cannot be reached.\n\nThose files keep it, but the library can no "
            "longer price it there. Remove it anyway?" },
        UnreadRow { "OneItemOnlyUnreadFiles",
            { { QStringLiteral("Projects/Hall/Broken.tqnsketch"), { itemNumber(1) }, false,
                  QStringLiteral("Not a drawing:\nwrong start") },
                { QStringLiteral("Projects/Hall/Gone.tqnsketch"), { itemNumber(1) }, false } },
            true,
            "Whether 'Granite' is used is not known: these could not be read and may use it:\n"
            " - Projects/Hall/Broken.tqnsketch: Not a drawing: wrong start\n - Projects/Hall/Gone.tqnsketch\n\n"
            "Those files keep it, but the library can no longer price it there. Remove it anyway?" },
        UnreadRow { "SeveralItemsUsedAndAFileUnread",
            { { QStringLiteral("Projects/Hall/Sill.tqnsketch"), { itemNumber(2) } },
                { QStringLiteral("Projects/Hall/Broken.tqnsketch"), { itemNumber(1), itemNumber(2) }, false } },
            false,
            "Items to be removed are used in:\n - Projects/Hall/Sill.tqnsketch: Marble\n\nThese could not be read and "
            "may use them too:\n - Projects/Hall/Broken.tqnsketch\n\nThose files keep them, but the library can no "
            "longer price them there. Remove them anyway?" },
        UnreadRow { "SeveralItemsOnlyAShareAway",
            { { QStringLiteral("Share"), { itemNumber(1), itemNumber(2) }, false, kAway } }, false,
            "Whether the items to be removed are used is not known: these could not be read and may use them:\n"
            " - The projects folder \"/mnt/share\" cannot be reached.\n\nThose files keep them, but the library can "
            "no longer price them there. Remove them anyway?" }),
    [](const ::testing::TestParamInfo<UnreadRow>& row) { return std::string(row.param.name); });

TEST(RemoveUsedQuestion, ListsTenUnreadFilesAndSaysHowManyMore)
{
    std::vector<ItemUser> users { { QStringLiteral("Projects/Hall/Sill.tqnsketch"), { itemNumber(1) } } };
    // Eleven unread files beside one that was read. The limit of ten applies to the unread list by
    // itself: P1 to P10 are listed and one is left over, while the file that was read is not
    // counted.
    for (int i = 1; i <= 11; ++i)
        users.push_back({ QStringLiteral("Projects/P%1/Top.tqnsketch").arg(i), { itemNumber(1) }, false });
    const QString text
        = removeUsedItemsQuestion(users, true, [](const Tqn::LibraryId&) { return QStringLiteral("A"); });
    EXPECT_TRUE(text.contains(QStringLiteral("'A' is used in:\n - Projects/Hall/Sill.tqnsketch\n\n")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral(" - Projects/P10/Top.tqnsketch\n - and 1 more\n\n")))
        << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("P11")));
}

// A removal the library refuses (here a trigger of the database) is told, and the rows stay,
// whether one row was removed or all that are shown.
struct RefusedRow {
    const char* name;
    bool visible; // Remove visible, else Remove selected
    const char* message;
};

// RemoveUsed is already a test fixture, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second fixture base.
class RefusedRemoval : public RemoveUsed, public ::testing::WithParamInterface<RefusedRow> { };

TEST_P(RefusedRemoval, IsToldAndKeepsTheRows)
{
    const RefusedRow& row = GetParam();
    add("Granite");
    add("Marble");
    // The trigger aborts any deletion from the table. The SELECT after it gives the call a result
    // to compare, which shows that the trigger was created before the removal is tried.
    ASSERT_EQ(copyQuery("CREATE TRIGGER kept BEFORE DELETE ON materials BEGIN SELECT RAISE(ABORT, 'kept'); END;"
                        " SELECT 'made';"),
        "made");
    frame->tabWidget(0)->refresh();
    if (row.visible)
        frame->on_actionRemoveVisible_triggered();
    else {
        select(QStringLiteral("Granite"));
        frame->on_actionRemoveSelected_triggered();
    }
    // uses is empty, so no question comes first: the refusal is the one message.
    EXPECT_EQ(messages, QStringList { QStringLiteral("Library: ") + QString::fromLatin1(row.message) });
    EXPECT_EQ(names(), "Granite,Marble");
    // The page has to agree with the database: rows that were not removed must not vanish from the
    // view.
    EXPECT_EQ(frame->tabWidget(0)->model()->rowCount(), 2);

    // Once the library takes it, the same action removes without a word.
    ASSERT_EQ(copyQuery("DROP TRIGGER kept; SELECT 'dropped';"), "dropped");
    messages.clear();
    if (row.visible)
        frame->on_actionRemoveVisible_triggered();
    else {
        // Selected anew, so that the retry does not depend on the selection that the refused
        // removal left behind.
        select(QStringLiteral("Granite"));
        frame->on_actionRemoveSelected_triggered();
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
    // Remove visible takes both rows, Remove selected takes Granite and leaves Marble.
    EXPECT_EQ(names(), row.visible ? "" : "Marble");
}

INSTANTIATE_TEST_SUITE_P(Frame, RefusedRemoval,
    ::testing::Values(RefusedRow { "Selected", false, "The item could not be removed." },
        RefusedRow { "Visible", true, "The items could not be removed." }),
    [](const ::testing::TestParamInfo<RefusedRow>& p) { return std::string(p.param.name); });

} // namespace library_remove_used_items_test
} // namespace
