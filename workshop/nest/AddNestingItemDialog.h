#pragma once
// Turning one file into the pieces and slabs that join a nesting: a DXF drawing, a measurement
// or a drawing document, cut into pieces in one of a few ways ("modes"). The user ticks the
// pieces, chooses a default cutting operation and, per piece, an operation or an edited
// cutting area, sees the selected piece, and chooses one slab per material of the ticked
// pieces. The caller takes the result after acceptance and hands it to the nesting
// controller; the dialog itself changes no nesting.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QtCore/QItemSelection>
#include <QtWidgets/QDialog>

#include "base/Result.h"
#include "sketch/CustomItem.h"
#include "workshop/nest/NestingController.h"
#include "workshop/nesting/model/Slab.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QSplitter;
class QStackedWidget;
class QTableView;
class QTableWidget;

namespace ExplorerModule {
class BrowseFileWidget;
}

namespace DrawingModule {
class LibraryItemDelegate;
}

namespace NestingModule {

class CuttingOperationsCache;
class EditCuttingAreaDialog;
class ImportItemsTableModel;

// One row of the slab table: a material of the ticked pieces and the slab chosen for it.
struct SlabRow {
    QString materialName;
    // All zero for pieces without material.
    Tqn::LibraryId materialId;
    // No contour and no working area until one is chosen.
    Tqn::Slab slab;

    // A leftover has no contour of its own and a slab photographed with a camera set-up never
    // had one: a slab is chosen by the stone it offers, its working area, as much as by its
    // outline.
    bool hasSlab() const { return !slab.contour.isEmpty() || !slab.workingArea.isEmpty(); }
};

class AddNestingItemDialog : public QDialog {
    Q_OBJECT
public:
    // The slab of a row chosen over the parent (from the slab inventory or made from a
    // material); none when cancelled.
    using SlabChooser
        = std::function<std::optional<Tqn::Slab>(QWidget* parent, const SlabRow& row, bool fromInventory)>;
    // Whether a slab chosen from the slab list may be taken (the frame asks when other files
    // plan it); unset takes every slab.
    using SlabCheck = std::function<bool(QWidget* parent, const Tqn::Slab& slab)>;
    // Runs the cutting-area editor; its result code.
    using CuttingAreaRunner = std::function<int(EditCuttingAreaDialog&)>;
    // Millimetres per unit of a DXF file that names none, asked over the parent; unset counts
    // as millimetres.
    using UnitsQuestion = std::function<double(QWidget* parent, const QString& question)>;

    // The cache must outlive the dialog. With slabMatching the slabs come from the slab
    // inventory, otherwise they are made from a material and a size.
    AddNestingItemDialog(QWidget* parent, CuttingOperationsCache* cache, bool slabMatching);
    ~AddNestingItemDialog() override;

    // Asks for the file first when none is set (Rejected at once when none is chosen), then
    // runs the dialog; remembers what it must.
    int execute();
    // Loads the bytes as the file of that explorer path; a failure names the file and carries
    // the reader's own text.
    Tqn::Result<void> setFile(const QString& path, const QByteArray& bytes);
    void hideFileChooser();
    QString filePath() const;
    // The ticked pieces of the current mode with their cutting areas, in row order.
    std::vector<PieceEntry> selectedItems() const;
    // The chosen slabs, in row order.
    std::vector<Tqn::Slab> slabs() const;
    const std::vector<Tqn::CustomItem>& customItems() const { return m_customItems; }

    void setSlabChooser(SlabChooser chooser) { m_slabChooser = std::move(chooser); }
    void setSlabCheck(SlabCheck check) { m_slabCheck = std::move(check); }
    void setCuttingAreaRunner(CuttingAreaRunner runner) { m_cuttingAreaRunner = std::move(runner); }
    void setUnitsQuestion(UnitsQuestion question) { m_unitsQuestion = std::move(question); }

    // For the frame and tests.
    QComboBox* modeComboBox() const { return m_modeCombo; }
    QComboBox* defaultCutComboBox() const { return m_defaultCutCombo; }
    QTableView* piecesTableView() const { return m_piecesView; }
    QStackedWidget* itemsStackedWidget() const { return m_stack; }
    QLabel* errorLabel() const { return m_errorLabel; }
    QPushButton* editCuttingAreaButton() const { return m_editButton; }
    QTableWidget* materialTableWidget() const { return m_slabTable; }
    QPushButton* okButton() const { return m_okButton; }
    ExplorerModule::BrowseFileWidget* browseWidget() const { return m_browse; }
    const std::vector<SlabRow>& slabRows() const { return m_slabRows; }
    // The model of the current mode; null without one.
    ImportItemsTableModel* currentModel() const;
    ImportItemsTableModel* model(int mode) const;
    // The slab button of a row of the slab table.
    QPushButton* slabButton(int row) const;
    // The box the preview fits and the transformation it paints with; none when nothing is
    // drawn.
    std::optional<Tqn::Transformation2D> previewTransformation() const;

public slots:
    void onFilePathChanged();
    void on_modeComboBox_currentIndexChanged(int index);
    void onDefaultCutChanged(int index);
    void onPiecesSelectionChanged(const QItemSelection& selected);
    void on_editCuttingAreaButton_clicked();
    void updateSlabs();
    void onSelectSlabButtonClicked();
    void on_okButton_clicked();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The reader's failure as it gave it; an empty failure for no bytes.
    Tqn::Result<void> loadFile(const QString& path, const QByteArray& bytes);
    Tqn::Result<void> loadDxf(const QString& path, const QByteArray& bytes);
    Tqn::Result<void> loadMeasurement(const QString& path, const QByteArray& bytes);
    Tqn::Result<void> loadDrawing(const QByteArray& bytes);
    ImportItemsTableModel& addMode(const QString& name);
    Tqn::CuttingOperationPtr defaultCut() const;
    int selectedRow() const;
    void chooseSlab(int row);
    void writeWindowSettings();

    CuttingOperationsCache* m_cache;
    bool m_slabMatching;
    std::vector<std::unique_ptr<ImportItemsTableModel>> m_models;
    std::vector<Tqn::CustomItem> m_customItems;
    std::vector<SlabRow> m_slabRows;
    std::unique_ptr<DrawingModule::LibraryItemDelegate> m_cutDelegate;
    SlabChooser m_slabChooser;
    SlabCheck m_slabCheck;
    CuttingAreaRunner m_cuttingAreaRunner;
    UnitsQuestion m_unitsQuestion;

    QLabel* m_fileLabel;
    ExplorerModule::BrowseFileWidget* m_browse;
    QComboBox* m_modeCombo;
    QComboBox* m_defaultCutCombo;
    QSplitter* m_verticalSplitter;
    QSplitter* m_horizontalSplitter;
    QStackedWidget* m_stack;
    QTableView* m_piecesView;
    QLabel* m_errorLabel;
    QPushButton* m_editButton;
    QGroupBox* m_previewGroup;
    QLabel* m_previewLabel;
    QTableWidget* m_slabTable;
    QPushButton* m_okButton;
};

// Hands an accepted dialog's ticked pieces (their input file the chosen file in native form),
// its slabs and its custom items to the controller as one undo step. False, with the nesting
// and its history untouched, when there is nothing to add.
bool addToNesting(NestingController& controller, const AddNestingItemDialog& dialog);

} // namespace NestingModule
