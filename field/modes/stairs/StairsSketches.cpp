// What a finished staircase leaves for the workshop: one sketch per tread outline and per
// straight piece of a riser (its face unfolded into the plane), and the fitting table that
// sets the measured step heights and depths beside the solution's values. Both replace what
// the stairs mode made before; anything else the measurement holds is only replaced when the
// user agrees.

#include "modes/stairs/StairsSolution.h"

#include "modes/stairs/StairsLayers.h"

#include "library/FieldKeys.h"

#include "base/Numbers.h"
#include "base/geometry/ElemLine.h"
#include "base/text/Units.h"

#include "measurement/MsrDataModel.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrOutputTable.h"
#include "measurement/MsrPoly.h"
#include "measurement/MsrToSketch.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QSettings>

#include <algorithm>
#include <cmath>

namespace FieldModes {

namespace {

// Names and the patterns that recognise them both come from here with the same context, so a
// sketch made earlier is recognised as long as the translated words still agree.
QString sketchText(const char* text, const char* comment = nullptr)
{
    return QCoreApplication::translate("StairsFrame", text, comment);
}

// Step and piece numbers read from a name; larger ones name nothing the stairs mode makes, so
// that a name from a file never sizes a list.
constexpr int64_t kMaxScannedNumber = 100000;

// Reads a name against a pattern in which every "%d" stands for a decimal number, the way
// sscanf does: white space in the pattern matches any amount of it (none too), a number may
// carry a sign, and the reading stops at the first mismatch. Answers the numbers read.
std::vector<int64_t> scanSketchNumbers(const QString& pattern, const QString& name)
{
    // Against "Riser %d-%d", the name "Riser 3-2" gives 3 and 2, "Riser 3" gives just 3, and
    // "Tread 3" gives nothing. Text after the end of the pattern is not looked at, so "Riser 3-2
    // old" still gives 3 and 2.
    std::vector<int64_t> numbers;
    qsizetype n = 0;
    for (qsizetype p = 0; p < pattern.size(); ++p) {
        const QChar c = pattern[p];
        if (c == QLatin1Char('%') && p + 1 < pattern.size() && pattern[p + 1] == QLatin1Char('d')) {
            ++p;
            while (n < name.size() && name[n].isSpace())
                ++n;
            bool negative = false;
            if (n < name.size() && (name[n] == QLatin1Char('-') || name[n] == QLatin1Char('+'))) {
                negative = name[n] == QLatin1Char('-');
                ++n;
            }
            const qsizetype start = n;
            int64_t value = 0;
            while (n < name.size() && name[n] >= QLatin1Char('0') && name[n] <= QLatin1Char('9')) {
                // Held at one above the limit, so a long run of digits cannot overflow and the
                // result still fails a check against kMaxScannedNumber.
                value = std::min<int64_t>(value * 10 + (name[n].unicode() - u'0'), kMaxScannedNumber + 1);
                ++n;
            }
            // A sign without a digit after it counts as no number.
            if (n == start)
                return numbers;
            numbers.push_back(negative ? -value : value);
        }
        else if (c.isSpace()) {
            while (n < name.size() && name[n].isSpace())
                ++n;
        }
        else {
            if (n >= name.size() || name[n] != c)
                return numbers;
            ++n;
        }
    }
    return numbers;
}

QString scanPattern(QString text)
{
    // Both placeholders become the same "%d", and the numbers come back in the order of the text.
    // A translation therefore has to keep the step number before the piece number.
    return text.replace(QLatin1String("%1"), QLatin1String("%d")).replace(QLatin1String("%2"), QLatin1String("%d"));
}

// The layer has to belong to this very model, as it is found by address and not by name. A null
// layer or one of another model leaves the selection empty.
Tqn::LayerSelection sketchOnlyLayer(const TqnSD::MsrDataModel& model, const TqnSD::MsrLayer* layer)
{
    Tqn::LayerSelection selection(static_cast<std::size_t>(std::max<int32_t>(model.layers().count(), 0)));
    for (int32_t l = 0; l < model.layers().count(); ++l)
        if (&model.layers()[l] == layer)
            selection[static_cast<std::size_t>(l)] = Tqn::NestedSelection<2>(true);
    return selection;
}

QString sketchLengthText(double mm)
{
    // Six significant digits without trailing zeros or a unit: 210.0 shows as "210".
    return QString::number(Tqn::roundToUnit(mm), 'g', 6);
}

} // namespace

// Steps and pieces count from 0 here and from 1 in the name: step 2, piece 0 is "Riser 3-1". The
// piece is ignored for the other two kinds.
QString StairsSolution::sketchName(SketchKind kind, int64_t step, int64_t piece)
{
    switch (kind) {
    case SketchKind::Tread:
        return sketchText("Tread %1").arg(step + 1);
    case SketchKind::Riser:
        return sketchText("Riser %1").arg(step + 1);
    case SketchKind::RiserPiece:
        break;
    }
    return sketchText("Riser %1-%2").arg(step + 1).arg(piece + 1);
}

QStringList StairsSolution::foreignSketches() const
{
    QStringList names;
    if (m_measurement == nullptr)
        return names;
    const QString treadPattern = scanPattern(sketchText("Tread %1"));
    // One number is enough for a match, so this pattern also covers the riser in one piece, "Riser
    // 3".
    const QString riserPattern = scanPattern(sketchText("Riser %1-%2"));
    for (const Tqn::SketchList::Element& e : m_measurement->archiveSketches().elements) {
        const QString name = QString::fromStdString(e.name);
        // Any step number counts: a sketch of a step that no longer exists was made here too.
        if (!scanSketchNumbers(treadPattern, name).empty() || !scanSketchNumbers(riserPattern, name).empty())
            continue;
        names << name;
    }
    return names;
}

QStringList StairsSolution::foreignOutputTables() const
{
    QStringList names;
    if (m_measurement == nullptr)
        return names;
    const QString report = fittingReportName();
    const TqnSD::MsrOutputTableList& tables = m_measurement->outputTables();
    for (int32_t t = 0; t < tables.count(); ++t) {
        const TqnSD::MsrOutputTable* table = tables.get(t);
        if (table == nullptr)
            continue;
        // A table without a name is taken as an empty name and so counts as foreign.
        const QString name = QString::fromUtf16(table->objectName() ? table->objectName() : u"");
        if (name != report)
            names << name;
    }
    return names;
}

QString StairsSolution::fittingReportName()
{
    // The name doubles as the mark by which foreignOutputTables knows the stairs' own table; a
    // table under any other wording counts as foreign and brings up the question.
    return sketchText("Dravik Stairs solution - Fitting information");
}

// The argument what is the untranslated source text with a %1 for the names; callers only mark it
// for translation, and the lookup happens here.
bool StairsSolution::mayReplace(const QStringList& foreign, const char* what)
{
    if (foreign.isEmpty())
        return true;
    // Without a question nothing is lost: the step is left out.
    if (!m_replaceQuestion)
        return false;
    return m_replaceQuestion(sketchText("Stairs"), sketchText(what).arg(foreign.join(QLatin1String(", "))));
}

bool StairsSolution::generateStepSketches()
{
    TqnSD::MsrDataModel* model = m_measurement;
    if (model == nullptr)
        return false;
    if (!mayReplace(foreignSketches(),
            QT_TRANSLATE_NOOP("StairsFrame",
                "The measurement holds sketches that the stairs did not make: %1.\n"
                "They are replaced by the tread and riser sketches. Replace them?")))
        return false;

    const int64_t n = static_cast<int64_t>(steps.size());
    const bool wantRisers = QSettings().value(QLatin1String(Field::Keys::kStairsGenerateRiserSketches), true).toBool();
    Tqn::SketchList& list = model->archiveSketches();

    // The flags of the sketches made last time go to the new ones of the same name.
    std::vector<uint32_t> treadFlags(static_cast<std::size_t>(std::max<int64_t>(n - 1, 0)), 0);
    // There is a slot for every riser but one fewer for treads, since the top step gets no tread
    // sketch. The lower bound of 0 above keeps an empty staircase from asking for a vector of size
    // -1.
    std::vector<std::vector<uint32_t>> riserFlags(static_cast<std::size_t>(n));
    const QString treadPattern = scanPattern(sketchText("Tread %1"));
    const QString riserPattern = scanPattern(sketchText("Riser %1-%2"));
    for (const Tqn::SketchList::Element& e : list.elements) {
        const QString name = QString::fromStdString(e.name);
        const std::vector<int64_t> tread = scanSketchNumbers(treadPattern, name);
        if (!tread.empty()) {
            // Numbers from a name are checked before they index anything. A tread of a step that
            // is gone loses its flags, and is not tried as a riser either.
            if (tread[0] >= 1 && tread[0] <= n - 1)
                treadFlags[static_cast<std::size_t>(tread[0] - 1)] = e.flags;
            continue;
        }
        if (!wantRisers)
            continue;
        const std::vector<int64_t> riser = scanSketchNumbers(riserPattern, name);
        if (riser.empty())
            continue;
        const int64_t r = riser[0];
        // A riser in one piece is kept as piece 1, so its flags carry over when the riser is later
        // split.
        const int64_t p = riser.size() > 1 ? riser[1] : 1;
        if (r >= 1 && r <= n && p >= 1 && p <= kMaxScannedNumber) {
            std::vector<uint32_t>& flags = riserFlags[static_cast<std::size_t>(r - 1)];
            // Pieces can come in any order. "Riser 2-3" on its own gives riser 2 three slots, the
            // first two 0 until their own names turn up.
            if (static_cast<int64_t>(flags.size()) < p)
                flags.resize(static_cast<std::size_t>(p), 0);
            flags[static_cast<std::size_t>(p - 1)] = e.flags;
        }
    }

    // Only now, with the flags read, may the old sketches go. From here on the measurement is
    // changed, even if no new sketch follows.
    list.elements.clear();
    model->setChanged(true);

    TqnSD::MsrDataModel* treads = m_treadsModel.get();
    // Without built treads the result is an empty sketch list, which still counts as done.
    if (treads == nullptr)
        return true;

    // Stops one short of the last step, matching the size of treadFlags.
    for (int64_t i = 0; i + 1 < n; ++i) {
        const QString layerName = stepName(StairsLayerKind::Tread, i);
        const TqnSD::MsrLayer* layer = treads->findLayer(reinterpret_cast<const char16_t*>(layerName.utf16()));
        if (layer == nullptr)
            continue;
        Tqn::Sketch sketch = Tqn::measurementToSketch(*treads, sketchOnlyLayer(*treads, layer), false, {});
        Tqn::SketchList::Element& e = list.add(
            std::make_shared<Tqn::Sketch>(std::move(sketch)), sketchName(SketchKind::Tread, i).toStdString());
        // Set through the returned reference before the next add.
        e.flags = treadFlags[static_cast<std::size_t>(i)];
    }
    if (!wantRisers)
        return true;

    const double position = m_parameters.value(StairsParameters::RiserPosition);
    const bool onConcrete = Ulv::exactlyEqual(position, 1.0);
    const double inclinationHeight = m_parameters.value(StairsParameters::TreadInclinationHeight);
    // A height of exactly -9999 means not set; the fall then follows from the angle in radians
    // over the whole tread depth. With going 220, nosing 20 and angle 0.02 it is about 4.8. It
    // uses the general going, not that of the single step, so all risers share one fall.
    const double fall = Ulv::exactlyEqual(inclinationHeight, -9999.0)
        ? std::tan(m_parameters.value(StairsParameters::TreadInclinationAngle))
            * (m_parameters.value(StairsParameters::Going) + m_parameters.value(StairsParameters::NosingExtent))
        : inclinationHeight;
    const double corner = m_parameters.value(StairsParameters::CornerMargin);

    for (int64_t k = 0; k < n; ++k) {
        const StairsStep& step = steps[static_cast<std::size_t>(k)];
        const QString layerName = stepName(StairsLayerKind::Riser, k);
        // Two layers work together: the one in the treads model gives the riser's line in plan,
        // while the one in the measurement lends its polygon as a place to draw the face. If
        // either is missing, the riser gets no sketch.
        const TqnSD::MsrLayer* built = treads->findLayer(reinterpret_cast<const char16_t*>(layerName.utf16()));
        TqnSD::MsrPoly* builtPoly = built != nullptr ? built->polyAt(0) : nullptr;
        Ulv::Contour* plan = builtPoly != nullptr ? builtPoly->contour() : nullptr;
        TqnSD::MsrPoly* target = step.riserLayer != nullptr ? step.riserLayer->polyAt(0) : nullptr;
        if (plan == nullptr || target == nullptr)
            continue;

        const double base = step.rise - step.treadThickness;
        double h = base;
        // The lowest riser has no tread below it and keeps the plain height. With rise 210 and
        // thickness 30 that is 180. Higher up, a tread below of 30 with margin 5 and a corner
        // margin of 10 gives 30 + 5 + 180 - 10 = 205 on concrete; otherwise a fall of 4.8 gives
        // 175.2.
        if (k > 0) {
            const StairsStep& below = steps[static_cast<std::size_t>(k - 1)];
            h = onConcrete ? below.treadThickness + below.treadMargin + base - corner : base - fall;
        }
        const std::vector<uint32_t>& kept = riserFlags[static_cast<std::size_t>(k)];
        uint32_t defaults = 0;
        if (!kept.empty()) {
            // Starting from all bits set, the loop keeps those that every old piece had. Flags 3
            // and 1 leave 1, which each new piece gets, even one that did not exist before. A gap
            // in the numbering counts as 0 and so clears them all.
            defaults = ~0u;
            for (uint32_t f : kept)
                defaults &= f;
        }

        std::vector<std::pair<Ulv::Vec3, Ulv::Vec3>> pieces;
        // Only the end points are taken, so each element becomes one straight piece. Collecting
        // them first also tells whether the names need piece numbers.
        for (auto it = plan->begin(); !it.atEnd(); it.next())
            if (it->get() != nullptr)
                pieces.emplace_back((*it)->getStartPnt(), (*it)->getEndPnt());
        const bool numbered = pieces.size() >= 2;
        const Tqn::LayerSelection riserOnly = sketchOnlyLayer(*model, step.riserLayer);
        for (std::size_t p = 0; p < pieces.size(); ++p) {
            const Ulv::Vec3 s { pieces[p].first.x, pieces[p].first.y, 0.0 };
            const Ulv::Vec3 e { pieces[p].second.x, pieces[p].second.y, 0.0 };
            const double dx = e.x - s.x;
            const double dy = e.y - s.y;
            const double len = std::hypot(dx, dy);
            // The normal is the direction turned a quarter to the left. From (0, 0) to (900, 0)
            // with h = 180 the upper corners are (900, 180) and (0, 180).
            double nx = -dy;
            double ny = dx;
            // A piece without length keeps a zero normal instead of dividing by zero, and its face
            // shrinks to a point.
            if (len > 0.0) {
                nx /= len;
                ny /= len;
            }
            const Ulv::Vec3 eUp { e.x + h * nx, e.y + h * ny, 0.0 };
            const Ulv::Vec3 sUp { s.x + h * nx, s.y + h * ny, 0.0 };
            auto face = std::make_unique<Ulv::Contour>();
            // Each side starts where the one before ended, so the four lines close into a
            // rectangle.
            face->appendElement(Ulv::Elem_Line(s, e));
            face->appendElement(Ulv::Elem_Line(e, eUp));
            face->appendElement(Ulv::Elem_Line(eUp, sUp));
            face->appendElement(Ulv::Elem_Line(sUp, s));
            face->update();
            // The face is lent to the measurement's riser polygon, because the sketch is made from
            // a layer of the model. The polygon takes over the contour, hence the release.
            target->setContour(face.release(), false);

            Tqn::Sketch sketch = Tqn::measurementToSketch(*model, riserOnly, false, {});
            const QString name = numbered ? sketchName(SketchKind::RiserPiece, k, static_cast<int64_t>(p))
                                          : sketchName(SketchKind::Riser, k);
            Tqn::SketchList::Element& added
                = list.add(std::make_shared<Tqn::Sketch>(std::move(sketch)), name.toStdString());
            added.flags = defaults;
            // A numbered piece adds the flags it had itself to the shared ones. A riser in one
            // piece has only the shared ones, which equal its old flags if it was in one piece
            // before.
            if (numbered && p < kept.size())
                added.flags |= kept[p];
            // Takes the flat face out again, so that it does not stay in the measurement as if it
            // were the riser's real shape. The polygon is left without a contour.
            target->setContour(nullptr, false);
        }
    }
    return true;
}

bool StairsSolution::writeFittingReport()
{
    TqnSD::MsrDataModel* model = m_measurement;
    if (model == nullptr)
        return false;
    if (!mayReplace(foreignOutputTables(),
            QT_TRANSLATE_NOOP("StairsFrame",
                "The measurement holds tables that the stairs did not make: %1.\n"
                "They are replaced by the fitting table. Replace them?")))
        return false;

    const int64_t n = static_cast<int64_t>(steps.size());
    constexpr int32_t kColumns = 9;
    constexpr int32_t kCentred = 0x1084;
    constexpr int32_t kRight = 0x82;
    const QString name = fittingReportName();
    auto table = std::make_unique<TqnSD::MsrOutputTable>(reinterpret_cast<const char16_t*>(name.utf16()));
    // A step table is bounded when it is built (one row per step name).
    table->setSize(static_cast<int32_t>(n + 1), kColumns);
    table->setHeaderRow();
    table->setHeaderColumn();
    for (int32_t r = 0; r <= n; ++r)
        table->setAlignment(r, 0, r == 0 ? kCentred : kRight);
    for (int32_t c = 1; c < kColumns; ++c) {
        table->setColumnAlignment(c, kCentred, true);
        table->setColumnAlignment(c, kRight, false);
    }

    // The order of the titles has to match the column numbers used in the rows below.
    const QString titles[kColumns]
        = { sketchText("Step", "Index of step"), sketchText("Measured\nstep height"), sketchText("   Rise   "),
              sketchText("Tread\nthickness"), sketchText("Tread\nglue margin"), sketchText("Measured\nstep depth"),
              sketchText("  Going  "), sketchText("Riser\nthickness"), sketchText("Riser\nglue margin") };
    auto set = [&](int32_t row, int32_t column, const QString& text) {
        table->setText(row, column, reinterpret_cast<const char16_t*>(text.utf16()));
    };
    for (int32_t c = 0; c < kColumns; ++c)
        set(0, c, titles[c]);

    const StairsFittingLine* line = m_fittingLine.get();
    for (int64_t i = 0; i < n; ++i) {
        const StairsStep& step = steps[static_cast<std::size_t>(i)];
        const int32_t row = static_cast<int32_t>(i + 1);
        // The first step counts from level 0, every other from the step below: tops at 215 and 423
        // give 215 and 208.
        const double height = i == 0 ? interpolatedHeight(0) : interpolatedHeight(i) - interpolatedHeight(i - 1);
        set(row, 0, QString::number(i + 1));
        set(row, 1, sketchLengthText(height));
        set(row, 2, sketchLengthText(step.rise));
        set(row, 3, sketchLengthText(step.treadThickness));
        set(row, 4, sketchLengthText(step.treadMargin));
        // A depth lies between two neighbouring fronts, so the last step has none. Without a
        // fitting line or the next station, columns 5 and 6 are not filled.
        const bool depth = line != nullptr && i + 1 < n && static_cast<std::size_t>(i + 1) < line->stepStations.size();
        if (depth) {
            const Ulv::Vec2 a = line->pointAt(line->stepStations[static_cast<std::size_t>(i)]);
            const Ulv::Vec2 b = line->pointAt(line->stepStations[static_cast<std::size_t>(i + 1)]);
            set(row, 5, sketchLengthText(std::hypot(b.x - a.x, b.y - a.y)));
            set(row, 6, sketchLengthText(step.going));
        }
        set(row, 7, sketchLengthText(step.riserThickness));
        set(row, 8, sketchLengthText(step.riserMargin));
    }

    // All tables go, including foreign ones the user agreed to lose, but only once the new one is
    // complete. The list then takes over the released table.
    model->outputTables().clear();
    model->outputTables().append(table.release());
    model->setChanged(true);
    return true;
}

} // namespace FieldModes
