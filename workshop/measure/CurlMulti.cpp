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
}

void CurlMulti::remove(CURL* easy)
{
    if (m_finished.erase(easy) > 0)
        curl_multi_remove_handle(m_multi, easy);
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
