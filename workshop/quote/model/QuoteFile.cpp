#include "workshop/quote/model/QuoteFile.h"

#include "base/xml/XmlArchive.h"
#include "base/xml/XmlHelpers.h"
#include "sketch/LibraryItemId.h"
#include "sketch/Profile.h"
#include "workshop/core/company/CompanyInfo.h"
#include "workshop/nesting/model/XmlFailure.h"
#include "workshop/quote/model/QuoteData.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <optional>
#include <string_view>

namespace QuoteModule {

namespace {

using Tqn::XmlDocument;
using Tqn::XmlNode;

constexpr char kOptional[] = "optional";

// Every element of the file passes the shared version check; quote files never carry one.
const XmlNode* child(const XmlNode* node, const char* name)
{
    const XmlNode* found = Tqn::xmlChild(node, name);
    Tqn::xmlCheckVersion(found);
    return found;
}

int32_t readInt32(const XmlNode* node)
{
    const int64_t value = Tqn::xmlReadInt64(node);
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// The double pattern of the readers: [+-]?[0-9]*\.?[0-9]+([eE][+-]?[0-9]+)?
bool looksLikeNumber(std::string_view text)
{
    size_t i = 0;
    const auto digits = [&] {
        const size_t start = i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9')
            ++i;
        return i - start;
    };
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    size_t mantissa = digits();
    if (i < text.size() && text[i] == '.') {
        ++i;
        mantissa = digits();
    }
    if (mantissa == 0)
        return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            ++i;
        if (digits() == 0)
            return false;
    }
    return i == text.size();
}

// A value that is not finite is written as absent, so that every file written reads back.
void writeOptionalDouble(XmlDocument& doc, XmlNode* parent, const char* name, const std::optional<double>& value)
{
    XmlNode* node = Tqn::xmlAppendChild(doc, parent, name);
    if (value && std::isfinite(*value))
        Tqn::xmlWriteDouble(doc, Tqn::xmlAppendChild(doc, node, kOptional), *value);
}

// The element's number when it is finite. A number beyond the doubles ("1e999") is written
// like one but does not scan: it is absent as well, where other text fails the read.
std::optional<double> readFiniteDouble(const XmlNode* node)
{
    Tqn::xmlCheckVersion(node);
    try {
        return finiteOrAbsent(Tqn::readXmlDouble(node));
    }
    catch (const Tqn::XmlReadError&) {
        if (looksLikeNumber(Tqn::xmlValue(node)))
            return std::nullopt;
        throw;
    }
}

// A number of a share: a value that is not finite is written as 0, so that it reads back.
void writeFiniteDouble(XmlDocument& doc, XmlNode* parent, const char* name, double value)
{
    Tqn::xmlWriteDouble(doc, Tqn::xmlAppendChild(doc, parent, name), std::isfinite(value) ? value : 0.0);
}

// Present exactly when the child "optional" exists; a number that is not finite counts as
// absent, so that it never reaches a total.
std::optional<double> readOptionalDouble(const XmlNode* parent, const char* name)
{
    const XmlNode* node = child(parent, name);
    const XmlNode* value = Tqn::xmlFindChild(node, kOptional);
    if (value == nullptr)
        return std::nullopt;
    return readFiniteDouble(value);
}

// The file's lists: a child "size" with the count, then one "elem" per item. (Files written
// before carry the count as the attribute of the system's other lists; they read as well.)
template <class Container, class WriteItem>
void writeSequence(XmlDocument& doc, XmlNode* node, const Container& items, WriteItem writeItem)
{
    Tqn::xmlWriteUInt64(doc, Tqn::xmlAppendChild(doc, node, "size"), static_cast<uint64_t>(items.size()));
    for (const auto& item : items)
        writeItem(doc, Tqn::xmlAppendChild(doc, node, "elem"), item);
}

// The list's "size" only reserves room, and never more than the elem children present; it
// is the child "size" or, in older files, the attribute.
template <class Vec, class ReadItem> void readSequence(const XmlNode* node, Vec& out, ReadItem readItem)
{
    out.clear();
    uint64_t size = 0;
    if (const Tqn::XmlAttribute* attribute = Tqn::xmlFindAttribute(node, "size"))
        size = Tqn::xmlReadUInt64(attribute);
    else
        size = Tqn::xmlReadUInt64(Tqn::xmlChild(node, "size"));
    out.reserve(static_cast<size_t>(std::min<uint64_t>(size, Tqn::xmlCountElems(node))));
    for (const XmlNode* c = node->first_node(); c != nullptr; c = c->next_sibling()) {
        if (Tqn::xmlHasName(c, "elem"))
            out.push_back(readItem(c));
    }
}

void writeProperties(XmlDocument& doc, XmlNode* node, const std::vector<Tqn::Property>& properties)
{
    writeSequence(doc, node, properties,
        [](XmlDocument& d, XmlNode* e, const Tqn::Property& p) { Tqn::xmlWriteProperty(d, e, p); });
}

std::vector<Tqn::Property> readProperties(const XmlNode* node)
{
    std::vector<Tqn::Property> properties;
    readSequence(node, properties, [](const XmlNode* e) { return Tqn::xmlReadProperty(e); });
    return properties;
}

// The customer's contact record in the file's own list form (the company record's file keeps
// the form of the system's other lists).
void writeCustomer(XmlDocument& doc, XmlNode* node, const Workshop::CompanyInfo& customer)
{
    writeProperties(doc, Tqn::xmlAppendChild(doc, node, "properties"), customer.properties);
    Tqn::xmlWriteString(doc, Tqn::xmlAppendChild(doc, node, "logoFileName"), customer.logoFileName);
}

Workshop::CompanyInfo readCustomer(const XmlNode* node)
{
    Workshop::CompanyInfo customer;
    customer.properties = readProperties(child(node, "properties"));
    customer.logoFileName = Tqn::xmlReadChildString(node, "logoFileName");
    return customer;
}

void writeQuote(XmlDocument& doc, XmlNode* node, const QuoteData& quote)
{
    writeSequence(doc, Tqn::xmlAppendChild(doc, node, "items"), quote.items,
        [](XmlDocument& d, XmlNode* e, const QuoteItemHolder& item) { xmlWriteQuoteItem(d, e, *item); });
    Tqn::xmlWriteInt(doc, Tqn::xmlAppendChild(doc, node, "currency"), quote.currency);
    Tqn::xmlWriteDouble(doc, Tqn::xmlAppendChild(doc, node, "exchangeRate"),
        std::isfinite(quote.exchangeRate) ? quote.exchangeRate : 1.0);
    // What the quote left out of the files it was made from. Written only when there is
    // something to say, so that every other quote is written as before; readers that do not
    // know it pass over it, since they find the elements by name.
    if (!quote.notes.isEmpty())
        writeSequence(doc, Tqn::xmlAppendChild(doc, node, "notes"), quote.notes,
            [](XmlDocument& d, XmlNode* e, const QString& note) { Tqn::xmlWriteString(d, e, note.toStdString()); });
    // The tax the quote is made with, last: readers that do not know it pass over it, and a
    // quote written without one takes the setting when it is read.
    if (quote.taxRate && std::isfinite(*quote.taxRate))
        Tqn::xmlWriteDouble(doc, Tqn::xmlAppendChild(doc, node, "taxRate"), *quote.taxRate);
}

QuoteData readQuote(const XmlNode* node)
{
    QuoteData quote;
    readSequence(child(node, "items"), quote.items, [](const XmlNode* e) {
        Tqn::xmlCheckVersion(e);
        return QuoteItemHolder(xmlReadQuoteItem(e));
    });
    quote.currency = readInt32(child(node, "currency"));
    // A rate that is no number would make every amount of the quote one.
    quote.exchangeRate = readFiniteDouble(child(node, "exchangeRate")).value_or(1.0);
    // A quote written before notes were kept has none.
    if (const XmlNode* notes = Tqn::xmlFindChild(node, "notes")) {
        Tqn::xmlCheckVersion(notes);
        std::vector<QString> read;
        readSequence(notes, read, [](const XmlNode* e) {
            std::string text;
            Tqn::xmlReadString(e, text);
            return QString::fromStdString(text);
        });
        for (QString& note : read)
            quote.notes << std::move(note);
    }
    // A tax that is no finite number is none: the quote takes the setting, as an older one does.
    if (const XmlNode* tax = Tqn::xmlFindChild(node, "taxRate"))
        quote.taxRate = readFiniteDouble(tax);
    return quote;
}

struct ReadParts {
    QuoteData quote;
    Workshop::CompanyInfo customer;
    std::vector<Tqn::Property> properties;
};

QString cannotOpen(const QString& path)
{
    return QCoreApplication::translate("QuoteModule::QuoteFrame", "Cannot open file '%1'.")
        .arg(QDir::toNativeSeparators(path));
}

} // namespace

void xmlWriteQuoteItem(XmlDocument& doc, XmlNode* node, const QuoteItem& item)
{
    Tqn::xmlWriteLibraryRef(doc, Tqn::xmlAppendChild(doc, node, "id"), item.id);
    Tqn::xmlWriteInt(doc, Tqn::xmlAppendChild(doc, node, "source"), item.source);
    Tqn::xmlWriteString(doc, Tqn::xmlAppendChild(doc, node, "name"), item.name);
    Tqn::xmlWriteString(doc, Tqn::xmlAppendChild(doc, node, "typeName"), item.typeName);
    writeSequence(doc, Tqn::xmlAppendChild(doc, node, "sourceFiles"), item.sourceFiles,
        [](XmlDocument& d, XmlNode* e, const std::string& path) { Tqn::xmlWriteString(d, e, path); });
    XmlNode* pricing = Tqn::xmlAppendChild(doc, node, "pricing");
    writeOptionalDouble(doc, pricing, "unitPrice", item.pricing.unitPrice);
    writeOptionalDouble(doc, pricing, "lengthPrice", item.pricing.lengthPrice);
    writeOptionalDouble(doc, pricing, "areaPrice", item.pricing.areaPrice);
    Tqn::xmlWriteBool(doc, Tqn::xmlAppendChild(doc, node, "isTaxExempt"), item.isTaxExempt);
    Tqn::xmlWriteInt(
        doc, Tqn::xmlAppendChild(doc, Tqn::xmlAppendChild(doc, node, "quantity"), kOptional), item.quantity);
    writeOptionalDouble(doc, node, "area", item.area);
    writeOptionalDouble(doc, node, "length", item.length);
    XmlNode* areaData = Tqn::xmlAppendChild(doc, node, "areaData");
    if (item.areaData) {
        XmlNode* value = Tqn::xmlAppendChild(doc, areaData, kOptional);
        Tqn::xmlWriteInt(doc, Tqn::xmlAppendChild(doc, value, "type"), item.areaData->type);
        writeOptionalDouble(doc, value, "slabArea", item.areaData->slabArea);
        writeOptionalDouble(doc, value, "shapeArea", item.areaData->shapeArea);
        writeOptionalDouble(doc, value, "shapeBBoxArea", item.areaData->shapeBBoxArea);
        writeOptionalDouble(doc, value, "customLength", item.areaData->customLength);
        writeOptionalDouble(doc, value, "customWidth", item.areaData->customWidth);
    }
    // What each file taken in added, after everything else and only when there is any, so
    // that an item without shares is written as before and older readers pass them over.
    if (!item.shares.empty())
        writeSequence(doc, Tqn::xmlAppendChild(doc, node, "shares"), item.shares,
            [](XmlDocument& d, XmlNode* e, const QuoteItem::SourceShare& share) {
                Tqn::xmlWriteString(d, Tqn::xmlAppendChild(d, e, "path"), share.path);
                Tqn::xmlWriteInt(d, Tqn::xmlAppendChild(d, e, "quantity"), share.quantity);
                writeFiniteDouble(d, e, "length", share.length);
                writeFiniteDouble(d, e, "shapeArea", share.shapeArea);
                writeFiniteDouble(d, e, "shapeBBoxArea", share.shapeBBoxArea);
            });
}

QuoteItem xmlReadQuoteItem(const XmlNode* node)
{
    // The source first: the item starts from that kind's defaults, which every value read
    // then replaces.
    QuoteItem item(static_cast<QuoteItem::Source>(readInt32(child(node, "source"))));
    const XmlNode* id = child(node, "id");
    item.id = Tqn::xmlReadLibraryRef(id);
    item.name = Tqn::xmlReadChildString(node, "name");
    item.typeName = Tqn::xmlReadChildString(node, "typeName");
    readSequence(child(node, "sourceFiles"), item.sourceFiles, [](const XmlNode* e) {
        std::string text;
        Tqn::xmlReadString(e, text);
        return text;
    });
    const XmlNode* pricing = child(node, "pricing");
    item.pricing.unitPrice = readOptionalDouble(pricing, "unitPrice");
    item.pricing.lengthPrice = readOptionalDouble(pricing, "lengthPrice");
    item.pricing.areaPrice = readOptionalDouble(pricing, "areaPrice");
    item.isTaxExempt = Tqn::xmlReadBool(child(node, "isTaxExempt"));
    const XmlNode* quantity = Tqn::xmlFindChild(child(node, "quantity"), kOptional);
    item.quantity = quantity != nullptr ? readInt32(quantity) : 0;
    item.area = readOptionalDouble(node, "area");
    item.length = readOptionalDouble(node, "length");
    item.areaData.reset();
    if (const XmlNode* areaData = Tqn::xmlFindChild(child(node, "areaData"), kOptional)) {
        Tqn::xmlCheckVersion(areaData);
        QuoteItem::AreaData data;
        data.type = static_cast<QuoteItem::AreaType>(readInt32(child(areaData, "type")));
        data.slabArea = readOptionalDouble(areaData, "slabArea");
        data.shapeArea = readOptionalDouble(areaData, "shapeArea");
        data.shapeBBoxArea = readOptionalDouble(areaData, "shapeBBoxArea");
        data.customLength = readOptionalDouble(areaData, "customLength");
        data.customWidth = readOptionalDouble(areaData, "customWidth");
        item.areaData = data;
    }
    if (const XmlNode* shares = Tqn::xmlFindChild(node, "shares")) {
        Tqn::xmlCheckVersion(shares);
        readSequence(shares, item.shares, [](const XmlNode* e) {
            Tqn::xmlCheckVersion(e);
            QuoteItem::SourceShare share;
            share.path = Tqn::xmlReadChildString(e, "path");
            share.quantity = readInt32(child(e, "quantity"));
            share.length = readFiniteDouble(child(e, "length")).value_or(0.0);
            share.shapeArea = readFiniteDouble(child(e, "shapeArea")).value_or(0.0);
            share.shapeBBoxArea = readFiniteDouble(child(e, "shapeBBoxArea")).value_or(0.0);
            return share;
        });
    }
    return item;
}

QByteArray writeQuoteFile(
    const QuoteData& quote, const Workshop::CompanyInfo& customer, const std::vector<Tqn::Property>& properties)
{
    try {
        Tqn::XmlArchive archive;
        XmlDocument& doc = archive.document();
        writeQuote(doc, Tqn::xmlAppendChild(doc, &doc, "quote"), quote);
        writeCustomer(doc, Tqn::xmlAppendChild(doc, &doc, "customer"), customer);
        writeProperties(doc, Tqn::xmlAppendChild(doc, &doc, "properties"), properties);
        return archive.toByteArray();
    }
    catch (const std::exception&) {
        return QByteArray();
    }
}

Tqn::Result<void> readQuoteFile(
    const QByteArray& bytes, QuoteData* quote, Workshop::CompanyInfo* customer, std::vector<Tqn::Property>* properties)
{
    Tqn::Result<ReadParts> read = Tqn::readXmlResult([&] {
        ReadParts out;
        const Tqn::XmlArchive archive(bytes.toStdString());
        const XmlDocument& doc = archive.document();
        if (quote != nullptr)
            out.quote = readQuote(child(&doc, "quote"));
        if (customer != nullptr)
            out.customer = readCustomer(child(&doc, "customer"));
        if (properties != nullptr)
            out.properties = readProperties(child(&doc, "properties"));
        return out;
    });
    if (!read)
        return read.failure();
    if (quote != nullptr)
        *quote = std::move(read->quote);
    if (customer != nullptr)
        *customer = std::move(read->customer);
    if (properties != nullptr)
        *properties = std::move(read->properties);
    return {};
}

Tqn::Result<QuoteFileDetails> readQuoteFileDetails(const QString& path)
{
    QFile file(path);
    if (QFileInfo(path).size() > Tqn::XmlArchive::kMaxFileSize || !file.open(QIODevice::ReadOnly))
        return Tqn::Failure(cannotOpen(path), path);
    const QByteArray bytes = file.read(Tqn::XmlArchive::kMaxFileSize + 1);
    if (bytes.size() > Tqn::XmlArchive::kMaxFileSize)
        return Tqn::Failure(cannotOpen(path), path);
    QuoteData quote;
    QuoteFileDetails details;
    if (const Tqn::Result<void> read = readQuoteFile(bytes, &quote, nullptr, &details.properties); !read)
        return read.failure().under(cannotOpen(path)).at(path);
    for (const QuoteItemHolder& item : quote.items) {
        if (item->source != QuoteItem::InventorySlab)
            continue;
        const QByteArray id = item->id.toByteArray();
        if (std::find(details.slabIds.begin(), details.slabIds.end(), id) == details.slabIds.end())
            details.slabIds.push_back(id);
    }
    return details;
}

} // namespace QuoteModule
