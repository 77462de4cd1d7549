#pragma once
// Picking a measurement, drawing or nesting in the explorer and seeing, before anything is
// added, the quote items it would bring. The dialog only previews; the frame adds.

#include <QtCore/QString>
#include <QtWidgets/QDialog>

#include <functional>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QTableWidget;
class QMessageBox;

namespace ExplorerModule {
class BrowseFileWidget;
}

namespace QuoteModule {

class AddSourceFileDialog : public QDialog {
    Q_OBJECT
public:
    // Runs a message box and answers its result; the box's own exec by default.
    using MessageExec = std::function<int(QMessageBox&)>;

    explicit AddSourceFileDialog(QWidget* parent = nullptr);

    void setMessageExec(MessageExec exec);

    ExplorerModule::BrowseFileWidget* browseWidget() const { return m_browse; }
    QTableWidget* tableWidget() const { return m_table; }
    QStackedWidget* stackedWidget() const { return m_stack; }
    QPushButton* okButton() const { return m_ok; }
    // What the page shown for a file without items says.
    QPlainTextEdit* errorText() const { return m_error; }

public slots:
    void on_okButton_clicked();
    void onPathChanged();

private:
    void critical(const QString& text);

    ExplorerModule::BrowseFileWidget* m_browse;
    QStackedWidget* m_stack;
    QTableWidget* m_table;
    QPlainTextEdit* m_error;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    MessageExec m_exec;
    // Why the chosen file gives no items, in the loader's words; empty while it gives some.
    QString m_reason;
};

} // namespace QuoteModule
