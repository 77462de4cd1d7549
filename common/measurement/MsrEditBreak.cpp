#include <cmath>
#include <memory>
#include <numbers>

#include "base/Exceptions.h"
#include "base/geometry/Contour.h"
#include "base/geometry/ElemArc.h"
#include "base/geometry/ElemGeometry.h"
#include "base/geometry/ElemLine.h"
#include "measurement/MsrCtProfile.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrEdit.h"
#include "measurement/MsrEditSupport.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPoly.h"

namespace TqnSD {

using namespace EditSupport;

namespace {
namespace msr_edit_break {

constexpr double kSamePoint = 1e-4;

// A new element in place of source keeps what the templater gave it.
void inheritIdentity(Ulv::Elem& e, const Ulv::Elem& source)
{
    e.setColor(source.color());
    e.setId(source.id());
}

// The pieces of element split at station, or its one copy with the end
// nearer the station moved onto point; false when the station lies farther
// than tolerance beyond the element.
bool piecesAt(const Ulv::Elem& element, double station, const Ulv::Vec3& point, double tolerance, Pieces& out)
{
    Ulv::ElemList list;
    element.split(station, list);
    out = takePieces(list);
    if (out.size() != 1)
        return true;
    Ulv::Elem& w = *out.front();
    const double w0 = w.bPar();
    const double wl = w.length();
    if (w0 - tolerance > station || station > w0 + wl + tolerance)
        return false;
    if (station < w0 + wl / 2.0)
        w.setStartPnt(planPoint(point), false);
    else
        w.setEndPnt(planPoint(point), false);
    return true;
}

} // namespace msr_edit_break
} // namespace

using namespace msr_edit_break;

std::unique_ptr<Ulv::Elem> extendedLine(const Ulv::Elem& line, Ulv::ElemIsectList& intersections, bool endHalf)
{
    if (intersections.isEmpty())
        return nullptr;
    const Ulv::Vec3& s = line.getStartPnt();
    const Ulv::Vec3& e = line.getEndPnt();
    const Ulv::Vec2 p = planPoint(endHalf ? e : s);
    const Ulv::Vec2 v = endHalf ? planPoint(e) - planPoint(s) : planPoint(s) - planPoint(e);
    bool chosen = false;
    bool chosenBeyond = false;
    double chosenDistance = 0.0;
    Ulv::Vec3 x;
    for (auto it = intersections.begin(); !it.atEnd(); it.next()) {
        const Ulv::Vec2 q = planPoint(it->point) - p;
        const bool beyond = v.x * q.x + v.y * q.y > 0.0;
        const double d = q.x * q.x + q.y * q.y;
        if (!chosen || (beyond && !chosenBeyond) || (beyond == chosenBeyond && d < chosenDistance)) {
            chosen = true;
            chosenBeyond = beyond;
            chosenDistance = d;
            x = it->point;
        }
    }
    x.z = 0.0;
    std::unique_ptr<Ulv::Elem> out;
    if (chosenBeyond == endHalf)
        out = std::make_unique<Ulv::Elem_Line>(s, x);
    else
        out = std::make_unique<Ulv::Elem_Line>(x, e);
    inheritIdentity(*out, line);
    return out;
}

std::unique_ptr<Ulv::Elem> extendedArc(const Ulv::Elem_Arc& arc, Ulv::ElemIsectList& intersections, bool endHalf)
{
    const Ulv::Vec2 c = arc.centre();
    const bool ccw = arc.isCcw();
    const Ulv::Vec3& s = arc.getStartPnt();
    const Ulv::Vec3& e = arc.getEndPnt();
    const double s0 = arc.bPar();
    const double l = arc.length();
    const Ulv::Vec2 qc = planPoint(endHalf ? e : s) - c;
    bool found = false;
    double best = 0.0;
    Ulv::Vec3 x;
    for (auto it = intersections.begin(); !it.atEnd(); it.next()) {
        if (!(it->stationThis <= s0 || it->stationThis >= s0 + l))
            continue;
        const Ulv::Vec2 xc = planPoint(it->point) - c;
        const double sy = planCross(qc, xc);
        const double sx = qc.x * xc.x + qc.y * xc.y;
        double theta
            = std::fabs(sy) <= Ulv::kSmallestNormal && std::fabs(sx) <= Ulv::kSmallestNormal ? 0.0 : std::atan2(sy, sx);
        double angle = 0.0;
        if (endHalf != ccw)
            angle = theta <= 0.0 ? -theta : 2.0 * std::numbers::pi - theta;
        else
            angle = theta < 0.0 ? theta + 2.0 * std::numbers::pi : theta;
        if (!found || angle < best) {
            found = true;
            best = angle;
            x = it->point;
        }
    }
    if (!found)
        return nullptr;
    x.z = 0.0;
    std::unique_ptr<Ulv::Elem> out;
    if (endHalf) {
        if (planPoint(x).distance(planPoint(s)) <= kSamePoint)
            out = std::make_unique<Ulv::Elem_Circle>(s, c, ccw);
        else
            out = std::make_unique<Ulv::Elem_Arc>(s, x, c, ccw);
    }
    else {
        if (planPoint(x).distance(planPoint(e)) <= kSamePoint)
            out = std::make_unique<Ulv::Elem_Circle>(e, c, ccw);
        else
            out = std::make_unique<Ulv::Elem_Arc>(x, e, c, ccw);
    }
    inheritIdentity(*out, arc);
    return out;
}

void elemIndexAndProfile(const MsrDataModel& model, const MsrPickContResult& pick, int32_t& index, int32_t& profile)
{
    index = -1;
    profile = -1;
    const EditPosition pos = pick.position();
    if (!pos.isValid())
        return;
    int32_t i = 0;
    for (EditPosition it(pos.list(), pos.list()->head()); !it.atEnd() && !(it == pos); it.next())
        ++i;
    index = i;
    try {
        profile = model.getCtProfileList().findProfile(pick.layerIndex(), pick.polyIndex(), **pos);
    }
    catch (const Ulv::NullPointerException&) {
        profile = -1;
    }
}

void addPiecesToProfile(MsrDataModel& model, int32_t profile, int32_t layer, int32_t poly, int32_t index, int32_t n)
{
    if (index < 0 || profile < 0 || layer < 0 || layer >= model.layers().count())
        return;
    const MsrPoly* p = model.layers()[layer].polyAt(poly);
    Ulv::Contour* contour = p ? const_cast<MsrPoly*>(p)->contour() : nullptr;
    if (contour == nullptr)
        return;
    MsrCtProfileList* profiles = nullptr;
    try {
        profiles = &model.getCtProfileList();
    }
    catch (const Ulv::NullPointerException&) {
        return;
    }
    if (profile >= profiles->count())
        return;
    EditPosition it = contour->begin();
    for (int32_t i = 0; i < index && !it.atEnd(); ++i)
        it.next();
    for (int32_t k = 0; k < n && !it.atEnd(); ++k, it.next())
        if (*it)
            profiles->get(profile).addElement(layer, poly, **it);
}

EditResult extend(MsrDataModel& model, const MsrPickContResult& pa, const MsrPickContResult& pb)
{
    if (!pb.isValid() || !pa.isValid() || pa.element() == nullptr || pb.element() == nullptr
        || contourOf(pa) == nullptr)
        return EditResult::Refused;
    if (pa.getLayer()->planeMode() == PlaneNone || pb.getLayer()->planeMode() == PlaneNone)
        return EditResult::Refused;
    Ulv::Trf2 toA;
    if (!pa.getLayer()->isSamePlane(pb.getLayer()->planeTransformation()) || sameElement(pa, pb)
        || !layerTransform(pb, pa, toA))
        return EditResult::Refused;
    const Ulv::Elem& e = *pa.element();
    std::unique_ptr<Ulv::Elem> b = transformedCopy(*pb.element(), toA);
    if (!(e.planLength() >= MsrEditTransaction::kMinPlanLength)
        || !(b->planLength() >= MsrEditTransaction::kMinPlanLength))
        return EditResult::Refused;
    Ulv::ElemIsectList isects;
    e.intersectExtended(*b, false, isects);
    if (isects.isEmpty())
        return EditResult::NoIntersection;
    std::unique_ptr<Ulv::Elem> n;
    if (e.isLine())
        n = extendedLine(e, isects, pa.isNearEnd());
    else if (e.isArc())
        n = extendedArc(static_cast<const Ulv::Elem_Arc&>(e), isects, pa.isNearEnd());
    if (!n)
        return EditResult::Refused;
    MsrEditTransaction edit(model);
    return edit.runRange(pa.layerIndex(), pb.layerIndex(), [&](MsrEditTransaction& tx) {
        Ulv::Contour& c = *contourOf(pa);
        EditPosition pos = pa.position();
        c.removeElementAt(pos);
        c.insertElement(pos, *n);
        c.reorder();
        tx.touch(pa.layerIndex(), pa.polyIndex());
        return EditResult::Done;
    });
}

EditResult breakOrExtend(
    MsrDataModel& model, const MsrPickContResult& pa, const MsrPickContResult& pb, double tolerance)
{
    if (MsrEditTransaction::refusesElementPick(pb) || MsrEditTransaction::refusesElementPick(pa))
        return EditResult::Refused;
    Ulv::Trf2 toA;
    Ulv::Trf2 back;
    if (!pa.getLayer()->isSamePlane(pb.getLayer()->planeTransformation()) || sameElement(pa, pb)
        || !layerTransform(pb, pa, toA) || !toA.invert(back))
        return EditResult::Refused;
    const Ulv::Elem& ea = *pa.element();
    std::unique_ptr<Ulv::Elem> b = transformedCopy(*pb.element(), toA);
    Ulv::ElemIsectList isects;
    ea.intersectExtended(*b, false, isects);
    if (isects.isEmpty())
        return EditResult::NoIntersection;
    Ulv::Vec2 q = planPoint(pb.elementPoint());
    q.transform(toA);
    auto first = isects.begin();
    auto last = isects.begin();
    last.last();
    const Ulv::ElemIsect& x = planPoint(first->point).distance(q) < planPoint(last->point).distance(q) ? *first : *last;
    Pieces piecesA;
    Pieces piecesB;
    if (!piecesAt(ea, x.stationThis, x.point, tolerance, piecesA)
        || !piecesAt(*b, x.stationOther, x.point, tolerance, piecesB))
        return EditResult::NoIntersection;
    for (auto& piece : piecesB)
        piece->transform(back);

    MsrEditTransaction edit(model);
    return edit.runRange(pa.layerIndex(), pb.layerIndex(), [&](MsrEditTransaction& tx) {
        int32_t indexA = -1;
        int32_t profileA = -1;
        elemIndexAndProfile(model, pa, indexA, profileA);
        Ulv::Contour& ca = *contourOf(pa);
        Ulv::Contour& cb = *contourOf(pb);
        EditPosition posA = pa.position();
        EditPosition posB = pb.position();
        replaceElement(ca, posA, piecesA);
        addPiecesToProfile(
            model, profileA, pa.layerIndex(), pa.polyIndex(), indexA, static_cast<int32_t>(piecesA.size()));
        int32_t indexB = -1;
        int32_t profileB = -1;
        elemIndexAndProfile(model, pb, indexB, profileB);
        replaceElement(cb, posB, piecesB);
        addPiecesToProfile(
            model, profileB, pb.layerIndex(), pb.polyIndex(), indexB, static_cast<int32_t>(piecesB.size()));
        ca.reorder();
        cb.reorder();
        tx.touch(pa.layerIndex(), pa.polyIndex());
        tx.touch(pb.layerIndex(), pb.polyIndex());
        return EditResult::Done;
    });
}

} // namespace TqnSD
