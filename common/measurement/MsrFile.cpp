#include "measurement/MsrFile.h"

#include <QtCore/QDir>

#include <cstdio>
#include <optional>
#include <string>

#include "base/files/FileHelpers.h"
#include "base/persistence/Document.h"
#include "base/streams/ByteArrayStream.h"
#include "base/streams/FileStream.h"
#include "measurement/DocumentTexts.h"
#include "measurement/MsrDataDef.h"
#include "measurement/MsrDataModel.h"

namespace TqnSD {

namespace {

void setError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

// The main object when it is a measurement; a new type set for every read.
std::unique_ptr<MsrDataModel> readModel(Ulv::Reader& source, QString* error)
{
    MsrDataDef types;
    Ulv::LoadResult<MsrDataModel> loaded = Ulv::loadMain<MsrDataModel>(types, source);
    if (!loaded) {
        setError(error,
            isOtherMainClass(loaded.error)
                ? QStringLiteral("The stream holds no measurement.")
                : QStringLiteral("The measurement cannot be read: %1").arg(loadErrorText(loaded.error)));
    }
    return std::move(loaded.object);
}

} // namespace

std::unique_ptr<MsrDataModel> loadMsrDataModel(const QFileInfo& file, QString* error)
{
    return loadMsrDataModel(file, 0, error);
}

std::unique_ptr<MsrDataModel> loadMsrDataModel(const QFileInfo& file, int32_t flags, QString* error)
{
    const QString path = file.absoluteFilePath();
    std::FILE* handle = Tqn::openFile(path, "rb");
    if (handle == nullptr) {
        setError(error, QStringLiteral("Cannot open measurement file '%1'.").arg(path));
        return nullptr;
    }
    Ulv::StdioReader source(handle, true);
    QString why;
    std::unique_ptr<MsrDataModel> model = readModel(source, &why);
    if (!model) {
        setError(error, QStringLiteral("Cannot read measurement file '%1': %2").arg(path, why));
        return nullptr;
    }
    if ((flags & kMsrNameFromFile) != 0)
        model->setName(reinterpret_cast<const char16_t*>(file.completeBaseName().utf16()));
    if ((flags & kMsrProjectFromFolder) != 0)
        model->setProject(reinterpret_cast<const char16_t*>(file.absoluteDir().dirName().utf16()));
    model->clearChanged();
    return model;
}

std::unique_ptr<MsrDataModel> loadMsrDataModelFromBytes(const QByteArray& bytes, QString* error)
{
    Tqn::ByteArrayReader source(bytes);
    return readModel(source, error);
}

QByteArray storeMsrDataModelToBytes(const MsrDataModel& model, QString* error)
{
    MsrDataDef types;
    std::string why;
    std::optional<QByteArray> bytes = Ulv::saveMainBytes(types, model, &why, true);
    if (!bytes) {
        setError(error, QStringLiteral("The measurement cannot be written: %1").arg(QString::fromStdString(why)));
        return QByteArray();
    }
    return *std::move(bytes);
}

bool storeMsrDataModel(const MsrDataModel& model, const QString& path, QString* error)
{
    const QByteArray bytes = storeMsrDataModelToBytes(model, error);
    if (bytes.isEmpty())
        return false;
    QString why;
    if (!Tqn::writeWholeFile(path, bytes, &why)) {
        setError(error, QStringLiteral("Cannot write measurement file '%1': %2").arg(path, why));
        return false;
    }
    return true;
}

bool storeMsrDataModelFile(MsrDataModel& model, const QString& path, int64_t modificationTime, QString* error)
{
    if (modificationTime > 0)
        model.setDateModified(modificationTime);
    (void)model.updateProjection();
    if (!storeMsrDataModel(model, path, error))
        return false;
    model.clearModified();
    return true;
}

} // namespace TqnSD
