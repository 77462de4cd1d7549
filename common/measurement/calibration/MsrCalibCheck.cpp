/*
 * Tests a calibration one group of values at a time: scalars, encoder resolutions, gravity
 * channels, gravity polynomial, then pens. The first value that fails ends the run through
 * refuseCalibration, so at most one reason is reported and the order of the groups decides which.
 * The calibration is only read, and exceptions thrown by its accessors for a missing vector or pen
 * are turned into refusals.
 */
#include "measurement/calibration/MsrCalib.h"

#include <cmath>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "base/geometry/Geometry.h"
#include "measurement/calibration/MsrPen.h"

namespace TqnSD {

namespace {

bool refuseCalibration(std::string* why, std::string text)
{
    if (why)
        *why = std::move(text);
    return false;
}

bool isFiniteVector(const Ulv::Vec3& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

} // namespace

bool checkCalibration(const MsrCalib& calib, std::string* why)
{
    const struct {
        const char* name;
        double value;
    } numbers[] = {
        { "DrumCircumference", calib.drumCircumference },
        { "DrumPitch", calib.drumPitch },
        { "DrumSweep", calib.drumSweep },
        { "DrumWidth", calib.drumWidth },
        { "StrainCorr", calib.strainCorr },
        { "AziAmplitude", calib.aziAmplitude },
        { "AziPhase", calib.aziPhase },
        { "EleAmplitude", calib.eleAmplitude },
        { "ElePhase", calib.elePhase },
        { "EleRollRad", calib.eleRollRad },
        { "EleAlign", calib.eleAlign },
        { "ArmAlign", calib.armAlign },
    };
    for (const auto& n : numbers) {
        if (!std::isfinite(n.value))
            return refuseCalibration(why, std::string(n.name) + " is not a finite number");
    }
    // The kinematics divide by the resolutions.
    const struct {
        const char* name;
        int32_t value;
    } resolutions[] = {
        { "RadResolution", calib.radResolution },
        { "AziResolution", calib.aziResolution },
        { "EleResolution", calib.eleResolution },
    };
    // computePoint turns away a resolution of 0 but not a negative one, which would reverse the
    // sign of an angle or of the drum revolutions; here both are refused.
    for (const auto& r : resolutions) {
        if (r.value <= 0)
            return refuseCalibration(why, std::string(r.name) + " is not above 0");
    }

    const int32_t count = calib.gravityCount();
    // The count is the shorter of offsets and vectors, so six offsets with four vectors arrive
    // here as 4 and are refused.
    if (count != 0 && count != MsrCalib::GravityChannels)
        return refuseCalibration(
            why, "GravityOffset and Gravity hold " + std::to_string(count) + " channels, not 0 or 6");
    for (int32_t i = 0; i < count; ++i) {
        if (!std::isfinite(calib.getGravityOffset(i)))
            return refuseCalibration(why, "GravityOffset " + std::to_string(i) + " is not a finite number");
        Ulv::Vec3 g;
        // getGravity throws for a slot without a vector. The index is within the count, so that is
        // the case the message names.
        try {
            g = calib.getGravity(i);
        }
        catch (const std::exception&) {
            return refuseCalibration(why, "Gravity " + std::to_string(i) + " is missing");
        }
        if (!isFiniteVector(g))
            return refuseCalibration(why, "Gravity " + std::to_string(i) + " is not a finite vector");
    }
    // An empty polynomial passes, since the loop then has nothing to test.
    const std::vector<double> polynomial = calib.gravityPolynomial();
    for (size_t i = 0; i < polynomial.size(); ++i) {
        if (!std::isfinite(polynomial[i]))
            return refuseCalibration(why, "GravityPolynomial " + std::to_string(i) + " is not a finite number");
    }

    const MsrPenList& pens = calib.penList();
    // Exactly 64 pens pass and 65 are refused, before the loop looks at a single pen.
    if (pens.count() > MsrCalib::MaxPens)
        return refuseCalibration(
            why, std::to_string(pens.count()) + " pens, more than " + std::to_string(MsrCalib::MaxPens));
    for (int32_t i = 0; i < pens.count(); ++i) {
        const MsrPen* pen = nullptr;
        try {
            pen = &pens[i];
        }
        catch (const std::exception&) {
            return refuseCalibration(why, "pen " + std::to_string(i) + " is missing");
        }
        // Only the floating-point members can be NaN or infinite; type, property mask and flags
        // are accepted with whatever value they hold.
        const double values[] = { pen->rad(), pen->length(), pen->offset(), pen->horOffset(), pen->verOffset(),
            pen->iptMinSpread(), pen->iptMinSpread2(), pen->iptMaxError() };
        for (const double v : values) {
            if (!std::isfinite(v))
                return refuseCalibration(why, "pen " + std::to_string(i) + " holds a number that is not finite");
        }
    }
    return true;
}

} // namespace TqnSD
