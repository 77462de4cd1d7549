// The registry of the channel's message ids: every number once, each service in its hundred.

#include "ipc/MessageIds.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {
namespace message_ids_test {

using namespace Tqn::Ipc;

constexpr bool registryRepeatsANumber()
{
    for (const MessageEntry& a : kMessageRegistry) {
        int seen = 0;
        for (const MessageEntry& b : kMessageRegistry)
            seen += a.id == b.id ? 1 : 0;
        if (seen != 1)
            return true;
    }
    return false;
}
static_assert(!registryRepeatsANumber(), "a number of the channel serves two messages");
static_assert(findMessage(wireId(EncoderMsg::PointEvent))->kind == MessageKind::Event);

TEST(MessageIds, NoNumberServesTwoMessages)
{
    // No message of the protocol shares its number with another, not even one of the other
    // direction: a handler table keyed by number could not tell them apart.
    std::map<uint16_t, std::vector<std::string>> byNumber;
    for (const MessageEntry& entry : kMessageRegistry)
        byNumber[entry.id].emplace_back(entry.name);
    for (const auto& [id, names] : byNumber) {
        std::string all;
        for (const std::string& name : names)
            all += name + " ";
        EXPECT_EQ(names.size(), 1u) << id << " is registered by " << all;
    }
}

TEST(MessageIds, EveryNameOnce)
{
    std::set<std::string_view> names;
    for (const MessageEntry& entry : kMessageRegistry)
        EXPECT_TRUE(names.insert(entry.name).second) << entry.name << " is listed twice";
}

struct ServiceRow {
    const char* name;
    MessageService service;
    std::string_view prefix; // of the entries' names: the enum's
    int hundred; // the ids' hundreds
};

class ServiceHundreds : public testing::TestWithParam<ServiceRow> { };

// A number typed into the wrong enum lands outside its service's hundred.
TEST_P(ServiceHundreds, IdsOfAServiceKeepToItsHundredAndItsEnum)
{
    const ServiceRow& row = GetParam();
    int count = 0;
    for (const MessageEntry& entry : kMessageRegistry) {
        if (entry.service != row.service)
            continue;
        ++count;
        EXPECT_EQ(entry.id / 100, row.hundred) << entry.name << " = " << entry.id;
        EXPECT_EQ(entry.name.substr(0, row.prefix.size()), row.prefix) << entry.name;
        EXPECT_EQ(findMessage(entry.id), &entry) << entry.name;
    }
    EXPECT_GT(count, 0) << "no entry of the service";
}

INSTANTIATE_TEST_SUITE_P(MessageIds, ServiceHundreds,
    testing::Values(ServiceRow { "Channel", MessageService::Channel, "ChannelMsg::", 0 },
        ServiceRow { "ProgramList", MessageService::ProgramList, "ProgramListMsg::", 1 },
        ServiceRow { "Bluetooth", MessageService::Bluetooth, "BluetoothMsg::", 2 },
        ServiceRow { "ShareMount", MessageService::ShareMount, "ShareMountMsg::", 3 },
        ServiceRow { "Notifier", MessageService::Notifier, "NotifierMsg::", 5 },
        ServiceRow { "Encoder", MessageService::Encoder, "EncoderMsg::", 6 },
        ServiceRow { "HandOver", MessageService::HandOver, "HandOverMsg::", 7 },
        ServiceRow { "NetProfiles", MessageService::NetProfiles, "NetProfilesMsg::", 8 },
        ServiceRow { "Power", MessageService::Power, "PowerMsg::", 9 },
        ServiceRow { "RemoteControl", MessageService::RemoteControl, "RemoteControlMsg::", 10 },
        ServiceRow { "Settings", MessageService::Settings, "SettingsMsg::", 11 },
        ServiceRow { "Temperature", MessageService::Temperature, "TemperatureMsg::", 12 },
        ServiceRow { "Version", MessageService::Version, "VersionMsg::", 13 },
        ServiceRow { "User", MessageService::User, "UserMsg::", 14 },
        ServiceRow { "Sound", MessageService::Sound, "SoundMsg::", 15 }),
    [](const testing::TestParamInfo<ServiceRow>& row) { return std::string(row.param.name); });

TEST(MessageIds, EventsAreNamedAsEvents)
{
    // Only events end in "Event" (the hand-over's are named by what they ask of the client).
    for (const MessageEntry& entry : kMessageRegistry) {
        const bool named = entry.name.ends_with("Event");
        if (named) {
            EXPECT_EQ(entry.kind, MessageKind::Event) << entry.name;
        }
        else if (entry.service != MessageService::HandOver) {
            EXPECT_NE(entry.kind, MessageKind::Event) << entry.name;
        }
    }
}

TEST(MessageIds, UnknownNumbersHaveNoEntry)
{
    for (uint16_t id : { 2, 107, 1107, 1108, 1115, 1116, 1600, 0xFFFF })
        EXPECT_EQ(findMessage(id), nullptr) << id;
}

} // namespace message_ids_test
} // namespace
