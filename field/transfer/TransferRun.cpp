/*
 * Transfers measurement and opening files to a medium: files are grouped by the name of their
 * folder, and each group gets a folder there with the derived outputs, copies of the files and the
 * project's own files. run forms the groups, runProject handles one group and runFile one file,
 * whose outputs are written before its copy. Two flags steer the loops: m_ok turns false on a
 * failure, m_transferring when the user stops, and a stop outranks a failure in the outcome.
 * Troubles with single files collect in m_notTransferred, m_outputsLeftOut and m_withoutReport,
 * from which endMessage builds the closing text.
 */
#include "transfer/TransferRun.h"

#include "transfer/ReportPlan.h"

#include <QtCore/QBuffer>
#include <QtCore/QCoreApplication>
#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QSettings>
#include <QtCore/QStorageInfo>

#include <utility>

#include "base/Exceptions.h"
#include "base/Result.h"
#include "base/files/AtomicFile.h"
#include "base/files/FileHelpers.h"
#include "base/files/LogFile.h"
#include "base/persistence/Document.h"
#include "core/DeviceFolders.h"
#include "formats/CamDxfConfiguration.h"
#include "library/FieldKeys.h"
#include "library/TxtExport.h"
#include "measurement/MsrAttrList.h"
#include "measurement/MsrDataDef.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrFile.h"
#include "measurement/MsrProject.h"
#include "measurement/MsrSketch.h"
#include "measurement/doors/DoorProject.h"
#include "measurement/doors/Opening.h"
#include "projects/ProjectInfoFile.h"
#include "report/DoorFieldMerger.h"
#include "report/DoorMerge.h"
#include "report/PdfGenerator.h"
#include "report/PdfTemplate.h"
#include "sketch/SketchList.h"
#include "transfer/PdfDataItem.h"
#include "transfer/TxtOutProfile.h"
#include "transfer/TxtOutWriter.h"

namespace FieldTransfer {

namespace {

namespace Keys = Field::Keys;

// Both suffixes are matched with a case-sensitive endsWith. The opening suffix selects the loader
// and leaves out the sketch, text and remarks outputs; the measurement suffix decides which files
// enter the project's ".tqnp" file.
const QString kMeasurementSuffix = QStringLiteral(".tqn8");
const QString kOpeningSuffix = QStringLiteral(".tqno");
constexpr qint64 kCopyBlock = 4096;
// The files without a report that the end message names; it counts the others.
constexpr qsizetype kListedWithoutReport = 8;

// The context is a fixed string rather than this class's name, so the translation files must hold
// these texts under exactly that context; otherwise the untranslated text is shown.
QString tr(const char* text)
{
    return QCoreApplication::translate("FieldTransfer::TransferFileFrame", text);
}

bool flag(const QSettings& settings, const char* key, bool fallback)
{
    return settings.value(QLatin1String(key), fallback).toBool();
}

// A null pointer gives an empty string, which lets callers test for a missing name and an empty
// one with a single isEmpty().
QString wideText(const char16_t* text)
{
    return text ? QString::fromUtf16(text) : QString();
}

// The measurement of a measurement file or an opening file; none when it does not read.
std::unique_ptr<TqnSD::MsrDataModel> loadMeasurement(const QString& path)
{
    // An opening file wraps its measurement. A model of its own is built from it here, because the
    // opening is destroyed when this function returns.
    if (path.endsWith(kOpeningSuffix)) {
        std::unique_ptr<TqnSD::Opening> opening = TqnSD::loadOpeningFile(path);
        if (!opening)
            return nullptr;
        return std::make_unique<TqnSD::MsrDataModel>(opening->model());
    }
    return std::move(TqnSD::loadMsrDataModel(QFileInfo(path))).valueOr(nullptr);
}

void logTransfer(const QString& path)
{
    (void)Tqn::LogFile::instance().write(QStringLiteral("Transfer file"), QFileInfo(path).suffix());
}

// Whether path lies below folder (compared at a separator, case-sensitive).
bool isBelow(const QString& path, const QString& folder)
{
    // Without the test for empty, the prefix would shrink to "/", which begins every absolute Unix
    // path. The added separator keeps "/data/new2/a" from counting as below "/data/new".
    return !folder.isEmpty() && path.startsWith(folder + QLatin1Char('/'));
}

// Why a file could not be written to the medium, in words the templater can act on: a folder of
// its name in the way and a full medium said as such, otherwise the file system's own words.
QString writeFailureReason(const QString& target, const QString& detail)
{
    // The causes are tested from the most specific to the least. Both tests look at the medium as
    // it is now, after the failed write, so this has to be called soon after the failure.
    const QFileInfo file(target);
    if (file.isDir())
        return tr("a folder of that name is in the way.");
    // The storage is looked up through the parent folder, since the target itself may not exist
    // after a failed write.
    const QStorageInfo storage(file.absolutePath());
    if (storage.isValid() && storage.isReady() && storage.bytesAvailable() == 0)
        return tr("the medium is full.");
    // The file system's words name the file and the cause.
    if (!detail.isEmpty())
        return detail;
    return tr("it cannot be written to the medium.");
}

// Turns the exporter's failure into a phrase for the end message. Only CannotWrite leaves the
// switch and is explained by the state of the medium; the other causes lie in the measurement or
// the settings and return directly.
QString exportFailureReason(const Tqn::ModelExporter::ExportFailure& failure, const QString& target)
{
    using Why = Tqn::ModelExporter::ExportFailure::Why;
    switch (failure.why) {
    case Why::CannotWrite:
        break;
    case Why::NoRawData:
        return tr("the measurement holds no measured points.");
    case Why::NoContour:
        return tr("no contour is made of the measurement's points yet (points measured: %1).").arg(failure.detail);
    case Why::OpenShapes:
        return tr("the sketch contains open shapes.");
    case Why::NoMacro:
        return tr("no macro is defined for profile '%1'.").arg(failure.detail);
    case Why::InvalidProperty:
        return tr("the machine property '%1' has no value the machine takes.").arg(failure.detail);
    case Why::CannotMake:
        return tr("its content cannot be made from the measurement.");
    }
    return writeFailureReason(target, failure.detail);
}

// Whether the exporter's own words for a failure leave out which file it is about: the run then
// names the output below them.
bool namesNoFile(Tqn::ModelExporter::ExportFailure::Why why)
{
    using Why = Tqn::ModelExporter::ExportFailure::Why;
    return why == Why::NoRawData || why == Why::NoContour || why == Why::OpenShapes || why == Why::NoMacro;
}

} // namespace

// The group switches for measurement, sketches and report gate their members: with a group off,
// its members read as false whatever is stored for them. With nothing stored, dxf, sketch,
// explodedView, dxfSketch and pdf are on and the rest are off.
ExportSwitches ExportSwitches::read(const QSettings& s)
{
    ExportSwitches w;
    const bool measurement = flag(s, Keys::kExportMeasurement, true);
    w.txt = measurement && flag(s, Keys::kExportTxt, false);
    w.dxf = measurement && flag(s, Keys::kExportDxf, true);
    w.sketch = flag(s, Keys::kExportSketch, true);
    // The fallbacks chain: a device without a stored value for the exploded view follows the
    // sketch switch, and the sketch DXF below follows w.dxf. These lines therefore have to come
    // after the ones that set w.sketch and w.dxf.
    w.explodedView = flag(s, Keys::kExportSketchExplodedView, w.sketch);
    const bool sketches = w.sketch || w.explodedView;
    w.dxfSketch = sketches && flag(s, Keys::kExportDxfSketch, w.dxf);
    w.donatoni = sketches && flag(s, Keys::kExportDxfSketchDonatoni, false);
    w.morvek = sketches && flag(s, Keys::kExportDxfSketchMorvek, false);
    w.camDxf = sketches && flag(s, Keys::kExportCamDxfSketch, false);
    const bool report = flag(s, Keys::kExportReport, true);
    w.remarks = report && flag(s, Keys::kExportRemarks, false);
    w.xmlInfo = report && flag(s, Keys::kExportXmlInfo, false);
    w.pdf = report && flag(s, Keys::kExportPdf, true);
    return w;
}

// Counts one step for each kind of output of one file, however many files that kind produces. The
// sketch and explodedView switches only choose what goes into the sketch outputs, so they add no
// step; run adds the steps for camDxf itself once its configuration has loaded.
int ExportSwitches::progressSteps() const
{
    return int(txt) + int(dxf) + int(dxfSketch) + int(donatoni) + int(morvek) + int(pdf) + int(remarks) + int(xmlInfo);
}

bool ExportSwitches::needsLoading() const
{
    return dxf || dxfSketch || donatoni || morvek || txt || remarks || xmlInfo || pdf;
}

// m_exporter is built from m_setup and not from the parameter, whose content has been moved away
// by then. Members are initialised in the order of their declaration, so m_setup has to stay
// declared before m_exporter.
TransferRun::TransferRun(TransferUi& ui, Setup setup)
    : m_ui(ui)
    , m_setup(std::move(setup))
    , m_exporter(this, m_setup.europeanDates, m_setup.dxfOptions)
{
}

TransferRun::~TransferRun() = default;

QString TransferRun::message(Outcome outcome)
{
    switch (outcome) {
    case Outcome::Complete:
        return tr("Transfer Complete");
    case Outcome::Failed:
        return tr("Transfer Failed.");
    case Outcome::Aborted:
        return tr("Transfer Aborted.");
    case Outcome::NotStarted:
        break;
    }
    return QString();
}

// Grades the closing text by what the run collected: the plain message when nothing was left out,
// a milder wording when only reports are missing, and otherwise one paragraph for each list that
// has entries.
QString TransferRun::endMessage(Outcome outcome) const
{
    if ((m_withoutReport.isEmpty() && m_notTransferred.isEmpty() && m_outputsLeftOut.isEmpty())
        || outcome == Outcome::NotStarted)
        return message(outcome);
    // The box stays on the device's screen however many files a run leaves out.
    auto listed = [](const QStringList& all) {
        // With 11 entries, 8 are shown, followed by "and 3 more files"; with exactly 8 there is no
        // such line.
        QStringList shown = all.mid(0, kListedWithoutReport);
        if (all.size() > kListedWithoutReport)
            shown << tr("and %1 more files").arg(all.size() - kListedWithoutReport);
        return shown.join(u'\n');
    };
    if (m_notTransferred.isEmpty() && m_outputsLeftOut.isEmpty()) {
        if (outcome == Outcome::Complete)
            return tr("Transfer finished, but these files have no report:\n%1").arg(listed(m_withoutReport));
        return message(outcome) + QStringLiteral("\n\n")
            + tr("These files have no report:\n%1").arg(listed(m_withoutReport));
    }
    // A file left behind or an output the medium lacks is no complete transfer, whatever the
    // other files did.
    QString text = outcome == Outcome::Complete ? tr("Transfer finished with problems") : message(outcome);
    if (!m_notTransferred.isEmpty())
        text += QStringLiteral("\n\n") + tr("These files were not transferred:\n%1").arg(listed(m_notTransferred));
    if (!m_outputsLeftOut.isEmpty())
        text += QStringLiteral("\n\n") + tr("These outputs were not written:\n%1").arg(listed(m_outputsLeftOut));
    if (!m_withoutReport.isEmpty())
        text += QStringLiteral("\n\n") + tr("These files have no report:\n%1").arg(listed(m_withoutReport));
    return text;
}

// A file that merely has no report does not count as a problem here, because its copy still went
// over.
bool TransferRun::endsWithProblems(Outcome outcome) const
{
    return outcome == Outcome::Failed || outcome == Outcome::Aborted || !m_notTransferred.isEmpty()
        || !m_outputsLeftOut.isEmpty();
}

// Adds a line such as "P1/a: reason" for a file whose copy is not on the medium. It only takes the
// note; whether the run goes on is decided by the caller through m_ok or the answer to a box.
void TransferRun::leftBehind(const QString& projectName, const QString& baseName, const QString& reason)
{
    m_notTransferred << projectName + u'/' + baseName + QStringLiteral(": ") + reason;
}

// Unlike leftBehind, this names the output with its suffix, as in "P1/a.dxf: reason". An entry
// made while a file is being handled also keeps that file from being moved to the transferred
// folder.
void TransferRun::outputLeftOut(const QString& projectName, const QString& target, const QString& reason)
{
    m_outputsLeftOut << projectName + u'/' + QFileInfo(target).fileName() + QStringLiteral(": ") + reason;
}

// Runs one writer and sorts out how it ended. The result says whether the run may go on, not
// whether the output exists: a writer can fail and still return true, and the output is then
// listed as left out while the run continues. The failure left over from an earlier writer is
// taken first, so that it is not charged to this one.
template <class Write> bool TransferRun::writeOutput(const QString& projectName, const QString& target, Write&& write)
{
    (void)m_exporter.takeFailure();
    // Replaying a held box raises m_reports, so a count that differs at the end shows that this
    // writer had something to report.
    const int reports = m_reports;
    // The exporter's boxes wait until it has said why it failed: a box whose words name no file
    // gets the output's names, so that the templater knows which measurement lacks what.
    m_heldReports.clear();
    m_holdingReports = true;
    bool goOn = write();
    m_holdingReports = false;
    const std::optional<Tqn::ModelExporter::ExportFailure> failure = m_exporter.takeFailure();
    // A writer that stopped stays stopped, whatever the boxes are answered; a Stop answered to a
    // box stops the run.
    for (const auto& [title, text] : std::exchange(m_heldReports, {})) {
        const QString shown = failure && namesNoFile(failure->why)
            ? Tqn::textUnder(tr("Project: %1\nFile: %2").arg(projectName, QFileInfo(target).fileName()), text,
                Tqn::ReasonGap::BlankLine)
            : text;
        if (!report(title, shown)) {
            goOn = false;
            break;
        }
    }
    // A writer that answered Continue to its own report wrote nothing: the medium lacks it. A
    // measurement with nothing measured in it (a door saved half-measured) has no DXF either.
    if (failure)
        outputLeftOut(projectName, target, exportFailureReason(*failure, target));
    else if (m_reports != reports || !goOn)
        outputLeftOut(projectName, target, writeFailureReason(target, QString()));
    return goOn;
}

// Makes one path component out of any name by replacing control characters and the characters
// reserved on Windows file systems: "a/b:c" becomes "a_b_c". An empty result means that the name
// cannot be used, as "." and ".." would lead to another folder, and callers that build a folder or
// summary name have to test for it.
QString TransferRun::mediumFileName(const QString& name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return QString();
    QString out = name;
    for (QChar& c : out) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || QStringView(u"\\/:*?\"<>|").contains(c))
            c = u'_';
    }
    return out;
}

// Agreeing to go on without a profile switches the text output off in the setup. run therefore
// calls this before it works out the progress maximum, which would otherwise include text steps
// that are not taken.
bool TransferRun::confirmTextOutput(TransferUi& ui, Setup& setup)
{
    if (!setup.switches.txt || setup.profile)
        return true;
    if (!ui.askYesNo(TransferUi::Severity::Warning, tr("No Profile"),
            tr("No text output profile selected or\nprofile file does not exist\n\nContinue anyway?")))
        return false;
    setup.switches.txt = false;
    return true;
}

// The one place where the answer to a box can stop the run. While writeOutput holds the boxes, the
// answer is a provisional true, and the user's real answer is obtained when the box is replayed.
bool TransferRun::report(const QString& title, const QString& text)
{
    if (m_holdingReports) {
        m_heldReports.emplace_back(title, text);
        return true;
    }
    ++m_reports;
    const bool goOn = m_ui.report(title, text);
    if (!goOn)
        m_transferring = false;
    return goOn;
}

void TransferRun::step()
{
    ++m_progress;
    m_ui.progress(m_progress, m_maximum);
    m_ui.processEvents();
}

// Outcome of a whole run. NotStarted is returned before anything is written: for an empty list, or
// when the user declines to go on without a text profile.
TransferRun::Outcome TransferRun::run(const QStringList& files)
{
    m_files = files;
    // One mark per file, set by runFile on entry. After a failure the unmarked files are those
    // that the run did not come to.
    m_reached.assign(size_t(m_files.size()), false);
    if (m_files.isEmpty())
        return Outcome::NotStarted;
    m_transferring = false;
    if (!confirmTextOutput(m_ui, m_setup))
        return Outcome::NotStarted;
    ExportSwitches& w = m_setup.switches;
    m_transferring = true;
    m_ok = true;

    // The groups hold indices into m_files rather than paths, because moveToTransferred changes
    // the path of an entry during the run.
    std::vector<Project> projects;
    for (int i = 0; i < m_files.size(); ++i) {
        // The project is the name of the folder directly around the file: ".../P1/a.tqn8" belongs
        // to "P1". Files from two places whose folders share a name land in one project, and
        // projects keep the order in which they first appear.
        const QString name = QFileInfo(m_files[i]).absoluteDir().dirName();
        auto it = std::find_if(projects.begin(), projects.end(), [&](const Project& p) { return p.name == name; });
        if (it == projects.end())
            it = projects.insert(projects.end(), Project { name, {} });
        it->files.push_back(i);
    }
    const bool summary = w.txt && m_setup.profile && m_setup.profile->genSummary();
    m_progress = 0;
    // Each file counts one step for its copy plus one per output kind. Three files with txt, dxf
    // and pdf give 3 * (1 + 3) = 12, and a summary for two projects makes that 14. The
    // multiplication is done in 64 bits.
    m_maximum = int64_t(m_files.size()) * (1 + w.progressSteps()) + (summary ? int64_t(projects.size()) : 0);
    m_ui.progress(0, m_maximum);
    m_ui.processEvents();
    if (w.camDxf) {
        const QString file = FieldCore::currentCamDxfConfigFile();
        camdxf::ConfigurationLoad loaded;
        if (!file.isEmpty())
            loaded = camdxf::loadConfigurationXml(QFileInfo(file));
        if (loaded) {
            m_intermac = std::move(loaded.configuration);
            // One more step per file, since progressSteps leaves this output out. It is added only
            // when the configuration has loaded and the output can really be made.
            m_maximum += m_files.size();
        }
        else {
            w.camDxf = false;
            // Answering No clears m_transferring, so the loop below does not start its first
            // project and the outcome is Aborted.
            if (!m_ui.askYesNo(TransferUi::Severity::Error, tr("Intermac DXF Configuration"),
                    tr("Could not load the Intermac DXF Configuration file.\nContinue export without the Intermac DXF "
                       "files?")))
                m_transferring = false;
        }
    }

    for (const Project& project : projects) {
        if (!m_ok || !m_transferring)
            break;
        if (!runProject(project))
            break;
    }
    // A stop is checked before a failure: with m_transferring off the outcome stays Aborted even
    // if m_ok is false too. Otherwise the bar is set to its maximum, which makes up for steps that
    // were skipped for openings or files that did not load.
    Outcome outcome = Outcome::Aborted;
    if (m_transferring) {
        m_ui.progress(m_maximum, m_maximum);
        outcome = m_ok ? Outcome::Complete : Outcome::Failed;
    }
    // A run that failed (a medium that filled up) names every file it never came to: they are
    // still on the device as they were, and the templater knows what to send again.
    if (outcome == Outcome::Failed) {
        for (const Project& project : projects) {
            for (int index : project.files) {
                if (!m_reached[size_t(index)] && !m_files[index].isEmpty())
                    leftBehind(project.name, QFileInfo(m_files[index]).completeBaseName(),
                        tr("the transfer stopped before it."));
            }
        }
    }
    m_transferring = false;
    return outcome;
}

// Returns false only when the project's folder or its summary cannot be written, which ends the
// run. Trouble with single files is passed on through m_ok and m_transferring, which run tests
// before the next project.
bool TransferRun::runProject(const Project& project)
{
    if (project.name.isEmpty() || project.files.empty())
        return true;
    const QString medium = mediumFileName(project.name);
    const QDir folder(QDir(m_setup.target).filePath(QStringLiteral("Tracelon/") + medium));
    // An empty medium name would make the path point at the common "Tracelon" folder itself, so it
    // is refused before mkpath. mkpath succeeds for a folder that already exists, so a repeated
    // transfer writes into the same one.
    if (medium.isEmpty() || !QDir().mkpath(folder.absolutePath())) {
        m_ui.error(tr("No Write Access"), tr("Cannot create a subfolder."));
        m_ok = false;
        return false;
    }
    const ExportSwitches& w = m_setup.switches;
    if (w.txt && m_setup.profile && m_setup.profile->genSummary()) {
        QString pattern = m_setup.profile->codeText(TxtOutProfile::SummaryFile);
        // codeText cannot tell a missing entry from an empty one, so the pointer is tested: only a
        // profile without this entry gets the default pattern, which gives "P1.txt" for project
        // "P1".
        if (m_setup.profile->code(TxtOutProfile::SummaryFile) == nullptr)
            pattern = QStringLiteral("#p.txt");
        // The cleaning comes after the replacement, so that characters brought in by the project
        // name are covered as well.
        const QString name = mediumFileName(pattern.replace(QStringLiteral("#p"), project.name, Qt::CaseInsensitive));
        // A profile made elsewhere may name no file ("", "." or ".."): nothing can be written
        // under that name, which the user is told as for any summary that cannot be written.
        if (name.isEmpty()) {
            m_ui.error(tr("No Write Access"), tr("Cannot write to the USB disk."));
            m_ok = false;
            return false;
        }
        // The summary is put together in memory and reaches the medium only when writeSummary
        // succeeded, so a summary that failed halfway leaves no file.
        QByteArray text;
        QBuffer buffer(&text);
        buffer.open(QIODevice::WriteOnly);
        m_ok = writeSummary(project.name, project, buffer);
        QString why;
        if (m_ok && !Tqn::writeWholeFile(folder.filePath(name), text, &why)) {
            outputLeftOut(project.name, folder.filePath(name), writeFailureReason(folder.filePath(name), why));
            m_ui.error(tr("No Write Access"), tr("Cannot write to the USB disk."));
            m_ok = false;
            return false;
        }
        step();
    }
    m_ui.processEvents();
    for (int index : project.files) {
        if (!m_ok || !m_transferring)
            break;
        runFile(project.name, folder, index);
    }
    // The project's own files follow also after an abort inside it, so that what went over
    // stays described.
    if (!writeProjectAttributes(project.name, folder) || !writeProjectInfo(project.name, project, folder))
        m_transferring = false;
    // The cached models serve only the project that loaded them; dropping them here keeps a long
    // run from holding the measurements of several projects in memory.
    m_loaded.clear();
    return true;
}

// Gives each output of one file its own name: a second "a.dxf" becomes "a_2.dxf" and a third
// "a_3.dxf". Names that differ only in case count as equal, because file systems common on
// removable media do not tell them apart. It also records the name, so it must be called once per
// output.
QString TransferRun::outputPath(const QDir& folder, const QString& fileName)
{
    QString name = fileName;
    // A dot at the very start is not taken as the beginning of a suffix, so for ".dxf" the number
    // is appended to the whole name.
    const qsizetype dot = fileName.lastIndexOf(u'.');
    const QString base = dot > 0 ? fileName.left(dot) : fileName;
    const QString suffix = dot > 0 ? fileName.mid(dot) : QString();
    for (int n = 2; m_usedNames.contains(name, Qt::CaseInsensitive); ++n)
        name = base + QStringLiteral("_%1").arg(n) + suffix;
    m_usedNames << name;
    return folder.filePath(name);
}

// Handles one file in a fixed order: load, outputs, copy, move. Each stage first tests m_ok and
// m_transferring, so after a failure or a stop the remaining stages fall through and the file
// stays where it is on the device.
void TransferRun::runFile(const QString& projectName, const QDir& folder, int index)
{
    // This is a copy of the path, not a reference: moveToTransferred replaces the entry in m_files
    // further down.
    const QString path = m_files[index];
    m_reached[size_t(index)] = true;
    if (path.isEmpty())
        return;
    m_usedNames.clear();
    const QFileInfo source(path);
    const bool opening = path.endsWith(kOpeningSuffix);
    const QString base = source.completeBaseName();
    const QString mediumBase = mediumFileName(base);
    const ExportSwitches& w = m_setup.switches;
    // The number of left-out outputs before this file. If it has grown by the time the copy is
    // done, this file lacks an output and is not moved.
    const qsizetype outputsLeftOut = m_outputsLeftOut.size();
    if (w.needsLoading()) {
        std::unique_ptr<TqnSD::MsrDataModel> model = loadMeasurement(path);
        if (!model) {
            leftBehind(projectName, base, tr("it cannot be loaded."));
            // A file that does not load does not touch m_ok: unless the user stops, the run goes
            // on with the next file.
            if (report(
                    tr("Cannot Load Measurement"), tr("Unable to load measurement:\n  %1/%2").arg(projectName, base)))
                step();
            return;
        }
        if (w.dxf) {
            const QString target = outputPath(folder, mediumBase + QStringLiteral(".dxf"));
            m_ok = writeOutput(projectName, target, [&] { return m_exporter.writeMeasurementDxf(*model, target); });
            step();
        }
        if (!opening && m_transferring) {
            if (m_ok && w.dxfSketch) {
                exportSketches(*model, folder, projectName, mediumBase, QString(), m_setup.dxfOptions.sketch);
                // Only reached when the newer list is empty, so a sketch present in both lists is
                // not written twice. The progress step for this output has already been taken by
                // exportSketches.
                if (w.sketch && model->archiveSketches().elements.empty())
                    exportStoredSketches(*model, folder, projectName, mediumBase);
            }
            if (m_ok && w.donatoni)
                exportSketches(*model, folder, projectName, mediumBase, QStringLiteral("_Donatoni"),
                    Tqn::SketchDxfExportOptions::donatoniDefaults());
            if (m_ok && w.morvek) {
                QSettings settings;
                settings.beginGroup(QStringLiteral("Morvek"));
                // The stored settings are read over the defaults, so the defaults must be set
                // first.
                Tqn::SketchDxfExportOptions morvek = Tqn::SketchDxfExportOptions::morvekDefaults();
                morvek.load(settings);
                exportSketches(*model, folder, projectName, mediumBase, QStringLiteral("_Morvek"), morvek);
            }
            // exportSketches dereferences m_intermac for exactly this suffix, which is why the
            // configuration is tested here.
            if (m_ok && w.camDxf && m_intermac)
                exportSketches(
                    *model, folder, projectName, mediumBase, QStringLiteral("_Intermac"), m_setup.dxfOptions.sketch);
            if (m_ok && w.txt && m_setup.profile) {
                TxtOutProfileWriter writer(*m_setup.profile);
                const QString target = outputPath(folder, mediumBase + QStringLiteral(".txt"));
                m_ok = writeOutput(projectName, target,
                    [&] { return Tqn::writeTxtWithProfile(m_exporter, *model, source, writer, target); });
                step();
            }
        }
        m_ui.processEvents();
        if (w.xmlInfo && m_transferring && m_ok) {
            const std::unique_ptr<TqnSD::MsrAttrList> attributes = loadProjectAttributes(projectName);
            const QString target = outputPath(folder, mediumBase + QStringLiteral("_info.xml"));
            m_ok = writeOutput(
                projectName, target, [&] { return m_exporter.writeInfoXml(*model, target, attributes.get()); });
            step();
        }
        // A false result has already been noted and shown by writeReport. Returning here skips the
        // copy, so the file stays on the device for another transfer.
        if (w.pdf && m_transferring && m_ok && !writeReport(*model, path, folder, projectName, base, mediumBase))
            return;
        m_ui.processEvents();
        if (w.remarks && !opening && m_transferring && m_ok) {
            const QString target = outputPath(folder, mediumBase + QStringLiteral("_remarks.txt"));
            m_ok = writeOutput(projectName, target, [&] { return m_exporter.writeRemarksTxt(*model, target); });
            step();
        }
        m_ui.processEvents();
        // Keeps the loaded model for writeProjectInfo, which then need not read the file again.
        // The model is gone from here afterwards, so outputs that use it have to come before this
        // line.
        if (path.endsWith(kMeasurementSuffix))
            m_loaded[index] = std::move(model);
    }
    if (m_transferring && m_ok) {
        const QString target = outputPath(folder, mediumFileName(source.fileName()));
        const CopyResult copied = copyFile(path, target);
        // A copy that cannot be created costs only this file, and the user may go on. A copy that
        // breaks off is taken as a failure of the run and clears m_ok.
        switch (copied.outcome) {
        case Copy::CannotCreate:
            leftBehind(projectName, base, tr("its copy cannot be written to the medium."));
            (void)report(
                tr("Cannot Copy File"), tr("Unable to copy file for:\nProject: %1\nFile: %2").arg(projectName, base));
            break;
        case Copy::Failed:
            // A medium that filled up is said as such: the files after this one are named too.
            leftBehind(
                projectName, base, tr("its copy on the medium failed: %1").arg(writeFailureReason(target, copied.why)));
            m_ok = false;
            break;
        case Copy::Copied:
            // A file moves into "inTransfer" only once the medium holds its copy and every output
            // of it: one that lacks an output stays new, so that the next transfer sends it whole.
            if (m_outputsLeftOut.size() == outputsLeftOut
                && isBelow(source.absoluteFilePath(), FieldCore::newProjectsDir().absolutePath()))
                (void)moveToTransferred(index, projectName);
            break;
        }
    }
    step();
}

// Writes the marked sketches of the newer list and, if switched on, one exploded view. Base "a",
// sketch "Top" and a suffix "_X" give "a_Top_X.dxf". The suffix also selects the writer, so a
// caller's literal and the comparison below have to agree.
void TransferRun::exportSketches(const TqnSD::MsrDataModel& model, const QDir& folder, const QString& projectName,
    const QString& baseName, const QString& suffix, const Tqn::SketchDxfExportOptions& options)
{
    const Tqn::SketchList& list = model.archiveSketches();
    const QString name = wideText(model.name()).isEmpty() ? baseName : wideText(model.name());
    auto write = [&](const Tqn::Sketch& sketch, const QString& sketchName) {
        // Tested for each sketch, because one writeOutput may have stopped or failed the run while
        // the loop is still going.
        if (!m_ok || !m_transferring)
            return;
        const QString file = mediumFileName(baseName + u'_' + sketchName + suffix + QStringLiteral(".dxf"));
        const QString target = outputPath(folder, file);
        m_ok = writeOutput(projectName, target, [&] {
            return suffix == QLatin1String("_Intermac")
                ? m_exporter.writeSketchDxf(sketch, *m_intermac, target, sketchName, projectName, name)
                : m_exporter.writeSketchFile(sketch, options, target, sketchName, projectName, name);
        });
    };
    if (m_setup.switches.sketch) {
        for (size_t i = 0; i < list.elements.size(); ++i) {
            const Tqn::SketchList::Element& e = list.elements[i];
            if ((e.flags & Tqn::SketchList::Element::Export) == 0 || !e.sketch)
                continue;
            const QString own = QString::fromStdString(e.name);
            // A sketch without a name is called by its position in the list, counted from 0 and
            // including skipped elements: an unnamed third element becomes "2".
            write(*e.sketch, own.isEmpty() ? QString::number(i) : own);
        }
    }
    if (m_setup.switches.explodedView) {
        // Without this test an exploded view would be made from a list in which no element is
        // marked for it.
        const bool any = std::any_of(list.elements.begin(), list.elements.end(),
            [](const Tqn::SketchList::Element& e) { return (e.flags & Tqn::SketchList::Element::ExplodedView) != 0; });
        if (any) {
            const Tqn::Sketch exploded
                = Tqn::ModelExporter::explodedViewSketch(list, Tqn::SketchList::Element::ExplodedView);
            write(exploded, tr("Exploded View"));
        }
    }
    // One step for the whole call, whether it wrote no sketch or several; progressSteps counts the
    // same way.
    step();
}

void TransferRun::exportStoredSketches(
    const TqnSD::MsrDataModel& model, const QDir& folder, const QString& projectName, const QString& baseName)
{
    // A measurement from before the sketch list keeps its sketches in the older stored list.
    const TqnSD::MsrSketchList* stored = nullptr;
    // A model without a stored list signals it with this exception. That is an ordinary case here
    // and simply means that there is nothing to write.
    try {
        stored = &model.getSketchList();
    }
    catch (const Ulv::NullPointerException&) {
        return;
    }
    const QString fileName = wideText(model.name()).isEmpty() ? baseName : wideText(model.name());
    for (int32_t i = 0; i < stored->count() && m_ok && m_transferring; ++i) {
        const TqnSD::MsrSketch* sketch = nullptr;
        try {
            sketch = stored->get(i);
        }
        catch (const Ulv::NullPointerException&) {
            continue;
        }
        if (!sketch || !sketch->exportDxf())
            continue;
        const QString own = wideText(sketch->objectName());
        const QString name = own.isEmpty() ? QString::number(i) : own;
        const QString file = mediumFileName(baseName + u'_' + name + QStringLiteral(".dxf"));
        const QString target = outputPath(folder, file);
        m_ok = writeOutput(
            projectName, target, [&] { return m_exporter.writeMsrSketchDxf(*sketch, target, projectName, fileName); });
    }
}

// Returns false when the template does not load or the PDF cannot be written, and runFile then
// leaves the file uncopied. A measurement with nothing to show returns true, so it is still copied
// and only listed as having no report. m_ok is not touched, so the next file has its turn unless
// the user stops.
bool TransferRun::writeReport(const TqnSD::MsrDataModel& model, const QString& source, const QDir& folder,
    const QString& projectName, const QString& baseName, const QString& mediumBase)
{
    const QString templatePath = FieldProjects::reportTemplatePath();
    std::unique_ptr<Tqn::PdfTemplate> tmpl(templatePath.isEmpty() ? nullptr : Tqn::PdfTemplate::loadFile(templatePath));
    if (!tmpl) {
        leftBehind(projectName, baseName, tr("the PDF template cannot be loaded."));
        (void)report(tr("Unable to generate PDF file"),
            tr("Could not load the PDF template for:\nProject: %1\nFile: %2").arg(projectName, baseName));
        return false;
    }
    PdfDataItem item(m_setup.reportParent, projectName, baseName, &model);
    // The report of an opening shows its door.
    if (source.endsWith(kOpeningSuffix)) {
        // The opening is read a second time because runFile passes only the model made from it,
        // which does not carry the door.
        if (const std::unique_ptr<TqnSD::Opening> opening = TqnSD::loadOpeningFile(source))
            item.addDoor(Tqn::OpeningReportDoor(*opening));
    }
    // Every section the template holds is drawn.
    const char sections[Tqn::PdfGenerator::kSwitchCount] = { 1, 1, 1, 1, 1, 1, 1 };
    // The report's dates read as the device is set, as the text output's do.
    tmpl->setEuFormat(m_setup.europeanDates);
    const Tqn::DoorTexts doorTexts;
    QSettings settings;
    const Tqn::ProfileEndingSettings endings = Tqn::ProfileEndingSettings::load(settings);
    const QString target = outputPath(folder, mediumBase + QStringLiteral(".pdf"));
    // The generator is given plain pointers to the item and the template, so both are declared
    // before it and outlive it.
    Tqn::PdfGenerator generator(&item, tmpl.get(), target, sections, doorTexts, endings);
    generator.setPaperColor(QColor(90, 90, 90));
    // The pages the print preview shows of the same measurement.
    const ReportPlan plan = planMeasurementReport(generator);
    if (plan != ReportPlan::Pages) {
        // Nothing to show: no report is written, and the end message says which file and why.
        const QString reason = plan == ReportPlan::NoTemplatePage ? tr("the report template has no page for it.")
                                                                  : tr("the measurement holds nothing to draw.");
        m_withoutReport << projectName + u'/' + baseName + QStringLiteral(": ") + reason;
        return true;
    }
    if (!generator.generate()) {
        // Said in the box and at the end: a folder of that name in the way, a full medium.
        const QString why = writeFailureReason(target, generator.errorString());
        leftBehind(projectName, baseName, tr("its PDF report cannot be written: %1").arg(why));
        (void)report(tr("Unable to generate PDF file"),
            Tqn::textUnder(tr("Unable to generate PDF file for:\nProject: %1\nFile: %2").arg(projectName, baseName),
                why, Tqn::ReasonGap::BlankLine));
        return false;
    }
    step();
    return true;
}

// Appends the text of each file of the project to one device, in list order. False marks a failure
// of the writer. The profile is used without a test, so the caller has to make sure that there is
// one.
bool TransferRun::writeSummary(const QString& projectName, const Project& project, QIODevice& output)
{
    if (projectName.isEmpty())
        return false;
    for (int index : project.files) {
        const QString path = m_files[index];
        if (path.isEmpty())
            continue;
        std::unique_ptr<TqnSD::MsrDataModel> model = loadMeasurement(path);
        if (!model) {
            if (!report(tr("Unable to generate DXF/TXT file"),
                    tr("Unable to generate DXF/TXT file for:\nProject: %1\nFile: %2")
                        .arg(projectName, QFileInfo(path).completeBaseName())))
                return true;
            continue;
        }
        TxtOutWriter writer(&output, m_setup.europeanDates);
        if (!writer.write(*model, QFileInfo(path), *m_setup.profile))
            return false;
        logTransfer(path);
    }
    return true;
}

// Null means that there is no project information; writeProjectAttributes then writes nothing,
// while writeProjectInfo falls back to the project template.
std::unique_ptr<TqnSD::MsrAttrList> TransferRun::projectAttributes(const QString& projectName) const
{
    // While the window works for the workshop, the project files carry what it handed over,
    // as the report of the same run does.
    if (const ProjectInformationSource* source = projectInformationSourceAbove(m_setup.reportParent))
        return source->projectInformationCopy(projectName);
    return loadProjectAttributes(projectName);
}

// The result is the go-on answer, not success: it is true when there is nothing to write and when
// the user chose Continue after a failure. In the latter case the file is listed as left out.
bool TransferRun::writeProjectAttributes(const QString& projectName, const QDir& folder)
{
    const std::unique_ptr<TqnSD::MsrAttrList> list = projectAttributes(projectName);
    if (!list)
        return true;
    TqnSD::MsrDataDef types;
    const std::optional<QByteArray> bytes = Ulv::saveMainBytes(types, *list, nullptr);
    const QString target = folder.filePath(mediumFileName(projectName) + QStringLiteral(".tqnattr"));
    QString why;
    if (!bytes) {
        outputLeftOut(projectName, target, tr("its content cannot be made from the project information."));
        return report(tr("Transfer"), tr("Cannot save project info for:\nProject: %1").arg(projectName));
    }
    if (!Tqn::writeWholeFile(target, *bytes, &why)) {
        const QString reason = writeFailureReason(target, why);
        outputLeftOut(projectName, target, reason);
        return report(tr("Transfer"),
            Tqn::textUnder(
                tr("Cannot save project info for:\nProject: %1").arg(projectName), reason, Tqn::ReasonGap::BlankLine));
    }
    return true;
}

// Writes the ".tqnp" file that bundles the project's measurements with its information. Openings
// are not part of it, and a project of openings only gets no such file. It must run before
// m_loaded is cleared.
bool TransferRun::writeProjectInfo(const QString& projectName, const Project& project, const QDir& folder)
{
    std::vector<int> kept;
    for (int index : project.files) {
        if (m_files[index].endsWith(kMeasurementSuffix))
            kept.push_back(index);
    }
    if (kept.empty())
        return true;
    std::unique_ptr<TqnSD::MsrAttrList> list = projectAttributes(projectName);
    if (!list)
        list = FieldProjects::loadProjectInfoFile(QFileInfo(), FieldProjects::projectTemplatePath());
    // A time given in the setup wins; 0 or less means the current clock. The value is taken once,
    // so that the project and its stored form carry the same time.
    const int64_t now = m_setup.time > 0 ? m_setup.time : QDateTime::currentSecsSinceEpoch();
    // The constructor receives raw pointers into these strings, so they are kept as named
    // variables and not as temporaries.
    const std::u16string name = projectName.toStdU16String();
    const std::u16string serial = m_setup.serialNr.toStdU16String();
    TqnSD::MsrDataProject data(name.c_str(), serial.c_str(), now);
    if (list)
        data.setAttrList(*list);
    for (int index : kept) {
        // Models that runFile cached are moved out of the map. Others, for instance when no output
        // needed loading or the run stopped early, are read from m_files, which already names the
        // new place of a file that was moved. A file that does not read is left out.
        auto found = m_loaded.find(index);
        std::unique_ptr<TqnSD::MsrDataModel> model = found != m_loaded.end()
            ? std::move(found->second)
            : std::move(TqnSD::loadMsrDataModel(QFileInfo(m_files[index]))).valueOr(nullptr);
        // release hands the raw pointer over to the project, so it must not be deleted here.
        if (model)
            data.append(model.release());
    }
    const QString target = folder.filePath(mediumFileName(projectName) + QStringLiteral(".tqnp"));
    if (const Tqn::Result<void> stored = TqnSD::MsrDataProject::store(data, target, now); !stored) {
        const QString reason = writeFailureReason(target, stored.message());
        outputLeftOut(projectName, target, reason);
        return report(tr("Unable to generate TqnP file"),
            Tqn::textUnder(tr("Unable to generate TqnP file for:\nProject: %1").arg(projectName), reason,
                Tqn::ReasonGap::BlankLine));
    }
    return true;
}

// Copies block by block: 10000 bytes are read as 4096, 4096 and 1808, and the read that returns 0
// ends the loop. An empty source gives an empty copy. The result tells a target that could not be
// opened from a later failure, because runFile treats only the latter as the end of the run.
TransferRun::CopyResult TransferRun::copyFile(const QString& source, const QString& target)
{
    // Written beside the target and renamed over it: a failed copy leaves no half file.
    Tqn::AtomicFile out(target);
    if (!out.open())
        return { Copy::CannotCreate, out.errorString() };
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return { Copy::Failed, in.errorString() };
    char block[kCopyBlock];
    for (;;) {
        const qint64 n = in.read(block, kCopyBlock);
        if (n < 0)
            return { Copy::Failed, in.errorString() };
        if (n == 0)
            break;
        if (!out.write(block, static_cast<size_t>(n)))
            return { Copy::Failed, out.errorString() };
    }
    // The target gets its new content only with this call; the returns above leave without it. The
    // log entry follows it, so it stands for a finished copy.
    if (!out.commit())
        return { Copy::Failed, out.errorString() };
    logTransfer(source);
    return {};
}

// Moves the source into the transferred folder and keeps a file of the same name there as ".bak".
// With "a.tqn8" and "a.tqn8.bak" present, the backup goes to the held name, the old file becomes
// the backup, the source takes its place and the held file is deleted. A failure undoes the steps
// done so far in reverse order.
bool TransferRun::moveToTransferred(int index, const QString& projectName)
{
    const QFileInfo source(m_files[index]);
    const QString fileName = source.fileName();
    const QString base = source.completeBaseName();
    const QDir transferred(FieldCore::inTransferDir().filePath(projectName));
    auto fail = [&] {
        m_ui.error(tr("Renaming file failed"), tr("Error renaming file\n%1").arg(base));
        return false;
    };
    if (!QDir().mkpath(transferred.absolutePath()))
        return fail();
    const QString dest = transferred.filePath(fileName);
    const QString bak = dest + QStringLiteral(".bak");
    // The older ".bak" waits under a hidden name until the move has succeeded.
    const QString held = transferred.filePath(QStringLiteral(".") + fileName + QStringLiteral(".bak.held"));
    // exists() follows links and is false for a link whose target is gone, yet such a link still
    // occupies the name; hence the second test.
    const bool hadOld = QFileInfo(dest).exists() || QFileInfo(dest).isSymLink();
    const bool hadBak = QFileInfo(bak).exists() || QFileInfo(bak).isSymLink();
    (void)QFile::remove(held);
    if (hadOld) {
        if (hadBak && !QFile::rename(bak, held))
            return fail();
        if (!QFile::rename(dest, bak)) {
            if (hadBak)
                (void)QFile::rename(held, bak);
            return fail();
        }
    }
    if (!QFile::rename(source.absoluteFilePath(), dest)) {
        if (hadOld) {
            (void)QFile::rename(bak, dest);
            if (hadBak)
                (void)QFile::rename(held, bak);
        }
        return fail();
    }
    // Without an old file the backup was not moved, so it stays as it is and this removal finds
    // nothing.
    if (hadBak)
        (void)QFile::remove(held);
    // writeProjectInfo may read the file again after the move and finds it through this entry.
    m_files[index] = dest;
    (void)FieldCore::newProjectsDir().rmdir(projectName);
    return true;
}

// Reads the project information stored on the device. A missing path, something that is not a
// regular file, and a file that cannot be read within the size limit each give null, which callers
// treat as no information.
std::unique_ptr<TqnSD::MsrAttrList> loadProjectAttributes(const QString& project)
{
    const QString path = FieldProjects::projectInfoFilePath(project);
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return nullptr;
    QByteArray bytes;
    if (!Tqn::readWholeFile(path, FieldProjects::kMaxInfoFileBytes, bytes, nullptr))
        return nullptr;
    return FieldProjects::readProjectInfo(bytes);
}

} // namespace FieldTransfer
