/*
 * Turns a library file of the older format into a new library of materials, cutouts and profiles.
 * The old file is read through a temporary copy, checked for its structure first, then scanned
 * table by table; each old row becomes a list of values in the field order of the layouts below,
 * and those lists are bound by position to one insert statement per table. Profiles go first,
 * because the cutouts ask for a cutting line profile chosen from the items just written. Damage is
 * thrown as an exception and ends at convertOlderLibrary, which answers with a text for the user,
 * empty on success.
 */
#include "workshop/library/OlderLibraryConverter.h"

#include "base/geometry/Contour.h"
#include "base/geometry/ElemArc.h"
#include "base/persistence/Document.h"
#include "base/text/ValueFormatter.h"
#include "basegui/CursorGuards.h"
#include "basegui/ImageLimits.h"
#include "measurement/DrawingRecord.h"
#include "sketch/CompositeCurve2D.h"
#include "sketch/ShapeBytes.h"
#include "sketch/Sketch.h"
#include "sketch/SketchContour.h"
#include "sketch/Transformation.h"
#include "sketch/VariantCurve2D.h"
#include "widgets/db/PropertyValues.h"
#include "widgets/db/SqlConnection.h"
#include "widgets/db/SqlStatements.h"
#include "workshop/library/LibraryDatabase.h"
#include "workshop/library/LibraryFields.h"
#include "workshop/library/LibraryPicture.h"

#include <QtCore/QBuffer>
#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QHash>
#include <QtCore/QTemporaryFile>
#include <QtGui/QColor>
#include <QtGui/QIcon>
#include <QtGui/QImageReader>
#include <QtGui/QPixmap>
#include <QtSql/QSqlRecord>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <cmath>
#include <numbers>
#include <optional>
#include <stdexcept>
#include <vector>

namespace LibraryModule {

namespace {

namespace PT = Tqn::PropertyType;

// Damaged data anywhere in the old file: the whole conversion reports "Cannot open library.".
struct OlderLibraryDamaged : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Compared with a squared distance, so it stands for a gap of 0.001: points 0.002 apart give 4e-6
// and start a new chain, points 0.0005 apart give 2.5e-7 and stay joined.
constexpr double kGapSquared = 1e-6;
constexpr double kShortestArc = 0.001;
// Opaque blue as ARGB. It serves both profiles of files without style columns and cutting lines
// for which no profile was chosen.
constexpr uint32_t kBlue = 0xFF0000FFu;

// The column counts of the old tables (the key in column 0 included).
constexpr int kVersionColumns = 3;
// The key, three texts and the picture.
constexpr int kProfileColumnsOld = 5;
// The same five columns followed by colour and line width. The Version table decides which of the
// two counts is expected.
constexpr int kProfileColumnsWithStyle = 7;
constexpr int kProThicknessColumns = 6;
constexpr int kCutoutColumns = 10;
constexpr int kMaterialColumns = 6;
constexpr int kMatThicknessColumns = 5;

// One field of a converted table. The place of an entry in its layout matters as much as its
// content, since values are bound by position and not by name.
struct NewField {
    const char* name; // null: a standard field
    int type;
    int32_t id;
};

// The same id stands in every custom entry of the layouts, so it cannot identify a field
// afterwards; convertTables finds the thickness field by its place in the list instead.
constexpr int32_t kConvertedCustom = FieldId::FirstCustom;
// The first five entries are filled from a Materials row, the last four from columns 1 to 4 of a
// MatThickness row. Moving an entry here means moving the matching value in convertTables.
const NewField kMaterialLayout[] = { { QT_TRANSLATE_NOOP("ZUviLibConverter", "Group"), PT::Text, kConvertedCustom },
    { nullptr, PT::Text, FieldId::Name },
    { QT_TRANSLATE_NOOP("ZUviLibConverter", "Supplier"), PT::Text, kConvertedCustom },
    { QT_TRANSLATE_NOOP("ZUviLibConverter", "Description"), PT::Text, kConvertedCustom },
    { nullptr, PT::Image, FieldId::Image },
    { QT_TRANSLATE_NOOP("ZUviLibConverter", "Thickness"), PT::Length, kConvertedCustom },
    { QT_TRANSLATE_NOOP("ZUviLibConverter", "Article Code"), PT::Text, kConvertedCustom },
    { nullptr, PT::Price, FieldId::UnitPrice }, { nullptr, PT::PricePerArea, FieldId::AreaPrice } };
// The nine entries match columns 1 to 9 of the old Cutouts table one to one.
const NewField kCutoutLayout[] = { { QT_TRANSLATE_NOOP("ZUviLibConverter", "Group"), PT::Text, kConvertedCustom },
    { nullptr, PT::Text, FieldId::Name },
    { QT_TRANSLATE_NOOP("ZUviLibConverter", "Supplier"), PT::Text, kConvertedCustom },
    { QT_TRANSLATE_NOOP("ZUviLibConverter", "Article Code"), PT::Text, kConvertedCustom },
    { nullptr, PT::Price, FieldId::Price },
    { QT_TRANSLATE_NOOP("ZUviLibConverter", "Area price"), PT::PricePerArea, kConvertedCustom },
    { QT_TRANSLATE_NOOP("ZUviLibConverter", "Description"), PT::Text, kConvertedCustom },
    { nullptr, PT::Image, FieldId::Image }, { nullptr, PT::Data, FieldId::Shape } };
// The first six entries come from the Profiles row, or from defaults for colour and line width,
// and the last five from columns 1 to 5 of a ProThickness row. Thickness has to stay at index 6,
// where convertTables looks it up for the question about cutting lines.
const NewField kProfileLayout[] = { { QT_TRANSLATE_NOOP("ZUviLibConverter", "Group"), PT::Text, kConvertedCustom },
    { nullptr, PT::Text, FieldId::Name },
    { QT_TRANSLATE_NOOP("ZUviLibConverter", "Description"), PT::Text, kConvertedCustom },
    { nullptr, PT::Image, FieldId::Image }, { nullptr, PT::Color, FieldId::Color },
    { QT_TRANSLATE_NOOP("ZUviLibConverter", "Line Width"), PT::Number, kConvertedCustom },
    { QT_TRANSLATE_NOOP("ZUviLibConverter", "Thickness"), PT::Length, kConvertedCustom },
    { QT_TRANSLATE_NOOP("ZUviLibConverter", "Article Code"), PT::Text, kConvertedCustom },
    { nullptr, PT::Price, FieldId::UnitPrice }, { nullptr, PT::PricePerLength, FieldId::LengthPrice },
    { nullptr, PT::Data, FieldId::Shape } };

// Builds the field list at run time because the custom names are translated into the user's
// language at the moment of conversion; the arrays hold just the source texts.
template <size_t N> std::vector<Tqn::PropertyInfo> fieldList(const NewField (&layout)[N])
{
    std::vector<Tqn::PropertyInfo> fields;
    for (const NewField& f : layout) {
        Tqn::PropertyInfo info;
        // A standard field keeps the name a fresh PropertyInfo starts with and is known by its id.
        if (f.name != nullptr)
            info.name = QCoreApplication::translate("ZUviLibConverter", f.name).toStdString();
        info.fieldId = f.id;
        info.type = f.type;
        info.isMandatory = false;
        info.isEditable = true;
        info.isVisible = true;
        fields.push_back(info);
    }
    return fields;
}

// The rows of a statement; none when it fails (a missing table converts nothing). Rows of a
// table whose column count is not its layout's are refused: a shifted binding would write
// one field's value into another.
class OldRows {
public:
    // A statement that cannot be prepared or run leaves m_ok false, and next() then ends the loop
    // before the first row.
    OldRows(Tqn::SqlConnection& connection, const QString& sql, int columns)
        : m_query(connection.database())
        , m_columns(columns)
    {
        // Rows are read once from front to back, so the driver need not keep the ones already
        // passed.
        m_query.setForwardOnly(true);
        if (!m_query.prepare(sql))
            return;
        if (!m_query.exec())
            return;
        // Checked before the first row is fetched, so a table of the wrong width ends the
        // conversion even when it holds no rows.
        if (m_query.record().count() != columns)
            throw OlderLibraryDamaged("column count");
        m_ok = true;
    }
    bool next() { return m_ok && m_query.next(); }
    QVariant value(int column) const { return m_query.value(column); }
    int columns() const { return m_columns; }

private:
    QSqlQuery m_query;
    int m_columns;
    bool m_ok = false;
};

// The rows of a detail table by their key column, each group in stored order: one
// scan instead of one per master row, whose cost would grow with the product of the tables.
// Keys compare as SQLite's "=" does for the values old files hold: numbers by value, texts
// and blobs by content; a null key matches nothing.
std::optional<QString> joinKey(const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return std::nullopt;
    // The leading letter keeps the storage kinds apart: the integer 1 and the real 1.0 both give
    // "n1" and match, while the text "1" gives "t1" and does not.
    switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        // 17 significant digits are enough to tell any two different doubles apart.
        return QStringLiteral("n") + QString::number(v.toDouble(), 'g', 17);
    case QMetaType::QByteArray:
        return QStringLiteral("b") + QString::fromLatin1(v.toByteArray().toHex());
    default:
        return QStringLiteral("t") + v.toString();
    }
}

// Holds a whole detail table in memory once constructed. Its query ends with the constructor, so
// no statement on the detail table is open while the master rows are scanned.
class DetailRows {
public:
    DetailRows(Tqn::SqlConnection& connection, const QString& table, const QString& keyColumn, int columns)
    {
        // The key first, then the table's own columns, whose count is checked as for any table.
        OldRows rows(connection, QStringLiteral("SELECT %1, * FROM %2").arg(keyColumn, table), columns + 1);
        while (rows.next()) {
            const std::optional<QString> key = joinKey(rows.value(0));
            if (!key)
                continue;
            std::vector<QVariant> row;
            row.reserve(static_cast<size_t>(columns));
            // Column 0 is the extra copy of the key put in front by the SELECT. Starting at 1
            // makes row[0] the table's own first column, so thickness[5] in convertTables is the
            // sixth column of ProThickness.
            for (int c = 1; c <= columns; ++c)
                row.push_back(rows.value(c));
            m_groups[*key].push_back(std::move(row));
        }
    }
    // The reference points into this object and lasts as long as it does. A master row without
    // details, or with a null key, gets a shared empty list, so callers can loop without a test.
    const std::vector<std::vector<QVariant>>& of(const QVariant& masterKey) const
    {
        static const std::vector<std::vector<QVariant>> none;
        const std::optional<QString> key = joinKey(masterKey);
        if (!key)
            return none;
        const auto it = m_groups.find(*key);
        return it == m_groups.end() ? none : *it;
    }

private:
    QHash<QString, std::vector<std::vector<QVariant>>> m_groups;
};

// Keeps a missing text null instead of making it an empty string; a number in a text column
// becomes its digits, 12 giving "12".
QVariant textValue(const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return {};
    return QVariant(v.toString());
}

// A number of the old file; text that holds no finite number is no value.
QVariant realValue(const QVariant& v)
{
    // A missing number is stored as the sentinel, unlike a missing text, which stays null.
    if (v.isNull() || !v.isValid())
        return QVariant(Tqn::PropertySentinel::kEmptyReal);
    bool ok = false;
    // The conversion takes the value as a whole: "18" gives 18, while "18 mm" sets ok to false and
    // ends as the sentinel.
    const double d = v.toDouble(&ok);
    if (!ok || !std::isfinite(d))
        return QVariant(Tqn::PropertySentinel::kEmptyReal);
    return QVariant(d);
}

// A null or non-numeric colour becomes the black sentinel.
QVariant colourValue(const QVariant& v)
{
    bool ok = false;
    const qlonglong c = v.toLongLong(&ok);
    if (v.isNull() || !ok)
        return QVariant(qlonglong(Tqn::PropertySentinel::kBlackArgb));
    // Keeps the low 32 bits, so a colour stored as a signed number works too: -16776961 becomes
    // 0xFF0000FF. A value without alpha such as 0x0000FF00 is then raised to 0xFF00FF00.
    const uint32_t argb = static_cast<uint32_t>(c);
    // An RGB value without alpha is meant opaque.
    return QVariant(qlonglong((argb >> 24) == 0 ? (argb | 0xFF000000u) : argb));
}

// The elements hand over three-dimensional points here; z is left behind because the new shapes
// are flat.
Tqn::Point2D point(const Ulv::Vec2& p)
{
    return { p.x, p.y };
}

// Looks at x and y alone, the two coordinates that point() carries over.
bool finite(const Ulv::Vec2& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y);
}

// The chains of one old contour: a new chain wherever an element does not start at the end
// of the one before it; arcs too short to matter are dropped.
std::vector<Tqn::CompositeCurve2D> chainsOf(const Ulv::Contour& contour)
{
    // Starts with one empty chain so that chains.back() is valid from the first element on. A
    // contour that yields no curve therefore returns one empty chain, which callers must be able
    // to take.
    std::vector<Tqn::CompositeCurve2D> chains(1);
    const Ulv::ElemList& elems = contour.elements();
    Ulv::ElemList::Node* const head = elems.head();
    Ulv::ElemList::Node* n = head;
    // Both the end of the list and its count stop the walk, so a list whose last node leads back
    // to the head is still walked once.
    for (int32_t i = 0; n != nullptr && i < elems.count(); ++i, n = n->next) {
        const Ulv::Elem* e = n->value.get();
        if (e == nullptr)
            continue;
        const Ulv::Vec3& s = e->getStartPnt();
        const Ulv::Vec3& t = e->getEndPnt();
        // Has to come before the gap test: a comparison with NaN is false, so a broken point would
        // otherwise be joined to the chain unnoticed.
        if (!finite(s) || !finite(t))
            throw OlderLibraryDamaged("non-finite point");
        Tqn::CompositeCurve2D& chain = chains.back();
        // The gap is measured from the last curve kept, not from the last element read. An arc
        // dropped for its length spans at most 0.001, which is still within the allowed gap, so
        // dropping one does not split the chain. An empty chain accepts any start.
        if (!chain.isEmpty()) {
            const Tqn::Point2D end = chain.curves().back().endPoint();
            if ((point(s) - end).lengthSquared() > kGapSquared)
                chains.emplace_back();
        }
        // Goes through chains.back() again, because emplace_back may have moved the vector's
        // storage and then `chain` no longer refers to a live element.
        if (e->isLine()) {
            chains.back().append(Tqn::VariantCurve2D::line(point(s), point(t)));
        }
        else if (e->isArc()) {
            const auto* arc = static_cast<const Ulv::Elem_Arc*>(e);
            if (!finite(arc->centre()))
                throw OlderLibraryDamaged("non-finite centre");
            const double sweep = arc->getSweep();
            if (!std::isfinite(sweep))
                throw OlderLibraryDamaged("non-finite sweep");
            // The radius is taken as the distance from centre to start. makeArc gets the old
            // direction flag inverted.
            if (std::fabs(sweep) * (point(s) - point(arc->centre())).length() > kShortestArc)
                chains.back().append(Tqn::makeArc(point(arc->centre()), point(s), point(t), !arc->isCcw()));
        }
        else if (e->isCircle()) {
            const auto* circle = static_cast<const Ulv::Elem_Circle*>(e);
            if (!finite(circle->centre()))
                throw OlderLibraryDamaged("non-finite centre");
            // Start and end of a full circle coincide and cannot describe it, so it is given by a
            // whole turn whose sign carries the direction: positive for counter-clockwise.
            const double turn = circle->isCcw() ? 2.0 * std::numbers::pi : -2.0 * std::numbers::pi;
            chains.back().append(Tqn::VariantCurve2D::arc(point(s), point(circle->centre()), turn));
        }
    }
    return chains;
}

// The drawing of the bytes; null for bytes that hold another kind of object.
std::unique_ptr<ZUviDb::DbDrawing> readDrawing(const QByteArray& bytes)
{
    ZUviDb::DrawingTypeDef types;
    Ulv::LoadResult<ZUviDb::DbDrawing> loaded = Ulv::loadMain<ZUviDb::DbDrawing>(types, bytes);
    if (loaded.object)
        return std::move(loaded.object);
    // This prefix means that the bytes could be read but hold an object of another class; the item
    // is then converted without a shape. Any other error counts as damage and ends the whole
    // conversion.
    if (loaded.error.message.rfind("ClassCastException", 0) == 0)
        return nullptr;
    throw OlderLibraryDamaged(loaded.error.message);
}

// An empty column or a foreign object gives an empty byte array, not null. The curves keep their
// old coordinates, unlike those of cutoutShape, and carry no display information.
QVariant profileShape(const QVariant& column)
{
    const QByteArray bytes = column.toByteArray();
    if (bytes.isEmpty())
        return QVariant(QByteArray());
    const std::unique_ptr<ZUviDb::DbDrawing> drawing = readDrawing(bytes);
    if (!drawing)
        return QVariant(QByteArray());
    Tqn::Sketch sketch;
    const auto add = [&](const Ulv::Contour* c) {
        if (c == nullptr)
            return;
        for (const Tqn::CompositeCurve2D& chain : chainsOf(*c))
            sketch.addContour(std::string(), chain);
    };
    for (int32_t i = 0; i < drawing->cutoutContourCount(); ++i)
        add(drawing->getCutoutContour(i));
    for (int32_t i = 0; i < drawing->extraContourCount(); ++i)
        add(drawing->getExtraContour(i));
    return QVariant(Tqn::writeCurves(sketch));
}

// The cutout contours become cutting lines with the given display information, the extra contours
// get a default one. Afterwards the whole drawing is moved so that it is centred on x = 0 and
// stands on y = 0.
QVariant cutoutShape(const QVariant& column, const Tqn::SketchContour::DisplayInfoPtr& cuttingLine)
{
    const QByteArray bytes = column.toByteArray();
    if (bytes.isEmpty())
        return QVariant(QByteArray());
    const std::unique_ptr<ZUviDb::DbDrawing> drawing = readDrawing(bytes);
    if (!drawing)
        return QVariant(QByteArray());
    const auto plain = std::make_shared<const Tqn::SketchContour::DisplayInfo>();
    std::vector<Tqn::SketchContour> contours;
    const auto add = [&](const Ulv::Contour* c, const Tqn::SketchContour::DisplayInfoPtr& info) {
        if (c == nullptr)
            return;
        for (const Tqn::CompositeCurve2D& chain : chainsOf(*c)) {
            Tqn::SketchContour contour;
            for (const Tqn::VariantCurve2D& curve : chain.curves())
                contour.appendCurve(curve, info);
            contours.push_back(std::move(contour));
        }
    };
    for (int32_t i = 0; i < drawing->cutoutContourCount(); ++i)
        add(drawing->getCutoutContour(i), cuttingLine);
    for (int32_t i = 0; i < drawing->extraContourCount(); ++i)
        add(drawing->getExtraContour(i), plain);
    // One box around all contours, so that they move together and keep their positions relative to
    // each other.
    Tqn::BoundingBox2D box;
    for (const Tqn::SketchContour& c : contours) {
        if (!c.curve().isEmpty())
            box.extend(c.curve().boundingBox());
    }
    // A box from (10, 5) to (30, 25) is moved by (-20, -5) and then reaches from (-10, 0) to (10,
    // 20). Without a valid extent the contours stay where they are.
    if (box.xmin <= box.xmax) {
        const Tqn::Transformation2D move
            = Tqn::Transformation2D::translation({ -(box.xmin + box.xmax) / 2.0, -box.ymin });
        for (Tqn::SketchContour& c : contours) {
            // Rebuilt curve by curve, because each curve has to take its own display information
            // along.
            Tqn::SketchContour moved;
            for (size_t k = 0; k < c.size(); ++k)
                moved.appendCurve(c.curve().curves()[k].transformed(move), c.displayInfo(k));
            c = std::move(moved);
        }
    }
    return QVariant(Tqn::writeContours(contours));
}

// Stores the picture in the library and returns its id, which is what the image field holds. A
// missing, oversized or unreadable picture gives null, and the item is converted without one.
QVariant imageValue(LibraryDatabase& library, const QVariant& column)
{
    if (column.isNull() || !column.isValid())
        return {};
    // The buffer below works on this array without copying it, so the array must outlive the
    // reader.
    QByteArray bytes = column.toByteArray();
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // Bounded as every library picture is, by the size its header gives.
    if (!Tqn::pictureFits(reader.size(), kPictureByteLimit))
        return {};
    const QImage image = reader.read();
    if (image.isNull())
        return {};
    const int32_t id = library.addImage(image, QString());
    return id > 0 ? QVariant(id) : QVariant();
}

// Placeholder 0 is the id and the fields follow from 1 in table order. Catalog membership is
// written as a literal 1, so the numbering is the same with and without a catalog: two fields give
// "VALUES (?, 1, ?, ?)" or "VALUES (?, ?, ?)".
QString insertStatement(const LibraryTable& table, const QString& catalogColumn)
{
    QString columns = QStringLiteral("id");
    QString values = QStringLiteral("?");
    if (!catalogColumn.isEmpty()) {
        columns += QStringLiteral(", ") + catalogColumn;
        values += QStringLiteral(", 1");
    }
    for (const Tqn::PropertyInfo& f : table.fields()) {
        columns += QStringLiteral(", ") + Tqn::PropertyTable::columnNameOfId(f.fieldId);
        values += QStringLiteral(", ?");
    }
    return QStringLiteral("INSERT INTO ") + table.tableName() + QStringLiteral(" (") + columns
        + QStringLiteral(") VALUES (") + values + u')';
}

// Binds the values to the table's insert statement under the next number and runs it; a
// refused insert converts nothing of that row.
void insertRow(LibraryDatabase& library, LibraryTable& table, const QString& sql, int32_t number,
    const std::vector<QVariant>& values)
{
    // The stored id is 20 bytes long: the 16 identity bytes of the library, then the item number.
    Tqn::LibraryId id;
    const QByteArray& guid = library.libraryGuid();
    for (size_t i = 0; i < id.library.size() && i < static_cast<size_t>(guid.size()); ++i)
        id.library[i] = static_cast<uint8_t>(guid[static_cast<qsizetype>(i)]);
    id.item = number;
    QSqlQuery q = Tqn::prepareStatement(library.connection(), sql);
    q.bindValue(0, id.toByteArray());
    // Shifted by one because placeholder 0 holds the id; the values must be in the order of
    // table.fields().
    for (size_t i = 0; i < values.size(); ++i)
        q.bindValue(static_cast<int>(i + 1), values[i]);
    (void)q.exec();
    q.finish();
    (void)table;
}

// The temporary copy of the old file that is read: it may be changed by SQLite (a journal
// replayed) without touching the chosen file.
class ReadCopy {
public:
    // m_ok is set as the very last step, so each early return leaves a copy that reports failure.
    // The temporary file itself is removed with m_file in every case.
    explicit ReadCopy(const QString& path)
        : m_file(QDir(QDir::tempPath()).filePath(QStringLiteral("Tqn_old_XXXXXX.db")))
    {
        const QFileInfo info(path);
        if (!info.isFile() || info.size() > kOlderLibraryByteLimit || !m_file.open())
            return;
        (void)m_file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QFile source(path);
        if (!source.open(QIODevice::ReadOnly))
            return;
        // Counted again while copying, because the file may grow after its size was asked.
        int64_t copied = 0;
        QByteArray block;
        while (!(block = source.read(65536)).isEmpty()) {
            copied += block.size();
            if (copied > kOlderLibraryByteLimit || m_file.write(block) != block.size())
                return;
        }
        // An empty block means either the end of the file or a read error, and the error state
        // tells which. The flush brings out write failures that buffering has held back, such as a
        // full disk.
        if (source.error() != QFileDevice::NoError || !m_file.flush())
            return;
        // Closed so that SQLite opens the file by its name; a QTemporaryFile keeps the file on
        // disk until it is destroyed.
        m_file.close();
        m_ok = true;
    }
    // QTemporaryFile removes just its own file, so the side files SQLite may have put next to it
    // are removed here. The connection to the copy must be closed by then.
    ~ReadCopy()
    {
        QFile::remove(m_file.fileName() + QStringLiteral("-journal"));
        QFile::remove(m_file.fileName() + QStringLiteral("-wal"));
        QFile::remove(m_file.fileName() + QStringLiteral("-shm"));
    }
    bool ok() const { return m_ok; }
    QString path() const { return m_file.fileName(); }

private:
    QTemporaryFile m_file;
    bool m_ok = false;
};

// Must run inside the caller's transaction, after the three tables have received their layouts.
// Damage is thrown; a declined profile question is reported through `failure` and ends the work
// before the materials.
void convertTables(LibraryDatabase& library, Tqn::SqlConnection& old, const AskCutoutProfile& askProfile,
    QString& failure, Tqn::WaitCursorGuard& cursor)
{
    // The older program wrote plain tables only. A view or trigger in the file is not one of its
    // libraries, and reading through a crafted view can keep the reader busy without end.
    {
        QSqlQuery schema(old.database());
        if (!schema.exec(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type IN ('view', 'trigger')"))
            || !schema.next() || schema.value(0).toLongLong() != 0)
            throw OlderLibraryDamaged("view or trigger");
        // Pages out of order or shared by two parents make a scan revisit rows without end;
        // the structure check reads every page once and refuses such a file up front.
        QSqlQuery check(old.database());
        // The argument 1 ends the check at the first problem found, as one is enough to refuse the
        // file; a sound file gives the single row "ok".
        if (!check.exec(QStringLiteral("PRAGMA quick_check(1)")) || !check.next()
            || check.value(0).toString() != QLatin1String("ok"))
            throw OlderLibraryDamaged("structure");
    }

    // The first catalog column of the profile table is used in the inserts of all three tables, so
    // they need to have it in common. Without one the items belong to no catalog.
    const std::vector<QString> catalogs = library.profiles().catalogColumns();
    const QString catalog = catalogs.empty() ? QString() : catalogs.front();

    // Both number columns must be at least 1: 1 and 1 means style columns, 1 and 0 does not.
    // Without a Version table the narrower layout is expected.
    bool styled = false;
    {
        OldRows version(old, QStringLiteral("SELECT * FROM Version"), kVersionColumns);
        if (version.next())
            styled = version.value(1).toDouble() >= 1 && version.value(2).toDouble() >= 1;
    }

    // Profiles: one item per thickness row.
    {
        LibraryTable& profiles = library.profiles();
        const QString sql = insertStatement(profiles, catalog);
        int32_t counter = 0;
        const DetailRows thicknesses(
            old, QStringLiteral("ProThickness"), QStringLiteral("ProfID"), kProThicknessColumns);
        OldRows rows(
            old, QStringLiteral("SELECT * FROM Profiles"), styled ? kProfileColumnsWithStyle : kProfileColumnsOld);
        while (rows.next()) {
            // The picture is stored once per old profile; all items made from its thickness rows
            // share the image id.
            std::vector<QVariant> head { textValue(rows.value(1)), textValue(rows.value(2)), textValue(rows.value(3)),
                imageValue(library, rows.value(4)) };
            if (styled) {
                head.push_back(colourValue(rows.value(5)));
                head.push_back(realValue(rows.value(6)));
            }
            else {
                // Fills the two places the older layout lacks, so that the thickness values keep
                // their positions. The colour is bound as a 64-bit number because 0xFF0000FF does
                // not fit a signed 32-bit one.
                head.push_back(QVariant(qlonglong(kBlue)));
                head.push_back(QVariant(1.0));
            }
            // A profile with two thickness rows becomes two items; one without any becomes none.
            for (const std::vector<QVariant>& thickness : thicknesses.of(rows.value(0))) {
                std::vector<QVariant> values = head;
                values.push_back(realValue(thickness[1]));
                values.push_back(textValue(thickness[2]));
                values.push_back(realValue(thickness[3]));
                values.push_back(realValue(thickness[4]));
                values.push_back(profileShape(thickness[5]));
                // The counter advances before the insert is tried, so a refused row leaves a gap
                // and its number is not used again.
                insertRow(library, profiles, sql, ++counter, values);
            }
        }
    }

    // Cutouts, with the profile of their cutting lines asked once.
    {
        LibraryTable& cutouts = library.cutouts();
        const QString sql = insertStatement(cutouts, catalog);
        int32_t counter = 0;
        Tqn::SketchContour::DisplayInfoPtr cuttingLine;
        OldRows rows(old, QStringLiteral("SELECT * FROM Cutouts"), kCutoutColumns);
        while (rows.next()) {
            // Asked at the first cutout instead of ahead of the loop, so a library without cutouts
            // never raises the question, and the answer serves all later rows.
            if (!cuttingLine) {
                const int32_t thickness
                    = library.profiles().fields().size() > 6 ? library.profiles().fields()[6].fieldId : 0;
                // The question may open a dialog, which should not appear under the wait cursor.
                cursor.release();
                const std::optional<Tqn::LibraryId> chosen = askProfile ? askProfile(library, thickness) : std::nullopt;
                // No value means that the question was declined, which stops the conversion. An id
                // with item number 0 is a valid answer and means cutting lines without a profile.
                if (!chosen) {
                    failure = QCoreApplication::translate("ZUviLibConverter", "A profile is required for the cutouts.");
                    return;
                }
                auto info = std::make_shared<Tqn::SketchContour::DisplayInfo>();
                if (chosen->item != 0) {
                    QColor colour;
                    // itemRecord also fills in the colour, so the call must come before the colour
                    // is read.
                    const Tqn::Profile profile = library.itemRecord(*chosen, &colour);
                    info->color = colour.rgba();
                    info->lineWidth = 3;
                    info->profile = std::make_shared<const Tqn::Profile>(profile);
                }
                else {
                    info->color = kBlue;
                    info->lineWidth = 1;
                }
                cuttingLine = info;
            }
            const std::vector<QVariant> values { textValue(rows.value(1)), textValue(rows.value(2)),
                textValue(rows.value(3)), textValue(rows.value(4)), realValue(rows.value(5)), realValue(rows.value(6)),
                textValue(rows.value(7)), imageValue(library, rows.value(8)), cutoutShape(rows.value(9), cuttingLine) };
            insertRow(library, cutouts, sql, ++counter, values);
        }
    }

    // Materials: one item per thickness row.
    {
        LibraryTable& materials = library.materials();
        const QString sql = insertStatement(materials, catalog);
        int32_t counter = 0;
        // Same scheme as for the profiles: a material with thicknesses 12 and 18 becomes two items
        // that share texts and picture.
        const DetailRows thicknesses(
            old, QStringLiteral("MatThickness"), QStringLiteral("MatID"), kMatThicknessColumns);
        OldRows rows(old, QStringLiteral("SELECT * FROM Materials"), kMaterialColumns);
        while (rows.next()) {
            const std::vector<QVariant> head { textValue(rows.value(1)), textValue(rows.value(2)),
                textValue(rows.value(3)), textValue(rows.value(4)), imageValue(library, rows.value(5)) };
            for (const std::vector<QVariant>& thickness : thicknesses.of(rows.value(0))) {
                std::vector<QVariant> values = head;
                values.push_back(realValue(thickness[1]));
                values.push_back(textValue(thickness[2]));
                values.push_back(realValue(thickness[3]));
                values.push_back(realValue(thickness[4]));
                insertRow(library, materials, sql, ++counter, values);
            }
        }
    }
}

} // namespace

// Returns an empty string on success, otherwise a translated text for the user. An existing target
// that is not empty is removed first; a file of zero bytes is left in place and opened as the new
// library.
QString convertOlderLibrary(const QString& oldPath, const QString& newPath, const AskCutoutProfile& askProfile)
{
    Tqn::WaitCursorGuard cursor;
    const QFileInfo target(newPath);
    if (target.exists() && target.size() >= 1 && !QFile::remove(newPath))
        return QCoreApplication::translate("ZUviLibConverter", "Cannot create the new Library.");
    const QString cannotOpen = QCoreApplication::translate("ZUviLibConverter", "Cannot open library.");
    // Declared outside the try block so that it outlives the connection opened on it, and its
    // destructor can remove the file and its side files.
    ReadCopy copy(oldPath);
    if (!copy.ok())
        return cannotOpen;
    QString failure;
    try {
        LibraryDatabase library(newPath, 1);
        for (const auto& [table, fields] : { std::make_pair(&library.materials(), fieldList(kMaterialLayout)),
                 std::make_pair(&library.cutouts(), fieldList(kCutoutLayout)),
                 std::make_pair(&library.profiles(), fieldList(kProfileLayout)) }) {
            // The empty list first clears the fields the new table came with, so that the layout
            // alone decides the order in which values are bound.
            if (!table->setFields({}) || !table->setFields(fields))
                return cannotOpen;
        }
        // insertRow copies these bytes into every id and would leave missing ones at zero, so an
        // identity of another length is refused before anything is converted.
        if (library.libraryGuid().size() != 16)
            return cannotOpen;
        std::unique_ptr<Tqn::SqlConnection> old = Tqn::openSqliteDatabase(copy.path(), Tqn::OpenMode::ReadOnly);
        {
            // One transaction covers the rows of all three tables. Its block ends before the
            // pictures are committed and the old file is closed.
            Tqn::SqlTransaction transaction(library.connection());
            convertTables(library, *old, askProfile, failure, cursor);
            // A text set by convertTables is kept, because it tells the user more than a failed
            // commit would.
            if (!transaction.commit() && failure.isEmpty())
                failure = cannotOpen;
        }
        library.commitImages();
        Tqn::closeSqliteDatabase(old);
    }
    catch (const std::exception&) {
        // Damaged content and other standard exceptions, from opening the files for instance, end
        // in the same text.
        return cannotOpen;
    }
    return failure;
}

// convertOlderLibrary with the dialog as its way of asking; callers without a window can pass
// their own function there.
QString ZUviLibConverter::convert(const QString& oldPath, const QString& newPath, QWidget* parent)
{
    return convertOlderLibrary(oldPath, newPath,
        [parent](LibraryDatabase& library, int32_t thickness) { return getCutoutProfile(library, thickness, parent); });
}

std::optional<Tqn::LibraryId> ZUviLibConverter::getCutoutProfile(
    LibraryDatabase& library, int32_t thicknessField, QWidget* parent)
{
    return askCutoutProfileChoice(cutoutProfileChoices(library, thicknessField), parent);
}

// One choice per stored profile. The thickness is appended to the name because the conversion
// makes one item per thickness, so several items can share a name and would look alike in the
// list.
std::vector<CutoutProfileChoice> cutoutProfileChoices(LibraryDatabase& library, int32_t thicknessField)
{
    std::vector<CutoutProfileChoice> choices;
    LibraryTable& profiles = library.profiles();
    // Null when the table has no such field, as for the id 0 passed when the field list is too
    // short; the choices then show the name alone.
    const Tqn::PropertyInfo* thickness = profiles.field(thicknessField);
    for (const Tqn::LibraryId& id : profiles.itemIds({})) {
        CutoutProfileChoice choice;
        const Tqn::Profile profile = library.itemRecord(id, &choice.colour);
        choice.id = id.toByteArray();
        choice.text = QString::fromStdString(profile.name);
        if (thickness != nullptr) {
            const QVariant value = Tqn::sqlValueToVariant(thickness->type, profiles.value(choice.id, thicknessField));
            if (value.isValid())
                choice.text += QStringLiteral(" (")
                    + Tqn::formatValueText(thickness->type, Tqn::variantToPropertyValue(value, thickness->type), true,
                        Tqn::ValueFormatter::current())
                    + u')';
        }
        choices.push_back(std::move(choice));
    }
    return choices;
}

// Three outcomes: no value when the dialog is closed without OK, the null id for the entry without
// a profile, otherwise the id of the chosen profile.
std::optional<Tqn::LibraryId> askCutoutProfileChoice(const std::vector<CutoutProfileChoice>& choices, QWidget* parent)
{
    QDialog dialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    dialog.setWindowTitle(
        QCoreApplication::translate("ZUviLibConverter::getCutoutProfile", "Import ReduvavIde library"));
    auto* layout = new QVBoxLayout(&dialog);
    auto* intro = new QLabel(QCoreApplication::translate("ZUviLibConverter::getCutoutProfile",
                                 "In order to convert your ReduvavIde library we need some additional information."),
        &dialog);
    intro->setWordWrap(true);
    auto* question = new QLabel(QCoreApplication::translate("ZUviLibConverter::getCutoutProfile",
                                    "What profile do you wish to use for the cutting lines in your cutouts?"),
        &dialog);
    question->setWordWrap(true);
    layout->addWidget(intro);
    layout->addSpacing(6);
    layout->addWidget(question);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QCoreApplication::translate("ZUviLibConverter::getCutoutProfile", "Profile:"), &dialog));
    auto* combo = new QComboBox(&dialog);
    combo->setObjectName(QStringLiteral("profileCombo"));
    // This first entry carries no data, which is how it is recognised after the dialog closes.
    combo->addItem(QCoreApplication::translate(
        "ZUviLibConverter::getCutoutProfile", "No profile (cutting lines will be marked in blue)"));
    for (const CutoutProfileChoice& c : choices) {
        QPixmap swatch(10, 10);
        swatch.fill(c.colour);
        // The id travels as the entry's data in its 20-byte form, so equal texts in the list do no
        // harm.
        combo->addItem(QIcon(swatch), c.text, c.id);
    }
    row->addWidget(combo, 1);
    layout->addLayout(row);
    layout->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* ok = new QPushButton(QCoreApplication::translate("ZUviLibConverter::getCutoutProfile", "OK"), &dialog);
    buttons->addWidget(ok);
    layout->addLayout(buttons);
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    dialog.resize(353, 150);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    const QByteArray data = combo->currentData().toByteArray();
    // The entry without data gives an empty array and so a default id, whose item number
    // convertTables tests for 0.
    return data.size() == 20 ? Tqn::LibraryId::fromByteArray(data) : Tqn::LibraryId();
}

} // namespace LibraryModule
