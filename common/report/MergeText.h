#pragma once
// Merge fields of report texts: words between percent signs ("%TqnProject%") replaced by
// the report's values. The text is read once from left to right, so an inserted value is
// never read again as a field and an unclosed field ends the expansion without eating the
// rest of the text.

#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtCore/QStringList>

namespace Tqn {

// "&", "<", ">", '"', "'" as entities and a line feed as "<BR>" (a CR LF pair as one), for
// values that go into rich text.
QString escapeHtml(const QString& text);

class MergeFields {
public:
    // The first value given for a key wins, as the earlier source of a field decides.
    void add(const QString& key, const QString& value);
    bool contains(const QString& key) const { return m_values.contains(key); }
    int size() const { return static_cast<int>(m_values.size()); }

    // Fields without a value whose key starts with one of these prefixes are removed
    // together with their percent signs; other unknown fields stay as they are.
    void setRemovablePrefixes(QStringList prefixes) { m_prefixes = std::move(prefixes); }

    // Every known field replaced by its value passed through escapeHtml.
    QString expand(const QString& text) const;

private:
    bool removable(QStringView key) const;

    QHash<QString, QString> m_values;
    QStringList m_prefixes;
};

} // namespace Tqn
