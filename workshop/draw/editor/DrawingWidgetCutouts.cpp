// The editor widget's insert slots that hand over to an interactive tool: a library cutout
// placed against a picked base line, and the outlines of an SVG file. The tools live above the
// widget's library; the tool set hands their starters over.

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtGui/QAction>
#include <QtWidgets/QDialog>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QMessageBox>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "basegui/CursorGuards.h"
#include "sketch/Cutout.h"
#include "workshop/core/settings/Keys.h"
#include "workshop/draw/editor/DrawEditorKeys.h"
#include "workshop/draw/editor/DrawingWidget.h"
#include "workshop/draw/panels/DrawingModuleSettings.h"
#include "workshop/library/LibraryDatabase.h"
#include "workshop/library/LibraryModule.h"
#include "workshop/library/SelectLibraryItemDialog.h"

namespace DrawingModule {

// Takes over both starters and connects each insert action to its slot. The starters are stored
// first, so a slot that fires finds them in place. A host may call this again to swap them: the
// unique connection keeps one click from running a slot twice. An action the widget does not have
// is skipped.
void DrawingWidget::setInsertionStarters(CutoutStarter cutout, SvgStarter svg)
{
    m_cutoutStarter = std::move(cutout);
    m_svgStarter = std::move(svg);
    const std::pair<const char*, void (DrawingWidget::*)()> launches[] = {
        { "actionInsertCutout", &DrawingWidget::onInsertCutout },
        { "actionInsertSvg", &DrawingWidget::onInsertSvg },
    };
    for (const auto& [name, slot] : launches) {
        if (QAction* a = action(name))
            connect(a, &QAction::triggered, this, slot, Qt::UniqueConnection);
    }
}

void DrawingWidget::onInsertCutout()
{
    // Without a drawing or a starter the current tool stays as it is; the later exits go back to
    // the Select tool instead.
    if (currentSketch() == nullptr || !m_cutoutStarter)
        return;
    const QString toolName = m_context.toolNames[CutoutName];
    std::optional<Tqn::LibraryId> chosen;
    std::shared_ptr<LibraryModule::LibraryDatabase> database;
    // A chooser handed in replaces the dialog and yields just the id, so the database is then
    // still null and is fetched from the library module below.
    if (m_cutoutChooser) {
        chosen = m_cutoutChooser(this, toolName);
    }
    else {
        LibraryModule::SelectLibraryItemDialog dialog(
            toolName, [](LibraryModule::LibraryDatabase& db) -> LibraryModule::LibraryTable& { return db.cutouts(); },
            this, true);
        if (dialog.exec() == QDialog::Accepted)
            chosen = dialog.selectedId();
        database = dialog.database();
    }
    // The module is asked for its instance only once it is known to exist; the dialog's own
    // database takes precedence.
    if (!database && LibraryModule::Module::exists())
        database = LibraryModule::Module::instance().database();
    // The drawing may have gone while the dialog was open (a host closing it, say).
    if (!chosen || !database || currentSketch() == nullptr) {
        m_actionSelect->trigger();
        return;
    }
    std::vector<Tqn::SketchContour> contours;
    Tqn::CutoutInfo info = database->loadCutout(*chosen, contours);
    // An item gone from the library meanwhile gives the null reference: nothing to place.
    if (info.id == Tqn::LibraryId {}) {
        m_actionSelect->trigger();
        return;
    }
    Tqn::Cutout cutout;
    // The id was tested above because the record is moved from here and info must not be read
    // afterwards.
    cutout.info = std::make_shared<const Tqn::CutoutInfo>(std::move(info));
    // Equal display records become the document's one pooled object each.
    std::vector<Tqn::SketchContour::DisplayInfoPtr> pooled;
    // Pooling has to come before the contours move into the shared cutout, as it rewrites their
    // display records in place.
    for (Tqn::SketchContour& contour : contours) {
        m_displayInfoRegistry.poolContour(contour, pooled);
        contour.mutableDisplayInfos() = pooled;
    }
    cutout.contours = std::make_shared<Tqn::CutoutContours>(std::move(contours));
    cutout.transformation = Tqn::Transformation2D::identity();
    clearSelection();
    m_cutoutStarter(*this, toolName, cutout);
}

void DrawingWidget::onInsertSvg()
{
    if (currentSketch() == nullptr || !m_svgStarter)
        return;
    const QString key = QLatin1String(Workshop::Keys::kLastBrowseDir);
    // The browse folder is remembered between runs; when none is stored or it has since been
    // deleted, the dialog opens in the home folder.
    QString folder = DrawingModuleSettings(QLatin1String(Workshop::Keys::Draw::kDrawingWidget)).value(key).toString();
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QDir::homePath();
    const QString title = tr("Select SVG File");
    const QString filter = tr("SVG files") + QStringLiteral(" (*.svg)");
    const QString path = m_openFileChooser ? m_openFileChooser(this, title, folder, filter)
                                           : QFileDialog::getOpenFileName(this, title, folder, filter);
    if (path.isEmpty() || currentSketch() == nullptr) {
        m_actionSelect->trigger();
        return;
    }
    // Stored before the import is tried, so a file that fails still moves the next dialog to its
    // folder: /a/b/c.svg stores /a/b.
    DrawingModuleSettings(QLatin1String(Workshop::Keys::Draw::kDrawingWidget))
        .setValue(key, QFileInfo(path).absolutePath());
    bool started = false;
    {
        // The inner block ends the guard's life before the error message below can open, so the
        // wait cursor covers only the import.
        const Tqn::WaitCursorGuard wait;
        started = m_svgStarter(*this, path);
    }
    // The selection is cleared only after a successful start, unlike the cutout slot, which clears
    // it before handing over.
    if (started) {
        clearSelection();
        return;
    }
    m_actionSelect->trigger();
    const QString text = tr("Cannot import SVG file \"%1\".").arg(QDir::toNativeSeparators(path));
    if (m_criticalMessage)
        m_criticalMessage(this, windowTitle(), text);
    else
        QMessageBox::critical(this, windowTitle(), text, QMessageBox::Ok);
}

} // namespace DrawingModule
