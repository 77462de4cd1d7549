#include "measurement/MeasurementFiles.h"

#include <exception>

#include <QtCore/QFile>

#include "base/persistence/Document.h"
#include "measurement/DocumentTexts.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrFile.h"
#include "measurement/doors/DoorProject.h"
#include "measurement/doors/Opening.h"

namespace TqnSD {

namespace {

void setFileError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

// The whole file, read from its absolute path once its size is known to be
// within the bound (the buffer is never larger than the file).
bool readMeasurementBytes(const QFileInfo& file, QByteArray& bytes, QString* error)
{
    const QString path = file.absoluteFilePath();
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly)) {
        setFileError(error, QStringLiteral("Cannot open '%1': %2").arg(path, in.errorString()));
        return false;
    }
    const qint64 size = in.size();
    if (size > kMaxMeasurementFileBytes) {
        setFileError(error, QStringLiteral("'%1' is too large (%2 bytes).").arg(path).arg(size));
        return false;
    }
    bytes = in.read(size);
    if (in.error() != QFileDevice::NoError || bytes.size() != size) {
        setFileError(error, QStringLiteral("Cannot read '%1': %2").arg(path, in.errorString()));
        bytes.clear();
        return false;
    }
    return true;
}

// The message of a failed bytes read, with the file it came from in front.
void nameFile(QString* error, const QFileInfo& file)
{
    if (error)
        *error = QStringLiteral("%1: %2").arg(file.absoluteFilePath(), *error);
}

const char16_t* wide(const QString& text)
{
    return reinterpret_cast<const char16_t*>(text.utf16());
}

} // namespace

std::unique_ptr<MsrDataModel> measurementFromBytes(
    const QByteArray& bytes, const QString& projectName, const QString& measurementName, QString* error)
{
    std::unique_ptr<MsrDataModel> model;
    try {
        model = loadMsrDataModelFromBytes(bytes, error);
        if (!model)
            return nullptr;
        if (!projectName.isEmpty()) {
            model->setProject(wide(projectName));
            model->setName(wide(measurementName));
        }
    }
    catch (const std::exception& e) {
        setFileError(error, QStringLiteral("The measurement cannot be read: %1").arg(QString::fromUtf8(e.what())));
        return nullptr;
    }
    model->clearChanged();
    return model;
}

std::unique_ptr<MsrDataModel> loadMeasurementFile(
    const QFileInfo& file, const QString& projectName, const QString& measurementName, QString* error)
{
    QByteArray bytes;
    if (!readMeasurementBytes(file, bytes, error))
        return nullptr;
    std::unique_ptr<MsrDataModel> model = measurementFromBytes(bytes, projectName, measurementName, error);
    if (!model)
        nameFile(error, file);
    return model;
}

std::unique_ptr<Opening> openingProjectFromBytes(
    const QByteArray& bytes, const QString& projectName, const QString& measurementName, QString* error)
{
    std::unique_ptr<Opening> opening;
    try {
        ProjectDataDef types;
        Ulv::LoadResult<Opening> loaded = Ulv::loadMain<Opening>(types, bytes);
        if (!loaded) {
            setFileError(error,
                isOtherMainClass(loaded.error)
                    ? QStringLiteral("The stream holds no door opening.")
                    : QStringLiteral("The opening cannot be read: %1").arg(loadErrorText(loaded.error)));
            return nullptr;
        }
        opening = std::move(loaded.object);
        if (!projectName.isEmpty()) {
            opening->setName(wide(measurementName));
            opening->model().setName(wide(measurementName));
            opening->model().setProject(wide(projectName));
        }
    }
    catch (const std::exception& e) {
        setFileError(error, QStringLiteral("The opening cannot be read: %1").arg(QString::fromUtf8(e.what())));
        return nullptr;
    }
    // The opening's own step leaves the attribute list's marks alone; the
    // measurement's step clears them.
    opening->clearChanged();
    opening->model().clearChanged();
    return opening;
}

std::unique_ptr<Opening> loadOpeningProjectFile(
    const QFileInfo& file, const QString& projectName, const QString& measurementName, QString* error)
{
    QByteArray bytes;
    if (!readMeasurementBytes(file, bytes, error))
        return nullptr;
    std::unique_ptr<Opening> opening = openingProjectFromBytes(bytes, projectName, measurementName, error);
    if (!opening)
        nameFile(error, file);
    return opening;
}

} // namespace TqnSD
