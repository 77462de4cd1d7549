#pragma once
// A named kernel message queue (mq_open). The kernel keeps it consistent whatever happens to the
// processes that use it: a peer killed in the middle of a send or receive holds no lock that
// could wedge the survivor, which a queue built on a process-shared mutex cannot promise.

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>

namespace Tqn::Ipc {

class PosixQueue {
public:
    enum class Result { Ok, TimedOut, Failed };

    // Creates the queue exclusively, mode 0600, message size msgSize. The depth is wantedDepth
    // when the system allows it, else the largest it allows (fs.mqueue.msg_max, often 10).
    static std::unique_ptr<PosixQueue> create(
        const std::string& name, long wantedDepth, long msgSize, std::string* error);
    // Opens an existing queue for reading and writing. Refused when its message size is not
    // msgSize, its depth above maxDepth, or it is not this user's own with mode 0600.
    static std::unique_ptr<PosixQueue> open(const std::string& name, long msgSize, long maxDepth, std::string* error);
    // Removes a queue by name; a missing queue is no error. False on any other failure.
    static bool remove(const std::string& name);

    ~PosixQueue();
    PosixQueue(const PosixQueue&) = delete;
    PosixQueue& operator=(const PosixQueue&) = delete;

    // Both wait at most `wait` (zero: do not wait at all). On failure `error` gets errno. Several
    // threads may use one queue at once.
    Result send(
        const void* data, std::size_t size, unsigned priority, std::chrono::milliseconds wait, int* error = nullptr);
    Result receive(void* buffer, std::size_t capacity, std::size_t& size, unsigned& priority,
        std::chrono::milliseconds wait, int* error = nullptr);

    long depth() const { return m_depth; }
    long messageSize() const { return m_msgSize; }
    long pending() const;

private:
    PosixQueue(int descriptor, long depth, long msgSize);

    int m_descriptor;
    long m_depth;
    long m_msgSize;
};

// The largest queue depth this system grants an unprivileged process.
long systemQueueDepthLimit();

} // namespace Tqn::Ipc
