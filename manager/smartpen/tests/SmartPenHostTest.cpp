// The SmartPen page's file chooser and its start against the real device host: the USB disk
// is the host's notifier on the test's folders, the pen list the host's own settings.

#include "smartpen/SmartPenUpdateFileDlg.h"
#include "smartpen/SmartPenUpdateFrame.h"

#include "HexTestSupport.h"
#include "kit/tests/KitHostSupport.h"
#include "kit/tests/KitTestSupport.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtTest/QSignalSpy>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>

#include <filesystem>
#include <fstream>

namespace {
namespace smart_pen_host_test {

using namespace Manager;
using namespace std::chrono_literals;
using KitTest::BoxRecorder;

// A real device host runs here on a folder tree under m_root. A test fills the stick folder,
// starts the host, and then hands m_proxies, or its notifier, to the page or dialog it checks. The
// order matters: a dialog built after the disk is mounted can list the files at once, while later
// changes come through the host and have to be waited for with settles().
class PenHost : public KitTest::RealHost {
protected:
    std::filesystem::path stick() const { return m_root / "media/STICK"; }
    // The stick folder has to exist already, because a stream creates a file but not its
    // directory. The temporary stream closes at the end of the statement, so the file is complete
    // before a dialog lists or reads it. Binary mode keeps the byte counts exact, which the size
    // limit test depends on.
    void put(const std::string& name, const QByteArray& bytes) const
    {
        std::ofstream(stick() / name, std::ios::binary).write(bytes.constData(), bytes.size());
    }
    // The disk is mounted before the host starts, so it is found as already present and not as a
    // later arrival.
    void startWithDisk(const std::string& settings = {})
    {
        plugIn();
        mount();
        startHost("status 5 0\n", settings);
    }
    // The names come in the order of the list, so comparing them checks the sorting as well as the
    // selection of files.
    static QStringList entries(const SmartPenUpdateFileDlg& dialog)
    {
        QStringList names;
        for (int i = 0; i < dialog.fileList->count(); ++i)
            names << dialog.fileList->item(i)->text();
        return names;
    }
    // Events are processed before each check because the host's news reaches the widgets through
    // this thread's event loop; waiting without that would leave the labels unchanged until the
    // limit of 20 s.
    static bool settles(const std::function<bool()>& condition)
    {
        return TqnTest::waitUntil(
            [&] {
                QCoreApplication::processEvents();
                return condition();
            },
            20s);
    }
};

// A case-sensitive sort would put "B" before "a", so the expected order shows that case is ignored
// in sorting too. Only the last suffix is cut, so pen.new.hex is listed as "pen.new". The text
// file and the folder named like a package are left out.
TEST_F(PenHost, ChooserListsHexFilesOfAnyCaseByName)
{
    put("B.HEX", "x");
    put("c.txt", "x");
    put("a.hex", "x");
    put("pen.new.hex", "x");
    std::filesystem::create_directories(stick() / "folder.hex");
    startWithDisk();
    SmartPenUpdateFileDlg dialog(nullptr, m_proxies->devNotifier.get());
    EXPECT_EQ(entries(dialog), (QStringList { "a", "B", "pen.new" }));
    // The first row is selected without a click, which is why a name is available and OK is
    // enabled straight away.
    EXPECT_EQ(dialog.fileList->currentRow(), 0);
    EXPECT_EQ(dialog.selectedName(), QStringLiteral("a"));
    EXPECT_EQ(dialog.usbLabel->text(), QStringLiteral("Select a SmartPen software package."));
    EXPECT_TRUE(dialog.okButton->isEnabled());
}

// The limit is inclusive: 1000000 bytes are accepted and one byte more is refused.
TEST_F(PenHost, ChooserRefusesTooBigAndUnreadableFilesAndStaysOpen)
{
    struct Row {
        const char* name;
        qsizetype size;
        const char* box; // empty: accepted
    };
    const Row rows[] = {
        { "exact.hex", 1000000, "" },
        { "pen.big.hex", 1000001, "Illegal File Size: File \"pen.big.hex\" is too big." },
    };
    for (const Row& row : rows)
        put(row.name, QByteArray(row.size, ':'));
    startWithDisk();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SmartPenUpdateFileDlg dialog(nullptr, m_proxies->devNotifier.get());
        // Cuts the four characters of ".hex", since the list shows names without it: "pen.big.hex"
        // is found as "pen.big".
        const QString base = QString::fromLatin1(row.name).chopped(4);
        const QList<QListWidgetItem*> found = dialog.fileList->findItems(base, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        dialog.fileList->setCurrentItem(found[0]);
        BoxRecorder boxes;
        dialog.okButton->click();
        if (*row.box == '\0') {
            EXPECT_TRUE(boxes.boxes.empty());
            EXPECT_EQ(dialog.result(), QDialog::Accepted);
            EXPECT_EQ(dialog.selectedFileBytes().size(), row.size);
        }
        else {
            ASSERT_EQ(boxes.boxes.size(), 1u);
            EXPECT_EQ(boxes.boxes[0].title + ": " + boxes.boxes[0].text, QString::fromUtf8(row.box));
            // After a refusal the result is still not Accepted and no bytes are held, so the user
            // can choose another file and a caller cannot pick up a refused one.
            EXPECT_NE(dialog.result(), QDialog::Accepted);
            EXPECT_TRUE(dialog.selectedFileBytes().isEmpty());
        }
    }
    // A file that went away after it was listed.
    put("gone.hex", "x");
    // This dialog has to be built while gone.hex exists, so that the entry is listed. Deleting the
    // file afterwards leaves a stale entry, and the fault shows up only when OK reads the file.
    SmartPenUpdateFileDlg dialog(nullptr, m_proxies->devNotifier.get());
    dialog.fileList->setCurrentItem(dialog.fileList->findItems("gone", Qt::MatchExactly).value(0));
    std::filesystem::remove(stick() / "gone.hex");
    BoxRecorder boxes;
    dialog.okButton->click();
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, QStringLiteral("Cannot read file \"gone.hex\", no access."));
    EXPECT_TRUE(dialog.selectedFileBytes().isEmpty());
}

TEST_F(PenHost, ChooserFollowsTheDiskAway)
{
    put("a.hex", "x");
    startWithDisk();
    SmartPenUpdateFileDlg dialog(nullptr, m_proxies->devNotifier.get());
    ASSERT_EQ(dialog.fileList->count(), 1);
    unmount();
    // Unmounting alone would leave the block device in the tree. With both gone, the dialog must
    // ask for a disk and not report a disk without packages.
    std::filesystem::remove_all(m_root / "sys/block/sdb");
    EXPECT_TRUE(settles([&] { return dialog.usbLabel->text() == QStringLiteral("Please insert a USB disk."); }));
    EXPECT_EQ(dialog.fileList->count(), 0);
    EXPECT_FALSE(dialog.okButton->isEnabled());
}

TEST_F(PenHost, ChooserWithoutADiskOrWithoutFiles)
{
    // The host starts without startWithDisk() because the first dialog must find no disk at all.
    startHost("status 5 0\n");
    {
        SmartPenUpdateFileDlg dialog(nullptr, m_proxies->devNotifier.get());
        EXPECT_EQ(dialog.usbLabel->text(), QStringLiteral("Please insert a USB disk."));
        EXPECT_FALSE(dialog.okButton->isEnabled());
    }
    // Here the disk arrives while the host is running, so the second dialog may be built before
    // the news is through. Its label is therefore waited for and not read at once.
    plugIn();
    mount();
    SmartPenUpdateFileDlg dialog(nullptr, m_proxies->devNotifier.get());
    EXPECT_TRUE(settles([&] { return dialog.usbLabel->text() == QStringLiteral("No SmartPen software packages."); }));
    EXPECT_FALSE(dialog.okButton->isEnabled());
}

struct PrepareRow {
    const char* name;
    const char* devices; // the host's settings line; empty: no list
    bool taken;
};

// GoogleTest finds this overload by the argument's type and prints the row's name in failure
// messages instead of its raw bytes.
void PrintTo(const PrepareRow& row, std::ostream* out)
{
    *out << row.name;
}

class PreparePage : public PenHost, public testing::WithParamInterface<PrepareRow> { };

TEST_P(PreparePage, TakesTheFirstListedPenOnlyWhenItIsASmartPen)
{
    const PrepareRow& row = GetParam();
    // The adapter's folder must be there before the host starts; the page is then expected to
    // begin in NotConnected.
    std::filesystem::create_directories(m_root / "sys/class/bluetooth/hci0");
    startHost("status 5 0\n", row.devices);
    SmartPenUpdateFrame page;
    page.setServices(m_proxies.get());
    EXPECT_EQ(page.m_state, SmartPenUpdateFrame::NotConnected);
    QSignalSpy done(&page, &SmartPenUpdateFrame::done);
    BoxRecorder boxes;
    page.preparePage();
    EXPECT_TRUE(page.versionLabel->text().isEmpty());
    if (row.taken) {
        EXPECT_TRUE(boxes.boxes.empty());
        EXPECT_TRUE(done.isEmpty());
        EXPECT_EQ(page.m_penName, QStringLiteral("Pen 7"));
        // The address text is read as six bytes with the first one highest, so 00:AA:BB:CC:DD:EE
        // becomes 0x00AABBCCDDEE.
        EXPECT_EQ(page.m_penAddress, 0x00AABBCCDDEEULL);
        return;
    }
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].title + ": " + boxes.boxes[0].text,
        QStringLiteral("SmartPen Update: The selected pen is not a SmartPen."));
    // A refusal also emits done once, after a single message, so the page asks to be left instead
    // of staying open without a pen.
    EXPECT_EQ(done.size(), 1);
}

// The first two rows differ only in the field after the pen's name: 0 is taken and 1 is refused.
// An empty list ends in the same refusal as a pen of the wrong kind.
const PrepareRow kPrepareRows[] = {
    { "SmartPen", "BluetoothDevices=\"Pen 7;0;00:AA:BB:CC:DD:EE;\"\n", true },
    { "LaserPen", "BluetoothDevices=\"Pen 7;1;00:AA:BB:CC:DD:EE;\"\n", false },
    { "NoPens", "", false },
};

// The row names become part of the test names, so they must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Host, PreparePage, testing::ValuesIn(kPrepareRows),
    [](const testing::TestParamInfo<PrepareRow>& row) { return row.param.name; });

TEST_F(PenHost, LoadReadsTheChosenFileOrReportsItsFault)
{
    put("pen.hex", SmartPenTest::hexImage(0, 100));
    // An end record whose checksum is one too low: its bytes add up to 01, so the checksum would
    // have to be FF to bring the sum to 0 modulo 256. It is the first line of the file, hence
    // "line: 1" in the message.
    put("broken.hex", QByteArrayLiteral(":00000001FE"));
    startWithDisk();
    // One page serves both passes, so the broken file is loaded on top of the good one.
    SmartPenUpdateFrame page;
    page.setServices(m_proxies.get());
    for (const char* name : { "pen", "broken" }) {
        SCOPED_TRACE(name);
        BoxRecorder boxes;
        // The chooser is modal and the click on Load does not return until it closes, so the
        // driver must be in place before that click. An ASSERT inside the lambda leaves only the
        // lambda, not the test.
        KitTest::ModalDriver driver([&](QWidget* modal) {
            auto* chooser = qobject_cast<SmartPenUpdateFileDlg*>(modal);
            ASSERT_NE(chooser, nullptr);
            chooser->fileList->setCurrentItem(chooser->fileList->findItems(name, Qt::MatchExactly).value(0));
            chooser->okButton->click();
        });
        page.loadButton->click();
        EXPECT_FALSE(driver.timedOut);
        EXPECT_EQ(page.fileNameLabel->text(), QString::fromLatin1(name));
        if (QByteArray(name) == "pen") {
            EXPECT_TRUE(boxes.boxes.empty());
            EXPECT_EQ(page.loader().code().endAddress(), 100u);
        }
        else {
            ASSERT_EQ(boxes.boxes.size(), 1u);
            EXPECT_EQ(boxes.boxes[0].title + ": " + boxes.boxes[0].text,
                QStringLiteral("Checksum Error: Invalid checksum, line: 1."));
            // A failed load also discards the code that the pass before had loaded, so a faulty
            // file cannot leave an older image ready for an update.
            EXPECT_TRUE(page.loader().code().isEmpty());
        }
    }
}

} // namespace smart_pen_host_test
} // namespace
