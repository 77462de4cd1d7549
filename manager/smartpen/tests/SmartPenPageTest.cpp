// The SmartPen page against a fake pen on a local socket pair: identifying the pen, renaming
// it, and a whole firmware update, with the pen's answers replaced where a fault is pinned.

#include "smartpen/SmartPenUpdateFrame.h"

#include "FakePen.h"
#include "HexTestSupport.h"
#include "kit/BlueTooth.h"
#include "kit/tests/KitTestSupport.h"

#include <gtest/gtest.h>

#include <QtCore/QPointer>
#include <QtTest/QSignalSpy>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

namespace {
namespace smart_pen_page_test {

using namespace Manager;
using KitTest::BoxRecorder;
using SmartPenTest::FakePen;
using SmartPenTest::PenSockets;

// Builds a frame of command byte, length byte and data; reply(3, "X") gives 03 01 58. Requests
// have the same layout, so the tests use it both for the pen's answers and for the requests they
// expect. The length is taken from the data, and a row that needs a wrong one cuts the finished
// frame.
QByteArray reply(uint8_t command, const QByteArray& data = {})
{
    return QByteArray(1, char(command)) + char(data.size()) + data;
}

// Every test gets its own page joined to a fake pen. Members are built in the order they are
// declared: the sockets need the pen, the page needs the sockets, and the guard needs the page. A
// test usually sets pen.answer or pen.onRequest, clicks a button, and then reads the page's state,
// the recorded boxes and pen.requests.
class PenPage : public testing::Test {
protected:
    // Sets by hand the adapter state and the pen's name and address, because no host services are
    // given to this page.
    void SetUp() override
    {
        page->btMounted(true);
        page->m_penAddress = 0x00AA'BBCC'DDEEULL;
        page->m_penName = QStringLiteral("Pen 7");
    }
    // Goes through the guard because a test may already have deleted the page. The raw pointer
    // would then dangle, while the guard is null and deleting null does nothing. The page goes
    // before the sockets, the pen and the recorder are destroyed.
    void TearDown() override { delete guard.data(); }
    // Connects and identifies; the state afterwards tells whether the pen was taken.
    void connectPen() { page->connectButton->click(); }
    // Boxes are returned in the order shown, so comparing the whole vector also proves that no
    // further message appeared.
    std::vector<QString> titles() const
    {
        std::vector<QString> seen;
        for (const auto& box : boxes.boxes)
            seen.push_back(box.title + QStringLiteral(": ") + box.text);
        return seen;
    }

    FakePen pen;
    // The test keeps its own share in the sockets, to refuse a connection or to read the address
    // that was asked for.
    std::shared_ptr<PenSockets> sockets = std::make_shared<PenSockets>(pen);
    // The page has no parent, so the fixture or the test itself has to delete it.
    SmartPenUpdateFrame* page = new SmartPenUpdateFrame(nullptr, sockets);
    QPointer<SmartPenUpdateFrame> guard { page };
    BoxRecorder boxes;
};

TEST_F(PenPage, ConnectIdentifiesAndShowsTheVersion)
{
    EXPECT_EQ(page->statusLabel->text(), QStringLiteral("SmartPen not connected."));
    connectPen();
    EXPECT_EQ(sockets->connectedTo, 0x00AA'BBCC'DDEEULL);
    EXPECT_EQ(page->m_state, SmartPenUpdateFrame::Connected);
    EXPECT_EQ(page->versionLabel->text(), QStringLiteral("1.2.3"));
    EXPECT_EQ(page->connectButton->text(), QStringLiteral("Disconnect"));
    EXPECT_TRUE(page->renameButton->isEnabled());
    // Nothing loaded: nothing to update.
    EXPECT_FALSE(page->updateCodeButton->isEnabled());
    EXPECT_TRUE(boxes.boxes.empty());
    // Identification takes exactly two requests without data: command 0 asks whether this is a
    // pen, command 1 asks for its version. The second is sent only after the first is answered
    // well.
    ASSERT_EQ(pen.requests.size(), 2u);
    EXPECT_EQ(pen.requests[0], reply(0));
    EXPECT_EQ(pen.requests[1], reply(1));
    // The same button disconnects while a pen is connected, and a wanted disconnection shows no
    // message.
    page->connectButton->click();
    EXPECT_EQ(page->m_state, SmartPenUpdateFrame::NotConnected);
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(PenPage, RefusedConnectionNamesThePen)
{
    sockets->refuse = true;
    connectPen();
    EXPECT_EQ(page->m_state, SmartPenUpdateFrame::NotConnected);
    EXPECT_EQ(titles(), (std::vector<QString> { "Cannot Connect: Cannot connect to SmartPen \"Pen 7\"." }));
}

TEST_F(PenPage, NoAdapterDisablesConnectAndIgnoresIt)
{
    page->blueTooth()->devMounted(false);
    EXPECT_EQ(page->m_state, SmartPenUpdateFrame::NoAdapter);
    EXPECT_FALSE(page->connectButton->isEnabled());
    EXPECT_EQ(page->statusLabel->text(), QStringLiteral("Please mount/enable the BlueTooth device."));
    // A disabled button ignores click(), so the slot is called directly to check that it refuses
    // by itself when there is no adapter.
    page->on_connectButton_clicked();
    EXPECT_TRUE(pen.requests.empty());
}

struct IdentifyRow {
    const char* name;
    // The answer to command 0 or 1 (by the request's command); empty: no answer.
    uint8_t command;
    QByteArray answer;
    const char* box;
};

void PrintTo(const IdentifyRow& row, std::ostream* out)
{
    *out << row.name;
}

class IdentifyFaults : public PenPage, public testing::WithParamInterface<IdentifyRow> { };

// Whatever goes wrong while the pen is identified, the user sees one message and the link is
// dropped, so a half-identified pen never counts as connected.
TEST_P(IdentifyFaults, DropTheLinkWithOneMessage)
{
    const IdentifyRow& row = GetParam();
    // Shortened before connecting, so that the row without an answer ends soon.
    page->m_replyTimeoutMs = 50;
    // Returning nullopt leaves the request to the fake pen's normal answer. A returned array
    // replaces that answer, and an empty array means that the pen stays silent.
    pen.answer = [&](const QByteArray& request) -> std::optional<QByteArray> {
        if (uint8_t(request[0]) == row.command)
            return row.answer;
        return std::nullopt;
    };
    connectPen();
    EXPECT_EQ(page->m_state, SmartPenUpdateFrame::NotConnected);
    EXPECT_EQ(titles(), (std::vector<QString> { QString::fromUtf8(row.box) }));
    // The page's state changes first; the pen's end notices the closed socket only when events are
    // processed, so this is waited for.
    EXPECT_TRUE(TqnTest::waitUntil([&] {
        QCoreApplication::processEvents();
        return !pen.connected();
    }));
}

// A well-formed answer with the wrong command means another device, and a version of two bytes
// where three are needed is a communication error. The format errors are broken frames: 2 + 133 =
// 135 bytes is too long, a frame announcing 3 data bytes but cut to 4 bytes carries just 2, and a
// single byte has no length at all.
const IdentifyRow kIdentifyRows[] = {
    { "AnswerFiveIsNotAPen", 0, reply(5), "Connection Error: The device is not a SmartPen." },
    { "VersionOfLengthTwo", 1, reply(1, QByteArray("\1\2", 2)),
        "SmartPen Error: A SmartPen communication error has occurred." },
    { "ReplyOf135Bytes", 0, reply(0, QByteArray(133, '\0')).left(135),
        "SmartPen Error: A SmartPen communication data format error has occurred." },
    { "ReplyShorterThanItsLength", 1, reply(1, QByteArray("\1\2\3", 3)).left(4),
        "SmartPen Error: A SmartPen communication data format error has occurred." },
    { "OneByteReply", 0, QByteArray(1, '\0'),
        "SmartPen Error: A SmartPen communication data format error has occurred." },
    { "NoAnswerTimesOut", 1, QByteArray(), "Connection Lost: The BlueTooth connection has timed out." },
};

INSTANTIATE_TEST_SUITE_P(Pen, IdentifyFaults, testing::ValuesIn(kIdentifyRows),
    [](const testing::TestParamInfo<IdentifyRow>& row) { return row.param.name; });

// Checks the table itself, because left() does nothing when a frame is already shorter than the
// count it is given. The rows are picked by index, so a row inserted before them has to move these
// numbers.
TEST(PenFrames, The135ByteRowIsReallyOneByteTooLong)
{
    EXPECT_EQ(kIdentifyRows[2].answer.size(), 135);
    EXPECT_EQ(kIdentifyRows[3].answer.size(), 4);
}

// One rename from the click to its end. The counts of answers and prompts differ when the page
// asks again after a refused name.
struct RenameRow {
    const char* name;
    std::vector<QString> answers; // the prompt's answers in turn; past the end: cancelled
    QByteArray sent; // the name sent with command 3; empty: none
    std::vector<QString> shown; // what the prompt showed each time
    std::vector<QString> boxes;
};

void PrintTo(const RenameRow& row, std::ostream* out)
{
    *out << row.name;
}

class Rename : public PenPage, public testing::WithParamInterface<RenameRow> { };

// These two must stand above kRenameRows: objects in one source file are initialised in the order
// they are defined, and the rows copy from them.
const QString k31 = QString(31, QLatin1Char('n'));
const QString k32 = QString(32, QLatin1Char('m'));

TEST_P(Rename, SendsValidNamesAndRefusesOthers)
{
    const RenameRow& row = GetParam();
    connectPen();
    ASSERT_EQ(page->m_state, SmartPenUpdateFrame::Connected);
    std::vector<QString> shown;
    // Takes the place of the name prompt. The text is recorded first, so the call numbered n gives
    // answers[n - 1], and a call past the end cancels. That cancel ends the asking in the row of
    // blanks, where a refused name would otherwise bring up the prompt again and again.
    page->askName = [&](const QString& text) -> std::optional<QString> {
        shown.push_back(text);
        if (shown.size() > row.answers.size())
            return std::nullopt;
        return row.answers[shown.size() - 1];
    };
    QSignalSpy named(page, &SmartPenUpdateFrame::nameChanged);
    page->renameButton->click();
    EXPECT_EQ(shown, row.shown);
    EXPECT_EQ(titles(), row.boxes);
    const auto setName = pen.received(Pen::SetName);
    // A refused or cancelled name must neither reach the pen nor be announced by the signal.
    if (row.sent.isEmpty()) {
        EXPECT_TRUE(setName.empty());
        EXPECT_TRUE(named.isEmpty());
        return;
    }
    ASSERT_EQ(setName.size(), 1u);
    // The frame carries the trimmed name and its length, so "New pen" goes out as command 3,
    // length 7 and seven characters.
    EXPECT_EQ(setName[0], reply(3, row.sent));
    EXPECT_EQ(pen.name, row.sent);
    ASSERT_EQ(named.size(), 1);
    EXPECT_EQ(named[0][0].toString(), QString::fromLatin1(row.sent));
    EXPECT_EQ(page->penNameLabel->text(), QString::fromLatin1(row.sent));
    EXPECT_EQ(page->m_state, SmartPenUpdateFrame::Connected);
}

// A name of 32 characters is refused and the prompt comes back with its first 31, which the second
// answer accepts. Three blanks are trimmed to nothing and refused; the prompt then shows the old
// name again and is cancelled, so nothing is sent.
const RenameRow kRenameRows[] = {
    { "ThirtyOneCharacters", { k31 }, k31.toLatin1(), { "Pen 7" }, {} },
    { "TrimmedBeforeSending", { "  New pen  " }, "New pen", { "Pen 7" }, {} },
    { "ThirtyTwoRefusedThenCut", { k32, k32.left(31) }, k32.left(31).toLatin1(), { "Pen 7", k32.left(31) },
        { "Rename Error: The new name cannot be longer than 31 characters." } },
    { "BlanksAreEmpty", { "   " }, QByteArray(), { "Pen 7", "Pen 7" },
        { "Rename Error: The new name cannot be empty." } },
    { "Cancelled", {}, QByteArray(), { "Pen 7" }, {} },
};

INSTANTIATE_TEST_SUITE_P(Pen, Rename, testing::ValuesIn(kRenameRows),
    [](const testing::TestParamInfo<RenameRow>& row) { return row.param.name; });

// Unlike a fault during identification, a failed rename leaves the pen connected, so the user can
// try again.
TEST_F(PenPage, RenameRepliesThatFailKeepTheLink)
{
    connectPen();
    page->askName = [](const QString&) { return std::optional<QString>(QStringLiteral("X")); };
    // This answer carries no name, so the rename fails before a new name can be sent.
    pen.answer = [](const QByteArray& request) -> std::optional<QByteArray> {
        if (uint8_t(request[0]) == Pen::GetName)
            return reply(2);
        return std::nullopt;
    };
    page->renameButton->click();
    // Replaces the first fault between the two clicks. Reading the name works again, and the
    // second click gets as far as setting it, where the answer has another command than the one
    // asked.
    pen.answer = [](const QByteArray& request) -> std::optional<QByteArray> {
        if (uint8_t(request[0]) == Pen::SetName)
            return reply(4);
        return std::nullopt;
    };
    page->renameButton->click();
    EXPECT_EQ(titles(),
        (std::vector<QString> {
            "Rename Error: Cannot obtain current name.", "Rename Error: Cannot set the new name." }));
    EXPECT_EQ(page->m_state, SmartPenUpdateFrame::Connected);
}

// Update runs: the pen's code before and after, and what the page asked of it.
class Update : public PenPage {
protected:
    // Fills the page's loader directly, without the chooser. An ASSERT in here leaves only this
    // helper, so the test that called it goes on after a failure.
    void load(const QByteArray& hex) { ASSERT_TRUE(page->loader().load(hex).ok()); }
    // To be called after load() and after the pen's answers are set, because the click runs the
    // update to its end. updateState() lets the button take account of code that load() put in
    // without going through the page.
    void update()
    {
        connectPen();
        ASSERT_EQ(page->m_state, SmartPenUpdateFrame::Connected);
        page->updateState();
        ASSERT_TRUE(page->updateCodeButton->isEnabled());
        page->updateCodeButton->click();
    }
    // Collects, in the order sent, the requests that begin, fill or flash a block. An empty result
    // shows that the run ended before it tried to change the pen's code.
    std::vector<QByteArray> writes() const
    {
        std::vector<QByteArray> frames;
        for (const QByteArray& r : pen.requests)
            if (uint8_t(r[0]) == Pen::BeginWrite || uint8_t(r[0]) == Pen::StorePiece
                || uint8_t(r[0]) == Pen::FlashBlock)
                frames.push_back(r);
        return frames;
    }
};

TEST_F(Update, MergesTheImageOntoTheOldCodeWordByWord)
{
    const std::vector<uint16_t> before = pen.code;
    // Words 100 to 199 and an odd run of three words at 1500: everything else stays.
    const QByteArray run = SmartPenTest::hexImage(100, 100, 0x5000);
    // The run's end record is cut off so that another record can follow, and a new one closes the
    // file. Record addresses count bytes, so 3000 is word 1500, and each pair of bytes is one word
    // with the low byte first: 1, 0 is the word 1.
    load(run.left(run.indexOf(SmartPenTest::kEof)) + SmartPenTest::hexRecord(0, 3000, { 1, 0, 2, 0, 3, 0 })
        + SmartPenTest::kEof);
    update();
    EXPECT_EQ(titles(), (std::vector<QString> { "Update Complete: The SmartPen update is complete." }));
    EXPECT_EQ(page->progressStateLabel->text(), QStringLiteral("The Smartpen update is complete"));
    EXPECT_EQ(page->m_state, SmartPenUpdateFrame::NotConnected);
    std::vector<uint16_t> expected = before;
    for (uint32_t w = 100; w < 200; ++w)
        expected[w] = uint16_t(w + 0x5000);
    expected[1500] = 1;
    expected[1501] = 2;
    expected[1502] = 3;
    EXPECT_EQ(pen.code, expected);
    // The image ends at word 1502. With 1024 words to a block that touches blocks 0 and 1, and
    // each block is read in 16 pieces of 64 words, which makes the 32 reads.
    EXPECT_EQ(pen.flashed, 2);
    EXPECT_EQ(pen.received(Pen::ReadCode).size(), 32u);
    // The last block flashed is number 1, sent as two bytes with the low one first.
    EXPECT_EQ(pen.received(Pen::FlashBlock).back(), reply(10, QByteArray("\1\0", 2)));
    EXPECT_EQ(pen.received(Pen::Finish).size(), 1u);
}

// Both sizes count words, not bytes. imageEnd is the first word after the image.
struct BlocksRow {
    const char* name;
    uint32_t imageEnd;
    uint32_t codeSpace;
    int blocks; // read and flashed; 0 when the image does not fit
};

void PrintTo(const BlocksRow& row, std::ostream* out)
{
    *out << row.name;
}

class UpdateBlocks : public Update, public testing::WithParamInterface<BlocksRow> { };

TEST_P(UpdateBlocks, NeverTouchesABlockPastTheCodeSpace)
{
    const BlocksRow& row = GetParam();
    pen.code.resize(row.codeSpace);
    // Eight words that end just before imageEnd: for 1024 they are words 1016 to 1023, for 2049
    // they are words 2041 to 2048.
    load(SmartPenTest::hexImage(row.imageEnd - 8, 8));
    update();
    EXPECT_EQ(pen.received(Pen::ReadCode).size(), std::size_t(row.blocks) * 16);
    EXPECT_EQ(pen.flashed, row.blocks);
    // An image that does not fit is refused before the first read, so the pen keeps its code.
    if (row.blocks == 0) {
        EXPECT_EQ(titles(), (std::vector<QString> { "Update Failed: Code will not fit." }));
        EXPECT_TRUE(writes().empty());
    }
    else {
        EXPECT_EQ(titles(), (std::vector<QString> { "Update Complete: The SmartPen update is complete." }));
    }
}

// An image ending at word 1024 fills block 0. With 4096 words of space, block 1 is handled as
// well, giving 2; with 1024 words there is no such block, giving 1. An end at 2000 lies inside
// block 1, so 2 blocks. An end at 2049 is one word past a space of 2048, so nothing is done.
const BlocksRow kBlocksRows[] = {
    { "EndOnABoundaryReadsTheNextBlockWhenThereIsOne", 1024, 4096, 2 },
    { "EndOnABoundaryOfAFullPenStaysInside", 1024, 1024, 1 },
    { "EndInsideTheLastBlock", 2000, 2048, 2 },
    { "OneWordShortDoesNotFit", 2049, 2048, 0 },
};

INSTANTIATE_TEST_SUITE_P(Pen, UpdateBlocks, testing::ValuesIn(kBlocksRows),
    [](const testing::TestParamInfo<BlocksRow>& row) { return row.param.name; });

TEST_F(Update, ReadReplyWithoutCodeStopsBeforeAnythingIsWritten)
{
    load(SmartPenTest::hexImage(0, 8));
    // The third byte of a read request is the low byte of its address. Reads advance by 64 words,
    // so 64 marks the second read; the first one still succeeds, which gives the count of two.
    pen.answer = [](const QByteArray& request) -> std::optional<QByteArray> {
        if (uint8_t(request[0]) == Pen::ReadCode && uint8_t(request[2]) == 64)
            return reply(6, QByteArray(1, '\0'));
        return std::nullopt;
    };
    update();
    EXPECT_EQ(titles(), (std::vector<QString> { "Update Error: Cannot read the SmartPen code." }));
    EXPECT_EQ(page->progressStateLabel->text(), QStringLiteral("Code update failed."));
    EXPECT_EQ(pen.received(Pen::ReadCode).size(), 2u);
    EXPECT_TRUE(writes().empty());
    EXPECT_EQ(page->m_state, SmartPenUpdateFrame::NotConnected);
}

struct RefusalRow {
    const char* name;
    uint8_t command;
    const char* box;
    const char* progress;
};

void PrintTo(const RefusalRow& row, std::ostream* out)
{
    *out << row.name;
}

class UpdateRefusals : public Update, public testing::WithParamInterface<RefusalRow> { };

// Each step of the update is refused in turn. Whichever it is, the run stops with one message, the
// link is closed and no block is flashed. For StorePiece the pen may already have accepted the
// start of a write, but code that was merely sent is not flashed.
TEST_P(UpdateRefusals, EndWithTheirMessageAndNoFurtherWrites)
{
    const RefusalRow& row = GetParam();
    load(SmartPenTest::hexImage(0, 8));
    pen.answer = [&](const QByteArray& request) -> std::optional<QByteArray> {
        // The answer names a different command than the request, which the page must take as a
        // refusal.
        if (uint8_t(request[0]) == row.command)
            return reply(0x55, QByteArray(1, '\1'));
        return std::nullopt;
    };
    update();
    EXPECT_EQ(titles(), (std::vector<QString> { QString::fromUtf8(row.box) }));
    EXPECT_EQ(page->progressStateLabel->text().toStdString(), row.progress);
    EXPECT_EQ(page->m_state, SmartPenUpdateFrame::NotConnected);
    EXPECT_EQ(pen.flashed, 0);
}

// The progress text stays empty when the code space cannot be read, because the update has not
// begun by then. A refused start and a failed write each have a text of their own, and the last
// two rows share one.
const RefusalRow kRefusalRows[] = {
    { "CodeSpace", Pen::CodeSpace, "Update Failed: Cannot get address space.", "" },
    { "BeginWrite", Pen::BeginWrite, "Update Refusal: Cannot update the SmartPen.", "Code update failed." },
    { "StorePiece", Pen::StorePiece, "Update Error: Cannot write the SmartPen code.", "Code write failed." },
    { "FlashBlock", Pen::FlashBlock, "Update Error: Cannot flash the SmartPen code.", "Code write failed." },
};

INSTANTIATE_TEST_SUITE_P(Pen, UpdateRefusals, testing::ValuesIn(kRefusalRows),
    [](const testing::TestParamInfo<RefusalRow>& row) { return row.param.name; });

// By the time Finish is refused the single block has already been flashed, so the count is 1
// although the run ends with an error.
TEST_F(Update, FinishRefusedIsACompletionError)
{
    load(SmartPenTest::hexImage(0, 8));
    pen.answer = [](const QByteArray& request) -> std::optional<QByteArray> {
        if (uint8_t(request[0]) == Pen::Finish)
            return reply(9);
        return std::nullopt;
    };
    update();
    EXPECT_EQ(titles(), (std::vector<QString> { "Update Error: Error while completing the SmartPen update." }));
    EXPECT_EQ(page->progressStateLabel->text(), QStringLiteral("Completion error."));
    EXPECT_EQ(pen.flashed, 1);
}

TEST_F(Update, CloseWhileTheCodeIsReadEndsQuietly)
{
    load(SmartPenTest::hexImage(0, 8));
    // Close is pressed while the page waits for the reply to the third read.
    pen.onRequest = [&](const QByteArray& request) {
        if (uint8_t(request[0]) == Pen::ReadCode && uint8_t(request[2]) == 128)
            page->closeButton->click();
    };
    QSignalSpy done(page, &SmartPenUpdateFrame::done);
    update();
    EXPECT_EQ(done.size(), 1);
    EXPECT_TRUE(boxes.boxes.empty());
    // Closing also drops the loaded code, so the page starts empty the next time.
    EXPECT_TRUE(page->loader().code().isEmpty());
    EXPECT_EQ(page->m_state, SmartPenUpdateFrame::NotConnected);
    EXPECT_EQ(pen.received(Pen::ReadCode).size(), 3u);
    EXPECT_TRUE(writes().empty());
}

TEST_F(Update, PageDeletedWhileAWriteWaits)
{
    load(SmartPenTest::hexImage(0, 8));
    // Deletes the page while its update handler is still on the stack. After the wait the handler
    // must not touch its members, which it can tell only by means that outlive the page. Pieces
    // are numbered from 0, so number 3 is the fourth.
    pen.onRequest = [&](const QByteArray& request) {
        if (uint8_t(request[0]) == Pen::StorePiece && uint8_t(request[2]) == 3)
            delete page;
    };
    update();
    // From here on only the guard may be used, since page points to a deleted object. TearDown()
    // then finds null and deletes nothing.
    EXPECT_TRUE(guard.isNull());
    EXPECT_EQ(pen.received(Pen::StorePiece).size(), 4u);
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(Update, NothingLoadedOrNotConnectedIsRefused)
{
    connectPen();
    // The slot is called directly because the button is disabled while no code is loaded. The
    // refusal closes the link too, and the pen is not even asked for its code space.
    page->on_updateCodeButton_clicked();
    EXPECT_EQ(titles(), (std::vector<QString> { "Update Error: Cannot update the SmartPen." }));
    EXPECT_EQ(page->m_state, SmartPenUpdateFrame::NotConnected);
    EXPECT_TRUE(pen.received(Pen::CodeSpace).empty());
}

} // namespace smart_pen_page_test
} // namespace
