/*
 * Runs the serial link to the arm: opening it starts a read thread that feeds the device's bytes
 * to the frame parser, records each report in a shared state and passes events to the sink. While
 * streaming is on, position counts also go through the selected calibration and pen and leave as
 * points. Commands are written on the caller's thread. Separate mutexes guard the link, the state,
 * the calibration and the hook. The sink and the hook run on the read thread, so they must not
 * call anything that takes the link mutex: closing holds it while joining that thread.
 */
#include "devicehost/encoder/EncoderLink.h"

#include <bit>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <termios.h>
#include <unistd.h>

#include "devicehost/HostConstants.h"
#include "ipc/IpcCommon.h"
#include "ipc/MessageIds.h"
#include "ipc/PayloadCodec.h"
#include "measurement/calibration/MsrCalib.h"
#include "measurement/calibration/MsrPen.h"

namespace Tqn::Enc {

namespace {

speed_t baudConstant()
{
    static_assert(kBaud == 460800, "the termios constant follows the frame table's rate");
    return B460800;
}

// Raw 8N1 without flow control. A pseudo-terminal takes the settings and ignores the rate.
bool makeRaw(int fd)
{
    termios tio {};
    if (tcgetattr(fd, &tio) != 0)
        return false;
    cfmakeraw(&tio);
    // CLOCAL ignores the modem control lines and CREAD enables the receiver.
    tio.c_cflag |= CLOCAL | CREAD;
    tio.c_cflag &= ~(CSTOPB | CRTSCTS | PARENB);
    tio.c_cc[VMIN] = 1;
    tio.c_cc[VTIME] = 0;
    cfsetispeed(&tio, baudConstant());
    cfsetospeed(&tio, baudConstant());
    return tcsetattr(fd, TCSANOW, &tio) == 0;
}

// The descriptor is non-blocking, so a write can be partial or find the buffer full. The 100 ms
// limit applies to each stall, not to the whole frame, and after a false result part of the frame
// may already be on the line.
bool writeAll(int fd, const uint8_t* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            if (errno == EAGAIN) {
                pollfd p { fd, POLLOUT, 0 };
                if (::poll(&p, 1, 100) <= 0)
                    return false;
                continue;
            }
            return false;
        }
        data += n;
        size -= std::size_t(n);
    }
    return true;
}

// Whatever is stored in m_calib passes through here first, because the read thread later uses the
// object without a lock. Null is handed back unchanged.
std::shared_ptr<const TqnSD::MsrCalib> settled(std::shared_ptr<const TqnSD::MsrCalib> calib)
{
    // The calibration completes itself lazily on first use: do it before the reader sees it.
    if (calib)
        (void)calib->penList();
    return calib;
}

} // namespace

// Starting with a default calibration keeps m_calib non-null. The reader's version starts at 0 and
// the shared one at 1, so the first streamed point fetches it.
EncoderLink::EncoderLink(EventSink sink)
    : m_sink(std::move(sink))
    , m_calib(settled(std::make_shared<TqnSD::MsrCalib>()))
{
}

// The read thread uses the members, so it must be joined before they are destroyed.
EncoderLink::~EncoderLink()
{
    close();
}

// An open link keeps its device; the new path counts from the next open().
void EncoderLink::setDevicePath(const std::string& path)
{
    std::lock_guard lock(m_linkMutex);
    m_path = path;
}

std::string EncoderLink::devicePath() const
{
    std::lock_guard lock(m_linkMutex);
    return m_path;
}

void EncoderLink::setReadingHook(ReadingHook hook)
{
    std::lock_guard lock(m_hookMutex);
    m_hook = std::move(hook);
}

bool EncoderLink::isOpen() const
{
    std::lock_guard lock(m_linkMutex);
    return m_fd >= 0;
}

bool EncoderLink::open()
{
    std::lock_guard lock(m_linkMutex);
    // The old link goes first, so a failure further down leaves the link closed, not on its former
    // device.
    closeLocked();
    if (m_path.empty())
        return false;
    // O_NOCTTY keeps the port from becoming the process's controlling terminal. With O_NONBLOCK a
    // read or write reports EAGAIN instead of blocking.
    const int fd = ::open(m_path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    if (!makeRaw(fd)) {
        ::close(fd);
        return false;
    }
    // Frames that waited in the terminal while the link was closed tell of the arm's past.
    (void)::tcflush(fd, TCIFLUSH);
    const int stopFd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (stopFd < 0) {
        ::close(fd);
        return false;
    }
    // No read thread exists at this point, so the parser can be touched from here. Its counters
    // run on across reopenings.
    m_parser.reset();
    m_fd = fd;
    m_stopFd = stopFd;
    // Set before the thread starts; otherwise a hang-up noticed at once by the thread could be
    // overwritten with true.
    m_connected.store(true);
    m_thread = std::thread([this, fd, stopFd] { readLoop(fd, stopFd); });
    return true;
}

void EncoderLink::close()
{
    std::lock_guard lock(m_linkMutex);
    closeLocked();
}

// The caller holds m_linkMutex. Calling it on a closed link does no more than clear the state
// again.
void EncoderLink::closeLocked()
{
    m_connected.store(false);
    if (m_thread.joinable()) {
        const uint64_t one = 1;
        // The read thread waits on this descriptor too: it ends at its next poll.
        [[maybe_unused]] const ssize_t n = ::write(m_stopFd, &one, sizeof one);
        m_thread.join();
    }
    // Closed only after the join: the thread polls these numbers, and the system could hand a
    // closed one to another file.
    if (m_fd >= 0)
        ::close(m_fd);
    if (m_stopFd >= 0)
        ::close(m_stopFd);
    m_fd = -1;
    m_stopFd = -1;
    forgetState();
}

// Callers set m_connected to false first. Taking the mutex after that means a thread in
// waitForStatus has either seen the change or is already asleep and gets the notification. The
// frame counters stay.
void EncoderLink::forgetState()
{
    {
        std::lock_guard lock(m_stateMutex);
        m_state = ArmState {};
    }
    m_statusCame.notify_all();
}

bool EncoderLink::sendCommand(FrameType type, const uint8_t* payload, std::size_t length)
{
    // A payload that does not fit the table is refused before anything is written:
    // MotionSensitivity needs exactly 2 bytes, Reset none.
    const std::optional<std::size_t> want = payloadLength(uint8_t(type));
    if (!want || *want != length)
        return false;
    const std::vector<uint8_t> frame = encodeFrame(type, payload, length);
    // Held through the write, so two commands cannot mix their bytes and the descriptor cannot be
    // closed meanwhile.
    std::lock_guard lock(m_linkMutex);
    // After a hang-up m_fd stays valid until close(), so the descriptor alone does not tell
    // whether the link works.
    if (m_fd < 0 || !m_connected.load())
        return false;
    return writeAll(m_fd, frame.data(), frame.size());
}

// The state is cleared before the command goes out, so that what the arm reports in answer is not
// wiped. It stays cleared when sending fails.
bool EncoderLink::requestReset()
{
    {
        std::lock_guard lock(m_stateMutex);
        m_state.haveCounts = false;
        m_state.radial = m_state.azimuth = m_state.elevation = 0;
        m_state.indexBits = 0;
    }
    return sendCommand(FrameType::Reset);
}

// Changes only the local copy and sends nothing. Status 0x03 becomes 0x01; if the next status
// frame says 0x03 again, onFrame sees a change and raises the alarm event once more.
void EncoderLink::clearFlags()
{
    std::lock_guard lock(m_stateMutex);
    m_state.error = 0;
    m_state.status = uint8_t(m_state.status & ~StatusLimitAlarm);
}

ArmState EncoderLink::state() const
{
    std::lock_guard lock(m_stateMutex);
    return m_state;
}

bool EncoderLink::waitForStatus(std::chrono::milliseconds wait) const
{
    std::unique_lock lock(m_stateMutex);
    // The wait also ends when the link is lost, so both conditions are tested again, still under
    // the lock, to tell a status from a loss.
    return m_statusCame.wait_for(lock, wait, [this] { return !m_connected.load() || m_state.haveStatus; })
        && m_connected.load() && m_state.haveStatus;
}

// The parser belongs to the read thread, so this reads the copy made after each read. The point
// counters are separate atomics and may be slightly ahead of it.
EncoderLink::Stats EncoderLink::stats() const
{
    std::lock_guard lock(m_stateMutex);
    Stats s;
    s.frames = m_parserStats.frames;
    s.skippedBytes = m_parserStats.skippedBytes;
    s.badFrames
        = m_parserStats.unknownTypes + m_parserStats.badChecksums + m_parserStats.truncated + m_parserStats.badEscapes;
    s.pointsSent = m_pointsSent.load(std::memory_order_relaxed);
    s.pointsDropped = m_pointsDropped.load(std::memory_order_relaxed);
    return s;
}

std::shared_ptr<const TqnSD::MsrCalib> EncoderLink::calibration() const
{
    std::lock_guard lock(m_calibMutex);
    return m_calib;
}

void EncoderLink::setCalibration(std::shared_ptr<const TqnSD::MsrCalib> calib)
{
    if (!calib)
        return;
    calib = settled(std::move(calib));
    std::lock_guard lock(m_calibMutex);
    m_calib = std::move(calib);
    // Raised while the mutex is held, so the reader, which copies both under it, gets a matching
    // pair.
    m_calibVersion.fetch_add(1, std::memory_order_release);
    // A pen still in the new list is kept; pen 3 with a list of 2 falls back to 0.
    if (m_pen.load() >= m_calib->penList().count())
        m_pen.store(0);
}

bool EncoderLink::setPen(int32_t pen)
{
    // The lock keeps the calibration from being replaced between the range check and the store.
    std::lock_guard lock(m_calibMutex);
    if (pen < 0 || pen >= m_calib->penList().count())
        return false;
    m_pen.store(pen);
    return true;
}

bool EncoderLink::setCalibrationAndPen(std::shared_ptr<const TqnSD::MsrCalib> calib, int32_t pen)
{
    if (!calib)
        return false;
    calib = settled(std::move(calib));
    // Checked against the new calibration's own list, before any member is changed.
    if (pen < 0 || pen >= calib->penList().count())
        return false;
    std::lock_guard lock(m_calibMutex);
    m_calib = std::move(calib);
    m_calibVersion.fetch_add(1, std::memory_order_release);
    m_pen.store(pen);
    return true;
}

void EncoderLink::readLoop(int fd, int stopFd)
{
    pollfd fds[2] = { { stopFd, POLLIN, 0 }, { fd, POLLIN, 0 } };
    nfds_t count = 2;
    uint8_t buffer[4096];
    for (;;) {
        const int n = ::poll(fds, count, -1);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            // The thread ends here but stays joinable, so closeLocked still collects it.
            break;
        }
        if (fds[0].revents != 0)
            break; // the stop descriptor: the only way out
        // Once count is 1, poll no longer updates the second entry and its revents are stale.
        if (count < 2 || fds[1].revents == 0)
            continue;
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got > 0) {
            // A read may end inside a frame; the parser keeps its place until the next one. The
            // state mutex is taken only afterwards, because onFrame locks it itself.
            m_parser.feed(buffer, std::size_t(got), [this](const Frame& frame) { onFrame(frame); });
            std::lock_guard lock(m_stateMutex);
            m_parserStats = m_parser.stats();
            continue;
        }
        if (got < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        // End of file or an error (a pseudo-terminal whose other side closed answers EIO): the
        // link is lost, and with it what the arm last said. The client hears it at once, since no
        // point or button will come any more; the thread then waits for the stop alone, so that it
        // still ends by it.
        m_connected.store(false);
        forgetState();
        // A hung-up descriptor would make every poll return at once and the loop spin.
        count = 1;
        if (m_sink)
            m_sink(Ipc::wireId(Ipc::EncoderMsg::LinkLostEvent), QByteArray());
    }
}

// Runs on the read thread. The parser has already matched the length to the type, so the fixed
// offsets are within the payload. Each state lock is released before the sink is called, since the
// sink may wait. Cases that end in break go on to the hook; those that return do not.
void EncoderLink::onFrame(const Frame& frame)
{
    HostConstants::encoderFrameCounter().fetch_add(1, std::memory_order_relaxed);
    const uint8_t* p = frame.payload.data();
    switch (static_cast<FrameType>(frame.type)) {
    case FrameType::Position: {
        const int32_t radial = frameI32(p), azimuth = frameI32(p + 4), elevation = frameI32(p + 8);
        {
            std::lock_guard lock(m_stateMutex);
            m_state.haveCounts = true;
            m_state.radial = radial;
            m_state.azimuth = azimuth;
            m_state.elevation = elevation;
        }
        // The counts above are stored even without streaming, so state() stays current.
        if (!m_streaming.load())
            return;
        if (const uint64_t version = m_calibVersion.load(std::memory_order_acquire); version != m_readerCalibVersion) {
            std::lock_guard lock(m_calibMutex);
            m_readerCalib = m_calib;
            // Read again under the mutex: the calibration may have been replaced once more since
            // the check, and the number must belong to the copy just taken.
            m_readerCalibVersion = m_calibVersion.load(std::memory_order_relaxed);
        }
        TqnSD::MsrCalib::TipPoint tip;
        // Counts that yield no point are left out of both the sent and the dropped counter.
        if (!m_readerCalib->computePoint(radial, azimuth, elevation, m_pen.load(), false, nullptr, tip))
            return;
        // Three doubles as the payload writer puts them; data() detaches if a sink kept a copy.
        m_pointPayload.resize(24);
        uint8_t* out = reinterpret_cast<uint8_t*>(m_pointPayload.data());
        Ipc::storeU64(out, std::bit_cast<uint64_t>(tip.x));
        Ipc::storeU64(out + 8, std::bit_cast<uint64_t>(tip.y));
        Ipc::storeU64(out + 16, std::bit_cast<uint64_t>(tip.z));
        const bool sent = m_sink && m_sink(Ipc::wireId(Ipc::EncoderMsg::PointEvent), m_pointPayload);
        (sent ? m_pointsSent : m_pointsDropped).fetch_add(1, std::memory_order_relaxed);
        return;
    }
    case FrameType::Adc: {
        std::lock_guard lock(m_stateMutex);
        m_state.haveAdc = true;
        for (int i = 0; i < 4; ++i)
            m_state.adc[i] = frameI16(p + 2 * i);
        return;
    }
    case FrameType::Gravity: {
        std::lock_guard lock(m_stateMutex);
        m_state.haveGravity = true;
        for (int i = 0; i < 6; ++i)
            m_state.gravity[i] = frameI16(p + 2 * i);
        return;
    }
    case FrameType::Status: {
        bool alarmChanged = false;
        bool alarm = false;
        {
            std::lock_guard lock(m_stateMutex);
            alarm = (p[0] & StatusLimitAlarm) != 0;
            // Only a change raises an event: 0x01 then 0x03 reports true, another 0x03 nothing. As
            // the state starts at 0, a first status without the alarm is silent too.
            alarmChanged = alarm != ((m_state.status & StatusLimitAlarm) != 0);
            m_state.haveStatus = true;
            m_state.status = p[0];
            m_state.error = p[1];
        }
        m_statusCame.notify_all();
        if (alarmChanged && m_sink)
            m_sink(Ipc::wireId(Ipc::EncoderMsg::LimitAlarmEvent), Ipc::PayloadWriter().writeBool(alarm).bytes());
        return;
    }
    case FrameType::Battery: {
        const uint16_t value = frameU16(p);
        {
            std::lock_guard lock(m_stateMutex);
            m_state.haveBattery = true;
            m_state.battery = value;
        }
        if (m_sink)
            m_sink(Ipc::wireId(Ipc::EncoderMsg::BatteryEvent), Ipc::PayloadWriter().writeU16(value).bytes());
        break;
    }
    case FrameType::Temperature: {
        // A raw value of 2150 is 21.5 degrees.
        const double celsius = frameI16(p) / 100.0;
        {
            std::lock_guard lock(m_stateMutex);
            m_state.haveTemperature = true;
            m_state.temperature = celsius;
        }
        if (m_sink)
            m_sink(Ipc::wireId(Ipc::EncoderMsg::TemperatureEvent), Ipc::PayloadWriter().writeDouble(celsius).bytes());
        break;
    }
    case FrameType::Accel: {
        {
            std::lock_guard lock(m_stateMutex);
            m_state.accelState = p[0];
        }
        if (m_sink)
            m_sink(Ipc::wireId(Ipc::EncoderMsg::AccelStateEvent), Ipc::PayloadWriter().writeU8(p[0]).bytes());
        return;
    }
    // Passed on as an event only; the state keeps no trace of it.
    case FrameType::Motion:
        if (m_sink)
            m_sink(Ipc::wireId(Ipc::EncoderMsg::MotionEvent),
                Ipc::PayloadWriter().writeU8(p[0]).writeI32(frameI32(p + 1)).bytes());
        return;
    case FrameType::Index: {
        // Other bits are dropped, so the state holds just the two known marks.
        const uint8_t bits = p[0] & (IndexAzimuth | IndexElevation);
        {
            std::lock_guard lock(m_stateMutex);
            m_state.indexBits = bits;
        }
        if (m_sink)
            m_sink(Ipc::wireId(Ipc::EncoderMsg::IndexedEvent),
                Ipc::PayloadWriter()
                    .writeBool((bits & IndexAzimuth) != 0)
                    .writeBool((bits & IndexElevation) != 0)
                    .bytes());
        return;
    }
    case FrameType::RemoteButton:
    case FrameType::RemoteLed:
    case FrameType::RemoteName:
        break; // the remote-control receiver's reports: the hook passes them on
    default:
        return; // a host command echoed back: nothing to do
    }
    ReadingHook hook;
    {
        // Not the link's mutex: close() holds that while it joins this thread.
        std::lock_guard lock(m_hookMutex);
        // Copied so that the hook runs without the lock. A hook that was just replaced can
        // therefore still finish one last call after setReadingHook returns.
        hook = m_hook;
    }
    if (hook)
        hook(frame);
}

} // namespace Tqn::Enc
