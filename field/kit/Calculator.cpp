/*
 * Runs a keypad dialog that works out sums from two stacks, m_operands and m_operators, which are
 * pushed and popped together. The number being typed lives as text in the display label and serves
 * as the right-hand operand of the next reduction. Key slots feed digit() or operatorKey(), and
 * the latter works off pending operators through applyOperator() before it pushes its own. Results
 * pass through setDisplay(), which starts a new entry and turns a value that is not finite into
 * the error state. The flags m_newEntry, m_periodEntered and m_operatorLast carry over from key to
 * key and decide what the next one does to the display.
 */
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
// Kept apart from the number because 0 is a valid content: M+ and then M- with 5 shown leaves 0
// stored, and the mark stays on.
bool Calculator::memorySet = false;

namespace {

// Text for the command label. A code outside the enum gives an empty string, which blanks the
// label.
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

// The operators that bind tighter; operatorKey() uses this to choose how far it reduces.
bool isProduct(int code)
{
    return code == Calculator::Multiply || code == Calculator::Divide;
}

} // namespace

Calculator::Calculator(QWidget* parent, CalculatorProxy* proxy)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
    , m_link(proxy)
{
    // The form comes first, since everything below dereferences its widgets. The link is asked
    // here, once, whether its field can be read and written, so the two transfer keys do not
    // follow a later change of that field.
    setupUi();
    m_memLabel->setText(memorySet ? QStringLiteral("m") : QString());
    m_cmdLabel->clear();
    if (m_link) {
        m_inputButton->setEnabled(m_link->isVisible());
        m_outputButton->setEnabled(m_link->isEditable());
    }
    else {
        m_inputButton->hide();
        m_outputButton->hide();
    }
    move(30, 60);
    setDisplay(0);
}

// Changes the two statics and no label: a dialog that is already open keeps its mark, unlike with
// on_clearMemButton_clicked().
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
    m_frame = new QFrame(this);
    m_frame->setObjectName(QStringLiteral("frame"));
    m_frame->setFrameShape(QFrame::StyledPanel);
    m_frame->setFrameShadow(QFrame::Raised);
    outer->addWidget(m_frame);
    auto* inner = new QVBoxLayout(m_frame);

    m_outputFrame = new QFrame(m_frame);
    m_outputFrame->setObjectName(QStringLiteral("outputFrame"));
    m_outputFrame->setFrameShape(QFrame::Panel);
    m_outputFrame->setFrameShadow(QFrame::Sunken);
    auto* outputGrid = new QGridLayout(m_outputFrame);
    outputGrid->setSpacing(2);
    outputGrid->setContentsMargins(2, 2, 2, 2);
    m_cmdLabel = new QLabel(m_outputFrame);
    m_cmdLabel->setObjectName(QStringLiteral("cmdLabel"));
    m_cmdLabel->setFixedHeight(15);
    m_cmdLabel->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    m_memLabel = new QLabel(m_outputFrame);
    m_memLabel->setObjectName(QStringLiteral("memLabel"));
    m_memLabel->setFixedHeight(15);
    m_displayLabel = new QLabel(m_outputFrame);
    m_displayLabel->setObjectName(QStringLiteral("displayLabel"));
    m_displayLabel->setAutoFillBackground(true);
    m_displayLabel->setBackgroundRole(QPalette::Base);
    m_displayLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    outputGrid->addWidget(m_cmdLabel, 0, 0);
    outputGrid->addWidget(m_memLabel, 1, 0);
    outputGrid->addWidget(m_displayLabel, 0, 1, 2, 1);
    outputGrid->setColumnStretch(1, 1);
    inner->addWidget(m_outputFrame);

    m_keypadWidget = new QWidget(m_frame);
    m_keypadWidget->setObjectName(QStringLiteral("keypadWidget"));
    m_gridLayout1 = new QGridLayout(m_keypadWidget);
    m_gridLayout1->setObjectName(QStringLiteral("gridLayout1"));
    inner->addWidget(m_keypadWidget);

    // Creates a key and places it in the grid. It needs m_keypadWidget and m_gridLayout1 to exist,
    // and the object name it sets is what ties the key to its slot at the end of setupUi().
    auto key = [this](const char* name, int row, int column, int columnSpan = 1) {
        auto* button = new QPushButton(m_keypadWidget);
        button->setObjectName(QString::fromLatin1(name));
        if (columnSpan == 1)
            button->setFixedSize(40, 40);
        else {
            button->setMinimumSize(90, 40);
            button->setMaximumSize(150, 40);
        }
        button->setFocusPolicy(Qt::NoFocus);
        m_gridLayout1->addWidget(button, row, column, 1, columnSpan);
        return button;
    };
    auto picture = [](QPushButton* button, const char* image) {
        button->setIcon(QIcon(QString::fromLatin1(image)));
        button->setIconSize(QSize(32, 32));
    };
    m_clearMemButton = key("clearMemButton", 0, 0);
    m_memPlusButton = key("memPlusButton", 0, 1);
    m_memMinButton = key("memMinButton", 0, 2);
    m_memButton = key("memButton", 0, 3);
    m_closeButton = key("closeButton", 0, 4);
    picture(m_closeButton, ":/images/Close.png");
    static const char* const digitNames[10] = { "dig0Button", "dig1Button", "dig2Button", "dig3Button", "dig4Button",
        "dig5Button", "dig6Button", "dig7Button", "dig8Button", "dig9Button" };
    // Puts 1 to 3 on row 3, 4 to 6 on row 2 and 7 to 9 on row 1. For 5, (5 - 1) / 3 is 1 and (5 -
    // 1) % 3 is 1, so it lands on row 2, column 1. Zero is made separately because it spans two
    // columns.
    for (int d = 1; d <= 9; ++d)
        digitButtons[d] = key(digitNames[d], 3 - (d - 1) / 3, (d - 1) % 3);
    m_negButton = key("negButton", 1, 3);
    m_clearButton = key("clearButton", 1, 4);
    m_mulButton = key("mulButton", 2, 3);
    m_divButton = key("divButton", 2, 4);
    m_addButton = key("addButton", 3, 3);
    m_subButton = key("subButton", 3, 4);
    digitButtons[0] = key(digitNames[0], 4, 0, 2);
    m_periodButton = key("periodButton", 4, 2);
    m_calcButton = key("calcButton", 4, 3, 2);
    m_inputButton = key("inputButton", 5, 0);
    picture(m_inputButton, ":/images/ArrowIn.png");
    m_outputButton = key("outputButton", 5, 4);
    picture(m_outputButton, ":/images/ArrowOut.png");
    // Sets a text on all the keys without a null check, so it has to run after the last one is
    // created.
    retranslateUi();
    // Connects each slot named on_<object name>_clicked to the child of that name. It finds
    // children that exist and are named by now; renaming an object without its slot leaves the key
    // dead, with no compile error.
    QMetaObject::connectSlotsByName(this);
}

void Calculator::retranslateUi()
{
    const auto tr = [](const char* text) { return QCoreApplication::translate("CalculatorClass", text); };
    setWindowTitle(tr("Calculator"));
    m_clearMemButton->setText(tr("MC"));
    m_memPlusButton->setText(tr("M+"));
    m_memMinButton->setText(tr("M-"));
    m_memButton->setText(tr("MR"));
    for (int d = 0; d <= 9; ++d)
        digitButtons[d]->setText(QString::number(d));
    m_negButton->setText(tr("+/-"));
    m_clearButton->setText(tr("C"));
    m_mulButton->setText(tr("*"));
    m_divButton->setText(tr("/"));
    m_addButton->setText(tr("+"));
    m_subButton->setText(tr("-"));
    m_periodButton->setText(tr("."));
    m_calcButton->setText(tr("="));
}

// The label's text is the one store of the current number, so calculations read it back from
// there. The error text does not parse and counts as 0.
double Calculator::displayValue() const
{
    bool ok = false;
    const double value = m_displayLabel->text().toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0.0;
}

void Calculator::setDisplayed(double value)
{
    if (!std::isfinite(value)) {
        // A division by zero or an overflow: nothing pending can use it, and it must never
        // reach a command's field as a length.
        m_operands.clear();
        m_operators.clear();
        m_cmdLabel->clear();
        m_displayLabel->setText(QCoreApplication::translate("Calculator", "Error"));
        m_error = true;
        return;
    }
    m_displayLabel->setText(QStringLiteral("%1").arg(value, 0, 'g', 15));
    m_error = false;
}

// For complete numbers, as opposed to typed ones: the next digit or period then replaces the text
// instead of extending it. m_operatorLast is left alone, so callers set or clear it themselves.
void Calculator::setDisplay(double value)
{
    setDisplayed(value);
    m_newEntry = true;
    m_periodEntered = false;
}

void Calculator::digit(int d)
{
    const QString text = QString::number(d);
    // On a new entry the digit replaces a result, an operand or the error text; otherwise it is
    // appended. m_periodEntered needs no reset here because setDisplay() cleared it when the entry
    // ended.
    m_displayLabel->setText(m_newEntry ? text : m_displayLabel->text() + text);
    m_error = false;
    m_newEntry = false;
    m_operatorLast = false;
    m_cmdLabel->clear();
}

// Pops one operator and its left operand, with the display as the right one, and shows the result.
// A result that is not finite empties both stacks inside setDisplay(), so the loops that call this
// must test m_error and the stack again on each round.
void Calculator::applyOperator()
{
    double a = displayValue();
    if (!m_operators.isEmpty()) {
        const int code = m_operators.takeLast();
        if (!m_operands.isEmpty()) {
            // The stored number is the left side, which matters for division and subtraction: 8 /
            // 2 has e = 8 and a = 2.
            const double e = m_operands.takeLast();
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

// Works off what binds at least as tightly as the new operator, then pushes it together with the
// display. For 2 + 3 * 4 =, the * leaves + pending, giving operands 2 and 3; the = key then
// computes 3 * 4 = 12 and 2 + 12 = 14.
void Calculator::operatorKey(int code)
{
    if (m_error) {
        // Nothing is pending after an error; the operator starts from nothing.
        setDisplay(0);
    }
    // A second operator key in a row changes the pending one in place. After 5 + *, the stacks
    // hold one 5 and Multiply; pushing again would store the 5 twice.
    if (m_newEntry && m_operatorLast && !m_operators.isEmpty()) {
        m_operators.last() = code;
        m_cmdLabel->setText(operatorSign(code));
        setDisplay(displayValue());
        return;
    }
    if (isProduct(code)) {
        while (!m_operators.isEmpty() && isProduct(m_operators.last()) && !m_error)
            applyOperator();
    }
    else {
        // An additive key reduces everything pending, which gives left-to-right order: 9 - 4 +
        // shows 5 before the + is stored.
        while (!m_operators.isEmpty() && !m_error)
            applyOperator();
    }
    // The reduction failed, as in 7 / 0 +. The stacks are already empty and the error text must
    // stay, so the new operator is dropped.
    if (m_error)
        return;
    m_operators.append(code);
    m_cmdLabel->setText(operatorSign(code));
    const double value = displayValue();
    m_operands.append(value);
    // The operand stays visible, but the next digit starts a new number. The flag below is set
    // last, as the mark that no key has followed the operator yet.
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
    // One period per number; setDisplay() allows it again for the next one. On a new entry the
    // text becomes 0. so that it starts with a digit.
    if (m_periodEntered)
        return;
    m_displayLabel->setText(m_newEntry ? QStringLiteral("0.") : m_displayLabel->text() + QLatin1Char('.'));
    m_error = false;
    m_newEntry = false;
    m_periodEntered = true;
    m_operatorLast = false;
    m_cmdLabel->clear();
}

void Calculator::on_negButton_clicked()
{
    // Changing the sign makes the shown number an operand in its own right, so an operator pressed
    // next is pushed and does not replace the pending one. For example, 5 + followed by the sign
    // key and = gives 5 + -5 = 0.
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
    // Reduces from the top of the stacks down. With no second number typed, the shown operand is
    // used twice: 5 + = gives 10.
    while (!m_operators.isEmpty() && !m_error)
        applyOperator();
    if (!m_error)
        m_cmdLabel->clear();
}

void Calculator::on_clearButton_clicked()
{
    m_operands.clear();
    m_operators.clear();
    m_operatorLast = false;
    // Also ends the error state and the period lock. The memory is not affected.
    setDisplay(0);
    m_cmdLabel->clear();
}

void Calculator::on_clearMemButton_clicked()
{
    memory = 0;
    memorySet = false;
    m_memLabel->clear();
}

void Calculator::on_memPlusButton_clicked()
{
    // In the error state this adds 0, since displayValue() cannot read the error text, but the
    // memory still counts as set.
    memory += displayValue();
    memorySet = true;
    m_memLabel->setText(QStringLiteral("m"));
}

void Calculator::on_memMinButton_clicked()
{
    memory -= displayValue();
    memorySet = true;
    m_memLabel->setText(QStringLiteral("m"));
}

void Calculator::on_memButton_clicked()
{
    // A recalled number counts as a typed operand; pending operators stay and will use it.
    m_operatorLast = false;
    setDisplay(memory);
}

void Calculator::on_inputButton_clicked()
{
    if (!m_link)
        return;
    m_operatorLast = false;
    // The fetched value takes the place of a typed number, and a value that is not finite ends in
    // the error state like a failed calculation.
    setDisplay(m_link->value());
}

void Calculator::on_outputButton_clicked()
{
    if (!m_link || m_error)
        return;
    bool ok = false;
    // Parses the text directly because displayValue() would turn an unreadable text into 0, and
    // that 0 would then be written into the command's field.
    const double value = m_displayLabel->text().toDouble(&ok);
    if (ok && std::isfinite(value))
        m_link->setValue(value);
}

} // namespace Kit
