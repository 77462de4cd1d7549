/*
 * Restyles Fusion for touch use by looking at the class names of a widget and its ancestors.
 * Polishing the application palette derives six member palettes from it, and polishing a widget
 * later hands it one of them, so the palette pass has to come first. At paint time the draw
 * overrides choose between a flat button, a bevelled button, own indicators, combo boxes and group
 * boxes, and pass the rest to the base style. Own painting takes its colours from the option's
 * palette or from StyleColors, and its combo box geometry from the same helper that answers
 * subControlRect.
 */
#include "kit/TracelonStyle.h"

#include <QtCore/QByteArray>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QAbstractSpinBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QStyleFactory>
#include <QtWidgets/QStyleOption>
#include <QtWidgets/QTextEdit>

#include <algorithm>
#include <cstring>

namespace Kit {

namespace {

QColor withAlpha(QColor colour, double opacity)
{
    colour.setAlphaF(float(opacity));
    return colour;
}

// State_On counts as well, so a checkable button that is switched on stays drawn as pressed after
// it is released.
bool isPressed(const QStyleOption* option)
{
    return option->state & (QStyle::State_Sunken | QStyle::State_On);
}

bool isEnabled(const QStyleOption* option)
{
    return option->state & QStyle::State_Enabled;
}

// Writes the role for the active, inactive and disabled groups alike, so the colour does not
// change when the window loses focus or the widget is disabled.
void setAllGroups(QPalette& palette, QPalette::ColorRole role, QRgb colour)
{
    for (const QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive, QPalette::Disabled })
        palette.setBrush(group, role, QBrush(QColor(colour)));
}

} // namespace

void setPanelBackground(QPalette& palette)
{
    setAllGroups(palette, QPalette::Window, StyleColors::kPanelGrey);
}

// Climbs the meta-object chain, so it sees only classes declared with Q_OBJECT; one without it
// reports the name of its nearest base that has it. A null object is of no class.
bool isOfClass(const QObject* object, const char* className)
{
    if (!object)
        return false;
    const std::size_t length = std::strlen(className);
    for (const QMetaObject* meta = object->metaObject(); meta; meta = meta->superClass()) {
        const char* name = meta->className();
        // The last colon ends the namespace part: "Kit::MsgBox" is compared as "MsgBox", and a
        // name without a colon is compared whole.
        const char* tail = std::strrchr(name, ':');
        const char* shortName = tail ? tail + 1 : name;
        if (std::strlen(shortName) == length && std::strcmp(shortName, className) == 0)
            return true;
    }
    return false;
}

bool isOrInside(const QWidget* widget, std::initializer_list<const char*> classNames)
{
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        for (const char* name : classNames) {
            if (isOfClass(w, name))
                return true;
        }
    }
    return false;
}

// Walks outwards from the widget, and the first listed class met decides. A key of a KeyboardDlg
// opened over a PromptDlg meets the keyboard first and gives false, while a button placed directly
// in the PromptDlg gives true. Because MainRootFrame is listed, widgets on the main window's pages
// count too. A null widget gives false.
bool isInTouchDialog(const QWidget* widget)
{
    static const char* const keyboards[] = { "KeypadDlg", "KeyboardDlg", "KeyboardExtDlg" };
    static const char* const dialogs[] = { "MotionDetectionDialog", "MsgBox", "PromptDlg", "IndexDlg", "RemarksDlg",
        "SaveAsDlg", "SaveSelectionDlg", "SaveToHostDialog", "SmartPenConnDlg", "DisclaimerDlg", "PdfSettingsDialog",
        "UpgradeWarningDialog", "NetworkConnectDialog", "UsbMountDlg", "MainRootFrame" };
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        for (const char* name : keyboards) {
            if (isOfClass(w, name))
                return false;
        }
        for (const char* name : dialogs) {
            if (isOfClass(w, name))
                return true;
        }
    }
    return false;
}

bool isInSetDateTimeDlg(const QWidget* widget)
{
    return isOrInside(widget, { "SetDateTimeDlg" });
}

// The proxy takes ownership of the Fusion style created here; the QProxyStyle:: calls below end up
// in it.
TracelonStyle::TracelonStyle()
    : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
{
    setObjectName(QStringLiteral("TracelonStyle"));
}

TracelonStyle::~TracelonStyle() = default;

// The base style finishes the palette first, since the member palettes are copies of the result
// with a few roles replaced. The caller's palette gets no colours from this style: they reach
// widgets only through polish(QWidget*).
void TracelonStyle::polish(QPalette& palette)
{
    QProxyStyle::polish(palette);
    m_darkPalette = palette;
    setAllGroups(m_darkPalette, QPalette::Window, StyleColors::kDarkGrey);
    setAllGroups(m_darkPalette, QPalette::Button, StyleColors::kDarkGrey);

    m_lightPalette = palette;
    setAllGroups(m_lightPalette, QPalette::Window, StyleColors::kLightGrey);
    setAllGroups(m_lightPalette, QPalette::Button, StyleColors::kLightGrey);

    m_barPalette = palette;
    setAllGroups(m_barPalette, QPalette::Window, StyleColors::kDarkGrey);
    setAllGroups(m_barPalette, QPalette::Button, StyleColors::kButtonGrey);
    // The text colour is set group by group because disabled text must differ; setAllGroups would
    // make it the same white.
    m_barPalette.setBrush(QPalette::Active, QPalette::ButtonText, QColor(StyleColors::kWhite));
    m_barPalette.setBrush(QPalette::Inactive, QPalette::ButtonText, QColor(StyleColors::kWhite));
    m_barPalette.setBrush(QPalette::Disabled, QPalette::ButtonText, QColor(StyleColors::kDisabledText));

    // Starts from the finished bar palette and changes the active group only. drawBarButton reads
    // the button colour from the active group even for disabled buttons, so the top bar's buttons
    // are light grey throughout, with black text when enabled and the bar's grey text when
    // disabled.
    m_topBarPalette = m_barPalette;
    m_topBarPalette.setBrush(QPalette::Active, QPalette::Button, QColor(StyleColors::kLightGrey));
    m_topBarPalette.setBrush(QPalette::Active, QPalette::ButtonText, QColor(StyleColors::kBlack));

    m_fillerPalette = palette;
    setAllGroups(m_fillerPalette, QPalette::Window, StyleColors::kButtonGrey);

    // Only the selection colours differ from the application palette; the input fields keep its
    // background and text.
    m_inputPalette = palette;
    setAllGroups(m_inputPalette, QPalette::Highlight, StyleColors::kAccent);
    setAllGroups(m_inputPalette, QPalette::HighlightedText, StyleColors::kBlack);
}

// The first matching branch wins, so the order matters for a widget that fits several: a class
// named MsgBox is dark whatever it derives from. Own classes are told by name, because the kit
// cannot include headers of the libraries above it, and Qt's by qobject_cast. A widget that gets a
// palette here does not go through the base style's polish.
void TracelonStyle::polish(QWidget* widget)
{
    if (!widget)
        return;
    const QPalette* palette = nullptr;
    if (isOfClass(widget, "MsgBox"))
        palette = &m_darkPalette;
    else if (qobject_cast<QGroupBox*>(widget))
        palette = &m_lightPalette;
    else if (isOfClass(widget, "MainRootFrame"))
        palette = &m_darkPalette;
    else if (isOfClass(widget, "ButtonRootFrame") || isOfClass(widget, "PopupMenu"))
        palette = &m_barPalette;
    else if (isOfClass(widget, "ButtonFiller"))
        palette = &m_fillerPalette;
    else if (isOfClass(widget, "TopRootFrame"))
        palette = &m_topBarPalette;
    else if (qobject_cast<QAbstractItemView*>(widget) || qobject_cast<QLineEdit*>(widget)
        || qobject_cast<QTextEdit*>(widget) || qobject_cast<QComboBox*>(widget))
        palette = &m_inputPalette;
    else if (isOfClass(widget, "PromptPanel"))
        palette = &m_lightPalette;
    else if (isOfClass(widget, "PrintPreviewFrame") || isOfClass(widget, "ToolbarButton"))
        palette = &m_barPalette;
    if (palette)
        widget->setPalette(*palette);
    else
        QProxyStyle::polish(widget);
}

void TracelonStyle::drawPrimitive(
    PrimitiveElement element, const QStyleOption* option, QPainter* painter, const QWidget* widget) const
{
    if (element == PE_IndicatorCheckBox)
        drawCheckBoxIndicator(option, painter);
    else if (element == PE_IndicatorRadioButton)
        drawRadioIndicator(option, painter);
    else
        QProxyStyle::drawPrimitive(element, option, painter, widget);
}

// Replaces the whole push button, background and label together, so each helper must paint
// everything the button shows. The order settles overlaps: bars are asked before touch dialogs
// because MainRootFrame counts as a touch dialog, and a bar inside it must keep its flat buttons.
// ToolbarButton is tested on the widget alone, the other bar classes on its ancestors too.
void TracelonStyle::drawControl(
    ControlElement element, const QStyleOption* option, QPainter* painter, const QWidget* widget) const
{
    if (element != CE_PushButton) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    if (isInSetDateTimeDlg(widget))
        drawDialogButton(option, painter);
    else if (isOrInside(widget, { "ButtonRootFrame", "PopupMenu", "PrintPreviewFrame", "TopRootFrame", "TotalsPanel" })
        || isOfClass(widget, "ToolbarButton"))
        drawBarButton(option, painter);
    else if (isInTouchDialog(widget))
        drawDialogButton(option, painter);
    else
        QProxyStyle::drawControl(element, option, painter, widget);
}

void TracelonStyle::drawComplexControl(
    ComplexControl control, const QStyleOptionComplex* option, QPainter* painter, const QWidget* widget) const
{
    // KeyboardExtDlg is named separately because isInTouchDialog answers false inside a keyboard,
    // yet its group boxes take the same look.
    if (control == CC_ComboBox)
        drawComboBox(option, painter, widget);
    else if (control == CC_GroupBox
        && (isInTouchDialog(widget) || isOrInside(widget, { "KeyboardExtDlg" }) || isInSetDateTimeDlg(widget)))
        drawGroupBox(option, painter);
    else
        QProxyStyle::drawComplexControl(control, option, painter, widget);
}

// Layout and mouse handling get the rectangles that drawComboBox paints with, so the edit field
// sits where its frame is drawn. An option of another type, and the other combo box parts, go to
// the base style.
QRect TracelonStyle::subControlRect(
    ComplexControl control, const QStyleOptionComplex* option, SubControl subControl, const QWidget* widget) const
{
    if (control == CC_ComboBox && qstyleoption_cast<const QStyleOptionComboBox*>(option)
        && (subControl == SC_ComboBoxArrow || subControl == SC_ComboBoxEditField))
        return comboBoxSubControlRect(option, subControl);
    return QProxyStyle::subControlRect(control, option, subControl, widget);
}

int TracelonStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    // The shortest slider equals the bar's thickness, so the handle never shrinks below a square
    // of 30 by 30 that a finger can hit.
    if (metric == PM_ScrollBarExtent || metric == PM_ScrollBarSliderMin)
        return kScrollBarExtent;
    return QProxyStyle::pixelMetric(metric, option, widget);
}

QSize TracelonStyle::sizeFromContents(
    ContentsType type, const QStyleOption* option, const QSize& contentsSize, const QWidget* widget) const
{
    // Adds to the bare contents without asking the base style: contents of 80 by 20 give a button
    // of 96 by 36. Buttons inside the keyboards are not in a touch dialog by this test and keep
    // the base size.
    if (type == CT_PushButton && isInTouchDialog(widget))
        return contentsSize + QSize(kDialogButtonGrowth, kDialogButtonGrowth);
    return QProxyStyle::sizeFromContents(type, option, contentsSize, widget);
}

// Paints over the painter's whole window rather than option->rect, so it relies on the painter
// being opened on the button itself, with its origin at the top left corner.
void TracelonStyle::drawBarButton(const QStyleOption* option, QPainter* painter) const
{
    const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
    if (!button)
        return;
    painter->save();
    const QRect window = painter->window();
    const bool enabled = isEnabled(option);
    painter->fillRect(window,
        isPressed(option) ? QColor(StyleColors::kAccent) : option->palette.color(QPalette::Active, QPalette::Button));
    const bool hasIcon = !button->icon.isNull();
    const bool hasText = !button->text.isEmpty();
    if (hasIcon) {
        const QPixmap pixmap
            = button->icon.pixmap(button->iconSize, enabled ? QIcon::Normal : QIcon::Disabled, QIcon::On);
        const int iconWidth = button->iconSize.width();
        // An icon alone is centred; beside text it moves to the right edge. In a button 120 wide
        // with an icon of 32, x is 44 without text and 80 with it.
        const int x = hasText ? window.width() - iconWidth - 8 : (window.width() - iconWidth) / 2;
        const int y = (window.height() - button->iconSize.height()) / 2;
        painter->drawPixmap(QRect(QPoint(x, y), button->iconSize), pixmap);
    }
    if (hasText) {
        painter->setPen(option->palette.color(enabled ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
        QRect textRect = window.adjusted(2, 2, -2, -2);
        int alignment = Qt::AlignCenter;
        if (hasIcon) {
            // Keeps the text clear of the icon: in that same button it runs from 8 to 77, before
            // the icon at 80. Longer text is cut by the clip below, which restore() lifts again.
            textRect.adjust(6, 0, -(button->iconSize.width() + 8), 0);
            alignment = Qt::AlignLeft | Qt::AlignVCenter;
        }
        painter->setClipRect(textRect);
        painter->drawText(textRect, alignment | Qt::TextShowMnemonic, button->text);
    }
    painter->restore();
}

// Paints a groove around a raised face, again over the painter's whole window. Unlike the bar
// button it shows either the icon or the text: a button that has an icon never draws its text.
void TracelonStyle::drawDialogButton(const QStyleOption* option, QPainter* painter) const
{
    const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
    if (!button)
        return;
    painter->save();
    QFont font = painter->font();
    font.setWeight(QFont::Normal);
    painter->setFont(font);
    const QPalette& palette = option->palette;
    const QRect window = painter->window();
    painter->fillRect(window, palette.color(QPalette::Active, QPalette::Button));

    // The order of the two pens matters: the top-left lines come last and so own the two corners
    // that both pairs share.
    const auto bevel = [painter](const QRect& r, const QColor& bottomRight, const QColor& topLeft) {
        painter->setPen(bottomRight);
        painter->drawLine(r.topRight(), r.bottomRight());
        painter->drawLine(r.bottomLeft(), r.bottomRight());
        painter->setPen(topLeft);
        painter->drawLine(r.topLeft(), r.bottomLeft());
        painter->drawLine(r.topLeft(), r.topRight());
    };
    const QRect outer = window.adjusted(1, 1, -1, -1);
    // Light at the bottom right and dark at the top left make the outer ring look sunken. The
    // inner ring swaps the two and looks raised; leaving it out while pressed makes the face sink.
    // In a window of 100 by 48 the outer ring spans 1 to 98 across and the inner one 3 to 96.
    bevel(outer, palette.color(QPalette::Active, QPalette::Light), palette.color(QPalette::Active, QPalette::Dark));
    const QRect inner = outer.adjusted(2, 2, -2, -2);
    if (!isPressed(option))
        bevel(inner, palette.color(QPalette::Active, QPalette::Dark), palette.color(QPalette::Active, QPalette::Light));

    const bool enabled = isEnabled(option);
    if (!button->icon.isNull()) {
        const QSize size = button->iconSize;
        const QPixmap pixmap = button->icon.pixmap(size.height(), enabled ? QIcon::Normal : QIcon::Disabled, QIcon::On);
        // The lower bound of 0 keeps an icon wider or higher than the face from starting outside
        // the button.
        const int x = std::max(0, (inner.width() - size.width()) / 2) + 2;
        const int y = std::max(0, (inner.height() - size.height()) / 2) + 2;
        painter->drawPixmap(x, y, pixmap);
    }
    else {
        painter->setPen(palette.color(enabled ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
        const QRect textRect = inner.adjusted(2, 2, -2, -2);
        painter->setClipRect(textRect);
        painter->drawText(textRect, Qt::AlignCenter | Qt::TextShowMnemonic, button->text);
    }
    painter->restore();
}

// Draws the box by hand: the sides stop one pixel short and the corners are fainter points, which
// makes them look rounded. The outline is drawn before antialiasing is switched on, so it stays
// sharp; only the cross is smoothed.
void TracelonStyle::drawCheckBoxIndicator(const QStyleOption* option, QPainter* painter) const
{
    painter->save();
    const QRect r = option->rect;
    const QColor shadow = option->palette.color(QPalette::Shadow);
    painter->setPen(withAlpha(shadow, 0.8));
    painter->drawLine(r.left() + 1, r.top(), r.right() - 1, r.top());
    painter->drawLine(r.left() + 1, r.bottom(), r.right() - 1, r.bottom());
    painter->drawLine(r.left(), r.top() + 1, r.left(), r.bottom() - 1);
    painter->drawLine(r.right(), r.top() + 1, r.right(), r.bottom() - 1);
    painter->setPen(withAlpha(shadow, 0.5));
    painter->drawPoint(r.topLeft());
    painter->drawPoint(r.topRight());
    painter->drawPoint(r.bottomLeft());
    painter->drawPoint(r.bottomRight());
    const bool enabled = isEnabled(option);
    if (enabled && (option->state & State_MouseOver)) {
        painter->setPen(withAlpha(QColor(StyleColors::kAccent), 0.8));
        // drawRect covers one pixel more than the rectangle's width, hence -2: in a box from 0 to
        // 15 the hover frame runs from 1 to 14, just inside the outline.
        painter->drawRect(r.adjusted(1, 1, -2, -2));
    }
    // A partly checked box shows the same cross as a checked one. Pressing shows it at once, but
    // only while enabled; a disabled box still shows its checked state. In a box from 0 to 15 the
    // strokes run between 4 and 12.
    if ((option->state & (State_On | State_NoChange)) || (enabled && (option->state & State_Sunken))) {
        painter->setRenderHint(QPainter::Antialiasing, true);
        painter->setPen(QPen(QColor(StyleColors::kAccent), 3, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        painter->drawLine(QPoint(r.left() + 4, r.top() + 4), QPoint(r.right() - 3, r.bottom() - 3));
        painter->drawLine(QPoint(r.right() - 3, r.top() + 4), QPoint(r.left() + 4, r.bottom() - 3));
    }
    painter->restore();
}

// Nested circles, each painted over the one before: for a box of 16 the outline is 14 across, the
// hover disc 12 and the dot 10. As with the check box, pressing an enabled button shows the dot
// before it is switched on.
void TracelonStyle::drawRadioIndicator(const QStyleOption* option, QPainter* painter) const
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    const QRectF r(option->rect);
    painter->setPen(QColor(StyleColors::kBlack));
    painter->setBrush(Qt::NoBrush);
    painter->drawEllipse(r.adjusted(1, 1, -1, -1));
    const bool enabled = isEnabled(option);
    if (enabled && (option->state & State_MouseOver)) {
        painter->setPen(withAlpha(QColor(StyleColors::kAccent), 0.6));
        painter->setBrush(withAlpha(QColor(StyleColors::kAccent), 0.2));
        painter->drawEllipse(r.adjusted(2, 2, -2, -2));
    }
    if ((option->state & State_On) || (enabled && (option->state & State_Sunken))) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(QColor(StyleColors::kAccent));
        painter->drawEllipse(r.adjusted(3, 3, -3, -3));
    }
    painter->restore();
}

void TracelonStyle::drawComboBox(const QStyleOptionComplex* option, QPainter* painter, const QWidget* widget) const
{
    const auto* combo = qstyleoption_cast<const QStyleOptionComboBox*>(option);
    if (!combo)
        return;
    painter->save();
    const QPen pen = painter->pen();
    QStyleOptionButton panel;
    // Copies only the common part, such as state, rectangle and palette; the button's own fields
    // keep their defaults, so the base style draws a plain panel without text or icon.
    static_cast<QStyleOption&>(panel) = *combo;
    QProxyStyle::drawPrimitive(PE_PanelButtonCommand, &panel, painter, widget);

    const QRect r = combo->rect;
    const int h = r.height();
    const bool pressed = combo->state & State_Sunken;
    const bool leftToRight = combo->direction != Qt::RightToLeft;
    // While pressed the contents shift one pixel sideways, to the left in a right-to-left layout,
    // which matches the mirrored shift of comboBoxSubControlRect.
    const int d = pressed ? (leftToRight ? 1 : -1) : 0;
    // Falls on the inner edge of the edit field: for a box of 120 by 30 at the origin it is x 89,
    // or 30 from right to left.
    const int separatorX = leftToRight ? r.right() - h + d : r.left() + h + d;
    painter->drawLine(separatorX, r.top() + 1, separatorX, r.bottom() - 1);

    const int s = 2 * h / 3;
    const int middle = leftToRight ? r.right() - h / 2 : r.left() + h / 2;
    painter->setPen(QPen(combo->palette.brush(QPalette::ButtonText), 0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    int y = (r.top() + r.bottom()) / 2 - s / 4 - 1 + (pressed ? 1 : 0);
    int x0 = middle - s / 2 + d;
    int x1 = x0 + s - 1;
    // Fills the arrow row by row, each one pixel shorter at both ends. With h 32, s is 21, so the
    // rows shrink from 21 to 3 and the line after the loop adds the one-pixel tip.
    while (x1 - x0 + 1 > 1) {
        painter->drawLine(x0, y, x1, y);
        ++x0;
        --x1;
        ++y;
    }
    painter->drawLine(x0, y, x1, y);

    const QRect edit = comboBoxSubControlRect(option, SC_ComboBoxEditField);
    // The focus frame shows only after keyboard navigation and only for a fixed list; an editable
    // box shows focus in its line edit.
    if ((combo->state & State_HasFocus) && (combo->state & State_KeyboardFocusChange) && !combo->editable) {
        QStyleOptionFocusRect focus;
        static_cast<QStyleOption&>(focus) = *combo;
        focus.rect = edit.adjusted(2, 2, -2, -2);
        QProxyStyle::drawPrimitive(PE_FrameFocusRect, &focus, painter, widget);
    }
    // Both casts fail for a null widget, so findChild is reached only with a real one.
    if (combo->editable && (qobject_cast<const QComboBox*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget))) {
        QStyleOptionFrame frame;
        if (const auto* line = widget->findChild<QLineEdit*>())
            frame.initFrom(line);
        else
            static_cast<QStyleOption&>(frame) = *combo;
        // Has to follow initFrom, which sets the rectangle to that of the line edit itself.
        frame.rect = edit;
        frame.lineWidth = QProxyStyle::pixelMetric(PM_DefaultFrameWidth, combo, widget);
        frame.midLineWidth = 0;
        frame.state |= State_Sunken;
        QProxyStyle::drawPrimitive(PE_PanelLineEdit, &frame, painter, widget);
    }
    painter->setPen(pen);
    painter->restore();
}

// Fills the whole painter window, leaving a border of 2 pixels, and adds a title strip only if
// there is a title.
void TracelonStyle::drawGroupBox(const QStyleOptionComplex* option, QPainter* painter) const
{
    const auto* group = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
    if (!group)
        return;
    painter->save();
    const QRect window = painter->window();
    painter->fillRect(window, QColor(StyleColors::kFrameGrey));
    const QRect inside = window.adjusted(2, 2, -2, -2);
    painter->fillRect(inside, QColor(StyleColors::kLightGrey));
    if (!group->text.isEmpty()) {
        const int f = group->fontMetrics.height();
        // Both corners are inclusive: with a font height of 20 the strip runs from y 2 to 25, and
        // the title inside it from 3 to 24.
        const QRect strip(QPoint(inside.left(), inside.top()), QPoint(inside.right(), inside.top() + f + 3));
        painter->fillRect(strip, QColor(StyleColors::kFrameGrey));
        QFont font = painter->font();
        font.setWeight(QFont::Bold);
        painter->setFont(font);
        painter->setPen(QColor(StyleColors::kWhite));
        const QRect titleRect = strip.adjusted(1, 1, -1, -1);
        painter->setClipRect(titleRect);
        painter->drawText(titleRect, int(group->textAlignment) | Qt::AlignVCenter, group->text);
    }
    painter->restore();
}

// Works out the left-to-right place first and lets visualRect mirror it. For a box of 120 by 30
// the edit field spans 0 to 89, and 30 to 119 from right to left. The pressed shift is applied
// before mirroring, so sideways it turns round with the layout.
QRect TracelonStyle::comboBoxSubControlRect(const QStyleOptionComplex* option, SubControl subControl) const
{
    const QRect r = option->rect;
    const int h = r.bottom() - r.top() + 1;
    QRect result;
    if (subControl == SC_ComboBoxArrow)
        result = QRect(QPoint(r.right() - h, r.top()), QPoint(r.right() - h + (r.right() - r.left()), r.bottom()));
    else
        result = QRect(QPoint(r.left(), r.top()), QPoint(r.right() - h, r.bottom()));
    if (option->state & State_Sunken)
        result.translate(1, 1);
    return visualRect(option->direction, r, result);
}

} // namespace Kit
