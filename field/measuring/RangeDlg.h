#pragma once
// A range of two numbers edited on the touch screen: RangeEdit shows it in brackets and opens
// RangeDlg when touched, which types the minimum and the maximum on the keypad. The values are
// taken as typed: a minimum above the maximum is a range too.

#include "kit/Dialog.h"

#include <QtWidgets/QLineEdit>

class QGroupBox;
class QLabel;
class QPushButton;

namespace Kit {
class LineEdit;
}

namespace FieldMeasuring {

class RangeDlg : public Kit::Dialog {
    Q_OBJECT
public:
    RangeDlg(const QString& title, bool wholeNumbers, bool signedWholeNumbers, bool signedDecimals,
        QWidget* parent = nullptr);
    ~RangeDlg() override;

    // The keypad both fields use for those flags: 0 whole numbers with a minus key, 1 without
    // sign, 2 decimals with a minus key, 3 without sign.
    static int inputKind(bool wholeNumbers, bool signedWholeNumbers, bool signedDecimals);

    // Shows the two values, centred over the main window; 1 when accepted.
    int exec() override;

    double m_min = 0.0;
    double m_max = 0.0;

    QGroupBox* groupBox = nullptr;
    QLabel* label = nullptr;
    Kit::LineEdit* minEdit = nullptr;
    QLabel* label_2 = nullptr;
    Kit::LineEdit* maxEdit = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;

public slots:
    void on_okButton_clicked();

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslateUi();

    QString m_title;
};

class RangeEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit RangeEdit(QWidget* parent = nullptr);
    ~RangeEdit() override;

    // Stores the values and shows "[min, max]".
    void setRange(double min, double max);
    double minimum() const { return m_min; }
    double maximum() const { return m_max; }

    bool m_wholeNumbers = false;
    bool m_signedWholeNumbers = true;
    bool m_signedDecimals = true;
    QString m_title;

signals:
    // After the user accepted a new range.
    void editingAccepted();

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    double m_min = 0.0;
    double m_max = 0.0;
};

// The number as the range texts show it: 'g' with 6 significant digits.
QString rangeNumber(double value);

} // namespace FieldMeasuring
