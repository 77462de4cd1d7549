/*
 * Runs the device host inside the workshop program: it holds the host lock, the supervisor that
 * starts client programs, the encoder link, the message handler and the host end of the message
 * channel. startSupervisor builds them in order and shutdown takes them down; the calls that need
 * the supervisor return an empty, false or "none" result while there is none. Program entries are
 * looked up in a list fetched afresh from the supervisor on each call, and m_running remembers
 * whether startApp has a program open.
 */
#include "workshop/measure/DaemonThread.h"

#include "devicehost/HostLock.h"
#include "devicehost/MessageHandler.h"
#include "devicehost/config/AppConfig.h"
#include "devicehost/encoder/EncoderLink.h"
#include "workshop/core/settings/HostSettings.h"
#include "workshop/measure/MeasureKeys.h"
#include "workshop/measure/MeasureNames.h"

#include <QtCore/QTimer>
#include <QtWidgets/QMessageBox>

namespace TracelonModule {

namespace {

QString fromU16(const std::u16string& text)
{
    return QString::fromUtf16(text.data(), qsizetype(text.size()));
}

void showCritical(QWidget* parent, const QString& title, const QString& text)
{
    QMessageBox::critical(parent, title, text, QMessageBox::Ok);
}

} // namespace

DaemonThread::DaemonThread()
    : DaemonThread(Options {})
{
}

DaemonThread::DaemonThread(Options options)
    : m_options(std::move(options))
{
    if (!m_options.showError)
        m_options.showError = &showCritical;
}

DaemonThread::~DaemonThread()
{
    shutdown();
}

// Can run at any time and repeatedly, since each part is checked first: the destructor calls it,
// and so does every startSupervisor. The handler was built on the link and the supervisor, so it
// is released before the supervisor stops, and the link is destroyed last. The host lock is not
// given up here, so a restart goes on with the one already held.
void DaemonThread::shutdown()
{
    if (m_handler)
        m_handler->release();
    if (m_supervisor)
        m_supervisor->stopSupervisor();
    if (m_channelOpen) {
        Tqn::Ipc::MessageQueue::shutdown();
        m_channelOpen = false;
    }
    m_supervisor.reset();
    m_handler.reset();
    m_link.reset();
    m_running = false;
}

// Returns false with no supervisor left behind when the channel options, the lock or the set-up
// fails. Callers can add their own handlers through registerHandlers; they must go into the table
// before startHost, which takes the table over.
bool DaemonThread::startSupervisor(const RegisterHandlers& registerHandlers)
{
    shutdown();
    Tqn::Ipc::ChannelOptions channel;
    try {
        channel = Tqn::Ipc::ChannelOptions::fromEnvironment();
    }
    catch (const std::exception& e) {
        logMeasureError(QString::fromUtf8(e.what()));
        return false;
    }
    // The queues of a live host are never removed: only the lock's holder starts a host.
    if (!m_lock)
        m_lock = std::make_unique<Tqn::Host::HostLock>(channel.prefix);
    if (!m_lock->isHeld()) {
        logMeasureError(QStringLiteral("another device host runs for this user: no supervisor"));
        // Dropping the lock object makes the next call try for the lock anew instead of finding
        // this unsuccessful one.
        m_lock.reset();
        return false;
    }

    m_supervisor = std::make_unique<Tqn::Host::TracelonSupervisor>(m_options.supervisor);
    connect(m_supervisor.get(), &Tqn::Host::TracelonSupervisor::clientClosed, this, &DaemonThread::clientClosed);
    try {
        m_link = std::make_unique<Tqn::Enc::EncoderLink>(&Tqn::Host::MessageHandler::postEncoderEvent);
        m_handler = std::make_unique<Tqn::Host::MessageHandler>(*m_link, m_supervisor.get());
        Tqn::Ipc::HandlerTable table;
        m_handler->registerHandlers(*m_supervisor, table);
        if (registerHandlers)
            registerHandlers(table);
        // Removes what an earlier run left under the channel's names, then opens the host end.
        Tqn::Ipc::MessageQueue::startHost(std::move(table), channel);
        // Set only once startHost has returned, so that shutdown never closes a channel that did
        // not open.
        m_channelOpen = true;
    }
    catch (const std::exception& e) {
        logMeasureError(QString::fromUtf8(e.what()));
        m_supervisor.reset();
        m_handler.reset();
        m_link.reset();
        return false;
    }

    const QString dataFolder = fieldApplicationDataFolder();
    {
        Workshop::HostSettings settings;
        settings.setValue(QLatin1String(Workshop::Keys::Measure::kSettingsDir), dataFolder);
    }
    // A negative delay leaves the scan out; 0 runs it when control is back in the event loop.
    if (m_options.scanDelayMs >= 0)
        QTimer::singleShot(m_options.scanDelayMs, this, &DaemonThread::scanApps);
    return true;
}

void DaemonThread::scanApps()
{
    // shutdown may have removed the supervisor while the timer was waiting.
    if (m_supervisor)
        m_supervisor->scanForClientPrograms();
}

// True only when the supervisor reports status 0. A second start is refused while m_running is
// set, which lasts until clientClosed, stopAll or shutdown clears it.
bool DaemonThread::startApp(const QString& execName, QWidget* parent)
{
    if (execName.isEmpty() || !m_supervisor || m_running)
        return false;
    const std::unique_ptr<TqnSD::AppConfigList> list = m_supervisor->list();
    const std::u16string name = execName.toStdU16String();
    const int32_t index = list ? list->indexOf(name) : -1;
    const TqnSD::AppConfig* entry = list ? list->at(index) : nullptr;
    if (!entry)
        return false;
    // A negative index means that no language is chosen yet. With the languages English and German
    // and a German host, slot 1 is set; without a match the entry stays as it is, and a language
    // chosen earlier is never overridden.
    if (entry->runLangIdx() < 0) {
        const QString language = Workshop::hostLanguage();
        for (int32_t i = 0; i < entry->languageCount(); ++i) {
            if (fromU16(entry->language(i)) == language) {
                m_supervisor->setAppLanguage(index, i);
                break;
            }
        }
    }
    const int status = m_supervisor->startClient(index);
    // Only status 1 is shown to the user; other failures are told by the return value alone.
    if (status == 1) {
        m_options.showError(parent, tr("App Invalid"),
            tr("The %1 App could not be located.%2")
                .arg(execName,
                    QStringLiteral("\n\n")
                        + tr("Please install the device programs again, or contact your dealer for help.")));
    }
    m_running = status == 0;
    return m_running;
}

// Ends the running state when the closed entry is a known kind of application. An unknown one
// leaves m_running alone, but appClosed is still emitted, with kKindNone.
void DaemonThread::clientClosed(int index)
{
    if (!m_supervisor || index < 0)
        return;
    const std::unique_ptr<TqnSD::AppConfigList> list = m_supervisor->list();
    const TqnSD::AppConfig* entry = list ? list->at(index) : nullptr;
    const int kind = entry && entry->execName() ? applicationKind(QString::fromUtf16(entry->execName())) : kKindNone;
    if (m_running && kind != kKindNone)
        m_running = false;
    emit appClosed(kind);
}

// Goes by the supervisor's current entry, not by m_running.
int DaemonThread::currentApp() const
{
    if (!m_supervisor)
        return kKindNone;
    const int32_t current = m_supervisor->currentEntry();
    const std::unique_ptr<TqnSD::AppConfigList> list = m_supervisor->list();
    const TqnSD::AppConfig* entry = list ? list->at(current) : nullptr;
    if (!entry || !entry->execName())
        return kKindNone;
    const int kind = applicationKind(QString::fromUtf16(entry->execName()));
    // For the field application the entry alone is not enough: its process must also be found
    // under the configured process root. Other kinds are reported from the entry.
    if (kind == kKindTracelon && !isProcessOfUserRunning(applicationName(kKindTracelon), m_options.procRoot))
        return kKindNone;
    return kind;
}

bool DaemonThread::isFieldApplicationRunning()
{
    return isProcessOfUserRunning(applicationName(kKindTracelon));
}

bool DaemonThread::hasApp(const QString& execName) const
{
    if (!m_supervisor || execName.isEmpty())
        return false;
    const std::unique_ptr<TqnSD::AppConfigList> list = m_supervisor->list();
    return list && list->indexOf(execName.toStdU16String()) >= 0;
}

// The order is that of the entry's language slots, so a position in this list is also the slot
// number that setAppLanguage takes.
QStringList DaemonThread::fieldApplicationLanguages() const
{
    QStringList languages;
    if (!m_supervisor)
        return languages;
    const std::unique_ptr<TqnSD::AppConfigList> list = m_supervisor->list();
    const TqnSD::AppConfig* entry
        = list ? list->at(list->indexOf(applicationName(kKindTracelon).toStdU16String())) : nullptr;
    if (!entry)
        return languages;
    // An empty slot reads as "English".
    for (int32_t i = 0; i < entry->languageCount(); ++i)
        languages << fromU16(entry->language(i));
    return languages;
}

// Empty also when the entry exists but no language has been chosen, the state in which startApp
// tries the host's language.
QString DaemonThread::fieldApplicationLanguage() const
{
    if (!m_supervisor)
        return {};
    const std::unique_ptr<TqnSD::AppConfigList> list = m_supervisor->list();
    const TqnSD::AppConfig* entry
        = list ? list->at(list->indexOf(applicationName(kKindTracelon).toStdU16String())) : nullptr;
    if (!entry || entry->runLangIdx() < 0)
        return {};
    return fromU16(entry->language(entry->runLangIdx()));
}

// The text must match a slot exactly, including case, and the first match wins; an unknown
// language changes nothing and gives false.
bool DaemonThread::setFieldApplicationLanguage(const QString& language)
{
    if (!m_supervisor)
        return false;
    const std::unique_ptr<TqnSD::AppConfigList> list = m_supervisor->list();
    const int32_t index = list ? list->indexOf(applicationName(kKindTracelon).toStdU16String()) : -1;
    const TqnSD::AppConfig* entry = list ? list->at(index) : nullptr;
    if (!entry)
        return false;
    for (int32_t i = 0; i < entry->languageCount(); ++i) {
        if (fromU16(entry->language(i)) == language)
            return m_supervisor->setAppLanguage(index, i);
    }
    return false;
}

bool DaemonThread::isClientConnected()
{
    Tqn::Ipc::MessageQueue::Impl* endpoint = Tqn::Ipc::MessageQueue::instance();
    // There may be no endpoint at all, which counts as not connected.
    return endpoint && endpoint->isConnected();
}

// Stops the client before the supervisor, but unlike shutdown keeps the supervisor object, the
// channel and the lock, so the program list can still be asked for afterwards.
void DaemonThread::stopAll()
{
    if (!m_supervisor)
        return;
    m_supervisor->stopClient();
    m_supervisor->stopSupervisor();
    m_running = false;
}

} // namespace TracelonModule
