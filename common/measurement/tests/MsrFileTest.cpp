// The field application's measurement files: names taken from the file and
// its folder, and a save that refreshes the projection and clears the changed
// flags only when the file holds the whole measurement.

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QString>
#include <QtCore/QTemporaryDir>

#include <memory>
#include <string>

#include "FieldModelSamples.h"
#include "base/text/Text.h"
#include "measurement/MsrAttrDef.h"
#include "measurement/MsrAttrList.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrFile.h"
#include "measurement/calibration/MsrCalib.h"

namespace {
namespace msr_file_test {

using namespace TqnSD;

std::u16string text(const char16_t* t)
{
    // Constructing a string from a null pointer is undefined, so null becomes an empty string and
    // shows up as an ordinary failed comparison.
    return t ? std::u16string(t) : std::u16string();
}

// A measured square in one layer, its projection not yet brought up to date.
std::unique_ptr<MsrDataModel> measuredModel()
{
    // No updateProjection call follows the points, so the contour is still null when a test
    // receives the model. The store test asserts that before it saves.
    auto m = MsrTest::newFieldModel();
    m->setName(u"Stored");
    m->setProject(u"Shop");
    // The list is empty but has to exist, because the failed-store test reads its changed flag
    // through attrList().
    m->adoptAttrList(std::make_unique<MsrAttrList>(MsrAttrDefList()));
    MsrLayer* layer = m->layers().addLayer(u"Top");
    m->newPoly(*layer, false);
    for (const Ulv::Vec3& p :
        { Ulv::Vec3(0, 0, 0), Ulv::Vec3(600, 0, 0), Ulv::Vec3(600, 400, 0), Ulv::Vec3(0, 400, 0) })
        m->addPoint(p, *layer);
    return m;
}

// GoogleTest builds a new fixture for each test, so each one gets its own temporary folder, which
// QTemporaryDir removes by default on destruction. A failed assertion in SetUp keeps the test body
// from running.
class MsrFileTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString path(const QString& relative) const { return dir.filePath(relative); }

    QTemporaryDir dir;
};

TEST_F(MsrFileTest, NamesComeFromTheFileAndItsFolderWithFlags3)
{
    ASSERT_TRUE(QDir(dir.path()).mkpath("north"));
    // The second dot is deliberate input: only the last suffix may be cut, giving "kitchen.east"
    // and not "kitchen". The project is the name of the nearest folder, "north", not the whole
    // path.
    const QString file = path("north/kitchen.east.tqn8");
    auto model = measuredModel();
    ASSERT_TRUE(storeMsrDataModelFile(*model, file));

    auto renamedRead = loadMsrDataModel(QFileInfo(file), kMsrNameFromFile | kMsrProjectFromFolder);
    ASSERT_TRUE(renamedRead) << renamedRead.message().toStdString();
    const auto renamed = std::move(renamedRead).valueOr({});
    EXPECT_EQ(u"kitchen.east", text(renamed->name()));
    EXPECT_EQ(u"north", text(renamed->project()));
    // Taking over the names while loading must not count as an edit, or a file that was merely
    // opened would be offered for saving.
    EXPECT_FALSE(renamed->isModified());

    // Without flags the stored names come back. This also shows that the renaming load above left
    // the file itself alone.
    auto keptRead = loadMsrDataModel(QFileInfo(file), 0);
    ASSERT_TRUE(keptRead) << keptRead.message().toStdString();
    const auto kept = std::move(keptRead).valueOr({});
    EXPECT_EQ(u"Stored", text(kept->name()));
    EXPECT_EQ(u"Shop", text(kept->project()));

    // One flag by itself replaces the name and leaves the project as stored, so the two flags act
    // independently.
    const auto nameOnly = loadMsrDataModel(QFileInfo(file), kMsrNameFromFile).valueOr({});
    ASSERT_TRUE(nameOnly);
    EXPECT_EQ(u"kitchen.east", text(nameOnly->name()));
    EXPECT_EQ(u"Shop", text(nameOnly->project()));
}

TEST_F(MsrFileTest, ACalibrationOrNoFileGivesNone)
{
    // The calibration is written successfully and under the same suffix as a measurement, so the
    // loader has to refuse it by its content. The missing file below covers the other way to fail.
    MsrCalib calib;
    const QString file = path("head.tqn8");
    ASSERT_TRUE(MsrCalib::save(calib, file));
    QString error;
    const auto loaded1 = loadMsrDataModel(QFileInfo(file), 3);
    error = loaded1.message();
    EXPECT_FALSE(loaded1);
    EXPECT_FALSE(error.isEmpty());
    const auto loaded2 = loadMsrDataModel(QFileInfo(path("missing.tqn8")), 3);
    EXPECT_FALSE(loaded2);
}

TEST_F(MsrFileTest, StoreRefreshesTheProjectionAndTakesTheTime)
{
    auto model = measuredModel();
    // The time is noted before saving. A store with time 0 must write it unchanged, whereas the
    // later store with 1800000000 must replace it.
    const int64_t created = model->dateModified();
    ASSERT_EQ(nullptr, model->layers()[0][0].contour());
    const QString file = path("m.tqn8");
    ASSERT_TRUE(storeMsrDataModelFile(*model, file, 0));
    EXPECT_FALSE(model->isModified());
    const auto back = loadMsrDataModel(QFileInfo(file)).valueOr({});
    ASSERT_TRUE(back);
    EXPECT_EQ(created, back->dateModified());
    // The contour was null before the save, so the store itself must have brought the projection
    // up to date. The loaded copy then has nothing left to project.
    ASSERT_NE(nullptr, back->layers()[0][0].contour());
    EXPECT_FALSE(back->updateProjection());

    ASSERT_TRUE(storeMsrDataModelFile(*back, file, 1800000000));
    const auto again = loadMsrDataModel(QFileInfo(file)).valueOr({});
    ASSERT_TRUE(again);
    EXPECT_EQ(1800000000, again->dateModified());
}

// The save is refused where the file cannot be written: the edits stay
// marked, so they are still offered for saving, and an old file is kept.
TEST_F(MsrFileTest, AFailedStoreKeepsTheFlagsAndTheOldFile)
{
    auto model = measuredModel();
    ASSERT_TRUE(model->isModified());
    QString error;
    // The folder "absent" is never created, so the target cannot be opened for writing.
    const auto stored3 = storeMsrDataModelFile(*model, path("absent/m.tqn8"), 0);
    error = stored3.message();
    EXPECT_FALSE(stored3);
    EXPECT_FALSE(error.isEmpty());
    // The model and its attribute list carry separate changed flags, and a failed store has to
    // leave both set.
    EXPECT_TRUE(model->isChanged());
    EXPECT_TRUE(model->attrList()->isChanged());

    // Here the target path is itself a folder with a file nested inside it. The store can neither
    // write to it nor replace it, and the nested file must still be there afterwards.
    ASSERT_TRUE(QDir(dir.path()).mkpath("busy/inner"));
    QFile inside(path("busy/inner/keep.txt"));
    ASSERT_TRUE(inside.open(QIODevice::WriteOnly));
    inside.write("kept");
    inside.close();
    const auto stored4 = storeMsrDataModelFile(*model, path("busy"), 0);
    EXPECT_FALSE(stored4);
    EXPECT_TRUE(model->isModified());
    EXPECT_TRUE(QFileInfo(path("busy/inner/keep.txt")).isFile());
}

} // namespace msr_file_test
} // namespace
