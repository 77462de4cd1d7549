// The rpm program as the Update page's package manager, on a root and database of the test's
// own: packages built by rpmbuild in the test (no scriptlets, named ".tqnpkg") and signed with a
// key made in the test, whose public half is imported into the test's database as the device's
// image carries its supplier's, are installed, updated, obsoleted and removed through the page;
// the checks refuse what rpm would (an older package among them, in rpm's order of versions), an
// unsigned package is refused, and what the summary lists installs from its copy on the device.

#include "packages/RpmPackageManager.h"
#include "packages/RpmQuery.h"
#include "packages/UpdateFrame.h"

#include "FakePackages.h"
#include "PackageTestSupport.h"
#include "kit/tests/KitTestSupport.h"
#include "testsupport/TestSupport.h"

#include <gtest/gtest.h>

#include <QtCore/QProcess>
#include <QtCore/QScopeGuard>
#include <QtCore/QStandardPaths>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableView>

#include <fstream>

namespace {
namespace rpm_packages_test {

using namespace Manager;
using KitTest::BoxRecorder;

struct Build {
    std::string name;
    std::string version;
    std::vector<std::string> required = {};
    std::vector<std::string> conflicts = {};
    std::vector<std::string> obsoletes = {};
    std::string group = "TracelonSD/Application";
    bool sign = true;
    std::string epoch = {};
};

// The one who signs the test's packages: a key of its own, in a folder of its own.
constexpr const char* kSigner = "Tracelon Test Supplier <supplier@example.invalid>";

class RpmPackages : public testing::Test {
protected:
    void SetUp() override
    {
        for (const char* tool : { "rpmbuild", "rpmsign", "gpg", "gpgconf" })
            if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
                GTEST_SKIP() << tool << " is not installed";
        std::filesystem::create_directories(dir.file("root"));
        std::filesystem::create_directories(dir.file("disk"));
        std::filesystem::create_directories(dir.file("staging"));
        std::filesystem::create_directories(dir.file("gnupg"));
        std::filesystem::permissions(dir.file("gnupg"), std::filesystem::perms::owner_all);
        runTool("gpg",
            { "--batch", "--pinentry-mode", "loopback", "--passphrase", "", "--quick-gen-key", kSigner, "rsa2048",
                "sign", "never" });
        runTool("gpg", { "--batch", "--armor", "--output", qs(dir.file("supplier.asc")), "--export", kSigner });
        // As the device's image is built: the supplier's public key in the device's database.
        runTool(
            "rpm", { "--root", qs(dir.file("root")), "--dbpath", "/testdb", "--import", qs(dir.file("supplier.asc")) });
        RpmPackageManager::Options options;
        options.root = qs(dir.file("root"));
        options.dbPath = QStringLiteral("/testdb");
        options.stagingFolder = qs(dir.file("staging"));
        page = std::make_unique<UpdateFrame>(
            std::make_unique<RpmPackageManager>(options), std::make_unique<PackagesTest::RecordingRebooter>(reboots));
        page->chooseFolder = [this] { return qs(dir.file("disk")); };
        page->tabWidget->setCurrentWidget(page->installedTab);
    }
    void TearDown() override
    {
        // The key's agent goes with the test.
        if (std::filesystem::exists(dir.file("gnupg")))
            runTool("gpgconf", { "--kill", "all" });
    }
    static QString qs(const std::filesystem::path& path) { return QString::fromStdString(path.string()); }
    QProcessEnvironment keyEnvironment() const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("GNUPGHOME"), qs(dir.file("gnupg")));
        return environment;
    }
    void runTool(const char* program, const QStringList& arguments) const
    {
        QProcess tool;
        tool.setProcessEnvironment(keyEnvironment());
        tool.setStandardInputFile(QProcess::nullDevice());
        tool.start(QString::fromLatin1(program), arguments);
        ASSERT_TRUE(tool.waitForFinished(60000)) << program;
        ASSERT_EQ(tool.exitCode(), 0) << program << ": " << tool.readAllStandardError().toStdString();
    }
    bool stagingEmpty() const { return std::filesystem::is_empty(dir.file("staging")); }
    // Builds the package into the disk folder as NAME-VERSION.tqnpkg.
    void build(const Build& b)
    {
        const std::filesystem::path spec = dir.file(b.name + "-" + b.version + ".spec");
        std::ofstream out(spec);
        if (!b.epoch.empty())
            out << "Epoch: " << b.epoch << "\n";
        out << "Name: " << b.name << "\nVersion: " << b.version << "\nRelease: 1\nSummary: test\nLicense: none\n"
            << "Group: " << b.group << "\nBuildArch: noarch\nAutoReqProv: no\n";
        for (const std::string& r : b.required)
            out << "Requires: " << r << "\n";
        for (const std::string& c : b.conflicts)
            out << "Conflicts: " << c << "\n";
        for (const std::string& o : b.obsoletes)
            out << "Obsoletes: " << o << "\n";
        out << "%description\ntest\n%files\n";
        out.close();
        QProcess rpmbuild;
        rpmbuild.start(QStringLiteral("rpmbuild"),
            { QStringLiteral("-bb"), QStringLiteral("--quiet"), QStringLiteral("--define"),
                QStringLiteral("_topdir %1").arg(qs(dir.file("top"))), QStringLiteral("--define"),
                QStringLiteral("_rpmdir %1").arg(qs(dir.file("disk"))), QStringLiteral("--define"),
                QStringLiteral("_rpmfilename %{NAME}-%{VERSION}.tqnpkg"), qs(spec) });
        ASSERT_TRUE(rpmbuild.waitForFinished(60000));
        ASSERT_EQ(rpmbuild.exitCode(), 0) << rpmbuild.readAllStandardError().toStdString();
        if (b.sign)
            runTool("rpmsign",
                { "--addsign", "--define", QStringLiteral("_gpg_name %1").arg(QLatin1String(kSigner)), "--define",
                    "__gpg " + QStandardPaths::findExecutable(QStringLiteral("gpg")),
                    qs(dir.file("disk") / (b.name + "-" + b.version + ".tqnpkg")) });
    }
    void clearDisk()
    {
        std::filesystem::remove_all(dir.file("disk"));
        std::filesystem::create_directories(dir.file("disk"));
    }
    // Shows the page, lists the disk and installs what is selected by name; true when a summary
    // was asked for.
    bool install(std::initializer_list<const char*> names)
    {
        page->hide();
        page->show();
        page->tabWidget->setCurrentWidget(page->usbTab);
        PackageListModel* usb = page->usbModel();
        for (const char* name : names)
            for (int r = 0; r < usb->rowCount(); ++r)
                if (usb->data(usb->index(r, 0)).toString() == QLatin1String(name))
                    page->usbView->selectionModel()->select(
                        usb->index(r, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        page->usbInstallButton->click();
        page->tabWidget->setCurrentWidget(page->installedTab);
        return page->confirmMode();
    }
    std::vector<std::string> installed()
    {
        std::vector<std::string> out;
        const UlvRpm::PackageList& list = page->installedModel()->packageList();
        for (int i = 0; i < list.count(); ++i)
            out.push_back(list[i].name().value_or("") + "-" + list[i].version().value_or(""));
        return out;
    }
    QStringList logLines() const { return page->logEdit->toPlainText().split(QLatin1Char('\n')); }

    TqnTest::TempDir dir;
    int reboots = 0;
    std::unique_ptr<UpdateFrame> page;
    BoxRecorder boxes;
};

TEST_F(RpmPackages, InstallUpdateObsoleteAndRemove)
{
    build({ "alpha", "1.0" });
    build({ "legacy", "1.0" });
    ASSERT_TRUE(install({ "alpha", "legacy" }));
    page->logBackButton->click();
    EXPECT_EQ(installed(), (std::vector<std::string> { "alpha-1.0-1", "legacy-1.0-1" }))
        << page->logEdit->toPlainText().toStdString();
    EXPECT_TRUE(page->rebootRequired());

    clearDisk();
    build({ "alpha", "2.0", {}, {}, { "legacy" } });
    ASSERT_TRUE(install({ "alpha" }));
    EXPECT_EQ(logLines(),
        (QStringList {
            "Software to be updated:", "", "  Update: alpha 2.0-1", "  Remove: legacy 1.0-1", "", "Proceed?" }));
    page->logBackButton->click();
    EXPECT_EQ(installed(), (std::vector<std::string> { "alpha-2.0-1" })) << page->logEdit->toPlainText().toStdString();

    page->logCloseButton->click();
    page->installedView->selectRow(0);
    page->installedRemoveButton->click();
    ASSERT_TRUE(page->confirmMode());
    page->logBackButton->click();
    EXPECT_TRUE(installed().empty()) << page->logEdit->toPlainText().toStdString();
    EXPECT_TRUE(boxes.boxes.empty());
}

// A package that is not newer than the one installed is said to be what it is before any summary
// offers it, where the summary offered it as an update and rpm then refused it; the log page's
// Back leads back to the lists after an install.
TEST_F(RpmPackages, AnOlderOrTheInstalledVersionIsSaidAndNothingChanges)
{
    build({ "alpha", "2.0" });
    ASSERT_TRUE(install({ "alpha" }));
    page->logBackButton->click();
    ASSERT_EQ(installed(), (std::vector<std::string> { "alpha-2.0-1" })) << page->logEdit->toPlainText().toStdString();
    page->logBackButton->click();
    EXPECT_EQ(page->mainStack->currentWidget(), page->tabPage);
    EXPECT_FALSE(install({ "alpha" }));
    EXPECT_EQ(logLines(), (QStringList { "Package alpha 2.0-1 is installed already.", "", "Install aborted." }));
    clearDisk();
    build({ "alpha", "1.0" });
    EXPECT_FALSE(install({ "alpha" }));
    EXPECT_EQ(logLines(),
        (QStringList { "Package alpha 1.0-1 is older than the installed version 2.0-1.", "", "Install aborted." }));
    // An epoch outweighs the version, as rpm weighs it.
    clearDisk();
    build({ "alpha", "1.5", {}, {}, {}, "TracelonSD/Application", true, "1" });
    ASSERT_TRUE(install({ "alpha" })) << page->logEdit->toPlainText().toStdString();
    EXPECT_EQ(logLines(), (QStringList { "Software to be updated:", "", "  Update: alpha 1:1.5-1", "", "Proceed?" }));
    page->logBackButton->click();
    EXPECT_EQ(installed(), (std::vector<std::string> { "alpha-1:1.5-1" }))
        << page->logEdit->toPlainText().toStdString();
    clearDisk();
    build({ "alpha", "3.0" });
    EXPECT_FALSE(install({ "alpha" }));
    EXPECT_EQ(logLines(),
        (QStringList { "Package alpha 3.0-1 is older than the installed version 1:1.5-1.", "", "Install aborted." }));
    EXPECT_EQ(installed(), (std::vector<std::string> { "alpha-1:1.5-1" }));
    EXPECT_TRUE(boxes.boxes.empty());
}

// rpm's refusal of a requirement that the page's check by name lets through: its own lines in the
// log, what it sets in by a tab shown set in, no escaped control character.
TEST_F(RpmPackages, RpmsOwnLinesShowAsItWritesThem)
{
    build({ "beta", "1.0" });
    ASSERT_TRUE(install({ "beta" }));
    page->logBackButton->click();
    clearDisk();
    build({ "alpha", "1.0", { "beta >= 2" } });
    ASSERT_TRUE(install({ "alpha" })) << page->logEdit->toPlainText().toStdString();
    page->logBackButton->click();
    const QString log = page->logEdit->toPlainText();
    EXPECT_TRUE(logLines().contains(QStringLiteral("    beta >= 2 is needed by alpha-1.0-1.noarch")))
        << log.toStdString();
    EXPECT_FALSE(log.contains(QStringLiteral("\\x"))) << log.toStdString();
    EXPECT_TRUE(logLines().contains(QStringLiteral("The installation failed."))) << log.toStdString();
    EXPECT_EQ(installed(), (std::vector<std::string> { "beta-1.0-1" }));
}

// The page's order of versions is rpm's own, as rpm's vercmp answers for the same two texts.
TEST_F(RpmPackages, TheOrderOfVersionsIsRpms)
{
    for (const PackagesTest::VersionOrder& row : PackagesTest::kVersionOrders) {
        QProcess rpm;
        rpm.start(QStringLiteral("rpm"),
            { QStringLiteral("--eval"),
                QStringLiteral("%{lua: print(rpm.vercmp(\"%1\", \"%2\"))}")
                    .arg(QLatin1String(row.a), QLatin1String(row.b)) });
        ASSERT_TRUE(rpm.waitForFinished(60000)) << row.name;
        const int rpms = rpm.readAllStandardOutput().trimmed().toInt();
        const int ours = UlvRpm::compareVersions(row.a, row.b);
        EXPECT_EQ(ours < 0 ? -1 : ours > 0 ? 1 : 0, rpms) << row.name;
        EXPECT_EQ(rpms, row.order) << row.name;
    }
}

TEST_F(RpmPackages, ChecksRefuseWhatRpmWould)
{
    build({ "alpha", "1.0", { "beta" } });
    build({ "gamma", "1.0", {}, { "delta" } });
    build({ "delta", "1.0" });
    EXPECT_FALSE(install({ "alpha" }));
    EXPECT_EQ(logLines(), (QStringList { "Package beta is required by alpha 1.0-1.", "", "Install aborted." }));
    EXPECT_FALSE(install({ "gamma", "delta" }));
    EXPECT_EQ(logLines(), (QStringList { "Package delta conflicts with gamma 1.0-1.", "", "Install aborted." }));
    clearDisk();
    build({ "delta", "1.0" });
    build({ "delta", "2.0" });
    EXPECT_FALSE(install({ "delta" }));
    EXPECT_EQ(
        logLines(), (QStringList { "Cannot install more than one version of package delta.", "", "Install aborted." }));
    EXPECT_TRUE(installed().empty());
}

TEST_F(RpmPackages, RemoveIsRefusedWhileRequired)
{
    build({ "beta", "1.0" });
    build({ "alpha", "1.0", { "beta" } });
    ASSERT_TRUE(install({ "alpha", "beta" }));
    page->logBackButton->click();
    ASSERT_EQ(installed().size(), 2u) << page->logEdit->toPlainText().toStdString();
    page->logCloseButton->click();
    page->installedView->selectRow(1);
    page->installedRemoveButton->click();
    EXPECT_EQ(logLines(), (QStringList { "Package beta is required by alpha.", "", "Remove aborted." }));
    EXPECT_EQ(installed().size(), 2u);
}

TEST_F(RpmPackages, AnUnsignedPackageIsRefusedInRpmsWordsAndNothingInstalls)
{
    build({ "alpha", "1.0", {}, {}, {}, "TracelonSD/Application", false });
    EXPECT_FALSE(install({ "alpha" }));
    EXPECT_EQ(logLines(), (QStringList { "alpha-1.0.tqnpkg: digests SIGNATURES NOT OK", "", "Install aborted." }));
    EXPECT_TRUE(installed().empty());
    EXPECT_TRUE(stagingEmpty());
}

TEST_F(RpmPackages, WhatTheSummaryListsInstallsWhenTheDiskFolderIsGone)
{
    build({ "alpha", "1.0" });
    ASSERT_TRUE(install({ "alpha" }));
    EXPECT_FALSE(stagingEmpty());
    std::filesystem::remove_all(dir.file("disk"));
    page->logBackButton->click();
    EXPECT_EQ(installed(), (std::vector<std::string> { "alpha-1.0-1" })) << page->logEdit->toPlainText().toStdString();
    EXPECT_TRUE(stagingEmpty());
}

TEST_F(RpmPackages, ACancelledSummaryLeavesNoCopy)
{
    build({ "alpha", "1.0" });
    ASSERT_TRUE(install({ "alpha" }));
    page->logCloseButton->click();
    EXPECT_TRUE(stagingEmpty());
    EXPECT_TRUE(installed().empty());
}

// A file name or a file on the disk that rpm would read as more than a package file: rpm expands
// "%(...)" in a package file argument by running a shell, globs the names it installs, and reads a
// file that is no package as a list of further files. The command leaves the file that the
// environment names.
constexpr const char* kMarkVariable = "TQN_PACKAGE_TEST_MARK";

struct HostileName {
    const char* name;
    const char* file;
};

class HostileNames : public RpmPackages, public testing::WithParamInterface<HostileName> { };

TEST_P(HostileNames, AreOnlyNamesAndThePackageInstalls)
{
    const std::filesystem::path mark = dir.file("ran");
    qputenv(kMarkVariable, QByteArray::fromStdString(mark.string()));
    const auto unset = qScopeGuard([] { qunsetenv(kMarkVariable); });
    build({ "alpha", "1.0" });
    build({ "beta", "1.0" });
    std::filesystem::rename(dir.file("disk") / "alpha-1.0.tqnpkg", dir.file("disk") / GetParam().file);
    ASSERT_TRUE(install({ "alpha", "beta" })) << page->logEdit->toPlainText().toStdString();
    page->logBackButton->click();
    EXPECT_EQ(installed(), (std::vector<std::string> { "alpha-1.0-1", "beta-1.0-1" }))
        << page->logEdit->toPlainText().toStdString();
    EXPECT_FALSE(std::filesystem::exists(mark));
    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_TRUE(stagingEmpty());
}

INSTANTIATE_TEST_SUITE_P(Rows, HostileNames,
    testing::Values(HostileName { "ShellCommand", "%(touch $TQN_PACKAGE_TEST_MARK).tqnpkg" },
        HostileName { "Macro", "%{_tmppath}.tqnpkg" }, HostileName { "Wildcard", "*.tqnpkg" },
        HostileName { "BlankAndQuote", "it's a package.tqnpkg" }),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(RpmPackages, AFileThatIsNoPackageIsNeverReadAsAListOfFiles)
{
    const std::filesystem::path mark = dir.file("ran");
    qputenv(kMarkVariable, QByteArray::fromStdString(mark.string()));
    const auto unset = qScopeGuard([] { qunsetenv(kMarkVariable); });
    build({ "alpha", "1.0" });
    std::filesystem::create_directories(dir.file("elsewhere"));
    std::filesystem::rename(dir.file("disk") / "alpha-1.0.tqnpkg", dir.file("elsewhere") / "alpha-1.0.tqnpkg");
    build({ "beta", "1.0" });
    std::ofstream(dir.file("disk") / "command.tqnpkg") << "%(touch${IFS}$" << kMarkVariable << ")\n";
    std::ofstream(dir.file("disk") / "elsewhere.tqnpkg")
        << (dir.file("elsewhere") / "alpha-1.0.tqnpkg").string() << "\n";
    BoxRecorder answering([](Kit::MsgBox&) { return int(Kit::MsgBox::Ok); });
    page->show();
    page->tabWidget->setCurrentWidget(page->usbTab);
    QStringList damaged;
    for (const auto& box : answering.boxes)
        damaged << box.text;
    damaged.sort();
    EXPECT_EQ(
        damaged, (QStringList { "Package: command.tqnpkg is damaged.", "Package: elsewhere.tqnpkg is damaged." }));
    EXPECT_EQ(page->usbModel()->rowCount(), 1);
    EXPECT_FALSE(std::filesystem::exists(mark));
}

TEST(VerifyLevel, IsOneOfRpmsOrTheSignature)
{
    EXPECT_EQ(verifyLevelOf(QStringLiteral("digest")), QStringLiteral("digest"));
    EXPECT_EQ(verifyLevelOf(QStringLiteral(" All ")), QStringLiteral("all"));
    EXPECT_EQ(verifyLevelOf(QString()), QStringLiteral("signature"));
    EXPECT_EQ(verifyLevelOf(QStringLiteral("signature; rm -rf /")), QStringLiteral("signature"));
}

TEST_F(RpmPackages, DamagedPackageFileIsAsked)
{
    build({ "alpha", "1.0" });
    std::ofstream(dir.file("disk") / "broken.tqnpkg") << "not a package";
    BoxRecorder answering([](Kit::MsgBox&) { return int(Kit::MsgBox::Ok); });
    page->show();
    page->tabWidget->setCurrentWidget(page->usbTab);
    ASSERT_EQ(answering.boxes.size(), 1u);
    EXPECT_EQ(answering.boxes[0].text, QStringLiteral("Package: broken.tqnpkg is damaged."));
    EXPECT_EQ(page->usbModel()->rowCount(), 1);
}

} // namespace rpm_packages_test
} // namespace
