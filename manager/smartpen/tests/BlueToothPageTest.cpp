// The Bluetooth page against the real device host: the dongle is the host's notifier on the
// test's folders, the pens' list the host's settings; the search is played by emitting the
// signals of the page's search object.

#include "smartpen/BlueToothCfgFrame.h"

#include "kit/tests/KitHostSupport.h"
#include "kit/tests/KitTestSupport.h"

#include <gtest/gtest.h>

#include <QtTest/QSignalSpy>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>

#include <filesystem>

namespace {
namespace blue_tooth_page_test {

using namespace Manager;
using namespace std::chrono_literals;
using KitTest::BoxRecorder;

class BtPage : public KitTest::RealHost {
protected:
    void start(bool dongle, const std::string& settings = {})
    {
        if (dongle)
            std::filesystem::create_directories(m_root / "sys/class/bluetooth/hci0");
        startHost("status 5 0\n", settings);
        page.setServices(m_proxies.get());
        page.activate();
    }
    void found(const char* name, uchar type)
    {
        emit page.browser()->browseAddDevice(QString::fromLatin1(name), type, 0x1122);
    }
    // Finds a device and pairs it; the new row becomes current.
    void pair(const char* name, uchar type)
    {
        found(name, type);
        page.btBrowseList->setCurrentRow(page.btBrowseList->count() - 1);
        ASSERT_TRUE(page.btPairButton->isEnabled());
        page.btPairButton->click();
        page.btPairList->setCurrentCell(page.btPairList->rowCount() - 1, 0);
    }
    QStringList row(int r) const
    {
        QStringList cells;
        for (int c = 0; c < page.btPairList->columnCount(); ++c)
            cells << (page.btPairList->item(r, c) ? page.btPairList->item(r, c)->text() : QStringLiteral("<none>"));
        return cells;
    }
    std::vector<QString> seen() const
    {
        std::vector<QString> all;
        for (const auto& box : boxes.boxes)
            all.push_back(box.title + QStringLiteral(": ") + box.text);
        return all;
    }
    std::vector<bool> buttons() const
    {
        return { page.btBrowseButton->isEnabled(), page.btPairButton->isEnabled(), page.btUnpairButton->isEnabled(),
            page.btConnectPenButton->isEnabled(), page.updateSmartPenButton->isEnabled() };
    }

    BlueToothCfgFrame page;
    BoxRecorder boxes;
};

TEST_F(BtPage, NoDongleDisablesEveryButton)
{
    start(false);
    EXPECT_EQ(page.btPromptlabel->text(), QStringLiteral("Please insert the USB Bluetooth dongle."));
    found("Pen 7", BtSmartpen);
    page.btBrowseList->setCurrentRow(0);
    EXPECT_EQ(buttons(), (std::vector<bool> { false, false, false, false, false }));
}

TEST_F(BtPage, PairLinkRenameAndUnpair)
{
    start(true);
    EXPECT_EQ(page.btPromptlabel->text(), QStringLiteral("Paired with:"));
    EXPECT_EQ(buttons(), (std::vector<bool> { true, false, false, false, false }));
    pair("Pen 7", BtSmartpen);
    ASSERT_EQ(page.btPairList->rowCount(), 1);
    EXPECT_EQ(row(0), (QStringList { "Pen 7", "Smartpen", "" }));
    // The host lists no pen, so the row is no smart pen of its list.
    EXPECT_EQ(buttons(), (std::vector<bool> { true, true, true, true, false }));
    page.btConnectPenButton->click();
    page.nameChanged(QStringLiteral("Renamed"));
    EXPECT_EQ(row(0), (QStringList { "Renamed", "Smartpen", "" }));
    page.btUnpairButton->click();
    EXPECT_EQ(page.btPairList->rowCount(), 0);
    EXPECT_FALSE(page.btUnpairButton->isEnabled());
    page.on_btUnpairButton_clicked();
    page.nameChanged(QStringLiteral("Other"));
    EXPECT_EQ(seen(),
        (std::vector<QString> { "Pen Link Failed: No such device: \"Pen 7\".",
            "No Selection: Select a bluetooth device first.", "No Selection: Select a bluetooth device first." }));
}

TEST_F(BtPage, TypesAndTheirTexts)
{
    start(true);
    pair("Laser 1", BtLaser);
    pair("Odd", 7);
    EXPECT_EQ(row(0), (QStringList { "Laser 1", "Laser", "" }));
    EXPECT_EQ(row(1), (QStringList { "Odd", "", "" }));
}

struct UpdateRow {
    const char* name;
    const char* settings;
    bool enabled;
};

void PrintTo(const UpdateRow& row, std::ostream* out)
{
    *out << row.name;
}

class UpdateButton : public BtPage, public testing::WithParamInterface<UpdateRow> { };

TEST_P(UpdateButton, OpensTheSmartPenPageForASmartPenOfTheHostsList)
{
    start(true, GetParam().settings);
    pair("Pen 7", BtSmartpen);
    EXPECT_EQ(page.updateSmartPenButton->isEnabled(), GetParam().enabled);
    QSignalSpy shown(&page, &BlueToothCfgFrame::showSmartPenPage);
    page.updateSmartPenButton->click();
    EXPECT_EQ(shown.size(), GetParam().enabled ? 1 : 0);
}

const UpdateRow kUpdateRows[] = {
    { "SmartPenListed", "BluetoothDevices=\"Pen 7;0;00:11:22:33:44:55;\"\n", true },
    { "LaserListed", "BluetoothDevices=\"Pen 7;1;00:11:22:33:44:55;\"\n", false },
    { "NothingListed", "", false },
};

INSTANTIATE_TEST_SUITE_P(Host, UpdateButton, testing::ValuesIn(kUpdateRows),
    [](const testing::TestParamInfo<UpdateRow>& row) { return row.param.name; });

TEST_F(BtPage, FailedSearchClearsBothListsBeforeItSaysSo)
{
    start(true);
    found("Pen 7", BtSmartpen);
    int listed = -1;
    std::size_t records = 99;
    BoxRecorder watching([&](Kit::MsgBox&) {
        listed = page.btBrowseList->count();
        records = page.foundDevices().size();
        return int(Kit::MsgBox::Ok);
    });
    emit page.browser()->browseStart(false);
    ASSERT_EQ(watching.boxes.size(), 1u);
    EXPECT_EQ(watching.boxes[0].title + ": " + watching.boxes[0].text,
        QStringLiteral("Browsing: Cannot start a browsing operation."));
    EXPECT_EQ(listed, 0);
    EXPECT_EQ(records, 0u);
}

TEST_F(BtPage, DongleRemovedAsksForItAgain)
{
    start(true);
    pair("Pen 7", BtSmartpen);
    std::filesystem::remove_all(m_root / "sys/class/bluetooth/hci0");
    EXPECT_TRUE(TqnTest::waitUntil(
        [&] {
            QCoreApplication::processEvents();
            return page.btPromptlabel->text() == QStringLiteral("Please insert the USB Bluetooth dongle.");
        },
        20s));
    EXPECT_EQ(buttons(), (std::vector<bool> { false, false, false, false, false }));
    // Showing the page again starts from empty lists.
    page.activate();
    EXPECT_EQ(page.btPairList->rowCount(), 0);
    EXPECT_EQ(page.btBrowseList->count(), 0);
}

} // namespace blue_tooth_page_test
} // namespace
