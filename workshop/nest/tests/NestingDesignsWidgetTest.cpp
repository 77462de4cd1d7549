// The designs tree over a real controller: what each level shows, renaming as one undo step
// (or none when the trimmed name is the same), ticks following the selection both ways,
// removals through the delete column, and collapsed rows surviving edits but not a new file.

#include <memory>
#include <string>
#include <vector>

#include <QtCore/QDir>
#include <QtWidgets/QTreeView>

#include <gtest/gtest.h>

#include "workshop/nest/NestingController.h"
#include "workshop/nest/NestingDesignsWidget.h"
#include "workshop/nesting/model/tests/NestTestSupport.h"

namespace {
namespace nesting_designs_widget_test {

using namespace NestTest;
using namespace Tqn;
using NestingModule::NestingController;
using NestingModule::NestingDesignsWidget;
using NestingModule::PieceEntry;

NestingInputFilePtr fileAt(const std::string& path)
{
    return std::make_shared<const NestingInputFile>(NestingInputFile { path });
}

PieceEntry piece(const std::string& name, bool withMaterial = false)
{
    Sketch sketch = sketchOf({ rectangleChain(0, 0, 100, 50) });
    // The material is set before the shape is built from the sketch; it is what enables the info
    // cell of the piece's row.
    if (withMaterial) {
        auto material = std::make_shared<Material>();
        material->name = "Granite";
        sketch.material = material;
    }
    return { shapeOf(sketch, name), areaOf(sketch, CuttingTool::mill(2)) };
}

// Two files: "jobs/a.tqnsketch" with pieces a1, a2 and "jobs/b.tqn8" with b1; each added file
// makes a design of its own.
struct Tree {
    // Members are initialised in this order: the widget takes the controller's address, and the
    // view and the model are then fetched from the widget.
    NestingController c;
    NestingDesignsWidget widget { &c, nullptr };
    QTreeView* view = widget.treeView();
    QAbstractItemModel* model = view->model();

    Tree()
    {
        // The items are numbered across designs: a1 is 0, a2 is 1 and b1, added below, is 2.
        // Selection calls use these numbers, while indexOf counts within a design and a file.
        c.createNesting(fileAt("jobs/a.tqnsketch"), { piece("a1", true), piece("a2") }, { slabOf(3000, 2000) });
        // The snapshot is taken before the change it lets undo take back, so the second file is a
        // step of its own.
        c.pushSnapshot();
        c.addItems(fileAt("jobs/b.tqn8"), { piece("b1") });
    }
    QString text(const QModelIndex& index) const { return model->data(index, Qt::DisplayRole).toString(); }
    Qt::CheckState check(int design, int file, int row) const
    {
        return model->data(widget.indexOf(design, file, row), Qt::CheckStateRole).value<Qt::CheckState>();
    }
};

TEST(NestingDesignsWidget, ShowsDesignsFilesAndPiecesInOrder)
{
    Tree t;
    ASSERT_EQ(t.c.currentNesting().designs.size(), 2u);
    ASSERT_EQ(t.model->rowCount({}), 2);
    EXPECT_EQ(t.text(t.widget.indexOf(0)), QString::fromStdString(t.c.currentNesting().designs[0]->name));
    // The row shows the path without its extension and with the platform's separators, so the
    // expected text is converted the same way.
    EXPECT_EQ(t.text(t.widget.indexOf(0, 0)), QDir::toNativeSeparators(QStringLiteral("jobs/a")));
    EXPECT_EQ(t.text(t.widget.indexOf(1, 0)), QDir::toNativeSeparators(QStringLiteral("jobs/b")));
    ASSERT_EQ(t.model->rowCount(t.widget.indexOf(0, 0)), 2);
    EXPECT_EQ(t.text(t.widget.indexOf(0, 0, 1)), QStringLiteral("a2"));
    EXPECT_EQ(t.text(t.widget.indexOf(1, 0, 0)), QStringLiteral("b1"));
    EXPECT_EQ(t.model->rowCount(t.widget.indexOf(1, 0, 0)), 0);
    // Every index finds its way back to its parent row.
    const QModelIndex pieceRow = t.widget.indexOf(1, 0, 0, 2);
    // The question is asked from column 2, yet the parent must be the index that indexOf gives
    // without a column; comparing two indexes includes their columns.
    EXPECT_EQ(t.model->parent(pieceRow), t.widget.indexOf(1, 0));
    EXPECT_EQ(t.model->parent(t.widget.indexOf(1, 0)), t.widget.indexOf(1));
    EXPECT_FALSE(t.model->parent(t.widget.indexOf(1)).isValid());
    EXPECT_TRUE(t.view->isExpanded(t.widget.indexOf(1, 0)));
}

TEST(NestingDesignsWidget, ThePieceInfoCellIsEnabledOnlyWithAMaterial)
{
    Tree t;
    EXPECT_TRUE(t.model->flags(t.widget.indexOf(0, 0, 0, 2)) & Qt::ItemIsEnabled);
    EXPECT_EQ(t.model->flags(t.widget.indexOf(0, 0, 1, 2)), Qt::NoItemFlags);
    // The enabled cell is entered after the disabled one, so the cursor is seen to change and not
    // merely to have kept an earlier shape.
    t.widget.onItemEntered(t.widget.indexOf(0, 0, 1, 2));
    EXPECT_EQ(t.view->viewport()->cursor().shape(), Qt::ArrowCursor);
    t.widget.onItemEntered(t.widget.indexOf(0, 0, 0, 2));
    EXPECT_EQ(t.view->viewport()->cursor().shape(), Qt::PointingHandCursor);
    // A click on the disabled cell neither changes the nesting nor records a step.
    const uint64_t steps = t.c.snapshotCount();
    t.widget.onItemClicked(t.widget.indexOf(0, 0, 1, 2));
    EXPECT_EQ(t.c.snapshotCount(), steps);
}

// A "$" in typed or stored stands for the name the design had before, which the controller chose
// and the table cannot know.
struct RenameRow {
    const char* name;
    const char* typed;
    bool changes;
    const char* stored;
};

class Rename : public ::testing::TestWithParam<RenameRow> { };

TEST_P(Rename, TrimmedNameDecidesTheUndoStep)
{
    Tree t;
    const std::string before = t.c.currentNesting().designs[0]->name;
    const uint64_t steps = t.c.snapshotCount();
    const QString typed
        = QString::fromUtf8(GetParam().typed).replace(QStringLiteral("$"), QString::fromStdString(before));
    const bool answered = t.model->setData(t.widget.indexOf(0), typed, Qt::EditRole);
    // setData answers true just when the trimmed name differs from the stored one, and the same
    // answer decides whether a step is recorded.
    EXPECT_EQ(answered, GetParam().changes);
    EXPECT_EQ(t.c.snapshotCount(), steps + (GetParam().changes ? 1 : 0));
    const std::string expected = QString::fromUtf8(GetParam().stored)
                                     .replace(QStringLiteral("$"), QString::fromStdString(before))
                                     .toStdString();
    EXPECT_EQ(t.c.currentNesting().designs[0]->name, expected);
    EXPECT_EQ(t.text(t.widget.indexOf(0)).toStdString(), expected);
    if (GetParam().changes) {
        t.c.undo();
        EXPECT_EQ(t.c.currentNesting().designs[0]->name, before);
    }
}

// Blanks round the old name are no change, but a name of blanks alone is: it is trimmed to nothing
// and stored as a step.
INSTANTIATE_TEST_SUITE_P(NestingDesignsWidget, Rename,
    ::testing::Values(RenameRow { "same", "$", false, "$" }, RenameRow { "sameWithBlanks", "  $ ", false, "$" },
        RenameRow { "onlyBlanks", "   ", true, "" }, RenameRow { "newName", " Kitchen ", true, "Kitchen" }),
    [](const auto& row) { return std::string(row.param.name); });

TEST(NestingDesignsWidget, TicksAndSelectionFollowEachOther)
{
    Tree t;
    // The answer is false although the tick takes effect: the piece becomes selected, and the tick
    // is then read back as checked.
    EXPECT_FALSE(t.model->setData(t.widget.indexOf(0, 0, 1), Qt::Checked, Qt::CheckStateRole));
    EXPECT_TRUE(t.c.isItemSelected(1));
    EXPECT_EQ(t.check(0, 0, 1), Qt::Checked);
    t.model->setData(t.widget.indexOf(0, 0, 1), Qt::Unchecked, Qt::CheckStateRole);
    EXPECT_FALSE(t.c.isItemSelected(1));

    int announced = 0;
    // Connected after the ticks above, so the count holds just the signals that selectItem causes.
    QObject::connect(t.model, &QAbstractItemModel::dataChanged, [&] { ++announced; });
    t.c.selectItem(2);
    EXPECT_GT(announced, 0);
    EXPECT_EQ(t.check(1, 0, 0), Qt::Checked);
    EXPECT_EQ(t.check(0, 0, 0), Qt::Unchecked);
}

TEST(NestingDesignsWidget, RemovingTheLastPieceOrFileDropsItsRows)
{
    Tree t;
    t.c.selectItem(2);
    t.c.pushSnapshot();
    // b1 was the one piece of its file, and that file the one of its design, so both rows go with
    // it.
    t.c.removeSelectedItems();
    EXPECT_EQ(t.model->rowCount({}), 1);

    // Column 2 is the delete column; with -1 for the piece the index is the file's row. Removing
    // this file takes a1 and a2 along and empties the design.
    t.widget.onItemClicked(t.widget.indexOf(0, 0, -1, 2));
    EXPECT_EQ(t.model->rowCount({}), 0);
    EXPECT_TRUE(t.c.currentNesting().items.empty());
    t.c.undo();
    // A single undo brings back the file with both pieces, so the click was one step.
    EXPECT_EQ(t.model->rowCount(t.widget.indexOf(0, 0)), 2);
}

TEST(NestingDesignsWidget, TheDeleteColumnRemovesADesignAsOneStep)
{
    Tree t;
    const uint64_t steps = t.c.snapshotCount();
    // With -1 for file and piece the index is the design's own row. What stays is a1 and a2.
    t.widget.onItemClicked(t.widget.indexOf(1, -1, -1, 2));
    EXPECT_EQ(t.c.snapshotCount(), steps + 1);
    EXPECT_EQ(t.model->rowCount({}), 1);
    ASSERT_EQ(t.c.currentNesting().items.size(), 2u);
    t.c.undo();
    EXPECT_EQ(t.model->rowCount({}), 2);
}

TEST(NestingDesignsWidget, CollapsedRowsSurviveEditsButNotANewNesting)
{
    Tree t;
    t.view->collapse(t.widget.indexOf(0));
    t.view->collapse(t.widget.indexOf(1, 0));
    t.c.pushSnapshot();
    t.c.setItemTransformation(2, Transformation2D::translation({ 500, 500 }));
    t.c.selectItem(0);
    t.c.pushSnapshot();
    t.c.transformSelectedItems(Transformation2D::translation({ 10, 0 }));
    // The steps up to here move a piece, change the selection, move the selected piece and rename
    // a design; none may open a collapsed row.
    t.c.renameDesign(1, "Renamed");
    EXPECT_FALSE(t.view->isExpanded(t.widget.indexOf(0)));
    EXPECT_FALSE(t.view->isExpanded(t.widget.indexOf(1, 0)));
    // Design 1 itself was never collapsed, just the file below it, so each level must be kept
    // separately.
    EXPECT_TRUE(t.view->isExpanded(t.widget.indexOf(1)));

    t.c.createNesting(fileAt("jobs/c.tqnsketch"), { piece("c1") }, {});
    // Row 0 was collapsed in the old tree; the new nesting's design at the same place must not
    // inherit that.
    EXPECT_TRUE(t.view->isExpanded(t.widget.indexOf(0)));
    EXPECT_TRUE(t.view->isExpanded(t.widget.indexOf(0, 0)));
}

TEST(NestingDesignsWidget, EditingADesignReachesTheEditorOfTheSelectedPiecesDesign)
{
    Tree t;
    std::vector<int> edited;
    // Stands in for the editor and notes the design it was asked for, so that no dialog opens.
    t.widget.setDesignEditor([&](NestingController&, int32_t design) { edited.push_back(design); });
    t.widget.editSelectedDesign();
    t.c.selectItem(2);
    t.widget.editSelectedDesign();
    t.widget.onItemClicked(t.widget.indexOf(0, -1, -1, 1));
    // The first call found nothing selected and reached no editor. Then b1 gave design 1, and the
    // click in column 1 gave design 0, its own row, although b1 was still selected.
    EXPECT_EQ(edited, (std::vector<int> { 1, 0 }));
    // Without exactly one selected piece there is no cutting area to edit, and nothing opens.
    t.c.clearSelection();
    // There is nothing to compare: the test passes by getting back from this call.
    t.widget.editSelectedPieceCuttingArea();
}

} // namespace nesting_designs_widget_test
} // namespace
