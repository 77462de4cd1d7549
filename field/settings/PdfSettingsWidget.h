#pragma once
// How the PDF reports mark profile ends: whether at all, and the line type, colour and length of
// the mark. The panel sits in the transfer settings page (which calls load, save and isModified
// from its own) and in the dialog that the report preview opens; the values are the four
// "ProfileEndings/" keys of the program's settings.

#include "kit/Dialog.h"

#include <QtGui/QColor>
#include <QtWidgets/QWidget>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace Field {

class PdfSettingsWidget : public QWidget {
    Q_OBJECT
public:
    explicit PdfSettingsWidget(QWidget* parent = nullptr);
    ~PdfSettingsWidget() override;

    void load();
    // Writes the four keys; nothing can fail.
    void save();
    bool isModified() const;

    // The colour being edited, stored only by save.
    const QColor& lineColor() const { return m_lineColor; }

    // The form ("PdfSettingsWidget").
    QVBoxLayout* verticalLayout = nullptr;
    QCheckBox* indicateProfileEndsCheckBox = nullptr;
    QWidget* profileEndsWidget = nullptr;
    QGridLayout* gridLayout = nullptr;
    QLabel* lineTypeLabel = nullptr;
    QComboBox* lineTypeCombo = nullptr;
    QLabel* lineColorLabel = nullptr;
    QPushButton* lineColorButton = nullptr;
    QLabel* lineLengthLabel = nullptr;
    QComboBox* lineLengthCombo = nullptr;
    QLabel* lineLengthUnitLabel = nullptr;

signals:
    // Every change the user makes on the panel.
    void modified();

public slots:
    void on_lineColorButton_clicked();

protected:
    void changeEvent(QEvent* event) override;

private:
    void setupUi();
    void retranslateUi();
    void paintColorButton();

    QColor m_lineColor = QColor(Qt::blue);
};

// The touch dialog of the report preview around the panel: OK stores, Cancel forgets.
class PdfSettingsDialog : public Kit::Dialog {
    Q_OBJECT
public:
    explicit PdfSettingsDialog(QWidget* parent = nullptr);
    ~PdfSettingsDialog() override;

    // The form ("PdfSettingsDialog").
    QVBoxLayout* verticalLayout = nullptr;
    QGroupBox* groupBox = nullptr;
    QVBoxLayout* groupLayout = nullptr;
    PdfSettingsWidget* settingsWidget = nullptr;
    QHBoxLayout* buttonLayout = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;

public slots:
    void on_okButton_clicked();

protected:
    void changeEvent(QEvent* event) override;

private:
    void setupUi();
    void retranslateUi();
};

} // namespace Field
