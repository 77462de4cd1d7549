/*
 * Builds the key rows of a keyboard, fits the keys to their labels and works out where the
 * keyboard should stand. Object names tie the parts together: buildRows gives them to the buttons,
 * and characterKeys pairs the same names with key codes, so a renamed key must change in both
 * places. buildRows also leaves each button's table width in a property, from which fitKeyLabels
 * starts every time. The placement functions work on rectangles alone and move nothing; the caller
 * applies the result.
 */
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

// letters finds an entry by its letter, and characterKeys derives the key code from that same
// letter.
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

// A spacer in a row: buildRows makes a plain widget of it, not a button.
KeyDef gap(const char* name, int minWidth, int maxWidth)
{
    KeyDef room { name, "", minWidth, maxWidth };
    room.gap = true;
    return room;
}

// Keys in the order of the string. Characters outside a to z, capitals included, are skipped
// without notice: "q1w" gives two keys.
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

// Adds one horizontal line per row to a new frame at the end of outer and returns the frame. A
// width of kOpen becomes QWIDGETSIZE_MAX, Qt's value for no limit.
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
            if (def.gap) {
                auto* room = new QWidget(frame);
                room->setObjectName(QString::fromLatin1(def.name));
                room->setFixedHeight(46);
                room->setMinimumWidth(def.minWidth);
                room->setMaximumWidth(def.maxWidth == kOpen ? QWIDGETSIZE_MAX : def.maxWidth);
                line->addWidget(room);
                continue;
            }
            auto* button = new QPushButton(frame);
            button->setObjectName(QString::fromLatin1(def.name));
            button->setText(QString::fromUtf8(def.text));
            button->setFixedHeight(46);
            button->setMinimumWidth(def.minWidth);
            // Remembered apart from the minimum width, which fitKeyLabels overwrites; without it a
            // key widened for a long label could not become narrow again.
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

// The codes are those under which KeyMap is asked for a text. A name may stand for a key that a
// given keyboard lacks, so the caller must expect to find no button.
std::vector<std::pair<QString, int>> characterKeys(bool full)
{
    std::vector<std::pair<QString, int>> keys;
    // Letter keys carry the code of the capital: 'q' gives 113 - 97 + 65 = 81, which is 'Q'.
    for (const LetterName& entry : kLetterNames)
        keys.emplace_back(QString::fromLatin1(entry.name), entry.letter - 'a' + 'A');
    const char* digits[] = { "zeroButton", "oneButton", "twoButton", "threeButton", "fourButton", "fiveButton",
        "sixButton", "sevenButton", "eightButton", "nineButton" };
    // The names start at zero so that the index is the digit: d = 7 pairs sevenButton with '7'.
    for (int d = 0; d < 10; ++d)
        keys.emplace_back(QString::fromLatin1(digits[d]), '0' + d);
    keys.emplace_back(QStringLiteral("minusButton"), 45);
    const char* extra[] = { "f35Button", "f34Button", "f33Button", "f32Button", "f31Button", "f30Button" };
    // Counts down from Key_F35, so the names must stay in falling order: i = 5 pairs f30Button
    // with Key_F30.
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

// Called again whenever labels change. Buttons without the property set by buildRows are left
// alone.
void fitKeyLabels(QWidget& panel)
{
    // Measured in the fonts the keys are shown in.
    panel.ensurePolished();
    for (QPushButton* key : panel.findChildren<QPushButton*>()) {
        const QVariant least = key->property(kLeastWidth);
        if (!least.isValid())
            continue;
        int needed = least.toInt();
        // The doubled & is drawn as one character, so one is measured.
        const QString text = QString(key->text()).replace(QStringLiteral("&&"), QStringLiteral("&"));
        if (!text.isEmpty()) {
            // The style draws the label inside the key's frame: the frame's share of a key as
            // wide as the label, and the label itself.
            QStyleOptionButton option;
            option.initFrom(key);
            option.text = key->text();
            option.rect = QRect(0, 0, 100, key->height());
            // The style is asked how much of a key 100 wide is left for contents; the rest is
            // frame. If 88 are left, the frame takes 12, and a label 30 wide needs 42, which
            // replaces a table width of 20.
            const int frame = 100 - key->style()->subElementRect(QStyle::SE_PushButtonContents, &option, key).width();
            int label = 0;
            // The widest line counts in a label of several lines.
            for (const QString& line : text.split(QLatin1Char('\n')))
                label = std::max(label, key->fontMetrics().horizontalAdvance(line));
            // An icon adds to the width only beside a text; a key with an icon alone keeps its
            // table width.
            if (!key->icon().isNull())
                label += key->iconSize().width();
            needed = std::max(needed, label + frame);
        }
        if (key->minimumWidth() != needed)
            key->setMinimumWidth(needed);
    }
    if (QLayout* layout = panel.layout()) {
        // Brings the new minimum widths into the layout, so that the size hint read next already
        // includes them. The panel grows where needed and is never shrunk here.
        layout->activate();
        panel.resize(panel.size().expandedTo(panel.minimumSizeHint()));
    }
}

// The part of the window's frame on the usable screen: a frame from x = -100 with a width of 800
// counts as 700 wide on a screen starting at 0. A window wholly off the screen, or without one,
// gives its full frame rather than an empty rectangle.
QRect shownFrame(const QWidget& window)
{
    const QRect frame = window.frameGeometry();
    const QScreen* screen = window.screen();
    const QRect shown = screen ? frame & screen->availableGeometry() : frame;
    return shown.isEmpty() ? frame : shown;
}

// Looks for a place in three steps, each tried if the one before left something covered: beside
// the whole dialog, at the foot or head of the area with the dialog moved up or down, and last
// next to a single control. x is always centred; y and the dialog's shift vary.
KeyboardPlace placeKeyboard(const QRect& area, const QSize& keyboard, const KeyboardClearance& clear)
{
    const int x = area.left() + (area.width() - keyboard.width()) / 2;
    const int footY = area.top() + area.height() - keyboard.height();
    // One pixel around each rectangle, so that touching already counts as covering.
    const QMargins gap(1, 1, 1, 1);
    // What covering costs: an ending button more than all the others, the edit more than all.
    const int otherCost = 1;
    // The weights rank strictly. With 3 others and 2 actions, an action costs 3 + 1 = 4 and the
    // edit 2 * 4 + 4 = 12, more than both actions and all others together (8 + 3 = 11).
    const int actionCost = int(clear.others.size()) * otherCost + 1;
    const int editCost = int(clear.actions.size()) * actionCost + actionCost;
    // Cost of a keyboard at y with the dialog moved by shift. The controls move along with the
    // dialog; 0 means nothing is covered.
    const auto cost = [&](int y, int shift) {
        const QRect at(QPoint(x, y), keyboard);
        const QPoint by(0, shift);
        const auto covers = [&](const QRect& r) { return at.intersects(r.translated(by).marginsAdded(gap)); };
        int sum = covers(clear.edit) ? editCost : 0;
        for (const QRect& r : clear.actions)
            sum += covers(r) ? actionCost : 0;
        for (const QRect& r : clear.others)
            sum += covers(r) ? otherCost : 0;
        return sum;
    };
    // The dialog stays inside the area as it moves; one that does not fit stays where it is.
    int up = 0;
    int down = 0;
    if (!clear.dialog.isEmpty() && area.contains(clear.dialog)) {
        // How far the dialog can move each way. Both stay 0 without a dialog inside the area, and
        // then a shift of 0 is the one tried.
        up = clear.dialog.top() - area.top();
        down = area.bottom() - clear.dialog.bottom();
    }
    // Beside the whole dialog where the area has room for both, the dialog moved the least: all
    // of it shows, its title too.
    if (!clear.dialog.isEmpty() && clear.dialog.height() + keyboard.height() + 2 <= area.height()) {
        // Smallest move first, up before down, foot before head. In an area 768 high from 0, with
        // a keyboard of 309 and a dialog at 200..499, the foot starts at 459: moving the dialog up
        // 42 puts its bottom at 457 and leaves one pixel free, while the head would need 110 down.
        for (int distance = 0; distance <= std::max(up, down); ++distance) {
            for (const int shift : { -distance, distance }) {
                if (shift < -up || shift > down)
                    continue;
                for (const int y : { footY, area.top() }) {
                    const QRect at(QPoint(x, y), keyboard);
                    if (!at.intersects(clear.dialog.translated(0, shift).marginsAdded(gap)) && cost(y, shift) == 0)
                        return KeyboardPlace { at.topLeft(), shift, true };
                }
            }
        }
    }
    // The fallback: at the foot with the dialog unmoved. This stands unless something cheaper is
    // found.
    KeyboardPlace best { QPoint(x, footY), 0, false };
    int bestCost = cost(footY, 0);
    const auto consider = [&](int y, int shift) {
        const int c = cost(y, shift);
        // Strictly less, so on equal cost the earlier candidate wins, which is the one that moves
        // the dialog less.
        if (c < bestCost) {
            bestCost = c;
            best = KeyboardPlace { QPoint(x, y), shift, false };
        }
    };
    // The foot, then the head, with the dialog moved the least.
    for (int distance = 0; distance <= std::max(up, down) && bestCost != 0; ++distance) {
        for (const int shift : { -distance, distance }) {
            if (shift < -up || shift > down)
                continue;
            for (const int y : { footY, area.top() }) {
                if (bestCost != 0)
                    consider(y, shift);
            }
        }
    }
    // Between what it leaves free, where neither end of the area frees everything: just beyond
    // one of them, the dialog where it is.
    if (bestCost != 0) {
        std::vector<QRect> all { clear.edit };
        all.insert(all.end(), clear.actions.begin(), clear.actions.end());
        all.insert(all.end(), clear.others.begin(), clear.others.end());
        for (const QRect& r : all) {
            // Just below or just above a control, with one pixel free. Above a control whose top
            // is 400, a keyboard of 309 goes to 400 - 1 - 309 = 90 and ends at 398.
            for (const int y : { r.bottom() + 2, r.top() - 1 - keyboard.height() }) {
                // Keeps the whole keyboard inside the area. One taller than the area passes for no
                // y and stays at the fallback.
                if (y >= area.top() && y <= footY)
                    consider(y, 0);
            }
        }
    }
    best.clear = bestCost == 0;
    return best;
}

// The buttons on the lowest line of a dialog, in the order given. A button belongs if it shares
// any height with the lowest one: beside a lowest button at 400..429, one at 410..425 is taken and
// one at 360..390 is not.
std::vector<QRect> actionRow(const std::vector<QRect>& pushButtons)
{
    std::vector<QRect> row;
    const auto lowest = std::max_element(
        pushButtons.begin(), pushButtons.end(), [](const QRect& a, const QRect& b) { return a.bottom() < b.bottom(); });
    // No buttons, no row: max_element returns end for an empty list, which must not be
    // dereferenced.
    if (lowest == pushButtons.end())
        return row;
    for (const QRect& r : pushButtons) {
        if (r.top() <= lowest->bottom() && r.bottom() >= lowest->top())
            row.push_back(r);
    }
    return row;
}

} // namespace KeyboardForm

} // namespace Kit
