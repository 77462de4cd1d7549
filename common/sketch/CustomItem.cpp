/*
 * Stores a custom item as its named record plus a quantity.
 */
#include "sketch/CustomItem.h"

#include "base/xml/XmlHelpers.h"

#include <algorithm>

namespace Tqn {

void xmlWriteCustomItem(XmlDocument& doc, XmlNode* node, const CustomItem& item)
{
    xmlWriteNamedProperties(doc, node, item);
    xmlWriteInt64(doc, xmlAppendChild(doc, node, "quantity"), item.quantity);
}

CustomItem xmlReadCustomItem(const XmlNode* node)
{
    xmlCheckVersion(node);
    CustomItem item;
    xmlReadNamedProperties(node, item);
    // Read in 64 bits so that the clamp sees the real value: 3000000000 becomes 2147483647 instead
    // of wrapping negative.
    const int64_t quantity = xmlReadInt64(xmlChild(node, "quantity"));
    item.quantity = static_cast<int32_t>(std::clamp<int64_t>(quantity, INT32_MIN, INT32_MAX));
    return item;
}

} // namespace Tqn
