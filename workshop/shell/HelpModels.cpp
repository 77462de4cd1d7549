#include "workshop/shell/HelpModels.h"

#include "workshop/core/settings/HostSettings.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QResource>
#include <QtCore/QSize>
#include <QtCore/QStringDecoder>
#include <QtCore/QXmlStreamReader>
#include <QtGui/QTextDocumentFragment>

#include <algorithm>
#include <optional>

namespace Workshop {

namespace {

// Visits the children of the element the reader stands on; "item" elements become entries,
// anything else is skipped whole. False when the text is malformed or too deep.
bool readItems(QXmlStreamReader& xml, std::vector<HelpContentsItemModel::ContentsItem>& items, int parent, int depth)
{
    if (depth > HelpContentsItemModel::kMaxDepth)
        return false;
    int row = 0;
    while (xml.readNextStartElement()) {
        if (xml.name() != QLatin1String("item")) {
            xml.skipCurrentElement();
            continue;
        }
        HelpContentsItemModel::ContentsItem item;
        item.parentIndex = parent;
        item.row = row++;
        item.name = xml.attributes().value(QLatin1String("name")).toString();
        item.page = xml.attributes().value(QLatin1String("page")).toString();
        items.push_back(std::move(item));
        if (!readItems(xml, items, static_cast<int>(items.size()) - 1, depth + 1))
            return false;
    }
    return !xml.hasError();
}

int comparePaths(const QList<int>& a, const QList<int>& b)
{
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        if (a[i] != b[i])
            return a[i] < b[i] ? -1 : 1;
    }
    if (a.size() == b.size())
        return 0;
    return a.size() < b.size() ? -1 : 1;
}

} // namespace

QString registerHelpLanguage(const QString& folder, const QStringList& candidates)
{
    const QDir dir(folder);
    for (const QString& candidate : candidates) {
        if (candidate.isEmpty() || candidate.contains(QLatin1Char('/')) || candidate.contains(QLatin1Char('\\'))
            || candidate.startsWith(QLatin1Char('.')))
            continue;
        if (QResource::registerResource(dir.absoluteFilePath(candidate + QStringLiteral(".rcc"))))
            return candidate;
    }
    return QString();
}

QString helpLanguage()
{
    static const QString language
        = registerHelpLanguage(QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("help")),
            { hostLanguage(), QString::fromLatin1(kDefaultLanguage) });
    return language;
}

QString helpDisclaimerText()
{
    helpLanguage();
    QFile file(QStringLiteral(":/help/disclaimer.html"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Read as Latin-1, the UTF-8 of a translated disclaimer would show as mojibake.
    const QByteArray bytes = file.readAll();
    QStringDecoder decoder = QStringDecoder::decoderForHtml(bytes);
    if (!decoder.isValid())
        return QString::fromUtf8(bytes);
    return decoder.decode(bytes);
}

HelpContentsItemModel::HelpContentsItemModel(QByteArray contents, QObject* parent)
    : QAbstractItemModel(parent)
{
    QXmlStreamReader xml(contents);
    bool found = false;
    if (xml.readNextStartElement()) {
        // The document element, or the first "contents" found among the top-level elements.
        if (xml.name() == QLatin1String("contents")) {
            found = true;
        }
        else {
            while (xml.readNextStartElement()) {
                if (xml.name() == QLatin1String("contents")) {
                    found = true;
                    break;
                }
                xml.skipCurrentElement();
            }
        }
    }
    // Only the first "contents" counts, so whatever follows it is never read.
    m_valid = found && readItems(xml, m_items, -1, 0);
    if (!m_valid)
        m_items.clear();
}

int HelpContentsItemModel::rowCount(const QModelIndex& parent) const
{
    if (parent.column() > 0)
        return 0;
    const int p = parent.isValid() ? static_cast<int>(parent.internalId()) : -1;
    int count = 0;
    for (size_t i = static_cast<size_t>(p + 1); i < m_items.size(); ++i) {
        if (m_items[i].parentIndex < p)
            break;
        if (m_items[i].parentIndex == p)
            ++count;
    }
    return count;
}

int HelpContentsItemModel::columnCount(const QModelIndex&) const
{
    return 1;
}

QModelIndex HelpContentsItemModel::index(int row, int column, const QModelIndex& parent) const
{
    if (column != 0 || row < 0)
        return {};
    const int p = parent.isValid() ? static_cast<int>(parent.internalId()) : -1;
    for (size_t i = static_cast<size_t>(p + 1); i < m_items.size(); ++i) {
        if (m_items[i].parentIndex < p)
            break;
        if (m_items[i].parentIndex == p && m_items[i].row == row)
            return createIndex(row, 0, static_cast<quintptr>(i));
    }
    return {};
}

QModelIndex HelpContentsItemModel::parent(const QModelIndex& index) const
{
    if (!index.isValid())
        return {};
    const int p = m_items[index.internalId()].parentIndex;
    if (p < 0)
        return {};
    return createIndex(m_items[static_cast<size_t>(p)].row, 0, static_cast<quintptr>(p));
}

Qt::ItemFlags HelpContentsItemModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled;
    if (!m_items[index.internalId()].page.isEmpty())
        f |= Qt::ItemIsSelectable;
    return f;
}

QVariant HelpContentsItemModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    if (role == Qt::DisplayRole)
        return m_items[index.internalId()].name;
    if (role == Qt::SizeHintRole)
        return QSize(0, kHelpRowHeight);
    return {};
}

QModelIndex HelpContentsItemModel::indexOfPage(const QString& page) const
{
    for (size_t i = 0; i < m_items.size(); ++i) {
        if (m_items[i].page == page)
            return createIndex(m_items[i].row, 0, static_cast<quintptr>(i));
    }
    return {};
}

QString HelpContentsItemModel::pageAt(const QModelIndex& index) const
{
    return index.isValid() ? m_items[index.internalId()].page : QString();
}

HelpSearchResultsTableModel::HelpSearchResultsTableModel(
    const HelpContentsItemModel* contents, QObject* parent, QString root)
    : QAbstractTableModel(parent)
    , m_contents(contents)
    , m_root(std::move(root))
{
}

bool HelpSearchResultsTableModel::search(const QString& phrase)
{
    if (phrase.isEmpty() || phrase.compare(m_lastPhrase, Qt::CaseInsensitive) == 0)
        return false;
    m_lastPhrase = phrase;
    beginResetModel();
    m_results.clear();
    const QDir root(m_root);
    for (const QString& name : root.entryList({ QStringLiteral("*.html") }, QDir::Files, QDir::Name)) {
        QFile file(root.filePath(name));
        const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        const QString text = QTextDocumentFragment::fromHtml(QString::fromLatin1(bytes)).toPlainText();
        if (!text.contains(phrase, Qt::CaseInsensitive))
            continue;
        SearchResult result;
        result.page = name;
        const QModelIndex item = m_contents ? m_contents->indexOfPage(name) : QModelIndex();
        if (item.isValid()) {
            result.title = item.data().toString();
            for (QModelIndex i = item; i.isValid(); i = i.parent())
                result.path.prepend(i.row());
        }
        else {
            result.title = name.section(QLatin1Char('.'), 0, 0);
        }
        m_results.append(std::move(result));
    }
    endResetModel();
    return true;
}

QString HelpSearchResultsTableModel::sectionText(const SearchResult& result) const
{
    if (result.path.isEmpty())
        return {};
    if (result.path.size() == 1) {
        //: Top level of the table of contents
        return tr("Main section");
    }
    QStringList names;
    QModelIndex parent;
    for (qsizetype i = 0; i + 1 < result.path.size() && m_contents; ++i) {
        parent = m_contents->index(result.path[i], 0, parent);
        names << parent.data().toString();
    }
    return names.join(QStringLiteral(" > "));
}

int HelpSearchResultsTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_results.size());
}

int HelpSearchResultsTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 2;
}

QVariant HelpSearchResultsTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_results.size())
        return {};
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole) {
        const SearchResult& r = m_results[index.row()];
        return index.column() == 0 ? r.title : sectionText(r);
    }
    if (role == Qt::SizeHintRole)
        return QSize(0, kHelpRowHeight);
    return {};
}

QVariant HelpSearchResultsTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    if (section == 0)
        return tr("Page");
    if (section == 1)
        return tr("In section");
    return {};
}

void HelpSearchResultsTableModel::sort(int column, Qt::SortOrder order)
{
    if (column == 0) {
        std::sort(m_results.begin(), m_results.end(), [](const SearchResult& a, const SearchResult& b) {
            const int c = a.title.compare(b.title, Qt::CaseInsensitive);
            return c != 0 ? c < 0 : comparePaths(a.path, b.path) < 0;
        });
    }
    else if (column == 1) {
        std::sort(m_results.begin(), m_results.end(), [](const SearchResult& a, const SearchResult& b) {
            if (a.path.isEmpty() != b.path.isEmpty())
                return !a.path.isEmpty();
            const int c = comparePaths(a.path, b.path);
            return c != 0 ? c < 0 : a.page < b.page;
        });
    }
    else {
        return;
    }
    if (order == Qt::DescendingOrder)
        std::reverse(m_results.begin(), m_results.end());
    if (!m_results.isEmpty())
        emit dataChanged(index(0, 0), index(static_cast<int>(m_results.size()) - 1, 1));
}

QModelIndex HelpSearchResultsTableModel::indexOfPage(const QString& page) const
{
    for (qsizetype i = 0; i < m_results.size(); ++i) {
        if (m_results[i].page == page)
            return index(static_cast<int>(i), 0);
    }
    return {};
}

} // namespace Workshop
