#include "measurement/MsrProject.h"

#include <string>
#include <typeinfo>

#include "base/Exceptions.h"
#include "base/files/FileHelpers.h"
#include "base/persistence/Document.h"
#include "base/persistence/PersistentReader.h"
#include "base/persistence/PersistentWriter.h"
#include "base/streams/FileStream.h"
#include "base/text/Text.h"
#include "measurement/MsrAttrDef.h"
#include "measurement/MsrAttrList.h"
#include "measurement/MsrDataDef.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrSummary.h"
#include "measurement/MsrVersion.h"

namespace TqnSD {

namespace {

// The flag of the stored pointer array, before the list.
constexpr char kModelListOwnerFlag[] = "ModelListPArrayObjOwner";

char16_t* currentVersionCopy()
{
    const std::u16string text(TqnSD::SoftwareVersion);
    return Ulv::wcsdup(text.c_str());
}

} // namespace

MsrDataProject::MsrDataProject(const char16_t* name, const char16_t* machineSerialNr, int64_t time)
    : m_name(Ulv::wcsdup(name))
    , m_serial(Ulv::wcsdup(machineSerialNr))
    , m_version(currentVersionCopy())
    , m_created(time)
    , m_modified(time)
{
}

MsrDataProject::MsrDataProject(Ulv::PersistentReader& reader)
{
    (void)reader.readBool(kModelListOwnerFlag, false);
    m_models.read(reader, "ModelList");
    m_transferred = reader.readBool("Transferred", false);
    m_name = reader.readString("Name", nullptr);
    m_serial = reader.readString("MchSerialNr", nullptr);
    m_version = reader.readString("SfwVersion", nullptr);
    m_created = reader.readLong("DateCreated", 0);
    m_modified = reader.readLong("DateModified", 0);
    m_ctInfo = reader.readOwnedObject<MsrCtInfo>("CtInfo", nullptr);
    m_attrList = reader.readOwnedObject<MsrAttrList>("AttrList", nullptr);
    reader.callPostProcess();
}

MsrDataProject::~MsrDataProject()
{
    delete[] m_name;
    delete[] m_serial;
    delete[] m_version;
    delete m_attrList;
    delete m_ctInfo;
}

void MsrDataProject::definePersistentFields(Ulv::PersistentWriter& writer) const
{
    writer.addField<bool>("Transferred");
    writer.addField<char16_t*>("Name");
    writer.addField<char16_t*>("MchSerialNr");
    writer.addField<char16_t*>("SfwVersion");
    writer.addField<int64_t>("DateCreated");
    writer.addField<int64_t>("DateModified");
    writer.addField<MsrCtInfo>("CtInfo");
    writer.addField<MsrAttrList>("AttrList");
    if (writer.typeDef().lookup(typeid(MsrDataModel)) == nullptr)
        throw Ulv::OperationNotSupportedException("Cant write array of Persistable");
    writer.addField<bool>(kModelListOwnerFlag);
    m_models.declare(writer, "ModelList");
}

void MsrDataProject::writePersistentObject(Ulv::PersistentWriter& writer) const
{
    writer.writeBool("Transferred", m_transferred);
    writer.writeString("Name", m_name);
    writer.writeString("MchSerialNr", m_serial);
    const std::u16string version(TqnSD::SoftwareVersion);
    writer.writeString("SfwVersion", version.c_str());
    writer.writeLong("DateCreated", m_created);
    writer.writeLong("DateModified", m_modified);
    writer.writeObject("CtInfo", m_ctInfo);
    writer.writeObject("AttrList", m_attrList);
    writer.writeBool(kModelListOwnerFlag, false);
    m_models.write(writer, "ModelList");
}

void MsrDataProject::postProcessRead(Ulv::PersistentReader& reader)
{
    // The project deletes its measurements itself, whatever flag a file stored. Empty slots go;
    // a measurement a damaged file names twice keeps the first slot and empties the later ones.
    m_models.compact();
    m_models.dropRepeats();
    m_models.claimAll(reader, "MsrDataProject");
}

void MsrDataProject::postProcessMain(Ulv::PersistentReader& reader)
{
    // Texts read by this reader are never shared between fields, so every
    // measurement already owns its own version text.
    for (int32_t i = 0; i < m_models.size(); ++i) {
        if (MsrDataModel* model = m_models[i])
            model->postProcessMain(reader);
    }
}

void MsrDataProject::setCtInfo(MsrCtInfo* info)
{
    if (info != m_ctInfo)
        delete m_ctInfo;
    m_ctInfo = info;
}

void MsrDataProject::setAttrList(const MsrAttrList& list)
{
    if (m_attrList && m_attrList->compare(list) == 0)
        return;
    auto* copy = new MsrAttrList(list);
    delete m_attrList;
    m_attrList = copy;
    m_changed = true;
}

MsrDataModel* MsrDataProject::get(int32_t index) const
{
    if (index < 0 || index >= m_models.size())
        throw Ulv::IndexOutOfBoundsException("MsrDataProject::get");
    return m_models[index];
}

void MsrDataProject::append(MsrDataModel* model)
{
    m_models.append(std::unique_ptr<MsrDataModel>(model));
}

void MsrDataProject::clearChanged()
{
    m_changed = false;
    if (m_attrList) {
        m_attrList->setChanged(false);
        m_attrList->definitions().setChanged(false);
    }
    if (m_ctInfo)
        m_ctInfo->setChanged(false);
    for (int32_t i = 0; i < m_models.size(); ++i) {
        if (MsrDataModel* model = m_models[i])
            model->clearChanged();
    }
}

std::unique_ptr<MsrDataProjectSummary> MsrDataProject::makeSummary() const
{
    MsrProjectSummarySource source;
    source.name = m_name;
    source.machineSerialNr = m_serial;
    source.softwareVersion = m_version;
    source.dateCreated = m_created;
    source.dateModified = m_modified;
    source.ctInfo = m_ctInfo;
    source.attributes = m_attrList;
    for (int32_t i = 0; i < m_models.size(); ++i) {
        const MsrDataModel* model = m_models[i];
        if (model == nullptr)
            continue;
        MsrModelSummarySource m;
        m.name = model->name();
        m.machineSerialNr = model->machineSerialNr();
        m.softwareVersion = model->softwareVersion();
        m.dateCreated = model->dateCreated();
        m.dateModified = model->dateModified();
        m.hasPointOrContour = model->hasPoints() || model->hasContourElements();
        m.transferred = model->isTransferred();
        m.tubeCheckData = model->tubeCheckData() != nullptr;
        m.attributes = model->attrList();
        const auto& preview = model->preview();
        m.previewImage = QByteArray(
            reinterpret_cast<const char*>(preview.data.data()), static_cast<qsizetype>(preview.data.size()));
        m.previewFormat = preview.format;
        source.measurements.push_back(std::move(m));
    }
    return std::make_unique<MsrDataProjectSummary>(source);
}

Tqn::Result<std::unique_ptr<MsrDataProject>> MsrDataProject::load(const QString& path)
{
    auto why = [&](const QString& text) { return QStringLiteral("Cannot read project file '%1': %2").arg(path, text); };
    std::FILE* handle = Tqn::openFile(path, "rb");
    if (handle == nullptr)
        return Tqn::Failure(why(QStringLiteral("the file cannot be opened")), path);
    Ulv::StdioReader source(handle, true);
    MsrDataDef types;
    // The summary ahead of the project is only read past, whatever class it is.
    auto pair = Ulv::loadMainPair<Ulv::MainPersistable, MsrDataProject>(types, source);
    if (!pair)
        return Tqn::Failure(pair.error).withMessage(why(QString::fromStdString(pair.error.message))).at(path);
    return std::move(pair.second);
}

Tqn::Result<void> MsrDataProject::store(MsrDataProject& project, const QString& path, int64_t time)
{
    project.m_modified = time;
    for (int32_t i = 0; i < project.m_models.size(); ++i) {
        MsrDataModel* model = project.m_models[i];
        if (model && model->isChangedWithAttributes())
            model->setDateModified(time);
    }
    const std::unique_ptr<MsrDataProjectSummary> summary = project.makeSummary();
    MsrDataDef types;
    QString why;
    if (!storeProjectFile(path, types, *summary, project, &why))
        return Tqn::Failure(QStringLiteral("Cannot write project file '%1': %2").arg(path, why), path);
    project.clearChanged();
    return {};
}

} // namespace TqnSD
