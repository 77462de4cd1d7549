// Feeds arbitrary payloads to the host's request handlers, as a peer could: the first two bytes
// choose the service id, the rest is the payload. No device is open and the answers are kept
// in memory; every request must be answered exactly once, a post (the beeps, the Bluetooth list,
// the unmount) never, and none
// may crash.

#include "devicehost/MessageHandler.h"
#include "devicehost/encoder/EncoderLink.h"
#include "ipc/Message.h"
#include "ipc/MessageIds.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>

#include <cstdint>
#include <cstdlib>
#include <memory>

using namespace Tqn;

namespace {

struct Fixture {
    QTemporaryDir dir;
    Enc::EncoderLink link { [](uint16_t, const QByteArray&) { return false; } };
    std::unique_ptr<Tqn::Host::MessageHandler> handler;
    Ipc::HandlerTable table;
    int answers = 0;

    Fixture()
    {
        Tqn::Host::HostPaths paths;
        paths.calibrationFile = dir.filePath(QStringLiteral("c.tqn8Cal"));
        paths.factoryCalibrationFile = dir.filePath(QStringLiteral("f.tqn8Cal"));
        paths.logFile = dir.filePath(QStringLiteral("log"));
        handler = std::make_unique<Tqn::Host::MessageHandler>(link, nullptr, paths);
        handler->setAnswerFn([this](uint16_t, const QByteArray&) {
            ++answers;
            return true;
        });
        handler->registerHandlers(table);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Fixture* host = [] {
        // Settings writes go to a folder of the run, never to the user's own.
        qputenv("XDG_CONFIG_HOME", QDir::tempPath().toUtf8() + "/tqn-fuzz-config");
        return new Fixture;
    }();
    if (size < 2)
        return 0;
    const uint16_t id = uint16_t(data[0] | (data[1] << 8));
    // Settings and calibration files are left alone: their writers are tested elsewhere and a
    // fuzzer would only wear the disk.
    using namespace Ipc;
    switch (id) {
    case wireId(SettingsMsg::SetEuDateFormat):
    case wireId(SettingsMsg::SetFlashScreen):
    case wireId(SettingsMsg::SetScreenFlipped):
    case wireId(SettingsMsg::SetTemperatureUnit):
    case wireId(SettingsMsg::SetVncSupport):
    case wireId(PowerMsg::SetBatteryFull):
    case wireId(PowerMsg::SetBatteryShutdown):
    case wireId(PowerMsg::SetBatteryWarn):
    case wireId(EncoderMsg::WriteCalibration):
    case wireId(EncoderMsg::WriteFactoryCalibration):
        return 0;
    default:
        break;
    }
    const auto it = host->table.find(id);
    if (it == host->table.end())
        return 0;
    const size_t payload = std::min(size - 2, Ipc::kMaxInlinePayload);
    Ipc::Message m = Ipc::Message::inlineMessage(id, data + 2, payload);
    const int before = host->answers;
    it->second(m, m.length);
    const Ipc::MessageEntry* entry = Ipc::findMessage(id);
    const bool post = entry && entry->kind == Ipc::MessageKind::Post;
    if (host->answers != before + (post ? 0 : 1))
        std::abort();
    host->link.setStreaming(false);
    return 0;
}
