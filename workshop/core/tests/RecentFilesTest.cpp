/*
 * Checks the recent-files list from its plain rules up to its storage: adding an entry, converting
 * old absolute paths, loading through HostSettings, and a frame that writes its list when
 * destroyed. The newest entry comes first and the list holds at most ten. The storage tests share
 * HostSettings, so their fixture clears it before and after each one. A last test covers emptying
 * the action bar.
 */
#include "workshop/core/frame/ModuleActionBarWidget.h"
#include "workshop/core/frame/ModuleFrame.h"
#include "workshop/core/settings/HostSettings.h"
#include "workshop/core/settings/Keys.h"

#include <QtGui/QAction>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QToolButton>

#include <gtest/gtest.h>

#include <string>

namespace {
namespace recent_files_test {

using namespace Workshop;

// The index doubles as age: numbered(3) is f0, f1, f2 with f0 the newest.
QStringList numbered(int count)
{
    QStringList list;
    for (int i = 0; i < count; ++i)
        list.append(QStringLiteral("r/p/f%1.dvq").arg(i));
    return list;
}

struct AddRow {
    const char* name;
    QStringList before;
    QString added;
    QStringList after;
};

// Found by GoogleTest through the argument's type, so a failure prints the row's name instead of
// raw bytes.
void PrintTo(const AddRow& row, std::ostream* os)
{
    *os << row.name;
}

class AddRecentFile : public testing::TestWithParam<AddRow> { };

TEST_P(AddRecentFile, KeepsTheRules)
{
    QStringList list = GetParam().before;
    addRecentFileTo(list, GetParam().added);
    EXPECT_EQ(list, GetParam().after);
}

// Gives f2, f0, f1, f3 and so on to f9: only the re-added entry changes place.
QStringList thirdFirst()
{
    QStringList list = numbered(10);
    list.move(2, 0);
    return list;
}

// Built from nine entries, f0 to f8, plus the new one, so f9 is the entry that was dropped.
QStringList eleventh()
{
    QStringList list = numbered(9);
    list.prepend(QStringLiteral("r/p/new.dvq"));
    return list;
}

// Gives f1, f0, f2. The entry keeps its stored lower-case spelling although it was added as
// "R/P/F1.DVQ".
QStringList caseTwin()
{
    QStringList list = numbered(3);
    list.move(1, 0);
    return list;
}

const AddRow kAddRows[] = {
    { "into_empty", {}, QStringLiteral("r/p/a.dvq"), { QStringLiteral("r/p/a.dvq") } },
    { "third_moves_to_front_others_keep_order", numbered(10), QStringLiteral("r/p/f2.dvq"), thirdFirst() },
    { "first_stays", numbered(3), QStringLiteral("r/p/f0.dvq"), numbered(3) },
    { "eleventh_drops_the_oldest", numbered(10), QStringLiteral("r/p/new.dvq"), eleventh() },
    { "case_twin_moves_instead_of_adding", numbered(3), QStringLiteral("R/P/F1.DVQ"), caseTwin() },
};

INSTANTIATE_TEST_SUITE_P(
    Table, AddRecentFile, testing::ValuesIn(kAddRows), [](const auto& row) { return std::string(row.param.name); });

TEST(LegacyRecentFiles, BelowARootBecomeExplorerPaths)
{
    // The roots differ from the paths in slashes, letter case and a trailing slash. The result
    // starts with the root's last folder as the root spells it, so "c:/data/shop/Kitchen/..."
    // becomes "Shop/Kitchen/...".
    const QStringList roots { QStringLiteral("C:\\Data\\Shop"), QStringLiteral("/srv/other/") };
    const QStringList legacy { QStringLiteral("c:/data/shop/Kitchen/a.b.tqnsketch"),
        QStringLiteral("/srv/other/P1/x.dvq"), QStringLiteral("/home/me/loose.dvnx"),
        QStringLiteral("C:/Data/Shopping/P/y.dvq") };
    // A path below no root stays as it is. "C:/Data/Shopping" is such a path, because a root must
    // match whole folder names and not just a prefix.
    const QStringList expected { QStringLiteral("Shop/Kitchen/a.b.tqnsketch"), QStringLiteral("other/P1/x.dvq"),
        QStringLiteral("/home/me/loose.dvnx"), QStringLiteral("C:/Data/Shopping/P/y.dvq") };
    EXPECT_EQ(convertLegacyRecentFiles(legacy, roots), expected);
}

class RecentFilesStore : public testing::Test {
protected:
    // Clears all keys, since the stored root folders influence the conversion as well.
    void SetUp() override { HostSettings().clear(); }
    void TearDown() override { HostSettings().clear(); }
};

TEST_F(RecentFilesStore, LegacyListIsConvertedAndStoredOnce)
{
    {
        HostSettings settings;
        settings.setValue("Explorer/Shared/rootFolders", QStringList { QStringLiteral("/data/Shop") });
        settings.setValue("Draw/recentFiles",
            QStringList { QStringLiteral("/data/Shop/P/k.tqnsketch"), QStringLiteral("/elsewhere/x.tqnsketch") });
    }
    const QStringList expected { QStringLiteral("Shop/P/k.tqnsketch"), QStringLiteral("/elsewhere/x.tqnsketch") };
    EXPECT_EQ(loadRecentFiles(QStringLiteral("Draw")), expected);
    HostSettings settings;
    // The converted list goes under a key of its own, and the old list stays in place.
    EXPECT_EQ(settings.value("Draw/recentFiles_v2").toStringList(), expected);
    EXPECT_TRUE(settings.contains("Draw/recentFiles"));
}

// A minimal frame whose overrides do nothing, enough to test the list handling of the base class.
class TestFileFrame : public FileModuleFrame {
public:
    using FileModuleFrame::FileModuleFrame;
    QIcon icon() const override { return {}; }
    bool importFile(const ExplorerPath&, const QByteArray&) override { return false; }
    bool openFile(const ExplorerPath&, const QByteArray&) override { return false; }
};

TEST_F(RecentFilesStore, FrameWritesItsListWhenDestroyed)
{
    {
        TestFileFrame frame(QStringLiteral("Quote"), nullptr);
        EXPECT_TRUE(frame.recentFiles().isEmpty());
        frame.setRecentFiles(numbered(12));
        // Twelve entries are cut to ten, losing f10 and f11 at the old end.
        EXPECT_EQ(frame.recentFiles(), numbered(10));
        // f5 is already listed, so it moves to the front and the size stays ten.
        frame.addRecentFile(QStringLiteral("r/p/f5.dvq"));
    }
    // Built under the same name after the first frame is gone, so it can only get the list from
    // the settings.
    TestFileFrame again(QStringLiteral("Quote"), nullptr);
    ASSERT_EQ(again.recentFiles().size(), 10);
    EXPECT_EQ(again.recentFiles().front().toStdString(), "r/p/f5.dvq");
}

TEST(ModuleActionBar, ClearRemovesEveryItem)
{
    ModuleActionBarWidget bar;
    bar.clear(); // an empty bar: nothing happens
    QAction action(QStringLiteral("Go"));
    auto* button = bar.addAction(&action);
    EXPECT_EQ(button->defaultAction(), &action);
    bar.addSeparator();
    bar.addStretch();
    // The stretch is a layout item without a widget, so clear() must empty the layout itself and
    // not just delete buttons.
    EXPECT_EQ(bar.layout()->count(), 3);
    bar.clear();
    EXPECT_EQ(bar.layout()->count(), 0);
    EXPECT_EQ(bar.objectName().toStdString(), "actionBarWidget");
}

} // namespace recent_files_test
} // namespace
