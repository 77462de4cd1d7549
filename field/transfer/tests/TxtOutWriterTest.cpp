// The text writer against golden text: the placeholders and their order, the coordinate codes
// with their cut at the last decimal, the units, moves, arcs and circles with their options, raw
// points, and a failing output.

#include "transfer/TxtOutWriter.h"

#include <clocale>
#include <cmath>
#include <numbers>
#include <optional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include <QtCore/QBuffer>
#include <QtCore/QDateTime>
#include <QtCore/QTemporaryDir>

#include "base/geometry/Contour.h"
#include "base/geometry/ElemArc.h"
#include "base/geometry/ElemLine.h"
#include "base/text/Units.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPoly.h"
#include "transfer/TxtOutProfile.h"

namespace {
namespace txt_out_writer_test {

using FieldTransfer::TxtOutProfile;
using FieldTransfer::TxtOutWriter;
using Code = TxtOutProfile::Code;

// Builds the measurement for a test. The static helpers add polylines to a layer and hand back
// references into the model, so the Model must outlive whatever they return.
struct Model {
    std::unique_ptr<TqnSD::MsrDataModel> model = std::make_unique<TqnSD::MsrDataModel>(u"SN1", 0, false);

    // The raw-data tests rely on the default mode, since a layer set to PlaneNone ignores the raw
    // option.
    TqnSD::MsrLayer& layer(const char16_t* name, int32_t mode = 5)
    {
        TqnSD::MsrLayer* l = model->layers().addLayer(name);
        l->setPlaneMode(mode);
        return *l;
    }
    // Each call adds another polyline with an empty contour of its own, so two calls on one layer
    // give the contours numbered 1 and 2.
    static Ulv::Contour& contourOf(TqnSD::MsrLayer& l)
    {
        auto* poly = new TqnSD::MsrPoly();
        l.append(poly);
        poly->setContour(new Ulv::Contour());
        return *poly->contour();
    }
    // Adds points but no contour; a test that needs both sets the contour itself.
    static TqnSD::MsrPoly& rawOf(TqnSD::MsrLayer& l, std::vector<Ulv::Vec3> points, bool closed)
    {
        auto* poly = new TqnSD::MsrPoly();
        l.append(poly);
        for (const Ulv::Vec3& p : points)
            poly->append(p, 0);
        poly->setClosed(closed);
        return *poly;
    }
};

// Returns exactly the bytes written, line ends included. The default file does not have to exist;
// its path merely supplies names. A failed write is reported here, and the text written so far is
// still returned for comparison.
std::string run(const TqnSD::MsrDataModel& model, const TxtOutProfile& profile, bool european = true,
    const QFileInfo& file = QFileInfo(QStringLiteral("/dev/Kitchen/Island.tqn8")))
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    TxtOutWriter writer(&buffer, european);
    // A fixed clock makes the output of #d and #t repeatable; #D and #T show the time of the file
    // instead.
    writer.setClock([] { return QDateTime(QDate(2024, 3, 7), QTime(14, 5, 9)); });
    EXPECT_TRUE(writer.write(model, file, profile));
    return bytes.toStdString();
}

// Codes not listed stay as a new profile has them, and those write nothing, so a test names just
// the outputs it wants to see.
TxtOutProfile profileOf(std::initializer_list<std::pair<Code, const char16_t*>> codes)
{
    TxtOutProfile p;
    for (const auto& [which, text] : codes)
        p.setCode(which, text);
    return p;
}

// Switches the process-wide unit for one scope. The destructor sets index 0 and not the index it
// found, so these must not be nested: the inner one would end the outer one's unit early.
class Unit {
public:
    explicit Unit(int index) { Tqn::setCurrentUnitIndex(index); }
    ~Unit() { Tqn::setCurrentUnitIndex(0); }
};

TEST(TxtOutWriter, WorkedExampleOfOneLineInOneLayer)
{
    Model m;
    Model::contourOf(m.layer(u"Wall")).appendElement(Ulv::Elem_Line({ 0, 0, 0 }, { 100, 50, 0 }));
    TxtOutProfile p
        = profileOf({ { Code::Header, u"%" }, { Code::Layer, u"(#L / #l)" }, { Code::Contour, u"(CONT #c)" },
            { Code::Move, u"N#n G0 X#2X Y#2Y" }, { Code::Line, u"N#n G1 X#2X Y#2Y I#1x" }, { Code::Footer, u"M30" } });
    p.setLineInc(10);
    // The line number counts every line written, whether or not its code asks for it: header,
    // layer and contour use up 10, 20 and 30, so the move is N40.
    EXPECT_EQ(run(*m.model, p), "%\n(Wall / 1)\n(CONT 1)\nN40 G0 X0.00 Y0.00\nN50 G1 X100.00 Y50.00 I100.0\nM30\n");
}

TEST(TxtOutWriter, TheSameUnderAGermanLocale)
{
    // Numbers never follow the process locale; the example's output must not change.
    const char* previous = std::setlocale(LC_ALL, nullptr);
    // Copied because a later setlocale() call may overwrite the string the pointer refers to.
    const std::string saved = previous ? previous : "C";
    // A setlocale() call that fails leaves the locale unchanged, so skipping here needs no
    // restoring.
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8"))
        GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    Model m;
    // The fraction matters: a number that followed the German locale would come out as 100,25.
    Model::contourOf(m.layer(u"Wall")).appendElement(Ulv::Elem_Line({ 0, 0, 0 }, { 100.25, 50, 0 }));
    TxtOutProfile p = profileOf({ { Code::Line, u"X#2X Y#3Y" } });
    const std::string text = run(*m.model, p);
    // Restored before the comparison, as the locale belongs to the whole process and later tests
    // would inherit it.
    std::setlocale(LC_ALL, saved.c_str());
    EXPECT_EQ(text, "X100.25 Y50.000\n");
}

TEST(TxtOutWriter, AllEmptyCodesWriteNothing)
{
    Model m;
    Model::contourOf(m.layer(u"Wall")).appendElement(Ulv::Elem_Line({ 0, 0, 0 }, { 100, 50, 0 }));
    // Not even line ends appear, although AppendLF is on by default: an absent code gives no line
    // at all.
    EXPECT_EQ(run(*m.model, TxtOutProfile()), "");
}

TEST(TxtOutWriter, LineBreaksNumbersAndCommonPlaceholders)
{
    Model m;
    m.model->setProject(u"Kitchen");
    m.model->setName(u"Island");
    m.layer(u"Wall");
    // In the code text a backslash with n starts a new line that gets its own number, so the
    // header uses 10 and 20 and the layer 30. A doubled # or backslash gives one such character,
    // and a backslash with r a bare carriage return.
    TxtOutProfile p
        = profileOf({ { Code::Header, u"#n %\\n#n #p #f #d #t" }, { Code::Layer, u"#n ## \\\\ a\\rb #L" } });
    p.setLineInc(10);
    EXPECT_EQ(run(*m.model, p), "10 %\n20 Kitchen Island 07-03-2024 14:05:09\n30 # \\ a\rb Wall\n");
    // Turns both the appended line ends and the one inside the header into CR LF, while the bare
    // carriage return stays as it is. The second run counts from 10 again.
    p.setGenCR(true);
    EXPECT_EQ(run(*m.model, p, false), "10 %\r\n20 Kitchen Island 03/07/2024 14:05:09\r\n30 # \\ a\rb Wall\r\n");
}

TEST(TxtOutWriter, NamesComeFromTheFileWhenTheModelHasNone)
{
    QTemporaryDir dir;
    // Two dots in the name show that only the last suffix is cut, leaving "Island.v2".
    const QString path = dir.filePath(QStringLiteral("Island.v2.tqn8"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    const QDateTime stamp(QDate(2023, 12, 24), QTime(8, 30, 0));
    // Opened again because setFileTime() works only on an open file.
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(stamp, QFileDevice::FileModificationTime));
    f.close();
    Model m;
    TxtOutProfile p = profileOf({ { Code::Header, u"#p|#f|#D|#T|#L|#X" } });
    // The project name falls back to the folder and the date to the file's own time, not to the
    // 2024 clock of run(). #L and #X mean nothing in a header and stay as written.
    EXPECT_EQ(run(*m.model, p, true, QFileInfo(path)),
        (QDir(dir.path()).dirName() + QStringLiteral("|Island.v2|24-12-2023|08:30:00|#L|#X\n")).toStdString());
}

TEST(TxtOutWriter, WithoutAppendLfTheMeasurementIsOneLine)
{
    Model m;
    Model::contourOf(m.layer(u"Wall")).appendElement(Ulv::Elem_Line({ 0, 0, 0 }, { 10, 0, 0 }));
    TxtOutProfile p = profileOf({ { Code::Header, u"H;" }, { Code::Layer, u"L#l;" }, { Code::Move, u"M#X;" },
        { Code::Line, u"G#X;" }, { Code::Footer, u"E\\nF" } });
    // Drops only the line end added after each code; the one written inside the footer text
    // remains.
    p.setAppendLF(false);
    EXPECT_EQ(run(*m.model, p), "H;L1;M0;G10;E\nF");
}

// One row of the coordinate table. The name becomes part of the test's name, so it must be unique
// and made of letters and digits. The value x is in millimetres, since 100 in unit 3, inches,
// gives 3.94.
struct CodeCase {
    const char* name;
    int unit;
    double x;
    const char16_t* code;
    const char* expected;
};

class CoordinateCode : public testing::TestWithParam<CodeCase> { };

TEST_P(CoordinateCode, IsCutAtItsLastDecimalAndWrittenInTheUnit)
{
    const CodeCase& c = GetParam();
    Unit unit(c.unit);
    QString text = QString::fromUtf16(c.code);
    // Changes the text in place and replaces only codes with the given letter, in exactly that
    // case.
    TxtOutWriter::replaceCoordinateCode(text, u'X', c.x);
    EXPECT_EQ(text.toStdString(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(TxtOutWriter, CoordinateCode,
    testing::Values(CodeCase { "NoDigitsWholeNumber", 0, 1.6, u"#X", "2" },
        CodeCase { "BelowOneWritesZero", 0, 0.4, u"#X", "0" },
        CodeCase { "NegativeBelowOneWritesZero", 0, -0.6, u"#X", "0" },
        CodeCase { "NoNegativeZeroAtTwoDecimals", 0, -0.004, u"#2X", "0.00" },
        CodeCase { "CutNotRoundingLimit", 0, -0.006, u"#2X", "0.00" },
        CodeCase { "SmallNegativeKeptAboveTheCut", 0, -0.012, u"#2X", "-0.01" },
        CodeCase { "InchesTwoDecimals", 3, 100.0, u"#2X", "3.94" },
        CodeCase { "FeetOneDecimal", 4, 3048.0, u"#1X", "10.0" },
        CodeCase { "EveryOccurrenceOfTheSameCode", 0, 5.25, u"#1X #1X #3X", "5.2 5.2 5.250" },
        CodeCase { "ZeroStaysForLaterCodes", 0, 0.4, u"#X #2X", "0 0.00" },
        CodeCase { "OtherLettersUntouched", 0, 5.0, u"#x #2Y #X", "#x #2Y 5" }),
    [](const testing::TestParamInfo<CodeCase>& row) { return std::string(row.param.name); });

TEST(TxtOutWriter, HugeDecimalCountStaysBounded)
{
    // Twenty digits do not fit even a 64-bit integer, so the count has to be limited while it is
    // read. The checks leave the exact limit open.
    QString text = QStringLiteral("#99999999999999999999X");
    TxtOutWriter::replaceCoordinateCode(text, u'X', 1.0);
    EXPECT_TRUE(text.startsWith(QStringLiteral("1.000"))) << text.toStdString();
    EXPECT_LT(text.size(), 100);
}

TEST(TxtOutWriter, FirstPathStartIsThePositionAndASecondContourMovesRelatively)
{
    Model m;
    TqnSD::MsrLayer& l = m.layer(u"Wall");
    Model::contourOf(l).appendElement(Ulv::Elem_Line({ 10, 20, 0 }, { 30, 20, 0 }));
    Model::contourOf(l).appendElement(Ulv::Elem_Line({ 40, 25, 0 }, { 40, 35, 0 }));
    TxtOutProfile p
        = profileOf({ { Code::Contour, u"C#c" }, { Code::Move, u"M#X,#Y r#x,#y" }, { Code::Line, u"L#X,#Y r#x,#y" } });
    // The position starts out at the first path's start, so the first move is relative by 0,0
    // although it goes to 10,20. The second contour counts from where the first ended: 40,25 less
    // 30,20 gives 10,5.
    EXPECT_EQ(run(*m.model, p), "C1\nM10,20 r0,0\nL30,20 r20,0\nC2\nM40,25 r10,5\nL40,35 r0,10\n");
}

TEST(TxtOutWriter, ContourOfOneTinyLineIsAPoint)
{
    Model m;
    // The line is 0.00001 long, so the contour takes the Point code alone and neither the move nor
    // the line is written.
    Model::contourOf(m.layer(u"Wall")).appendElement(Ulv::Elem_Line({ 5, 6, 0 }, { 5.00001, 6, 0 }));
    TxtOutProfile p = profileOf({ { Code::Move, u"M" }, { Code::Line, u"L" }, { Code::Point, u"P#X,#Y" } });
    EXPECT_EQ(run(*m.model, p), "P5,6\n");
}

TEST(TxtOutWriter, ArcWithItsCodesAndItsDirection)
{
    Model m;
    Ulv::Contour& c = Model::contourOf(m.layer(u"Wall"));
    c.appendElement(Ulv::Elem_Arc({ 10, 0, 0 }, { 0, 10, 0 }, { 0, 0 }, true));
    c.appendElement(Ulv::Elem_Arc({ 0, 10, 0 }, { 10, 0, 0 }, { 0, 0 }, false));
    // Lower-case a and b give the centre as seen from the arc's start, capital A and B its own
    // coordinates. The first arc starts at 10,0 around 0,0, hence I-10 J0; the second starts at
    // 0,10, hence I0 J-10.
    TxtOutProfile p = profileOf({ { Code::Move, u"M#X,#Y" }, { Code::Line, u"L" },
        { Code::ArcCcw, u"G3 X#X Y#Y I#a J#b R#r x#x y#y A#A B#B" }, { Code::ArcCw, u"G2 X#X Y#Y I#a J#b" } });
    p.setGenArcs(true);
    // One move is enough, because the second arc starts where the first one ended.
    EXPECT_EQ(run(*m.model, p), "M10,0\nG3 X0 Y10 I-10 J0 R10 x-10 y10 A0 B0\nG2 X10 Y0 I0 J-10\n");
}

TEST(TxtOutWriter, ArcAtTheRadiusLimitIsWrittenAsLines)
{
    Model m;
    Model::contourOf(m.layer(u"Wall")).appendElement(Ulv::Elem_Arc({ 10, 0, 0 }, { 0, 10, 0 }, { 0, 0 }, true));
    TxtOutProfile p = profileOf({ { Code::Move, u"M" }, { Code::Line, u"L#3X,#3Y" }, { Code::ArcCcw, u"ARC" } });
    p.setGenArcs(true);
    // Exactly the arc's radius: a radius equal to the limit already counts as too large.
    p.setMaxArcRad(10.0);
    const std::string text = run(*m.model, p);
    EXPECT_EQ(text.find("ARC"), std::string::npos);
    // A quarter of radius 10 at a chord height of 0.1: floor((pi/2) / (2 acos(0.99))) segments.
    const int n = static_cast<int>(std::floor((std::numbers::pi / 2) / (2 * std::acos(0.99))));
    EXPECT_EQ(std::count(text.begin(), text.end(), 'L'), n);
    EXPECT_TRUE(text.starts_with("M\n"));
    // The last segment has to end on the arc's own end point, with no error left over from the
    // subdivision.
    EXPECT_TRUE(text.ends_with("L0.000,10.000\n")) << text;
}

TEST(TxtOutWriter, SplitArcsHalvesASweepOfHalfATurnOrMore)
{
    Model m;
    Model::contourOf(m.layer(u"Wall")).appendElement(Ulv::Elem_Arc({ 10, 0, 0 }, { -10, 0, 0 }, { 0, 0 }, true));
    TxtOutProfile p = profileOf({ { Code::ArcCcw, u"A#X,#Y" } });
    p.setGenArcs(true);
    // The sweep is exactly half a turn, the smallest that gets split. Without the option it stays
    // one arc; with it, the first half ends at the top, 0,10.
    EXPECT_EQ(run(*m.model, p), "A-10,0\n");
    p.setSplitArcs(true);
    EXPECT_EQ(run(*m.model, p), "A0,10\nA-10,0\n");
}

TEST(TxtOutWriter, CircleWritesNoMoveAndTheNextElementMovesFromBeforeIt)
{
    Model m;
    Ulv::Contour& c = Model::contourOf(m.layer(u"Wall"));
    c.appendElement(Ulv::Elem_Circle({ 10, 0, 0 }, { 0, 0 }, true));
    c.appendElement(Ulv::Elem_Line({ 20, 0, 0 }, { 30, 0, 0 }));
    TxtOutProfile p = profileOf(
        { { Code::Move, u"M#X r#x" }, { Code::Line, u"L#X" }, { Code::Circle, u"O#X,#Y x#x y#y I#a J#b" } });
    p.setGenArcs(true);
    // The circle leaves the position at 10,0, so the line that starts at 20,0 needs a move,
    // relative by 10.
    EXPECT_EQ(run(*m.model, p), "O10,0 x0 y0 I-10 J0\nM20 r10\nL30\n");
}

TEST(TxtOutWriter, RawClosedPolylineOfThreePoints)
{
    Model m;
    TqnSD::MsrLayer& l = m.layer(u"Wall");
    Model::rawOf(l, { { 0, 0, 0 }, { 10, 0, 0 }, { 10, 10, 0 } }, true);
    TxtOutProfile p = profileOf({ { Code::Contour, u"C#c" }, { Code::Move, u"M#X,#Y r#x" },
        { Code::Line, u"L#X,#Y r#x,#y" }, { Code::Point, u"P#X" } });
    p.setRawData(true);
    // Closing adds a line back to the first point: three points give one move and three lines, the
    // last relative by -10,-10.
    EXPECT_EQ(run(*m.model, p), "C1\nM0,0 r0\nL10,0 r10,0\nL10,10 r0,10\nL0,0 r-10,-10\n");
}

TEST(TxtOutWriter, RawDataHasNoEffectInAnUnprojectedLayer)
{
    Model m;
    TqnSD::MsrLayer& l = m.layer(u"Wall", TqnSD::PlaneNone);
    // Raw points and contour differ on purpose: raw output would end at 10,0, while the contour
    // ends at 2,2.
    TqnSD::MsrPoly& poly = Model::rawOf(l, { { 0, 0, 0 }, { 10, 0, 0 } }, false);
    poly.setContour(new Ulv::Contour());
    poly.contour()->appendElement(Ulv::Elem_Line({ 1, 1, 0 }, { 2, 2, 0 }));
    TxtOutProfile p = profileOf({ { Code::Line, u"L#X,#Y" } });
    p.setRawData(true);
    EXPECT_EQ(run(*m.model, p), "L2,2\n");
}

TEST(TxtOutWriter, StoredUserTransformMapsTheOutput)
{
    Model m;
    // Plane coordinates equal model coordinates (identity plane); the user frame moves by (100, 0).
    Model::contourOf(m.layer(u"Wall")).appendElement(Ulv::Elem_Line({ 0, 0, 0 }, { 10, 0, 0 }));
    // The twelve numbers are three rows of four, the fourth in each row being the shift; here x
    // grows by 100.
    m.model->setUserTransformation(Ulv::Trf3(1, 0, 0, 100, 0, 1, 0, 0, 0, 0, 1, 0));
    TxtOutProfile p = profileOf({ { Code::Move, u"M#X" }, { Code::Line, u"L#X" } });
    EXPECT_EQ(run(*m.model, p), "M100\nL110\n");
}

TEST(TxtOutWriter, ContourGoesFromItsPlaneThroughTheModelIntoTheUserFrame)
{
    Model m;
    TqnSD::MsrLayer& l = m.layer(u"Wall");
    // The plane is the model moved by +10 in x; the user frame turns the model by 90 degrees.
    l.setPlaneTransformation(Ulv::Trf3(1, 0, 0, 10, 0, 1, 0, 0, 0, 0, 1, 0));
    m.model->setUserTransformation(Ulv::Trf3(0, -1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0));
    Model::contourOf(l).appendElement(Ulv::Elem_Line({ 0, 0, 0 }, { 0, 5, 0 }));
    TxtOutProfile p = profileOf({ { Code::Move, u"M#X,#Y" }, { Code::Line, u"L#X,#Y" } });
    // The plane transformation leads from model to plane, so it is applied backwards: plane 0,0 is
    // model -10,0. The user frame then maps x,y to -y,x, giving 0,-10. In the same way 0,5 becomes
    // -10,5 and then -5,-10.
    EXPECT_EQ(run(*m.model, p), "M0,-10\nL-5,-10\n");
}

TEST(TxtOutWriter, PlainAndEscapedCodeTextsWriteTheSameCoordinates)
{
    // A code text with a marker goes through the replacements one by one; one without takes the
    // direct way. Both must write the same numbers, the zero rule and the line numbers included.
    Model m;
    TqnSD::MsrLayer& l = m.layer(u"Wall");
    Ulv::Contour& c = Model::contourOf(l);
    // Chosen to meet the zero rule: -0.004 at two decimals and 0.4 at none both become zero, and
    // the codes for the same letter further on in the move text must then agree in both ways of
    // writing.
    c.appendElement(Ulv::Elem_Line({ -0.004, 0.4, 1.25 }, { 100.016, -0.006, -0.012 }));
    c.appendElement(Ulv::Elem_Arc({ 100.016, -0.006, 0 }, { 90.0, 9.994, 0 }, { 90.0, 0.0 }, true));
    c.appendElement(Ulv::Elem_Circle({ 5, 0, 0 }, { 0, 0 }, false));
    const char16_t* move = u"N#n G0 X#2X Y#Y Z#3Z x#x y#1y z#2z X#X #3X";
    const char16_t* line = u"N#n G1 X#2X Y#2Y #Y #1Y Z#3Z dz#z";
    const char16_t* arc = u"N#n G3 X#3X Y#3Y I#3a J#3b R#2r A#A B#1B C#C c#c Z#Z z#z x#x y#y";
    // The added pair is written as a single # at the end of each line, which is removed again
    // before the comparison.
    auto withMarker = [](const char16_t* text) { return QString::fromUtf16(text) + QStringLiteral("##"); };
    TxtOutProfile plain
        = profileOf({ { Code::Move, move }, { Code::Line, line }, { Code::ArcCcw, arc }, { Code::Circle, arc } });
    plain.setGenArcs(true);
    plain.setLineInc(5);
    // Copied after the options are set, so the two profiles differ in their code texts alone.
    TxtOutProfile escaped = plain;
    escaped.setCodeText(Code::Move, withMarker(move));
    escaped.setCodeText(Code::Line, withMarker(line));
    escaped.setCodeText(Code::ArcCcw, withMarker(arc));
    escaped.setCodeText(Code::Circle, withMarker(arc));
    // The second unit is inches, so scaled numbers are compared as well.
    for (int unit : { 0, 3 }) {
        Unit u(unit);
        const QString a = QString::fromStdString(run(*m.model, plain));
        QString b = QString::fromStdString(run(*m.model, escaped));
        b.replace(QStringLiteral("#\n"), QStringLiteral("\n"));
        EXPECT_EQ(a.toStdString(), b.toStdString()) << unit;
        // Without a count, two runs that both wrote too little would still compare equal.
        EXPECT_EQ(a.count(u'\n'), 5);
    }
}

// Accepts a given number of writes and then fails each further one. An unbuffered base class
// passes every write() straight on to writeData(), so the count is that of the writer's own calls.
class FailingDevice : public QIODevice {
public:
    explicit FailingDevice(int okWrites)
        : m_left(okWrites)
    {
        // Opened here because QIODevice refuses to write to a device that is not open.
        open(QIODevice::WriteOnly);
    }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    // The count is tested before it is lowered: with 1 left, the first call succeeds and the next
    // returns -1.
    qint64 writeData(const char*, qint64 size) override { return m_left-- > 0 ? size : -1; }

private:
    int m_left;
};

TEST(TxtOutWriter, AFailedWriteStopsAndWritesNoFooter)
{
    Model m;
    Model::contourOf(m.layer(u"Wall")).appendElement(Ulv::Elem_Line({ 0, 0, 0 }, { 10, 0, 0 }));
    TxtOutProfile p = profileOf({ { Code::Header, u"H" }, { Code::Layer, u"L" }, { Code::Footer, u"F" } });
    // Header, layer and footer are the only lines, each sent in one write, as the contour has no
    // codes. Allowing 0, 1 or 2 writes therefore breaks off at each of them in turn, and 3 are
    // just enough.
    for (int ok = 0; ok < 3; ++ok) {
        FailingDevice device(ok);
        TxtOutWriter writer(&device, true);
        EXPECT_FALSE(writer.write(*m.model, QFileInfo(), p)) << ok;
    }
    FailingDevice enough(3);
    TxtOutWriter writer(&enough, true);
    EXPECT_TRUE(writer.write(*m.model, QFileInfo(), p));
}

// Two numbers of a code text kept apart by the decimal sign alone, or written together, run
// together in the text ("#3X.#3Y" writes "995.005.5.000", "#3X#3Y" "995.0055.000"); every other
// separator, and a "." that is part of more, keeps them apart. Only the placeholders that write a
// number in that code text count.
struct JoinRow {
    const char* name;
    // Decides which placeholders count as numbers: #3X does in a line but not in the header.
    Code code;
    const char16_t* text;
    const char* first; // empty: none found
    const char* second;
};

// Found by GoogleTest through the argument's namespace, so it must stay beside JoinRow. It names
// the row in messages where the raw bytes of the struct would appear otherwise.
void PrintTo(const JoinRow& row, std::ostream* os)
{
    *os << row.name;
}

class NumbersJoined : public testing::TestWithParam<JoinRow> { };

TEST_P(NumbersJoined, ByTheDecimalSignAloneAreFound)
{
    const JoinRow& row = GetParam();
    const std::optional<FieldTransfer::RunTogetherNumbers> found
        = FieldTransfer::numbersJoinedByDecimalSign(row.code, QString::fromUtf16(row.text));
    if (row.first[0] == 0) {
        // The streamed values are evaluated only when the check fails, which means a pair was
        // found, so an empty optional is never dereferenced.
        EXPECT_FALSE(found) << found->first.toStdString() << " " << found->second.toStdString();
        return;
    }
    ASSERT_TRUE(found);
    EXPECT_EQ(found->first.toStdString(), row.first);
    EXPECT_EQ(found->second.toStdString(), row.second);
    // True when nothing stands between the two: "#3X#3Y" contains both names back to back,
    // "#3X.#3Y" does not.
    EXPECT_EQ(found->adjoining, QString::fromUtf16(row.text).contains(found->first + found->second));
}

// In the ArcCentre row the comma separates the first pair, so the search has to go on to the
// second. In EscapedHashIsText the doubled # leaves 3X as plain text and just one number. In
// LayerNameIsNoNumber #l is a number but #L a name, so no pair arises.
INSTANTIATE_TEST_SUITE_P(Rows, NumbersJoined,
    testing::Values(JoinRow { "CoordinatesByADot", Code::Line, u"G1 X#3X.#3Y", "#3X", "#3Y" },
        JoinRow { "NoDecimalsByTwoDots", Code::Point, u"#X..#Y", "#X", "#Y" },
        JoinRow { "LineNumberAndCoordinate", Code::Move, u"N#n.#2X", "#n", "#2X" },
        JoinRow { "ArcCentre", Code::ArcCw, u"#3X,#3Y.#2A", "#3Y", "#2A" },
        JoinRow { "LayerNumbers", Code::Layer, u"#n.#l", "#n", "#l" },
        JoinRow { "CoordinatesWrittenTogether", Code::Line, u"G1 X#3X#3Y", "#3X", "#3Y" },
        JoinRow { "LineNumberBeforeACoordinate", Code::Move, u"N#n#2X", "#n", "#2X" },
        JoinRow { "CommaKeepsApart", Code::Line, u"#3X,#3Y", "", "" },
        JoinRow { "BlankKeepsApart", Code::Line, u"#3X. #3Y", "", "" },
        JoinRow { "LetterKeepsApart", Code::Line, u"X#3X.Y#3Y", "", "" },
        JoinRow { "EscapedHashIsText", Code::Line, u"##3X.#3Y", "", "" },
        JoinRow { "NewLineKeepsApart", Code::Line, u"#3X.\\n#3Y", "", "" },
        JoinRow { "NoCoordinatesInTheHeader", Code::Header, u"#3X.#3Y", "", "" },
        JoinRow { "LayerNameIsNoNumber", Code::Layer, u"#l.#L", "", "" },
        JoinRow { "NumberThenText", Code::Line, u"#3X.5", "", "" }),
    [](const testing::TestParamInfo<JoinRow>& row) { return std::string(row.param.name); });

} // namespace txt_out_writer_test
} // namespace
