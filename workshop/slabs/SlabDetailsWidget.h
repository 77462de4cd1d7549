#pragma once
// The pane under the slab list that shows the current slab: its thumbnail with the full-screen
// view, its field values in two columns (editable fields left, fixed ones right), its material,
// and in how many project files it is used. Its buttons only ask; the frame acts.

#include <QtWidgets/QWidget>

#include "sketch/LibraryItemId.h"
#include "workshop/slabs/db/SlabFields.h"

class QLabel;
class QPushButton;

namespace Tqn {
class FieldsWidget;
}

namespace SlabInventoryModule {

class EditMaterialWidget;
class SlabDatabase;
class SlabPreviewFrame;

class SlabDetailsWidget : public QWidget {
    Q_OBJECT
public:
    // Mode bits: 1 "Edit details...", 2 "Edit defects...", 4 every field and the usage line.
    enum Mode { EditDetails = 1, EditDefects = 2, FullDetails = 4 };

    explicit SlabDetailsWidget(QWidget* parent = nullptr);
    ~SlabDetailsWidget() override;

    void setMode(int mode);
    // Rebuilds the rows for the database's fields; null clears the pane.
    void setDatabase(SlabDatabase* database);
    void setSlab(const Tqn::LibraryId& id, int usageCount);
    // Reads the shown slab's values again from the cache.
    void refresh();
    // The shown slab with its photograph, for the full-screen view.
    Tqn::Slab loadFullSlab();

    Tqn::FieldsWidget* fieldsWidget() const { return m_fields; }
    Tqn::FieldsWidget* fixedFieldsWidget() const { return m_fixed; }
    EditMaterialWidget* materialWidget() const { return m_material; }
    SlabPreviewFrame* previewFrame() const { return m_preview; }
    QPushButton* editPropertiesButton() const { return m_editProperties; }
    QPushButton* editDefectsButton() const { return m_editDefects; }
    QPushButton* openProjectListButton() const { return m_openProjectList; }
    QLabel* usedInLabel() const { return m_usedIn; }
    const Tqn::LibraryId& slabId() const { return m_slabId; }

signals:
    void editProperties();
    void editDefects();
    void openProjectList();

private:
    bool shows(const SlabField& field) const;

    SlabPreviewFrame* m_preview;
    QPushButton* m_editProperties;
    QPushButton* m_editDefects;
    Tqn::FieldsWidget* m_fields;
    Tqn::FieldsWidget* m_fixed;
    QLabel* m_usedIn;
    QPushButton* m_openProjectList;
    EditMaterialWidget* m_material = nullptr;
    SlabDatabase* m_database = nullptr;
    int m_mode = 0;
    Tqn::LibraryId m_slabId;
};

} // namespace SlabInventoryModule
