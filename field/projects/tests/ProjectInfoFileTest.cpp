// The project information file of a temporary device: what a project's information is made of
// when its file is missing or bad (template, then the built-in fields), the round trip, and the
// stores that must fail without touching what is there.

#include "projects/ProjectInfoFile.h"

#include "ProjectsTestSupport.h"

#include "core/DeviceFolders.h"
#include "drawing/MeasurementSettings.h"

#include "base/files/FileHelpers.h"
#include "base/persistence/Document.h"
#include "measurement/MsrAttrDef.h"
#include "measurement/MsrAttrList.h"
#include "measurement/MsrDataDef.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrFile.h"
#include "report/InfoConfig.h"

namespace {
namespace project_info_file_test {

using ProjectsTest::DeviceFolders;

// The names keep the order of the definitions, so the comparisons in the tests check the order of
// the fields too.
QStringList fieldNames(const TqnSD::MsrAttrList& list)
{
    QStringList names;
    for (int32_t i = 0; i < list.definitions().count(); ++i)
        names << QString::fromUtf16(list.definitions()[i].name());
    return names;
}

// A template of two fields, stored as the named configuration's project and measurement
// templates (the measurement one holds a third field).
void useConfiguration(bool withTemplates)
{
    // The configuration only holds the names of its templates. Without templates it is left naming
    // two files that do not exist, which is the Missing case of the rows below.
    Tqn::InfoConfig config;
    config.setProjectTemplateName(u"ShopProject");
    config.setMeasurementTemplateName(u"ShopMeasurement");
    ASSERT_TRUE(config.storeFile(QDir(FieldCore::configDir()).absoluteFilePath(QStringLiteral("Shop.iconf"))));
    // Makes the configuration just stored the current one; the name is that of the file without
    // ".iconf".
    FieldDrawing::setInfoConfigurationName(QStringLiteral("Shop"));
    if (!withTemplates)
        return;
    // One list serves both templates: it is saved with two fields, then gets a third and is saved
    // again. Appending "Edge" before the first save would make the two alike, and no test could
    // tell which was read.
    TqnSD::MsrAttrDefList project;
    (void)project.append(TqnSD::MsrAttrDefString(u"Customer", false));
    (void)project.append(TqnSD::MsrAttrDefString(u"Phone", false));
    ASSERT_TRUE(
        TqnSD::MsrAttrDefList::save(project, QDir(FieldCore::attrDefDir()).absoluteFilePath("ShopProject.tqad")));
    (void)project.append(TqnSD::MsrAttrDefString(u"Edge", false));
    ASSERT_TRUE(
        TqnSD::MsrAttrDefList::save(project, QDir(FieldCore::attrDefDir()).absoluteFilePath("ShopMeasurement.tqad")));
}

// What lies at new/P/info.tqpa when the information is loaded.
enum class InfoFile { Missing, Garbage, Measurement, Directory, Empty };
// None sets no configuration, Missing sets one whose template files do not exist, Stored sets one
// with both templates in place.
enum class Template { None, Missing, Stored };

// One case: what lies in the place of the file, which templates there are, and the field names
// expected, in their order.
struct FallbackRow {
    const char* name;
    InfoFile info;
    Template templates;
    QStringList fields;
};

class InfoFallback : public DeviceFolders, public testing::WithParamInterface<FallbackRow> { };

TEST_P(InfoFallback, BadFileCountsAsMissingAndTheFieldsComeFromTemplateOrBuiltIn)
{
    const FallbackRow& row = GetParam();
    const QString info = path(QStringLiteral("new/P/info.tqpa"));
    // The project folder exists in each case, so only the information file itself differs.
    makeFolder(QStringLiteral("new/P"));
    switch (row.info) {
    case InfoFile::Missing:
        break;
    case InfoFile::Garbage:
        // 300 equal bytes: enough to read, but no stream of any object.
        touch(QStringLiteral("new/P/info.tqpa"), QByteArray(300, '\x5a'));
        break;
    case InfoFile::Empty:
        touch(QStringLiteral("new/P/info.tqpa"), QByteArray());
        break;
    case InfoFile::Measurement: {
        // A whole stream of the right type set whose main object is no information list.
        TqnSD::MsrDataModel model(u"S1", 1000, false);
        ASSERT_TRUE(TqnSD::storeMsrDataModel(model, info));
        break;
    }
    case InfoFile::Directory:
        // The path exists but can't be read as a file, so a mere check for existence would not be
        // enough.
        makeFolder(QStringLiteral("new/P/info.tqpa"));
        break;
    }
    if (row.templates != Template::None)
        useConfiguration(row.templates == Template::Stored);

    const std::unique_ptr<TqnSD::MsrAttrList> list
        = FieldProjects::loadProjectInfoFile(QFileInfo(info), FieldProjects::projectTemplatePath());
    // Loading gives a list in each of these cases, so a caller gets fields to fill in even from a
    // bad file.
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(fieldNames(*list), row.fields);
    // The fields must come without values: nothing of a bad file's content may slip into the list.
    for (int32_t i = 0; i < list->count(); ++i)
        EXPECT_FALSE(list->isSet(i));
}

// Expected wherever no template can be read, and the same names that builtInInfoDefinitions gives.
const QStringList kBuiltIn = { "User", "Location", "Remarks" };
// The "Edge" field is absent, which shows that the project's template was read and not the
// measurement's.
const QStringList kProjectTemplate = { "Customer", "Phone" };

// The function at the end turns the row's name into the test's name. GoogleTest wants these names
// unique and made of plain letters and digits, without spaces.
INSTANTIATE_TEST_SUITE_P(Rows, InfoFallback,
    testing::Values(FallbackRow { "MissingFileNoConfiguration", InfoFile::Missing, Template::None, kBuiltIn },
        FallbackRow { "MissingFileMissingTemplate", InfoFile::Missing, Template::Missing, kBuiltIn },
        FallbackRow { "MissingFileTemplate", InfoFile::Missing, Template::Stored, kProjectTemplate },
        FallbackRow { "GarbageFileTemplate", InfoFile::Garbage, Template::Stored, kProjectTemplate },
        FallbackRow { "EmptyFileBuiltIn", InfoFile::Empty, Template::None, kBuiltIn },
        FallbackRow { "ForeignMainObjectTemplate", InfoFile::Measurement, Template::Stored, kProjectTemplate },
        FallbackRow { "ForeignMainObjectBuiltIn", InfoFile::Measurement, Template::Missing, kBuiltIn },
        FallbackRow { "DirectoryInsteadOfFile", InfoFile::Directory, Template::Stored, kProjectTemplate }),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(DeviceFolders, BuiltInFieldsAreTwoTextsAndAMultiLineRemark)
{
    const std::unique_ptr<TqnSD::MsrAttrDefList> defs = FieldProjects::builtInInfoDefinitions();
    ASSERT_EQ(defs->count(), 3);
    for (int32_t i = 0; i < defs->count(); ++i) {
        // The cast is to a reference, so a definition of another class throws and fails the test
        // instead of giving a null pointer.
        const auto& def = dynamic_cast<const TqnSD::MsrAttrDefString&>((*defs)[i]);
        EXPECT_TRUE(def.emptyOk);
        // Index 2 is "Remarks", the one field that takes several lines and has a type id of its
        // own.
        EXPECT_EQ(def.multipleLine, i == 2);
        EXPECT_EQ(def.typeId(), i == 2 ? TqnSD::MsrAttrDef::Remark : TqnSD::MsrAttrDef::String);
        EXPECT_FALSE(def.isImmutable());
        EXPECT_TRUE(def.isVisible());
        // A field with no items to choose from has no default item either, hence -1 and not 0.
        EXPECT_EQ(def.defaultIdx, -1);
        EXPECT_EQ(def.itemCount(), 0);
    }
    EXPECT_FALSE(defs->isLocked());
}

TEST_F(DeviceFolders, MeasurementTemplateIsTheConfigurationsOther)
{
    useConfiguration(true);
    // An empty file info stands for no information file, so the fields come straight from the
    // template.
    const std::unique_ptr<TqnSD::MsrAttrList> list
        = FieldProjects::loadProjectInfoFile(QFileInfo(), FieldProjects::measurementTemplatePath());
    // The third field tells this template from the project's, which stops at "Phone".
    EXPECT_EQ(fieldNames(*list), QStringList({ "Customer", "Phone", "Edge" }));
}

TEST_F(DeviceFolders, StoredInformationReadsBackWithItsValues)
{
    // With neither a file nor a template path the built-in fields are what is left, so "User" and
    // "Remarks" exist to be set.
    std::unique_ptr<TqnSD::MsrAttrList> list = FieldProjects::loadProjectInfoFile(QFileInfo(), QString());
    ASSERT_TRUE(list->set(u"User", u"Anna"));
    ASSERT_TRUE(list->set(u"Remarks", u"Two lines\nof remarks"));
    // A project known only from the transfer gets its folder under "new" on the first store.
    makeFolder(QStringLiteral("inTransfer/Smith"));
    ASSERT_TRUE(FieldProjects::storeProjectInfoFile(QStringLiteral("Smith"), *list));
    ASSERT_TRUE(exists(QStringLiteral("new/Smith/info.tqpa")));
    // The path is asked for after the store, when the folder under "new" exists; before it the
    // project had a folder only in the transfer.
    EXPECT_EQ(FieldProjects::projectInfoFilePath(QStringLiteral("Smith")), path(QStringLiteral("new/Smith/info.tqpa")));

    const std::unique_ptr<TqnSD::MsrAttrList> read = FieldProjects::loadProjectInfoFile(
        QFileInfo(FieldProjects::projectInfoFilePath(QStringLiteral("Smith"))), QString());
    // A read list carries no change marks; the stored one does until its holder clears them.
    list->setChanged(false);
    // The definitions hold a change mark apart from the list's own. Both have to be cleared, or
    // the comparison below could differ although the content is the same.
    list->definitions().setChanged(false);
    EXPECT_EQ(read->compare(*list), 0);
    // The line break inside the remark has to survive storing and reading.
    EXPECT_EQ(QString::fromUtf16(read->getString(u"Remarks")), QStringLiteral("Two lines\nof remarks"));
    EXPECT_EQ(QString::fromUtf16(read->getString(u"User")), QStringLiteral("Anna"));
}

// What stands in the way of a store: a folder where the file should go, a file or a link where the
// project folder should be, or a project name that names no folder of its own.
enum class Obstacle { InfoIsDirectory, ProjectIsFile, ProjectIsLink, NoName };

struct StoreRow {
    const char* name;
    Obstacle obstacle;
};

class RefusedStore : public DeviceFolders, public testing::WithParamInterface<StoreRow> { };

TEST_P(RefusedStore, FailsAndLeavesWhatIsThere)
{
    // The list itself is good, so a failure can only come from the place it should be written to.
    const std::unique_ptr<TqnSD::MsrAttrList> list = FieldProjects::loadProjectInfoFile(QFileInfo(), QString());
    QString project = QStringLiteral("P");
    // The path of whatever lay there before and must still be there after the refused store.
    QString kept;
    switch (GetParam().obstacle) {
    case Obstacle::InfoIsDirectory:
        makeFolder(QStringLiteral("new/P/info.tqpa"));
        kept = QStringLiteral("new/P/info.tqpa");
        break;
    case Obstacle::ProjectIsFile:
        touch(QStringLiteral("new/P"), "old");
        kept = QStringLiteral("new/P");
        break;
    case Obstacle::ProjectIsLink:
        // The link's target has an information file of its own. A store that followed the link
        // would overwrite its "old" outside the project folders.
        touch(QStringLiteral("elsewhere/info.tqpa"), "old");
        // The link needs its parent folder, and nothing has created "new" in this case yet.
        makeFolder(QStringLiteral("new"));
        link(path(QStringLiteral("elsewhere")), QStringLiteral("new/P"));
        kept = QStringLiteral("elsewhere/info.tqpa");
        break;
    case Obstacle::NoName:
        // "new/../info.tqpa" is info.tqpa in the device folder itself. A file is put there so that
        // a store which let the name through would be caught overwriting it.
        project = QStringLiteral("..");
        touch(QStringLiteral("info.tqpa"), "old");
        kept = QStringLiteral("info.tqpa");
        break;
    }
    const QFileInfo before(path(kept));
    const Tqn::Result<void> stored = FieldProjects::storeProjectInfoFile(project, *list);
    EXPECT_FALSE(stored);
    // A refusal must also say why, as the caller has nothing else to show.
    EXPECT_FALSE(stored.message().isEmpty());
    const QFileInfo after(path(kept));
    EXPECT_EQ(after.isDir(), before.isDir());
    if (before.isFile()) {
        QByteArray bytes;
        // The bytes are compared too, since a file that was emptied or rewritten would still be a
        // file. The limit of 100 is far above the three bytes of "old".
        ASSERT_TRUE(Tqn::readWholeFile(path(kept), 100, bytes, nullptr));
        EXPECT_EQ(bytes, QByteArray("old"));
    }
}

// The case NoName runs under the name "ParentName", after the ".." it uses.
INSTANTIATE_TEST_SUITE_P(Rows, RefusedStore,
    testing::Values(StoreRow { "InfoIsDirectory", Obstacle::InfoIsDirectory },
        StoreRow { "ProjectIsFile", Obstacle::ProjectIsFile }, StoreRow { "ProjectIsLink", Obstacle::ProjectIsLink },
        StoreRow { "ParentName", Obstacle::NoName }),
    [](const auto& row) { return std::string(row.param.name); });

// A bad file stays until a store replaces it; the store then writes a whole new one.
TEST_F(DeviceFolders, StoreReplacesADamagedFile)
{
    touch(QStringLiteral("new/P/info.tqpa"), QByteArray(64, '\x01'));
    // The damaged file counts as none and there is no template, so the list has the built-in
    // fields, "Location" among them.
    std::unique_ptr<TqnSD::MsrAttrList> list
        = FieldProjects::loadProjectInfoFile(QFileInfo(path(QStringLiteral("new/P/info.tqpa"))), QString());
    ASSERT_TRUE(list->set(u"Location", u"Hall 2"));
    ASSERT_TRUE(FieldProjects::storeProjectInfoFile(QStringLiteral("P"), *list));
    const std::unique_ptr<TqnSD::MsrAttrList> read
        = FieldProjects::loadProjectInfoFile(QFileInfo(path(QStringLiteral("new/P/info.tqpa"))), QString());
    EXPECT_EQ(QString::fromUtf16(read->getString(u"Location")), QStringLiteral("Hall 2"));
    // Hidden files are listed too, so a temporary file left behind by the store would show up
    // here.
    EXPECT_EQ(QDir(path(QStringLiteral("new/P"))).entryList(QDir::Files | QDir::Hidden), QStringList({ "info.tqpa" }));
}

// The seeds of the information file's fuzz target: an information list with values, a bare
// definition list and a measurement, which must go on reading as what they stand for.
// TQN_UPDATE_GOLDEN=1 writes them afresh.
TEST(InfoFileSeeds, ReadAsWhatTheyStandFor)
{
    const QDir corpus(QStringLiteral(TQN_TEST_DATA_DIR "/../../fuzz/corpus/info_file"));
    std::unique_ptr<TqnSD::MsrAttrList> values = FieldProjects::loadProjectInfoFile(QFileInfo(), QString());
    ASSERT_TRUE(values->set(u"User", u"Anna"));
    const std::unique_ptr<TqnSD::MsrAttrDefList> definitions = FieldProjects::builtInInfoDefinitions();
    const TqnSD::MsrDataModel measurement(u"S1", 1000, false);
    TqnSD::MsrDataDef types;
    // The three kinds of object share one base class, so one loop can save them all. The pointers
    // own nothing; the objects above must outlive the array.
    const std::pair<const char*, const Ulv::MainPersistable*> seeds[] = { { "values.tqpa", values.get() },
        { "definitions.tqpa", definitions.get() }, { "measurement.tqpa", &measurement } };
    // Only the value "1" rewrites the seeds. This comes before the reading, so fresh files go
    // through the same checks in the same run.
    if (qEnvironmentVariable("TQN_UPDATE_GOLDEN") == QLatin1String("1")) {
        for (const auto& [name, object] : seeds) {
            const std::optional<QByteArray> bytes = Ulv::saveMainBytes(types, *object, nullptr);
            ASSERT_TRUE(bytes);
            ASSERT_TRUE(Tqn::writeWholeFile(corpus.absoluteFilePath(QLatin1String(name)), *bytes, nullptr));
        }
    }
    // The lambda returns a value, and GoogleTest's fatal assertions work only in functions that
    // return void, hence EXPECT. A file that can't be read is reported by name and then parsed as
    // empty bytes.
    const auto read = [&corpus](const char* name) {
        QByteArray bytes;
        EXPECT_TRUE(Tqn::readWholeFile(corpus.absoluteFilePath(QLatin1String(name)), 1 << 20, bytes, nullptr)) << name;
        // Unlike loadProjectInfoFile this has no fallback to a template or to built-in fields:
        // bytes that hold no information list give null, which the last two checks rely on.
        return FieldProjects::readProjectInfo(bytes);
    };
    const std::unique_ptr<TqnSD::MsrAttrList> stored = read("values.tqpa");
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(fieldNames(*stored), QStringList({ "User", "Location", "Remarks" }));
    EXPECT_EQ(QString::fromUtf16(stored->getString(u"User")), QStringLiteral("Anna"));
    // Only an information list is a project's information; the other main objects are not.
    EXPECT_EQ(read("definitions.tqpa"), nullptr);
    // A measurement is a whole object that reads well, yet it must be turned down for its kind.
    EXPECT_EQ(read("measurement.tqpa"), nullptr);
}

} // namespace project_info_file_test
} // namespace
