// Attribute definitions as the field application edits them, and the two
// forms of the ".tqad" file read by either reader.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/Exceptions.h"
#include "measurement/MsrAttrCustom.h"
#include "measurement/MsrAttrDef.h"
#include "measurement/MsrAttrList.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrFile.h"
#include "testsupport/TestSupport.h"

namespace {
namespace attr_def_file_test {

using namespace TqnSD;

// Turns a call into the text of its exception, so a test can compare the message in one line. The
// fallback text makes such a comparison fail readably when nothing was thrown. Exceptions not
// derived from std::exception pass through.
std::string what(const std::function<void()>& f)
{
    try {
        f();
    }
    catch (const std::exception& e) {
        return e.what();
    }
    return "no exception";
}

// Every kind, with items, bounds and a locked, versioned list.
MsrAttrDefList richDefinitions()
{
    // The tests address these fields by position, so the order must stay: 0 is Job, 1 Edge, 2
    // Notes, 3 Thickness and 4 Sink. A new field belongs at the end, and the stored golden files
    // change with any edit here.
    MsrAttrDefList defs;
    MsrAttrDefInteger job(u"Job", true);
    job.items().add(3);
    job.items().add(5);
    job.defaultIdx = 1;
    // Job has just a lower bound and Thickness just an upper one, so the two bounds have to travel
    // independently of each other.
    job.hasMin = true;
    job.minVal = -4;
    defs.append(job);
    MsrAttrDefString edge(u"Edge", true, true, false, false);
    edge.addItem(u"Bullnose");
    // The accented letter takes the item text beyond ASCII on its way through the file.
    edge.addItem(u"Ogee \u00e9");
    edge.defaultIdx = 0;
    defs.append(edge);
    defs.append(MsrAttrDefRemark(u"Notes", false));
    MsrAttrDefDouble thick(u"Thickness", false);
    thick.hasMax = true;
    thick.maxVal = 30.5;
    thick.decimals = 2;
    defs.append(thick);
    defs.append(MsrAttrDefCustom(u"Sink", true));
    defs.setVersion(u"2.7");
    defs.setLocked(true);
    return defs;
}

// The count is asserted because the loop indexes both lists by the count of a. The assertion
// leaves this helper but not the calling test. The changed mark is not compared, so callers that
// care check it themselves.
void expectSameDefinitions(const MsrAttrDefList& a, const MsrAttrDefList& b)
{
    ASSERT_EQ(a.count(), b.count());
    for (int32_t i = 0; i < a.count(); ++i) {
        EXPECT_EQ(0, a[i].compare(b[i])) << i;
        EXPECT_EQ(a[i].arrayIdx(), b[i].arrayIdx()) << i;
        EXPECT_EQ(a[i].isVisible(), b[i].isVisible()) << i;
    }
    EXPECT_EQ(a.isLocked(), b.isLocked());
    EXPECT_EQ(std::u16string(a.version()), std::u16string(b.version()));
}

class TqadFile : public ::testing::Test {
protected:
    std::string path(const char* name) const { return dir.file(name).string(); }

    // Passes the open file to store and succeeds if both the store and the close do. The close
    // comes first in the condition so that the file is closed after a failed store too, and
    // because buffered bytes may reach the disk, or fail to, not before then.
    template <class Store> bool write(const std::string& file, Store store)
    {
        FILE* f = std::fopen(file.c_str(), "wb");
        if (f == nullptr)
            return false;
        const bool ok = store(f);
        return std::fclose(f) == 0 && ok;
    }
    std::unique_ptr<MsrAttrDefList> readDefinitions(const std::string& file, std::string* error = nullptr)
    {
        FILE* f = std::fopen(file.c_str(), "rb");
        auto out = MsrAttrDefList::load(f, error);
        std::fclose(f);
        return out;
    }
    std::unique_ptr<MsrAttrList> readValues(const std::string& file)
    {
        FILE* f = std::fopen(file.c_str(), "rb");
        // This load returns a raw pointer that the caller must own, unlike the definition reader
        // above, which already returns a smart pointer.
        std::unique_ptr<MsrAttrList> out(MsrAttrList::load(f));
        std::fclose(f);
        return out;
    }

    TqnTest::TempDir dir;
};

// The field application writes the bare list, the workshop a list of values:
// either reader takes either file, and the definitions come out equal.
TEST_F(TqadFile, EachReaderReadsBothForms)
{
    const MsrAttrDefList defs = richDefinitions();
    const std::string bare = path("bare.tqad");
    const std::string values = path("values.tqad");
    ASSERT_TRUE(write(bare, [&](FILE* f) { return MsrAttrDefList::store(defs, f); }));
    MsrAttrList list(defs);
    list.set(0, int32_t(5));
    ASSERT_TRUE(write(values, [&](FILE* f) { return MsrAttrList::store(list, f); }));

    for (const std::string& file : { bare, values }) {
        // Names the file in every failure message of this round, also for those raised inside the
        // helper.
        SCOPED_TRACE(file);
        const auto asDefs = readDefinitions(file);
        ASSERT_TRUE(asDefs);
        expectSameDefinitions(defs, *asDefs);
        EXPECT_FALSE(asDefs->isChanged());
        const auto asValues = readValues(file);
        ASSERT_TRUE(asValues);
        expectSameDefinitions(defs, asValues->definitions());
        expectSameDefinitions(*asDefs, asValues->definitions());
    }
    // The values travel only in the workshop's form.
    EXPECT_TRUE(readValues(values)->isSet(0));
    // Job has a default index, yet a field read from the bare form counts as not set.
    EXPECT_FALSE(readValues(bare)->isSet(0));
}

// The two forms as stored bytes: kept as the seeds of the definition-file fuzz
// target, so a change of either writer shows here first.
TEST_F(TqadFile, BothFormsStoreTheirKnownBytes)
{
    const MsrAttrDefList defs = richDefinitions();
    const std::string bare = path("bare.tqad");
    const std::string values = path("values.tqad");
    ASSERT_TRUE(write(bare, [&](FILE* f) { return MsrAttrDefList::store(defs, f); }));
    MsrAttrList list(defs);
    list.set(0, int32_t(5));
    // A text beyond ASCII is set as well, so the golden bytes of the second form cover a string
    // value next to an integer.
    list.set(1, u"Ogee \u00e9");
    ASSERT_TRUE(write(values, [&](FILE* f) { return MsrAttrList::store(list, f); }));
    const auto corpus = TqnTest::sourceRoot() / "common/measurement/fuzz/corpus/tqad_file";
    for (const auto& [file, golden] : { std::pair { bare, "definitions.tqad" }, std::pair { values, "values.tqad" } }) {
        const std::vector<unsigned char> bytes = TqnTest::readFileBytes(file);
        // The string is built from the byte range, so zero bytes inside the file do not cut the
        // comparison short.
        EXPECT_TRUE(TqnTest::matchesGolden(std::string(bytes.begin(), bytes.end()), corpus / golden)) << golden;
    }
}

// Wrong content and a missing file are reported differently. A well-formed stream of another kind
// and plain junk both give null with an error text, while a null FILE pointer throws.
TEST_F(TqadFile, OtherContentGivesNoneAndFilesAreRequired)
{
    const std::string msr = path("msr.tqad");
    MsrDataModel model(u"SN", 1700000000, false);
    ASSERT_TRUE(storeMsrDataModel(model, QString::fromStdString(msr)));
    std::string error;
    EXPECT_FALSE(readDefinitions(msr, &error));
    EXPECT_EQ("not an attribute-definition list", error);

    const std::string junk = path("junk.tqad");
    ASSERT_TRUE(write(junk, [](FILE* f) { return std::fputs("not a stream at all", f) >= 0; }));
    // Cleared so that the text left by the read before cannot satisfy the check for a message.
    error.clear();
    EXPECT_FALSE(readDefinitions(junk, &error));
    EXPECT_FALSE(error.empty());

    EXPECT_EQ("MsrAttrDefList::load", what([] { (void)MsrAttrDefList::load(nullptr); }));
    EXPECT_EQ("MsrAttrDefList::store", what([] { (void)MsrAttrDefList::store(MsrAttrDefList(), nullptr); }));
    // On Linux this device opens normally and refuses the data with a full-disk error. Such an
    // error can stay hidden while bytes sit in the stdio buffer, so store has to notice it before
    // the caller closes the file. Where the device does not exist the check is skipped.
    FILE* full = std::fopen("/dev/full", "wb");
    if (full != nullptr) {
        EXPECT_FALSE(MsrAttrDefList::store(richDefinitions(), full));
        std::fclose(full);
    }
}

TEST(MsrAttrDefListEdit, IndexOfAndRename)
{
    MsrAttrDefList defs = richDefinitions();
    EXPECT_EQ(1, defs.indexOf(u"Edge"));
    EXPECT_EQ(-1, defs.indexOf(u"edge"));
    EXPECT_EQ(-1, defs.indexOf(nullptr));
    // Lowered here so that the raised mark further down can be credited to setName.
    defs.setChanged(false);
    MsrAttrDef& renamed = defs.setName(1, u"Profile");
    EXPECT_EQ(u"Profile", std::u16string(renamed.name()));
    EXPECT_EQ(1, defs.indexOf(u"Profile"));
    // Edge was the first text field, and renaming leaves its slot in the value storage alone.
    EXPECT_EQ(0, renamed.arrayIdx());
    EXPECT_TRUE(defs.isChanged());
    defs.setName(4, nullptr);
    // Searching for null gave -1 while every field had a name, and finds position 4 once that name
    // is null.
    EXPECT_EQ(4, defs.indexOf(nullptr));
    EXPECT_EQ("MsrAttrDefList::setName", what([&] { defs.setName(-1, u"x"); }));
    // The indexes tried are the nearest ones outside the range on either side, -1 and the count
    // itself.
    EXPECT_EQ("MsrAttrDefList::setName", what([&] { defs.setName(defs.count(), u"x"); }));
    EXPECT_EQ("MsrAttrDef::MsrAttrDef", what([] { MsrAttrDefString(u"", false, true, false); }));
    EXPECT_EQ(u"A", std::u16string(MsrAttrDefString(u"A", false, true, true).name()));
}

TEST(MsrAttrListEdit, TypedSettersFollowTheImmutableRule)
{
    MsrAttrList list(richDefinitions());
    list.setChanged(false);
    // Both 3 and 5 are items of Job, so the refusal of 5 below cannot come from an unlisted value.
    EXPECT_TRUE(list.set(0, int32_t(3)));
    EXPECT_TRUE(list.isChanged());
    // Immutable and set: refused, nothing changed.
    list.setChanged(false);
    EXPECT_FALSE(list.set(0, int32_t(5)));
    EXPECT_EQ(3, list.getInt(0));
    EXPECT_FALSE(list.isChanged());

    EXPECT_TRUE(list.set(3, 1.5));
    list.setChanged(false);
    // Setting an equal value succeeds but does not raise the changed mark.
    EXPECT_TRUE(list.set(3, 1.5));
    EXPECT_FALSE(list.isChanged());
    EXPECT_TRUE(list.set(3, std::numeric_limits<double>::quiet_NaN()));
    EXPECT_TRUE(list.isChanged());
    list.setChanged(false);
    // NaN compares unequal even to itself, so setting it again counts as a change although the
    // field already holds NaN.
    EXPECT_TRUE(list.set(3, std::numeric_limits<double>::quiet_NaN()));
    EXPECT_TRUE(list.isChanged());

    // Field 3 is a double and field 1 a text. A setter of the wrong type throws instead of
    // converting, and the message tells which overload refused.
    EXPECT_EQ("MsrAttrList::set(int,int)", what([&] { list.set(3, int32_t(1)); }));
    EXPECT_EQ("MsrAttrList::set(int,double)", what([&] { list.set(1, 2.0); }));

    EXPECT_TRUE(list.set(u"Notes", u"front edge"));
    EXPECT_EQ(u"front edge", std::u16string(list.getString(u"Notes")));
    // Names are matched with their case. An unknown name gives false here and null from the
    // getter, where a wrong type throws.
    EXPECT_FALSE(list.set(u"notes", u"x"));
    EXPECT_EQ(nullptr, list.getString(u"Missing"));
}

// A copy made by assignment keeps its custom values when the source is gone.
TEST(MsrAttrListEdit, AssignmentCopiesEverythingItHolds)
{
    // The target starts without any definitions, so the assignment has to bring those along with
    // the values.
    MsrAttrList target(MsrAttrDefList {});
    {
        MsrAttrList source(richDefinitions());
        source.set(0, int32_t(5));
        source.set(1, u"Ogee");
        MsrAttrCustom sink(u"sink", u"undermount");
        sink.addChild(MsrAttrCustom(u"bowl", u"2"));
        source.setCustom(4, &sink);
        target = source;
        EXPECT_EQ(0, target.compare(source));
        // Equal content at different addresses shows that the target made its own custom value. A
        // shared one would dangle once source leaves this block.
        EXPECT_NE(source.getCustom(4), target.getCustom(4));
        // Self-assignment must not release the values before they are copied from the same object.
        target = target;
        EXPECT_EQ(0, target.compare(source));
    }
    EXPECT_EQ(5, target.getInt(0));
    EXPECT_EQ(u"Ogee", std::u16string(target.getString(1)));
    ASSERT_NE(nullptr, target.getCustom(4));
    EXPECT_EQ(0, target.getCustom(4)->child(0).compare(MsrAttrCustom(u"bowl", u"2")));
    EXPECT_TRUE(target.definitions().isLocked());
}

} // namespace attr_def_file_test
} // namespace
