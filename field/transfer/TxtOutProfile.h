#pragma once
// A text-output profile: how the text writer lays a measurement out as lines for a machine or a
// program that reads point lists. One profile per file ".txtpro8" in the device's profile folder;
// the chosen one is named by the setting "TextOutProfile".

#include <cstdint>
#include <memory>
#include <optional>

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include "base/Result.h"
#include "base/persistence/Owned.h"
#include "base/persistence/Persistable.h"

namespace Ulv {
template <class T> class FieldTable;
class PersistentReader;
class PersistentWriter;
} // namespace Ulv

namespace FieldTransfer {

class TxtOutProfileDataDef : public Ulv::PersistentTypeDef {
public:
    static constexpr uint32_t FirstId = 0x232F4A3Cu;
    static constexpr uint32_t SecondId = 0x332D4AC7u;
    static constexpr const char* kTypeName = "dravik.tracelon8.TxtOutProfile";
    TxtOutProfileDataDef();
};

class TxtOutProfile : public Ulv::MainPersistable {
public:
    // The eleven code texts, in stored order.
    enum Code : int32_t {
        Header,
        Footer,
        Layer,
        Contour,
        Move,
        Line,
        ArcCcw,
        ArcCw,
        Circle,
        Point,
        SummaryFile,
    };
    static constexpr int32_t kCodeCount = 11;

    TxtOutProfile();
    explicit TxtOutProfile(Ulv::PersistentReader& reader);
    TxtOutProfile(const TxtOutProfile& other) = default;
    ~TxtOutProfile() override = default;

    void definePersistentFields(Ulv::PersistentWriter& writer) const override;
    void writePersistentObject(Ulv::PersistentWriter& writer) const override;

    // A profile from the bytes of a profile file; the reader's failure for anything else.
    static Tqn::Result<std::unique_ptr<TxtOutProfile>> load(const QByteArray& bytes);
    static Tqn::Result<std::unique_ptr<TxtOutProfile>> loadFile(const QString& path);
    // The profile file's bytes; the modified mark is cleared after the attempt.
    static std::optional<QByteArray> store(TxtOutProfile& profile);
    // Written beside the file and renamed over it; the old file stays on failure.
    static Tqn::Result<void> storeFile(TxtOutProfile& profile, const QString& path);

    bool isModified() const { return m_modified; }
    void setModified(bool modified) { m_modified = modified; }

    int32_t lineInc() const { return m_lineInc; }
    void setLineInc(int32_t v) { m_lineInc = v; }
    bool genArcs() const { return m_genArcs; }
    void setGenArcs(bool v) { m_genArcs = v; }
    bool splitArcs() const { return m_splitArcs; }
    void setSplitArcs(bool v) { m_splitArcs = v; }
    bool genCR() const { return m_genCR; }
    void setGenCR(bool v) { m_genCR = v; }
    bool rawData() const { return m_rawData; }
    void setRawData(bool v) { m_rawData = v; }
    bool genSummary() const { return m_genSummary; }
    void setGenSummary(bool v) { m_genSummary = v; }
    bool appendLF() const { return m_appendLF; }
    void setAppendLF(bool v) { m_appendLF = v; }
    double arcTol() const { return m_arcTol; }
    void setArcTol(double v) { m_arcTol = v; }
    double maxArcRad() const { return m_maxArcRad; }
    void setMaxArcRad(double v) { m_maxArcRad = v; }

    // Null when absent; an absent text and an empty one both write nothing.
    const char16_t* code(Code which) const;
    void setCode(Code which, const char16_t* text);
    // The text as a QString (empty when absent).
    QString codeText(Code which) const;
    void setCodeText(Code which, const QString& text);

private:
    static const Ulv::FieldTable<TxtOutProfile>& fields();
    Ulv::OwnedText& slot(Code which);
    const Ulv::OwnedText& slot(Code which) const;

    bool m_modified = false;
    int32_t m_lineInc = 1;
    bool m_genArcs = false;
    bool m_splitArcs = false;
    bool m_genCR = false;
    bool m_rawData = false;
    bool m_genSummary = false;
    bool m_appendLF = true;
    double m_arcTol = 0.1;
    double m_maxArcRad = 9999.9;
    Ulv::OwnedText m_header;
    Ulv::OwnedText m_footer;
    Ulv::OwnedText m_layer;
    Ulv::OwnedText m_contour;
    Ulv::OwnedText m_move;
    Ulv::OwnedText m_line;
    Ulv::OwnedText m_arcCcw;
    Ulv::OwnedText m_arcCw;
    Ulv::OwnedText m_circle;
    Ulv::OwnedText m_point;
    Ulv::OwnedText m_summaryFile;
};

// The profile names of the folder: plain files ending in ".txtpro8" (any case), sorted without
// regard to case, each without that extension. A missing folder lists none.
QStringList profileNames(const QString& folder);
// The file of profile name in the device's profile folder (the folder is not made).
QString profilePath(const QString& name);
// The profile the setting "TextOutProfile" names; null when the setting is empty, the name cannot
// be a file name, or the file is missing or does not read.
std::unique_ptr<TxtOutProfile> loadCurrentTextOutProfile();

} // namespace FieldTransfer
