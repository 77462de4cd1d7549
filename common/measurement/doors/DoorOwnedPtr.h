#pragma once

// One owned, optional object of a door record with value semantics: a copy of
// the holder is a deep copy of the object, never a second owner of it.

#include <memory>
#include <utility>

namespace TqnSD {

template <class T> class DoorOwnedPtr {
public:
    DoorOwnedPtr() = default;
    // Takes ownership; e.g. an object handed out by a reader.
    explicit DoorOwnedPtr(T* object)
        : m_object(object)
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
    ~DoorOwnedPtr() = default;

    T* get() const { return m_object.get(); }
    T* operator->() const { return m_object.get(); }
    T& operator*() const { return *m_object; }
    explicit operator bool() const { return m_object != nullptr; }

    // Takes ownership (null clears).
    void reset(T* object = nullptr) { m_object.reset(object); }
    T* release() { return m_object.release(); }
    // The object, made with its default constructor when there is none.
    T& ensure()
    {
        if (!m_object)
            m_object = std::make_unique<T>();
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

    std::unique_ptr<T> m_object;
};

} // namespace TqnSD
