/*
 * Runs the slab page's three output jobs: QR labels, a phone library in SQLite form and one
 * picture per slab. Each job opens its own SlabJobReader on the slab cache. Labels and library
 * stream rows through forEachSlabTexts, build a temporary file and copy it over the target with
 * replaceWith; the picture job lists ids first, then renders, encodes and writes slab by slab. The
 * shared atomic state is both the cancel signal, polled between slabs, and the place where
 * settleJob records an outcome.
 */
#include "workshop/slabs/SlabOutputJobs.h"

#include "base/files/AtomicFile.h"
#include "base/text/ValueFormatter.h"
#include "sketch/Transformation.h"
#include "widgets/db/PropertyTable.h"
#include "widgets/db/PropertyValues.h"
#include "widgets/db/SqlConnection.h"
#include "workshop/core/files/DatabaseNames.h"
#include "workshop/library/LibrarySql.h"
#include "workshop/slabs/QrLabelRendering.h"
#include "workshop/slabs/db/SlabCache.h"

#include <QtCore/QBuffer>
#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryFile>
#include <QtGui/QPainter>
#include <QtWidgets/QMessageBox>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace SlabInventoryModule {

namespace Db = Workshop::Db;

namespace {

QString slabsTable()
{
    return QString::fromLatin1(Db::kSlabsTable);
}

// Copies a finished temporary over the target in one atomic replace.
bool replaceWith(const QString& source, const QString& target)
{
    // The temporary lives in the system's temporary folder, which may be on another volume than
    // the target, so the bytes are copied instead of the file being renamed. Every early return
    // leaves before commit.
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    Tqn::AtomicFile out(target);
    if (!out.open())
        return false;
    // Blocks of 65536 bytes keep memory use constant: a file of 150000 bytes passes as 65536,
    // 65536 and 18928, then a read of 0 ends the loop. A negative count is a read error and must
    // not be taken for the end of the file, or a truncated copy would be committed.
    char buffer[1 << 16];
    for (;;) {
        const qint64 n = in.read(buffer, sizeof buffer);
        if (n < 0)
            return false;
        if (n == 0)
            break;
        if (!out.write(buffer, static_cast<size_t>(n)))
            return false;
    }
    return out.commit();
}

bool writeWhole(const QString& target, const QByteArray& bytes)
{
    // The chain stops at the first failure, so commit is reached only after all the bytes were
    // accepted.
    Tqn::AtomicFile out(target);
    return out.open() && out.write(bytes.constData(), static_cast<size_t>(bytes.size())) && out.commit();
}

} // namespace

QString trSlabOutput(const char* text)
{
    // The context has to match the one given to QT_TRANSLATE_NOOP where the text is written,
    // otherwise the lookup finds nothing and the source text is shown.
    return QCoreApplication::translate("SlabInventoryFrame", text);
}

void settleJob(std::atomic<int32_t>& state, int32_t outcome)
{
    // The exchange succeeds only while the state is 0. If the user has cancelled (3) and the job
    // then reports finished (1), the comparison fails, the 3 is copied into the local variable and
    // the shared state stays 3.
    int32_t running = JobState::kRunning;
    state.compare_exchange_strong(running, outcome);
}

SlabJobReader::SlabJobReader(const QString& cachePath, const QString& libraryPath)
    : m_connection(Tqn::openSqliteDatabase(cachePath, Tqn::OpenMode::ReadOnly))
    , m_cache(std::make_unique<SlabCache>(*m_connection))
{
    // With no path the library pointer stays null, which fieldText takes as the sign to use the
    // material text stored with the slab.
    if (libraryPath.isEmpty())
        return;
    // The library only supplies material names, so its failure is swallowed here, while a cache
    // that does not open throws out of the initialiser list.
    try {
        m_library = Tqn::openSqliteDatabase(libraryPath, Tqn::OpenMode::ReadOnly);
    }
    catch (const std::exception&) {
        m_library.reset();
    }
}

SlabJobReader::~SlabJobReader()
{
    // The cache object was built on m_connection, so it goes before that connection is closed.
    m_cache.reset();
    Tqn::closeSqliteDatabase(m_library);
    Tqn::closeSqliteDatabase(m_connection);
}

std::vector<Tqn::LibraryId> SlabJobReader::slabIds(const Tqn::FilterClause& filter, QStringList* names)
{
    // The id is column 0 and the name, when asked for, column 1; the reads below depend on this
    // order.
    QString sql = QStringLiteral("SELECT %1").arg(QString::fromLatin1(Db::kId));
    if (names)
        sql += QStringLiteral(", ") + Tqn::PropertyTable::columnNameOfId(Tqn::SlabField::kName);
    sql += QStringLiteral(" FROM ") + slabsTable();
    if (!filter.text.isEmpty())
        sql += QStringLiteral(" WHERE ") + filter.text;
    QSqlQuery query = Tqn::execBoundQuery(*m_connection, sql, filter.values);
    std::vector<Tqn::LibraryId> ids;
    // Ids and names grow in the same step, so names[i] belongs to ids[i] as long as the caller
    // passes an empty list; the list is appended to, not cleared. exportSlabImages relies on this
    // pairing.
    while (query.next()) {
        ids.push_back(Tqn::LibraryId::fromByteArray(query.value(0).toByteArray()));
        if (names)
            names->append(query.value(1).toString());
    }
    return ids;
}

namespace {

// The material's name in the library; empty when the library does not name it.
QString libraryMaterialName(Tqn::SqlConnection& library, const Tqn::LibraryId& material)
{
    QSqlQuery q = Tqn::execBoundQuery(library,
        QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
            .arg(Tqn::PropertyTable::columnNameOfId(1), QString::fromLatin1(Db::kMaterialsTable),
                QString::fromLatin1(Db::kId)),
        QVariant(material.toByteArray()));
    return q.next() ? q.value(0).toString() : QString();
}

// One field's text from what the cache holds of the slab, in the formatter's units.
QString fieldText(const SlabField& field, const QVariant& stored, const SlabStatusCounts& counts,
    const Tqn::LibraryId& material, Tqn::SqlConnection* library, const Tqn::ValueFormatter& formatter)
{
    // Status comes first because it has no stored value: its text is built from the piece counts,
    // and the check for an invalid value below would turn it into an empty text.
    if (field.fieldId == Tqn::SlabField::kStatus)
        return Tqn::formatSlabStatusSummary(counts);
    // The library's name wins over the stored one. With no library, an item number of 0 or an
    // unknown or empty name, control falls through to the cached value. In a pass over many slabs
    // this costs one library query for each slab that names a material.
    if (field.fieldId == Tqn::SlabField::kMaterial && library && material.item != 0) {
        const QString name = libraryMaterialName(*library, material);
        if (!name.isEmpty())
            return name;
    }
    if (!stored.isValid())
        return QString();
    // SQLite's raw value is first brought to the field's type, then to a property value, because
    // the formatter works on typed values and not on what the column happens to hold.
    const Tqn::Value value = Tqn::variantToPropertyValue(Tqn::sqlValueToVariant(field.type, stored), field.type);
    return Tqn::formatValueText(field.type, value, true, formatter);
}

} // namespace

QString formatSlabFieldValue(
    const Tqn::LibraryId& id, const SlabField& field, SlabCache& cache, Tqn::SqlConnection* library)
{
    // Single-slab counterpart of forEachSlabTexts: each input is fetched by its own lookup, and
    // only the one the field needs. A slab that is not in the cache leaves the value invalid,
    // which fieldText shows as empty text.
    QVariant stored;
    if (field.fieldId != Tqn::SlabField::kStatus) {
        QSqlQuery q = cache.selectValue(id, Tqn::PropertyTable::columnNameOfId(field.fieldId), slabsTable());
        if (q.next())
            stored = q.value(0);
    }
    const SlabStatusCounts counts
        = field.fieldId == Tqn::SlabField::kStatus ? cache.statusCounts(id) : SlabStatusCounts();
    const Tqn::LibraryId material
        = field.fieldId == Tqn::SlabField::kMaterial ? cache.materialId(id) : Tqn::LibraryId();
    return fieldText(field, stored, counts, material, library, Tqn::ValueFormatter::current());
}

void forEachSlabTexts(SlabJobReader& reader, const SlabSelection& slabs, const std::vector<SlabField>& fields,
    const std::function<bool(const SlabTexts& slab)>& each)
{
    // These five columns are read by position below, 0 for the id, 1 to 3 for the counts and 4 for
    // the material, so a change here must be matched in the row loop and in the first free index.
    QString sql = QStringLiteral("SELECT %1, %2, %3, %4, %5")
                      .arg(QString::fromLatin1(Db::kId), QString::fromLatin1(Db::kAvailable),
                          QString::fromLatin1(Db::kReserved), QString::fromLatin1(Db::kSold),
                          QString::fromLatin1(Db::kMaterialId));
    // A field the cache has no column for (Status has none) reads as no value.
    std::vector<int> columnOf;
    // For the fields Status, Name and Material, with the last two cached, columnOf becomes -1, 5,
    // 6: only a field that adds a column to the SELECT advances the counter.
    int next = 5;
    for (const SlabField& field : fields) {
        const std::vector<SlabField>& cached = reader.cache().fields();
        const bool hasColumn
            = std::any_of(cached.begin(), cached.end(), [&](const SlabField& f) { return f.fieldId == field.fieldId; });
        if (field.fieldId == Tqn::SlabField::kStatus || !hasColumn) {
            columnOf.push_back(-1);
            continue;
        }
        sql += QStringLiteral(", ") + Tqn::PropertyTable::columnNameOfId(field.fieldId);
        columnOf.push_back(next++);
    }
    sql += QStringLiteral(" FROM ") + slabsTable();
    // The Library scope matches neither branch and keeps the empty filter, so no WHERE is added
    // and the whole table is read.
    Tqn::FilterClause filter;
    if (slabs.scope == SlabSelection::Scope::Selected)
        filter = { QStringLiteral("%1 = ?").arg(QString::fromLatin1(Db::kId)),
            { QVariant(slabs.selected.toByteArray()) } };
    else if (slabs.scope == SlabSelection::Scope::View)
        filter = slabs.filter;
    if (!filter.text.isEmpty())
        sql += QStringLiteral(" WHERE ") + filter.text;
    QSqlQuery query = Tqn::execBoundQuery(reader.connection(), Tqn::PrepareFlags::Fresh, sql, filter.values);
    // Taken once: a copy of the program's formatter for every field of every slab costs more
    // than formatting the field.
    const Tqn::ValueFormatter formatter = Tqn::ValueFormatter::current();
    // One object is reused for all rows, so a callback that wants to keep a slab's texts beyond
    // its call must copy them.
    SlabTexts slab;
    while (query.next()) {
        slab.id = Tqn::LibraryId::fromByteArray(query.value(0).toByteArray());
        slab.counts = { query.value(1).toInt(), query.value(2).toInt(), query.value(3).toInt() };
        // Only a value of exactly 20 bytes is decoded as an id. A NULL column or another length
        // gives a default id instead of a decoding of wrong bytes.
        const QByteArray materialBytes = query.value(4).toByteArray();
        const Tqn::LibraryId material
            = materialBytes.size() == 20 ? Tqn::LibraryId::fromByteArray(materialBytes) : Tqn::LibraryId();
        // One text is pushed for each field, even for a column of -1, so texts[i] always belongs
        // to fields[i]. The label headings and the bound columns of the phone library count on
        // that.
        slab.texts.clear();
        for (size_t i = 0; i < fields.size(); ++i)
            slab.texts.push_back(fieldText(fields[i], columnOf[i] < 0 ? QVariant() : query.value(columnOf[i]),
                slab.counts, material, reader.library(), formatter));
        if (!each(slab))
            return;
    }
}

bool isPrintableField(const SlabField& field)
{
    // Excludes the two types that have no useful one-line text; vantryFields applies the same test
    // to the phone library.
    return field.type != Tqn::PropertyType::Data && field.type != Tqn::PropertyType::Image;
}

void printSlabQrCodes(const QrPrintRequest& request, std::atomic<int32_t>& state)
{
    try {
        // The temporary file is removed by its destructor, so every way out of the job, exceptions
        // included, cleans up without further code.
        QTemporaryFile temporary(QDir::temp().absoluteFilePath(QStringLiteral("SlabQrCode_XXXXXX.tmp")));
        if (!temporary.open()) {
            settleJob(state, JobState::kFailed);
            return;
        }
        SlabJobReader reader(request.cachePath, request.libraryPath);
        std::vector<SlabField> fields;
        std::vector<QString> headings;
        // The outer loop runs over the layout so that labels follow the layout's field order, not
        // the cache's. An id the cache no longer has is dropped together with its heading, which
        // keeps the two lists parallel; without headers the heading list stays empty.
        for (int32_t fieldId : request.layout.fieldIds) {
            for (const SlabField& field : reader.cache().fields()) {
                if (field.fieldId != fieldId)
                    continue;
                fields.push_back(field);
                if (request.layout.mustPrintFieldHeaders)
                    headings.push_back(slabFieldName(field) + QStringLiteral(": "));
            }
        }
        // The document name is the target's file name without its last suffix: "stock.may.pdf"
        // gives "stock.may".
        Tqn::Result<std::unique_ptr<QrLabelPrintJob>> opened = QrLabelPrintJob::open(
            temporary, QFileInfo(request.target).completeBaseName(), request.layout, request.stickersToSkip);
        if (!opened) {
            settleJob(state, JobState::kFailed);
            return;
        }
        QrLabelPrintJob& job = **opened;
        bool printed = true;
        forEachSlabTexts(reader, request.slabs, fields, [&](const SlabTexts& slab) {
            // The slab being drawn is finished; a cancel takes effect before the next one.
            if (state.load() != JobState::kRunning)
                return printed = false;
            // A slab with 3 available, 1 reserved and 2 sold pieces gets 6 labels when printing
            // per piece, and 1 otherwise. With no pieces at all the per-piece count is 0.
            const int32_t count
                = request.perSlabInstance ? slab.counts.available + slab.counts.reserved + slab.counts.sold : 1;
            if (!job.printSlabQrLabels(slabQrCodeText(slab.id), slab.texts, headings, count)) {
                settleJob(state, JobState::kFailed);
                return printed = false;
            }
            return true;
        });
        if (!printed)
            return;
        // The order matters: finish completes the document, flush hands buffered bytes to the
        // system, and only then can replaceWith, which opens the file a second time by name, see
        // the whole content.
        if (!job.finish() || !temporary.flush() || !replaceWith(temporary.fileName(), request.target)) {
            settleJob(state, JobState::kFailed);
            return;
        }
        settleJob(state, JobState::kFinished);
    }
    catch (const std::exception&) {
        // A code that does not encode or a cache that does not open: nothing is written.
        settleJob(state, JobState::kFailed);
    }
}

std::vector<SlabField> vantryFields(const std::vector<SlabField>& fields, bool visibleFieldsOnly)
{
    // The position in this list is the identity of a column in the exported file:
    // exportVantryLibrary names column i after it and binds its text at i + 1.
    std::vector<SlabField> kept;
    for (const SlabField& field : fields)
        if (isPrintableField(field) && (!visibleFieldsOnly || field.isVisible))
            kept.push_back(field);
    return kept;
}

void exportVantryLibrary(const VantryExportRequest& request, std::atomic<int32_t>& state)
{
    try {
        QTemporaryFile temporary(QDir::temp().absoluteFilePath(QStringLiteral("SlabLib_XXXXXX.tmp")));
        if (!temporary.open()) {
            settleJob(state, JobState::kFailed);
            return;
        }
        // Only the unique name is needed from here on. The handle is closed so that SQLite can
        // open the empty file by name and fill it as a new database; the object still deletes the
        // file at the end.
        temporary.close();
        SlabJobReader reader(request.cachePath, request.libraryPath);
        const std::vector<SlabField> fields = vantryFields(reader.cache().fields(), request.visibleFieldsOnly);
        std::unique_ptr<Tqn::SqlConnection> out = Tqn::openSqliteDatabase(temporary.fileName());
        // Closes the output connection on every exit, including a throw. It is declared after the
        // connection and before the transaction, so on unwinding the transaction ends first, then
        // the database is closed.
        struct Close {
            std::unique_ptr<Tqn::SqlConnection>& connection;
            ~Close() { Tqn::closeSqliteDatabase(connection); }
        } close { out };
        const auto run = [&](const QString& sql) {
            QSqlQuery q = out->prepare(sql, Tqn::PrepareFlags::Fresh);
            if (!q.exec())
                throw std::runtime_error("Cannot create the library.");
        };
        // The column names are made here, never taken from the fields: a field's name is
        // only ever a bound value.
        QStringList columns;
        // Three fields give the columns _0, _1 and _2. The slabFields table maps each of them to
        // its display name, which is how a reader of the file finds the headings.
        for (size_t i = 0; i < fields.size(); ++i)
            columns << QStringLiteral("_%1").arg(i);
        // Both tables and all rows go into one transaction, which spares SQLite a commit per row.
        Tqn::SqlTransaction transaction(*out);
        run(QStringLiteral("CREATE TABLE slabFields (columnName TEXT PRIMARY KEY, displayName TEXT)"));
        {
            QSqlQuery insert
                = out->prepare(QStringLiteral("INSERT INTO slabFields (columnName, displayName) VALUES (?, ?)"),
                    Tqn::PrepareFlags::Fresh);
            for (size_t i = 0; i < fields.size(); ++i) {
                insert.bindValue(0, columns[static_cast<qsizetype>(i)]);
                insert.bindValue(1, slabFieldName(fields[i]));
                if (!insert.exec())
                    throw std::runtime_error("Cannot create the library.");
            }
        }
        // The three strings grow together so that columns and placeholders match in number. Two
        // fields give "id BLOB PRIMARY KEY, _0 TEXT, _1 TEXT", "id, _0, _1" and "?, ?, ?"; the
        // closing bracket is added when the statement is run.
        QString create = QStringLiteral("CREATE TABLE slabs (id BLOB PRIMARY KEY");
        QString names = QStringLiteral("id");
        QString marks = QStringLiteral("?");
        for (const QString& column : columns) {
            create += QStringLiteral(", ") + column + QStringLiteral(" TEXT");
            names += QStringLiteral(", ") + column;
            marks += QStringLiteral(", ?");
        }
        run(create + QStringLiteral(")"));
        bool complete = true;
        {
            // Through SQLite's own statement: Qt's driver spends more on binding the values of a
            // row than on reading and formatting them; the rows hold the same bytes.
            LibraryModule::NativeStatement insert(LibraryModule::nativeHandle(*out),
                QStringLiteral("INSERT INTO slabs (%1) VALUES (%2)").arg(names, marks));
            // The enclosing block ends this statement's life before the commit and the close that
            // follow it.
            if (!insert.isPrepared())
                throw std::runtime_error("Cannot create the library.");
            forEachSlabTexts(reader, request.slabs, fields, [&](const SlabTexts& slab) {
                if (state.load() != JobState::kRunning)
                    return complete = false;
                // The bound bytes are the ones these hold until the row is written.
                const QVariant id(slab.id.toByteArray());
                // Index 0 is the id, which shifts the field texts by one: texts[0] is bound at 1
                // and lands in column _0.
                bool bound = insert.bind(0, id);
                for (size_t i = 0; i < slab.texts.size(); ++i)
                    bound = insert.bind(static_cast<int>(i + 1), QVariant(slab.texts[i])) && bound;
                // A failed row aborts the whole export by exception, passing through
                // forEachSlabTexts to the handler at the end, so no library with missing slabs
                // replaces the target.
                if (!bound || !insert.runChangingOneRow())
                    throw std::runtime_error("Cannot create the library.");
                return true;
            });
        }
        // Reached with false only when the state had left running during the pass. Returning here
        // skips both commit and replace, and the outcome already recorded stands.
        if (!complete)
            return;
        if (!transaction.commit())
            throw std::runtime_error("Cannot create the library.");
        // The database is closed before the copy so that SQLite has released the file and its
        // content is complete when replaceWith reads it.
        Tqn::closeSqliteDatabase(out);
        settleJob(state, replaceWith(temporary.fileName(), request.target) ? JobState::kFinished : JobState::kFailed);
    }
    catch (const std::exception&) {
        settleJob(state, JobState::kFailed);
    }
}

std::array<int64_t, 2> ImageSize::pixels(double w, double h) const
{
    // At 2 mm per pixel a box of 3000 by 1500 mm has f = 0.5 and gives 1500 by 750 pixels. For a
    // fixed size of 1920 by 1080 the factor is min(1080 / 1500, 1920 / 3000) = 0.64, giving 1920
    // by 960: the smaller factor keeps the proportions and fits both sides. A scale or box side
    // that is not positive leaves 0 in the respective mode.
    double f = 0;
    if (fixedScale)
        f = millimetresPerPixel > 0 ? 1.0 / millimetresPerPixel : 0.0;
    else if (w > 0 && h > 0)
        f = std::min(height / h, width / w);
    const auto side = [](double v) -> int64_t {
        // Beyond any picture the export writes; keeps the cast defined for absurd boxes.
        if (!std::isfinite(v) || v < 0)
            return 0;
        // Adding 0.5 before the cast rounds to the nearest pixel: 749.6 becomes 750, while 0.4
        // becomes 0, a side renderSlabImage rejects.
        return static_cast<int64_t>(std::min(v + 0.5, 1e12));
    };
    return { side(f * w), side(f * h) };
}

QString slabImageFileName(const QString& slabName, int32_t number, const QString& suffix)
{
    // "A/B" with number 7 and ".png" becomes "A_B_7.png", and ".." becomes "_._7.png". Replacement
    // can make different names equal, such as "A/B" and "A:B"; the number then keeps their files
    // apart. An empty name still gives "_7.png".
    QString name = slabName;
    for (QChar& c : name) {
        const char16_t u = c.unicode();
        if (u < 0x20 || u == 0x7F || QStringView(u"\\/:*?\"<>|").contains(c))
            c = u'_';
    }
    // A leading dot would hide the file (or name the folder itself, or its parent).
    if (name.startsWith(u'.'))
        name[0] = u'_';
    return name + u'_' + QString::number(number) + suffix;
}

QImage renderSlabImage(const Tqn::Slab& slab, const ImageSize& size)
{
    // A null image is the answer for everything that cannot be drawn, so callers test isNull
    // instead of catching errors.
    if (!slab.image.picture || slab.image.picture->isNull() || slab.image.contour.curve().isEmpty())
        return QImage();
    const Tqn::BoundingBox2D box = slab.image.contour.boundingBox();
    const std::array<int64_t, 2> pixels = size.pixels(box.xmax - box.xmin, box.ymax - box.ymin);
    if (pixels[0] < 1 || pixels[1] < 1 || pixels[0] * pixels[1] > kMaxImagePixels)
        return QImage();
    QImage image(static_cast<int>(pixels[0]), static_cast<int>(pixels[1]), QImage::Format_ARGB32);
    if (image.isNull())
        return image;
    // A new QImage has undefined content; zero in this format is fully transparent, which is what
    // remains where the picture does not reach.
    image.fill(0);
    const Tqn::Transformation2D fit = Tqn::fitToViewTransformation(image.width(), image.height(), box, 0);
    // QTransform takes its values row by row for row vectors, so the matrix is handed over
    // transposed, with the translation m02, m12 last.
    const QTransform toImage(fit.m00, fit.m10, fit.m01, fit.m11, fit.m02, fit.m12);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // In Qt the left factor applies first: picture pixels go through the slab's own
    // transformation, then through the fit of the contour's bounding box to the image. Swapping
    // the factors would misplace the picture.
    painter.setTransform(slab.image.transformation * toImage);
    painter.drawImage(QPointF(0, 0), *slab.image.picture);
    painter.end();
    return image;
}

bool encodeSlabImage(const QImage& image, const char* format, QByteArray& bytes)
{
    QBuffer buffer(&bytes);
    return buffer.open(QIODevice::WriteOnly) && image.save(&buffer, format, 100);
}

void exportSlabImages(const ImageExportRequest& request, std::atomic<int32_t>& state,
    const ImageExportQuestions& questions, const std::function<void(int32_t done)>& progress)
{
    // Starts by asking for each existing file; the answers "to all" switch the mode for the rest
    // of this run only.
    enum class Overwrite { Ask, All, None };
    Overwrite mode = Overwrite::Ask;
    SlabJobReader reader(request.cachePath, QString());
    QStringList names;
    // Any scope other than View reads the whole cache, so the selected slab of a request has no
    // effect here.
    const std::vector<Tqn::LibraryId> ids = reader.slabIds(
        request.slabs.scope == SlabSelection::Scope::View ? request.slabs.filter : Tqn::FilterClause(), &names);
    const QDir folder(request.folder);
    // Drops the dot, so ".png" gives "png". The byte array is kept for the whole run because the
    // encoder receives a bare pointer into it.
    const QByteArray format = request.suffix.mid(1).toLatin1();
    int32_t done = 0;
    for (size_t i = 0; i < ids.size() && state.load() == JobState::kRunning; ++i) {
        const Tqn::LibraryId& id = ids[i];
        const QString fileName = slabImageFileName(names[static_cast<qsizetype>(i)], id.item, request.suffix);
        const QString path = folder.absoluteFilePath(fileName);
        bool write = true;
        // Asked before anything is loaded or rendered, so a slab the user declines costs no
        // picture read. A plain Yes or No applies to this file alone and leaves the mode at Ask.
        if (QFileInfo::exists(path)) {
            if (mode == Overwrite::None)
                write = false;
            else if (mode == Overwrite::Ask) {
                switch (questions.overwrite(fileName)) {
                case QMessageBox::Yes:
                    break;
                case QMessageBox::YesToAll:
                    mode = Overwrite::All;
                    break;
                case QMessageBox::No:
                    write = false;
                    break;
                case QMessageBox::NoToAll:
                    mode = Overwrite::None;
                    write = false;
                    break;
                default:
                    settleJob(state, JobState::kFailed);
                    return;
                }
            }
        }
        if (write) {
            Tqn::Slab slab = reader.cache().slab(id);
            const int32_t imageNumber = reader.cache().imageId(id);
            if (imageNumber != 0 && request.readImage)
                slab.image.picture = request.readImage(imageNumber);
            const QImage image = renderSlabImage(slab, request.size);
            // Repeats the first test of renderSlabImage to tell a slab that has nothing to draw,
            // which is passed over silently, from one whose rendering was turned down, which is
            // reported.
            const bool hasPicture
                = slab.image.picture && !slab.image.picture->isNull() && !slab.image.contour.curve().isEmpty();
            if (hasPicture && image.isNull() && questions.skipped) {
                questions.skipped(
                    trSlabOutput(QT_TRANSLATE_NOOP("SlabInventoryFrame",
                                     "The picture of the slab \"%1\" would be too large; it is not exported."))
                        .arg(names[static_cast<qsizetype>(i)]));
            }
            if (!image.isNull()) {
                QByteArray bytes;
                bool encoded = false;
                for (;;) {
                    // Retry encodes again when the encoding was what failed.
                    if (!encoded) {
                        // A failed attempt may have left part of its output in the array, which
                        // would otherwise mix with the new bytes.
                        bytes.clear();
                        encoded = request.encode ? request.encode(image, format.constData(), bytes)
                                                 : encodeSlabImage(image, format.constData(), bytes);
                    }
                    // After a failed write encoded stays true, so Retry repeats only the write,
                    // for instance once the user has freed disk space.
                    if (encoded && writeWhole(path, bytes))
                        break;
                    const int answer = questions.retryWrite(fileName);
                    if (answer == 0)
                        continue;
                    // Skip leaves just this slab's file unwritten and goes on with the next; other
                    // answers end the job as failed, while files written earlier stay in the
                    // folder.
                    if (answer == 1)
                        break;
                    settleJob(state, JobState::kFailed);
                    return;
                }
            }
        }
        // Counts slabs dealt with, not files written: declined and skipped ones advance the
        // progress too, so a run that reaches its end reports the full number.
        done = std::min<int32_t>(done + 1, static_cast<int32_t>(ids.size()));
        if (progress)
            progress(done);
    }
}

} // namespace SlabInventoryModule
