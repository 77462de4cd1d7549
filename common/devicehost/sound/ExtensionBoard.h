#pragma once
// The extension board of the arm plays the device's sounds. A command is a few bytes on its
// serial line; the board answers each with one status byte, below 64 for success.
//
// The port is an interface so that the host runs without a board (nothing is sent), tests record
// what would go out, and a real board is driven over termios. Commands are written by one worker
// thread, so a slow or silent board never holds up the channel's reader.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "devicehost/HostConstants.h"

namespace Tqn::Host {

inline constexpr uint8_t kBoardOneShot = 25;
inline constexpr uint8_t kBoardContinuous = 25 + 64;
inline constexpr uint8_t kBoardStop = 33;
inline constexpr uint8_t kBoardFailureStatus = 64; // status bytes from here on are failures
inline constexpr std::size_t kBoardMaxSteps = 4;

// The command of a pattern of up to four steps: first byte one-shot or continuous, then the step
// flags (step k: its first flag in bit 2k, its second in bit 2k + 1), then the 4-bit step lengths,
// two per byte, the even step in the low half. Steps beyond four are not sent.
std::vector<uint8_t> boardSoundCommand(std::span<const HostConstants::SoundStep> steps, bool continuous);

// The status byte of a board answer: nullopt when there is none in the bytes read.
struct BoardAnswer {
    bool success = false;
    uint8_t status = 0;
};
std::optional<BoardAnswer> readBoardAnswer(std::span<const uint8_t> bytes);

// Where board commands go.
class BoardPort {
public:
    virtual ~BoardPort() = default;
    // Writes one command and returns the board's status byte, or nullopt when the write failed or
    // no answer came within the wait.
    virtual std::optional<uint8_t> transact(std::span<const uint8_t> command, std::chrono::milliseconds wait) = 0;
};

// Accepts everything and sends nothing: a host without a board.
class NullBoardPort final : public BoardPort {
public:
    std::optional<uint8_t> transact(std::span<const uint8_t>, std::chrono::milliseconds) override { return 0; }
};

// Keeps every command, answers with a status byte the test chooses.
class RecordingBoardPort final : public BoardPort {
public:
    std::optional<uint8_t> transact(std::span<const uint8_t> command, std::chrono::milliseconds wait) override;
    std::vector<std::vector<uint8_t>> commands() const;
    void clear();
    void setStatus(uint8_t status);
    // Waits until at least n commands were written.
    bool waitForCommands(std::size_t n, std::chrono::milliseconds wait) const;

private:
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    std::vector<std::vector<uint8_t>> m_commands;
    uint8_t m_status = 0;
};

// The board on a serial device (raw, 8N1, no flow control); the device is opened per command
// batch and kept open while it works.
class SerialBoardPort final : public BoardPort {
public:
    explicit SerialBoardPort(std::string devicePath);
    ~SerialBoardPort() override;
    SerialBoardPort(const SerialBoardPort&) = delete;
    SerialBoardPort& operator=(const SerialBoardPort&) = delete;
    std::optional<uint8_t> transact(std::span<const uint8_t> command, std::chrono::milliseconds wait) override;

private:
    bool ensureOpen();
    void closePort();
    std::string m_path;
    int m_fd = -1;
};

// Sends board commands on a worker thread, in the order they were queued. A failed command is
// logged with its status byte and counted; the next one is sent all the same.
class ExtensionBoardController {
public:
    struct Stats {
        uint64_t sent = 0;
        uint64_t failed = 0; // no answer, or a status of 64 and up
    };
    explicit ExtensionBoardController(
        std::unique_ptr<BoardPort> port, std::chrono::milliseconds answerWait = std::chrono::milliseconds(500));
    ~ExtensionBoardController();
    ExtensionBoardController(const ExtensionBoardController&) = delete;
    ExtensionBoardController& operator=(const ExtensionBoardController&) = delete;

    void send(std::vector<uint8_t> command);
    // Waits until everything queued so far was sent (or the wait passed); true when idle.
    bool flush(std::chrono::milliseconds wait);
    Stats stats() const;

private:
    void run();

    std::unique_ptr<BoardPort> m_port;
    std::chrono::milliseconds m_answerWait;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::deque<std::vector<uint8_t>> m_queue;
    bool m_busy = false;
    bool m_stop = false;
    Stats m_stats;
    std::thread m_worker;
};

// The device's sounds on the board: sound numbers 0 to 4 and 13 play once; 5 to 12 switch the
// four continuous sounds on and off, after which the highest-ranking sound still on plays, or the
// board is stopped when the last one went off. Thread-safe.
class SoundExtensionBoard {
public:
    explicit SoundExtensionBoard(ExtensionBoardController& controller);

    // False for a number that is no sound.
    bool play(int32_t soundNumber);
    // Every continuous sound off, and the board stopped when one was on: a client that ends must
    // not leave the device beeping.
    void stopContinuous();
    uint32_t continuousFlags() const;

private:
    ExtensionBoardController& m_controller;
    mutable std::mutex m_mutex;
    uint32_t m_flags = 0;
};

} // namespace Tqn::Host
