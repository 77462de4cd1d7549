// Importing 200 files of 50 KB from a loopback device server (pyftpdlib), beside bare
// sequential libcurl loops that fetch the same files over one reused connection.
//
// Every loop writes as the import does: each file beside its place, flushed to the disk and then
// put in place, since a file the import leaves behind must survive a power cut. The easy
// interface's loop meets libcurl's stall on a reused connection (a passive-mode answer read at
// once leaves the data connection unbegun until a one-second wait ends): "stalled" counts those
// files. The multi loop polls at most a millisecond and shows what the loop costs without them;
// run once more without flushing, it shows what the disk's part of the time is.

#include "workshop/measure/FtpTask.h"
#include "workshop/measure/TqnRemoteNet.h"

#include <benchmark/benchmark.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>

#include <curl/curl.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

constexpr int kFiles = 200;
constexpr int kFileBytes = 50 * 1024;
const QString kUser = QStringLiteral("bench");
const QString kPassword = QStringLiteral("bnch5");

QCoreApplication& application()
{
    static int argc = 1;
    static char name[] = "bench_workshopmeasure";
    static char* argv[] = { name, nullptr };
    static QCoreApplication app(argc, argv);
    return app;
}

// The server over a store of one project "B" with the files, for the whole run.
struct Device {
    QTemporaryDir dir;
    QProcess process;
    quint16 port = 0;

    Device()
    {
        const QString project = dir.filePath(QStringLiteral("root/home/projects/new/B"));
        QDir().mkpath(project);
        QDir().mkpath(dir.filePath(QStringLiteral("root/home/projects/inTransfer")));
        const QByteArray content(kFileBytes, 'm');
        for (int i = 0; i < kFiles; ++i) {
            QFile file(project + QStringLiteral("/f%1.tqn8").arg(i, 3, 10, QLatin1Char('0')));
            if (file.open(QIODevice::WriteOnly))
                file.write(content);
        }
        // Its log goes nowhere: the bare loops run no event loop to drain a pipe, and a full pipe
        // would stop the server in the middle of a run.
        process.setStandardErrorFile(QProcess::nullDevice());
        process.start(QStringLiteral("/usr/bin/python3"),
            { QStringLiteral(TQN_MEASURE_SOURCE_DIR "/tests/ftp_device.py"), dir.filePath(QStringLiteral("root")),
                kUser, kPassword, dir.filePath(QStringLiteral("stats.txt")) });
        QByteArray line;
        QElapsedTimer timer;
        timer.start();
        while (!line.endsWith('\n') && timer.elapsed() < 20000) {
            process.waitForReadyRead(200);
            line += process.readAllStandardOutput();
        }
        if (line.startsWith("port "))
            port = quint16(line.mid(5).trimmed().toUInt());
    }
    ~Device()
    {
        process.terminate();
        process.waitForFinished(5000);
    }
};

Device& device()
{
    application();
    static Device d;
    return d;
}

// Waits for events as the dialog's event loop does, rather than spinning beside the server.
template <typename Condition> bool runUntil(Condition condition)
{
    QElapsedTimer timer;
    timer.start();
    // Wakes the wait now and then, so that the time-out holds even when nothing happens.
    QTimer tick;
    tick.start(100);
    while (!condition() && timer.elapsed() < 120000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return condition();
}

// The time each file took, from the start or the previous file.
struct FileTimes {
    QElapsedTimer clock;
    qint64 last = 0;
    qint64 slowestNs = 0;
    int stalled = 0;

    void start()
    {
        clock.start();
        last = 0;
    }
    void fileDone()
    {
        const qint64 now = clock.nsecsElapsed();
        slowestNs = std::max(slowestNs, now - last);
        stalled += now - last > 500'000'000 ? 1 : 0;
        last = now;
    }
    void report(benchmark::State& state) const
    {
        state.counters["slowest_file_ms"] = double(slowestNs) / 1e6;
        state.counters["stalled"] = stalled;
    }
};

void ImportThroughTheClient(benchmark::State& state)
{
    Device& d = device();
    if (d.port == 0) {
        state.SkipWithError("no FTP server");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir local;
        TracelonModule::TqnRemoteNet::Options options;
        options.ftpPort = d.port;
        options.discovery.replyPort = 0;
        TracelonModule::TqnRemoteNet remote(nullptr, local.path(), options);
        remote.setLogin(kUser, kPassword);
        int synced = 0;
        int downloaded = 0;
        FileTimes times;
        QObject::connect(&remote, &TracelonModule::TqnRemoteNet::projectSynced, [&] { ++synced; });
        QObject::connect(&remote, &TracelonModule::TqnRemoteNet::fileDownloaded, [&] {
            ++downloaded;
            times.fileDone();
        });
        remote.connectTo(QStringLiteral("127.0.0.1"));
        runUntil([&] { return remote.state() != TracelonModule::TqnRemoteNet::Connecting; });
        remote.listDirectory(QStringLiteral("/home/projects/new/"));
        remote.runTasks();
        runUntil([&] { return synced == 1; });
        remote.syncProject(QStringLiteral("B"));
        runUntil([&] { return synced == 2; });
        QStringList paths;
        for (const QFileInfo& file : remote.projects().value(QStringLiteral("B")).files)
            paths.append(file.filePath());
        state.ResumeTiming();
        times.start();
        const int queued = remote.downloadFiles(paths);
        runUntil([&] { return downloaded >= queued && remote.taskCount() == 0; });
        if (queued != kFiles || downloaded != kFiles)
            state.SkipWithError("not every file arrived");
        times.report(state);
    }
    state.counters["files"] = kFiles;
}

size_t writeToFile(char* data, size_t size, size_t count, void* file)
{
    return std::fwrite(data, size, count, static_cast<std::FILE*>(file));
}

QByteArray fileUrl(quint16 port, int index)
{
    return "ftp://127.0.0.1:" + QByteArray::number(port) + "/%2Fhome/projects/new/B/f"
        + QByteArray::number(index).rightJustified(3, '0') + ".tqn8";
}

// One file written beside its place, as the import writes: flushed to the disk, then renamed.
class DurableFile {
public:
    explicit DurableFile(const QString& path)
        : m_path(QFile::encodeName(path))
        , m_part(m_path + ".part")
        , m_file(std::fopen(m_part.constData(), "wb"))
    {
    }
    ~DurableFile()
    {
        if (m_file)
            std::fclose(m_file);
    }
    DurableFile(const DurableFile&) = delete;
    DurableFile& operator=(const DurableFile&) = delete;

    std::FILE* file() const { return m_file; }
    // Without flushing, only to show what the flush costs: the import never writes that way.
    bool commit(bool flushed = true)
    {
        const bool written = m_file && std::fflush(m_file) == 0 && (!flushed || ::fdatasync(::fileno(m_file)) == 0);
        const bool closed = m_file && std::fclose(m_file) == 0;
        m_file = nullptr;
        return written && closed && std::rename(m_part.constData(), m_path.constData()) == 0;
    }

private:
    QByteArray m_path;
    QByteArray m_part;
    std::FILE* m_file;
};

CURL* bareHandle()
{
    CURL* easy = curl_easy_init();
    curl_easy_setopt(easy, CURLOPT_USERNAME, "bench");
    curl_easy_setopt(easy, CURLOPT_PASSWORD, "bnch5");
    curl_easy_setopt(easy, CURLOPT_FTP_FILEMETHOD, long(CURLFTPMETHOD_SINGLECWD));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &writeToFile);
    return easy;
}

void BareSequentialCurl(benchmark::State& state)
{
    Device& d = device();
    if (d.port == 0) {
        state.SkipWithError("no FTP server");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir local;
        CURL* easy = bareHandle();
        FileTimes times;
        state.ResumeTiming();
        times.start();
        int fetched = 0;
        for (int i = 0; i < kFiles; ++i) {
            DurableFile file(local.filePath(QStringLiteral("f%1.tqn8").arg(i)));
            curl_easy_setopt(easy, CURLOPT_URL, fileUrl(d.port, i).constData());
            curl_easy_setopt(easy, CURLOPT_WRITEDATA, file.file());
            fetched += curl_easy_perform(easy) == CURLE_OK && file.commit() ? 1 : 0;
            times.fileDone();
        }
        state.PauseTiming();
        curl_easy_cleanup(easy);
        state.ResumeTiming();
        if (fetched != kFiles)
            state.SkipWithError("not every file arrived");
        times.report(state);
    }
    state.counters["files"] = kFiles;
}

// The same loop on a multi handle that never waits longer than a millisecond for its sockets;
// with the argument 0 its files are not flushed to the disk.
void BareSequentialCurlMulti(benchmark::State& state)
{
    const bool flushed = state.range(0) != 0;
    Device& d = device();
    if (d.port == 0) {
        state.SkipWithError("no FTP server");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir local;
        CURL* easy = bareHandle();
        CURLM* multi = curl_multi_init();
        FileTimes times;
        QByteArray firstError;
        state.ResumeTiming();
        times.start();
        int fetched = 0;
        for (int i = 0; i < kFiles; ++i) {
            DurableFile file(local.filePath(QStringLiteral("f%1.tqn8").arg(i)));
            curl_easy_setopt(easy, CURLOPT_URL, fileUrl(d.port, i).constData());
            curl_easy_setopt(easy, CURLOPT_WRITEDATA, file.file());
            curl_multi_add_handle(multi, easy);
            CURLcode result = CURLE_FAILED_INIT;
            for (bool done = false; !done;) {
                int running = 0;
                curl_multi_perform(multi, &running);
                int left = 0;
                while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
                    if (message->msg == CURLMSG_DONE) {
                        result = message->data.result;
                        done = true;
                    }
                }
                if (!done)
                    curl_multi_poll(multi, nullptr, 0, 1, nullptr);
            }
            curl_multi_remove_handle(multi, easy);
            if (result != CURLE_OK && firstError.isEmpty())
                firstError = QByteArray::number(i) + ": " + curl_easy_strerror(result);
            fetched += result == CURLE_OK && file.commit(flushed) ? 1 : 0;
            times.fileDone();
        }
        state.PauseTiming();
        curl_multi_cleanup(multi);
        curl_easy_cleanup(easy);
        state.ResumeTiming();
        if (fetched != kFiles)
            state.SkipWithError(("not every file arrived, " + firstError).constData());
        times.report(state);
    }
    state.counters["files"] = kFiles;
}

} // namespace

// The bare loops first: they reuse one connection, and the server handles that best while fresh.
BENCHMARK(BareSequentialCurl)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BareSequentialCurlMulti)
    ->ArgName("flushed")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();
BENCHMARK(ImportThroughTheClient)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
