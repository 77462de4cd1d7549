#pragma once
// The on-screen four-function calculator of the field application: multiplication and
// division before addition and subtraction, a sign key, a memory that outlives the dialog, and
// two keys that take a number from and give the result to the command prompting for one.

#include <QtCore/QList>
#include <QtWidgets/QDialog>

class QFrame;
class QGridLayout;
class QLabel;
class QPushButton;
class QWidget;

namespace Kit {

class CalculatorProxy;

class Calculator : public QDialog {
    Q_OBJECT
public:
    enum Operator : int { Multiply = 0, Divide = 1, Add = 3, Subtract = 4 };

    // link may be null: the transfer keys are then hidden.
    explicit Calculator(QWidget* parent = nullptr, CalculatorProxy* link = nullptr);

    // The number shown; a text that is no number reads as 0.
    double displayValue() const;
    // At most 15 significant digits, plain or exponent form, whichever is shorter. A result
    // that is not finite shows an error and drops the pending operators instead.
    void setDisplay(double value);
    // The display shows the error of a result that is not finite.
    bool showsError() const { return m_error; }

    // Shared by every calculator of the run; tests start from a clean memory.
    static double memory;
    static bool memorySet;
    static void resetMemory();

    // The form.
    QFrame* m_frame = nullptr;
    QFrame* m_outputFrame = nullptr;
    QLabel* m_cmdLabel = nullptr;
    QLabel* m_memLabel = nullptr;
    QLabel* m_displayLabel = nullptr;
    QWidget* m_keypadWidget = nullptr;
    QGridLayout* m_gridLayout1 = nullptr;
    QPushButton* m_clearMemButton = nullptr;
    QPushButton* m_memPlusButton = nullptr;
    QPushButton* m_memMinButton = nullptr;
    QPushButton* m_memButton = nullptr;
    QPushButton* m_closeButton = nullptr;
    QPushButton* digitButtons[10] = {};
    QPushButton* m_negButton = nullptr;
    QPushButton* m_clearButton = nullptr;
    QPushButton* m_mulButton = nullptr;
    QPushButton* m_divButton = nullptr;
    QPushButton* m_addButton = nullptr;
    QPushButton* m_subButton = nullptr;
    QPushButton* m_periodButton = nullptr;
    QPushButton* m_calcButton = nullptr;
    QPushButton* m_inputButton = nullptr;
    QPushButton* m_outputButton = nullptr;

    // The state of the entry, visible to the tests.
    CalculatorProxy* m_link = nullptr;
    QList<double> m_operands;
    QList<int> m_operators;
    bool m_newEntry = true;
    bool m_periodEntered = false;

public slots:
    void on_closeButton_clicked();
    void on_dig0Button_clicked();
    void on_dig1Button_clicked();
    void on_dig2Button_clicked();
    void on_dig3Button_clicked();
    void on_dig4Button_clicked();
    void on_dig5Button_clicked();
    void on_dig6Button_clicked();
    void on_dig7Button_clicked();
    void on_dig8Button_clicked();
    void on_dig9Button_clicked();
    void on_periodButton_clicked();
    void on_negButton_clicked();
    void on_mulButton_clicked();
    void on_divButton_clicked();
    void on_addButton_clicked();
    void on_subButton_clicked();
    void on_calcButton_clicked();
    void on_clearButton_clicked();
    void on_clearMemButton_clicked();
    void on_memPlusButton_clicked();
    void on_memMinButton_clicked();
    void on_memButton_clicked();
    void on_inputButton_clicked();
    void on_outputButton_clicked();

private:
    void setupUi();
    void retranslateUi();
    void digit(int d);
    void operatorKey(int code);
    // One pending operator worked out against the display.
    void applyOperator();
    void setDisplayed(double value);

    // An operator key was the last key: a second one replaces it instead of taking the
    // display as an operand.
    bool m_operatorLast = false;
    bool m_error = false;
};

} // namespace Kit
