/*
 * Paints raw points through the view and through a separate reference painter, then demands that
 * the two pictures agree in every pixel. Each row builds a model with one curve of 40 points, open
 * or closed, with or without a damaged point. The reference borrows the view's transformation and
 * line thickness, so the comparison is about what is drawn and in which order, not about where the
 * view places the model. It must therefore be made after the view has been sized and given its
 * model.
 */
#include <gtest/gtest.h>

#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <cmath>
#include <limits>
#include <vector>

#include "DrawingSamples.h"
#include "drawing/PointMarker.h"

namespace {
namespace drawing_frame_raw_test {

using namespace FieldDrawing;

using namespace DrawingTest;

struct RawRow {
    const char* name;
    bool closed;
    int damaged; // index of a point made not finite, -1 none
    bool labelAll;
};

// The raw points as the painting rules state them, drawn independently of the view: one line per
// pair of finite neighbours, the point markers of the first two (or all) points and of the last,
// and the closing line.
QImage expectedPicture(DrawingFrame& frame, const TqnSD::MsrPoly& poly, bool labelAll)
{
    QImage image(frame.size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    const QRect r = image.rect();
    // Both corners are inclusive: a 360 x 260 picture is painted from (4, 4) to (355, 255),
    // leaving a border of four pixels white.
    p.setClipRect(QRect(QPoint(r.left() + 4, r.top() + 4), QPoint(r.right() - 4, r.bottom() - 4)));
    p.setPen(QPen(QBrush(Qt::blue), frame.lineThickness(), Qt::SolidLine, Qt::RoundCap));
    std::vector<QPointF> pts;
    for (int32_t i = 0; i < poly.count(); ++i) {
        // A damaged point is kept as a value that is not finite instead of being skipped, so the
        // indices here stay those of the poly.
        const Ulv::Vec3 q = frame.display().composite() * poly.getPnt(i);
        pts.emplace_back(q.x, q.y);
    }
    const auto finite = [](const QPointF& q) { return std::isfinite(q.x()) && std::isfinite(q.y()); };
    const auto marker = [&](int32_t i) {
        // The check has to come before the casts, because converting NaN to an integer is
        // undefined.
        if (finite(pts[i]))
            drawPointMarker(&p, static_cast<int32_t>(pts[i].x()), static_cast<int32_t>(pts[i].y()), i);
    };
    const int32_t n = static_cast<int32_t>(pts.size());
    // Marks the point before i: without labelAll these are points 0 and 1, with it 0 to n - 2. The
    // last point is marked further down in both cases.
    for (int32_t i = 1; i < n; ++i)
        if (i < 3 || labelAll)
            marker(i - 1);
    std::vector<QPointF> run;
    // Runs one step past the end so that the last run is drawn too; i == n is tested first, which
    // keeps pts[n] from being read. With point 7 of 40 damaged the runs are 0 to 6 and 8 to 39.
    for (int32_t i = 0; i <= n; ++i) {
        if (i == n || !finite(pts[i])) {
            if (run.size() > 1)
                p.drawPolyline(run.data(), static_cast<int>(run.size()));
            run.clear();
        }
        else {
            run.push_back(pts[i]);
        }
    }
    // Comes after the lines and so lies over them, while the earlier markers lie beneath. Swapping
    // the order could change pixels where they overlap.
    marker(n - 1);
    // Two points are already joined by their line, so closing needs at least three. A damaged
    // first or last point leaves the curve open.
    if (poly.isClosed() && n > 2 && finite(pts[n - 1]) && finite(pts[0]))
        p.drawLine(pts[n - 1], pts[0]);
    return image;
}

TEST(DrawingFrameRaw, RawPointsPaintAsTheRulesDrawThem)
{
    clearSettings();
    const RawRow rows[] = {
        { "open", false, -1, false },
        { "closed", true, -1, false },
        { "closed, a damaged point", true, 7, false },
        { "damaged first point", false, 0, false },
        { "all labelled, a damaged point", false, 12, true },
    };
    for (const RawRow& row : rows) {
        SCOPED_TRACE(row.name);
        auto model = newModel();
        TqnSD::MsrLayer& layer = addLayer(*model, u"Raw");
        const TqnSD::MsrPen* pen = &model->pens()[0];
        TqnSD::MsrPoly* poly = layer.addPoly(pen, 0, 0.7, false, 9999.9, 1.605702911834783, false, true);
        // The angle ends at 39 * 0.15 = 5.85, short of a full turn, and x drifts by one per point.
        // The ends therefore lie apart, near (180, 60) and (212, 39), and a closing line is
        // visible.
        for (int i = 0; i < 40; ++i) {
            const double a = 0.15 * i;
            poly->append(Ulv::Vec3(100 + 80 * std::cos(a) + i, 60 + 50 * std::sin(a), 0.0), -1);
        }
        poly->setClosed(row.closed);
        DrawingFrame frame;
        frame.resize(360, 260);
        frame.show();
        // Raw data is the one flag switched on; other drawing would add pixels the reference does
        // not have.
        frame.setDisplayFlags(false, false, false, true, false, false, false, false, false, false, false, false, false);
        frame.setModel(model.get());
        frame.m_labelAllRawPoints = row.labelAll;
        // Damaged after setModel, so the view was fitted to finite points and its transformation
        // stays usable for the reference.
        if (row.damaged >= 0)
            poly->getPnt(row.damaged).x = std::numeric_limits<double>::quiet_NaN();
        // Both pictures are brought to a format without alpha, so a difference in that channel
        // cannot count as a differing pixel.
        const QImage actual = render(frame).convertToFormat(QImage::Format_RGB32);
        const QImage expected = expectedPicture(frame, *poly, row.labelAll).convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(actual.size(), expected.size());
        int differing = 0;
        int blue = 0;
        for (int y = 0; y < actual.height(); ++y)
            for (int x = 0; x < actual.width(); ++x) {
                differing += actual.pixel(x, y) == expected.pixel(x, y) ? 0 : 1;
                // Guards against two blank pictures agreeing. White has full blue but also full
                // red, so the background is not counted.
                blue += qBlue(actual.pixel(x, y)) > 200 && qRed(actual.pixel(x, y)) < 80 ? 1 : 0;
            }
        EXPECT_EQ(differing, 0);
        EXPECT_GT(blue, 200) << "the points are drawn at all";
    }
}

} // namespace drawing_frame_raw_test
} // namespace
