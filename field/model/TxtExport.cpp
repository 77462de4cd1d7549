#include "model/TxtExport.h"

#include <QtCore/QBuffer>

#include "base/files/FileHelpers.h"

#include "formats/ModelExporter.h"
#include "measurement/MsrDataModel.h"

namespace Tqn {

namespace {

QString text16(const char16_t* text)
{
    return text ? QString::fromUtf16(text) : QString();
}

} // namespace

bool writeTxtWithProfile(ModelExporter& exporter, const TqnSD::MsrDataModel& model, const QFileInfo& measurementFile,
    TextProfileWriter& profile, const QString& path)
{
    const QString kind = QStringLiteral("TXT");
    // The text is made whole in memory and then saved in one piece: a failed profile leaves the
    // old file as it was.
    QByteArray text;
    QBuffer buffer(&text);
    buffer.open(QIODevice::WriteOnly);
    TxtOutContext context { &buffer, exporter.europeanDates(), measurementFile };
    if (!profile.write(context, model))
        return false;
    buffer.close();
    if (!Tqn::writeWholeFile(path, text, nullptr))
        return exporter.reportFailure(kind, {}, text16(model.project()), text16(model.name()));
    return true;
}

} // namespace Tqn
