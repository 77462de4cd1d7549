/*
 * Gathers the workshop's state into one EditData record and turns it into the two payloads of the
 * hand-over. buildEditData copies settings, icon, report and project information, library fields
 * and measurement once, so later changes to the settings do not reach an edit already built. The
 * payload functions then only read the record. The contents go through the locked accessors, while
 * the other fields are read without a lock and so must not change once another thread holds the
 * record.
 */
#include "workshop/measure/EditData.h"

#include "base/persistence/Document.h"
#include "base/text/DisplayState.h"
#include "base/text/ValueFormatter.h"
#include "ipc/PayloadCodec.h"
#include "measurement/MsrAttrList.h"
#include "measurement/MsrDataDef.h"
#include "report/InfoConfig.h"
#include "workshop/core/measurement/MeasurementInfo.h"
#include "workshop/core/settings/HostSettings.h"
#include "workshop/library/LibraryDatabase.h"
#include "workshop/library/LibraryModule.h"
#include "workshop/measure/MeasureNames.h"

#include <QtCore/QBuffer>
#include <QtGui/QIcon>
#include <QtGui/QPixmap>

namespace TracelonModule {

namespace {

constexpr int kIconSize = 32;
constexpr char kMeasurementSuffix[] = ".tqn8";
// The value formatter's unit mode of fractional inches: no decimals to hand over.
constexpr int kFractionalInches = 2;

} // namespace

QByteArray EditData::contents() const
{
    // The copy is taken under the lock, so a caller keeps these bytes even when setContents
    // replaces them right after.
    std::lock_guard lock(m_mutex);
    return m_contents;
}

void EditData::setContents(QByteArray bytes)
{
    std::lock_guard lock(m_mutex);
    m_contents = std::move(bytes);
}

QString EditData::projectName() const
{
    const qsizetype last = folderPath.lastIndexOf(QLatin1Char('/'));
    // If the only '/' were at 0, the search below would start at -1, which Qt takes as the last
    // character.
    if (last <= 0)
        return {};
    const qsizetype before = folderPath.lastIndexOf(QLatin1Char('/'), last - 1);
    // For "root/project/", last is 12 and before is 4, so seven characters from 5 give "project".
    // For "root/", before is -1 and the result is "root", although hasProjectFolder() is false
    // there.
    return folderPath.mid(before + 1, last - before - 1);
}

QString EditData::returnedPath(const QString& name) const
{
    return folderPath + name + QLatin1String(kMeasurementSuffix);
}

bool EditData::hasProjectFolder() const
{
    // "root/project/": a root folder's own files have no project to save into.
    return folderPath.count(QLatin1Char('/')) >= 2;
}

std::shared_ptr<EditData> buildEditData(const QByteArray& contents, const Workshop::ExplorerPath& path,
    const QIcon& icon, const Tqn::InfoConfig* infoConfig, const std::vector<Tqn::Property>& properties,
    const LibraryModule::LibraryDatabase* library)
{
    auto data = std::make_shared<EditData>();
    data->unit = Workshop::hostUnitMm() ? kFieldUnitMillimetre : kFieldUnitInch;
    data->currency = Workshop::hostCurrencyIndex();
    data->isEuDateFormat = Tqn::ValueFormatter::current().dateFormat != 1;
    data->dimensionColor = Workshop::hostDimensionColor().rgba();
    data->dimensionFontSize = Workshop::hostDimensionFontSize();
    const Tqn::ValueFormatter dimension = Tqn::dimensionFormatter();
    data->dimensionLengthDecimals = dimension.unitSystem == kFractionalInches ? -1 : dimension.lengthDecimals;
    data->dimensionAngleDecimals = dimension.angleDecimals;
    data->canSaveMeasurement = !path.isEmpty();

    if (!icon.isNull()) {
        QBuffer buffer(&data->openInHostIcon);
        buffer.open(QIODevice::WriteOnly);
        icon.pixmap(kIconSize, kIconSize).save(&buffer, "PNG");
    }
    if (infoConfig) {
        Tqn::InfoDef types;
        std::string error;
        // A failed save does not stop the edit: the error is logged and the field is handed over
        // empty.
        data->infoConfig = Ulv::saveMainBytes(types, *infoConfig, &error).value_or(QByteArray());
        if (data->infoConfig.isEmpty())
            logMeasureError(QStringLiteral("report information not handed over: ") + QString::fromStdString(error));
    }
    if (!properties.empty()) {
        if (const std::unique_ptr<TqnSD::MsrAttrList> attributes = Tqn::toMsrAttrList(properties)) {
            TqnSD::MsrDataDef types;
            std::string error;
            data->projectInfo = Ulv::saveMainBytes(types, *attributes, &error).value_or(QByteArray());
            if (data->projectInfo.isEmpty())
                logMeasureError(
                    QStringLiteral("project information not handed over: ") + QString::fromStdString(error));
        }
    }
    if (library) {
        // The field application opens the same file under the same catalog restriction.
        data->ctLibraryFile = library->fileName();
        data->ctLibraryFilter = library->table(LibraryModule::ItemTable::Materials).filter().toBytes();
    }
    data->setContents(contents);
    if (!path.isEmpty()) {
        // For "root/project/part.tqn8" the last '/' is at 12, so the left 13 characters,
        // "root/project/", are kept. Without a '/', -1 + 1 gives an empty folder.
        data->folderPath = path.left(path.lastIndexOf(QLatin1Char('/')) + 1);
        data->fileName = Workshop::fileBaseName(path);
    }
    return data;
}

std::shared_ptr<LibraryModule::LibraryDatabase> currentLibraryDatabase()
{
    // Only the program's own module: asking here must not make one.
    return LibraryModule::Module::exists() ? LibraryModule::Module::instance().database() : nullptr;
}

QByteArray loadSettingsPayload(const EditData& data)
{
    // Only values are written, so their order and widths are the layout of the message. The six
    // 32-bit values take 24 of the 42 bytes in kLoadSettingsFixedSize; the two flags and the four
    // empty variable fields account for the other 18.
    Tqn::Ipc::PayloadWriter out;
    out.writeI32(data.unit)
        .writeI32(data.currency)
        .writeBool(data.isEuDateFormat)
        .writeU32(data.dimensionColor)
        .writeI32(data.dimensionFontSize)
        .writeI32(data.dimensionLengthDecimals)
        .writeI32(data.dimensionAngleDecimals)
        .writeBool(data.canSaveMeasurement)
        .writeByteArray(data.openInHostIcon)
        .writeByteArray(data.infoConfig)
        .writeString(data.ctLibraryFile)
        .writeByteArray(data.ctLibraryFilter);
    return out.take();
}

QByteArray loadMeasurementPayload(const EditData& data)
{
    Tqn::Ipc::PayloadWriter out;
    // The contents are fetched at the time of the call, so after a hand-back this payload carries
    // the returned bytes.
    out.writeString(data.projectName())
        .writeString(data.fileName)
        .writeByteArray(data.contents())
        .writeByteArray(data.projectInfo);
    return out.take();
}

} // namespace TracelonModule
