#include "kit/SystemClock.h"

#include <QtDBus/QDBusConnection>
#include <QtDBus/QDBusMessage>

#include <ctime>

namespace Kit {

namespace {

class OsClock final : public SystemClock {
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }

    bool setLocalTime(const QDateTime& local) override
    {
        if (!local.isValid() || local.toMSecsSinceEpoch() < 0)
            return false;
        const qint64 msecs = local.toMSecsSinceEpoch();
        return viaTimedated(msecs) || viaClockSettime(msecs);
    }

private:
    // timedated checks the caller's right through polkit, so an unprivileged program may set
    // the clock where the device's policy allows it.
    static bool viaTimedated(qint64 msecs)
    {
        QDBusConnection bus = QDBusConnection::systemBus();
        if (!bus.isConnected())
            return false;
        QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.timedate1"),
            QStringLiteral("/org/freedesktop/timedate1"), QStringLiteral("org.freedesktop.timedate1"),
            QStringLiteral("SetTime"));
        call << qlonglong(msecs * 1000) << false << false;
        const QDBusMessage reply = bus.call(call, QDBus::Block, 5000);
        return reply.type() == QDBusMessage::ReplyMessage;
    }

    static bool viaClockSettime(qint64 msecs)
    {
        timespec ts {};
        ts.tv_sec = time_t(msecs / 1000);
        ts.tv_nsec = long(msecs % 1000) * 1000000L;
        return ::clock_settime(CLOCK_REALTIME, &ts) == 0;
    }
};

} // namespace

SystemClock& SystemClock::system()
{
    static OsClock clock;
    return clock;
}

} // namespace Kit
