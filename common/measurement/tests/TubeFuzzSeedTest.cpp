// The seed streams of the tube-check and drawing-record fuzz targets are
// binary: this test builds them, and with TQN_UPDATE_SEEDS=1 writes them into
// the fuzz corpora. Without it, it checks that every stored seed still reads.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "Streams.h"
#include "base/geometry/Contour.h"
#include "base/geometry/ElemArc.h"
#include "base/geometry/ElemLine.h"
#include "measurement/DrawingRecord.h"
#include "measurement/TubeCheckData.h"
#include "measurement/fuzz/TubeFuzzTypes.h"
#include "testsupport/TestSupport.h"

namespace {
namespace tube_fuzz_seed_test {

using namespace TqnSD;

namespace {

// The box is given the caller's own object through a cast, so take() has to get the pointer back
// before box goes out of scope; d stays with the caller and can be written again, as tubeSeeds
// does with the same record.
QByteArray tubeStream(const MsrTubeCheckData& d, bool compressed)
{
    TubeTest::Types types;
    TubeTest::TubeBox box(const_cast<MsrTubeCheckData*>(&d));
    QByteArray bytes = MsrTest::writeMain(types, box, nullptr, compressed);
    box.take();
    return bytes;
}

// Yields three streams: one filled record in compressed and in plain form, and a default-built
// record in plain form for the empty case.
std::map<std::string, QByteArray> tubeSeeds()
{
    MsrTubeCheckData d;
    d.tubeRadius = 10;
    d.wall = 1;
    EXPECT_TRUE(d.master.buildFromXyzTangent({ { -20, 0, 0 }, { 0, 0, 0 }, { 10, 10, 0 }, { 10, 30, 0 } }));
    // These lengths run between axis intersections, so each bend shortens its straights by R
    // tan(A/2): the middle one keeps 10 - 4.66 - 2.73 = 2.61. Larger angles or radii here can use
    // up a straight and make the build fail.
    EXPECT_TRUE(d.measured.buildFromLra({ { 10, 0, 1.5, 5 }, { 10, 1, 1, 5 }, { 10, -9999, -9999, -9999 } }, false));
    MsrTubeTolerance t;
    t.category = 3;
    t.selection = { true, false, true };
    t.positive = 0.5;
    EXPECT_TRUE(d.addTolerance(t));
    d.alignmentPoints = { 0, 1, 2 };
    std::map<std::string, QByteArray> out;
    out["tube.bin"] = tubeStream(d, true);
    out["tube-plain.bin"] = tubeStream(d, false);
    out["tube-empty-plain.bin"] = tubeStream(MsrTubeCheckData(), false);
    return out;
}

std::map<std::string, QByteArray> drawingSeeds()
{
    ZUviDb::DbDrawing d;
    d.setCutout(true);
    auto* c = new Ulv::Contour;
    c->append(std::make_unique<Ulv::Elem_Line>(Ulv::Vec3(0, 0, 0), Ulv::Vec3(10, 0, 0)));
    // The second line runs back to the start of the first, so the cutout contour ends where it
    // began, while the extra contour below stays a single open line.
    c->append(std::make_unique<Ulv::Elem_Line>(Ulv::Vec3(10, 0, 0), Ulv::Vec3(0, 0, 0)));
    c->update();
    d.addCutoutContour(c);
    auto* e = new Ulv::Contour;
    e->append(std::make_unique<Ulv::Elem_Line>(Ulv::Vec3(0, 5, 0), Ulv::Vec3(10, 5, 0)));
    e->update();
    d.addExtraContour(e);
    std::map<std::string, QByteArray> out;
    ZUviDb::DrawingTypeDef t1;
    out["drawing.bin"] = MsrTest::writeMain(t1, d);
    // The second write gets its own type definition, so nothing the first write left in t1 can
    // influence the plain stream.
    ZUviDb::DrawingTypeDef t2;
    out["drawing-plain.bin"] = MsrTest::writeMain(t2, d, nullptr, false);
    return out;
}

// The fresh streams supply the file names and, on update, the contents. Stored bytes are not
// compared with fresh ones, so a seed written earlier passes as long as reads accepts it. A failed
// ASSERT leaves only this function, so the other corpus is still checked.
void checkCorpus(const char* name, const std::map<std::string, QByteArray>& fresh, bool (*reads)(const QByteArray&))
{
    const auto dir = TqnTest::sourceRoot() / "common/measurement/fuzz/corpus" / name;
    // Only the exact value 1 updates; the check below then runs on the files just written.
    if (const char* update = std::getenv("TQN_UPDATE_SEEDS"); update && std::string(update) == "1") {
        std::filesystem::create_directories(dir);
        for (const auto& [file, bytes] : fresh)
            TqnTest::writeFileBytes(dir / file, bytes.constData(), size_t(bytes.size()));
    }
    for (const auto& [file, bytes] : fresh) {
        ASSERT_FALSE(bytes.isEmpty()) << file;
        const auto stored = TqnTest::readFileBytes(dir / file);
        ASSERT_FALSE(stored.empty()) << file << " missing: run with TQN_UPDATE_SEEDS=1";
        const QByteArray storedBytes(reinterpret_cast<const char*>(stored.data()), qsizetype(stored.size()));
        EXPECT_TRUE(reads(storedBytes)) << file;
    }
}

} // namespace

TEST(TubeFuzzSeeds, StoredSeedsRead)
{
    checkCorpus("tube_stream", tubeSeeds(), [](const QByteArray& bytes) {
        TubeTest::Types types;
        return MsrTest::readAs<TubeTest::TubeBox>(types, bytes) != nullptr;
    });
    checkCorpus("drawing_record", drawingSeeds(),
        [](const QByteArray& bytes) { return ZUviDb::loadDbDrawing(bytes) != nullptr; });
}

} // namespace tube_fuzz_seed_test
} // namespace
