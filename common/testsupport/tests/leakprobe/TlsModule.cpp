// A module with a thread-local block of its own, loaded at run time as Qt's plugins and the
// libraries they bring are, for the leak probe.

#include <cstdlib>

namespace {
thread_local void* held = nullptr;
} // namespace

extern "C" __attribute__((visibility("default"))) void tqnProbeHold()
{
    held = std::malloc(40);
}
