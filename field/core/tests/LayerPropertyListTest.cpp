// Layer-property lists: the list operations, the ".layprops" stream read back byte for byte,
// damaged streams, and the default list built from the older colour setting.

#include "core/LayerPropertyList.h"

#include "base/Exceptions.h"
#include "base/persistence/PersistentReader.h"
#include "base/persistence/PersistentWriter.h"
#include "base/streams/ByteArrayStream.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QSettings>
#include <QtCore/QStringList>
#include <QtCore/QTemporaryDir>

#include <set>
#include <string>
#include <vector>

namespace {
namespace layer_property_list_test {

using FieldCore::LayerProperty;
using FieldCore::LayerPropertyList;

// Rows are added in the order given, so a row's position is its index in the list. The list name
// and the layer names may be null, and equal names are allowed.
std::unique_ptr<LayerPropertyList> listOf(const char16_t* name, std::vector<std::pair<const char16_t*, int32_t>> rows)
{
    auto list = std::make_unique<LayerPropertyList>(name);
    for (const auto& [n, c] : rows)
        list->add(std::make_unique<LayerProperty>(n, c));
    return list;
}

// Takes a non-const list because storing clears its modified flag. A failed write is recorded
// without ending the test, and the caller then gets an empty array.
QByteArray bytesOf(LayerPropertyList& list)
{
    Tqn::Result<QByteArray> out = LayerPropertyList::toBytes(list);
    EXPECT_TRUE(out) << out.message().toStdString();
    return std::move(out).valueOr(QByteArray());
}

// Colours are signed 32-bit values, so one with the top bit set needs a cast: 0xFF00FF00 is held
// as -16711936. A null listName stands for a list without a name.
struct RoundTripRow {
    const char* name;
    const char16_t* listName;
    std::vector<std::pair<const char16_t*, int32_t>> rows;
};

class LayerPropsRoundTrip : public testing::TestWithParam<RoundTripRow> { };

TEST_P(LayerPropsRoundTrip, ReadsBackEveryFieldAndWritesTheSameBytesAgain)
{
    auto list = listOf(GetParam().listName, GetParam().rows);
    const QByteArray first = bytesOf(*list);
    EXPECT_FALSE(list->isModified()) << "a stored list is clean";
    // The header: the two ids, version 1.0, then the compressed flag.
    ASSERT_GT(first.size(), 13);
    // Eight bytes give sixteen hex digits, four bytes for each id. The size check above also
    // covers the single-byte reads below, the highest of which is index 12.
    EXPECT_EQ(first.left(8).toHex(), QByteArray("30f943d9c04839c8"));
    EXPECT_EQ(uint8_t(first[8]), 1);
    EXPECT_EQ(uint8_t(first[9]), 0);
    EXPECT_EQ(uint8_t(first[12]), 1);
    // A failed load becomes a null pointer here, so the next check ends the test before anything
    // is dereferenced.
    const std::unique_ptr<LayerPropertyList> read = LayerPropertyList::loadFromBytes(first).valueOr(nullptr);
    ASSERT_TRUE(read);
    EXPECT_FALSE(read->isModified());
    // A null name has to come back as null and not as an empty string. The text comparison below
    // is guarded because a std::u16string must not be built from a null pointer.
    EXPECT_EQ(read->name() == nullptr, GetParam().listName == nullptr);
    if (GetParam().listName) {
        EXPECT_EQ(std::u16string(read->name()), std::u16string(GetParam().listName));
    }
    ASSERT_EQ(read->count(), int32_t(GetParam().rows.size()));
    for (int32_t i = 0; i < read->count(); ++i) {
        EXPECT_EQ(std::u16string((*read)[i].name()), std::u16string(GetParam().rows[size_t(i)].first));
        EXPECT_EQ((*read)[i].color(), GetParam().rows[size_t(i)].second);
        // Each entry read from the stream must point to the new list, since a later change to the
        // entry marks its owner as modified.
        EXPECT_EQ((*read)[i].owner(), read.get());
    }
    // Writing the list that was read must give the first stream again. This also catches
    // differences that the field checks above don't look at, and it needs the writer to give equal
    // bytes for equal lists.
    EXPECT_EQ(bytesOf(*const_cast<LayerPropertyList*>(read.get())), first);
}

// "Top" and "top" in one list show that case is kept and that neither entry replaces the other.
// The wide row has characters beyond Latin-1, which a narrowing to 8-bit text would lose. Each
// row's name becomes part of the test name, so it may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Rows, LayerPropsRoundTrip,
    testing::Values(RoundTripRow { "Empty", u"Nothing", {} }, RoundTripRow { "NamelessList", nullptr, { { u"A", 1 } } },
        RoundTripRow { "ThreeLayers", u"Kitchen",
            { { u"Top", int32_t(0xFF00FF00u) }, { u"Cutout", int32_t(0xFFFF0000u) }, { u"top", 0 } } },
        RoundTripRow { "WideNames", u"Bäder", { { u"Wand \u00e4\u4e2d", -1 } } }),
    [](const testing::TestParamInfo<RoundTripRow>& row) { return std::string(row.param.name); });

TEST(LayerPropsFile, AStoredFileReadsBackWithTheBytesOfTheStreamAndAFailureNamesTheFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("Default List.layprops"));
    auto list = listOf(u"Default List", { { u"Wall", 7 } });
    // The flag is set by hand so that the check after saving proves that save() cleared it.
    list->setModified(true);
    const Tqn::Result<void> saved = LayerPropertyList::save(*list, path);
    ASSERT_TRUE(saved) << saved.message().toStdString();
    EXPECT_FALSE(list->isModified()) << "a stored list is clean";
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), bytesOf(*list)) << "the file holds the stream and nothing else";
    file.close();
    Tqn::Result<std::unique_ptr<LayerPropertyList>> read = LayerPropertyList::load(path);
    ASSERT_TRUE(read) << read.message().toStdString();
    EXPECT_EQ((*read)->count(), 1);
    EXPECT_FALSE((*read)->isModified());
    // The second argument is a size limit in bytes. The stream is longer than its 13-byte header,
    // so a limit of 8 must refuse a file that has just loaded without one.
    EXPECT_FALSE(LayerPropertyList::load(path, 8)) << "larger than the bound";
    const QString missing = dir.filePath(QStringLiteral("Missing.layprops"));
    const Tqn::Result<std::unique_ptr<LayerPropertyList>> absent = LayerPropertyList::load(missing);
    ASSERT_FALSE(absent);
    EXPECT_EQ(absent.failure().where, missing);
    // The folders in this path don't exist, so save() has to report a failure and can't count on
    // the path being there.
    EXPECT_FALSE(LayerPropertyList::save(*list, dir.filePath(QStringLiteral("no/such/folder.layprops"))));
}

// Writes and reads one list with the field audits switched on. The audits collect field names, so
// comparing them with an empty set prints the offending names when a check fails. The second layer
// has a null name, so that case passes through the audits as well.
TEST(LayerPropsFields, EveryDeclaredFieldIsWrittenAndEveryStoredOneRead)
{
    auto list = listOf(u"Kitchen", { { u"Top", 1 }, { nullptr, 2 } });
    FieldCore::LayerPropertyDef types;
    std::set<std::string> unwritten;
    Tqn::ByteArrayWriter sink;
    {
        // The writer lives in its own scope, so it is finished and destroyed before the bytes are
        // taken from the sink.
        Ulv::PersistentWriter writer(types, sink);
        writer.setFieldAudit(&unwritten);
        ASSERT_TRUE(writer.writeMainObject(*list)) << writer.getErrorText();
    }
    EXPECT_EQ(unwritten, std::set<std::string>());
    Ulv::FieldAudit audit;
    Tqn::ByteArrayReader source(sink.bytes());
    Ulv::PersistentReader reader(types, source);
    reader.setFieldAudit(&audit);
    // The reader returns a raw pointer that the caller owns, and the unique_ptr frees it on every
    // way out of the test. The concrete type is known only after the cast below.
    const std::unique_ptr<Ulv::MainPersistable> main(reader.readMainObject());
    ASSERT_TRUE(main) << reader.getErrorText();
    EXPECT_EQ(audit.absent, std::set<std::string>());
    EXPECT_EQ(audit.unread, std::set<std::string>());
    const auto* back = dynamic_cast<const LayerPropertyList*>(main.get());
    ASSERT_NE(back, nullptr);
    ASSERT_EQ(back->count(), 2);
    EXPECT_EQ((*back)[1].name(), nullptr);
}

// With an offset of 0 or more, value replaces the one byte at that place. With a negative offset
// value is not used.
struct DamageRow {
    const char* name;
    int offset; // -1: cut the stream at the middle instead
    char value;
};

class LayerPropsDamaged : public testing::TestWithParam<DamageRow> { };

TEST_P(LayerPropsDamaged, LoadsAsNothing)
{
    auto list = listOf(u"Kitchen", { { u"Top", 1 }, { u"Cutout", 2 } });
    // The stream is sound up to this point, so a refusal below comes from the one damage applied
    // here.
    QByteArray bytes = bytesOf(*list);
    if (GetParam().offset < 0)
        bytes.truncate(bytes.size() / 2);
    else
        bytes[GetParam().offset] = GetParam().value;
    EXPECT_FALSE(LayerPropertyList::loadFromBytes(bytes));
}

// The round trip shows the header beginning with 0x30 and its eighth byte as 0xc8, so 0x31 at
// offset 0 and 0 at offset 7 really change an id each.
INSTANTIATE_TEST_SUITE_P(Rows, LayerPropsDamaged,
    testing::Values(DamageRow { "FirstIdWrong", 0, 0x31 }, DamageRow { "SecondIdWrong", 7, 0 },
        DamageRow { "CutInTheMiddle", -1, 0 }),
    [](const testing::TestParamInfo<DamageRow>& row) { return std::string(row.param.name); });

TEST(LayerPropsFile, EmptyAndForeignBytesLoadAsNothing)
{
    EXPECT_FALSE(LayerPropertyList::loadFromBytes(QByteArray()));
    // The text is 23 bytes long, more than the header needs, so it is refused for its content and
    // not for being short.
    EXPECT_FALSE(LayerPropertyList::loadFromBytes(QByteArray("not a layer list at all")));
}

// Where a name occurs twice, indexOf() gives the first place: "A" is at 0 and 2 and gives 0. Null
// finds only the null entry, and an empty string is a different name that isn't found.
TEST(LayerPropsList, NamesCompareByCodeUnitsAndNullIsANameOfItsOwn)
{
    auto list = listOf(u"L", { { u"A", 1 }, { nullptr, 2 }, { u"A", 3 }, { u"B", 4 } });
    EXPECT_EQ(list->indexOf(u"A"), 0);
    EXPECT_EQ(list->indexOf(nullptr), 1);
    EXPECT_EQ(list->indexOf(u""), -1);
    EXPECT_EQ(list->indexOf(u"a"), -1);
    // With true, one entry of that name is still unique, as for a layer already in the list; with
    // false, none may exist. So "B", present once, passes with true and fails with false.
    EXPECT_FALSE(list->isNameUnique(u"A", true)) << "twice";
    EXPECT_TRUE(list->isNameUnique(u"B", true));
    EXPECT_FALSE(list->isNameUnique(u"B", false));
    EXPECT_TRUE(list->isNameUnique(u"C", false));
    // Valid indexes run from 0 to count() - 1, so with four entries 4 is the first one refused.
    EXPECT_THROW((*list)[4], Ulv::IndexOutOfBoundsException);
    const LayerPropertyList& constant = *list;
    // The exception is caught by hand because its text is checked too: it must name the const
    // overload, which is reached only through the const reference.
    try {
        (void)constant[-1];
        FAIL();
    }
    catch (const Ulv::IndexOutOfBoundsException& e) {
        EXPECT_NE(std::string(e.what()).find("LayerPropertyList::operator[] const"), std::string::npos);
    }
}

TEST(LayerPropsList, ChangesMarkOnlyTheListTheyHappenIn)
{
    auto list = listOf(u"L", { { u"A", 1 } });
    // Building the list is a change as well, so the flag is cleared to give the steps below a
    // known start.
    list->setModified(false);
    LayerPropertyList copy(*list);
    EXPECT_FALSE(copy.isModified());
    // The copied entry must belong to the copy. If it still pointed to the source list, the rename
    // below would mark the wrong one.
    EXPECT_EQ(copy[0].owner(), &copy);
    copy[0].setName(u"Renamed");
    EXPECT_TRUE(copy.isModified());
    EXPECT_FALSE(list->isModified());
    EXPECT_EQ(std::u16string((*list)[0].name()), u"A");
    (*list)[0].setColor(1);
    EXPECT_FALSE(list->isModified()) << "the same colour changes nothing";
    list->setName(u"L");
    EXPECT_FALSE(list->isModified());
    // An index out of range is ignored by removeAt(), while operator[] throws for it.
    list->removeAt(5);
    EXPECT_FALSE(list->isModified()) << "outside the list nothing happens";
    list->removeAt(0);
    EXPECT_TRUE(list->isModified());
    EXPECT_EQ(list->count(), 0);
}

// The setting is a flat list of name, colour, name, colour, with the colours as decimal text.
struct DefaultRow {
    const char* name;
    QStringList setting;
    std::vector<std::pair<const char16_t*, uint32_t>> expected; // empty: no list
};

class DefaultLayerProps : public testing::TestWithParam<DefaultRow> { };

TEST_P(DefaultLayerProps, ComeFromTheOlderColourSettingSortedByName)
{
    QSettings().setValue(QStringLiteral("LayerColorsNamed"), GetParam().setting);
    const std::unique_ptr<LayerPropertyList> list = FieldCore::createDefaultLayerPropertyList();
    // The key is removed before the first check, since a failing ASSERT leaves the function and
    // would hand the setting on to the next test.
    QSettings().remove(QStringLiteral("LayerColorsNamed"));
    if (GetParam().expected.empty()) {
        EXPECT_FALSE(list);
        return;
    }
    ASSERT_TRUE(list);
    EXPECT_EQ(std::u16string(list->name()), u"Default List");
    ASSERT_EQ(list->count(), int32_t(GetParam().expected.size()));
    for (int32_t i = 0; i < list->count(); ++i) {
        EXPECT_EQ(std::u16string((*list)[i].name()), std::u16string(GetParam().expected[size_t(i)].first));
        EXPECT_EQ(uint32_t((*list)[i].color()), GetParam().expected[size_t(i)].second);
    }
}

// A colour comes back with its top byte full: "255" is 0xFF and gives 0xFF0000FF, while "-1"
// already has all bits set. "Floor" has no colour after it and is dropped. When no usable pair is
// left, as with "red", there is no list at all. The "Absent" row stores an empty list under the
// key.
INSTANTIATE_TEST_SUITE_P(Rows, DefaultLayerProps,
    testing::Values(DefaultRow { "OddLastEntryIgnored", { "Wall", "255", "Floor" }, { { u"Wall", 0xFF0000FFu } } },
        DefaultRow { "SortedByName", { "B", "1", "A", "2" }, { { u"A", 0xFF000002u }, { u"B", 0xFF000001u } } },
        DefaultRow { "ColourNotANumber", { "A", "red" }, {} }, DefaultRow { "Absent", {}, {} },
        DefaultRow { "EmptyNameSkipped", { "", "5", "C", "-1" }, { { u"C", 0xFFFFFFFFu } } },
        DefaultRow { "LastPairOfANameWins", { "A", "1", "A", "2" }, { { u"A", 0xFF000002u } } }),
    [](const testing::TestParamInfo<DefaultRow>& row) { return std::string(row.param.name); });

} // namespace layer_property_list_test
} // namespace

namespace {
namespace layer_property_list_seeds {

// Writes the fuzz seeds of the ".layprops" reader into the folder named by LAYPROPS_SEEDS: run
// with --gtest_also_run_disabled_tests when the format's writer changes.
TEST(LayerPropsSeeds, DISABLED_Write)
{
    const QString folder = qEnvironmentVariable("LAYPROPS_SEEDS");
    ASSERT_FALSE(folder.isEmpty());
    // An ASSERT in this lambda leaves only the lambda, so one failed seed doesn't keep the
    // following ones from being written.
    const auto write = [&](const char* name, FieldCore::LayerPropertyList& list) {
        const Tqn::Result<QByteArray> bytes = FieldCore::LayerPropertyList::toBytes(list);
        ASSERT_TRUE(bytes);
        QFile file(folder + QLatin1Char('/') + QLatin1StringView(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(*bytes);
    };
    FieldCore::LayerPropertyList empty(u"Empty");
    write("empty-list.bin", empty);
    FieldCore::LayerPropertyList three(u"Kitchen");
    three.add(std::make_unique<FieldCore::LayerProperty>(u"Top", int32_t(0xFF00FF00u)));
    // This list mixes a null layer name, a name used twice and a negative colour, so one seed
    // reaches several branches of the reader.
    three.add(std::make_unique<FieldCore::LayerProperty>(nullptr, 7));
    three.add(std::make_unique<FieldCore::LayerProperty>(u"Top", -1));
    write("three-entries.bin", three);
    FieldCore::LayerPropertyList nameless(nullptr);
    write("nameless.bin", nameless);
}

} // namespace layer_property_list_seeds
} // namespace
