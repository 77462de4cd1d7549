#pragma once
// The simulated arm in the dealer's hands: the set-ups of the five measuring procedures of the
// dealer calibration (minimum radius, drum circumference, elevation zero, vertical and
// horizontal correction) and what the arm does in each, for the script lines
//
//   calib FIELD VALUE...    the arm's own calibration, which the procedures find again: "offset
//                           MM" (pen 0's Offset, shared by "Pointer" and "Scanner"), "drum MM"
//                           (DrumCircumference), "zero COUNTS" (EleIdxPos), "azimuth COUNTS
//                           DEGREES" and "elevation COUNTS DEGREES" (the amplitude and phase of
//                           the encoders' sinusoidal error); later mm, line and procedure lines
//                           measure with it
//   procedure NAME MM [PATH]  one procedure (minradius, drum, elevation, vertical, horizontal)
//                           with a reference of MM between the points of each pair: the arm
//                           waits for the host's next reset (the index search of the procedure's
//                           Start), passes its index marks, and then, point by point in the order
//                           the procedure's prompts ask, holds the pen at the point and presses
//                           remote button 1; before each point it pauses, or with PATH waits for
//                           the file PATH-K (K the reading from 1), so that a test decides when
//   indexing BITS           from here on the arm passes these index marks after every reset of
//                           the host, as an arm does that the dealer moves, and reports where it
//                           stands again
//
// The arm's points are where its encoders read whole counts, as a real arm's do: the reference
// points of a pair lie exactly the reference apart (within a few hundred-thousandths of a
// millimetre), so the procedures find the arm's calibration within their own tolerances. Each
// set-up keeps its procedure's rules (the head halfway between the minimum radius's points and
// on the line of the drum's, pairs above and below the head for the zero, pairs around it for
// the corrections). "minradius" is also the set-up of the pen editor's calibration.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "devicehost/encoder/SimScript.h"

namespace TqnSD {
class MsrCalib;
} // namespace TqnSD

namespace Tqn::Enc {

enum class SimProcedure { MinRadius, Drum, Elevation, Vertical, Horizontal };

std::optional<SimProcedure> simProcedureNamed(std::string_view name);

// Encoder counts: radial, azimuth, elevation (as the encoder counts it).
using SimCounts = std::array<int32_t, 3>;

// The counts of every reading of the procedure, in the order its prompts ask for them; empty
// when a point is out of the arm's reach or its pair cannot be set up at whole counts.
std::vector<SimCounts> procedureReadings(SimProcedure procedure, const TqnSD::MsrCalib& arm, double reference);

// The counts near the point whose tip lies closest to reference from the tip of first, and how
// far from reference it lies; empty when the point is out of reach. The solved angle moves as
// far as it needs, the radial count and the other angle by a few counts only.
enum class SimAxis { Azimuth, Elevation };
struct SimPairEnd {
    SimCounts counts;
    double error;
};
std::optional<SimPairEnd> pairEnd(const TqnSD::MsrCalib& arm, const SimCounts& first, const std::array<double, 3>& near,
    double reference, SimAxis solved);

// The steps of one procedure line: false when its set-up is out of reach. pauseMs is the pause
// before each reading when there is no await path.
bool appendProcedureSteps(std::vector<SimStep>& steps, SimProcedure procedure, const TqnSD::MsrCalib& arm,
    double reference, const std::string& awaitPath, int pauseMs = 700);

// A "calib" line: false for an unknown field or a wrong number of values.
bool setArmValue(TqnSD::MsrCalib& arm, std::string_view field, const std::vector<double>& values);

} // namespace Tqn::Enc
