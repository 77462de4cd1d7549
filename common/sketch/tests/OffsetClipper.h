#pragma once
// Clipper (Debian's libpolyclipping) as a second offset oracle, linked into the test and
// benchmark targets.

#include <clipper.hpp>

#include <cmath>
#include <vector>

#include "OffsetOracle.h"

namespace TqnOffsetOracle {

class ClipperOffsetter {
public:
    // Millimetres to Clipper's integer units.
    static constexpr double kScale = 1e4;

    static ClipperLib::Path toPath(const std::vector<Tqn::Point2D>& pts)
    {
        ClipperLib::Path path;
        path.reserve(pts.size());
        for (const Tqn::Point2D& p : pts)
            path.push_back({ static_cast<ClipperLib::cInt>(std::llround(p.x * kScale)),
                static_cast<ClipperLib::cInt>(std::llround(p.y * kScale)) });
        if (path.size() > 1 && path.front() == path.back())
            path.pop_back();
        return path;
    }

    // Offset of the closed polygon by distance (positive grows), round joins of the chord error
    // (or the given join kind).
    ClipperLib::Paths offset(const ClipperLib::Path& path, double distance, double chordError,
        ClipperLib::JoinType join = ClipperLib::jtRound) const
    {
        ClipperLib::ClipperOffset o(2.0, chordError * kScale);
        o.AddPath(path, join, ClipperLib::etClosedPolygon);
        ClipperLib::Paths out;
        o.Execute(out, distance * kScale);
        return out;
    }

    static std::vector<Tqn::Point2D> toPoints(const ClipperLib::Path& path)
    {
        std::vector<Tqn::Point2D> pts;
        pts.reserve(path.size() + 1);
        for (const ClipperLib::IntPoint& p : path)
            pts.push_back({ static_cast<double>(p.X) / kScale, static_cast<double>(p.Y) / kScale });
        if (!pts.empty())
            pts.push_back(pts.front());
        return pts;
    }

    static double area(const ClipperLib::Path& path) { return std::fabs(ClipperLib::Area(path)) / (kScale * kScale); }
};

} // namespace TqnOffsetOracle
