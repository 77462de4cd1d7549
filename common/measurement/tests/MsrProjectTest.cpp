/*
 * Stores a project to disk, loads it back and checks dates, change flags and contents on both
 * sides. The date handed to a store goes to the project and to those measurements changed since
 * the last one, so the tests control the change flags closely. Failures come back as a result
 * object with a message: a target that cannot be written, a file holding something other than a
 * project, and a file that does not exist. A failed store must leave flags and existing files
 * alone.
 */
#include <gtest/gtest.h>

#include <QtCore/QString>

#include <memory>

#include "base/persistence/PersistentWriter.h"
#include "base/streams/ByteArrayStream.h"
#include "base/text/Text.h"
#include "measurement/MsrAttrDef.h"
#include "measurement/MsrAttrList.h"
#include "measurement/MsrDataDef.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrProject.h"
#include "measurement/MsrSummary.h"
#include "testsupport/TestSupport.h"

namespace {
namespace msr_project_test {

using namespace TqnSD;

namespace {

// Builds a measurement with one layer, one polyline and one point, which is enough for hasPoints()
// to be true after loading. The caller receives a plain pointer and passes it on to the project.
MsrDataModel* measurement(const char16_t* name, int64_t date)
{
    auto* m = new MsrDataModel(u"SN", date, false);
    m->setName(name);
    auto* layer = new MsrLayer(u"L");
    auto* poly = new MsrPoly;
    poly->append(Ulv::Vec3(1, 2, 3), -1);
    layer->append(poly);
    m->layers().insert(0, layer);
    // Building it set the change flag. Cleared here, so that a later store gives its date only to
    // a measurement the test changes itself.
    m->clearChanged();
    return m;
}

// Both measurements start unchanged with date 100, while the project itself counts as changed. The
// attribute list and the info object are filled so that the round trip covers them as well.
std::unique_ptr<MsrDataProject> project()
{
    auto p = std::make_unique<MsrDataProject>(u"Job", u"SN", 100);
    p->append(measurement(u"First", 100));
    p->append(measurement(u"Second", 100));
    MsrAttrDefList defs;
    defs.append(MsrAttrDefString(u"Customer", false));
    MsrAttrList attrs(defs);
    attrs.set(0, u"Smith");
    p->setAttrList(attrs);
    auto* ct = new MsrCtInfo;
    ct->measureDate = 5;
    p->setCtInfo(ct);
    return p;
}

} // namespace

TEST(MsrDataProject, StoreAndLoadKeepTheMeasurementsAndDates)
{
    TqnTest::TempDir dir;
    const QString path = QString::fromStdString(dir.file("job.tqn8prj").string());
    auto p = project();
    EXPECT_TRUE(p->isChanged());
    p->get(1)->setProject(u"Other"); // changed: gets the store's date
    QString error;
    const auto stored1 = MsrDataProject::store(*p, path, 200);
    error = stored1.message();
    ASSERT_TRUE(stored1) << error.toStdString();
    EXPECT_FALSE(p->isChanged());
    EXPECT_FALSE(p->get(1)->isChanged());
    EXPECT_EQ(p->dateModified(), 200);
    // The first measurement was not touched and keeps 100, while the second takes the store's 200.
    EXPECT_EQ(p->get(0)->dateModified(), 100);
    EXPECT_EQ(p->get(1)->dateModified(), 200);

    // Stored again without changes: only the project's date moves.
    const auto stored2 = MsrDataProject::store(*p, path, 300);
    ASSERT_TRUE(stored2);
    EXPECT_EQ(p->get(1)->dateModified(), 200);

    // Loaded after the second store, so the project's date is expected to be 300 and the second
    // measurement's still 200.
    auto backRead = MsrDataProject::load(path);
    ASSERT_TRUE(backRead) << backRead.message().toStdString();
    const auto back = std::move(backRead).valueOr({});
    EXPECT_EQ(Ulv::compareWide(back->name(), u"Job"), 0);
    EXPECT_EQ(Ulv::compareWide(back->softwareVersion(), u"4.1"), 0);
    EXPECT_EQ(back->dateCreated(), 100);
    EXPECT_EQ(back->dateModified(), 300);
    ASSERT_NE(back->ctInfo(), nullptr);
    EXPECT_EQ(back->ctInfo()->measureDate, 5);
    ASSERT_NE(back->attrList(), nullptr);
    EXPECT_EQ(back->attrList()->compare(*p->attrList()), 0);
    ASSERT_EQ(back->count(), 2);
    EXPECT_EQ(Ulv::compareWide(back->get(1)->name(), u"Second"), 0);
    EXPECT_EQ(back->get(1)->dateModified(), 200);
    EXPECT_EQ(back->get(0)->layers().count(), 1);
    EXPECT_TRUE(back->get(0)->hasPoints());
    // The end-of-read step ran for every measurement.
    EXPECT_EQ(back->get(0)->layers().owner(), static_cast<MsrLayerOwner*>(back->get(0)));

    // An equal attribute list changes nothing.
    back->setAttrList(*p->attrList());
    EXPECT_FALSE(back->isChanged());
}

// A store that cannot be completed reports failure, keeps every change flag
// and leaves the old file as it was.
TEST(MsrDataProject, FailedStoreReportsFailureAndKeepsTheFlags)
{
    TqnTest::TempDir dir;
    auto p = project();
    // Gives the first measurement a change flag of its own, so there is something for the failed
    // store to keep.
    p->get(0)->setName(u"Renamed");
    QString error;
    // The folder "missing" is not created, so no file can be opened in it.
    const QString bad = QString::fromStdString(dir.file("missing/job.tqn8prj").string());
    const auto stored3 = MsrDataProject::store(*p, bad, 200);
    error = stored3.message();
    EXPECT_FALSE(stored3);
    EXPECT_TRUE(error.contains("Cannot write project file"));
    EXPECT_TRUE(p->isChanged());
    EXPECT_TRUE(p->get(0)->isChanged());

    const QString good = QString::fromStdString(dir.file("job.tqn8prj").string());
    const auto stored4 = MsrDataProject::store(*p, good, 200);
    ASSERT_TRUE(stored4);
    // The bytes of a good file, compared after the next failing store to show that it was left
    // untouched.
    const auto before = TqnTest::readFileBytes(dir.file("job.tqn8prj"));
    // A directory in the file's place cannot be replaced.
    const QString folder = QString::fromStdString(dir.path().string());
    const auto stored5 = MsrDataProject::store(*p, folder, 300);
    EXPECT_FALSE(stored5);
    EXPECT_EQ(TqnTest::readFileBytes(dir.file("job.tqn8prj")), before);
}

TEST(MsrDataProject, FileWithoutTheProjectLoadsAsNull)
{
    TqnTest::TempDir dir;
    auto p = project();
    const auto summary = p->makeSummary();
    Tqn::ByteArrayWriter sink;
    {
        // Writes the summary as the main object and no project, which gives a properly written
        // file without the part load() needs. The block ends the writer's life before the bytes
        // are taken from the sink.
        MsrDataDef types;
        Ulv::PersistentWriter writer(types, sink);
        ASSERT_TRUE(writer.writeMainObject(*summary));
    }
    TqnTest::writeFileBytes(
        dir.file("only.tqn8prj"), sink.bytes().constData(), static_cast<size_t>(sink.bytes().size()));
    QString error;
    const auto loaded6 = MsrDataProject::load(QString::fromStdString(dir.file("only.tqn8prj").string()));
    error = loaded6.message();
    EXPECT_FALSE(loaded6);
    EXPECT_FALSE(error.isEmpty());
    // A file that does not exist fails with its own message, about opening and not about the
    // contents.
    const auto loaded7 = MsrDataProject::load(QString::fromStdString(dir.file("none.tqn8prj").string()));
    error = loaded7.message();
    EXPECT_FALSE(loaded7);
    EXPECT_TRUE(error.contains("cannot be opened"));
}

} // namespace msr_project_test
} // namespace
