#pragma once

// The shop's contact record with its logo, printed on reports, quotes and nesting documents.
// It is kept in the user's data folder as "CompanyInfo.ini" (an XML archive despite its name)
// with the logo image beside it under its own file name.

#include "base/xml/XmlRapid.h"
#include "sketch/Property.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtGui/QPixmap>

#include <string>
#include <vector>

class QFileInfo;

namespace Workshop {

inline constexpr char kCompanyInfoFileName[] = "CompanyInfo.ini";

struct CompanyInfo {
    // Eight empty text fields, ids 0 to 7 (name, street, zip code, city, state, country,
    // phone, e-mail), and no logo.
    CompanyInfo();

    std::vector<Tqn::Property> properties;
    std::string logoFileName; // UTF-8, a plain file name in the data folder; empty: no logo

    // Appends "properties" and "logoFileName" below the element.
    static void writeXml(Tqn::XmlDocument& doc, Tqn::XmlNode* parent, const CompanyInfo& info);
    // Reads what writeXml wrote below "info"; throws Tqn::XmlReadError when it is malformed.
    static CompanyInfo readXml(const Tqn::XmlNode* info);

    // Name, street, zip code and city on one line, state, country, phone and e-mail, each
    // only when filled in.
    QStringList addressLines() const;
};

struct LoadedCompanyInfo {
    CompanyInfo info;
    QPixmap logo; // null when there is none
};

// The display name of a contact field: the fixed caption of ids 0 to 7, else its own name.
QString contactFieldName(int fieldId, const Tqn::Property& property);

// The logo file name is outside input: only a plain file name naming neither the record's own
// file nor a folder is used.
bool isUsableLogoFileName(const QString& name);

// The record of "CompanyInfo.ini" in the folder (the user's data folder when empty). A missing
// or damaged file gives the default record and no logo, and says nothing.
LoadedCompanyInfo loadCompanyInfo(const QString& folder = QString());
// The same from archived bytes; for the fuzz target and the loader.
CompanyInfo companyInfoFromArchive(std::string archived);

// Writes the record (and the logo, when it has a name) into the folder, creating it, each file
// beside its final name first and then renamed over it. False with a reason when anything
// failed; a failed save leaves the previous files as they were.
[[nodiscard]] bool saveCompanyInfo(
    const CompanyInfo& info, const QPixmap& logo, QString* error, const QString& folder = QString());

// Prints the document in the archived form and replaces the file with it, atomically.
[[nodiscard]] bool writeXmlArchiveFile(const Tqn::XmlDocument& doc, const QFileInfo& file, QString* error = nullptr);

} // namespace Workshop
