/*
 * Loads, saves and formats the shop's contact record and its logo. Loading parses the archive into
 * a CompanyInfo and then looks for the logo beside it; saving goes the other way round, logo first
 * and record last. Both resolve an empty folder to the default data path and put the logo's name
 * through isUsableLogoFileName before building a path from it. Exceptions from the XML code stop
 * at loadCompanyInfo and writeXmlArchiveFile, which turn them into a default record or a false
 * result.
 */
#include "workshop/core/company/CompanyInfo.h"

#include "base/files/FileHelpers.h"
#include "base/xml/XmlArchive.h"
#include "base/xml/XmlHelpers.h"
#include "sketch/Profile.h"
#include "workshop/core/files/Log.h"

#include <QtCore/QBuffer>
#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>

#include <exception>
#include <iterator>

namespace Workshop {

namespace {

constexpr int kContactFieldCount = 8;
constexpr int kZipFieldId = 2;
constexpr int kCityFieldId = 3;
constexpr int kStreetFieldId = 1;
constexpr int kTextType = 3;

QString folderOrDefault(const QString& folder)
{
    return folder.isEmpty() ? defaultDataPath() : folder;
}

// Text of a value for printing; a kind other than text, integer or decimal gives an empty string,
// which addressLines then skips. Decimals keep 15 significant digits, so 0.1 prints as "0.1"
// without its binary tail.
QString valueText(const Tqn::Value& value)
{
    switch (value.kind()) {
    case Tqn::Value::Text:
        return QString::fromUtf8(value.text());
    case Tqn::Value::Integer:
        return QString::number(value.toInteger());
    case Tqn::Value::Decimal:
        return QString::number(value.toDecimal(), 'g', 15);
    default:
        return {};
    }
}

} // namespace

CompanyInfo::CompanyInfo()
{
    properties.reserve(kContactFieldCount);
    for (int id = 0; id < kContactFieldCount; ++id) {
        Tqn::Property p;
        // The id, not the position in the list, identifies a field later on, so it must be set
        // here.
        p.fieldId = id;
        p.type = kTextType;
        properties.push_back(std::move(p));
    }
}

void CompanyInfo::writeXml(Tqn::XmlDocument& doc, Tqn::XmlNode* parent, const CompanyInfo& info)
{
    Tqn::xmlWriteList(doc, Tqn::xmlAppendChild(doc, parent, "properties"), info.properties,
        [](Tqn::XmlDocument& d, Tqn::XmlNode* n, const Tqn::Property& p) { Tqn::xmlWriteProperty(d, n, p); });
    Tqn::xmlWriteString(doc, Tqn::xmlAppendChild(doc, parent, "logoFileName"), info.logoFileName);
}

// Checks the version of both elements before reading what is in them. Exceptions pass through to
// the caller.
CompanyInfo CompanyInfo::readXml(const Tqn::XmlNode* info)
{
    Tqn::xmlCheckVersion(info);
    CompanyInfo result;
    const Tqn::XmlNode* props = Tqn::xmlChild(info, "properties");
    Tqn::xmlCheckVersion(props);
    Tqn::xmlReadList(props, result.properties, [](const Tqn::XmlNode* n) { return Tqn::xmlReadProperty(n); });
    result.logoFileName = Tqn::xmlReadChildString(info, "logoFileName");
    return result;
}

// Works in two passes, because zip code and city may stand anywhere in the list but are printed
// right after the street. The first pass picks them up, the second emits the lines in list order.
QStringList CompanyInfo::addressLines() const
{
    QString zip;
    QString city;
    for (const Tqn::Property& p : properties) {
        if (p.fieldId == kZipFieldId)
            zip = valueText(p.value);
        else if (p.fieldId == kCityFieldId)
            city = valueText(p.value);
    }
    QStringList lines;
    for (const Tqn::Property& p : properties) {
        if (p.fieldId == kZipFieldId || p.fieldId == kCityFieldId)
            continue;
        const QString text = valueText(p.value);
        if (!text.isEmpty())
            lines << text;
        // Tied to the street field itself, not to its text, so the zip and city line appears even
        // when the street is empty. Zip "12345" and city "Springfield" give "12345  Springfield";
        // with only one of them filled in, that one stands alone.
        if (p.fieldId == kStreetFieldId) {
            if (!zip.isEmpty())
                lines << (city.isEmpty() ? zip : zip + QStringLiteral("  ") + city);
            else if (!city.isEmpty())
                lines << city;
        }
    }
    return lines;
}

QString contactFieldName(int fieldId, const Tqn::Property& property)
{
    static const char* const names[kContactFieldCount] = {
        QT_TRANSLATE_NOOP("ContactInfo", "Name"),
        QT_TRANSLATE_NOOP("ContactInfo", "Street"),
        QT_TRANSLATE_NOOP("ContactInfo", "Zip Code"),
        QT_TRANSLATE_NOOP("ContactInfo", "City"),
        QT_TRANSLATE_NOOP("ContactInfo", "State"),
        QT_TRANSLATE_NOOP("ContactInfo", "Country"),
        QT_TRANSLATE_NOOP("ContactInfo", "Phone"),
        QT_TRANSLATE_NOOP("ContactInfo", "Email"),
    };
    // The fixed captions win over the property's own name, and the range check also keeps the id
    // inside the array.
    if (fieldId >= 0 && fieldId < kContactFieldCount)
        return QCoreApplication::translate("ContactInfo", names[fieldId]);
    return QString::fromStdString(property.name);
}

bool isUsableLogoFileName(const QString& name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    // Both separators are refused on every platform, since a record may be read on another system
    // than the one it was written on.
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name.contains(QChar(0)))
        return false;
    // Compared without regard to case: on a file system that ignores case, a logo called
    // "companyinfo.INI" would share the record's file.
    return name.compare(QLatin1String(kCompanyInfoFileName), Qt::CaseInsensitive) != 0;
}

// Unlike loadCompanyInfo, this lets exceptions from a malformed archive reach the caller.
CompanyInfo companyInfoFromArchive(std::string archived)
{
    Tqn::XmlArchive archive(std::move(archived));
    return CompanyInfo::readXml(Tqn::xmlChild(&archive.document(), "info"));
}

LoadedCompanyInfo loadCompanyInfo(const QString& folder)
{
    LoadedCompanyInfo result;
    const QDir dir(folderOrDefault(folder));
    const QFileInfo file(dir.absoluteFilePath(QLatin1String(kCompanyInfoFileName)));
    if (!file.exists())
        return result;
    try {
        Tqn::XmlArchive archive(file);
        result.info = CompanyInfo::readXml(Tqn::xmlChild(&archive.document(), "info"));
    }
    catch (const std::exception&) {
        // A damaged record reads as the default one; the file stays until the user saves.
        return LoadedCompanyInfo {};
    }
    const QString logoName = QString::fromStdString(result.info.logoFileName);
    // An unusable name or a missing image costs only the logo: the record is still returned, with
    // its logoFileName unchanged and the pixmap null.
    if (isUsableLogoFileName(logoName)) {
        const QString logoPath = dir.absoluteFilePath(logoName);
        if (QFileInfo(logoPath).isFile())
            result.logo.load(logoPath);
    }
    return result;
}

// Builds the whole archive in memory before the file is touched, so a failure in printing or
// packing leaves the old file alone. Exceptions become false, with their text in error when the
// caller passed one.
bool writeXmlArchiveFile(const Tqn::XmlDocument& doc, const QFileInfo& file, QString* error)
{
    try {
        std::string text;
        rapidxml::print(std::back_inserter(text), doc, rapidxml::print_no_indenting);
        const std::string archived = Tqn::XmlArchive::save(text);
        return Tqn::writeWholeFile(
            file.absoluteFilePath(), QByteArray(archived.data(), static_cast<qsizetype>(archived.size())), error);
    }
    catch (const std::exception& e) {
        if (error)
            *error = QString::fromUtf8(e.what());
        return false;
    }
}

// Each step returns at its first failure, so the record is written only after the folder exists
// and the logo, if named, is on disk.
bool saveCompanyInfo(const CompanyInfo& info, const QPixmap& logo, QString* error, const QString& folder)
{
    const QString path = folderOrDefault(folder);
    if (path.isEmpty() || !QDir().mkpath(path)) {
        if (error)
            *error = QCoreApplication::translate("CompanyInfoWidget", "Cannot create the folder \"%1\".")
                         .arg(QDir::toNativeSeparators(path));
        return false;
    }
    const QDir dir(path);
    const QString logoName = QString::fromStdString(info.logoFileName);
    // The logo goes first: a record never names an image that failed to be written.
    if (!logoName.isEmpty()) {
        // A name without a picture is an error too, as the record would otherwise point to an
        // image this save did not write.
        if (!isUsableLogoFileName(logoName) || logo.isNull()) {
            if (error)
                *error = QCoreApplication::translate("CompanyInfoWidget", "Cannot save the logo \"%1\".").arg(logoName);
            return false;
        }
        const QString logoPath = dir.absoluteFilePath(logoName);
        // The image is encoded into a buffer, which has no file name to take the format from, so
        // the suffix supplies it: "logo.png" gives "png".
        const QByteArray format = QFileInfo(logoName).suffix().toLatin1();
        QByteArray image;
        QBuffer out(&image);
        // Encoding comes before writeWholeFile, so a format that cannot be written fails without
        // touching an existing logo.
        if (!out.open(QIODevice::WriteOnly) || !logo.save(&out, format.isEmpty() ? nullptr : format.constData())
            || !Tqn::writeWholeFile(logoPath, image, nullptr)) {
            if (error)
                *error = QCoreApplication::translate("CompanyInfoWidget", "Cannot save the logo \"%1\".")
                             .arg(QDir::toNativeSeparators(logoPath));
            return false;
        }
    }
    Tqn::XmlDocument doc;
    Tqn::XmlNode* root = Tqn::xmlAppendChild(doc, &doc, "info");
    CompanyInfo::writeXml(doc, root, info);
    return writeXmlArchiveFile(doc, QFileInfo(dir.absoluteFilePath(QLatin1String(kCompanyInfoFileName))), error);
}

} // namespace Workshop
