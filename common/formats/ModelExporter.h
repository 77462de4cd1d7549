#pragma once
// File exports of a measurement and of its sketches: the measurement's data
// DXF, its information XML and remarks text, the sketch DXF (ordinary and
// machine presets), the Intermac machine DXF, the sketch XML and the exploded
// view of a sketch list. Failures are reported through the caller's reporter,
// whose answer says whether to go on. Every file is written beside its target
// and renamed over it when complete: a failed export leaves the old file.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QtCore/QString>

#include "base/Result.h"
#include "formats/IntermacDxfWriter.h"
#include "formats/MsrDxfExportOptions.h"
#include "formats/SketchExportEnvironment.h"
#include "formats/forward.h"

namespace TqnSD {
class MsrAttrList;
class MsrDataModel;
class MsrSketch;
} // namespace TqnSD

class QFileInfo;

namespace Tqn {

class DxfFileOutput;
class Sketch;
class SketchList;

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
        DxfFileOutput* output() const; // null when the file could not be opened
        // Stores the file; writerOk is the writer's verdict when it closed the output itself.
        bool commit(bool writerOk);
        void discard();
        // Why the file could not be opened or stored, naming it (the file system's words).
        const QString& errorString() const { return m_error; }

    private:
        std::unique_ptr<DxfFileOutput> m_output;
        QString m_error;
    };

    // Why the last export reported a failure and wrote no file: so that a caller that goes on
    // after the report can still name the output it lacks.
    struct ExportFailure {
        enum class Why {
            // The file could not be created or stored; detail: the file system's words.
            CannotWrite,
            // A closed shape was required and the sketch holds an open one.
            OpenShapes,
            // The options select nothing of the measurement.
            NoRawData,
            // The measurement's points make nothing the options select; detail: how many points
            // it holds.
            NoContour,
            // The machine configuration has no macro for a profile; detail: the profile.
            NoMacro,
            // A property of the machine configuration has no value the machine takes; detail:
            // the property.
            InvalidProperty,
            // The data could not be turned into the file's content (a damaged measurement).
            CannotMake,
        };
        Why why = Why::CannotWrite;
        QString detail;
    };
    // The failure of the exports since the last call, cleared as it is taken; none when every
    // one of them wrote its file or had nothing to write.
    std::optional<ExportFailure> takeFailure();

    // The sketch DXF with the options' embedded sketch settings, or with the
    // given ones (the machine presets). An open contour where closed ones are
    // required is reported; a sketch with nothing to draw writes no file and
    // counts as done.
    bool writeSketchFile(const Sketch& sketch, const QString& path, const QString& sketchName,
        const QString& projectName, const QString& fileName);
    bool writeSketchFile(const Sketch& sketch, const SketchDxfExportOptions& options, const QString& path,
        const QString& sketchName, const QString& projectName, const QString& fileName);
    // The Intermac machine DXF (layout in IntermacDxfWriter.h). A configuration with a property
    // the machine would not take writes nothing and is reported, naming the property.
    bool writeSketchDxf(const Sketch& sketch, const camdxf::Configuration& configuration, const QString& path,
        const QString& sketchName, const QString& projectName, const QString& fileName);
    // The same with contours that are no part to cut on layers of their own: per contour of
    // the sketch, its layer (IntermacDxfWriter::setContourLayers).
    bool writeSketchDxf(const Sketch& sketch, const camdxf::Configuration& configuration,
        const std::vector<IntermacDxfWriter::ContourLayer>& contourLayers, const QString& path,
        const QString& sketchName, const QString& projectName, const QString& fileName);
    // Why the machine would not take a property's value, naming the property.
    static QString invalidPropertyText(const camdxf::AbstractProperty& property);

    // The sketch as plain (not archived) XML text for other programs: the root
    // element "sketchExport" (attribute "version" 1) holds the sketch's own
    // form, the child "sketch" followed by its "displayInfo" and "profiles"
    // tables. Our own minimal choice of root, kept here alone.
    bool writeSketchXml(const Sketch& sketch, const QFileInfo& file, const QString& sketchName,
        const QString& projectName, const QString& fileName);
    // The text writeSketchXml stores.
    static std::string sketchXmlText(const Sketch& sketch);

    // The measurement's data as DXF (layout in MsrDxfExport.h). A measurement
    // from which the options select nothing is reported ("Unable to generate
    // DXF file" / "The measurement does not contain raw data.") and writes no
    // file; a file that cannot be written is reported with the measurement's
    // project and name. The answer is true to go on: written, or the
    // reporter's answer to a failure.
    bool writeMeasurementDxf(const TqnSD::MsrDataModel& model, const QString& path);
    // The measurement's information as XML (layout in MsrInfoXml.h), with the
    // project's attribute list when one is given. A file that cannot be
    // written is reported with the measurement's names and the file's error;
    // the answer is true to go on, as for the DXF.
    bool writeInfoXml(
        const TqnSD::MsrDataModel& model, const QString& path, const TqnSD::MsrAttrList* projectAttributes = nullptr);
    // The set, non-empty remark values of the measurement's attribute list in
    // definition order, each ended by CR LF (line breaks inside a value become
    // CR LF too), UTF-8. A measurement without an attribute list writes
    // nothing and answers true; a file that cannot be written is reported as
    // for the information XML, and the answer is the reporter's.
    bool writeRemarksTxt(const TqnSD::MsrDataModel& model, const QString& path);
    bool writeRemarks(const TqnSD::MsrDataModel& model, const QString& path) { return writeRemarksTxt(model, path); }
    // The text writeRemarksTxt stores; nothing without an attribute list.
    static std::optional<std::string> remarksText(const TqnSD::MsrDataModel& model);

    // One sketch of a measurement as DXF (layout in MsrSketchDxfExport.h) in
    // the display unit, with the writer settings of the options. True when
    // written (also when nothing was drawn: the file is then empty); a file
    // that cannot be opened or stored is reported with the sketch's name and
    // the reporter's answer returned.
    bool writeMsrSketchDxf(
        const TqnSD::MsrSketch& sketch, const QString& path, const QString& projectName, const QString& fileName);
    // The entity part of writeMsrSketchDxf, on a writer whose layers are set.
    void writeMsrSketchEntities(const TqnSD::MsrSketch& sketch, DxfWriter3D& writer) const;

    // One sketch of every entry whose flags hold all bits of mark: its
    // contours and cutouts moved by the entry's placement in the exploded
    // view. Annotations and free-hand drawings stay out of the overview.
    static Sketch explodedViewSketch(const SketchList& entries, uint32_t mark);
    static Sketch buildExplodedView(const SketchList& entries, uint32_t mark);

    // "Cannot generate <kind> file for:" and the names given, with why below them when given;
    // the reporter's answer.
    bool reportFailure(const QString& kind, const QString& sketchName, const QString& projectName,
        const QString& fileName, const QString& why = QString());

    bool europeanDates() const { return m_europeanDates; }
    const MsrDxfExportOptions& dxfOptions() const { return m_dxfOptions; }

private:
    bool report(const QString& title, const QString& text);
    // Notes why the export at hand wrote no file, then reports; the reporter's answer.
    bool fail(ExportFailure::Why why, const QString& detail, const QString& title, const QString& text);
    bool failWriting(const QString& kind, const QString& sketchName, const QString& projectName,
        const QString& fileName, const QString& why);
    // Stores the bytes beside the path and renames them over it; the failure names the file.
    static Tqn::Result<void> saveText(const QString& path, const std::string& bytes);
    bool reportModelFailure(const QString& kind, const TqnSD::MsrDataModel& model, const QString& why);

    ModelExportReporter* m_reporter;
    bool m_europeanDates;
    MsrDxfExportOptions m_dxfOptions;
    SketchExportEnvironment m_env;
    std::optional<ExportFailure> m_failure;
};

} // namespace Tqn
