#pragma once
// Lets the event loop run until a condition holds, within a bounded wait.

#include "testsupport/TestSupport.h"

#include <QtCore/QCoreApplication>

#include <chrono>
#include <functional>

namespace ManagerTest {

inline bool pump(const std::function<bool()>& condition, std::chrono::milliseconds wait = std::chrono::seconds(20))
{
    return TqnTest::waitUntil(
        [&] {
            QCoreApplication::processEvents();
            return condition();
        },
        wait);
}

} // namespace ManagerTest
