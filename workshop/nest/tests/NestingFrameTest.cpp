// The Nest frame in-process over a real explorer root and, for slabs, a real slab folder: the
// window title through New, Open and edits, the save question's three answers, a damaged file
// refused with the open nesting kept, saving read back with the slab identities the explorer
// records, a writer that fails, adding slabs as often as the slab list allows, the text of the
// slab check before saving, a slab folder gone out of reach, View Slabs, Publish and the design
// editor reached from the frame.

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

#include <QtWidgets/QLabel>

#include <gtest/gtest.h>

#include "workshop/core/display/Theme.h"
#include "workshop/core/files/FileReaders.h"
#include "workshop/core/frame/ModuleFrame.h"
#include "workshop/draw/frame/tests/FrameTestSupport.h"
#include "workshop/draw/model/DrawingStorage.h"
#include "workshop/draw/model/tests/DrawModelSamples.h"
#include "workshop/draw/panels/InstructionBarWidget.h"
#include "workshop/explorer/ExplorerFrame.h"
#include "workshop/explorer/ExplorerModuleEntry.h"
#include "workshop/explorer/ExplorerRoots.h"
#include "workshop/nest/EditNestingDesignDialog.h"
#include "workshop/nest/NestModuleEntry.h"
#include "workshop/nest/NestingAlignState.h"
#include "workshop/nest/NestingController.h"
#include "workshop/nest/NestingFrame.h"
#include "workshop/nesting/export/NestedPieces.h"
#include "workshop/nesting/model/NestingFile.h"
#include "workshop/nesting/model/tests/NestTestSupport.h"
#include "workshop/shell/TracelonHost.h"
#include "workshop/slabs/db/SlabDatabase.h"
#include "workshop/slabs/db/SlabFile.h"
#include "workshop/slabs/db/tests/SlabDatabaseTestSupport.h"
#include "workshop/widgets/InputDimension.h"
#include "workshop/widgets/Shapes2DWidget.h"
#include "workshop/widgets/ViewTestDriver.h"

namespace {
namespace nesting_frame_test {

using namespace DrawFrameTest;
using NestingModule::NestingFrame;
using NestingModule::PieceEntry;
using NestingModule::SlabStatusChange;
using SlabInventoryModule::SlabDatabase;

PieceEntry piece(const std::string& name)
{
    const Tqn::Sketch sketch = NestTest::sketchOf({ NestTest::rectangleChain(0, 0, 100, 50) });
    return { NestTest::shapeOf(sketch, name), NestTest::areaOf(sketch, Tqn::CuttingTool::mill(2)) };
}

Tqn::NestingInputFilePtr fileAt(const std::string& path)
{
    return std::make_shared<const Tqn::NestingInputFile>(Tqn::NestingInputFile { path });
}

// Builds the bytes of a nesting file through a controller of its own, so the frame under test is
// not touched. The result is empty if writing fails.
QByteArray nestingBytes(const std::vector<std::string>& pieces)
{
    NestingModule::NestingController c;
    std::vector<PieceEntry> entries;
    for (const std::string& name : pieces)
        entries.push_back(piece(name));
    c.createNesting(fileAt("Jobs/kitchen/a.tqnsketch"), entries, {});
    return NestingModule::writeNestingFile(c.currentNesting(), {}, {}, {}).valueOr({});
}

struct Frame : ::testing::Test {
    ExplorerRoot explorer;
    SlabDatabaseTesting::Workstations stations;
    std::unique_ptr<SlabDatabase> slabs = stations.open("a");
    // The frame asks the function for the database each time it needs it. The database and the
    // explorer root are declared before the frame and so outlive it.
    NestingFrame frame { nullptr, [this] { return slabs.get(); } };
    QStringList messages;

    NestingModule::NestingController& c() { return *frame.controller(); }
    // One undoable change: the snapshot comes first, then the piece "b". Afterwards the nesting is
    // modified and has one piece more.
    void edit()
    {
        c().pushSnapshot();
        c().addItems(fileAt("Jobs/kitchen/b.tqnsketch"), { piece("b") });
    }
};

TEST_F(Frame, TitleFollowsOpenEditsAndNewWhichKeepsTheProject)
{
    EXPECT_EQ(frame.windowTitleText(), QStringLiteral("Untitled"));
    // openFile takes the bytes as given together with the path; in this test no such file is on
    // disk.
    ASSERT_TRUE(frame.openFile(QStringLiteral("Jobs/kitchen/kitchen.dvnx"), nestingBytes({ "a" })));
    EXPECT_EQ(frame.windowTitleText(), QStringLiteral("kitchen"));
    EXPECT_EQ(frame.recentFiles().value(0), QStringLiteral("Jobs/kitchen/kitchen.dvnx"));
    edit();
    EXPECT_EQ(frame.windowTitleText(), QStringLiteral("kitchen*"));
    // The answer is prepared before the action, because the question is modal and New does not
    // return until it is answered.
    answerMessage(&messages, QMessageBox::No);
    frame.on_actionNew_triggered();
    EXPECT_EQ(frame.windowTitleText(), QStringLiteral("Untitled"));
    // New drops the file name but keeps the folder, so the next save starts in the same project.
    EXPECT_EQ(frame.path(), QStringLiteral("Jobs/kitchen/"));
    EXPECT_TRUE(c().currentNesting().items.empty());
    EXPECT_FALSE(frame.isModified());
}

// A nesting made of a drawing is no file of the drawing's name: it is titled "Untitled" until it
// is saved, and asked about as such; its first save still starts at the drawing's name and
// project.
TEST_F(Frame, ANestingMadeOfADrawingIsUntitledUntilSaved)
{
    DrawingModule::DrawingData document;
    document.addDrawing(DrawSamples::drawing("Kitchen", DrawSamples::rectangleSketch(0, 0, 2000, 600)));
    (void)document.addProductionPiece(DrawSamples::rectangleSketch(0, 0, 1200, 600, "piece"), "Top", 0);
    const QByteArray drawing = DrawingModule::writeDrawingDocument(document, {});
    // The import shows this dialog and waits in it, so its answer has to be in place before
    // importFile is called.
    whenModal<NestingModule::AddNestingItemDialog>(
        [](NestingModule::AddNestingItemDialog* dialog) { dialog->on_okButton_clicked(); });
    ASSERT_TRUE(frame.importFile(QStringLiteral("Jobs/kitchen/Top.tqnsketch"), drawing));
    ASSERT_EQ(c().currentNesting().items.size(), 1u);
    EXPECT_EQ(frame.windowTitleText(), QStringLiteral("Untitled*"));
    answerMessage(&messages, QMessageBox::Cancel);
    EXPECT_FALSE(frame.maybeSave());
    // The question uses the bare title, without the star that the window title shows for a
    // modified nesting.
    EXPECT_EQ(
        messages, QStringList { QStringLiteral("Would you like to save the changes you have made to \"Untitled\"?") });
    QString proposed;
    whenModal<ExplorerModule::SaveFileDialog>([&proposed](ExplorerModule::SaveFileDialog* dialog) {
        // The proposed name is read before accept, which saves under it unchanged.
        proposed = dialog->nameEdit()->text();
        dialog->accept();
    });
    ASSERT_TRUE(frame.onSave());
    EXPECT_EQ(proposed, QStringLiteral("Top"));
    EXPECT_EQ(frame.path(), QStringLiteral("Jobs/kitchen/Top.dvnx"));
    EXPECT_EQ(frame.windowTitleText(), QStringLiteral("Top"));
}

enum class Ask { New, Open, Leave };
struct QuestionRow {
    const char* name;
    Ask action;
    QMessageBox::StandardButton answer;
    // Whether the opened piece and the added one are both still there afterwards.
    bool keeps;
};

class Question : public Frame, public ::testing::WithParamInterface<QuestionRow> { };

TEST_P(Question, TheAnswerDecidesWhetherTheEditSurvives)
{
    ASSERT_TRUE(frame.openFile(QStringLiteral("Jobs/kitchen/kitchen.dvnx"), nestingBytes({ "a" })));
    edit();
    answerMessage(&messages, GetParam().answer);
    bool left = false;
    switch (GetParam().action) {
    case Ask::New:
        frame.on_actionNew_triggered();
        break;
    case Ask::Open:
        // After No the open dialog comes; cancelling it keeps what is there now.
        if (GetParam().answer == QMessageBox::No)
            whenModal<ExplorerModule::OpenFileDialog>([](ExplorerModule::OpenFileDialog* d) { d->reject(); });
        frame.on_actionOpen_triggered();
        break;
    case Ask::Leave:
        left = frame.deactivate();
        // Leaving is refused by Cancel alone. After No the module may be left, and the edit is
        // neither saved nor thrown away.
        EXPECT_EQ(left, GetParam().answer != QMessageBox::Cancel);
        break;
    }
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0], QStringLiteral("Would you like to save the changes you have made to \"kitchen\"?"));
    // The opened file holds "a" and the edit adds "b", so two items mean the edit survived; New
    // leaves none.
    EXPECT_EQ(c().currentNesting().items.size() == 2, GetParam().keeps);
}

// No loses the edit just for New. With Open the edit lives until another file is really chosen,
// and here the open dialog is cancelled.
INSTANTIATE_TEST_SUITE_P(NestingFrame, Question,
    ::testing::Values(QuestionRow { "newCancel", Ask::New, QMessageBox::Cancel, true },
        QuestionRow { "newNo", Ask::New, QMessageBox::No, false },
        QuestionRow { "openCancel", Ask::Open, QMessageBox::Cancel, true },
        QuestionRow { "openNo", Ask::Open, QMessageBox::No, true },
        QuestionRow { "leaveCancel", Ask::Leave, QMessageBox::Cancel, true },
        QuestionRow { "leaveNo", Ask::Leave, QMessageBox::No, true }),
    [](const auto& row) { return std::string(row.param.name); });

struct YesRow {
    const char* name;
    Ask action;
};

class YesToTheQuestion : public Frame, public ::testing::WithParamInterface<YesRow> { };

TEST_P(YesToTheQuestion, SavesTheEditBeforeGoingOn)
{
    // The nesting was never saved, so Yes leads on to the save dialog and two answers have to be
    // waiting: one for the question, one for the dialog.
    edit();
    answerMessage(&messages, QMessageBox::Yes);
    answerSave(QStringLiteral("Jobs/kitchen/"), QStringLiteral("kept"));
    if (GetParam().action == Ask::New)
        frame.on_actionNew_triggered();
    else
        EXPECT_TRUE(frame.deactivate());
    EXPECT_EQ(
        messages, QStringList { QStringLiteral("Would you like to save the changes you have made to \"Untitled\"?") });
    Tqn::Nesting back;
    // Read back from the disk and not from the frame, which shows that the file was written before
    // New emptied the nesting.
    ASSERT_TRUE(
        NestingModule::readNestingFile(readBytes(explorer.file(QStringLiteral("kitchen/kept.dvnx"))), {}, { &back }));
    ASSERT_EQ(back.items.size(), 1u);
    EXPECT_EQ(back.items[0]->shape->name(), "b");
    EXPECT_FALSE(frame.isModified());
    // New starts afresh after the save; leaving the module keeps the saved nesting open.
    EXPECT_EQ(c().currentNesting().items.size(), GetParam().action == Ask::New ? 0u : 1u);
}

INSTANTIATE_TEST_SUITE_P(NestingFrame, YesToTheQuestion,
    ::testing::Values(YesRow { "onNew", Ask::New }, YesRow { "onLeaving", Ask::Leave }),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(Frame, ADamagedFileIsRefusedAndTheOpenNestingKept)
{
    ASSERT_TRUE(frame.openFile(QStringLiteral("Jobs/kitchen/kitchen.dvnx"), nestingBytes({ "a", "b" })));
    answerMessage(&messages);
    EXPECT_FALSE(frame.openFile(QStringLiteral("Jobs/kitchen/bad.dvnx"), QByteArray("<garbage")));
    ASSERT_EQ(messages.size(), 1);
    // The sentence, and below it what the reader found.
    EXPECT_EQ(messages[0].toStdString(),
        QStringLiteral("Cannot open file '%1'.\nThe file is damaged or incomplete.")
            .arg(Workshop::toNativePath(QStringLiteral("Jobs/kitchen/bad.dvnx")))
            .toStdString());
    EXPECT_EQ(c().currentNesting().items.size(), 2u);
    // The path has to stay as well as the pieces: if it moved to the refused file, the next save
    // would aim the open nesting at that file.
    EXPECT_EQ(frame.path(), QStringLiteral("Jobs/kitchen/kitchen.dvnx"));
}

TEST_F(Frame, ASavedNestingReadsBackAndTheExplorerListsItsSlabs)
{
    // The three numbers count the slab's pieces as available, reserved and sold, so two of this
    // slab can be planned.
    const Tqn::LibraryId id = slabs->createSlab(SlabDatabaseTesting::namedSlab("kept"), { 2, 0, 0 }, QByteArray());
    // Replaces the dialog that picks a slab. It reads the slab from the database at each call, so
    // a later pick sees its state of that moment.
    frame.setSlabPicker([this, id](QWidget*) { return std::optional<Tqn::Slab>(slabs->readSlab(id)); });
    frame.on_actionAddSlab_triggered();
    edit();
    ASSERT_EQ(c().currentNesting().slabs.size(), 1u);
    answerSave(QStringLiteral("Jobs/kitchen/"), QStringLiteral("saved"));
    QByteArray bytes;
    // The bytes handed back are those that went to disk, which the comparison with the stored file
    // confirms.
    ASSERT_TRUE(frame.onSave(&bytes));
    EXPECT_EQ(frame.path(), QStringLiteral("Jobs/kitchen/saved.dvnx"));
    EXPECT_EQ(frame.windowTitleText(), QStringLiteral("saved"));
    const QByteArray stored = readBytes(explorer.file(QStringLiteral("kitchen/saved.dvnx")));
    EXPECT_EQ(stored, bytes);
    Tqn::Nesting back;
    ASSERT_TRUE(NestingModule::readNestingFile(stored, {}, { &back }));
    EXPECT_EQ(back.items.size(), 1u);
    ExplorerModule::ExplorerDatabase* database = explorer.roots->databaseFor(frame.path());
    ASSERT_NE(database, nullptr);
    // The explorer records the identity from the slab list, as bytes, and not the slab's name.
    EXPECT_EQ(database->slabsOfFile(frame.path()), (std::vector<QByteArray> { id.toByteArray() }));
}

TEST_F(Frame, AWriterThatFailsWritesNothingAndTheNestingStaysModified)
{
    // Empty bytes from the writer are how a failure is reported to the save.
    frame.setFileWriter(
        [](const NestingModule::NestingController&, const std::vector<Tqn::Property>&) { return QByteArray(); });
    edit();
    whenModal<ExplorerModule::SaveFileDialog>([this](ExplorerModule::SaveFileDialog* dialog) {
        dialog->browser()->selectPath(QStringLiteral("Jobs/kitchen/"));
        dialog->nameEdit()->setText(QStringLiteral("broken"));
        // The message appears while accept is still running, so its answer is prepared inside the
        // dialog's own hook.
        answerMessage(&messages);
        dialog->accept();
        // The failed save leaves the dialog open for another try; rejecting it is what lets onSave
        // return false.
        dialog->reject();
    });
    EXPECT_FALSE(frame.onSave());
    EXPECT_EQ(messages.size(), 1);
    EXPECT_FALSE(QFileInfo::exists(explorer.file(QStringLiteral("kitchen/broken.dvnx"))));
    EXPECT_TRUE(frame.isModified());
}

TEST_F(Frame, AScannedNestingListsItsSlabsToo)
{
    // The explorer's database learns the slabs of a nesting file through the registered reader, so
    // it must be in place before the scan.
    NestingModule::registerNestingFileReader();
    const Tqn::LibraryId id = slabs->createSlab(SlabDatabaseTesting::namedSlab("kept"), { 1, 0, 0 }, QByteArray());
    NestingModule::NestingController c;
    c.addSlab(slabs->readSlab(id));
    // This slab is made in memory and has no entry in the slab list, so the scan must leave it
    // out.
    c.addSlab(NestTest::slabOf(1000, 800));
    const QByteArray bytes = NestingModule::writeNestingFile(c.currentNesting(), {}, {}, {}).valueOr({});
    ASSERT_FALSE(bytes.isEmpty());
    writeBytes(explorer.file(QStringLiteral("kitchen/copied.dvnx")), bytes);
    ExplorerModule::ExplorerDatabase* database
        = explorer.roots->databaseFor(QStringLiteral("Jobs/kitchen/copied.dvnx"));
    ASSERT_NE(database, nullptr);
    // The file was put on disk without the frame, so the database is told to look. It takes the
    // path below its root, while slabsOfFile takes it with the root's name "Jobs" in front.
    database->updatePaths({ QStringLiteral("kitchen/copied.dvnx") });
    // Only the slab from the slab list has an identity worth recording.
    EXPECT_EQ(database->slabsOfFile(QStringLiteral("Jobs/kitchen/copied.dvnx")),
        (std::vector<QByteArray> { id.toByteArray() }));
    // A damaged file is listed without slabs rather than refused.
    const Tqn::Result<Workshop::FileDetails> damaged
        = NestingModule::readNestingFileDetails(explorer.file(QStringLiteral("kitchen/missing.dvnx")));
    EXPECT_FALSE(damaged);
}

// The align tool used on a piece by the slab's top-left corner, as the frame shows it: the
// offset labels come up at that corner, where the instruction box stands; the box gives way so
// that both can be read and clicked, and a label clicked opens on its offset, 0, in full.
TEST_F(Frame, TheOffsetLabelsAtTheSlabsCornerStayClearOfTheInstructionBox)
{
    frame.resize(1200, 800);
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    c().addSlab(NestTest::slabOf(3000, 2000));
    c().addItems(fileAt("Jobs/kitchen/a.tqnsketch"), { piece("a") });
    // The piece is 100 x 50, so it now covers 150..250 x 1800..1850, close to the slab's top-left
    // corner where the labels are to appear.
    c().setItemTransformation(0, Tqn::Transformation2D::translation({ 150, 1800 }));
    c().selectItem(0);
    Tqn::Shapes2DWidget& view = *frame.view();
    view.zoomToFit();
    auto* bar = view.findChild<DrawingModule::InstructionBarWidget*>();
    ASSERT_NE(bar, nullptr);
    Tqn::ViewTestDriver driver(view);
    frame.findChild<QPushButton*>(QStringLiteral("alignButton"))->click();
    auto* align = driver.state<NestingModule::NestingAlignState>();
    ASSERT_NE(align, nullptr);
    // The piece's top cut, then the working area's top edge by its left end.
    const auto topmost = [](const std::vector<NestingModule::AlignLine>& lines) {
        NestingModule::AlignLine best = lines.at(0);
        for (const NestingModule::AlignLine& line : lines)
            if (std::abs(line.p0.y - line.p1.y) < 1e-9 && line.p0.y > best.p0.y)
                best = line;
        return best;
    };
    const NestingModule::AlignLine top = topmost(align->candidates());
    driver.click((top.p0 + top.p1) / 2.0);
    ASSERT_TRUE(align->firstLine());
    // On the top edge of the working area and 50 mm from its left end at x = 10. The nearer end
    // becomes the anchor, hence (10, 1990) below.
    driver.click({ 60, 1990 });
    // The second line has replaced the align state with the offset state, so align is not used
    // from here on.
    NestingModule::NestingOffsetState* offset = driver.state<NestingModule::NestingOffsetState>();
    ASSERT_NE(offset, nullptr);
    EXPECT_NEAR(offset->anchor().x, 10, 1e-9);
    EXPECT_NEAR(offset->anchor().y, 1990, 1e-9);
    ASSERT_TRUE(bar->isVisible());
    EXPECT_TRUE(bar->messageLabel()->text().contains(QStringLiteral("Enter offsets.")));
    // Painted as the screen paints it; the box moves once it sees where the labels are.
    const auto labelsCovered = [&] {
        // The label rectangles come from painting, so the view is painted first; handling the
        // events then gives the box its chance to move.
        view.repaint();
        QCoreApplication::processEvents();
        // The box's corner is mapped into the view's coordinates, the ones the label rectangles
        // use; otherwise the intersection would compare different origins.
        const QRect box(bar->mapTo(&view, QPoint(0, 0)), bar->size());
        bool covered = false;
        for (const auto& label : offset->dimensions().dimensions())
            covered = covered || !label->labelRect.isValid() || label->labelRect.intersects(box);
        return covered;
    };
    // The box moves some time after a paint, so the check is repeated for up to five seconds, each
    // try painting again.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !labelsCovered(); }, 5000)) << "a label under the instruction box";
    EXPECT_TRUE(view.drawingArea().contains(QRect(bar->mapTo(&view, QPoint(0, 0)), bar->size())))
        << "the box stays in the view";

    Tqn::InputDimension& along = *offset->dimensions().dimensions()[0];
    // Pressed at a pixel and not at a point in millimetres, because the label's rectangle is in
    // view coordinates.
    driver.pressAt(along.labelRect.center(), Qt::LeftButton);
    driver.releaseAt(along.labelRect.center(), Qt::LeftButton);
    Tqn::InputDimensionEdit* edit = offset->dimensions().currentEdit();
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->text().toStdString(), "0");
    // The text has to fit inside the edit's contents, or the 0 would be cut off.
    EXPECT_LE(edit->fontMetrics().horizontalAdvance(edit->text()), edit->contentsRect().width());
    QTest::keyClick(edit, Qt::Key_Escape);
}

TEST(NestModuleEntry, TheNestStubGivesWayToTheFrameAndTheOthersStay)
{
    Workshop::WorkshopHooks hooks;
    NestingModule::installNestModule(hooks);
    ASSERT_TRUE(hooks.modules);
    const std::vector<Workshop::ModuleFactory> list = hooks.modules();
    const std::vector<Workshop::ModuleFactory> stubs = Workshop::defaultModuleFactories();
    ASSERT_EQ(list.size(), stubs.size());
    // The list must match the default one in length and in the order of its roles; a cast that
    // succeeds shows which entry now creates the nesting frame.
    for (size_t i = 0; i < list.size(); ++i) {
        EXPECT_EQ(list[i].role, stubs[i].role);
        std::unique_ptr<Workshop::ModuleFrame> frame(list[i].create(nullptr));
        EXPECT_EQ(qobject_cast<NestingFrame*>(frame.get()) != nullptr, list[i].role == Workshop::ModuleRole::Nest);
    }
}

// The explorer is given its publisher after the modules are wired (and may lose it): the bar
// follows its Publish action, not what it was at install.
TEST(NestModuleEntry, PublishFollowsTheExplorersPublishActionAfterInstall)
{
    ExplorerRoot roots;
    Workshop::WorkshopHooks hooks;
    ExplorerModule::installExplorerModule(hooks);
    NestingModule::installNestModule(hooks);
    {
        // The block ends the host, and the frames with it, before the file readers are cleared
        // below.
        Workshop::TracelonHost window(QString(), hooks);
        auto* explorer = qobject_cast<ExplorerModule::ExplorerFrame*>(window.frameOf(Workshop::ModuleRole::Explorer));
        auto* nest = qobject_cast<NestingFrame*>(window.frameOf(Workshop::ModuleRole::Nest));
        ASSERT_NE(explorer, nullptr);
        ASSERT_NE(nest, nullptr);
        QAction* publish = nest->action("actionPublish");
        // Counts the tool buttons that carry the action. The action being visible is checked apart
        // from this, since a button could stay on the bar without it.
        const auto onBar = [&] {
            int count = 0;
            for (const QToolButton* button : nest->findChildren<QToolButton*>())
                count += button->defaultAction() == publish ? 1 : 0;
            return count;
        };
        // The starting point: without a publisher the explorer hides its action, so the bar must
        // not offer one.
        ASSERT_FALSE(explorer->publishAction()->isVisible());
        EXPECT_EQ(onBar(), 0);
        explorer->setPublishFunction(
            [](QWidget*, ExplorerModule::ExplorerDatabase*, const std::vector<Workshop::ExplorerPath>&) {});
        EXPECT_EQ(onBar(), 1);
        EXPECT_TRUE(publish->isVisible());
        // An empty function takes the publisher away again, and the button has to go without a new
        // install.
        explorer->setPublishFunction({});
        EXPECT_EQ(onBar(), 0);
        EXPECT_FALSE(publish->isVisible());
    }
    // Installing the modules registered readers that are shared by the whole process; they are
    // cleared so that later tests start without them.
    Workshop::clearFileReaders();
}

struct AddRow {
    const char* name;
    // How many pieces of the slab the stock has; adds is how many of them are planned before the
    // refused try.
    int32_t available;
    int adds;
    const char* refusal;
};

class AddSlab : public Frame, public ::testing::WithParamInterface<AddRow> { };

TEST_P(AddSlab, AsOftenAsTheListHasSlabsLeft)
{
    const Tqn::LibraryId id
        = slabs->createSlab(SlabDatabaseTesting::namedSlab("Nero"), { GetParam().available, 0, 0 }, QByteArray());
    // The same slab is offered at every pick, so the number left in the stock is all that limits
    // how often it goes in.
    frame.setSlabPicker([this, id](QWidget*) { return std::optional<Tqn::Slab>(slabs->readSlab(id)); });
    for (int i = 0; i < GetParam().adds; ++i)
        frame.on_actionAddSlab_triggered();
    EXPECT_EQ(c().currentNesting().slabs.size(), static_cast<size_t>(GetParam().adds));
    // Counted after the successful adds, so the comparison at the end covers the refused one
    // alone.
    const uint64_t steps = c().snapshotCount();
    answerMessage(&messages);
    frame.on_actionAddSlab_triggered();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0], QString::fromUtf8(GetParam().refusal).arg(QStringLiteral("Nero")));
    EXPECT_EQ(c().snapshotCount(), steps);
}

// The text depends on the stock: a slab held once "can only be added once", while two of two used
// up speaks of all available slabs.
INSTANTIATE_TEST_SUITE_P(NestingFrame, AddSlab,
    ::testing::Values(AddRow { "single", 1, 1,
                          "The nesting already contains slab '%1'.\nEach Slab can only be added once to a nesting." },
        AddRow { "two", 2, 2, "The nesting already contains all available slabs of '%1'." }),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(Frame, ASlabGoneFromTheListIsRefusedAndAPickedNothingAddsNothing)
{
    // An answer that holds a blank slab means one was picked but could not be loaded, which gives
    // the message. The empty answer further down means nothing was picked, and it stays silent.
    frame.setSlabPicker([](QWidget*) { return std::optional<Tqn::Slab>(Tqn::Slab()); });
    answerMessage(&messages);
    frame.on_actionAddSlab_triggered();
    EXPECT_EQ(messages, QStringList { QStringLiteral("Cannot load the slab from the database.") });
    frame.setSlabPicker([](QWidget*) { return std::optional<Tqn::Slab>(); });
    frame.on_actionAddSlab_triggered();
    EXPECT_TRUE(c().currentNesting().slabs.empty());
    EXPECT_EQ(c().snapshotCount(), 1u);
}

struct CheckRow {
    const char* name;
    // One code for each of the names "one", "two" and "three", matched by position.
    std::vector<SlabStatusChange> codes;
    const char* message;
};

class SlabCheck : public ::testing::TestWithParam<CheckRow> { };

TEST_P(SlabCheck, GroupsTheSlabsByWhatHappened)
{
    const std::vector<QString> names { QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three") };
    // Trimmed, so blank space at either end of the message is not part of the comparison.
    EXPECT_EQ(
        NestingModule::slabCheckMessage(names, GetParam().codes).trimmed(), QString::fromUtf8(GetParam().message));
}

// The groups come in a fixed order: unreadable, deleted, no longer available. Within a group the
// slabs keep their own order, as "one" and "three" do. When no slab at all can be read, one
// sentence about the list replaces the names.
INSTANTIATE_TEST_SUITE_P(NestingFrame, SlabCheck,
    ::testing::Values(
        CheckRow { "fine",
            { SlabStatusChange::Unremarkable, SlabStatusChange::Unremarkable, SlabStatusChange::Unremarkable }, "" },
        CheckRow { "allUnreadable",
            { SlabStatusChange::CannotRead, SlabStatusChange::CannotRead, SlabStatusChange::CannotRead },
            "Cannot update slab statuses.\nThe slab list is inaccessible." },
        CheckRow { "twoDeletedOneSold",
            { SlabStatusChange::Deleted, SlabStatusChange::NoLongerAvailable, SlabStatusChange::Deleted },
            "The following slabs have been deleted.\n - one\n - three\n\nThe following slabs are no longer "
            "available.\n - two" },
        CheckRow { "unreadableFirst",
            { SlabStatusChange::Deleted, SlabStatusChange::CannotRead, SlabStatusChange::Unremarkable },
            "Cannot read the status of the following slabs.\n - two\n\nThe following slabs have been deleted.\n - "
            "one" }),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(Frame, SavingWithoutSlabsAsksNothingAboutThem)
{
    edit();
    EXPECT_TRUE(frame.checkSlabStatusesBeforeSave());
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(Frame, ASoldOutSlabWarnsBeforeSavingAndCancelStops)
{
    const Tqn::LibraryId id = slabs->createSlab(SlabDatabaseTesting::namedSlab("Nero"), { 1, 0, 0 }, QByteArray());
    frame.setSlabPicker([this, id](QWidget*) { return std::optional<Tqn::Slab>(slabs->readSlab(id)); });
    frame.on_actionAddSlab_triggered();
    // The slab is sold behind the nesting's back: an edit is begun, the status set to one sold and
    // none available, the status flagged as the part that changed, and the entry moved into save.
    SlabInventoryModule::SlabFileEntry entry = slabs->beginEdit(id, false);
    entry.content.status = { 0, 0, 1 };
    entry.changeFlags |= SlabInventoryModule::SlabChange::kStatus;
    ASSERT_TRUE(slabs->save(std::move(entry)));
    answerMessage(&messages, QMessageBox::Cancel);
    // No answer is prepared for a save dialog, so Cancel has to stop the save before that dialog
    // would open.
    EXPECT_FALSE(frame.onSave());
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0], QStringLiteral("The following slabs are no longer available.\n - Nero"));
}

// Two offices on one slab stock: a slab that a saved nesting plans is named, with that file,
// before a second nesting takes it; No takes nothing, Yes takes it. The nesting that plans it
// itself is no other file.
TEST_F(Frame, ASlabPlannedInASavedNestingIsNamedBeforeAnotherTakesIt)
{
    NestingModule::registerNestingFileReader();
    const Tqn::LibraryId id = slabs->createSlab(SlabDatabaseTesting::namedSlab("MW1"), { 2, 0, 0 }, QByteArray());
    // Asks the explorer which nesting files plan a slab. Both frames share this function, so the
    // second one sees what the first has saved.
    const auto users = [this](const Tqn::LibraryId& slab) { return explorer.roots->slabUsers(slab.toByteArray()); };
    const auto pickMw1 = [this, id](QWidget*) { return std::optional<Tqn::Slab>(slabs->readSlab(id)); };
    frame.setSlabUsers(users);
    frame.setSlabPicker(pickMw1);
    frame.on_actionAddSlab_triggered();
    ASSERT_EQ(c().currentNesting().slabs.size(), 1u) << "planned nowhere yet: no question";
    answerSave(QStringLiteral("Jobs/kitchen/"), QStringLiteral("first"));
    ASSERT_TRUE(frame.onSave());
    // The explorer knows of the plan as soon as the save is done, without a scan in between.
    ASSERT_EQ(explorer.roots->slabUsers(id.toByteArray()), std::vector<Workshop::ExplorerPath> { frame.path() });
    frame.on_actionAddSlab_triggered();
    EXPECT_EQ(c().currentNesting().slabs.size(), 2u) << "its own file is no other planning";

    // A second frame on the same stock and explorer root, with a controller of its own, stands for
    // the other office.
    NestingFrame second { nullptr, [this] { return slabs.get(); } };
    second.setSlabUsers(users);
    second.setSlabPicker(pickMw1);
    const QString question = QStringLiteral(
        "Slab 'MW1' is already planned in:\n - Jobs/kitchen/first.dvnx\n\nPlan it in this nesting too?");
    QStringList asked;
    answerMessage(&asked, QMessageBox::No);
    second.on_actionAddSlab_triggered();
    EXPECT_EQ(asked, QStringList { question });
    EXPECT_TRUE(second.controller()->currentNesting().slabs.empty());
    EXPECT_EQ(second.controller()->snapshotCount(), 1u);
    answerMessage(&asked, QMessageBox::Yes);
    second.on_actionAddSlab_triggered();
    // The texts are appended to the same list, so after the second try it holds the question
    // twice: No was not remembered.
    EXPECT_EQ(asked, (QStringList { question, question }));
    EXPECT_EQ(second.controller()->currentNesting().slabs.size(), 1u);
    Workshop::clearFileReaders();
}

// Refuses every save dialog that opens while it lives, and counts them: a save that should not
// be asked for shows as a count, not as a test that waits for an answer.
class SaveDialogsRefused {
public:
    // Polls with a timer because the code under test is held in the dialog's own event loop, where
    // timers still fire. The timer is a member, so the connection ends together with this object.
    SaveDialogsRefused()
    {
        m_poll.setInterval(10);
        QObject::connect(&m_poll, &QTimer::timeout, [this] {
            auto* dialog = qobject_cast<ExplorerModule::SaveFileDialog*>(QApplication::activeModalWidget());
            // Once rejected, a dialog is hidden and no longer passes this test, so the next tick
            // does not count it twice.
            if (dialog != nullptr && dialog->isVisible()) {
                ++count;
                dialog->reject();
            }
        });
        m_poll.start();
    }
    // How many dialogs were refused so far.
    int count = 0;

private:
    QTimer m_poll;
};

// A slab deleted from the stock after it was planned is named at every publish, not only at
// the first look after the delete. The publish run says it, as for a nesting published from the
// explorer: Nest's Publish hands the saved nesting on without a box of its own, so that the user
// is told once, in the same words either way.
TEST_F(Frame, EveryPublishAfterTheSlabWasDeletedWarns)
{
    const Tqn::LibraryId id = slabs->createSlab(SlabDatabaseTesting::namedSlab("Nero"), { 1, 0, 0 }, QByteArray());
    frame.setSlabPicker([this, id](QWidget*) { return std::optional<Tqn::Slab>(slabs->readSlab(id)); });
    frame.on_actionAddSlab_triggered();
    answerSave(QStringLiteral("Jobs/kitchen/"), QStringLiteral("cut"));
    ASSERT_TRUE(frame.onSave());
    // Deleted after the nesting was saved, so the file still plans a slab that the stock no longer
    // has.
    ASSERT_TRUE(slabs->deleteSlabs({ id }));
    std::vector<Workshop::ExplorerPath> published;
    QObject::connect(&frame, &NestingFrame::publish,
        [&published](const Workshop::ExplorerPath& path) { published.push_back(path); });
    const NestingModule::SlabStatusSource stock = NestingModule::slabStatuses([this] { return slabs.get(); });
    // Two rounds: the second shows that the warning is not used up by the first.
    for (size_t run = 1; run <= 2; ++run) {
        frame.on_actionPublish_triggered();
        EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
        ASSERT_EQ(published.size(), run);
        Tqn::Nesting saved;
        // The warning is worked out from the file on disk, as a publish run would find it, and not
        // from the nesting in the frame.
        ASSERT_TRUE(NestingModule::readNestingFile(
            readBytes(explorer.file(QStringLiteral("kitchen/cut.dvnx"))), {}, { &saved }));
        EXPECT_EQ(NestingModule::slabStatusWarning(saved, stock),
            QStringLiteral("The following slabs have been deleted.\n - Nero"));
    }
    EXPECT_EQ(published.back(), QStringLiteral("Jobs/kitchen/cut.dvnx"));
}

// The publish run's look at a nesting's slabs is Nest's look at a nesting it has just opened: a
// slab sold out or deleted is named, one reserved (for this job) or available is not, and
// without a stock there is nothing to say.
struct LookRow {
    const char* name;
    // Counts of available, reserved and sold pieces; not used for the deleted row.
    Tqn::SlabStatus status;
    bool deleted;
    const char* said;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in its reports
// instead of the raw bytes of the struct.
void PrintTo(const LookRow& row, std::ostream* os)
{
    *os << row.name;
}

class PublishLook : public Frame, public ::testing::WithParamInterface<LookRow> { };

TEST_P(PublishLook, SaysWhatNestSaysOfANestingJustOpened)
{
    const LookRow& row = GetParam();
    const Tqn::LibraryId id = slabs->createSlab(SlabDatabaseTesting::namedSlab("Nero"), { 1, 0, 0 }, QByteArray());
    Tqn::Nesting nesting;
    // The slab enters the nesting while one is still available; its status changes afterwards, as
    // it would after a save.
    nesting.addSlab(slabs->readSlab(id));
    if (row.deleted) {
        ASSERT_TRUE(slabs->deleteSlabs({ id }));
    }
    else {
        SlabInventoryModule::SlabFileEntry entry = slabs->beginEdit(id, false);
        entry.content.status = row.status;
        entry.changeFlags |= SlabInventoryModule::SlabChange::kStatus;
        ASSERT_TRUE(slabs->save(std::move(entry)));
    }
    EXPECT_EQ(NestingModule::slabStatusWarning(nesting, NestingModule::slabStatuses([this] { return slabs.get(); })),
        QString::fromUtf8(row.said));
    // An empty source stands for a missing stock, and even a deleted or sold slab then gives no
    // text.
    EXPECT_EQ(NestingModule::slabStatusWarning(nesting, {}), QString()) << "no stock to ask";
}

INSTANTIATE_TEST_SUITE_P(NestingFrame, PublishLook,
    ::testing::Values(LookRow { "available", { 1, 0, 0 }, false, "" },
        LookRow { "reservedForTheJob", { 0, 1, 0 }, false, "" },
        LookRow { "sold", { 0, 0, 1 }, false, "The following slabs are no longer available.\n - Nero" },
        LookRow { "deleted", {}, true, "The following slabs have been deleted.\n - Nero" }),
    [](const auto& row) { return std::string(row.param.name); });

// Save of a nesting that is its file writes the file again, asking nothing; one that another
// program changed since it was opened is asked about first, and No opens the dialog for another
// name. A nesting never saved still gets the dialog.
TEST_F(Frame, SaveOfANestingThatIsItsFileWritesItWithoutTheDialog)
{
    const QString path = QStringLiteral("Jobs/kitchen/kitchen.dvnx");
    // The same bytes are put on disk and opened, so the frame sees its file as unchanged by others
    // and can save over it without asking.
    writeBytes(explorer.file(QStringLiteral("kitchen/kitchen.dvnx")), nestingBytes({ "a" }));
    ASSERT_TRUE(frame.openFile(path, readBytes(explorer.file(QStringLiteral("kitchen/kitchen.dvnx")))));
    edit();
    {
        // The inner block limits the refusal to this one save, and its count starts again from 0
        // in the next block.
        SaveDialogsRefused refused;
        ASSERT_TRUE(frame.onSave());
        EXPECT_EQ(refused.count, 0);
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    EXPECT_FALSE(frame.isModified());
    EXPECT_EQ(frame.path(), path);
    Tqn::Nesting back;
    ASSERT_TRUE(NestingModule::readNestingFile(
        readBytes(explorer.file(QStringLiteral("kitchen/kitchen.dvnx"))), {}, { &back }));
    EXPECT_EQ(back.items.size(), 2u);
    // Saved twice: the second save finds the file as the first wrote it.
    edit();
    {
        SaveDialogsRefused refused;
        ASSERT_TRUE(frame.onSave());
        EXPECT_EQ(refused.count, 0);
    }
    // Save As names it anew in the dialog.
    {
        SaveDialogsRefused refused;
        EXPECT_FALSE(frame.onSaveAs());
        EXPECT_EQ(refused.count, 1);
    }
    // Another program writes the file meanwhile: asked, and No keeps its copy and asks for a name.
    edit();
    // Written straight to disk behind the frame's back. The file now differs from what the last
    // save left there, which is what brings up the question.
    writeBytes(explorer.file(QStringLiteral("kitchen/kitchen.dvnx")), nestingBytes({ "other" }));
    answerMessage(&messages, QMessageBox::No);
    {
        SaveDialogsRefused refused;
        // Two steps in a row: No declines to overwrite, then the dialog for another name is
        // refused, so nothing is saved.
        EXPECT_FALSE(frame.onSave());
        EXPECT_EQ(refused.count, 1);
    }
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("\"kitchen.dvnx\" was changed by another program")))
        << messages[0].toStdString();
    EXPECT_TRUE(frame.isModified());
    ASSERT_TRUE(NestingModule::readNestingFile(
        readBytes(explorer.file(QStringLiteral("kitchen/kitchen.dvnx"))), {}, { &back }));
    // The frame holds three pieces by now, so a single one shows that the file is still the other
    // program's.
    EXPECT_EQ(back.items.size(), 1u) << "the other program's copy is kept";

    // The nesting is still modified, so New asks too; No lets the edits go.
    answerMessage(&messages, QMessageBox::No);
    frame.on_actionNew_triggered();
    messages.clear();
    edit();
    SaveDialogsRefused refused;
    EXPECT_FALSE(frame.onSave());
    EXPECT_EQ(refused.count, 1) << "a new nesting is named in the dialog";
}

// Sold to the last piece: named at every save too.
TEST_F(Frame, ASoldOutSlabIsNamedAtEverySave)
{
    const Tqn::LibraryId id = slabs->createSlab(SlabDatabaseTesting::namedSlab("Nero"), { 1, 0, 0 }, QByteArray());
    frame.setSlabPicker([this, id](QWidget*) { return std::optional<Tqn::Slab>(slabs->readSlab(id)); });
    frame.on_actionAddSlab_triggered();
    SlabInventoryModule::SlabFileEntry entry = slabs->beginEdit(id, false);
    entry.content.status = { 0, 0, 1 };
    entry.changeFlags |= SlabInventoryModule::SlabChange::kStatus;
    ASSERT_TRUE(slabs->save(std::move(entry)));
    for (int run = 1; run <= 2; ++run) {
        // Prepared anew in each round, since each check brings up a question of its own. Ignore
        // lets the save go on, so the check answers true.
        answerMessage(&messages, QMessageBox::Ignore);
        EXPECT_TRUE(frame.checkSlabStatusesBeforeSave());
        // The texts pile up in one list, so its length equals the number of the round.
        ASSERT_EQ(messages.size(), run);
        EXPECT_EQ(messages.back(), QStringLiteral("The following slabs are no longer available.\n - Nero"));
    }
}

TEST_F(Frame, SelectionEnablesTheActionsThatNeedIt)
{
    c().createNesting(fileAt("a.tqnsketch"), { piece("a"), piece("b") }, { NestTest::slabOf(3000, 2000) });
    c().selectSlab(0);
    EXPECT_TRUE(frame.action("actionRemoveSlab")->isEnabled());
    EXPECT_TRUE(frame.action("actionEditSlabStatus")->isEnabled());
    EXPECT_FALSE(frame.action("actionRemoveItem")->isEnabled());
    // Selecting a piece takes the place of the slab selection, and the toggle adds the second
    // piece to it.
    c().selectItem(0);
    c().toggleItemSelection(1);
    EXPECT_FALSE(frame.action("actionReplaceSlab")->isEnabled());
    EXPECT_TRUE(frame.action("actionRemoveItem")->isEnabled());
    // Two pieces are selected: removing works on several at once, but the cutting area and the
    // design are not offered, even though both pieces come from one design.
    EXPECT_FALSE(frame.action("actionEditCutArea")->isEnabled());
    EXPECT_FALSE(frame.action("actionEditDesign")->isEnabled());
    EXPECT_EQ(frame.action("actionRedo")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Y));
    // Slabs that are not from the slab list leave View Slabs off.
    EXPECT_FALSE(frame.action("actionViewInSlabInventory")->isEnabled());
}

TEST_F(Frame, PublishIsOfferedOnlyWhileTheExplorerOffersIt)
{
    QAction* publish = frame.action("actionPublish");
    // Counts the buttons that show the action, since hiding the action and taking its button off
    // the bar are checked separately.
    const auto buttons = [&] {
        int count = 0;
        for (const QToolButton* button : frame.findChildren<QToolButton*>())
            count += button->defaultAction() == publish ? 1 : 0;
        return count;
    };
    EXPECT_EQ(buttons(), 0);
    EXPECT_FALSE(publish->isVisible());
    frame.setPublishAvailable(true);
    EXPECT_EQ(buttons(), 1);
    EXPECT_TRUE(publish->isVisible());
    frame.setPublishAvailable(false);
    EXPECT_EQ(buttons(), 0);
    EXPECT_FALSE(publish->isVisible());
}

// Stands in for the Quote module the bar sends the nesting to.
class QuoteStand : public Workshop::ModuleFrame {
public:
    // The send action's tool tip, "Send nesting to Quote", ends in this title.
    QuoteStand() { setWindowTitle(QStringLiteral("Quote")); }
    QIcon icon() const override { return {}; }
};

TEST_F(Frame, ProcessInStandsBeforeTheSendActionOnlyWithAQuoteModule)
{
    // Looks the label up at each call, because building the bar again replaces it and a kept
    // pointer would dangle.
    const auto processIn = [&] { return frame.findChild<QLabel*>(QStringLiteral("processInLabel")); };
    EXPECT_EQ(processIn(), nullptr);
    QuoteStand quote;
    frame.setUpActionBar(&quote);
    QLabel* label = processIn();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QStringLiteral("Process in:"));
    QAction* send = frame.findChild<QAction*>(QStringLiteral("sendToQuoteAction"));
    ASSERT_NE(send, nullptr);
    EXPECT_EQ(send->toolTip(), QStringLiteral("Send nesting to Quote"));
    // Building the bar again leaves one label, and none once the module is gone.
    frame.setUpActionBar(&quote);
    // findChildren also sees a child that is merely waiting to be deleted, so the old label must
    // be out of the tree by the time setUpActionBar returns.
    EXPECT_EQ(frame.findChildren<QLabel*>(QStringLiteral("processInLabel")).size(), 1);
    frame.setUpActionBar(nullptr);
    EXPECT_EQ(processIn(), nullptr);
}

TEST_F(Frame, PaneHeadingsTakeTheThemesTitleColour)
{
    // The theme belongs to the whole process, so it is switched just while the second frame is
    // built and set back at once.
    Workshop::applyTheme(QString::fromLatin1(Workshop::kPartnerThemeName));
    NestingFrame partner { nullptr, [this] { return slabs.get(); } };
    Workshop::applyTheme(QString());
    const QString standard = Workshop::themeTitleColour().name();
    EXPECT_TRUE(frame.styleSheet().contains(QStringLiteral("21px solid ") + standard));
    // The partner frame keeps the colour it was built with, although the standard theme is in
    // force again.
    EXPECT_FALSE(partner.styleSheet().contains(QStringLiteral("21px solid ") + standard));
    EXPECT_TRUE(partner.styleSheet().contains(QStringLiteral("21px solid #333333")));
}

TEST_F(Frame, ViewSlabsHandsTheSavedNestingToTheSlabList)
{
    const Tqn::LibraryId id = slabs->createSlab(SlabDatabaseTesting::namedSlab("Nero"), { 1, 0, 0 }, QByteArray());
    // The nesting is planned in a separate controller and opened as a file, so the frame is
    // unmodified and has a path to hand on without asking about a save.
    NestingModule::NestingController planned;
    planned.createNesting(fileAt("Jobs/kitchen/a.tqnsketch"), { piece("a") }, { slabs->readSlab(id) });
    const QByteArray bytes = NestingModule::writeNestingFile(planned.currentNesting(), {}, {}, {}).valueOr({});
    ASSERT_TRUE(frame.openFile(QStringLiteral("Jobs/kitchen/kitchen.dvnx"), bytes));
    EXPECT_TRUE(frame.action("actionViewInSlabInventory")->isEnabled());
    QStringList handed;
    QObject::connect(&frame, &NestingFrame::openSlabInventory,
        [&handed](const Workshop::ExplorerPath& path) { handed.push_back(path); });
    frame.action("actionViewInSlabInventory")->trigger();
    EXPECT_EQ(handed, QStringList { QStringLiteral("Jobs/kitchen/kitchen.dvnx") });
    EXPECT_TRUE(messages.isEmpty());
}

enum class Before { Saving, Opening, SavingThenEditing, New };

struct SendRow {
    const char* name;
    Before before;
    // Whether the save dialog comes up before anything is sent.
    bool asks;
};

class SendToQuote : public Frame, public ::testing::WithParamInterface<SendRow> { };

// A nesting that is its file goes to Quote as that file's bytes without a question; one edited
// since is saved into its file first, also without a question; one never saved asks for its
// name first, and a cancelled save sends nothing.
TEST_P(SendToQuote, AsksOnlyForANestingThatIsNotItsFileYet)
{
    const QString path = QStringLiteral("Jobs/kitchen/kitchen.dvnx");
    switch (GetParam().before) {
    case Before::Saving:
    case Before::SavingThenEditing:
        edit();
        answerSave(QStringLiteral("Jobs/kitchen/"), QStringLiteral("kitchen"));
        ASSERT_TRUE(frame.onSave());
        // The second edit leaves a nesting that has a file but differs from it; sending must write
        // that file first.
        if (GetParam().before == Before::SavingThenEditing)
            edit();
        break;
    case Before::Opening:
        // Here the file has to exist on disk, because the bytes sent are compared with it at the
        // end.
        writeBytes(explorer.file(QStringLiteral("kitchen/kitchen.dvnx")), nestingBytes({ "a", "b" }));
        ASSERT_TRUE(frame.openFile(path, readBytes(explorer.file(QStringLiteral("kitchen/kitchen.dvnx")))));
        break;
    case Before::New:
        // Opening a file first and then choosing New shows that the earlier file is forgotten: the
        // nesting has a folder but no name. It is unmodified, so New asks nothing.
        ASSERT_TRUE(frame.openFile(path, nestingBytes({ "a" })));
        frame.on_actionNew_triggered();
        break;
    }
    std::vector<std::pair<QString, QByteArray>> sent;
    QObject::connect(&frame, &NestingFrame::openInQuote,
        [&sent](const Workshop::ExplorerPath& p, const QByteArray& bytes) { sent.emplace_back(p, bytes); });
    // Starts after the setup, since it would refuse the save dialog that the first rows answer
    // there.
    SaveDialogsRefused refused;
    frame.onSendToQuote();
    EXPECT_EQ(refused.count, GetParam().asks ? 1 : 0);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
    if (GetParam().asks) {
        EXPECT_TRUE(sent.empty());
        return;
    }
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].first, path);
    // The bytes sent equal the file as it is now, so an edit made since the last save must have
    // reached both.
    EXPECT_EQ(sent[0].second, readBytes(explorer.file(QStringLiteral("kitchen/kitchen.dvnx"))));
}

INSTANTIATE_TEST_SUITE_P(NestingFrame, SendToQuote,
    ::testing::Values(SendRow { "justSaved", Before::Saving, false }, SendRow { "justOpened", Before::Opening, false },
        SendRow { "editedSinceTheSave", Before::SavingThenEditing, false }, SendRow { "afterNew", Before::New, true }),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(Frame, EditDesignRunsTheDesignEditorOnTheSelectedPiecesDesign)
{
    c().createNesting(fileAt("Jobs/kitchen/a.tqnsketch"), { piece("a") }, {});
    c().selectItem(0);
    ASSERT_TRUE(frame.action("actionEditDesign")->isEnabled());
    int32_t edited = -1;
    whenModal<NestingModule::EditNestingDesignDialog>([&edited](NestingModule::EditNestingDesignDialog* dialog) {
        edited = dialog->designIndex();
        dialog->nameEdit()->setText(QStringLiteral("Kitchen"));
        // Closing the dialog with a changed name brings up a question, so its answer is prepared
        // before close; Yes is what applies the name.
        answerMessage(nullptr, QMessageBox::Yes);
        dialog->close();
    });
    frame.action("actionEditDesign")->trigger();
    EXPECT_EQ(edited, 0);
    EXPECT_EQ(c().currentNesting().designs[0]->name, "Kitchen");
    EXPECT_TRUE(frame.isModified());
    c().undo();
    // One undo takes the name back, so the whole visit to the editor is a single step.
    EXPECT_NE(c().currentNesting().designs[0]->name, "Kitchen");
}

enum class Break { Removed, ReplacedByAFile };
struct UnreachableRow {
    const char* name;
    Break how;
};

class UnreachableSlabFolder : public Frame, public ::testing::WithParamInterface<UnreachableRow> { };

TEST_P(UnreachableSlabFolder, GivesTheLocalCacheTextsAndBlocksNoWork)
{
    const Tqn::LibraryId id = slabs->createSlab(SlabDatabaseTesting::namedSlab("Nero"), { 2, 0, 0 }, QByteArray());
    frame.setSlabPicker([this, id](QWidget*) { return std::optional<Tqn::Slab>(slabs->readSlab(id)); });
    frame.on_actionAddSlab_triggered();
    ASSERT_EQ(c().currentNesting().slabs.size(), 1u);

    // The first slab was added while the folder could be reached, which gave the local cache its
    // knowledge of the slab.
    std::filesystem::remove_all(stations.shared());
    // In this variant the path exists but is a file, so opening the folder fails in another way
    // than when nothing is there.
    if (GetParam().how == Break::ReplacedByAFile)
        std::ofstream(stations.shared()) << "not a folder";

    answerMessage(&messages, QMessageBox::Ignore);
    // Ignore lets the save go on: a stock out of reach warns but does not block.
    EXPECT_TRUE(frame.checkSlabStatusesBeforeSave());
    answerMessage(&messages);
    frame.showSlabStatusWarning();
    EXPECT_EQ(messages,
        (QStringList { QStringLiteral("Cannot update slab statuses.\nThe slab list is inaccessible."),
            QStringLiteral("Cannot connect to slab list.\nSlab statuses may be outdated.") }));
    // The slab list's last word, kept in the local cache, still allows the second slab.
    frame.on_actionAddSlab_triggered();
    EXPECT_EQ(c().currentNesting().slabs.size(), 2u);
    // Still the two texts from before, so adding from the cache brought up no message.
    EXPECT_EQ(messages.size(), 2);
}

INSTANTIATE_TEST_SUITE_P(NestingFrame, UnreachableSlabFolder,
    ::testing::Values(UnreachableRow { "folderRemoved", Break::Removed },
        UnreachableRow { "folderReplacedByAFile", Break::ReplacedByAFile }),
    [](const auto& row) { return std::string(row.param.name); });

// ---- the pieces and their drawings

// A 4200 x 640 top split by a seam into two pieces, as Draw stores it.
DrawingModule::DrawingData splitTop(double seam, const char* left, const char* right)
{
    DrawingModule::DrawingData document;
    // The outline has a corner at each end of the seam, so the seam's ends meet points of the
    // outline and not the middle of an edge.
    const std::vector<Tqn::Point2D> outline { { 0, 0 }, { seam, 0 }, { 4200, 0 }, { 4200, 640 }, { seam, 640 },
        { 0, 640 } };
    Tqn::Sketch top;
    top.addContour("top", Tqn::CompositeCurve2D::polyline(outline, true));
    top.addContour("seam", Tqn::CompositeCurve2D::fromCurve(Tqn::VariantCurve2D::line({ seam, 0 }, { seam, 640 })));
    DrawingModule::DrawingData::Drawing plane;
    plane.sketch = Tqn::CopyOnWrite<Tqn::Sketch>(std::move(top));
    plane.name = "Kitchen";
    document.addDrawing(DrawingModule::DrawingData::DrawingPtr(std::move(plane)));
    // A piece as wide as the span between its two x values and 640 high: a seam at 2100 gives two
    // of 2100, one at 2400 gives 2400 and 1800.
    const auto rectangle = [](double x0, double x1) {
        return std::make_shared<Tqn::Sketch>(NestTest::sketchOf({ NestTest::rectangleChain(x0, 0, x1, 640) }));
    };
    document.addProductionPiece(rectangle(0, seam), left, 0);
    document.addProductionPiece(rectangle(seam, 4200), right, 0);
    return document;
}

// The names in item order, so a comparison also checks the order of the pieces.
std::vector<std::string> itemNames(const Tqn::Nesting& nesting)
{
    std::vector<std::string> names;
    for (const Tqn::Nesting::ItemHolder& item : nesting.items)
        names.push_back(item->shape->name());
    return names;
}

// A nesting of Left and Right taken from the drawing, saved; the drawing's seam then moved 300
// mm, Left and Right deleted and Left2 and Right2 made in their place, and the drawing saved.
struct ChangedPieces : Frame {
    const QString cut = QStringLiteral("Jobs/kitchen/cut.dvnx");
    QByteArray saved;

    ChangedPieces()
    {
        const DrawingModule::DrawingData before = splitTop(2100, "Left", "Right");
        NestingModule::NestingController nested;
        std::vector<PieceEntry> entries;
        // The drawing yields other shapes besides its production pieces; just the pieces are
        // nested here.
        for (const NestingModule::DrawingShape& shape : NestingModule::drawingShapes(before))
            if (shape.isPiece)
                entries.push_back(
                    { std::make_shared<const Tqn::NestingItemShape>(shape.name, shape.sketch, shape.solid),
                        NestTest::areaOf(shape.sketch, Tqn::CuttingTool::mill(2)) });
        // The path stored with the pieces is the link back to their drawing, and it must name the
        // file that is overwritten below.
        nested.createNesting(fileAt("Jobs/kitchen/top.tqnsketch"), entries, {});
        saved = NestingModule::writeNestingFile(nested.currentNesting(), {}, {}, {}).valueOr({});
        writeBytes(explorer.file(QStringLiteral("kitchen/cut.dvnx")), saved);
        // Written after the nesting was saved, so the nesting holds Left and Right while the
        // drawing holds Left2 and Right2 with the seam at 2400.
        writeBytes(explorer.file(QStringLiteral("kitchen/top.tqnsketch")),
            DrawingModule::writeDrawingDocument(splitTop(2400, "Left2", "Right2"), {}));
        // As the program gives it the explorer's.
        frame.setDrawingLocator(ExplorerModule::drawingLocator(explorer.roots.get()));
    }

    // Opens the nesting and answers the question that follows with the button of that text.
    void openAnswering(const QString& button)
    {
        bool answered = false;
        // Prepared before the file is opened. The question may come after openFile has returned,
        // so the wait below gives it up to five seconds.
        answerBy(button, &answered);
        ASSERT_TRUE(frame.openFile(cut, saved));
        EXPECT_TRUE(QTest::qWaitFor([&] { return answered; }, 5000)) << "no question at opening";
    }
    void answerBy(const QString& button, bool* answered)
    {
        // The text is noted before a click closes the box. The buttons are found by their exact
        // captions, so a changed caption would leave the box unanswered.
        whenModal<QMessageBox>([this, button, answered](QMessageBox* box) {
            messages.push_back(box->text());
            for (QAbstractButton* b : box->buttons())
                if (b->text() == button)
                    b->click();
            *answered = true;
        });
    }
};

// The drawing was rewritten with other names, so both nested pieces are reported as gone and
// neither as changed.
const QString kBothGone = QStringLiteral(
    "These pieces are not as their drawings hold them now:\n - \"Left\" is no longer in its drawing "
    "'Jobs/kitchen/top.tqnsketch'.\n - \"Right\" is no longer in its drawing 'Jobs/kitchen/top.tqnsketch'.\n\n"
    "Take the pieces again from their drawings: a changed piece takes its place as it lies, a piece no longer in its "
    "drawing goes, and the drawing's other pieces in use are added beside the slabs.");

// Opening names both pieces; keeping them leaves the nesting as it was saved.
TEST_F(ChangedPieces, OpeningNamesThePiecesAndKeepLeavesThem)
{
    openAnswering(QStringLiteral("Keep As Nested"));
    EXPECT_EQ(messages, QStringList { kBothGone });
    EXPECT_EQ(itemNames(c().currentNesting()), (std::vector<std::string> { "Left", "Right" }));
    // Keeping the pieces is no edit, so the title gets no star and leaving would ask nothing.
    EXPECT_FALSE(frame.isModified());
}

// Taking them again: the drawing's pieces of now, as one step that Undo takes back.
TEST_F(ChangedPieces, TakingThemAgainNestsTheDrawingsPiecesOfNow)
{
    openAnswering(QStringLiteral("Take Pieces Again"));
    EXPECT_EQ(messages, QStringList { kBothGone });
    EXPECT_EQ(itemNames(c().currentNesting()), (std::vector<std::string> { "Left2", "Right2" }));
    // Left2 reaches to the moved seam at 2400; the old Left ended at 2100, so the shape is new and
    // not just renamed.
    EXPECT_NEAR(c().currentNesting().items[0]->shape->boundingBox().xmax, 2400.0, 1e-9);
    EXPECT_TRUE(frame.isModified());
    c().undo();
    EXPECT_EQ(itemNames(c().currentNesting()), (std::vector<std::string> { "Left", "Right" }));
}

// Publish asks first, naming the pieces: Cancel publishes nothing, "Publish As Nested" goes on.
TEST_F(ChangedPieces, PublishAsksFirstAndCancelPublishesNothing)
{
    // Keeping them at opening does not settle the matter: Publish has to ask again.
    openAnswering(QStringLiteral("Keep As Nested"));
    frame.setPublishAvailable(true);
    std::vector<QString> published;
    QObject::connect(&frame, &NestingFrame::publish, [&](const Workshop::ExplorerPath& p) { published.push_back(p); });
    messages.clear();
    bool answered = false;
    answerBy(QStringLiteral("Cancel"), &answered);
    frame.action("actionPublish")->trigger();
    // Checked without a wait, because the trigger returns after the box has been answered.
    EXPECT_TRUE(answered);
    ASSERT_EQ(messages.size(), 1);
    // Just the beginning is compared, up to the first piece named.
    EXPECT_TRUE(
        messages[0].startsWith(QStringLiteral("These pieces are not as their drawings hold them now:\n - \"Left\"")))
        << messages[0].toStdString();
    EXPECT_TRUE(published.empty());

    answered = false;
    answerBy(QStringLiteral("Publish As Nested"), &answered);
    frame.action("actionPublish")->trigger();
    EXPECT_TRUE(answered);
    EXPECT_EQ(published, std::vector<QString> { cut });
    // Publishing as nested leaves the pieces alone, so the old names are still there.
    EXPECT_EQ(itemNames(c().currentNesting()), (std::vector<std::string> { "Left", "Right" }));
}

// The program's Nest finds the drawings through its explorer: opening the nesting there names
// the changed pieces too.
TEST_F(ChangedPieces, TheProgramsNestFindsTheDrawingsThroughItsExplorer)
{
    Workshop::WorkshopHooks hooks;
    ExplorerModule::installExplorerModule(hooks);
    NestingModule::installNestModule(hooks);
    {
        Workshop::TracelonHost window(QString(), hooks);
        auto* nest = qobject_cast<NestingFrame*>(window.frameOf(Workshop::ModuleRole::Nest));
        ASSERT_NE(nest, nullptr);
        bool answered = false;
        answerBy(QStringLiteral("Keep As Nested"), &answered);
        // The host builds a nesting frame of its own, which never got the locator set in the
        // fixture; the question shows that the installed modules supplied one.
        ASSERT_TRUE(nest->openFile(cut, saved));
        EXPECT_TRUE(QTest::qWaitFor([&] { return answered; }, 5000)) << "no question at opening";
        EXPECT_EQ(messages, QStringList { kBothGone });
    }
    Workshop::clearFileReaders();
}

// A nesting whose pieces are their drawing's asks nothing.
TEST_F(ChangedPieces, PiecesAsTheirDrawingHoldsThemAskNothing)
{
    // Puts the drawing back to the seam at 2100 with the old names, so that it matches what was
    // nested.
    writeBytes(explorer.file(QStringLiteral("kitchen/top.tqnsketch")),
        DrawingModule::writeDrawingDocument(splitTop(2100, "Left", "Right"), {}));
    // No answer is prepared here, as opening this nesting is expected to ask nothing.
    ASSERT_TRUE(frame.openFile(cut, saved));
    EXPECT_EQ(frame.checkNestedPieces(true), NestingFrame::PieceCheck::Unchanged);
}

} // namespace nesting_frame_test
} // namespace
