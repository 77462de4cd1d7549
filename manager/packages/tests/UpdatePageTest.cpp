// The Update page on a package manager in memory: the package folder, the checks and the
// summary of an install or a removal, the log page's buttons, the hidden press sequence and
// the restart question.

#include "packages/UpdateFrame.h"

#include "FakePackages.h"
#include "PackageTestSupport.h"
#include "kit/tests/KitTestSupport.h"
#include "testsupport/TestSupport.h"

#include <gtest/gtest.h>

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableView>

#include <fstream>

namespace {
namespace update_page_test {

using namespace Manager;
using KitTest::BoxRecorder;
using PackagesTest::FakePackages;
using PackagesTest::package;
using PackagesTest::Spec;

// Runs the Update page on a fake package manager, with a temporary folder in place of the disk and
// a rebooter that counts. A test fills the fake and the folder, shows the page, selects rows and
// clicks buttons; it then reads the log text, the two models, the page's state and the fake's
// transaction count. Installs and removals pass through the log page: a refused one ends there, an
// accepted one waits in confirm mode until the back button, labelled Ok meanwhile, runs it.
class UpdatePage : public testing::Test {
protected:
    void SetUp() override
    {
        auto fake = std::make_unique<FakePackages>();
        // Taken before the move: the page owns the fake from then on, and the tests reach it
        // through this pointer for as long as the page lives.
        packages = fake.get();
        page = std::make_unique<UpdateFrame>(
            std::move(fake), std::make_unique<PackagesTest::RecordingRebooter>(reboots));
        // Stands in for the folder dialog and counts its runs, which shows when the page asks for
        // a folder and when it keeps its list.
        page->chooseFolder = [this] {
            ++chooserRuns;
            return QString::fromStdString(folder.path().string());
        };
        // Starts on the installed tab, so showing the page does not run the chooser; a test gets
        // the USB list by changing to the other tab.
        page->tabWidget->setCurrentWidget(page->installedTab);
    }
    // Fills the fake and not the page's model, so it belongs before the page is shown, which is
    // when the list is read.
    void installed(std::initializer_list<Spec> specs)
    {
        for (const Spec& spec : specs)
            packages->installed.add(package(spec));
    }
    // A file on the disk and the package it holds; no spec: a damaged file.
    void onDisk(const char* file, std::optional<Spec> spec = std::nullopt)
    {
        // The file has to exist because the page looks for packages in the folder; its content
        // does not matter, as the fake gives the package by file name.
        std::ofstream(folder.file(file)) << "x";
        // Without an entry here the fake has no package for the file, and the page treats it as
        // damaged.
        if (spec)
            packages->files[QString::fromLatin1(file)] = package(*spec);
    }
    void listUsb()
    {
        // Shown first, because the change to the USB tab on a visible page is what runs the
        // chooser and fills the list.
        page->show();
        page->tabWidget->setCurrentWidget(page->usbTab);
    }
    // Adds the rows to what is selected already, as the flags hold no Clear. A test that wants a
    // fresh selection has to empty it first.
    void select(QTableView* view, std::initializer_list<int> rows)
    {
        for (const int row : rows)
            view->selectionModel()->select(
                view->model()->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    // The USB rows whose package has that name.
    std::vector<int> usbRows(const char* name) const
    {
        std::vector<int> rows;
        // Compares the name in column 0. Several versions of a package give several rows, and an
        // unknown name gives none, so a caller that takes element 0 must know that the package is
        // listed.
        for (int r = 0; r < page->usbModel()->rowCount(); ++r)
            if (page->usbModel()->data(page->usbModel()->index(r, 0)).toString() == QLatin1String(name))
                rows.push_back(r);
        return rows;
    }
    // Selects all rows of a name. With x-1, x-2 and x-3 on the disk, "x" selects three rows, which
    // is how the test of two versions gets its clash.
    void selectUsb(std::initializer_list<const char*> names)
    {
        for (const char* name : names)
            for (const int row : usbRows(name))
                select(page->usbView, { row });
    }
    // Empty lines are kept as empty strings, so the expected lists must hold them too.
    QStringList logLines() const { return page->logEdit->toPlainText().split(QLatin1Char('\n')); }

    TqnTest::TempDir folder;
    // Not owned; it points into the page.
    FakePackages* packages = nullptr;
    int reboots = 0;
    int chooserRuns = 0;
    // Declared after the folder and the counters, so it is destroyed before them; its chooser and
    // its rebooter use them.
    std::unique_ptr<UpdateFrame> page;
    // Catches message boxes, so that none can block a test; an empty list at the end proves that
    // nothing was asked. A test that needs other answers puts its own recorder on top.
    BoxRecorder boxes;
};

TEST_F(UpdatePage, SummaryNamesUpdateInstallAndWhatIsObsoleted)
{
    installed({ { std::string("app"), std::string("1") }, { std::string("legacy"), std::string("1") } });
    onDisk("app-2.tqnpkg", Spec { std::string("app"), std::string("2") });
    onDisk("tool-1.tqnpkg",
        Spec { std::string("tool"), std::string("1"), std::string("TracelonSD/Application"), {}, {}, { "legacy" } });
    // Has a package in the fake, yet must not be listed: the file's ending decides, so two rows
    // remain of three files.
    onDisk("readme.txt", Spec { std::string("readme") });
    listUsb();
    ASSERT_EQ(page->usbModel()->rowCount(), 2);
    // Column 2 is the version installed now, 1, and not the version 2 that the file holds.
    EXPECT_EQ(page->usbModel()->data(page->usbModel()->index(usbRows("app")[0], 2)).toString(), QStringLiteral("1"));
    selectUsb({ "app", "tool" });
    ASSERT_TRUE(page->usbInstallButton->isEnabled());
    page->usbInstallButton->click();
    EXPECT_EQ(page->mainStack->currentWidget(), page->logPage);
    // The obsoleted package was not selected; its removal follows from tool, which replaces
    // legacy, and the user has to see it before agreeing.
    EXPECT_EQ(logLines(),
        (QStringList { "Software to be updated:", "", "  Update: app 2", "  Remove: legacy 1", "  Install: tool 1", "",
            "Proceed?" }));
    EXPECT_TRUE(page->confirmMode());
    EXPECT_EQ(page->logBackButton->text(), QStringLiteral("Ok"));
    EXPECT_EQ(page->logCloseButton->text(), QStringLiteral("Cancel"));
    EXPECT_EQ(packages->installed.count(), 2) << "nothing runs before Ok";

    page->logBackButton->click();
    // The update, the install and the removal run as one transaction.
    EXPECT_EQ(packages->transactions, 1);
    EXPECT_TRUE(page->logEdit->toPlainText().contains(QStringLiteral("installed tool")));
    EXPECT_TRUE(page->packagesChanged());
    // Two packages were installed, tool came and legacy went, which leaves 2. The list is ordered
    // by name, so app is at index 0.
    EXPECT_EQ(page->installedModel()->packageList().count(), 2);
    EXPECT_EQ(page->installedModel()->packageList()[0].version(), std::string("2"));
    // After a change, Close goes back to the lists.
    QSignalSpy done(page.get(), &UpdateFrame::done);
    page->logCloseButton->click();
    EXPECT_EQ(page->mainStack->currentWidget(), page->tabPage);
    EXPECT_TRUE(done.isEmpty());
    EXPECT_TRUE(boxes.boxes.empty());
}

struct RefusalRow {
    const char* name;
    std::vector<Spec> installed;
    std::vector<std::pair<const char*, Spec>> disk;
    // Package names, not file names: a name selects all the rows that carry it.
    std::vector<const char*> select;
    QStringList log;
};

void PrintTo(const RefusalRow& row, std::ostream* out)
{
    *out << row.name;
}

class InstallRefusals : public UpdatePage, public testing::WithParamInterface<RefusalRow> { };

// A refused install shows its reason on the log page without asking to proceed, and nothing runs.
// Both ways out are tried: Back returns to the lists, and Close ends the page, unlike after a
// change, where Close also goes back to the lists.
TEST_P(InstallRefusals, AbortWithoutASummaryAndBackReturns)
{
    const RefusalRow& row = GetParam();
    for (const Spec& spec : row.installed)
        packages->installed.add(package(spec));
    for (const auto& [file, spec] : row.disk)
        onDisk(file, spec);
    listUsb();
    for (const char* name : row.select)
        selectUsb({ name });
    page->usbInstallButton->click();
    EXPECT_EQ(logLines(), row.log);
    EXPECT_FALSE(page->confirmMode());
    EXPECT_EQ(packages->transactions, 0);
    EXPECT_EQ(page->installedModel()->packageList().count(), int(row.installed.size()));
    page->logBackButton->click();
    EXPECT_EQ(page->mainStack->currentWidget(), page->tabPage);
    // Set up after Back, so the single signal counted below comes from Close.
    QSignalSpy done(page.get(), &UpdateFrame::done);
    // Nothing is selected anew: the rows must still be selected after Back for this click to
    // refuse again.
    page->usbInstallButton->click();
    page->logCloseButton->click();
    EXPECT_EQ(done.size(), 1);
}

// Puts the package into the application group, which the installed list shows; a package of the
// group "System" is filtered out of it.
Spec spec(const char* name, const char* version, std::vector<const char*> required = {},
    std::vector<const char*> conflicts = {})
{
    return Spec { std::string(name), std::string(version), std::string("TracelonSD/Application"), required, conflicts };
}

// An install goes through whole or not at all: in AnOlderBesideANewPackage the older app stops
// tool too. A version must be higher than the installed one, so an equal one is refused as well.
// The epoch before the colon is compared first and counts as 0 when it is missing, so the
// installed 1:1.0-1 is newer than 2.0-1. Three versions of x still give one message.
const RefusalRow kRefusalRows[] = {
    { "TwoVersionsOfOnePackage", {},
        { { "x-1.tqnpkg", spec("x", "1") }, { "x-2.tqnpkg", spec("x", "2") }, { "x-3.tqnpkg", spec("x", "3") } },
        { "x" }, { "Cannot install more than one version of package x.", "", "Install aborted." } },
    { "UnmetRequirement", {}, { { "tool-1.tqnpkg", spec("tool", "1", { "libz" }) } }, { "tool" },
        { "Package libz is required by tool 1.", "", "Install aborted." } },
    { "Conflict", { spec("app", "1") }, { { "tool-1.tqnpkg", spec("tool", "1", {}, { "app" }) } }, { "tool" },
        { "Package app conflicts with tool 1.", "", "Install aborted." } },
    { "OlderThanTheInstalled", { spec("app", "2.0-1") }, { { "app-1.0.tqnpkg", spec("app", "1.0-1") } }, { "app" },
        { "Package app 1.0-1 is older than the installed version 2.0-1.", "", "Install aborted." } },
    { "OlderByItsEpoch", { spec("app", "1:1.0-1") }, { { "app-2.0.tqnpkg", spec("app", "2.0-1") } }, { "app" },
        { "Package app 2.0-1 is older than the installed version 1:1.0-1.", "", "Install aborted." } },
    { "TheInstalledVersion", { spec("app", "1.0-1") }, { { "app-1.0.tqnpkg", spec("app", "1.0-1") } }, { "app" },
        { "Package app 1.0-1 is installed already.", "", "Install aborted." } },
    { "AnOlderBesideANewPackage", { spec("app", "2.0-1") },
        { { "app-1.0.tqnpkg", spec("app", "1.0-1") }, { "tool-1.tqnpkg", spec("tool", "1") } }, { "app", "tool" },
        { "Package app 1.0-1 is older than the installed version 2.0-1.", "", "Install aborted." } },
};

INSTANTIATE_TEST_SUITE_P(Page, InstallRefusals, testing::ValuesIn(kRefusalRows),
    [](const testing::TestParamInfo<RefusalRow>& row) { return row.param.name; });

// A version that a comparison of texts would take for older ("1.10" before "1.9") is the update
// it is.
TEST_F(UpdatePage, ANewerVersionByRpmsOrderIsAnUpdate)
{
    // rpm compares runs of digits as numbers: 1 equals 1, then 10 is more than 9, so 1.10-1 is
    // newer than 1.9-1.
    installed({ spec("app", "1.9-1") });
    onDisk("app-1.10.tqnpkg", spec("app", "1.10-1"));
    listUsb();
    selectUsb({ "app" });
    page->usbInstallButton->click();
    EXPECT_EQ(logLines(), (QStringList { "Software to be updated:", "", "  Update: app 1.10-1", "", "Proceed?" }));
    EXPECT_TRUE(page->confirmMode());
}

// The log page after an install that changed the packages: either button leads back to the
// lists, which show what is installed now.
class AfterAnInstall : public UpdatePage, public testing::WithParamInterface<const char*> { };

TEST_P(AfterAnInstall, TheLogPageGoesBackToTheLists)
{
    installed({ spec("app", "1.0-1") });
    onDisk("app-2.0.tqnpkg", spec("app", "2.0-1"));
    listUsb();
    selectUsb({ "app" });
    page->usbInstallButton->click();
    ASSERT_TRUE(page->confirmMode());
    page->logBackButton->click();
    ASSERT_TRUE(page->packagesChanged());
    ASSERT_EQ(page->mainStack->currentWidget(), page->logPage);
    // Set up after the install, so it watches the button under test alone.
    QSignalSpy done(page.get(), &UpdateFrame::done);
    // Made a std::string so that the comparison below is one of texts and not of pointers.
    const std::string button = GetParam();
    (button == "Back" ? page->logBackButton : page->logCloseButton)->click();
    EXPECT_EQ(page->mainStack->currentWidget(), page->tabPage);
    EXPECT_TRUE(done.isEmpty());
    ASSERT_EQ(page->installedModel()->packageList().count(), 1);
    EXPECT_EQ(page->installedModel()->packageList()[0].version(), std::string("2.0-1"));
    // The USB list is kept, but its column of installed versions has to follow the change: it held
    // 1.0-1 before the install and holds 2.0-1 now.
    ASSERT_EQ(page->usbModel()->rowCount(), 1);
    EXPECT_EQ(page->usbModel()->data(page->usbModel()->index(0, 2)).toString(), QStringLiteral("2.0-1"));
    EXPECT_TRUE(boxes.boxes.empty());
}

INSTANTIATE_TEST_SUITE_P(Buttons, AfterAnInstall, testing::Values("Back", "Close"),
    [](const testing::TestParamInfo<const char*>& row) { return std::string(row.param); });

TEST_F(UpdatePage, RemoveIsRefusedWhileAnotherPackageRequiresIt)
{
    installed({ spec("app", "1", { "lib" }), spec("lib", "1"), spec("extra", "1") });
    page->show();
    ASSERT_EQ(page->installedModel()->rowCount(), 3);
    // Rows by name: app, extra, lib.
    select(page->installedView, { 2 });
    EXPECT_TRUE(page->installedRemoveButton->isEnabled());
    page->installedRemoveButton->click();
    // app, which needs lib, would stay behind, so the removal is refused.
    EXPECT_EQ(logLines(), (QStringList { "Package lib is required by app.", "", "Remove aborted." }));
    EXPECT_FALSE(page->confirmMode());
    page->logBackButton->click();
    // Going back keeps the selection; this button empties it, and with nothing selected there is
    // nothing to remove.
    page->installedNoneButton->click();
    EXPECT_FALSE(page->installedRemoveButton->isEnabled());
    // app and lib together are accepted, because the package that requires lib goes in the same
    // step.
    select(page->installedView, { 0, 2 });
    page->installedRemoveButton->click();
    EXPECT_EQ(logLines(),
        (QStringList { "Software to be updated:", "", "  Remove: app 1", "  Remove: lib 1", "", "Proceed?" }));
    // Cancel leaves everything installed.
    page->logCloseButton->click();
    EXPECT_EQ(page->mainStack->currentWidget(), page->tabPage);
    EXPECT_EQ(packages->transactions, 0);
}

TEST_F(UpdatePage, DamagedPackagesAskAndCancelKeepsTheOldList)
{
    onDisk("good.tqnpkg", spec("good", "1"));
    listUsb();
    ASSERT_EQ(page->usbModel()->rowCount(), 1);
    // The file goes but its row stays in the list until a new one replaces it, so the name "good"
    // later proves that the old list was kept.
    std::filesystem::remove(folder.file("good.tqnpkg"));
    for (const char* file : { "a.tqnpkg", "b.tqnpkg", "c.tqnpkg" })
        onDisk(file);
    int asked = 0;
    // Ok to the first damaged file goes on to the next, Cancel to the second ends the reading. The
    // third file is never asked about, which makes two boxes for three files.
    BoxRecorder answering([&](Kit::MsgBox&) { return ++asked == 2 ? int(Kit::MsgBox::Cancel) : int(Kit::MsgBox::Ok); });
    page->usbSourceButton->click();
    ASSERT_EQ(answering.boxes.size(), 2u);
    EXPECT_EQ(answering.boxes[0].title, QStringLiteral("Package Read Error"));
    // Beginning and end are checked apart, as the test does not rely on which file is read first.
    EXPECT_TRUE(answering.boxes[0].text.startsWith(QStringLiteral("Package: ")));
    EXPECT_TRUE(answering.boxes[0].text.endsWith(QStringLiteral(".tqnpkg is damaged.")));
    EXPECT_EQ(page->usbModel()->rowCount(), 1);
    EXPECT_EQ(page->usbModel()->data(page->usbModel()->index(0, 0)).toString(), QStringLiteral("good"));
    // Ok throughout: the damaged files are left out.
    BoxRecorder going([](Kit::MsgBox&) { return int(Kit::MsgBox::Ok); });
    // With Ok to all three, the reading runs to its end and its result replaces the old list. No
    // file was readable, so the list is empty and "good" is gone.
    page->usbSourceButton->click();
    EXPECT_EQ(going.boxes.size(), 3u);
    EXPECT_EQ(page->usbModel()->rowCount(), 0);
}

// The chooser count tells when the page asks: 0 on the installed tab, 1 on the first visit to the
// USB tab, 2 on the next because the folder had held no package, and still 2 once a.tqnpkg is
// listed. When the disk goes the list is emptied, so showing the page on the USB tab asks a third
// time.
TEST_F(UpdatePage, TheUsbTabChoosesTheFolderOnlyWhileNothingIsListed)
{
    page->show();
    EXPECT_EQ(chooserRuns, 0);
    page->tabWidget->setCurrentWidget(page->usbTab);
    EXPECT_EQ(chooserRuns, 1) << "a folder without packages lists nothing";
    EXPECT_TRUE(boxes.boxes.empty());
    onDisk("a.tqnpkg", spec("a", "1"));
    page->tabWidget->setCurrentWidget(page->installedTab);
    page->tabWidget->setCurrentWidget(page->usbTab);
    EXPECT_EQ(chooserRuns, 2);
    page->tabWidget->setCurrentWidget(page->installedTab);
    page->tabWidget->setCurrentWidget(page->usbTab);
    EXPECT_EQ(chooserRuns, 2);
    // Called directly in place of a report from the host, as this page has no services.
    page->diskMounted(false);
    EXPECT_EQ(page->usbModel()->rowCount(), 0);
    page->hide();
    page->show();
    EXPECT_EQ(chooserRuns, 3);
}

struct PressRow {
    const char* name;
    std::vector<const char*> presses; // "title", "group" (below the title), "label", "none"
    bool unfiltered;
};

void PrintTo(const PressRow& row, std::ostream* out)
{
    *out << row.name;
}

class HiddenPresses : public UpdatePage, public testing::WithParamInterface<PressRow> { };

// The filter hides base, whose group is "System", so one row of two shows at first. The right
// presses switch the filter off, and hiding and showing the page switches it on again.
TEST_P(HiddenPresses, ShowAllInstalledPackagesOnlyInTheirOrder)
{
    installed({ spec("app", "1"), Spec { std::string("base"), std::string("1"), std::string("System") } });
    page->show();
    ASSERT_EQ(page->installedModel()->rowCount(), 1);
    for (const char* press : GetParam().presses) {
        const std::string p = press;
        // Both points lie in the same group box and differ in height: y 10 is on its title, y 60
        // below it, where a press must have no effect.
        if (p == "title")
            QTest::mousePress(page->programsGroup, Qt::LeftButton, {}, QPoint(40, 10));
        else if (p == "group")
            QTest::mousePress(page->programsGroup, Qt::LeftButton, {}, QPoint(40, 60));
        else if (p == "label")
            QTest::mousePress(page->hiddenInstalledLabel, Qt::LeftButton, {}, QPoint(2, 2));
        else
            QTest::mousePress(page->installedNoneButton, Qt::LeftButton, {}, QPoint(2, 2));
    }
    EXPECT_EQ(page->installedModel()->rowCount(), GetParam().unfiltered ? 2 : 1);
    page->hide();
    page->show();
    EXPECT_EQ(page->installedModel()->rowCount(), 1) << "showing the page filters again";
}

// What counts is title, exactly three label presses, title. A fourth label press starts over, and
// so does a button in between, although AButtonBetween has three label presses in all. A press in
// the group below the title neither counts nor breaks the sequence.
const PressRow kPressRows[] = {
    { "TitleThreeLabelsTitle", { "title", "label", "label", "label", "title" }, true },
    { "TwoLabelsOnly", { "title", "label", "label", "title" }, false },
    { "FourLabelsStartOver", { "title", "label", "label", "label", "label", "title" }, false },
    { "AButtonBetween", { "title", "label", "none", "label", "label", "title" }, false },
    { "BelowTheTitleChangesNothing", { "title", "label", "label", "label", "group", "title" }, true },
};

INSTANTIATE_TEST_SUITE_P(Page, HiddenPresses, testing::ValuesIn(kPressRows),
    [](const testing::TestParamInfo<PressRow>& row) { return row.param.name; });

// Nothing was installed or removed, so no restart is pending and either Close button reports done
// without a question. The page does not close itself, which is why the second click still counts
// and makes 2.
TEST_F(UpdatePage, CloseWithoutAPendingRestartIsDoneAtOnce)
{
    QSignalSpy done(page.get(), &UpdateFrame::done);
    page->usbCloseButton->click();
    page->installedCloseButton->click();
    EXPECT_EQ(done.size(), 2);
    EXPECT_EQ(reboots, 0);
    EXPECT_TRUE(boxes.boxes.empty());
}

} // namespace update_page_test
} // namespace
