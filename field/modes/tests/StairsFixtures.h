#pragma once
// Synthetic staircases: n steps of a rise and going (each front set off by a fixed irregularity
// so the glue margins differ from step to step), side walls, a straight or curved walk line,
// tops measured as short polylines with a small deterministic noise, some tops left out. The
// same description goes to the reference script (stairs_reference.py), which works the
// expected figures out from it on its own.

#include "base/geometry/ElemArc.h"
#include "base/geometry/ElemLine.h"

#include "measurement/MsrDataModel.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPoint.h"
#include "measurement/MsrPoly.h"

#include "testsupport/TestSupport.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QString>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace StairsTest {

struct Staircase {
    int steps = 5;
    double rise = 180.0;
    double going = 250.0;
    double width = 1000.0;
    // 0: a straight walk line at half the width; otherwise the radius of a circular one
    // bulging towards side A.
    double walkRadius = 0.0;
    // Amplitude of the height noise of the top points and of the fronts' irregularity (mm).
    double noise = 0.0;
    double irregularity = 0.0;
    // Tops not measured (step indexes; never the last).
    std::set<int> skippedTops;
    // The walk line drawn from the top step down.
    bool reversedWalk = false;

    // The deterministic noise shared with the script.
    static double wobble(int k, double amplitude) { return amplitude * std::sin(k * 12.9898 + 0.5); }
    double frontY(int i) const { return i * going + wobble(100 + i, irregularity); }
    double topZ(int i, int k) const { return (i + 1) * rise + wobble(i * 10 + k, noise); }

    QJsonObject json() const
    {
        QJsonObject o;
        o[QStringLiteral("steps")] = steps;
        o[QStringLiteral("rise")] = rise;
        o[QStringLiteral("going")] = going;
        o[QStringLiteral("width")] = width;
        o[QStringLiteral("walkRadius")] = walkRadius;
        o[QStringLiteral("noise")] = noise;
        o[QStringLiteral("irregularity")] = irregularity;
        o[QStringLiteral("reversedWalk")] = reversedWalk;
        QJsonArray skipped;
        for (int i : skippedTops)
            skipped.append(i);
        o[QStringLiteral("skippedTops")] = skipped;
        return o;
    }
};

inline const char16_t* u16(const QString& s)
{
    return reinterpret_cast<const char16_t*>(s.utf16());
}

// A layer with one polyline through the points, its contour the straight pieces between them.
inline TqnSD::MsrLayer& addPolylineLayer(
    TqnSD::MsrDataModel& model, const QString& name, const std::vector<Ulv::Vec3>& points)
{
    TqnSD::MsrLayer& layer = *model.layers().addLayer(u16(name));
    layer.setPlaneMode(TqnSD::PlaneMode3);
    TqnSD::MsrPoly* poly = layer.addPoly(nullptr, 0, 0.1, false, 0.0, 0.0, false, false);
    auto contour = std::make_unique<Ulv::Contour>();
    for (std::size_t k = 0; k < points.size(); ++k) {
        TqnSD::MsrPoint* p = poly->append(points[k], -1);
        p->point() = points[k];
        p->rawPoint() = points[k];
        if (k > 0)
            contour->appendElement(Ulv::Elem_Line(points[k - 1], points[k]));
    }
    poly->setContour(contour.release(), false);
    return layer;
}

inline double walkStartY(const Staircase&)
{
    return -600.0;
}
inline double walkEndY(const Staircase& s)
{
    return (s.steps - 1) * s.going + 600.0;
}

// The walk line: a line at half the width, or an arc through that line's middle.
inline void addWalkline(TqnSD::MsrDataModel& model, const Staircase& s)
{
    TqnSD::MsrLayer& layer = *model.layers().addLayer(u"Walkline");
    TqnSD::MsrPoly* poly = layer.addPoly(nullptr, 0, 0.1, false, 0.0, 0.0, false, false);
    const double y0 = walkStartY(s);
    const double y1 = walkEndY(s);
    const double xm = s.width / 2.0;
    Ulv::Vec3 a(xm, y0, 0);
    Ulv::Vec3 b(xm, y1, 0);
    auto contour = std::make_unique<Ulv::Contour>();
    if (s.walkRadius > 0.0) {
        const double cy = (y0 + y1) / 2.0;
        const double cx = xm + s.walkRadius;
        auto onCircle = [&](double y) {
            return Ulv::Vec3(cx - std::sqrt(s.walkRadius * s.walkRadius - (y - cy) * (y - cy)), y, 0);
        };
        a = onCircle(y0);
        b = onCircle(y1);
        // Upwards on the circle's side towards side A runs clockwise.
        if (s.reversedWalk)
            contour->appendElement(Ulv::Elem_Arc(b, a, Ulv::Vec2(cx, cy), true));
        else
            contour->appendElement(Ulv::Elem_Arc(a, b, Ulv::Vec2(cx, cy), false));
    }
    else {
        if (s.reversedWalk)
            std::swap(a, b);
        contour->appendElement(Ulv::Elem_Line(a, b));
    }
    poly->append(a, -1);
    poly->setContour(contour.release(), false);
}

inline std::unique_ptr<TqnSD::MsrDataModel> buildStaircase(const Staircase& s)
{
    auto model = std::make_unique<TqnSD::MsrDataModel>(u"TQ-0001", 0, false);
    const double top = (s.steps + 1) * s.going;
    addPolylineLayer(
        *model, QStringLiteral("Stairs Floor"), { { 0, -500, 0 }, { s.width, -500, 0 }, { s.width / 2, -300, 0 } });
    addPolylineLayer(*model, QStringLiteral("Stairs Side A"), { { 0, -500, 0 }, { 0, top, 0 } });
    addPolylineLayer(*model, QStringLiteral("Stairs Side B"), { { s.width, -500, 0 }, { s.width, top, 0 } });
    for (int i = 0; i < s.steps; ++i) {
        const double y = s.frontY(i);
        addPolylineLayer(*model, QStringLiteral("Step %1 front").arg(i + 1),
            { { 0, y, (i + 0.5) * s.rise }, { s.width / 2, y, (i + 0.5) * s.rise },
                { s.width, y, (i + 0.5) * s.rise } });
        if (s.skippedTops.count(i) != 0)
            continue;
        const double back = y + s.going * 0.6;
        addPolylineLayer(*model, QStringLiteral("Step %1 top").arg(i + 1),
            { { 100, y + 50, s.topZ(i, 0) }, { s.width - 100, y + 60, s.topZ(i, 1) },
                { s.width - 150, back, s.topZ(i, 2) } });
    }
    addWalkline(*model, s);
    return model;
}

// The reference figures of the script for the staircase and the parameters given.
inline QJsonObject reference(const Staircase& s, const QJsonObject& parameters)
{
    QJsonObject input = s.json();
    input[QStringLiteral("parameters")] = parameters;
    const std::string script = (TqnTest::sourceRoot() / "field/modes/tests/stairs_reference.py").string();
    const TqnTest::CheckerResult run = TqnTest::runChecker(
        { TqnTest::systemPython(), script }, QJsonDocument(input).toJson(QJsonDocument::Compact).toStdString());
    EXPECT_EQ(run.exitCode, 0) << run.output;
    return QJsonDocument::fromJson(QByteArray::fromStdString(run.output)).object();
}

} // namespace StairsTest
