#pragma once
// The device's clock: read by the date-and-time field and dialog, set by the dialog. The
// system one asks timedated over D-Bus and falls back to clock_settime (which needs
// CAP_SYS_TIME); tests and tools hand in a clock of their own.

#include <QtCore/QDateTime>

#include <vector>

namespace Kit {

class SystemClock {
public:
    virtual ~SystemClock() = default;

    // The current local date and time.
    virtual QDateTime now() const = 0;
    // Sets the local date and time; false when the system refuses it (missing privilege, no
    // time service). The clock is then as it was.
    [[nodiscard]] virtual bool setLocalTime(const QDateTime& local) = 0;

    // The operating system's clock, for the whole program.
    static SystemClock& system();
};

// A clock that stands still where it is put and records what it is asked to set.
class FakeSystemClock final : public SystemClock {
public:
    explicit FakeSystemClock(const QDateTime& start = QDateTime())
        : m_current(start)
    {
    }

    QDateTime now() const override { return m_current; }
    bool setLocalTime(const QDateTime& local) override
    {
        m_setCalls.push_back(local);
        if (m_refuse)
            return false;
        m_current = local;
        return true;
    }

    QDateTime m_current;
    // setLocalTime fails, as it does without the privilege.
    bool m_refuse = false;
    std::vector<QDateTime> m_setCalls;
};

} // namespace Kit
