/*
 * Reads an HTML report page and splits it into placed items and one remaining text block. The path
 * runs from importHtml through readHtml and decodeHtml to extractItems, which hands each tag to
 * createTqnItem and cuts it from the text before addInfoItem stores what is left. A refusal at any
 * step lands in m_message, which readHtml and createTqnItem clear when they start. The page
 * reaches the target only after every tag was accepted, while the paper settings are already
 * changed by then.
 */
#include "report/PdfTemplateHtml.h"

#include <array>
#include <charconv>

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QStringDecoder>

#include "base/Exceptions.h"
#include "report/PdfTemplate.h"

namespace Tqn {

namespace {

// The trailing space belongs to the match: "<Tracelon>" is no tag to extractItems and stays in the
// HTML.
const QString kTagStart = QStringLiteral("<Tracelon ");

// The class is no QObject and has no tr() of its own, so the translation context is passed by
// name; changing it or a source text loses the translations found under them.
QString trHtml(const char* text)
{
    return QCoreApplication::translate("PdfTemplateHtml", text);
}

// The characters of bytes 0x80 to 0x9F; the five bytes Windows-1252 leaves free map to the
// C1 controls of the same number, as browsers read them.
constexpr std::array<char16_t, 32> kCp1252High { 0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6,
    0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013,
    0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178 };

// One byte gives exactly one character, so the buffer is sized up front and left uninitialized
// until the loop fills it. 0x80 becomes U+20AC, while 0xE9 stays U+00E9.
QString fromCp1252(QByteArrayView bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char c : bytes) {
        // Where char is signed, 0x80 would be negative; without the cast it would miss the range
        // test and the table.
        const auto b = static_cast<unsigned char>(c);
        *out++ = QChar(b >= 0x80 && b < 0xA0 ? kCp1252High[b - 0x80] : char16_t { b });
    }
    return text;
}

// Stateless makes a sequence cut off at the end count as an error instead of being kept for a next
// call.
std::optional<QString> decodeStrict(QStringConverter::Encoding encoding, QByteArrayView bytes)
{
    QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
    // Assigning to a QString is what runs the conversion, so hasError has an answer only after
    // this line; with auto it would be asked too early.
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

// Used where a byte order mark or a declared charset settles the encoding: invalid sequences
// become replacement characters and the rest of the page survives.
QString decodeLenient(QStringConverter::Encoding encoding, QByteArrayView bytes)
{
    QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
    return decoder.decode(bytes);
}

// The charset a page declares in its first kilobyte ("<meta charset=...>" or the
// http-equiv form), lower-case; empty when none.
QByteArray declaredCharset(const QByteArray& bytes)
{
    const QByteArray head = bytes.left(1024).toLower();
    const qsizetype at = head.indexOf("charset=");
    if (at < 0)
        return {};
    qsizetype i = at + 8;
    while (i < head.size() && (head[i] == '"' || head[i] == '\'' || head[i] == ' '))
        ++i;
    QByteArray name;
    // The name ends at the first other character, such as the closing quote: charset="UTF-8" gives
    // "utf-8". A name cut at 40 characters matches nothing in classify.
    while (i < head.size() && name.size() < 40) {
        const char c = head[i++];
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_')
            name += c;
        else
            break;
    }
    return name;
}

enum class Declared { None, Utf8, Cp1252 };

// Expects lower-case input, as declaredCharset returns it. An unlisted charset counts as None, so
// decodeHtml then judges by the bytes.
Declared classify(const QByteArray& charset)
{
    if (charset == "utf-8" || charset == "utf8")
        return Declared::Utf8;
    // HTML reads the Latin-1 names as Windows-1252 too.
    for (const char* name : { "windows-1252", "cp1252", "iso-8859-1", "iso8859-1", "latin1", "us-ascii", "ascii" })
        if (charset == name)
            return Declared::Cp1252;
    return Declared::None;
}

// Values up to 100 are taken as percent already, larger ones as device units, with the fraction
// cut off. The default page's PosY=1600 gives 1600 / 140.33 = 11.4, so 11, and its Height=7000
// gives 49.
int32_t toPercent(int32_t value, double divisor)
{
    return value > 100 ? static_cast<int32_t>(value / divisor) : value;
}

} // namespace

QString PdfTemplateHtml::decodeHtml(const QByteArray& bytes)
{
    // The mark wins over any declared charset and is sliced off so that it does not become the
    // first character of the text.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return decodeLenient(QStringConverter::Utf8, QByteArrayView(bytes).sliced(3));
    if (bytes.startsWith("\xFF\xFE"))
        return decodeLenient(QStringConverter::Utf16LE, QByteArrayView(bytes).sliced(2));
    if (bytes.startsWith("\xFE\xFF"))
        return decodeLenient(QStringConverter::Utf16BE, QByteArrayView(bytes).sliced(2));
    switch (classify(declaredCharset(bytes))) {
    case Declared::Utf8:
        return decodeLenient(QStringConverter::Utf8, bytes);
    case Declared::Cp1252:
        return fromCp1252(bytes);
    case Declared::None:
        break;
    }
    // Accented Windows-1252 text is rarely valid UTF-8, so validity decides. Plain ASCII passes
    // here and would read the same either way.
    if (std::optional<QString> text = decodeStrict(QStringConverter::Utf8, bytes))
        return *text;
    return fromCp1252(bytes);
}

// The labels go in through one arg call, which replaces all markers in a single pass, so a label
// containing "%1" is not expanded again. Merge fields such as %MsrUser% survive because no digit
// follows their percent sign.
QString PdfTemplateHtml::defaultPage()
{
    return QStringLiteral("<H1>%1: %TqnProject%</H1><P><TABLE BORDER=0 CELLSPACING=6><TR><TD>%2:</TD>"
                          "<TD>%TqnMeasurement%</TD></TR><TR><TD>%3:</TD><TD>%MsrUser%</TD></TR><TR><TD>%4:</TD>"
                          "<TD>%MsrLocation%</TD></TR><TR><TD>%5:</TD><TD>%TqnDate% %TqnTime%</TD></TR><TR>"
                          "<TD>%6:</TD><TD>%MsrRemarks%</TD></TR></TABLE><BR><HR COLOR=\"BLACK\" SIZE=6>"
                          "<H2 ALIGN=\"CENTER\">%7</H2><P><Tracelon Name=Sketch PosY=1600 Height=7000>")
        .arg(trHtml("Project"), trHtml("Measurement"), trHtml("User"), trHtml("Location"), trHtml("Date"),
            trHtml("Remarks"), trHtml("Sketch"));
}

void PdfTemplateHtml::refuse(const QString& title, const QString& text, const QString& tag)
{
    m_message = Message { title, text, tag };
}

QString PdfTemplateHtml::readHtml(const QString& path)
{
    m_message.reset();
    if (path.isEmpty())
        return defaultPage();
    const QString shown = QFileInfo(path).completeBaseName();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        refuse(trHtml("Open File"), trHtml("File \"%1\" is not accessible.").arg(shown), QString());
        return {};
    }
    // One byte more than allowed tells a file at the bound from a larger one.
    const QByteArray bytes = file.read(kMaxFileBytes + 1);
    if (bytes.size() > kMaxFileBytes) {
        refuse(trHtml("Open File"), trHtml("File \"%1\" is too large for a report page.").arg(shown), QString());
        return {};
    }
    // A failed read still returns the bytes it got, so without this test part of a page would pass
    // for the whole.
    if (file.error() != QFileDevice::NoError) {
        refuse(trHtml("Open File"), trHtml("File \"%1\" is not accessible.").arg(shown), QString());
        return {};
    }
    return decodeHtml(bytes);
}

bool PdfTemplateHtml::parseNumber(const QString& value, int32_t& target, const QString& tag)
{
    // toLatin1 may drop or replace characters outside Latin-1; the size comparison below catches a
    // dropped one. A number too large for 32 bits makes from_chars fail, and target keeps its old
    // value on every refusal.
    const QByteArray latin = value.toLatin1();
    int32_t n = 0;
    const char* end = latin.constData() + latin.size();
    const auto [stop, error] = std::from_chars(latin.constData(), end, n, 10);
    // Every character must be part of the number: "12px" and "1 2" are no numbers.
    if (latin.isEmpty() || error != std::errc() || stop != end || n < 0 || latin.size() != value.size()) {
        refuse(trHtml("Invalid Html Template"), trHtml("Invalid number: \"%1\".\nLine: \"%2\".").arg(value, tag), tag);
        return false;
    }
    target = n;
    return true;
}

std::unique_ptr<PdfItem> PdfTemplateHtml::createTqnItem(const QString& tag)
{
    if (!tag.startsWith(kTagStart) || !tag.endsWith(QLatin1Char('>')))
        throw Ulv::IllegalArgumentException("PdfTemplateHtml::createTqnItem");
    m_message.reset();
    QString rest = tag.mid(kTagStart.size(), tag.size() - kTagStart.size() - 1);
    // Each single space separates two pieces, so a space before ">" would leave an empty piece and
    // be refused. Double spaces between attributes are refused for that reason.
    while (rest.endsWith(QLatin1Char(' ')))
        rest.chop(1);

    QString kind;
    bool named = false;
    int32_t posX = 0;
    int32_t posY = 0;
    int32_t width = 100;
    int32_t height = 100;
    const QString invalidTitle = trHtml("Invalid Html Template");
    for (const QString& piece : rest.split(QLatin1Char(' '), Qt::KeepEmptyParts)) {
        // Quotes are not stripped: PosX="5" fails as a number. "PosX=" passes this split with an
        // empty value that parseNumber refuses, and "a=b=c" has too many parts.
        const QStringList pair = piece.split(QLatin1Char('='), Qt::KeepEmptyParts);
        if (pair.size() != 2) {
            refuse(invalidTitle, trHtml("Invalid Format: \"%1\".\nLine: \"%2\".").arg(piece, tag), tag);
            return nullptr;
        }
        const QString& key = pair[0];
        const QString& value = pair[1];
        int32_t* number = nullptr;
        if (key == QStringLiteral("Name")) {
            kind = value;
            named = true;
            continue;
        }
        if (key == QStringLiteral("PosX"))
            number = &posX;
        else if (key == QStringLiteral("PosY"))
            number = &posY;
        else if (key == QStringLiteral("Width"))
            number = &width;
        else if (key == QStringLiteral("Height"))
            number = &height;
        if (number == nullptr) {
            refuse(invalidTitle, trHtml("Unknown type: \"%1\".\nLine: \"%2\".").arg(key, tag), tag);
            return nullptr;
        }
        if (!parseNumber(value, *number, tag))
            return nullptr;
    }
    // A page's HTML is laid out for a page 9917 by 14033 device units wide and high; the
    // items take percent of the page.
    posX = toPercent(posX, 99.17);
    width = toPercent(width, 99.17);
    posY = toPercent(posY, 140.33);
    height = toPercent(height, 140.33);

    // The kind is judged after all attributes, so a bad number is reported before an unknown or
    // absent Name.
    std::unique_ptr<PdfItem> item;
    if (named && kind == QStringLiteral("Sketch")) {
        auto sketch = std::make_unique<PdfSketch>();
        sketch->setLineWidth(10);
        sketch->setLegendaAlign(0);
        item = std::move(sketch);
    }
    else if (named && kind == QStringLiteral("Opening")) {
        auto door = std::make_unique<PdfDoor>();
        door->setLineWidth(10);
        door->setUnitDisplay(0);
        item = std::move(door);
    }
    else {
        refuse(invalidTitle, trHtml("Invalid data: \"%1\".\nLine: \"%2\".").arg(kind, tag), tag);
        return nullptr;
    }
    item->setPosX(posX);
    item->setPosY(posY);
    item->setWidth(width);
    item->setHeight(height);
    item->setAlign(0);
    item->setVAlign(0);
    item->setBorder(0);
    return item;
}

bool PdfTemplateHtml::extractItems(QString& html, PdfPage& page)
{
    qsizetype from = 0;
    for (;;) {
        const qsizetype start = html.indexOf(kTagStart, from, Qt::CaseSensitive);
        if (start < 0)
            return true;
        const qsizetype close = html.indexOf(QLatin1Char('>'), start);
        if (close < 0) {
            // A tag that never closes would swallow the rest of the page.
            const QString tag = html.mid(start, 80);
            refuse(trHtml("Invalid Html Template"), trHtml("Unterminated tag: \"%1\".").arg(tag), tag);
            return false;
        }
        const QString tag = html.mid(start, close - start + 1);
        std::unique_ptr<PdfItem> item = createTqnItem(tag);
        if (!item)
            return false;
        page.items().add(*item);
        html.remove(start, close - start + 1);
        // The text behind the cut has moved to start, so the search resumes there. After a refusal
        // the earlier tags are already gone from html and their items are in the page; importHtml
        // drops both.
        from = start;
    }
}

void PdfTemplateHtml::addInfoItem(const QString& html, PdfPage& page)
{
    PdfInfo info;
    info.setPosX(0);
    info.setPosY(0);
    info.setWidth(100);
    info.setHeight(100);
    info.setAlign(0);
    info.setVAlign(0);
    info.setBorder(0);
    info.setFieldType(PdfInfo::FieldTypeNone);
    info.setFieldMask(0);
    // The pointer leads into the buffer of html and holds only while that string lives unchanged.
    info.setInfoHtml(reinterpret_cast<const char16_t*>(html.utf16()));
    info.setInfoCss(u"");
    info.setInfoHtmlHeader(u"");
    info.setInfoHtmlRow(u"");
    page.items().add(info);
}

bool PdfTemplateHtml::importHtml(const QString& path, PdfTemplate& target)
{
    QString html = readHtml(path);
    if (html.isEmpty())
        return false;
    target.setPaperOrientation(0);
    target.setPaperSize(0);
    PdfPage page(PdfPage::Overview);
    if (!extractItems(html, page))
        return false;
    // Has to follow extractItems, since the block must hold the text without the tags; it also
    // becomes the last item of the page.
    addInfoItem(html, page);
    target.pages().add(page);
    return true;
}

} // namespace Tqn
