/*
 * Converts a measurement's report items between memory and the "reportItemList" XML element.
 * Writing gives each list a "size" attribute followed by one "elem" child per entry, and reading
 * walks those children in document order. Both directions share small helpers for string lists and
 * sizes, so the element names used in writeXml and readXml must stay in step.
 */
#include "measurement/MsrReportContent.h"

#include "base/xml/XmlHelpers.h"

namespace TqnSD {

namespace {

void writeSize(Tqn::XmlDocument& doc, Tqn::XmlNode* node, size_t size)
{
    Tqn::xmlAddAttribute(doc, node, "size", Tqn::xmlUIntText(size));
}

void writeStringList(Tqn::XmlDocument& doc, Tqn::XmlNode* node, const std::vector<std::string>& list)
{
    writeSize(doc, node, list.size());
    for (const std::string& s : list)
        Tqn::xmlWriteString(doc, Tqn::xmlAppendChild(doc, node, "elem"), s);
}

// "size" is required and must be a number, but only bounds the reservation:
// a file may claim more than it holds, so never reserve beyond the children.
template <class Vec> void prepare(const Tqn::XmlNode* node, Vec& v)
{
    // With size 1000 and three children this reserves 3; with size 1 it reserves 1, and the vector
    // grows as all three are read. The loops after it follow the children, not the claimed size.
    const uint64_t claimed = Tqn::xmlReadListSize(node);
    const size_t present = Tqn::xmlCountElems(node);
    v.clear();
    v.reserve(claimed < present ? static_cast<size_t>(claimed) : present);
}

std::vector<std::string> readStringList(const Tqn::XmlNode* node)
{
    Tqn::xmlCheckVersion(node);
    std::vector<std::string> list;
    prepare(node, list);
    // The 4 is the length of "elem"; children with other names are passed over.
    for (const Tqn::XmlNode* e = node->first_node("elem", 4); e != nullptr; e = e->next_sibling("elem", 4)) {
        std::string s;
        Tqn::xmlReadString(e, s);
        list.push_back(std::move(s));
    }
    return list;
}

} // namespace

void MsrReportContent::writeXml(Tqn::XmlDocument& doc, Tqn::XmlNode* reportItemList) const
{
    // Written as an empty list with size 0; readXml does not look at this element.
    writeSize(doc, Tqn::xmlAppendChild(doc, reportItemList, "picturePages"), 0);

    Tqn::XmlNode* blocks = Tqn::xmlAppendChild(doc, reportItemList, "textBlocks");
    writeSize(doc, blocks, textBlocks.size());
    for (const MsrReportTextBlock& b : textBlocks) {
        Tqn::XmlNode* e = Tqn::xmlAppendChild(doc, blocks, "elem");
        Tqn::xmlWriteString(doc, Tqn::xmlAppendChild(doc, e, "title"), b.title);
        Tqn::xmlWriteString(doc, Tqn::xmlAppendChild(doc, e, "text"), b.text);
    }

    Tqn::XmlNode* tables = Tqn::xmlAppendChild(doc, reportItemList, "textTables");
    writeSize(doc, tables, textTables.size());
    for (const MsrReportTextTable& t : textTables) {
        Tqn::XmlNode* e = Tqn::xmlAppendChild(doc, tables, "elem");
        Tqn::xmlWriteString(doc, Tqn::xmlAppendChild(doc, e, "title"), t.title);
        writeStringList(doc, Tqn::xmlAppendChild(doc, e, "fields"), t.fields);
        writeStringList(doc, Tqn::xmlAppendChild(doc, e, "values"), t.values);
    }
}

MsrReportContent MsrReportContent::readXml(const Tqn::XmlNode* reportItemList)
{
    // Filled locally and returned at the end, so an XmlReadError part way through leaves the
    // caller with no half-read content.
    MsrReportContent content;
    // Both lists are looked up before either is read, and both must be present even when they have
    // no entries.
    const Tqn::XmlNode* blocks = Tqn::xmlChild(reportItemList, "textBlocks");
    const Tqn::XmlNode* tables = Tqn::xmlChild(reportItemList, "textTables");

    prepare(blocks, content.textBlocks);
    for (const Tqn::XmlNode* e = blocks->first_node("elem", 4); e != nullptr; e = e->next_sibling("elem", 4)) {
        Tqn::xmlCheckVersion(e);
        MsrReportTextBlock b;
        Tqn::xmlReadString(Tqn::xmlChild(e, "title"), b.title);
        Tqn::xmlReadString(Tqn::xmlChild(e, "text"), b.text);
        content.textBlocks.push_back(std::move(b));
    }

    prepare(tables, content.textTables);
    for (const Tqn::XmlNode* e = tables->first_node("elem", 4); e != nullptr; e = e->next_sibling("elem", 4)) {
        Tqn::xmlCheckVersion(e);
        MsrReportTextTable t;
        Tqn::xmlReadString(Tqn::xmlChild(e, "title"), t.title);
        // Fields and values are read independently; their lengths are not compared, so code that
        // pairs them must allow for a difference.
        t.fields = readStringList(Tqn::xmlChild(e, "fields"));
        t.values = readStringList(Tqn::xmlChild(e, "values"));
        content.textTables.push_back(std::move(t));
    }
    return content;
}

} // namespace TqnSD
