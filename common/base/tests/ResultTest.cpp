#include "base/Result.h"

#include "PersistTestTypes.h"
#include "StreamBuilder.h"
#include "base/Exceptions.h"
#include "base/persistence/Document.h"
#include "base/streams/ByteArrayStream.h"
#include "base/streams/FileStream.h"
#include "testsupport/TestSupport.h"

#include <QtCore/QStringList>

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {
namespace result_test {

Tqn::Result<std::unique_ptr<int>> made(bool succeed)
{
    if (!succeed)
        return Tqn::Failure(QStringLiteral("nothing made"), QStringLiteral("/tmp/x"), 12, 3);
    return std::make_unique<int>(42);
}

Tqn::Result<void> stored(bool succeed)
{
    if (!succeed)
        return Tqn::Failure(QStringLiteral("not stored"), QStringLiteral("/tmp/y"));
    return {};
}

TEST(Result, HoldsAMoveOnlyValueAndHandsItOver)
{
    Tqn::Result<std::unique_ptr<int>> result = made(true);
    ASSERT_TRUE(result);
    EXPECT_TRUE(result.ok());
    EXPECT_TRUE(result.message().isEmpty());
    EXPECT_EQ(result.failure(), Tqn::Failure());
    EXPECT_EQ(**result, 42);

    // Moving the result moves the value, not a copy of it.
    int* const address = result->get();
    Tqn::Result<std::unique_ptr<int>> moved = std::move(result);
    EXPECT_EQ(moved->get(), address);
    std::unique_ptr<int> taken = std::move(moved).value();
    EXPECT_EQ(taken.get(), address);
}

TEST(Result, FailureKeepsItsTextAndPlace)
{
    const Tqn::Result<std::unique_ptr<int>> result = made(false);
    ASSERT_FALSE(result);
    EXPECT_EQ(result.message(), QStringLiteral("nothing made"));
    EXPECT_EQ(result.failure().where, QStringLiteral("/tmp/x"));
    EXPECT_EQ(result.failure().offset, 12);
    EXPECT_EQ(result.failure().line, 3);
}

TEST(Result, AskingAFailureForItsValueThrowsWithTheText)
{
    Tqn::Result<std::unique_ptr<int>> result = made(false);
    try {
        (void)result.value();
        FAIL() << "no exception";
    }
    catch (const Ulv::IllegalStateException& e) {
        EXPECT_EQ(std::string(e.what()), "no value: nothing made");
    }
    EXPECT_THROW(stored(false).value(), Ulv::IllegalStateException);
    EXPECT_NO_THROW(stored(true).value());
}

TEST(Result, ValueOrGivesTheFallbackOnlyForAFailure)
{
    EXPECT_EQ(*made(true).valueOr(std::make_unique<int>(7)), 42);
    EXPECT_EQ(*made(false).valueOr(std::make_unique<int>(7)), 7);
    Tqn::Result<QString> text = Tqn::Failure(QStringLiteral("x"));
    EXPECT_EQ(std::move(text).valueOr(QStringLiteral("fallback")), QStringLiteral("fallback"));
}

TEST(Result, VoidFormIsSuccessUnlessGivenAFailure)
{
    const Tqn::Result<void> done = stored(true);
    EXPECT_TRUE(done);
    EXPECT_TRUE(done.message().isEmpty());
    const Tqn::Result<void> failed = stored(false);
    ASSERT_FALSE(failed);
    EXPECT_EQ(failed.message(), QStringLiteral("not stored"));
    EXPECT_EQ(failed.failure().where, QStringLiteral("/tmp/y"));
    EXPECT_EQ(failed.failure().offset, -1);
}

TEST(Result, WithMessageAndAtKeepTheRestOfThePlace)
{
    const Tqn::Failure inner(QStringLiteral("EOFException: end"), QString(), 99);
    const Tqn::Failure outer = inner.withMessage(QStringLiteral("Cannot read 'f': EOFException: end")).at("f");
    EXPECT_EQ(outer.message, QStringLiteral("Cannot read 'f': EOFException: end"));
    EXPECT_EQ(outer.where, QStringLiteral("f"));
    EXPECT_EQ(outer.offset, 99);
    EXPECT_EQ(inner.message, QStringLiteral("EOFException: end"));
}

TEST(Result, UnderPutsTheCallersWordsAboveTheReadersTextAndKeepsThePlace)
{
    const Tqn::Failure inner(QStringLiteral("EOFException: end"), QStringLiteral("f"), 99, 3);
    const Tqn::Failure outer = inner.under(QStringLiteral("Cannot open file \"f\"."));
    EXPECT_EQ(outer.message, QStringLiteral("Cannot open file \"f\".\nEOFException: end"));
    EXPECT_EQ(outer.where, QStringLiteral("f"));
    EXPECT_EQ(outer.offset, 99);
    EXPECT_EQ(outer.line, 3);
    // A failure without a text of its own gives the caller's words alone.
    EXPECT_EQ(Tqn::Failure().under(QStringLiteral("Cannot open file.")).message, QStringLiteral("Cannot open file."));
}

struct UnderRow {
    const char* name;
    const char* reason;
    Tqn::ReasonGap gap;
    const char* shown;
};

class UnderForms : public ::testing::TestWithParam<UnderRow> { };

// Both forms of a reason below the words, from a failure and from a bare text alike; a reason
// of only white space is no reason.
TEST_P(UnderForms, SetTheReasonBelowTheWords)
{
    const UnderRow& row = GetParam();
    const QString words = QStringLiteral("Cannot open file 'q.dvq'.");
    EXPECT_EQ(Tqn::textUnder(words, QString::fromUtf8(row.reason), row.gap).toStdString(), row.shown);
    EXPECT_EQ(Tqn::Failure(QString::fromUtf8(row.reason)).under(words, row.gap).message.toStdString(), row.shown);
}

INSTANTIATE_TEST_SUITE_P(Rows, UnderForms,
    ::testing::Values(UnderRow { "Line", "Bad tag.", Tqn::ReasonGap::Line, "Cannot open file 'q.dvq'.\nBad tag." },
        UnderRow { "BlankLine", "Bad tag.", Tqn::ReasonGap::BlankLine, "Cannot open file 'q.dvq'.\n\nBad tag." },
        UnderRow {
            "TrimmedReason", "  Bad tag.\n", Tqn::ReasonGap::BlankLine, "Cannot open file 'q.dvq'.\n\nBad tag." },
        UnderRow { "NoReason", "", Tqn::ReasonGap::BlankLine, "Cannot open file 'q.dvq'." },
        UnderRow { "BlankReason", " \n", Tqn::ReasonGap::Line, "Cannot open file 'q.dvq'." }),
    [](const ::testing::TestParamInfo<UnderRow>& row) { return std::string(row.param.name); });

// The persistence reader's failure converts with its text and offset unchanged, both as a
// failure and straight into a result of any kind.
class ResultFromLoadError : public ::testing::TestWithParam<int> { };

TEST_P(ResultFromLoadError, KeepsTheReadersTextAndOffset)
{
    PT::TestTypes types;
    const QByteArray whole = PersistTest::writeMain(types, PT::A(5, u"five"));
    ASSERT_FALSE(whole.isEmpty());
    const QByteArray damaged = whole.left(GetParam());
    const Ulv::LoadResult<PT::A> loaded = Ulv::loadMain<PT::A>(types, damaged);
    ASSERT_FALSE(loaded);
    ASSERT_FALSE(loaded.error.message.empty());

    const Tqn::Failure failure = loaded.error;
    EXPECT_EQ(failure.message.toStdString(), loaded.error.message);
    EXPECT_EQ(failure.offset, loaded.error.offset);
    EXPECT_TRUE(failure.where.isEmpty());
    EXPECT_EQ(failure.line, -1);

    const Tqn::Result<std::unique_ptr<PT::A>> asResult = loaded.error;
    EXPECT_EQ(asResult.failure(), failure);
    const Tqn::Result<void> asStatus = loaded.error;
    EXPECT_EQ(asStatus.failure(), failure);
}

INSTANTIATE_TEST_SUITE_P(Cuts, ResultFromLoadError, ::testing::Values(0, 3, 10, 20),
    [](const ::testing::TestParamInfo<int>& row) { return "CutAt" + std::to_string(row.param); });

// Whether a persistence read met a stream that broke off: a compressed section cut short or
// whose bytes do not inflate is; a stream that is whole, plain, or not ours from its first
// bytes is not, whatever the reader then says.
enum class Damage { None, CutInTheMiddle, CutBeforeTheLastByte, FlippedInTheMiddle, WrongMagic, SecondOfOne };

struct BrokenRow {
    const char* name;
    bool compressed;
    Damage damage;
    bool broken;
    bool damaged; // what the shop is told: the file is damaged or incomplete
};

class BrokenStreams : public ::testing::TestWithParam<BrokenRow> { };

TEST_P(BrokenStreams, AreToldApartFromOtherFailures)
{
    const BrokenRow& row = GetParam();
    PT::TestTypes types;
    // Long enough that most of the stream lies inside the compressed section.
    const std::u16string text(4000, u'x');
    QByteArray bytes = PersistTest::writeMain(types, PT::A(5, text.c_str()), nullptr, row.compressed);
    ASSERT_GT(bytes.size(), 40);
    const qsizetype middle = bytes.size() / 2;
    switch (row.damage) {
    case Damage::None:
    case Damage::SecondOfOne:
        break;
    case Damage::CutInTheMiddle:
        bytes.truncate(middle);
        break;
    case Damage::CutBeforeTheLastByte:
        bytes.chop(1);
        break;
    case Damage::FlippedInTheMiddle:
        bytes[middle] = static_cast<char>(bytes[middle] ^ 0x5a);
        break;
    case Damage::WrongMagic:
        bytes[0] = static_cast<char>(bytes[0] ^ 0x5a);
        break;
    }
    Ulv::LoadError error;
    if (row.damage == Damage::SecondOfOne) {
        const auto pair = Ulv::loadMainPair<PT::A, PT::A>(types, bytes);
        ASSERT_FALSE(pair);
        error = pair.error;
    }
    else {
        const Ulv::LoadResult<PT::A> loaded = Ulv::loadMain<PT::A>(types, bytes);
        ASSERT_EQ(bool(loaded), row.damage == Damage::None) << loaded.error.message;
        error = loaded.error;
    }
    EXPECT_EQ(error.brokenStream, row.broken) << error.message;
    const Tqn::Failure failure = error;
    EXPECT_EQ(failure.brokenStream, row.broken);
    EXPECT_EQ(failure.isDamagedFile(), row.damaged) << error.message;
    EXPECT_FALSE(failure.isEmptyFile());
    // The flag travels with the failure through the caller's words.
    EXPECT_EQ(failure.withMessage(QStringLiteral("Cannot read it")).brokenStream, row.broken);
}

// A stream cut short is damaged whether or not the cut fell in its compressed part; a wrong
// magic is another kind of file.
INSTANTIATE_TEST_SUITE_P(Rows, BrokenStreams,
    ::testing::Values(BrokenRow { "Whole", true, Damage::None, false, false },
        BrokenRow { "CutInTheMiddle", true, Damage::CutInTheMiddle, true, true },
        BrokenRow { "CutBeforeTheLastByte", true, Damage::CutBeforeTheLastByte, true, true },
        BrokenRow { "FlippedInTheMiddle", true, Damage::FlippedInTheMiddle, true, true },
        BrokenRow { "WrongMagic", true, Damage::WrongMagic, false, false },
        BrokenRow { "PlainCutInTheMiddle", false, Damage::CutInTheMiddle, false, true },
        BrokenRow { "SecondObjectOfAStreamOfOne", true, Damage::SecondOfOne, false, true }),
    [](const ::testing::TestParamInfo<BrokenRow>& row) { return std::string(row.param.name); });

struct DamagedTextRow {
    const char* name;
    const char* reason;
    bool damaged;
};

class DamagedTexts : public ::testing::TestWithParam<DamagedTextRow> { };

// What the reason log was handed, one "words|reason" a call.
QStringList& loggedReasons()
{
    static QStringList logged;
    return logged;
}

// The XML archive's inflate failure is a std::bad_alloc whose text is "bad allocation": alone,
// or at the end of a reader that tried another form first, it says the file is damaged; the
// shop reads that line under the caller's words, and the reader's own text goes to the log.
TEST_P(DamagedTexts, GiveTheShopsLineAndTheReadersTextToTheLog)
{
    const DamagedTextRow& row = GetParam();
    const Tqn::Failure failure { QString::fromUtf8(row.reason) };
    EXPECT_EQ(failure.isDamagedFile(), row.damaged);
    const QString words = QStringLiteral("Cannot open file 'a.dvnx'.");
    const QString reason = QString::fromUtf8(row.reason);
    loggedReasons().clear();
    Tqn::setReasonLog(
        [](const QString& said, const QString& why) { loggedReasons() << said + QLatin1Char('|') + why; });
    EXPECT_EQ(failure.under(words).message,
        row.damaged ? words + QStringLiteral("\nThe file is damaged or incomplete.")
                    : words + QStringLiteral("\n") + reason);
    EXPECT_EQ(failure.under(words, Tqn::ReasonGap::BlankLine).message,
        row.damaged ? words + QStringLiteral("\nThe file is damaged or incomplete.")
                    : words + QStringLiteral("\n\n") + reason);
    Tqn::setReasonLog(nullptr);
    const QStringList logged = row.damaged
        ? QStringList { words + QLatin1Char('|') + reason, words + QLatin1Char('|') + reason }
        : QStringList();
    EXPECT_EQ(loggedReasons(), logged);
}

INSTANTIATE_TEST_SUITE_P(Rows, DamagedTexts,
    ::testing::Values(DamagedTextRow { "ArchiveAlone", "bad allocation", true },
        DamagedTextRow { "AfterTheOtherForm",
            "StreamCorruptedException: PersistentReader: Wrong Magic; as an older document: bad allocation", true },
        DamagedTextRow { "AsTheWriterDescribesIt", "bad_alloc: bad allocation", true },
        DamagedTextRow { "ArchiveTooShort", "empty archive", true },
        DamagedTextRow {
            "DrawingOfNeitherForm", "StreamClosedException: Premature End; as an older document: empty archive", true },
        DamagedTextRow { "MemoryRunningOut", "std::bad_alloc", false },
        DamagedTextRow { "OnlyLikeIt", "bad allocation of slabs", false },
        DamagedTextRow { "MalformedXml", "malformed quote/items (expected elem)", false }),
    [](const ::testing::TestParamInfo<DamagedTextRow>& row) { return std::string(row.param.name); });

struct ShortStreamRow {
    const char* name;
    int bytes; // the first bytes of a whole stream
    const char* line; // what the shop reads below the caller's words
};

class ShortStreams : public ::testing::TestWithParam<ShortStreamRow> { };

// What an interrupted copy onto a share leaves: nothing at all, or the first few bytes. The shop
// reads that the file is empty, or damaged, never the reader's exception; the reader's text goes
// to the log.
TEST_P(ShortStreams, SayTheFileIsEmptyOrDamaged)
{
    const ShortStreamRow& row = GetParam();
    PT::TestTypes types;
    const QByteArray whole = PersistTest::writeMain(types, PT::A(5, u"text"), nullptr, true);
    ASSERT_GT(whole.size(), row.bytes);
    const Ulv::LoadResult<PT::A> loaded = Ulv::loadMain<PT::A>(types, whole.left(row.bytes));
    ASSERT_FALSE(loaded);
    const Tqn::Failure failure = loaded.error;
    EXPECT_TRUE(failure.isDamagedFile()) << loaded.error.message;
    EXPECT_EQ(failure.isEmptyFile(), row.bytes == 0) << loaded.error.message << " at " << loaded.error.offset;
    loggedReasons().clear();
    Tqn::setReasonLog(
        [](const QString& said, const QString& why) { loggedReasons() << said + QLatin1Char('|') + why; });
    const QString words = QStringLiteral("Cannot open file 'a.tqn8'.");
    // A reader's own words around the persistence text keep its place.
    const Tqn::Failure worded = failure.withMessage(
        QStringLiteral("The measurement cannot be read: ") + QString::fromStdString(loaded.error.message));
    EXPECT_EQ(failure.under(words).message, words + QLatin1Char('\n') + QString::fromUtf8(row.line));
    EXPECT_EQ(worded.under(words).message, words + QLatin1Char('\n') + QString::fromUtf8(row.line));
    Tqn::setReasonLog(nullptr);
    EXPECT_EQ(loggedReasons().size(), 2);
}

INSTANTIATE_TEST_SUITE_P(Rows, ShortStreams,
    ::testing::Values(ShortStreamRow { "NoBytes", 0, "The file is empty (0 bytes)." },
        ShortStreamRow { "OneByte", 1, "The file is damaged or incomplete." },
        ShortStreamRow { "ThreeBytes", 3, "The file is damaged or incomplete." },
        ShortStreamRow { "TheHeader", 8, "The file is damaged or incomplete." }),
    [](const ::testing::TestParamInfo<ShortStreamRow>& row) { return std::string(row.param.name); });

// The reader says that its stream ended before its object did: the caller's own words in place
// of the reader's text keep the file damaged.
TEST(ShortStreams, EndedEarlyWhateverTheCallerSays)
{
    PT::TestTypes types;
    const QByteArray whole = PersistTest::writeMain(types, PT::A(5, u"text"), nullptr, false);
    const Ulv::LoadResult<PT::A> loaded = Ulv::loadMain<PT::A>(types, whole.left(whole.size() / 2));
    ASSERT_FALSE(loaded);
    EXPECT_TRUE(loaded.error.endedEarly) << loaded.error.message;
    EXPECT_FALSE(loaded.error.brokenStream);
    const Tqn::Failure worded = Tqn::Failure(loaded.error).withMessage(QStringLiteral("The quote cannot be read."));
    EXPECT_TRUE(worded.isDamagedFile());
    EXPECT_EQ(worded.under(QStringLiteral("Cannot open file 'a.dvq'.")).message,
        QStringLiteral("Cannot open file 'a.dvq'.\nThe file is damaged or incomplete."));
    // A whole stream and one of another kind end as they should.
    EXPECT_FALSE(Ulv::loadMain<PT::A>(types, QByteArray("not a stream at all")).error.endedEarly);
}

// The source is what is empty, not what is left of it: a reader that stands past a header with
// nothing after it read a file cut short (damaged), never an empty one; a file of no bytes is.
TEST(ShortStreams, PastAHeaderIsDamagedNotEmpty)
{
    PT::TestTypes types;
    const QByteArray header("HEAD");
    Tqn::ByteArrayReader bytes(header);
    char skipped[4];
    ASSERT_EQ(bytes.read(skipped, 4), 4);
    const Ulv::LoadResult<PT::A> fromBytes = Ulv::loadMain<PT::A>(types, bytes);
    ASSERT_FALSE(fromBytes);
    EXPECT_FALSE(Tqn::Failure(fromBytes.error).isEmptyFile()) << fromBytes.error.message;
    EXPECT_TRUE(Tqn::Failure(fromBytes.error).isDamagedFile()) << fromBytes.error.message;

    TqnTest::TempDir dir;
    const auto headed = dir.file("headed.bin");
    TqnTest::writeFileBytes(headed, header.constData(), static_cast<size_t>(header.size()));
    std::FILE* handle = std::fopen(headed.c_str(), "rb");
    ASSERT_NE(handle, nullptr);
    ASSERT_EQ(std::fread(skipped, 1, 4, handle), 4u);
    Ulv::StdioReader file(handle, true);
    const Ulv::LoadResult<PT::A> fromFile = Ulv::loadMain<PT::A>(types, file);
    ASSERT_FALSE(fromFile);
    EXPECT_FALSE(Tqn::Failure(fromFile.error).isEmptyFile()) << fromFile.error.message;

    const auto empty = dir.file("empty.bin");
    TqnTest::writeFileBytes(empty, "", 0);
    const Ulv::LoadResult<PT::A> emptyFile = Ulv::loadMainFile<PT::A>(types, QString::fromStdString(empty.string()));
    ASSERT_FALSE(emptyFile);
    EXPECT_TRUE(Tqn::Failure(emptyFile.error).isEmptyFile()) << emptyFile.error.message;
}

TEST(Result, WrongMainClassConvertsWithoutAnOffset)
{
    Ulv::LoadError error;
    Ulv::detail::wrongMainClass(error);
    const Tqn::Failure failure = error;
    EXPECT_EQ(failure.message, QStringLiteral("ClassCastException: the main object is of another class"));
    EXPECT_EQ(failure.offset, -1);
}

} // namespace result_test
} // namespace
