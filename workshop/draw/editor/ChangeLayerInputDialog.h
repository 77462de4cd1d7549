#pragma once
// Asks for the layer that the selected contours move to: the layer names the sketch already
// uses, or a new one typed in. A contour's name is its layer.

#include <QtWidgets/QDialog>

class QComboBox;
class QLabel;
class QPushButton;

namespace Tqn {
class Sketch;
}

namespace DrawingModule {

class ChangeLayerInputDialog : public QDialog {
    Q_OBJECT
public:
    ChangeLayerInputDialog(const Tqn::Sketch& sketch, QWidget* parent = nullptr);

    // The chosen name without surrounding blanks; empty for "no layer".
    QString layerName() const;

    QComboBox* layersComboBox() const { return m_layers; }
    QPushButton* okButton() const { return m_ok; }
    QPushButton* cancelButton() const { return m_cancel; }

private:
    QLabel* m_label = nullptr;
    QComboBox* m_layers = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
};

} // namespace DrawingModule
