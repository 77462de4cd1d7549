#pragma once
// One endpoint of the message channel between the device host and its client programs.
//
// Two queues, "DravikMsgQ1" (host to client) and "DravikMsgQ2" (client to host), carry
// messages of at most 56 bytes; larger payloads travel in shared blocks. Each endpoint has one
// reader thread that takes its incoming messages: answers (priority 1) fulfil the single pending
// reply, everything else runs the handler registered for the message id.
//
// A peer is outside input and may die at any moment: every message is checked before use, every
// send and wait is bounded, and blocks of dropped messages are removed.

#include "ipc/IpcCommon.h"
#include "ipc/Message.h"
#include "ipc/forward.h"

#include <QtCore/QByteArray>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>

namespace Tqn::Ipc {

// A handler gets the received message and its received length. It runs on the reader thread and
// must read a block payload before it returns: the block is removed afterwards.
using Handler = std::function<void(const Message& message, std::size_t length)>;
using HandlerTable = std::unordered_map<uint16_t, Handler>;

class MessageQueue {
public:
    class Impl;

    // The process-wide endpoint, null when there is none.
    static Impl* instance();
    // Makes an endpoint the process-wide one (replacing and destroying any earlier one).
    static Impl* setInstance(std::unique_ptr<Impl> endpoint);

    // Host start: removes queues and blocks left by an earlier run, creates the queues, makes the
    // endpoint process-wide and starts its reader. Throws std::runtime_error when the queues
    // cannot be created.
    static Impl* startHost(HandlerTable table, const ChannelOptions& options = ChannelOptions::fromEnvironment());

    // Client start: opens the host's queues, takes over the table (leaving it empty), becomes
    // process-wide, starts the reader and greets the host. Without an answer in time, nothing is
    // left behind and std::runtime_error("Cannot connect to server") is thrown.
    static Impl* connectClient(HandlerTable& table, const ChannelOptions& options = ChannelOptions::fromEnvironment());

    // Starts the reader of the process-wide endpoint; std::logic_error when none exists or a
    // reader already runs.
    static void startReader();
    // Stops the reader of the process-wide endpoint, if one runs.
    static void stopReader();
    // Stops the reader, destroys the process-wide endpoint and, on the host, removes both queues
    // and every block of the prefix.
    static void shutdown();
};

class MessageQueue::Impl {
public:
    struct Stats {
        uint64_t droppedMessages = 0; // incoming messages refused or without a taker
        uint64_t failedSends = 0; // sends that timed out or failed
        uint64_t handled = 0; // messages given to a handler
        uint64_t replies = 0; // messages that fulfilled the pending reply
    };

    // Host endpoint: removes stale queues and blocks of the prefix, then creates both queues.
    // Idle (no client). Throws std::runtime_error on failure.
    static std::unique_ptr<Impl> createHost(HandlerTable table, const ChannelOptions& options);
    // Client endpoint: opens both queues (refusing queues of another user, size or mode), connected,
    // takes over the table. Throws std::runtime_error("Cannot connect to server") on failure.
    static std::unique_ptr<Impl> openClient(HandlerTable& table, const ChannelOptions& options);

    // Stops the reader and closes the queue handles; the named queues stay.
    ~Impl();
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    Role role() const { return m_role; }
    const ChannelOptions& options() const { return m_options; }
    long queueDepth() const;
    [[nodiscard]] SessionState state() const { return m_state.load(); }
    void setState(SessionState state) { m_state.store(state); }
    bool isConnected() const { return state() == SessionState::Connected; }
    Stats stats() const;

    // The handler table; change it only while no reader runs.
    HandlerTable& handlers() { return m_handlers; }

    // --- Sending ----------------------------------------------------------------------------
    // Puts 4 to 56 raw bytes on the send queue; waits at most `wait` while the queue is full.
    bool sendRaw(const void* bytes, std::size_t length, unsigned priority, std::chrono::milliseconds wait);
    // Sends a message with this payload, inline when 4 + size <= 56, else through a new block of
    // exactly the payload's size. A block whose message could not be sent is removed.
    bool sendPayload(uint16_t id, const QByteArray& payload, unsigned priority, std::chrono::milliseconds wait);
    // answer, post and postEvent of a host send nothing (false) while no client is connected.
    // An answer to a request: same id, priority 1, bounded wait.
    bool answer(uint16_t id, const QByteArray& payload = {});
    // A message that expects no answer (priority 0): waits the bounded send time.
    bool post(uint16_t id, const QByteArray& payload = {});
    // An event of the host: never waits; dropped (and counted) when the client's queue is full.
    bool postEvent(uint16_t id, const QByteArray& payload = {}, unsigned priority = kRequestPriority);

    // --- The single pending reply -----------------------------------------------------------
    // Arms a fresh reply, replacing the previous one (whose unread block is removed). The ticket
    // names this reply in waitReply.
    uint64_t armReply();
    // Waits until the armed reply is fulfilled or the deadline passes; empty when it did not come
    // or the reply was replaced meanwhile.
    std::optional<Message> waitReply(uint64_t ticket, std::chrono::steady_clock::time_point deadline);

    // One request: "Not connected" when not connected, "Response timeout" when the answer does
    // not come within the reply wait (or the request cannot be queued in time), "Invalid
    // response" when the answer carries another id. All std::runtime_error. One request at a
    // time: concurrent callers are served one after the other.
    Message request(uint16_t id, const QByteArray& payload = {});
    // The same, returning the answer's payload (inline or from its block); "Cannot deserialize
    // result message parameter." when the block cannot be read.
    QByteArray requestPayload(uint16_t id, const QByteArray& payload = {});

    // --- Reader ------------------------------------------------------------------------------
    // Starts the reader thread; std::logic_error when one runs.
    void startReader();
    // Sets the stop flag, posts the stop message (id 0, priority 9999) to the own receive queue
    // and joins the thread. Only this process's own stop ends the reader: an id 0 from the peer
    // is dropped.
    void stopReader();
    bool readerRunning() const { return m_readerRunning.load(); }
    // The reader's loop (public for callers that run it on a thread of their own).
    void readerLoop();

    // --- Client greeting --------------------------------------------------------------------
    // Sends the greeting and waits for the host's answer (client greeting wait).
    bool greet();

    // --- Host sessions ----------------------------------------------------------------------
    // Before launching a client: drains both queues, removes leftover blocks, arms the reply for
    // the greeting and enters AwaitingGreeting.
    void beginSession();
    // Waits for the launched client's greeting (host greeting wait, or `wait`); when it is right,
    // answers it at priority 1 and is connected. Otherwise idle and false.
    bool acceptClient();
    bool acceptClient(std::chrono::milliseconds wait);
    // The client ended or is stopped: idle, queues drained, leftover blocks removed.
    void endSession();
    // Empties both queues, removing the blocks their messages name.
    void drainQueues();
    // Host: removes both named queues (they stay until then).
    void removeQueues();

private:
    Impl(Role role, const ChannelOptions& options);

    void dispatch(const Message& message);
    bool mayReachPeer();
    bool greetOnce();
    void drainQueue(PosixQueue* queue, bool ownMessages);
    void drop(const Message& message, const char* why);
    void removePeerBlock(const Message& message);
    bool fulfil(const Message& message);
    void discardReplyLocked();

    Role m_role;
    ChannelOptions m_options;
    std::unique_ptr<PosixQueue> m_send;
    std::unique_ptr<PosixQueue> m_receive;
    HandlerTable m_handlers;
    std::atomic<SessionState> m_state { SessionState::Idle };

    std::thread m_reader;
    std::atomic<std::thread::id> m_readerId {};
    std::atomic<bool> m_readerRunning { false };
    std::atomic<bool> m_stopRequested { false };
    std::atomic<bool> m_greeting { false };
    std::mutex m_readerMutex;

    std::mutex m_requestMutex; // one request in flight

    std::mutex m_replyMutex;
    std::condition_variable m_replyCondition;
    uint64_t m_replyTicket = 0;
    bool m_replyArmed = false;
    std::optional<Message> m_reply;
    std::atomic<uint64_t> m_fulfilledTicket { 0 };
    uint64_t m_sessionTicket = 0;

    std::atomic<uint64_t> m_dropped { 0 };
    std::atomic<uint64_t> m_failedSends { 0 };
    std::atomic<uint64_t> m_handled { 0 };
    std::atomic<uint64_t> m_replies { 0 };
};

// The free operations on the process-wide endpoint.
// A 4-byte message (id, block index 0) at priority 0; false, and nothing sent, when not connected.
bool sendIpcMessage(uint16_t id);
// A 5-byte message carrying one byte, at the given priority; false when not connected.
bool sendByteMessage(uint16_t id, unsigned priority, uint8_t byte);
// A request on the process-wide endpoint ("Not connected" when there is none); see Impl::requestPayload.
QByteArray requestPayload(uint16_t id, const QByteArray& payload = {});
// Removes a queue by name (without the leading '/'); a missing queue is no error.
bool removeQueue(const std::string& name);

// The failure texts of the channel.
inline constexpr const char* kNotConnected = "Not connected";
inline constexpr const char* kResponseTimeout = "Response timeout";
inline constexpr const char* kInvalidResponse = "Invalid response";
inline constexpr const char* kCannotDeserialize = "Cannot deserialize result message parameter.";
inline constexpr const char* kCannotConnect = "Cannot connect to server";

} // namespace Tqn::Ipc
