#pragma once
// Attribute rows and attribute merge fields of the information block.

#include <cstdint>
#include <utility>
#include <vector>

#include <QtCore/QString>

namespace TqnSD {
class MsrAttrList;
}

namespace Tqn {

class MergeFields;

// The text of an attribute: strings and remarks as stored, numbers locale-free, custom
// values empty.
QString attributeText(const TqnSD::MsrAttrList& list, int32_t index);
// (name, text) of the visible attributes for a content mask; the last remark comes last.
std::vector<std::pair<QString, QString>> attributeRows(const TqnSD::MsrAttrList& list, int32_t mask);
// prefix + name -> text of every named attribute, the first of a name winning.
void addAttributeMergeFields(MergeFields& fields, const TqnSD::MsrAttrList& list, const QString& prefix);

} // namespace Tqn
