#include "workshop/nesting/model/NestingFile.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <exception>
#include <string>

#include "base/xml/XmlArchive.h"
#include "workshop/nesting/model/NestingXml.h"
#include "workshop/nesting/model/XmlFailure.h"

namespace NestingModule {

namespace {

using Tqn::XmlDocument;
using Tqn::XmlNode;

// What an edit can make of a nesting's numbers; every other number comes from records that
// were read or built checked. A non-finite one would be written as text no reader takes.
bool finite(const Tqn::Transformation2D& t)
{
    return std::isfinite(t.m00) && std::isfinite(t.m01) && std::isfinite(t.m02) && std::isfinite(t.m10)
        && std::isfinite(t.m11) && std::isfinite(t.m12);
}

bool writable(const Tqn::Nesting& nesting)
{
    for (const Tqn::Nesting::ItemHolder& item : nesting.items) {
        if (!item->shape || !item->cuttingArea || !item->file)
            return false;
        if (!finite(item->transformation) || !item->designTranslation.isFinite()
            || !std::isfinite(item->designRotationAngle))
            return false;
    }
    return std::all_of(nesting.slabs.begin(), nesting.slabs.end(),
        [](const Tqn::Nesting::SlabHolder& s) { return s->slab && s->translation.isFinite(); });
}

const XmlNode* topElement(const XmlDocument& doc, const char* name)
{
    const XmlNode* node = Tqn::xmlChild(&doc, name);
    Tqn::xmlCheckVersion(node);
    return node;
}

} // namespace

void writeCustomItems(XmlDocument& doc, XmlNode* node, const std::vector<Tqn::CustomItem>& items)
{
    Tqn::xmlWriteList(doc, node, items,
        [](XmlDocument& d, XmlNode* e, const Tqn::CustomItem& item) { Tqn::xmlWriteCustomItem(d, e, item); });
}

std::vector<Tqn::CustomItem> readCustomItems(const XmlNode* node)
{
    Tqn::xmlCheckVersion(node);
    std::vector<Tqn::CustomItem> items;
    Tqn::xmlReadList(node, items, [](const XmlNode* e) { return Tqn::xmlReadCustomItem(e); });
    return items;
}

QByteArray writeNestingFile(const Tqn::Nesting& nesting, const Tqn::SketchList& sawLayouts,
    const std::vector<Tqn::Property>& properties, const std::vector<Tqn::CustomItem>& customItems)
{
    if (!writable(nesting))
        return {};
    try {
        Tqn::XmlArchive archive;
        XmlDocument& doc = archive.document();
        XmlNode* element = Tqn::xmlAppendChild(doc, &doc, "nesting");
        Tqn::writeNestingVersion(doc, element);
        Tqn::writeNesting(doc, element, nesting);
        Tqn::xmlWriteElements(doc, Tqn::xmlAppendChild(doc, &doc, "sawLayouts"), sawLayouts);
        Tqn::xmlWritePropertyList(doc, Tqn::xmlAppendChild(doc, &doc, "properties"), properties);
        writeCustomItems(doc, Tqn::xmlAppendChild(doc, &doc, "customItems"), customItems);
        return archive.toByteArray();
    }
    catch (const std::exception&) {
        return {};
    }
}

bool readNestingFile(const QByteArray& bytes, const Tqn::SlabImageProvider& images, const NestingFileParts& parts)
{
    // Every part is read into values of its own and handed out only when all were read, so
    // a file that fails half way leaves the caller's document as it was.
    Tqn::Nesting nesting;
    std::vector<Tqn::CuttingOperationPtr> operations;
    Tqn::SketchList sawLayouts;
    std::vector<Tqn::Property> properties;
    std::vector<Tqn::CustomItem> customItems;
    try {
        const Tqn::XmlArchive archive(bytes.toStdString());
        const XmlDocument& doc = archive.document();
        if (parts.nesting != nullptr || parts.cuttingOperations != nullptr)
            nesting = Tqn::readNesting(Tqn::xmlChild(&doc, "nesting"), images, &operations);
        if (parts.sawLayouts != nullptr)
            Tqn::xmlReadElements(topElement(doc, "sawLayouts"), sawLayouts);
        if (parts.properties != nullptr)
            properties = Tqn::xmlReadPropertyList(topElement(doc, "properties"));
        if (parts.customItems != nullptr)
            customItems = readCustomItems(topElement(doc, "customItems"));
    }
    catch (const std::exception&) {
        return false;
    }
    if (parts.nesting != nullptr)
        *parts.nesting = std::move(nesting);
    if (parts.cuttingOperations != nullptr)
        *parts.cuttingOperations = std::move(operations);
    if (parts.sawLayouts != nullptr)
        *parts.sawLayouts = std::move(sawLayouts);
    if (parts.properties != nullptr)
        *parts.properties = std::move(properties);
    if (parts.customItems != nullptr)
        *parts.customItems = std::move(customItems);
    return true;
}

} // namespace NestingModule
