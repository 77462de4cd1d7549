// The table of pieces a file offers: rows only for sketches with something to cut, the column
// of the shared operation with "(multiple)", edits by 20-byte id, the warning of cuts that
// cannot be made, and what ticking hands over.

#include <memory>
#include <string>
#include <vector>

#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

#include "workshop/nest/ImportItemsTableModel.h"
#include "workshop/nesting/model/tests/NestTestSupport.h"

namespace {
namespace import_items_table_model_test {

using namespace NestTest;
using NestingModule::ImportItemsTableModel;

// The number becomes the item part of the id, so each operation of a test needs its own. The
// object is shared and const, and the tests compare operations by pointer, not by content.
CuttingOperationPtr operationOf(const CuttingTool& tool, const char* name, int32_t number)
{
    CuttingOperation op;
    op.tool = tool;
    op.name = name;
    op.id.item = number;
    return std::make_shared<const CuttingOperation>(op);
}

struct Operations {
    // Its item number is 0, which makes it the operation that an all-zero id finds. The table
    // shows it as "(none)" although its name is empty.
    CuttingOperationPtr none = operationOf(CuttingTool::none(), "", 0);
    CuttingOperationPtr mill = operationOf(CuttingTool::mill(2), "Mill", 1);
    CuttingOperationPtr saw = operationOf(CuttingTool::saw(4, 175, 0, 0), "Saw", 2);
    // A tilt no saw can take: no cut of it has an outline.
    CuttingOperationPtr broken = operationOf(CuttingTool::saw(4, 175, 1.4, 0), "Broken", 3);
    // Hands out the stored pointers, so what the model keeps can be compared with these fields
    // directly. An id that belongs to none of the four gives null.
    CuttingOperationPtr byId(const LibraryId& id) const
    {
        for (const auto& op : { none, mill, saw, broken }) {
            if (op->id == id)
                return op;
        }
        return nullptr;
    }
};

// Contours whose first curve carries a record that asks for the saw.
struct Fixture {
    Operations ops;
    // The record itself is left at its defaults. The lookup below recognises it by address, so
    // another record with the same content would not ask for the saw.
    SketchContour::DisplayInfoPtr sawInfo = std::make_shared<const SketchContour::DisplayInfo>();
    // Both lookups capture this Fixture by address, so it must stay where it was built. The
    // operations and the record are declared above the model and therefore exist before it.
    ImportItemsTableModel model { [this](const LibraryId& id) { return ops.byId(id); },
        [this](const SketchContour::DisplayInfoPtr& info) { return info == sawInfo ? ops.saw : nullptr; } };

    // One rectangle of four curves: the first asks for the saw, the other three have no operation
    // of their own and follow the model's default.
    Sketch mixedSketch() const
    {
        Sketch sketch = sketchOf({ rectangleChain(0, 0, 100, 50) });
        // The edit goes into a copy of the contour, which then takes the place of the one in the
        // sketch.
        auto contour = std::make_shared<SketchContour>(*sketch.contours[0]);
        contour->mutableDisplayInfos()[0] = sawInfo;
        sketch.contours[0] = contour;
        return sketch;
    }
};

TEST(ImportItemsTableModel, ASketchWithNothingToCutAddsNoRow)
{
    Fixture f;
    f.model.addShape("empty", Sketch {}, std::nullopt, true);
    EXPECT_EQ(f.model.rowCount(), 0);
    // The empty sketch left no gap behind, so this piece is the first row.
    f.model.addShape("piece", sketchOf({ rectangleChain(0, 0, 10, 10) }), std::nullopt, true);
    EXPECT_EQ(f.model.rowCount(), 1);
    EXPECT_EQ(f.model.columnCount(), 3);
}

TEST(ImportItemsTableModel, DifferentOperationsShowMultipleUntilOneIsChosen)
{
    Fixture f;
    // With the mill as default the four cuts split into one saw and three mills, so no operation
    // is common to the row.
    f.model.setDefaultOperation(f.ops.mill);
    f.model.addShape("mixed", f.mixedSketch(), std::nullopt, true);
    const QModelIndex op = f.model.index(0, 1);
    EXPECT_EQ(f.model.data(op, Qt::DisplayRole).toString(), QStringLiteral("(multiple)"));
    // Without a common operation there is no single icon or id to give, so both roles answer with
    // an invalid value instead of that of the first cut.
    EXPECT_FALSE(f.model.data(op, Qt::DecorationRole).isValid());
    EXPECT_FALSE(f.model.data(op, Qt::EditRole).isValid());

    QSignalSpy changed(&f.model, &QAbstractItemModel::dataChanged);
    ASSERT_TRUE(f.model.setData(op, f.ops.saw->id.toByteArray(), Qt::EditRole));
    EXPECT_EQ(f.model.data(op, Qt::DisplayRole).toString(), QStringLiteral("Saw"));
    EXPECT_EQ(f.model.data(op, Qt::EditRole).toByteArray(), f.ops.saw->id.toByteArray());
    EXPECT_TRUE(f.model.data(op, Qt::DecorationRole).isValid());
    ASSERT_EQ(changed.count(), 1);
    // One signal covers columns 1 to 2, because a new operation can also change the warning beside
    // it.
    EXPECT_EQ(changed[0][0].toModelIndex().column(), 1);
    EXPECT_EQ(changed[0][1].toModelIndex().column(), 2);
    // The edit replaces the operation on all the cuts, including the one that got the saw from its
    // record.
    for (const NestingCut& cut : f.model.cuttingArea(0)->cuts())
        EXPECT_EQ(cut.operation, f.ops.saw);
}

// The byte count is the length to which a valid 20-byte id is cut or padded before the edit.
struct EditRow {
    const char* name;
    int bytes;
};

class OperationEdits : public ::testing::TestWithParam<EditRow> { };

// An id of the wrong length is neither refused nor read in part. With 21 bytes the first 20 are
// still the saw's id, yet the row ends at the operation with the zero id, just as with 19 or 0.
TEST_P(OperationEdits, BytesOfAnotherLengthLookUpTheAllZeroId)
{
    Fixture f;
    // The mill is the default so that a row showing "(none)" afterwards proves that the edit took
    // effect.
    f.model.setDefaultOperation(f.ops.mill);
    f.model.addShape("piece", sketchOf({ rectangleChain(0, 0, 10, 10) }), std::nullopt, true);
    QByteArray bytes = f.ops.saw->id.toByteArray();
    bytes.resize(GetParam().bytes, '\0');
    ASSERT_TRUE(f.model.setData(f.model.index(0, 1), bytes, Qt::EditRole));
    EXPECT_EQ(f.model.commonOperation(0), f.ops.none);
    EXPECT_EQ(f.model.data(f.model.index(0, 1)).toString(), QStringLiteral("(none)"));
}

INSTANTIATE_TEST_SUITE_P(ImportItemsTableModel, OperationEdits,
    ::testing::Values(EditRow { "oneShort", 19 }, EditRow { "oneLong", 21 }, EditRow { "none", 0 }),
    [](const auto& row) { return std::string(row.param.name); });

TEST(ImportItemsTableModel, ARowWithoutCutsShowsTheDefaultOperation)
{
    Fixture f;
    // A cutout counts as something to cut and so earns a row, but it adds nothing to the list of
    // cuts. The operation column then has no cut to ask and falls back on the default.
    Sketch cutoutsOnly;
    auto cutout = std::make_shared<Cutout>();
    cutoutsOnly.cutouts.push_back(cutout);
    f.model.addShape("cutout", cutoutsOnly, std::nullopt, true);
    ASSERT_EQ(f.model.rowCount(), 1);
    ASSERT_TRUE(f.model.cuttingArea(0)->cuts().empty());
    EXPECT_EQ(f.model.data(f.model.index(0, 1)).toString(), QStringLiteral("(none)"));
    // The row is already there, so its text must follow a default that is set later.
    f.model.setDefaultOperation(f.ops.mill);
    EXPECT_EQ(f.model.data(f.model.index(0, 1)).toString(), QStringLiteral("Mill"));
}

TEST(ImportItemsTableModel, UntickingEmitsOnceAndLeavesTheResults)
{
    Fixture f;
    Sketch withMaterial = sketchOf({ rectangleChain(0, 0, 10, 10) });
    withMaterial.material = std::make_shared<Material>();
    withMaterial.material->name = "Granite";
    f.model.addShape("a", withMaterial, std::nullopt, true);
    f.model.addShape("b", sketchOf({ rectangleChain(0, 0, 20, 10) }), std::nullopt, true);
    ASSERT_EQ(f.model.checkedItems().size(), 2u);
    // The materials come in row order, and a ticked piece without a material is listed as null
    // instead of being left out.
    ASSERT_EQ(f.model.checkedMaterials(), (std::vector<const Material*> { withMaterial.material.get(), nullptr }));

    // Attached after both shapes are added, so that only the untick is counted.
    QSignalSpy ticks(&f.model, &ImportItemsTableModel::selectionChanged);
    ASSERT_TRUE(f.model.setData(f.model.index(0, 0), Qt::Unchecked, Qt::CheckStateRole));
    EXPECT_EQ(ticks.count(), 1);
    EXPECT_EQ(f.model.data(f.model.index(0, 0), Qt::CheckStateRole).toInt(), Qt::Unchecked);
    const auto items = f.model.checkedItems();
    ASSERT_EQ(items.size(), 1u);
    // Row "a" stays in the table unticked, and only what is handed over shrinks, the null material
    // of "b" included.
    EXPECT_EQ(items[0].shape->name(), "b");
    EXPECT_EQ(f.model.checkedMaterials(), (std::vector<const Material*> { nullptr }));
}

TEST(ImportItemsTableModel, ACutThatCannotBeMadeShowsTheWarning)
{
    Fixture f;
    f.model.setDefaultOperation(f.ops.mill);
    f.model.addShape("piece", sketchOf({ rectangleChain(0, 0, 10, 10) }), std::nullopt, true);
    const QModelIndex warning = f.model.index(0, 2);
    // A cut made with the mill has an outline, so the warning cell is empty until the operation
    // changes.
    EXPECT_FALSE(f.model.data(warning, Qt::ToolTipRole).isValid());
    ASSERT_TRUE(f.model.setData(f.model.index(0, 1), f.ops.broken->id.toByteArray(), Qt::EditRole));
    EXPECT_EQ(f.model.data(warning, Qt::ToolTipRole).toString(), QStringLiteral("Some shapes cannot be cut"));
    EXPECT_TRUE(f.model.data(warning, Qt::DecorationRole).isValid());
}

TEST(ImportItemsTableModel, TheDefaultOperationReachesOnlyCutsWithoutTheirOwn)
{
    Fixture f;
    f.model.addShape("mixed", f.mixedSketch(), std::nullopt, true);
    // The first cut has the saw from its record and the other three take it from the default, so
    // all four agree and the row has a common operation.
    f.model.setDefaultOperation(f.ops.saw);
    EXPECT_EQ(f.model.commonOperation(0), f.ops.saw);
    // Changing the default now moves only the last three cuts: cut 0 stays with the saw while cut
    // 1 turns to the mill.
    f.model.setDefaultOperation(f.ops.mill);
    const auto& cuts = f.model.cuttingArea(0)->cuts();
    ASSERT_EQ(cuts.size(), 4u);
    EXPECT_EQ(f.model.cuttingArea(0)->effectiveTool(cuts[0]).kind(), CuttingTool::Kind::Saw);
    EXPECT_EQ(f.model.cuttingArea(0)->effectiveTool(cuts[1]).kind(), CuttingTool::Kind::Mill);
}

TEST(ImportItemsTableModel, NamesAreEscapedInToolTips)
{
    Fixture f;
    f.model.addShape("<b>Top</b> & co", sketchOf({ rectangleChain(0, 0, 10, 10) }), std::nullopt, true);
    // Qt shows a tool tip that looks like markup as rich text, so the name is escaped there. The
    // display text stays as given, since escaping it would show the entities to the user.
    EXPECT_EQ(f.model.data(f.model.index(0, 0), Qt::ToolTipRole).toString(),
        QStringLiteral("&lt;b&gt;Top&lt;/b&gt; &amp; co"));
    EXPECT_EQ(f.model.data(f.model.index(0, 0), Qt::DisplayRole).toString(), QStringLiteral("<b>Top</b> & co"));
}

TEST(ImportItemsTableModel, HeadersAndFlags)
{
    Fixture f;
    EXPECT_EQ(f.model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Piece name"));
    EXPECT_EQ(f.model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Cutting operation"));
    EXPECT_FALSE(f.model.headerData(2, Qt::Horizontal).isValid());
    EXPECT_EQ(f.model.headerData(2, Qt::Horizontal, Qt::TextAlignmentRole).toInt(), 65);
    EXPECT_FALSE(f.model.headerData(0, Qt::Vertical).isValid());
    f.model.addShape("piece", sketchOf({ rectangleChain(0, 0, 10, 10) }), std::nullopt, true);
    EXPECT_TRUE(f.model.flags(f.model.index(0, 0)).testFlag(Qt::ItemIsUserCheckable));
    EXPECT_TRUE(f.model.flags(f.model.index(0, 1)).testFlag(Qt::ItemIsEditable));
    EXPECT_FALSE(f.model.flags(f.model.index(0, 2)).testFlag(Qt::ItemIsEditable));
}

} // namespace import_items_table_model_test
} // namespace
