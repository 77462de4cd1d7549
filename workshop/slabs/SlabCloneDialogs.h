#pragma once
// Two dialogs on one slab record that leave storing to their caller: the copy of a slab (its
// name, fields and material edited, how many slabs it stands for, optionally mirrored) and
// the editing of a slab's defects, which replaces them in the caller's slab when the user
// saves on closing.

#include <QtWidgets/QDialog>

#include <memory>
#include <optional>
#include <vector>

#include "sketch/CompositeCurve2D.h"
#include "workshop/nesting/model/Slab.h"
#include "workshop/slabs/db/SlabFields.h"

class QCheckBox;
class QPushButton;

namespace SlabInventoryModule {

class DrawSlabDefectsWidget;
class EditSlabInfoWidget;
class SlabPreviewFrame;

class CloneSlabDialog : public QDialog {
    Q_OBJECT
public:
    CloneSlabDialog(QWidget* parent, std::vector<SlabField> fields, Tqn::Slab slab);
    ~CloneSlabDialog() override;

    // After acceptance: the mirrored copy when the box is ticked, else the edited one.
    const Tqn::Slab& slab() const;
    int quantity() const { return m_quantity; }

    EditSlabInfoWidget* infoWidget() const { return m_info; }
    QCheckBox* mirrorSlabCheckBox() const { return m_mirror; }
    SlabPreviewFrame* previewFrame() const { return m_preview; }
    QPushButton* okButton() const { return m_ok; }
    const Tqn::Slab* mirroredSlab() const { return m_mirrored ? &*m_mirrored : nullptr; }

public slots:
    void on_mirrorSlabCheckBox_clicked(bool checked);
    void on_okButton_clicked();

private:
    Tqn::Slab m_slab;
    std::optional<Tqn::Slab> m_mirrored;
    int m_quantity = 1;
    EditSlabInfoWidget* m_info;
    QCheckBox* m_mirror;
    SlabPreviewFrame* m_preview;
    QPushButton* m_ok;
};

class EditSlabDefectsDialog : public QDialog {
    Q_OBJECT
public:
    // The slab must outlive the dialog; it changes only when the user saves.
    explicit EditSlabDefectsDialog(Tqn::Slab* slab, QWidget* parent = nullptr);
    ~EditSlabDefectsDialog() override;

    DrawSlabDefectsWidget* defectsWidget() const;
    bool isModified() const;
    const std::vector<Tqn::CompositeCurve2D>& defects() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    class Impl;
    std::unique_ptr<Impl> d;
};

} // namespace SlabInventoryModule
