/*
 * Checks the file helpers and the browse widget on temporary folders. ensureSuffix runs over a
 * table, and removeFileInteractive gets a callback in place of a dialog, whose answer decides
 * whether removal is tried again. The widget tests share a fixture with one folder and one widget;
 * typed text and offered files are treated differently there, which shows in the signals and
 * validator calls counted.
 */
#include "workshop/core/files/FileUtils.h"
#include "workshop/core/frame/BrowseExternalFileWidget.h"

#include "testsupport/TestSupport.h"
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtTest/QSignalSpy>
#include <QtWidgets/QLineEdit>

#include <gtest/gtest.h>

#include <filesystem>

namespace {
namespace file_utils_test {

struct SuffixRow {
    const char* name;
    const char* path;
    const char* expected;
};

class EnsureSuffix : public testing::TestWithParam<SuffixRow> { };

TEST_P(EnsureSuffix, Dxf)
{
    EXPECT_EQ(Workshop::ensureSuffix(QString::fromUtf8(GetParam().path), QStringLiteral(".dxf")).toStdString(),
        GetParam().expected);
}

// Dots and blanks at the end go first, then the suffix is added if it is not there in some letter
// case. So "plan. ." shrinks to "plan" and becomes "plan.dxf", "plan.dxf. " only loses its tail,
// and ".." shrinks to nothing and leaves the bare suffix.
INSTANTIATE_TEST_SUITE_P(Rows, EnsureSuffix,
    testing::Values(SuffixRow { "CapitalsKept", "plan.DXF", "plan.DXF" },
        SuffixRow { "DotsAndBlanksDropped", "plan. .", "plan.dxf" },
        SuffixRow { "SuffixThenDotBlank", "plan.dxf. ", "plan.dxf" }, SuffixRow { "Appended", "plan", "plan.dxf" },
        SuffixRow { "OnlyDots", "..", ".dxf" }),
    [](const testing::TestParamInfo<SuffixRow>& row) { return std::string(row.param.name); });

TEST(RemoveFileInteractive, MissingFileIsDoneAtOnce)
{
    TqnTest::TempDir dir;
    int asked = 0;
    // A file that is not there counts as removed. The comma expression counts the question and
    // then answers false, so an unwanted question would fail both checks.
    EXPECT_TRUE(Workshop::removeFileInteractive(
        QString::fromStdString(dir.file("none").string()), nullptr, [&](const QString&) { return ++asked, false; }));
    EXPECT_EQ(asked, 0);
}

TEST(RemoveFileInteractive, AsksAgainUntilRemovedOrCancelled)
{
    TqnTest::TempDir dir;
    // A non-empty folder in place of the file cannot be removed as a file.
    const std::filesystem::path locked = dir.file("locked");
    std::filesystem::create_directories(locked / "inside");
    const QString path = QString::fromStdString(locked.string());
    int asked = 0;
    QString message;
    EXPECT_FALSE(Workshop::removeFileInteractive(path, nullptr, [&](const QString& text) {
        message = text;
        // The answers are true, true and false: two more tries, then a cancel, which makes three
        // questions and a false result.
        return ++asked < 3;
    }));
    EXPECT_EQ(asked, 3);
    // Only the beginning is fixed; the text after the quoted path may vary.
    EXPECT_TRUE(message.startsWith(QStringLiteral("Cannot remove file '") + path + QStringLiteral("'.")));

    // The holder lets go during the second question.
    asked = 0;
    EXPECT_TRUE(Workshop::removeFileInteractive(QString::fromStdString(locked.string()), nullptr, [&](const QString&) {
        // The folder vanishes before the second answer is returned, so the try that follows finds
        // nothing at the path and ends with success, without a third question.
        if (++asked == 2)
            std::filesystem::remove_all(locked);
        return true;
    }));
    EXPECT_EQ(asked, 2);
}

} // namespace file_utils_test
} // namespace

namespace {
namespace file_utils_test {

class BrowseExternal : public testing::Test {
protected:
    // Creates an empty file and returns its path. The QFile closes when it leaves scope, so the
    // caller gets a file that nobody holds open.
    QString make(const char* name)
    {
        const QString path = QString::fromStdString(dir.file(name).string());
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        return path;
    }
    // Declared before the widget and therefore destroyed after it, so the folder outlives the
    // widget that shows its files.
    TqnTest::TempDir dir;
    Workshop::BrowseExternalFileWidget widget;
};

TEST_F(BrowseExternal, FilterListsTheCombinedEntryFirst)
{
    EXPECT_EQ(widget.filter().toStdString(), "*.*");
    widget.setFileTypes({ { QStringLiteral(".tqn8"), QStringLiteral("Measurements") } });
    EXPECT_EQ(widget.filter().toStdString(), "Measurements (*.tqn8)");
    // The combined entry appears only from the second type on; one type gives just its own entry,
    // and none gives "*.*". The blank after the opening bracket is part of the expected text.
    widget.setFileTypes({ { QStringLiteral(".tqn8"), QStringLiteral("Measurements") },
        { QStringLiteral(".dxf"), QStringLiteral("DXF files") } });
    EXPECT_EQ(
        widget.filter().toStdString(), "All supported files ( *.tqn8 *.dxf);;Measurements (*.tqn8);;DXF files (*.dxf)");
}

TEST_F(BrowseExternal, TypedPathsAreValidatedBySuffixNotByTheValidator)
{
    widget.setFileTypes({ { QStringLiteral(".dxf"), QStringLiteral("DXF files") } });
    int validatorCalls = 0;
    // Counts the call and returns an empty text, which means accepted.
    widget.setValidator([&](const QString&) { return ++validatorCalls, QString(); });
    QSignalSpy spy(&widget, &Workshop::BrowseExternalFileWidget::fileChanged);
    widget.pathEdit()->setText(make("plan.txt"));
    EXPECT_FALSE(widget.isFileValid());
    // The path was not valid before either, so there is no change to report.
    EXPECT_EQ(spy.count(), 0);
    const QString dxf = make("plan.DXF");
    widget.pathEdit()->setText(dxf);
    EXPECT_TRUE(widget.isFileValid());
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toString(), dxf);
    EXPECT_EQ(widget.lastPath(), dxf);
    // The name now ends in ".DXFx", so the valid file is lost, and that is reported once with an
    // empty path.
    widget.pathEdit()->setText(dxf + QStringLiteral("x"));
    ASSERT_EQ(spy.count(), 2);
    EXPECT_TRUE(spy.at(1).at(0).toString().isEmpty());
    EXPECT_EQ(validatorCalls, 0);
}

TEST_F(BrowseExternal, RefusedFileIsNeverShown)
{
    // The validator answers with the reason for a refusal, and offerFile passes that text on to
    // its caller.
    widget.setValidator([](const QString& path) {
        return path.endsWith(QStringLiteral("bad.dxf")) ? QStringLiteral("Not a plan.") : QString();
    });
    EXPECT_EQ(widget.offerFile(make("bad.dxf")).toStdString(), "Not a plan.");
    EXPECT_TRUE(widget.pathEdit()->text().isEmpty());
    // A refused file also leaves the start folder alone; only the accepted one below moves it.
    EXPECT_EQ(widget.startLocation(), QDir::homePath());
    const QString good = make("good.dxf");
    EXPECT_TRUE(widget.offerFile(good).isEmpty());
    EXPECT_EQ(widget.path(), good);
    EXPECT_EQ(widget.startLocation(), good);
}

} // namespace file_utils_test
} // namespace
