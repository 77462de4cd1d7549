/*
 * Drives a history of whole string snapshots and checks its end states. Most cases are rows of a
 * table: each script runs against a fresh history, and the text, entry count, saved state and undo
 * and redo answers are compared once at the end. The single tests cover what a script can't
 * express: returned references, the change callback, exceptions and edits to all entries. A fresh
 * history already holds one empty, saved entry, so two commits make three entries.
 */
#include "base/SnapshotHistory.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {
namespace snapshot_history_test {

using History = Tqn::SnapshotHistory<std::string>;

// One step of a scripted session: 'c' commits the next letter, 'u' undoes, 'r' redoes,
// 's' marks saved, 'k' checkpoints and appends a letter in place, 'f' is a modify that
// refuses, 'x' resets to "R".
struct Script {
    const char* name;
    const char* steps;
    std::string current;
    size_t entries;
    bool modified;
    bool canUndo;
    bool canRedo;
};

void run(History& h, const char* steps)
{
    // Moves on for 'c' and 'k' alone and isn't wound back by 'u'. In "ccsuc" the commits make "a"
    // and "ab", the undo returns to "a", and the next letter is c, which gives "ac".
    char next = 'a';
    for (const char* s = steps; *s != '\0'; ++s) {
        switch (*s) {
        case 'c':
            h.commit(h.current() + next++);
            break;
        case 'u':
            h.undo();
            break;
        case 'r':
            h.redo();
            break;
        case 's':
            h.markSaved();
            break;
        case 'k':
            // The letter goes through the returned reference into the new entry, not into the one
            // it was copied from.
            h.checkpoint() += next++;
            break;
        case 'f':
            // The text is edited before the refusal, so the "csf" row also proves that the edit is
            // thrown away.
            EXPECT_FALSE(h.modify([](std::string& d) {
                d += "lost";
                return false;
            }));
            break;
        case 'x':
            h.reset("R");
            break;
        default:
            // FAIL() returns from this function only; the calling test still makes its
            // comparisons.
            FAIL() << "unknown step " << *s;
        }
    }
}

class SnapshotHistoryScript : public ::testing::TestWithParam<Script> { };

TEST_P(SnapshotHistoryScript, EndsInTheExpectedState)
{
    const Script& s = GetParam();
    History h;
    run(h, s.steps);
    EXPECT_EQ(h.current(), s.current);
    EXPECT_EQ(h.size(), s.entries);
    EXPECT_EQ(h.isModified(), s.modified);
    EXPECT_EQ(h.canUndo(), s.canUndo);
    EXPECT_EQ(h.canRedo(), s.canRedo);
}

// The saved mark must go when its entry is cut off. In "ccsucuu" index 2 is saved, then undone and
// replaced by a new commit, so no later position may count as saved, even with the same index.
INSTANTIATE_TEST_SUITE_P(Rows, SnapshotHistoryScript,
    ::testing::Values(Script { "FreshUndoRedoDoNothing", "ur", "", 1, false, false, false },
        Script { "CommitCommitUndoUndoIsSavedAgain", "ccuu", "", 3, false, false, true },
        Script { "SavedAtTwoUndoCommitClearsSavedMark", "ccsuc", "ac", 3, true, true, false },
        Script { "SavedAtTwoUndoCommitStaysModifiedEverywhere", "ccsucuu", "", 3, true, false, true },
        Script { "SavedAtOneUndoCommitDropsSaved", "csuc", "b", 2, true, true, false },
        Script { "SavedAtOneTwoCommitsTwoUndosNotModified", "csccuu", "a", 4, false, true, true },
        Script { "SavedAtOneRedoMakesModified", "csccuur", "ab", 4, true, true, true },
        Script { "RefusedModifyChangesNothing", "csf", "a", 2, false, true, false },
        Script { "ResetAfterEdits", "cccux", "R", 1, false, false, false },
        Script { "CheckpointDropsRedoAndSavedAmongThem", "cccsuuk", "ad", 3, true, true, false },
        Script { "CheckpointThenUndoReturnsToCopy", "ckc", "abc", 4, true, true, false }),
    [](const ::testing::TestParamInfo<Script>& row) { return std::string(row.param.name); });

TEST(SnapshotHistory, KeepsEveryEntryWithoutLimit)
{
    History h;
    for (int i = 0; i < 500; ++i)
        h.commit(std::to_string(i));
    EXPECT_EQ(h.size(), 501u);
    EXPECT_EQ(h.currentIndex(), 500u);
}

TEST(SnapshotHistory, CommitAnswersThePreviousEntryAndNotifies)
{
    History h;
    int calls = 0;
    h.changed = [&] { ++calls; };
    h.commit("one");
    const std::string& previous = h.commit("two");
    EXPECT_EQ(previous, "one");
    EXPECT_EQ(h.previous(), "one");
    EXPECT_TRUE(h.undo());
    EXPECT_FALSE(h.modify([](std::string&) { return false; }));
    // Two commits and one undo make three calls; the refused modify adds none.
    EXPECT_EQ(calls, 3);
}

TEST(SnapshotHistory, ThrowingModifyLeavesTheHistory)
{
    History h;
    h.commit("a");
    int calls = 0;
    h.changed = [&] { ++calls; };
    EXPECT_THROW((void)h.modify([](std::string& d) -> bool {
        d = "changed";
        throw std::runtime_error("refused");
    }),
        std::runtime_error);
    EXPECT_EQ(h.current(), "a");
    EXPECT_EQ(h.size(), 2u);
    EXPECT_EQ(calls, 0);
    // An empty function throws when called, and this too must leave no extra entry.
    EXPECT_THROW((void)h.modify(std::function<bool(std::string&)>()), std::bad_function_call);
    EXPECT_EQ(h.size(), 2u);
}

// A fact about every entry: each takes it, the cursor and the saved mark stay; a change that
// touches no entry is not announced.
TEST(SnapshotHistory, AmendAllChangesEveryEntryInPlace)
{
    History h;
    h.reset("a/x");
    h.commit("a/x b");
    h.commit("a/x b c");
    h.markSaved();
    h.undo();
    int calls = 0;
    h.changed = [&] { ++calls; };
    const auto rename = [](std::string& d) {
        const size_t at = d.find("a/");
        if (at == std::string::npos)
            return false;
        d.replace(at, 2, "z/");
        return true;
    };
    EXPECT_TRUE(h.amendAll(rename));
    EXPECT_EQ(h.documents(), (std::vector<std::string> { "z/x", "z/x b", "z/x b c" }));
    EXPECT_EQ(h.currentIndex(), 1u);
    EXPECT_EQ(h.savedIndex(), 2u);
    EXPECT_EQ(calls, 1);
    // No entry contains "a/" after the first pass, so every call refuses and nothing is announced.
    EXPECT_FALSE(h.amendAll(rename));
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(h.redo());
    EXPECT_EQ(h.current(), "z/x b c");
    EXPECT_FALSE(h.isModified());
}

} // namespace snapshot_history_test
} // namespace
