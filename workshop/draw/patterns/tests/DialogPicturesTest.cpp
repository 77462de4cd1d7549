// Pictures of the pattern dialogs as a user sees them, for looking at a change without a
// screen: written only when TQN_DIALOG_SNAPSHOTS names a folder.

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtTest/QTest>

#include "PatternTestSupport.h"
#include "testsupport/PaintWaits.h"
#include "testsupport/TestSupport.h"
#include "workshop/draw/patterns/BrowsePatternDialog.h"
#include "workshop/draw/patterns/ImportPatternDialog.h"
#include "workshop/draw/patterns/PatternDatabase.h"

namespace {
namespace dialog_pictures_test {

using DrawingModule::BrowsePatternDialog;
using DrawingModule::PatternDatabase;
using PatternTest::insertAll;
using PatternTest::qpath;
using PatternTest::samplePattern;

// Shows each dialog on a small temporary library and saves what it paints as a PNG, checking only
// that the picture could be saved.
TEST(Pictures, browserAndImport)
{
    // An unset variable and an empty one both read as an empty string, so either skips before a
    // window or database is made.
    const QString folder = qEnvironmentVariable("TQN_DIALOG_SNAPSHOTS");
    if (folder.isEmpty())
        GTEST_SKIP() << "set TQN_DIALOG_SNAPSHOTS to a folder to write the pictures";
    TqnTest::TempDir dir;
    const auto db = PatternDatabase::open(qpath(dir.file("patterns.db")));
    ASSERT_NE(db, nullptr);
    // Two patterns have a repeat offset and the third has none, so both kinds appear in the
    // pictures.
    insertAll(*db,
        { samplePattern("Stars", { 30.0, 30.0 }), samplePattern("Herringbone", { 20.0, 40.0 }),
            samplePattern("Single tile") });
    BrowsePatternDialog browser(*db, BrowsePatternDialog::Mode::Manage, QStringLiteral("Edit Patterns"));
    browser.resize(720, 480);
    browser.show();
    // The grab waits for exposure and a paint; otherwise the picture could show an unfinished
    // window.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&browser));
    ASSERT_TRUE(TqnTest::paintedAfter(&browser));
    // Saving does not create folders, so a folder that does not exist fails here.
    EXPECT_TRUE(browser.grab().save(QDir(folder).filePath(QStringLiteral("pattern_browser.png"))));

    DrawingModule::ImportPatternDialog import(*db);
    import.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&import));
    ASSERT_TRUE(TqnTest::paintedAfter(&import));
    EXPECT_TRUE(import.grab().save(QDir(folder).filePath(QStringLiteral("pattern_import.png"))));
}

} // namespace dialog_pictures_test
} // namespace
