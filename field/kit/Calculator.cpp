#include "kit/Calculator.h"

#include "kit/CalculatorProxy.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <cmath>

namespace Kit {

double Calculator::memory = 0;
bool Calculator::memorySet = false;

namespace {

QString operatorSign(int code)
{
    switch (code) {
    case Calculator::Multiply:
        return QStringLiteral("*");
    case Calculator::Divide:
        return QStringLiteral("/");
    case Calculator::Add:
        return QStringLiteral("+");
    case Calculator::Subtract:
        return QStringLiteral("-");
    default:
        return QString();
    }
}

bool isProduct(int code)
{
    return code == Calculator::Multiply || code == Calculator::Divide;
}

} // namespace

Calculator::Calculator(QWidget* parent, CalculatorProxy* proxy)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
    , link(proxy)
{
    setupUi();
    memLabel->setText(memorySet ? QStringLiteral("m") : QString());
    cmdLabel->clear();
    if (link) {
        inputButton->setEnabled(link->isVisible());
        outputButton->setEnabled(link->isEditable());
    }
    else {
        inputButton->hide();
        outputButton->hide();
    }
    move(30, 60);
    setDisplay(0);
}

void Calculator::resetMemory()
{
    memory = 0;
    memorySet = false;
}

void Calculator::setupUi()
{
    setObjectName(QStringLiteral("CalculatorClass"));
    resize(264, 358);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    outer->addWidget(frame);
    auto* inner = new QVBoxLayout(frame);

    outputFrame = new QFrame(frame);
    outputFrame->setObjectName(QStringLiteral("outputFrame"));
    outputFrame->setFrameShape(QFrame::Panel);
    outputFrame->setFrameShadow(QFrame::Sunken);
    auto* outputGrid = new QGridLayout(outputFrame);
    outputGrid->setSpacing(2);
    outputGrid->setContentsMargins(2, 2, 2, 2);
    cmdLabel = new QLabel(outputFrame);
    cmdLabel->setObjectName(QStringLiteral("cmdLabel"));
    cmdLabel->setFixedHeight(15);
    cmdLabel->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    memLabel = new QLabel(outputFrame);
    memLabel->setObjectName(QStringLiteral("memLabel"));
    memLabel->setFixedHeight(15);
    displayLabel = new QLabel(outputFrame);
    displayLabel->setObjectName(QStringLiteral("displayLabel"));
    displayLabel->setAutoFillBackground(true);
    displayLabel->setBackgroundRole(QPalette::Base);
    displayLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    outputGrid->addWidget(cmdLabel, 0, 0);
    outputGrid->addWidget(memLabel, 1, 0);
    outputGrid->addWidget(displayLabel, 0, 1, 2, 1);
    outputGrid->setColumnStretch(1, 1);
    inner->addWidget(outputFrame);

    keypadWidget = new QWidget(frame);
    keypadWidget->setObjectName(QStringLiteral("keypadWidget"));
    gridLayout1 = new QGridLayout(keypadWidget);
    gridLayout1->setObjectName(QStringLiteral("gridLayout1"));
    inner->addWidget(keypadWidget);

    auto key = [this](const char* name, int row, int column, int columnSpan = 1) {
        auto* button = new QPushButton(keypadWidget);
        button->setObjectName(QString::fromLatin1(name));
        if (columnSpan == 1)
            button->setFixedSize(40, 40);
        else {
            button->setMinimumSize(90, 40);
            button->setMaximumSize(150, 40);
        }
        button->setFocusPolicy(Qt::NoFocus);
        gridLayout1->addWidget(button, row, column, 1, columnSpan);
        return button;
    };
    auto picture = [](QPushButton* button, const char* image) {
        button->setIcon(QIcon(QString::fromLatin1(image)));
        button->setIconSize(QSize(32, 32));
    };
    clearMemButton = key("clearMemButton", 0, 0);
    memPlusButton = key("memPlusButton", 0, 1);
    memMinButton = key("memMinButton", 0, 2);
    memButton = key("memButton", 0, 3);
    closeButton = key("closeButton", 0, 4);
    picture(closeButton, ":/images/Close.png");
    static const char* const digitNames[10] = { "dig0Button", "dig1Button", "dig2Button", "dig3Button", "dig4Button",
        "dig5Button", "dig6Button", "dig7Button", "dig8Button", "dig9Button" };
    for (int d = 1; d <= 9; ++d)
        digitButtons[d] = key(digitNames[d], 3 - (d - 1) / 3, (d - 1) % 3);
    negButton = key("negButton", 1, 3);
    clearButton = key("clearButton", 1, 4);
    mulButton = key("mulButton", 2, 3);
    divButton = key("divButton", 2, 4);
    addButton = key("addButton", 3, 3);
    subButton = key("subButton", 3, 4);
    digitButtons[0] = key(digitNames[0], 4, 0, 2);
    periodButton = key("periodButton", 4, 2);
    calcButton = key("calcButton", 4, 3, 2);
    inputButton = key("inputButton", 5, 0);
    picture(inputButton, ":/images/ArrowIn.png");
    outputButton = key("outputButton", 5, 4);
    picture(outputButton, ":/images/ArrowOut.png");
    retranslateUi();
    QMetaObject::connectSlotsByName(this);
}

void Calculator::retranslateUi()
{
    const auto tr = [](const char* text) { return QCoreApplication::translate("CalculatorClass", text); };
    setWindowTitle(tr("Calculator"));
    clearMemButton->setText(tr("MC"));
    memPlusButton->setText(tr("M+"));
    memMinButton->setText(tr("M-"));
    memButton->setText(tr("MR"));
    for (int d = 0; d <= 9; ++d)
        digitButtons[d]->setText(QString::number(d));
    negButton->setText(tr("+/-"));
    clearButton->setText(tr("C"));
    mulButton->setText(tr("*"));
    divButton->setText(tr("/"));
    addButton->setText(tr("+"));
    subButton->setText(tr("-"));
    periodButton->setText(tr("."));
    calcButton->setText(tr("="));
}

double Calculator::displayValue() const
{
    bool ok = false;
    const double value = displayLabel->text().toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0.0;
}

void Calculator::setDisplayed(double value)
{
    if (!std::isfinite(value)) {
        // A division by zero or an overflow: nothing pending can use it, and it must never
        // reach a command's field as a length.
        operands.clear();
        operators.clear();
        cmdLabel->clear();
        displayLabel->setText(QCoreApplication::translate("Calculator", "Error"));
        m_error = true;
        return;
    }
    displayLabel->setText(QStringLiteral("%1").arg(value, 0, 'g', 15));
    m_error = false;
}

void Calculator::setDisplay(double value)
{
    setDisplayed(value);
    newEntry = true;
    periodEntered = false;
}

void Calculator::digit(int d)
{
    const QString text = QString::number(d);
    displayLabel->setText(newEntry ? text : displayLabel->text() + text);
    m_error = false;
    newEntry = false;
    m_operatorLast = false;
    cmdLabel->clear();
}

void Calculator::applyOperator()
{
    double a = displayValue();
    if (!operators.isEmpty()) {
        const int code = operators.takeLast();
        if (!operands.isEmpty()) {
            const double e = operands.takeLast();
            switch (code) {
            case Multiply:
                a = e * a;
                break;
            case Divide:
                a = e / a;
                break;
            case Add:
                a = e + a;
                break;
            case Subtract:
                a = e - a;
                break;
            default:
                break;
            }
        }
    }
    setDisplay(a);
}

void Calculator::operatorKey(int code)
{
    if (m_error) {
        // Nothing is pending after an error; the operator starts from nothing.
        setDisplay(0);
    }
    if (newEntry && m_operatorLast && !operators.isEmpty()) {
        operators.last() = code;
        cmdLabel->setText(operatorSign(code));
        setDisplay(displayValue());
        return;
    }
    if (isProduct(code)) {
        while (!operators.isEmpty() && isProduct(operators.last()) && !m_error)
            applyOperator();
    }
    else {
        while (!operators.isEmpty() && !m_error)
            applyOperator();
    }
    if (m_error)
        return;
    operators.append(code);
    cmdLabel->setText(operatorSign(code));
    const double value = displayValue();
    operands.append(value);
    setDisplay(value);
    m_operatorLast = true;
}

void Calculator::on_closeButton_clicked()
{
    accept();
}

void Calculator::on_dig0Button_clicked()
{
    digit(0);
}
void Calculator::on_dig1Button_clicked()
{
    digit(1);
}
void Calculator::on_dig2Button_clicked()
{
    digit(2);
}
void Calculator::on_dig3Button_clicked()
{
    digit(3);
}
void Calculator::on_dig4Button_clicked()
{
    digit(4);
}
void Calculator::on_dig5Button_clicked()
{
    digit(5);
}
void Calculator::on_dig6Button_clicked()
{
    digit(6);
}
void Calculator::on_dig7Button_clicked()
{
    digit(7);
}
void Calculator::on_dig8Button_clicked()
{
    digit(8);
}
void Calculator::on_dig9Button_clicked()
{
    digit(9);
}

void Calculator::on_periodButton_clicked()
{
    if (periodEntered)
        return;
    displayLabel->setText(newEntry ? QStringLiteral("0.") : displayLabel->text() + QLatin1Char('.'));
    m_error = false;
    newEntry = false;
    periodEntered = true;
    m_operatorLast = false;
    cmdLabel->clear();
}

void Calculator::on_negButton_clicked()
{
    m_operatorLast = false;
    setDisplay(-displayValue());
}

void Calculator::on_mulButton_clicked()
{
    operatorKey(Multiply);
}
void Calculator::on_divButton_clicked()
{
    operatorKey(Divide);
}
void Calculator::on_addButton_clicked()
{
    operatorKey(Add);
}
void Calculator::on_subButton_clicked()
{
    operatorKey(Subtract);
}

void Calculator::on_calcButton_clicked()
{
    m_operatorLast = false;
    while (!operators.isEmpty() && !m_error)
        applyOperator();
    if (!m_error)
        cmdLabel->clear();
}

void Calculator::on_clearButton_clicked()
{
    operands.clear();
    operators.clear();
    m_operatorLast = false;
    setDisplay(0);
    cmdLabel->clear();
}

void Calculator::on_clearMemButton_clicked()
{
    memory = 0;
    memorySet = false;
    memLabel->clear();
}

void Calculator::on_memPlusButton_clicked()
{
    memory += displayValue();
    memorySet = true;
    memLabel->setText(QStringLiteral("m"));
}

void Calculator::on_memMinButton_clicked()
{
    memory -= displayValue();
    memorySet = true;
    memLabel->setText(QStringLiteral("m"));
}

void Calculator::on_memButton_clicked()
{
    m_operatorLast = false;
    setDisplay(memory);
}

void Calculator::on_inputButton_clicked()
{
    if (!link)
        return;
    m_operatorLast = false;
    setDisplay(link->value());
}

void Calculator::on_outputButton_clicked()
{
    if (!link || m_error)
        return;
    bool ok = false;
    const double value = displayLabel->text().toDouble(&ok);
    if (ok && std::isfinite(value))
        link->setValue(value);
}

} // namespace Kit
