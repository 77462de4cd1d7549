// The value rules of the door merge fields.

#include "report/OpeningFields.h"
#include "report/ReportNames.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <QtCore/QCoreApplication>
#include <QtCore/QDateTime>

#include "base/geometry/Contour.h"
#include "base/geometry/Elem.h"
#include "base/text/Units.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPoly.h"
#include "measurement/doors/DoorOpening.h"
#include "measurement/doors/DoorProject.h"
#include "measurement/doors/FrameCheck.h"
#include "measurement/doors/OpeningProcessor.h"

namespace Tqn {

using TqnSD::BaseDoor;
using TqnSD::DoubleDoor;
using TqnSD::Opening;
using TqnSD::SingleDoor;

namespace {

// Looks text up in the "DoorFieldMerger" context with the translations installed at the moment of
// the call: field descriptions are translated while the table is built, the Yes and No answers
// each time a rule runs. Qt matches the disambiguation as part of the key, so it must be the same
// string the translations were made with.
QString tr(const char* text, const char* disambiguation = nullptr)
{
    return QCoreApplication::translate("DoorFieldMerger", text, disambiguation);
}

QString yesNo(bool yes)
{
    return yes ? tr("Yes") : tr("No");
}

QString length(double mm)
{
    // A value that rounds to nothing shows no sign ("-0.0" would read as a deviation).
    return withoutSignOfZero(formatLength(mm));
}

// Quantities are stored as one byte holding a signed count.
QString quantity(uint8_t stored)
{
    // The cast restores the sign before formatting: a stored 255 shows as -1 and a stored 3 as 3.
    // int8_t promotes to int here, so it prints as a number and not as a character.
    return QString::number(static_cast<int8_t>(stored));
}

// The index stays signed until it has been checked; -1 turned into size_t first would become a
// huge value. For two names, 0 and 1 give text while 2 and -1 give an empty string.
template <size_t N> QString pick(const std::array<QString, N>& group, int64_t index)
{
    // A code the texts have no entry for shows nothing rather than another entry.
    if (index < 0 || index >= static_cast<int64_t>(N))
        return {};
    return group[static_cast<size_t>(index)];
}

// "Applies to this leaf only when it is the active one."
QString activeOnly(bool activeLeaf, const QString& value)
{
    return activeLeaf ? value : QString();
}

// --- value functions --------------------------------------------------------------------

QString optionalTolerance(bool set, double value)
{
    // An unset tolerance is blank, while one set to 0 still shows a length, so the two can be told
    // apart on the report.
    return set ? length(value) : QString();
}

// Seconds beyond any calendar the date classes handle show nothing.
constexpr int64_t kLatestDateTime = 253402300799; // 9999-12-31 23:59:59 UTC

// Common source of measureDate and measureTime, so both are blank for the same openings. A stamp
// of 0 or less counts as no measurement instead of showing a day around the start of the Unix
// epoch. The seconds count from the epoch in UTC, the resulting QDateTime is in local time.
std::optional<QDateTime> measureDateTime(const Opening& o)
{
    const int64_t secs = o.msrDateTime();
    if (secs <= 0 || secs > kLatestDateTime)
        return std::nullopt;
    const QDateTime when = QDateTime::fromSecsSinceEpoch(secs);
    if (!when.isValid())
        return std::nullopt;
    return when;
}

QString measureDate(const Opening& o, bool euFormat)
{
    const auto when = measureDateTime(o);
    // Day 5 of month 3 reads 05-03 and the year with euFormat, 03/05 and the year without it.
    return when ? when->toString(euFormat ? QStringLiteral("dd-MM-yyyy") : QStringLiteral("MM/dd/yyyy")) : QString();
}

QString measureTime(const Opening& o)
{
    const auto when = measureDateTime(o);
    return when ? when->toString(ReportNames::TimeFormat) : QString();
}

QString frameApproved(const Opening& o)
{
    // Without check points there is nothing to judge, which shows as blank; "No" is kept for a
    // frame that has check points and is not approved.
    if (o.frameCheckPointCount() == 0)
        return {};
    // Nobody is asked: a frame outside its tolerance stays unapproved.
    TqnSD::OpeningProcApproveNone nobody;
    TqnSD::OpeningProcessor processor(nobody);
    return yesNo(processor.checkFrame(o));
}

QString frameDeviation(const Opening& o, bool largest)
{
    TqnSD::OpeningProcApproveNone nobody;
    const TqnSD::OpeningProcessor processor(nobody);
    const std::vector<double> devs = processor.frameDeviations(o);
    // The emptiness test must come first, since max_element on an empty range returns end(), which
    // must not be dereferenced. The comparison is signed: from -3, -1 and 2 the largest is 2 and
    // the smallest -3, not the one nearest to or farthest from zero.
    if (devs.empty())
        return {};
    return length(largest ? *std::max_element(devs.begin(), devs.end()) : *std::min_element(devs.begin(), devs.end()));
}

// The contour of the first object of a layer; null when any part is missing.
const Ulv::Contour* layerContour(const Opening& o, int32_t layerIndex)
{
    const TqnSD::MsrLayerList& layers = o.model().layers();
    if (layerIndex < 0 || layerIndex >= layers.count())
        return nullptr;
    const TqnSD::MsrLayer& layer = layers[layerIndex];
    if (layer.count() < 1)
        return nullptr;
    return layer[0].contour();
}

// Gives the width or height of the bounding box of a leaf's measured contour. Layer 0 belongs to
// the active leaf and layer 1 to the passive one, which is answered for double doors only. A
// failed opening or one that is not fixed shows nothing, as does a missing layer, object or
// contour.
QString measuredSize(const Opening& o, bool activeLeaf, bool width)
{
    const bool isDouble = TqnSD::isDoubleDoor(o.kind());
    if (!activeLeaf && !isDouble)
        return {};
    if (o.isFailed() || !o.isFixed())
        return {};
    const Ulv::Contour* contour = layerContour(o, activeLeaf ? 0 : 1);
    if (!contour)
        return {};
    // Initialising a Rect_Ax from the contour takes over its box alone, so the result can be
    // replaced below without touching the opening's model.
    Ulv::Rect_Ax box = *contour;
    if (!box.valid) {
        // A contour whose box was never computed: compute it on a copy.
        Ulv::Contour copy(*contour);
        copy.update();
        box = copy;
    }
    if (!box.valid)
        return {};
    return length(width ? std::fabs(box.maxCorner.x - box.minCorner.x) : std::fabs(box.maxCorner.y - box.minCorner.y));
}

enum class DevSide { Hinge, Lock, Top, Bottom };

// Deviations are stored by left and right, while the fields ask by hinge and lock side. With a
// left value of 2 and a right value of 5, a leaf hinged on the left shows 2 for Hinge and 5 for
// Lock; hinged on the right it shows 5 and 2. Top and bottom do not depend on the hinges.
QString doorDeviation(
    const BaseDoor& door, const TqnSD::DoorDeviation* dev, bool activeLeaf, DevSide side, bool maximum)
{
    if (!dev)
        return {};
    const bool hingeLeft = door.hingesOnLeft(activeLeaf);
    const double left = maximum ? dev->left : dev->minLeft;
    const double right = maximum ? dev->right : dev->minRight;
    double v = 0.0;
    switch (side) {
    case DevSide::Top:
        v = maximum ? dev->top : dev->minTop;
        break;
    case DevSide::Bottom:
        v = maximum ? dev->bottom : dev->minBottom;
        break;
    case DevSide::Hinge:
        v = hingeLeft ? left : right;
        break;
    case DevSide::Lock:
        v = hingeLeft ? right : left;
        break;
    }
    // kDoorNotMeasured marks a side without a measurement. The comparison is done in floating
    // point, so it is matched within 0.001 rather than exactly, and the side shows as blank
    // instead of as that number.
    if (std::fabs(v - TqnSD::kDoorNotMeasured) <= 0.001)
        return {};
    return length(v);
}

QString blankSize(const TqnSD::LibDefBlankDoor* blank, bool width)
{
    return blank ? length(width ? blank->width : blank->height) : QString();
}

QString joinLengths(const std::vector<double>& values)
{
    QStringList parts;
    parts.reserve(static_cast<qsizetype>(values.size()));
    for (double v : values)
        parts << length(v);
    return parts.join(QStringLiteral(", "));
}

QString hingePositionsText(const Opening& o, bool activeLeaf)
{
    if (!o.hinges())
        return {};
    return joinLengths(TqnSD::hingePositions(o, activeLeaf));
}

QString lockPositionsText(const Opening& o)
{
    if (!o.locks())
        return {};
    const std::vector<double> fromTop = TqnSD::lockPositions(o, int32_t { 0 });
    const std::vector<double> fromBottom = TqnSD::lockPositions(o, int32_t { 1 });
    QStringList parts;
    // Each entry is the distance from the bottom followed by the one from the top in brackets; a
    // lock 900 from the bottom and 1200 from the top gives the lengths 900 (1200). Entries are
    // paired by index, and a longer list is cut to the shorter one.
    for (size_t i = 0; i < fromTop.size() && i < fromBottom.size(); ++i)
        parts << length(fromBottom[i]) + QStringLiteral(" (") + length(fromTop[i]) + QLatin1Char(')');
    return parts.join(QStringLiteral(", "));
}

const TqnSD::ProductionItem* productionItem(const Opening& o, bool activeLeaf, bool panel)
{
    const TqnSD::OpeningProduction* production = o.production();
    if (!production)
        return nullptr;
    // The panel is asked for before the leaf: an opening has one panel item, whichever leaf is
    // given. A null item is passed on as it is, and productionText turns it into an empty text.
    if (panel)
        return production->panel();
    return activeLeaf ? production->active() : production->passive();
}

enum class ProductionText { Machine, Profile, CustomMacro };

QString productionText(const TqnSD::ProductionItem* item, ProductionText what)
{
    // All three texts need both a machine configuration and a name, so custom macros stay hidden
    // as well when the item lacks either. The order matters: item is tested for null before its
    // members are read.
    if (!item || item->machineConfig.isEmpty() || item->name.isEmpty())
        return {};
    switch (what) {
    case ProductionText::Machine:
        return item->machineConfig.toQString();
    case ProductionText::Profile:
        return item->name.toQString() + QStringLiteral(" (") + item->type.toQString() + QLatin1Char(')');
    case ProductionText::CustomMacro: {
        const TqnSD::StringList& names = item->cycliNames();
        const TqnSD::StringList& types = item->cycliTypes();
        QStringList parts;
        // The names decide the number of entries. Names A and B with the single type X give "A
        // (X), B ()"; null entries read as empty text.
        for (int32_t i = 0; i < names.count(); ++i) {
            const QString name = names.at(i) ? QString::fromUtf16(names.at(i)) : QString();
            // A cycle whose type the list lacks shows an empty type.
            const QString type = i < types.count() && types.at(i) ? QString::fromUtf16(types.at(i)) : QString();
            parts << name + QStringLiteral(" (") + type + QLatin1Char(')');
        }
        return parts.join(QStringLiteral(", "));
    }
    }
    return {};
}

// Takes the base type, so the double-door rule and the general one both read the handing as
// Opening declares it.
int32_t handingOf(const Opening& o)
{
    return o.handing();
}

// --- table building --------------------------------------------------------------------

// The rule of the kinds a field does not apply to.
struct None {
    // Taking the Opening base lets it match every kind, but C++ prefers a closer base class, so a
    // rule written for a more derived type wins where both fit.
    QString operator()(const Opening&, bool) const { return {}; }
};
constexpr None none {};

class TableBuilder {
public:
    explicit TableBuilder(std::vector<OpeningField>& fields)
        : m_fields(fields)
    {
    }

    // Field order in the table is the order of these calls. name and description are turned into
    // strings at once and only the rule is kept, wrapped as a visitor; disambiguation serves just
    // the translation of the description.
    template <class F> void add(const char* name, const char* description, F rule, const char* disambiguation = nullptr)
    {
        OpeningField field;
        field.name = QString::fromLatin1(name);
        field.description = tr(description, disambiguation);
        field.visitor = makeOpeningVisitor<QString>(std::move(rule));
        m_fields.push_back(std::move(field));
    }

private:
    std::vector<OpeningField>& m_fields;
};

using detail::overload;

} // namespace

std::optional<ConcreteOpening> concreteOpening(const Opening& o)
{
    // The typeId picks the class and dynamic_cast confirms it. If the two disagree, typed is null
    // and the answer is nullopt, the same as for an unknown id, so callers never get a pointer of
    // the wrong class.
    auto as = [&](auto* typed) -> std::optional<ConcreteOpening> {
        if (!typed)
            return std::nullopt;
        return ConcreteOpening(typed);
    };
    // These codes also index texts.kindNames in the MsrType field, so the names must be in this
    // order: 0 is the interior door, 4 the pre-hung one, 7 the free form.
    switch (o.typeId()) {
    case 0:
        return as(dynamic_cast<const TqnSD::OpeningInterior*>(&o));
    case 1:
        return as(dynamic_cast<const TqnSD::OpeningInteriorDbl*>(&o));
    case 2:
        return as(dynamic_cast<const TqnSD::OpeningExterior*>(&o));
    case 3:
        return as(dynamic_cast<const TqnSD::OpeningExteriorDbl*>(&o));
    case 4:
        return as(dynamic_cast<const TqnSD::OpeningPrehung*>(&o));
    case 5:
        return as(dynamic_cast<const TqnSD::OpeningBifold*>(&o));
    case 6:
        return as(dynamic_cast<const TqnSD::OpeningBypass*>(&o));
    case 7:
        return as(dynamic_cast<const TqnSD::OpeningFreeForm*>(&o));
    default:
        return std::nullopt;
    }
}

std::vector<ProjectField> buildProjectFields()
{
    std::vector<ProjectField> fields;
    fields.reserve(5);
    // The rules take the project as an argument and capture nothing, so one table can be used for
    // several projects; the descriptions keep the language they were built with.
    auto add = [&](const char* name, const char* description, auto value) {
        fields.push_back({ QString::fromLatin1(name), tr(description), std::move(value) });
    };
    using TqnSD::Project;
    add("PrjName", "Name", [](const Project& p) { return p.name().toQString(); });
    add("PrjAuthor", "Author", [](const Project& p) { return p.author().toQString(); });
    add("PrjDateTime", "Measurement date", [](const Project& p) { return p.dateTime().toQString(); });
    add("PrjLibVersion", "Library version", [](const Project& p) { return p.libVersion().toQString(); });
    add("PrjRemark", "Remarks", [](const Project& p) { return p.remark().toQString(); });
    return fields;
}

// Some rules capture ctx as a pointer and read it each time they run. It must therefore stay alive
// as long as the table is used and must not be null, while a change to its texts or euFormat shows
// up without building the table again. The bool given to a rule is true for the active leaf and
// false for the other.
std::vector<OpeningField> buildOpeningFields(const OpeningFieldContext* ctx)
{
    using TqnSD::OpeningBifold;
    using TqnSD::OpeningBypass;
    using TqnSD::OpeningPrehung;

    std::vector<OpeningField> fields;
    fields.reserve(73);
    TableBuilder t(fields);

    // One rule for every kind.
    auto all = [](auto f) { return [f](const Opening& o, bool a) -> QString { return f(o, a); }; };
    // Rules for the four door kinds; other kinds show nothing.
    auto doors
        = [](auto f) { return overload<QString>([f](const BaseDoor& d, bool a) -> QString { return f(d, a); }, none); };

    t.add("MsrName", "Name", all([](const Opening& o, bool) { return o.name().toQString(); }));
    t.add("MsrType", "Type", all([ctx](const Opening& o, bool) { return pick(ctx->texts.kindNames, o.typeId()); }));
    t.add("MsrPart", "Part", all([ctx](const Opening&, bool a) { return pick(ctx->texts.leafNames, a ? 0 : 1); }));
    t.add("MsrStyle", "Style", all([](const Opening& o, bool) { return o.style().toQString(); }));
    t.add("MsrHanding", "Handing",
        overload<QString>(
            [ctx](const DoubleDoor& d, bool a) -> QString {
                // In a double door the passive leaf has the opposite handing: stored 0 shows entry
                // 1 for it, and any other stored value shows entry 0. With a double swing code of
                // 1 both leaves show the stored handing.
                const int32_t handing = handingOf(d);
                if (a || d.doubleSwing() == 1)
                    return pick(ctx->texts.handingNames, handing);
                return pick(ctx->texts.handingNames, handing == 0 ? 1 : 0);
            },
            [ctx](const Opening& o, bool a) -> QString {
                return activeOnly(a, pick(ctx->texts.handingNames, handingOf(o)));
            }));
    t.add("MsrDate", "Measure date", all([ctx](const Opening& o, bool) { return measureDate(o, ctx->euFormat); }));
    t.add("MsrTime", "Measure time", all([](const Opening& o, bool) { return measureTime(o); }));
    t.add("MsrMsrFrom", "Measured from", doors([](const BaseDoor& d, bool) { return d.floorRef().toQString(); }));
    t.add("MsrRemarks", "Remarks", all([](const Opening& o, bool) { return o.remark().toQString(); }));
    t.add("MsrFrameApproved", "Frame approved", all([](const Opening& o, bool) { return frameApproved(o); }));
    t.add("MsrFrameTolerance", "Frame tolerance",
        all([](const Opening& o, bool) { return length(o.frameCheckTolerance()); }));
    t.add("MsrMinFrameDeviation", "Minimum frame deviation",
        all([](const Opening& o, bool) { return frameDeviation(o, false); }));
    t.add("MsrMaxFrameDeviation", "Maximum frame deviation",
        all([](const Opening& o, bool) { return frameDeviation(o, true); }));
    t.add("MsrOpeningApproved", "Opening approved",
        all([](const Opening& o, bool) { return yesNo(o.isOpeningApproved()); }));
    t.add("MsrOpTol", "Opening tolerance around",
        all([](const Opening& o, bool) { return optionalTolerance(o.isOpeningTolSet(), o.openingTol()); }));
    t.add("MsrOpTolTop", "Opening tolerance top",
        all([](const Opening& o, bool) { return optionalTolerance(o.isOpeningTopTolSet(), o.openingTopTol()); }));
    t.add("MsrOpTolBotom", "Opening tolerance bottom",
        all([](const Opening& o, bool) { return optionalTolerance(o.isOpeningBottomTolSet(), o.openingBottomTol()); }));
    // Single doors have one approval, double doors one per leaf; kinds that are neither answer
    // "Yes" rather than staying blank.
    t.add("MsrDoorApproved", "Door approved",
        overload<QString>([](const SingleDoor& d, bool) { return yesNo(d.isDoorApproved()); },
            [](const DoubleDoor& d, bool a) { return yesNo(a ? d.isActiveDoorApproved() : d.isPassiveDoorApproved()); },
            [](const Opening&, bool) { return yesNo(true); }));
    t.add("MsrDoorTol", "Door tolerance around",
        all([](const Opening& o, bool) { return optionalTolerance(o.isDoorTolSet(), o.doorTol()); }));
    t.add("MsrDoorTolTop", "Door tolerance top",
        all([](const Opening& o, bool) { return optionalTolerance(o.isDoorTopTolSet(), o.doorTopTol()); }));
    t.add("MsrDoorTolBottom", "Door tolerance bottom",
        all([](const Opening& o, bool) { return optionalTolerance(o.isDoorBottomTolSet(), o.doorBottomTol()); }));

    // Blank sizes: the chosen blank of a door leaf, the size of a pre-hung door, and the
    // measured opening of a bypass or bifold door.
    auto blank = [](bool width, bool minimum) {
        // minimum reaches only the single and double door rules; for pre-hung, bypass and bifold
        // openings the plain and the minimum field show the same size. Double doors answer for
        // each leaf, single and pre-hung doors for the active leaf alone.
        return overload<QString>(
            [width, minimum](const SingleDoor& d, bool a) {
                return activeOnly(a, blankSize(minimum ? d.blankMin() : d.blank(), width));
            },
            [width, minimum](const DoubleDoor& d, bool a) {
                const TqnSD::DoorLeaf& leaf = d.leaf(a);
                return blankSize(minimum ? leaf.blankMin.get() : leaf.blank.get(), width);
            },
            [width](const OpeningPrehung& p, bool a) { return activeOnly(a, length(width ? p.width() : p.height())); },
            [width](const OpeningBypass& o, bool a) { return measuredSize(o, a, width); },
            [width](const OpeningBifold& o, bool a) { return measuredSize(o, a, width); }, none);
    };
    t.add("MsrBlankWidth", "Blank door width", blank(true, false));
    t.add("MsrBlankHeight", "Blank door height", blank(false, false));
    t.add("MsrThickness", "Thickness", all([](const Opening& o, bool) { return o.thickness().toQString(); }));
    t.add("MsrWidth", "Measured width", all([](const Opening& o, bool a) { return measuredSize(o, a, true); }));
    t.add("MsrHeight", "Measured height", all([](const Opening& o, bool a) { return measuredSize(o, a, false); }));
    t.add("MsrBlankWidthMin", "Minimum blank door width", blank(true, true));
    t.add("MsrBlankHeightMin", "Minimum blank door height", blank(false, true));

    auto deviation = [](DevSide side, bool maximum) {
        // The deviation pointer is null when the leaf holds none, which doorDeviation shows as
        // blank. All eight deviation fields share this rule and differ in the side and the maximum
        // flag alone.
        return overload<QString>(
            [side, maximum](const BaseDoor& d, bool a) {
                // A single door has one leaf whichever is asked for.
                return doorDeviation(d, d.leaf(a).deviation.get(), a, side, maximum);
            },
            none);
    };
    t.add("MsrMaxDoorDevHingeSide", "Maximum deviation hinge side", deviation(DevSide::Hinge, true));
    t.add("MsrMaxDoorDevLockSide", "Maximum deviation lock side", deviation(DevSide::Lock, true));
    t.add("MsrMaxDoorDevTopSide", "Maximum deviation top side", deviation(DevSide::Top, true));
    t.add("MsrMaxDoorDevBottomSide", "Maximum deviation bottom side", deviation(DevSide::Bottom, true));
    t.add("MsrMinDoorDevHingeSide", "Minimum deviation hinge side", deviation(DevSide::Hinge, false));
    t.add("MsrMinDoorDevLockSide", "Minimum deviation lock side", deviation(DevSide::Lock, false));
    t.add("MsrMinDoorDevTopSide", "Minimum deviation top side", deviation(DevSide::Top, false));
    t.add("MsrMinDoorDevBottomSide", "Minimum deviation bottom side", deviation(DevSide::Bottom, false));

    // Rules for the two double-door kinds, active leaf only.
    auto doubleActive = [](auto f) {
        // f receives no leaf, since these values describe the pair as a whole; with the passive
        // leaf blank they appear once per door.
        return overload<QString>([f](const DoubleDoor& d, bool a) -> QString { return a ? f(d) : QString(); }, none);
    };
    t.add("MsrDblSwing", "Double door type",
        doubleActive([ctx](const DoubleDoor& d) { return pick(ctx->texts.doubleSwingNames, d.doubleSwing()); }),
        "Swing type of a double door, e.g. Standard or Egress");
    t.add("MsrDblSwingType", "Double door split",
        doubleActive([ctx](const DoubleDoor& d) { return pick(ctx->texts.doubleTypeNames, d.doubleType()); }),
        "Double door type, e.g. Left, Right or Symmetrical");
    t.add("MsrDblSwingAstragal", "Astragal", doubleActive([](const DoubleDoor& d) { return length(d.astragal()); }));
    // Type code 2 hides the split value; for the other codes it is shown even when it is 0.
    t.add("MsrDblSwingSplit", "Split value",
        doubleActive([](const DoubleDoor& d) { return d.doubleType() != 2 ? length(d.split()) : QString(); }),
        "The x position of the split for a double door");
    t.add("MsrDblSwingSplitHeight", "Split height",
        doubleActive([](const DoubleDoor& d) { return d.splitHeight() > 0.0 ? length(d.splitHeight()) : QString(); }),
        "The height of the split for a double door");

    t.add("MsrReveal", "Reveal around", doors([](const BaseDoor& d, bool) { return length(d.reveal()); }));
    t.add("MsrRevealTop", "Reveal top", doors([](const BaseDoor& d, bool) { return length(d.topReveal()); }));
    t.add("MsrRevealFloor", "Reveal bottom", doors([](const BaseDoor& d, bool) { return length(d.floorReveal()); }));
    t.add("MsrFloorOffset", "Floor offset", doors([](const BaseDoor& d, bool) { return length(d.floorOffset()); }));
    t.add("MsrBlankPanelWidth", "Blank panel width",
        doors([](const BaseDoor& d, bool a) { return activeOnly(a, blankSize(d.panelSuggestion(), true)); }));
    t.add("MsrBlankPanelHeight", "Blank panel height",
        doors([](const BaseDoor& d, bool a) { return activeOnly(a, blankSize(d.panelSuggestion(), false)); }));
    t.add("MsrPanelHeight", "Panel height",
        all([](const Opening& o, bool a) { return a && o.panel() ? length(o.panel()->height) : QString(); }));
    t.add("MsrPanelOffset", "Panel offset",
        all([](const Opening& o, bool a) { return a && o.panel() ? length(o.panel()->offset) : QString(); }));

    // Quantity, type and backset ignore the leaf and repeat for both; only the positions depend on
    // it.
    t.add("MsrHingeQty", "Hinge quantity",
        all([](const Opening& o, bool) { return o.hinges() ? quantity(o.hinges()->qty) : QString(); }));
    t.add("MsrHingePositions", "Hinge positions",
        all([](const Opening& o, bool a) { return hingePositionsText(o, a); }), "The Y position of the hinges");
    t.add("MsrHingeType", "Hinge type",
        all([](const Opening& o, bool) { return o.hinges() ? o.hinges()->type.toQString() : QString(); }));
    t.add("MsrHingeBackset", "Hinge backset",
        all([](const Opening& o, bool) { return o.hinges() ? o.hinges()->backset.toQString() : QString(); }));
    t.add("MsrLockQty", "Lock quantity",
        all([](const Opening& o, bool) { return o.locks() ? quantity(o.locks()->qty) : QString(); }));
    t.add("MsrLockPositions", "Lock positions", all([](const Opening& o, bool) { return lockPositionsText(o); }),
        "The Y position of the locks");
    t.add("MsrLockType", "Lock type", all([](const Opening& o, bool a) {
        if (!o.locks())
            return QString();
        // The active leaf takes type and the other one type3, so the two leaves can carry
        // different lock types.
        return (a ? o.locks()->type : o.locks()->type3).toQString();
    }));
    t.add("MsrLockBackset", "Lock backset",
        all([](const Opening& o, bool) { return o.locks() ? o.locks()->backset.toQString() : QString(); }));

    auto production = [](ProductionText what, bool panel) {
        return [what, panel](const Opening& o, bool a) -> QString {
            // productionItem gives the same panel item for both leaves, so the passive one is left
            // blank here to keep the panel from appearing twice.
            if (panel && !a)
                return {};
            return productionText(productionItem(o, a, panel), what);
        };
    };
    // The name stays known, so a template that still uses it prints this note. The pointer is
    // kept, not the text, so note must be a string literal; it is translated when the rule runs,
    // and QT_TRANSLATE_NOOP only marks it for the translation tools.
    auto deprecated = [](const char* note) { return [note](const Opening&, bool) { return tr(note); }; };
    t.add("MsrProductionMachine", "CNC machine", production(ProductionText::Machine, false));
    t.add("MsrProductionProfile", "CNC profile", production(ProductionText::Profile, false));
    t.add("MsrProductionCustomMacro", "CNC custom macro", production(ProductionText::CustomMacro, false));
    t.add("MsrProductionCustomCycli", "CNC custom cycli",
        deprecated(QT_TRANSLATE_NOOP(
            "DoorFieldMerger", "This mergefield is deprecated use 'MsrProductionCustomMacro' instead.")));
    t.add("MsrProductionMachinePanel", "CNC machine panel", production(ProductionText::Machine, true));
    t.add("MsrProductionProfilePanel", "CNC profile panel", production(ProductionText::Profile, true));
    t.add("MsrProductionCustomMacroPanel", "CNC custom macro panel", production(ProductionText::CustomMacro, true));
    t.add("MsrProductionCustomCycliPanel", "CNC custom cycli panel",
        deprecated(QT_TRANSLATE_NOOP(
            "DoorFieldMerger", "This mergefield is deprecated use 'MsrProductionCustomMacroPanel' instead.")));

    t.add("MsrDeductionWidth", "Deduction width",
        overload<QString>([](const OpeningBifold& o, bool) { return length(o.deductionWidth()); }, none));
    // A bypass door shows a deduction height but no deduction width, which the row above limits to
    // bifold doors.
    t.add("MsrDeductionHeight", "Deduction height",
        overload<QString>([](const OpeningBifold& o, bool) { return length(o.deductionHeight()); },
            [](const OpeningBypass& o, bool) { return length(o.deductionHeight()); }, none));
    t.add("MsrQtyDoors", "Number of doors",
        overload<QString>([](const OpeningBifold& o, bool) { return QString::number(o.doorQty()); },
            [](const OpeningBypass& o, bool) { return QString::number(o.doorQty()); }, none),
        "Number of doors for a bifold or bypass");
    t.add("MsrTrack", "Track",
        overload<QString>([](const OpeningBifold& o, bool) { return o.typeOfTrack().toQString(); },
            [](const OpeningBypass& o, bool) { return o.typeOfTrack().toQString(); }, none),
        "Type of track of a bifold or bypass door");
    t.add("MsrPull", "Pull",
        overload<QString>([](const OpeningBypass& o, bool) { return o.typeOfPull().toQString(); }, none),
        "Type of pull of a bypass door");
    // Shown for either leaf, unlike MsrBlankWidth, which gives the same pre-hung width for the
    // active leaf alone.
    t.add("MsrDoorWidth", "Prehung width",
        overload<QString>([](const OpeningPrehung& o, bool) { return length(o.width()); }, none),
        "Width of a prehung door");
    t.add("MsrDoorHeight", "Prehung height",
        overload<QString>([](const OpeningPrehung& o, bool) { return length(o.height()); }, none),
        "Height of a prehung door");
    t.add("MsrJambSize", "Jamb size",
        overload<QString>([](const OpeningPrehung& o, bool) { return o.jambSize().toQString(); }, none),
        "Jamb size for a prehung door");
    return fields;
}

} // namespace Tqn
