// The layer tree model over a small sketch: grouping by name, the check boxes as the editor's
// selection, edits and drops leaving as signals, the attribute column, and the library item
// delegate that edits it.

#include <gtest/gtest.h>

#include <QtCore/QMimeData>
#include <QtGui/QCursor>
#include <QtGui/QGuiApplication>
#include <QtGui/QStandardItemModel>
#include <QtTest/QAbstractItemModelTester>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QTreeView>

#include <memory>
#include <optional>
#include <vector>

#include "sketch/Sketch.h"
#include "workshop/draw/panels/LayerTreeModel.h"
#include "workshop/draw/panels/LibraryItemDelegate.h"
#include "workshop/library/tests/LibraryTestSupport.h"

namespace {
namespace layer_tree_model_test {

using DrawingModule::DisplayInfoConverter;
using DrawingModule::LayerTreeModel;
using DrawingModule::LibraryItemChoice;
using DrawingModule::LibraryItemDelegate;
using Info = Tqn::SketchContour::DisplayInfoPtr;

// Drives the tree model and the combo box delegate directly, mostly without a view. The layer
// tests share one fixture that gives each of them a fresh selection and a model built from the
// same five contours, which the tree sorts into layer rows 0 (unnamed), 1 ("A") and 2 ("B").
// Ticking a box writes straight into the selection the fixture owns, while a rename, a colour edit
// or a drop changes nothing and leaves as a signal carrying the affected contours and elements.
// Selections count contours in sketch order, not by tree row, so row 1 of layer 2 is contour 3.
// The delegate tests at the end play the view's part themselves.
Tqn::CompositeCurve2D polyline(std::vector<Tqn::Point2D> points, bool close)
{
    return Tqn::CompositeCurve2D::polyline(points, close);
}

// Each call allocates a record of its own, so two elements share one only where a test assigns the
// same pointer twice.
Info record(uint32_t colour)
{
    auto info = std::make_shared<Tqn::SketchContour::DisplayInfo>();
    info->color = colour;
    return info;
}

// Contour 0 "B" (two lines), 1 unnamed (closed square), 2 "A" (line), 3 "B" (arc), 4 unnamed.
std::vector<Tqn::SketchContourPtr> contours()
{
    Tqn::Sketch s;
    s.addContour("B", polyline({ { 0, 0 }, { 10, 0 }, { 10, 10 } }, false));
    s.addContour("", polyline({ { 20, 0 }, { 30, 0 }, { 30, 10 }, { 20, 10 } }, true));
    s.addContour("A", polyline({ { 0, 20 }, { 10, 20 } }, false));
    Tqn::CompositeCurve2D arc;
    // The one contour not made by the polyline helper: its single element is what the tree names
    // "Arc 1".
    arc.append(Tqn::VariantCurve2D::arc({ 40, 0 }, { 50, 0 }, 3.0));
    s.addContour("B", arc);
    s.addContour("", polyline({ { 60, 0 }, { 70, 0 } }, false));
    // The sketch is local, but the returned list holds shared pointers, so the contours outlive
    // it. Each call builds new contours, and a test may change its list without touching
    // another's.
    return s.contours;
}

// Shows the record's colour; the editor's value is the colour as a number, "bad" is refused.
class ColourConverter : public DisplayInfoConverter {
public:
    QString columnTitle() const override { return QStringLiteral("Colour"); }
    QString displayText(const Info& info) const override
    {
        // Hexadecimal without prefix, in lower case: 0xFF0000FF reads "ff0000ff". An element
        // without a record is a null pointer and must be handled here.
        return info ? QString::number(info->color, 16) : QStringLiteral("none");
    }
    QVariant editValue(const Info& info) const override { return info ? QVariant(info->color) : QVariant(0u); }
    // An empty optional means the value is refused, which differs from returning a null record.
    // Only the text "bad" is refused; other text that is no number becomes colour 0 through
    // toUInt().
    std::optional<Info> displayInfo(const QVariant& value) override
    {
        if (value.toString() == QLatin1String("bad"))
            return std::nullopt;
        return record(value.toUInt());
    }
};

class LayerTree : public ::testing::Test {
protected:
    LayerTree()
        : model(&selection)
    {
        model.rebuild(contours(), nullptr, false);
    }

    // The index helpers ask the model anew on each call, because an index kept across a rebuild
    // could no longer be used.
    QModelIndex layer(int row) { return model.index(row, 0); }
    QModelIndex contour(int layerRow, int row) { return model.index(row, 0, layer(layerRow)); }
    // Builds the index from the top down: layer row, contour row within the layer, element within
    // the contour. element(2, 1, 0) is the arc of contour 3.
    QModelIndex element(int layerRow, int row, int e) { return model.index(e, 0, contour(layerRow, row)); }
    Qt::CheckState checked(const QModelIndex& index) { return index.data(Qt::CheckStateRole).value<Qt::CheckState>(); }

    // Declared before the model, which receives its address in the constructor, so it is built
    // first and destroyed last.
    Tqn::NestedSelection<2> selection;
    LayerTreeModel model;
};

TEST_F(LayerTree, PassesTheModelTesterWithAndWithoutTheAttributeColumn)
{
    // The tester checks the model now and again on its later signals. It stays attached, so it
    // also watches the column arrive with the converter and the rebuild below. Fatal mode aborts
    // at the first inconsistency.
    QAbstractItemModelTester plain(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.setConverter(std::make_unique<ColourConverter>());
    QAbstractItemModelTester withColumn(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // Rebuilds with both testers listening, so replacing the rows is checked with two columns as
    // well.
    model.rebuild(contours(), nullptr, false);
    EXPECT_EQ(model.columnCount(), 2);
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Colour"));
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Name"));
}

TEST_F(LayerTree, UnnamedContoursComeFirstAndEqualNamesShareALayerInSketchOrder)
{
    // Five contours give three layers, because the two unnamed ones share a layer and so do the
    // two called "B". The sketch starts with "B", yet that layer comes last.
    ASSERT_EQ(model.rowCount(), 3);
    EXPECT_EQ(layer(0).data().toString(), QStringLiteral("(no name)"));
    EXPECT_EQ(layer(1).data().toString(), QStringLiteral("A"));
    EXPECT_EQ(layer(2).data().toString(), QStringLiteral("B"));
    ASSERT_EQ(model.rowCount(layer(2)), 2);
    EXPECT_EQ(contour(2, 0).data().toString(), QStringLiteral("Contour 1"));
    EXPECT_EQ(contour(2, 1).data().toString(), QStringLiteral("Contour 2"));
    // The layer map holds sketch indexes in ascending order, the link from a tree row back to the
    // contour it stands for.
    EXPECT_EQ(model.layers().at("B"), (std::vector<int32_t> { 0, 3 }));
    EXPECT_EQ(element(2, 0, 1).data().toString(), QStringLiteral("Line 2"));
    EXPECT_EQ(element(2, 1, 0).data().toString(), QStringLiteral("Arc 1"));
    // Going down with index() and back up with parent() must reach equal indexes, or a view could
    // not walk the tree.
    EXPECT_EQ(element(2, 1, 0).parent(), contour(2, 1));
    EXPECT_EQ(contour(2, 1).parent(), layer(2));
    // Edit role: the layer's name, and a contour's or element's contour name.
    EXPECT_EQ(layer(0).data(Qt::EditRole).toString(), QString());
    EXPECT_EQ(element(2, 1, 0).data(Qt::EditRole).toString(), QStringLiteral("B"));
}

TEST_F(LayerTree, CheckingALayerSelectsItsContoursAndOneElementOffMakesThemPartial)
{
    QSignalSpy changed(&model, &LayerTreeModel::selectionChanged);
    ASSERT_TRUE(model.setData(layer(2), Qt::Checked, Qt::CheckStateRole));
    // One signal for the whole layer, not one for each of its two contours.
    EXPECT_EQ(changed.count(), 1);
    // Layer row 2 stands for contours 0 and 3; contour 2 is layer "A" and must stay untouched.
    EXPECT_TRUE(selection.isSelected(0));
    EXPECT_TRUE(selection.isSelected(3));
    EXPECT_FALSE(selection.isSelected(2));
    EXPECT_EQ(checked(layer(2)), Qt::Checked);
    EXPECT_EQ(checked(element(2, 0, 1)), Qt::Checked);

    // Takes element 1 out of contour 0. The contour keeps element 0 and turns partial, and so does
    // its layer, while contour 3 beside it stays fully checked.
    ASSERT_TRUE(model.setData(element(2, 0, 1), Qt::Unchecked, Qt::CheckStateRole));
    EXPECT_EQ(checked(contour(2, 0)), Qt::PartiallyChecked);
    EXPECT_EQ(checked(layer(2)), Qt::PartiallyChecked);
    EXPECT_EQ(checked(contour(2, 1)), Qt::Checked);
    EXPECT_FALSE(selection.getPart(0, 1));
    EXPECT_TRUE(selection.getPart(0, 0));
    // Two contours that differ make their layer partial as well.
    ASSERT_TRUE(model.setData(contour(0, 0), Qt::Checked, Qt::CheckStateRole));
    // Layer 0 holds contours 1 and 4, and just contour 1 was ticked.
    EXPECT_EQ(checked(layer(0)), Qt::PartiallyChecked);
}

// A layer of a large import takes long to tick: the wait cursor shows while its selection is
// applied, and goes afterwards; a small layer changes no cursor.
TEST_F(LayerTree, TickingALargeLayerShowsTheWaitCursorUntilItIsApplied)
{
    Tqn::Sketch s;
    for (int i = 0; i < 2500; ++i)
        s.addContour("Big", polyline({ { 0.0, i * 1.0 }, { 10.0, i * 1.0 } }, false));
    // "Small" sorts after "Big", so the large layer is row 0 and the small one row 1.
    s.addContour("Small", polyline({ { 0, -10 }, { 10, -10 } }, false));
    model.rebuild(s.contours, nullptr, false);
    ASSERT_EQ(model.rowCount(layer(0)), 2500);
    std::vector<bool> waiting;
    // The lambda runs inside setData(), at the moment the signal is emitted, so it sees whether
    // the wait cursor is still set at that point.
    QObject::connect(&model, &LayerTreeModel::selectionChanged, [&waiting] {
        const QCursor* cursor = QGuiApplication::overrideCursor();
        waiting.push_back(cursor && cursor->shape() == Qt::WaitCursor);
    });
    ASSERT_TRUE(model.setData(layer(0), Qt::Checked, Qt::CheckStateRole));
    // overrideCursor() returns null when no override is left, so the cursor has been restored by
    // the time setData() returns.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    ASSERT_TRUE(model.setData(layer(1), Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(waiting, (std::vector<bool> { true, false }));
    // Index 2499 is the last contour of the large layer; 2500 is the small one.
    EXPECT_TRUE(selection.isSelected(2499));
}

TEST_F(LayerTree, EditsLeaveAsSignalsAndChangeNothing)
{
    model.setConverter(std::make_unique<ColourConverter>());
    model.rebuild(contours(), nullptr, false);
    QSignalSpy renamed(&model, &LayerTreeModel::rename);
    QSignalSpy infos(&model, &LayerTreeModel::setDisplayInfo);

    // The edit returns false although it was accepted and announced: the model itself holds no new
    // value, and the name changes when the sketch does and the tree is rebuilt.
    EXPECT_FALSE(model.setData(layer(2), QStringLiteral("Ä"), Qt::EditRole));
    ASSERT_EQ(renamed.count(), 1);
    // The spy keeps signal arguments as variants, so the selection is taken out by its type.
    // Renaming a layer names all its contours, here 0 and 3.
    const auto layerMap = renamed[0][0].value<Tqn::NestedSelection<2>>();
    Tqn::NestedSelection<2> expected;
    expected.setItem(true, 0);
    expected.setItem(true, 3);
    EXPECT_EQ(layerMap, expected);
    // The name leaves as UTF-8, where the one letter Ä takes the two bytes C3 84.
    EXPECT_EQ(renamed[0][1].value<std::string>(), std::string("\xC3\x84"));

    // Column 1 is the attribute column. An element's edit addresses that element alone: part 0 of
    // contour 3.
    EXPECT_FALSE(model.setData(element(2, 1, 0).siblingAtColumn(1), 0xFF112233u, Qt::EditRole));
    ASSERT_EQ(infos.count(), 1);
    Tqn::NestedSelection<2> one;
    one.setPart(true, 3, 0);
    EXPECT_EQ(infos[0][0].value<Tqn::NestedSelection<2>>(), one);
    EXPECT_EQ(infos[0][1].value<Info>()->color, 0xFF112233u);

    // A value the converter cannot read is refused: nothing leaves.
    EXPECT_FALSE(model.setData(element(2, 1, 0).siblingAtColumn(1), QStringLiteral("bad"), Qt::EditRole));
    EXPECT_EQ(infos.count(), 1);
    // The model still shows what the sketch holds.
    EXPECT_EQ(layer(2).data().toString(), QStringLiteral("B"));
}

TEST_F(LayerTree, AContourOfMixedRecordsShowsAQuestionMark)
{
    auto list = contours();
    // Gives a record to the first of contour 0's two lines. The second has none, which is enough
    // to make the contour mixed.
    list[0]->mutableDisplayInfos()[0] = record(0xFF0000FFu);
    const Info shared = record(0xFF00FF00u);
    // Contour 2 is the single line of layer "A", so its layer has one common colour to show.
    list[2]->mutableDisplayInfos()[0] = shared;
    model.setConverter(std::make_unique<ColourConverter>());
    model.rebuild(list, nullptr, false);
    EXPECT_EQ(contour(2, 0).siblingAtColumn(1).data().toString(), QStringLiteral("?"));
    // A mixed row has no single value to start an edit from, so the edit role yields an invalid
    // variant rather than one of the colours.
    EXPECT_FALSE(contour(2, 0).siblingAtColumn(1).data(Qt::EditRole).isValid());
    EXPECT_EQ(layer(2).siblingAtColumn(1).data().toString(), QStringLiteral("?"));
    EXPECT_EQ(element(2, 0, 0).siblingAtColumn(1).data().toString(), QStringLiteral("ff0000ff"));
    EXPECT_EQ(layer(1).siblingAtColumn(1).data().toString(), QStringLiteral("ff00ff00"));
    EXPECT_EQ(layer(0).siblingAtColumn(1).data().toString(), QStringLiteral("none"));
}

TEST_F(LayerTree, OnlyOwnDragsDropAndOnlyOntoALayer)
{
    QSignalSpy renamed(&model, &LayerTreeModel::rename);
    // mimeData() hands over a new object that the caller owns. The drag holds the second line of
    // contour 0.
    std::unique_ptr<QMimeData> drag(model.mimeData({ element(2, 0, 1) }));
    ASSERT_TRUE(drag->hasFormat(LayerTreeModel::mimeType()));
    // Between layers (the root) and onto a contour: refused.
    EXPECT_FALSE(model.canDropMimeData(drag.get(), Qt::MoveAction, 0, 0, QModelIndex()));
    EXPECT_FALSE(model.dropMimeData(drag.get(), Qt::MoveAction, -1, -1, contour(2, 0)));
    EXPECT_EQ(renamed.count(), 0);
    // The same type from another program, or a drag of another tree, is refused.
    QMimeData foreign;
    // The right format name with an empty payload: the format alone is not enough for a drop to be
    // accepted.
    foreign.setData(LayerTreeModel::mimeType(), QByteArray());
    EXPECT_FALSE(model.dropMimeData(&foreign, Qt::MoveAction, -1, -1, layer(1)));
    Tqn::NestedSelection<2> otherSelection;
    // A second model with the same content but its own selection, so the refusal depends on which
    // model the drag came from, not on what it holds.
    LayerTreeModel other(&otherSelection);
    other.rebuild(contours(), nullptr, false);
    std::unique_ptr<QMimeData> otherDrag(other.mimeData({ other.index(0, 0) }));
    EXPECT_FALSE(model.dropMimeData(otherDrag.get(), Qt::MoveAction, -1, -1, layer(1)));
    EXPECT_EQ(renamed.count(), 0);
    // Onto layer "A": the element alone is renamed; the view removes nothing.
    EXPECT_FALSE(model.dropMimeData(drag.get(), Qt::MoveAction, -1, -1, layer(1)));
    ASSERT_EQ(renamed.count(), 1);
    Tqn::NestedSelection<2> expected;
    // Just part 1 of contour 0 is expected; the line beside it keeps the name "B".
    expected.setPart(true, 0, 1);
    EXPECT_EQ(renamed[0][0].value<Tqn::NestedSelection<2>>(), expected);
    EXPECT_EQ(renamed[0][1].value<std::string>(), "A");
}

TEST_F(LayerTree, RebuildKeepsCollapsedLayersAndExpandedContoursOnlyWhenAsked)
{
    QTreeView view;
    view.setModel(&model);
    auto list = contours();
    // With a view given and nothing to keep, layers open and contours stay closed.
    model.rebuild(list, &view, false);
    EXPECT_TRUE(view.isExpanded(layer(0)));
    EXPECT_TRUE(view.isExpanded(layer(2)));
    EXPECT_FALSE(view.isExpanded(contour(2, 1)));
    view.collapse(layer(0));
    view.expand(contour(2, 1));
    // A commit: contour 3 keeps its chain, contour 0 changed.
    list[0] = std::make_shared<Tqn::SketchContour>(*list[0]);
    list[0]->mutableCurve();
    // With true as the last argument, the collapsed layer and the open contour survive the
    // rebuild.
    model.rebuild(list, &view, true);
    EXPECT_FALSE(view.isExpanded(layer(0)));
    EXPECT_TRUE(view.isExpanded(layer(2)));
    EXPECT_TRUE(view.isExpanded(contour(2, 1)));
    // Another drawing: the default again.
    model.rebuild(list, &view, false);
    // With false, both manual changes are forgotten, although the contours are the same as before.
    EXPECT_TRUE(view.isExpanded(layer(0)));
    EXPECT_FALSE(view.isExpanded(contour(2, 1)));
}

TEST(LibraryItemDelegate, ChoicesKeepTheEmptyOneFirstAndSortTheRestIgnoringCase)
{
    TqnTest::TempDir dir;
    LibraryModule::LibraryDatabase db(LibraryTest::qpath(dir.file("library.db")), 0);
    std::vector<Tqn::LibraryId> ids;
    // The ids are kept in insertion order, so ids[1] belongs to "alpha", which the sorted list
    // puts right after the empty choice.
    for (const char* name : { "gamma", "alpha", "Beta" })
        ids.push_back(db.profiles().insertItem(LibraryTest::named(QString::fromLatin1(name))));
    const std::vector<LibraryItemChoice> choices
        = DrawingModule::libraryItemChoices(db.profiles(), QStringLiteral("(none)"));
    ASSERT_EQ(choices.size(), 4u);
    EXPECT_EQ(choices[0].name, QStringLiteral("(none)"));
    EXPECT_TRUE(choices[0].id.isEmpty());
    EXPECT_EQ(choices[1].name, QStringLiteral("alpha"));
    EXPECT_EQ(choices[1].id, ids[1].toByteArray());
    // A comparison by character code would put "Beta" before "alpha", since capitals come first;
    // ignoring case places it between the other two.
    EXPECT_EQ(choices[2].name, QStringLiteral("Beta"));
    EXPECT_EQ(choices[3].name, QStringLiteral("gamma"));
    // An empty label leaves the empty choice out, so just the three profiles remain.
    EXPECT_EQ(DrawingModule::libraryItemChoices(db.profiles(), QString()).size(), 3u);
}

// A one-column model whose cells hold byte arrays, recording what the delegate writes.
class IdCells : public ::testing::Test {
protected:
    IdCells()
    {
        // Thirty choices exceed the 25 rows the box shows at once. Each id is 20 equal letters and
        // the number, so choice 7 is twenty times "h" and then "7". The letters repeat from 26 on,
        // but the number keeps the ids distinct.
        for (int i = 0; i < 30; ++i)
            choices.push_back({ QStringLiteral("P%1").arg(i, 2, 10, QLatin1Char('0')),
                QByteArray(20, char('a' + i % 26)) + QByteArray::number(i), QPixmap() });
        // The first choice gets an empty id and so stands for no item.
        choices.front().id = QByteArray();
    }

    std::vector<LibraryItemChoice> choices;
};

TEST_F(IdCells, AnUnknownIdOpensWithNoCurrentItemAndAChoiceWritesAndCloses)
{
    LibraryItemDelegate delegate(choices, false);
    QStandardItemModel cells(1, 1);
    cells.setData(cells.index(0, 0), QByteArray("unknown"), Qt::EditRole);
    QWidget parent;
    const QModelIndex cell = cells.index(0, 0);
    auto* box = qobject_cast<QComboBox*>(delegate.createEditor(&parent, QStyleOptionViewItem(), cell));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->maxVisibleItems(), 25);
    EXPECT_EQ(box->count(), 30);
    delegate.setEditorData(box, cell);
    // An id that is not among the choices selects nothing; falling back to item 0 would look like
    // the empty choice.
    EXPECT_EQ(box->currentIndex(), -1);
    // Closed without a choice: the cell stays.
    delegate.setModelData(box, &cells, cell);
    // With no current item the delegate writes nothing, so an id it does not know is not lost by
    // opening and closing the editor.
    EXPECT_EQ(cells.data(cell, Qt::EditRole).toByteArray(), QByteArray("unknown"));

    QSignalSpy committed(&delegate, &LibraryItemDelegate::commitData);
    QSignalSpy closed(&delegate, &LibraryItemDelegate::closeEditor);
    // Takes the view's part: a view answers commitData by calling setModelData() on its delegate.
    QObject::connect(&delegate, &LibraryItemDelegate::commitData, &delegate,
        [&](QWidget* editor) { delegate.setModelData(editor, &cells, cell); });
    // Setting the index from code does not emit activated(), which Qt reserves for the user's
    // choice, so the next line emits it by hand.
    box->setCurrentIndex(7);
    emit box->activated(7);
    EXPECT_EQ(committed.count(), 1);
    EXPECT_EQ(closed.count(), 1);
    EXPECT_EQ(cells.data(cell, Qt::EditRole).toByteArray(), choices[7].id);
    box->setCurrentIndex(0);
    emit box->activated(0);
    EXPECT_TRUE(cells.data(cell, Qt::EditRole).toByteArray().isEmpty());
    // The cell holds an empty byte array, which is still a valid variant: the empty choice was
    // written, not skipped.
    EXPECT_TRUE(cells.data(cell, Qt::EditRole).isValid());
    // A known id opens on its item.
    delegate.setEditorData(box, cell);
    EXPECT_EQ(box->currentIndex(), 0);
    box->hidePopup();
    // The box is a child of the parent widget; deleting it here takes it out of the parent's list,
    // so it is not deleted twice.
    delete box;
}

} // namespace layer_tree_model_test
} // namespace
