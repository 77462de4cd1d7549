#include "kit/MsgBox.h"

#include <QtGui/QFontMetrics>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace Kit {

namespace {

// The convenience boxes wrap their text to the touch screen's width.
constexpr int kScreenWidthForText = 800;

MsgBox::ExecHook& execHook()
{
    static MsgBox::ExecHook hook;
    return hook;
}

// The first of the codes before `count` that answers `plain`, or -1.
int indexOfCode(const int* codes, int count, int plain)
{
    for (int i = 0; i < count; ++i) {
        if ((codes[i] & ~MsgBox::FlagMask) == plain)
            return i;
    }
    return -1;
}

} // namespace

namespace Ui {

void MsgBoxClass::setupUi(QDialog* dialog)
{
    dialog->setObjectName(QStringLiteral("MsgBoxClass"));
    dialog->resize(385, 162);
    outerLayout = new QVBoxLayout(dialog);
    outerLayout->setSpacing(2);
    outerLayout->setContentsMargins(2, 2, 2, 2);
    msgGroup = new QGroupBox(dialog);
    msgGroup->setObjectName(QStringLiteral("msgGroup"));
    groupLayout = new QVBoxLayout(msgGroup);
    groupLayout->setSpacing(12);
    widget = new QWidget(msgGroup);
    widget->setObjectName(QStringLiteral("widget"));
    textRow = new QHBoxLayout(widget);
    textRow->setSpacing(6);
    textRow->setContentsMargins(0, 0, 0, 0);
    iconLabel = new QLabel(widget);
    iconLabel->setObjectName(QStringLiteral("iconLabel"));
    iconLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    textLabel = new QLabel(widget);
    textLabel->setObjectName(QStringLiteral("textLabel"));
    textLabel->setPalette(msgGroup->palette());
    textRow->addWidget(iconLabel);
    textRow->addWidget(textLabel, 1);
    groupLayout->addWidget(widget);
    buttonRow = new QHBoxLayout;
    buttonRow->addStretch();
    QPushButton** buttons[4] = { &button0, &button1, &button2, &button3 };
    for (int i = 0; i < 4; ++i) {
        auto* button = new QPushButton(msgGroup);
        button->setObjectName(QStringLiteral("button%1").arg(i));
        button->setMinimumSize(80, 48);
        buttonRow->addWidget(button);
        *buttons[i] = button;
    }
    buttonRow->addStretch();
    groupLayout->addLayout(buttonRow);
    outerLayout->addWidget(msgGroup);
    retranslateUi(dialog);
}

void MsgBoxClass::retranslateUi(QDialog*)
{
    textLabel->setText(QCoreApplication::translate("MsgBoxClass", "Text"));
    button0->setText(QCoreApplication::translate("MsgBoxClass", "bt0"));
    button1->setText(QCoreApplication::translate("MsgBoxClass", "bt1"));
    button2->setText(QCoreApplication::translate("MsgBoxClass", "bt2"));
    button3->setText(QCoreApplication::translate("MsgBoxClass", "bt3"));
}

} // namespace Ui

MsgBox::MsgBox(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    init();
}

MsgBox::MsgBox(const QString& title, const QString& text, int kind, int code0, int code1, int code2, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    init();
    setWindowTitle(title);
    msgGroup->setTitle(title);
    textLabel->setText(text);
    setIcon(kind);
    const int codes[3] = { code0, code1, code2 };
    m_escapeResult = 0;
    QPushButton* defaultButton = nullptr;
    for (int i = 0; i < 3; ++i) {
        buttonCodes[i] = codes[i];
        const int plain = codes[i] & ~FlagMask;
        QPushButton* button = buttonAt(i);
        if ((codes[i] & Escape) != 0)
            m_escapeResult = plain;
        // A code asked for twice (information's own Ok and the caller's) is one button; the
        // flags of the second go to the first, which answers the same code.
        const int earlier = plain == 0 ? -1 : indexOfCode(codes, i, plain);
        if (plain == 0 || earlier >= 0) {
            button->hide();
            if (earlier >= 0 && (codes[i] & Default) != 0)
                defaultButton = buttonAt(earlier);
            continue;
        }
        button->setText(buttonText(codes[i]));
        button->show();
        if ((codes[i] & Default) != 0)
            defaultButton = button;
    }
    buttonCodes[3] = 0;
    button3->hide();
    if (defaultButton) {
        defaultButton->setDefault(true);
        defaultButton->setFocus();
    }
}

void MsgBox::init()
{
    setupUi(this);
    connect(button0, &QPushButton::clicked, this, &MsgBox::on_button0_clicked);
    connect(button1, &QPushButton::clicked, this, &MsgBox::on_button1_clicked);
    connect(button2, &QPushButton::clicked, this, &MsgBox::on_button2_clicked);
    connect(button3, &QPushButton::clicked, this, &MsgBox::on_button3_clicked);
    connect(this, &QDialog::rejected, this, &MsgBox::escaping);
}

QPushButton* MsgBox::buttonAt(int index) const
{
    QPushButton* const buttons[4] = { button0, button1, button2, button3 };
    return buttons[index];
}

void MsgBox::setIcon(int kind)
{
    QStyle::StandardPixmap pixmap = QStyle::SP_MessageBoxInformation;
    switch (kind) {
    case Information:
        pixmap = QStyle::SP_MessageBoxInformation;
        break;
    case Warning:
        pixmap = QStyle::SP_MessageBoxWarning;
        break;
    case Critical:
        pixmap = QStyle::SP_MessageBoxCritical;
        break;
    case Question:
        pixmap = QStyle::SP_MessageBoxQuestion;
        break;
    default:
        iconLabel->setPixmap(QPixmap());
        return;
    }
    const int extent = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    iconLabel->setPixmap(style()->standardIcon(pixmap, nullptr, this).pixmap(extent, extent));
}

QString MsgBox::buttonText(int code)
{
    switch (code & ~FlagMask) {
    case Ok:
        return tr("Ok");
    case Yes:
        return tr("Yes");
    case YesToAll:
        return tr("Yes to all");
    case No:
        return tr("No");
    case NoToAll:
        return tr("No to all");
    case Abort:
        return tr("Abort");
    case Retry:
        return tr("Retry");
    case Ignore:
        return tr("Ignore");
    case Cancel:
        return tr("Cancel");
    default:
        return QString();
    }
}

void MsgBox::setExecHook(ExecHook hook)
{
    execHook() = std::move(hook);
}

int MsgBox::availableTextWidth() const
{
    const QMargins margins = groupLayout->contentsMargins();
    const int width
        = m_maxTextWidth - margins.left() - margins.right() - 8 - textRow->spacing() - iconLabel->sizeHint().width();
    return std::max(width, 200);
}

QString MsgBox::wrapText(const QString& input, const QFontMetrics& metrics, int width)
{
    QString text = input;
    if (metrics.boundingRect(text).width() <= width)
        return text;
    qsizetype pos = 0;
    while (pos <= text.size()) {
        const qsizetype newline = text.indexOf(QLatin1Char('\n'), pos);
        const qsizetype end = newline < 0 ? text.size() : newline;
        const QString line = text.mid(pos, end - pos);
        if (metrics.boundingRect(line).width() <= width) {
            if (newline < 0)
                break;
            pos = newline + 1;
            continue;
        }
        qsizetype i = 0;
        while (i < line.size() && line.at(i) == QLatin1Char(' '))
            ++i;
        for (;;) {
            qsizetype j = line.indexOf(QLatin1Char(' '), i);
            if (j < 0)
                break;
            if (j > 0)
                ++j;
            if (metrics.horizontalAdvance(line.left(j)) > width)
                break;
            i = j;
        }
        if (i > 0) {
            text[pos + i - 1] = QLatin1Char('\n');
            pos += i;
            continue;
        }
        const QString elided = metrics.elidedText(line, Qt::ElideRight, width);
        text = text.left(pos) + elided + text.mid(end);
        if (newline < 0)
            break;
        pos += elided.size() + 1;
    }
    return text;
}

int MsgBox::exec()
{
    if (m_maxTextWidth >= 1)
        textLabel->setText(wrapText(textLabel->text(), textLabel->fontMetrics(), availableTextWidth()));
    if (execHook())
        return execHook()(*this);
    return QDialog::exec();
}

void MsgBox::press(int index)
{
    const int code = buttonCodes[index] & ~FlagMask;
    // Closing a visible box rejects it, which sets the escape result; the pressed button's
    // code is set afterwards and so always wins.
    close();
    setResult(code);
    emit buttonPressed(code);
}

void MsgBox::on_button0_clicked()
{
    press(0);
}

void MsgBox::on_button1_clicked()
{
    press(1);
}

void MsgBox::on_button2_clicked()
{
    press(2);
}

void MsgBox::on_button3_clicked()
{
    press(3);
}

void MsgBox::escaping()
{
    setResult(m_escapeResult);
}

int MsgBox::information(QWidget* parent, const QString& title, const QString& text, int button1)
{
    MsgBox box(title, text, Information, Ok, button1, 0, parent);
    box.m_maxTextWidth = kScreenWidthForText;
    return box.exec();
}

int MsgBox::warning(QWidget* parent, const QString& title, const QString& text, int b0, int b1, int b2)
{
    MsgBox box(title, text, Warning, b0, b1, b2, parent);
    box.m_maxTextWidth = kScreenWidthForText;
    return box.exec();
}

int MsgBox::critical(QWidget* parent, const QString& title, const QString& text, int b0, int b1, int b2)
{
    MsgBox box(title, text, Critical, b0, b1, b2, parent);
    box.m_maxTextWidth = kScreenWidthForText;
    return box.exec();
}

int MsgBox::question(QWidget* parent, const QString& title, const QString& text, int b0, int b1, int b2)
{
    MsgBox box(title, text, Question, b0, b1, b2, parent);
    box.m_maxTextWidth = kScreenWidthForText;
    return box.exec();
}

int MsgBox::runWithTexts(QWidget* parent, const QString& title, const QString& text, int kind, const QString& text0,
    const QString& text1, const QString& text2, int defaultIndex, int escape)
{
    MsgBox box(parent);
    box.setWindowTitle(title);
    box.msgGroup->setTitle(title);
    box.textLabel->setText(text);
    box.setIcon(kind);
    box.m_maxTextWidth = kScreenWidthForText;
    box.m_escapeResult = escape;
    const QString texts[3] = { text0.isEmpty() ? buttonText(Ok) : text0, text1, text2 };
    // A text already on an earlier button is that button: a box never shows one answer twice.
    int shownAs[3] = { 0, 1, 2 };
    for (int i = 0; i < 3; ++i) {
        QPushButton* button = box.buttonAt(i);
        button->setText(texts[i]);
        for (int j = 0; j < i; ++j) {
            if (!box.buttonAt(j)->isHidden() && texts[j] == texts[i]) {
                shownAs[i] = j;
                break;
            }
        }
        button->setVisible(!texts[i].isEmpty() && shownAs[i] == i);
    }
    box.button3->hide();
    if (defaultIndex >= 0 && defaultIndex <= 2) {
        QPushButton* button = box.buttonAt(shownAs[defaultIndex]);
        button->setDefault(true);
        button->setFocus();
    }
    return box.exec();
}

int MsgBox::information(QWidget* parent, const QString& title, const QString& text, const QString& text0,
    const QString& text1, const QString& text2, int escape)
{
    return runWithTexts(parent, title, text, Information, text0, text1, text2, 0, escape);
}

int MsgBox::customButtons(QWidget* parent, const QString& title, const QString& text, const QString& text0,
    const QString& text1, const QString& text2, int escape)
{
    return runWithTexts(parent, title, text, Critical, text0, text1, text2, 0, escape);
}

int MsgBox::warning(QWidget* parent, const QString& title, const QString& text, const QString& text0,
    const QString& text1, const QString& text2, int defaultIndex, int escape)
{
    return runWithTexts(parent, title, text, Warning, text0, text1, text2, defaultIndex, escape);
}

int MsgBox::show(QWidget* parent, const QString& title, const QString& text, const QString& text0, const QString& text1,
    const QString& text2, int defaultIndex, int escape)
{
    return runWithTexts(parent, title, text, Question, text0, text1, text2, defaultIndex, escape);
}

} // namespace Kit
