#pragma once
// The state of a long run on a worker thread, shared by the worker and whoever shows it (a
// wait dialog, the caller waiting for the outcome). It leaves Running once: the first outcome
// settled stays, so a cancel that comes after the end, or an end after a cancel, changes
// nothing.

#include <atomic>
#include <cstdint>

namespace Tqn {

enum class RunState : int32_t { Running = 0, Finished = 1, Failed = 2, Cancelled = 3 };

// Running -> outcome; false, and the state unchanged, when it had left Running already.
inline bool settleRun(std::atomic<RunState>& state, RunState outcome)
{
    RunState expected = RunState::Running;
    return state.compare_exchange_strong(expected, outcome);
}

} // namespace Tqn
