/*
 * Reads and writes a measurement as one persistence stream, in memory or on disk. Both loads end
 * in readModel, which turns the reader's error into a failure with a message. The stores build on
 * each other: the model becomes bytes, the bytes become a file, and the save on top first updates
 * the model. Errors travel up as results, and the file functions add the path to them.
 */
#include "measurement/MsrFile.h"

#include <QtCore/QCoreApplication>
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

// The main object when it is a measurement; a new type set for every read.
Tqn::Result<std::unique_ptr<MsrDataModel>> readModel(Ulv::Reader& source)
{
    MsrDataDef types;
    Ulv::LoadResult<MsrDataModel> loaded = Ulv::loadMain<MsrDataModel>(types, source);
    if (!loaded) {
        const Tqn::Failure failure = loaded.error;
        // A stream whose main object is of another class gets a message of its own; other errors
        // keep the reader's text.
        return isOtherMainClass(loaded.error)
            ? failure.withMessage(QStringLiteral("The stream holds no measurement."))
            : failure.withMessage(
                QStringLiteral("The measurement cannot be read: %1").arg(loadErrorText(loaded.error)));
    }
    return std::move(loaded.object);
}

} // namespace

Tqn::Result<std::unique_ptr<MsrDataModel>> loadMsrDataModel(const QFileInfo& file, int32_t flags)
{
    const QString path = file.absoluteFilePath();
    std::FILE* handle = Tqn::openFile(path, "rb");
    if (handle == nullptr)
        return Tqn::Failure(QStringLiteral("Cannot open measurement file '%1'.").arg(path), path);
    Ulv::StdioReader source(handle, true);
    Tqn::Result<std::unique_ptr<MsrDataModel>> read = readModel(source);
    if (!read) {
        const Tqn::Failure& why = read.failure();
        return why.withMessage(QStringLiteral("Cannot read measurement file '%1': %2").arg(path, why.message)).at(path);
    }
    std::unique_ptr<MsrDataModel> model = std::move(read).value();
    // The flags are tested one by one, so a value of 3 sets both names. Only the last suffix is
    // dropped: kitchen.v2.tqn8 gives the name kitchen.v2.
    if ((flags & kMsrNameFromFile) != 0)
        model->setName(reinterpret_cast<const char16_t*>(file.completeBaseName().utf16()));
    if ((flags & kMsrProjectFromFolder) != 0)
        model->setProject(reinterpret_cast<const char16_t*>(file.absoluteDir().dirName().utf16()));
    model->clearChanged();
    return model;
}

Tqn::Result<std::unique_ptr<MsrDataModel>> loadMsrDataModelFromBytes(const QByteArray& bytes)
{
    Tqn::ByteArrayReader source(bytes);
    return readModel(source);
}

Tqn::Result<QByteArray> storeMsrDataModelToBytes(const MsrDataModel& model)
{
    MsrDataDef types;
    std::string why;
    std::optional<QByteArray> bytes = Ulv::saveMainBytes(types, model, &why, true);
    if (!bytes)
        return Tqn::Failure(QStringLiteral("The measurement cannot be written: %1").arg(QString::fromStdString(why)));
    return *std::move(bytes);
}

Tqn::Result<void> storeMsrDataModel(const MsrDataModel& model, const QString& path)
{
    Tqn::Result<QByteArray> bytes = storeMsrDataModelToBytes(model);
    // The whole stream exists in memory before the file is touched, so a measurement that cannot
    // be turned into bytes never gets as far as the disk.
    if (!bytes)
        return Tqn::Failure(bytes.failure()).at(path);
    QString why;
    if (!Tqn::writeWholeFile(path, *bytes, &why))
        // The field program shows this line to the templater as it stands, so it is asked in the
        // program's language; a program without its translation (the workshop, the tests) keeps
        // these words.
        return Tqn::Failure(
            QCoreApplication::translate("MsrFile", "Cannot write measurement file '%1': %2").arg(path, why), path);
    return {};
}

Tqn::Result<void> storeMsrDataModelFile(MsrDataModel& model, const QString& path, int64_t modificationTime)
{
    // Date and projection are updated before the model is turned into bytes, so that the file
    // holds them. A time of 0 or below leaves the date as it is. A failed store does not take
    // these updates back out of the model.
    if (modificationTime > 0)
        model.setDateModified(modificationTime);
    (void)model.updateProjection();
    Tqn::Result<void> stored = storeMsrDataModel(model, path);
    if (stored)
        model.clearModified();
    return stored;
}

} // namespace TqnSD
