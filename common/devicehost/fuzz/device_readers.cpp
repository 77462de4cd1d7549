// The readers of what the kernel reports about devices (mountinfo, the input devices) and of a
// share profile and a Bluetooth entry from a client: arbitrary bytes, never a crash, and a
// profile that passes the checks never lets a mount option, a line or a folder outside the
// mount point through.

#include "devicehost/config/AppNetProfile.h"
#include "devicehost/network/ShareProfile.h"
#include "devicehost/notifier/BluetoothList.h"
#include "devicehost/notifier/DeviceWatcher.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    for (const Tqn::Host::MountEntry& e : Tqn::Host::parseMountInfo(bytes)) {
        if (!e.mountPoint.startsWith(QLatin1Char('/')))
            std::abort();
    }
    (void)Tqn::Host::inputDevicesHaveMouse(bytes);
    (void)Tqn::Host::parseBluetoothEntry(QString::fromUtf8(bytes));

    const std::unique_ptr<TqnSD::AppNetProfile> profile = TqnSD::AppNetProfile::loadFromBytes(bytes);
    if (const auto* cifs = dynamic_cast<const TqnSD::AppNetProfileCifs*>(profile.get())) {
        Tqn::Host::ShareTarget t;
        if (Tqn::Host::checkShareProfile(*cifs, &t) == Tqn::Host::ProfileProblem::None) {
            if (t.login.contains(QLatin1Char(',')) || t.password.contains(QLatin1Char(','))
                || t.login.contains(QLatin1Char('\n')) || t.password.contains(QLatin1Char('\n'))
                || Tqn::Host::folderBelow(QStringLiteral("/m"), t.subDir).isEmpty())
                std::abort();
        }
    }
    return 0;
}
