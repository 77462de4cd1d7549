#pragma once

// Below the help window: the manual's resource for the user's language, its table of contents
// as a tree model and the full-text search over its pages with two sort orders.

#include <QtCore/QAbstractItemModel>
#include <QtCore/QAbstractTableModel>
#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <vector>

namespace Workshop {

inline constexpr char kHelpRoot[] = ":/help";
inline constexpr int kHelpRowHeight = 19;

// The language whose manual ("help/<language>.rcc" beside the program) is registered under
// ":/help": the program's language, else English; empty when neither exists. The first answer
// holds for the rest of the process.
QString helpLanguage();
// Registers "<language>.rcc" of the folder for the first candidate whose file registers and
// answers that language; empty when none does. A candidate is stored text: one that is not a
// plain file name (a separator, a leading dot) is passed over.
QString registerHelpLanguage(const QString& folder, const QStringList& candidates);
// ":/help/disclaimer.html" as text, decoded as the page declares (UTF-8 when it declares
// nothing, as the manual's pages are written); empty when missing.
QString helpDisclaimerText();

class HelpContentsItemModel : public QAbstractItemModel {
    Q_OBJECT
public:
    struct ContentsItem {
        int parentIndex = -1;
        int row = 0;
        QString name;
        QString page;
    };

    // Deeper nesting than this marks the contents as malformed.
    static constexpr int kMaxDepth = 64;

    // The contents file's bytes; a malformed file gives no items and isValid() false.
    explicit HelpContentsItemModel(QByteArray contents, QObject* parent = nullptr);

    bool isValid() const { return m_valid; }
    const std::vector<ContentsItem>& items() const { return m_items; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& index) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    QModelIndex indexOfPage(const QString& page) const;
    QString pageAt(const QModelIndex& index) const;

private:
    std::vector<ContentsItem> m_items;
    bool m_valid = false;
};

class HelpSearchResultsTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    struct SearchResult {
        QString page;
        QString title;
        QList<int> path;
    };

    // contents may be null; root is the folder searched (":/help" in the program).
    explicit HelpSearchResultsTableModel(const HelpContentsItemModel* contents, QObject* parent = nullptr,
        QString root = QString::fromLatin1(kHelpRoot));

    // False without change for an empty phrase or the last one again (ignoring case).
    bool search(const QString& phrase);
    const QList<SearchResult>& results() const { return m_results; }
    QString sectionText(const SearchResult& result) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    QModelIndex indexOfPage(const QString& page) const;

private:
    const HelpContentsItemModel* m_contents;
    QString m_root;
    QString m_lastPhrase;
    QList<SearchResult> m_results;
};

} // namespace Workshop
