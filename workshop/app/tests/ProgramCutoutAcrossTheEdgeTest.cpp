// A library cooktop dragged over the front edge of an L top, as an apron-front sink sits: a DXF
// of the L (2.7600 m²), the library's sink (800 x 450, no edge profile) and cooktop (560 x 490,
// its edge polished) inserted on the front edge with Draw's insert-cutout tool at typed
// distances, the cooktop then dragged with the Select tool until it stands 50 mm over the
// edge. Draw's area takes away the part of the cooktop on the stone, Create piece names it and
// cuts the notch into the outline, the quote from Draw and from Nest price the notched stone,
// and the nesting's machine DXF, read with ezdxf, cuts closed contours that cross nowhere.

#include "base/text/ValueFormatter.h"
#include "sketch/ClosedOutline.h"
#include "sketch/ShapeBytes.h"
#include "sketch/Sketch.h"
#include "testsupport/TestSupport.h"
#include "workshop/app/ProgramHooks.h"
#include "workshop/core/settings/HostSettings.h"
#include "workshop/draw/editor/DrawingWidget.h"
#include "workshop/draw/frame/CreateProductionPieceDialog.h"
#include "workshop/draw/frame/DrawingFrame.h"
#include "workshop/draw/frame/tests/FrameTestSupport.h"
#include "workshop/draw/model/DrawingData.h"
#include "workshop/draw/model/ProductionPiecesWarnings.h"
#include "workshop/draw/piecesview/ProductionPiecesWidget.h"
#include "workshop/draw/tools/InsertCutoutState.h"
#include "workshop/explorer/ExplorerDialogs.h"
#include "workshop/explorer/ExplorerSettings.h"
#include "workshop/library/LibraryDatabase.h"
#include "workshop/library/LibraryFields.h"
#include "workshop/library/LibraryModule.h"
#include "workshop/library/LibrarySettings.h"
#include "workshop/library/LibraryTable.h"
#include "workshop/nest/AddNestingItemDialog.h"
#include "workshop/nest/NestingController.h"
#include "workshop/nest/NestingFrame.h"
#include "workshop/nesting/export/NestingExporter.h"
#include "workshop/nesting/model/Nesting.h"
#include "workshop/nesting/model/Slab.h"
#include "workshop/quote/QuoteFrame.h"
#include "workshop/quote/model/QuoteData.h"
#include "workshop/quote/model/QuoteTableModel.h"
#include "workshop/shell/TracelonHost.h"
#include "workshop/slabs/SlabModule.h"
#include "workshop/widgets/Shapes2DWidget.h"
#include "workshop/widgets/ViewTestDriver.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDoubleSpinBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {
namespace program_cutout_across_the_edge_test {

using DrawFrameTest::answerSave;
using DrawFrameTest::qpath;
using DrawFrameTest::readBytes;
using DrawFrameTest::whenModal;
using Workshop::ModuleRole;

// 250.00 a square metre and 15.00 a metre of polished edge, as the library keeps them (per
// square millimetre, per millimetre).
constexpr double kAreaPrice = 0.00025;
constexpr double kPolishedPrice = 0.015;
// By hand: the L, the sink, the cooktop, and the cooktop's part on the stone once it stands
// 50 mm over the front edge (560 x 440).
constexpr double kTop = 3000.0 * 600 + 600.0 * 1600;
constexpr double kSink = 800.0 * 450;
constexpr double kCooktop = 560.0 * 490;
constexpr double kCooktopOnStone = 560.0 * 440;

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

// The quote's rows: the material or slab row's area, every row's total, and the last row's
// total with taxes as the table shows it.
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

Tqn::CompositeCurve2D rectangleAboutOrigin(double width, double height)
{
    return Tqn::CompositeCurve2D::polyline(
        std::vector<Tqn::Point2D> { { -width / 2, -height / 2 }, { width / 2, -height / 2 }, { width / 2, height / 2 },
            { -width / 2, height / 2 } },
        true);
}

class ProgramCutoutAcrossTheEdge : public testing::Test {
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
            Tqn::RecordValues edge;
            edge.insert(QStringLiteral("_1"), QStringLiteral("Polished"));
            edge.insert(QStringLiteral("_102"), kPolishedPrice);
            const Tqn::LibraryId polishedId = db->profiles().insertItem(edge);
            ASSERT_GT(polishedId.item, 0);
            auto polished = std::make_shared<Tqn::Profile>(db->itemRecord(polishedId));
            ASSERT_EQ(polished->name, "Polished");
            auto record = std::make_shared<Tqn::SketchContour::DisplayInfo>();
            record->profile = polished;
            const auto cutout = [&db](const char* name, Tqn::SketchContour outline, double price) {
                Tqn::RecordValues item;
                item.insert(QStringLiteral("_1"), QString::fromLatin1(name));
                item.insert(QStringLiteral("_101"), price);
                item.insert(QStringLiteral("_%1").arg(LibraryModule::FieldId::Shape),
                    Tqn::writeContours(std::vector<Tqn::SketchContour> { std::move(outline) }));
                return db->cutouts().insertItem(item);
            };
            sink = cutout("Sink 800", Tqn::SketchContour("sink", rectangleAboutOrigin(800, 450), nullptr), 95.0);
            cooktop
                = cutout("Cooktop 560", Tqn::SketchContour("cooktop", rectangleAboutOrigin(560, 490), record), 120.0);
            ASSERT_GT(sink.item, 0);
            ASSERT_GT(cooktop.item, 0);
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
    DrawingModule::DrawingWidget* widget() const { return draw->drawingWidget(); }
    const Tqn::Sketch& sketch() const { return *widget()->currentSketch(); }

    // The insert-cutout tool: the library item, a click on the front edge, the distance of its
    // centre from the edge and along it typed, Return.
    void insertCutout(const Tqn::LibraryId& id, double along, double fromEdge)
    {
        widget()->setCutoutChooser([id](QWidget*, const QString&) -> std::optional<Tqn::LibraryId> { return id; });
        Tqn::ViewTestDriver driver(*widget()->canvas());
        widget()->action("actionInsertCutout")->trigger();
        QCoreApplication::processEvents();
        driver.mouseMove({ 1500, 0 });
        driver.click({ 1500, 0 });
        QCoreApplication::processEvents();
        auto* tool = dynamic_cast<DrawingModule::InsertCutoutState*>(&widget()->canvas()->state());
        ASSERT_NE(tool, nullptr);
        const auto& labels = tool->dimensionLabels().dimensions();
        ASSERT_EQ(labels.size(), 3u);
        labels[0]->apply(fromEdge);
        labels[1]->apply(along);
        QTest::keyClick(widget(), Qt::Key_Return);
        QCoreApplication::processEvents();
    }

    double drawingArea() const { return Tqn::stoneArea(sketch(), Tqn::CutoutOpenings::TakenAway).value_or(-1.0); }

    TqnTest::TempDir dir;
    Tqn::LibraryId granite;
    Tqn::LibraryId sink;
    Tqn::LibraryId cooktop;
    std::unique_ptr<Workshop::TracelonHost> window;
    DrawingModule::DrawingFrame* draw = nullptr;
    QuoteModule::QuoteFrame* quote = nullptr;
    NestingModule::NestingFrame* nest = nullptr;
};

TEST_F(ProgramCutoutAcrossTheEdge, IsTakenAwayOnTheStoneNotchedIntoThePieceAndPricedAlikeFromDrawAndFromNest)
{
    const Tqn::ValueFormatterScope metric(Tqn::ValueFormatter(0, 0, "EUR"));
    const std::filesystem::path dxf = dir.path() / "Jobs" / "kitchen" / "l-top.dxf";
    ASSERT_TRUE(
        TqnTest::pythonCheck(TqnTest::sourceRoot() / "workshop/app/tests/LTop_ezdxf_make.py", { dxf.string() }));
    window->activateModule(window->indexOf(ModuleRole::Draw));
    ASSERT_TRUE(draw->importFile(QStringLiteral("Jobs/kitchen/l-top.dxf"), readBytes(qpath(dxf))));
    widget()->canvas()->zoomToFit();
    EXPECT_NEAR(drawingArea(), kTop, 1e-6);

    // The sink at x 1600 .. 2400, y 75 .. 525; the cooktop at x 620 .. 1180, y 55 .. 545.
    insertCutout(sink, 2000, 300);
    insertCutout(cooktop, 900, 300);
    ASSERT_EQ(sketch().cutouts.size(), 2u);
    EXPECT_NEAR(drawingArea(), kTop - kSink - kCooktop, 1e-6) << "both inside";

    // Clicked, then dragged by its back side about 105 mm towards the front: y -50 .. 440.
    {
        Tqn::ViewTestDriver driver(*widget()->canvas());
        widget()->actionSelect()->trigger();
        QCoreApplication::processEvents();
        driver.mouseMove({ 900, 545 });
        driver.click({ 900, 545 });
        QCoreApplication::processEvents();
        ASSERT_TRUE(widget()->cutoutSelection().get(1));
        driver.drag({ 900, 545 }, { 900, 440 }, {}, 8);
        QCoreApplication::processEvents();
        // The drag lands on whole pixels; the move's boxes in the instruction bar take the
        // exact figures, as a shop types them, and Return confirms.
        auto* x = draw->findChild<QDoubleSpinBox*>(QStringLiteral("translationXSpinBox"));
        auto* y = draw->findChild<QDoubleSpinBox*>(QStringLiteral("translationYSpinBox"));
        ASSERT_NE(x, nullptr);
        ASSERT_NE(y, nullptr);
        EXPECT_NEAR(y->value(), -105.0, 5.0) << "where the drag went";
        x->setValue(0.0);
        y->setValue(-105.0);
        QTest::keyClick(widget(), Qt::Key_Return);
        QCoreApplication::processEvents();
    }
    ASSERT_EQ(sketch().cutouts.size(), 2u);
    const Tqn::Point2D centre = sketch().cutouts[1]->transformation.apply({ 0, 0 });
    ASSERT_NEAR(centre.x, 900, 1e-6);
    ASSERT_NEAR(centre.y, 195, 1e-6);
    EXPECT_NEAR(drawingArea(), kTop - kSink - kCooktopOnStone, 1e-6) << "the cooktop's part on the stone";
    EXPECT_NEAR(*Tqn::stoneArea(sketch(), Tqn::CutoutOpenings::LeftIn), kTop - kCooktopOnStone, 1e-6)
        << "the quote leaves the sink in, not the notch";

    // Create piece of the whole top: the cooktop named, the notch cut into the outline.
    widget()->clearSelection();
    {
        Tqn::ViewTestDriver driver(*widget()->canvas());
        driver.drag({ -100, -200 }, { 3100, 2300 }, {}, 8);
        QCoreApplication::processEvents();
    }
    ASSERT_TRUE(widget()->hasSelection());
    std::optional<double> shown;
    QString warning;
    whenModal<DrawingModule::CreateProductionPieceDialog>([&](DrawingModule::CreateProductionPieceDialog* dialog) {
        shown = dialog->page(dialog->checkedOption()).shapeArea;
        warning = dialog->warningWidget()->isVisibleTo(dialog) ? dialog->warningTextLabel()->text() : QString();
        dialog->nameEdit()->setText(QStringLiteral("L"));
        dialog->on_okButton_clicked();
    });
    draw->onCreatePiece();
    ASSERT_TRUE(shown);
    EXPECT_NEAR(*shown, kTop - kSink - kCooktopOnStone, 1e-6);
    EXPECT_EQ(warning,
        QStringLiteral("Cutout \"Cooktop 560\" lies across the edge of the piece: the outline is cut around it."));
    const auto& pieces = draw->document()->productionPieces->elements;
    ASSERT_EQ(pieces.size(), 1u);
    const Tqn::Sketch& piece = *pieces[0].sketch;
    ASSERT_EQ(piece.contours.size(), 1u);
    EXPECT_TRUE(piece.contours[0]->curve().isClosed());
    EXPECT_NEAR(piece.contours[0]->curve().area(), kTop - kCooktopOnStone, 1e-6) << "one outline with the notch";
    ASSERT_EQ(piece.cutouts.size(), 2u) << "both are sold with the piece";
    EXPECT_EQ(piece.cutouts[0], sketch().cutouts[0]) << "the sink as placed";
    EXPECT_EQ(piece.cutouts[1]->info->name, "Cooktop 560");
    EXPECT_TRUE(piece.cutouts[1]->contours->empty()) << "its opening is the notch";
    EXPECT_NEAR(piece.netArea(), kTop - kSink - kCooktopOnStone, 1e-6);
    EXPECT_FALSE(DrawingModule::ProductionPiecesWarnings::isModified(piece, sketch()))
        << "the notch lies on the drawing's cooktop";

    // The material on the piece, saved; the quote of the drawing: the stone less the notch
    // (2.5136 m² at 250.00 = 628.40), the sink 95.00, the cooktop 120.00 and its polished edge
    // where it is on the stone (440 + 560 + 440 = 1.44 m at 15.00 = 21.60): 865.00, with 21 %
    // (181.65) 1046.65.
    DrawingModule::ProductionPiecesWidget* panel = draw->piecesWidget();
    panel->onSetMaterial(0, granite.toByteArray());
    answerSave(QStringLiteral("Jobs/kitchen/"), QStringLiteral("L"));
    ASSERT_TRUE(draw->onSaveFile());
    Boxes boxes;
    draw->sendToQuoteAction()->trigger();
    ASSERT_TRUE(showing(ModuleRole::Quote));
    EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join(u'|').toStdString();
    const Priced fromDraw = priced(quote->currentQuote());
    EXPECT_NEAR(fromDraw.area, kTop - kCooktopOnStone, 1e-6);
    EXPECT_NEAR(fromDraw.total, (kTop - kCooktopOnStone) * kAreaPrice + 95.0 + 120.0 + 1440.0 * kPolishedPrice, 1e-9);
    EXPECT_EQ(fromDraw.grandTotal, QStringLiteral("1046.65"));

    // The nesting of the drawing's piece on a 3200 x 2400 slab at the same price, its quote,
    // and its machine DXF.
    whenModal<NestingModule::AddNestingItemDialog>(
        [](NestingModule::AddNestingItemDialog* dialog) { dialog->on_okButton_clicked(); });
    window->activateModule(window->indexOf(ModuleRole::Nest));
    ASSERT_TRUE(nest->importFile(
        QStringLiteral("Jobs/kitchen/L.tqnsketch"), readBytes(qpath(dir.path() / "Jobs/kitchen/L.tqnsketch"))));
    NestingModule::NestingController& controller = *nest->controller();
    {
        Tqn::Slab slab;
        slab.materialId = granite;
        slab.name = "Granite 3200 x 2400";
        slab.contour = Tqn::SlabContour(Tqn::CompositeCurve2D::polyline(
            std::vector<Tqn::Point2D> { { 0, 0 }, { 3200, 0 }, { 3200, 2400 }, { 0, 2400 } }, true));
        slab.workingArea = slab.contour;
        Tqn::Property price;
        price.fieldId = Tqn::SlabField::kAreaPrice;
        price.value = Tqn::Value::fromDecimal(kAreaPrice);
        slab.properties = { price };
        controller.pushSnapshot();
        controller.addSlab(slab);
    }
    ASSERT_EQ(controller.currentNesting().items.size(), 1u);
    controller.pushSnapshot();
    controller.setItemTransformation(0, Tqn::Transformation2D::translation({ 100, 100 }));
    ASSERT_EQ(controller.currentNesting().items[0]->slabIndex, 0);
    answerSave(QStringLiteral("Jobs/kitchen/"), QStringLiteral("L"));
    ASSERT_TRUE(nest->onSave());
    nest->onSendToQuote();
    ASSERT_TRUE(showing(ModuleRole::Quote));
    EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join(u'|').toStdString();
    const Priced fromNest = priced(quote->currentQuote());
    EXPECT_NEAR(fromNest.area, fromDraw.area, 1e-6);
    EXPECT_NEAR(fromNest.total, fromDraw.total, 1e-9);
    EXPECT_EQ(fromNest.grandTotal, fromDraw.grandTotal);

    // The machine DXF of the nesting's slab, its pieces only: one closed contour, the notched
    // outline, and nothing crossing it (the cooktop is cut by the notch, not again as a hole;
    // the sink carries no edge profile and is not in the file, which the export says).
    NestingModule::NestingDxfExportOptions options;
    options.slab = options.slabDefects = options.workingArea = options.referencePoints = false;
    QStringList errors;
    NestingModule::NestingExporter exporter(
        options, Tqn::SketchDxfExportOptions(), [&errors](const QString& title, const QString& text) {
            errors << title + QStringLiteral(": ") + text;
            return true;
        });
    const QString out = qpath(dir.path() / "machine.dxf");
    ASSERT_TRUE(exporter.writeDxfFile(controller.currentNesting(), out, 0, QStringLiteral("Granite")));
    const TqnTest::CheckerResult read = TqnTest::runChecker({ TqnTest::systemPython(),
        (TqnTest::sourceRoot() / "workshop/app/tests/NotchedPiece_ezdxf_check.py").string(), out.toStdString() });
    EXPECT_EQ(read.exitCode, 0) << read.output;
    const QJsonObject json = QJsonDocument::fromJson(QByteArray::fromStdString(read.output)).object();
    const QJsonArray contours = json["contours"].toArray();
    ASSERT_EQ(contours.size(), 1) << read.output;
    EXPECT_NEAR(contours[0].toObject()["area"].toDouble(), kTop - kCooktopOnStone, 1e-3);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'|').toStdString();
    ASSERT_EQ(exporter.notes().size(), 1u);
    EXPECT_EQ(exporter.notes()[0],
        QStringLiteral("Piece \"L\": the cutout \"Sink 800\" has no edge profile and is "
                       "not in the DXF; the machine does not cut it."));
}

} // namespace program_cutout_across_the_edge_test
} // namespace
