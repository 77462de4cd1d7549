// The state that inserts abbreviations of library items: it first asks which item (from the
// library's list, or by a press on a profiled edge or a cutout), then inserts the chosen
// abbreviation at every press.

#include <limits>
#include <optional>

#include <QtCore/QCoreApplication>
#include <QtGui/QPainter>

#include "client/Proxies.h"
#include "client/ServiceProxies.h"
#include "drawing/SketchSelectionDialogs.h"
#include "drawing/SketchStates.h"
#include "kit/MsgBox.h"
#include "library/Library.h"
#include "sketch/Distance2D.h"

namespace FieldDrawing {

namespace SketchEditor {

using Tqn::Point2D;

namespace {

// Widget pixels that textRect adds on each of the four sides: a text of 40 by 12 pixels gets a box
// of 60 by 32.
constexpr double kInsertMargin = 10.0;
constexpr double kChoosePixels = 20.0;

// Paints only the curves that carry a profile, each in its own style.
class ProfilePainter : public Painter {
public:
    using Painter::Painter;
    void paintProfiles(const Tqn::Sketch& sketch)
    {
        for (const auto& contour : sketch.contours) {
            if (!contour)
                continue;
            const auto& curves = contour->curve().curves();
            for (size_t i = 0; i < curves.size(); ++i) {
                // choose makes the same test on the sketch's contours, so a contour edge stands
                // out here exactly when a press can pick it.
                if (!contour->profile(i))
                    continue;
                setupDisplayPen(contour->displayInfo(i));
                drawCurve(curves[i]);
            }
        }
    }
};

} // namespace

void errorBeep(Tqn::Ipc::ServiceProxies* services)
{
    // Without proxies or without a sound service the call does nothing, so callers needn't test
    // for either.
    if (services && services->sound)
        services->sound->errorBeep(false);
}

AddAbbreviationState::AddAbbreviationState(const State& previous)
    : State(previous.m_widget)
    , m_services(previous.m_widget->m_services)
{
    m_toolButton = previous.m_toolButton;
}

void AddAbbreviationState::activate()
{
    // Once an abbreviation is being inserted, a new activation returns to its controls and does
    // not ask for the item again.
    if (isInserting()) {
        emit m_widget->showInsertAbbrevationControls(m_abbreviation);
        return;
    }
    std::vector<SketchAbbreviation> all;
    // With no active library the list stays empty, but the controls are still shown and a press
    // can still choose an item.
    if (const std::shared_ptr<Tqn::Library> library = Tqn::Library::openActiveLibrary())
        all = library->abbreviations();
    emit m_widget->showSelectAbbrevationControls(all);
}

void AddAbbreviationState::setAbbreviation(const SketchAbbreviation& chosen)
{
    m_abbreviation = chosen;
    emit m_widget->showInsertAbbrevationControls(m_abbreviation);
}

void AddAbbreviationState::draw(QPainter& painter) const
{
    if (isInserting()) {
        paintSketch(painter, *m_widget);
        return;
    }
    // The veil has to come first: the profiled curves and cutouts painted after it keep their full
    // colour and so show what can be chosen.
    paintVeiled(painter, *m_widget);
    {
        // The inner scope ends this painter before the next one is set up on the same QPainter.
        ProfilePainter profiles(painter, m_widget->viewTransform());
        profiles.paintProfiles(m_widget->sketch());
    }
    Painter cutouts(painter, m_widget->viewTransform());
    for (const auto& cutout : m_widget->sketch().cutouts) {
        if (!cutout || !cutout->contours)
            continue;
        for (const auto& contour : *cutout->contours)
            cutouts.paintContour(contour, cutout->transformation);
    }
}

StatePtr AddAbbreviationState::mousePressEvent(QPointF position)
{
    if (isInserting())
        insertAt(position);
    else
        choose(position);
    return nullptr;
}

void AddAbbreviationState::insertAt(QPointF position)
{
    // The text is measured in widget pixels and converted through its corners, so the size in the
    // sketch depends on the zoom at the press. At 2 pixels per unit, 60 by 32 pixels become 30 by
    // 16 units. The absolute differences hold even if the view turns an axis over.
    const QRectF r = textRect(m_abbreviation.abbreviation, kInsertMargin);
    const Point2D a = m_widget->toSketch(r.topLeft());
    const Point2D b = m_widget->toSketch(r.bottomRight());
    const double w = std::fabs(b.x - a.x);
    const double h = std::fabs(b.y - a.y);
    Tqn::SketchText text;
    // Half the size is taken off to centre the box on the press: with 30 by 16 units, a press at
    // (100, 50) gives the position (85, 42).
    text.position = m_widget->toSketch(position) - Point2D { w / 2.0, h / 2.0 };
    text.size = { w, h };
    text.alignment = Qt::AlignCenter;
    text.text = m_abbreviation.abbreviation.toStdString();
    text.annotation = m_abbreviation.name.toStdString();
    m_widget->editableSketch().features.push_back(std::make_shared<Tqn::SketchFeature>(text));
    emitSketchChanged();
    m_widget->update();
}

void AddAbbreviationState::choose(QPointF position)
{
    const Point2D p = m_widget->toSketch(position);
    const auto inverse = m_widget->viewTransform().tryInverse();
    // The pick radius as a squared sketch length: at 2 pixels per unit, 20 pixels are 10 units, so
    // best starts at 100. A view that can't be inverted gives 0, which no distance undercuts, and
    // the press ends in the beep.
    double best = inverse ? inverse->applyVector({ 0.0, kChoosePixels }).lengthSquared() : 0.0;
    Tqn::ProfilePtr profile;
    std::shared_ptr<const Tqn::CutoutInfo> cutoutInfo;
    const Tqn::Sketch& sketch = m_widget->sketch();
    for (const auto& contour : sketch.contours) {
        if (!contour)
            continue;
        const auto& curves = contour->curve().curves();
        for (size_t i = 0; i < curves.size(); ++i) {
            if (!contour->profile(i))
                continue;
            const double d = Tqn::pointCurveDistanceSquared(p, curves[i]);
            if (d < best) {
                best = d;
                profile = contour->profile(i);
                cutoutInfo.reset();
            }
        }
    }
    for (const auto& cutout : sketch.cutouts) {
        if (!cutout || !cutout->contours)
            continue;
        for (const auto& local : *cutout->contours) {
            // The cutout's contours are stored in its own coordinates and must be placed in the
            // sketch before their distances compare with those above.
            const Tqn::SketchContour contour = local.transformed(cutout->transformation);
            const auto& curves = contour.curve().curves();
            for (size_t i = 0; i < curves.size(); ++i) {
                const double d = Tqn::pointCurveDistanceSquared(p, curves[i]);
                // best carries over from the first loop, so a cutout edge wins only if it is
                // strictly nearer than the nearest profiled edge.
                if (d < best) {
                    best = d;
                    // Both results are replaced together. An edge with a profile and a cutout
                    // leads to the question below; one without a profile drops the profile found
                    // earlier.
                    profile = contour.profile(i);
                    cutoutInfo = cutout->info;
                }
            }
        }
    }
    // Empty while there is nothing to take; otherwise true for the cutout and false for the
    // profile.
    std::optional<bool> takeCutout;
    if (profile && cutoutInfo) {
        SketchSelectionDialog dialog(
            QString::fromStdString(profile->name), QString::fromStdString(cutoutInfo->name), m_widget);
        const SketchSelectionDialog::Answer answer = dialog.ask();
        if (answer == SketchSelectionDialog::Answer::Profile)
            takeCutout = false;
        else if (answer == SketchSelectionDialog::Answer::Cutout)
            takeCutout = true;
        else
            return;
    }
    else if (profile)
        takeCutout = false;
    else if (cutoutInfo)
        takeCutout = true;
    if (!takeCutout) {
        errorBeep(m_services);
        return;
    }
    // The cast gives both branches a common base type, so the chosen item is bound by reference.
    // The local pointers keep it alive for the message below.
    const Tqn::NamedItem& item = *takeCutout ? static_cast<const Tqn::NamedItem&>(*cutoutInfo) : *profile;
    if (take(item, *takeCutout))
        return;
    errorBeep(m_services);
    Kit::MsgBox::customButtons(m_widget, QCoreApplication::translate("AddAbbreviationState", "Insert abbreviation"),
        QCoreApplication::translate("AddAbbreviationState", "No abbreviation found for %1.")
            .arg(QString::fromStdString(item.name)),
        QCoreApplication::translate("AddAbbreviationState", "Ok"), QString(), QString(), 0);
}

// Looks for the abbreviation on the item itself, then in the library record with its id. On
// failure it returns false and leaves the current abbreviation untouched.
bool AddAbbreviationState::take(const Tqn::NamedItem& item, bool isCutout)
{
    const QString name = QString::fromStdString(item.name);
    const auto abbreviationOf = [](const Tqn::NamedItem& named) -> QString {
        // The first property with the field id decides, even if its text is empty; an empty result
        // sends the caller on to the library.
        for (const Tqn::Property& property : named.properties)
            if (property.fieldId == kAbbreviationField)
                return QString::fromStdString(property.value.text());
        return QString();
    };
    QString found = abbreviationOf(item);
    if (found.isEmpty()) {
        if (const std::shared_ptr<Tqn::Library> library = Tqn::Library::openActiveLibrary()) {
            if (isCutout)
                found = abbreviationOf(library->cutoutRecord(item.id));
            else
                found = abbreviationOf(library->itemRecord(item.id));
        }
    }
    // Both parts are needed, since insertAt writes the abbreviation as the text and the name as
    // its annotation.
    if (found.isEmpty() || name.isEmpty())
        return false;
    setAbbreviation({ found, name });
    return true;
}

} // namespace SketchEditor

} // namespace FieldDrawing
