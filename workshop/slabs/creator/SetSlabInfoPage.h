#pragma once
// The last step of every slab-creation wizard: the slab field form filled from the slab under
// construction, a preview of the slab, and what the user enters written back into the
// creator (name, material, fields, and the number of slabs available).

#include <QtCore/QSet>

#include <vector>

#include "workshop/slabs/creator/CreateSlabWizardPage.h"
#include "workshop/slabs/db/SlabFields.h"

class QLabel;

namespace SlabInventoryModule {

class EditSlabInfoWidget;
class SlabCreator;
class SlabPreviewFrame;

class SetSlabInfoPage : public CreateSlabWizardPage {
    Q_OBJECT
public:
    SetSlabInfoPage(SlabCreator* creator, QWidget* parent = nullptr);
    ~SetSlabInfoPage() override;

    void setFieldDefinitions(const std::vector<SlabField>& fields);

    void activate() override;
    void deactivate() override;
    QString incompleteMessage() override;

    EditSlabInfoWidget* infoWidget() const { return m_info; }
    SlabPreviewFrame* previewFrame() const { return m_preview; }
    bool isEdited() const { return m_edited; }

    // As many slabs of one kind as the status dialog takes: counts stay far from overflowing.
    static constexpr int kMaxCount = 99999;

public slots:
    void onValueChanged(int fieldId);

private:
    void applyInfo();
    // The quantity typed into the status field, when it is above kMaxCount.
    bool quantityTooLarge() const;

    SlabCreator* m_creator;
    EditSlabInfoWidget* m_info;
    SlabPreviewFrame* m_preview;
    QSet<int> m_mandatory;
    bool m_edited = false;
};

} // namespace SlabInventoryModule
