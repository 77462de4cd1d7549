#pragma once
// The Draw module's page of the workshop: one drawing document with its undo history, the 2D
// editor and a bar of file and document commands. It opens and saves ".tqnsketch" files in the
// explorer, takes over measurements, opening projects and DXF files handed over by the main
// window, and sends the saved document on to the Nest and Quote modules or to publishing.
//
// Every change outside the editor's tools is one undo step; only New, Open and an import
// replace the document. The frame's content is built at the first activation or hand-over.

#include "sketch/CustomItem.h"
#include "sketch/Property.h"
#include "workshop/core/frame/ModuleFrame.h"
#include "workshop/draw/model/DrawingData.h"
#include "workshop/draw/model/DrawingImport.h"
#include "workshop/draw/model/forward.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <functional>
#include <memory>
#include <vector>

class QAction;
class QResizeEvent;
class QToolButton;

namespace Workshop {
class ModuleActionBarWidget;
} // namespace Workshop

namespace Tqn {
struct Material;
class SketchPainter;
} // namespace Tqn

namespace TqnSD {
class MsrDataModel;
} // namespace TqnSD

namespace DrawingModule {

class DrawingWidget;
class ProductionPiecesWidget;
class View3DDialog;
struct DrawingFrameData;

class DrawingFrame : public Workshop::FileModuleFrame {
    Q_OBJECT
public:
    // Runs the field application on a copy of the measurement; null when nothing came back.
    using EditMeasurement
        = std::function<std::unique_ptr<TqnSD::MsrDataModel>(const TqnSD::MsrDataModel& model, QWidget* parent)>;

    DrawingFrame(QWidget* parent, EditMeasurement editMeasurement);
    ~DrawingFrame() override;

    // ModuleFrame
    QIcon icon() const override;
    void activate() override;
    [[nodiscard]] bool deactivate() override;
    void saveSettings() override;
    Workshop::SettingsPageList settingsPages(QWidget* parent) override;
    // FileModuleFrame
    [[nodiscard]] bool importFile(const Workshop::ExplorerPath& path, const QByteArray& bytes) override;
    [[nodiscard]] bool openFile(const Workshop::ExplorerPath& path, const QByteArray& bytes) override;

    // Set by the main window once every module exists; null while that module is a stub.
    void setSendActions(QAction* toNest, QAction* toQuote);
    QAction* sendToNestAction() const { return m_sendToNestAction; }
    QAction* sendToQuoteAction() const { return m_sendToQuoteAction; }
    // The publish command stays hidden until a publisher takes the signal.
    void setPublishAvailable(bool available);
    // The material image ids of the library, for files that stored none.
    void setMaterialImageLookup(MaterialImageLookup lookup) { m_materialImageLookup = std::move(lookup); }

    // "Untitled" or the file's base name, with "*" while the document differs from its file.
    QString windowTitleText() const;
    // Whether the caller may go on (asks to save unsaved changes).
    [[nodiscard]] bool maybeSave() override;
    Workshop::ExplorerPath documentPath() const override { return path(); }
    void documentRenamed(const Workshop::ExplorerPath& from, const Workshop::ExplorerPath& to) override;

    // For the tests and the main window.
    bool isBuilt() const { return m_data != nullptr; }
    const Workshop::ExplorerPath& path() const { return m_path; }
    const std::vector<Tqn::Property>& fileProperties() const { return m_fileProperties; }
    bool notSavedToFile() const { return m_notSavedToFile; }
    bool isTakenOver() const { return m_takenOver; }
    DrawingHistory* history() const;
    // Whether the document a New, Open or import replaced still waits to be freed (it is freed
    // from the event loop, after the new one was shown).
    bool holdsReplacedDocument() const;
    const DrawingData* document() const;
    DrawingWidget* drawingWidget() const;
    Workshop::ModuleActionBarWidget* actionBar() const;
    QToolButton* undoButton() const;
    QToolButton* redoButton() const;
    QToolButton* view3DButton() const;
    View3DDialog* view3DDialog() const;
    ProductionPiecesWidget* piecesWidget() const;
    QToolButton* publishButton() const;
    QAction* frameAction(const char* objectName) const;

signals:
    void openInNest(const Workshop::ExplorerPath& path, const QByteArray& bytes);
    void openInQuote(const Workshop::ExplorerPath& path, const QByteArray& bytes);

public slots:
    void onNewFile();
    void onOpenFile();
    bool onSaveFile(QByteArray* savedBytes);
    bool onSaveFile();
    // Save under a name chosen in the dialog, also for a drawing that has its file.
    bool onSaveFileAs();
    void onSendToModule();
    void onPublish();
    void onUndo();
    void onRedo();
    void onUndoStateChanged();
    void onAddDrawing();
    void onAddFile();
    void onCurrentDrawingIndexChanged(int index);
    void onCopyDrawing(int index);
    void onRemoveDrawing(int index);
    void onRenameDrawing(int index, const QString& name);
    void onRenameMeasurement(int index, const QString& name);
    void onEditMeasurement(int index);
    void onChangeDrawingPlaneOffset(int index, double offset);
    void onChangeDrawingThickness(int index, double thickness);
    void onFlattenPlanes();
    void onCreatePiece();
    void onChangeMaterial(const Tqn::Material* material);
    void onAddCustomItem(const Tqn::CustomItem& item);
    void onRemoveCustomItem(const Tqn::CustomItem& item);
    void onChangeCustomItemQuantity(const Tqn::CustomItem& item, int quantity);
    void onResizeProductionPiecesPane(int width, bool resizable);
    void onExpandProductionPieces();
    void onCollapseProductionPieces();
    // The action bar's "Back to drawings": the pieces pane leaves its edit mode.
    void onBackToDrawings();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // Into the drawing's own file, or under a name chosen in the dialog.
    bool saveDrawing(QByteArray* savedBytes, bool chooseName);
    void buildUi();
    void ensureBuilt();
    void buildActionBar();
    void connectWidgets();
    // One undo step: the change runs on a copy of the current document; false drops it.
    bool modify(const std::function<bool(DrawingData&)>& change);
    void showDrawingData(const DrawingData& previous);
    void reset(DrawingData document);
    void setDrawingsViewActive(bool active);
    // Shows or hides the 3D window, bringing it up to date first; the button follows.
    void setView3DVisible(bool visible);
    // Whether the 3D window is shown and so to be told of changes; a hidden one is marked stale.
    bool view3DUpToDate();
    void updateViewFilterButton(int drawingIndex);
    void showError(const QString& text);
    // Millimetres per drawing unit of a DXF that does not state its units, asked of the user.
    double askDxfUnits(const QString& question);
    FileImportHooks importHooks();
    void paintMeasurementData(Tqn::SketchPainter& painter) const;

    std::unique_ptr<DrawingFrameData> m_data;
    QAction* m_sendToNestAction = nullptr;
    QAction* m_sendToQuoteAction = nullptr;
    Workshop::ExplorerPath m_path;
    std::vector<Tqn::Property> m_fileProperties;
    bool m_notSavedToFile = false;
    // The document was made of the foreign file at m_path (a measurement, a DXF): unchanged
    // it is that file's contents, yet it has no drawing file of its own.
    bool m_takenOver = false;
    // The name the drawings of a taken-over file were given, which its saves rename: the
    // file's as it was then, whatever the explorer has renamed it to since.
    QString m_takenOverName;
    // The bytes of the file at m_path as last opened or saved; empty when there is none.
    QByteArray m_fileBytes;
    EditMeasurement m_editMeasurement;
    MaterialImageLookup m_materialImageLookup;
    bool m_publishAvailable = false;
};

} // namespace DrawingModule
