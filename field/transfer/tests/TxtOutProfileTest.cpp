// Text-output profiles: the stored form read back whole, fields a file leaves out, files of
// other kinds and damaged ones, the profile folder's names and the chosen profile.

#include "transfer/TxtOutProfile.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>

#include "base/persistence/Document.h"
#include "base/tests/StreamBuilder.h"
#include "core/DeviceFolders.h"
#include "core/ProcessState.h"
#include "devicehost/config/AppNetProfile.h"
#include "library/FieldKeys.h"
#include "testsupport/TestSupport.h"

namespace {
namespace txt_out_profile_test {

using FieldTransfer::TxtOutProfile;
using FieldTransfer::TxtOutProfileDataDef;
using Code = TxtOutProfile::Code;

// Comparing QStrings treats a null and an empty string as equal, so a test that must tell an
// absent text from an empty one asks code() for a null pointer instead.
QString text(const TxtOutProfile& p, Code c)
{
    return p.codeText(c);
}

TEST(TxtOutProfile, ANewProfileReadsBackWithEveryDefault)
{
    TxtOutProfile p;
    // Set on purpose before storing: without it the check after store() would also pass if storing
    // left the flag alone.
    p.setModified(true);
    const std::optional<QByteArray> bytes = TxtOutProfile::store(p);
    ASSERT_TRUE(bytes);
    EXPECT_FALSE(p.isModified());
    auto loaded = TxtOutProfile::load(*bytes);
    ASSERT_TRUE(loaded) << loaded.message().toStdString();
    // Two dereferences: the first opens the load result, the second the pointer to the profile
    // that it holds.
    const TxtOutProfile& q = **loaded;
    EXPECT_EQ(q.lineInc(), 1);
    EXPECT_FALSE(q.genArcs() || q.splitArcs() || q.genCR() || q.rawData() || q.genSummary());
    EXPECT_TRUE(q.appendLF());
    EXPECT_DOUBLE_EQ(q.arcTol(), 0.1);
    EXPECT_DOUBLE_EQ(q.maxArcRad(), 9999.9);
    // Stops one short of the count because the last code, SummaryFile, is the only one a new
    // profile fills in.
    for (int32_t c = 0; c < TxtOutProfile::kCodeCount - 1; ++c)
        EXPECT_EQ(q.code(static_cast<Code>(c)), nullptr) << c;
    EXPECT_EQ(text(q, Code::SummaryFile), QStringLiteral("#p.txt"));
    EXPECT_FALSE(q.isModified());
}

TEST(TxtOutProfile, EveryValueReadsBack)
{
    TxtOutProfile p;
    // From here each value differs from its default (1 for the increment, false for the flags
    // apart from AppendLF), so a field lost on the way shows up as the default. The minus sign
    // also proves that the number is stored as signed.
    p.setLineInc(-7);
    p.setGenArcs(true);
    p.setSplitArcs(true);
    p.setGenCR(true);
    p.setRawData(true);
    p.setGenSummary(true);
    p.setAppendLF(false);
    p.setArcTol(0.25);
    p.setMaxArcRad(500.5);
    // The index makes exchanged texts visible, and the last character lies outside Latin-1, so a
    // narrowing to eight bits would fail as well.
    for (int32_t c = 0; c < TxtOutProfile::kCodeCount; ++c)
        p.setCodeText(static_cast<Code>(c), QStringLiteral("code %1 \u00e9\u4e2d").arg(c));
    // Must follow the loop, which has just given Move the text "code 4 ..."; the empty text
    // replaces it, and the comparison loop below therefore skips Move.
    p.setCode(Code::Move, u"");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("cnc.txtpro8"));
    ASSERT_TRUE(TxtOutProfile::storeFile(p, path));
    auto loaded = TxtOutProfile::loadFile(path);
    ASSERT_TRUE(loaded) << loaded.message().toStdString();
    const TxtOutProfile& q = **loaded;
    EXPECT_EQ(q.lineInc(), -7);
    EXPECT_TRUE(q.genArcs() && q.splitArcs() && q.genCR() && q.rawData() && q.genSummary());
    EXPECT_FALSE(q.appendLF());
    EXPECT_DOUBLE_EQ(q.arcTol(), 0.25);
    EXPECT_DOUBLE_EQ(q.maxArcRad(), 500.5);
    for (int32_t c = 0; c < TxtOutProfile::kCodeCount; ++c) {
        if (c != Code::Move) {
            EXPECT_EQ(text(q, static_cast<Code>(c)), QStringLiteral("code %1 \u00e9\u4e2d").arg(c));
        }
    }
    // Only the pointer shows that the empty text was stored; the comparison after it would accept
    // a null string too.
    ASSERT_NE(q.code(Code::Move), nullptr) << "an empty text is not an absent one";
    EXPECT_EQ(text(q, Code::Move), QString());
}

// A profile with every number set apart from its default and every code text its field's name
// in lower case, so that the stream tells each field apart.
TxtOutProfile distinctProfile()
{
    TxtOutProfile p;
    p.setLineInc(-7);
    // With SplitArcs and RawData left at false, the six flags alternate true and false in stored
    // order, so exchanging two neighbours changes the bytes.
    p.setGenArcs(true);
    p.setGenCR(true);
    p.setGenSummary(true);
    p.setAppendLF(false);
    p.setArcTol(0.25);
    p.setMaxArcRad(500.5);
    // Indexed by Code, so the order must be that of the enumerators. The assertion below checks
    // the count alone; a wrong order puts a text into another field and shows up as a byte
    // difference in the stored-form test.
    const char* names[] = { "header", "footer", "layer", "contour", "move", "line", "arcccw", "arccw", "circle",
        "point", "summaryfile" };
    static_assert(std::size(names) == TxtOutProfile::kCodeCount);
    for (int32_t c = 0; c < TxtOutProfile::kCodeCount; ++c)
        p.setCodeText(static_cast<Code>(c), QLatin1String(names[c]));
    return p;
}

// The profile file as the format describes it, written field by field: the two identifiers,
// the type name, and the twenty fields in their order with their basic types. A field renamed,
// stored with another type or written in another order (which numbers the texts otherwise)
// gives other bytes.
TEST(TxtOutProfileStoredForm, IsTheDeclaredFieldsInTheirOrderWithTheirTypes)
{
    using Declared = PersistTest::Bag<92, true>;
    // These values repeat by hand what distinctProfile() sets, so a change to one needs the same
    // change in the other. Nine numbers and flags here and eleven texts below make the twenty
    // fields.
    Declared declared;
    declared.value("LineInc", int32_t(-7))
        .value("GenArcs", true)
        .value("SplitArcs", false)
        .value("GenCR", true)
        .value("RawData", false)
        .value("GenSummary", true)
        .value("AppendLF", false)
        .value("ArcTol", 0.25)
        .value("MaxArcRad", 500.5);
    // Lower-casing the field name gives the text distinctProfile() uses, for example "ArcCcw" and
    // "arcccw".
    for (const char* field :
        { "Header", "Footer", "Layer", "Contour", "Move", "Line", "ArcCcw", "ArcCw", "Circle", "Point", "SummaryFile" })
        declared.value(field, QString::fromLatin1(field).toLower().toStdU16String());
    // Identifiers and type name are spelled out instead of taken from TxtOutProfileDataDef, so
    // that changing a constant there fails here rather than changing both sides alike.
    Ulv::PersistentTypeDef types(0x232F4A3C, 0x332D4AC7);
    types.addType<Declared>("dravik.tracelon8.TxtOutProfile");
    std::string error;
    const QByteArray expected = PersistTest::writeMain(types, declared, &error);
    ASSERT_FALSE(expected.isEmpty()) << error;

    TxtOutProfile profile = distinctProfile();
    const std::optional<QByteArray> stored = TxtOutProfile::store(profile);
    ASSERT_TRUE(stored);
    EXPECT_TRUE(TqnTest::bytesEqual(std::vector<unsigned char>(stored->begin(), stored->end()),
        std::vector<unsigned char>(expected.begin(), expected.end())));

    // And as a reader that shares nothing with ours walks the file.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("cnc.txtpro8"));
    ASSERT_TRUE(TxtOutProfile::storeFile(profile, path));
    EXPECT_TRUE(
        TqnTest::pythonCheck(TqnTest::sourceRoot() / "field/transfer/tests/check_txtpro8.py", { path.toStdString() }));
}

TEST(TxtOutProfile, FieldsAFileLeavesOutTakeTheirReadingDefaults)
{
    using ProfileBag = PersistTest::Bag<91, true>;
    ProfileBag bag;
    // Two fields out of twenty; each of the others has to come from the reader.
    bag.value("LineInc", int32_t(5)).value("Header", std::u16string(u"%"));
    // Here the constants of the production code are right: the file has to pass as a profile so
    // that only the missing fields matter.
    Ulv::PersistentTypeDef types(TxtOutProfileDataDef::FirstId, TxtOutProfileDataDef::SecondId);
    types.addType<ProfileBag>(TxtOutProfileDataDef::kTypeName);
    std::string error;
    const QByteArray bytes = PersistTest::writeMain(types, bag, &error);
    ASSERT_FALSE(bytes.isEmpty()) << error;
    auto loaded = TxtOutProfile::load(bytes);
    ASSERT_TRUE(loaded) << loaded.message().toStdString();
    EXPECT_EQ((*loaded)->lineInc(), 5);
    // True although the file says nothing, so a missing flag is not simply read as false.
    EXPECT_TRUE((*loaded)->appendLF());
    EXPECT_FALSE((*loaded)->genArcs());
    EXPECT_EQ(text(**loaded, Code::Header), QStringLiteral("%"));
    // A new profile reads back with "#p.txt" because storing writes that text into the file; the
    // reader does not supply it.
    EXPECT_EQ((*loaded)->code(Code::SummaryFile), nullptr) << "a missing pattern is absent, not the default";
}

TEST(TxtOutProfile, OtherFilesAndDamageAreRefusedWithTheReadersText)
{
    // A persistence file of another type set.
    TqnSD::AppNetProfileCifs other;
    other.setName(u"x");
    QByteArray foreign;
    ASSERT_TRUE(other.toBytes(foreign));
    auto a = TxtOutProfile::load(foreign);
    EXPECT_FALSE(a);
    EXPECT_FALSE(a.message().isEmpty());

    TxtOutProfile p;
    const QByteArray good = *TxtOutProfile::store(p);
    // Nothing at all, four bytes, half the file and all but the last byte: even a single missing
    // byte has to be noticed, and each refusal has to carry a message.
    for (qsizetype cut : { qsizetype(0), qsizetype(4), good.size() / 2, good.size() - 1 }) {
        auto b = TxtOutProfile::load(good.left(cut));
        EXPECT_FALSE(b) << cut;
        EXPECT_FALSE(b.message().isEmpty()) << cut;
    }
    EXPECT_FALSE(TxtOutProfile::load(QByteArray("not a profile at all")));
}

// Points the device folders at a temporary directory and empties the application settings, so that
// each test starts with no profile folder and no chosen profile.
class ProfileFolder : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_settings = m_dir.filePath(QStringLiteral("settings"));
        QDir().mkpath(m_settings);
        // The callbacks capture this and read the members when called, so they are valid only
        // while the fixture lives.
        FieldCore::setDeviceBaseFolders({ [this] { return m_dir.path(); }, [this] { return m_settings; } });
        QSettings().clear();
    }
    void TearDown() override
    {
        // Has to happen here, before the members are destroyed, because the registered callbacks
        // still refer to them.
        FieldCore::resetProcessState();
        QSettings().clear();
    }
    QString profiles() const { return m_settings + QStringLiteral("/profiles"); }
    // The line increment serves as a mark by which a test recognises the loaded file. The folder
    // is made on first use, so a test can look at the missing folder before calling this. A failed
    // assertion leaves only this helper, not the calling test.
    void storeAs(const QString& fileName, int32_t lineInc)
    {
        TxtOutProfile p;
        p.setLineInc(lineInc);
        QDir().mkpath(profiles());
        ASSERT_TRUE(TxtOutProfile::storeFile(p, profiles() + u'/' + fileName));
    }

    QTemporaryDir m_dir;
    QString m_settings;
};

TEST_F(ProfileFolder, NamesAreSortedWithoutCaseAndTheExtensionIsCutInAnyCase)
{
    // Both checks on the missing folder must come before the first storeAs(), which creates it.
    EXPECT_TRUE(FieldTransfer::profileNames(profiles()).isEmpty()) << "a missing folder lists none";
    EXPECT_FALSE(QDir(profiles()).exists()) << "listing does not make the folder";
    storeAs(QStringLiteral("beta.txtpro8"), 1);
    // Stored after beta yet listed before it, and found and shortened despite its upper-case
    // extension.
    storeAs(QStringLiteral("Alpha.TXTPRO8"), 1);
    // The extension stands in the middle of this name, and the next entry is a folder with a
    // matching name; neither may be listed.
    storeAs(QStringLiteral("gamma.txtpro8.txt"), 1);
    QDir().mkpath(profiles() + QStringLiteral("/folder.txtpro8"));
    EXPECT_EQ(
        FieldTransfer::profileNames(profiles()), QStringList({ QStringLiteral("Alpha"), QStringLiteral("beta") }));
}

TEST_F(ProfileFolder, TheCurrentProfileIsTheOneTheSettingNames)
{
    EXPECT_EQ(FieldTransfer::loadCurrentTextOutProfile(), nullptr) << "empty setting";
    storeAs(QStringLiteral("Mill.txtpro8"), 42);
    QSettings().setValue(QLatin1String(Field::Keys::kTextOutProfile), QStringLiteral("Mill"));
    auto current = FieldTransfer::loadCurrentTextOutProfile();
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->lineInc(), 42);
    QSettings().setValue(QLatin1String(Field::Keys::kTextOutProfile), QStringLiteral("Gone"));
    EXPECT_EQ(FieldTransfer::loadCurrentTextOutProfile(), nullptr) << "file gone";
    // This path would lead back to the existing Mill file, so a null result shows that the name
    // itself is refused and not that a file was missing.
    QSettings().setValue(QLatin1String(Field::Keys::kTextOutProfile), QStringLiteral("../profiles/Mill"));
    EXPECT_EQ(FieldTransfer::loadCurrentTextOutProfile(), nullptr) << "a path is not a name";
    QFile damaged(profiles() + QStringLiteral("/Bad.txtpro8"));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("garbage");
    // Closing writes the buffered bytes out, so the loader meets the damaged content and not an
    // empty file.
    damaged.close();
    QSettings().setValue(QLatin1String(Field::Keys::kTextOutProfile), QStringLiteral("Bad"));
    EXPECT_EQ(FieldTransfer::loadCurrentTextOutProfile(), nullptr) << "damaged file";
}

} // namespace txt_out_profile_test
} // namespace
