#pragma once
// The forms that edit a slab record's descriptive data: its material (a choice from the
// Library, or free text, with the material's details on demand), the data of a slab being made
// (editable fields left, computed or fixed ones right, the status as a quantity) and the
// details of an existing slab opened for editing. None of them writes; their callers store.

#include <QtCore/QVariant>
#include <QtWidgets/QDialog>
#include <QtWidgets/QWidget>

#include <optional>
#include <string>
#include <vector>

#include "sketch/Profile.h"
#include "workshop/slabs/db/SlabFields.h"

class QLabel;
class QPushButton;

namespace LibraryModule {
class SelectMaterialWidget;
}
namespace Tqn {
class FieldsWidget;
}

namespace SlabInventoryModule {

class SlabFileEntry;

// What a new slab record was given in the form.
struct SlabInfo {
    std::string name;
    Tqn::LibraryId materialId;
    std::vector<Tqn::Property> properties;
    int quantity = 1;
};

// Date (today), Length, Width and Area of the working area; any other field the slab's value.
QVariant computedSlabFieldValue(int32_t fieldId, const Tqn::Slab& slab);
// "Name:" or "Name:*" for a mandatory field.
QString slabFieldCaption(const SlabField& field);
// Every caption and text of the form shown as it is: names come from a shared folder.
void showFieldsAsPlainText(Tqn::FieldsWidget& form);
// The material's name and its properties as rich text, every text escaped.
QString materialDetailsText(const Tqn::Material& material, bool allProperties);

class EditMaterialWidget : public QWidget {
    Q_OBJECT
public:
    EditMaterialWidget(QWidget* parent, bool editable, bool showAllProperties);
    ~EditMaterialWidget() override;

    // The library's material when it knows the id, else the name as free text.
    void setMaterial(const QString& name, const Tqn::LibraryId& id);
    // Only for an editable widget.
    QString currentText() const;
    Tqn::LibraryId materialId() const;

    QLabel* label() const { return m_label; }
    LibraryModule::SelectMaterialWidget* chooser() const { return m_chooser; }
    QPushButton* infoButton() const { return m_info; }
    const std::optional<Tqn::Material>& material() const { return m_material; }

signals:
    void valueEdited(int fieldId);

public slots:
    void onMaterialEdited();
    void onInfoButtonClicked();

private:
    void lookUp(const Tqn::LibraryId& id);
    void updateInfoButton();

    QLabel* m_label = nullptr;
    LibraryModule::SelectMaterialWidget* m_chooser = nullptr;
    QPushButton* m_info = nullptr;
    std::optional<Tqn::Material> m_material;
    bool m_editable;
    bool m_showAllProperties;
};

class EditSlabInfoWidget : public QWidget {
    Q_OBJECT
public:
    explicit EditSlabInfoWidget(QWidget* parent = nullptr);

    void setFields(std::vector<SlabField> fields);
    // The slab must outlive the widget's use; call setFields first.
    bool setSlab(const Tqn::Slab* slab);
    // The first error, empty when the entries are valid.
    QString validate(bool focusField);
    SlabInfo slabInfo() const;

    Tqn::FieldsWidget* fieldsWidget() const { return m_fields; }
    Tqn::FieldsWidget* fixedFieldsWidget() const { return m_fixed; }
    EditMaterialWidget* materialWidget() const { return m_material; }

signals:
    void valueEdited(int fieldId);

private:
    const Tqn::Slab* m_slab = nullptr;
    std::vector<SlabField> m_fieldList;
    Tqn::FieldsWidget* m_fields;
    Tqn::FieldsWidget* m_fixed;
    EditMaterialWidget* m_material = nullptr;
    bool m_materialMandatory = false;
};

class EditSlabPropertiesDialog : public QDialog {
    Q_OBJECT
public:
    // Reads the entry's slab and counts; changes neither.
    EditSlabPropertiesDialog(QWidget* parent, const std::vector<SlabField>& fields, const SlabFileEntry& entry);

    bool hasStatus() const { return m_statusButton != nullptr; }
    const SlabStatusCounts& statusCounts() const { return m_statusCounts; }
    const std::vector<Tqn::Property>& properties() const { return m_properties; }
    EditMaterialWidget* materialWidget() const { return m_material; }
    Tqn::FieldsWidget* fieldsWidget() const { return m_fields; }
    QPushButton* statusButton() const { return m_statusButton; }
    QPushButton* okButton() const { return m_ok; }

public slots:
    void editSlabStatus();
    void onOk();

private:
    Tqn::FieldsWidget* m_fields;
    QPushButton* m_statusButton = nullptr;
    EditMaterialWidget* m_material = nullptr;
    QPushButton* m_ok = nullptr;
    std::vector<Tqn::Property> m_properties;
    SlabStatusCounts m_statusCounts;
};

} // namespace SlabInventoryModule
