/*
 * Turns a measurement's descriptive data into XML text: project, names, dates, remarks, attributes
 * and countertop profiles. msrInfoXmlText() walks the model and calls InfoWriter, which holds the
 * one document that all nodes are appended to, so the order of the calls is the order of the
 * elements. Model strings pass through text16() and then xmlSafeUtf8() before they reach a node.
 * The document is printed once, after the last node is in place.
 */
#include "formats/MsrInfoXml.h"

#include <utility>
#include <vector>

#include <QtCore/QDateTime>

#include "base/files/FileHelpers.h"
#include "base/xml/XmlArchive.h"
#include "base/xml/XmlHelpers.h"
#include "measurement/MsrAttrCustom.h"
#include "measurement/MsrAttrDef.h"
#include "measurement/MsrAttrList.h"
#include "measurement/MsrCtProfile.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrInfo.h"

namespace Tqn {

namespace {

// A null pointer gives an empty string, so the callers still write their element or attribute,
// just without text. Other text must end in a zero unit, as no length is passed.
QString text16(const char16_t* text)
{
    return text ? QString::fromUtf16(text) : QString();
}

// These names go into the "type" attribute of the output, so changing one changes the format for
// its readers. A kind not listed is still written, as "Unknown" and without a value.
const char* kindName(int32_t kind)
{
    switch (kind) {
    case TqnSD::MsrAttrDef::Integer:
        return "Integer";
    case TqnSD::MsrAttrDef::Double:
        return "Double";
    case TqnSD::MsrAttrDef::String:
        return "String";
    case TqnSD::MsrAttrDef::Remark:
        return "Remark";
    case TqnSD::MsrAttrDef::Custom:
        return "Custom";
    default:
        return "Unknown";
    }
}

class InfoWriter {
public:
    explicit InfoWriter(bool europeanDates)
        : m_european(europeanDates)
    {
    }

    XmlDocument& doc() { return m_archive.document(); }

    XmlNode* child(XmlNode* parent, const char* name) { return xmlAppendChild(doc(), parent, name); }
    XmlNode* textChild(XmlNode* parent, const char* name, const QString& text)
    {
        XmlNode* n = child(parent, name);
        xmlWriteString(doc(), n, xmlSafeUtf8(text));
        return n;
    }
    void attribute(XmlNode* node, const char* name, const QString& value)
    {
        xmlAddAttribute(doc(), node, name, xmlSafeUtf8(value));
    }

    // Zero or a negative count stands for no date and gives an empty element without "seconds".
    // Otherwise the text is the formatted date, and "seconds" keeps the exact count, which doesn't
    // depend on the date style or the time zone.
    void date(XmlNode* parent, const char* name, int64_t seconds)
    {
        if (seconds <= 0) {
            child(parent, name);
            return;
        }
        XmlNode* n = textChild(parent, name, formatDateTime(m_european, QDateTime::fromSecsSinceEpoch(seconds)));
        xmlAddAttribute(doc(), n, "seconds", xmlIntText(seconds));
    }

    // Each pending entry holds a source node, the XML node to append it to and its depth, with the
    // root at 1. The entries point into the tree, which must stay unchanged during the walk.
    void custom(XmlNode* parent, const TqnSD::MsrAttrCustom& root)
    {
        // Walked with a list of its own: a tree read from a file may be deep.
        std::vector<std::pair<const TqnSD::MsrAttrCustom*, std::pair<XmlNode*, int>>> pending { { &root,
            { parent, 1 } } };
        while (!pending.empty()) {
            // Copied, not bound by reference: pop_back() destroys the entry that back() refers to.
            const auto [node, where] = pending.back();
            pending.pop_back();
            XmlNode* n = child(where.first, "Node");
            attribute(n, "name", text16(node->name()));
            attribute(n, "value", text16(node->value()));
            for (int32_t i = 0; i < node->attributeCount(); ++i) {
                XmlNode* a = child(n, "Attr");
                attribute(a, "name", text16(node->attribute(i).name()));
                attribute(a, "value", text16(node->attribute(i).value()));
            }
            // A node at the depth limit is written with its attributes, but its children are
            // dropped and it is marked. With a limit of 3, the root's grandchildren are the last
            // ones written. A childless node at that depth gets no mark, as nothing is lost.
            if (node->childCount() > 0 && where.second >= kMaxCustomDepth) {
                xmlAddAttribute(doc(), n, "truncated", "true");
                continue;
            }
            // Pushed last to first because the list is emptied from its end: children A, B, C are
            // pushed as C, B, A, so A is written first, with its whole subtree, and the siblings
            // keep their order.
            for (int32_t i = node->childCount() - 1; i >= 0; --i)
                pending.push_back({ &node->child(i), { n, where.second + 1 } });
        }
    }

    // An attribute without a value is listed too, with set="false" and no content, so a reader can
    // tell it from one set to an empty string. The index i counts definitions and values alike.
    void attributes(XmlNode* parent, const TqnSD::MsrAttrList& list)
    {
        XmlNode* all = child(parent, "Attributes");
        for (int32_t i = 0; i < list.count(); ++i) {
            const TqnSD::MsrAttrDef& def = list.definitions()[i];
            const int32_t kind = def.typeId();
            const bool set = list.isSet(i);
            XmlNode* a = child(all, "Attribute");
            attribute(a, "name", text16(def.name()));
            xmlAddAttribute(doc(), a, "type", kindName(kind));
            xmlAddAttribute(doc(), a, "set", set ? "true" : "false");
            if (!set)
                continue;
            switch (kind) {
            case TqnSD::MsrAttrDef::Integer:
                xmlWriteString(doc(), a, xmlIntText(list.getInt(i)));
                break;
            case TqnSD::MsrAttrDef::Double:
                xmlWriteString(doc(), a, xmlDoubleText(list.getDouble(i)));
                break;
            case TqnSD::MsrAttrDef::String:
            case TqnSD::MsrAttrDef::Remark:
                xmlWriteString(doc(), a, xmlSafeUtf8(text16(list.getString(i))));
                break;
            case TqnSD::MsrAttrDef::Custom:
                // With a null pointer the attribute stays marked as set but gets no Node below it.
                if (const TqnSD::MsrAttrCustom* c = list.getCustom(i))
                    custom(a, *c);
                break;
            default:
                break;
            }
        }
    }

    std::string text() const { return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + m_archive.print(false); }

private:
    XmlArchive m_archive;
    bool m_european;
};

} // namespace

// Makes text fit for XML 1.0, which can't hold most control characters even when escaped. A unit
// that isn't allowed is replaced by U+FFFD, not removed, so the loss stays visible: A, 0x01, B
// becomes A, U+FFFD, B.
std::string xmlSafeUtf8(const QString& text)
{
    QString safe;
    safe.reserve(text.size());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        const char16_t u = c.unicode();
        if (u == 0x0D) {
            // XML readers turn CR LF and a lone CR into LF; we store what they read.
            safe.append(QChar(0x0A));
            // Skips the LF of a CR LF pair; otherwise one line break would come out as two.
            if (i + 1 < n && text.at(i + 1).unicode() == 0x0A)
                ++i;
            continue;
        }
        // Must come before the test of single units, which refuses every surrogate. Both halves
        // are taken at once, so a character beyond U+FFFF survives, while a lone half falls
        // through and is replaced.
        if (c.isHighSurrogate() && i + 1 < n && text.at(i + 1).isLowSurrogate()) {
            safe.append(c);
            safe.append(text.at(++i));
            continue;
        }
        const bool allowed
            = (u >= 0x20 || u == 0x09 || u == 0x0A || u == 0x0D) && !c.isSurrogate() && u != 0xFFFE && u != 0xFFFF;
        safe.append(allowed ? c : QChar(0xFFFD));
    }
    return safe.toStdString();
}

// projectAttributes may be null; the Project element then holds just its name.
std::string msrInfoXmlText(
    const TqnSD::MsrDataModel& model, bool europeanDates, const TqnSD::MsrAttrList* projectAttributes)
{
    InfoWriter w(europeanDates);
    XmlDocument& doc = w.doc();
    XmlNode* root = xmlAppendChild(doc, &doc, "MeasurementInfo");
    xmlAddAttribute(doc, root, "Version", "1.0");

    XmlNode* project = w.child(root, "Project");
    w.textChild(project, "Name", text16(model.project()));
    if (projectAttributes)
        w.attributes(project, *projectAttributes);

    XmlNode* msr = w.child(root, "Measurement");
    w.textChild(msr, "Name", text16(model.name()));
    w.textChild(msr, "MachineSerialNr", text16(model.machineSerialNr()));
    w.textChild(msr, "SoftwareVersion", text16(model.softwareVersion()));
    w.date(msr, "DateCreated", model.dateCreated());
    w.date(msr, "DateModified", model.dateModified());
    const TqnSD::MsrInfo& info = model.info();
    w.textChild(msr, "User", text16(info.user()));
    w.textChild(msr, "Location", text16(info.location()));
    w.textChild(msr, "Remark", text16(info.remark()));
    if (const TqnSD::MsrAttrList* list = model.attrList())
        w.attributes(msr, *list);

    // Without profiles the CountertopProfiles element is left out altogether, unlike the text
    // elements above, which are written even when empty.
    const TqnSD::MsrCtProfileList& profiles = model.getCtProfileList();
    if (profiles.count() > 0) {
        XmlNode* all = w.child(msr, "CountertopProfiles");
        for (int32_t i = 0; i < profiles.count(); ++i) {
            const TqnSD::MsrCtProfile& p = profiles.get(i);
            XmlNode* n = w.child(all, "Profile");
            w.attribute(n, "name", text16(p.typeName()));
            xmlAddAttribute(doc, n, "elements", xmlIntText(p.elementCount()));
            xmlAddAttribute(doc, n, "length", xmlDoubleText(p.length(model)));
        }
    }
    return w.text();
}

} // namespace Tqn
