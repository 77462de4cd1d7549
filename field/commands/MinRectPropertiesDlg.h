#pragma once
// The bounding rectangle's options: its colour, the offset by which it lies outside the
// geometry, and whether each rectangle goes into a new layer. Kept in the settings; the dialog
// is the only writer.

#include <QtGui/QColor>

#include <cstdint>

#include "kit/Dialog.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace Kit {
class LineEdit;
}

namespace FieldCommands {

// The three options as stored; what the command reads.
struct MinRectSettings {
    uint32_t color = 0xff000000u;
    // Millimetres, not negative.
    double offset = 0.0;
    bool newLayer = false;

    static MinRectSettings load();
};

class MinRectPropertiesDlg : public Kit::Dialog {
    Q_OBJECT
public:
    explicit MinRectPropertiesDlg(QWidget* parent = nullptr);
    ~MinRectPropertiesDlg() override;

    // Checks the offset and stores the options; false (and a message box) for an offset that is
    // no number or negative, nothing stored then.
    bool storeSettings();
    QColor color() const { return m_color; }

    QGroupBox* minRectPropertiesGroup = nullptr;
    QLabel* colorLabel = nullptr;
    QPushButton* colorButton = nullptr;
    QLabel* offsetLabel = nullptr;
    Kit::LineEdit* offsetEdit = nullptr;
    QLabel* offsetUnitLabel = nullptr;
    QCheckBox* newLayerCheck = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;

public slots:
    void on_colorButton_clicked();
    void on_okButton_clicked();
    void on_cancelButton_clicked();

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslateUi();
    void showColor(const QColor& colour);

    QColor m_color;
};

} // namespace FieldCommands
