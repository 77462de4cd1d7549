// The seed streams of the door fuzz target are binary: this test builds them,
// and with TQN_UPDATE_SEEDS=1 writes them into the fuzz corpus. Without it, it
// checks that every stored seed still reads.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "DoorMeasuring.h"
#include "Streams.h"
#include "measurement/doors/DoorOpening.h"
#include "measurement/doors/LibDefs.h"
#include "measurement/doors/OpeningProcessor.h"
#include "measurement/fuzz/DoorFuzzTypes.h"
#include "testsupport/TestSupport.h"

namespace {
namespace door_fuzz_seed_test {

using namespace TqnSD;

namespace {

// Builds each seed in memory, keyed by its file name in the corpus, and leaves the disk alone. It
// runs without the update switch too, because its keys tell the test which stored files to read.
std::map<std::string, QByteArray> doorSeeds()
{
    std::map<std::string, QByteArray> out;
    ProjectSummary summary;
    summary.setName(u"Job");
    auto line = std::make_unique<OpeningSummary>();
    line->name = DoorText(u"Front");
    summary.openings().append(std::move(line));
    out["summary.bin"] = writeDoorBytes(summary);

    Project project;
    project.setName(u"Job");
    auto* single = new OpeningInterior;
    single->setName(u"Front");
    // Four corners of a 900 by 2000 frame with z going 0, 1, 0, 1. One diagonal lies at z 0 and
    // the other at z 1, so the points do not share a plane.
    single->appendFrameCheckPoint(Ulv::Vec3(0, 0, 0));
    single->appendFrameCheckPoint(Ulv::Vec3(0, 2000, 1));
    single->appendFrameCheckPoint(Ulv::Vec3(900, 2000, 0));
    single->appendFrameCheckPoint(Ulv::Vec3(900, 0, 1));
    single->setDoorTol(1.5);
    single->leaf(true).blank.reset(new LibDefBlankDoor(u"B", 900, 2000));
    single->setProduction(new OpeningProduction);
    project.appendOpening(single);
    auto* dbl = new OpeningExteriorDbl;
    dbl->leaf(false).deviation.reset(new DoorDeviation);
    project.appendOpening(dbl);
    // These four go in just as constructed, so the project seed also holds openings with nothing
    // filled in.
    project.appendOpening(new OpeningPrehung);
    project.appendOpening(new OpeningBifold);
    project.appendOpening(new OpeningBypass);
    project.appendOpening(new OpeningFreeForm);
    out["project.bin"] = writeDoorBytes(project);
    OpeningInteriorDbl opening;
    opening.setName(u"Double");
    out["opening.bin"] = writeDoorBytes(opening);

    // Openings measured and processed on the device, their results stored.
    for (const bool twoLeaves : { false, true }) {
        // The base pointer lets both kinds share the steps below. Each branch keeps its typed
        // pointer until the settings particular to its class are made, and then moves it here.
        std::unique_ptr<BaseDoor> door;
        DoorMeasuring::Measured m;
        if (twoLeaves) {
            auto twoLeafDoor = DoorMeasuring::newOpening<OpeningExteriorDbl>(1.0);
            twoLeafDoor->setDoubleType(2);
            twoLeafDoor->setActiveSide(0);
            m.outline = DoorMeasuring::rectangleOutline(1800, 2100);
            // Two hinges on each side of the 1800 wide outline, at x 0 and x 1800. The single door
            // has both hinges at x 0 and its lock opposite, at x 900.
            m.hinges = { { 0, 1900 }, { 0, 300 }, { 1800, 1900 }, { 1800, 300 } };
            door = std::move(twoLeafDoor);
        }
        else {
            auto oneLeafDoor = DoorMeasuring::newOpening<OpeningInterior>(1.0);
            oneLeafDoor->setHingeSide(0);
            m.outline = DoorMeasuring::rectangleOutline(900, 2000);
            m.hinges = { { 0, 1800 }, { 0, 250 } };
            m.locks = { { 900, 1000 } };
            door = std::move(oneLeafDoor);
        }
        door->hinges()->msr = 1;
        door->hinges()->qty = 2;
        door->panel()->present = 1;
        door->panel()->height = 250;
        DoorMeasuring::measure(*door, m, DoorMeasuring::tilted(0.3, 0.02));
        OpeningProcApproveNone never;
        OpeningProcessor processor(never);
        const LibDefs library;
        bool declined = false;
        // The fitting steps run only after process succeeds, for both leaves, with storeResult
        // last. Their results are not checked: the seed is written in either case, and after a
        // failed process it holds the door without those steps.
        if (processor.process(*door, 9999.9, 9999.9, 9999.9, library, declined)) {
            (void)processor.fitBlank(*door, library, true);
            (void)processor.fitBlank(*door, library, false);
            (void)processor.updateMinimumBlank(*door, true);
            (void)processor.updateMinimumBlank(*door, false);
            (void)processor.storeResult(*door);
        }
        out[twoLeaves ? "processed-double.bin" : "processed-single.bin"] = writeDoorBytes(*door);
    }

    DoorFuzz::Root root;
    root.hinge.reset(new OpeningHinge);
    root.hinge->backset = DoorText(u"5");
    root.lock.reset(new OpeningLock);
    root.panel.reset(new OpeningPanel);
    root.blank.reset(new LibDefBlankDoor(u"B", 900, 2000));
    root.deviation.reset(new DoorDeviation);
    root.placement.reset(new DoorPlacement);
    root.production.reset(new OpeningProduction);
    root.production->active()->cycliTypes().append(u"Drill");
    DoorFuzz::Types types;
    out["records.bin"] = MsrTest::writeMain(types, root);
    // The same root is written a second time with a types object of its own; the calls differ only
    // in the two extra arguments.
    DoorFuzz::Types plainTypes;
    out["records-plain.bin"] = MsrTest::writeMain(plainTypes, root, nullptr, false);
    return out;
}

std::filesystem::path corpus()
{
    return TqnTest::sourceRoot() / "common/measurement/fuzz/corpus/door_project";
}

} // namespace

TEST(DoorFuzzSeeds, EverySeedReads)
{
    const auto seeds = doorSeeds();
    const char* update = std::getenv("TQN_UPDATE_SEEDS");
    for (const auto& [name, bytes] : seeds) {
        // An empty result ends the test here, before it could overwrite a stored seed.
        ASSERT_FALSE(bytes.isEmpty()) << name;
        // Only the exact value 1 writes; unset, empty or 0 leaves the corpus alone. The null test
        // must come first, because a std::string must not be built from a null pointer.
        if (update && std::string(update) == "1")
            TqnTest::writeFileBytes(corpus() / name, bytes.constData(), static_cast<size_t>(bytes.size()));
        // Read from disk even right after an update, so the stored file is what gets checked. It
        // is not compared with the fresh bytes: a seed stored earlier passes as long as it still
        // reads.
        const auto stored = TqnTest::readFileBytes(corpus() / name);
        DoorFuzz::Types types;
        std::string error;
        auto main = MsrTest::readMain(types,
            QByteArray(reinterpret_cast<const char*>(stored.data()), static_cast<qsizetype>(stored.size())), &error);
        EXPECT_TRUE(main) << name << ": " << error;
    }
}

} // namespace door_fuzz_seed_test
} // namespace
