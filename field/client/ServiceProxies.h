#pragma once
// The bundle of the twelve service proxies and the cached program list. main() of a device
// program makes one and fills it with buildServiceProxies before anything else; it is passed to
// whatever uses a service. There is no hidden instance: tests make several per process.

#include "client/Proxies.h"
#include "devicehost/config/AppConfig.h"
#include "devicehost/config/AppNetProfile.h"

#include <QtCore/QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace Tqn::Ipc {

class ServiceProxies {
public:
    // The proxies exist from construction on; nothing is connected until buildServiceProxies.
    ServiceProxies();
    // Stops the reader of the connection this bundle opened before any proxy is deleted, so no
    // handler can run on a deleted proxy.
    ~ServiceProxies();
    ServiceProxies(const ServiceProxies&) = delete;
    ServiceProxies& operator=(const ServiceProxies&) = delete;

    // The program list cache (null until first read); see getAppConfigList.
    std::unique_ptr<TqnSD::AppConfigList> appConfigList;
    std::unique_ptr<BlueTooth> blueTooth;
    std::unique_ptr<CifsMount> cifsMount;
    std::unique_ptr<DevNotifier> devNotifier;
    std::unique_ptr<Encoders> encoders;
    std::unique_ptr<Host> host;
    std::unique_ptr<Power> power;
    std::unique_ptr<RemoteControl> remoteControl;
    std::unique_ptr<Settings> settings;
    std::unique_ptr<Sound> sound;
    std::unique_ptr<Temperature> temperature;
    std::unique_ptr<User> user;
    std::unique_ptr<Version> version;

    // The handler table of every proxy's events, registered in the service order; every event
    // but the stream point closes the encoders' open batch of points before it is emitted.
    HandlerTable makeHandlerTable();
    bool ownsConnection() const { return m_ownsConnection; }

private:
    friend void buildServiceProxies(ServiceProxies& proxies, const ChannelOptions& options);
    bool m_ownsConnection = false;
};

// Registers the events of the proxies and connects to the host; "Cannot connect to server" (a
// std::runtime_error) passes to the caller.
void buildServiceProxies(ServiceProxies& proxies, const ChannelOptions& options = ChannelOptions::fromEnvironment());

// --- Program list, registration and network profiles ---------------------------------------------
// The cached program list, read (111) when there is none; null when the host refuses it or its
// bytes hold no list. Owned by the cache.
TqnSD::AppConfigList* getAppConfigList(std::unique_ptr<TqnSD::AppConfigList>& cache);
// Chooses the language of a program entry (105); false without sending when the list, the entry
// or the language is missing.
bool setProgramLanguage(std::unique_ptr<TqnSD::AppConfigList>& cache, int32_t entry, const QString& language);
bool setProgramUnit(int32_t entry, uint8_t unit);
// 102 (a language and the program name) or 103 (version and release texts).
bool registerProgram(ProgramListMsg id, const QString& first, const QString& second);
bool registerUnit(uint8_t unit);
// The network profiles (801), owned by the caller; null when the host refuses them, an empty list
// when its bytes hold none.
std::unique_ptr<TqnSD::AppNetProfileList> getNetProfiles();
// Replaces the host's network profiles (802); false without a request when the list cannot be
// written.
bool setNetProfiles(const TqnSD::AppNetProfileList& list);

// The registration run of a program started with "-tqncfg": 103, 102 for "English" and each
// further language, 104 with 0 and 3, 101 with 0; the cache is dropped before each request.
// Every step is sent; true when the host accepted them all.
bool registerVersionAndLanguages(std::unique_ptr<TqnSD::AppConfigList>& cache, const QString& programName,
    const QString& version, const QString& release, const QStringList& furtherLanguages);

// The registration run of a device program: 103 with the program's version and date, 102 for
// "English", 102 for the base name (up to its first point) of each entry of the language folder,
// sorted without regard to case, except one named "English", then 104 for each unit the program
// offers (the field application 0 and 3) and 101 with 0. The answers are not examined; a request
// that fails throws the channel's error and the rest is not sent.
void registerVersionAndLanguages(const QString& programName, const QString& languageFolder = QStringLiteral(":/lang"));
// The same run with the program's own version and release texts in the first request.
void registerVersionAndLanguages(const QString& programName, const QString& version, const QString& release,
    const QString& languageFolder = QStringLiteral(":/lang"));
// The same with the units the program offers; none for a program without length units of its own.
void registerVersionAndLanguages(const QString& programName, const QString& version, const QString& release,
    const QString& languageFolder, const std::vector<uint8_t>& units);
// The languages that run registers after "English", in its order.
QStringList registrationLanguages(const QString& languageFolder);

} // namespace Tqn::Ipc
