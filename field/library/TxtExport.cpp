#include "library/TxtExport.h"

#include <QtCore/QSaveFile>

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
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return exporter.reportFailure(kind, {}, text16(model.project()), text16(model.name()));
    TxtOutContext context { &file, exporter.europeanDates(), measurementFile };
    if (!profile.write(context, model)) {
        file.cancelWriting();
        return false;
    }
    if (!file.commit())
        return exporter.reportFailure(kind, {}, text16(model.project()), text16(model.name()));
    return true;
}

} // namespace Tqn
