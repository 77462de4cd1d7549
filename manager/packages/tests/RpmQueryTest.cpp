// The reader of the rpm program's package records and the restart command of the settings.

#include "packages/RpmQuery.h"
#include "packages/PackageManager.h"

#include <gtest/gtest.h>

#include <QtCore/QSettings>

#include <array>

namespace {
namespace rpm_query_test {

using namespace UlvRpm;

// Builds raw query output from rows of \x1f separated fields and checks which packages, or which
// error, parseRpmQuery makes of it. line() joins the fields of one row and header() uses it for
// the nine-field H row, so a test gives the counts first and then the rows they promise. The first
// field must not be empty, because the separator is left out while the row is still empty; later
// empty fields keep theirs, so R, x, empty, 0 has two separators in a row. The last test reads the
// restart command from QSettings instead.
QByteArray line(std::initializer_list<const char*> fields)
{
    QByteArray out;
    for (const char* f : fields) {
        if (!out.isEmpty())
            out += '\x1f';
        out += f;
    }
    return out + '\n';
}

// A header line: name, version, group and the counts of provides, requires, conflicts,
// obsoletes and files, as rpm prints them ("(none)" for an array the package does not hold).
QByteArray header(const char* name, const char* version, const char* group,
    std::array<const char*, 5> counts = { "(none)", "(none)", "(none)", "(none)", "(none)" })
{
    return line({ "H", name, version, group, counts[0], counts[1], counts[2], counts[3], counts[4] });
}

TEST(RpmQuery, ReadsPackagesWithTheirCapabilitiesAndFiles)
{
    // The counts promise 1 provide, 2 requires, 1 conflict, 1 obsolete and 1 file, and the six
    // rows follow in that order. The second header has no rows after it, as its counts are all
    // "(none)".
    const QByteArray output = header("tool", "2.0-1", "TracelonSD/Application", { "1", "2", "1", "1", "1" })
        + line({ "P", "tool", "2.0-1", "8" }) + line({ "R", "libz", "1.2", "12" }) + line({ "R", "rpmlib(X)", "", "0" })
        + line({ "C", "old", "", "0" }) + line({ "O", "legacy", "", "x" }) + line({ "F", "/opt/tool" })
        + header("alpha", "1-1", "");
    const Tqn::Result<PackageList> list = parseRpmQuery(output);
    ASSERT_TRUE(list.ok()) << list.message().toStdString();
    ASSERT_EQ(list->count(), 2);
    // The list is ordered by name, not by output: alpha comes second in the text but takes index
    // 0, which leaves tool at 1.
    const Package& tool = (*list)[1];
    EXPECT_EQ(tool.name(), std::string("tool"));
    EXPECT_EQ(tool.version(), std::string("2.0-1"));
    EXPECT_EQ(tool.group, std::string("TracelonSD/Application"));
    ASSERT_EQ(tool.requirements.count(), 2);
    EXPECT_EQ(tool.requirements[0].flags, 12);
    // The back pointer must name the element inside the list, so it has to hold after tool has
    // taken its place behind alpha.
    EXPECT_EQ(tool.requirements[0].package, &tool);
    EXPECT_EQ(tool.obsoletes[0].flags, 0) << "a flag that is no number counts as none";
    EXPECT_EQ(tool.conflicts[0].name, std::string("old"));
    ASSERT_EQ(tool.files.count(), 1);
    EXPECT_EQ(tool.files[0], u"/opt/tool");
    EXPECT_EQ((*list)[0].name(), std::string("alpha"));
}

struct BadRow {
    // Becomes the end of the test's name, so it must be unique in the table and hold only letters
    // and digits.
    const char* name;
    QByteArray output;
    const char* message;
};

class RpmQueryDamage : public testing::TestWithParam<BadRow> { };

TEST_P(RpmQueryDamage, NamesWhatAndWhere)
{
    const Tqn::Result<PackageList> list = parseRpmQuery(GetParam().output);
    // The whole message is compared, so a changed reason, wording or line number fails the row.
    EXPECT_EQ(list.message().toStdString(), GetParam().message);
}

// What a file name holding a newline and "R\x1f" makes of the files row: the rest is a
// requirement that the package does not have.
const QByteArray kForgedRequirement
    = header("tool", "1-1", "g", { "0", "0", "0", "0", "1" }) + line({ "F", "/opt/a\nR", "forged", "", "0" });

INSTANTIATE_TEST_SUITE_P(Rows, RpmQueryDamage,
    testing::Values(BadRow { "FieldBeforeAnyPackage", line({ "R", "x", "", "0" }),
                        "Unreadable package data (no package), line 1." },
        BadRow { "UnknownField", header("a", "1", "g") + "\n" + line({ "Q", "x" }),
            "Unreadable package data (unknown field), line 3." },
        BadRow { "NewlineInAFileNameMakesARow", kForgedRequirement,
            "Unreadable package data (rows do not match the counts), line 3." },
        BadRow { "NewlineInACapabilityMakesARow",
            header("tool", "1-1", "g", { "1", "0", "0", "0", "0" }) + line({ "P", "tool\nF", "/etc/x", "0" }),
            "Unreadable package data (rows do not match the counts), line 2." },
        BadRow { "SeparatorInAFileName",
            header("tool", "1-1", "g", { "0", "0", "0", "0", "1" }) + line({ "F", "/opt/a", "b" }),
            "Unreadable package data (rows do not match the counts), line 2." },
        BadRow { "FewerRowsThanCounted",
            header("tool", "1-1", "g", { "0", "2", "0", "0", "0" }) + line({ "R", "a", "", "0" }),
            "Unreadable package data (rows do not match the counts), line 2." },
        BadRow { "FewerRowsBeforeTheNextPackage",
            header("tool", "1-1", "g", { "0", "2", "0", "0", "0" }) + line({ "R", "a", "", "0" })
                + header("b", "1", "g"),
            "Unreadable package data (rows do not match the counts), line 3." },
        BadRow { "RowsOutOfOrder",
            header("tool", "1-1", "g", { "1", "1", "0", "0", "0" }) + line({ "R", "a", "", "0" })
                + line({ "P", "tool", "", "0" }),
            "Unreadable package data (rows do not match the counts), line 2." },
        BadRow { "AnEmptyLineAmongTheRows",
            header("tool", "1-1", "g", { "0", "1", "0", "0", "0" }) + "\n" + line({ "R", "a", "", "0" }),
            "Unreadable package data (rows do not match the counts), line 2." },
        BadRow { "HeaderWithoutCounts", line({ "H", "a", "1", "g" }), "Unreadable package data (bad header), line 1." },
        BadRow { "NegativeCount", header("a", "1", "g", { "-1", "0", "0", "0", "0" }),
            "Unreadable package data (bad header), line 1." },
        BadRow { "SeparatorInTheGroup", line({ "H", "a", "1", "g", "x", "0", "0", "0", "0", "0" }),
            "Unreadable package data (bad header), line 1." }),
    [](const testing::TestParamInfo<BadRow>& row) { return row.param.name; });

// Counterpart of kForgedRequirement: header and counts are equal, so the refusal there comes from
// the extra row and not from the header or the file row.
TEST(RpmQuery, RowsThatMatchTheirCountsAreRead)
{
    // The same package without the newline: one file, no requirement.
    const Tqn::Result<PackageList> list
        = parseRpmQuery(header("tool", "1-1", "g", { "0", "0", "0", "0", "1" }) + line({ "F", "/opt/a" }));
    ASSERT_TRUE(list.ok()) << list.message().toStdString();
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ((*list)[0].requirements.count(), 0);
    EXPECT_EQ((*list)[0].files.count(), 1);
}

TEST(RpmQuery, TextsFromThePackageAreEscapedAndBounded)
{
    // The long row is put together by hand. Its last literal is split because a hex escape takes
    // all the hex digits that follow it: \x1f0 in one piece would read the 0 as part of the
    // escape.
    const QByteArray output = header("evil\x1b[2J", "1", "", { "1", "0", "0", "0", "0" }) + "P\x1f"
        + QByteArray(5000, 'p')
        + "\x1f\x1f"
          "0\n";
    const Tqn::Result<PackageList> list = parseRpmQuery(output);
    ASSERT_TRUE(list.ok());
    // The escape byte becomes the four characters \x1B, while the printable "[2J" stays as it is.
    EXPECT_EQ((*list)[0].name(), std::string("evil\\x1B[2J"));
    // 5000 characters are more than kMaxText, so the name is cut to that length and the package is
    // still read.
    EXPECT_EQ((*list)[0].provides[0].name->size(), kMaxText);
    EXPECT_TRUE(parseRpmQuery(QByteArray()).ok());
}

TEST(RestartCommand, IsAProgramWithArgumentsFromTheSettings)
{
    // A value left in the settings would hide the default command, so the key goes first.
    QSettings().remove(QLatin1String(Manager::kRestartCommandKey));
    auto standard = Manager::configuredRebooter();
    EXPECT_EQ(standard->program(), QStringLiteral("/sbin/telinit"));
    EXPECT_EQ(standard->arguments(), (QStringList { "-t", "3", "6" }));
    // The first entry of the list is the program, the rest are its arguments.
    QSettings().setValue(
        QLatin1String(Manager::kRestartCommandKey), QStringList { "/no/such/restart", "now; rm -rf /" });
    auto configured = Manager::configuredRebooter();
    EXPECT_EQ(configured->program(), QStringLiteral("/no/such/restart"));
    // The text stays one argument, split neither at its spaces nor at the semicolon.
    EXPECT_EQ(configured->arguments(), (QStringList { "now; rm -rf /" }));
    EXPECT_FALSE(configured->reboot().ok());
    // The settings outlive the test, so the key is removed again. The checks above are EXPECTs,
    // which let the run get here even when one of them fails.
    QSettings().remove(QLatin1String(Manager::kRestartCommandKey));
}

} // namespace rpm_query_test
} // namespace
