// Deriving a quote from files of our own writers: a drawing's used pieces with their material,
// cutouts and profiles, a nesting's slabs (inventory slabs apart, material slabs merged) with
// the areas of what lies on them, custom items, and the source paths.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "base/geometry/Contour.h"
#include "base/geometry/ElemLine.h"
#include "base/text/ValueFormatter.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrFile.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPoly.h"
#include "measurement/MsrToSketch.h"
#include "sketch/CuttingTool.h"
#include "sketch/Sketch.h"
#include "workshop/core/paths/ExplorerPath.h"
#include "workshop/draw/model/DrawingData.h"
#include "workshop/draw/model/DrawingImport.h"
#include "workshop/draw/model/DrawingStorage.h"
#include "workshop/nesting/model/Nesting.h"
#include "workshop/nesting/model/NestingFile.h"
#include "workshop/nesting/model/Slab.h"
#include "workshop/quote/model/QuoteData.h"
#include "workshop/quote/model/QuoteSettings.h"
#include "workshop/quote/model/QuoteTableModel.h"

namespace {

using QuoteModule::QuoteData;
using QuoteModule::QuoteItem;

Tqn::LibraryId idOf(uint8_t library, int32_t item)
{
    Tqn::LibraryId id;
    id.library.fill(library);
    id.item = item;
    return id;
}

Tqn::Property number(int32_t fieldId, double value)
{
    Tqn::Property p;
    p.fieldId = fieldId;
    p.type = Tqn::PropertyType::Number;
    p.value = Tqn::Value::fromDecimal(value);
    return p;
}

Tqn::CompositeCurve2D rectangle(double x0, double y0, double x1, double y1)
{
    const std::vector<Tqn::Point2D> pts { { x0, y0 }, { x1, y0 }, { x1, y1 }, { x0, y1 } };
    return Tqn::CompositeCurve2D::polyline(pts, true);
}

struct Library {
    std::shared_ptr<Tqn::Material> material = std::make_shared<Tqn::Material>();
    std::shared_ptr<const Tqn::Profile> profile;
    std::shared_ptr<const Tqn::CutoutInfo> cutout;

    Library()
    {
        material->id = idOf(1, 10);
        material->name = "Granite";
        material->properties = { number(101, 5.0), number(102, 0.00002) };
        auto p = std::make_shared<Tqn::Profile>();
        p->id = idOf(2, 20);
        p->name = "Bullnose";
        p->properties = { number(102, 0.03) };
        profile = p;
        auto c = std::make_shared<Tqn::CutoutInfo>();
        c->id = idOf(3, 30);
        c->name = "Sink";
        c->properties = { number(101, 80.0) };
        cutout = c;
    }

    // A w x h piece whose first contour carries the profile on every edge, with the cutout.
    Tqn::SketchPtr piece(double w, double h, const Tqn::CutoutPtr& sink) const
    {
        auto sketch = std::make_shared<Tqn::Sketch>();
        auto info = std::make_shared<Tqn::SketchContour::DisplayInfo>();
        info->profile = profile;
        sketch->contours.push_back(std::make_shared<Tqn::SketchContour>("outline", rectangle(0, 0, w, h), info));
        if (sink)
            sketch->cutouts.push_back(sink);
        sketch->material = material;
        return sketch;
    }
    Tqn::CutoutPtr sink() const
    {
        auto c = std::make_shared<Tqn::Cutout>();
        c->info = cutout;
        c->contours->push_back(
            Tqn::SketchContour("sink", rectangle(0, 0, 400, 300), std::make_shared<Tqn::SketchContour::DisplayInfo>()));
        return c;
    }
};

// A load that adds the file's items and has nothing to say of them.
testing::AssertionResult loadsQuietly(QuoteData& quote, const QString& path, const QByteArray& bytes)
{
    const Tqn::Result<QStringList> loaded = QuoteData::load(quote, path, bytes);
    if (!loaded)
        return testing::AssertionFailure() << loaded.message().toStdString();
    if (!loaded->isEmpty())
        return testing::AssertionFailure() << "notes: " << loaded->join(u'|').toStdString();
    return testing::AssertionSuccess();
}

const QuoteItem* find(const QuoteData& quote, QuoteItem::Source source)
{
    for (const auto& item : quote.items) {
        if (item->source == source)
            return item.get();
    }
    return nullptr;
}

QByteArray drawingFile(const Library& lib)
{
    DrawingModule::DrawingData d;
    d.addProductionPiece(lib.piece(1000, 600, lib.sink()), "Top", -1);
    d.addProductionPiece(lib.piece(500, 600, nullptr), "Island", -1);
    // Not in use: contributes nothing.
    d.addProductionPiece(lib.piece(2000, 2000, lib.sink()), "Spare", -1).flags = 3;
    Tqn::CustomItem tap;
    tap.id = idOf(4, 40);
    tap.name = "Tap hole";
    tap.quantity = 2;
    tap.properties = { number(101, 12.0) };
    d.customItems.write().push_back(DrawingModule::DrawingData::CustomItemPtr(tap));
    Tqn::CustomItem delivery;
    delivery.id = idOf(4, 41);
    delivery.name = "Delivery";
    d.customItems.write().push_back(DrawingModule::DrawingData::CustomItemPtr(delivery));
    const QByteArray bytes = DrawingModule::writeDrawingDocument(d, {});
    EXPECT_FALSE(bytes.isEmpty());
    return bytes;
}

TEST(QuoteLoad, DrawingGivesMaterialCutoutsProfilesAndCustomItems)
{
    QuoteModule::QuoteSettings().setLastUsedArea(QuoteItem::Material, QuoteItem::ShapeBoundingBoxArea);
    const Library lib;
    const QByteArray bytes = drawingFile(lib);
    QuoteData quote;
    ASSERT_TRUE(loadsQuietly(quote, QStringLiteral("C:/jobs/Kitchen.tqnsketch/"), bytes));
    ASSERT_EQ(quote.items.size(), 5u);
    const QuoteItem* material = find(quote, QuoteItem::Material);
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->id, lib.material->id);
    EXPECT_EQ(material->areaData->type, QuoteItem::ShapeBoundingBoxArea);
    EXPECT_DOUBLE_EQ(std::abs(*material->areaData->shapeArea), 900'000.0);
    EXPECT_DOUBLE_EQ(*material->areaData->shapeBBoxArea, 900'000.0);
    EXPECT_DOUBLE_EQ(*material->pricing.areaPrice, 0.00002);
    EXPECT_DOUBLE_EQ(*material->pricing.unitPrice, 5.0);
    ASSERT_EQ(material->sourceFiles.size(), 1u);
    EXPECT_EQ(material->sourceFiles[0], "C:\\jobs\\Kitchen.tqnsketch");
    const QuoteItem* cutout = find(quote, QuoteItem::Cutout);
    ASSERT_NE(cutout, nullptr);
    EXPECT_EQ(cutout->quantity, 1);
    EXPECT_DOUBLE_EQ(*cutout->pricing.unitPrice, 80.0);
    const QuoteItem* profile = find(quote, QuoteItem::Profile);
    ASSERT_NE(profile, nullptr);
    EXPECT_DOUBLE_EQ(*profile->length, 3200.0 + 2200.0);
    EXPECT_DOUBLE_EQ(*profile->pricing.lengthPrice, 0.03);
    EXPECT_EQ(profile->quantity, 1);
    EXPECT_EQ(quote.items[3]->name, "Tap hole");
    EXPECT_EQ(quote.items[3]->quantity, 2);
    EXPECT_TRUE(quote.items[3]->sourceFiles.empty());
    EXPECT_EQ(quote.items[4]->quantity, 1); // -1 in the drawing

    // The same file again doubles areas, lengths and counts but names the path once; the
    // custom item of quantity -1 stays as it was.
    const QuoteData first = quote;
    ASSERT_TRUE(loadsQuietly(quote, QStringLiteral("C:\\jobs\\Kitchen.tqnsketch"), bytes));
    ASSERT_EQ(quote.items.size(), 5u);
    EXPECT_DOUBLE_EQ(*find(quote, QuoteItem::Material)->areaData->shapeBBoxArea, 1'800'000.0);
    EXPECT_EQ(find(quote, QuoteItem::Material)->sourceFiles.size(), 1u);
    EXPECT_EQ(find(quote, QuoteItem::Cutout)->quantity, 2);
    EXPECT_DOUBLE_EQ(*find(quote, QuoteItem::Profile)->length, 2 * 5400.0);
    EXPECT_EQ(quote.items[3]->quantity, 4);
    EXPECT_EQ(quote.items[4]->quantity, 1);
    // The earlier snapshot is untouched.
    EXPECT_EQ(find(first, QuoteItem::Cutout)->quantity, 1);
    QuoteModule::QuoteSettings().remove(QString());
}

TEST(QuoteLoad, CutoutSharedByTwoPiecesCountsOnce)
{
    const Library lib;
    const Tqn::CutoutPtr shared = lib.sink();
    const Tqn::SketchPtr left = lib.piece(1000, 600, shared);
    const Tqn::SketchPtr right = lib.piece(1000, 600, shared);
    const Tqn::SketchPtr other = lib.piece(1000, 600, lib.sink());
    QuoteData quote;
    QuoteModule::addSketchItems(quote, { left.get(), right.get(), other.get() }, QStringLiteral("a.tqnsketch"));
    // The shared record once, and a second record of the same library cutout: 2 on one item.
    ASSERT_NE(find(quote, QuoteItem::Cutout), nullptr);
    EXPECT_EQ(find(quote, QuoteItem::Cutout)->quantity, 2);
    EXPECT_DOUBLE_EQ(*find(quote, QuoteItem::Material)->areaData->shapeBBoxArea, 3 * 600'000.0);
    // Another file (another call) counts the shared record again.
    QuoteModule::addSketchItems(quote, { left.get() }, QStringLiteral("b.tqnsketch"));
    EXPECT_EQ(find(quote, QuoteItem::Cutout)->quantity, 3);
    EXPECT_EQ(find(quote, QuoteItem::Cutout)->sourceFiles, (std::vector<std::string> { "a.tqnsketch", "b.tqnsketch" }));
}

TEST(QuoteLoad, NestingSlabsAndTheAreasOnThem)
{
    QuoteModule::QuoteSettings().setLastUsedArea(QuoteItem::InventorySlab, QuoteItem::EntireSlab);
    const Library lib;
    Tqn::Nesting n;
    auto slab = [](Tqn::LibraryId id, Tqn::LibraryId material, double w, double h) {
        Tqn::Slab s;
        s.id = id;
        s.materialId = material;
        s.name = "slab " + std::to_string(id.item);
        s.contour = Tqn::SlabContour(rectangle(0, 0, w, h));
        s.workingArea = Tqn::SlabContour(rectangle(10, 10, w - 10, h - 10));
        return s;
    };
    Tqn::Slab inventory = slab(idOf(7, 70), idOf(8, 80), 3000, 1500);
    inventory.properties = { number(Tqn::SlabField::kArea, 4'000'000.0), number(Tqn::SlabField::kSlabPrice, 300.0),
        number(Tqn::SlabField::kAreaPrice, 0.0001) };
    n.addSlab(inventory);
    n.addSlab(slab(idOf(7, 0), idOf(8, 81), 2000, 1000));
    n.addSlab(slab(idOf(9, 0), idOf(8, 81), 1000, 1000));
    Tqn::Slab second = slab(idOf(7, 71), idOf(8, 80), 3000, 1500);
    n.addSlab(second);
    const auto file = std::make_shared<const Tqn::NestingInputFile>(Tqn::NestingInputFile { "k.tqnsketch" });
    const Tqn::CuttingOperationPtr op = [] {
        auto o = std::make_shared<Tqn::CuttingOperation>();
        o->tool = Tqn::CuttingTool::mill(3);
        o->name = "mill";
        return Tqn::CuttingOperationPtr(o);
    }();
    // The sink of the first and last piece stands 100 over the piece's back edge, as an
    // apron-front sink does over the front: 300 x 100 of its 300 x 200 lies on the stone.
    const auto overhanging = [&] {
        auto c = std::make_shared<Tqn::Cutout>(*lib.sink());
        c->contours = std::make_shared<Tqn::CutoutContours>();
        c->contours->push_back(Tqn::SketchContour(
            "sink", rectangle(50, 100, 350, 300), std::make_shared<Tqn::SketchContour::DisplayInfo>()));
        return Tqn::CutoutPtr(c);
    };
    for (int i = 0; i < 4; ++i) {
        const Tqn::SketchPtr sketch = lib.piece(400, 200, i == 0 || i == 3 ? overhanging() : nullptr);
        n.addItem(file, std::make_shared<const Tqn::NestingItemShape>("piece", *sketch),
            std::make_shared<const Tqn::NestingCuttingArea>(*sketch, 0.0, op, Tqn::OperationLookup()));
    }
    // Two pieces on the inventory slab, one on the first material slab.
    n.setItemTransformation(0, Tqn::Transformation2D::translation({ 100, 100 }));
    n.setItemTransformation(1, Tqn::Transformation2D::translation({ 1000, 500 }));
    const Tqn::BoundingBox2D second0 = n.slabs[1]->boundingBox(true);
    n.setItemTransformation(2, Tqn::Transformation2D::translation({ second0.xmin + 200, 300 }));
    ASSERT_EQ(n.items[0]->slabIndex, 0);
    ASSERT_EQ(n.items[1]->slabIndex, 0);
    ASSERT_EQ(n.items[2]->slabIndex, 1);
    // Off every slab: no area anywhere, its cutout and profile still sold.
    n.setItemTransformation(3, Tqn::Transformation2D::translation({ 0, -5000 }));
    ASSERT_EQ(n.items[3]->slabIndex, -1);
    Tqn::CustomItem sealing;
    sealing.id = idOf(4, 41);
    sealing.name = "Sealing";
    sealing.quantity = 3;
    const auto bytes = NestingModule::writeNestingFile(n, {}, {}, { sealing });
    ASSERT_TRUE(bytes.ok()) << bytes.failure().message.toStdString();

    QuoteData quote;
    const Tqn::Result<QStringList> loaded = QuoteData::load(quote, QStringLiteral("/jobs/Kitchen.DVNX"), *bytes);
    ASSERT_TRUE(loaded.ok()) << loaded.message().toStdString();
    // The piece off every slab is named: its stone is in no slab sold.
    EXPECT_EQ(*loaded,
        QStringList { QStringLiteral("The piece 'piece' in '%1' lies on no slab; its stone is not priced.")
                          .arg(Workshop::toNativePath(QStringLiteral("/jobs/Kitchen.DVNX"))) });
    // Cutout, profile, then the slabs in order, then the custom item; no material item.
    ASSERT_EQ(quote.items.size(), 6u);
    EXPECT_EQ(find(quote, QuoteItem::Material), nullptr);
    EXPECT_EQ(find(quote, QuoteItem::Cutout)->quantity, 2);
    EXPECT_DOUBLE_EQ(*find(quote, QuoteItem::Profile)->length, 4 * 1200.0);
    const QuoteItem& first = *quote.items[2];
    EXPECT_EQ(first.source, QuoteItem::InventorySlab);
    EXPECT_EQ(first.id, inventory.id);
    EXPECT_EQ(first.quantity, 1);
    EXPECT_EQ(first.areaData->type, QuoteItem::EntireSlab);
    EXPECT_DOUBLE_EQ(*first.areaData->slabArea, 4'000'000.0); // the property, not the contour
    // The shape's box holds its cutout: 400 x 300 for the first piece.
    EXPECT_DOUBLE_EQ(*first.areaData->shapeBBoxArea, 120'000.0 + 80'000.0);
    // The first piece's stone less the part of its sink on it, and the second whole.
    EXPECT_DOUBLE_EQ(std::abs(*first.areaData->shapeArea), 80'000.0 - 30'000.0 + 80'000.0);
    EXPECT_DOUBLE_EQ(*first.pricing.unitPrice, 300.0);
    EXPECT_DOUBLE_EQ(first.total(), 300.0);
    const QuoteItem& merged = *quote.items[3];
    EXPECT_EQ(merged.source, QuoteItem::MaterialSlab);
    EXPECT_EQ(merged.id, idOf(8, 81));
    EXPECT_EQ(merged.quantity, 2);
    EXPECT_DOUBLE_EQ(*merged.areaData->slabArea, 2'000'000.0); // the first slab's contour
    EXPECT_DOUBLE_EQ(*merged.areaData->shapeBBoxArea, 80'000.0);
    EXPECT_EQ(merged.sourceFiles, std::vector<std::string> { "\\jobs\\Kitchen.DVNX" });
    EXPECT_EQ(quote.items[4]->source, QuoteItem::InventorySlab);
    EXPECT_EQ(quote.items[4]->id, second.id);
    EXPECT_DOUBLE_EQ(*quote.items[4]->areaData->shapeBBoxArea, 0.0);
    EXPECT_EQ(quote.items[5]->name, "Sealing");
    EXPECT_EQ(quote.items[5]->quantity, 3);
    QuoteModule::QuoteSettings().remove(QString());
}

TEST(QuoteLoad, MeasurementSketchesWithTheirMaterials)
{
    const Library lib;
    TqnSD::MsrDataModel model(u"SN-1", 1700000000, false);
    model.archiveSketches().add(lib.piece(1000, 500, lib.sink()), "Top");
    model.archiveSketches().add(lib.piece(200, 500, nullptr), "Splash");
    const auto bytes = TqnSD::storeMsrDataModelToBytes(model);
    ASSERT_TRUE(bytes.ok()) << bytes.failure().message.toStdString();
    QuoteData quote;
    ASSERT_TRUE(loadsQuietly(quote, QStringLiteral("/m/Kitchen.tqn8"), *bytes));
    const QuoteItem* material = find(quote, QuoteItem::Material);
    ASSERT_NE(material, nullptr);
    EXPECT_DOUBLE_EQ(*material->areaData->shapeBBoxArea, 600'000.0);
    EXPECT_EQ(material->areaData->type, QuoteItem::ShapeArea); // the default method
    EXPECT_EQ(find(quote, QuoteItem::Cutout)->quantity, 1);
    EXPECT_DOUBLE_EQ(*find(quote, QuoteItem::Profile)->length, 3000.0 + 1400.0);
}

// Priced area whichever way the contours run: an L-shaped top with one rounded corner (radius
// 100) and a 500 x 400 sink hole, as a templater may walk either of them round.
enum class PieceFile { Drawing, Nesting, Measurement };

struct DirectionRow {
    bool outerClockwise;
    bool holeClockwise;
    PieceFile file;
};

std::string directionRowName(const DirectionRow& row)
{
    const char* files[] = { "Drawing", "Nesting", "Measurement" };
    return std::string(row.outerClockwise ? "ClockwiseOuter" : "CounterClockwiseOuter")
        + (row.holeClockwise ? "ClockwiseHole" : "CounterClockwiseHole") + "From" + files[static_cast<int>(row.file)];
}

void PrintTo(const DirectionRow& row, std::ostream* os)
{
    *os << directionRowName(row);
}

std::vector<DirectionRow> directionRows()
{
    std::vector<DirectionRow> rows;
    for (const PieceFile file : { PieceFile::Drawing, PieceFile::Nesting, PieceFile::Measurement })
        for (const bool outer : { false, true })
            for (const bool hole : { false, true })
                rows.push_back({ outer, hole, file });
    return rows;
}

Tqn::CompositeCurve2D lShapedTop()
{
    using Tqn::VariantCurve2D;
    Tqn::CompositeCurve2D c;
    c.append(VariantCurve2D::line({ 0, 0 }, { 1500, 0 }));
    c.append(VariantCurve2D::line({ 1500, 0 }, { 1500, 500 }));
    c.append(VariantCurve2D::arc({ 1500, 500 }, { 1400, 500 }, std::numbers::pi / 2));
    c.append(VariantCurve2D::line({ 1400, 600 }, { 600, 600 }));
    c.append(VariantCurve2D::line({ 600, 600 }, { 600, 1400 }));
    c.append(VariantCurve2D::line({ 600, 1400 }, { 0, 1400 }));
    c.append(VariantCurve2D::line({ 0, 1400 }, { 0, 0 }));
    return c;
}

class QuoteLoadDirections : public testing::TestWithParam<DirectionRow> {
protected:
    void TearDown() override { QuoteModule::QuoteSettings().remove(QString()); }
};

TEST_P(QuoteLoadDirections, OutlineCountsPositiveAndHolesNegativeWhicheverWayTheyRun)
{
    const DirectionRow& row = GetParam();
    constexpr double kAreaPrice = 0.00002;
    constexpr double kSlabAreaPrice = 0.0001;
    const double area = 1500.0 * 600 + 600.0 * 800 - 100.0 * 100 * (1 - std::numbers::pi / 4) - 500.0 * 400;
    const Library lib;
    lib.material->properties = { number(101, 5.0), number(102, kAreaPrice) };
    const Tqn::CompositeCurve2D outer = row.outerClockwise ? lShapedTop().reversed() : lShapedTop();
    const Tqn::CompositeCurve2D hole
        = row.holeClockwise ? rectangle(800, 100, 1300, 500).reversed() : rectangle(800, 100, 1300, 500);
    // The rows hold what they say.
    ASSERT_EQ(outer.signedArea() < 0.0, row.outerClockwise);
    ASSERT_EQ(hole.signedArea() < 0.0, row.holeClockwise);
    auto top = std::make_shared<Tqn::Sketch>();
    top->addContour("outline", outer);
    top->addContour("sink", hole);
    top->material = lib.material;

    QByteArray bytes;
    QString path;
    switch (row.file) {
    case PieceFile::Drawing: {
        DrawingModule::DrawingData d;
        d.addProductionPiece(top, "Top", -1);
        bytes = DrawingModule::writeDrawingDocument(d, {});
        path = QStringLiteral("Kitchen.tqnsketch");
        break;
    }
    case PieceFile::Measurement: {
        TqnSD::MsrDataModel model(u"SN-1", 1700000000, false);
        model.archiveSketches().add(top, "Top");
        const auto stored = TqnSD::storeMsrDataModelToBytes(model);
        ASSERT_TRUE(stored.ok()) << stored.failure().message.toStdString();
        bytes = *stored;
        path = QStringLiteral("Kitchen.tqn8");
        break;
    }
    case PieceFile::Nesting: {
        Tqn::Nesting n;
        Tqn::Slab slab;
        slab.id = idOf(7, 0);
        slab.materialId = lib.material->id;
        slab.name = "Granite slab";
        slab.contour = Tqn::SlabContour(rectangle(0, 0, 3000, 1500));
        slab.workingArea = Tqn::SlabContour(rectangle(10, 10, 2990, 1490));
        slab.properties = { number(Tqn::SlabField::kAreaPrice, kSlabAreaPrice) };
        n.addSlab(slab);
        auto op = std::make_shared<Tqn::CuttingOperation>();
        op->tool = Tqn::CuttingTool::mill(3);
        n.addItem(std::make_shared<const Tqn::NestingInputFile>(Tqn::NestingInputFile { "Kitchen.tqnsketch" }),
            std::make_shared<const Tqn::NestingItemShape>("Top", *top),
            std::make_shared<const Tqn::NestingCuttingArea>(*top, 0.0, op, Tqn::OperationLookup()));
        n.setItemTransformation(0, Tqn::Transformation2D::translation({ 100, 50 }));
        ASSERT_EQ(n.items[0]->slabIndex, 0);
        const auto stored = NestingModule::writeNestingFile(n, {}, {}, {});
        ASSERT_TRUE(stored.ok()) << stored.failure().message.toStdString();
        bytes = *stored;
        path = QStringLiteral("Kitchen.dvnx");
        break;
    }
    }
    ASSERT_FALSE(bytes.isEmpty());

    QuoteData quote;
    ASSERT_TRUE(loadsQuietly(quote, path, bytes));
    ASSERT_EQ(quote.items.size(), 1u);
    const QuoteItem& item = *quote.items[0];
    const bool slab = row.file == PieceFile::Nesting;
    EXPECT_EQ(item.source, slab ? QuoteItem::MaterialSlab : QuoteItem::Material);
    ASSERT_TRUE(item.areaData);
    EXPECT_EQ(item.areaData->type, QuoteItem::ShapeArea);
    EXPECT_NEAR(*item.areaData->shapeArea, area, 1e-6);
    EXPECT_NEAR(*item.areaData->shapeBBoxArea, 1500.0 * 1400.0, 1e-6);
    const double total = slab ? area * kSlabAreaPrice : area * kAreaPrice + 5.0;
    EXPECT_NEAR(item.total(), total, 1e-9);
    // As the table shows it: the area in square metres and the total with 21 % taxes, taken of
    // the row as it is printed, in cents.
    const double printedRow = std::round(total * 100.0) / 100.0;
    const double printedTax = std::round(printedRow * 21.0) / 100.0;
    const Tqn::ValueFormatterScope metric(Tqn::ValueFormatter(0, 0, "USD"));
    QuoteModule::QuoteTableModel model(&quote, QFont(), nullptr);
    ASSERT_EQ(model.rowCode(0), 0);
    EXPECT_EQ(
        model.data(model.index(0, QuoteModule::QuoteTableModel::AreaColumn)).toString(), QStringLiteral("1.1779"));
    const int last = model.rowCount() - 1;
    ASSERT_EQ(model.rowCode(last), QuoteModule::QuoteTableModel::kTotalRow);
    EXPECT_EQ(model.data(model.index(last, QuoteModule::QuoteTableModel::TotalColumn)).toString(),
        QString::number(printedRow + printedTax, 'f', 2));
}

INSTANTIATE_TEST_SUITE_P(Rows, QuoteLoadDirections, testing::ValuesIn(directionRows()),
    [](const testing::TestParamInfo<DirectionRow>& row) { return directionRowName(row.param); });

// A measured outline with a line drawn from its first corner, each a polyline of its own as the
// field program keeps them: the piece is priced by the outline's area, whether the field program
// captured it into the measurement (its capture converts the layers and joins what meets) or
// Draw made it from the imported measurement.
std::unique_ptr<TqnSD::MsrDataModel> outlineWithALineFromItsCorner()
{
    auto model = std::make_unique<TqnSD::MsrDataModel>(u"SN-1", 1700000000, false);
    auto* layer = new TqnSD::MsrLayer(u"Top");
    model->layers().insert(0, layer);
    const auto addPoly = [layer](const std::vector<Ulv::Vec3>& points) {
        auto* chain = new Ulv::Contour;
        for (size_t i = 0; i + 1 < points.size(); ++i)
            chain->append(std::make_unique<Ulv::Elem_Line>(points[i], points[i + 1]));
        chain->update();
        auto* poly = new TqnSD::MsrPoly;
        poly->setContour(chain);
        layer->append(poly);
    };
    addPoly({ { 0, 0, 0 }, { 1000, 0, 0 }, { 1000, 600, 0 }, { 0, 600, 0 }, { 0, 0, 0 } });
    addPoly({ { 0, 0, 0 }, { -300, -200, 0 } });
    return model;
}

void PrintTo(PieceFile file, std::ostream* os)
{
    *os << (file == PieceFile::Measurement ? "Measurement" : file == PieceFile::Drawing ? "Drawing" : "Nesting");
}

class MeasuredOutlineWithALine : public testing::TestWithParam<PieceFile> {
protected:
    void TearDown() override { QuoteModule::QuoteSettings().remove(QString()); }
};

TEST_P(MeasuredOutlineWithALine, IsPricedByTheOutlinesArea)
{
    const Library lib;
    auto model = outlineWithALineFromItsCorner();
    QByteArray bytes;
    QString path;
    if (GetParam() == PieceFile::Measurement) {
        auto piece = std::make_shared<Tqn::Sketch>(Tqn::measurementToSketch(*model, Tqn::selectAllLayers(1), true, {}));
        (void)piece->mergeContours();
        piece->material = lib.material;
        model->archiveSketches().add(piece, "Top");
        const auto stored = TqnSD::storeMsrDataModelToBytes(*model);
        ASSERT_TRUE(stored.ok()) << stored.failure().message.toStdString();
        bytes = *stored;
        path = QStringLiteral("Kitchen.tqn8");
    }
    else {
        const auto stored = TqnSD::storeMsrDataModelToBytes(*model);
        ASSERT_TRUE(stored.ok()) << stored.failure().message.toStdString();
        DrawingModule::DrawingData d;
        std::vector<QString> shown;
        DrawingModule::FileImportHooks hooks;
        hooks.showError = [&shown](const QString& message) { shown.push_back(message); };
        ASSERT_TRUE(DrawingModule::importFileContents(hooks, d, QStringLiteral("Jobs/Kitchen/top.tqn8"), *stored));
        ASSERT_EQ(d.drawings.size(), 1u);
        auto piece = std::make_shared<Tqn::Sketch>(*d.drawings[0]->sketch);
        piece->material = lib.material;
        d.addProductionPiece(piece, "Top", 0);
        bytes = DrawingModule::writeDrawingDocument(d, {});
        path = QStringLiteral("Kitchen.tqnsketch");
    }
    QuoteData quote;
    const Tqn::Result<QStringList> loaded = QuoteData::load(quote, path, bytes);
    ASSERT_TRUE(loaded.ok()) << loaded.message().toStdString();
    EXPECT_EQ(*loaded, QStringList());
    const QuoteItem* material = find(quote, QuoteItem::Material);
    ASSERT_NE(material, nullptr);
    ASSERT_TRUE(material->areaData);
    EXPECT_NEAR(*material->areaData->shapeArea, 1000.0 * 600.0, 1e-6);
    EXPECT_NEAR(*material->areaData->shapeBBoxArea, 1300.0 * 800.0, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Rows, MeasuredOutlineWithALine, testing::Values(PieceFile::Measurement, PieceFile::Drawing),
    [](const testing::TestParamInfo<PieceFile>& row) {
        return std::string(row.param == PieceFile::Measurement ? "CapturedInTheMeasurement" : "MadeInDraw");
    });

// A piece made before the drawing's material was chosen has none of its own: the material the
// drawing shows prices it, at the piece's area; a piece's own material wins over the drawing's.
TEST(QuoteLoad, APieceWithoutAMaterialOfItsOwnIsPricedByItsDrawings)
{
    const Library lib;
    auto marble = std::make_shared<Tqn::Material>(*lib.material);
    marble->id = idOf(1, 11);
    marble->name = "Marble";
    DrawingModule::DrawingData d;
    // The drawing the two pieces are cut from, as they lie in it.
    auto worktop = std::make_shared<Tqn::Sketch>(*lib.piece(1000, 600, nullptr));
    worktop->contours.push_back(lib.piece(500, 600, nullptr)->contours[0]);
    worktop->material = nullptr;
    DrawingModule::DrawingData::Drawing drawing;
    drawing.name = "Kitchen";
    drawing.sketch = Tqn::CopyOnWrite<Tqn::Sketch>(worktop);
    d.addDrawing(DrawingModule::DrawingData::DrawingPtr(std::move(drawing)));
    const Tqn::SketchPtr bare = lib.piece(1000, 600, nullptr);
    bare->material = nullptr;
    d.addProductionPiece(bare, "Top", 0);
    d.addProductionPiece(lib.piece(500, 600, nullptr), "Island", 0);
    d.productionPieces.write().mutableSketch(1).material = marble;
    // The drawing's material, chosen after the pieces were made.
    d.drawings[0].write().sketch.write().material = lib.material;
    const QByteArray bytes = DrawingModule::writeDrawingDocument(d, {});
    ASSERT_FALSE(bytes.isEmpty());

    QuoteData quote;
    ASSERT_TRUE(loadsQuietly(quote, QStringLiteral("Kitchen.tqnsketch"), bytes));
    std::vector<const QuoteItem*> materials;
    for (const auto& item : quote.items) {
        if (item->source == QuoteItem::Material)
            materials.push_back(item.get());
    }
    ASSERT_EQ(materials.size(), 2u);
    EXPECT_EQ(materials[0]->id, lib.material->id);
    EXPECT_DOUBLE_EQ(*materials[0]->areaData->shapeArea, 600'000.0); // the piece's, not the drawing's
    EXPECT_EQ(materials[1]->id, marble->id);
    EXPECT_DOUBLE_EQ(*materials[1]->areaData->shapeArea, 300'000.0);
}

// A file that reads but calls for nothing says why, and leaves the quote as it was. The file is
// named as every other module names it: its path in single quotes, with the separators of the
// user's system.
struct NothingRow {
    const char* name;
    const char* path;
    std::function<QByteArray()> bytes;
    const char* text; // %1 the path as shown
};

void PrintTo(const NothingRow& row, std::ostream* os)
{
    *os << row.name;
}

class QuoteLoadNothing : public testing::TestWithParam<NothingRow> { };

TEST_P(QuoteLoadNothing, SaysWhyInsteadOfBlamingTheFile)
{
    QuoteData quote;
    quote.append(QuoteItem(QuoteItem::Cutout));
    const QuoteData before = quote;
    const QByteArray bytes = GetParam().bytes();
    ASSERT_FALSE(bytes.isEmpty());
    const QString path = QString::fromLatin1(GetParam().path);
    const Tqn::Result<QStringList> loaded = QuoteData::load(quote, path, bytes);
    ASSERT_FALSE(loaded.ok());
    EXPECT_EQ(loaded.message().toStdString(),
        QString::fromLatin1(GetParam().text).arg(Workshop::toNativePath(path)).toStdString());
    ASSERT_EQ(quote.items.size(), 1u);
    EXPECT_TRUE(quote.items[0].sameObject(before.items[0]));
}

QByteArray plainPieceDrawing(uint32_t flags)
{
    DrawingModule::DrawingData d;
    auto top = std::make_shared<Tqn::Sketch>();
    top->addContour("outline", rectangle(0, 0, 1000, 600));
    d.addProductionPiece(top, "Top", -1).flags = flags;
    return DrawingModule::writeDrawingDocument(d, {});
}

INSTANTIATE_TEST_SUITE_P(Rows, QuoteLoadNothing,
    testing::Values(
        NothingRow { "PieceWithoutMaterial", "Shop/Customer/top.tqnsketch",
            [] { return plainPieceDrawing(DrawingModule::kNewPieceFlags); }, "The pieces in '%1' have no material." },
        NothingRow { "NoPieceInUse", "Shop/Customer/top.tqnsketch/", [] { return plainPieceDrawing(3); },
            "The drawing '%1' has no production pieces in use." },
        NothingRow { "MeasuredSketchWithoutMaterial", "Shop/Customer/m.tqn8",
            [] {
                TqnSD::MsrDataModel model(u"SN-1", 1700000000, false);
                auto top = std::make_shared<Tqn::Sketch>();
                top->addContour("outline", rectangle(0, 0, 1000, 600));
                model.archiveSketches().add(top, "Top");
                return std::move(TqnSD::storeMsrDataModelToBytes(model)).valueOr({});
            },
            "The pieces in '%1' have no material." },
        NothingRow { "EmptyNesting", "n.dvnx",
            [] { return std::move(NestingModule::writeNestingFile(Tqn::Nesting(), {}, {}, {})).valueOr({}); },
            "'%1' holds nothing to quote." }),
    [](const testing::TestParamInfo<NothingRow>& row) { return std::string(row.param.name); });

TEST(QuoteLoad, FailuresLeaveTheQuote)
{
    QuoteData quote;
    quote.append(QuoteItem(QuoteItem::Cutout));
    const QuoteData before = quote;
    struct Case {
        const char* path;
        QByteArray bytes;
        const char* text; // %1 the path as shown
    };
    const Library lib;
    const QByteArray drawing = drawingFile(lib);
    const QByteArray measurement = [&lib] {
        TqnSD::MsrDataModel model(u"SN-1", 1700000000, false);
        model.archiveSketches().add(lib.piece(1000, 500, lib.sink()), "Top");
        return std::move(TqnSD::storeMsrDataModelToBytes(model)).valueOr({});
    }();
    const QByteArray nesting = std::move(NestingModule::writeNestingFile(Tqn::Nesting(), {}, {}, {})).valueOr({});
    ASSERT_FALSE(drawing.isEmpty() || measurement.isEmpty() || nesting.isEmpty());
    const Case cases[] = {
        { "C:/jobs/a.dxf", QByteArray("x"), "The file type is not supported." },
        // Cut short: the shop's line, and what the reader found goes to the log.
        { "Shop/Customer/cut.tqnsketch", drawing.left(drawing.size() / 2),
            "Cannot open file '%1'.\nThe file is damaged or incomplete." },
        { "cut.dvnx", nesting.left(nesting.size() / 2), "Cannot open file '%1'.\nThe file is damaged or incomplete." },
        { "cut.tqn8", measurement.left(measurement.size() / 2),
            "Cannot open file '%1'.\nThe file is damaged or incomplete." },
        // Bytes that do not inflate, or too few to be ours, are damaged too; a file of no bytes
        // (an interrupted copy) is empty.
        { "Shop/Customer/a.dvnx/", QByteArray("not a nesting"),
            "Cannot open file '%1'.\nThe file is damaged or incomplete." },
        { "a.tqnsketch", QByteArray(), "Cannot open file '%1'.\nThe file is empty (0 bytes)." },
        { "m.TQN8", QByteArray(), "Cannot open file '%1'.\nThe file is empty (0 bytes)." },
        { "empty.dvnx", QByteArray(), "Cannot open file '%1'.\nThe file is damaged or incomplete." },
        { "m.TQN8", QByteArray("garbage"), "Cannot open file '%1'.\nThe file is damaged or incomplete." },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const QString path = QString::fromLatin1(c.path);
        const Tqn::Result<QStringList> loaded = QuoteData::load(quote, path, c.bytes);
        ASSERT_FALSE(loaded.ok());
        const QString text = QString::fromLatin1(c.text);
        EXPECT_EQ(loaded.message().toStdString(),
            (text.contains(u'%') ? text.arg(Workshop::toNativePath(path)) : text).toStdString());
        ASSERT_EQ(quote.items.size(), 1u);
        EXPECT_TRUE(quote.items[0].sameObject(before.items[0]));
    }
}

// Drawings as Draw makes them: a drawing tab holds the outline (and what is put on it, a sink,
// a profile on its edges); Create piece copies the tab's contours and cutouts into a piece of
// that tab, without a material of its own; the tab's material, when one is chosen, is what the
// piece is priced by.
struct Tab {
    std::string name;
    Tqn::Sketch sketch;
    bool material = false;
};

QByteArray drawnFile(const Library& lib, const std::vector<Tab>& tabs,
    const std::function<void(DrawingModule::DrawingData&)>& afterPieces = {})
{
    DrawingModule::DrawingData d;
    for (const Tab& tab : tabs) {
        DrawingModule::DrawingData::Drawing drawing;
        drawing.name = tab.name;
        drawing.sketch = Tqn::CopyOnWrite<Tqn::Sketch>(std::make_shared<Tqn::Sketch>(tab.sketch));
        d.addDrawing(DrawingModule::DrawingData::DrawingPtr(std::move(drawing)));
    }
    for (size_t i = 0; i < tabs.size(); ++i) {
        auto piece = std::make_shared<Tqn::Sketch>();
        piece->contours = tabs[i].sketch.contours;
        piece->cutouts = tabs[i].sketch.cutouts;
        d.addProductionPiece(piece, "Piece", static_cast<int>(i));
    }
    // The material chosen on the tab's Material tab after the piece was cut.
    for (size_t i = 0; i < tabs.size(); ++i) {
        if (tabs[i].material)
            d.drawings[i].write().sketch.write().material = lib.material;
    }
    if (afterPieces)
        afterPieces(d);
    return DrawingModule::writeDrawingDocument(d, {});
}

// An outline of w x h; with a profile on its edges when one is given.
Tqn::Sketch outline(double w, double h, const Tqn::ProfilePtr& profile = nullptr)
{
    Tqn::Sketch sketch;
    auto info = std::make_shared<Tqn::SketchContour::DisplayInfo>();
    info->profile = profile;
    sketch.contours.push_back(std::make_shared<Tqn::SketchContour>("outline", rectangle(0, 0, w, h), info));
    return sketch;
}

// A nesting of one inventory slab with a 1000 x 600 top on it and a 500 x 600 vanity with a
// sink beside every slab, as a piece is left when the slab it lay on was taken away.
QByteArray nestingWithAPieceOnNoSlab(const Library& lib)
{
    Tqn::Nesting n;
    Tqn::Slab slab;
    slab.id = idOf(7, 70);
    slab.materialId = idOf(8, 80);
    slab.name = "slab 70";
    slab.contour = Tqn::SlabContour(rectangle(0, 0, 3000, 1500));
    slab.workingArea = Tqn::SlabContour(rectangle(10, 10, 2990, 1490));
    slab.properties = { number(Tqn::SlabField::kAreaPrice, 0.0001) };
    n.addSlab(slab);
    const auto file = std::make_shared<const Tqn::NestingInputFile>(Tqn::NestingInputFile { "k.tqnsketch" });
    auto op = std::make_shared<Tqn::CuttingOperation>();
    op->tool = Tqn::CuttingTool::mill(3);
    const std::pair<const char*, Tqn::SketchPtr> pieces[]
        = { { "Top", lib.piece(1000, 600, nullptr) }, { "Vanity", lib.piece(500, 600, lib.sink()) } };
    for (const auto& [name, sketch] : pieces)
        n.addItem(file, std::make_shared<const Tqn::NestingItemShape>(name, *sketch),
            std::make_shared<const Tqn::NestingCuttingArea>(*sketch, 0.0, op, Tqn::OperationLookup()));
    n.setItemTransformation(0, Tqn::Transformation2D::translation({ 100, 100 }));
    n.setItemTransformation(1, Tqn::Transformation2D::translation({ 0, -5000 }));
    EXPECT_EQ(n.items[0]->slabIndex, 0);
    EXPECT_EQ(n.items[1]->slabIndex, -1);
    return std::move(NestingModule::writeNestingFile(n, {}, {}, {})).valueOr({});
}

// A nesting of one inventory slab at 100.00 a m² holding a 1000 x 600 top and a 1000 x 100
// splash whose outline was left open 2 mm beside its first corner (the closing press beside
// the corner), both placed on the slab.
QByteArray nestingWithAnOpenPiece(const Library& lib)
{
    Tqn::Nesting n;
    Tqn::Slab slab;
    slab.id = idOf(7, 71);
    slab.materialId = idOf(8, 80);
    slab.name = "slab 71";
    slab.contour = Tqn::SlabContour(rectangle(0, 0, 3000, 1500));
    slab.workingArea = Tqn::SlabContour(rectangle(10, 10, 2990, 1490));
    slab.properties = { number(Tqn::SlabField::kAreaPrice, 0.0001) };
    n.addSlab(slab);
    const auto file = std::make_shared<const Tqn::NestingInputFile>(Tqn::NestingInputFile { "k.tqnsketch" });
    auto op = std::make_shared<Tqn::CuttingOperation>();
    op->tool = Tqn::CuttingTool::mill(3);
    Tqn::Sketch splash;
    const std::vector<Tqn::Point2D> open { { 0, 0 }, { 1000, 0 }, { 1000, 100 }, { 0, 100 }, { 0, 2 } };
    splash.addContour("outline", Tqn::CompositeCurve2D::polyline(open, false));
    const std::pair<const char*, Tqn::Sketch> pieces[]
        = { { "Top", *lib.piece(1000, 600, nullptr) }, { "Splash", splash } };
    for (const auto& [name, sketch] : pieces)
        n.addItem(file, std::make_shared<const Tqn::NestingItemShape>(name, sketch),
            std::make_shared<const Tqn::NestingCuttingArea>(sketch, 0.0, op, Tqn::OperationLookup()));
    n.setItemTransformation(0, Tqn::Transformation2D::translation({ 100, 100 }));
    n.setItemTransformation(1, Tqn::Transformation2D::translation({ 100, 900 }));
    EXPECT_EQ(n.items[0]->slabIndex, 0);
    EXPECT_EQ(n.items[1]->slabIndex, 0);
    return std::move(NestingModule::writeNestingFile(n, {}, {}, {})).valueOr({});
}

// A measurement whose captured top, with its material, is a chain left open at its last corner
// (as the field program captured outlines before it closed them).
QByteArray measurementWithAnOpenOutline(const Library& lib)
{
    TqnSD::MsrDataModel model(u"SN-1", 1700000000, false);
    auto top = std::make_shared<Tqn::Sketch>();
    const std::vector<Tqn::Point2D> pts { { 0, 0 }, { 1000, 0 }, { 1000, 600 }, { 0, 600 }, { 0, 5 } };
    top->contours.push_back(std::make_shared<Tqn::SketchContour>(
        "outline", Tqn::CompositeCurve2D::polyline(pts, false), std::make_shared<Tqn::SketchContour::DisplayInfo>()));
    top->material = lib.material;
    model.archiveSketches().add(top, "Top");
    model.archiveSketches().add(lib.piece(500, 600, nullptr), "Island");
    return std::move(TqnSD::storeMsrDataModelToBytes(model)).valueOr({});
}

struct NoteRow {
    const char* name;
    const char* path;
    std::function<QByteArray(const Library&)> bytes;
    // The rows of the quote: each item's type text and name.
    std::vector<std::string> rows;
    std::vector<std::string> notes; // %1 the path as shown
};

void PrintTo(const NoteRow& row, std::ostream* os)
{
    *os << row.name;
}

class QuoteLoadNotes : public testing::TestWithParam<NoteRow> { };

// What the file calls for is added as before; what it holds and the quote leaves out, or takes
// otherwise than the file now shows, is said beside it, naming the piece.
TEST_P(QuoteLoadNotes, NameWhatIsNotPricedBesideTheItemsAdded)
{
    const Library lib;
    const QByteArray bytes = GetParam().bytes(lib);
    ASSERT_FALSE(bytes.isEmpty());
    const QString path = QString::fromLatin1(GetParam().path);
    QuoteData quote;
    const Tqn::Result<QStringList> loaded = QuoteData::load(quote, path, bytes);
    ASSERT_TRUE(loaded.ok()) << loaded.message().toStdString();
    std::vector<std::string> rows;
    for (const QuoteModule::QuoteItemHolder& item : quote.items)
        rows.push_back(item->typeDisplayText().toStdString() + " " + item->name);
    EXPECT_EQ(rows, GetParam().rows);
    std::vector<std::string> notes;
    for (const QString& note : *loaded)
        notes.push_back(note.toStdString());
    std::vector<std::string> expected;
    for (const std::string& note : GetParam().notes)
        expected.push_back(QString::fromStdString(note).arg(Workshop::toNativePath(path)).toStdString());
    EXPECT_EQ(notes, expected);
    // The quote keeps them, and the same file taken in again adds its items, not its notes.
    EXPECT_EQ(quote.notes, *loaded);
    QuoteData again = quote;
    ASSERT_TRUE(QuoteData::load(again, path, bytes).ok());
    EXPECT_EQ(again.notes, quote.notes);
}

INSTANTIATE_TEST_SUITE_P(Rows, QuoteLoadNotes,
    testing::Values(NoteRow { "PieceWithoutMaterialCarryingAProfile", "Shop/Customer/top.tqnsketch",
                        [](const Library& lib) {
                            return drawnFile(lib, { { "Kitchen", outline(1000, 600, lib.profile) } });
                        },
                        { "Profile Bullnose" }, { "The piece 'Piece' in '%1' has no material; it is not priced." } },
        NoteRow { "PieceWithoutMaterialCarryingASink", "Shop/Customer/top.tqnsketch",
            [](const Library& lib) {
                Tqn::Sketch top = outline(1000, 600);
                top.cutouts.push_back(lib.sink());
                return drawnFile(lib, { { "Kitchen", top } });
            },
            { "Cutout Sink" }, { "The piece 'Piece' in '%1' has no material; it is not priced." } },
        NoteRow { "OneTabWithAMaterialOneWithout", "Shop/Customer/top.tqnsketch",
            [](const Library& lib) {
                return drawnFile(lib, { { "Kitchen", outline(1000, 600), true }, { "Island", outline(500, 600) } });
            },
            { "Material Granite" }, { "The piece 'Piece 2' in '%1' has no material; it is not priced." } },
        NoteRow { "MeasuredSketchWithoutMaterialBesideOneWithIt", "Shop/Customer/m.tqn8",
            [](const Library& lib) {
                TqnSD::MsrDataModel model(u"SN-1", 1700000000, false);
                model.archiveSketches().add(lib.piece(1000, 500, nullptr), "Top");
                auto splash = std::make_shared<Tqn::Sketch>(outline(200, 500));
                model.archiveSketches().add(splash, "Splash");
                return std::move(TqnSD::storeMsrDataModelToBytes(model)).valueOr({});
            },
            { "Material Granite", "Profile Bullnose" },
            { "The piece 'Splash' in '%1' has no material; it is not priced." } },
        // A profile put on the tab's edges after the piece was cut is not on the piece: Draw
        // warns on the piece, and the quote says it prices the piece as it was made.
        NoteRow { "ProfileAddedToTheDrawingAfterThePieceWasMade", "Shop/Customer/top.tqnsketch",
            [](const Library& lib) {
                return drawnFile(
                    lib, { { "Kitchen", outline(1000, 600), true } }, [&lib](DrawingModule::DrawingData& d) {
                        d.drawings[0].write().sketch = Tqn::CopyOnWrite<Tqn::Sketch>(
                            std::make_shared<Tqn::Sketch>(outline(1000, 600, lib.profile)));
                        d.drawings[0].write().sketch.write().material = lib.material;
                    });
            },
            { "Material Granite" },
            { "The drawing 'Kitchen' in '%1' was changed after the piece 'Piece' was made; the piece is priced as it "
              "was made." } },
        // Its sink and edges are sold; its stone lies on no slab that the quote sells.
        NoteRow { "NestingPieceOnNoSlab", "Shop/Customer/kitchen.dvnx", nestingWithAPieceOnNoSlab,
            { "Profile Bullnose", "Cutout Sink", "Slab slab 70" },
            { "The piece 'Vanity' in '%1' lies on no slab; its stone is not priced." } },
        // Its slab is sold by the area of the closed top alone, and the open splash is named in
        // the words Draw's quote and Create piece use. Before, it added nothing without a word.
        NoteRow { "NestingPieceWithoutAClosedOutline", "Shop/Customer/kitchen.dvnx", nestingWithAnOpenPiece,
            { "Profile Bullnose", "Slab slab 71" },
            { "The piece 'Splash' in '%1' has no closed outline; its stone is not priced." } },
        // A material chosen and a custom item, but no piece switched to Use: the custom item
        // comes in, and the drawing's stone is said to stay out.
        NoteRow { "DrawingWithAMaterialAndACustomItemButNoUsedPiece", "Shop/Customer/top.tqnsketch",
            [](const Library& lib) {
                return drawnFile(lib, { { "Kitchen", outline(1000, 600), true } }, [](DrawingModule::DrawingData& d) {
                    d.productionPieces.write().elements[0].flags = 3;
                    Tqn::CustomItem delivery;
                    delivery.id = idOf(4, 41);
                    delivery.name = "Delivery";
                    d.customItems.write().push_back(DrawingModule::DrawingData::CustomItemPtr(delivery));
                });
            },
            { " Delivery" }, { "The drawing '%1' has no production pieces in use." } },
        // Its material row is made, but with no area for the open top: the island alone is
        // priced, and the top is named.
        NoteRow { "MeasurementWithAnOpenCapturedOutline", "Shop/Customer/m.tqn8", measurementWithAnOpenOutline,
            { "Material Granite", "Profile Bullnose" },
            { "The piece 'Top' in '%1' has no closed outline; its stone is not priced." } },
        NoteRow { "PiecesAsTheirDrawingsStand", "Shop/Customer/top.tqnsketch",
            [](const Library& lib) {
                return drawnFile(lib,
                    { { "Kitchen", outline(1000, 600, lib.profile), true }, { "Island", outline(500, 600), true } });
            },
            { "Material Granite", "Profile Bullnose" }, {} }),
    [](const testing::TestParamInfo<NoteRow>& row) { return std::string(row.param.name); });

// The quote from Nest of a nesting with an open piece on its slab: the slab is priced by the
// top's 0.6 m² alone at 100.00 a m², 60.00, and the open piece's bounding box still counts
// where the box is the area chosen.
TEST(QuoteLoad, ANestedPieceWithoutAClosedOutlineAddsNoStoneAndIsNamed)
{
    const Library lib;
    QuoteData quote;
    const Tqn::Result<QStringList> loaded
        = QuoteData::load(quote, QStringLiteral("Jobs/kitchen/kitchen.dvnx"), nestingWithAnOpenPiece(lib));
    ASSERT_TRUE(loaded.ok()) << loaded.message().toStdString();
    EXPECT_EQ(*loaded,
        QStringList { QStringLiteral("The piece 'Splash' in '%1' has no closed outline; its stone is not priced.")
                          .arg(Workshop::toNativePath(QStringLiteral("Jobs/kitchen/kitchen.dvnx"))) });
    const QuoteItem* slab = find(quote, QuoteItem::InventorySlab);
    ASSERT_NE(slab, nullptr);
    ASSERT_TRUE(slab->areaData);
    EXPECT_NEAR(*slab->areaData->shapeArea, 1000.0 * 600, 1e-6);
    EXPECT_NEAR(*slab->areaData->shapeBBoxArea, 1000.0 * 600 + 1000.0 * 100, 1e-6);
    EXPECT_NEAR(slab->shownTotal(1.0), 60.00, 1e-9);
}

// ---- a drawing taken in again

// A drawing of one used piece w x 600 with the profile on every edge, the sink when asked, and
// a custom item of quantity 1.
QByteArray topDrawing(const Library& lib, double w, bool withSink, int32_t fittingId)
{
    DrawingModule::DrawingData d;
    d.addProductionPiece(lib.piece(w, 600, withSink ? lib.sink() : nullptr), "Top", -1);
    Tqn::CustomItem fitting;
    fitting.id = idOf(4, fittingId);
    fitting.name = "Fitting " + std::to_string(fittingId);
    fitting.quantity = 1;
    fitting.properties = { number(101, 100.0) };
    d.customItems.write().push_back(DrawingModule::DrawingData::CustomItemPtr(fitting));
    const QByteArray bytes = DrawingModule::writeDrawingDocument(d, {});
    EXPECT_FALSE(bytes.isEmpty());
    return bytes;
}

const QString kLeft = QStringLiteral("Jobs/kitchen/left.tqnsketch");
const QString kRight = QStringLiteral("Jobs/kitchen/right.tqnsketch");

// A quote of two drawings that share the material and the profile, with a row typed in.
QuoteData twoDrawingQuote(const Library& lib)
{
    QuoteData quote;
    QuoteItem typed(QuoteItem::User);
    typed.name = "Templating";
    typed.pricing.unitPrice = 90.0;
    quote.append(typed);
    EXPECT_TRUE(loadsQuietly(quote, kLeft, topDrawing(lib, 2000, true, 41)));
    EXPECT_TRUE(loadsQuietly(quote, kRight, topDrawing(lib, 1000, false, 42)));
    return quote;
}

double sumOfTotals(const QuoteData& quote)
{
    double sum = 0.0;
    for (const auto& item : quote.items)
        sum += item->total();
    return sum;
}

std::vector<std::string> rowNames(const QuoteData& quote)
{
    std::vector<std::string> names;
    for (const auto& item : quote.items)
        names.push_back(item->name);
    return names;
}

// What the box after a re-take says of a row the drawing no longer calls for.
QString takenOut(const char* row, const QString& path = kLeft)
{
    return QStringLiteral("'%2' no longer calls for the row '%1': it is taken out of the quotation.")
        .arg(QString::fromLatin1(row), Workshop::toNativePath(path));
}

// One top stretched in Draw and its drawing taken in again with "replace": exactly its stone,
// edges, sink and fitting are replaced; the other drawing's share of the rows both use and the
// row typed in stay as they were, and the quote prices what a quote made anew of the two
// drawings as they are now prices. Before, its stone and edges were added on top of the old.
TEST(QuoteReplace, ADrawingTakenInAgainReplacesExactlyWhatItBrought)
{
    const Library lib;
    QuoteData quote = twoDrawingQuote(lib);
    ASSERT_TRUE(quote.holdsFile(kLeft));
    ASSERT_TRUE(quote.holdsFile(QStringLiteral("Jobs\\kitchen\\right.tqnsketch")));
    EXPECT_FALSE(quote.holdsFile(QStringLiteral("Jobs/kitchen/other.tqnsketch")));
    const std::vector<std::string> order = rowNames(quote);
    const QuoteData before = quote;

    // The left top 2500 long now, its sink taken out.
    const QByteArray changed = topDrawing(lib, 2500, false, 41);
    const Tqn::Result<QStringList> replaced = QuoteData::replace(quote, kLeft, changed);
    ASSERT_TRUE(replaced) << replaced.message().toStdString();
    // The sink's row goes, and is named as it goes; the quote keeps no note of it.
    EXPECT_EQ(*replaced, QStringList { takenOut("Sink") });
    EXPECT_TRUE(quote.notes.isEmpty()) << quote.notes.join(u'|').toStdString();

    // The same as a quote made anew: the typed row, then the drawings as they are now.
    QuoteData anew;
    anew.append(*before.items[0]);
    ASSERT_TRUE(loadsQuietly(anew, kLeft, changed));
    ASSERT_TRUE(loadsQuietly(anew, kRight, topDrawing(lib, 1000, false, 42)));
    const QuoteItem* material = find(quote, QuoteItem::Material);
    ASSERT_NE(material, nullptr);
    EXPECT_NEAR(*material->areaData->shapeArea, 2500.0 * 600 + 1000.0 * 600, 1e-6);
    EXPECT_NEAR(*material->areaData->shapeBBoxArea, 2500.0 * 600 + 1000.0 * 600, 1e-6);
    const QuoteItem* profile = find(quote, QuoteItem::Profile);
    ASSERT_NE(profile, nullptr);
    EXPECT_NEAR(*profile->length, 2 * (2500.0 + 600) + 2 * (1000.0 + 600), 1e-6);
    EXPECT_EQ(find(quote, QuoteItem::Cutout), nullptr) << "the sink only the left top had";
    EXPECT_NEAR(sumOfTotals(quote), sumOfTotals(anew), 1e-9);
    // The rows keep their places; only the sink's is gone, and each fitting is there once.
    std::vector<std::string> expected = order;
    std::erase(expected, "Sink");
    EXPECT_EQ(rowNames(quote), expected);
    for (const auto& item : quote.items) {
        if (item->source == QuoteItem::User) {
            EXPECT_EQ(item->quantity, 1) << item->name;
        }
    }
    EXPECT_TRUE(quote.items[0].sameObject(before.items[0]));
    // The right drawing's share is as it was.
    ASSERT_NE(profile->shareOf("Jobs\\kitchen\\right.tqnsketch"), nullptr);
    EXPECT_NEAR(profile->shareOf("Jobs\\kitchen\\right.tqnsketch")->length, 3200.0, 1e-9);
    EXPECT_NEAR(profile->shareOf("Jobs\\kitchen\\left.tqnsketch")->length, 6200.0, 1e-9);

    // Taken in again unchanged, it changes nothing.
    const QuoteData once = quote;
    ASSERT_TRUE(QuoteData::replace(quote, kLeft, changed));
    EXPECT_EQ(rowNames(quote), rowNames(once));
    EXPECT_NEAR(sumOfTotals(quote), sumOfTotals(once), 1e-9);
    EXPECT_NEAR(*find(quote, QuoteItem::Profile)->length, *find(once, QuoteItem::Profile)->length, 1e-9);
}

// Taken in with "add" instead, the drawing is added once more, as before the question.
TEST(QuoteReplace, AddedOnceMoreWhenNotReplaced)
{
    const Library lib;
    QuoteData quote = twoDrawingQuote(lib);
    const double before = *find(quote, QuoteItem::Profile)->length;
    ASSERT_TRUE(loadsQuietly(quote, kLeft, topDrawing(lib, 2500, true, 41)));
    EXPECT_NEAR(*find(quote, QuoteItem::Profile)->length, before + 6200.0, 1e-6);
    EXPECT_EQ(find(quote, QuoteItem::Cutout)->quantity, 2);
}

// A quote taken in before each file's share was kept: a row the drawing alone called for is
// replaced whole; a row it shares with the other drawing cannot be split, stays as it was and
// is named.
TEST(QuoteReplace, RowsOfAnOlderQuoteThatCannotBeSplitAreNamed)
{
    const Library lib;
    QuoteData quote = twoDrawingQuote(lib);
    for (size_t i = 0; i < quote.items.size(); ++i)
        quote.items[i].write().shares.clear();
    const QuoteData before = quote;
    const Tqn::Result<QStringList> replaced = QuoteData::replace(quote, kLeft, topDrawing(lib, 2500, true, 41));
    ASSERT_TRUE(replaced) << replaced.message().toStdString();
    const QString shown = Workshop::toNativePath(kLeft);
    const QStringList expected {
        QStringLiteral("The row 'Granite' holds what '%1' and other files called for; it is left as it was: check it "
                       "by hand.")
            .arg(shown),
        QStringLiteral("The row 'Bullnose' holds what '%1' and other files called for; it is left as it was: check it "
                       "by hand.")
            .arg(shown),
        QStringLiteral("The row 'Fitting 41' holds what '%1' and other files called for; it is left as it was: check "
                       "it by hand.")
            .arg(shown),
    };
    EXPECT_EQ(*replaced, expected);
    EXPECT_EQ(quote.notes, expected);
    EXPECT_NEAR(*find(quote, QuoteItem::Profile)->length, *find(before, QuoteItem::Profile)->length, 1e-9);
    EXPECT_EQ(find(quote, QuoteItem::Cutout)->quantity, 1);
}

// The notes of a drawing are said anew when it is taken in again: what it no longer holds is
// not said any more.
TEST(QuoteReplace, TheDrawingsNotesAreSaidAnew)
{
    const Library lib;
    DrawingModule::DrawingData d;
    auto bare = lib.piece(800, 600, nullptr);
    bare->material.reset();
    d.addProductionPiece(bare, "Vanity", -1);
    d.addProductionPiece(lib.piece(1000, 600, nullptr), "Top", -1);
    QuoteData quote;
    const Tqn::Result<QStringList> first = QuoteData::load(quote, kLeft, DrawingModule::writeDrawingDocument(d, {}));
    ASSERT_TRUE(first);
    ASSERT_EQ(quote.notes.size(), 1);
    EXPECT_TRUE(quote.notes[0].contains(QStringLiteral("'Vanity'")));
    quote.notes << QStringLiteral("A note of another file");
    const Tqn::Result<QStringList> again = QuoteData::replace(quote, kLeft, topDrawing(lib, 1000, false, 41));
    ASSERT_TRUE(again);
    EXPECT_EQ(quote.notes, QStringList { QStringLiteral("A note of another file") });
}

// ---- a quote taken in before each file's share was kept

// A drawing of used tops w x 600, each with a sink and the profile all round, in the material,
// and a fitting of the id.
QByteArray sinkDrawing(const Library& lib, const std::shared_ptr<Tqn::Material>& material,
    const std::vector<double>& widths, int32_t fittingId)
{
    DrawingModule::DrawingData d;
    for (const double w : widths) {
        Tqn::SketchPtr top = lib.piece(w, 600, lib.sink());
        top->material = material;
        d.addProductionPiece(top, "Top", -1);
    }
    Tqn::CustomItem fitting;
    fitting.id = idOf(4, fittingId);
    fitting.name = "Fitting " + std::to_string(fittingId);
    fitting.quantity = 1;
    fitting.properties = { number(101, 100.0) };
    d.customItems.write().push_back(DrawingModule::DrawingData::CustomItemPtr(fitting));
    const QByteArray bytes = DrawingModule::writeDrawingDocument(d, {});
    EXPECT_FALSE(bytes.isEmpty());
    return bytes;
}

struct OlderQuote {
    Library lib;
    std::shared_ptr<Tqn::Material> marble = std::make_shared<Tqn::Material>(*lib.material);
    // The left drawing: two granite tops, each with a sink; the right one: a marble top with
    // a sink. The granite is the left drawing's alone, the sinks are both drawings'.
    QByteArray left;
    QByteArray right;

    OlderQuote()
    {
        marble->id = idOf(1, 11);
        marble->name = "Marble";
        left = sinkDrawing(lib, lib.material, { 2000, 1000 }, 41);
        right = sinkDrawing(lib, marble, { 1500 }, 42);
    }

    // The two drawings taken in before shares were kept: the rows hold only their paths.
    QuoteData quote() const
    {
        QuoteData quote;
        EXPECT_TRUE(loadsQuietly(quote, kLeft, left));
        EXPECT_TRUE(loadsQuietly(quote, kRight, right));
        for (size_t i = 0; i < quote.items.size(); ++i)
            quote.items[i].write().shares.clear();
        return quote;
    }
};

const QuoteItem* named(const QuoteData& quote, const std::string& name)
{
    for (const auto& item : quote.items) {
        if (item->name == name)
            return item.get();
    }
    return nullptr;
}

QString cannotSplit(const char* row)
{
    return QStringLiteral("The row '%1' holds what '%2' and other files called for; it is left as it was: check it "
                          "by hand.")
        .arg(QString::fromLatin1(row), Workshop::toNativePath(kLeft));
}

// The left drawing taken in again, unchanged, time after time: its granite, which it alone
// called for, is replaced whole; the sinks of both drawings (2 + 1), the edges and its fitting
// cannot be split and stay as they were, named each time; the quote prices the two drawings
// once, as by hand. Before, the rows left as they were the first time were not looked at the
// second time, once the granite had a share: the sinks became 5, the fitting 2, and the edges
// grew by the left drawing's.
TEST(QuoteReplace, RowsOfAnOlderQuoteStayAsTheyWereAtEveryRetake)
{
    const OlderQuote files;
    QuoteData quote = files.quote();
    const double byHand = sumOfTotals(quote);
    const double edges = *named(quote, "Bullnose")->length;
    for (int retake = 1; retake <= 3; ++retake) {
        SCOPED_TRACE(retake);
        const Tqn::Result<QStringList> replaced = QuoteData::replace(quote, kLeft, files.left);
        ASSERT_TRUE(replaced) << replaced.message().toStdString();
        EXPECT_EQ(*replaced, (QStringList { cannotSplit("Sink"), cannotSplit("Bullnose"), cannotSplit("Fitting 41") }));
        EXPECT_EQ(named(quote, "Sink")->quantity, 3);
        EXPECT_EQ(named(quote, "Fitting 41")->quantity, 1);
        EXPECT_NEAR(*named(quote, "Bullnose")->length, edges, 1e-9);
        EXPECT_NEAR(*named(quote, "Granite")->areaData->shapeArea, 3000.0 * 600, 1e-6);
        EXPECT_NEAR(*named(quote, "Marble")->areaData->shapeArea, 1500.0 * 600, 1e-6);
        EXPECT_NEAR(sumOfTotals(quote), byHand, 1e-9);
    }
    // Changed, the granite it alone called for follows it; the rows it shares stay.
    const Tqn::Result<QStringList> changed
        = QuoteData::replace(quote, kLeft, sinkDrawing(files.lib, files.lib.material, { 2500 }, 41));
    ASSERT_TRUE(changed) << changed.message().toStdString();
    EXPECT_NEAR(*named(quote, "Granite")->areaData->shapeArea, 2500.0 * 600, 1e-6);
    EXPECT_EQ(named(quote, "Sink")->quantity, 3);
    EXPECT_EQ(named(quote, "Fitting 41")->quantity, 1);
}

// The left drawing of an older quote added once more ("No"), then changed to one top and taken
// in again twice ("Yes"): what the second take-in brought is replaced, and the first, older
// one stays as the quote's own; the quote prices the first left drawing, the right one and
// the changed left one, as by hand, and does not grow at the second "Yes".
TEST(QuoteReplace, AFileAddedOnceMoreToAnOlderQuoteThenReplaced)
{
    const OlderQuote files;
    QuoteData quote = files.quote();
    ASSERT_TRUE(loadsQuietly(quote, kLeft, files.left));
    const QByteArray oneTop = sinkDrawing(files.lib, files.lib.material, { 2500 }, 41);
    QuoteData byHand;
    ASSERT_TRUE(loadsQuietly(byHand, kLeft, files.left));
    ASSERT_TRUE(loadsQuietly(byHand, kRight, files.right));
    ASSERT_TRUE(loadsQuietly(byHand, kLeft, oneTop));
    for (int retake = 1; retake <= 2; ++retake) {
        SCOPED_TRACE(retake);
        const Tqn::Result<QStringList> replaced = QuoteData::replace(quote, kLeft, oneTop);
        ASSERT_TRUE(replaced) << replaced.message().toStdString();
        EXPECT_TRUE(replaced->isEmpty()) << replaced->join(u'|').toStdString();
        EXPECT_EQ(rowNames(quote), rowNames(byHand));
        EXPECT_EQ(named(quote, "Sink")->quantity, 2 + 1 + 1);
        EXPECT_EQ(named(quote, "Fitting 41")->quantity, 2);
        EXPECT_NEAR(*named(quote, "Granite")->areaData->shapeArea, (3000.0 + 2500.0) * 600, 1e-6);
        EXPECT_NEAR(sumOfTotals(quote), sumOfTotals(byHand), 1e-9);
    }
}

// A custom item that only another drawing brought, and that the drawing taken in again brings
// now, is added to with a share of its own: it holds nothing the files' shares do not account
// for, so nothing of it can be what the drawing brought before shares were kept.
TEST(QuoteReplace, ACustomItemOfAnotherFileTakesTheFilesOneBeside)
{
    const Library lib;
    QuoteData quote = twoDrawingQuote(lib);
    const Tqn::Result<QStringList> replaced = QuoteData::replace(quote, kLeft, topDrawing(lib, 2000, true, 42));
    ASSERT_TRUE(replaced) << replaced.message().toStdString();
    // The fitting it no longer holds goes, named as it goes.
    EXPECT_EQ(*replaced, QStringList { takenOut("Fitting 41") });
    EXPECT_EQ(named(quote, "Fitting 41"), nullptr);
    const QuoteItem* fitting = named(quote, "Fitting 42");
    ASSERT_NE(fitting, nullptr);
    EXPECT_EQ(fitting->quantity, 2);
    ASSERT_NE(fitting->shareOf("Jobs\\kitchen\\left.tqnsketch"), nullptr);
    EXPECT_EQ(fitting->shareOf("Jobs\\kitchen\\left.tqnsketch")->quantity, 1);
    // The typed row counts more than any share, but the drawing does not bring it.
    EXPECT_EQ(named(quote, "Templating")->quantity, 1);
}

// ---- a file that calls for nothing now

struct EmptiedRow {
    const char* name;
    std::function<QByteArray()> bytes;
    std::vector<const char*> notes; // %1 the path as shown
};

void PrintTo(const EmptiedRow& row, std::ostream* os)
{
    *os << row.name;
}

class EmptiedDrawing : public testing::TestWithParam<EmptiedRow> { };

// The left drawing of two, its pieces deleted in Draw or left without a material, taken in
// again: its stone, edges, sink and fitting go, the right drawing's share and the typed row stay,
// and the reason is said; the quote prices what a quote of the typed row and the right drawing
// prices. Before, the replace was refused ("holds nothing to quote") and the old rows stayed
// priced.
TEST_P(EmptiedDrawing, TakesItsRowsOut)
{
    const Library lib;
    QuoteData quote = twoDrawingQuote(lib);
    const Tqn::Result<QStringList> replaced = QuoteData::replace(quote, kLeft, GetParam().bytes());
    ASSERT_TRUE(replaced) << replaced.message().toStdString();
    QStringList expected;
    for (const char* note : GetParam().notes)
        expected << QString::fromLatin1(note).arg(Workshop::toNativePath(kLeft));
    // The rows it alone called for are named as they go, once: the quote keeps the reason.
    EXPECT_EQ(*replaced, expected + (QStringList { takenOut("Sink"), takenOut("Fitting 41") }));
    EXPECT_EQ(quote.notes, expected);
    QuoteData byHand;
    byHand.append(*quote.items[0]);
    ASSERT_TRUE(loadsQuietly(byHand, kRight, topDrawing(lib, 1000, false, 42)));
    EXPECT_EQ(rowNames(quote), rowNames(byHand));
    EXPECT_NEAR(sumOfTotals(quote), sumOfTotals(byHand), 1e-9);
    EXPECT_NEAR(*find(quote, QuoteItem::Profile)->length, 2 * (1000.0 + 600), 1e-9);
    EXPECT_FALSE(quote.holdsFile(kLeft));
    // Taken in once more as it is, it changes nothing.
    const QuoteData once = quote;
    ASSERT_TRUE(QuoteData::replace(quote, kLeft, GetParam().bytes()));
    EXPECT_EQ(rowNames(quote), rowNames(once));
    EXPECT_NEAR(sumOfTotals(quote), sumOfTotals(once), 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Rows, EmptiedDrawing,
    testing::Values(EmptiedRow { "PiecesDeleted",
                        [] { return DrawingModule::writeDrawingDocument(DrawingModule::DrawingData(), {}); },
                        { "The drawing '%1' has no production pieces in use." } },
        EmptiedRow { "PiecesNotInUse", [] { return plainPieceDrawing(3); },
            { "The drawing '%1' has no production pieces in use." } },
        EmptiedRow { "PiecesWithoutMaterial", [] { return plainPieceDrawing(DrawingModule::kNewPieceFlags); },
            { "The piece 'Top' in '%1' has no material; it is not priced.", "The pieces in '%1' have no material." } }),
    [](const testing::TestParamInfo<EmptiedRow>& row) { return std::string(row.param.name); });

// The same in a quote taken in before shares were kept: the sink the left drawing alone called
// for goes; the rows it shares with the right one cannot be split and are named, although it
// no longer calls for them.
TEST(QuoteReplace, AnEmptiedFileNamesTheOlderRowsItShares)
{
    const Library lib;
    QuoteData quote = twoDrawingQuote(lib);
    for (size_t i = 0; i < quote.items.size(); ++i)
        quote.items[i].write().shares.clear();
    const QuoteData before = quote;
    const Tqn::Result<QStringList> replaced
        = QuoteData::replace(quote, kLeft, DrawingModule::writeDrawingDocument(DrawingModule::DrawingData(), {}));
    ASSERT_TRUE(replaced) << replaced.message().toStdString();
    EXPECT_EQ(*replaced,
        (QStringList {
            QStringLiteral("The drawing '%1' has no production pieces in use.").arg(Workshop::toNativePath(kLeft)),
            cannotSplit("Granite"), cannotSplit("Bullnose"), takenOut("Sink") }));
    EXPECT_EQ(find(quote, QuoteItem::Cutout), nullptr);
    EXPECT_NEAR(*find(quote, QuoteItem::Profile)->length, *find(before, QuoteItem::Profile)->length, 1e-9);
    EXPECT_TRUE(quote.holdsFile(kLeft));
}

// ---- an item at Draw's default quantity, taken in again

// A shop's drawings as Draw leaves them: a 2000 x 600 granite top at 250.00 a m² with its sink
// (180.00) and Bullnose (45.50 a metre) all round, the library's "Montage vor Ort" (149.90) at
// Draw's default quantity or at 1, and "Silikonfuge" (51.15) at 1; the right drawing a 1000 x
// 600 top without a sink and the same two items.
struct FittedDrawings {
    Library lib;
    std::shared_ptr<Tqn::Material> granite = std::make_shared<Tqn::Material>(*lib.material);
    std::shared_ptr<Tqn::Profile> bullnose = std::make_shared<Tqn::Profile>(*lib.profile);
    std::shared_ptr<Tqn::CutoutInfo> sink = std::make_shared<Tqn::CutoutInfo>(*lib.cutout);

    FittedDrawings()
    {
        granite->properties = { number(102, 250.0 / 1e6) };
        bullnose->properties = { number(102, 45.50 / 1000.0) };
        sink->properties = { number(101, 180.0) };
    }

    QByteArray drawing(double w, bool withSink, int32_t montageQuantity) const
    {
        auto top = std::make_shared<Tqn::Sketch>();
        auto info = std::make_shared<Tqn::SketchContour::DisplayInfo>();
        info->profile = bullnose;
        top->contours.push_back(std::make_shared<Tqn::SketchContour>("outline", rectangle(0, 0, w, 600), info));
        if (withSink) {
            auto c = std::make_shared<Tqn::Cutout>();
            c->info = sink;
            c->contours->push_back(Tqn::SketchContour(
                "sink", rectangle(300, 100, 1100, 550), std::make_shared<Tqn::SketchContour::DisplayInfo>()));
            top->cutouts.push_back(c);
        }
        top->material = granite;
        DrawingModule::DrawingData d;
        d.addProductionPiece(top, "Top", -1);
        const auto custom = [&d](int32_t id, const char* name, int32_t quantity, double price) {
            Tqn::CustomItem item;
            item.id = idOf(4, id);
            item.name = name;
            item.quantity = quantity;
            item.properties = { number(101, price) };
            d.customItems.write().push_back(DrawingModule::DrawingData::CustomItemPtr(item));
        };
        custom(51, "Montage vor Ort", montageQuantity, 149.90);
        custom(52, "Silikonfuge", 1, 51.15);
        return DrawingModule::writeDrawingDocument(d, {});
    }
};

struct RetakeRow {
    const char* name;
    int32_t montageQuantity; // -1: Draw's default, shown "(default)"
    bool withRight;
    double total; // by hand
    int32_t montageRows; // the quantity of its row
};

void PrintTo(const RetakeRow& row, std::ostream* os)
{
    *os << row.name;
}

class DefaultQuantityRetake : public testing::TestWithParam<RetakeRow> { };

// The left drawing taken in again ("Yes"), twice: every row keeps what a first take-in gives
// it, the item at Draw's default quantity among them, and the total stays as by hand. By hand,
// the left drawing: 1.2 m² x 250.00 = 300.00, 5.2 m x 45.50 = 236.60, the sink 180.00, the
// Montage 149.90 and the Silikonfuge 51.15: 917.65; the right one adds 0.6 m² x 250.00 =
// 150.00, 3.2 m x 45.50 = 145.60, its Silikonfuge 51.15 and its Montage at 1 (149.90), or at
// the default nothing: the row is in the quote already. Before, the row of the item at the
// default quantity went at the first re-take without a word (917.65 became 767.75) and came
// back at the next.
TEST_P(DefaultQuantityRetake, KeepsEveryRowAtWhatAFirstTakeGives)
{
    const RetakeRow& row = GetParam();
    const FittedDrawings files;
    const QByteArray left = files.drawing(2000, true, row.montageQuantity);
    QuoteData quote;
    ASSERT_TRUE(loadsQuietly(quote, kLeft, left));
    if (row.withRight) {
        ASSERT_TRUE(loadsQuietly(quote, kRight, files.drawing(1000, false, row.montageQuantity)));
    }
    const auto total = [](const QuoteData& q) { return QuoteModule::quoteSums(q).total(0.0); };
    EXPECT_NEAR(total(quote), row.total, 1e-9);
    const std::vector<std::string> order = rowNames(quote);
    for (int retake = 1; retake <= 2; ++retake) {
        SCOPED_TRACE(retake);
        const Tqn::Result<QStringList> replaced = QuoteData::replace(quote, kLeft, left);
        ASSERT_TRUE(replaced) << replaced.message().toStdString();
        EXPECT_TRUE(replaced->isEmpty()) << replaced->join(u'|').toStdString();
        EXPECT_EQ(rowNames(quote), order);
        const QuoteItem* montage = named(quote, "Montage vor Ort");
        ASSERT_NE(montage, nullptr);
        EXPECT_EQ(montage->quantity, row.montageRows);
        EXPECT_EQ(named(quote, "Silikonfuge")->quantity, row.withRight ? 2 : 1);
        EXPECT_NEAR(total(quote), row.total, 1e-9);
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, DefaultQuantityRetake,
    testing::Values(RetakeRow { "OneDrawingAtDrawsDefaultQuantity", -1, false, 917.65, 1 },
        RetakeRow { "OneDrawingAtQuantityOne", 1, false, 917.65, 1 },
        RetakeRow { "TwoDrawingsAtDrawsDefaultQuantity", -1, true, 917.65 + 150.00 + 145.60 + 51.15, 1 },
        RetakeRow { "TwoDrawingsAtQuantityOne", 1, true, 917.65 + 150.00 + 145.60 + 51.15 + 149.90, 2 }),
    [](const testing::TestParamInfo<RetakeRow>& row) { return std::string(row.param.name); });

// The Montage at Draw's default quantity and the Silikonfuge taken off the drawing: taken in
// again, their rows go, and the box after the re-take names them; the quote keeps no note of
// rows it no longer has.
TEST(QuoteReplace, AnItemTheDrawingNoLongerHoldsIsNamedAsItGoes)
{
    const FittedDrawings files;
    const QByteArray left = files.drawing(2000, true, -1);
    QuoteData quote;
    ASSERT_TRUE(loadsQuietly(quote, kLeft, left));
    DrawingModule::DrawingData changed;
    ASSERT_TRUE(DrawingModule::readDrawingDocument(left, &changed, nullptr));
    changed.customItems.write().clear();
    const Tqn::Result<QStringList> replaced
        = QuoteData::replace(quote, kLeft, DrawingModule::writeDrawingDocument(changed, {}));
    ASSERT_TRUE(replaced) << replaced.message().toStdString();
    EXPECT_EQ(*replaced, (QStringList { takenOut("Montage vor Ort"), takenOut("Silikonfuge") }));
    EXPECT_EQ(named(quote, "Montage vor Ort"), nullptr);
    EXPECT_NEAR(QuoteModule::quoteSums(quote).total(0.0), 300.00 + 236.60 + 180.00, 1e-9);
    EXPECT_TRUE(quote.notes.isEmpty()) << quote.notes.join(u'|').toStdString();
}

// ---- a top cut at a seam

// The halves of a 4200 x 640 top with its 800 x 450 sink, as Create piece takes them from a
// drawing cut at x 2100: the outline's runs from the split points, the seam line, the sink on
// the left. Each half is priced by its outline closed with the seam; a half whose seam was not
// taken has no closed outline and is named, and its sink alone is never sold as stone.
struct SeamRow {
    const char* name;
    bool leftSeam;
    bool rightSeam;
    double area;
    std::vector<std::string> notes; // %1 the path as shown
};

void PrintTo(const SeamRow& row, std::ostream* os)
{
    *os << row.name;
}

class SeamedTop : public testing::TestWithParam<SeamRow> {
protected:
    void TearDown() override { QuoteModule::QuoteSettings().remove(QString()); }
};

TEST_P(SeamedTop, EachHalfIsPricedByItsOutlineClosedWithTheSeam)
{
    const Library lib;
    const auto open = [](std::vector<Tqn::Point2D> points) { return Tqn::CompositeCurve2D::polyline(points, false); };
    const Tqn::CompositeCurve2D seam = open({ { 2100, 0 }, { 2100, 640 } });
    auto left = std::make_shared<Tqn::Sketch>();
    left->addContour("Top", open({ { 2100, 640 }, { 0, 640 }, { 0, 0 }, { 2100, 0 } }));
    if (GetParam().leftSeam)
        left->addContour("", seam);
    left->addContour("Top", rectangle(600, 95, 1400, 545));
    auto right = std::make_shared<Tqn::Sketch>();
    right->addContour("Top", open({ { 2100, 0 }, { 4200, 0 }, { 4200, 640 }, { 2100, 640 } }));
    if (GetParam().rightSeam)
        right->addContour("", seam);
    DrawingModule::DrawingData d;
    for (const auto& [sketch, name] : { std::pair { left, "Left" }, std::pair { right, "Right" } }) {
        sketch->material = lib.material;
        d.addProductionPiece(sketch, name, -1);
    }
    const QString path = QStringLiteral("Jobs/kitchen/Top.tqnsketch");
    QuoteData quote;
    const Tqn::Result<QStringList> loaded = QuoteData::load(quote, path, DrawingModule::writeDrawingDocument(d, {}));
    ASSERT_TRUE(loaded.ok()) << loaded.message().toStdString();
    const QuoteItem* material = find(quote, QuoteItem::Material);
    ASSERT_NE(material, nullptr);
    ASSERT_TRUE(material->areaData);
    EXPECT_NEAR(*material->areaData->shapeArea, GetParam().area, 1e-6);
    std::vector<std::string> expected;
    for (const std::string& note : GetParam().notes)
        expected.push_back(QString::fromStdString(note).arg(Workshop::toNativePath(path)).toStdString());
    std::vector<std::string> notes;
    for (const QString& note : *loaded)
        notes.push_back(note.toStdString());
    EXPECT_EQ(notes, expected);
}

INSTANTIATE_TEST_SUITE_P(Rows, SeamedTop,
    testing::Values(SeamRow { "BothHalvesWithTheSeam", true, true, 2100.0 * 640 * 2 - 800.0 * 450, {} },
        SeamRow { "RightHalfWithoutItsSeam", true, false, 2100.0 * 640 - 800.0 * 450,
            { "The piece 'Right' in '%1' has no closed outline; its stone is not priced." } },
        SeamRow { "LeftHalfWithoutItsSeamSellsNoHole", false, true, 2100.0 * 640,
            { "The piece 'Left' in '%1' has no closed outline; its stone is not priced." } }),
    [](const testing::TestParamInfo<SeamRow>& row) { return std::string(row.param.name); });

} // namespace
