// The arm's kinematic model: from three encoder counts to the pen tip.
//
// Angles (radians), with 2*pi per turn of each encoder:
//   a = azimuth * 2pi / AziResolution,  a += AziAmp * cos(a - AziPhase)
//   e0 = rawElevation * 2pi / EleResolution,  e0 += EleAmp * cos(e0 - ElePhase)
//   e = e0 - EleIdxPos * 2pi / EleResolution
// where both amplitudes are turned from counts into radians by the same factor and
// rawElevation is the elevation count plus EleIdxPos when it was counted from the index.
// The harmonic correction belongs to the encoder disc, so it is evaluated at the raw angle.
//
// Wire length (mm), with m = radial / RadResolution drum revolutions:
//   L = m * DrumCircumference - (sqrt(DrumSweep^2 + (DrumWidth - m * DrumPitch)^2) - DrumSweep)
//       + EleRollRad * e + pen Offset + StrainCorr * m^2
// The square root is the wire's detour while the drum winds it sideways; StrainCorr (mm per
// revolution squared) is the stretch that grows with the wound-off length.
//
// Frames: the arm frame turns by a about z and moves kElevationAxisOffset along x to the
// elevation axis, tilts by ArmAlign about x (an elevation axis not quite level), turns by e
// about the elevation axis (y, positive e lifting the wire), turns by EleAlign about z (a wire
// not quite at right angles to the elevation axis), and the tip lies at (L, 0, EleRollRad) in
// that last frame:
//   tip = Rz(a) * ((7, 0, 0) + Rx(ArmAlign) * Ry(-e) * Rz(EleAlign) * (L, 0, EleRollRad))
// With both alignments 0 this is x = r cos a, y = r sin a, z = L sin e + EleRollRad cos e with
// r = L cos e - EleRollRad sin e + 7.

#include "measurement/calibration/MsrCalib.h"

#include <cmath>
#include <numbers>

#include "measurement/calibration/MsrPen.h"

namespace TqnSD {

namespace {

// Distance of the elevation axis from the azimuth axis, mm.
constexpr double kElevationAxisOffset = 7.0;

struct Mat3 {
    double m[3][3];
};

Mat3 multiply(const Mat3& p, const Mat3& q)
{
    Mat3 r {};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            r.m[i][j] = p.m[i][0] * q.m[0][j] + p.m[i][1] * q.m[1][j] + p.m[i][2] * q.m[2][j];
    return r;
}

Mat3 rotZ(double t)
{
    const double c = std::cos(t), s = std::sin(t);
    return Mat3 { { { c, -s, 0.0 }, { s, c, 0.0 }, { 0.0, 0.0, 1.0 } } };
}

Mat3 rotX(double t)
{
    const double c = std::cos(t), s = std::sin(t);
    return Mat3 { { { 1.0, 0.0, 0.0 }, { 0.0, c, -s }, { 0.0, s, c } } };
}

// Rotation by -t about y: the x axis goes to (cos t, 0, sin t).
Mat3 lift(double t)
{
    const double c = std::cos(t), s = std::sin(t);
    return Mat3 { { { c, 0.0, -s }, { 0.0, 1.0, 0.0 }, { s, 0.0, c } } };
}

} // namespace

bool MsrCalib::computePoint(double radial, double azimuth, double elevation, int32_t penIndex, bool fromIndex,
    Ulv::Trf3* frame, TipPoint& point) const
{
    point = TipPoint {};
    const MsrPenList& pens = penList();
    if (penIndex < 0 || penIndex >= pens.count() || radResolution == 0 || aziResolution == 0 || eleResolution == 0)
        return false;
    const double penOffset = pens[penIndex].offset();

    constexpr double turn = 2.0 * std::numbers::pi;
    const double aziFactor = turn / aziResolution;
    const double eleFactor = turn / eleResolution;

    double a = azimuth * aziFactor;
    a += std::cos(a - aziPhase) * (aziAmplitude * aziFactor);
    const double rawElevation = fromIndex ? elevation + eleIdxPos : elevation;
    double e = rawElevation * eleFactor;
    e += std::cos(e - elePhase) * (eleAmplitude * eleFactor);
    e -= eleIdxPos * eleFactor;

    const double m = radial / radResolution;
    const double side = drumWidth - m * drumPitch;
    const double wire = m * drumCircumference - (std::sqrt(drumSweep * drumSweep + side * side) - drumSweep)
        + eleRollRad * e + penOffset + strainCorr * m * m;

    const Mat3 azi = rotZ(a);
    const Mat3 r = multiply(multiply(multiply(azi, rotX(armAlign)), lift(e)), rotZ(eleAlign));
    double tip[3];
    for (int i = 0; i < 3; ++i)
        tip[i] = azi.m[i][0] * kElevationAxisOffset + r.m[i][0] * wire + r.m[i][2] * eleRollRad;

    point.x = tip[0];
    point.y = tip[1];
    point.z = tip[2];
    point.flag = 1;
    if (frame) {
        *frame = Ulv::Trf3(r.m[0][0], r.m[0][1], r.m[0][2], tip[0], r.m[1][0], r.m[1][1], r.m[1][2], tip[1], r.m[2][0],
            r.m[2][1], r.m[2][2], tip[2]);
    }
    return true;
}

Ulv::Trf3 MsrCalib::poseFromReading(const RawReading& reading) const
{
    if (reading.count < GravityChannels)
        return Ulv::Trf3::identity();
    return gravityTransform(reading.values, GravityChannels);
}

} // namespace TqnSD
