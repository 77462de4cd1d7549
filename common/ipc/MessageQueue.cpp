#include "ipc/MessageQueue.h"

#include "ipc/PayloadCodec.h"
#include "ipc/PosixQueue.h"
#include "ipc/SharedBlock.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace Tqn::Ipc {

namespace {

struct GlobalEndpoint {
    std::mutex mutex;
    std::unique_ptr<MessageQueue::Impl> endpoint;
    std::atomic<MessageQueue::Impl*> pointer { nullptr };
};

GlobalEndpoint& globalEndpoint()
{
    static GlobalEndpoint global;
    return global;
}

std::string describe(const Message& message)
{
    std::string text = std::to_string(message.length) + "-byte message";
    if (message.length >= 2)
        text += " id " + std::to_string(message.id());
    if (message.length >= kHeaderSize && message.blockIndex() != 0)
        text += " block " + std::to_string(message.blockIndex());
    text += " priority " + std::to_string(message.priority);
    return text;
}

} // namespace

// --- MessageQueue (process-wide endpoint) ----------------------------------------------------

MessageQueue::Impl* MessageQueue::instance()
{
    return globalEndpoint().pointer.load();
}

MessageQueue::Impl* MessageQueue::setInstance(std::unique_ptr<Impl> endpoint)
{
    GlobalEndpoint& global = globalEndpoint();
    std::unique_ptr<Impl> old;
    Impl* current = nullptr;
    {
        std::lock_guard lock(global.mutex);
        old = std::move(global.endpoint);
        global.endpoint = std::move(endpoint);
        current = global.endpoint.get();
        global.pointer.store(current);
    }
    old.reset();
    return current;
}

MessageQueue::Impl* MessageQueue::startHost(HandlerTable table, const ChannelOptions& options)
{
    Impl* endpoint = setInstance(Impl::createHost(std::move(table), options));
    endpoint->startReader();
    return endpoint;
}

MessageQueue::Impl* MessageQueue::connectClient(HandlerTable& table, const ChannelOptions& options)
{
    Impl* endpoint = setInstance(Impl::openClient(table, options));
    endpoint->startReader();
    if (endpoint->greet())
        return endpoint;
    setInstance(nullptr);
    throw std::runtime_error(kCannotConnect);
}

void MessageQueue::startReader()
{
    Impl* endpoint = instance();
    if (!endpoint)
        throw std::logic_error("The message channel has no endpoint");
    endpoint->startReader();
}

void MessageQueue::stopReader()
{
    if (Impl* endpoint = instance())
        endpoint->stopReader();
}

void MessageQueue::shutdown()
{
    GlobalEndpoint& global = globalEndpoint();
    std::unique_ptr<Impl> endpoint;
    {
        std::lock_guard lock(global.mutex);
        endpoint = std::move(global.endpoint);
        global.pointer.store(nullptr);
    }
    if (!endpoint)
        return;
    endpoint->stopReader();
    if (endpoint->role() == Role::Host) {
        endpoint->removeQueues();
        SharedBlock::sweep(endpoint->options().prefix);
    }
}

// --- Impl: construction -------------------------------------------------------------------------

MessageQueue::Impl::Impl(Role role, const ChannelOptions& options)
    : m_role(role)
    , m_options(options)
{
}

std::unique_ptr<MessageQueue::Impl> MessageQueue::Impl::createHost(HandlerTable table, const ChannelOptions& options)
{
    if (!isValidPrefix(options.prefix, kMaxNamePrefix))
        throw std::runtime_error("Invalid channel name prefix");
    std::unique_ptr<Impl> impl(new Impl(Role::Host, options));
    const std::string q1 = hostToClientQueueName(options.prefix);
    const std::string q2 = clientToHostQueueName(options.prefix);
    // Whatever a crashed run left behind goes first: stale messages would reach the next client.
    removeQueue(q1);
    removeQueue(q2);
    SharedBlock::sweep(options.prefix);
    std::string error;
    impl->m_send = PosixQueue::create(q1, options.wantedDepth, long(kMaxMessageSize), &error);
    if (impl->m_send)
        impl->m_receive = PosixQueue::create(q2, options.wantedDepth, long(kMaxMessageSize), &error);
    if (!impl->m_send || !impl->m_receive) {
        removeQueue(q1);
        logLine(error);
        throw std::runtime_error(error);
    }
    impl->m_handlers = std::move(table);
    impl->m_state.store(SessionState::Idle);
    return impl;
}

std::unique_ptr<MessageQueue::Impl> MessageQueue::Impl::openClient(HandlerTable& table, const ChannelOptions& options)
{
    if (!isValidPrefix(options.prefix, kMaxNamePrefix)) {
        logLine("invalid channel name prefix");
        throw std::runtime_error(kCannotConnect);
    }
    std::unique_ptr<Impl> impl(new Impl(Role::Client, options));
    std::string error;
    impl->m_send
        = PosixQueue::open(clientToHostQueueName(options.prefix), long(kMaxMessageSize), kWantedQueueDepth, &error);
    if (impl->m_send)
        impl->m_receive
            = PosixQueue::open(hostToClientQueueName(options.prefix), long(kMaxMessageSize), kWantedQueueDepth, &error);
    if (!impl->m_send || !impl->m_receive) {
        logLine(error);
        throw std::runtime_error(kCannotConnect);
    }
    impl->m_handlers = std::move(table);
    table.clear();
    impl->m_state.store(SessionState::Connected);
    return impl;
}

MessageQueue::Impl::~Impl()
{
    stopReader();
    if (m_reader.joinable())
        m_reader.join();
    std::lock_guard lock(m_replyMutex);
    discardReplyLocked();
}

long MessageQueue::Impl::queueDepth() const
{
    return m_send ? m_send->depth() : 0;
}

MessageQueue::Impl::Stats MessageQueue::Impl::stats() const
{
    Stats s;
    s.droppedMessages = m_dropped.load();
    s.failedSends = m_failedSends.load();
    s.handled = m_handled.load();
    s.replies = m_replies.load();
    return s;
}

// --- Impl: sending -----------------------------------------------------------------------------

bool MessageQueue::Impl::sendRaw(
    const void* bytes, std::size_t length, unsigned priority, std::chrono::milliseconds wait)
{
    if (!m_send || length < kHeaderSize || length > kMaxMessageSize) {
        ++m_failedSends;
        return false;
    }
    if (m_send->send(bytes, length, priority, wait) == PosixQueue::Result::Ok)
        return true;
    ++m_failedSends;
    return false;
}

bool MessageQueue::Impl::sendPayload(
    uint16_t id, const QByteArray& payload, unsigned priority, std::chrono::milliseconds wait)
{
    const std::size_t size = std::size_t(payload.size());
    if (size <= kMaxInlinePayload) {
        const Message m = Message::inlineMessage(id, payload.constData(), size);
        return sendRaw(m.data(), m.length, priority, wait);
    }
    if (size > kMaxBlockSize) {
        logLine("payload of " + std::to_string(size) + " bytes for message " + std::to_string(id)
            + " exceeds the block limit");
        ++m_failedSends;
        return false;
    }
    std::unique_ptr<SharedBlock> block;
    // An existing name may be a block the other side has not read yet: skip it, never reuse it.
    for (int attempt = 0; attempt < 64 && !block; ++attempt)
        block = SharedBlock::create(m_options.prefix, nextBlockIndex(m_role), size);
    if (!block) {
        logLine("no shared block available for message " + std::to_string(id));
        ++m_failedSends;
        return false;
    }
    std::memcpy(block->data(), payload.constData(), size);
    const uint16_t index = block->index();
    block.reset(); // the writer's view is closed before the reader may open the block
    const Message m = Message::blockMessage(id, index);
    if (sendRaw(m.data(), m.length, priority, wait))
        return true;
    SharedBlock::remove(m_options.prefix, index);
    return false;
}

bool MessageQueue::Impl::mayReachPeer()
{
    // A host sends nothing while no client is connected: an answer that a handler of the last
    // session finishes late would otherwise greet the next client.
    if (m_role == Role::Host && !isConnected()) {
        ++m_failedSends;
        return false;
    }
    return true;
}

bool MessageQueue::Impl::answer(uint16_t id, const QByteArray& payload)
{
    return mayReachPeer() && sendPayload(id, payload, kAnswerPriority, m_options.sendWait);
}

bool MessageQueue::Impl::post(uint16_t id, const QByteArray& payload)
{
    return mayReachPeer() && sendPayload(id, payload, kRequestPriority, m_options.sendWait);
}

bool MessageQueue::Impl::postEvent(uint16_t id, const QByteArray& payload, unsigned priority)
{
    return mayReachPeer() && sendPayload(id, payload, priority, std::chrono::milliseconds(0));
}

// --- Impl: pending reply -----------------------------------------------------------------------

void MessageQueue::Impl::discardReplyLocked()
{
    if (m_reply) {
        removePeerBlock(*m_reply);
        m_reply.reset();
    }
}

uint64_t MessageQueue::Impl::armReply()
{
    std::lock_guard lock(m_replyMutex);
    discardReplyLocked();
    m_replyArmed = true;
    ++m_replyTicket;
    m_replyCondition.notify_all();
    return m_replyTicket;
}

bool MessageQueue::Impl::fulfil(const Message& message)
{
    std::lock_guard lock(m_replyMutex);
    if (!m_replyArmed || m_reply)
        return false;
    m_reply = message;
    m_fulfilledTicket.store(m_replyTicket, std::memory_order_release);
    ++m_replies;
    m_replyCondition.notify_all();
    return true;
}

std::optional<Message> MessageQueue::Impl::waitReply(uint64_t ticket, std::chrono::steady_clock::time_point deadline)
{
    // A local answer usually comes within tens of microseconds: watching for it briefly spares
    // the waiting thread a sleep and a wake-up, which would cost as much as the round trip.
    const auto spinEnd = std::min(deadline, std::chrono::steady_clock::now() + std::chrono::microseconds(60));
    while (m_fulfilledTicket.load(std::memory_order_acquire) != ticket && std::chrono::steady_clock::now() < spinEnd)
        std::this_thread::yield();
    std::unique_lock lock(m_replyMutex);
    m_replyCondition.wait_until(lock, deadline, [&] { return m_replyTicket != ticket || m_reply.has_value(); });
    if (m_replyTicket != ticket || !m_reply)
        return std::nullopt;
    std::optional<Message> message = std::move(m_reply);
    m_reply.reset();
    m_replyArmed = false;
    return message;
}

Message MessageQueue::Impl::request(uint16_t id, const QByteArray& payload)
{
    if (std::this_thread::get_id() == m_readerId.load())
        throw std::logic_error("A request cannot wait on the channel's own reader thread");
    std::lock_guard requestLock(m_requestMutex);
    if (!isConnected())
        throw std::runtime_error(kNotConnected);
    const uint64_t ticket = armReply();
    if (!sendPayload(id, payload, kRequestPriority, m_options.sendWait))
        throw std::runtime_error(kResponseTimeout);
    std::optional<Message> answer = waitReply(ticket, std::chrono::steady_clock::now() + m_options.replyWait);
    if (!answer)
        throw std::runtime_error(kResponseTimeout);
    if (answer->id() != id) {
        removePeerBlock(*answer);
        throw std::runtime_error(kInvalidResponse);
    }
    return *answer;
}

QByteArray MessageQueue::Impl::requestPayload(uint16_t id, const QByteArray& payload)
{
    const Message answer = request(id, payload);
    const auto received = ReceivedPayload::open(answer, answer.length, m_options.prefix);
    if (!received)
        throw std::runtime_error(kCannotDeserialize);
    return received->toByteArray();
}

// --- Impl: reader ------------------------------------------------------------------------------

void MessageQueue::Impl::startReader()
{
    std::lock_guard lock(m_readerMutex);
    if (m_readerRunning.load())
        throw std::logic_error("The channel's reader thread is already running");
    if (m_reader.joinable())
        m_reader.join();
    m_stopRequested.store(false);
    m_readerRunning.store(true);
    m_reader = std::thread([this] { readerLoop(); });
}

void MessageQueue::Impl::stopReader()
{
    std::lock_guard lock(m_readerMutex);
    if (!m_readerRunning.load() && !m_reader.joinable())
        return;
    m_stopRequested.store(true);
    if (std::this_thread::get_id() == m_readerId.load())
        return; // a handler stopped its own reader: the loop ends by itself, joined later
    if (m_readerRunning.load() && m_receive) {
        // Without waiting: if the queue is full, the reader still sees its flag at the next poll.
        uint8_t stop[2] = {};
        storeU16(stop, kStopId);
        m_receive->send(stop, sizeof stop, kStopPriority, std::chrono::milliseconds(0));
    }
    if (m_reader.joinable())
        m_reader.join();
}

void MessageQueue::Impl::readerLoop()
{
    m_readerRunning.store(true);
    m_readerId.store(std::this_thread::get_id());
    Message message;
    while (!m_stopRequested.load()) {
        std::size_t length = 0;
        unsigned priority = 0;
        message.bytes.fill(0);
        int err = 0;
        const PosixQueue::Result r = m_receive->receive(
            message.bytes.data(), message.bytes.size(), length, priority, m_options.pollInterval, &err);
        if (r == PosixQueue::Result::TimedOut)
            continue;
        if (r == PosixQueue::Result::Failed) {
            logLine(std::string("receiving failed: ") + std::strerror(err));
            if (err == EBADF)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            continue;
        }
        message.length = length;
        message.priority = priority;
        dispatch(message);
    }
    m_readerId.store(std::thread::id());
    m_readerRunning.store(false);
}

void MessageQueue::Impl::removePeerBlock(const Message& message)
{
    const uint16_t index = message.blockIndex();
    // Only the peer's own range: a peer must never be able to make us delete our blocks.
    if (index != 0 && isPeerBlock(m_role, index))
        SharedBlock::remove(m_options.prefix, index);
}

void MessageQueue::Impl::drop(const Message& message, const char* why)
{
    ++m_dropped;
    logLine("dropped " + describe(message) + ": " + why);
    removePeerBlock(message);
}

void MessageQueue::Impl::dispatch(const Message& message)
{
    if (message.length < kHeaderSize) {
        if (message.length == 2 && message.id() == kStopId && m_stopRequested.load())
            return; // our own stop message
        drop(message, "shorter than its header");
        return;
    }
    const uint16_t block = message.blockIndex();
    if (block != 0) {
        if (!isPeerBlock(m_role, block)) {
            drop(message, "names a block outside the peer's range");
            return;
        }
        if (message.length != kHeaderSize) {
            drop(message, "carries a block and inline bytes");
            return;
        }
    }
    if (message.id() == kStopId) {
        drop(message, "has id 0");
        return;
    }
    const SessionState state = m_state.load();
    if (state == SessionState::Connected) {
        if (message.priority == kAnswerPriority) {
            if (m_greeting.load() && !isHandshakeReply(message))
                drop(message, "is a stale answer that arrived before the greeting's");
            else if (!fulfil(message))
                drop(message, "is an answer no request waits for");
            return;
        }
        const auto it = m_handlers.find(message.id());
        if (it == m_handlers.end() || !it->second) {
            drop(message, "has no handler");
            return;
        }
        try {
            it->second(message, message.length);
        }
        catch (const std::exception& e) {
            logLine("handler of message " + std::to_string(message.id()) + " failed: " + e.what());
        }
        catch (...) {
            logLine("handler of message " + std::to_string(message.id()) + " failed");
        }
        ++m_handled;
        removePeerBlock(message); // whatever the handler did not read
        return;
    }
    if (state == SessionState::AwaitingGreeting) {
        // Only the greeting opens a session: a request of a killed client that this thread took
        // from the queue just before the session began must not take the greeting's place.
        if (message.priority == kAnswerPriority || !isGreeting(message) || !fulfil(message))
            drop(message, "arrived while waiting for the greeting");
        return;
    }
    drop(message, "arrived while no client is connected");
}

// --- Impl: greeting and sessions ---------------------------------------------------------------

bool MessageQueue::Impl::greet()
{
    // Whatever waits in the queue now was meant for an earlier client.
    drainQueue(m_receive.get(), false);
    m_greeting.store(true);
    const bool ok = greetOnce();
    m_greeting.store(false);
    return ok;
}

bool MessageQueue::Impl::greetOnce()
{
    const uint64_t ticket = armReply();
    uint8_t value[4];
    storeU32(value, uint32_t(kClientGreeting));
    const Message greeting = Message::inlineMessage(kGreetingId, value, sizeof value);
    if (!sendRaw(greeting.data(), greeting.length, kRequestPriority, m_options.clientGreetingWait))
        return false;
    std::optional<Message> reply = waitReply(ticket, std::chrono::steady_clock::now() + m_options.clientGreetingWait);
    return reply && isHandshakeReply(*reply);
}

void MessageQueue::Impl::beginSession()
{
    m_state.store(SessionState::Idle);
    drainQueues();
    SharedBlock::sweep(m_options.prefix);
    m_sessionTicket = armReply();
    m_state.store(SessionState::AwaitingGreeting);
}

bool MessageQueue::Impl::acceptClient()
{
    return acceptClient(m_options.hostGreetingWait);
}

bool MessageQueue::Impl::acceptClient(std::chrono::milliseconds wait)
{
    std::optional<Message> greeting = waitReply(m_sessionTicket, std::chrono::steady_clock::now() + wait);
    if (greeting && isGreeting(*greeting)) {
        // Connected before answering: the client's first request may follow the answer at once.
        m_state.store(SessionState::Connected);
        uint8_t value[4];
        storeU32(value, uint32_t(kHostAnswer));
        const Message reply = Message::inlineMessage(kGreetingId, value, sizeof value);
        if (sendRaw(reply.data(), reply.length, kAnswerPriority, m_options.sendWait))
            return true;
    }
    else if (greeting) {
        removePeerBlock(*greeting);
        logLine("refused a client whose first message was not the greeting");
    }
    m_state.store(SessionState::Idle);
    return false;
}

void MessageQueue::Impl::endSession()
{
    m_state.store(SessionState::Idle);
    {
        std::lock_guard lock(m_replyMutex);
        discardReplyLocked();
        m_replyArmed = false;
        ++m_replyTicket;
        m_replyCondition.notify_all();
    }
    drainQueues();
    if (m_role == Role::Host)
        SharedBlock::sweep(m_options.prefix);
}

void MessageQueue::Impl::drainQueue(PosixQueue* queue, bool ownMessages)
{
    if (!queue)
        return;
    Message m;
    for (int guard = 0; guard < 4096; ++guard) {
        std::size_t length = 0;
        unsigned priority = 0;
        if (queue->receive(m.bytes.data(), m.bytes.size(), length, priority, std::chrono::milliseconds(0))
            != PosixQueue::Result::Ok)
            return;
        m.length = length;
        const uint16_t index = m.blockIndex();
        if (index != 0 && (ownMessages ? isOwnBlock(m_role, index) : isPeerBlock(m_role, index)))
            SharedBlock::remove(m_options.prefix, index);
    }
}

void MessageQueue::Impl::drainQueues()
{
    drainQueue(m_send.get(), true);
    drainQueue(m_receive.get(), false);
}

void MessageQueue::Impl::removeQueues()
{
    removeQueue(hostToClientQueueName(m_options.prefix));
    removeQueue(clientToHostQueueName(m_options.prefix));
}

// --- Free operations ---------------------------------------------------------------------------

bool sendIpcMessage(uint16_t id)
{
    MessageQueue::Impl* endpoint = MessageQueue::instance();
    if (!endpoint || !endpoint->isConnected())
        return false;
    const Message m = Message::inlineMessage(id);
    return endpoint->sendRaw(m.data(), m.length, kRequestPriority, endpoint->options().sendWait);
}

bool sendByteMessage(uint16_t id, unsigned priority, uint8_t byte)
{
    MessageQueue::Impl* endpoint = MessageQueue::instance();
    if (!endpoint || !endpoint->isConnected())
        return false;
    const Message m = Message::inlineMessage(id, &byte, 1);
    return endpoint->sendRaw(m.data(), m.length, priority, endpoint->options().sendWait);
}

QByteArray requestPayload(uint16_t id, const QByteArray& payload)
{
    MessageQueue::Impl* endpoint = MessageQueue::instance();
    if (!endpoint)
        throw std::runtime_error(kNotConnected);
    return endpoint->requestPayload(id, payload);
}

bool removeQueue(const std::string& name)
{
    return PosixQueue::remove(name);
}

} // namespace Tqn::Ipc
