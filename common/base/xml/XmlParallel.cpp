#include "base/xml/XmlParallel.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <thread>
#include <vector>

namespace Tqn {

namespace {

// Beyond this many threads the memory they wait on is shared out and the read gets no faster;
// the rest of the machine is left to the program's other work.
constexpr size_t kMaxThreads = 8;

} // namespace

size_t xmlReadThreadCount(size_t count, size_t minPerThread)
{
    const size_t hardware = std::max<size_t>(1, std::thread::hardware_concurrency());
    const size_t bySize = count / std::max<size_t>(1, minPerThread);
    return std::max<size_t>(1, std::min({ hardware, kMaxThreads, bySize }));
}

void xmlReadEntriesInParallel(size_t count, size_t minPerThread, const std::function<void(size_t)>& read)
{
    const size_t threadCount = xmlReadThreadCount(count, minPerThread);
    if (threadCount <= 1) {
        for (size_t i = 0; i < count; ++i) {
            read(i);
        }
        return;
    }
    // Entries are handed out one at a time, so that a thread that met short entries takes on
    // more; a failure stops every thread from starting entries after it, which a loop in
    // order would never have reached.
    std::atomic<size_t> next { 0 };
    std::atomic<size_t> firstFailed { count };
    std::vector<std::exception_ptr> errors(count);
    auto work = [&] {
        for (;;) {
            const size_t i = next.fetch_add(1, std::memory_order_relaxed);
            if (i >= count || i > firstFailed.load(std::memory_order_relaxed)) {
                return;
            }
            try {
                read(i);
            }
            catch (...) {
                errors[i] = std::current_exception();
                size_t seen = firstFailed.load(std::memory_order_relaxed);
                while (i < seen && !firstFailed.compare_exchange_weak(seen, i, std::memory_order_relaxed)) { }
            }
        }
    };
    std::vector<std::thread> threads;
    threads.reserve(threadCount - 1);
    for (size_t t = 1; t < threadCount; ++t) {
        try {
            threads.emplace_back(work);
        }
        catch (...) {
            break; // no thread to be had: the ones running share the entries
        }
    }
    work();
    for (std::thread& t : threads) {
        t.join();
    }
    const size_t failed = firstFailed.load();
    if (failed < count) {
        std::rethrow_exception(errors[failed]);
    }
}

} // namespace Tqn
