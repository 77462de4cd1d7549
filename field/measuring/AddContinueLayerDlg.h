#pragma once
// Asked before points are measured for a command: do they start a new named layer, or go on in
// the layer measured last?

#include "kit/Dialog.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace Kit {
class LineEdit;
}

namespace TqnSD {
class MsrDataModel;
}

namespace FieldMeasuring {

class AddContinueLayerDlg : public Kit::Dialog {
    Q_OBJECT
public:
    explicit AddContinueLayerDlg(QWidget* parent = nullptr);

    // Not owned; OK with "New Layer" needs one.
    void setModel(TqnSD::MsrDataModel* model) { m_model = model; }
    TqnSD::MsrDataModel* model() const { return m_model; }
    // The last layer's name in the info label (emptied without a model or layers).
    void showLastLayer();

    QGroupBox* addContinueLayerGroup = nullptr;
    QRadioButton* newRadio = nullptr;
    QLabel* newNameLabel = nullptr;
    Kit::LineEdit* newNameEdit = nullptr;
    QRadioButton* continueRadio = nullptr;
    QLabel* extraInfoLabel = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;

private slots:
    void radioButton_clicked();
    void on_newNameEdit_textChanged(const QString& text);
    void on_okButton_clicked();
    void on_cancelButton_clicked();

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslateUi();

    TqnSD::MsrDataModel* m_model = nullptr;
};

} // namespace FieldMeasuring
