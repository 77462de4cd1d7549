#pragma once
// The Nest module's page: the nesting of one ".dvnx" file at a time around the controller's
// 2D view, with the designs and slabs panes, the tool buttons and the action bar. The file
// operations go through the explorer's dialogs; slabs come from the slab list of the slab
// inventory module and are checked against it before every save.

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include "sketch/Property.h"
#include "sketch/SketchList.h"
#include "workshop/core/frame/ModuleFrame.h"
#include "workshop/nest/AddNestingItemDialog.h"
#include "workshop/nest/SlabDatabaseBinding.h"
#include "workshop/nesting/export/NestedPieces.h"

class QAction;
class QDialog;
class QLabel;
class QPushButton;
class QPoint;
class QSplitter;

namespace Tqn {
class Shapes2DWidget;
struct Slab;
}

namespace DrawingModule {
class InstructionBarWidget;
}

namespace Workshop {
class FlashButton;
class ModuleActionBarWidget;
}

namespace NestingModule {

class CuttingOperationsCache;
struct NestedPieceCheck;
class NestingController;
class NestingDesignsWidget;
class NestingSlabInfoWidget;

// The warning text of a pre-save slab check, from the codes refreshSlabStatuses answers in
// slab order; empty when nothing is worth saying.
QString slabCheckMessage(const std::vector<QString>& slabNames, const std::vector<SlabStatusChange>& codes);
// What the slab stock says now of a nesting's slabs, as Nest says it of a nesting it has just
// opened: the slabs deleted, sold out or out of reach, or empty when nothing is worth saying
// (also without a slab stock to ask). The one check of a nesting before it is published, from
// Nest or from the explorer.
QString slabStatusWarning(const Tqn::Nesting& nesting, const SlabStatusSource& statuses);

class NestingFrame : public Workshop::FileModuleFrame {
    Q_OBJECT
public:
    // The file's bytes for the save dialog; the file writer by default. Tests put a failing
    // one in to see that nothing is written then.
    using FileWriter = std::function<QByteArray(const NestingController&, const std::vector<Tqn::Property>&)>;
    // The slab chosen in the slab list over the frame; none when cancelled. The slab
    // selection dialog by default.
    using SlabPicker = std::function<std::optional<Tqn::Slab>(QWidget* parent)>;
    // The project files that plan a slab; the slab module's (the explorer's) by default.
    using SlabUsers = std::function<std::vector<Workshop::ExplorerPath>(const Tqn::LibraryId& slab)>;
    // Shows a short notice at a screen position; the what's-this bubble by default.
    using Notice = std::function<void(const QPoint& globalPosition, const QString& text)>;

    // Without a database function the slab inventory module's open database is used.
    explicit NestingFrame(QWidget* parent = nullptr, CurrentSlabDatabase database = {});
    ~NestingFrame() override;

    // ModuleFrame
    QIcon icon() const override;
    void activate() override;
    [[nodiscard]] bool deactivate() override;
    void saveSettings() override;
    Workshop::SettingsPageList settingsPages(QWidget* parent) override;
    // FileModuleFrame
    [[nodiscard]] bool importFile(const Workshop::ExplorerPath& path, const QByteArray& bytes) override;
    [[nodiscard]] bool openFile(const Workshop::ExplorerPath& path, const QByteArray& bytes) override;

    // Fills the action bar; the send action only for a real Quote frame.
    void setUpActionBar(Workshop::ModuleFrame* quote);
    // Publish is offered only while the explorer offers it; off until told.
    void setPublishAvailable(bool available);
    void setUnitsQuestion(AddNestingItemDialog::UnitsQuestion question);
    void setFileWriter(FileWriter writer);
    void setSlabPicker(SlabPicker picker);
    void setSlabUsers(SlabUsers users);
    // Where the drawings of the nesting's pieces are now, for the check of nested pieces (the
    // explorer's, given by the program); without one no drawing is found and nothing is said.
    void setDrawingLocator(DrawingLocator locator);
    void setNotice(Notice notice);

    QString windowTitleText() const;
    [[nodiscard]] bool maybeSave() override;
    Workshop::ExplorerPath documentPath() const override { return path(); }
    void documentRenamed(const Workshop::ExplorerPath& from, const Workshop::ExplorerPath& to) override;
    bool isModified() const;
    [[nodiscard]] bool checkSlabStatusesBeforeSave();
    // The nesting's pieces checked against the drawings they were taken from. When one is gone
    // from its drawing, cut again there or older than its drawing, the user is told, each piece
    // named, and offered to take the pieces again; before a publish also to publish them as
    // nested, or to cancel.
    enum class PieceCheck { Unchanged, TakenAgain, AsNested, Cancelled };
    PieceCheck checkNestedPieces(bool beforePublish);
    // The slab to add, or an empty one (identity number 0) when nothing may be added.
    Tqn::Slab pickSlab();
    // Whether a slab chosen from the slab list may go into this nesting: asks, naming them,
    // when other files plan it already.
    [[nodiscard]] bool mayPlanSlab(QWidget* parent, const Tqn::Slab& slab);

    NestingController* controller() const;
    CuttingOperationsCache& operations() const;
    const Workshop::ExplorerPath& path() const;
    const std::vector<Tqn::Property>& fileProperties() const;
    NestingDesignsWidget* designsWidget() const;
    NestingSlabInfoWidget* slabInfoWidget() const;
    Tqn::Shapes2DWidget* view() const;
    QLabel* messageLabel() const;
    QAction* action(const char* objectName) const;
    // The preview dialogs; null until first shown.
    QDialog* previewDialog() const;
    QDialog* preview3DDialog() const;
    // The saw layouts kept beside the nesting: the file's, or those built and edited here.
    const Tqn::SketchList& sawLayouts() const;
    // What flashes the Create Saw Layout button when they are dropped.
    const Workshop::FlashButton* sawLayoutFlash() const;

signals:
    void openInQuote(const Workshop::ExplorerPath& path, const QByteArray& bytes);
    void openSlabInventory(const Workshop::ExplorerPath& path);

public slots:
    void showSlabStatusWarning();
    void onSelectionChanged();
    void onSlabsChanged();
    void onPropertyChanged();
    void onUndoStateChanged();
    void onSettingsChanged();
    void onRulerVisibilityChanged();
    void on_selectButton_clicked();
    void on_alignButton_clicked();
    void on_moveButton_clicked();
    void on_rotateButton_clicked();
    void on_actionNew_triggered();
    void on_actionOpen_triggered();
    bool onSave(QByteArray* out);
    bool onSave();
    // Save under a name chosen in the dialog, also for a nesting that has its file.
    bool onSaveAs();
    // Saves with the slab check before it or without (before a publish, whose run checks them);
    // into the nesting's own file unless a name is to be chosen.
    bool saveNesting(QByteArray* out, bool checkSlabs, bool chooseName);
    // Whether the nesting is its file: opened from it or saved to it, so that Save writes there.
    bool isNamedNesting() const;
    void on_actionUndo_triggered();
    void on_actionRedo_triggered();
    void on_actionAddSlab_triggered();
    void on_actionReplaceSlab_triggered();
    void on_actionRemoveSlab_triggered();
    void on_actionAddItem_triggered();
    void on_actionRemoveItem_triggered();
    void on_actionShowPreview_toggled(bool checked);
    void on_actionShowPreview3D_toggled(bool checked);
    void on_actionCreateSawLayout_triggered();
    void on_actionViewInSlabInventory_triggered();
    void on_actionPublish_triggered();
    void onSendToQuote();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct Data;
    void buildForm();
    void showCritical(const QString& text);
    void startTool(QPushButton* button, const char* hint, int kind);
    // The saw layouts no longer match the nesting: gone, with a notice at their button.
    void dropSawLayouts();
    // The changed pieces as their drawings hold them now, one undo step.
    void takePiecesAgain(const NestedPieceCheck& check);
    CurrentSlabDatabase m_database;
    std::unique_ptr<Data> m_d;
};

} // namespace NestingModule
