// The Nest module over a real slab folder in a temporary folder: pictures reach a nesting read
// from a file, and the statuses the controller reports follow the slab files.

#include <memory>

#include <QtCore/QBuffer>
#include <QtGui/QImage>

#include <gtest/gtest.h>

#include "workshop/nest/NestingController.h"
#include "workshop/nest/SlabDatabaseBinding.h"
#include "workshop/nesting/model/NestingFile.h"
#include "workshop/slabs/db/SlabFile.h"
#include "workshop/slabs/db/tests/SlabDatabaseTestSupport.h"

namespace {
namespace slab_database_binding_test {

using NestingModule::NestingController;
using NestingModule::SlabStatusChange;
using NestingModule::SlabStatusEntry;
using SlabInventoryModule::SlabDatabase;

QByteArray pngOf(QColor colour)
{
    QImage image(6, 4, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

class SlabFolder : public ::testing::Test {
protected:
    SlabDatabaseTesting::Workstations stations;
    std::unique_ptr<SlabDatabase> database = stations.open("a");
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
    ASSERT_TRUE(NestingModule::readNestingFile(bytes, NestingModule::slabPictures(current), { &back }).ok());
    ASSERT_EQ(back.slabs.size(), 1u);
    const auto& picture = back.slabs[0]->slab->image.picture;
    ASSERT_TRUE(picture != nullptr);
    EXPECT_EQ(picture->pixelColor(2, 2), QColor(Qt::blue));
    // Without a database the same file reads, without pictures.
    database.reset();
    ASSERT_TRUE(NestingModule::readNestingFile(bytes, NestingModule::slabPictures(current), { &back }).ok());
    EXPECT_TRUE(back.slabs[0]->slab->image.picture == nullptr || back.slabs[0]->slab->image.picture->isNull());
}

TEST_F(SlabFolder, StatusesFollowTheSlabFiles)
{
    const Tqn::LibraryId kept
        = database->createSlab(SlabDatabaseTesting::namedSlab("kept"), Tqn::SlabStatus { 1, 0, 0 }, QByteArray());
    const Tqn::LibraryId sold
        = database->createSlab(SlabDatabaseTesting::namedSlab("sold"), Tqn::SlabStatus { 1, 0, 0 }, QByteArray());
    const Tqn::LibraryId gone
        = database->createSlab(SlabDatabaseTesting::namedSlab("gone"), Tqn::SlabStatus { 1, 0, 0 }, QByteArray());
    NestingController controller({}, NestingModule::slabStatuses(current));
    for (const Tqn::LibraryId& id : { kept, sold, gone })
        controller.addSlab(database->readSlab(id));
    EXPECT_EQ(controller.slabStatus(kept), (SlabStatusEntry { 1, 0, 0, SlabStatusEntry::FromFolder }));

    SlabInventoryModule::SlabFileEntry entry = database->beginEdit(sold, false);
    entry.content.status = Tqn::SlabStatus { 0, 0, 1 };
    entry.changeFlags = SlabInventoryModule::SlabChange::kStatus;
    ASSERT_TRUE(database->save(std::move(entry)));
    ASSERT_TRUE(database->deleteSlabs({ gone }));

    EXPECT_EQ(controller.refreshSlabStatuses(),
        (std::vector<SlabStatusChange> {
            SlabStatusChange::Unremarkable, SlabStatusChange::NoLongerAvailable, SlabStatusChange::Deleted }));
    EXPECT_EQ(controller.slabStatus(gone).source, SlabStatusEntry::Unknown);

    database.reset();
    controller.refreshSlabStatus(kept);
    EXPECT_EQ(controller.slabStatus(kept), SlabStatusEntry());
}

} // namespace slab_database_binding_test
} // namespace
