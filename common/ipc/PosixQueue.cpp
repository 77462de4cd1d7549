#include "ipc/PosixQueue.h"

#include "ipc/IpcCommon.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <mqueue.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

namespace Tqn::Ipc {

namespace {

std::string slashName(const std::string& name)
{
    return "/" + name;
}

timespec deadlineAfter(std::chrono::milliseconds wait)
{
    timespec ts {};
    ::clock_gettime(CLOCK_REALTIME, &ts);
    const long long ms = wait.count() < 0 ? 0 : wait.count();
    ts.tv_sec += time_t(ms / 1000);
    ts.tv_nsec += long(ms % 1000) * 1000000L;
    if (ts.tv_nsec >= 1000000000L) {
        ts.tv_sec += 1;
        ts.tv_nsec -= 1000000000L;
    }
    return ts;
}

std::string errorText(const std::string& what, const std::string& name, int err)
{
    return what + " " + name + ": " + std::strerror(err);
}

} // namespace

long systemQueueDepthLimit()
{
    std::ifstream in("/proc/sys/fs/mqueue/msg_max");
    long value = 0;
    if (in >> value && value > 0)
        return value;
    return 10;
}

PosixQueue::PosixQueue(int descriptor, long depth, long msgSize)
    : m_descriptor(descriptor)
    , m_depth(depth)
    , m_msgSize(msgSize)
{
}

PosixQueue::~PosixQueue()
{
    ::mq_close(mqd_t(m_descriptor));
}

std::unique_ptr<PosixQueue> PosixQueue::create(
    const std::string& name, long wantedDepth, long msgSize, std::string* error)
{
    const std::string path = slashName(name);
    long depth = wantedDepth < 1 ? 1 : wantedDepth;
    for (int attempt = 0; attempt < 2; ++attempt) {
        mq_attr attr {};
        attr.mq_maxmsg = depth;
        attr.mq_msgsize = msgSize;
        const mqd_t q = ::mq_open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600, &attr);
        if (q != mqd_t(-1)) {
            ::fchmod(int(q), 0600);
            // The system's limit is the same for every queue: saying it once explains them all.
            static std::atomic<bool> toldShortDepth { false };
            if (depth < wantedDepth && !toldShortDepth.exchange(true))
                logLine("queue " + name + " holds " + std::to_string(depth) + " messages instead of "
                    + std::to_string(wantedDepth) + " (limit fs.mqueue.msg_max)");
            return std::unique_ptr<PosixQueue>(new PosixQueue(int(q), depth, msgSize));
        }
        const int err = errno;
        if (err == EINVAL && attempt == 0) {
            const long limit = systemQueueDepthLimit();
            if (limit < depth) {
                depth = limit;
                continue;
            }
        }
        if (error)
            *error = errorText("cannot create queue", name, err);
        return nullptr;
    }
    if (error)
        *error = "cannot create queue " + name;
    return nullptr;
}

std::unique_ptr<PosixQueue> PosixQueue::open(const std::string& name, long msgSize, long maxDepth, std::string* error)
{
    const mqd_t q = ::mq_open(slashName(name).c_str(), O_RDWR | O_CLOEXEC);
    if (q == mqd_t(-1)) {
        if (error)
            *error = errorText("cannot open queue", name, errno);
        return nullptr;
    }
    mq_attr attr {};
    struct stat st { };
    std::string problem;
    if (::mq_getattr(q, &attr) != 0)
        problem = "cannot read its attributes";
    else if (attr.mq_msgsize != msgSize || attr.mq_maxmsg < 1 || attr.mq_maxmsg > maxDepth)
        problem = "unexpected message size or depth";
    else if (::fstat(int(q), &st) != 0 || st.st_uid != ::geteuid() || (st.st_mode & 077) != 0)
        problem = "not owned by this user with mode 0600";
    if (!problem.empty()) {
        ::mq_close(q);
        if (error)
            *error = "refused queue " + name + ": " + problem;
        return nullptr;
    }
    return std::unique_ptr<PosixQueue>(new PosixQueue(int(q), attr.mq_maxmsg, msgSize));
}

bool PosixQueue::remove(const std::string& name)
{
    return ::mq_unlink(slashName(name).c_str()) == 0 || errno == ENOENT;
}

PosixQueue::Result PosixQueue::send(
    const void* data, std::size_t size, unsigned priority, std::chrono::milliseconds wait, int* error)
{
    const timespec deadline = deadlineAfter(wait);
    static const char nothing = 0;
    const char* bytes = size ? static_cast<const char*>(data) : &nothing;
    for (;;) {
        if (::mq_timedsend(mqd_t(m_descriptor), bytes, size, priority, &deadline) == 0)
            return Result::Ok;
        const int err = errno;
        if (err == EINTR)
            continue;
        if (error)
            *error = err;
        return err == ETIMEDOUT ? Result::TimedOut : Result::Failed;
    }
}

PosixQueue::Result PosixQueue::receive(void* buffer, std::size_t capacity, std::size_t& size, unsigned& priority,
    std::chrono::milliseconds wait, int* error)
{
    const timespec deadline = deadlineAfter(wait);
    for (;;) {
        const ssize_t n
            = ::mq_timedreceive(mqd_t(m_descriptor), static_cast<char*>(buffer), capacity, &priority, &deadline);
        if (n >= 0) {
            size = std::size_t(n);
            return Result::Ok;
        }
        const int err = errno;
        if (err == EINTR)
            continue;
        if (error)
            *error = err;
        return err == ETIMEDOUT ? Result::TimedOut : Result::Failed;
    }
}

long PosixQueue::pending() const
{
    mq_attr attr {};
    if (::mq_getattr(mqd_t(m_descriptor), &attr) != 0)
        return -1;
    return attr.mq_curmsgs;
}

} // namespace Tqn::Ipc
