/*
 * Loads a measurement or an opening in two layers: the file functions read the bytes and pass them
 * to the matching bytes functions, which parse, rename and clear the change marks. Failures travel
 * back as results, and standard exceptions thrown while parsing or renaming are turned into
 * failures too. The file functions put the path in front of a parsing failure.
 */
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

// The whole file, read from its absolute path once its size is known to be
// within the bound (the buffer is never larger than the file).
Tqn::Result<QByteArray> readMeasurementBytes(const QFileInfo& file)
{
    const QString path = file.absoluteFilePath();
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly))
        return Tqn::Failure(QStringLiteral("Cannot open '%1': %2").arg(path, in.errorString()), path);
    const qint64 size = in.size();
    if (size > kMaxMeasurementFileBytes)
        return Tqn::Failure(QStringLiteral("'%1' is too large (%2 bytes).").arg(path).arg(size), path);
    QByteArray bytes = in.read(size);
    // The size is compared as well as the error state, so a file that yields fewer bytes than
    // announced is refused instead of being parsed as a truncated stream.
    if (in.error() != QFileDevice::NoError || bytes.size() != size)
        return Tqn::Failure(QStringLiteral("Cannot read '%1': %2").arg(path, in.errorString()), path);
    return bytes;
}

// The failure of a bytes read, with the file it came from in front.
Tqn::Failure nameFile(const Tqn::Failure& failure, const QFileInfo& file)
{
    const QString path = file.absoluteFilePath();
    return failure.withMessage(QStringLiteral("%1: %2").arg(path, failure.message)).at(path);
}

// The result points into the buffer of text and ends with a zero. It may be used only while that
// string lives unchanged, as in the setter calls below, where the caller holds the string.
const char16_t* wide(const QString& text)
{
    return reinterpret_cast<const char16_t*>(text.utf16());
}

} // namespace

Tqn::Result<std::unique_ptr<MsrDataModel>> measurementFromBytes(
    const QByteArray& bytes, const QString& projectName, const QString& measurementName)
{
    std::unique_ptr<MsrDataModel> model;
    try {
        Tqn::Result<std::unique_ptr<MsrDataModel>> read = loadMsrDataModelFromBytes(bytes);
        if (!read)
            return read;
        model = std::move(read).value();
        // An empty projectName also means that measurementName is ignored; the two names are
        // applied together or not at all.
        if (!projectName.isEmpty()) {
            model->setProject(wide(projectName));
            model->setName(wide(measurementName));
        }
    }
    catch (const std::exception& e) {
        return Tqn::Failure(QStringLiteral("The measurement cannot be read: %1").arg(QString::fromUtf8(e.what())));
    }
    // Clearing comes after the renaming, so that setting the names leaves no change mark behind.
    model->clearChanged();
    return model;
}

Tqn::Result<std::unique_ptr<MsrDataModel>> loadMeasurementFile(
    const QFileInfo& file, const QString& projectName, const QString& measurementName)
{
    Tqn::Result<QByteArray> bytes = readMeasurementBytes(file);
    if (!bytes)
        return bytes.failure();
    Tqn::Result<std::unique_ptr<MsrDataModel>> model = measurementFromBytes(*bytes, projectName, measurementName);
    // Only parsing failures get the path added here; the texts from readMeasurementBytes contain
    // it already.
    if (!model)
        return nameFile(model.failure(), file);
    return model;
}

Tqn::Result<std::unique_ptr<Opening>> openingProjectFromBytes(
    const QByteArray& bytes, const QString& projectName, const QString& measurementName)
{
    std::unique_ptr<Opening> opening;
    try {
        ProjectDataDef types;
        Ulv::LoadResult<Opening> loaded = Ulv::loadMain<Opening>(types, bytes);
        if (!loaded) {
            const Tqn::Failure failure = loaded.error;
            // A readable stream with a different main class gets its own message, so the user can
            // tell a wrong kind of file from a damaged one, whose message carries the load error
            // text.
            return isOtherMainClass(loaded.error)
                ? failure.withMessage(QStringLiteral("The stream holds no door opening."))
                : failure.withMessage(
                    QStringLiteral("The opening cannot be read: %1").arg(loadErrorText(loaded.error)));
        }
        opening = std::move(loaded.object);
        if (!projectName.isEmpty()) {
            // The measurement name goes to both the opening and its inner model, while the project
            // name is set on the model alone.
            opening->setName(wide(measurementName));
            opening->model().setName(wide(measurementName));
            opening->model().setProject(wide(projectName));
        }
    }
    catch (const std::exception& e) {
        return Tqn::Failure(QStringLiteral("The opening cannot be read: %1").arg(QString::fromUtf8(e.what())));
    }
    // The opening's own step leaves the attribute list's marks alone; the
    // measurement's step clears them.
    opening->clearChanged();
    opening->model().clearChanged();
    return opening;
}

Tqn::Result<std::unique_ptr<Opening>> loadOpeningProjectFile(
    const QFileInfo& file, const QString& projectName, const QString& measurementName)
{
    Tqn::Result<QByteArray> bytes = readMeasurementBytes(file);
    if (!bytes)
        return bytes.failure();
    Tqn::Result<std::unique_ptr<Opening>> opening = openingProjectFromBytes(*bytes, projectName, measurementName);
    if (!opening)
        return nameFile(opening.failure(), file);
    return opening;
}

} // namespace TqnSD
