// The pattern values: the repeat rule, the stored shape and its damaged forms, the copy grid
// and the thumbnail.

#include "PatternTestSupport.h"

#include "base/xml/XmlArchive.h"
#include "workshop/draw/patterns/PatternThumbnail.h"

#include <gtest/gtest.h>

#include <QtCore/QBuffer>
#include <QtGui/QImage>

#include <cmath>
#include <limits>
#include <numbers>
#include <string>

namespace {
namespace pattern_shape_test {

using DrawingModule::PatternShape;
using Tqn::Point2D;
using Tqn::Transformation2D;

// Checks the pattern values from the offset rule up to the rendered picture. Shapes are built from
// curve chains, encoded to a blob and decoded again, including from damaged blobs that must give
// back whatever could be read. The same shapes then go through the copy grid, where start
// positions, counts and refusals are compared with hand-computed numbers. Finally thumbnails are
// rendered and judged by counting the pixels that are not white. The parameterised tests take
// their cases from row structs, and boxShape supplies the simple rectangle that the grid and
// thumbnail tests share.
struct RepeatRow {
    // Becomes part of the test name, so it must be unique in its table and hold only letters,
    // digits or underscores.
    const char* name;
    Point2D offset;
    bool repeating;
};

class RepeatRule : public testing::TestWithParam<RepeatRow> { };

TEST_P(RepeatRule, BothComponentsMustExceedTheTolerance)
{
    EXPECT_EQ(DrawingModule::isRepeatingOffset(GetParam().offset), GetParam().repeating);
}

// The comparison is strict and on magnitude: 0.001 fails while -0.0011 passes. One component at or
// below the tolerance is enough to fail, as in (0.001, 5), however large the other is.
INSTANTIATE_TEST_SUITE_P(Offsets, RepeatRule,
    testing::Values(RepeatRow { "zeroY", { 5.0, 0.0 }, false }, RepeatRow { "xAtTolerance", { 0.001, 5.0 }, false },
        RepeatRow { "none", { 0.0, 0.0 }, false }, RepeatRow { "negativeY", { 0.002, -3.0 }, true },
        RepeatRow { "bothNegative", { -0.0011, -0.0011 }, true },
        RepeatRow { "bothAtTolerance", { 0.001, 0.001 }, false }),
    [](const testing::TestParamInfo<RepeatRow>& p) { return std::string(p.param.name); });

TEST(PatternShape, BoxIsTheUnionOfChainsWithExtent)
{
    std::vector<Tqn::CompositeCurve2D> chains;
    chains.push_back(Tqn::CompositeCurve2D::fromCurve(Tqn::VariantCurve2D::line({ -2.0, 1.0 }, { 3.0, 4.0 })));
    // A chain without curves has no extent. It still counts as an entry in the shape but adds
    // nothing to the box.
    chains.push_back(Tqn::CompositeCurve2D());
    chains.push_back(Tqn::CompositeCurve2D::fromCurve(Tqn::VariantCurve2D::line({ 5.0, -1.0 }, { 6.0, 0.0 })));
    const PatternShape shape = PatternShape::fromChains(std::move(chains));
    EXPECT_EQ(shape.curves.size(), 3u);
    // The left and top edges come from the first line (-2 and 4), the bottom and right edges from
    // the last one (-1 and 6), so neither chain alone would give this box.
    EXPECT_DOUBLE_EQ(shape.boundingBox.xmin, -2.0);
    EXPECT_DOUBLE_EQ(shape.boundingBox.ymin, -1.0);
    EXPECT_DOUBLE_EQ(shape.boundingBox.xmax, 6.0);
    EXPECT_DOUBLE_EQ(shape.boundingBox.ymax, 4.0);
    // fromChains leaves the offset at zero, so a repeating shape needs it set afterwards.
    EXPECT_TRUE(Tqn::exactlyEqual(shape.repeatOffset.x, 0.0));
    EXPECT_TRUE(PatternShape::fromChains({}).boundingBox.isEmpty());
}

TEST(PatternShapeBlob, RoundTripKeepsEveryNumber)
{
    // Thirds and sevenths have no finite binary or decimal form, so a writer that printed too few
    // digits would show up as a difference in the exact comparisons below.
    const PatternShape shape = PatternTest::sampleShape(10.0 / 3.0, { 1.0 / 7.0, -2.0 / 3.0 });
    const PatternShape back = DrawingModule::decodePatternShape(DrawingModule::encodePatternShape(shape));
    ASSERT_EQ(back.curves.size(), shape.curves.size());
    for (size_t i = 0; i < shape.curves.size(); ++i) {
        // Fatal, because the inner loop indexes both chains by the length of the original.
        ASSERT_EQ(back.curves[i].size(), shape.curves[i].size());
        for (size_t k = 0; k < shape.curves[i].size(); ++k) {
            const Tqn::VariantCurve2D& a = shape.curves[i].curves()[k];
            const Tqn::VariantCurve2D& b = back.curves[i].curves()[k];
            EXPECT_TRUE(Tqn::exactlyEqual(a.start.x, b.start.x) && Tqn::exactlyEqual(a.start.y, b.start.y));
            EXPECT_TRUE(Tqn::exactlyEqual(a.second.x, b.second.x) && Tqn::exactlyEqual(a.second.y, b.second.y));
            EXPECT_TRUE(Tqn::exactlyEqual(a.sweep, b.sweep));
            EXPECT_TRUE(Tqn::exactlyEqual(shape.curves[i].stations()[k], back.curves[i].stations()[k]));
        }
    }
    EXPECT_TRUE(Tqn::exactlyEqual(back.repeatOffset.x, shape.repeatOffset.x));
    EXPECT_TRUE(Tqn::exactlyEqual(back.repeatOffset.y, shape.repeatOffset.y));
    EXPECT_TRUE(Tqn::exactlyEqual(back.boundingBox.xmax, shape.boundingBox.xmax));
}

// The stored tree read by xmllint: one "shape" with the chains and the offset, and no version
// attributes anywhere.
TEST(PatternShapeBlob, TreeAsAnotherReaderSeesIt)
{
    const PatternShape shape = PatternTest::sampleShape(10.0, { 12.5, 0.25 });
    const QByteArray bytes = DrawingModule::encodePatternShape(shape);
    // The size is passed explicitly because archive bytes may contain zeros, which would end a
    // plain C string early.
    const std::string xml = Tqn::XmlArchive::unpack(std::string(bytes.constData(), static_cast<size_t>(bytes.size())));
    // Feeds the XML to xmllint on standard input and returns the value of one expression. The
    // check inside is non-fatal because the fatal gtest macros return without a value, which a
    // lambda returning a string does not allow.
    const auto xpath = [&](const char* expression) {
        const TqnTest::CheckerResult r = TqnTest::runChecker({ "xmllint", "--xpath", expression, "-" }, xml);
        EXPECT_EQ(r.exitCode, 0) << r.output;
        std::string out = r.output;
        // xmllint ends its output with a newline, which would spoil the string comparisons.
        while (!out.empty() && out.back() == '\n')
            out.pop_back();
        return out;
    };
    // The two children are curves and repeatOffset. The bounding box is not stored, so the decoder
    // has to derive it from the chains.
    EXPECT_EQ(xpath("count(/shape/*)"), "2");
    EXPECT_EQ(xpath("string(/shape/curves/@size)"), "2");
    EXPECT_EQ(xpath("count(/shape/curves/elem)"), "2");
    // XPath positions count from 1, so elem[1] is the first chain.
    EXPECT_EQ(xpath("string(/shape/curves/elem[1]/@size)"), "4");
    EXPECT_EQ(xpath("count(/shape/curves/elem[1]/Line2D)"), "4");
    EXPECT_EQ(xpath("count(/shape/curves/elem[2]/Arc2D)"), "1");
    EXPECT_EQ(xpath("string(/shape/curves/elem[1]/Line2D[2]/@par)"), "20");
    EXPECT_EQ(xpath("string(/shape/repeatOffset/x)"), "12.5");
    EXPECT_EQ(xpath("string(/shape/repeatOffset/y)"), "0.25");
    EXPECT_EQ(xpath("count(//@version | //@minVersion)"), "0");
}

// Packs hand-written XML into a well-formed archive, so that a damaged row gets past unpacking and
// exercises the reading of the tree itself.
QByteArray archived(const std::string& xml)
{
    const std::string bytes = Tqn::XmlArchive::save(xml);
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

// One complete chain holding a single line from (0, 0) to (1, 0). The damage rows put it before
// and after broken parts to see how far reading gets.
const char* const kOneLine = "<elem size=\"1\"><Line2D par=\"1\"><start><x>0</x><y>0</y></start>"
                             "<end><x>1</x><y>0</y></end></Line2D></elem>";

struct DamageRow {
    const char* name;
    QByteArray bytes;
    // Number of chains expected to survive, which can be lower than the size the blob states.
    size_t chains;
    Point2D offset;
};

class DamagedBlob : public testing::TestWithParam<DamageRow> { };

// An exception leaving the decoder would fail the test, so plain value checks are enough to show
// that damage is absorbed.
TEST_P(DamagedBlob, KeepsWhatWasReadAndNeverThrows)
{
    const PatternShape shape = DrawingModule::decodePatternShape(GetParam().bytes);
    EXPECT_EQ(shape.curves.size(), GetParam().chains);
    EXPECT_TRUE(Tqn::exactlyEqual(shape.repeatOffset.x, GetParam().offset.x));
    EXPECT_TRUE(Tqn::exactlyEqual(shape.repeatOffset.y, GetParam().offset.y));
    // The box must match the chains that survived: empty exactly when there are none.
    EXPECT_EQ(shape.boundingBox.isEmpty(), GetParam().chains == 0);
}

// An intact blob with chains and a nonzero offset. Cut in half it must yield neither, since a
// partial archive gives no tree to read.
QByteArray validBlob()
{
    return DrawingModule::encodePatternShape(PatternTest::sampleShape(10.0, { 20.0, 30.0 }));
}

// Reading stops at the first bad chain: in secondChainBroken the intact third one is dropped too
// and 1 of 3 remains. A stated size is not believed: hugeSize claims 2^64 - 1 chains, yet the one
// present is kept and the offset after it is still read. Offset components stand alone, so onlyX
// keeps 4.5 while the nan becomes 0. A minVersion of 7 is newer than the reader accepts, so that
// list is left out entirely.
INSTANTIATE_TEST_SUITE_P(Blobs, DamagedBlob,
    testing::Values(DamageRow { "notAnArchive", QByteArray("not an archive at all"), 0, {} },
        DamageRow { "empty", QByteArray(), 0, {} },
        DamageRow { "truncated", validBlob().left(validBlob().size() / 2), 0, {} },
        DamageRow { "foreignRoot", archived("<curves size=\"0\"/>"), 0, {} },
        DamageRow { "withoutRepeatOffset",
            archived(std::string("<shape><curves size=\"2\">") + kOneLine + kOneLine + "</curves></shape>"), 2, {} },
        DamageRow { "onlyX",
            archived(std::string("<shape><curves size=\"1\">") + kOneLine
                + "</curves><repeatOffset><x>4.5</x><y>nan</y></repeatOffset></shape>"),
            1, { 4.5, 0.0 } },
        DamageRow { "secondChainBroken",
            archived(std::string("<shape><curves size=\"3\">") + kOneLine
                + "<elem size=\"1\"><Line2D par=\"1\"><start><x>zz</x></start></Line2D></elem>" + kOneLine
                + "</curves></shape>"),
            1, {} },
        DamageRow { "hugeSize",
            archived(std::string("<shape><curves size=\"18446744073709551615\">") + kOneLine
                + "</curves><repeatOffset><x>1</x><y>2</y></repeatOffset></shape>"),
            1, { 1.0, 2.0 } },
        DamageRow { "newerVersion",
            archived(std::string("<shape><curves size=\"1\" minVersion=\"7\">") + kOneLine + "</curves></shape>"), 0,
            {} }),
    [](const testing::TestParamInfo<DamageRow>& p) { return std::string(p.param.name); });

// ---- the copy grid

PatternShape boxShape(double xmin, double ymin, double xmax, double ymax, Point2D offset)
{
    // Corners run around the rectangle, and the flag on the next line closes the outline back to
    // the first one.
    const std::vector<Point2D> corners { { xmin, ymin }, { xmax, ymin }, { xmax, ymax }, { xmin, ymax } };
    std::vector<Tqn::CompositeCurve2D> chains { Tqn::CompositeCurve2D::polyline(corners, true) };
    PatternShape shape = PatternShape::fromChains(std::move(chains));
    // Has to follow fromChains, which returns a shape with a zero offset.
    shape.repeatOffset = offset;
    return shape;
}

// One area with the grid expected for it: nx columns stepping along x and ny rows stepping along
// y.
struct GridRow {
    const char* name;
    Tqn::BoundingBox2D rect;
    Point2D offset;
    Point2D start; // translation of the first copy
    size_t nx;
    size_t ny;
};

class CopyGrid : public testing::TestWithParam<GridRow> { };

// A 10 x 10 shape at the origin, placement identity: the first copy starts one shape size
// and the fractional step before the area, columns outer and rows inner.
TEST_P(CopyGrid, PositionsFollowTheGridFormula)
{
    const GridRow& row = GetParam();
    const DrawingModule::PatternCopyGrid grid = DrawingModule::patternCopyTransforms(
        boxShape(0.0, 0.0, 10.0, 10.0, row.offset), Transformation2D(), row.rect);
    // Both checks are fatal, since the loops index the list by nx and ny.
    ASSERT_FALSE(grid.isRefused());
    ASSERT_EQ(grid.transforms.size(), row.nx * row.ny);
    for (size_t i = 0; i < row.nx; ++i) {
        for (size_t j = 0; j < row.ny; ++j) {
            // Rows vary fastest: with 4 rows, column 2 and row 1 is entry 2 * 4 + 1 = 9.
            const Transformation2D& t = grid.transforms[i * row.ny + j];
            TQN_EXPECT_NEAR(t.m02, row.start.x + static_cast<double>(i) * row.offset.x, 1e-9);
            TQN_EXPECT_NEAR(t.m12, row.start.y + static_cast<double>(j) * row.offset.y, 1e-9);
            // Under an identity placement a copy is a pure shift, so the scale terms stay exactly
            // 1.
            EXPECT_TRUE(Tqn::exactlyEqual(t.m00, 1.0) && Tqn::exactlyEqual(t.m11, 1.0));
        }
    }
}

// Per axis, start = area minimum - shape size - fraction(minimum / offset) * offset, and count =
// ceil((maximum - start + size) / offset). For fractionalStart in x: 45 / 20 = 2.25, so the start
// is 45 - 10 - 0.25 * 20 = 30 and the count is ceil((50 - 30 + 10) / 20) = 2. The fraction keeps
// the sign of the quotient: for negativeQuotient -45 / 20 = -2.25 gives -0.25, so the start is -45
// - 10 + 5 = -50.
INSTANTIATE_TEST_SUITE_P(Areas, CopyGrid,
    testing::Values(GridRow { "atOrigin", { 0.0, 0.0, 100.0, 100.0 }, { 20.0, 30.0 }, { -10.0, -10.0 }, 6, 4 },
        GridRow { "fractionalStart", { 45.0, 45.0, 50.0, 50.0 }, { 20.0, 30.0 }, { 30.0, 20.0 }, 2, 2 },
        GridRow { "negativeQuotient", { -45.0, -45.0, -40.0, -40.0 }, { 20.0, 30.0 }, { -50.0, -40.0 }, 1, 1 }),
    [](const testing::TestParamInfo<GridRow>& p) { return std::string(p.param.name); });

TEST(CopyGridPlacement, EveryCopyIsThePlacementTimesItsStep)
{
    // The rotation applies first, then the shift. Undoing it takes an area point (x, y) to (y - 7,
    // 5 - x), so the x range 0 to 100 becomes the y range 5 down to -95, and the y range 0 to 50
    // becomes the x range -7 to 43.
    const Transformation2D placement
        = Transformation2D::translation({ 5.0, 7.0 }) * Tqn::rotationAbout(std::numbers::pi / 2.0, {});
    const PatternShape shape = boxShape(0.0, 0.0, 10.0, 10.0, { 20.0, 30.0 });
    const Tqn::BoundingBox2D rect(0.0, 0.0, 100.0, 50.0);
    const DrawingModule::PatternCopyGrid grid = DrawingModule::patternCopyTransforms(shape, placement, rect);
    ASSERT_FALSE(grid.isRefused());
    ASSERT_FALSE(grid.transforms.empty());
    // The area in pattern coordinates is (-7, -95)-(43, 5) after the inverse placement: the
    // first copy starts at (-17, -105) less the fractional steps -0.35 * 20 and -1/6 * 30.
    const double startX = -10.0;
    const double startY = -100.0;
    const size_t nx = 4; // ceil((43 + 10 + 10) / 20)
    const size_t ny = 4; // ceil((5 + 10 + 100) / 30)
    ASSERT_EQ(grid.transforms.size(), nx * ny);
    // The step stands to the right of the placement, so it is taken in pattern coordinates and
    // then turned with the pattern. Entry ny + 1 is column 1, row 1, one step along each axis,
    // which would expose swapped axes or a swapped product.
    const Transformation2D expected = placement * Transformation2D::translation({ startX + 20.0, startY + 30.0 });
    EXPECT_TRUE(grid.transforms[ny + 1].fuzzyEquals(expected, 1e-9));
    // The copies cover the whole area: its corners lie in some copy's cell.
    for (const Point2D corner : { rect.minimum(), rect.maximum(), Point2D { 100.0, 0.0 }, Point2D { 0.0, 50.0 } }) {
        bool covered = false;
        for (const Transformation2D& t : grid.transforms) {
            // Takes the corner back into the copy's own pattern coordinates, where a cell is one
            // 20 by 30 step and not just the 10 by 10 outline, because the gaps between outlines
            // belong to the grid as well.
            const Point2D local = t.inverse().apply(corner);
            covered = covered || (local.x >= 0.0 && local.x <= 20.0 && local.y >= 0.0 && local.y <= 30.0);
        }
        EXPECT_TRUE(covered) << corner.x << ", " << corner.y;
    }
}

// The repeat rule looks at magnitude and accepts (20, -30), but the grid lays out nothing for a
// negative step. This counts as an empty result and not as a refusal, so no message is set.
TEST(CopyGridLimits, NegativeOffsetGivesNoCopies)
{
    const DrawingModule::PatternCopyGrid grid = DrawingModule::patternCopyTransforms(
        boxShape(0.0, 0.0, 10.0, 10.0, { 20.0, -30.0 }), Transformation2D(), { 0.0, 0.0, 100.0, 100.0 });
    EXPECT_FALSE(grid.isRefused());
    EXPECT_TRUE(grid.transforms.empty());
}

TEST(CopyGridLimits, ExactlyTheLimitIsLaidOutOneMoreColumnIsRefused)
{
    // With size and step both 1, the count along an axis is simply the area length plus 2.
    const PatternShape shape = boxShape(0.0, 0.0, 1.0, 1.0, { 1.0, 1.0 });
    // nx = ny = ceil(998 + 1 + 1) = 1000.
    const DrawingModule::PatternCopyGrid limit
        = DrawingModule::patternCopyTransforms(shape, Transformation2D(), { 0.0, 0.0, 998.0, 998.0 });
    EXPECT_FALSE(limit.isRefused());
    EXPECT_EQ(limit.transforms.size(), 1000000u);
    // One unit wider gives ceil(999 + 1 + 1) = 1001 columns, so 1001 * 1000 copies pass the limit.
    // The refusal leaves the list empty instead of cutting it short.
    const DrawingModule::PatternCopyGrid over
        = DrawingModule::patternCopyTransforms(shape, Transformation2D(), { 0.0, 0.0, 999.0, 998.0 });
    EXPECT_TRUE(over.transforms.empty());
    EXPECT_EQ(over.refusal.toStdString(), "The area would need more than 1000000 copies of the pattern.");
}

// A tiny offset over a large area would once overflow an int and exhaust memory.
TEST(CopyGridLimits, TinyOffsetOverHugeAreaIsRefused)
{
    // The offset is just above the repeat tolerance, so that rule does not stop it. Each axis
    // would need about 2,000,020 / 0.002, roughly 10^9 steps, or some 10^18 copies, so the limit
    // has to be applied before anything is allocated.
    const DrawingModule::PatternCopyGrid grid = DrawingModule::patternCopyTransforms(
        boxShape(0.0, 0.0, 10.0, 10.0, { 0.002, 0.002 }), Transformation2D(), { -1e6, -1e6, 1e6, 1e6 });
    EXPECT_TRUE(grid.isRefused());
    EXPECT_TRUE(grid.transforms.empty());
}

TEST(CopyGridLimits, SingularPlacementOrInfiniteAreaIsRefused)
{
    const PatternShape shape = boxShape(0.0, 0.0, 10.0, 10.0, { 20.0, 20.0 });
    // Both rows are equal, so the determinant is 1 * 1 - 1 * 1 = 0. Without an inverse the area
    // cannot be carried into pattern coordinates.
    const Transformation2D flat { 1.0, 1.0, 0.0, 1.0, 1.0, 0.0 };
    const DrawingModule::PatternCopyGrid singular
        = DrawingModule::patternCopyTransforms(shape, flat, { 0.0, 0.0, 10.0, 10.0 });
    EXPECT_EQ(singular.refusal.toStdString(), "The pattern cannot be laid out over this area.");
    // An infinite edge gives no finite count, so it has to be refused before a count is turned
    // into an integer.
    const DrawingModule::PatternCopyGrid infinite = DrawingModule::patternCopyTransforms(
        shape, Transformation2D(), { 0.0, 0.0, std::numeric_limits<double>::infinity(), 10.0 });
    EXPECT_TRUE(infinite.isRefused());
    EXPECT_TRUE(infinite.transforms.empty());
}

TEST(CopyGridLimits, EmptyAreaOrShapeGivesNoCopies)
{
    const PatternShape shape = boxShape(0.0, 0.0, 10.0, 10.0, { 20.0, 20.0 });
    // A default box is empty, so there is no area to cover.
    EXPECT_TRUE(
        DrawingModule::patternCopyTransforms(shape, Transformation2D(), Tqn::BoundingBox2D()).transforms.empty());
    PatternShape empty;
    // With a valid offset set, the missing outline is the only reason left for getting no copies.
    empty.repeatOffset = { 20.0, 20.0 };
    EXPECT_TRUE(
        DrawingModule::patternCopyTransforms(empty, Transformation2D(), { 0.0, 0.0, 10.0, 10.0 }).transforms.empty());
}

// ---- the thumbnail

QImage decodePng(const QByteArray& png)
{
    QImage image;
    // Non-fatal: if loading fails the image stays null, and the callers' checks on size or ink
    // fail as well.
    EXPECT_TRUE(image.loadFromData(png, "PNG"));
    // A format without transparency makes every pixel opaque, so it can be compared directly with
    // qRgb values.
    return image.convertToFormat(QImage::Format_RGB32);
}

// A summary of the drawn pixels. The centre is their mean position and means something only when
// pixels is above zero.
struct Ink {
    int pixels = 0;
    double centreX = 0.0;
    double centreY = 0.0;
    bool hasPatternColour = false;
};

// Anything other than pure white counts, including the blended edge pixels of smoothed lines. The
// centre fields collect coordinate sums during the scan and are divided at the end.
Ink inkOf(const QImage& image)
{
    Ink ink;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            if (c == qRgb(255, 255, 255))
                continue;
            ++ink.pixels;
            ink.centreX += x;
            ink.centreY += y;
            // Needs one pixel in the undiluted pattern colour; blended shades do not count.
            ink.hasPatternColour = ink.hasPatternColour || c == qRgb(0, 100, 167);
        }
    }
    // Guards the division for a blank picture, which keeps its centre at (0, 0).
    if (ink.pixels > 0) {
        ink.centreX /= ink.pixels;
        ink.centreY /= ink.pixels;
    }
    return ink;
}

TEST(PatternThumbnail, EmptyShapeIsAPlainWhitePng)
{
    const QImage image = decodePng(DrawingModule::patternThumbnailPng(PatternShape()));
    EXPECT_EQ(image.size(), QSize(128, 128));
    EXPECT_EQ(inkOf(image).pixels, 0);
}

TEST(PatternThumbnail, SingleCopySitsInTheMiddleRepeatsFillTheSquare)
{
    // The box lies far from the origin and is twice as wide as high, so a centred result shows
    // that the drawing was shifted and scaled to fit. The empty offset means no repetition.
    const QImage single = decodePng(DrawingModule::patternThumbnailPng(boxShape(100.0, 200.0, 140.0, 220.0, {})));
    const Ink one = inkOf(single);
    EXPECT_EQ(single.size(), QSize(128, 128));
    EXPECT_TRUE(one.hasPatternColour);
    // Pixel indices run from 0 to 127, so the middle is 127 / 2 = 63.5.
    TQN_EXPECT_NEAR(one.centreX, 63.5, 2.0);
    TQN_EXPECT_NEAR(one.centreY, 63.5, 2.0);
    // Steps of 45 and 25 leave a gap of 5 around each 40 by 20 box, so neighbouring copies show up
    // as extra ink instead of covering one another.
    const QImage repeated
        = decodePng(DrawingModule::patternThumbnailPng(boxShape(100.0, 200.0, 140.0, 220.0, { 45.0, 25.0 })));
    EXPECT_GT(inkOf(repeated).pixels, 2 * one.pixels);
}

TEST(PatternThumbnail, TooDenseGridShowsOneCopy)
{
    // The step counts as repeating, but 100 / 0.002 is 50,000 steps across the box on each axis,
    // far above the copy limit. The thumbnail must then fall back to a single copy instead of
    // staying blank.
    const PatternShape dense = boxShape(0.0, 0.0, 100.0, 100.0, { 0.002, 0.002 });
    PatternShape single = dense;
    single.repeatOffset = {};
    const Ink denseInk = inkOf(DrawingModule::renderPatternThumbnail(dense, QSize(128, 128)).toImage());
    const Ink singleInk = inkOf(DrawingModule::renderPatternThumbnail(single, QSize(128, 128)).toImage());
    // Without this, two blank pictures would pass the comparison that follows.
    EXPECT_GT(singleInk.pixels, 0);
    EXPECT_NEAR(denseInk.pixels, singleInk.pixels, singleInk.pixels / 10);
}

TEST(PatternThumbnail, StoredPictureBeyondTheBoundIsNotDecoded)
{
    // Only 8000 pixels in total, fewer than the 16384 of an accepted 128 by 128 thumbnail, so the
    // refusal must come from the length of a side and not from the area.
    QImage wide(2000, 4, QImage::Format_RGB32);
    wide.fill(Qt::red);
    QByteArray png;
    // The buffer writes into png through this pointer, so png has to outlive it.
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(wide.save(&buffer, "PNG"));
    EXPECT_TRUE(DrawingModule::readPatternThumbnail(png).isNull());
    // Bytes that are no picture give the same null result as an oversized one, so callers have one
    // case to handle.
    EXPECT_TRUE(DrawingModule::readPatternThumbnail(QByteArray("no picture")).isNull());
    // The counterpart: what the thumbnail writer produces must stay within the bound that the
    // reader enforces.
    EXPECT_EQ(DrawingModule::readPatternThumbnail(DrawingModule::patternThumbnailPng(PatternShape())).size(),
        QSize(128, 128));
}

} // namespace pattern_shape_test
} // namespace
