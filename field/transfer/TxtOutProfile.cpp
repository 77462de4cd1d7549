/*
 * Turns a text-output profile, a set of text codes with some number and switch settings, into
 * bytes or a file and back, and finds the profiles kept on the device. One field table drives the
 * reading constructor, the field definitions and the writing, while load, loadFile, store and
 * storeFile wrap it in the persistence library's document calls. The codes are reached through one
 * enum-to-member mapping. The free functions at the end link names to files: one lists the names
 * in a folder, one builds a path from a name, and one loads the profile named in the settings.
 */
#include "transfer/TxtOutProfile.h"

#include <algorithm>

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QSettings>

#include "base/files/FileHelpers.h"
#include "base/files/FileTypes.h"
#include "base/persistence/Document.h"
#include "base/persistence/FieldTable.h"
#include "base/persistence/PersistentReader.h"
#include "base/persistence/PersistentWriter.h"
#include "core/DeviceFolders.h"
#include "core/ProgramConstants.h"
#include "library/FieldKeys.h"

namespace FieldTransfer {

namespace {

// A profile is a few hundred bytes; a file far above that is not one.
constexpr int64_t kMaxProfileBytes = 4 * 1024 * 1024;

} // namespace

// Holds the type registration that the reader and writer need; each load or store below builds its
// own instance, so none is shared between calls.
TxtOutProfileDataDef::TxtOutProfileDataDef()
    : Ulv::PersistentTypeDef(FirstId, SecondId)
{
    addType<TxtOutProfile>(kTypeName);
}

// The summary file pattern is set only here; the reading constructor does not pass through this
// one and takes its values from the table.
TxtOutProfile::TxtOutProfile()
    : m_summaryFile(u"#p.txt")
{
}

TxtOutProfile::TxtOutProfile(Ulv::PersistentReader& reader)
{
    fields().read(reader, *this);
}

// Built once, on first use, then shared by all profiles. Reading, defining and writing all go
// through it, so a persistent member needs just one entry here; changing a key string changes what
// is looked up in profiles already stored.
const Ulv::FieldTable<TxtOutProfile>& TxtOutProfile::fields()
{
    using P = TxtOutProfile;
    static const auto table = Ulv::FieldTable<P>()
                                  .value("LineInc", &P::m_lineInc, 1)
                                  .value("GenArcs", &P::m_genArcs, false)
                                  .value("SplitArcs", &P::m_splitArcs, false)
                                  .value("GenCR", &P::m_genCR, false)
                                  .value("RawData", &P::m_rawData, false)
                                  .value("GenSummary", &P::m_genSummary, false)
                                  .value("AppendLF", &P::m_appendLF, true)
                                  .value("ArcTol", &P::m_arcTol, 0.1)
                                  .value("MaxArcRad", &P::m_maxArcRad, 9999.9)
                                  .text("Header", &P::m_header, nullptr)
                                  .text("Footer", &P::m_footer, nullptr)
                                  .text("Layer", &P::m_layer, nullptr)
                                  .text("Contour", &P::m_contour, nullptr)
                                  .text("Move", &P::m_move, nullptr)
                                  .text("Line", &P::m_line, nullptr)
                                  .text("ArcCcw", &P::m_arcCcw, nullptr)
                                  .text("ArcCw", &P::m_arcCw, nullptr)
                                  .text("Circle", &P::m_circle, nullptr)
                                  .text("Point", &P::m_point, nullptr)
                                  .text("SummaryFile", &P::m_summaryFile, nullptr);
    return table;
}

void TxtOutProfile::definePersistentFields(Ulv::PersistentWriter& writer) const
{
    fields().define(writer);
}

void TxtOutProfile::writePersistentObject(Ulv::PersistentWriter& writer) const
{
    fields().write(writer, *this);
}

Tqn::Result<std::unique_ptr<TxtOutProfile>> TxtOutProfile::load(const QByteArray& bytes)
{
    TxtOutProfileDataDef types;
    Ulv::LoadResult<TxtOutProfile> loaded = Ulv::loadMain<TxtOutProfile>(types, bytes);
    if (!loaded)
        return loaded.error;
    loaded.object->m_modified = false;
    // The explicit move is needed because the object is a member of a local, which a plain return
    // would try to copy, and a unique_ptr cannot be copied.
    return std::move(loaded.object);
}

Tqn::Result<std::unique_ptr<TxtOutProfile>> TxtOutProfile::loadFile(const QString& path)
{
    TxtOutProfileDataDef types;
    // Unlike load, which takes bytes already in memory, this passes a size limit of 4 * 1024 *
    // 1024 = 4194304 bytes.
    Ulv::LoadResult<TxtOutProfile> loaded = Ulv::loadMainFile<TxtOutProfile>(types, path, kMaxProfileBytes);
    if (!loaded)
        return Tqn::Failure(loaded.error).at(path);
    loaded.object->m_modified = false;
    return std::move(loaded.object);
}

std::optional<QByteArray> TxtOutProfile::store(TxtOutProfile& profile)
{
    TxtOutProfileDataDef types;
    std::optional<QByteArray> bytes = Ulv::saveMainBytes(types, profile, nullptr);
    profile.m_modified = false;
    return bytes;
}

Tqn::Result<void> TxtOutProfile::storeFile(TxtOutProfile& profile, const QString& path)
{
    TxtOutProfileDataDef types;
    std::string error;
    const bool ok = Ulv::saveMainFile(types, profile, path, &error);
    profile.m_modified = false;
    if (!ok)
        return Tqn::Failure(QString::fromStdString(error), path);
    return {};
}

// Reuses the const overload's switch so that the mapping exists once. Casting const away is valid
// because this overload runs only on a non-const profile.
Ulv::OwnedText& TxtOutProfile::slot(Code which)
{
    return const_cast<Ulv::OwnedText&>(std::as_const(*this).slot(which));
}

const Ulv::OwnedText& TxtOutProfile::slot(Code which) const
{
    switch (which) {
    case Header:
        return m_header;
    case Footer:
        return m_footer;
    case Layer:
        return m_layer;
    case Contour:
        return m_contour;
    case Move:
        return m_move;
    case Line:
        return m_line;
    case ArcCcw:
        return m_arcCcw;
    case ArcCw:
        return m_arcCw;
    case Circle:
        return m_circle;
    case Point:
        return m_point;
    // SummaryFile, and a value outside the enum, ends at the return after the switch, so a
    // reference is always returned.
    case SummaryFile:
        break;
    }
    return m_summaryFile;
}

const char16_t* TxtOutProfile::code(Code which) const
{
    return slot(which).get();
}

void TxtOutProfile::setCode(Code which, const char16_t* text)
{
    slot(which) = text;
}

// An unset code, held as a null pointer, comes back as a null QString; other text is read up to
// its terminating zero.
QString TxtOutProfile::codeText(Code which) const
{
    const char16_t* text = code(which);
    return text ? QString::fromUtf16(text) : QString();
}

void TxtOutProfile::setCodeText(Code which, const QString& text)
{
    // utf16() gives a zero-terminated pointer that is never null, so this path cannot return a
    // code to the null state; setCode with nullptr is the call that passes null. Text after an
    // embedded zero character is not seen through the pointer.
    setCode(which, reinterpret_cast<const char16_t*>(text.utf16()));
}

QStringList profileNames(const QString& folder)
{
    const QString suffix = FieldCore::Program::kTextProfileExtension;
    QStringList names;
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        const QString fileName = entry.fileName();
        // A file named with the bare suffix would give an empty profile name, so it is skipped.
        if (!Tqn::hasSuffix(fileName, suffix) || fileName.size() == suffix.size())
            continue;
        // Cuts at the last occurrence, ignoring case, so a name that contains the suffix twice
        // loses only the final one.
        names.append(fileName.left(fileName.lastIndexOf(suffix, -1, Qt::CaseInsensitive)));
    }
    std::sort(names.begin(), names.end(),
        [](const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseInsensitive) < 0; });
    return names;
}

// Does not check the name; a caller must validate it first, as loadCurrentTextOutProfile does.
QString profilePath(const QString& name)
{
    return FieldCore::profilesDir(false).filePath(name + FieldCore::Program::kTextProfileExtension);
}

std::unique_ptr<TxtOutProfile> loadCurrentTextOutProfile()
{
    const QString name = QSettings().value(QLatin1String(Field::Keys::kTextOutProfile)).toString();
    // The setting is a name, never a path: one that would reach outside the folder is refused.
    if (name.isEmpty() || !Tqn::isValidFileName(name))
        return nullptr;
    const QString path = profilePath(name);
    if (!QFileInfo(path).isFile())
        return nullptr;
    // A failed load gives nullptr, just like an unset name or an absent file, so the caller cannot
    // tell these cases apart.
    return std::move(TxtOutProfile::loadFile(path)).valueOr(nullptr);
}

} // namespace FieldTransfer
