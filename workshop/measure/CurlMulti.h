#pragma once
// Runs libcurl transfers in the GUI thread: one multi handle whose sockets are watched by socket
// notifiers and whose time-outs by a timer, so that no thread of ours waits on the network and
// every result arrives as a plain call on the GUI thread.

#include <QtCore/QObject>
#include <QtCore/QTimer>

#include <curl/curl.h>

#include <functional>
#include <map>

class QSocketNotifier;

namespace TracelonModule {

class CurlMulti : public QObject {
    Q_OBJECT
public:
    explicit CurlMulti(QObject* parent = nullptr);
    ~CurlMulti() override;
    CurlMulti(const CurlMulti&) = delete;
    CurlMulti& operator=(const CurlMulti&) = delete;

    // Starts a transfer; finished is called once with its result, after the handle has left the
    // multi handle (so it may be set up and added again from there).
    void add(CURL* easy, std::function<void(CURLcode)> finished);
    // Stops a transfer without calling its finish; nothing when it is not running.
    void remove(CURL* easy);
    int running() const { return int(m_finished.size()); }
    // The most connections kept open at once, busy or idle: beyond it the oldest idle one closes.
    void setMaxConnections(long count);

private:
    struct Watch {
        QSocketNotifier* read = nullptr;
        QSocketNotifier* write = nullptr;
    };

    static int onSocket(CURL* easy, curl_socket_t socket, int what, void* self, void* socketData);
    static int onTimer(CURLM* multi, long timeoutMs, void* self);
    void watch(curl_socket_t socket, int what);
    void unwatch(curl_socket_t socket);
    void act(curl_socket_t socket, int events);
    void runAll();
    void collectFinished();
    void rearmQuietWatch();

    CURLM* m_multi = nullptr;
    QTimer m_timer;
    // Runs every transfer after a quiet spell; see runAll.
    QTimer m_quietWatch;
    std::map<curl_socket_t, Watch> m_watches;
    std::map<CURL*, std::function<void(CURLcode)>> m_finished;
};

} // namespace TracelonModule
