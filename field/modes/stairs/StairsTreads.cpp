// Treads and risers from the solved staircase: the side walls offset by the side offsets, per
// step a tread outline closed between its nose line, the next step's front and the two sides,
// and a riser face line that reaches from side offset to side offset. The shapes go into the
// treads model; the measurement keeps none of them.

#include "modes/stairs/StairsSolution.h"

#include "modes/stairs/StairsContourOps.h"
#include "modes/stairs/StairsLayers.h"

#include "library/FieldKeys.h"
#include "library/Library.h"

#include "base/geometry/ElemLine.h"

#include "measurement/MsrAttrList.h"
#include "measurement/MsrCtProfile.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPoly.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QSettings>
#include <QtCore/QStringList>
#include <QtGui/QColor>

#include <cmath>
#include <limits>
#include <numbers>

namespace FieldModes {

namespace {

// The texts are looked up under the "StairsFrame" context, so a text changed here must also change
// in the translations of that context. Without a translation Qt gives back the source text.
QString treadsText(const char* text)
{
    return QCoreApplication::translate("StairsFrame", text);
}

// Heights are left out, so two points one above the other have distance 0.
double treadsPlanDistance(const Ulv::Vec3& a, const Ulv::Vec3& b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

// Null when the layer is null or the polygon is not there, so callers can test one result. The
// contour is only borrowed here, and setPolyContour may replace it.
Ulv::Contour* polyContour(TqnSD::MsrLayer* layer, int32_t poly)
{
    if (layer == nullptr)
        return nullptr;
    TqnSD::MsrPoly* p = layer->polyAt(poly);
    return p != nullptr ? p->contour() : nullptr;
}

// Releases the contour to the polygon. When the layer or the polygon is missing, nothing is stored
// and the contour is destroyed with the parameter. Passing nullptr empties the polygon, which the
// build uses to clear shapes.
void setPolyContour(TqnSD::MsrLayer* layer, int32_t poly, std::unique_ptr<Ulv::Contour> contour)
{
    if (layer == nullptr)
        return;
    if (TqnSD::MsrPoly* p = layer->polyAt(poly))
        p->setContour(contour.release(), false);
}

// A copy of the element with its start or end moved to the point at a station of its own.
std::unique_ptr<Ulv::Elem> cutElement(const Ulv::Elem& e, double from, double to)
{
    // Both cut points are read from the original before the copy is touched, as moving one end of
    // the copy would shift its stations. An end moves only when its station lies inside the
    // element: for one from 100 to 150, a cut from 110 to 150 moves the start alone.
    std::unique_ptr<Ulv::Elem> copy = e.cloneUnique();
    Ulv::Vec3 a;
    Ulv::Vec3 b;
    const bool haveA = e.getPntAtPar(from, a);
    const bool haveB = e.getPntAtPar(to, b);
    if (haveB && to < e.bPar() + e.length())
        copy->setEndPnt(Ulv::Vec2(b.x, b.y), false);
    if (haveA && from > e.bPar())
        copy->setStartPnt(Ulv::Vec2(a.x, a.y), false);
    copy->update();
    return copy;
}

// The part of the side line between two joins, from the earlier position to the later one.
void sidePiece(Ulv::Contour& side, const ContourMeeting& p, const ContourMeeting& q, Ulv::Contour& out)
{
    // Stations are compared only when both joins lie on the same element; otherwise the order of
    // the elements in the side line decides. The caller finds out with the same test which end of
    // the piece belongs to the nose.
    const bool sameElement = p.onB.current() == q.onB.current();
    const bool pFirst = sameElement ? p.stationB <= q.stationB : comesBefore(p.onB, q.onB);
    const ContourMeeting& first = pFirst ? p : q;
    const ContourMeeting& last = pFirst ? q : p;
    // Copies run from the first join's element to the last one's, cut only at the joins. With
    // joins at 120 on an element from 100 to 150 and at 170 on one from 150 to 200, the pieces are
    // 120 to 150 and 150 to 170.
    for (Ulv::ElemList::Iterator it = first.onB; !it.atEnd(); it.next()) {
        const Ulv::Elem* e = it->get();
        if (e != nullptr) {
            const bool isFirst = it.current() == first.onB.current();
            const bool isLast = it.current() == last.onB.current();
            const double from = isFirst ? first.stationB : e->bPar();
            const double to = isLast ? last.stationB : e->bPar() + e->length();
            std::unique_ptr<Ulv::Elem> piece = cutElement(*e, from, to);
            // Tiny pieces are dropped, except while the output is still empty. So even two joins
            // at the same place leave an element whose ends the caller can bridge from.
            if (piece->length() >= 1e-4 || out.isEmpty())
                out.appendElement(*piece);
        }
        if (it.current() == last.onB.current())
            break;
    }
    (void)side;
}

// The end of the last element in list order, so it is the contour's end only when the elements are
// in running order. An empty contour yields a default point; callers that could meet one test
// isEmpty first.
Ulv::Vec3 contourEnd(Ulv::Contour& c)
{
    Ulv::Vec3 end;
    for (auto it = c.begin(); !it.atEnd(); it.next())
        if (it->get() != nullptr)
            end = (*it)->getEndPnt();
    return end;
}

// A straight element from the piece's end to the nearer end of the line when both line ends
// are more than 0.01 mm away.
void bridgeToLine(Ulv::Contour& piece, const Ulv::Vec3& pieceEnd, Ulv::Contour& line)
{
    if (line.isEmpty())
        return;
    const Ulv::Vec3 s = line.startPoint();
    const Ulv::Vec3 e = contourEnd(line);
    // Squared distances, which is why the limit below is 1e-4: it is 0.01 mm squared. A gap of
    // 0.005 mm gives 0.000025 and needs no bridge.
    auto d2
        = [](const Ulv::Vec3& a, const Ulv::Vec3& b) { return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y); };
    // Nothing is added when either end of the line is already reached. With ends 3 mm and 900 mm
    // away, the bridge goes to the one at 3 mm; at equal distances the start wins.
    if (d2(pieceEnd, s) > 1e-4 && d2(pieceEnd, e) > 1e-4)
        piece.appendElement(Ulv::Elem_Line(pieceEnd, d2(pieceEnd, s) <= d2(pieceEnd, e) ? s : e));
}

// The angle from a to b from their cross and dot product, between -pi and pi and positive
// counterclockwise. The vectors need not have unit length, since both products scale alike.
double signedAngle(const Ulv::Vec2& a, const Ulv::Vec2& b)
{
    return std::atan2(a.x * b.y - a.y * b.x, a.x * b.x + a.y * b.y);
}

// Unit direction in plan. An element without plan length gives the zero vector instead of a
// division by zero.
Ulv::Vec2 lineDirection(const Ulv::Elem& e)
{
    const Ulv::Vec3 d = e.getEndPnt() - e.getStartPnt();
    const double len = std::hypot(d.x, d.y);
    return len > 0.0 ? Ulv::Vec2(d.x / len, d.y / len) : Ulv::Vec2(0, 0);
}

// From the position on, the first straight element whose direction turns less than 0.1 rad
// against the given one; the end when none.
Ulv::ElemList::Iterator nextParallel(Ulv::ElemList::Iterator it, const Ulv::Vec2& against)
{
    // The search begins behind the given position, so the current element is not considered. The
    // iterator is a copy and the caller's stays where it is. An element running the opposite way
    // has an angle near pi and does not count as parallel.
    for (it.next(); !it.atEnd(); it.next()) {
        const Ulv::Elem* e = it->get();
        if (e != nullptr && e->isLine() && std::abs(signedAngle(lineDirection(*e), against)) < 0.1)
            return it;
    }
    return it;
}

// The riser face line: the front face's straight pieces clipped to the back face's, walking both
// faces together and skipping where they part.
std::unique_ptr<Ulv::Contour> riserFaceLine(Ulv::Contour& front, Ulv::Contour& back)
{
    // Both faces must run in the same direction, with their elements in order. Each pass moves at
    // least one of the two iterators on or leaves the loop, which is what makes the walk end.
    auto line = std::make_unique<Ulv::Contour>();
    Ulv::ElemList::Iterator f = front.begin();
    Ulv::ElemList::Iterator b = back.begin();
    while (!f.atEnd() && !b.atEnd()) {
        const Ulv::Elem* fe = f->get();
        const Ulv::Elem* be = b->get();
        if (fe == nullptr) {
            f.next();
            continue;
        }
        if (be == nullptr) {
            b.next();
            continue;
        }
        // An arc of the front face is taken over whole, without clipping, while the back face
        // stays at its element. Arcs of the back face are only skipped.
        if (fe->isArc()) {
            line->appendElement(*fe);
            f.next();
            continue;
        }
        if (be->isArc()) {
            b.next();
            continue;
        }
        const Ulv::Vec2 u = lineDirection(*fe);
        const Ulv::Vec2 v = lineDirection(*be);
        // The current pieces are not parallel, as after a corner that one face has passed and the
        // other has not. Either the front moves on to a piece parallel to the back's, or the back
        // to one parallel to the front's.
        if (std::abs(signedAngle(u, v)) >= 0.1) {
            const Ulv::ElemList::Iterator fNext = nextParallel(f, v);
            const Ulv::ElemList::Iterator bNext = nextParallel(b, u);
            if (!fNext.atEnd() && !bNext.atEnd()) {
                // When both moves are possible, the one whose new piece starts nearer to the other
                // face's current piece is taken, so that the walk skips as little as it can. A tie
                // moves the front.
                const double moveFront = treadsPlanDistance((*fNext)->getStartPnt(), be->getStartPnt());
                const double moveBack = treadsPlanDistance(fe->getStartPnt(), (*bNext)->getStartPnt());
                if (moveFront <= moveBack)
                    f = fNext;
                else
                    b = bNext;
            }
            else if (!fNext.atEnd()) {
                f = fNext;
            }
            else if (!bNext.atEnd()) {
                b = bNext;
            }
            else {
                // Neither face has a matching piece further on. What was collected so far is the
                // result.
                break;
            }
            continue;
        }
        const Ulv::Vec3 s = fe->getStartPnt();
        const Ulv::Vec3 d = fe->getEndPnt() - s;
        const double length = std::hypot(d.x, d.y);
        // Projects a point onto the front piece, measured from its start. For a front piece 1000
        // long and a back piece reaching from 15 to 1010 along it, from is 15 and to is 1000.
        auto along = [&](const Ulv::Vec3& p) { return (p.x - s.x) * u.x + (p.y - s.y) * u.y; };
        const double from = std::max(along(be->getStartPnt()), 0.0);
        const double to = std::min(along(be->getEndPnt()), length);
        // Overlaps of 1 mm or less are left out. The difference is negative when the pieces do not
        // overlap at all, so that case is covered too.
        if (to - from > 1.0)
            line->appendElement(Ulv::Elem_Line(
                Ulv::Vec3(s.x + u.x * from, s.y + u.y * from, 0.0), Ulv::Vec3(s.x + u.x * to, s.y + u.y * to, 0.0)));
        f.next();
        b.next();
    }
    return line;
}

// Steps are counted from 0 in the code and from 1 for the user: the indices 0 and 2 become "1, 3".
QString stepList(const std::vector<int64_t>& steps)
{
    QStringList numbers;
    for (int64_t g : steps)
        numbers << QString::number(g + 1);
    return numbers.join(QStringLiteral(", "));
}

// Looking at the last entry is enough to avoid duplicates because the build goes through the steps
// in ascending order. A step that fails on both sides is listed once.
void addMark(std::vector<int64_t>& marks, int64_t g)
{
    if (marks.empty() || marks.back() != g)
        marks.push_back(g);
}

// Valid only for the step being worked on, as just the last entry is compared. Asked about an
// earlier step it could answer false although that step is marked.
bool hasMark(const std::vector<int64_t>& marks, int64_t g)
{
    return !marks.empty() && marks.back() == g;
}

// The countertop profile the tread noses get: the measurement's own of the chosen library item,
// else one made from the active library's record and appended. None without a choice, without
// a library, or when the library does not hold the item (a record of nothing would carry an
// empty shape into the workshop).
TqnSD::MsrCtProfile* treadFrontProfile(TqnSD::MsrDataModel& model, const QByteArray& setting)
{
    if (setting.isEmpty())
        return nullptr;
    const Tqn::LibraryId id = Tqn::LibraryId::fromByteArray(setting);
    // An id equal to the default one counts as no choice, just like an empty setting.
    if (id == Tqn::LibraryId {})
        return nullptr;
    // The measurement's own profile comes first, so building again uses the one appended by an
    // earlier build instead of adding another.
    TqnSD::MsrCtProfileList& list = model.getCtProfileList();
    for (int32_t k = 0; k < list.count(); ++k)
        if (list.get(k).shape() != nullptr && list.get(k).shape()->id == id)
            return &list.get(k);
    const std::shared_ptr<Tqn::Library> library = Tqn::Library::openActiveLibrary();
    if (!library)
        return nullptr;
    QColor colour(Qt::black);
    Tqn::ProfileStyle style;
    style.lineWidth = Tqn::ProfileStyle::kDefaultLineWidth;
    const Tqn::Profile record = library->itemRecord(id, &colour, &style);
    if (record.id != id)
        return nullptr;
    // The plain pointer is kept before release hands the profile to the list; from then on it is
    // only borrowed. Colour, width and dashes are set on the entry in the list.
    auto made = std::make_unique<TqnSD::MsrCtProfile>(&list, &record);
    TqnSD::MsrCtProfile* profile = made.get();
    list.append(made.release());
    // The mask removes the alpha byte that QColor puts on top: 0xFF112233 is stored as 0x112233.
    profile->setColor(static_cast<uint32_t>(colour.rgb()) & 0x00FFFFFFu);
    profile->setLineWidth(style.lineWidth);
    profile->setDashPattern(style.dashPattern);
    list.markModified();
    return profile;
}

// Profile links name a layer by its index in the measurement's list. A null layer or one from
// another list gives -1, and callers then leave the links alone.
int32_t layerIndexOf(TqnSD::MsrDataModel& model, const TqnSD::MsrLayer* layer)
{
    return layer != nullptr && layer->parentList() == &model.layers() ? layer->indexInList() : -1;
}

} // namespace

bool StairsSolution::buildTreadsAndRisers()
{
    if (m_measurement == nullptr)
        return false;
    // Three cases follow: matching treads are kept and reported as success, edited ones need the
    // user's consent, and the rest are dropped without asking.
    TqnSD::MsrDataModel& model = *m_measurement;
    // Treads held outdated belong to the staircase again once its values are typed back.
    if (m_treadsModel && (!m_treadsOutdated || onlyValuesTypedBack(*m_treadsModel))
        && treadsModelMatches(*m_treadsModel)) {
        m_treadsOutdated = false;
        return true;
    }
    // Changes made to the treads since they were built, saved or not, go only when the user says
    // so; without a question they stay.
    if (m_treadsModel && treadsEdited(*m_treadsModel)
        && (!m_question
            || !m_question(treadsText("Treads modified"),
                treadsText("The treads and risers no longer match the staircase and its settings and are built "
                           "again.\nThe changes made to them since they were built will be lost.\n\nBuild them "
                           "again?"))))
        return false;
    // From here on the earlier treads are gone, so a failure further down leaves the solution
    // without a treads model. The marks are emptied with them, so that they tell of this build
    // only.
    setTreadsModel(nullptr);
    m_marks = {};

    const QSettings settings;
    const bool wantRisers = settings.value(QLatin1String(Field::Keys::kStairsGenerateRiserSketches), true).toBool();
    const double position = m_parameters.value(StairsParameters::RiserPosition);
    // True for any value other than exactly 1. It decides below how far the back edge of a tread
    // reaches towards the next step.
    const bool riserOnTread = position < 1.0 || position > 1.0;
    auto fail = [&](const QString& title, const QString& text) {
        if (m_notice)
            m_notice(title, text);
        return false;
    };

    const auto n = static_cast<int64_t>(steps.size());
    // Two steps are the minimum: the last step takes its direction from the one before it, and
    // only steps with a successor get a tread.
    if (n < 2)
        return fail(treadsText("Cannot build stairs"), treadsText("Only 1 step"));
    auto frontOf = [&](int64_t g) { return polyContour(steps[static_cast<std::size_t>(g)].frontLayer, 0); };
    // All fronts are tested before any shape is built, because the code below dereferences frontOf
    // without testing it again.
    for (int64_t g = 0; g < n; ++g)
        if (frontOf(g) == nullptr || frontOf(g)->isEmpty())
            return fail(
                treadsText("Cannot build stairs"), treadsText("Missing measurement for front of step %1.").arg(g + 1));

    const TqnSD::MsrLayer* layerA = model.findLayer(u"Stairs Side A");
    const TqnSD::MsrLayer* layerB = model.findLayer(u"Stairs Side B");
    const QString noStep = treadsText("Cannot find a step that intersects with both sides.");
    if (layerA == nullptr || layerB == nullptr)
        return fail(treadsText("Cannot build stairs"), noStep);
    std::unique_ptr<Ulv::Contour> sideA = makeContinuousContour(*layerA);
    std::unique_ptr<Ulv::Contour> sideB = makeContinuousContour(*layerB);

    ContourMeeting meetA;
    ContourMeeting meetB;
    bool found = false;
    // One step that meets both side lines is enough: its two meeting points tell on which side of
    // each line the other wall lies. A result of the largest double means no meeting.
    for (int64_t g = 0; g < n && !found; ++g) {
        Ulv::Contour front(*frontOf(g));
        ContourMeeting a;
        ContourMeeting b;
        if (findContourIntersection(front, *sideA, false, a) < std::numeric_limits<double>::max()
            && findContourIntersection(front, *sideB, false, b) < std::numeric_limits<double>::max()) {
            meetA = a;
            meetB = b;
            found = true;
        }
    }
    if (!found)
        return fail(treadsText("Cannot build stairs"), noStep);

    // Positive offsets lead into the wall, away from the other side.
    auto sideSign = [](const ContourMeeting& own, const ContourMeeting& other) {
        const Ulv::Elem* e = own.onB.isValid() ? own.onB->get() : nullptr;
        if (e == nullptr)
            return 1.0;
        const Ulv::Vec3 d = e->getEndPnt() - e->getStartPnt();
        // For a side running along +x with d = (100, 0) and the other side's point 900 below,
        // cross is 100 * 900 and the sign +1; with that point 900 above it is -1. Without an
        // element at the meeting the sign is +1.
        const double cross = d.x * (own.point.y - other.point.y) - d.y * (own.point.x - other.point.x);
        return cross < 0.0 ? -1.0 : 1.0;
    };
    const double signA = sideSign(meetA, meetB);
    const double signB = sideSign(meetB, meetA);
    auto offsetSide = [](const Ulv::Contour& side, double d) {
        auto out = std::make_unique<Ulv::Contour>();
        // A failed offset leaves an empty contour rather than whatever part of it was made.
        if (!side.offset(d, *out, 0.0, false))
            out->clearElements();
        return out;
    };
    std::unique_ptr<Ulv::Contour> treadSide[2] = {
        offsetSide(*sideA, signA * m_parameters.value(StairsParameters::TreadSideAOffset)),
        offsetSide(*sideB, signB * m_parameters.value(StairsParameters::TreadSideBOffset)),
    };
    std::unique_ptr<Ulv::Contour> riserSide[2] = {
        offsetSide(*sideA, signA * m_parameters.value(StairsParameters::RiserSideAOffset)),
        offsetSide(*sideB, signB * m_parameters.value(StairsParameters::RiserSideBOffset)),
    };

    TqnSD::MsrCtProfile* profile = treadFrontProfile(
        model, settings.value(QLatin1String(Field::Keys::kStairsFrontProfile), QByteArray()).toByteArray());

    const double nosing = m_parameters.value(StairsParameters::NosingExtent);
    const double corner = m_parameters.value(StairsParameters::CornerMargin);
    // Midpoints of all fronts are needed before the loop, since each step's direction uses a
    // neighbour's.
    std::vector<Ulv::Vec2> mids;
    for (int64_t g = 0; g < n; ++g)
        mids.push_back(contourMidpoint(*frontOf(g)));

    for (int64_t g = 0; g < n; ++g) {
        StairsStep& step = steps[static_cast<std::size_t>(g)];
        Ulv::Contour& front = *frontOf(g);
        const bool tread = g + 1 < n;
        // Points from the next front back to this one, against the climb: midpoints at y = 0 and y
        // = 250 give (0, -1). The last step has no next front and takes the direction between its
        // predecessor and itself.
        Ulv::Vec2 dir = g + 1 < n ? mids[static_cast<std::size_t>(g)] - mids[static_cast<std::size_t>(g + 1)]
                                  : mids[static_cast<std::size_t>(g - 1)] - mids[static_cast<std::size_t>(g)];
        const double dirLength = std::hypot(dir.x, dir.y);
        if (dirLength > 0.0)
            dir = Ulv::Vec2(dir.x / dirLength, dir.y / dirLength);

        Ulv::Contour frontFace;
        Ulv::Contour backFace;
        // The back face lies at the glue margin before the concrete and the front face one riser
        // thickness further out: margin 10 and thickness 20 put them at 10 and 30. The elements
        // are put in order because the joins and riserFaceLine walk them in sequence.
        if (wantRisers) {
            (void)offsetContourTowards(front, step.riserMargin + step.riserThickness, dir, false, frontFace);
            frontFace.reorder();
            frontFace.update(1e-4);
            frontFace.renumber(frontFace.startStation());
            (void)offsetContourTowards(front, step.riserMargin, dir, false, backFace);
            backFace.reorder();
        }
        auto nose = std::make_unique<Ulv::Contour>();
        auto back = std::make_unique<Ulv::Contour>();
        if (tread) {
            (void)offsetContourTowards(front, step.riserMargin + step.riserThickness + nosing, dir, false, *nose);
            const StairsStep& next = steps[static_cast<std::size_t>(g + 1)];
            // With the riser position at exactly 1 the tread ends at the front face of the next
            // riser, for margin 10 and thickness 20 at 30 before the next front. Otherwise it runs
            // on to the corner margin before that front.
            const double c = riserOnTread ? corner : next.riserMargin + next.riserThickness;
            (void)offsetContourTowards(*frontOf(g + 1), c, dir, false, *back);
        }

        std::unique_ptr<Ulv::Contour> sideEnds[2];
        ContourMeeting atNose[2];
        ContourMeeting atBack[2];
        for (int s = 0; s < 2; ++s) {
            if (wantRisers) {
                ContourMeeting unused;
                // Both joins are carried out before either result is tested. Combined in one
                // condition, a failed first join would skip the second and leave that face
                // unextended.
                const bool backJoined = joinContourAtNearest(backFace, *riserSide[s], unused);
                const bool frontJoined = joinContourAtNearest(frontFace, *riserSide[s], unused);
                if (!backJoined || !frontJoined)
                    addMark(m_marks.riser, g);
            }
            if (!tread)
                continue;
            const bool noseJoined = joinContourAtNearest(*nose, *treadSide[s], atNose[s]);
            const bool backJoined = joinContourAtNearest(*back, *treadSide[s], atBack[s]);
            if (!noseJoined || !backJoined)
                addMark(m_marks.treadExtension, g);
        }
        // Both sides are joined before either end is built: a tread that cannot reach one wall
        // gets straight ends on both sides, so the two ends of one tread are alike.
        for (int s = 0; s < 2 && tread; ++s) {
            const ContourMeeting& atNoseS = atNose[s];
            const ContourMeeting& atBackS = atBack[s];
            auto end = std::make_unique<Ulv::Contour>();
            // The test holds for this step because its mark, if there is one, was added last in
            // the loop above. A failure on one side therefore sends both sides through this
            // branch.
            if (hasMark(m_marks.treadExtension, g)) {
                // The ends of both lines that lie nearer to the side line, joined straight.
                auto nearer = [&](Ulv::Contour& line) {
                    const Ulv::Vec3 a = line.startPoint();
                    const Ulv::Vec3 b = contourEnd(line);
                    const double da = minDistanceToContour(Ulv::Vec2(a.x, a.y), *treadSide[s]);
                    const double db = minDistanceToContour(Ulv::Vec2(b.x, b.y), *treadSide[s]);
                    return da <= db ? a : b;
                };
                const Ulv::Vec3 p = nearer(*nose);
                const Ulv::Vec3 q = nearer(*back);
                if (treadsPlanDistance(p, q) > 1e-4)
                    end->appendElement(Ulv::Elem_Line(p, q));
            }
            else {
                // The end follows the offset side line between the two joins, including any
                // corners of the wall in between.
                sidePiece(*treadSide[s], atNoseS, atBackS, *end);
                if (!end->isEmpty()) {
                    // Repeats the order test of sidePiece, as the piece runs along the side line
                    // and may start at the nose or at the back. Bridges attached to the wrong ends
                    // would cross the tread.
                    const bool noseFirst = atNoseS.onB.current() == atBackS.onB.current()
                        ? atNoseS.stationB <= atBackS.stationB
                        : comesBefore(atNoseS.onB, atBackS.onB);
                    const Ulv::Vec3 startPiece = end->startPoint();
                    const Ulv::Vec3 endPiece = contourEnd(*end);
                    Ulv::Contour bridges;
                    bridgeToLine(bridges, noseFirst ? startPiece : endPiece, *nose);
                    bridgeToLine(bridges, noseFirst ? endPiece : startPiece, *back);
                    for (auto it = bridges.begin(); !it.atEnd(); it.next())
                        if (it->get() != nullptr)
                            end->appendElement(**it);
                }
            }
            sideEnds[s] = std::move(end);
        }

        if (wantRisers) {
            // Stored even when the riser is marked as not reaching both sides, so that there is a
            // shape to alter by hand.
            setPolyContour(step.riserLayer, 0, riserFaceLine(frontFace, backFace));
        }

        if (tread) {
            auto outline = std::make_unique<Ulv::Contour>();
            auto appendAll = [&](Ulv::Contour* part) {
                if (part == nullptr)
                    return;
                for (auto it = part->begin(); !it.atEnd(); it.next())
                    if (it->get() != nullptr && (*it)->planLength() > 1e-4)
                        outline->appendElement(**it);
            };
            // The parts are appended as nose, back and the two ends, which is not their order
            // around the tread. That is why reorder and update come before the test for a closed
            // outline.
            appendAll(nose.get());
            appendAll(back.get());
            appendAll(sideEnds[0].get());
            appendAll(sideEnds[1].get());
            outline->reorder();
            outline->update(1e-4);
            // A marked tread is still stored; the mark only leads to the message after the loop.
            if (!outline->isClosed() || outline->hasSelfIntersection())
                addMark(m_marks.treadShape, g);
            // The profile runs along the nose: linked to the outline's elements that came from
            // the nose line, so the links hold for the contour as it is stored.
            const int32_t treadIndex = layerIndexOf(model, step.treadLayer);
            if (profile != nullptr && treadIndex >= 0) {
                for (auto it = outline->begin(); !it.atEnd(); it.next()) {
                    const Ulv::Elem* e = it->get();
                    if (e == nullptr)
                        continue;
                    // Each outline element is compared with the nose elements long enough to have
                    // been copied. The first match is linked and ends the search, so no element is
                    // linked twice in this pass.
                    for (auto at = nose->begin(); !at.atEnd(); at.next())
                        if (at->get() != nullptr && (*at)->planLength() > 1e-4
                            && TqnSD::MsrCtProfileElem(treadIndex, 0, **at).matches(*e)) {
                            (void)profile->addElement(treadIndex, 0, *e);
                            break;
                        }
                }
            }
            // The outline is moved away here, so the links above have to be made first. The
            // outline takes polygon 0, and polygons 1 to 3 are emptied.
            setPolyContour(step.treadLayer, 0, std::move(outline));
            for (int32_t p = 1; p < 4; ++p)
                setPolyContour(step.treadLayer, p, nullptr);
        }
    }

    // Problems of single steps do not stop the build. They are gathered into one message, and the
    // function still returns true.
    QString problems;
    if (!m_marks.riser.empty())
        problems += treadsText("Riser(s) %1 cannot be extended to both sides.").arg(stepList(m_marks.riser))
            + QLatin1Char('\n');
    if (!m_marks.treadExtension.empty())
        problems += treadsText("Tread(s) %1 cannot be extended to both sides.").arg(stepList(m_marks.treadExtension))
            + QLatin1Char('\n');
    if (!m_marks.treadShape.empty())
        problems += treadsText("Tread(s) %1 are open or self-intersecting.").arg(stepList(m_marks.treadShape))
            + QLatin1Char('\n');
    if (!problems.isEmpty() && m_notice)
        m_notice(treadsText("Model failed"), problems + treadsText("Press 'Finish' to manually alter the shapes."));

    // The treads model: the measurement with only the built layers left.
    auto treads = std::make_unique<TqnSD::MsrDataModel>(model);
    // Runs from the last layer down, because removing one shifts the indices of those behind it.
    // Tread layers are kept for all steps but the last, riser layers only when riser sketches are
    // wanted.
    for (int32_t l = treads->layers().count() - 1; l >= 0; --l) {
        const StairsLayerId id = identifyLayer(treads->layers()[l]);
        const bool keep = (id.kind == StairsLayerKind::Tread && id.index >= 0 && id.index + 1 < n)
            || (wantRisers && id.kind == StairsLayerKind::Riser && id.index >= 0 && id.index < n);
        // Taken from the list itself: removing through the model would project the layer that
        // becomes first again and drop the built shapes, which have no measured points.
        if (!keep)
            treads->layers().remove(l);
    }
    // When no layer is left, the solution holds no treads model although the build returns true,
    // so callers must still test treadsModel() for null.
    if (treads->layers().count() > 0) {
        const QString name = QString::fromUtf16(model.name() ? model.name() : u"") + QStringLiteral("_treads");
        treads->setName(reinterpret_cast<const char16_t*>(name.utf16()));
        // The treads are drawn, not measured: no save closes their last shape as it would the
        // polyline measured last.
        treads->setCurrentClosed(false);
        // The stamp comes after the name and the closed flag, because its digest is taken of the
        // treads as built. The modified state is cleared last, so that the changes made here do
        // not count as unsaved edits.
        stampTreadsModel(*treads);
        treads->clearModified();
        m_treadsModel = std::move(treads);
    }

    // The shapes live on only in the treads model.
    for (StairsStep& step : steps) {
        // Runs after the copy was made, which already has the shapes and links. The links go from
        // the measurement together with the shapes they belong to, while the profile stays in its
        // list for the next build.
        const int32_t treadIndex = layerIndexOf(model, step.treadLayer);
        if (profile != nullptr && treadIndex >= 0)
            (void)model.getCtProfileList().removeLayerElements(treadIndex);
        for (TqnSD::MsrLayer* layer : { step.treadLayer, step.riserLayer })
            if (layer != nullptr)
                for (int32_t p = 0; p < layer->count(); ++p)
                    setPolyContour(layer, p, nullptr);
    }
    return true;
}

} // namespace FieldModes
