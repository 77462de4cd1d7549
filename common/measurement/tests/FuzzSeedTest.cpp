// The seed streams of the measurement fuzz target are binary: this test builds
// them, and with TQN_UPDATE_SEEDS=1 writes them into the fuzz corpus. Without
// it, it checks that every stored seed still reads.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "Streams.h"
#include "base/streams/ByteArrayStream.h"
#include "measurement/MsrAttrCustom.h"
#include "measurement/MsrAttrDef.h"
#include "measurement/MsrAttrList.h"
#include "measurement/MsrCtLink.h"
#include "measurement/MsrCtLinkList.h"
#include "measurement/MsrPoint.h"
#include "measurement/calibration/MsrCalib.h"
#include "measurement/calibration/MsrPen.h"
#include "measurement/fuzz/FuzzTypes.h"
#include "testsupport/TestSupport.h"

namespace {
namespace fuzz_seed_test {

using namespace TqnSD;

namespace {

// Returns the streams keyed by corpus file name, so the test can write and check them in one loop.
// The calibration, the attribute list and the point holder each appear twice, once in the default
// form and once with plain sections.
std::map<std::string, QByteArray> seeds()
{
    std::map<std::string, QByteArray> out;
    MsrCalib calib;
    calib.setSerialNr(u"S1");
    out["calib.tqn8Cal"] = calib.toBytes();

    MsrAttrDefList defs;
    defs.append(MsrAttrDefInteger(u"Job", false));
    defs.append(MsrAttrDefString(u"Remarks", false));
    defs.append(MsrAttrDefCustom(u"Sink", false));
    defs.setVersion(u"1.0");
    MsrAttrList list(defs);
    // The indexes follow the order of the append calls above: 0 is Job, 1 is Remarks and 2 is
    // Sink. Inserting a definition in between shifts them, and each setter has to match the type
    // of its definition.
    list.setInt(0, 5);
    list.set(1, u"r");
    MsrAttrCustom node(u"n", u"v");
    node.addAttribute(MsrAttrCustomAttr(u"a", u"b"));
    // The child has a null value where its parent has a text, so the stream holds both forms.
    node.addChild(MsrAttrCustom(u"c", nullptr));
    list.setCustom(2, &node);
    // No Types object is shared between two writes, so a stream depends on its own root object
    // alone.
    MsrFuzz::Types t1;
    out["attributes.tqad"] = MsrTest::writeMain(t1, list);
    MsrFuzz::Types t2;
    out["definitions.tqad"] = MsrTest::writeMain(t2, defs);

    MsrCtLinkList links;
    links.add(new MsrCtLinkMaterial);
    links.add(new MsrCtLinkProfile);
    MsrFuzz::Types t3;
    out["links.bin"] = MsrTest::writeMain(t3, links);

    auto* points = new MsrPointList;
    points->append(Ulv::Vec3(1, 2, 3), 0);
    // The second point carries construction points and a flag while the first stays bare, which
    // puts both shapes of a point record into the stream.
    MsrPoint* p = points->append(Ulv::Vec3(4, 5, 6), -1);
    const Ulv::Vec3 c[1] = { Ulv::Vec3(7, 8, 9) };
    p->setConstructionPoints(c, 1);
    p->setFlags(1);
    auto* pens = new MsrPenList;
    pens->add(MsrPen(5, 0, 335, 0, 0, true, u"Pointer", true, MsrPen::NoType));
    // The pen's address is taken from the list after the add, because the MsrPen passed to add was
    // a temporary. The points refer to this entry, so the pen list has to stay alive as long as
    // they use it.
    points->setPen(&(*pens)[0]);
    MsrFuzz::Holder holder(points, pens);
    auto* info = new MsrInfo;
    info->setUser(u"u");
    auto* table = new MsrOutputTable(u"t");
    // Rows of unequal length, two cells and then one, so a reader cannot take the width of the
    // first row for all of them.
    table->rows() = { { { u"a", 1, true }, { u"b", 0, false } }, { { u"c", 2, false } } };
    auto* profile = new MsrCtProfile;
    profile->setTypeName(u"edge");
    profile->setDashPattern({ 2.0, 1.0 });
    profile->appendElement(MsrCtProfileElem(0, 0, 0, Ulv::Vec3(0, 0, 0), Ulv::Vec3(1, 0, 0)));
    auto* line = new MsrSketchLine(Ulv::Vec3(-20, 5, 0), Ulv::Vec3(20, 5, 0));
    auto* arc = new MsrSketchArc(Ulv::Vec3(10, 0, 0), Ulv::Vec3(0, 10, 0), Ulv::Vec3(0, 0, 0), true);
    auto* circle = new MsrSketchCircle(Ulv::Vec3(15, 0, 0), Ulv::Vec3(10, 0, 0), false);
    // The elements must be in the holder before the first writeMain, as both point streams are
    // written from this one object.
    holder.setElements(info, table, profile, line, arc, circle);
    MsrFuzz::Types t4;
    out["points.bin"] = MsrTest::writeMain(t4, holder);
    // Plain sections let a fuzzer change records without breaking the zlib stream.
    MsrFuzz::Types t5;
    std::string plainError;
    out["points-plain.bin"] = MsrTest::writeMain(t5, holder, &plainError, false);
    EXPECT_TRUE(plainError.empty()) << plainError;
    MsrFuzz::Types t6;
    out["attributes-plain.tqad"] = MsrTest::writeMain(t6, list, nullptr, false);
    MsrFuzz::Types t7;
    out["calib-plain.bin"] = MsrTest::writeMain(t7, calib, nullptr, false);
    return out;
}

} // namespace

// The fresh bytes supply the names to look for and are not compared with the stored ones: a seed
// that differs from today's output still passes as long as it reads.
TEST(FuzzSeeds, StoredSeedsRead)
{
    const auto dir = TqnTest::sourceRoot() / "common/measurement/fuzz/corpus/measurement_stream";
    const auto fresh = seeds();
    // The null check comes first because a std::string must not be built from a null pointer. Only
    // the exact value "1" writes; "0" or an empty value leaves the corpus alone.
    if (const char* update = std::getenv("TQN_UPDATE_SEEDS"); update && std::string(update) == "1") {
        std::filesystem::create_directories(dir);
        for (const auto& [name, bytes] : fresh)
            TqnTest::writeFileBytes(dir / name, bytes.constData(), size_t(bytes.size()));
    }
    // Runs after the writing, so an update run also reads back what it has just stored.
    for (const auto& [name, bytes] : fresh) {
        ASSERT_FALSE(bytes.isEmpty()) << name;
        const auto stored = TqnTest::readFileBytes(dir / name);
        ASSERT_FALSE(stored.empty()) << name << " missing: run with TQN_UPDATE_SEEDS=1";
        const QByteArray storedBytes(reinterpret_cast<const char*>(stored.data()), qsizetype(stored.size()));
        MsrFuzz::Types types;
        std::string error;
        EXPECT_TRUE(MsrTest::readMain(types, storedBytes, &error)) << name << ": " << error;
    }
}

TEST(FuzzSeeds, PointsOwnedTwiceFailCleanly)
{
    // Inputs the fuzzer found: damaged streams that give one point to a sketch
    // element or profile element and to another owner (it was deleted twice).
    struct Seed {
        const char* name;
        // The quotes are part of the searched text, so "P1" cannot match inside a longer field
        // name such as P10.
        const char* field;
    };
    const auto dir = TqnTest::sourceRoot() / "common/measurement/fuzz/corpus/measurement_stream";
    for (const Seed& seed : { Seed { "regress-profile-begin-point-owned-twice", "\"BeginPoint\"" },
             Seed { "regress-arc-point-owned-twice", "\"P1\"" },
             Seed { "regress-profile-end-point-owned-twice", "\"EndPoint\"" } }) {
        // These files exist only in the corpus: seeds() does not build them, so an update run
        // cannot bring back a deleted one.
        const auto stored = TqnTest::readFileBytes(dir / seed.name);
        ASSERT_FALSE(stored.empty()) << seed.name;
        const QByteArray bytes(reinterpret_cast<const char*>(stored.data()), qsizetype(stored.size()));
        MsrFuzz::Types types;
        std::string error;
        // A failed read alone is not enough. The message must name the field and the second owner,
        // or the stream may have been refused for some other damage.
        EXPECT_FALSE(MsrTest::readMain(types, bytes, &error)) << seed.name;
        EXPECT_NE(error.find(seed.field), std::string::npos) << error;
        EXPECT_NE(error.find("has another owner"), std::string::npos) << error;
    }
}

} // namespace fuzz_seed_test
} // namespace
