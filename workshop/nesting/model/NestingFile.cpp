#include "workshop/nesting/model/NestingFile.h"

#include <cmath>
#include <exception>

#include <QtCore/QCoreApplication>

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

// What an edit can leave that no file can hold: a piece without its records, or a place
// that is not a number (written as text that no reader takes).
Tqn::Result<void> checkWritable(const Tqn::Nesting& nesting)
{
    for (size_t i = 0; i < nesting.items.size(); ++i) {
        const Tqn::NestingItem& item = *nesting.items[i];
        if (!item.shape || !item.cuttingArea || !item.file)
            return Tqn::Failure(QCoreApplication::translate("Tqn::Nesting", "Piece %1 is incomplete")
                                    .arg(static_cast<qulonglong>(i + 1)));
        if (!finite(item.transformation) || !item.designTranslation.isFinite()
            || !std::isfinite(item.designRotationAngle))
            return Tqn::Failure(
                QCoreApplication::translate("Tqn::Nesting", "Piece %1 is placed by a value that is not a number")
                    .arg(static_cast<qulonglong>(i + 1)));
    }
    for (size_t i = 0; i < nesting.slabs.size(); ++i) {
        const Tqn::NestingSlab& slab = *nesting.slabs[i];
        if (!slab.slab)
            return Tqn::Failure(QCoreApplication::translate("Tqn::Nesting", "Slab %1 is incomplete")
                                    .arg(static_cast<qulonglong>(i + 1)));
        if (!slab.translation.isFinite())
            return Tqn::Failure(
                QCoreApplication::translate("Tqn::Nesting", "Slab %1 is placed by a value that is not a number")
                    .arg(static_cast<qulonglong>(i + 1)));
    }
    return {};
}

// What a read gives before it is handed out.
struct ReadParts {
    Tqn::Nesting nesting;
    std::vector<Tqn::CuttingOperationPtr> operations;
    Tqn::SketchList sawLayouts;
    std::vector<Tqn::Property> properties;
    std::vector<Tqn::CustomItem> customItems;
};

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

Tqn::Result<QByteArray> writeNestingFile(const Tqn::Nesting& nesting, const Tqn::SketchList& sawLayouts,
    const std::vector<Tqn::Property>& properties, const std::vector<Tqn::CustomItem>& customItems)
{
    if (Tqn::Result<void> writable = checkWritable(nesting); !writable)
        return writable.failure();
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
    catch (const std::exception& e) {
        return Tqn::Failure(QString::fromUtf8(e.what()));
    }
}

Tqn::Result<void> readNestingFile(
    const QByteArray& bytes, const Tqn::SlabImageProvider& images, const NestingFileParts& parts)
{
    // Every part is read into values of its own and handed out only when all were read, so
    // a file that fails half way leaves the caller's document as it was.
    Tqn::Result<ReadParts> read = Tqn::readXmlResult([&] {
        ReadParts out;
        const Tqn::XmlArchive archive(bytes.toStdString());
        const XmlDocument& doc = archive.document();
        if (parts.nesting != nullptr || parts.cuttingOperations != nullptr)
            out.nesting = Tqn::readNesting(Tqn::xmlChild(&doc, "nesting"), images, &out.operations);
        if (parts.sawLayouts != nullptr)
            Tqn::xmlReadElements(topElement(doc, "sawLayouts"), out.sawLayouts);
        if (parts.properties != nullptr)
            out.properties = Tqn::xmlReadPropertyList(topElement(doc, "properties"));
        if (parts.customItems != nullptr)
            out.customItems = readCustomItems(topElement(doc, "customItems"));
        return out;
    });
    if (!read)
        return read.failure();
    if (parts.nesting != nullptr)
        *parts.nesting = std::move(read->nesting);
    if (parts.cuttingOperations != nullptr)
        *parts.cuttingOperations = std::move(read->operations);
    if (parts.sawLayouts != nullptr)
        *parts.sawLayouts = std::move(read->sawLayouts);
    if (parts.properties != nullptr)
        *parts.properties = std::move(read->properties);
    if (parts.customItems != nullptr)
        *parts.customItems = std::move(read->customItems);
    return {};
}

} // namespace NestingModule
