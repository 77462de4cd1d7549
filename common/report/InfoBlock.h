#pragma once
// Attribute rows and attribute merge fields of the information block.

#include <cstdint>
#include <utility>
#include <vector>

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QVariant>
#include <QtGui/QTextDocument>

class QUrl;

namespace TqnSD {
class MsrAttrList;
}

namespace Tqn {

class MergeFields;

// The bytes of an image that report HTML names: a resource compiled into the program
// (":/..." or "qrc:/...") or a data URL; nothing for anything else (local files, network),
// which a report page must never reach.
QByteArray loadReportResource(const QUrl& name);

// The rich-text document of report HTML: its resources come from loadReportResource only.
class ReportHtmlDocument : public QTextDocument {
public:
    using QTextDocument::QTextDocument;

protected:
    QVariant loadResource(int type, const QUrl& name) override;
};

// The text of an attribute: strings and remarks as stored, numbers locale-free, custom
// values empty.
QString attributeText(const TqnSD::MsrAttrList& list, int32_t index);
// (name, text) of the visible attributes for a content mask; the last remark comes last.
std::vector<std::pair<QString, QString>> attributeRows(const TqnSD::MsrAttrList& list, int32_t mask);
// prefix + name -> text of every named attribute, the first of a name winning.
void addAttributeMergeFields(MergeFields& fields, const TqnSD::MsrAttrList& list, const QString& prefix);

} // namespace Tqn
