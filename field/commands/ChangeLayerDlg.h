#pragma once
// Renames a layer: a name typed or taken from the default layer-property list, and optionally the
// colour that list holds for the name. The dialog applies its result itself, in one undo step.

#include <functional>
#include <memory>

#include "kit/Dialog.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QPushButton;

namespace Kit {
class LineEdit;
}

namespace FieldCore {
class LayerPropertyList;
}

namespace TqnSD {
class MsrDataModel;
class MsrLayer;
} // namespace TqnSD

namespace FieldCommands {

class ChangeLayerDlg : public Kit::Dialog {
    Q_OBJECT
public:
    // The default layer-property list; null when there is none.
    using ListLoader = std::function<std::unique_ptr<FieldCore::LayerPropertyList>()>;

    // loader: the device's default list when empty.
    ChangeLayerDlg(TqnSD::MsrDataModel* model, TqnSD::MsrLayer* layer, QWidget* parent, ListLoader loader = {});
    ~ChangeLayerDlg() override;

    QGroupBox* groupBox = nullptr;
    QComboBox* layerCombo = nullptr;
    Kit::LineEdit* layerEdit = nullptr;
    QCheckBox* changeColorcheck = nullptr;
    QPushButton* applyButton = nullptr;
    QPushButton* cancelButton = nullptr;

public slots:
    void on_layerCombo_activated(int index);
    void on_changeColorcheck_clicked(bool checked);
    void on_applyButton_clicked();

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslateUi();

    TqnSD::MsrDataModel* m_model;
    TqnSD::MsrLayer* m_layer;
    ListLoader m_loader;
};

} // namespace FieldCommands
