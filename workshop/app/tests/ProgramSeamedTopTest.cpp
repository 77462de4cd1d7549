// A top cut at a seam, as a shop makes it: a DXF of the closed 4200 x 640 outline with its
// 800 x 450 sink, Draw's Line tool from the front edge to the back edge (the outline gets split
// points there), a rubber band round each half and Create piece, the material on both pieces,
// saved. The seam is drawn beside the sink (x 2100) and through it, as shops seam a top where
// the seam is shortest (x 1000 on the front edge, the second click 5 mm beside it on the back
// edge: Draw stands the seam square between them, splits the sink where it crosses it and cuts
// the seam in three). The pieces are measured alike
// everywhere they go: Create piece, View pieces, the Material tab, the quote of the drawing
// and, one piece on each of two slabs, the nesting and its quote, which prices the job as the
// drawing's quote does. A half selected without its seam is named and not priced.

#include "base/text/ValueFormatter.h"
#include "sketch/ClosedOutline.h"
#include "sketch/Sketch.h"
#include "testsupport/TestSupport.h"
#include "workshop/app/ProgramHooks.h"
#include "workshop/core/settings/HostSettings.h"
#include "workshop/draw/editor/DrawingWidget.h"
#include "workshop/draw/editor/SketchInfoWidget.h"
#include "workshop/draw/frame/CreateProductionPieceDialog.h"
#include "workshop/draw/frame/DrawingFrame.h"
#include "workshop/draw/frame/tests/FrameTestSupport.h"
#include "workshop/draw/model/DrawingData.h"
#include "workshop/draw/panels/MaterialInfoWidget.h"
#include "workshop/draw/piecesview/ProductionPiecesWidget.h"
#include "workshop/explorer/ExplorerDialogs.h"
#include "workshop/explorer/ExplorerSettings.h"
#include "workshop/library/LibraryDatabase.h"
#include "workshop/library/LibraryModule.h"
#include "workshop/library/LibrarySettings.h"
#include "workshop/library/LibraryTable.h"
#include "workshop/nest/AddNestingItemDialog.h"
#include "workshop/nest/NestingController.h"
#include "workshop/nest/NestingFrame.h"
#include "workshop/nesting/model/Nesting.h"
#include "workshop/nesting/model/Slab.h"
#include "workshop/quote/QuoteFrame.h"
#include "workshop/quote/model/QuoteData.h"
#include "workshop/quote/model/QuoteTableModel.h"
#include "workshop/shell/TracelonHost.h"
#include "workshop/slabs/SlabModule.h"
#include "workshop/widgets/Shapes2DWidget.h"
#include "workshop/widgets/ViewTestDriver.h"

#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {
namespace program_seamed_top_test {

using DrawFrameTest::answerSave;
using DrawFrameTest::qpath;
using DrawFrameTest::readBytes;
using DrawFrameTest::whenModal;
using Workshop::ModuleRole;

// 250.00 a square metre, as the library keeps it (per square millimetre).
constexpr double kAreaPrice = 0.00025;

// Where the seam is drawn, the rubber bands round its halves, and the halves' areas by hand.
struct SeamRow {
    const char* name;
    double front; // x of the click on the front edge (y 0)
    double back; // and of the click on the back edge (y 640)
    double seamAt; // where Draw puts it
    double leftBandTo; // the left half's band from x -100 to here
    double rightBandFrom; // the right half's band from here to x 4300
    double left;
    double right;
    size_t seamCurves; // the seam as Draw cuts it where it crosses the sink
    // The quote of both halves at 250.00 a square metre and 21 % tax, by hand.
    double total;
    const char* grandTotal;
};

void PrintTo(const SeamRow& row, std::ostream* os)
{
    *os << row.name;
}

// Beside the sink: 2100 x 640 - 800 x 450 = 0.9840 m² and 2100 x 640 = 1.3440 m². Through it
// (Draw stands the seam at x 997.5): 997.5 x 640 - 397.5 x 450 = 0.4595 m² and 3202.5 x 640 -
// 402.5 x 450 = 1.8685 m². Either way 2.3280 m² at 250.00 is 582.00, with 21 % 704.22.
const SeamRow kBesideTheSink { "SeamBesideTheSink", 2100, 2100, 2100, 2150, 2050, 2100.0 * 640 - 800.0 * 450,
    2100.0 * 640, 1, 582.0, "704.22" };
const SeamRow kThroughTheSink { "SeamThroughTheSink", 1000, 995, 997.5, 1050, 950, 997.5 * 640 - 397.5 * 450,
    3202.5 * 640 - 402.5 * 450, 3, 582.0, "704.22" };

// Every message box that comes up is read and closed; the question whether to keep the quote
// of the drawing is answered No (the nesting's quote takes its place), and not counted.
class Boxes {
public:
    Boxes()
    {
        m_poll.setInterval(10);
        QObject::connect(&m_poll, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr || !box->isVisible())
                return;
            QAbstractButton* discard = box->button(QMessageBox::Discard);
            if (discard == nullptr)
                discard = box->button(QMessageBox::No);
            if (box->text().startsWith(QStringLiteral("Would you like to save")) && discard != nullptr) {
                discard->click();
                return;
            }
            texts << box->text();
            box->close();
        });
        m_poll.start();
    }
    QStringList texts;

private:
    QTimer m_poll;
};

QString areaText(double squareMillimetres)
{
    return Tqn::formatValueText(
        Tqn::PropertyType::LargeArea, Tqn::Value::fromDecimal(squareMillimetres), true, Tqn::ValueFormatter::current());
}

class ProgramSeamedTop : public testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(dir.path() / "Jobs" / "kitchen");
        std::filesystem::create_directories(dir.path() / "Slabs");
        Workshop::HostSettings().clear();
        ExplorerModule::setSharedRootFolders({ qpath(dir.path() / "Jobs") });
        SlabInventoryModule::Module& slabs = SlabInventoryModule::Module::create(qpath(dir.path() / "Slabs"));
        slabs.setJobRunner(SlabInventoryModule::runJobUnseen);
        ASSERT_TRUE(slabs.openDatabase(false));
        LibraryModule::Settings(QString()).remove(QString());
        LibraryModule::setSelectedCatalogId(LibraryModule::CatalogSelection::WholeLibrary);
        LibraryModule::Module::create(qpath(dir.path() / "Library"));
        {
            auto db = LibraryModule::Module::instance().database();
            ASSERT_TRUE(db);
            Tqn::RecordValues values;
            values.insert(QStringLiteral("_1"), QStringLiteral("Granite"));
            values.insert(QStringLiteral("_102"), kAreaPrice);
            granite = db->materials().insertItem(values);
            ASSERT_GT(granite.item, 0);
        }
        Workshop::WorkshopHooks hooks = Workshop::workshopProgramHooks();
        hooks.createMeasureHost = {};
        hooks.destroyMeasureHost = {};
        hooks.checkForUpdates = {};
        hooks.runWelcome = {};
        window = std::make_unique<Workshop::TracelonHost>(QString(), hooks);
        window->resize(1400, 900);
        window->show();
        draw = qobject_cast<DrawingModule::DrawingFrame*>(window->frameOf(ModuleRole::Draw));
        quote = qobject_cast<QuoteModule::QuoteFrame*>(window->frameOf(ModuleRole::Quote));
        nest = qobject_cast<NestingModule::NestingFrame*>(window->frameOf(ModuleRole::Nest));
        ASSERT_NE(draw, nullptr);
        ASSERT_NE(quote, nullptr);
        ASSERT_NE(nest, nullptr);
    }
    void TearDown() override
    {
        window.reset();
        LibraryModule::Module::destroy();
        SlabInventoryModule::Module::destroy();
        ExplorerModule::setSharedRootFolders({});
        Workshop::HostSettings().clear();
    }

    bool showing(ModuleRole role) const { return window->currentIndex() == window->indexOf(role); }

    // The DXF opened in Draw, the seam drawn with the Line tool.
    void drawSeam(const SeamRow& row)
    {
        const std::filesystem::path dxf = dir.path() / "Jobs" / "kitchen" / "top.dxf";
        ASSERT_TRUE(TqnTest::pythonCheck(
            TqnTest::sourceRoot() / "workshop/app/tests/SeamedTop_ezdxf_make.py", { dxf.string() }));
        window->activateModule(window->indexOf(ModuleRole::Draw));
        ASSERT_TRUE(showing(ModuleRole::Draw));
        ASSERT_TRUE(draw->importFile(QStringLiteral("Jobs/kitchen/top.dxf"), readBytes(qpath(dxf))));
        DrawingModule::DrawingWidget* widget = draw->drawingWidget();
        widget->canvas()->zoomToFit();
        Tqn::ViewTestDriver driver(*widget->canvas());
        widget->action("actionDrawLine")->trigger();
        QCoreApplication::processEvents();
        const Tqn::Point2D front { row.front, 0 };
        const Tqn::Point2D back { row.back, 640 };
        for (const Tqn::Point2D p : { front, back }) {
            driver.mouseMove(p);
            driver.click(p);
        }
        QTest::keyClick(widget, Qt::Key_Return);
        QCoreApplication::processEvents();
        widget->actionSelect()->trigger();
        QCoreApplication::processEvents();
        // The seam lies where it was drawn, and the outline carries split points there.
        const Tqn::Sketch& sketch = *widget->currentSketch();
        bool seam = false;
        size_t outlineCurves = 0;
        size_t sinkCurves = 0;
        for (const Tqn::SketchContourPtr& c : sketch.contours) {
            const auto& curves = c->curve().curves();
            // Draw stands the seam square on the edges, halfway between the clicks.
            if (curves.size() == row.seamCurves && Tqn::coincide(curves.front().start, { row.seamAt, 0 })
                && Tqn::coincide(curves.back().endPoint(), { row.seamAt, 640 }))
                seam = true;
            if (c->curve().isClosed() && c->curve().boundingBox().width() > 4000)
                outlineCurves = curves.size();
            if (c->curve().isClosed() && c->curve().boundingBox().width() < 1000)
                sinkCurves = curves.size();
        }
        ASSERT_TRUE(seam) << "the line from the front edge to the back edge";
        ASSERT_EQ(outlineCurves, 6u) << "the outline split where the seam meets it";
        ASSERT_EQ(sinkCurves, row.seamCurves == 1 ? 4u : 6u) << "the sink split where the seam crosses it";
    }

    // A rubber band from one corner to the other, then Create piece named so; what the dialog
    // showed of the piece.
    struct Shown {
        std::optional<double> shapeArea;
        bool warned = true;
    };
    Shown cutPiece(Tqn::Point2D from, Tqn::Point2D to, const QString& name)
    {
        DrawingModule::DrawingWidget* widget = draw->drawingWidget();
        widget->clearSelection();
        Tqn::ViewTestDriver driver(*widget->canvas());
        driver.drag(from, to, {}, 8);
        QCoreApplication::processEvents();
        EXPECT_TRUE(widget->hasSelection());
        Shown shown;
        whenModal<DrawingModule::CreateProductionPieceDialog>([&](DrawingModule::CreateProductionPieceDialog* dialog) {
            const auto& page = dialog->page(dialog->checkedOption());
            shown.shapeArea = page.shapeArea;
            shown.warned = dialog->warningWidget()->isVisibleTo(dialog);
            dialog->nameEdit()->setText(name);
            dialog->on_okButton_clicked();
        });
        draw->onCreatePiece();
        return shown;
    }

    TqnTest::TempDir dir;
    Tqn::LibraryId granite;
    std::unique_ptr<Workshop::TracelonHost> window;
    DrawingModule::DrawingFrame* draw = nullptr;
    QuoteModule::QuoteFrame* quote = nullptr;
    NestingModule::NestingFrame* nest = nullptr;
};

// The rows of the quote's table as it prints them: the material or slab row's area and total,
// and the last row's total with taxes.
struct Priced {
    double area = 0.0;
    double total = 0.0;
    QString grandTotal;
};

Priced priced(QuoteModule::QuoteData data)
{
    Priced p;
    for (const QuoteModule::QuoteItemHolder& item : data.items) {
        p.area += item->pricedArea();
        p.total += item->total();
    }
    QuoteModule::QuoteTableModel model(&data, QFont(), nullptr);
    const int last = model.rowCount() - 1;
    if (last >= 0 && model.rowCode(last) == QuoteModule::QuoteTableModel::kTotalRow)
        p.grandTotal = model.data(model.index(last, QuoteModule::QuoteTableModel::TotalColumn)).toString();
    return p;
}

class SeamedTop : public ProgramSeamedTop, public testing::WithParamInterface<SeamRow> { };

TEST_P(SeamedTop, BothHalvesAreMeasuredAndPricedAlikeFromDrawAndFromNest)
{
    const Tqn::ValueFormatterScope metric(Tqn::ValueFormatter(0, 0, "EUR"));
    const SeamRow& row = GetParam();
    drawSeam(row);
    // Create piece: each half closes with the seam, no warning, and the area the quote takes.
    const Shown left = cutPiece({ -100, -100 }, { row.leftBandTo, 740 }, QStringLiteral("Left"));
    const Shown right = cutPiece({ row.rightBandFrom, -100 }, { 4300, 740 }, QStringLiteral("Right"));
    EXPECT_FALSE(left.warned);
    EXPECT_FALSE(right.warned);
    ASSERT_TRUE(left.shapeArea && right.shapeArea);
    EXPECT_NEAR(*left.shapeArea, row.left, 1e-6);
    EXPECT_NEAR(*right.shapeArea, row.right, 1e-6);
    const auto& pieces = draw->document()->productionPieces->elements;
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[0].name, "Left");
    EXPECT_EQ(pieces[1].name, "Right");
    // The halves are made of the outline's runs and the seam line, not one closed contour.
    EXPECT_TRUE(pieces[0].sketch->hasOpenContour());
    EXPECT_TRUE(pieces[1].sketch->hasOpenContour());
    EXPECT_NEAR(pieces[0].sketch->netArea(), row.left, 1e-6);
    EXPECT_NEAR(pieces[1].sketch->netArea(), row.right, 1e-6);

    // The material on both, in the pieces' table; saved.
    DrawingModule::ProductionPiecesWidget* panel = draw->piecesWidget();
    panel->onSetMaterial(0, granite.toByteArray());
    panel->onSetMaterial(1, granite.toByteArray());
    answerSave(QStringLiteral("Jobs/kitchen/"), QStringLiteral("Top"));
    ASSERT_TRUE(draw->onSaveFile());

    // View pieces and its Material tab.
    panel->on_editPiecesButton_clicked();
    QCoreApplication::processEvents();
    for (const auto& [piece, area] : { std::pair { 0, row.left }, std::pair { 1, row.right } }) {
        panel->mediator().selectOnly(piece);
        EXPECT_EQ(panel->form().pieceShapeAreaLabel->text(), areaText(area)) << piece;
    }
    EXPECT_EQ(panel->form().totalShapeAreaLabel->text(), areaText(row.left + row.right));
    DrawingModule::MaterialInfoWidget* materials = panel->form().sketchInfoWidget->materialPage();
    ASSERT_NE(materials, nullptr);
    ASSERT_EQ(materials->rows().size(), 1u);
    EXPECT_NEAR(materials->rows()[0].areas.area, row.left + row.right, 1e-6);
    EXPECT_TRUE(materials->rows()[0].areas.withoutOutline.empty());
    EXPECT_TRUE(materials->row(0)->areaLabel()->text().startsWith(areaText(row.left + row.right)))
        << materials->row(0)->areaLabel()->text().toStdString();

    // The quote of the drawing: one material row of both halves, no box.
    Boxes boxes;
    draw->sendToQuoteAction()->trigger();
    ASSERT_TRUE(showing(ModuleRole::Quote));
    EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join(u'|').toStdString();
    const Priced fromDraw = priced(quote->currentQuote());
    EXPECT_NEAR(fromDraw.area, row.left + row.right, 1e-6);
    EXPECT_NEAR(fromDraw.total, row.total, 1e-9);
    EXPECT_EQ(fromDraw.grandTotal, QString::fromLatin1(row.grandTotal));

    // The nesting: the drawing's pieces, one on each of two 3400 x 2000 slabs of the material
    // at the same price; the nesting's own measure of them, then its quote.
    whenModal<NestingModule::AddNestingItemDialog>(
        [](NestingModule::AddNestingItemDialog* dialog) { dialog->on_okButton_clicked(); });
    window->activateModule(window->indexOf(ModuleRole::Nest));
    ASSERT_TRUE(nest->importFile(
        QStringLiteral("Jobs/kitchen/Top.tqnsketch"), readBytes(qpath(dir.path() / "Jobs/kitchen/Top.tqnsketch"))));
    NestingModule::NestingController& controller = *nest->controller();
    for (int i = 0; i < 2; ++i) {
        Tqn::Slab slab;
        slab.materialId = granite;
        slab.name = "Granite 3400 x 2000";
        slab.contour = Tqn::SlabContour(Tqn::CompositeCurve2D::polyline(
            std::vector<Tqn::Point2D> { { 0, 0 }, { 3400, 0 }, { 3400, 2000 }, { 0, 2000 } }, true));
        slab.workingArea = slab.contour;
        Tqn::Property price;
        price.fieldId = Tqn::SlabField::kAreaPrice;
        price.value = Tqn::Value::fromDecimal(kAreaPrice);
        slab.properties = { price };
        controller.pushSnapshot();
        controller.addSlab(slab);
    }
    const Tqn::Nesting& nesting = controller.currentNesting();
    ASSERT_EQ(nesting.items.size(), 2u);
    ASSERT_EQ(nesting.slabs.size(), 2u);
    const double secondSlab = nesting.slabs[1]->boundingBox(true).xmin;
    controller.pushSnapshot();
    controller.setItemTransformation(0, Tqn::Transformation2D::translation({ 100, 100 }));
    controller.pushSnapshot();
    controller.setItemTransformation(1, Tqn::Transformation2D::translation({ secondSlab + 100 - row.seamAt, 100 }));
    ASSERT_EQ(controller.currentNesting().items[0]->slabIndex, 0);
    ASSERT_EQ(controller.currentNesting().items[1]->slabIndex, 1);
    for (const auto& [index, area] : { std::pair { 0, row.left }, std::pair { 1, row.right } }) {
        const std::optional<double> measured
            = Tqn::stoneArea(controller.currentNesting().items[static_cast<size_t>(index)]->shape->sketch(),
                Tqn::CutoutOpenings::LeftIn);
        ASSERT_TRUE(measured) << index;
        EXPECT_NEAR(*measured, area, 1e-6) << index;
    }
    answerSave(QStringLiteral("Jobs/kitchen/"), QStringLiteral("Top"));
    ASSERT_TRUE(nest->onSave());
    nest->onSendToQuote();
    ASSERT_TRUE(showing(ModuleRole::Quote));
    EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join(u'|').toStdString();
    const Priced fromNest = priced(quote->currentQuote());
    EXPECT_NEAR(fromNest.area, row.left + row.right, 1e-6);
    EXPECT_NEAR(fromNest.total, fromDraw.total, 1e-9);
    EXPECT_EQ(fromNest.grandTotal, fromDraw.grandTotal);
}

INSTANTIATE_TEST_SUITE_P(Rows, SeamedTop, ::testing::Values(kBesideTheSink, kThroughTheSink),
    [](const ::testing::TestParamInfo<SeamRow>& row) { return std::string(row.param.name); });

// The left half of the top seamed through its sink selected without its seam (its three
// outline edges and the sink clicked), the right half with a rubber band as before: Create
// piece says the left half has no closed outline, and the quote of the drawing names it and
// prices the right half alone: 1.868475 m² at 250.00 = 467.12, with 21 % (98.10) 565.22.
TEST_F(ProgramSeamedTop, HalfWithoutItsSeamIsNamedAndNotSoldAsItsSink)
{
    const Tqn::ValueFormatterScope metric(Tqn::ValueFormatter(0, 0, "EUR"));
    drawSeam(kThroughTheSink);
    DrawingModule::DrawingWidget* widget = draw->drawingWidget();
    const Tqn::Sketch& sketch = *widget->currentSketch();
    widget->clearSelection();
    for (size_t c = 0; c < sketch.contours.size(); ++c) {
        const Tqn::CompositeCurve2D& chain = sketch.contours[c]->curve();
        const bool outline = chain.isClosed() && chain.boundingBox().width() > 4000;
        const bool sink = chain.isClosed() && chain.boundingBox().width() < 1000;
        for (size_t e = 0; e < chain.size(); ++e) {
            const Tqn::VariantCurve2D& curve = chain.curves()[e];
            if (sink || (outline && std::max(curve.start.x, curve.endPoint().x) <= kThroughTheSink.seamAt + 1e-6))
                widget->contourSelection().setPart(true, static_cast<int32_t>(c), static_cast<int32_t>(e));
        }
    }
    widget->onSelectionChanged();
    ASSERT_TRUE(widget->hasSelection());
    std::optional<double> shown = 0.0;
    QString warning;
    whenModal<DrawingModule::CreateProductionPieceDialog>([&](DrawingModule::CreateProductionPieceDialog* dialog) {
        QTest::mouseClick(dialog->optionButton(1), Qt::LeftButton);
        shown = dialog->page(1).shapeArea;
        warning = dialog->warningTextLabel()->text();
        dialog->nameEdit()->setText(QStringLiteral("Left"));
        dialog->on_okButton_clicked();
    });
    draw->onCreatePiece();
    EXPECT_FALSE(shown.has_value()) << "priced as its sink: " << shown.value_or(0.0);
    EXPECT_EQ(
        warning, QStringLiteral("Open shapes detected: the piece has no closed outline; its stone is not priced."));
    const Shown right = cutPiece({ kThroughTheSink.rightBandFrom, -100 }, { 4300, 740 }, QStringLiteral("Right"));
    ASSERT_TRUE(right.shapeArea);
    EXPECT_NEAR(*right.shapeArea, kThroughTheSink.right, 1e-6);
    ASSERT_EQ(draw->document()->productionPieces->elements.size(), 2u);
    DrawingModule::ProductionPiecesWidget* panel = draw->piecesWidget();
    panel->onSetMaterial(0, granite.toByteArray());
    panel->onSetMaterial(1, granite.toByteArray());
    answerSave(QStringLiteral("Jobs/kitchen/"), QStringLiteral("Top"));
    ASSERT_TRUE(draw->onSaveFile());

    Boxes boxes;
    draw->sendToQuoteAction()->trigger();
    ASSERT_TRUE(showing(ModuleRole::Quote));
    ASSERT_EQ(boxes.texts.size(), 1) << boxes.texts.join(u'|').toStdString();
    EXPECT_TRUE(boxes.texts[0].contains(QStringLiteral("Left"))) << boxes.texts[0].toStdString();
    const Priced fromDraw = priced(quote->currentQuote());
    EXPECT_NEAR(fromDraw.area, kThroughTheSink.right, 1e-6);
    EXPECT_NEAR(fromDraw.total, kThroughTheSink.right * kAreaPrice, 1e-9);
    EXPECT_EQ(fromDraw.grandTotal, QStringLiteral("565.22"));
}

} // namespace program_seamed_top_test
} // namespace
