/*
 * Hands out one Qt event type number per EventKind: registerEventTypes fills a shared table once,
 * and eventType reads it, giving 0 (QEvent::None) for a kind not yet registered.
 */
#include "workshop/core/DisplayConstants.h"

#include <array>
#include <atomic>
#include <mutex>

namespace Host {

namespace {

std::array<std::atomic<int>, kEventKindCount>& eventTypes()
{
    static std::array<std::atomic<int>, kEventKindCount> types {};
    return types;
}

} // namespace

void registerEventTypes()
{
    static std::once_flag once;
    std::call_once(once, [] {
        for (auto& type : eventTypes())
            type = QEvent::registerEventType();
    });
}

QEvent::Type eventType(EventKind kind)
{
    return QEvent::Type(eventTypes()[size_t(kind)].load());
}

} // namespace Host
