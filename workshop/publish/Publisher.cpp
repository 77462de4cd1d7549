/*
 * Publishes explorer files into a target folder as DXF, PDF, XML, text or plain copies, according
 * to a table of switches. A run takes three calls in a fixed order: makeImplementation creates the
 * state, prepare loads what the outputs need, asks the user about what is missing and counts the
 * steps, and publishFiles writes through Run. Publisher::Impl carries the state between them; its
 * goOn flag is raised by prepare and cleared by an abort, a stop or the end of the run. Problems
 * go to the user through a PublishAsker, while notices are gathered for the caller.
 */
#include "workshop/publish/Publisher.h"

#include <algorithm>
#include <map>
#include <optional>

#include <QtCore/QCoreApplication>
#include <QtCore/QDateTime>
#include <QtCore/QFileInfo>
#include <QtWidgets/QMessageBox>

#include "base/Result.h"
#include "base/files/AtomicFile.h"
#include "base/files/FileTypes.h"
#include "formats/CamDxfConfiguration.h"
#include "formats/DxfOutput.h"
#include "formats/ModelExporter.h"
#include "formats/MsrDxfExportOptions.h"
#include "formats/SketchDxf3dWriter.h"
#include "measurement/MeasurementFiles.h"
#include "measurement/MsrAttrList.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrProject.h"
#include "measurement/doors/Opening.h"
#include "report/DoorFieldMerger.h"
#include "report/PdfTemplate.h"
#include "workshop/core/company/CompanyInfo.h"
#include "workshop/core/company/PasswordDialog.h"
#include "workshop/core/measurement/MeasurementInfo.h"
#include "workshop/core/settings/HostSettings.h"
#include "workshop/draw/model/DrawingStorage.h"
#include "workshop/draw/model/ProductionPiecesWarnings.h"
#include "workshop/explorer/ExplorerDatabase.h"
#include "workshop/explorer/ExplorerRoots.h"
#include "workshop/explorer/ExplorerSettings.h"
#include "workshop/nesting/export/NestedPieces.h"
#include "workshop/nesting/export/NestingDxfExportOptions.h"
#include "workshop/nesting/export/NestingExporter.h"
#include "workshop/nesting/export/NestingPdfExport.h"
#include "workshop/nesting/model/NestingFile.h"
#include "workshop/nesting/model/SawLayouts.h"
#include "workshop/publish/PublishDataItems.h"
#include "workshop/publish/PublishMachineLayouts.h"
#include "workshop/publish/PublishNames.h"
#include "workshop/publish/PublishReports.h"
#include "workshop/publish/PublishTemplates.h"
#include "workshop/quote/model/LibraryPricing.h"
#include "workshop/quote/model/QuoteData.h"
#include "workshop/quote/model/QuoteFile.h"
#include "workshop/quote/model/QuotePdfExport.h"
#include "workshop/quote/model/QuoteXml.h"

namespace ExplorerModule {

namespace {

// The position in this table is the switch index that switchKey takes, so a new switch needs its
// key at the same place. Too many keys do not compile, but too few do: the entries left over at
// the end are then null pointers.
constexpr std::array<const char*, Publisher::kSwitchCount> kSwitchKeys { "MSR/TQNP", "MSR/TQN8", "MSR/DXF",
    "OPENING/DXF", "SKETCH/DXF", "SKETCH/DXF-EXPLODED_VIEW", "SKETCH/DXF-DONATONI", "SKETCH/DXF-DONATONI-EXPLODED_VIEW",
    "SKETCH/DXF-MORVEK", "SKETCH/DXF-MORVEK-EXPLODED_VIEW", "SKETCH/CAM-DXF", "SKETCH/CAM-DXF-EXPLODED_VIEW",
    "SKETCH/XML", "SKETCH/XML-EXPLODED_VIEW", "REPORT/TXT-REMARKS", "REPORT/XML-INFO", "REPORT/PDF",
    "REPORT/PDF-OPENING", "REPORT/PDF-DRAWING", "DRAWING/DXF", "DRAWING/DXF-DONATONI", "DRAWING/CAM-DXF",
    "SKETCH/3D-DXF", "DVNX/DXF", "DVNX/DXF-MORVEK", "DVNX/PDF-SLAB", "DVNX/PDF-PREVIEW", "DVNX/DXF-SAW_LAYOUT",
    "DVNX/DXF-DONATONI-SAW_LAYOUT", "DVNX/DXF-MORVEK-SAW_LAYOUT", "DVNX/CAM-DXF-SAW_LAYOUT", "DVNX/PDF-SAW_LAYOUT",
    "DVQ/PDF", "DVQ/XML", "IMAGE" };

using P = Publisher;
// The production piece outputs that measurements and drawings have in common. appliesTo, the step
// count in prepare and the step counts of the run all read this one list, so a switch added here
// is counted alike in all of them; publishSketches still has to place it in one of its variant
// sets.
constexpr std::array<int, 10> kSketchSwitches { P::SketchDxf, P::SketchDxfExplodedView, P::SketchDxfDonatoni,
    P::SketchDxfDonatoniExplodedView, P::SketchDxfMorvek, P::SketchDxfMorvekExplodedView, P::SketchCamDxf,
    P::SketchCamDxfExplodedView, P::SketchXml, P::SketchXmlExplodedView };

QString nativeAbsolute(const QString& path)
{
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

// What a path held before a writer ran, so that afterwards a file the writer put there counts
// as written and an older file of the same name does not. Files are replaced by renaming a
// new one over them, so a written file has new times.
class FileStamp {
public:
    // Has to be constructed before the writer starts, as it is the state found here that written()
    // compares with. The times are read only for a path that exists; otherwise being there
    // afterwards is proof enough.
    explicit FileStamp(QString path)
        : m_path(std::move(path))
    {
        const QFileInfo info(m_path);
        m_existed = info.exists();
        if (m_existed) {
            m_modified = info.lastModified();
            m_changed = info.metadataChangeTime();
        }
    }
    const QString& path() const { return m_path; }
    bool written() const
    {
        // Looks at the disk anew on each call. A folder of that name does not count. For a file
        // that was there before, one changed time is enough: if a replacement happens to have the
        // same modification time, the metadata change time can still tell it apart, and a file the
        // writer left alone keeps both and gives false.
        const QFileInfo now(m_path);
        return now.isFile()
            && (!m_existed || now.lastModified() != m_modified || now.metadataChangeTime() != m_changed);
    }

private:
    QString m_path;
    bool m_existed = false;
    QDateTime m_modified;
    QDateTime m_changed;
};

PublishNestingServices& installedNestingServices()
{
    // One set of services for the whole process. Each Publisher initialises its own member from it
    // in the constructor, so the services are to be installed before the publishers that need them
    // are made.
    static PublishNestingServices services;
    return services;
}

PublishPriceSources& installedPriceSources()
{
    static PublishPriceSources sources;
    return sources;
}

// A file output that remembers whether its close stored everything: the 3D writer closes the
// output itself and says nothing.
class CheckedOutput final : public Tqn::DxfOutput {
public:
    explicit CheckedOutput(const QString& path)
        : m_file(path)
    {
    }
    bool isOpen() const override { return m_file.isOpen(); }
    bool write(const char* data, size_t size) override { return m_file.write(data, size); }
    bool flush() override { return m_file.flush(); }
    bool close() override
    {
        // The result is kept because the 3D writer calls this itself and drops the answer;
        // publishPieces3dDxf asks stored() afterwards.
        m_closed = true;
        m_stored = m_file.close();
        return m_stored;
    }
    // Also false when nobody has closed the output, so a writer that gave up before its close is
    // not taken for a success.
    bool stored() const { return m_closed && m_stored; }
    QString errorString() const { return m_file.errorString(); }

private:
    Tqn::DxfFileOutput m_file;
    bool m_closed = false;
    bool m_stored = false;
};

// The switches of one sketch output in its machine variants; -1 where the variant is not made.
struct VariantSwitches {
    // The order of these fields is part of the contract: the sets in publishSketches and
    // publishDrawing are filled by position, so moving a field would silently send one machine's
    // switch to another's file.
    int plain = -1;
    int donatoni = -1;
    int morvek = -1;
    int intermac = -1;
    int xml = -1;
};

// Orders the project map without regard to case, so "Smith/Kitchen" and "smith/kitchen" are one
// key: their measurements go into one project file, and prepare counts one step for them.
struct CaseLess {
    bool operator()(const QString& a, const QString& b) const { return a.compare(b, Qt::CaseInsensitive) < 0; }
};

// "the working area smaller than the slab, 2 defects and 1 reference point".
QString leftOutText(const LeftOutSlabParts& parts)
{
    // Parts with a count of zero add nothing, and a count of one has its own wording without a
    // number. The result is put into a longer sentence by publishNestingDxf, so it starts in lower
    // case and has no full stop.
    QStringList items;
    if (parts.workingArea)
        items << Publisher::tr("the working area smaller than the slab");
    if (parts.defects == 1)
        items << Publisher::tr("its defect");
    else if (parts.defects > 1)
        items << Publisher::tr("its %1 defects").arg(parts.defects);
    if (parts.referencePoints == 1)
        items << Publisher::tr("its reference point");
    else if (parts.referencePoints > 1)
        items << Publisher::tr("its %1 reference points").arg(parts.referencePoints);
    // With no item this gives an empty text and with one item that item alone, so the "and" below
    // has something on both sides.
    if (items.size() < 2)
        return items.join(QString());
    // The last item is taken off first so that commas join only the others. With a smaller working
    // area, 2 defects and 1 reference point the three items become "the working area smaller than
    // the slab, its 2 defects and its reference point".
    const QString last = items.takeLast();
    return Publisher::tr("%1 and %2").arg(items.join(QStringLiteral(", ")), last);
}

// The project path as a relative folder whose every step is a sanitised name.
QString safeRelativeFolder(QStringView projectPath)
{
    // Each step is sanitised by itself, so the slashes between the steps survive while a slash
    // cannot come out of a name. Empty steps are dropped: "/Smith//Kitchen/" gives two steps. An
    // empty path gives an empty result, which makeFolder reads as the target folder itself.
    QStringList parts;
    for (const QStringView part : projectPath.split(QLatin1Char('/'), Qt::SkipEmptyParts))
        parts << sanitizeNamePart(part.toString());
    return parts.join(QLatin1Char('/'));
}

// The quote's first field: the project it belongs to.
Tqn::Property quoteProjectProperty(const QString& project)
{
    Tqn::Property property;
    property.name = QCoreApplication::translate("ExplorerModule::Publisher", "Project").toStdString();
    property.fieldId = -1;
    property.type = 3;
    property.value = Tqn::makeTextValue(project);
    return property;
}

} // namespace

PublishAsker::~PublishAsker() = default;

namespace {

QMessageBox::StandardButton askCritical(
    QWidget* parent, const QString& title, const QString& text, QMessageBox::StandardButtons buttons)
{
    QMessageBox box(QMessageBox::Critical, title, text, buttons, parent);
    // One of a long title and a short text (the "No macro" problem) would cut its title.
    Workshop::fitToTitle(box);
    // With standard buttons exec returns the value of the button pressed, which makes the cast
    // valid. Closing the box counts as its escape button: No beside Yes, Abort beside Ignore.
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

} // namespace

bool MessageBoxAsker::askYesNo(const QString& caption, const QString& text)
{
    return askCritical(m_parent, caption, text, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

bool MessageBoxAsker::reportProblem(const QString& title, const QString& text)
{
    // Ignore is the one answer that lets the run go on. Abort, or closing the box, returns false,
    // on which Impl::report ends the run.
    return askCritical(m_parent, title, text, QMessageBox::Ignore | QMessageBox::Abort) == QMessageBox::Ignore;
}

void MessageBoxAsker::showError(const QString& title, const QString& text)
{
    askCritical(m_parent, title, text, QMessageBox::Ok);
}

bool MessageBoxAsker::warnBeforeRun(const QString& title, const QString& text)
{
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Ignore | QMessageBox::Cancel, m_parent);
    // Enter goes on with the run here, as this is a warning and not a failure. Cancel, or closing
    // the box, returns false and prepare gives up before anything is written.
    box.setDefaultButton(QMessageBox::Ignore);
    Workshop::fitToTitle(box);
    return box.exec() == QMessageBox::Ignore;
}

// The state that lives from makeImplementation through prepare to the end of a run. It is itself
// the reporter handed to the exporters, so a problem found deep inside a writer takes the same way
// to the user, and to goOn, as one found by Run.
class Publisher::Impl : public Tqn::ModelExportReporter {
public:
    Impl(QWidget* parentWidget, const Tqn::MsrDxfExportOptions& exportOptions, PublishAsker* givenAsker)
        : parent(parentWidget)
        , options(exportOptions)
        , ownAsker(givenAsker == nullptr ? std::make_unique<MessageBoxAsker>(parentWidget) : nullptr)
        , asker(givenAsker != nullptr ? givenAsker : ownAsker.get())
        , euDates(Workshop::hostEuDateFormat())
    {
    }

    // Every problem of a run comes through here, whether from Run or from a writer. The return
    // value tells a writer whether to continue; false also clears goOn, which Run tests before it
    // starts the next output. A problem the user ignores is counted all the same, and checkedWrite
    // relies on that count to see whether a writer has already spoken.
    bool report(const QString& title, const QString& text) override
    {
        ++problems;
        if (asker->reportProblem(title, text))
            return true;
        goOn = false;
        return false;
    }

    // The exporter gets this object as its reporter and therefore must not outlive it. Callers use
    // it as a temporary for a single write.
    Tqn::ModelExporter exporter() { return Tqn::ModelExporter(this, euDates, options); }

    QWidget* parent;
    Tqn::MsrDxfExportOptions options;
    // Holds the message box asker when the caller gave none, and stays null otherwise. It has to
    // be declared before asker: members are initialised in the order of declaration, and asker
    // reads ownAsker.get().
    std::unique_ptr<PublishAsker> ownAsker;
    PublishAsker* asker;
    bool euDates;
    // The database and the file list are borrowed from the caller of prepare. Both are read again
    // throughout publishFiles, so they have to stay alive and unchanged until the run has ended.
    ExplorerDatabase* database = nullptr;
    const std::vector<Workshop::ExplorerPath>* files = nullptr;
    // Index into files of the file being published. The progress callback reports it, and
    // nothingToPublish uses it to name the file a notice belongs to.
    int currentFile = 0;
    int stepsDone = 0;
    // True only between a successful prepare and the end of the run. A second publishFiles without
    // a new prepare finds it false, writes nothing and returns 1.
    bool goOn = false;
    // Of the run under way: files written, problems put to the user, outputs with nothing to
    // write.
    int written = 0;
    int problems = 0;
    std::vector<Publisher::Notice> notices;
    // The outputs prepare left out of the run after the user chose to go on without what they
    // need, each with the reason the files that would have had it are told.
    std::vector<std::pair<int, QString>> leftOut;
    // The templates are filled by prepare for outputs that are switched on. Where one could not be
    // loaded the outputs that need it have been switched off, yet the code that uses a template
    // still tests it for null before dereferencing.
    std::unique_ptr<Tqn::PdfTemplate> measurementTemplate;
    std::unique_ptr<Tqn::PdfTemplate> openingTemplate;
    std::unique_ptr<Tqn::PdfTemplate> quoteTemplate;
    std::unique_ptr<Tqn::PdfTemplate> nestingTemplate;
    QPixmap logo;
    Workshop::CompanyInfo company;
    std::optional<camdxf::Configuration> machineConfiguration;
    // Keyed by the project path. prepare inserts the keys with null values just to count one step
    // per project; publishMeasurement creates the project with the first measurement it can read,
    // and writeProjects stores them after the last file. A value stays null when no measurement of
    // that project could be read.
    std::map<QString, std::unique_ptr<TqnSD::MsrDataProject>, CaseLess> projects;
    // Shared by all outputs of the run: two outputs that ask for the same folder and name have to
    // go through the same object to be numbered apart.
    OutputNames names;
};

void installPublishNestingServices(PublishNestingServices services)
{
    installedNestingServices() = std::move(services);
}

const PublishNestingServices& publishNestingServices()
{
    return installedNestingServices();
}

void installPublishPriceSources(PublishPriceSources sources)
{
    installedPriceSources() = std::move(sources);
}

Publisher::Publisher()
    : nestingServices(publishNestingServices())
    , priceSources(installedPriceSources())
{
}
Publisher::~Publisher() = default;

const char* Publisher::switchKey(int index)
{
    // An index out of range gives an empty string rather than null, so the result can be used as
    // text without a test.
    return index >= 0 && index < kSwitchCount ? kSwitchKeys[static_cast<size_t>(index)] : "";
}

// Judges by the name alone; the content is not opened. The kinds known to fileKindOfName come
// first, then the image suffixes without regard to case. Any other name gives None, for which
// neither the step count nor the run does anything.
Publisher::FileType Publisher::fileTypeOf(const Workshop::ExplorerPath& path)
{
    switch (Tqn::fileKindOfName(path)) {
    case Tqn::FileKind::Measurement:
        return FileType::Measurement;
    case Tqn::FileKind::Opening:
        return FileType::Opening;
    case Tqn::FileKind::DrawingFile:
        return FileType::Drawing;
    case Tqn::FileKind::Nesting:
        return FileType::Nesting;
    case Tqn::FileKind::Quote:
        return FileType::Quote;
    default:
        break;
    }
    for (const QString& suffix : imageExtensions()) {
        if (path.endsWith(suffix, Qt::CaseInsensitive))
            return FileType::Image;
    }
    return FileType::None;
}

// Tells which outputs a file type can have. prepare uses it to see whether a nesting will be
// published at all, and publishFile to decide which files are told of an output that was left out.
// The step counts in prepare list the same outputs by hand, so a new output has to be added in
// both places.
bool Publisher::appliesTo(FileType type, int output)
{
    const auto among = [output](std::initializer_list<int> list) {
        return std::find(list.begin(), list.end(), output) != list.end();
    };
    // Worked out once, as measurements and drawings share the whole sketch group.
    const bool sketch = std::find(kSketchSwitches.begin(), kSketchSwitches.end(), output) != kSketchSwitches.end();
    switch (type) {
    case FileType::Measurement:
        return sketch || among({ MsrTqnp, MsrTqn8, MsrDxf, ReportTxtRemarks, ReportXmlInfo, ReportPdf });
    case FileType::Opening:
        return among({ OpeningDxf, ReportPdfOpening });
    case FileType::Drawing:
        return sketch || among({ ReportPdfDrawing, DrawingDxf, DrawingDxfDonatoni, DrawingCamDxf, Sketch3dDxf });
    case FileType::Nesting:
        return among({ DvnxDxf, DvnxDxfMorvek, DvnxPdfSlab, DvnxPdfPreview, DvnxDxfSawLayout, DvnxDxfDonatoniSawLayout,
            DvnxDxfMorvekSawLayout, DvnxCamDxfSawLayout, DvnxPdfSawLayout });
    case FileType::Quote:
        return among({ DvqPdf, DvqXml });
    case FileType::Image:
        return output == ImageCopy;
    case FileType::None:
        break;
    }
    return false;
}

int Publisher::noticeCount(Notice::Kind kind) const
{
    return static_cast<int>(
        std::count_if(notices.begin(), notices.end(), [kind](const Notice& notice) { return notice.kind == kind; }));
}

// Starts from a fresh state, dropping any earlier one with its templates and projects. It has to
// come before prepare and publishFiles, which both return 1 without it. A null asker means message
// boxes over the parent.
void Publisher::makeImplementation(QWidget* parent, const Tqn::MsrDxfExportOptions& options, PublishAsker* asker)
{
    impl = std::make_unique<Impl>(parent, options, asker);
}

// Returns 2 when the run may start and 1 when it may not, be it for a missing argument or the
// user's refusal. All questions about missing templates and configuration are asked here, before a
// file is written. The order inside matters: switches are turned off as needs turn out missing,
// and the steps are counted last, from what is left.
int Publisher::prepare(ExplorerDatabase* database, const std::vector<Workshop::ExplorerPath>* files)
{
    // Without its state, a database or a file list there is nothing to run.
    if (!impl || database == nullptr || files == nullptr)
        return 1;
    Impl& d = *impl;
    d.database = database;
    d.files = files;
    d.leftOut.clear();
    // A reference to the public switches, not a copy: what leaveOut turns off stays off for the
    // run and can be seen by the caller.
    Switches& s = switches;
    const QString failed = tr("Export failed");
    // Outputs switched off after the user chose to go on without what they need: the files that
    // would have had them say so at the end.
    const auto leaveOut = [&](std::initializer_list<int> outputs, const QString& reason) {
        for (int output : outputs) {
            // Only an output that was really asked for is noted. With ReportPdf on and
            // ReportPdfDrawing off, a missing measurement template gives a notice for measurements
            // and none for drawings.
            if (s[static_cast<size_t>(output)])
                d.leftOut.emplace_back(output, reason);
            s[static_cast<size_t>(output)] = false;
        }
    };

    // A nesting whose slab was sold or deleted since it was planned is said before anything is
    // written, whichever way it is published: Nest's Publish and the explorer's come here alike.
    bool nestingOut = false;
    // Asks appliesTo for every switch that is on instead of naming the nesting outputs again.
    // Without such an output the files need not be read for the slab check.
    for (int i = 0; i < kSwitchCount; ++i)
        nestingOut = nestingOut || (s[static_cast<size_t>(i)] && appliesTo(FileType::Nesting, i));
    if (nestingOut && nestingServices.slabCheck) {
        for (const Workshop::ExplorerPath& path : *files) {
            if (fileTypeOf(path) != FileType::Nesting)
                continue;
            Tqn::Nesting nesting;
            const QByteArray bytes = database->readFile(path);
            // A file that cannot be read is said when its outputs are written.
            if (bytes.isEmpty()
                || !NestingModule::readNestingFile(bytes, {}, { &nesting, nullptr, nullptr, nullptr, nullptr }))
                continue;
            // An empty answer means there is nothing to say about this nesting. Each nesting with
            // a warning is put to the user separately, and one refusal ends prepare for all files.
            const QString warning = nestingServices.slabCheck(nesting);
            if (warning.isEmpty())
                continue;
            if (!d.asker->warnBeforeRun(tr("Publish Nesting"),
                    tr("Nesting '%1':").arg(Workshop::toNativePath(path)) + QStringLiteral("\n\n") + warning))
                return 1;
        }
    }

    if (s[ReportPdf] || s[ReportPdfDrawing]) {
        d.measurementTemplate = loadPublishTemplates(MeasurementTemplateKind);
        // The date format is set once on the template here, since the same template object serves
        // the reports of every measurement and drawing in the run.
        if (d.measurementTemplate) {
            d.measurementTemplate->setEuFormat(d.euDates);
        }
        else {
            // Going on means going on without these outputs. The switches are cleared below, so
            // the later step count and the run treat them as not asked for, and the reason is kept
            // for the files concerned.
            if (!d.asker->askYesNo(failed,
                    tr("Cannot load the measurement PDF template.\nContinue export without generating measurement "
                       "PDF files?")))
                return 1;
            leaveOut({ ReportPdf, ReportPdfDrawing }, tr("left out: the measurement PDF template cannot be loaded"));
        }
    }
    if (s[ReportPdfOpening]) {
        d.openingTemplate = loadPublishTemplates(OpeningTemplateKind);
        if (!d.openingTemplate) {
            if (!d.asker->askYesNo(failed,
                    tr("Cannot load the opening PDF template.\nContinue export without generating opening PDF "
                       "files?")))
                return 1;
            leaveOut({ ReportPdfOpening }, tr("left out: the opening PDF template cannot be loaded"));
        }
    }
    if (s[DvqPdf]) {
        d.quoteTemplate = loadPublishTemplates(QuoteTemplateKind);
        if (!d.quoteTemplate) {
            if (!d.asker->askYesNo(failed,
                    tr("Cannot load the quote PDF template.\nContinue export without generating quote PDF files?")))
                return 1;
            leaveOut({ DvqPdf }, tr("left out: the quote PDF template cannot be loaded"));
        }
    }
    // Tested after the measurement, opening and quote templates, so a run whose reports have just
    // been left out does not load company details and logo for them. The nesting outputs are in
    // the condition as well because their PDFs print the same logo.
    if (s[ReportPdf] || s[ReportPdfOpening] || s[ReportPdfDrawing] || s[DvqPdf] || s[DvnxPdfPreview] || s[DvnxPdfSlab]
        || s[DvnxPdfSawLayout]) {
        Workshop::LoadedCompanyInfo loaded = Workshop::loadCompanyInfo();
        d.company = std::move(loaded.info);
        d.logo = std::move(loaded.logo);
    }
    if (s[DvnxPdfSlab] || s[DvnxPdfPreview] || s[DvnxPdfSawLayout]) {
        // The three nesting PDFs share one template, so without it all three are left out
        // together.
        d.nestingTemplate = loadPublishTemplates(NestingTemplateKind);
        if (!d.nestingTemplate) {
            if (!d.asker->askYesNo(failed,
                    tr("Cannot load the nesting PDF template.\nContinue export without generating nesting PDF "
                       "files?")))
                return 1;
            leaveOut({ DvnxPdfSlab, DvnxPdfPreview, DvnxPdfSawLayout },
                tr("left out: the nesting PDF template cannot be loaded"));
        }
    }

    // The machine's configuration is wanted only where a file of the run gives a machine DXF: a
    // measurement without a piece for it (a tube, a plain survey) asks nothing about it.
    const auto wantsMachineDxf = [&](const Workshop::ExplorerPath& path) {
        using Element = Tqn::SketchList::Element;
        // A piece counts when it has a sketch and carries the flag that belongs to a switch that
        // is on. A piece marked for export only, with just the exploded view switched on, does not
        // ask for the configuration.
        const auto pieceFor = [&](const Tqn::SketchList& pieces) {
            return std::any_of(pieces.elements.begin(), pieces.elements.end(), [&](const Element& piece) {
                return piece.sketch
                    && ((s[SketchCamDxf] && (piece.flags & Element::Export) != 0)
                        || (s[SketchCamDxfExplodedView] && (piece.flags & Element::ExplodedView) != 0));
            });
        };
        switch (fileTypeOf(path)) {
        case FileType::Measurement: {
            if (!s[SketchCamDxf] && !s[SketchCamDxfExplodedView])
                return false;
            // An unreadable file answers no here and stays silent: it is read again during the
            // run, which reports it. The switches are tested above first so that measurements are
            // not parsed for nothing.
            auto model = TqnSD::measurementFromBytes(d.database->readFile(path), QString(), QString());
            return model.ok() && *model && pieceFor((*model)->archiveSketches());
        }
        case FileType::Drawing: {
            if (!s[SketchCamDxf] && !s[SketchCamDxfExplodedView] && !s[DrawingCamDxf])
                return false;
            DrawingModule::DrawingData document;
            if (!DrawingModule::readDrawingDocument(d.database->readFile(path), &document, nullptr))
                return false;
            // The two kinds of machine output of a drawing have separate sources: DrawingCamDxf
            // needs at least one drawing in the file, the piece outputs need a marked piece.
            return (s[DrawingCamDxf] && !document.drawings.empty()) || pieceFor(*document.productionPieces);
        }
        case FileType::Nesting:
            return bool(s[DvnxCamDxfSawLayout]);
        default:
            return false;
        }
    };
    // The switches are tested first because wantsMachineDxf may read and parse whole files. any_of
    // stops at the first file that needs the configuration.
    if ((s[SketchCamDxf] || s[SketchCamDxfExplodedView] || s[DrawingCamDxf] || s[DvnxCamDxfSawLayout])
        && std::any_of(files->begin(), files->end(), wantsMachineDxf)) {
        // The folder is not made here: without it there is no configuration to read.
        const QFileInfo file = currentCamDxfConfigFile(false);
        camdxf::ConfigurationLoad loaded;
        if (!file.filePath().isEmpty())
            loaded = camdxf::loadConfigurationXml(file);
        // A configuration the machine would not take (a mandatory property left empty) is said
        // once here, naming the property, rather than once for every file it would refuse.
        const camdxf::AbstractProperty* invalid = loaded ? loaded.configuration->firstInvalidProperty() : nullptr;
        if (loaded && invalid == nullptr) {
            d.machineConfiguration = std::move(loaded.configuration);
        }
        else {
            // A property can only be invalid in a configuration that was loaded, so its name can
            // be read in that case. The configuration is moved away only in the branch above; here
            // it is still in loaded for the question and for the reason given to leaveOut.
            const QString question = invalid != nullptr
                ? tr("The Intermac DXF Configuration \"%1\" cannot be used.\n%2\nContinue export without the "
                     "Intermac DXF files?")
                      .arg(QString::fromStdString(loaded.configuration->name),
                          Tqn::ModelExporter::invalidPropertyText(*invalid))
                : tr("Could not load the Intermac DXF Configuration file.\nContinue export without the Intermac "
                     "DXF files?");
            if (!d.asker->askYesNo(tr("Intermac DXF Configuration"), question))
                return 1;
            leaveOut({ SketchCamDxf, SketchCamDxfExplodedView, DrawingCamDxf, DvnxCamDxfSawLayout },
                invalid != nullptr ? tr("left out: %1").arg(Tqn::ModelExporter::invalidPropertyText(*invalid))
                                   : tr("left out: the Intermac DXF configuration cannot be loaded"));
        }
    }

    // Counted after the last leaveOut, so outputs that were just switched off do not count. The
    // run has to advance by exactly these numbers, for unreadable files too, or the progress does
    // not end at stepTotal.
    int steps = 0;
    const auto on = [&s](std::initializer_list<int> list) {
        int n = 0;
        for (int i : list)
            n += s[static_cast<size_t>(i)] ? 1 : 0;
        return n;
    };
    // One step per switch and file, not per piece: a measurement with five marked pieces and two
    // sketch switches on has 2 sketch steps.
    int sketchSteps = 0;
    for (int i : kSketchSwitches)
        sketchSteps += s[static_cast<size_t>(i)] ? 1 : 0;
    // Removes the projects of an earlier run, which would otherwise add steps and be written
    // again.
    d.projects.clear();
    for (const Workshop::ExplorerPath& path : *files) {
        switch (fileTypeOf(path)) {
        case FileType::Measurement:
            steps += on({ MsrTqn8, MsrDxf, ReportTxtRemarks, ReportXmlInfo, ReportPdf }) + sketchSteps;
            // The project file is no step of the measurement itself. try_emplace leaves a key that
            // exists alone, so three measurements in one project folder make one entry and add one
            // step in the sum after the loop.
            if (s[MsrTqnp])
                d.projects.try_emplace(Workshop::pathMiddle(path).toString());
            break;
        case FileType::Opening:
            steps += on({ OpeningDxf, ReportPdfOpening });
            break;
        case FileType::Drawing:
            steps += sketchSteps + on({ ReportPdfDrawing, DrawingDxf, DrawingDxfDonatoni, DrawingCamDxf, Sketch3dDxf });
            break;
        case FileType::Nesting:
            // Each DXF switch is a step of its own, while the PDFs together are one. Two DXF
            // switches and all three PDFs give 2 + 1 = 3 steps; publishNesting accordingly calls
            // step() once at its end if some PDF is on.
            steps += on({ DvnxDxf, DvnxDxfMorvek, DvnxDxfSawLayout, DvnxDxfDonatoniSawLayout, DvnxDxfMorvekSawLayout,
                         DvnxCamDxfSawLayout })
                + (on({ DvnxPdfSlab, DvnxPdfPreview, DvnxPdfSawLayout }) > 0 ? 1 : 0);
            break;
        case FileType::Quote:
            steps += on({ DvqPdf, DvqXml });
            break;
        case FileType::Image:
            steps += on({ ImageCopy });
            break;
        case FileType::None:
            break;
        }
    }
    steps += static_cast<int>(d.projects.size());
    stepTotal = steps;
    // The only place that raises the flag. Every earlier return leaves the run unable to start.
    d.goOn = true;
    return 2;
}

namespace {

// Runs one publish for a Publisher: kept apart so the per-type code reads the run's state
// without going through the public record.
class Run {
public:
    // Keeps references to the publisher, its state and its switches, so a Run lives no longer than
    // the publishFiles call that makes it. The target is made absolute at once because makeFolder
    // and widen compare folders with it.
    Run(Publisher& publisher, const QString& target, bool subfolders)
        : m_p(publisher)
        , m_d(*publisher.impl)
        , m_s(publisher.switches)
        , m_target(QDir(target).absolutePath())
        , m_subfolders(subfolders)
    {
    }

    // Publishes the files in list order and the project files at the end. Returns 2 when it got
    // through and 1 when it was stopped or was not prepared.
    int run()
    {
        m_d.stepsDone = 0;
        m_d.written = 0;
        m_d.problems = 0;
        m_d.notices.clear();
        if (m_d.goOn) {
            for (size_t i = 0; i < m_d.files->size() && m_d.goOn; ++i)
                publishFile(static_cast<int>(i), (*m_d.files)[i]);
            // Comes after the loop because a project gathers its measurements from all files of
            // the run; written earlier, it would lack the later ones.
            if (m_s[Publisher::MsrTqnp] && m_d.goOn)
                writeProjects();
        }
        // Handed to the publisher after a stop as well, so the caller can say what was written
        // before the run ended.
        m_p.filesWritten = m_d.written;
        m_p.problemCount = m_d.problems;
        m_p.notices = m_d.notices;
        // Read before the flag is cleared. Clearing it makes a new prepare necessary for the next
        // run.
        const int result = m_d.goOn ? 2 : 1;
        m_d.goOn = false;
        return result;
    }

private:
    void progress(int index)
    {
        // A caller need not follow the run.
        if (m_p.progressCallback)
            m_p.progressCallback(index, m_d.stepsDone);
    }
    void step()
    {
        // Called once an output is finished, whether it was written, had nothing to write or
        // failed, as all of these were counted in prepare.
        ++m_d.stepsDone;
        progress(m_d.currentFile);
    }

    // The folder made (with its parents) and checked to lie in the target; empty after the
    // error was shown and the run stopped.
    QString makeFolder(const QString& relative)
    {
        const QString folder = relative.isEmpty() ? m_target : QDir(m_target).absoluteFilePath(relative);
        // The check comes before mkpath, so no folder is made outside the target, not even in
        // passing. Unlike a failed file, a missing folder cannot be ignored: the error is shown
        // and the run stops.
        if (!isInsideFolder(m_target, folder) || !QDir().mkpath(folder)) {
            m_d.asker->showError(
                Publisher::tr("Error"), Publisher::tr("Cannot create export folder '%1'").arg(nativeAbsolute(folder)));
            m_d.goOn = false;
            return {};
        }
        // Done for every folder that was made or found, even if no file ends up in it.
        widen(folder);
        return folder;
    }

    // Keeps commonOutputFolder at the deepest folder that holds all output folders so far. The
    // first one is taken as it is, and each further one can only move the result upwards.
    void widen(const QString& folder)
    {
        const QString added = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
        if (!m_haveCommon) {
            m_p.commonOutputFolder = QDir(added);
            m_haveCommon = true;
            return;
        }
        // Compared at separators: "/out/Kitchen2" does not lie in "/out/Kitchen".
        QString common = QDir::cleanPath(m_p.commonOutputFolder.absolutePath());
        // Climbs one folder at a time until the new folder lies inside, and not above the target.
        // With target "/out", a common folder "/out/Smith/Kitchen" and a new "/out/Smith/Bath",
        // one step up to "/out/Smith" is enough.
        while (!isInsideFolder(common, added) && common.compare(m_target, Qt::CaseInsensitive) != 0) {
            const QString up = QFileInfo(common).absolutePath();
            // The parent of a root folder is the root itself; without this test the loop would not
            // end there.
            if (up == common)
                break;
            common = up;
        }
        m_p.commonOutputFolder = QDir(common);
    }

    // Sets up what the outputs of one file have in common, the folder, the left-out notices and
    // the base name, and then hands over to the method for its type.
    void publishFile(int index, const Workshop::ExplorerPath& path)
    {
        // Set before anything else, as step() and nothingToPublish refer to the current file
        // through it.
        m_d.currentFile = index;
        progress(index);
        const QString project = Workshop::fileBaseName(Workshop::parentFolderPath(path));
        const QString file = Workshop::fileBaseName(path);
        // Without subfolders all files share the target folder, and names that meet there are kept
        // apart by OutputNames.
        const QString folder = makeFolder(m_subfolders ? safeRelativeFolder(Workshop::pathMiddle(path)) : QString());
        if (folder.isEmpty())
            return;
        // Outputs left out in prepare have lost their switch, so the type's own method passes over
        // them without a word. This is where the file is told, and only for outputs its type could
        // have had.
        for (const auto& [output, reason] : m_d.leftOut)
            if (Publisher::appliesTo(Publisher::fileTypeOf(path), output))
                m_d.notices.push_back({ path, output, reason, Publisher::Notice::Kind::LeftOut });
        // Project and file name are sanitised separately around a fixed separator. Project
        // "Kitchen" and file "Top" give "Kitchen - Top" and, for an English measurement, "Kitchen
        // - Top_measurement". An image is published under the name without a type word.
        const QString names = sanitizeNamePart(project) + QStringLiteral(" - ") + sanitizeNamePart(file);
        // The type word is translated, so it is sanitised too: a translation may hold characters
        // that do not belong in a file name.
        const auto typed = [&names](const QString& word) { return names + QLatin1Char('_') + sanitizeNamePart(word); };
        switch (Publisher::fileTypeOf(path)) {
        case Publisher::FileType::Measurement:
            publishMeasurement(
                path, folder, typed(Publisher::tr("measurement", "Measurement file name suffix")), project, file);
            break;
        case Publisher::FileType::Opening:
            publishOpening(path, folder, typed(Publisher::tr("opening", "Opening file name suffix")), project, file);
            break;
        case Publisher::FileType::Drawing:
            publishDrawing(path, folder, typed(Publisher::tr("drawing", "Drawing file name suffix")));
            break;
        case Publisher::FileType::Nesting:
            publishNesting(path, folder, typed(Publisher::tr("nesting", "Nesting file name suffix")));
            break;
        case Publisher::FileType::Quote:
            publishQuote(path, folder, typed(Publisher::tr("quote", "Quotation file name suffix")));
            break;
        case Publisher::FileType::Image:
            publishImage(path, folder, names);
            break;
        case Publisher::FileType::None:
            break;
        }
    }

    int countOn(std::initializer_list<int> list) const { return countOn(list.begin(), list.size()); }
    int countOn(const int* list, size_t count) const
    {
        int n = 0;
        // isOn answers no for -1, so variant sets with gaps can be counted without a test here.
        for (size_t i = 0; i < count; ++i)
            n += isOn(list[i]) ? 1 : 0;
        return n;
    }
    // Outputs this build does not make: their steps are counted so the progress ends full.
    void skipSteps(int steps)
    {
        // publishMeasurement comes here when the model cannot be read, to pass the sketch steps it
        // counted. Nothing to skip means no callback, which is where this differs from addSteps.
        if (steps <= 0)
            return;
        m_d.stepsDone += steps;
        progress(m_d.currentFile);
    }

    // An output asked for that has nothing to write for the current file: said apart from the
    // failures, without a question.
    void nothingToPublish(int output, const QString& reason)
    {
        // Asks about the switch itself, so callers can pass whole variant sets, -1 included. After
        // an abort nothing more is noted, as the rest of the run was not tried.
        if (isOn(output) && m_d.goOn)
            m_d.notices.push_back({ (*m_d.files)[static_cast<size_t>(m_d.currentFile)], output, reason });
    }

    bool writeBytes(const QString& path, const QByteArray& bytes, QString* error)
    {
        Tqn::AtomicFile out(path);
        // The three calls stop at the first failure, and the output's own error text goes to the
        // caller, who does the reporting. The file is counted only after commit, since until then
        // it does not stand under its name.
        if (!out.open() || !out.write(bytes.constData(), static_cast<size_t>(bytes.size())) || !out.commit()) {
            *error = out.errorString();
            return false;
        }
        ++m_d.written;
        return true;
    }

    // Runs a writer that reports its own problems through the run (whose answer decides
    // whether the run goes on) for the files it is to write, and counts the files it wrote.
    // Its own answer is false when it did not write: after its problem, or, had it said
    // nothing, with a problem of the run's own. A writer that answers true but wrote none of
    // its files leaves a gap that the user is told of too: every output asked for is written
    // or reported.
    template <class Writer> void checkedWrite(const std::vector<QString>& files, const QString& title, Writer&& write)
    {
        // The stamps have to be taken before write() runs; afterwards an older file of the same
        // name could not be told from a new one.
        std::vector<FileStamp> before;
        before.reserve(files.size());
        for (const QString& file : files)
            before.emplace_back(file);
        // Remembered so that afterwards a changed count shows that the writer has already reported
        // something, and the user is not asked twice about the same output.
        const int problems = m_d.problems;
        const bool answer = write();
        int count = 0;
        for (const FileStamp& stamp : before)
            count += stamp.written() ? 1 : 0;
        // Counted from the disk and before the return below, so files count even when the writer
        // failed later. If the first of two slab files is written and the second reports a
        // problem, written goes up by 1 and no further question follows.
        m_d.written += count;
        if (m_d.problems != problems || before.empty())
            return;
        // The message names the first file only. The list is not empty here, as the test above has
        // returned for an empty one.
        const QString file = nativeAbsolute(before.front().path());
        if (!answer)
            m_d.report(title, Publisher::tr("Cannot write to file '%1'.").arg(file));
        else if (count == 0)
            m_d.report(title, Publisher::tr("'%1' was not written: there is nothing to draw in it.").arg(file));
    }
    template <class Writer> void checkedWrite(const QString& file, const QString& title, Writer&& write)
    {
        checkedWrite(std::vector<QString> { file }, title, std::forward<Writer>(write));
    }

    // Reads the file lazily and at most once for all outputs: the bytes when the first output
    // needs them, the model when one needs it parsed. An unreadable file is therefore reported
    // once, while each of its outputs still makes its step. Between outputs goOn is tested,
    // because any report may have ended the run.
    void publishMeasurement(const Workshop::ExplorerPath& path, const QString& folder, const QString& base,
        const QString& project, const QString& file)
    {
        bool bytesTried = false;
        bool modelTried = false;
        bool reported = false;
        QByteArray bytes;
        std::unique_ptr<TqnSD::MsrDataModel> model;
        const QString readFailed = Publisher::tr("Export measurement failed");
        const QString cannotRead = Publisher::tr("Cannot read file '%1'.").arg(Workshop::toNativePath(path));
        // bytesTried is set before the attempt, so a failed read is not repeated for the next
        // output; later calls just give the stored answer.
        const auto needBytes = [&]() -> bool {
            if (!bytesTried) {
                bytesTried = true;
                bytes = m_d.database->readFile(path);
                if (bytes.isEmpty() && !reported) {
                    reported = true;
                    m_d.report(readFailed, cannotRead);
                }
            }
            return !bytes.isEmpty();
        };
        // Builds on needBytes: if there are no bytes, that has already reported the file and this
        // returns false without a second message.
        const auto needModel = [&]() -> bool {
            if (!modelTried) {
                modelTried = true;
                if (needBytes()) {
                    auto loaded = TqnSD::measurementFromBytes(bytes, project, file);
                    // Taken before loaded is moved from. A successful result that holds no model
                    // is a failure too: it is reported below, with an empty reason.
                    const Tqn::Failure reason = loaded ? Tqn::Failure() : loaded.failure();
                    if (loaded)
                        model = std::move(loaded).valueOr({});
                    if (!model && !reported) {
                        reported = true;
                        m_d.report(readFailed, reason.under(cannotRead, Tqn::ReasonGap::BlankLine).message);
                    }
                }
            }
            return model != nullptr;
        };
        // Each call asks for a name anew, so an output calls it once and keeps the result for
        // writing and for its message.
        const auto target
            = [&](const char* suffix) { return m_d.names.take(folder, base, QString::fromLatin1(suffix)); };

        if (m_s[Publisher::MsrTqn8]) {
            // The measurement file is passed on byte for byte without being parsed, so it can be
            // published even when its model cannot be read.
            if (needBytes()) {
                const QString out = target(".tqn8");
                QString error;
                if (!writeBytes(out, bytes, &error))
                    m_d.report(readFailed,
                        Tqn::textUnder(Publisher::tr("Cannot write to file '%1'.").arg(nativeAbsolute(out)), error,
                            Tqn::ReasonGap::BlankLine));
            }
            step();
        }
        if (m_s[Publisher::MsrDxf] && m_d.goOn) {
            if (needModel()) {
                const QString out = target(".dxf");
                checkedWrite(out, readFailed, [&] { return m_d.exporter().writeMeasurementDxf(*model, out); });
            }
            step();
        }
        // publishSketches makes the steps of this group itself. If the model cannot be read they
        // are skipped in one go instead, so the total stays right either way.
        const int sketchSteps = countOn(kSketchSwitches.data(), kSketchSwitches.size());
        if (sketchSteps > 0 && m_d.goOn) {
            // A measurement without pieces says so for each of these outputs.
            if (needModel())
                publishSketches(model->archiveSketches(), folder, base, project);
            else
                skipSteps(sketchSteps);
        }
        if (m_s[Publisher::ReportXmlInfo] && m_d.goOn) {
            if (needModel()) {
                // Held in a local variable because the writer gets a bare pointer to it, which has
                // to stay valid until checkedWrite returns.
                const std::unique_ptr<TqnSD::MsrAttrList> attributes
                    = Tqn::toMsrAttrList(m_d.database->projectProperties(Workshop::parentFolderPath(path)));
                const QString out = target("_info.xml");
                checkedWrite(
                    out, readFailed, [&] { return m_d.exporter().writeInfoXml(*model, out, attributes.get()); });
            }
            step();
        }
        if (m_s[Publisher::ReportPdf] && m_d.goOn) {
            // The item below borrows the model through a pointer, so the report has to be finished
            // before model goes; writeReport generates it before returning.
            if (needModel() && m_d.measurementTemplate) {
                MeasurementPdfDataItem item(
                    project, m_d.database->projectProperties(Workshop::parentFolderPath(path)), model.get(), m_d.logo);
                writeReport(item, *m_d.measurementTemplate, target(".pdf"), ReportPages::OverviewAlways,
                    Publisher::tr("Export measurement PDF failed"), project, file);
            }
            step();
        }
        if (m_s[Publisher::ReportTxtRemarks] && m_d.goOn) {
            if (needModel()) {
                const QString out = target("_remarks.txt");
                // A measurement without remark fields has no remarks: its file is empty rather
                // than missing.
                if (model->attrList() == nullptr) {
                    // Written directly and not through checkedWrite, since no exporter is involved
                    // here. Success or failure is still counted and reported in the same way.
                    QString error;
                    if (!writeBytes(out, QByteArray(), &error))
                        m_d.report(readFailed,
                            Tqn::textUnder(Publisher::tr("Cannot write to file '%1'.").arg(nativeAbsolute(out)), error,
                                Tqn::ReasonGap::BlankLine));
                }
                else {
                    checkedWrite(out, readFailed, [&] { return m_d.exporter().writeRemarksTxt(*model, out); });
                }
            }
            step();
        }
        // Collects the model for the project file, without a step: writeProjects makes that step
        // once for the whole project.
        if (m_s[Publisher::MsrTqnp] && m_d.goOn && needModel()) {
            const QString projectPath = Workshop::pathMiddle(path).toString();
            // Finds the null entry that prepare made for this path. The first readable measurement
            // turns it into a project with the folder's properties, and later ones just add to it.
            std::unique_ptr<TqnSD::MsrDataProject>& entry = m_d.projects[projectPath];
            if (!entry) {
                entry = std::make_unique<TqnSD::MsrDataProject>(
                    reinterpret_cast<const char16_t*>(project.utf16()), u"1234", QDateTime::currentSecsSinceEpoch());
                const std::unique_ptr<TqnSD::MsrAttrList> attributes
                    = Tqn::toMsrAttrList(m_d.database->projectProperties(Workshop::parentFolderPath(path)));
                entry->setAttrList(*attributes);
            }
            // The project gets its own copy because model is destroyed when this method returns,
            // while the project is kept until writeProjects.
            entry->append(new TqnSD::MsrDataModel(*model));
        }
    }

    // One report of a measurement, an opening or a drawing: written, or a problem that says why
    // not (the generator's words, or a template without a page for it).
    void writeReport(Tqn::AbstractPdfDataItem& item, Tqn::PdfTemplate& tmpl, const QString& out, ReportPages pages,
        const QString& title, const QString& project, const QString& file)
    {
        // There are three outcomes: written, which counts; a success with another result, which
        // means the template had no page; and a failure, which brings its own message. The last
        // two become problems, so a report that was asked for does not go missing silently.
        const Tqn::Result<PublishReportResult> generated = generatePublishReport(item, tmpl, out, pages, m_d.parent);
        if (generated && *generated == PublishReportResult::Written) {
            ++m_d.written;
            return;
        }
        const QString error
            = generated ? Publisher::tr("The report template has no page for this file.") : generated.message();
        m_d.report(title,
            Tqn::textUnder(Publisher::tr("Cannot write PDF file for:\nProject: %1\nFile: %2").arg(project, file), error,
                Tqn::ReasonGap::BlankLine));
    }

    // Works like publishMeasurement: the opening is read when the first output needs it, at most
    // once, and a failure is reported a single time while both outputs still make their steps.
    void publishOpening(const Workshop::ExplorerPath& path, const QString& folder, const QString& base,
        const QString& project, const QString& file)
    {
        bool tried = false;
        std::unique_ptr<TqnSD::Opening> opening;
        const QString readFailed = Publisher::tr("Export opening failed");
        const auto needOpening = [&]() -> bool {
            if (!tried) {
                tried = true;
                const QByteArray bytes = m_d.database->readFile(path);
                Tqn::Failure reason;
                if (!bytes.isEmpty()) {
                    auto loaded = TqnSD::openingProjectFromBytes(bytes, project, file);
                    if (loaded)
                        opening = std::move(loaded).valueOr({});
                    else
                        reason = loaded.failure();
                }
                // Empty bytes leave the reason empty, so the message then just says that the file
                // cannot be read; a failed parse puts its reason below that line.
                if (!opening)
                    m_d.report(readFailed,
                        reason
                            .under(Publisher::tr("Cannot read file '%1'.").arg(Workshop::toNativePath(path)),
                                Tqn::ReasonGap::BlankLine)
                            .message);
            }
            return opening != nullptr;
        };
        if (m_s[Publisher::OpeningDxf] && m_d.goOn) {
            if (needOpening()) {
                const QString out = m_d.names.take(folder, base, QStringLiteral(".dxf"));
                checkedWrite(
                    out, readFailed, [&] { return m_d.exporter().writeMeasurementDxf(opening->model(), out); });
            }
            step();
        }
        if (m_s[Publisher::ReportPdfOpening] && m_d.goOn) {
            if (needOpening() && m_d.openingTemplate) {
                // The item points into the opening's model and therefore has to go before opening
                // does. Adding the door is what makes this an opening's report and not a plain
                // measurement's.
                MeasurementPdfDataItem item(project, m_d.database->projectProperties(Workshop::parentFolderPath(path)),
                    &opening->model(), m_d.logo);
                item.addDoor(Tqn::OpeningReportDoor(*opening));
                writeReport(item, *m_d.openingTemplate, m_d.names.take(folder, base, QStringLiteral(".pdf")),
                    ReportPages::AsPlanned, Publisher::tr("Export opening PDF failed"), project, file);
            }
            step();
        }
    }

    // ---------------------------------------------------------------- sketches

    bool isOn(int index) const { return index >= 0 && m_s[static_cast<size_t>(index)]; }

    Tqn::MsrDxfExportOptions optionsWith(const Tqn::SketchDxfExportOptions& sketch, bool origin) const
    {
        // Starts from a copy of the run's options, so whatever lies outside the sketch part stays
        // as the user set it. originMode becomes 1 for production pieces and the overview, and 0
        // for drawings and saw layouts.
        Tqn::MsrDxfExportOptions options = m_d.options;
        options.sketch = sketch;
        options.sketch.originMode = origin ? 1 : 0;
        return options;
    }

    // The Morvek machines' sketch options, read once per run.
    const Tqn::SketchDxfExportOptions& morvekSketchOptions()
    {
        // Kept for the rest of the run after the first call, so all files of a run are written
        // with the same options even if the settings change meanwhile. The defaults are set first
        // and the stored settings loaded over them.
        if (!m_morvekSketch) {
            Tqn::SketchDxfExportOptions options = Tqn::SketchDxfExportOptions::morvekDefaults();
            options.load(*ExplorerSettings::forMorvek());
            m_morvekSketch = options;
        }
        return *m_morvekSketch;
    }

    // One sketch in its switched variants. The sketch name becomes a safe part of the file
    // name; a second output of the same name is numbered instead of replacing the first.
    void exportSketchVariants(const Tqn::Sketch& sketch, const QString& sketchName, const VariantSwitches& on,
        const QString& folder, const QString& base, const QString& project, bool origin)
    {
        // The variant's infix is added behind this, ahead of the extension. Base "Kitchen -
        // Top_measurement" and piece "Left" give "Kitchen - Top_measurement_Left.dxf" for the
        // plain file, and the machine files differ from it by their infix.
        const QString stem = base + QLatin1Char('_') + sanitizeNamePart(sketchName);
        const auto file = [&](const char* infix, const char* extension) {
            return m_d.names.take(folder, stem + QLatin1String(infix), QLatin1String(extension));
        };
        const QString failed = Publisher::tr("Export failed");
        // Each variant's file is written or reported; Abort to a writer's problem ends the run.
        const auto dxf = [&](const Tqn::SketchDxfExportOptions& options, const char* infix) {
            // The name is taken before the write so that checkedWrite can stamp exactly the file
            // the exporter is going to write.
            const QString out = file(infix, ".dxf");
            Tqn::ModelExporter exporter(&m_d, m_d.euDates, optionsWith(options, origin));
            checkedWrite(out, failed, [&] { return exporter.writeSketchFile(sketch, out, sketchName, project, base); });
        };
        // goOn is tested again for each variant, because the write before it may have reported a
        // problem the user answered with Abort.
        if (isOn(on.plain) && m_d.goOn)
            dxf(m_d.options.sketch, "");
        // prepare sets the configuration only if some file of the run needs it and it could be
        // loaded, hence the test before it is dereferenced.
        if (isOn(on.intermac) && m_d.goOn && m_d.machineConfiguration) {
            const QString out = file("_Intermac", ".dxf");
            Tqn::ModelExporter exporter(&m_d, m_d.euDates, optionsWith(m_d.options.sketch, origin));
            checkedWrite(out, failed, [&] {
                return exporter.writeSketchDxf(sketch, *m_d.machineConfiguration, out, sketchName, project, base);
            });
        }
        if (isOn(on.donatoni) && m_d.goOn)
            dxf(Tqn::SketchDxfExportOptions::donatoniDefaults(), "_Donatoni");
        if (isOn(on.morvek) && m_d.goOn)
            dxf(morvekSketchOptions(), "_Morvek");
        if (isOn(on.xml) && m_d.goOn) {
            const QString out = file("", ".xml");
            Tqn::ModelExporter exporter(&m_d, m_d.euDates, optionsWith(m_d.options.sketch, origin));
            checkedWrite(out, failed,
                [&] { return exporter.writeSketchXml(sketch, QFileInfo(out), sketchName, project, base); });
        }
    }

    int countOn(const VariantSwitches& on) const
    {
        return countOn({ on.plain, on.donatoni, on.morvek, on.intermac, on.xml });
    }

    void nothingToPublish(const VariantSwitches& on, const QString& reason)
    {
        // Goes through all variants; those that are off or not made are sorted out by the overload
        // for a single output.
        for (int output : { on.plain, on.intermac, on.donatoni, on.morvek, on.xml })
            nothingToPublish(output, reason);
    }

    void publishSketches(
        const Tqn::SketchList& entries, const QString& folder, const QString& base, const QString& project)
    {
        using Element = Tqn::SketchList::Element;
        // The same two sets of variants serve measurements and drawings. The first writes a file
        // for each piece marked for export, the second one file with all pieces marked for the
        // overview.
        const VariantSwitches pieces { Publisher::SketchDxf, Publisher::SketchDxfDonatoni, Publisher::SketchDxfMorvek,
            Publisher::SketchCamDxf, Publisher::SketchXml };
        const VariantSwitches overview { Publisher::SketchDxfExplodedView, Publisher::SketchDxfDonatoniExplodedView,
            Publisher::SketchDxfMorvekExplodedView, Publisher::SketchCamDxfExplodedView,
            Publisher::SketchXmlExplodedView };
        const auto forExport
            = [](const Element& entry) { return (entry.flags & Element::Export) != 0 && entry.sketch; };
        if (countOn(pieces) > 0) {
            for (size_t i = 0; i < entries.elements.size() && m_d.goOn; ++i) {
                const Element& entry = entries.elements[i];
                if (!forExport(entry))
                    continue;
                // A piece without a name is called by its place in the whole list, counted from 0
                // and including pieces that are not exported: an unnamed third element becomes
                // "2".
                const QString name = entry.name.empty() ? QString::number(i) : QString::fromStdString(entry.name);
                exportSketchVariants(*entry.sketch, name, pieces, folder, base, project, true);
            }
            // Looks at the marks and not at what was written, so pieces whose writing failed do
            // not also lead to a notice that there was nothing to publish.
            if (std::none_of(entries.elements.begin(), entries.elements.end(), forExport))
                nothingToPublish(pieces, Publisher::tr("nothing to publish: no production piece is marked for export"));
        }
        // Added once for the group after all pieces, to match the one step per switch of prepare,
        // and also when there was no piece to write.
        addSteps(countOn(pieces));
        bool anyInOverview = false;
        for (const Element& entry : entries.elements)
            anyInOverview = anyInOverview || (entry.flags & Element::ExplodedView) != 0;
        if (countOn(overview) > 0 && anyInOverview && m_d.goOn) {
            // The marked pieces are put together into a single sketch, which then goes through the
            // same variants as an ordinary piece.
            const Tqn::Sketch sketch = Tqn::ModelExporter::explodedViewSketch(entries, Element::ExplodedView);
            exportSketchVariants(sketch, Publisher::tr("Exploded View"), overview, folder, base, project, true);
        }
        else if (!anyInOverview) {
            nothingToPublish(
                overview, Publisher::tr("nothing to publish: no production piece is marked for the overview"));
        }
        addSteps(countOn(overview));
    }

    // Steps of a group of outputs, and the callback, also for none.
    void addSteps(int steps)
    {
        // Unlike skipSteps it calls the progress callback even for zero steps, which also gives
        // the caller a chance to react between two groups.
        m_d.stepsDone += steps;
        progress(m_d.currentFile);
    }

    // ---------------------------------------------------------------- drawings

    void publishDrawing(const Workshop::ExplorerPath& path, const QString& folder, const QString& base)
    {
        const QString project = Workshop::fileBaseName(Workshop::parentFolderPath(path));
        DrawingModule::DrawingData document;
        const QByteArray bytes = m_d.database->readFile(path);
        Tqn::Failure reason;
        // Empty bytes and a failed parse lead to the same report, but only the parse can add a
        // reason to it.
        bool read = !bytes.isEmpty();
        if (read) {
            const Tqn::Result<void> loaded = DrawingModule::readDrawingDocument(bytes, &document, nullptr);
            read = loaded.ok();
            if (!read)
                reason = loaded.failure();
        }
        if (!read) {
            m_d.report(Publisher::tr("Export drawing failed"),
                reason
                    .under(Publisher::tr("Cannot read file '%1'.").arg(Workshop::toNativePath(path)),
                        Tqn::ReasonGap::BlankLine)
                    .message);
            // The file's steps are made up for in one go. This has to be the same set of outputs
            // that prepare counts for a drawing.
            addSteps(countOn(kSketchSwitches.data(), kSketchSwitches.size())
                + countOn({ Publisher::ReportPdfDrawing, Publisher::DrawingDxf, Publisher::DrawingDxfDonatoni,
                    Publisher::DrawingCamDxf, Publisher::Sketch3dDxf }));
            return;
        }
        // Comes before the outputs, so the warnings stand ahead of the notices those outputs add
        // for this file.
        warnOfChangedDrawings(path, document);
        // Planes have no variant at the two places with -1, which countOn and exportSketchVariants
        // pass over.
        const VariantSwitches planes { Publisher::DrawingDxf, Publisher::DrawingDxfDonatoni, -1,
            Publisher::DrawingCamDxf, -1 };
        if (countOn(planes) > 0) {
            if (document.drawings.empty())
                nothingToPublish(planes, Publisher::tr("nothing to publish: the file holds no drawing"));
            for (const DrawingModule::DrawingData::DrawingPtr& drawing : document.drawings) {
                if (!m_d.goOn)
                    break;
                const QString name
                    = Publisher::tr("Drawing") + QLatin1Char('_') + QString::fromStdString(drawing->name);
                // Written without the origin mode the pieces get: the last argument is false here
                // and true in publishSketches. The names begin with the translated word for a
                // drawing, which keeps them apart from most piece names.
                exportSketchVariants(*drawing->sketch, name, planes, folder, base, project, false);
            }
            addSteps(countOn(planes));
        }
        // Called even if no sketch switch is on. It then writes nothing and adds zero steps.
        if (m_d.goOn)
            publishSketches(*document.productionPieces, folder, base, project);
        if (m_s[Publisher::Sketch3dDxf] && m_d.goOn) {
            publishPieces3dDxf(document, folder, base);
            step();
        }
        if (m_s[Publisher::ReportPdfDrawing] && m_d.goOn) {
            publishDrawingReport(path, document, folder, base, project);
            step();
        }
    }

    // A piece published as it was cut while its drawing has changed since (an edge moved, a
    // profile added) is written, but said with the words Draw shows on the piece.
    void warnOfChangedDrawings(const Workshop::ExplorerPath& path, const DrawingModule::DrawingData& document)
    {
        using Element = Tqn::SketchList::Element;
        // The plane outputs are not among these: they write the drawings as they are now, so a
        // piece that is behind its drawing does not concern them.
        const bool piecesOut = countOn(kSketchSwitches.data(), kSketchSwitches.size()) > 0
            || isOn(Publisher::Sketch3dDxf) || isOn(Publisher::ReportPdfDrawing);
        if (!piecesOut || !m_d.goOn)
            return;
        const std::vector<Element>& pieces = document.productionPieces->elements;
        // Gives the drawing index for each piece index. The list may be shorter than the pieces,
        // and a piece beyond its end is treated like one with -1, that is without a drawing.
        const std::vector<int32_t>& drawingOf = *document.productionPieceToDrawingIndex;
        DrawingModule::ProductionPiecesWarnings warnings;
        warnings.update(document, {});
        for (size_t i = 0; i < pieces.size(); ++i) {
            // Any of the three marks is enough, whichever output is on: export, overview, or a
            // page of the report.
            const bool published
                = (pieces[i].flags & (Element::Export | Element::ExplodedView | Element::PdfPage)) != 0;
            const int32_t drawing = i < drawingOf.size() ? drawingOf[i] : -1;
            // Without a sketch there is nothing that was cut, and without a valid drawing index
            // nothing it could differ from. The index is checked against the drawings as well,
            // since it comes from the file.
            if (!published || !pieces[i].sketch || drawing < 0
                || static_cast<size_t>(drawing) >= document.drawings.size())
                continue;
            const QString text = warnings.warningText(static_cast<int>(i));
            // The output of the notice is -1 because the warning concerns the piece in whatever
            // outputs it appears, not one of them.
            if (!text.isEmpty())
                m_d.notices.push_back({ path, -1, text, Publisher::Notice::Kind::Warning });
        }
    }

    void publishDrawingReport(const Workshop::ExplorerPath& path, const DrawingModule::DrawingData& document,
        const QString& folder, const QString& base, const QString& project)
    {
        if (!m_d.measurementTemplate)
            return;
        // Kept in a local variable because the item below takes its address; it has to last until
        // writeReport returns.
        const Tqn::ReportSketchEntries entries = drawingReportEntries(document);
        // Properties that cannot be read do not stop the report: it is made with an empty list of
        // them.
        const std::optional<FileProperties> fileProperties = m_d.database->readFileProperties(path);
        DrawingPdfDataItem item(path, m_d.database->projectProperties(Workshop::parentFolderPath(path)),
            fileProperties ? fileProperties->properties : std::vector<Tqn::Property>(), &entries, m_d.logo);
        writeReport(item, *m_d.measurementTemplate, m_d.names.take(folder, base, QStringLiteral(".pdf")),
            ReportPages::OverviewAlways, Publisher::tr("Export measurement PDF failed"), project,
            Workshop::fileBaseName(path));
    }

    void publishPieces3dDxf(const DrawingModule::DrawingData& document, const QString& folder, const QString& base)
    {
        using Element = Tqn::SketchList::Element;
        const std::vector<Element>& pieces = document.productionPieces->elements;
        const std::vector<int32_t>& drawingOf = *document.productionPieceToDrawingIndex;
        // Collects the faces of all pieces first and is written at the end into one file for the
        // whole drawing.
        Tqn::SketchDxf3dWriter faces;
        for (size_t i = 0; i < pieces.size(); ++i) {
            const Element& piece = pieces[i];
            // A piece needs the export mark, a sketch and a drawing it lies on, as it is the
            // drawing that gives its place in space. Others are passed over here and explained
            // further below if no face comes about.
            if ((piece.flags & Element::Export) == 0 || !piece.sketch || i >= drawingOf.size())
                continue;
            const int32_t index = drawingOf[i];
            if (index < 0 || static_cast<size_t>(index) >= document.drawings.size())
                continue;
            const DrawingModule::DrawingData::Drawing& drawing = *document.drawings[static_cast<size_t>(index)];
            // A plane that cannot be inverted places nothing rather than garbage.
            const auto placed = [&drawing](double zShift) {
                Tqn::Transformation3D toPlane = drawing.worldToPlane;
                // Lowering the plane's z before inverting makes sketch height 0 land at height
                // zShift above the plane. With a planeOffset of 10 and a thickness of 30 the front
                // goes to 10 + 30 = 40 and the back to 10.
                toPlane.m23 -= zShift;
                return toPlane.tryInverse();
            };
            const std::optional<Tqn::Transformation3D> front = placed(drawing.planeOffset + drawing.thickness);
            // From this thickness on a piece gets a front and a back block, told apart by a suffix
            // on its name. A thinner one would have two faces in the same place, so it gets one
            // block under its plain name.
            if (drawing.thickness > 0.001) {
                const std::optional<Tqn::Transformation3D> back = placed(drawing.planeOffset);
                if (front)
                    Tqn::addSketchBlock3d(
                        faces, piece.name + "_" + Publisher::tr("front").toStdString(), piece.sketch.get(), *front);
                if (back)
                    Tqn::addSketchBlock3d(
                        faces, piece.name + "_" + Publisher::tr("back").toStdString(), piece.sketch.get(), *back);
            }
            else if (front) {
                Tqn::addSketchBlock3d(faces, piece.name, piece.sketch.get(), *front);
            }
        }
        const QString out = m_d.names.take(folder, base + QStringLiteral("_3D"), QStringLiteral(".dxf"));
        const QString failed = Publisher::tr("Export pieces 3D DXF failed");
        // The writer begins a document with its first entity: without a face there would only
        // be an empty file, which no DXF reader takes.
        if (faces.items().empty()) {
            // Finds the right reason for the empty result: either no piece is marked at all, or
            // pieces are marked but none could be placed on a drawing.
            const bool marked = std::any_of(pieces.begin(), pieces.end(),
                [](const Element& piece) { return (piece.flags & Element::Export) != 0 && piece.sketch; });
            nothingToPublish(Publisher::Sketch3dDxf,
                marked ? Publisher::tr("nothing to publish: no production piece marked for export lies on a drawing")
                       : Publisher::tr("nothing to publish: no production piece is marked for export"));
            return;
        }
        const QString cannotWrite = Publisher::tr("Cannot write to file '%1'.").arg(nativeAbsolute(out));
        CheckedOutput output(out);
        if (!output.isOpen()) {
            m_d.report(failed, Tqn::textUnder(cannotWrite, output.errorString(), Tqn::ReasonGap::BlankLine));
            return;
        }
        // The writer closes the output itself and returns nothing, so stored() is the only way to
        // learn whether the file is complete. The step is left to publishDrawing, on the early
        // returns too.
        Tqn::writeSketchBlocks3dDxf(faces, &output, m_d.options.sketch);
        if (!output.stored())
            m_d.report(failed, Tqn::textUnder(cannotWrite, output.errorString(), Tqn::ReasonGap::BlankLine));
        else
            ++m_d.written;
    }

    // ---------------------------------------------------------------- nestings

    struct NestingVariant {
        // Here -1 means that this variant has no file of that sort. As in VariantSwitches the
        // fields are filled by position, so their order must not change without the places that
        // build them.
        int slabSwitch = -1;
        int sawLayoutSwitch = -1;
        // Empty for a variant without a slab DXF. publishNestingDxf tests it before it writes the
        // slabs, since the exporter cannot be made without these options.
        std::optional<NestingModule::NestingDxfExportOptions> nesting;
        Tqn::SketchDxfExportOptions sketch;
        bool intermac = false;
        const char* suffix = "";
        // A machine's file: the slab's own parts of a saw layout are kept off its cutting layer.
        bool machine = false;
    };

    void publishNesting(const Workshop::ExplorerPath& path, const QString& folder, const QString& base)
    {
        Tqn::Nesting nesting;
        Tqn::SketchList sawLayouts;
        const QByteArray bytes = m_d.database->readFile(path);
        const Tqn::SlabImageProvider& images = m_p.nestingServices.slabImages;
        Tqn::Failure reason;
        bool read = !bytes.isEmpty();
        if (read) {
            const Tqn::Result<void> loaded
                = NestingModule::readNestingFile(bytes, images, { &nesting, &sawLayouts, nullptr, nullptr, nullptr });
            read = loaded.ok();
            if (!read)
                reason = loaded.failure();
        }
        // Worked out before the read is judged, as both the early return for an unreadable file
        // and the end of this method need it for the shared PDF step.
        const bool anyPdf = countOn({ P::DvnxPdfSlab, P::DvnxPdfPreview, P::DvnxPdfSawLayout }) > 0;
        const bool anyOutput = anyPdf
            || countOn({ P::DvnxDxf, P::DvnxDxfMorvek, P::DvnxDxfSawLayout, P::DvnxDxfDonatoniSawLayout,
                   P::DvnxDxfMorvekSawLayout, P::DvnxCamDxfSawLayout })
                > 0;
        // The check goes through the drawings of the nested pieces, so it is left out when nothing
        // is to be published from this file.
        if (read && anyOutput && m_d.goOn)
            warnOfChangedPieces(path, nesting);
        if (!read) {
            m_d.report(Publisher::tr("Export nesting failed"),
                reason
                    .under(Publisher::tr("Cannot open nesting file '%1'.").arg(Workshop::toNativePath(path)),
                        Tqn::ReasonGap::BlankLine)
                    .message);
            // Makes up for all of the file's steps in the way prepare counted them: one per DXF
            // switch and one for the PDFs together.
            addSteps(countOn({ P::DvnxDxf, P::DvnxDxfMorvek, P::DvnxDxfSawLayout, P::DvnxDxfDonatoniSawLayout,
                         P::DvnxDxfMorvekSawLayout, P::DvnxCamDxfSawLayout })
                + (anyPdf ? 1 : 0));
            return;
        }
        if (countOn({ P::DvnxDxfSawLayout, P::DvnxDxfDonatoniSawLayout, P::DvnxDxfMorvekSawLayout,
                P::DvnxCamDxfSawLayout, P::DvnxPdfSawLayout })
            > 0) {
            // Saw layouts kept in the nesting file come first. Only without them are they worked
            // out anew, by the installed service or, where there is none, by buildSawLayouts.
            if (sawLayouts.elements.empty())
                sawLayouts = m_p.nestingServices.sawLayouts ? m_p.nestingServices.sawLayouts(nesting)
                                                            : NestingModule::buildSawLayouts(nesting, {});
        }
        else {
            // Layouts from the file are dropped when no output wants them.
            sawLayouts.elements.clear();
        }

        // The variants differ in their switches, options and suffix and then all go through
        // publishNestingDxf. The plain one takes both its nesting and its sketch options from what
        // the user has set.
        NestingVariant plain { P::DvnxDxf, P::DvnxDxfSawLayout, NestingModule::NestingDxfExportOptions::defaults(),
            m_d.options.sketch, false, "" };
        {
            ExplorerSettings shared;
            plain.nesting->load(shared);
        }
        NestingVariant donatoni { -1, P::DvnxDxfDonatoniSawLayout, std::nullopt,
            Tqn::SketchDxfExportOptions::donatoniDefaults(), false, "_donatoni", true };
        NestingVariant morvek { P::DvnxDxfMorvek, P::DvnxDxfMorvekSawLayout, std::nullopt, morvekSketchOptions(), false,
            "_Morvek", true };
        // The nesting options are read only for a variant that is on. With just its saw layout
        // switch on, slabSwitch is off and publishNestingDxf does not use them.
        if (isOn(morvek.slabSwitch) || isOn(morvek.sawLayoutSwitch)) {
            NestingModule::NestingDxfExportOptions options = NestingModule::NestingDxfExportOptions::morvekDefaults();
            options.load(*ExplorerSettings::forMorvek());
            morvek.nesting = options;
        }
        NestingVariant intermac { -1, P::DvnxCamDxfSawLayout, std::nullopt, m_d.options.sketch, true, "_Intermac",
            true };
        // A fixed order, so that files and questions come in the same sequence on every run.
        for (const NestingVariant* variant : { &plain, &donatoni, &morvek, &intermac }) {
            if (isOn(variant->slabSwitch) || isOn(variant->sawLayoutSwitch))
                publishNestingDxf(*variant, path, folder, base, nesting, sawLayouts);
        }

        const QString slabWord = Publisher::tr("Slab");
        using Pictures = std::vector<NestingModule::NestingPdfExport::NamedPicture>;
        const NestingModule::NestingPictureDrawing* painter = m_p.nestingServices.pictures;
        if (m_s[P::DvnxPdfSlab] && m_d.goOn) {
            // Slabs without a painter are a problem, as there is something to show that cannot be
            // shown. Without slabs the call goes on with an empty list of pictures, and
            // publishNestingPdf turns that into a notice.
            if (painter == nullptr && !nesting.slabs.empty())
                reportNestingPdfFailure(base, Publisher::tr("The slab pictures cannot be painted here."));
            else
                publishNestingPdf(P::DvnxPdfSlab, path, folder, base, "_slabs", slabWord, slabWord, {},
                    painter ? NestingModule::NestingExporter::slabPictures(nesting, *painter) : Pictures(),
                    Publisher::tr("nothing to publish: the nesting has no slab"));
        }
        if (m_s[P::DvnxPdfPreview] && m_d.goOn) {
            // As for the slabs: a missing painter is a problem only if the nesting has designs to
            // paint.
            if (painter == nullptr && !nesting.designs.empty())
                reportNestingPdfFailure(base, Publisher::tr("The design previews cannot be painted here."));
            else
                publishNestingPdf(P::DvnxPdfPreview, path, folder, base, "_designs", Publisher::tr("Design Preview"),
                    Publisher::tr("Design"), {},
                    painter ? NestingModule::NestingExporter::designPictures(nesting, *painter) : Pictures(),
                    Publisher::tr("nothing to publish: the nesting has no design with pieces"));
        }
        // Needs no painter: the layouts are handed over as sketches, and the list of pictures
        // stays empty.
        if (m_s[P::DvnxPdfSawLayout] && m_d.goOn)
            publishNestingPdf(P::DvnxPdfSawLayout, path, folder, base, "_sawLayout", QString(), slabWord, sawLayouts,
                {}, Publisher::tr("nothing to publish: the nesting has no saw layout"));
        // One step for the three PDFs together, as prepare counted it.
        if (anyPdf)
            step();
    }

    // Pieces their drawings no longer hold (gone, cut again, older than their drawing) are
    // published as they were nested, but each is named.
    void warnOfChangedPieces(const Workshop::ExplorerPath& path, const Tqn::Nesting& nesting)
    {
        // The drawings where the explorer finds them now, the run's own root among them.
        const NestingModule::NestedPieceCheck check
            = NestingModule::checkNestedPieces(nesting, drawingLocator(ExplorerRoots::current(), m_d.database));
        // These are warnings and not problems: the file is still published, and the text says that
        // the nested state was used. The output is -1 because they hold for every output of the
        // nesting.
        for (const NestingModule::NestedPieceCheck::Piece& piece : check.changed)
            m_d.notices.push_back(
                { path, -1, piece.text + QLatin1Char(' ') + Publisher::tr("It is published as nested."),
                    Publisher::Notice::Kind::Warning });
    }

    void publishNestingDxf(const NestingVariant& variant, const Workshop::ExplorerPath& path, const QString& folder,
        const QString& base, const Tqn::Nesting& nesting, const Tqn::SketchList& sawLayouts)
    {
        const QString failed = Publisher::tr("Export nesting failed");
        // The slab file and the saw layouts are two separate outputs with a step each; a variant
        // may have one or both of them on.
        if (isOn(variant.slabSwitch) && m_d.goOn && variant.nesting) {
            // The exporter takes a function instead of a reporter object. This one passes its
            // problems on to the run, so Abort works here as everywhere else.
            NestingModule::NestingExporter exporter(*variant.nesting, variant.sketch,
                [this](const QString& title, const QString& text) { return m_d.report(title, text); });
            const QString out = m_d.names.take(folder, base + QLatin1String(variant.suffix), QStringLiteral(".dxf"));
            // One file for the whole nesting, or one per slab (none for a nesting without slabs).
            const std::vector<QString> files
                = variant.nesting->fileMode == NestingModule::NestingDxfExportOptions::OneFile
                ? std::vector<QString> { out }
                : NestingModule::slabFilePaths(nesting, out);
            if (files.empty())
                nothingToPublish(variant.slabSwitch, Publisher::tr("nothing to publish: the nesting has no slab"));
            else
                checkedWrite(
                    files, failed, [&] { return exporter.exportDxf(Workshop::fileBaseName(path), nesting, out); });
            // The exporter's remarks are fetched after the export, when they are complete, and
            // become warnings of this one switch.
            for (const QString& note : exporter.notes())
                m_d.notices.push_back({ path, variant.slabSwitch, note, Publisher::Notice::Kind::Warning });
            // One step for the switch, however many slab files it gave.
            step();
        }
        if (isOn(variant.sawLayoutSwitch) && m_d.goOn) {
            const QString project = Workshop::fileBaseName(Workshop::parentFolderPath(path));
            // Marks the saw layout only if this variant writes a slab DXF too, where the two could
            // be mistaken for one another. For the plain variant a layout "1" is
            // "..._1_sawlayout.dxf" with both switches on and "..._1.dxf" with the saw layout
            // alone.
            const QString infix = isOn(variant.slabSwitch) ? QStringLiteral("_sawlayout") : QString();
            Tqn::ModelExporter exporter(&m_d, m_d.euDates, optionsWith(variant.sketch, false));
            // This list and the slabs below run parallel to sawLayouts.elements, entries without a
            // sketch included. The loop therefore skips such entries by continue and does not
            // filter the list, or names and slabs would shift.
            const std::vector<QString> layoutNames = sawLayoutFileNames(sawLayouts);
            const std::vector<const Tqn::NestingSlab*> slabs = NestingModule::sawLayoutSlabs(sawLayouts, nesting);
            if (std::none_of(sawLayouts.elements.begin(), sawLayouts.elements.end(),
                    [](const Tqn::SketchList::Element& layout) { return layout.sketch != nullptr; }))
                nothingToPublish(
                    variant.sawLayoutSwitch, Publisher::tr("nothing to publish: the nesting has no saw layout"));
            for (size_t i = 0; i < sawLayouts.elements.size() && m_d.goOn; ++i) {
                const Tqn::SketchList::Element& layout = sawLayouts.elements[i];
                if (!layout.sketch)
                    continue;
                const QString& name = layoutNames[i];
                const QString out = m_d.names.take(folder,
                    base + QLatin1Char('_') + sanitizeNamePart(name) + infix + QLatin1String(variant.suffix),
                    QStringLiteral(".dxf"));
                // Three ways to write a layout: with the machine configuration, as a machine's
                // sketch DXF reduced by the slab's own parts, or plainly as it is. The conditions
                // exclude each other, and a layout that needs the configuration is not written in
                // another form when there is none.
                if (variant.intermac && m_d.machineConfiguration) {
                    const IntermacSawLayout machine = intermacSawLayout(*layout.sketch, slabs[i]);
                    checkedWrite(out, failed, [&] {
                        return exporter.writeSketchDxf(
                            machine.sketch, *m_d.machineConfiguration, machine.contourLayers, out, name, project, base);
                    });
                    // Tells the user of each macro that had to give way to a slab part on its
                    // layer. The file is written all the same, so this is a warning of the saw
                    // layout switch.
                    for (const MovedMacro& moved : macrosMovedBySlabParts(*m_d.machineConfiguration, machine))
                        m_d.notices.push_back({ path, variant.sawLayoutSwitch,
                            Publisher::tr("in the file of slab '%1' the macro '%2' is on layer '%3', as the layer %4 "
                                          "holds the slab's own part: a machine that finds the macro by its layer "
                                          "does not find it there. Give the macro another name in the Intermac DXF "
                                          "configuration.")
                                .arg(name, moved.macro, moved.layer, moved.slabLayer),
                            Publisher::Notice::Kind::Warning });
                }
                else if (variant.machine && !variant.intermac) {
                    // Filled while the machine's sketch is made. If it is not empty afterwards,
                    // the warning below names the parts missing from the file, worded by
                    // leftOutText.
                    LeftOutSlabParts leftOut;
                    const Tqn::Sketch machine
                        = sketchDxfMachineSawLayout(*layout.sketch, slabs[i], variant.sketch.layerMode, &leftOut);
                    checkedWrite(
                        out, failed, [&] { return exporter.writeSketchFile(machine, out, name, project, base); });
                    if (!leftOut.empty())
                        m_d.notices.push_back({ path, variant.sawLayoutSwitch,
                            Publisher::tr("the file of slab '%1' holds the slab's outline only: it leaves out %2.")
                                .arg(name, leftOutText(leftOut)),
                            Publisher::Notice::Kind::Warning });
                }
                else if (!variant.intermac) {
                    checkedWrite(out, failed,
                        [&] { return exporter.writeSketchFile(*layout.sketch, out, name, project, base); });
                }
            }
            // One step for the switch after all layouts, also when the nesting had none.
            step();
        }
    }

    // A nesting PDF that cannot be made, and why.
    void reportNestingPdfFailure(const QString& base, const QString& reason)
    {
        // After an abort no further question is asked. The file is named by its base name, as an
        // output name may not have been taken yet.
        if (m_d.goOn)
            m_d.report(Publisher::tr("Export nesting failed"),
                Tqn::textUnder(Publisher::tr("Cannot create PDF for nesting file '%1'.").arg(base), reason,
                    Tqn::ReasonGap::BlankLine));
    }

    // One nesting PDF of the saw layouts or of the pictures; without either there is nothing to
    // print, which is said rather than passed over.
    void publishNestingPdf(int output, const Workshop::ExplorerPath& path, const QString& folder, const QString& base,
        const char* infix, const QString& title, const QString& itemWord, const Tqn::SketchList& sawLayouts,
        const std::vector<NestingModule::NestingPdfExport::NamedPicture>& pictures, const QString& nothingToPrint)
    {
        // Without a template the nesting PDFs have been left out in prepare, and each file has
        // already been told why.
        if (!m_d.goOn || !m_d.nestingTemplate)
            return;
        // Callers fill one of the two lists and leave the other empty, so both being empty is the
        // sign that the nesting has nothing for this PDF.
        if (sawLayouts.elements.empty() && pictures.empty()) {
            nothingToPublish(output, nothingToPrint);
            return;
        }
        const QString out = m_d.names.take(folder, base + QLatin1String(infix), QStringLiteral(".pdf"));
        NestingModule::NestingPdfExport pdf(Workshop::fileBaseName(Workshop::parentFolderPath(path)),
            Workshop::fileBaseName(path), sawLayouts, pictures, m_d.company.addressLines(), m_d.logo,
            *m_d.nestingTemplate, QFileInfo(out).absoluteFilePath(), m_d.parent);
        // Taken before generate(), for a generator that reports success may still have written no
        // page. The three cases below are an error of its own, a file that is really new, and a
        // success without a file, which is put down to the template.
        const FileStamp stamp(out);
        if (!pdf.generate(title, itemWord))
            reportNestingPdfFailure(base, pdf.errorString());
        else if (stamp.written())
            ++m_d.written;
        else
            reportNestingPdfFailure(base, Publisher::tr("The report template has no page for this file."));
    }

    // ---------------------------------------------------------------- quotes

    void publishQuote(const Workshop::ExplorerPath& path, const QString& folder, const QString& base)
    {
        QuoteModule::QuoteData quote;
        Workshop::CompanyInfo customer;
        std::vector<Tqn::Property> properties;
        const QByteArray bytes = m_d.database->readFile(path);
        // Empty bytes become a failure without a text, so the message below stands alone; a failed
        // parse adds its reason.
        const Tqn::Result<void> read = bytes.isEmpty()
            ? Tqn::Result<void>(Tqn::Failure())
            : QuoteModule::readQuoteFile(bytes, &quote, &customer, &properties);
        if (!read) {
            m_d.report(Publisher::tr("Export quote failed"),
                read.failure()
                    .under(Publisher::tr("Cannot open quote file '%1'.").arg(Workshop::toNativePath(path)),
                        Tqn::ReasonGap::BlankLine)
                    .message);
            // Both steps are passed at once for a quote that cannot be read, as many of them as
            // are switched on.
            addSteps(countOn({ Publisher::DvqPdf, Publisher::DvqXml }));
            return;
        }
        // Done once after reading and before the outputs. The project is not among the properties
        // read from the file, so it is made from the folder's name.
        properties.insert(
            properties.begin(), quoteProjectProperty(Workshop::fileBaseName(Workshop::parentFolderPath(path))));
        if (m_s[Publisher::DvqPdf] && m_d.goOn) {
            if (m_d.quoteTemplate) {
                const QString out = m_d.names.take(folder, base, QStringLiteral(".pdf"));
                // The library's pictures and profile shapes, read in one session for this quote.
                const std::unique_ptr<QuoteModule::PriceSource> prices
                    = m_p.priceSources ? m_p.priceSources() : nullptr;
                QuoteModule::QuotePdfExport pdf(m_d.parent, *m_d.quoteTemplate, quote, customer, properties,
                    Workshop::fileBaseName(path), m_d.company, m_d.logo, QFileInfo(out).absoluteFilePath(),
                    prices.get());
                if (pdf.exportPdf())
                    ++m_d.written;
                else
                    m_d.report(Publisher::tr("Export quotation failed"),
                        Tqn::textUnder(Publisher::tr("Cannot create PDF for quote file '%1'.").arg(base),
                            pdf.errorString(), Tqn::ReasonGap::BlankLine));
            }
            // Outside the template test, so the step counted for the switch is made even if no PDF
            // was tried.
            step();
        }
        if (m_s[Publisher::DvqXml] && m_d.goOn) {
            // The answer is the error text, and an empty one means that the file was written.
            const QString error = QuoteModule::generateXml(quote, m_d.names.take(folder, base, QStringLiteral(".xml")));
            if (error.isEmpty())
                ++m_d.written;
            else
                m_d.report(Publisher::tr("Export quotation failed"),
                    Publisher::tr("Cannot create XML for quote file '%1'.\n\nAdditional info: %2").arg(base, error));
            step();
        }
    }

    void publishImage(const Workshop::ExplorerPath& path, const QString& folder, const QString& base)
    {
        // No step either: prepare counted one for an image only with this switch on.
        if (!m_s[Publisher::ImageCopy])
            return;
        const QByteArray bytes = m_d.database->readFile(path);
        if (bytes.isEmpty()) {
            m_d.report(Publisher::tr("Export image failed"),
                Publisher::tr("Cannot read file '%1'.").arg(Workshop::toNativePath(path)));
        }
        else {
            // The copy keeps the suffix of its source, as the bytes are passed on unchanged and no
            // conversion takes place.
            const QString out = m_d.names.take(folder, base, Workshop::fileSuffix(path));
            QString error;
            if (!writeBytes(out, bytes, &error))
                m_d.report(Publisher::tr("Export image failed"),
                    Tqn::textUnder(Publisher::tr("Cannot write to file '%1'.").arg(nativeAbsolute(out)), error,
                        Tqn::ReasonGap::BlankLine));
        }
        step();
    }

    // Writes one project file for each path gathered in the map. The folder of a project becomes a
    // file here: its last step gives the file name and the steps before it the folder.
    void writeProjects()
    {
        for (auto& [projectPath, project] : m_d.projects) {
            // An entry is null when none of its measurements could be read, which has been
            // reported for those files. Such a project is not written, but its step below is still
            // made.
            if (project && m_d.goOn) {
                const QString relative = safeRelativeFolder(projectPath);
                const qsizetype slash = relative.lastIndexOf(QLatin1Char('/'));
                // "Smith/Kitchen" goes to "Kitchen.tqnp" in the folder "Smith", and a plain
                // "Kitchen" has no slash and goes into the target itself. Without subfolders all
                // project files lie in the target.
                const QString folder = makeFolder(m_subfolders && slash > 0 ? relative.left(slash) : QString());
                // makeFolder has shown the error and stopped the run, so the remaining projects
                // and their steps are given up.
                if (folder.isEmpty())
                    return;
                const QString last = slash >= 0 ? relative.mid(slash + 1) : relative;
                const QString out = m_d.names.take(folder, last, QStringLiteral(".tqnp"));
                const Tqn::Result<void> stored
                    = TqnSD::MsrDataProject::store(*project, out, QDateTime::currentSecsSinceEpoch());
                if (stored)
                    ++m_d.written;
                else
                    m_d.report(Publisher::tr("Export project failed"),
                        Tqn::textUnder(Publisher::tr("Cannot write project file '%1'.").arg(nativeAbsolute(out)),
                            stored.message(), Tqn::ReasonGap::BlankLine));
            }
            // Counted for every entry of the map, written or not, since prepare added the size of
            // the map. The index -1 tells the callback that this step belongs to no single file.
            ++m_d.stepsDone;
            progress(-1);
        }
    }

    Publisher& m_p;
    Publisher::Impl& m_d;
    Publisher::Switches& m_s;
    // Absolute; no output folder lies outside it and the common folder does not climb above it.
    QString m_target;
    bool m_subfolders;
    // Needed because a QDir has no state that means "not set": it tells widen to take the first
    // folder as it is.
    bool m_haveCommon = false;
    std::optional<Tqn::SketchDxfExportOptions> m_morvekSketch;
};

} // namespace

int Publisher::publishFiles(const QString& targetFolder, bool subfolders)
{
    // Without a state there is nothing to run. With one that was not prepared, Run finds goOn
    // false, writes nothing and also returns 1.
    if (!impl)
        return 1;
    Run run(*this, targetFolder, subfolders);
    return run.run();
}

void Publisher::stop()
{
    // Takes effect where the run next tests the flag, so a writer under way still finishes its
    // file. Files already written stay, and publishFiles returns 1. It may be called without a
    // state, and from the progress callback.
    if (impl)
        impl->goOn = false;
}

} // namespace ExplorerModule
