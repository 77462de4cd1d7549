// The module's bar of large buttons where its labels need more room than the page is wide:
// every button keeps its label's width, the bar wraps into rows instead, and what follows the
// stretch keeps to the right end; where everything fits it stays one row.

#include "workshop/core/frame/ModuleActionBarWidget.h"

#include <QtGui/QAction>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {
namespace action_bar_test {

using Workshop::ModuleActionBarWidget;

// A page with the bar on top, as the module frames place it, and a label below.
struct Page {
    explicit Page(const QStringList& labels)
    {
        auto* layout = new QVBoxLayout(&widget);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        bar = new ModuleActionBarWidget(&widget);
        layout->addWidget(bar);
        below = new QLabel(QStringLiteral("page"), &widget);
        layout->addWidget(below, 1);
        for (const QString& label : labels) {
            actions.push_back(std::make_unique<QAction>(label));
            buttons.push_back(bar->addAction(actions.back().get()));
            if (buttons.size() % 3 == 0)
                bar->addSeparator();
        }
        bar->addStretch();
        // After the stretch, as a frame's "Process in:" and its send button.
        sendLabel = new QLabel(QStringLiteral("Weiter in:"), bar);
        auto* row = new QHBoxLayout;
        row->addWidget(sendLabel);
        bar->boxLayout()->addLayout(row);
        actions.push_back(std::make_unique<QAction>(QStringLiteral("Angebot")));
        send = bar->addAction(actions.back().get());
    }

    void showAt(int width)
    {
        widget.resize(width, 600);
        widget.show();
        widget.layout()->activate();
    }

    QWidget widget;
    ModuleActionBarWidget* bar = nullptr;
    QLabel* below = nullptr;
    QLabel* sendLabel = nullptr;
    QToolButton* send = nullptr;
    std::vector<std::unique_ptr<QAction>> actions;
    std::vector<QToolButton*> buttons;
};

QStringList germanLabels()
{
    return { QStringLiteral("Neu"), QStringLiteral("Öffnen"), QStringLiteral("Speichern"), QStringLiteral("Rückgängig"),
        QStringLiteral("Wiederholen"), QStringLiteral("Platte\nhinzufügen"), QStringLiteral("Platte\nersetzen"),
        QStringLiteral("Platte\nentfernen"), QStringLiteral("Status\nbearbeiten"), QStringLiteral("Teil\nhinzufügen"),
        QStringLiteral("Teil\nentfernen"), QStringLiteral("Schnittbereich\nbearbeiten"),
        QStringLiteral("Design\nbearbeiten"), QStringLiteral("Design\nzeigen"), QStringLiteral("3D-Design\nzeigen"),
        QStringLiteral("Sägeplan\nerstellen"), QStringLiteral("Platten\nanzeigen") };
}

void expectWhole(const Page& page, int width)
{
    std::vector<QToolButton*> all = page.buttons;
    all.push_back(page.send);
    for (size_t i = 0; i < all.size(); ++i) {
        const QToolButton* button = all[i];
        const std::string label = button->text().toStdString();
        EXPECT_GE(button->width(), button->sizeHint().width()) << label << " at " << width;
        EXPECT_TRUE(page.bar->rect().contains(button->geometry())) << label << " at " << width;
        for (size_t j = 0; j < i; ++j)
            EXPECT_FALSE(all[j]->geometry().intersects(button->geometry())) << label << " at " << width;
    }
    // The page below starts under the bar's last row.
    EXPECT_GE(page.below->y(), page.bar->geometry().bottom()) << width;
}

TEST(ModuleActionBar, WrapsIntoRowsRatherThanCutALabel)
{
    Page page(germanLabels());
    const int oneRow = page.bar->sizeHint().width();
    const int rowHeight = page.bar->sizeHint().height();
    for (const int width : { 850, 600, 300 }) {
        ASSERT_LT(width, oneRow);
        page.showAt(width);
        expectWhole(page, width);
        EXPECT_GT(page.bar->height(), rowHeight) << width;
        // The send button ends its row at the right, its label just before it.
        EXPECT_EQ(page.send->geometry().right(), page.bar->layout()->contentsRect().right()) << width;
        EXPECT_EQ(page.sendLabel->geometry().top() / 10, page.send->geometry().top() / 10) << width;
        EXPECT_LT(page.sendLabel->geometry().right(), page.send->geometry().left()) << width;
    }
    // No row begins or ends with a separator: each one shown stands between two buttons.
    for (const int width : { 850, 600 }) {
        page.showAt(width);
        int lines = 0;
        for (QFrame* line : page.bar->findChildren<QFrame*>()) {
            if (qobject_cast<QLabel*>(line) != nullptr || line->maximumWidth() > 1)
                continue;
            // A separator the break stands in for is out of sight.
            if (!page.bar->rect().intersects(line->geometry()))
                continue;
            ++lines;
            bool before = false;
            bool after = false;
            std::vector<QWidget*> around(page.buttons.begin(), page.buttons.end());
            around.push_back(page.sendLabel);
            for (const QWidget* item : around) {
                const QRect b = item->geometry();
                const QRect l = line->geometry();
                const bool sameRow = b.top() <= l.bottom() && b.bottom() >= l.top();
                before = before || (sameRow && b.right() < l.left());
                after = after || (sameRow && b.left() > l.right());
            }
            EXPECT_TRUE(before && after) << width << ": " << line->geometry().x() << "," << line->geometry().y();
        }
        EXPECT_GE(lines, 1) << width;
    }
}

TEST(ModuleActionBar, StaysOneRowWhereItFits)
{
    Page page(germanLabels());
    const QSize oneRow = page.bar->sizeHint();
    page.showAt(oneRow.width() + 200);
    expectWhole(page, oneRow.width() + 200);
    EXPECT_EQ(page.bar->height(), oneRow.height());
    for (const QToolButton* button : page.buttons)
        EXPECT_EQ(button->y(), page.buttons.front()->y());
    EXPECT_EQ(page.send->geometry().right(), page.bar->layout()->contentsRect().right());
    // The bar's own row is still what the frames add their layouts to.
    EXPECT_NE(qobject_cast<QHBoxLayout*>(page.bar->layout()), nullptr);
    EXPECT_EQ(page.bar->layout(), page.bar->boxLayout());
}

} // namespace action_bar_test
} // namespace
