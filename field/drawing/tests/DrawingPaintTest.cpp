/*
 * Renders a view of a small fixed model into an image and checks the colours at places worked out
 * from model coordinates. The fixture lays an open path and a square on the first layer and a
 * second square on another, and the tests depend on those coordinates and indices. Line widths are
 * measured by counting pixels across a horizontal side, and some probes look around a point
 * because rounding can move a thin line by a pixel. The last test compares a whole picture with a
 * stored one and can also renew it.
 */
#include <gtest/gtest.h>

#include <QtGui/QImage>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>

#include "DrawingSamples.h"
#include "measurement/MsrCtProfile.h"
#include "testsupport/TestSupport.h"

namespace {
namespace drawing_paint_test {

using namespace FieldDrawing;

using namespace DrawingTest;

bool isRed(QRgb c)
{
    // The limits leave room for slightly blended pixels: (220, 40, 40) counts as red, a pink of
    // (255, 128, 128) does not.
    return qRed(c) > 200 && qGreen(c) < 80 && qBlue(c) < 80;
}

// The darkest grey within a pixel of the point: where a line of one pixel falls.
int darkestNear(const QImage& image, const QPoint& at)
{
    // Starts at white, so a place outside the image reads as empty background.
    int g = 255;
    for (int y = at.y() - 1; y <= at.y() + 1; ++y)
        for (int x = at.x() - 1; x <= at.x() + 1; ++x)
            if (image.rect().contains(x, y))
                g = std::min(g, qGray(image.pixel(x, y)));
    return g;
}

int redAround(const QImage& image, const QPoint& at, int reach)
{
    // Covers a square of 2 * reach + 1 pixels a side: a reach of 4 looks at 81 pixels.
    int n = 0;
    for (int y = at.y() - reach; y <= at.y() + reach; ++y)
        for (int x = at.x() - reach; x <= at.x() + reach; ++x)
            if (image.rect().contains(x, y) && isRed(image.pixel(x, y)))
                ++n;
    return n;
}

class HideLayer : public DrawingFrame::LayerVisibility {
public:
    explicit HideLayer(int32_t hidden)
        : m_hidden(hidden)
    {
    }
    // Puts the hidden layer into pass 1 and the others into pass 0, whatever the second argument
    // is.
    int32_t pass(int32_t layerIndex, int32_t) const override { return layerIndex == m_hidden ? 1 : 0; }

private:
    int32_t m_hidden;
};

// An open path (line, arc, line) and a closed square on one layer, a square on a second.
class Paint : public ::testing::Test {
protected:
    void SetUp() override
    {
        clearSettings();
        model = newModel();
        TqnSD::MsrLayer& l0 = addLayer(*model, u"Path");
        addPoly(*model, l0, openPath());
        addPoly(*model, l0, square(140, 0, 60));
        TqnSD::MsrLayer& l1 = addLayer(*model, u"Other");
        addPoly(*model, l1, square(0, 90, 40));
        frame = std::make_unique<DrawingFrame>();
        frame->resize(410, 310);
        // Shown (offscreen), so the viewport follows the size before the model is fitted.
        frame->show();
        frame->setModel(model.get());
    }
    void TearDown() override { clearSettings(); }
    // Holds for the current zoom and position only, so it has to be asked again after the view
    // moves.
    QPoint at(const Ulv::Vec3& p) const { return FrameDriver(*frame).toScreen(p); }

    std::unique_ptr<TqnSD::MsrDataModel> model;
    std::unique_ptr<DrawingFrame> frame;
};

TEST_F(Paint, OpenEndsGetRedSquaresAndClosedCornersNone)
{
    const QImage image = render(*frame);
    EXPECT_GT(redAround(image, at(Ulv::Vec3(30, 10, 0)), 4), 6);
    EXPECT_GT(redAround(image, at(Ulv::Vec3(50, 70, 0)), 4), 6);
    EXPECT_EQ(redAround(image, at(Ulv::Vec3(200, 60, 0)), 4), 0);
    EXPECT_EQ(redAround(image, at(Ulv::Vec3(130, 10, 0)), 4), 0) << "a joint is no open end";
    // Equal to a new view's values except for the third, the open elements, so the missing squares
    // can be put down to that flag.
    frame->setDisplayFlags(true, true, false, false, false, true, true, false, false, true, false, false, true);
    EXPECT_EQ(redAround(render(*frame), at(Ulv::Vec3(30, 10, 0)), 4), 0);
}

TEST_F(Paint, AHiddenLayerLiesUnderTheWhiteVeil)
{
    // The middle of the upper side of the second layer's square, which spans x 0 to 40 and y 90 to
    // 130.
    const QPoint mid = at(Ulv::Vec3(20, 130, 0));
    EXPECT_LT(darkestNear(render(*frame), mid), 60);
    HideLayer hide(1);
    frame->setLayerVisibility(&hide);
    // Tells three cases apart: near 0 the veil is missing, near 255 the layer was not painted, and
    // in between it lies under the veil.
    const int veiled = darkestNear(render(*frame), mid);
    // Black under white of alpha 192: 192 of 255.
    EXPECT_NEAR(veiled, DrawingFrame::kVeilAlpha, 2);
    EXPECT_LT(darkestNear(render(*frame), at(Ulv::Vec3(170, 0, 0))), 60) << "the other layer stays dark";
}

TEST_F(Paint, AHighlightedProfiledElementIsRedAndThreeWide)
{
    TqnSD::MsrCtProfileList& profiles = model->getCtProfileList();
    auto* profile = new TqnSD::MsrCtProfile();
    profile->setColor(0x00A000);
    profile->setLineWidth(5);
    Ulv::Contour* squareContour = model->layers()[0][1].contour();
    // Covers the first element of the square, layer 0 and poly 1, which is the side from which the
    // columns below are taken.
    profile->appendElement(TqnSD::MsrCtProfileElem(0, 1, **squareContour->begin()));
    profiles.append(profile);
    frame->setDisplayCtProfiles(true);
    const QPoint mid = at(Ulv::Vec3(170, 0, 0));
    // The side runs horizontally, so the matching pixels in one column across it give the width of
    // the pen.
    auto columnCount = [&](const QImage& image, auto test) {
        int n = 0;
        for (int y = mid.y() - 8; y <= mid.y() + 8; ++y)
            n += test(image.pixel(mid.x(), y)) ? 1 : 0;
        return n;
    };
    const auto green = [](QRgb c) { return qGreen(c) > 120 && qRed(c) < 80 && qBlue(c) < 80; };
    EXPECT_EQ(columnCount(render(*frame), green), 5) << "the profile's pen";
    // The same element the profile covers: the highlight's three red pixels must replace the five
    // green ones, not lie among them.
    frame->m_highlight1 = DrawingFrame::Position { squareContour, squareContour->begin() };
    const QImage lit = render(*frame);
    EXPECT_EQ(columnCount(lit, isRed), 3);
    EXPECT_EQ(columnCount(lit, green), 0) << "the profile pass leaves a highlight alone";
}

TEST_F(Paint, TheSelectionIsRedAtTwiceTheLineThicknessAndHoverPointsAreRinged)
{
    // Picks the side whose middle is probed below. The selection is filled before its flag is on,
    // to show that being selected is not enough to be drawn.
    TqnSD::MsrPickContResult pick(model.get(), 0, 1, model->layers()[0][1].contour()->begin());
    pick.setKind(TqnSD::MsrAbstractPickResult::ElementKind);
    frame->selection()->addOrRemove(pick);
    const QPoint mid = at(Ulv::Vec3(170, 0, 0));
    auto redInColumn = [&](const QImage& image) {
        int n = 0;
        for (int y = mid.y() - 8; y <= mid.y() + 8; ++y)
            n += isRed(image.pixel(mid.x(), y)) ? 1 : 0;
        return n;
    };
    EXPECT_EQ(redInColumn(render(*frame)), 0) << "the selection shows only with its flag";
    frame->setDisplaySelection(true);
    // Twice the thickness of 1 that a view has with cleared settings.
    EXPECT_EQ(redInColumn(render(*frame)), 2);
    frame->m_hoverPoint1 = Ulv::Vec3(100, 35, 0);
    frame->m_showHover1 = true;
    const QImage ringed = render(*frame);
    const QPoint h = at(frame->m_hoverPoint1);
    // Rounding may put the ring's edge five or six pixels from the centre, so either will do;
    // twelve pixels out is beyond it.
    EXPECT_TRUE(isRed(ringed.pixel(h.x() + 6, h.y())) || isRed(ringed.pixel(h.x() + 5, h.y())));
    EXPECT_FALSE(isRed(ringed.pixel(h.x() + 12, h.y())));
}

TEST_F(Paint, WithoutAModelOnlyTheBackgroundAndTheCommandsShow)
{
    RecordingStack stack;
    RecordingCommand command;
    stack.levels[3] = &command;
    frame->setCommandStack(&stack);
    int overlays = 0;
    // Counts the calls and draws nothing, so the picture must stay white while the count shows
    // that the overlay still ran.
    frame->m_overlay = [&](QPainter*) { ++overlays; };
    frame->setModel(nullptr);
    const QImage image = render(*frame);
    for (int y = 0; y < image.height(); y += 7)
        for (int x = 0; x < image.width(); x += 7)
            ASSERT_EQ(image.pixel(x, y), qRgb(255, 255, 255)) << x << "," << y;
    EXPECT_EQ(command.paints, 1);
    EXPECT_EQ(overlays, 1);
}

TEST_F(Paint, DeepZoomAndUnusablePlanesPaintWithoutThrowing)
{
    TqnSD::MsrLayer& bad = addLayer(*model, u"Bad");
    addPoly(*model, bad, square(0, 0, 10));
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // A plane with NaN in it and an empty last row, which cannot be inverted.
    bad.setPlaneTransformation(Ulv::Trf3(nan, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0));
    FrameDriver driver(*frame);
    // Each turn is worth ten notches. The place is worked out anew every time, so the zoom keeps
    // closing in on the same model point.
    for (int i = 0; i < 40; ++i)
        driver.wheel(at(Ulv::Vec3(100, 30, 0)), 1200);
    const QImage image = render(*frame);
    EXPECT_EQ(image.size(), frame->size());
}

TEST_F(Paint, TheFixtureMatchesItsStoredPicture)
{
    // Both are off in a new view and are switched on so that the stored picture covers them too.
    frame->setDisplayRawData(true);
    frame->setDisplayMchOrigin(true);
    const QImage image = render(*frame).convertToFormat(QImage::Format_RGB32);
    // Kept in the temporary folder for a look by eye.
    image.save(QString::fromStdString((std::filesystem::temp_directory_path() / "drawing_frame_fixture.png").string()));
    const std::filesystem::path golden = TqnTest::testData() / "frame_fixture.png";
    // With this variable set the stored picture is overwritten and nothing is compared, so a run
    // meant as a check must leave it unset.
    if (std::getenv("TQN_UPDATE_GOLDEN")) {
        ASSERT_TRUE(image.save(QString::fromStdString(golden.string())));
        return;
    }
    QImage stored(QString::fromStdString(golden.string()));
    ASSERT_FALSE(stored.isNull()) << golden;
    stored = stored.convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(stored.size(), image.size());
    int differing = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb a = image.pixel(x, y);
            const QRgb b = stored.pixel(x, y);
            // Sums the differences of the three channels: 32 off in each gives 96 and still
            // passes, 33 in each counts as differing.
            if (std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b)) > 96)
                ++differing;
        }
    // Half a percent of the picture: of 410 x 310 = 127100 pixels up to 635 may differ.
    EXPECT_LE(differing, image.width() * image.height() / 200) << "pixels that differ";
}

} // namespace drawing_paint_test
} // namespace
