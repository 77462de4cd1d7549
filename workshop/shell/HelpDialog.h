#pragma once

// The manual viewer: contents and search on a side pane that closes to a narrow vertical tab
// bar, and a browser with Back, Forward and Home. Pane state, splitter sizes and geometry are
// kept in the settings group "Host" / "HelpDialog".

#include <QtCore/QItemSelection>
#include <QtCore/QList>
#include <QtCore/QUrl>
#include <QtWidgets/QDialog>

#include <memory>

class QAction;
class QLabel;
class QLineEdit;
class QPushButton;
class QSplitter;
class QTabBar;
class QTextBrowser;
class QTreeView;
class QWidget;

namespace Workshop {

class HelpContentsItemModel;
class HelpSearchResultsTableModel;

class HelpDialog : public QDialog {
    Q_OBJECT
public:
    // root: the manual's resource folder (":/help"); language: the manual's language, empty
    // when there is none.
    HelpDialog(QWidget* parent, const QString& root, const QString& language);
    ~HelpDialog() override;

    QTextBrowser* browser() const { return m_browser; }
    QLabel* languageWarning() const { return m_languageWarning; }
    QLabel* searchLabel() const { return m_searchLabel; }
    QLineEdit* searchEdit() const { return m_searchEdit; }
    QTreeView* contentsView() const { return m_contentsView; }
    QTreeView* resultsView() const { return m_resultsView; }
    QWidget* sidePane() const { return m_sidePane; }
    QTabBar* verticalTabBar() const { return m_verticalTabs; }
    HelpContentsItemModel* contentsModel() const { return m_contents.get(); }
    HelpSearchResultsTableModel* resultsModel() const { return m_results.get(); }

public slots:
    void show(const QString& page);
    void show();
    void on_searchButton_clicked();
    void on_textBrowser_sourceChanged(const QUrl& url);
    void on_verticalTabBar_currentChanged();
    void on_closePaneButton_clicked();
    void onContentsSelectionChanged(const QItemSelection& selected);
    void onSearchResultsSelectionChanged(const QItemSelection& selected);
    void on_actionHome_triggered();

private:
    void showPage(const QString& name);
    void saveState();

    QString m_root;
    std::unique_ptr<HelpContentsItemModel> m_contents;
    std::unique_ptr<HelpSearchResultsTableModel> m_results;
    QList<int> m_splitterSizes;
    QAction* m_back = nullptr;
    QAction* m_forward = nullptr;
    QAction* m_home = nullptr;
    QTabBar* m_verticalTabs = nullptr;
    QTabBar* m_horizontalTabs = nullptr;
    QSplitter* m_splitter = nullptr;
    QWidget* m_sidePane = nullptr;
    QTreeView* m_contentsView = nullptr;
    QLineEdit* m_searchEdit = nullptr;
    QPushButton* m_searchButton = nullptr;
    QLabel* m_searchLabel = nullptr;
    QTreeView* m_resultsView = nullptr;
    QLabel* m_languageWarning = nullptr;
    QTextBrowser* m_browser = nullptr;
};

// A framed text label over the widget that closes itself after five seconds.
QLabel* showHintLabel(const QString& text, QWidget* widget);

} // namespace Workshop
