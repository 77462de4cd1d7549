// The Update page's restart question and its folder chooser against the real device host:
// the USB disk is the host's notifier on the test's folders.

#include "packages/UpdateFrame.h"
#include "packages/UsbUpdateDlg.h"

#include "FakePackages.h"
#include "PackageTestSupport.h"
#include "kit/tests/KitHostSupport.h"
#include "kit/tests/KitTestSupport.h"

#include <gtest/gtest.h>

#include <QtTest/QSignalSpy>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QTreeView>

#include <filesystem>
#include <fstream>

namespace {
namespace update_host_test {

using namespace Manager;
using namespace std::chrono_literals;
using KitTest::BoxRecorder;

// Drives the restart question and the folder chooser of the Update page while a real host reports
// the disk. A test plugs in and mounts the disk if it needs one, starts the host and then hands
// the host's proxies to the page or the dialog. What the dialog's file model learns arrives later
// through the event loop, so settles() processes the pending events before it looks at its
// condition, and gives up after 20 s.
bool settles(const std::function<bool()>& condition)
{
    return TqnTest::waitUntil(
        [&] {
            QCoreApplication::processEvents();
            return condition();
        },
        20s);
}

class UpdateHost : public KitTest::RealHost {
protected:
    std::filesystem::path stick() const { return m_root / "media/STICK"; }
};

struct RebootRow {
    const char* name;
    bool disk;
    int answer;
    const char* text;
    bool rebooted;
};

// gtest finds this through the row's namespace; without it a failing case would show the row as
// bytes.
void PrintTo(const RebootRow& row, std::ostream* out)
{
    *out << row.name;
}

// UpdateHost is already a testing::Test, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second Test base.
class RebootQuestion : public UpdateHost, public testing::WithParamInterface<RebootRow> { };

TEST_P(RebootQuestion, AsksAfterAChangeThatNeedsIt)
{
    const RebootRow& row = GetParam();
    if (row.disk) {
        plugIn();
        mount();
    }
    startHost("status 5 0\n");
    auto fake = std::make_unique<PackagesTest::FakePackages>();
    // The fake is set up before it is moved into the page; after the move the local pointer is
    // null.
    fake->needsReboot = true;
    fake->installed.add(PackagesTest::named("app"));
    // Declared before the page, so that it outlives the rebooter that counts in it.
    int reboots = 0;
    UpdateFrame page(std::move(fake), std::make_unique<PackagesTest::RecordingRebooter>(reboots));
    page.setServices(m_proxies.get());
    // Replaces the folder chooser, so that no modal dialog can stop the test.
    page.chooseFolder = [] { return QString(); };
    page.show();
    page.installedView->selectRow(0);
    page.installedRemoveButton->click();
    // The removal waits for a confirmation on the log page, where this button is Ok; the click
    // runs it and makes the reboot due.
    page.logBackButton->click();
    ASSERT_TRUE(page.rebootRequired());
    QSignalSpy done(&page, &UpdateFrame::done);
    BoxRecorder boxes([&](Kit::MsgBox&) { return row.answer; });
    // The log page may still be in front: click() needs an enabled button, not a visible one.
    page.installedCloseButton->click();
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].title, QStringLiteral("Reboot Required"));
    EXPECT_EQ(boxes.boxes[0].text.toStdString(), row.text);
    EXPECT_EQ(reboots, row.rebooted ? 1 : 0);
    // Cancel neither reboots nor ends the page, so both counts stay 0.
    EXPECT_EQ(done.size(), row.rebooted ? 1 : 0);
}

const RebootRow kRebootRows[] = {
    { "WithoutDisk", false, Kit::MsgBox::Ok, "A reboot is required.", true },
    { "WithDisk", true, Kit::MsgBox::Ok, "A reboot is required.\nPlease remove the USB disk first.", true },
    { "Cancelled", false, Kit::MsgBox::Cancel, "A reboot is required.", false },
};

INSTANTIATE_TEST_SUITE_P(Host, RebootQuestion, testing::ValuesIn(kRebootRows),
    [](const testing::TestParamInfo<RebootRow>& row) { return row.param.name; });

TEST_F(UpdateHost, ChooserTakesTheFolderOfAPressedPackageFile)
{
    std::filesystem::create_directories(stick() / "pkgs");
    std::filesystem::create_directories(stick() / "empty");
    std::ofstream(stick() / "pkgs" / "a.tqnpkg") << "x";
    std::ofstream(stick() / "pkgs" / "notes.txt") << "x";
    plugIn();
    mount();
    startHost("status 5 0\n");
    UsbUpdateDlg dialog(nullptr, m_proxies.get());
    dialog.setRootPath(QString::fromStdString(stick().string()));
    UsbFileSystemModel* model = dialog.fileModel();
    // The model sorts as it learns the folder: indices are asked for each time.
    const auto at = [&](const char* name) { return model->index(QString::fromStdString((stick() / name).string())); };
    ASSERT_TRUE(at("pkgs").isValid() && at("empty").isValid());
    dialog.itemClicked(at("pkgs"));
    // pkgs holds a.tqnpkg and notes.txt, so a count of 1 shows that the text file is filtered out.
    // The model reads folders in the background, hence the wait.
    ASSERT_TRUE(settles([&] { return model->rowCount(at("pkgs")) == 1; })) << "only the package file is listed";
    const auto file = [&] { return model->index(0, 0, at("pkgs")); };
    // Package files are listed to show what a folder holds, but the choice is a folder, so a file
    // can't be selected.
    EXPECT_FALSE(model->flags(file()) & Qt::ItemIsSelectable);
    EXPECT_TRUE(model->flags(at("pkgs")) & Qt::ItemIsSelectable);
    EXPECT_EQ(model->data(file(), Qt::ForegroundRole).value<QColor>(), QColor(Qt::darkGray));
    EXPECT_TRUE(settles([&] { return dialog.okButton->isEnabled(); }));
    EXPECT_EQ(dialog.selectedFolder(), QString::fromStdString((stick() / "pkgs").string()));
    dialog.itemClicked(at("empty"));
    EXPECT_TRUE(settles([&] { return dialog.promptLabel->text() == QStringLiteral("No Package Files"); }));
    EXPECT_FALSE(dialog.okButton->isEnabled());
    // A pressed file selects its folder alone; the current folder stays the empty one.
    dialog.itemClicked(file());
    EXPECT_EQ(dialog.treeView->selectionModel()->selectedIndexes(), QModelIndexList { at("pkgs") });
    // Ok stays off although pkgs holds a package: it follows the current folder, not the selected
    // one.
    EXPECT_FALSE(dialog.okButton->isEnabled());
    // Pressing the expanded folder that is not current keeps it open and chooses it; again closes it.
    dialog.itemClicked(at("pkgs"));
    // Checked without a wait, as the model has listed this folder before.
    EXPECT_TRUE(dialog.okButton->isEnabled());
    dialog.itemClicked(at("pkgs"));
    EXPECT_FALSE(dialog.treeView->isExpanded(at("pkgs")));
    EXPECT_FALSE(dialog.okButton->isEnabled());
    // Closing the folder also takes back the choice.
    EXPECT_TRUE(dialog.selectedFolder().isEmpty());
}

TEST_F(UpdateHost, ChooserClosesCancelledWhenTheDiskGoes)
{
    plugIn();
    mount();
    startHost("status 5 0\n");
    UsbUpdateDlg dialog(nullptr, m_proxies.get());
    KitTest::ModalScript script;
    // exec() blocks, so the disk has to go from inside its event loop: the script waits until the
    // dialog is visible, then unmounts the disk and removes its device entry.
    script.then([&] { return dialog.isVisible(); },
        [&] {
            unmount();
            std::filesystem::remove_all(m_root / "sys/block/sdb");
        });
    script.start(&dialog, 60s);
    // 0 is QDialog::Rejected, the result of a cancelled dialog.
    EXPECT_EQ(dialog.exec(), 0);
    // Without this check a run that reached the 60 s limit could pass for one that the missing
    // disk ended.
    EXPECT_FALSE(script.timedOut);
    // The view must have let go of the file model, which would otherwise stay on the folder of a
    // disk that is gone.
    EXPECT_EQ(dialog.treeView->model(), nullptr);
    EXPECT_TRUE(TqnTest::waitUntil([&] { return m_board.played(4) >= 1; }, 20s));
}

} // namespace update_host_test
} // namespace
