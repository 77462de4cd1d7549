#pragma once
// The ".dvq" file: the quote, the customer and the quote's fields as three top-level elements
// ("quote", "customer", "properties") of one archived XML document. An optional value is an
// element holding a child "optional" when present and empty when absent; a list is a child
// "size" (its count) followed by one "elem" per item. Files that carry the count as a "size"
// attribute, as the system's other lists do, read as well. What later versions keep (the notes
// and the tax after the exchange rate, each item's shares of the files after its area data) is
// written only where there is any and found by name, so that older readers pass it by.
//
// The frame writes and reads it; the explorer reads the fields (and the slabs a quote sells)
// for its file list and rewrites the fields; publishing reads it.

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <vector>

#include "base/Result.h"
#include "base/xml/XmlRapid.h"
#include "sketch/Property.h"
#include "workshop/quote/model/forward.h"

namespace QuoteModule {

// The archived bytes; empty when the document could not be built or printed.
QByteArray writeQuoteFile(
    const QuoteData& quote, const Workshop::CompanyInfo& customer, const std::vector<Tqn::Property>& properties);

// Reads the parts whose target is given (none: only opens the archive). Everything is read
// into objects of its own and handed over only when every requested part was read, so a
// damaged file leaves the targets as they were. A failure says where the file broke.
Tqn::Result<void> readQuoteFile(
    const QByteArray& bytes, QuoteData* quote, Workshop::CompanyInfo* customer, std::vector<Tqn::Property>* properties);

// One item below its "elem", for the writers of other documents that embed quote items; the
// reader throws Tqn::XmlReadError for a malformed item.
void xmlWriteQuoteItem(Tqn::XmlDocument& doc, Tqn::XmlNode* node, const QuoteItem& item);
QuoteItem xmlReadQuoteItem(const Tqn::XmlNode* node);

// What the explorer lists of a quote file: its fields and the 20-byte identities of the
// inventory slabs it sells, each once.
struct QuoteFileDetails {
    std::vector<Tqn::Property> properties;
    std::vector<QByteArray> slabIds;
};

// The explorer's reader of a ".dvq" file at a path; a file that is missing, too large or
// damaged gives "Cannot open file '%1'.".
Tqn::Result<QuoteFileDetails> readQuoteFileDetails(const QString& path);

} // namespace QuoteModule
