/*
 * Creates the service proxies, joins them to the host's channel and sends the requests for the
 * program list, the registration and the network profiles. Incoming events run through a handler
 * table that holds plain pointers to the proxies, so the destructor ends the connection before the
 * proxies go. The request functions take no proxies object: they share the process-wide channel
 * that buildServiceProxies opens. The program list is read on demand into a cache its caller
 * holds, and choosing a language or running the registration with that cache empties it, so that
 * the next read asks the host again.
 */
#include "client/ServiceProxies.h"

#include "devicehost/HostConstants.h"
#include "devicehost/config/AppConfig.h"
#include "devicehost/config/AppNetProfile.h"

#include <QtCore/QDir>
#include <QtCore/QStringList>

#include <algorithm>

namespace Tqn::Ipc {

ServiceProxies::ServiceProxies()
    : blueTooth(std::make_unique<BlueTooth>())
    , cifsMount(std::make_unique<CifsMount>())
    , devNotifier(std::make_unique<DevNotifier>())
    , encoders(std::make_unique<Encoders>())
    , host(std::make_unique<Host>())
    , power(std::make_unique<Power>())
    , remoteControl(std::make_unique<RemoteControl>())
    , settings(std::make_unique<Settings>())
    , sound(std::make_unique<Sound>())
    , temperature(std::make_unique<Temperature>())
    , user(std::make_unique<User>())
    , version(std::make_unique<Version>())
{
}

ServiceProxies::~ServiceProxies()
{
    // The reader stops and the endpoint goes before the members: a handler holds a proxy.
    if (m_ownsConnection)
        MessageQueue::shutdown();
}

HandlerTable ServiceProxies::makeHandlerTable()
{
    HandlerTable table;
    // Seven of the twelve proxies take events; blueTooth, settings, sound, user and version put
    // nothing into the table.
    registerCifsMountHandlers(cifsMount.get(), table);
    registerDevNotifierHandlers(devNotifier.get(), table);
    registerEncodersHandlers(encoders.get(), table);
    registerHostHandlers(host.get(), table);
    registerPowerHandlers(power.get(), table);
    registerRemoteControlHandlers(remoteControl.get(), table);
    registerTemperatureHandlers(temperature.get(), table);
    // Every other event closes the open batch of stream points before it is emitted, so that a
    // receiver on the GUI thread gets the points queued before it and the later ones after.
    Encoders* points = encoders.get();
    // The wrapping covers just what is already in the table, so it has to follow the
    // registrations. The point event stays unwrapped because it is what fills the batch: closing
    // there would cut the batch at each point.
    for (auto& [id, handler] : table) {
        if (id == wireId(EncoderMsg::PointEvent))
            continue;
        // The old handler moves into the closure before the closure replaces it in the table. The
        // closure keeps a plain pointer to the encoders, so the table must not be used after the
        // proxies are gone.
        handler = [points, inner = std::move(handler)](const Message& m, std::size_t length) {
            points->closeStreamBatch();
            inner(m, length);
        };
    }
    return table;
}

void buildServiceProxies(ServiceProxies& proxies, const ChannelOptions& options)
{
    HandlerTable table = proxies.makeHandlerTable();
    connectToServer(table, options);
    // Set only once the connection stands. If connectToServer throws, the flag stays false and the
    // destructor leaves the channel alone.
    proxies.m_ownsConnection = true;
}

TqnSD::AppConfigList* getAppConfigList(std::unique_ptr<TqnSD::AppConfigList>& cache)
{
    if (cache)
        return cache.get();
    QByteArray bytes;
    if (!requestByteArray(ProgramListMsg::ConfigList, bytes))
        return nullptr;
    // Bytes that hold no list leave the cache null, so the next call sends the request again
    // instead of remembering the failure.
    cache = TqnSD::AppConfigList::loadFromBytes(bytes);
    return cache.get();
}

bool setProgramLanguage(std::unique_ptr<TqnSD::AppConfigList>& cache, int32_t entry, const QString& language)
{
    const TqnSD::AppConfigList* list = getAppConfigList(cache);
    // Valid entries run from 0 to count() - 1: with three entries, 2 passes and 3 is refused
    // before the list is indexed.
    if (!list || entry < 0 || entry >= list->count())
        return false;
    const TqnSD::AppConfig& config = (*list)[entry];
    for (int32_t i = 0; i < config.languageCount(); ++i) {
        // The host is sent the position of the language, not its text: with "English" and "German"
        // in the entry, a call with "german" sends 1.
        const QString name = QString::fromStdU16String(config.language(i));
        if (name.compare(language, Qt::CaseInsensitive) == 0) {
            // This frees the list that config refers to; after it only the plain numbers entry and
            // i may be used. The cache is dropped whether or not the host then accepts.
            cache.reset();
            return requestBoolWithTwoInts(ProgramListMsg::SetLanguage, entry, i);
        }
    }
    return false;
}

bool setProgramUnit(int32_t entry, uint8_t unit)
{
    return requestBoolWithIntAndByte(ProgramListMsg::SetUnit, entry, unit);
}

bool registerProgram(ProgramListMsg id, const QString& first, const QString& second)
{
    return requestBoolWithTwoStrings(id, first, second);
}

bool registerUnit(uint8_t unit)
{
    return requestBoolWithByte(ProgramListMsg::RegisterUnit, unit);
}

std::unique_ptr<TqnSD::AppNetProfileList> getNetProfiles()
{
    QByteArray bytes;
    if (!requestByteArray(NetProfilesMsg::Profiles, bytes))
        return nullptr;
    std::unique_ptr<TqnSD::AppNetProfileList> list = TqnSD::AppNetProfileList::loadFromBytes(bytes);
    if (!list)
        list = std::make_unique<TqnSD::AppNetProfileList>();
    return list;
}

bool registerVersionAndLanguages(std::unique_ptr<TqnSD::AppConfigList>& cache, const QString& programName,
    const QString& version, const QString& release, const QStringList& furtherLanguages)
{
    // Every step is sent even after a refusal: the host keeps what it accepted.
    cache.reset();
    bool ok = registerProgram(ProgramListMsg::RegisterVersion, version, release);
    QStringList languages { QStringLiteral("English") };
    // "English" goes first and once, whatever its case in the argument: "German" and "ENGLISH"
    // give "English", "German".
    for (const QString& language : furtherLanguages) {
        if (language.compare(QStringLiteral("English"), Qt::CaseInsensitive) != 0)
            languages << language;
    }
    for (const QString& language : languages) {
        cache.reset();
        // The request stands left of && so that it is sent even when ok is already false; the
        // other way round, one refusal would skip the requests after it.
        ok = registerProgram(ProgramListMsg::RegisterLanguage, language, programName) && ok;
    }
    for (const uint8_t unit : { uint8_t(0), uint8_t(3) }) {
        cache.reset();
        ok = registerUnit(unit) && ok;
    }
    cache.reset();
    return requestBoolWithByte(ProgramListMsg::FinishRegistration, 0) && ok;
}

QStringList registrationLanguages(const QString& languageFolder)
{
    // A folder that does not exist gives no entries, and the run then registers "English" alone.
    QStringList entries = QDir(languageFolder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::NoSort);
    // The folder's own order differs between a resource folder and a disk: the host lists
    // languages in the order they came, so they come sorted.
    std::sort(entries.begin(), entries.end(),
        [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    QStringList languages;
    for (const QString& entry : entries) {
        // Cuts at the first point, not the last: "German.v2.qm" gives "German", and a name without
        // a point stays whole.
        const QString base = entry.section(QLatin1Char('.'), 0, 0);
        // Left out because the run sends "English" itself, ahead of this list.
        if (base != QStringLiteral("English"))
            languages << base;
    }
    return languages;
}

void registerVersionAndLanguages(const QString& programName, const QString& languageFolder)
{
    registerVersionAndLanguages(programName, QString::fromLatin1(HostConstants::SupervisorVersion),
        QString::fromLatin1(HostConstants::SupervisorRelease), languageFolder);
}

void registerVersionAndLanguages(
    const QString& programName, const QString& version, const QString& release, const QString& languageFolder)
{
    registerVersionAndLanguages(programName, version, release, languageFolder, { 0, 3 });
}

void registerVersionAndLanguages(const QString& programName, const QString& version, const QString& release,
    const QString& languageFolder, const std::vector<uint8_t>& units)
{
    (void)registerProgram(ProgramListMsg::RegisterVersion, version, release);
    (void)registerProgram(ProgramListMsg::RegisterLanguage, QStringLiteral("English"), programName);
    for (const QString& language : registrationLanguages(languageFolder))
        (void)registerProgram(ProgramListMsg::RegisterLanguage, language, programName);
    // An empty list of units sends nothing here, and the run goes straight on to its closing
    // request.
    for (const uint8_t unit : units)
        (void)registerUnit(unit);
    (void)requestBoolWithByte(ProgramListMsg::FinishRegistration, 0);
}

bool setNetProfiles(const TqnSD::AppNetProfileList& list)
{
    QByteArray bytes;
    if (!list.toBytes(bytes))
        return false;
    return requestWithByteArray(NetProfilesMsg::SetProfiles, bytes);
}

} // namespace Tqn::Ipc
