// The Nest module over a real slab folder in a temporary folder: pictures reach a nesting read
// from a file, a ".dvnx" on disk opens in a view with its slab's photograph and its pieces
// coloured by where they lie, and the statuses the controller reports follow the slab files.

#include <cmath>
#include <memory>

#include <QtCore/QBuffer>
#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtGui/QImage>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include "testsupport/TestSupport.h"
#include "workshop/nest/NestSettings.h"
#include "workshop/nest/NestingController.h"
#include "workshop/nest/NestingState.h"
#include "workshop/nest/SlabDatabaseBinding.h"
#include "workshop/nest/tests/PixelColours.h"
#include "workshop/nesting/model/NestingFile.h"
#include "workshop/nesting/model/tests/NestTestSupport.h"
#include "workshop/slabs/db/SlabFile.h"
#include "workshop/slabs/db/tests/SlabDatabaseTestSupport.h"
#include "workshop/widgets/Shapes2DWidget.h"

namespace {
namespace slab_database_binding_test {

using NestingModule::NestingController;
using NestingModule::SlabStatusChange;
using NestingModule::SlabStatusEntry;
using NestPixels::near;
using NestPixels::over;
using SlabInventoryModule::SlabDatabase;

// PNG keeps colours without loss, so a test may compare a pixel read back with the exact colour
// given here.
QByteArray pngOf(QColor colour)
{
    QImage image(6, 4, QImage::Format_RGB32);
    image.fill(colour);
    // The buffer writes straight into this array, which therefore has to be declared before it and
    // outlive it.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The members depend on their order: the database is opened from the stations and, being declared
// later, is destroyed before them.
class SlabFolder : public ::testing::Test {
protected:
    SlabDatabaseTesting::Workstations stations;
    std::unique_ptr<SlabDatabase> database = stations.open("a");
    // The database is looked up at each call, not once. After database.reset() the same function
    // gives null, which the tests use to play a missing database without building new callbacks.
    NestingModule::CurrentSlabDatabase current = [this] { return database.get(); };
};

TEST_F(SlabFolder, PicturesReachANestingReadFromAFile)
{
    const Tqn::LibraryId id = database->createSlab(
        SlabDatabaseTesting::namedSlab("pictured"), Tqn::SlabStatus { 1, 0, 0 }, pngOf(Qt::blue));
    Tqn::Slab slab = database->readSlab(id);
    Tqn::Nesting nesting;
    nesting.addSlab(slab);
    const QByteArray bytes = NestingModule::writeNestingFile(nesting, {}, {}, {}).value();
    Tqn::Nesting back;
    // The pictures are asked for while the file is read, through the callback, so the database has
    // to be open at this point for the slab to get its photograph.
    ASSERT_TRUE(NestingModule::readNestingFile(bytes, NestingModule::slabPictures(current), { &back }).ok());
    ASSERT_EQ(back.slabs.size(), 1u);
    const auto& picture = back.slabs[0]->slab->image.picture;
    ASSERT_TRUE(picture != nullptr);
    EXPECT_EQ(picture->pixelColor(2, 2), QColor(Qt::blue));
    // Without a database the same file reads, without pictures.
    database.reset();
    ASSERT_TRUE(NestingModule::readNestingFile(bytes, NestingModule::slabPictures(current), { &back }).ok());
    // Both forms of "no picture" are accepted: no image object, or an image object that is null.
    EXPECT_TRUE(back.slabs[0]->slab->image.picture == nullptr || back.slabs[0]->slab->image.picture->isNull());
}

TEST_F(SlabFolder, AFileOnDiskOpensInAViewWithThePhotographAndColouredPieces)
{
    // The expected colours below are built from this opacity. Two fills on top of each other hide
    // 1 - 0.7 x 0.7 = 0.51 of what lies under them, hence the 0.51 where pieces 1 and 2 overlap.
    NestingModule::setItemFillOpacitySetting(0.3);
    // A 3000 x 2000 slab photographed in blue: the 6 x 4 picture scaled over the whole slab.
    Tqn::Slab photographed = SlabDatabaseTesting::namedSlab("photographed");
    // The contour carries only the placing, with no picture; the pixels go to createSlab() as PNG
    // bytes. The scale follows from the sizes: 6 x 500 = 3000 and 4 x 500 = 2000.
    photographed.image = Tqn::PatternContour(photographed.contour, nullptr, QTransform::fromScale(500, 500), false);
    const Tqn::LibraryId id = database->createSlab(photographed, Tqn::SlabStatus { 1, 0, 0 }, pngOf(Qt::blue));
    Tqn::Nesting nesting;
    nesting.addSlab(database->readSlab(id));
    // 0 alone on the slab, 1 and 2 overlapping on it, 3 off the slab.
    const Tqn::Point2D corners[] = { { 400, 400 }, { 1500, 400 }, { 1650, 500 }, { -900, 400 } };
    // All four pieces share this 300 x 200 outline, moved to their corners. Piece 1 covers x 1500
    // to 1800 and y 400 to 600, piece 2 x 1650 to 1950 and y 500 to 700, so they share x 1650 to
    // 1800 and y 500 to 600.
    const Tqn::Sketch sketch = NestTest::sketchOf({ NestTest::rectangleChain(0, 0, 300, 200) });
    const auto file = std::make_shared<const Tqn::NestingInputFile>(Tqn::NestingInputFile { "job.tqnsketch" });
    for (int32_t i = 0; i < 4; ++i) {
        nesting.addItem(file, NestTest::shapeOf(sketch), NestTest::areaOf(sketch, Tqn::CuttingTool::none()));
        nesting.setItemTransformation(i, Tqn::Transformation2D::translation(corners[i]));
    }
    TqnTest::TempDir dir;
    const QString path = QString::fromStdString(dir.file("job.dvnx").string());
    {
        // The end of this block closes the file, so that everything is written out before it is
        // opened again for reading.
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(NestingModule::writeNestingFile(nesting, {}, {}, {}).value());
    }
    QFile in(path);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    Tqn::Nesting opened;
    const Tqn::Result<void> read
        = NestingModule::readNestingFile(in.readAll(), NestingModule::slabPictures(current), { &opened });
    ASSERT_TRUE(read.ok()) << read.message().toStdString();

    NestingController controller;
    controller.setNesting(std::move(opened));
    Tqn::Shapes2DWidget view;
    view.resize(900, 700);
    // The state keeps working with the controller, which is declared before the view and so
    // outlives it.
    view.setState(std::make_unique<NestingModule::NestingState>(&view, &controller, nullptr));
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    QCoreApplication::processEvents();
    // The fit depends on the widget's size, so it waits until the window is shown and its events
    // are handled. The world points below are mapped with the resulting zoom.
    view.zoomToFit();
    const QImage image = view.grab().toImage();
    const auto at = [&](Tqn::Point2D world) {
        // toWidget() gives widget coordinates, the grabbed image has device pixels. At a ratio of
        // 2, widget point (100, 50) is read at pixel (200, 100).
        const QPointF p = view.toWidget(world) * image.devicePixelRatio();
        return image.pixelColor(static_cast<int>(p.x()), static_cast<int>(p.y()));
    };
    EXPECT_TRUE(near(at({ 2500, 1500 }), Qt::blue, 6));
    // This is the middle of piece 0: 400 + 150 and 400 + 100.
    EXPECT_TRUE(near(at({ 550, 500 }), over(Qt::green, 0.3, Qt::blue), 6));
    // Left of x 1650 and below y 500, so only piece 1 lies here; it is red because it overlaps
    // piece 2.
    EXPECT_TRUE(near(at({ 1550, 450 }), over(Qt::red, 0.3, Qt::blue), 6));
    // Where the two overlap, both fills show.
    EXPECT_TRUE(near(at({ 1700, 550 }), over(Qt::red, 0.51, Qt::blue), 6));
    // The middle of piece 3, off the slab: grey over the white background, 0.3 x 192 + 0.7 x 255,
    // about 236 in each channel.
    EXPECT_TRUE(near(at({ -750, 500 }), over(QColor(192, 192, 192), 0.3, Qt::white), 6));
}

TEST_F(SlabFolder, StatusesFollowTheSlabFiles)
{
    const Tqn::LibraryId kept
        = database->createSlab(SlabDatabaseTesting::namedSlab("kept"), Tqn::SlabStatus { 1, 0, 0 }, QByteArray());
    const Tqn::LibraryId sold
        = database->createSlab(SlabDatabaseTesting::namedSlab("sold"), Tqn::SlabStatus { 1, 0, 0 }, QByteArray());
    const Tqn::LibraryId gone
        = database->createSlab(SlabDatabaseTesting::namedSlab("gone"), Tqn::SlabStatus { 1, 0, 0 }, QByteArray());
    // Already sold when it joins the nesting, unlike the slab sold later; both are to be reported
    // the same way.
    const Tqn::LibraryId soldBefore = database->createSlab(
        SlabDatabaseTesting::namedSlab("sold before"), Tqn::SlabStatus { 0, 0, 1 }, QByteArray());
    NestingController controller({}, NestingModule::slabStatuses(current));
    // The order of adding fixes the order of the changes expected from refreshSlabStatuses()
    // below.
    for (const Tqn::LibraryId& id : { kept, sold, gone, soldBefore })
        controller.addSlab(database->readSlab(id));
    EXPECT_EQ(controller.slabStatus(kept), (SlabStatusEntry { 1, 0, 0, SlabStatusEntry::FromFolder }));

    SlabInventoryModule::SlabFileEntry entry = database->beginEdit(sold, false);
    entry.content.status = Tqn::SlabStatus { 0, 0, 1 };
    entry.changeFlags = SlabInventoryModule::SlabChange::kStatus;
    ASSERT_TRUE(database->save(std::move(entry)));
    ASSERT_TRUE(database->deleteSlabs({ gone }));

    // The second look finds nothing new in the folder and still has to give the same answers: the
    // result tells how each slab stands, not what changed since the last look.
    for (int look = 0; look < 2; ++look)
        EXPECT_EQ(controller.refreshSlabStatuses(),
            (std::vector<SlabStatusChange> { SlabStatusChange::Unremarkable, SlabStatusChange::NoLongerAvailable,
                SlabStatusChange::Deleted, SlabStatusChange::NoLongerAvailable }))
            << "at every look";
    EXPECT_EQ(controller.slabStatus(gone).source, SlabStatusEntry::Unknown);

    // With no database, a refresh does not keep the counts read earlier: the entry falls back to a
    // default one.
    database.reset();
    controller.refreshSlabStatus(kept);
    EXPECT_EQ(controller.slabStatus(kept), SlabStatusEntry());
}

} // namespace slab_database_binding_test
} // namespace
