#pragma once
// The script of the simulated arm: what it sends, line by line.
//
//   counts R A E            one position frame of raw counts
//   mm X Y Z                one position frame: the counts that the calibration's model turns
//                           into the point nearest to X Y Z (pen 0)
//   line X0 Y0 Z0 X1 Y1 Z1 N   N position frames from the first point to the second, in mm
//   countline R A E dR dA dE N N position frames of counts, stepping by dR dA dE
//   index BITS              1 azimuth, 2 elevation
//   battery V               A/D value
//   temp C                  degrees Celsius (hundredths are kept)
//   gravity G1 .. G6        the two sensors' raw values
//   adc EA EB AA AB         converter values
//   status S E              status bits and error byte
//   accel S                 accelerometer state
//   motion K I              motion kind and index
//   button B [L]            remote-control button B (1-4) pressed, long when L is 1
//   led S                   the remote-control receiver's programming LED (0/1)
//   name TEXT               the receiver paired with the remote TEXT (1 to 12 printable ASCII
//                           characters, spaces inside kept)
//   wait MS                 a pause
//   base AX AY AZ TX TY TZ  the arm's base stands moved: turned by AX, AY, AZ degrees about the
//                           x, y and z axes (in that order) and shifted by TX TY TZ mm. Later mm
//                           and line points stay in the coordinates of the first set-up and are
//                           sent as the moved arm measures them; base 0 0 0 0 0 0 puts it back
//   await PATH              a pause until the file PATH exists (at most ten minutes), so that
//                           a test decides when the arm goes on
//   reindex BITS            the index marks passed again, once the host has reset the encoders
//                           after the frame before this line went out (at most ten minutes)
//   calib, procedure, indexing   the arm in the dealer's hands: see SimProcedures.h
// Empty lines and lines starting with '#' are skipped. Position frames are paced at the
// player's rate; the other frames go out at once.

#include <array>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "devicehost/encoder/EncFrames.h"

namespace TqnSD {
class MsrCalib;
} // namespace TqnSD

namespace Tqn::Enc {

struct SimStep {
    // IndexAfterReset: from here on every reset of the host is answered with the index frame.
    enum class Kind { Frame, Wait, AwaitFile, FrameAfterReset, IndexAfterReset };
    Kind kind = Kind::Frame;
    FrameType type = FrameType::Position;
    std::vector<uint8_t> payload;
    int waitMs = 0;
    std::string path;
    bool paced() const { return kind == Kind::Frame && type == FrameType::Position; }
};

struct SimScriptError {
    int line = 0;
    std::string what;
};

// Counts whose point under the calibration (pen 0, elevation as counted by the encoder) is
// nearest to the target, by Newton steps on the model; empty when they do not converge.
std::optional<std::array<double, 3>> inverseCounts(const TqnSD::MsrCalib& calib, double x, double y, double z);

// The script's steps, or the first line that cannot be read. A line count (N) above 10 million
// is refused.
std::vector<SimStep> parseSimScript(
    const std::string& text, const TqnSD::MsrCalib& calib, std::optional<SimScriptError>& error);

// A position frame's payload for rounded counts.
std::vector<uint8_t> positionPayload(int32_t radial, int32_t azimuth, int32_t elevation);

} // namespace Tqn::Enc
