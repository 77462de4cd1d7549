// The profile button on a library file: the remembered list, profiles the library dropped,
// bad stored pairs, and the order kept as profiles are chosen.

#include <gtest/gtest.h>

#include <QtGui/QAction>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "workshop/draw/panels/DrawPanelKeys.h"
#include "workshop/draw/panels/DrawingModuleSettings.h"
#include "workshop/draw/panels/ToolButtons.h"
#include "workshop/library/tests/LibraryTestSupport.h"

namespace {
namespace profile_tool_button_test {

using DrawingModule::DrawingModuleSettings;
using DrawingModule::ProfileToolButton;

// Runs the profile button against a real library file holding seven profiles, P1 to P7, two more
// than the button lists. The menu shows a remove entry, up to five profiles with the latest first,
// and the browse entry; entries() holds the same without the browse entry, so index 1 is the first
// profile. The remembered list is a flat sequence of id and colour in turn, read when a button is
// built and written when a choice changes the order. That setting is shared by all tests, so it is
// cleared before and after each one, and a test that needs a stored list must write it before it
// builds the button.
class ProfileButton : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Must come before a button is built, since the constructor reads the setting and a list
        // left by an earlier run would change the menu.
        clearSetting();
        db = std::make_unique<LibraryModule::LibraryDatabase>(LibraryTest::qpath(dir.file("library.db")), 0);
        // Inserted in order, so ids[0] is P1 and ids[6] is P7.
        for (int i = 1; i <= 7; ++i)
            ids.push_back(db->profiles().insertItem(LibraryTest::named(QStringLiteral("P%1").arg(i))));
    }
    // The setting is not part of the temporary directory and would otherwise outlast the test.
    void TearDown() override { clearSetting(); }

    static void clearSetting()
    {
        DrawingModuleSettings settings { QLatin1String(Workshop::Keys::Draw::kProfileToolButton) };
        settings.remove(QLatin1String(Workshop::Keys::Draw::kLastUsedProfiles));
    }
    static void store(const QVariantList& list)
    {
        DrawingModuleSettings settings { QLatin1String(Workshop::Keys::Draw::kProfileToolButton) };
        settings.setValue(QLatin1String(Workshop::Keys::Draw::kLastUsedProfiles), list);
    }
    // A missing key gives an empty list, so an empty result after clearSetting() proves that
    // nothing was written since.
    static QVariantList stored()
    {
        DrawingModuleSettings settings { QLatin1String(Workshop::Keys::Draw::kProfileToolButton) };
        return settings.value(QLatin1String(Workshop::Keys::Draw::kLastUsedProfiles)).toList();
    }
    static QStringList menuTexts(ProfileToolButton& b)
    {
        QStringList texts;
        for (QAction* a : b.menu().actions())
            texts << a->text();
        return texts;
    }

    // Declared before the library, so the library is closed before its directory is removed.
    TqnTest::TempDir dir;
    std::unique_ptr<LibraryModule::LibraryDatabase> db;
    std::vector<Tqn::LibraryId> ids;
};

TEST_F(ProfileButton, FirstStartOffersTheFirstFiveProfiles)
{
    QWidget bar;
    ProfileToolButton button(&bar, db.get());
    // P6 and P7 are left out because the list ends at five profiles.
    EXPECT_EQ(menuTexts(button),
        (QStringList { QStringLiteral("Remove profile"), QStringLiteral("P1"), QStringLiteral("P2"),
            QStringLiteral("P3"), QStringLiteral("P4"), QStringLiteral("P5"), QStringLiteral("Browse...") }));
    // The library has no style field: the default style.
    EXPECT_EQ(button.entries()[1].style, Tqn::ProfileStyle());
}

TEST_F(ProfileButton, BadStoredPairsGiveNoEntryAndAColourThatIsNoColourReadsInvalid)
{
    Tqn::LibraryId zero = ids[0];
    // An id that is otherwise real but has item 0 names no profile and must be dropped.
    zero.item = 0;
    // Read in pairs: a 19-byte id is too short, the id with item 0 names nothing, P3 has a text
    // for its colour, P6 is in order, and the last id has no colour beside it. P3 and P6 remain,
    // which with the remove entry makes three.
    store({ QByteArray(19, 'x'), QColor(Qt::red), zero.toByteArray(), QColor(Qt::red), ids[2].toByteArray(),
        QStringLiteral("no colour"), ids[5].toByteArray(), QColor(Qt::green), QByteArray(20, 'y') });
    QWidget bar;
    // Without a library the stored entries stay as they were read: none is looked up, and the list
    // is not filled to five.
    ProfileToolButton unread(&bar, nullptr);
    ASSERT_EQ(unread.entries().size(), 3u);
    EXPECT_EQ(unread.entries()[1].profile.id, ids[2]);
    // A bad colour does not cost the entry its place; the profile stays with an invalid colour.
    EXPECT_FALSE(unread.entries()[1].color.isValid());
    EXPECT_EQ(unread.entries()[2].color, QColor(Qt::green));
}

TEST_F(ProfileButton, ProfilesTheLibraryDroppedLeaveAndTheListFillsUp)
{
    Tqn::LibraryId gone = ids[0];
    // No profile has item 99, so this id stands for one that was deleted after it was remembered.
    gone.item = 99;
    store({ ids[4].toByteArray(), QColor(Qt::blue), gone.toByteArray(), QColor(Qt::blue) });
    QWidget bar;
    ProfileToolButton button(&bar, db.get());
    // P5 keeps its stored place at the front. The free places are filled from the start of the
    // library with P1 to P4, without listing P5 twice.
    EXPECT_EQ(menuTexts(button),
        (QStringList { QStringLiteral("Remove profile"), QStringLiteral("P5"), QStringLiteral("P1"),
            QStringLiteral("P2"), QStringLiteral("P3"), QStringLiteral("P4"), QStringLiteral("Browse...") }));
    // The library's colour field overrides the stored colour (empty: black).
    EXPECT_EQ(button.entries()[1].color, QColor(Qt::black));
    // Reloading does not write the setting.
    EXPECT_EQ(stored().size(), 4);
}

TEST_F(ProfileButton, ChoosingMovesToTheFrontAndTheFirstOrRemoveChangesNothing)
{
    QWidget bar;
    ProfileToolButton button(&bar, db.get());
    button.setCheckable(true);
    std::vector<Tqn::Profile> selected;
    QObject::connect(&button, &ProfileToolButton::profileSelected,
        [&selected](const Tqn::Profile& p, const QColor&, const Tqn::ProfileStyle&) { selected.push_back(p); });
    // Entry 0 is the remove entry, so entry 4 is P4.
    button.entries()[4].action->trigger(); // P4
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_EQ(selected[0].name, "P4");
    EXPECT_TRUE(button.isChecked());
    // mid(1, 4) skips the remove entry. P4 moves to the front and the others keep their order
    // behind it.
    EXPECT_EQ(menuTexts(button).mid(1, 4),
        (QStringList { QStringLiteral("P4"), QStringLiteral("P1"), QStringLiteral("P2"), QStringLiteral("P3") }));
    const QVariantList written = stored();
    // Five profiles with an id and a colour each make ten values; the ids are at the even
    // positions, so position 2 is the second profile, P1.
    ASSERT_EQ(written.size(), 10);
    EXPECT_EQ(written[0].toByteArray(), ids[3].toByteArray());
    EXPECT_EQ(written[2].toByteArray(), ids[0].toByteArray());

    // Emptied so that a write by either of the next two triggers would show.
    clearSetting();
    button.entries()[1].action->trigger(); // already first
    button.entries()[0].action->trigger(); // remove profile
    // Both triggers are announced although neither changes the order, which with the first choice
    // makes three.
    EXPECT_EQ(selected.size(), 3u);
    // Removing the profile is announced as a profile with item 0, the value a receiver can test
    // for.
    EXPECT_EQ(selected[2].id.item, 0);
    EXPECT_TRUE(stored().isEmpty());
    button.setChecked(false);
    EXPECT_FALSE(button.icon().isNull());
}

TEST_F(ProfileButton, SelectingAnUnlistedProfileInsertsItAndDropsTheLeastRecent)
{
    QWidget bar;
    ProfileToolButton button(&bar, db.get());
    button.selectProfile(*db, ids[6]); // P7
    // The limit counts the remove entry too: one and five profiles. P7 comes in at the front and
    // P5 falls off the end, which leaves P4 last.
    ASSERT_EQ(button.entries().size(), ProfileToolButton::kMaxEntries);
    EXPECT_EQ(button.entries()[1].profile.name, "P7");
    EXPECT_EQ(button.entries().back().profile.name, "P4");
    Tqn::LibraryId missing = ids[0];
    missing.item = 500;
    // An id the library does not hold leaves the list as it was, with P7 still in front.
    button.selectProfile(*db, missing);
    EXPECT_EQ(button.entries()[1].profile.name, "P7");
}

// The Browse entry through the button's dialog hook: the dialog's choice goes to the front
// and is announced; a cancel or an item the library lost changes and announces nothing.
TEST_F(ProfileButton, BrowsingInsertsTheChosenProfileAndAnnouncesIt)
{
    QWidget bar;
    ProfileToolButton button(&bar, db.get());
    button.setCheckable(true);
    std::vector<Tqn::Profile> selected;
    QObject::connect(&button, &ProfileToolButton::profileSelected,
        [&selected](const Tqn::Profile& p, const QColor&, const Tqn::ProfileStyle&) { selected.push_back(p); });
    // The library outlives the button here; the dialog's shared handle does not own it.
    const std::shared_ptr<LibraryModule::LibraryDatabase> library(db.get(), [](LibraryModule::LibraryDatabase*) {});
    // The hook reads this variable by reference on each call, so setting it decides what the next
    // dialog returns. Empty means cancelled.
    std::optional<ProfileToolButton::BrowseChoice> answer;
    std::vector<std::pair<QWidget*, QString>> asked;
    // Takes the place of the real dialog, which would wait for a user, and records the parent and
    // title it was called with.
    button.setBrowseDialog([&](QWidget* parent, const QString& title) {
        asked.emplace_back(parent, title);
        return answer;
    });

    // Cancelled: nothing.
    button.browseAction()->trigger();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].first, &button);
    EXPECT_EQ(asked[0].second, QStringLiteral("Select profile"));
    EXPECT_TRUE(selected.empty());
    EXPECT_FALSE(button.isChecked());
    // A cancelled dialog does not write the remembered list either.
    EXPECT_TRUE(stored().isEmpty());

    // An item the library no longer holds: nothing either.
    Tqn::LibraryId missing = ids[0];
    missing.item = 500;
    // The dialog does return a choice here, but looking it up in the library fails, so the button
    // must check the result before it inserts, checks itself or announces.
    answer = ProfileToolButton::BrowseChoice { library, missing };
    button.browseAction()->trigger();
    EXPECT_TRUE(selected.empty());
    EXPECT_FALSE(button.isChecked());
    EXPECT_EQ(button.entries()[1].profile.name, "P1");

    // An unlisted profile goes to the front; the least recent one leaves the full list.
    answer = ProfileToolButton::BrowseChoice { library, ids[6] };
    button.browseAction()->trigger();
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_EQ(selected[0].name, "P7");
    EXPECT_TRUE(button.isChecked());
    // P5 was the last of the full list and makes room for P7.
    EXPECT_EQ(menuTexts(button),
        (QStringList { QStringLiteral("Remove profile"), QStringLiteral("P7"), QStringLiteral("P1"),
            QStringLiteral("P2"), QStringLiteral("P3"), QStringLiteral("P4"), QStringLiteral("Browse...") }));
    QVariantList written = stored();
    ASSERT_EQ(written.size(), 10);
    EXPECT_EQ(written[0].toByteArray(), ids[6].toByteArray());

    // A listed profile moves to the front and is announced as well.
    answer = ProfileToolButton::BrowseChoice { library, ids[2] };
    // P3 is already listed, so it moves instead of being inserted again, and no other profile
    // drops out: the setting still holds ten values.
    button.browseAction()->trigger();
    ASSERT_EQ(selected.size(), 2u);
    EXPECT_EQ(selected[1].name, "P3");
    EXPECT_EQ(menuTexts(button).mid(1, 3),
        (QStringList { QStringLiteral("P3"), QStringLiteral("P7"), QStringLiteral("P1") }));
    written = stored();
    ASSERT_EQ(written.size(), 10);
    EXPECT_EQ(written[0].toByteArray(), ids[2].toByteArray());
    // Position 2 is the id of the second profile, P7, which the previous choice had put in front.
    EXPECT_EQ(written[2].toByteArray(), ids[6].toByteArray());
}

} // namespace profile_tool_button_test
} // namespace
