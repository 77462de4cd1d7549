/*
 * Writes an AC1015 text DXF to a DxfOutput as pairs of group code and value, collected in a buffer
 * that is passed on in blocks. Layers are registered first; the first entity then triggers
 * begin(), which writes header, tables and blocks and leaves the ENTITIES section open. Each
 * entity method checks its input before startEntity() puts out the common groups, so a refused
 * entity leaves no partial record behind. end() closes the section, adds the objects and reports
 * whether any write failed; the destructor calls it too. Handles come from one number range: fixed
 * ones, then layers, then entities.
 */
#include "formats/DxfWriter3D.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>

#include "base/Numbers.h"
#include "formats/DxfColors.h"
#include "formats/DxfOutput.h"
#include "formats/DxfText.h"

namespace Tqn {

namespace {

// Compared only in code(), before a group is added, so the buffer may exceed this by the length of
// one group.
constexpr size_t kFlushSize = 1 << 16;

// Fixed handles of the tables, blocks and objects every document holds;
// layers and entities count on from kFirstFreeHandle.
enum Handle : uint32_t {
    hVportTable = 0x1,
    hLtypeTable = 0x2,
    hLayerTable = 0x3,
    hStyleTable = 0x4,
    hViewTable = 0x5,
    hUcsTable = 0x6,
    hAppidTable = 0x7,
    hDimstyleTable = 0x8,
    hBlockRecordTable = 0x9,
    hModelSpace = 0xA,
    hPaperSpace = 0xB,
    hRootDictionary = 0xC,
    hGroupDictionary = 0xD,
    hVportActive = 0x10,
    hLtypeByBlock = 0x11,
    hLtypeByLayer = 0x12,
    hLtypeContinuous = 0x13,
    hStyleStandard = 0x14,
    hAppidAcad = 0x15,
    hDimstyleStandard = 0x16,
    hModelBlock = 0x18,
    hModelBlockEnd = 0x19,
    hPaperBlock = 0x1A,
    hPaperBlockEnd = 0x1B,
    // Must stay above all fixed handles. With three layers, these take 0x20 to 0x22 and the first
    // entity gets 0x23.
    kFirstFreeHandle = 0x20,
};

// Brings an angle from atan2 into the positive range used for arc angles. fmod keeps the sign of
// its argument, hence the added turn: -90 becomes 270.
double degrees(double radians)
{
    double d = radians * (180.0 / std::numbers::pi);
    d = std::fmod(d, 360.0);
    if (d < 0.0)
        d += 360.0;
    return d;
}

bool finite(double v)
{
    return std::isfinite(v);
}

// MTEXT content: paragraphs as \P, and the characters MTEXT reads as codes
// escaped so the text shows as given.
std::string mtextContent(const QString& text)
{
    std::string out;
    out.reserve(static_cast<size_t>(text.size()) + 8);
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text.at(i).unicode();
        if (u == u'\r') {
            // CR LF counts as one paragraph break; a lone CR or a lone LF also makes one.
            if (i + 1 < text.size() && text.at(i + 1).unicode() == u'\n')
                ++i;
            out += "\\P";
        }
        else if (u == u'\n') {
            out += "\\P";
        }
        else if (u == u'\\') {
            out += "\\\\";
        }
        else if (u == u'{') {
            out += "\\{";
        }
        else if (u == u'}') {
            out += "\\}";
        }
        else if (u < 0x20 || u == 0x7F) {
            out.push_back(' ');
        }
        else if (const int b = cp1252Byte(u); b >= 0) {
            out.push_back(static_cast<char>(b));
        }
        else {
            out += "\\U+";
            for (int shift = 12; shift >= 0; shift -= 4)
                out.push_back(kHex[(u >> shift) & 0xF]);
        }
    }
    return out;
}

// Length of the escape or character starting at i, so chunks never cut one.
size_t tokenLength(const std::string& s, size_t i)
{
    // Relies on mtextContent() having doubled each literal backslash: a backslash then starts
    // either a seven-character \U+XXXX or a two-character code such as \P.
    if (s[i] != '\\' || i + 1 >= s.size())
        return 1;
    if (s[i + 1] == 'U' && i + 6 < s.size() && s[i + 2] == '+')
        return 7;
    return 2;
}

} // namespace

// An output that is null or not open is stored as null, and addLayer(), setCurrentLayer() and
// startEntity() then refuse to work. The layout values are clamped, not rejected.
DxfWriter3D::DxfWriter3D(DxfOutput* output, int unitSystem, int lineIndent, int groupCodeWidth, int decimals, bool crlf)
    : m_output(output && output->isOpen() ? output : nullptr)
    , m_unitSystem(unitSystem)
    , m_lineIndent(std::clamp(lineIndent, 0, 256))
    , m_codeWidth(std::clamp(groupCodeWidth, 1, 256))
    , m_decimals(std::clamp(decimals, 0, 16))
    , m_crlf(crlf)
{
    // The smallest magnitude that groupReal() prints as it is: 0.001 for three decimals.
    m_zeroLimit = std::pow(10.0, -m_decimals);
    // Layer "0" takes index 0 up front, so the layer list is never empty.
    m_layers.push_back({ "0", 7, 0, 0 });
}

// Has no effect after an explicit end(), which has already let go of the output.
DxfWriter3D::~DxfWriter3D()
{
    end();
}

// Layers are refused once begin() has run, because the layer table is out and entity handles start
// right behind the layer handles. A name that differs only in letter case from an existing one
// updates that entry, keeps its first spelling and returns its index, so two records never share a
// name.
int DxfWriter3D::addLayer(std::string_view nameUtf8, int aci, int flag, int32_t id)
{
    if (!m_output || m_begun || nameUtf8.empty() || aci < 1 || aci > 255)
        return -1;
    const QString wanted = QString::fromUtf8(nameUtf8.data(), static_cast<qsizetype>(nameUtf8.size()));
    for (size_t i = 0; i < m_layers.size(); ++i) {
        if (QString::compare(QString::fromStdString(m_layers[i].name), wanted, Qt::CaseInsensitive) == 0) {
            m_layers[i].aci = aci;
            m_layers[i].flag = flag;
            m_layers[i].id = id;
            m_currentLayer = static_cast<int>(i);
            return m_currentLayer;
        }
    }
    m_layers.push_back({ std::string(nameUtf8), aci, flag, id });
    m_currentLayer = static_cast<int>(m_layers.size() - 1);
    return m_currentLayer;
}

// The last argument is stored as the layer's id, with a flag of 0.
int DxfWriter3D::addLayerRgb(std::string_view nameUtf8, int red, int green, int blue, int32_t lineWeightOrId)
{
    return addLayer(nameUtf8, rgbToAci(red, green, blue), 0, lineWeightOrId);
}

bool DxfWriter3D::setCurrentLayer(int index)
{
    if (!m_output || index < 0 || index >= layerCount())
        return false;
    m_currentLayer = index;
    // 256 is the DXF colour BYLAYER, so a colour set for earlier entities does not carry over to
    // the new layer.
    currentColor = 256;
    return true;
}

// ---- group output ---------------------------------------------------------

void DxfWriter3D::endLine()
{
    if (m_crlf)
        m_buffer += "\r\n";
    else
        m_buffer.push_back('\n');
}

void DxfWriter3D::code(int groupCode)
{
    // The buffer is emptied between groups, before a new code is added.
    if (m_buffer.size() >= kFlushSize)
        flushBuffer();
    char digits[16];
    const auto r = std::to_chars(digits, digits + sizeof digits, groupCode);
    const int len = static_cast<int>(r.ptr - digits);
    // Right-aligns the code behind the fixed indent: with width 3 and no indent, code 0 gets two
    // blanks and code 330 none. A code wider than the field is written in full.
    m_buffer.append(static_cast<size_t>(m_lineIndent + std::max(0, m_codeWidth - len)), ' ');
    m_buffer.append(digits, r.ptr);
    endLine();
}

void DxfWriter3D::groupString(int groupCode, std::string_view value)
{
    code(groupCode);
    m_buffer.append(value);
    endLine();
}

// The value 1 becomes a blank and a digit, then four more blanks in front, six columns in all; -5
// gets four blanks before its sign.
void DxfWriter3D::groupInt(int groupCode, int64_t value)
{
    code(groupCode);
    // "% 6d": a blank where a plus sign would go, right-aligned in six columns.
    char digits[24];
    char* p = digits;
    if (value >= 0)
        *p++ = ' ';
    const auto r = std::to_chars(p, digits + sizeof digits, value);
    const int len = static_cast<int>(r.ptr - digits);
    if (len < 6)
        m_buffer.append(static_cast<size_t>(6 - len), ' ');
    m_buffer.append(digits, r.ptr);
    endLine();
}

void DxfWriter3D::groupHandle(int groupCode, uint32_t handle)
{
    code(groupCode);
    char digits[16];
    const auto r = std::to_chars(digits, digits + sizeof digits, handle, 16);
    // to_chars yields lower-case hex digits, while the handles are written in upper case.
    for (char* c = digits; c != r.ptr; ++c)
        if (*c >= 'a' && *c <= 'f')
            *c = static_cast<char>(*c - 'a' + 'A');
    m_buffer.append(digits, r.ptr);
    endLine();
}

// The comparison with the limit is negated so that NaN, for which it is false, also ends up as
// zero.
void DxfWriter3D::groupReal(int groupCode, double value)
{
    code(groupCode);
    // Anything that would print as zero is written as a plain zero, never "-0.000".
    if (!(std::fabs(value) >= m_zeroLimit))
        value = 0.0;
    // Fixed notation of the largest double takes 309 digits; sign, point and at most 16 decimals
    // fit in with room to spare.
    char digits[400];
    const auto r = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, m_decimals);
    m_buffer.append(digits, r.ptr);
    endLine();
}

// DXF spaces the coordinates of a point ten codes apart: base 10 gives 10, 20, 30 and base 210
// gives 210, 220, 230.
void DxfWriter3D::groupPoint(int baseCode, const DxfVec3& p)
{
    groupReal(baseCode, p.x);
    groupReal(baseCode + 10, p.y);
    groupReal(baseCode + 20, p.z);
}

void DxfWriter3D::flushBuffer()
{
    if (m_buffer.empty())
        return;
    // A failed write is only remembered here and shows up in the result of end(). The buffer is
    // cleared even then, so it cannot grow without bound while the caller keeps writing.
    if (m_output && !m_output->write(m_buffer.data(), m_buffer.size()))
        m_failed = true;
    m_buffer.clear();
}

// ---- document frame --------------------------------------------------------

void DxfWriter3D::begin()
{
    if (m_begun)
        return;
    m_begun = true;
    // Both settings are frozen for the whole document; changing the public members after this
    // point has no effect.
    m_fullForm = fullForm;
    m_reverseExtrusion = reverseExtrusion;
    // Has to be set before writeHeader(), which uses it for $HANDSEED.
    m_nextHandle = kFirstFreeHandle + static_cast<uint32_t>(m_layers.size());
    // Names are encoded once, since the layer table and each entity repeat them.
    m_layerNamesEncoded.clear();
    for (const DxfWriterLayer& l : m_layers)
        m_layerNamesEncoded.push_back(dxfEncodeText(l.name));
    m_buffer.reserve(kFlushSize + 4096);
    writeHeader();
    writeTables();
    writeBlocks();
    // Left open on purpose: entities follow directly, and end() writes the matching ENDSEC.
    groupString(0, "SECTION");
    groupString(2, "ENTITIES");
}

void DxfWriter3D::writeHeader()
{
    const bool imperial = m_unitSystem == 2;
    // Extents that are not finite would give unreadable numbers, so the origin stands in for them.
    auto finiteOrZero = [](const DxfVec3& p) { return isFinite(p) ? p : DxfVec3 {}; };
    groupString(0, "SECTION");
    groupString(2, "HEADER");
    groupString(9, "$ACADVER");
    groupString(1, "AC1015");
    groupString(9, "$DWGCODEPAGE");
    groupString(3, "ANSI_1252");
    groupString(9, "$INSBASE");
    groupPoint(10, {});
    groupString(9, "$EXTMIN");
    groupPoint(10, finiteOrZero(extMin));
    groupString(9, "$EXTMAX");
    groupPoint(10, finiteOrZero(extMax));
    groupString(9, "$HANDSEED");
    // The header precedes the entities, so m_nextHandle covers only the fixed objects and layers
    // here. A caller that wants the seed to lie beyond the entity handles has to supply it in
    // handleSeed before the first entity.
    groupHandle(5, std::max(handleSeed, m_nextHandle));
    groupString(9, "$MEASUREMENT");
    groupInt(70, imperial ? 0 : 1);
    groupString(9, "$INSUNITS");
    // In $INSUNITS 1 means inches and 4 millimetres. Any unit system other than 2 is written as
    // metric, and $MEASUREMENT follows the same choice.
    groupInt(70, imperial ? 1 : 4);
    groupString(0, "ENDSEC");
}

void DxfWriter3D::writeTables()
{
    // The count must match the number of records that follow; the callers below pass it by hand,
    // except for layers.
    auto table = [this](const char* name, uint32_t handle, int count) {
        groupString(0, "TABLE");
        groupString(2, name);
        groupHandle(5, handle);
        groupHandle(330, 0);
        groupString(100, "AcDbSymbolTable");
        groupInt(70, count);
    };
    // Writes the groups shared by ordinary table records. The owner is the handle of the enclosing
    // table.
    auto record = [this](const char* type, uint32_t handle, uint32_t owner, const char* subclass) {
        groupString(0, type);
        groupHandle(5, handle);
        groupHandle(330, owner);
        groupString(100, "AcDbSymbolTableRecord");
        groupString(100, subclass);
    };
    auto endTable = [this] { groupString(0, "ENDTAB"); };

    groupString(0, "SECTION");
    groupString(2, "TABLES");

    const DxfVec3 lo = isFinite(extMin) ? extMin : DxfVec3 {};
    const DxfVec3 hi = isFinite(extMax) ? extMax : DxfVec3 {};
    const double width = std::fabs(hi.x - lo.x);
    const double height = std::fabs(hi.y - lo.y);
    constexpr double aspect = 1.5;
    // The view must hold the drawing in both directions, with a tenth to spare. Extents of 300 by
    // 100 need a height of 300 / 1.5 = 200, which becomes 220.
    double viewHeight = std::max(height, width / aspect) * 1.1;
    // Zero extents, as with a single point, and overflow to infinity would leave no usable view;
    // the negated test catches NaN as well.
    if (!(viewHeight > 0.0) || !std::isfinite(viewHeight))
        viewHeight = 100.0;
    table("VPORT", hVportTable, 1);
    record("VPORT", hVportActive, hVportTable, "AcDbViewportTableRecord");
    groupString(2, "*ACTIVE");
    groupInt(70, 0);
    groupReal(10, 0.0);
    groupReal(20, 0.0);
    groupReal(11, 1.0);
    groupReal(21, 1.0);
    groupReal(12, (lo.x + hi.x) / 2.0);
    groupReal(22, (lo.y + hi.y) / 2.0);
    groupReal(13, 0.0);
    groupReal(23, 0.0);
    groupReal(14, 10.0);
    groupReal(24, 10.0);
    groupReal(15, 10.0);
    groupReal(25, 10.0);
    groupPoint(16, { 0.0, 0.0, 1.0 });
    groupPoint(17, {});
    groupReal(40, viewHeight);
    groupReal(41, aspect);
    groupReal(42, 50.0);
    groupReal(43, 0.0);
    groupReal(44, 0.0);
    groupReal(50, 0.0);
    groupReal(51, 0.0);
    groupInt(71, 0);
    groupInt(72, 100);
    groupInt(73, 1);
    groupInt(74, 3);
    groupInt(75, 0);
    groupInt(76, 0);
    groupInt(77, 0);
    groupInt(78, 0);
    endTable();

    table("LTYPE", hLtypeTable, 3);
    const struct {
        uint32_t handle;
        const char* name;
    } ltypes[] = { { hLtypeByBlock, "ByBlock" }, { hLtypeByLayer, "ByLayer" }, { hLtypeContinuous, "Continuous" } };
    for (const auto& lt : ltypes) {
        record("LTYPE", lt.handle, hLtypeTable, "AcDbLinetypeTableRecord");
        groupString(2, lt.name);
        groupInt(70, 0);
        groupString(3, lt.handle == hLtypeContinuous ? "Solid line" : "");
        groupInt(72, 65);
        groupInt(73, 0);
        groupReal(40, 0.0);
    }
    endTable();

    table("LAYER", hLayerTable, layerCount());
    for (size_t i = 0; i < m_layers.size(); ++i) {
        // The handle is the first free one plus the layer's index, the very range begin() skips
        // when it sets m_nextHandle.
        record("LAYER", kFirstFreeHandle + static_cast<uint32_t>(i), hLayerTable, "AcDbLayerTableRecord");
        groupString(2, m_layerNamesEncoded[i]);
        groupInt(70, 0);
        groupInt(62, m_layers[i].aci);
        groupString(6, "CONTINUOUS");
    }
    endTable();

    table("STYLE", hStyleTable, 1);
    record("STYLE", hStyleStandard, hStyleTable, "AcDbTextStyleTableRecord");
    groupString(2, "Standard");
    groupInt(70, 0);
    groupReal(40, 0.0);
    groupReal(41, 1.0);
    groupReal(50, 0.0);
    groupInt(71, 0);
    groupReal(42, 2.5);
    groupString(3, "txt");
    groupString(4, "");
    endTable();

    table("VIEW", hViewTable, 0);
    endTable();
    table("UCS", hUcsTable, 0);
    endTable();

    table("APPID", hAppidTable, 1);
    record("APPID", hAppidAcad, hAppidTable, "AcDbRegAppTableRecord");
    groupString(2, "ACAD");
    groupInt(70, 0);
    endTable();

    table("DIMSTYLE", hDimstyleTable, 1);
    groupString(100, "AcDbDimStyleTable");
    // Written without the record helper because a DIMSTYLE carries its handle in group 105 instead
    // of 5.
    groupString(0, "DIMSTYLE");
    groupHandle(105, hDimstyleStandard);
    groupHandle(330, hDimstyleTable);
    groupString(100, "AcDbSymbolTableRecord");
    groupString(100, "AcDbDimStyleTableRecord");
    groupString(2, "Standard");
    groupInt(70, 0);
    endTable();

    // These two records own the blocks written by writeBlocks(), and the model space record owns
    // each entity as well.
    table("BLOCK_RECORD", hBlockRecordTable, 2);
    record("BLOCK_RECORD", hModelSpace, hBlockRecordTable, "AcDbBlockTableRecord");
    groupString(2, "*Model_Space");
    record("BLOCK_RECORD", hPaperSpace, hBlockRecordTable, "AcDbBlockTableRecord");
    groupString(2, "*Paper_Space");
    endTable();

    groupString(0, "ENDSEC");
}

void DxfWriter3D::writeBlocks()
{
    groupString(0, "SECTION");
    groupString(2, "BLOCKS");
    const struct {
        uint32_t begin, end, owner;
        const char* name;
        bool paper;
    } blocks[] = { { hModelBlock, hModelBlockEnd, hModelSpace, "*Model_Space", false },
        { hPaperBlock, hPaperBlockEnd, hPaperSpace, "*Paper_Space", true } };
    for (const auto& b : blocks) {
        groupString(0, "BLOCK");
        groupHandle(5, b.begin);
        groupHandle(330, b.owner);
        groupString(100, "AcDbEntity");
        // Group 67 marks paper space and is left out for model space, on BLOCK and ENDBLK alike.
        if (b.paper)
            groupInt(67, 1);
        groupString(8, "0");
        groupString(100, "AcDbBlockBegin");
        groupString(2, b.name);
        groupInt(70, 0);
        groupPoint(10, {});
        groupString(3, b.name);
        groupString(1, "");
        groupString(0, "ENDBLK");
        groupHandle(5, b.end);
        groupHandle(330, b.owner);
        groupString(100, "AcDbEntity");
        if (b.paper)
            groupInt(67, 1);
        groupString(8, "0");
        groupString(100, "AcDbBlockEnd");
    }
    groupString(0, "ENDSEC");
}

void DxfWriter3D::writeObjects()
{
    groupString(0, "SECTION");
    groupString(2, "OBJECTS");
    groupString(0, "DICTIONARY");
    groupHandle(5, hRootDictionary);
    groupHandle(330, 0);
    groupString(100, "AcDbDictionary");
    groupInt(281, 1);
    // The root dictionary's one entry names the group dictionary, which follows without entries
    // and points back to the root as its owner.
    groupString(3, "ACAD_GROUP");
    groupHandle(350, hGroupDictionary);
    groupString(0, "DICTIONARY");
    groupHandle(5, hGroupDictionary);
    groupHandle(330, hRootDictionary);
    groupString(100, "AcDbDictionary");
    groupInt(281, 1);
    groupString(0, "ENDSEC");
}

// Can be called repeatedly: once the output has been released, later calls just repeat the result.
// If nothing was ever begun, no document text is written, but the output is still closed.
bool DxfWriter3D::end()
{
    if (!m_output)
        return !m_failed;
    if (m_begun && !m_finished) {
        groupString(0, "ENDSEC");
        writeObjects();
        groupString(0, "EOF");
        m_finished = true;
    }
    flushBuffer();
    // A failed flush counts only when a document was begun, whereas a failed close always counts.
    if (!m_output->flush() && m_begun)
        m_failed = true;
    if (!m_output->close())
        m_failed = true;
    m_output = nullptr;
    return !m_failed;
}

// ---- entities ------------------------------------------------------------------

bool DxfWriter3D::startEntity(const char* type, const char* subclass)
{
    // Callers test their geometry before coming here, since from this point on a handle is used up
    // and the groups are in the buffer.
    if (!m_output || m_finished)
        return false;
    // Writes the document frame before the first entity and does nothing for later ones.
    begin();
    groupString(0, type);
    groupHandle(5, m_nextHandle++);
    groupHandle(330, hModelSpace);
    groupString(100, "AcDbEntity");
    groupString(8, m_layerNamesEncoded[static_cast<size_t>(m_currentLayer)]);
    // A colour outside 0..256 falls back to BYLAYER.
    groupInt(62, (currentColor >= 0 && currentColor <= 256) ? currentColor : 256);
    groupString(100, subclass);
    return true;
}

bool DxfWriter3D::writeLine(const DxfVec3& p1, const DxfVec3& p2)
{
    // The order of the tests matters: startEntity() writes, so it may run only after both points
    // have passed.
    if (!isFinite(p1) || !isFinite(p2) || !startEntity("LINE", "AcDbLine"))
        return false;
    groupPoint(10, p1);
    groupPoint(11, p2);
    return true;
}

bool DxfWriter3D::writePoint(const DxfVec3& p)
{
    if (!isFinite(p) || !startEntity("POINT", "AcDbPoint"))
        return false;
    groupPoint(10, p);
    return true;
}

bool DxfWriter3D::writeArc(const DxfVec3& centre, double radius, double a1, double a2, const DxfTransform& m)
{
    // Equal angles would be read as a whole circle, not as nothing.
    if (Ulv::exactlyEqual(a1, a2))
        return false;
    return writeArcOrCircle(centre, radius, a1, a2, m, false);
}

bool DxfWriter3D::writeCircle(const DxfVec3& centre, double radius, const DxfTransform& m)
{
    return writeArcOrCircle(centre, radius, 0.0, 0.0, m, true);
}

// Maps a circle or arc from the transform's XY plane into the object coordinate system DXF uses
// for it, where the centre and angles are relative to axes derived from the extrusion. The radius
// is scaled by the length of the x column alone, so the transform must scale x and y alike.
bool DxfWriter3D::writeArcOrCircle(
    const DxfVec3& centre, double radius, double a1, double a2, const DxfTransform& m, bool circle)
{
    if (!m_output || !isFinite(centre) || !finite(radius) || !(radius > 0.0) || !finite(a1) || !finite(a2))
        return false;
    for (const auto& row : m.m)
        for (double v : row)
            if (!finite(v))
                return false;
    const DxfVec3 mx = m.column(0);
    const DxfVec3 my = m.column(1);
    // The normal of the mapped plane. A mirroring transform turns it round: with x negated and y
    // kept it points along -Z.
    DxfVec3 n = cross(mx, my);
    const double nl = length(n);
    const double scale = length(mx);
    // Rejects transforms that flatten the plane to a line or point, which would have no normal to
    // divide by.
    if (!(nl > 1e-300) || !finite(nl) || !(scale > 0.0))
        return false;
    n = n * (1.0 / nl);
    const DxfVec3 cw = m.map(centre);
    const double rw = radius * scale;
    if (!isFinite(cw) || !finite(rw) || !(rw > 0.0))
        return false;

    // Before the first entity nothing is frozen yet, so the live settings are read, the same ones
    // begin() is about to store.
    const bool useFullForm = m_begun ? m_fullForm : fullForm;
    const bool reverse = m_begun ? m_reverseExtrusion : this->reverseExtrusion;
    // The direction is carried by the order of the angles: a2 below a1 means clockwise about the
    // plane's own normal.
    const bool ccw = a2 >= a1;
    // The extrusion the arc is written under, and whether its groups go out.
    DxfVec3 e = n;
    bool writeExtrusion = true;
    if (circle) {
        e = n;
    }
    else if (useFullForm) {
        // Seen from the other side, a clockwise arc runs counter-clockwise, so flipping the
        // extrusion keeps its start and end in their given order.
        if (reverse && !ccw)
            e = n * -1.0;
    }
    else {
        // The simplified form has no extrusion groups: an arc in a plane parallel
        // to XY is written in world coordinates, its direction kept by swapping
        // the angles. An arc in a tilted plane keeps its groups: without them it
        // would land in the wrong plane.
        if (std::fabs(n.z) >= 1.0 - 1e-12) {
            // The normal may point along -Z here; the angle choice further down makes up for the
            // difference.
            e = DxfVec3 { 0.0, 0.0, 1.0 };
            writeExtrusion = false;
        }
    }
    DxfTransform ocs;
    if (!dxfObjectCoordinateSystem(e, 0.0, ocs))
        return false;
    const DxfVec3 ax = ocs.column(0);
    const DxfVec3 ay = ocs.column(1);
    // Maps the direction at angle a into world space and measures it against the object axes,
    // which takes in rotation and mirroring together.
    auto ocsAngle = [&](double a) {
        const DxfVec3 d = m.mapDirection({ std::cos(a), std::sin(a), 0.0 });
        return std::atan2(dot(d, ay), dot(d, ax));
    };

    if (!startEntity(circle ? "CIRCLE" : "ARC", "AcDbCircle"))
        return false;
    // The centre is projected on the object axes; group 30 is thus the height along the extrusion,
    // not the world z, and changes sign with a flipped extrusion.
    groupReal(10, dot(cw, ax));
    groupReal(20, dot(cw, ay));
    groupReal(30, dot(cw, e));
    groupReal(40, rw);
    if (writeExtrusion)
        groupPoint(210, e);
    if (!circle) {
        // A DXF arc runs counter-clockwise about its extrusion, so the angles are swapped when the
        // curve runs the other way. With an identity transform in the simplified form, an arc from
        // 90 to 0 degrees is clockwise about +Z and is written as 0 to 90.
        const bool ccwAboutE = ccw == (dot(e, n) > 0.0);
        const double s = ocsAngle(ccwAboutE ? a1 : a2);
        const double t = ocsAngle(ccwAboutE ? a2 : a1);
        groupString(100, "AcDbArc");
        groupReal(50, degrees(s));
        groupReal(51, degrees(t));
    }
    return true;
}

// Writes only the start of each curve, so each one must begin where the one before it ended.
// Points go out as x and y just as given, without a transform.
bool DxfWriter3D::writeCompositeCurve(std::span<const DxfChainCurve> chain, bool closed)
{
    if (chain.empty())
        return false;
    for (const DxfChainCurve& c : chain)
        if (!isFinite(c.start) || !isFinite(c.end) || !finite(c.sweep))
            return false;
    // One curve cannot close a polyline: its closing segment would be the curve itself.
    const bool flagged = closed && chain.size() >= 2;
    if (!startEntity("LWPOLYLINE", "AcDbPolyline"))
        return false;
    // The count has to equal the vertices written below: three curves give four vertices when open
    // and three when closed, as the closing flag then supplies the last segment's end.
    groupInt(90, static_cast<int64_t>(chain.size()) + (flagged ? 0 : 1));
    groupInt(70, flagged ? 1 : 0);
    groupReal(43, 0.0);
    for (const DxfChainCurve& c : chain) {
        groupReal(10, c.start.x);
        groupReal(20, c.start.y);
        // A bulge is the tangent of a quarter of the sweep, positive for counter-clockwise: a half
        // circle gives tan(pi / 4) = 1, a straight segment 0, which is left out.
        const double bulge = std::tan(c.sweep / 4.0);
        if (!Ulv::exactlyEqual(bulge, 0.0) && std::isfinite(bulge))
            groupReal(42, bulge);
    }
    if (!flagged) {
        groupReal(10, chain.back().end.x);
        groupReal(20, chain.back().end.y);
    }
    return true;
}

bool DxfWriter3D::writeMText(
    const DxfVec3& position, double height, double angleRad, int attachment, const QString& text)
{
    if (!isFinite(position) || !finite(height) || !(height > 0.0) || !finite(angleRad))
        return false;
    if (!startEntity("MTEXT", "AcDbMText"))
        return false;
    groupPoint(10, position);
    groupReal(40, height);
    groupReal(41, 0.0);
    // Turns the zero-based attachment 0..8 into the DXF values 1..9; values outside are clamped to
    // the nearest end.
    groupInt(71, std::clamp(attachment, 0, 8) + 1);
    groupInt(72, 1);
    const std::string content = mtextContent(text);
    // Values are limited to 250 characters: the head goes out in groups 3, the
    // rest in group 1, never cutting an escape in two.
    size_t pos = 0;
    // 600 plain characters give chunks of 250, 250 and 100. Content of exactly 250 goes into group
    // 1 alone.
    while (content.size() - pos > 250) {
        size_t end = pos;
        while (end < content.size()) {
            // An escape of seven characters that starts at offset 248 of a chunk would end at 255,
            // so the chunk stops at 248 and the next begins with it. No token exceeds seven
            // characters, so each chunk makes progress.
            const size_t len = tokenLength(content, end);
            if (end + len - pos > 250)
                break;
            end += len;
        }
        groupString(3, std::string_view(content).substr(pos, end - pos));
        pos = end;
    }
    groupString(1, std::string_view(content).substr(pos));
    groupString(7, "Standard");
    // The rotation is given as a direction vector, not as an angle group.
    groupPoint(11, { std::cos(angleRad), std::sin(angleRad), 0.0 });
    return true;
}

// ---- curve helpers -------------------------------------------------------------

bool writeDxfLine(const DxfCurveWriter& cw, const DxfVec2& p0, const DxfVec2& p1)
{
    if (!cw.writer)
        return false;
    const DxfVec3 a = cw.transform.map(p0);
    const DxfVec3 b = cw.transform.map(p1);
    // The length is taken before the transform, so the limit is in the units of the input points.
    // Anything shorter is written as a point at the mapped start.
    if (std::hypot(p1.x - p0.x, p1.y - p0.y) < 1e-4)
        return cw.writer->writePoint(a);
    return cw.writer->writeLine(a, b);
}

bool writeDxfArc(const DxfCurveWriter& cw, const DxfVec2& centre, double radius, double startAngle, double sweep)
{
    if (!cw.writer)
        return false;
    const DxfVec3 c { centre.x, centre.y, 0.0 };
    // A full turn in either direction becomes a circle and loses its start angle; as an arc, its
    // two ends would coincide.
    if (std::fabs(sweep) >= 2.0 * std::numbers::pi - 1e-9)
        return cw.writer->writeCircle(c, radius, cw.transform);
    // A negative sweep puts the end angle below the start, which writeArc() takes as clockwise. A
    // sweep of zero gives equal angles and is refused there.
    return cw.writer->writeArc(c, radius, startAngle, startAngle + sweep, cw.transform);
}

} // namespace Tqn
