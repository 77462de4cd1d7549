// Every picture the code names is built into the programs: ":/images/....png" anywhere, and the
// bare "name.png" that the Draw module looks up under ":/images/". A name without a file shows
// a tile of initials in place of its picture, which nobody notices until a user asks what the
// button does; this executable links every library, so it sees all their resources.

#include "testsupport/TestSupport.h"
#include "widgets/Resources.h"
#include "workshop/widgets/Resources.h"

#include <QtCore/QFile>
#include <QtCore/QString>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {
namespace icon_names_test {

namespace fs = std::filesystem;

struct IconReference {
    std::string name; // below ":/images/"
    std::string where; // the source file, below the root
};

std::string readText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The folders whose code names icons; the Draw module names them by bare file name.
constexpr const char* kCodeFolders[] = { "common", "workshop", "field", "manager", "programs" };
constexpr const char kBareNameFolder[] = "workshop/draw/";

bool isSource(const fs::path& path)
{
    return path.extension() == ".cpp" || path.extension() == ".h";
}

// Tests name files of their own (fixtures, pictures they write), which are no icons.
bool inTestsFolder(const std::string& relative)
{
    return relative.starts_with("tests/") || relative.find("/tests/") != std::string::npos;
}

// The icon names the sources below root name, each with the file that names it. A name built
// at run time (":/images/TextAlign%1%2.png") is left out: its parts are named elsewhere.
std::vector<IconReference> iconReferences(const fs::path& root)
{
    static const std::regex resourcePattern(R"re(":/images/([^"%]+\.(png|svg|gif|ico))")re");
    static const std::regex bareNamePattern(R"re("([A-Za-z0-9_\-]+\.(png|svg|gif))")re");
    std::vector<IconReference> references;
    for (const char* folder : kCodeFolders) {
        if (!fs::exists(root / folder))
            continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            if (!entry.is_regular_file() || !isSource(entry.path()))
                continue;
            const std::string relative = fs::relative(entry.path(), root).generic_string();
            if (inTestsFolder(relative))
                continue;
            const std::string text = readText(entry.path());
            for (auto it = std::sregex_iterator(text.begin(), text.end(), resourcePattern);
                 it != std::sregex_iterator(); ++it)
                references.push_back({ (*it)[1].str(), relative });
            if (!relative.starts_with(kBareNameFolder))
                continue;
            for (auto it = std::sregex_iterator(text.begin(), text.end(), bareNamePattern);
                 it != std::sregex_iterator(); ++it)
                references.push_back({ (*it)[1].str(), relative });
        }
    }
    return references;
}

// "name (file)" for every reference whose picture the resources lack, sorted.
std::vector<std::string> missingIcons(const std::vector<IconReference>& references)
{
    std::set<std::string> missing;
    for (const IconReference& reference : references)
        if (!QFile::exists(QStringLiteral(":/images/") + QString::fromStdString(reference.name)))
            missing.insert(reference.name + " (" + reference.where + ")");
    return { missing.begin(), missing.end() };
}

TEST(IconNames, EveryNamedIconIsInTheResources)
{
    // The two widget libraries register their pictures on first use, as their users do.
    Tqn::initWidgetResources();
    Tqn::initWorkshopWidgetResources();
    const std::vector<IconReference> references = iconReferences(TqnTest::sourceRoot());
    // The scan reads the tree: the Draw tools and the file types are among what it finds.
    const auto names = [&] {
        std::set<std::string> all;
        for (const IconReference& reference : references)
            all.insert(reference.name);
        return all;
    }();
    for (const char* known : { "draw_line.png", "fillet.png", "undo.png", "filetypes/drawing.png", "warning.png" })
        EXPECT_TRUE(names.count(known)) << known;
    EXPECT_EQ(missingIcons(references), std::vector<std::string> {});
}

TEST(IconNames, EveryIconHasItsDoubleSizePicture)
{
    for (const char* name : { "draw_line", "fillet", "undo", "filetypes/drawing", "Tracelon" }) {
        const QString base = QStringLiteral(":/images/") + QString::fromLatin1(name);
        EXPECT_TRUE(QFile::exists(base + QStringLiteral(".svg"))) << name;
        EXPECT_TRUE(QFile::exists(base + QStringLiteral("@2x.png"))) << name;
    }
}

// A source planted in a scratch tree, and what the scan must make of it.
struct PlantedCase {
    const char* name;
    const char* file; // below the scratch root
    const char* code;
    std::vector<std::string> found;
    std::vector<std::string> missing;
};

class PlantedName : public testing::TestWithParam<PlantedCase> { };

TEST_P(PlantedName, ScanFindsWhatTheCodeNames)
{
    const PlantedCase& c = GetParam();
    TqnTest::TempDir root;
    const fs::path file = root.path() / c.file;
    fs::create_directories(file.parent_path());
    std::ofstream(file) << c.code << "\n";

    const std::vector<IconReference> references = iconReferences(root.path());
    std::vector<std::string> found;
    for (const IconReference& reference : references) {
        found.push_back(reference.name);
        EXPECT_EQ(reference.where, c.file);
    }
    EXPECT_EQ(found, c.found);
    EXPECT_EQ(missingIcons(references), c.missing);
}

INSTANTIATE_TEST_SUITE_P(IconNames, PlantedName,
    testing::Values(PlantedCase { "ResourcePathWithoutFile", "common/widgets/Planted.cpp",
                        R"(QIcon icon(QStringLiteral(":/images/no_such_icon.png"));)", { "no_such_icon.png" },
                        { "no_such_icon.png (common/widgets/Planted.cpp)" } },
        PlantedCase { "BareDrawNameWithoutFile", "workshop/draw/editor/Planted.cpp",
            R"(b->setIcon(drawIcon(QStringLiteral("no_such_tool.png")));)", { "no_such_tool.png" },
            { "no_such_tool.png (workshop/draw/editor/Planted.cpp)" } },
        PlantedCase { "FieldResourcePathWithoutFile", "field/shell/Planted.cpp",
            R"(setWindowIcon(QIcon(":/images/NoSuchWindow.png"));)", { "NoSuchWindow.png" },
            { "NoSuchWindow.png (field/shell/Planted.cpp)" } },
        PlantedCase { "NamedIconThatExists", "workshop/draw/frame/Planted.cpp",
            R"(makeAction("actionUndo", QStringLiteral("undo.png"), ":/images/fillet.png");)",
            { "fillet.png", "undo.png" }, {} },
        PlantedCase { "BareNameOutsideDrawIsNoIcon", "field/kit/Planted.cpp", R"(shot.save("gallery.png");)", {}, {} },
        PlantedCase { "TestsNameTheirOwnFiles", "workshop/draw/editor/tests/PlantedTest.cpp",
            R"(grab(":/images/no_such_icon.png", "fixture.png");)", {}, {} },
        PlantedCase { "NameBuiltAtRunTime", "field/drawing/Planted.cpp",
            R"(QIcon(QStringLiteral(":/images/TextAlign%1%2.png").arg(v, h));)", {}, {} }),
    [](const testing::TestParamInfo<PlantedCase>& row) { return std::string(row.param.name); });

} // namespace icon_names_test
} // namespace
