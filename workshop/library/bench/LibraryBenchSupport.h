#pragma once
// What the library's benchmarks share: the clock that sets each figure beside its bare peer
// measured in the same run, and the one application object they run under.

#include <benchmark/benchmark.h>

#include <QtGui/QGuiApplication>
#include <QtWidgets/QApplication>

#include <chrono>
#include <map>
#include <string>

namespace LibraryBench {

// Seconds per iteration of each bare peer, as measured in this run.
inline std::map<std::string, double>& peerSeconds()
{
    static std::map<std::string, double> seconds;
    return seconds;
}

// The time between start and stop, per iteration (paused set-up left out), recorded for a
// bare peer or compared with one.
class PeerClock {
public:
    explicit PeerClock(benchmark::State& state)
        : m_state(state)
    {
    }
    void start() { m_started = std::chrono::steady_clock::now(); }
    void stop() { m_total += std::chrono::steady_clock::now() - m_started; }
    double secondsPerIteration() const
    {
        const auto n = m_state.iterations();
        return n > 0 ? std::chrono::duration<double>(m_total).count() / static_cast<double>(n) : 0.0;
    }
    void recordAs(const std::string& peer) { peerSeconds()[peer] = secondsPerIteration(); }
    void compareWith(const std::string& peer)
    {
        const auto it = peerSeconds().find(peer);
        if (it == peerSeconds().end() || it->second <= 0.0) {
            m_state.SetLabel("no " + peer + " in this run");
            return;
        }
        m_state.counters["x_bare"] = secondsPerIteration() / it->second;
        m_state.counters["ms"] = secondsPerIteration() * 1e3;
        m_state.counters["bare_ms"] = it->second * 1e3;
        m_state.SetLabel("against " + peer);
    }

private:
    benchmark::State& m_state;
    std::chrono::steady_clock::time_point m_started;
    std::chrono::steady_clock::duration m_total {};
};

inline QGuiApplication& app()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "bench_workshoplibrary";
    static char* argv[] = { name, nullptr };
    // Never destroyed: at exit Qt SQL's own globals may already be gone when the
    // application object would run its post routines.
    // One application for every benchmark of the library; the dialogs' need widgets.
    static QGuiApplication* a = QCoreApplication::instance()
        ? static_cast<QGuiApplication*>(QCoreApplication::instance())
        : new QApplication(argc, argv);
    return *a;
}

} // namespace LibraryBench
