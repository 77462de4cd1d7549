// A top cut at a seam, as a shop makes it: a DXF of the closed 4200 x 640 outline with its
// 800 x 450 sink, Draw's Line tool from the front edge to the back edge at x 2100 (the outline
// gets split points there), a rubber band round each half and Create piece, the material on
// both pieces, saved. The pieces are measured alike everywhere they go: Create piece, View
// pieces, the Material tab, the quote of the drawing and, one piece on each of two slabs, the
// nesting and its quote, which prices the job as the drawing's quote does.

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

#include <filesystem>
#include <optional>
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

constexpr double kLeft = 2100.0 * 640 - 800.0 * 450; // the half with the sink
constexpr double kRight = 2100.0 * 640;
// 250.00 a square metre, as the library keeps it (per square millimetre).
constexpr double kAreaPrice = 0.00025;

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
    void drawSeam()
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
        for (const Tqn::Point2D p : { Tqn::Point2D { 2100, 0 }, Tqn::Point2D { 2100, 640 } }) {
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
        for (const Tqn::SketchContourPtr& c : sketch.contours) {
            const auto& curves = c->curve().curves();
            if (curves.size() == 1 && Tqn::coincide(curves[0].start, { 2100, 0 })
                && Tqn::coincide(curves[0].endPoint(), { 2100, 640 }))
                seam = true;
            if (c->curve().isClosed() && c->curve().boundingBox().width() > 4000)
                outlineCurves = curves.size();
        }
        ASSERT_TRUE(seam) << "the line from the front edge to the back edge at x 2100";
        ASSERT_EQ(outlineCurves, 6u) << "the outline split where the seam meets it";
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

TEST_F(ProgramSeamedTop, BothHalvesAreMeasuredAndPricedAlikeFromDrawAndFromNest)
{
    const Tqn::ValueFormatterScope metric(Tqn::ValueFormatter(0, 0, "EUR"));
    drawSeam();
    // Create piece: each half closes with the seam, no warning, and the area the quote takes.
    const Shown left = cutPiece({ -100, -100 }, { 2150, 740 }, QStringLiteral("Left"));
    const Shown right = cutPiece({ 2050, -100 }, { 4300, 740 }, QStringLiteral("Right"));
    EXPECT_FALSE(left.warned);
    EXPECT_FALSE(right.warned);
    ASSERT_TRUE(left.shapeArea && right.shapeArea);
    EXPECT_NEAR(*left.shapeArea, kLeft, 1e-6);
    EXPECT_NEAR(*right.shapeArea, kRight, 1e-6);
    const auto& pieces = draw->document()->productionPieces->elements;
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[0].name, "Left");
    EXPECT_EQ(pieces[1].name, "Right");
    // The halves are made of the outline's runs and the seam line, not one closed contour.
    EXPECT_TRUE(pieces[0].sketch->hasOpenContour());
    EXPECT_TRUE(pieces[1].sketch->hasOpenContour());
    EXPECT_NEAR(pieces[0].sketch->netArea(), kLeft, 1e-6);
    EXPECT_NEAR(pieces[1].sketch->netArea(), kRight, 1e-6);

    // The material on both, in the pieces' table; saved.
    DrawingModule::ProductionPiecesWidget* panel = draw->piecesWidget();
    panel->onSetMaterial(0, granite.toByteArray());
    panel->onSetMaterial(1, granite.toByteArray());
    answerSave(QStringLiteral("Jobs/kitchen/"), QStringLiteral("Top"));
    ASSERT_TRUE(draw->onSaveFile());

    // View pieces and its Material tab.
    panel->on_editPiecesButton_clicked();
    QCoreApplication::processEvents();
    for (const auto& [row, area] : { std::pair { 0, kLeft }, std::pair { 1, kRight } }) {
        panel->mediator().selectOnly(row);
        EXPECT_EQ(panel->form().pieceShapeAreaLabel->text(), areaText(area)) << row;
    }
    EXPECT_EQ(panel->form().totalShapeAreaLabel->text(), areaText(kLeft + kRight));
    DrawingModule::MaterialInfoWidget* materials = panel->form().sketchInfoWidget->materialPage();
    ASSERT_NE(materials, nullptr);
    ASSERT_EQ(materials->rows().size(), 1u);
    EXPECT_NEAR(materials->rows()[0].areas.area, kLeft + kRight, 1e-6);
    EXPECT_TRUE(materials->rows()[0].areas.withoutOutline.empty());
    EXPECT_TRUE(materials->row(0)->areaLabel()->text().startsWith(areaText(kLeft + kRight)))
        << materials->row(0)->areaLabel()->text().toStdString();

    // The quote of the drawing: one material row of both halves, no box.
    Boxes boxes;
    draw->sendToQuoteAction()->trigger();
    ASSERT_TRUE(showing(ModuleRole::Quote));
    EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join(u'|').toStdString();
    const Priced fromDraw = priced(quote->currentQuote());
    EXPECT_NEAR(fromDraw.area, kLeft + kRight, 1e-6);
    EXPECT_NEAR(fromDraw.total, 582.0, 1e-9);
    EXPECT_EQ(fromDraw.grandTotal, QStringLiteral("704.22"));

    // The nesting: the drawing's pieces, one on each of two 3200 x 2000 slabs of the material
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
        slab.name = "Granite 3200 x 2000";
        slab.contour = Tqn::SlabContour(Tqn::CompositeCurve2D::polyline(
            std::vector<Tqn::Point2D> { { 0, 0 }, { 3200, 0 }, { 3200, 2000 }, { 0, 2000 } }, true));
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
    controller.setItemTransformation(1, Tqn::Transformation2D::translation({ secondSlab + 100 - 2100, 100 }));
    ASSERT_EQ(controller.currentNesting().items[0]->slabIndex, 0);
    ASSERT_EQ(controller.currentNesting().items[1]->slabIndex, 1);
    for (const auto& [index, area] : { std::pair { 0, kLeft }, std::pair { 1, kRight } }) {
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
    EXPECT_NEAR(fromNest.area, kLeft + kRight, 1e-6);
    EXPECT_NEAR(fromNest.total, fromDraw.total, 1e-9);
    EXPECT_EQ(fromNest.grandTotal, fromDraw.grandTotal);
}

} // namespace program_seamed_top_test
} // namespace
