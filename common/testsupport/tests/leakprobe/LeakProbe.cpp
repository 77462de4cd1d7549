// A process as a test process is at its leak check: a module loaded at run time holds memory
// through its thread-local block, on the main thread and on a thread that is still running.
// Exits 0 when the check passes; with "leak" it loses 7 bytes as well, which the check must find.
//   tqn_leak_probe <module> [leak]

#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <mutex>
#include <thread>

#include <sanitizer/lsan_interface.h>

namespace {
void* volatile lost = nullptr;
} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: tqn_leak_probe <module> [leak]\n");
        return 2;
    }
    void* module = dlopen(argv[1], RTLD_NOW);
    if (module == nullptr) {
        std::fprintf(stderr, "%s\n", dlerror());
        return 2;
    }
    auto hold = reinterpret_cast<void (*)()>(dlsym(module, "tqnProbeHold"));
    if (hold == nullptr) {
        std::fprintf(stderr, "%s\n", dlerror());
        return 2;
    }
    hold();
    std::mutex mutex;
    std::condition_variable changed;
    bool holding = false;
    bool checked = false;
    std::thread worker([&] {
        hold();
        std::unique_lock lock(mutex);
        holding = true;
        changed.notify_all();
        changed.wait(lock, [&] { return checked; });
    });
    {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return holding; });
    }
    if (argc > 2 && std::strcmp(argv[2], "leak") == 0) {
        lost = std::malloc(7);
        lost = nullptr;
    }
    // The one check of the process, while the worker runs.
    __lsan_do_leak_check();
    {
        std::lock_guard lock(mutex);
        checked = true;
    }
    changed.notify_all();
    worker.join();
    return 0;
}
