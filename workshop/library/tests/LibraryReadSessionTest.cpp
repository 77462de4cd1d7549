// Look-ups with and without a read session: the plain look-up sees what other connections
// commit, a session serves rows from one read and still sees this connection's own writes
// and their rollbacks.

#include "LibraryTestSupport.h"

#include "widgets/db/SqlConnection.h"
#include "workshop/library/LibrarySql.h"

#include <sqlite3.h>

#include <string>
#include <vector>

namespace {
namespace library_read_session_test {

using namespace LibraryModule;
using LibraryTest::named;
using LibraryTest::qpath;
using LibraryTest::sqlite3;

// Runs look-ups on a two-row materials table while rows change through the same connection or
// through the sqlite3 tool. A LibraryReadSession turns the row cache on for its scope and keeps
// other connections from committing; leaving the scope without commit rolls its writes back.
// Because of that, several tests put the session in an inner block and check the file or the cache
// after it. The last test makes the session's own SELECT fail and expects look-ups to go on row by
// row.
class LibraryReadSessions : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = std::make_unique<LibraryDatabase>(qpath(file), 0);
        a = db->materials().insertItem(named(QStringLiteral("a")));
        b = db->materials().insertItem(named(QStringLiteral("b")));
        // Later tests build on this numbering: the next insert must get item 3, and item 99 must
        // not exist.
        ASSERT_EQ(b.item, 2);
    }

    // A write by the sqlite3 tool, another connection; its exit code.
    int otherConnectionWrites(const std::string& statement)
    {
        // Callers compare with 0: a write that the library's lock keeps out shows up as a nonzero
        // code, not as an exception.
        return TqnTest::runChecker({ "sqlite3", file.string(), statement }).exitCode;
    }

    TqnTest::TempDir dir;
    std::filesystem::path file = dir.file("library.db");
    std::unique_ptr<LibraryDatabase> db;
    Tqn::LibraryId a;
    Tqn::LibraryId b;
};

TEST_F(LibraryReadSessions, PlainLookUpSeesOtherConnectionsCommits)
{
    EXPECT_EQ(db->itemById(a).name, "a");
    ASSERT_EQ(otherConnectionWrites("UPDATE materials SET _1 = 'renamed'"), 0);
    EXPECT_EQ(db->itemById(a).name, "renamed");
    ASSERT_EQ(otherConnectionWrites("DELETE FROM materials WHERE _1 = 'renamed'"), 0);
    // An id whose row is gone yields a default Material, so callers get an empty value instead of
    // an error.
    EXPECT_EQ(db->itemById(a), Tqn::Material());
}

TEST_F(LibraryReadSessions, SessionServesTheSameItemsAsPlainLookUps)
{
    std::vector<Tqn::Material> plain;
    for (const Tqn::LibraryId& id : db->materials().itemIds({}))
        plain.push_back(db->itemById(id));
    // A row in a second table checks that look-ups of cutouts also work while the session is
    // active.
    const Tqn::LibraryId sink = db->cutouts().insertItem(named(QStringLiteral("sink")));
    {
        LibraryReadSession session(*db);
        ASSERT_TRUE(session.isActive());
        EXPECT_TRUE(db->materials().rowCacheEnabled());
        std::vector<Tqn::Material> served;
        for (const Tqn::LibraryId& id : db->materials().itemIds({}))
            served.push_back(db->itemById(id));
        EXPECT_EQ(served, plain);
        EXPECT_EQ(db->cutout(sink).name, "sink");
        EXPECT_EQ(db->itemById(Tqn::LibraryId()), Tqn::Material());
    }
    EXPECT_FALSE(db->materials().rowCacheEnabled());
}

TEST_F(LibraryReadSessions, NoOtherConnectionCommitsDuringASession)
{
    {
        LibraryReadSession session(*db);
        EXPECT_EQ(db->itemById(a).name, "a");
        // The look-up before has made the session read, so the tool's UPDATE must fail here. The
        // same statement succeeds below once the block has ended, which shows that the session was
        // what held it off.
        EXPECT_NE(otherConnectionWrites("UPDATE materials SET _1 = 'late'"), 0);
        EXPECT_EQ(db->itemById(a).name, "a");
    }
    ASSERT_EQ(otherConnectionWrites("UPDATE materials SET _1 = 'late'"), 0);
    LibraryReadSession session(*db);
    EXPECT_EQ(db->itemById(a).name, "late") << "a new session reads the file again";
}

TEST_F(LibraryReadSessions, OwnWritesAndRollbacksDuringASessionAreSeen)
{
    LibraryReadSession outer(*db);
    EXPECT_EQ(db->itemById(a).name, "a");
    const Tqn::LibraryId c = db->materials().insertItem(named(QStringLiteral("c")));
    EXPECT_EQ(db->itemById(c).name, "c");
    // Row a was already served as "a", so this fails if a write leaves the earlier row in the
    // cache.
    ASSERT_TRUE(db->materials().setValue(a.toByteArray(), FieldId::Name, QStringLiteral("changed")));
    EXPECT_EQ(db->itemById(a).name, "changed");
    {
        LibraryReadSession inner(*db);
        // Declared after inner, so it is destroyed first: the uncommitted change is rolled back
        // while the inner session still exists.
        Tqn::SqlTransaction undone(db->connection());
        ASSERT_TRUE(db->materials().setValue(b.toByteArray(), FieldId::Name, QStringLiteral("undone")));
        EXPECT_EQ(db->itemById(b).name, "undone");
    }
    // The look-up inside the block had seen "undone"; a rollback therefore has to discard cached
    // rows just as a write does.
    EXPECT_EQ(db->itemById(b).name, "b");
    EXPECT_TRUE(db->materials().rowCacheEnabled()) << "the outer session goes on";
}

TEST_F(LibraryReadSessions, WritesOfASessionAreKeptOnlyByCommit)
{
    {
        LibraryReadSession session(*db);
        (void)db->itemById(a);
        // Item 3 is handed out here and again after the block, since the rollback takes the first
        // insert away.
        ASSERT_EQ(db->materials().insertItem(named(QStringLiteral("dropped"))).item, 3);
    }
    // Read by the tool, not through db, so only what has been committed to the file counts.
    EXPECT_EQ(sqlite3(file, "SELECT group_concat(_1, ',') FROM materials"), "a,b");
    EXPECT_FALSE(db->materials().rowCacheEnabled());
    LibraryReadSession session(*db);
    (void)db->itemById(a);
    ASSERT_EQ(db->materials().insertItem(named(QStringLiteral("c"))).item, 3);
    EXPECT_TRUE(session.commit());
    EXPECT_FALSE(db->materials().rowCacheEnabled());
    // commit ends the session at once, before its scope does; a second call has nothing left to
    // commit and returns false.
    EXPECT_FALSE(session.commit()) << "ended already";
    EXPECT_EQ(sqlite3(file, "SELECT group_concat(_1, ',') FROM materials"), "a,b,c");
}

TEST_F(LibraryReadSessions, ChangedFieldListIsReadAgain)
{
    LibraryReadSession session(*db);
    // Has the rows read under the old field list first; otherwise the changed list would be picked
    // up by a first read and prove nothing.
    EXPECT_EQ(db->itemById(a).name, "a");
    std::vector<Tqn::PropertyInfo> fields = db->materials().fields();
    Tqn::PropertyInfo extra;
    extra.fieldId = 1000;
    extra.name = "Finish";
    extra.type = Tqn::PropertyType::Text;
    extra.isVisible = true;
    fields.push_back(extra);
    ASSERT_TRUE(db->materials().setFields(fields));
    const Tqn::Material m = db->itemById(a);
    EXPECT_EQ(m.name, "a");
    ASSERT_FALSE(m.properties.empty());
    // The new field was appended last, so it must also be the last property of the item read
    // again.
    EXPECT_EQ(m.properties.back().name, "Finish");
}

// Refuses every statement that counts rows, as a file or build that cannot run the session's
// one SELECT per table would; look-ups of one row never count.
int refuseCounting(void* refused, int action, const char*, const char* name, const char*, const char*)
{
    // SQLite asks the authorizer while it compiles a statement and passes the function's name as
    // the fourth argument. SQLITE_DENY makes that compile fail, so the statement never runs.
    if (action == SQLITE_FUNCTION && name != nullptr && sqlite3_stricmp(name, "count") == 0) {
        ++*static_cast<int*>(refused);
        return SQLITE_DENY;
    }
    return SQLITE_OK;
}

TEST_F(LibraryReadSessions, ASessionWhoseSelectFailsAsksTheFileForEachItem)
{
    // Taken before the authorizer is installed, as the reference for the row-by-row answers.
    const Tqn::Material plainA = db->itemById(a);
    ::sqlite3* handle = LibraryModule::nativeHandle(db->connection());
    ASSERT_NE(handle, nullptr);
    int refused = 0;
    sqlite3_set_authorizer(handle, &refuseCounting, &refused);
    {
        LibraryReadSession session(*db);
        ASSERT_TRUE(session.isActive());
        EXPECT_EQ(db->itemById(a), plainA);
        // Without this check the test would also pass if the session never issued the counting
        // SELECT and the fallback were not reached.
        EXPECT_GT(refused, 0) << "the session's SELECT was not tried";
        EXPECT_EQ(db->itemById(b).name, "b");
        EXPECT_EQ(db->itemById(a).name, "a") << "asked again";
        Tqn::LibraryId missing = b;
        missing.item = 99;
        EXPECT_EQ(db->itemById(missing), Tqn::Material());
    }
    // The connection holds a pointer to the local refused, and db outlives this test body, so the
    // hook has to be removed before the function returns.
    sqlite3_set_authorizer(handle, nullptr, nullptr);
    // Once the SELECT works again, the next session serves from it.
    LibraryReadSession session(*db);
    EXPECT_EQ(db->itemById(b).name, "b");
}

} // namespace library_read_session_test
} // namespace
