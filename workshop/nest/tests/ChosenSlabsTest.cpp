// Slabs of the slab stock chosen in the add-piece dialog as a shop chooses them: a leftover of
// an earlier job (it has a working area and no outline of its own) and a slab photographed with
// a camera set-up (it never had an outline), each picked in the slab list, reach the nesting
// with their working area and defects; a slab without either is not taken.

#include <memory>
#include <string>
#include <vector>

#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include "testsupport/ModalAnswer.h"
#include "workshop/draw/model/DrawingStorage.h"
#include "workshop/draw/model/tests/DrawModelSamples.h"
#include "workshop/nest/AddNestingItemDialog.h"
#include "workshop/nest/CuttingOperationsCache.h"
#include "workshop/nest/NestSettings.h"
#include "workshop/nest/NestingController.h"
#include "workshop/nest/SelectSlabDialog.h"
#include "workshop/nesting/model/Nesting.h"
#include "workshop/nesting/model/SawLayouts.h"
#include "workshop/slabs/SlabLeftoverDialog.h"
#include "workshop/slabs/SlabListWidget.h"
#include "workshop/slabs/creator/SlabCreator.h"
#include "workshop/slabs/tests/SlabListTestSupport.h"

namespace {
namespace chosen_slabs_test {

using NestingModule::AddNestingItemDialog;
using NestingModule::SelectSlabDialog;

Tqn::CompositeCurve2D rectangle(double x0, double y0, double x1, double y1)
{
    const std::vector<Tqn::Point2D> corners { { x0, y0 }, { x1, y0 }, { x1, y1 }, { x0, y1 } };
    return Tqn::CompositeCurve2D::polyline(corners, true);
}

// One 1200 x 600 piece without material, as Draw saves it.
QByteArray drawingBytes()
{
    DrawingModule::DrawingData document;
    document.addDrawing(DrawSamples::drawing("Kitchen", DrawSamples::rectangleSketch(0, 0, 2000, 600)));
    (void)document.addProductionPiece(DrawSamples::rectangleSketch(0, 0, 1200, 600, "piece"), "Top", 0);
    return DrawingModule::writeDrawingDocument(document, {});
}

struct ChosenRow {
    const char* name;
    // Stores the slab as the slab stock makes it and gives its id.
    std::function<Tqn::LibraryId(SlabInventoryModule::SlabDatabase&)> make;
    // The working area and the defects the nesting holds of it.
    Tqn::BoundingBox2D workingArea;
    size_t defects;
};

void PrintTo(const ChosenRow& row, std::ostream* os)
{
    *os << row.name;
}

// The leftover of the first job: the source slab 3000 x 2000 with its working area 2950 x 1950
// at (20, 30) and two defects, one in the leftover's corner and one elsewhere; the saw layout
// marks the rest 1000 x 800 at the working area's corner as leftover, which Add leftover stores
// as it does.
Tqn::LibraryId storedLeftover(SlabInventoryModule::SlabDatabase& database)
{
    Tqn::Slab source = SlabDatabaseTesting::namedSlab("Nero");
    source.setWorkingArea(Tqn::SlabContour(rectangle(20, 30, 2970, 1980)));
    source.defects.push_back(Tqn::SlabContour(rectangle(100, 100, 160, 150)));
    source.defects.push_back(Tqn::SlabContour(rectangle(2500, 1500, 2600, 1600)));
    const Tqn::LibraryId sourceId = database.createSlab(source, { 0, 0, 1 }, QByteArray());
    auto layout = std::make_shared<Tqn::Sketch>();
    layout->addContour("leftover", rectangle(0, 0, 1000, 800));
    layout->material = std::make_shared<Tqn::Material>();
    layout->material->id = sourceId;
    layout->material->name = "Nero";
    Tqn::SketchList::Element element;
    element.sketch = layout;
    element.name = "Nero leftover";
    element.flags = NestingModule::kSlabLeftoverFlag;
    const Tqn::Slab leftover
        = SlabInventoryModule::leftoverSlab(SlabInventoryModule::leftoverSource(database, element), element);
    EXPECT_TRUE(leftover.contour.isEmpty());
    return database.createSlab(leftover, { 1, 0, 0 }, QByteArray());
}

// A slab of a camera set-up: the picture's target points, a drawn working area 2800 x 1700 and
// a defect, and no outline.
Tqn::LibraryId storedPhotoSlab(SlabInventoryModule::SlabDatabase& database)
{
    SlabInventoryModule::SlabCreator creator;
    creator.setTargetPoints({ { 0, 0 }, { 3000, 0 }, { 3000, 1800 }, { 0, 1800 } }, std::nullopt);
    creator.setWorkingArea(rectangle(100, 50, 2900, 1750), SlabInventoryModule::WorkingAreaSource::kDrawn);
    creator.addDefect(rectangle(1000, 900, 1100, 1000), SlabInventoryModule::kDrawnDefect);
    creator.setInfo("Bianco", {}, {});
    EXPECT_FALSE(creator.hasOutline());
    return database.createSlab(creator.slab(), { 1, 0, 0 }, creator.encodeImage());
}

class ChosenSlab : public SlabListTesting::ModuleOnSharedFolder, public ::testing::WithParamInterface<ChosenRow> {
protected:
    void SetUp() override
    {
        ModuleOnSharedFolder::SetUp();
        NestingModule::Settings().remove(QString());
    }
};

// Picked in the slab list of the dialog's own chooser, as Draw > Process in: Match > Add
// slabs "..." does.
TEST_P(ChosenSlab, ReachesTheNestingWithItsWorkingAreaAndDefects)
{
    const ChosenRow& row = GetParam();
    const Tqn::LibraryId id = row.make(database());
    ASSERT_NE(id.item, 0);
    NestingModule::CuttingOperationsCache cache;
    AddNestingItemDialog dialog(nullptr, &cache, true);
    ASSERT_EQ(dialog.setFile(QStringLiteral("root/Smith/kitchen.tqnsketch"), drawingBytes()).message(), QString());
    ASSERT_EQ(dialog.slabRows().size(), 1u);
    TqnTest::whenModal<SelectSlabDialog>([id](SelectSlabDialog* chooser) {
        chooser->slabWidget()->selectSlabs({ id });
        chooser->on_okButton_clicked();
    });
    dialog.slabButton(0)->click();
    EXPECT_TRUE(dialog.slabRows()[0].hasSlab());
    ASSERT_EQ(dialog.slabs().size(), 1u);

    NestingModule::NestingController controller;
    ASSERT_TRUE(NestingModule::addToNesting(controller, dialog));
    const Tqn::Nesting& nesting = controller.currentNesting();
    ASSERT_EQ(nesting.slabs.size(), 1u);
    ASSERT_TRUE(nesting.slabs[0]->slab);
    const Tqn::Slab& placed = *nesting.slabs[0]->slab;
    EXPECT_EQ(placed.id, id);
    const Tqn::BoundingBox2D box = placed.workingArea.boundingBox();
    EXPECT_NEAR(box.xmin, row.workingArea.xmin, 1e-6);
    EXPECT_NEAR(box.ymin, row.workingArea.ymin, 1e-6);
    EXPECT_NEAR(box.xmax, row.workingArea.xmax, 1e-6);
    EXPECT_NEAR(box.ymax, row.workingArea.ymax, 1e-6);
    EXPECT_EQ(placed.defects.size(), row.defects);
    EXPECT_EQ(nesting.items.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(AddNestingItemDialog, ChosenSlab,
    ::testing::Values(ChosenRow { "leftoverOfTheFirstJob", storedLeftover, { 20, 30, 1020, 830 }, 1 },
        ChosenRow { "photographedWithACameraSetUp", storedPhotoSlab, { 100, 50, 2900, 1750 }, 1 }),
    [](const auto& row) { return std::string(row.param.name); });

// A slab record with neither outline nor working area offers no stone: the row stays without
// a slab and the nesting gets none.
TEST(ChosenSlabRow, WithoutOutlineOrWorkingAreaIsNoSlab)
{
    NestingModule::SlabRow row;
    row.slab.name = "empty";
    EXPECT_FALSE(row.hasSlab());
    row.slab.setWorkingArea(Tqn::SlabContour(rectangle(0, 0, 1000, 800)));
    EXPECT_TRUE(row.hasSlab());
}

} // namespace chosen_slabs_test
} // namespace
