#pragma once
// The panels above the drawing while a staircase or a tube is measured: the stairs panel carries
// its state's prompt; the tube panel its prompt, the tube diameter and bend radius that must be
// known before measuring, and the button to the advanced tube settings. Lengths are kept in
// millimetres and shown and typed in the current display unit.

#include <QtWidgets/QFrame>

#include <optional>

class QGroupBox;
class QLabel;
class QPushButton;

namespace Kit {
class LineEdit;
}

namespace FieldMeasuring {

// A length as the panels and the tube settings show it: rounded to the unit's step, then 'g'
// with 6 significant digits.
QString panelLength(double mm);
// A typed length in millimetres; nothing when the text is no number.
std::optional<double> typedLength(const QString& text);

class MeasureStairsPanel : public QFrame {
    Q_OBJECT
public:
    explicit MeasureStairsPanel(QWidget* parent = nullptr);
    ~MeasureStairsPanel() override;

    QGroupBox* groupBox = nullptr;
    QLabel* promptLabel = nullptr;
};

class MeasureTubePanel : public QFrame {
    Q_OBJECT
public:
    explicit MeasureTubePanel(QWidget* parent = nullptr);
    ~MeasureTubePanel() override;

    // The unit labels show the current unit, the edits the two values.
    void updateTexts();

    double m_tubeDiameter = 0.0;
    double m_bendRadius = 0.0;

    QGroupBox* groupBox = nullptr;
    QLabel* promptLabel = nullptr;
    QLabel* label_2 = nullptr;
    Kit::LineEdit* diameterEdit = nullptr;
    QLabel* diameterUnitLabel = nullptr;
    QLabel* label_3 = nullptr;
    Kit::LineEdit* bendRadiusEdit = nullptr;
    QLabel* bendRadiusUnitLabel = nullptr;
    QPushButton* advancedButton = nullptr;

signals:
    void tubeDiameterSet();
    void bendRadiusSet();
    void advancedButtonClicked();

public slots:
    void on_diameterEdit_textChanged(const QString& text);
    void on_bendRadiusEdit_textChanged(const QString& text);

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslateUi();
};

} // namespace FieldMeasuring
