#pragma once
// A slab made from a material and a size, for nestings whose slabs do not come from the slab
// inventory: a library material or a free text, and a length and width typed in the current
// length unit, which become a rectangular slab with the material's prices.

#include <optional>

#include <QtWidgets/QDialog>

#include "sketch/LibraryItemId.h"
#include "workshop/nesting/model/Slab.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace LibraryModule {
class SelectMaterialWidget;
}

namespace NestingModule {

// Millimetres of a length typed in the unit: a finite number above 0 and at most 100 m, none
// for anything else (texts, "inf", "nan" and products that overflow included).
std::optional<double> parseSlabLength(const QString& text, int unitIndex);

class CreateMaterialDialog : public QDialog {
    Q_OBJECT
public:
    // A material id of number 0 preselects nothing.
    CreateMaterialDialog(QWidget* parent, const Tqn::LibraryId& material);
    ~CreateMaterialDialog() override;

    // The rectangular slab of the accepted values.
    Tqn::Slab slab() const;

    LibraryModule::SelectMaterialWidget* materialWidget() const { return m_material; }
    QLineEdit* lengthEdit() const { return m_length; }
    QLineEdit* widthEdit() const { return m_width; }
    QLabel* lengthUnitLabel() const { return m_lengthUnit; }
    QPushButton* okButton() const { return m_okButton; }

public slots:
    void on_okButton_clicked();

private:
    bool checkLength(QLineEdit* edit, const char* title, const char* message);

    LibraryModule::SelectMaterialWidget* m_material;
    QLineEdit* m_length;
    QLineEdit* m_width;
    QLabel* m_lengthUnit;
    QLabel* m_widthUnit;
    QPushButton* m_okButton;
};

} // namespace NestingModule
