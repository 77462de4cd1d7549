// The insert actions that hand over to a tool: a cutout of a real library in a temporary
// folder placed against the base line the user picks, with typed offsets, as one history step
// with its display records pooled; and an SVG file asked for through the widget's file hook,
// its folder remembered, a malformed file refused with a message and no change.

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtGui/QAction>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>

#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <numbers>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "paint/QtSketchPaintTarget.h"
#include "sketch/ShapeBytes.h"
#include "sketch/SketchPainter.h"
#include "testsupport/TestSupport.h"
#include "workshop/core/settings/Keys.h"
#include "workshop/draw/editor/DrawEditorKeys.h"
#include "workshop/draw/editor/tests/EditorFixture.h"
#include "workshop/draw/panels/DrawingModuleSettings.h"
#include "workshop/draw/panels/InstructionBarWidget.h"
#include "workshop/draw/tools/DefaultState.h"
#include "workshop/draw/tools/DrawToolKeys.h"
#include "workshop/draw/tools/InsertCutoutState.h"
#include "workshop/draw/tools/InsertGraphicsState.h"
#include "workshop/draw/tools/SelectState.h"
#include "workshop/library/LibraryDatabase.h"
#include "workshop/library/LibraryFields.h"
#include "workshop/library/LibraryModule.h"
#include "workshop/library/LibrarySettings.h"
#include "workshop/library/LibraryTable.h"
#include "workshop/widgets/ViewTestDriver.h"

namespace {
namespace insert_cutout_tool_test {

using namespace DrawEditorTest;
using DrawingModule::InsertCutoutState;
using Tqn::Point2D;

constexpr double kTol = 1e-6;

QString qpath(const std::filesystem::path& path)
{
    return QString::fromStdString(path.string());
}

void expectPoint(Point2D p, double x, double y)
{
    EXPECT_NEAR(p.x, x, kTol);
    EXPECT_NEAR(p.y, y, kTol);
}

// Each call makes a new record, so two calls with the same profile give equal contents at
// different addresses. The check for pooled records relies on that.
Tqn::SketchContour::DisplayInfoPtr profiled(const Tqn::ProfilePtr& profile)
{
    auto info = std::make_shared<Tqn::SketchContour::DisplayInfo>();
    info->color = 0xFF0000FFu;
    info->lineWidth = 2;
    info->profile = profile;
    return info;
}

// A piece 1000 x 600 with its corner at the origin, walked counter-clockwise or clockwise,
// and apart from it a line with the library's profile.
Tqn::Sketch pieceSketch(bool clockwise, const Tqn::ProfilePtr& profile)
{
    // In both walks the bottom edge is the first side, from 0 to 1000 or from 1000 to 0, and the
    // piece lies above it. Only the direction differs.
    Tqn::Sketch sketch;
    if (clockwise)
        sketch.addContour("piece", polyline({ { 1000, 0 }, { 0, 0 }, { 0, 600 }, { 1000, 600 } }, true));
    else
        sketch.addContour("piece", polyline({ { 0, 0 }, { 1000, 0 }, { 1000, 600 }, { 0, 600 } }, true));
    // This line brings a record for the profile into the document before a cutout is inserted, so
    // the records arriving with the cutout have one to be merged with.
    sketch.contours.push_back(
        std::make_shared<Tqn::SketchContour>("edge", polyline({ { 0, 900 }, { 400, 900 } }, false), profiled(profile)));
    return sketch;
}

DrawingModule::DrawingWidgetOptions options()
{
    DrawingModule::DrawingWidgetOptions o = DrawingModule::DrawingWidgetOptions::all();
    o.profiles = false;
    return o;
}

// Each test gets a library with one cutout in a temporary folder. A test calls open() first and
// sets the chosen item before it starts the insert action; startAndPick() then leaves the tool
// running against the bottom edge.
class InsertCutoutTool : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Settings can outlive a test. The library's are cleared before the module is created, and
        // the drawing ones before an editor exists, because the tests count on the default
        // distance and on no remembered folder.
        LibraryModule::Settings(QString()).remove(QString());
        LibraryModule::setSelectedCatalogId(LibraryModule::CatalogSelection::WholeLibrary);
        LibraryModule::Module::create(qpath(dir.file("Library")));
        db = LibraryModule::Module::instance().database();
        ASSERT_TRUE(db);
        DrawingModule::DrawingModuleSettings(QLatin1String(Workshop::Keys::Draw::kInsertCutoutState)).remove(QString());
        DrawingModule::DrawingModuleSettings(QLatin1String(Workshop::Keys::Draw::kDrawingWidget)).remove(QString());
        auto p = std::make_shared<Tqn::Profile>();
        p->id.library.fill(7);
        p->id.item = 3;
        p->name = "Bullnose";
        profile = p;
        // Two outlines whose records are equal but separate objects: a 80 x 40 sink and a
        // tap hole, about the cutout's own origin.
        std::vector<Tqn::SketchContour> outline;
        outline.emplace_back(
            "sink", polyline({ { -40, -20 }, { 40, -20 }, { 40, 20 }, { -40, 20 } }, true), profiled(profile));
        outline.emplace_back(
            "tap", polyline({ { -5, 25 }, { 5, 25 }, { 5, 30 }, { -5, 30 } }, true), profiled(profile));
        Tqn::RecordValues values;
        // Record keys are an underscore followed by the field's number. The value under "_1" comes
        // back as the name of the inserted cutout.
        values.insert(QStringLiteral("_1"), QStringLiteral("Sink"));
        // Both outlines are stored as bytes in one field, so the cutout the tool receives is read
        // back from the library and shares no objects with this vector.
        values.insert(QStringLiteral("_%1").arg(LibraryModule::FieldId::Shape), Tqn::writeContours(outline));
        sinkId = db->cutouts().insertItem(values);
        // A default id means that the item was not stored, and every test that chooses it would
        // then fail for the wrong reason.
        ASSERT_NE(sinkId, Tqn::LibraryId {});
    }

    void TearDown() override
    {
        // The order matters: the driver works on the editor's canvas, so it goes before the
        // editor, and the fixture gives up its share of the database before the module is
        // destroyed.
        driver.reset();
        editor.reset();
        db.reset();
        LibraryModule::Module::destroy();
    }

    // May be called again within a test, which replaces the editor, its history and the driver.
    // References taken from the earlier editor are then no longer valid.
    void open(bool clockwise = false)
    {
        editor = std::make_unique<Editor>(
            documentOf({ { "Top", pieceSketch(clockwise, profile) } }), options(), DrawingModule::makeToolSet());
        // As the host does: the document's records enter the pool.
        editor->widget->reset(true);
        settle();
        driver = std::make_unique<Tqn::ViewTestDriver>(*editor->widget->canvas());
        // Takes the place of the library dialog. It reads the chosen item when it is called, so a
        // test can change the answer after open(), and an empty answer stands for a cancelled
        // dialog. Capturing the fixture is fine because TearDown() destroys the editor first.
        editor->widget->setCutoutChooser([this](QWidget*, const QString& title) -> std::optional<Tqn::LibraryId> {
            chooserTitles.push_back(title);
            return chosen;
        });
    }

    // The action, then a click on the piece's bottom edge.
    void startAndPick()
    {
        // The item is asked for before the line: with nothing chosen the picker does not start and
        // the assertion below fails.
        editor->widget->action("actionInsertCutout")->trigger();
        settle();
        ASSERT_NE(dynamic_cast<DrawingModule::SelectState*>(&state()), nullptr) << "the line picker runs";
        EXPECT_TRUE(barText().contains(QStringLiteral("Select the base line."))) << barText().toStdString();
        // The click is a quarter of the way along the edge. A cutout that then appears at x = 500
        // was placed by the edge's middle and not by the click.
        driver->click({ 250, 0 });
        settle();
        ASSERT_NE(tool(), nullptr);
    }

    void key(Qt::Key k)
    {
        QTest::keyClick(editor->widget.get(), k);
        settle();
    }

    QString barText() const { return editor->widget->instructionBar()->messageLabel()->text(); }
    Tqn::Shapes2DWidget::State& state() const { return editor->widget->canvas()->state(); }
    // Looks the state up anew at each call, because a tool ends by being replaced on the canvas.
    // Null means that some other state is running; a pointer kept across a key press or a click
    // may be stale.
    InsertCutoutState* tool() const { return dynamic_cast<InsertCutoutState*>(&state()); }
    bool selecting() const { return dynamic_cast<DrawingModule::DefaultState*>(&state()) != nullptr; }
    const Tqn::Sketch& sketch() const { return *editor->widget->currentSketch(); }
    size_t steps() const { return editor->history.size(); }
    // Opens the settings afresh to read what the tool has written. The fallback of -1 cannot be
    // mistaken for a remembered distance, since the tool stores magnitudes.
    double storedOffset() const
    {
        return DrawingModule::DrawingModuleSettings(QLatin1String(Workshop::Keys::Draw::kInsertCutoutState))
            .value(QLatin1String(Workshop::Keys::Draw::kLastOffset), -1.0)
            .toDouble();
    }

    // Declared first and so destroyed last, after the members that may still use files in the
    // folder.
    TqnTest::TempDir dir;
    std::shared_ptr<LibraryModule::LibraryDatabase> db;
    Tqn::ProfilePtr profile;
    Tqn::LibraryId sinkId;
    std::optional<Tqn::LibraryId> chosen;
    std::vector<QString> chooserTitles;
    std::unique_ptr<Editor> editor;
    std::unique_ptr<Tqn::ViewTestDriver> driver;
};

TEST_F(InsertCutoutTool, EitherWalkOfTheEdgePutsTheCutoutInsideAtTheDefaultDistance)
{
    chosen = sinkId;
    for (const bool clockwise : { false, true }) {
        SCOPED_TRACE(clockwise ? "clockwise" : "counter-clockwise");
        open(clockwise);
        startAndPick();
        // One run of the action asks exactly once. The list is emptied below so that the second
        // walk is counted from zero too.
        ASSERT_EQ(chooserTitles.size(), 1u);
        EXPECT_EQ(chooserTitles.front(), QStringLiteral("Cutout"));
        chooserTitles.clear();
        EXPECT_TRUE(tool()->hasBaseEdge());
        // The clockwise piece stores this side from 1000 to 0, yet the tool reports 0 to 1000 for
        // both: it orients the edge so that the inside is on its left.
        expectPoint(tool()->edgeStart(), 0, 0);
        expectPoint(tool()->edgeEnd(), 1000, 0);
        // The origin is above the edge's middle at the default distance of 50, and the unturned x
        // axis below shows that the cutout lies along the edge.
        expectPoint(tool()->origin(), 500, 50);
        expectPoint(tool()->placement().applyVector({ 1, 0 }), 1, 0);
        EXPECT_TRUE(barText().contains(QStringLiteral("Position the cutout."))) << barText().toStdString();
        key(Qt::Key_Escape);
    }
}

// The flow as the user runs it: library item, base line, typed offsets, Return.
TEST_F(InsertCutoutTool, TypedOffsetsPlaceTheCutoutAndReturnAddsItAsOneStep)
{
    chosen = sinkId;
    open();
    const size_t before = steps();
    const size_t cutoutsBefore = sketch().cutouts.size();
    startAndPick();
    const auto& labels = tool()->dimensionLabels().dimensions();
    // Label 0 is the distance square to the edge, labels 1 and 2 are the distances along it from
    // its start and from its end.
    ASSERT_EQ(labels.size(), 3u);
    labels[0]->apply(120.0);
    expectPoint(tool()->origin(), 500, 120);
    EXPECT_DOUBLE_EQ(storedOffset(), 120.0);
    labels[1]->apply(300.0); // from the edge's start
    expectPoint(tool()->origin(), 300, 120);
    // Measured back from the end at 1000, 100 gives x = 900. The distance from the edge stays at
    // 120, so each label moves the cutout along its own direction.
    labels[2]->apply(100.0); // from the edge's end, back towards its start
    expectPoint(tool()->origin(), 900, 120);
    // Beyond the far end only the distance from that end is shown.
    QImage image(8, 8, QImage::Format_ARGB32);
    // Nobody looks at this image. annotation() needs a painter with the canvas's transform, and
    // its result tells whether the label is shown.
    QPainter qp(&image);
    Tqn::QtSketchPaintTarget target(qp);
    const Tqn::SketchPainter painter(target, editor->widget->canvas()->transform());
    EXPECT_TRUE(labels[1]->annotation(painter) && labels[2]->annotation(painter));
    // From 900 to 1100, past the end of the edge at 1000.
    tool()->moveBy({ 200, 0 });
    EXPECT_FALSE(labels[1]->annotation(painter));
    EXPECT_TRUE(labels[2]->annotation(painter));
    // From 1100 to -300, before the start of the edge, so now the other label disappears.
    tool()->moveBy({ -1400, 0 });
    EXPECT_TRUE(labels[1]->annotation(painter));
    EXPECT_FALSE(labels[2]->annotation(painter));
    // Back to x = 900, which the checks after this rely on.
    tool()->moveBy({ 1200, 0 });
    qp.end();
    // A negative distance from the edge crosses its line: a half turn, the ends swapped, and
    // the magnitude remembered.
    labels[0]->apply(-30.0);
    // The half turn is about the cutout's origin, so x stays at 900 while the cutout's own x axis
    // now points to the left.
    expectPoint(tool()->origin(), 900, -30);
    expectPoint(tool()->placement().applyVector({ 1, 0 }), -1, 0);
    expectPoint(tool()->edgeStart(), 1000, 0);
    EXPECT_DOUBLE_EQ(storedOffset(), 30.0);
    // Typing 80 measures on the new side.
    labels[0]->apply(80.0);
    expectPoint(tool()->origin(), 900, -80);
    EXPECT_EQ(steps(), before) << "nothing is added while the tool runs";

    key(Qt::Key_Return);
    EXPECT_TRUE(selecting());
    EXPECT_EQ(steps(), before + 1);
    ASSERT_EQ(sketch().cutouts.size(), cutoutsBefore + 1);
    const Tqn::Cutout& added = *sketch().cutouts.back();
    EXPECT_EQ(added.info->id, sinkId);
    EXPECT_EQ(added.info->name, "Sink");
    // The sink and its tap hole arrive as two contours of one cutout, not as two cutouts.
    ASSERT_EQ(added.contours->size(), 2u);
    expectPoint(added.transformation.apply({ 0, 0 }), 900, -80);
    // The half turn is part of the stored transformation: 40 to the right in the cutout's own
    // coordinates becomes 900 - 40 = 860.
    expectPoint(added.transformation.apply({ 40, 0 }), 860, -80);
    EXPECT_TRUE(editor->widget->contourSelection().isEmpty());

    // One record object per profile in the whole drawing, the pool's own.
    std::map<std::string, std::set<const Tqn::SketchContour::DisplayInfo*>> byProfile;
    // Groups the addresses of the records by profile id, so a set with more than one entry means
    // that equal records were not merged. Contours without a record or without a profile, such as
    // the piece, do not count.
    const auto collect = [&byProfile](const Tqn::SketchContour& c) {
        for (const auto& info : c.displayInfos()) {
            if (info && info->profile)
                byProfile[info->profile->id.toByteArray().toStdString()].insert(info.get());
        }
    };
    for (const auto& c : sketch().contours)
        collect(*c);
    for (const auto& cut : sketch().cutouts)
        for (const auto& c : *cut->contours)
            collect(c);
    ASSERT_EQ(byProfile.size(), 1u);
    // The line, the sink and the tap hole each started with a record of their own; after the
    // insert they must share one.
    ASSERT_EQ(byProfile.begin()->second.size(), 1u);
    EXPECT_EQ(*byProfile.begin()->second.begin(), editor->widget->displayInfoRegistry().find(profile->id).get());
}

TEST_F(InsertCutoutTool, DraggingAcrossTheEdgeTurnsTheCutout)
{
    chosen = sinkId;
    open();
    startAndPick();
    // A drag ends on a whole pixel, so the position it gives can be checked only to within pixels,
    // unlike typed values.
    const double pixel = editor->widget->canvas()->pixelsToWorld(1.0);
    // Inside the sink, then well across the edge's line.
    driver->drag({ 500, 50 }, { 500, -100 });
    settle();
    ASSERT_NE(tool(), nullptr) << "a press on the cutout drags it";
    EXPECT_NEAR(tool()->origin().y, -100, 2 * pixel);
    expectPoint(tool()->placement().applyVector({ 1, 0 }), -1, 0);
    expectPoint(tool()->edgeStart(), 1000, 0);
    // The perpendicular label keeps measuring on the new side.
    tool()->dimensionLabels().dimensions()[0]->apply(60.0);
    // Only y is really tested here: the expected x is the tool's own, as the drag does not fix it
    // exactly.
    expectPoint(tool()->origin(), tool()->origin().x, -60);
}

TEST_F(InsertCutoutTool, EscapeAndACancelledChoiceChangeNothing)
{
    open();
    const size_t before = steps();
    // No item has been set yet, so the chooser answers as if it was cancelled and the line picker
    // must not appear.
    editor->widget->action("actionInsertCutout")->trigger();
    settle();
    EXPECT_TRUE(selecting()) << "no item chosen";
    // The same editor goes on, which shows that the cancelled choice does not block the next
    // attempt.
    chosen = sinkId;
    startAndPick();
    key(Qt::Key_Escape);
    EXPECT_TRUE(selecting());
    EXPECT_EQ(steps(), before);
    EXPECT_EQ(sketch().cutouts.size(), 0u);
}

// Built without a selected line (or with an arc first), the tool has nothing to place
// against: it ends at once, back to Select, and Return adds nothing.
TEST_F(InsertCutoutTool, WithoutABaseLineTheToolEndsAtOnce)
{
    open();
    const size_t before = steps();
    DrawingModule::DrawingWidget& widget = *editor->widget;
    Tqn::Cutout cutout;
    cutout.contours->push_back(
        Tqn::SketchContour("sink", polyline({ { 0, 0 }, { 10, 0 }, { 10, 10 } }, true), nullptr));
    // The tool takes its base line from the selection, so an empty one leaves it without an edge.
    widget.clearSelection();
    {
        DrawingModule::DrawingModuleState temporary(widget.canvas()->state(), &widget);
        // The last argument builds the state that follows when the tool ends. Here it returns the
        // default tool, which is why the test finds Select running afterwards.
        auto made = std::make_unique<InsertCutoutState>(temporary, QStringLiteral("Cutout"), cutout,
            [&widget]() -> DrawingModule::ToolStatePtr { return widget.toolContext().makeDefaultTool(); });
        EXPECT_FALSE(made->hasBaseEdge());
        // True does not mean that something was added: with no edge, commit() reports success and
        // leaves the history alone.
        EXPECT_TRUE(made->commit()) << "nothing to add";
        // The canvas takes over the tool, so the pointer made here is empty from now on.
        widget.canvas()->setState(std::move(made));
    }
    settle();
    EXPECT_TRUE(selecting());
    EXPECT_EQ(steps(), before);
    EXPECT_EQ(sketch().cutouts.size(), 0u);
}

// ---- SVG ----

struct SvgFile {
    SvgFile(const TqnTest::TempDir& dir, const char* name, const std::string& body)
        : path(qpath(dir.file(name)))
    {
        // The stream is a temporary and closes at the end of this statement, so the whole text is
        // on disk before a test passes the path on.
        std::ofstream(dir.file(name)) << body;
    }
    QString path;
};

TEST_F(InsertCutoutTool, SvgFromTheFileDialogStartsTheGraphicsToolAndKeepsTheFolder)
{
    open();
    const size_t before = steps();
    const SvgFile file(dir, "plate.svg",
        "<svg xmlns=\"http://www.w3.org/2000/svg\"><rect x=\"0\" y=\"0\" width=\"200\" height=\"100\"/></svg>");
    std::vector<QString> folders;
    QString answer = file.path;
    // The chooser holds the answer and the folder list by reference, so clearing the answer later
    // changes what the same chooser returns.
    editor->widget->setOpenFileChooser(
        [&](QWidget*, const QString& title, const QString& folder, const QString& filter) {
            EXPECT_EQ(title, QStringLiteral("Select SVG File"));
            EXPECT_EQ(filter, QStringLiteral("SVG files (*.svg)"));
            folders.push_back(folder);
            return answer;
        });
    // This file is valid, so any error message fails the test.
    editor->widget->setCriticalMessage(
        [](QWidget*, const QString&, const QString& text) { ADD_FAILURE() << text.toStdString(); });
    editor->widget->action("actionInsertSvg")->trigger();
    settle();
    ASSERT_EQ(folders.size(), 1u);
    EXPECT_EQ(folders[0], QDir::homePath()) << "nothing remembered yet";
    auto* graphics = dynamic_cast<DrawingModule::InsertGraphicsState*>(&state());
    ASSERT_NE(graphics, nullptr);
    ASSERT_EQ(graphics->previewContours().size(), 1u);
    // The rectangle comes with its closing side.
    EXPECT_TRUE(graphics->previewContours()[0].curve().isClosed());
    // Four curves for the four sides: the closing side is a line of its own and not just a flag on
    // the contour.
    EXPECT_EQ(graphics->previewContours()[0].curve().size(), 4u);
    key(Qt::Key_Return);
    EXPECT_EQ(steps(), before + 1);
    const QString kept = DrawingModule::DrawingModuleSettings(QLatin1String(Workshop::Keys::Draw::kDrawingWidget))
                             .value(QLatin1String(Workshop::Keys::kLastBrowseDir))
                             .toString();
    EXPECT_EQ(kept, QFileInfo(file.path).absolutePath());

    // The next time the dialog opens there; a cancelled dialog changes nothing.
    answer.clear();
    // An empty path is how the file hook reports a cancelled dialog. The folder is still passed to
    // it, so the remembered place can be checked without importing again.
    editor->widget->action("actionInsertSvg")->trigger();
    settle();
    ASSERT_EQ(folders.size(), 2u);
    EXPECT_EQ(folders[1], kept);
    EXPECT_TRUE(selecting());
    EXPECT_EQ(steps(), before + 1);
}

TEST_F(InsertCutoutTool, AMalformedSvgShowsTheMessageAndChangesNothing)
{
    open();
    const size_t before = steps();
    // The first file breaks off inside a tag and cannot be parsed. The second is well-formed, but
    // its root is not an svg element, so being readable XML is not enough.
    const SvgFile broken(dir, "broken.svg", "<svg><rect width=\"5\"");
    const SvgFile notSvg(dir, "note.svg", "<html><rect width=\"5\" height=\"5\"/></html>");
    for (const SvgFile* file : { &broken, &notSvg }) {
        SCOPED_TRACE(file->path.toStdString());
        editor->widget->setOpenFileChooser(
            [file](QWidget*, const QString&, const QString&, const QString&) { return file->path; });
        std::vector<QString> messages;
        editor->widget->setCriticalMessage(
            [&messages](QWidget*, const QString&, const QString& text) { messages.push_back(text); });
        editor->widget->action("actionInsertSvg")->trigger();
        settle();
        // Exactly one message per attempt, naming the file with the platform's own separators.
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(
            messages[0], QStringLiteral("Cannot import SVG file \"%1\".").arg(QDir::toNativeSeparators(file->path)));
        EXPECT_TRUE(selecting());
        EXPECT_EQ(steps(), before);
    }
}

} // namespace insert_cutout_tool_test
} // namespace
