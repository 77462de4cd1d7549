#pragma once
// Makes a shared sketch part private before it is changed, so that a sketch copied
// earlier never sees the change.

#include <cassert>
#include <memory>

namespace Tqn {

// The object itself when the pointer is its only owner; otherwise the pointer is moved
// to a new copy, which is returned. The pointer must not be empty.
template <class T> T& detach(std::shared_ptr<T>& ptr)
{
    assert(ptr);
    if (ptr.use_count() != 1)
        ptr = std::make_shared<T>(*ptr);
    return *ptr;
}

} // namespace Tqn
