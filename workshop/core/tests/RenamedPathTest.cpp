// Where a module's document is once the explorer renamed a file or a folder: the file itself,
// or anything below the folder, moves with it; a neighbour whose name only begins alike stays.

#include "workshop/core/frame/ModuleFrame.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

namespace {
namespace renamed_path_test {

// One row of the table: a document's path, the two ends of the rename and the expected answer. The
// name becomes part of the test's name, so it must be unique and hold only letters, digits or
// underscores.
struct RenameRow {
    const char* name;
    QString path;
    QString from;
    QString to;
    // No value means the rename leaves the document where it is, which is a different answer from
    // an empty path.
    std::optional<QString> moved;
};

// googletest finds this by argument-dependent lookup, so it has to stay in the row's namespace.
// Without it a failure would print the row's raw bytes.
void PrintTo(const RenameRow& row, std::ostream* os)
{
    *os << row.name;
}

class RenamedPath : public testing::TestWithParam<RenameRow> { };

TEST_P(RenamedPath, MovesWhatTheRenameHolds)
{
    const RenameRow& row = GetParam();
    EXPECT_EQ(Workshop::renamedPath(row.path, row.from, row.to), row.moved);
}

// A folder ends in a slash and a file does not. That slash tells "Jobs/kitchen/" from
// "Jobs/kitchen2/top.dvq" and "Jobs/kitchen.dvq", which share only the letters before it. For a
// file below the folder the rest of the path is kept: "site/top.dvq" follows "Jobs/bath/".
INSTANTIATE_TEST_SUITE_P(ModuleFrame, RenamedPath,
    testing::Values(RenameRow { "TheFileItself", QStringLiteral("Jobs/kitchen/top.tqnsketch"),
                        QStringLiteral("Jobs/kitchen/top.tqnsketch"), QStringLiteral("Jobs/kitchen/renamed.tqnsketch"),
                        QStringLiteral("Jobs/kitchen/renamed.tqnsketch") },
        RenameRow { "AnotherFileOfTheProject", QStringLiteral("Jobs/kitchen/top.dvnx"),
            QStringLiteral("Jobs/kitchen/top.tqnsketch"), QStringLiteral("Jobs/kitchen/renamed.tqnsketch"),
            std::nullopt },
        RenameRow { "AFileInTheProject", QStringLiteral("Jobs/kitchen/top.dvq"), QStringLiteral("Jobs/kitchen/"),
            QStringLiteral("Jobs/bath/"), QStringLiteral("Jobs/bath/top.dvq") },
        RenameRow { "AFileInAFolderOfTheProject", QStringLiteral("Jobs/kitchen/site/top.dvq"),
            QStringLiteral("Jobs/kitchen/"), QStringLiteral("Jobs/bath/"), QStringLiteral("Jobs/bath/site/top.dvq") },
        RenameRow { "TheProjectOfANewDocument", QStringLiteral("Jobs/kitchen/"), QStringLiteral("Jobs/kitchen/"),
            QStringLiteral("Jobs/bath/"), QStringLiteral("Jobs/bath/") },
        RenameRow { "AProjectNamedAlike", QStringLiteral("Jobs/kitchen2/top.dvq"), QStringLiteral("Jobs/kitchen/"),
            QStringLiteral("Jobs/bath/"), std::nullopt },
        RenameRow { "AFileNamedLikeTheProject", QStringLiteral("Jobs/kitchen.dvq"), QStringLiteral("Jobs/kitchen/"),
            QStringLiteral("Jobs/bath/"), std::nullopt },
        RenameRow {
            "NoDocument", QString(), QStringLiteral("Jobs/kitchen/"), QStringLiteral("Jobs/bath/"), std::nullopt }),
    [](const testing::TestParamInfo<RenameRow>& row) { return std::string(row.param.name); });

} // namespace renamed_path_test
} // namespace
