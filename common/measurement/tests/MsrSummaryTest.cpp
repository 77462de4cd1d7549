/*
 * Checks the short summaries of projects and measurements: how their state codes are worked out,
 * what survives being stored and read, which defaults missing fields take, and how a project file
 * is replaced. A sample source with two measurements feeds a project summary, which is written to
 * bytes and read back through a fresh type table. Tables that leave out one class are used to make
 * a write fail on purpose. The file test stores a summary followed by a link list and expects to
 * read both in that order.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "Streams.h"
#include "base/persistence/PersistentReader.h"
#include "base/streams/ByteArrayStream.h"
#include "measurement/MsrAttrDef.h"
#include "measurement/MsrAttrList.h"
#include "measurement/MsrCtLinkList.h"
#include "measurement/MsrSummary.h"
#include "testsupport/TestSupport.h"

namespace {
namespace msr_summary_test {

using namespace TqnSD;

namespace {

// Adds the summary classes unless the base table already has them, so they are not registered
// twice.
struct SummaryTypes : MsrDataDef {
    SummaryTypes()
    {
        if (findByType(typeid(MsrCtInfo)) == nullptr)
            registerSummaryTypes(*this);
    }
};

MsrAttrDefList definitions()
{
    MsrAttrDefList defs;
    defs.append(MsrAttrDefInteger(u"Pieces", false));
    return defs;
}

// Describes a project with two measurements, one transferred and one not. attrs and ct may be null
// and are stored as plain pointers, so what they point to must outlive the use of the result.
MsrProjectSummarySource sampleProject(const MsrAttrList* attrs, const MsrCtInfo* ct)
{
    MsrProjectSummarySource p;
    p.name = u"Kitchen";
    p.machineSerialNr = u"SN-42";
    p.softwareVersion = u"4.1";
    p.dateCreated = 1600000000;
    p.dateModified = -5;
    p.ctInfo = ct;
    p.attributes = attrs;
    MsrModelSummarySource a;
    a.name = u"Counter";
    a.hasPointOrContour = true;
    a.transferred = true;
    a.tubeCheckData = true;
    a.attributes = attrs;
    // The length is given because the data has a zero byte in it: a constructor that measures the
    // text would stop after the first 4 of the 7 bytes.
    a.previewImage = QByteArray("\x89PNG\0\1\2", 7);
    a.previewFormat = "PNG";
    MsrModelSummarySource b;
    b.name = nullptr;
    b.hasPointOrContour = true;
    p.measurements = { a, b };
    return p;
}

std::vector<std::unique_ptr<Ulv::MainPersistable>> readAll(const QByteArray& bytes, int n, std::string* error)
{
    SummaryTypes types;
    Tqn::ByteArrayReader source(bytes);
    Ulv::PersistentReader reader(types, source);
    std::vector<std::unique_ptr<Ulv::MainPersistable>> out;
    for (int i = 0; i < n; ++i) {
        // A failed read leaves a null at the end of the result and stops the loop, so callers must
        // look at the elements as well as the count. error must not be null.
        out.emplace_back(reader.readMainObject());
        if (!out.back()) {
            *error = reader.getErrorText() ? reader.getErrorText() : "?";
            break;
        }
    }
    return out;
}

} // namespace

TEST(MsrSummary, StateCodes)
{
    struct Row {
        std::vector<int32_t> states;
        int32_t project;
    };
    // The project code follows from its measurements: no entries or nothing but 0 gives 0, some 1
    // without a 2 gives 1, a 2 beside lower codes gives 2, and 3 is reached when each entry is 2.
    const Row rows[]
        = { { {}, 0 }, { { 2, 2, 2 }, 3 }, { { 2, 1, 0 }, 2 }, { { 1, 0 }, 1 }, { { 0, 0 }, 0 }, { { 2 }, 3 } };
    for (const auto& row : rows)
        EXPECT_EQ(projectSummaryState(row.states), row.project);
    // Being transferred counts for nothing without a point or contour: the first flag false gives
    // 0 even when the second is true.
    EXPECT_EQ(measurementSummaryState(false, true), 0);
    EXPECT_EQ(measurementSummaryState(true, false), 1);
    EXPECT_EQ(measurementSummaryState(true, true), 2);
}

TEST(MsrSummary, ProjectSummaryRoundTrip)
{
    const MsrAttrDefList defs = definitions();
    MsrAttrList attrs(defs);
    MsrCtInfo ct;
    ct.measureDate = 11;
    ct.fabricateDate = 22;
    ct.installDate = 33;
    const MsrDataProjectSummary summary(sampleProject(&attrs, &ct));
    EXPECT_EQ(summary.state(), 2); // one transferred, one not
    SummaryTypes types;
    std::string error;
    const QByteArray bytes = MsrTest::writeMain(types, summary, &error);
    ASSERT_FALSE(bytes.isEmpty()) << error;
    SummaryTypes readTypes;
    auto back = MsrTest::readAs<MsrDataProjectSummary>(readTypes, bytes, &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(std::u16string(back->name()), u"Kitchen");
    EXPECT_EQ(std::u16string(back->machineSerialNr()), u"SN-42");
    EXPECT_EQ(back->dateCreated(), 1600000000);
    EXPECT_EQ(back->dateModified(), -5);
    EXPECT_EQ(back->state(), 2);
    ASSERT_NE(back->ctInfo(), nullptr);
    EXPECT_EQ(back->ctInfo()->installDate, 33);
    ASSERT_NE(back->attributes(), nullptr);
    EXPECT_EQ(back->attributes()->count(), 1);
    ASSERT_EQ(back->measurementCount(), 2);
    const MsrDataModelSummary* a = back->measurement(0);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(std::u16string(a->name()), u"Counter");
    EXPECT_EQ(a->state(), 2);
    EXPECT_TRUE(a->tubeCheckData());
    EXPECT_EQ(a->previewImage(), QByteArray("\x89PNG\0\1\2", 7));
    EXPECT_EQ(a->previewFormat(), "PNG");
    ASSERT_NE(a->attributes(), nullptr);
    const MsrDataModelSummary* b = back->measurement(1);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->state(), 1);
    EXPECT_TRUE(b->previewImage().isEmpty());
    EXPECT_TRUE(b->previewFormat().empty());
    EXPECT_EQ(b->attributes(), nullptr);
    // A missing text is written as an empty one.
    ASSERT_NE(b->name(), nullptr);
    EXPECT_EQ(b->name()[0], u'\0');
}

TEST(MsrSummary, EmptyProjectAndCopies)
{
    const MsrDataProjectSummary empty(MsrProjectSummarySource {});
    EXPECT_EQ(empty.state(), 0);
    EXPECT_EQ(empty.measurementCount(), 0);
    MsrCtInfo ct;
    ct.setObjectName(u"Job");
    ct.measureDate = 7;
    const MsrCtInfo copy(ct);
    EXPECT_EQ(copy.measureDate, 7);
    // The copy keeps the dates but starts without an object name.
    EXPECT_EQ(copy.objectName(), nullptr);
    MsrModelSummarySource s;
    s.previewImage = QByteArray("abc");
    const MsrDataModelSummary m(s);
    const MsrDataModelSummary mc(m);
    EXPECT_EQ(mc.previewImage(), QByteArray("abc"));
    EXPECT_EQ(mc.state(), 0);
}

TEST(MsrSummary, MissingFieldsTakeTheirDefaults)
{
    // A stored class without State, dates and the preview arrays.
    using Old = MsrTest::Bag<1, true>;
    struct OldTypes : MsrDataDef {
        OldTypes() { addType<Old>("dravik.tracelon8.MsrDataProjectSummary"); }
    };
    // The bag poses as a project summary that has a name and nothing else, so the values checked
    // below are the reader's defaults.
    Old old;
    old.value("Name", std::u16string(u"P"));
    OldTypes writeTypes;
    std::string error;
    const QByteArray bytes = MsrTest::writeMain(writeTypes, old, &error);
    ASSERT_FALSE(bytes.isEmpty()) << error;
    SummaryTypes readTypes;
    auto back = MsrTest::readAs<MsrDataProjectSummary>(readTypes, bytes, &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->state(), 0);
    EXPECT_EQ(back->dateCreated(), 0);
    EXPECT_EQ(back->ctInfo(), nullptr);
    EXPECT_EQ(back->measurementCount(), 0);
}

TEST(MsrSummary, WritingWithoutTheMeasurementSummaryTypeFails)
{
    // The summary holds two measurements; the writer meets them without a registered type and must
    // fail as a whole, returning no bytes.
    const MsrDataProjectSummary summary(sampleProject(nullptr, nullptr));
    struct Types : MsrBaseDataDef {
        Types() { MsrDataDef::registerTypesExcept(*this, { "dravik.tracelon8.MsrDataModelSummary" }); }
    } types;
    std::string error;
    EXPECT_TRUE(MsrTest::writeMain(types, summary, &error).isEmpty());
    EXPECT_NE(error.find("Cant write array of Persistable"), std::string::npos) << error;
}

// The project file used to be written straight over the old one, so that a
// failed write lost it; it is now written beside it and renamed over it.
TEST(MsrSummary, StoreWritesBothObjectsAndReplacesTheFile)
{
    TqnTest::TempDir dir;
    const QString path = QString::fromStdString(dir.file("job.tqn8prj").string());
    {
        // The inner scope closes the stream, so the old contents are on disk before the store
        // replaces them.
        std::ofstream old(dir.file("job.tqn8prj"));
        old << "old contents";
    }
    const MsrDataProjectSummary summary(sampleProject(nullptr, nullptr));
    MsrCtLinkList project;
    SummaryTypes types;
    QString error;
    ASSERT_TRUE(storeProjectFile(path, types, summary, project, &error)) << error.toStdString();
    const auto bytes = TqnTest::readFileBytes(dir.file("job.tqn8prj"));
    const QByteArray data(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
    std::string readError;
    // The file holds two main objects in a row, the summary first, so one reader has to take both
    // in that order.
    const auto objects = readAll(data, 2, &readError);
    ASSERT_EQ(objects.size(), 2u) << readError;
    EXPECT_NE(dynamic_cast<MsrDataProjectSummary*>(objects[0].get()), nullptr);
    EXPECT_NE(dynamic_cast<MsrCtLinkList*>(objects[1].get()), nullptr);

    // A failed write reports failure and leaves the old file as it was.
    const QString inMissingFolder = QString::fromStdString(dir.file("missing/job.tqn8prj").string());
    SummaryTypes types2;
    EXPECT_FALSE(storeProjectFile(inMissingFolder, types2, summary, project, &error));
    EXPECT_FALSE(error.isEmpty());
    // This table lacks the summary class, so the write fails at its first object even though the
    // path is good; the file must still hold the bytes read earlier.
    struct WithoutSummary : MsrBaseDataDef {
        WithoutSummary() { MsrDataDef::registerTypesExcept(*this, { "dravik.tracelon8.MsrDataProjectSummary" }); }
    } withoutSummary;
    EXPECT_FALSE(storeProjectFile(path, withoutSummary, summary, project, &error));
    EXPECT_EQ(TqnTest::readFileBytes(dir.file("job.tqn8prj")), bytes);
}

} // namespace msr_summary_test
} // namespace
