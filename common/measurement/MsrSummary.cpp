#include "measurement/MsrSummary.h"

#include <cstring>
#include <limits>
#include <memory>
#include <unordered_set>

#include "base/persistence/Document.h"
#include "base/persistence/FieldTable.h"
#include "base/persistence/PersistentReader.h"
#include "base/persistence/PersistentWriter.h"
#include "base/text/Text.h"
#include "measurement/MsrAttrList.h"

namespace TqnSD {

namespace {

Ulv::OwnedArray<char> copyBytes(const char* data, qsizetype size)
{
    if (data == nullptr || size <= 0 || size > std::numeric_limits<int32_t>::max())
        return {};
    Ulv::OwnedArray<char> copy(static_cast<int32_t>(size));
    std::memcpy(copy.data(), data, static_cast<size_t>(size));
    return copy;
}

// The summaries store a missing text as an empty one.
void writeText(Ulv::PersistentWriter& writer, const char* field, const Ulv::OwnedText& text)
{
    writer.writeString(field, text.isNull() ? u"" : text.get());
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
    fields().read(reader, *this);
}

const Ulv::FieldTable<MsrCtInfo>& MsrCtInfo::fields()
{
    static const auto table = Ulv::FieldTable<MsrCtInfo>()
                                  .value("MeasureDate", &MsrCtInfo::measureDate, int64_t { 0 })
                                  .value("FabricateDate", &MsrCtInfo::fabricateDate, int64_t { 0 })
                                  .value("InstallDate", &MsrCtInfo::installDate, int64_t { 0 });
    return table;
}

void MsrCtInfo::definePersistentFields(Ulv::PersistentWriter& writer) const
{
    MsrObject::definePersistentFields(writer);
    fields().define(writer);
}

void MsrCtInfo::writePersistentObject(Ulv::PersistentWriter& writer) const
{
    MsrObject::writePersistentObject(writer);
    fields().write(writer, *this);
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
    : m_name(s.name)
    , m_serial(s.machineSerialNr)
    , m_version(s.softwareVersion)
    , m_created(s.dateCreated)
    , m_modified(s.dateModified)
    , m_state(measurementSummaryState(s.hasPointOrContour, s.transferred))
    , m_tubeCheck(s.tubeCheckData)
    , m_preview(copyBytes(s.previewImage.constData(), s.previewImage.size()))
    , m_format(copyBytes(s.previewFormat.data(), static_cast<qsizetype>(s.previewFormat.size())))
{
    if (s.attributes)
        m_attributes = Ulv::makeOwned<MsrAttrList>(*s.attributes);
}

MsrDataModelSummary::MsrDataModelSummary(const MsrDataModelSummary& other)
    : Ulv::Persistable(other)
    , m_name(other.m_name)
    , m_serial(other.m_serial)
    , m_version(other.m_version)
    , m_created(other.m_created)
    , m_modified(other.m_modified)
    , m_state(other.m_state)
    , m_tubeCheck(other.m_tubeCheck)
    , m_attributes(other.m_attributes ? Ulv::makeOwned<MsrAttrList>(*other.m_attributes) : Ulv::Owned<MsrAttrList>())
    , m_preview(other.m_preview)
    , m_format(other.m_format)
{
}

MsrDataModelSummary::MsrDataModelSummary(Ulv::PersistentReader& reader)
{
    fields().read(reader, *this);
}

MsrDataModelSummary::~MsrDataModelSummary() = default;

// The texts are written as empty texts when missing, so they are custom entries.
#define TQN_SUMMARY_TEXT(Class, field, member)                                                                         \
    custom(                                                                                                            \
        { field }, [](Ulv::PersistentWriter& w) { w.addField<char16_t*>(field); },                                     \
        [](Ulv::PersistentReader& r, Class& o) { o.member = r.readText(field, nullptr); },                             \
        [](Ulv::PersistentWriter& w, const Class& o) { writeText(w, field, o.member); })

const Ulv::FieldTable<MsrDataModelSummary>& MsrDataModelSummary::fields()
{
    using M = MsrDataModelSummary;
    static const auto table = Ulv::FieldTable<M>()
                                  .TQN_SUMMARY_TEXT(M, "Name", m_name)
                                  .TQN_SUMMARY_TEXT(M, "MchSerialNr", m_serial)
                                  .TQN_SUMMARY_TEXT(M, "SfwVersion", m_version)
                                  .value("DateCreated", &M::m_created, int64_t { 0 })
                                  .value("DateModified", &M::m_modified, int64_t { 0 })
                                  .value("State", &M::m_state, 0)
                                  .value("TubeCheckData", &M::m_tubeCheck, false)
                                  .owned("AttrList", &M::m_attributes, nullptr)
                                  .array("PreviewImageData", &M::m_preview, nullptr)
                                  .array("PreviewImageFormat", &M::m_format, nullptr);
    return table;
}

void MsrDataModelSummary::definePersistentFields(Ulv::PersistentWriter& writer) const
{
    fields().define(writer);
}

void MsrDataModelSummary::writePersistentObject(Ulv::PersistentWriter& writer) const
{
    fields().write(writer, *this);
}

QByteArray MsrDataModelSummary::previewImage() const
{
    return m_preview.data() ? QByteArray(m_preview.data(), m_preview.size()) : QByteArray();
}

std::string MsrDataModelSummary::previewFormat() const
{
    return m_format.data() ? std::string(m_format.data(), static_cast<size_t>(m_format.size())) : std::string();
}

// ---- MsrDataProjectSummary ----

MsrDataProjectSummary::MsrDataProjectSummary() = default;

MsrDataProjectSummary::MsrDataProjectSummary(const MsrProjectSummarySource& s)
    : m_name(s.name)
    , m_serial(s.machineSerialNr)
    , m_version(s.softwareVersion)
    , m_created(s.dateCreated)
    , m_modified(s.dateModified)
{
    if (s.attributes)
        m_attributes = Ulv::makeOwned<MsrAttrList>(*s.attributes);
    if (s.ctInfo)
        m_ctInfo = Ulv::makeOwned<MsrCtInfo>(*s.ctInfo);
    std::vector<int32_t> states;
    for (const auto& m : s.measurements) {
        auto summary = std::make_unique<MsrDataModelSummary>(m);
        states.push_back(summary->state());
        m_models.append(std::move(summary));
    }
    m_state = projectSummaryState(states);
}

MsrDataProjectSummary::MsrDataProjectSummary(Ulv::PersistentReader& reader)
{
    fields().read(reader, *this);
    reader.callPostProcess();
}

const Ulv::FieldTable<MsrDataProjectSummary>& MsrDataProjectSummary::fields()
{
    using P = MsrDataProjectSummary;
    static const auto table
        = Ulv::FieldTable<P>()
              .TQN_SUMMARY_TEXT(P, "Name", m_name)
              .TQN_SUMMARY_TEXT(P, "MchSerialNr", m_serial)
              .TQN_SUMMARY_TEXT(P, "SfwVersion", m_version)
              .value("DateCreated", &P::m_created, int64_t { 0 })
              .value("DateModified", &P::m_modified, int64_t { 0 })
              .value("State", &P::m_state, 0)
              .owned("CtInfo", &P::m_ctInfo, nullptr)
              .owned("AttrList", &P::m_attributes, nullptr)
              // The stored ownership flag is outside input: the summary always owns its model
              // summaries, and writes the flag it has always written.
              .custom(
                  { "ModelSumListPArrayObjOwner" },
                  [](Ulv::PersistentWriter& w) { w.addField<bool>("ModelSumListPArrayObjOwner"); },
                  [](Ulv::PersistentReader& r, P&) { (void)r.readBool("ModelSumListPArrayObjOwner", false); },
                  [](Ulv::PersistentWriter& w, const P&) { w.writeBool("ModelSumListPArrayObjOwner", false); })
              // No model summary is stored as no array.
              .custom(
                  { "ModelSumList" },
                  [](Ulv::PersistentWriter& w) { w.addPersistableArrayField<MsrDataModelSummary>("ModelSumList"); },
                  [](Ulv::PersistentReader& r, P& p) { p.m_models.read(r, "ModelSumList"); },
                  [](Ulv::PersistentWriter& w, const P& p) { p.m_models.write(w, "ModelSumList"); });
    return table;
}

#undef TQN_SUMMARY_TEXT

MsrDataProjectSummary::~MsrDataProjectSummary() = default;

void MsrDataProjectSummary::postProcessRead(Ulv::PersistentReader& reader)
{
    // A damaged file that names one object from two places must not make the summary
    // delete one twice.
    std::unordered_set<const void*> seen;
    if (m_attributes)
        seen.insert(m_attributes.get());
    for (int32_t i = 0; i < m_models.size(); ++i) {
        MsrDataModelSummary* m = m_models[i];
        if (m == nullptr)
            continue;
        if (!seen.insert(m).second) {
            m_models.dropSlot(i);
            continue;
        }
        if (m->m_attributes && !seen.insert(m->m_attributes.get()).second)
            (void)m->m_attributes.release(); // owned by its first holder
    }
    // A model summary that another summary (or any other owner) also holds would
    // be deleted twice.
    m_models.claimAll(reader, "MsrDataProjectSummary");
}

void MsrDataProjectSummary::definePersistentFields(Ulv::PersistentWriter& writer) const
{
    fields().define(writer);
}

void MsrDataProjectSummary::writePersistentObject(Ulv::PersistentWriter& writer) const
{
    fields().write(writer, *this);
}

const MsrDataModelSummary* MsrDataProjectSummary::measurement(int32_t index) const
{
    if (index < 0 || index >= m_models.size())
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
    std::string why;
    if (Ulv::saveMainPairFile(types, summary, project, path, &why))
        return true;
    if (error)
        *error = QString::fromStdString(why);
    return false;
}

} // namespace TqnSD
