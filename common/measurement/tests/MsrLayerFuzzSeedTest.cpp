// The seed streams of the layer fuzz target are binary: this test builds them,
// and with TQN_UPDATE_SEEDS=1 writes them into the fuzz corpus. Without it, it
// checks that every stored seed still reads.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "Streams.h"
#include "measurement/calibration/MsrPen.h"
#include "measurement/fuzz/MsrLayerFuzzModel.h"
#include "testsupport/TestSupport.h"

namespace {
namespace msr_layer_fuzz_seed_test {

using namespace TqnSD;

namespace {

// Builds one model that touches many parts of the format: a layer with pen, points and cutout, a
// second layer left at its defaults, and a sketch group with a line and a circle. The map key is
// the file name in the corpus, so renaming a key means storing that seed again.
std::map<std::string, QByteArray> seeds()
{
    MsrLayerFuzz::FakeModel model;
    auto* layer = new MsrLayer(u"Cutout_Sink");
    layer->setPlaneMode(3);
    auto* poly = new MsrPoly;
    MsrPen pen(1, 2, 0, 0.5, 0.25, false, u"Pointer", true, MsrPen::NoType);
    poly->setPen(&pen);
    poly->append(Ulv::Vec3(1, 2, 3), -1);
    poly->append(Ulv::Vec3(4, 5, 6), 0);
    layer->append(poly);
    Tqn::CutoutInfo info;
    info.id.item = 9;
    info.name = "Sink";
    layer->setCutoutInfo(info);
    model.layers->insert(0, layer);
    model.layers->insert(1, new MsrLayer(u"FixedOpening"));
    auto* sketch = new MsrSketch;
    auto* group = new MsrSketchGroup;
    group->append(new MsrSketchLine(Ulv::Vec3(0, 0, 0), Ulv::Vec3(10, 0, 0)));
    group->append(new MsrSketchCircle(Ulv::Vec3(15, 0, 0), Ulv::Vec3(10, 0, 0), false));
    sketch->appendGroup(group);
    model.sketches->append(sketch);
    std::map<std::string, QByteArray> out;
    // Each stream is written with its own type table, so neither depends on what the other write
    // left behind.
    MsrLayerFuzz::ModelTypes t1;
    out["model.bin"] = MsrTest::writeMain(t1, model);
    MsrLayerFuzz::ModelTypes t2;
    out["model-plain.bin"] = MsrTest::writeMain(t2, model, nullptr, false);
    return out;
}

} // namespace

TEST(MsrLayerFuzzSeeds, StoredSeedsRead)
{
    const auto dir = TqnTest::sourceRoot() / "common/measurement/fuzz/corpus/layer_stream";
    const auto fresh = seeds();
    // The pointer is tested before the text is compared because getenv returns null for an unset
    // variable. Values other than "1" leave the corpus as it is.
    if (const char* update = std::getenv("TQN_UPDATE_SEEDS"); update && std::string(update) == "1") {
        std::filesystem::create_directories(dir);
        for (const auto& [name, bytes] : fresh)
            TqnTest::writeFileBytes(dir / name, bytes.constData(), size_t(bytes.size()));
    }
    // Runs after the optional update, so an update run also reads back what it has just stored.
    for (const auto& [name, bytes] : fresh) {
        ASSERT_FALSE(bytes.isEmpty()) << name;
        const auto stored = TqnTest::readFileBytes(dir / name);
        ASSERT_FALSE(stored.empty()) << name << " missing: run with TQN_UPDATE_SEEDS=1";
        // The stored bytes are read but not compared with the fresh ones, so a seed may differ
        // from today's output as long as it still loads.
        const QByteArray storedBytes(reinterpret_cast<const char*>(stored.data()), qsizetype(stored.size()));
        MsrLayerFuzz::ModelTypes types;
        std::string error;
        EXPECT_TRUE(MsrTest::readAs<MsrLayerFuzz::FakeModel>(types, storedBytes, &error)) << name << ": " << error;
    }
}

} // namespace msr_layer_fuzz_seed_test
} // namespace
