// The slab list's warning bar over the slab module on a shared folder: what each state shows,
// following a folder that goes and comes back, field definitions changed by another
// workstation's process, and damaged slab files listed once they have failed to read often
// enough.

#include "workshop/slabs/SlabWarningWidget.h"

#include "testsupport/ModalAnswer.h"
#include "workshop/slabs/SlabModule.h"
#include "workshop/slabs/db/SlabDatabase.h"
#include "workshop/slabs/db/tests/PeerProcess.h"
#include "workshop/slabs/db/tests/SlabDatabaseTestSupport.h"
#include "workshop/slabs/tests/SlabListTestSupport.h"

#include <QtCore/QFile>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

namespace {
namespace slab_warning_widget_test {

using namespace SlabInventoryModule;
using namespace SlabDatabaseTesting;
using namespace std::chrono_literals;
using State = SynchronizationState;

// The base fixture supplies the shared folder and the database under test. The helpers here change
// that folder from outside and then let the event loop run until the database has noticed.
class WarningBar : public SlabListTesting::ModuleOnSharedFolder {
protected:
    // Gives up after 20 s and returns false, so callers wrap it in ASSERT_TRUE. The limit has to
    // stay well above the slowest wait here, the damaged files, whose fifty reads 100 ms apart
    // take about 5 s.
    bool waitForState(State state)
    {
        return processEventsUntil([&] { return database().state() == state; }, 20s);
    }
    // WriteOnly creates the file or truncates an existing one, and the QFile destructor closes it
    // on return. A failed ASSERT leaves this helper, not the calling test.
    void damage(const char* name)
    {
        QFile file(folder.sharedFile(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("damaged");
    }
};

// One row of the table: the state sent to the bar and what it must then show. The name becomes
// part of the test's name, so it must be unique and made of letters, digits or underscores.
struct StateCase {
    const char* name;
    State state;
    const char* message;
    const char* button;
    bool shown;
};

// The fixture already derives from testing::Test through its base, so the parameter comes from
// WithParamInterface; TestWithParam would bring in a second Test base.
class WarningBarStates : public WarningBar, public ::testing::WithParamInterface<StateCase> { };

TEST_P(WarningBarStates, ShowTheirMessageAndAction)
{
    SlabWarningWidget bar;
    // Sent first so that the bar has a known text: the hidden rows expect exactly this state's
    // message and button to remain.
    bar.onSynchronizationStateChanged(State::Connected);
    bar.onSynchronizationStateChanged(GetParam().state);
    // With a null ancestor isVisibleTo answers like isVisible, so a shown row needs the bar really
    // on screen, not merely not hidden.
    EXPECT_EQ(bar.isVisibleTo(nullptr) && !bar.isHidden(), GetParam().shown);
    EXPECT_EQ(bar.messageLabel()->text(), QString::fromUtf8(GetParam().message));
    EXPECT_EQ(bar.button()->text(), QString::fromUtf8(GetParam().button));
}

INSTANTIATE_TEST_SUITE_P(States, WarningBarStates,
    ::testing::Values(
        StateCase { "NotConnected", State::NotConnected,
            "Connection to the remote location has been lost.\nThe list of slabs may be outdated.", "Reconnect", true },
        StateCase { "FieldsChanged", State::FieldsChanged,
            "The fields have changed and the connection is dropped.\nThe list of slabs may be outdated.", "Reconnect",
            true },
        StateCase { "Connected", State::Connected, "Not all slabs are up to date.", "Update", true },
        StateCase { "Corrupted", State::SynchronizedWithErrors, "Some slabs are corrupted.", "Details", true },
        // Hidden, keeping the last message.
        StateCase { "Synchronized", State::Synchronized, "Not all slabs are up to date.", "Update", false },
        StateCase { "Unknown", static_cast<State>(9), "Not all slabs are up to date.", "Update", false }),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(WarningBar, ALostFolderOffersReconnectAndAFailedOneSaysWhichFolder)
{
    SlabWarningWidget bar;
    EXPECT_TRUE(bar.isHidden());
    int rebuilds = 0;
    QObject::connect(&bar, &SlabWarningWidget::updateGui, [&] { ++rebuilds; });
    // Renaming takes the folder away with its contents intact, so the same folder can come back
    // later in the test.
    std::filesystem::rename(folder.shared(), folder.root() / "unplugged");
    ASSERT_TRUE(waitForState(State::NotConnected));
    EXPECT_FALSE(bar.isHidden());
    EXPECT_EQ(bar.button()->text(), QStringLiteral("Reconnect"));

    QString message;
    // Registered before the click, because the click does not return until the message box has
    // been answered.
    TqnTest::whenModal<QMessageBox>([&](QMessageBox* box) {
        message = box->text();
        box->accept();
    });
    bar.button()->click();
    EXPECT_EQ(
        message, QStringLiteral("Cannot connect to \"%1\".").arg(QDir::toNativeSeparators(qpath(folder.shared()))));
    // The failed attempt emits updateGui as well, so the count is 1 here and 2 after the
    // successful one.
    EXPECT_EQ(rebuilds, 1);
    EXPECT_FALSE(bar.isHidden());

    std::filesystem::rename(folder.root() / "unplugged", folder.shared());
    // No wait follows, so the reconnect must be complete when click() returns.
    bar.button()->click();
    EXPECT_EQ(rebuilds, 2);
    EXPECT_EQ(database().state(), State::Synchronized);
    EXPECT_TRUE(bar.isHidden());
}

TEST_F(WarningBar, FieldsChangedByAnotherWorkstationAskForAReconnect)
{
    SlabWarningWidget bar;
    // A separate process opens the same shared folder with a cache file of its own, as a second
    // workstation would.
    SlabTesting::Peer other(QStringLiteral(TQN_SLAB_DB_STATION), {});
    ASSERT_EQ(other.ask("open " + folder.shared().string() + " " + folder.cachePath("there").toStdString()), "state 3");
    ASSERT_EQ(other.ask("add-field Finish"), "saved");
    ASSERT_TRUE(waitForState(State::FieldsChanged));
    EXPECT_FALSE(bar.isHidden());
    EXPECT_TRUE(bar.messageLabel()->text().startsWith(QStringLiteral("The fields have changed")));
    // The reconnect has to load the new definitions too, which the search for "Finish" in the
    // cache confirms below.
    bar.button()->click();
    EXPECT_EQ(database().state(), State::Synchronized);
    EXPECT_TRUE(bar.isHidden());
    const std::vector<SlabField>& fields = database().cache().fields();
    EXPECT_TRUE(std::any_of(fields.begin(), fields.end(), [](const SlabField& f) { return f.name == "Finish"; }));
}

TEST_F(WarningBar, DamagedFilesAreListedSortedOnePerLine)
{
    SlabWarningWidget bar;
    // Created out of order, 3b, 2a, 0c, so that the sorted list expected below cannot come from
    // creation order.
    for (const char* name : { "0000003b.slab", "0000002a.slab", "0000000c.slab" })
        damage(name);
    // Fifty reads 100 ms apart before a file counts as damaged.
    ASSERT_TRUE(waitForState(State::SynchronizedWithErrors));
    EXPECT_EQ(bar.button()->text(), QStringLiteral("Details"));
    EXPECT_FALSE(bar.isHidden());

    // Rejecting the dialog must make showCorruptedSlabs return false, and clicking its button must
    // make it return true.
    const std::vector<std::pair<const char*, bool>> answers { { "closed", false }, { "Update", true } };
    for (const auto& [how, update] : answers) {
        QString listed;
        // The init-capture is needed because a C++17 lambda cannot capture a structured binding by
        // name.
        TqnTest::whenModal<QDialog>([&, update = update](QDialog* dialog) {
            listed = dialog->findChild<QLabel*>()->text();
            if (update)
                dialog->findChild<QPushButton*>()->click();
            else
                dialog->reject();
        });
        // Returns after the dialog has closed, so listed is already filled when the next two
        // checks read it.
        EXPECT_EQ(bar.showCorruptedSlabs(), update) << how;
        EXPECT_TRUE(listed.endsWith(QStringLiteral("\n\n\t0000000c.slab\n\t0000002a.slab\n\t0000003b.slab"))) << how;
        EXPECT_TRUE(listed.startsWith(QStringLiteral("The following slab files are corrupted.\nIn folder"))) << how;
    }
}

} // namespace slab_warning_widget_test
} // namespace
