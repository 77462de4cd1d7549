// The document operations: slabs side by side, items assigned and tested as they move,
// the free row of new pieces, designs and their numbers, renamed input files, and what
// removal keeps.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "NestTestSupport.h"

namespace {
namespace operations_test {

using namespace NestTest;

// Each call makes a record of its own, even for a path used before. The tests tell files apart by
// record and not by path, so one that means the same file twice has to keep this pointer and pass
// it again.
NestingInputFilePtr fileNamed(const std::string& path)
{
    return std::make_shared<const NestingInputFile>(NestingInputFile { path });
}

// Adds a w x h piece of its own file and returns its index.
int32_t addPiece(
    Nesting& n, double w, double h, const CuttingTool& tool = CuttingTool::none(), NestingInputFilePtr file = nullptr)
{
    // One sketch feeds both the shape and the cutting area, so the two describe the same outline.
    const Sketch sketch = sketchOf({ rectangleChain(0, 0, w, h) });
    // The default path takes the item count before the add, so the first piece is p0 and the next
    // p1. A piece given no file therefore counts as coming from a file of its own.
    n.addItem(file ? file : fileNamed("p" + std::to_string(n.items.size())), shapeOf(sketch), areaOf(sketch, tool));
    return static_cast<int32_t>(n.items.size() - 1);
}

// Checks that the overlap lists mirror each other: if item 0 lists 1, item 1 must list 0, and no
// item may list itself. As the loop visits each item's list, a link missing on either side is
// found. The ASSERTs leave only this helper; the calling test runs on.
void expectSymmetric(const Nesting& n)
{
    ASSERT_EQ(n.overlappedItems.size(), n.items.size());
    ASSERT_EQ(n.overlappedSlabs.size(), n.items.size());
    for (size_t i = 0; i < n.overlappedItems.size(); ++i) {
        for (int32_t j : n.overlappedItems[i]) {
            EXPECT_NE(static_cast<size_t>(j), i);
            const auto& other = n.overlappedItems[static_cast<size_t>(j)];
            EXPECT_TRUE(std::find(other.begin(), other.end(), static_cast<int32_t>(i)) != other.end());
        }
    }
}

TEST(Slabs, LieSideBySide200mmApartWhateverTheirWidths)
{
    // Each slab starts 200 after the right edge of the one before: 0 + 3000 + 200 = 3200, then
    // 3200 + 1000 + 200 = 4400.
    Nesting n;
    n.addSlab(slabOf(3000, 1500));
    n.addSlab(slabOf(1000, 800));
    n.addSlab(slabOf(500, 500));
    EXPECT_NEAR(n.slabs[0]->boundingBox(true).xmin, 0.0, 1e-9);
    EXPECT_NEAR(n.slabs[0]->boundingBox(true).ymin, 0.0, 1e-9);
    EXPECT_NEAR(n.slabs[1]->boundingBox(true).xmin, 3200.0, 1e-9);
    EXPECT_NEAR(n.slabs[2]->boundingBox(true).xmin, 4400.0, 1e-9);
}

TEST(Slabs, AddingAssignsOnlyUnplacedItemsWhoseCentreItHolds)
{
    // The second slab will span x from 1200 to 2200. The piece at 1500 has its centre at (1550,
    // 150), inside that span, so the add assigns it. The one at 5000 stays at -1, and the one
    // already on slab 0 keeps its index.
    Nesting n;
    n.addSlab(slabOf(1000, 1000));
    const int32_t onFirst = addPiece(n, 100, 100);
    n.setItemTransformation(onFirst, Transformation2D::translation({ 100, 100 }));
    ASSERT_EQ(n.items[0]->slabIndex, 0);
    const int32_t waiting = addPiece(n, 100, 100);
    n.setItemTransformation(waiting, Transformation2D::translation({ 1500, 100 }));
    const int32_t far = addPiece(n, 100, 100);
    n.setItemTransformation(far, Transformation2D::translation({ 5000, 100 }));
    EXPECT_EQ(n.items[1]->slabIndex, -1);
    n.addSlab(slabOf(1000, 1000));
    EXPECT_EQ(n.items[0]->slabIndex, 0);
    EXPECT_EQ(n.items[1]->slabIndex, 1);
    EXPECT_EQ(n.items[2]->slabIndex, -1);
}

// One replacement of the first slab, which is 1000 wide to begin with; laterShift is how far the
// second slab and its item should move along x.
struct WidthRow {
    const char* name;
    double newWidth;
    double laterShift;
};

class ReplaceSlab : public ::testing::TestWithParam<WidthRow> { };

TEST_P(ReplaceSlab, MovesLaterSlabsAndTheirItemsByTheWidthChange)
{
    // The second slab starts at 1200 and the piece on it at 1300. With a new width of 1050 they go
    // to 1250 and 1350, with 970 to 1170 and 1270, so the piece keeps its distance of 100 from the
    // slab's left edge.
    Nesting n;
    n.addSlab(slabOf(1000, 1000));
    n.addSlab(slabOf(1000, 1000));
    const int32_t piece = addPiece(n, 100, 100);
    n.setItemTransformation(piece, Transformation2D::translation({ 1300, 100 }));
    ASSERT_EQ(n.items[0]->slabIndex, 1);
    n.replaceSlab(0, slabOf(GetParam().newWidth, 1000));
    EXPECT_NEAR(n.slabs[1]->boundingBox(true).xmin, 1200.0 + GetParam().laterShift, 1e-9);
    EXPECT_NEAR(n.items[0]->transformation.m02, 1300.0 + GetParam().laterShift, 1e-9);
    EXPECT_EQ(n.items[0]->slabIndex, 1);
    expectSymmetric(n);
}

// The last row differs by 0.0009 from the old width, which must count as no change. The checks
// allow 1e-9, so even a shift by that small amount would fail.
INSTANTIATE_TEST_SUITE_P(Rows, ReplaceSlab,
    ::testing::Values(WidthRow { "wider50", 1050, 50 }, WidthRow { "narrower30", 970, -30 },
        WidthRow { "within0001MovesNothing", 1000.0009, 0 }),
    [](const auto& row) { return std::string(row.param.name); });

TEST(Slabs, RemovingTheMiddleOneMovesTheThirdAndItsItemsLeft)
{
    // The slabs start at 0, 1200 and 2400. Without the middle one the third moves left by 1200,
    // its item goes from 2500 to 1300, and that item's slab index drops from 2 to 1.
    Nesting n;
    for (int i = 0; i < 3; ++i)
        n.addSlab(slabOf(1000, 1000));
    const int32_t onMiddle = addPiece(n, 100, 100);
    n.setItemTransformation(onMiddle, Transformation2D::translation({ 1300, 100 }));
    const int32_t onThird = addPiece(n, 100, 100);
    n.setItemTransformation(onThird, Transformation2D::translation({ 2500, 100 }));
    n.removeSlab(1);
    ASSERT_EQ(n.slabs.size(), 2u);
    EXPECT_NEAR(n.slabs[1]->boundingBox(true).xmin, 1200.0, 1e-9);
    EXPECT_EQ(n.items[1]->slabIndex, 1);
    EXPECT_NEAR(n.items[1]->transformation.m02, 1300.0, 1e-9);
    // The removed slab's items are the caller's to move.
    EXPECT_EQ(n.items[0]->slabIndex, 1);
    // The item left behind keeps both its place and its index 1, which now names the former third
    // slab. A caller that wants it elsewhere has to move it.
    EXPECT_NEAR(n.items[0]->transformation.m02, 1300.0, 1e-9);
}

TEST(Items, MovingOntoAndOffASlabKeepsTheOverlapsSymmetric)
{
    // The two squares share the area from (150, 150) to (200, 200). Moving b away has to clear the
    // entry in a's list as well as b's own, although a was not touched.
    Nesting n;
    n.addSlab(slabOf(1000, 1000));
    const int32_t a = addPiece(n, 100, 100, CuttingTool::mill(3));
    const int32_t b = addPiece(n, 100, 100, CuttingTool::mill(3));
    n.setItemTransformation(a, Transformation2D::translation({ 100, 100 }));
    n.setItemTransformation(b, Transformation2D::translation({ 150, 150 }));
    EXPECT_EQ(n.overlappedItems[0], Nesting::OverlapSet { 1 });
    EXPECT_EQ(n.overlappedItems[1], Nesting::OverlapSet { 0 });
    EXPECT_TRUE(n.hasOverlaps());
    n.setItemTransformation(b, Transformation2D::translation({ 5000, 5000 }));
    EXPECT_EQ(n.items[1]->slabIndex, -1);
    EXPECT_TRUE(n.overlappedItems[0].empty());
    EXPECT_TRUE(n.overlappedItems[1].empty());
    // An item on no slab does not count as overlapping one; allItemsOnSlabs reports it instead.
    EXPECT_FALSE(n.overlappedSlabs[1]);
    EXPECT_FALSE(n.hasOverlaps());
    EXPECT_FALSE(n.allItemsOnSlabs());
    // 900 + 100 puts the right edge exactly on the slab's edge at 1000, and with the mill's
    // cutting area that counts as overlapping the slab.
    n.setItemTransformation(a, Transformation2D::translation({ 900, 100 }));
    EXPECT_TRUE(n.overlappedSlabs[0]);
    expectSymmetric(n);
}

TEST(Items, AnIndexThatNamesNoItemChangesNothing)
{
    // Covers an index far too high, a negative one and, with updateItemOverlaps(1), the one just
    // past the end. The comparison uses tolerance 0, so the item may not move at all.
    Nesting n;
    addPiece(n, 100, 100);
    const Transformation2D before = n.items[0]->transformation;
    n.setItemTransformation(7, Transformation2D::translation({ 1, 1 }));
    n.setItemTransformation(-1, Transformation2D::translation({ 1, 1 }));
    n.updateItemOverlaps(1);
    n.placeItems({ 3 });
    EXPECT_TRUE(n.items[0]->transformation.fuzzyEquals(before, 0.0));
    // -1 is the answer for a design index that names no design. Replacing slab 0 of an empty list
    // must not add one either.
    EXPECT_EQ(n.setDesignFiles(5, {}), -1);
    n.replaceSlab(0, slabOf(10, 10));
    n.removeSlab(0);
    EXPECT_TRUE(n.slabs.empty());
}

TEST(Items, NewItemsLieLeftOfAndBelowTheOrigin)
{
    // A new 300 x 200 piece is moved by (-300, -200), which brings its upper right corner to the
    // origin and keeps it off slabs that start there.
    Nesting n;
    addPiece(n, 300, 200);
    EXPECT_NEAR(n.items[0]->transformation.m02, -300.0, 1e-12);
    EXPECT_NEAR(n.items[0]->transformation.m12, -200.0, 1e-12);
    EXPECT_EQ(n.items[0]->slabIndex, -1);
}

TEST(PlaceItems, LaysOutARowBelowTheSlabs)
{
    Nesting n;
    const int32_t a = addPiece(n, 300, 50);
    const int32_t b = addPiece(n, 500, 80);
    // Written straight into the record, past setItemTransformation, so that placeItems starts from
    // a turned item.
    n.items[a].write().transformation = rotationAbout(0.7, { 3, 4 });
    n.placeItems({ a, b });
    // The row starts at x = 0 and leaves 100 between pieces, so b begins at 300 + 100 = 400. The
    // pieces are aligned by their upper edges at -100, not by their lower ones, though their
    // heights are 50 and 80.
    EXPECT_NEAR(n.items[a]->placementBox().transformed(n.items[a]->transformation).xmin, 0.0, 1e-9);
    EXPECT_NEAR(n.items[b]->placementBox().transformed(n.items[b]->transformation).xmin, 400.0, 1e-9);
    EXPECT_NEAR(n.items[a]->placementBox().transformed(n.items[a]->transformation).ymax, -100.0, 1e-9);
    EXPECT_NEAR(n.items[b]->placementBox().transformed(n.items[b]->transformation).ymax, -100.0, 1e-9);
    // The rotation is dropped: a pure translation.
    EXPECT_NEAR(n.items[a]->transformation.m00, 1.0, 1e-15);
    EXPECT_NEAR(n.items[a]->transformation.m01, 0.0, 1e-15);
}

TEST(PlaceItems, AnUnplacedItemInTheWayPushesTheRowDown)
{
    Nesting n;
    // The blocker covers x from 50 to 150 and y from -400 to -50, right where the row would lie.
    // The row moves as a whole to 100 below the blocker's lower edge: -400 - 100 = -500, for b
    // too, which starts at x = 400 and is not itself in the way.
    const int32_t blocker = addPiece(n, 100, 350);
    n.setItemTransformation(blocker, Transformation2D::translation({ 50, -400 }));
    const int32_t a = addPiece(n, 300, 50);
    const int32_t b = addPiece(n, 500, 80);
    n.placeItems({ a, b });
    EXPECT_NEAR(n.items[a]->placementBox().transformed(n.items[a]->transformation).ymax, -500.0, 1e-9);
    EXPECT_NEAR(n.items[b]->placementBox().transformed(n.items[b]->transformation).ymax, -500.0, 1e-9);
}

// Names already in use and the name the next design should get.
struct NameRow {
    const char* name;
    std::vector<std::string> existing;
    std::string expected;
};

class DesignNames : public ::testing::TestWithParam<NameRow> { };

TEST_P(DesignNames, NextNumber)
{
    std::vector<Nesting::DesignHolder> designs;
    // The designs hold no files, as the next name depends on the names alone.
    for (const std::string& s : GetParam().existing)
        designs.emplace_back(NestingDesign(s, {}));
    EXPECT_EQ(Nesting::newDesignName(designs), GetParam().expected);
}

// The new number is one more than the highest in use, so gaps are not filled: 1 and 3 give 4.
// "Design" alone counts as 1 and gives 2, while "Designer" begins with the base but has no number,
// counts as 0 and gives 1. A name with the base further in, such as "My Design 9", does not count.
INSTANTIATE_TEST_SUITE_P(Rows, DesignNames,
    ::testing::Values(NameRow { "none", {}, "Design 1" },
        NameRow { "oneAndThree", { "Design 1", "Design 3" }, "Design 4" },
        NameRow { "bareBaseCountsAsOne", { "Design" }, "Design 2" },
        NameRow { "othersIgnored", { "Other 7", "My Design 9" }, "Design 1" },
        NameRow { "noNumberCountsAsZero", { "Designer" }, "Design 1" },
        NameRow { "blanksSkipped", { "Design    5" }, "Design 6" }),
    [](const auto& row) { return std::string(row.param.name); });

TEST(Designs, AnItemOfAnUnlistedFileGetsADesign)
{
    // The first two pieces share one file record and so one design; the third comes with its own
    // file and opens the second design.
    Nesting n;
    const NestingInputFilePtr shared = fileNamed("shared");
    addPiece(n, 10, 10, CuttingTool::none(), shared);
    addPiece(n, 10, 10, CuttingTool::none(), shared);
    addPiece(n, 10, 10);
    ASSERT_EQ(n.designs.size(), 2u);
    EXPECT_EQ(n.designs[0]->name, "Design 1");
    EXPECT_EQ(n.designs[1]->name, "Design 2");
    EXPECT_EQ(n.designs[0]->files.size(), 1u);
}

// A renamed file is one new record in the design and every item of it, the same in a copy of
// the nesting that shared the old one; the files the rename did not move keep their records,
// and the copy taken before it still names the old place.
TEST(Designs, ARenamedFileIsOneNewRecordEverywhere)
{
    Nesting n;
    const NestingInputFilePtr moved = fileNamed("Jobs/kitchen/top.tqnsketch");
    const NestingInputFilePtr kept = fileNamed("Jobs/kitchen/bath.tqnsketch");
    addPiece(n, 10, 10, CuttingTool::none(), moved);
    addPiece(n, 10, 10, CuttingTool::none(), kept);
    addPiece(n, 10, 10, CuttingTool::none(), moved);
    // Two copies share the records of n: this one is never renamed and shows that the old state
    // survives, the other takes the same rename as n.
    const Nesting before = n;
    Nesting copy = n;
    // An empty optional means the path stays as it is.
    const auto rename = [](const std::string& path) -> std::optional<std::string> {
        if (path == "Jobs/kitchen/top.tqnsketch")
            return "Jobs/kitchen/island.tqnsketch";
        return std::nullopt;
    };
    // Carries each old record to its new one from call to call. Passing the same map for n and for
    // the copy is what lets both end up with one new record.
    std::map<NestingInputFilePtr, NestingInputFilePtr> renamed;
    EXPECT_TRUE(n.renameInputFiles(rename, renamed));
    EXPECT_TRUE(copy.renameInputFiles(rename, renamed));
    const NestingInputFilePtr island = n.items[0]->file;
    EXPECT_EQ(island->path, "Jobs/kitchen/island.tqnsketch");
    EXPECT_EQ(n.items[2]->file, island);
    EXPECT_EQ(n.items[1]->file, kept);
    EXPECT_EQ(n.fileList(), (std::vector<NestingInputFilePtr> { island, kept }));
    EXPECT_EQ(copy.items[0]->file, island) << "the copy shares the new record";
    EXPECT_EQ(before.items[0]->file, moved);
    EXPECT_EQ(before.fileList().front(), moved);
    // The rename knows just the old path, which n no longer holds, so the call reports false with
    // a fresh map too.
    std::map<NestingInputFilePtr, NestingInputFilePtr> again;
    EXPECT_FALSE(n.renameInputFiles(rename, again)) << "nothing left to move";
}

TEST(Designs, RemovingAllItemsOfADesignRemovesItButEmptyDesignsStay)
{
    Nesting n;
    // Design 0 has no files from the start; the two pieces then add designs 1 and 2, and design 1
    // goes with its single item.
    n.designs.emplace_back(NestingDesign("Empty", {}));
    const int32_t a = addPiece(n, 10, 10);
    addPiece(n, 10, 10);
    // Compared as an address afterwards: a design the removal does not touch must stay the very
    // same record, not an equal copy.
    const NestingDesign* kept = n.designs[2].get();
    n.removeItems([a](int32_t i) { return i == a; });
    ASSERT_EQ(n.designs.size(), 2u);
    EXPECT_EQ(n.designs[0]->name, "Empty");
    EXPECT_EQ(n.designs[1].get(), kept); // the same record
    EXPECT_EQ(n.items.size(), 1u);
    expectSymmetric(n);
}

TEST(Designs, RemovingSomeFilesOfADesignMakesANewOneWithTheRest)
{
    Nesting n;
    const NestingInputFilePtr f1 = fileNamed("f1");
    const NestingInputFilePtr f2 = fileNamed("f2");
    n.designs.emplace_back(NestingDesign("Mine", { f1, f2 }));
    addPiece(n, 10, 10, CuttingTool::none(), f1);
    addPiece(n, 10, 10, CuttingTool::none(), f2);
    // The counterpart to the test above: a design that loses some of its files is replaced by a
    // new record under the old name, so a nesting that shares the old record still sees both
    // files.
    const NestingDesign* before = n.designs[0].get();
    n.removeItems([](int32_t i) { return i == 0; });
    ASSERT_EQ(n.designs.size(), 1u);
    EXPECT_NE(n.designs[0].get(), before);
    EXPECT_EQ(n.designs[0]->name, "Mine");
    EXPECT_EQ(n.designs[0]->files, std::vector<NestingInputFilePtr> { f2 });
}

TEST(Designs, DroppedFilesGetConsecutiveDesignsAndTheirItemsLoseTheirLayout)
{
    Nesting n;
    const NestingInputFilePtr f1 = fileNamed("f1");
    const NestingInputFilePtr f2 = fileNamed("f2");
    const NestingInputFilePtr f3 = fileNamed("f3");
    const NestingInputFilePtr f4 = fileNamed("f4");
    n.designs.emplace_back(NestingDesign("Design 1", { f1, f2, f3 }));
    n.designs.emplace_back(NestingDesign("Design 2", { f4 }));
    addPiece(n, 10, 10, CuttingTool::none(), f2);
    // Values other than zero, so that the reset shows. The item belongs to f2, which design 0 is
    // about to give up.
    n.items[0].write().designTranslation = { 5, 5 };
    n.items[0].write().designRotationAngle = 1.0;
    const int32_t at = n.setDesignFiles(0, { f1, f4 });
    // Design 2 lost its only file to design 0 and went; f2 and f3 got designs of their own.
    ASSERT_EQ(at, 0);
    ASSERT_EQ(n.designs.size(), 3u);
    EXPECT_EQ(n.designs[0]->files, (std::vector<NestingInputFilePtr> { f1, f4 }));
    EXPECT_EQ(n.designs[1]->name, "Design 3");
    EXPECT_EQ(n.designs[2]->name, "Design 4");
    // The new numbers follow 1 and 2, although Design 2 itself is gone by the end. Which of f2 and
    // f3 gets which number is left open.
    EXPECT_EQ(n.designs[1]->files.size() + n.designs[2]->files.size(), 2u);
    EXPECT_NEAR(n.items[0]->designTranslation.x, 0.0, 0.0);
    EXPECT_NEAR(n.items[0]->designRotationAngle, 0.0, 0.0);
}

TEST(Designs, DesignTransformationTurnsAboutTheShapeCentre)
{
    Nesting n;
    // The centre of the 100 x 50 shape is (50, 25). A turn about it leaves it in place, and the
    // translation then takes it to (60, 25). A quarter turn about the origin would have sent it to
    // (-25, 50) first and ended at (-15, 50).
    addPiece(n, 100, 50);
    NestingItem& item = n.items[0].write();
    item.designRotationAngle = kHalfPi;
    item.designTranslation = { 10, 0 };
    const Transformation2D t = item.designTransformation();
    const Point2D c = t.apply({ 50, 25 });
    EXPECT_NEAR(c.x, 60.0, 1e-12);
    EXPECT_NEAR(c.y, 25.0, 1e-12);
}

TEST(Sharing, ACopiedNestingSharesEveryRecordItDidNotChange)
{
    // Moving item 1 in the copy gives the copy a record of its own for that item alone. The
    // original stays unplaced, the other items and the slab remain shared, and even the changed
    // item still points to the same shape.
    Nesting n;
    n.addSlab(slabOf(1000, 1000));
    for (int i = 0; i < 3; ++i)
        addPiece(n, 50, 50, CuttingTool::mill(2));
    Nesting copy = n;
    copy.setItemTransformation(1, Transformation2D::translation({ 300, 300 }));
    EXPECT_TRUE(n.items[0].sameObject(copy.items[0]));
    EXPECT_TRUE(n.items[2].sameObject(copy.items[2]));
    EXPECT_FALSE(n.items[1].sameObject(copy.items[1]));
    EXPECT_EQ(n.items[1]->slabIndex, -1);
    EXPECT_EQ(copy.items[1]->slabIndex, 0);
    EXPECT_EQ(n.items[1]->shape, copy.items[1]->shape);
    EXPECT_TRUE(n.slabs[0].sameObject(copy.slabs[0]));
}

} // namespace operations_test
} // namespace
