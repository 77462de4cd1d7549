/*
 * Runs a modal editor around one undo history and one drawing widget that share the same document.
 * A change made by the dialog goes to a copy, is committed to the history, and the widget is then
 * handed the document from before the change. Closing the window is the only point where the
 * caller's validate and save callbacks run, and a refusal or an exception there keeps the window
 * open. The second half uses this dialog to edit library shapes: their bytes are decoded into a
 * one-drawing document and encoded again when the user saves.
 */
#include "workshop/draw/frame/DrawingDialog.h"

#include "base/SnapshotHistory.h"
#include "formats/DxfImporter.h"
#include "sketch/CompositeCurve2D.h"
#include "sketch/ShapeBytes.h"
#include "sketch/Sketch.h"
#include "sketch/SketchContour.h"
#include "workshop/core/frame/ModuleActionBarWidget.h"
#include "workshop/core/settings/Keys.h"
#include "workshop/draw/editor/DrawingWidget.h"
#include "workshop/draw/frame/DrawFrameKeys.h"
#include "workshop/draw/model/DrawingHistory.h"
#include "workshop/draw/model/DrawingImport.h"
#include "workshop/draw/panels/DrawIcons.h"
#include "workshop/draw/panels/DrawingModuleSettings.h"
#include "workshop/draw/panels/ToolButtons.h"
#include "workshop/draw/tools/DefaultState.h"
#include "workshop/library/CutoutProfilesDialog.h"
#include "workshop/library/LibraryModule.h"
#include "workshop/library/ShapeEditor.h"
#include "workshop/widgets/Shapes2DZoomWidget.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtGui/QAction>
#include <QtGui/QCloseEvent>
#include <QtGui/QKeyEvent>
#include <QtGui/QKeySequence>
#include <QtGui/QResizeEvent>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QInputDialog>
#include <QtWidgets/QLayout>
#include <QtWidgets/QMessageBox>

#include <exception>
#include <utility>
#include <vector>

namespace DrawingModule {

namespace {

constexpr int kDialogToolIconSize = 32;
constexpr int kDialogGap = 6;
constexpr QSize kDialogSize(1000, 618);
constexpr QSize kDialogDefaultSplitterSizes(250, 175);

QString trDialog(const char* text)
{
    // The context is spelled out so that free functions here find the dialog's translations. Texts
    // passed in are marked with the same context at the call, or the translation tools would not
    // collect them.
    return QCoreApplication::translate("DrawingModule::DrawingDialog", text);
}

bool validDrawingIndex(const DrawingData& document, int index)
{
    // The sign is tested before the cast to an unsigned type. With two drawings 0 and 1 pass while
    // -1 and 2 fail, and an empty document accepts no index.
    return index >= 0 && static_cast<size_t>(index) < document.drawings.size();
}

// The text shown for an exception that left a caller's callback. The document's own errors
// are already worded for the user; anything else is a fault of the caller, named as such
// with what it said.
QString callbackErrorText(const std::exception_ptr& error)
{
    // Rethrowing lets the handlers sort the stored exception by type, from the most specific down
    // to values that are no std::exception. The pointer must not be null; callers pass
    // std::current_exception() from inside a handler.
    try {
        std::rethrow_exception(error);
    }
    catch (const DrawingData::Error& e) {
        return e.message;
    }
    catch (const std::exception& e) {
        const QString detail = QString::fromUtf8(e.what());
        // An empty what() leaves the general text alone, without a trailing line break.
        return detail.isEmpty() ? trDialog(QT_TRANSLATE_NOOP("DrawingModule::DrawingDialog", "Unhandled error."))
                                : trDialog(QT_TRANSLATE_NOOP("DrawingModule::DrawingDialog", "Unhandled error."))
                + QLatin1Char('\n') + detail;
    }
    catch (...) {
        return trDialog(QT_TRANSLATE_NOOP("DrawingModule::DrawingDialog", "Unhandled error."));
    }
}

} // namespace

// State behind the dialog. The history is held by value and the widget gets its address, so the
// widget has to go first. The actions are children of the dialog, which deletes them.
struct DrawingDialogData {
    DrawingHistory history;
    DrawingWidget* drawingWidget = nullptr;
    QAction* undoAction = nullptr;
    QAction* redoAction = nullptr;
    QButtonGroup* buttonGroup = nullptr;
    // Applied at the first real size: the splitters have no sizes to share before.
    QSize splitterSizes = kDialogDefaultSplitterSizes;
    bool splitterSizesApplied = false;
};

// Null options mean default ones. m_data is made in the initializer list because the widget built
// in the body needs the address of the history. The document starts out as whatever a new history
// holds, until the caller resets it.
DrawingDialog::DrawingDialog(const DrawingWidgetOptions* options, QWidget* parent, const char* settingsName)
    : QDialog(parent)
    , m_data(std::make_unique<DrawingDialogData>())
    , m_settingsName(settingsName != nullptr ? settingsName : Workshop::Keys::Draw::kDrawingDialog)
{
    setObjectName(QStringLiteral("DrawingDialog"));
    DrawingDialogData& d = *m_data;
    const QString group = QString::fromStdString(m_settingsName);
    {
        // This settings object lives for the block only; saveSettings makes its own for the same
        // group when the dialog closes.
        DrawingModuleSettings settings { group };
        d.drawingWidget
            = new DrawingWidget(&d.history, options ? *options : DrawingWidgetOptions(), settings, makeToolSet(), this);
        // A QSize serves as a plain pair of splitter sizes, 250 and 175 when nothing is stored.
        d.splitterSizes
            = settings.value(QLatin1String(Workshop::Keys::kSplitterSizes), kDialogDefaultSplitterSizes).toSize();
    }
    // The panes are looked up by object name. If a name is not found, that pane just keeps its own
    // margins.
    if (auto* groupBox = d.drawingWidget->findChild<QWidget*>(QStringLiteral("drawingWidgetLayersGroupBox"))) {
        if (QLayout* layout = groupBox->layout())
            layout->setContentsMargins(0, kDialogGap, 0, 0);
    }
    if (auto* leftPane = d.drawingWidget->findChild<QWidget*>(QStringLiteral("leftPaneLayoutWidget"))) {
        if (QLayout* layout = leftPane->layout())
            layout->setContentsMargins(0, 0, 0, kDialogGap);
    }
    d.drawingWidget->restoreSplitterSizes(d.splitterSizes);

    d.undoAction = new QAction(drawIcon(QStringLiteral("undo.png")),
        trDialog(QT_TRANSLATE_NOOP("DrawingModule::DrawingDialog", "Undo")), this);
    d.undoAction->setObjectName(QStringLiteral("undoAction"));
    d.undoAction->setShortcut(QKeySequence(QKeySequence::Undo));
    d.redoAction = new QAction(drawIcon(QStringLiteral("redo.png")),
        trDialog(QT_TRANSLATE_NOOP("DrawingModule::DrawingDialog", "Redo")), this);
    d.redoAction->setObjectName(QStringLiteral("redoAction"));
    d.redoAction->setShortcut(QKeySequence(QKeySequence::Redo));

    // Connected only after both actions exist, because onUndoStateChanged uses them without a null
    // check.
    d.history.changed = [this] { onUndoStateChanged(); };

    connect(d.undoAction, &QAction::triggered, this, &DrawingDialog::onUndo);
    connect(d.redoAction, &QAction::triggered, this, &DrawingDialog::onRedo);
    DrawingWidget* w = d.drawingWidget;
    connect(w, &DrawingWidget::removeDrawing, this, &DrawingDialog::onRemoveDrawing);
    // The tab bar reports these from inside its own handlers: the answer waits until they return.
    connect(w, &DrawingWidget::currentDrawingIndexChanged, this, &DrawingDialog::onCurrentDrawingIndexChanged,
        Qt::QueuedConnection);
    connect(w, &DrawingWidget::renameDrawing, this, &DrawingDialog::onRenameDrawing, Qt::QueuedConnection);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(0);
    auto* bar = new Workshop::ModuleActionBarWidget(this);
    bar->setObjectName(QStringLiteral("actionBar"));
    bar->addAction(d.undoAction);
    bar->addAction(d.redoAction);
    bar->addStretch();
    grid->addWidget(bar, 0, 0, 1, 2);

    const ToolButtonColumn tools = makeToolButtonColumn(*w, this, kDialogToolIconSize, kDialogGap,
        QStringLiteral(
            "#ToolButtonsWidget {background-color: rgb(214, 219, 233); border-right: 1px solid rgb(139, 144, 151); }"));
    d.buttonGroup = tools.group;
    QWidget* toolColumn = tools.widget;
    // The bar fills row 0 across both columns and the tools take rows 1 and 2 on the left. Row 1
    // on the right is a fixed gap of 6 pixels, so the editor in row 2 gets all the spare space.
    grid->addWidget(toolColumn, 1, 0, 2, 1);
    grid->addItem(new QSpacerItem(kDialogGap, kDialogGap, QSizePolicy::Fixed, QSizePolicy::Fixed), 1, 1);
    grid->addWidget(w, 2, 1);
    grid->setRowStretch(2, 1);
    grid->setColumnStretch(1, 1);

    resize(kDialogSize);
    // The editor filters the dialog's events, so it sees a key press before keyPressEvent below
    // does.
    installEventFilter(w);
    // Called once by hand so that undo and redo start out matching the history, before it has
    // reported a change.
    onUndoStateChanged();
}

DrawingDialog::~DrawingDialog()
{
    // The editor reads the history, which goes with the data before the children go.
    m_data->history.changed = nullptr;
    // Deleting a child by hand also takes it off the dialog's list of children, so it is not
    // deleted a second time.
    delete m_data->drawingWidget;
    m_data->drawingWidget = nullptr;
}

DrawingHistory& DrawingDialog::history() const
{
    return m_data->history;
}

DrawingWidget* DrawingDialog::drawingWidget() const
{
    return m_data->drawingWidget;
}

QAction* DrawingDialog::undoAction() const
{
    return m_data->undoAction;
}

QAction* DrawingDialog::redoAction() const
{
    return m_data->redoAction;
}

void DrawingDialog::prepare()
{
    DrawingWidget* w = m_data->drawingWidget;
    if (paint) {
        // The hook tests paint again on each call, as the caller may clear it after prepare. It
        // also fetches the current document each time, so the extra content follows edits and
        // undo.
        w->setPaintHook([this](Tqn::SketchPainter& painter) {
            if (paint)
                paint(painter, m_data->history.current());
        });
    }
    else {
        // Clears a hook left by an earlier run whose paint callback has since been removed.
        w->setPaintHook({});
    }
    // A dialog run twice keeps one entry in the menu.
    if (makeLeftover && !m_leftoverCommandAdded) {
        // The command stays in the menu even if makeLeftover is emptied later, which is why
        // createLeftover tests the callback again.
        w->addCommand(trDialog(QT_TRANSLATE_NOOP("DrawingModule::DrawingDialog", "Create slab leftover")),
            [this] { createLeftover(); });
        m_leftoverCommandAdded = true;
    }
}

int DrawingDialog::exec()
{
    // The callbacks have to be in place first, because QDialog::exec returns only after the dialog
    // has closed.
    prepare();
    return QDialog::exec();
}

void DrawingDialog::showError(const QString& text)
{
    QMessageBox box(QMessageBox::Critical, windowTitle(), text, QMessageBox::Ok, this);
    box.exec();
}

// If change throws, only the copy is affected: the history and the widget still hold the old
// document. The function runs before this method returns, so callers may capture locals by
// reference.
void DrawingDialog::commitChange(const std::function<void(DrawingData&)>& change)
{
    DrawingData copy = m_data->history.current();
    change(copy);
    // commit answers the document that was current before. If a drawing is renamed from A to B,
    // the history now holds B and the widget is handed the document with A.
    const DrawingData& previous = m_data->history.commit(std::move(copy));
    m_data->drawingWidget->setDrawingData(previous);
}

void DrawingDialog::createLeftover()
{
    if (!makeLeftover)
        return;
    try {
        DrawingData copy = m_data->history.current();
        // This does not go through commitChange because the callback may answer null. Leaving
        // here, before the commit, avoids an undo step that changes nothing.
        DrawingData::DrawingPtr drawing = makeLeftover(m_data->drawingWidget->selectedSketch(SelectedElements));
        if (!drawing)
            return;
        copy.addDrawing(std::move(drawing));
        const DrawingData& previous = m_data->history.commit(std::move(copy));
        m_data->drawingWidget->setDrawingData(previous);
    }
    catch (...) {
        showError(callbackErrorText(std::current_exception()));
    }
}

void DrawingDialog::onUndo()
{
    // A copy rather than a reference, since undo changes which document is current. When there is
    // nothing to undo, the widget is left alone.
    const DrawingData shown = m_data->history.current();
    if (m_data->history.undo())
        m_data->drawingWidget->setDrawingData(shown);
}

void DrawingDialog::onRedo()
{
    // As in onUndo, the document shown so far is copied before the history moves.
    const DrawingData shown = m_data->history.current();
    if (m_data->history.redo())
        m_data->drawingWidget->setDrawingData(shown);
}

void DrawingDialog::onUndoStateChanged()
{
    m_data->undoAction->setEnabled(m_data->history.canUndo());
    m_data->redoAction->setEnabled(m_data->history.canRedo());
}

void DrawingDialog::onCurrentDrawingIndexChanged(int index)
{
    m_data->drawingWidget->setCurrentDrawingIndex(index, false);
}

void DrawingDialog::onRemoveDrawing(int index)
{
    // The list offers removal only while two or more drawings exist; a stale index is dropped.
    if (!validDrawingIndex(m_data->history.current(), index))
        return;
    commitChange([index](DrawingData& document) { document.removeDrawing(index); });
}

void DrawingDialog::onRenameDrawing(int index, const QString& name)
{
    const DrawingData& current = m_data->history.current();
    if (!validDrawingIndex(current, index))
        return;
    // The drawing being renamed is skipped, so a change of case alone goes through. With drawings
    // "Part" and "Hole", the first may become "PART", but the second may not become "part".
    for (size_t i = 0; i < current.drawings.size(); ++i) {
        if (static_cast<int>(i) != index
            && QString::fromStdString(current.drawings[i]->name).compare(name, Qt::CaseInsensitive) == 0) {
            showError(trDialog(
                QT_TRANSLATE_NOOP("DrawingModule::DrawingDialog", "A tab with the name \"%1\" already exists."))
                          .arg(name));
            return;
        }
    }
    const std::string utf8 = name.toStdString();
    commitChange(
        [index, &utf8](DrawingData& document) { document.drawings[static_cast<size_t>(index)].write().name = utf8; });
}

// The QDialog handler is not called, so Enter does not press a default button here either.
void DrawingDialog::keyPressEvent(QKeyEvent* event)
{
    // Escape goes on to the parent and never closes the dialog; other keys stop here.
    if (event->key() == Qt::Key_Escape)
        event->ignore();
    else
        event->accept();
}

// An unmodified document closes without a question. No closes and drops the changes without
// running a callback. Yes runs validate, then save, then marks the history as saved, and a failure
// on the way stops the rest.
bool DrawingDialog::acceptClose()
{
    DrawingHistory& history = m_data->history;
    if (!history.isModified())
        return true;
    const QString question = documentName.isEmpty() ? trDialog(QT_TRANSLATE_NOOP(
                                 "DrawingModule::DrawingDialog", "Would you like to save the changes you have made?"))
                                                    : QCoreApplication::translate("Workshop::FileModuleFrame",
                                                        "Would you like to save the changes you have made to \"%1\"?")
                                                          .arg(documentName);
    QMessageBox box(
        QMessageBox::Question, windowTitle(), question, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, this);
    const int answer = box.exec();
    if (answer == QMessageBox::No)
        return true;
    // Cancel, or dismissing the question with Escape, ends up here and keeps the dialog open.
    if (answer != QMessageBox::Yes)
        return false;
    // The callbacks see the document as it was answered; a callback that throws keeps the
    // dialog open with the history unsaved.
    const DrawingData document = history.current();
    try {
        if (validate) {
            // Starts at 0, so a validator that reports an error without setting an index shows the
            // first drawing.
            int drawingIndex = 0;
            const QString error = validate(document, drawingIndex);
            if (!error.isEmpty()) {
                // An index out of range only skips the switch to that drawing; the error is still
                // shown and the dialog stays open.
                if (validDrawingIndex(document, drawingIndex))
                    m_data->drawingWidget->setCurrentDrawingIndex(drawingIndex, false);
                showError(error);
                return false;
            }
        }
        if (save)
            save(document);
    }
    catch (...) {
        showError(callbackErrorText(std::current_exception()));
        return false;
    }
    // Reached only when save has returned normally or none was set. Marking earlier would let a
    // failed save pass as saved, and the next attempt to close would ask nothing.
    history.markSaved();
    return true;
}

void DrawingDialog::saveSettings()
{
    DrawingModuleSettings settings { QString::fromStdString(m_settingsName) };
    // The zoom widget is found by name and skipped if absent; the splitter sizes are written
    // either way.
    if (auto* zoom = m_data->drawingWidget->findChild<Tqn::Shapes2DZoomWidget*>(QStringLiteral("zoomWidget")))
        zoom->saveSettings(settings);
    settings.setValue(QLatin1String(Workshop::Keys::kSplitterSizes), m_data->drawingWidget->splitterSizes());
}

void DrawingDialog::closeEvent(QCloseEvent* event)
{
    // Ignoring the event is what keeps the window open. Settings are written only on a close that
    // goes ahead, including one where the user answered No.
    if (!acceptClose()) {
        event->ignore();
        return;
    }
    saveSettings();
    QDialog::closeEvent(event);
}

void DrawingDialog::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // Happens once, at the first resize while visible, so later resizes leave the user's splitter
    // positions alone. The flag is set before the call so that a resize caused by it cannot start
    // this again.
    if (!m_data->splitterSizesApplied && isVisible()) {
        m_data->splitterSizesApplied = true;
        m_data->drawingWidget->restoreSplitterSizes(m_data->splitterSizes);
    }
}

// ---- the library's shape editors

namespace {

// Adapter between the library's shape bytes and this module. It has no fields, so calls share no
// state through it.
class DrawingDialogShapeEditing : public LibraryModule::ShapeEditingService {
public:
    std::optional<QByteArray> loadShape(
        LibraryModule::ShapeForm form, const QString& fileName, const UnitsCallback& units, QWidget* parent) override
    {
        QByteArray bytes;
        // Other names load as an empty shape without being opened.
        if (isLibraryShapeFile(fileName)) {
            QFile file(fileName);
            if (!file.open(QIODevice::ReadOnly))
                return std::nullopt;
            bytes = file.readAll();
        }
        // The caller's units callback takes precedence and gets the file instead of the question
        // text; without one the user is asked. The first lambda refers to this call's parameters,
        // so ask must not be kept beyond it.
        std::function<double(const QString&)> ask;
        if (units)
            ask = [&units, &fileName](const QString&) { return units(QFileInfo(fileName)); };
        else
            ask = [parent](const QString& question) {
                return askDxfUnits(parent, QCoreApplication::translate("ShapeWidget", "Shape"), question);
            };
        return libraryShapeFromFile(fileName, bytes, form == LibraryModule::ShapeForm::Contours, ask);
    }

    // shape is both input and output. It is replaced only when the user saves, and the result
    // tells whether that happened; otherwise the bytes stay as they came.
    bool editShape(LibraryModule::ShapeForm form, QByteArray& shape, QWidget* parent) override
    {
        const bool contours = form == LibraryModule::ShapeForm::Contours;
        DrawingData document;
        Tqn::Sketch sketch;
        bool decoded = false;
        if (contours) {
            std::vector<Tqn::SketchContour> list;
            decoded = Tqn::readContours(shape, list);
            for (Tqn::SketchContour& contour : list)
                sketch.contours.push_back(std::make_shared<Tqn::SketchContour>(std::move(contour)));
        }
        else {
            std::vector<Tqn::CompositeCurve2D> chains;
            decoded = Tqn::readCurves(shape, chains);
            // A sketch holds contours, so each bare curve chain is wrapped in one.
            for (const Tqn::CompositeCurve2D& chain : chains)
                sketch.contours.push_back(std::make_shared<Tqn::SketchContour>(std::string(), chain, nullptr));
        }
        // Bytes that cannot be read open an empty document.
        if (decoded) {
            // All contours go into a single drawing, the first of the document, which is the one
            // the save callback below reads.
            DrawingData::Drawing drawing;
            drawing.sketch = Tqn::CopyOnWrite<Tqn::Sketch>(std::move(sketch));
            drawing.name = trDialog(QT_TRANSLATE_NOOP("DrawingModule::DrawingDialog", "Drawing")).toStdString();
            document.addDrawing(DrawingData::DrawingPtr(std::move(drawing)));
        }

        DrawingWidgetOptions options;
        options.drawTools = true;
        options.insertShapes = true;
        options.origin = true;
        options.splitLine = true;
        options.trimLines = true;
        options.filletLines = true;
        options.bumpLine = true;
        options.offset = true;
        // Profiles and mirroring are offered for the Contours form only; the other tools are the
        // same for both forms.
        options.profiles = contours;
        options.mirror = contours;
        // No settings name is given, so both forms share the splitter sizes of the default group.
        DrawingDialog dialog(&options, parent);
        dialog.setWindowTitle(contours ? QCoreApplication::translate("CutoutShapeEditor", "Edit cutout shape")
                                       : QCoreApplication::translate("ProfileShapeEditor", "Edit profile shape"));
        dialog.history().reset(std::move(document));
        dialog.drawingWidget()->reset(true);
        bool saved = false;
        dialog.save = [&shape, &saved, contours](const DrawingData& result) {
            // Only the first drawing is written back. If there is none, or it has no sketch, the
            // result is an empty shape.
            Tqn::Sketch first;
            if (!result.drawings.empty() && result.drawings.front()->sketch)
                first = *result.drawings.front()->sketch;
            if (contours) {
                std::vector<Tqn::SketchContour> list;
                list.reserve(first.contours.size());
                for (const auto& contour : first.contours) {
                    // Null contours are dropped because the list stores them by value.
                    if (contour)
                        list.push_back(*contour);
                }
                shape = Tqn::writeContours(list);
            }
            else {
                shape = Tqn::writeCurves(first);
            }
            // Set last, so an exception while encoding leaves it false and acceptClose keeps the
            // dialog open.
            saved = true;
        };
        // The result of exec is of no use here: closing a QDialog by its window counts as rejected
        // even after a save. The flag set by the callback tells the two apart.
        dialog.exec();
        return saved;
    }

    // The cutout profiles dialog with this module's profile button, which offers the profiles
    // of the library that the editor of the cutout works on.
    bool editProfiles(LibraryModule::LibraryDatabase* database, QByteArray& shape, QWidget* parent) override
    {
        const auto makeButton
            = [](QWidget* owner, LibraryModule::LibraryDatabase* library, const Tqn::LibraryId& preset,
                  LibraryModule::ProfileSelected selected) -> QToolButton* {
            auto* button = new ProfileToolButton(owner, library);
            // Preselecting comes before the connection, so a signal it may cause does not reach
            // selected as if the user had chosen. Without a library nothing is preselected.
            if (library)
                button->selectProfile(*library, preset);
            // The button is also the context object, so the connection and the callback it holds
            // go away with the button.
            QObject::connect(button, &ProfileToolButton::profileSelected, button,
                [selected = std::move(selected)](const Tqn::Profile& profile, const QColor& color,
                    const Tqn::ProfileStyle& style) { selected(profile, color, style); });
            return button;
        };
        return LibraryModule::editCutoutProfiles(shape, database, parent, makeButton);
    }
};

} // namespace

std::shared_ptr<LibraryModule::ShapeEditingService> makeShapeEditingService()
{
    return std::make_shared<DrawingDialogShapeEditing>();
}

double askDxfUnits(QWidget* parent, const QString& title, const QString& question)
{
    QInputDialog dialog(parent);
    dialog.setWindowTitle(title);
    dialog.setLabelText(question);
    dialog.setInputMode(QInputDialog::DoubleInput);
    // The decimals must be set before the range: the spin box rounds its limits to the decimals in
    // force, and with the default two the lower limit 0.0001 would become 0. As it is, neither
    // zero nor a negative scale can be entered.
    dialog.setDoubleDecimals(4);
    dialog.setDoubleRange(0.0001, 100000.0);
    // The preset 1.0 takes one drawing unit as one millimetre; for a drawing in inches the user
    // would enter 25.4.
    dialog.setDoubleValue(1.0);
    // Cancel stops the import: a guessed unit would bring the drawing in at the wrong size.
    if (dialog.exec() != QDialog::Accepted)
        return Tqn::DxfImporter::kUnitsRefused;
    return dialog.doubleValue();
}

} // namespace DrawingModule
