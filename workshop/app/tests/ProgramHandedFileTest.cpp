// A file given to the program by the desktop (a double-click, "Open with"), as a real process
// gets it: on its first start, and from a second start while the program runs, which hands the
// file to the running one and ends. Each kind opens in its module as the explorer opens it; a
// missing file, a file of another kind and a damaged one are refused with a message.

#include "measurement/MsrFile.h"
#include "sketch/CustomItem.h"
#include "testsupport/TestSupport.h"
#include "workshop/draw/model/DrawingData.h"
#include "workshop/draw/model/DrawingStorage.h"
#include "workshop/draw/model/tests/DrawModelSamples.h"
#include "workshop/nesting/model/Nesting.h"
#include "workshop/nesting/model/NestingFile.h"
#include "workshop/quote/model/QuoteData.h"
#include "workshop/quote/model/QuoteFile.h"
#include "workshop/shell/WorkshopHooks.h"
#include "workshop/shell/tests/ChildProcess.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

namespace {
namespace program_handed_file_test {

using ShellTest::Child;
using ShellTest::ChildHome;
using Workshop::ModuleRole;

constexpr int kStartMs = 90000;

QByteArray drawingFile()
{
    DrawingModule::DrawingData document;
    document.addEmptyDrawing("Island");
    return DrawingModule::writeDrawingDocument(document, {});
}

QByteArray nestingFile()
{
    Tqn::CustomItem item;
    item.name = "Backsplash";
    item.quantity = 1;
    return std::move(NestingModule::writeNestingFile(Tqn::Nesting(), {}, {}, { item })).valueOr({});
}

QByteArray quoteFile()
{
    QuoteModule::QuoteData data;
    QuoteModule::QuoteItem item(QuoteModule::QuoteItem::User);
    item.name = "Fitting";
    data.append(item);
    return QuoteModule::writeQuoteFile(data, {}, {});
}

QByteArray measurementFile()
{
    const auto model = DrawSamples::floorAndWall(u"Kitchen");
    return TqnSD::storeMsrDataModelToBytes(*model).valueOr(QByteArray());
}

// A top of 2400 x 600 in millimetres, as a kitchen planner writes it: four LINEs.
QByteArray dxfFile()
{
    QByteArray text = "0\nSECTION\n2\nHEADER\n9\n$INSUNITS\n70\n4\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n";
    const double corners[5][2] = { { 0, 0 }, { 2400, 0 }, { 2400, 600 }, { 0, 600 }, { 0, 0 } };
    for (int i = 0; i < 4; ++i) {
        text += "0\nLINE\n8\nTop\n10\n" + QByteArray::number(corners[i][0]) + "\n20\n"
            + QByteArray::number(corners[i][1]) + "\n30\n0\n11\n" + QByteArray::number(corners[i + 1][0]) + "\n21\n"
            + QByteArray::number(corners[i + 1][1]) + "\n31\n0\n";
    }
    text += "0\nENDSEC\n0\nEOF\n";
    return text;
}

struct HandedRow {
    const char* name;
    const char* fileName; // in the project "Jobs/kitchen", or outside every root when it starts with '/'
    std::function<QByteArray()> bytes; // none: the file is missing
    // The line the program shows the file with ("SHOWN <module> <document path>"), or the start
    // of the message box it says instead ("BOX ...").
    const char* expected;
};

void PrintTo(const HandedRow& row, std::ostream* os)
{
    *os << row.name;
}

enum class Start { First, WhileOneRuns };

class HandedFile : public testing::TestWithParam<std::tuple<HandedRow, Start>> {
protected:
    void SetUp() override
    {
        home.set(QStringLiteral("TQN_APP_CHILD"), QStringLiteral("1"));
        home.set(QStringLiteral("TQN_APP_CHILD_ROOT"), home.root() + QStringLiteral("/Jobs"));
        ASSERT_TRUE(QDir().mkpath(home.root() + QStringLiteral("/Jobs/kitchen")));
        ASSERT_TRUE(QDir().mkpath(home.root() + QStringLiteral("/Downloads")));
    }

    QString place(const HandedRow& row) const
    {
        const QString name = QString::fromLatin1(row.fileName);
        return name.startsWith(u'/') ? home.root() + QStringLiteral("/Downloads") + name
                                     : home.root() + QStringLiteral("/Jobs/kitchen/") + name;
    }

    // The expected line with the outside file's own path put in.
    QString expectedLine(const HandedRow& row) const
    {
        QString line = QString::fromLatin1(row.expected);
        line.replace(QStringLiteral("<downloads>"), home.root() + QStringLiteral("/Downloads"));
        line.replace(QStringLiteral("<file>"), QDir::toNativeSeparators(place(row)));
        return line;
    }

    ChildHome home;
};

TEST_P(HandedFile, OpensInItsModuleOrIsRefusedWithAMessage)
{
    const auto& [row, start] = GetParam();
    const QString file = place(row);
    if (row.bytes) {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(row.bytes());
    }
    const QString expected = expectedLine(row);

    if (start == Start::First) {
        Child program(home, { file });
        EXPECT_TRUE(program.waitForLine(expected, kStartMs)) << program.out().toStdString();
        if (expected.startsWith(QStringLiteral("BOX"))) {
            EXPECT_TRUE(program.waitForLine(QStringLiteral("SHOWN 0 "), kStartMs)) << "the explorer stays";
            EXPECT_FALSE(program.out().contains(QStringLiteral("SHOWN 3 "))) << program.out().toStdString();
        }
        return;
    }

    Child running(home, {});
    ASSERT_TRUE(running.waitForLine(QStringLiteral("READY"), kStartMs)) << running.out().toStdString();
    ASSERT_TRUE(running.waitForLine(QStringLiteral("SHOWN 0 "), kStartMs)) << running.out().toStdString();
    // Given as the desktop gives it: a path against the folder the second start runs in.
    Child second(home, { QFileInfo(file).fileName() }, nullptr, QFileInfo(file).absolutePath());
    EXPECT_EQ(second.finish(kStartMs), 0) << second.err().toStdString();
    EXPECT_FALSE(second.out().contains(QStringLiteral("READY")));
    EXPECT_TRUE(running.waitForLine(expected, kStartMs)) << running.out().toStdString();
}

const HandedRow kHandedRows[] = {
    { "Drawing", "Island.tqnsketch", drawingFile, "SHOWN 1 Jobs/kitchen/Island.tqnsketch" },
    { "Nesting", "Island.dvnx", nestingFile, "SHOWN 2 Jobs/kitchen/Island.dvnx" },
    { "Quote", "Island.dvq", quoteFile, "SHOWN 3 Jobs/kitchen/Island.dvq" },
    { "Measurement", "Smith.tqn8", measurementFile, "SHOWN 1 Jobs/kitchen/Smith" },
    { "Dxf", "Top.dxf", dxfFile, "SHOWN 1 Jobs/kitchen/Top" },
    { "QuoteOutsideTheProjects", "/Offer.dvq", quoteFile, "SHOWN 3 <downloads>/Offer.dvq" },
    { "Missing", "Gone.dvq", nullptr, "BOX \"<file>\" cannot be opened: there is no such file." },
    { "TextRenamedAsAQuote", "Notes.dvq", [] { return QByteArray("Call the customer on Monday.\n"); },
        "BOX Cannot open file" },
    { "OtherKind", "Notes.odt", [] { return QByteArray("PK\x03\x04"); }, "BOX \"<file>\" cannot be opened here" },
};

INSTANTIATE_TEST_SUITE_P(Program, HandedFile,
    testing::Combine(testing::ValuesIn(kHandedRows), testing::Values(Start::First, Start::WhileOneRuns)),
    [](const testing::TestParamInfo<std::tuple<HandedRow, Start>>& case_) {
        return std::string(std::get<0>(case_.param).name)
            + (std::get<1>(case_.param) == Start::First ? "_FirstStart" : "_WhileOneRuns");
    });

} // namespace program_handed_file_test
} // namespace
