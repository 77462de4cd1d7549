#pragma once
// The text export of a measurement laid out by a text-output profile. The profile writer is
// the transfer's; this side only gives it a file that is written whole or not at all.

#include <QtCore/QFileInfo>
#include <QtCore/QString>

class QIODevice;

namespace TqnSD {
class MsrDataModel;
}

namespace Tqn {

class ModelExporter;

// What a profile writer writes on: the output and the measurement's file, with the export's
// date order. The counters of a run are the writer's own.
struct TxtOutContext {
    QIODevice* output = nullptr;
    bool europeanDates = false;
    QFileInfo measurementFile;
};

// A text-output profile as the export sees it.
class TextProfileWriter {
public:
    virtual ~TextProfileWriter() = default;
    // Writes the measurement; true when the file was written completely.
    virtual bool write(TxtOutContext& context, const TqnSD::MsrDataModel& model) = 0;
};

// Runs the profile writer on a new file at the path and keeps the file only when the writer
// succeeded; its answer is returned. A file that cannot be created or stored is reported
// through the exporter ("TXT", with the measurement's project and name) and the reporter's
// answer returned.
bool writeTxtWithProfile(ModelExporter& exporter, const TqnSD::MsrDataModel& model, const QFileInfo& measurementFile,
    TextProfileWriter& profile, const QString& path);

} // namespace Tqn
