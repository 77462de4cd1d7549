/*
 * Pins down the text form of explorer paths: a root is a bare name, a folder ends in a slash and a
 * file has a name after its last slash. Rows of the first table hold a ready call whose result is
 * compared as text, while rows of the second give a kind and raw text to checkExplorerPath. Two
 * plain tests cover the predicates and the walk from a file up to the empty path.
 */
#include "workshop/core/paths/ExplorerPath.h"

#include <QtCore/QVariant>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {
namespace explorer_path_test {

using namespace Workshop;

struct Row {
    const char* name;
    // Held as a callable, so the function under test runs inside the test body and not while the
    // static table is being built.
    std::function<QString()> call;
    const char* expected;
};

// Found by argument-dependent lookup, so a failing row is printed by its name and not as the raw
// bytes gtest shows for a struct it cannot print.
void PrintTo(const Row& row, std::ostream* os)
{
    *os << row.name;
}

class ExplorerPathFunctions : public testing::TestWithParam<Row> { };

TEST_P(ExplorerPathFunctions, GiveTheExpectedText)
{
    // Both sides become std::string, so contents are compared and not pointers. A null and an
    // empty QString both turn into "", so the table does not tell them apart.
    EXPECT_EQ(GetParam().call().toStdString(), std::string(GetParam().expected));
}

QString s(const char* text)
{
    return QString::fromUtf8(text);
}

// joinPath3 stops at the first part that is missing: no root gives nothing, no project gives the
// bare root, and no name gives "r/p/" with the suffix dropped. The base name is cut only at a dot
// after the last slash, so "root/pro.ject/name" keeps "name". pathMiddle drops the root and
// whatever follows the last slash. The temporary from s() lives to the end of its return
// expression, so toString() still runs on existing text.
const Row kRows[] = {
    { "join3_no_root", [] { return joinPath3({}, s("p"), s("n"), s(".x")); }, "" },
    { "join3_root_only_ignores_name", [] { return joinPath3(s("r"), {}, s("n"), s(".x")); }, "r" },
    { "join3_project_ignores_suffix", [] { return joinPath3(s("r"), s("p"), {}, s(".x")); }, "r/p/" },
    { "join3_file", [] { return joinPath3(s("r"), s("p"), s("n"), s(".x")); }, "r/p/n.x" },
    { "base_of_project", [] { return fileBaseName(s("root/project/")); }, "project" },
    { "base_of_file", [] { return fileBaseName(s("root/project/name.ext")); }, "name" },
    { "base_keeps_inner_dots", [] { return fileBaseName(s("root/project/a.b.ext")); }, "a.b" },
    { "base_without_dot", [] { return fileBaseName(s("root/project/name")); }, "name" },
    { "base_dot_before_last_slash", [] { return fileBaseName(s("root/pro.ject/name")); }, "name" },
    { "base_of_root", [] { return fileBaseName(s("root")); }, "root" },
    { "base_of_empty", [] { return fileBaseName({}); }, "" },
    { "suffix_of_file", [] { return fileSuffix(s("r/p/a.b.DXF")); }, ".DXF" },
    { "parent_of_file", [] { return parentFolderPath(s("root/project/name.ext")); }, "root/project/" },
    { "parent_of_sub_folder", [] { return parentFolderPath(s("root/project/sub/")); }, "root/project/" },
    { "parent_of_project", [] { return parentFolderPath(s("root/project/")); }, "root" },
    { "parent_of_root", [] { return parentFolderPath(s("root")); }, "" },
    { "parent_of_empty", [] { return parentFolderPath({}); }, "" },
    { "join_adds_no_separator", [] { return joinPath(s("r/p/"), s("n"), s(".x")); }, "r/p/n.x" },
    { "child_of_open_folder", [] { return childFolderPath(s("root/project"), s("sub")); }, "root/project/sub/" },
    { "child_of_closed_folder", [] { return childFolderPath(s("root/project/"), s("sub")); }, "root/project/sub/" },
    { "middle_of_file", [] { return pathMiddle(s("root/project/name.ext")).toString(); }, "project" },
    { "middle_of_project", [] { return pathMiddle(s("root/project/")).toString(); }, "project" },
    { "middle_of_sub_folder", [] { return pathMiddle(s("root/project/sub/")).toString(); }, "project/sub" },
    { "middle_of_root", [] { return pathMiddle(s("root")).toString(); }, "" },
    { "native_of_project_uses_platform_separator", [] { return toNativePath(s("root/project/")); }, "root/project" },
    { "native_of_root", [] { return toNativePath(s("root")); }, "root" },
    { "variant_text", [] { return explorerPathFromVariant(QVariant(s("r/p/"))); }, "r/p/" },
};

// The row name becomes part of the test name, so it must be unique in its table and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, ExplorerPathFunctions, testing::ValuesIn(kRows),
    [](const auto& row) { return std::string(row.param.name); });

TEST(ExplorerPathPredicates, RootAndFileParts)
{
    // The empty path is not a root: a root needs text, but no slash.
    EXPECT_FALSE(isRootPath({}));
    EXPECT_TRUE(isRootPath(s("root")));
    EXPECT_FALSE(isRootPath(s("root/p/")));
    EXPECT_FALSE(hasFileNamePart(s("root/project/")));
    EXPECT_TRUE(hasFileNamePart(s("root/project/x")));
    // Without a slash the whole text is the root, so it does not count as a file name.
    EXPECT_FALSE(hasFileNamePart(s("root")));
}

TEST(ExplorerPathPredicates, ParentWalksUpToNothing)
{
    QString path = s("root/project/name.ext");
    const char* expected[] = { "root/project/", "root", "" };
    // Each round feeds the last result back in. The second step takes "root/project/" to "root"
    // without its slash, and the third takes the root to nothing, which is where a loop over
    // parents can stop.
    for (const char* step : expected) {
        path = parentFolderPath(path);
        EXPECT_EQ(path.toStdString(), step);
    }
}

struct CheckRow {
    const char* name;
    ExplorerPathKind kind;
    const char* text;
    const char* expected; // empty: refused
};

void PrintTo(const CheckRow& row, std::ostream* os)
{
    *os << row.name;
}

class CheckExplorerPath : public testing::TestWithParam<CheckRow> { };

TEST_P(CheckExplorerPath, AcceptsOrRefuses)
{
    const CheckRow& row = GetParam();
    // An accepted path comes back in its normal form and a refused one as empty text, so a single
    // comparison covers both outcomes.
    EXPECT_EQ(checkExplorerPath(row.kind, QString::fromUtf8(row.text)).toStdString(), std::string(row.expected));
}

constexpr auto R = ExplorerPathKind::Root;
constexpr auto P = ExplorerPathKind::Project;
constexpr auto F = ExplorerPathKind::File;

// A project needs a root and one more part, and gains the closing slash if it lacks one:
// "root\project" comes back as "root/project/". A file needs a folder below the root and a suffix.
// The parts "." and ".." are refused only when they make up a whole part, so "root/v1.2/" passes
// and "root/./" does not.
const CheckRow kCheckRows[] = {
    { "root_plain", R, "Shop", "Shop" },
    { "root_with_slash_refused", R, "Shop/x", "" },
    { "root_dot_refused", R, ".", "" },
    { "root_dot_dot_refused", R, "..", "" },
    { "project_open", P, "root/project", "root/project/" },
    { "project_closed", P, "root/project/", "root/project/" },
    { "project_backslashes", P, "root\\project", "root/project/" },
    { "project_closing_backslash", P, "root\\project\\", "root/project/" },
    { "project_root_only_refused", P, "root/", "" },
    { "project_colon_refused", P, "C:/projects/x/", "" },
    { "project_dot_dot_refused", P, "root/../", "" },
    { "project_dot_dot_inside_refused", P, "root/project/../../etc/", "" },
    { "project_dot_refused", P, "root/./", "" },
    { "project_dots_in_name_kept", P, "root/v1.2/", "root/v1.2/" },
    { "project_tab_refused", P, "root/pro\tject/", "" },
    { "file_accepted", F, "root/project/name.tqn8", "root/project/name.tqn8" },
    { "file_one_level_refused", F, "root/name.tqn8", "" },
    { "file_without_suffix_refused", F, "root/project/name", "" },
    { "file_blank_in_suffix_refused", F, "root/project/name.t q", "" },
    { "file_backslashes_turned", F, "root\\project\\name.dxf", "root/project/name.dxf" },
    { "file_in_dot_dot_refused", F, "root/../name.dxf", "" },
    { "file_climbing_refused", F, "root/project/../../name.dxf", "" },
};

// The prefix may repeat the one used above, because the suite name after it differs.
INSTANTIATE_TEST_SUITE_P(Table, CheckExplorerPath, testing::ValuesIn(kCheckRows),
    [](const auto& row) { return std::string(row.param.name); });

} // namespace explorer_path_test
} // namespace
