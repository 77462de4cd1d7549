#include "kit/KeyboardForm.h"

#include <QtCore/QVariant>
#include <QtGui/QScreen>
#include <QtWidgets/QDialog>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace Kit {

namespace KeyboardForm {

namespace {

struct LetterName {
    char letter;
    const char* name;
    const char* text;
};

// Object names must outlive the key tables, hence literals.
constexpr LetterName kLetterNames[] = {
    { 'q', "qButton", "q" },
    { 'w', "wButton", "w" },
    { 'e', "eButton", "e" },
    { 'r', "rButton", "r" },
    { 't', "tButton", "t" },
    { 'y', "yButton", "y" },
    { 'u', "uButton", "u" },
    { 'i', "iButton", "i" },
    { 'o', "oButton", "o" },
    { 'p', "pButton", "p" },
    { 'a', "aButton", "a" },
    { 's', "sButton", "s" },
    { 'd', "dButton", "d" },
    { 'f', "fButton", "f" },
    { 'g', "gButton", "g" },
    { 'h', "hButton", "h" },
    { 'j', "jButton", "j" },
    { 'k', "kButton", "k" },
    { 'l', "lButton", "l" },
    { 'z', "zButton", "z" },
    { 'x', "xButton", "x" },
    { 'c', "cButton", "c" },
    { 'v', "vButton", "v" },
    { 'b', "bButton", "b" },
    { 'n', "nButton", "n" },
    { 'm', "mButton", "m" },
};

// The width a key's table gives it, below what its label may ask for.
constexpr char kLeastWidth[] = "keyLeastWidth";

} // namespace

KeyDef character(const char* name, const char* text)
{
    return KeyDef { name, text, 20, 100 };
}

std::vector<KeyDef> letters(const char* row)
{
    std::vector<KeyDef> keys;
    for (const char* c = row; *c; ++c) {
        for (const LetterName& entry : kLetterNames) {
            if (entry.letter == *c)
                keys.push_back(character(entry.name, entry.text));
        }
    }
    return keys;
}

QFrame* buildRows(QDialog* dialog, QVBoxLayout* outer, const Rows& rows)
{
    auto* frame = new QFrame(dialog);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    auto* column = new QVBoxLayout(frame);
    column->setSpacing(2);
    column->setContentsMargins(0, 0, 0, 0);
    for (const std::vector<KeyDef>& row : rows) {
        auto* line = new QHBoxLayout;
        line->setSpacing(2);
        line->setContentsMargins(0, 0, 0, 0);
        for (const KeyDef& def : row) {
            auto* button = new QPushButton(frame);
            button->setObjectName(QString::fromLatin1(def.name));
            button->setText(QString::fromUtf8(def.text));
            button->setFixedHeight(46);
            button->setMinimumWidth(def.minWidth);
            button->setProperty(kLeastWidth, def.minWidth);
            button->setMaximumWidth(def.maxWidth == kOpen ? QWIDGETSIZE_MAX : def.maxWidth);
            if (def.noFocus)
                button->setFocusPolicy(Qt::NoFocus);
            if (def.icon) {
                button->setIcon(QIcon(QString::fromLatin1(def.icon)));
                button->setIconSize(QSize(32, 32));
            }
            button->setCheckable(def.checkable);
            button->setEnabled(def.enabled);
            line->addWidget(button);
        }
        column->addLayout(line);
    }
    outer->addWidget(frame);
    return frame;
}

std::vector<std::pair<QString, int>> characterKeys(bool full)
{
    std::vector<std::pair<QString, int>> keys;
    for (const LetterName& entry : kLetterNames)
        keys.emplace_back(QString::fromLatin1(entry.name), entry.letter - 'a' + 'A');
    const char* digits[] = { "zeroButton", "oneButton", "twoButton", "threeButton", "fourButton", "fiveButton",
        "sixButton", "sevenButton", "eightButton", "nineButton" };
    for (int d = 0; d < 10; ++d)
        keys.emplace_back(QString::fromLatin1(digits[d]), '0' + d);
    keys.emplace_back(QStringLiteral("minusButton"), 45);
    const char* extra[] = { "f35Button", "f34Button", "f33Button", "f32Button", "f31Button", "f30Button" };
    for (int i = 0; i < 6; ++i)
        keys.emplace_back(QString::fromLatin1(extra[i]), Qt::Key_F35 - i);
    keys.emplace_back(QStringLiteral("commaButton"), 44);
    keys.emplace_back(QStringLiteral("periodButton"), 46);
    keys.emplace_back(QStringLiteral("slashButton"), 47);
    keys.emplace_back(QStringLiteral("spaceButton"), 32);
    if (full) {
        keys.emplace_back(QStringLiteral("tildeButton"), 0xC3);
        keys.emplace_back(QStringLiteral("isButton"), 61);
        keys.emplace_back(QStringLiteral("leftBraceButton"), 91);
        keys.emplace_back(QStringLiteral("rightBraceButton"), 93);
        keys.emplace_back(QStringLiteral("backSlashButton"), 92);
        keys.emplace_back(QStringLiteral("semiColonButton"), 59);
        keys.emplace_back(QStringLiteral("quoteButton"), 39);
    }
    return keys;
}

void fitKeyLabels(QWidget& panel)
{
    // Measured in the fonts the keys are shown in.
    panel.ensurePolished();
    for (QPushButton* key : panel.findChildren<QPushButton*>()) {
        const QVariant least = key->property(kLeastWidth);
        if (!least.isValid())
            continue;
        int needed = least.toInt();
        const QString text = QString(key->text()).replace(QStringLiteral("&&"), QStringLiteral("&"));
        if (!text.isEmpty()) {
            // The style draws the label inside the key's frame: the frame's share of a key as
            // wide as the label, and the label itself.
            QStyleOptionButton option;
            option.initFrom(key);
            option.text = key->text();
            option.rect = QRect(0, 0, 100, key->height());
            const int frame = 100 - key->style()->subElementRect(QStyle::SE_PushButtonContents, &option, key).width();
            int label = 0;
            for (const QString& line : text.split(QLatin1Char('\n')))
                label = std::max(label, key->fontMetrics().horizontalAdvance(line));
            if (!key->icon().isNull())
                label += key->iconSize().width();
            needed = std::max(needed, label + frame);
        }
        if (key->minimumWidth() != needed)
            key->setMinimumWidth(needed);
    }
    if (QLayout* layout = panel.layout()) {
        layout->activate();
        panel.resize(panel.size().expandedTo(panel.minimumSizeHint()));
    }
}

QRect shownFrame(const QWidget& window)
{
    const QRect frame = window.frameGeometry();
    const QScreen* screen = window.screen();
    const QRect shown = screen ? frame & screen->availableGeometry() : frame;
    return shown.isEmpty() ? frame : shown;
}

} // namespace KeyboardForm

} // namespace Kit
