/*
 * Runs the camera and lens list models over a small lensfun database and checks rows, selection
 * and emitted signals. The suite loads the database once; a test gets its own pair of models on
 * it, with spies attached before any search. A camera search fills the two-level tree of makers
 * and models and may settle the selection, which the spies record. The last test hands the
 * selected camera on to the lens list, the way the two models work together.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QtTest/QSignalSpy>

#include <lensfun/lensfun.h>

#include "workshop/slabs/creator/LensfunModels.h"

namespace {
namespace LensListModelTest {

using SlabInventoryModule::LensfunCameraModel;
using SlabInventoryModule::LensfunLensListModel;

// Cameras Synthon Bench One and Bench Two, synthon Field, Altmark Solo; lenses Wide and Tele.
class LensLists : public testing::Test {
protected:
    // The database has to be loaded here, before a test object exists, because the member
    // initialisers below pass s_db to the models.
    static void SetUpTestSuite()
    {
        s_db = new lfDatabase;
        ASSERT_EQ(s_db->Load(TQN_TEST_DATA_DIR "/lens_fixture.xml"), LF_NO_ERROR);
    }
    // The cameras handed out are pointers into the database, so it is deleted after the last test
    // object is gone.
    static void TearDownTestSuite() { delete s_db; }

    QString maker(int row) const { return cameras.data(cameras.index(row, 0)).toString(); }
    QString model(int makerRow, int row) const
    {
        return cameras.data(cameras.index(row, 0, cameras.index(makerRow, 0))).toString();
    }
    // A null camera gives an empty string, so a missing selection fails the comparison with its
    // name instead of crashing the test.
    QString cameraModel(const lfCamera* camera) const
    {
        return camera ? QString::fromUtf8(lf_mlstr_get(camera->Model)) : QString();
    }

    static inline lfDatabase* s_db = nullptr;
    LensfunCameraModel cameras { s_db };
    LensfunLensListModel lenses { s_db };
    // Declared after the models so that the spies connect to a finished object. They record
    // nothing from its construction, and last() needs at least one signal to have been sent.
    QSignalSpy makerSpy { &cameras, &LensfunCameraModel::selectedMakerChanged };
    QSignalSpy modelSpy { &cameras, &LensfunCameraModel::selectedModelChanged };
    QSignalSpy cameraSpy { &cameras, &LensfunCameraModel::selectedCameraChanged };
};

TEST_F(LensLists, EveryCameraGroupedByMakerWithCaseKeptApart)
{
    ASSERT_TRUE(cameras.findCameras({}, {}));
    ASSERT_EQ(cameras.rowCount(), 3);
    EXPECT_EQ(maker(0), QStringLiteral("Altmark"));
    // Equal but for the letter case: neighbours, two rows.
    EXPECT_EQ(maker(1).compare(maker(2), Qt::CaseInsensitive), 0);
    EXPECT_NE(maker(1), maker(2));
    // The order of the two spellings is left open, so the row of the maker with two cameras is
    // looked up.
    const int synthon = maker(1) == QStringLiteral("Synthon") ? 1 : 2;
    ASSERT_EQ(cameras.rowCount(cameras.index(synthon, 0)), 2);
    EXPECT_EQ(model(synthon, 0), QStringLiteral("Bench One"));
    EXPECT_EQ(model(synthon, 1), QStringLiteral("Bench Two"));
    // The tree ends at the cameras: a camera row has no children, its parent is the maker's row,
    // and a maker's parent is the invalid root index.
    EXPECT_EQ(cameras.rowCount(cameras.index(0, 0, cameras.index(synthon, 0))), 0);
    EXPECT_EQ(cameras.parent(cameras.index(1, 0, cameras.index(synthon, 0))).row(), synthon);
    EXPECT_FALSE(cameras.parent(cameras.index(synthon, 0)).isValid());
    // Several makers: nothing chosen for the user.
    EXPECT_EQ(makerSpy.last().at(0).toInt(), -1);
    EXPECT_EQ(cameraSpy.last().at(0).value<const lfCamera*>(), nullptr);
}

TEST_F(LensLists, OneCameraFoundIsSelectedAtOnce)
{
    ASSERT_TRUE(cameras.findCameras("Altmark", "Solo"));
    EXPECT_EQ(cameras.selectedMaker(), 0);
    EXPECT_EQ(cameras.selectedModel(), 0);
    // Maker and model are both chosen by this search, yet the camera is announced once, not once
    // per level.
    ASSERT_EQ(cameraSpy.count(), 1);
    EXPECT_EQ(cameraModel(cameraSpy.last().at(0).value<const lfCamera*>()), QStringLiteral("Solo"));
}

TEST_F(LensLists, NoMatchLeavesTheModelEmpty)
{
    EXPECT_FALSE(cameras.findCameras("Nobody", "Nothing"));
    EXPECT_EQ(cameras.rowCount(), 0);
    // A search without a match still sends the three signals, with -1, -1 and null, so listeners
    // drop what they showed before.
    EXPECT_EQ(makerSpy.last().at(0).toInt(), -1);
    EXPECT_EQ(modelSpy.last().at(0).toInt(), -1);
    EXPECT_EQ(cameraSpy.last().at(0).value<const lfCamera*>(), nullptr);
}

TEST_F(LensLists, EmptySearchKeepsTheSelectedCamera)
{
    ASSERT_TRUE(cameras.findCameras({}, {}));
    const int synthon = maker(1) == QStringLiteral("Synthon") ? 1 : 2;
    cameras.setSelectedMaker(synthon);
    // Two cameras: the model is left to the user.
    EXPECT_EQ(modelSpy.last().at(0).toInt(), -1);
    EXPECT_EQ(cameraSpy.last().at(0).value<const lfCamera*>(), nullptr);
    cameras.setSelectedModel(1);
    EXPECT_EQ(cameraModel(cameraSpy.last().at(0).value<const lfCamera*>()), QStringLiteral("Bench Two"));
    // The same search again rebuilds the result with the chosen camera still in it, so maker row,
    // model row and camera must survive.
    ASSERT_TRUE(cameras.findCameras({}, {}));
    EXPECT_EQ(cameras.selectedMaker(), synthon);
    EXPECT_EQ(cameras.selectedModel(), 1);
    EXPECT_EQ(cameraModel(cameras.selectedCamera()), QStringLiteral("Bench Two"));
    // A maker of a single camera selects it.
    cameras.setSelectedMaker(0);
    EXPECT_EQ(cameraModel(cameraSpy.last().at(0).value<const lfCamera*>()), QStringLiteral("Solo"));
    // Choosing the maker already chosen must send nothing; the count before and after shows it.
    const int sent = cameraSpy.count();
    cameras.setSelectedMaker(0);
    EXPECT_EQ(cameraSpy.count(), sent);
}

TEST_F(LensLists, NoCameraAndNoNameListsEveryLens)
{
    QSignalSpy changed(&lenses, &LensfunLensListModel::selectedLensChanged);
    lenses.setSelectedCamera(nullptr);
    ASSERT_EQ(lenses.rowCount(), 2);
    // Sorted by display name.
    EXPECT_EQ(lenses.data(lenses.index(0)).toString(), QStringLiteral("Synthon Tele 50mm"));
    EXPECT_EQ(lenses.data(lenses.index(1)).toString(), QStringLiteral("Synthon Wide 24mm f/2.8"));
    // The index was -1 before the call and stays so, hence no signal although the list was filled.
    EXPECT_EQ(lenses.selectedLensIndex(), -1);
    EXPECT_EQ(changed.count(), 0);
}

TEST_F(LensLists, TheNamedLensOfTheCameraIsSelected)
{
    ASSERT_TRUE(cameras.findCameras("Synthon", "Bench One"));
    QSignalSpy changed(&lenses, &LensfunLensListModel::selectedLensChanged);
    // The name is set first and waits for the camera; both steps together send one signal. It is
    // the lens's bare model name, not the display name "Synthon Tele 50mm".
    lenses.setLensName("Tele");
    lenses.setSelectedCamera(cameras.selectedCamera());
    ASSERT_NE(lenses.selectedLens(), nullptr);
    EXPECT_STREQ(lf_mlstr_get(lenses.selectedLens()->Model), "Tele");
    EXPECT_EQ(changed.count(), 1);
    // The same lens again is no change.
    lenses.setSelectedCamera(cameras.selectedCamera());
    EXPECT_EQ(changed.count(), 1);
}

} // namespace LensListModelTest
} // namespace
