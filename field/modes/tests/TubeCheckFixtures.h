#pragma once
// Tube-check data for the tables, screens and files: a measured tube of three straights and two
// bends and a master of the same shape a little apart, with or without tolerances.

#include <cmath>
#include <numbers>
#include <vector>

#include "measurement/TubeCenterLine.h"
#include "measurement/TubeCheckData.h"

namespace TubeCheckTest {

// Straights along x, then y, then z, joined by bends of radius r through 90 degrees (the
// second bend out of the first's plane); shift moves the later corners to make a master that
// differs.
inline TqnSD::MsrTubeModel lTube(double r = 20.0, double shift = 0.0)
{
    TqnSD::MsrTubeModel tube;
    const double a = 100.0 + shift;
    tube.addSection(Ulv::Vec3(0, 0, 0), Ulv::Vec3(a, 0, 0));
    tube.addSection(Ulv::Vec3(a + r, r, 0), Ulv::Vec3(a + r, 150, 0));
    tube.addSection(Ulv::Vec3(a + r, 150 + r, r), Ulv::Vec3(a + r, 150 + r, 100 + 2 * shift));
    tube.forcedRadii.assign(3, -1.0);
    (void)tube.setBend(0, true, Ulv::Vec3(a, r, 0), Ulv::Vec3(a + r, 0, 0));
    (void)tube.setBend(1, true, Ulv::Vec3(a + r, 150, r), Ulv::Vec3(a + r, 150 + r, 0));
    return tube;
}

inline TqnSD::MsrTubeTolerance tolerance(int32_t category, double limit, std::vector<bool> selection = {})
{
    TqnSD::MsrTubeTolerance t;
    t.category = category;
    t.negative = -limit;
    t.positive = limit;
    t.selection = std::move(selection);
    return t;
}

// measured and master in one coordinate system; the alignment is the measured tube's frame.
inline TqnSD::MsrTubeCheckData checkData(int masterSections = 3, bool tolerances = true)
{
    TqnSD::MsrTubeCheckData data;
    data.tubeRadius = 10.0;
    data.measured = lTube(20.0, 0.0);
    data.master = lTube(20.0, 0.3);
    data.master.sections.resize(size_t(masterSections));
    data.alignment = TqnSD::measuredTubeFrame(data);
    data.comparison = Ulv::Trf3();
    if (tolerances) {
        (void)data.appendTolerance(tolerance(0, 0.5));
        (void)data.appendTolerance(tolerance(2, 0.25));
        (void)data.appendTolerance(tolerance(4, 0.2, { true, false, true }));
        (void)data.appendTolerance(tolerance(8, 0.01));
    }
    return data;
}

} // namespace TubeCheckTest
