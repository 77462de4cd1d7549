#pragma once
// The rotation input of the pattern fill tool: a spin box in degrees that talks to the tool
// in radians.

#include <QtWidgets/QWidget>

class QDoubleSpinBox;
class QLabel;

namespace DrawingModule {

class PatternInputWidget : public QWidget {
    Q_OBJECT
public:
    explicit PatternInputWidget(QWidget* parent = nullptr);

    QDoubleSpinBox* spinBox() const { return m_spinBox; }

signals:
    void rotationChanged(double radians);

public slots:
    // Shows the tool's angle without echoing it back through rotationChanged.
    void setValue(double radians);
    void on_rotationSpinBox_valueChanged(double degrees);

private:
    QDoubleSpinBox* m_spinBox;
    QLabel* m_label;
};

} // namespace DrawingModule
