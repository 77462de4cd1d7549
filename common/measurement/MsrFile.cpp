#include "measurement/MsrFile.h"

#include <QtCore/QSaveFile>

#include <cstdio>
#include <exception>

#include "base/Exceptions.h"
#include "base/files/FileHelpers.h"
#include "base/persistence/PersistentReader.h"
#include "base/persistence/PersistentWriter.h"
#include "base/streams/ByteArrayStream.h"
#include "base/streams/FileStream.h"
#include "measurement/MsrAttrDef.h"
#include "measurement/MsrAttrList.h"
#include "measurement/MsrDataDef.h"
#include "measurement/MsrDataModel.h"

namespace TqnSD {

namespace {

void setError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

QString readerError(const Ulv::PersistentReader& reader)
{
    const char* text = reader.getErrorText();
    QString message = QString::fromUtf8(text && *text ? text : "unknown error");
    const int64_t at = reader.getErrorPosition();
    if (at >= 0)
        message += QStringLiteral(" (at byte %1)").arg(at);
    return message;
}

// The main object when it is a measurement; anything else is deleted.
std::unique_ptr<MsrDataModel> readModel(Ulv::Reader& source, QString* error)
{
    MsrDataDef types;
    Ulv::PersistentReader reader(types, source);
    std::unique_ptr<Ulv::MainPersistable> main(reader.readMainObject());
    if (!main) {
        setError(error, QStringLiteral("The measurement cannot be read: %1").arg(readerError(reader)));
        return nullptr;
    }
    auto* model = dynamic_cast<MsrDataModel*>(main.get());
    if (model == nullptr) {
        setError(error, QStringLiteral("The stream holds no measurement."));
        return nullptr;
    }
    main.release();
    return std::unique_ptr<MsrDataModel>(model);
}

} // namespace

std::unique_ptr<MsrDataModel> loadMsrDataModel(const QFileInfo& file, QString* error)
{
    const QString path = file.absoluteFilePath();
    std::FILE* handle = Tqn::openFile(path, "rb");
    if (handle == nullptr) {
        setError(error, QStringLiteral("Cannot open measurement file '%1'.").arg(path));
        return nullptr;
    }
    std::unique_ptr<MsrDataModel> model;
    try {
        Ulv::StdioReader source(handle, true);
        model = readModel(source, error);
    }
    catch (const std::exception& e) {
        setError(error, QString::fromStdString(Ulv::describeException(e)));
        model.reset();
    }
    if (!model) {
        if (error)
            *error = QStringLiteral("Cannot read measurement file '%1': %2").arg(path, *error);
        return nullptr;
    }
    model->clearChanged();
    return model;
}

std::unique_ptr<MsrDataModel> loadMsrDataModelFromBytes(const QByteArray& bytes, QString* error)
{
    try {
        Tqn::ByteArrayReader source(bytes);
        return readModel(source, error);
    }
    catch (const std::exception& e) {
        setError(error, QString::fromStdString(Ulv::describeException(e)));
        return nullptr;
    }
}

QByteArray storeMsrDataModelToBytes(const MsrDataModel& model, QString* error)
{
    try {
        MsrDataDef types;
        Tqn::ByteArrayWriter sink;
        Ulv::PersistentWriter writer(types, sink);
        writer.setCompressed(true);
        if (!writer.writeMainObject(model)) {
            const char* text = writer.getErrorText();
            setError(error,
                QStringLiteral("The measurement cannot be written: %1")
                    .arg(QString::fromUtf8(text && *text ? text : "unknown error")));
            return QByteArray();
        }
        return sink.bytes();
    }
    catch (const std::exception& e) {
        setError(error, QString::fromStdString(Ulv::describeException(e)));
        return QByteArray();
    }
}

bool storeMsrDataModel(const MsrDataModel& model, const QString& path, QString* error)
{
    const QByteArray bytes = storeMsrDataModelToBytes(model, error);
    if (bytes.isEmpty())
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        setError(error, QStringLiteral("Cannot write measurement file '%1': %2").arg(path, file.errorString()));
        return false;
    }
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        setError(error, QStringLiteral("Cannot write measurement file '%1': %2").arg(path, file.errorString()));
        file.cancelWriting();
        return false;
    }
    return true;
}

} // namespace TqnSD
