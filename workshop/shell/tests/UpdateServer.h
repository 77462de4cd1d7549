/*
 * Starts update_server.py as a child process and exchanges data with it through files in a
 * temporary directory: setRoutes writes the answers as JSON, requests reads back the log. The
 * Server constructor obtains the certificates, writes an empty route table, launches the script
 * and waits for its ready line to learn the port. domain, url and config are built from that port,
 * so they mean something only after a successful start. The certificate pairs are shared by the
 * servers of one test process, while each server has its own routes and log.
 */
#pragma once

// A real HTTPS server on 127.0.0.1 for the update tests (update_server.py beside this file),
// with certificates made by openssl when first needed: "good" for localhost and 127.0.0.1,
// "other" for a host name that 127.0.0.1 is not.

#include "testsupport/TestSupport.h"
#include "workshop/shell/tests/ServerReadyLine.h"

#include "workshop/shell/UpdateCheck.h"

#include <QtCore/QFile>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QProcess>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace update_server {

enum class Certificate { Good, Other };

struct CertificateFiles {
    TqnTest::TempDir dir;
    std::string pem(Certificate c) const
    {
        return dir.file(c == Certificate::Good ? "good.pem" : "other.pem").string();
    }
    std::string key(Certificate c) const
    {
        return dir.file(c == Certificate::Good ? "good.key" : "other.key").string();
    }
};

inline const CertificateFiles& certificateFiles()
{
    // Built on the first call and kept until the process exits. The pointer lets the lambda hand
    // out the filled object without copying or moving its directory.
    static const std::unique_ptr<CertificateFiles> files = [] {
        auto made = std::make_unique<CertificateFiles>();
        for (const auto& [c, name] :
            { std::pair { Certificate::Good, "localhost" }, std::pair { Certificate::Other, "wrong.example" } }) {
            const std::string san = c == Certificate::Good ? "subjectAltName=DNS:localhost,IP:127.0.0.1"
                                                           : "subjectAltName=DNS:wrong.example";
            // -x509 makes the certificate self-signed, so it can itself serve as the trusted one;
            // -nodes leaves the key without a passphrase.
            const auto result = TqnTest::runChecker({ "openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt",
                "ec_paramgen_curve:prime256v1", "-nodes", "-keyout", made->key(c), "-out", made->pem(c), "-days", "2",
                "-subj", std::string("/CN=") + name, "-addext", san });
            // ASSERT_EQ would not compile here because the lambda returns a value; after a failure
            // the loop goes on.
            EXPECT_EQ(result.exitCode, 0) << result.output;
        }
        return made;
    }();
    return *files;
}

inline QList<QSslCertificate> certificate(Certificate c)
{
    return QSslCertificate::fromPath(QString::fromStdString(certificateFiles().pem(c)));
}

inline QJsonObject route(int status, const QByteArray& body, const QJsonObject& headers = {})
{
    // JSON strings cannot carry arbitrary bytes, so the body travels as hex: "ok" becomes "6f6b".
    return QJsonObject { { QStringLiteral("status"), status },
        { QStringLiteral("bodyHex"), QString::fromLatin1(body.toHex()) }, { QStringLiteral("headers"), headers } };
}

class Server {
public:
    explicit Server(Certificate served = Certificate::Good)
    {
        const auto& files = certificateFiles();
        // Written before the start, so the file exists when the script receives its path.
        setRoutes({});
        m_process.setProcessChannelMode(QProcess::SeparateChannels);
        m_process.start(QString::fromStdString(TqnTest::systemPython()),
            { QString::fromStdString((TqnTest::sourceRoot() / "workshop/shell/tests/update_server.py").string()),
                QString::fromStdString(files.pem(served)), QString::fromStdString(files.key(served)),
                QString::fromStdString(m_dir.file("routes.json").string()),
                QString::fromStdString(m_dir.file("log.txt").string()) });
        const ShellTest::ServerReadyLine ready = ShellTest::waitForServerReadyLine(m_process);
        // "PORT 40123" gives 40123; another line, or text that is no number, leaves 0 and fails
        // the check below.
        if (ready.line.startsWith("PORT "))
            m_port = ready.line.mid(5).trimmed().toInt();
        EXPECT_GT(m_port, 0) << ready.line.constData() << ready.failure.toStdString();
    }
    ~Server()
    {
        m_process.kill();
        m_process.waitForFinished(5'000);
    }
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    int port() const { return m_port; }
    QString domain() const { return QStringLiteral("127.0.0.1:%1").arg(m_port); }
    QByteArray url(const QByteArray& path) const { return "https://" + domain().toLatin1() + path; }

    void setRoutes(const QJsonObject& routes)
    {
        QFile file(QString::fromStdString(m_dir.file("routes.json").string()));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QJsonDocument(routes).toJson());
    }
    // The raw path (with its query) of every request so far.
    QStringList requests() const
    {
        QFile file(QString::fromStdString(m_dir.file("log.txt").string()));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    Workshop::UpdateServerConfig config(Certificate trusted = Certificate::Good) const
    {
        Workshop::UpdateServerConfig c;
        c.domain = domain();
        c.trusted = certificate(trusted);
        c.builtInContacts = { { QStringLiteral("T"), QStringLiteral("+1 555 0100"), QString() },
            { QStringLiteral("E"), QStringLiteral("help@example.com"), QStringLiteral("mailto:help@example.com") } };
        c.timeoutMs = 10'000;
        return c;
    }

private:
    // Declared before the process, hence destroyed after it: the child is gone before its files
    // are removed.
    TqnTest::TempDir m_dir;
    QProcess m_process;
    int m_port = 0;
};

} // namespace update_server
