/*
 * Turns a measurement model into text by filling the code texts of a profile: header, then for
 * each layer its own text and its objects, then the footer. Objects become move, line, arc, circle
 * or point codes, taken either from fitted contours or from raw points. Text codes go through
 * writeLines, which numbers, fills and sends them; element codes go through writeElement, which
 * uses a token list built by prepare where the code text allows it. The calls share the current
 * position, the line number and the output transformation, which write resets or sets for each
 * run. A failed device write returns false up through the calls and ends the run.
 */
#include "transfer/TxtOutWriter.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>
#include <optional>

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QIODevice>

#include "base/Exceptions.h"
#include "base/geometry/Contour.h"
#include "base/geometry/ElemArc.h"
#include "base/text/Units.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPoly.h"
#include "transfer/TxtOutProfile.h"

namespace FieldTransfer {

namespace {

constexpr char16_t kHashMarker = u'\u2593';
constexpr char16_t kBackslashMarker = u'\u2591';
// Squared distance under which a move lands where the output already is.
constexpr double kSameMoveSquared = 1e-8;
// A contour of one line shorter than this is a point.
constexpr double kPointLineLength = 1e-4;
// Chord height of arcs written as lines, in millimetres whatever the profile's tolerance.
constexpr double kChordHeight = 0.1;
// Arcs of enormous radius would ask for millions of segments; the count is bounded.
constexpr int32_t kMaxSegments = 100000;
// A code's decimals are bounded so that the text of a value stays short.
constexpr int32_t kMaxDecimals = 60;
// Layers in this plane mode are written from their contours even when the profile asks for raw
// data.
constexpr int32_t kUnprojectedPlaneMode = 6;

using Code = TxtOutProfile::Code;

// Visits the elements in list order until visit returns false, and returns false only in that
// case. An empty list gives true, so a caller can pass the result on as "no write failed".
template <class F> bool forEachElement(const Ulv::Contour& contour, F visit)
{
    const auto* head = contour.elements().head();
    if (!head)
        return true;
    const auto* node = head;
    // The list is a ring: the end is reached when the walk is back at head, not at a null pointer.
    // That needs the test after the step, since the walk also starts at head.
    do {
        if (node->value && !visit(*node->value))
            return false;
        node = node->next;
    } while (node != head);
    return true;
}

// Counts only nodes that hold an element, the same ones forEachElement visits, so a count of 1
// means exactly one visit.
int32_t elementCount(const Ulv::Contour& contour)
{
    int32_t n = 0;
    (void)forEachElement(contour, [&n](const Ulv::Elem&) {
        ++n;
        return true;
    });
    return n;
}

// Distance in x and y only; the height of p plays no part, so a helical arc still gives its plan
// radius.
double planDistance(const Ulv::Vec3& p, const Ulv::Vec2& c)
{
    return std::hypot(p.x - c.x, p.y - c.y);
}

// Segments of an arc of radius r over |sweep|: as many as keep the chord height at 0.1 mm,
// at least one (also where the formula has no value).
int32_t segmentCount(double r, double sweep)
{
    // A chord over the angle 2 * half stands kChordHeight off the arc. For r = 10 half is
    // acos(0.99), about 0.1415, and a full circle gives floor(6.2832 / 0.2831) = 22 segments.
    const double half = std::acos((r - kChordHeight) / r);
    const double n = std::floor(std::fabs(sweep) / (2.0 * half));
    // With r = 0 or r below 0.05 the acos argument is under -1 and n is not a number; with a huge
    // r half can become 0 and n infinite. Both give 1, so callers can divide by the result.
    if (!std::isfinite(n) || n < 1.0)
        return 1;
    return n > kMaxSegments ? kMaxSegments : static_cast<int32_t>(n);
}

QString text16(const char16_t* text)
{
    return text ? QString::fromUtf16(text) : QString();
}

// The coordinate letters of an element's code text, in the order the writer replaces them; none
// for the other code texts.
QStringView coordinateLetters(int32_t which)
{
    // The order matches pointValues and arcValues. prepare also uses a letter's place in this
    // string as its index into the decimals lists, which writeElement reads back.
    switch (which) {
    case Code::Move:
    case Code::Line:
    case Code::Point:
        return u"XYxyZz";
    case Code::ArcCcw:
    case Code::ArcCw:
    case Code::Circle:
        return u"XYxyABabrZzCc";
    default:
        return {};
    }
}

// A placeholder of a code text: "#", decimal digits (none or more), and the character after them.
struct CodeScan {
    // "#3X" gives length 3, digits 1, decimals 3 and letter X; "#X" gives length 2, digits 0 and
    // decimals 0.
    qsizetype length = 0; // of the whole placeholder
    qsizetype digits = 0;
    int64_t decimals = 0; // the digits' value, bounded
    QChar letter;
};

// The placeholder that starts at position i; none where no "#" with a character after its digits
// does.
std::optional<CodeScan> scanCode(const QString& text, qsizetype i)
{
    if (i >= text.size() || text[i] != u'#')
        return std::nullopt;
    qsizetype j = i + 1;
    int64_t d = 0;
    while (j < text.size() && text[j] >= u'0' && text[j] <= u'9') {
        // Clamped at each digit, so a long run of digits cannot overflow the number.
        d = std::min<int64_t>(d * 10 + (text[j].unicode() - u'0'), 1000000);
        ++j;
    }
    // "#" or "#3" at the very end of the text has no letter and is plain text.
    if (j >= text.size())
        return std::nullopt;
    return CodeScan { j + 1 - i, j - i - 1, d, text[j] };
}

// The decimals of the code that starts at position i ("#", digits, the letter): the length of
// the code, or 0 when none of that letter starts there.
qsizetype codeAt(const QString& text, qsizetype i, QChar letter, int32_t& decimals)
{
    const std::optional<CodeScan> code = scanCode(text, i);
    // decimals is set only on a match; on a return of 0 the caller's value stays as it was.
    if (!code || code->letter != letter)
        return 0;
    decimals = static_cast<int32_t>(std::min<int64_t>(code->decimals, kMaxDecimals));
    return code->length;
}

// 10 to the power of minus decimals.
double cutOf(int32_t decimals)
{
    static constexpr double kCuts[] = { 1.0, 1e-1, 1e-2, 1e-3, 1e-4, 1e-5, 1e-6, 1e-7, 1e-8 };
    // The table covers 0 to 8 decimals without a call to pow; decimals must not be negative.
    return decimals < 9 ? kCuts[decimals] : std::pow(10.0, -decimals);
}

QString fixed(double value, int32_t decimals)
{
    // The largest double has 309 digits before the point; with a sign, the point and kMaxDecimals
    // decimals it still fits. to_chars writes a point as decimal sign whatever the locale.
    char buffer[512];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    if (ec != std::errc())
        return QStringLiteral("0");
    return QString::fromLatin1(buffer, end - buffer);
}

} // namespace

// Finds the first two neighbouring number placeholders whose output would run into one number.
// "#3X#3Y" is reported with the last member true, "#3X.#3Y" with false, and "#3X #3Y" is not
// reported because of the blank.
std::optional<RunTogetherNumbers> numbersJoinedByDecimalSign(int32_t which, const QString& text)
{
    // The placeholders that write a number in this code text, as the writer replaces them: the
    // line number everywhere, the layer and contour numbers in their own texts, and the
    // coordinate letters (any decimals) of the element texts.
    const QStringView letters = coordinateLetters(which);
    const QStringView plain = which == Code::Layer ? QStringView(u"nl")
        : which == Code::Contour                   ? QStringView(u"nc")
                                                   : QStringView(u"n");
    constexpr QChar kDecimalSign = u'.';
    std::optional<QString> previous;
    QString between;
    for (qsizetype i = 0; i < text.size();) {
        // An escaped "##" writes a plain "#" and so separates two numbers. It must be taken before
        // scanCode, which would read its second "#" as the letter of a placeholder.
        if (text[i] == u'#' && i + 1 < text.size() && text[i + 1] == u'#') {
            between += QStringLiteral("##");
            i += 2;
            continue;
        }
        qsizetype length = 0;
        // The line, layer and contour numbers are replaced only in the bare form, so "#2n" is not
        // a number here, whereas "#2X" is.
        if (const std::optional<CodeScan> scanned = scanCode(text, i);
            scanned && (letters.contains(scanned->letter) || (scanned->digits == 0 && plain.contains(scanned->letter))))
            length = scanned->length;
        if (length == 0) {
            // Other text, including placeholders that are not in the letter sets, is collected
            // character by character and counts as a separator unless it is all points.
            between += text[i++];
            continue;
        }
        const QString code = text.mid(i, length);
        // Written together ("#3X#3Y") or with the decimal sign alone between them, the two
        // numbers read as one.
        if (previous && std::all_of(between.begin(), between.end(), [&](QChar c) { return c == kDecimalSign; }))
            return RunTogetherNumbers { *previous, code, between.isEmpty() };
        // The second placeholder becomes the first of the next pair, so in a row of three both
        // gaps are looked at.
        previous = code;
        between.clear();
        i += length;
    }
    return std::nullopt;
}

TxtOutWriter::TxtOutWriter(QIODevice* output, bool europeanDates)
    : m_output(output)
    , m_europeanDates(europeanDates)
    , m_clock([] { return QDateTime::currentDateTime(); })
{
    // write uses the device without a further check, so a null one is refused here.
    if (!output)
        throw Ulv::NullPointerException("TxtOutWriter::TxtOutWriter");
}

QString TxtOutWriter::toCodeText(const char16_t* text)
{
    QString s = text16(text);
    // Pairs are taken from the left: "###n" becomes the marker and "#n", and later writes "#"
    // followed by the line number. Likewise two backslashes before an "n" write one backslash and
    // the "n" instead of breaking the line.
    s.replace(QStringLiteral("##"), QString(QChar(kHashMarker)));
    s.replace(QStringLiteral("\\\\"), QString(QChar(kBackslashMarker)));
    return s;
}

// Replaces the codes of one letter in text, whatever their decimals, by valueMm in the current
// unit. Each round takes the first code left and replaces all its exact repeats at once; as the
// number put in holds no "#", the rounds come to an end.
void TxtOutWriter::replaceCoordinateCode(QString& text, QChar letter, double valueMm)
{
    if (!text.contains(letter) || !text.contains(u'#'))
        return;
    double value = valueMm / Tqn::unitToMm(Tqn::currentUnitIndex());
    bool zeroed = false;
    for (;;) {
        int32_t decimals = 0;
        qsizetype at = 0;
        qsizetype length = 0;
        for (; at < text.size(); ++at) {
            length = codeAt(text, at, letter, decimals);
            if (length > 0)
                break;
        }
        if (length == 0)
            return;
        // The cut is at the code's last decimal, not at its rounding limit, so that no value
        // writes as a negative zero.
        if (zeroed || std::fabs(value) < cutOf(decimals)) {
            // At 3 decimals -0.0007 writes "0.000", not "-0.001". The zero then holds for the
            // codes found later: in "#3X #5X" both write zero, whereas in "#5X #3X" the first
            // still writes "-0.00070".
            value = 0.0;
            zeroed = true;
        }
        text.replace(text.mid(at, length), fixed(value, decimals));
    }
}

QString TxtOutWriter::code(int32_t which) const
{
    return m_codes[which];
}

QString TxtOutWriter::dateText(const QDate& date) const
{
    // Capital MM is the month in Qt's date formats; small mm would mean minutes.
    return date.toString(m_europeanDates ? QStringLiteral("dd-MM-yyyy") : QStringLiteral("MM/dd/yyyy"));
}

bool TxtOutWriter::write(
    const TqnSD::MsrDataModel& model, const QFileInfo& measurementFile, const TxtOutProfile& profile)
{
    m_model = &model;
    m_profile = &profile;
    m_lineNumber = 0;
    m_position = Ulv::Vec3();
    m_file = measurementFile;
    m_firstPending = true;
    // The model and profile are borrowed for this call only. The destructor clears the pointers on
    // every way out, early returns and exceptions included.
    struct Release {
        TxtOutWriter* w;
        ~Release()
        {
            w->m_model = nullptr;
            w->m_profile = nullptr;
        }
    } release { this };

    // Must run before the prepare calls below and before the first writeLines, since both work on
    // m_codes.
    for (int32_t i = 0; i < TxtOutProfile::kCodeCount; ++i)
        m_codes[i] = toCodeText(profile.code(static_cast<Code>(i)));
    const QString project = text16(model.project());
    const QString name = text16(model.name());
    // Without a project text the name of the folder that holds the measurement file is used;
    // without a name, the file name less its last extension, so "a.b.c" gives "a.b".
    m_projectText = !project.isEmpty() ? project : m_file.absoluteDir().dirName();
    m_nameText = !name.isEmpty() ? name : m_file.completeBaseName();
    // The clock is read once, so the date and time are the same throughout the output and cannot
    // straddle midnight.
    const QDateTime now = m_clock();
    const QDateTime modified = m_file.lastModified();
    m_nowDate = dateText(now.date());
    m_nowTime = now.time().toString(QStringLiteral("hh:mm:ss"));
    m_fileDate = dateText(modified.date());
    m_fileTime = modified.time().toString(QStringLiteral("hh:mm:ss"));
    m_lineEnd = profile.genCR() ? QStringLiteral("\r\n") : QStringLiteral("\n");
    m_lineEndBytes = m_lineEnd.toUtf8();
    for (Code c : { Code::Move, Code::Line, Code::Point, Code::ArcCcw, Code::ArcCw, Code::Circle })
        prepare(c, coordinateLetters(c));

    if (!writeLines(code(Code::Header)))
        return false;
    // One output transformation serves all layers: the model's own where it is not the identity,
    // otherwise the plane transformation of the first layer. Layers therefore land in one common
    // frame instead of each in its own.
    if (model.hasNonIdentityTransform())
        m_output3 = model.userTransformation();
    else if (model.layers().count() > 0)
        m_output3 = model.layers()[0].planeTransformation();
    else
        m_output3 = Ulv::Trf3();
    for (int32_t i = 0; i < model.layers().count(); ++i) {
        if (!writeLayer(i))
            return false;
    }
    return writeLines(code(Code::Footer));
}

// Writes a code text as one or more lines. An empty text writes nothing and uses up no line
// number.
bool TxtOutWriter::writeLines(const QString& text)
{
    if (text.isEmpty())
        return true;
    // The separator is the two characters backslash and "n" as typed in the profile, not a real
    // line feed.
    const QStringList pieces
        = text.contains(QLatin1String("\\n")) ? text.split(QStringLiteral("\\n")) : QStringList { text };
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        // Counted before use: with an increment of 10 the first line is number 10, the next 20.
        // Empty pieces count too.
        m_lineNumber += m_profile->lineInc();
        QString line = pieces[i];
        if (line.contains(u'#')) {
            line.replace(QStringLiteral("#n"), QString::number(m_lineNumber));
            line.replace(QStringLiteral("#p"), m_projectText);
            line.replace(QStringLiteral("#f"), m_nameText);
            line.replace(QStringLiteral("#d"), m_nowDate);
            line.replace(QStringLiteral("#t"), m_nowTime);
            line.replace(QStringLiteral("#D"), m_fileDate);
            line.replace(QStringLiteral("#T"), m_fileTime);
        }
        if (line.contains(u'\\'))
            line.replace(QStringLiteral("\\r"), QStringLiteral("\r"));
        // Only after the replacements above, or an escaped "#" followed by "n" would turn into a
        // line number.
        line.replace(QChar(kHashMarker), QChar(u'#'));
        line.replace(QChar(kBackslashMarker), QChar(u'\\'));
        // Line ends between pieces are always written; appendLF governs only the last one. With it
        // off, a text of two pieces ends directly after the second, and the next code text
        // continues on that line.
        if (m_profile->appendLF() || i + 1 < pieces.size())
            line += m_lineEnd;
        m_bytes = line.toUtf8();
        // A short write counts as failure, as does the device's -1.
        if (m_output->write(m_bytes) != m_bytes.size())
            return false;
    }
    return true;
}

// Writes one element code with its coordinate values, given in millimetres.
bool TxtOutWriter::writeElement(int32_t which, const Values& values)
{
    const Prepared& fast = m_prepared[which];
    // Slow way for texts prepare turned down: the coordinates are filled in first, then writeLines
    // handles the remaining codes, escapes and line breaks.
    if (!fast.usable) {
        QString text = code(which);
        for (int i = 0; i < values.count; ++i)
            replaceCoordinateCode(text, QChar(values.items[i].first), values.items[i].second);
        return writeLines(text);
    }
    // An empty code text, treated as in writeLines: no output and no line number used.
    if (fast.tokens.empty())
        return true;
    // Per letter the value as each of its codes writes it: zero from the first code whose
    // decimals cut it off.
    const double unit = Tqn::unitToMm(Tqn::currentUnitIndex());
    // One step is enough, as prepare accepts no text with a backslash and so none that breaks into
    // several lines.
    m_lineNumber += m_profile->lineInc();
    m_bytes.clear();
    char number[512];
    for (const Token& token : fast.tokens) {
        switch (token.kind) {
        case Token::Literal:
            m_bytes.append(token.literal);
            break;
        case Token::LineNumber: {
            const auto end = std::to_chars(number, number + sizeof number, m_lineNumber).ptr;
            m_bytes.append(number, end - number);
            break;
        }
        case Token::Coordinate: {
            double value = 0.0;
            for (int i = 0; i < values.count; ++i) {
                if (values.items[i].first == token.letter) {
                    value = values.items[i].second / unit;
                    break;
                }
            }
            const std::vector<int32_t>& digits = fast.decimals[token.letterIndex];
            // Repeats the lasting zero of replaceCoordinateCode by testing the decimals met up to
            // this code's own. For 0.0004 in "#3X #5X" the second code has order 1; the cut at 3
            // decimals already applies, so it writes "0.00000".
            for (size_t k = 0; k <= token.order; ++k) {
                if (std::fabs(value) < cutOf(digits[k])) {
                    value = 0.0;
                    break;
                }
            }
            const auto [end, ec]
                = std::to_chars(number, number + sizeof number, value, std::chars_format::fixed, token.decimals);
            if (ec == std::errc())
                m_bytes.append(number, end - number);
            else
                m_bytes.append('0');
            break;
        }
        }
    }
    m_bytes.append(m_profile->appendLF() ? m_lineEndBytes : QByteArray());
    return m_output->write(m_bytes) == m_bytes.size();
}

void TxtOutWriter::prepare(int32_t which, QStringView letters)
{
    // A code text takes the direct way when every "#" in it starts a coordinate code of its
    // letters or the line number, and it holds no backslash and no marker: then the
    // replacements cannot meet each other, and writing the tokens gives the same text.
    Prepared& p = m_prepared[which];
    // Reset first: each early return below leaves usable false. Tokens gathered until then are
    // harmless, because writeElement looks at usable before it reads them.
    p = Prepared();
    const QString& text = m_codes[which];
    if (text.contains(u'\\') || text.contains(QChar(kHashMarker)) || text.contains(QChar(kBackslashMarker)))
        return;
    QString literal;
    auto flush = [&] {
        if (!literal.isEmpty())
            p.tokens.push_back({ Token::Literal, literal.toUtf8(), u'\0', 0, 0, 0 });
        literal.clear();
    };
    for (qsizetype i = 0; i < text.size();) {
        if (text[i] != u'#') {
            literal += text[i++];
            continue;
        }
        if (i + 1 < text.size() && text[i + 1] == u'n') {
            flush();
            p.tokens.push_back({ Token::LineNumber, {}, u'\0', 0, 0, 0 });
            i += 2;
            continue;
        }
        const std::optional<CodeScan> code = scanCode(text, i);
        // Any other code, such as "#p" or "#d", and a code with more than two digits sends the
        // whole text the slow way.
        if (!code || !letters.contains(code->letter) || code->digits > 2)
            return;
        const auto decimals = static_cast<int32_t>(code->decimals);
        const int32_t letterIndex = int32_t(letters.indexOf(code->letter));
        std::vector<int32_t>& digits = p.decimals[letterIndex];
        auto found = std::find(digits.begin(), digits.end(), decimals);
        // The place of these decimals among the different ones seen so far for the letter: "#5X
        // #3X #5X" gives the orders 0, 1, 0. A repeat keeps its first place, just as the slow way
        // replaces repeats together.
        const size_t order = size_t(found - digits.begin());
        if (found == digits.end())
            digits.push_back(decimals);
        flush();
        p.tokens.push_back({ Token::Coordinate, {}, code->letter.unicode(), decimals, letterIndex, order });
        i += code->length;
    }
    // Text after the last code is still held in literal and would be lost without this.
    flush();
    p.usable = true;
}

bool TxtOutWriter::writeLayer(int32_t index)
{
    const TqnSD::MsrLayer& layer = m_model->layers()[index];
    QString text = code(Code::Layer);
    // The layer's own codes are filled in here because writeLines knows only those valid in every
    // text.
    text.replace(QStringLiteral("#L"), text16(layer.objectName()));
    text.replace(QStringLiteral("#l"), QString::number(index + 1));
    if (!writeLines(text))
        return false;
    const bool raw = m_profile->rawData() && layer.planeMode() != kUnprojectedPlaneMode;
    // Null entries, and without raw data those lacking a contour, are passed over, but their index
    // still counts: if the second of three is skipped, "#c" gives 1 and 3.
    for (int32_t j = 0; j < layer.count(); ++j) {
        const TqnSD::MsrPoly* poly = layer.polyAt(j);
        if (!poly)
            continue;
        if (raw) {
            if (!writeRawObject(layer, j))
                return false;
        }
        else if (poly->contour() && !writeContour(layer, j)) {
            return false;
        }
    }
    return true;
}

// Writes the measured points of one object as a move followed by lines. The contour text comes out
// even when no point is left.
bool TxtOutWriter::writeRawObject(const TqnSD::MsrLayer& layer, int32_t index)
{
    QString text = code(Code::Contour);
    text.replace(QStringLiteral("#c"), QString::number(index + 1));
    if (!writeLines(text))
        return false;
    const TqnSD::MsrPoly& poly = layer[index];
    std::vector<Ulv::Vec3> points;
    points.reserve(static_cast<size_t>(poly.count()));
    // Indices without a point are dropped, and the line runs straight to the next point present.
    for (int32_t i = 0; i < poly.count(); ++i) {
        if (poly.hasPoint(i))
            points.push_back(poly.getRawPnt(i));
    }
    if (points.empty())
        return true;
    if (points.size() == 1)
        return writePoint(points.front(), m_output3);
    const Ulv::Vec3 first = m_output3 * points.front();
    // Taking the start as the place already reached makes the relative values of the first move
    // zero, instead of the distance from the origin. The move is forced, so it is written all the
    // same.
    if (m_firstPending) {
        m_position = first;
        m_firstPending = false;
    }
    if (!writeMove(first, true))
        return false;
    for (size_t i = 1; i < points.size(); ++i) {
        if (!writeRawLine(points[i], m_output3))
            return false;
    }
    // A closed object gets one more line back to its first point; an open one ends at its last.
    return !poly.isClosed() || writeRawLine(points.front(), m_output3);
}

bool TxtOutWriter::writeContour(const TqnSD::MsrLayer& layer, int32_t index)
{
    QString text = code(Code::Contour);
    text.replace(QStringLiteral("#c"), QString::number(index + 1));
    if (!writeLines(text))
        return false;
    const Ulv::Contour& contour = *layer[index].contour();
    Ulv::Trf3 toModel;
    bool invertible = false;
    // A plane transformation that cannot be inverted, by result or by exception, does not stop the
    // output: the points then go through m_output3 alone.
    try {
        invertible = layer.planeTransformation().invert(toModel);
    }
    catch (const Ulv::OperationNotSupportedException&) {
        invertible = false;
    }
    Ulv::Trf3 t = m_output3;
    if (invertible)
        t *= toModel;
    const int32_t count = elementCount(contour);
    // A contour without elements keeps m_firstPending set, so the next object can still supply the
    // starting position.
    if (count == 0)
        return true;
    if (m_firstPending) {
        (void)forEachElement(contour, [&](const Ulv::Elem& e) {
            m_position = t * e.getStartPnt();
            return false;
        });
        m_firstPending = false;
    }
    // Forces a move before the first element even when the position already matches. Later gaps
    // are closed by the unforced moves in writeLine and writeArcDirect.
    bool moveNeeded = true;
    return forEachElement(contour, [&](const Ulv::Elem& e) {
        switch (e.getType()) {
        case Ulv::Elem::LineType: {
            if (count == 1 && e.getStartPnt().distance(e.getEndPnt()) < kPointLineLength)
                return writePoint(e.getStartPnt(), t);
            if (moveNeeded && !writeMove(t * e.getStartPnt(), true))
                return false;
            moveNeeded = false;
            return writeLine(e.getStartPnt(), e.getEndPnt(), t);
        }
        case Ulv::Elem::ArcType: {
            const auto& arc = static_cast<const Ulv::Elem_Arc&>(e);
            if (moveNeeded && !writeMove(t * arc.getStartPnt(), true))
                return false;
            moveNeeded = false;
            const double r = planDistance(arc.getStartPnt(), arc.centre());
            // Both conditions must hold for an arc code. An arc whose radius equals or exceeds the
            // limit is written as lines.
            if (m_profile->genArcs() && r < m_profile->maxArcRad())
                return writeArc(arc, t);
            return writeArcAsLines(arc, t);
        }
        case Ulv::Elem::CircleType: {
            const auto& circle = static_cast<const Ulv::Elem_Circle&>(e);
            const double r = planDistance(circle.getStartPnt(), circle.centre());
            if (m_profile->genArcs() && r < m_profile->maxArcRad()) {
                // writeCircle leaves m_position as it was, so a line or arc after a circle code
                // starts with a forced move.
                moveNeeded = true;
                return writeCircle(circle, t);
            }
            moveNeeded = false;
            return writeCircleAsLines(circle, t);
        }
        // Elements of other types are skipped without ending the contour.
        default:
            return true;
        }
    });
}

namespace {

// Capital letters carry the target position, small ones the step from the previous position.
TxtOutWriter::Values pointValues(const Ulv::Vec3& p, const Ulv::Vec3& from)
{
    return { { { u'X', p.x }, { u'Y', p.y }, { u'x', p.x - from.x }, { u'y', p.y - from.y }, { u'Z', p.z },
                 { u'z', p.z - from.z } },
        6 };
}

// For a quarter arc from (10, 0) to (0, 10) about the origin, X and Y are 0 and 10, x and y are
// -10 and 10, a and b are -10 and 0, and r is 10. The centre offsets a, b and c count from the
// start.
TxtOutWriter::Values arcValues(const Ulv::Vec3& s, const Ulv::Vec3& e, const Ulv::Vec3& c, double r)
{
    return { { { u'X', e.x }, { u'Y', e.y }, { u'x', e.x - s.x }, { u'y', e.y - s.y }, { u'A', c.x }, { u'B', c.y },
                 { u'a', c.x - s.x }, { u'b', c.y - s.y }, { u'r', r }, { u'Z', e.z }, { u'z', e.z - s.z },
                 { u'C', c.z }, { u'c', c.z - s.z } },
        13 };
}

} // namespace

bool TxtOutWriter::writeMove(const Ulv::Vec3& target, bool forced)
{
    // An unforced move of up to 1e-4 mm writes nothing but still sets the position to target, so
    // the next relative values count from the element's exact start.
    if (!forced && m_position.squaredDistance(target) <= kSameMoveSquared) {
        m_position = target;
        return true;
    }
    // The old position has to be kept before it is overwritten, since the small letters are
    // measured from it.
    const Ulv::Vec3 from = m_position;
    m_position = target;
    return writeElement(Code::Move, pointValues(target, from));
}

bool TxtOutWriter::writePoint(const Ulv::Vec3& point, const Ulv::Trf3& t)
{
    const Ulv::Vec3 p = t * point;
    const Ulv::Vec3 from = m_position;
    m_position = p;
    return writeElement(Code::Point, pointValues(p, from));
}

// Draws from wherever the output stands, with no check for a gap; writeRawObject calls it point
// after point, so the previous call has left the position at the line's start.
bool TxtOutWriter::writeRawLine(const Ulv::Vec3& point, const Ulv::Trf3& t)
{
    const Ulv::Vec3 p = t * point;
    const Ulv::Vec3 from = m_position;
    m_position = p;
    return writeElement(Code::Line, pointValues(p, from));
}

bool TxtOutWriter::writeLine(const Ulv::Vec3& a, const Ulv::Vec3& b, const Ulv::Trf3& t)
{
    const Ulv::Vec3 start = t * a;
    const Ulv::Vec3 end = t * b;
    // Whether or not it writes, writeMove leaves m_position at start, which is what from picks up
    // below.
    if (!writeMove(start, false))
        return false;
    const Ulv::Vec3 from = m_position;
    m_position = end;
    return writeElement(Code::Line, pointValues(end, from));
}

bool TxtOutWriter::writeArc(const Ulv::Elem_Arc& arc, const Ulv::Trf3& t)
{
    const double r = planDistance(arc.getStartPnt(), arc.centre());
    // Arcs of half a turn or more are split when the profile asks for it. The test r > 0 comes
    // first to guard the division.
    if (m_profile->splitArcs() && r > 0.0 && arc.length() / r >= std::numbers::pi) {
        // Two halves at the middle of the arc, the height shared out evenly.
        const Ulv::Vec3& s = arc.getStartPnt();
        const Ulv::Vec3& e = arc.getEndPnt();
        const double half = (arc.isCcw() ? 1.0 : -1.0) * arc.planLength() / r / 2.0;
        const double dx = s.x - arc.centre().x;
        const double dy = s.y - arc.centre().y;
        // The start turned about the centre by half the signed sweep. A counter-clockwise half
        // circle from (10, 0) about the origin has half = pi/2, which puts the middle at (0, 10).
        const Ulv::Vec3 middle(arc.centre().x + dx * std::cos(half) - dy * std::sin(half),
            arc.centre().y + dx * std::sin(half) + dy * std::cos(half), (s.z + e.z) / 2.0);
        return writeArcDirect(s, middle, arc.centre(), arc.isCcw(), t)
            && writeArcDirect(middle, e, arc.centre(), arc.isCcw(), t);
    }
    return writeArcDirect(arc.getStartPnt(), arc.getEndPnt(), arc.centre(), arc.isCcw(), t);
}

bool TxtOutWriter::writeArcDirect(
    const Ulv::Vec3& start, const Ulv::Vec3& end, const Ulv::Vec2& centre, bool ccw, const Ulv::Trf3& t)
{
    const Ulv::Vec3 s = t * start;
    const Ulv::Vec3 e = t * end;
    const Ulv::Vec3 c = t * Ulv::Vec3(centre.x, centre.y, 0.0);
    if (!writeMove(s, false))
        return false;
    m_position = e;
    // The radius is measured before the transformation, while the start, end and centre are
    // written transformed.
    return writeElement(ccw ? Code::ArcCcw : Code::ArcCw, arcValues(s, e, c, planDistance(start, centre)));
}

// Writes the circle code alone, with no move before it. Its small letters count from the circle's
// own start, not from m_position.
bool TxtOutWriter::writeCircle(const Ulv::Elem_Circle& circle, const Ulv::Trf3& t)
{
    const Ulv::Vec3 s = t * circle.getStartPnt();
    const Ulv::Vec3 e = t * circle.getEndPnt();
    const Ulv::Vec3 c = t * Ulv::Vec3(circle.centre().x, circle.centre().y, 0.0);
    return writeElement(Code::Circle, arcValues(s, e, c, planDistance(circle.getStartPnt(), circle.centre())));
}

bool TxtOutWriter::writeArcAsLines(const Ulv::Elem_Arc& arc, const Ulv::Trf3& t)
{
    const double r = planDistance(arc.getStartPnt(), arc.centre());
    // Arc length over radius gives the angle, negative for clockwise. A zero radius gives no sweep
    // and thus a single segment.
    const double sweep = r > 0.0 ? (arc.isCcw() ? 1.0 : -1.0) * arc.planLength() / r : 0.0;
    const int32_t n = segmentCount(r, sweep);
    return writeArcSegments(arc.getStartPnt(), arc.centre(), sweep / n, n, t);
}

bool TxtOutWriter::writeCircleAsLines(const Ulv::Elem_Circle& circle, const Ulv::Trf3& t)
{
    const double r = planDistance(circle.getStartPnt(), circle.centre());
    const int32_t n = segmentCount(r, 2.0 * std::numbers::pi);
    // The step is positive, so circles written as lines run counter-clockwise.
    return writeArcSegments(circle.getStartPnt(), circle.centre(), 2.0 * std::numbers::pi / n, n, t);
}

bool TxtOutWriter::writeArcSegments(
    const Ulv::Vec3& start, const Ulv::Vec2& centre, double step, int32_t count, const Ulv::Trf3& t)
{
    // All steps turn by the same angle, so one sine and cosine serve the whole arc, and each point
    // is the previous one turned about the centre.
    const double cs = std::cos(step);
    const double sn = std::sin(step);
    Ulv::Vec3 p = start;
    for (int32_t i = 0; i < count; ++i) {
        const double dx = p.x - centre.x;
        const double dy = p.y - centre.y;
        const Ulv::Vec3 q(centre.x + dx * cs - dy * sn, centre.y + dx * sn + dy * cs, 0.0);
        // The first call also moves to the start of the arc if the output is elsewhere; the later
        // ones start where the previous segment ended.
        if (!writeLine(p, q, t))
            return false;
        p = q;
    }
    return true;
}

bool TxtOutProfileWriter::write(Tqn::TxtOutContext& context, const TqnSD::MsrDataModel& model)
{
    // Checked here so that a missing device gives false rather than the exception of the
    // TxtOutWriter constructor.
    if (!context.output)
        return false;
    TxtOutWriter writer(context.output, context.europeanDates);
    return writer.write(model, context.measurementFile, m_profile);
}

} // namespace FieldTransfer
