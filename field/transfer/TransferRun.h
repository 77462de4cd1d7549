#pragma once
// The transfer run: for every chosen measurement and opening file it writes, into
// Tracelon/<project> on the medium, the exports the transfer settings switch on and a copy of
// the file, and moves files that were new on the device into "inTransfer" (the previous copy
// kept as ".bak"). Per project it writes the attribute file, the project file and, with a text
// profile that asks for it, the aggregate text. The run works in the GUI thread and hands every
// question, message and pause for events to its screen.

#include <QtCore/QFileInfo>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "formats/CamDxfConfiguration.h"
#include "formats/ModelExporter.h"
#include "formats/MsrDxfExportOptions.h"

class QIODevice;
class QSettings;
class QWidget;

namespace TqnSD {
class MsrAttrList;
class MsrDataModel;
} // namespace TqnSD

namespace FieldTransfer {

class TxtOutProfile;

// The export switches of a run, as the transfer settings store them. A switch of a group that
// is off counts as off.
struct ExportSwitches {
    bool txt = false;
    bool dxf = true;
    bool sketch = true;
    bool explodedView = true;
    bool dxfSketch = true;
    bool donatoni = false;
    bool morvek = false;
    bool camDxf = false;
    bool remarks = false;
    bool xmlInfo = false;
    bool pdf = true;

    static ExportSwitches read(const QSettings& settings);
    // The exports that count a progress step per file.
    int progressSteps() const;
    // Whether any export needs the measurement loaded.
    bool needsLoading() const;
};

// What the run asks of its screen.
class TransferUi {
public:
    virtual ~TransferUi() = default;
    // The Continue/Abort question of a problem; true to go on.
    virtual bool report(const QString& title, const QString& text) = 0;
    // An error box with OK.
    virtual void error(const QString& title, const QString& text) = 0;
    // A question with Yes and No in a warning or an error box; true for Yes.
    enum class Severity { Warning, Error };
    virtual bool askYesNo(Severity severity, const QString& title, const QString& text) = 0;
    virtual void progress(int64_t value, int64_t maximum) = 0;
    // Lets pending events (Cancel, a lost medium) through between steps.
    virtual void processEvents() = 0;
};

class TransferRun : public Tqn::ModelExportReporter {
public:
    enum class Outcome { NotStarted, Complete, Failed, Aborted };

    struct Setup {
        // The medium's folder; Tracelon/<project> is made below it.
        QString target;
        bool europeanDates = false;
        // The serial number of the device's calibration, stored in the project files.
        QString serialNr;
        ExportSwitches switches;
        Tqn::MsrDxfExportOptions dxfOptions;
        // The current text profile; none when none is chosen or it does not read.
        std::unique_ptr<TxtOutProfile> profile;
        // Seconds since 1970 for the project files' dates; 0: now.
        int64_t time = 0;
        // Where the report's data item and the project's files look for the project
        // information (the screen).
        QWidget* reportParent = nullptr;
    };

    TransferRun(TransferUi& ui, Setup setup);
    ~TransferRun() override;

    // Text output switched on without a profile: asks whether to go on without it (then the
    // text output is off). False when the user declines. The screen asks before the medium.
    static bool confirmTextOutput(TransferUi& ui, Setup& setup);

    // The run over the chosen files (absolute paths of ".tqn8" and ".tqno" files in the
    // device's project folders).
    Outcome run(const QStringList& files);
    // Cancel, Abort and a lost medium: the run stops at its next step.
    void stop() { m_transferring = false; }
    bool isTransferring() const { return m_transferring; }
    // The run's list of files once it ended: moved files under their new path.
    const QStringList& files() const { return m_files; }

    // The end message of an outcome ("Transfer Complete", "Transfer Failed.", "Transfer Aborted.").
    static QString message(Outcome outcome);
    // The end message of this run: the outcome's, each file that was not transferred, each
    // output that the medium lacks and each file the medium holds no report of, with the reason
    // (the first eight of each, then their count). A run that left a file, an output or a report
    // out does not say "Transfer Complete".
    QString endMessage(Outcome outcome) const;
    // Whether the end is a problem to be shown as one: the run failed or was aborted, or left a
    // file or an output off the medium.
    bool endsWithProblems(Outcome outcome) const;
    // "<project>/<file>: <reason>" of each file that was neither copied to the medium nor moved
    // out of "new" because a step of it failed.
    const QStringList& filesNotTransferred() const { return m_notTransferred; }
    // "<project>/<file>: <reason>" of each file whose report was switched on but not written
    // because it would show nothing.
    const QStringList& filesWithoutReport() const { return m_withoutReport; }
    // "<project>/<output file>: <reason>" of each output that was switched on and reported as
    // failed (the user answering Continue or Abort), so that the medium lacks it.
    const QStringList& outputsLeftOut() const { return m_outputsLeftOut; }
    // A name as a file name on the medium: separators, control characters and :*?"<>| become
    // "_"; "." and ".." and an empty name give an empty text (refused).
    static QString mediumFileName(const QString& name);

    bool report(const QString& title, const QString& text) override;

private:
    struct Project {
        QString name;
        std::vector<int> files; // indexes into m_files
    };

    void step();
    bool runProject(const Project& project);
    void runFile(const QString& projectName, const QDir& folder, int index);
    void exportSketches(const TqnSD::MsrDataModel& model, const QDir& folder, const QString& projectName,
        const QString& baseName, const QString& suffix, const Tqn::SketchDxfExportOptions& options);
    void exportStoredSketches(
        const TqnSD::MsrDataModel& model, const QDir& folder, const QString& projectName, const QString& baseName);
    bool writeSummary(const QString& projectName, const Project& project, QIODevice& output);
    // The project's information: the list the source above the report parent holds (the
    // workshop's hand-over), else the project's "info.tqpa"; none when neither has one.
    std::unique_ptr<TqnSD::MsrAttrList> projectAttributes(const QString& projectName) const;
    bool writeProjectAttributes(const QString& projectName, const QDir& folder);
    bool writeProjectInfo(const QString& projectName, const Project& project, const QDir& folder);
    enum class Copy { Copied, CannotCreate, Failed };
    struct CopyResult {
        Copy outcome = Copy::Copied;
        // The file system's words when the copy could not be created or stored.
        QString why;
    };
    CopyResult copyFile(const QString& source, const QString& target);
    // The report of the file; false when the rest of the file is to be passed over.
    bool writeReport(const TqnSD::MsrDataModel& model, const QString& source, const QDir& folder,
        const QString& projectName, const QString& baseName, const QString& mediumBase);
    bool moveToTransferred(int index, const QString& projectName);
    // Notes a file that stays off the medium, for the end message.
    void leftBehind(const QString& projectName, const QString& baseName, const QString& reason);
    // Runs one export into target: when it reported a failure or stopped the run, the output is
    // noted as missing with its reason. The export's answer.
    template <class Write> bool writeOutput(const QString& projectName, const QString& target, Write&& write);
    void outputLeftOut(const QString& projectName, const QString& target, const QString& reason);
    // A free name for one output of one file: the same name twice gets "_2", "_3", ...
    QString outputPath(const QDir& folder, const QString& fileName);

    TransferUi& m_ui;
    Setup m_setup;
    Tqn::ModelExporter m_exporter;
    QStringList m_files;
    bool m_ok = true;
    bool m_transferring = false;
    int64_t m_progress = 0;
    int64_t m_maximum = 0;
    QStringList m_usedNames;
    QStringList m_withoutReport;
    QStringList m_notTransferred;
    QStringList m_outputsLeftOut;
    // Reports shown so far: an export that reported wrote nothing of its output.
    int m_reports = 0;
    // While an export runs, its boxes are kept (title, text) and shown once it returns.
    bool m_holdingReports = false;
    std::vector<std::pair<QString, QString>> m_heldReports;
    // The files the run came to (indexes into m_files): a run that failed names the others.
    std::vector<bool> m_reached;
    // The machine configuration of the Intermac variant, when it is on and reads.
    std::optional<camdxf::Configuration> m_intermac;
    // The measurements loaded for their exports, kept for the project file of their project.
    std::map<int, std::unique_ptr<TqnSD::MsrDataModel>> m_loaded;
};

// The project's information list: "info.tqpa" of its folder under "new"; none when missing or
// unreadable.
std::unique_ptr<TqnSD::MsrAttrList> loadProjectAttributes(const QString& project);

} // namespace FieldTransfer
