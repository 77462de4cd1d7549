// The network connect and export medium dialogs against a recording host that answers the
// mount and interface requests; interface and mount events are given as the host sends them.

#include "measuring/ExportMediumDialog.h"
#include "measuring/NetworkConnectDialog.h"

#include "MeasuringTestSupport.h"
#include "devicehost/config/AppNetProfile.h"
#include "kit/MsgBox.h"

#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTableView>

#include <cerrno>

namespace {
namespace network_dialogs_test {

using namespace FieldMeasuring;
using MeasuringTest::Beep;
using MeasuringTest::encodeValues;
using MeasuringTest::kConfirmBeep;
using MeasuringTest::kErrorBeep;
using namespace ClientTest::Messages;

// Three profiles whose order the tests rely on: Office is row 1 and the plant is row 2 of the
// dialog's table. Archive has no folder, and the plant's name carries markup that has to come out
// as plain text.
TqnSD::AppNetProfileList profiles()
{
    TqnSD::AppNetProfileList list;
    // The columns are name, host, share and folder. Login and password are the same for the three
    // and are set in the loop.
    const std::vector<std::array<const char16_t*, 4>> rows { { u"Archive", u"files.local", u"archive", u"" },
        { u"Office", u"nas.local", u"exports", u"tracelon" }, { u"Plant <b>2</b>", u"10.0.0.9", u"cad", u"in" } };
    for (const auto& [name, host, share, folder] : rows) {
        TqnSD::AppNetProfileCifs profile;
        profile.setName(name);
        profile.setHost(host);
        profile.setLogin(u"user");
        profile.setPasswd(u"protected");
        profile.setShare(share);
        profile.setSubDir(folder);
        list.add(profile);
    }
    return list;
}

// The fixture for tests that need a dialog with a host behind it. It replaces the message boxes by
// a list of their texts, gives the host answers under which a mount succeeds, and owns the
// profiles the dialogs point to. A test changes an answer before the step that makes the dialog
// ask for it.
class NetworkDialog : public MeasuringTest::Run {
protected:
    void SetUp() override
    {
        MeasuringTest::Run::SetUp();
        // The hook keeps the text and returns at once, so no box waits for a click. It captures
        // this fixture, which is why TearDown has to take it away again.
        Kit::MsgBox::setExecHook([this](Kit::MsgBox& box) {
            boxes.push_back(box.textLabel->text());
            return 0;
        });
        // The defaults: one interface is up, a mount request is accepted, and there is no last
        // error.
        host().setAnswer(NotifierMsg::InterfacesUp, encodeValues(int32_t(1)));
        host().setAnswer(ShareMountMsg::Mount, encodeValues(true));
        host().setAnswer(ShareMountMsg::LastError, encodeValues(int32_t(0)));
    }
    void TearDown() override
    {
        // An empty function removes the hook. Left in place, it would write into a destroyed
        // fixture when a later test opens a box.
        Kit::MsgBox::setExecHook({});
        MeasuringTest::Run::TearDown();
    }
    // Builds a dialog as it stands after opening: the last used profile is stored first because
    // the dialog preselects from it, then prepare() runs and the dialog is shown. The beeps so far
    // are read and dropped, so a test sees just those it causes itself. The default is written in
    // lower case and still finds the profile Office.
    std::unique_ptr<NetworkConnectDialog> prepared(const QString& exportProfile = "office")
    {
        QSettings().setValue(kExportProfileKey, exportProfile);
        auto dialog = std::make_unique<NetworkConnectDialog>(nullptr, services(), &list);
        EXPECT_TRUE(dialog->prepare());
        dialog->show();
        (void)beeps();
        return dialog;
    }
    // The first selected row of the table, or -1 when nothing is selected.
    static int selected(NetworkConnectDialog& dialog)
    {
        const auto rows = dialog.m_networkTableView->selectionModel()->selectedRows();
        return rows.isEmpty() ? -1 : rows.front().row();
    }
    // Every host event sent before has been delivered once an adapter event sent after it is.
    void drain()
    {
        bool seen = false;
        // Ends the connection when this function returns. The lambda refers to the local flag, so
        // it must not be called after that.
        QObject context;
        QObject::connect(
            services()->devNotifier.get(), &Tqn::Ipc::DevNotifier::usbBlueToothEvent, &context, [&] { seen = true; });
        postEvent(NotifierMsg::UsbBluetoothEvent, encodeValues(true));
        // Runs the event loop until the flag is set, for five seconds at most. A failing ASSERT
        // leaves this helper but not the test that called it.
        ASSERT_TRUE(QTest::qWaitFor([&] { return seen; }, 5000));
    }
    // Tells which page of the stack is up: the table of profiles, or the other one that takes its
    // place while the network or a mount has something to report.
    static bool tableShown(NetworkConnectDialog& dialog)
    {
        return dialog.m_networkStack->currentWidget() == dialog.m_networkTablePage;
    }

    // Built anew for each test, since the framework creates one fixture object per test. The
    // dialogs get a pointer to it, and as locals of the test bodies they are gone before it is.
    TqnSD::AppNetProfileList list = profiles();
    std::vector<QString> boxes;
};

TEST_F(NetworkDialog, NoProfilesShowsTheBoxAndNoDialog)
{
    TqnSD::AppNetProfileList empty;
    NetworkConnectDialog dialog(nullptr, services(), &empty);
    // exec() has to come back by itself here; with profiles to show it would wait for the
    // operator. Comparing the whole list also proves that exactly one box was opened.
    EXPECT_EQ(dialog.exec(), 0);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(boxes,
        std::vector<QString> { "No network connections defined.\nFirst define a network connection in Manager." });
}

TEST_F(NetworkDialog, TheLastProfileIsPreselectedAndAnyMountedShareUnmounted)
{
    const auto dialog = prepared();
    EXPECT_EQ(selected(*dialog), 1);
    // State 3 follows from the host's answer that one interface is up. With a row selected as
    // well, connecting is possible at once.
    EXPECT_EQ(dialog->networkState(), 3);
    EXPECT_EQ(dialog->log(), "Network connected.");
    EXPECT_TRUE(tableShown(*dialog));
    EXPECT_TRUE(dialog->m_networkConnectButton->isEnabled());
    // The request reaches the host some time after prepare() has returned, so the count is waited
    // for.
    EXPECT_TRUE(TqnTest::waitUntil([&] { return host().count(ShareMountMsg::Unmount) == 1; }));
    // The table shows the host's texts as they are, never a login or password.
    EXPECT_EQ(dialog->m_networkTableView->model()->index(2, 1).data().toString(), "Plant <b>2</b>");
}

TEST_F(NetworkDialog, AVanishedProfileSelectsNothingAndWithoutNetworkItWaits)
{
    // Has to be set before the dialog is prepared, because the state it opens with comes from this
    // answer.
    host().setAnswer(NotifierMsg::InterfacesUp, encodeValues(int32_t(0)));
    const auto dialog = prepared("Gone");
    // A stored name that matches no profile does not fall back to the first row; the operator has
    // to choose.
    EXPECT_EQ(selected(*dialog), -1);
    EXPECT_EQ(dialog->networkState(), 0);
    EXPECT_EQ(dialog->log(), "Connect a network.");
    EXPECT_FALSE(dialog->m_networkConnectButton->isEnabled());
}

// One interface event with the state before it and everything that is to be seen after it.
struct InterfaceCase {
    const char* name;
    int startState; // the network state before the event
    // The state byte in the event. In the rows that take effect it becomes the network state
    // itself, with 0 for a lost connection.
    uchar state;
    // The number of interfaces sent along with the event. It decides whether the event matters:
    // connecting with a count of 2, or a loss with 1 left, changes nothing.
    int count;
    int networkState;
    // The whole log and not just its last line, so a row also tells whether the earlier text is
    // kept or replaced.
    const char* log;
    std::vector<Beep> beeps;
};

// The fixture is already a test class, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second test base.
class NetworkInterface : public NetworkDialog, public testing::WithParamInterface<InterfaceCase> { };

TEST_P(NetworkInterface, EventsMoveTheNetworkStateAndLogIt)
{
    // Brings the dialog into the starting state: one interface up gives 3, none gives 0.
    host().setAnswer(NotifierMsg::InterfacesUp, encodeValues(int32_t(GetParam().startState == 3 ? 1 : 0)));
    const auto dialog = prepared();
    // What the host answers once the event has happened.
    host().setAnswer(NotifierMsg::InterfacesUp, encodeValues(int32_t(GetParam().networkState == 3 ? 1 : 0)));
    // The casts fix the width in which each value is encoded. The third value is the state and the
    // last one the count.
    postEvent(NotifierMsg::NetItfEvent,
        encodeValues(int32_t(0), uint8_t(1), uint8_t(GetParam().state), uint8_t(0), int32_t(GetParam().count)));
    // Host events arrive queued; a confirm or error beep or an unchanged state ends the wait.
    const QString before = dialog->log();
    // Picks the way to wait. A row that expects a new log waits for the text to change. A row that
    // expects the old one has no change to wait for, so it drains the events and then checks that
    // nothing happened.
    const bool changes = GetParam().log != before;
    if (changes)
        ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->log() != before; }, 5000));
    else
        drain();
    EXPECT_EQ(dialog->networkState(), GetParam().networkState);
    EXPECT_EQ(dialog->log(), GetParam().log);
    EXPECT_EQ(beeps(), GetParam().beeps);
    // The table is up in state 3 and gives way to the log in the other states.
    EXPECT_EQ(tableShown(*dialog), GetParam().networkState == 3);
}

// Connecting replaces the log, while authenticating and connected add to it, the latter after an
// empty line. Authenticating makes no beep. The last two rows are events that must be ignored:
// state, log and page stay as they were and no beep is heard.
INSTANTIATE_TEST_SUITE_P(States, NetworkInterface,
    testing::Values(InterfaceCase { "Connecting", 0, 1, 1, 1, "Connecting to network.", { { kConfirmBeep, 0 } } },
        InterfaceCase { "Authenticating", 0, 2, 0, 2, "Connect a network.\nAuthenticating to network.", {} },
        InterfaceCase { "Connected", 0, 3, 1, 3, "Connect a network.\n\nNetwork connected.", { { kConfirmBeep, 0 } } },
        InterfaceCase { "Lost", 3, 0, 0, 0, "Network connection lost.\nConnect a network.", { { kErrorBeep, 0 } } },
        InterfaceCase { "ConnectingOnASecondInterface", 0, 1, 2, 0, "Connect a network.", {} },
        InterfaceCase { "LostWhileAnotherIsUp", 3, 0, 1, 3, "Network connected.", {} }),
    [](const auto& row) { return std::string(row.param.name); });

struct MountResultCase {
    const char* name;
    // The error code handed to mountResultText, which selects the sentence.
    int error;
    const char* text;
};

class MountResult : public testing::TestWithParam<MountResultCase> { };

TEST_P(MountResult, NamesWhatFailed)
{
    // Host, share and folder are three different words, so a sentence that puts in the wrong one
    // fails. The system error is passed for each code but shows up in the text of code 14 alone.
    EXPECT_EQ(mountResultText(GetParam().error, "nas.local", "exports", "tracelon", 113), GetParam().text);
}

// Codes 0 to 14 have their own sentence. 15 has none and comes out with its number, which is what
// a code added on the host's side would look like until it gets a text here.
INSTANTIATE_TEST_SUITE_P(Errors, MountResult,
    testing::Values(MountResultCase { "Unmounted", 0, "Share \"exports\" unmounted." },
        MountResultCase { "AlreadyMounted", 1, "Share \"exports\" is already mounted." },
        MountResultCase { "NoNetwork", 2, "Network is not connected." },
        MountResultCase { "NotMounted", 3, "Share \"exports\"is not mounted." },
        MountResultCase { "NoProfile", 4, "No such profile: \"nas.local\"." },
        MountResultCase { "NoDns", 5, "Cannot contact a DNS server." },
        MountResultCase { "NoServer", 6, "Cannot find server: nas.local." },
        MountResultCase { "Unreachable", 7, "Server \"nas.local\" is unreachable." },
        MountResultCase { "Refused", 8, "Connection refused by server \"nas.local\"." },
        MountResultCase { "Authentication", 9, "Authentication failed, check login/password." },
        MountResultCase { "NoShare", 10, "No such share exists on server \"nas.local\"." },
        MountResultCase { "ReadOnly", 11, "Share \"exports\" found, but no write access." },
        MountResultCase { "FolderFirst", 12, "Cannot create \"tracelon\" in share \"exports\"." },
        MountResultCase { "Timeout", 13, "No response from server \"nas.local\", timeout." },
        MountResultCase { "SystemError", 14, "System error 113, (malformed IP address?)." },
        MountResultCase { "Unknown", 15, "Unknown error: 15, contact your dealer." }),
    [](const auto& row) { return std::string(row.param.name); });

// The host gives a negated system error where its mount program did not start at all: the
// templater is told that the device lacks it, not that the server's address may be wrong.
struct MountProgramCase {
    const char* name;
    // The sign selects the sentence: a negative value is about the mount program, a positive one
    // about the server.
    int systemError;
    const char* text;
};

class MountProgram : public testing::TestWithParam<MountProgramCase> { };

TEST_P(MountProgram, ThatDidNotStartIsNamed)
{
    // The error code stays at 14, the system error, and the last argument alone makes the
    // difference.
    EXPECT_EQ(mountResultText(14, "nas.local", "exports", "tracelon", GetParam().systemError), GetParam().text);
}

// A missing program has a sentence without a number. Another start failure shows the number with
// its sign removed, so -EACCES reads as 13. The positive 113 keeps the sentence it has in the
// table above.
INSTANTIATE_TEST_SUITE_P(Rows, MountProgram,
    testing::Values(MountProgramCase { "Missing", -ENOENT,
                        "The program that mounts network shares (mount.cifs) is not installed on this device. "
                        "Contact your dealer." },
        MountProgramCase { "NotExecutable", -EACCES,
            "The program that mounts network shares (mount.cifs) cannot be started (system error 13). Contact "
            "your dealer." },
        MountProgramCase { "ServerSide", 113, "System error 113, (malformed IP address?)." }),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(NetworkDialog, AMountRunsToAcceptedWithItsLog)
{
    // Opens on Archive and then selects another row, so the stored name checked below must come
    // from the click and not from the preparation.
    const auto dialog = prepared("Archive");
    dialog->m_networkTableView->selectRow(2);
    dialog->m_networkConnectButton->click();
    // Stored as soon as connect is pressed, before the mount has brought any result.
    EXPECT_EQ(QSettings().value(kExportProfileKey).toString(), "Plant <b>2</b>");
    EXPECT_TRUE(TqnTest::waitUntil([&] { return host().count(ShareMountMsg::Mount) == 1; }));
    // The progress events are given to the dialog directly, in the order 1, 2, 3. The second
    // argument is the stage; the two zeros say that there is no error.
    dialog->netMntEvent("Plant <b>2</b>", 1, 0, 0);
    EXPECT_FALSE(dialog->m_networkConnectButton->isEnabled());
    dialog->netMntEvent("Plant <b>2</b>", 2, 0, 0);
    dialog->netMntEvent("Plant <b>2</b>", 3, 0, 0);
    EXPECT_EQ(dialog->log(),
        "Network connected.\nMounting...\nFinding server: 10.0.0.9.\nMounting Share: cad.\nMount completed.");
    // Stage 3 closes the dialog as accepted without a further click.
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(beeps(), (std::vector<Beep> { { kConfirmBeep, 0 } }));
}

TEST_F(NetworkDialog, AFailedMountKeepsTheLogShownUntilConnectIsPressedAgain)
{
    const auto dialog = prepared();
    dialog->m_networkConnectButton->click();
    // Stage 0 with a non-zero error is a failed mount. Code 12 ends the log with the same sentence
    // that mountResultText gives for it.
    dialog->netMntEvent("Office", 0, 12, 0);
    EXPECT_TRUE(dialog->log().endsWith("Cannot create \"tracelon\" in share \"exports\"."));
    EXPECT_EQ(beeps(), (std::vector<Beep> { { kErrorBeep, 0 } }));
    // The log takes the place of the table so that the reason can be read, the dialog stays open,
    // and connect stays enabled for another try.
    EXPECT_FALSE(tableShown(*dialog));
    EXPECT_TRUE(dialog->m_networkConnectButton->isEnabled());
    EXPECT_TRUE(dialog->isVisible());
    dialog->m_networkConnectButton->click();
    // The error is cleared and the mount asked again.
    EXPECT_TRUE(tableShown(*dialog));
    // The count includes the request of the first click, so 2 means that this click asked once
    // more.
    EXPECT_TRUE(TqnTest::waitUntil([&] { return host().count(ShareMountMsg::Mount) == 2; }));
}

// A mount the host turns down at once, as opposed to one that starts and fails later through an
// event.
struct RefusedCase {
    const char* name;
    int32_t error;
    const char* log;
    // Just the number of beeps is compared, not which ones they are.
    int beeps;
};

class MountRefused : public NetworkDialog, public testing::WithParamInterface<RefusedCase> { };

TEST_P(MountRefused, TheHostsReasonIsLogged)
{
    // Replaces the fixture's accepting answer. The false says that the mount was refused, and the
    // reason comes from the separate request for the last error.
    host().setAnswer(ShareMountMsg::Mount, encodeValues(false));
    host().setAnswer(ShareMountMsg::LastError, encodeValues(GetParam().error));
    const auto dialog = prepared();
    dialog->m_networkConnectButton->click();
    // The reason follows the opening line directly: a refused mount leaves no line about mounting
    // in the log.
    EXPECT_EQ(dialog->log(), QString("Network connected.\n") + GetParam().log);
    EXPECT_EQ(beeps().size(), size_t(GetParam().beeps));
    EXPECT_EQ(dialog->networkState(), 3);
}

// These texts are not those of mountResultText, although the codes look alike: 9 is an
// authentication failure there but an internal error with its number here. An already mounted
// share is no failure for the operator and makes no beep.
INSTANTIATE_TEST_SUITE_P(Reasons, MountRefused,
    testing::Values(RefusedCase { "AlreadyMounted", 1, "The share is already (being) mounted.", 0 },
        RefusedCase { "NoNetwork", 2, "Connect a network.", 1 }, RefusedCase { "Other", 9, "Internal error: 9.", 1 }),
    [](const auto& row) { return std::string(row.param.name); });

struct MediumCase {
    const char* name;
    // An invalid QVariant stands for a setting that was never written, which a plain number could
    // not express.
    QVariant stored;
    bool network;
    int preselected;
};

class ExportMedium : public MeasuringTest::Run, public testing::WithParamInterface<MediumCase> { };

TEST_P(ExportMedium, PreselectsTheLastPossibleMediumAndStoresTheChoice)
{
    // Leaves the key out altogether when the row has nothing stored, so that the dialog meets a
    // missing setting and not an empty one.
    if (GetParam().stored.isValid())
        QSettings().setValue(kExportMediumKey, GetParam().stored);
    ExportMediumDialog dialog(nullptr, GetParam().network);
    // The dialog is never shown in this test, so isVisible() would be false for all its buttons;
    // isHidden() tells whether this one was hidden on purpose.
    EXPECT_EQ(dialog.m_networkRadio->isHidden(), !GetParam().network);
    EXPECT_EQ(dialog.medium(), GetParam().preselected);
    EXPECT_FALSE(dialog.m_usbRadio->icon().isNull());
    EXPECT_FALSE(dialog.m_networkRadio->icon().isNull());
    EXPECT_FALSE(dialog.m_bluetoothRadio->icon().isNull());
    dialog.m_cancelButton->click();
    // Cancel must not write. A stored 7 stays 7 here although the dialog shows 0, and where
    // nothing was stored the key is still missing.
    EXPECT_EQ(QSettings().value(kExportMediumKey), GetParam().stored);
    // The same dialog is used after the cancel and has kept its selection, so OK now stores the
    // preselected medium in place of the old value.
    dialog.m_okButton->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(QSettings().value(kExportMediumKey).toInt(), GetParam().preselected);
}

// A stored network medium falls back to 0 when the network is not offered, while 2 is kept because
// it does not depend on the network. Values outside the known ones, 7 and -1, also give 0.
INSTANTIATE_TEST_SUITE_P(Stored, ExportMedium,
    testing::Values(MediumCase { "NothingStored", QVariant(), true, 0 }, MediumCase { "Network", 1, true, 1 },
        MediumCase { "NetworkNotOffered", 1, false, 0 }, MediumCase { "Bluetooth", 2, false, 2 },
        MediumCase { "OutOfRange", 7, true, 0 }, MediumCase { "Negative", -1, true, 0 }),
    [](const auto& row) { return std::string(row.param.name); });

} // namespace network_dialogs_test
} // namespace
