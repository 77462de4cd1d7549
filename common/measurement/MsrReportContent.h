#pragma once

// The measurement's report items: free text blocks and text tables. They are
// kept in the measurement's XML archive as the element "reportItemList".

#include <string>
#include <vector>

#include "base/xml/XmlRapid.h"

namespace TqnSD {

struct MsrReportTextBlock {
    std::string title;
    std::string text;
    bool operator==(const MsrReportTextBlock&) const = default;
};

struct MsrReportTextTable {
    std::string title;
    std::vector<std::string> fields;
    std::vector<std::string> values;
    bool operator==(const MsrReportTextTable&) const = default;
};

struct MsrReportContent {
    std::vector<MsrReportTextBlock> textBlocks;
    std::vector<MsrReportTextTable> textTables;

    bool operator==(const MsrReportContent&) const = default;

    // Fills reportItemList (an element the caller created in doc).
    void writeXml(Tqn::XmlDocument& doc, Tqn::XmlNode* reportItemList) const;
    // Reads the content of reportItemList; Tqn::XmlReadError for a missing
    // element or attribute, a bad "size" or a newer version.
    static MsrReportContent readXml(const Tqn::XmlNode* reportItemList);
};

} // namespace TqnSD
