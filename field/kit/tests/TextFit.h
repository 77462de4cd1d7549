#pragma once
// The texts of a page that its widgets cut: every label and button shown on the page whose text,
// in the widget's own font, is wider than the room the widget gives it. A label that wraps its
// words must hold them in its height; one that elides on purpose is left to its own test. A scroll
// area or a tab bar that scrolls sideways cuts what lies beyond its right edge.

#include <QtCore/QRegularExpression>
#include <QtGui/QFontMetrics>
#include <QtGui/QTextDocument>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QAbstractScrollArea>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionButton>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QWidget>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace KitTest {

struct CutText {
    std::string widget; // object name, or the class when it has none
    std::string text;
    int needed = 0; // pixels
    int room = 0;
};

inline std::string describe(const std::vector<CutText>& cut)
{
    std::string out;
    for (const CutText& c : cut)
        out += c.widget + " \"" + c.text + "\": " + std::to_string(c.needed) + " px in " + std::to_string(c.room)
            + " px\n";
    return out;
}

namespace text_fit {

// The width of the widest line of a plain text (a button's mnemonic marker takes no room).
inline int widestLine(const QFontMetrics& metrics, const QString& text, bool mnemonic)
{
    QString shown;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (mnemonic && text[i] == QLatin1Char('&') && i + 1 < text.size())
            ++i;
        shown += text[i];
    }
    int widest = 0;
    for (const QString& line : shown.split(QLatin1Char('\n')))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

inline std::string nameOf(const QWidget& w)
{
    return w.objectName().isEmpty() ? std::string(w.metaObject()->className()) : w.objectName().toStdString();
}

} // namespace text_fit

// Every QLabel and QAbstractButton child of page that is shown with it (the page itself
// included) and cuts its text. Labels with a picture and empty texts have nothing to cut.
inline std::vector<CutText> cutTexts(const QWidget& page)
{
    std::vector<CutText> cut;
    std::vector<const QWidget*> widgets { &page };
    for (const QWidget* child : page.findChildren<QWidget*>())
        widgets.push_back(child);
    for (const QWidget* w : widgets) {
        if (w != &page && !w->isVisibleTo(&page))
            continue;
        if (!w->isVisible() && !page.isVisible())
            continue;
        const QRect room = w->contentsRect();
        // What lies beyond a scroll area's right edge is cut for whoever does not scroll sideways.
        if (const auto* bar = qobject_cast<const QTabBar*>(w)) {
            const int last = bar->count() - 1;
            const int needed = last < 0 ? 0 : bar->tabRect(last).right() - bar->tabRect(0).left() + 1;
            if (needed > bar->width())
                cut.push_back({ text_fit::nameOf(*bar) + " (scrolls sideways)", std::string(), needed, bar->width() });
            continue;
        }
        if (const auto* area = qobject_cast<const QAbstractScrollArea*>(w)) {
            const QScrollBar* sideways = area->horizontalScrollBar();
            if (sideways && sideways->maximum() > sideways->minimum())
                cut.push_back({ text_fit::nameOf(*area) + " (scrolls sideways)", std::string(),
                    area->viewport()->width() + sideways->maximum() - sideways->minimum(), area->viewport()->width() });
            continue;
        }
        if (const auto* label = qobject_cast<const QLabel*>(w)) {
            const QString text = label->text();
            if (text.isEmpty() || !label->pixmap().isNull())
                continue;
            const bool rich = label->textFormat() == Qt::RichText
                || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text));
            const int margin = 2 * label->margin() + (label->indent() > 0 ? label->indent() : 0);
            const int width = room.width() - margin;
            if (rich) {
                QTextDocument document;
                document.setDefaultFont(label->font());
                document.setDocumentMargin(0);
                document.setHtml(text);
                if (label->wordWrap()) {
                    document.setTextWidth(width);
                    const int widest = int(std::ceil(document.idealWidth()));
                    const int height = int(std::ceil(document.size().height()));
                    if (widest > width)
                        cut.push_back({ text_fit::nameOf(*label), text.toStdString(), widest, width });
                    else if (height > room.height())
                        cut.push_back(
                            { text_fit::nameOf(*label) + " (height)", text.toStdString(), height, room.height() });
                }
                else {
                    const int needed = int(std::ceil(document.idealWidth()));
                    if (needed > width)
                        cut.push_back({ text_fit::nameOf(*label), text.toStdString(), needed, width });
                }
                continue;
            }
            const QFontMetrics metrics = label->fontMetrics();
            if (label->wordWrap()) {
                // Each word must fit a line, and the wrapped lines the label's height.
                int widestWord = 0;
                for (const QString& word : text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
                    widestWord = std::max(widestWord, metrics.horizontalAdvance(word));
                // The height the label asks for at its width, as its layout would give it.
                const int height = label->heightForWidth(label->width());
                if (widestWord > width)
                    cut.push_back({ text_fit::nameOf(*label), text.toStdString(), widestWord, width });
                else if (height > label->height())
                    cut.push_back(
                        { text_fit::nameOf(*label) + " (height)", text.toStdString(), height, label->height() });
                continue;
            }
            const int needed = text_fit::widestLine(metrics, text, false);
            if (needed > width)
                cut.push_back({ text_fit::nameOf(*label), text.toStdString(), needed, width });
            continue;
        }
        if (const auto* button = qobject_cast<const QAbstractButton*>(w)) {
            const QString text = button->text();
            if (text.isEmpty())
                continue;
            int width = room.width();
            const QStyle* style = button->style();
            if (const auto* push = qobject_cast<const QPushButton*>(button)) {
                // The style draws a push button's label inside its frame.
                QStyleOptionButton option;
                option.initFrom(push);
                option.features = push->isFlat() ? QStyleOptionButton::Flat : QStyleOptionButton::None;
                option.text = push->text();
                option.icon = push->icon();
                option.iconSize = push->iconSize();
                width = style->subElementRect(QStyle::SE_PushButtonContents, &option, push).width();
            }
            if (!button->icon().isNull())
                width -= button->iconSize().width();
            // A check box or radio button writes its text beside its indicator.
            if (qobject_cast<const QCheckBox*>(button))
                width -= style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, button)
                    + style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, button);
            else if (qobject_cast<const QRadioButton*>(button))
                width -= style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, button)
                    + style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, button);
            const int needed = text_fit::widestLine(button->fontMetrics(), text, true);
            if (needed > width)
                cut.push_back({ text_fit::nameOf(*button), text.toStdString(), needed, width });
        }
    }
    return cut;
}

} // namespace KitTest
