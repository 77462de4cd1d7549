/*
 * Holds the program's constants and lookup tables to their rules. The settings key tests read the
 * source tree as text: keysHeaders finds the headers, keyDefinitions extracts the keys, and the
 * tests look for duplicates and for key literals elsewhere. The other tests call the tables for
 * file types, file names, publish outputs, file readers, event types and date formats. Readers and
 * publishable image suffixes are state shared by the whole process, so the tests that set them
 * also reset them.
 */
#include "base/files/FileTypes.h"
#include "workshop/core/display/DisplayConstants.h"
#include "workshop/core/files/FileReaders.h"
#include "workshop/core/files/PublishIds.h"

#include "testsupport/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace {
namespace constants_test {

namespace fs = std::filesystem;

// Reads in binary so that line ends arrive unchanged. A file that cannot be opened gives an empty
// text and not an error, which is why the tests below check that enough headers and keys were
// found.
std::string readText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Told by the path below the source root, which may itself lie in a folder named tests.
bool inTestsFolder(const fs::path& relative)
{
    return relative.string().find("/tests/") != std::string::npos;
}

bool isKeysHeader(const fs::path& relative)
{
    return relative.filename().string().ends_with("Keys.h") && !inTestsFolder(relative);
}

// Every keys header of one program, below the source root: those of its folder, and the field
// application's keys in common/, which the workshop writes into the field application's store.
std::vector<fs::path> keysHeaders(const fs::path& root, const char* program)
{
    std::vector<fs::path> headers;
    // Iterating over a folder that does not exist would throw; a missing program simply has no
    // headers.
    if (!fs::exists(root / program))
        return headers;
    for (const auto& entry : fs::recursive_directory_iterator(root / program))
        if (entry.is_regular_file() && isKeysHeader(fs::relative(entry.path(), root)))
            headers.push_back(fs::relative(entry.path(), root));
    // Lies outside the program's folder, so the scan above cannot find it and it is added by name.
    const fs::path fieldApplicationKeys("common/base/text/FieldAppKeys.h");
    if (std::string(program) == "field" && fs::exists(root / fieldApplicationKeys))
        headers.push_back(fieldApplicationKeys);
    // Directory iteration has no defined order; sorting keeps the failure messages the same from
    // run to run.
    std::sort(headers.begin(), headers.end());
    return headers;
}

// The texts a program's keys headers define, each with the headers and names that define it.
std::map<std::string, std::vector<std::string>> keyDefinitions(const fs::path& root, const char* program)
{
    std::map<std::string, std::vector<std::string>> definitions;
    // Group 1 is the constant's name, group 2 its text: inline constexpr char kFoo[] = "Foo";
    // files kFoo under "Foo". The spacing must match exactly. A constant that refers to another
    // one has no quoted text, so it does not count as a second definition.
    const std::regex keyPattern(R"re(inline constexpr char (k\w+)\[\] = "([^"]+)";)re");
    for (const fs::path& header : keysHeaders(root, program)) {
        // Kept in a variable because the regex iterator points into the string while the loop
        // runs.
        const std::string text = readText(root / header);
        for (auto it = std::sregex_iterator(text.begin(), text.end(), keyPattern); it != std::sregex_iterator(); ++it)
            definitions[(*it)[2].str()].push_back(header.string() + ": " + (*it)[1].str());
    }
    return definitions;
}

// Each program has its own settings store, so a text is a key once per program: defined twice,
// in one keys header or in two, the two names would have to be kept in step by hand. A second
// name for the same key refers to the first one.
TEST(SettingsKeys, EachTextDefinedOnceInTheKeysHeaders)
{
    const fs::path root = TqnTest::sourceRoot();
    const std::vector<fs::path> headers = keysHeaders(root, "workshop");
    // Without these checks a wrong source root would find no headers, hence no duplicates, and the
    // test would pass without having looked at anything.
    EXPECT_TRUE(std::find(headers.begin(), headers.end(), fs::path("workshop/core/settings/Keys.h")) != headers.end())
        << testing::PrintToString(headers);
    EXPECT_GT(headers.size(), 1u);
    const std::vector<fs::path> field = keysHeaders(root, "field");
    EXPECT_TRUE(std::find(field.begin(), field.end(), fs::path("common/base/text/FieldAppKeys.h")) != field.end())
        << testing::PrintToString(field);
    for (const char* program : { "workshop", "field" }) {
        std::vector<std::string> twice;
        // A text with two entries was defined twice, be it in one header or in two; the message
        // lists each header and name.
        for (const auto& [text, where] : keyDefinitions(root, program))
            if (where.size() > 1)
                twice.push_back("\"" + text + "\" in " + testing::PrintToString(where));
        EXPECT_TRUE(twice.empty()) << program << ": " << testing::PrintToString(twice);
    }
}

// A key's text may stand only in a keys header; a translated display text that happens to
// read the same ("Quote" as a window title) is not a key.
TEST(SettingsKeys, NoKeyLiteralOutsideTheKeysHeader)
{
    const fs::path root = TqnTest::sourceRoot();
    std::set<std::string> keys;
    for (const auto& [text, where] : keyDefinitions(root, "workshop"))
        keys.insert(text);
    // Guards the scan below: with few or no keys extracted, for instance after a change in how
    // they are declared, it would find nothing and pass.
    ASSERT_GT(keys.size(), 150u);

    std::vector<std::string> offences;
    for (const char* folder : { "workshop/core", "workshop/shell", "programs" }) {
        if (!fs::exists(root / folder))
            continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            const fs::path& path = entry.path();
            const fs::path relative = fs::relative(path, root);
            const std::string ext = path.extension().string();
            if ((ext != ".cpp" && ext != ".h") || isKeysHeader(relative) || inTestsFolder(relative))
                continue;
            // Line comments are removed first, so a key quoted in one is no offence.
            const std::string text = std::regex_replace(readText(path), std::regex("//[^\n]*"), "");
            for (const std::string& key : keys) {
                // The quotes belong to the search text, so the key "Name" is not found inside
                // "FileName".
                const std::string literal = "\"" + key + "\"";
                // The search goes on one character after each hit, so a translated use does not
                // hide a plain one further down.
                for (size_t at = text.find(literal); at != std::string::npos; at = text.find(literal, at + 1)) {
                    // Takes up to 40 characters before the literal: at position 100 those from 60
                    // on, at position 10 just the first 10. A translation call within that stretch
                    // marks the literal as display text; "NOOP(" covers both QT_TR_NOOP and
                    // QT_TRANSLATE_NOOP.
                    const std::string before = text.substr(at > 40 ? at - 40 : 0, at > 40 ? 40 : at);
                    if (before.find("tr(") != std::string::npos || before.find("NOOP(") != std::string::npos
                        || before.find("translate(") != std::string::npos)
                        continue;
                    offences.push_back(path.filename().string() + ": " + literal);
                }
            }
        }
    }
    EXPECT_TRUE(offences.empty()) << testing::PrintToString(offences);
}

struct KindRow {
    const char* name;
    const char* fileName;
    Tqn::FileKind kind;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of KindRow;
// without it a failure would print the row as raw bytes.
void PrintTo(const KindRow& row, std::ostream* os)
{
    *os << row.name;
}

class FileKindOfName : public testing::TestWithParam<KindRow> { };

TEST_P(FileKindOfName, ComparesTheSuffixIgnoringCase)
{
    EXPECT_EQ(Tqn::fileKindOfName(QString::fromUtf8(GetParam().fileName)), GetParam().kind);
}

// ".tqnp" is the beginning of ".tqnprj", so these two rows prove that the whole suffix is
// compared. "tqn8" has no dot and therefore no suffix.
const KindRow kKindRows[] = {
    { "measurement", "r/p/a.tqn8", Tqn::FileKind::Measurement },
    { "measurement_capitals", "A.TQN8", Tqn::FileKind::Measurement },
    { "dxf_capitals", "KITCHEN.DXF", Tqn::FileKind::Dxf },
    { "nesting_mixed_case", "x.DvNx", Tqn::FileKind::Nesting },
    { "project_not_zipped_project", "a.tqnp", Tqn::FileKind::Project },
    { "zipped_project", "a.tqnprj", Tqn::FileKind::ZippedProject },
    { "note_camel_case", "a.TQNNOTE", Tqn::FileKind::Note },
    { "unknown", "a.docx", Tqn::FileKind::Unknown },
    { "suffix_alone_without_dot", "tqn8", Tqn::FileKind::Unknown },
    { "empty", "", Tqn::FileKind::Unknown },
};

INSTANTIATE_TEST_SUITE_P(
    Table, FileKindOfName, testing::ValuesIn(kKindRows), [](const auto& row) { return std::string(row.param.name); });

TEST(FileTypes, EveryKindOnceWithADistinctSuffix)
{
    std::set<std::string> suffixes;
    for (const Tqn::FileType& type : Tqn::fileTypes()) {
        // insert reports false for a text already in the set; lower case makes suffixes that
        // differ in case alone count as the same.
        EXPECT_TRUE(suffixes.insert(type.suffix.toString().toLower().toStdString()).second);
        // Compares addresses: looking up the kind must lead back to this very entry, so a kind
        // listed twice fails for at least one of its entries.
        EXPECT_EQ(Tqn::fileTypeOfKind(type.kind), &type);
        EXPECT_FALSE(Tqn::fileTypeDisplayName(type.kind).isEmpty());
    }
    // The number of kinds, to be changed together with the table.
    EXPECT_EQ(suffixes.size(), 24u);
}

struct NameRow {
    const char* name;
    const char16_t* text;
    bool valid;
};

void PrintTo(const NameRow& row, std::ostream* os)
{
    *os << row.name;
}

class FileNameRule : public testing::TestWithParam<NameRow> { };

TEST_P(FileNameRule, RefusesWhatNoFileNameMayHold)
{
    EXPECT_EQ(Tqn::isValidFileName(QStringView(GetParam().text)), GetParam().valid);
}

// The names "." and ".." are refused as a whole, while "..." is an ordinary name. Tab, newline and
// 0x7f stand for the control characters.
const NameRow kNameRows[] = {
    { "plain", u"Kitchen 2", true },
    { "hash_and_percent", u"a#b%c", true },
    { "colon", u"a:b", false },
    { "bar", u"a|b", false },
    { "slash", u"a/b", false },
    { "backslash", u"a\\b", false },
    { "quote", u"a\"b", false },
    { "tab", u"a\tb", false },
    { "newline", u"a\nb", false },
    { "delete_char", u"a\x7f", false },
    { "dot", u".", false },
    { "dot_dot", u"..", false },
    { "three_dots_allowed", u"...", true },
    { "empty", u"", false },
};

INSTANTIATE_TEST_SUITE_P(
    Table, FileNameRule, testing::ValuesIn(kNameRows), [](const auto& row) { return std::string(row.param.name); });

TEST(PublishIds, GroupsPrecedeTheirOutputs)
{
    QString group;
    int groups = 0;
    for (const Workshop::PublishOutput& output : Workshop::publishOutputs()) {
        const QString id = QString::fromLatin1(output.id);
        // An id without "/" opens a group, and the outputs after it must name that group until the
        // next one opens. An output placed ahead of its group would be compared with the previous
        // group's id and fail.
        if (!id.contains(QLatin1Char('/'))) {
            group = id;
            ++groups;
            continue;
        }
        EXPECT_EQ(Workshop::publishGroupOf(id), group) << output.id;
        EXPECT_TRUE(output.suffix.startsWith(QLatin1Char('.'))) << output.id;
        EXPECT_EQ(Workshop::findPublishOutput(id), &output);
    }
    EXPECT_EQ(groups, 8);
    // Ends the test on null, because the next line dereferences the result.
    ASSERT_NE(Workshop::findPublishOutput(u"DVQ/PDF"), nullptr);
    EXPECT_EQ(Workshop::findPublishOutput(u"DVQ/PDF")->suffix, u".pdf");
    EXPECT_EQ(Workshop::findPublishOutput(u"DVQ/DOCX"), nullptr);
}

TEST(PublishIds, ImageListsDiffer)
{
    EXPECT_EQ(Workshop::explorerImageSuffixes(),
        (QStringList { QStringLiteral(".jpg"), QStringLiteral(".jpeg"), QStringLiteral(".png") }));
    EXPECT_TRUE(Workshop::slabImageSuffixes().contains(QStringLiteral(".gif")));
    EXPECT_FALSE(Workshop::explorerImageSuffixes().contains(QStringLiteral(".gif")));
    Workshop::setPublishableImageSuffixes(Workshop::explorerImageSuffixes());
    EXPECT_EQ(Workshop::publishableImageSuffixes(), Workshop::explorerImageSuffixes());
    // Empties the list so that this test's choice does not carry over to later tests in the same
    // process.
    Workshop::setPublishableImageSuffixes({});
}

TEST(FileReaders, LookedUpBySuffixIgnoringCase)
{
    // Starts from an empty registry, whatever earlier tests registered, so the lookup that follows
    // must find nothing.
    Workshop::clearFileReaders();
    EXPECT_FALSE(Workshop::fileReaderFor(u"a.dxf"));
    Workshop::registerFileReader(u".dxf",
        [](const QString&) { return Tqn::Result<Workshop::FileDetails>(Tqn::Failure(QStringLiteral("unread"))); });
    // The readers for ".tqnp" and ".tqnprj" return different bytes, so the checks below can tell
    // which one a lookup chose. The ".dxf" reader is looked up but not called, so its failure
    // result has no effect.
    Workshop::registerFileReader(u".tqnp", [](const QString&) {
        return Tqn::Result<Workshop::FileDetails>(Workshop::FileDetails { QByteArray("p"), {}, {} });
    });
    Workshop::registerFileReader(u".tqnprj", [](const QString&) {
        return Tqn::Result<Workshop::FileDetails>(Workshop::FileDetails { QByteArray("zip"), {}, {} });
    });
    EXPECT_TRUE(Workshop::fileReaderFor(u"r/p/KITCHEN.DXF"));
    EXPECT_EQ(Workshop::fileReaderFor(u"a.TQNPRJ")(QString())->properties, QByteArray("zip"));
    EXPECT_EQ(Workshop::fileReaderFor(u"a.tqnp")(QString())->properties, QByteArray("p"));
    EXPECT_FALSE(Workshop::fileReaderFor(u"a.pdf"));
    Workshop::clearFileReaders();
}

TEST(EventTypes, RegisteredOnceAndDistinct)
{
    Workshop::registerEventTypes();
    std::set<int> types;
    for (int kind = 0; kind < Workshop::kEventKindCount; ++kind) {
        const int type = Workshop::eventType(Workshop::EventKind(kind));
        // Qt keeps the numbers below QEvent::User for its own events. Two kinds with the same
        // number would leave the set smaller than kEventKindCount.
        EXPECT_GE(type, QEvent::User);
        types.insert(type);
    }
    EXPECT_EQ(types.size(), size_t(Workshop::kEventKindCount));
    const int first = Workshop::eventType(Workshop::EventKind::PathsChanged);
    // Registering again must keep the numbers, or code that remembered an earlier one would no
    // longer recognise the event.
    Workshop::registerEventTypes();
    EXPECT_EQ(Workshop::eventType(Workshop::EventKind::PathsChanged), first);
}

TEST(DateFormats, FollowThePreference)
{
    EXPECT_STREQ(Workshop::dateFormatText(true), "dd-MM-yyyy");
    EXPECT_STREQ(Workshop::dateFormatText(false), "MM/dd/yyyy");
    // The tolerance leaves room for rounding in the last digits of a double and no more, so a
    // shortened constant such as 1.732 would fail.
    TQN_EXPECT_NEAR(Workshop::kFrontArrowRatio, std::sqrt(3.0), 1e-15);
}

} // namespace constants_test
} // namespace
