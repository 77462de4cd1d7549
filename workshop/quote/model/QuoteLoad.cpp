// Deriving quote items from a drawing or a nesting: materials by area, cutouts by count, edge
// profiles by length, slabs whole or by the area of what lies on them, and custom items.

#include "workshop/quote/model/QuoteData.h"

#include "base/files/FileTypes.h"
#include "measurement/MeasurementFiles.h"
#include "measurement/MsrDataModel.h"
#include "sketch/ClosedOutline.h"
#include "sketch/CustomItem.h"
#include "sketch/Sketch.h"
#include "workshop/core/paths/ExplorerPath.h"
#include "workshop/draw/model/DrawingData.h"
#include "workshop/draw/model/DrawingStorage.h"
#include "workshop/draw/model/ProductionPiecesWarnings.h"
#include "workshop/nesting/model/Nesting.h"
#include "workshop/nesting/model/NestingFile.h"
#include "workshop/nesting/model/Slab.h"
#include "workshop/quote/model/QuoteSettings.h"

#include <QtCore/QCoreApplication>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace QuoteModule {

namespace {

// Property ids of the library records and of the slab record.
constexpr int32_t kMaterialUnitPrice = 101;
constexpr int32_t kMaterialAreaPrice = 102;
constexpr int32_t kCutoutPrice = 101;
constexpr int32_t kProfileLengthPrice = 102;

std::optional<double> numberProperty(const std::vector<Tqn::Property>& properties, int32_t fieldId)
{
    for (const Tqn::Property& p : properties) {
        if (p.fieldId == fieldId)
            return finiteNumber(p.value);
    }
    return std::nullopt;
}

double& addTo(std::optional<double>& value)
{
    if (!value)
        value = 0.0;
    return *value;
}

// The native form the quote keeps: backslash separators, no trailing separator.
std::string nativePath(const QString& path)
{
    QString native = path;
    native.replace(u'/', u'\\');
    while (native.size() > 1 && native.endsWith(u'\\'))
        native.chop(1);
    return native.toStdString();
}

// The area a piece's stone is priced by, by the one rule of what a piece's closed outline is
// (sketch/ClosedOutline.h): its runs joined where their ends meet, as a top cut at a seam comes,
// whichever way they run; holes taken away and islands in them added again. A piece with no
// closed outline (an outline left open, one crossing itself) gives 0, and the take-in says so.
// A cutout placed from the library is sold as an item of its own and leaves the area as it is.
double pieceArea(const Tqn::Sketch& sketch)
{
    return Tqn::stoneArea(sketch, Tqn::CutoutOpenings::LeftIn).value_or(0.0);
}

class Loader {
public:
    Loader(QuoteData& quote, std::string sourcePath)
        : m_quote(quote)
        , m_path(std::move(sourcePath))
    {
    }

    // The sketch's cutouts and profiles, and with a material its area priced by that material.
    void addSketch(const Tqn::Sketch& sketch, const Tqn::Material* material)
    {
        if (material)
            addMaterial(sketch, *material);
        std::map<const Tqn::Profile*, size_t> profiles;
        for (const Tqn::CutoutPtr& cutout : sketch.cutouts) {
            if (!cutout)
                continue;
            addCutout(*cutout);
            for (const Tqn::SketchContour& contour : *cutout->contours)
                addProfiles(contour, profiles);
        }
        for (const Tqn::SketchContourPtr& contour : sketch.contours) {
            if (contour)
                addProfiles(*contour, profiles);
        }
    }

    size_t addSlab(const Tqn::Slab& slab)
    {
        ++m_added;
        for (size_t i = 0; i < m_quote.items.size(); ++i) {
            const QuoteItem& item = *std::as_const(m_quote.items)[i];
            if ((item.source == QuoteItem::InventorySlab && item.id == slab.id)
                || (item.source == QuoteItem::MaterialSlab && item.id == slab.materialId)) {
                m_quote.items[i].write().quantity += 1;
                addSourceFile(i);
                return i;
            }
        }
        const bool inInventory = slab.id.item != 0;
        QuoteItem item(inInventory ? QuoteItem::InventorySlab : QuoteItem::MaterialSlab);
        item.id = inInventory ? slab.id : slab.materialId;
        item.name = slab.name;
        item.areaData->type = static_cast<QuoteItem::AreaType>(QuoteSettings().lastUsedArea(item.source));
        item.areaData->slabArea = numberProperty(slab.properties, Tqn::SlabField::kArea)
                                      .value_or(finiteOrAbsent(slab.contour.curve().area()).value_or(0.0));
        if (const auto price = numberProperty(slab.properties, Tqn::SlabField::kAreaPrice))
            item.pricing.areaPrice = price;
        if (const auto price = numberProperty(slab.properties, Tqn::SlabField::kSlabPrice))
            item.pricing.unitPrice = price;
        const size_t index = m_quote.append(std::move(item));
        addSourceFile(index);
        return index;
    }

    void addCustomItem(const Tqn::CustomItem& custom)
    {
        ++m_added;
        for (size_t i = 0; i < m_quote.items.size(); ++i) {
            const QuoteItemHolder& holder = std::as_const(m_quote.items)[i];
            if (holder->source == QuoteItem::User && holder->id == custom.id) {
                if (custom.quantity != -1)
                    m_quote.items[i].write().quantity += custom.quantity;
                else if (m_emptied.erase(i) > 0)
                    // Draw's default quantity on a row the file's earlier share was taken out
                    // of: the row stands as if it were not there, and comes back as a first
                    // take-in makes it.
                    m_quote.items[i].write().quantity += QuoteItem(custom).quantity;
                return;
            }
        }
        m_quote.append(QuoteItem(custom));
    }

    // Rows a replace has emptied of the file's earlier share (they count no piece now): a
    // custom item of Draw's default quantity gives them the quantity a new row gets.
    void setEmptiedRows(std::set<size_t> rows) { m_emptied = std::move(rows); }

    QuoteItem& itemAt(size_t index) { return m_quote.items[index].write(); }

    // Whether the file called for anything: an item added, or one already there that grew.
    bool addedAny() const { return m_added > 0; }

private:
    size_t findOrAppend(QuoteItem::Source source, const Tqn::LibraryId& id, const std::function<QuoteItem()>& make)
    {
        ++m_added;
        for (size_t i = 0; i < m_quote.items.size(); ++i) {
            const QuoteItem& item = *std::as_const(m_quote.items)[i];
            if (item.source == source && item.id == id)
                return i;
        }
        return m_quote.append(make());
    }

    void addSourceFile(size_t index)
    {
        const std::vector<std::string>& files = std::as_const(m_quote.items)[index]->sourceFiles;
        if (std::find(files.begin(), files.end(), m_path) == files.end())
            m_quote.items[index].write().sourceFiles.push_back(m_path);
    }

    void addMaterial(const Tqn::Sketch& sketch, const Tqn::Material& material)
    {
        const size_t index = findOrAppend(QuoteItem::Material, material.id, [&] {
            QuoteItem item(QuoteItem::Material);
            item.id = material.id;
            item.name = material.name;
            item.areaData->type = static_cast<QuoteItem::AreaType>(QuoteSettings().lastUsedArea(QuoteItem::Material));
            if (const auto price = numberProperty(material.properties, kMaterialUnitPrice))
                item.pricing.unitPrice = price;
            if (const auto price = numberProperty(material.properties, kMaterialAreaPrice))
                item.pricing.areaPrice = price;
            return item;
        });
        addSourceFile(index);
        const double area = pieceArea(sketch);
        Tqn::BoundingBox2D box;
        for (const Tqn::SketchContourPtr& contour : sketch.contours) {
            if (!contour)
                continue;
            const Tqn::BoundingBox2D contourBox = contour->boundingBox();
            if (!contourBox.isEmpty())
                box.extend(contourBox);
        }
        std::optional<QuoteItem::AreaData>& stored = itemAt(index).areaData;
        if (!stored)
            stored = QuoteItem::AreaData {};
        QuoteItem::AreaData& data = *stored;
        addTo(data.shapeArea) += area;
        if (!box.isEmpty())
            addTo(data.shapeBBoxArea) += box.width() * box.height();
    }

    void addCutout(const Tqn::Cutout& cutout)
    {
        const Tqn::CutoutInfo& info = *cutout.info;
        const size_t index = findOrAppend(QuoteItem::Cutout, info.id, [&] {
            QuoteItem item(QuoteItem::Cutout);
            item.id = info.id;
            item.name = info.name;
            if (const auto price = numberProperty(info.properties, kCutoutPrice))
                item.pricing.unitPrice = price;
            return item;
        });
        addSourceFile(index);
        // A cutout across a seam is one record shared by the pieces: it is sold once.
        if (m_cutouts.insert(&cutout).second)
            itemAt(index).quantity += 1;
    }

    void addProfiles(const Tqn::SketchContour& contour, std::map<const Tqn::Profile*, size_t>& cache)
    {
        for (size_t i = 0; i < contour.size(); ++i) {
            const Tqn::ProfilePtr& profile = contour.profile(i);
            if (!profile)
                continue;
            auto cached = cache.find(profile.get());
            if (cached == cache.end()) {
                const size_t index = findOrAppend(QuoteItem::Profile, profile->id, [&] {
                    QuoteItem item(QuoteItem::Profile);
                    item.id = profile->id;
                    item.name = profile->name;
                    if (const auto price = numberProperty(profile->properties, kProfileLengthPrice))
                        item.pricing.lengthPrice = price;
                    return item;
                });
                addSourceFile(index);
                cached = cache.emplace(profile.get(), index).first;
            }
            const double length = contour.curve().curves()[i].length();
            addTo(itemAt(cached->second).length) += finiteOrAbsent(length).value_or(0.0);
        }
    }

    QuoteData& m_quote;
    std::string m_path;
    std::set<const Tqn::Cutout*> m_cutouts;
    std::set<size_t> m_emptied;
    size_t m_added = 0;
};

QString quoteDataText(const char* text)
{
    return QCoreApplication::translate("QuoteModule::QuoteData", text);
}

// The file's own reason below the words: a damaged file says so above it. Messages name the
// file as every other module does; the items keep their own native form.
Tqn::Failure cannotLoad(const QString& path, const Tqn::Failure& why)
{
    return why.under(quoteDataText(QT_TRANSLATE_NOOP("QuoteModule::QuoteData", "Cannot open file '%1'."))
                         .arg(Workshop::toNativePath(path)));
}

Tqn::Failure nothingToQuote(const char* text, const QString& path)
{
    return Tqn::Failure(quoteDataText(text).arg(Workshop::toNativePath(path)));
}

// ---- what each file added to the rows

// The kinds whose quantity counts what the files hold; a material and a profile are one row
// of quantity 1 whatever they price.
bool countsPieces(QuoteItem::Source source)
{
    return source == QuoteItem::Cutout || source == QuoteItem::MaterialSlab || source == QuoteItem::InventorySlab
        || source == QuoteItem::User;
}

// What the row prices from files: its counted pieces, its length and its areas.
struct Amounts {
    int32_t quantity = 0;
    double length = 0.0;
    double shapeArea = 0.0;
    double shapeBBoxArea = 0.0;
};

Amounts amountsOf(const QuoteItem& item)
{
    Amounts a;
    if (countsPieces(item.source))
        a.quantity = item.quantity;
    a.length = item.length.value_or(0.0);
    if (item.areaData) {
        a.shapeArea = item.areaData->shapeArea.value_or(0.0);
        a.shapeBBoxArea = item.areaData->shapeBBoxArea.value_or(0.0);
    }
    return a;
}

QuoteItem::SourceShare& shareIn(QuoteItem& item, const std::string& nativePath)
{
    for (QuoteItem::SourceShare& share : item.shares) {
        if (share.path == nativePath)
            return share;
    }
    item.shares.push_back({ nativePath });
    return item.shares.back();
}

// Takes the share out of the row's amounts. What is left of a length or an area a file alone
// gave is exactly 0; one shared with other files keeps theirs.
void takeOut(QuoteItem& item, const QuoteItem::SourceShare& share)
{
    if (countsPieces(item.source))
        item.quantity -= share.quantity;
    if (item.length)
        *item.length -= share.length;
    if (item.areaData) {
        if (item.areaData->shapeArea)
            *item.areaData->shapeArea -= share.shapeArea;
        if (item.areaData->shapeBBoxArea)
            *item.areaData->shapeBBoxArea -= share.shapeBBoxArea;
    }
}

// A row that prices nothing any file holds: no piece, no length, no area.
bool pricesNothing(const QuoteItem& item)
{
    constexpr double kNoLength = 1e-6; // mm, mm²
    const Amounts a = amountsOf(item);
    if (countsPieces(item.source))
        return a.quantity <= 0;
    if (item.source == QuoteItem::Profile)
        return std::abs(a.length) <= kNoLength;
    if (item.source == QuoteItem::Material)
        return std::abs(a.shapeArea) <= kNoLength && std::abs(a.shapeBBoxArea) <= kNoLength;
    return false;
}

bool holdsPath(const QuoteItem& item, const std::string& nativePath)
{
    return std::find(item.sourceFiles.begin(), item.sourceFiles.end(), nativePath) != item.sourceFiles.end()
        || item.shareOf(nativePath) != nullptr;
}

// Whether the row counts more pieces than the shares of the files taken in account for: a
// row typed in, or one taken in before shares were kept.
bool holdsMoreThanItsShares(const QuoteItem& item)
{
    int32_t shared = 0;
    for (const QuoteItem::SourceShare& share : item.shares)
        shared += share.quantity;
    return amountsOf(item).quantity > shared;
}

// Adds to every row that the take-in of the file changed, or added, what it added there: the
// pieces counted (cutouts, slabs, custom items), the edge length and the areas. `before` is
// the quote as it was, `after` the same quote with the file taken in.
void recordSourceShares(const QuoteData& before, QuoteData& after, const std::string& nativePath)
{
    for (size_t i = 0; i < after.items.size(); ++i) {
        const QuoteItemHolder& now = std::as_const(after.items)[i];
        const bool existed = i < before.items.size();
        if (existed && now.sameObject(before.items[i]))
            continue;
        const Amounts was = existed ? amountsOf(*before.items[i]) : Amounts {};
        const Amounts is = amountsOf(*now);
        QuoteItem& item = after.items[i].write();
        QuoteItem::SourceShare& share = shareIn(item, nativePath);
        share.quantity += is.quantity - was.quantity;
        share.length += is.length - was.length;
        share.shapeArea += is.shapeArea - was.shapeArea;
        share.shapeBBoxArea += is.shapeBBoxArea - was.shapeBBoxArea;
    }
}

// What a take-in does with a file that reads but calls for nothing: a file taken in for the
// first time is refused with the reason; one taken in again has emptied its rows (a drawing
// whose pieces were all deleted), which is said as a note.
enum class NothingToQuote { Refused, Noted };

Tqn::Result<QStringList> takeIn(QuoteData& quote, const QString& path, const QByteArray& bytes, NothingToQuote nothing,
    std::set<size_t> emptiedRows = {})
{
    // The items are added to a copy, which shares every item it does not change, and the copy
    // replaces the quote only when the file was read and, taken in for the first time, called
    // for something.
    QuoteData result = quote;
    const std::string native = nativePath(path);
    const QString nativeText = QString::fromStdString(native);
    const QString shownPath = Workshop::toNativePath(path);
    Loader loader(result, native);
    loader.setEmptiedRows(std::move(emptiedRows));
    // What the file holds that the quote leaves out or takes as it stands, said even when
    // other items were added: a stone missing from a quote is a wrong total.
    QStringList notes;
    // An outline left open (a measurement captured before outlines were closed, an edge not
    // joined) has no area: the material or slab row would sell no stone for it. Said in the
    // words Create piece warns with, for a piece from Draw and one from Nest alike.
    const auto noteOpenOutline = [&](const std::string& name) {
        notes << quoteDataText(QT_TRANSLATE_NOOP("QuoteModule::QuoteData",
                                   "The piece '%1' in '%2' has no closed outline; its stone is not priced."))
                     .arg(QString::fromStdString(name), shownPath);
    };
    // Sketches (measured pieces, used production pieces) that have no material to be priced by.
    size_t withoutMaterial = 0;
    bool drawingWithoutPieces = false;
    const auto addPiece = [&](const Tqn::Sketch& sketch, const Tqn::Material* material, const std::string& name) {
        if (material == nullptr) {
            ++withoutMaterial;
            notes << quoteDataText(QT_TRANSLATE_NOOP("QuoteModule::QuoteData",
                                       "The piece '%1' in '%2' has no material; it is not priced."))
                         .arg(QString::fromStdString(name), shownPath);
        }
        else if (pieceArea(sketch) <= 0.0) {
            noteOpenOutline(name);
        }
        loader.addSketch(sketch, material);
    };
    if (Tqn::hasSuffix(nativeText, Tqn::Suffix::Measurement)) {
        auto model = TqnSD::measurementFromBytes(bytes, QString(), QString());
        if (!model.ok())
            return cannotLoad(path, model.failure());
        if (!*model)
            return cannotLoad(path, Tqn::Failure());
        for (const Tqn::SketchList::Element& element : (*model)->archiveSketches().elements) {
            if (element.sketch)
                addPiece(*element.sketch, element.sketch->material.get(), element.name);
        }
    }
    else if (Tqn::hasSuffix(nativeText, Tqn::Suffix::DrawingFile)) {
        DrawingModule::DrawingData document;
        if (const Tqn::Result<void> read = DrawingModule::readDrawingDocument(bytes, &document, nullptr); !read)
            return cannotLoad(path, read.failure());
        const auto& pieces = document.productionPieces->elements;
        const std::vector<int32_t>& drawingOf = *document.productionPieceToDrawingIndex;
        drawingWithoutPieces = true;
        for (size_t i = 0; i < pieces.size(); ++i) {
            if ((pieces[i].flags & Tqn::SketchList::Element::ExplodedView) == 0 || !pieces[i].sketch)
                continue;
            drawingWithoutPieces = false;
            // The piece is priced as it was cut; a drawing changed since (a profile added to
            // an edge, an edge moved) is not in it, as Draw warns on the piece.
            const int32_t d = i < drawingOf.size() ? drawingOf[i] : -1;
            if (d >= 0 && static_cast<size_t>(d) < document.drawings.size()
                && DrawingModule::ProductionPiecesWarnings::isModified(
                    *pieces[i].sketch, *document.drawings[static_cast<size_t>(d)]->sketch))
                notes << quoteDataText(
                    QT_TRANSLATE_NOOP("QuoteModule::QuoteData",
                        "The drawing '%1' in '%2' was changed after the piece '%3' was made; the piece is "
                        "priced as it was made."))
                             .arg(QString::fromStdString(document.drawings[static_cast<size_t>(d)]->name), shownPath,
                                 QString::fromStdString(pieces[i].name));
            addPiece(*pieces[i].sketch, DrawingModule::productionPieceMaterial(document, i).get(), pieces[i].name);
        }
        for (const DrawingModule::DrawingData::CustomItemPtr& custom : *document.customItems)
            loader.addCustomItem(*custom);
        // Its custom items may still come in: the drawing's stone does not, and says so.
        if (drawingWithoutPieces)
            notes << nothingToQuote(
                QT_TRANSLATE_NOOP("QuoteModule::QuoteData", "The drawing '%1' has no production pieces in use."), path)
                         .message;
    }
    else if (Tqn::hasSuffix(nativeText, Tqn::Suffix::Nesting)) {
        Tqn::Nesting nesting;
        std::vector<Tqn::CustomItem> customItems;
        NestingModule::NestingFileParts parts;
        parts.nesting = &nesting;
        parts.customItems = &customItems;
        if (const Tqn::Result<void> read = NestingModule::readNestingFile(bytes, {}, parts); !read)
            return cannotLoad(path, read.failure());
        // The material of nested pieces is paid for through their slabs.
        for (const Tqn::Nesting::ItemHolder& item : nesting.items) {
            if (item->shape)
                loader.addSketch(item->shape->sketch(), nullptr);
        }
        std::vector<std::optional<size_t>> slabItems;
        for (const Tqn::Nesting::SlabHolder& slab : nesting.slabs)
            slabItems.push_back(slab->slab ? std::optional<size_t>(loader.addSlab(*slab->slab)) : std::nullopt);
        for (const Tqn::Nesting::ItemHolder& item : nesting.items) {
            if (!item->shape)
                continue;
            if (item->slabIndex < 0 || static_cast<size_t>(item->slabIndex) >= slabItems.size()
                || !slabItems[static_cast<size_t>(item->slabIndex)]) {
                // Its sink and edges are sold; its stone would be sold with a slab it lies on.
                notes << quoteDataText(QT_TRANSLATE_NOOP("QuoteModule::QuoteData",
                                           "The piece '%1' in '%2' lies on no slab; its stone is not priced."))
                             .arg(QString::fromStdString(item->shape->name()), shownPath);
                continue;
            }
            const double area = pieceArea(item->shape->sketch());
            if (area <= 0.0)
                noteOpenOutline(item->shape->name());
            QuoteItem& slabItem = loader.itemAt(*slabItems[static_cast<size_t>(item->slabIndex)]);
            if (!slabItem.areaData)
                continue;
            const Tqn::BoundingBox2D box = item->shape->boundingBox();
            if (!box.isEmpty())
                addTo(slabItem.areaData->shapeBBoxArea) += finiteOrAbsent(box.width() * box.height()).value_or(0.0);
            addTo(slabItem.areaData->shapeArea) += area;
        }
        for (const Tqn::CustomItem& custom : customItems)
            loader.addCustomItem(custom);
    }
    else {
        return Tqn::Failure(
            quoteDataText(QT_TRANSLATE_NOOP("QuoteModule::QuoteData", "The file type is not supported.")));
    }
    // A file that reads and prices nothing says why, rather than leaving an empty quote; one
    // taken in again says it beside the rows it no longer calls for.
    if (!loader.addedAny()) {
        const Tqn::Failure why = [&] {
            if (withoutMaterial > 0)
                return nothingToQuote(
                    QT_TRANSLATE_NOOP("QuoteModule::QuoteData", "The pieces in '%1' have no material."), path);
            if (drawingWithoutPieces)
                return nothingToQuote(
                    QT_TRANSLATE_NOOP("QuoteModule::QuoteData", "The drawing '%1' has no production pieces in use."),
                    path);
            return nothingToQuote(QT_TRANSLATE_NOOP("QuoteModule::QuoteData", "'%1' holds nothing to quote."), path);
        }();
        if (nothing == NothingToQuote::Refused)
            return why;
        if (!notes.contains(why.message))
            notes << why.message;
    }
    for (const QString& note : std::as_const(notes)) {
        if (!result.notes.contains(note))
            result.notes << note;
    }
    // What the file added to each row, so that it can be replaced when taken in again.
    recordSourceShares(quote, result, native);
    quote = std::move(result);
    return notes;
}

} // namespace

void addSketchItems(QuoteData& quote, const std::vector<const Tqn::Sketch*>& sketches, const QString& path)
{
    Loader loader(quote, nativePath(path));
    for (const Tqn::Sketch* sketch : sketches) {
        if (sketch != nullptr)
            loader.addSketch(*sketch, sketch->material.get());
    }
}

Tqn::Result<QStringList> QuoteData::load(QuoteData& quote, const QString& path, const QByteArray& bytes)
{
    return takeIn(quote, path, bytes, NothingToQuote::Refused);
}

bool QuoteData::holdsFile(const QString& path) const
{
    const std::string native = nativePath(path);
    return std::any_of(
        items.begin(), items.end(), [&native](const QuoteItemHolder& item) { return holdsPath(*item, native); });
}

Tqn::Result<QStringList> QuoteData::replace(QuoteData& quote, const QString& path, const QByteArray& bytes)
{
    const std::string native = nativePath(path);
    const QString shownPath = Workshop::toNativePath(path);
    QuoteData prepared = quote;
    const size_t count = prepared.items.size();
    // Each row is decided on its own: since shares were kept, a file taken in has a share in
    // every row it added to; a row it added to before holds only its path, and is still such
    // a row after the file's other rows got shares (a row replaced whole, a file added once
    // more).
    std::vector<bool> replaced(count, false);
    std::vector<bool> unsplit(count, false);
    // Custom items the file's share was all of: the take-in gives them what a first one does.
    std::set<size_t> emptied;
    for (size_t i = 0; i < count; ++i) {
        const QuoteItem& item = *std::as_const(prepared.items)[i];
        if (const QuoteItem::SourceShare* share = item.shareOf(native)) {
            const QuoteItem::SourceShare taken = *share;
            QuoteItem& row = prepared.items[i].write();
            takeOut(row, taken);
            std::erase_if(row.shares, [&native](const QuoteItem::SourceShare& s) { return s.path == native; });
            replaced[i] = true;
            if (row.source == QuoteItem::User && row.quantity <= 0)
                emptied.insert(i);
        }
        else if (holdsPath(item, native)) {
            if (item.sourceFiles.size() == 1 && item.shares.empty()) {
                // The file alone called for the row: all of it is the file's.
                QuoteItem& row = prepared.items[i].write();
                QuoteItem::SourceShare whole { native };
                const Amounts a = amountsOf(row);
                whole.quantity = a.quantity;
                whole.length = a.length;
                whole.shapeArea = a.shapeArea;
                whole.shapeBBoxArea = a.shapeBBoxArea;
                takeOut(row, whole);
                replaced[i] = true;
            }
            else {
                // Other files' amounts in one sum with the file's: nothing says how much is
                // the file's.
                unsplit[i] = true;
            }
        }
        else if (item.source == QuoteItem::User && holdsMoreThanItsShares(item)) {
            // A custom item keeps no path: more of it than the files' shares may be what the
            // file brought before shares were kept.
            unsplit[i] = true;
        }
    }
    // The file's notes are said anew by the take-in, as far as they still hold.
    const QString quoted = QLatin1Char('\'') + shownPath + QLatin1Char('\'');
    prepared.notes.removeIf([&quoted](const QString& note) { return note.contains(quoted); });

    const QuoteData before = prepared;
    // A file that calls for nothing now (its pieces deleted, their material taken away) is
    // taken in as empty: its rows go, and the reason is said.
    Tqn::Result<QStringList> loaded = takeIn(prepared, path, bytes, NothingToQuote::Noted, std::move(emptied));
    if (!loaded)
        return loaded;
    QStringList notes = std::move(loaded).value();
    for (size_t i = 0; i < count; ++i) {
        if (!unsplit[i])
            continue;
        // A row that names the file holds its older amounts whether it calls for the row now
        // or not; a custom item is only known to be the file's when the file brings it again.
        const bool changed = !std::as_const(prepared.items)[i].sameObject(before.items[i]);
        if (!changed && !holdsPath(*before.items[i], native))
            continue;
        if (changed)
            prepared.items[i] = std::as_const(before.items)[i];
        notes << quoteDataText(QT_TRANSLATE_NOOP("QuoteModule::QuoteData",
                                   "The row '%1' holds what '%2' and other files called for; it is left as it was: "
                                   "check it by hand."))
                     .arg(QString::fromStdString(before.items[i]->name), shownPath);
    }
    // A row the file alone called for and no longer does goes, and is named; one it still
    // calls for has its new share, and one another file or the user keeps has its own.
    QStringList removed;
    for (size_t i = count; i-- > 0;) {
        if (!replaced[i])
            continue;
        const QuoteItem& item = *std::as_const(prepared.items)[i];
        if (item.shareOf(native) != nullptr)
            continue;
        QuoteItem& row = prepared.items[i].write();
        std::erase(row.sourceFiles, native);
        if (pricesNothing(row) && row.sourceFiles.empty() && row.shares.empty()) {
            removed.prepend(
                quoteDataText(QT_TRANSLATE_NOOP("QuoteModule::QuoteData",
                                  "'%2' no longer calls for the row '%1': it is taken out of the quotation."))
                    .arg(QString::fromStdString(row.name), shownPath));
            prepared.items.erase(prepared.items.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    for (const QString& note : std::as_const(notes)) {
        if (!prepared.notes.contains(note))
            prepared.notes << note;
    }
    quote = std::move(prepared);
    // Said once, as the rows go: the quote keeps no note of a row it no longer has.
    return notes + removed;
}

} // namespace QuoteModule
