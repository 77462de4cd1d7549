/*
 * Checks the explorer's settings and the captions it gives to file types and fields. The fixture's
 * tests share one settings store, so the explorer's group is emptied before and after each of
 * them. Values go in through one object or by their raw key and are read back through another,
 * which shows what is stored rather than what an object remembers. The caption test touches no
 * store and does without the fixture.
 */
#include "workshop/explorer/ExplorerSettings.h"

#include "ExplorerTestSupport.h"
#include "sketch/Property.h"
#include "workshop/core/settings/Keys.h"
#include "workshop/explorer/ExplorerKeys.h"

using namespace ExplorerModule;

namespace {
namespace explorer_settings_test {

class ExplorerSettingsTest : public testing::Test {
protected:
    void SetUp() override { clear(); }
    void TearDown() override { clear(); }
    static void clear()
    {
        Workshop::HostSettings settings;
        settings.remove(QString::fromLatin1(Workshop::Keys::kGroupExplorer));
    }
};

TEST_F(ExplorerSettingsTest, RootFoldersAreReadWithForwardSlashes)
{
    // The empty third entry is stored all the same and left out on reading: three go in, two come
    // back, and the raw list still counts three.
    setSharedRootFolders({ "C:\\Jobs\\Shop", "/srv/jobs", "" });
    EXPECT_EQ(sharedRootFolders(), (QStringList { "C:/Jobs/Shop", "/srv/jobs" }));
    Workshop::HostSettings raw;
    EXPECT_EQ(raw.value(QStringLiteral("Explorer/Shared/rootFolders")).toStringList().size(), 3);
}

TEST_F(ExplorerSettingsTest, MorvekFirstUseResetsTheLayoutOnlyWhereStored)
{
    {
        // With nothing stored, the first use turns the fixed alignment on but must not write an
        // indent.
        const auto settings = ExplorerSettings::forMorvek();
        EXPECT_TRUE(settings->value(QString::fromLatin1(Workshop::Keys::Explorer::kFixedAlignment)).toBool());
        EXPECT_FALSE(settings->contains(QString::fromLatin1(Workshop::Keys::Explorer::kExpDxfSketchLineIndent)));
    }
    // Removes whatever the first call stored, so that the next one counts as a first use again.
    clear();
    {
        Workshop::HostSettings raw;
        raw.setValue(QStringLiteral("Explorer/Morvek/ExpDxfSketchLineIndent"), 7);
    }
    {
        const auto settings = ExplorerSettings::forMorvek();
        EXPECT_EQ(settings->value(QString::fromLatin1(Workshop::Keys::Explorer::kExpDxfSketchLineIndent)).toInt(), 0);
        EXPECT_EQ(
            settings->value(QString::fromLatin1(Workshop::Keys::Explorer::kExpDxfSketchGroupCodeWidth)).toInt(), 3);
        // 5 differs from both the old 7 and the reset 0, so the last check tells a kept value from
        // a second reset.
        settings->setValue(QString::fromLatin1(Workshop::Keys::Explorer::kExpDxfSketchLineIndent), 5);
    }
    // Once fixed, a later value stays.
    EXPECT_EQ(ExplorerSettings::forMorvek()
                  ->value(QString::fromLatin1(Workshop::Keys::Explorer::kExpDxfSketchLineIndent))
                  .toInt(),
        5);
}

TEST_F(ExplorerSettingsTest, CamConfigurationFileAndFolders)
{
    ExplorerSettings settings;
    settings.setCamDxfConfigName(QStringLiteral("Router"));
    const QFileInfo file = currentCamDxfConfigFile(true);
    EXPECT_EQ(file.fileName(), QStringLiteral("Router.camDxfCfg"));
    EXPECT_EQ(file.dir().dirName(), QStringLiteral("Cam"));
    EXPECT_TRUE(file.dir().exists());

    TqnTest::TempDir dir;
    const QString existingFile = ExplorerTest::qpath(dir.path() / "a.txt");
    ExplorerTest::writeText(existingFile);
    // Given a file, the setting answers with its folder; the file is written first because a path
    // that does not exist gives the home folder, as "gone" shows below.
    settings.setLastImportTubeMasterDataDir(existingFile);
    EXPECT_EQ(settings.lastImportTubeMasterDataDir(), ExplorerTest::qpath(dir.path()));
    settings.setLastImportTubeMasterDataDir(ExplorerTest::qpath(dir.path() / "gone"));
    EXPECT_EQ(settings.lastImportTubeMasterDataDir(), QDir::homePath());
    EXPECT_EQ(settings.tubeRotationType(), 0);
    settings.setLastTubeMasterDataFormat(2);
    EXPECT_EQ(ExplorerSettings().lastTubeMasterDataFormat(), 2);
}

TEST(ExplorerTexts, FileTypeNamesAndFieldCaptions)
{
    EXPECT_EQ(fileTypeName(u".tqn8"), QStringLiteral("Measurement"));
    EXPECT_EQ(fileTypeName(u".TQNSKETCH"), QStringLiteral("Drawing"));
    EXPECT_EQ(fileTypeName(u".dvnx"), QStringLiteral("Nesting"));
    EXPECT_EQ(fileTypeName(u".dvq"), QStringLiteral("Quotation"));
    EXPECT_EQ(fileTypeName(u".JPEG"), QStringLiteral("Image"));
    EXPECT_EQ(fileTypeName(u".dxf"), QStringLiteral("Dxf"));
    EXPECT_EQ(fileTypeName(u""), QString());
    EXPECT_EQ(imageExtensions(), (QStringList { ".jpg", ".jpeg", ".png" }));
    Tqn::Property p;
    p.name = "Customer";
    EXPECT_EQ(standardFieldName(1, p), QStringLiteral("Name"));
    // An id without a standard caption falls back to the property's own name, while id 1 ignores
    // it.
    EXPECT_EQ(standardFieldName(1000, p), QStringLiteral("Customer"));
}

} // namespace explorer_settings_test
} // namespace
