#include "library/TxtExport.h"

#include <QtCore/QBuffer>

#include "base/files/AtomicFile.h"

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
    // The save's temporary beside the file comes first, so that a folder it cannot be made in is
    // reported before the profile runs; the text is made whole in memory, and a failed profile
    // drops the temporary and leaves the old file as it was.
    Tqn::AtomicFile file(path);
    if (!file.open())
        return exporter.reportFailure(kind, {}, text16(model.project()), text16(model.name()));
    QByteArray text;
    QBuffer buffer(&text);
    buffer.open(QIODevice::WriteOnly);
    TxtOutContext context { &buffer, exporter.europeanDates(), measurementFile };
    if (!profile.write(context, model))
        return false;
    buffer.close();
    if (!file.write(text.constData(), static_cast<size_t>(text.size())) || !file.commit())
        return exporter.reportFailure(kind, {}, text16(model.project()), text16(model.name()));
    return true;
}

} // namespace Tqn
