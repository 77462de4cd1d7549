// The device folders below a temporary project and settings folder: which calls make what, the
// layer-property store and its refusals, the default report items, and the start-up clean-up of
// the project folders with links and look-alike names.

#include "core/DeviceFolders.h"

#include "base/xml/XmlHelpers.h"
#include "base/xml/XmlRapid.h"
#include "core/LayerPropertyList.h"
#include "core/ProcessState.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrReportContent.h"

#include <gtest/gtest.h>

#include <QtCore/QBuffer>
#include <QtCore/QFile>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtCore/QtEndian>
#include <QtGui/QImage>
#include <QtGui/QImageReader>

#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>

namespace {
namespace device_folders_test {

namespace fs = std::filesystem;

// Gives each test its own temporary project and settings folders and points the process-wide base
// folders at them. The settings store is shared by the whole process too, so it is cleared both
// before and after each test.
class DeviceFolders : public testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp() keeps the test body from running, so no test works on a
        // folder that could not be made.
        ASSERT_TRUE(m_dir.isValid());
        m_project = m_dir.filePath(QStringLiteral("projects"));
        m_settingsDir = m_dir.filePath(QStringLiteral("settings"));
        QDir().mkpath(m_project);
        QDir().mkpath(m_settingsDir);
        // The callbacks read the members through the captured fixture whenever they are called, so
        // they must not be used after it is destroyed.
        FieldCore::setDeviceBaseFolders({ [this] { return m_project; }, [this] { return m_settingsDir; } });
        // A list or configuration name left in the store by an earlier run would otherwise change
        // what the loaders pick.
        QSettings().clear();
    }
    void TearDown() override
    {
        FieldCore::resetProcessState();
        QSettings().clear();
    }
    fs::path path(const QString& relative) const { return fs::path(m_dir.filePath(relative).toStdString()); }
    void touch(const QString& relative) const
    {
        // An output stream creates a file but not its folders, so the parents come first.
        fs::create_directories(path(relative).parent_path());
        // The stream is a temporary and closes at the end of the statement, so the file is
        // complete on return. Its single byte is neither a picture nor XML, which several tests
        // rely on.
        std::ofstream(path(relative)) << "x";
    }

    QTemporaryDir m_dir;
    QString m_project;
    QString m_settingsDir;
};

// The folders are not prepared by the test: asking for one is what makes it, except for the
// profiles folder, which needs its argument to be true.
TEST_F(DeviceFolders, AreMadeBelowTheirBaseFolderWhenAsked)
{
    EXPECT_TRUE(FieldCore::newProjectsDir().exists());
    EXPECT_TRUE(FieldCore::inTransferDir().exists());
    EXPECT_EQ(FieldCore::userDataDir(), m_project + QStringLiteral("/userData"));
    EXPECT_EQ(FieldCore::libsDir(), m_settingsDir + QStringLiteral("/libs"));
    EXPECT_TRUE(fs::is_directory(path(QStringLiteral("settings/attrDef"))) || FieldCore::attrDefDir().size() > 0);
    EXPECT_FALSE(FieldCore::profilesDir(false).exists()) << "profiles only when asked";
    // This has to come after the call with false, because it leaves the folder in place.
    EXPECT_TRUE(FieldCore::profilesDir(true).exists());
    EXPECT_EQ(FieldCore::defaultCustomInfoFile().absoluteFilePath(),
        m_settingsDir + QStringLiteral("/defaultCustomInfo.ini"));
}

TEST_F(DeviceFolders, EnsureDirExistsMakesEveryMissingParentAndLeavesAnExistingOne)
{
    // None of the three levels exists yet, so one call has to make a, a/b and a/b/c.
    const QDir nested(m_dir.filePath(QStringLiteral("a/b/c")));
    EXPECT_TRUE(FieldCore::ensureDirExists(nested));
    EXPECT_TRUE(nested.exists());
    // A folder that is already there counts as success, so callers need not check for it first.
    EXPECT_TRUE(FieldCore::ensureDirExists(nested));
}

TEST_F(DeviceFolders, TheFirstLayerPropsFolderHoldsTheDefaultListOnce)
{
    // The older setting is a flat list in which a name is followed by its number, so these two
    // strings make one entry. It must be set before layerPropsDir() is first called, since that
    // call writes the default list.
    QSettings().setValue(QStringLiteral("LayerColorsNamed"), QStringList { "Wall", "255" });
    const QString dir = FieldCore::layerPropsDir();
    const QString file = dir + QStringLiteral("/Default List.layprops");
    ASSERT_TRUE(QFile::exists(file));
    // The last used list defaults to it.
    const std::unique_ptr<FieldCore::LayerPropertyList> list = FieldCore::loadLayerPropertyList(QString());
    ASSERT_TRUE(list);
    EXPECT_EQ(std::u16string((*list)[0].name()), u"Wall");
    // Only the file goes and its folder stays, so the next call finds the folder and has no reason
    // to write the list again.
    ASSERT_TRUE(QFile::remove(file));
    (void)FieldCore::layerPropsDir();
    EXPECT_FALSE(QFile::exists(file)) << "written only when the folder is made";
}

// The folder is made all the same but stays empty, and loading the last used list then gives a
// null pointer instead of an empty list.
TEST_F(DeviceFolders, WithoutTheOlderSettingNoDefaultListIsWritten)
{
    const QString dir = FieldCore::layerPropsDir();
    EXPECT_TRUE(QDir(dir).isEmpty());
    EXPECT_FALSE(FieldCore::loadLayerPropertyList(QString()));
}

// One attempt to store a list: the name it carries, whether a write-protected file already has
// that name, and the message expected back.
struct StoreRow {
    const char* name;
    // Null stands for a list that was given no name at all, which is a separate row from the empty
    // name.
    const char16_t* listName;
    bool readOnlyFile;
    const char* error; // empty: stored
};

// Inherits the folder fixture, so every row starts with fresh folders and cleared settings.
class LayerPropsStore : public DeviceFolders, public testing::WithParamInterface<StoreRow> { };

TEST_P(LayerPropsStore, WritesAListUnderItsNameOrSaysWhyNot)
{
    FieldCore::LayerPropertyList list(GetParam().listName);
    list.add(std::make_unique<FieldCore::LayerProperty>(u"Top", 5));
    const QString dir = FieldCore::layerPropsDir();
    // A nameless list has no target path, so the file steps below do nothing for it. For
    // "../outside" the path leads out of the list folder into the settings folder.
    const QString target = GetParam().listName
        ? dir + QLatin1Char('/') + QString::fromUtf16(GetParam().listName) + QStringLiteral(".layprops")
        : QString();
    QByteArray before;
    if (GetParam().readOnlyFile) {
        touch(QStringLiteral("settings/layerProps/") + QString::fromUtf16(GetParam().listName)
            + QStringLiteral(".layprops"));
        // Mode 0444 takes the write permission from everyone. The file must exist before this, so
        // touch() comes first.
        ASSERT_EQ(::chmod(target.toLocal8Bit().constData(), 0444), 0);
        // This is the byte touch() wrote; it is compared later to show that a refused save left
        // the old content alone.
        before = "x";
    }
    const QString error = FieldCore::storeLayerPropertyList(list);
    EXPECT_EQ(error.toStdString(), GetParam().error);
    // An empty message means success, so the list is read back under the same name.
    if (*GetParam().error == 0) {
        const std::unique_ptr<FieldCore::LayerPropertyList> read
            = FieldCore::loadLayerPropertyList(QString::fromUtf16(GetParam().listName));
        ASSERT_TRUE(read);
        EXPECT_EQ(read->count(), 1);
        // A successful save also clears the modified mark on the list that was passed in.
        EXPECT_FALSE(list.isModified());
    }
    else if (!before.isEmpty()) {
        QFile kept(target);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), before) << "the old file stays";
    }
    // Nothing but lists (and no save temporaries) lies in the folder.
    for (const QString& name : QDir(dir).entryList(QDir::Files))
        EXPECT_TRUE(name.endsWith(QStringLiteral(".layprops"))) << name.toStdString();
    // The checks are over by now, so the write permission is given back and a failure to do so is
    // ignored.
    if (QFile::exists(target))
        (void)::chmod(target.toLocal8Bit().constData(), 0644);
}

// A null and an empty name share one message. A name with a parent step or a colon is refused with
// another, because the name becomes part of a file name.
INSTANTIATE_TEST_SUITE_P(Rows, LayerPropsStore,
    testing::Values(StoreRow { "Stored", u"Kitchen", false, "" },
        StoreRow { "Nameless", nullptr, false, "Provide a name for the list." },
        StoreRow { "EmptyName", u"", false, "Provide a name for the list." },
        StoreRow { "ReadOnlyFile", u"Locked", true, "The file is write protected." },
        StoreRow { "NameLeavingTheFolder", u"../outside", false, "Invalid Name" },
        StoreRow { "NameWithAColon", u"a:b", false, "Invalid Name" }),
    [](const testing::TestParamInfo<StoreRow>& row) { return std::string(row.param.name); });

TEST_F(DeviceFolders, ABadListNameFromTheSettingsLoadsNothing)
{
    // From settings/layerProps the name "../../outside" leads exactly to this file. It exists, so
    // the empty result must come from refusing the name and not from a missing file.
    touch(QStringLiteral("outside.layprops"));
    QSettings().setValue(QStringLiteral("LastLayerProperty"), QStringLiteral("../../outside"));
    EXPECT_FALSE(FieldCore::loadLayerPropertyList(QString()));
    // This name is well formed but has no file, as after a list was deleted while still being the
    // last used one; that also gives null.
    QSettings().setValue(QStringLiteral("LastLayerProperty"), QStringLiteral("Deleted"));
    EXPECT_FALSE(FieldCore::loadLayerPropertyList(QString()));
}

TEST_F(DeviceFolders, ALayerTakesTheNameAndColourOfItsEntry)
{
    // The name matters: with no last used list in the settings, the entries are looked up in
    // "Default List".
    FieldCore::LayerPropertyList list(u"Default List");
    // The cast is needed because the colour is a signed 32-bit number and 0xFF112233 is above its
    // positive range.
    list.add(std::make_unique<FieldCore::LayerProperty>(u"Top", int32_t(0xFF112233u)));
    ASSERT_EQ(FieldCore::storeLayerPropertyList(list).toStdString(), "");
    TqnSD::MsrLayer layer(u"Layer 1");
    // The list has one entry, so index 1 is just past its end and must be refused.
    EXPECT_FALSE(FieldCore::applyLayerProperty(1, layer));
    EXPECT_TRUE(FieldCore::applyLayerProperty(0, layer));
    EXPECT_EQ(std::u16string(layer.objectName()), u"Top");
    // The mask drops the top byte and compares red, green and blue only: 0xFF112233 becomes
    // 0x112233.
    EXPECT_EQ(layer.color() & 0xFFFFFFu, 0x112233u);
    // The calls above ran without this setting, so applying is on by default; once it is off, even
    // a valid index is refused.
    QSettings().setValue(QStringLiteral("ApplyLayerPropertyInMsr"), false);
    EXPECT_FALSE(FieldCore::applyLayerProperty(0, layer));
}

TEST_F(DeviceFolders, TheChosenCamDxfConfigurationIsItsFileOnlyWhileItExists)
{
    QSettings().setValue(QStringLiteral("CamDxfConfiguration"), QStringLiteral("Saw"));
    // The setting names a configuration whose file is not there yet, so the answer is an empty
    // path and not a path to nothing.
    EXPECT_EQ(FieldCore::currentCamDxfConfigFile(), QString());
    touch(QStringLiteral("settings/camDxfConfig/Saw.camDxfCfg"));
    EXPECT_EQ(FieldCore::currentCamDxfConfigFile(), m_settingsDir + QStringLiteral("/camDxfConfig/Saw.camDxfCfg"));
    QSettings().setValue(QStringLiteral("CamDxfConfiguration"), QStringLiteral("../settings/camDxfConfig/Saw"));
    EXPECT_EQ(FieldCore::currentCamDxfConfigFile(), QString());
}

// One content for the default report items file, with the number of text blocks and text tables
// that must come out of it.
struct ReportItemsRow {
    const char* name;
    const char* document; // null: no file
    size_t blocks;
    size_t tables;
};

class DefaultReportItems : public DeviceFolders, public testing::WithParamInterface<ReportItemsRow> { };

TEST_P(DefaultReportItems, AreReadFromTheirDocumentOrLeftEmpty)
{
    // The file object closes at the end of this block, which flushes the document to disk before
    // the loader opens it.
    if (GetParam().document) {
        QFile file(m_settingsDir + QStringLiteral("/defaultCustomInfo.ini"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(GetParam().document);
    }
    TqnSD::MsrReportContent items;
    // The stale block shows that the loader replaces the content: even with no file at all the
    // count must drop from 1 to 0.
    items.textBlocks.push_back({ "stale", "stale" });
    FieldCore::loadDefaultReportItemList(items);
    EXPECT_EQ(items.textBlocks.size(), GetParam().blocks);
    EXPECT_EQ(items.textTables.size(), GetParam().tables);
}

// Each of these rows ends with nothing read, whether the file is absent, has another top element,
// breaks off inside a tag or lacks the tables. Reading real content is covered by the read-back
// test that follows.
INSTANTIATE_TEST_SUITE_P(Rows, DefaultReportItems,
    testing::Values(ReportItemsRow { "Missing", nullptr, 0, 0 },
        ReportItemsRow { "WithoutTheTopElement", "<other><textBlocks size=\"0\"/></other>", 0, 0 },
        ReportItemsRow { "Malformed", "<reportItemList><textBlocks", 0, 0 },
        ReportItemsRow { "MissingTables", "<reportItemList><textBlocks size=\"0\"/></reportItemList>", 0, 0 }),
    [](const testing::TestParamInfo<ReportItemsRow>& row) { return std::string(row.param.name); });

TEST_F(DeviceFolders, DefaultReportItemsWrittenByTheModelReadBack)
{
    TqnSD::MsrReportContent items;
    // One block and one table are enough to make both lists non-empty, so losing either in the
    // round trip breaks the comparison.
    items.textBlocks.push_back({ "Note", "Check the wall" });
    items.textTables.push_back({ "Sinks", { "Model" }, { "S1" } });
    Tqn::XmlDocument doc;
    Tqn::XmlNode* top = Tqn::xmlAppendChild(doc, &doc, "reportItemList");
    items.writeXml(doc, top);
    std::string text;
    // Flag 0 prints with indentation, so the reader also has to cope with white space between the
    // elements.
    rapidxml::print(std::back_inserter(text), doc, 0);
    EXPECT_EQ(FieldCore::readDefaultReportItems(QByteArray::fromStdString(text)), items);
    // Deep nesting is refused before the parser recurses into it.
    EXPECT_EQ(FieldCore::readDefaultReportItems(QByteArray("<a>").repeated(100000)), TqnSD::MsrReportContent {});
}

// One project folder P before and after the clean-up. The kept names must be a subset of the
// files, because the expected number of log lines is the difference between the two.
struct CleanUpRow {
    const char* name;
    std::vector<const char*> files; // below projects/new/P
    std::vector<const char*> kept;
    bool folderRemoved;
    std::vector<const char*> keep = {}; // below projects/new/P, handed to the clean-up by path
};

// The test library finds this function through the row's namespace and uses it in its messages;
// without it the row would be printed as raw bytes.
void PrintTo(const CleanUpRow& row, std::ostream* os)
{
    *os << row.name;
}

class ProjectCleanUp : public DeviceFolders, public testing::WithParamInterface<CleanUpRow> { };

TEST_P(ProjectCleanUp, RemovesLeftoversBesideNoMeasurementAndEmptyFolders)
{
    // Made here and not by touch(), so that a row without files still has a folder P to judge.
    fs::create_directories(path(QStringLiteral("projects/new/P")));
    for (const char* f : GetParam().files)
        touch(QStringLiteral("projects/new/P/") + QLatin1StringView(f));
    // Spelled as a caller may hold them, uncleaned; an empty path keeps nothing.
    QStringList keep { QString() };
    for (const char* k : GetParam().keep)
        keep << m_project + QStringLiteral("/new/./P//") + QLatin1StringView(k);
    std::vector<QString> logged;
    FieldCore::cleanUpProjectFolders(
        m_project, [&](const QString& message, const QString& p) { logged.push_back(message + QLatin1Char(' ') + p); },
        keep);
    for (const char* k : GetParam().kept)
        EXPECT_TRUE(fs::exists(path(QStringLiteral("projects/new/P/") + QLatin1StringView(k)))) << k;
    EXPECT_EQ(!fs::exists(path(QStringLiteral("projects/new/P"))), GetParam().folderRemoved);
    // Only files are logged, not folders. LonePicture has one file and keeps none, so one line is
    // expected although P goes as well; TextKept has two files and keeps one, which also gives one
    // line.
    const size_t deleted = GetParam().files.size() - GetParam().kept.size();
    EXPECT_EQ(logged.size(), deleted);
    for (const QString& line : logged)
        EXPECT_TRUE(line.startsWith(QStringLiteral("Delete file "))) << line.toStdString();
}

// A folder emptied by the clean-up is removed, while one that was empty from the start stays. The
// match uses the name up to the last dot: m.v2.png belongs to m.v2.tqn8, but m.png belongs to no
// measurement and goes. Letter case does not count, so B.TQN8 protects b.png.
INSTANTIATE_TEST_SUITE_P(Rows, ProjectCleanUp,
    testing::Values(CleanUpRow { "LonePicture", { "b.png" }, {}, true },
        // A project made on the device before its first measurement is saved is the templater's.
        CleanUpRow { "ProjectNotUsedYet", {}, {}, false },
        CleanUpRow { "PictureOfAMeasurement", { "b.png", "b.tqn8" }, { "b.png", "b.tqn8" }, false },
        CleanUpRow { "PictureOfAMeasurementInCapitals", { "b.png", "B.TQN8" }, { "b.png", "B.TQN8" }, false },
        CleanUpRow { "TextKept", { "c.txt", "d.tmp" }, { "c.txt" }, false },
        CleanUpRow {
            "MeasurementFilesKept", { "a.tqn8", "a.tqno", "info.tqpa" }, { "a.tqn8", "a.tqno", "info.tqpa" }, false },
        CleanUpRow { "DoubleSuffixMatchesTheCompleteBaseName", { "m.v2.png", "m.v2.tqn8", "m.png" },
            { "m.v2.png", "m.v2.tqn8" }, false },
        // A file that a measurement of the folder names (its name as a whole word) is the shop's
        // for it, a survey's reference drawing among them, or the transfer's kept copy.
        CleanUpRow { "FilesNamedAfterTheirMeasurement",
            { "Hall.tqn8", "Hall reference.dxf", "hall_ref.dxf", "plan-HALL.dxf", "Hall.tqn8.bak" },
            { "Hall.tqn8", "Hall reference.dxf", "hall_ref.dxf", "plan-HALL.dxf", "Hall.tqn8.bak" }, false },
        CleanUpRow {
            "ANameInsideAWordNamesNothing", { "Hall.tqn8", "Hallway.dxf", "reference.dxf" }, { "Hall.tqn8" }, false },
        CleanUpRow { "ADoorJobNamesItsFiles", { "Front.tqno", "Front photo.jpg", "Back.jpg" },
            { "Front.tqno", "Front photo.jpg" }, false },
        // A survey's remembered reference model stays under any name, a stray file beside it not.
        CleanUpRow { "AFileToKeepStaysUnderAnyName", { "Hall.tqn8", "plan.dxf", "old.dxf" },
            { "Hall.tqn8", "plan.dxf" }, false, { "plan.dxf" } },
        CleanUpRow { "AFileToKeepKeepsItsFolder", { "plan.dxf", "b.png" }, { "plan.dxf" }, false, { "plan.dxf" } },
        // A save stopped before its rename holds the only copy of a file that is missing: never
        // this clean-up's, nor the project folder that holds it.
        CleanUpRow { "AStoppedSaveOfAMissingFileStays",
            { ".top1.tqn8.0123456789abcdef.0.saved", ".top2.tqn8.fedcba9876543210.saving", "stray.png" },
            { ".top1.tqn8.0123456789abcdef.0.saved", ".top2.tqn8.fedcba9876543210.saving" }, false }),
    [](const testing::TestParamInfo<CleanUpRow>& row) { return std::string(row.param.name); });

TEST_F(DeviceFolders, TheCleanUpNeverFollowsNorRemovesALink)
{
    // A lone picture like this would be deleted in a real project folder, so it only survives if
    // the clean-up does not walk through the link.
    touch(QStringLiteral("elsewhere/keep.png"));
    fs::create_directories(path(QStringLiteral("projects/new")));
    fs::create_directory_symlink(path(QStringLiteral("elsewhere")), path(QStringLiteral("projects/new/Linked")));
    // The measurement x gives no protection to link.png, so as an ordinary file the picture would
    // be removed; being a link is what saves it.
    touch(QStringLiteral("projects/inTransfer/Q/x.tqn8"));
    fs::create_symlink(
        path(QStringLiteral("elsewhere/keep.png")), path(QStringLiteral("projects/inTransfer/Q/link.png")));
    // The log function may be empty, and the list of files to keep may be left out.
    FieldCore::cleanUpProjectFolders(m_project, {});
    EXPECT_TRUE(fs::exists(path(QStringLiteral("elsewhere/keep.png"))));
    // is_symlink() looks at the link itself, whereas exists() would follow it and report on the
    // target.
    EXPECT_TRUE(fs::is_symlink(path(QStringLiteral("projects/new/Linked"))));
    EXPECT_TRUE(fs::is_symlink(path(QStringLiteral("projects/inTransfer/Q/link.png"))));
}

TEST_F(DeviceFolders, AnEmptyRelativeOrRootProjectFolderSkipsTheCleanUp)
{
    // The double slash is another spelling of the root folder and must be caught like the single
    // one.
    for (const QString& bad :
        { QString(), QStringLiteral("relative/projects"), QStringLiteral("/"), QStringLiteral("//") }) {
        std::vector<QString> logged;
        FieldCore::cleanUpProjectFolders(
            bad, [&](const QString& message, const QString&) { logged.push_back(message); });
        // One message and no more shows that the call stopped at once; a relative path could
        // otherwise have been taken from the working folder.
        ASSERT_EQ(logged.size(), 1u) << bad.toStdString();
        EXPECT_EQ(logged.front(), QStringLiteral("Skip clean-up"));
    }
    EXPECT_FALSE(fs::exists(fs::current_path() / "relative")) << "nothing made in the working folder";
}

TEST_F(DeviceFolders, AnXmlFileIsReplacedWholeOrNotAtAll)
{
    Tqn::XmlDocument doc;
    Tqn::xmlAppendChild(doc, &doc, "reportItemList");
    const QFileInfo target(m_dir.filePath(QStringLiteral("items.xml")));
    // The target already holds the byte "x", so the write has to replace a file and not just
    // create one.
    touch(QStringLiteral("items.xml"));
    ASSERT_TRUE(FieldCore::writeXmlFile(doc, target));
    QFile written(target.absoluteFilePath());
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_TRUE(written.readAll().startsWith("<reportItemList"));
    // A folder in the file's place stays a folder, and nothing is left beside it.
    fs::create_directories(path(QStringLiteral("busy.xml/inside")));
    // The folder has something inside it, so it cannot be replaced by a file, and the write must
    // report failure.
    EXPECT_FALSE(FieldCore::writeXmlFile(doc, QFileInfo(m_dir.filePath(QStringLiteral("busy.xml")))));
    EXPECT_TRUE(fs::is_directory(path(QStringLiteral("busy.xml/inside"))));
    // The parent folder is missing and is not made by the write, which the count below confirms.
    EXPECT_FALSE(FieldCore::writeXmlFile(doc, QFileInfo(m_dir.filePath(QStringLiteral("missing/items.xml")))));
    size_t entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(path(QString())))
        ++entries;
    // A temporary file left by one of the failed writes, or a new "missing" folder, would raise
    // the count to five.
    EXPECT_EQ(entries, 4u) << "projects, settings, items.xml and busy.xml";
}

TEST_F(DeviceFolders, ALogoThatIsNoPictureGivesTheDefaultOne)
{
    // The file exists and has a picture's suffix, so the fallback has to come from failed decoding
    // and not from a missing file.
    touch(QStringLiteral("settings/images/broken.png"));
    const QPixmap fallback = FieldCore::companyLogo(QStringLiteral("broken.png"));
    EXPECT_EQ(fallback.size(), FieldCore::defaultCompanyLogo().size());
    EXPECT_EQ(FieldCore::companyLogo(QStringLiteral("../broken.png")).size(), FieldCore::defaultCompanyLogo().size());
}

// Qt bounds decoding by one value for the whole process: a reader that set it for itself would
// change which pictures every other part of the program can read.
TEST_F(DeviceFolders, ALogoIsBoundByItsOwnSizeAndLeavesTheProcessLimitAlone)
{
    const int limit = QImageReader::allocationLimit();
    // Qt counts this limit in megabytes. A known value set here lets the check at the end tell
    // whether reading a logo changed it.
    QImageReader::setAllocationLimit(1024);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
    QImage small(8, 6, QImage::Format_RGB32);
    small.fill(Qt::red);
    // The picture is encoded into memory first, so its header bytes can be changed later without a
    // second encoder.
    ASSERT_TRUE(small.save(&buffer, "BMP"));
    fs::create_directories(path(QStringLiteral("settings/images")));
    QFile logo(m_dir.filePath(QStringLiteral("settings/images/logo.bmp")));
    ASSERT_TRUE(logo.open(QIODevice::WriteOnly));
    logo.write(bytes);
    // Closing flushes the bytes, so the logo reader sees the whole file.
    logo.close();
    EXPECT_EQ(FieldCore::companyLogo(QStringLiteral("logo.bmp")).size(), QSize(8, 6));

    // The same file whose header claims 20000 x 20000 pixels (1.6 GB decoded).
    qToLittleEndian<qint32>(20000, bytes.data() + 18);
    // A BMP file keeps its width as a 32-bit little-endian number at byte 18 and its height at
    // byte 22. Only these change: the pixel data is still that of 8 x 6, while the header claims
    // 400 million pixels of 4 bytes.
    qToLittleEndian<qint32>(20000, bytes.data() + 22);
    ASSERT_TRUE(logo.open(QIODevice::WriteOnly | QIODevice::Truncate));
    logo.write(bytes);
    logo.close();
    // The reader reports refusal as a null image, and companyLogo() turns that into the default
    // logo.
    EXPECT_TRUE(FieldCore::readBoundedImage(logo.fileName()).isNull());
    EXPECT_EQ(FieldCore::companyLogo(QStringLiteral("logo.bmp")).size(), FieldCore::defaultCompanyLogo().size());
    EXPECT_EQ(QImageReader::allocationLimit(), 1024);
    // The limit belongs to the whole process, so later tests need the earlier value back.
    QImageReader::setAllocationLimit(limit);
}

} // namespace device_folders_test
} // namespace
