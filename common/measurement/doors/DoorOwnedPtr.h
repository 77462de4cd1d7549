#pragma once

// One owned, optional object of a door record with value semantics: a copy of
// the holder is a deep copy of the object, never a second owner of it. An
// object a reader hands out stays the reader's until the read passes it on.

#include <utility>

#include "base/persistence/Owned.h"

namespace TqnSD {

template <class T> class DoorOwnedPtr {
public:
    DoorOwnedPtr() = default;
    // Takes ownership of an object the program made.
    explicit DoorOwnedPtr(T* object)
        : m_object(object)
    {
    }
    // Takes an object handed out by a reader.
    DoorOwnedPtr(Ulv::Owned<T>&& object) noexcept
        : m_object(std::move(object))
    {
    }
    DoorOwnedPtr(const DoorOwnedPtr& other)
        : m_object(other ? copyOf(*other) : nullptr)
    {
    }
    DoorOwnedPtr(DoorOwnedPtr&&) noexcept = default;
    DoorOwnedPtr& operator=(const DoorOwnedPtr& other)
    {
        if (this != &other)
            m_object.reset(other ? copyOf(*other) : nullptr);
        return *this;
    }
    DoorOwnedPtr& operator=(DoorOwnedPtr&&) noexcept = default;
    DoorOwnedPtr& operator=(Ulv::Owned<T>&& object) noexcept
    {
        m_object = std::move(object);
        return *this;
    }
    ~DoorOwnedPtr() = default;

    T* get() const { return m_object.get(); }
    T* operator->() const { return m_object.get(); }
    T& operator*() const { return *m_object; }
    explicit operator bool() const { return static_cast<bool>(m_object); }

    // Takes ownership (null clears).
    void reset(T* object = nullptr) { m_object.reset(object); }
    T* release() { return m_object.release(); }
    // The object, made with its default constructor when there is none.
    T& ensure()
    {
        if (!m_object)
            m_object.reset(new T());
        return *m_object;
    }

private:
    static T* copyOf(const T& object)
    {
        if constexpr (requires { object.clone(); })
            return object.clone();
        else
            return new T(object);
    }

    Ulv::Owned<T> m_object;
};

} // namespace TqnSD
