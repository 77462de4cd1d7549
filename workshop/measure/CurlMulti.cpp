#include "workshop/measure/CurlMulti.h"

#include <QtCore/QSocketNotifier>

#include <utility>
#include <vector>

namespace TracelonModule {

namespace {

// libcurl wants its global set-up once before the first handle; later calls only count.
void initialiseCurl()
{
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    (void)initialised;
}

// Short, as a reused connection meets it once per file when the answers come slowly; running every
// transfer now and then costs next to nothing beside a network round trip.
constexpr int kQuietWatchMs = 20;

void dropNotifier(QSocketNotifier*& notifier)
{
    if (!notifier)
        return;
    // It may be the one whose signal is being delivered right now.
    notifier->setEnabled(false);
    notifier->deleteLater();
    notifier = nullptr;
}

} // namespace

CurlMulti::CurlMulti(QObject* parent)
    : QObject(parent)
{
    initialiseCurl();
    m_multi = curl_multi_init();
    curl_multi_setopt(m_multi, CURLMOPT_SOCKETFUNCTION, &CurlMulti::onSocket);
    curl_multi_setopt(m_multi, CURLMOPT_SOCKETDATA, this);
    curl_multi_setopt(m_multi, CURLMOPT_TIMERFUNCTION, &CurlMulti::onTimer);
    curl_multi_setopt(m_multi, CURLMOPT_TIMERDATA, this);
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, [this] { act(CURL_SOCKET_TIMEOUT, 0); });
    m_quietWatch.setSingleShot(true);
    connect(&m_quietWatch, &QTimer::timeout, this, &CurlMulti::runAll);
}

CurlMulti::~CurlMulti()
{
    for (const auto& [easy, finished] : m_finished)
        curl_multi_remove_handle(m_multi, easy);
    m_finished.clear();
    curl_multi_cleanup(m_multi);
    for (auto& [socket, w] : m_watches) {
        delete w.read;
        delete w.write;
    }
}

void CurlMulti::add(CURL* easy, std::function<void(CURLcode)> finished)
{
    if (curl_multi_add_handle(m_multi, easy) != CURLM_OK) {
        // Reported like any failed transfer, but later, so that the caller's state is settled.
        QTimer::singleShot(0, this, [f = std::move(finished)] { f(CURLE_FAILED_INIT); });
        return;
    }
    m_finished[easy] = std::move(finished);
    rearmQuietWatch();
}

void CurlMulti::remove(CURL* easy)
{
    if (m_finished.erase(easy) > 0)
        curl_multi_remove_handle(m_multi, easy);
    rearmQuietWatch();
}

void CurlMulti::setMaxConnections(long count)
{
    curl_multi_setopt(m_multi, CURLMOPT_MAXCONNECTS, count);
}

int CurlMulti::onSocket(CURL*, curl_socket_t socket, int what, void* self, void*)
{
    auto* multi = static_cast<CurlMulti*>(self);
    if (what == CURL_POLL_REMOVE)
        multi->unwatch(socket);
    else
        multi->watch(socket, what);
    return 0;
}

int CurlMulti::onTimer(CURLM*, long timeoutMs, void* self)
{
    auto* multi = static_cast<CurlMulti*>(self);
    if (timeoutMs < 0)
        multi->m_timer.stop();
    else
        multi->m_timer.start(int(timeoutMs));
    return 0;
}

void CurlMulti::watch(curl_socket_t socket, int what)
{
    Watch& w = m_watches[socket];
    const bool wantRead = what == CURL_POLL_IN || what == CURL_POLL_INOUT;
    const bool wantWrite = what == CURL_POLL_OUT || what == CURL_POLL_INOUT;
    if (wantRead && !w.read) {
        w.read = new QSocketNotifier(qintptr(socket), QSocketNotifier::Read, this);
        connect(w.read, &QSocketNotifier::activated, this, [this, socket] { act(socket, CURL_CSELECT_IN); });
    }
    else if (!wantRead) {
        dropNotifier(w.read);
    }
    if (wantWrite && !w.write) {
        w.write = new QSocketNotifier(qintptr(socket), QSocketNotifier::Write, this);
        connect(w.write, &QSocketNotifier::activated, this, [this, socket] { act(socket, CURL_CSELECT_OUT); });
    }
    else if (!wantWrite) {
        dropNotifier(w.write);
    }
}

void CurlMulti::unwatch(curl_socket_t socket)
{
    const auto found = m_watches.find(socket);
    if (found == m_watches.end())
        return;
    dropNotifier(found->second.read);
    dropNotifier(found->second.write);
    m_watches.erase(found);
}

void CurlMulti::act(curl_socket_t socket, int events)
{
    int stillRunning = 0;
    curl_multi_socket_action(m_multi, socket, events, &stillRunning);
    collectFinished();
    // An answer read at once may have moved a transfer on without waking it again: run them all
    // as soon as this burst of events is handled, not only after a quiet spell.
    if (!m_finished.empty())
        m_quietWatch.start(0);
}

void CurlMulti::runAll()
{
    // A reused FTP connection can take a passive-mode answer and then wait for a data connection
    // it has not begun, asking for neither a socket nor a timer (libcurl 7.88): nothing would
    // wake it before the answer time-out. Running every transfer and renewing every socket's
    // watch after a quiet spell moves it on.
    int stillRunning = 0;
    // Deprecated in favour of the socket action, which cannot run a transfer that waits on no
    // socket and no timer: this is the one call that runs them all and renews their watches.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    curl_multi_socket_all(m_multi, &stillRunning);
#pragma GCC diagnostic pop
    collectFinished();
    rearmQuietWatch();
}

void CurlMulti::rearmQuietWatch()
{
    if (m_finished.empty())
        m_quietWatch.stop();
    else
        m_quietWatch.start(kQuietWatchMs);
}

void CurlMulti::collectFinished()
{
    std::vector<std::pair<CURL*, CURLcode>> done;
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(m_multi, &left)) {
        if (message->msg == CURLMSG_DONE)
            done.emplace_back(message->easy_handle, message->data.result);
    }
    for (const auto& [easy, result] : done) {
        const auto found = m_finished.find(easy);
        if (found == m_finished.end())
            continue;
        std::function<void(CURLcode)> finished = std::move(found->second);
        m_finished.erase(found);
        curl_multi_remove_handle(m_multi, easy);
        // A callback may remove or delete later handles of this batch: look each up again.
        finished(result);
    }
}

} // namespace TracelonModule
