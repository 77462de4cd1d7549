#include "devicehost/encoder/SimProcedures.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "measurement/calibration/MsrCalib.h"
#include "measurement/calibration/MsrPen.h"

namespace Tqn::Enc {

namespace {

using Point = std::array<double, 3>;

constexpr double kDegree = std::numbers::pi / 180.0;
// A pair is set up at whole counts this close to its reference, mm, or else as close as it
// can be but no farther than the tolerance.
constexpr double kPairGoal = 2e-5;
constexpr double kPairTolerance = 1e-3;
// How far the solved count of a pair's second point may move in the search.
constexpr double kMaxFineSearch = 3000.0;
// The dealer needs a moment after the index search before the first point.
constexpr int kFirstPauseMs = 1500;

Point tipOf(const TqnSD::MsrCalib& arm, const SimCounts& c)
{
    TqnSD::MsrCalib::TipPoint p;
    arm.computePoint(c[0], c[1], c[2], 0, false, nullptr, p);
    return { p.x, p.y, p.z };
}

double distance(const Point& a, const Point& b)
{
    return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
}

bool fitsCounts(double v)
{
    return std::isfinite(v) && v >= -2147483648.0 && v <= 2147483647.0;
}

std::optional<SimCounts> roundedCounts(const TqnSD::MsrCalib& arm, const Point& p)
{
    const std::optional<std::array<double, 3>> c = inverseCounts(arm, p[0], p[1], p[2]);
    // No wire is shorter than none: a point nearer than the pen's offset is out of reach.
    if (!c || !((*c)[0] >= 0.0) || !fitsCounts((*c)[0]) || !fitsCounts((*c)[1]) || !fitsCounts((*c)[2]))
        return std::nullopt;
    return SimCounts { int32_t(std::lround((*c)[0])), int32_t(std::lround((*c)[1])), int32_t(std::lround((*c)[2])) };
}

// The point at the given azimuth and elevation (degrees) and distance from the arm's origin.
Point polar(double azimuthDegrees, double elevationDegrees, double range)
{
    const double a = azimuthDegrees * kDegree, e = elevationDegrees * kDegree;
    return { range * std::cos(a) * std::cos(e), range * std::sin(a) * std::cos(e), range * std::sin(e) };
}

// The two points of a chord of length reference on the sphere of radius range, centred at the
// given azimuth and elevation, the chord horizontal (the horizontal correction) or in the
// vertical plane of the azimuth (the vertical correction).
std::array<Point, 2> chord(double azimuth, double elevation, double range, double reference, bool horizontal)
{
    const double half = std::asin(std::min(1.0, reference / (2.0 * range))) / kDegree;
    if (horizontal)
        return { polar(azimuth - half, elevation, range), polar(azimuth + half, elevation, range) };
    return { polar(azimuth, elevation - half, range), polar(azimuth, elevation + half, range) };
}

// The pairs of points of a set-up, each pair reference apart in the arm's model.
std::vector<std::array<Point, 2>> setupPairs(SimProcedure procedure, const TqnSD::MsrCalib& arm, double reference)
{
    std::vector<std::array<Point, 2>> pairs;
    switch (procedure) {
    case SimProcedure::MinRadius:
        // A bar in front of the head at the height of the tip of a level wire, the head halfway
        // between its ends: far more than 135 degrees apart, both ends equally far, the line
        // near the head. There a zero position that is still off moves neither end's distance
        // from the axis (to first order).
        pairs.push_back(
            { Point { 60.0, -reference / 2.0, arm.eleRollRad }, Point { 60.0, reference / 2.0, arm.eleRollRad } });
        break;
    case SimProcedure::Drum: {
        // Both points on one ray of the wire, the nearer some way out: only the wire's length
        // differs between them.
        const std::optional<SimCounts> near = roundedCounts(arm, polar(15.0, -10.0, 650.0));
        if (!near)
            return {};
        const Point p = tipOf(arm, *near);
        const Point q = tipOf(arm, SimCounts { (*near)[0] + 1000, (*near)[1], (*near)[2] });
        const double step = distance(p, q);
        Point far {};
        for (int i = 0; i < 3; ++i)
            far[std::size_t(i)] = p[std::size_t(i)] + (q[std::size_t(i)] - p[std::size_t(i)]) / step * reference;
        pairs.push_back({ p, far });
        break;
    }
    case SimProcedure::Elevation:
        // The same bar well below and above the head (1-2 below, 3-4 above, as the tab's picture
        // has them): a wrong zero brings the one nearer the axis and takes the other away.
        pairs.push_back({ Point { 700.0, -reference / 2.0, -700.0 }, Point { 700.0, reference / 2.0, -700.0 } });
        pairs.push_back({ Point { 700.0, -reference / 2.0, 700.0 }, Point { 700.0, reference / 2.0, 700.0 } });
        break;
    case SimProcedure::Vertical:
        // Four positions of the bar, upright in front of the head, from below to above it.
        for (const double elevation : { -15.0, 0.0, 15.0, 30.0 })
            pairs.push_back(chord(0.0, elevation, 1000.0, reference, false));
        break;
    case SimProcedure::Horizontal:
        // Eight positions of the bar around the head at its height.
        for (int j = 0; j < 8; ++j)
            pairs.push_back(chord(45.0 * j, 0.0, 900.0, reference, true));
        break;
    }
    return pairs;
}

} // namespace

std::optional<SimProcedure> simProcedureNamed(std::string_view name)
{
    if (name == "minradius")
        return SimProcedure::MinRadius;
    if (name == "drum")
        return SimProcedure::Drum;
    if (name == "elevation")
        return SimProcedure::Elevation;
    if (name == "vertical")
        return SimProcedure::Vertical;
    if (name == "horizontal")
        return SimProcedure::Horizontal;
    return std::nullopt;
}

std::optional<SimPairEnd> pairEnd(const TqnSD::MsrCalib& arm, const SimCounts& first, const std::array<double, 3>& near,
    double reference, SimAxis solved)
{
    const std::optional<SimCounts> base = roundedCounts(arm, near);
    if (!base)
        return std::nullopt;
    const Point from = tipOf(arm, first);
    const auto error = [&](const SimCounts& c) { return distance(tipOf(arm, c), from) - reference; };
    // Whole radial counts and counts of the other angle around the point; for each, the count
    // of the solved angle that brings the distance to the reference, by a few Newton steps
    // (moving the point off its ray changes the distance to second order, which they follow).
    const std::size_t fine = solved == SimAxis::Azimuth ? 1 : 2;
    const std::size_t other = solved == SimAxis::Azimuth ? 2 : 1;
    SimPairEnd best { *base, error(*base) };
    const auto consider = [&](const SimCounts& c) {
        const double e = error(c);
        if (std::abs(e) < std::abs(best.error))
            best = SimPairEnd { c, e };
    };
    for (int32_t dr = -6; dr <= 6; ++dr) {
        for (int32_t dother = -40; dother <= 40; ++dother) {
            const auto at = [&](double dfine) {
                SimCounts c = *base;
                c[0] += dr;
                c[other] += dother;
                c[fine] += int32_t(std::lround(dfine));
                return c;
            };
            consider(at(0.0));
            double d = 0.0;
            for (int step = 0; step < 4; ++step) {
                const double e = error(at(d));
                const double slope = error(at(d + 1.0)) - e;
                if (!(std::abs(slope) > 1e-12))
                    break;
                d = std::clamp(std::round(d - e / slope), -kMaxFineSearch, kMaxFineSearch);
                consider(at(d));
            }
            for (const double beside : { d - 1.0, d + 1.0 })
                consider(at(beside));
        }
    }
    return best;
}

std::vector<SimCounts> procedureReadings(SimProcedure procedure, const TqnSD::MsrCalib& arm, double reference)
{
    // The angle that brings each pair to its reference: the one that keeps what the procedure
    // relies on (the drum's points on one ray, the horizontal pairs level, the vertical ones in
    // one plane, the pen's bar at the height of a level wire).
    const SimAxis solved = procedure == SimProcedure::Drum || procedure == SimProcedure::Vertical ? SimAxis::Elevation
                                                                                                  : SimAxis::Azimuth;
    if (!(std::isfinite(reference) && reference > 0.0 && reference < 20000.0))
        return {};
    std::vector<std::array<SimCounts, 2>> pairs;
    for (const std::array<Point, 2>& pair : setupPairs(procedure, arm, reference)) {
        const std::optional<SimCounts> a = roundedCounts(arm, pair[0]);
        if (!a)
            return {};
        // The first point may move by a few counts too, where the second alone cannot come
        // close enough.
        std::optional<std::array<SimCounts, 2>> best;
        double bestError = 0.0;
        for (int32_t dr = -2; dr <= 2 && !(best && std::abs(bestError) < kPairGoal); ++dr) {
            for (int32_t de = -2; de <= 2 && !(best && std::abs(bestError) < kPairGoal); ++de) {
                SimCounts first = *a;
                first[0] += dr;
                first[solved == SimAxis::Azimuth ? 2 : 1] += de;
                const std::optional<SimPairEnd> b = pairEnd(arm, first, pair[1], reference, solved);
                if (b && (!best || std::abs(b->error) < std::abs(bestError))) {
                    best = std::array<SimCounts, 2> { first, b->counts };
                    bestError = b->error;
                }
            }
        }
        if (!best || !(std::abs(bestError) <= kPairTolerance))
            return {};
        pairs.push_back(*best);
    }
    if (pairs.empty())
        return {};
    std::vector<SimCounts> readings;
    const bool repeated = procedure == SimProcedure::Vertical || procedure == SimProcedure::Horizontal;
    for (const std::array<SimCounts, 2>& pair : pairs) {
        // The corrections measure each pair three times, its two points in turn.
        for (int repetition = 0; repetition < (repeated ? 3 : 1); ++repetition) {
            readings.push_back(pair[0]);
            readings.push_back(pair[1]);
        }
    }
    return readings;
}

bool appendProcedureSteps(std::vector<SimStep>& steps, SimProcedure procedure, const TqnSD::MsrCalib& arm,
    double reference, const std::string& awaitPath, int pauseMs)
{
    const std::vector<SimCounts> readings = procedureReadings(procedure, arm, reference);
    if (readings.empty())
        return false;
    // The procedure's Start: its index search resets the encoders, the arm passes the marks.
    SimStep start;
    start.kind = SimStep::Kind::FrameAfterReset;
    start.type = FrameType::Index;
    start.payload = { uint8_t(IndexAzimuth | IndexElevation) };
    steps.push_back(start);
    for (std::size_t k = 0; k < readings.size(); ++k) {
        SimStep before;
        if (awaitPath.empty()) {
            before.kind = SimStep::Kind::Wait;
            before.waitMs = k == 0 ? kFirstPauseMs : pauseMs;
        }
        else {
            before.kind = SimStep::Kind::AwaitFile;
            before.path = awaitPath + "-" + std::to_string(k + 1);
        }
        steps.push_back(before);
        SimStep at;
        at.payload = positionPayload(readings[k][0], readings[k][1], readings[k][2]);
        steps.push_back(at);
        // Held there: button 1, short.
        SimStep press;
        press.type = FrameType::RemoteButton;
        press.payload = { 1, 0 };
        steps.push_back(press);
    }
    return true;
}

bool setArmValue(TqnSD::MsrCalib& arm, std::string_view field, const std::vector<double>& values)
{
    const auto finite
        = [&] { return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); }); };
    if (!finite())
        return false;
    if (field == "offset" && values.size() == 1) {
        TqnSD::MsrPenList& pens = arm.penList();
        if (pens.count() == 0)
            return false;
        pens[0].setOffset(values[0]);
        pens.copyBuiltInOffset(0);
        return true;
    }
    if (field == "drum" && values.size() == 1 && values[0] > 0.0) {
        arm.drumCircumference = values[0];
        return true;
    }
    if (field == "zero" && values.size() == 1 && fitsCounts(values[0])) {
        arm.eleIdxPos = int32_t(std::lround(values[0]));
        return true;
    }
    if (field == "azimuth" && values.size() == 2) {
        arm.aziAmplitude = values[0];
        arm.aziPhase = values[1] * kDegree;
        return true;
    }
    if (field == "elevation" && values.size() == 2) {
        arm.eleAmplitude = values[0];
        arm.elePhase = values[1] * kDegree;
        return true;
    }
    return false;
}

} // namespace Tqn::Enc
