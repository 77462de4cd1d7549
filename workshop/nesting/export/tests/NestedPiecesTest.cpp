// A nesting's pieces checked against the drawings they came from: a piece gone from its
// drawing, one cut again with other curves, one whose drawing changed after it was cut, a
// drawing no longer there or no longer readable, and one whose folder cannot be reached now.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include "sketch/CompositeCurve2D.h"
#include "workshop/draw/model/DrawingData.h"
#include "workshop/draw/model/DrawingStorage.h"
#include "workshop/nesting/export/NestedPieces.h"
#include "workshop/nesting/model/Nesting.h"

namespace {
namespace nested_pieces_test {

using namespace Tqn;
using NestingModule::NestedPieceCheck;
using Why = NestedPieceCheck::Piece::Why;

SketchPtr rectangle(double x0, double y0, double x1, double y1)
{
    auto sketch = std::make_shared<Sketch>();
    const std::vector<Point2D> pts { { x0, y0 }, { x1, y0 }, { x1, y1 }, { x0, y1 } };
    sketch->addContour("outline", CompositeCurve2D::polyline(pts, true));
    return sketch;
}

// A 4200 x 640 top split by a seam at x: two pieces, Left and Right, cut from one drawing.
DrawingModule::DrawingData splitTop(double seam, const char* left = "Left", const char* right = "Right")
{
    DrawingModule::DrawingData document;
    DrawingModule::DrawingData::Drawing plane;
    auto top = std::make_shared<Sketch>();
    const std::vector<Point2D> outline { { 0, 0 }, { seam, 0 }, { 4200, 0 }, { 4200, 640 }, { seam, 640 }, { 0, 640 } };
    top->addContour("top", CompositeCurve2D::polyline(outline, true));
    top->addContour("seam", CompositeCurve2D::fromCurve(VariantCurve2D::line({ seam, 0 }, { seam, 640 })));
    plane.sketch = CopyOnWrite<Sketch>(*top);
    plane.name = "Kitchen";
    document.addDrawing(DrawingModule::DrawingData::DrawingPtr(std::move(plane)));
    document.addProductionPiece(rectangle(0, 0, seam, 640), left, 0);
    document.addProductionPiece(rectangle(seam, 0, 4200, 640), right, 0);
    return document;
}

// The nesting's copy of every piece in use of the drawing, as the add-piece dialog hands them
// over, each nested the given number of times.
void nestAll(Nesting& nesting, const DrawingModule::DrawingData& document, const std::string& file, int times = 1)
{
    auto input = std::make_shared<const NestingInputFile>(NestingInputFile { file });
    const std::string merged = "merged contour";
    for (const NestingModule::DrawingShape& shape : NestingModule::drawingShapes(document)) {
        if (!shape.isPiece)
            continue;
        Sketch sketch = shape.sketch;
        sketch.mergeContours(&merged);
        for (int i = 0; i < times; ++i)
            nesting.addItem(input, std::make_shared<const NestingItemShape>(shape.name, sketch, shape.solid),
                std::make_shared<const NestingCuttingArea>());
    }
}

class NestedPieces : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(QDir().mkpath(folder.filePath(QStringLiteral("Shop/Kitchen")))); }
    void store(const std::string& file, const DrawingModule::DrawingData& document)
    {
        QFile out(folder.filePath(QString::fromStdString(file)));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        const QByteArray bytes = DrawingModule::writeDrawingDocument(document, {});
        ASSERT_FALSE(bytes.isEmpty());
        out.write(bytes);
    }
    NestedPieceCheck check(const Nesting& nesting) const
    {
        return NestingModule::checkNestedPieces(nesting, [this](const std::string& file) -> std::optional<QString> {
            if (file.rfind("Shop/", 0) != 0)
                return std::nullopt;
            return folder.filePath(QString::fromStdString(file));
        });
    }
    QTemporaryDir folder;
    const std::string top = "Shop/Kitchen/Top.tqnsketch";
};

TEST_F(NestedPieces, PiecesAsTheirDrawingHoldsThemAreNoChange)
{
    const DrawingModule::DrawingData document = splitTop(2100);
    store(top, document);
    Nesting nesting;
    nestAll(nesting, document, top);
    const NestedPieceCheck found = check(nesting);
    EXPECT_TRUE(found.empty()) << found.lines().toStdString();
}

// The seam moved 300 mm, Left and Right deleted and Left2 and Right2 made: the nesting names
// both of its pieces, each once however often it was nested, and offers the drawing's new
// pieces to take instead.
TEST_F(NestedPieces, PiecesReplacedInTheirDrawingAreNamed)
{
    Nesting nesting;
    nestAll(nesting, splitTop(2100), top, 2);
    store(top, splitTop(2400, "Left2", "Right2"));
    const NestedPieceCheck found = check(nesting);
    ASSERT_EQ(found.changed.size(), 2u);
    EXPECT_EQ(found.changed[0].why, Why::PieceGone);
    EXPECT_EQ(found.changed[0].name, "Left");
    EXPECT_EQ(found.changed[0].items, (std::vector<int32_t> { 0, 1 }));
    EXPECT_EQ(found.changed[1].name, "Right");
    EXPECT_EQ(found.changed[1].items, (std::vector<int32_t> { 2, 3 }));
    const QString path = QDir::toNativeSeparators(QString::fromStdString(top));
    EXPECT_EQ(found.lines(),
        QStringLiteral(" - \"Left\" is no longer in its drawing '%1'.\n - \"Right\" is no longer in its drawing '%1'.")
            .arg(path));
    EXPECT_TRUE(found.canTakeAgain());
    ASSERT_EQ(found.notNested.size(), 1u);
    EXPECT_EQ(found.notNested[0].first, top);
    ASSERT_EQ(found.notNested[0].second.size(), 2u);
    EXPECT_EQ(found.notNested[0].second[0].name, "Left2");
    EXPECT_EQ(found.notNested[0].second[1].name, "Right2");
}

// The seam moved and the pieces cut again under their old names: each is named as changed and
// carries the drawing's piece of now.
TEST_F(NestedPieces, PiecesCutAgainUnderTheirNamesAreChanged)
{
    Nesting nesting;
    nestAll(nesting, splitTop(2100), top);
    store(top, splitTop(2400));
    const NestedPieceCheck found = check(nesting);
    ASSERT_EQ(found.changed.size(), 2u);
    EXPECT_EQ(found.changed[0].why, Why::PieceChanged);
    ASSERT_TRUE(found.changed[0].now.has_value());
    EXPECT_NEAR(found.changed[0].now->sketch.contours[0]->curve().boundingBox().xmax, 2400.0, 1e-9);
    EXPECT_EQ(found.changed[0].text.toStdString(),
        "\"Left\" has been changed in its drawing '" + top + "' since it was nested.");
    EXPECT_TRUE(found.notNested.empty());
}

// The drawing's plane changed after the pieces were cut (the seam moved, the pieces not cut
// again): the nesting holds the drawing's pieces, which are older than their drawing, and says
// so with Draw's words.
TEST_F(NestedPieces, PiecesOlderThanTheirDrawingGetDrawsWords)
{
    DrawingModule::DrawingData document = splitTop(2100);
    Nesting nesting;
    nestAll(nesting, document, top);
    const DrawingModule::DrawingData moved = splitTop(2400);
    document.drawings[0] = moved.drawings[0];
    store(top, document);
    const NestedPieceCheck found = check(nesting);
    ASSERT_EQ(found.changed.size(), 2u);
    EXPECT_EQ(found.changed[0].why, Why::DrawingChanged);
    EXPECT_EQ(found.changed[0].text.toStdString(),
        "\"Left\" in '" + top + "': Drawing \"Kitchen\" has been modified after creating production piece \"Left\".");
    EXPECT_FALSE(found.canTakeAgain());
}

// A drawing no longer there, one that cannot be read and one whose folder cannot be reached now
// say nothing of the pieces, which the nesting keeps as it was made of them.
TEST_F(NestedPieces, DrawingsGoneUnreadableOrOutOfReachArePassedBy)
{
    Nesting nesting;
    nestAll(nesting, splitTop(2100), top);
    nestAll(nesting, splitTop(1000), "Shop/Kitchen/Broken.tqnsketch");
    nestAll(nesting, splitTop(1000), "Other/Bath/Vanity.tqnsketch");
    QFile broken(folder.filePath(QStringLiteral("Shop/Kitchen/Broken.tqnsketch")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a drawing");
    broken.close();
    const NestedPieceCheck found = check(nesting);
    EXPECT_TRUE(found.empty()) << found.lines().toStdString();
}

} // namespace nested_pieces_test
} // namespace
