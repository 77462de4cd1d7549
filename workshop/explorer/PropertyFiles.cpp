/*
 * Turns property lists and field definitions into archived XML bytes and back, and stores the same
 * bytes as files. Writing builds a document under a versioned root element, prints it and archives
 * the text; reading opens the archive, checks that root and only then reads the lists. The byte
 * functions do the format work, and the file functions add the path, the size limit and the rule
 * for a missing file. Readers below signal a malformed document by exception, which one shared
 * wrapper turns into a failure result. No state is kept between calls.
 */
#include "workshop/explorer/PropertyFiles.h"

#include "base/files/FileHelpers.h"
#include "base/xml/XmlArchive.h"
#include "base/xml/XmlHelpers.h"
#include "sketch/Profile.h"

#include <QtCore/QFileInfo>

#include <cstring>
#include <exception>
#include <iterator>

namespace ExplorerModule {

namespace {

// These names are the file format: writer and reader share them, so renaming one makes files
// already written unreadable.
constexpr char kPropertiesRoot[] = "properties";
constexpr char kFieldsRoot[] = "fields";
constexpr char kProjectFields[] = "projectFields";
constexpr char kFileFields[] = "fileFields";
constexpr char kVersion[] = "version";

QByteArray archivedBytes(const Tqn::XmlDocument& doc)
{
    std::string text;
    rapidxml::print(std::back_inserter(text), doc, rapidxml::print_no_indenting);
    const std::string archived = Tqn::XmlArchive::save(text);
    return QByteArray(archived.data(), static_cast<qsizetype>(archived.size()));
}

Tqn::XmlNode* appendRoot(Tqn::XmlDocument& doc, const char* name)
{
    Tqn::XmlNode* root = Tqn::xmlAppendChild(doc, &doc, name);
    Tqn::xmlAddAttribute(doc, root, kVersion, kPropertyFileVersion);
    return root;
}

// The root element of that name whose version is a 1.x; XmlReadError otherwise.
const Tqn::XmlNode* checkedRoot(const Tqn::XmlArchive& archive, const char* name)
{
    const Tqn::XmlNode* root = Tqn::xmlChild(&archive.document(), name);
    const std::string version = Tqn::xmlValue(Tqn::xmlAttribute(root, kVersion));
    // Only the "1." prefix counts: "1.0" and "1.7" pass, while "1", "2.0" and "10.0" are refused.
    // An empty version fails the length test.
    if (version.size() < 2 || version[0] != '1' || version[1] != '.')
        throw Tqn::XmlReadError::at(root, Tqn::XmlReadError::NewerVersion, kPropertyFileVersion, "@version");
    return root;
}

// The list element is written by the same function as a full property, so field definitions and
// properties share one form.
void writeInfoList(Tqn::XmlDocument& doc, Tqn::XmlNode* node, const std::vector<Tqn::PropertyInfo>& infos)
{
    Tqn::xmlWriteList(doc, node, infos, [](Tqn::XmlDocument& d, Tqn::XmlNode* n, const Tqn::PropertyInfo& info) {
        Tqn::Property p;
        // Assigns the base part alone; the value of p stays as default-constructed.
        static_cast<Tqn::PropertyInfo&>(p) = info;
        Tqn::xmlWriteProperty(d, n, p);
    });
}

// The inverse of writeInfoList: the cast cuts the property down to its base, so a value found in
// the element is dropped.
std::vector<Tqn::PropertyInfo> readInfoList(const Tqn::XmlNode* node)
{
    std::vector<Tqn::PropertyInfo> infos;
    Tqn::xmlReadList(
        node, infos, [](const Tqn::XmlNode* n) { return static_cast<Tqn::PropertyInfo>(Tqn::xmlReadProperty(n)); });
    return infos;
}

// T stands only in the return type, so callers must name it. The archive lives until read returns;
// read must therefore hand back data of its own, never nodes of the document.
template <typename T, typename Read> Tqn::Result<T> readArchive(const QByteArray& bytes, Read read)
{
    try {
        const Tqn::XmlArchive archive(std::string(bytes.constData(), static_cast<size_t>(bytes.size())));
        return read(archive);
    }
    catch (const Tqn::XmlReadError& e) {
        // Keeps the node path and the expected form in the message, which the general handler
        // below could not give.
        return Tqn::Failure(QStringLiteral("Malformed element %1 (expected %2)")
                                .arg(QString::fromStdString(e.path()), QString::fromStdString(e.expected())));
    }
    catch (const std::exception& e) {
        return Tqn::Failure(QString::fromUtf8(e.what()));
    }
}

// T is deduced from the value given for a missing file, so that value must have the exact type the
// byte reader returns.
template <typename T, typename Read> Tqn::Result<T> readPropertyDocument(const QString& path, T empty, Read read)
{
    if (!QFileInfo::exists(path))
        return empty;
    QByteArray bytes;
    QString error;
    // The limit, 16 * 1024 * 1024 = 16,777,216 bytes, is handed to the read itself, ahead of any
    // parsing.
    if (!Tqn::readWholeFile(path, kMaxPropertyFileSize, bytes, &error))
        return Tqn::Failure(error, path);
    Tqn::Result<T> result = read(bytes);
    // The byte reader knows no file, so its message gets the path in front here, as in "<path>:
    // Malformed element ...".
    if (!result)
        return result.failure().withMessage(path + QStringLiteral(": ") + result.message()).at(path);
    return result;
}

} // namespace

QByteArray propertiesToBytes(const std::vector<Tqn::Property>& properties)
{
    Tqn::XmlDocument doc;
    Tqn::XmlNode* root = appendRoot(doc, kPropertiesRoot);
    Tqn::xmlWriteList(doc, root, properties,
        [](Tqn::XmlDocument& d, Tqn::XmlNode* n, const Tqn::Property& p) { Tqn::xmlWriteProperty(d, n, p); });
    return archivedBytes(doc);
}

Tqn::Result<std::vector<Tqn::Property>> propertiesFromBytes(const QByteArray& bytes)
{
    return readArchive<std::vector<Tqn::Property>>(bytes, [](const Tqn::XmlArchive& archive) {
        std::vector<Tqn::Property> properties;
        Tqn::xmlReadList(checkedRoot(archive, kPropertiesRoot), properties,
            [](const Tqn::XmlNode* n) { return Tqn::xmlReadProperty(n); });
        return properties;
    });
}

QByteArray fieldsToBytes(const RootFields& fields)
{
    Tqn::XmlDocument doc;
    Tqn::XmlNode* root = appendRoot(doc, kFieldsRoot);
    // Both list elements are appended even when a list is empty, because fieldsFromBytes looks up
    // both.
    writeInfoList(doc, Tqn::xmlAppendChild(doc, root, kProjectFields), fields.projectFields);
    writeInfoList(doc, Tqn::xmlAppendChild(doc, root, kFileFields), fields.fileFields);
    return archivedBytes(doc);
}

Tqn::Result<RootFields> fieldsFromBytes(const QByteArray& bytes)
{
    return readArchive<RootFields>(bytes, [](const Tqn::XmlArchive& archive) {
        // A properties document is refused here, since its root element has another name.
        const Tqn::XmlNode* root = checkedRoot(archive, kFieldsRoot);
        RootFields fields;
        fields.projectFields = readInfoList(Tqn::xmlChild(root, kProjectFields));
        fields.fileFields = readInfoList(Tqn::xmlChild(root, kFileFields));
        return fields;
    });
}

Tqn::Result<void> writePropertiesFile(const QString& path, const std::vector<Tqn::Property>& properties)
{
    QString error;
    // The bytes are complete before the write begins, so an exception while building them leaves
    // an existing file as it was.
    if (!Tqn::writeWholeFile(path, propertiesToBytes(properties), &error))
        return Tqn::Failure(error, path);
    return {};
}

Tqn::Result<std::vector<Tqn::Property>> readPropertiesFile(const QString& path)
{
    return readPropertyDocument(path, std::vector<Tqn::Property> {}, propertiesFromBytes);
}

Tqn::Result<void> writeFieldsFile(const QString& path, const RootFields& fields)
{
    QString error;
    if (!Tqn::writeWholeFile(path, fieldsToBytes(fields), &error))
        return Tqn::Failure(error, path);
    return {};
}

Tqn::Result<RootFields> readFieldsFile(const QString& path)
{
    return readPropertyDocument(path, RootFields {}, fieldsFromBytes);
}

} // namespace ExplorerModule
