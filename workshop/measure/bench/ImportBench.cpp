// Importing 200 files of 50 KB from a loopback device server (pyftpdlib), beside a bare
// sequential libcurl loop that fetches the same files over one reused connection.

#include "workshop/measure/FtpTask.h"
#include "workshop/measure/TqnRemoteNet.h"

#include <benchmark/benchmark.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>

#include <curl/curl.h>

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

template <typename Condition> bool runUntil(Condition condition)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition() && timer.elapsed() < 120000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return condition();
}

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
        QObject::connect(&remote, &TracelonModule::TqnRemoteNet::projectSynced, [&] { ++synced; });
        QObject::connect(&remote, &TracelonModule::TqnRemoteNet::fileDownloaded, [&] { ++downloaded; });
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
        const int queued = remote.downloadFiles(paths);
        runUntil([&] { return downloaded >= queued && remote.taskCount() == 0; });
        if (queued != kFiles || downloaded != kFiles)
            state.SkipWithError("not every file arrived");
    }
    state.counters["files"] = kFiles;
}

size_t writeToFile(char* data, size_t size, size_t count, void* file)
{
    return std::fwrite(data, size, count, static_cast<std::FILE*>(file));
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
        CURL* easy = curl_easy_init();
        curl_easy_setopt(easy, CURLOPT_USERNAME, "bench");
        curl_easy_setopt(easy, CURLOPT_PASSWORD, "bnch5");
        curl_easy_setopt(easy, CURLOPT_FTP_FILEMETHOD, long(CURLFTPMETHOD_SINGLECWD));
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &writeToFile);
        state.ResumeTiming();
        int fetched = 0;
        for (int i = 0; i < kFiles; ++i) {
            const QString name = QStringLiteral("f%1.tqn8").arg(i, 3, 10, QLatin1Char('0'));
            const QByteArray url
                = "ftp://127.0.0.1:" + QByteArray::number(d.port) + "/%2Fhome/projects/new/B/" + name.toUtf8();
            std::FILE* file = std::fopen(QFile::encodeName(local.filePath(name)).constData(), "wb");
            curl_easy_setopt(easy, CURLOPT_URL, url.constData());
            curl_easy_setopt(easy, CURLOPT_WRITEDATA, file);
            fetched += curl_easy_perform(easy) == CURLE_OK ? 1 : 0;
            std::fclose(file);
        }
        state.PauseTiming();
        curl_easy_cleanup(easy);
        state.ResumeTiming();
        if (fetched != kFiles)
            state.SkipWithError("not every file arrived");
    }
    state.counters["files"] = kFiles;
}

} // namespace

// The bare loop first: it reuses one connection, and the server handles that best while fresh.
BENCHMARK(BareSequentialCurl)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(ImportThroughTheClient)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
