#include "kit/KeypadDlg.h"

#include "kit/KeyboardForm.h"
#include "kit/Keyboards.h"
#include "kit/LineEdit.h"
#include "kit/RootFrames.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>
#include <QtCore/QSignalMapper>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QFrame>
#include <QtWidgets/QPushButton>

namespace Kit {

namespace {

struct PadKey {
    const char* name;
    const char* text;
    int x;
    int y;
    const char* icon;
};

constexpr PadKey kPadKeys[] = {
    { "sevenButton", "7", 10, 10, nullptr },
    { "eightButton", "8", 70, 10, nullptr },
    { "nineButton", "9", 130, 10, nullptr },
    { "minusButton", "-", 190, 10, nullptr },
    { "fourButton", "4", 10, 70, nullptr },
    { "fiveButton", "5", 70, 70, nullptr },
    { "sixButton", "6", 130, 70, nullptr },
    { "eButton", "E", 190, 70, nullptr },
    { "oneButton", "1", 10, 130, nullptr },
    { "twoButton", "2", 70, 130, nullptr },
    { "threeButton", "3", 130, 130, nullptr },
    { "periodButton", ".", 190, 130, nullptr },
    { "zeroButton", "0", 10, 190, nullptr },
    { "leftButton", "", 70, 190, ":/images/ArrowLeft.png" },
    { "rightButton", "", 130, 190, ":/images/CursorRight.png" },
    { "enterButton", "", 190, 190, ":/images/ArrowEnter.png" },
    { "escButton", "Esc", 10, 250, nullptr },
    { "clrButton", "Clr", 70, 250, nullptr },
    { "backspaceButton", "BS", 130, 250, nullptr },
};

// Position of the first exponent letter, either case.
qsizetype exponentAt(const QString& text)
{
    return text.indexOf(QLatin1Char('e'), 0, Qt::CaseInsensitive);
}

} // namespace

KeypadDlg::KeypadDlg()
    : QDialog(nullptr)
{
    setObjectName(QStringLiteral("KeypadDlgClass"));
    setFixedSize(250, 310);
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    frame->setGeometry(0, 0, 250, 310);
    for (const PadKey& def : kPadKeys) {
        auto* button = new QPushButton(frame);
        button->setObjectName(QString::fromLatin1(def.name));
        button->setFocusPolicy(Qt::NoFocus);
        const bool enter = QLatin1String(def.name) == QLatin1String("enterButton");
        button->setGeometry(def.x, def.y, 50, enter ? 106 : 46);
        if (enter) {
            button->setMinimumSize(50, 46);
            button->setMaximumSize(50, 146);
        }
        if (def.icon) {
            button->setIcon(QIcon(QString::fromLatin1(def.icon)));
            button->setIconSize(enter ? QSize(26, 44) : QSize(32, 32));
        }
    }
    m_mapper = new QSignalMapper(this);
    const char* digits[] = { "zeroButton", "oneButton", "twoButton", "threeButton", "fourButton", "fiveButton",
        "sixButton", "sevenButton", "eightButton", "nineButton" };
    for (int d = 0; d < 10; ++d) {
        QPushButton* button = key(digits[d]);
        connect(button, &QPushButton::clicked, m_mapper, qOverload<>(&QSignalMapper::map));
        m_mapper->setMapping(button, '0' + d);
    }
    const std::pair<const char*, int> others[] = { { "periodButton", 46 }, { "backspaceButton", Qt::Key_Backspace },
        { "leftButton", Qt::Key_Left }, { "rightButton", Qt::Key_Right } };
    for (const auto& [name, code] : others) {
        QPushButton* button = key(name);
        connect(button, &QPushButton::clicked, m_mapper, qOverload<>(&QSignalMapper::map));
        m_mapper->setMapping(button, code);
    }
    connect(m_mapper, &QSignalMapper::mappedInt, this, &KeypadDlg::clicked);
    retranslateUi();
    QMetaObject::connectSlotsByName(this);
}

void KeypadDlg::retranslateUi()
{
    for (const PadKey& def : kPadKeys) {
        if (!*def.text)
            continue;
        const bool fixedText
            = QLatin1String(def.text) == QLatin1String(".") || QLatin1String(def.text) == QLatin1String("E");
        key(def.name)->setText(
            fixedText ? QString::fromLatin1(def.text) : QCoreApplication::translate("KeypadDlgClass", def.text));
    }
}

void KeypadDlg::changeEvent(QEvent* event)
{
    // The one keypad outlives a change of the program's language.
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QDialog::changeEvent(event);
}

QPushButton* KeypadDlg::key(const char* objectName) const
{
    return findChild<QPushButton*>(QString::fromLatin1(objectName));
}

void LineEdit::showKeypad(bool integerOnly, bool exponentAllowed, bool negativeAllowed)
{
    KeypadDlg* pad = KeypadDlg::shared();
    pad->attach(this, integerOnly, exponentAllowed, negativeAllowed);
    pad->show();
    raiseOnceExposed(pad);
    activateWindow();
    setFocus();
    selectAll();
}

void KeypadDlg::attach(LineEdit* edit, bool integerOnly, bool exponentAllowed, bool negativeAllowed)
{
    // Hidden first: hiding detaches from the previous line edit, which must not happen in the
    // middle of the re-parenting below.
    if (isVisible())
        hide();
    for (const QMetaObject::Connection& c : m_editConnections)
        disconnect(c);
    m_editConnections.clear();
    if (m_edit)
        m_edit->removeEventFilter(this);
    m_integerOnly = integerOnly;
    m_exponentAllowed = exponentAllowed;
    m_negativeAllowed = negativeAllowed;
    m_edit = edit;
    setParent(edit, Qt::Tool | Qt::FramelessWindowHint);
    setFocusProxy(edit);
    m_editConnections.push_back(hidePanelWhenEditHidden(this, edit, &m_edit));
    m_editConnections.push_back(connect(this, &KeypadDlg::escapePressed, edit, &LineEdit::escapeEntered));
    // What the point key may do follows the selection, which the field changes on its own too.
    m_editConnections.push_back(connect(edit, &QLineEdit::selectionChanged, this, &KeypadDlg::refreshKeys));
    m_editConnections.push_back(connect(edit, &QLineEdit::cursorPositionChanged, this, &KeypadDlg::refreshKeys));
    edit->installEventFilter(this);
    if (m_exponentAllowed)
        m_integerOnly = false;
    key("eButton")->setVisible(m_exponentAllowed);
    key("periodButton")->setVisible(!m_integerOnly);
    key("minusButton")->setVisible(m_exponentAllowed || m_negativeAllowed);
    place();
    bool ok = false;
    if (m_integerOnly) {
        (void)edit->text().toInt(&ok);
    }
    else {
        QString text = edit->text();
        text.remove(QLatin1Char('+'));
        edit->setText(text);
        (void)text.toDouble(&ok);
    }
    if (!ok)
        edit->clear();
    m_remembered = edit->text();
    updateKeys();
}

void KeypadDlg::place()
{
    const QRect frame = KeyboardForm::shownFrame(*m_edit->window());
    const QSize size = this->size();
    const QPoint corner = m_edit->mapToGlobal(QPoint(0, 0));
    const QRect own = m_edit->frameGeometry();
    const int x = frame.left() + frame.width() - size.width();
    const bool rightHalf = corner.x() - frame.left() + own.width() > frame.width() / 2;
    const bool low = frame.height() - size.height() < (2 * corner.y() - frame.top() + own.height()) / 2;
    const int top = frame.top();
    const int bottom = frame.top() + frame.height() - size.height();
    int y = (rightHalf && low) ? top : bottom;
    int left = x;
    // Over a page of the main window the pad stands beside the button column, so that its
    // buttons (Next, Close) stay within reach while a value is typed; where it would then cover
    // the line edit it goes to the other end of the window.
    const ButtonRootFrame* column = nullptr;
    for (const ButtonRootFrame* candidate : m_edit->window()->findChildren<ButtonRootFrame*>()) {
        if (candidate->isVisible())
            column = candidate;
    }
    if (column != nullptr && !column->isAncestorOf(m_edit)) {
        const QRect buttons(column->mapToGlobal(QPoint(0, 0)), column->size());
        if (QRect(QPoint(left, y), size).intersects(buttons)) {
            left = buttons.left() - frame.left() >= size.width() ? buttons.left() - size.width() : buttons.right() + 1;
            const QRect field(corner, own.size());
            if (QRect(QPoint(left, y), size).intersects(field))
                y = y == top ? bottom : top;
        }
    }
    move(left, y);
}

void KeypadDlg::send(int code, const QString& text)
{
    if (!m_edit)
        return;
    QKeyEvent event(QEvent::KeyPress, code, Qt::NoModifier, text, false, 1);
    m_sending = true;
    QCoreApplication::sendEvent(m_edit, &event);
    m_sending = false;
}

bool KeypadDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_edit.data() || event->type() != QEvent::KeyPress || m_sending || !isVisible())
        return QDialog::eventFilter(watched, event);
    // A physical keyboard is in use: the pad gets out of the way. Escape is the pad's own Esc
    // (the text of the moment it opened comes back); every other key does what it does in the
    // line edit, which keeps the focus for the keys that follow.
    if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        on_escButton_clicked();
        return true;
    }
    QPointer<LineEdit> edit = m_edit;
    m_keepEditFocus = true;
    hide();
    m_keepEditFocus = false;
    if (edit) {
        edit->activateWindow();
        edit->setFocus();
    }
    return false;
}

void KeypadDlg::clicked(int code)
{
    QString text;
    if (code >= '0' && code <= '9')
        text = QChar(code);
    else if (code == 46)
        text = QStringLiteral(".");
    else if (code == Qt::Key_Backspace)
        text = QChar(0x08);
    else if (code == Qt::Key_Left || code == Qt::Key_Right)
        text = QChar(0);
    else
        return;
    send(code, text);
    updateKeys();
}

void KeypadDlg::on_enterButton_clicked()
{
    send(Qt::Key_Enter, QString());
    hide();
}

void KeypadDlg::on_escButton_clicked()
{
    if (m_edit)
        m_edit->setText(m_remembered);
    emit escapePressed();
    hide();
}

void KeypadDlg::on_clrButton_clicked()
{
    if (m_edit)
        m_edit->clear();
    updateKeys();
}

void KeypadDlg::on_eButton_clicked()
{
    if (!m_edit)
        return;
    const QString text = m_edit->text();
    const qsizetype e = exponentAt(text);
    const int c = m_edit->cursorPosition();
    if (e < 0) {
        m_edit->setText(text + QStringLiteral("e00"));
        m_edit->setCursorPosition(int(m_edit->text().size()));
    }
    else if (e >= c) {
        m_edit->setCursorPosition(int(text.size()));
    }
    else {
        m_edit->setCursorPosition(int(e));
    }
    updateKeys();
}

void KeypadDlg::on_minusButton_clicked()
{
    if (!m_edit)
        return;
    QString text = m_edit->text();
    const qsizetype e = exponentAt(text);
    int c = m_edit->cursorPosition();
    if (e < 0 || e >= c) {
        if (text.startsWith(QLatin1Char('-'))) {
            text.remove(0, 1);
            c = std::max(c - 1, 0);
        }
        else {
            text.prepend(QLatin1Char('-'));
            ++c;
        }
    }
    else {
        const qsizetype minus = text.indexOf(QLatin1Char('-'), e);
        if (minus < 0) {
            text.insert(e + 1, QLatin1Char('-'));
            ++c;
        }
        else {
            text.remove(minus, 1);
            c = std::max(c - 1, 0);
        }
    }
    m_edit->setText(text);
    m_edit->setCursorPosition(c);
    updateKeys();
}

void KeypadDlg::updateKeys()
{
    if (!m_edit)
        return;
    refreshKeys();
    m_edit->activateWindow();
    m_edit->setFocus();
}

void KeypadDlg::refreshKeys()
{
    if (!m_edit)
        return;
    const QString text = m_edit->text();
    // Only a lower-case letter counts here: an upper-case one set by the program is treated as
    // an exponent by the E and minus keys but not for enabling keys.
    const qsizetype e = text.indexOf(QLatin1Char('e'));
    const int c = m_edit->cursorPosition();
    // A key typed over a selection replaces it: the point is there to type when the text that
    // stays has none, and it would not land in the exponent.
    QString kept = text;
    int at = c;
    if (m_edit->hasSelectedText()) {
        at = m_edit->selectionStart();
        kept.remove(at, m_edit->selectionLength());
    }
    const qsizetype keptE = kept.indexOf(QLatin1Char('e'));
    key("periodButton")->setEnabled(!(kept.contains(QLatin1Char('.')) || (keptE >= 0 && at > keptE)));
    key("minusButton")->setEnabled(!(m_exponentAllowed && !m_negativeAllowed && (e < 0 || c <= e)));
}

void KeypadDlg::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape)
        emit escapePressed();
    QDialog::keyPressEvent(event);
}

void KeypadDlg::hideEvent(QHideEvent* event)
{
    if (m_edit)
        m_edit->removeEventFilter(this);
    if (m_keepEditFocus && parentWidget() != nullptr) {
        setFocusProxy(nullptr);
        setParent(nullptr);
    }
    else {
        detachPanel(this);
    }
    QDialog::hideEvent(event);
}

LineEdit* KeypadDlg::lineEdit() const
{
    return m_edit;
}

} // namespace Kit
