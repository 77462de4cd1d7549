#include <gtest/gtest.h>

#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <array>
#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>
#include <vector>

#include "DrawingSamples.h"
#include "base/geometry/ElemLine.h"
#include "drawing/SeamCalculator.h"
#include "measurement/tests/EditSamples.h"

namespace {
namespace drawing_frame_seam_test {

using namespace FieldDrawing;
using TqnSD::MsrPickContResult;

bool isRed(QRgb c)
{
    return qRed(c) > 200 && qGreen(c) < 80 && qBlue(c) < 80;
}

bool isBlue(QRgb c)
{
    return qBlue(c) > 200 && qRed(c) < 80 && qGreen(c) < 80;
}

// Whether any pixel within a pixel of the point passes the test.
template <class Test> bool near(const QImage& image, const QPoint& at, Test test)
{
    for (int y = at.y() - 1; y <= at.y() + 1; ++y)
        for (int x = at.x() - 1; x <= at.x() + 1; ++x)
            if (image.rect().contains(x, y) && test(image.pixel(x, y)))
                return true;
    return false;
}

// A seam line from the end of the first picked element to the end of the second.
void endToEnd(Ulv::ElemList& out, const MsrPickContResult& first, const MsrPickContResult& second)
{
    if (first.element() == nullptr || second.element() == nullptr)
        return;
    out.append(std::make_unique<Ulv::Elem_Line>(first.element()->getEndPnt(), second.element()->getEndPnt()));
}

// What the seam command does on a repaint: the preview over the view, in the seam layer's plane.
class SeamPreview : public ViewCommand {
public:
    SeamPreview(const SeamCalculator& seam, const DrawingFrame& frame, const Ulv::Trf3& placement)
        : m_seam(seam)
        , m_frame(frame)
        , m_placement(placement)
    {
    }
    void paint(QPainter* p) override { m_seam.paint(*p, m_frame, m_placement); }

private:
    const SeamCalculator& m_seam;
    const DrawingFrame& m_frame;
    Ulv::Trf3 m_placement;
};

// A 200 x 100 countertop whose long sides are split at x = 100, in a layer with the given plane,
// shown in a view with the seam from the bottom at x = 100 to the top (direction +y) previewed.
class SeamOverFrame {
public:
    explicit SeamOverFrame(const Ulv::Trf3& plane)
        : m_plane(plane)
    {
        TqnSD::MsrLayer& top = MsrTest::addPlanLayer(*m_model, plane);
        std::vector<std::array<double, 2>> outline { { 0, 0 }, { 100, 0 }, { 200, 0 }, { 200, 100 }, { 100, 100 },
            { 0, 100 }, { 0, 0 } };
        MsrTest::Elems lines;
        for (size_t i = 0; i + 1 < outline.size(); ++i)
            lines.push_back(MsrTest::line(outline[i][0], outline[i][1], outline[i + 1][0], outline[i + 1][1]));
        MsrTest::addDrawnPoly(*m_model, top, std::move(lines));
        MsrTest::settle(*m_model);
        m_frame.resize(410, 310);
        m_frame.show();
        m_frame.setModel(m_model.get());
        m_stack.levels[0] = &m_command;
        m_frame.setCommandStack(&m_stack);
    }

    bool setSeam(int32_t direction, double offset)
    {
        // The bottom's left half ends at (100, 0), the top's right half at (100, 100).
        MsrPickContResult first(m_model.get(), 0, 0, elementAt(0));
        MsrPickContResult second(m_model.get(), 0, 0, elementAt(3));
        first.setKind(TqnSD::MsrAbstractPickResult::ElementKind);
        second.setKind(TqnSD::MsrAbstractPickResult::ElementKind);
        m_seam.reset();
        return m_seam.computeLine(first, second) && m_seam.setOffset(direction, offset, m_model->offsetLimitAngle());
    }

    // A point of the layer's plane on the screen, mapped through the model coordinates the
    // display fits (the plane maps model coordinates into the layer's).
    QPoint at(double x, double y) const
    {
        Ulv::Trf3 inverse;
        m_plane.invert(inverse);
        return DrawingTest::FrameDriver(const_cast<DrawingFrame&>(m_frame)).toScreen(inverse * Ulv::Vec3(x, y, 0.0));
    }

    QImage render() { return DrawingTest::render(m_frame); }
    DrawingFrame& frame() { return m_frame; }
    SeamCalculator& seam() { return m_seam; }

private:
    Ulv::ElemList::Iterator elementAt(int32_t index) const
    {
        Ulv::Contour* contour = m_model->layers()[0][0].contour();
        Ulv::ElemList::Iterator it = contour->begin();
        for (int32_t i = 0; i < index; ++i)
            it.next();
        return it;
    }

    Ulv::Trf3 m_plane;
    std::unique_ptr<TqnSD::MsrDataModel> m_model = MsrTest::newFieldModel();
    DrawingFrame m_frame;
    SeamCalculator m_seam { endToEnd };
    SeamPreview m_command { m_seam, m_frame, m_plane };
    DrawingTest::RecordingStack m_stack;
};

struct PreviewRow {
    const char* name;
    int32_t direction;
    double offset;
    std::vector<double> redAt; // x of the lines drawn in red, in the plane, at y = 20
    std::vector<double> clearAt; // x where no red may show
    bool arrows;
};

// The countertop's plane as it lies in the model: identity, and shifted and turned a quarter.
const Ulv::Trf3 kPlacements[] = {
    Ulv::Trf3(),
    Ulv::Trf3(0, 1, 0, -30, -1, 0, 0, 250, 0, 0, 1, 0),
};

TEST(DrawingFrameSeam, TheSeamPreviewPaintsOverTheViewAtTheOffsetEdges)
{
    DrawingTest::clearSettings();
    const PreviewRow rows[] = {
        { "None", SeamDirectionNone, 0.0, { 100 }, { 95, 105, 90, 110 }, false },
        { "Middle 10", SeamDirectionMiddle, 10.0, { 95, 105 }, { 100, 90, 110 }, true },
        { "Left 10", SeamDirectionLeft, 10.0, { 90, 100 }, { 95, 110 }, true },
        { "Right 10", SeamDirectionRight, 10.0, { 100, 110 }, { 95, 90 }, true },
    };
    for (const Ulv::Trf3& plane : kPlacements) {
        SeamOverFrame f(plane);
        const QImage before = f.render();
        for (double x : { 90.0, 95.0, 100.0, 105.0, 110.0 })
            EXPECT_FALSE(near(before, f.at(x, 20), isRed)) << "nothing red before the seam, x " << x;
        for (const PreviewRow& row : rows) {
            SCOPED_TRACE(row.name);
            ASSERT_TRUE(f.setSeam(row.direction, row.offset));
            const QImage image = f.render();
            for (double x : row.redAt) {
                EXPECT_TRUE(near(image, f.at(x, 20), isRed)) << "x " << x;
                EXPECT_TRUE(near(image, f.at(x, 80), isRed)) << "x " << x;
            }
            for (double x : row.clearAt)
                EXPECT_FALSE(near(image, f.at(x, 20), isRed)) << "x " << x;
            // The arrows start at the seam's middle and reach 25 pixels towards the gap.
            const QPoint middle = f.at(100, 50);
            const QPoint left = f.at(90, 50);
            const double toLeftX = left.x() - middle.x();
            const double toLeftY = left.y() - middle.y();
            const double length = std::hypot(toLeftX, toLeftY);
            ASSERT_GT(length, 1.0);
            const QPoint arrowLeft(middle.x() + static_cast<int>(std::lround(toLeftX / length * 18)),
                middle.y() + static_cast<int>(std::lround(toLeftY / length * 18)));
            const QPoint arrowRight(middle.x() - static_cast<int>(std::lround(toLeftX / length * 18)),
                middle.y() - static_cast<int>(std::lround(toLeftY / length * 18)));
            const bool wantLeft = row.arrows && row.direction != SeamDirectionRight;
            const bool wantRight = row.arrows && row.direction != SeamDirectionLeft;
            EXPECT_EQ(near(image, arrowLeft, isBlue), wantLeft);
            EXPECT_EQ(near(image, arrowRight, isBlue), wantRight);
        }
    }
    // Kept in the temporary folder for a look by eye: the middle gap over the turned layer.
    SeamOverFrame f(kPlacements[1]);
    ASSERT_TRUE(f.setSeam(SeamDirectionMiddle, 10.0));
    f.render().save(
        QString::fromStdString((std::filesystem::temp_directory_path() / "drawing_frame_seam.png").string()));
}

TEST(DrawingFrameSeam, ALayerTheViewCannotMapShowsNoPreview)
{
    DrawingTest::clearSettings();
    SeamOverFrame f { Ulv::Trf3() };
    ASSERT_TRUE(f.setSeam(SeamDirectionMiddle, 10.0));
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Ulv::Trf3 unusable(nan, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0);
    const Ulv::Trf3 mapped = f.frame().layerToScreen(unusable);
    EXPECT_FALSE(std::isfinite(mapped.m[0][0]));
    QImage image(100, 100, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        f.seam().paint(p, f.frame(), unusable);
    }
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ASSERT_EQ(image.pixel(x, y), qRgb(255, 255, 255)) << x << "," << y;
    // The usable plane maps as the view's own helper does.
    Ulv::Trf3 expected;
    ASSERT_TRUE(f.frame().layerToScreen(Ulv::Trf3(), expected));
    const Ulv::Trf3 actual = f.frame().layerToScreen(Ulv::Trf3());
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_DOUBLE_EQ(actual.m[r][c], expected.m[r][c]);
}

} // namespace drawing_frame_seam_test
} // namespace
