#include "report/PersistIo.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>

namespace Tqn::PersistIo {

bool writeMain(Ulv::PersistentTypeDef& types, Ulv::Writer& sink, const Ulv::MainPersistable& object, std::string* error)
{
    Ulv::PersistentWriter writer(types, sink);
    bool ok = writer.writeMainObject(object);
    if (!ok && error != nullptr) {
        const char* text = writer.getErrorText();
        *error = text != nullptr ? text : "unknown write failure";
    }
    if (!sink.isClosed() && !sink.flush()) {
        // Data that never reached the file must not be reported as stored.
        if (ok && error != nullptr)
            *error = "flush failed";
        ok = false;
    }
    if (ok && error != nullptr)
        error->clear();
    return ok;
}

bool readWholeFile(const QString& path, qint64 maxBytes, QByteArray& bytes, QString* error)
{
    const QString name = QFileInfo(path).fileName();
    QFile file(path);
    if (path.isEmpty() || !file.exists()) {
        if (error != nullptr)
            *error = QStringLiteral("File \"%1\" could not be found.").arg(name);
        return false;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        if (error != nullptr)
            *error = QStringLiteral("File \"%1\" is not accessible.").arg(name);
        return false;
    }
    if (file.size() > maxBytes) {
        if (error != nullptr)
            *error = QStringLiteral("File \"%1\" is too large.").arg(name);
        return false;
    }
    bytes = file.read(maxBytes + 1);
    if (bytes.size() > maxBytes || file.error() != QFileDevice::NoError) {
        if (error != nullptr)
            *error = QStringLiteral("File \"%1\" could not be read.").arg(name);
        bytes.clear();
        return false;
    }
    return true;
}

bool writeWholeFile(const QString& path, const QByteArray& bytes, QString* error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        if (error != nullptr)
            *error = QStringLiteral("File \"%1\" could not be written: %2")
                         .arg(QFileInfo(path).fileName(), file.errorString());
        return false;
    }
    return true;
}

} // namespace Tqn::PersistIo
