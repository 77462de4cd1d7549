#include "workshop/core/frame/ModuleActionBarWidget.h"

#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QMenu>
#include <QtWidgets/QSpacerItem>
#include <QtWidgets/QToolButton>

#include <algorithm>
#include <vector>

namespace Workshop {

namespace {

constexpr char kBarStyle[] = "#actionBarWidget { background-color: rgb(214, 219, 233); border-top: 1px solid rgb(182, "
                             "186, 191); border-bottom: 1px solid rgb(139, 144, 151);  } QScrollArea { "
                             "background-color: transparent; border: 0px;  } QWidget#scrollAreaWidgetContents { "
                             "background-color: transparent; border: 0px;  } ";

constexpr char kButtonStyle[]
    = "QAbstractButton { background-color: transparent; border: 1px solid transparent; border-radius: 4px; margin: "
      "0px; color: rgb(129, 59, 81);  } QAbstractButton::disabled { background-color: transparent; border: 1px solid "
      "transparent; border-radius: 4px; margin: 0px; color: rgb(144, 144, 144);  } QAbstractButton::hover, "
      "QAbstractButton::checked { background-color: qlineargradient(x1: 0, y1 : 0.8, x2 : 0, y2 : 1, stop: 0 rgb(253, "
      "236, 169), stop: 1 rgb(253, 253, 235));border: 1px solid rgb(241, 202, 88);  } QAbstractButton::pressed { "
      "background-color: qlineargradient(x1: 0, y1 : 0.8, x2 : 0, y2 : 1, stop: 0 rgb(255, 227, 117), stop: 1 rgb(255, "
      "244, 128));border: 1px solid rgb(194, 138, 38);  } ";

constexpr char kSeparatorStyle[] = "QFrame { background-color: rgb(139, 144, 151);  } ";

constexpr int kOutOfSight = 10000;

// The bar's row. Where its items fit side by side it is a plain row; where they do not (a
// narrow window, the longer labels of another language) it wraps them into further rows
// instead of squeezing each button below its label, so that no label is ever cut. What comes
// after an expanding space keeps to the right end of its row, as in one row.
class ActionBarLayout : public QHBoxLayout {
public:
    explicit ActionBarLayout(QWidget* parent)
        : QHBoxLayout(parent)
    {
    }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return flow(QRect(0, 0, width, 0), false); }
    int minimumHeightForWidth(int width) const override { return heightForWidth(width); }

    // The widest piece that cannot wrap: narrower than that, a label would be cut.
    QSize minimumSize() const override
    {
        int widest = 0;
        for (const Unit& unit : units())
            widest = std::max(widest, unit.width);
        const QMargins m = contentsMargins();
        return { widest + m.left() + m.right(), QHBoxLayout::minimumSize().height() };
    }

    void setGeometry(const QRect& rect) override
    {
        if (fitsInOneRow(rect.width())) {
            QHBoxLayout::setGeometry(rect);
            return;
        }
        QLayout::setGeometry(rect);
        flow(rect, true);
    }

private:
    // What stays on one row: an item, and a layout placed in the row (a label before its
    // button) with the item after it. After a stretch, units keep to the right end.
    struct Unit {
        std::vector<QLayoutItem*> items;
        int width = 0;
        bool separator = false;
        bool right = false;
    };

    static bool isStretch(QLayoutItem* item)
    {
        return item->spacerItem() != nullptr && (item->expandingDirections() & Qt::Horizontal);
    }

    std::vector<Unit> units() const
    {
        std::vector<Unit> result;
        bool right = false;
        bool glue = false;
        for (int i = 0; i < count(); ++i) {
            QLayoutItem* item = itemAt(i);
            // A spacer counts as empty: the stretch is asked first.
            if (isStretch(item)) {
                right = true;
                glue = false;
                continue;
            }
            if (item->isEmpty())
                continue;
            if (!glue || result.empty())
                result.push_back({ {}, 0, false, right });
            Unit& unit = result.back();
            unit.items.push_back(item);
            unit.width += item->sizeHint().width();
            QWidget* widget = item->widget();
            unit.separator = unit.items.size() == 1 && widget != nullptr && widget->maximumWidth() <= 1;
            glue = item->layout() != nullptr;
        }
        return result;
    }

    bool fitsInOneRow(int width) const { return QHBoxLayout::sizeHint().width() <= width; }

    // The rows' height for the width; with place set, each item is put where it goes.
    int flow(const QRect& rect, bool place) const
    {
        const QMargins m = contentsMargins();
        const QRect area = rect.marginsRemoved(m);
        if (!place && fitsInOneRow(rect.width()))
            return QHBoxLayout::sizeHint().height();
        std::vector<std::vector<const Unit*>> rows(1);
        const std::vector<Unit> all = units();
        int used = 0;
        for (size_t u = 0; u < all.size(); ++u) {
            const Unit& unit = all[u];
            if (used > 0 && used + unit.width > area.width()) {
                rows.emplace_back();
                used = 0;
            }
            // A separator neither begins nor ends a row: the break stands in for it.
            if (unit.separator
                && ((used == 0 && rows.size() > 1)
                    || (u + 1 < all.size() && used + unit.width + all[u + 1].width > area.width()))) {
                // Out of sight: a separator keeps its fixed size whatever room it is given, and
                // its item keeps it inside the bar.
                if (place)
                    unit.items.front()->widget()->move(-kOutOfSight, -kOutOfSight);
                continue;
            }
            rows.back().push_back(&unit);
            used += unit.width;
        }
        int y = area.top();
        for (const std::vector<const Unit*>& row : rows) {
            int height = 0;
            int tail = 0;
            for (const Unit* unit : row) {
                for (QLayoutItem* item : unit->items)
                    height = std::max(height, item->sizeHint().height());
                tail += unit->right ? unit->width : 0;
            }
            if (place) {
                int x = area.left();
                bool pushed = false;
                for (const Unit* unit : row) {
                    if (unit->right && !pushed) {
                        x = std::max(x, area.right() + 1 - tail);
                        pushed = true;
                    }
                    for (QLayoutItem* item : unit->items) {
                        const int w = item->sizeHint().width();
                        item->setGeometry(QRect(x, y, w, height));
                        x += w;
                    }
                }
            }
            y += height;
        }
        return y - area.top() + m.top() + m.bottom();
    }
};

} // namespace

ModuleActionBarWidget::ModuleActionBarWidget(QWidget* parent)
    : QWidget(parent)
    , m_layout(new ActionBarLayout(this))
{
    setObjectName(QStringLiteral("actionBarWidget"));
    setAttribute(Qt::WA_StyledBackground);
    m_layout->setContentsMargins(4, 4, 4, 4);
    m_layout->setSpacing(0);
    setStyleSheet(QString::fromLatin1(kBarStyle));
}

QToolButton* ModuleActionBarWidget::addAction(QAction* action)
{
    auto* button = new QToolButton(this);
    button->setDefaultAction(action);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setIconSize(QSize(32, 32));
    button->setMinimumWidth(50);
    button->setStyleSheet(QString::fromLatin1(kButtonStyle));
    m_layout->addWidget(button, 0, Qt::AlignTop);
    return button;
}

QToolButton* ModuleActionBarWidget::addActionWithMenu(QAction* action, std::initializer_list<QAction*> menu)
{
    QToolButton* button = addAction(action);
    auto* popup = new QMenu(button);
    for (QAction* entry : menu)
        popup->addAction(entry);
    button->setMenu(popup);
    button->setPopupMode(QToolButton::MenuButtonPopup);
    // The bar's buttons have a style of their own: the menu's arrow gets a narrow, plain part.
    button->setStyleSheet(button->styleSheet()
        + QStringLiteral("QToolButton { padding-right: 10px; } QToolButton::menu-button { border: none; "
                         "background-color: transparent; width: 10px; } QToolButton::menu-arrow { width: 7px; "
                         "height: 7px; }"));
    return button;
}

void ModuleActionBarWidget::addSeparator()
{
    auto* line = new QFrame(this);
    line->setFixedSize(1, 45);
    line->setStyleSheet(QString::fromLatin1(kSeparatorStyle));
    m_layout->addWidget(line, 0, Qt::AlignVCenter);
}

void ModuleActionBarWidget::addStretch()
{
    m_layout->addItem(new QSpacerItem(1, 1, QSizePolicy::Expanding, QSizePolicy::Preferred));
}

void ModuleActionBarWidget::clear()
{
    while (QLayoutItem* item = m_layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
}

} // namespace Workshop
