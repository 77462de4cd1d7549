// The editor's layer tree on a real library file: renames, drops onto a layer and profile
// edits each one undo step (or none), the profile converter's refusals, selection by
// profile, the change-layer dialog and command, and a picture of the editor.

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QMimeData>
#include <QtCore/QTimer>
#include <QtGui/QImage>
#include <QtTest/QAbstractItemModelTester>
#include <QtTest/QSignalSpy>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyledItemDelegate>
#include <QtWidgets/QTreeView>
#include <QtWidgets/QTreeWidget>

#include <functional>
#include <memory>

#include "workshop/draw/editor/ChangeLayerInputDialog.h"
#include "workshop/draw/editor/ProfileConverter.h"
#include "workshop/draw/editor/ProfileSelection.h"
#include "workshop/draw/editor/SketchInfoWidget.h"
#include "workshop/draw/editor/tests/EditorFixture.h"
#include "workshop/draw/panels/LayerTreeModel.h"
#include "workshop/draw/panels/LibraryItemDelegate.h"
#include "workshop/library/LibraryModule.h"
#include "workshop/library/LibrarySettings.h"
#include "workshop/library/tests/LibraryTestSupport.h"

namespace {
namespace layer_tree_widget_test {

using namespace DrawEditorTest;
using DrawingModule::ChangeLayerInputDialog;
using DrawingModule::DrawingWidgetOptions;
using DrawingModule::LayerTreeModel;

// Answers the next modal dialog from a real timer, once it is up.
void answerDialog(std::function<void(ChangeLayerInputDialog&)> answer)
{
    // Call this before the code that opens the dialog: the timer can only fire once an event loop
    // runs, so the answer comes in while the dialog is up. The timer has no parent and ends itself
    // in the slot below.
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, answer] {
        auto* dialog = qobject_cast<ChangeLayerInputDialog*>(QApplication::activeModalWidget());
        // The cast gives null both when no modal widget is up and when it is of another type; the
        // slot then returns and tries again 10 ms later.
        if (dialog == nullptr)
            return;
        // Stopped before the answer, so that events run by the answer can't fire this slot a
        // second time. The delete is deferred because the timer is still emitting and its
        // connection owns the captured answer, which the last line of the slot still calls.
        timer->stop();
        timer->deleteLater();
        answer(*dialog);
    });
    timer->start();
}

// Opens a library with two profiles in a temporary directory and an editor on the one-drawing
// fixture document. The editor is built last and goes first, so that the library module is there
// for the whole of its life.
class LayerTreeWidget : public ::testing::Test {
protected:
    void SetUp() override
    {
        LibraryModule::setSelectedCatalogId(LibraryModule::CatalogSelection::WholeLibrary);
        LibraryModule::Module::create(LibraryTest::qpath(dir.path()));
        const auto db = LibraryModule::Module::instance().database();
        // A fatal failure here skips the test body but still runs TearDown, where resetting an
        // editor that was never made does nothing.
        ASSERT_TRUE(db);
        // Inserted in alphabetical order, so both orders agree: the tests count on "(no profile)"
        // at choice 0, Bullnose at 1 and Ogee at 2.
        bullnose = db->profiles().insertItem(LibraryTest::named(QStringLiteral("Bullnose")));
        ogee = db->profiles().insertItem(LibraryTest::named(QStringLiteral("Ogee")));
        ASSERT_GT(bullnose.item, 0);
        ASSERT_GT(ogee.item, 0);
        DrawingWidgetOptions o = DrawingWidgetOptions::all();
        o.showDrawingTabs = false;
        editor = std::make_unique<Editor>(documentOf({ { "Top", fixtureSketch() } }), o);
    }
    void TearDown() override
    {
        // Reset by hand, because a member is destroyed only after TearDown, when the library
        // module would already be gone.
        editor.reset();
        LibraryModule::Module::destroy();
    }

    LayerTreeModel& model() { return *editor->widget->layerTreeModel(); }
    // Finds a layer's row by its name. Look it up again after an edit, since the tree is rebuilt
    // and older indexes no longer count. An unknown name gives an invalid index, which as a parent
    // means the root: rowCount() of it would then count the layers instead of failing.
    QModelIndex layer(const char* name)
    {
        for (int row = 0; row < model().rowCount(); ++row) {
            if (model().index(row, 0).data(Qt::EditRole).toString() == QLatin1String(name))
                return model().index(row, 0);
        }
        return QModelIndex();
    }
    // Refers to the sketch of the moment; after an edit the tests call it again instead of keeping
    // the reference.
    const Tqn::Sketch& shown() { return *editor->widget->currentSketch(); }
    // Counts the opening state too: 1 means that nothing has been edited, 2 that one step was
    // added.
    size_t steps() { return editor->history.size(); }

    TqnTest::TempDir dir;
    Tqn::LibraryId bullnose;
    Tqn::LibraryId ogee;
    std::unique_ptr<Editor> editor;
};

TEST_F(LayerTreeWidget, ShowsTheDrawingsLayersWithAProfileColumnThatPassesTheTester)
{
    // Watches the model until the test ends and aborts the run at the first broken model rule, so
    // it needs no expectations of its own.
    QAbstractItemModelTester tester(&model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    // One row each for corner, square and arc; the cutout and the text of the fixture add no
    // layer. Row 0 is the arc although it is contour 2, so a row number must not be taken for a
    // contour number.
    ASSERT_EQ(model().rowCount(), 3);
    EXPECT_EQ(model().index(0, 0).data().toString(), QStringLiteral("arc"));
    EXPECT_EQ(model().headerData(1, Qt::Horizontal).toString(), QStringLiteral("Profile"));
    auto* delegate = qobject_cast<DrawingModule::LibraryItemDelegate*>(editor->widget->columnDelegate());
    ASSERT_NE(delegate, nullptr);
    ASSERT_EQ(delegate->choices().size(), 3u);
    EXPECT_EQ(delegate->choices()[0].name, QStringLiteral("(no profile)"));
    // The id as bytes is also the value that the tests below write into column 1 to choose a
    // profile.
    EXPECT_EQ(delegate->choices()[1].id, bullnose.toByteArray());
    EXPECT_EQ(editor->widget->layersTreeView()->itemDelegateForColumn(1), delegate);
    EXPECT_EQ(editor->widget->layersTreeView()->header()->sectionSize(1), 100);
    EXPECT_TRUE(editor->widget->layersTreeView()->isExpanded(layer("square")));
}

TEST_F(LayerTreeWidget, RenamingALayerIsOneStepAndMergesWithTheLayerOfThatName)
{
    // False is expected although the rename goes through: the return value does not report
    // success, and the new name is looked for after settle().
    EXPECT_FALSE(model().setData(layer("corner"), QStringLiteral("square"), Qt::EditRole));
    settle();
    EXPECT_EQ(steps(), 2u);
    EXPECT_EQ(shown().contours[0]->name(), "square");
    EXPECT_EQ(model().rowCount(), 2);
    // Merging is a matter of the name only: the layer now has two contour rows, and the contours
    // themselves are not joined.
    EXPECT_EQ(model().rowCount(layer("square")), 2);
    // The same name again: no step.
    model().setData(layer("square"), QStringLiteral("square"), Qt::EditRole);
    settle();
    EXPECT_EQ(steps(), 2u);
    // Reads the history directly, so this checks the stored state and not what the widget shows.
    ASSERT_TRUE(editor->history.undo());
    EXPECT_EQ(editor->history.current().drawings[0]->sketch->contours[0]->name(), "corner");
}

TEST_F(LayerTreeWidget, DroppingAnElementOnALayerMovesOnlyThatElementInOneStep)
{
    // The tree has three levels, layer, contour and element. Row 1 under this contour is the
    // corner's second line, (100,0)-(100,50).
    const QModelIndex contour = model().index(0, 0, layer("corner"));
    std::unique_ptr<QMimeData> drag(model().mimeData({ model().index(1, 0, contour) }));
    // Row and column -1 with a valid parent is Qt's way of saying that the drop landed on the
    // parent item itself, not between its children.
    model().dropMimeData(drag.get(), Qt::MoveAction, -1, -1, layer("arc"));
    settle();
    EXPECT_EQ(steps(), 2u);
    // The dragged line becomes a contour of its own: 3 contours turn into 4, the corner keeps 1 of
    // its 2 lines, and the arc layer holds the half circle and the line.
    ASSERT_EQ(shown().contours.size(), 4u);
    int arcs = 0;
    for (const Tqn::SketchContourPtr& c : shown().contours) {
        if (c->name() == "corner") {
            EXPECT_EQ(c->size(), 1u);
        }
        arcs += c->name() == "arc" ? 1 : 0;
    }
    EXPECT_EQ(arcs, 2);
    // A drop from another program changes nothing.
    QMimeData foreign;
    // The data has the model's own type but not its content, so a check of the type alone would
    // not be enough to turn it down.
    foreign.setData(LayerTreeModel::mimeType(), QByteArray("x"));
    model().dropMimeData(&foreign, Qt::MoveAction, -1, -1, layer("square"));
    settle();
    EXPECT_EQ(steps(), 2u);
}

TEST_F(LayerTreeWidget, AProfileEditIsOneStepAndElementsOfOneProfileShareOneRecord)
{
    // The row of the contour, not of the layer; its child (0, 1) is the profile cell of the
    // square's first edge.
    const QModelIndex square = model().index(0, 0, layer("square"));
    model().setData(model().index(0, 1, square), bullnose.toByteArray(), Qt::EditRole);
    settle();
    EXPECT_EQ(steps(), 2u);
    // Keeps a shared pointer, so the record outlives the next edit and its address can be compared
    // below.
    const Tqn::SketchContour::DisplayInfoPtr first = shown().contours[1]->displayInfo(0);
    ASSERT_TRUE(first && first->profile);
    EXPECT_EQ(first->profile->name, "Bullnose");
    // The edit reaches a single edge: the next one has no record at all, not one without a
    // profile.
    EXPECT_FALSE(shown().contours[1]->displayInfo(1));
    EXPECT_EQ(model().index(0, 1, model().index(0, 0, layer("square"))).data().toString(), QStringLiteral("Bullnose"));

    // The same profile on the arc: the registered record, not a new one.
    const QModelIndex arc = model().index(0, 0, layer("arc"));
    // This time the cell of the contour row is edited, not that of an element; the half circle is
    // the contour's only curve, so its element 0 shows the result.
    model().setData(arc.siblingAtColumn(1), bullnose.toByteArray(), Qt::EditRole);
    settle();
    EXPECT_EQ(steps(), 3u);
    // Shared pointers compare by address, so an equal copy of the record would fail here.
    EXPECT_EQ(shown().contours[2]->displayInfo(0), first);

    // "(no profile)": the arc loses it.
    model().setData(model().index(0, 0, layer("arc")).siblingAtColumn(1), QByteArray(), Qt::EditRole);
    settle();
    EXPECT_EQ(steps(), 4u);
    EXPECT_FALSE(shown().contours[2]->displayInfo(0));
}

TEST_F(LayerTreeWidget, AnEditValueThatNamesNoLibraryProfileIsRefused)
{
    // An id of the proper form whose item was never inserted: it gets past a check of the length
    // and can only be refused by looking it up. The values of 19 and 21 bytes lie one to either
    // side of the 20 used for the third.
    Tqn::LibraryId missing = ogee;
    missing.item = 9999;
    for (const QByteArray& value :
        { QByteArray(19, 'x'), QByteArray(21, 'x'), QByteArray(20, '\0'), missing.toByteArray() }) {
        model().setData(model().index(0, 0, layer("arc")).siblingAtColumn(1), value, Qt::EditRole);
        settle();
        // The hex text tells which value failed, as the expectation is shared by the whole loop.
        EXPECT_EQ(steps(), 1u) << value.toHex().toStdString();
    }
    // A refused value must not leave a record behind in the registry either.
    EXPECT_TRUE(editor->widget->displayInfoRegistry().entries().empty());
}

TEST_F(LayerTreeWidget, ProfileConverterTextsAndValues)
{
    // A registry apart from the widget's, so the count below covers this converter alone; the
    // fixture is still needed for the library that holds Ogee.
    DrawingModule::DisplayInfoRegistry registry;
    DrawingModule::ProfileConverter converter(&registry);
    EXPECT_EQ(converter.displayText(nullptr), QString());
    EXPECT_EQ(converter.editValue(nullptr).toByteArray(), QByteArray());
    // The result has two levels: the optional tells whether there is an answer, the pointer inside
    // it may be null and then means no profile. Test both before use.
    const std::optional<Tqn::SketchContour::DisplayInfoPtr> info = converter.displayInfo(ogee.toByteArray());
    ASSERT_TRUE(info && *info);
    EXPECT_EQ(converter.displayText(*info), QStringLiteral("Ogee"));
    EXPECT_EQ(converter.editValue(*info).toByteArray(), ogee.toByteArray());
    EXPECT_EQ(registry.entries().size(), 1u);
    // Asking again gives the same record, as the pointers inside the optionals are compared by
    // address.
    EXPECT_EQ(converter.displayInfo(ogee.toByteArray()), info);
    const std::optional<Tqn::SketchContour::DisplayInfoPtr> none = converter.displayInfo(QByteArray());
    // Here the answer is present and null, which must not be mistaken for a missing one.
    ASSERT_TRUE(none.has_value());
    EXPECT_FALSE(*none);
}

TEST_F(LayerTreeWidget, SelectingByProfile)
{
    const Tqn::Sketch empty;
    // With no contours the result is an empty selection, whereas a sketch in which everything
    // matches gives the select-all value.
    EXPECT_TRUE(DrawingModule::profileSelection(empty, nullptr).isEmpty());
    // Nothing carries a profile: every contour matches the null profile.
    EXPECT_EQ(DrawingModule::profileSelection(shown(), nullptr), Tqn::NestedSelection<2>(true));

    const QModelIndex square = model().index(0, 0, layer("square"));
    model().setData(model().index(1, 1, square), ogee.toByteArray(), Qt::EditRole);
    settle();
    // A borrowed pointer: the sketch's record keeps the profile alive, and nothing edits the
    // sketch before it is used.
    const Tqn::Profile* profile = shown().contours[1]->displayInfo(1)->profile.get();
    editor->widget->selectElementsWithProfile(profile);
    Tqn::NestedSelection<2> one;
    one.setPart(true, 1, 1);
    EXPECT_EQ(editor->widget->contourSelection(), one);
    // One of the square's four edges is selected, so its contour row is neither checked nor
    // unchecked.
    EXPECT_EQ(model().index(0, 0, layer("square")).data(Qt::CheckStateRole).toInt(), Qt::PartiallyChecked);
    // Null picks the curves without a profile: all of the corner, and of the square every edge but
    // number 1, which carries Ogee.
    editor->widget->selectElementsWithProfile(nullptr);
    EXPECT_TRUE(editor->widget->contourSelection().isSelected(0));
    EXPECT_FALSE(editor->widget->contourSelection().getPart(1, 1));
    EXPECT_TRUE(editor->widget->contourSelection().getPart(1, 0));
}

TEST_F(LayerTreeWidget, EditorsOfTheViewCommitThroughTheRebuiltTree)
{
    QTreeView* view = editor->widget->layersTreeView();
    // Column 1 through the library delegate's popup: one step, the tree rebuilt under it.
    const QModelIndex arcCell = model().index(0, 0, layer("arc")).siblingAtColumn(1);
    view->edit(arcCell);
    settle();
    auto* box = view->findChild<QComboBox*>();
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->count(), 3);
    // Setting the index from code does not emit activated(), which Qt sends only for a user's
    // choice; the next line therefore emits it by hand.
    box->setCurrentIndex(2);
    emit box->activated(2);
    settle();
    EXPECT_EQ(steps(), 2u);
    ASSERT_TRUE(shown().contours[2]->displayInfo(0));
    EXPECT_EQ(shown().contours[2]->displayInfo(0)->profile->name, "Ogee");

    // Column 0 through the line edit: the layer takes the typed name.
    view->edit(layer("corner"));
    settle();
    auto* line = view->findChild<QLineEdit*>();
    ASSERT_NE(line, nullptr);
    line->setText(QStringLiteral("edge"));
    // Setting the text changes the line edit only; the key ends the edit as a user would, and
    // settle() runs whatever that has posted.
    QTest::keyClick(line, Qt::Key_Return);
    settle();
    EXPECT_EQ(steps(), 3u);
    EXPECT_EQ(shown().contours[0]->name(), "edge");
    EXPECT_TRUE(layer("edge").isValid());
}

// Shows the record's colour; the nesting editor's kind of converter.
class ColourConverter : public DrawingModule::DisplayInfoConverter {
public:
    QString columnTitle() const override { return QStringLiteral("Operation"); }
    QString displayText(const Tqn::SketchContour::DisplayInfoPtr& info) const override
    {
        // Base 16 gives lower case without a prefix: 0xFF00FF00 reads "ff00ff00". A null record
        // shows as empty text, though its edit value is 0.
        return info ? QString::number(info->color, 16) : QString();
    }
    QVariant editValue(const Tqn::SketchContour::DisplayInfoPtr& info) const override
    {
        return info ? info->color : 0u;
    }
    // Refuses nothing and keeps no registry: each call makes a new record, and a value that is no
    // number becomes colour 0, as toUInt() returns 0 for it.
    std::optional<Tqn::SketchContour::DisplayInfoPtr> displayInfo(const QVariant& value) override
    {
        return std::make_shared<const Tqn::SketchContour::DisplayInfo>(
            Tqn::SketchContour::DisplayInfo { value.toUInt(), 1, {}, nullptr });
    }
};

TEST_F(LayerTreeWidget, AnotherConverterFixesTheSketchInformationAndEndsDrawingChanged)
{
    // Deliberately unlike the drawing on show, with one contour on a layer that the drawing lacks.
    Tqn::Sketch other;
    other.addContour("x", polyline({ { 0, 0 }, { 10, 0 } }, false));
    editor->widget->setLayerTreeConverter(
        std::make_unique<ColourConverter>(), std::make_unique<QStyledItemDelegate>(), other);
    EXPECT_EQ(model().headerData(1, Qt::Horizontal).toString(), QStringLiteral("Operation"));
    // Made after the converter is replaced, so that it counts only the signals of the edit below.
    QSignalSpy changed(editor->widget.get(), &DrawingModule::DrawingWidget::drawingChanged);
    // Taken before the edit, to show that the information page does not follow it.
    const int profileRows = editor->widget->sketchInfo()->profilesPage()->topLevelItemCount();
    model().setData(model().index(0, 0, layer("arc")).siblingAtColumn(1), 0xFF00FF00u, Qt::EditRole);
    settle();
    // The edit is still a step in the history; only the signal and the information page stay as
    // they were.
    EXPECT_EQ(steps(), 2u);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(editor->widget->sketchInfo()->profilesPage()->topLevelItemCount(), profileRows);
    EXPECT_EQ(model().index(0, 0, layer("arc")).siblingAtColumn(1).data().toString(), QStringLiteral("ff00ff00"));
}

TEST(ChangeLayerDialog, OffersNoNameThenTheNamesInCodeUnitOrderAndTrimsTheAnswer)
{
    Tqn::Sketch sketch;
    // Six contours with repeats give four entries: the two empty names share "(no name)" and the
    // two "B" become one. "A" (65) and "B" (66) come before "a" (97), where an order that ignores
    // case would put both letters A together.
    for (const char* name : { "B", "a", "", "A", "", "B" })
        sketch.addContour(name, polyline({ { 0, 0 }, { 1, 0 } }, false));
    ChangeLayerInputDialog dialog(sketch);
    QStringList items;
    for (int i = 0; i < dialog.layersComboBox()->count(); ++i)
        items << dialog.layersComboBox()->itemText(i);
    EXPECT_EQ(items,
        (QStringList { QStringLiteral("(no name)"), QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("a") }));
    EXPECT_TRUE(dialog.layersComboBox()->currentText().isEmpty());
    EXPECT_TRUE(dialog.layerName().isEmpty());
    // The first entry is a label for the empty name: choosing it must return an empty name and not
    // the text "(no name)".
    dialog.layersComboBox()->setCurrentIndex(0);
    EXPECT_TRUE(dialog.layerName().isEmpty());
    // Only the outer spaces go; the one inside the name stays.
    dialog.layersComboBox()->setEditText(QStringLiteral("  New layer "));
    EXPECT_EQ(dialog.layerName(), QStringLiteral("New layer"));
    EXPECT_EQ(dialog.size(), QSize(250, 76));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Change Layer"));
}

TEST_F(LayerTreeWidget, ChangeLayerMovesTheSelectedContoursOnOkAndNothingOnCancel)
{
    // Writing to the selection directly tells the widget nothing, hence the call to
    // onSelectionChanged() below.
    editor->widget->contourSelection().setItem(true, 0);
    editor->widget->contourSelection().setItem(true, 2);
    editor->widget->onSelectionChanged();
    // Set up before changeLayer(), which brings up the dialog that it answers.
    answerDialog([](ChangeLayerInputDialog& d) { d.cancelButton()->click(); });
    editor->widget->changeLayer();
    settle();
    EXPECT_EQ(steps(), 1u);

    answerDialog([](ChangeLayerInputDialog& d) {
        d.layersComboBox()->setEditText(QStringLiteral(" Edges "));
        d.okButton()->click();
    });
    editor->widget->changeLayer();
    settle();
    // Both contours move in a single step, and the cancelled round before it added none.
    EXPECT_EQ(steps(), 2u);
    EXPECT_EQ(shown().contours[0]->name(), "Edges");
    EXPECT_EQ(shown().contours[1]->name(), "square");
    EXPECT_EQ(shown().contours[2]->name(), "Edges");
    // The corner and arc layers have become one layer with two contour rows; the unselected square
    // keeps its name.
    EXPECT_EQ(model().rowCount(layer("Edges")), 2);
    // The default tool's context menu offers the command.
    bool offered = false;
    for (const DrawingModule::Command& command : editor->widget->toolContext().commands)
        offered = offered || command.first == QStringLiteral("Change layer...");
    EXPECT_TRUE(offered);
}

TEST_F(LayerTreeWidget, APictureOfTheEditorWithItsLayerTree)
{
    // A profile on an edge and a checked corner give the picture something to show in both
    // columns.
    const QModelIndex square = model().index(0, 0, layer("square"));
    model().setData(model().index(0, 1, square), bullnose.toByteArray(), Qt::EditRole);
    settle();
    model().setData(model().index(0, 0, layer("corner")), Qt::Checked, Qt::CheckStateRole);
    // Looked up anew after the profile edit, and expanded so that the edges and their profile
    // cells are visible.
    editor->widget->layersTreeView()->expand(model().index(0, 0, layer("square")));
    settle();
    const QImage picture = editor->widget->grab().toImage();
    ASSERT_FALSE(picture.isNull());
    // Without this variable the test only checks that the editor can be drawn. With it the folder
    // must already exist, since saving does not create it and the expectation would fail.
    const QString folder = qEnvironmentVariable("TQN_SCREENSHOT_DIR");
    if (!folder.isEmpty()) {
        EXPECT_TRUE(picture.save(QDir(folder).absoluteFilePath(QStringLiteral("draw_editor_layer_tree.png"))));
    }
}

} // namespace layer_tree_widget_test
} // namespace
