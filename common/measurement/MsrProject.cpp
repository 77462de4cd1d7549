/*
 * Keeps a measuring project, with its measurements, attributes and dates, and moves it to and from
 * a file in which a summary precedes it. One field table drives declaring, reading and writing, so
 * the three stay in step. Reading fills the fields first; the hooks then tidy the list of
 * measurements and take ownership of them. Saving stamps the dates, builds the summary from the
 * stamped project, writes both and clears the change flags only after success. Slots of the list
 * can be null, so each loop over the measurements tests for that.
 */
#include "measurement/MsrProject.h"

#include <string>
#include <typeinfo>

#include "base/Exceptions.h"
#include "base/files/FileHelpers.h"
#include "base/persistence/Document.h"
#include "base/persistence/FieldTable.h"
#include "base/persistence/PersistentReader.h"
#include "base/persistence/PersistentWriter.h"
#include "base/streams/FileStream.h"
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

} // namespace

// Both dates start at the same time; store() later moves only the modified one.
MsrDataProject::MsrDataProject(const char16_t* name, const char16_t* machineSerialNr, int64_t time)
    : m_name(name)
    , m_serial(machineSerialNr)
    , m_version(std::u16string(TqnSD::SoftwareVersion).c_str())
    , m_created(time)
    , m_modified(time)
{
}

MsrDataProject::MsrDataProject(Ulv::PersistentReader& reader)
{
    // All fields are read before the post-processing is started, since the hooks work on the
    // complete list of measurements.
    fields().read(reader, *this);
    reader.callPostProcess();
}

MsrDataProject::~MsrDataProject() = default;

const Ulv::FieldTable<MsrDataProject>& MsrDataProject::fields()
{
    using P = MsrDataProject;
    // Built once, on first use, and shared by all projects. A field added here is declared, read
    // and written without further code, and the default given with it is for a file that lacks it.
    static const auto table
        = Ulv::FieldTable<P>()
              .value("Transferred", &P::m_transferred, false)
              .text("Name", &P::m_name, nullptr)
              .text("MchSerialNr", &P::m_serial, nullptr)
              // Read as stored; every write stores the version of this program.
              .custom(
                  { "SfwVersion" }, [](Ulv::PersistentWriter& w) { w.addField<char16_t*>("SfwVersion"); },
                  [](Ulv::PersistentReader& r, P& p) { p.m_version = r.readText("SfwVersion", nullptr); },
                  [](Ulv::PersistentWriter& w, const P&) {
                      const std::u16string version(TqnSD::SoftwareVersion);
                      w.writeString("SfwVersion", version.c_str());
                  })
              .value("DateCreated", &P::m_created, int64_t { 0 })
              .value("DateModified", &P::m_modified, int64_t { 0 })
              .owned("CtInfo", &P::m_ctInfo, nullptr)
              .owned("AttrList", &P::m_attrList, nullptr)
              // Stored as the pointer array it once was: an ownership flag, always written false
              // and read only to be ignored, before the list; the measurements are claimed by the
              // read hook.
              .custom(
                  { kModelListOwnerFlag, "ModelList" },
                  [](Ulv::PersistentWriter& w) {
                      // Checked before the list is declared, as the generic array does.
                      if (w.typeDef().lookup(typeid(MsrDataModel)) == nullptr)
                          throw Ulv::OperationNotSupportedException("Cant write array of Persistable");
                      // The flag and the list are declared, read and written in the same order in
                      // the three functions of this entry; a change to one has to be made in all.
                      w.addField<bool>(kModelListOwnerFlag);
                      Ulv::OwnedList<MsrDataModel>::declare(w, "ModelList");
                  },
                  [](Ulv::PersistentReader& r, P& p) {
                      (void)r.readBool(kModelListOwnerFlag, false);
                      p.m_models.read(r, "ModelList");
                  },
                  [](Ulv::PersistentWriter& w, const P& p) {
                      w.writeBool(kModelListOwnerFlag, false);
                      p.m_models.write(w, "ModelList");
                  });
    return table;
}

void MsrDataProject::definePersistentFields(Ulv::PersistentWriter& writer) const
{
    fields().define(writer);
}

void MsrDataProject::writePersistentObject(Ulv::PersistentWriter& writer) const
{
    fields().write(writer, *this);
}

void MsrDataProject::postProcessRead(Ulv::PersistentReader& reader)
{
    // The project deletes its measurements itself, whatever flag a file stored. Empty slots go;
    // a measurement a damaged file names twice keeps the first slot and empties the later ones.
    m_models.compact();
    // The order matters. Slots A, null, B, A are first compacted to A, B, A; dropping the repeat
    // then gives A, B, null, so a null slot can remain. Claiming comes last, when each measurement
    // is named once and cannot be claimed twice.
    m_models.dropRepeats();
    m_models.claimAll(reader, "MsrDataProject");
}

void MsrDataProject::postProcessMain(Ulv::PersistentReader& reader)
{
    // Texts read by this reader are never shared between fields, so every
    // measurement already owns its own version text.
    for (int32_t i = 0; i < m_models.size(); ++i) {
        // Skips the slots that postProcessRead() emptied for repeated measurements.
        if (MsrDataModel* model = m_models[i])
            model->postProcessMain(reader);
    }
}

void MsrDataProject::setCtInfo(MsrCtInfo* info)
{
    // Takes ownership of info, and null removes the one held. Passing the object already held
    // leaves it in place, as replacing it by itself could delete it.
    if (info != m_ctInfo.get())
        m_ctInfo.reset(info);
}

void MsrDataProject::setAttrList(const MsrAttrList& list)
{
    // Compares contents, not addresses, so giving an equal list neither replaces the held one nor
    // marks the project changed.
    if (m_attrList && m_attrList->compare(list) == 0)
        return;
    // Stores a copy; the caller's list stays its own and later edits to it do not reach the
    // project.
    m_attrList = Ulv::makeOwned<MsrAttrList>(list);
    m_changed = true;
}

MsrDataModel* MsrDataProject::get(int32_t index) const
{
    // An index outside the list throws, but a valid index can still return null for an emptied
    // slot, so callers have to test the result.
    if (index < 0 || index >= m_models.size())
        throw Ulv::IndexOutOfBoundsException("MsrDataProject::get");
    return m_models[index];
}

void MsrDataProject::append(MsrDataModel* model)
{
    // The project owns the measurement from here on; the caller must not delete it.
    m_models.append(std::unique_ptr<MsrDataModel>(model));
}

void MsrDataProject::clearChanged()
{
    // The project's own flag is not enough: the attribute list, its definitions, the CT info and
    // each measurement keep flags of their own, and all are cleared together.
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
    // The source borrows this object and the attribute lists by pointer, so it must not outlive
    // the project; here it lives only until the summary is built from it.
    source.ctInfo = m_ctInfo.get();
    source.attributes = m_attrList.get();
    for (int32_t i = 0; i < m_models.size(); ++i) {
        const MsrDataModel* model = m_models[i];
        // Null slots get no entry, so a position in the summary can be lower than the index of the
        // same measurement in the project.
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
        // This constructor copies the bytes, so the summary source does not depend on the preview
        // buffer of the measurement. The size is passed because image data may contain zero bytes.
        m.previewImage = QByteArray(
            reinterpret_cast<const char*>(preview.data.data()), static_cast<qsizetype>(preview.data.size()));
        m.previewFormat = preview.format;
        source.measurements.push_back(std::move(m));
    }
    return std::make_unique<MsrDataProjectSummary>(source);
}

Tqn::Result<std::unique_ptr<MsrDataProject>> MsrDataProject::load(const QString& path)
{
    // Gives every failure of the load the same wording, with the path and the cause.
    auto why = [&](const QString& text) { return QStringLiteral("Cannot read project file '%1': %2").arg(path, text); };
    std::FILE* handle = Tqn::openFile(path, "rb");
    if (handle == nullptr)
        return Tqn::Failure(why(QStringLiteral("the file cannot be opened")), path);
    Ulv::StdioReader source(handle, true);
    MsrDataDef types;
    // The summary ahead of the project is only read past, whatever class it is.
    auto pair = Ulv::loadMainPair<Ulv::MainPersistable, MsrDataProject>(types, source);
    // Builds on the reader's own failure and replaces just its message and path, so the rest of
    // what it reported still reaches the caller.
    if (!pair)
        return Tqn::Failure(pair.error).withMessage(why(QString::fromStdString(pair.error.message))).at(path);
    // The move is needed because a member of a local object is not moved implicitly on return. The
    // summary read with the project is dropped here.
    return std::move(pair.second);
}

Tqn::Result<void> MsrDataProject::store(MsrDataProject& project, const QString& path, int64_t time)
{
    // Stamped before the summary is made, so that the summary and the project carry the same
    // modified date.
    project.m_modified = time;
    for (int32_t i = 0; i < project.m_models.size(); ++i) {
        MsrDataModel* model = project.m_models[i];
        // Only measurements with changes get the new date; the others keep theirs. This reads the
        // change flags and therefore has to come before clearChanged().
        if (model && model->isChangedWithAttributes())
            model->setDateModified(time);
    }
    const std::unique_ptr<MsrDataProjectSummary> summary = project.makeSummary();
    MsrDataDef types;
    QString why;
    // A failed write returns before the flags are cleared, so the project still counts as changed
    // and can be saved again.
    if (!storeProjectFile(path, types, *summary, project, &why))
        return Tqn::Failure(QStringLiteral("Cannot write project file '%1': %2").arg(path, why), path);
    project.clearChanged();
    return {};
}

} // namespace TqnSD
