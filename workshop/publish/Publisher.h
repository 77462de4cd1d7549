#pragma once
// A publish run: the selected project files written into a folder as copies, measurement
// project files, DXF, XML, TXT and PDF outputs, as the switches call for them. Every problem
// is put to the user, who may ignore it or stop the run; files already written stay.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QString>

#include "sketch/SketchList.h"
#include "workshop/core/paths/ExplorerPath.h"
#include "workshop/nesting/model/forward.h"

class QWidget;

namespace Tqn {
struct MsrDxfExportOptions;
}

namespace NestingModule {
class NestingPictureDrawing;
}

namespace QuoteModule {
class PriceSource;
}

namespace ExplorerModule {

class ExplorerDatabase;

// How a run talks to the user: the publish dialog shows message boxes, tests answer by table.
class PublishAsker {
public:
    virtual ~PublishAsker();
    // A question with Yes and No; true for Yes.
    virtual bool askYesNo(const QString& caption, const QString& text) = 0;
    // A problem of one output with Ignore and Abort; true for Ignore.
    virtual bool reportProblem(const QString& title, const QString& text) = 0;
    // An error with an OK button.
    virtual void showError(const QString& title, const QString& text) = 0;
    // A warning about what is to be published, with Ignore and Cancel; true for Ignore.
    virtual bool warnBeforeRun(const QString& title, const QString& text) = 0;
};

// Critical message boxes over the parent, each as wide as its title.
class MessageBoxAsker : public PublishAsker {
public:
    explicit MessageBoxAsker(QWidget* parent)
        : m_parent(parent)
    {
    }
    bool askYesNo(const QString& caption, const QString& text) override;
    bool reportProblem(const QString& title, const QString& text) override;
    void showError(const QString& title, const QString& text) override;
    bool warnBeforeRun(const QString& title, const QString& text) override;

private:
    QWidget* m_parent;
};

// What a run needs of the Nest module, which publishing does not link: the program lends it at
// start-up. Without it nestings are read without slab pictures, saw layouts are built with the
// default saw-layout options and the slab and design PDFs have no pictures to print.
struct PublishNestingServices {
    // Paints slab and design pictures; the lender's, lives as long as the program.
    const NestingModule::NestingPictureDrawing* pictures = nullptr;
    // The saw layouts of a nesting that holds none, built with the Nest module's settings.
    std::function<Tqn::SketchList(const Tqn::Nesting&)> sawLayouts;
    Tqn::SlabImageProvider slabImages;
    // What the slab stock says now of the nesting's slabs (deleted, sold out, out of reach), as
    // Nest says it; empty when nothing is worth saying. Unset: no stock to ask.
    std::function<QString(const Tqn::Nesting&)> slabCheck;
};
// The services every later Publisher starts with.
void installPublishNestingServices(PublishNestingServices services);
const PublishNestingServices& publishNestingServices();

// Makes the source of the open library's and the slab stock's prices, pictures and profile
// shapes that a quote's PDF shows, as the Quote module makes it (publishing does not link the
// modules that hold them: the program lends it at start-up). One source serves one quote; a
// null one (nothing open) leaves the PDF without pictures.
using PublishPriceSources = std::function<std::unique_ptr<QuoteModule::PriceSource>()>;
void installPublishPriceSources(PublishPriceSources sources);

class Publisher {
    Q_DECLARE_TR_FUNCTIONS(ExplorerModule::Publisher)

public:
    enum Switch : int {
        MsrTqnp,
        MsrTqn8,
        MsrDxf,
        OpeningDxf,
        SketchDxf,
        SketchDxfExplodedView,
        SketchDxfDonatoni,
        SketchDxfDonatoniExplodedView,
        SketchDxfMorvek,
        SketchDxfMorvekExplodedView,
        SketchCamDxf,
        SketchCamDxfExplodedView,
        SketchXml,
        SketchXmlExplodedView,
        ReportTxtRemarks,
        ReportXmlInfo,
        ReportPdf,
        ReportPdfOpening,
        ReportPdfDrawing,
        DrawingDxf,
        DrawingDxfDonatoni,
        DrawingCamDxf,
        Sketch3dDxf,
        DvnxDxf,
        DvnxDxfMorvek,
        DvnxPdfSlab,
        DvnxPdfPreview,
        DvnxDxfSawLayout,
        DvnxDxfDonatoniSawLayout,
        DvnxDxfMorvekSawLayout,
        DvnxCamDxfSawLayout,
        DvnxPdfSawLayout,
        DvqPdf,
        DvqXml,
        ImageCopy,
    };
    static constexpr int kSwitchCount = 35;
    using Switches = std::array<bool, kSwitchCount>;
    // The dialog's option key of a switch ("MSR/TQNP" ...).
    static const char* switchKey(int index);

    enum class FileType { None, Measurement, Opening, Drawing, Nesting, Quote, Image };
    // By the end of the path, case ignored.
    static FileType fileTypeOf(const Workshop::ExplorerPath& path);
    // Whether a file of the type has an output of the switch.
    static bool appliesTo(FileType type, int output);

    // (file index, steps done); the index is -1 while project files are written.
    using ProgressCallback = std::function<void(int, int)>;

    Publisher();
    ~Publisher();
    Publisher(const Publisher&) = delete;
    Publisher& operator=(const Publisher&) = delete;

    // The state of one run. The asker is the caller's (null: message boxes over the parent).
    void makeImplementation(QWidget* parent, const Tqn::MsrDxfExportOptions& options, PublishAsker* asker = nullptr);

    // Loads what the switches need, asking whether to go on without a missing template; 1 when
    // the user chose to stop, 2 when the run is ready (the step total then set). The database
    // and the files are the caller's and must outlive the run.
    int prepare(ExplorerDatabase* database, const std::vector<Workshop::ExplorerPath>* files);
    // Publishes every file into the folder ("/" separators), with one subfolder per project
    // when asked; 2 when the run went through to its end, 1 when it stopped early. Every
    // output is written, put to the user as a problem, or noted as having nothing to write:
    // none is left out without a word.
    int publishFiles(const QString& targetFolder, bool subfolders);
    // Asked during a run (from the progress callback): the run ends after the output being
    // written, as when the user aborts at a problem, and publishFiles returns 1.
    void stop();

    Switches switches {};
    int stepTotal = 0;
    // What the last publishFiles did: the files it wrote and the problems it put to the user
    // (each an output, or the outputs of a file that could not be read, not written).
    int filesWritten = 0;
    int problemCount = 0;
    // What the user learns of a file beside its files and problems: an output asked for that had
    // nothing to write (no piece marked for it, no slab, no saw layout), an output left out of
    // the run when the user chose to go on without what it needs (a template, the machine
    // configuration), or a warning about what was written (a piece its drawing has changed
    // since). None is a failure, but each is said, so that the user learns why no file, or
    // which file, came of it.
    struct Notice {
        enum class Kind { NothingToPublish, LeftOut, Warning };
        Workshop::ExplorerPath file;
        int output = -1; // the switch; -1 for a warning about the file as a whole
        QString reason; // "nothing to publish: ...", "left out: ..." or the warning
        Kind kind = Kind::NothingToPublish;
    };
    // Of the last publishFiles, in the order of the run; counted apart from the problems.
    std::vector<Notice> notices;
    // How many notices of the kind the last publishFiles gave.
    int noticeCount(Notice::Kind kind) const;
    // The deepest folder that holds every folder written to; valid after a result of 2.
    QDir commonOutputFolder;
    ProgressCallback progressCallback;
    // Taken from the installed ones when the Publisher is made; tests lend their own.
    PublishNestingServices nestingServices;
    PublishPriceSources priceSources;

    class Impl;
    std::unique_ptr<Impl> impl;
};

} // namespace ExplorerModule
