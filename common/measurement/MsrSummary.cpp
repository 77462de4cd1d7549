#include "measurement/MsrSummary.h"

#include <QtCore/QSaveFile>

#include <cstring>
#include <unordered_set>

#include "base/persistence/PersistentReader.h"
#include "base/persistence/PersistentWriter.h"
#include "base/streams/ByteArrayStream.h"
#include "base/text/Text.h"
#include "measurement/MsrAttrList.h"

namespace TqnSD {

namespace {

char* copyBytes(const char* data, int32_t size)
{
    if (data == nullptr || size <= 0)
        return nullptr;
    // The same storage as the reader hands out, so that one release fits both.
    auto* copy = static_cast<char*>(Ulv::allocArrayStorage(static_cast<size_t>(size)));
    std::memcpy(copy, data, static_cast<size_t>(size));
    return copy;
}

void writeText(Ulv::PersistentWriter& writer, const char* field, const char16_t* text)
{
    writer.writeString(field, text ? text : u"");
}

} // namespace

// ---- MsrCtInfo ----

MsrCtInfo::MsrCtInfo(const MsrCtInfo& other)
    : MsrObject()
    , measureDate(other.measureDate)
    , fabricateDate(other.fabricateDate)
    , installDate(other.installDate)
{
}

MsrCtInfo::MsrCtInfo(Ulv::PersistentReader& reader)
    : MsrObject(reader)
{
    measureDate = reader.readLong("MeasureDate", 0);
    fabricateDate = reader.readLong("FabricateDate", 0);
    installDate = reader.readLong("InstallDate", 0);
}

void MsrCtInfo::definePersistentFields(Ulv::PersistentWriter& writer) const
{
    MsrObject::definePersistentFields(writer);
    writer.addField<int64_t>("MeasureDate");
    writer.addField<int64_t>("FabricateDate");
    writer.addField<int64_t>("InstallDate");
}

void MsrCtInfo::writePersistentObject(Ulv::PersistentWriter& writer) const
{
    MsrObject::writePersistentObject(writer);
    writer.writeLong("MeasureDate", measureDate);
    writer.writeLong("FabricateDate", fabricateDate);
    writer.writeLong("InstallDate", installDate);
}

// ---- states ----

int32_t measurementSummaryState(bool hasPointOrContour, bool transferred)
{
    if (!hasPointOrContour)
        return 0;
    return transferred ? 2 : 1;
}

int32_t projectSummaryState(const std::vector<int32_t>& states)
{
    if (states.empty())
        return 0;
    size_t ones = 0;
    size_t twos = 0;
    for (int32_t s : states) {
        if (s == 1)
            ++ones;
        else if (s == 2)
            ++twos;
    }
    if (twos == states.size())
        return 3;
    if (twos > 0)
        return 2;
    return ones > 0 ? 1 : 0;
}

// ---- MsrDataModelSummary ----

MsrDataModelSummary::MsrDataModelSummary(const MsrModelSummarySource& s)
    : m_name(Ulv::wcsdup(s.name))
    , m_serial(Ulv::wcsdup(s.machineSerialNr))
    , m_version(Ulv::wcsdup(s.softwareVersion))
    , m_created(s.dateCreated)
    , m_modified(s.dateModified)
    , m_state(measurementSummaryState(s.hasPointOrContour, s.transferred))
    , m_tubeCheck(s.tubeCheckData)
{
    if (s.attributes)
        m_attributes = new MsrAttrList(*s.attributes);
    m_previewSize = static_cast<int32_t>(s.previewImage.size());
    m_preview = copyBytes(s.previewImage.constData(), m_previewSize);
    m_formatSize = static_cast<int32_t>(s.previewFormat.size());
    m_format = copyBytes(s.previewFormat.data(), m_formatSize);
}

MsrDataModelSummary::MsrDataModelSummary(const MsrDataModelSummary& other)
    : Ulv::Persistable(other)
    , m_name(Ulv::wcsdup(other.m_name))
    , m_serial(Ulv::wcsdup(other.m_serial))
    , m_version(Ulv::wcsdup(other.m_version))
    , m_created(other.m_created)
    , m_modified(other.m_modified)
    , m_state(other.m_state)
    , m_tubeCheck(other.m_tubeCheck)
    , m_attributes(other.m_attributes ? new MsrAttrList(*other.m_attributes) : nullptr)
    , m_preview(copyBytes(other.m_preview, other.m_previewSize))
    , m_previewSize(m_preview ? other.m_previewSize : 0)
    , m_format(copyBytes(other.m_format, other.m_formatSize))
    , m_formatSize(m_format ? other.m_formatSize : 0)
{
}

MsrDataModelSummary::MsrDataModelSummary(Ulv::PersistentReader& reader)
{
    char16_t* name = reader.readString("Name", nullptr);
    char16_t* serial = reader.readString("MchSerialNr", nullptr);
    char16_t* version = reader.readString("SfwVersion", nullptr);
    const int64_t created = reader.readLong("DateCreated", 0);
    const int64_t modified = reader.readLong("DateModified", 0);
    const int32_t state = reader.readInt("State", 0);
    const bool tube = reader.readBool("TubeCheckData", false);
    MsrAttrList* attributes = reader.readOwnedObject<MsrAttrList>("AttrList", nullptr);
    int32_t previewSize = 0;
    char* preview = reader.readStringField("PreviewImageData", &previewSize);
    int32_t formatSize = 0;
    char* format = reader.readStringField("PreviewImageFormat", &formatSize);
    m_name = name;
    m_serial = serial;
    m_version = version;
    m_created = created;
    m_modified = modified;
    m_state = state;
    m_tubeCheck = tube;
    m_attributes = attributes;
    m_preview = preview;
    m_previewSize = preview && previewSize > 0 ? previewSize : 0;
    m_format = format;
    m_formatSize = format && formatSize > 0 ? formatSize : 0;
}

MsrDataModelSummary::~MsrDataModelSummary()
{
    delete[] m_name;
    delete[] m_serial;
    delete[] m_version;
    delete m_attributes;
    Ulv::freeArrayStorage(m_preview);
    Ulv::freeArrayStorage(m_format);
}

void MsrDataModelSummary::definePersistentFields(Ulv::PersistentWriter& writer) const
{
    writer.addField<char16_t*>("Name");
    writer.addField<char16_t*>("MchSerialNr");
    writer.addField<char16_t*>("SfwVersion");
    writer.addField<int64_t>("DateCreated");
    writer.addField<int64_t>("DateModified");
    writer.addField<int32_t>("State");
    writer.addField<bool>("TubeCheckData");
    writer.addField<MsrAttrList>("AttrList");
    writer.addArrayField<char>("PreviewImageData");
    writer.addArrayField<char>("PreviewImageFormat");
}

void MsrDataModelSummary::writePersistentObject(Ulv::PersistentWriter& writer) const
{
    writeText(writer, "Name", m_name);
    writeText(writer, "MchSerialNr", m_serial);
    writeText(writer, "SfwVersion", m_version);
    writer.writeLong("DateCreated", m_created);
    writer.writeLong("DateModified", m_modified);
    writer.writeInt("State", m_state);
    writer.writeBool("TubeCheckData", m_tubeCheck);
    writer.writeObject("AttrList", m_attributes);
    writer.writeArrayField<char>("PreviewImageData", m_preview, m_previewSize);
    writer.writeArrayField<char>("PreviewImageFormat", m_format, m_formatSize);
}

QByteArray MsrDataModelSummary::previewImage() const
{
    return m_preview ? QByteArray(m_preview, m_previewSize) : QByteArray();
}

std::string MsrDataModelSummary::previewFormat() const
{
    return m_format ? std::string(m_format, static_cast<size_t>(m_formatSize)) : std::string();
}

// ---- MsrDataProjectSummary ----

MsrDataProjectSummary::MsrDataProjectSummary()
    : m_models(0)
{
}

MsrDataProjectSummary::MsrDataProjectSummary(const MsrProjectSummarySource& s)
    : m_name(Ulv::wcsdup(s.name))
    , m_serial(Ulv::wcsdup(s.machineSerialNr))
    , m_version(Ulv::wcsdup(s.softwareVersion))
    , m_created(s.dateCreated)
    , m_modified(s.dateModified)
    , m_models(0)
{
    if (s.attributes)
        m_attributes = new MsrAttrList(*s.attributes);
    if (s.ctInfo)
        m_ctInfo = new MsrCtInfo(*s.ctInfo);
    std::vector<int32_t> states;
    for (const auto& m : s.measurements) {
        auto* summary = new MsrDataModelSummary(m);
        m_models.add(summary);
        states.push_back(summary->state());
    }
    m_state = projectSummaryState(states);
}

MsrDataProjectSummary::MsrDataProjectSummary(Ulv::PersistentReader& reader)
    : m_models(reader, "ModelSumList")
{
    m_name = reader.readString("Name", nullptr);
    m_serial = reader.readString("MchSerialNr", nullptr);
    m_version = reader.readString("SfwVersion", nullptr);
    m_created = reader.readLong("DateCreated", 0);
    m_modified = reader.readLong("DateModified", 0);
    m_state = reader.readInt("State", 0);
    m_ctInfo = reader.readOwnedObject<MsrCtInfo>("CtInfo", nullptr);
    m_attributes = reader.readOwnedObject<MsrAttrList>("AttrList", nullptr);
    reader.callPostProcess();
}

MsrDataProjectSummary::~MsrDataProjectSummary()
{
    delete[] m_name;
    delete[] m_serial;
    delete[] m_version;
    delete m_ctInfo;
    delete m_attributes;
    m_models.disownElements();
    for (int32_t i = 0; i < m_models.count(); ++i)
        delete m_models[i];
}

void MsrDataProjectSummary::postProcessRead(Ulv::PersistentReader& reader)
{
    // The summary deletes what it holds itself; a damaged file that names one
    // object from two places must not make it delete one twice.
    m_models.disownElements();
    std::unordered_set<const void*> seen;
    if (m_attributes)
        seen.insert(m_attributes);
    for (int32_t i = 0; i < m_models.count(); ++i) {
        MsrDataModelSummary* m = m_models[i];
        if (m == nullptr)
            continue;
        if (!seen.insert(m).second) {
            m_models[i] = nullptr;
            continue;
        }
        if (m->m_attributes && !seen.insert(m->m_attributes).second)
            m->m_attributes = nullptr;
    }
    // A model summary that another summary (or any other owner) also holds would
    // be deleted twice.
    for (int32_t i = 0; i < m_models.count(); ++i)
        reader.claimOwned(m_models[i], "MsrDataProjectSummary");
}

void MsrDataProjectSummary::definePersistentFields(Ulv::PersistentWriter& writer) const
{
    writer.addField<char16_t*>("Name");
    writer.addField<char16_t*>("MchSerialNr");
    writer.addField<char16_t*>("SfwVersion");
    writer.addField<int64_t>("DateCreated");
    writer.addField<int64_t>("DateModified");
    writer.addField<int32_t>("State");
    writer.addField<MsrCtInfo>("CtInfo");
    writer.addField<MsrAttrList>("AttrList");
    m_models.definePersistentFields(writer, "ModelSumList");
}

void MsrDataProjectSummary::writePersistentObject(Ulv::PersistentWriter& writer) const
{
    writeText(writer, "Name", m_name);
    writeText(writer, "MchSerialNr", m_serial);
    writeText(writer, "SfwVersion", m_version);
    writer.writeLong("DateCreated", m_created);
    writer.writeLong("DateModified", m_modified);
    writer.writeInt("State", m_state);
    writer.writeObject("CtInfo", m_ctInfo);
    writer.writeObject("AttrList", m_attributes);
    m_models.writePersistentObject(writer, "ModelSumList");
}

const MsrDataModelSummary* MsrDataProjectSummary::measurement(int32_t index) const
{
    if (index < 0 || index >= m_models.count())
        return nullptr;
    return m_models[index];
}

void registerSummaryTypes(Ulv::PersistentTypeDef& set)
{
    set.addType<MsrDataModelSummary>("dravik.tracelon8.MsrDataModelSummary");
    set.addType<MsrCtInfo>("dravik.tracelon8.MsrCtInfo");
    set.addType<MsrDataProjectSummary>("dravik.tracelon8.MsrDataProjectSummary");
}

bool storeProjectFile(const QString& path, Ulv::PersistentTypeDef& types, const MsrDataProjectSummary& summary,
    const Ulv::MainPersistable& project, QString* error)
{
    Tqn::ByteArrayWriter sink;
    {
        Ulv::PersistentWriter writer(types, sink);
        if (!writer.writeMainObject(summary) || !writer.writeMainObject(project)) {
            if (error)
                *error = QString::fromUtf8(writer.getErrorText() ? writer.getErrorText() : "write failed");
            return false;
        }
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    const QByteArray& bytes = sink.bytes();
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        if (error)
            *error = file.errorString();
        file.cancelWriting();
        return false;
    }
    return true;
}

} // namespace TqnSD
