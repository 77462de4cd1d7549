// Calibrations come from files on a USB disk and from peers: any bytes must
// read or fail cleanly, and a calibration the check accepts must be safe to
// take over and use: copied into a working calibration, levelled, used for a
// point and written and read back, when the check must accept it again.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>

#include "measurement/calibration/MsrCalib.h"
#include "measurement/calibration/MsrPen.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using TqnSD::MsrCalib;
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    std::unique_ptr<MsrCalib> read;
    try {
        read.reset(MsrCalib::fromBytes(bytes));
    }
    catch (const std::exception&) {
        return 0;
    }
    if (!read || !TqnSD::checkCalibration(*read))
        return 0;

    MsrCalib working;
    working.assign(*read);
    if (!working.isEqual(*read))
        std::abort();
    const double readings[MsrCalib::GravityChannels] = { 0.5, 0.6, 0.7, 0.4, 0.3, 0.2 };
    (void)working.gravityTransform(readings, MsrCalib::GravityChannels);
    for (int32_t channel = 0; channel < working.gravityCount(); ++channel) {
        (void)working.getGravity(channel);
        (void)working.getGravityOffset(channel);
    }
    for (int32_t pen = 0; pen < working.penList().count(); ++pen) {
        (void)working.penList()[pen].penName();
        MsrCalib::TipPoint point;
        (void)working.computePoint(1000.0, 20000.0, 15000.0, pen, false, nullptr, point);
    }
    std::unique_ptr<MsrCalib> back(MsrCalib::fromBytes(working.toBytes()));
    std::string why;
    if (!back || !TqnSD::checkCalibration(*back, &why))
        std::abort();
    return 0;
}
