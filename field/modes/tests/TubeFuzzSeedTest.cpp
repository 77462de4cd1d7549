// The seeds of the tube fuzz target: measurements with tube layers, bend points, tube
// attributes and master data, stored as ".tqn8". With TQN_UPDATE_GOLDEN=1 they are written
// again; otherwise every seed must read back and run through the target's steps.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <QtCore/QFile>

#include "TubeCheckFixtures.h"
#include "TubeFixtures.h"
#include "measurement/MsrAttrDef.h"
#include "measurement/MsrAttrList.h"
#include "measurement/MsrFile.h"
#include "modes/tube/TubeLayers.h"
#include "modes/tube/TubeSolutionTables.h"

namespace {
namespace tube_fuzz_seed_test {

using namespace TubeTest;

// Both halves of the test go through this one directory, so a seed is read back from the very
// place where a golden run put it. The build has to define TQN_MODES_TEST_DIR.
const std::filesystem::path kCorpus
    = std::filesystem::path(TQN_MODES_TEST_DIR) / ".." / "fuzz" / "corpus" / "tube_layers";

Tube seedTube()
{
    Tube t;
    t.corners = { Ulv::Vec3(0, 0, 0), Ulv::Vec3(300, 0, 0), Ulv::Vec3(300, 300, 0), Ulv::Vec3(300, 300, 300) };
    return t;
}

// The list is created by the first call only; later calls add to it. The name is defined before
// its value is set.
void attribute(TqnSD::MsrDataModel& model, const char16_t* name, const char16_t* value)
{
    if (model.attrList() == nullptr)
        model.adoptAttrList(std::make_unique<TqnSD::MsrAttrList>(TqnSD::MsrAttrDefList()));
    (void)model.attrList()->appendAttrDef(TqnSD::MsrAttrDefString(name, false));
    (void)model.attrList()->set(name, value);
}

// The kinds build on each other: 0 is the bare tube, 1 adds attributes, 2 adds master data and
// tables on top of those. Pen, tube radius and bend radius are set before the first group, because
// fitting a group already needs them.
std::unique_ptr<TqnSD::MsrDataModel> seed(int kind)
{
    auto model = std::make_unique<TqnSD::MsrDataModel>(u"TQ-0001", 0, false);
    const Tube t = seedTube();
    withPen(*model, t.penRadius);
    FieldModes::TubeLayers layers(*model);
    TqnSD::MsrTubeCheckData& data = FieldModes::tubeCheckData(*model);
    data.tubeRadius = t.tubeRadius;
    data.measured.defaultBendRadius = 50.0;
    (void)layers.processTubeLayer(addGroup(*model, { t.corners[0] }));
    // Four corners give three straights. The order matters: a lone point counts as the start
    // before the first straight and as the end after one.
    for (size_t i = 0; i + 1 < t.corners.size(); ++i)
        (void)layers.processTubeLayer(addGroup(*model, ringPoints(t, i)));
    (void)layers.processTubeLayer(addGroup(*model, { t.corners[3] }));
    // The attributes are only stored here, so that moveTubeAttributes finds work after loading.
    // The digits outnumber the tube's two bends, and the second radius is no finite number.
    if (kind >= 1) {
        attribute(*model, u"tube radius", u"10");
        attribute(*model, u"tube skip bend", u"0101010101");
        attribute(*model, u"tube bend radius 0", u"40");
        attribute(*model, u"tube bend radius 1", u"nan");
    }
    if (kind >= 2) {
        data.master = TubeCheckTest::lTube(20.0, 0.3);
        data.alignmentPoints = { 0, 1, 3, 5 };
        FieldModes::writeTubeSolutionTables(model->outputTables(), data);
    }
    return model;
}

// The place of a name in the list is the kind handed to seed().
TEST(TubeFuzzSeeds, ReadBackAndRunThroughTheTargetsSteps)
{
    const char* names[] = { "tube.tqn8", "tube_attributes.tqn8", "tube_master.tqn8" };
    // Being set is enough: even an empty value or "0" starts the writing. The reading half runs in
    // either case.
    if (std::getenv("TQN_UPDATE_GOLDEN") != nullptr) {
        std::filesystem::create_directories(kCorpus);
        for (int k = 0; k < 3; ++k) {
            const auto stored = TqnSD::storeMsrDataModelToBytes(*seed(k));
            ASSERT_TRUE(stored.ok());
            QFile f(QString::fromStdString((kCorpus / names[k]).string()));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            // A short write fails here. The file closes at the end of each pass, before the
            // reading loop opens it.
            ASSERT_EQ(f.write(stored.value()), stored.value().size());
        }
    }
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(names[k]);
        QFile f(QString::fromStdString((kCorpus / names[k]).string()));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        auto loaded = TqnSD::loadMsrDataModelFromBytes(f.readAll());
        ASSERT_TRUE(loaded.ok());
        TqnSD::MsrDataModel& model = *loaded.value();
        FieldModes::TubeLayers layers(model);
        (void)layers.moveTubeAttributes();
        // Rebuilding comes after the move, so that it works with the radii taken from the
        // attributes.
        layers.rebuildTube();
        EXPECT_EQ(layers.measuredTube().sectionCount(), 3);
        FieldModes::writeTubeSolutionTables(model.outputTables(), *model.tubeCheckData());
        EXPECT_EQ(model.outputTables().count(), k == 2 ? 7 : 3);
    }
}

} // namespace tube_fuzz_seed_test
} // namespace
