#pragma once
// The custom information of the Info screen: free text blocks and text tables that the report
// prints. The page edits one report item list (the frame that shows it keeps the list and
// writes it into the measurement); items are rebuilt whenever the list's vectors change, so no
// widget refers to an element across an insertion or removal. One set of items, with its texts
// and values emptied, can be stored on the device as the default for measurements without any.

#include <QtWidgets/QWidget>

#include <vector>

class QGroupBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace Kit {
class LineEdit;
class TextEditModal;
} // namespace Kit
namespace TqnSD {
struct MsrReportContent;
struct MsrReportTextBlock;
struct MsrReportTextTable;
} // namespace TqnSD

namespace FieldTransfer {

// One editor of a report item; it refers to an element of the page's list.
class AbstractReportItemWidget : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
    // Writes the editor's texts into its item.
    virtual void commit() = 0;
    // The frame's title.
    virtual QString title() const = 0;

signals:
    void modified();
};

// The frame around an item: its title, a delete button and the item below.
class ReportItemWidget : public QWidget {
    Q_OBJECT
public:
    // Takes the item as its child.
    ReportItemWidget(QWidget* parent, AbstractReportItemWidget* item);

    AbstractReportItemWidget* item() const { return m_item; }

    // The form ("ReportItemWidgetClass").
    QVBoxLayout* outerLayout = nullptr;
    QGroupBox* groupBox = nullptr;
    QPushButton* deleteButton = nullptr;
    QVBoxLayout* itemLayout = nullptr;

signals:
    void deleteMe();
    void modified();

protected:
    void changeEvent(QEvent* event) override;

private:
    AbstractReportItemWidget* m_item;
};

// A column of item frames over one list, which it does not own.
class AbstractPageListWidget : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

    const std::vector<ReportItemWidget*>& frames() const { return m_frames; }

    virtual QVBoxLayout* itemLayout() const = 0;
    // Removes the item shown at a display index from the list; whether one was removed.
    virtual bool removeItemAt(int index) = 0;
    // Rebuilds every frame from the list (none: the page is emptied).
    virtual void setPage(TqnSD::MsrReportContent* list) = 0;
    // Removes every frame and forgets the list.
    virtual void clearPage();
    // Every item writes its edits into the list.
    virtual void commitItems();

signals:
    void modified();

public slots:
    void onDeleteItem(QWidget* frame);

protected:
    void addFrame(ReportItemWidget* frame);
    void removeFrames();
    void hideEvent(QHideEvent* event) override;

    TqnSD::MsrReportContent* m_list = nullptr;

private:
    std::vector<ReportItemWidget*> m_frames;
};

class ReportTextBlockWidget : public AbstractReportItemWidget {
    Q_OBJECT
public:
    ReportTextBlockWidget(QWidget* parent, TqnSD::MsrReportTextBlock& block);

    void commit() override;
    QString title() const override;

    // The form ("ReportTextBlockWidgetClass").
    QLabel* headerLabel = nullptr;
    Kit::LineEdit* titleEdit = nullptr;
    Kit::TextEditModal* textEdit = nullptr;

protected:
    void changeEvent(QEvent* event) override;

private:
    TqnSD::MsrReportTextBlock& m_block;
};

class ReportTextTableRowWidget : public QWidget {
    Q_OBJECT
public:
    ReportTextTableRowWidget(QWidget* parent, const QString& field, const QString& value);

    // The form ("ReportTextTableRowWidgetClass").
    Kit::LineEdit* fieldEdit = nullptr;
    QLabel* colonLabel = nullptr;
    Kit::LineEdit* valueEdit = nullptr;
    QPushButton* deleteButton = nullptr;

signals:
    void deleteMe();
    void modified();
};

class ReportTextTableWidget : public AbstractReportItemWidget {
    Q_OBJECT
public:
    ReportTextTableWidget(QWidget* parent, TqnSD::MsrReportTextTable& table);

    void commit() override;
    QString title() const override;
    const std::vector<ReportTextTableRowWidget*>& rows() const { return m_rows; }

    // The form ("ReportTextTableWidgetClass").
    QLabel* headerLabel = nullptr;
    Kit::LineEdit* titleEdit = nullptr;
    QVBoxLayout* itemsLayout = nullptr;
    QPushButton* addButton = nullptr;

public slots:
    void on_addButton_clicked();
    void deleteItem(int row);

protected:
    void changeEvent(QEvent* event) override;

private:
    void buildRows();
    void addRow(const QString& field, const QString& value);

    TqnSD::MsrReportTextTable& m_table;
    std::vector<ReportTextTableRowWidget*> m_rows;
};

// The Custom Info tab: the tables first, then the blocks.
class ReportTextPageWidget : public AbstractPageListWidget {
    Q_OBJECT
public:
    explicit ReportTextPageWidget(QWidget* parent = nullptr);

    QVBoxLayout* itemLayout() const override { return m_itemLayout; }
    bool removeItemAt(int index) override;
    void setPage(TqnSD::MsrReportContent* list) override;
    const TqnSD::MsrReportContent* page() const { return m_list; }

    // The form ("ReportTextPageWidgetClass").
    QScrollArea* scrollArea = nullptr;
    QWidget* scrollContents = nullptr;
    QPushButton* saveAsDefaultButton = nullptr;
    QPushButton* addTextTableButton = nullptr;
    QPushButton* addTextBlockButton = nullptr;

public slots:
    void on_saveAsDefaultButton_clicked();
    void on_addTextTableButton_clicked();
    void on_addTextBlockButton_clicked();

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslateUi();

    QVBoxLayout* m_itemLayout = nullptr;
};

// The list as the default stores it: headers, table titles and field names kept, every text
// and value emptied, the rows kept.
TqnSD::MsrReportContent defaultTemplateOf(const TqnSD::MsrReportContent& list);
// Writes "defaultCustomInfo.ini" beside and renamed; false when it was not written, and the old
// file is then as it was.
bool storeDefaultReportItems(const TqnSD::MsrReportContent& list);

} // namespace FieldTransfer
