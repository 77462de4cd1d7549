/*
 * Fills merge fields in report texts and escapes the inserted values for rich text. MergeFields
 * collects values by key, and its expand makes one pass from left to right; only the values go
 * through escapeHtml, the surrounding text is copied as it is.
 */
#include "report/MergeText.h"

namespace Tqn {

QString escapeHtml(const QString& text)
{
    QString out;
    out.reserve(text.size() + text.size() / 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        switch (c.unicode()) {
        case u'&':
            out += u"&amp;";
            break;
        case u'<':
            out += u"&lt;";
            break;
        case u'>':
            out += u"&gt;";
            break;
        case u'"':
            out += u"&quot;";
            break;
        case u'\'':
            out += u"&apos;";
            break;
        case u'\r':
            // CR LF is one line break; the LF that follows makes it.
            if (i + 1 < text.size() && text[i + 1] == u'\n')
                break;
            out += c;
            break;
        case u'\n':
            out += u"<BR>";
            break;
        default:
            out += c;
        }
    }
    return out;
}

void MergeFields::add(const QString& key, const QString& value)
{
    if (!m_values.contains(key))
        m_values.insert(key, value);
}

bool MergeFields::removable(QStringView key) const
{
    // An empty prefix matches every key, so it would remove every unknown field.
    for (const QString& prefix : m_prefixes)
        if (key.startsWith(prefix))
            return true;
    return false;
}

QString MergeFields::expand(const QString& text) const
{
    QString out;
    out.reserve(text.size());
    qsizetype pos = 0;
    while (pos < text.size()) {
        const qsizetype open = text.indexOf(u'%', pos);
        if (open < 0)
            break;
        out += QStringView(text).mid(pos, open - pos);
        const qsizetype close = text.indexOf(u'%', open + 1);
        if (close < 0) {
            // No closing sign: nothing after it can be a field.
            pos = open;
            break;
        }
        const QString key = text.mid(open + 1, close - open - 1);
        const auto found = m_values.constFind(key);
        if (found != m_values.constEnd()) {
            out += escapeHtml(found.value());
            pos = close + 1;
        }
        else if (removable(key)) {
            pos = close + 1;
        }
        else {
            // A plain percent sign; the closing one may open the next field.
            out += u'%';
            // Only the opening sign is consumed. In "100% of %A%" the key " of " is unknown, so
            // the sign at 3 is copied and the search goes on at 4; it then finds the sign at 8 as
            // the start of field A.
            pos = open + 1;
        }
    }
    // Here pos is at an unclosed sign or past the last one handled, so the remaining text is added
    // unchanged.
    out += QStringView(text).mid(pos);
    return out;
}

} // namespace Tqn
