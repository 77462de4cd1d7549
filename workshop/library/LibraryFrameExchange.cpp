// The Library frame's exchanges of items with files: Import of another library (or an older
// countertop library, converted first) into the edited copy, Export of the shown library or
// one of its catalogs, and Import CSV into the current table.

#include "workshop/library/LibraryFrame.h"

#include "base/files/FileTypes.h"
#include "basegui/CursorGuards.h"
#include "widgets/services/WaitDialog.h"
#include "workshop/library/ExportLibraryDialog.h"
#include "workshop/library/ImportDialog.h"
#include "workshop/library/LibraryDatabase.h"
#include "workshop/library/LibraryExport.h"
#include "workshop/library/LibraryImportCsvDialog.h"
#include "workshop/library/LibraryKeys.h"
#include "workshop/library/LibrarySettings.h"
#include "workshop/library/LibraryTabWidget.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryFile>
#include <QtCore/QThread>
#include <QtGui/QAction>

#include <iterator>

namespace LibraryModule {

namespace {

constexpr qint64 kCopyBlock = 65536;

QString exchangeKey(const char* k)
{
    return QString::fromLatin1(k);
}

bool isOlderLibraryName(const QString& path)
{
    const Tqn::FileKind kind = Tqn::fileKindOfName(path);
    return kind == Tqn::FileKind::OldLibraryTable || kind == Tqn::FileKind::OldLibraryDatabase;
}

// Removes what SQLite may leave beside the temporary library when the action ends.
struct TemporarySidecars {
    QString path;
    ~TemporarySidecars()
    {
        for (const char* suffix : { "-journal", "-wal", "-shm" })
            QFile::remove(path + QString::fromLatin1(suffix));
    }
};

} // namespace

void LibraryFrame::showExchangeDisclaimer()
{
    // Closed in any way, it lets the action go on.
    (void)say(QMessageBox::Information, windowTitle(),
        tr("Imported and exported items keep the values of their source. Check prices and pictures before you use "
           "them."));
}

bool LibraryFrame::copyForImport(const QString& chosen, const QString& copy)
{
    const QString native = QDir::toNativeSeparators(chosen);
    if (isOlderLibraryName(chosen)) {
        WaitCancel cancel;
        QString error;
        // The question is read from the new library on the converting thread and asked here.
        const AskCutoutProfile ask = [this](LibraryDatabase& library, int32_t thickness) {
            const std::vector<CutoutProfileChoice> choices = cutoutProfileChoices(library, thickness);
            std::optional<Tqn::LibraryId> answer;
            const auto question = [&] {
                if (m_hooks.askCutoutProfile)
                    answer = m_hooks.askCutoutProfile(this, choices);
            };
            if (QThread::currentThread() == thread())
                question();
            else
                QMetaObject::invokeMethod(this, question, Qt::BlockingQueuedConnection);
            return answer;
        };
        const auto work = [&] {
            try {
                error = convertOlderLibrary(chosen, copy, ask);
            }
            catch (const std::exception&) {
                error = QCoreApplication::translate("ZUviLibConverter", "Cannot open library.");
            }
        };
        runLongWork(tr("Converting library..."), work, cancel);
        if (!error.isEmpty()) {
            say(QMessageBox::Critical, tr("Import Library"),
                tr("Cannot convert the ZUvi Library to the new Library.\nDetails:") + u' ' + error);
            return false;
        }
        return cancel.state.load() == Tqn::RunState::Running;
    }
    const QFileInfo info(chosen);
    QFile source(chosen);
    // A FIFO or a device would block the copy.
    if (!info.isFile() || !source.open(QIODevice::ReadOnly)) {
        say(QMessageBox::Critical, windowTitle(), tr("Cannot open file '%1'.").arg(native));
        return false;
    }
    QFile target(copy);
    if (!target.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        say(QMessageBox::Critical, windowTitle(), tr("Cannot create temporary file."));
        return false;
    }
    QByteArray block;
    while (!(block = source.read(kCopyBlock)).isEmpty()) {
        if (target.write(block) != block.size()) {
            say(QMessageBox::Critical, windowTitle(), tr("Cannot read file '%1'.").arg(native));
            return false;
        }
    }
    if (source.error() != QFileDevice::NoError || !target.flush()) {
        say(QMessageBox::Critical, windowTitle(), tr("Cannot read file '%1'.").arg(native));
        return false;
    }
    return true;
}

void LibraryFrame::on_actionImport_triggered()
{
    if (!m_edited || !m_hooks.chooseFile || !m_hooks.runDialog)
        return;
    showExchangeDisclaimer();
    const QString subGroup = exchangeKey(Workshop::Keys::Library::kImportLibrary);
    const QString chosen = m_hooks.chooseFile(this, tr("Import library"), lastBrowseFolder(subGroup),
        tr("Library files") + QStringLiteral(" (*.tqnctlib *.ctptbl *.ctpdb)"));
    if (chosen.isEmpty())
        return;
    setLastFolder(Settings(subGroup), QStringLiteral("lastBrowseDir"), QFileInfo(chosen).absolutePath());

    // Readable by its owner only, in the system's temporary folder, gone when the action ends.
    QTemporaryFile temporary(QDir(QDir::tempPath()).filePath(QStringLiteral("Tqn_XXXXXX.tqnctlib")));
    if (!temporary.open()) {
        say(QMessageBox::Critical, windowTitle(), tr("Cannot create temporary file."));
        return;
    }
    const QString copy = temporary.fileName();
    TemporarySidecars sidecars { copy };
    temporary.close();
    if (!copyForImport(chosen, copy))
        return;
    try {
        ImportPlan plan;
        {
            std::unique_ptr<LibraryDatabase> source;
            std::unique_ptr<ImportDialog> dialog;
            {
                Tqn::WaitCursorGuard cursor;
                source = std::make_unique<LibraryDatabase>(copy, CatalogSelection::WholeLibrary, FileOrigin::Outside);
                dialog = std::make_unique<ImportDialog>(*source, *m_edited, this);
            }
            if (!m_hooks.runDialog(*dialog))
                return;
            plan = dialog->plan();
        }
        // As Add and Import CSV do: the items join the catalogs the library is shown with.
        plan.catalogs = newItemCatalogs();
        // The file's fields the library lacks are made here, on the copy's own tables, so that
        // its pages show them once the worker has filled them.
        const Tqn::Result<QStringList> made = addImportedFields(*m_edited, plan);
        if (!made) {
            say(QMessageBox::Critical, windowTitle(), made.message());
            return;
        }
        QString failure
            = tr("An error occurred while importing the selected library.\nYou may want to revert the changes.");
        // The fields are in the copy already, whatever becomes of the items.
        if (!made->isEmpty())
            failure += u'\n'
                + tr("The fields of the file were added to the library: %1.").arg(made->join(QStringLiteral(", ")));
        runBulkChange(tr("Importing library...\nWhen importing a large library this can take several minutes."),
            failure, [&](LibraryDatabase& edited, std::atomic<Tqn::RunState>& status) {
                LibraryDatabase from(copy, CatalogSelection::WholeLibrary, FileOrigin::Outside);
                const RunResult result
                    = importLibrary(from, edited, plan, [&status] { return status.load() == Tqn::RunState::Running; });
                // The pictures were added through this connection: they are kept as the copy's own.
                if (!edited.imageTable().commitPendingImages())
                    return RunResult::Failed;
                return result;
            });
    }
    catch (const std::exception&) {
        say(QMessageBox::Critical, windowTitle(), tr("Cannot read file '%1'.").arg(QDir::toNativeSeparators(chosen)));
    }
}

void LibraryFrame::on_actionExport_triggered()
{
    if (!m_shown || m_edited || !m_hooks.runDialog)
        return;
    showExchangeDisclaimer();
    ExportLibraryDialog dialog(m_shown->catalogNames().activeCatalogs(), this);
    if (m_hooks.chooseSaveFile)
        dialog.setFileChooser(m_hooks.chooseSaveFile);
    if (!m_hooks.runDialog(dialog))
        return;
    const QString sourcePath = m_shown->fileName();
    const QString target = dialog.fileName();
    const QString cannotExport = tr("Cannot export library.");
    ExportOptions options;
    options.catalogSelection = dialog.catalogSelection();
    options.includeImages = dialog.includeImages();
    options.replaceExisting = dialog.replaceExisting();
    WaitCancel cancel;
    cancel.buttonText = tr("Cancel");
    cancel.cancelledText = tr("Cancelling...");
    ExportResult result = ExportResult::Failed;
    ExportSummary summary;
    const auto work = [&] {
        try {
            // A connection of the worker's own: the pages keep reading through theirs.
            LibraryDatabase source(sourcePath, CatalogSelection::WholeLibrary);
            result = exportLibraryTo(
                source, target, options, [&cancel] { return cancel.state.load() == Tqn::RunState::Running; }, &summary);
        }
        catch (const std::exception&) {
            result = ExportResult::Failed;
        }
        (void)Tqn::settleRun(cancel.state,
            result == ExportResult::Written || result == ExportResult::Cancelled ? Tqn::RunState::Finished
                                                                                 : Tqn::RunState::Failed);
    };
    runLongWork(tr("Exporting library..."), work, cancel);
    if (cancel.state.load() == Tqn::RunState::Failed) {
        say(QMessageBox::Critical, tr("Error"), cannotExport);
        return;
    }
    if (result != ExportResult::Written)
        return;
    // Where it went and what it holds, so that whoever takes the file elsewhere knows it is whole.
    QString text = tr("The library was exported to \"%1\". The file holds:").arg(QDir::toNativeSeparators(target));
    for (size_t i = 0; i < kItemTables.size(); ++i)
        text
            += QStringLiteral("\n") + tr("%1: %2").arg(tabText(static_cast<int>(kItemTables[i]))).arg(summary.items[i]);
    text += QStringLiteral("\n") + tr("Pictures: %1").arg(summary.pictures);
    (void)say(QMessageBox::Information, windowTitle(), text);
}

void LibraryFrame::on_actionImportCsv_triggered()
{
    LibraryTabWidget* page = currentTabWidget();
    if (!m_edited || !page || !m_hooks.runDialog)
        return;
    LibraryTable& table = currentTable();
    if (table.kind() == ItemTable::CuttingOperations)
        return;
    LibraryImportCsvDialog dialog(*m_edited, table, this);
    if (m_hooks.chooseFile)
        dialog.setFileChooser(m_hooks.chooseFile);
    ShapeEditor* editor = table.shapeEditor();
    struct UnitsReset {
        ShapeEditor* editor;
        ~UnitsReset()
        {
            if (editor)
                editor->unitsCallback = nullptr;
        }
    } reset { editor };
    if (editor)
        editor->unitsCallback = applyToAllUnitCallback(this, m_hooks.askDrawingUnits);
    if (!dialog.on_browseFileButton_clicked() || !m_hooks.runDialog(dialog))
        return;
    Tqn::Result<void> written;
    const size_t fieldsBefore = table.fields().size();
    {
        Tqn::WaitCursorGuard cursor;
        written = dialog.importItems(table, *m_edited, newItemCatalogs());
    }
    // A field the file brought is a column of its own: the pages are made again for it.
    if (table.fields().size() != fieldsBefore)
        rebuildEditedPages();
    else
        page->refresh();
    // The refresh reports no change of its own: the import lights Save itself.
    action("actionSave")->setEnabled(true);
    if (!written)
        say(QMessageBox::Critical, windowTitle(), written.message());
}

} // namespace LibraryModule
