// The pieces 3D view painted through Mesa under Xvfb: a piece with a library material shows
// the material's image and turns plain when the material goes, a click at a solid's middle
// names its piece, and the view aligns itself to the pieces once per new document.

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtTest/QTest>
#include <QtWidgets/QPushButton>

#include <cmath>
#include <memory>
#include <numbers>
#include <set>
#include <vector>

#include "sketch/Profile.h"
#include "testsupport/DisplayTests.h"
#include "testsupport/TestSupport.h"
#include "widgets/db/PropertyDatabase.h"
#include "workshop/draw/gl/GlTextureCache.h"
#include "workshop/draw/model/DrawingHistory.h"
#include "workshop/draw/pieces/ProductionPieces3DWidget.h"
#include "workshop/draw/pieces/tests/PieceDocuments.h"
#include "workshop/widgets/OpenGlViewWidget.h"

namespace {
namespace production_pieces_3d_view_test {

using DrawingModule::DrawingData;
using DrawingModule::DrawingHistory;
using DrawingModule::ProductionPieces3DWidget;
using namespace PieceTestDocuments;
using Tqn::Point3D;

class ImageDatabase : public Tqn::PropertyDatabase {
public:
    using PropertyDatabase::PropertyDatabase;
    // An empty set reports no image as used; the tests add one image and read it back, and need no
    // tracking of use.
    std::set<int32_t> usedImageIds() override { return {}; }
};

// Used as the z of the points probed on the solids' upper faces, so it has to agree with the
// thickness of the drawings that drawingOf() makes.
constexpr double kThickness = 20.0;

// Two pieces of one drawing, side by side: a at x 0 to 100, b at x 200 to 300, both 50 deep.
DrawingData twoPieces(const std::shared_ptr<Tqn::Material>& materialOfA, const Tqn::Transformation3D& plane = {})
{
    DrawingData doc;
    auto drawing = drawingOf("Kitchen", sketchOf({ box(0, 0, 300, 50) }));
    drawing.write().worldToPlane = plane;
    doc.addDrawing(std::move(drawing));
    // The two outlines leave a gap from x 100 to 200, which the click test uses as a place without
    // a solid. Only A gets the material, so B serves as the plain comparison.
    auto a = std::make_shared<Tqn::Sketch>(sketchOf({ box(0, 0, 100, 50) }));
    a->material = materialOfA;
    doc.addProductionPiece(std::move(a), "A", 0);
    doc.addProductionPiece(std::make_shared<Tqn::Sketch>(sketchOf({ box(200, 0, 300, 50) })), "B", 0);
    return doc;
}

// Owns what the widget refers to: the history, the image database and the list of clicked
// sketches. SetUp() prepares the material; a test calls make() with its document and then works
// through paint(), toWidget() and colourAt().
struct Pieces3DPainted : ::testing::Test {
    void SetUp() override
    {
        TQN_NEEDS_X_SERVER("the pieces 3D view is painted under Xvfb (ctest label display)");
        database = std::make_unique<ImageDatabase>(QString::fromStdString(dir.file("library.db").string()), QDir());
        QImage image(16, 16, QImage::Format_ARGB32);
        // One uniform colour, so that it makes no difference which texel a probed pixel shows.
        // reddish() looks for this same colour.
        image.fill(QColor(220, 20, 20));
        granite = std::make_shared<Tqn::Material>();
        granite->id.library.fill(9);
        // The number must not be 0, because a material with item 0 is not looked up in the
        // database.
        granite->id.item = 12;
        granite->name = "Granite";
        granite->imageId = database->addImage(image, QStringLiteral("granite"));
        // Stops here if the image was not stored; otherwise the failure would show up later as a
        // wrong colour.
        ASSERT_NE(granite->imageId, 0);
    }
    // The order matters: the document is loaded and the image database connected before the window
    // shows, and reset() runs once the window is exposed. The function returns void because the
    // ASSERT macros need that.
    void make(DrawingData doc)
    {
        history.reset(std::move(doc));
        widget = std::make_unique<ProductionPieces3DWidget>(
            &history, [this](const Tqn::Sketch* s) { clicked.push_back(s); }, nullptr);
        // The widget gets a function and not the pointer, so the database is fetched at the time
        // it is needed.
        widget->setImageDatabase([this] { return database.get(); });
        widget->resize(640, 400);
        widget->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(widget.get()));
        // Borrowed from the widget's form and valid only as long as the widget lives.
        view = widget->form().viewWidget;
        widget->reset();
        ASSERT_TRUE(paint());
    }
    // Destroys the widget while the history, the database and the list its callbacks refer to
    // still exist.
    void TearDown() override { widget.reset(); }
    // update() only schedules a repaint, so events are processed until the view has a camera and a
    // projection with a viewport of some width. colourAt(), toWidget() and viewDirection() rely on
    // that state.
    bool paint()
    {
        view->update();
        return TqnTest::waitUntil([&] {
            QCoreApplication::processEvents();
            return view->camera().has_value() && view->lastProjection().viewport[2] > 0;
        });
    }
    QPoint toWidget(const Point3D& p) const
    {
        const std::optional<Point3D> w = view->lastProjection().project(p);
        // Projected y counts from the bottom and widget y from the top, hence the flip: in a view
        // 300 high, y 0 becomes row 299 and y 299 becomes row 0. A point that cannot be projected
        // gives (-1, -1), outside the widget.
        return w ? QPoint(static_cast<int>(std::lround(w->x)), static_cast<int>(std::lround(view->height() - 1 - w->y)))
                 : QPoint(-1, -1);
    }
    QColor colourAt(const Point3D& p)
    {
        const QImage image = view->grabFramebuffer();
        const QPoint q = toWidget(p);
        // The grabbed image is in device pixels. At a ratio of 2 the widget position (10, 20) is
        // image pixel (20, 40).
        const qreal ratio = image.devicePixelRatio();
        return image.pixelColor(static_cast<int>(q.x() * ratio), static_cast<int>(q.y() * ratio));
    }
    // The camera's direction from the centre toward the eye.
    Point3D viewDirection() const
    {
        // Reads the camera without a test, so a successful paint() must come first.
        const Tqn::GlCamera c = *view->camera();
        return Tqn::normalized(c.eye - c.centre);
    }
    const Tqn::Sketch* sketchOfPiece(int i) const
    {
        return history.current().productionPieces->elements[static_cast<size_t>(i)].sketch.get();
    }

    TqnTest::TempDir dir;
    std::unique_ptr<ImageDatabase> database;
    std::shared_ptr<Tqn::Material> granite;
    DrawingHistory history;
    std::vector<const Tqn::Sketch*> clicked;
    std::unique_ptr<ProductionPieces3DWidget> widget;
    Tqn::OpenGlViewWidget* view = nullptr;
};

// The image's own red, neither washed out by the light nor darkened.
bool reddish(const QColor& c)
{
    // Allows red from 181 up and less than 60 for the other two, which leaves room for shading but
    // excludes grey.
    return std::abs(c.red() - 220) < 40 && c.green() < 60 && c.blue() < 60;
}
bool plain(const QColor& c)
{
    // Grey means neighbouring channels less than 12 apart. The limits on red also exclude a nearly
    // black or nearly white pixel, such as one that was not drawn on.
    return std::abs(c.red() - c.green()) < 12 && std::abs(c.green() - c.blue()) < 12 && c.red() > 120 && c.red() < 250;
}

TEST_F(Pieces3DPainted, aLibraryMaterialShowsItsImageAndItsRemovalAPlainSolid)
{
    make(twoPieces(granite));
    // The middle of A's upper face, which spans 0 to 100 by 0 to 50, well away from the edges. The
    // same is done for B.
    const Point3D topOfA { 50, 25, kThickness };
    const Point3D topOfB { 250, 25, kThickness };
    const QColor a = colourAt(topOfA);
    EXPECT_TRUE(reddish(a)) << a.name().toStdString();
    const QColor b = colourAt(topOfB);
    EXPECT_TRUE(plain(b)) << b.name().toStdString();
    // B has no material, so A's image is the single texture loaded.
    EXPECT_EQ(widget->textureCache().size(), 1u);

    history.modify([](DrawingData& doc) {
        // Only the document's sketch lets go of the material; the fixture's own pointer still
        // holds it and is copied from below.
        doc.productionPieces.write().mutableSketch(0).material.reset();
        return true;
    });
    widget->updateSolids();
    ASSERT_TRUE(paint());
    const QColor after = colourAt(topOfA);
    EXPECT_TRUE(plain(after)) << after.name().toStdString();

    // A material that is no library item (number 0) is never looked up.
    auto local = std::make_shared<Tqn::Material>(*granite);
    // A copy, so that the fixture's material keeps its number. The image id stays valid in it, so
    // a plain solid proves that the item number decides.
    local->id.item = 0;
    history.modify([&local](DrawingData& doc) {
        doc.productionPieces.write().mutableSketch(0).material = local;
        return true;
    });
    // Empties the cache first, so that a size of 0 at the end shows that no texture was loaded
    // again.
    widget->clearTextures();
    widget->updateSolids();
    ASSERT_TRUE(paint());
    const QColor unnumbered = colourAt(topOfA);
    EXPECT_TRUE(plain(unnumbered)) << unnumbered.name().toStdString();
    EXPECT_EQ(widget->textureCache().size(), 0u);
}

TEST_F(Pieces3DPainted, aClickAtASolidsMiddleNamesItsPiece)
{
    make(twoPieces(nullptr));
    const QPoint at = toWidget({ 250, 25, kThickness });
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, at);
    // The callback need not run within the click itself, so events are processed until it has
    // reported something.
    ASSERT_TRUE(TqnTest::waitUntil([&] {
        QCoreApplication::processEvents();
        return !clicked.empty();
    }));
    EXPECT_EQ(clicked.back(), sketchOfPiece(1));
    // Beside every solid: nothing.
    clicked.clear();
    // x = 150 lies in the gap between A, which ends at 100, and B, which begins at 200.
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, toWidget({ 150, 25, kThickness }));
    QCoreApplication::processEvents();
    EXPECT_TRUE(clicked.empty());
}

TEST_F(Pieces3DPainted, theFirstSolidsOfADocumentAlignTheViewOnceLaterUpdatesKeepIt)
{
    // A wall: the drawing's plane stands upright, its normal along world -y.
    const double c = std::cos(std::numbers::pi / 2);
    const Tqn::Transformation3D upright { 1, 0, 0, 0, 0, c, 1, 0, 0, -1, c, 0 };
    make(twoPieces(nullptr, upright));
    // The third row maps world -y to the plane's z, so the inverse turns (0, 0, 1) into about (0,
    // -1, 0) in world coordinates.
    const Point3D normal = upright.inverse().applyVector({ 0, 0, 1 });
    // Both are unit vectors, so a dot product of 1 means that the camera looks straight at the
    // drawing's plane.
    EXPECT_NEAR(Tqn::dot(viewDirection(), normal), 1.0, 1e-6);

    // The user turns the view; a change of the pieces keeps it.
    view->resetView({ 1, 0, 0 }, { 0, 0, 1 });
    ASSERT_TRUE(paint());
    history.modify([](DrawingData& doc) {
        // The new piece reaches to x = 500, far outside the others, and even so the update must
        // not turn the view.
        doc.addProductionPiece(std::make_shared<Tqn::Sketch>(sketchOf({ box(400, 0, 500, 50) })), "C", 0);
        return true;
    });
    widget->updateSolids();
    ASSERT_TRUE(paint());
    EXPECT_NEAR(viewDirection().x, 1.0, 1e-6);

    // A new document aligns again; the selected piece's button does the same on demand.
    widget->reset();
    ASSERT_TRUE(paint());
    EXPECT_NEAR(Tqn::dot(viewDirection(), normal), 1.0, 1e-6);
    view->resetView({ 1, 0, 0 }, { 0, 0, 1 });
    widget->setSelectedPieceIndex(1);
    // Checked before the click, since a disabled button ignores click() and the failure would then
    // look like a wrong alignment.
    ASSERT_TRUE(widget->form().alignToPlaneButton->isEnabled());
    widget->form().alignToPlaneButton->click();
    ASSERT_TRUE(paint());
    EXPECT_NEAR(Tqn::dot(viewDirection(), normal), 1.0, 1e-6);
}

} // namespace production_pieces_3d_view_test
} // namespace
