#pragma once
// Choosing the cutting operation of a piece's cuts: one of the known operations by name, or a
// tool set by hand under a new name, applied to the selected cuts or to all of them. The
// dialog only collects; the cutting-area editor applies what it chose.

#include <string>

#include <QtWidgets/QDialog>

#include "sketch/CuttingTool.h"
#include "workshop/nesting/model/forward.h"

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace LibraryModule {
class CuttingToolWidget;
}

namespace NestingModule {

class CuttingOperationsCache;

class SelectCuttingOperationDialog : public QDialog {
    Q_OBJECT
public:
    // The cache is read only while the dialog lives; the current operation may be none.
    SelectCuttingOperationDialog(const CuttingOperationsCache& cache, const Tqn::CuttingOperationPtr& current,
        double pieceThickness, bool cutsSelected, QWidget* parent = nullptr);
    ~SelectCuttingOperationDialog() override;

    // The listed operation of the current entry; none when no entry is current.
    Tqn::CuttingOperationPtr selectedOperation() const;
    // The name field without leading blanks and asterisks and without trailing blanks.
    std::string enteredName() const;
    Tqn::CuttingTool tool() const;
    bool applyToAll() const;

    QComboBox* nameCombo() const { return m_nameCombo; }
    LibraryModule::CuttingToolWidget* cuttingToolWidget() const { return m_toolWidget; }
    QLabel* cutDepthLabel() const { return m_cutDepthLabel; }
    QLabel* pieceThicknessLabel() const { return m_thicknessLabel; }
    QRadioButton* applyToSelectionRadio() const { return m_selectionRadio; }
    QRadioButton* applyToAllRadio() const { return m_allRadio; }
    QPushButton* okButton() const { return m_okButton; }

public slots:
    void onOperationSelected(int index);
    void onNameComboEditingFinished();
    void onCuttingToolValueChanged();
    void on_okButton_clicked();

private:
    // The first listed operation whose tool is the same; -1 for none.
    int entryWithTool(const Tqn::CuttingTool& tool) const;
    void showCustomName();
    void showCutDepth(const Tqn::CuttingTool& tool);

    std::vector<Tqn::CuttingOperationPtr> m_operations;
    double m_thickness;
    QString m_customName;
    QComboBox* m_nameCombo;
    LibraryModule::CuttingToolWidget* m_toolWidget;
    QLabel* m_thicknessLabel;
    QLabel* m_cutDepthLabel;
    QRadioButton* m_selectionRadio;
    QRadioButton* m_allRadio;
    QPushButton* m_okButton;
};

// The name field's text less leading blanks and asterisks and trailing blanks.
QString trimmedOperationName(const QString& text);

} // namespace NestingModule
