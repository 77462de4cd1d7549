#pragma once
// Makes a shared part private before it is changed, so that a copy made earlier (a sketch,
// a document snapshot in an undo history) never sees the change. detach works on a bare
// shared pointer; CopyOnWrite holds one and only hands out write access through write(),
// so that reading never copies and no writer can forget to detach.

#include <cassert>
#include <memory>
#include <utility>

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

// How CopyOnWrite makes its private object: a copy of the shared one, or a new default
// object in place of none.
struct SharedPtrClone {
    template <class T> static std::shared_ptr<T> clone(const std::shared_ptr<T>& ptr)
    {
        return ptr ? std::make_shared<T>(*ptr) : std::make_shared<T>();
    }
};

template <class T, class Clone = SharedPtrClone> class CopyOnWrite {
public:
    // A new default object.
    CopyOnWrite()
        : m_ptr(std::make_shared<T>())
    {
    }
    // Shares the object (null is allowed: the first write makes a default one).
    explicit CopyOnWrite(std::shared_ptr<T> ptr)
        : m_ptr(std::move(ptr))
    {
    }
    explicit CopyOnWrite(T value)
        : m_ptr(std::make_shared<T>(std::move(value)))
    {
    }

    const T& operator*() const { return *m_ptr; }
    const T* operator->() const { return m_ptr.get(); }
    const T* get() const { return m_ptr.get(); }
    // The shared pointer itself, for holders that share it further.
    const std::shared_ptr<T>& shared() const { return m_ptr; }
    explicit operator bool() const { return m_ptr != nullptr; }

    // The private object: a null or shared pointer is first replaced by a clone.
    T& write()
    {
        if (!m_ptr || m_ptr.use_count() != 1)
            m_ptr = Clone::clone(std::as_const(m_ptr));
        return *m_ptr;
    }
    // Replaces the object held.
    void reset(std::shared_ptr<T> ptr) { m_ptr = std::move(ptr); }

    bool isShared() const { return m_ptr && m_ptr.use_count() != 1; }
    // Whether both hold the same object (not equal contents).
    bool sameObject(const CopyOnWrite& other) const { return m_ptr == other.m_ptr; }

private:
    std::shared_ptr<T> m_ptr;
};

} // namespace Tqn
