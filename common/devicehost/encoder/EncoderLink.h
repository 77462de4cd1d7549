#pragma once
// The encoder service of the device host: the serial link to the arm's encoder board, its read
// thread, the arm's latest state and the calibration that turns counts into points.
//
// The read thread waits in poll() on the device and on an eventfd; stopping writes the eventfd,
// so the thread always ends by itself and is joined, never cancelled. It posts the stream of
// points (633) and the arm's events itself, through the event sink, without passing through the
// GUI thread.

#include <QtCore/QByteArray>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "devicehost/encoder/EncFrames.h"

namespace TqnSD {
class MsrCalib;
} // namespace TqnSD

namespace Tqn::Enc {

// The arm as the last frames described it.
struct ArmState {
    bool haveCounts = false;
    int32_t radial = 0;
    int32_t azimuth = 0;
    int32_t elevation = 0;
    bool haveAdc = false;
    int16_t adc[4] = {}; // elevation A, elevation B, azimuth A, azimuth B
    bool haveGravity = false;
    int16_t gravity[6] = {};
    bool haveStatus = false; // a status frame came since the link opened
    uint8_t status = 0;
    uint8_t error = 0;
    uint8_t indexBits = 0;
    bool haveBattery = false;
    uint16_t battery = 0;
    bool haveTemperature = false;
    double temperature = 0.0; // degrees Celsius
    uint8_t accelState = 0;
};

class EncoderLink {
public:
    // Sends an event to the client; false when it was dropped. Called on the read thread.
    using EventSink = std::function<bool(uint16_t id, const QByteArray& payload)>;
    // Called on the read thread after a battery or temperature frame (the power and temperature
    // services derive their own events from one reading).
    using ReadingHook = std::function<void(const Frame& frame)>;

    struct Stats {
        uint64_t frames = 0;
        uint64_t skippedBytes = 0;
        uint64_t badFrames = 0; // unknown type, bad checksum, cut short, bad escape
        uint64_t pointsSent = 0;
        uint64_t pointsDropped = 0;
    };

    explicit EncoderLink(EventSink sink);
    ~EncoderLink();
    EncoderLink(const EncoderLink&) = delete;
    EncoderLink& operator=(const EncoderLink&) = delete;

    void setDevicePath(const std::string& path);
    std::string devicePath() const;
    void setReadingHook(ReadingHook hook);

    // Opens the device (raw, 8N1, the table's baud) and starts the read thread; the state is
    // reset and what the arm sent while nobody read it is dropped. True when the link is open;
    // an open link is closed and opened again.
    bool open();
    // Stops and joins the read thread and closes the device. The state goes with it: a closed
    // or hung-up link knows nothing of the arm, so it reports no index marks, no status and no
    // position until the arm reports them again on an open link.
    void close();
    // Open and not hung up.
    bool isConnected() const { return m_connected.load(); }
    bool isOpen() const;

    // Writes one frame to the arm; false when the link is not connected or the write failed.
    bool sendCommand(FrameType type, const uint8_t* payload = nullptr, std::size_t length = 0);
    // Clears the counts and index marks and asks the arm to reset; true when the link runs.
    bool requestReset();
    void clearFlags();

    void setStreaming(bool on) { m_streaming.store(on); }
    bool isStreaming() const { return m_streaming.load(); }

    ArmState state() const;
    // Waits until the open link has had the arm's status since it opened; false at once on a
    // link that is not connected, and after the wait when no status came.
    bool waitForStatus(std::chrono::milliseconds wait) const;
    Stats stats() const;

    // The calibration (never null) and the selected pen. Setting them is atomic for the reader.
    std::shared_ptr<const TqnSD::MsrCalib> calibration() const;
    void setCalibration(std::shared_ptr<const TqnSD::MsrCalib> calib);
    int32_t pen() const { return m_pen.load(); }
    // False, and nothing changed, for a pen outside the calibration's list.
    bool setPen(int32_t pen);
    // Both at once (request 626): false, and nothing changed, when the pen is not in the list.
    bool setCalibrationAndPen(std::shared_ptr<const TqnSD::MsrCalib> calib, int32_t pen);

    // How long a point waits for room in a full client queue before it is dropped (and
    // counted). Meanwhile the terminal buffers the arm's frames: 4 KB hold half a second of
    // position frames at 500 per second, so nothing is lost on the line.
    static constexpr int kPointSendWaitMs = 100;
    // How long a question about the arm's status waits for its first report on a link just
    // opened: the arm reports it as soon as it is reset.
    static constexpr int kStatusWaitMs = 1500;

private:
    void readLoop(int fd, int stopFd);
    void onFrame(const Frame& frame);
    void closeLocked();
    void forgetState();

    EventSink m_sink;
    std::mutex m_hookMutex;
    ReadingHook m_hook;
    mutable std::mutex m_linkMutex; // open/close/write
    std::string m_path;
    int m_fd = -1;
    int m_stopFd = -1;
    std::thread m_thread;
    std::atomic<bool> m_connected { false };
    std::atomic<bool> m_streaming { false };

    mutable std::mutex m_stateMutex;
    mutable std::condition_variable m_statusCame;
    ArmState m_state;
    FrameParser m_parser; // read thread only; stats copied under m_stateMutex
    FrameParser::Stats m_parserStats;
    std::atomic<uint64_t> m_pointsSent { 0 };
    std::atomic<uint64_t> m_pointsDropped { 0 };

    mutable std::mutex m_calibMutex;
    std::shared_ptr<const TqnSD::MsrCalib> m_calib;
    // Bumped with every new calibration: the read thread takes the mutex only when it changed.
    std::atomic<uint64_t> m_calibVersion { 1 };
    std::atomic<int32_t> m_pen { 0 };

    // The read thread's own: its copy of the calibration, and the point's payload, whose bytes
    // are rewritten for every point instead of allocated.
    std::shared_ptr<const TqnSD::MsrCalib> m_readerCalib;
    uint64_t m_readerCalibVersion = 0;
    QByteArray m_pointPayload;
};

} // namespace Tqn::Enc
