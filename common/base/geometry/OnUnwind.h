#pragma once

// Runs an action only when its scope is left by an exception: a contour
// panic half-way through an edit must still leave a consistent contour.

#include <exception>
#include <utility>

namespace Ulv {

template <class F> class OnUnwind {
public:
    explicit OnUnwind(F f)
        : m_f(std::move(f))
    {
    }
    ~OnUnwind()
    {
        if (std::uncaught_exceptions() > m_count)
            m_f();
    }
    OnUnwind(const OnUnwind&) = delete;
    OnUnwind& operator=(const OnUnwind&) = delete;

private:
    F m_f;
    int m_count = std::uncaught_exceptions();
};

} // namespace Ulv
