// A field table reads the values and texts of its list through the places its reader resolves
// once per class of a stream. What it answers must be what the reads by name answer: the
// values, the defaults of absent optional fields, and for a mandatory field left out or a
// field stored with another type the same failure, text and offset.

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include "StreamBuilder.h"
#include "base/persistence/FieldTable.h"
#include "base/persistence/Owned.h"
#include "base/persistence/PersistentReader.h"
#include "base/persistence/PersistentWriter.h"
#include "base/streams/ByteArrayStream.h"

namespace {
namespace field_table_record_test {

// Writer and reader must be given the same pair of ids, so both type definitions below are built
// from these two constants.
constexpr uint32_t kId1 = 0x46545231;
constexpr uint32_t kId2 = 0x00000002;

enum class Mode : int32_t { Off = 0, On = 7 };

// The fields both readers fill, and how a test compares them.
struct Probe : Ulv::MainPersistable {
    char c = 0;
    int16_t s = 0;
    int32_t i = 0;
    double d = 0;
    Mode m = Mode::Off;
    Ulv::OwnedText t;
    Ulv::OwnedText u;
    double od = 0;
    int32_t oi = 0;
    bool flag = false;

    // The probes are only ever read, so the two writing overrides stay empty. The streams come
    // from a Stored bag instead.
    void definePersistentFields(Ulv::PersistentWriter&) const override { }
    void writePersistentObject(Ulv::PersistentWriter&) const override { }

    // A null text prints as a marker of its own, which keeps it distinct from an empty text when
    // two dumps are compared.
    static std::string text(const char16_t* t)
    {
        return t != nullptr ? QString::fromUtf16(t).toStdString() : std::string("<null>");
    }
    std::string dump() const
    {
        std::ostringstream out;
        // The byte is cast so that it prints as a number (65, not A), and a scoped enum has no
        // stream output without its cast.
        out << int(c) << ' ' << s << ' ' << i << ' ' << d << ' ' << int32_t(m) << ' ' << text(t.get()) << ' '
            << text(u.get()) << ' ' << od << ' ' << oi << ' ' << flag;
        return out.str();
    }
};

class ByTable : public Probe {
public:
    explicit ByTable(Ulv::PersistentReader& r) { fields().read(r, *this); }

private:
    static const Ulv::FieldTable<ByTable>& fields()
    {
        // The table is built on the first call and shared by all later ByTable objects. The order
        // of its entries matches the reads in ByName, so with one bad field both readers stop at
        // the same place.
        static const auto table = Ulv::FieldTable<ByTable>()
                                      .value("C", &ByTable::c)
                                      .value("S", &ByTable::s)
                                      .value("I", &ByTable::i)
                                      .value("D", &ByTable::d)
                                      .value("M", &ByTable::m, Mode::On)
                                      .text("T", &ByTable::t)
                                      .text("U", &ByTable::u, u"none")
                                      .value("OD", &ByTable::od, 1.5)
                                      .value("OI", &ByTable::oi, -3)
                                      // Not one of the listed kinds: read by name.
                                      .value("F", &ByTable::flag, true);
        return table;
    }
};

class ByName : public Probe {
public:
    explicit ByName(Ulv::PersistentReader& r)
    {
        c = r.readByte("C");
        s = r.readShort("S");
        i = r.readInt("I");
        d = r.readDouble("D");
        // The enum is stored as a 32-bit integer, so the default goes in as 7 and the result is
        // cast back to Mode.
        m = static_cast<Mode>(r.readInt("M", static_cast<int32_t>(Mode::On)));
        t = r.readText("T");
        u = r.readText("U", u"none");
        od = r.readDouble("OD", 1.5);
        oi = r.readInt("OI", -3);
        flag = r.readBool("F", true);
    }
};

using Stored = PersistTest::Bag<1, true>;

// An offset of -1 marks a successful read, with the dump in values. Otherwise values holds the
// error text and offset the reader's error position.
struct Outcome {
    std::string values; // or the failure
    int64_t offset = -1;
};

// The name "t.Probe" is bound to whichever class is asked for, so the same bytes can be turned
// into a ByTable or a ByName. The Reading type must derive from Probe, because the result is cast
// to it.
template <class Reading> Outcome readBack(const QByteArray& bytes)
{
    Ulv::PersistentTypeDef types(kId1, kId2);
    types.addType<Reading>("t.Probe");
    Tqn::ByteArrayReader source(bytes);
    Ulv::PersistentReader reader(types, source);
    std::unique_ptr<Ulv::MainPersistable> main(reader.readMainObject());
    if (!main)
        return { reader.getErrorText(), reader.getErrorPosition() };
    return { static_cast<const Probe&>(*main).dump(), -1 };
}

struct Row {
    const char* name;
    std::vector<std::pair<const char*, PersistTest::Value>> fields;
    bool reads;
};

using V = PersistTest::Value;

// No stored optional value equals its default (M is 0 against 7, OI is 9 against -3, F is false
// against true), so a reader that wrongly falls back to the default is noticed.
const std::vector<std::pair<const char*, V>> kEvery { { "C", V(char(65)) }, { "S", V(int16_t(-7)) },
    { "I", V(int32_t(123456)) }, { "D", V(2.25) }, { "M", V(int32_t(0)) }, { "T", V(std::u16string(u"tee")) },
    { "U", V(std::u16string(u"you")) }, { "OD", V(-0.5) }, { "OI", V(int32_t(9)) }, { "F", V(false) } };

std::vector<std::pair<const char*, V>> without(const char* name)
{
    std::vector<std::pair<const char*, V>> out;
    for (const auto& f : kEvery) {
        if (std::string(f.first) != name)
            out.push_back(f);
    }
    return out;
}

// The value is replaced in its place, which keeps the order of the fields. Because it is moved
// out, the name may match one entry at most; the names in kEvery are unique.
std::vector<std::pair<const char*, V>> with(const char* name, V value)
{
    std::vector<std::pair<const char*, V>> out = kEvery;
    for (auto& f : out) {
        if (std::string(f.first) == name)
            f.second = std::move(value);
    }
    return out;
}

// What remains is C, S, I, D and T, the fields that both readers request without a default.
std::vector<std::pair<const char*, V>> withoutOptionals()
{
    std::vector<std::pair<const char*, V>> out;
    for (const auto& f : kEvery) {
        const std::string n = f.first;
        if (n != "M" && n != "U" && n != "OD" && n != "OI" && n != "F")
            out.push_back(f);
    }
    return out;
}

class FieldTableRecord : public ::testing::TestWithParam<Row> { };

// One bag is written under the shared type name, then read back through both readers, and the two
// outcomes must agree in values or error text and in offset.
TEST_P(FieldTableRecord, ReadsWhatTheReadsByNameRead)
{
    Stored stored;
    for (const auto& [name, value] : GetParam().fields)
        stored.value(name, value);
    Ulv::PersistentTypeDef types(kId1, kId2);
    types.addType<Stored>("t.Probe");
    for (const bool compressed : { false, true }) {
        SCOPED_TRACE(compressed ? "compressed" : "plain");
        std::string error;
        const QByteArray bytes = PersistTest::writeMain(types, stored, &error, compressed);
        ASSERT_FALSE(bytes.isEmpty()) << error;
        // This outcome is not const because its class name is rewritten below. The search can
        // restart from the front each time, as "ByName" does not contain "ByTable" and the loop
        // therefore ends.
        Outcome table = readBack<ByTable>(bytes);
        const Outcome byName = readBack<ByName>(bytes);
        // A failure names the class being read: the two readers' differ by that name only.
        for (size_t at = table.values.find("ByTable"); at != std::string::npos; at = table.values.find("ByTable"))
            table.values.replace(at, 7, "ByName");
        EXPECT_EQ(table.values, byName.values);
        EXPECT_EQ(table.offset, byName.offset);
        // Agreement alone would also hold if both readers failed on a good stream or accepted a
        // bad one, so the row's own expectation is checked as well.
        EXPECT_EQ(table.offset < 0, GetParam().reads) << table.values;
    }
}

INSTANTIATE_TEST_SUITE_P(Streams, FieldTableRecord,
    ::testing::Values(Row { "EveryFieldStored", kEvery, true },
        Row { "OptionalFieldsLeftOutTakeTheirDefaults", withoutOptionals(), true },
        Row { "MandatoryByteLeftOut", without("C"), false }, Row { "MandatoryTextLeftOut", without("T"), false },
        Row { "MandatoryDoubleLeftOut", without("D"), false }, Row { "IntStoredAsDouble", with("I", V(4.0)), false },
        Row { "ShortStoredAsInt", with("S", V(int32_t(4))), false },
        Row { "OptionalDoubleStoredAsInt", with("OD", V(int32_t(4))), false },
        Row { "TextStoredAsInt", with("T", V(int32_t(4))), false },
        Row { "OptionalTextStoredAsDouble", with("U", V(4.0)), false },
        Row { "EnumStoredAsByte", with("M", V(char(7))), false },
        Row { "FlagStoredAsInt", with("F", V(int32_t(1))), false },
        Row { "EmptyText", with("T", V(std::u16string())), true }),
    [](const ::testing::TestParamInfo<Row>& row) { return std::string(row.param.name); });

} // namespace field_table_record_test
} // namespace
