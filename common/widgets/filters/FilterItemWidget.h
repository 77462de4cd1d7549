#pragma once
// One collapsible filter item: a header with a title button and a clear button, and the
// contents widget below it.

#include <QtWidgets/QFrame>

class QPushButton;

namespace Tqn {

class FilterItemContentsWidget;

class FilterItemWidget : public QFrame {
    Q_OBJECT
public:
    FilterItemWidget(FilterItemContentsWidget* contents, const QString& title, QWidget* parent = nullptr);

    void setExpanded(bool expanded);
    bool isExpanded() const;
    FilterItemContentsWidget* contents() const { return m_contents; }
    QPushButton* titleButton() const { return m_titleButton; }
    QPushButton* clearButton() const { return m_clearButton; }
    QFrame* headerFrame() const { return m_headerFrame; }
    QFrame* itemsFrame() const { return m_itemsFrame; }

signals:
    void selectionChanged();
    void heightChanged();

public slots:
    void updateHeader();
    void on_titleButton_clicked();

private:
    FilterItemContentsWidget* m_contents;
    QFrame* m_headerFrame;
    QPushButton* m_titleButton;
    QPushButton* m_clearButton;
    QFrame* m_itemsFrame;
};

// A colour as the item's style sheets write it: "rgba(r,g,b,a)".
QString styleSheetColor(const QColor& color);

} // namespace Tqn
