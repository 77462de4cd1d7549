// The insert graphics tool started through its tool-set entry (text) or its file entry (SVG)
// and driven like a user: text typed into its edit, the accuracy slider moved, the outlines
// dragged, moved, turned and scaled, confirmed by a click away from them. The fitted outlines
// are compared with their polylines and with the font file read by fontTools; every earlier
// history entry stores to the same bytes after each gesture.

#include <gtest/gtest.h>

#include <QtCore/QByteArray>
#include <QtCore/QTemporaryDir>
#include <QtGui/QAction>
#include <QtGui/QFontDatabase>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QDoubleSpinBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QSlider>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <numbers>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "sketch/Distance2D.h"
#include "testsupport/TestSupport.h"
#include "workshop/draw/editor/tests/EditorFixture.h"
#include "workshop/draw/editor/tests/ToolHarness.h"
#include "workshop/draw/model/tests/DrawHistoryCheck.h"
#include "workshop/draw/panels/DrawingModuleSettings.h"
#include "workshop/draw/panels/InstructionBarWidget.h"
#include "workshop/draw/tools/DefaultState.h"
#include "workshop/draw/tools/DrawToolKeys.h"
#include "workshop/draw/tools/InsertGraphicsState.h"
#include "workshop/draw/tools/ToolSupport.h"
#include "workshop/widgets/ViewTestDriver.h"

namespace {
namespace insert_graphics_tool_test {

using namespace DrawEditorTest;
using DrawingModule::InsertGraphicsState;
using Tqn::Point2D;

// Both sides of the glyph comparison read this one path: Qt loads it as an application font and
// the fontTools script gets it as an argument, so their outlines come from the same file.
const char* const kLiberationSans = "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf";

DrawingModule::DrawingWidgetOptions options()
{
    DrawingModule::DrawingWidgetOptions o = DrawingModule::DrawingWidgetOptions::all();
    o.profiles = false;
    return o;
}

// The fixed font of the tests, loaded from its file so that no other family stands in.
QFont fixedFont()
{
    // The function-local static loads the font once, on the first call. That call comes from
    // inside a test, because QFontDatabase needs the running GUI application and a namespace-level
    // constant would be set up before it exists. If loading fails, the id is -1, the family list
    // is empty and the family stays an empty string, which the ABC test asserts against.
    static const QString family = [] {
        const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(kLiberationSans));
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        return families.isEmpty() ? QString() : families.front();
    }();
    QFont font(family);
    font.setPixelSize(200);
    return font;
}

// Removes the remembered font at the end of a test, so that the setting does not carry over into
// whatever starts the tool next.
void forgetFont()
{
    DrawingModule::DrawingModuleSettings settings { QLatin1String(Workshop::Keys::Draw::kInsertGraphicsState) };
    settings.remove(QLatin1String(Workshop::Keys::Draw::kLastFont));
}

// Must run before startText(): the tool's input widget comes up with the font stored under this
// key, and the outline sizes expected by the tests hold for that font.
void rememberFixedFont()
{
    DrawingModule::DrawingModuleSettings settings { QLatin1String(Workshop::Keys::Draw::kInsertGraphicsState) };
    settings.setValue(QLatin1String(Workshop::Keys::Draw::kLastFont), QVariant::fromValue(fixedFont()));
}

// Keeps the smallest squared distance and takes one root at the end. Lines go through the segment
// distance, other curves through the general one. An empty chain gives infinity, so a fit that
// produced nothing fails any upper bound instead of passing as distance zero.
double distanceToCurves(Point2D p, const Tqn::CompositeCurve2D& chain)
{
    double best = std::numeric_limits<double>::infinity();
    for (const Tqn::VariantCurve2D& k : chain.curves())
        best = std::min(
            best, k.isLine() ? Tqn::pointSegmentDistanceSquared(p, k) : Tqn::pointCurveDistanceSquared(p, k));
    return std::sqrt(best);
}

double distanceToPolyline(Point2D p, const DrawingModule::GraphicsPolyline& line)
{
    double best = std::numeric_limits<double>::infinity();
    // Written as i + 1 < size() because size() - 1 would wrap around for an empty polyline. With
    // fewer than two points there is no segment and the result stays infinite.
    for (size_t i = 0; i + 1 < line.size(); ++i)
        best = std::min(best, Tqn::pointSegmentDistanceSquared(p, Tqn::VariantCurve2D::line(line[i], line[i + 1])));
    return std::sqrt(best);
}

// The farthest any polyline vertex lies from the curves, and any point along the curves
// (twenty per element) from the polyline: the two sides of their distance.
std::pair<double, double> deviations(const DrawingModule::GraphicsPolyline& line, const Tqn::CompositeCurve2D& chain)
{
    // Checking the vertices alone would miss an arc that bulges away between two of them, and
    // sampling the curves alone would miss a corner that the fit cut off, hence two separate
    // maxima.
    double toCurves = 0.0;
    for (const Point2D& p : line)
        toCurves = std::max(toCurves, distanceToCurves(p, chain));
    double toLine = 0.0;
    for (const Tqn::VariantCurve2D& k : chain.curves()) {
        // Stations run from 0 to the full length in steps of a twentieth, so both ends of each
        // element are among the 21 samples.
        for (int i = 0; i <= 20; ++i)
            toLine = std::max(toLine, distanceToPolyline(k.pointAtStation(k.length() * i / 20.0), line));
    }
    return { toCurves, toLine };
}

// Runs the editor with the full tool set on a given sketch and adds the gestures of this tool. The
// helpers look the tool up again through tool() on each call, since the active state changes when
// an insertion is confirmed or cancelled.
struct Harness : ToolHarness {
    explicit Harness(Tqn::Sketch sketch)
        : ToolHarness(std::move(sketch), options(), DrawingModule::makeToolSet())
    {
    }

    void startText() { start("actionInsertText"); }

    // Types the text into the tool's edit and waits for the debounce timer to send it.
    void typeText(const QString& text)
    {
        // A failed ASSERT leaves just this helper, not the calling test, so callers check the tool
        // or its preview themselves before they rely on the text.
        ASSERT_NE(tool(), nullptr);
        DrawingModule::InsertGraphicsInputWidget* input = tool()->inputWidget();
        ASSERT_NE(input, nullptr);
        // The spy is connected before the first key, and wait() counts signals that arrive while
        // it waits. The debounce delays the signal past the typing, so it falls into that wait.
        QSignalSpy sent(input, &DrawingModule::InsertGraphicsInputWidget::textChanged);
        // Selecting everything makes the new text replace the old one. For an empty text keyClicks
        // would send no key at all, so Backspace deletes the selection instead.
        input->textEdit()->selectAll();
        if (text.isEmpty())
            QTest::keyClick(input->textEdit(), Qt::Key_Backspace);
        else
            QTest::keyClicks(input->textEdit(), text);
        ASSERT_TRUE(sent.wait(2000)) << "the text is sent once the edits pause";
        settle();
    }

    // The slider counts in hundredths: 80 becomes an accuracy of 0.8. A QSlider emits no change
    // signal when it is set to the value it already has, so such a call triggers no new fit.
    void setAccuracySlider(int value)
    {
        ASSERT_NE(tool(), nullptr);
        ASSERT_NE(tool()->inputWidget(), nullptr);
        tool()->inputWidget()->accuracySlider()->setValue(value);
        settle();
    }

    // A world point on the first preview outline, where a press starts a drag.
    Point2D onOutline() const
    {
        // The preview curves are in the outlines' own coordinates, and the tool's transformation
        // takes them to the world. The preview must hold at least one contour. Ask again after
        // each drag, because the outline has moved away from the earlier point.
        const Tqn::VariantCurve2D& k = tool()->previewContours().front().curve().curves().front();
        return tool()->transformation().apply(k.pointAtStation(k.length() / 2.0));
    }

    // A point of the drawing area far from every outline (the area's top left corner).
    Point2D awayFromOutlines() const
    {
        // Five pixels in from the corner keeps the click inside the drawing area. Canvas pixels
        // count downwards, so the smallest top value is the upper edge.
        const QRect area = editor.widget->canvas()->drawingArea();
        return editor.widget->canvas()->toWorld(QPointF(area.left() + 5, area.top() + 5));
    }

    using ToolHarness::state;
    // Null whenever another state is active, for instance after a click or key has ended the
    // insertion. Pointers and references taken from the tool must not be used beyond that moment.
    InsertGraphicsState* tool() const { return state<InsertGraphicsState>(); }
    bool selecting() const { return state<DrawingModule::DefaultState>() != nullptr; }
    QString barMessage() const { return message(); }
};

// ---- the free parts ----

struct ToleranceCase {
    const char* name;
    double accuracy;
    double height;
    // No value means that the height gives no tolerance to fit by.
    std::optional<double> expected;
};

class FitToleranceRows : public ::testing::TestWithParam<ToleranceCase> { };

TEST_P(FitToleranceRows, FollowTheAccuracyCurve)
{
    const ToleranceCase& row = GetParam();
    const std::optional<double> t = DrawingModule::fitTolerance(row.accuracy, row.height);
    // Comparing has_value() with an ASSERT first ends the row on a mismatch, so t is dereferenced
    // below only when it holds a value.
    ASSERT_EQ(t.has_value(), row.expected.has_value());
    if (row.expected) {
        EXPECT_TRUE(TqnTest::near(*t, *row.expected, 1e-12 * row.height));
    }
}

// At height 1000 the expected tolerance is 0.01 to the power (accuracy + 0.1) / 1.1, times 10.
// Accuracy 0 gives about 6.58, 0.8 gives about 0.231 and 1 gives exactly 0.01 * 10 = 0.1. Accuracy
// 3 is clamped to 1 and gives 0.1 too. Zero, negative, NaN and infinite heights give no value.
INSTANTIATE_TEST_SUITE_P(Rows, FitToleranceRows,
    ::testing::Values(ToleranceCase { "Smooth", 0.0, 1000.0, std::pow(0.01, 0.1 / 1.1) * 10.0 },
        ToleranceCase { "Default", 0.8, 1000.0, std::pow(0.01, 0.9 / 1.1) * 10.0 },
        ToleranceCase { "Accurate", 1.0, 1000.0, 0.1 }, ToleranceCase { "AccuracyAboveOneIsOne", 3.0, 1000.0, 0.1 },
        ToleranceCase { "ZeroHeightCannotBeFitted", 0.8, 0.0, std::nullopt },
        ToleranceCase { "EmptyBoxCannotBeFitted", 0.8, -1.0, std::nullopt },
        ToleranceCase { "NaNHeightCannotBeFitted", 0.8, std::nan(""), std::nullopt },
        ToleranceCase { "InfiniteHeightCannotBeFitted", 0.8, std::numeric_limits<double>::infinity(), std::nullopt }),
    [](const auto& row) { return std::string(row.param.name); });

struct NameCase {
    const char* name;
    const char* contour;
    int32_t expected;
};

class NameIndexRows : public ::testing::TestWithParam<NameCase> { };

// The result is the number that follows the base "logo", or 0 when there is none. Numbering of new
// contours builds on it, so a contour that merely starts with the same letters must not count.
TEST_P(NameIndexRows, ReadTheNumberAfterTheBase)
{
    EXPECT_EQ(DrawingModule::nameIndexAfter(GetParam().contour, "logo"), GetParam().expected);
}

// Blanks between base and number are optional and may repeat, so "logo7" gives 7 and "logo   12"
// gives 12. In "logos" a letter follows the base, which gives 0. A number too large for int32_t
// stops at 2147483647 instead of overflowing.
INSTANTIATE_TEST_SUITE_P(Rows, NameIndexRows,
    ::testing::Values(NameCase { "PlainBase", "logo", 0 }, NameCase { "Numbered", "logo 3", 3 },
        NameCase { "BlanksSkipped", "logo   12", 12 }, NameCase { "NoBlank", "logo7", 7 },
        NameCase { "LettersFollow", "logos", 0 }, NameCase { "OtherName", "wall 9", 0 },
        NameCase { "ShorterThanBase", "lo", 0 },
        NameCase { "HugeNumberSaturates", "logo 99999999999999999999", 2147483647 }),
    [](const auto& row) { return std::string(row.param.name); });

TEST(PolygonToCurves, RepeatedPointsGoAndClosedRingsStayClosed)
{
    // A square of 100 with repeated points and a closing point a hair off the first.
    const DrawingModule::GraphicsPolyline square { { 0, 0 }, { 0, 0 }, { 100, 0 }, { 100, 0.0000001 }, { 100, 100 },
        { 0, 100 }, { 0.0000001, 0 } };
    // Of the seven points, the second repeats the first, the fourth lies 1e-7 from the third and
    // the last lies 1e-7 from the first. Four corners remain, hence four lines in a closed ring.
    const Tqn::CompositeCurve2D fitted = DrawingModule::polygonToCurves(square, 0.1);
    EXPECT_EQ(fitted.size(), 4u);
    EXPECT_TRUE(fitted.isClosed());
    for (const Tqn::VariantCurve2D& k : fitted.curves())
        EXPECT_TRUE(k.isLine());
    // No tolerance to fit by: the plain chain of lines, never a throw.
    const Tqn::CompositeCurve2D plain = DrawingModule::polygonToCurves(square, 0.0);
    EXPECT_EQ(plain.size(), 4u);
    EXPECT_TRUE(plain.isClosed());
    // Fewer than two distinct points: nothing.
    EXPECT_TRUE(DrawingModule::polygonToCurves({ { 5, 5 }, { 5, 5.0000001 } }, 0.1).isEmpty());
    // An empty polyline is valid input and gives an empty chain, just as one that shrinks to a
    // single point does.
    EXPECT_TRUE(DrawingModule::polygonToCurves({}, 0.1).isEmpty());
}

TEST(PolygonToCurves, AFlattenedCircleIsFittedWithinTheTolerance)
{
    DrawingModule::GraphicsPolyline circle;
    // One vertex per degree, with 360 included so that the last point meets the first and the ring
    // counts as closed despite rounding.
    for (int i = 0; i <= 360; ++i)
        circle.push_back(
            { 50.0 * std::cos(i * std::numbers::pi / 180.0), 50.0 * std::sin(i * std::numbers::pi / 180.0) });
    const Tqn::CompositeCurve2D fitted = DrawingModule::polygonToCurves(circle, 0.05);
    ASSERT_FALSE(fitted.isEmpty());
    EXPECT_TRUE(fitted.isClosed());
    size_t arcs = 0;
    for (const Tqn::VariantCurve2D& k : fitted.curves())
        arcs += k.isArc() ? 1 : 0;
    // The circle has 360 segments, so fewer than 90 elements means that each covers more than four
    // degrees on average. A result that merely repeats the polyline would keep the next check
    // happy but fail here.
    EXPECT_LT(fitted.size(), 90u) << arcs << " arcs";
    for (const Tqn::Point2D& p : circle)
        EXPECT_LE(distanceToCurves(p, fitted), 0.05 * 1.001);
}

// ---- text ----

TEST(InsertText, ABCInTheFixedFontIsOneClosedContourPerGlyphOutline)
{
    const QFont font = fixedFont();
    ASSERT_FALSE(font.family().isEmpty()) << "Liberation Sans comes with the package list";
    rememberFixedFont();
    Harness h(fixtureSketch());
    const size_t before = h.steps();
    h.startText();
    ASSERT_NE(h.tool(), nullptr);
    EXPECT_EQ(h.tool()->inputWidget()->currentFont().family(), font.family()) << "the remembered font";
    h.typeText(QStringLiteral("ABC"));
    ASSERT_EQ(h.tool()->text(), QStringLiteral("ABC"));

    // The font file read by fontTools: contours per glyph and their boxes.
    const auto checker = TqnTest::runChecker({ TqnTest::systemPython(),
        (TqnTest::sourceRoot() / "workshop/draw/tools/tests/InsertText_fonttools_glyphs.py").string(), kLiberationSans,
        "ABC" });
    ASSERT_EQ(checker.exitCode, 0) << checker.output;
    std::istringstream in(checker.output);
    struct Glyph {
        int code = 0, contours = 0;
        double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    };
    // The script prints one record per letter, with the character code, the number of contours and
    // the box in font units, followed by the word "total" and the number of contours in all.
    std::vector<Glyph> glyphs(3);
    for (Glyph& g : glyphs)
        in >> g.code >> g.contours >> g.x0 >> g.y0 >> g.x1 >> g.y1;
    std::string word;
    size_t total = 0;
    in >> word >> total;
    // Finding the word in its place shows that the three records before it were read in step. Had
    // one extraction failed, the stream would have stayed in its failed state and the word would
    // be empty.
    ASSERT_EQ(word, "total");
    const double textLow = std::min({ glyphs[0].y0, glyphs[1].y0, glyphs[2].y0 });
    const double textHigh = std::max({ glyphs[0].y1, glyphs[1].y1, glyphs[2].y1 });
    // Font units are scaled by the height of the whole text, from the lowest to the highest point
    // of the three glyphs, because the tool brings the text as a whole to its outline height, not
    // each letter.
    const double unitsToOutline = DrawingModule::kTextOutlineHeight / (textHigh - textLow);

    // Built separately from the tool with the same text, font and height. The loop over the slider
    // values pairs polygons[i] with preview[i], so both must list the outlines in the same order
    // and coordinates.
    const DrawingModule::GraphicsGroup polygons = DrawingModule::textToPolygons(QStringLiteral("ABC"), font, 1000.0);
    ASSERT_EQ(polygons.size(), total) << "one polyline per glyph outline, counters kept as holes";
    ASSERT_EQ(h.tool()->graphics().size(), 1u);
    const double height = h.tool()->box().height();
    EXPECT_TRUE(TqnTest::near(height, 1000.0, 1e-6));

    // The outer outlines (those in no other's box) agree with the font file's glyph boxes.
    std::vector<Tqn::BoundingBox2D> outers;
    for (const DrawingModule::GraphicsPolyline& line : polygons) {
        Tqn::BoundingBox2D box;
        for (const Point2D& p : line)
            box.extend(p);
        // The comparisons are strict, so an outline does not count as lying inside itself. The
        // counters of A and B fall strictly within their letter's box and drop out, which leaves
        // one outer outline per letter.
        const bool inside = std::any_of(polygons.begin(), polygons.end(), [&](const auto& other) {
            Tqn::BoundingBox2D o;
            for (const Point2D& p : other)
                o.extend(p);
            return o.xmin < box.xmin && o.xmax > box.xmax && o.ymin < box.ymin && o.ymax > box.ymax;
        });
        if (!inside)
            outers.push_back(box);
    }
    ASSERT_EQ(outers.size(), 3u);
    // Sorted from left to right, the outer boxes line up with the glyph records, which follow the
    // letters of the text.
    std::sort(outers.begin(), outers.end(), [](const auto& a, const auto& b) { return a.xmin < b.xmin; });
    for (size_t g = 0; g < 3; ++g) {
        // Sizes are compared rather than positions, as the font file gives each glyph in its own
        // coordinates. The allowance is 3 units on a text 1000 high.
        EXPECT_TRUE(TqnTest::near(outers[g].width(), (glyphs[g].x1 - glyphs[g].x0) * unitsToOutline, 3.0))
            << "glyph " << g;
        EXPECT_TRUE(TqnTest::near(outers[g].height(), (glyphs[g].y1 - glyphs[g].y0) * unitsToOutline, 3.0))
            << "glyph " << g;
    }

    // At height 1000 these slider values give tolerances of about 6.58, 0.231 and 0.1, so the same
    // outlines are checked from a coarse fit to a fine one.
    for (const int slider : { 0, 80, 100 }) {
        SCOPED_TRACE(slider);
        h.setAccuracySlider(slider);
        const double accuracy = slider / 100.0;
        EXPECT_DOUBLE_EQ(h.tool()->accuracy(), accuracy);
        const double tolerance = *DrawingModule::fitTolerance(accuracy, height);
        const auto& preview = h.tool()->previewContours();
        ASSERT_EQ(preview.size(), total);
        for (size_t i = 0; i < preview.size(); ++i) {
            EXPECT_EQ(preview[i].name(), "ABC");
            EXPECT_TRUE(preview[i].curve().isClosed()) << "outline " << i;
            // Every point of the polyline lies within the tolerance of the fitted curves. Between
            // sparse points an arc may stand off the polyline somewhat further, never far.
            const auto [toCurves, toLine] = deviations(polygons[i], preview[i].curve());
            EXPECT_LE(toCurves, tolerance * 1.001) << "outline " << i;
            EXPECT_LE(toLine, tolerance * 3.0) << "outline " << i;
        }
    }
    EXPECT_EQ(h.steps(), before) << "the preview adds nothing";

    // A click away from the outlines adds them as one step, selected, and returns to Select.
    const std::vector<Tqn::SketchContour> preview = h.tool()->previewContours();
    const Tqn::Transformation2D placement = h.tool()->transformation();
    const size_t contoursBefore = h.sketch().contours.size();
    h.driver.click(h.awayFromOutlines());
    settle();
    EXPECT_TRUE(h.selecting());
    EXPECT_EQ(h.steps(), before + 1);
    h.expectEarlierEntriesUnchanged();
    ASSERT_EQ(h.sketch().contours.size(), contoursBefore + total);
    for (size_t i = 0; i < total; ++i) {
        // New contours are appended behind the existing ones in preview order, so contoursBefore +
        // i is both the index in the sketch and the index in the selection.
        const Tqn::SketchContour& added = *h.sketch().contours[contoursBefore + i];
        EXPECT_EQ(added.name(), "ABC");
        EXPECT_TRUE(added.curve().isClosed());
        EXPECT_TRUE(h.editor.widget->contourSelection().itemFlag(static_cast<int32_t>(contoursBefore + i)));
        // The contour in the sketch has the placement applied to its curve, so the preview has to
        // be transformed before the boxes can be compared.
        const Tqn::BoundingBox2D expected = preview[i].curve().transformed(placement).boundingBox();
        const Tqn::BoundingBox2D got = added.curve().boundingBox();
        EXPECT_TRUE(TqnTest::near(got.xmin, expected.xmin, 1e-6));
        EXPECT_TRUE(TqnTest::near(got.ymax, expected.ymax, 1e-6));
    }
    // Read before forgetFont() removes the key: after the insertion the setting still names the
    // font that was used.
    EXPECT_EQ(QFont(DrawingModule::DrawingModuleSettings(QLatin1String(Workshop::Keys::Draw::kInsertGraphicsState))
                        .value(QLatin1String(Workshop::Keys::Draw::kLastFont))
                        .value<QFont>())
                  .family(),
        font.family());
    forgetFont();
}

TEST(InsertText, ChangingTheTextKeepsThePlacedCentreAndTheScale)
{
    rememberFixedFont();
    Harness h(fixtureSketch());
    h.startText();
    ASSERT_NE(h.tool(), nullptr);
    h.typeText(QStringLiteral("ABC"));
    // A lambda, because the box changes with the text and the transformation has to change with
    // it. "W" and "ABC" differ in width, so an unchanged translation would let the placed centre
    // drift sideways.
    const auto placedCentre = [&h] { return h.tool()->transformation().apply(h.tool()->box().centre()); };
    const Point2D centre = placedCentre();
    const double scale = h.tool()->scale();
    h.setAccuracySlider(30);
    h.typeText(QStringLiteral("W"));
    EXPECT_TRUE(TqnTest::near((placedCentre() - centre).length(), 0.0, 1e-6));
    EXPECT_DOUBLE_EQ(h.tool()->scale(), scale);
    EXPECT_DOUBLE_EQ(h.tool()->accuracy(), 0.3) << "a later text is fitted with the slider's accuracy";
    EXPECT_TRUE(TqnTest::near(h.tool()->box().height(), 1000.0, 1e-6));
    forgetFont();
}

TEST(InsertText, AFontPreviewedAndDroppedGivesThePreviousOutlinesBack)
{
    rememberFixedFont();
    Harness h(fixtureSketch());
    h.startText();
    ASSERT_NE(h.tool(), nullptr);
    h.typeText(QStringLiteral("AB"));
    DrawingModule::InsertGraphicsInputWidget* input = h.tool()->inputWidget();
    const double width = h.tool()->box().width();
    // What the font dialog sends while the user browses, then what its cancel sends.
    QFont wide = fixedFont();
    // A stretch of 200 percent doubles the glyph widths. The check below asks for more than 1.5
    // times, which leaves room for spacing and rounding.
    wide.setStretch(200);
    input->onCurrentFontChanged(wide);
    EXPECT_GT(h.tool()->box().width(), 1.5 * width);
    // Sends the text again with the widget's own font. The browsed font was never taken over as
    // the current one, so the original width returns.
    input->notifyTextChanged();
    EXPECT_TRUE(TqnTest::near(h.tool()->box().width(), width, 1e-6));
    EXPECT_EQ(input->currentFont(), fixedFont());
    forgetFont();
}

TEST(InsertText, AnEmptyTextCommitsNothingAndMakesNoStep)
{
    rememberFixedFont();
    Harness h(fixtureSketch());
    const size_t before = h.steps();
    h.startText();
    ASSERT_NE(h.tool(), nullptr);
    h.typeText(QString());
    EXPECT_TRUE(h.tool()->previewContours().empty());
    // An empty text is not an error. A click away still ends the tool, without adding a step,
    // whereas refused graphics keep the tool open.
    EXPECT_FALSE(h.tool()->refused());
    h.driver.click(h.awayFromOutlines());
    settle();
    EXPECT_TRUE(h.selecting());
    EXPECT_EQ(h.steps(), before);
    h.expectEarlierEntriesUnchanged();
    forgetFont();
}

TEST(InsertText, NumbersContinueAfterTheHighestNumberedContour)
{
    rememberFixedFont();
    Tqn::Sketch sketch = fixtureSketch();
    // With the base "I", the contour "I 3" counts as 3, the plain "I" has no number and "Ideal 9"
    // counts as 0 because letters follow the base. The highest number is 3, so the next name is "I
    // 4".
    sketch.addContour("I 3", polyline({ { 0, 500 }, { 10, 500 } }, false));
    sketch.addContour("I", polyline({ { 0, 600 }, { 10, 600 } }, false));
    sketch.addContour("Ideal 9", polyline({ { 0, 700 }, { 10, 700 } }, false));
    Harness h(sketch);
    h.startText();
    ASSERT_NE(h.tool(), nullptr);
    h.typeText(QStringLiteral("I"));
    ASSERT_FALSE(h.tool()->previewContours().empty());
    EXPECT_EQ(h.tool()->previewContours().front().name(), "I 4");
    // The sketch has no contour named after "Q", so numbering does not apply and the text itself
    // becomes the name.
    h.typeText(QStringLiteral("Q"));
    ASSERT_FALSE(h.tool()->previewContours().empty());
    EXPECT_EQ(h.tool()->previewContours().front().name(), "Q") << "the first insertion takes the plain name";
    forgetFont();
}

// ---- dragging ----

TEST(InsertTextDrag, MovesTurnsAndScalesAboutTheCentre)
{
    rememberFixedFont();
    Harness h(fixtureSketch());
    const size_t before = h.steps();
    h.startText();
    ASSERT_NE(h.tool(), nullptr);
    h.typeText(QStringLiteral("H"));
    ASSERT_FALSE(h.tool()->previewContours().empty());
    Tqn::Shapes2DWidget& canvas = *h.editor.widget->canvas();
    // World length of one pixel at the current zoom. Drags are given in pixels and converted with
    // it, and the allowance of two pixels covers the rounding of the pointer positions at press
    // and release.
    const double pixel = canvas.pixelsToWorld(1.0);

    // A plain drag moves by the pointer's way (in whole pixels).
    Point2D from = h.onOutline();
    Point2D t0 = h.tool()->translation();
    h.driver.drag(from, from + Point2D(40 * pixel, 0));
    EXPECT_TRUE(TqnTest::near(h.tool()->translation().x - t0.x, 40 * pixel, 2 * pixel));
    EXPECT_TRUE(TqnTest::near(h.tool()->translation().y - t0.y, 0.0, 2 * pixel));
    EXPECT_DOUBLE_EQ(h.tool()->rotation(), 0.0);

    // Ctrl turns about the placed centre; the spin box follows in degrees.
    const Point2D centre = h.tool()->transformation().apply(h.tool()->box().centre());
    from = h.onOutline();
    const Point2D a = from - centre;
    // For example, a = (3, 1) becomes b = (-1, 3): the same distance from the centre, turned by 90
    // degrees.
    const Point2D b { -a.y, a.x }; // a quarter turn counter-clockwise
    const double scale = h.tool()->scale();
    h.driver.drag(from, centre + b, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(TqnTest::near(h.tool()->rotation(), std::numbers::pi / 2.0, 0.02)) << "Ctrl wins over Shift";
    EXPECT_DOUBLE_EQ(h.tool()->scale(), scale);
    EXPECT_TRUE(TqnTest::near(h.tool()->inputWidget()->rotationSpinBox()->value(), 90.0, 1.2));
    // Typing in the spin box turns the preview; the box keeps what was typed.
    h.tool()->inputWidget()->rotationSpinBox()->setValue(-170.0);
    EXPECT_TRUE(TqnTest::near(h.tool()->rotation(), -170.0 / 180.0 * std::numbers::pi, 1e-9));
    EXPECT_DOUBLE_EQ(h.tool()->inputWidget()->rotationSpinBox()->value(), -170.0);
    // Turning past -180 degrees wraps to the other sign.
    from = h.onOutline();
    const Point2D c2 = h.tool()->transformation().apply(h.tool()->box().centre());
    const Point2D a2 = from - c2;
    h.driver.drag(from, c2 + Point2D(a2.y, -a2.x), Qt::ControlModifier); // a quarter turn clockwise
    // From -170 degrees a clockwise quarter turn leads to -260, and adding 360 gives the expected
    // 100.
    EXPECT_TRUE(TqnTest::near(h.tool()->rotation(), 100.0 / 180.0 * std::numbers::pi, 0.02)) << h.tool()->rotation();

    // Shift scales by 1.007 per pixel upwards; dragging far down stops at 0.1 on the smaller side.
    from = h.onOutline();
    const double s0 = h.tool()->scale();
    h.driver.drag(from, from + Point2D(0, 50 * pixel), Qt::ShiftModifier);
    // Fifty pixels upwards give 1.007 to the power 50, a factor of about 1.42 relative to the
    // scale at the start of the drag.
    EXPECT_TRUE(TqnTest::near(h.tool()->scale() / s0, std::pow(1.007, 50.0), 0.02));
    const double side = std::min(h.tool()->box().width(), h.tool()->box().height());
    // Without a limit each drag of 600 pixels would multiply the scale by about 0.015, so six of
    // them would end far below the floor. The start point is taken anew each time because the
    // outline shrinks towards its centre.
    for (int i = 0; i < 6; ++i) {
        from = h.onOutline();
        h.driver.drag(from, from - Point2D(0, 600 * pixel), Qt::ShiftModifier);
    }
    EXPECT_TRUE(TqnTest::near(h.tool()->scale() * side, 0.1, 1e-9)) << h.tool()->scale() * side;
    EXPECT_EQ(h.steps(), before) << "dragging adds nothing";
    h.key(Qt::Key_Escape);
    EXPECT_TRUE(h.selecting());
    EXPECT_EQ(h.steps(), before);
    h.expectEarlierEntriesUnchanged();
    forgetFont();
}

TEST(InsertTextDrag, APressWithinFifteenPixelsDragsAndFartherConfirms)
{
    rememberFixedFont();
    Harness h(fixtureSketch());
    const size_t before = h.steps();
    h.startText();
    ASSERT_NE(h.tool(), nullptr);
    h.typeText(QStringLiteral("I"));
    ASSERT_FALSE(h.tool()->previewContours().empty());
    // The "I" is one upright bar: the pointer goes sideways from its left edge.
    const Tqn::BoundingBox2D bar = h.tool()->previewContours().front().curve().boundingBox();
    const Tqn::Transformation2D placement = h.tool()->transformation();
    // Half way up the left edge, taken from the outline's box and then placed in the world. On a
    // straight upright edge the sideways offset is the distance to the outline itself, so the
    // limit can be probed directly.
    const Point2D left = placement.apply({ bar.xmin, bar.centre().y });
    const double pixel = h.editor.widget->canvas()->pixelsToWorld(1.0);
    QCursor cursor;
    // 13 and 17 pixels lie two on either side of the limit of 15, which keeps rounding from
    // deciding the result. Within the limit the hit test also sets the open hand cursor.
    EXPECT_TRUE(h.tool()->hitTest(left - Point2D(13 * pixel, 0), cursor));
    EXPECT_EQ(cursor.shape(), Qt::OpenHandCursor);
    EXPECT_FALSE(h.tool()->hitTest(left - Point2D(17 * pixel, 0), cursor));
    h.driver.click(left - Point2D(30 * pixel, 0));
    settle();
    EXPECT_TRUE(h.selecting()) << "a press away from the outlines confirms";
    EXPECT_EQ(h.steps(), before + 1);
    h.expectEarlierEntriesUnchanged();
    forgetFont();
}

TEST(InsertTextEscape, EveryStepLeavesTheHistory)
{
    rememberFixedFont();
    Harness h(fixtureSketch());
    const size_t before = h.steps();
    // Right after the start.
    h.startText();
    ASSERT_NE(h.tool(), nullptr);
    h.key(Qt::Key_Escape);
    EXPECT_TRUE(h.selecting());
    // After a text, an accuracy change and a move.
    h.startText();
    h.typeText(QStringLiteral("AB"));
    h.setAccuracySlider(20);
    const Point2D from = h.onOutline();
    h.driver.drag(from, from + Point2D(100, 100));
    ASSERT_NE(h.tool(), nullptr);
    h.key(Qt::Key_Escape);
    EXPECT_TRUE(h.selecting());
    EXPECT_EQ(h.steps(), before);
    h.expectEarlierEntriesUnchanged();
    forgetFont();
}

// ---- SVG ----

struct SvgFile {
    explicit SvgFile(const char* name, const std::string& body)
    {
        path = dir.filePath(QLatin1String(name));
        // The unnamed stream is destroyed at the end of the statement, which flushes and closes
        // the file before anyone reads it.
        std::ofstream(path.toStdString()) << body;
    }
    QTemporaryDir dir;
    QString path;
};

TEST(InsertSvg, AFixtureBecomesContoursNamedAfterTheFile)
{
    const SvgFile file("plate.svg",
        "<svg xmlns=\"http://www.w3.org/2000/svg\">"
        "<path d=\"M 0 0 L 200 0 L 200 100 L 0 100 L 0 0 Z\"/>"
        "<circle cx=\"100\" cy=\"50\" r=\"30\"/></svg>");
    Tqn::Sketch sketch = fixtureSketch();
    // The number 2 is already taken in the sketch, so the two shapes of the file become 3 and 4.
    // The base is the file name with its extension.
    sketch.addContour("plate.svg 2", polyline({ { 0, 900 }, { 10, 900 } }, false));
    Harness h(sketch);
    const size_t before = h.steps();
    ASSERT_TRUE(DrawingModule::startInsertSvg(*h.editor.widget, file.path));
    settle();
    ASSERT_NE(h.tool(), nullptr);
    EXPECT_FALSE(h.tool()->textMode());
    ASSERT_EQ(h.tool()->graphics().size(), 2u);
    EXPECT_TRUE(h.tool()->inputWidget()->textEdit()->isHidden());
    const auto& preview = h.tool()->previewContours();
    ASSERT_EQ(preview.size(), 2u);
    EXPECT_EQ(preview[0].name(), "plate.svg 3");
    EXPECT_EQ(preview[1].name(), "plate.svg 4") << "each group raises the number after its own";
    // The rectangle stays four lines, the circle (y turned upwards) is fitted within the tolerance.
    const double tolerance = *DrawingModule::fitTolerance(0.8, 100.0);
    // The path returns to its start before it closes, so its last point repeats the first. The
    // repeated point is dropped and four lines remain.
    EXPECT_EQ(preview[0].curve().size(), 4u);
    EXPECT_TRUE(preview[0].curve().isClosed());
    EXPECT_TRUE(preview[1].curve().isClosed());
    for (const Point2D& p : h.tool()->graphics()[1].front())
        EXPECT_LE(distanceToCurves(p, preview[1].curve()), tolerance * 1.001);
    for (const Tqn::VariantCurve2D& k : preview[1].curve().curves())
        EXPECT_TRUE(
            TqnTest::near((k.pointAtStation(k.length() / 2.0) - Point2D(100, -50)).length(), 30.0, 3.0 * tolerance));
    // The outlines sit in the middle of the view, 80 % of its tighter side.
    const QRect area = h.editor.widget->canvas()->drawingArea();
    const Point2D middle = h.editor.widget->canvas()->toWorld(
        QPointF(area.left() + area.width() / 2.0, area.top() + area.height() / 2.0));
    const Point2D placedCentre = h.tool()->transformation().apply(h.tool()->box().centre());
    EXPECT_TRUE(TqnTest::near((placedCentre - middle).length(), 0.0, h.editor.widget->canvas()->pixelsToWorld(1.0)));
    // Pixels per outline unit for graphics of 200 by 100. In an area of 800 by 600 pixels the
    // width is tighter: min(4, 6) * 0.8 = 3.2. The tool's scale times the view's scale must come
    // to the same value.
    const double fill = std::min(area.width() / 200.0, area.height() / 100.0) * 0.8;
    EXPECT_TRUE(TqnTest::near(
        h.tool()->scale() * DrawingModule::viewScale(h.editor.widget->canvas()->transform()), fill, 0.02 * fill));

    // Return confirms just as a click away from the outlines does: one step, and back to Select.
    h.key(Qt::Key_Return);
    EXPECT_TRUE(h.selecting());
    EXPECT_EQ(h.steps(), before + 1);
    h.expectEarlierEntriesUnchanged();
    size_t named = 0;
    for (const auto& c : h.sketch().contours)
        named += c->name() == "plate.svg 3" || c->name() == "plate.svg 4" ? 1 : 0;
    EXPECT_EQ(named, 2u);
}

TEST(InsertSvg, GraphicsWithoutHeightAreRefusedInTheInstructionBar)
{
    const SvgFile file(
        "rule.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"><line x1=\"0\" y1=\"5\" x2=\"80\" y2=\"5\"/></svg>");
    Harness h(fixtureSketch());
    const size_t before = h.steps();
    // A horizontal line has outlines, so the start succeeds and the tool opens. The refusal comes
    // afterwards from its box, whose height is 0 and gives no fit tolerance.
    ASSERT_TRUE(DrawingModule::startInsertSvg(*h.editor.widget, file.path));
    settle();
    ASSERT_NE(h.tool(), nullptr);
    EXPECT_TRUE(h.tool()->refused());
    EXPECT_TRUE(h.tool()->previewContours().empty());
    EXPECT_TRUE(h.barMessage().contains(QStringLiteral("no height"))) << h.barMessage().toStdString();
    EXPECT_NE(h.tool()->inputWidget(), nullptr) << "the bar keeps the tool's controls";
    // Moving the slider does not fit them either.
    h.setAccuracySlider(100);
    EXPECT_TRUE(h.tool()->refused());
    // Return cannot confirm refused graphics, so the tool stays open and no step is made. Escape
    // is what leaves it.
    h.key(Qt::Key_Return);
    ASSERT_NE(h.tool(), nullptr) << "the tool stays with its message";
    EXPECT_TRUE(h.barMessage().contains(QStringLiteral("no height")));
    EXPECT_EQ(h.steps(), before);
    h.key(Qt::Key_Escape);
    EXPECT_TRUE(h.selecting());
    EXPECT_EQ(h.steps(), before);
    h.expectEarlierEntriesUnchanged();
}

TEST(InsertSvg, AFileWithoutOutlinesStartsNothing)
{
    Harness h(fixtureSketch());
    const SvgFile empty("empty.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"/>");
    // A valid file without shapes, a truncated one and a path with no file behind it all make the
    // start return false, with Select still active.
    EXPECT_FALSE(DrawingModule::startInsertSvg(*h.editor.widget, empty.path));
    EXPECT_TRUE(h.selecting());
    EXPECT_FALSE(h.barMessage().isEmpty());
    const SvgFile broken("broken.svg", "<svg><rect width=\"5\"");
    EXPECT_FALSE(DrawingModule::startInsertSvg(*h.editor.widget, broken.path));
    EXPECT_FALSE(DrawingModule::startInsertSvg(*h.editor.widget, broken.dir.filePath(QStringLiteral("missing.svg"))));
    EXPECT_TRUE(h.selecting());
    // A fresh history holds one entry, the sketch it was opened with, and the failed starts leave
    // it at that.
    EXPECT_EQ(h.steps(), 1u);
}

} // namespace insert_graphics_tool_test
} // namespace
