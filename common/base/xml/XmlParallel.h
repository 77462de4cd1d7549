#pragma once

// Reading the entries of a long list on several threads. A document's large lists (the pieces
// of a nesting) hold entries that are read independently of each other, and a read spends
// most of its time waiting for the parsed nodes to arrive from memory: several threads
// together fetch them several times faster than one.
//
// The result is the one of a loop in index order: every entry is read into an object of its
// own, the caller joins them in order, and a failure is the failure of the lowest index that
// failed, rethrown on the calling thread once every thread has ended.

#include <cstddef>
#include <functional>

namespace Tqn {

// Calls read(i) once for every i below count and returns once all calls ended. Lists of
// fewer than minPerThread entries per thread are read on the calling thread alone. When calls
// throw, the exception of the lowest index is rethrown; entries after a failed one may be left
// unread.
void xmlReadEntriesInParallel(size_t count, size_t minPerThread, const std::function<void(size_t)>& read);

// The number of threads xmlReadEntriesInParallel takes for count entries (1: the caller alone).
size_t xmlReadThreadCount(size_t count, size_t minPerThread);

} // namespace Tqn
