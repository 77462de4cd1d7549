#include "devicehost/sound/ExtensionBoard.h"

#include <QtCore/QString>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include "base/files/LogFile.h"

namespace Tqn::Host {

std::vector<uint8_t> boardSoundCommand(std::span<const HostConstants::SoundStep> steps, bool continuous)
{
    const std::size_t n = std::min(steps.size(), kBoardMaxSteps);
    std::vector<uint8_t> command;
    command.push_back(continuous ? kBoardContinuous : kBoardOneShot);
    uint8_t flags = 0;
    for (std::size_t k = 0; k < n; ++k) {
        if (steps[k].flag1 != 0)
            flags = uint8_t(flags | (1u << (2 * k)));
        if (steps[k].flag2 != 0)
            flags = uint8_t(flags | (1u << (2 * k + 1)));
    }
    command.push_back(flags);
    for (std::size_t k = 0; k < n; k += 2) {
        uint8_t lengths = uint8_t(steps[k].length & 0x0F);
        if (k + 1 < n)
            lengths = uint8_t(lengths | ((steps[k + 1].length & 0x0F) << 4));
        command.push_back(lengths);
    }
    return command;
}

std::optional<BoardAnswer> readBoardAnswer(std::span<const uint8_t> bytes)
{
    // The board answers one byte per command; anything before the last byte is a late answer to
    // an earlier command that already timed out.
    if (bytes.empty())
        return std::nullopt;
    BoardAnswer a;
    a.status = bytes.back();
    a.success = a.status < kBoardFailureStatus;
    return a;
}

// --- Recording port ------------------------------------------------------------------------------

std::optional<uint8_t> RecordingBoardPort::transact(std::span<const uint8_t> command, std::chrono::milliseconds)
{
    std::lock_guard lock(m_mutex);
    m_commands.emplace_back(command.begin(), command.end());
    m_changed.notify_all();
    return m_status;
}

std::vector<std::vector<uint8_t>> RecordingBoardPort::commands() const
{
    std::lock_guard lock(m_mutex);
    return m_commands;
}

void RecordingBoardPort::clear()
{
    std::lock_guard lock(m_mutex);
    m_commands.clear();
}

void RecordingBoardPort::setStatus(uint8_t status)
{
    std::lock_guard lock(m_mutex);
    m_status = status;
}

bool RecordingBoardPort::waitForCommands(std::size_t n, std::chrono::milliseconds wait) const
{
    std::unique_lock lock(m_mutex);
    return m_changed.wait_for(lock, wait, [&] { return m_commands.size() >= n; });
}

// --- Serial port ---------------------------------------------------------------------------------

SerialBoardPort::SerialBoardPort(std::string devicePath)
    : m_path(std::move(devicePath))
{
}

SerialBoardPort::~SerialBoardPort()
{
    closePort();
}

void SerialBoardPort::closePort()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

bool SerialBoardPort::ensureOpen()
{
    if (m_fd >= 0)
        return true;
    const int fd = ::open(m_path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    termios tio {};
    if (::tcgetattr(fd, &tio) == 0) {
        ::cfmakeraw(&tio);
        tio.c_cflag |= CLOCAL | CREAD;
        tio.c_cflag &= ~tcflag_t(CSTOPB | CRTSCTS);
        ::cfsetispeed(&tio, B115200);
        ::cfsetospeed(&tio, B115200);
        // A pseudo-terminal in tests takes the attributes too; a device that refuses them is
        // still written to.
        (void)::tcsetattr(fd, TCSANOW, &tio);
    }
    m_fd = fd;
    return true;
}

std::optional<uint8_t> SerialBoardPort::transact(std::span<const uint8_t> command, std::chrono::milliseconds wait)
{
    if (!ensureOpen())
        return std::nullopt;
    // Answers that came after their command gave up are not this command's.
    uint8_t stale[64];
    while (::read(m_fd, stale, sizeof stale) > 0) { }
    std::size_t written = 0;
    const auto deadline = std::chrono::steady_clock::now() + wait;
    while (written < command.size()) {
        const ssize_t n = ::write(m_fd, command.data() + written, command.size() - written);
        if (n > 0) {
            written += std::size_t(n);
            continue;
        }
        if (n < 0 && errno != EAGAIN && errno != EINTR) {
            closePort();
            return std::nullopt;
        }
        if (std::chrono::steady_clock::now() >= deadline)
            return std::nullopt;
        pollfd p { m_fd, POLLOUT, 0 };
        (void)::poll(&p, 1, 10);
    }
    for (;;) {
        const auto left
            = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return std::nullopt;
        pollfd p { m_fd, POLLIN, 0 };
        const int r = ::poll(&p, 1, int(left.count()));
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0)
            return std::nullopt;
        if (p.revents & (POLLHUP | POLLERR)) {
            closePort();
            return std::nullopt;
        }
        uint8_t bytes[16];
        const ssize_t n = ::read(m_fd, bytes, sizeof bytes);
        if (n > 0) {
            if (const std::optional<BoardAnswer> a = readBoardAnswer(std::span<const uint8_t>(bytes, std::size_t(n))))
                return a->status;
        }
        else if (n == 0 || (errno != EAGAIN && errno != EINTR)) {
            closePort();
            return std::nullopt;
        }
    }
}

// --- Controller ----------------------------------------------------------------------------------

ExtensionBoardController::ExtensionBoardController(
    std::unique_ptr<BoardPort> port, std::chrono::milliseconds answerWait)
    : m_port(std::move(port))
    , m_answerWait(answerWait)
{
    m_worker = std::thread([this] { run(); });
}

ExtensionBoardController::~ExtensionBoardController()
{
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    m_worker.join();
}

void ExtensionBoardController::send(std::vector<uint8_t> command)
{
    {
        std::lock_guard lock(m_mutex);
        m_queue.push_back(std::move(command));
    }
    m_wake.notify_all();
}

bool ExtensionBoardController::flush(std::chrono::milliseconds wait)
{
    std::unique_lock lock(m_mutex);
    return m_idle.wait_for(lock, wait, [&] { return m_queue.empty() && !m_busy; });
}

ExtensionBoardController::Stats ExtensionBoardController::stats() const
{
    std::lock_guard lock(m_mutex);
    return m_stats;
}

void ExtensionBoardController::run()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [&] { return m_stop || !m_queue.empty(); });
        // Commands queued before the stop still go out: the last one is often the stop command.
        if (m_queue.empty())
            return;
        std::vector<uint8_t> command = std::move(m_queue.front());
        m_queue.pop_front();
        m_busy = true;
        lock.unlock();
        const std::optional<uint8_t> status = m_port->transact(command, m_answerWait);
        const bool ok = status && *status < kBoardFailureStatus;
        if (!ok) {
            Tqn::LogFile::instance().write(QStringLiteral("Extension board command failed"),
                status ? QStringLiteral("command %1 status %2").arg(command.front()).arg(*status)
                       : QStringLiteral("command %1 no answer").arg(command.front()));
        }
        lock.lock();
        ++m_stats.sent;
        if (!ok)
            ++m_stats.failed;
        m_busy = false;
        if (m_queue.empty())
            m_idle.notify_all();
    }
}

// --- Sounds --------------------------------------------------------------------------------------

SoundExtensionBoard::SoundExtensionBoard(ExtensionBoardController& controller)
    : m_controller(controller)
{
}

bool SoundExtensionBoard::play(int32_t soundNumber)
{
    const std::span<const HostConstants::SoundStep> once = HostConstants::oneShotSoundPattern(soundNumber);
    if (!once.empty()) {
        m_controller.send(boardSoundCommand(once, false));
        return true;
    }
    bool on = false;
    const uint32_t flag = HostConstants::continuousSoundFlag(soundNumber, &on);
    if (flag == 0)
        return false;
    std::lock_guard lock(m_mutex);
    const uint32_t before = m_flags;
    m_flags = on ? (m_flags | flag) : (m_flags & ~flag);
    const std::span<const HostConstants::SoundStep> pattern = HostConstants::continuousSoundPattern(m_flags);
    if (!pattern.empty())
        m_controller.send(boardSoundCommand(pattern, true));
    else if (before != 0)
        m_controller.send({ kBoardStop });
    return true;
}

void SoundExtensionBoard::stopContinuous()
{
    std::lock_guard lock(m_mutex);
    if (m_flags == 0)
        return;
    m_flags = 0;
    m_controller.send({ kBoardStop });
}

uint32_t SoundExtensionBoard::continuousFlags() const
{
    std::lock_guard lock(m_mutex);
    return m_flags;
}

} // namespace Tqn::Host
