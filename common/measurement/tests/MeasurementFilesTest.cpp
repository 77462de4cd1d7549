/*
 * Runs the readers of stored measurements and door openings against good, wrong, missing and
 * damaged input, and checks the names they return or the message they fail with. Fixture functions
 * produce the bytes with the library's own writers, readWith() hands them to one reader through a
 * file or from memory, and describe() flattens the resulting model into an Outcome. The
 * parameterised test compares that Outcome with a row of kCases, after rows() has paired each case
 * with the readers it suits. The damage tests at the end bypass the table and call the readers
 * directly on cut, altered or oversized input.
 */
#include <gtest/gtest.h>

#include <QtCore/QByteArray>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QString>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "DoorSamples.h"
#include "measurement/MeasurementFiles.h"
#include "measurement/MsrAttrDef.h"
#include "measurement/MsrAttrList.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrFile.h"
#include "measurement/doors/DoorProject.h"
#include "measurement/doors/Opening.h"
#include "testsupport/TestSupport.h"

namespace {
namespace measurement_files_test {

using namespace TqnSD;

// Rows of kCases leave a name null where none is expected. It becomes a null QString here, which
// compares equal to an empty one, so a null entry means that the model must hold an empty name.
QString text(const char16_t* s)
{
    return s == nullptr ? QString() : QString::fromUtf16(s);
}

// The fixtures, written by this library: a measurement with information
// fields, an opening (the double door of the sample job, named "Front door",
// its measurement "Measurement") and the whole sample job.
QByteArray measurementBytes()
{
    MsrDataModel model(u"SN-1", 1700000000, false);
    model.setProject(u"Smith");
    model.setName(u"Kitchen");
    // The definitions have to be complete before the value list is built from them. Values are
    // then set by position in the order of the appends: 0 is Customer, 1 is Remarks.
    MsrAttrDefList defs;
    defs.append(MsrAttrDefString(u"Customer", false));
    defs.append(MsrAttrDefRemark(u"Remarks", false));
    MsrAttrList attrs(defs);
    attrs.set(0, u"Smith & Sons");
    attrs.set(1, u"Side entrance");
    model.setAttrList(attrs);
    auto bytesStored = storeMsrDataModelToBytes(model);
    // An ASSERT cannot be used in a function that returns a value, so a failed store is only
    // recorded here. The test then goes on with the empty array from valueOr().
    EXPECT_TRUE(bytesStored) << bytesStored.message().toStdString();
    QByteArray bytes = std::move(bytesStored).valueOr({});
    return bytes;
}

QByteArray openingBytes()
{
    std::unique_ptr<Project> job = DoorSamples::sampleProject();
    // The opening is taken out of the job and owned here from now on. It is declared after the
    // job, so it is also destroyed before it.
    std::unique_ptr<Opening> opening(job->takeOpening(1));
    MsrDataModel& model = opening->model();
    // describe() reports a model without an attribute list as changed, so the fixture stores one.
    // The row for an opening that was only looked at can then expect an unchanged model.
    MsrAttrDefList defs;
    defs.append(MsrAttrDefString(u"Room", false));
    MsrAttrList attrs(defs);
    attrs.set(0, u"Hall");
    model.setAttrList(attrs);
    QString error;
    QByteArray bytes = writeDoorBytes(*opening, &error);
    EXPECT_FALSE(bytes.isEmpty()) << error.toStdString();
    return bytes;
}

QByteArray jobBytes()
{
    QString error;
    // The temporary job lives until the end of this full expression, so the reference passed to
    // the writer stays valid for the whole call.
    QByteArray bytes = writeDoorBytes(*DoorSamples::sampleProject(), &error);
    EXPECT_FALSE(bytes.isEmpty()) << error.toStdString();
    return bytes;
}

// The readers differ in two ways, file or memory and measurement or opening. readsFiles() and
// readsOpenings() split a value into these two answers, and a new reader has to be added to both
// of them and to the list in rows().
enum class Reader { MeasurementFile, MeasurementBytes, OpeningFile, OpeningBytes };
// Missing and Empty both yield no bytes. They differ only in readWith(), which writes a file of
// length zero for Empty and no file at all for Missing.
enum class Input { Measurement, Opening, Job, Missing, Empty, Garbage, CutInHeader, CutHalfway, Overwritten };

const char* readerName(Reader r)
{
    switch (r) {
    case Reader::MeasurementFile:
        return "MeasurementFile";
    case Reader::MeasurementBytes:
        return "MeasurementBytes";
    case Reader::OpeningFile:
        return "OpeningFile";
    case Reader::OpeningBytes:
        return "OpeningBytes";
    }
    // Each enumerator returns inside the switch, so only a value outside the enumeration gets
    // here.
    return "?";
}

bool readsFiles(Reader r)
{
    return r == Reader::MeasurementFile || r == Reader::OpeningFile;
}

bool readsOpenings(Reader r)
{
    return r == Reader::OpeningFile || r == Reader::OpeningBytes;
}

// The fixtures are written anew on each call, so a case can cut or overwrite its bytes without
// touching those of another case.
QByteArray inputBytes(Input input)
{
    switch (input) {
    case Input::Measurement:
        return measurementBytes();
    case Input::Opening:
        return openingBytes();
    case Input::Job:
        return jobBytes();
    case Input::Missing:
    case Input::Empty:
        return QByteArray();
    case Input::Garbage:
        return QByteArray("This is a text file, not a stream of any kind.\n");
    case Input::CutInHeader:
        return measurementBytes().left(6);
    case Input::CutHalfway: {
        const QByteArray bytes = measurementBytes();
        // The division rounds down, so a stream of 101 bytes keeps its first 50.
        return bytes.left(bytes.size() / 2);
    }
    case Input::Overwritten: {
        QByteArray bytes = openingBytes();
        const qsizetype from = bytes.size() / 3;
        // Overwrites at most 64 bytes from one third of the stream onwards. With 300 bytes that is
        // 100 to 163; with 90 bytes the start is 30 and std::min stops the loop at 90, before the
        // end is passed.
        for (qsizetype i = from; i < std::min(bytes.size(), from + 64); ++i)
            bytes[i] = '\xff';
        return bytes;
    }
    }
    return QByteArray();
}

// What one reader made of one input: the names it holds and its marks.
struct Outcome {
    bool read = false;
    QString error;
    QString openingName;
    QString project;
    QString name;
    // Starts as true, the value the test rejects, so a path that forgets to set the mark fails
    // instead of passing by default.
    bool changed = true;
};

Outcome describe(const MsrDataModel& model)
{
    Outcome out;
    out.read = true;
    out.project = text(model.project());
    out.name = text(model.name());
    // A lost attribute list counts as a change too. The fixtures that are read successfully store
    // information fields, so a reader that drops them shows up here.
    out.changed = model.isChangedWithAttributes() || model.attrList() == nullptr;
    return out;
}

// Gives one reader one input. The Outcome holds QString copies of the names, so it stays valid
// after the loaded object is freed at the end of the inner block.
Outcome readWith(Reader reader, Input input, const QString& project, const QString& measurement)
{
    TqnTest::TempDir dir;
    const QString path = QString::fromStdString(dir.file("input.bin").string());
    const QByteArray bytes = inputBytes(input);
    // The from-memory readers get the bytes directly and need no file. For Missing the path is
    // still passed on, and it then names a file that does not exist.
    if (readsFiles(reader) && input != Input::Missing)
        TqnTest::writeFileBytes(dir.file("input.bin"), bytes.constData(), static_cast<size_t>(bytes.size()));
    Outcome out;
    QString error = QStringLiteral("untouched");
    if (readsOpenings(reader)) {
        const Tqn::Result<std::unique_ptr<Opening>> opening = reader == Reader::OpeningFile
            ? loadOpeningProjectFile(QFileInfo(path), project, measurement)
            : openingProjectFromBytes(bytes, project, measurement);
        if (opening) {
            // describe() replaces the whole Outcome, so the opening's own values have to be added
            // after it. The change marks are combined, and a mark on either the opening or its
            // measurement is enough to fail the case.
            out = describe((*opening)->model());
            out.openingName = (*opening)->name().toQString();
            out.changed = out.changed || (*opening)->isChanged();
        }
        else {
            error = opening.message();
        }
    }
    else {
        const Tqn::Result<std::unique_ptr<MsrDataModel>> model = reader == Reader::MeasurementFile
            ? loadMeasurementFile(QFileInfo(path), project, measurement)
            : measurementFromBytes(bytes, project, measurement);
        if (model)
            out = describe(**model);
        else
            error = model.message();
    }
    if (!out.read)
        out.error = error;
    return out;
}

// ---------------------------------------------------------------- the cases as rows

struct Case {
    const char* name;
    Input input;
    bool openings; // rows for the opening readers, else for the measurement readers
    const char16_t* project;
    const char16_t* measurement;
    // Expected: read or not; the names it then holds; else a part of the message.
    bool read;
    const char16_t* openingName;
    const char16_t* modelProject;
    const char16_t* modelName;
    // Searched for anywhere in the message, not compared as a whole. The rows for a missing file
    // look for "input.bin", which makes sure the message names the file.
    const char* errorPart;
};

// The project argument decides whether names are replaced. With an empty project the measurement
// argument "Other" is ignored and "Smith" and "Kitchen" stay; with "Job 12" and "Wall A" both
// stored names give way. For an opening, "Door 3" becomes the name of the opening and of its
// measurement.
const Case kCases[] = {
    { "EmptyProjectKeepsTheStoredNames", Input::Measurement, false, u"", u"Other", true, nullptr, u"Smith", u"Kitchen",
        nullptr },
    { "ProjectNameRenamesTheMeasurement", Input::Measurement, false, u"Job 12", u"Wall A", true, nullptr, u"Job 12",
        u"Wall A", nullptr },
    { "SameNamesStayUnchanged", Input::Measurement, false, u"Smith", u"Kitchen", true, nullptr, u"Smith", u"Kitchen",
        nullptr },
    { "OpeningIsNoMeasurement", Input::Opening, false, u"", u"", false, nullptr, nullptr, nullptr, "cannot be read" },
    { "EmptyInputIsNoMeasurement", Input::Empty, false, u"", u"", false, nullptr, nullptr, nullptr, "cannot be read" },
    { "GarbageIsNoMeasurement", Input::Garbage, false, u"", u"", false, nullptr, nullptr, nullptr, "cannot be read" },
    { "CutInTheHeader", Input::CutInHeader, false, u"", u"", false, nullptr, nullptr, nullptr, "cannot be read" },
    { "CutHalfway", Input::CutHalfway, false, u"Job", u"M", false, nullptr, nullptr, nullptr, "cannot be read" },
    { "MissingFileIsNoMeasurement", Input::Missing, false, u"", u"", false, nullptr, nullptr, nullptr, "input.bin" },

    { "EmptyProjectKeepsTheOpeningsNames", Input::Opening, true, u"", u"Other", true, u"Front door", nullptr,
        u"Measurement", nullptr },
    { "ProjectNameRenamesOpeningAndMeasurement", Input::Opening, true, u"Job 12", u"Door 3", true, u"Door 3", u"Job 12",
        u"Door 3", nullptr },
    { "JobIsNoOpening", Input::Job, true, u"", u"", false, nullptr, nullptr, nullptr, "holds no door opening" },
    { "MeasurementIsNoOpening", Input::Measurement, true, u"", u"", false, nullptr, nullptr, nullptr,
        "cannot be read" },
    { "EmptyInputIsNoOpening", Input::Empty, true, u"", u"", false, nullptr, nullptr, nullptr, "cannot be read" },
    { "GarbageIsNoOpening", Input::Garbage, true, u"", u"", false, nullptr, nullptr, nullptr, "cannot be read" },
    { "OverwrittenOpening", Input::Overwritten, true, u"Job", u"D", false, nullptr, nullptr, nullptr,
        "cannot be read" },
    { "MissingFileIsNoOpening", Input::Missing, true, u"", u"", false, nullptr, nullptr, nullptr, "input.bin" },
};

// Points into kCases, which has static storage, so the pointer stays valid for as long as the
// tests run.
struct Row {
    Reader reader;
    const Case* c;
};

// Pairs each case with the file reader and the memory reader of its kind; a missing file makes
// sense for the file reader only. The nine measurement cases give 8 x 2 + 1 = 17 rows and the
// eight opening cases 7 x 2 + 1 = 15, together 32.
std::vector<Row> rows()
{
    std::vector<Row> out;
    for (const Case& c : kCases) {
        for (Reader r :
            { Reader::MeasurementFile, Reader::MeasurementBytes, Reader::OpeningFile, Reader::OpeningBytes }) {
            if (readsOpenings(r) != c.openings || (c.input == Input::Missing && !readsFiles(r)))
                continue;
            out.push_back({ r, &c });
        }
    }
    return out;
}

class MeasurementFiles : public ::testing::TestWithParam<Row> { };

TEST_P(MeasurementFiles, Reads)
{
    const Case& c = *GetParam().c;
    const Outcome out
        = readWith(GetParam().reader, c.input, QString::fromUtf16(c.project), QString::fromUtf16(c.measurement));
    // Stops here on a mismatch, because the names of an Outcome that was not read are only
    // defaults and comparing them would add noise.
    ASSERT_EQ(out.read, c.read) << out.error.toStdString();
    if (c.read) {
        EXPECT_EQ(out.project, text(c.modelProject));
        EXPECT_EQ(out.name, text(c.modelName));
        if (c.openings) {
            EXPECT_EQ(out.openingName, text(c.openingName));
        }
        EXPECT_FALSE(out.changed) << "a file only looked at must count as unchanged";
    }
    else {
        EXPECT_TRUE(out.error.contains(QString::fromUtf8(c.errorPart))) << out.error.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MeasurementFiles, ::testing::ValuesIn(rows()), [](const ::testing::TestParamInfo<Row>& row) {
        // Each case runs under more than one reader, so the reader's name is put in front to keep
        // the test names unique, as in "OpeningFile_JobIsNoOpening".
        return std::string(readerName(row.param.reader)) + "_" + row.param.c->name;
    });

// ---------------------------------------------------------------- damage sweeps

// Every cut of each fixture, through the reader of its kind, gives none with a
// reason; a stream is never half-read into an object.
TEST(MeasurementFilesDamage, EveryCutGivesNoneWithAReason)
{
    // The flag beside the bytes selects the reader: true for the opening reader, false for the
    // measurement reader.
    const std::pair<QByteArray, bool> fixtures[] = { { measurementBytes(), false }, { openingBytes(), true } };
    for (const auto& [bytes, opening] : fixtures) {
        // Spreads the cuts evenly over the stream. For 1000 bytes the step is 16, which gives 63
        // cuts from 0 to 992. Below 61 bytes the division gives 0, and std::max keeps the step at
        // 1 so that the loop still ends.
        const qsizetype step = std::max<qsizetype>(1, bytes.size() / 61);
        // The first cut leaves nothing at all. The full length is excluded, since the undamaged
        // stream would be read.
        for (qsizetype cut = 0; cut < bytes.size(); cut += step) {
            QString error;
            bool read = false;
            if (opening) {
                const auto loaded = openingProjectFromBytes(bytes.left(cut), QStringLiteral("P"), QStringLiteral("M"));
                read = loaded.ok();
                error = loaded.message();
            }
            else {
                const auto loaded = measurementFromBytes(bytes.left(cut), QStringLiteral("P"), QStringLiteral("M"));
                read = loaded.ok();
                error = loaded.message();
            }
            EXPECT_FALSE(read) << "cut at " << cut;
            EXPECT_FALSE(error.isEmpty()) << "cut at " << cut;
        }
    }
}

// A byte changed anywhere never crashes a reader: either a model comes back or
// a reason does.
TEST(MeasurementFilesDamage, ChangedBytesNeverCrash)
{
    const std::pair<QByteArray, bool> fixtures[] = { { measurementBytes(), false }, { openingBytes(), true } };
    for (const auto& [bytes, opening] : fixtures) {
        const qsizetype step = std::max<qsizetype>(1, bytes.size() / 53);
        for (qsizetype at = 0; at < bytes.size(); at += step) {
            // A fresh copy for each position, so exactly one byte differs from the fixture at a
            // time.
            QByteArray damaged = bytes;
            // XOR with a value other than zero changes any byte: 0x00 becomes 0x5a and 0x5a
            // becomes 0x00.
            damaged[at] = static_cast<char>(damaged[at] ^ 0x5a);
            QString error;
            bool read = false;
            if (opening) {
                const auto loaded = openingProjectFromBytes(damaged, QString(), QString());
                read = loaded.ok();
                error = loaded.message();
            }
            else {
                const auto loaded = measurementFromBytes(damaged, QString(), QString());
                read = loaded.ok();
                error = loaded.message();
            }
            // A changed byte may still form a readable stream, for example inside a text, so
            // success is accepted. Only a failure without a message counts as an error.
            EXPECT_TRUE(read || !error.isEmpty()) << "byte " << at;
        }
    }
}

// A file beyond the bound is refused before a byte of it is read (the file is
// sparse: it takes no disk space).
TEST(MeasurementFilesDamage, AnOversizedFileIsRefusedUnread)
{
    TqnTest::TempDir dir;
    const QString path = QString::fromStdString(dir.file("huge.tqn8").string());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The file starts with a real measurement, and resize() then extends it to one byte above the
    // bound.
    ASSERT_TRUE(file.write(measurementBytes()) > 0);
    ASSERT_TRUE(file.resize(kMaxMeasurementFileBytes + 1));
    // Closing writes out what is buffered, so the QFileInfo objects made below see the final size.
    file.close();
    QString error;
    const auto loaded1 = loadMeasurementFile(QFileInfo(path), QString(), QString());
    error = loaded1.message();
    EXPECT_FALSE(loaded1);
    EXPECT_TRUE(error.contains(QStringLiteral("huge.tqn8"))) << error.toStdString();
    error.clear();
    const auto loaded2 = loadOpeningProjectFile(QFileInfo(path), QString(), QString());
    error = loaded2.message();
    EXPECT_FALSE(loaded2);
    EXPECT_FALSE(error.isEmpty());
}

} // namespace measurement_files_test
} // namespace
