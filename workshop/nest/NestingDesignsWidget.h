#pragma once
// The designs pane: every design of the nesting, the input files it was built from and the
// pieces of each file, as a tree. Renaming, removing, ticking pieces and the two editors all
// go through the controller, one undo step each; the tree follows the controller's signals
// except while it is itself the one changing the nesting.

#include <cstdint>
#include <functional>

#include <QtCore/QModelIndex>
#include <QtWidgets/QWidget>

class QTreeView;

namespace NestingModule {

class CuttingOperationsCache;
class NestingController;

class NestingDesignsWidget : public QWidget {
    Q_OBJECT
public:
    // Runs the design editor on a design; the editor applies an accepted edit itself. Until
    // one is given, asking to edit a design does nothing.
    using DesignEditor = std::function<void(NestingController&, int32_t design)>;

    // The cache must outlive the widget: the cutting-area editor may add operations to it.
    NestingDesignsWidget(NestingController* controller, CuttingOperationsCache* operations, QWidget* parent = nullptr);
    ~NestingDesignsWidget() override;

    void setDesignEditor(DesignEditor editor);
    QTreeView* treeView() const;

    // Design row, file row within it and piece row within that (-1 for the levels above).
    QModelIndex indexOf(int32_t design, int32_t file = -1, int32_t piece = -1, int32_t column = 0) const;

public slots:
    void editSelectedPieceCuttingArea();
    void editSelectedDesign();
    void onItemClicked(const QModelIndex& index);
    void onItemEntered(const QModelIndex& index);
    void onResetNesting();
    void onSelectionChanged();
    void onDataChanged();
    void showEditDesignDialog(int design);
    void showEditCuttingAreaDialog(int piece);

private:
    class Model;
    NestingController* m_controller;
    CuttingOperationsCache* m_operations;
    QTreeView* m_view;
    Model* m_model;
    DesignEditor m_designEditor;
};

} // namespace NestingModule
