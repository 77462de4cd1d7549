#include "base/files/FileTypes.h"
#include "workshop/core/DisplayConstants.h"
#include "workshop/core/FileReaders.h"
#include "workshop/core/PublishIds.h"

#include "testsupport/TestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace {
namespace constants_test {

namespace fs = std::filesystem;

std::string readText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A key's text may stand only in the keys header; a translated display text that happens to
// read the same ("Quote" as a window title) is not a key.
TEST(SettingsKeys, NoKeyLiteralOutsideTheKeysHeader)
{
    const fs::path root = TqnTest::sourceRoot();
    const std::string keysText = readText(root / "workshop/core/Keys.h");
    std::set<std::string> keys;
    const std::regex keyPattern(R"re(inline constexpr char k\w+\[\] = "([^"]+)";)re");
    for (auto it = std::sregex_iterator(keysText.begin(), keysText.end(), keyPattern); it != std::sregex_iterator();
         ++it)
        keys.insert((*it)[1].str());
    ASSERT_GT(keys.size(), 150u);

    std::vector<std::string> offences;
    for (const char* folder : { "workshop/core", "workshop/shell", "programs" }) {
        if (!fs::exists(root / folder))
            continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            const fs::path& path = entry.path();
            const std::string ext = path.extension().string();
            if ((ext != ".cpp" && ext != ".h") || path.filename() == "Keys.h"
                || path.string().find("/tests/") != std::string::npos)
                continue;
            const std::string text = std::regex_replace(readText(path), std::regex("//[^\n]*"), "");
            for (const std::string& key : keys) {
                const std::string literal = "\"" + key + "\"";
                for (size_t at = text.find(literal); at != std::string::npos; at = text.find(literal, at + 1)) {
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

void PrintTo(const KindRow& row, std::ostream* os)
{
    *os << row.name;
}

class FileKindOfName : public testing::TestWithParam<KindRow> { };

TEST_P(FileKindOfName, ComparesTheSuffixIgnoringCase)
{
    EXPECT_EQ(Tqn::fileKindOfName(QString::fromUtf8(GetParam().fileName)), GetParam().kind);
}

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
        EXPECT_TRUE(suffixes.insert(type.suffix.toString().toLower().toStdString()).second);
        EXPECT_EQ(Tqn::fileTypeOfKind(type.kind), &type);
        EXPECT_FALSE(Tqn::fileTypeDisplayName(type.kind).isEmpty());
    }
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
    for (const Host::PublishOutput& output : Host::publishOutputs()) {
        const QString id = QString::fromLatin1(output.id);
        if (!id.contains(QLatin1Char('/'))) {
            group = id;
            ++groups;
            continue;
        }
        EXPECT_EQ(Host::publishGroupOf(id), group) << output.id;
        EXPECT_TRUE(output.suffix.startsWith(QLatin1Char('.'))) << output.id;
        EXPECT_EQ(Host::findPublishOutput(id), &output);
    }
    EXPECT_EQ(groups, 8);
    ASSERT_NE(Host::findPublishOutput(u"DVQ/PDF"), nullptr);
    EXPECT_EQ(Host::findPublishOutput(u"DVQ/PDF")->suffix, u".pdf");
    EXPECT_EQ(Host::findPublishOutput(u"DVQ/DOCX"), nullptr);
}

TEST(PublishIds, ImageListsDiffer)
{
    EXPECT_EQ(Host::explorerImageSuffixes(),
        (QStringList { QStringLiteral(".jpg"), QStringLiteral(".jpeg"), QStringLiteral(".png") }));
    EXPECT_TRUE(Host::slabImageSuffixes().contains(QStringLiteral(".gif")));
    EXPECT_FALSE(Host::explorerImageSuffixes().contains(QStringLiteral(".gif")));
    Host::setPublishableImageSuffixes(Host::explorerImageSuffixes());
    EXPECT_EQ(Host::publishableImageSuffixes(), Host::explorerImageSuffixes());
    Host::setPublishableImageSuffixes({});
}

TEST(FileReaders, LookedUpBySuffixIgnoringCase)
{
    Host::clearFileReaders();
    EXPECT_FALSE(Host::fileReaderFor(u"a.dxf"));
    Host::registerFileReader(
        u".dxf", [](const QString&) { return Tqn::Result<Host::FileDetails>(Tqn::Failure(QStringLiteral("unread"))); });
    Host::registerFileReader(u".tqnp", [](const QString&) {
        return Tqn::Result<Host::FileDetails>(Host::FileDetails { QByteArray("p"), {} });
    });
    Host::registerFileReader(u".tqnprj", [](const QString&) {
        return Tqn::Result<Host::FileDetails>(Host::FileDetails { QByteArray("zip"), {} });
    });
    EXPECT_TRUE(Host::fileReaderFor(u"r/p/KITCHEN.DXF"));
    EXPECT_EQ(Host::fileReaderFor(u"a.TQNPRJ")(QString())->properties, QByteArray("zip"));
    EXPECT_EQ(Host::fileReaderFor(u"a.tqnp")(QString())->properties, QByteArray("p"));
    EXPECT_FALSE(Host::fileReaderFor(u"a.pdf"));
    Host::clearFileReaders();
}

TEST(EventTypes, RegisteredOnceAndDistinct)
{
    Host::registerEventTypes();
    std::set<int> types;
    for (int kind = 0; kind < Host::kEventKindCount; ++kind) {
        const int type = Host::eventType(Host::EventKind(kind));
        EXPECT_GE(type, QEvent::User);
        types.insert(type);
    }
    EXPECT_EQ(types.size(), size_t(Host::kEventKindCount));
    const int first = Host::eventType(Host::EventKind::PathsChanged);
    Host::registerEventTypes();
    EXPECT_EQ(Host::eventType(Host::EventKind::PathsChanged), first);
}

TEST(DateFormats, FollowThePreference)
{
    EXPECT_STREQ(Host::dateFormatText(true), "dd-MM-yyyy");
    EXPECT_STREQ(Host::dateFormatText(false), "MM/dd/yyyy");
    TQN_EXPECT_NEAR(Host::kFrontArrowRatio, std::sqrt(3.0), 1e-15);
}

} // namespace constants_test
} // namespace
