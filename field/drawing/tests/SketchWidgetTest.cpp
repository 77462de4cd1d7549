/*
 * Checks sketch fitting, label hit testing and the editing tools by driving a real widget with
 * synthetic mouse input and reading back the sketch it holds. Most tests follow one path: set a
 * sketch, fix the view, start a tool, click or drag in sketch millimetres or widget pixels, then
 * compare the signal count with the stored features. The order matters, because setting a sketch
 * drops the running tool. The small builders supply features at known places, so expected
 * distances can be worked out by hand. Several tests also check the caller's own sketch
 * afterwards, since features are held through shared pointers and an edit must replace them, not
 * write into them.
 */
#include <gtest/gtest.h>

#include <QtCore/QSettings>
#include <QtTest/QSignalSpy>
#include <QtWidgets/QToolButton>

#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <numbers>
#include <optional>
#include <ostream>
#include <string>
#include <typeinfo>
#include <variant>
#include <vector>

#include "DrawingSamples.h"
#include "base/text/DisplayState.h"
#include "base/text/HostSettings.h"
#include "base/text/ValueFormatter.h"
#include "drawing/SketchStates.h"
#include "drawing/SketchWidget.h"
#include "formats/SketchDxfOptions.h"
#include "sketch/CompositeCurve2D.h"
#include "sketch/SketchPainter.h"
#include "testsupport/TestSupport.h"

namespace {
namespace sketch_widget_test {

using namespace FieldDrawing;

using namespace DrawingTest;
using namespace SketchEditor;
using Tqn::Point2D;

// The position is the lower left corner of the box, with y pointing up: position (20, 40) and size
// (60, 15) cover x 20 to 80 and y 40 to 55.
Tqn::SketchFeaturePtr text(Point2D position, Point2D size, const std::string& content, int alignment = 0)
{
    Tqn::SketchText t;
    t.position = position;
    t.size = size;
    t.text = content;
    t.alignment = alignment;
    return std::make_shared<Tqn::SketchFeature>(t);
}

Tqn::SketchFeaturePtr linear(Point2D p1, Point2D p2, Point2D position, Point2D size)
{
    Tqn::LinearDimension d;
    d.p1 = p1;
    d.p2 = p2;
    // The direction is fixed to the x axis, so p1 and p2 are measured by their horizontal
    // distance, whatever their y values.
    d.direction = { 1.0, 0.0 };
    d.position = position;
    d.size = size;
    return std::make_shared<Tqn::SketchFeature>(d);
}

// A 200 x 100 slab with a text inside and its width dimensioned below it.
Tqn::Sketch fixtureSketch()
{
    Tqn::Sketch s;
    const Point2D corners[] = { { 0, 0 }, { 200, 0 }, { 200, 100 }, { 0, 100 } };
    s.addContour("outline", Tqn::CompositeCurve2D::polyline(corners, true));
    // The order is relied on: tests expect the text at index 0 and the dimension at index 1. The
    // text covers x 20 to 80 and y 40 to 55, the dimension label x 80 to 120 and y -25 to -13.
    s.features.push_back(text({ 20, 40 }, { 60, 15 }, "Sink"));
    s.features.push_back(linear({ 0, 0 }, { 200, 0 }, { 80, -25 }, { 40, 12 }));
    return s;
}

class SketchEditorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The change signal carries a whole sketch, and a signal spy can only record arguments
        // whose type Qt's meta type system knows.
        qRegisterMetaType<Tqn::Sketch>();
        // Colour and font are set through free functions, not on the widget, so each test sets
        // them again and does not depend on what ran before.
        Tqn::setHostDimensionColor(Tqn::kDefaultDimensionColor);
        Tqn::setDimensionFont(Tqn::FontSpec { QStringLiteral("DejaVu Sans"), 10, 700, false });
        // Pixel positions in the tests count on this size, for instance the centre at (200, 150).
        widget.resize(400, 300);
        widget.show();
    }
    // 2 pixels per millimetre, sketch origin at widget (10, 290).
    void useFixedView() { widget.setViewTransform({ 2.0, 0.0, 10.0, 0.0, -2.0, 290.0 }); }
    // Gives null when another state is active, so it doubles as the check that something is
    // selected. Ask again after each press, as a press can put another state in place.
    FeatureSelectedState* selected() { return dynamic_cast<FeatureSelectedState*>(&widget.state()); }

    SketchWidget widget;
};

TEST(SketchFit, BoxesAndRectanglesThatCannotBeFittedGiveTheIdentity)
{
    const QRectF rect(0, 0, 400, 300);
    SketchBox point;
    // Both corners coincide, so neither direction gives a finite scale. A box flat in one
    // direction only can still be fitted, which the next test covers.
    point.box = Tqn::BoundingBox2D(5, 5, 5, 5);
    SketchBox box;
    box.box = Tqn::BoundingBox2D(0, 0, 200, 100);
    struct Row {
        const char* what;
        SketchBox box;
        QRectF rect;
    } rows[] = {
        { "a box of zero width and height", point, rect },
        { "an empty box", SketchBox(), rect },
        { "a widget without width", box, QRectF(0, 0, 0, 300) },
        { "a widget without height", box, QRectF(0, 0, 400, 0) },
    };
    for (const Row& row : rows) {
        const Tqn::Transformation2D t = fitSketchView(row.box, row.rect, 20.0);
        // The tolerance is zero: the result has to be the exact identity, not a view that is
        // nearly one.
        EXPECT_TRUE(t.fuzzyEquals(Tqn::Transformation2D::identity(), 0.0)) << row.what;
    }
}

TEST(SketchFit, TheBoxIsCentredAndATextSideWidened)
{
    SketchBox box;
    box.box = Tqn::BoundingBox2D(0, 0, 200, 100);
    const QRectF rect(0, 0, 400, 300);
    // Width limits: 0.9 * 400 / 200 = 1.8 pixels per millimetre, the centre (100, 50) lands at
    // the widget's centre.
    Tqn::Transformation2D t = fitSketchView(box, rect, 20.0);
    // The height would allow 0.9 * 300 / 100 = 2.7, so the smaller width limit decides.
    EXPECT_NEAR(t.m00, 1.8, 1e-12);
    // Sketch y points up and widget y down, hence the negative factor.
    EXPECT_NEAR(t.m11, -1.8, 1e-12);
    EXPECT_NEAR(t.apply({ 100, 50 }).x, 200.0, 1e-9);
    EXPECT_NEAR(t.apply({ 100, 50 }).y, 150.0, 1e-9);
    // A text on the right: 200 * (0.5 * 20 / 400) = 5 mm more on that side.
    box.right = true;
    t = fitSketchView(box, rect, 20.0);
    EXPECT_NEAR(t.m00, 0.9 * 400.0 / 205.0, 1e-12);
    // The box now runs from x = 0 to 205, which moves its middle from 100 to 102.5.
    EXPECT_NEAR(t.apply({ 102.5, 50 }).x, 200.0, 1e-9);
    // A flat box (a single line) is fitted by its length.
    box = SketchBox();
    box.box = Tqn::BoundingBox2D(0, 10, 100, 10);
    t = fitSketchView(box, rect, 20.0);
    // 0.9 * 400 / 100 = 3.6. The zero height must drop out of the choice, since dividing by it
    // gives no usable limit.
    EXPECT_NEAR(t.m00, 3.6, 1e-12);
}

TEST(SketchFit, TheBoxFlagsTheSidesTextsReach)
{
    const SketchBox box = computeSketchBox(fixtureSketch());
    // The outline ends at y = 0, so a value this low can only come from the dimension below it.
    EXPECT_LT(box.box.ymin, -12.0);
    EXPECT_NEAR(box.box.xmax, 200.0, 1e-9);
    EXPECT_TRUE(box.bottom);
    EXPECT_FALSE(box.top);
    EXPECT_FALSE(box.left);
    // The text \"Sink\" lies wholly inside the outline and the dimension label hangs only below
    // it, so the bottom is the one side flagged.
    EXPECT_FALSE(box.right);
}

TEST_F(SketchEditorTest, AnEmptySketchPaintsGreyAndAFixtureItsStoredPicture)
{
    QImage image = render(widget);
    EXPECT_EQ(image.pixel(200, 150), QColor(Qt::lightGray).rgba());
    widget.setSketch(fixtureSketch());
    widget.startSelect(nullptr);
    // Both pictures are brought to the same pixel format before they are compared, so a stored
    // file with another depth or an alpha channel does not count as a difference.
    image = render(widget).convertToFormat(QImage::Format_RGB32);
    // Written before the comparison, so the rendered picture is there to look at when the test
    // fails.
    image.save(QString::fromStdString((std::filesystem::temp_directory_path() / "sketch_editor_fixture.png").string()));
    const std::filesystem::path golden = TqnTest::testData() / "sketch_fixture.png";
    // With this variable set the run replaces the stored picture and ends without comparing, so
    // such a run says nothing about whether the drawing is right.
    if (std::getenv("TQN_UPDATE_GOLDEN")) {
        ASSERT_TRUE(image.save(QString::fromStdString(golden.string())));
        return;
    }
    QImage stored(QString::fromStdString(golden.string()));
    ASSERT_FALSE(stored.isNull()) << golden;
    stored = stored.convertToFormat(QImage::Format_RGB32);
    // The loop below reads both images at the same coordinates, so unequal sizes have to stop the
    // test here.
    ASSERT_EQ(stored.size(), image.size());
    int differing = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb a = image.pixel(x, y);
            const QRgb b = stored.pixel(x, y);
            // The three channel differences are added up, which lets slight changes in edge
            // smoothing pass: 32 in each channel gives 96 and still counts as equal, 33 in each
            // gives 99 and does not.
            if (std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b)) > 96)
                ++differing;
        }
    // Half a percent of the pixels may differ, which is 600 for a picture of 400 x 300.
    EXPECT_LE(differing, image.width() * image.height() / 200) << "pixels that differ";
}

TEST_F(SketchEditorTest, APressFivePixelsOutsideALabelSelectsItAndSixDoNot)
{
    widget.setSketch(fixtureSketch());
    useFixedView();
    widget.startSelect(nullptr);
    QSignalSpy texts(&widget, &SketchWidget::showTextControls);
    FrameDriver driver(widget);
    // The text's right edge is at x = 80 mm, pixel 170.
    driver.click(QPoint(175, 196));
    ASSERT_NE(selected(), nullptr);
    EXPECT_EQ(selected()->m_index, 0);
    EXPECT_EQ(texts.count(), 1);
    // Pixel 176 is six pixels right of the edge at 170. The press does more than miss: it also
    // ends the selection made before, leaving the plain select state.
    driver.click(QPoint(176, 196));
    EXPECT_EQ(selected(), nullptr);
    EXPECT_NE(dynamic_cast<SelectState*>(&widget.state()), nullptr);
    // The dimension label offers the move and size controls.
    QSignalSpy features(&widget, &SketchWidget::showFeatureControls);
    // The middle of the dimension label, which covers x 80 to 120 and y -25 to -13.
    driver.click(Point2D { 100, -20 });
    ASSERT_NE(selected(), nullptr);
    EXPECT_EQ(selected()->m_index, 1);
    EXPECT_EQ(features.count(), 1);
}

// Where boxes overlap, the distance to the nearest edge decides, even for a point inside both.
// This keeps a small or partly covered label reachable.
TEST_F(SketchEditorTest, OverlappingLabelsGiveTheNearerEdgeAndTiesTheEarlier)
{
    Tqn::Sketch s;
    // A covers x 0 to 40 and B x 10 to 50, both with y 0 to 20. At (12, 10) A's nearest edges are
    // its top and bottom, 10 away.
    s.features.push_back(text({ 0, 0 }, { 40, 20 }, "A"));
    s.features.push_back(text({ 10, 0 }, { 40, 20 }, "B"));
    // At x = 12 the second box's left edge (2 away) is nearer than any edge of the first.
    EXPECT_EQ(hitFeature(s, { 12, 10 }, 1.0).index, 1);
    // At x = 30 both boxes have an edge 10 away: the earlier wins.
    EXPECT_EQ(hitFeature(s, { 30, 10 }, 1.0).index, 0);
    // No label is within reach, which is reported as -1 and not as the nearest one.
    EXPECT_EQ(hitFeature(s, { 100, 100 }, 1.0).index, -1);
}

TEST_F(SketchEditorTest, ALabelMovedPastTheSecondPointStandsJustOutside)
{
    Tqn::Sketch s;
    // The label covers x 40 to 60, so it starts between the measured points at 0 and 100.
    s.features.push_back(linear({ 0, 0 }, { 100, 0 }, { 40, -20 }, { 20, 10 }));
    widget.setSketch(s);
    widget.setViewTransform({ 2.0, 0.0, 100.0, 0.0, -2.0, 200.0 });
    widget.startSelect(nullptr);
    FrameDriver driver(widget);
    driver.click(Point2D { 50, -15 });
    ASSERT_NE(selected(), nullptr);
    QSignalSpy changed(&widget, &SketchWidget::sketchChanged);
    // Taken literally the move would put the left edge at 110. It is pulled back to 100, so the
    // label stands directly beside the extension line of the second point.
    selected()->moveFeature({ 70, 0 });
    EXPECT_NEAR(labelBox(*widget.sketch().features[0]).origin.x, 100.0, 1e-9) << "near edge on the extension line";
    // Back by less than half its width: the centre lands on that line.
    selected()->moveFeature({ -5, 0 });
    EXPECT_NEAR(labelBox(*widget.sketch().features[0]).origin.x, 90.0, 1e-9);
    // Between the points a move is taken as it is.
    selected()->moveFeature({ -40, 3 });
    EXPECT_NEAR(labelBox(*widget.sketch().features[0]).origin.x, 50.0, 1e-9);
    EXPECT_NEAR(labelBox(*widget.sketch().features[0]).origin.y, -17.0, 1e-9);
    // Every one of the three moves reports once, the two adjusted ones included.
    EXPECT_EQ(changed.count(), 3);
    // The caller's sketch is untouched.
    EXPECT_NEAR(labelBox(*s.features[0]).origin.x, 40.0, 1e-12);
}

// A step is measured in pixels, so its length in the sketch depends on the zoom: ten pixels at 2
// pixels per millimetre are 5 mm.
TEST_F(SketchEditorTest, TheMoveSlotsStepTenPixelsAndUpIsUpInTheSketch)
{
    const Tqn::Sketch original = fixtureSketch();
    widget.setSketch(original);
    useFixedView();
    widget.startSelect(nullptr);
    // Nothing selected: the slots do nothing.
    QSignalSpy changed(&widget, &SketchWidget::sketchChanged);
    widget.moveFeatureUp();
    widget.sizeFeatureUp();
    EXPECT_EQ(changed.count(), 0);
    FrameDriver driver(widget);
    driver.click(Point2D { 50, 47 });
    ASSERT_NE(selected(), nullptr);
    widget.moveFeatureUp();
    ASSERT_EQ(changed.count(), 1);
    // Read from the recorded signal and not from the widget, to show that listeners receive the
    // state after the move.
    const auto sent = changed.at(0).at(0).value<Tqn::Sketch>();
    // The whole sketch goes with the signal.
    EXPECT_EQ(sent.features.size(), 2u);
    EXPECT_EQ(sent.contours.size(), 1u);
    // Up adds to y: 40 + 5 = 45. The caller's copy, checked next, still has 40.
    EXPECT_NEAR(labelBox(*sent.features[0]).origin.y, 45.0, 1e-9);
    EXPECT_NEAR(labelBox(*original.features[0]).origin.y, 40.0, 1e-12);
    widget.moveFeatureLeft();
    // Left takes 5 from x, 20 to 15, and the selection has survived the first move.
    EXPECT_NEAR(labelBox(*widget.sketch().features[0]).origin.x, 15.0, 1e-9);
}

// The change is given along the box diagonal and split by the sides. A 30 x 40 box has a diagonal
// of 50, so a change of 10 gives shares of 6 and 8. Each share is applied at both ends of its
// side.
TEST_F(SketchEditorTest, SizingGrowsAboutTheCentreAndNeverHalvesInOneStep)
{
    Tqn::Sketch s;
    s.features.push_back(text({ 0, 0 }, { 30, 40 }, "T"));
    widget.setSketch(s);
    widget.setViewTransform({ 2.0, 0.0, 100.0, 0.0, -2.0, 200.0 });
    widget.startSelect(nullptr);
    FrameDriver driver(widget);
    driver.click(Point2D { 1, 20 });
    ASSERT_NE(selected(), nullptr);
    QSignalSpy changed(&widget, &SketchWidget::sketchChanged);
    // Width share 8 of a width of 30: 4 * 8 > 30, refused.
    selected()->sizeFeature(-50.0 / 6.0 * 1.6);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_NEAR(labelBox(*widget.sketch().features[0]).size.x, 30.0, 1e-12);
    // Shares 6 and 8: allowed, about the centre (15, 20).
    selected()->sizeFeature(-10.0);
    ASSERT_EQ(changed.count(), 1);
    const LabelBox b = labelBox(*widget.sketch().features[0]);
    EXPECT_NEAR(b.size.x, 18.0, 1e-9);
    EXPECT_NEAR(b.size.y, 24.0, 1e-9);
    EXPECT_NEAR(b.origin.x + b.size.x / 2.0, 15.0, 1e-9);
    EXPECT_NEAR(b.origin.y + b.size.y / 2.0, 20.0, 1e-9);
}

TEST_F(SketchEditorTest, ZoomStaysBetweenItsLimitsAndPanFollowsTheFinger)
{
    widget.setSketch(fixtureSketch());
    QToolButton selectButton;
    QToolButton panButton;
    QToolButton zoomButton;
    widget.startSelect(&selectButton);
    widget.startZoom(&zoomButton);
    FrameDriver driver(widget);
    // Each drag down by 280 pixels zooms in by 1.005^280, about 4.
    for (int i = 0; i < 5; ++i)
        driver.drag(QPoint(200, 10), QPoint(200, 290), Qt::LeftButton);
    // Five drags would multiply the scale by about 1000, so the result sits on the upper limit
    // itself.
    EXPECT_NEAR(widget.scale(), ZoomState::kMaxScale, 1e-9);
    for (int i = 0; i < 9; ++i)
        driver.drag(QPoint(200, 290), QPoint(200, 10), Qt::LeftButton);
    // Nine drags the other way divide by about 4 to the ninth, enough to cross the whole range and
    // be held at the lower limit.
    EXPECT_NEAR(widget.scale(), ZoomState::kMinScale, 1e-12);
    // Pan after zoom, then switching pan off returns to select and its button.
    widget.startPan(&panButton);
    // Follows where the sketch origin lands in the widget. Panning has to shift it by the pixels
    // dragged, whatever the scale, here at the smallest one.
    const Point2D before = widget.viewTransform().apply({ 0, 0 });
    driver.drag(QPoint(100, 100), QPoint(130, 90), Qt::LeftButton);
    const Point2D after = widget.viewTransform().apply({ 0, 0 });
    EXPECT_NEAR(after.x - before.x, 30.0, 1e-9);
    EXPECT_NEAR(after.y - before.y, -10.0, 1e-9);
    // Zoom and pan were both started after select, yet select is what comes back: a view tool is
    // not remembered as the tool to return to.
    EXPECT_EQ(widget.cancelTool(), &selectButton);
    EXPECT_NE(dynamic_cast<SelectState*>(&widget.state()), nullptr);
}

TEST_F(SketchEditorTest, DeleteTakesAStrokeOnlyWhenStrictlyNearerAndNothingFarAway)
{
    Tqn::Sketch s;
    s.features.push_back(text({ 0, 0 }, { 40, 20 }, "A"));
    // A stroke 2 mm right of the label's left edge, the same distance as that edge.
    s.drawings.push_back(std::make_shared<Tqn::Drawing>(Tqn::Drawing { { 4, -50 }, { 4, 50 } }));
    widget.setSketch(s);
    useFixedView();
    widget.startDelete(nullptr);
    QSignalSpy changed(&widget, &SketchWidget::sketchChanged);
    FrameDriver driver(widget);
    // The press is 2 mm from the label's left edge at x = 0 and 2 mm from the stroke at x = 4. On
    // such a tie the label goes.
    driver.click(Point2D { 2, 10 });
    ASSERT_EQ(changed.count(), 1);
    EXPECT_TRUE(widget.sketch().features.empty()) << "the label, the stroke not being nearer";
    EXPECT_EQ(widget.sketch().drawings.size(), 1u);
    // Far from everything (more than 20 pixels): nothing.
    driver.click(Point2D { 100, 100 });
    EXPECT_EQ(changed.count(), 1);
    // The stroke at x = 4 is 5 mm away, which is 10 pixels in this view and so within reach.
    driver.click(Point2D { 9, 0 });
    EXPECT_EQ(changed.count(), 2);
    EXPECT_TRUE(widget.sketch().drawings.empty());
    // Both deletions took entries out of the widget's sketch only; the lists of the caller still
    // hold theirs.
    EXPECT_EQ(s.features.size(), 1u);
    EXPECT_EQ(s.drawings.size(), 1u);
}

TEST_F(SketchEditorTest, AStrokeOfOnePointIsNotAddedAndALongerOneIsOnce)
{
    widget.setSketch(fixtureSketch());
    useFixedView();
    widget.startDraw(nullptr);
    QSignalSpy changed(&widget, &SketchWidget::sketchChanged);
    FrameDriver driver(widget);
    // A press and release without movement leaves a single point, which makes no line, so neither
    // a drawing nor a signal results.
    driver.click(Point2D { 50, 50 });
    EXPECT_EQ(changed.count(), 0);
    EXPECT_TRUE(widget.sketch().drawings.empty());
    driver.stroke({ { 10, 10 }, { 20, 10 }, { 20.2, 10 }, { 30, 20 } });
    // One signal for the finished stroke, not one for each point along it.
    ASSERT_EQ(changed.count(), 1);
    ASSERT_EQ(widget.sketch().drawings.size(), 1u);
    const Tqn::Drawing& d = *widget.sketch().drawings[0];
    // The move of 0.4 pixels is not a new point.
    ASSERT_EQ(d.size(), 3u);
    EXPECT_NEAR(d.back().x, 30.0, 1e-9);
    EXPECT_NEAR(d.back().y, 20.0, 1e-9);
}

TEST_F(SketchEditorTest, SetAndClearReturnToTheStateWithoutATool)
{
    QToolButton button;
    widget.setSketch(fixtureSketch());
    widget.startDraw(&button);
    QSignalSpy prompts(&widget, &SketchWidget::setPrompt);
    widget.setSketch(fixtureSketch());
    // Draw was started with a button, but setting the sketch has already ended it, so there is no
    // button left to hand back.
    EXPECT_EQ(widget.cancelTool(), nullptr);
    // The exact type is compared because the tool states derive from this one, so a cast to it
    // would succeed for them too.
    EXPECT_EQ(typeid(widget.state()), typeid(SketchWidget::State));
    widget.clearSketch();
    EXPECT_TRUE(widget.sketchBox().box.isEmpty());
    EXPECT_TRUE(widget.viewTransform().fuzzyEquals(Tqn::Transformation2D::identity(), 0.0));
    ASSERT_GE(prompts.count(), 1);
    // The last prompt has to be empty, otherwise the instruction of the ended tool would stay on
    // show.
    EXPECT_TRUE(prompts.back().at(0).toString().isEmpty());
}

// A slab with a round end: lines along the bottom, top and left, a half circle on the right.
Tqn::Sketch roundEndSketch()
{
    // Each curve starts where the one before it ends. The arc turns half a circle about (100, 50),
    // from (100, 0) through (150, 50) to (100, 100), so its radius is 50.
    const Tqn::VariantCurve2D curves[] = {
        Tqn::VariantCurve2D::line({ 0, 0 }, { 100, 0 }),
        Tqn::VariantCurve2D::arc({ 100, 0 }, { 100, 50 }, std::numbers::pi),
        Tqn::VariantCurve2D::line({ 100, 100 }, { 0, 100 }),
        Tqn::VariantCurve2D::line({ 0, 100 }, { 0, 0 }),
    };
    Tqn::Sketch s;
    s.addContour("outline", Tqn::CompositeCurve2D::fromCurves(curves));
    return s;
}

TEST_F(SketchEditorTest, ATextByATapGetsItsOwnSizeAroundTheTap)
{
    widget.setSketch(roundEndSketch());
    useFixedView();
    int asked = 0;
    std::optional<QString> answer = QStringLiteral("Hob");
    // Stands in for the text dialog. The answer is captured by reference, so the test can change
    // it between presses.
    widget.m_textEntry = [&](const QString& title, const QString& initial) {
        ++asked;
        EXPECT_EQ(title, QStringLiteral("Enter text"));
        EXPECT_TRUE(initial.isEmpty());
        return answer;
    };
    widget.startText(nullptr);
    QSignalSpy changed(&widget, &SketchWidget::sketchChanged);
    FrameDriver driver(widget);
    driver.click(Point2D { 50, 50 });
    ASSERT_EQ(changed.count(), 1);
    // The size is in pixels; the checks below halve it because the view has 2 pixels per
    // millimetre.
    const QRectF needed = textRect(QStringLiteral("Hob"), 5.0);
    const auto* t = widget.sketch().features.at(0)->textData();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->text, "Hob");
    EXPECT_EQ(t->alignment, int(Qt::AlignCenter));
    EXPECT_NEAR(t->size.x, needed.width() / 2.0, 1e-9);
    EXPECT_NEAR(t->size.y, needed.height() / 2.0, 1e-9);
    // The box is placed about the tap: its position is the tap less half its size.
    EXPECT_NEAR(t->position.x + t->size.x / 2.0, 50.0, 1e-9);
    EXPECT_NEAR(t->position.y + t->size.y / 2.0, 50.0, 1e-9);
    // A rectangle larger than the text keeps its drawn size.
    driver.press(driver.toScreen(Point2D { 10, 90 }));
    driver.mouseMove(Point2D { 90, 10 });
    driver.release(driver.toScreen(Point2D { 90, 10 }));
    ASSERT_EQ(changed.count(), 2);
    EXPECT_NEAR(widget.sketch().features.at(1)->textData()->size.x, 80.0, 1e-9);
    EXPECT_NEAR(widget.sketch().features.at(1)->textData()->size.y, 80.0, 1e-9);
    // Cancelled or empty: nothing.
    answer = std::nullopt;
    driver.click(Point2D { 50, 50 });
    answer = QString();
    driver.click(Point2D { 50, 50 });
    EXPECT_EQ(changed.count(), 2);
    // The question came up for the tap, the rectangle and both dropped entries; an empty or
    // cancelled answer is only noticed after asking.
    EXPECT_EQ(asked, 4);
}

TEST_F(SketchEditorTest, TheDimensionStepsTakeBackAPointPressedAgain)
{
    widget.setSketch(roundEndSketch());
    useFixedView();
    widget.startDimension(nullptr, { 1.0, 0.0 });
    // The same state object runs through all steps and starts over after a label is placed, so the
    // pointer can be kept for the whole test.
    auto* state = dynamic_cast<AddDimensionState*>(&widget.state());
    ASSERT_NE(state, nullptr);
    QSignalSpy changed(&widget, &SketchWidget::sketchChanged);
    QSignalSpy prompts(&widget, &SketchWidget::setPrompt);
    FrameDriver driver(widget);
    // Far from every point: a beep, still step 0, its prompt again.
    driver.click(Point2D { 50, 50 });
    EXPECT_EQ(state->step(), 0);
    EXPECT_EQ(prompts.back().at(0).toString(), QStringLiteral("Select the first point."));
    // The press is slightly off and still picks the corner (0, 0). The next press, exactly on that
    // corner, therefore counts as the same point.
    driver.click(Point2D { 1, 1 });
    EXPECT_EQ(state->step(), 1);
    driver.click(Point2D { 0, 0 });
    EXPECT_EQ(state->step(), 0) << "the first point pressed again is dropped";
    driver.click(Point2D { 0, 0 });
    driver.click(Point2D { 100, 0 });
    EXPECT_EQ(state->step(), 2);
    EXPECT_EQ(prompts.back().at(0).toString(), QStringLiteral("Select the text position."));
    // The first point in step 2 makes the second the first.
    driver.click(Point2D { 0, 0 });
    EXPECT_EQ(state->step(), 1);
    driver.click(Point2D { 100, 100 });
    EXPECT_EQ(state->step(), 2);
    // A third point near the press: the label goes at the press, not at the point.
    driver.click(Point2D { 2, 98 });
    EXPECT_EQ(state->step(), 0);
    ASSERT_EQ(changed.count(), 1);
    const auto* d = widget.sketch().features.at(0)->as<Tqn::LinearDimension>();
    ASSERT_NE(d, nullptr);
    // The points left after the drop, in order: (100, 0) moved up to first, and (100, 100) was
    // picked after it.
    EXPECT_NEAR(d->p1.x, 100.0, 1e-9);
    EXPECT_NEAR(d->p2.y, 100.0, 1e-9);
}

TEST_F(SketchEditorTest, ARadiusPressFarFromAnyArcStillPlacesTheLabel)
{
    widget.setSketch(roundEndSketch());
    useFixedView();
    widget.startRadius(nullptr);
    auto* state = dynamic_cast<AddRadiusState*>(&widget.state());
    ASSERT_NE(state, nullptr);
    QSignalSpy changed(&widget, &SketchWidget::sketchChanged);
    FrameDriver driver(widget);
    driver.click(Point2D { 50, 50 });
    EXPECT_EQ(state->step(), 0) << "no arc within reach";
    // The arc's rightmost point is (150, 50), so this press is 1 mm outside it.
    driver.click(Point2D { 151, 50 });
    EXPECT_EQ(state->step(), 1);
    // Reach only matters while picking the arc. The second press gives the label's place and may
    // be anywhere.
    driver.click(Point2D { -40, -40 });
    EXPECT_EQ(state->step(), 0);
    ASSERT_EQ(changed.count(), 1);
    const auto* r = widget.sketch().features.at(0)->as<Tqn::RadiusDimension>();
    ASSERT_NE(r, nullptr);
    EXPECT_NEAR(r->arc.radius(), 50.0, 1e-9);
}

TEST_F(SketchEditorTest, ALinePickedTwiceReversedIsTheSameLine)
{
    Tqn::Sketch s = roundEndSketch();
    // The bottom line once more, the other way round and 0.0005 lower, in a second contour:
    // a press below the bottom picks this copy.
    const Tqn::VariantCurve2D reversed[] = { Tqn::VariantCurve2D::line({ 100, -0.0005 }, { 0, -0.0005 }) };
    s.addContour("reversed", Tqn::CompositeCurve2D::fromCurves(reversed));
    widget.setSketch(s);
    useFixedView();
    widget.startAngle(nullptr);
    auto* state = dynamic_cast<AddAngleState*>(&widget.state());
    ASSERT_NE(state, nullptr);
    FrameDriver driver(widget);
    // Above the line the original is 1 mm away and the copy 1.0005 mm, so the original is picked.
    // Below it the distances are 0.9995 mm for the copy and 1 mm for the original.
    driver.click(Point2D { 50, 1 });
    EXPECT_EQ(state->step(), 1);
    // The reversed copy, picked below, is the first line again.
    driver.click(Point2D { 50, -1 });
    // Sameness is judged by where the lines run, not by contour or direction; two picks of one
    // line could not form an angle.
    EXPECT_EQ(state->step(), 0);
    QSignalSpy changed(&widget, &SketchWidget::sketchChanged);
    driver.click(Point2D { 50, 1 });
    // The left side, at right angles to the bottom line, completes the pair.
    driver.click(Point2D { 1, 50 });
    EXPECT_EQ(state->step(), 2);
    driver.click(Point2D { 30, 30 });
    EXPECT_EQ(state->step(), 0);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_NE(widget.sketch().features.at(0)->as<Tqn::AngleDimension>(), nullptr);
}

// A dimension as the templater places it on the round-end slab: the taps that pick what it
// measures, then the tap for its text.
struct NewLabelRow {
    const char* name;
    std::function<void(SketchWidget&)> start;
    std::vector<Point2D> picks;
    Point2D textAt;
    // The Text Size of the sketch DXF files in the transfer settings (nothing: not set), and
    // the label height it gives.
    std::optional<double> textSize;
    double height;
};

// GoogleTest finds this function through the namespace of the type, so it has to stay beside the
// struct. Failures then show the row's name.
void PrintTo(const NewLabelRow& row, std::ostream* out)
{
    *out << row.name;
}

class NewLabel : public SketchEditorTest, public testing::WithParamInterface<NewLabelRow> {
protected:
    // The stored text size would otherwise reach the next row, and the row that expects the
    // default needs the setting to be absent.
    void TearDown() override { QSettings().remove(QStringLiteral("ExpDxfSketchTextSize")); }
    // The number format the start-up sets for a device in millimetres: "100.0".
    Tqn::ValueFormatterScope m_millimetres { Tqn::ValueFormatter(1, 0, "EUR") };
};

TEST_P(NewLabel, IsAsHighAsTheTextsOfTheSketchDxfAndAsWideAsItsText)
{
    const NewLabelRow& r = GetParam();
    // Asks whether a size is given, not whether it is above zero: the row with 0.0 does store its
    // zero, while the row without a value stores nothing.
    if (r.textSize) {
        QSettings settings;
        Tqn::SketchDxfExportOptions options = Tqn::SketchDxfExportOptions::plainDefaults();
        options.textSize = *r.textSize;
        options.store(settings);
    }
    widget.setSketch(roundEndSketch());
    useFixedView();
    r.start(widget);
    QSignalSpy changed(&widget, &SketchWidget::sketchChanged);
    FrameDriver driver(widget);
    for (const Point2D& p : r.picks)
        driver.click(p);
    driver.click(r.textAt);
    ASSERT_EQ(changed.count(), 1);
    const Tqn::SketchFeature& feature = *widget.sketch().features.at(0);
    // Works for each kind of feature through a generic lambda, so every type the body can hold
    // needs a size member.
    const Point2D size = std::visit([](const auto& body) { return body.size; }, feature.body());
    const Point2D centre = Tqn::featureTextCentre(feature);
    EXPECT_NEAR(size.y, r.height, 1e-9);
    EXPECT_GT(size.x, r.height) << "a text of more than one letter";
    // For a height of 40 the width has to lie between 40 and 200, which leaves room for
    // differences between fonts.
    EXPECT_LT(size.x, 5.0 * r.height);
    // Where the text was tapped (a linear one on the line through the tap); half a pixel of the
    // view is half a millimetre.
    EXPECT_NEAR(centre.x, r.textAt.x, 0.5);
    EXPECT_NEAR(centre.y, r.textAt.y, 0.5);
}

// The row names become part of the test names, so they have to be unique and made of letters,
// digits and underscores only.
INSTANTIATE_TEST_SUITE_P(Rows, NewLabel,
    testing::Values(NewLabelRow { "LinearBesideTheBottom",
                        [](SketchWidget& w) {
                            w.startDimension(nullptr, { 1.0, 0.0 });
                        },
                        { { 0, 0 }, { 100, 0 } }, { 50, -10 }, 40.0, 40.0 },
        NewLabelRow { "RadiusFarFromTheArc", [](SketchWidget& w) { w.startRadius(nullptr); }, { { 151, 50 } },
            { -40, -40 }, 40.0, 40.0 },
        NewLabelRow { "AngleInsideTheCorner", [](SketchWidget& w) { w.startAngle(nullptr); }, { { 50, 1 }, { 1, 50 } },
            { 30, 30 }, 40.0, 40.0 },
        NewLabelRow { "LinearWithTheDefaultTextSize",
            [](SketchWidget& w) {
                w.startDimension(nullptr, { 1.0, 0.0 });
            },
            { { 0, 0 }, { 100, 0 } }, { 50, -10 }, std::nullopt, 30.0 },
        NewLabelRow { "LinearWhereTheDxfHasNoTextHeights",
            [](SketchWidget& w) {
                // Here a size of zero is stored, and the label is expected to get the same 30 as
                // with no setting at all.
                w.startDimension(nullptr, { 1.0, 0.0 });
            },
            { { 0, 0 }, { 100, 0 } }, { 50, -10 }, 0.0, 30.0 }),
    [](const testing::TestParamInfo<NewLabelRow>& row) { return std::string(row.param.name); });

TEST_F(SketchEditorTest, EditingASharedTextLeavesTheCallersSketchAlone)
{
    const Tqn::Sketch original = fixtureSketch();
    widget.setSketch(original);
    useFixedView();
    std::optional<QString> answer = QStringLiteral("Sink");
    widget.m_textEntry = [&](const QString& title, const QString& initial) {
        EXPECT_EQ(title, QStringLiteral("Edit text"));
        EXPECT_EQ(initial, QStringLiteral("Sink"));
        return answer;
    };
    QSignalSpy changed(&widget, &SketchWidget::sketchChanged);
    // Not selected, then unchanged, then empty: nothing.
    widget.editText();
    widget.startSelect(nullptr);
    FrameDriver driver(widget);
    driver.click(Point2D { 50, 47 });
    widget.editText();
    answer = QString();
    // The question still offers \"Sink\", which shows that the unchanged answer before it left the
    // text as it was.
    widget.editText();
    EXPECT_EQ(changed.count(), 0);
    answer = QStringLiteral("Double sink");
    widget.editText();
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(widget.sketch().features[0]->textData()->text, "Double sink");
    EXPECT_EQ(original.features[0]->textData()->text, "Sink");
    // This compares pointers, not contents: an edit replaces the one feature it touches and keeps
    // the others shared.
    EXPECT_EQ(widget.sketch().features[1], original.features[1]) << "the other feature stays shared";
    // An abbreviation handed to the select state changes nothing.
    widget.setAbbreviation(SketchAbbreviation { QStringLiteral("SP"), QStringLiteral("Splashback") });
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(SketchEditorTest, ZoomAfterPanGivesBackTheToolBeforeBoth)
{
    widget.setSketch(fixtureSketch());
    QToolButton drawButton;
    widget.startDraw(&drawButton);
    widget.startPan(nullptr);
    widget.startZoom(nullptr);
    // A single call leaves both view tools, as zoom took over the remembered draw tool from pan
    // instead of remembering pan.
    EXPECT_EQ(widget.cancelTool(), &drawButton);
    EXPECT_NE(dynamic_cast<DrawState*>(&widget.state()), nullptr);
    // Switching the tool itself off gives the state without a tool, and no button to check
    // again.
    EXPECT_EQ(widget.cancelTool(), nullptr);
    EXPECT_EQ(typeid(widget.state()), typeid(SketchWidget::State));
}

TEST_F(SketchEditorTest, AnAbbreviationIsChosenOnAProfiledEdgeAndInsertedAtEachPress)
{
    Tqn::Sketch s = roundEndSketch();
    auto profile = std::make_shared<Tqn::Profile>();
    profile->name = "Bullnose";
    Tqn::Property abbreviation;
    abbreviation.fieldId = AddAbbreviationState::kAbbreviationField;
    abbreviation.value = Tqn::Value::fromText("BN");
    profile->properties.push_back(abbreviation);
    auto info = std::make_shared<Tqn::SketchContour::DisplayInfo>();
    info->profile = profile;
    // Only the bottom edge is profiled.
    s.contours[0]->mutableDisplayInfos() = { info, nullptr, nullptr, nullptr };
    widget.setSketch(s);
    useFixedView();
    QSignalSpy choosing(&widget, &SketchWidget::showSelectAbbrevationControls);
    QSignalSpy inserting(&widget, &SketchWidget::showInsertAbbrevationControls);
    widget.startAbbreviation(nullptr);
    EXPECT_EQ(choosing.count(), 1);
    auto* state = dynamic_cast<AddAbbreviationState*>(&widget.state());
    ASSERT_NE(state, nullptr);
    QSignalSpy changed(&widget, &SketchWidget::sketchChanged);
    FrameDriver driver(widget);
    // The top edge has no profile: nothing is chosen.
    driver.click(Point2D { 50, 99 });
    EXPECT_FALSE(state->isInserting());
    // The bottom edge is 2 mm away. This press only chooses the abbreviation; a text is first
    // inserted by the press after it.
    driver.click(Point2D { 50, 2 });
    ASSERT_TRUE(state->isInserting());
    ASSERT_EQ(inserting.count(), 1);
    EXPECT_EQ(changed.count(), 0);
    driver.click(Point2D { 40, 60 });
    driver.click(Point2D { 60, 30 });
    ASSERT_EQ(changed.count(), 2);
    const auto* t = widget.sketch().features.at(1)->textData();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->text, "BN");
    // The text comes from the profile's property and the annotation from the profile's name.
    EXPECT_EQ(t->annotation, "Bullnose");
    EXPECT_NEAR(t->position.x + t->size.x / 2.0, 60.0, 1e-9);
    EXPECT_NEAR(t->position.y + t->size.y / 2.0, 30.0, 1e-9);
    // One chosen from the list replaces it.
    widget.setAbbreviation(SketchAbbreviation { QStringLiteral("SP"), QStringLiteral("Splashback") });
    // Still inserting: the replacement takes effect from this press on, without an edge being
    // picked again.
    driver.click(Point2D { 50, 50 });
    EXPECT_EQ(widget.sketch().features.at(2)->textData()->annotation, "Splashback");
}

TEST_F(SketchEditorTest, DrawingAfterAPanShowsTheSketchWhereTheViewNowPutsIt)
{
    widget.setSketch(fixtureSketch());
    useFixedView();
    widget.startDraw(nullptr);
    // The slab's left side, x = 0, is the vertical line at pixel 10.
    QImage image = render(widget);
    // Row 150 is y = 70 in the sketch, between the slab's corners at 0 and 100, so the side line
    // crosses it.
    EXPECT_LT(qGray(image.pixel(10, 150)), 128);
    widget.startPan(nullptr);
    FrameDriver driver(widget);
    driver.drag(QPoint(100, 100), QPoint(140, 100), Qt::LeftButton);
    widget.cancelTool();
    ASSERT_NE(dynamic_cast<DrawState*>(&widget.state()), nullptr);
    image = render(widget);
    // The drag was 40 pixels to the right, so the line belongs at pixel 50 and its old place must
    // be plain white. A picture kept from before the pan would fail both checks.
    EXPECT_EQ(qGray(image.pixel(10, 150)), 255);
    EXPECT_LT(qGray(image.pixel(50, 150)), 128);
}

} // namespace sketch_widget_test
} // namespace
