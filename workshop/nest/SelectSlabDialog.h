#pragma once
// Picking one slab of the slab inventory for a nesting: the slab list as a plain picking list,
// optionally filtered on a material, refusing no choice and a slab with no piece left
// available or reserved. It remembers its size only when a slab was chosen.

#include <QtWidgets/QDialog>

#include "workshop/nesting/model/Slab.h"

class QPushButton;

namespace SlabInventoryModule {
class SlabListWidget;
}

namespace NestingModule {

class SelectSlabDialog : public QDialog {
    Q_OBJECT
public:
    // An empty material filters nothing.
    explicit SelectSlabDialog(QWidget* parent = nullptr, const QString& materialFilter = {});
    ~SelectSlabDialog() override;

    // Runs with the stored size; 1 when a slab was chosen.
    int exec() override;
    // The current slab as the slab database's local cache holds it, with its picture; call
    // after an accepted run.
    Tqn::Slab selectedSlab() const;

    SlabInventoryModule::SlabListWidget* slabWidget() const { return m_list; }
    QPushButton* okButton() const { return m_okButton; }

public slots:
    void on_okButton_clicked();

private:
    SlabInventoryModule::SlabListWidget* m_list;
    QPushButton* m_okButton;
};

} // namespace NestingModule
