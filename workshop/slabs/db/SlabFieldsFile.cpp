/*
 * Turns field definitions into an XML archive and back, and keeps one open file together with its
 * content. Reading goes from the file's bytes through parseSlabFields() to readDocument(), and
 * every value is checked before it is narrowed or stored. For editing, openForEdit() or create()
 * comes first; openForEdit() loads nothing, so read() must follow it. setFields() changes only the
 * content in memory, and write() puts it into the file.
 */
#include "workshop/slabs/db/SlabFieldsFile.h"

#include "base/files/FileHelpers.h"
#include "base/xml/XmlArchive.h"
#include "base/xml/XmlHelpers.h"
#include "workshop/nesting/model/XmlFailure.h"

#include <QtCore/QFile>

#include <fcntl.h>

namespace SlabInventoryModule {

namespace {

// Takes 64-bit values so that an oversized number is reported as it stood in the file. A field id
// of 0 gives "The field id 0 is outside 1 to 2147483646."
Tqn::Failure badValue(const char* what, int64_t value, int64_t low, int64_t high)
{
    return Tqn::Failure(
        QStringLiteral("The %1 %2 is outside %3 to %4.").arg(QLatin1String(what)).arg(value).arg(low).arg(high));
}

// The XML helpers report broken input by exceptions, so this is to be called only from within the
// try block of parseSlabFields().
Tqn::Result<SlabFieldsContent> readDocument(const QByteArray& archived)
{
    Tqn::XmlArchive archive(archived.toStdString());
    const Tqn::XmlDocument& doc = archive.document();
    const Tqn::XmlNode* fieldsNode = Tqn::xmlChild(&doc, "fields");
    (void)Tqn::xmlReadListSize(fieldsNode);
    SlabFieldsContent content;
    std::vector<Tqn::XmlNode*> elems;
    for (Tqn::XmlNode* c = fieldsNode->first_node("elem", 4); c != nullptr; c = c->next_sibling("elem", 4))
        elems.push_back(c);
    content.fields.reserve(elems.size());
    for (const Tqn::XmlNode* elem : elems) {
        SlabField field;
        Tqn::xmlReadString(Tqn::xmlChild(elem, "name"), field.name);
        const int64_t id = Tqn::xmlReadInt64(Tqn::xmlChild(elem, "fieldId"));
        const int64_t type = Tqn::xmlReadInt64(Tqn::xmlChild(elem, "type"));
        // Checked before the cast to 32 bits: 4294967297 would otherwise turn into the valid id 1.
        if (id < 1 || id > kMaxFileNumber)
            return badValue("field id", id, 1, kMaxFileNumber);
        if (type < 0 || type > Tqn::PropertyType::Resolution)
            return badValue("field type", type, 0, Tqn::PropertyType::Resolution);
        if (field.name.size() > kMaxFieldNameBytes)
            return Tqn::Failure(
                QStringLiteral("The name of field %1 is longer than %2 bytes.").arg(id).arg(kMaxFieldNameBytes));
        field.fieldId = static_cast<int32_t>(id);
        field.type = static_cast<int32_t>(type);
        field.isMandatory = Tqn::xmlReadBool(Tqn::xmlChild(elem, "isMandatory"));
        field.isEditable = Tqn::xmlReadBool(Tqn::xmlChild(elem, "isEditable"));
        const Tqn::XmlNode* visible = Tqn::xmlFindChild(elem, "isVisible");
        // This element may be absent, and the field then counts as visible.
        field.isVisible = visible == nullptr || Tqn::xmlReadBool(visible);
        content.fields.push_back(std::move(field));
    }
    const int64_t next = Tqn::xmlReadInt64(Tqn::xmlChild(&doc, "nextFieldId"));
    // One past the highest id is allowed. It still fits 32 bits and means that all ids are used
    // up; setFields() then refuses new fields.
    if (next < 1 || next > int64_t(kMaxFileNumber) + 1)
        return badValue("next field id", next, 1, int64_t(kMaxFileNumber) + 1);
    content.nextFieldId = static_cast<int32_t>(next);
    return content;
}

// Shared by load() and read(). Both kinds of failure get the text meant for the user, and a parse
// failure also gets the path, which the parser does not know.
Tqn::Result<SlabFieldsContent> parseFile(const LockedFile& file)
{
    const QString& path = file.path();
    Tqn::Result<QByteArray> bytes = readAllFrom(file, Tqn::XmlArchive::kMaxFileSize);
    if (!bytes)
        return bytes.failure().withMessage(cannotReadFieldsText());
    Tqn::Result<SlabFieldsContent> content = parseSlabFields(*bytes);
    if (!content)
        return Tqn::Failure(content.failure()).withMessage(cannotReadFieldsText()).at(path);
    return content;
}

} // namespace

QString cannotReadFieldsText()
{
    return QStringLiteral("Cannot read the fields.\nThe settings file may be corrupted.");
}

QString cannotSaveFieldsText()
{
    return QStringLiteral("Cannot save the fields.");
}

Tqn::Result<SlabFieldsContent> parseSlabFields(const QByteArray& archived)
{
    // An empty file gets its own message instead of an XML error.
    if (archived.isEmpty())
        return Tqn::Failure(QStringLiteral("The field definitions file is empty."));
    try {
        return readDocument(archived);
    }
    catch (const Tqn::XmlReadError& e) {
        return Tqn::xmlReadFailure(e);
    }
    catch (const std::exception& e) {
        return Tqn::Failure(QStringLiteral("Not a field definitions file (%1).").arg(QString::fromUtf8(e.what())));
    }
}

// Writes the elements readDocument() looks up by name, so a change to a name here must be made
// there too. The visibility is written every time, although the reader can do without it.
QByteArray printSlabFields(const SlabFieldsContent& content)
{
    Tqn::XmlArchive archive;
    Tqn::XmlDocument& doc = archive.document();
    Tqn::XmlNode* fields = Tqn::xmlAppendChild(doc, &doc, "fields");
    Tqn::xmlWriteList(doc, fields, content.fields, [](Tqn::XmlDocument& d, Tqn::XmlNode* elem, const SlabField& field) {
        Tqn::xmlWriteString(d, Tqn::xmlAppendChild(d, elem, "name"), field.name);
        Tqn::xmlWriteInt64(d, Tqn::xmlAppendChild(d, elem, "fieldId"), field.fieldId);
        Tqn::xmlWriteInt64(d, Tqn::xmlAppendChild(d, elem, "type"), field.type);
        Tqn::xmlWriteBool(d, Tqn::xmlAppendChild(d, elem, "isMandatory"), field.isMandatory);
        Tqn::xmlWriteBool(d, Tqn::xmlAppendChild(d, elem, "isEditable"), field.isEditable);
        Tqn::xmlWriteBool(d, Tqn::xmlAppendChild(d, elem, "isVisible"), field.isVisible);
    });
    Tqn::xmlWriteInt64(doc, Tqn::xmlAppendChild(doc, &doc, "nextFieldId"), content.nextFieldId);
    return archive.toByteArray();
}

OpenOutcome SlabFieldsFile::openForEdit(const QString& path)
{
    // Qualified, because the plain name would find this member function instead of the free one.
    return SlabInventoryModule::openForEdit(path, m_file);
}

Tqn::Result<void> SlabFieldsFile::create(const QString& path, const SlabFieldsContent& content)
{
    // A local handle, moved into m_file only after success; a failed creation leaves the held file
    // and content as they were.
    LockedFile created;
    switch (createUnderLock(path, printSlabFields(content), 0644, created)) {
    case CreateOutcome::Created:
        break;
    case CreateOutcome::AlreadyExists:
        return Tqn::Failure(QStringLiteral("The field definitions file exists already."), path);
    case CreateOutcome::Failed:
        return Tqn::Failure(cannotSaveFieldsText(), path);
    }
    m_file = std::move(created);
    m_content = content;
    return {};
}

Tqn::Result<SlabFieldsContent> SlabFieldsFile::load(const QString& path)
{
    // Opens for reading only, and the descriptor is not passed on to programs this process starts.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return Tqn::Failure(cannotReadFieldsText(), path);
    const LockedFile file(fd, path);
    return parseFile(file);
}

Tqn::Result<void> SlabFieldsFile::setFields(std::vector<SlabField> fields)
{
    // Counts in 64 bits, so stepping past the highest id cannot overflow. From 1001, two new
    // fields receive 1001 and 1002, and 1003 is stored as the next id.
    int64_t next = m_content.nextFieldId;
    for (SlabField& field : fields) {
        if (field.fieldId != kNewFieldId)
            continue;
        // The ids were given to the by-value argument, so returning here leaves m_content
        // untouched.
        if (next > kMaxFileNumber)
            return Tqn::Failure(QStringLiteral("No free field id is left."), m_file.path());
        field.fieldId = static_cast<int32_t>(next++);
    }
    m_content.fields = std::move(fields);
    m_content.nextFieldId = static_cast<int32_t>(next);
    return {};
}

Tqn::Result<void> SlabFieldsFile::read()
{
    // Needs a file held through openForEdit() or create().
    if (!m_file.isValid())
        return Tqn::Failure(cannotReadFieldsText());
    Tqn::Result<SlabFieldsContent> content = parseFile(m_file);
    if (!content)
        return content.failure();
    m_content = std::move(content).value();
    return {};
}

Tqn::Result<void> SlabFieldsFile::write()
{
    // The system's reason, naming the file: the database puts its words above it.
    return replaceUnderLock(m_file, printSlabFields(m_content));
}

} // namespace SlabInventoryModule
