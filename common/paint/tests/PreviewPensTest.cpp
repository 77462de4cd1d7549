/*
 * Checks the shared preview pens in three ways: attribute by attribute against a table, laid over
 * a pen that differs from them, and pixel by pixel against pens built by hand. The table has a row
 * for each PreviewPen value, so a changed colour, width, dash style or cap fails under the name of
 * its row. The translucent fills are checked apart, as plain colours. A new PreviewPen value needs
 * its own row, since nothing here walks the enumeration.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include <QtGui/QColor>
#include <QtGui/QImage>
#include <QtGui/QPainter>

#include "paint/PreviewPens.h"

namespace {
namespace preview_pens_test {

using namespace Tqn;

// One expected pen. The name becomes the suffix of the test's name, so it must be unique and hold
// only letters, digits and underscores. Join and cosmetic flag are not columns, because the test
// expects the same of every row.
struct PenCase {
    std::string name;
    PreviewPen pen;
    QColor colour;
    double width;
    Qt::PenStyle style;
    Qt::PenCapStyle cap;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of PenCase.
// Without it a failing row would be printed as raw bytes.
void PrintTo(const PenCase& c, std::ostream* os)
{
    *os << c.name;
}

class PreviewPenLook : public ::testing::TestWithParam<PenCase> { };

// Each row is the pen a tool spelled out by hand before it took the shared one: the same
// colour, width, style and caps keep its pixels.
TEST_P(PreviewPenLook, KeepsTheLookItsToolsDrew)
{
    const PenCase& c = GetParam();
    const QPen pen = previewPen(c.pen);
    EXPECT_EQ(pen.color(), c.colour);
    // Matters most for LabelRim, the one row that is not opaque: its alpha is 128 of 255.
    EXPECT_EQ(pen.color().alpha(), c.colour.alpha());
    EXPECT_DOUBLE_EQ(pen.widthF(), c.width);
    EXPECT_EQ(pen.style(), c.style);
    EXPECT_EQ(pen.capStyle(), c.cap);
    EXPECT_EQ(pen.joinStyle(), Qt::BevelJoin);
    // A pen that is not cosmetic grows with the painter's transform: 2 wide under a scale of 3
    // covers 6 pixels.
    EXPECT_FALSE(pen.isCosmetic());
}

// SquareCap is the cap Qt gives a pen by default; the RoundCap rows are the pens whose line ends
// show as round.
INSTANTIATE_TEST_SUITE_P(PreviewPens, PreviewPenLook,
    ::testing::Values(
        PenCase { "DrawShapeOrange", PreviewPen::Shape, QColor(255, 102, 0), 2, Qt::SolidLine, Qt::SquareCap },
        PenCase {
            "DrawBandOrangeDashed", PreviewPen::ShapeDashed, QColor(255, 102, 0), 2, Qt::DashLine, Qt::SquareCap },
        PenCase { "DrawFrameOrangeThinDashed", PreviewPen::Frame, QColor(255, 102, 0), 1, Qt::DashLine, Qt::SquareCap },
        PenCase { "DrawHairlineOrange", PreviewPen::Hairline, QColor(255, 102, 0), 1, Qt::SolidLine, Qt::SquareCap },
        PenCase { "DrawOutlineOrangeRound", PreviewPen::Outline, QColor(255, 102, 0), 1, Qt::SolidLine, Qt::RoundCap },
        PenCase { "DrawGuideBlueDashed", PreviewPen::Guide, QColor(0, 0, 255), 1, Qt::DashLine, Qt::SquareCap },
        PenCase { "DrawGuideMarkBlueRound", PreviewPen::GuideMark, QColor(0, 0, 255), 1, Qt::SolidLine, Qt::RoundCap },
        PenCase { "DrawReferenceBlue", PreviewPen::Reference, QColor(0, 0, 255), 1, Qt::SolidLine, Qt::SquareCap },
        PenCase { "DrawHandleBlack", PreviewPen::Handle, QColor(Qt::black), 1, Qt::SolidLine, Qt::SquareCap },
        PenCase { "DrawCutBlackRound", PreviewPen::Cut, QColor(Qt::black), 2, Qt::SolidLine, Qt::RoundCap },
        PenCase { "DrawPickedPointRed", PreviewPen::PickedPoint, QColor(255, 0, 0), 2, Qt::SolidLine, Qt::SquareCap },
        PenCase {
            "FieldDimensionBlue", PreviewPen::PickedReference, QColor(Qt::blue), 2, Qt::SolidLine, Qt::SquareCap },
        PenCase { "FieldPickRedWide", PreviewPen::PickedMark, QColor(Qt::red), 3, Qt::SolidLine, Qt::SquareCap },
        PenCase {
            "FieldSecondPickGreen", PreviewPen::SecondPickedMark, QColor(Qt::green), 3, Qt::SolidLine, Qt::SquareCap },
        PenCase { "FieldSecondGroupDarkGreen", PreviewPen::SecondGroupMark, QColor(Qt::darkGreen), 3, Qt::SolidLine,
            Qt::SquareCap },
        PenCase {
            "FieldArrowBlueWide", PreviewPen::DirectionArrow, QColor(0, 0, 255), 3, Qt::SolidLine, Qt::SquareCap },
        PenCase { "FieldBandRedThin", PreviewPen::PickBand, QColor(Qt::red), 1, Qt::SolidLine, Qt::SquareCap },
        PenCase { "PhotoHaloWhiteRound", PreviewPen::PhotoMarkHalo, QColor(Qt::white), 4, Qt::SolidLine, Qt::RoundCap },
        PenCase { "PhotoMarkRedRound", PreviewPen::PhotoMark, QColor(Qt::red), 2, Qt::SolidLine, Qt::RoundCap },
        PenCase {
            "LabelRimHalfWhite", PreviewPen::LabelRim, QColor(255, 255, 255, 128), 2, Qt::SolidLine, Qt::SquareCap },
        PenCase {
            "DefectOutlineBlack", PreviewPen::MarkedOutline, QColor(Qt::black), 2, Qt::SolidLine, Qt::SquareCap }),
    [](const ::testing::TestParamInfo<PenCase>& row) { return row.param.name; });

// A view's own pen keeps its style, caps, joins and cosmetic flag; only the colour and the
// width are the preview's, as the field views' previews set them on the pen they were given.
TEST(PreviewPenOn, TakesColourAndWidthOnly)
{
    // Differs from PickedMark in each attribute checked below, so a value taken from the wrong pen
    // can't pass by chance.
    QPen base(QBrush(Qt::black), 1.0, Qt::DotLine, Qt::FlatCap, Qt::RoundJoin);
    base.setCosmetic(true);
    const QPen pen = previewPenOn(base, PreviewPen::PickedMark);
    EXPECT_EQ(pen.color(), QColor(Qt::red));
    EXPECT_DOUBLE_EQ(pen.widthF(), 3.0);
    EXPECT_EQ(pen.style(), Qt::DotLine);
    EXPECT_EQ(pen.capStyle(), Qt::FlatCap);
    EXPECT_EQ(pen.joinStyle(), Qt::RoundJoin);
    EXPECT_TRUE(pen.isCosmetic());
}

// The veil and the shade are what the Nest align tool and the slab crop laid over their views.
TEST(PreviewFills, VeilAndShade)
{
    // fromRgba keeps the alpha byte, which the QColor constructor from a QRgb would drop. 0x33 is
    // 51, a fifth of full opacity, and 0xC8 is 200, a little under four fifths.
    EXPECT_EQ(QColor::fromRgba(kFadeColor), QColor(255, 255, 255, 51));
    EXPECT_EQ(QColor::fromRgba(kCroppedColor), QColor(0, 0, 0, 200));
}

// The shared pen paints the pixels the hand-made one painted.
TEST(PreviewPenPixels, SameAsTheHandMadePen)
{
    // Paints a slanted line, whose ends show the caps, and a circle, whose curve shows the width.
    // Each call starts from a fresh white image, so two results differ only through the pen.
    const auto draw = [](const QPen& pen) {
        QImage image(24, 24, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        // With antialiasing, edge pixels carry partial coverage, so even a small difference in
        // width changes the image.
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(pen);
        painter.drawLine(QPointF(3, 4), QPointF(20, 17));
        painter.drawEllipse(QPointF(12, 12), 6.0, 6.0);
        return image;
    };
    EXPECT_EQ(draw(previewPen(PreviewPen::PhotoMark)),
        draw(QPen(QBrush(Qt::red), 2, Qt::SolidLine, Qt::RoundCap, Qt::BevelJoin)));
    // The short constructor fills in Qt's defaults: solid line, square caps and bevel joins.
    EXPECT_EQ(draw(previewPen(PreviewPen::PickedMark)), draw(QPen(QColor(255, 0, 0), 3)));
}

} // namespace preview_pens_test
} // namespace
