#include "devicehost/supervisor/TracelonSupervisor.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QSettings>

#include <fcntl.h>
#include <future>
#include <unistd.h>

#include "base/files/FileHelpers.h"
#include "base/files/LogFile.h"
#include "devicehost/DeviceDataFolder.h"
#include "devicehost/HostConstants.h"
#include "devicehost/MessageHandler.h"
#include "devicehost/network/ShareProfile.h"
#include "devicehost/sound/ExtensionBoard.h"
#include "ipc/MessageIds.h"
#include "ipc/MessageQueue.h"
#include "ipc/PayloadCodec.h"

namespace Tqn::Host {

namespace {

constexpr std::u16string_view kManagerEntry = u"Manager";
constexpr ClientProgramName kPrograms[] = {
    { u"Tracelon", "Tracelon" },
    { kManagerEntry, "TracelonConfig" },
};

constexpr std::chrono::milliseconds kStartWait { 5000 };
constexpr int kMaxListFileBytes = 1 << 20;

QString fromView(std::string_view text)
{
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

} // namespace

bool isAcceptableRegistrationText(const QString& text, bool mayBeEmpty)
{
    if (text.size() > kMaxRegistrationText || (!mayBeEmpty && text.isEmpty()))
        return false;
    for (const QChar c : text) {
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format
            || c.category() == QChar::Other_Surrogate || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            return false;
    }
    return true;
}

namespace {

QVariant hostSetting(const char* key, const QVariant& fallback)
{
    QSettings settings;
    settings.beginGroup(QLatin1String(kSettingsGroup));
    return settings.value(QLatin1String(key), fallback);
}

} // namespace

// What a program sent in its configuration run so far.
struct TracelonSupervisor::Registration {
    std::u16string entry;
    bool started = false; // 103 came
    bool finished = false; // 101 came
    std::unique_ptr<TqnSD::AppConfig> config;
};

std::span<const ClientProgramName> clientProgramNames()
{
    return kPrograms;
}

TracelonSupervisor::TracelonSupervisor(SupervisorOptions options)
    : m_options(std::move(options))
{
    if (m_options.programFolder.isEmpty())
        m_options.programFolder = QCoreApplication::applicationDirPath();
    if (m_options.listFile.isEmpty())
        m_options.listFile = TqnSD::deviceDataFilePath(fromView(HostConstants::SupervisorClientListFile));

    QFile file(m_options.listFile);
    if (file.exists()) {
        std::string error;
        if (file.size() <= kMaxListFileBytes && file.open(QIODevice::ReadOnly))
            m_list = TqnSD::AppConfigList::loadFromBytes(file.readAll(), &error);
        file.close();
        if (m_list) {
            m_listLoad = ListLoad::Loaded;
        }
        else {
            // Kept for a look, never overwritten silently; the host starts with what it finds.
            const QString bad = m_options.listFile + QStringLiteral(".bad");
            QFile::remove(bad);
            QFile::rename(m_options.listFile, bad);
            Tqn::LogFile::instance().write(QStringLiteral("Program list damaged"),
                QString::fromStdString(error) + QStringLiteral(" kept as ") + bad);
            m_listLoad = ListLoad::Damaged;
        }
    }
    if (!m_list)
        m_list = std::make_unique<TqnSD::AppConfigList>();
    m_profiles = std::make_unique<ShareProfiles>(m_options.profilesFile, m_options.secretKeyFile);
}

TracelonSupervisor::~TracelonSupervisor()
{
    stopSupervisor();
}

QString TracelonSupervisor::listFilePath() const
{
    return m_options.listFile;
}

QString TracelonSupervisor::programPath(const char* file) const
{
    return QDir(m_options.programFolder).filePath(QLatin1String(file));
}

bool storeProgramList(const TqnSD::AppConfigList& list, const QString& path, QString* error)
{
    const QByteArray bytes = list.toBytes();
    if (bytes.isEmpty()) {
        if (error)
            *error = QStringLiteral("The program list could not be written as a stream.");
        return false;
    }
    return Tqn::writeWholeFile(path, bytes, error);
}

bool TracelonSupervisor::saveListLocked() const
{
    return storeProgramList(*m_list, m_options.listFile);
}

std::unique_ptr<TqnSD::AppConfigList> TracelonSupervisor::list() const
{
    std::lock_guard lock(m_mutex);
    return TqnSD::AppConfigList::loadFromBytes(m_list->toBytes());
}

// --- Launching ---------------------------------------------------------------------------------

bool TracelonSupervisor::launchAndGreet(QProcess& process, std::chrono::milliseconds wait)
{
    Ipc::MessageQueue::Impl* endpoint = Ipc::MessageQueue::instance();
    if (endpoint)
        endpoint->beginSession();
    process.start();
    if (!process.waitForStarted(int(kStartWait.count()))) {
        if (endpoint)
            endpoint->endSession();
        return false;
    }
    if (!endpoint)
        return false;
    // The greeting is awaited beside this thread, so that a program that dies first ends the wait
    // at once instead of after the whole greeting wait.
    std::future<bool> greeted
        = std::async(std::launch::async, [endpoint, wait] { return endpoint->acceptClient(wait); });
    while (greeted.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready) {
        if (process.waitForFinished(20) || process.state() == QProcess::NotRunning) {
            endpoint->endSession();
            break;
        }
    }
    return greeted.get() && process.state() != QProcess::NotRunning;
}

void TracelonSupervisor::configure(const ClientProgramName& program, const QString& path)
{
    {
        std::lock_guard lock(m_mutex);
        m_registration = std::make_unique<Registration>();
        m_registration->entry = std::u16string(program.entry);
    }
    QProcess process;
    const QString canonical = QFileInfo(path).canonicalFilePath();
    if (!canonical.isEmpty() && !m_configured.contains(canonical))
        m_configured << canonical;
    process.setProgram(path);
    process.setArguments({ QLatin1String(kConfigArgument) });
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.setStandardOutputFile(QProcess::nullDevice());
    const auto deadline = std::chrono::steady_clock::now() + m_options.configWait;
    const bool greeted = launchAndGreet(process, std::min(m_options.greetingWait, m_options.configWait));
    bool killed = false;
    if (process.state() != QProcess::NotRunning) {
        const auto left
            = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (!greeted || left.count() <= 0 || !process.waitForFinished(int(left.count()))) {
            Tqn::LogFile::instance().write(QStringLiteral("Configuration run killed"), process.program());
            process.kill();
            process.waitForFinished(int(kStartWait.count()));
            killed = true;
        }
    }
    const bool clean = !killed && process.exitStatus() == QProcess::NormalExit;
    if (Ipc::MessageQueue::Impl* endpoint = Ipc::MessageQueue::instance())
        endpoint->endSession();

    std::lock_guard lock(m_mutex);
    std::unique_ptr<Registration> reg = std::move(m_registration);
    if (!clean || !reg->finished || !reg->config) {
        // A partial registration is dropped; the entry the list had stays as it was.
        return;
    }
    const int32_t index = m_list->indexOf(reg->entry);
    if (const TqnSD::AppConfig* old = m_list->at(index)) {
        // Keep the choices made so far where the program still offers them.
        if (old->runLangIdx() >= 0) {
            const std::u16string chosen = old->language(old->runLangIdx());
            for (int32_t i = 0; i < reg->config->languageCount(); ++i) {
                if (reg->config->language(i) == chosen) {
                    reg->config->setRunLangIdx(i);
                    break;
                }
            }
        }
        (void)reg->config->setCurUnit(old->curUnit());
        m_list->replace(index, std::move(reg->config));
    }
    else {
        m_list->append(std::move(reg->config));
    }
}

void TracelonSupervisor::scanForClientPrograms()
{
    {
        std::lock_guard lock(m_mutex);
        for (int32_t i = m_list->count() - 1; i >= 0; --i) {
            const TqnSD::AppConfig* app = m_list->at(i);
            bool present = false;
            for (const ClientProgramName& program : kPrograms) {
                if (app && app->execName() && program.entry == app->execName())
                    present = QFileInfo(programPath(program.file)).isExecutable();
            }
            if (!present)
                m_list->removeAt(i);
        }
    }
    for (const ClientProgramName& program : kPrograms) {
        if (QFileInfo(programPath(program.file)).isExecutable())
            configure(program, programPath(program.file));
    }
    std::lock_guard lock(m_mutex);
    finishConfigurationLocked();
}

void TracelonSupervisor::finishConfigurationLocked()
{
    if (m_list->defaultApp() < 0 || m_list->defaultApp() >= m_list->count())
        m_list->setDefaultApp(0);
    // The manager's table tells its own row by this index; the pass may have moved it.
    m_list->setConfigApp(m_list->indexOf(kManagerEntry));
    if (!saveListLocked())
        Tqn::LogFile::instance().write(QStringLiteral("Program list not saved"), m_options.listFile);
}

int32_t TracelonSupervisor::registerHostedClient(const QString& path)
{
    const QFileInfo info(path);
    const ClientProgramName* program = nullptr;
    for (const ClientProgramName& candidate : kPrograms) {
        if (info.fileName() == QLatin1String(candidate.file))
            program = &candidate;
    }
    if (!program || !info.isExecutable())
        return -1;
    // The pass over the program folder may have run this very file already.
    if (!m_configured.contains(info.canonicalFilePath())) {
        configure(*program, path);
        std::lock_guard lock(m_mutex);
        finishConfigurationLocked();
    }
    std::lock_guard lock(m_mutex);
    return m_list->indexOf(program->entry);
}

void TracelonSupervisor::setHostedClientEntry(int32_t index)
{
    std::lock_guard lock(m_mutex);
    if (!m_client)
        m_current = index >= 0 && index < m_list->count() ? index : -1;
}

int TracelonSupervisor::startClient(int32_t index)
{
    QString path;
    {
        std::lock_guard lock(m_mutex);
        const TqnSD::AppConfig* app = m_list->at(index);
        if (!app || !app->execName() || m_client)
            return 1;
        for (const ClientProgramName& program : kPrograms) {
            if (program.entry == app->execName())
                path = programPath(program.file);
        }
        if (path.isEmpty() || !QFileInfo(path).isExecutable())
            return 1;
        m_current = index;
        m_clientIndex = index;
    }
    m_client = std::make_unique<QProcess>();
    m_client->setProgram(path);
    m_client->setProcessChannelMode(QProcess::ForwardedChannels);
    connect(
        m_client.get(), &QProcess::finished, this, [this] { onClientFinished(); }, Qt::QueuedConnection);
    if (!launchAndGreet(*m_client, m_options.greetingWait)) {
        Tqn::LogFile::instance().write(QStringLiteral("Client not connected"), path);
        if (m_client->state() != QProcess::NotRunning) {
            m_client->kill();
            m_client->waitForFinished(int(kStartWait.count()));
        }
        if (m_client->error() == QProcess::FailedToStart) {
            endClientSession();
            m_client.reset();
            std::lock_guard lock(m_mutex);
            m_current = -1;
            m_clientIndex = -1;
            return 1;
        }
    }
    return 0;
}

void TracelonSupervisor::endClientSession()
{
    if (Ipc::MessageQueue::Impl* endpoint = Ipc::MessageQueue::instance())
        endpoint->endSession();
    if (m_sound)
        m_sound->stopContinuous();
}

void TracelonSupervisor::onClientFinished()
{
    if (!m_client || m_client->state() != QProcess::NotRunning)
        return;
    endClientSession();
    int32_t index = -1;
    {
        std::lock_guard lock(m_mutex);
        index = m_clientIndex;
        m_clientIndex = -1;
        m_current = -1;
    }
    // Deleted later: this runs from the process's own signal.
    m_client.release()->deleteLater();
    emit clientClosed(index);
}

void TracelonSupervisor::stopClient()
{
    if (m_client && m_client->state() != QProcess::NotRunning) {
        m_client->terminate();
        if (!m_client->waitForFinished(int(m_options.stopWait.count()))) {
            m_client->kill();
            m_client->waitForFinished(int(kStartWait.count()));
        }
    }
    onClientFinished();
    std::lock_guard lock(m_mutex);
    m_current = -1;
}

void TracelonSupervisor::stopSupervisor()
{
    if (m_client && m_client->state() != QProcess::NotRunning) {
        m_client->kill();
        m_client->waitForFinished(int(kStartWait.count()));
    }
    if (m_client) {
        endClientSession();
        m_client.reset();
    }
    std::lock_guard lock(m_mutex);
    m_current = -1;
    m_clientIndex = -1;
}

bool TracelonSupervisor::isClientRunning() const
{
    return m_client && m_client->state() != QProcess::NotRunning;
}

qint64 TracelonSupervisor::clientProcessId() const
{
    return isClientRunning() ? m_client->processId() : 0;
}

// --- List choices ----------------------------------------------------------------------------------

bool TracelonSupervisor::setAppLanguage(int32_t entry, int32_t language)
{
    std::lock_guard lock(m_mutex);
    TqnSD::AppConfig* app = m_list->at(entry);
    if (!app || !app->setRunLangIdx(language))
        return false;
    return saveListLocked();
}

bool TracelonSupervisor::setAppUnit(int32_t entry, uint8_t unit)
{
    std::lock_guard lock(m_mutex);
    TqnSD::AppConfig* app = m_list->at(entry);
    if (!app)
        return false;
    if (app->unitCount() == 0) {
        // A program that registers no units (the device manager) still has its unit chosen.
        if (unit >= kUnitCount)
            return false;
        app->addUnit(unit);
    }
    if (!app->setCurUnit(unit))
        return false;
    return saveListLocked();
}

QString TracelonSupervisor::projectDir() const
{
    const QString fallback = TqnSD::deviceDataFilePath(QStringLiteral("Projects"));
    return hostSetting("ProjectDir", fallback).toString();
}

void TracelonSupervisor::setProjectDir(const QString& path)
{
    QSettings settings;
    settings.beginGroup(QLatin1String(kSettingsGroup));
    settings.setValue(QStringLiteral("ProjectDir"), path);
}

void TracelonSupervisor::setSettingsDir(const QString& path)
{
    MessageHandler::setSettingsDir(path);
}

bool TracelonSupervisor::sendVersion() const
{
    Ipc::MessageQueue::Impl* endpoint = Ipc::MessageQueue::instance();
    return endpoint
        && endpoint->answer(Ipc::wireId(Ipc::VersionMsg::ProgramVersion),
            Ipc::PayloadWriter()
                .writeBool(true)
                .writeString(fromView(HostConstants::SupervisorVersion))
                .writeString(fromView(HostConstants::SupervisorRelease))
                .take());
}

// --- Remote-control log ------------------------------------------------------------------------------

QString TracelonSupervisor::logFilePath() const
{
    const QString dir = MessageHandler::settingsDir();
    if (dir.isEmpty())
        return {};
    return QDir(dir).filePath(fromView(HostConstants::SupervisorLogFile));
}

void TracelonSupervisor::onRemoteControlButtonAction(int32_t button, bool longPress)
{
    if (!hostSetting(kRemoteControlLogKey, false).toBool())
        return;
    const QString path = logFilePath();
    if (path.isEmpty())
        return;
    std::lock_guard lock(m_logMutex);
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0)
        return;
    QByteArray text;
    if (::lseek(fd, 0, SEEK_END) == 0)
        text = QByteArray(
                   HostConstants::SupervisorLogHeader.data(), qsizetype(HostConstants::SupervisorLogHeader.size()))
            + '\n';
    text += QByteArray::number(qlonglong(HostConstants::encoderFrameCounter().load())) + ';'
        + QByteArray::number(button) + ';' + (longPress ? '1' : '0') + '\n';
    // One write per call, so lines of several writers never interleave.
    [[maybe_unused]] const ssize_t n = ::write(fd, text.constData(), std::size_t(text.size()));
    ::close(fd);
}

// --- Registration ------------------------------------------------------------------------------------

bool TracelonSupervisor::registerVersion(const QString& version, const QString& release)
{
    if (!isAcceptableRegistrationText(version, true) || !isAcceptableRegistrationText(release, true))
        return false;
    std::lock_guard lock(m_mutex);
    if (!m_registration)
        return false; // only the program being configured registers
    // A new 103 starts over: what came before it belongs to no finished registration.
    const QString text = release.isEmpty() ? version : version + QLatin1Char(' ') + release;
    m_registration->config = std::make_unique<TqnSD::AppConfig>(
        m_registration->entry.c_str(), reinterpret_cast<const char16_t*>(text.utf16()));
    m_registration->started = true;
    m_registration->finished = false;
    return true;
}

bool TracelonSupervisor::registerLanguage(const QString& language, const QString& program)
{
    if (!isAcceptableRegistrationText(language, false) || !isAcceptableRegistrationText(program, true))
        return false;
    std::lock_guard lock(m_mutex);
    if (!m_registration || !m_registration->config || m_registration->finished
        || m_registration->config->languageCount() >= kMaxRegisteredLanguages)
        return false;
    for (int32_t i = 0; i < m_registration->config->languageCount(); ++i) {
        if (QString::fromStdU16String(m_registration->config->language(i)).compare(language, Qt::CaseInsensitive) == 0)
            return true; // already offered
    }
    m_registration->config->addLanguage(reinterpret_cast<const char16_t*>(language.utf16()));
    return true;
}

bool TracelonSupervisor::registerUnit(uint8_t unit)
{
    if (unit >= kUnitCount)
        return false;
    std::lock_guard lock(m_mutex);
    if (!m_registration || !m_registration->config || m_registration->finished)
        return false;
    for (int32_t i = 0; i < m_registration->config->unitCount(); ++i) {
        if (m_registration->config->unit(i) == unit)
            return true;
    }
    m_registration->config->addUnit(unit);
    return true;
}

bool TracelonSupervisor::finishRegistration(uint8_t)
{
    std::lock_guard lock(m_mutex);
    if (!m_registration || !m_registration->config)
        return false;
    TqnSD::AppConfig& config = *m_registration->config;
    if (config.languageCount() == 0)
        config.addLanguage(nullptr); // an empty slot stands for "English"
    if (config.unitCount() > 0)
        (void)config.setCurUnit(config.unit(0));
    m_registration->finished = true;
    return true;
}

int32_t TracelonSupervisor::currentLocked() const
{
    // Without a running client the default entry is the current one.
    if (m_current >= 0)
        return m_current;
    return m_list->count() > 0 ? m_list->defaultApp() : -1;
}

int32_t TracelonSupervisor::currentEntry() const
{
    std::lock_guard lock(m_mutex);
    return currentLocked();
}

int32_t TracelonSupervisor::managerEntry() const
{
    std::lock_guard lock(m_mutex);
    return m_current >= 0 ? m_current : m_list->defaultApp();
}

QByteArray TracelonSupervisor::listBytes() const
{
    std::lock_guard lock(m_mutex);
    return m_list->toBytes();
}

QString TracelonSupervisor::currentLanguage() const
{
    std::lock_guard lock(m_mutex);
    const TqnSD::AppConfig* app = m_list->at(currentLocked());
    if (!app || app->runLangIdx() < 0)
        return QString::fromUtf16(TqnSD::AppConfig::DefaultLanguage.data(), TqnSD::AppConfig::DefaultLanguage.size());
    return QString::fromStdU16String(app->language(app->runLangIdx()));
}

int32_t TracelonSupervisor::currentUnit() const
{
    std::lock_guard lock(m_mutex);
    const TqnSD::AppConfig* app = m_list->at(currentLocked());
    return app ? int32_t(app->curUnit()) : 0;
}

} // namespace Tqn::Host
