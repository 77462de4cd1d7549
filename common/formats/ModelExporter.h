#pragma once
// File exports of a measurement's sketches: the sketch DXF (ordinary and
// machine presets) and the Intermac machine DXF. Failures are reported
// through the caller's reporter, whose answer says whether to go on.
//
// The exports of the measurement itself (raw data DXF, information XML,
// remarks text, exploded view) need the measurement document and are added
// beside these once it exists.

#include <memory>
#include <string>

#include <QtCore/QFileInfo>
#include <QtCore/QString>

#include "formats/CamDxfConfiguration.h"
#include "formats/MsrDxfExportOptions.h"
#include "formats/SketchExporter.h"
#include "sketch/Sketch.h"

namespace Tqn {

class DxfFileOutput;

class ModelExportReporter {
public:
    virtual ~ModelExportReporter() = default;
    // Shows a failure; true means go on with the remaining exports.
    virtual bool report(const QString& title, const QString& text) = 0;
};

class ModelExporter {
public:
    // The reporter is not owned and may be null (failures then answer false).
    ModelExporter(ModelExportReporter* reporter, bool europeanDates, const MsrDxfExportOptions& dxfOptions,
                  const SketchExportEnvironment& environment = {});

    // A file written beside its target and renamed over it when complete: a
    // failed export never leaves a partial file or loses the previous one.
    class FileHandler {
    public:
        explicit FileHandler(const QString& path);
        ~FileHandler();
        FileHandler(const FileHandler&) = delete;
        FileHandler& operator=(const FileHandler&) = delete;
        DxfFileOutput* output() const;  // null when the file could not be opened
        // Stores the file; writerOk is the writer's verdict when it closed the output itself.
        bool commit(bool writerOk);
        void discard();

    private:
        std::unique_ptr<DxfFileOutput> m_output;
    };

    // The sketch DXF with the options' embedded sketch settings, or with the
    // given ones (the machine presets). An open contour where closed ones are
    // required is reported; a sketch with nothing to draw writes no file and
    // counts as done.
    bool writeSketchFile(const Sketch& sketch, const QString& path, const QString& sketchName,
                         const QString& projectName, const QString& fileName);
    bool writeSketchFile(const Sketch& sketch, const SketchDxfExportOptions& options, const QString& path,
                         const QString& sketchName, const QString& projectName, const QString& fileName);
    // The Intermac machine DXF (layout in IntermacDxfWriter.h).
    bool writeSketchDxf(const Sketch& sketch, const camdxf::Configuration& configuration, const QString& path,
                        const QString& sketchName, const QString& projectName, const QString& fileName);

    // The sketch as plain (not archived) XML text for other programs: the root
    // element "sketchExport" (attribute "version" 1) holds the sketch's own
    // form, the child "sketch" followed by its "displayInfo" and "profiles"
    // tables. Our own minimal choice of root, kept here alone.
    bool writeSketchXml(const Sketch& sketch, const QFileInfo& file, const QString& sketchName,
                        const QString& projectName, const QString& fileName);
    // The text writeSketchXml stores.
    static std::string sketchXmlText(const Sketch& sketch);

    // "Cannot generate <kind> file for:" and the names given; the reporter's answer.
    bool reportFailure(const QString& kind, const QString& sketchName, const QString& projectName,
                       const QString& fileName);

    bool europeanDates() const { return m_europeanDates; }
    const MsrDxfExportOptions& dxfOptions() const { return m_dxfOptions; }

private:
    bool report(const QString& title, const QString& text);

    ModelExportReporter* m_reporter;
    bool m_europeanDates;
    MsrDxfExportOptions m_dxfOptions;
    SketchExportEnvironment m_env;
};

}  // namespace Tqn
