/*
 * Reads measurements, opening projects and DXF drawings from bytes into a drawing document, and
 * turns the first and last of these into library shapes. importFileContents picks the reader by
 * the path's suffix and lets it work on a copy, which replaces the document only after the reader
 * answers true. The DXF path is the longest: layers become contours, contours are joined, what was
 * left out is told, and narrow gaps are closed if the user agrees, all before the drawing is
 * added. The readers for the document speak to the user through FileImportHooks, while the library
 * path reports a failure only by an empty result. Both paths share appendDxfLayers and the
 * functions that take names from the path.
 */
#include "workshop/draw/model/DrawingImport.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QLocale>

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <map>
#include <tuple>

#include "base/files/FileTypes.h"
#include "formats/DxfImporter.h"
#include "formats/DxfLeftOut.h"
#include "measurement/MeasurementFiles.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrToSketch.h"
#include "measurement/doors/Opening.h"
#include "sketch/Distance2D.h"
#include "sketch/EndGrid.h"
#include "sketch/ShapeBytes.h"
#include "sketch/Tolerances.h"
#include "sketch/Transformation.h"

namespace DrawingModule {

namespace {

// The context has to be the same "FileImport" that the QT_TRANSLATE_NOOP marks name; with another
// one the lookup would find no translation and give back the source text.
QString trImport(const char* text)
{
    return QCoreApplication::translate("FileImport", text);
}

// Hooks may be unset, and calling an empty std::function throws, so the readers report failures
// through this function instead of calling showError themselves.
void show(const FileImportHooks& hooks, const QString& message)
{
    if (hooks.showError)
        hooks.showError(message);
}

QString displayed(const FileImportHooks& hooks, const QString& path)
{
    return hooks.displayPath ? hooks.displayPath(path) : path;
}

QString cannotOpen(const FileImportHooks& hooks, const QString& path)
{
    // The path is filled in after the translation, so the lookup sees the fixed text with its %1.
    return trImport(QT_TRANSLATE_NOOP("FileImport", "Cannot open file \"%1\".")).arg(displayed(hooks, path));
}

// The words with the reader's reason below them (and, for a damaged file, the line that says so).
QString cannotOpen(const FileImportHooks& hooks, const QString& path, const Tqn::Failure& why)
{
    return why.under(cannotOpen(hooks, path)).message;
}

// Completes the materials while the model is still held here, because addMeasurement takes the
// model away. A failure of either step is shown before false is returned.
bool importMeasurement(
    const FileImportHooks& hooks, DrawingData& document, const QString& path, const QByteArray& bytes)
{
    Tqn::Result<std::unique_ptr<TqnSD::MsrDataModel>> read
        = TqnSD::measurementFromBytes(bytes, importProjectName(path), importFileName(path));
    if (!read || !*read) {
        show(hooks, cannotOpen(hooks, path, read.failure()));
        return false;
    }
    std::unique_ptr<TqnSD::MsrDataModel> model = std::move(read).value();
    const MaterialImageIdCompleter completer(hooks.materialImageId);
    Tqn::SketchList& sketches = model->archiveSketches();
    for (size_t i = 0; i < sketches.elements.size(); ++i) {
        // Sketches without a material are passed over before mutableSketch is called, since
        // complete would leave them as they are.
        if (sketches.elements[i].sketch && sketches.elements[i].sketch->material)
            completer.complete(sketches.mutableSketch(i));
    }
    try {
        document.addMeasurement(std::move(model));
    }
    catch (const DrawingData::Error& e) {
        // A DrawingData::Error carries its own words for the user; whatever else is thrown gets
        // the general text below.
        show(hooks, e.message);
        return false;
    }
    catch (const std::exception&) {
        show(hooks, trImport(QT_TRANSLATE_NOOP("FileImport", "Unexpected error.")));
        return false;
    }
    return true;
}

// Reading and converting stand in one try block, and the drawing is declared outside it so that it
// can be named and added once both have succeeded.
bool importOpening(const FileImportHooks& hooks, DrawingData& document, const QString& path, const QByteArray& bytes)
{
    // A damaged project may read and still fail to convert; either way the file cannot be opened.
    DrawingData::Drawing drawing;
    try {
        Tqn::Result<std::unique_ptr<TqnSD::Opening>> read
            = TqnSD::openingProjectFromBytes(bytes, importProjectName(path), importFileName(path));
        if (!read || !*read) {
            show(hooks, cannotOpen(hooks, path, read.failure()));
            return false;
        }
        // The opening must outlive the conversion, because model is only a reference obtained from
        // it.
        std::unique_ptr<TqnSD::Opening> opening = std::move(read).value();
        const TqnSD::MsrDataModel& model = opening->model();
        // The layers are all selected, and true is the argument that shapeFileSketch passes as
        // withProfiles, so the edge profiles come along.
        drawing.sketch = Tqn::CopyOnWrite<Tqn::Sketch>(
            Tqn::measurementToSketch(model, Tqn::selectAllLayers(model.layerCount()), true, {}));
    }
    catch (const std::exception&) {
        show(hooks, cannotOpen(hooks, path));
        return false;
    }
    drawing.name = importFileName(path).toStdString();
    document.addDrawing(DrawingData::DrawingPtr(std::move(drawing)));
    return true;
}

// The contours of a DXF's layers appended to the sketch in layer order, each layer colour one
// shared display record made opaque; black gives none when blackIsDefault (the default display).
void appendDxfLayers(Tqn::DxfImporter& importer, Tqn::Sketch& sketch, bool blackIsDefault)
{
    // Keyed by the opaque colour. A null record is stored as well, so a default black layer is
    // found again on the next round like any other colour.
    std::map<uint32_t, Tqn::SketchContour::DisplayInfoPtr> infos;
    for (Tqn::DxfImporter::Layer& layer : importer.takeLayers()) {
        // Forcing the top byte makes colours that differ only there share one record: 0x00FF0000
        // and 0x80FF0000 both become 0xFFFF0000.
        const uint32_t colour = layer.colour | 0xFF000000u;
        auto it = infos.find(colour);
        if (it == infos.end()) {
            Tqn::SketchContour::DisplayInfoPtr info;
            // The mask leaves out the top byte set above, so black, now 0xFF000000, tests as 0.
            // With blackIsDefault it keeps a null record; without it, black gets a record like the
            // rest.
            if (!blackIsDefault || (colour & 0x00FFFFFFu) != 0) {
                auto made = std::make_shared<Tqn::SketchContour::DisplayInfo>();
                made->color = colour;
                info = std::move(made);
            }
            it = infos.emplace(colour, std::move(info)).first;
        }
        // The layer's name goes onto each contour, and findNarrowGaps later pairs only ends whose
        // contours have equal names.
        for (const Tqn::CompositeCurve2D& contour : layer.contours)
            sketch.contours.push_back(std::make_shared<Tqn::SketchContour>(layer.name, contour, it->second));
    }
}

bool importDxf(const FileImportHooks& hooks, DrawingData& document, const QString& path, const QByteArray& bytes)
{
    Tqn::DxfImporter importer(hooks.askUnits ? hooks.askUnits : std::function<double(const QString&)>());
    if (!importer.loadData(bytes)) {
        // A refused units question stops the import as the user asked: nothing to say.
        if (!importer.cancelled())
            show(hooks, cannotOpen(hooks, path));
        return false;
    }
    // The reasons are copied out before appendDxfLayers takes the layers from the importer. The
    // test for empty is needed because front() of an empty list is undefined.
    const std::string firstReason = importer.warningTexts().empty() ? std::string() : importer.warningTexts().front();
    const QString leftOut = Tqn::dxfLeftOutMessage(importer.skippedEntities(), importer.warningCount(), firstReason);
    DrawingData::Drawing drawing;
    drawing.name = importFileName(path).toStdString();
    Tqn::Sketch& sketch = drawing.sketch.write();
    appendDxfLayers(importer, sketch, true);
    // Stays empty when the hook is unset, so the join then runs without reports.
    Tqn::Sketch::MergeProgress progress;
    if (hooks.progress) {
        progress = [&hooks](size_t done, size_t total) {
            // Multiplying before dividing keeps the whole-number result useful: 50 of 200 gives
            // 5000 / 200 = 25, where 50 / 200 would give 0. A total of 0 counts as finished, which
            // also avoids dividing by it. The hook's answer is handed back to the join, where
            // false cancels.
            return hooks.progress(total == 0 ? 100 : static_cast<int>(done * 100 / total));
        };
    }
    // A cancelled join leaves the new drawing half made: it is dropped, the document untouched.
    if (!sketch.mergeContours(nullptr, nullptr, progress))
        return false;
    // Told only after the join has finished, so a cancelled import brings up no message.
    if (!leftOut.isEmpty() && hooks.showNotice)
        hooks.showNotice(trImport(QT_TRANSLATE_NOOP("FileImport", "Not all of \"%1\" could be imported."))
                             .arg(displayed(hooks, path))
            + QLatin1Char('\n') + leftOut);
    // Looked for after the join, when ends that already meet have been connected. The gaps name
    // contours by index, so the contour list must not change between this call and
    // closeNarrowGaps.
    const std::vector<NarrowGap> gaps = findNarrowGaps(sketch);
    if (!gaps.empty() && hooks.askCloseGaps && hooks.askCloseGaps(narrowGapsQuestion(gaps)))
        closeNarrowGaps(sketch, gaps);
    document.addDrawing(DrawingData::DrawingPtr(std::move(drawing)));
    return true;
}

// The sketch of a library shape file; false when the file cannot be read.
bool shapeFileSketch(const QString& path, const QByteArray& bytes, bool withProfiles,
    const std::function<double(const QString&)>& askUnits, Tqn::Sketch& sketch)
{
    // Any other name counts as success with the sketch untouched, which is an empty shape because
    // the caller passes a new sketch.
    if (!isLibraryShapeFile(path))
        return true;
    // The check above lets through two kinds only, so a file that is not a DXF is read as a
    // measurement below.
    if (Tqn::fileKindOfName(path) == Tqn::FileKind::Dxf) {
        Tqn::DxfImporter importer(askUnits ? askUnits : std::function<double(const QString&)>());
        if (!importer.loadData(bytes))
            return false;
        // A shape keeps every layer's colour, black too.
        appendDxfLayers(importer, sketch, false);
        return true;
    }
    // A damaged measurement is a file that cannot be read, whatever its reader throws.
    try {
        // A failed read and a read that holds no model both end up as null here, so one test
        // covers them.
        const std::unique_ptr<TqnSD::MsrDataModel> model
            = TqnSD::measurementFromBytes(bytes, importProjectName(path), importFileName(path)).valueOr(nullptr);
        if (!model)
            return false;
        sketch = Tqn::measurementToSketch(*model, Tqn::selectAllLayers(model->layerCount()), withProfiles, {});
    }
    catch (const std::exception&) {
        return false;
    }
    return true;
}

// Moves a cutout so that the middle of the bottom edge of its box lies on the origin, unless
// the origin lies inside the box and on a contour already.
void placeCutoutOrigin(Tqn::Sketch& sketch)
{
    constexpr double tolerance = 0.001;
    Tqn::BoundingBox2D box;
    for (const auto& contour : sketch.contours) {
        if (contour)
            box.extend(contour->boundingBox());
    }
    // Nothing to place (and no box whose middle could be taken).
    if (box.isEmpty())
        return;
    // The origin must lie more than the tolerance inside the left, right and top sides, but at the
    // bottom it may lie on the edge. A box from (-50, 0) to (50, 20) passes; one from (-50, 5) to
    // (50, 25) does not.
    bool keep = box.xmin < -tolerance && box.xmax > tolerance && box.ymin < tolerance && box.ymax > tolerance;
    if (keep) {
        // Starting at infinity means that a sketch without curves cannot count as touching the
        // origin.
        double nearest = std::numeric_limits<double>::infinity();
        for (const auto& contour : sketch.contours) {
            if (!contour)
                continue;
            for (const Tqn::VariantCurve2D& curve : contour->curve().curves())
                nearest = std::min(nearest, Tqn::closestPointOnCurve(Tqn::Point2D { 0.0, 0.0 }, curve).distanceSquared);
        }
        // The distances are squared, so the limit is squared too: 0.001 mm becomes 1e-6.
        keep = nearest <= tolerance * tolerance;
    }
    if (keep)
        return;
    // A box from (10, 5) to (30, 25) gives the move (-20, -5) and then reaches from (-10, 0) to
    // (10, 20), with the middle of its bottom edge on the origin.
    const Tqn::Point2D move { -(box.xmin + box.xmax) / 2.0, -box.ymin };
    // Again a squared length: a move of no more than 0.001 is not worth making, so the contours
    // keep their exact coordinates.
    if (move.x * move.x + move.y * move.y <= 1e-6)
        return;
    const Tqn::Transformation2D t = Tqn::Transformation2D::translation(move);
    for (auto& contour : sketch.contours) {
        // A moved copy takes the place of the old contour, which stays unchanged for anyone else
        // who holds its pointer.
        if (contour)
            contour = std::make_shared<Tqn::SketchContour>(contour->transformed(t));
    }
}

// The curve with its start (atEnd false) or its end moved to p: a line keeps its other end, an
// arc its sweep, the centre following the chord.
Tqn::VariantCurve2D withEndAt(const Tqn::VariantCurve2D& curve, bool atEnd, Tqn::Point2D p)
{
    // One end is replaced by p and the other is read from the curve, so the code below works the
    // same for both values of atEnd.
    const Tqn::Point2D s = atEnd ? curve.start : p;
    const Tqn::Point2D e = atEnd ? p : curve.endPoint();
    if (curve.isLine())
        return Tqn::VariantCurve2D::line(s, e);
    const Tqn::Point2D chord = e - s;
    const double length = chord.length();
    const double half = curve.sweep / 2.0;
    // Covers ends that coincide, a sweep near zero and a full turn, where the tangent is about 0
    // and no centre can be computed; the curve is then returned as it was, its end not moved.
    // Written with a negation, the test also catches NaN.
    if (!(length > 0.0) || !(std::fabs(std::tan(half)) > 1e-12))
        return curve;
    const Tqn::Point2D left { -chord.y / length, chord.x / length };
    // The centre lies on the chord's perpendicular bisector, half the chord divided by tan(sweep /
    // 2) to its left. From (0, 0) to (2, 0) with a quarter turn the tangent is 1 and the centre
    // (1, 1). A negative sweep turns the sign and puts it on the right; for a half turn the offset
    // shrinks to about 0.
    const Tqn::Point2D centre = (s + e) / 2.0 + left * (length / 2.0 / std::tan(half));
    return Tqn::VariantCurve2D::arc(s, centre, curve.sweep);
}

// One free end of an open contour: atEnd is false for its first vertex and true for its last. Its
// index in the list of ends is also its number in the grid.
struct OpenEnd {
    size_t contour;
    bool atEnd;
    Tqn::Point2D at;
};

} // namespace

// Collects the free ends, pairs those that lie near each other, then takes the pairs from the
// narrowest up as long as both ends are still free.
std::vector<NarrowGap> findNarrowGaps(const Tqn::Sketch& sketch)
{
    // Ends by grid cell of the gap's width, so that only neighbours are compared.
    std::vector<OpenEnd> ends;
    for (size_t i = 0; i < sketch.contours.size(); ++i) {
        const auto& contour = sketch.contours[i];
        // A closed contour has no free ends, and an empty one has no vertex to ask for.
        if (!contour || contour->size() == 0 || contour->curve().isClosed())
            continue;
        const Tqn::CompositeCurve2D& curve = contour->curve();
        ends.push_back({ i, false, curve.vertex(0) });
        ends.push_back({ i, true, curve.vertex(curve.size()) });
    }
    Tqn::EndGrid grid(kNarrowGap);
    for (size_t k = 0; k < ends.size(); ++k)
        grid.insert(ends[k].at, static_cast<uint32_t>(k));
    struct Candidate {
        double width;
        size_t a;
        size_t b;
    };
    std::vector<Candidate> candidates;
    // A crowd of ends in one place (a star of lines) is looked at no further than this.
    constexpr size_t kMaxNeighbours = 16;
    for (size_t k = 0; k < ends.size(); ++k) {
        const OpenEnd& end = ends[k];
        if (!end.at.isFinite())
            continue;
        size_t seen = 0;
        grid.visitNear(end.at, [&](uint32_t entry) {
            const size_t other = entry;
            // Skips the end itself and looks at a pair only from its lower index, so no pair is
            // listed twice. Once the limit is reached, the remaining entries are passed over. An
            // end counts as seen before its width and name are tested.
            if (other <= k || seen >= kMaxNeighbours)
                return;
            ++seen;
            const OpenEnd& o = ends[other];
            const double width = Tqn::distance(end.at, o.at);
            // Ends within the point tolerance already meet and are no gap. A width of 0.05 passes,
            // 0.12 does not, and the negated form also drops a NaN width from an end that is not
            // finite.
            if (!(width > Tqn::kPointTolerance) || width > kNarrowGap)
                return;
            // Both pointers are set, since ends were gathered from existing contours only.
            const auto& a = sketch.contours[end.contour];
            const auto& b = sketch.contours[o.contour];
            if (a->name() != b->name())
                return;
            // A contour's own ends: only one long enough to be an outline of its own.
            if (end.contour == o.contour && a->curve().totalLength() < 10.0 * kNarrowGap)
                return;
            candidates.push_back({ width, k, other });
        });
    }
    // Equal widths are ordered by the indices of their ends, so a tie does not hang on the order
    // in which the grid visits its entries.
    std::sort(candidates.begin(), candidates.end(), [](const Candidate& x, const Candidate& y) {
        return std::tie(x.width, x.a, x.b) < std::tie(y.width, y.a, y.b);
    });
    // Marks the ends that a gap has taken. If A and B are 0.02 apart and B and C 0.05, the first
    // pair is taken and the second dropped, because B can move to one place only.
    std::vector<uint8_t> used(ends.size(), 0);
    std::vector<NarrowGap> gaps;
    for (const Candidate& c : candidates) {
        if (used[c.a] || used[c.b])
            continue;
        used[c.a] = used[c.b] = 1;
        gaps.push_back({ ends[c.a].contour, ends[c.a].atEnd, ends[c.b].contour, ends[c.b].atEnd, c.width });
    }
    return gaps;
}

// Works in two passes: the first computes the new places from the unchanged contours, the second
// rebuilds them. A contour with gaps at both ends is thus rebuilt once with both moves.
void closeNarrowGaps(Tqn::Sketch& sketch, const std::vector<NarrowGap>& gaps)
{
    // The new place of each moved end, then each contour rebuilt once.
    std::map<size_t, std::pair<std::optional<Tqn::Point2D>, std::optional<Tqn::Point2D>>> moves;
    for (const NarrowGap& gap : gaps) {
        if (gap.first >= sketch.contours.size() || gap.second >= sketch.contours.size())
            continue;
        const Tqn::CompositeCurve2D& a = sketch.contours[gap.first]->curve();
        const Tqn::CompositeCurve2D& b = sketch.contours[gap.second]->curve();
        const Tqn::Point2D pa = a.vertex(gap.firstAtEnd ? a.size() : 0);
        const Tqn::Point2D pb = b.vertex(gap.secondAtEnd ? b.size() : 0);
        // Both ends get the very same point, so the join below sees them meet: (10, 0) and (10.06,
        // 0) both go to (10.03, 0).
        const Tqn::Point2D middle = (pa + pb) / 2.0;
        // In each entry, first is the new start and second the new end. A gap between a contour's
        // own start and end fills both halves of one entry.
        auto& ma = moves[gap.first];
        (gap.firstAtEnd ? ma.second : ma.first) = middle;
        auto& mb = moves[gap.second];
        (gap.secondAtEnd ? mb.second : mb.first) = middle;
    }
    for (const auto& [index, move] : moves) {
        const Tqn::SketchContour& old = *sketch.contours[index];
        std::vector<Tqn::VariantCurve2D> curves = old.curve().curves();
        if (curves.empty())
            continue;
        if (move.first)
            curves.front() = withEndAt(curves.front(), false, *move.first);
        // In a contour of one curve, front and back are the same curve, so this call starts from
        // the one whose start was just moved.
        if (move.second)
            curves.back() = withEndAt(curves.back(), true, *move.second);
        // Changes a copy and then swaps the pointer, so other holders of the old contour see no
        // change. The number of curves stays the same, so the old display records still fit them.
        auto copy = std::make_shared<Tqn::SketchContour>(old);
        copy->assign(Tqn::CompositeCurve2D::fromCurves(curves), old.displayInfos());
        sketch.contours[index] = std::move(copy);
    }
    // Joining may change the contour list, so the indices in gaps must not be used after this.
    sketch.mergeContours();
}

QString narrowGapsQuestion(const std::vector<NarrowGap>& gaps)
{
    double widest = 0.0;
    for (const NarrowGap& gap : gaps)
        widest = std::max(widest, gap.width);
    // The C locale writes a decimal point whatever the user's language; 0.0456 becomes "0.046".
    const QString width = QLocale::c().toString(widest, 'f', 3);
    const QString limit = QLocale::c().toString(kNarrowGap, 'f', 1);
    // The placeholders differ between the two texts: with one gap %1 is the width, with several %1
    // is the count and %3 the widest. The arguments must follow that order.
    const QString text = gaps.size() == 1
        ? trImport(QT_TRANSLATE_NOOP("FileImport",
                       "The drawing has 1 gap of %1 mm between the ends of its lines, narrower than %2 mm, so its "
                       "outline stays open there."))
              .arg(width, limit)
        : trImport(QT_TRANSLATE_NOOP("FileImport",
                       "The drawing has %1 gaps between the ends of its lines, narrower than %2 mm (the widest is "
                       "%3 mm), so its outlines stay open there."))
              .arg(QString::number(gaps.size()), limit, width);
    return text + QLatin1Char('\n') + trImport(QT_TRANSLATE_NOOP("FileImport", "Close these gaps?"));
}

// shapeFileSketch reads each kind accepted here that is not a DXF as a measurement, so a further
// kind needs a branch there too.
bool isLibraryShapeFile(const QString& path)
{
    const Tqn::FileKind kind = Tqn::fileKindOfName(path);
    return kind == Tqn::FileKind::Dxf || kind == Tqn::FileKind::Measurement;
}

// The cutout flag also decides whether a measurement's edge profiles are read; a profile shape is
// returned as plain curves, without moving it to the origin.
std::optional<QByteArray> libraryShapeFromFile(const QString& path, const QByteArray& bytes, bool cutout,
    const std::function<double(const QString& question)>& askUnits)
{
    Tqn::Sketch sketch;
    if (!shapeFileSketch(path, bytes, cutout, askUnits, sketch))
        return std::nullopt;
    sketch.mergeContours();
    if (!cutout)
        return Tqn::writeCurves(sketch);
    placeCutoutOrigin(sketch);
    std::vector<Tqn::SketchContour> contours;
    contours.reserve(sketch.contours.size());
    for (const auto& contour : sketch.contours) {
        if (contour)
            contours.push_back(*contour);
    }
    return Tqn::writeContours(contours);
}

void MaterialImageIdCompleter::complete(Tqn::Sketch& sketch) const
{
    // Leaves the sketch alone when it has no material, when an id is already there, or when no
    // lookup is set, as calling an empty std::function would throw.
    if (!sketch.material || sketch.material->imageId != 0 || !m_lookup)
        return;
    const int32_t id = m_lookup(sketch.material->id);
    if (id == 0)
        return;
    auto copy = std::make_shared<Tqn::Material>(*sketch.material);
    copy->imageId = id;
    sketch.material = std::move(copy);
}

// "/jobs/front.v2.dxf" gives "front.v2", since only the last dot counts. One trailing "/" is
// dropped first, and a name without a dot is returned whole.
QString importFileName(const QString& path)
{
    QString name = path;
    if (name.endsWith(QLatin1Char('/')))
        name.chop(1);
    name = name.mid(name.lastIndexOf(QLatin1Char('/')) + 1);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot >= 0 ? name.left(dot) : name;
}

// For "/jobs/kitchen/wall.dxf" the last two slashes stand at 5 and 13, which gives "kitchen". A
// path without a folder name gives an empty string; the early return also keeps last - 1 from
// becoming -1, which Qt takes as the end of the string.
QString importProjectName(const QString& path)
{
    const qsizetype last = path.lastIndexOf(QLatin1Char('/'));
    if (last <= 0)
        return {};
    const qsizetype before = path.lastIndexOf(QLatin1Char('/'), last - 1);
    return path.mid(before + 1, last - before - 1);
}

bool importFileContents(
    const FileImportHooks& hooks, DrawingData& document, const QString& path, const QByteArray& bytes)
{
    // Everything goes into a sharing copy; the document takes it only on success.
    DrawingData work = document;
    bool added = false;
    const Tqn::FileKind kind = Tqn::fileKindOfName(path);
    if (kind == Tqn::FileKind::Measurement) {
        added = importMeasurement(hooks, work, path, bytes);
    }
    else if (kind == Tqn::FileKind::Opening) {
        added = importOpening(hooks, work, path, bytes);
    }
    else if (kind == Tqn::FileKind::Dxf) {
        added = importDxf(hooks, work, path, bytes);
    }
    else {
        show(hooks, trImport(QT_TRANSLATE_NOOP("FileImport", "The file type is not supported.")));
        return false;
    }
    if (added)
        document = std::move(work);
    return added;
}

} // namespace DrawingModule
