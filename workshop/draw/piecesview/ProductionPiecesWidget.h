#pragma once
// The production pieces pane of the Draw module, beside the drawing editor in the frame's
// splitter. Collapsed it is a narrow bar of buttons; as a list it shows the pieces with their
// Use switches, the warnings and a preview of the selected piece; in edit mode it takes the
// editor's place with the piece table, the areas, the sketch information of the used pieces,
// the exploded view with the piece tools and the 3D preview.
//
// Every change the pane makes is one new entry of the frame's undo history. What it cannot do
// itself (create a piece from the drawing selection, resize or swap panes, switch drawings,
// change materials and custom items through the library) it asks of the frame by signal.

#include <QtCore/QByteArray>
#include <QtCore/QHash>
#include <QtCore/QItemSelection>
#include <QtCore/QSize>
#include <QtCore/QString>
#include <QtGui/QPixmap>
#include <QtWidgets/QFrame>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "sketch/CustomItem.h"
#include "sketch/SketchList.h"
#include "workshop/draw/model/DrawingData.h"
#include "workshop/draw/model/ProductionPiecesWarnings.h"
#include "workshop/draw/model/forward.h"
#include "workshop/draw/pieces/ProductionPiecesMediator.h"

class QAbstractItemDelegate;
class QAction;
class QButtonGroup;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QMenu;
class QPushButton;
class QSplitter;
class QStackedWidget;
class QTabBar;
class QTableView;
class QToolButton;

namespace Tqn {
struct Material;
class Shapes2DWidget;
class Shapes2DZoomWidget;
class SketchPreviewWidget;
} // namespace Tqn

namespace DrawingModule {

class InstructionBarWidget;
class LastUsedActions;
class MenuToolButton;
class ProductionPieces3DWidget;
class ProductionPiecesSolidCache;
class ProductionPiecesState;
class ProductionPiecesTableModel;
class SketchInfoWidget;
class ToolbarButton;

class ProductionPiecesWidget : public QFrame {
    Q_OBJECT
public:
    enum class Mode { Collapsed, List, Edit };

    // The widgets of the pane by their object names; for the pane and its tests.
    struct Form {
        QAction* actionSelect = nullptr;
        QAction* actionHorizontalDimension = nullptr;
        QAction* actionVerticalDimension = nullptr;
        QAction* actionLinearDimension = nullptr;
        QAction* actionArcLengthDimension = nullptr;
        QAction* actionRadiusDimension = nullptr;
        QAction* actionAngleDimension = nullptr;
        QAction* actionTextLabel = nullptr;
        QAction* actionRemoveFeature = nullptr;

        QWidget* collapsedToolBarWidget = nullptr;
        QToolButton* expandToListButton = nullptr;
        QToolButton* createPieceButton = nullptr;
        QToolButton* editPiecesButton = nullptr;
        QWidget* warningsWidget = nullptr;
        QPushButton* warningsButton = nullptr;
        QLabel* warningsHelpLabel = nullptr;

        QWidget* listWidget = nullptr;
        QLabel* titleLabel = nullptr;
        QToolButton* collapseButton = nullptr;
        QPushButton* createPieceButton_2 = nullptr;
        QPushButton* editPiecesButton_2 = nullptr;
        QWidget* warningsWidget_2 = nullptr;
        QPushButton* warningsButton_2 = nullptr;
        QLabel* warningsHelpLabel_2 = nullptr;
        QTableView* piecesTableView_2 = nullptr;
        QGroupBox* previewGroupBox = nullptr;
        Tqn::SketchPreviewWidget* piecePreviewWidget = nullptr;

        QWidget* toolBarWidget = nullptr;
        ToolbarButton* selectButton = nullptr;
        MenuToolButton* featureButton = nullptr;
        QButtonGroup* toolButtonGroup = nullptr;
        QSplitter* horizontalSplitter = nullptr;
        QSplitter* verticalSplitter = nullptr;
        QLabel* label = nullptr;
        QTableView* piecesTableView = nullptr;
        QFrame* areaFrame = nullptr;
        QLabel* pieceShapeAreaLabel = nullptr;
        QLabel* totalShapeAreaLabel = nullptr;
        QLabel* pieceBoxAreaLabel = nullptr;
        QLabel* totalBoxAreaLabel = nullptr;
        SketchInfoWidget* sketchInfoWidget = nullptr;
        QFrame* verticalFrame = nullptr;
        QTabBar* tabBar = nullptr;
        QFrame* closeButtonBorderFrame = nullptr;
        QToolButton* closeButton = nullptr;
        QStackedWidget* stackedWidget = nullptr;
        QWidget* pdfPage = nullptr;
        QWidget* topToolBarWidget = nullptr;
        Tqn::Shapes2DZoomWidget* zoomWidget = nullptr;
        Tqn::Shapes2DWidget* viewWidget = nullptr;
    };

    // The history is not owned and must outlive the pane.
    ProductionPiecesWidget(DrawingHistory* history, QWidget* parent);
    // Writes the pane's settings.
    ~ProductionPiecesWidget() override;

    // ---- What the frame calls
    // A document was loaded or created.
    void reset();
    // After a new history entry or an undo or redo; previous is the entry shown before.
    void setDrawingData(const DrawingData& previous);
    // The Draw module was activated: the library may have changed.
    void reloadLibrary();
    // Asks for the pane width of the current mode (once, after the frame was built).
    void requestCurrentWidth();
    // Edit mode: the width of the table side and the height of the sketch information.
    QSize splitterSizes() const;
    void restoreSplitterSizes(QSize sizes);
    // Adds the 3D preview page; once, after the frame was built.
    void add3DPreview();

    // ---- For the frame and the tests
    const Form& form() const { return m_form; }
    Mode mode() const;
    ProductionPiecesMediatorImpl& mediator() { return *m_mediator; }
    ProductionPiecesTableModel* tableModel() const { return m_model; }
    const ProductionPiecesWarnings& warnings() const { return m_warnings; }
    QMenu* warningsMenu() const { return m_warningsMenu; }
    InstructionBarWidget* instructionBar() const { return m_instructionBar; }
    QAbstractItemDelegate* materialDelegate() const { return m_materialDelegate.get(); }
    // Null until add3DPreview.
    ProductionPieces3DWidget* view3D() const { return m_view3D; }
    ProductionPiecesSolidCache* solidCache() const;
    // The shape area (nothing when the piece has no closed outline) and the bounding box area
    // of a piece of the current entry.
    std::pair<std::optional<double>, double> pieceAreas(int index);
    size_t areaCacheSize() const { return static_cast<size_t>(m_areaCache.size()); }
    int lastWidth() const { return m_lastWidth; }
    bool lastModeIsCollapsed() const { return m_lastModeIsCollapsed; }

signals:
    void showHelp(const QString& path);
    void expand();
    void collapse();
    void requestWidth(int width, bool resizable);
    void createPiece();
    void currentDrawingIndexChanged(int index);
    void changeMaterial(const Tqn::Material* material);
    void addCustomItem(const Tqn::CustomItem& item);
    void removeCustomItem(const Tqn::CustomItem& item);
    void changeCustomItemQuantity(const Tqn::CustomItem& item, int quantity);

public slots:
    void on_expandToListButton_clicked();
    void on_editPiecesButton_clicked();
    void on_collapseButton_clicked();
    // Leaves edit mode for the collapsed bar or the list, whichever was used before.
    void onClose();
    void onDrawingChanged(int drawing);
    void on_tabBar_currentChanged(int index);
    void on_actionSelect_triggered();
    void onHorizontalDimension();
    void onVerticalDimension();
    void onLinearDimension();
    void onArcLengthDimension();
    void onRadiusDimension();
    void onAngleDimension();
    void onTextLabel();
    void onRemoveFeature();
    void onWarningTriggered(QAction* action);
    void onCurrentRowChanged(const QItemSelection& selected);
    void onRenamePiece(int row, const QString& name);
    void onSetMaterial(int row, const QByteArray& id);
    void onUsePiece(int row, bool use);
    // The bin of a row: asks, names the piece, then removes it.
    void onRemovePieceClicked(int row);
    void onRemovePiece(int row);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildForm();
    void buildEditToolBar();
    void setUpTable(QTableView* table, bool editTable, int materialColumnWidth);
    void connectForm();

    const DrawingData& document() const;
    // One undo step: change runs on a copy of the current entry; false commits nothing.
    bool modify(const std::function<bool(DrawingData&)>& change);
    bool modifyPiece(int index, const std::function<bool(Tqn::SketchList::Element&)>& change);

    void updatePieces();
    void updateSelection();
    void updateAreaLabels();
    void updateWarnings();
    void rebuildRows();
    // The piece tools change the current entry in place after their checkpoint (a feature
    // gives its piece a new sketch): once a press or release in the view has run, a piece
    // sketch that differs from the shown ones refreshes warnings, rows and solids.
    void refreshAfterToolEdit();
    QPixmap piecesButtonPixmap(int count) const;

    // The feature tools: the tool when a single used piece is selected, else the select-first
    // state that restarts the slot once a piece was picked.
    bool hasSuitablePiece() const;
    void selectPieceFirst(ProductionPiecesTools::Tool tool, void (ProductionPiecesWidget::*slot)());
    void startDimensionTool(ProductionPiecesTools::Tool tool, void (ProductionPiecesWidget::*slot)());
    // The view's current state: the one every new state is built from.
    const ProductionPiecesState& currentState();

    // The 3D preview's share of each refresh; nothing before add3DPreview.
    void resetView3D();
    void updateView3DSolids();
    void clearView3DTextures();
    void setView3DSelection(int piece);

    std::shared_ptr<const Tqn::Material> findMaterial(const QByteArray& id) const;
    void showCritical(const QString& text);

    struct AreaEntry {
        // Held, so that the address stays this sketch's while the entry lives.
        std::shared_ptr<const Tqn::Sketch> sketch;
        double angle = 0.0;
        double offset = 0.0;
        std::pair<std::optional<double>, double> areas;
    };

    DrawingHistory* m_history;
    Form m_form;
    InstructionBarWidget* m_instructionBar = nullptr;
    std::unique_ptr<ProductionPiecesMediatorImpl> m_mediator;
    std::unique_ptr<LastUsedActions> m_lastUsedActions;
    ProductionPiecesTableModel* m_model = nullptr;
    ProductionPiecesWarnings m_warnings;
    QMenu* m_warningsMenu = nullptr;
    std::unique_ptr<QAbstractItemDelegate> m_materialDelegate;
    QHash<const Tqn::Sketch*, AreaEntry> m_areaCache;
    ProductionPieces3DWidget* m_view3D = nullptr;
    // What the preview and the sketch information show: held here, so that an entry the
    // history drops never leaves them with a freed sketch.
    std::shared_ptr<const Tqn::Sketch> m_previewSketch;
    std::vector<std::shared_ptr<const Tqn::Sketch>> m_infoSketches;
    // Every piece's sketch as the last refresh saw it, in document order.
    std::vector<std::shared_ptr<const Tqn::Sketch>> m_shownSketches;
    // Stands in as the previous state while the view holds no piece state (never after the
    // constructor has run).
    std::unique_ptr<ProductionPiecesState> m_baseState;
    bool m_selectionGuard = false;
    bool m_lastModeIsCollapsed = false;
    int m_lastWidth = 1;
    int m_shownPieceCount = -1;
    QPixmap m_piecesImage;
    QPixmap m_greenBall;
    QPixmap m_orangeBall;
};

} // namespace DrawingModule
