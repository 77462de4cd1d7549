/*
 * Turns the text of a simulation script into the list of steps that a simulated arm plays, and
 * inverts the arm's model so that points in mm can be sent as encoder counts. The parser reads
 * line by line and keeps two pieces of state that later lines depend on: the arm's calibration and
 * the place of its base. Points in mm pass through the base's inverse, then the Newton search,
 * then rounding, before they become position frames. Procedure lines hand the same calibration to
 * the set-up code, which appends its own steps. The first bad line discards the steps gathered so
 * far.
 */
#include "devicehost/encoder/SimScript.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <numbers>
#include <sstream>

#include "devicehost/encoder/SimProcedures.h"
#include "measurement/calibration/MsrCalib.h"
#include "measurement/calibration/MsrPen.h"

namespace Tqn::Enc {

namespace {

// A line or countline stores one step per frame, so this bounds how far a single script line can
// grow the list.
constexpr long kMaxRepeat = 10000000;

// The whole token must be one finite number: "1.5mm" stops short of the end and fails, as do
// "inf", "nan" and an empty token.
bool toDouble(const std::string& token, double& out)
{
    const char* end = token.data() + token.size();
    const auto [ptr, ec] = std::from_chars(token.data(), end, out);
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

bool toLong(const std::string& token, long& out)
{
    const char* end = token.data() + token.size();
    const auto [ptr, ec] = std::from_chars(token.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// Checked before a double is converted to int32_t, since converting a value outside the range is
// undefined.
bool countsFit(double v)
{
    return std::isfinite(v) && v >= -2147483648.0 && v <= 2147483647.0;
}

// Takes fractional counts, because the search in inverseCounts moves by parts of a count.
std::array<double, 3> pointOf(const TqnSD::MsrCalib& calib, const std::array<double, 3>& c)
{
    TqnSD::MsrCalib::TipPoint p;
    calib.computePoint(c[0], c[1], c[2], 0, false, nullptr, p);
    return { p.x, p.y, p.z };
}

// Cramer's rule: unknown k is the determinant of m with column k replaced by b, divided by that of
// m. False when m is singular.
bool solve3(double m[3][3], double b[3], double out[3])
{
    const double det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1])
        - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) + m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
    // Written as a negation so that a NaN determinant is refused too.
    if (!(std::abs(det) > 1e-300))
        return false;
    for (int k = 0; k < 3; ++k) {
        double t[3][3];
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                t[i][j] = j == k ? b[i] : m[i][j];
        out[k] = (t[0][0] * (t[1][1] * t[2][2] - t[1][2] * t[2][1]) - t[0][1] * (t[1][0] * t[2][2] - t[1][2] * t[2][0])
                     + t[0][2] * (t[1][0] * t[2][1] - t[1][1] * t[2][0]))
            / det;
    }
    return true;
}

} // namespace

// Twelve bytes, four per count, in the order radial, azimuth, elevation; the procedures' readings
// use the same layout.
std::vector<uint8_t> positionPayload(int32_t radial, int32_t azimuth, int32_t elevation)
{
    std::vector<uint8_t> p(12);
    putI32(p.data(), radial);
    putI32(p.data() + 4, azimuth);
    putI32(p.data() + 8, elevation);
    return p;
}

// Newton's method on the arm's own model, so its corrections are included. The counts come back
// fractional, and callers round them; empty when the search breaks down or does not converge.
std::optional<std::array<double, 3>> inverseCounts(const TqnSD::MsrCalib& calib, double x, double y, double z)
{
    // The first guess needs pen 0's offset, and with a resolution of zero it could not express
    // that axis in counts.
    if (calib.radResolution == 0 || calib.aziResolution == 0 || calib.eleResolution == 0
        || calib.penList().count() == 0)
        return std::nullopt;
    constexpr double turn = 2.0 * std::numbers::pi;
    // Start from the ideal arm: azimuth from the plan, elevation from the height, wire length
    // from the distance.
    const double plan = std::hypot(x, y);
    const double a = std::atan2(y, x);
    const double e = std::atan2(z, plan);
    const double length = std::max(0.0, std::hypot(plan, z) - calib.penList()[0].offset());
    // With a drum of 500 mm and a radial resolution of 10000, a wire of 250 mm starts at 250 / 500
    // * 10000 = 5000 counts. Only elevation has a zero position to add.
    std::array<double, 3> c = { length / calib.drumCircumference * calib.radResolution, a / turn * calib.aziResolution,
        e / turn * calib.eleResolution + calib.eleIdxPos };
    const std::array<double, 3> target = { x, y, z };
    const double steps[3] = { 1.0, 1.0, 1.0 };
    for (int iteration = 0; iteration < 50; ++iteration) {
        const std::array<double, 3> p = pointOf(calib, c);
        double r[3] = { target[0] - p[0], target[1] - p[1], target[2] - p[2] };
        if (std::hypot(r[0], r[1], r[2]) < 1e-9)
            return c;
        // Column k holds how far the tip moves, in mm, for one more count of encoder k, measured
        // by a forward difference.
        double jac[3][3];
        for (int k = 0; k < 3; ++k) {
            std::array<double, 3> moved = c;
            moved[k] += steps[k];
            const std::array<double, 3> q = pointOf(calib, moved);
            for (int i = 0; i < 3; ++i)
                jac[i][k] = (q[i] - p[i]) / steps[k];
        }
        double d[3];
        // A count that does not move the tip here gives a column of zeros, and no step can be
        // solved for.
        if (!solve3(jac, r, d))
            return std::nullopt;
        for (int k = 0; k < 3; ++k)
            c[k] += d[k];
        // Ends a search that runs away or turns to NaN.
        if (!countsFit(c[0]) || !countsFit(c[1]) || !countsFit(c[2]))
            return std::nullopt;
    }
    // The counts from the last step have not been tested yet; they are accepted here at a looser
    // limit, 1e-6 instead of 1e-9.
    const std::array<double, 3> p = pointOf(calib, c);
    if (std::hypot(target[0] - p[0], target[1] - p[1], target[2] - p[2]) < 1e-6)
        return c;
    return std::nullopt;
}

// An empty result alone does not mean failure, as a script of comments gives one too: callers tell
// by error, which is cleared at the start.
std::vector<SimStep> parseSimScript(
    const std::string& text, const TqnSD::MsrCalib& calib, std::optional<SimScriptError>& error)
{
    std::vector<SimStep> steps;
    error.reset();
    // The arm's own calibration: the script's, as later "calib" lines change it.
    TqnSD::MsrCalib arm(calib);
    std::istringstream lines(text);
    std::string raw;
    int lineNo = 0;
    // Captures lineNo by reference, so the error carries the line being read, counted from 1 with
    // blank and comment lines included.
    auto fail = [&](const char* what) {
        error = SimScriptError { lineNo, what };
        return std::vector<SimStep> {};
    };
    auto frame = [&](FrameType type, std::vector<uint8_t> payload) {
        SimStep s;
        s.type = type;
        s.payload = std::move(payload);
        steps.push_back(std::move(s));
    };
    // Where the arm's base stands in the coordinates of the first set-up: p = turn q + shift for
    // a point q of the arm.
    double baseTurn[3][3] = { { 1, 0, 0 }, { 0, 1, 0 }, { 0, 0, 1 } };
    double baseShift[3] = { 0, 0, 0 };
    // Undoes the base: subtracts the shift, then multiplies by the transpose, which is the inverse
    // of a rotation. After "base 0 0 90 100 0 0" the point 100 50 0 becomes 0 50 0 and then 50 0 0
    // for the arm.
    auto mmFrame = [&](double wx, double wy, double wz) {
        const double d[3] = { wx - baseShift[0], wy - baseShift[1], wz - baseShift[2] };
        const auto& q = baseTurn;
        const double x = q[0][0] * d[0] + q[1][0] * d[1] + q[2][0] * d[2];
        const double y = q[0][1] * d[0] + q[1][1] * d[1] + q[2][1] * d[2];
        const double z = q[0][2] * d[0] + q[1][2] * d[1] + q[2][2] * d[2];
        const std::optional<std::array<double, 3>> c = inverseCounts(arm, x, y, z);
        if (!c)
            return false;
        // Rounded to the nearest whole count, so the reported point can lie slightly off the one
        // asked for.
        frame(FrameType::Position,
            positionPayload(
                int32_t(std::lround((*c)[0])), int32_t(std::lround((*c)[1])), int32_t(std::lround((*c)[2]))));
        return true;
    };
    while (std::getline(lines, raw)) {
        ++lineNo;
        std::istringstream words(raw);
        std::string keyword;
        if (!(words >> keyword) || keyword[0] == '#')
            continue;
        if (keyword == "name") {
            std::string name;
            std::getline(words >> std::ws, name);
            // A script with CRLF line ends leaves a '\r' here, which would otherwise fail the
            // printable test below.
            while (!name.empty() && (name.back() == ' ' || name.back() == '\r' || name.back() == '\t'))
                name.pop_back();
            if (name.empty() || name.size() > kRemoteNameLength
                || !std::all_of(name.begin(), name.end(), [](char c) { return c >= 0x20 && c <= 0x7E; }))
                return fail("bad name");
            // Padded with zeros to the fixed length; a name of full length has no zero after it.
            std::vector<uint8_t> p(kRemoteNameLength, 0);
            std::copy(name.begin(), name.end(), p.begin());
            frame(FrameType::RemoteName, std::move(p));
            continue;
        }
        if (keyword == "await") {
            std::string path;
            std::getline(words >> std::ws, path);
            while (!path.empty() && (path.back() == '\r' || path.back() == ' ' || path.back() == '\t'))
                path.pop_back();
            if (path.empty())
                return fail("bad path");
            SimStep s;
            s.kind = SimStep::Kind::AwaitFile;
            s.path = path;
            steps.push_back(std::move(s));
            continue;
        }
        if (keyword == "calib") {
            std::string field;
            words >> field;
            std::vector<double> values;
            for (std::string token; words >> token;) {
                double d = 0;
                if (!toDouble(token, d))
                    return fail("bad calibration value");
                values.push_back(d);
            }
            // Frames are computed as their lines are read, so the change reaches later lines only.
            if (!setArmValue(arm, field, values))
                return fail("bad calibration value");
            continue;
        }
        if (keyword == "procedure") {
            std::string name, reference, path;
            words >> name >> reference;
            std::getline(words >> std::ws, path);
            while (!path.empty() && (path.back() == '\r' || path.back() == ' ' || path.back() == '\t'))
                path.pop_back();
            double mm = 0;
            const std::optional<SimProcedure> procedure = simProcedureNamed(name);
            if (!procedure || !toDouble(reference, mm))
                return fail("bad procedure");
            // The set-up is laid out in the arm's own coordinates: earlier calib lines affect it,
            // base lines do not. An empty path selects timed pauses.
            if (!appendProcedureSteps(steps, *procedure, arm, mm, path))
                return fail("set-up out of reach");
            continue;
        }
        // The remaining keywords take numbers only, read before the keyword is looked at: "foo
        // bar" fails as "not a number", "foo 1" as "unknown line". A known keyword with the wrong
        // number of values also ends as "unknown line".
        std::vector<double> v;
        std::string token;
        while (words >> token) {
            double d = 0;
            if (!toDouble(token, d))
                return fail("not a number");
            v.push_back(d);
        }
        auto want = [&](std::size_t n) { return v.size() == n; };
        // Accepts whole numbers from 1 to kMaxRepeat: 2.5 rounds to 3, differs from it by 0.5 and
        // is refused.
        auto repeat = [&](double d, long& n) {
            return toLong(std::to_string(std::llround(d)), n) && std::abs(d - double(n)) < 1e-9 && n >= 1
                && n <= kMaxRepeat;
        };
        if (keyword == "counts" && want(3)) {
            if (!countsFit(v[0]) || !countsFit(v[1]) || !countsFit(v[2]))
                return fail("counts out of range");
            // Fractions are cut off toward zero, 12.7 to 12, whereas mm points are rounded.
            frame(FrameType::Position, positionPayload(int32_t(v[0]), int32_t(v[1]), int32_t(v[2])));
        }
        else if (keyword == "mm" && want(3)) {
            if (!mmFrame(v[0], v[1], v[2]))
                return fail("point out of reach");
        }
        else if (keyword == "line" && want(7)) {
            long n = 0;
            if (!repeat(v[6], n))
                return fail("bad count");
            for (long i = 0; i < n; ++i) {
                // Both ends are included: five points from 0 to 100 fall at 0, 25, 50, 75 and 100.
                // A single point is the start, which also avoids dividing by zero.
                const double t = n == 1 ? 0.0 : double(i) / double(n - 1);
                if (!mmFrame(v[0] + t * (v[3] - v[0]), v[1] + t * (v[4] - v[1]), v[2] + t * (v[5] - v[2])))
                    return fail("point out of reach");
            }
        }
        else if (keyword == "countline" && want(7)) {
            long n = 0;
            if (!repeat(v[6], n))
                return fail("bad count");
            for (long i = 0; i < n; ++i) {
                // The last three values are increments per frame, not an end point. Multiplying
                // from the start keeps fractional increments: 0.5 from 0 gives 0, 0, 1, 1 after
                // the cut.
                const double r = v[0] + double(i) * v[3], a = v[1] + double(i) * v[4], e = v[2] + double(i) * v[5];
                if (!countsFit(r) || !countsFit(a) || !countsFit(e))
                    return fail("counts out of range");
                frame(FrameType::Position, positionPayload(int32_t(r), int32_t(a), int32_t(e)));
            }
        }
        else if (keyword == "index" && want(1)) {
            // Only the two lowest bits are kept, so 5 is sent as 1.
            frame(FrameType::Index, { uint8_t(int(v[0]) & 3) });
        }
        else if (keyword == "indexing" && want(1)) {
            SimStep s;
            s.kind = SimStep::Kind::IndexAfterReset;
            s.type = FrameType::Index;
            s.payload = { uint8_t(int(v[0]) & 3) };
            steps.push_back(std::move(s));
        }
        else if (keyword == "reindex" && want(1)) {
            // The same kind of step that opens a procedure, here with the script's own bits.
            SimStep s;
            s.kind = SimStep::Kind::FrameAfterReset;
            s.type = FrameType::Index;
            s.payload = { uint8_t(int(v[0]) & 3) };
            steps.push_back(std::move(s));
        }
        else if (keyword == "base" && want(6)) {
            constexpr double degree = std::numbers::pi / 180.0;
            const double cx = std::cos(v[0] * degree), sx = std::sin(v[0] * degree);
            const double cy = std::cos(v[1] * degree), sy = std::sin(v[1] * degree);
            const double cz = std::cos(v[2] * degree), sz = std::sin(v[2] * degree);
            // Rz * Ry * Rx: about x first, then y, then z.
            const double m[3][3] = { { cz * cy, cz * sy * sx - sz * cx, cz * sy * cx + sz * sx },
                { sz * cy, sz * sy * sx + cz * cx, sz * sy * cx - cz * sx }, { -sy, cy * sx, cy * cx } };
            // Replaces the previous base rather than adding to it; the angles are in degrees.
            for (int i = 0; i < 3; ++i) {
                for (int j = 0; j < 3; ++j)
                    baseTurn[i][j] = m[i][j];
                baseShift[i] = v[3 + std::size_t(i)];
            }
        }
        else if (keyword == "battery" && want(1)) {
            std::vector<uint8_t> p(2);
            putU16(p.data(), uint16_t(std::clamp(v[0], 0.0, 65535.0)));
            frame(FrameType::Battery, p);
        }
        else if (keyword == "temp" && want(1)) {
            std::vector<uint8_t> p(2);
            // Sent in hundredths: 21.5 becomes 2150, and -5 becomes -500, stored as 65036. The
            // clamp keeps the product within 16 signed bits.
            putU16(p.data(), uint16_t(int16_t(std::lround(std::clamp(v[0], -327.0, 327.0) * 100.0))));
            frame(FrameType::Temperature, p);
        }
        else if (keyword == "gravity" && want(6)) {
            std::vector<uint8_t> p(12);
            // Values beyond 16 signed bits are held at the limit instead of failing the script.
            for (int i = 0; i < 6; ++i)
                putU16(p.data() + 2 * i, uint16_t(int16_t(std::clamp(v[i], -32768.0, 32767.0))));
            frame(FrameType::Gravity, p);
        }
        else if (keyword == "adc" && want(4)) {
            std::vector<uint8_t> p(8);
            for (int i = 0; i < 4; ++i)
                putU16(p.data() + 2 * i, uint16_t(int16_t(std::clamp(v[i], -32768.0, 32767.0))));
            frame(FrameType::Adc, p);
        }
        else if (keyword == "status" && want(2)) {
            frame(FrameType::Status, { uint8_t(int(v[0]) & 0xFF), uint8_t(int(v[1]) & 0xFF) });
        }
        else if (keyword == "accel" && want(1)) {
            frame(FrameType::Accel, { uint8_t(int(v[0]) & 0xFF) });
        }
        else if (keyword == "motion" && want(2)) {
            std::vector<uint8_t> p(5);
            p[0] = uint8_t(int(v[0]) & 0xFF);
            // The count follows the single byte directly, at offset 1; one out of range is sent as
            // 0.
            putI32(p.data() + 1, countsFit(v[1]) ? int32_t(v[1]) : 0);
            frame(FrameType::Motion, p);
        }
        else if (keyword == "button" && (want(1) || want(2))) {
            if (v[0] < 1 || v[0] > 4)
                return fail("bad button");
            // Without a second value the flag is 0, the short press that the procedures send.
            frame(FrameType::RemoteButton, { uint8_t(int(v[0])), uint8_t(v.size() == 2 && v[1] > 0.5 ? 1 : 0) });
        }
        else if (keyword == "led" && want(1)) {
            frame(FrameType::RemoteLed, { uint8_t(v[0] > 0.5 ? 1 : 0) });
        }
        else if (keyword == "wait" && want(1)) {
            // Milliseconds, up to ten minutes.
            if (v[0] < 0 || v[0] > 600000)
                return fail("bad pause");
            SimStep s;
            s.kind = SimStep::Kind::Wait;
            s.waitMs = int(v[0]);
            steps.push_back(s);
        }
        else {
            return fail("unknown line");
        }
    }
    return steps;
}

} // namespace Tqn::Enc
